// The record-break, entry special-list and award-score imports: their headers, row rules and
// requests, each sheet written in the test and sent to the stand-in.
#include "ListsSql.h"
#include "SheetImportGameLists.h"
#include "SheetImportSupport.h"

#include <QFile>

// Not the whole namespace: its Row would hide the reply-row maker of the list tests.
using SheetImport::Columns;
using SheetImport::FindTitleRow;
using SheetImport::ReadErrorMessage;
using SheetImport::Verdict;
using SheetRow = SheetImport::Row;

namespace {

// An unreadable file gives an empty array, not an error. The import tests read the sheet before
// and after a run and compare, to show that the import leaves the sheet's bytes as they were.
QByteArray Bytes(const QString &path)
{
    QFile file(path);
    return file.open(QIODevice::ReadOnly) ? file.readAll() : QByteArray();
}

// Common base of the three import fixtures. Each derived SetUp calls this one's first and then
// registers its own service answers.
class GameSheetImports : public SheetImportTest
{
protected:
    // One text per request of an interface: the values of the given keys joined by "|".
    QStringList Values(const QString &interfaceName, std::initializer_list<const char *> keys) const
    {
        QStringList lines;
        for (const Json &body : Bodies(interfaceName)) {
            QStringList values;
            // A key absent from the request becomes "-", while a key sent with empty text stays
            // empty. "3|李四|-|-|320102201001011200" therefore says that unit and unit2 were left
            // out, not sent blank.
            for (const char *key : keys)
                values << (body.contains(key) ? Text(body[key]) : QStringLiteral("-"));
            lines << values.join(u'|');
        }
        return lines;
    }
};

// ---- record breaks -------------------------------------------------------------------------

const QStringList RecordHeaders = {"单位", "姓名",   "性别",     "组别", "项目",
                                   "成绩", "原纪录", "纪录类别", "日期", "时间"};

// Cells follow the order of RecordHeaders, so the two must change together. Group, result, old
// record, record class and time are fixed; the tests vary the other cells. The default date is
// unpadded on purpose: it must arrive as 2021-05-01.
QStringList RecordRow(const char *unit, const char *names, const char *gender, const char *event,
                      const char *date = "2021/5/1")
{
    return {unit, names, gender, "甲组", event, "25.01", "25.50", "市纪录", date, "09:30:00"};
}

// Answers three interfaces in the order an import reaches them: add a row, confirm the schedule
// the answer named, then sum scores if the confirmation asks for it.
class RecordBreakImport : public GameSheetImports
{
protected:
    void SetUp() override
    {
        GameSheetImports::SetUp();
        // The event decides the schedule the service files a row under.
        standIn->On(QStringLiteral("APP_Add_VRS_RecordList"), [](const RecordedRequest &r) {
            // The event name steers the answer. 拒 is refused with -5, 100米蛙泳 files under "0002",
            // which is later confirmed as 2, 坏 returns the non-numeric "x1", which leads to no
            // confirmation, and other events file under 2001.
            const QString event = Text(r.decoded.value("eventname", Json()));
            if (event == u"拒")
                return StandInReply::Code(-5, QStringLiteral("项目不存在"));
            const char *id = event == u"100米蛙泳" ? "0002" : event == u"坏" ? "x1" : "2001";
            return StandInReply::Rows(Json::array({Row({{"schduleid", id}})}));
        });
        // By default a confirmation asks for no score sum, so IRS_Sum_Score_Sport stays uncalled
        // unless a test registers another answer here.
        standIn->On(QStringLiteral("APP_Confirm_VRS_ResultDoc"),
                    StandInReply::Rows(Json::array({Row({{"needsumscore", "0"}})})));
        standIn->On(QStringLiteral("IRS_Sum_Score_Sport"), StandInReply::Code(0));
    }
};

} // namespace

