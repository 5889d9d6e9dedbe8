// The card-number, national registration and bone-age imports: their headers, row rules and
// requests, each sheet written in the test and sent to the stand-in.
#include "SheetImportProfiles.h"
#include "SheetImportSupport.h"

using namespace SheetImport;
// The frame's row, apart from the reply-row maker of the list tests.
using SheetRow = SheetImport::Row;

namespace {

// Checks three sheet imports at two levels. The small tests call header matching, title search and
// the row readers directly. The larger ones write a sheet, run an import on dm and compare the
// recorded request bodies, the dialogs and the final label text. SetUp scripts a successful reply
// and one Yes, and a test that needs a failure or a second run replaces them before the call.
// Expected column lists follow the role order, count columns from 1 and hold -1 for a role without
// a header.
const QString AskOnceTail = QStringLiteral("\r如果继续导入，后续类似错误将不再提示，仅在文档中标注 。");

// A row of role values, as the frame hands it to a reader.
SheetRow RowOf(int number, const QStringList &values)
{
    // The third member stays null: the readers called with such rows here work from the values
    // alone.
    return SheetRow{number, values, nullptr};
}

// One fixture serves the three imports because they post to the same service, so a single scripted
// reply and a single reader of sent bodies cover them.
class SheetImportProfiles : public SheetImportTest
{
protected:
    void SetUp() override
    {
        SheetImportTest::SetUp();
        // Success is the default. A test that needs a failure calls On again with the same name,
        // and that reply then takes over.
        standIn->On(QStringLiteral("APP_Athlete_Set_Flags"), StandInReply::Result({{"Ret", "0"}}));
        // The first question of a run is the confirmation, so one Yes is enough while no row
        // fails. A failed row asks a second question and needs a second answer.
        dialogs->answers = {DialogService::Yes};
    }

    // Bodies add up over a whole test: after two imports the list holds the requests of both,
    // oldest first.
    std::vector<Json> Sent() const { return Bodies(QStringLiteral("APP_Athlete_Set_Flags")); }

    // One text per request: the values of the given keys joined by "|".
    QStringList SentValues(std::initializer_list<const char *> keys) const
    {
        QStringList lines;
        for (const Json &body : Sent()) {
            QStringList values;
            // The default Json keeps a missing key from throwing, so a body without the key shows
            // up as a differing line in the comparison.
            for (const char *key : keys)
                values << Text(body.value(key, Json()));
            lines << values.join(u'|');
        }
        return lines;
    }
};

} // namespace

// ---- card numbers --------------------------------------------------------------------------

TEST_F(SheetImportProfiles, CardNumberHeadersGoToTheFirstRoleThatTakesThem)
{
    using namespace CardNumberSheet;
    const std::vector<SheetImport::Role> &roles = CardNumberSheet::Roles;
    // 单位代码 in column 4 goes to the sixth role, the athlete ID, and leaves the unit at -1, while
    // 项目代码 in column 3 still counts as the sport.
    EXPECT_EQ(HeaderColumns({"身份证号", "注册证号", "项目代码", "单位代码", "卡号"}, roles),
              (Columns{-1, -1, 3, 1, 2, 4, 5}));
    // Matching ignores letter case and blanks at the ends: " Name " and "UNIT" fill the first two
    // roles.
    EXPECT_EQ(HeaderColumns({" Name ", "UNIT", "sport", "IDCard", "EnrollID", "管理号", "证号"}, roles),
              (Columns{1, 2, 3, 4, 5, 6, 7}));
    // Both 身份证 (column 3) and 身份证号码 (column 4) are present, and the ID card role must end with 4.
    EXPECT_EQ(HeaderColumns({"姓名", "注册单位", "身份证", "身份证号码"}, roles), (Columns{1, 2, -1, 4, -1, -1, -1}));
    // 从训单位 finds the title row but gives no unit column.
    EXPECT_EQ(FindTitleRow(*MemorySheet({{"名单"}, {"从训单位"}}), Title), 2);
    EXPECT_EQ(HeaderColumns({"从训单位", "管理号"}, roles), (Columns{-1, -1, -1, -1, -1, 2, -1}));
}

