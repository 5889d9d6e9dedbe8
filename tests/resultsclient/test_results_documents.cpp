// Result documents against the stand-in: classification by file name, sheets read from real
// workbooks and sent as rows, whole documents, and the reports the service builds.
#include "ResultsClientFixture.h"

#include <map>

namespace {

// The question about a file name goes here in either arrange mode. Sheet rows go here too, unless
// the client is bound with arrange mode 1.
const QString Info = QStringLiteral("Interface_VRS_Info_Func");
// Receives the sheet rows in arrange mode 1, and the match list and published reports in the tests
// below.
const QString Arrange = QStringLiteral("Interface_VRS_Arrange_Func");

struct Classified
{
    int docType;
    int scheduleId;
    const char *sport;
};

class Documents : public ResultsClientTest
{
protected:
    // The service names type, schedule item and sport of each file name it knows.
    void ServeNames(std::map<QString, Classified> names)
    {
        // The map is captured by value because the handler runs long after ServeNames() has
        // returned. Requests other than the name question get code 0, so the rows that follow on
        // the same interface are accepted.
        org->On(Info, [names](const RecordedRequest &request) {
            if (JsonText(request.decoded.value("functitle", Json())) != u"prepare_result_filename")
                return StandInReply::Code(0);
            const auto it = names.find(JsonText(request.decoded.value("filename", Json())));
            // An unlisted name is refused by the service rather than answered without rows, so the
            // client has a code and a message to pass on.
            if (it == names.end())
                return StandInReply::Code(-20, QStringLiteral("文件名不符合命名规则！"));
            return StandInReply::Rows(Json::array({{{"scheduleid", std::to_string(it->second.scheduleId)},
                                                    {"doctype", std::to_string(it->second.docType)},
                                                    {"docstatus", "0"},
                                                    {"sportid", it->second.sport}}}));
        });
    }

    // A sheet of the given titles and rows of "<column><row>" texts.
    QString Sheet(const QString &name, const QStringList &titles, int rows)
    {
        // The titles fill the sheet's first row, so data row 1 stands in sheet row 2. The rowno
        // checks below count from there.
        QList<QStringList> cells{titles};
        for (int r = 1; r <= rows; ++r) {
            QStringList row;
            // Columns count from 0 and rows from 1, joined by a hyphen: "3-1" is the fourth column
            // of the first data row. Each cell thus shows in a payload where it came from.
            for (qsizetype c = 0; c < titles.size(); ++c)
                row << QString::number(c) + u'-' + QString::number(r);
            cells << row;
        }
        return WriteSheet(name, cells);
    }

