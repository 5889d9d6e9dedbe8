/*
 * Builds the texts the sports-school window exchanges with its service: URL paths, SQL statements,
 * list items and confirmation questions. Nothing here sends a request or keeps state that changes;
 * the tables are constant and built on first use. PageLists gives the type and filter that
 * ParaListPath puts in a path, ParaItem turns a reply row into an item, and the ids it stores in
 * the item's data are those DeleteParaSql needs. List names and type numbers tie these parts
 * together, so PageLists, ParaItem, ParaDeletes and Extractions must agree on them.
 */
#include "SchoolParaRequests.h"

#include "SqlText.h"
#include "UrlPath.h"

namespace SchoolReq {

namespace {

QString NameAndID(const ParaRow &row)
{
    return row.paraName + u'(' + row.paraID + u')';
}

// Narrows the update and delete statements on Info_School to one school of one organisation;
// without it they would hit the whole table. It starts with a space so it can follow a table name
// or a value directly.
QString SchoolWhere(const QString &orgID, const QString &schoolID)
{
    return QStringLiteral(" where SchoolID=") + SqlStr(schoolID) + QStringLiteral(" and OrgID=") + SqlStr(orgID) +
           QStringLiteral(" ");
}

} // namespace

QStringList SchoolTypes()
{
    return {QStringLiteral("省级体校"), QStringLiteral("市级体校"), QStringLiteral("县区级体校"),
            QStringLiteral("其他类别")};
}

QString SchoolTypeCaption(int schoolType)
{
    switch (schoolType) {
    case 11:
        return QStringLiteral("省级体校");
    case 22:
        return QStringLiteral("市级体校");
    case 33:
        return QStringLiteral("县区体校");
    default:
        return QStringLiteral("未知类别体校");
    }
}

QString SchoolListPath(const QString &orgID, const QString &staffID)
{
    return UrlPath({orgID, staffID, QString()});
}

// The bar between staff id and pass is written outside UrlPath, as is the slash that joins the
// second half, so the pass goes through UrlSegment on its own.
QString AddSchoolPath(const QString &orgID, const QString &staffID, const QString &pass, const QString &name,
                      const QString &type, const QString &unit)
{
    return UrlPath({orgID, staffID}) + u'|' + UrlSegment(pass) + u'/' + UrlPath({name, type, unit});
}

// Id, name and unit are also kept apart in data, because a name may itself contain a bracket and
// the text could not be split back reliably. The star goes into the text alone.
ParaReq::ListItemTexts SchoolItem(const QString &schoolID, const QString &name, const QString &typeText,
                                  const QString &unit, bool starred)
{
    ParaReq::ListItemTexts item;
    item.text = name + u'(' + schoolID + u')' + (starred ? QStringLiteral("☆") : QString());
    item.detail = typeText + u'\t' + unit;
    item.data = Json::object();
    item.data["schoolid"] = JsonStr(schoolID);
    item.data["schoolname"] = JsonStr(name);
    item.data["unit"] = JsonStr(unit);
    return item;
}

QString RenameSchoolSql(const QString &orgID, const QString &schoolID, const QString &name)
{
    return QStringLiteral("update  school..Info_School set SchoolName=") + SqlStr(name) + QStringLiteral(" ") +
           SchoolWhere(orgID, schoolID);
}

QString SchoolUnitSql(const QString &orgID, const QString &schoolID, const QString &unit)
{
    return QStringLiteral("update  school..Info_School set unit=") + SqlStr(unit) + QStringLiteral(" ") +
           SchoolWhere(orgID, schoolID);
}

// The column alias Counts has to match CountFields, by which the reply is read.
QString SchoolAthleteCountSql(const QString &orgID, const QString &schoolID)
{
    return QStringLiteral("select Count(*) as Counts from tbAthlete_Info a ") + QStringLiteral(" where a.OrgID=") +
           SqlStr(orgID) + QStringLiteral(" ") + QStringLiteral(" and a.SchoolID=") + SqlStr(schoolID) +
           QStringLiteral(" ");
}

QString DeleteSchoolSql(const QString &orgID, const QString &schoolID)
{
    return QStringLiteral("delete from  school..Info_School ") + SchoolWhere(orgID, schoolID);
}

QString ParaListPath(const QString &orgID, const QString &schoolID, int type, const QString &filter)
{
    return UrlPath({orgID, schoolID, QString::number(type), filter});
}

// A bare condition without where or and, padded with spaces so that TestTeamFilter can extend it.
// The alias b, like c in the team filters, must be one the receiving query defines.
QString TestTypeFilter(const QString &testType)
{
    return QStringLiteral(" b.TypeName=") + SqlStr(testType) + QStringLiteral(" ");
}

QString OutlineTeamFilter(const QString &team)
{
    return QStringLiteral(" c.TeamName=") + SqlStr(team) + QStringLiteral(" ");
}

QString TestTeamFilter(const QString &testType, const QString &team)
{
    return TestTypeFilter(testType) + QStringLiteral(" and c.TeamName=") + SqlStr(team) + QStringLiteral(" ");
}

// Groups whose team is not found have a null TeamName and fail the condition on it, so the outer
// join returns the same rows as an inner one would.
QString TrainingGroupSql(const QString &schoolID, const QString &team)
{
    return QStringLiteral("select a.* from School..Info_TeamGroup a left outer join school..Info_team b on "
                          "a.SchoolID=b.SchoolID and a.TeamID=b.TeamID  where a.SchoolID=") +
           SqlStr(schoolID) + QStringLiteral(" and b.TeamName=") + SqlStr(team) + QStringLiteral(" ") +
           QStringLiteral(" order by a.GroupName ");
}

// Text and detail depend on the type; data is filled in shared steps after the switch. An unlisted
// type returns before item is touched, so a reused item keeps its old contents and the caller must
// check the result.
bool ParaItem(int type, const ParaRow &row, int orgFuncType, ParaReq::ListItemTexts &item)
{
    const QChar tab = u'\t';
    switch (type) {
    case 1:
    case 2:
    case 3:
        item.text = row.paraName;
        item.detail = u'(' + row.paraID + u')';
        break;
    case 4:
    case 32:
        item.text = NameAndID(row);
        item.detail = row.details;
        break;
    case 5:
        item.text = NameAndID(row);
        item.detail = row.remark + u'[' + row.flag + u']';
        break;
    case 6:
        item.text = NameAndID(row);
        item.detail = u'[' + row.remark + u']';
        break;
    case 7:
        item.text = NameAndID(row);
        item.detail =
            row.remark + u'(' + row.flag + u')' + (row.processed != 0 ? QStringLiteral("【已毕业】") : QString());
        break;
    // For type 7 processed marks a graduated class; here it picks the second mark, and only when
    // orgFuncType is 6.
    case 9:
        item.text = NameAndID(row);
        item.detail = row.flagValue != 0 ? QStringLiteral("【奥运项目】") : QStringLiteral("【非奥项目】");
        if (orgFuncType == 6)
            item.detail += row.processed != 0 ? QStringLiteral("【全运项目】") : QStringLiteral("【非全运项目】");
        break;
    case 35:
        item.text = NameAndID(row) + QStringLiteral("【") + row.oldValue + QStringLiteral("】");
        // An empty team name drops its tab too, giving newValue and [remark] as two columns
        // instead of three with a blank first one.
        item.detail = (row.teamName.isEmpty() ? row.newValue : row.teamName + tab + row.newValue) + tab + u'[' +
                      row.remark + u']';
        break;
    case 36:
        item.text = NameAndID(row) + QStringLiteral("【") + row.oldValue + QStringLiteral("】");
        item.detail = row.teamName + tab + row.groupName + tab + u'[' + row.remark + u';' + row.newValue + u']';
        break;
    case 37:
    case 38:
        item.text = NameAndID(row);
        item.detail = row.remark + tab + row.oldValue;
        break;
    default:
        return false;
    }
    item.data = Json::object();
    item.data["schoolid"] = JsonStr(row.schoolID);
    item.data["paraid"] = JsonStr(row.paraID);
    item.data["paraname"] = JsonStr(row.paraName);
    // DeleteParaSql keys the tables of types 35 and 36 by type number, team and item, so teamid
    // and typeno must travel with paraid. The type number arrives in flag.
    if (type == 32 || type == 35 || type == 36)
        item.data["teamid"] = JsonStr(row.teamID);
    if (type == 35 || type == 36)
        item.data["typeno"] = JsonStr(row.flag);
    return true;
}

const std::vector<PageList> &PageLists(int page)
{
    static const std::vector<std::vector<PageList>> pages = {
        {},
        {},
        {{"ListTeams", 9, {}}, {"ListGrades", 5, {}}, {"ListClasses", 7, NotGraduated}},
        {{"ListQuality", 3, {}}, {"ListCounty", 1, {}}, {"ListUnit2", 2, {}}},
        {{"ListCoachGroup", 4, {}}, {"ListTrainingGroup", 32, {}}},
        {{"ListTest", 35, {}}, {"ListOutLine", 36, {}}, {"ListCourse", 6, {}}},
        {{"ListDeptment", 37, {}}, {"ListAward", 38, {}}}};
    // The index is the page number, which is why the table opens with two empty entries. A page
    // outside 0 to 6, such as -1 or 7, falls back to entry 0 and so loads nothing.
    return pages[size_t(page >= 0 && page < int(pages.size()) ? page : 0)];
}

QString DetailsSql(const QString &schoolID)
{
    return QStringLiteral("select * from school..Info_SchoolDetails where SchoolID=") + SqlStr(schoolID) +
           QStringLiteral(" ");
}

// DetailUpdateSql changes only an existing row, so a school without one needs this insert first.
// The base flags start as a bare 0, the form the update also writes.
QString DetailsInsertSql(const QString &schoolID, const QString &schoolName)
{
    return QStringLiteral("insert into school..Info_SchoolDetails(SchoolID,SchoolName,IsZJBase,IsZXBase,IsSJBase) "
                          "values(") +
           SqlStr(schoolID) + QStringLiteral(" ") + u',' + SqlStr(schoolName) + QStringLiteral(" ") +
           QStringLiteral(" ,0,0,0 )");
}

// These column names also decide which text fields DetailUpdateSql accepts. A new field belongs in
// DetailsFields as well, which names the columns to read.
const std::vector<DetailField> &DetailFields()
{
    static const std::vector<DetailField> fields = {
        {"Address", "edtSchool_Address", "学校地址", ""},      {"postalcode", "edtSchool_PostCode", "邮政编码", ""},
        {"TelephoneNo", "edtSchool_Tele", "联系电话", ""},     {"Governing", "edtSchool_Org", "主管单位", ""},
        {"StartDate", "edtSchool_Date", "建校日期", ""},       {"Scale", "edtSchool_Scale", "审批规模", ""},
        {"Area", "edtSchool_Area", "占地面积", "平方米"},      {"Building", "edtSchool_Building", "建筑面积", "平方米"},
        {"Teachers", "edtSchool_Teachers", "教职工人数", "人"}};
    return fields;
}

const std::vector<BaseFlag> &BaseFlags()
{
    static const std::vector<BaseFlag> flags = {{"IsZJBase", "chkBase_ZJ", "是否总局命名基地"},
                                                {"IsZXBase", "chkBase_ZX", "是否项目中心命名基地"},
                                                {"IsSJBase", "chkBase_SJ", "是否省局命名基地"}};
    return flags;
}

// The field name enters the statement unquoted, so it is used only after an exact match with a
// name in DetailFields or BaseFlags.
QString DetailUpdateSql(const QString &field, const QString &value, const QString &schoolID)
{
    QString assigned;
    for (const DetailField &detail : DetailFields())
        if (field == QLatin1String(detail.field))
            assigned = field + u'=' + SqlStr(value);
    // Flag values are written bare, hence the test for exactly 1 or 0: IsZJBase with "1" gives
    // IsZJBase=1, while "true" leaves assigned empty and no statement results.
    for (const BaseFlag &flag : BaseFlags())
        if (field == QLatin1String(flag.field) && (value == u"1" || value == u"0"))
            assigned = field + u'=' + value;
    if (assigned.isEmpty())
        return QString();
    return QStringLiteral("update school..Info_SchoolDetails set ") + assigned + QStringLiteral("  where SchoolID=") +
           SqlStr(schoolID);
}

QString AddInterface(AddApi api)
{
    switch (api) {
    case AddApi::SetPara:
        return QStringLiteral("APP_School_Set_Para");
    case AddApi::Sport:
        return QStringLiteral("APP_School_Add_Sport");
    case AddApi::GradeClass:
        return QStringLiteral("APP_School_Add_Grade_Class");
    case AddApi::TestItem:
        return QStringLiteral("APP_School_Add_TestItem");
    case AddApi::OutlineItem:
        return QStringLiteral("APP_School_Add_OutlineItem");
    case AddApi::Course:
        return QStringLiteral("APP_School_Add_Course");
    }
    // Reached only by a value outside the enum. With no default in the switch, a compiler can warn
    // about an enumerator that lacks a case.
    return QString();
}

QString AddPath(const QString &orgID, const QString &staffID, const QString &pass, const QString &schoolID,
                AddApi api, int type, const QStringList &texts)
{
    QStringList segments{orgID, staffID + u'|' + pass, schoolID};
    // SetPara always sends nine segments: value(i) returns an empty string past the end, so a
    // single text is followed by two empty ones, and texts after the third are ignored. The other
    // interfaces ignore type.
    if (api == AddApi::SetPara) {
        segments << QString::number(type) << QStringLiteral("-1") << QStringLiteral("0");
        for (int i = 0; i < 3; ++i)
            segments << texts.value(i);
    } else {
        segments << texts;
    }
    return UrlPath(segments);
}

QString AddQuestion(const QString &name)
{
    return QStringLiteral("是否确定添加【") + name + QStringLiteral("】?");
}

QString StageQuestion(const QString &buttonText)
{
    return QStringLiteral("是否确定要【") + buttonText + QStringLiteral("】?");
}

QString CoachGroupQuestion(const QString &team, const QString &name)
{
    return QStringLiteral("是否确定将【") + team + QStringLiteral("】") + QStringLiteral("添加到教练组【") + name +
           QStringLiteral("】？");
}

// List names and types repeat those in PageLists. For the two rows with byTypeAndTeam the quoted
// flag is not consulted, since that form quotes the item id in any case.
const std::vector<ParaDelete> &ParaDeletes()
{
    static const std::vector<ParaDelete> deletes = {
        {"ListQuality", 3, "school..Info_Quality", "QualityID", false},
        {"ListCounty", 1, "school..info_fromCounty", "UnitID", true},
        {"ListUnit2", 2, "school..Info_Unit", "UnitID", true},
        {"ListTeams", 9, "school..Info_Team", "TeamID", true},
        {"ListGrades", 5, "school..Info_Grade", "GradeID", false},
        {"ListClasses", 7, "school..Info_Class", "ClassID", false},
        {"ListCoachGroup", 4, "school..Info_Master_Group_Team", "GroupID", false, "school..Info_Master_Group"},
        {"ListTrainingGroup", 32, "school..Info_TeamGroup", "TeamID", true},
        {"ListTest", 35, "school..Info_TestItems", "TestItemID", true, nullptr, true},
        {"ListOutLine", 36, "school..Info_OutlineItems", "TestItemID", true, nullptr, true},
        {"ListCourse", 6, "school..Info_Course", "CourseID", false},
        {"ListDeptment", 37, "school..Info_School_Office", "OfficeID", false},
        {"ListAward", 38, "school..Info_School_Award", "AwardID", false}};
    return deletes;
}

// The pointer leads into the static table, so it stays valid and is not the caller's to free; an
// unlisted name gives null.
const ParaDelete *FindParaDelete(const QString &list)
{
    for (const ParaDelete &spec : ParaDeletes())
        if (list == QLatin1String(spec.list))
            return &spec;
    return nullptr;
}

QString DeleteQuestion(const QString &name)
{
    return QStringLiteral("是否确定要删除【") + name + QStringLiteral("】?");
}

std::optional<QStringList> DeleteParaSql(const ParaDelete &spec, const QString &schoolID, const QString &paraID,
                                         const QString &typeNo, const QString &teamID)
{
    const auto statement = [&](const char *table) -> std::optional<QString> {
        const QString head = QStringLiteral("delete from ") + QLatin1String(table) +
                             QStringLiteral(" where SchoolID=") + SqlStr(schoolID);
        if (spec.byTypeAndTeam) {
            // The type number is written bare and must pass SqlInt first; if it does not, the
            // whole call returns nothing.
            const std::optional<QString> type = SqlInt(typeNo);
            if (!type)
                return std::nullopt;
            return head + QStringLiteral(" and TypeNo=") + *type + QStringLiteral("  and TeamID=") + SqlStr(teamID) +
                   QStringLiteral("  and ") + QLatin1String(spec.key) + u'=' + SqlStr(paraID) + u' ';
        }
        // A quoted key takes any text, a bare one must be a number: for ListQuality the id 12 ends
        // in QualityID=12, while abc yields no statement.
        const std::optional<QString> key = spec.quoted ? std::optional<QString>(SqlStr(paraID)) : SqlInt(paraID);
        if (!key)
            return std::nullopt;
        return head + QStringLiteral(" and ") + QLatin1String(spec.key) + u'=' + *key + u' ';
    };
    QStringList statements;
    // Only ListCoachGroup has a second table; its team rows go before the group itself. One failed
    // statement discards those already collected, so the caller never receives part of a delete.
    for (const char *table : {spec.table, spec.secondTable}) {
        if (!table)
            continue;
        const std::optional<QString> text = statement(table);
        if (!text)
            return std::nullopt;
        statements << *text;
    }
    return statements;
}

const std::vector<Extraction> &Extractions()
{
    static const std::vector<Extraction> extractions = {
        {"Panel14", "ListQuality", 3, "Quality", "qualityname", "school..Info_Quality", "没有要添加的学生类别数据！",
         "是否确定从资料中提取学生类别自动添加?"},
        {"Panel11", "ListCounty", 1, "FromCounty", "UnitName", "school..info_fromCounty", "没有要添加的选送行政单位！",
         "是否确定从资料中提取选送行政单位自动添加?"}};
    return extractions;
}

// The inner select is held to the same school and removes values its list already has. With
// athletes carrying A, A and B and a list holding B, the result is the single row A, in a column
// named by spec.field.
QString ExtractionSql(const Extraction &spec, const QString &orgID, const QString &schoolID)
{
    const QString field = QLatin1String(spec.field);
    return QStringLiteral("select distinct ") + field + QStringLiteral(" from tbAthlete_Info_School where orgid=") +
           SqlStr(orgID) + QStringLiteral("  and schoolid=") + SqlStr(schoolID) + QStringLiteral("  and ") + field +
           QStringLiteral(" not in (select ") + QLatin1String(spec.listField) + QStringLiteral(" from ") +
           QLatin1String(spec.table) + QStringLiteral("   where schoolid=") + SqlStr(schoolID) +
           QStringLiteral(" ) ");
}

} // namespace SchoolReq
