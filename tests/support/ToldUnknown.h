#pragma once
// What the user reads of a write whose answer was lost: that its outcome is unknown, and never
// that it failed (the service may have done it).

#include "Interface_Function.h"

#include <QString>
#include <gtest/gtest.h>

inline ::testing::AssertionResult ToldUnknown(const QString &text)
{
    if (!text.contains(UnknownOutcomeMark))
        return ::testing::AssertionFailure() << "does not say the outcome is unknown: " << text.toStdString();
    for (const QString &failed : {QStringLiteral("失败"), QStringLiteral("未能")})
        if (text.contains(failed))
            return ::testing::AssertionFailure() << "calls it failed: " << text.toStdString();
    return ::testing::AssertionSuccess();
}
