/*
 * Holds the fixed tables of the game parameters and turns choices into request bodies and SQL
 * text. A control found by name carries the name of its editor, the editor's row gives a level,
 * and SetParaBody() derives from a level the function code and the owner ids sent with a value.
 * Codes() links stored numbers to the rows of a drop-down. The tables are built once and not
 * changed afterwards, so pointers and references handed out stay valid. GuardHolds() has to be
 * asked separately, as the body builders do not check ids.
 */
#include "GameParaTables.h"

#include "SqlText.h"
#include "TextUtil.h"

namespace GamePara {

// ==== item-code tables ==========================================================================

const std::vector<CodeItem> &Codes(CodeTable table)
{
    // Codes() returns a reference, so even the empty answer needs a vector that outlives the call.
    static const std::vector<CodeItem> none;
    // An item's place is its row in a drop-down and the code beside it the value behind it. The
    // codes have gaps: 16 is at index 8 and 19 right after it at index 9, so one cannot be
    // computed from the other. Each text starts with its own code, and the two must be changed
    // together.
    static const std::vector<CodeItem> gameTypes = {
        {"8-全运会", 8},        {"9-全国锦标赛", 9},    {"10-其他全国赛事", 10}, {"11-省运会", 11},
        {"12-省级锦标赛", 12},  {"13-省级冠军赛", 13},  {"14-省级分区赛", 14},  {"15-省级排名赛", 15},
        {"16-省级联赛", 16},    {"19-省级其他赛事", 19}, {"21-市运会", 21},      {"22-市级锦标赛", 22},
        {"23-市级冠军赛", 23},  {"24-市级排名赛 ", 24},  {"25-市级其他赛事", 25}, {"30-传统校锦标赛", 30},
        {"35-俱乐部赛", 35},    {"36-其他赛事", 36},    {"48-文化测试", 48},    {"49-体能测试", 49}};
    // These codes are not in rising order: 28 stands second, before 1 and 2. The lookups go
    // through the items one by one and do not depend on sorting, so a new mode can be put where it
    // reads best.
    static const std::vector<CodeItem> entrySources = {
        {"注册系统运动员资料模式", 0},
        {"参赛单位非注册运动员资料模式", 28},
        {"混合模式（注册单位用注册运动员，参赛单位用非注册运动员）", 1},
        {"混合模式2（体育局注册运动员+中学锦标赛注册运动员）", 2},
        {"非注册标准资料模式(不需审核)", 21},
        {"非注册简单资料模式(不需审核)", 22},
        {"非注册标准资料模式(需审核才可报名)", 23},
        {"非注册精简资料模式(不需图片资料)", 24}};
    // Codes 6 and 7 are not used, so team events, code 8, stand at index 6. LoadedEntryLimits()
    // and ChosenEntryLimits() branch on these same codes; a type added here also needs its place
    // there, or it falls under their last, general label.
    static const std::vector<CodeItem> eventTypes = {
        {"单人项目", 0}, {"个人全能项目", 1}, {"双人项目", 2}, {"三人项目", 3},           {"接力项目", 4},
        {"集体项目", 5}, {"团体项目", 8},     {"不需报名的计分全能项", 9}, {"不需报名的团体项", 10}};
    // Grouped by kind of result and not by code: the timed formats run 1, 6, 2, 3, with 6 put
    // between the short and the long distances. Renumbering them to match the order would change
    // the meaning of values already stored.
    static const std::vector<CodeItem> eventClasses = {{"不输入报名成绩", 0},
                                                       {"短距计时(ss.xx)小于1分钟", 1},
                                                       {"中长距计时(m:ss.xx)小于10分钟", 6},
                                                       {"长距计时(mm:ss.xx)可大于10分钟", 2},
                                                       {"特长距计时(hh:mm:ss)精确到秒", 3},
                                                       {"田赛测距成绩(yy.xx)", 4},
                                                       {"田赛短测距成绩(y.xx)", 7},
                                                       {"记重量成绩(3位整数）", 5},
                                                       {"记重量成绩(3位整数+1位小数）", 8},
                                                       {"联合组队名称", 16},
                                                       {"无格式控制", 19}};
    // The switch has no default, so a compiler that checks enum switches can point out a table
    // added without a case. None, and a value outside the enum, end at the empty vector.
    switch (table) {
    case CodeTable::GameType:
        return gameTypes;
    case CodeTable::EntrySourceType:
        return entrySources;
    case CodeTable::EventType:
        return eventTypes;
    case CodeTable::EventClass:
        return eventClasses;
    case CodeTable::None:
        break;
    }
    return none;
}

// The texts come in the order of Codes(), so a drop-down filled with them has matching row
// numbers. Sorting or filtering the drop-down afterwards would make ItemOfCode() and CodeOfItem()
// point at the wrong rows.
QStringList CodeItems(CodeTable table)
{
    QStringList items;
    for (const CodeItem &item : Codes(table))
        items << QString::fromUtf8(item.text);
    return items;
}

// Turns a stored code into a drop-down row: for event classes, code 6 gives row 2. An unknown code
// gives -1, which a combo box takes as no choice, so a value outside the table shows as unchosen
// and not as the first item.
int ItemOfCode(CodeTable table, int code)
{
    const std::vector<CodeItem> &codes = Codes(table);
    for (size_t i = 0; i < codes.size(); ++i)
        if (codes[i].code == code)
            return int(i);
    return -1;
}

// The way back from a drop-down row to its code: for event types, row 6 gives 8. No choice and a
// row past the end both give -1, which cannot be mistaken for a code, as the tables hold no
// negative ones.
int CodeOfItem(CodeTable table, int index)
{
    const std::vector<CodeItem> &codes = Codes(table);
    // The sign is tested before the cast, because -1 turned into size_t would be a huge number.
    return index >= 0 && size_t(index) < codes.size() ? codes[size_t(index)].code : -1;
}

// ==== levels and posts ==========================================================================

QString FuncType(Level level)
{
    // The numbers follow neither the enum's order nor the depth of the levels: a venue is 7, a
    // group 3 and an event 5. They are therefore spelled out and not computed. A value outside the
    // enum gives an empty string.
    switch (level) {
    case Level::Game:
        return QStringLiteral("1");
    case Level::Sport:
        return QStringLiteral("2");
    case Level::Venue:
        return QStringLiteral("7");
    case Level::Group:
        return QStringLiteral("3");
    case Level::Event:
        return QStringLiteral("5");
    case Level::Team:
        return QStringLiteral("6");
    }
    return QString();
}

// Lists the ids that say which record a value belongs to, as pairs of request field and id. The
// deeper the level, the longer the path: a group names its sport, an event its sport and group.
// Ids are passed on as they are, so one that was not chosen goes out as an empty string.
Keys OwnerKeys(Level level, const Chosen &chosen)
{
    const QString sport = QStringLiteral("sportid");
    switch (level) {
    // The game's own id is missing here because SetParaBody() writes gameid for each level itself.
    case Level::Game:
        return {};
    // A venue is addressed by its sport alone. In the request it differs from the sport by its
    // function code, 7 against 2.
    case Level::Sport:
    case Level::Venue:
        return {{sport, chosen.sportID}};
    case Level::Group:
        return {{sport, chosen.sportID}, {QStringLiteral("groupid"), chosen.groupID}};
    case Level::Event:
        return {{sport, chosen.sportID}, {QStringLiteral("groupid"), chosen.groupID},
                {QStringLiteral("eventid"), chosen.eventID}};
    // A team hangs directly under the game, so a chosen sport plays no part.
    case Level::Team:
        return {{QStringLiteral("delegationid"), chosen.delegationID}};
    }
    return {};
}

// Tells whether enough is chosen for a value to be saved at this level. A game id of 0 or less
// counts as no game. It just answers; the caller must hold the save back when the answer is false.
bool GuardHolds(Level level, const Chosen &chosen, bool teamCheckBox)
{
    switch (level) {
    case Level::Group:
        return chosen.gameID > 0 && !chosen.sportID.isEmpty() && !chosen.groupID.isEmpty();
    case Level::Event:
        return chosen.gameID > 0 && !chosen.sportID.isEmpty() && !chosen.eventID.isEmpty();
    case Level::Team:
        // For a team, teamCheckBox is enough by itself; without it a game and a team must both be
        // chosen.
        return teamCheckBox || (chosen.gameID > 0 && !chosen.delegationID.isEmpty());
    // Game, sport and venue are not tested here, so a true answer says nothing about their ids.
    default:
        return true;
    }
}

// Builds the request that changes one field of one record. For a group the body carries gameid,
// sportid and groupid with functype "3"; for a team gameid and delegationid with functype "6". The
// values go out as strings, the game id included, so a number must be turned into text before it
// is put in.
Json SetParaBody(const QString &orgID, const Chosen &chosen, Level level, const QString &staffID, const QString &key,
                 const QString &value, const QString &title, const QString &pass)
{
    Json body = Json::object();
    body["orgid"] = ToUtf8(orgID);
    body["gameid"] = ToUtf8(QString::number(chosen.gameID));
    // The owner fields come from OwnerKeys(), so a level gets its ids right in one place and this
    // builder needs no branches of its own.
    for (const auto &[name, id] : OwnerKeys(level, chosen))
        body[ToUtf8(name)] = ToUtf8(id);
    body["staffid"] = ToUtf8(staffID);
    body["functype"] = ToUtf8(FuncType(level));
    // The same for each level; the level shows in functype and in the ids.
    body["paratype"] = "0";
    body["fieldname"] = ToUtf8(key);
    body["fieldvalue"] = ToUtf8(value);
    body["fieldtitle"] = ToUtf8(title);
    body["functionpass"] = ToUtf8(pass);
    return body;
}

// ==== loaders ===================================================================================

Json LoadBody(const QString &functitle, const QString &orgID, const QString &userID, const QString &staffID,
              const QString &pass, int gameID, const Keys &ids)
{
    // A loader's body differs from the saving one in its names: the staff id goes under mstaffid,
    // and functitle says what is to be loaded. The ids are given by the caller and not derived
    // from a level, so a loader can pass the set it needs, or an empty one.
    Json body = Json::object();
    body["functitle"] = ToUtf8(functitle);
    body["orgid"] = ToUtf8(orgID);
    body["userid"] = ToUtf8(userID);
    body["mstaffid"] = ToUtf8(staffID);
    body["functionpass"] = ToUtf8(pass);
    body["gameid"] = ToUtf8(QString::number(gameID));
    // Written last, so an id named like one of the fields above would replace it.
    for (const auto &[name, id] : ids)
        body[ToUtf8(name)] = ToUtf8(id);
    return body;
}

// The first half of the union supplies a "no scoring" choice numbered 0 that need not exist in the
// table. A game without score types of its own thus still gets one row. The order applies to the
// joined result, which puts 0 ahead of the positive numbers.
QString ScoreTypeSql(const QString &orgID, int gameID)
{
    return QStringLiteral("select '不计分' as ScoreTypeName,0 as ScoreTypeNo union select ScoreTypeName,ScoreTypeNo "
                          "from Info_Rank_ScoreType where OrgID=") +
           SqlStr(orgID) + QStringLiteral("  and GameID=") + SqlInt(gameID) + QStringLiteral(" order by ScoreTypeNo");
}

// Lists the organisation's units of type 0 by name. The id is selected beside the full and the
// short name, so a chosen row can be stored by id while the user sees a name.
QString DelegationEnrollSql(const QString &orgID)
{
    return QStringLiteral("select OrgID,fUnitID,fUnitName,fUnitShortName from Info_Unit a  where a.orgid=") +
           SqlStr(orgID) + QStringLiteral(" and Type=0  order by a.fUnitName ");
}

// Sample lines that show the user how to write age groups for the import: name, birth years, then
// the limits. The single space at the end gives a separate, seemingly empty line after the
// samples.
const QStringList &GroupImportHints()
{
    static const QStringList lines{QStringLiteral("【例如：甲组 男子女子2001-2003，限报3人，每人限报2项】"),
                                   QStringLiteral("【例如：乙组 男子2004-2005，女子2004以后，限报3人，每人限报2项】"),
                                   QStringLiteral(" ")};
    return lines;
}

// The same kind of help for events: one line shows the form of a single event with its limits, the
// other that of an all-around with its sub-events. A change to the accepted import format has to
// be made in these texts too.
const QStringList &EventImportHints()
{
    static const QStringList lines{QStringLiteral("【单项名称 限报人数 替补人数】添加单项格式"),
                                   QStringLiteral("【全能名称 小项1 小项2 小项3 小项4 小项5】全能设置格式"),
                                   QStringLiteral(" ")};
    return lines;
}

// ==== editors and controls ======================================================================

const std::vector<Editor> &Editors()
{
    // The level in a row decides where a changed value goes. Controls refer to these rows by name
    // in their editor text, and many controls can share one row; a renamed editor must be renamed
    // in makeControls() as well, or FindEditor() returns null for its controls.
    static const std::vector<Editor> editors = {
        {"chkInfoStatusChange", Level::Game, false, false},
        {"chkNeedXMLApproveChange", Level::Game, false, false},
        {"chkStatusChange", Level::Game, false, false},
        {"edtGameIDExit", Level::Game, false, false},
        {"edtStartDateClosePicker", Level::Game, false, false},
        {"cmbEntrySourceTypeClosePopup", Level::Game, true, false},
        {"cmbEntryTypeClosePopup", Level::Game, true, false},
        {"cmbGameTypeClosePopup", Level::Game, true, false},
        {"edtDelegationTeamsExit", Level::Sport, false, true},
        {"edtEntryStartDateClosePicker", Level::Sport, false, false},
        {"chkNeedResultChange", Level::Sport, false, false},
        {"cmbNationalEnrollTypeClosePopup", Level::Sport, false, false},
        {"edtDisableGameTypeClosePopup", Level::Sport, false, false},
        {"edtVenueNameExit", Level::Venue, false, true},
        {"edtGroupNameExit", Level::Group, false, true},
        {"edtGroupStartDateClosePicker", Level::Group, false, false},
        {"cmbGroupEntrySourceTypeClosePopup", Level::Group, true, false},
        {"chkNonLocalGroupsAgeChange", Level::Group, false, false},
        {"edtEventNameExit", Level::Event, false, true},
        {"cmbEventTypeNoClosePopup", Level::Event, true, false},
        {"cmbEventClassNoClosePopup", Level::Event, true, false},
        {"cmbScoreTypeNoClosePopup", Level::Event, true, false},
        {"cmbHaveToEntryFlagClosePopup", Level::Event, true, false},
        {"chkNeedTeamEventChange", Level::Event, false, false},
        {"edtSubEventNamesExit", Level::Event, false, true},
        {"edtDelegationNameExit", Level::Team, false, true},
        {"chkAutoDoubleScoreChange", Level::Team, false, false}};
    return editors;
}

// Compares the whole name with case. An empty name, which controls without an editor carry,
// matches no row and gives null, so the result must be tested before use.
const Editor *FindEditor(const QString &name)
{
    for (const Editor &editor : Editors())
        if (name == QLatin1String(editor.name))
            return &editor;
    return nullptr;
}

namespace {

// These lists are ordinary globals, filled before main() starts. makeControls() copies some of
// them, so Controls() must not be called from another file's global initialiser, where they might
// still be empty.
const QStringList EntryTypeItems{QStringLiteral("仅申报单位或参赛单位可报名"), QStringLiteral("运动员、家长及带训教练可报名"),
                                 QStringLiteral("申报单位、参赛单位及带训教练可报名"), QStringLiteral("混合模式")};
// Used without a code table, so an item's position is the one number it has. The digit in front of
// each text equals that position; new items belong at the end, with the next digit.
const QStringList HaveToEntryItems{QStringLiteral("0-无必赛项设置"), QStringLiteral("1-本项需先报必赛项后才能报名"),
                                   QStringLiteral("2-本项设置为必赛项")};
// The items stand in the order of their leading digits, 0 to 4. Inserting one in the middle would
// shift the numbers of those after it.
const QStringList NationalEnrollItems{QStringLiteral("0-不需要全国注册"), QStringLiteral("1-仅省外户籍需要"),
                                      QStringLiteral("2-省外+省内超出年龄需要"),
                                      QStringLiteral("3-省外+省内省运会限定名次需要"),
                                      QStringLiteral("4-省外+省内省运会及锦标赛限定名次需要")};
const QStringList DisableEntryItems{QStringLiteral("0-不开启下列报名限制"), QStringLiteral("1-符合下列条件的不允许报名"),
                                    QStringLiteral("2-仅允许符合下列条件的报名"),
                                    QStringLiteral("3-多站赛仅允许参加过前续站赛的报名")};
// The empty first item lets the user set the field back to nothing. The texts carry no numbers,
// unlike the index lists above.
const QStringList DisableGameTypeItems{QString(), QStringLiteral("省运会"), QStringLiteral("省锦标赛"),
                                       QStringLiteral("省冠军赛"), QStringLiteral("省排名赛")};

// Builds the control table panel by panel. Plain rows go through add(), while rows that need a
// code table, a list of items or the last flag are written out in full. Names must be unique in
// the whole table, because FindControl() stops at the first match; keys may repeat, as the same
// field exists at several levels.
std::vector<Control> makeControls()
{
    using enum Kind;
    std::vector<Control> c;
    // Covers the first six members and leaves the rest at their defaults. The order of the
    // arguments is that of the struct, so a swapped key and caption would still compile.
    const auto add = [&c](Panel panel, const char *name, Kind kind, const char *key, const char *caption,
                          const char *editor) { c.push_back({panel, name, kind, key, caption, editor}); };

    // The game panel.
    const char *gameEdit = "edtGameIDExit";
    const Panel g = Panel::Game;
    // An empty editor text marks a control that has no editor, here the id of the record itself.
    add(g, "edtGameID", ShowEdit, "GameID", "赛事编号", "");
    add(g, "edtEnrollYear_Game", Edit, "EnrollYear", "注册年度", gameEdit);
    add(g, "edtMaxEntryAge", Edit, "MaxEntryAge", "最大参赛年龄", gameEdit);
    add(g, "edtGameName", Edit, "GameName", "赛事名称", gameEdit);
    add(g, "edtGameAddress", Edit, "GameAddress", "比赛地点", gameEdit);
    add(g, "edtEntryStartTime", Edit, "EntryStartTime", "报名开始时间", gameEdit);
    add(g, "edtEntryEndTime", Edit, "EntryEndTime", "报名截止时间", gameEdit);
    add(g, "edtStartYear", Edit, "StartYear", "起始年度", gameEdit);
    add(g, "edtEntryTimes", Edit, "EntryTimes", "报名次数", gameEdit);
    add(g, "edtEntryTimes2", Edit, "EntryTimes2", "第二报名次数", gameEdit);
    add(g, "edtMinCultureAge", Edit, "MinCultureAge", "文化测试最小年龄", gameEdit);
    add(g, "edtMaxCultureAge", Edit, "MaxCultureAge", "文化测试最大年龄", gameEdit);
    add(g, "edtScoreCounts", Edit, "ScoreCounts", "计分名次数", gameEdit);
    add(g, "edtShowRankCounts", Edit, "ShowRankCounts", "显示名次数", gameEdit);
    add(g, "edtEntryDelayDays", Edit, "EntryDelayDays", "报名延期天数", gameEdit);
    // These four dates differ in name, key and caption and share one editor. The tuples hold plain
    // text pointers, so they have one common type, which the braced list of the loop needs.
    for (const auto &[name, key, caption] :
         {std::tuple{"edtStartDate", "StartDate", "比赛开始日期"}, std::tuple{"edtEndDate", "EndDate", "比赛结束日期"},
          std::tuple{"edtInfoStartDate", "InfoStartDate", "信息发布开始日期"},
          std::tuple{"edtInfoEndDate", "InfoEndDate", "信息发布结束日期"}})
        add(g, name, Date, key, caption, "edtStartDateClosePicker");
    // The control's name and its key can differ: this box stands for the field Info_Web_Address.
    // Requests need the key, searches in the form the name.
    add(g, "edtGame_Web_Address", Memo, "Info_Web_Address", "信息发布网址", "");
    add(g, "edtEntry_Web_Address", Memo, "Entry_Web_Address", "微信报名网址", "");
    c.push_back({g, "cmbEntrySourceType", CodeCombo, "EntrySourceType", "运动员资料模式",
                 "cmbEntrySourceTypeClosePopup", CodeTable::EntrySourceType});
    c.push_back({g, "cmbGameType", CodeCombo, "GameType", "赛事类别", "cmbGameTypeClosePopup", CodeTable::GameType});
    // Members are filled by position, so CodeTable::None has to be written out to reach the item
    // list behind it.
    c.push_back(
        {g, "cmbEntryType", IndexCombo, "EntryType", "报名方式", "cmbEntryTypeClosePopup", CodeTable::None, EntryTypeItems});
    // The game's check boxes are split between two editors. Both stand at the game level in
    // Editors(), so the split has no bearing on the function code a value is saved with.
    const char *info = "chkInfoStatusChange";
    const char *approve = "chkNeedXMLApproveChange";
    add(g, "chkInfoStatus", Check, "InfoStatus", "开启信息发布", info);
    add(g, "chkEntryStatus", Check, "EntryStatus", "开启报名", info);
    add(g, "chkResultStatus", Check, "ResultStatus", "开启成绩发布", info);
    add(g, "chkRuleFlag", ShowCheck, "RuleFlag", "竞赛规程已上传", "");
    add(g, "chkNoticeFlag", ShowCheck, "NoticeFlag", "竞赛通知已上传", "");
    add(g, "chkGuideFlag", ShowCheck, "GuideFlag", "操作指南已上传", "");
    add(g, "chkStatus", Check, "Status", "关闭该赛事所有功能", "chkStatusChange");
    add(g, "chkNeedGeneralScore", Check, "NeedGeneralScore", "计算团体总分", info);
    add(g, "chkDisableModallist", Check, "DisableModallist", "不显示奖牌榜", info);
    add(g, "chkDisableScorelist", Check, "DisableScorelist", "不显示团体总分榜", info);
    add(g, "chkDisableRecordBreak", Check, "DisableRecordBreak", "不统计破纪录", info);
    add(g, "chkEnableAgreementScore", Check, "EnableAgreementScore", "启用协议计分", info);
    add(g, "chkEnableDoubleScore", Check, "EnableDoubleScore", "启用双计分", info);
    add(g, "chkNeedAwardScore", Check, "NeedAwardScore", "计算奖励分", info);
    add(g, "chkNeedAthleteScore", Check, "NeedAthleteScore", "计算运动员积分", info);
    add(g, "chkNeedXMLApprove", Check, "NeedXMLApprove", "报名数据需审核", approve);
    add(g, "chkNeedSheetApprove", Check, "NeedSheetApprove", "报名表需审核", approve);
    add(g, "chkEnableApproveSelf", Check, "EnableApproveSelf", "允许自行审核", approve);
    add(g, "chkNeedSchoolScore", Check, "NeedSchoolScore", "计算学校积分", approve);
    add(g, "chkNeedNationEnroll", Check, "NeedNationEnroll", "需要全国注册", approve);
    add(g, "chkBoneAgeNeedMonth", Check, "BoneAgeNeedMonth", "骨龄精确到月", approve);
    add(g, "chkNeedCultureResult", Check, "NeedCultureResult", "需要文化成绩", approve);
    add(g, "chkNeedCultureResultOK", Check, "NeedCultureResultOK", "文化成绩需合格", approve);
    add(g, "chkNeedFitnessResult", Check, "NeedFitnessResult", "需要体能成绩", approve);
    add(g, "chkNeedFitnessResultOK", Check, "NeedFitnessResultOK", "体能成绩需合格", approve);
    add(g, "chkStaffNeedPhoto", Check, "StaffNeedPhoto", "工作人员需照片", approve);
    add(g, "chkEnableAutoAddDelegation", Check, "EnableAutoAddDelegation", "自动添加参赛队伍", info);
    add(g, "chkNeedRefreshSchoolCard", Check, "NeedRefreshSchoolCard", "需更新学籍信息", approve);
    add(g, "chkNeedSMSNotice", Check, "NeedSMSNotice", "短信通知", info);
    add(g, "chkFeeFlag", Check, "FeeFlag", "收取报名费", info);
    add(g, "chkFeeMode", Check, "FeeMode", "按项目收费", info);
    add(g, "edtFeeSolo", Edit, "FeeSolo", "单人项目费用", gameEdit);
    add(g, "edtFeeDuet", Edit, "FeeDuet", "双人项目费用", gameEdit);
    add(g, "edtFeeMulti", Edit, "FeeMulti", "多人项目费用", gameEdit);

    // The sport panel.
    const Panel s = Panel::Sport;
    // One editor serves the text boxes of this panel except the venue, and those of the
    // restriction panel further down as well.
    const char *sportEdit = "edtDelegationTeamsExit";
    const char *sportDate = "edtEntryStartDateClosePicker";
    add(s, "edtSportID", ShowEdit, "SportID", "大项编号", "");
    add(s, "edtSportEnroll", ShowEdit, "SportEnroll", "注册项目", "");
    add(s, "edtSportName", Edit, "SportName", "大项名称", sportEdit);
    // Shown among the sport's fields but tied to an editor of the venue level, so by that level
    // its value goes out with function code 7 and not 2.
    add(s, "edtVenueName", Edit, "VenueName", "比赛场馆", "edtVenueNameExit");
    add(s, "edtDelegationTeams", Edit, "DelegationTeams", "每单位限报队数", sportEdit);
    add(s, "edtEntryAthletesLimited", Edit, "EntryAthletesLimited", "每单位限报人数", sportEdit);
    add(s, "edtEntryAthletesLimited_M", Edit, "EntryAthletesLimited_M", "其中男子", sportEdit);
    add(s, "edtEntryAthletesLimited_F", Edit, "EntryAthletesLimited_F", "其中女子", sportEdit);
    add(s, "edtEntryAthletesLimited_G", Edit, "EntryAthletesLimited_G", "注册单位限报人数", sportEdit);
    add(s, "edtEntryAthletesLimited_G_M", Edit, "EntryAthletesLimited_G_M", "注册单位男子", sportEdit);
    add(s, "edtEntryAthletesLimited_G_F", Edit, "EntryAthletesLimited_G_F", "注册单位女子", sportEdit);
    add(s, "edtNonLocalPercent", Edit, "NonLocalPercent", "外地户籍比例", sportEdit);
    add(s, "edtLeadersLimited", Edit, "LeadersLimited", "领队限报人数", sportEdit);
    add(s, "edtCoachsLimited", Edit, "CoachsLimited", "教练限报人数", sportEdit);
    add(s, "edtStaffsLimited", Edit, "StaffsLimited", "工作人员限报人数", sportEdit);
    add(s, "edtScoreTitle", Edit, "ScoreTitle", "计分标题", sportEdit);
    add(s, "edtSameLimitedCode", Edit, "SameLimitedCode", "同类限报代码", sportEdit);
    add(s, "edtShowOrder", Edit, "ShowOrder", "显示顺序", sportEdit);
    add(s, "edtNonQuotaLimited", Edit, "NonQuotaLimited", "不占名额限报数", sportEdit);
    add(s, "edtNonQuotaTitle", Edit, "NonQuotaTitle", "不占名额标题", sportEdit);
    add(s, "edtSpecialLimited", Edit, "SpecialLimited", "特殊名额限报数", sportEdit);
    add(s, "edtSpecialTitle", Edit, "SpecialTitle", "特殊名额标题", sportEdit);
    // The four title boxes have no caption of their own; the captions of chkNeedResult to
    // chkNeedResult4 below end in the word for title and serve as their labels.
    add(s, "edtResultTitle", Edit, "ResultTitle", "", sportEdit);
    add(s, "edtResultTitle2", Edit, "ResultTitle2", "", sportEdit);
    add(s, "edtResultTitle3", Edit, "ResultTitle3", "", sportEdit);
    add(s, "edtResultTitle4", Edit, "ResultTitle4", "", sportEdit);
    add(s, "edtEntryStartDate", Date, "EntryStartDate", "报名开始日期", sportDate);
    add(s, "edtEntryEndDate", Date, "EntryEndDate", "报名截止日期", sportDate);
    add(s, "edtSportAthletesLimited", Edit, "SportAthletesLimited", "大项限报总人数", sportEdit);
    add(s, "edtSportAthletesLimited_M", Edit, "SportAthletesLimited_M", "大项男子限报", sportEdit);
    add(s, "edtSportAthletesLimited_F", Edit, "SportAthletesLimited_F", "大项女子限报", sportEdit);
    add(s, "edtNationalEnrollAge", Edit, "NationalEnrollAge", "全国注册年龄", sportEdit);
    add(s, "edtTestStartDate", Date, "TestStartDate", "报名测试开始日期", sportDate);
    add(s, "edtTestEndDate", Date, "TestEndDate", "报名测试截止日期", sportDate);
    add(s, "edtEntryEventsLimited", Edit, "EntryEventsLimited", "每人限报项数", sportEdit);
    // This drop-down and cmbDisableEntryType share one editor, so that editor has to find out from
    // the control which field was changed.
    c.push_back({s, "cmbNationalEnrollType", IndexCombo, "NationalEnrollType", "全国注册要求",
                 "cmbNationalEnrollTypeClosePopup", CodeTable::None, NationalEnrollItems});
    add(s, "edtGameEventRank", Edit, "GameEventRank", "限定名次", sportEdit);
    c.push_back({s, "cmbDisableEntryType", IndexCombo, "DisableEntryType", "报名限制",
                 "cmbNationalEnrollTypeClosePopup", CodeTable::None, DisableEntryItems});
    // RuleFlag and NoticeFlag are keys of the game panel too. A search by key must therefore take
    // the panel into account, while the control names differ.
    add(s, "chkSportRuleFlag", ShowCheck, "RuleFlag", "单项竞赛规程已上传", "");
    add(s, "chkSportNoticeFlag", ShowCheck, "NoticeFlag", "单项竞赛通知已上传", "");
    const char *result = "chkNeedResultChange";
    add(s, "chkNeedResult", Check, "NeedResult", "报名成绩1,标题:", result);
    add(s, "chkNeedResult2", Check, "NeedResult2", "报名成绩2,标题:", result);
    add(s, "chkNeedResult3", Check, "NeedResult3", "报名成绩3,标题:", result);
    add(s, "chkNeedResult4", Check, "NeedResult4", "报名成绩4,标题:", result);
    add(s, "chkFirstClassQuota", Check, "FirstClassQuota", "一级运动员名额", result);
    add(s, "chkTrainingNonQuotaFlag", Check, "TrainingNonQuotaFlag", "集训运动员不占名额", result);
    add(s, "chkEventsNonQuotaFlag", Check, "EventsNonQuotaFlag", "兼项不占名额", result);
    add(s, "chkNationalRankQuota", Check, "NationalRankQuota", "全国排名名额", result);
    add(s, "chkDoubleNonQuotaFlag", Check, "DoubleNonQuotaFlag", "双计分不占名额", result);
    add(s, "chkNeedSubEventResult", Check, "NeedSubEventResult", "需要小项成绩", result);
    add(s, "chkNeedShirtNo", Check, "NeedShirtNo", "需要服装号码", result);
    add(s, "chkNeedBallCapNo", Check, "NeedBallCapNo", "需要泳帽号码", result);
    add(s, "chkNeedPosition", Check, "NeedPosition", "需要场上位置", result);
    add(s, "chkNeedBoatNo", Check, "NeedBoatNo", "需要艇号", result);
    add(s, "chkNeedGrip", Check, "NeedGrip", "需要握拍方式", result);
    add(s, "chkNeedLeftRight", Check, "NeedLeftRight", "需要左右手", result);
    add(s, "chkNeedShirtColor", Check, "NeedShirtColor", "需要服装颜色", result);
    add(s, "chkNeedWeightAgain", Check, "NeedWeightAgain", "需要二次称重", result);
    add(s, "chkNeedHitNo", Check, "NeedHitNo", "需要击球顺序", result);
    add(s, "chkNeedGoalKeeper", Check, "NeedGoalKeeper", "需要守门员", result);
    add(s, "chkNeedSchoolGrade", Check, "NeedSchoolGrade", "需要年级", result);
    add(s, "chkNeedRank", Check, "NeedRank", "需要名次", result);
    add(s, "chkNeedBIbID", Check, "NeedBIbID", "需要号码布", result);
    add(s, "chkDisableEntryTimes2", Check, "DisableEntryTimes2", "不开放第二次报名", result);
    add(s, "chkDisableAppEnroll", Check, "DisableAppEnroll", "不开放手机报名", result);
    add(s, "chkNeedEnrollBone", Check, "NeedEnrollBone", "需要骨龄资料", result);
    // The empty table and list are written out to reach the last member, which is true here and
    // for edtEndDateUp1 and keeps its default in the other rows.
    c.push_back({s, "chkDisableEntryFlag", Check, "DisableEntryFlag", "开启上述限制报名功能", result,
                 CodeTable::None, {}, true});
    // The game panel has chkBoneAgeNeedMonth for a field of the same key. The different beginning
    // of this name keeps the two apart in FindControl().
    add(s, "checkBoneAgeNeedMonth", Check, "BoneAgeNeedMonth", "骨龄精确到月", result);
    add(s, "chkDisableFeeFlag", Check, "DisableFeeFlag", "不收报名费", result);
    add(s, "chkForeignNonQuotaFlag", Check, "ForeignNonQuotaFlag", "外籍不占名额", result);
    add(s, "chkForeignOnlySoloFlag", Check, "ForeignOnlySoloFlag", "外籍仅报单人项目", result);

    // The sport's entry restrictions.
    const Panel d = Panel::DisableEntry;
    // A panel of its own for display only as far as saving goes: its editors stand at the sport
    // level, so the restrictions are stored with the sport.
    add(d, "edtDisableGameYear", Edit, "DisableGameYear", "赛事年度", sportEdit);
    c.push_back({d, "edtDisableGameType", ComboEdit, "DisableGameType", "赛事类别", "edtDisableGameTypeClosePopup",
                 CodeTable::None, DisableGameTypeItems});
    add(d, "edtDisableIndivEventGroup", Edit, "DisableIndivEventGroup", "个人项目组别", sportEdit);
    add(d, "edtDisableIndivEventRank", Edit, "DisableIndivEventRank", "个人项目名次", sportEdit);
    add(d, "edtDisableTeamEventGroup", Edit, "DisableTeamEventGroup", "集体项目组别", sportEdit);
    add(d, "edtDisableTeamEventRank", Edit, "DisableTeamEventRank", "集体项目名次", sportEdit);

    // The age-group panel.
    const Panel r = Panel::Group;
    const char *groupEdit = "edtGroupNameExit";
    add(r, "edtGroupID", ShowEdit, "GroupID", "年龄组编号", "");
    // Text fields that share one editor, so a new one is a single line here. The name takes a
    // prefix where another panel already uses the plain one: edtGroupNonLocalPercent stands for
    // NonLocalPercent, which the sport has as well.
    for (const auto &[name, key, caption] : {
             std::tuple{"edtGroupName", "GroupName", "年龄组名称"},
             std::tuple{"edtStartBirthYear", "StartBirthYear", "起始出生年份"},
             std::tuple{"edtEndBirthYear", "EndBirthYear", "截止出生年份"},
             std::tuple{"edtAthletesLimited", "AthletesLimited", "每单位限报人数"},
             std::tuple{"edtAthletesAllLimited", "AthletesAllLimited", "限报总人数"},
             std::tuple{"edtSubstituteLimited", "SubstituteLimited", "替补人数"},
             std::tuple{"edtNamesakeLimited", "NamesakeLimited", "同名项目限报"},
             std::tuple{"edtNamesakeGenderLimited", "NamesakeGenderLimited", "同名同性别限报"},
             std::tuple{"edtSameGenderLimited", "SameGenderLimited", "同性别限报"},
             std::tuple{"edtEventsLimited", "EventsLimited", "每人限报项数"},
             std::tuple{"edtNonlocalEventsLimited", "NonlocalEventsLimited", "外地户籍限报项数"},
             std::tuple{"edtAthletesPerEvent", "AthletesPerEvent", "每项限报人数"},
             std::tuple{"edtAllEventsLimited", "AllEventsLimited", "限报总项数"},
             std::tuple{"edtRelayEventsLimited", "RelayEventsLimited", "接力限报项数"},
             std::tuple{"edtSameGroupAge", "SameGroupAge", "同组年龄"},
             std::tuple{"edtNonLocalStartBirthYear", "NonLocalStartBirthYear", "外地起始出生年份"},
             std::tuple{"edtNonLocalEndBirthYear", "NonLocalEndBirthYear", "外地截止出生年份"},
             std::tuple{"edtGroupNonLocalPercent", "NonLocalPercent", "外地户籍比例"},
             std::tuple{"edtGroupNameUp", "GroupNameUp", "升组名称"},
             std::tuple{"edtGroupShowOrder", "GroupShowOrder", "显示顺序"},
             std::tuple{"edtAthletesAllPerEvent", "AthletesAllPerEvent", "每项总限报人数"},
             std::tuple{"edtSpecialEvents", "SpecialEvents", "特殊项目"},
             std::tuple{"edtAthletesSpecialPerEvent", "AthletesSpecialPerEvent", "特殊项目限报人数"}})
        add(r, name, Edit, key, caption, groupEdit);
    // StartDate and EndDate are also keys of the game. The group level of the editor, function
    // code 3 with the group's id, tells the service which of them is meant.
    add(r, "edtGroupStartDate", Date, "StartDate", "起始出生日期", "edtGroupStartDateClosePicker");
    add(r, "edtGroupEndDate", Date, "EndDate", "截止出生日期", "edtGroupStartDateClosePicker");
    // The field EndDateUp has two controls on this panel, this text box and the date box in the
    // next row. Code that fills the panel by key must reach both, and each has its own editor.
    add(r, "edtEndDateUp", Edit, "EndDateUp", "升组截止日期", groupEdit);
    c.push_back({r, "edtEndDateUp1", Date, "EndDateUp", "升组截止日期", "edtGroupStartDateClosePicker",
                 CodeTable::None, {}, true});
    add(r, "edtAthletesTypeLimited", Edit, "AthletesTypeLimited", "类别限报人数", groupEdit);
    add(r, "edtGroupTypeCode", Edit, "GroupTypeCode", "组别代码", groupEdit);
    add(r, "edtAthletesNoLess", Edit, "AthletesNoLess", "最少报名人数", groupEdit);
    // A group can have an entry mode of its own, chosen from the same code table as the game's.
    // The separate editor gives it the group level.
    c.push_back({r, "cmbGroupEntrySourceType", CodeCombo, "EntrySourceType", "运动员资料模式",
                 "cmbGroupEntrySourceTypeClosePopup", CodeTable::EntrySourceType});
    const char *nonLocal = "chkNonLocalGroupsAgeChange";
    add(r, "chkNonLocalGroupsAge", Check, "NonLocalGroupsAge", "外地户籍采用不同参赛年龄段", nonLocal);
    add(r, "chkEnableCrossGroup", Check, "EnableCrossGroup", "允许跨组报名", nonLocal);
    add(r, "chkEventsLimitedIncludeRelay", Check, "EventsLimitedIncludeRelay", "限报项数含接力", nonLocal);
    add(r, "chkEventsLimitedIncludeTeam", Check, "EventsLimitedIncludeTeam", "限报项数含集体项目", nonLocal);
    add(r, "chkUpBySameEventType", Check, "UpBySameEventType", "按同类项目升组", nonLocal);
    add(r, "chkIgnoreFromGame", Check, "IgnoreFromGame", "不计入赛事统计", nonLocal);

    // The event panel.
    const Panel e = Panel::Event;
    const char *eventEdit = "edtEventNameExit";
    add(e, "edtEventID", ShowEdit, "EventID", "小项编号", "");
    add(e, "edtEventName", Edit, "EventName", "小项名称", eventEdit);
    add(e, "edtEntriesLimited", Edit, "EntriesLimited", "每单位限报数", eventEdit);
    add(e, "edtEntriesTypeLimited", Edit, "EntriesTypeLimited", "同类项目限报数", eventEdit);
    add(e, "edtEntryIDCode", Edit, "EntryIDCode", "报名代码", eventEdit);
    // The key is the one the sport uses for its own limit; the suffix in the name keeps the two
    // boxes apart.
    add(e, "edtEntryAthletesLimited_Event", Edit, "EntryAthletesLimited", "每队人数", eventEdit);
    add(e, "edtEntryAthletesMale", Edit, "EntryAthletesMale", "其中男子", eventEdit);
    add(e, "edtEntryAthletesFemale", Edit, "EntryAthletesFemale", "其中女子", eventEdit);
    add(e, "edtEntryAthletesNoLess", Edit, "EntryAthletesNoLess", "每队最少人数", eventEdit);
    add(e, "edtOnlyOneCode", Edit, "OnlyOneCode", "排他项代码", eventEdit);
    add(e, "edtOnlyOneExclude", Edit, "OnlyOneExclude", "排他例外代码", eventEdit);
    add(e, "edtTeamAthletesLimited", Edit, "TeamAthletesLimited", "团体赛人数", eventEdit);
    add(e, "edtTeamEventName", Edit, "TeamEventName", "团体赛名称", eventEdit);
    add(e, "edtEntryReservesLimited", Edit, "EntryReservesLimited", "替补人数", eventEdit);
    // Unlike the ShowEdit rows, this ReadEdit row does name an editor, so a change of its text can
    // still be saved.
    add(e, "edtSubEventNames", ReadEdit, "SubEventNames", "全能小项", "edtSubEventNamesExit");
    // No choices are given here, since score types belong to an organisation and a game;
    // ScoreTypeSql() is the query that reads them.
    c.push_back({e, "cmbScoreTypeNo", KeyCombo, "ScoreTypeNo", "计分模式", "cmbScoreTypeNoClosePopup"});
    c.push_back({e, "cmbHaveToEntryFlag", IndexCombo, "HaveToEntryFlag", "必赛项设置", "cmbHaveToEntryFlagClosePopup",
                 CodeTable::None, HaveToEntryItems});
    // The code chosen here is also what ChosenEntryLimits() expects, so the drop-down's row has to
    // pass through CodeOfItem() first: row 6 is type 8.
    c.push_back({e, "cmbEventTypeNo", CodeCombo, "EventTypeNo", "项目类型", "cmbEventTypeNoClosePopup",
                 CodeTable::EventType});
    c.push_back({e, "cmbEventClassNo", CodeCombo, "EventClassNo", "报名成绩格式", "cmbEventClassNoClosePopup",
                 CodeTable::EventClass});
    const char *team = "chkNeedTeamEventChange";
    add(e, "chkNeedTeamEvent", Check, "NeedTeamEvent", "为该项设置团体赛", team);
    add(e, "chkOnlyEntryFlag", Check, "OnlyEntryFlag", "仅报名", team);
    add(e, "chkOnlyResultFlag", Check, "OnlyResultFlag", "仅录入成绩", team);
    add(e, "chkIsAllAround", Check, "IsAllAround", "全能项目", team);
    add(e, "chkSpecialQuotaFlag", Check, "SpecialQuotaFlag", "特殊名额项目", team);
    add(e, "chkEnableCrossDelegation", Check, "EnableCrossDelegation", "允许跨单位组队", team);
    add(e, "chkDisableGroupAthletesLimited", Check, "DisableGroupAthletesLimited", "不计年龄组限报人数", team);
    add(e, "chkOnlyMaleFlag", Check, "OnlyMaleFlag", "仅限男子", team);
    add(e, "chkOnlyFemaleFlag", Check, "OnlyFemaleFlag", "仅限女子", team);
    add(e, "chkDisableAthleteEventsLimited", Check, "DisableAthleteEventsLimited", "不计个人限报项数", team);
    add(e, "chkDisableSportAthletesLimited", Check, "DisableSportAthletesLimited", "不计大项限报人数", team);
    add(e, "chkIsOnlyOne", Check, "IsOnlyOne", "本项设置为同类排他项", team);
    add(e, "chkIsSameLimitedCrossGroup", Check, "IsSameLimitedCrossGroup", "同类限报跨组计算", team);
    add(e, "chkEnableGenderX", Check, "EnableGenderX", "允许男女混合", team);
    // Same key as chkEnableCrossGroup on the group panel, stored for the event through this row's
    // editor.
    add(e, "chkEnableCrossGroupEvent", Check, "EnableCrossGroup", "允许跨组报名", team);

    // A participating team.
    const Panel t = Panel::Team;
    add(t, "edtDelegationID", ShowEdit, "DelegationID", "队伍编号", "");
    add(t, "edtDelegationEnroll", ShowEdit, "DelegationEnroll", "注册单位", "");
    add(t, "edtDelegationName", Edit, "DelegationName", "参赛队伍名称", "edtDelegationNameExit");
    add(t, "edtShortNameDelgation", Edit, "ShortName", "简称", "edtDelegationNameExit");
    add(t, "edtShowOrderDelegation", Edit, "ShowOrder", "显示顺序", "edtDelegationNameExit");
    // The three check boxes share an editor of the team level, the level at which GuardHolds()
    // looks at its teamCheckBox argument.
    add(t, "chkNoScorePlace", Check, "NoScorePlace", "该队伍不参与团体总分排名", "chkAutoDoubleScoreChange");
    add(t, "chkAutoDoubleScore", Check, "AutoDoubleScore", "该队伍运动员自动与双计分", "chkAutoDoubleScoreChange");
    add(t, "chkAutoDoubleMedal", Check, "AutoDoubleMedal", "该队伍运动员自动双计牌", "chkAutoDoubleScoreChange");
    return c;
}

} // namespace

// The table is built on the first call and kept, so the pointers FindControl() returns stay good
// until the program ends.
const std::vector<Control> &Controls()
{
    static const std::vector<Control> controls = makeControls();
    return controls;
}

// Goes through the table in order and returns null for an unknown name. The comparison is exact,
// so a widget's object name must be spelled as in its row.
const Control *FindControl(const QString &name)
{
    for (const Control &control : Controls())
        if (name == QLatin1String(control.name))
            return &control;
    return nullptr;
}

// ==== menu and limits ===========================================================================

const std::vector<MenuOffer> &SportFuncItems()
{
    // The number in a row is not its position: the one row with 1 stands last. The rows are kept
    // in listed order, so the number has to be read from the row and not counted.
    static const std::vector<MenuOffer> items = {
        {"mSportDelete", "删除当前大项", 2},
        {"mSportToInfo", "本项报名信息导入信息发布系统", 2},
        {"mSportEntryTime", "设置所有项目报名时间为本项时间", 2},
        {"mSportJudgeTime", "设置所有项目报名测试时间为本项时间", 2},
        {"mExportSportRuleXml", "导出单项规程配置文件", 2},
        {"mClearEntryTime", "清除本项报名时间设置", 2},
        {"mGroupDelete", "删除当前年龄组", 3},
        {"mGroupDeleteEvent", "删除该年龄组所有小项设置", 3},
        {"mEventDelete", "删除当前小项", 4},
        {"mEventScoreType", "本组小项全部设置为当前项计分模式", 4},
        {"mEventLimited", "本组小项全部设置为当前项限报人数", 4},
        {"mEventResultType", "本组小项全部设置为当前项报名成绩格式", 4},
        {"mEventLimitedSport", "该大项所有小项全部设置为当前项限报人数", 4},
        {"mImportmSportRuleXml", "导入单项规程配置文件", 1}};
    return items;
}

// Gives the label of the limit field, and two further settings, for an event type read from a
// stored event. The tests run from low to high and each relies on the ones before it. For type 4
// with mixedGroup false the result is the label for teams, then true and false.
EntryLimits LoadedEntryLimits(int eventType, bool mixedGroup)
{
    // Also catches -1, the answer of CodeOfItem() for no choice, which is thus labelled like a
    // single event.
    if (eventType <= 1)
        return {QStringLiteral("每单位限报人数")};
    if (eventType <= 3)
        return {QStringLiteral("每单位限报对数")};
    // Type 8 has to be named, as 6 and 7 lie between it and the range up to 5 and belong to the
    // general label below.
    if (eventType <= 5 || eventType == 8)
        return {QStringLiteral("每单位限报队数"), true, mixedGroup};
    return {QStringLiteral("每单位限报数"), true, mixedGroup};
}

// The counterpart for a type the user has just picked, when no stored group setting is passed in.
// Types up to 3 and the labels agree with LoadedEntryLimits(); the settings differ from type 4 on.
// Relay, type 4, returns its label alone, while types 5 and 8 set both values to true whatever the
// group is.
EntryLimits ChosenEntryLimits(int eventType)
{
    if (eventType <= 1)
        return {QStringLiteral("每单位限报人数")};
    if (eventType <= 3)
        return {QStringLiteral("每单位限报对数")};
    if (eventType == 4)
        return {QStringLiteral("每单位限报队数")};
    if (eventType == 5 || eventType == 8)
        return {QStringLiteral("每单位限报队数"), true, true};
    // Of the types in the table, 9 and 10 arrive here; an unknown higher number is treated the
    // same way.
    return {QStringLiteral("每单位限报数"), true, true};
}

} // namespace GamePara
