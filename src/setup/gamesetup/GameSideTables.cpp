/*
 * Builds the SQL text, JSON request bodies, list texts, prompts and control tables behind the side
 * data of a game: participating teams, pictures, ranking points, age limits and rule documents.
 * Nothing is sent, run or shown here; callers get plain values back. Input usually passes a check
 * function first, whose empty result means it may go on, and then the matching body function.
 * Request bodies go through one helper that turns a list of pairs into JSON. The control tables
 * and the document words and numbers are shared by several functions, so a change to one of them
 * reaches further than its own block.
 */
#include "GameSideTables.h"

#include "SqlText.h"
#include "TextUtil.h"
#include "UrlPath.h"

#include <QFileInfo>
#include <initializer_list>
#include <utility>

namespace GameSide {

namespace {

using Pairs = std::initializer_list<std::pair<const char *, QString>>;

// A request object with every value a JSON string, keys in the order given.
Json Body(Pairs pairs)
{
    Json body = Json::object();
    // The list refers to temporaries that live until the end of the calling expression, so the
    // values are copied into the object here and the list must not be kept. Assigning through the
    // key means that a key listed twice would keep its last value.
    for (const auto &[key, value] : pairs)
        body[key] = ToUtf8(value);
    return body;
}

// Pairs takes text values, so a numeric ID has to become decimal text before it can enter a body:
// 12 is sent as "12".
QString Game(int gameID)
{
    return QString::number(gameID);
}

} // namespace

// ==== participating teams =======================================================================

QString DelegationListSql(const QString &orgID, int gameID)
{
    return QStringLiteral("select * from Info_Game_Delegations a  where a.orgid=") + SqlStr(orgID) +
           QStringLiteral("  and GameID=") + SqlInt(gameID) +
           QStringLiteral(" order by DelegationEnroll,DelegationName ");
}

// Both conditions matter: the statement removes every team row of the game, and without the GameID
// part it would reach the organisation's other games as well.
QString DeleteAllDelegationsSql(const QString &orgID, int gameID)
{
    return QStringLiteral("delete from  Info_Game_delegations   where OrgID=") + SqlStr(orgID) +
           QStringLiteral("  and GameID=") + SqlInt(gameID);
}

// The text is put together from left to right with optional parts, so the order of the steps is
// the order on screen. Order 3, name A, short name B and status 1 give "3-A【B】※"; with order 0, no
// short name and status 0 the text is just "A".
ParaReq::ListItemTexts DelegationItem(const DelegationRow &row)
{
    ParaReq::ListItemTexts item;
    if (ParseInt(row.showOrder, 0) > 0)
        item.text = QString::number(ParseInt(row.showOrder, 0)) + u'-';
    item.text += row.name;
    if (!row.shortName.isEmpty())
        item.text += QStringLiteral("【") + row.shortName + QStringLiteral("】");
    if (ParseInt(row.status, 0) > 0)
        item.text += QStringLiteral("※");
    // The detail starts with the enroll text, and each flag that is set adds a part led by a tab,
    // so the number of tabs varies from row to row.
    item.detail = row.enroll;
    if (row.noScorePlace)
        item.detail += QStringLiteral("\t不参与总分排名");
    if (row.autoDoubleScore)
        item.detail += QStringLiteral("\t自动双计分");
    if (row.autoDoubleMedal)
        item.detail += QStringLiteral("\t自动双计牌");
    // The three IDs travel with the item so that the row can be identified without reading its
    // display text. These keys are in mixed case, unlike the lower-case keys of the request bodies
    // below.
    item.data = Body({{"OrgID", row.orgID}, {"GameID", row.gameID}, {"DelegationID", row.delegationID}});
    return item;
}

Json AddDelegationBody(const QString &orgID, int gameID, const QString &enroll, const QString &name,
                       const QString &pass)
{
    return Body({{"orgid", orgID},
                 {"gameid", Game(gameID)},
                 {"delegationenroll", enroll},
                 {"delegationname", name},
                 {"shortname", QString()},
                 {"functionpass", pass}});
}

// One team is addressed by its ID within the game. The function and parameter types are fixed, and
// the three field entries are sent as empty strings instead of being left out.
Json DeleteDelegationBody(const QString &orgID, int gameID, const QString &delegationID, const QString &staffID,
                          const QString &pass)
{
    return Body({{"orgid", orgID},
                 {"gameid", Game(gameID)},
                 {"delegationid", delegationID},
                 {"staffid", staffID},
                 {"functype", QStringLiteral("6")},
                 {"paratype", QStringLiteral("9")},
                 {"fieldname", QString()},
                 {"fieldvalue", QString()},
                 {"fieldtitle", QString()},
                 {"functionpass", pass}});
}

// ==== pictures and QR images ====================================================================

QString GamePictureQuestion(int photoType, bool deleting)
{
    // The verb is chosen first and the picture type supplies the rest of the question: type 5 with
    // deleting set gives "是否删除该赛事会徽图片？". An unlisted type still gets a usable, general question.
    const QString verb = deleting ? QStringLiteral("是否删除") : QStringLiteral("是否设置");
    switch (photoType) {
    case 4:
        return verb + QStringLiteral("该赛事网站标题图片？");
    case 5:
        return verb + QStringLiteral("该赛事会徽图片？");
    case 6:
        return verb + QStringLiteral("该赛事吉祥物图片？");
    default:
        return verb + QStringLiteral("该赛事图片？");
    }
}

QString GamePictureHint(int photoType)
{
    switch (photoType) {
    case 4:
        return QStringLiteral("网站标题图，鼠标双击可操作");
    case 5:
        return QStringLiteral("会徽图片，鼠标双击可操作");
    // Type 6 has no case of its own, so any type other than 4 and 5 gets the mascot hint. A new
    // picture type needs its own case here, whereas the question above falls back to neutral
    // wording.
    default:
        return QStringLiteral("吉祥物图片，鼠标双击可操作");
    }
}

QString QrFileName(const QString &gameName, bool entryCode)
{
    return gameName + (entryCode ? QStringLiteral("-微信报名-二维码.PNG") : QStringLiteral("-信息发布-二维码.PNG"));
}

// ==== ranking-point types and age limits ========================================================

const std::vector<SideControl> &ScoreTypeControls()
{
    // Built once on the first call and shared by later ones, so the returned reference stays
    // valid. The order is part of the contract: SaveScoreTypeBody pairs the entry at position i
    // with the value at position i, so adding, removing or moving an entry means changing the
    // caller's value list too. The last braces hold the choices of a combo box and stay empty for
    // edit fields.
    static const std::vector<SideControl> controls = {
        {"edtScoreTypeName", "ScoreTypeName", "计分类别名称", "", {}},
        {"edtMaxRank", "MaxRank", "最大计分名次", "", {}},
        {"edtScoreRank1", "ScoreRank1", "第1名计分值", "", {}},
        {"edtScoreDiff1", "ScoreDiff1", "1-2名名次分差", "", {}},
        {"edtScoreDiff2", "ScoreDiff2", "2名以后名次分差", "", {}},
        {"edtScoreMulti", "ScoreMulti", "计分倍率", "倍", {}},
        {"edtMedalRatio", "MedalRatio", "计牌比例", "%", {}},
        {"edtAgreementScore", "AgreementScore", "协议计分比例", "%", {}},
        {"edtAgreementMedal", "AgreementMedal", "协议计牌比例", "%", {}},
        {"edtDoubleScore", "DoubleScore", "双计分比例", "%", {}},
        {"edtDoubleMedal", "DoubleMedal", "双计牌比例", "%", {}},
        {"cmbTiedScoreType", "TiedScoreType", "并列名次计分方式", "", {"后续名次平均分", "全部计本名次分"}},
        {"cmbAgreementScoreType",
         "AgreementScoreType",
         "协议计分模式",
         "",
         {"按运动员信息中的协议比例", "按本处设定的固定比列"}},
        {"cmbDoubleScoreType",
         "DoubleScoreType",
         "双计分模式",
         "",
         {"按参赛人数平均", "每项固定比列计分", "每人固定比例"}}};
    return controls;
}

const std::vector<SideControl> &ScorePlaceControls()
{
    static const std::vector<SideControl> controls = {
        {"edtPlace", "Place", "名次", "", {}},
        {"edtScore", "Score", "计分值", "", {}},
        {"cmbMedalType", "MedalType", "计牌类别", "", {"默认方式", "计金牌", "计银牌", "计铜牌"}},
        {"edtMedalAmount", "MedalAmount", "计牌数", "", {}}};
    return controls;
}

const std::vector<SideControl> &GroupAgeControls()
{
    // Two entries deal with gender: the first is the gender of the age group itself, while the
    // last narrows the limit to athletes of one gender.
    static const std::vector<SideControl> controls = {
        {"cmbGroupAge_Gender", "GenderTitle", "性别", "", {"男子", "女子", "混合"}},
        {"edtGroupAge_Name", "GroupName", "年龄组名称", "", {}},
        {"edtGroupAge_Start", "StartBirthYear", "起始年份", "", {}},
        {"edtGroupAge_End", "EndBirthYear", "截止年份", "", {}},
        {"edtGroupAge_Athletes", "AthletesLimited", "限报人数", "人", {}},
        {"edtGroupAge_Percent", "AthletesPercent", "限制人数比例", "%", {}},
        {"edtGroupAge_AthletesEvent", "EventAthletesLimited", "每项限报人数", "人/项", {}},
        {"edtGroupAge_Events", "EventsLimited", "每人限报项数", "项/人", {}},
        {"edtGroupAge_AthleteGender", "Gender", "该限制仅针对", "子运动员", {}}};
    return controls;
}

const std::vector<SideControl> &GroupAgeTeamControls()
{
    static const std::vector<SideControl> controls = {
        {"edtGroupAge_D_Start", "StartBirthYear", "起始年份", "", {}},
        {"edtGroupAge_D_End", "EndBirthYear", "截止年份", "", {}},
        {"edtGroupAge_D_Name", "DelegationName", "代表队名称", "", {}},
        {"edtGroupAge_D_Athletes", "AthletesLimited", "限报人数", "人", {}}};
    return controls;
}

// Creating and saving a type share function type 0; the type number -1 marks a new one, where
// SaveScoreTypeBody sends the existing number.
Json AddScoreTypeBody(const QString &orgID, int gameID, const QString &name, const QString &pass)
{
    return Body({{"orgid", orgID},
                 {"gameid", Game(gameID)},
                 {"functype", QStringLiteral("0")},
                 {"scoretypename", name},
                 {"scoretypeno", QStringLiteral("-1")},
                 {"functionpass", pass}});
}

// The keys come from ScoreTypeControls instead of being spelled out, so that table decides both
// which values are sent and in what order. The values must be listed in table order.
Json SaveScoreTypeBody(const QString &orgID, int gameID, int typeNo, const QStringList &values, const QString &pass)
{
    Json body = Body({{"orgid", orgID}, {"gameid", Game(gameID)}, {"functype", QStringLiteral("0")}});
    const std::vector<SideControl> &controls = ScoreTypeControls();
    for (size_t i = 0; i < controls.size(); ++i) {
        // The control's hint in lower case is the key, so hints must stay plain Latin text.
        // QStringList::value returns an empty string past the end, so a list that is too short
        // sends blanks for the remaining keys and does not fail.
        body[ToUtf8(AsciiLower(QString::fromLatin1(controls[i].hint)))] = ToUtf8(values.value(int(i)));
        // The number follows the name.
        if (i == 0)
            body["scoretypeno"] = ToUtf8(QString::number(typeNo));
    }
    body["functionpass"] = ToUtf8(pass);
    return body;
}

Json SaveScorePlaceBody(const QString &orgID, int gameID, int typeNo, const QString &place, const QString &score,
                        const QString &medalAmount, const QString &medalType, const QString &pass)
{
    return Body({{"orgid", orgID},
                 {"gameid", Game(gameID)},
                 {"functype", QStringLiteral("1")},
                 {"scoretypeno", QString::number(typeNo)},
                 {"place", place},
                 {"score", score},
                 {"medalamount", medalAmount},
                 {"medaltype", medalType},
                 {"functionpass", pass}});
}

// Function type 9 deletes, and the type number alone picks the entry within the game; compare 0
// for adding or saving a type and 1 for saving a place.
Json DeleteScoreTypeBody(const QString &orgID, int gameID, int typeNo, const QString &pass)
{
    return Body({{"orgid", orgID},
                 {"gameid", Game(gameID)},
                 {"functype", QStringLiteral("9")},
                 {"scoretypeno", QString::number(typeNo)},
                 {"functionpass", pass}});
}

// Returns the message for the first problem found, or an empty string when the entry may be saved.
// The order of the tests therefore decides which message the user sees when several fields are
// blank.
QString GroupAgeCheck(const GroupAgeEntry &e)
{
    if (e.gender.isEmpty())
        return NoGenderMessage;
    if (e.name.isEmpty())
        return QStringLiteral("请输入年龄组名称！");
    if (e.start.isEmpty())
        return QStringLiteral("请输入起始年份！");
    if (e.end.isEmpty())
        return QStringLiteral("请输入截止年份！");
    // One limit is enough, and the no-entry flag counts as one because GroupAgeBody turns it into
    // a limit of -1. The athlete gender is not counted, since it only narrows a limit and sets
    // none.
    if (e.athletes.isEmpty() && e.events.isEmpty() && e.athletesEvent.isEmpty() && e.percent.isEmpty() && !e.noEntry)
        return QStringLiteral("请至少输入一个控制数据！");
    return QString();
}

// Expects an entry that has passed GroupAgeCheck. With the no-entry flag set, athleteslimited is
// sent as "-1" and a typed head count is ignored; the other limits are still sent as entered.
Json GroupAgeBody(const QString &orgID, int gameID, const QString &sportID, const GroupAgeEntry &e, const QString &pass)
{
    return Body({{"orgid", orgID},
                 {"gameid", Game(gameID)},
                 {"sportid", sportID},
                 {"gender", e.gender},
                 {"groupname", TrimText(e.name)},
                 {"startyear", TrimText(e.start)},
                 {"endyear", TrimText(e.end)},
                 {"athleteslimited", e.noEntry ? QStringLiteral("-1") : TrimText(e.athletes)},
                 {"eventslimited", TrimText(e.events)},
                 {"athleteslimitedevent", TrimText(e.athletesEvent)},
                 {"athletespercent", TrimText(e.percent)},
                 {"athletegender", TrimText(e.athleteGender)},
                 {"functionpass", pass}});
}

// Sends the same keys as GroupAgeBody, with the four limits at zero and the end year and athlete
// gender empty. Sport, gender, group name and start year are what remains to tell the group apart.
// Name and start year are trimmed as on saving, so that both requests carry the same text.
Json GroupAgeDeleteBody(const QString &orgID, int gameID, const QString &sportID, const QString &gender,
                        const QString &name, const QString &start, const QString &pass)
{
    const QString zero = QStringLiteral("0");
    return Body({{"orgid", orgID},
                 {"gameid", Game(gameID)},
                 {"sportid", sportID},
                 {"gender", gender},
                 {"groupname", TrimText(name)},
                 {"startyear", TrimText(start)},
                 {"endyear", QString()},
                 {"athleteslimited", zero},
                 {"eventslimited", zero},
                 {"athleteslimitedevent", zero},
                 {"athletespercent", zero},
                 {"athletegender", QString()},
                 {"functionpass", pass}});
}

// Works like GroupAgeCheck, but all four fields are required, as a head count is the one limit a
// team entry has.
QString GroupAgeTeamCheck(const GroupAgeTeamEntry &e)
{
    if (e.start.isEmpty())
        return QStringLiteral("请输入起始年份！");
    if (e.end.isEmpty())
        return QStringLiteral("请输入截止年份！");
    if (e.name.isEmpty())
        return QStringLiteral("请输入代表队名称！");
    if (e.athletes.isEmpty())
        return QStringLiteral("请至少限报数量！");
    return QString();
}

Json GroupAgeTeamBody(const QString &orgID, int gameID, const QString &sportID, const GroupAgeTeamEntry &e,
                      const QString &pass)
{
    return Body({{"orgid", orgID},
                 {"gameid", Game(gameID)},
                 {"sportid", sportID},
                 {"delegationname", TrimText(e.name)},
                 {"startyear", TrimText(e.start)},
                 {"endyear", TrimText(e.end)},
                 {"athleteslimited", TrimText(e.athletes)},
                 {"functionpass", pass}});
}

// Sport, team name and start year identify the entry; the end year is empty and the limits are
// zero. Unlike the saving body, this one also carries eventslimited.
Json GroupAgeTeamDeleteBody(const QString &orgID, int gameID, const QString &sportID, const QString &name,
                            const QString &start, const QString &pass)
{
    return Body({{"orgid", orgID},
                 {"gameid", Game(gameID)},
                 {"sportid", sportID},
                 {"delegationname", TrimText(name)},
                 {"startyear", TrimText(start)},
                 {"endyear", QString()},
                 {"athleteslimited", QStringLiteral("0")},
                 {"eventslimited", QStringLiteral("0")},
                 {"functionpass", pass}});
}

// ==== rule documents and rule files =============================================================

namespace {

// These words are looked for in file names to tell the kind of document, by both the drag test and
// the drop classification.
const QString RuleWord = QStringLiteral("规程");
const QString NoticeWord = QStringLiteral("通知");
const QString GuideWord = QStringLiteral("操作指南");

// Returns the last extension in upper case with its dot, so comparisons need no case handling:
// "a.b.docx" gives ".DOCX". A name without a dot gives an empty string. The directory is cut off
// first, so a dot in a folder name cannot be taken for an extension.
QString Extension(const QString &path)
{
    const QString name = QFileInfo(path).fileName();
    const int dot = name.lastIndexOf(u'.');
    return dot < 0 ? QString() : AsciiUpper(name.mid(dot));
}

bool IsDocument(const QString &ext)
{
    return ext == u".PDF" || ext == u".DOC" || ext == u".DOCX";
}

const QString OnlyDocuments = QStringLiteral("仅支持PDF及Word文档上传！");
const QString NeedKindWord = QStringLiteral("文件名中需包含规程或通知字样！");

} // namespace

// A first filter while dragging, made without knowing the drop target, so it is wider than
// ClassifyDrop. An XML file or a guide is let through here and can still be refused when dropped
// on a sport.
bool DocDragAccepted(const QString &path)
{
    const QString ext = Extension(path);
    const QString name = QFileInfo(path).fileName();
    if (IsDocument(ext) && (name.contains(RuleWord) || name.contains(NoticeWord) || name.contains(GuideWord)))
        return true;
    return ext == u".XML";
}

// Decides what a dropped file is. A refusal sets a message and returns early; acceptance sets the
// report type and, for documents, the kind that DocClears uses as well.
DocDrop ClassifyDrop(DocTarget target, const QString &path)
{
    DocDrop drop;
    const QString ext = Extension(path);
    const QString name = QFileInfo(path).fileName();
    // Has to come before the document test, which would refuse XML. It applies to the game target
    // alone; on a sport, an XML file falls through and gets the message about supported formats.
    // Type 801 is the report type that ImportRuleBody sends.
    if (target == DocTarget::Game && ext == u".XML") {
        drop.accepted = true;
        drop.ruleImport = true;
        drop.reportType = 801;
        return drop;
    }
    if (!IsDocument(ext)) {
        drop.message = OnlyDocuments;
        return drop;
    }
    // Guides exist for the game as a whole, so on a sport the guide word does not count and the
    // name needs one of the other two words.
    const bool guide = target == DocTarget::Game && name.contains(GuideWord);
    if (!guide && !name.contains(RuleWord) && !name.contains(NoticeWord)) {
        drop.message = NeedKindWord;
        return drop;
    }
    drop.accepted = true;
    const bool sport = target == DocTarget::Sport;
    // When a name holds several words, guide wins over rule and rule over notice. "竞赛规程通知.pdf" is
    // thus a rule: kind 72, with report type 99 on the game and 98 on a sport.
    if (guide) {
        drop.kind = 71;
        drop.reportType = 95;
    } else if (name.contains(RuleWord)) {
        drop.kind = 72;
        drop.reportType = sport ? 98 : 99;
    } else {
        drop.kind = 73;
        drop.reportType = sport ? 96 : 97;
    }
    return drop;
}

// The position of each segment carries its meaning, so none may be dropped or moved. Staff ID and
// pass share one segment, joined by a bar, and the file name goes in without its directory.
QString DocUploadPath(const QString &orgID, int gameID, const QString &staffID, const QString &pass,
                      const QString &sport, int kind, const QString &fileName)
{
    return UrlPath({orgID, Game(gameID), staffID + u'|' + pass, sport, QStringLiteral("-1"), QString::number(kind),
                    QFileInfo(fileName).fileName()});
}

const std::vector<DocClear> &DocClears()
{
    // The kinds must match those set in ClassifyDrop: 71 guide, 72 rule, 73 notice. Game and sport
    // entries share kinds 72 and 73, so the kind has to be read together with the target. There is
    // no sport entry for 71, as a guide is accepted for the game only.
    static const std::vector<DocClear> clears = {
        {"mRuleDelete", 72, DocTarget::Game,
         "继续操作将清除已上传的竞赛规程！\r\r删除操作具有风险，请谨慎操作！\r\r是否真的清除该竞赛规程？"},
        {"mNoticeDelete", 73, DocTarget::Game,
         "继续操作将清除已上传的竞赛通知！\r\r删除操作具有风险，请谨慎操作！\r\r是否真的清除该竞赛通知？"},
        {"mGuideDelete", 71, DocTarget::Game,
         "继续操作将清除已上传的操作指南！\r\r删除操作具有风险，请谨慎操作！\r\r是否真的清除该操作指南？"},
        {"mSportRuleDelete", 72, DocTarget::Sport,
         "继续操作将清除已上传的单项竞赛规程！\r\r删除操作具有风险，请谨慎操作！\r\r是否真的清除该单项竞赛规程？"},
        {"mSportNoticeDelete", 73, DocTarget::Sport,
         "继续操作将清除已上传的单项竞赛通知！\r\r删除操作具有风险，请谨慎操作！\r\r是否真的清除该单项竞赛通知？"}};
    return clears;
}

// Carries the rule content itself as a string value, so the caller has to read the file
// beforehand.
Json ImportRuleBody(const QString &orgID, int gameID, const QString &content, const QString &staffID,
                    const QString &pass)
{
    return Body({{"reporttype", QStringLiteral("801")},
                 {"doctype", QStringLiteral("3")},
                 {"orgid", orgID},
                 {"gameid", Game(gameID)},
                 {"content", content},
                 {"staffid", staffID},
                 {"functionpass", pass},
                 {"returndoc", QStringLiteral("1")},
                 {"testmode", QStringLiteral("0")}});
}

// The counterpart of the import: report type 851 in place of 801, and a sport ID where the import
// has the content.
Json ExportRuleBody(const QString &orgID, int gameID, const QString &sportID, const QString &staffID,
                    const QString &pass)
{
    return Body({{"reporttype", QStringLiteral("851")},
                 {"doctype", QStringLiteral("3")},
                 {"orgid", orgID},
                 {"gameid", Game(gameID)},
                 {"sportid", sportID},
                 {"staffid", staffID},
                 {"functionpass", pass},
                 {"returndoc", QStringLiteral("1")},
                 {"testmode", QStringLiteral("0")}});
}

} // namespace GameSide
