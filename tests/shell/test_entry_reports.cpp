// The entry page's printouts as the recording report library receives them, in order and
// with the texts decoded from code page 936.
#include "ReportCallLog.h"
#include "UForm_Entry.h"

#include <QAction>

namespace {

// Which arguments of each entry are texts (logged as hex).
QList<int> TextArguments(const QString &entry)
{
    if (entry == "StandardTable")
        return {0, 1, 2, 3, 4, 5, 6, 7};
    if (entry.startsWith("Print_Game") && entry.endsWith("Total"))
        return {0};
    if (entry.startsWith("Print"))
        return {0, 2};
    if (entry == "ReportSetOrgServer" || entry == "ReportSetPrnTitle" || entry == "ReportSaveToExcelDir")
        return {0};
    return {};
}

} // namespace

class EntryReportCallTest : public ReportCallTest
{
protected:
    void SetUp() override
    {
        ReportCallTest::SetUp();
        page = windows->FrmEntry.get();
        page->GameId = 1001;
        page->GameName = "市运会";
        page->SportId = "SW";
        page->SportName = "游泳";
        main()->BindReportModule();
        Calls();
    }

    QStringList Calls() { return LoggedCalls(TextArguments, {"SetAfterForm", "GetDLLVersion", "SetUserID"}); }

    void Click(const char *name) { page->MenuItem(QLatin1String(name))->trigger(); }

    TFrmEntry *page = nullptr;
};

TEST_F(EntryReportCallTest, LibraryLayoutsByTestMode)
{
    for (int mode : {0, 1, 8}) {
        page->TestMode = mode;
        const QString vrs = mode == 8 ? "_VRS" : "";
        const struct
        {
            const char *item;
            QString call;
            QString position;
        } cases[] = {
            {"mEntryList", "PrintGameList" + vrs + "(O1,1001,SW)", "250,50,900,800"},
            {"mEntrySheet", "Print_GameSheet" + vrs + "(O1,1001,SW)", "100,50,1200,800"},
            {"mGameTotal", "Print_Game_EntryTotal(O1,1001,0,0)", "100,50,1200,800"},
            {"mGameTotalEnd", "Print_Game_EntryTotal(O1,1001,1,0)", "100,50,1200,800"},
            {"mEntryTotalSimple", "Print_Game_EntryTotal(O1,1001,0,1)", "100,50,1200,800"},
            {"mGameTotalSimple", "Print_Game_EntryTotal(O1,1001,1,1)", "100,50,1200,800"},
            {"mGameTotalStaff", "Print_Game_Staff_EntryTotal(O1,1001,0,0)", "100,50,1200,800"},
            {"mGameTotalJudge", "Print_Game_Judge_EntryTotal(O1,1001,0,1)", "100,50,1200,800"},
        };
        for (const auto &k : cases) {
            Click(k.item);
            EXPECT_EQ(Calls(), Frame(k.position) << k.call) << k.item << " mode " << mode;
        }
    }
    // A narrow main window: the 900-wide list starts left of it, offset truncated toward zero.
    main()->setGeometry(100, 50, 701, 800);
    Click("mEntryList");
    EXPECT_EQ(Calls().value(1), "ReportSetPosition(1,50,900,800)");

    // Statistics print without a sport; the sport's layouts neither bind nor call.
    page->SportId.clear();
    Click("mGameTotal");
    EXPECT_EQ(Calls().value(3), "Print_Game_EntryTotal(O1,1001,0,0)");
    for (const char *item : {"mEntryList", "mEntrySheet", "mGameStaff", "mGameDelegationStaff", "mSportTotal"})
        Click(item);
    EXPECT_TRUE(Calls().isEmpty());
}

TEST_F(EntryReportCallTest, StaffListsAsTablesWithTheirPrintTitles)
{
    dm->UserFlag = 20;
    Click("mGameStaff");
    QStringList calls = Calls();
    ASSERT_EQ(calls.size(), 5) << calls.join("\n").toStdString();
    EXPECT_EQ(calls.mid(0, 3), Frame());
    EXPECT_TRUE(calls[3].startsWith("StandardTable(select a.*,e.DelegationName ")) << calls[3].toStdString();
    EXPECT_TRUE(calls[3].endsWith(
        ",DelegationName;Type;Name;Gender1;StaffIDCardNo;Duty;telephone;Address,单位;类别;姓名;性别;身份证号;单位职务;"
        "电话;住址,60C;60C;60C;40C;120C;80C;80C;120L,,市运会工作人员报名表,项目：游泳 单位：一中 ,,0,1,40)"))
        << calls[3].toStdString();
    EXPECT_TRUE(calls[3].contains(" and e.DelegationEnroll='一中' "));
    EXPECT_EQ(calls[4], "ReportSetPrnTitle(市运会工作人员报名表-游泳-一中)");

    dm->UserFlag = 22;
    Click("mGameDelegationStaff");
    calls = Calls();
    ASSERT_EQ(calls.size(), 5);
    EXPECT_TRUE(calls[3].contains(" and a.SportID='XXXX' "));
    EXPECT_EQ(calls[4], "ReportSetPrnTitle(市运会团部人员报名表)");
}