// A unit that begins with 体育局 stays whole. Otherwise the word is removed until none is left, even
// where a removal forms it anew: 体体育局育局 loses its inner 体育局, the remaining 体 and 育局 join to 体育局,
// and that goes too, leaving an empty unit.
TEST_F(SheetImportProfiles, CardNumberUnitsLoseTheBureauOnlyAfterTheirFirstCharacter)
{
    const struct
    {
        const char *unit;
        const char *sent;
    } cases[] = {
        {"某市体育局", "某市"}, {"体育局训练中心", "体育局训练中心"}, {"A体育局B体育局", "AB"}, {"体体育局育局", ""},
        {"一中", "一中"},
    };
    for (const auto &c : cases)
        EXPECT_EQ(SheetImport::CleanUnit(QString::fromUtf8(c.unit)), QString::fromUtf8(c.sent)) << c.unit;
}

// A row is sent when it has a name and at least one of registration number, athlete ID and card
// number. With only part of that, or a name and an ID card, it is skipped. Without a name and
// without any of the three numbers it ends the data, even if unit, sport and ID card are filled.
TEST_F(SheetImportProfiles, CardNumberRowsAreSentSkippedOrEndTheData)
{
    using namespace CardNumberSheet;
    const struct
    {
        QStringList values; // name, unit, sport, idcard, enrollid, athleteid, cardno
        Verdict verdict;
    } cases[] = {
        {{"张三", "", "", "", "", "", "C1"}, Verdict::Send}, // name and card number only
        {{"张三", "", "", "", "E1", "", ""}, Verdict::Send},
        {{"张三", "", "", "3201", "", "", ""}, Verdict::Skip}, // no key but the ID card
        {{"", "", "", "", "", "A1", "C1"}, Verdict::Skip},     // no name
        {{"", "一中", "游泳", "3201", "", "", ""}, Verdict::Stop},
        {{"", "", "", "", "", "", ""}, Verdict::Stop},
    };
    for (const auto &c : cases) {
        // The reader takes the row by reference and may rewrite its values, so it needs a named
        // row and not a temporary.
        SheetRow row = RowOf(2, c.values);
        EXPECT_EQ(ReadRow(row), c.verdict) << c.values.join(u'|').toStdString();
    }
}

TEST_F(SheetImportProfiles, ACardNumberSheetReachesTheServiceWithItsElevenKeys)
{
    SheetOptions numberCard;
    // Row 2, column 8 is the card number 110000000001. The request below must carry its twelve
    // digits in full, with no exponent or rounding.
    numberCard.numbers = {{2, 8}};
    const QString path = Sheet("制证卡号.xlsx",
                               {{"序号", "姓名", "单位", "项目", "身份证号", "注册号", "管理号", "卡号"},
                                {"1", "张三", "某市体育局", "游泳", "32010220100101120X", "E1", "A1", "110000000001"},
                                {"2", "李四", "一中", "", "", "", "", ""},
                                {"3", "", "", "", "320102201001011201", "", "", ""},
                                {"4", "王五", "二中", "", "", "", "", "C4"}},
                               numberCard);
    // The slash shows that the staff ID stays one part of the request suffix and is not split into
    // "S" and "1".
    dm->StaffID = QStringLiteral("S/1");
    EXPECT_EQ(dm->ImportCardNumbers(path, QStringLiteral("O9"), QString(), &label), 0);
    const auto requests = RequestsOf(QStringLiteral("APP_Athlete_Set_Flags"));
    ASSERT_EQ(requests.size(), 1u);
    EXPECT_EQ(requests[0].suffixParts.mid(2), QStringList{"S/1"});
    // Comparing the dumped text pins the order of the keys as well as their values. The unit 某市体育局
    // arrives as 某市, and the school ID is sent as an empty text, not left out.
    EXPECT_EQ(DumpJson(requests[0].decoded),
              R"({"functype":"19","orgid":"O9","athleteid":"A1","idcard":"32010220100101120X","enrollid":"E1",)"
              R"("cardno":"110000000001","schoolid":"","athletename":"张三","unit":"某市","sport":"游泳",)"
              R"("functionpass":"FP1"})");
    // Row 3 is passed over, row 4 (an ID card alone) ends the data above row 5: not an empty row.
    EXPECT_EQ(label.text(), "已完成上传，已导入1行，跳过1行（第3行），第4行缺少必填内容，其后的数据未导入");
}

