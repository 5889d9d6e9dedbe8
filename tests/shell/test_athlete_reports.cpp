// The athlete page's report menu and printouts as the recording report library receives them:
// which menu drops where, the window calls of each item, the registration records, the lists
// and summaries with the registration period, and one athlete's school records.
#include "ListItemData.h"
#include "ReportCallLog.h"
#include "UForm_Athlete.h"
#include "list/AthleteList.h"
#include "reports/AthleteReportSql.h"
#include "reports/AthleteReports.h"
#include "subrecords/AthleteScorePages.h"

#include <QAction>
#include <QComboBox>
#include <QListWidget>
#include <QMenu>
#include <QPushButton>

using namespace AthleteReports;

namespace {

QList<int> TextArguments(const QString &entry)
{
    if (entry == "ReportSetOrgServer" || entry == "ReportSetPrnTitle")
        return {0};
    if (entry.startsWith("PrnAthletePaper"))
        return {0, 1};
    // The prefix also takes in StandardTableWithNext, which has the same argument layout.
    if (entry.startsWith("StandardTable"))
        return {0, 1, 2, 3, 4, 5, 6, 7};
    // Compared by the full name, because the page-break entry starts with the same words but has
    // one more text, at position 8.
    if (entry == "Print_Standard_AthleteList")
        return {0, 1, 2, 3, 4, 5};
    if (entry == "Print_Standard_AthleteList_PageBreak")
        return {0, 1, 2, 3, 4, 5, 8};
    return {};
}

// Arguments are joined with bare commas and no quoting, just as the log writes them. Commas inside
// an SQL text therefore look like separators; use LoggedCallParts where single arguments matter.
QString Call(const QString &entry, const QStringList &args)
{
    return entry + "(" + args.join(',') + ")";
}

// The number a lands at position 8: 0 for a table that starts a report, 1 for one that follows in
// the same report. The printTitle is not part of this call; it is checked through PrnTitle.
QString Table(const char *entry, const TableReport &r, int a)
{
    return Call(QString::fromLatin1(entry), {r.sql, r.fields, r.captions, r.widths, QString(), r.title, r.subTitle,
                                             QString(), QString::number(a), "1", "40"});
}

QString PrnTitle(const QString &title)
{
    return Call("ReportSetPrnTitle", {title});
}

// The year is fixed at 2026, so an expected call with that year shows that it came from the period
// reply.
Json PeriodRow(int declare, int approve)
{
    return Json{{"declare", declare}, {"approve", approve}, {"enrollyear", "2026"}};
}

// The name is stored under both the test item's and the course's key, so one helper can serve test
// items, courses and outline items.
Json ItemRow(const char *field, const char *name, const char *typeName = "")
{
    return Json{{"fieldname", field}, {"testitemname", name}, {"coursename", name}, {"typename", typeName}};
}

} // namespace

class AthleteReportTest : public ReportCallTest
{
protected:
    void SetUp() override
    {
        ReportCallTest::SetUp();
        dm->OrgName = "演示市体育局";
        dm->SchoolID = "X1";
        page = windows->FrmAthlete.get();
        page->OpenAthleteFormWithAccess(30, dm->StaffID, 12, 0, QString(), false, true, false, 1, true);
        page->SchoolName = "演示体校";
        // Done after the page is opened, so that these values are the last ones written before a
        // test starts.
        ShowAthlete();
        main()->BindReportModule();
        // Reads the log to drop whatever opening the page and binding the library left in it;
        // otherwise the first comparison of a test would include those calls.
        Calls();
    }

    // Fills the page's fields directly instead of choosing a row. Tests call it again to bring the
    // athlete back after clearing CurrentAthleteID.
    void ShowAthlete()
    {
        page->CurrentAthleteID = "A7";
        page->CurrentAthleteName = "周小军";
        page->RecordUnit = "一中";
        page->RecordSport = "游泳";
        page->RecordClassName = "初二(1)班";
    }

