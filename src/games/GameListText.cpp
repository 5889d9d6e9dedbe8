/*
 * Turns rows of the games service into the texts and choices the games list needs, without
 * touching a widget or the data module. Fields are read through rowText and rowInt, so a missing
 * key turns into empty text or 0 rather than an error. While the list is built, addGameItem takes
 * the detail line and the stored data from a row, and InitialGameIndex then picks a position among
 * the same rows. The statistics text and the quoted sport names serve the condition panel and
 * depend on nothing kept between calls.
 */
#include "GameListText.h"

#include "SqlText.h"
#include "TextUtil.h"

namespace {

// Gives empty text both for a row that is not an object and for a key the row lacks, so callers
// cannot tell the two apart.
QString rowText(const Json &row, const char *key)
{
    const Json *value = row.is_object() ? FindKey(row, QString::fromLatin1(key)) : nullptr;
    return value ? JsonText(*value) : QString();
}

// Reads by way of the text, with 0 as the fallback, so a switch the row lacks fails the "> 0"
// tests below.
int rowInt(const Json &row, const char *key)
{
    return ParseInt(rowText(row, key), 0);
}

// GameItemData copies just these keys, so code that reads a stored item finds nothing else from
// the row. NewGameRow also compares stored items whole, which makes this list decide when two
// items count as the same.
const char *const keptKeys[] = {"gametype",
                                "gameid",
                                "gameclass",
                                "gamename",
                                "orgid",
                                "enrollathletetype",
                                "approvetype",
                                "queryaddon",
                                "enrollyear",
                                "infotype",
                                "impowerflag",
                                "sportid",
                                "sportname",
                                "webaddress",
                                "webaddressentry",
                                "enableenroll",
                                "enabledeclare",
                                "enablemodify",
                                "enableentry",
                                "enableentrytest",
                                "enablequery",
                                "enableinfo",
                                "enableapprove",
                                "enableresult",
                                "enableverify",
                                "enablejudge",
                                "enableboneage",
                                "disableresult",
                                "enableattendance",
                                "disableentryquery",
                                "enablegamepara",
                                "enablejudgeentry",
                                "enablejudgerecommend",
                                "enablejudgeconfirm",
                                "enablejudgeresume",
                                "enablejudgeapply",
                                "enablejudgecancel",
                                "enablejudgedesignate",
                                "enablereport",
                                "enablerule",
                                "enablenotice",
                                "enableguide",
                                "enablecoachreport",
                                "enablejudgereport",
                                "enableathletenewreport",
                                "enableathleteconfirmreport",
                                "enableathletereport",
                                "enablerule_sport",
                                "enablenotice_sport",
                                "enableschoolnewreport",
                                "enableschoolconfirmreport",
                                "enableschoolreport"};

} // namespace

// Builds the line from left to right. With userFlag 20, gametype 48, unit "A", unitDeclare "B",
// enableenroll and enableentry 1 and approveevent "x", the result is "【A--B】可登记资料 可录入成绩 x".
QString GameItemDetail(const Json &row, int userFlag, const QString &unit, const QString &unitDeclare)
{
    const int gametype = rowInt(row, "gametype");
    QString detail;
    // Role and kind must both fit: gametype 40 still gets the plain "--", 41 gets the brackets.
    if ((userFlag == 20 || userFlag == 34) && gametype > 40) {
        detail = QStringLiteral("【") + unit;
        if (!unitDeclare.isEmpty())
            detail += QStringLiteral("--") + unitDeclare;
        detail += QStringLiteral("】");
    } else {
        detail = QStringLiteral("--");
    }
    if (rowInt(row, "enableenroll") > 0)
        detail += QStringLiteral("可登记资料 ");
    if (rowInt(row, "enabledeclare") > 0)
        detail += QStringLiteral("可注册申报 ");
    if (rowInt(row, "enablemodify") > 0)
        detail += QStringLiteral("可修改资料 ");
    if (rowInt(row, "enableapprove") > 0)
        detail += QStringLiteral("可审核资料 ");
    else if (rowInt(row, "enblequery") > 0)
        detail += QStringLiteral("可查询资料 ");
    if (rowInt(row, "enableentry") > 0)
        detail += gametype == 48 || gametype == 49 ? QStringLiteral("可录入成绩 ") : QStringLiteral("可报名参赛 ");
    // Read from the service's row, since neither key is among keptKeys and a stored item could not
    // supply them.
    const QString event = rowText(row, "approveevent") + rowText(row, "addtitle");
    // 96 and 97 also satisfy the ">= 48" test, so they have to be asked first. Below 48 the event
    // text is dropped, and a row without a gametype reads as 0 and ends there too.
    if (gametype == 96 || gametype == 97)
        detail += QStringLiteral(" 待处理事项：") + event;
    else if (gametype >= 48)
        detail += event;
    else
        detail += QStringLiteral("可查询赛事成绩");
    return detail;
}

