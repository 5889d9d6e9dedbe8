#pragma once
// The gun registry and the gun purchase plans without widgets: URL parts, SQL texts, list rows,
// the purchase groups' filter and the check for "|" in the saves' joined values.

#include "Json.h"
#include "SubRecordRules.h"

#include <QString>
#include <QStringList>
#include <optional>
#include <utility>

namespace Guns {

using SubRecords::ListRow;

// ==== the gun registry =========================================================================

// "<UserID>|<StaffID>/<OrgID>/<unit>//<QueryAddon>", each part one segment.
QString GunListUrlPart(const QString &userID, const QString &staffID, const QString &orgID, const QString &unit,
                       const QString &queryAddon);
// The unit an approving user chose in the page's unit filter; empty for anyone else.
QString GunListUnit(int userFlag, int chosenIndex, const QString &chosenText);
// gunid\tguntype\tstatus, unit\tenrollyear\tmadein, data gunid; no row button.
ListRow GunListRow(const Json &rows, int i);

extern const QString GunInfoFields;
QString GunInfoSql(const QString &orgID, const QString &gunID);

extern const QString GunHoldingFields;
// The holdings of one gun, or of one athlete.
QString GunHoldersSql(const QString &orgID, const QString &gunID);
QString AthleteGunsSql(const QString &orgID, const QString &athleteID);
// AthleteName\tGunType(GunID), Unit\t起始时间：..\t截止时间：.. [\t已解除]; isinduty 1 or 0.
// mayEnd: the user may end a holding here; only a holding in force then gets the row button.
ListRow HoldingRow(const Json &rows, int i, bool mayEnd);

struct GunEntry
{
    QString gunNo, unit, gunType, madein, brand, model, price, buyDate, equipDate, licenceNo, licenceDate, remark;
};
// The service takes one gun's values joined by "|" after its number; the producer stays empty
// and the scrap date is not sent.
QString GunSaveUrlPart(const QString &orgID, const QString &staffID, const QString &pass, const GunEntry &entry);
QString GunDeleteUrlPart(const QString &orgID, const QString &staffID, const QString &pass, const QString &gunID);
// Gives a gun ("1") or ends a holding ("-1").
QString GunHoldingUrlPart(const QString &orgID, const QString &staffID, const QString &pass, const QString &athlete,
                          const QString &gun, const QString &flag);

// ==== purchase plans ===========================================================================

// A declaring unit sees its own groups, an approving user with a unit chosen that unit's, anyone
// else every unit's groups of the server's year and the three before it.
QString BuyPlanFilter(int userFlag, const QString &ownUnit, const std::optional<QString> &chosenUnit,
                      const QString &serverYear);
extern const QString BuyPlanSummaryFields;
QString BuyPlanSummarySql(const QString &orgID, const QString &filter);
extern const QString BuyPlanListFields;
QString BuyPlanListSql(const QString &orgID, const QString &year, const QString &unit);
extern const QString BuyPlanLineFields;
// nullopt for a plan id that is no whole number.
std::optional<QString> BuyPlanLineSql(const QString &orgID, const QString &planID);

ListRow BuyPlanGroupRow(const Json &rows, int i);
// A line's button (its delete menu) only for a user who may delete it.
ListRow BuyPlanLineRow(const Json &rows, int i, bool mayDelete);
// A stored price with two decimals; one that is empty or no number as it was stored.
QString PriceText(const QString &stored);

struct BuyPlanEntry
{
    QString unit, gunType, madein, brand, model, producer, counts, price, remark;
};
QString BuyPlanSaveUrlPart(const QString &orgID, const QString &staffID, const QString &pass, int planID,
                           const BuyPlanEntry &entry);
QString BuyPlanDeleteUrlPart(const QString &orgID, const QString &staffID, const QString &pass, const QString &planID);
// What a line still lacks before it may be saved, as the entry tells it (type, origin, brand and
// model, in the panel's order); empty when nothing is missing.
QString BuyPlanMissingHint(const QString &gunType, const QString &madein, const QString &brand, const QString &model);

// ==== questions before what cannot be taken back ==============================================

QString GunDeleteQuestion(const QString &gunID);
QString HoldingEndQuestion(const QString &gunID);
QString BuyPlanDeleteQuestion();

// ==== the saves' joined values =================================================================

// The first labelled value holding "|" gives "<label>不能包含“|”字符！"; nullopt when none does.
std::optional<QString> PipeRefusal(const QList<std::pair<QString, QString>> &labelledValues);
QList<std::pair<QString, QString>> LabelledValues(const GunEntry &entry);
QList<std::pair<QString, QString>> LabelledValues(const BuyPlanEntry &entry);

} // namespace Guns
