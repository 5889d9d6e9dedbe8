// The import frame with a small profile of its own: title row, header scan, the ways a run
// ends, and the two failure policies.
#include "SheetImportSupport.h"
#include "UrlPath.h"

using namespace SheetImport;
// The frame's row, apart from the reply-row maker of the list tests.
using SheetRow = SheetImport::Row;

namespace {

enum TestRole { Name, Code, Other };

const QString TitleMissing = QStringLiteral("未匹配到标题行，无法导入！\r标题行必须包含（姓名、代码）等字样");
const QString ColumnMissing = QStringLiteral("缺少必要的数据列（代码），无法导入！");
const QString StopQuestion = QStringLiteral("\r\r测试数据导入失败，是否终止导入进程？");
const QString Confirmation =
    QStringLiteral("该文档数据符合导入条件。\r\r导入操作具有风险，请谨慎使用。\r\r是否继续执行数据导入操作？");
const QString AskOnceTail = QStringLiteral("\r如果继续导入，后续类似错误将不再提示，仅在文档中标注 。");

std::vector<Role> TestRoles()
{
    return {{QStringLiteral("name"), AnyOf({Is(QStringLiteral("姓名")), IsUpper(QStringLiteral("NAME"))})},
            {QStringLiteral("code"), AnyOf({Has(QStringLiteral("代码"))})},
            {QStringLiteral("other"), AnyOf({Has(QStringLiteral("名"))})}};
}

// Rows end where name and code are both empty, go without a code, and a code "坏" is unreadable.
SheetImportProfile TestProfile(TDM &dm, FailurePolicy policy = FailurePolicy::MarkAndAskOnce)
{
    SheetImportProfile profile;
    profile.title = AnyOf({Is(QStringLiteral("姓名")), IsUpper(QStringLiteral("NAME")), Has(QStringLiteral("代码"))});
    profile.titleMissingMessage = TitleMissing;
    profile.roles = TestRoles();
    profile.required = [](const Columns &columns) { return columns[Code] > 0; };
    profile.requiredMissingMessage = ColumnMissing;
    profile.readRow = [](SheetRow &row) {
        if (row[Name].isEmpty() && row[Code].isEmpty())
            return Verdict::Stop;
        if (row[Code] == QStringLiteral("坏"))
            return Verdict::Unreadable;
        return row[Code].isEmpty() ? Verdict::Skip : Verdict::Send;
    };
    profile.request = [&dm](const SheetRow &row) {
        return Request{QStringLiteral("APP_Test_Import"), UrlPath({dm.StaffID}),
                       Json{{"name", ToUtf8(row[Name])}, {"code", ToUtf8(row[Code])}}};
    };
    profile.policy = policy;
    profile.stopQuestion = StopQuestion;
    return profile;
}

class SheetImportFrame : public SheetImportTest
{
protected:
    void SetUp() override
    {
        SheetImportTest::SetUp();
        // Codes that begin with X are refused, with the code in the message.
        standIn->On(QStringLiteral("APP_Test_Import"), [](const RecordedRequest &request) {
            const QString code = Text(request.decoded.value("code", Json()));
            return code.startsWith(u'X') ? StandInReply::Code(-1, QStringLiteral("拒绝") + code)
                                         : StandInReply::Result({{"Ret", "0"}});
        });
    }

    int Run(const QString &path, FailurePolicy policy = FailurePolicy::MarkAndAskOnce, bool withLabel = true)
    {
        const SheetImportProfile profile = TestProfile(*dm, policy);
        return RunSheetImport(*dm, path, profile, withLabel ? &label : nullptr);
    }

    size_t Sent() const { return RequestsOf(QStringLiteral("APP_Test_Import")).size(); }
};

} // namespace

