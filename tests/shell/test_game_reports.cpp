// The games page's printouts as the recording report library receives them, with the texts
// decoded from code page 936, and the message line against the stand-in.
#include "DataModule.h"
#include "ReportCallLog.h"
#include "UForm_GameList.h"

#include <QAction>
#include <QLabel>
#include <QPushButton>

namespace {

// Which arguments of each entry are texts (logged as hex).
QList<int> TextArguments(const QString &entry)
{
    // Positions count from zero and leave out the entry name, so argument n is part n+1 of a
    // logged call: the eight texts of StandardTable are parts 1 to 8, and its integers start at
    // part 9.
    if (entry == "StandardTable")
        return {0, 1, 2, 3, 4, 5, 6, 7};
    if (entry == "StandardJumpTable")
        return {0, 1, 2, 3, 4, 5, 6, 7, 8}; // the link spec is logged before the integers
    if (entry == "InitDetailsPaper")
        return {0, 1, 2, 3, 4, 5, 6};
    if (entry == "NewTextPaper")
        return {0, 1};
    if (entry == "ReportSetOrgServer" || entry == "ReportSetPrnTitle")
        return {0};
    // An entry with no texts keeps its arguments as logged, such as the "1" of
    // SetDetailsPageOrientation.
    return {};
}

// The stand-in's clock: 5 March 2021 in whatever format is asked for (the third path segment).
StandInReply ServerTime(const RecordedRequest &r)
{
    // value(2) gives an empty string when the request has fewer than three segments, which then
    // takes the plain-year branch below.
    const QString format = r.suffixParts.value(2);
    // Any format other than these two is answered with the year alone, so a caller asking in
    // another spelling gets "2021" and not an error.
    const QString text = format == "yyyymmdd" ? "20210305" : format == "yyyy-mm-dd" ? "2021-03-05" : "2021";
    return StandInReply::Rows(Json::array({{{"datetimestr", ToUtf8(text)}}}));
}

} // namespace

class GameReportTest : public ReportCallTest
{
protected:
    void SetUp() override
    {
        ReportCallTest::SetUp();
        // This name is the prefix of the expected titles, so changing it means changing them too.
        dm->OrgName = "市体育局";
        dm->UserPower = 5;
        // The login hands the session to the message parser's client.
        dm->InterfaceFunc->SetServer(standIn->Host(), standIn->PortText());
        dm->InterfaceFunc->SetSession(dm->OrgID, dm->UserID, dm->StaffID, QString());
        // Borrowed from the windows object, which owns the form; a test that rebuilds the windows
        // must fetch it again.
        games = windows->FrmGameList.get();
        standIn->On("APP_Get_FormatDataServerTime", ServerTime);
        // The preparation reaches the stand-in before any report call: it writes into the same log.
        const QString log = logPath;
        // The path is captured by value because the handler runs long after SetUp has returned and
        // its local is gone.
        standIn->OnSql("ProcessLog_Format", [log](const RecordedRequest &r) {
            QFile file(log);
            // Append mode keeps what the library has already logged. The file closes as the
            // handler returns, so the line is written before the reply goes out.
            if (file.open(QIODevice::Append))
                file.write(("StandIn.Exec(" + r.sql + ")\n").toUtf8());
            return StandInReply::Rows(Json::array());
        });
        // Binding may log calls of its own; the read that follows discards them, so a test's first
        // look holds only what it caused.
        main()->BindReportModule();
        Calls();
    }

    // The calls logged since the last look, each as entry and arguments.
    std::vector<QStringList> Calls()
    {
        // Each result has the entry at 0 and its arguments from 1. Reading moves the mark on, so a
        // test keeps the result in a local instead of calling twice.
        return LoggedCallParts(TextArguments, {"SetAfterForm", "GetDLLVersion", "SetUserID"});
    }

    static QStringList Entries(const std::vector<QStringList> &calls)
    {
        QStringList names;
        for (const QStringList &c : calls)
            names << c.value(0);
        return names;
    }

    // Gives null for an unknown object name, which is why the loops over names assert the item
    // before triggering it.
    QAction *Item(const char *name) const { return games->findChild<QAction *>(QLatin1String(name)); }

    TFrmGameList *games = nullptr;
};

