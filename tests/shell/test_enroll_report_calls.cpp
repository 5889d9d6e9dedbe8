// The registration report menus of the games page as the recording report library receives
// them: every item clicked through its menu as a user does, each call's texts decoded from code
// page 936; the residence check against the stand-in; no library; quotes in the conditions.
#include "../games/MenuClicks.h"
#include "DataModule.h"
#include "EnrollReportSql.h"
#include "ReportCallLog.h"
#include "UForm_GameList.h"

#include <QComboBox>
#include <QPushButton>

namespace {

// Gives the positions of a call's text arguments, counted from zero after the entry name, so that
// LoggedCallParts knows which parts to decode. The lists must follow the argument order in
// Expected: a text left out here would be compared undecoded.
QList<int> TextArguments(const QString &entry)
{
    // The eight texts run from the SQL to the empty one after the subtitle; the "0", "0", "40"
    // behind them are numbers.
    if (entry == "StandardTable")
        return {0, 1, 2, 3, 4, 5, 6, 7};
    if (entry == "Print_Standard_AthleteList" || entry == "Print_Standard_TotalList")
        return {0, 1, 2, 3, 4, 5};
    // Kind and Code stand at 6 and 7, so the break column, a text again, is at 8.
    if (entry == "Print_Standard_AthleteList_PageBreak")
        return {0, 1, 2, 3, 4, 5, 8};
    // ReportSetOrgServer has a port as its second argument, which is no text and is left out.
    if (entry == "ReportSetOrgServer" || entry == "ReportSetPrnTitle" || entry == "ReportSetEnrollYear")
        return {0};
    // Calls with numbers only, such as ReportSetPosition, or with no arguments, such as
    // ReportShowForm, have nothing to decode.
    return {};
}

using EnrollReports::Print;

// The calls a print makes after the window calls, as the log shows them.
std::vector<QStringList> Expected(const Print &p)
{
    // The log is compared as texts, so the numbers of a print are written out in decimal first.
    const auto n = [](int v) { return QString::number(v); };
    switch (p.op) {
    case Print::List:
        return {{"Print_Standard_AthleteList", p.OrgID, p.Unit, "", p.Filter, p.Year, p.Title, n(p.Kind), n(p.Code)}};
    case Print::ListPageBreak:
        return {{"Print_Standard_AthleteList_PageBreak", p.OrgID, p.Unit, "", p.Filter, p.Year, p.Title, n(p.Kind),
                 n(p.Code), p.BreakColumn}};
    // A total makes two calls, the year setting first. SetYear and Year are separate values and
    // can differ: a declaring unit with 2025 chosen sets "2026" and prints "2025".
    case Print::Total:
        return {{"ReportSetEnrollYear", p.SetYear},
                {"Print_Standard_TotalList", p.OrgID, p.Unit, "", p.Filter, p.Year, p.Title, n(p.Kind), n(p.Code),
                 n(p.Grouping)}};
    // The print title goes in a call of its own after the table, and unlike the table's own title
    // it can carry the sport as well.
    case Print::Table:
        return {
            {"StandardTable", p.Sql, p.Fields, p.Captions, p.Widths, p.Fifth, p.Title, p.SubTitle, "", "0", "0", "40"},
            {"ReportSetPrnTitle", p.PrnTitle}};
    // A refused print makes no call, so the result is the empty list below.
    case Print::Refused:
        break;
    }
    return {};
}

} // namespace

// Drives the two report menus of the games page and reads back what reached the library. Snapshot
// gives the report builder the state the page has, Click takes the user's way, and Calls takes
// what was logged since it was last read.
class EnrollReportCallTest : public ReportCallTest
{
protected:
    void SetUp() override
    {
        ReportCallTest::SetUp();
        dm->OrgName = "市体育局";
        dm->UserName = "李审核";
        dm->ServerYear = "2026";
        games = windows->FrmGameList.get();
        games->EnrollYear = "2026";
        // The names are already quoted and joined by commas, since the list goes as it is into an
        // "in (...)" condition.
        games->ReportSportList = "'游泳','田径'";
        Fill(games->cmbUnit, {"一中", "二中"}, 0);
        Fill(games->cmbSport, {"游泳", "田径"}, 1);
        // With -1 no year is selected, so a test that wants one has to choose it. The unit starts
        // at 一中 and the sport at 田径.
        Fill(games->cmbEnrollYear, {"2026", "2025"}, -1);
        main()->show();
        main()->BindReportModule();
        // Takes away whatever the binding logged, so that a test's first Calls() holds its own
        // calls only.
        Calls();
    }

