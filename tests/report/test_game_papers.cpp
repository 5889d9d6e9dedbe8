// The game and organisation papers made by the library, bound by name as the program binds it,
// against the service stand-in: the selects the service receives and the PDF a reader gets.
#include "Paginex.h"
#include "PaginexTestSupport.h"
#include "ServiceStandIn.h"
#include "Workbook.h"

#include <QDir>
#include <QLibrary>
#include <QRegularExpression>
#include <QTemporaryDir>
#include <QTest>
#include <gtest/gtest.h>

namespace {

// Loads the report library at run time, calls its entry points through resolved pointers and
// checks both ends: the SQL that reaches a local service and the text of the PDF that comes out.
// Each test scripts replies by a pattern found in the SQL, calls one paper function and then reads
// the recorded requests or the saved window. The loaded library and its pointers are shared by the
// whole suite, while the service and the temporary folder belong to a single test. Replies must be
// set before the call that needs them, and requests cleared before a call whose selects are
// counted.
#define GAME_PAPERS_USED(X)                                                                                            \
    X(ReportShowForm)                                                                                                  \
    X(ReportSetOrgServer)                                                                                              \
    X(ReportSetUserID)                                                                                                 \
    X(ReportSaveToExcelDir)                                                                                            \
    X(PrintGameList)                                                                                                   \
    X(PrintGameList_VRS)                                                                                               \
    X(PrintGameList_Result)                                                                                            \
    X(Print_GameSheet)                                                                                                 \
    X(Print_GameSheet_Result)                                                                                          \
    X(Print_GameSheet_NoGroup)                                                                                         \
    X(Print_Game_EntryTotal)                                                                                           \
    X(Print_Game_Staff_EntryTotal)                                                                                     \
    X(Print_Game_Judge_EntryTotal)                                                                                     \
    X(Print_Gun_Paper)                                                                                                 \
    X(CreateCoachPlan)

// For PrintGameList this gives a member of that name whose type is a pointer to the declared
// function. The leading :: is needed because the member has the same name as the function. Since
// decltype does not evaluate its operand, the declaration is used for its type only and nothing
// has to be linked.
#define GAME_PAPERS_ENTRY(name) decltype(&::name) name = nullptr;
// One pointer for each name in the list above, null until the suite is set up. Adding a function
// to the list both declares its member here and binds it below.
struct Api
{
    GAME_PAPERS_USED(GAME_PAPERS_ENTRY)
};
#undef GAME_PAPERS_ENTRY

QLibrary *library = nullptr;
Api api;

// Gives each test a running service, a signed-in organisation user, an open report window and a
// known game title. Tests change only the replies or the user they are about.
class GamePapersTest : public ::testing::Test
{
protected:
    static void SetUpTestSuite()
    {
        // The library is loaded once for the process, and a later call keeps the pointers already
        // bound.
        if (library)
            return;
        library = new QLibrary(QStringLiteral(PAGINEX_LIBRARY));
        ASSERT_TRUE(library->load()) << library->errorString().toStdString();
// The name is turned into a string for the lookup and also supplies the type to cast to, so the
// two cannot drift apart. The lookup needs the exported symbol to be spelled exactly like the
// declaration.
#define GAME_PAPERS_BIND(name) api.name = reinterpret_cast<decltype(&::name)>(library->resolve(#name));
        GAME_PAPERS_USED(GAME_PAPERS_BIND)
#undef GAME_PAPERS_BIND
    }

    void SetUp() override
    {
        // A fatal failure here ends the set-up and keeps the test body from running, so no pointer
        // is called when the library did not load.
        ASSERT_TRUE(library && library->isLoaded());
        ASSERT_TRUE(tmp.isValid());
        // Points the home and configuration folders into the temporary folder before this test's
        // first library call, so that files looked up through these variables stay within the
        // test.
        qputenv("HOME", QFile::encodeName(tmp.path()));
        qputenv("XDG_CONFIG_HOME", QFile::encodeName(tmp.filePath(QStringLiteral("config"))));
        ASSERT_TRUE(standIn.Start());
        api.ReportSetUserID("88", "user1", "D22");
        // The port is known only once the service has started, so this has to follow Start().
        api.ReportSetOrgServer(N(standIn.Host()).constData(), standIn.Port());
        api.ReportShowForm();
        // The default answer for the title select; the 市运会 at the head of the expected titles
        // comes from this row.
        standIn.OnSql(QStringLiteral("from Info_Games a"),
                      StandInReply::Rows(ParseRows(R"j([{"GameName":"市运会","GameType":"1","SportName":"游泳"}])j")));
        // Type 22 is a user who sees all delegations, so tests get unfiltered selects unless they
        // set another row.
        OwnRow(22, QString());
    }

