// A small module library for the binding tests, built once per kind (TEST_MODULE_FINGER,
// _SCHOOL, _ENROLL, _REPORT). It exports a few entries of its kind, appends one line per call
// to the file named by VSC_MODULE_LOG, and lets the test fire the callbacks it was given. The
// school and enrolment kinds open a real window (object name "TestModuleWindow") at their Go
// entries, which their QuitForm closes, as an installed module's does.
#include "ModuleApi.h"

#include <QApplication>
#include <QPointer>
#include <QWidget>

#include <cstdio>
#include <cstdlib>
#include <string>

// C linkage exports each entry under its plain name, so it can be looked up by that name, and
// default visibility keeps it exported even when the library is built with hidden symbols. The
// price is that two entries in one build cannot share a name: SetUserID exists with different
// parameter lists only because each kind compiles just one of them.
#define EXPORT extern "C" __attribute__((visibility("default")))

namespace {

#if defined(TEST_MODULE_FINGER)
const char *const LibName = "Pollicard";
#elif defined(TEST_MODULE_SCHOOL)
const char *const LibName = "Quorlen";
#elif defined(TEST_MODULE_ENROLL)
const char *const LibName = "Bramlet";
#else
// Any build that defines none of the three macros above gets this name, while the report entries
// themselves depend on TEST_MODULE_REPORT being defined.
const char *const LibName = "Paginex";
#endif

// One slot per event, empty until a setter fills it. A later setter call replaces the earlier
// callback, and passing null switches it off again, because the TestFire entries check before
// calling.
ModuleCallback showCallback = nullptr;
ModuleCallback hideCallback = nullptr;
ModuleCallback closeCallback = nullptr;

void logLine(const std::string &line)
{
    // Read anew on every call, so the test can set or change the log file after the library is
    // loaded. When the variable is unset, the entries still work but write nothing.
    const char *path = std::getenv("VSC_MODULE_LOG");
    if (!path)
        return;
    // Opening and closing for each line puts the text in the file before the entry returns, so the
    // test can read the log straight after a call. Append mode keeps earlier lines and creates the
    // file if needed; a file that cannot be opened drops the line silently.
    if (FILE *f = std::fopen(path, "ab")) {
        // The line goes in as an argument, not as the format, so a percent sign in a logged text
        // stays as it is. A call to ReportShowForm gives "Paginex.ReportShowForm".
        std::fprintf(f, "%s.%s\n", LibName, line.c_str());
        std::fclose(f);
    }
}

// Only the wide-text kinds call this and only the report kind calls hex, so each build leaves one
// of the two unused. A null text gives an empty string, which makes null and empty look the same
// in the log, unlike hex.
[[maybe_unused]] std::string utf8(U16 text)
{
    std::string out;
    for (; text && *text; ++text) {
        const char32_t c = *text;
        if (c < 0x80) {
            out += char(c);
        } else if (c < 0x800) {
            // Two bytes: the upper bits go into the lead byte and the low six into the next. For
            // U+00E9, 0xE9 >> 6 is 3, giving C3, and 0xE9 & 0x3F is 0x29, giving A9.
            out += char(0xC0 | (c >> 6));
            out += char(0x80 | (c & 0x3F));
        } else {
            // Three bytes, four bits and then six and six. U+674E splits into 6, 0x1D and 0x0E,
            // which gives E6 9D 8E.
            out += char(0xE0 | (c >> 12));
            out += char(0x80 | ((c >> 6) & 0x3F));
            out += char(0x80 | (c & 0x3F));
        }
    }
    return out;
}

// Narrow texts go to the log as hex, so the test can compare code page 936 bytes exactly.
[[maybe_unused]] std::string hex(Cp936 text)
{
    // Null gets a word of its own so the test can tell it from an empty text, which gives nothing
    // at all. It cannot be mistaken for data, since hex output has no "n".
    if (!text)
        return "null";
    std::string out;
    // Room for two hex digits and the terminating zero that snprintf writes.
    char digits[3];
    for (; *text; ++text) {
        // The cast through unsigned char matters where char is signed: byte D6 would otherwise
        // widen to ffffffd6, and the three-character buffer would keep only "ff". With it, the
        // bytes D6 D0 come out as "d6d0".
        std::snprintf(digits, sizeof digits, "%02x", unsigned(static_cast<unsigned char>(*text)));
        out += digits;
    }
    return out;
}

std::string num(int32_t n)
{
    return std::to_string(n);
}

} // namespace

