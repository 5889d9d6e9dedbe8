// Files dropped on or chosen for the games page's drop target: the route of each file, the drag
// test, the drop and the dialog, the service's classification against the stand-in, and an entry
// form the service reads in batches.
#include "DropFiles.h"
#include "GamesFixture.h"
#include "RunEnds.h"
#include "SheetWriter.h"
#include "StandInGames.h"

#include <QCoreApplication>
#include <QDropEvent>
#include <QFileInfo>
#include <QLabel>
#include <QMimeData>
#include <QUrl>

namespace {

const char *const RoutineNames[] = {"Skip",
                                    "Message",
                                    "ImportCardNumbers",
                                    "ImportNationalRegistration",
                                    "ImportBoneAgeResults",
                                    "UploadAthleteInfoDocument",
                                    "UploadScheduleDocument",
                                    "UploadStartListDocument",
                                    "UploadResultListDocument",
                                    "UploadRankListDocument",
                                    "ImportRecordBreakList",
                                    "ImportAwardScores",
                                    "UploadGameResultFile",
                                    "Classify"};

// A route as the routine's name and the arguments it would get.
QString Describe(const GameFileRoute &r)
{
    const QString name = QString::fromLatin1(RoutineNames[r.routine]);
    const QStringList base{QFileInfo(r.file).fileName(), r.orgID, r.gameID, r.sportID};
    switch (r.routine) {
    case GameFileRoute::Message:
        return name + "(" + r.message + ")";
    case GameFileRoute::ImportCardNumbers:
    case GameFileRoute::ImportNationalRegistration:
    case GameFileRoute::ImportBoneAgeResults:
        return name + "(" + base.mid(0, 2).join(',') + ")";
    case GameFileRoute::UploadStartListDocument:
    case GameFileRoute::UploadResultListDocument:
    case GameFileRoute::UploadRankListDocument:
        return name + "(" + base.join(',') + "," + QString::number(r.scheduleID) + "," +
               QString::number(int(r.severalEvents)) + ")";
    case GameFileRoute::ImportAwardScores:
        return name + "(" + base.mid(0, 3).join(',') + "," + QString::number(r.listType) + ")";
    default:
        return name + "(" + base.join(',') + ")";
    }
}

} // namespace

TEST(GameFileRoutes, FileNamesWithAndWithoutAGame)
{
    using S = GameFileSource;
    const struct
    {
        const char *file;
        int game;
        S source;
        const char *route;
    } cases[] = {
        // Without a game: registration-side sheets by words anywhere in the name.
        {"/in/2021全国注册名单.xlsx", 0, S::Drop, "ImportNationalRegistration(2021全国注册名单.xlsx,O1)"},
        {"/in/制证卡号清单.xls", 0, S::Dialog, "ImportCardNumbers(制证卡号清单.xls,O1)"},
        {"/in/注册证卡号.XLS", 0, S::Drop, "ImportCardNumbers(注册证卡号.XLS,O1)"},
        {"/in/注册证名单.xls", 0, S::Drop, "Message(暂不支持该文件导入！)"},
        {"/in/骨龄检测表.xlsx", 0, S::Drop, "ImportBoneAgeResults(骨龄检测表.xlsx,O1)"},
        {"/in/骨龄名单.xlsx", 0, S::Dialog, "Message(暂不支持该文件导入！)"},
        // With a game a dropped sheet goes straight to the service's filing.
        {"/in/田径成绩表-男子100米.xls", 12, S::Drop, "UploadGameResultFile(田径成绩表-男子100米.xls,O1,12,)"},
        // Chosen in the dialog it goes through the name table.
        {"/in/报名表-田径.xls", 12, S::Dialog, "UploadAthleteInfoDocument(报名表-田径.xls,O1,12,SW)"},
        {"/in/entrylist-swim.XLSX", 12, S::Dialog, "UploadAthleteInfoDocument(entrylist-swim.XLSX,O1,12,SW)"},
        {"/in/名单报名表-田径.xls", 12, S::Dialog, "Classify(名单报名表-田径.xls,O1,12,)"},
        {"/in/Schedule-day1.xls", 12, S::Dialog, "UploadScheduleDocument(Schedule-day1.xls,O1,12,SW)"},
        {"/in/男子StartList-1.xlsx", 12, S::Dialog, "UploadStartListDocument(男子StartList-1.xlsx,O1,12,SW,-1,1)"},
        {"/in/田径成绩表-男子100米.xls", 12, S::Dialog,
         "UploadResultListDocument(田径成绩表-男子100米.xls,O1,12,SW,-1,1)"},
        {"/in/游泳名次-决赛.xls", 12, S::Dialog, "UploadRankListDocument(游泳名次-决赛.xls,O1,12,SW,-1,1)"},
        {"/in/田径recordlist-2021.xls", 12, S::Dialog, "ImportRecordBreakList(田径recordlist-2021.xls,O1,12,SW)"},
        {"/in/团体加分表-2021.xls", 12, S::Dialog, "ImportAwardScores(团体加分表-2021.xls,O1,12,0)"},
        {"/in/单项加分-2021.xls", 12, S::Dialog, "ImportAwardScores(单项加分-2021.xls,O1,12,1)"},
        // Documents go to the service's filing, with or without a game (it refuses a missing one).
        {"/in/成绩公告.PDF", 12, S::Drop, "UploadGameResultFile(成绩公告.PDF,O1,12,)"},
        {"/in/秩序册.docx", 0, S::Dialog, "UploadGameResultFile(秩序册.docx,O1,0,)"},
        {"/in/results.xml", 12, S::Drop, "Skip(results.xml,O1,,)"},
        {"/in/notes.txt", 12, S::Dialog, "Skip(notes.txt,O1,,)"},
    };
    for (const auto &c : cases)
        EXPECT_EQ(Describe(RouteGameFile(QString::fromUtf8(c.file), "O1", c.game, "SW", c.source)),
                  QString::fromUtf8(c.route))
            << c.file;
}