TEST_F(SheetImportFrame, TheTitleRowIsTheTopmostOneWithAPassingCellInTheTopLeftTenByTen)
{
    const CellTest title = TestProfile(*dm).title;
    auto at = [](int row, int col, const QString &text) {
        QList<QStringList> rows(row);
        rows[row - 1] = QStringList(col);
        rows[row - 1][col - 1] = text;
        return MemorySheet(rows);
    };
    EXPECT_EQ(FindTitleRow(*at(10, 10, "代码"), title), 10);
    EXPECT_EQ(FindTitleRow(*at(11, 1, "代码"), title), -1);
    EXPECT_EQ(FindTitleRow(*at(1, 11, "代码"), title), -1);
    // A note in row 3 that holds a keyword wins over the real headers below it.
    auto sheet =
        MemorySheet({{"报名表"}, {}, {"", "", "", "", "", "", "", "", "注：代码见附表"}, {}, {"姓名", "代码"}});
    EXPECT_EQ(FindTitleRow(*sheet, title), 3);

    // A run without a title row: the message, -1, the after-call hook once and no request.
    const QString path = Sheet("late.xlsx", {{}, {}, {}, {}, {}, {}, {}, {}, {}, {}, {"姓名", "代码"}, {"张三", "A1"}});
    EXPECT_EQ(Run(path), -1);
    EXPECT_EQ(dialogs->messages, Shown(QStringList{TitleMissing}));
    EXPECT_EQ(hooks, (QStringList{"before", "after"}));
    EXPECT_EQ(Sent(), 0u);
    EXPECT_EQ(label.text(), "");
}

TEST_F(SheetImportFrame, TheHeaderScanEndsAtTheSecondEmptyHeaderAndTheRightmostHeaderOfARoleCounts)
{
    const std::vector<Role> roles = TestRoles();
    Columns columns;
    // A, empty, B, empty, C: the scan ends at 4 and never reads C.
    EXPECT_EQ(ScanHeaders(*MemorySheet({{"姓名", "", "代码", "", "名次"}}), 1, roles, 29, columns), 4);
    EXPECT_EQ(columns, (Columns{1, 3, -1}));
    QStringList many;
    for (int i = 1; i <= 29; ++i)
        many << QStringLiteral("列%1").arg(i);
    EXPECT_EQ(ScanHeaders(*MemorySheet({many}), 1, roles, 29, columns), 30);

    const struct
    {
        QStringList headers;
        Columns columns;
    } cases[] = {
        {{"代码一", "姓名", "代码二"}, {2, 3, -1}},           // the rightmost code
        {{"姓名", "名次"}, {1, -1, 2}},                       // 姓名 is the first role's, though it holds 名
        {{" name ", "代码"}, {1, 2, -1}},                     // blanks trimmed, any case
        {{QStringLiteral("姓名\u3000"), "代码"}, {-1, 2, 1}}, // a full-width blank stays
        {{"\tNaMe\r\n", "代码"}, {1, 2, -1}},
    };
    for (const auto &c : cases)
        EXPECT_EQ(HeaderColumns(c.headers, roles), c.columns) << c.headers.join(u'|').toStdString();

    // A header in column 35 counts with the limit 39 only.
    QStringList wide;
    for (int i = 1; i <= 34; ++i)
        wide << QStringLiteral("列%1").arg(i);
    wide << "代码";
    EXPECT_EQ(HeaderColumns(wide, roles, 39)[Code], 35);
    EXPECT_EQ(HeaderColumns(wide, roles, 29)[Code], -1);
    EXPECT_EQ(ScanHeaders(*MemorySheet({wide}), 1, roles, 39, columns), 37);
}

