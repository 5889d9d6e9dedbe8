// The check-in desk's rules: search texts, the lookup body, what each outcome records and
// shows, and the verification logs' report requests.
#include "verify/VerifyRules.h"

#include <QFile>
#include <gtest/gtest.h>

using namespace VerifyRules;

// Runs each typed text through ClassifySearch and LookupRequest together and compares the finished
// body, so a row fails whether the text landed under the wrong key or its value was cleaned
// wrongly.
TEST(VerifyRules, SearchTextsAndTheLookupBody)
{
    struct Case
    {
        const char *typed;
        const char *key;
        const char *value;
    };
    // Marks and blanks vanish even inside the text, so " !张!三 " becomes 张三, and the full-width ！
    // counts like the ASCII one. A cardno goes out as eight upper-case hex digits: 255 becomes
    // 000000FF. Text that is no number, or a number past 32 bits such as 4294967296, gives
    // 00000000, while -1 wraps to FFFFFFFF. Eighteen characters count as an idcardno even when all
    // are letters.
    const Case cases[] = {
        {"#A1#", "enrollid", "A1"},
        {"！张三", "name", "张三"},
        {" !张!三 ", "name", "张三"},
        {"H-123", "idcardno", "H-123"},
        {"M-9", "idcardno", "M-9"},
        {"110101201003070016", "idcardno", "110101201003070016"},
        {"ABCDEFGHIJKLMNOPQR", "idcardno", "ABCDEFGHIJKLMNOPQR"},
        {"255", "cardno", "000000FF"},
        {"", "cardno", "00000000"},
        {"abc", "cardno", "00000000"},
        {"4294967296", "cardno", "00000000"},
        {"-1", "cardno", "FFFFFFFF"},
        {"3000000000", "cardno", "B2D05E00"},
        {"2147483648", "cardno", "80000000"},
    };
    for (const Case &c : cases) {
        LookupFacts facts;
        facts.orgId = QStringLiteral("O1");
        facts.verifyType = 30;
        facts.gameId = 1001;
        facts.keys = ClassifySearch(QString::fromUtf8(c.typed));
        facts.sport = QStringLiteral("田径");
        facts.functionPass = QStringLiteral("FP");
        const Json body = LookupRequest(facts);
        // The dumped text is compared, so member order is fixed too, and mode and gameid must be
        // strings although the facts hold numbers.
        const std::string expected = std::string(R"({"orgid":"O1","mode":"30","gameid":"1001",")") + c.key + R"(":")" +
                                     c.value + R"(","sport":"田径","functionpass":"FP"})";
        EXPECT_EQ(body.dump(), expected) << c.typed;
    }
    // No game, no sport: neither is sent; only the first of several keys goes.
    LookupFacts facts;
    facts.orgId = QStringLiteral("O1");
    facts.verifyType = 38;
    // The position in the list decides the key: the null entry in slot 0 is passed over, slot 1
    // goes out as cardno, and E1 and 李 are dropped.
    facts.keys = {QString(), QStringLiteral("0000000A"), QStringLiteral("E1"), QStringLiteral("李")};
    // An unset function pass is still sent, as an empty string, unlike gameid and sport.
    EXPECT_EQ(LookupRequest(facts).dump(), R"({"orgid":"O1","mode":"38","cardno":"0000000A","functionpass":""})");
}