TEST(GameFileRoutes, DragKindFromTheFirstFile)
{
    const struct
    {
        const char *file;
        int game;
        int kind;
    } cases[] = {{"a.xlsx", 0, 1}, {"a.XLS", 12, 1}, {"a.pdf", 12, 2}, {"a.pdf", 0, 0},
                 {"a.XML", 12, 2}, {"a.xml", 0, 0},  {"a.txt", 12, 0}, {"a.Docx", 3, 2}};
    for (const auto &c : cases)
        EXPECT_EQ(DropKindOf(QString::fromLatin1(c.file), c.game), c.kind) << c.file << " " << c.game;
}

class GameFilesTest : public GamesTest
{
protected:
    void SetUp() override
    {
        GamesTest::SetUp();
        dm->OrgID = "O1";
        dm->UserID = "U1";
        dm->StaffID = "S1";
        ServeFunctionPass("FP2");
        form->GameID = 12;
        form->GameSportID = "SW";
        form->RunFileRoute = [this](const GameFileRoute &r) {
            routes << Describe(r);
            enabledWhileRunning = enabledWhileRunning && form->lstGames->isEnabled();
        };
    }

    void Classify(const StandInReply &reply)
    {
        standIn->On("APP_Create_VRS_DocCatalog", reply);
        dialogs->openFiles << work.filePath("名单报名表-田径.xls");
        form->dtAthleteDoc2DblClick();
    }

    static StandInReply Classified(int docType, int docStatus, const char *scheduleID, int sumFlag)
    {
        return StandInReply::Rows(Json::array({{{"orgid", "O9"},
                                                {"gameid", "77"},
                                                {"sportid", "AT"},
                                                {"scheduleid", scheduleID},
                                                {"doctype", docType},
                                                {"docstatus", docStatus},
                                                {"sumflag", sumFlag}}}));
    }

    QStringList routes;
    bool enabledWhileRunning = true;
};