    void TearDown() override
    {
        standIn.Stop();
    }

    // Scripts the answer to the select for the user's own staff row, from which the library
    // decides whether names are limited to one unit. The type is sent as text, like the other
    // numbers in these replies. Calling it again is how a test changes the kind of user partway
    // through.
    void OwnRow(int type, const QString &unit)
    {
        Json row = Json::object();
        row["StaffType"] = QString::number(type).toStdString();
        row["Unit"] = unit.toStdString();
        standIn.OnSql(QStringLiteral("select StaffType,Unit from Info_Staff"), StandInReply::Rows(Json::array({row})));
    }

    // The SQL texts the service received that match the pattern.
    QStringList Sent(const QString &pattern) const
    {
        // The pattern is a regular expression, so a literal parenthesis or dollar sign must be
        // escaped. A select is listed once for each time it was received, which lets the tests
        // check that a call reads its data exactly once.
        QStringList out;
        for (const RecordedRequest &r : standIn.Requests())
            if (r.sql.contains(QRegularExpression(pattern)))
                out.append(r.sql);
        return out;
    }

    QString SavePdf(const QString &name)
    {
        const QString path = tmp.filePath(name);
        // Removing the old file first means a failed save cannot pass by finding the PDF of an
        // earlier round, since loops reuse the same name. A failure comes back as a null string.
        QFile::remove(path);
        return ::SavePdf(ReportWindow(), path) ? path : QString();
    }

    // What the report window shows, as a reader gets it from the PDF.
    QString Shown(const QString &name, int *pages = nullptr)
    {
        // Lets the event loop run briefly, so that events still waiting for the window are handled
        // before it is saved.
        QTest::qWait(10);
        const QString path = SavePdf(name);
        // A non-fatal check, because the fatal kind returns without a value and cannot be used in
        // a function that returns one.
        EXPECT_FALSE(path.isEmpty());
        if (pages)
            *pages = PdfPages(path);
        return PdfText(path);
    }

    static void ExpectAll(const QString &text, std::initializer_list<const char *> expected)
    {
        // Goes on after a missing text, so one run reports all that are absent, each with the full
        // text it was sought in.
        for (const char *e : expected)
            EXPECT_TRUE(text.contains(QString::fromUtf8(e))) << e << "\n" << text.toStdString();
    }

    // Created anew with each test object and removed with it, so no file is carried from one test
    // to the next.
    QTemporaryDir tmp;
    ServiceStandIn standIn;
};

// Four entry rows for three athletes from two delegations. A1 appears twice, in the single event
// and in the relay, and the relay's two rows share EntryID 601. The differences matter below: the
// list counts 4 records, the cross sheet merges A1 into one line, and the relay counts as one
// entry. In Result, ~^~ separates the parts.
const char *const EntryRows = R"j([
 {"AthleteID":"A1","DelegationID":"D1","DelegationName":"第一中学","GroupID":"G1","GroupName1":"男子甲组","EntryID":"501","EventID":"E1",
  "eventName":"50米自由泳","Name1":"张小明☆","AthleteGender":"男","BibID":"101","partner":" ","Result":"00:28.65~^~全国名次3",
  "Bone":"14","IDCardNo":"320102201201011234","EnrollID":"ZC01","Remark":" "},
 {"AthleteID":"A2","DelegationID":"D2","DelegationName":"第二中学","GroupID":"G1","GroupName1":"男子甲组","EntryID":"502","EventID":"E1",
  "eventName":"50米自由泳","Name1":"杨博文","AthleteGender":"男","BibID":"201","partner":" ","Result":"00:30.10",
  "Bone":"14","IDCardNo":"320102201201021234","EnrollID":"ZC02","Remark":" "},
 {"AthleteID":"A1","DelegationID":"D1","DelegationName":"第一中学","GroupID":"G1","GroupName1":"男子甲组","EntryID":"601","EventID":"E3",
  "eventName":"4×50米接力","Name1":"张小明☆","AthleteGender":"男","BibID":"101","partner":"[A]","Result":"",
  "Bone":"14","IDCardNo":"320102201201011234","EnrollID":"ZC01","Remark":" "},
 {"AthleteID":"A3","DelegationID":"D1","DelegationName":"第一中学","GroupID":"G1","GroupName1":"男子甲组","EntryID":"601","EventID":"E3",
  "eventName":"4×50米接力","Name1":"王子涵*","AthleteGender":"男","BibID":"103","partner":"[A](R)","Result":"",
  "Bone":"13","IDCardNo":"320102201301011234","EnrollID":"ZC03","Remark":" "}
])j";

} // namespace