TEST_F(SheetImportProfiles, ACardNumberSheetWithoutNameOrUnitHeadersReadsThemEmpty)
{
    // Without a unit header the unit goes empty.
    const QString noUnit = Sheet("卡号.xlsx", {{"姓名", "身份证号", "卡号"}, {"张三", "320102201001011200", "C1"}});
    EXPECT_EQ(dm->ImportCardNumbers(noUnit, dm->OrgID, QString(), &label), 0);
    // The two empty places between the bars are the unit and the sport, for which this sheet has
    // no headers.
    EXPECT_EQ(SentValues({"athletename", "unit", "sport", "cardno"}), QStringList{"张三|||C1"});
    // Without a name header every row is one without a name: passed over, and said so.
    dialogs->answers = {DialogService::Yes};
    const QString noName = Sheet("管理号.xlsx", {{"管理号", "卡号"}, {"A1", "C1"}, {"A2", "C2"}});
    EXPECT_EQ(dm->ImportCardNumbers(noName, dm->OrgID, QString(), &label), 0);
    // The one request is that of the first run; the sheet without names added none.
    EXPECT_EQ(Sent().size(), 1u);
    EXPECT_EQ(label.text(), "已导入0行，跳过2行（第2至3行）");
    EXPECT_TRUE(dialogs->messages.isEmpty());

    // Without any key column the run stops before the rows.
    const QString bare = Sheet("姓名.xlsx", {{"姓名", "单位", "卡号"}, {"张三", "一中", "C1"}});
    // The header check is stricter than the row rule: a row with a name and a card number would be
    // sent, yet a 卡号 column does not count as a key column, so the import returns -1.
    EXPECT_EQ(dm->ImportCardNumbers(bare, dm->OrgID, QString(), &label), -1);
    EXPECT_EQ(dialogs->messages, QStringList{"缺少必要的数据列（管理号、身份证号、注册号必须有一项），无法导入！"});
}

TEST_F(SheetImportProfiles, ACardNumberFailureAsksOnceWithTheCardQuestion)
{
    // Replaces the successful reply of SetUp, so both rows of the sheet are refused.
    standIn->On(QStringLiteral("APP_Athlete_Set_Flags"), StandInReply::Code(-3, QStringLiteral("无此运动员")));
    const QString path = Sheet("卡号.xlsx", {{"姓名", "管理号", "卡号"}, {"张三", "A1", "C1"}, {"李四", "A2", "C2"}});
    // Yes starts the run. No answers "stop the import?", so the run goes on to row 3, whose
    // failure is not asked about again.
    dialogs->answers = {DialogService::Yes, DialogService::No};
    // Refused rows do not make the import fail: it returns 0 and reports them in the label. Only a
    // run that stops before its rows gives -1 in these tests.
    EXPECT_EQ(dm->ImportCardNumbers(path, dm->OrgID, QString(), &label), 0);
    // value(1) gives an empty text if the second question was never asked, so the test fails with
    // a message instead of reading past the list.
    EXPECT_EQ(dialogs->questions.value(1),
              Shown("无此运动员\r\r运动员注册卡号导入失败，是否终止导入进程？" + AskOnceTail));
    EXPECT_EQ(dialogs->questions.size(), 2);
    EXPECT_EQ(label.text(), "已导入0行，导入失败2行（第2至3行）");
}

// ---- national registrations ----------------------------------------------------------------

TEST_F(SheetImportProfiles, NationalRegistrationHeaders)
{
    using namespace NationalRegistrationSheet;
    const std::vector<SheetImport::Role> &roles = NationalRegistrationSheet::Roles;
    // name, sport, idcard, national number, start, end
    const struct
    {
        QStringList headers;
        Columns columns;
    } cases[] = {
        {{" NaMe ", "项目", "身份证号", "全国注册号", "协议起始日期", "协议截止日期"}, {1, 2, 3, 4, 5, 6}},
        {{"运动员姓名", "SPORT", "IDCARD号", "注册号", "协议结束日期"}, {-1, 2, 3, -1, -1, 5}},
        {{"双重注册协议起始日期", "双重注册协议结束日期", "身份证", "身份证号码"}, {-1, -1, 4, -1, -1, -1}},
    };
    // The second and third cases fix the limits: 运动员姓名 is no name, plain 注册号 is no national
    // number, and the dates of a 双重注册协议 are not taken as start or end. Both 协议截止日期 and 协议结束日期 give
    // the end date.
    for (const auto &c : cases)
        EXPECT_EQ(HeaderColumns(c.headers, roles), c.columns) << c.headers.join(u'|').toStdString();
    // SPORT alone marks no title row; 项目 does.
    EXPECT_EQ(FindTitleRow(*MemorySheet({{"SPORT"}, {"姓名"}}), Title), 2);
    // The title search and the column match use different words: SPORT fills the sport column in
    // the header cases but does not mark a title row.
    EXPECT_EQ(FindTitleRow(*MemorySheet({{"项目"}, {"姓名"}}), Title), 1);
}