TEST_F(GameFilesTest, DropsAreTakenAsAWholeOrFileByFile)
{
    // Two spreadsheets are refused together.
    ASSERT_TRUE(form->dtAthleteDoc2DragOver({"/in/a.xlsx", "/in/b.xlsx"}));
    form->dtAthleteDoc2DragDrop({"/in/a.xlsx", "/in/b.xlsx"});
    EXPECT_EQ(dialogs->messages, QStringList({"只能拖入单一文件！"}));
    EXPECT_TRUE(routes.isEmpty());
    EXPECT_TRUE(RequestsOf("APP_Open_Sql").empty());

    // A PDF then a spreadsheet with a game: both filed by the service in turn, the page disabled meanwhile.
    ASSERT_TRUE(form->dtAthleteDoc2DragOver({"/in/公告.pdf", "/in/b.xlsx", "/in/c.xml"}));
    EXPECT_EQ(form->DropKind, 2);
    form->dtAthleteDoc2DragDrop({"/in/公告.pdf", "/in/b.xlsx", "/in/c.xml"});
    // The XML file is passed over, and the line says so.
    EXPECT_EQ(routes, QStringList({"UploadGameResultFile(公告.pdf,O1,12,)", "UploadGameResultFile(b.xlsx,O1,12,)"}));
    EXPECT_EQ(form->lbTarget1_Title->text(),
              "已上传2个文件（公告.pdf、b.xlsx），跳过1个文件（c.xml，不是可上传的文档）");
    EXPECT_FALSE(enabledWhileRunning);
    EXPECT_TRUE(form->lstGames->isEnabled());
    EXPECT_EQ(dm->FunctionPass, "FP2");

    // Without a game a document is refused at the drag; a drag without files changes nothing.
    form->GameID = 0;
    EXPECT_FALSE(form->dtAthleteDoc2DragOver({"/in/公告.pdf"}));
    EXPECT_EQ(form->DropKind, 0);
    EXPECT_FALSE(form->dtAthleteDoc2DragOver({}));
    EXPECT_EQ(form->DropKind, 0);
}

TEST_F(GameFilesTest, RealDragEventsReachTheHandlers)
{
    QMimeData data;
    data.setUrls({QUrl::fromLocalFile("/in/成绩-男子.pdf"), QUrl("https://x.test/a.pdf")});
    const QPoint at(5, 5);
    QDragEnterEvent enter(at, Qt::CopyAction, &data, Qt::LeftButton, Qt::NoModifier);
    QCoreApplication::sendEvent(form->dtAthleteDoc2, &enter);
    EXPECT_TRUE(enter.isAccepted());
    EXPECT_EQ(enter.dropAction(), Qt::CopyAction);
    QDropEvent drop(QPointF(at), Qt::CopyAction, &data, Qt::LeftButton, Qt::NoModifier);
    QCoreApplication::sendEvent(form->dtAthleteDoc2, &drop);
    EXPECT_EQ(routes, QStringList({"UploadGameResultFile(成绩-男子.pdf,O1,12,)"}));

    QMimeData text;
    text.setUrls({QUrl::fromLocalFile("/in/a.txt")});
    QDragEnterEvent refused(at, Qt::CopyAction, &text, Qt::LeftButton, Qt::NoModifier);
    QCoreApplication::sendEvent(form->dtAthleteDoc2, &refused);
    EXPECT_FALSE(refused.isAccepted());
}

TEST_F(GameFilesTest, DialogAsksForOneFile)
{
    form->dtAthleteDoc2DblClick(); // cancelled
    ASSERT_EQ(dialogs->openRequests.size(), 1);
    EXPECT_TRUE(dialogs->openRequests[0].filter.startsWith("PDF Files (*.pdf"));
    EXPECT_TRUE(routes.isEmpty());
    dialogs->openFiles << "/in/日程-田径.xlsx";
    form->dtAthleteDoc2DblClick();
    EXPECT_EQ(routes, QStringList({"UploadScheduleDocument(日程-田径.xlsx,O1,12,SW)"}));
}

