// The entry page's printouts as the recording report library receives them, in order and
// with the texts decoded from code page 936.
#include "ReportCallLog.h"
#include "UForm_Entry.h"

#include <QAction>
#include <QDir>
#include <QFileInfo>

namespace {

// Which arguments of each entry are texts (logged as hex).
QList<int> TextArguments(const QString &entry)
{
    // StandardTable takes eight texts and then three numbers, as in the tail "...,0,1,40" the
    // tests expect, so indexes 0 to 7 are decoded and the rest stay as logged.
    if (entry == "StandardTable")
        return {0, 1, 2, 3, 4, 5, 6, 7};
    // Must be tested before the general "Print" rule: in Print_Game_EntryTotal(O1,1001,0,0)
    // argument 2 is a number, and the rule below would treat it as hex text. Print_GameSheet also
    // starts with Print_Game but does not end in Total, so it falls through and gets its sport id
    // at index 2 decoded.
    if (entry.startsWith("Print_Game") && entry.endsWith("Total"))
        return {0};
    if (entry.startsWith("Print"))
        return {0, 2};
    if (entry == "ReportSetOrgServer" || entry == "ReportSetPrnTitle" || entry == "ReportSaveToExcelDir")
        return {0};
    return {};
}

} // namespace

// Fixture that opens the entry page on one game and one sport. Tests click a menu item, then
// compare what the library logged since the previous read.
class EntryReportCallTest : public ReportCallTest
{
protected:
    void SetUp() override
    {
        ReportCallTest::SetUp();
        // Borrowed pointer: the window set keeps ownership, and the base SetUp has to run before
        // it is read.
        page = windows->FrmEntry.get();
        page->GameId = 1001;
        page->GameName = "市运会";
        page->SportId = "SW";
        page->SportName = "游泳";
        main()->BindReportModule();
        // Throws away whatever binding logged, so the first comparison in a test sees just its own
        // click.
        Calls();
    }

    // Each read is expected to return only calls made since the last one; tests therefore read
    // once per click, or keep the list when they need several entries.
    QStringList Calls() { return LoggedCalls(TextArguments, {"SetAfterForm", "GetDLLVersion", "SetUserID"}); }

    void Click(const char *name) { page->MenuItem(QLatin1String(name))->trigger(); }

    TFrmEntry *page = nullptr;
};

TEST_F(EntryReportCallTest, LibraryLayoutsByTestMode)
{
    for (int mode : {0, 1, 8}) {
        page->TestMode = mode;
        // Mode 8 changes the entry name for the list and the sheet only; the totals are expected
        // under the same name in all three modes.
        const QString vrs = mode == 8 ? "_VRS" : "";
        const struct
        {
            const char *item;
            QString call;
            // Left, top, width, height. A 900-wide report centred on a 1200-wide window at x=100
            // starts at 100 + (1200-900)/2 = 250.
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
            // Comparing the whole list also catches an extra or misplaced call, not just a wrong
            // one.
            EXPECT_EQ(Calls(), Frame(k.position) << k.call) << k.item << " mode " << mode;
        }
    }
    // A narrow main window: the 900-wide list starts left of it, offset truncated toward zero.
    main()->setGeometry(100, 50, 701, 800);
    Click("mEntryList");
    // (701-900)/2 is -99.5, truncated to -99, and 100-99 gives 1; rounding down would give 0.
    // value() yields an empty string if the call is absent, so the check fails without an index
    // error.
    EXPECT_EQ(Calls().value(1), "ReportSetPosition(1,50,900,800)");

    // Statistics print without a sport; the sport's layouts neither bind nor call.
    page->SportId.clear();
    Click("mGameTotal");
    // Indexes 0 to 2 hold the frame calls, so the layout call is at 3.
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
    // Stops the test here on a wrong count, because the lines below index the list directly.
    ASSERT_EQ(calls.size(), 5) << calls.join("\n").toStdString();
    EXPECT_EQ(calls.mid(0, 3), Frame());
    EXPECT_TRUE(calls[3].startsWith("StandardTable(select a.*,e.DelegationName ")) << calls[3].toStdString();
    // Fields, captions and column widths are parallel lists of eight, matched by position:
    // DelegationName, 单位 and 60C describe the first column. Adding a column means extending all
    // three.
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
    // This list is queried with the literal sport id XXXX instead of the page's SW, and its title
    // names no sport.
    EXPECT_TRUE(calls[3].contains(" and a.SportID='XXXX' "));
    EXPECT_EQ(calls[4], "ReportSetPrnTitle(市运会团部人员报名表)");
}

