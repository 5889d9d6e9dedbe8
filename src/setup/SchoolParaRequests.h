#pragma once
// The sports-school window's service texts: the base tables, the schools and their statements,
// the parameter lists' paths, filters and rows, and the details row.

#include "ParaRequests.h"

#include <optional>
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
// The test items of one test type and one team.
QString TestTeamFilter(const QString &testType, const QString &team);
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
// One detail written: a text field quoted, a base flag ("1" or "0") bare; empty for an unknown
// field or a flag value other than those two.
QString DetailUpdateSql(const QString &field, const QString &value, const QString &schoolID);

// ==== adds ======================================================================================

enum class AddApi { SetPara, Sport, GradeClass, TestItem, OutlineItem, Course };
QString AddInterface(AddApi api);
// The URL part of an add: the identity with the function pass, the school, then for SetPara the
// type, "-1", "0" and three texts, for the others their texts in order (empty ones kept).
QString AddPath(const QString &orgID, const QString &staffID, const QString &pass, const QString &schoolID,
                AddApi api, int type, const QStringList &texts);
QString AddQuestion(const QString &name);
QString StageQuestion(const QString &buttonText);
QString CoachGroupQuestion(const QString &team, const QString &name);

// ==== deletes and extractions ===================================================================

// A list's delete: its table (a second one for the project centres, deleted after the first),
// its key column and whether the key is written quoted; the test and outline items are keyed by
// type number, team and item.
struct ParaDelete
{
    const char *list;
    int type;
    const char *table;
    const char *key;
    bool quoted;
    const char *secondTable = nullptr;
    bool byTypeAndTeam = false;
};
const std::vector<ParaDelete> &ParaDeletes();
const ParaDelete *FindParaDelete(const QString &list);
QString DeleteQuestion(const QString &name);
// The statements in order; none when a bare key (paraid, or typeno) is no number.
std::optional<QStringList> DeleteParaSql(const ParaDelete &spec, const QString &schoolID, const QString &paraID,
                                         const QString &typeNo, const QString &teamID);

// The values the school's athletes carry and its list lacks, added to the list in one go.
struct Extraction
{
    const char *panel;
    const char *list;
    int type;
    const char *field;     // the athletes' column
    const char *listField; // the list table's name column
    const char *table;
    const char *nothing;  // message when there is nothing to add
    const char *question;
};
const std::vector<Extraction> &Extractions();
QString ExtractionSql(const Extraction &spec, const QString &orgID, const QString &schoolID);

} // namespace SchoolReq
