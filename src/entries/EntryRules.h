#pragma once
// The entry page's decisions as plain functions: wording, menus, the row panel and the
// message line. The page applies them to its controls.

#include <QHash>
#include <QString>
#include <QStringList>
#include <optional>

// A reply text as a whole number; anything else gives the fallback.
int EntryInt(const QString &text, int fallback);

bool IsSchoolGameOf(int gameType, const QString &gameName);

// Menu item and check box texts of the self-paid and the specially added entry kinds.
struct EntryKindWording
{
    QString menuText;
    QString boxText;
};
EntryKindWording NonQuotaWording(const QString &title);
EntryKindWording SpecialWording(const QString &title);

// Title suffix of the page by mode.
QString EntryTitleSuffix(int entryMode, int testMode);

// Which menu the sport list gets outside the judge modes.
enum class SportListMenu { None, Sport, Report };
SportListMenu SportListMenuFor(int userType, int testMode);
bool ShowsGroupFilter(int userFlag);
bool ShowsDelegationFilter(int userFlag, int userPower);

// The sport menu's visibility: item name -> shown; items the case leaves alone are absent.
QHash<QString, bool> SportMenuVisibility(int userFlag, int userPower, int testMode, int gameType);
// Names of the sport menu's items in menu order; separators are "mBreak1".. and "MenuItem1".
const QStringList &SportMenuItemNames();

// The row values choosing an event row decides on.
struct EntryRowFacts
{
    QString entryFlag;
    QString teamFlag;
    QString reserveFlag;
    QString enableNonQuota;
    QString enablePrepare;
    QString specialFlag;
    QString substituteFlag;
    QString unitedFlag;
    int eventType = 9;
    int impower = 0;
};

// Commands of the row menu, in menu order.
const QStringList &RowMenuCommandNames();
// Table A: command name -> visible, plus "Layout_EntryDelete".
QHash<QString, bool> RowMenuVisibility(const EntryRowFacts &row, int entryMode, int userPower,
                                       int enableNationalRank);

// Table B: the entry panel's controls.
struct EntryPanelState
{
    std::optional<bool> pairShown; // none: visibility kept
    bool pairEnabled = false;
    bool reserved = false;
    bool nonQuota = false;
    bool special = false;
    bool substitute = false;
    bool team = false;
    bool nationalRank = false;
    bool united = false;
};
EntryPanelState EntryPanelFor(const EntryRowFacts &row, int enableNationalRank);

// Rule C: the row commands' enabled state.
bool RowCommandsEnabled(int userPower, const QString &serverYear, const QString &enrollYear, int entryMode,
                        int impower);

// Whether the athlete details may be edited.
bool AthletePanelEnabled(int entryMode, int gameType, int userFlag, int userPower, int enteredCount);

// The athlete's name without the list's marks, as the message takes it.
QString MarkFreeName(const QString &name);
// The composed entry message line.
QString EntryMessageLine(const QStringList &names, const QString &sportName, const QString &eventTitle,
                         int needResult);

// A typed entry result cleaned to what a result may hold: "*", "/" and ";" become ":",
// digits, ":" and "." stay, anything else is dropped and listed in order. Result types 0 and
// 19 keep the text as typed.
struct ResultFilterOutcome
{
    QString text;
    QStringList refused;
};
ResultFilterOutcome FilterResultText(const QString &typed, int resultType);

// The certificate viewer's size for a picture of w x h.
struct ViewSize
{
    int width = 0;
    int height = 0;
};
ViewSize CertificateViewSize(int w, int h);

// A special list's code: above 100 a white list of code - 100, else a black list of the code.
struct SpecialListKind
{
    bool white = false;
    int type = 0;
};
SpecialListKind SpecialListOf(const QString &code);

// Whether a dropped file is a spreadsheet (.xls, .xlsx) or a photo (.jpg, .png), in any case.
bool IsSpreadsheetFile(const QString &path);
bool IsPhotoFile(const QString &path);