    // The list shows these athletes, in this order.
    void ListAthletes(const QStringList &ids)
    {
        page->AthleteList()->ListAthletes->clear();
        for (const QString &id : ids) {
            // The list widget owns the item once it is added, and clear() deletes it on the next
            // call, so nothing here may keep the pointer.
            auto *item = new QListWidgetItem(id);
            SetItemJson(item, Json{{"athleteid", ToUtf8(id)}});
            page->AthleteList()->ListAthletes->addItem(item);
        }
    }

    // Without a row the request fails with code -1. The row is captured by value because the
    // handler runs long after this call has returned.
    void ServePeriod(std::optional<Json> row)
    {
        standIn->On("APP_Get_Period_Flag", [this, row](const RecordedRequest &r) {
            // The first two parts of the path are dropped and the rest joined, so a request for O1
            // and S1 is recorded as O1/S1.
            paths << QStringList(r.suffixParts.mid(2)).join('/');
            return row ? StandInReply::Rows(Json::array({*row})) : StandInReply::Code(-1, "失败");
        });
    }

    // Looks among the menu's direct children by object name, so an item of the same name in a
    // submenu is not found. The result is null if there is none.
    QAction *Item(QMenu *menu, const char *name) const
    {
        return menu->findChild<QAction *>(QLatin1String(name), Qt::FindDirectChildrenOnly);
    }

    QStringList Calls() { return LoggedCalls(TextArguments); }

    TFrmAthlete *page = nullptr;
    QStringList paths;
};

TEST_F(AthleteReportTest, ReportButtonDropsTheMenuThatFitsAtTheButton)
{
    // The rows show which condition wins. Mode 4 gives pmReport although its other values would
    // suit other menus; in mode 1 the school coach comes first, and only without him do the
    // information type and the other values choose between training, gun and general menu.
    const struct
    {
        int mode;
        bool schoolCoach;
        int infoType, orgFuncType, athleteType;
        const char *menu;
    } cases[] = {
        {2, false, 6, 0, 12, "pmReport"},          {4, true, 5, 6, 12, "pmReport"},
        {1, true, 1, 0, 12, "pmReport_School"},    {1, false, 2, 6, 11, "pmReport_Training"},
        {1, false, 6, 0, 12, "pmReport_Training"}, {1, false, 5, 0, 11, "pmReport_Gun"},
        {1, false, 3, 0, 11, "pmReport"},
    };
    for (const auto &c : cases) {
        page->Mode = c.mode;
        dm->IsSchoolCoach = c.schoolCoach;
        dm->InfoType = c.infoType;
        dm->OrgFuncType = c.orgFuncType;
        page->RecordAthleteType = c.athleteType;
        QTest::mouseClick(page->btnReport, Qt::LeftButton);
        ASSERT_TRUE(page->LastPopupMenu) << c.menu;
        EXPECT_EQ(page->LastPopupMenu->objectName(), QString::fromLatin1(c.menu));
        EXPECT_EQ(page->LastPopupPosition, page->btnReport->mapToGlobal(QPoint(40, 20)));
        page->LastPopupMenu->close();
    }
    // Dropping a menu must not reach the library; only choosing an item may.
    EXPECT_TRUE(Calls().isEmpty());
}