// Each log item must produce the same six calls, differing only in title and filter. The two items
// with identical expectations are separate menu entries to one printout.
TEST_F(GameReportTest, LogListsArePreparedThenPrintedAsTables)
{
    // The SQL endings are compared character for character, doubled spaces included.
    const struct
    {
        const char *item;
        const char *title;
        const char *sqlEnd;
    } cases[] = {
        {"mProcessLog_Enroll", "市体育局dizivovived用户重要操作记录",
         " and a.OrgID='O1' and a.Isschool in (0,1)  and a.funcid<>27 order by a.ID DESC"},
        {"MenuItem28", "市体育局dizivovived用户重要操作记录",
         " and a.OrgID='O1' and a.Isschool in (0,1)  and a.funcid<>27 order by a.ID DESC"},
        {"mUserLog_SportsSchool", "市体育局zarivudozo用户重要操作记录",
         " and a.OrgID='O1'  and a.funcid<>27 and a.IsSchool in (2,1)  order by a.ID DESC"},
        {"mProcessLog_Games", "市体育局常规赛事用户重要操作记录",
         " and a.OrgID='O1'  and a.funcid<>27 and a.IsSchool=3   order by a.ID DESC"},
    };
    for (const auto &c : cases) {
        ASSERT_NE(Item(c.item), nullptr) << c.item;
        Item(c.item)->trigger();
        const auto calls = Calls();
        // Exec in front shows that the log was prepared before the library was first called. The
        // assertion also guards the fixed indexes used below.
        ASSERT_EQ(Entries(calls), QStringList({"Exec", "ReportSetOrgServer", "ReportSetPosition", "ReportShowForm",
                                               "StandardTable", "ReportSetPrnTitle"}))
            << c.item;
        EXPECT_EQ(calls[0][1], "exec dbo.ProcessLog_Format 'O1' ");
        const QStringList &table = calls[4];
        EXPECT_TRUE(table[1].endsWith(QString::fromUtf8(c.sqlEnd))) << c.item << table[1].toStdString();
        EXPECT_EQ(table[2], "FuncUser;ModifyTime;Name;fDBDW;fCSXM;FuncName;FieldName;OldValue;NewValue;Remark");
        // Parts 6 to 11: the title, the date line and an empty text, which are the last three
        // texts, then the three integers.
        EXPECT_EQ(table.mid(6, 6),
                  QStringList({QString::fromUtf8(c.title), "操作日期:2021-03-05 ", "", "0", "1", "40"}));
        EXPECT_EQ(calls[5][1], QString::fromUtf8(c.title));
    }
}

TEST_F(GameReportTest, StatisticsPrintAJumpTableWithItsDetails)
{
    // The year reaches the output twice, as the EnrollYear filter in both queries and as the
    // period at the end of the print title.
    games->EnrollYear = "2021";
    Item("mProcessTotal_Year")->trigger();
    const auto calls = Calls();
    ASSERT_EQ(Entries(calls),
              QStringList({"Exec", "ReportSetOrgServer", "ReportSetPosition", "ReportShowForm", "StandardJumpTable",
                           "ReportSetPrnTitle", "InitDetailsPaper", "SetDetailsPageOrientation"}));
    const QStringList &jump = calls[4];
    EXPECT_TRUE(jump[1].startsWith("select 1 as pos, isnull("));
    EXPECT_TRUE(jump[1].contains(" where   EnrollYear='2021'  and a.OrgID='O1' "));
    // Up to 13 parts are asked for from part 2 and 12 are expected, so the call must end at part
    // 13; one argument more would fail the comparison.
    EXPECT_EQ(jump.mid(2, 13),
              QStringList({"UserUnit;TypeName;FuncName;FieldName;Counts",
                           "用户单位;操作大类;操作小类;操作内容;操作数量", "100GKC;100GKC;100GKC;100GC;100HXC", "",
                           "市体育局dizivovived用户操作统计表【本年度】", "打印日期:2021-03-05 ", "",
                           "c.UserUnit=%UserUnit%;a.FuncID=@FuncID@;FieldName", "0", "1", "40", "34"}));
    EXPECT_EQ(calls[5][1], "市体育局dizivovived用户操作统计表【本年度】-2021年度");
    const QStringList &details = calls[6];
    // The detail query repeats the table's year and organisation filter and adds the funcid
    // exclusion that the log lists also use.
    EXPECT_TRUE(details[4].endsWith(" where EnrollYear='2021'  and a.OrgID='O1'  and a.funcid<>27"));
    EXPECT_EQ(details.mid(5, 3), QStringList({" order by a.ID DESC", "该类操作明细清单", ""}));
    EXPECT_EQ(calls[7], QStringList({"SetDetailsPageOrientation", "1"}));
}

