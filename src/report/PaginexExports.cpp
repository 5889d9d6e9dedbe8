// The entry points: each converts its narrow texts and hands the call to the session.
// Nothing may leave an entry point as an exception.
#define PAGINEX_BUILD
#include "Paginex.h"

#include "GamePapers.h"
#include "ReportExcel.h"
#include "ReportPapers.h"
#include "ReportSession.h"
#include "TextUtil.h"

#include <QLoggingCategory>

// Exceptions swallowed by guarded() are logged as warnings under this category name, so a logging
// rule for "vsc.report" decides whether they are visible.
Q_LOGGING_CATEGORY(lcReport, "vsc.report")

using Paginex::ReportSession;

namespace {

// Reads the bytes up to the terminating zero as code page 936. A null pointer becomes a null
// QString, which isEmpty() cannot tell from "", so a caller may leave out a text by passing
// either.
QString T(const char *text)
{
    return text ? FromCp936(QByteArray(text)) : QString();
}

// Runs f at once and returns only when it has ended, which is why the lambdas may capture an entry
// point's parameters by reference. A failure is logged under name and then dropped: the caller
// gets no error code, and whatever f changed before the throw stays changed. Conversions belong
// inside f, so that a throw from T() is caught as well.
template <typename F> void guarded(const char *name, F &&f)
{
    try {
        f();
    } catch (const std::exception &e) {
        qCWarning(lcReport) << name << "failed:" << e.what();
    } catch (...) {
        // Catches thrown types not derived from std::exception; they carry no what(), so only the
        // entry point's name can be logged.
        qCWarning(lcReport) << name << "failed";
    }
}

// The exported functions take no handle, so all of them act on this one session. What an earlier
// call set or began there is what a later call finds.
ReportSession &S()
{
    return ReportSession::Instance();
}

// For an entry point without a layout of its own: the session is told which layout was asked for,
// under the same exception guard as the rest.
void unavailable(const char *name, const QString &layout)
{
    guarded(name, [&] { S().Unavailable(layout); });
}

// -- game and organisation papers --
Paginex::PaperReader reader()
{
    // Captures nothing and looks the session up on each read, so the reader holds no reference
    // that could dangle. An exception from Query passes through the paper builder up to guarded().
    return [](const QString &fields, const QString &sql) { return S().Query(fields, sql); };
}

// Takes the ids the session holds at this moment; a user set afterwards does not change a paper
// already being built.
Paginex::PaperUser user()
{
    return {S().UserOrgID(), S().UserStaffID()};
}

// build() runs inside the guard and before Show. If reading the data throws, Show is never reached
// and no half-built paper is handed to the session.
template <typename Build> void paper(const char *name, Build &&build)
{
    guarded(name, [&] { S().Show(build()); });
}
// -- end game and organisation papers --

void athletePaper(const char *name, Paginex::AthletePaperKind kind, const char *orgID, const char *athleteID,
                  bool append)
{
    // The paper is complete before ShowPaper is called, so a throw while building it leaves
    // ShowPaper uncalled. append chooses between adding below the report shown and starting
    // afresh.
    guarded(name, [&] { S().ShowPaper(Paginex::AthletePaper(S(), kind, T(orgID), T(athleteID)), append); });
}

} // namespace