    // Keeps the order of sending and returns copies, which stay valid after ClearRequests(). The
    // default passed to value() lets a post without a functitle be skipped instead of throwing.
    std::vector<RecordedRequest> Titled(const char *functitle) const
    {
        std::vector<RecordedRequest> out;
        for (const auto &request : Posts())
            if (JsonText(request.decoded.value("functitle", Json())) == QString::fromUtf8(functitle))
                out.push_back(request);
        return out;
    }
};

// A known sheet takes two posts: the question, whose answer gives the document type and the
// schedule item, then the rows under the functitle belonging to that type.
TEST_F(Documents, TheServiceNamesTheKindAndKnownSheetsAreImported)
{
    const struct
    {
        const char *file;
        int docType;
        const char *functitle; // nullptr: nothing sent after the question
        // A null pointer means the schedule item is not checked. It is given for start, result and
        // rank lists, whose rows belong to one item.
        const char *scheduleId;
        QStringList titles;
    } cases[] = {
        {"entry.xlsx", 2, "add_athleteinfo_data", nullptr, {"身份", "姓名", "性别", "单位"}},
        {"schedule.xlsx", 6, "add_schedule_data", nullptr, {"日期", "时间", "场馆", "项目"}},
        {"start.xlsx", 10, "add_startlist_data", "31", {"单位", "分组", "道次", "姓名", "姓名1"}},
        {"result.xlsx", 15, "add_resultlist_data", "31", {"单位", "分组", "道次", "成绩"}},
        {"rank.xlsx", 16, "add_ranklist_data", "31", {"单位", "名次", "成绩"}},
        {"notice.xlsx", 3, nullptr, nullptr, {"单位"}},
    };
    auto client = BoundClient();
    std::map<QString, Classified> names;
    // The service names sport S07 while the client is bound to S01, so the sport check below can
    // tell which of the two was sent.
    for (const auto &c : cases)
        names[QString::fromUtf8(c.file)] = {c.docType, 31, "S07"};
    ServeNames(names);
    for (const auto &c : cases) {
        SCOPED_TRACE(c.file);
        org->ClearRequests();
        const QString path = Sheet(QString::fromUtf8(c.file), c.titles, 2);
        // With -1 the caller names no schedule item, so the 31 from the service's answer is used
        // for the rows.
        const int code = client->UploadResultDocument(path, -1);
        const auto posts = Posts();
        ASSERT_GE(posts.size(), 1u);
        // Compared as text, so the order of the keys counts as well as their values.
        EXPECT_EQ(PayloadText(posts[0]), std::string(R"({"functitle":"prepare_result_filename","filename":")") +
                                             c.file + R"(",)" RESULTS_IDENTITY "}");
        // Type 3 is answered by the service but not supported by the client. The refusal comes
        // from the client itself, with its own code, after the question and before a second post.
        if (!c.functitle) {
            EXPECT_EQ(code, -987);
            EXPECT_EQ(client->GetLastMessage(), QStringLiteral("不支持的文档类别！"));
            EXPECT_EQ(posts.size(), 1u);
            continue;
        }
        EXPECT_EQ(code, 0) << client->GetLastMessage().toStdString();
        ASSERT_EQ(posts.size(), 2u);
        EXPECT_EQ(posts[1].interfaceName, Info);
        EXPECT_EQ(JsonText(posts[1].decoded["functitle"]), QString::fromUtf8(c.functitle));
        EXPECT_EQ(JsonText(posts[1].decoded["sportid"]), QStringLiteral("S01")) << "the bound sport";
        if (c.scheduleId) {
            EXPECT_EQ(JsonText(posts[1].decoded["scheduleid"]), QString::fromUtf8(c.scheduleId));
        }
        EXPECT_EQ(client->GetLastScheduleId(), 31);
        // Rank lists carry their rows under a key of their own; the other sheets here use
        // "resultdata".
        const Json rows = DecodedRows(posts[1], c.docType == 16 ? "rankdata" : "resultdata");
        ASSERT_EQ(rows.size(), 2u);
        EXPECT_EQ(JsonText(rows[0]["rowno"]), QStringLiteral("2")) << "the sheet's own row numbers";
        EXPECT_EQ(JsonText(rows[1]["rowno"]), QStringLiteral("3"));
    }
    // 姓名1 is a player of a team, not the athletes' names.
    org->ClearRequests();
    // A direct import states the schedule item and asks no question, so the rows are already in
    // the first post. The file is the one the loop wrote.
    ASSERT_EQ(client->ImportStartListDocument(FilePath(QStringLiteral("start.xlsx")), 31), 0);
    const Json start = DecodedRows(Posts()[0], "resultdata");
    // 姓名 is column 3 and becomes athletenames; 姓名1 is column 4 and becomes athlete1. A reader
    // matching titles by their beginning could mix them up, and the cell texts "3-1" and "4-1"
    // would show it.
    EXPECT_EQ(
        DumpJson(start[0]),
        R"({"rowno":"2","delegationname":"0-1","heatno":"1-1","laneno":"2-1","athletenames":"3-1","athlete1":"4-1"})");
}