TEST_F(SheetImportFrame, EveryWayARunEndsSaysSoOnceAndBracketsItsWorkWithTheHooks)
{
    const QList<QStringList> good = {{"姓名", "代码"}, {"张三", "A1"}, {"李四", "A2"}};
    const struct
    {
        const char *name;
        std::function<QString()> prepare;
        QList<int> answers;
        int result;
        QStringList messages;
        QString progress;
        QStringList hooks;
        size_t sent;
    } cases[] = {
        {"no reader",
         [&] {
             WriteBytes(work.filePath("a.csv"), "姓名,代码\n");
             return work.filePath("a.csv");
         },
         {},
         -1,
         {"读取Excel出错,请确认文件是.xls或.xlsx格式！"},
         "",
         {},
         0},
        {"not a workbook",
         [&] {
             WriteBytes(work.filePath("b.xlsx"), "not a zip");
             return work.filePath("b.xlsx");
         },
         {},
         -1,
         {"打开Excel文件出错!"},
         "",
         {},
         0},
        {"no title",
         [&] {
             return Sheet("c.xlsx", {{"备注"}, {"张三"}});
         },
         {},
         -1,
         {TitleMissing},
         "",
         {"before", "after"},
         0},
        {"missing column",
         [&] {
             return Sheet("d.xlsx", {{"姓名", "单位"}, {"张三", "一中"}});
         },
         {},
         -1,
         {ColumnMissing},
         "",
         {"before", "after"},
         0},
        {"declined",
         [&] { return Sheet("e.xlsx", good); },
         {DialogService::No},
         0,
         {},
         "已终止导入。",
         {"before", "after"},
         0},
        {"unreadable row",
         [&] {
             return Sheet("f.xlsx", {{"姓名", "代码"}, {"张三", "A1"}, {"李四", "坏"}, {"王五", "A3"}});
         },
         {DialogService::Yes},
         0,
         {ReadErrorMessage},
         "已终止导入，已导入1行，未导入2行（第3至4行）",
         {"before", "progress 2", "after"},
         1},
        {"yes at the first failure",
         [&] {
             return Sheet("g.xlsx", {{"姓名", "代码"}, {"张三", "A1"}, {"李四", "X2"}, {"王五", "A3"}});
         },
         {DialogService::Yes, DialogService::Yes},
         0,
         {},
         "已终止导入，已导入1行，导入失败1行（第3行），未导入1行（第4行）",
         {"before", "progress 2", "after"},
         2},
        {"end of data",
         [&] { return Sheet("h.xlsx", good); },
         {DialogService::Yes},
         0,
         {},
         "已完成上传，已导入2行",
         {"before", "progress 2", "progress 3", "after"},
         2},
    };
    for (const auto &c : cases) {
        SCOPED_TRACE(c.name);
        dialogs->messages.clear();
        dialogs->questions.clear();
        dialogs->answers = c.answers;
        hooks.clear();
        label.clear();
        standIn->ClearRequests();
        EXPECT_EQ(Run(c.prepare()), c.result);
        EXPECT_EQ(dialogs->messages, Shown(c.messages));
        EXPECT_EQ(label.text(), c.progress);
        EXPECT_EQ(hooks, c.hooks);
        EXPECT_EQ(Sent(), c.sent);
        EXPECT_FALSE(dm->SheetImportRunning);
    }
    EXPECT_EQ(dialogs->questions.value(0), Shown(Confirmation));

    // Without a reader the state says no program took the file; with one, 0.
    EXPECT_EQ(dm->SpreadsheetAppState, 0);
    Run(work.filePath("a.csv"));
    EXPECT_EQ(dm->SpreadsheetAppState, 9);

    // An import started while one runs is refused before anything else.
    dialogs->messages.clear();
    hooks.clear();
    dm->SheetImportRunning = true;
    EXPECT_EQ(Run(Sheet("i.xlsx", good)), -1);
    EXPECT_EQ(dialogs->messages, QStringList{BusyMessage});
    EXPECT_TRUE(hooks.isEmpty());
    dm->SheetImportRunning = false;

    // Without a progress label the run is the same, and its line is said in a box.
    hooks.clear();
    dialogs->messages.clear();
    dialogs->answers = {DialogService::Yes};
    label.setText("unchanged");
    EXPECT_EQ(Run(Sheet("j.xlsx", good), FailurePolicy::MarkAndAskOnce, false), 0);
    EXPECT_EQ(hooks, (QStringList{"before", "progress 2", "progress 3", "after"}));
    EXPECT_EQ(label.text(), "unchanged");
    EXPECT_EQ(dialogs->messages, Shown(QStringList{"已完成上传，已导入2行"}));
}