// One listed athlete, an open declaration period and one row from each item service are enough for
// the handlers to get as far as printing.
TEST_F(AthleteReportTest, EveryBoundItemMakesItsFirstReportCall)
{
    ListAthletes({"A7"});
    page->AthleteType = 12;
    ServePeriod(PeriodRow(1, 0));
    standIn->On("APP_School_Get_TestItems", [](const RecordedRequest &) {
        return StandInReply::Rows(Json::array({ItemRow("H", "身高", "形态")}));
    });
    standIn->On("APP_School_Get_Courses",
                [](const RecordedRequest &) { return StandInReply::Rows(Json::array({ItemRow("C1", "语文")})); });
    standIn->On("APP_School_Get_OutlineItems",
                [](const RecordedRequest &) { return StandInReply::Rows(Json::array({ItemRow("O1", "专项")})); });
    const struct
    {
        QMenu *menu;
        const char *item;
        const char *first; // nullptr: a separator, nothing called
    } items[] = {
        {page->Reports()->pmReport, "MenuItem8", "PrnAthletePaper"},
        {page->Reports()->pmReport, "MenuItem9", nullptr},
        {page->Reports()->pmReport, "MenuItem10", "StandardTable"},
        {page->Reports()->pmReport, "MenuItem11", "StandardTable"},
        {page->Reports()->pmReport, "MenuItem12", "StandardTable"},
        {page->Reports()->pmReport, "MenuItem18", nullptr},
        {page->Reports()->pmReport, "MenuItem19", "Print_Standard_AthleteList_PageBreak"},
        {page->Reports()->pmReport, "MenuItem20", "Print_Standard_AthleteList"},
        {page->Reports()->pmReport, "MenuItem21", "Print_Standard_AthleteList"},
        {page->pmReport_School, "mAthleteInfo_School", "PrnAthletePaper_School"},
        {page->pmReport_School, "mAthleteInfo_School_Approve", "PrnAthletePaper_School_Approve"},
        {page->pmReport_School, "mAthleteInfo", "PrnAthletePaper"},
        {page->pmReport_School, "MenuItem4", nullptr},
        {page->pmReport_School, "mAthleteLog", "StandardTable"},
        {page->pmReport_School, "mAthleteEntry", "StandardTable"},
        {page->pmReport_School, "mAthleteResult", "StandardTable"},
        {page->pmReport_School, "mAthlete_Test", "StandardTableWithNext"},
        {page->pmReport_School, "mAthlete_Culture", "StandardTable"},
        {page->pmReport_School, "mAthlete_GameList", "StandardTable"},
        {page->pmReport_School, "mAthlete_Outline", "StandardTable"},
        {page->pmReport_School, "mAthlete_Level", "StandardTable"},
        {page->pmReport_School, "MenuItem5", nullptr},
        {page->pmReport_School, "mAthleteList", "Print_Standard_AthleteList_PageBreak"},
        {page->pmReport_School, "mDeclareList_New", "Print_Standard_AthleteList"},
        {page->pmReport_School, "mDeclareList_Confirm", "Print_Standard_AthleteList"},
        {page->pmReport_School, "MenuItem29", nullptr},
        {page->Reports()->pmReport_Training, "MenuItem39", "PrnAthletePaper_School"},
        {page->Reports()->pmReport_Training, "MenuItem40", "PrnAthletePaper_School_Approve"},
        {page->Reports()->pmReport_Training, "MenuItem44", nullptr},
        {page->Reports()->pmReport_Training, "MenuItem45", "StandardTable"},
        {page->Reports()->pmReport_Training, "MenuItem47", "StandardTable"},
        {page->Reports()->pmReport_Gun, "MenuItem36", "PrnAthletePaper"},
        {page->Reports()->pmReport_Gun, "MenuItem37", nullptr},
        {page->Reports()->pmReport_Gun, "MenuItem38", "StandardTable"},
        {page->Reports()->pmReport_Gun, "MenuItem41", nullptr},
        {page->Reports()->pmReport_Gun, "MenuItem42", "Print_Standard_AthleteList_PageBreak"},
    };
    // These calls prepare the window and come before the print call, so they are skipped when
    // looking for the first report call.
    const QStringList window = {"ReportSetOrgServer", "ReportSetPosition", "ReportShowForm"};
    for (const auto &i : items) {
        QAction *action = Item(i.menu, i.item);
        ASSERT_NE(action, nullptr) << i.item;
        action->trigger();
        QString first;
        // The log is read within the same round, so a call cannot be counted for the next item.
        // For a separator the name stays empty, which is what the comparison then expects.
        for (const QStringList &call : LoggedCallParts(TextArguments))
            if (!window.contains(call[0])) {
                first = call[0];
                break;
            }
        EXPECT_EQ(first, QString::fromLatin1(i.first ? i.first : "")) << i.item;
    }
    // The game records are also on the training menu's item: the same table.
    EXPECT_TRUE(dialogs->messages.isEmpty()) << dialogs->messages.join('|').toStdString();
}