// The list in each set: the set's tables, a heading per event, rows numbered within each event,
// the marks, and the results only in the _Result form.
TEST_F(GamePapersTest, EntryListInEachSet)
{
    standIn.OnSql(QStringLiteral("as Name1,"), StandInReply::Rows(ParseRows(EntryRows)));
    struct Case
    {
        // Points at the member of api rather than holding the function itself. The three list
        // functions share one signature, so a single type serves them all.
        decltype(&::PrintGameList) *call;
        const char *table;
        bool result;
    };
    const Case cases[] = {{&api.PrintGameList, " from ((((((Entry_Game_Event_Athletes a", false},
                          {&api.PrintGameList_VRS, " from ((((((VRS_Entry_Game_Event_Athletes a", false},
                          {&api.PrintGameList_Result, " from ((((((Entry_Game_Event_Athletes a", true}};
    for (const Case &c : cases) {
        SCOPED_TRACE(c.table);
        // Drops what set-up and the previous case sent, so that the size of 1 below speaks for
        // this call alone.
        standIn.ClearRequests();
        (*c.call)("88", 1001, "SW");
        const QStringList sql = Sent(QStringLiteral("as Name1,"));
        ASSERT_EQ(sql.size(), 1);
        EXPECT_TRUE(sql.first().contains(QString::fromLatin1(c.table)));
        EXPECT_FALSE(sql.first().contains(QStringLiteral("_Test"), Qt::CaseInsensitive));
        EXPECT_FALSE(sql.first().contains(QStringLiteral("DelegationEnroll")));
        const QString text = Shown(QStringLiteral("list.pdf"));
        ExpectAll(text, {"市运会单项报名秩序单", "项目：游泳", "男子甲组 50米自由泳", "男子甲组 4×50米接力", "张小明☆",
                         "王子涵*", "[A](R)", "第二中学", "共 4 条记录"});
        // Numbered within each event: the relay starts at 1 again.
        EXPECT_TRUE(QRegularExpression(QStringLiteral("\\b2\\s+第二中学")).match(text).hasMatch())
            << text.toStdString();
        EXPECT_TRUE(QRegularExpression(QStringLiteral("\\b1\\s+第一中学\\s+张小明☆\\s+男\\s+101\\s+\\[A\\]"))
                        .match(text)
                        .hasMatch())
            << text.toStdString();
        // Comparing with the flag checks both forms: the caption and the result must appear in the
        // _Result list and be absent from the others.
        EXPECT_EQ(text.contains(QStringLiteral("报名成绩")), c.result);
        EXPECT_EQ(text.contains(QStringLiteral("全国名次3")), c.result);
    }
}

// Every value reaches the service quoted, a quote doubled; the game id as a number.
TEST_F(GamePapersTest, ValuesArriveQuoted)
{
    // The third argument is the staff id looked up in Info_Staff, as the first expected select
    // shows. All values carry a quote here, so each must arrive doubled.
    api.ReportSetUserID("O'1", "user1", "st'1");
    standIn.ClearRequests();
    api.PrintGameList("O'1", 1001, "S'W");
    EXPECT_EQ(Sent(QStringLiteral("from Info_Staff where OrgID='O''1' and StaffID='st''1'$")).size(), 1);
    EXPECT_EQ(Sent(QStringLiteral(" where a.OrgID='O''1'  and a.GameID=1001 and a.SportID='S''W' ")).size(), 1);
    // The unit goes through code page 936 as the entry point expects, and must reach the service
    // as the same Chinese text with its quote doubled. No rows are scripted, as only the select is
    // checked.
    api.Print_Gun_Paper("O'1", N(QStringLiteral("一'中")).constData(), "20'26");
    EXPECT_EQ(Sent(QStringLiteral("a.orgid='O''1' and EnrollYear='20''26'  and a.UnitName='一''中' ")).size(), 1);
    api.CreateCoachPlan("O'1", "D'23", "2026-12-13", 1);
    EXPECT_EQ(Sent(QStringLiteral(" where a.OrgID='O''1' and a.StaffID='D''23' $")).size(), 1);
}