TEST_F(RecordBreakImport, GenderDateTimeAndNames)
{
    using namespace RecordBreakSheet;
    // Both signs together, as in 男女, mean mixed, and "women" must give F although it contains
    // "men". Unrecognised text such as "?" falls back to M, but an empty cell stays empty.
    const struct
    {
        const char *text, *code;
    } genders[] = {{"男", "M"},   {"女子", "F"},  {"男女", "X"}, {"男女混合", "X"}, {"混合", "X"},
                   {"Male", "M"}, {"women", "F"}, {"F", "F"},    {"?", "M"},        {"", ""}};
    for (const auto &g : genders)
        EXPECT_EQ(GenderCode(QString::fromUtf8(g.text)), QString::fromUtf8(g.code)) << g.text;

    // Slash and dash dates get months and days of two digits, and empty parts drop out, so 2021//5
    // becomes 2021-05. Text without these separators passes unchanged. No value means the date was
    // refused, as with a time after it or a part that is not a number; that is different from an
    // empty date, which is accepted.
    const struct
    {
        const char *text;
        std::optional<QString> date;
    } dates[] = {
        {"2021/5/1", "2021-05-01"},   {"2021-5-1", "2021-05-01"},
        {"2021/5", "2021-05"},        {"2021//5", "2021-05"},
        {"20210501", "20210501"},     {"2021年5月1日", "2021年5月1日"},
        {"2021-05-01", "2021-05-01"}, {"2021-5-1 10:30", std::nullopt},
        {"2021/五/1", std::nullopt},  {"", ""},
    };
    for (const auto &d : dates)
        EXPECT_EQ(NormalDate(QString::fromUtf8(d.text)), d.date) << d.text;

    // Cells stand in role order: delegation, result, old record, record class, names, gender,
    // group, match, event, stage, date, time. ReadRow rewrites the row in place: the line break
    // between two names becomes a single "|", and the seconds are cut off.
    SheetRow row{2, {"一中", "", "", "", "张三\r\n李四", "女", "", "", "", "", "2021/5/1", "09:30:00"}, nullptr};
    EXPECT_EQ(ReadRow(row), Verdict::Send);
    EXPECT_EQ(row[Names], "张三|李四");
    EXPECT_EQ(row[Time], "09:30");
    EXPECT_EQ(row[Gender], "F");
    // A time without seconds stays as typed; no leading zero is added.
    SheetRow shortTime{2, {"一中", "", "", "", "张三", "", "", "", "", "", "", "9:30"}, nullptr};
    ReadRow(shortTime);
    EXPECT_EQ(shortTime[Time], "9:30");
    // The stop rule looks at delegation, gender, group and event; the skip rule at names and delegation.
    SheetRow namesOnly{2, {"", "", "", "", "张三", "", "", "", "", "", "", ""}, nullptr};
    EXPECT_EQ(ReadRow(namesOnly), Verdict::Stop);
    // Differs from the row above in the gender cell alone. That is enough to turn Stop, which ends
    // the reading, into Skip, which passes over this one row.
    SheetRow noDelegation{2, {"", "", "", "", "张三", "男", "", "", "", "", "", ""}, nullptr};
    EXPECT_EQ(ReadRow(noDelegation), Verdict::Skip);
}

TEST_F(RecordBreakImport, HeadersFollowTheRoleOrder)
{
    using namespace RecordBreakSheet;
    const auto &roles = RecordBreakSheet::Roles;
    // delegation result old record names gender group match event stage date time
    EXPECT_EQ(HeaderColumns({"Team", "OLDRESULT", "Result", "原纪录成绩", "纪录类别", "Swimmer"}, roles, 39),
              (Columns{1, 4, 2, 5, 6, -1, -1, -1, -1, -1, -1, -1}));
    // Results are column numbers counted from 1, with -1 for a role that has no header. 原记录
    // contains 记录, yet the two must land in separate roles, old record and record class.
    EXPECT_EQ(HeaderColumns({"代表队", "原记录", "记录", "运动员", "GENDER", "年龄组", "全能名称", "小项", "赛别",
                             "比赛日期", "TIME"},
                            roles, 39),
              (Columns{1, -1, 2, 3, 4, 5, 6, 7, 8, 9, 10, 11}));
    // The limit is 39: a header in column 35 is read.
    QStringList wide;
    // Fills columns 1 to 34, so that the 时间 header appended next stands in column 35.
    for (int col = 1; col < 35; ++col)
        wide << QStringLiteral("备%1").arg(col);
    wide << "时间";
    EXPECT_EQ(HeaderColumns(wide, roles, 39)[Time], 35);
    // 红方单位 finds the title row but is no delegation column.
    EXPECT_EQ(FindTitleRow(*MemorySheet({{"说明"}, {"红方单位"}}), Title), 2);
    // Gender, event, result and record class are all present; the delegation column alone is
    // missing. The import must then refuse the sheet with -1 and one message.
    const QString path = Sheet("破纪录表-红方.xlsx", {{"红方单位", "性别", "项目", "成绩", "纪录"}});
    EXPECT_EQ(dm->ImportRecordBreakList(path, "GO9", "1001", "SW", &label), -1);
    EXPECT_EQ(dialogs->messages,
              QStringList{Shown("缺少必要的数据列（队伍、性别、项目、成绩、记录类别等），无法导入！")});
}

