/*
 * Turns four lists of exports into tables of typed function pointers, and Qt texts into the
 * arguments those exports take. Each list macro applies the macro it is given to its exports; here
 * VSC_MODULE_ENTRY makes a pointer type and an empty field from each pair. The lists stay defined
 * after the header, so code that includes it can walk the same names again, for instance to fill
 * the fields. Arguments for the three UTF-16 tables go through ModuleText or ModuleTextOrNull,
 * those for the report table through ReportText and ReportRow. The helpers return borrowed
 * pointers, so their source must outlive the call.
 */
#pragma once
// Entry tables of the four module libraries: the report printer Paginex, the fingerprint
// module Pollicard, the sports-school module Quorlen and the enrolment module Bramlet.
//
// Every table holds the library handle (the report table a bound flag) and one C function
// pointer per export, looked up by the export's name. An empty entry means the library does
// not offer it: callers test each entry and skip the call when it is empty.
//
// Conventions of the exports (the libraries are built against these declarations):
// - C linkage, the platform's standard calling convention (VSC_MODULE_CALL), no result.
// - Integers are 32-bit.
// - Pollicard, Quorlen, Bramlet: texts are zero-terminated UTF-16 (char16_t), valid for the
//   call only; the library copies what it keeps.
// - Paginex: texts are zero-terminated narrow texts in code page 936, made for the call and
//   freed by the caller after it; a null pointer is an empty text.
// - GetDLLVersion and ReportGetDLLVersion point the caller's variable at the library's own
//   zero-terminated version text, valid while the library is loaded; the caller copies it.
//   Pollicard's GetDLLVersion also returns the variable's address (its table declares it
//   apart from the other entries, which have no result).
// - AddRowToTable takes the row as an array of cell texts ended by a null pointer.

#include <QByteArray>
#include <QLibrary>
#include <QString>
#include <QStringList>
#include <cstdint>
#include <memory>
#include <vector>

#if defined(_WIN32)
// On 32-bit Windows a __stdcall function removes its own arguments from the stack, so a pointer or
// callback declared without this would leave the stack wrong after the call. 64-bit Windows has
// one standard convention and the compiler ignores the keyword there; elsewhere the macro is
// empty.
#define VSC_MODULE_CALL __stdcall
#else
#define VSC_MODULE_CALL
#endif

extern "C" {
// Show, hide and close callbacks handed to the libraries.
typedef void(VSC_MODULE_CALL *ModuleCallback)();
// The fingerprint module's callback after a take: the number of the finger taken.
typedef void(VSC_MODULE_CALL *ModuleWorkEndCallback)(int32_t fingerNo);
// The fingerprint module's match callbacks: a code, athlete id, finger name.
typedef void(VSC_MODULE_CALL *ModuleMatchCallback)(int32_t code, const char16_t *athleteID, const char16_t *fingerName);
}

using U16 = const char16_t *;
using Cp936 = const char *;

// X(name, parameter list) for every export, in table order.
#define VSC_FINGER_ENTRIES(X)                                                                                          \
    X(CreateForm, ())                                                                                                  \
    X(ShowForm, ())                                                                                                    \
    X(CloseForm, ())                                                                                                   \
    X(QuitForm, ())                                                                                                    \
    X(SetAfterFormShow, (ModuleCallback))                                                                              \
    X(SetAfterFormHide, (ModuleCallback))                                                                              \
    X(SetAfterWorkStart, (int32_t value))                                                                              \
    X(SetAfterWorkEnd, (ModuleWorkEndCallback))                                                                        \
    X(SetPosition, (int32_t left, int32_t top, int32_t width, int32_t height))                                         \
    X(SetUserID, (U16 userID))                                                                                         \
    X(SetOrgServer, (U16 host, int32_t port))                                                                          \
    X(SetFingerType, (int32_t deviceKind))                                                                             \
    X(SetAthlete, (U16, U16, U16, U16))                                                                                \
    X(StartTake, (U16 athleteID, U16 name, int32_t fingerNo))                                                          \
    X(StartTakeByImage, (U16, U16, U16, U16))                                                                          \
    X(StartMatch, (U16 athleteID, U16 name))                                                                           \
    X(SetLocalIP, (U16 address))                                                                                       \
    X(SetAfterMatchOK, (ModuleMatchCallback))                                                                          \
    X(SetAfterMatchFail, (ModuleMatchCallback))                                                                        \
    X(SetAfterVerifyOK, (int32_t value))                                                                               \
    X(SetAfterVerifyFail, (int32_t value))