TEST_F(EntryReportCallTest, SportAndAllSportSpreadsheets)
{
    dm->UserFlag = 20;
    const struct
    {
        const char *item;
        const char *title; // the print title
    } tables[] = {
        {"mSheet_EntryAthleteList", "市运会一中报名运动员汇总清单-游泳"},
        {"mSheet_EntryList_Event", "市运会一中运动员报名清单-游泳"},
        {"mSheet_EntryList_Event1", "市运会一中比赛小项报名清单-游泳"},
        {"mSheet_EntryList_Delegation", "市运会各项目报名运动员汇总清单"},
        {"mSheet_EntryList_Local", "市运会各项目报名运动员汇总清单（仅本地户籍）"},
        {"mSheet_EntryList_NonLocal", "市运会各项目报名运动员汇总清单（仅外地户籍）"},
        {"mSheet_EntryList_Double", "市运会各项目报名运动员汇总清单（双计分及协议计分）"},
        {"mListSports2", "市运会系列赛参赛2站以上运动员汇总清单"},
    };
    for (const auto &k : tables) {
        Click(k.item);
        const QStringList calls = Calls();
        // Three frame calls, the table, its print title and the export make six.
        ASSERT_EQ(calls.size(), 6) << k.item << "\n" << calls.join("\n").toStdString();
        EXPECT_EQ(calls.mid(0, 3), Frame()) << k.item;
        EXPECT_TRUE(calls[3].startsWith("StandardTable(select ")) << calls[3].toStdString();
        EXPECT_TRUE(calls[3].endsWith(",0,1,40)")) << calls[3].toStdString();
        // The unit filter applies even to the all-sport lists, whose titles do not mention the
        // unit.
        EXPECT_TRUE(calls[3].contains(" and e.DelegationEnroll='一中' ")) << k.item;
        EXPECT_EQ(calls[4], QString("ReportSetPrnTitle(%1)").arg(k.title));
        EXPECT_EQ(calls[5], "ReportSaveToExcel");
    }
    // Marks and two-line captions reach the library unchanged.
    Click("mSheet_EntryAthleteList");
    const QString summary = Calls().value(3);
    EXPECT_TRUE(summary.contains("'☆' when a.IsFirstClass=2 then '★' when a.IsFirstClass=3 then '◎'"));
    EXPECT_TRUE(summary.contains("'※' when a.IsNonQuota=6 then '□' when a.IsFetchin<>0 then 'Θ'"));
    // The caption is broken by a lone carriage return; the semicolons on both sides show that it
    // is still one column.
    EXPECT_TRUE(summary.contains(";外地\r户籍;")) << summary.toStdString();

    Click("mSheet_EntryList_Event2");
    // This export uses a library layout instead of StandardTable, so no print title is set and the
    // list is one call shorter.
    EXPECT_EQ(Calls(), Frame() << "Print_GameSheet_NoGroup(O1,1001,SW)" << "ReportSaveToExcel");

    // The game's lists need no sport; the sport's exports do nothing without one.
    page->SportId.clear();
    for (const char *item : {"mSheet_EntryAthleteList", "mSheet_EntryList_Event", "mSheet_EntryList_Event1",
                             "mSheet_EntryList_Event2", "mCardInfo_Athlete", "mPhoto_Athelte"})
        Click(item);
    EXPECT_TRUE(Calls().isEmpty());
    Click("mListSports2");
    // A full set of calls here shows that the silence above comes from the missing sport, not from
    // a log that stopped recording.
    EXPECT_EQ(Calls().size(), 6);
}

TEST_F(EntryReportCallTest, CardTablesSavedIntoTheirFolders)
{
    const QString docs = DocsDir();
    dm->UserFlag = 24;
    const struct
    {
        const char *item, *folder, *title;
    } cards[] = {
        {"mCardInfo_Athlete", "运动员_游泳", "市运会报名运动员制证信息名单-游泳"},
        {"mCardInfo_Staff", "工作人员_游泳", "市运会单项工作人员制证信息表-游泳"},
        {"mCardInfo_Judge", "裁判员_游泳", "市运会裁判员制证信息表-游泳"},
        {"mCardInfo_Delegation", "代表团成员", "市运会代表团成员制证信息表"},
    };
    for (const auto &k : cards) {
        Click(k.item);
        const QString folder = QDir(docs).filePath(QString("参赛人员制证信息/市运会/") + k.folder);
        // The folder must exist once the click returns, since its path is handed to the library as
        // the save target.
        EXPECT_TRUE(QFileInfo(folder).isDir()) << k.item;
        const QStringList calls = Calls();
        ASSERT_EQ(calls.size(), 6) << calls.join("\n").toStdString();
        // The judge query filters on b.Unit, the others on e.DelegationEnroll. Wrapping the name
        // in std::string compares characters; two plain char pointers would compare addresses.
        EXPECT_TRUE(calls[3].contains(k.item == std::string("mCardInfo_Judge") ? " and b.Unit='一中' "
                                                                               : " and e.DelegationEnroll='一中' "))
            << k.item;
        EXPECT_EQ(calls[4], QString("ReportSetPrnTitle(%1)").arg(k.title));
        EXPECT_EQ(calls[5], "ReportSaveToExcelDir(" + folder + ")");
    }
    // A library without the folder entry saves where it chooses.
    ReportModuleApi *api = main()->ReportModule();
    const auto saveToDir = api->ReportSaveToExcelDir;
    // The page has to look at this pointer at click time, after binding, for the fallback to be
    // taken. It is put back before the check so the function table is complete again.
    api->ReportSaveToExcelDir = nullptr;
    Click("mCardInfo_Delegation");
    api->ReportSaveToExcelDir = saveToDir;
    EXPECT_EQ(Calls().value(5), "ReportSaveToExcel");
}