TEST_F(SheetImportFrame, MarkingAsksAtTheFirstFailureOnlyAndNotesEveryFailure)
{
    const QList<QStringList> rows = {{"姓名", "代码"}, {"甲", "X2"}, {"乙", "A3"},
                                     {"丙", "X4"},     {"丁", ""},   {"戊", "X6"}};
    QStringList shown;
    onProgress = [&](int) { shown << label.text(); };

    // No at the first failure: its note, no progress for that row, later failures unasked.
    const QString path = Sheet("mark.xlsx", rows);
    dialogs->answers = {DialogService::Yes, DialogService::No};
    EXPECT_EQ(Run(path), 0);
    EXPECT_EQ(dialogs->questions, Shown({Confirmation, "拒绝X2" + StopQuestion + AskOnceTail}));
    EXPECT_EQ(hooks, (QStringList{"before", "progress 3", "progress 4", "progress 6", "after"}));
    EXPECT_EQ(shown, (QStringList{"第3行导入成功", "正在导入第4行，拒绝X4", "正在导入第6行，拒绝X6"}));
    EXPECT_EQ(label.text(), "已完成上传，已导入1行，导入失败3行（第2、4、6行），跳过1行（第5行）");
    // Two columns right of the second empty header.
    EXPECT_EQ(Column(path, 6), (QStringList{"导入失败原因", "拒绝X2", "", "拒绝X4", "", "拒绝X6"}));

    // Yes at the first failure: one row counted, its note kept, and no upload called complete.
    const QString once = Sheet("once.xlsx", rows);
    dialogs->answers = {DialogService::Yes, DialogService::Yes};
    EXPECT_EQ(Run(once), 0);
    EXPECT_EQ(label.text(), "已终止导入，已导入0行，导入失败1行（第2行），未导入4行（第3至6行）");
    EXPECT_EQ(Column(once, 6), (QStringList{"导入失败原因", "拒绝X2", "", "", "", ""}));
}

TEST_F(SheetImportFrame, AskingAsksAtEveryFailureAndLeavesTheFileAlone)
{
    const QString path = Sheet("ask.xlsx", {{"姓名", "代码"}, {"甲", "X2"}, {"乙", "A3"}, {"丙", "X4"}});
    const QByteArray before = ReadBytes(path);
    QStringList shown;
    onProgress = [&](int) { shown << label.text(); };
    dialogs->answers = {DialogService::Yes, DialogService::No, DialogService::No};
    EXPECT_EQ(Run(path, FailurePolicy::AskEachTime), 0);
    EXPECT_EQ(dialogs->questions, Shown({Confirmation, "拒绝X2" + StopQuestion, "拒绝X4" + StopQuestion}));
    EXPECT_EQ(hooks, (QStringList{"before", "progress 3", "after"}));
    EXPECT_EQ(shown, QStringList{"正在导入第3行"});
    // Failed rows are counted as a marking import counts them.
    EXPECT_EQ(label.text(), "已完成上传，已导入1行，导入失败2行（第2、4行）");
    EXPECT_EQ(ReadBytes(path), before);

    // With the row number before the message; Yes ends the run.
    SheetImportProfile profile = TestProfile(*dm, FailurePolicy::AskEachTime);
    profile.askWithRowNumber = true;
    dialogs->questions.clear();
    dialogs->answers = {DialogService::Yes, DialogService::Yes};
    EXPECT_EQ(RunSheetImport(*dm, path, profile, &label), 0);
    EXPECT_EQ(dialogs->questions.value(1), Shown("第2行,\r拒绝X2" + StopQuestion));
    EXPECT_EQ(dialogs->questions.size(), 2);
    EXPECT_EQ(label.text(), "已终止导入，已导入0行，导入失败1行（第2行），未导入2行（第3至4行）");
}

namespace {

// Answers the questions in turn, noting what the progress line said while each was open.
class LineWatchingDialogs final : public DialogService
{
public:
    explicit LineWatchingDialogs(const QLabel &line)
        : line(line)
    {}
    int ConfirmYesNo(const QString &) override
    {
        linesAsked << line.text();
        return answers.isEmpty() ? No : answers.takeFirst();
    }
    void ShowMessage(const QString &) override {}
    QList<int> answers;
    QStringList linesAsked;

private:
    const QLabel &line;
};

} // namespace

