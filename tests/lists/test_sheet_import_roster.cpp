// The athlete roster import: the list kind from the path, its title row and column table, the
// row rules, the registration and leaving requests, and the notes of failed rows.
#include "SheetImportRoster.h"
#include "SheetImportSupport.h"

using namespace SheetImport;
using namespace RosterSheet;
using SheetRow = SheetImport::Row;

namespace {

class RosterImport : public SheetImportTest
{
protected:
    void SetUp() override
    {
        SheetImportTest::SetUp();
        // The reply depends on the body: the name 查无此人 is refused with code -3, and other names
        // get a row with an athlete ID. The default Json lets a body without a name pass as
        // accepted.
        auto refuse = [](const RecordedRequest &r) {
            if (Text(r.decoded.value("name", Json())) == u"查无此人")
                return StandInReply::Code(-3, QStringLiteral("身份证号有误"));
            return StandInReply::Rows(Json::array({{{"athleteid", "A1"}}}));
        };
        standIn->On(QStringLiteral("APP_Athlete_Registration"), refuse);
        standIn->On(QStringLiteral("APP_Athlete_Set_Flags"), refuse);
        dialogs->answers = {DialogService::Yes};
    }
};

// A row of the 34 columns with the given texts.
SheetRow RowWith(std::initializer_list<std::pair<RosterSheet::Role, const char *>> values)
{
    // The list needs one empty text per role before the loop, because row[role] writes by position
    // and does not add entries.
    SheetRow row{2, QStringList(int(Roles.size())), nullptr};
    for (const auto &[role, text] : values)
        row[role] = QString::fromUtf8(text);
    return row;
}

// The columns a header row selects, as "role=column" for the roles found.
QString Found(const QStringList &headers)
{
    // The result has one entry per role, so the text built from it follows the order of the role
    // table and not that of the headers: birth=4 stands before adress=3.
    const Columns columns = HeaderColumns(headers, Roles);
    QStringList found;
    for (size_t role = 0; role < columns.size(); ++role)
        if (columns[role] > 0)
            found << Roles[role].key + u'=' + QString::number(columns[role]);
    return found.join(u' ');
}

} // namespace

// 新集训 is decided first and wins even beside 退训. Any other 集训 in the path, folder included, keeps a
// 退役 or 退训 list Plain, so /d/集训/退役名单.xlsx is not a leaving list.
TEST_F(RosterImport, TheListKindComesFromTheWholePath)
{
    const struct
    {
        const char *path;
        ListKind kind;
    } cases[] = {
        {"/d/新集训名单.xlsx", ListKind::NewTraining}, {"/d/集训退训名单.xlsx", ListKind::Plain},
        {"/d/退役名单.xlsx", ListKind::Leaving},       {"/d/退训运动员.xls", ListKind::Leaving},
        {"/d/集训/退役名单.xlsx", ListKind::Plain},    {"/d/新集训退训名单.xlsx", ListKind::NewTraining},
        {"/d/运动员注册名单.xlsx", ListKind::Plain},
    };
    for (const auto &c : cases)
        EXPECT_EQ(ListKindOf(QString::fromUtf8(c.path)), c.kind) << c.path;
}

TEST_F(RosterImport, HeadersGoToTheFirstRowOfTheTableThatTakesThem)
{
    const struct
    {
        QStringList headers;
        const char *found;
    } cases[] = {
        {{"姓名", "出生日期", "出生地", "BIRTH LOCAL", "出生月份"}, "name=1 birth=4 adress=3"},
        {{"从训单位", "训练单位", "输送单位", "单位"}, "unit=4 school=2 fromcounty=3"},
        {{"双计", "双计单位", "DOUBLE UNIT"}, "doubleunit=3"},
        {{"身份证号", "监护人身份证号", "联系电话"}, "idcard=2 parenttele=3"},
        {{"属性", "类别", "二级单位", "协议单位", "新进人员"}, "quality=2 agreementunit=4 unit2=3 nonlocalflag=5"},
        {{"运动员姓名", "带训教练", "主管教练", "家长姓名", "选送教练"}, "coach=2 parentname=4"},
        {{"选送学校", "就读学校", "Remark", "说明"}, "sendingschool=1 school=2 remark=4"},
        {{"注册号", "注册证号", "ENROLLID", "户口本号", "学籍号", "从训"},
         "enrollid=3 trainingtime=6 householdno=4 schoolenrollid=5"},
    };
    // When several headers suit one role the last one stays: 注册号, 注册证号 and ENROLLID in columns 1
    // to 3 give enrollid=3. Some headers are taken by no role: 从训单位, 主管教练 and 出生月份 do not appear
    // in the results.
    for (const auto &c : cases)
        EXPECT_EQ(Found(c.headers), QString::fromUtf8(c.found)) << c.headers.join(u'|').toStdString();

    // Looser title words: a heading with 区县 above the real titles, a longer coach header.
    EXPECT_EQ(FindTitleRow(*MemorySheet({{"某市各区县集训名单"}, {"姓名", "单位", "项目"}}), Title), 1);
    // 主管教练 is enough to find the title row, although the table above gives it no coach column.
    EXPECT_EQ(FindTitleRow(*MemorySheet({{"名单"}, {"主管教练"}}), Title), 2);
    EXPECT_EQ(FindTitleRow(*MemorySheet({{"名单"}, {"NAME"}}), Title), 2);
    // Without a matching row the search gives -1.
    EXPECT_EQ(FindTitleRow(*MemorySheet({{"名单"}, {"运动员"}}), Title), -1);

    // Type 12 does without the unit, type 11 requires it. Name and sport are needed for both, and
    // an ID card column does not make up for a missing sport.
    EXPECT_TRUE(HasRequiredColumns(HeaderColumns({"姓名", "项目"}, Roles), 12));
    EXPECT_FALSE(HasRequiredColumns(HeaderColumns({"姓名", "项目"}, Roles), 11));
    EXPECT_TRUE(HasRequiredColumns(HeaderColumns({"姓名", "单位", "项目"}, Roles), 11));
    EXPECT_FALSE(HasRequiredColumns(HeaderColumns({"姓名", "单位", "身份证号"}, Roles), 12));
}

