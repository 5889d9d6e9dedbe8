#pragma once
// What the user reads of a write whose answer was lost: that its outcome is unknown, and never
// that it failed (the service may have done it).

#include "Interface_Function.h"

#include <QString>
#include <gtest/gtest.h>

// The words that say a write failed, in the program's messages: none of them may stand in a text
// about a write whose outcome is unknown.
inline const QString FailureWords[] = {QStringLiteral("失败"),   QStringLiteral("未能"), QStringLiteral("未成功"),
                                       QStringLiteral("不成功"), QStringLiteral("出错"), QStringLiteral("错误"),
                                       QStringLiteral("未通过"), QStringLiteral("无效")};

inline ::testing::AssertionResult ToldUnknown(const QString &text)
{
    if (!text.contains(UnknownOutcomeMark))
        return ::testing::AssertionFailure() << "does not say the outcome is unknown: " << text.toStdString();
    for (const QString &failed : FailureWords)
        if (text.contains(failed))
            return ::testing::AssertionFailure()
                   << "calls it failed (" << failed.toStdString() << "): " << text.toStdString();
    return ::testing::AssertionSuccess();
}