// A run stopped by Yes after three rows went in says so, for either policy; while the question
// about a row is open the line names that row.
TEST_F(SheetImportFrame, AStoppedRunSaysHowManyRowsWentIn)
{
    const QList<QStringList> rows = {{"姓名", "代码"}, {"甲", "A2"}, {"乙", "A3"},
                                     {"丙", "A4"},     {"丁", "X5"}, {"戊", "A6"}};
    auto owned = std::make_unique<LineWatchingDialogs>(label);
    LineWatchingDialogs *watching = owned.get();
    DialogService::SetInstance(std::move(owned));
    for (const FailurePolicy policy : {FailurePolicy::MarkAndAskOnce, FailurePolicy::AskEachTime}) {
        watching->answers = {DialogService::Yes, DialogService::Yes};
        watching->linesAsked.clear();
        standIn->ClearRequests();
        EXPECT_EQ(Run(Sheet("stop.xlsx", rows), policy), 0);
        EXPECT_EQ(Sent(), 4u);
        EXPECT_EQ(watching->linesAsked.value(1), "正在导入第5行");
        EXPECT_EQ(label.text(), "已终止导入，已导入3行，导入失败1行（第5行），未导入1行（第6行）");
    }
    // The fixture's own dialogs again, for its tear-down.
    auto scripted = std::make_unique<ScriptedDialogs>();
    dialogs = scripted.get();
    DialogService::SetInstance(std::move(scripted));
}

TEST_F(SheetImportFrame, ABlankRowAboveMoreDataAndAnAfterLoopStepAreToldInTheClosing)
{
    const QString path = Sheet("gap.xlsx", {{"姓名", "代码"}, {"甲", "A2"}, {}, {"丙", "A4"}});
    SheetImportProfile profile = TestProfile(*dm);
    profile.afterLoop = [](TDM &d, QLabel *progress) {
        ShowProgress(progress, QStringLiteral("正在处理第1项目"));
        RunProgressHook(d, 1);
        return QStringLiteral("，1个项目确认失败");
    };
    dialogs->answers = {DialogService::Yes};
    EXPECT_EQ(RunSheetImport(*dm, path, profile, &label), 0);
    EXPECT_EQ(label.text(), "已完成上传，已导入1行，1个项目确认失败，第3行为空，其后的数据未导入");
    EXPECT_EQ(hooks, (QStringList{"before", "progress 2", "progress 1", "after"}));
    EXPECT_EQ(Sent(), 1u);
}

TEST_F(SheetImportFrame, TheClosingTellsAnEmptyStopRowFromOneThatHoldsData)
{
    // Name and code both empty end the data at row 3; "别名" is a column of the profile, the fourth
    // column none.
    const QStringList header = {"姓名", "代码", "别名"};
    const QStringList good = {"甲", "A2"};
    const QStringList below = {"丙", "A4"};
    const struct
    {
        QList<QStringList> rows;
        QString closing;
    } cases[] = {
        {{header, good, {}, below}, "已完成上传，已导入1行，第3行为空，其后的数据未导入"},
        {{header, good, {"", "", "乙"}, below}, "已完成上传，已导入1行，第3行缺少必填内容，其后的数据未导入"},
        {{header, good, {"", "", "", "3"}, below}, "已完成上传，已导入1行，第3行缺少必填内容，其后的数据未导入"},
        {{header, good, {"", "", "乙"}}, "已完成上传，已导入1行，第3行缺少必填内容，未导入"},
        // A numbered template's serial numbers below the data are no data of its own.
        {{header, good, {"", "", "", "3"}, {"", "", "", "4"}}, "已完成上传，已导入1行"},
        {{header, good}, "已完成上传，已导入1行"},
    };
    int n = 0;
    for (const auto &c : cases) {
        dialogs->answers = {DialogService::Yes};
        EXPECT_EQ(Run(Sheet(QStringLiteral("stop%1.xlsx").arg(++n), c.rows)), 0);
        EXPECT_EQ(label.text(), c.closing) << n;
    }
}
