/*
 * Picks the menu for a request and turns what a request panel holds into the JSON body to send,
 * working on its arguments alone, without widgets, session or network. For a school request, the
 * text from SchoolRequestFlag is the requestFlag argument of SchoolRequestBody. A registration
 * request starts in EnrollRequestPanelFor, which gives a menu item its type number and layout, and
 * ends in EnrollRequestValue, whose text goes into EnrollRequestBody. The type number ties these
 * two ends together: it decides how the value is formatted, so a number changed in one must change
 * in the other.
 */
#include "AthleteRequestRules.h"

#include "TextUtil.h"

// ==== the request button ========================================================================

RequestMenu RequestMenuFor(int mode, int enrollType, int infoType)
{
    // Declaring and approving work on a registered athlete always files registration requests.
    if ((mode == 4 || mode == 2) && (enrollType == 0 || enrollType == 1))
        return RequestMenu::Enroll;
    // Reached only when the mode test above fails, so the order matters: mode 4 with enrollType 1
    // and infoType 2 gives Enroll, while mode 4 with enrollType 2 and infoType 2 falls through to
    // School.
    if (infoType == 1 || infoType == 4)
        return RequestMenu::Enroll;
    if (infoType == 2 || infoType == 6)
        return RequestMenu::School;
    return RequestMenu::None;
}

// One failing condition hides the items. An infoType of 6 still gets the school menu from
// RequestMenuFor, but without them.
bool HolidayItemsVisible(int orgFuncType, int infoType, int schoolAdminMode)
{
    return orgFuncType != 6 && infoType != 6 && schoolAdminMode != 0;
}

// ==== school requests ===========================================================================

QString SchoolRequestTitleFor(int type)
{
    // Type 6 has no case, so it ends in the default with an empty title like an unknown number.
    switch (type) {
    case 1:
        return QStringLiteral("离校申请");
    case 2:
        return QStringLiteral("集训申请");
    case 3:
        return QStringLiteral("集训返校申请");
    case 4:
        return QStringLiteral("集训转正申请");
    case 5:
        return QStringLiteral("输送申请");
    case 7:
        return QStringLiteral("假期留校申请");
    case 8:
        return QStringLiteral("运动员转项申请");
    default:
        return QString();
    }
}

QString SchoolRequestFlag(const SchoolRequestEntry &e, const QStringList &trainTypeIDs, const QStringList &feedTypeIDs)
{
    // The holiday is answered before the category is looked at, so a category left chosen in the
    // panel has no effect on type 7.
    if (e.type == 7)
        return QString::number(e.vacationID);
    // A negative index means nothing is chosen. It must be caught here, because -1 would pass the
    // size test below and reach ids.at(-1).
    if (!e.categoryShown || e.categoryIndex < 0)
        return QStringLiteral("0");
    // Both lists are matched to the combo by position. With type 5, index 1 and feedTypeIDs of
    // "10" and "20" the flag is "20"; with only "10" loaded it is "0".
    const QStringList &ids = e.type == 5 ? feedTypeIDs : trainTypeIDs;
    // A list shorter than the combo (a failed dictionary load) sends no category rather than another's.
    return e.categoryIndex < ids.size() ? ids.at(e.categoryIndex) : QStringLiteral("0");
}

Json SchoolRequestBody(const QString &orgID, const QString &athleteID, const SchoolRequestEntry &e,
                       const QString &requestFlag, const QString &functionPass)
{
    Json body = Json::object();
    body["orgid"] = JsonStr(orgID);
    body["athleteid"] = JsonStr(athleteID);
    body["functype"] = "1";
    // The type travels as text, so type 3 is sent as "3" and not as a JSON number.
    body["requesttype"] = JsonStr(QString::number(e.type));
    body["requestunit"] = "";
    body["requestsport"] = "";
    body["requestflag"] = JsonStr(requestFlag);
    // Two similar keys with different content: requestremark carries the typed remark, even when
    // empty, while remark carries the squad.
    body["requestremark"] = JsonStr(e.remark);
    if (!e.team.isEmpty())
        body["remark"] = JsonStr(e.team);
    body["starttime"] = JsonStr(e.startTime);
    body["endtime"] = JsonStr(e.endTime);
    body["functionpass"] = JsonStr(functionPass);
    return body;
}