TEST_F(Documents, OtherDocumentsTravelWholeWithTheDocumentsSport)
{
    auto client = BoundClient();
    // Types 21 and 22 are not among the sheet kinds, so the file itself is sent. The second name
    // is known to the service, but no such file is written.
    ServeNames({{QStringLiteral("秩序册.pdf"), {21, 55, "S07"}}, {QStringLiteral("gone.pdf"), {22, 56, "S07"}}});
    const char pdfBytes[] = "%PDF-1.4\n\x00\x01\x02 binary";
    // The length comes from sizeof, less the closing zero, because the bytes contain a zero
    // themselves. Built from the bare pointer, the array would end after the first line.
    const QByteArray pdf(pdfBytes, sizeof pdfBytes - 1);
    const QString path = FilePath(QStringLiteral("秩序册.pdf"));
    {
        QFile file(path);
        ASSERT_TRUE(file.open(QIODevice::WriteOnly));
        file.write(pdf);
    }
    // Counts the calls announced by the inner client's hook. Two posts are made, yet one is
    // expected to be announced.
    int waits = 0;
    client->Inner().SetBeforeCall([&](TInterfaceFunc *) { ++waits; });
    ASSERT_EQ(client->UploadResultDocument(path, -1), 0) << client->GetLastMessage().toStdString();
    const auto posts = Posts();
    ASSERT_EQ(posts.size(), 2u);
    // The sport is S07 from the service's answer, not the bound S01 that sheets use. Type 21 and
    // item 55 come from the same answer.
    EXPECT_EQ(
        PayloadText(posts[1]),
        R"({"functitle":"upload_result_file","filename":"秩序册.pdf","userid":"U1","mstaffid":"S1","functionpass":"FP","orgid":"O1","gameid":"1001","sportid":"S07","doctype":"21","scheduleid":"55"})");
    EXPECT_EQ(ExtraBytes(posts[1]), pdf);
    EXPECT_TRUE(posts[1].signatureOk);
    EXPECT_EQ(waits, 1) << "the whole document waits with the hooks, the question does not";
    EXPECT_EQ(client->GetLastScheduleId(), 55);

    org->ClearRequests();
    // The question is asked before the file is opened, so one post is recorded although the upload
    // fails locally with -989.
    EXPECT_EQ(client->UploadResultDocument(FilePath(QStringLiteral("gone.pdf")), -1), -989);
    EXPECT_EQ(client->GetLastMessage(), QStringLiteral("成绩文档打开失败！"));
    EXPECT_EQ(Posts().size(), 1u);

    // A name the service does not know: its refusal is the outcome.
    org->ClearRequests();
    // This file does not exist either, yet the result is -20 and not -989: the name is settled
    // first. Passing schedule item 7 does not spare the question.
    EXPECT_EQ(client->UploadResultDocument(FilePath(QStringLiteral("x.doc")), 7), -20);
    EXPECT_EQ(client->GetLastMessage(), QStringLiteral("文件名不符合命名规则！"));
}

TEST_F(Documents, WithoutABoundSportTheDocumentsSportIsTaken)
{
    // Bound with arrange mode 1 and an empty sport, so the S07 of the service's answer is the one
    // that can fill sportid.
    auto client = BoundClient(1, QString());
    ServeNames({{QStringLiteral("rank.xlsx"), {16, 40, "S07"}}});
    // ServeNames() covers the other interface only. In this mode the rows arrive here and need an
    // answer of their own.
    org->On(Arrange, StandInReply::Code(0));
    ASSERT_EQ(client->UploadResultDocument(Sheet(QStringLiteral("rank.xlsx"), {"单位", "名次"}, 1), -1), 0);
    const auto rank = Titled("add_ranklist_data");
    ASSERT_EQ(rank.size(), 1u);
    EXPECT_EQ(rank[0].interfaceName, Arrange) << "arrange mode 1";
    Json payload = rank[0].decoded;
    // The encoded rows are replaced by a fixed word so that the remaining fields can be compared
    // as one text. Assigning to an existing key keeps its place in the order.
    payload["rankdata"] = "ROWS";
    EXPECT_EQ(
        DumpJson(payload),
        R"({"functitle":"add_ranklist_data","testmode":"8","workmode":"1","datamode":"6","userid":"U1","mstaffid":"S1","functionpass":"FP","orgid":"O1","gameid":"1001","sportid":"S07","scheduleid":"40","doctype":"16","disableautosum":"0","disablecallback":"1","rankdata":"ROWS"})");
}