TEST_F(AthleteReportTest, PapersOpenTheEightHundredWideWindowForTheShownAthlete)
{
    // Without an athlete id the paper items must not even open a window, hence the log is expected
    // to be empty and not just free of print calls.
    page->CurrentAthleteID.clear();
    for (QAction *item :
         {Item(page->Reports()->pmReport, "MenuItem8"), Item(page->pmReport_School, "mAthleteInfo_School"),
          Item(page->pmReport_School, "mAthleteInfo_School_Approve")})
        item->trigger();
    EXPECT_TRUE(Calls().isEmpty());

    ShowAthlete();
    Item(page->pmReport_School, "mAthleteInfo_School_Approve")->trigger();
    // Frame stands for the three window calls, here with the papers' own position and size instead
    // of its default.
    EXPECT_EQ(Calls(), Frame("300,50,800,800") + QStringList{"PrnAthletePaper_School_Approve(O1,A7,1)"});
    // Printed again: the library is bound already and opens the window again.
    Item(page->Reports()->pmReport_Training, "MenuItem39")->trigger();
    EXPECT_EQ(Calls(), Frame("300,50,800,800") + QStringList{"PrnAthletePaper_School(O1,A7,1)"});
}

TEST_F(AthleteReportTest, RegistrationRecordsOfTheShownAthlete)
{
    // These values repeat what SetUp and ShowAthlete put on the page; change them together.
    const AthleteHeading athlete{"演示市体育局", "O1", "A7", "一中", "游泳", "周小军"};
    // The user's power goes into the process log's report, so the same 9 is handed to
    // ProcessLogReport below.
    dm->UserPower = 9;
    page->Reports()->mAthleteLogClick();
    const TableReport log = ProcessLogReport(athlete, 9);
    // The process log places its window before it names the server.
    const QStringList frame = Frame();
    EXPECT_EQ(Calls(),
              QStringList({frame[1], frame[0], frame[2], Table("StandardTable", log, 0), PrnTitle(log.printTitle)}));
    // The comparison above takes its title from ProcessLogReport, so it is this literal that pins
    // down the wording and the order of unit, sport and name.
    EXPECT_EQ(log.printTitle, QStringLiteral("演示市体育局青少年运动员个人注册档案-一中-游泳-周小军"));

    page->Reports()->mAthleteEntryClick();
    const TableReport entries = EntryRecordReport(athlete);
    EXPECT_EQ(Calls(), Frame() + QStringList({Table("StandardTable", entries, 0), PrnTitle(entries.printTitle)}));
    page->Reports()->mAthleteResultClick();
    const TableReport results = ResultRecordReport(athlete);
    EXPECT_EQ(Calls(), Frame() + QStringList({Table("StandardTable", results, 0), PrnTitle(results.printTitle)}));

    // An athlete without a unit: the hyphens stay.
    page->RecordUnit.clear();
    page->Reports()->mAthleteEntryClick();
    EXPECT_EQ(Calls().last(), PrnTitle("演示市体育局青少年运动员年度赛事参赛报名记录--游泳-周小军"));

    page->CurrentAthleteID.clear();
    page->Reports()->mAthleteLogClick();
    page->Reports()->mAthleteEntryClick();
    page->Reports()->mAthleteResultClick();
    EXPECT_TRUE(Calls().isEmpty());
}