    static void Fill(QComboBox *box, const QStringList &items, int chosen)
    {
        box->clear();
        box->addItems(items);
        box->setCurrentIndex(chosen);
    }

    // Reading also empties the log: the tests count on each result holding just the calls since
    // the last one. The three entries named here are left out because the tests compare whole
    // lists and sizes.
    std::vector<QStringList> Calls()
    {
        return LoggedCallParts(TextArguments, {"SetAfterForm", "GetDLLVersion", "SetUserID"});
    }

    // The dashboard button, where the user can click it on the main window.
    QPushButton *Button(const char *name)
    {
        // The name must be a key of GridButtons; an unknown one gives a null button, which the
        // next line would use.
        QPushButton *button = games->GridButtons.value(QLatin1String(name));
        // Qt hides a widget when its parent changes, so show() has to come after this, and raise()
        // puts the button above its new siblings.
        button->setParent(main());
        button->setGeometry(30, 40, 150, 36);
        button->show();
        button->raise();
        return button;
    }

    // Drops the menu from its dashboard button and clicks the item through its submenu.
    bool Click(const char *button, const QStringList &path)
    {
        QTest::mouseClick(Button(button), Qt::LeftButton);
        // Any name other than gbtnReport_Enroll is taken for the declare button, so a mistyped
        // name fails on the wrong menu.
        QMenu *menu = QLatin1String(button) == u"gbtnReport_Enroll" ? games->pmReport_Enroll : games->pmReport_Declare;
        // If the button did not open the menu the path is not tried. True means only that the item
        // was clicked, not that anything was printed.
        return menu->isVisible() && ClickMenuPath(menu, path);
    }

    // Collects the context from the data module and the widgets as they stand now, so it must be
    // taken after a test has set its state and before that state changes.
    EnrollReports::Context Snapshot() const
    {
        EnrollReports::Context c;
        // User flag 34 is given to the builder as 20, so the expected texts for a 34 user are
        // those of a 20 user.
        c.UserFlag = dm->UserFlag == 34 ? 20 : dm->UserFlag;
        c.UserPower = dm->UserPower;
        c.OrgID = dm->OrgID;
        c.OrgName = dm->OrgName;
        c.StaffID = dm->StaffID;
        c.UserID = dm->UserID;
        c.UserName = dm->UserName;
        c.Unit = dm->Unit;
        c.UnitDeclare = dm->UnitDeclare;
        c.ServerYear = dm->ServerYear;
        // A box with nothing selected leaves its field untouched instead of copying a text. After
        // SetUp that is the case for ChosenYear, while ChosenUnit becomes 一中 and ChosenSport 田径.
        for (auto [box, chosen] : {std::pair{games->cmbUnit, &c.ChosenUnit},
                                   {games->cmbSport, &c.ChosenSport},
                                   {games->cmbEnrollYear, &c.ChosenYear}})
            if (box->currentIndex() >= 0)
                *chosen = box->currentText();
        c.EnrollYear = games->EnrollYear;
        c.ReportSportList = games->ReportSportList;
        // Asked through the page's own LocalToday, so a date fixed by a test reaches the expected
        // text as well as the printed one.
        c.Today = games->LocalToday();
        return c;
    }

    // Borrowed from windows, which keeps ownership; set anew in each SetUp.
    TFrmGameList *games = nullptr;
};