// The 120 entry rows go out as 50, 50 and 20, each batch a request with its own answer; the same
// number of rank rows goes out in one request.
TEST_F(Documents, EntryFormsGoInBatchesOfFiftyAndRankListsAtOnce)
{
    auto client = BoundClient();
    std::vector<int> progress;
    int starts = 0;
    int ends = 0;
    // The start and end hooks frame the whole import, not the single batch, so both counters must
    // be 1 after three requests.
    client->SetOnWorkStart([&] { ++starts; });
    client->SetOnWorkEnd([&] { ++ends; });
    client->SetOnWorkProgress([&](int rows) { progress.push_back(rows); });
    // The second batch is refused; the third is still sent and the refusal is the outcome.
    org->On(Info, [](const RecordedRequest &request) {
        const Json rows = DecodedRows(request, "resultdata");
        // Batches are told apart by their first row number. Titles are row 1, so the first batch
        // holds rows 2 to 51 and the second begins at 52. The tests before the index keep requests
        // without rows from being read as a batch.
        if (rows.is_array() && !rows.empty() && JsonText(rows[0]["rowno"]) == u"52")
            return StandInReply::Code(-6, QStringLiteral("第二批失败"));
        return StandInReply::Code(0);
    });
    const QString entry = Sheet(QStringLiteral("entry.xlsx"), {"身份", "姓名", "单位"}, 120);
    // The third batch is answered with 0, but that must not hide the refusal before it.
    EXPECT_EQ(client->ImportAthleteInfoDocument(entry), -6);
    EXPECT_EQ(client->GetLastMessage(), QStringLiteral("第二批失败"));
    const auto batches = Titled("add_athleteinfo_data");
    ASSERT_EQ(batches.size(), 3u);
    EXPECT_EQ(DecodedRows(batches[0], "resultdata").size(), 50u);
    EXPECT_EQ(DecodedRows(batches[1], "resultdata").size(), 50u);
    EXPECT_EQ(DecodedRows(batches[2], "resultdata").size(), 20u);
    // Entry forms name their type by this word, while a rank list sends the number, as "16" in the
    // test above.
    EXPECT_EQ(JsonText(batches[2].decoded["doctype"]), QStringLiteral("报名表"));
    EXPECT_EQ(JsonText(batches[2].decoded["disablecallback"]), QStringLiteral("1"));
    // Running totals, not batch sizes. The refused batch is counted as well, so the last value is
    // the number of rows in the sheet.
    EXPECT_EQ(progress, (std::vector<int>{50, 100, 120}));
    EXPECT_EQ(starts, 1);
    EXPECT_EQ(ends, 1);
    // The import queue must be closed at the end even when a batch was refused.
    EXPECT_FALSE(client->IsQueueOpen(TSQLServerFunc::ImportQueue));

    // Takes the place of the refusing handler, so the rank list below is judged by its own answer.
    org->On(Info, StandInReply::Code(0));
    org->ClearRequests();
    EXPECT_EQ(client->ImportRankListDocument(Sheet(QStringLiteral("rank.xlsx"), {"单位", "名次"}, 120), 9), 0);
    const auto rank = Titled("add_ranklist_data");
    ASSERT_EQ(rank.size(), 1u);
    EXPECT_EQ(DecodedRows(rank[0], "rankdata").size(), 120u);
}

TEST_F(Documents, EmptyAndUnreadableSheets)
{
    auto client = BoundClient();
    // A start list of titles only is sent, with empty rows.
    ASSERT_EQ(client->ImportStartListDocument(Sheet(QStringLiteral("start.xlsx"), {"分组", "道次"}, 0), 3), 0);
    ASSERT_EQ(Posts().size(), 1u);
    EXPECT_EQ(JsonText(Posts()[0].decoded["resultdata"]), QString());

    // An empty rank list or entry form is not.
    org->ClearRequests();
    // A rank list or entry form without data rows is stopped in the client: -1 is its own result,
    // and the check below finds no post.
    EXPECT_EQ(client->ImportRankListDocument(Sheet(QStringLiteral("rank.xlsx"), {"单位", "名次"}, 0), 3), -1);
    EXPECT_EQ(client->ImportAthleteInfoDocument(Sheet(QStringLiteral("entry.xlsx"), {"身份", "姓名"}, 0)), -1);
    EXPECT_TRUE(Posts().empty());

    // A missing required column: the reader's message, nothing sent.
    EXPECT_EQ(client->ImportResultListDocument(Sheet(QStringLiteral("result.xlsx"), {"单位", "分组", "成绩"}, 3), 3),
              -1);
    // The sheet has no lane column. The message lists the titles that would have been accepted for
    // it, separated by bars.
    EXPECT_EQ(client->GetLastMessage(), QStringLiteral("缺少必要的信息列！道次|泳道|顺序|LANE|ORDER"));
    EXPECT_TRUE(Posts().empty());

    // No title row at all, while the client still holds the rows of a reply.
    org->On(Arrange, StandInReply::Rows(Json::array({{{"matchname", "上午"}}})));
    // Leaves a row with a matchname in the client. The import that follows must not take this row
    // for one read from the sheet and send it.
    ASSERT_EQ(client->GetMatchesList(QString()), 0);
    org->ClearRequests();
    // Neither title is recognised, so no row serves as the title row and there is nothing to
    // import, although the sheet has two rows of data.
    EXPECT_EQ(client->ImportScheduleDocument(Sheet(QStringLiteral("odd.xlsx"), {"甲", "乙"}, 2)), -1);
    EXPECT_TRUE(Posts().empty());
}