TEST_F(SheetImportProfiles, NationalRegistrationRowsAndTheirTwelveKeys)
{
    // A row needs an ID card and at least one of number, start and end; the name may be empty. Row
    // 3 has no ID card and row 5 nothing but name and ID card, so both are skipped. Row 4, with ID
    // card and end date, is sent. Row 7 would qualify but lies below the row that ends the data.
    const QString path =
        Sheet("2021全国注册名单.xlsx", {{"序号", "姓名", "身份证号", "全国注册号", "协议起始日期", "协议结束日期"},
                                        {"1", "张三", "320102201001011200", "N001", "2021-01-01", "2024-12-31"},
                                        {"2", "李四", "", "N002", "2021-01-01", "2024-12-31"},
                                        {"3", "", "320102201001011202", "", "", "2024-12-31"},
                                        {"4", "王五", "320102201001011203", "", "", ""},
                                        {"5", "", "", "N005", "", ""},
                                        {"6", "赵六", "320102201001011206", "", "2021-01-01", ""}});
    EXPECT_EQ(dm->ImportNationalRegistration(path, QStringLiteral("O9"), QString(), &label), 0);
    const auto sent = Sent();
    ASSERT_EQ(sent.size(), 2u);
    // The sheet has no sport or remark column: the sport goes out empty and the remark holds only
    // the import mark.
    EXPECT_EQ(DumpJson(sent[0]),
              R"({"functype":"9","athletetype":"-2","orgid":"O9","athleteid":"","idcardno":"320102201001011200",)"
              R"("flagvalue":"N001","starttime":"2021-01-01","endtime":"2024-12-31","athletename":"张三",)"
              R"("sport":"","remark":"【Excel导入】","functionpass":"FP1"})");
    EXPECT_EQ(SentValues({"idcardno", "starttime", "endtime", "athletename"}),
              QStringList({"320102201001011200|2021-01-01|2024-12-31|张三", "320102201001011202||2024-12-31|"}));
    // Row 6 holds a registration number only.
    EXPECT_EQ(label.text(), "已完成上传，已导入2行，跳过2行（第3、5行），第6行缺少必填内容，其后的数据未导入");
}

TEST_F(SheetImportProfiles, NationalRegistrationStopsWithoutItsColumnsAndAsksItsOwnQuestion)
{
    // Both sheets hold nothing but headers, which is enough because the column check comes before
    // any row is read. This one fails on 运动员姓名, the next on the 双重协议 dates.
    const QString longName = Sheet("a.xlsx", {{"运动员姓名", "身份证号", "协议起始日期", "协议结束日期"}});
    EXPECT_EQ(dm->ImportNationalRegistration(longName, dm->OrgID, QString(), &label), -1);
    const QString doubled = Sheet("b.xlsx", {{"姓名", "身份证号", "双重协议起始日期", "双重协议结束日期"}});
    EXPECT_EQ(dm->ImportNationalRegistration(doubled, dm->OrgID, QString(), &label), -1);
    const QString missing =
        QStringLiteral("缺少必要的数据列（姓名、身份证号、协议起始日期、协议结束日期），无法导入！");
    EXPECT_EQ(dialogs->messages, (QStringList{missing, missing}));

    standIn->On(QStringLiteral("APP_Athlete_Set_Flags"), StandInReply::Code(-2, QStringLiteral("身份证号不存在")));
    const QString path = Sheet("c.xlsx", {{"姓名", "身份证号", "协议起始日期", "协议截止日期"},
                                          {"张三", "320102201001011200", "2021-01-01", "2024-12-31"}});
    // The second Yes agrees to stop the import after the failure. The call still returns 0, as a
    // stop by the user is no error.
    dialogs->answers = {DialogService::Yes, DialogService::Yes};
    EXPECT_EQ(dm->ImportNationalRegistration(path, dm->OrgID, QString(), &label), 0);
    EXPECT_EQ(dialogs->questions.value(1),
              Shown("身份证号不存在\r\r运动员全国注册信息导入失败，是否终止导入进程？" + AskOnceTail));
    // The stop came at the last row: it left nothing out.
    EXPECT_EQ(label.text(), "已导入0行，导入失败1行（第2行）");
}