// Every item of both menus reaches the library with what its handler composes.
TEST_F(EnrollReportCallTest, EveryItemPrintsItsHandlersReport)
{
    // A fixed day keeps the snapshot and the click from falling on two sides of midnight.
    games->LocalToday = [] { return QDate(2026, 3, 5); };
    // A count of 1 makes the residence check positive, which matches the true passed to Build in
    // the walk below.
    standIn->OnSql("from Info_Athlete_Photo_Titles", StandInReply::Rows(Json::array({{{"Counts", "1"}}})));
    struct Item
    {
        // The handler is named apart from the item because it can't be derived from it:
        // mListFitnessCulture1 runs mListFitnessCultureClick.
        const char *sub, *item, *handler;
    };
    const Item enroll[] = {
        {"mListEnroll", "mEnroll_List_New", "mEnroll_List_NewClick"},
        {"mListEnroll", "mEnroll_List_New_1", "mEnroll_List_New_1Click"},
        {"mListEnroll", "mEnroll_List_New_2", "mEnroll_List_New_2Click"},
        {"mListEnroll", "mEnroll_List_New_3", "mEnroll_List_New_3Click"},
        {"mListEnroll", "MenuItem37", "MenuItem37Click"},
        {"mListEnroll", "MenuItem128", "MenuItem128Click"},
        {"mListEnroll", "mEnroll_Total_New", "mEnroll_Total_NewClick"},
        {"mListEnroll", "mEnroll_Total_New_1", "mEnroll_Total_New_1Click"},
        {"mListEnroll", "mEnroll_Total_New_2", "mEnroll_Total_New_2Click"},
        {"mListEnroll", "mEnroll_Total_New_3", "mEnroll_Total_New_3Click"},
        {"mListEnroll", "mEnroll_Total_New_4", "mEnroll_Total_New_4Click"},
        {"mListConfirm", "mEnroll_List_Confirm", "mEnroll_List_ConfirmClick"},
        {"mListConfirm", "mEnroll_List_Confirm_1", "mEnroll_List_Confirm_1Click"},
        {"mListConfirm", "mEnroll_List_Confirm_2", "mEnroll_List_Confirm_2Click"},
        {"mListConfirm", "MenuItem58", "MenuItem58Click"},
        {"mListConfirm", "mListhChangeEvent", "mListhChangeEventClick"},
        {"mListConfirm", "mDeclareList_New", "mDeclareList_NewClick"},
        {"mListConfirm", "MenuItem2", "MenuItem2Click"},
        {"mListConfirm", "MenuItem3", "MenuItem3Click"},
        {"mListConfirm", "MenuItem4", "MenuItem4Click"},
        {"mListTotal", "MenuItem6", "MenuItem6Click"},
        {"mListTotal", "MenuItem8", "MenuItem8Click"},
        {"mListTotal", "mEnroll_Total_Grade", "mEnroll_Total_GradeClick"},
        {"mListTotal", "mEnroll_Total_School_Grade", "mEnroll_Total_School_GradeClick"},
        {"mListTotal", "mEnroll_Total_School_Sport", "mEnroll_Total_School_SportClick"},
        {"mListTotal", "mEnroll_Total_School_Sport2", "mEnroll_Total_School_Sport2Click"},
        {"mListTotal", "mEnroll_Total_Age", "mEnroll_Total_AgeClick"},
        {"mListTotal", "mEnroll_Total_Declare_Age", "mEnroll_Total_Declare_AgeClick"},
        {"mListTotal", "mEnroll_Total_PrintCard", "mEnroll_Total_PrintCardClick"},
        {"mListAthlete", "MenuItem9", "MenuItem9Click"},
        {"mListAthlete", "MenuItem10", "MenuItem10Click"},
        {"mListAthlete", "MenuItem12", "MenuItem12Click"},
        {"mListAthlete", "MenuItem13", "MenuItem13Click"},
        {"mListAthlete", "MenuItem14", "MenuItem14Click"},
        {"mListAthlete", "MenuItem1", "MenuItem1Click"},
        {"mListAthlete", "mBonageList", "mBonageListClick"},
        {"mListAthlete", "mBoneageList_Today", "mBoneageList_TodayClick"},
        {"mListAthlete", "mListNationEnroll", "mListNationEnrollClick"},
        {"mListAthlete", "mListFitnessOK", "mListFitnessOKClick"},
        {"mListAthlete", "mListCultureOK", "mListCultureOKClick"},
        {"mListAthlete", "mListFitnessCulture1", "mListFitnessCultureClick"},
        {"mListAthlete", "mAthleteList_Game", "mAthleteList_GameClick"},
        {"mListAthlete", "mAthelteList_NoGame", "mAthelteList_NoGameClick"},
        {"mListAthleteCard", "mListPrintCard", "mListPrintCardClick"},
        {"mListAthleteCard", "mListPrintCard1", "mListPrintCard1Click"},
        {"mListAthleteCard", "mListPrintCard2", "mListPrintCard2Click"},
        {"mListAthleteCard", "mListPrintCard_New", "mListPrintCard_NewClick"},
        {"mListAthleteCard", "mListPrintCard_Again", "mListPrintCard_AgainClick"},
        {"mListAthleteCard", "mListPrintCard_New1", "mListPrintCard_New1Click"},
        {"mListAthleteCard", "mListPrintCard_New2", "mListPrintCard_New2Click"},
    };
    // Four items here run handlers the first table has already: mListNationEnroll_Unit,
    // mListFitnessOK1, mListCultureOK1 and mListFitnessCulture.
    const Item declare[] = {
        {"MenuItem74", "MenuItem7", "MenuItem7Click"},
        {"MenuItem74", "MenuItem11", "MenuItem11Click"},
        {"MenuItem74", "MenuItem15", "MenuItem15Click"},
        {"MenuItem74", "MenuItem16", "MenuItem16Click"},
        {"MenuItem74", "MenuItem20", "MenuItem20Click"},
        {"MenuItem74", "mListNonLocal", "mListNonLocalClick"},
        {"MenuItem75", "MenuItem35", "MenuItem35Click"},
        {"MenuItem75", "MenuItem36", "MenuItem36Click"},
        {"MenuItem75", "MenuItem38", "MenuItem38Click"},
        {"MenuItem76", "MenuItem40", "MenuItem40Click"},
        {"MenuItem76", "MenuItem41", "MenuItem41Click"},
        {"MenuItem76", "MenuItem42", "MenuItem42Click"},
        {"MenuItem76", "MenuItem21", "MenuItem21Click"},
        {"MenuItem76", "MenuItem18", "MenuItem18Click"},
        {"MenuItem77", "MenuItem45", "MenuItem45Click"},
        {"MenuItem77", "MenuItem47", "MenuItem47Click"},
        {"MenuItem78", "MenuItem50", "MenuItem50Click"},
        {"MenuItem78", "mDeclare_Total_Grade", "mDeclare_Total_GradeClick"},
        {"MenuItem78", "mDeclare_Total_SchoolSport", "mDeclare_Total_SchoolSportClick"},
        {"MenuItem78", "mDeclare_Total_SchoolSport1", "mDeclare_Total_SchoolSport1Click"},
        {"MenuItem79", "MenuItem51", "MenuItem51Click"},
        {"MenuItem79", "MenuItem52", "MenuItem52Click"},
        {"MenuItem79", "MenuItem53", "MenuItem53Click"},
        {"MenuItem79", "MenuItem54", "MenuItem54Click"},
        {"MenuItem79", "mListExchangeOut", "mListExchangeOutClick"},
        {"MenuItem79", "mListExchangeIn", "mListExchangeInClick"},
        {"MenuItem79", "MenuItem56", "MenuItem56Click"},
        {"MenuItem79", "mListNationEnroll_Unit", "mListNationEnrollClick"},
        {"MenuItem79", "mListFitnessOK1", "mListFitnessOKClick"},
        {"MenuItem79", "mListCultureOK1", "mListCultureOKClick"},
        {"MenuItem79", "mListFitnessCulture", "mListFitnessCultureClick"},
    };
    // Builds the expected print first, then clicks and compares. A failed ASSERT leaves only this
    // lambda, so the remaining items are still walked.
    const auto walk = [this](const char *button, const Item &item) {
        SCOPED_TRACE(item.item);
        const EnrollReports::Context c = Snapshot();
        // Table handlers are tried first; a handler that is none of them gives no value and is
        // looked up as a row. FindRow's result is used unchecked, so each name in the tables must
        // be known to one of the two.
        std::optional<Print> p = EnrollReports::BuildTableHandler(QLatin1String(item.handler), c);
        if (!p)
            p = EnrollReports::Build(*EnrollReports::FindRow(QLatin1String(item.handler)), c, true);
        // A refusal would expect no print calls at all, so it is reported here with its message
        // rather than as a difference between lists.
        ASSERT_EQ(p->op == Print::Refused, false) << p->Message.toStdString();
        ASSERT_TRUE(Click(button, {QLatin1String(item.sub), QLatin1String(item.item)}));
        std::vector<QStringList> calls = Calls();
        std::vector<QStringList> expected{{"ReportSetOrgServer", "127.0.0.1", standIn->PortText()},
                                          {"ReportSetPosition", "100", "50", "1200", "800"},
                                          {"ReportShowForm"}};
        for (const QStringList &call : Expected(*p))
            expected.push_back(call);
        // Comparing whole lists also catches a wrong order and a call too many.
        EXPECT_EQ(calls, expected);
        EXPECT_TRUE(dialogs->messages.isEmpty()) << dialogs->messages.join('|').toStdString();
    };
    for (const Item &item : enroll)
        walk("gbtnReport_Enroll", item);

    // The declare items are walked as a declaring unit; the walk takes its snapshot at each item,
    // so the change reaches the expected texts too.
    dm->UserFlag = 34;
    dm->UserPower = 3;
    dm->UnitDeclare = "市体校";
    for (const Item &item : declare)
        walk("gbtnReport_Declare", item);
    // 50 items and 31 items; an entry dropped from either table shows up here.
    EXPECT_EQ(std::size(enroll) + std::size(declare), 81u); // 77 handlers, four of them twice
}

