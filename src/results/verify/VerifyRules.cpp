/*
 * Decides what the check-in desk asks for, records and shows, from plain values handed in and
 * without calling the service, database or screen itself. A typed search is sorted into one lookup
 * key, which then goes into the JSON body of the request. An outcome passes through twice: first
 * to choose how it is recorded, then, with the result of that recording, to choose the message,
 * colour, sound and bone-age label. The log part assembles the SQL and column layout of a report,
 * or a refusal text. Nothing is kept between calls, so the caller must pass the same facts to both
 * outcome steps.
 */
#include "VerifyRules.h"

#include "SqlText.h"

#include <QRegularExpression>

namespace VerifyRules {

// ---- lookup ----

QString CardNumberText(const QString &text)
{
    // Text that is no decimal number, or lies outside the range below, leaves bits at 0 and comes
    // out as "00000000" rather than as an error.
    bool ok = false;
    const qlonglong number = text.toLongLong(&ok);
    // A 32-bit number read signed or unsigned; the reader's numbers from 2^31 up are unsigned.
    quint32 bits = 0;
    // Both readings of one card must give the same key: -1 and 4294967295 both become FFFFFFFF,
    // -2147483648 and 2147483648 both 80000000.
    if (ok && number >= -2147483648LL && number <= 4294967295LL)
        bits = quint32(qint64(number) & 0xFFFFFFFFLL);
    return QStringLiteral("%1").arg(bits, 8, 16, QLatin1Char('0')).toUpper();
}

// Fills one key by the form of the text: # leads an enrolment id, ! in half or full width a name,
// a known prefix or a length of 18 an ID number. Anything else counts as a card number, blank
// input included, which becomes "00000000".
SearchKeys ClassifySearch(const QString &typed)
{
    const QString text = typed.trimmed();
    SearchKeys keys;
    if (text.startsWith(u'#')) {
        // Takes out every #, not just the leading one; the name branch does the same with its
        // marks.
        keys.enrollId = QString(text).remove(u'#');
    } else if (text.startsWith(u'!') || text.startsWith(QStringLiteral("！"))) {
        keys.name = QString(text).remove(u'!').remove(QStringLiteral("！"));
    } else if (text.startsWith(QStringLiteral("H-")) || text.startsWith(QStringLiteral("M-")) ||
               text.startsWith(QStringLiteral("P-")) || text.size() == 18) {
        keys.idNumber = text;
    } else {
        keys.cardNumber = CardNumberText(text);
    }
    return keys;
}

Json LookupRequest(const LookupFacts &f)
{
    Json body = Json::object();
    body["orgid"] = JsonStr(f.orgId);
    body["mode"] = JsonStr(QString::number(f.verifyType));
    // Without a current game the field is left out altogether instead of being sent as 0.
    if (f.gameId > 0)
        body["gameid"] = JsonStr(QString::number(f.gameId));
    const std::pair<const char *, QString> keys[] = {{"idcardno", f.keys.idNumber},
                                                     {"cardno", f.keys.cardNumber},
                                                     {"enrollid", f.keys.enrollId},
                                                     {"name", f.keys.name}};
    // The order is the priority: the first key that has a value is sent and the rest are dropped,
    // so a request with both an ID number and a name searches by the ID number.
    for (const auto &[key, value] : keys) {
        if (!value.isEmpty()) {
            body[key] = JsonStr(value);
            break;
        }
    }
    // These narrow the search and are independent of each other, so there is no break here.
    for (const auto &[key, value] :
         {std::pair<const char *, QString>{"schoolid", f.schoolId}, std::pair<const char *, QString>{"unit", f.unit},
          std::pair<const char *, QString>{"sport", f.sport}})
        if (!value.isEmpty())
            body[key] = JsonStr(value);
    body["functionpass"] = JsonStr(f.functionPass);
    return body;
}

// ---- outcomes ----

namespace {

const QString ManualFinger = QStringLiteral("⊙");

QString FaceKindText(int kind)
{
    return kind == 1 ? QStringLiteral("身份证人脸识别") : QStringLiteral("人脸识别");
}

bool IsSuccess(Outcome outcome)
{
    return outcome == Outcome::FingerMatch || outcome == Outcome::ManualConfirm || outcome == Outcome::FaceMatch;
}

// The text stored in the log's finger column. For a face match it holds the kind of face check,
// since no finger is involved; a failed fingerprint keeps the name the module reported, which may
// itself be the manual mark.
QString FingerText(const OutcomeFacts &f)
{
    if (f.outcome == Outcome::ManualConfirm)
        return ManualFinger;
    if (f.outcome == Outcome::FaceMatch)
        return FaceKindText(f.faceKind);
    return f.fingerName;
}

} // namespace

// Pads to four digits, so 37 gives "0037"; a longer number is not cut.
QString BoneAgeNumberText(int number)
{
    return QStringLiteral("%1").arg(number, 4, 10, QLatin1Char('0'));
}

Recording RecordingFor(const OutcomeFacts &f)
{
    Recording r;
    const bool face = f.outcome == Outcome::FaceMatch || f.outcome == Outcome::FaceFail;
    if (IsSuccess(f.outcome)) {
        // Only a success can draw a bone-age number, and only while numbering is on; otherwise the
        // ordinary verify flag is written.
        r.boneAge = f.verifyType == BoneAgeVerify && f.numbering;
        r.finger = FingerText(f);
        r.passed = true;
        // A passed face check gets 9 for either photo, and the finger text tells which it was. A
        // failed one is told apart by the mode itself: 8 for kind 1, else 9.
        r.verifyMode = face ? 9 : 1;
        return r;
    }
    r.verifyMode = face ? (f.faceKind == 1 ? 8 : 9) : 1;
    return r;
}

// The meaning of result depends on how the outcome was recorded: a bone-age number counts as
// success from 1 up, while the ordinary flag succeeds with 0. A null boneAgeLabel tells the caller
// to leave the label alone, and an empty sound plays nothing.
Shown ShownFor(const OutcomeFacts &f, int result, const QString &serviceMessage)
{
    Shown s;
    const bool face = f.outcome == Outcome::FaceMatch || f.outcome == Outcome::FaceFail;
    const QString kind = FaceKindText(f.faceKind);
    // Failed checks return before result is looked at, so their message stays the same even if
    // recording them failed.
    if (f.outcome == Outcome::FingerFail) {
        s.message = FingerText(f) == ManualFinger ? QStringLiteral("证件核验失败！") : QStringLiteral("指纹比对失败！");
        return s;
    }
    if (f.outcome == Outcome::FaceFail) {
        s.message = kind + QStringLiteral("失败！");
        s.sound = FailSound;
        return s;
    }
    // Asks the same rule that chose the recording call, so result is read the way that call meant
    // it.
    if (RecordingFor(f).boneAge) {
        if (result >= 1) {
            s.message = face ? kind + QStringLiteral("成功！") : QStringLiteral("指纹比对成功！");
            s.green = true;
            s.sound = PassSound;
            s.boneAgeLabel = BoneAgeNumberText(result);
        } else {
            s.message =
                (face ? kind + QStringLiteral("成功，但") : QStringLiteral("身份验证成功，但")) + serviceMessage;
            s.sound = FailSound;
            s.boneAgeLabel = BoneAgeNone;
        }
        return s;
    }
    // No number was drawn in this check, so the label is reset and cannot go on showing an earlier
    // athlete's number.
    if (f.verifyType == BoneAgeVerify)
        s.boneAgeLabel = BoneAgeNone;
    if (result != 0) {
        s.message = serviceMessage;
        s.sound = FailSound;
        return s;
    }
    s.green = true;
    s.sound = PassSound;
    if (face)
        s.message = kind + QStringLiteral("成功！");
    else
        s.message = FingerText(f) == ManualFinger ? QStringLiteral("证件核验通过！") : QStringLiteral("指纹比对成功！");
    return s;
}

// ---- logs ----

namespace {

// Must stay above the Select constants: they are built from it at start-up, in order of
// definition.
const QString LogColumns = QStringLiteral("b.fXM,b.fDBDW,b.fCSXM,b.fXB,left(a.VerifyTime,19) as VerifyTime,a.finger,"
                                          "case when a.Result=0 then '失败' else '成功' end as Result,"
                                          "c.Name as StaffName,a.Remark");
// The bracket opened after "from" is closed by AthleteJoin, so the two belong together.
const QString SelectToday = QStringLiteral("  select ") + LogColumns + QStringLiteral(" from ( tbAthlete_VerifyLog a ");
const QString SelectAll = QStringLiteral("  select left(a.VerifyTime,10) as CurDate,") + LogColumns +
                          QStringLiteral(" from ( tbAthlete_VerifyLog a ");
// Has no "from" of its own; BoneAgeJoins supplies it along with the table behind the f columns.
const QString SelectBoneAgeToday =
    QStringLiteral("  select ") + LogColumns + QStringLiteral(" ") +
    QStringLiteral(",f.BoneAgeNo,f.BoneAgeTime,f.BoneAgeUser,f.BoneAgeGroup,case when  f.BoneAgeGroup>0 then "
                   "'第'+Convert(varchar(10),f.BoneAgeGroup)+'组' else '' end as GroupTitle ");
// Outer joins keep a log row whose athlete or operator is no longer found, with those columns
// null.
const QString AthleteJoin =
    QStringLiteral(" left outer join tbAthlete_info b on a.OrgID=b.OrgID and a.AthleteID=b.fGlid )");
const QString OperatorJoin =
    QStringLiteral(" left outer join Info_Staff c on a.OrgID=c.OrgID and a.StaffID=c.StaffID ");

// The year becomes part of a table name and so cannot be quoted like a value; the caller must
// check it first.
QString BoneAgeJoins(const QString &year)
{
    return QStringLiteral(" from ( tbAthlete_VerifyLog a left outer join ( tbAthlete_info b  left outer join "
                          "tbAthlete_Declared_") +
           year + QStringLiteral(" f on f.OrgID=b.OrgID and f.fGlid=b.fGlid   ) ") +
           QStringLiteral(" on a.OrgID=b.OrgID and a.AthleteID=b.fGlid )");
}

} // namespace

LogReport VerifyLogReport(const LogFacts &f)
{
    LogReport r;
    // An unknown type returns with both sql and refusal empty, which the caller takes as nothing
    // to show.
    if (f.verifyType != GameVerify && f.verifyType != BoneAgeVerify && f.verifyType != NonGameVerify)
        return r;
    if (f.sport.isEmpty() && f.verifyType == GameVerify) {
        r.refusal = ChooseSportText;
        return r;
    }
    const QString org = QStringLiteral(" where a.orgid=") + SqlStr(f.orgId) + QStringLiteral(" ");
    const QString game = QStringLiteral(" and GameID=") + SqlInt(f.gameId);
    const QString type = QStringLiteral(" and VerifyType=") + SqlInt(f.verifyType);
    const QString sport = QStringLiteral(" and b.fCSXM=") + SqlStr(f.sport) + QStringLiteral(" ");
    const QString date = QStringLiteral(" and left(a.VerifyTime,10)=") + SqlStr(f.date) + QStringLiteral(" ");
    const QString byDate = QStringLiteral(" order by left(a.VerifyTime,10) DESC,ID DESC");
    const QString byUnit = QStringLiteral(" order by b.fCSXM,b.fDBDW,ID DESC");
    // Without a chosen sport the non-game log covers all sports, whereas the game log has already
    // refused above.
    const QString chosenSport = f.sport.isEmpty() ? QString() : sport;

    switch (f.verifyType) {
    case GameVerify:
        r.sql = f.today ? SelectToday + AthleteJoin + OperatorJoin + org + game + type + sport + date +
                              QStringLiteral(" order by ID DESC")
                        : SelectAll + AthleteJoin + OperatorJoin + org + game + type + sport + byDate;
        r.title = f.gameName + QStringLiteral("运动员参赛资格验证记录") + QStringLiteral("【") + f.sport +
                  QStringLiteral("】");
        r.pageKey = f.today ? QString() : QStringLiteral("CurDate");
        break;
    case BoneAgeVerify:
        if (f.today) {
            // The year names a table: anything but four digits would change what the SQL does.
            if (!QRegularExpression(QStringLiteral("^[0-9]{4}$")).match(f.serverYear).hasMatch()) {
                r.refusal = QStringLiteral("服务器年度无效，无法读取当日骨龄采集验证记录！");
                return r;
            }
            // Staff in group 3 with power below 9 see just group 3; with group 0, or power 9 and
            // up, the day's list is not narrowed.
            const QString group = f.staffGroupNo > 0 && f.userPower < 9
                                      ? QStringLiteral(" and f.BoneAgeGroup=") + SqlInt(f.staffGroupNo)
                                      : QString();
            r.sql = SelectBoneAgeToday + BoneAgeJoins(f.serverYear) + OperatorJoin + org + type + date + group +
                    QStringLiteral(" order by f.BoneAgeNo,ID DESC");
        } else {
            r.sql = SelectAll + AthleteJoin + OperatorJoin + org + type + byDate;
        }
        r.title = f.serverYear + QStringLiteral("年度") + f.orgName + QStringLiteral("运动员骨龄采集验证记录");
        r.pageKey = f.today ? QStringLiteral("GroupTitle") : QStringLiteral("CurDate");
        break;
    default:
        // Both orders start with the sport, which is also the page key, so rows of one sport stand
        // together.
        r.sql = f.today ? SelectToday + AthleteJoin + OperatorJoin + org + chosenSport + type + date + byUnit
                        : SelectAll + AthleteJoin + OperatorJoin + org + chosenSport + type + byUnit;
        r.title = f.serverYear + QStringLiteral("年度") + f.orgName + QStringLiteral("非赛事运动员资格验证记录");
        r.pageKey = QStringLiteral("fCSXM");
        break;
    }
    // Fields, titles and widths are matched by position: a column added to one list needs its
    // entry in the other two.
    if (f.verifyType == BoneAgeVerify) {
        r.fields = QStringLiteral("StaffName;VerifyTime;fxm;fxb;fDBDW;fCSXM;finger;Result;Remark");
        r.titles = QStringLiteral("操作员;时间;运动员;性别;单位;项目;验证类别;结果;备注");
        r.widths = QStringLiteral("60KC;120C;80C;30C;56C;56C;120C;30C;200");
    } else {
        r.fields = QStringLiteral("StaffName;VerifyTime;fxm;fxb;fDBDW;finger;Result;Remark");
        r.titles = QStringLiteral("操作员;时间;运动员;性别;单位;验证类别;结果;备注");
        r.widths = f.verifyType == GameVerify ? QStringLiteral("60KC;120C;80C;30C;80C;120C;30C;240")
                                              : QStringLiteral("60KC;120C;80C;30C;80KC;120C;30C;240");
    }
    r.subtitle = f.today ? f.date : QString();
    return r;
}

} // namespace VerifyRules
