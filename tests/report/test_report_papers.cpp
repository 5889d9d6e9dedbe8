// One person's papers drawn by the report library bound by name, against the service stand-in:
// the selects and GETs the service receives, and the PDF and .xlsx a reader gets.
#include "Paginex.h"
#include "PaginexTestSupport.h"
#include "ReportPaperSql.h"
#include "ServiceStandIn.h"
#include "TextUtil.h"
#include "Workbook.h"

#include <QBuffer>
#include <QDir>
#include <QImage>
#include <QLibrary>
#include <QTemporaryDir>
#include <QTest>
#include <gtest/gtest.h>
#include <optional>

namespace {

// Resolves an exported function of the report library by name and casts it to the pointer type F.
// The cast itself checks nothing at run time, so F has to match the real signature; CALL
// guarantees that as far as the header does.
template <typename F> F Entry(const char *name)
{
    // A static in a template exists once for each F, so entry points with the same signature share
    // one QLibrary object and those with another signature get their own for the same file. The
    // isLoaded test keeps later calls from loading again.
    static QLibrary library(QStringLiteral(PAGINEX_LIBRARY));
    if (!library.isLoaded())
        library.load();
    // An unknown name resolves to null, and callers invoke the result straight away, so the name
    // has to be exported unmangled.
    return reinterpret_cast<F>(library.resolve(name));
}
// The type comes from the header's declaration and the symbol from the same token turned into a
// string, so a wrong argument list fails to compile. The address inside decltype is never
// evaluated, so the test needs no link-time reference to the function. CALL(X)(a, b) resolves X
// and then calls it.
#define CALL(name) Entry<decltype(&::name)>(#name)

// Makes a small picture that really decodes, as base64 text, the form in which the photo replies
// carry it. Tests then count images in the PDF, so its colour and size don't matter.
QString Png()
{
    QImage image(30, 40, QImage::Format_RGB32);
    image.fill(Qt::darkCyan);
    QByteArray bytes;
    QBuffer buffer(&bytes);
    buffer.open(QIODevice::WriteOnly);
    image.save(&buffer, "PNG");
    return QString::fromLatin1(bytes.toBase64());
}

// One full athlete record in which only the id and the name vary. Several values come back in
// requests or combined on paper: AthleteType 12 is sent when the photo titles are asked for,
// SchoolID SC01 when the school lists are, BoardFeeType and BoardStandard are expected as 全托/A档,
// and the two dorm fields as 3号楼201. Changing a value here means changing the expectations below.
Json AthleteRow(const char *id, const char *name)
{
    return Json{{"fGlid", id},
                {"fxm", name},
                {"fxb", "男"},
                {"fcsny", "2012-07"},
                {"idcardno", "320102201207071206"},
                {"fGl", "14"},
                {"fQG", "江苏南京"},
                {"fdbdw", "演示市体育运动学校一部"},
                {"fcsxm", "游泳"},
                {"fXJLXM", "王教练"},
                {"fXTXMC", "本校"},
                {"fZJZCH", "ZC2024007"},
                {"fXJDAH", "XJ0007"},
                {"fBKDD", "初二"},
                {"fSFSWHJ", "1"},
                {"fjzxm", "周家长"},
                {"fJZSJ", ""},
                {"fJZDH", "025-84000007"},
                {"fBZ", "备注文字"},
                {"fXRXSJ", "2024-09-01"},
                {"fCXSJ", "2022-03-01"},
                {"AthleteType", "12"},
                {"SchoolID", "SC01"},
                {"SchoolStatus", "6"},
                {"Grade", "初二年级"},
                {"Quality", "城镇"},
                {"TrainingType", ""},
                {"Type", "临时集训"},
                {"fromUnit", "演示市第一中学"},
                {"FromCounty", ""},
                {"fromUnitMaster", "陈教练"},
                {"ClassName", "初二(1)班"},
                {"BoardFeeType", "全托"},
                {"BoardStandard", "A档"},
                {"DormBuildingNo", "3号楼"},
                {"DormRoomNo", "201"},
                {"TeamDate", "2025-06-01"},
                {"TeamDateEnd", "2025-08-31"},
                {"FeedUnit", "省游泳队"},
                {"FeedType", "试训"},
                {"leaveschoolDate", "2025-09-01"},
                {"whyleaveschool", "输送省队"}};
}

// One staff record whose type the caller picks: 23 is expected to give a coach's paper and 27 a
// judge's. JudgeClass and the sizes are filled for both, so their absence from the coach's paper
// shows that the type decides, not an empty field.
Json StaffRow(const char *type)
{
    return Json{{"StaffID", "C1"},         {"StaffType", type},       {"Name", "王建国"},
                {"Gender", "男"},          {"birthMonth", "1975-03"}, {"IDCard", "32010219750312001X"},
                {"Unit", "演示市体校"},    {"Sport", "游泳"},         {"SchoolName", "演示市体育运动学校"},
                {"Department", "训练科"},  {"Duty", "主教练"},        {"Professional", "高级教练"},
                {"Education", "本科"},     {"Major", "运动训练"},     {"School", "南京体育学院"},
                {"graduateYear", "1998"},  {"masterYear", "1999-09"}, {"Mobile", "13800000011"},
                {"PowerName", "教练用户"}, {"StatusStr", "正常用户"}, {"JudgeClass", "国家级"},
                {"Height", "176"},         {"Weight", "68"},          {"ShirtSize", "XL"},
                {"PantsSize", "32号"},     {"ShoeSize", "42码"}};
}

class PaperTest : public ::testing::Test
{
protected:
    void SetUp() override
    {
        // Checked first because the paths set next, and each file the tests save, lie in this
        // directory.
        ASSERT_TRUE(tmp.isValid());
        // Moves the home directory into the temporary one, so files saved to Documents land there;
        // the staff test opens its workbook from that place. XDG_CONFIG_HOME is set as well
        // because an inherited value would take precedence over HOME for settings.
        qputenv("HOME", QFile::encodeName(tmp.path()));
        qputenv("XDG_CONFIG_HOME", QFile::encodeName(tmp.filePath(QStringLiteral("config"))));
        ASSERT_TRUE(standIn.Start());
        // The last two values turn up again as the path segment user1|staff1, which the staff test
        // checks in the résumé request.
        CALL(ReportSetUserID)("88", "user1", "staff1");
        // The temporary made by N lives until the end of the full expression, so the pointer stays
        // valid during the call but not after it.
        CALL(ReportSetOrgServer)(N(standIn.Host()).constData(), standIn.Port());
        CALL(ReportShowForm)();
        // Photo id 0 is one for which the athlete paper goes on to fetch the photo; a title with
        // id 12 is used later for the opposite case.
        standIn.On(QStringLiteral("APP_Get_Athlete_PhotoTitles"),
                   StandInReply::Rows(Json::array({{{"phototitle", "正面免冠照"}, {"photoid", "0"}}})));
        standIn.On(QStringLiteral("APP_Get_Athlete_Photo"),
                   StandInReply::Rows(Json::array({{{"photo", ToUtf8(Png())}}})));
        standIn.On(QStringLiteral("APP_Coach_Get_pic"), StandInReply::Rows(Json::array({{{"photo", ToUtf8(Png())}}})));
        // Each list gets one row whose title is made from its own interface name, so the tests can
        // tell which list was printed. Adding 15 skips the prefix APP_School_Get_, which leaves
        // for example "FamilyList 一行".
        for (const char *list : {"APP_School_Get_FamilyList", "APP_School_Get_ResumeList", "APP_School_Get_LevelList"})
            standIn.On(QString::fromLatin1(list),
                       StandInReply::Rows(
                           Json::array({{{"title", std::string(list + 15) + " 一行"}, {"details", "详细情况"}}})));
    }