TEST_F(AthleteReportTest, ListOfTheListedAthletesByPeriod)
{
    ListAthletes({"A1", "B2"});
    // The ids keep the list's order, and a blank stays before the closing bracket. The text is
    // compared character by character, so that blank matters.
    const QString filter = " and a.fGlid in ('A1','B2' )";
    const QString title = "演示市体育局青少年运动员名单";
    auto pageBreak = [&](const char *year, int code) {
        return Call("Print_Standard_AthleteList_PageBreak",
                    {"O1", "", "", filter, year, title, "-1", QString::number(code), "fdbdw"});
    };
    // In the rows without a school coach, either flag at 1 goes with code 22 and both at 0 with
    // code 24. The coach's row changes three things at once: the entry without page breaks, the
    // school's name in the title and code 38.
    const struct
    {
        int athleteType;
        bool schoolCoach;
        std::optional<Json> period;
        QString call;
    } cases[] = {
        {11, false, PeriodRow(1, 0), pageBreak("2026", 22)},
        {-3, false, PeriodRow(0, 1), pageBreak("2026", 22)},
        {13, false, PeriodRow(0, 0), pageBreak("2026", 24)},
        {-2, true, PeriodRow(1, 0),
         Call("Print_Standard_AthleteList", {"O1", "", "", filter, "2026", "演示体校青少年运动员名单", "-1", "38"})},
    };
    dm->SchoolName = "演示体校";
    for (const auto &c : cases) {
        page->AthleteType = c.athleteType;
        dm->IsSchoolCoach = c.schoolCoach;
        ServePeriod(c.period);
        paths.clear();
        page->Reports()->mAthleteListClick();
        // paths is cleared in each round, so this also proves that the period is asked exactly
        // once per print.
        EXPECT_EQ(paths, QStringList{"O1/S1"}) << c.athleteType;
        EXPECT_EQ(Calls(), Frame() + QStringList{c.call}) << c.athleteType;
    }
    dm->IsSchoolCoach = false;

    // No period reply: the message, no window.
    page->AthleteType = 11;
    ServePeriod(std::nullopt);
    page->Reports()->mAthleteListClick();
    EXPECT_TRUE(Calls().isEmpty());
    EXPECT_EQ(dialogs->messages, QStringList{"注册年度未正确设置！"});
    // Emptied so that the check at the end of the test sees only messages from the later steps.
    dialogs->messages.clear();

    // Types 12 and 16 ask nothing and send no year at all.
    ServePeriod(PeriodRow(1, 0));
    for (int type : {12, 16}) {
        page->AthleteType = type;
        paths.clear();
        page->Reports()->mAthleteListClick();
        EXPECT_TRUE(paths.isEmpty()) << type;
        // Read with no text positions, so that a null argument shows as the word null. The print
        // call follows three window calls and is therefore calls[3]; its part 0 is the entry name,
        // which puts argument n at n + 1: the year, argument 4, at 5 and the code, argument 7, at
        // 8.
        const std::vector<QStringList> calls = LoggedCallParts([](const QString &) { return QList<int>{}; });
        ASSERT_EQ(calls.size(), 4u) << type;
        EXPECT_EQ(calls[3][0], "Print_Standard_AthleteList_PageBreak");
        EXPECT_EQ(calls[3][5], "null") << "year";
        EXPECT_EQ(calls[3][8], "24");
    }

    // One athlete; then none: the period is still asked, nothing printed.
    page->AthleteType = 11;
    ListAthletes({"A1"});
    page->Reports()->mAthleteListClick();
    // A single id gets no comma: A1 alone gives ('A1' ).
    EXPECT_TRUE(Calls().last().contains(", and a.fGlid in ('A1' ),2026,"));
    ListAthletes({});
    paths.clear();
    page->Reports()->mAthleteListClick();
    EXPECT_EQ(paths.size(), 1);
    EXPECT_TRUE(Calls().isEmpty());
    EXPECT_TRUE(dialogs->messages.isEmpty());
}

