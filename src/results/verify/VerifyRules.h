#pragma once
// The check-in desk's rules: what a typed search sends, the lookup request, what each check's
// outcome records and shows, and the verification logs' report requests. Pure functions, so
// each is checked against its text.

#include "Json.h"

#include <QString>

namespace VerifyRules {

// Verify types.
constexpr int GameVerify = 30;
constexpr int BoneAgeVerify = 38;
constexpr int NonGameVerify = 39;

// ---- lookup ----

// The athlete's keys of one lookup; empty = not given.
struct SearchKeys
{
    QString idNumber, cardNumber, enrollId, name;
};
// A typed search text, trimmed and classified by its first rule that applies.
SearchKeys ClassifySearch(const QString &text);
// A card number typed in decimal as the reader writes it: 8 upper-case hex digits of its 32 bits.
QString CardNumberText(const QString &text);

struct LookupFacts
{
    QString orgId;
    int verifyType = 0;
    int gameId = 0;
    SearchKeys keys;
    QString schoolId, unit, sport;
    QString functionPass;
};
// The body of "APP_Verify_Get_AthleteInfo": at most one identifying key, the first given.
Json LookupRequest(const LookupFacts &facts);

// ---- outcomes ----

enum class Outcome { FingerMatch, ManualConfirm, FaceMatch, FingerFail, FaceFail };

struct OutcomeFacts
{
    Outcome outcome = Outcome::FingerMatch;
    int verifyType = 0;
    bool numbering = false; // bone-age collection without "不需要生成骨龄采集序号"
    QString fingerName;     // the module's finger of a match or failure
    int faceKind = 0;       // 0 registration photo, 1 ID-card photo
};

// What is recorded: SetBoneAgeVerifyFlag, or SetVerifyFlag with a mode, finger text and flag.
struct Recording
{
    bool boneAge = false;
    int verifyMode = 0;
    QString finger;
    bool passed = false;
};
Recording RecordingFor(const OutcomeFacts &facts);

inline const QString PassSound = QStringLiteral("pass.wav");
inline const QString FailSound = QStringLiteral("no1.wav");
inline const QString BoneAgeNone = QStringLiteral("XXXX");

// What is shown: the message line in green or crimson, a sound ("" none) and the bone-age
// label (null = unchanged).
struct Shown
{
    QString message;
    bool green = false;
    QString sound;
    QString boneAgeLabel;
};
// result: SetBoneAgeVerifyFlag's number or SetVerifyFlag's code; message: the service's last.
Shown ShownFor(const OutcomeFacts &facts, int result, const QString &serviceMessage);
// The collection number with at least four digits.
QString BoneAgeNumberText(int number);

// ---- logs ----

struct LogFacts
{
    int verifyType = 0;
    bool today = true;
    QString date; // today's, from the service
    QString orgId, orgName, serverYear;
    int gameId = 0;
    QString gameName;
    QString sport;
    int staffGroupNo = 0;
    int userPower = 0;
};
struct LogReport
{
    QString refusal; // a message instead of a request
    QString sql, fields, titles, widths, pageKey, title, subtitle;
};
LogReport VerifyLogReport(const LogFacts &facts);

inline const QString ChooseSportText = QStringLiteral("请先选择验证项目！");
// A lookup answered without the athlete's id: a confirmation by hand has nobody to be recorded for.
inline const QString NoAthleteIdText = QStringLiteral("未取得该运动员编号，无法记录核验结果！");

} // namespace VerifyRules