// Runs whatever callback was set last, on the caller's thread and before returning. It logs
// nothing itself, and without a callback it does nothing.
EXPORT void TestFireShow()
{
    if (showCallback)
        showCallback();
}

EXPORT void TestFireHide()
{
    if (hideCallback)
        hideCallback();
}

// Fires the close callback and records that control came back into the library.
EXPORT void TestFireClose()
{
    if (closeCallback)
        closeCallback();
    // Written after the callback has returned, so anything the callback logs through this library,
    // such as a QuitForm call, stands before this line. It is also written when no callback is
    // set, so it does not prove that one ran.
    logLine("TestFireClose returned");
}

#if defined(TEST_MODULE_REPORT)

// Only stores the callback; it runs when the test calls TestFireShow.
EXPORT void ReportSetAfterFormShow(ModuleCallback cb)
{
    showCallback = cb;
    logLine("ReportSetAfterFormShow");
}
EXPORT void ReportSetAfterFormHide(ModuleCallback cb)
{
    hideCallback = cb;
    logLine("ReportSetAfterFormHide");
}
EXPORT void ReportSetUserID(Cp936 org, Cp936 user, Cp936 staff)
{
    // The arguments keep their order and are told apart by commas. The texts "1", null and "" are
    // logged as "(31,null,)".
    logLine("ReportSetUserID(" + hex(org) + "," + hex(user) + "," + hex(staff) + ")");
}
EXPORT void ReportSetOrgServer(Cp936 host, int32_t port)
{
    logLine("ReportSetOrgServer(" + hex(host) + "," + num(port) + ")");
}
EXPORT void ReportSetPosition(int32_t l, int32_t t, int32_t w, int32_t h)
{
    logLine("ReportSetPosition(" + num(l) + "," + num(t) + "," + num(w) + "," + num(h) + ")");
}
// Records the call only: no window opens and the show callback is not run, so a test that needs it
// must call TestFireShow.
EXPORT void ReportShowForm()
{
    logLine("ReportShowForm");
}
EXPORT void ReportSetPrnTitle(Cp936 title)
{
    logLine("ReportSetPrnTitle(" + hex(title) + ")");
}
// A table that starts a report, and one that may append below it (a = 1).
#define STANDARD_TABLE(name)                                                                                           \
    EXPORT void name(Cp936 sql, Cp936 fields, Cp936 captions, Cp936 widths, Cp936 group, Cp936 title, Cp936 subTitle,  \
                     Cp936 text, int32_t a, int32_t b, int32_t c)                                                      \
    {                                                                                                                  \
        logLine(#name "(" + hex(sql) + "," + hex(fields) + "," + hex(captions) + "," + hex(widths) + "," +             \
                hex(group) + "," + hex(title) + "," + hex(subTitle) + "," + hex(text) + "," + num(a) + "," + num(b) +  \
                "," + num(c) + ")");                                                                                   \
    }