TEST_F(RecordBreakImport, RowsAddedAndTheirSchedulesConfirmedAndSummed)
{
    // Replaces the answer from SetUp. Schedule 2001 is refused, and the other one is confirmed and
    // asks for a score sum, so a single run covers both outcomes.
    standIn->On(QStringLiteral("APP_Confirm_VRS_ResultDoc"), [](const RecordedRequest &r) {
        if (Text(r.decoded.value("scheduleid", Json())) == u"2001")
            return StandInReply::Code(-4, QStringLiteral("已发布"));
        return StandInReply::Rows(Json::array({Row({{"needsumscore", "1"}})}));
    });
    // The title is row 1, so the data rows are 2 to 6. Rows 2 and 3 file under 2001, row 4 has no
    // names and is skipped, row 5 files under 0002, and row 6 gets "x1". That makes four requests
    // and two schedules.
    const QString path = Sheet("破纪录表-游泳.xlsx",
                               {RecordHeaders, RecordRow("一中", "张三\r\n李四", "男子", "50米自由泳"),
                                RecordRow("二中", "王五", "女", "50米自由泳"), RecordRow("三中", "", "男", "100米蛙泳"),
                                RecordRow("四中", "赵六", "M", "100米蛙泳"), RecordRow("五中", "钱七", "F", "坏")});
    // The slash checks that the staff ID travels as one suffix part: it must read back whole as
    // "S/1", not split in two.
    dm->StaffID = QStringLiteral("S/1");
    EXPECT_EQ(dm->ImportRecordBreakList(path, "GO9", "1001", "", &label), 0);

    const auto adds = RequestsOf(QStringLiteral("APP_Add_VRS_RecordList"));
    ASSERT_EQ(adds.size(), 4u);
    EXPECT_EQ(adds[0].suffixParts.mid(2), (QStringList{"GO9", "S/1"}));
    // The whole text is compared, so key order matters as well as values. It also shows the row
    // rules at work: 男子 sent as M, the names joined, the date padded and the seconds gone. Roles
    // without a column are sent as empty text.
    EXPECT_EQ(DumpJson(adds[0].decoded),
              R"({"orgid":"GO9","gameid":"1001","sportid":"","groupname":"甲组","gender":"M","eventname":"50米自由泳",)"
              R"("delegationname":"一中","round":"","phase":"","result":"25.01","oldresult":"25.50",)"
              R"("recordbreak":"市纪录","gamedate":"2021-05-01","resulttime":"09:30","matchcode":"",)"
              R"("athletenames":"张三|李四","athleteids":"","functionpass":"FP1"})");
    // Two schedules, each confirmed once in first-seen order; "x1" files none.
    EXPECT_EQ(
        Values(QStringLiteral("APP_Confirm_VRS_ResultDoc"), {"orgid", "gameid", "sportid", "scheduleid", "doctype",
                                                             "disableautosum", "disableautorank", "functionpass"}),
        (QStringList{"GO9|1001||2001|8|1|1|FP1", "GO9|1001||2|8|1|1|FP1"}));
    const auto confirms = RequestsOf(QStringLiteral("APP_Confirm_VRS_ResultDoc"));
    EXPECT_EQ(confirms[0].suffixParts.mid(2), (QStringList{"GO9", "S/1"}));
    const auto sums = RequestsOf(QStringLiteral("IRS_Sum_Score_Sport"));
    // One sum is enough here: 2001 was refused, so schedule 2 is the one confirmation that
    // answered needsumscore 1.
    ASSERT_EQ(sums.size(), 1u);
    EXPECT_EQ(sums[0].suffixParts.mid(2), (QStringList{"GO9", "1001", "S/1|FP1", ""}));
    // Row numbers are those of the sheet, title included, so the skipped third data row is
    // reported as row 4. The row with "x1" still counts as imported, and the refused confirmation
    // is counted apart from the rows.
    EXPECT_EQ(label.text(), "已完成上传，已导入4行，跳过1行（第4行），已确认1个项目，已完成计分处理，1个项目确认失败");
    // The score sums force the wait hooks around their own call.
    EXPECT_EQ(hooks, (QStringList{"before", "progress 2", "progress 3", "progress 5", "progress 6", "progress 0",
                                  "progress 1", "before", "after", "after"}));
    // A refused confirmation neither asks nor shows a message; the user learns of it from the
    // label.
    EXPECT_TRUE(dialogs->questions.isEmpty());
    EXPECT_TRUE(dialogs->messages.isEmpty()) << dialogs->messages.join('|').toStdString();
}

