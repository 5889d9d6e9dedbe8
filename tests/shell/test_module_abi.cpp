// The report table must call the report library exactly as the library declares its exports.
#include "ModuleApi.h"
#include "Paginex.h"

#include <gtest/gtest.h>
#include <type_traits>

#define VSC_CHECK_REPORT_ENTRY(name, params)                                                                           \
    static_assert(std::is_same_v<ReportModuleApi::name##_t, decltype(&::name)>, #name " differs from the library");
VSC_REPORT_ENTRIES(VSC_CHECK_REPORT_ENTRY)
#undef VSC_CHECK_REPORT_ENTRY

TEST(ModuleAbi, ReportTableHasTheLibrarysEntriesInItsOrder)
{
#define VSC_REPORT_ENTRY_NAME(name, params) #name,
    const char *const names[] = {VSC_REPORT_ENTRIES(VSC_REPORT_ENTRY_NAME)};
#undef VSC_REPORT_ENTRY_NAME
    ASSERT_EQ(std::size(names), std::size(PaginexExportNames));
    for (size_t i = 0; i < std::size(names); ++i)
        EXPECT_STREQ(names[i], PaginexExportNames[i]);
}