// Each row gives one outcome to RecordingFor, which decides what is logged, and to ShownFor, which
// also takes the service's result and message and decides what the desk sees and hears.
TEST(VerifyRules, EachOutcomeRecordsAndShows)
{
    struct Case
    {
        Outcome outcome;
        int type;
        bool numbering;
        // ManualConfirm rows leave this empty and still expect ⊙ as the recorded finger.
        const char *finger;
        int kind;
        // Without numbering, 0 is success; with numbering, a positive value is the bone-age number
        // and 0 means that none was given.
        int result;
        // recording
        bool boneAge;
        // Compared only when boneAge is false; the 0 in bone-age rows is a filler.
        int mode;
        const char *recorded;
        bool passed;
        // shown
        const char *message;
        bool green;
        const char *sound;
        const char *label; // "-" unchanged
    };
    // Recording and display can part: a match answered with -3 is still recorded as passed, yet
    // the desk shows the service's message without green and plays no1.wav. Numbers are padded to
    // four digits but not cut, so 7 gives 0007 and 12345 stays whole; XXXX stands where a
    // successful type 38 check has no number. A failed check records no finger and leaves the
    // label alone, even for type 38.
    const Case cases[] = {
        {Outcome::FingerMatch, 30, false, "右手食指", 0, 0, false, 1, "右手食指", true, "指纹比对成功！", true,
         "pass.wav", "-"},
        {Outcome::FingerMatch, 30, false, "右手食指", 0, -3, false, 1, "右手食指", true, "服务消息", false, "no1.wav",
         "-"},
        {Outcome::ManualConfirm, 39, false, "", 0, 0, false, 1, "⊙", true, "证件核验通过！", true, "pass.wav", "-"},
        {Outcome::ManualConfirm, 38, true, "", 0, 12, true, 0, "⊙", true, "指纹比对成功！", true, "pass.wav", "0012"},
        {Outcome::FingerMatch, 38, true, "左手拇指", 0, 7, true, 0, "左手拇指", true, "指纹比对成功！", true,
         "pass.wav", "0007"},
        {Outcome::FingerMatch, 38, true, "左手拇指", 0, 12345, true, 0, "左手拇指", true, "指纹比对成功！", true,
         "pass.wav", "12345"},
        {Outcome::FingerMatch, 38, true, "左手拇指", 0, 0, true, 0, "左手拇指", true, "身份验证成功，但服务消息", false,
         "no1.wav", "XXXX"},
        {Outcome::FingerMatch, 38, false, "左手拇指", 0, 0, false, 1, "左手拇指", true, "指纹比对成功！", true,
         "pass.wav", "XXXX"},
        {Outcome::FaceMatch, 30, false, "", 0, 0, false, 9, "人脸识别", true, "人脸识别成功！", true, "pass.wav", "-"},
        {Outcome::FaceMatch, 39, false, "", 1, 0, false, 9, "身份证人脸识别", true, "身份证人脸识别成功！", true,
         "pass.wav", "-"},
        {Outcome::FaceMatch, 38, true, "", 1, 0, true, 0, "身份证人脸识别", true, "身份证人脸识别成功，但服务消息",
         false, "no1.wav", "XXXX"},
        {Outcome::FaceMatch, 38, true, "", 0, 3, true, 0, "人脸识别", true, "人脸识别成功！", true, "pass.wav", "0003"},
        {Outcome::FingerFail, 30, false, "右手食指", 0, 0, false, 1, "", false, "指纹比对失败！", false, "", "-"},
        {Outcome::FingerFail, 38, true, "⊙", 0, 0, false, 1, "", false, "证件核验失败！", false, "", "-"},
        {Outcome::FaceFail, 30, false, "", 0, 0, false, 9, "", false, "人脸识别失败！", false, "no1.wav", "-"},
        {Outcome::FaceFail, 38, true, "", 1, 0, false, 8, "", false, "身份证人脸识别失败！", false, "no1.wav", "-"},
    };
    int i = 0;
    for (const Case &c : cases) {
        SCOPED_TRACE(i++);
        OutcomeFacts facts{c.outcome, c.type, c.numbering, QString::fromUtf8(c.finger), c.kind};
        const Recording r = RecordingFor(facts);
        EXPECT_EQ(r.boneAge, c.boneAge);
        if (!r.boneAge) {
            EXPECT_EQ(r.verifyMode, c.mode);
        }
        EXPECT_EQ(r.finger, QString::fromUtf8(c.recorded));
        EXPECT_EQ(r.passed, c.passed);
        const Shown s = ShownFor(facts, c.result, QStringLiteral("服务消息"));
        EXPECT_EQ(s.message, QString::fromUtf8(c.message));
        EXPECT_EQ(s.green, c.green);
        EXPECT_EQ(s.sound, QString::fromUtf8(c.sound));
        // QByteArray makes this compare characters rather than addresses. A null label means
        // "leave it unchanged", so an empty but non-null one would fail here.
        if (QByteArray(c.label) == "-") {
            EXPECT_TRUE(s.boneAgeLabel.isNull()) << s.boneAgeLabel.toStdString();
        } else {
            EXPECT_EQ(s.boneAgeLabel, QString::fromUtf8(c.label));
        }
    }
}

