#pragma once
// The report library Paginex: 61 entry points with C linkage and the platform's default
// calling convention. Texts are zero-terminated code page 936 (a null pointer is an empty
// text) made by the caller for the call; the library copies what it keeps. Integers are
// 32-bit. No entry point returns a status; ReportGetDLLVersion hands out its version text.
//
// The library file is "libPaginex.so" in the program's folder; callers bind it with
// QLibrary by name and resolve each entry point by the names below.

#include <stdint.h>

#if defined(PAGINEX_BUILD)
#define PAGINEX_API __attribute__((visibility("default")))
#else
#define PAGINEX_API
#endif

#ifdef __cplusplus
extern "C" {
#endif

typedef void (*PaginexCallback)(void);

PAGINEX_API void ReportCreateForm(void);
PAGINEX_API void ReportQuitForm(void);
PAGINEX_API void ReportShowForm(void);
PAGINEX_API void ReportSetTitle(const char *title);
PAGINEX_API void ReportSetPrnTitle(const char *printTitle);
PAGINEX_API void ReportSetEnrollYear(const char *year);
PAGINEX_API void ReportCloseForm(void);
PAGINEX_API void ReportSetAfterFormShow(PaginexCallback callback);
PAGINEX_API void ReportSetAfterFormHide(PaginexCallback callback);
PAGINEX_API void ReportSetAfterFormClose(PaginexCallback callback);
PAGINEX_API void ReportSetPosition(int32_t left, int32_t top, int32_t width, int32_t height);
PAGINEX_API void ReportSetOrgServer(const char *host, int32_t port);
PAGINEX_API void ReportSetUserID(const char *orgID, const char *userID, const char *staffID);
// Sets *version to the library's own zero-terminated version text ("1.0.0.0"), valid while
// the library is loaded; the caller copies it.
PAGINEX_API void ReportGetDLLVersion(const char **version);
// The table reports: the select runs on the organisation's server before the call returns
// and its rows show a column per field key with the caption and width entry at the same
// position ("60KC": pixels, then C/L/R alignment, K key column shown once per run of equal
// values, T summed in a total row, G label of that row, H zero shown empty; other letters
// and digits are ignored). groupFields (";"-list) adds a heading row at each change of
// their values. append: 1 adds the table below the report shown (StandardTableWithNext);
// countLine: 1 adds "共 N 条记录" under the table; text, sizeHint and detailSizeHint are
// accepted and have no effect. linkSpec: see the jump table's detail (InitDetailsPaper).
PAGINEX_API void StandardJumpTable(const char *sql, const char *fields, const char *captions, const char *widths,
                                   const char *groupFields, const char *title, const char *subTitle, const char *text,
                                   int32_t append, int32_t countLine, int32_t sizeHint, int32_t detailSizeHint,
                                   const char *linkSpec);
PAGINEX_API void StandardTable(const char *sql, const char *fields, const char *captions, const char *widths,
                               const char *groupFields, const char *title, const char *subTitle, const char *text,
                               int32_t append, int32_t countLine, int32_t sizeHint);
PAGINEX_API void StandardTableWithNext(const char *sql, const char *fields, const char *captions, const char *widths,
                                       const char *groupFields, const char *title, const char *subTitle,
                                       const char *text, int32_t append, int32_t countLine, int32_t sizeHint);
// 0 portrait, 1 landscape.
PAGINEX_API void SetPageOrientation(int32_t orientation);
PAGINEX_API void SetDetailsPageOrientation(int32_t orientation);
PAGINEX_API void ReportMoveToTop(void);
PAGINEX_API void SetShowKeyCells(void);
PAGINEX_API void SetNotShowKeyCells(void);
PAGINEX_API void ReportSaveToExcel(void);
PAGINEX_API void ReportSaveToDoc(void);
PAGINEX_API void ReportSaveToExcelDir(const char *folder);
PAGINEX_API void InitDetailsPaper(const char *fields, const char *captions, const char *widths, const char *sql,
                                  const char *orderClause, const char *title, const char *text);
PAGINEX_API void InitNewEmptyTable(void);
PAGINEX_API void InitNewTableWithTitle(const char *captions, const char *widths, int32_t a, int32_t b, int32_t c);
PAGINEX_API void WriteTxtToTableRow(void);
// row: the cell texts in column order, ended by a null pointer.
PAGINEX_API void AddRowToTable(const char *const *row, int32_t flag);
PAGINEX_API void InitNewPaper(const char *title);
// size: 1 body text up to 8 a large heading; alignment: 0 left, 1 centre, 2 right.
PAGINEX_API void AddTextLineToPaper(const char *text, int32_t size, int32_t alignment);
PAGINEX_API void WriteTableToPaper(int32_t flag);
PAGINEX_API void FinishReport(void);
PAGINEX_API void NewTextPaper(const char *title, const char *text);
PAGINEX_API void AddPageBreak(void);
PAGINEX_API void Print_Standard_AthleteList(const char *orgID, const char *unit, const char *sport, const char *filter,
                                            const char *year, const char *title, int32_t kind, int32_t layout);
PAGINEX_API void Print_Standard_AthleteList_PageBreak(const char *orgID, const char *unit, const char *sport,
                                                      const char *filter, const char *year, const char *title,
                                                      int32_t kind, int32_t layout, const char *breakField);
PAGINEX_API void Print_Standard_TotalList(const char *orgID, const char *unit, const char *sport, const char *filter,
                                          const char *year, const char *title, int32_t kind, int32_t report,
                                          int32_t grouping);
// One person's papers, portrait A4, read from the organisation server with the organisation,
// user and staff id that ReportSetUserID set (never the user's function pass), each titled and
// named for its files "<title>-<name>". An empty id sends nothing; an id without a record and a
// failed read say so under the title.
// PrnAthletePaper "运动员注册登记表", PrnAthletePaper_School "体校运动员资料表" (with the school
// block and the parents, training resume and level lists) and PrnAthletePaper_School_Approve
// "体校运动员进队离队审批表": the athlete (fGlid) of the organisation with the first photo; the
// integer changes nothing, each shows in place of the report shown. The _WithNext forms: 0 starts
// a new report, any other value adds the paper after a page break to the report shown (a new
// report when none is shown or a jump table is).
// PrnCoachPaper "<kind>资料登记表" and PrnCoachPaper_Enroll "<kind>注册登记表" (with the coaching
// resume, training and research lists): the staff member with the photo; kind "教练员" for staff
// type 23, "裁判员" for 27, else "人员"; the integer changes nothing.
// Print_Medical_Paper "运动员医疗记录": the athlete's head and the six sections of the medical
// record of the date (recordKey); flag 1 starts a printout, 0 adds the record after a page break
// to the printout that the last flag-1 call began (or starts one when that is not shown).
PAGINEX_API void PrnAthletePaper(const char *orgID, const char *athleteID, int32_t flag);
PAGINEX_API void PrnAthletePaper_School(const char *orgID, const char *athleteID, int32_t flag);
PAGINEX_API void PrnAthletePaper_School_Approve(const char *orgID, const char *athleteID, int32_t flag);
PAGINEX_API void PrnAthletePaper_WithNext(const char *orgID, const char *athleteID, int32_t flag);
PAGINEX_API void PrnAthletePaper_School_WithNext(const char *orgID, const char *athleteID, int32_t flag);
PAGINEX_API void PrnAthletePaper_School_Approve_WithNext(const char *orgID, const char *athleteID, int32_t flag);
PAGINEX_API void PrnCoachPaper(const char *orgID, const char *staffID, int32_t flag);
PAGINEX_API void PrnCoachPaper_Enroll(const char *orgID, const char *staffID, int32_t flag);
PAGINEX_API void CreateCoachPlan(const char *orgID, const char *staffID, const char *date, int32_t kind);
PAGINEX_API void PrintGameList(const char *orgID, int32_t gameID, const char *sportID);
PAGINEX_API void PrintGameList_Result(const char *orgID, int32_t gameID, const char *sportID);
PAGINEX_API void PrintGameList_VRS(const char *orgID, int32_t gameID, const char *sportID);
PAGINEX_API void Print_GameSheet(const char *orgID, int32_t gameID, const char *sportID);
PAGINEX_API void Print_GameSheet_Result(const char *orgID, int32_t gameID, const char *sportID);
PAGINEX_API void Print_GameSheet_VRS(const char *orgID, int32_t gameID, const char *sportID);
PAGINEX_API void Print_Game_EntryTotal(const char *orgID, int32_t gameID, int32_t flag1, int32_t flag2);
PAGINEX_API void Print_GameSheet_NoGroup(const char *orgID, int32_t gameID, const char *sportID);
PAGINEX_API void Print_Game_Staff_EntryTotal(const char *orgID, int32_t gameID, int32_t flag1, int32_t flag2);
PAGINEX_API void Print_Game_Judge_EntryTotal(const char *orgID, int32_t gameID, int32_t flag1, int32_t flag2);
PAGINEX_API void Print_Medical_Paper(const char *orgID, const char *athleteID, const char *recordKey, int32_t flag);
PAGINEX_API void Print_Gun_Paper(const char *orgID, const char *unit, const char *year);
PAGINEX_API void New_Game_Report(void);

#ifdef __cplusplus
} // extern "C"