TEST_F(AthleteReportTest, DeclarationSummariesOfTheShownAthletesUnit)
{
    ListAthletes({"A1"});
    page->AthleteType = 12;
    ServePeriod(PeriodRow(0, 0));
    page->AthleteList()->cmbSport->clear();
    page->AthleteList()->cmbSport->addItems({"游泳", "田径"});
    // The chosen sport differs on purpose from the shown athlete's, which is 游泳. The expected call
    // has 田径, so the sport comes from the combo box, while the unit 一中 comes from the athlete's
    // record.
    page->AthleteList()->cmbSport->setCurrentIndex(1);
    page->Reports()->mDeclareList_NewClick();
    // Type 12 does send the year here, unlike in the plain list, where it asks for no period.
    EXPECT_EQ(Calls(), Frame() + QStringList{Call("Print_Standard_AthleteList",
                                                  {"O1", "一中", "田径", " and status>=2 ", "2026",
                                                   "演示市体育局青少年运动员首次注册申报汇总表", "0", "28"})});
    // No sport chosen: a null sport.
    page->AthleteList()->cmbSport->setCurrentIndex(-1);
    page->Reports()->mDeclareList_ConfirmClick();
    const std::vector<QStringList> raw = LoggedCallParts([](const QString &) { return QList<int>{}; });
    ASSERT_EQ(raw.size(), 4u);
    EXPECT_EQ(raw[3][3], "null");
    // mid(7) leaves the last two arguments: 1 and 29 for the annual confirmation, where the first
    // registration above had 0 and 28.
    EXPECT_EQ(raw[3].mid(7), QStringList({"1", "29"}));

    // A school coach: his school's athletes, no unit and no sport.
    dm->IsSchoolCoach = true;
    // A sport is chosen again, so the empty sport expected below is due to the coach and not to an
    // empty combo box.
    page->AthleteList()->cmbSport->setCurrentIndex(0);
    page->Reports()->mDeclareList_ConfirmClick();
    EXPECT_EQ(Calls(), Frame() + QStringList{Call("Print_Standard_AthleteList",
                                                  {"O1", "", "", DeclareSummaryFilter(true, "X1", "O1"), "2026",
                                                   "演示市体育局青少年运动员年度确认申报汇总表", "1", "29"})});
    // No athlete shown: nothing, not even the period.
    page->CurrentAthleteID.clear();
    paths.clear();
    page->Reports()->mDeclareList_NewClick();
    EXPECT_TRUE(paths.isEmpty());
    EXPECT_TRUE(Calls().isEmpty());
}

// The numbers in TestTypeNos and the combo box entries run in parallel: number 4 belongs to 速度.
// The page falls back on that entry when a type's reply has no item to take a name from.
class SchoolRecordReportTest : public AthleteReportTest
{
protected:
    void SetUp() override
    {
        AthleteReportTest::SetUp();
        page->CurrentIDCard = "3201";
        page->ScorePages()->TestTypeNos = QStringList{"1", "2", "3", "4", "5"};
        page->ScorePages()->cmbTestTypes->clear();
        page->ScorePages()->cmbTestTypes->addItems({"形态", "机能", "素质", "速度", "专项"});
    }

    // Test items answered for these types, each with one item unless listed in `bare`.
    void ServeTestTypes(const QList<int> &types, const QList<int> &bare = {})
    {
        // The two lists are captured by value, since the handler is called after ServeTestTypes
        // has returned. A second call replaces the first answer, which lets one test go through
        // several sets.
        standIn->On("APP_School_Get_TestItems", [this, types, bare](const RecordedRequest &r) {
            itemPaths << QStringList(r.suffixParts.mid(2)).join('/');
            // Part 3 is the type number, the second piece of a recorded path such as O1/4/X1/. A
            // missing part would turn into 0, which no test serves, and get the failure reply.
            const int n = r.suffixParts.value(3).toInt();
            if (!types.contains(n))
                return StandInReply::Code(-1, "无");
            // Success without rows is not the same as failure: a bare type still gets its table,
            // without item columns, while a failed type gets none.
            if (bare.contains(n))
                return StandInReply::Rows(Json::array());
            // The served name, such as 类4, differs from the combo box entry 速度, so the expected
            // table shows which of the two the page used.
            const std::string name = "类" + std::to_string(n);
            return StandInReply::Rows(Json::array({ItemRow("F1", "项一", name.c_str())}));
        });
    }

    // Has to agree with what both SetUp methods and ShowAthlete set, because the expected queries
    // and titles are built from it.
    SchoolAthlete Athlete() const { return {"O1", "X1", "演示体校", "A7", "周小军", "游泳", "初二(1)班", "3201"}; }

    // Builds the table expected for type n. With withItem false it stays as SchoolTestTable makes
    // it; otherwise the served item F1 adds a column of width 60C.
    TableReport TestTable(int n, const QString &typeName, bool withItem = true) const
    {
        TableReport t = SchoolTestTable(Athlete(), n, typeName);
        if (withItem)
            AppendItems(t, {{"F1", "项一"}}, "60C");
        return t;
    }

    QStringList itemPaths;
};