// The parentheses around a parameter list keep its commas inside one macro argument: SetPosition
// has four parameters but still passes X just two arguments. Some names also occur in the
// fingerprint list with another signature. SetAfterWorkStart takes a callback here and an integer
// there, SetAfterWorkEnd takes a callback without the finger number, and SetUserID takes five
// texts instead of one. Lookup by name cannot check a signature, so a parameter list that differs
// from the library's compiles and goes wrong only at the call.
#define VSC_SCHOOL_ENTRIES(X)                                                                                          \
    X(CreateForm, ())                                                                                                  \
    X(QuitForm, ())                                                                                                    \
    X(ShowForm, ())                                                                                                    \
    X(InitDataServer, (U16 host, int32_t dataPort1, int32_t dataPort2, int32_t serverPort))                            \
    X(CloseForm, ())                                                                                                   \
    X(SetAfterFormShow, (ModuleCallback))                                                                              \
    X(SetAfterFormHide, (ModuleCallback))                                                                              \
    X(SetAfterFormClose, (ModuleCallback))                                                                             \
    X(SetAfterWorkStart, (ModuleCallback))                                                                             \
    X(SetAfterWorkEnd, (ModuleCallback))                                                                               \
    X(SetPosition, (int32_t left, int32_t top, int32_t width, int32_t height))                                         \
    X(SetOrgServer, (U16 host, int32_t port))                                                                          \
    X(SetUserID, (U16 orgID, U16 userID, U16 staffID, U16 schoolID, U16 schoolName))                                   \
    X(SetTitle, (U16 title))                                                                                           \
    X(SetUserPower, (int32_t power))                                                                                   \
    X(GetDLLVersion, (const char16_t **version))                                                                       \
    X(GoTotal, ())                                                                                                     \
    X(GoScore, ())                                                                                                     \
    X(GoReport, ())                                                                                                    \
    X(GoResultTest, ())                                                                                                \
    X(GoResultGame, ())                                                                                                \
    X(GoResultCulture, ())                                                                                             \
    X(GoResultLevel, ())                                                                                               \
    X(GoCoachPlan, ())                                                                                                 \
    X(GoSystem, ())                                                                                                    \
    X(GoEquipment, ())                                                                                                 \
    X(GoGym, ())                                                                                                       \
    X(GoMedical, ())                                                                                                   \
    X(GoAthleteQuery, ())                                                                                              \
    X(GoSchoolInfo, ())                                                                                                \
    X(GoSchoolPara, ())                                                                                                \
    X(GoResultTest_Athlete, ())                                                                                        \
    X(GoResultGame_Athlete, ())                                                                                        \
    X(GoResultCulture_Athlete, ())                                                                                     \
    X(GoResultLevel_Athlete, ())