TEST_F(GameReportTest, PreviousYearFromTheServiceOrTheServerClock)
{
    games->EnrollYear = "2021";
    const struct
    {
        StandInReply reply;
        const char *period;
    } cases[] = {{StandInReply::Rows(Json::array({{{"EnrollYear", "2019"}}})), "2019"},
                 {StandInReply::Rows(Json::array()), "2021"},
                 {StandInReply::Code(-1, "失败"), "2021"}};
    for (const auto &c : cases) {
        // Registered anew in each round, so the reply of this case takes the place of the one
        // before.
        standIn->OnSql("Info_EnrollPara", c.reply);
        // Without this, the query sent in the first round would satisfy the check for the later
        // ones.
        standIn->ClearRequests();
        Item("MenuItem44")->trigger();
        const auto calls = Calls();
        ASSERT_EQ(calls.size(), 8u) << c.period;
        // Call 5 is ReportSetPrnTitle, whose text ends in the period: "-2019年度" when a row came
        // back, "-2021年度" when there was no row or the query was refused.
        EXPECT_TRUE(calls[5][1].endsWith("-" + QString::fromUtf8(c.period) + "年度")) << c.period;
        bool asked = false;
        for (const auto &r : standIn->Requests())
            asked = asked || r.sql.contains("EnrollYear<'2021'");
        EXPECT_TRUE(asked);
    }
}

TEST_F(GameReportTest, FourYearsNeedsAWholeYear)
{
    // An empty year and one that is no number are both turned down before anything is prepared or
    // printed, so not even Exec is logged.
    for (const char *year : {"", "abc"}) {
        games->EnrollYear = year;
        dialogs->messages.clear();
        Item("mProcessTotal_fouryears")->trigger();
        EXPECT_TRUE(Calls().empty()) << year;
        EXPECT_EQ(dialogs->messages, QStringList({"注册年度无效！"})) << year;
    }
    games->EnrollYear = "2021";
    Item("mProcessTotal_fouryears")->trigger();
    const auto calls = Calls();
    ASSERT_EQ(calls.size(), 8u);
    // The span counts the current year: 2021 back to 2018 makes four, and the title names the
    // first of them.
    EXPECT_EQ(calls[5][1], "市体育局运动员注册管理系统用户操作统计表【近4年】-近4年(2018)");
}

TEST_F(GameReportTest, WithoutTheLibraryNothingShowsAndNothingIsSaid)
{
    // SetUp has already bound the report module, so the test starts again with fresh windows. The
    // old ones are destroyed before the new ones are built, and games dangles until it is fetched
    // again.
    windows.reset();
    windows = std::make_unique<TProgramWindows>();
    games = windows->FrmGameList.get();
    QTemporaryDir empty;
    // The directory object lives to the end of the test, so the folder exists but holds no library
    // while the items are triggered.
    SetModuleFolder(empty.path());
    games->EnrollYear = "2021";
    // The printouts only: the approval items beside them open the staff page.
    for (const char *name : {"mProcessLog_Enroll", "mProcessLog_School", "mProcessLog_Games", "mProcessTotal_Today",
                             "mProcessTotal_Lastday", "mProcessTotal_Month", "mProcessTotal_Year",
                             "mProcessTotal_Lastyear", "mProcessTotal_fouryears", "MenuItem28", "mUserLog_SportsSchool",
                             "MenuItem31", "MenuItem32", "MenuItem33", "MenuItem34", "MenuItem44"}) {
        ASSERT_NE(Item(name), nullptr) << name;
        Item(name)->trigger();
    }
    for (const auto &c : Calls())
        EXPECT_EQ(c.value(0), "Exec");
    EXPECT_TRUE(dialogs->messages.isEmpty()) << dialogs->messages.join("|").toStdString();
}

