/*
 * Nothing here sends a request or keeps state between calls; each function only builds a value
 * from its arguments. URL builders hand their segments to UrlPath in a fixed order. Item builders
 * turn one reply row into display texts and, through RowData, a copy of its values that includes
 * ids the list does not show. Save builders pair the caller's values with keys purely by position
 * in Body, so the key order is a contract with the callers, while delete bodies name every value
 * through Pairs.
 */
#include "StaffLinkedRequests.h"

#include "DataModule.h"
#include "TextUtil.h"
#include "UrlPath.h"

namespace StaffLinked {

namespace {

const QString Tab = QStringLiteral("\t");

// Every value goes in as text, so callers convert numbers first. If a key is given twice, the
// later value replaces the earlier one.
Json Pairs(std::initializer_list<std::pair<const char *, QString>> pairs)
{
    Json body = Json::object();
    for (const auto &[key, value] : pairs)
        body[key] = JsonStr(value);
    return body;
}

// Named values copied from a reply row, "staffid" first.
Json RowData(JsonRef rows, int i, const QString &staffID, std::initializer_list<const char *> keys)
{
    Json data = Json::object();
    // The staff id comes from the caller, not from the row, so a key list must not name "staffid"
    // again or the row's value would overwrite it.
    data["staffid"] = JsonStr(staffID);
    for (const char *key : keys)
        data[key] = JsonStr(TDM::ReadArrayText(rows, i, QString::fromLatin1(key)));
    return data;
}

Json Body(const QString &orgID, const QString &staffID, std::initializer_list<const char *> keys,
          const QStringList &values, const QString &functionPass)
{
    Json body = Json::object();
    body["orgid"] = JsonStr(orgID);
    body["staffid"] = JsonStr(staffID);
    int i = 0;
    for (const char *key : keys) {
        // value(i) gives an empty string past the end of the list, so a short list sends blanks
        // instead of failing: six values for the eight resume keys leave "bestresult" and "unit"
        // empty. Surplus values are dropped.
        body[key] = JsonStr(values.value(i));
        ++i;
    }
    body["functionpass"] = JsonStr(functionPass);
    return body;
}

} // namespace

QString PhotoUrlPart(const QString &orgID, const QString &staffID, const QString &photoID)
{
    return UrlPath({orgID, staffID, photoID, QStringLiteral("0")});
}

QString PhotoDeleteUrlPart(const QString &orgID, const QString &staffID, const QString &photoID,
                           const QString &loginStaffID)
{
    return UrlPath({orgID, staffID, photoID, QStringLiteral("0"), loginStaffID});
}

QString EntryPictureUrlPart(const QString &orgID, const QString &staffID, int pictureType, const QString &entryID)
{
    return UrlPath({orgID, staffID, QString::number(pictureType), entryID});
}

QString ListUrlPart(const QString &userID, int userType, const QString &userStaffID, const QString &orgID,
                    const QString &staffID)
{
    // The conditional covers the whole joined text. For user U1 opened with staff S9, type 0 or 21
    // gives "U1" and type 5 gives "U1|S9"; an empty staff id still leaves the bar, "U1|".
    const QString user = userType == 0 || userType == 21 ? userID : userID + QLatin1Char('|') + userStaffID;
    return UrlPath({user, orgID, staffID});
}

QString JudgeScoreUrlPart(const QString &orgID, const QString &staffID, const QString &loginStaffID)
{
    return UrlPath({orgID, staffID, loginStaffID});
}

// The joined pair sits in the last segment here and is sent for every user type, unlike
// ListUrlPart, which joins in the first segment and only for some types.
QString JudgeResumeUrlPart(const QString &userID, const QString &orgID, const QString &staffID,
                           const QString &loginStaffID, const QString &userStaffID)
{
    return UrlPath({userID, orgID, staffID, loginStaffID + QLatin1Char('|') + userStaffID});
}

LinkedItem ResumeItem(JsonRef rows, int i, const QString &staffID, const QString &ownSport)
{
    auto v = [&](const char *key) { return TDM::ReadArrayText(rows, i, QString::fromLatin1(key)); };
    const QString twoTabs = Tab + Tab;
    const QString years = v("years");
    LinkedItem item;
    // Missing years and "0" both show as 【--年】, while "3" shows as 【3年】.
    item.text =
        v("startdate") + twoTabs + v("enddate") + twoTabs + v("unit") +
        (years.isEmpty() || years == QStringLiteral("0") ? QStringLiteral("【--年】")
                                                         : QStringLiteral("【") + years + QStringLiteral("年】"));
    const QString sport = v("sport");
    const QString event = v("event");
    // The fallbacks are for display only: a row without a sport shows ownSport, but the data below
    // keeps the sport as read from the row.
    item.detail = (sport.isEmpty() ? ownSport : sport) + twoTabs + (event.isEmpty() ? QStringLiteral("----") : event) +
                  twoTabs + v("post") + twoTabs + v("bestresult");
    item.data = RowData(rows, i, staffID,
                        {"resumeid", "startdate", "enddate", "unit", "sport", "event", "post", "bestresult", "years"});
    return item;
}

LinkedItem TrainingItem(JsonRef rows, int i, const QString &staffID)
{
    auto v = [&](const char *key) { return TDM::ReadArrayText(rows, i, QString::fromLatin1(key)); };
    LinkedItem item;
    // The type stands before the mode here, but TrainingSaveBody expects the mode first, so values
    // taken in display order would be saved the wrong way round.
    item.text = v("startdate") + Tab + v("enddate") + Tab + v("trainingclass") + QStringLiteral("【") +
                v("trainingtype") + QLatin1Char(' ') + v("trainingmode") + QStringLiteral("】");
    item.detail = v("unit") + Tab + v("place") + Tab + v("teacher") + Tab + v("result");
    item.data = RowData(rows, i, staffID,
                        {"trainingid", "startdate", "enddate", "unit", "trainingclass", "trainingtype", "trainingmode",
                         "teacher", "result", "place"});
    return item;
}

LinkedItem ResearchItem(JsonRef rows, int i, const QString &staffID)
{
    auto v = [&](const char *key) { return TDM::ReadArrayText(rows, i, QString::fromLatin1(key)); };
    LinkedItem item;
    item.text = v("publishdate") + Tab + v("publication") + QStringLiteral("【") + v("researchtype") +
                QLatin1Char(' ') + v("researchlevel") + QStringLiteral("】");
    item.detail = v("content") + Tab + v("authorrank");
    // The entry's id is named "publishid" in these rows; it is kept here because neither text
    // shows it.
    item.data =
        RowData(rows, i, staffID,
                {"publishid", "publishdate", "publication", "content", "researchtype", "researchlevel", "authorrank"});
    return item;
}

LinkedItem JudgeItem(JsonRef rows, int i, const QString &staffID)
{
    auto v = [&](const char *key) { return TDM::ReadArrayText(rows, i, QString::fromLatin1(key)); };
    LinkedItem item;
    item.text = v("dutyname") + Tab + v("gamename") + QStringLiteral("【") + v("gameclass") + QStringLiteral("】") +
                Tab + v("sportenroll");
    // The total is the row's own "score", not days times daily score. These three figures are only
    // shown and are not copied into the data, which in turn keeps "address" and "enrollyear"
    // without showing them.
    item.detail = v("startdate") + QStringLiteral("至") + v("enddate") + Tab + QStringLiteral("共") + v("dutydays") +
                  QStringLiteral("天") + Tab + QStringLiteral("每天") + v("dutyscore") + QStringLiteral("分") + Tab +
                  QStringLiteral("共计") + v("score") + QStringLiteral("分");
    item.data = RowData(rows, i, staffID,
                        {"resumeid", "startdate", "enddate", "gamename", "address", "gameclass", "dutyname",
                         "sportenroll", "enrollyear"});
    return item;
}

QString CountTitle(const QString &name, const QString &kind, int count)
{
    return name + QLatin1Char(' ') + kind + QStringLiteral(" 资料 共有：") + QString::number(count) +
           QStringLiteral(" 条");
}

// The title runs last year, this year, total, while JudgeScores declares thisYear, total,
// lastYear. Filling the struct by position in title order would mix up the figures.
QString JudgeCountTitle(const QString &name, int count, const JudgeScores &scores)
{
    return name + QStringLiteral(" 执裁简历资料 共有：") + QString::number(count) + QStringLiteral(" 条") +
           QStringLiteral("，上年度积分：") + scores.lastYear + QStringLiteral("分") +
           QStringLiteral("，本年度积分：") + scores.thisYear + QStringLiteral("分") +
           QStringLiteral("，个人总积分：") + scores.total + QStringLiteral("分");
}

QString YearsBetween(const QString &startDate, const QString &endDate)
{
    // Months and days do not count: 2019-12-31 to 2020-01-01 gives "1", and two dates within 2020
    // give "0". An empty end date with a start in 2015 gives "-2015", so callers need both dates.
    return QString::number(ParseInt(endDate.left(4), 0) - ParseInt(startDate.left(4), 0));
}

Json ResumeSaveBody(const QString &orgID, const QString &staffID, const QStringList &values,
                    const QString &functionPass)
{
    // "years" is the sixth value and is sent as given; it is not worked out from the dates here.
    return Body(orgID, staffID, {"startdate", "enddate", "sport", "event", "post", "years", "bestresult", "unit"},
                values, functionPass);
}

Json TrainingSaveBody(const QString &orgID, const QString &staffID, const QStringList &values,
                      const QString &functionPass)
{
    return Body(
        orgID, staffID,
        {"startdate", "enddate", "unit", "trainingclass", "trainingmode", "trainingtype", "teacher", "place", "result"},
        values, functionPass);
}

Json ResearchSaveBody(const QString &orgID, const QString &staffID, const QStringList &values,
                      const QString &functionPass)
{
    return Body(orgID, staffID,
                {"publishdate", "publication", "content", "researchtype", "researchlevel", "authorrank"}, values,
                functionPass);
}

Json JudgeSaveBody(const QString &orgID, const QString &staffID, const QStringList &values, const QString &resumeID,
                   const QString &functionPass)
{
    // The id must land at index 7 to meet the "id" key, so the list is first brought to exactly
    // seven values. Five values gain two blanks before the id; of nine, the last two are cut off.
    QStringList withID = values;
    while (withID.size() < 7)
        withID << QString();
    withID = withID.mid(0, 7) << resumeID;
    // The key is "id" here, "resumeid" in the rows JudgeItem reads and "infoid" in DeleteBody.
    return Body(orgID, staffID, {"startdate", "enddate", "sport", "gamename", "address", "gameclass", "dutyname", "id"},
                withID, functionPass);
}

Json DeleteBody(int funcType, const QString &orgID, const QString &staffID, const QString &infoID,
                const QString &functionPass)
{
    return Pairs({{"functype", QString::number(funcType)},
                  {"orgid", orgID},
                  {"staffid", staffID},
                  {"infoid", infoID},
                  {"functionpass", functionPass}});
}

Json PictureClearBody(const QString &orgID, const QString &staffID, int pictureType, const QString &infoID,
                      const QString &functionPass)
{
    // "functype" is fixed, so "infotype" is what tells a training picture from a research one.
    return Pairs({{"functype", QStringLiteral("4")},
                  {"orgid", orgID},
                  {"staffid", staffID},
                  {"infotype", QString::number(pictureType)},
                  {"infoid", infoID},
                  {"functionpass", functionPass}});
}

} // namespace StaffLinked