// Close to the school list but not interchangeable with it: SetUserID takes three texts and the
// power as an integer, where the school module takes five texts and has SetUserPower for the
// power. InitDataServer has the same shape in both, with three integers in a row, so the compiler
// does not notice swapped ports. The entries with a mode share one window call for several cases,
// and GoFitnessResult_Athlete adds the athlete's id after the mode. An entry added here becomes a
// field of EnrollModuleApi without further edits in this header.
#define VSC_ENROLL_ENTRIES(X)                                                                                          \
    X(CreateForm, ())                                                                                                  \
    X(QuitForm, ())                                                                                                    \
    X(ShowForm, ())                                                                                                    \
    X(InitDataServer, (U16 host, int32_t dataPort1, int32_t dataPort2, int32_t serverPort))                            \
    X(CloseForm, ())                                                                                                   \
    X(SetAfterFormShow, (ModuleCallback))                                                                              \
    X(SetAfterFormHide, (ModuleCallback))                                                                              \
    X(SetAfterFormClose, (ModuleCallback))                                                                             \
    X(SetAfterWorkStart, (ModuleCallback))                                                                             \
    X(SetAfterWorkEnd, (ModuleCallback))                                                                               \
    X(SetPosition, (int32_t left, int32_t top, int32_t width, int32_t height))                                         \
    X(SetOrgServer, (U16 host, int32_t port))                                                                          \
    X(SetUserID, (U16 orgID, U16 userID, U16 thirdID, int32_t power))                                                  \
    X(SetGame, (int32_t gameID, U16 gameName, U16 year))                                                               \
    X(GetDLLVersion, (const char16_t **version))                                                                       \
    X(SetSchoolID, (U16 schoolID))                                                                                     \
    X(SetTitle, (U16 title))                                                                                           \
    X(SetLocalIP, (U16 address))                                                                                       \
    X(SetQueryAddon, (U16 sqlFilter))                                                                                  \
    X(GoEnrollPara, ())                                                                                                \
    X(GoEntryPara, ())                                                                                                 \
    X(GoFitnessPara, ())                                                                                               \
    X(GoVerifyGame, ())                                                                                                \
    X(GoVerifyNoGame, ())                                                                                              \
    X(GoVerifyBoneage, ())                                                                                             \
    X(GoAttendance, ())                                                                                                \
    X(GoFitnessResult, (int32_t mode))                                                                                 \
    X(GoCardPrint, ())                                                                                                 \
    X(GoCardLost, ())                                                                                                  \
    X(GoAthlete_OldVersion, (int32_t mode))                                                                            \
    X(GoCultureResult, ())                                                                                             \
    X(GoFitnessResult_Athlete, (int32_t mode, U16 athleteID))                                                          \
    X(GoCultureResult_Athlete, ())                                                                                     \
    X(GoFitnessResult_School, (int32_t mode))                                                                          \
    X(GoCoachPlan, ())                                                                                                 \
    X(GoCoachPlan_Query, ())                                                                                           \
    X(GoEntryQuery, ())                                                                                                \
    X(GoEntry, ())