extern "C" {

void ReportCreateForm(void)
{
    guarded("ReportCreateForm", [] { S().Window(true); });
}

void ReportQuitForm(void)
{
    guarded("ReportQuitForm", [] { S().QuitForm(); });
}

void ReportShowForm(void)
{
    guarded("ReportShowForm", [] { S().ShowForm(); });
}

void ReportSetTitle(const char *title)
{
    guarded("ReportSetTitle", [&] { S().SetWindowTitle(T(title)); });
}

void ReportSetPrnTitle(const char *printTitle)
{
    guarded("ReportSetPrnTitle", [&] { S().SetPrnTitle(T(printTitle)); });
}

// The year is kept as text in a field of the session, without a check that it is a number. Null or
// "" clears it.
void ReportSetEnrollYear(const char *year)
{
    guarded("ReportSetEnrollYear", [&] { S().enrollYear = T(year); });
}

void ReportCloseForm(void)
{
    guarded("ReportCloseForm", [] { S().CloseForm(); });
}

// Stores the bare pointer, replacing the one set before. The function must stay loaded for as long
// as the session may call it; the same holds for the two setters below.
void ReportSetAfterFormShow(PaginexCallback callback)
{
    S().afterShow = callback;
}

void ReportSetAfterFormHide(PaginexCallback callback)
{
    S().afterHide = callback;
}

void ReportSetAfterFormClose(PaginexCallback callback)
{
    S().afterClose = callback;
}

void ReportSetPosition(int32_t left, int32_t top, int32_t width, int32_t height)
{
    guarded("ReportSetPosition", [&] { S().SetPosition(left, top, width, height); });
}

void ReportSetOrgServer(const char *host, int32_t port)
{
    guarded("ReportSetOrgServer", [&] { S().SetOrgServer(T(host), port); });
}

// Three texts of the same type in a row: the compiler will not notice if two are swapped, so keep
// the order organisation, user, staff in step with SetUserID.
void ReportSetUserID(const char *orgID, const char *userID, const char *staffID)
{
    guarded("ReportSetUserID", [&] { S().SetUserID(T(orgID), T(userID), T(staffID)); });
}

// Hands out a pointer to the library's own text: the caller must neither free nor change it. A
// null argument is ignored.
void ReportGetDLLVersion(const char **version)
{
    // Static because the pointer is used after the return; an automatic array would be gone by
    // then.
    static const char text[] = PAGINEX_VERSION;
    if (version)
        *version = text;
}

// The five parameters cast to void have no effect here, but they are part of the exported
// signature: dropping one would shift the arguments of existing callers. linkSpec is what this
// call has beyond StandardTable.
void StandardJumpTable(const char *sql, const char *fields, const char *captions, const char *widths,
                       const char *groupFields, const char *title, const char *subTitle, const char *text,
                       int32_t append, int32_t countLine, int32_t sizeHint, int32_t detailSizeHint,
                       const char *linkSpec)
{
    (void)text, (void)append, (void)countLine, (void)sizeHint, (void)detailSizeHint;
    guarded("StandardJumpTable", [&] {
        S().JumpTable(T(sql), T(fields), T(captions), T(widths), T(groupFields), T(title), T(subTitle), T(linkSpec));
    });
}

// append is accepted but ignored: the session is given false whatever the caller passes. Use
// StandardTableWithNext to add a table below another. Any countLine other than 0 turns the count
// line on.
void StandardTable(const char *sql, const char *fields, const char *captions, const char *widths,
                   const char *groupFields, const char *title, const char *subTitle, const char *text, int32_t append,
                   int32_t countLine, int32_t sizeHint)
{
    (void)text, (void)append, (void)sizeHint;
    guarded("StandardTable", [&] {
        S().StandardTable(T(sql), T(fields), T(captions), T(widths), T(groupFields), T(title), T(subTitle), false,
                          countLine != 0);
    });
}

// Same session call as StandardTable except that append is honoured. With append 0 the two behave
// alike; with 1, or any other non-zero value, the session is asked to append.
void StandardTableWithNext(const char *sql, const char *fields, const char *captions, const char *widths,
                           const char *groupFields, const char *title, const char *subTitle, const char *text,
                           int32_t append, int32_t countLine, int32_t sizeHint)
{
    (void)text, (void)sizeHint;
    guarded("StandardTableWithNext", [&] {
        S().StandardTable(T(sql), T(fields), T(captions), T(widths), T(groupFields), T(title), T(subTitle), append != 0,
                          countLine != 0);
    });
}

// Only 1 means landscape; 0, 2 or a negative number all give portrait. The value stays in the
// session until the next call changes it.
void SetPageOrientation(int32_t orientation)
{
    S().pageLandscape = orientation == 1;
}

// Same reading of the number as SetPageOrientation, but for the details pages, which have a
// setting of their own.
void SetDetailsPageOrientation(int32_t orientation)
{
    guarded("SetDetailsPageOrientation", [&] { S().SetDetailsLandscape(orientation == 1); });
}

void ReportMoveToTop(void)
{
    guarded("ReportMoveToTop", [] { S().MoveToTop(); });
}

void SetShowKeyCells(void)
{
    guarded("SetShowKeyCells", [] { S().SetShowKeyCells(true); });
}

void SetNotShowKeyCells(void)
{
    guarded("SetNotShowKeyCells", [] { S().SetShowKeyCells(false); });
}

// ReportSaved is called on failure too, with the error text, so the session can report either
// outcome. An exception skips it and leaves just the log entry.
void ReportSaveToExcel(void)
{
    guarded("ReportSaveToExcel", [] {
        QString error;
        const QString path = S().SaveExcel(Paginex::DocumentsFolder(), &error);
        S().ReportSaved(path, error);
    });
}

// Writes no file. The empty path together with the message goes through the same ReportSaved as a
// failed Excel save.
void ReportSaveToDoc(void)
{
    guarded("ReportSaveToDoc", [] { S().ReportSaved(QString(), QStringLiteral("本系统不能保存为Word文档。")); });
}

void ReportSaveToExcelDir(const char *folder)
{
    guarded("ReportSaveToExcelDir", [&] {
        QString error;
        const QString dir = T(folder);
        // Trimming serves only the test for blank: null, "" and "  " all select the documents
        // folder, while any other folder is passed on exactly as given, surrounding spaces
        // included.
        const QString path = S().SaveExcel(TrimText(dir).isEmpty() ? Paginex::DocumentsFolder() : dir, &error);
        S().ReportSaved(path, error);
    });
}

// The fields are filled by name because the parameter order does not follow any order in the
// struct that this code relies on; sql, for one, comes after widths here. text is ignored.
void InitDetailsPaper(const char *fields, const char *captions, const char *widths, const char *sql,
                      const char *orderClause, const char *title, const char *text)
{
    (void)text;
    guarded("InitDetailsPaper", [&] {
        Paginex::DetailPaper d;
        d.fields = T(fields);
        d.captions = T(captions);
        d.widths = T(widths);
        d.sql = T(sql);
        d.order = T(orderClause);
        d.title = T(title);
        S().InitDetailsPaper(d);
    });
}

// Starts a table with neither captions nor widths, through the same InitNewTable that the titled
// form uses.
void InitNewEmptyTable(void)
{
    guarded("InitNewEmptyTable", [] { S().InitNewTable(QString(), QString()); });
}

void InitNewTableWithTitle(const char *captions, const char *widths, int32_t a, int32_t b, int32_t c)
{
    (void)a, (void)b, (void)c;
    guarded("InitNewTableWithTitle", [&] { S().InitNewTable(T(captions), T(widths)); });
}

void WriteTxtToTableRow(void) {}

// row is an array of pointers closed by a null pointer, not by a count; without that null the loop
// would run past its end. A blank cell must therefore be "" and not null: {"A", "", "B", null}
// gives three cells, but {"A", null, "B", null} gives one.
void AddRowToTable(const char *const *row, int32_t flag)
{
    (void)flag;
    guarded("AddRowToTable", [&] {
        QStringList cells;
        // A null row skips the loop, and AddRow is still called, with an empty list.
        for (const char *const *cell = row; cell && *cell; ++cell)
            cells.append(T(*cell));
        S().AddRow(cells);
    });
}

void InitNewPaper(const char *title)
{
    guarded("InitNewPaper", [&] { S().InitNewPaper(T(title)); });
}

void AddTextLineToPaper(const char *text, int32_t size, int32_t alignment)
{
    guarded("AddTextLineToPaper", [&] { S().AddTextLine(T(text), size, alignment); });
}

// Takes no table argument: what is written is the table the session holds, so the rows have to be
// added before this call.
void WriteTableToPaper(int32_t flag)
{
    (void)flag;
    guarded("WriteTableToPaper", [] { S().WriteTable(); });
}

void FinishReport(void)
{
    guarded("FinishReport", [] { S().FinishReport(); });
}

void NewTextPaper(const char *title, const char *text)
{
    guarded("NewTextPaper", [&] { S().NewTextPaper(T(title), T(text)); });
}

void AddPageBreak(void)
{
    guarded("AddPageBreak", [] { S().AddPageBreak(); });
}

// Passes an empty break field, which is the sole difference from the _PageBreak form; that form
// called with a null breakField makes the same session call.
void Print_Standard_AthleteList(const char *orgID, const char *unit, const char *sport, const char *filter,
                                const char *year, const char *title, int32_t kind, int32_t layout)
{
    (void)kind, (void)layout;
    guarded("Print_Standard_AthleteList",
            [&] { S().AthleteList(T(orgID), T(unit), T(sport), T(filter), T(year), T(title), QString()); });
}

void Print_Standard_AthleteList_PageBreak(const char *orgID, const char *unit, const char *sport, const char *filter,
                                          const char *year, const char *title, int32_t kind, int32_t layout,
                                          const char *breakField)
{
    (void)kind, (void)layout;
    guarded("Print_Standard_AthleteList_PageBreak",
            [&] { S().AthleteList(T(orgID), T(unit), T(sport), T(filter), T(year), T(title), T(breakField)); });
}

// report and grouping go to the session unchecked, as numbers; kind has no effect.
void Print_Standard_TotalList(const char *orgID, const char *unit, const char *sport, const char *filter,
                              const char *year, const char *title, int32_t kind, int32_t report, int32_t grouping)
{
    (void)kind;
    guarded("Print_Standard_TotalList",
            [&] { S().TotalList(T(orgID), T(unit), T(sport), T(filter), T(year), T(title), report, grouping); });
}

// One person's papers: the library lays them out from the person's records. The integer of the
// plain forms changes nothing; the _WithNext forms add the paper below the report shown unless it is 0.
void PrnAthletePaper(const char *orgID, const char *athleteID, int32_t flag)
{
    (void)flag;
    athletePaper("PrnAthletePaper", Paginex::AthletePaperKind::Registration, orgID, athleteID, false);
}

void PrnAthletePaper_School(const char *orgID, const char *athleteID, int32_t flag)
{
    (void)flag;
    athletePaper("PrnAthletePaper_School", Paginex::AthletePaperKind::School, orgID, athleteID, false);
}

void PrnAthletePaper_School_Approve(const char *orgID, const char *athleteID, int32_t flag)
{
    (void)flag;
    athletePaper("PrnAthletePaper_School_Approve", Paginex::AthletePaperKind::Approval, orgID, athleteID, false);
}

// Here the integer does count: any value but 0 appends, whereas PrnAthletePaper ignores it and
// always passes false.
void PrnAthletePaper_WithNext(const char *orgID, const char *athleteID, int32_t flag)
{
    athletePaper("PrnAthletePaper_WithNext", Paginex::AthletePaperKind::Registration, orgID, athleteID, flag != 0);
}

void PrnAthletePaper_School_WithNext(const char *orgID, const char *athleteID, int32_t flag)
{
    athletePaper("PrnAthletePaper_School_WithNext", Paginex::AthletePaperKind::School, orgID, athleteID, flag != 0);
}

void PrnAthletePaper_School_Approve_WithNext(const char *orgID, const char *athleteID, int32_t flag)
{
    athletePaper("PrnAthletePaper_School_Approve_WithNext", Paginex::AthletePaperKind::Approval, orgID, athleteID,
                 flag != 0);
}

// Builds the Data kind of staff paper; PrnCoachPaper_Enroll differs only in asking for
// Registration. Neither appends.
void PrnCoachPaper(const char *orgID, const char *staffID, int32_t flag)
{
    (void)flag;
    guarded("PrnCoachPaper", [&] {
        S().ShowPaper(Paginex::StaffPaper(S(), Paginex::StaffPaperKind::Data, T(orgID), T(staffID)), false);
    });
}

void PrnCoachPaper_Enroll(const char *orgID, const char *staffID, int32_t flag)
{
    (void)flag;
    guarded("PrnCoachPaper_Enroll", [&] {
        S().ShowPaper(Paginex::StaffPaper(S(), Paginex::StaffPaperKind::Registration, T(orgID), T(staffID)), false);
    });
}

void CreateCoachPlan(const char *orgID, const char *staffID, const char *date, int32_t kind)
{
    paper("CreateCoachPlan", [&] { return Paginex::CoachPlanPaper(reader(), T(orgID), T(staffID), T(date), kind); });
}

// The three PrintGameList forms share one builder and differ in two arguments: this one takes the
// Game set without results, _Result the Game set with results, _VRS the Vrs set without results. A
// change to the builder affects all three.
void PrintGameList(const char *orgID, int32_t gameID, const char *sportID)
{
    paper("PrintGameList", [&] {
        return Paginex::EntryListPaper(reader(), user(), Paginex::EntrySet::Game, T(orgID), gameID, T(sportID), false);
    });
}

void PrintGameList_Result(const char *orgID, int32_t gameID, const char *sportID)
{
    paper("PrintGameList_Result", [&] {
        return Paginex::EntryListPaper(reader(), user(), Paginex::EntrySet::Game, T(orgID), gameID, T(sportID), true);
    });
}

void PrintGameList_VRS(const char *orgID, int32_t gameID, const char *sportID)
{
    paper("PrintGameList_VRS", [&] {
        return Paginex::EntryListPaper(reader(), user(), Paginex::EntrySet::Vrs, T(orgID), gameID, T(sportID), false);
    });
}

// The sheet forms vary the same two arguments as the list forms, but go through EntrySheetPaper.
void Print_GameSheet(const char *orgID, int32_t gameID, const char *sportID)
{
    paper("Print_GameSheet", [&] {
        return Paginex::EntrySheetPaper(reader(), user(), Paginex::EntrySet::Game, T(orgID), gameID, T(sportID), false);
    });
}

void Print_GameSheet_Result(const char *orgID, int32_t gameID, const char *sportID)
{
    paper("Print_GameSheet_Result", [&] {
        return Paginex::EntrySheetPaper(reader(), user(), Paginex::EntrySet::Game, T(orgID), gameID, T(sportID), true);
    });
}

void Print_GameSheet_VRS(const char *orgID, int32_t gameID, const char *sportID)
{
    paper("Print_GameSheet_VRS", [&] {
        return Paginex::EntrySheetPaper(reader(), user(), Paginex::EntrySet::Vrs, T(orgID), gameID, T(sportID), false);
    });
}

// Each flag is on only at exactly 1. A value such as 2 or -1 counts as off, unlike append in the
// _WithNext forms, where anything but 0 is on.
void Print_Game_EntryTotal(const char *orgID, int32_t gameID, int32_t flag1, int32_t flag2)
{
    paper("Print_Game_EntryTotal",
          [&] { return Paginex::EntryTotalPaper(reader(), T(orgID), gameID, flag1 == 1, flag2 == 1); });
}

// CrossSheetPaper takes neither an entry set nor a results switch, so this sheet has no _Result or
// _VRS form.
void Print_GameSheet_NoGroup(const char *orgID, int32_t gameID, const char *sportID)
{
    paper("Print_GameSheet_NoGroup",
          [&] { return Paginex::CrossSheetPaper(reader(), user(), T(orgID), gameID, T(sportID)); });
}

void Print_Game_Staff_EntryTotal(const char *orgID, int32_t gameID, int32_t flag1, int32_t flag2)
{
    paper("Print_Game_Staff_EntryTotal",
          [&] { return Paginex::StaffTotalPaper(reader(), T(orgID), gameID, flag1 == 1, flag2 == 1); });
}

void Print_Game_Judge_EntryTotal(const char *orgID, int32_t gameID, int32_t flag1, int32_t flag2)
{
    (void)flag1; // judges have no entry period
    paper("Print_Game_Judge_EntryTotal",
          [&] { return Paginex::JudgeTotalPaper(reader(), T(orgID), gameID, flag2 == 1); });
}

// 1 starts a printout of medical records; 0 adds the record to the printout shown.
void Print_Medical_Paper(const char *orgID, const char *athleteID, const char *recordKey, int32_t flag)
{
    // The flag works the opposite way to the _WithNext forms: here 0 appends, and any other value,
    // not just 1, starts a new printout.
    guarded("Print_Medical_Paper",
            [&] { S().ShowMedicalPaper(Paginex::MedicalPaper(S(), T(orgID), T(athleteID), T(recordKey)), flag == 0); });
}

void Print_Gun_Paper(const char *orgID, const char *unit, const char *year)
{
    paper("Print_Gun_Paper", [&] { return Paginex::GunPaper(reader(), T(orgID), T(unit), T(year)); });
}

void New_Game_Report(void)
{
    unavailable("New_Game_Report", QStringLiteral("比赛报表"));
}

} // extern "C"