TEST_F(GameFilesTest, TheServiceClassifiesUnknownNames)
{
    Classify(Classified(10, 0, "35", 0));
    const auto sent = RequestsOf("APP_Create_VRS_DocCatalog");
    ASSERT_EQ(sent.size(), 1u);
    EXPECT_EQ(sent[0].suffixParts.mid(2), QStringList({"O1", "S1"})) << sent[0].suffixParts.join("/").toStdString();
    EXPECT_EQ(
        DumpJsonText(sent[0].decoded),
        R"({"orgid":"O1","gameid":"12","sportid":"","scheduleid":"-1","docname":"名单报名表-田径.xls","functionpass":"FP2"})");

    const struct
    {
        StandInReply reply;
        const char *route;
    } cases[] = {
        {Classified(2, 0, "", 0), "UploadAthleteInfoDocument(名单报名表-田径.xls,O9,77,AT)"},
        {Classified(6, 0, "", 1), "UploadScheduleDocument(名单报名表-田径.xls,O9,77,AT)"},
        {Classified(10, 0, "35", 0), "UploadStartListDocument(名单报名表-田径.xls,O9,77,AT,35,0)"},
        {Classified(15, 0, "36", 2), "UploadResultListDocument(名单报名表-田径.xls,O9,77,AT,36,1)"},
        {Classified(16, 0, "", 1), "UploadRankListDocument(名单报名表-田径.xls,O9,77,AT,-1,1)"},
        {Classified(16, 11, "37", 0), "Message(该项成绩已确认发布，不能覆盖上传！)"},
        {Classified(3, 0, "37", 0), "Message(文档类别不符，不能上传！)"},
        // A schedule id that is no whole number would file a single item's sheet wrongly.
        {Classified(15, 0, "3x", 0), "Message(上传规则检查未通过--日程代码无效：3x)"},
    };
    for (const auto &c : cases) {
        routes.clear();
        Classify(c.reply);
        EXPECT_EQ(routes, QStringList({QString::fromUtf8(c.route)}));
    }

    routes.clear();
    Classify(StandInReply::Code(-1, "命名不合规则"));
    EXPECT_TRUE(routes.isEmpty());
    EXPECT_EQ(dialogs->messages.value(dialogs->messages.size() - 1), "上传规则检查未通过--命名不合规则");
}

TEST_F(GameFilesTest, TheDataModuleRunsTheRoutes)
{
    form->RunFileRoute = nullptr;
    const struct
    {
        int game;
        const char *file;
        const char *message;
    } cases[] = {
        {0, "注册证名单.xls", "暂不支持该文件导入！"},
        {0, "2021全国注册名单.xlsx", "打开Excel文件出错!"}, // no such file
        {12, "团体加分表-2021.xls", "打开Excel文件出错!"},  // no such file
        {0, "秩序册.pdf", "赛事代码不能为空！"},
    };
    for (const auto &c : cases) {
        form->GameID = c.game;
        dialogs->messages.clear();
        dialogs->openFiles << work.filePath(QString::fromUtf8(c.file));
        form->dtAthleteDoc2DblClick();
        EXPECT_EQ(dialogs->messages, QStringList({QString::fromUtf8(c.message)})) << c.file;
    }

    // A bone-age list chosen while no game is selected reaches the service row by row.
    standIn->On("APP_Athlete_Set_Flags", StandInReply::Result({{"Ret", "0"}}));
    const QString sheet = work.filePath("骨龄检测结果表.xlsx");
    ASSERT_TRUE(WriteSheetRows(sheet, {{"姓名", "身份证号", "骨龄结果"}, {"张三", "320102201001011200", "2010年"}}));
    form->GameID = 0;
    dialogs->messages.clear();
    dialogs->answers = {DialogService::Yes};
    dialogs->openFiles << sheet;
    form->dtAthleteDoc2DblClick();
    EXPECT_TRUE(dialogs->messages.isEmpty()) << dialogs->messages.join('|').toStdString();
    const auto flags = RequestsOf("APP_Athlete_Set_Flags");
    ASSERT_EQ(flags.size(), 1u);
    EXPECT_EQ(Text(flags[0].decoded["flagvalue"]), "2010");
    EXPECT_EQ(Text(flags[0].decoded["orgid"]), "O1");
    EXPECT_EQ(Text(flags[0].decoded["functionpass"]), "FP2");
    EXPECT_EQ(form->lbTarget1_Title->text(), "已完成上传，已导入1行");

    // A single-sport bonus table chosen for game 12 sends its rows with list type 1.
    standIn->On("APP_Add_Game_AwardScore", StandInReply::Result({{"Ret", "0"}}));
    const QString bonus = work.filePath("单项加分表-2021.xlsx");
    ASSERT_TRUE(WriteSheetRows(bonus, {{"单位", "项目", "加分"}, {"一中", "游泳", "3"}, {"二中", "", "2"}}));
    form->GameID = 12;
    dialogs->answers = {DialogService::Yes};
    dialogs->openFiles << bonus;
    form->dtAthleteDoc2DblClick();
    const auto awards = RequestsOf("APP_Add_Game_AwardScore");
    ASSERT_EQ(awards.size(), 1u);
    EXPECT_EQ(Text(awards[0].decoded["gameid"]) + "/" + Text(awards[0].decoded["listtype"]) + "/" +
                  Text(awards[0].decoded["sport"]),
              "12/1/游泳");
    EXPECT_EQ(form->lbTarget1_Title->text(), "已完成上传，已导入1行，跳过1行（第3行）");
}