// ---- bone-age results ----------------------------------------------------------------------

TEST_F(SheetImportProfiles, TheBoneAgeWorkModeComesFromTheWholePath)
{
    const struct
    {
        const char *path;
        int mode;
    } cases[] = {
        {"/in/按身份证设置骨龄结果名单.xlsx", 1}, {"/in/根据身份证更新参赛年龄名单.xls", 1},
        {"/in/骨龄结果变更名单.xlsx", 2},         {"/in/骨龄检测结果表.xlsx", 0},
        {"/in/按身份证变更骨龄名单.xlsx", 2},     {"/in/骨龄变更/结果表.xlsx", 2},
        {"/in/按身份证修改名单.xlsx", 0},
    };
    for (const auto &c : cases)
        EXPECT_EQ(BoneAgeSheet::WorkMode(QString::fromUtf8(c.path)), c.mode) << c.path;
}

TEST_F(SheetImportProfiles, BoneAgeHeadersAndRows)
{
    using namespace BoneAgeSheet;
    const std::vector<SheetImport::Role> &roles = BoneAgeSheet::Roles;
    // name, idcard, result, remark
    const struct
    {
        QStringList headers;
        Columns columns;
    } cases[] = {
        {{" name ", "IdCard号", "骨龄结果", "备注"}, {1, 2, 3, 4}},
        {{"姓名", "身份证及结果", "骨龄备注", "参赛"}, {1, 2, 3, -1}},
        {{"运动员姓名", "年龄", "参赛年龄", "结果一", "结果二"}, {-1, -1, 5, -1}},
    };
    // Roles compete in their order: 骨龄备注 goes to the result and not to the remark, and 身份证及结果 to
    // the ID card. Of 参赛年龄, 结果一 and 结果二, the result keeps the last, column 5.
    for (const auto &c : cases)
        EXPECT_EQ(HeaderColumns(c.headers, roles), c.columns) << c.headers.join(u'|').toStdString();
    // 备注 can fill a column but marks no title row, so the search goes on to 结果 in row 2.
    EXPECT_EQ(FindTitleRow(*MemorySheet({{"备注"}, {"结果"}}), Title), 2);

    // Mode 1: characters 7 to 10 of the ID card, whatever its length.
    const struct
    {
        const char *id;
        const char *flag;
        Verdict verdict;
    } slices[] = {
        {"320102201001011200", "2010", Verdict::Send},
        {"320102100101120", "1001", Verdict::Send},
        {"320102201", "201", Verdict::Send},
        {"32010", "", Verdict::Skip},
        {"", "", Verdict::Stop},
    };
    // A short ID card yields what is there: 320102201 has nine characters, so characters 7 to 9
    // give 201 and the row is sent. 32010 ends before the seventh, which leaves the result empty
    // and the row skipped.
    for (const auto &s : slices) {
        SheetRow row = RowOf(2, {"张三", QString::fromUtf8(s.id), "不读", ""});
        // The result is empty before the call, so the text checked afterwards can only come from
        // the ID card.
        row[Result].clear();
        EXPECT_EQ(ReadRow(row, 1), s.verdict) << s.id;
        EXPECT_EQ(row[Result], QString::fromUtf8(s.flag)) << s.id;
    }
    // Modes 0 and 2: "组" and "年" go from the result.
    const struct
    {
        const char *result;
        const char *flag;
        Verdict verdict;
    } results[] = {
        {"2010年", "2010", Verdict::Send}, {"U12组", "U12", Verdict::Send}, {"2010年组", "2010", Verdict::Send},
        {"组", "", Verdict::Skip},         {"甲", "甲", Verdict::Send},
    };
    // The names are empty here and rows are still sent, so a name is not required. The result is
    // not checked for being a year: 甲 passes as it is.
    for (const auto &r : results) {
        SheetRow row = RowOf(2, {"", "3201", QString::fromUtf8(r.result), ""});
        EXPECT_EQ(ReadRow(row, 0), r.verdict) << r.result;
        EXPECT_EQ(row[Result], QString::fromUtf8(r.flag)) << r.result;
    }
    SheetRow noId = RowOf(2, {"张三", "", "2010", ""});
    EXPECT_EQ(ReadRow(noId, 2), Verdict::Skip);
    // The end of the data is judged after the cleaning: 组 becomes empty, and with no ID card
    // either the row stops the run, although it has a name. If just one of the two is missing, as
    // in noId, the row is skipped.
    SheetRow onlyGroup = RowOf(2, {"张三", "", "组", ""});
    EXPECT_EQ(ReadRow(onlyGroup, 0), Verdict::Stop);
}