namespace {

// Facts shared by the report rows, which vary only type, day range and sport. Power 9 keeps the
// staff group limit off unless a test lowers it.
LogFacts Log(int type, bool today, const char *sport = "")
{
    LogFacts f;
    f.verifyType = type;
    f.today = today;
    f.date = QStringLiteral("2026-12-13");
    f.orgId = QStringLiteral("320100");
    f.orgName = QStringLiteral("演示市体育局");
    // Ends up in the titles of types 38 and 39 and, for today's type 38 list, in the table name
    // tbAthlete_Declared_2026.
    f.serverYear = QStringLiteral("2026");
    f.gameId = 1001;
    f.gameName = QStringLiteral("2026年演示市运动会");
    f.sport = QString::fromUtf8(sport);
    f.userPower = 9;
    return f;
}

const QString Cols =
    QStringLiteral("b.fXM,b.fDBDW,b.fCSXM,b.fXB,left(a.VerifyTime,19) as VerifyTime,a.finger,case when "
                   "a.Result=0 then '失败' else '成功' end as Result,c.Name as StaffName,a.Remark");
// Ends inside an open where clause, so each row can append further conditions that begin with
// "and".
const QString Joins =
    QStringLiteral(" from ( tbAthlete_VerifyLog a  left outer join tbAthlete_info b on a.OrgID=b.OrgID "
                   "and a.AthleteID=b.fGlid ) left outer join Info_Staff c on a.OrgID=c.OrgID and "
                   "a.StaffID=c.StaffID  where a.orgid='320100' ");

} // namespace