// The steps build on each other: the input text, the stored title and message and the list of
// opened targets carry over from one answer to the next.
TEST_F(GameReportTest, SmartMessageAnswersShownPrintedOpenedOrSaved)
{
    Json answer = Json::object({{"Ret", 0}, {"Title", "赛况"}, {"Msg", "第一场  结束"}});
    standIn->On("APP_Parse_Msg", StandInReply::Result(answer));
    // Text that is blank once trimmed sends no request.
    games->edtMsg->setText("   ");
    games->btnSendMsgClick();
    EXPECT_TRUE(RequestsOf("APP_Parse_Msg").empty());

    games->edtMsg->setText(" 赛况#G-12#20210305 ");
    games->btnSendMsgClick();
    ASSERT_EQ(RequestsOf("APP_Parse_Msg").size(), 1u);
    // The local keeps the request list alive while sent refers into it.
    const auto parsed = RequestsOf("APP_Parse_Msg");
    const Json &sent = parsed.back().decoded;
    EXPECT_EQ(Text(sent["content"]), "赛况#G-12#20210305");
    EXPECT_EQ(Text(sent["orgid"]), "O1");
    EXPECT_EQ(games->lbStatistics->text(), "赛况\n\n第一场  结束");
    // The label shows the message as received, while the stored text for printing has a tab in
    // place of the two spaces.
    EXPECT_EQ(games->MessageText, "第一场\t结束");
    // isHidden looks at the button's own state, whether or not the window around it is on screen.
    EXPECT_FALSE(games->btnPrnMsg->isHidden());
    games->btnPrnMsg->click();
    const auto calls = Calls();
    // No Exec here: a text printout needs no preparation on the server.
    ASSERT_EQ(Entries(calls),
              QStringList({"ReportSetOrgServer", "ReportSetPosition", "ReportShowForm", "NewTextPaper"}));
    EXPECT_EQ(calls[3], QStringList({"NewTextPaper", "赛况", "第一场\t结束"}));

    // An answer that cannot be printed hides the button rather than print the earlier one.
    standIn->On("APP_Parse_Msg", StandInReply::Result(Json::object({{"Ret", 0}, {"Msg", "无标题"}})));
    games->btnSendMsgClick();
    EXPECT_TRUE(games->btnPrnMsg->isHidden());
    // The answer had no title, so the earlier one is still stored; only the hidden button keeps it
    // from being printed.
    EXPECT_EQ(games->MessageTitle, "赛况");

    // An address wins over a document.
    const QByteArray pdf("%PDF-1.4 \x00\x01\xff", 12);
    // Cleared once for both steps below, so the address becomes entry 0 and the document entry 1.
    opened.clear();
    standIn->On("APP_Parse_Msg", StandInReply::Result(Json::object({{"Ret", 0},
                                                                    {"Title", "名单.pdf"},
                                                                    {"Url", "https://portal.test/a"},
                                                                    {"content", pdf.toBase64().toStdString()}})));
    games->btnSendMsgClick();
    EXPECT_EQ(opened, QStringList({"https://portal.test/a"}));
    EXPECT_FALSE(QFile::exists(DocsDir() + "/名单.pdf"));

    // A document is saved byte for byte under its title and opened.
    standIn->On("APP_Parse_Msg", StandInReply::Result(Json::object(
                                     {{"Ret", 0}, {"Title", "名单.pdf"}, {"content", pdf.toBase64().toStdString()}})));
    games->btnSendMsgClick();
    QFile saved(DocsDir() + "/名单.pdf");
    ASSERT_TRUE(saved.open(QIODevice::ReadOnly));
    // The 12 bytes hold a zero at offset 9 and end in 0xff, so cutting at the zero or converting
    // to text would show here.
    EXPECT_EQ(saved.readAll(), pdf);
    ASSERT_EQ(opened.size(), 2);
    EXPECT_TRUE(opened[1].endsWith("名单.pdf"));

    standIn->On("APP_Parse_Msg", StandInReply::Code(-3, "无法识别"));
    dialogs->messages.clear();
    games->btnSendMsgClick();
    EXPECT_EQ(dialogs->messages, QStringList({"无法识别"}));
}

TEST_F(GameReportTest, MessageLineFocusAndTodaysSummary)
{
    // The first entry widens the side column (as far as the panel has room) and prompts; the
    // next leaves the text the column shows.
    games->plCommon->resize(1000, 800);
    games->edtMsgEnter();
    EXPECT_EQ(games->lbStatistics->text(), "输入格式化消息");
    EXPECT_EQ(games->plStatistic->width(), 400);
    games->lbStatistics->setText("原文");
    games->edtMsgEnter();
    EXPECT_EQ(games->lbStatistics->text(), "原文");

    standIn->On("APP_Parse_Msg", StandInReply::Result(Json::object({{"Ret", 0}, {"Title", "T"}, {"Msg", "M"}})));
    for (int game : {12, 0}) {
        games->GameID = game;
        games->gbtnGameSumClick();
        EXPECT_EQ(Text(RequestsOf("APP_Parse_Msg").back().decoded["content"]),
                  "赛况#G-" + QString::number(game) + "#20210305");
    }
}
