#pragma once
// The competition-setup page as data: the keyed controls of each panel, the four item-code
// tables, the tree menu's items by level, the editors by name, the request bodies and SQL texts.
// No widgets here.

#include "Json.h"

#include <QString>
#include <QStringList>
#include <utility>
#include <vector>

namespace GamePara {

// ==== item-code tables ==========================================================================

enum class CodeTable { None, GameType, EntrySourceType, EventType, EventClass };

struct CodeItem
{
    const char *text;
    int code;
};
const std::vector<CodeItem> &Codes(CodeTable table);
inline const std::vector<CodeItem> &GameTypeCodes() { return Codes(CodeTable::GameType); }
QStringList CodeItems(CodeTable table);
// The item showing a code; -1 when no item has it.
int ItemOfCode(CodeTable table, int code);
// The code of an item; -1 when the index is no item.
int CodeOfItem(CodeTable table, int index);

// ==== the levels of the tree and what a post sends for each ===================================

enum class Level { Game, Sport, Venue, Group, Event, Team };
QString FuncType(Level level);

using Keys = std::vector<std::pair<QString, QString>>;

// What the page has chosen when a value is posted.
struct Chosen
{
    int gameID = 0;
    QString sportID, groupID, eventID, delegationID;
};
// The owner keys sent after gameid.
Keys OwnerKeys(Level level, const Chosen &chosen);
// Whether a post of this level may be sent; a team check box is not held back by a missing team.
bool GuardHolds(Level level, const Chosen &chosen, bool teamCheckBox);

// APP_Game_Set_Para's body: every value a text, in the service's order.
Json SetParaBody(const QString &orgID, const Chosen &chosen, Level level, const QString &staffID, const QString &key,
                 const QString &value, const QString &title, const QString &pass);
inline const QString SetParaInterface = QStringLiteral("APP_Game_Set_Para");

// ==== loaders ===================================================================================

inline const QString LoadInterface = QStringLiteral("Interface_Game_Para_Function");
// functitle, orgid, userid, mstaffid, functionpass, gameid, then the member's ids in order.
Json LoadBody(const QString &functitle, const QString &orgID, const QString &userID, const QString &staffID,
              const QString &pass, int gameID, const Keys &ids);

QString ScoreTypeSql(const QString &orgID, int gameID);
QString DelegationEnrollSql(const QString &orgID);

// The import boxes' format hints, a line each.
const QStringList &GroupImportHints();
const QStringList &EventImportHints();

// ==== the keyed controls ========================================================================

enum class Panel { Game, Sport, DisableEntry, Group, Event, Team };

enum class Kind {
    Edit,
    ShowEdit,  // display-only, disabled, never posted
    ReadEdit,  // read-only: entered, never posted
    Date,
    Memo,
    Check,
    ShowCheck, // display-only, disabled, never posted
    IndexCombo,
    CodeCombo,
    KeyCombo,  // cmbScoreTypeNo: its items' keys in ScoreTypeNoList
    ComboEdit, // a combo that takes typed text; its text is the value
};

// How an editor decides to post, and where a failure shows.
struct Editor
{
    const char *name; // the handler, as the editors' table names it (an edit's exit handler)
    Level level;
    bool changedTest; // posts only after the user's change (else after entering)
    bool onReturn;    // an edit's validation posts too
};
// Every editor of the page, in the table's order.
const std::vector<Editor> &Editors();
const Editor *FindEditor(const QString &name);

struct Control
{
    Panel panel;
    const char *name;
    Kind kind;
    const char *key;
    const char *caption;
    const char *editor; // "" when nothing posts it
    CodeTable codes = CodeTable::None;
    QStringList items = {};
    bool hidden = false;
};
// Every keyed control of the five panels, in the loaders' order.
const std::vector<Control> &Controls();
const Control *FindControl(const QString &name);

// ==== the tree's menu and the event panel's limits ============================================

struct MenuOffer
{
    const char *item;
    const char *text;
    int level;
};
// The tree menu's items in their order, each with the one level that offers it.
const std::vector<MenuOffer> &SportFuncItems();

// The caption of lbEntriesLimited and which per-entry limits are usable.
struct EntryLimits
{
    QString caption;
    bool athletes = false; // edtEntryAthletesLimited_Event and edtEntryAthletesNoLess
    bool genders = false;  // edtEntryAthletesMale and edtEntryAthletesFemale
};
// As the event loader sets them from the stored type and the group's gender.
EntryLimits LoadedEntryLimits(int eventType, bool mixedGroup);
// As choosing a type sets them: the four edits together.
EntryLimits ChosenEntryLimits(int eventType);

} // namespace GamePara