// The entry points in the order of the binder's table.
inline constexpr const char *PaginexExportNames[61] = {"ReportCreateForm",
                                                       "ReportQuitForm",
                                                       "ReportShowForm",
                                                       "ReportSetTitle",
                                                       "ReportSetPrnTitle",
                                                       "ReportSetEnrollYear",
                                                       "ReportCloseForm",
                                                       "ReportSetAfterFormShow",
                                                       "ReportSetAfterFormHide",
                                                       "ReportSetAfterFormClose",
                                                       "ReportSetPosition",
                                                       "ReportSetOrgServer",
                                                       "ReportSetUserID",
                                                       "ReportGetDLLVersion",
                                                       "StandardJumpTable",
                                                       "StandardTable",
                                                       "StandardTableWithNext",
                                                       "SetPageOrientation",
                                                       "SetDetailsPageOrientation",
                                                       "ReportMoveToTop",
                                                       "SetShowKeyCells",
                                                       "SetNotShowKeyCells",
                                                       "ReportSaveToExcel",
                                                       "ReportSaveToDoc",
                                                       "ReportSaveToExcelDir",
                                                       "InitDetailsPaper",
                                                       "InitNewEmptyTable",
                                                       "InitNewTableWithTitle",
                                                       "WriteTxtToTableRow",
                                                       "AddRowToTable",
                                                       "InitNewPaper",
                                                       "AddTextLineToPaper",
                                                       "WriteTableToPaper",
                                                       "FinishReport",
                                                       "NewTextPaper",
                                                       "AddPageBreak",
                                                       "Print_Standard_AthleteList",
                                                       "Print_Standard_AthleteList_PageBreak",
                                                       "Print_Standard_TotalList",
                                                       "PrnAthletePaper",
                                                       "PrnAthletePaper_School",
                                                       "PrnAthletePaper_School_Approve",
                                                       "PrnAthletePaper_WithNext",
                                                       "PrnAthletePaper_School_WithNext",
                                                       "PrnAthletePaper_School_Approve_WithNext",
                                                       "PrnCoachPaper",
                                                       "PrnCoachPaper_Enroll",
                                                       "CreateCoachPlan",
                                                       "PrintGameList",
                                                       "PrintGameList_Result",
                                                       "PrintGameList_VRS",
                                                       "Print_GameSheet",
                                                       "Print_GameSheet_Result",
                                                       "Print_GameSheet_VRS",
                                                       "Print_Game_EntryTotal",
                                                       "Print_GameSheet_NoGroup",
                                                       "Print_Game_Staff_EntryTotal",
                                                       "Print_Game_Judge_EntryTotal",
                                                       "Print_Medical_Paper",
                                                       "Print_Gun_Paper",
                                                       "New_Game_Report"};
#endif