TEST_F(RecordBreakImport, OneScheduleOfTenRowsIsConfirmedOnceEvenAfterAReadError)
{
    QList<QStringList> rows = {RecordHeaders};
    // These ten good rows take sheet rows 2 to 11 and are all filed under schedule 2001.
    for (int i = 0; i < 10; ++i)
        rows << RecordRow("一中", "张三", "男", "50米自由泳");
    // Row 12 carries a date with a time, which NormalDate refuses, so reading ends there. Row 13
    // is valid but must not be sent, hence "未导入2行（第12至13行）".
    rows << RecordRow("一中", "李四", "男", "50米自由泳", "2021-5-1 10:30")
         << RecordRow("一中", "王五", "男", "50米自由泳");
    const QString path = Sheet("RecordBreak-2021.xlsx", rows);
    // The result is 0 even though the run broke off. The error message and the label tell the two
    // cases apart, and the ten rows already added are still confirmed.
    EXPECT_EQ(dm->ImportRecordBreakList(path, "GO9", "1001", "SW", &label), 0);
    EXPECT_EQ(RequestsOf(QStringLiteral("APP_Add_VRS_RecordList")).size(), 10u);
    EXPECT_EQ(Values(QStringLiteral("APP_Confirm_VRS_ResultDoc"), {"scheduleid", "sportid"}), QStringList{"2001|SW"});
    EXPECT_TRUE(RequestsOf(QStringLiteral("IRS_Sum_Score_Sport")).empty());
    EXPECT_EQ(dialogs->messages, QStringList{ReadErrorMessage});
    EXPECT_EQ(label.text(), "已终止导入，已导入10行，未导入2行（第12至13行），已确认1个项目");
}

TEST_F(RecordBreakImport, AFailedRowAsksEachTime)
{
    const QString path =
        Sheet("破记录表-1.xlsx", {RecordHeaders, RecordRow("一中", "张三", "男", "拒"),
                                  RecordRow("二中", "李四", "男", "拒"), RecordRow("三中", "王五", "男", "拒")});
    // No carries on after row 2 and Yes ends the run after row 3, so row 4 is never sent.
    dialogs->answers = {DialogService::No, DialogService::Yes};
    EXPECT_EQ(dm->ImportRecordBreakList(path, "GO9", "1001", "SW", &label), 0);
    // The service's own text comes first, then the import's question. The question is asked afresh
    // at each failure; an earlier No does not silence it.
    EXPECT_EQ(dialogs->questions, QStringList(2, Shown("项目不存在\r\r破纪录信息添加失败，是否终止导入进程？")));
    EXPECT_EQ(RequestsOf(QStringLiteral("APP_Add_VRS_RecordList")).size(), 2u);
    // Nothing went in: nothing to confirm, nothing to sum.
    EXPECT_TRUE(RequestsOf(QStringLiteral("APP_Confirm_VRS_ResultDoc")).empty());
    EXPECT_EQ(label.text(), "已终止导入，已导入0行，导入失败2行（第2至3行），未导入1行（第4行）");
}

// ---- entry black and white lists -----------------------------------------------------------

namespace {

// Every athlete is accepted except 查无此人, which is refused with -3. That gives the tests a failing
// row in the middle of a sheet.
class SpecialListImport : public GameSheetImports
{
protected:
    void SetUp() override
    {
        GameSheetImports::SetUp();
        standIn->On(QStringLiteral("APP_Add_Entry_SpecialList"), [](const RecordedRequest &r) {
            if (Text(r.decoded.value("name", Json())) == u"查无此人")
                return StandInReply::Code(-3, QStringLiteral("未找到该运动员"));
            return StandInReply::Result({{"Ret", "0"}});
        });
        // The import asks once before the rows, and this Yes lets it start. A test that sets its
        // own answers must put that Yes first, followed by one answer for each failing row.
        dialogs->answers = {DialogService::Yes};
    }

