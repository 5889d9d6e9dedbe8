// The data module's result-document uploads: sheets read with the data module's own lists and
// sent in one request, and whole documents through a results client bound from the session.
#include "ListsTestSupport.h"
#include "SheetWriter.h"
#include "StandInGames.h"
#include "ToldUnknown.h"

#include <QLabel>

namespace {

class ResultUploads : public ListsTest
{
protected:
    // The base SetUp comes first because it creates the data module that the hooks are set on. The
    // code 0 reply is the default for sheet uploads, and a test replaces it to play a refusal.
    void SetUp() override
    {
        ListsTest::SetUp();
        dm->InterfaceFunc->TimeoutMs = 5000;
        dm->SetBeforeCallHook([this](TInterfaceFunc *) { ++before; });
        dm->SetAfterCallHook([this](TInterfaceFunc *) { ++after; });
        ServeFunctionPass(QStringLiteral("FP1"));
        standIn->On(QStringLiteral("APP_VRS_Info_Function"), StandInReply::Code(0));
    }

    // The same name gives the same path, so a loop that reuses a name works on the sheet written
    // last.
    QString Sheet(const QString &name, const QList<QStringList> &rows)
    {
        const QString path = work.filePath(name);
        EXPECT_TRUE(WriteSheetRows(path, rows));
        return path;
    }

    // The one upload request, its rows shown as "ROWS".
    std::string UploadPayload(Json *rows = nullptr)
    {
        // The size check does not stop the function, and ASSERT cannot be used in one that returns
        // a value. The empty test below is what keeps requests[0] valid.
        const auto requests = RequestsOf(QStringLiteral("APP_VRS_Info_Function"));
        EXPECT_EQ(requests.size(), 1u);
        if (requests.empty())
            return std::string();
        Json payload = requests[0].decoded;
        // The rows travel under rankdata or resultdata depending on the upload, as base64 of a
        // JSON text. They are decoded for a caller that asks, then replaced by a marker so the
        // rest can be compared as readable text.
        for (const char *key : {"rankdata", "resultdata"})
            if (payload.contains(key)) {
                if (rows)
                    ParseJson(QByteArray::fromBase64(QByteArray::fromStdString(payload[key].get<std::string>())),
                              *rows);
                payload[key] = "ROWS";
            }
        // The comparison is of text, so the order of the keys in the request counts as well as
        // their values.
        return DumpJson(payload);
    }

    // Organisation O1 on this stand-in with game 1001.
    void ServeGame() { ServeOrgGame(*standIn, "O1", "1001", "市运会"); }