// Documents dropped together, each taking a while, ended every way a user ends the drop: the
// line in the drop target names what went up, what was passed over and what was never reached,
// and no file goes after the stop.
TEST_F(GameFilesTest, DroppedDocumentsSayWhatWentUpAtEveryEnd)
{
    form->RunFileRoute = [this](const GameFileRoute &r) {
        routes << Describe(r);
        QTest::qWait(60);
    };
    const QStringList files{"/in/公告.pdf", "/in/秩序册.pdf", "/in/c.xml", "/in/成绩.pdf"};
    for (const RunEnd end : AllRunEnds()) {
        SCOPED_TRACE(RunEndName(end));
        form->LayoutForm->show();
        ASSERT_TRUE(QTest::qWaitForWindowExposed(form->LayoutForm));
        routes.clear();
        dialogs->messages.clear();
        dialogs->answers = {DialogService::Yes};
        bool came = false;
        const auto meanwhile = EndRunWhen(
            end, form.get(), [&] { return !routes.isEmpty(); }, came);
        ASSERT_TRUE(form->dtAthleteDoc2DragOver(files));
        form->dtAthleteDoc2DragDrop(files);
        meanwhile->stop();
        QTest::qWait(20);
        ASSERT_TRUE(came);

        const bool stops = end != RunEnd::Done;
        EXPECT_EQ(routes.size(), stops ? 1 : 3) << routes.join('|').toStdString();
        if (end == RunEnd::Leave) {
            EXPECT_TRUE(dialogs->messages.isEmpty()) << dialogs->messages.join('|').toStdString();
            ComeBack(form.get());
        }
        const QString line =
            stops
                ? QStringLiteral("已终止上传，已上传1个文件（公告.pdf），未上传3个文件（秩序册.pdf、c.xml、成绩.pdf）")
                : QStringLiteral(
                      "已上传3个文件（公告.pdf、秩序册.pdf、成绩.pdf），跳过1个文件（c.xml，不是可上传的文档）");
        EXPECT_EQ(form->lbTarget1_Title->text(), line);
        // Said aloud where the page closes or was left, as it is not seen.
        EXPECT_EQ(dialogs->messages, end == RunEnd::Done ? QStringList() : QStringList{line})
            << dialogs->messages.join('|').toStdString();
    }
}

// A workbook dropped on the games page while a game is chosen goes to the service, which reads it
// as an entry form: its rows go in batches of fifty.
class GameEntrySheetTest : public GameFilesTest
{
protected:
    void SetUp() override
    {
        GameFilesTest::SetUp();
        form->RunFileRoute = nullptr;
        dm->InterfaceFunc->TimeoutMs = 5000;
        ServeOrgGame(*standIn, "O1", "12", "市运会");
        sheet = WriteEntrySheetOf120(work.filePath(QStringLiteral("报名表.xlsx")));
        ASSERT_FALSE(sheet.isEmpty());
    }