// One of each runner with its texts written out, as a declaring unit prints them.
TEST_F(EnrollReportCallTest, ADeclaringUnitPrintsListsCountsAndTables)
{
    dm->UserFlag = 20;
    dm->UserPower = 3;
    dm->UnitDeclare = "市体校";
    // Index 1 is 2025, while the page's and the server's year stay 2026, so the texts below show
    // which year each report takes.
    games->cmbEnrollYear->setCurrentIndex(1);
    ASSERT_TRUE(Click("gbtnReport_Declare", {"MenuItem75", "MenuItem35"}));
    auto calls = Calls();
    ASSERT_EQ(calls.size(), 5u);
    // Parts 0 to 2 are the window calls, so the print's own calls begin at 3.
    EXPECT_EQ(calls[3], (QStringList{"ReportSetEnrollYear", "2026"}));
    EXPECT_EQ(calls[4],
              (QStringList{"Print_Standard_TotalList", "O1", "一中", "",
                           " and a.Status>=2   and a.fCSXM in ('游泳','田径')  and a.fDBDW2='市体校' ", "2025",
                           "2025年度市体育局青少年运动员首次注册申报统计表--一中--市体校", "0", "22", "12"}));

    ASSERT_TRUE(Click("gbtnReport_Declare", {"MenuItem74", "MenuItem7"}));
    calls = Calls();
    ASSERT_EQ(calls.size(), 4u);
    // This list stays with 2026 although 2025 is chosen, and filters by the one sport selected
    // instead of the sport list.
    EXPECT_EQ(calls[3], (QStringList{"Print_Standard_AthleteList", "O1", "一中", "",
                                     " and status>=2  and a.fCSXM='田径'  and a.fDBDW2='市体校' ", "2026",
                                     "2026年度市体育局青少年运动员首次注册申报汇总表--田径--市体校", "0", "28"}));

    ASSERT_TRUE(Click("gbtnReport_Declare", {"MenuItem79", "mListCultureOK1"}));
    calls = Calls();
    ASSERT_EQ(calls.size(), 5u);
    // Part 0 is the entry name, so part 1 is the SQL. The chosen year appears in it as the suffix
    // of the joined table, tbAthlete_Declared_2025.
    EXPECT_EQ(calls[3][1],
              "select a.*,case when b.fitness_ok>1 then '√' when b.fitness_ok=1 then '不合格' else '无' "
              "end as FitNessFlag, case when b.Culture_OK>1 then '√' when b.Culture_OK=1 then '不合格'  "
              "else '无' end as CultureFlag from tbAthlete_info a  left outer join tbAthlete_Declared_2025 "
              "b on a.OrgID=b.OrgID and a.fGlid=b.fGlid  where a.orgid='O1'  and a.Status>=2 and a.ftype "
              "in (0,1)  and  b.Culture_OK<>0  and a.fDBDW='一中'  and a.fDBDW2='市体校'  and "
              "a.fCSXM='田径'  order by fDBDW,fCSXM,fXM");
    // Fields, captions and widths are parallel lists parted by semicolons, seven entries each; a
    // column added to one has to be added to all three.
    EXPECT_EQ(calls[3].mid(2),
              (QStringList{"fDBDW;fCSXM;fxm;fxb;fGl;IDCardNo;CultureFlag",
                           "单位;项目;姓名;性别;参赛年龄;身份证号;文化成绩", "60C;60C;60C;30C;40C;120C;60C", "fDBDW",
                           "2025年度市体育局青少年运动员文化考试结果清单", "一中-市体校", "", "0", "0", "40"}));
    EXPECT_EQ(calls[4],
              (QStringList{"ReportSetPrnTitle", "2025年度市体育局青少年运动员文化考试结果清单-一中-市体校-田径"}));
    EXPECT_TRUE(dialogs->messages.isEmpty());
}

