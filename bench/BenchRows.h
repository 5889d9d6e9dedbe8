#pragma once
// The rows the benchmarks decode: count rows of fields text fields, as a large list reply has.

#include "Json.h"

#include <string>

inline Json BenchRows(int count, int fields)
{
    Json rows = Json::array();
    for (int r = 0; r < count; ++r) {
        Json row = Json::object();
        for (int f = 0; f < fields; ++f)
            row["field" + std::to_string(f)] = "运动员" + std::to_string(r * fields + f);
        rows.push_back(std::move(row));
    }
    return rows;
}