std::optional<Vacation> VacationFromRow(bool hasRow, const QString &idText, const QString &startDate,
                                        const QString &endDate, const QString &name)
{
    Vacation v;
    // Without a row the id text is not parsed at all. The parsed number lands directly in v.id,
    // and a failed parse discards the whole struct.
    if (!hasRow || !TryParseInt(TrimText(idText), v.id))
        return std::nullopt;
    v.startDate = startDate;
    v.endDate = endDate;
    v.name = name;
    return v;
}

// ==== registration change requests ==============================================================

namespace {

const QString YearPrompt = QStringLiteral("4位数字的年份yyyy");
const QString MonthPrompt = QStringLiteral("年份-月份yyyy-mm");
const QString ReasonPrompt = QStringLiteral("输入原因");
const QString Reason = QStringLiteral("原因说明");

} // namespace

EnrollRequestPanel EnrollRequestPanelFor(const QString &item, const EnrollRecordValues &r)
{
    // Starts from the struct's defaults (value rows shown and enabled, no year row, focus on the
    // new value), so a branch sets only what differs. The item name must match exactly, including
    // case; an unmatched one leaves type at -1.
    EnrollRequestPanel p;
    // Leaves newText alone; branches that prefill the new value set it after this call.
    auto values = [&p](int type, const char *title, const char *oldCaption, const QString &oldText,
                       const QString &newCaption) {
        p.type = type;
        p.title = QString::fromUtf8(title);
        p.oldCaption = QString::fromUtf8(oldCaption);
        p.oldText = oldText;
        p.newCaption = newCaption;
    };
    // The year row also serves other content: a full date, an end month, or the reason when the
    // value rows are locked or hidden.
    auto year = [&p](const QString &caption, const QString &prompt) {
        p.yearRow = true;
        p.yearCaption = caption;
        p.yearPrompt = prompt;
    };
    if (item == QLatin1String("mChangeEnrollSport")) {
        values(0, "运动员转项申请", "原训项目", r.sport, QStringLiteral("转训项目"));
    } else if (item == QLatin1String("mExchange")) {
        values(1, "运动员交流申请", "原单位", r.unit, QStringLiteral("交流单位"));
        year(QStringLiteral("截止年份"), YearPrompt);
    } else if (item == QLatin1String("mUnitModify")) {
        values(2, "运动员变更注册单位申请", "原单位", r.unit, QStringLiteral("新单位"));
    } else if (item == QLatin1String("mTrainingPlace")) {
        values(3, "运动员训练地点申报", "原训练地点", r.trainingPlace, QStringLiteral("新训练地点"));
        year(QStringLiteral("截止日期"), QStringLiteral("日期格式yyyy-mm-dd"));
    } else if (item == QLatin1String("mDeclareNoIDCard")) {
        values(4, "无身份证注册申请", "身份证号", r.idCard, Reason);
    } else if (item == QLatin1String("mCardLost")) {
        values(5, "注册证挂失补办申请", "原注册证号", r.cardNo, Reason);
    } else if (item == QLatin1String("mNationEnroll")) {
        values(6, "全国注册登记", "全国注册号", QString(), QStringLiteral("协议起始时间"));
        p.oldPrompt = QStringLiteral("双击鼠标自动赋值");
        p.newPrompt = MonthPrompt;
        year(QStringLiteral("截止时间"), MonthPrompt);
        p.focus = RequestFocus::Old;
    } else if (item == QLatin1String("mScoreType")) {
        values(7, "双记分及协议计分申请", "双计单位", QString(), QStringLiteral("计分比例%"));
        year(QStringLiteral("截止年份"), YearPrompt);
        p.scoreRow = true;
        p.focus = RequestFocus::Old;
    } else if (item == QLatin1String("mChangeNonLocal")) {
        values(8, "变更省外户籍申请", "原标志",
               r.nonLocal != 0 ? QStringLiteral("是省外户籍") : QStringLiteral("非省外户籍"), QStringLiteral("新标志"));
        // This text is for display only. EnrollRequestValue ignores it for type 8 and works from
        // the nonLocal flag instead.
        p.newText = r.nonLocal != 0 ? QStringLiteral("取消省外户籍") : QStringLiteral("设置省外户籍");
    } else if (item == QLatin1String("mChangeSchoolGrade")) {
        values(9, "修改学籍年级", "原学籍年级", r.schoolGrade, QStringLiteral("新学籍年级"));
    } else if (item == QLatin1String("mExchangeCancel")) {
        values(10, "交流终止或到期返回", "原单位", r.oldUnit, QStringLiteral("现单位"));
        p.newText = r.unit;
        // Both units are fixed facts here, so the reason in the year row is the only input, and
        // the only part EnrollRequestValue sends for type 10.
        p.valuesEnabled = false;
        year(Reason, ReasonPrompt);
        p.focus = RequestFocus::Year;
    } else if (item == QLatin1String("mScoreCancel")) {
        values(11, "双计分或协议计分终止或到期取消", "", QString(), QString());
        p.valueRows = false;
        year(Reason, ReasonPrompt);
        p.focus = RequestFocus::Year;
    } else if (item == QLatin1String("mRetire")) {
        values(12, "退役申请", "身份证号", r.idCard, Reason);
    } else if (item == QLatin1String("mChangeCoach")) {
        values(13, "运动员变更带训教练申请", "原教练", r.coach, QStringLiteral("新教练"));
    } else if (item == QLatin1String("mCancelEnroll")) {
        values(14, "放弃注册资格申请", "身份证号", r.idCard, Reason);
    }
    return p;
}