// Texts are Cp936 here, so handing over a ModuleText result does not compile, but the order of
// several texts in a row is unchecked. StandardTable starts with the SQL text, while
// InitDetailsPaper takes fields, captions and widths first and the SQL text fourth.
// StandardJumpTable is StandardTable with a fourth integer and a closing linkSpec;
// StandardTableWithNext has exactly StandardTable's parameters. AddRowToTable is the one entry
// that takes an array of texts, which ReportRow builds. ReportGetDLLVersion has no result, so it
// fits the common pattern and stays in the list.
#define VSC_REPORT_ENTRIES(X)                                                                                          \
    X(ReportCreateForm, ())                                                                                            \
    X(ReportQuitForm, ())                                                                                              \
    X(ReportShowForm, ())                                                                                              \
    X(ReportSetTitle, (Cp936 title))                                                                                   \
    X(ReportSetPrnTitle, (Cp936 printTitle))                                                                           \
    X(ReportSetEnrollYear, (Cp936 year))                                                                               \
    X(ReportCloseForm, ())                                                                                             \
    X(ReportSetAfterFormShow, (ModuleCallback))                                                                        \
    X(ReportSetAfterFormHide, (ModuleCallback))                                                                        \
    X(ReportSetAfterFormClose, (ModuleCallback))                                                                       \
    X(ReportSetPosition, (int32_t left, int32_t top, int32_t width, int32_t height))                                   \
    X(ReportSetOrgServer, (Cp936 host, int32_t port))                                                                  \
    X(ReportSetUserID, (Cp936 orgID, Cp936 userID, Cp936 staffID))                                                     \
    X(ReportGetDLLVersion, (const char **version))                                                                     \
    X(StandardJumpTable, (Cp936 sql, Cp936 fields, Cp936 captions, Cp936 widths, Cp936 groupColumns, Cp936 title,      \
                          Cp936 subTitle, Cp936 text, int32_t a, int32_t b, int32_t c, int32_t d, Cp936 linkSpec))     \
    X(StandardTable, (Cp936 sql, Cp936 fields, Cp936 captions, Cp936 widths, Cp936 groupColumns, Cp936 title,          \
                      Cp936 subTitle, Cp936 text, int32_t a, int32_t b, int32_t c))                                    \
    X(StandardTableWithNext, (Cp936 sql, Cp936 fields, Cp936 captions, Cp936 widths, Cp936 groupColumns, Cp936 title,  \
                              Cp936 subTitle, Cp936 text, int32_t a, int32_t b, int32_t c))                            \
    X(SetPageOrientation, (int32_t orientation))                                                                       \
    X(SetDetailsPageOrientation, (int32_t orientation))                                                                \
    X(ReportMoveToTop, ())                                                                                             \
    X(SetShowKeyCells, ())                                                                                             \
    X(SetNotShowKeyCells, ())                                                                                          \
    X(ReportSaveToExcel, ())                                                                                           \
    X(ReportSaveToDoc, ())                                                                                             \
    X(ReportSaveToExcelDir, (Cp936 folder))                                                                            \
    X(InitDetailsPaper,                                                                                                \
      (Cp936 fields, Cp936 captions, Cp936 widths, Cp936 sql, Cp936 orderClause, Cp936 title, Cp936 text))             \
    X(InitNewEmptyTable, ())                                                                                           \
    X(InitNewTableWithTitle, (Cp936 captions, Cp936 widths, int32_t a, int32_t b, int32_t c))                          \
    X(WriteTxtToTableRow, ())                                                                                          \
    X(AddRowToTable, (const Cp936 *row, int32_t flag))                                                                 \
    X(InitNewPaper, (Cp936 title))                                                                                     \
    X(AddTextLineToPaper, (Cp936 text, int32_t size, int32_t alignment))                                               \
    X(WriteTableToPaper, (int32_t flag))                                                                               \
    X(FinishReport, ())                                                                                                \
    X(NewTextPaper, (Cp936 title, Cp936 text))                                                                         \
    X(AddPageBreak, ())                                                                                                \
    X(Print_Standard_AthleteList,                                                                                      \
      (Cp936 orgID, Cp936 unit, Cp936 sport, Cp936 filter, Cp936 year, Cp936 title, int32_t kind, int32_t code))       \
    X(Print_Standard_AthleteList_PageBreak, (Cp936 orgID, Cp936 unit, Cp936 sport, Cp936 filter, Cp936 year,           \
                                             Cp936 title, int32_t kind, int32_t code, Cp936 breakField))               \
    X(Print_Standard_TotalList, (Cp936 orgID, Cp936 unit, Cp936 sport, Cp936 filter, Cp936 year, Cp936 title,          \
                                 int32_t kind, int32_t reportNo, int32_t grouping))                                    \
    X(PrnAthletePaper, (Cp936 orgID, Cp936 athleteID, int32_t flag))                                                   \
    X(PrnAthletePaper_School, (Cp936 orgID, Cp936 athleteID, int32_t flag))                                            \
    X(PrnAthletePaper_School_Approve, (Cp936 orgID, Cp936 athleteID, int32_t flag))                                    \
    X(PrnAthletePaper_WithNext, (Cp936 orgID, Cp936 athleteID, int32_t flag))                                          \
    X(PrnAthletePaper_School_WithNext, (Cp936 orgID, Cp936 athleteID, int32_t flag))                                   \
    X(PrnAthletePaper_School_Approve_WithNext, (Cp936 orgID, Cp936 athleteID, int32_t flag))                           \
    X(PrnCoachPaper, (Cp936 orgID, Cp936 staffID, int32_t flag))                                                       \
    X(PrnCoachPaper_Enroll, (Cp936 orgID, Cp936 staffID, int32_t flag))                                                \
    X(CreateCoachPlan, (Cp936, Cp936, Cp936, int32_t value))                                                           \
    X(PrintGameList, (Cp936 orgID, int32_t gameID, Cp936 text))                                                        \
    X(PrintGameList_Result, (Cp936 orgID, int32_t gameID, Cp936 text))                                                 \
    X(PrintGameList_VRS, (Cp936 orgID, int32_t gameID, Cp936 text))                                                    \
    X(Print_GameSheet, (Cp936 orgID, int32_t gameID, Cp936 text))                                                      \
    X(Print_GameSheet_Result, (Cp936 orgID, int32_t gameID, Cp936 text))                                               \
    X(Print_GameSheet_VRS, (Cp936 orgID, int32_t gameID, Cp936 text))                                                  \
    X(Print_Game_EntryTotal, (Cp936 orgID, int32_t gameID, int32_t flag1, int32_t flag2))                              \
    X(Print_GameSheet_NoGroup, (Cp936 orgID, int32_t gameID, Cp936 text))                                              \
    X(Print_Game_Staff_EntryTotal, (Cp936 orgID, int32_t gameID, int32_t flag1, int32_t flag2))                        \
    X(Print_Game_Judge_EntryTotal, (Cp936 orgID, int32_t gameID, int32_t flag1, int32_t flag2))                        \
    X(Print_Medical_Paper, (Cp936 orgID, Cp936 athleteID, Cp936 recordKey, int32_t flag))                              \
    X(Print_Gun_Paper, (Cp936, Cp936, Cp936))                                                                          \
    X(New_Game_Report, ())

