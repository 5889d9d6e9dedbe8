#pragma once
// The on-site results page's rules: the schedule tree built from the schedule rows, the grid
// layouts and titles of the documents, what each document shows, the publishing and printing
// commands and the dropped schedule sheets. Pure functions, so each is checked against its text.

#include "Json.h"

#include <QString>
#include <QStringList>
#include <optional>
#include <vector>

namespace OnSiteRules {

// ---- schedule tree ----

// One node: its caption, its data (null for the root) and its children in order.
struct TreeNode
{
    QString caption;
    Json data;
    std::vector<TreeNode> children;
};

// The whole tree of one sport: root, matches, schedule items, documents and heats. Rows of the
// same match that follow each other share one match node.
TreeNode ScheduleTree(JsonRef rows, int judgePower, const QString &gameName, const QString &sportName);

// A row's value read as an integer: 0 when empty or not a number.
int RowInt(const Json &row, const char *key);
// A row's value as text, "" when absent.
QString RowText(const Json &row, const char *key);

// The publish label of the tree build for one flag pair; "" when neither flag is set.
enum class Published { Arrangement, Results, Ranks };
QString BuildLabel(Published kind, int infoFlag, int reportFlag);
// The label a refresh appends for a document type (5, 8, 6, 7, 9) from its status row; "" for
// other types or when no flag is set.
QString StatusLabel(int docType, const Json &statusRow);

// Whether a document node of this type at this level loads anything.
bool DocumentLoads(int level, int docType);

// ---- grid layouts ----

struct GridLayout
{
    QString titles;
    QString keys;
    QString widths;
};
// The named layouts: "1a", "1b", "2", "3", "5a", "5b", "6", "7", "8a" … "8e", "9", "10", "11",
// "12", "13a", "13b", "13c"; an empty layout for another name.
GridLayout Layout(const QString &name);
// The layout a document loads with.
QString DocumentLayoutName(int docType, const QString &sportEnroll, int heatCounts, bool allRound, bool height,
                           bool distance, int trialRound);
GridLayout DocumentLayout(int docType, const QString &sportEnroll, int heatCounts, bool allRound, bool height,
                          bool distance, int trialRound);
// Widths of the reloads after a check-in save and a lap save.
inline const QString CheckInReloadWidths = QStringLiteral("40;40C;40C;80;100N;60N;60E;100;60");
inline const QString LapSaveReloadWidths = QStringLiteral("40;40;40;80N;100N;60N;60E;60E;60E;60N");
// The arranged start list after an automatic arrangement.
GridLayout ArrangedLayout(const QString &sportEnroll);
// The combined event's details: the base columns and one per single event named in the
// reply's message ("|"-separated; empty parts dropped, blank parts counted but not shown).
GridLayout AllRoundLayout(const QString &infoMessage);

// ---- grid titles ----

struct TitleFacts
{
    int docType = 0;
    QString eventTitle;
    QString eventClass;
    QString round;
    int heatNo = -1;
    bool withRound = true;
    bool readOk = true;
    QString message;
    int rowCount = 0;
    QString firstHeight; // type 12: the first row's "height"
    int trialRound = 1;  // type 13
};
QString GridTitle(const TitleFacts &facts);
QString TrialRoundSuffix(int trialRound);
QString AllRoundTitle(const QString &eventClass, const QString &round, int rowCount);
bool IsHeatDocument(int docType);

// ---- what a document shows ----

// Object names of the menu items and function layouts shown after a document loaded.
QStringList ShownControls(int docType, int level, bool editable, const QString &caption, bool allRound,
                          const QString &eventClass);
// The save layout an edit in a document of this type shows; "" for none.
QString SaveLayoutFor(int docType);
// The trial round after "进入下一轮次": 3 wraps to 1, below 3 steps on, above 3 stays.
int NextTrialRound(int trialRound);

// ---- publishing and printing ----

enum class Need { Item, ItemAndHeat };
enum class Operation {
    PublishStartList,
    UndoStartList,
    PublishResults,
    UndoResults,
    PublishRanks,
    UndoRanks,
    PublishReport,
    UndoReport,
    ViewReport,
    Print
};
// The heat a command sends: 0, the current heat, the whole item (-1), or the current heat as
// it stands (-1 when none is current).
enum class HeatArgument { Zero, Current, WholeItem, AsItStands };
struct PublishCommand
{
    const char *item; // the menu item's object name
    QString caption;
    Need need;
    Operation operation;
    HeatArgument heat;
    int printKind = 0; // report kind of a print
};
const std::vector<PublishCommand> &PublishCommands();
bool NeedMet(Need need, int scheduleId, int heatNo);
int HeatFor(HeatArgument heat, int currentHeat);
// The report kind of a document for publishing, withdrawing and viewing; none for the others.
std::optional<int> ReportKind(int docType);
inline const QString UnsupportedReportText = QStringLiteral("不支持的发布类别！");
inline const QString NoPublishedReportText = QStringLiteral("该报表尚未发布！");

// ---- schedule editor and dropped sheets ----

QStringList ScheduleRounds();
// The editor's gender text for a schedule item's "gender".
QString EditorGender(const QString &gender);
enum class ScheduleDrop { Refused, ScheduleSheet, EntrySheet, Ignored };
bool ScheduleDragAccepted(const QString &file);
ScheduleDrop ClassifyScheduleDrop(const QString &file);
// A typed bar height in metres; none when the text is not one number.
std::optional<double> BarHeight(const QString &text);

// ---- messages ----
inline const QString EditPendingText = QStringLiteral("请先保存已修改数据。\r或者双击右侧空白区域主动放弃修改。");
inline const QString GiveUpEditsQuestion =
    QStringLiteral("继续操作将放弃当前已做的修改操作。\r请谨慎操作！\r是否确认放弃？");
inline const QString NothingToSaveText = QStringLiteral("没有要提交的数据！");

} // namespace OnSiteRules