// The count decides: above zero adds the part, zero or no row leaves it out, and a failed query
// stops the print with the server's message.
TEST_F(EnrollReportCallTest, TheResidenceCheckDecidesTheResidencePartOrStopsTheList)
{
    const QString part = " or ( a.fSFSWHJ<>0 and Have_Residence_Card=0 )";
    const struct
    {
        StandInReply reply;
        bool printed, residence;
    } cases[] = {
        {StandInReply::Rows(Json::array({{{"Counts", "2"}}})), true, true},
        {StandInReply::Rows(Json::array({{{"Counts", "0"}}})), true, false},
        {StandInReply::Rows(Json::array()), true, false},
        {StandInReply::Code(-1, "查询失败：数据库忙"), false, false},
    };
    for (const auto &c : cases) {
        // The rule and the requests of the case before must go, or the old reply could answer and
        // the count of one request would be wrong.
        standIn->ClearRules();
        standIn->OnSql("from Info_Athlete_Photo_Titles", c.reply);
        standIn->ClearRequests();
        dialogs->messages.clear();
        ASSERT_TRUE(Click("gbtnReport_Enroll", {"mListEnroll", "mEnroll_List_New_1"}));
        const auto sent = RequestsOf("APP_Open_Sql");
        ASSERT_EQ(sent.size(), 1u);
        EXPECT_EQ(sent[0].sql, EnrollReports::ResidenceCheckSql(Snapshot()));
        const auto calls = Calls();
        if (!c.printed) {
            // Not even the window calls were made, so the check comes before the report window is
            // opened.
            EXPECT_TRUE(calls.empty());
            EXPECT_EQ(dialogs->messages, QStringList{"查询失败：数据库忙"});
            continue;
        }
        ASSERT_EQ(calls.size(), 4u);
        // Part 4 is the filter: the entry name, the organisation, the unit and an empty text come
        // before it.
        EXPECT_EQ(calls[3][4].contains(part), c.residence) << calls[3][4].toStdString();
        EXPECT_TRUE(dialogs->messages.isEmpty());
    }
    // The declaring unit's list always has the part and asks nothing.
    standIn->ClearRequests();
    ASSERT_TRUE(Click("gbtnReport_Declare", {"MenuItem74", "MenuItem11"}));
    EXPECT_TRUE(RequestsOf("APP_Open_Sql").empty());
    EXPECT_TRUE(Calls().back()[4].contains(part));
}