// Function pointer types: FingerModuleApi::SetUserID_t and so on.
#define VSC_MODULE_ENTRY(name, params)                                                                                 \
    using name##_t = void(VSC_MODULE_CALL *) params;                                                                   \
    name##_t name = nullptr;

// Entries of the fingerprint module. The handle is a unique_ptr, so the table can be moved but not
// copied. A move empties the source's Handle yet leaves its entry pointers as they were, because
// raw pointers are merely copied; the source's entries are then no sign of a loaded library.
struct FingerModuleApi
{
    // Destroying a QLibrary does not unload the library; an explicit unload() does, once no other
    // QLibrary instance still uses it. After a real unload the entries below would point at code
    // that is gone, so they must be cleared along with it.
    std::unique_ptr<QLibrary> Handle; // empty while the library is not loaded
    // Makes a type and a field per export. X(SetFingerType, (int32_t deviceKind)) becomes the type
    // SetFingerType_t, a pointer to a function taking one int32_t, and the field SetFingerType,
    // which starts as nullptr. The field bears the export's exact name, so renaming one in the
    // list also changes the name it is looked up by, and listing a name twice does not compile.
    VSC_FINGER_ENTRIES(VSC_MODULE_ENTRY)
    // The one export with a result: it returns the address of the caller's variable.
    using GetDLLVersion_t = const char16_t **(VSC_MODULE_CALL *)(const char16_t **version);
    // Kept out of VSC_FINGER_ENTRIES because the entry macro fixes the result to void. Code that
    // expands that list to fill or clear the table therefore does not reach this field and must
    // handle it separately. With a variable v, GetDLLVersion(&v) sets v to the text and returns
    // &v, so the result needs one more dereference than v to reach the characters.
    GetDLLVersion_t GetDLLVersion = nullptr;
};

// Entries of the sports-school module. The pointer types are nested in the struct, so
// SchoolModuleApi::SetUserID_t and FingerModuleApi::SetUserID_t can differ; a pointer looked up
// for one table must be cast to that table's own type.
struct SchoolModuleApi
{
    // Owned by this table alone. It says whether a library object exists, not which exports were
    // found, so an entry is still tested before its call.
    std::unique_ptr<QLibrary> Handle;
    // GetDLLVersion is part of this list, unlike the fingerprint module's, since it gives no
    // result here: the text comes back solely through the variable whose address is passed.
    VSC_SCHOOL_ENTRIES(VSC_MODULE_ENTRY)
};

