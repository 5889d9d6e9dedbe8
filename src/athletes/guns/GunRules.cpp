/*
 * Turns gun registry and purchase plan data into plain values for the pages: URL parts and SQL
 * texts going out, list rows coming back. Nothing here sends a request or keeps changing state;
 * each function works from its arguments, apart from the local clock that BuyPlanFilter falls back
 * on. Read texts come in pairs, a semicolon list of column names beside a select that yields them,
 * and the row builders pick their columns from the result by name. Saves join many values with "|"
 * into one URL segment, so LabelledValues and PipeRefusal have to run on an entry before its save
 * URL is built.
 */
#include "GunRules.h"

#include "DataModule.h"
#include "SqlText.h"
#include "UrlPath.h"

#include <QDate>

namespace Guns {

namespace {

const QString Tab = QStringLiteral("\t");

// The key is read as Latin-1, which fits the plain ASCII column names used here; a Chinese key
// would be garbled.
QString Field(const Json &rows, int i, const char *key)
{
    return TDM::ReadArrayText(rows, i, QString::fromLatin1(key));
}

// Staff id and pass share one URL segment, so the service finds the values after them at fixed
// positions: "S1" and "p" give "S1|p".
QString StaffWithPass(const QString &staffID, const QString &pass)
{
    return staffID + QLatin1Char('|') + pass;
}

// Ends in "a.OrgID=", so a caller must append the quoted organisation id first and only then
// further " and ..." conditions. The outer joins keep a holding whose athlete or gun has no
// matching row; its name, unit or gun type is then null.
const QString HoldingsSelect =
    QStringLiteral(" select a.*,b.fXM as AthleteName,b.fDBDW as Unit,c.GunType from ( Info_Athlete_Gun a  ") +
    QStringLiteral(" left outer join tbAthlete_Info b on a.OrgID=b.OrgID and a.AthleteID=b.fGlid )  left outer join "
                   "Info_Guns c on a.OrgID=c.OrgID and a.GunID=c.GunID  where a.OrgID=");

} // namespace

// ==== the gun registry =========================================================================

QString GunListUrlPart(const QString &userID, const QString &staffID, const QString &orgID, const QString &unit,
                       const QString &queryAddon)
{
    // The empty fourth part holds its place, so queryAddon stays the fifth segment.
    return UrlPath({userID + QLatin1Char('|') + staffID, orgID, unit, QString(), queryAddon});
}

QString GunListUnit(int userFlag, int chosenIndex, const QString &chosenText)
{
    // A combo box gives index -1 when nothing is chosen, so its text counts only from index 0 up.
    return userFlag == 22 && chosenIndex >= 0 ? chosenText : QString();
}

ListRow GunListRow(const Json &rows, int i)
{
    ListRow row;
    row.text = Field(rows, i, "gunid") + Tab + Field(rows, i, "guntype") + Tab + Field(rows, i, "status");
    row.detail = Field(rows, i, "unit") + Tab + Field(rows, i, "enrollyear") + Tab + Field(rows, i, "madein");
    row.data["gunid"] = JsonStr(Field(rows, i, "gunid"));
    return row;
}

const QString GunInfoFields = QStringLiteral(
    "GunID;EnrollYear;GunType;UnitName;Madein;Brand;Model;Price;Producer;BuyDate;Remark;EquipDate;ScrapDate;"
    "LicenceNo;LicenceDate;LicenceStatus;status");

QString GunInfoSql(const QString &orgID, const QString &gunID)
{
    return QStringLiteral(" select a.* from Info_Guns a  where a.OrgID=") + SqlStr(orgID) +
           QStringLiteral("  and GunID=") + SqlStr(gunID) + QStringLiteral(" ");
}

// AthleteName, Unit and GunType exist only through the joins and aliases in HoldingsSelect; a
// renamed alias has to be changed here and in HoldingRow as well.
const QString GunHoldingFields = QStringLiteral("GunID;AthleteID;AthleteName;Unit;StartDate;EndDate;IsInDuty;GunType");

QString GunHoldersSql(const QString &orgID, const QString &gunID)
{
    return HoldingsSelect + SqlStr(orgID) + QStringLiteral(" ") + QStringLiteral(" and a.GunID=") + SqlStr(gunID) +
           QStringLiteral(" ");
}

QString AthleteGunsSql(const QString &orgID, const QString &athleteID)
{
    return HoldingsSelect + SqlStr(orgID) + QStringLiteral(" ") + QStringLiteral(" and a.AthleteID=") +
           SqlStr(athleteID) + QStringLiteral(" ");
}

// One test of IsInDuty decides the "已解除" suffix, the row button and the isinduty value together.
// An ended holding thus shows the suffix, has no button even when mayEnd is true, and carries 0.
ListRow HoldingRow(const Json &rows, int i, bool mayEnd)
{
    ListRow row;
    const bool inForce = TDM::HasArrayText(rows, i, QStringLiteral("IsInDuty"));
    row.text = Field(rows, i, "AthleteName") + Tab + Field(rows, i, "GunType") + QLatin1Char('(') +
               Field(rows, i, "GunID") + QLatin1Char(')');
    row.detail = Field(rows, i, "Unit") + QStringLiteral("\t起始时间：") + Field(rows, i, "StartDate") +
                 QStringLiteral("\t截止时间：") + Field(rows, i, "EndDate");
    if (!inForce)
        row.detail += QStringLiteral("\t已解除");
    // A button that could only do nothing is not shown.
    row.button = inForce && mayEnd ? QStringLiteral("操作") : QString();
    row.data["gunid"] = JsonStr(Field(rows, i, "GunID"));
    row.data["athleteid"] = JsonStr(Field(rows, i, "AthleteID"));
    row.data["startdate"] = JsonStr(Field(rows, i, "StartDate"));
    row.data["enddate"] = JsonStr(Field(rows, i, "EndDate"));
    row.data["isinduty"] = inForce ? 1 : 0;
    return row;
}

QString GunSaveUrlPart(const QString &orgID, const QString &staffID, const QString &pass, const GunEntry &e)
{
    // Values are known by position alone, and the empty seventh slot holds the producer's place. A
    // "|" inside brand would push model, price and everything after them one slot along.
    const QStringList joined{e.unit,    e.gunType, e.madein,    e.brand,     e.model,       e.price,
                             QString(), e.buyDate, e.equipDate, e.licenceNo, e.licenceDate, e.remark};
    return UrlPath({orgID, StaffWithPass(staffID, pass), e.gunNo, joined.join(QLatin1Char('|'))});
}

QString GunDeleteUrlPart(const QString &orgID, const QString &staffID, const QString &pass, const QString &gunID)
{
    return UrlPath({orgID, StaffWithPass(staffID, pass), gunID});
}

QString GunHoldingUrlPart(const QString &orgID, const QString &staffID, const QString &pass, const QString &athlete,
                          const QString &gun, const QString &flag)
{
    return UrlPath({orgID, StaffWithPass(staffID, pass), athlete, gun, flag});
}

// ==== purchase plans ===========================================================================

QString BuyPlanFilter(int userFlag, const QString &ownUnit, const std::optional<QString> &chosenUnit,
                      const QString &serverYear)
{
    // The first matching rule wins, and the two unit rules set no year limit. An approving user
    // without a chosen unit falls through to the year rule.
    if (userFlag == 20)
        return QStringLiteral(" and UnitName=") + SqlStr(ownUnit) + QStringLiteral(" ");
    // The optional tells "no unit chosen" from a chosen text: an engaged but empty value still
    // filters, on an empty unit name.
    if (userFlag == 22 && chosenUnit)
        return QStringLiteral(" and UnitName=") + SqlStr(*chosenUnit) + QStringLiteral(" ");
    bool ok = false;
    // The server's year is preferred, and the local clock serves only when that text is no whole
    // number. "2024" gives EnrollYear>='2021', which covers 2021 to 2024.
    int year = serverYear.trimmed().toInt(&ok);
    if (!ok)
        year = QDate::currentDate().year();
    return QStringLiteral(" and EnrollYear>=") + SqlStr(QString::number(year - 3)) + QStringLiteral(" ");
}

const QString BuyPlanSummaryFields = QStringLiteral("EnrollYear;UnitName;Total");

// The filter is pasted in unquoted between the where clause and the group by, so it must be
// finished SQL starting with " and", as BuyPlanFilter returns it. Each year and unit pair becomes
// one row, newest year first.
QString BuyPlanSummarySql(const QString &orgID, const QString &filter)
{
    return QStringLiteral(" select EnrollYear,UnitName,sum(Total) as Total from Info_Gun_BuyPlan a   where a.OrgID=") +
           SqlStr(orgID) + QStringLiteral(" ") + filter + QStringLiteral(" group by EnrollYear, UnitName") +
           QStringLiteral(" order by EnrollYear DESC, UnitName");
}

const QString BuyPlanListFields = QStringLiteral(
    "EnrollYear;UnitName;PlanType;GunType;Madein;Brand;Model;Price;Counts;Producer;Status;GunUnit;PlanID");

QString BuyPlanListSql(const QString &orgID, const QString &year, const QString &unit)
{
    return QStringLiteral(" select * from Info_Gun_BuyPlan a   where a.OrgID=") + SqlStr(orgID) +
           QStringLiteral("  and a.EnrollYear=") + SqlStr(year) + QStringLiteral("  and a.UnitName=") + SqlStr(unit) +
           QStringLiteral("  order by PlanType,GunType");
}

// Must stay below BuyPlanListFields: objects at namespace scope in one source file are initialised
// in the order they are defined, so placed above it this would be built from a string not yet
// constructed.
const QString BuyPlanLineFields = BuyPlanListFields + QStringLiteral(";Remark");

std::optional<QString> BuyPlanLineSql(const QString &orgID, const QString &planID)
{
    // The id goes into the SQL without quotes, so only the text SqlInt hands back is used, not
    // planID itself. A caller must check for nullopt before it runs a query.
    const std::optional<QString> id = SqlInt(planID);
    if (!id)
        return std::nullopt;
    return QStringLiteral(" select * from Info_Gun_BuyPlan a   where a.OrgID=") + SqlStr(orgID) +
           QStringLiteral("  and a.PlanID=") + *id + QStringLiteral(" ");
}

ListRow BuyPlanGroupRow(const Json &rows, int i)
{
    ListRow row;
    row.text = Field(rows, i, "EnrollYear") + Tab + Field(rows, i, "UnitName");
    row.detail = QStringLiteral("总采购金额：") + Field(rows, i, "Total") + QStringLiteral(" 元");
    row.button = QString();
    row.data["enrollyear"] = JsonStr(Field(rows, i, "EnrollYear"));
    row.data["unitname"] = JsonStr(Field(rows, i, "UnitName"));
    return row;
}

ListRow BuyPlanLineRow(const Json &rows, int i, bool mayDelete)
{
    ListRow row;
    row.text = Field(rows, i, "EnrollYear") + Tab + Field(rows, i, "UnitName") + Tab + Field(rows, i, "GunType") +
               QLatin1Char('(') + Field(rows, i, "Madein") + QLatin1Char(')');
    row.detail = Field(rows, i, "Brand") + Tab + Field(rows, i, "Model") + QStringLiteral("\t\t数量：") +
                 Field(rows, i, "Counts") + Field(rows, i, "GunUnit") + QStringLiteral("\t单价：") +
                 PriceText(Field(rows, i, "Price")) + QStringLiteral("元");
    row.button = mayDelete ? QStringLiteral("操作") : QString();
    // Keys are lowered for the row data, so "PlanID" is stored as "planid"; code that handles the
    // row must look it up in that form.
    for (const char *key : {"PlanID", "Status", "EnrollYear", "UnitName"})
        row.data[QString::fromLatin1(key).toLower().toStdString()] = JsonStr(Field(rows, i, key));
    return row;
}

QString PriceText(const QString &stored)
{
    bool ok = false;
    const double price = stored.trimmed().toDouble(&ok);
    return ok ? QString::asprintf("%.2f", price) : stored;
}

QString BuyPlanSaveUrlPart(const QString &orgID, const QString &staffID, const QString &pass, int planID,
                           const BuyPlanEntry &e)
{
    // Nine values in fixed order; here the producer is filled in, unlike in the gun save. The
    // order must not change without the service changing too.
    const QStringList joined{e.unit, e.gunType, e.madein, e.brand, e.model, e.producer, e.counts, e.price, e.remark};
    return UrlPath({orgID, StaffWithPass(staffID, pass), QString::number(planID), joined.join(QLatin1Char('|'))});
}

QString BuyPlanDeleteUrlPart(const QString &orgID, const QString &staffID, const QString &pass, const QString &planID)
{
    return UrlPath({orgID, StaffWithPass(staffID, pass), planID});
}

// Stops at the first gap, so the user is told of one missing value at a time.
QString BuyPlanMissingHint(const QString &gunType, const QString &madein, const QString &brand, const QString &model)
{
    if (gunType.isEmpty())
        return QStringLiteral("请选择购买枪支类型");
    if (madein.isEmpty())
        return QStringLiteral("请选择国产/进口");
    if (brand.isEmpty())
        return QStringLiteral("请填写品牌");
    if (model.isEmpty())
        return QStringLiteral("请填写型号规格");
    return QString();
}

// ==== questions before what cannot be taken back ==============================================

QString GunDeleteQuestion(const QString &gunID)
{
    return SubRecords::DeleteConfirmation(QStringLiteral("继续操作将删除该项枪支记录（枪号：%1）！").arg(gunID));
}

QString HoldingEndQuestion(const QString &gunID)
{
    // Worded in full because DeleteConfirmation is for deletions, while this ends a holding that
    // stays listed as "已解除".
    return QStringLiteral(
               "继续操作将终止该运动员的持枪记录（枪号：%1）！\r\r终止以后不可恢复，请谨慎操作！\r\r是否继续操作？")
        .arg(gunID);
}

QString BuyPlanDeleteQuestion()
{
    return SubRecords::DeleteConfirmation(QStringLiteral("继续操作将删除该项采购计划记录！"));
}

// ==== the saves' joined values =================================================================

std::optional<QString> PipeRefusal(const QList<std::pair<QString, QString>> &labelledValues)
{
    // Reports the first offender in list order: a brand "A|B" gives "品牌不能包含“|”字符！" even if the
    // remark holds a "|" too.
    for (const auto &[label, value] : labelledValues)
        if (value.contains(QLatin1Char('|')))
            return label + QStringLiteral("不能包含“|”字符！");
    return std::nullopt;
}

// Lists the values GunSaveUrlPart joins; one added there needs a line here, or its "|" would go
// unnoticed. gunNo is absent because it travels as a segment of its own.
QList<std::pair<QString, QString>> LabelledValues(const GunEntry &e)
{
    return {{QStringLiteral("持枪单位"), e.unit},      {QStringLiteral("枪支类型"), e.gunType},
            {QStringLiteral("国产/进口"), e.madein},   {QStringLiteral("品牌"), e.brand},
            {QStringLiteral("型号"), e.model},         {QStringLiteral("购买价格"), e.price},
            {QStringLiteral("购买时间"), e.buyDate},   {QStringLiteral("到货时间"), e.equipDate},
            {QStringLiteral("持枪证号"), e.licenceNo}, {QStringLiteral("持枪证时间"), e.licenceDate},
            {QStringLiteral("备注"), e.remark}};
}

// The same pairing for BuyPlanSaveUrlPart: all nine joined values appear here, in the same order,
// under the labels used in the refusal.
QList<std::pair<QString, QString>> LabelledValues(const BuyPlanEntry &e)
{
    return {{QStringLiteral("持枪单位"), e.unit},    {QStringLiteral("购买枪支类型"), e.gunType},
            {QStringLiteral("国产/进口"), e.madein}, {QStringLiteral("品牌"), e.brand},
            {QStringLiteral("型号规格"), e.model},   {QStringLiteral("货号"), e.producer},
            {QStringLiteral("购买数量"), e.counts},  {QStringLiteral("购买单价"), e.price},
            {QStringLiteral("备注"), e.remark}};
}

} // namespace Guns