TEST_F(RosterImport, SheetsWithoutTheirColumnsStopBeforeTheConfirmation)
{
    const QString type11 = QStringLiteral("缺少必要的数据列（姓名、单位、项目等），无法导入！");
    // In the first sheet the heading with 区县 is itself taken as the title row, so the real titles
    // below are never matched. In the third, two empty headers at the left end the header scan
    // before 姓名 is reached. Only the last sheet has no title row at all and gets the other
    // message.
    const struct
    {
        QList<QStringList> rows;
        int type;
        QString message;
    } cases[] = {
        {{{"某市各区县运动员"}, {"姓名", "单位", "项目"}}, 11, type11},
        {{{"运动员姓名", "单位", "项目"}}, 11, type11},
        {{{"", "", "姓名", "单位", "项目"}}, 11, type11},
        {{{"姓名", "身份证号"}}, 12, QStringLiteral("缺少必要的数据列（姓名、项目等），无法导入！")},
        {{{"备注"}}, 11, QStringLiteral("未匹配到标题行，无法导入！\r标题行第1列必须包含（姓名、单位、项目等）等字样")},
    };
    for (const auto &c : cases) {
        dialogs->messages.clear();
        EXPECT_EQ(dm->ImportAthleteRoster(Sheet("运动员注册名单.xlsx", c.rows), "O1", "", c.type, &label), -1);
        EXPECT_EQ(dialogs->messages, QStringList{Shown(c.message)});
    }
    EXPECT_TRUE(dialogs->questions.isEmpty());
}

TEST_F(RosterImport, RowRules)
{
    const struct
    {
        const char *unit, *sent;
    } units[] = {{"某市 体育局", "某市 "},
                 {"体育局一队体育局", "体育局一队体育局"},
                 {"体体育局育局", ""},
                 {"A体育局B体育局", "AB"},
                 {"一中", "一中"}};
    // Only the bureau word is removed, so the blank in 某市 体育局 stays at the end of the unit. The
    // second-level unit is left as it is: 区体育局 keeps its bureau.
    for (const auto &u : units) {
        SheetRow row = RowWith({{Name, "张三"}, {Unit, u.unit}, {Unit2, "区体育局"}});
        EXPECT_EQ(ReadRosterRow(row), Verdict::Send);
        EXPECT_EQ(row[Unit], QString::fromUtf8(u.sent)) << u.unit;
        EXPECT_EQ(row[Unit2], "区体育局");
    }
    const struct
    {
        const char *gender, *sent;
    } genders[] = {{"男", "男"}, {"男女", "男"}, {"女", "女"}, {"", "女"}, {"M", "女"}, {"未知", "女"}};
    // A text that contains 男 becomes 男, and anything else becomes 女, including an empty cell and
    // M. 男女 therefore gives 男.
    for (const auto &g : genders) {
        SheetRow row = RowWith({{Name, "张三"}, {Gender, g.gender}});
        ReadRosterRow(row);
        EXPECT_EQ(row[Gender], QString::fromUtf8(g.sent)) << g.gender;
    }
    // A name or an ID card is enough to send a row. With neither, a sport still marks it as a data
    // row to skip, while a unit alone ends the data.
    SheetRow sportOnly = RowWith({{Sport, "游泳"}, {Unit, "一中"}});
    EXPECT_EQ(ReadRosterRow(sportOnly), Verdict::Skip);
    SheetRow unitOnly = RowWith({{Unit, "一中"}});
    EXPECT_EQ(ReadRosterRow(unitOnly), Verdict::Stop);
    SheetRow idOnly = RowWith({{IdCard, "3201"}});
    EXPECT_EQ(ReadRosterRow(idOnly), Verdict::Send);
    SheetRow nameOnly = RowWith({{Name, "张三"}});
    EXPECT_EQ(ReadRosterRow(nameOnly), Verdict::Send);
}