// A unit user keeps to the delegations of their unit; an organisation user sees all; a user
// whose own row cannot be read sees no names.
TEST_F(GamePapersTest, UnitUsersSeeTheirOwnDelegations)
{
    standIn.OnSql(QStringLiteral("as Name1,"), StandInReply::Rows(ParseRows(EntryRows)));
    struct Case
    {
        int type;
        const char *unit;
        const char *filter; // nullptr: none
    };
    // Types 20, 24 and 30 are held to the unit in their own row, while type 22 is not, even though
    // its row has a unit too. The type decides, not whether a unit is present.
    for (const Case &c :
         {Case{20, "一中", " and e.DelegationEnroll='一中' "}, Case{24, "二中", " and e.DelegationEnroll='二中' "},
          Case{30, "体校", " and e.DelegationEnroll='体校' "}, Case{22, "局", nullptr}}) {
        SCOPED_TRACE(c.type);
        OwnRow(c.type, QString::fromUtf8(c.unit));
        // The list, the sheet and the cross sheet must apply the same rule, so each kind of user
        // goes through all three.
        for (auto call : {api.PrintGameList, api.Print_GameSheet, api.Print_GameSheet_NoGroup}) {
            standIn.ClearRequests();
            call("88", 1001, "SW");
            const QStringList sql = Sent(QStringLiteral("as Name1,"));
            ASSERT_EQ(sql.size(), 1);
            EXPECT_EQ(sql.first().contains(QStringLiteral("DelegationEnroll")), c.filter != nullptr);
            if (c.filter) {
                EXPECT_TRUE(sql.first().contains(QString::fromUtf8(c.filter))) << sql.first().toStdString();
            }
        }
    }
    // With no row for the user the limit cannot be worked out. The library must then not send the
    // entry select at all, instead of sending it without a filter, and the paper keeps its title
    // and gives the reason.
    standIn.OnSql(QStringLiteral("select StaffType,Unit from Info_Staff"), StandInReply::Rows(Json::array()));
    standIn.ClearRequests();
    api.PrintGameList("88", 1001, "SW");
    EXPECT_TRUE(Sent(QStringLiteral("as Name1,")).isEmpty());
    const QString text = Shown(QStringLiteral("none.pdf"));
    ExpectAll(text, {"市运会单项报名秩序单", "无法确认当前用户的单位，未打印报名名单。"});
    EXPECT_FALSE(text.contains(QStringLiteral("张小明")));
}

