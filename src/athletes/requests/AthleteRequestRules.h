#pragma once
// School business requests and registration change requests: which menu the request button
// opens, how each panel is set up, and the request bodies, as plain functions so the page only
// moves their answers into its widgets.

#include "Json.h"

#include <QString>
#include <QStringList>
#include <optional>

// ==== the request button ========================================================================

enum class RequestMenu { None, Enroll, School };

RequestMenu RequestMenuFor(int mode, int enrollType, int infoType);
// The holiday stay and bone-age items of the school menu.
bool HolidayItemsVisible(int orgFuncType, int infoType, int schoolAdminMode);

// ==== school requests ===========================================================================

// The title of a new school request of one of the menu's types (1-5, 7, 8), else empty; the
// rows are those the record display lays out for the type (SchoolRequestLayoutFor).
QString SchoolRequestTitleFor(int type);

// What the panel holds when it is sent: texts of hidden rows are empty, shown ones trimmed.
struct SchoolRequestEntry
{
    int type = 0;
    int vacationID = 0;
    bool categoryShown = false;
    int categoryIndex = -1;
    QString remark;
    QString team; // the squad row, when shown
    QString startTime, endTime;
};

// requestflag: the holiday for type 7, else the chosen category's id ("0" for none).
QString SchoolRequestFlag(const SchoolRequestEntry &e, const QStringList &trainTypeIDs, const QStringList &feedTypeIDs);
// APP_School_Request_Func; `remark` only for a non-empty squad.
Json SchoolRequestBody(const QString &orgID, const QString &athleteID, const SchoolRequestEntry &e,
                       const QString &requestFlag, const QString &functionPass);

// The holiday of APP_School_Get_Current_Vacation's first row; none without a numeric id.
struct Vacation
{
    int id = 0;
    QString startDate, endDate, name;
};
std::optional<Vacation> VacationFromRow(bool hasRow, const QString &idText, const QString &startDate,
                                        const QString &endDate, const QString &name);

// ==== registration change requests ==============================================================

// The record's values the panels start from.
struct EnrollRecordValues
{
    QString sport, unit, oldUnit, trainingPlace, idCard, cardNo, schoolGrade, coach;
    int nonLocal = 0;
};

enum class RequestFocus { Old, New, Year };

struct EnrollRequestPanel
{
    int type = -1; // -1: not a panel item
    QString title;
    bool valueRows = true; // the old and new rows
    QString oldCaption, newCaption, oldText, newText;
    bool valuesEnabled = true;
    bool yearRow = false;
    QString yearCaption;
    // Hints of the three fields; each panel shows its own only.
    QString oldPrompt, newPrompt, yearPrompt;
    bool scoreRow = false;
    RequestFocus focus = RequestFocus::New;
};

// The panel of a menu item, by the item's object name (mChangeEnrollSport .. mCancelEnroll).
EnrollRequestPanel EnrollRequestPanelFor(const QString &item, const EnrollRecordValues &r);

struct EnrollRequestEntry
{
    int type = 0;
    QString oldText, newText, yearText;
    bool newShown = true, yearShown = false;
    std::optional<QString> scoreType; // the chosen score type
    int nonLocal = 0;
};

// requestvalue of a panel; nothing for a score-type request without its type.
std::optional<QString> EnrollRequestValue(const EnrollRequestEntry &e);
// APP_Athlete_Request_Func: functype "1" files, "9" withdraws (with empty type and value).
Json EnrollRequestBody(const QString &orgID, const QString &athleteID, const QString &funcType,
                       const QString &requestType, const QString &requestValue, const QString &functionPass);
// A fixed ratio of the chosen score type goes into the new value; "0" or none leaves it open.
std::optional<QString> FixedScoreRatio(const QString &ratio);