    // The two group counts, answered as given; a negative count fails the query.
    void ServeCounts(int fromSource, int plain)
    {
        auto reply = [](int count) {
            return count < 0 ? StandInReply::Code(-1, QStringLiteral("查询失败"))
                             : StandInReply::Rows(Json::array({{{"counts", std::to_string(count)}}}));
        };
        // The two count queries differ in this comparison alone, so it serves as the key that
        // tells them apart.
        standIn->OnSql(QStringLiteral("EntrySourceType>=1"), reply(fromSource));
        standIn->OnSql(QStringLiteral("EntrySourceType<=1"), reply(plain));
    }
};

// Condition expected when the sport has no groups of either kind. These three texts are compared
// letter for letter, double spaces included.
const char *const AddonA = " and ( (a.AthleteType in (11,13) and fType in (0,1) )  or ( a.AthleteType=12 and "
                           "a.fType=0  and Status>=2 )  or ( a.AthleteType=12 and a.fType=1 ) ) ";
// Condition expected when the first count finds groups and the second finds none.
const char *const AddonB = " and  a.AthleteType>20 and a.Status>=2  ";
// Widest of the three conditions, expected when both counts find groups or when no sport is given.
const char *const AddonC = " and ( a.AthleteType in (11,13)  or ( a.AthleteType=12 and a.fType=0  and Status>=2 ) "
                           " or ( a.AthleteType=12 and a.fType in (1,3 ))   or ( a.AthleteType=12 and a.fType=4 )  "
                           " or ( a.AthleteType>20 and a.Status>=2 ) ) ";

} // namespace

TEST_F(SpecialListImport, ThePreCheckCountsTheSportsGroupsAndPicksTheCondition)
{
    // Quotes inside the organisation and sport are doubled, so O'1 becomes 'O''1' and cannot end
    // the SQL text early. The last argument chooses between >=1 and <=1.
    EXPECT_EQ(ListsSql::SportGroupCountSql("O'1", 1001, "T'J", true),
              " select Count(*) as Counts from Info_Game_Sport_Groups a where OrgID='O''1' and a.GameID=1001 and "
              "SportID='T''J'  and EntrySourceType>=1 ");
    // A failed count, written as -1, acts like groups found: -1 and 0 pick the same condition as 3
    // and 0, and two failures pick the same one as 3 and 3.
    const struct
    {
        int fromSource, plain;
        const char *sport;
        const char *addon;
    } cases[] = {
        {0, 0, "TJ", AddonA}, {3, 0, "TJ", AddonB},  {3, 3, "TJ", AddonC},
        {0, 0, "", AddonC},   {-1, 0, "TJ", AddonB}, {-1, -1, "TJ", AddonC},
    };
    for (const auto &c : cases) {
        ServeCounts(c.fromSource, c.plain);
        // Cleared for each case, so that the number of queries below belongs to this case alone.
        standIn->ClearRequests();
        EXPECT_EQ(SpecialListSheet::ChooseAddon(*dm, "O1", 1001, QString::fromUtf8(c.sport)),
                  QString::fromUtf8(c.addon))
            << c.fromSource << "," << c.plain << "," << c.sport;
        // Without a sport the condition is settled with no query. With one, both counts are asked
        // for, even when the first fails.
        EXPECT_EQ(SqlTexts().size(), *c.sport ? 2 : 0);
    }
    ServeCounts(0, 0);
    standIn->ClearRequests();
    SpecialListSheet::ChooseAddon(*dm, "O9", 1001, "T'J");
    EXPECT_EQ(SqlTitles(), (QStringList{"counts", "counts"}));
    EXPECT_EQ(SqlTexts(), (QStringList{ListsSql::SportGroupCountSql("O9", 1001, "T'J", true),
                                       ListsSql::SportGroupCountSql("O9", 1001, "T'J", false)}));
    EXPECT_TRUE(SqlTexts().value(1).endsWith("SportID='T''J'  and EntrySourceType<=1 "));
}