TEST_F(SchoolRecordReportTest, PhysicalTestsOneTablePerAnsweredType)
{
    ServeTestTypes({1, 2, 3, 4, 5});
    page->Reports()->mAthlete_TestClick();
    // Only type 5 is asked for with the sport; for the others the last part of the path is empty,
    // which leaves the closing slash.
    EXPECT_EQ(itemPaths, QStringList({"O1/1/X1/", "O1/2/X1/", "O1/3/X1/", "O1/4/X1/", "O1/5/X1/游泳"}));
    QStringList expected;
    // Each table is preceded by its own window calls. Only the first carries 0 and starts the
    // report; the others carry 1 and are added to it.
    for (int n = 1; n <= 5; ++n)
        expected << Frame() << Table("StandardTableWithNext", TestTable(n, "类" + QString::number(n)), n == 1 ? 0 : 1);
    // The body-shape table needs no reply from the item service and comes last. The title and the
    // move to the top follow once, and the title names the first answered type.
    expected << Frame() << Table("StandardTableWithNext", BodyShapeTable(Athlete()), 1)
             << PrnTitle("演示体校身体机能指标测试【类1】-周小军") << "ReportMoveToTop";
    EXPECT_EQ(Calls(), expected);

    // Only 2 and 4 answered, 4 without items: its table keeps its own type's name.
    ServeTestTypes({2, 4}, {4});
    page->Reports()->mAthlete_TestClick();
    QStringList twoAndFour = Frame();
    // Type 2 is now the first to be answered, so it takes over the 0 and gives the title its name.
    // The failed types 1, 3 and 5 leave neither a table nor window calls.
    twoAndFour << Table("StandardTableWithNext", TestTable(2, "类2"), 0) << Frame()
               << Table("StandardTableWithNext", TestTable(4, "速度", false), 1) << Frame()
               << Table("StandardTableWithNext", BodyShapeTable(Athlete()), 1)
               << PrnTitle("演示体校身体机能指标测试【类2】-周小军") << "ReportMoveToTop";
    EXPECT_EQ(Calls(), twoAndFour);

    // None answered: the body-shape table starts the report itself.
    ServeTestTypes({});
    page->Reports()->mAthlete_TestClick();
    const std::vector<QStringList> calls = LoggedCallParts([](const QString &) { return QList<int>{}; });
    // Six calls are the three window calls, the one table, the title and the move to the top.
    // Index 9 is argument 8 behind the entry name, so 0 there means that this table starts the
    // report. With no type answered there is no name for a title, hence null.
    ASSERT_EQ(calls.size(), 6u);
    EXPECT_EQ(calls[3][0], "StandardTableWithNext");
    EXPECT_EQ(calls[3][9], "0");
    EXPECT_EQ(calls[4], QStringList({"ReportSetPrnTitle", "null"}));
    EXPECT_EQ(calls[5], QStringList{"ReportMoveToTop"});
}

