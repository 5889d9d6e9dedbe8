// The game-result rules as plain functions: SQL text, list items, line parsing.
#include "GameResultRules.h"

#include <gtest/gtest.h>

TEST(GameResultRules, FitnessAddonQuotesEveryId)
{
    EXPECT_EQ(FitnessQueryAddon({"A1"}), QStringLiteral(" a.fGlid in ('A1' )"));
    EXPECT_EQ(FitnessQueryAddon({"A1", "x' or '1'='1"}), QStringLiteral(" a.fGlid in ('A1','x'' or ''1''=''1' )"));
}