// One page per delegation, each with its athletes and its own team staff.
TEST_F(GamePapersTest, EntrySheetGivesEachDelegationItsPage)
{
    standIn.OnSql(QStringLiteral("as Name1,"), StandInReply::Rows(ParseRows(EntryRows)));
    // D3 has staff but no entry rows, so its page can only come from this reply. The staff of D1
    // and D2 show whether each page keeps to its own delegation.
    standIn.OnSql(QStringLiteral("select a.DelegationID,e.DelegationName,e.ShowOrder,a.StaffType"),
                  StandInReply::Rows(ParseRows(R"j([
        {"DelegationID":"D1","DelegationName":"第一中学","Type":"领队","Name":"周建华","Gender1":"男子","telephone":"13900000011"},
        {"DelegationID":"D2","DelegationName":"第二中学","Type":"教练","Name":"李秀英","Gender1":"女子","telephone":"13900000013"},
        {"DelegationID":"D3","DelegationName":"第三中学","Type":"医生","Name":"赵志强","Gender1":"男子","telephone":"13900000014"}])j")));
    for (bool result : {false, true}) {
        SCOPED_TRACE(result);
        (result ? api.Print_GameSheet_Result : api.Print_GameSheet)("88", 1001, "SW");
        // Keeps the path instead of using Shown, because the pages are read one at a time below.
        const QString path = SavePdf(QStringLiteral("sheet.pdf"));
        ASSERT_FALSE(path.isEmpty());
        // D1 and D2 come from the entries and D3 from the staff alone, which makes three pages.
        EXPECT_EQ(PdfPages(path), 3);
        const QString first = PdfText(path, 1);
        ExpectAll(first,
                  {"市运会单项报名上报表", "代表单位：第一中学", "组别", "参赛年龄", "身份证号", "注册号", "参赛项目",
                   "320102201201011234", "4×50米接力", "[A](R)", "王子涵*", "队部工作人员", "周建华", "13900000011"});
        EXPECT_FALSE(first.contains(QStringLiteral("李秀英")));
        EXPECT_EQ(first.contains(QStringLiteral("报名成绩")), result);
        const QString second = PdfText(path, 2);
        ExpectAll(second, {"代表单位：第二中学", "杨博文", "李秀英"});
        EXPECT_FALSE(second.contains(QStringLiteral("周建华")));
        // A delegation without entries still gets its heading, a line saying there are no records,
        // and its staff.
        ExpectAll(PdfText(path, 3), {"代表单位：第三中学", "没有符合条件的记录。", "赵志强"});
    }
}

// The events across, "√" and the partner marks, the counts; the spreadsheet holds the same.
TEST_F(GamePapersTest, CrossSheetShowsTheEventsAcrossAndSavesThem)
{
    standIn.OnSql(QStringLiteral("as Name1,"), StandInReply::Rows(ParseRows(EntryRows)));
    // The event columns come from this select and not from the entries, so 100米蛙泳 gets a column
    // although nobody entered it.
    standIn.OnSql(QStringLiteral("as FirstEventID from Info_Game_Sport_Events"),
                  StandInReply::Rows(ParseRows(
                      R"j([{"EventName":"50米自由泳"},{"EventName":"100米蛙泳"},{"EventName":"4×50米接力"}])j")));
    standIn.ClearRequests();
    api.Print_GameSheet_NoGroup("88", 1001, "SW");
    ASSERT_EQ(Sent(QStringLiteral("as Name1,")).size(), 1);
    EXPECT_TRUE(
        Sent(QStringLiteral("as Name1,")).first().contains(QStringLiteral("((((((Entry_Game_Event_Athletes a")));
    const QString text = Shown(QStringLiteral("cross.pdf"));
    ExpectAll(text,
              {"市运会报名汇总清单（比赛项目横排）", "50米自由泳", "100米蛙泳", "4×50米接力", "√", "[A](R)", "合计"});

    const QString folder = tmp.filePath(QStringLiteral("xls"));
    // Nothing here creates the folder beforehand, so the file found below also shows that the call
    // makes it.
    api.ReportSaveToExcelDir(N(folder).constData());
    const QStringList files = QDir(folder).entryList({QStringLiteral("*.xlsx")}, QDir::Files);
    ASSERT_EQ(files.size(), 1);
    const auto book = Workbook::Open(QDir(folder).filePath(files.first()));
    ASSERT_TRUE(book);
    // Title, sub-title, then the captions.
    const QStringList captions{"代表单位", "组别", "姓名", "性别", "比赛号", "50米自由泳", "100米蛙泳", "4×50米接力"};
    // Cells counts rows and columns from 1, hence the c + 1; the captions are in row 3.
    for (int c = 0; c < captions.size(); ++c)
        EXPECT_EQ(book->Cells(3, c + 1), captions.at(c));
    // A1's two entries become one line. A blank partner mark is shown as √, while the relay shows
    // the mark itself, and an event not entered stays empty.
    const QStringList a1{"第一中学", "男子甲组", "张小明☆", "男", "101", "√", "", "[A]"};
    const QStringList a2{"第二中学", "男子甲组", "杨博文", "男", "201", "√", "", ""};
    const QStringList a3{"第一中学", "男子甲组", "王子涵*", "男", "103", "", "", "[A](R)"};
    // The relay entry of two athletes counts once.
    const QStringList total{"合计", "", "", "", "", "2", "0", "1"};
    int row = 4;
    for (const QStringList &expected : {a1, a2, a3, total}) {
        for (int c = 0; c < expected.size(); ++c)
            EXPECT_EQ(book->Cells(row, c + 1), expected.at(c)) << row << "," << c + 1;
        ++row;
    }
}

namespace {

// Only 游泳 gets counts in the replies below, so 田径 shows what is printed for a sport without any.
const char *const Sports = R"j([
 {"SportID":"SW","SportName":"游泳","EntryStartDate":"2026-11-01","EntryEndDate":"2026-11-30"},
 {"SportID":"TJ","SportName":"田径","EntryStartDate":"2026-11-15","EntryEndDate":"2027-01-10"}])j";

} // namespace