TEST(VerifyRules, LogSqlLayoutsAndTitles)
{
    struct Case
    {
        LogFacts facts;
        QString sql;
        const char *pageKey;
        const char *title;
        const char *subtitle;
        const char *widths;
    };
    const QString today = QStringLiteral("  select ") + Cols;
    // CurDate, the first ten characters of the time, is selected only for all days; types 30 and
    // 38 then use it as page key, whereas type 39 keeps fCSXM.
    const QString all = QStringLiteral("  select left(a.VerifyTime,10) as CurDate,") + Cols;
    // Starts with a comma because it follows Cols and adds the bone-age columns before its own
    // "from". Only today's type 38 list uses it; over all days type 38 takes the plain Joins.
    const QString boneJoins = QStringLiteral(
        " ,f.BoneAgeNo,f.BoneAgeTime,f.BoneAgeUser,f.BoneAgeGroup,case when  f.BoneAgeGroup>0 then "
        "'第'+Convert(varchar(10),f.BoneAgeGroup)+'组' else '' end as GroupTitle  from ( tbAthlete_VerifyLog a left "
        "outer join ( tbAthlete_info b  left outer join tbAthlete_Declared_2026 f on f.OrgID=b.OrgID and "
        "f.fGlid=b.fGlid   )  on a.OrgID=b.OrgID and a.AthleteID=b.fGlid ) left outer join Info_Staff c on "
        "a.OrgID=c.OrgID and a.StaffID=c.StaffID  where a.orgid='320100' ");
    // Type 30 is tied to the game and a sport. Type 38 ignores the sport, as the all-days row
    // given 田径 shows, and type 39 filters by it only when one is given. The subtitle carries the
    // date for today's lists and is empty for all days.
    const Case cases[] = {
        {Log(30, true, "田径"),
         today + Joins +
             " and GameID=1001 and VerifyType=30 and b.fCSXM='田径'  and left(a.VerifyTime,10)='2026-12-13' "
             " order by ID DESC",
         "", "2026年演示市运动会运动员参赛资格验证记录【田径】", "2026-12-13", "60KC;120C;80C;30C;80C;120C;30C;240"},
        {Log(30, false, "田径"),
         all + Joins +
             " and GameID=1001 and VerifyType=30 and b.fCSXM='田径'  order by left(a.VerifyTime,10) DESC,ID DESC",
         "CurDate", "2026年演示市运动会运动员参赛资格验证记录【田径】", "", "60KC;120C;80C;30C;80C;120C;30C;240"},
        {Log(38, true),
         today + boneJoins + " and VerifyType=38 and left(a.VerifyTime,10)='2026-12-13'  order by f.BoneAgeNo,ID DESC",
         "GroupTitle", "2026年度演示市体育局运动员骨龄采集验证记录", "2026-12-13",
         "60KC;120C;80C;30C;56C;56C;120C;30C;200"},
        {Log(38, false, "田径"), all + Joins + " and VerifyType=38 order by left(a.VerifyTime,10) DESC,ID DESC",
         "CurDate", "2026年度演示市体育局运动员骨龄采集验证记录", "", "60KC;120C;80C;30C;56C;56C;120C;30C;200"},
        {Log(39, true),
         today + Joins + " and VerifyType=39 and left(a.VerifyTime,10)='2026-12-13'  order by b.fCSXM,b.fDBDW,ID DESC",
         "fCSXM", "2026年度演示市体育局非赛事运动员资格验证记录", "2026-12-13", "60KC;120C;80C;30C;80KC;120C;30C;240"},
        {Log(39, true, "游泳"),
         today + Joins +
             " and b.fCSXM='游泳'  and VerifyType=39 and left(a.VerifyTime,10)='2026-12-13'  order by "
             "b.fCSXM,b.fDBDW,ID DESC",
         "fCSXM", "2026年度演示市体育局非赛事运动员资格验证记录", "2026-12-13", "60KC;120C;80C;30C;80KC;120C;30C;240"},
        {Log(39, false), all + Joins + " and VerifyType=39 order by b.fCSXM,b.fDBDW,ID DESC", "fCSXM",
         "2026年度演示市体育局非赛事运动员资格验证记录", "", "60KC;120C;80C;30C;80KC;120C;30C;240"},
    };
    int i = 0;
    for (const Case &c : cases) {
        SCOPED_TRACE(i++);
        const LogReport r = VerifyLogReport(c.facts);
        EXPECT_TRUE(r.refusal.isEmpty());
        EXPECT_EQ(r.sql, c.sql);
        EXPECT_EQ(r.pageKey, QString::fromUtf8(c.pageKey));
        EXPECT_EQ(r.title, QString::fromUtf8(c.title));
        EXPECT_EQ(r.subtitle, QString::fromUtf8(c.subtitle));
        EXPECT_EQ(r.widths, QString::fromUtf8(c.widths));
        // Counts separators, one fewer than the fields: eight columns, or nine for type 38, in
        // step with the entries in widths.
        EXPECT_EQ(r.fields.count(u';'), c.facts.verifyType == 38 ? 8 : 7);
    }

    // The operator's group limits today's bone-age list below power 9.
    LogFacts grouped = Log(38, true);
    grouped.staffGroupNo = 2;
    // The equals sign matters: the bone-age columns mention BoneAgeGroup in any case, so the
    // search must be for the condition itself.
    EXPECT_FALSE(VerifyLogReport(grouped).sql.contains(QStringLiteral("BoneAgeGroup=")));
    grouped.userPower = 8;
    EXPECT_TRUE(VerifyLogReport(grouped).sql.endsWith(
        QStringLiteral("'2026-12-13'  and f.BoneAgeGroup=2 order by f.BoneAgeNo,ID DESC")));

    // Refusals, and values that cannot change the SQL.
    EXPECT_EQ(VerifyLogReport(Log(30, true)).refusal, ChooseSportText);
    EXPECT_EQ(VerifyLogReport(Log(30, false)).refusal, ChooseSportText);
    LogFacts badYear = Log(38, true);
    // The year becomes part of a table name, where doubling quotes is no help, so this text must
    // be refused and no SQL produced.
    badYear.serverYear = QStringLiteral("26 x");
    EXPECT_FALSE(VerifyLogReport(badYear).refusal.isEmpty());
    EXPECT_TRUE(VerifyLogReport(badYear).sql.isEmpty());
    LogFacts quoted = Log(39, true, "田'径");
    quoted.orgId = QStringLiteral("32'01");
    // A quote inside a value is doubled, so 32'01 becomes 32''01 and stays within its literal.
    EXPECT_TRUE(VerifyLogReport(quoted).sql.contains(QStringLiteral("a.orgid='32''01'")));
    EXPECT_TRUE(VerifyLogReport(quoted).sql.contains(QStringLiteral("b.fCSXM='田''径'")));
}
