#pragma once
// What each staff printout hands the report library: the select, its columns and its titles,
// built from the session and the page as plain values. Every value enters the SQL through the
// quoting helper; the staff type goes in as a checked number, so a negative type keeps its sign.

#include <QString>
#include <QStringList>

namespace StaffReports {

// The session and page values the printouts read.
struct Context
{
    QString OrgID, OrgName, UserSchoolID, UserSchoolName, Unit, UserStaffID;
    bool IsSchoolCoach = false;
    int UserFlag = 0;
    int UserPower = 0;
    int Mode = 0;
    int StaffType = 0;
    QString PageSchoolID, PageSchoolName;
    QString StaffID, StaffName, StaffSport, StaffUnit; // the record on display
};

// One StandardTable call: its texts and its integers, and the print title set after it.
struct Table
{
    QString Sql, Fields, Captions, Widths, Group, Title, SubTitle, PrnTitle;
    int B = 1;
    int C = 40;
};

// The listed staff (ids in list order): the coach menu's list and the other menus' list.
Table CoachList(const Context &c, const QStringList &staffIDs);
Table StaffList(const Context &c, const QStringList &staffIDs);

// The athletes of the coach on display.
enum class CoachAthletes { Results, InTraining, SentOn };
Table CoachAthleteList(const Context &c, CoachAthletes kind);

// Every registered staff member of the page's staff type, ordered by sport or by unit.
Table RegisteredStaff(const Context &c, bool bySport);

// Judge printouts: by class; one judge's resume with the score text; the sport's resume
// summary for all years (year 0) or one year; the sport's score list or ranking.
Table JudgeClassList(const Context &c);
Table JudgeResume(const Context &c, const QString &scoreText);
Table JudgeResumeSummary(const Context &c, int year);
Table JudgeScoreList(const Context &c, bool rankingOnly);

// Registration archives and the user's own operations.
enum class StaffLog { CoachArchive, UserOperations, JudgeArchive, UserArchive };
Table StaffLogTable(const Context &c, StaffLog kind);

// The log record key of an archive: the staff id up to its first "_".
QString LogRecordKey(const QString &staffID);

} // namespace StaffReports