// The first fitting row wins, so the service's order matters. For userFlag 20 and orgFuncType 10,
// rows of gametype 91 and 79 give 1, because 91 is refused for 10; with orgFuncType 3 they give 0.
int InitialGameIndex(const Json &rows, int userFlag, int orgFuncType)
{
    if (!rows.is_array())
        return 0;
    for (size_t i = 0; i < rows.size(); ++i) {
        const int gametype = rowInt(rows[i], "gametype");
        const bool unitOrOrg = userFlag == 22 || userFlag == 20 || userFlag == 34;
        // For flags 20 and 22, orgFuncType decides between 91 and 79; flag 34 can match 91 but not
        // 79.
        if ((gametype == 98 && userFlag == 30) || (gametype == 91 && unitOrOrg && orgFuncType != 10) ||
            (gametype == 88 && userFlag == 23) || (gametype == 87 && userFlag == 27) ||
            (gametype == 79 && (userFlag == 20 || userFlag == 22) && orgFuncType == 10))
            return int(i);
    }
    return 0;
}

// Numbers are stored as text as well, so readers of an item have to parse them again.
Json GameItemData(const Json &row)
{
    Json data = Json::object();
    for (const char *key : keptKeys)
        data[key] = ToUtf8(rowText(row, key));
    return data;
}

QString EnrollStatisticsText(const Json &row, int userFlag)
{
    const bool organisation = userFlag == 22;
    // The array order is the display order. Only userFlag 22 changes wording, and only in the
    // three collection captions.
    const std::pair<const char *, QString> lines[] = {
        {"declarenewall", QStringLiteral("\r\r首次注册已申报：")},
        {"totakephotoall",
         organisation ? QStringLiteral("\r\r相片图片未采集：") : QStringLiteral("\r\r相片图片待采集：")},
        {"totakefingerall",
         organisation ? QStringLiteral("\r\r指 纹 未 采 集：") : QStringLiteral("\r\r指 纹 待 采 集：")},
        {"totakeidcardall",
         organisation ? QStringLiteral("\r\r身 份 证未采集：") : QStringLiteral("\r\r身 份 证待采集：")},
        {"toapprovenew", QStringLiteral("\r\r首次注册待审核：")},
        {"approvebacknew", QStringLiteral("\r\r首次注册审核退回：")},
        {"approveoknew", QStringLiteral("\r\r首次注册审核通过：")},
        {"todeclareconfirmall", QStringLiteral("\r\r年度确认可申报：")},
        {"declareconfirmall", QStringLiteral("\r\r年度确认已申报：")},
        {"toapproveconfirm", QStringLiteral("\r\r年度确认待审核：")},
        {"approvebakconfirm", QStringLiteral("\r\r年度确认审核退回：")},
        {"approveokconfirm", QStringLiteral("\r\r年度确认审核通过：")},
        {"gameentry", QStringLiteral("\r\r年度注册可参赛：")},
    };
    QString text;
    // A counter the row lacks leaves its caption standing with nothing after it.
    for (const auto &[key, caption] : lines)
        text += caption + rowText(row, key);
    return text;
}

// An empty list gives empty text, without quotes or comma.
QString QuotedSportList(const QStringList &names)
{
    QStringList quoted;
    for (const QString &name : names)
        quoted << SqlStr(name);
    return quoted.join(u',');
}