    void TearDown() override { standIn.Stop(); }

    // Saves whatever the report window shows at the moment, so it must follow the print call under
    // test, and a second name is needed to keep an earlier PDF. It uses EXPECT because ASSERT
    // can't be used in a function that returns a value.
    QString pdf(const QString &name)
    {
        const QString path = tmp.filePath(name);
        EXPECT_TRUE(SavePdf(ReportWindow(), path));
        return path;
    }

    std::vector<RecordedRequest> requestsOf(const QString &name) const
    {
        std::vector<RecordedRequest> out;
        for (const RecordedRequest &r : standIn.Requests())
            if (r.interfaceName == name)
                out.push_back(r);
        return out;
    }

    // Looks for each string anywhere in the text, with no check of order or position. A failure
    // prints the missing string and the whole text, and the loop goes on so that one run reports
    // every string not found.
    static void expectTexts(const QString &text, const QStringList &expected)
    {
        for (const QString &e : expected)
            EXPECT_TRUE(text.contains(e)) << e.toStdString() << "\n" << text.toStdString();
    }

    QTemporaryDir tmp;
    ServiceStandIn standIn;
};

using AthleteEntry = void (*)(const char *, const char *, int32_t);

// Prints the same record through three entry points, so the differences between the papers come
// from the entry point alone. For each one it checks what was requested first and then what the
// saved PDF holds.
TEST_F(PaperTest, AthletePapersShowTheRecordTheSchoolBlockAndThePhoto)
{
    standIn.OnSql(QStringLiteral("tbAthlete_Info a"), StandInReply::Rows(Json::array({AthleteRow("AT7", "周小军")})));
    const struct
    {
        const char *name;
        AthleteEntry entry;
        QStringList expected;
        // Labels that must not appear, such as the class and the parents' section on the plain
        // paper, even though the record holds a class and a parent.
        QStringList absent;
    } cases[] = {
        {"PrnAthletePaper",
         CALL(PrnAthletePaper),
         {"运动员注册登记表",
          "姓名",
          "周小军",
          "出生年月",
          "2012-07",
          "身份证号",
          "320102201207071206",
          "参赛年龄",
          "江苏南京",
          "演示市体育运动学校一部",
          "注册号",
          "ZC2024007",
          "学籍号",
          "XJ0007",
          "初二",
          "外地户籍",
          "是",
          "周家长",
          "025-84000007",
          "备注文字"},
         {"班级", "家长资料"}},
        {"PrnAthletePaper_School",
         CALL(PrnAthletePaper_School),
         {"体校运动员资料表",
          "周小军",
          "班级",
          "初二(1)班",
          "初二年级",
          "入校时间",
          "2024-09-01",
          "从训时间",
          "临时集训",
          "在校状态",
          "集训",
          "选送单位",
          "演示市第一中学",
          "选送教练",
          "陈教练",
          "学生类别",
          "城镇",
          "伙食费类别",
          "全托/A档",
          "宿舍",
          "3号楼201",
          "家长资料",
          "FamilyList 一行",
          "从训简历",
          "ResumeList 一行",
          "运动等级",
          "LevelList 一行",
          "详细情况"},
         {}},
        {"PrnAthletePaper_School_Approve",
         CALL(PrnAthletePaper_School_Approve),
         {"体校运动员进队离队审批表",
          "周小军",
          "进队",
          "入队时间",
          "集训时间",
          "招收地区",
          "演示市第一中学",
          "离队",
          "集训开始",
          "2025-06-01",
          "集训截止",
          "2025-08-31",
          "离队时间",
          "2025-09-01",
          "离校原因/去向",
          "输送省队",
          "输送单位",
          "省游泳队",
          "输送类别",
          "试训",
          "审批意见"},
         {"家长姓名", "周家长"}},
    };
    for (const auto &c : cases) {
        SCOPED_TRACE(c.name);
        // Without this, front() and the size checks below would see the requests of the paper
        // printed before.
        standIn.ClearRequests();
        c.entry("88", "AT7", 1);
        // Both sides use the library's own select builder, so this checks that the caller's ids
        // reach it unchanged. The wording of the select is pinned in the PaperSql test at the end.
        EXPECT_EQ(requestsOf(QStringLiteral("APP_Open_Sql")).front().sql,
                  Paginex::AthletePaperSql(QStringLiteral("88"), QStringLiteral("AT7")));
        const auto photo = requestsOf(QStringLiteral("APP_Get_Athlete_Photo"));
        ASSERT_EQ(photo.size(), 1u);
        // mid(2) drops the two leading path segments and leaves the arguments of the call:
        // organisation, athlete and photo id, here the 0 that SetUp's title carries.
        EXPECT_EQ(photo.front().suffixParts.mid(2), (QStringList{"88", "AT7", "0"}));
        // The 12 is the AthleteType of the record, so the titles can only be asked for once the
        // select has been answered.
        EXPECT_EQ(requestsOf(QStringLiteral("APP_Get_Athlete_PhotoTitles")).front().suffixParts.mid(2),
                  (QStringList{"88", "12"}));
        const QString path = pdf(QString::fromLatin1(c.name) + QStringLiteral(".pdf"));
        const QString text = PdfText(path);
        expectTexts(text, c.expected);
        for (const QString &a : c.absent)
            EXPECT_FALSE(text.contains(a)) << a.toStdString();
        // Exactly one image means the base64 photo was decoded and drawn; the paper must also
        // still fit on a single page.
        EXPECT_EQ(PdfImages(path), 1);
        EXPECT_EQ(PdfPages(path), 1);
        // The lists are asked for with the athlete's school, by the school paper only.
        const auto family = requestsOf(QStringLiteral("APP_School_Get_FamilyList"));
        // Resolving the same name again yields the same address, so comparing pointers picks out
        // the school paper. The expected count is 1 for it and 0 for the other two.
        ASSERT_EQ(family.size(), c.entry == CALL(PrnAthletePaper_School) ? 1u : 0u);
        if (!family.empty()) {
            // SC01 is taken from the fetched record, not from the caller, who passes only the
            // organisation and the athlete.
            EXPECT_EQ(family.front().suffixParts.mid(2), (QStringList{"88", "SC01", "AT7"}));
        }
    }
    // The files are named by the title and the athlete's name.
    CALL(ReportSaveToExcelDir)(N(tmp.path()).constData());
    // The approval paper was the last one printed in the loop, so it is the report shown when the
    // directory export runs.
    EXPECT_TRUE(QFile::exists(tmp.filePath(QStringLiteral("体校运动员进队离队审批表-周小军.xlsx"))));
}

// Uses ids with a quote and a slash, since each matters in one place only: the quote would end an
// SQL string and the slash would split a URL path.
TEST_F(PaperTest, IdsAreQuotedInTheSelectAndStayOneSegmentInPaths)
{
    standIn.OnSql(QStringLiteral("tbAthlete_Info a"), StandInReply::Rows(Json::array({AthleteRow("A'1/2", "甲")})));
    CALL(PrnAthletePaper_School)("8'8", "A'1/2", 1);
    const QString sql = requestsOf(QStringLiteral("APP_Open_Sql")).front().sql;
    // Each quote is doubled inside its literal, so 8'8 becomes '8''8' and A'1/2 becomes 'A''1/2';
    // the slash needs no change in SQL.
    EXPECT_TRUE(sql.endsWith(QStringLiteral(" where a.OrgID='8''8' and a.fGlid='A''1/2'"))) << sql.toStdString();
    const auto photo = requestsOf(QStringLiteral("APP_Get_Athlete_Photo"));
    ASSERT_EQ(photo.size(), 1u);
    // Here the quote stays single, because SQL doubling must not leak into paths, and A'1/2
    // arrives as one element where a raw slash would have made two.
    EXPECT_EQ(photo.front().suffixParts.mid(2), (QStringList{"8'8", "A'1/2", "0"}));
    EXPECT_EQ(requestsOf(QStringLiteral("APP_School_Get_LevelList")).front().suffixParts.mid(2),
              (QStringList{"8'8", "SC01", "A'1/2"}));
}

// Covers three ways to end up without a picture, and checks that the rest of the paper is printed
// in each of them.
TEST_F(PaperTest, APhotoIsShownOnlyWhenThePageWouldShowItAndReadable)
{
    standIn.OnSql(QStringLiteral("tbAthlete_Info a"), StandInReply::Rows(Json::array({AthleteRow("AT7", "周小军")})));
    const struct
    {
        const char *what, *titleID;
        // Left empty when the current photo reply should stay in force. The first case relies on
        // that: SetUp's valid picture is still registered, so its absence can only come from the
        // title id.
        std::optional<StandInReply> photo;
        bool asked;
        const char *shown;
    } cases[] = {
        {"first title 12: not the page's photo", "12", std::nullopt, false, "无照片"},
        {"read fails", "0", StandInReply::Code(-1, QStringLiteral("没有图片")), true, "无照片"},
        {"bytes are no picture", "20",
         StandInReply::Rows(
             Json::array({{{"photo", ToUtf8(QString::fromLatin1(QByteArray("not a picture").toBase64()))}}})),
         true, "照片无法显示"},
    };
    // Replies registered in one case remain for the next, so the case that needs SetUp's good
    // photo has to stay first.
    for (const auto &c : cases) {
        SCOPED_TRACE(c.what);
        standIn.On(QStringLiteral("APP_Get_Athlete_PhotoTitles"),
                   StandInReply::Rows(Json::array({{{"phototitle", "照片"}, {"photoid", c.titleID}}})));
        if (c.photo)
            standIn.On(QStringLiteral("APP_Get_Athlete_Photo"), *c.photo);
        standIn.ClearRequests();
        CALL(PrnAthletePaper)("88", "AT7", 1);
        // Separates a photo that was never requested from one that was requested and couldn't be
        // used; both print without an image.
        EXPECT_EQ(!requestsOf(QStringLiteral("APP_Get_Athlete_Photo")).empty(), c.asked);
        const QString path = pdf(QStringLiteral("photo-%1.pdf").arg(QString::fromLatin1(c.titleID)));
        EXPECT_EQ(PdfImages(path), 0);
        const QString text = PdfText(path);
        // A photo not asked for or not read gives 无照片, while data that arrives but can't be
        // decoded gives 照片无法显示.
        EXPECT_TRUE(text.contains(QString::fromUtf8(c.shown))) << text.toStdString();
        EXPECT_TRUE(text.contains(QStringLiteral("周小军")));
    }
}

// When the record can't be read, the paper consists of its title and one sentence. The second half
// covers a smaller failure, where the record is there but one of its lists is not.
TEST_F(PaperTest, MissingEmptyAndFailedReadsSaySoWithoutAForm)
{
    // The patterns match on the id in the where clause, so the empty and the failing replies can
    // be registered side by side and the id passed selects one.
    standIn.OnSql(QStringLiteral("fGlid='NONE'"), StandInReply::Rows(Json::array()));
    standIn.OnSql(QStringLiteral("StaffID='NONE'"), StandInReply::Rows(Json::array()));
    standIn.OnSql(QStringLiteral("fGlid='BROKEN'"), StandInReply::Code(-7, QStringLiteral("数据库连接失败")));
    const struct
    {
        const char *what;
        std::function<void()> call;
        // False for an empty id and for one of blanks only: both must be answered without asking
        // the service.
        bool sends;
        // For staff the title is the general 人员 one, since the type that would make it a coach's
        // or a judge's title comes with the record.
        const char *title, *sentence;
    } cases[] = {
        {"missing athlete", [] { CALL(PrnAthletePaper)
                                 ("88", "NONE", 1); }, true, "运动员注册登记表",
         "没有找到编号为 NONE 的运动员资料。"},
        {"missing staff member", [] { CALL(PrnCoachPaper)
                                      ("88", "NONE", 1); }, true, "人员资料登记表",
         "没有找到编号为 NONE 的人员资料。"},
        {"empty athlete id", [] { CALL(PrnAthletePaper_School)
                                  ("88", "", 1); }, false, "体校运动员资料表",
         "没有找到编号为 的运动员资料。"},
        {"empty staff id", [] { CALL(PrnCoachPaper_Enroll)
                                ("88", " ", 1); }, false, "人员注册登记表",
         "没有找到编号为 的人员资料。"},
        {"failed select", [] { CALL(PrnAthletePaper_School_Approve)
                               ("88", "BROKEN", 1); }, true,
         "体校运动员进队离队审批表", "报表数据查询失败：数据库连接失败"},
    };
    int k = 0;
    for (const auto &c : cases) {
        SCOPED_TRACE(c.what);
        standIn.ClearRequests();
        c.call();
        // Exactly one request also proves that the paper stops after the select and asks for no
        // photo titles, photo or lists.
        EXPECT_EQ(standIn.RequestCount(), c.sends ? 1u : 0u);
        const QString text = PdfText(pdf(QStringLiteral("unread%1.pdf").arg(++k)));
        EXPECT_TRUE(text.contains(QString::fromUtf8(c.title))) << text.toStdString();
        EXPECT_TRUE(text.contains(QString::fromUtf8(c.sentence))) << text.toStdString();
        // 姓名 is a label of the filled form and occurs in none of the titles or sentences above, so
        // finding it would mean an empty form was drawn.
        EXPECT_FALSE(text.contains(QStringLiteral("姓名"))) << text.toStdString();
    }

    // A list that fails or is empty says so in place of its rows.
    standIn.OnSql(QStringLiteral("tbAthlete_Info a"), StandInReply::Rows(Json::array({AthleteRow("AT7", "周小军")})));
    // One list fails, one is empty and the résumé list keeps SetUp's row, so the check below shows
    // that each section is handled on its own.
    standIn.On(QStringLiteral("APP_School_Get_FamilyList"), StandInReply::Code(-1, QStringLiteral("服务忙")));
    standIn.On(QStringLiteral("APP_School_Get_LevelList"), StandInReply::Rows(Json::array()));
    CALL(PrnAthletePaper_School)("88", "AT7", 1);
    const QString text = PdfText(pdf(QStringLiteral("lists.pdf")));
    expectTexts(text, {"家长资料读取失败：服务忙", "ResumeList 一行", "暂无运动等级记录。"});
}

TEST_F(PaperTest, WithNextAddsPapersUnderTheReportShown)
{
    // Replies are keyed by athlete id so that each paper carries its own name, which is how the
    // page checks tell them apart.
    standIn.OnSql(QStringLiteral("fGlid='AT1'"), StandInReply::Rows(Json::array({AthleteRow("AT1", "张小明")})));
    standIn.OnSql(QStringLiteral("fGlid='AT2'"), StandInReply::Rows(Json::array({AthleteRow("AT2", "李小红")})));
    CALL(PrnAthletePaper_WithNext)("88", "AT1", 0);
    CALL(PrnAthletePaper_School_Approve_WithNext)("88", "AT2", 1);
    const QString both = pdf(QStringLiteral("both.pdf"));
    // Each paper takes a page of its own, in the order of the calls, and papers of different kinds
    // can be joined in one report.
    EXPECT_EQ(PdfPages(both), 2);
    EXPECT_TRUE(PdfText(both, 1).contains(QStringLiteral("张小明")));
    EXPECT_TRUE(PdfText(both, 2).contains(QStringLiteral("李小红")));
    EXPECT_TRUE(PdfText(both, 2).contains(QStringLiteral("体校运动员进队离队审批表")));

    // A plain paper after them starts anew.
    CALL(PrnAthletePaper)("88", "AT2", 1);
    const QString alone = pdf(QStringLiteral("alone.pdf"));
    EXPECT_EQ(PdfPages(alone), 1);
    EXPECT_FALSE(PdfText(alone).contains(QStringLiteral("张小明")));
}

// Covers the joining of medical records by the last argument of the call, and a section too long
// for one page.
TEST_F(PaperTest, MedicalRecordsPrintOnePageEachAndLongSectionsRunOn)
{
    standIn.OnSql(QStringLiteral("tbAthlete_Info a"), StandInReply::Rows(Json::array({AthleteRow("AT7", "周小军")})));
    QStringList longLines;
    // Numbered lines make a loss at a page break visible; 200 of them are more than one page
    // holds.
    for (int i = 1; i <= 200; ++i)
        longLines << QStringLiteral("第%1行建议").arg(i);
    // Builds each reply from the date found in the select: the text after TrainingDate=' up to the
    // next quote, so TrainingDate='2026-03-05' yields 2026-03-05. The captured longLines must
    // outlive every call that reads a record.
    standIn.OnSql(QStringLiteral("from tbAthlete_Medical"), [&](const RecordedRequest &r) {
        const QString date = r.sql.section(QStringLiteral("TrainingDate='"), 1).section(u'\'', 0, 0);
        if (date == u"2026-01-01")
            return StandInReply::Rows(Json::array());
        // Only 2025-12-31 gets the long advice; the other dates need to stay short, as the test
        // expects one page for each.
        const QString advice =
            date == u"2025-12-31" ? longLines.join(QStringLiteral("\r\n")) : QStringLiteral("多休息");
        return StandInReply::Rows(Json::array({{{"TrainingDate", ToUtf8(date)},
                                                {"Described", ToUtf8(date + QStringLiteral("主诉\r\n第二行"))},
                                                {"Checked", "心率正常"},
                                                {"Special", "无"},
                                                {"Physiological", "血常规正常"},
                                                {"Diagnose", "轻度疲劳"},
                                                {"Adviced", ToUtf8(advice)}}}));
    });
    const char *dates[] = {"2026-11-20", "2026-03-05", "2025-06-01"};
    // The first call passes 1 and starts a new printout, the next two pass 0 and add to it, giving
    // three pages in call order.
    for (int i = 0; i < 3; ++i)
        CALL(Print_Medical_Paper)("88", "AT7", dates[i], i == 0 ? 1 : 0);
    // The last request received is the select for the third date, so nothing is fetched after the
    // medical record itself.
    const QString sql = standIn.LastRequest().sql;
    EXPECT_EQ(sql, Paginex::MedicalPaperSql(QStringLiteral("88"), QStringLiteral("AT7"), QStringLiteral("2025-06-01")));
    EXPECT_TRUE(sql.contains(QStringLiteral("convert(varchar(max),convert(varbinary(max),Described)) as Described")));
    const QString three = pdf(QStringLiteral("medical.pdf"));
    // Stops here on a wrong count, because the loop reads pages 1 to 3 and pairs page n with
    // dates[n - 1].
    ASSERT_EQ(PdfPages(three), 3);
    for (int page = 1; page <= 3; ++page) {
        const QString text = PdfText(three, page);
        SCOPED_TRACE(page);
        expectTexts(text, {"运动员医疗记录", "周小军", "医疗日期", QString::fromLatin1(dates[page - 1]), "主诉",
                           QString::fromLatin1(dates[page - 1]) + "主诉", "第二行", "检查", "心率正常", "特殊检查",
                           "生化检查", "血常规正常", "诊断及处理意见", "轻度疲劳", "对训练的建议", "多休息"});
    }

    // A flag-0 call with nothing of its own shown starts a printout; a long section runs on.
    CALL(StandardTable)
    ("select 1 from tbOther", "a", "A", "60C", "", N(QStringLiteral("其他")).constData(), "", "", 0, 0, 40);
    // The table printed just before has replaced the medical records, so this 0 has nothing to add
    // to and must not append to the table.
    CALL(Print_Medical_Paper)("88", "AT7", "2025-12-31", 0);
    const QString runOn = pdf(QStringLiteral("runon.pdf"));
    // A lower bound, because the exact number of pages depends on font metrics.
    EXPECT_GE(PdfPages(runOn), 2);
    const QString text = PdfText(runOn);
    // Lines from the start, the middle and the end show that the section carries on across the
    // break instead of being cut off.
    expectTexts(text, {"第1行建议", "第100行建议", "第200行建议", "运动员医疗记录"});
    EXPECT_FALSE(text.contains(QStringLiteral("其他")));

    // A record not there says so.
    CALL(Print_Medical_Paper)("88", "AT7", "2026-01-01", 1);
    EXPECT_TRUE(PdfText(pdf(QStringLiteral("none.pdf")))
                    .contains(QStringLiteral("没有找到编号为 AT7 的 2026-01-01 的医疗记录。")));
}

// Prints a coach's data paper, the registration paper and a judge's data paper from nearly the
// same record, so the lists are tied to the entry point and the judge's fields to the type.
TEST_F(PaperTest, StaffPapersShowTheRecordThePhotoAndTheRegistrationLists)
{
    // The bracket is escaped because the text is matched as a pattern; the two spaces are those of
    // the select itself.
    standIn.OnSql(QStringLiteral("from  \\(Info_Staff a"), StandInReply::Rows(Json::array({StaffRow("23")})));
    standIn.On(QStringLiteral("APP_Coach_Get_Resume"),
               StandInReply::Rows(Json::array({{{"startdate", "2005-09-01"},
                                                {"enddate", "2012-08-31"},
                                                {"years", "7"},
                                                {"unit", "演示市第二中学"},
                                                {"sport", "游泳"},
                                                {"event", "自由泳"},
                                                {"post", "主教练"},
                                                {"bestresult", "省运会第二名"}}})));
    standIn.On(QStringLiteral("APP_Coach_Get_Training"),
               StandInReply::Rows(Json::array({{{"startdate", "2019-07-01"},
                                                {"enddate", "2019-07-15"},
                                                {"trainingclass", "国家级教练员岗位培训班"},
                                                {"unit", "国家体育总局"},
                                                {"place", "北京"},
                                                {"teacher", "李老师"},
                                                {"trainingmode", "脱产"},
                                                {"trainingtype", "国家级"},
                                                {"result", "合格"}}})));
    // This list fails on purpose, so the registration paper has to show the reason in that section
    // and still print the other two.
    standIn.On(QStringLiteral("APP_Coach_Get_Research"), StandInReply::Code(-1, QStringLiteral("暂无")));
    // Labels and values that both the data paper and the registration paper must show.
    const QStringList grid = {"王建国",     "1975-03",     "32010219750312001X",
                              "演示市体校", "所属体校",    "演示市体育运动学校",
                              "工作单位",   "训练科",      "岗位/职务",
                              "主教练",     "职称",        "高级教练",
                              "学历",       "本科",        "专业",
                              "运动训练",   "毕业学校",    "南京体育学院",
                              "毕业时间",   "1998",        "开始任教",
                              "1999-09",    "13800000011", "用户权限",
                              "教练用户",   "正常用户"};

    CALL(PrnCoachPaper)("88", "C1", 1);
    // The select has to be the very first request; the photo is asked for after it.
    EXPECT_EQ(standIn.Requests().front().sql, Paginex::StaffPaperSql(QStringLiteral("88"), QStringLiteral("C1")));
    // The titles are asked for with 43, not with the StaffType 23 of the record.
    EXPECT_EQ(requestsOf(QStringLiteral("APP_Get_Athlete_PhotoTitles")).front().suffixParts.mid(2),
              (QStringList{"88", "43"}));
    EXPECT_EQ(requestsOf(QStringLiteral("APP_Coach_Get_pic")).front().suffixParts.mid(2),
              (QStringList{"88", "C1", "0", "0"}));
    const QString data = pdf(QStringLiteral("coach.pdf"));
    EXPECT_EQ(PdfImages(data), 1);
    QString text = PdfText(data);
    expectTexts(text, QStringList{"教练员资料登记表"} + grid);
    EXPECT_FALSE(text.contains(QStringLiteral("执教简历")));
    // The record does hold a judge class, so this shows that the coach's paper leaves it out
    // because of the type.
    EXPECT_FALSE(text.contains(QStringLiteral("裁判级别")));

    // The registration paper adds the lists, asked for anonymously with the caller's user and staff id.
    standIn.ClearRequests();
    CALL(PrnCoachPaper_Enroll)("88", "C/1", 1);
    const auto resume = requestsOf(QStringLiteral("APP_Coach_Get_Resume"));
    ASSERT_EQ(resume.size(), 1u);
    // mid(1) keeps one segment more than the other checks, to include the user and staff ids given
    // in SetUp. C/1 must again arrive as a single segment.
    EXPECT_EQ(resume.front().suffixParts.mid(1), (QStringList{"user1|staff1", "88", "C/1"}));
    text = PdfText(pdf(QStringLiteral("enroll.pdf")));
    expectTexts(text, QStringList{"教练员注册登记表", "执教简历", "执教年限", "执教单位", "演示市第二中学",
                                  "省运会第二名", "培训经历", "培训班名称", "国家级教练员岗位培训班", "国家体育总局",
                                  "培训形式", "脱产", "科研情况", "科研情况读取失败：暂无"} +
                          grid);

    // A judge's paper adds the judge's class and sizes; the Excel button writes labels and values.
    standIn.OnSql(QStringLiteral("from  \\(Info_Staff a"), StandInReply::Rows(Json::array({StaffRow("27")})));
    CALL(PrnCoachPaper)("88", "J1", 1);
    text = PdfText(pdf(QStringLiteral("judge.pdf")));
    expectTexts(text, QStringList{"裁判员资料登记表", "裁判级别", "国家级", "身高", "176", "体重", "68", "上衣尺码",
                                  "XL", "裤子尺码", "32号", "鞋子尺码", "42码"});
    // Clicks the window's own button, so no path is passed in; the file goes to Documents under
    // the temporary home and is named from title and person.
    ReportWindow()->findChild<QPushButton *>(QStringLiteral("btnSaveExcel"))->click();
    const auto book = Workbook::Open(tmp.filePath(QStringLiteral("Documents/裁判员资料登记表-王建国.xlsx")));
    ASSERT_TRUE(book);
    // Row 1 holds the title; from row 2 on, labels stand in odd columns with their values directly
    // to the right.
    EXPECT_EQ(book->Cells(1, 1), QStringLiteral("裁判员资料登记表"));
    EXPECT_EQ(book->Cells(2, 1), QStringLiteral("姓名"));
    EXPECT_EQ(book->Cells(2, 2), QStringLiteral("王建国"));
    EXPECT_EQ(book->Cells(2, 3), QStringLiteral("性别"));
    EXPECT_EQ(book->Cells(2, 4), QStringLiteral("男"));
    bool shoe = false;
    // Searches rows 2 to 19 and label columns 1, 3 and 5 instead of one fixed cell, so adding a
    // field before the shoe size doesn't break the check.
    for (int row = 2; row < 20; ++row)
        for (int col = 1; col < 6; col += 2)
            shoe = shoe || (book->Cells(row, col) == u"鞋子尺码" && book->Cells(row, col + 1) == u"42码");
    EXPECT_TRUE(shoe);
}

} // namespace