// Each use defines one exported entry, and #name puts that same name into its log line, so the two
// cannot drift apart.
STANDARD_TABLE(StandardTable)
STANDARD_TABLE(StandardTableWithNext)
EXPORT void StandardJumpTable(Cp936 sql, Cp936 fields, Cp936 captions, Cp936 widths, Cp936 group, Cp936 title,
                              Cp936 subTitle, Cp936 text, int32_t a, int32_t b, int32_t c, int32_t d, Cp936 linkSpec)
{
    // The log order differs from the parameter order here: linkSpec is the last parameter but is
    // written before the four numbers. An expected line must list all the texts first.
    logLine("StandardJumpTable(" + hex(sql) + "," + hex(fields) + "," + hex(captions) + "," + hex(widths) + "," +
            hex(group) + "," + hex(title) + "," + hex(subTitle) + "," + hex(text) + "," + hex(linkSpec) + "," + num(a) +
            "," + num(b) + "," + num(c) + "," + num(d) + ")");
}
// The query comes fourth here, after the widths, while the standard tables take it first. All
// seven parameters have the same type, so the compiler will not notice two swapped arguments.
EXPORT void InitDetailsPaper(Cp936 fields, Cp936 captions, Cp936 widths, Cp936 sql, Cp936 order, Cp936 title,
                             Cp936 text)
{
    logLine("InitDetailsPaper(" + hex(fields) + "," + hex(captions) + "," + hex(widths) + "," + hex(sql) + "," +
            hex(order) + "," + hex(title) + "," + hex(text) + ")");
}
// The paper entries: a row goes to the log as one text, its cells separated by tabs.
EXPORT void InitNewPaper(Cp936 title)
{
    logLine("InitNewPaper(" + hex(title) + ")");
}
EXPORT void AddTextLineToPaper(Cp936 text, int32_t size, int32_t alignment)
{
    logLine("AddTextLineToPaper(" + hex(text) + "," + num(size) + "," + num(alignment) + ")");
}
EXPORT void InitNewTableWithTitle(Cp936 captions, Cp936 widths, int32_t a, int32_t b, int32_t c)
{
    logLine("InitNewTableWithTitle(" + hex(captions) + "," + hex(widths) + "," + num(a) + "," + num(b) + "," + num(c) +
            ")");
}
EXPORT void AddRowToTable(const Cp936 *row, int32_t flag)
{
    std::string cells;
    // The row is an array of text pointers closed by a null pointer. A blank cell must therefore
    // be an empty text, because a null one ends the row early; a null row logs no cells.
    for (const Cp936 *cell = row; cell && *cell; ++cell)
        cells += (cell == row ? "" : "09") + hex(*cell);
    // The separator is "09", the hex of a tab, so the result equals the hex of the joined text.
    // Cells "a" and "b" give "610962"; "a", "" and "b" give "61090962".
    logLine("AddRowToTable(" + cells + "," + num(flag) + ")");
}
EXPORT void WriteTableToPaper(int32_t flag)
{
    logLine("WriteTableToPaper(" + num(flag) + ")");
}
EXPORT void AddPageBreak()
{
    logLine("AddPageBreak");
}
EXPORT void FinishReport()
{
    logLine("FinishReport");
}
EXPORT void SetDetailsPageOrientation(int32_t orientation)
{
    logLine("SetDetailsPageOrientation(" + num(orientation) + ")");
}
EXPORT void NewTextPaper(Cp936 title, Cp936 text)
{
    logLine("NewTextPaper(" + hex(title) + "," + hex(text) + ")");
}
// One person's paper: organisation, person id, flag.
#define PERSON_PAPER(name)                                                                                             \
    EXPORT void name(Cp936 orgID, Cp936 personID, int32_t flag)                                                        \
    {                                                                                                                  \
        logLine(#name "(" + hex(orgID) + "," + hex(personID) + "," + num(flag) + ")");                                 \
    }
PERSON_PAPER(PrnCoachPaper)
PERSON_PAPER(PrnCoachPaper_Enroll)
// ---- the athlete report menu's papers, moving to the top and page orientation ----
PERSON_PAPER(PrnAthletePaper)
PERSON_PAPER(PrnAthletePaper_School)
PERSON_PAPER(PrnAthletePaper_School_Approve)
EXPORT void ReportMoveToTop()
{
    logLine("ReportMoveToTop");
}
EXPORT void SetPageOrientation(int32_t orientation)
{
    logLine("SetPageOrientation(" + num(orientation) + ")");
}
// ---- end of the athlete report menu's entries ----
EXPORT void CreateCoachPlan(Cp936 orgID, Cp936 staffID, Cp936 date, int32_t kind)
{
    logLine("CreateCoachPlan(" + hex(orgID) + "," + hex(staffID) + "," + hex(date) + "," + num(kind) + ")");
}
EXPORT void Print_Gun_Paper(Cp936 orgID, Cp936 unit, Cp936 year)
{
    logLine("Print_Gun_Paper(" + hex(orgID) + "," + hex(unit) + "," + hex(year) + ")");
}
EXPORT void Print_Medical_Paper(Cp936 orgID, Cp936 athleteID, Cp936 recordKey, int32_t flag)
{
    logLine("Print_Medical_Paper(" + hex(orgID) + "," + hex(athleteID) + "," + hex(recordKey) + "," + num(flag) + ")");
}
EXPORT void ReportSaveToExcel()
{
    logLine("ReportSaveToExcel");
}
EXPORT void ReportSaveToExcelDir(Cp936 folder)
{
    logLine("ReportSaveToExcelDir(" + hex(folder) + ")");
}
#define GAME_REPORT(name)                                                                                              \
    EXPORT void name(Cp936 orgID, int32_t gameID, Cp936 sportID)                                                       \
    {                                                                                                                  \
        logLine(#name "(" + hex(orgID) + "," + num(gameID) + "," + hex(sportID) + ")");                                \
    }
// The texts are in hex but the game number is decimal: "1", 7 and "2" are logged as "(31,7,32)".
GAME_REPORT(PrintGameList)
GAME_REPORT(PrintGameList_VRS)
GAME_REPORT(Print_GameSheet)
GAME_REPORT(Print_GameSheet_VRS)
GAME_REPORT(Print_GameSheet_NoGroup)
#define GAME_TOTAL(name)                                                                                               \
    EXPORT void name(Cp936 orgID, int32_t gameID, int32_t flag1, int32_t flag2)                                        \
    {                                                                                                                  \
        logLine(#name "(" + hex(orgID) + "," + num(gameID) + "," + num(flag1) + "," + num(flag2) + ")");               \
    }
GAME_TOTAL(Print_Game_EntryTotal)
GAME_TOTAL(Print_Game_Staff_EntryTotal)
GAME_TOTAL(Print_Game_Judge_EntryTotal)
// ---- the standard lists and count tables of the registration reports ----
EXPORT void ReportSetEnrollYear(Cp936 year)
{
    logLine("ReportSetEnrollYear(" + hex(year) + ")");
}
EXPORT void Print_Standard_AthleteList(Cp936 orgID, Cp936 unit, Cp936 sport, Cp936 filter, Cp936 year, Cp936 title,
                                       int32_t kind, int32_t code)
{
    logLine("Print_Standard_AthleteList(" + hex(orgID) + "," + hex(unit) + "," + hex(sport) + "," + hex(filter) + "," +
            hex(year) + "," + hex(title) + "," + num(kind) + "," + num(code) + ")");
}
EXPORT void Print_Standard_AthleteList_PageBreak(Cp936 orgID, Cp936 unit, Cp936 sport, Cp936 filter, Cp936 year,
                                                 Cp936 title, int32_t kind, int32_t code, Cp936 breakField)
{
    // Here the trailing text keeps its place after the numbers, unlike linkSpec in
    // StandardJumpTable.
    logLine("Print_Standard_AthleteList_PageBreak(" + hex(orgID) + "," + hex(unit) + "," + hex(sport) + "," +
            hex(filter) + "," + hex(year) + "," + hex(title) + "," + num(kind) + "," + num(code) + "," +
            hex(breakField) + ")");
}
EXPORT void Print_Standard_TotalList(Cp936 orgID, Cp936 unit, Cp936 sport, Cp936 filter, Cp936 year, Cp936 title,
                                     int32_t kind, int32_t report, int32_t grouping)
{
    logLine("Print_Standard_TotalList(" + hex(orgID) + "," + hex(unit) + "," + hex(sport) + "," + hex(filter) + "," +
            hex(year) + "," + hex(title) + "," + num(kind) + "," + num(report) + "," + num(grouping) + ")");
}
// ---- end of the registration reports' entries ----
EXPORT void ReportGetDLLVersion(const char **version)
{
    *version = "3.0.2024.0101";
    // The caller's variable now points at a string literal inside this library, so the caller must
    // not free it or use it after unloading the library. The version pointer itself must not be
    // null.
    logLine("ReportGetDLLVersion");
}

#else

// Fills the same slot as the report kind's setter, so TestFireShow works alike for every kind.
EXPORT void SetAfterFormShow(ModuleCallback cb)
{
    showCallback = cb;
    logLine("SetAfterFormShow");
}
EXPORT void SetAfterFormHide(ModuleCallback cb)
{
    hideCallback = cb;
    logLine("SetAfterFormHide");
}
EXPORT void SetPosition(int32_t l, int32_t t, int32_t w, int32_t h)
{
    logLine("SetPosition(" + num(l) + "," + num(t) + "," + num(w) + "," + num(h) + ")");
}
EXPORT void SetOrgServer(U16 host, int32_t port)
{
    // Wide texts are logged as readable UTF-8 rather than hex, so expected lines for these kinds
    // can be written as plain text.
    logLine("SetOrgServer(" + utf8(host) + "," + num(port) + ")");
}
#if defined(TEST_MODULE_FINGER)
// The fingerprint module returns the address of the caller's variable.
EXPORT const char16_t **GetDLLVersion(const char16_t **version)
{
    *version = u"2.5.2024.0301";
    logLine("GetDLLVersion");
    return version;
}
#else
// Same name and parameter as the fingerprint kind's entry but no return value, so a caller must
// not read a result here.
EXPORT void GetDLLVersion(const char16_t **version)
{
    *version = u"2.5.2024.0301";
    logLine("GetDLLVersion");
}
#endif

#if defined(TEST_MODULE_FINGER)
// Takes one text here, four parameters in the enrolment kind and five in the school kind. A C
// symbol carries no parameter types, so loading by name cannot detect a wrong signature; the
// caller must choose by kind.
EXPORT void SetUserID(U16 user)
{
    logLine("SetUserID(" + utf8(user) + ")");
}
EXPORT void SetLocalIP(U16 address)
{
    logLine("SetLocalIP(" + utf8(address) + ")");
}
// The check of an athlete's fingers: whom the page asks for.
EXPORT void StartMatch(U16 athleteID, U16 name)
{
    logLine("StartMatch(" + utf8(athleteID) + "," + utf8(name) + ")");
}
#else
// QPointer turns null when the window is destroyed by anyone, so neither openWindow nor QuitForm
// is left with a dangling pointer.
QPointer<QWidget> moduleWindow;

void openWindow()
{
    // A widget needs a QApplication. With no application object, or only a QCoreApplication, the
    // cast gives null and no window is made, though the Go entry has already logged its call.
    if (!qobject_cast<QApplication *>(QCoreApplication::instance()))
        return;
    // A window that still exists, even hidden, is reused and keeps its size; the setup runs only
    // for a new one. It has no parent, so it lives until something deletes it, normally QuitForm.
    if (!moduleWindow) {
        moduleWindow = new QWidget;
        moduleWindow->setObjectName(QStringLiteral("TestModuleWindow"));
        moduleWindow->setWindowTitle(QString::fromLatin1(LibName));
        moduleWindow->resize(300, 200);
    }
    moduleWindow->show();
}

EXPORT void QuitForm()
{
    // Deletes at once, so the window is gone before the line is logged. Without a window this
    // deletes null, which is harmless, and the emptied pointer lets a later Go entry build a new
    // one. The close callback is not run here.
    delete moduleWindow.data();
    logLine("QuitForm");
}
// The only place that fills the close slot. The fingerprint and report kinds lack this entry, so
// their TestFireClose only logs.
EXPORT void SetAfterFormClose(ModuleCallback cb)
{
    closeCallback = cb;
    logLine("SetAfterFormClose");
}
EXPORT void InitDataServer(U16 host, int32_t p1, int32_t p2, int32_t port)
{
    logLine("InitDataServer(" + utf8(host) + "," + num(p1) + "," + num(p2) + "," + num(port) + ")");
}
#endif

#if defined(TEST_MODULE_ENROLL)
EXPORT void SetLocalIP(U16 address)
{
    logLine("SetLocalIP(" + utf8(address) + ")");
}
// What the athlete page's fitness item hands the enrolment window.
EXPORT void SetUserID(U16 org, U16 user, U16 who, int32_t power)
{
    logLine("SetUserID(" + utf8(org) + "," + utf8(user) + "," + utf8(who) + "," + num(power) + ")");
}
EXPORT void SetGame(int32_t gameID, U16 gameName, U16 year)
{
    logLine("SetGame(" + num(gameID) + "," + utf8(gameName) + "," + utf8(year) + ")");
}
EXPORT void SetTitle(U16 title)
{
    logLine("SetTitle(" + utf8(title) + ")");
}
EXPORT void SetQueryAddon(U16 filter)
{
    logLine("SetQueryAddon(" + utf8(filter) + ")");
}
EXPORT void GoFitnessResult_Athlete(int32_t mode, U16 athleteID)
{
    logLine("GoFitnessResult_Athlete(" + num(mode) + "," + utf8(athleteID) + ")");
    // Comes after the log line, so the call is on record even when no window can be opened. The
    // show callback is not run by this.
    openWindow();
}
#endif

#if defined(TEST_MODULE_SCHOOL)
// The athlete page's 统计查询.
EXPORT void SetUserID(U16 org, U16 user, U16 staff, U16 school, U16 schoolName)
{
    logLine("SetUserID(" + utf8(org) + "," + utf8(user) + "," + utf8(staff) + "," + utf8(school) + "," +
            utf8(schoolName) + ")");
}
EXPORT void GoAthleteQuery()
{
    logLine("GoAthleteQuery");
    openWindow();
}
#endif

#endif