TEST_F(RosterImport, RegistrationAndLeavingBodies)
{
    RosterRow row;
    row.name = "张三";
    row.unit = "某市";
    row.sport = "游泳";
    row.gender = "男";
    row.birth = "2010-01-01";
    row.sendingSchool = "选送小学";
    row.school = "体校";
    row.remark = "备";
    // The last value is the organisation's function type. With 0 the school ID SC1 is held but not
    // sent, which the leaving requests below check.
    const Login login{"O1", "FP", "SC1", 0};
    const QString head = R"({"orgid":"O1","functionpass":"FP","sourcemode":"EXCEL",)";
    const QString tail =
        R"("schoolenrollid":"","schooltime":"","trainingtime":"","coach":"","schoolgrade":"",)"
        R"("policestation":"","native":"","householdno":"","familyaddress":"","parentname":"",)"
        R"("parentunit":"","parenttele":"","fromcounty":"","quality":"","trainingstart":"",)"
        R"("trainingend":"","remark":"备","nation":"","doubleunit":"","agreementunit":"","enrollid":"",)"
        R"("nonlocalflag":"","result":"","rankno":"","partner":"")";
    // In this body, type 12 without an ID card, birth and gender are sent, the sending school goes
    // out as school and the training school as schoolreg.
    EXPECT_EQ(DumpJsonText(RegistrationRequest(row, 12, ListKind::Plain, login)),
              head +
                  R"("type":"12","unit":"某市","sport":"游泳","unit2":"","name":"张三","idcard":"",)"
                  R"("birth":"2010-01-01","gender":"男","adress":"","school":"选送小学","schoolreg":"体校",)" +
                  tail + "}");
    RosterRow withId = row;
    withId.idcard = "320102201001011200";
    // In this body, type 11 with an ID card, birth, gender and schoolreg are absent, school holds
    // 体校, and the sending school is not sent.
    EXPECT_EQ(DumpJsonText(RegistrationRequest(withId, 11, ListKind::NewTraining, login)),
              head +
                  R"("type":"11","unit":"某市","sport":"游泳","unit2":"","name":"张三","idcard":"320102201001011200",)"
                  R"("adress":"","school":"体校",)" +
                  tail + "}");
    const Login school{"O1", "FP", "SC1", 6};
    const Json fresh = RegistrationRequest(withId, -2, ListKind::NewTraining, school);
    EXPECT_EQ(Text(fresh["type"]), "-2");
    // A new-training list under function type 6 adds athleteflag 1 as the last key; the same call
    // for a Plain list leaves it out.
    EXPECT_TRUE(DumpJsonText(fresh).endsWith(R"("partner":"","athleteflag":"1"})")) << DumpJson(fresh);
    EXPECT_FALSE(RegistrationRequest(withId, -2, ListKind::Plain, school).contains("athleteflag"));

    EXPECT_EQ(DumpJson(LeavingRequest(withId, school)),
              R"({"orgid":"O1","functionpass":"FP","functype":"10","name":"张三","idcard":"320102201001011200",)"
              R"("sport":"游泳","unit":"某市","remark":"备","schoolid":"SC1","athleteflag":"9"})");
    // The school ID needs both conditions: function type 6 and a school ID that is not empty. Each
    // of these two calls lacks one.
    EXPECT_FALSE(LeavingRequest(withId, login).contains("schoolid"));
    EXPECT_FALSE(LeavingRequest(withId, Login{"O1", "FP", "", 6}).contains("schoolid"));
}