    int before = 0;
    int after = 0;
};

// The fields that follow functitle in all sheet uploads, without braces or outer commas, so that
// the neighbouring literals join around it. Organisation O9 is the one the caller passes, while
// staff S1 and pass FP1 come from the session.
#define HEAD                                                                                                           \
    R"("datamode":"6","mstaffid":"S1","functionpass":"FP1","workmode":"1","orgid":"O9","gameid":"1001","sportid":"S01")"

// Runs each upload on a sheet of one header row and one data row, and compares the whole request.
// The tables show how the summary flag changes what is sent.
TEST_F(ResultUploads, EachSheetKindIsSentInOneRequest)
{
    // The date column tells the two rank list cases apart: the single item leaves it out of the
    // row, and the summary sends it as gamedate.
    const QList<QStringList> rank = {{"单位", "名次", "姓名", "日期"}, {"一队", "1", "张三", "2026-12-12"}};
    const QList<QStringList> start = {{"单位", "分组", "道次", "姓名1"}, {"一队", "1", "4", "李四"}};
    const struct
    {
        // The payload is the request with its rows masked, and firstRow is the one decoded row.
        // Its rowno is "2" because the number is the sheet's row and the headers take row 1.
        const char *name;
        std::function<int(TDM &, const QString &, QLabel *)> upload;
        QList<QStringList> sheet;
        std::string payload;
        const char *firstRow;
    } cases[] = {
        {"rank list of one item",
         [](TDM &dm, const QString &f, QLabel *p) {
             // The schedule item is passed on as given, so -1 goes out as "-1" and is not treated
             // as missing.
             return dm.UploadRankListDocument(f, QStringLiteral("O9"), QStringLiteral("1001"), QStringLiteral("S01"),
                                              -1, false, p);
         },
         rank,
         R"({"functitle":"add_ranklist_data",)" HEAD
         R"(,"scheduleid":"-1","doctype":"16","disableautosum":"0","rankdata":"ROWS"})",
         R"({"rowno":"2","delegationname":"一队","place":"1","athletenames":"张三"})"},
        {"rank list summary",
         [](TDM &dm, const QString &f, QLabel *p) {
             // For a summary the schedule item is left out of the request, although 12 is passed
             // here.
             return dm.UploadRankListDocument(f, QStringLiteral("O9"), QStringLiteral("1001"), QStringLiteral("S01"),
                                              12, true, p);
         },
         rank, R"({"functitle":"add_ranklist_data",)" HEAD R"(,"doctype":"16","disableautosum":"0","rankdata":"ROWS"})",
         R"({"rowno":"2","delegationname":"一队","place":"1","athletenames":"张三","gamedate":"2026-12-12"})"},
        {"start list",
         [](TDM &dm, const QString &f, QLabel *p) {
             // Start and result lists send their rows as resultdata, rank lists as rankdata. The
             // numbered header 姓名1 becomes athlete1.
             return dm.UploadStartListDocument(f, QStringLiteral("O9"), QStringLiteral("1001"), QStringLiteral("S01"),
                                               12, false, p);
         },
         start,
         R"({"functitle":"add_startlist_data",)" HEAD
         R"(,"scheduleid":"12","doctype":"10","disableautosum":"0","resultdata":"ROWS"})",
         R"({"rowno":"2","delegationname":"一队","heatno":"1","laneno":"4","athlete1":"李四"})"},
        {"result list summary",
         [](TDM &dm, const QString &f, QLabel *p) {
             return dm.UploadResultListDocument(f, QStringLiteral("O9"), QStringLiteral("1001"), QStringLiteral("S01"),
                                                12, true, p);
         },
         {{"单位", "分组", "道次", "反应时间"}, {"一队", "1", "4", "0.15"}},
         R"({"functitle":"add_resultlist_data",)" HEAD R"(,"doctype":"15","disableautosum":"0","resultdata":"ROWS"})",
         R"({"rowno":"2","delegationname":"一队","heatno":"1","laneno":"4","resulttime":"0.15"})"},
        {"schedule",
         [](TDM &dm, const QString &f, QLabel *p) {
             // Schedules and entry forms take no schedule item or summary flag. Their doctype is a
             // Chinese caption instead of a number, and their rows still go under rankdata.
             return dm.UploadScheduleDocument(f, QStringLiteral("O9"), QStringLiteral("1001"), QStringLiteral("S01"),
                                              p);
         },
         {{"日期", "项目"}, {"2026-12-12", "100米"}},
         R"({"functitle":"add_schedule_data",)" HEAD R"(,"doctype":"日程信息","disableautosum":"0","rankdata":"ROWS"})",
         R"({"rowno":"2","gamedate":"2026-12-12","eventname":"100米"})"},
        {"entry form",
         [](TDM &dm, const QString &f, QLabel *p) {
             return dm.UploadAthleteInfoDocument(f, QStringLiteral("O9"), QStringLiteral("1001"), QStringLiteral("S01"),
                                                 p);
         },
         {{"身份", "姓名", "比赛号码"}, {"运动员", "王五", "A12"}},
         R"({"functitle":"add_athleteinfo_data",)" HEAD
         R"(,"doctype":"报名表","disableautosum":"0","rankdata":"ROWS"})",
         R"({"rowno":"2","type":"运动员","name":"王五","bibid":"A12"})"},
    };
    for (const auto &c : cases) {
        SCOPED_TRACE(c.name);
        // UploadPayload accepts exactly one request, so those of the previous case have to go
        // first.
        standIn->ClearRequests();
        before = after = 0;
        // A new label for each case, so that the finished text of the case before cannot satisfy
        // the check.
        QLabel progress;
        EXPECT_EQ(c.upload(*dm, Sheet(QStringLiteral("sheet.xlsx"), c.sheet), &progress), 0);
        Json rows;
        EXPECT_EQ(UploadPayload(&rows), c.payload);
        // Stops here if the rows did not decode, since the next check reads rows[0].
        ASSERT_TRUE(rows.is_array() && rows.size() == 1);
        EXPECT_EQ(DumpJson(rows[0]), c.firstRow);
        EXPECT_EQ(progress.text(), QStringLiteral("已完成上传"));
        EXPECT_EQ(before, 1);
        EXPECT_EQ(after, 1);
    }
    // Success is told in the progress label alone; a dialog from any of the cases would still be
    // in this list.
    EXPECT_TRUE(dialogs->messages.isEmpty());
}

// A sheet that fails its checks returns -1 without a request, while a refusal by the service
// returns the service's own code. Both put the same text in the dialog and in the label.
TEST_F(ResultUploads, UnreadableOrEmptySheetsAreNotSentAndRefusalsAreNoSuccess)
{
    QLabel progress;
    // 代表队名称 is no unit column: the required unit column is missing.
    const QString named = Sheet(QStringLiteral("named.xlsx"), {{"代表队名称", "名次"}, {"一队", "1"}});
    EXPECT_EQ(
        dm->UploadRankListDocument(named, QStringLiteral("O9"), QStringLiteral("1001"), QString(), 1, true, &progress),
        -1);
    // value(0) yields an empty text if no dialog was shown, so a missing message fails the
    // comparison instead of reading past the end.
    EXPECT_EQ(dialogs->messages.value(0), QStringLiteral("缺少必要的信息列！单位|队伍|代表队|team"));
    EXPECT_EQ(progress.text(), dialogs->messages.value(0));

    // A start list of titles only is refused; a rank list of titles only is sent.
    const QString titlesOnly = Sheet(QStringLiteral("titles.xlsx"), {{"单位", "分组", "道次", "名次", "姓名"}});
    // The label is optional: the uploads here are given none and must still return their result.
    EXPECT_EQ(dm->UploadStartListDocument(titlesOnly, QStringLiteral("O9"), QStringLiteral("1001"), QString(), 1, false,
                                          nullptr),
              -1);
    // Covers both refusals so far, the missing unit column and the start list without rows.
    EXPECT_TRUE(RequestsOf(QStringLiteral("APP_VRS_Info_Function")).empty());
    EXPECT_EQ(dm->UploadRankListDocument(titlesOnly, QStringLiteral("O9"), QStringLiteral("1001"), QString(), 1, false,
                                         nullptr),
              0);
    ASSERT_EQ(RequestsOf(QStringLiteral("APP_VRS_Info_Function")).size(), 1u);
    // With no data rows the field is sent as an empty text, not as the base64 of an empty array.
    EXPECT_EQ(JsonText(RequestsOf(QStringLiteral("APP_VRS_Info_Function"))[0].decoded["rankdata"]), QString());

    standIn->On(QStringLiteral("APP_VRS_Info_Function"), StandInReply::Code(-3, QStringLiteral("名次表格式错误")));
    // The message about the missing column is still recorded and would otherwise stand before the
    // refusal.
    dialogs->messages.clear();
    EXPECT_EQ(dm->UploadRankListDocument(titlesOnly, QStringLiteral("O9"), QStringLiteral("1001"), QString(), 1, false,
                                         &progress),
              -3);
    EXPECT_EQ(dialogs->messages, QStringList({"名次表格式错误"}));
    EXPECT_EQ(progress.text(), QStringLiteral("名次表格式错误"));
}

// The organisation and game are checked ahead of the file: a.pdf is never written in this test,
// yet the message is about the codes. The waiting hooks must not run either.
TEST_F(ResultUploads, GameDocumentsAreCheckedBeforeAnythingIsSent)
{
    const struct
    {
        // Zero, empty and "12abc" share one message, so a number followed by other text counts as
        // no game and is not cut down to 12.
        const char *org;
        const char *game;
        const char *message;
    } cases[] = {{"", "1001", "赛事机构代码不能为空！"},
                 {"O1", "0", "赛事代码不能为空！"},
                 {"O1", "", "赛事代码不能为空！"},
                 {"O1", "12abc", "赛事代码不能为空！"}};
    for (const auto &c : cases) {
        SCOPED_TRACE(c.game);
        dialogs->messages.clear();
        // Starts at a known value to show that a refused upload does not write to the caller's
        // variable.
        int schedule = -1;
        EXPECT_EQ(dm->UploadGameResultFile(work.filePath(QStringLiteral("a.pdf")), QString::fromUtf8(c.org),
                                           QString::fromUtf8(c.game), QString(), &schedule),
                  -999);
        EXPECT_EQ(dialogs->messages, QStringList({QString::fromUtf8(c.message)}));
        EXPECT_EQ(schedule, -1);
    }
    // Checked after the loop, so it holds for all the cases together.
    EXPECT_EQ(standIn->RequestCount(), 0u);
    EXPECT_EQ(before + after, 0);
}

TEST_F(ResultUploads, GameDocumentsGoThroughAResultsClientOfTheSession)
{
    ServeGame();
    const QString pdf = work.filePath(QStringLiteral("成绩公告.pdf"));
    WriteBytes(pdf, "%PDF-1.4 notice");
    // One interface serves both steps, so the reply depends on functitle. The first step's answer
    // supplies the schedule item, document type and sport for the second.
    standIn->On(QStringLiteral("Interface_VRS_Info_Func"), [](const RecordedRequest &request) {
        if (JsonText(request.decoded.value("functitle", Json())) == u"prepare_result_filename")
            return StandInReply::Rows(Json::array({{{"scheduleid", "55"}, {"doctype", "21"}, {"sportid", "S07"}}}));
        return StandInReply::Code(0);
    });
    int schedule = -1;
    // No sport is passed, so the S07 in the upload request below can only come from the prepare
    // step's answer.
    EXPECT_EQ(dm->UploadGameResultFile(pdf, QStringLiteral("O1"), QStringLiteral("1001"), QString(), &schedule), 0);
    EXPECT_EQ(schedule, 55);
    EXPECT_TRUE(dialogs->messages.isEmpty());
    // The hooks surround the operation as a whole: one pair, although two requests are sent.
    EXPECT_EQ(before, 1);
    EXPECT_EQ(after, 1);
    const auto posts = RequestsOf(QStringLiteral("Interface_VRS_Info_Func"));
    ASSERT_EQ(posts.size(), 2u);
    EXPECT_EQ(
        DumpJson(posts[1].decoded),
        R"({"functitle":"upload_result_file","filename":"成绩公告.pdf","userid":"U1","mstaffid":"S1","functionpass":"FP1","orgid":"O1","gameid":"1001","sportid":"S07","doctype":"21","scheduleid":"55"})");
    // The file's bytes travel as base64 beside the JSON body, which is why they are read from
    // extra and not from decoded.
    EXPECT_EQ(QByteArray::fromBase64(posts[1].extra.toLatin1()), QByteArray("%PDF-1.4 notice"));

    // A failed upload keeps the caller's schedule item.
    standIn->On(QStringLiteral("Interface_VRS_Info_Func"), StandInReply::Code(-20, QStringLiteral("文件名无效")));
    schedule = 8;
    before = after = 0;
    EXPECT_EQ(dm->UploadResultFile(pdf, QStringLiteral("市运会"), QString(), &schedule), -20);
    EXPECT_EQ(schedule, 8);
    EXPECT_EQ(dialogs->messages, QStringList({"上传失败！\n文件名无效"}));
    EXPECT_EQ(before, 1);
    EXPECT_EQ(after, 1);

    // The upload's answer lost after it went: it may be in, and is not called failed.
    standIn->On(QStringLiteral("Interface_VRS_Info_Func"), [](const RecordedRequest &request) {
        if (JsonText(request.decoded.value("functitle", Json())) == u"prepare_result_filename")
            return StandInReply::Rows(Json::array({{{"scheduleid", "55"}, {"doctype", "21"}, {"sportid", "S07"}}}));
        return StandInReply::Code(0);
    });
    // The fault picks the upload request by its functitle and strikes the first match. Losing the
    // prepare answer instead would not leave it open whether the file had arrived.
    standIn->FailAt(
        [](const RecordedRequest &r) {
            return JsonText(r.decoded.value("functitle", Json())) == u"upload_result_file";
        },
        1, NetFault::LoseAnswer);
    dialogs->messages.clear();
    // The exact code is left open; what matters is that a lost answer is not reported as success.
    EXPECT_NE(dm->UploadResultFile(pdf, QStringLiteral("市运会"), QString(), &schedule), 0);
    // Must stop on an empty list, because first() needs an entry.
    ASSERT_EQ(dialogs->messages.size(), 1);
    EXPECT_TRUE(ToldUnknown(dialogs->messages.first()));
    EXPECT_TRUE(dialogs->messages.first().startsWith(QStringLiteral("上传成绩文档：\n")))
        << dialogs->messages.first().toStdString();

    // A game that cannot be bound shows why, without the waiting hooks.
    standIn->OnSql(QStringLiteral("from Info_Games"), StandInReply::Rows(Json::array()));
    dialogs->messages.clear();
    before = after = 0;
    EXPECT_EQ(dm->UploadResultFile(pdf, QStringLiteral("无此赛事"), QString(), &schedule), -999);
    EXPECT_EQ(dialogs->messages, QStringList({"接口初始化失败！\n赛事名称未设置！"}));
    // Still 8 after both the lost answer and the failed binding, since nothing has set it again in
    // between.
    EXPECT_EQ(schedule, 8);
    EXPECT_EQ(before + after, 0);
}

} // namespace
