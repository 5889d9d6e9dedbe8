#pragma once
// Mode and staff-type codes are tested against small sets all over the page.

#include <initializer_list>

inline bool OneOf(int value, std::initializer_list<int> set)
{
    for (int v : set)
        if (v == value)
            return true;
    return false;
}
