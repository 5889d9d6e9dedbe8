#pragma once
// The sports-school window's service texts: the base tables, the schools and their statements,
// the parameter lists' paths, filters and rows, and the details row.

#include "ParaRequests.h"

#include <vector>

namespace SchoolReq {

inline const QString TeamBaseSql = QStringLiteral("select * from School..Info_Team_Base order by teamName ");
inline const QString GradeBaseSql = QStringLiteral("select * from School..Info_Grade_Base order by LevelID,GradeName ");
inline const QString TestTypeSql = QStringLiteral("select * from School..Info_TestType order by TypeNo ");

// ==== schools ===================================================================================

QStringList SchoolTypes();
// The caption of a school type code (11, 22, 33, any other).
QString SchoolTypeCaption(int schoolType);
QString SchoolListPath(const QString &orgID, const QString &staffID);
QString AddSchoolPath(const QString &orgID, const QString &staffID, const QString &pass, const QString &name,
                      const QString &type, const QString &unit);
// A school's row: name and id (starred when the organisation administers it), type and unit.
ParaReq::ListItemTexts SchoolItem(const QString &schoolID, const QString &name, const QString &typeText,
                                  const QString &unit, bool starred);
QString RenameSchoolSql(const QString &orgID, const QString &schoolID, const QString &name);
QString SchoolUnitSql(const QString &orgID, const QString &schoolID, const QString &unit);
inline const QString CountFields = QStringLiteral("Counts");
QString SchoolAthleteCountSql(const QString &orgID, const QString &schoolID);
QString DeleteSchoolSql(const QString &orgID, const QString &schoolID);

// ==== parameter lists ===========================================================================

QString ParaListPath(const QString &orgID, const QString &schoolID, int type, const QString &filter);
inline const QString NotGraduated = QStringLiteral(" Graduated=0 ");
QString TestTypeFilter(const QString &testType);
QString OutlineTeamFilter(const QString &team);
QString TrainingGroupSql(const QString &schoolID, const QString &team);

// One reply row of a parameter list, as the service names its fields.
struct ParaRow
{
    QString paraName, paraID, schoolID, details, remark, flag, teamName, teamID, groupName, oldValue, newValue;
    int processed = 0;
    int flagValue = 0;
};
// The row's item by its type; no item (empty text and data) for a type the lists do not show.
bool ParaItem(int type, const ParaRow &row, int orgFuncType, ParaReq::ListItemTexts &item);

// A page's lists in load order: the list's object name, its type and its filter.
struct PageList
{
    const char *list;
    int type;
    QString filter;
};
// Pages 2 to 6 (index = page number); page 1 loads nothing.
const std::vector<PageList> &PageLists(int page);

// ==== details ===================================================================================

inline const QString DetailsFields =
    QStringLiteral("IsZJBase;IsZXBase;IsSJBase;Address;postalcode;TelephoneNo;Governing;StartDate;Scale;Area;"
                   "Building;Teachers");
QString DetailsSql(const QString &schoolID);
QString DetailsInsertSql(const QString &schoolID, const QString &schoolName);
// The details editors and the fields they show, in screen order.
struct DetailField
{
    const char *field;
    const char *edit;
    const char *label;
    const char *unit; // "" none
};
const std::vector<DetailField> &DetailFields();
struct BaseFlag
{
    const char *field;
    const char *box;
    const char *caption;
};
const std::vector<BaseFlag> &BaseFlags();

} // namespace SchoolReq