// The four flag pairs: the title, the end-date condition, the tables and their totals.
TEST_F(GamePapersTest, EntryStatisticsByFlags)
{
    standIn.OnSql(QStringLiteral("from Info_Game_Sports"), StandInReply::Rows(ParseRows(Sports)));
    // The third row belongs to a sport that the sports select did not return. Its 14 athletes and
    // 20 entries must not reach the totals, which stay at 2 + 2 = 4... wait
    standIn.OnSql(QStringLiteral("as AthleteCount"), StandInReply::Rows(ParseRows(R"j([
        {"SportID":"SW","DelegationID":"D1","DelegationName":"第一中学","MaleCount":"3","FemaleCount":"2","AthleteCount":"5","EntryCount":"9"},
        {"SportID":"SW","DelegationID":"D2","DelegationName":"第二中学","MaleCount":"1","FemaleCount":"1","AthleteCount":"2","EntryCount":"3"},
        {"SportID":"XX","DelegationID":"D2","DelegationName":"第二中学","MaleCount":"7","FemaleCount":"7","AthleteCount":"14","EntryCount":"20"}])j")));
    struct Case
    {
        int first, second;
        const char *title;
    };
    // The first flag chooses the title and the end-date condition, and the second chooses the
    // short form. All four pairs are tried to show that the flags act independently.
    for (const Case &c : {Case{0, 0, "市运会赛事报名统计表"}, Case{1, 0, "市运会赛事截止项目统计表"},
                          Case{0, 1, "市运会赛事报名统计表（简表）"}, Case{1, 1, "市运会赛事截止项目统计表（简表）"}}) {
        SCOPED_TRACE(c.title);
        standIn.ClearRequests();
        api.Print_Game_EntryTotal("88", 1001, c.first, c.second);
        const QStringList sports = Sent(QStringLiteral("from Info_Game_Sports"));
        ASSERT_EQ(sports.size(), 1);
        EXPECT_EQ(sports.first().contains(QStringLiteral("EntryEndDate<convert(varchar(10),getdate(),120)")),
                  c.first == 1);
        EXPECT_TRUE(Sent(QStringLiteral("as EntryCount from \\(Entry_Game_AthleteInfo a")).size() == 1);
        const QString text = Shown(QStringLiteral("total.pdf"));
        ExpectAll(text,
                  {c.title, "项目", "参赛单位", "运动员合计", "报名人次", "游泳", "田径", "2026-11-01~2026-11-30"});
        // The short table: swimming 2 delegations, 4 + 3 = 7 athletes, 12 entries; athletics none.
        EXPECT_TRUE(QRegularExpression(QStringLiteral("游泳\\s+2026-11-01~2026-11-30\\s+2\\s+4\\s+3\\s+7\\s+12"))
                        .match(text)
                        .hasMatch())
            << text.toStdString();
        EXPECT_TRUE(QRegularExpression(QStringLiteral("田径\\s+2026-11-15~2027-01-10\\s+0\\s+0\\s+0\\s+0\\s+0"))
                        .match(text)
                        .hasMatch());
        // Athletics adds nothing, so the total repeats the swimming line. Had the unlisted sport
        // been added, the athletes would come to 21 instead of 7.
        EXPECT_TRUE(QRegularExpression(QStringLiteral("合计\\s+2\\s+4\\s+3\\s+7\\s+12")).match(text).hasMatch());
        // The table for each sport with its delegations belongs to the full form only; the summary
        // is in both.
        const bool perSport = c.second == 0;
        EXPECT_EQ(text.contains(QStringLiteral("游泳（报名期：2026-11-01~2026-11-30）")), perSport);
        EXPECT_EQ(QRegularExpression(QStringLiteral("第一中学\\s+3\\s+2\\s+5\\s+9")).match(text).hasMatch(), perSport);
    }
}

TEST_F(GamePapersTest, StaffAndJudgeStatistics)
{
    standIn.OnSql(QStringLiteral("from Info_Game_Sports"), StandInReply::Rows(ParseRows(Sports)));
    // The rows under XXXX are the delegations' own staff, which the paper shows as 团部人员 instead of
    // a sport. Types 11 and 12 land in the head and deputy columns, 1 under leaders, 7 under
    // coaches and 14 under others.
    standIn.OnSql(QStringLiteral("as StaffCounts from Entry_Game_Staff"), StandInReply::Rows(ParseRows(R"j([
        {"SportID":"SW","DelegationID":"D1","DelegationName":"第一中学","StaffType":"1","StaffCounts":"1"},
        {"SportID":"SW","DelegationID":"D1","DelegationName":"第一中学","StaffType":"7","StaffCounts":"2"},
        {"SportID":"SW","DelegationID":"D1","DelegationName":"第一中学","StaffType":"14","StaffCounts":"1"},
        {"SportID":"XXXX","DelegationID":"D1","DelegationName":"第一中学","StaffType":"11","StaffCounts":"1"},
        {"SportID":"XXXX","DelegationID":"D2","DelegationName":"第二中学","StaffType":"12","StaffCounts":"2"}])j")));
    api.Print_Game_Staff_EntryTotal("88", 1001, 0, 0);
    ASSERT_EQ(Sent(QStringLiteral("and a.StaffType<18 group by")).size(), 1);
    QString text = Shown(QStringLiteral("staff.pdf"));
    ExpectAll(text, {"市运会工作人员报名统计表", "团长", "副团长", "团部官员", "领队", "教练", "医生", "联系人",
                     "工作人员", "其他人员", "团部人员", "游泳"});
    // Swimming, delegation 1: leader 1, coaches 2, other 1, sum 4.
    EXPECT_TRUE(QRegularExpression(QStringLiteral("第一中学\\s+0\\s+0\\s+0\\s+1\\s+2\\s+0\\s+0\\s+0\\s+1\\s+4"))
                    .match(text)
                    .hasMatch())
        << text.toStdString();
    // The delegation staff in the short table: 2 delegations, 1 head, 2 deputies, sum 3.
    EXPECT_TRUE(QRegularExpression(QStringLiteral("团部人员\\s+2\\s+1\\s+2\\s+0\\s+0\\s+0\\s+0\\s+0\\s+0\\s+0\\s+3"))
                    .match(text)
                    .hasMatch())
        << text.toStdString();
    // The number of delegations is not the sum of the lines above, 1 + 2, but 2, because D1 is in
    // both and counts once. The people do add up: 4 in swimming and 3 delegation staff make 7.
    EXPECT_TRUE(QRegularExpression(QStringLiteral("合计\\s+2\\s+1\\s+2\\s+0\\s+1\\s+2\\s+0\\s+0\\s+0\\s+1\\s+7"))
                    .match(text)
                    .hasMatch());

    // The first row has type 20 with 27 as its second type. It counts once, as a chief judge, and
    // not again under 推荐未指派; that column gets only the row whose first type is 27.
    standIn.OnSql(QStringLiteral("as JudgeCounts from \\( Entry_Game_Staff a left outer join Info_Staff b"),
                  StandInReply::Rows(ParseRows(R"j([
        {"Sport":"游泳","Unit":"游泳协会","StaffType":"20","StaffType1":"27","JudgeCounts":"1"},
        {"Sport":"游泳","Unit":"游泳协会","StaffType":"23","StaffType1":"0","JudgeCounts":"3"},
        {"Sport":"游泳","Unit":"第一中学","StaffType":"27","StaffType1":"0","JudgeCounts":"2"},
        {"Sport":"田径","Unit":"田径协会","StaffType":"29","StaffType1":"0","JudgeCounts":"1"}])j")));
    for (int second : {1, 0}) {
        SCOPED_TRACE(second);
        api.Print_Game_Judge_EntryTotal("88", 1001, 0, second);
        text = Shown(QStringLiteral("judge.pdf"));
        ExpectAll(text, {"市运会裁判指派统计表", "仲裁", "技术代表", "裁判长", "裁判员", "录像审议", "比赛监督",
                         "推荐未指派", "合计"});
        // Swimming: 2 units, chief 1, judges 3, recommended 2, sum 6.
        EXPECT_TRUE(QRegularExpression(
                        QStringLiteral("游泳\\s+2\\s+0\\s+0\\s+1\\s+0\\s+0\\s+3\\s+0\\s+0\\s+0\\s+0\\s+0\\s+2\\s+6"))
                        .match(text)
                        .hasMatch())
            << text.toStdString();
        // Adds the one 田径 judge of type 29 to swimming's 6, which gives 7, and that judge's
        // association makes the third unit.
        EXPECT_TRUE(QRegularExpression(
                        QStringLiteral("合计\\s+3\\s+0\\s+0\\s+1\\s+0\\s+0\\s+3\\s+0\\s+0\\s+0\\s+0\\s+1\\s+2\\s+7"))
                        .match(text)
                        .hasMatch());
        // The names of the units appear only in the full form, so the short form has to leave them
        // out.
        EXPECT_EQ(text.contains(QStringLiteral("游泳协会")), second == 0);
    }
}

TEST_F(GamePapersTest, GunPaper)
{
    // Two units, the first with a gun and with ammunition, so that it needs both tables. Its
    // amounts 600 and 400 make 1000, the fee is a tenth of that, 100, and the sum is 1100. The
    // second unit's 500 gives 50 and 550 in the same way.
    standIn.OnSql(QStringLiteral("from Info_Gun_BuyPlan a"), StandInReply::Rows(ParseRows(R"j([
        {"UnitName":"射击队","PlanType":"0","Brand":"火炬","Madein":"国产","Producer":"H-01","GunType":"气步枪","Model":"QB-1","GunUnit":"支","Counts":"2","Price":"300","Total":"600","Remark":""},
        {"UnitName":"射击队","PlanType":"1","Brand":"天鹰","Madein":"进口","Producer":"T-9","GunType":"铅弹","Model":"4.5mm","GunUnit":"盒","Counts":"40","Price":"10","Total":"400","Remark":"训练"},
        {"UnitName":"体校","PlanType":"0","Brand":"火炬","Madein":"国产","Producer":"H-02","GunType":"气手枪","Model":"QP-2","GunUnit":"支","Counts":"1","Price":"500","Total":"500","Remark":""}])j")));
    api.Print_Gun_Paper("88", "", "2026");
    QString text = Shown(QStringLiteral("gun.pdf"));
    ExpectAll(text, {"2026年度枪支订购明细表", "单位：射击队", "单位：体校", "枪支", "子弹", "品牌", "进口/国产",
                     "货号", "品名", "型号规格", "数量", "单价", "金额", "气步枪", "铅弹",
                     "金额合计 1000 元，运输管理费 100 元，总金额 1100 元",
                     "金额合计 500 元，运输管理费 50 元，总金额 550 元"});
    EXPECT_TRUE(QRegularExpression(QStringLiteral("合计\\s+40\\s+400")).match(text).hasMatch()) << text.toStdString();
    // An empty unit means all units, so the select must not have a condition on the name.
    EXPECT_FALSE(Sent(QStringLiteral("Info_Gun_BuyPlan")).last().contains(QStringLiteral("UnitName=")));

    standIn.OnSql(QStringLiteral("from Info_Gun_BuyPlan a"), StandInReply::Rows(Json::array()));
    // With no rows to take a unit from, the heading has to use the unit passed in the call.
    api.Print_Gun_Paper("88", N(QStringLiteral("射击队")).constData(), "2025");
    text = Shown(QStringLiteral("gun-none.pdf"));
    ExpectAll(text, {"2025年度枪支订购明细表", "单位：射击队", "2025年度没有枪弹器材订购计划。"});
}

// Each kind: its title, the coach's head and the first column filled; kind 4 reads nothing.
TEST_F(GamePapersTest, CoachPlanTemplates)
{
    standIn.OnSql(QStringLiteral("from  \\(Info_Staff a left outer join School"),
                  StandInReply::Rows(
                      ParseRows(R"j([{"Name":"王建国","Sport":"游泳","Unit":"第一中学","SchoolName":"市体校"}])j")));
    struct Case
    {
        int kind;
        const char *title, *first, *last, *date;
    };
    // The date column shows that kinds 1 and 5 cover a year and print 2026年, while the others
    // print the day as given.
    for (const Case &c :
         {Case{1, "年度训练计划", "1月", "12月", "2026年"}, Case{2, "周训练计划", "星期一", "星期日", "2026-12-13"},
          Case{3, "课时训练计划", "准备部分", "结束部分", "2026-12-13"},
          Case{5, "年度训练总结", "训练任务完成情况", "改进措施", "2026年"},
          Case{6, "阶段训练总结", "主要成绩", "存在的问题", "2026-12-13"},
          Case{7, "周训练小结", "训练任务完成情况", "改进措施", "2026-12-13"}}) {
        SCOPED_TRACE(c.kind);
        api.CreateCoachPlan("88", "D23", "2026-12-13", c.kind);
        const QString text = Shown(QStringLiteral("plan.pdf"));
        ExpectAll(text, {c.title, "教练员", "所属体校", "王建国", "第一中学", "市体校", c.first, c.last, c.date});
        EXPECT_EQ(text.contains(QStringLiteral("2026-12-13")), c.kind != 1 && c.kind != 5);
    }
    standIn.ClearRequests();
    api.CreateCoachPlan("88", "D23", "2026-12-13", 4);
    // An unknown kind is refused before anything is read, so the service sees no request and the
    // window shows only why.
    EXPECT_EQ(standIn.RequestCount(), 0u);
    ExpectAll(Shown(QStringLiteral("plan4.pdf")), {"没有此类训练计划模版（类别 4）。"});

    // A coach who is not found costs the head alone: the message names the id, and the empty plan
    // is still printed below it.
    standIn.OnSql(QStringLiteral("from  \\(Info_Staff a left outer join School"), StandInReply::Rows(Json::array()));
    api.CreateCoachPlan("88", "D99", "2026-12-13", 2);
    const QString text = Shown(QStringLiteral("plan-missing.pdf"));
    ExpectAll(text, {"周训练计划", "没有找到编号为 D99 的人员资料。", "星期一"});
}

// A failed read says why, in place of the table it concerns.
TEST_F(GamePapersTest, FailedReadSaysWhy)
{
    // The service answers with an error code here, not with an empty result, and its message must
    // reach the reader after the library's own words.
    standIn.OnSql(QStringLiteral("as Name1,"), StandInReply::Code(-7, QStringLiteral("数据库连接失败")));
    api.PrintGameList("88", 1001, "SW");
    ExpectAll(Shown(QStringLiteral("failed.pdf")), {"市运会单项报名秩序单", "报表数据查询失败：数据库连接失败"});
    // Without a row for the game the title falls back to 赛事 and the game id. Empty counts are a
    // valid answer, so the paper says there are no records and reports no failure.
    standIn.OnSql(QStringLiteral("from Info_Games a"), StandInReply::Rows(Json::array()));
    standIn.OnSql(QStringLiteral("as JudgeCounts"), StandInReply::Rows(Json::array()));
    api.Print_Game_Judge_EntryTotal("88", 1001, 0, 1);
    ExpectAll(Shown(QStringLiteral("judge-empty.pdf")), {"赛事1001裁判指派统计表", "没有符合条件的记录。"});
}