// The papers' selects as the service receives them, values quoted by the one helper.
TEST(PaperSql, SelectsReadOneRecordByItsKeys)
{
    // Compared in full, spaces included, so any edit to the select shows up here. O'1 has to
    // appear as 'O''1'.
    EXPECT_EQ(Paginex::StaffPaperSql(QStringLiteral("O'1"), QStringLiteral("C1")),
              QStringLiteral("select a.*,b.SchoolName,c.PowerName,left(a.birthday,7) as birthMonth,"
                             "left(a.GraduateTime,4) as graduateYear,left(a.TeacherAge,7) as masterYear "
                             ",case when a.Status<2 then '未提交' when a.Status=2 then '待审核' when a.Status=3 then "
                             "'审核否决' when a.Status=4 then '正常用户' end as StatusStr "
                             " from  (Info_Staff a left outer join School..Info_School b on a.OrgSchoolID=b.SchoolID ) "
                             " left outer join Info_Staff_Power c on a.StaffType=c.StaffType and "
                             "a.OrgUserpower=c.PowerID  where a.OrgID='O''1' and a.StaffID='C1' "));
    EXPECT_EQ(Paginex::MedicalPaperSql(QStringLiteral("O1"), QStringLiteral("A1"), QStringLiteral("2026-11-20")),
              QStringLiteral("select TrainingDate,convert(varchar(max),convert(varbinary(max),Described)) as Described,"
                             "convert(varchar(max),convert(varbinary(max),Checked)) as Checked,"
                             "convert(varchar(max),convert(varbinary(max),Special)) as Special,"
                             "convert(varchar(max),convert(varbinary(max),Physiological)) as Physiological,"
                             "convert(varchar(max),convert(varbinary(max),Diagnose)) as Diagnose,"
                             "convert(varchar(max),convert(varbinary(max),Adviced)) as Adviced from tbAthlete_Medical "
                             "where OrgID='O1' and AthleteID='A1' and TrainingDate='2026-11-20'"));
    // Checked by fragments instead of in full: the joins with the keys, the grade that falls back
    // from fBKDD to the class's and then to 【无】, and the ID number that falls back to fsfz.
    const QString athlete = Paginex::AthletePaperSql(QStringLiteral("O1"), QStringLiteral("A1"));
    for (const char *fragment :
         {" from  ( tbAthlete_Info a  left outer join tbAthlete_IDCard c on a.fGLID=c.fGlid )  left outer join "
          "(tbAthlete_Info_School d left outer join School..Info_Class e on d.schoolID=e.SchoolID and "
          "d.ClassID=e.ClassID ) on a.OrgID=d.OrgID and a.fGlid=d.AthleteID  where a.OrgID='O1' and a.fGlid='A1'",
          ",case when a.fBKDD is not null and a.fBKDD<>'' then a.fBKDD  when e.CurrentGrade is not null and "
          "e.CurrentGrade<>''  then e.CurrentGrade else '【无】' end as Grade ",
          ",case when rtrim(a.IDCardNo)<>'' then a.IDCardNo else a.fsfz end as idcardno "})
        EXPECT_TRUE(athlete.contains(QString::fromUtf8(fragment))) << fragment;
    // Nothing may follow the athlete key. The field check after it ignores case, since the select
    // itself mixes spellings such as fGLID and fGlid.
    EXPECT_TRUE(athlete.endsWith(QStringLiteral("a.fGlid='A1'")));
    // Every field the paper reads is a column of the select.
    for (const QString &field : Paginex::AthletePaperFields().split(u';'))
        EXPECT_TRUE(athlete.contains(field, Qt::CaseInsensitive)) << field.toStdString();
}