TEST_F(RosterImport, ARosterRegistersItsRowsAndNotesTheFailures)
{
    QList<QStringList> rows = {{"姓名", "单位", "项目", "身份证号", "性别", "出生日期", "学校"}};
    // i is the sheet row, so rows[i - 1] holds it. Rows 3 and 12 carry the refused name: the first
    // failure brings the question, and the later one shows that it is not repeated.
    for (int i = 2; i <= 13; ++i)
        rows << QStringList{i == 3 || i == 12 ? "查无此人" : QStringLiteral("运动员%1").arg(i),
                            "某市体育局",
                            "游泳",
                            "",
                            "男",
                            "2010-01-01",
                            "一中"};
    // Blanks, tabs and line breaks at the ends go; a full-width blank stays.
    rows[3][0] = " \t运动员4\r\n";
    rows[4][0] = QStringLiteral("\u3000运动员5");
    // Row 14 is empty and ends the data, so the complete row 15 is never sent.
    rows << QStringList{"", "", "", "", "", "", ""} << QStringList{"张三", "一中", "游泳", "", "", "", ""};
    const QString path = Sheet("运动员注册名单.xlsx", rows);
    dm->OrgFuncType = 6;
    // Yes starts the run, and No to stopping after row 3 lets rows 4 to 13 go out.
    dialogs->answers = {DialogService::Yes, DialogService::No};
    QStringList texts;
    // The label keeps only its latest text, so each one is copied as progress is reported.
    onProgress = [&](int) { texts << label.text(); };
    EXPECT_EQ(dm->ImportAthleteRoster(path, "IGNORED", "", 11, &label), 0);

    const auto bodies = Bodies(QStringLiteral("APP_Athlete_Registration"));
    // Rows 2 to 13 make twelve requests, the two refused ones included. Body n belongs to row n +
    // 2.
    ASSERT_EQ(bodies.size(), 12u);
    // The organisation in the request is O1, not the argument of the call.
    EXPECT_EQ(Text(bodies[0]["orgid"]), "O1");
    EXPECT_EQ(Text(bodies[0]["unit"]), "某市");
    EXPECT_EQ(Text(bodies[0]["school"]), "一中");
    // Function type 6 alone adds no flag; the path of this list gives the Plain kind.
    EXPECT_FALSE(bodies[0].contains("athleteflag"));
    EXPECT_EQ(Text(bodies[2]["name"]), "运动员4");
    EXPECT_EQ(Text(bodies[3]["name"]), QStringLiteral("\u3000运动员5"));
    EXPECT_TRUE(Bodies(QStringLiteral("APP_Athlete_Set_Flags")).empty());
    // The function pass is fetched at the start and again after the confirmation.
    EXPECT_EQ(SqlTexts().filter("Info_Staff").size(), 2);
    // The first failure asks; the second is told in the progress text.
    EXPECT_EQ(dialogs->questions.value(1), Shown("身份证号有误\r\r运动员信息添加失败，是否终止导入进程？"
                                                 "\r如果继续导入，后续类似错误将不再提示，仅在文档中标注 。"));
    EXPECT_EQ(dialogs->questions.size(), 2);
    EXPECT_EQ(texts.value(0), "第2行导入成功");
    EXPECT_TRUE(texts.contains("第12行导入失败，身份证号有误"));
    EXPECT_EQ(label.text(), "已完成上传，已导入10行，导入失败2行（第3、12行），第14行为空，其后的数据未导入");
    // Two columns right of the header scan's end (the second empty header, column 9).
    const QStringList notes = Column(path, 11);
    EXPECT_EQ(notes.value(0), NoteHeader);
    // The notes are indexed from the title row, so entry 2 is row 3 and entry 11 is row 12. Rows
    // that were imported keep an empty note.
    EXPECT_EQ(notes.value(2), "身份证号有误");
    EXPECT_EQ(notes.value(11), "身份证号有误");
    EXPECT_EQ(notes.value(1), "");
}

TEST_F(RosterImport, ALeavingListOnlySetsFlags)
{
    const QList<QStringList> rows = {{"姓名", "单位", "项目", "身份证号", "备注"},
                                     {"张三", "一中", "游泳", "320102201001011200", "伤病"}};
    dm->OrgFuncType = 6;
    dm->SchoolID = QStringLiteral("SC1");
    // The file name says nothing about leaving; the folder 退役 makes this a leaving list.
    EXPECT_EQ(dm->ImportAthleteRoster(Sheet("退役/名单.xlsx", rows), "O1", "SC1", 12, &label), 0);
    dm->SchoolID.clear();
    // The second run asks for its own confirmation. With the school ID cleared, its request must
    // leave out schoolid although the function type is still 6.
    dialogs->answers = {DialogService::Yes};
    EXPECT_EQ(dm->ImportAthleteRoster(Sheet("退训名单.xlsx", rows), "O1", "", 12, &label), 0);
    EXPECT_TRUE(Bodies(QStringLiteral("APP_Athlete_Registration")).empty());
    const auto flags = Bodies(QStringLiteral("APP_Athlete_Set_Flags"));
    // One request from each of the two runs, in the order of the calls.
    ASSERT_EQ(flags.size(), 2u);
    EXPECT_EQ(DumpJson(flags[0]),
              R"({"orgid":"O1","functionpass":"FP1","functype":"10","name":"张三","idcard":"320102201001011200",)"
              R"("sport":"游泳","unit":"一中","remark":"伤病","schoolid":"SC1","athleteflag":"9"})");
    EXPECT_FALSE(flags[1].contains("schoolid"));
    EXPECT_EQ(label.text(), "已完成上传，已导入1行");
}