TEST_F(SchoolRecordReportTest, CoursesOutlinesGamesAndLevels)
{
    auto rows = [](int n) {
        Json items = Json::array();
        for (int i = 1; i <= n; ++i)
            items.push_back(ItemRow(("F" + std::to_string(i)).c_str(), ("课" + std::to_string(i)).c_str()));
        return items;
    };
    // The courses share a width of 400 by whole-number division: one gets 400, three get 133 each
    // and seven get 57 each, the remainder being dropped.
    for (const auto &[n, width] : {std::pair(1, "400C"), std::pair(3, "133C"), std::pair(7, "57C")}) {
        // n is copied under its own name because a structured binding cannot be captured directly
        // before C++20.
        standIn->On("APP_School_Get_Courses", [&, n = n](const RecordedRequest &r) {
            itemPaths << QStringList(r.suffixParts.mid(2)).join('/');
            return StandInReply::Rows(rows(n));
        });
        page->Reports()->mAthlete_CultureClick();
        const std::vector<QStringList> calls = LoggedCallParts(TextArguments);
        ASSERT_EQ(calls.size(), 5u) << n;
        // mid(2) skips the two fixed columns, so what remains must be exactly n equal widths, one
        // per course.
        EXPECT_EQ(calls[3][4].split(';').mid(2), QStringList(n, QString::fromLatin1(width))) << n;
        EXPECT_EQ(calls[3][3].split(';').last(), "课" + QString::number(n));
    }
    EXPECT_EQ(itemPaths.first(), "O1/X1");
    TableReport culture = CultureReport(Athlete());
    AppendItems(culture, {{"F1", "课1"}}, "400C");
    // rows is captured by reference, which holds because it lives until the end of the test, as
    // long as these handlers are used.
    standIn->On("APP_School_Get_Courses", [&](const RecordedRequest &) { return StandInReply::Rows(rows(1)); });
    page->Reports()->mAthlete_CultureClick();
    EXPECT_EQ(Calls(), Frame() + QStringList({Table("StandardTable", culture, 0), PrnTitle(culture.printTitle)}));

    standIn->On("APP_School_Get_OutlineItems", [&](const RecordedRequest &r) {
        itemPaths << QStringList(r.suffixParts.mid(2)).join('/');
        return StandInReply::Rows(rows(7));
    });
    page->Reports()->mAthlete_OutlineClick();
    const std::vector<QStringList> outline = LoggedCallParts(TextArguments);
    ASSERT_EQ(outline.size(), 5u);
    // Three fixed columns come first, then seven of 45C, one for each served item.
    EXPECT_EQ(outline[3][4], "64C;52C;52C;45C;45C;45C;45C;45C;45C;45C");
    // Outline items are asked for by sport as well, whereas the courses' path ends at the school.
    EXPECT_EQ(itemPaths.last(), "O1/X1/游泳");

    // A failed or empty item call: nothing, and nothing said.
    for (const StandInReply &reply : {StandInReply::Code(-1, "失败"), StandInReply::Rows(Json::array())}) {
        standIn->On("APP_School_Get_Courses", [reply](const RecordedRequest &) { return reply; });
        standIn->On("APP_School_Get_OutlineItems", [reply](const RecordedRequest &) { return reply; });
        page->Reports()->mAthlete_CultureClick();
        page->Reports()->mAthlete_OutlineClick();
        EXPECT_TRUE(Calls().isEmpty());
    }
    EXPECT_TRUE(dialogs->messages.isEmpty()) << dialogs->messages.join('|').toStdString();

    // IsSchoolOrg goes into the game list's report, so both values are printed and compared, each
    // with the table built for it.
    for (int schoolOrg : {0, 1}) {
        dm->IsSchoolOrg = schoolOrg;
        Item(page->Reports()->pmReport_Training, "MenuItem47")->trigger();
        const TableReport games = GameListReport(Athlete(), schoolOrg);
        EXPECT_EQ(Calls(), Frame() + QStringList({Table("StandardTable", games, 0), PrnTitle(games.printTitle)}));
    }
    page->Reports()->mAthlete_LevelClick();
    const TableReport levels = LevelReport(Athlete());
    EXPECT_EQ(Calls(), Frame() + QStringList({Table("StandardTable", levels, 0), PrnTitle(levels.printTitle)}));
}

TEST_F(SchoolRecordReportTest, WithoutTheLibraryTheItemsAreStillAskedForAndNothingPrinted)
{
    // The old windows hold the library bound in SetUp, so they are destroyed before new ones are
    // made. page pointed into them and must be fetched again before use.
    windows.reset();
    windows = std::make_unique<TProgramWindows>();
    page = windows->FrmAthlete.get();
    QTemporaryDir empty;
    // The folder is an empty temporary directory, so no library is found there. It has to be set
    // before the first print makes the new windows look for one.
    SetModuleFolder(empty.path());
    page->OpenAthleteFormWithAccess(30, dm->StaffID, 12, 0, QString(), false, true, false, 1, true);
    ShowAthlete();
    ServeTestTypes({1, 2, 3, 4, 5});
    page->Reports()->mAthlete_TestClick();
    // The five item requests still go out, so fetching the items does not depend on the library
    // being there.
    EXPECT_EQ(itemPaths.size(), 5);
    for (QAction *item : {Item(page->Reports()->pmReport, "MenuItem8"), Item(page->Reports()->pmReport, "MenuItem10"),
                          Item(page->pmReport_School, "mAthlete_Level")})
        item->trigger();
    EXPECT_TRUE(Calls().isEmpty());
    EXPECT_TRUE(dialogs->messages.isEmpty());
}