TEST_F(EnrollReportCallTest, WithoutALibraryNothingShowsAndNothingIsSaid)
{
    // SetUp has already bound the library, so both steps are needed: the folder now names a place
    // without one, and the emptied table drops the entries bound before.
    SetModuleFolder(logDir.filePath("none"));
    main()->ReportTable = ReportModuleApi{};
    ASSERT_TRUE(Click("gbtnReport_Enroll", {"mListEnroll", "mEnroll_Total_New"}));
    ASSERT_TRUE(Click("gbtnReport_Enroll", {"mListAthlete", "mListNationEnroll"}));
    EXPECT_TRUE(Calls().empty());
    EXPECT_TRUE(dialogs->messages.isEmpty());
}

TEST_F(EnrollReportCallTest, NoItemSelectedTitlesBeginWithTheYearWordAndFaultsRefuse)
{
    // With the server's year cleared too and none selected in the box, no year is left for a
    // report to take.
    games->EnrollYear.clear();
    dm->ServerYear.clear();
    ASSERT_TRUE(Click("gbtnReport_Enroll", {"mListEnroll", "mEnroll_List_New"}));
    auto calls = Calls();
    ASSERT_EQ(calls.size(), 4u);
    // The list still prints: the title simply lacks its number, and the year argument is empty.
    EXPECT_EQ(calls[3][6], "年度市体育局青少年运动员首次注册申报汇总表--一中--田径");
    EXPECT_EQ(calls[3][5], "");
    EXPECT_TRUE(dialogs->messages.isEmpty());
    // The expiry list and the test lists need a year and say so, printing nothing.
    ASSERT_TRUE(Click("gbtnReport_Enroll", {"mListAthlete", "MenuItem1"}));
    ASSERT_TRUE(Click("gbtnReport_Enroll", {"mListAthlete", "mListFitnessOK"}));
    EXPECT_TRUE(Calls().empty());
    // One message for each of the two clicks.
    EXPECT_EQ(dialogs->messages, (QStringList{"注册年度未正确设置！", "注册年度未正确设置！"}));
}