TEST_F(SpecialListImport, TitleAndColumns)
{
    using namespace SpecialListSheet;
    const auto &roles = SpecialListSheet::Roles;
    // name unit gender sport idcard enrollid unit2
    const struct
    {
        // The second case reads 运动员注册号 as the name column and gives 从训单位 no role. In the third, 选手
        // and 运动员 both occur and the name comes from 运动员 in column 3.
        QStringList headers;
        Columns columns;
    } cases[] = {
        {{"姓名", "代表单位", "性别", "SPORT", "身份证号", "ENROLLID", "区县"}, {1, 2, 3, 4, 5, 6, 7}},
        {{"运动员注册号", "从训单位", "二级单位"}, {1, -1, -1, -1, -1, -1, 3}},
        {{" 选手 ", "Unit", "运动员"}, {3, 2, -1, -1, -1, -1, -1}},
    };
    for (const auto &c : cases)
        EXPECT_EQ(HeaderColumns(c.headers, roles), c.columns) << c.headers.join(u'|').toStdString();
    // 代表单位 and SPORT do not mark a title row, although both are accepted as column headers. 从训单位
    // does mark one, and it need not stand in the first column.
    EXPECT_EQ(FindTitleRow(*MemorySheet({{"代表单位", "SPORT"}, {"", "从训单位"}}), Title), 2);
    // 姓名 stands in column 11 here, beyond the columns that the title search looks at.
    EXPECT_EQ(FindTitleRow(*MemorySheet({{"", "", "", "", "", "", "", "", "", "", "姓名"}}), Title), -1);

    // 从训单位 without an ID column: the title is found, the columns are not.
    const QString path = Sheet("黑名单.xlsx", {{"姓名", "从训单位"}, {"张三", "一中"}});
    EXPECT_EQ(dm->ImportEntrySpecialList(path, "O1", 1001, "", -1, 0, 9, &label), -1);
    EXPECT_EQ(dialogs->messages, QStringList{Shown("缺少必要的数据列（姓名、单位、身份证号等），无法导入！")});
}

TEST_F(SpecialListImport, RowsCarryTheUnitOnlyWithoutAnIdCardAndTheLoginsOrganisation)
{
    // Groups in the first count and none in the second, so the rows below must carry AddonB.
    ServeCounts(3, 0);
    const QString path = Sheet("白名单.xlsx", {{"序号", "姓名", "单位", "区县", "项目", "身份证号"},
                                               {"1", "张三", "某市体育局", "城区", "游泳", ""},
                                               {"2", "李四", "二中", "", "游泳", "320102201001011200"},
                                               {"3", "", "三中", "", "", ""},
                                               {"4", "查无此人", "四中", "", "", ""},
                                               {"5", "王五", "体育局一中", "", "", ""}});
    const QByteArray before = Bytes(path);
    // Yes starts the import; No carries on after the refusal in row 5, so row 6 is still sent.
    dialogs->answers = {DialogService::Yes, DialogService::No};
    // O7 is passed as the organisation, but the requests must carry O1, that of the login.
    EXPECT_EQ(dm->ImportEntrySpecialList(path, "O7", 1001, "TJ", -1, 1, 3, &label), 0);
    const auto bodies = Bodies(QStringLiteral("APP_Add_Entry_SpecialList"));
    ASSERT_EQ(bodies.size(), 4u);
    // The trailing 体育局 is cut from the unit, leaving 某市. An athlete type of -1 is what brings the
    // addon into the request.
    EXPECT_EQ(
        DumpJsonText(bodies[0]),
        QStringLiteral(R"({"rowno":"2","orgid":"O1","gameid":"1001","listtype":"1","type":"3","athletetype":"-1",)"
                       R"("sport":"游泳","name":"张三","sportid":"TJ","idcardno":"","unit":"某市","unit2":"城区",)"
                       R"("addon":"%1","functionpass":"FP1"})")
            .arg(QString::fromUtf8(AddonB)));
    // Row 3 has an ID card number, so unit and unit2 are left out. 体育局一中 keeps its name because
    // the word stands in front, not at the end. Row 4 has no name and never reaches the service.
    EXPECT_EQ(Values(QStringLiteral("APP_Add_Entry_SpecialList"), {"rowno", "name", "unit", "unit2", "idcardno"}),
              (QStringList{"2|张三|某市|城区|", "3|李四|-|-|320102201001011200", "5|查无此人|四中||",
                           "6|王五|体育局一中||"}));
    EXPECT_EQ(dialogs->questions.value(1),
              Shown("第5行,\r未找到该运动员\r\r报名运动员黑名单添加失败，是否终止导入进程？"));
    // Progress moves for rows that went in; the skipped row 4 and the refused row 5 report none.
    EXPECT_EQ(hooks, (QStringList{"before", "progress 2", "progress 3", "progress 6", "after"}));
    // The refused athlete is counted, as the marking imports count theirs.
    EXPECT_EQ(label.text(), "已完成上传，已导入3行，导入失败1行（第5行），跳过1行（第4行）");
    EXPECT_EQ(Bytes(path), before);

    // Another athlete type sends no condition; Yes at a failure ends the run.
    standIn->ClearRequests();
    dialogs->answers = {DialogService::Yes, DialogService::Yes};
    EXPECT_EQ(dm->ImportEntrySpecialList(path, "O7", 1001, "TJ", 11, 0, 9, &label), 0);
    // Three requests, for rows 2, 3 and 5. The refused one counts as sent, and the Yes after it
    // keeps row 6 back.
    EXPECT_EQ(Values(QStringLiteral("APP_Add_Entry_SpecialList"), {"athletetype", "addon", "type", "listtype"}),
              (QStringList{"11|-|9|0", "11|-|9|0", "11|-|9|0"}));
    EXPECT_EQ(label.text(), "已终止导入，已导入2行，导入失败1行（第5行），跳过1行（第4行），未导入1行（第6行）");
    EXPECT_EQ(Bytes(path), before);
}