    // The service names the file an entry form and takes each batch as answer() says.
    void Serve(std::function<StandInReply(const QString &firstRow)> answer)
    {
        standIn->On(QStringLiteral("Interface_VRS_Info_Func"), [answer](const RecordedRequest &r) {
            const QString title = JsonText(r.decoded.value("functitle", Json()));
            if (title == u"prepare_result_filename")
                return StandInReply::Rows(
                    Json::array({{{"scheduleid", "-1"}, {"doctype", "2"}, {"docstatus", "0"}, {"sportid", "SW"}}}));
            Json rows;
            ParseJson(QByteArray::fromBase64(QByteArray::fromStdString(r.decoded.value("resultdata", std::string()))),
                      rows);
            return answer(rows.is_array() && !rows.empty() ? JsonText(rows[0].value("rowno", Json())) : QString());
        });
    }

    size_t Batches() const
    {
        size_t n = 0;
        for (const RecordedRequest &r : RequestsOf(QStringLiteral("Interface_VRS_Info_Func")))
            n += JsonText(r.decoded.value("functitle", Json())) == u"add_athleteinfo_data" ? 1 : 0;
        return n;
    }

    QString sheet;
};

// Ended every way a user ends it while the first batch or the last is on its way: the line counts
// the rows of the batches that went in and names those never sent, once; no batch goes after the
// one on its way.
TEST_F(GameEntrySheetTest, ADroppedEntrySheetSaysItsRowsAtEveryEnd)
{
    Serve([](const QString &) { return StandInReply::Code(0, QStringLiteral("OK")).After(80); });
    int closes = 0;
    form->SetCloseHandler([&closes](QObject *) { ++closes; });
    for (const RunEnd end : AllRunEnds()) {
        for (const size_t at : {1u, 3u}) {
            if (end == RunEnd::Done && at == 3)
                continue;
            SCOPED_TRACE(std::string(RunEndName(end)) + " at batch " + std::to_string(at));
            form->LayoutForm->show();
            ASSERT_TRUE(QTest::qWaitForWindowExposed(form->LayoutForm));
            standIn->ClearRequests();
            dialogs->messages.clear();
            dialogs->questions.clear();
            dialogs->answers = {DialogService::Yes};
            closes = 0;
            bool came = false;
            const auto meanwhile = EndRunWhen(
                end, form.get(), [&] { return Batches() == at; }, came);
            DropFiles(form->dtAthleteDoc2, {sheet});
            meanwhile->stop();
            QTest::qWait(20);
            ASSERT_TRUE(came);

            const bool stops = end != RunEnd::Done;
            const bool leftOut = stops && at == 1;
            EXPECT_EQ(Batches(), leftOut ? 1u : 3u);
            if (end == RunEnd::Leave) {
                EXPECT_TRUE(dialogs->messages.isEmpty()) << dialogs->messages.join('|').toStdString();
                ComeBack(form.get());
            }
            const QString line = leftOut ? QStringLiteral("已终止导入，已导入50行，未导入70行（第52至121行）")
                                         : QStringLiteral("已完成上传，已导入120行");
            EXPECT_EQ(form->lbTarget1_Title->text(), line);
            // Said aloud where the page closes or was left, as it is not seen.
            EXPECT_EQ(dialogs->messages, stops ? QStringList{line} : QStringList())
                << dialogs->messages.join('|').toStdString();
            EXPECT_EQ(closes, end == RunEnd::PageClose ? 1 : 0);
        }
    }
}

// A batch the service refuses fails its rows, not the file: the rows of the other batches are
// in, and the line says which failed and why, without the done lead a run where all went in has.
TEST_F(GameEntrySheetTest, ARefusedBatchFailsItsRowsNotTheFile)
{
    Serve([](const QString &firstRow) {
        return firstRow == u"52" ? StandInReply::Code(-6, QStringLiteral("第二批身份证号重复"))
                                 : StandInReply::Code(0, QStringLiteral("OK"));
    });
    DropFiles(form->dtAthleteDoc2, {sheet});
    EXPECT_EQ(Batches(), 3u);
    EXPECT_EQ(form->lbTarget1_Title->text(),
              QStringLiteral("已导入70行，导入失败50行（第52至101行）\n第二批身份证号重复"));
    EXPECT_TRUE(dialogs->messages.isEmpty()) << dialogs->messages.join('|').toStdString();
}