std::optional<QString> EnrollRequestValue(const EnrollRequestEntry &e)
{
    const QString bar = QStringLiteral("|");
    switch (e.type) {
    case 7: {
        if (!e.scoreType)
            return std::nullopt;
        // Score type "2", old text "A", year "2025" and new text "60%" give "2|A|2025|60"; with
        // the new row hidden the value stops at "2|A|2025".
        QString value = *e.scoreType + bar + TrimText(e.oldText) + bar + TrimText(e.yearText);
        if (e.newShown)
            value += bar + TrimText(e.newText).remove(u'%');
        return value;
    }
    case 8:
        // Sends the opposite of the current flag: a record with nonLocal 1 sends "0", one with 0
        // sends "1".
        return e.nonLocal != 0 ? QStringLiteral("0") : QStringLiteral("1");
    case 10:
    case 11:
        return TrimText(e.yearText);
    case 6:
        // The order is start number, start month, end month, for example "A|2024-01|2025-12". An
        // empty field keeps its bar, so the parts keep their positions.
        return TrimText(e.oldText) + bar + TrimText(e.newText) + bar + TrimText(e.yearText);
    default:
        // Texts are joined as the entry holds them, without trimming here. New text "X" gives "X",
        // or "X|2026" when the year row is shown with "2026".
        return e.yearShown ? e.newText + bar + e.yearText : e.newText;
    }
}

Json EnrollRequestBody(const QString &orgID, const QString &athleteID, const QString &funcType,
                       const QString &requestType, const QString &requestValue, const QString &functionPass)
{
    Json body = Json::object();
    body["orgid"] = JsonStr(orgID);
    body["athleteid"] = JsonStr(athleteID);
    body["functype"] = JsonStr(funcType);
    body["requesttype"] = JsonStr(requestType);
    body["requestvalue"] = JsonStr(requestValue);
    // Stays empty for every request; a typed reason travels inside requestvalue.
    body["remark"] = "";
    body["functionpass"] = JsonStr(functionPass);
    return body;
}

std::optional<QString> FixedScoreRatio(const QString &ratio)
{
    // Compares text, not numbers: "50" comes back unchanged, and only an empty text or exactly "0"
    // means no fixed ratio.
    if (ratio.isEmpty() || ratio == QLatin1String("0"))
        return std::nullopt;
    return ratio;
}