// ---- reports built by the service -------------------------------------------------------------

class Reports : public Documents
{
};

TEST_F(Reports, GameReportsAreSavedUnderTheirTitle)
{
    auto client = BoundClient();
    // The report number is checked before sending: 101 fails without a request, while 100 below is
    // accepted.
    EXPECT_EQ(client->ExportGameReport(101), QString());
    EXPECT_EQ(client->GetLastMessage(), QStringLiteral("不支持的报表类别！"));
    EXPECT_EQ(org->RequestCount(), 0u);

    const QByteArray document("<xml>报表</xml>");
    // With returndoc "1" the document comes inside the reply, encoded as base64. The reply's
    // doctype gives the file suffix, here 7 for .xml.
    org->On(QStringLiteral("APP_Create_Report"),
            StandInReply::Rows(Json::array({{{"returndoc", "1"},
                                             {"doctype", "7"},
                                             {"title", "../成绩/表"},
                                             {"content", document.toBase64().toStdString()}}})));
    QDir().mkpath(DocsDir());
    // Dots and slashes of the title become underscores, so "../成绩/表" turns into "___成绩_表" and the
    // file stays inside the documents folder.
    const QString expected = QDir(DocsDir()).filePath(QStringLiteral("___成绩_表.xml"));
    {
        QFile old(expected);
        ASSERT_TRUE(old.open(QIODevice::WriteOnly));
        // This text has 40 bytes, the new document 17. If saving did not cut the old file, 23 old
        // bytes would remain at the end and the comparison would fail.
        old.write("an older report, longer than the new one");
    }
    EXPECT_EQ(client->ExportGameReport(100), expected);
    QFile saved(expected);
    ASSERT_TRUE(saved.open(QIODevice::ReadOnly));
    EXPECT_EQ(saved.readAll(), document);
    EXPECT_TRUE(opened.isEmpty()) << "the caller opens it";
    const RecordedRequest request = org->LastRequest();
    EXPECT_EQ(request.mode, 0);
    // The request asks with doctype 2 while the reply says 7; the saved file's suffix follows the
    // reply.
    EXPECT_EQ(
        PayloadText(request),
        R"({"reporttype":"100","doctype":"2","orgid":"O1","gameid":"1001","sportid":"S01","staffid":"S1","functionpass":"FP","returndoc":"1","testmode":"0"})");
    ASSERT_EQ(request.suffixParts.size(), 3);
    EXPECT_EQ(request.suffixParts[1], QStringLiteral("U1"));
    EXPECT_EQ(request.suffixParts[2], QStringLiteral("O1"));

    // A documents folder that cannot be written.
    QDir(DocsDir()).removeRecursively();
    // A file now holds the folder's path, so the folder can be neither found nor created and
    // saving has to fail.
    WriteSheetRows(DocsDir(), {{"a file where the folder should be"}});
    EXPECT_EQ(client->ExportGameReport(100), QString());
    EXPECT_TRUE(client->GetLastMessage().startsWith(QStringLiteral("保存文件失败！")));
}