// Entries of the enrolment module, with the same layout as the school table but a separate type.
// Generic code for both has to be a template or a macro, because the two structs share no base.
struct EnrollModuleApi
{
    std::unique_ptr<QLibrary> Handle;
    // The Go entries with a mode get function types of their own: GoFitnessResult_t takes one
    // int32_t, while GoCultureResult_t takes nothing. A single helper type for the Go entries
    // would not fit them all.
    VSC_ENROLL_ENTRIES(VSC_MODULE_ENTRY)
};

// Entries of the report printer. This is the one table with narrow texts and with a flag beside
// the handle.
struct ReportModuleApi
{
    // Starts at 0, so a new table counts as not bound. It speaks for the table as a whole; a
    // single export may still be empty when this is set.
    int32_t Bound = 0; // set once per run by BindReportModule, before the first call into the library
    // Separate state from Bound: nothing in this struct keeps the two in step, so the code that
    // binds the table must set both as it needs them.
    std::unique_ptr<QLibrary> Handle;
    // StandardTable_t and StandardTableWithNext_t come out as the same type because their
    // parameters match. The compiler therefore accepts one in place of the other, and only the
    // looked-up name tells them apart.
    VSC_REPORT_ENTRIES(VSC_MODULE_ENTRY)
};

#undef VSC_MODULE_ENTRY

// A UTF-16 argument for Pollicard, Quorlen and Bramlet: the text's own zero-terminated data.
inline U16 ModuleText(const QString &text)
{
    // QString holds 16-bit units, so the cast changes the type and not the data. The pointer
    // belongs to the text and ends with its change or destruction; a temporary passed directly in
    // the call lives until the call is over, but a pointer stored from one would dangle. An empty
    // text gives a pointer to a lone zero, not a null pointer.
    return reinterpret_cast<U16>(text.utf16());
}

// The same, with an empty text handed as a null pointer, as the school and enrolment windows take it.
inline U16 ModuleTextOrNull(const QString &text)
{
    // Both a null QString and an empty one give nullptr. A text of one space is not empty and goes
    // through as a pointer to the space and its terminator.
    return text.isEmpty() ? nullptr : ModuleText(text);
}

// A code page 936 argument for Paginex, alive until the end of the full expression of the call.
class ReportText
{
public:
    // Converts once and keeps the bytes in the object. Being explicit, it makes the caller write
    // ReportText(text) in the argument list, where the temporary outlives the call; several of
    // them in one call all live until it returns.
    explicit ReportText(const QString &text);
    // The implicit conversion lets the object stand directly where an entry expects Cp936. Empty
    // bytes become nullptr, the library's form of an empty text; otherwise the pointer leads into
    // this object's bytes, which QByteArray ends with a zero. Storing it as Cp936 p =
    // ReportText(text) leaves p dangling after that statement.
    operator Cp936() const { return bytes.isEmpty() ? nullptr : bytes.constData(); }

private:
    // Owns the characters the conversion hands out, so it must stay unchanged while the library
    // reads them.
    QByteArray bytes;
};

// A row of cells for AddRowToTable, ended by a null pointer.
class ReportRow
{
public:
    // The cells A, an empty one and C give four pointers: to A, to an empty text, to C, and the
    // closing null. The empty cell is not turned into a null pointer as in ReportText, because the
    // library would take that as the end of the row and lose C.
    explicit ReportRow(const QStringList &cells);
    // Points at the first cell pointer and is valid as long as this object. The constructor adds
    // the closing null even for an empty list, so a row without cells is an array holding just
    // that null.
    operator const Cp936 *() const { return pointers.data(); }

private:
    // Holds the characters that pointers refers to and is not changed after construction; altering
    // a cell could move its characters and leave the old address behind. A copied row remains
    // usable, since QByteArray copies share their characters and keep them alive.
    std::vector<QByteArray> bytes;
    // One address per cell in the order given, plus the null at the end, so its size is the number
    // of cells plus one.
    std::vector<Cp936> pointers;
};