// ---- award scores --------------------------------------------------------------------------

namespace {

// Same scheme as the special list: one delegation, 查无此队, is refused, and the prepared Yes answers
// the question asked before the rows.
class AwardScoreImport : public GameSheetImports
{
protected:
    void SetUp() override
    {
        GameSheetImports::SetUp();
        standIn->On(QStringLiteral("APP_Add_Game_AwardScore"), [](const RecordedRequest &r) {
            if (Text(r.decoded.value("delegation", Json())) == u"查无此队")
                return StandInReply::Code(-3, QStringLiteral("代表团不存在"));
            return StandInReply::Result({{"Ret", "0"}});
        });
        dialogs->answers = {DialogService::Yes};
    }
};

} // namespace

TEST_F(AwardScoreImport, HeadersAndTheTitleRow)
{
    using namespace AwardScoreSheet;
    const auto &roles = AwardScoreSheet::Roles;
    // delegation sport score golden
    const struct
    {
        // 参赛单位 is no delegation column, and neither is the English word Delegation. 单项加分 names the
        // sport, while 大赛分 gets no role when 参赛分 is there as the score. Blanks around a header, as
        // in " 代表团 ", do not matter.
        QStringList headers;
        Columns columns;
    } cases[] = {
        {{"序号", "单位", "项目分", "奖牌分", "金牌"}, {2, 3, 4, 5}},
        {{"参赛单位", "单项加分", "大赛分", "参赛分", "奖牌"}, {-1, 2, 4, 5}},
        {{"Delegation", "Sport", "Score", "Golden"}, {-1, 2, 3, 4}},
        {{" 代表团 ", "大项", "加分"}, {1, 2, 3, -1}},
    };
    for (const auto &c : cases)
        EXPECT_EQ(HeaderColumns(c.headers, roles), c.columns) << c.headers.join(u'|').toStdString();
    // SPORT does not mark the title row but Score does, so row 2 is found.
    EXPECT_EQ(FindTitleRow(*MemorySheet({{"SPORT"}, {"Score"}}), Title), 2);
    // The first matching row wins: the caption in row 1 already counts as a title, although 单位
    // stands in row 2.
    EXPECT_EQ(FindTitleRow(*MemorySheet({{"2021年大赛加分表"}, {"单位"}}), Title), 1);

    // Sport, score and golden are found under their English names but the delegation is not, so
    // the sheet is refused.
    const QString english =
        Sheet("大赛加分表-1.xlsx", {{"Delegation", "Sport", "Score", "Golden"}, {"A", "B", "1", "2"}});
    EXPECT_EQ(dm->ImportAwardScores(english, "O1", "1001", 0, &label), -1);
    EXPECT_EQ(dialogs->messages, QStringList{Shown("缺少必要的数据列（单位、项目、大赛分、参赛分等），无法导入！")});
}