TEST_F(Reports, ScheduleReportsOpenTheDocumentOrItsAddress)
{
    auto client = BoundClient(1);
    org->On(QStringLiteral("APP_Create_Report"),
            StandInReply::Rows(
                Json::array({{{"returndoc", "0"}, {"doctype", "0"}, {"docurl", "https://r.example/1.pdf"}}})));
    // The arguments are report, schedule item, heat and mode. Report 9 is sent as reporttype 509,
    // while the other three go out unchanged.
    EXPECT_EQ(client->PrintScheduleReport(9, 1021, 2, 1), QStringLiteral("https://r.example/1.pdf"));
    EXPECT_EQ(opened, QStringList({"https://r.example/1.pdf"}));
    // With returndoc "0" the reply holds an address, which is opened as it is. Nothing is saved,
    // so not even the folder appears.
    EXPECT_FALSE(QDir(DocsDir()).exists());
    const RecordedRequest request = org->LastRequest();
    EXPECT_EQ(request.mode, 0);
    EXPECT_EQ(
        PayloadText(request),
        R"({"reporttype":"509","orgid":"O1","gameid":"1001","sportid":"S01","scheduleid":"1021","heatno":"2","mode":"1","staffid":"S1","functionpass":"FP","doctype":"0","returndoc":"1","enablecallback":"1"})");

    opened.clear();
    org->On(QStringLiteral("APP_Create_Report"),
            StandInReply::Rows(Json::array({{{"returndoc", "1"},
                                             {"doctype", "1"},
                                             {"title", "检录表"},
                                             {"content", QByteArray("doc").toBase64().toStdString()}}})));
    // The folder does not exist yet and the test does not create it, so saving has to. The result
    // is the path of the saved file, and the same path is opened.
    const QString path = client->PrintScheduleReport(2, 1021, 0, 0);
    EXPECT_EQ(path, QDir(DocsDir()).filePath(QStringLiteral("检录表.doc")));
    EXPECT_EQ(opened, QStringList({path}));

    // A positive Ret refuses too; a reply without rows opens nothing.
    opened.clear();
    org->On(QStringLiteral("APP_Create_Report"), StandInReply::Code(3, QStringLiteral("报表生成中")));
    EXPECT_EQ(client->PrintScheduleReport(1, 1021, 0, 0), QString());
    EXPECT_EQ(client->GetLastMessage(), QStringLiteral("报表生成中"));
    // A code of 0 is not enough: without a row there is neither a document nor an address, so the
    // result is empty.
    org->On(QStringLiteral("APP_Create_Report"), StandInReply::Code(0));
    EXPECT_EQ(client->PrintScheduleReport(1, 1021, 0, 0), QString());
    EXPECT_TRUE(opened.isEmpty());

    // A document that cannot be saved is no result.
    org->On(QStringLiteral("APP_Create_Report"),
            StandInReply::Rows(Json::array({{{"returndoc", "1"}, {"doctype", "0"}, {"title", "x"}, {"content", ""}}})));
    // The folder exists since 检录表.doc was saved and must go before a file can take its path.
    QDir(DocsDir()).removeRecursively();
    WriteSheetRows(DocsDir(), {{"a file where the folder should be"}});
    EXPECT_EQ(client->PrintScheduleReport(1, 1021, 0, 0), QString());
    EXPECT_TRUE(client->GetLastMessage().startsWith(QStringLiteral("保存文件失败！")));
    EXPECT_TRUE(opened.isEmpty());
}

TEST_F(Reports, PublishedReportsOpenOnlyWhenAsked)
{
    auto client = BoundClient(1);
    org->On(Arrange, StandInReply::Rows(Json::array({{{"docurl", "https://r.example/p.pdf"}}})));
    // The address is returned in both calls; the last argument decides only whether it is opened
    // as well.
    EXPECT_EQ(client->ViewPublishedReport(3, 1021, 0, false), QStringLiteral("https://r.example/p.pdf"));
    EXPECT_TRUE(opened.isEmpty());
    EXPECT_EQ(client->ViewPublishedReport(3, 1021, 0, true), QStringLiteral("https://r.example/p.pdf"));
    EXPECT_EQ(opened, QStringList({"https://r.example/p.pdf"}));
    org->On(Arrange, StandInReply::Code(-4, QStringLiteral("未发布")));
    EXPECT_EQ(client->ViewPublishedReport(3, 1021, 0, true), QString());
    // Still the one entry from the call before: a refused request opens nothing, even when opening
    // was asked for.
    EXPECT_EQ(opened.size(), 1);
}

} // namespace