TEST_F(EnrollReportCallTest, QuotesInSportNamesReachTheFilterDoubled)
{
    standIn->On("APP_Get_Delegation_Enroll", StandInReply::Rows(Json::array({{{"delegationname", "O'Hare中学"}}})));
    standIn->On("APP_Get_SportsList_Enroll",
                StandInReply::Rows(Json::array({{{"sportname", "游泳"}}, {{"sportname", "O'Neil球"}}})));
    // Fills the boxes and the sport list from the two replies above, replacing what SetUp put
    // there.
    games->LoadReportConditions(0);
    // A quote inside a name is doubled, as SQL needs within a quoted text: O'Neil球 becomes
    // 'O''Neil球'.
    EXPECT_EQ(games->ReportSportList, "'游泳','O''Neil球'");
    ASSERT_EQ(games->cmbUnit->currentIndex(), 0);
    // A declaring unit's list over the sport list.
    dm->UserFlag = 20;
    ASSERT_TRUE(Click("gbtnReport_Declare", {"MenuItem74", "MenuItem20"}));
    auto calls = Calls();
    ASSERT_EQ(calls.size(), 4u);
    EXPECT_EQ(calls[3][4], " and a.Status=4  and a.fCSXM in ('游泳','O''Neil球') ");
    // The organisation's list with the sport chosen.
    dm->UserFlag = 22;
    // The sports keep the order of the reply, so index 1 is O'Neil球.
    games->cmbSport->setCurrentIndex(1);
    ASSERT_TRUE(Click("gbtnReport_Enroll", {"mListEnroll", "MenuItem37"}));
    calls = Calls();
    ASSERT_EQ(calls.size(), 4u);
    // A single unit or sport compared with "=" has its quotes doubled as well, not just the names
    // in the list.
    EXPECT_EQ(calls[3][4], " and a.Status=4   and a.fDBDW='O''Hare中学'  and a.fCSXM='O''Neil球' ");
}
