#pragma once
// The competition-setup page's side panels as data: the participating teams' list and writes,
// the pictures' questions and QR file names, the ranking-point and age-limit controls and
// bodies, and the rule documents' classification and paths. No widgets here.

#include "Json.h"
#include "ParaRequests.h"

#include <QString>
#include <QStringList>
#include <vector>

namespace GameSide {

// ==== participating teams =======================================================================

inline const QString DelegationListFields = QStringLiteral(
    "OrgID;GameID;DelegationID;DelegationName;DelegationEnroll;ShortName;ShowOrder;AutoDoubleScore;AutoDoubleMedal;"
    "NoScorePlace;Status");
QString DelegationListSql(const QString &orgID, int gameID);
QString DeleteAllDelegationsSql(const QString &orgID, int gameID);

struct DelegationRow
{
    QString orgID, gameID, delegationID, name, enroll, shortName, showOrder, status;
    bool noScorePlace = false, autoDoubleScore = false, autoDoubleMedal = false;
};
// The list item: "<order>-<name>【<short>】※" over the unit and its flags after tabs.
ParaReq::ListItemTexts DelegationItem(const DelegationRow &row);

inline const QString AddDelegationInterface = QStringLiteral("APP_VRS_Create_Delegation");
Json AddDelegationBody(const QString &orgID, int gameID, const QString &enroll, const QString &name,
                       const QString &pass);
Json DeleteDelegationBody(const QString &orgID, int gameID, const QString &delegationID, const QString &staffID,
                          const QString &pass);

inline const QString DeleteDelegationQuestion =
    QStringLiteral("删除操作有风险，请谨慎操作。\r\r是否真的删除该参赛队伍？");
inline const QString AddEnrollQuestion =
    QStringLiteral("继续操作将添加选择的注册单位作为参赛队伍，请谨慎操作。\r\r是否真的添加该参赛队伍？");
inline const QString AddTypedQuestion =
    QStringLiteral("继续操作将添加输入的参赛队伍，请谨慎操作。\r\r是否真的添加该参赛队伍？");
inline const QString ReplaceAllQuestion =
    QStringLiteral("该操作将自动清除原有参赛队伍，具有较大风险，请谨慎操作。\r\r是否真的清除以后再添加？");
inline const QString ReplaceAllAgain =
    QStringLiteral("该操作将自动清除原有参赛队伍，具有较大风险，请谨慎操作。\r\r请再次确认！");
// Asked by a close while the units are added: the old teams are gone already.
inline const QString ReplaceAllCloseQuestion =
    QStringLiteral("原有参赛队伍已全部清除，正在逐个添加注册单位；停止后只保留已添加的单位，其余单位不会添加。\r\r"
                   "是否在当前单位添加完成后停止并关闭？");
// Before the count of the units added.
inline const QString TeamsReplacedLead = QStringLiteral("原有参赛队伍已清除，");

// ==== pictures and QR images ====================================================================

// The question before a game picture (photo type 4-6) is set or deleted.
QString GamePictureQuestion(int photoType, bool deleting);
QString GamePictureHint(int photoType);
// The QR image's file in Documents: the game name, then what the code leads to.
QString QrFileName(const QString &gameName, bool entryCode);

// ==== ranking-point types and age limits ========================================================

// A control of the two side panels: its Hint is the reply field it shows.
struct SideControl
{
    const char *name;
    const char *hint;
    const char *caption;
    const char *unit;
    QStringList items; // a combo's items; empty for an edit
};
// The type parameters in the order of the save body.
const std::vector<SideControl> &ScoreTypeControls();
// Place, score, medal type, medal count.
const std::vector<SideControl> &ScorePlaceControls();
// The segment entry (gender combo first) and the team segment entry.
const std::vector<SideControl> &GroupAgeControls();
const std::vector<SideControl> &GroupAgeTeamControls();

inline const QString RankScoreInterface = QStringLiteral("APP_VRS_Create_RankScore");
Json AddScoreTypeBody(const QString &orgID, int gameID, const QString &name, const QString &pass);
// values: one text per ScoreTypeControls() entry, in that order (a combo: its index, "-1" for none).
Json SaveScoreTypeBody(const QString &orgID, int gameID, int typeNo, const QStringList &values, const QString &pass);
Json SaveScorePlaceBody(const QString &orgID, int gameID, int typeNo, const QString &place, const QString &score,
                        const QString &medalAmount, const QString &medalType, const QString &pass);
Json DeleteScoreTypeBody(const QString &orgID, int gameID, int typeNo, const QString &pass);

inline const QString AddScoreTypeQuestion =
    QStringLiteral("继续操作将添加新的名次计分类别，请谨慎操作。\r\r是否真的添加？");
inline const QString SaveScoreTypeQuestion =
    QStringLiteral("继续操作将修改该计分类别设置，请谨慎操作。\r\r是否保存修改？");
inline const QString DeleteScoreTypeQuestion =
    QStringLiteral("继续操作将删除该名次计分类别，请谨慎操作。\r\r是否真的删除？");

inline const QString GroupAgeInterface = QStringLiteral("APP_VRS_Create_GroupAge");
inline const QString GroupAgeTeamInterface = QStringLiteral("APP_VRS_Create_GroupAge_Delegation");

// The segment entry's texts as typed (untrimmed); gender is the chosen item's text, "" for none.
struct GroupAgeEntry
{
    QString gender, name, start, end, athletes, percent, athletesEvent, events, athleteGender;
    bool noEntry = false;
};
// The first failed check's message; "" when the segment may be sent.
QString GroupAgeCheck(const GroupAgeEntry &entry);
Json GroupAgeBody(const QString &orgID, int gameID, const QString &sportID, const GroupAgeEntry &entry,
                  const QString &pass);
// A deletion is a write with no end year and zero limits.
Json GroupAgeDeleteBody(const QString &orgID, int gameID, const QString &sportID, const QString &gender,
                        const QString &name, const QString &start, const QString &pass);

struct GroupAgeTeamEntry
{
    QString start, end, name, athletes;
};
QString GroupAgeTeamCheck(const GroupAgeTeamEntry &entry);
Json GroupAgeTeamBody(const QString &orgID, int gameID, const QString &sportID, const GroupAgeTeamEntry &entry,
                      const QString &pass);
Json GroupAgeTeamDeleteBody(const QString &orgID, int gameID, const QString &sportID, const QString &name,
                            const QString &start, const QString &pass);

inline const QString DeleteGroupAgeQuestion =
    QStringLiteral("继续操作将修改删除该项年龄组分段设置！\r\r\r请谨慎操作！\n\n是否继续执行？");
inline const QString DeleteGroupAgeTeamQuestion =
    QStringLiteral("继续操作将修改删除该项代表队年龄分段设置！\r\r\r请谨慎操作！\n\n是否继续执行？");
inline const QString NoGenderMessage = QStringLiteral("请先选择年龄组性别！");

// ==== rule documents and rule files =============================================================

enum class DocTarget { Game, Sport };

// What a file does on a drop target.
struct DocDrop
{
    bool accepted = false; // sent: an upload or the rule file's import
    bool ruleImport = false;
    int kind = 0;       // of an upload: 71 guide, 72 rules, 73 notice
    int reportType = 0; // the published document asked for afterwards; 801 for the import
    QString message;    // why a file is refused
};
// While dragging: both targets take the same files.
bool DocDragAccepted(const QString &path);
DocDrop ClassifyDrop(DocTarget target, const QString &path);

inline const QString UploadDocInterface = QStringLiteral("APP_Upload_VRS_ResultDoc");
// "<org>/<game>/<staff>|<pass>/<sport>/-1/<kind>/<file name>", every part one segment.
QString DocUploadPath(const QString &orgID, int gameID, const QString &staffID, const QString &pass,
                      const QString &sport, int kind, const QString &fileName);
inline const QString GameDocSport = QStringLiteral("XX");

// The clear items of the two drop targets' menus.
struct DocClear
{
    const char *item;
    int kind;
    DocTarget target;
    const char *question;
};
const std::vector<DocClear> &DocClears();

inline const QString ReportInterface = QStringLiteral("APP_Create_Report");
Json ImportRuleBody(const QString &orgID, int gameID, const QString &content, const QString &staffID,
                    const QString &pass);
Json ExportRuleBody(const QString &orgID, int gameID, const QString &sportID, const QString &staffID,
                    const QString &pass);

} // namespace GameSide