TEST_F(SheetImportProfiles, BoneAgeRequiredColumnsFollowTheMode)
{
    const QString missing = QStringLiteral("缺少必要的数据列（姓名、身份证号、骨龄结果），无法导入！");
    const QList<QStringList> noResult = {{"姓名", "身份证号"}, {"张三", "320102201001011200"}};
    // Mode 0 and mode 2 need the result; mode 1 takes it from the ID card.
    EXPECT_EQ(dm->ImportBoneAgeResults(Sheet("骨龄检测结果表.xlsx", noResult), dm->OrgID, QString(), &label), -1);
    EXPECT_EQ(dm->ImportBoneAgeResults(Sheet("骨龄变更名单.xlsx", noResult), dm->OrgID, QString(), &label), -1);
    EXPECT_EQ(dialogs->messages, (QStringList{missing, missing}));
    // The same two columns pass here because the file name selects mode 1; the year 2010 is cut
    // from characters 7 to 10 of the ID card.
    EXPECT_EQ(dm->ImportBoneAgeResults(Sheet("按身份证设置骨龄名单.xlsx", noResult), dm->OrgID, QString(), &label), 0);
    EXPECT_EQ(SentValues({"idcardno", "flagvalue", "workmode"}), QStringList{"320102201001011200|2010|1"});
    // This file name selects mode 0. The result column is present, but the name column is missing,
    // which the header check does not forgive even though a row may have an empty name.
    EXPECT_EQ(dm->ImportBoneAgeResults(Sheet("x.xlsx", {{"身份证号", "结果"}}), dm->OrgID, QString(), &label), -1);
    EXPECT_EQ(dialogs->messages.last(), missing);
}

TEST_F(SheetImportProfiles, BoneAgeRequestsCarryTheModeAndTheMarkedRemark)
{
    const QString path = Sheet("骨龄检测结果表.xlsx", {{"姓名", "身份证号", "骨龄结果", "备注"},
                                                       {"张三", "320102201001011200", "2010年", "复查"},
                                                       {"", "320102201001011201", "U12组", ""},
                                                       {"李四", "320102201001011202", "", ""}});
    EXPECT_EQ(dm->ImportBoneAgeResults(path, QStringLiteral("O9"), QString(), &label), 0);
    const auto sent = Sent();
    ASSERT_EQ(sent.size(), 2u);
    EXPECT_EQ(DumpJson(sent[0]),
              R"({"functype":"1","athletetype":"-2","orgid":"O9","athleteid":"","idcardno":"320102201001011200",)"
              R"("flagvalue":"2010","athletename":"张三","workmode":"0","remark":"复查【Excel导入】",)"
              R"("functionpass":"FP1"})");
    // The import mark is added behind the remark of the sheet and stands alone where that is
    // empty. The last row has no result and is not sent.
    EXPECT_EQ(SentValues({"athletename", "flagvalue", "remark"}),
              QStringList({"张三|2010|复查【Excel导入】", "|U12|【Excel导入】"}));
    EXPECT_EQ(label.text(), "已完成上传，已导入2行，跳过1行（第4行）");

    standIn->On(QStringLiteral("APP_Athlete_Set_Flags"), StandInReply::Code(-2, QStringLiteral("未找到")));
    // Yes to the confirmation, then Yes to stopping at the first refused row.
    dialogs->answers = {DialogService::Yes, DialogService::Yes};
    dm->ImportBoneAgeResults(path, dm->OrgID, QString(), &label);
    EXPECT_EQ(dialogs->questions.last(),
              Shown("未找到\r\r运动员归骨龄结果信息导入失败，是否终止导入进程？" + AskOnceTail));
}