TEST_F(AwardScoreImport, RowsArePassedOverInTheirOrder)
{
    using namespace AwardScoreSheet;
    // A row needs a delegation and a score or golden value. Type 0 does without a sport; types 1
    // and 7 both require one. A wholly empty row stops the reading instead of being skipped.
    const struct
    {
        QStringList values; // delegation sport score golden
        Verdict type0, type1;
    } cases[] = {
        {{"一中", "", "5", ""}, Verdict::Send, Verdict::Skip},
        {{"一中", "游泳", "", ""}, Verdict::Skip, Verdict::Skip},
        {{"一中", "游泳", "", "1"}, Verdict::Send, Verdict::Send},
        {{"", "游泳", "5", ""}, Verdict::Skip, Verdict::Skip},
        {{"", "", "5", ""}, Verdict::Skip, Verdict::Skip},
        {{"", "", "", ""}, Verdict::Stop, Verdict::Stop},
    };
    for (const auto &c : cases)
        for (const auto &[type, verdict] : {std::pair{0, c.type0}, std::pair{1, c.type1}, std::pair{7, c.type1}}) {
            // Built anew for each type, because ReadRow may change the cells it is given.
            SheetRow row{2, c.values, nullptr};
            EXPECT_EQ(ReadRow(row, type), verdict) << c.values.join(u'|').toStdString() << " type " << type;
        }
    // The blank before 体育局 goes together with the word.
    SheetRow bureau{2, {"某市 体育局", "", "5", ""}, nullptr};
    ReadRow(bureau, 0);
    EXPECT_EQ(bureau[Delegation], "某市");
    // A name that begins with 体育局 is kept whole, even when it also ends with it.
    SheetRow leading{2, {"体育局一队体育局", "", "5", ""}, nullptr};
    ReadRow(leading, 0);
    EXPECT_EQ(leading[Delegation], "体育局一队体育局");
}

TEST_F(AwardScoreImport, RowsReachTheServiceForTheLoggedInOrganisation)
{
    // Row 2 has both 大赛分 3 and 参赛分 5, and 5 is sent as the score. Row 4 passes on its golden value
    // alone. Row 5 has nothing but 大赛分, which is not read, so it is skipped. Rows 3 and 6 are
    // refused by the service.
    const QString path = Sheet("团体加分表-2021.xlsx", {{"单位", "大赛分", "参赛分", "金牌"},
                                                        {"某市 体育局", "3", "5", ""},
                                                        {"查无此队", "", "1", ""},
                                                        {"二中", "", "", "2"},
                                                        {"三中", "9", "", ""},
                                                        {"查无此队", "", "1", ""}});
    const QByteArray before = Bytes(path);
    dialogs->answers = {DialogService::Yes, DialogService::No, DialogService::No};
    // OTHER must not reach the service: the request below carries O1.
    EXPECT_EQ(dm->ImportAwardScores(path, "OTHER", "1001", 0, &label), 0);
    const auto bodies = Bodies(QStringLiteral("APP_Add_Game_AwardScore"));
    ASSERT_EQ(bodies.size(), 4u);
    EXPECT_EQ(DumpJson(bodies[0]), R"({"orgid":"O1","gameid":"1001","listtype":"0","delegation":"某市","sport":"",)"
                                   R"("score":"5","golden":"","functionpass":"FP1"})");
    EXPECT_EQ(RequestsOf(QStringLiteral("APP_Add_Game_AwardScore"))[0].suffixParts.mid(2), QStringList{"S1"});
    EXPECT_EQ(dialogs->questions.mid(1), QStringList(2, Shown("代表团不存在\r\r加分分值添加失败，是否终止导入进程？")));
    EXPECT_EQ(label.text(), "已完成上传，已导入2行，导入失败2行（第3、6行），跳过1行（第5行）");
    EXPECT_EQ(Bytes(path), before);

    // A sheet of units and single-sport bonuses only: every row passed over, and said so.
    standIn->ClearRequests();
    dialogs->answers = {DialogService::Yes};
    // List type 1 has its sport in both rows, but there is no score or golden column, so no row
    // can be sent.
    const QString bare = Sheet("单项加分-2021.xlsx", {{"单位", "单项加分"}, {"一中", "游泳"}, {"二中", "田径"}});
    EXPECT_EQ(dm->ImportAwardScores(bare, "O1", "1001", 1, &label), 0);
    EXPECT_TRUE(Bodies(QStringLiteral("APP_Add_Game_AwardScore")).empty());
    // With nothing sent the label leaves out "已完成上传" and starts with the zero count, while the
    // import still returns 0.
    EXPECT_EQ(label.text(), "已导入0行，跳过2行（第2至3行）");
}
