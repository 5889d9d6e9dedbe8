// The report and fingerprint tables must call their libraries exactly as the libraries
// declare their exports.
#include "ModuleApi.h"
#include "ModuleBinding.h"
#include "Paginex.h"
#include "Pollicard.h"

#include <algorithm>

#include <gtest/gtest.h>
#include <type_traits>

// The match is exact: a differing parameter or return type stops the build here, before a call
// through the table's pointer could pass its arguments wrongly. Both types come from declarations,
// so params goes unused.
#define VSC_CHECK_REPORT_ENTRY(name, params)                                                                           \
    static_assert(std::is_same_v<ReportModuleApi::name##_t, decltype(&::name)>, #name " differs from the library");
VSC_REPORT_ENTRIES(VSC_CHECK_REPORT_ENTRY)
#undef VSC_CHECK_REPORT_ENTRY

#define VSC_CHECK_FINGER_ENTRY(name, params)                                                                           \
    static_assert(std::is_same_v<FingerModuleApi::name##_t, decltype(&::name)>, #name " differs from the library");
VSC_FINGER_ENTRIES(VSC_CHECK_FINGER_ENTRY)
VSC_CHECK_FINGER_ENTRY(GetDLLVersion, ())
#undef VSC_CHECK_FINGER_ENTRY

TEST(ModuleAbi, FingerTableBindsTwentyTwoOfTheLibrarysEntries)
{
#define VSC_FINGER_ENTRY_NAME(name, params) #name,
    // Each expanded name brings its own trailing comma, so the last literal follows without one.
    // GetDLLVersion is not in the entry list and is added by hand: 21 listed entries plus this one
    // give 22.
    const char *const names[] = {VSC_FINGER_ENTRIES(VSC_FINGER_ENTRY_NAME) "GetDLLVersion"};
#undef VSC_FINGER_ENTRY_NAME
    EXPECT_EQ(std::size(names), 22u);
    // The library exports more than the table binds, so the loop looks each name up in any
    // position instead of comparing index by index.
    EXPECT_EQ(std::size(PollicardExportNames), 24u);
    for (const char *name : names)
        EXPECT_TRUE(std::any_of(std::begin(PollicardExportNames), std::end(PollicardExportNames),
                                [name](const char *exported) { return std::string_view(exported) == name; }))
            << name;
}

TEST(ModuleAbi, ReportTableHasTheLibrarysEntriesInItsOrder)
{
#define VSC_REPORT_ENTRY_NAME(name, params) #name,
    const char *const names[] = {VSC_REPORT_ENTRIES(VSC_REPORT_ENTRY_NAME)};
#undef VSC_REPORT_ENTRY_NAME
    // Fatal on purpose: with unequal lengths the loop would read past the end of the shorter
    // array.
    ASSERT_EQ(std::size(names), std::size(PaginexExportNames));
    for (size_t i = 0; i < std::size(names); ++i)
        EXPECT_STREQ(names[i], PaginexExportNames[i]);
}

#ifdef VSC_PROGRAM_BIN_DIR
TEST(ModuleAbi, TheReportLibraryBindsWithEveryEntry)
{
    SetModuleFolder(QStringLiteral(VSC_PROGRAM_BIN_DIR));
    ReportModuleApi report;
    const auto version = BindReportEntries(report, ModuleSession(), QRect(0, 0, 800, 600));
    // Reset before the first assertion, because a failing ASSERT leaves the test at once and later
    // tests would inherit this folder.
    SetModuleFolder(QString());
    ASSERT_TRUE(report.Handle);
    // A missing version becomes an empty string, so absent and empty both fail.
    EXPECT_FALSE(version.value_or(QString()).isEmpty());
#define VSC_CHECK_BOUND(name, params) EXPECT_NE(report.name, nullptr) << #name;
    VSC_REPORT_ENTRIES(VSC_CHECK_BOUND)
#undef VSC_CHECK_BOUND
}
#endif
