// The record-break, entry special-list and award-score importers' tables, row rules and requests.
#include "SheetImportGameLists.h"

#include "DataModule.h"
#include "ListsSql.h"
#include "OutcomeWords.h"
#include "TextUtil.h"
#include "UrlPath.h"

#include <QCoreApplication>
#include <QLabel>
#include <QRegularExpression>

using namespace SheetImport;

namespace {

// The upper-case partner of Lacks: it holds when the word does not occur in the upper-cased cell.
// The result role needs it so that a header such as "OldResult" is left to the old result.
Term HasUpperNot(const QString &word)
{
    // The true sets absent, which turns the match round: the term holds when the word is not
    // found.
    return {word, Match::ContainedUpper, true};
}

} // namespace

// ---- record breaks -------------------------------------------------------------------------

namespace RecordBreakSheet {

// "原纪录" holds "纪录": the old result is tested before the record type, and 原纪录成绩 is a
// result column.
const std::vector<SheetImport::Role> Roles = {
    {QStringLiteral("delegationname"),
     AnyOf({Is(QStringLiteral("单位")), Is(QStringLiteral("队伍")), Is(QStringLiteral("代表队")),
            IsUpper(QStringLiteral("UNIT")), IsUpper(QStringLiteral("TEAM"))})},
    {QStringLiteral("result"),
     CellTest{{{Has(QStringLiteral("成绩"))}, {HasUpper(QStringLiteral("RESULT")), HasUpperNot(QStringLiteral("OLDRESULT"))}}}},
    {QStringLiteral("oldresult"),
     AnyOf({Has(QStringLiteral("原纪录")), Has(QStringLiteral("原记录")), HasUpper(QStringLiteral("OLDRESULT"))})},
    {QStringLiteral("recordbreak"),
     AnyOf({Has(QStringLiteral("纪录")), Has(QStringLiteral("记录")), HasUpper(QStringLiteral("RECORD"))})},
    {QStringLiteral("athletenames"),
     AnyOf({Is(QStringLiteral("姓名")), Is(QStringLiteral("选手")), Is(QStringLiteral("运动员")),
            IsUpper(QStringLiteral("NAME")), IsUpper(QStringLiteral("SWIMMER"))})},
    {QStringLiteral("gender"), AnyOf({Has(QStringLiteral("性别")), HasUpper(QStringLiteral("GENDER"))})},
    {QStringLiteral("groupname"),
     AnyOf({Has(QStringLiteral("组别")), Has(QStringLiteral("年龄组")), HasUpper(QStringLiteral("GRP")),
            HasUpper(QStringLiteral("GROUP"))})},
    {QStringLiteral("phase"),
     AnyOf({Has(QStringLiteral("全能名称")), Has(QStringLiteral("场次")), HasUpper(QStringLiteral("ALL")),
            HasUpper(QStringLiteral("MACTH"))})},
    {QStringLiteral("eventname"),
     AnyOf({Has(QStringLiteral("项目")), Has(QStringLiteral("小项")), HasUpper(QStringLiteral("EVENTNAME"))})},
    {QStringLiteral("round"),
     AnyOf({Has(QStringLiteral("赛程")), Has(QStringLiteral("赛别")), HasUpper(QStringLiteral("PHASE"))})},
    {QStringLiteral("gamedate"), AnyOf({Has(QStringLiteral("日期")), HasUpper(QStringLiteral("DATE"))})},
    {QStringLiteral("resulttime"), AnyOf({Has(QStringLiteral("时间")), HasUpper(QStringLiteral("TIME"))})},
};

// Wider than the delegation role: "红方单位", "主队" or "A队" mark a title row but fill no column. In
// turn, a bare "纪录", "RECORD", "全能名称" or "ALL" makes a column in Roles but does not mark the title
// row.
const SheetImport::CellTest Title = AnyOf({
    Is(QStringLiteral("单位")),          Is(QStringLiteral("队伍")),          Is(QStringLiteral("红方单位")),
    Is(QStringLiteral("红方队伍")),      Is(QStringLiteral("主队")),          Is(QStringLiteral("代表队")),
    Is(QStringLiteral("姓名")),          Is(QStringLiteral("选手")),          Is(QStringLiteral("运动员")),
    IsUpper(QStringLiteral("A队")),      IsUpper(QStringLiteral("UNIT")),     IsUpper(QStringLiteral("TEAM")),
    IsUpper(QStringLiteral("NAME")),     IsUpper(QStringLiteral("SWIMMER")),  Has(QStringLiteral("成绩")),
    Has(QStringLiteral("原纪录")),       Has(QStringLiteral("原记录")),       Has(QStringLiteral("项目")),
    Has(QStringLiteral("小项")),         Has(QStringLiteral("性别")),         Has(QStringLiteral("组别")),
    Has(QStringLiteral("年龄组")),       Has(QStringLiteral("场次")),         Has(QStringLiteral("赛程")),
    Has(QStringLiteral("赛别")),         Has(QStringLiteral("日期")),         Has(QStringLiteral("时间")),
    HasUpper(QStringLiteral("RESULT")),  HasUpper(QStringLiteral("OLDRESULT")), HasUpper(QStringLiteral("EVENTNAME")),
    HasUpper(QStringLiteral("GENDER")),  HasUpper(QStringLiteral("GRP")),     HasUpper(QStringLiteral("GROUP")),
    HasUpper(QStringLiteral("MACTH")),   HasUpper(QStringLiteral("PHASE")),   HasUpper(QStringLiteral("DATE")),
    HasUpper(QStringLiteral("TIME")),
});

// Turns the sheet's gender text into "M", "F" or "X", or "" for an empty cell. ScheduleName tests
// for exactly these codes, so a new code here needs a name there too.
QString GenderCode(const QString &text)
{
    // Mixed comes first because "男女" holds both single characters and would otherwise end as "M"
    // at the next test.
    if (text.contains(u'混') || text.contains(QStringLiteral("男女")))
        return QStringLiteral("X");
    if (text.contains(u'男'))
        return QStringLiteral("M");
    if (text.contains(u'女'))
        return QStringLiteral("F");
    // Empty has to stay empty: ReadRow counts the gender among the texts that must be blank at the
    // end of the data, so a default of "M" would hide that end. It also keeps at(0) below off an
    // empty string.
    if (text.isEmpty())
        return QString();
    // Latin text is judged by its first letter in either case: "female" and "Women" give "F",
    // "male" falls through to "M".
    const QChar first = text.toUpper().at(0);
    if (first == u'F' || first == u'W')
        return QStringLiteral("F");
    // An unknown gender counts as men's, as the service has always been sent.
    return QStringLiteral("M");
}

// Rewrites a date split by "/" or "-" with two-digit month and day: "2024/3/5" becomes
// "2024-03-05". Text with neither separator, the empty text included, comes back as it is. No
// value means that a part after the first is not a whole number, which ReadRow turns into
// Unreadable.
std::optional<QString> NormalDate(const QString &text)
{
    QChar separator;
    // The slash wins when both occur, so in "2024/3-5" the part "3-5" fails the number test and
    // the date is unreadable.
    if (text.contains(u'/'))
        separator = u'/';
    else if (text.contains(u'-'))
        separator = u'-';
    else
        return text;
    const QStringList parts = text.split(separator, Qt::SkipEmptyParts);
    // value(0) gives "" when the text held nothing but separators. The first part is copied
    // without a check; the number test covers the later ones.
    QString date = parts.value(0);
    // At most two parts follow the first: "2024/3" gives "2024-03", and a fourth part is dropped.
    for (int i = 1; i <= 2 && i < parts.size(); ++i) {
        bool ok = false;
        const int value = parts[i].toInt(&ok);
        // A time left behind the day lands here: "2024/3/5 10:30" has the last part "5 10:30",
        // which is no number.
        if (!ok)
            return std::nullopt;
        // Width 2 with a zero as fill: 3 becomes "03", 12 stays "12".
        date += QStringLiteral("-%1").arg(value, 2, 10, QLatin1Char('0'));
    }
    return date;
}

// Reads a whole number and writes it in one plain form, so that texts can be compared as numbers:
// " 007" and "+7" both give "7". Empty text, fractions, other characters and values beyond 64 bits
// give no value. The schedule ids and the needsumscore flag of the replies go through here.
std::optional<QString> DecimalText(const QString &text)
{
    static const QRegularExpression decimal(QStringLiteral("^[+-]?[0-9]+$"));
    const QString trimmed = TrimText(text);
    bool ok = false;
    const qlonglong value = trimmed.toLongLong(&ok);
    // The two checks differ: ok rejects what does not fit a qlonglong, the pattern admits nothing
    // but an optional sign and ASCII digits.
    if (!ok || !decimal.match(trimmed).hasMatch())
        return std::nullopt;
    return QString::number(value);
}

// Cleans the values in place and then judges the row, so Request and ScheduleName see the cleaned
// texts. The date is converted before the stop and skip rules, so an unreadable date ends the
// import even on a row that would have been skipped.
SheetImport::Verdict ReadRow(SheetImport::Row &row)
{
    row[Gender] = GenderCode(row[Gender]);
    // Names on separate lines of one cell become one list: "A\r\nB" is sent as "A|B". A lone "\n"
    // is not replaced.
    row[Names].replace(QStringLiteral("\r\n"), QStringLiteral("|"));
    // Keeps hours and minutes: "09:30:15" becomes "09:30". A shorter text stays whole.
    row[Time] = row[Time].left(5);
    const std::optional<QString> date = NormalDate(row[Date]);
    if (!date)
        return Verdict::Unreadable;
    row[Date] = *date;
    // The data end where delegation, gender, group and event are blank together. Names and results
    // do not count, so a row holding just those ends the import as well.
    if (AllEmpty({row[Delegation], row[Gender], row[Group], row[Event]}))
        return Verdict::Stop;
    // Tested after the stop rule, so a blank row ends the data instead of being counted as
    // skipped.
    if (row[Names].isEmpty() || row[Delegation].isEmpty())
        return Verdict::Skip;
    return Verdict::Send;
}

// Builds the body for one row from the values ReadRow has cleaned. Roles without a column go out
// as "", so every key is present in each request.
Json Request(const SheetImport::Row &row, const Game &game, const QString &functionPass)
{
    Json body = Json::object();
    body["orgid"] = JsonStr(game.orgID);
    body["gameid"] = JsonStr(game.gameID);
    body["sportid"] = JsonStr(game.sportID);
    body["groupname"] = JsonStr(row[Group]);
    body["gender"] = JsonStr(row[Gender]);
    body["eventname"] = JsonStr(row[Event]);
    body["delegationname"] = JsonStr(row[Delegation]);
    body["round"] = JsonStr(row[Stage]);
    body["phase"] = JsonStr(row[Match]);
    body["result"] = JsonStr(row[Result]);
    body["oldresult"] = JsonStr(row[OldResult]);
    body["recordbreak"] = JsonStr(row[RecordType]);
    body["gamedate"] = JsonStr(row[Date]);
    body["resulttime"] = JsonStr(row[Time]);
    // The sheet has no role for this key or for athleteids below; both are sent empty, and the
    // athletes go by name.
    body["matchcode"] = "";
    body["athletenames"] = JsonStr(row[Names]);
    body["athleteids"] = "";
    body["functionpass"] = JsonStr(functionPass);
    return body;
}

// Names one schedule by the id the service returned for a row. ConfirmSchedules sends it once per
// distinct id.
Json ConfirmRequest(const Game &game, const QString &scheduleID, const QString &functionPass)
{
    Json body = Json::object();
    body["orgid"] = JsonStr(game.orgID);
    body["gameid"] = JsonStr(game.gameID);
    body["sportid"] = JsonStr(game.sportID);
    body["scheduleid"] = JsonStr(scheduleID);
    body["doctype"] = "8";
    // Fixed values, the same for every schedule. The scoring is asked for separately, once after
    // the last confirm, in ConfirmSchedules.
    body["disableautosum"] = "1";
    body["disableautorank"] = "1";
    body["functionpass"] = JsonStr(functionPass);
    return body;
}

namespace {

// The schedules the service filed the rows under, confirmed after the rows; each named by the
// first row filed under it.
struct Schedules
{
    // The two lists run in parallel: names[i] belongs to ids[i]. Append to both together, as the
    // succeeded hook does.
    QStringList ids;
    QStringList names;
};

// A schedule as the sheet names it: its gender, group and event ("男子甲组50米自由泳").
QString ScheduleName(const SheetImport::Row &row)
{
    // Expects the codes of GenderCode, not the sheet's text. An empty gender adds nothing: "",
    // "甲组" and "跳高" give "甲组跳高".
    const QString gender = row[Gender] == u"M"   ? QStringLiteral("男子")
                           : row[Gender] == u"F" ? QStringLiteral("女子")
                           : row[Gender] == u"X" ? QStringLiteral("混合")
                                                 : QString();
    return TrimText(gender + row[Group] + row[Event]);
}

// Runs after the row loop: confirms each collected schedule, then has the sport scored once if a
// reply called for it. Returns the clauses for the closing text, each beginning with "，", or ""
// when no schedule was collected. A failed confirm does not stop the others.
QString ConfirmSchedules(TDM &dm, const Game &game, const Schedules &schedules, QLabel *progress)
{
    const QStringList &ids = schedules.ids;
    // Set as soon as one reply carries needsumscore 1 and kept from then on; later replies cannot
    // clear it.
    bool sums = false;
    int failed = 0;
    // A confirm whose answer was lost may be done: it is counted apart, never as failed.
    int unknown = 0;
    for (int i = 0; i < ids.size(); ++i) {
        // A confirm in doubt, asked about before it goes again, names the schedule to check.
        const WriteSubject subject(schedules.names.value(i) + QStringLiteral("的成绩确认"));
        // No reply means that the confirm did not succeed for sure; OutcomeUnknown then decides
        // between the two counters. It reads the state of the interface object, so it has to be
        // asked before the next call goes out.
        const JsonPtr reply =
            dm.CallInterface(QStringLiteral("APP_Confirm_VRS_ResultDoc"), UrlPath({game.orgID, dm.StaffID}),
                             ConfirmRequest(game, ids[i], dm.FunctionPass));
        if (reply)
            sums = sums || DecimalText(dm.ReadRowText(*reply, 0, QStringLiteral("needsumscore"))) == QStringLiteral("1");
        else
            ++(OutcomeUnknown(*dm.InterfaceFunc) ? unknown : failed);
        ShowProgress(progress, QStringLiteral("正在处理第%1项目").arg(i));
        RunProgressHook(dm, i);
        // Lets the label repaint between the calls, while clicks and keys are held back so that
        // the user cannot start something else in the middle of the loop.
        QCoreApplication::processEvents(QEventLoop::ExcludeUserInputEvents);
    }
    // The line says what was finished, a run stopped early included.
    QString text;
    // Confirmed is what remains: 5 schedules with 1 failed and 1 unknown give "，已确认3个项目". With
    // none confirmed the clause is left out.
    if (failed + unknown < ids.size())
        text += QStringLiteral("，已确认%1个项目").arg(ids.size() - failed - unknown);
    // Waits until the loop is over, so one scoring covers every schedule confirmed here. It also
    // runs when other confirms failed, and its own failure just changes the text.
    if (sums) {
        ShowProgress(progress, QStringLiteral("正在进行计分处理"));
        text += dm.SumSportScore(game.orgID, game.gameID, game.sportID) == 0 ? QStringLiteral("，已完成计分处理")
                                                                             : QStringLiteral("，计分处理失败");
    }
    if (failed > 0)
        text += QStringLiteral("，%1个项目确认失败").arg(failed);
    if (unknown > 0)
        text += u'，' + UnknownActClause(QStringLiteral("确认%1个项目").arg(unknown));
    return text;
}

} // namespace

// The hooks hold dm by reference, so it must outlive the profile; game is copied into them. The
// rows and the closing step are joined by the schedule list: succeeded fills it, afterLoop
// confirms what it holds.
SheetImportProfile Profile(TDM &dm, const Game &game)
{
    SheetImportProfile profile;
    profile.title = Title;
    profile.titleMissingMessage =
        QStringLiteral("未匹配到标题行，无法导入！\r标题行第1列必须包含（队伍、姓名、项目）等字样");
    profile.roles = Roles;
    // Title rows are scanned further than the default of 29 columns.
    profile.columnLimit = 39;
    // Columns count from 1 and a role without one holds -1, so above 0 means found.
    profile.required = [](const Columns &columns) {
        return columns[Delegation] > 0 && columns[Gender] > 0 && columns[Event] > 0 && columns[Result] > 0 &&
               columns[RecordType] > 0;
    };
    profile.requiredMissingMessage =
        QStringLiteral("缺少必要的数据列（队伍、性别、项目、成绩、记录类别等），无法导入！");
    // An empty lead drops the question before the first row. RunSheetImport therefore returns -1
    // up to the start of the row loop, not up to a confirmation.
    profile.confirmLead.clear();
    profile.readRow = ReadRow;
    // The staff id and function pass are read from dm when a row is sent, so a pass renewed during
    // the run reaches the rows after it.
    profile.request = [&dm, game](const SheetImport::Row &row) {
        return SheetImport::Request{QStringLiteral("APP_Add_VRS_RecordList"), UrlPath({game.orgID, dm.StaffID}),
                                    Request(row, game, dm.FunctionPass)};
    };
    // Shared, because two hooks need the same list and std::function copies its captures: held by
    // value, afterLoop would keep its own empty list.
    auto schedules = std::make_shared<Schedules>();
    profile.succeeded = [&dm, schedules](const SheetImport::Row &row, const Json &reply) {
        // A reply without a whole-number schedule id files nothing to confirm.
        const std::optional<QString> id = DecimalText(dm.ReadRowText(reply, 0, QStringLiteral("schduleid")));
        // Many rows can fall under one schedule; the first one adds it, later ones are passed
        // over. DecimalText has already levelled the spelling, so "12" and "012" count as the same
        // id.
        if (id && !schedules->ids.contains(*id)) {
            schedules->ids << *id;
            schedules->names << ScheduleName(row);
        }
    };
    profile.policy = FailurePolicy::AskEachTime;
    profile.stopQuestion = QStringLiteral("\r\r破纪录信息添加失败，是否终止导入进程？");
    profile.act = QStringLiteral("添加破纪录信息");
    profile.afterLoop = [game, schedules](TDM &d, QLabel *progress) {
        return ConfirmSchedules(d, game, *schedules, progress);
    };
    return profile;
}

} // namespace RecordBreakSheet

// ---- entry black and white lists -----------------------------------------------------------

namespace SpecialListSheet {

namespace {
// Used by both Roles and Title, so a word added here makes a column and marks a title row alike.
// The same goes for CountyTest.
const CellTest NameTest = AnyOf({Is(QStringLiteral("姓名")), Has(QStringLiteral("选手")), Has(QStringLiteral("运动员")),
                                 IsUpper(QStringLiteral("NAME"))});
const CellTest CountyTest = AnyOf({Has(QStringLiteral("县区")), Has(QStringLiteral("区县")), Has(QStringLiteral("县、区")),
                                   Has(QStringLiteral("区、县")), Has(QStringLiteral("二级")),
                                   HasUpper(QStringLiteral("COUNTY"))});
} // namespace

// The order is fixed by the index constants (Name, Unit, Sport and so on) that row[...] and
// columns[...] use. A role moved or inserted here without them would make the readers take the
// wrong cell.
const std::vector<SheetImport::Role> Roles = {
    {QStringLiteral("name"), NameTest},
    {QStringLiteral("unit"),
     AnyOf({Is(QStringLiteral("单位")), Is(QStringLiteral("注册单位")), Is(QStringLiteral("注册机构")),
            Is(QStringLiteral("代表单位")), IsUpper(QStringLiteral("UNIT"))})},
    {QStringLiteral("gender"), AnyOf({Has(QStringLiteral("性别")), HasUpper(QStringLiteral("GENDER"))})},
    {QStringLiteral("sport"), AnyOf({Has(QStringLiteral("项目")), HasUpper(QStringLiteral("SPORT"))})},
    {QStringLiteral("idcardno"), AnyOf({Has(QStringLiteral("身份证")), HasUpper(QStringLiteral("IDCARD"))})},
    {QStringLiteral("enrollid"),
     AnyOf({Has(QStringLiteral("注册号")), Has(QStringLiteral("注册证号")), HasUpper(QStringLiteral("ENROLLID"))})},
    {QStringLiteral("unit2"), CountyTest},
};

// "从训单位" makes a title row but no unit column; "代表单位", "UNIT", "SPORT" and "ENROLLID"
// make columns but no title row.
const SheetImport::CellTest Title = Either({
    NameTest,
    AnyOf({Is(QStringLiteral("单位")), Is(QStringLiteral("从训单位")), Is(QStringLiteral("注册单位")),
           Is(QStringLiteral("注册机构")), Has(QStringLiteral("项目")), Has(QStringLiteral("性别")),
           HasUpper(QStringLiteral("GENDER")), Has(QStringLiteral("身份证")), HasUpper(QStringLiteral("IDCARD")),
           Has(QStringLiteral("注册号")), Has(QStringLiteral("注册证号"))}),
    CountyTest,
});

// Gives one of three SQL conditions on the athlete rows. Each begins with " and", so it must
// follow an existing condition, in a query that names its table a.
QString Addon(bool noSourceGroups, bool noPlainGroups)
{
    // Tested first, so it decides when both flags are set. Types 11 and 13 are held to fType 0 and
    // 1 here, and types above 20 drop out.
    if (noSourceGroups)
        return QStringLiteral(" and ( (a.AthleteType in (11,13) and fType in (0,1) ) ") +
               QStringLiteral(" or ( a.AthleteType=12 and a.fType=0  and Status>=2 ) ") +
               QStringLiteral(" or ( a.AthleteType=12 and a.fType=1 ) ) ");
    // Leaves just the types above 20 with Status 2 or more, which is the last branch of the
    // general condition below.
    if (noPlainGroups)
        return QStringLiteral(" and  a.AthleteType>20 and a.Status>=2  ");
    // The widest of the three: types 11 and 13 whatever their fType, type 12 with fType 1, 3 or 4,
    // or with fType 0 from Status 2 up, and types above 20 from Status 2 up.
    return QStringLiteral(" and ( a.AthleteType in (11,13) ") +
           QStringLiteral(" or ( a.AthleteType=12 and a.fType=0  and Status>=2 ) ") +
           QStringLiteral(" or ( a.AthleteType=12 and a.fType in (1,3 ))  ") +
           QStringLiteral(" or ( a.AthleteType=12 and a.fType=4 )  ") +
           QStringLiteral(" or ( a.AthleteType>20 and a.Status>=2 ) ) ");
}

// Picks the condition by counting the sport's groups twice, once for each value of fromSource. A
// flag is set by a count that came back as 0.
QString ChooseAddon(TDM &dm, const QString &orgID, int gameID, const QString &sportID)
{
    // A failed count, or one without rows, leaves its flag clear.
    auto noGroups = [&](bool fromSource) {
        const JsonPtr rows =
            dm.QueryRows(QStringLiteral("Counts"), ListsSql::SportGroupCountSql(orgID, gameID, sportID, fromSource));
        // The row must be there before its 0 counts, since a query that told nothing would
        // otherwise narrow the condition.
        return rows && rows->is_array() && !rows->empty() && TDM::ReadArrayInt(*rows, 0, QStringLiteral("Counts")) == 0;
    };
    bool noSource = false;
    bool noPlain = false;
    // Without a sport there is nothing to count: both flags stay clear and the widest condition is
    // used.
    if (!sportID.isEmpty()) {
        noSource = noGroups(true);
        noPlain = noGroups(false);
    }
    return Addon(noSource, noPlain);
}

// The data end where name, unit and sport are all blank, so a row with just an ID card number or a
// county ends them too. A row with a name is sent even when its unit is empty.
SheetImport::Verdict ReadRow(SheetImport::Row &row)
{
    row[Unit] = CleanUnit(row[Unit]);
    if (AllEmpty({row[Name], row[Unit], row[Sport]}))
        return Verdict::Stop;
    if (row[Name].isEmpty())
        return Verdict::Skip;
    return Verdict::Send;
}

// Numbers go out as text. The key listtype carries listKind, while listType goes out as type;
// sport is the row's own text, sportid the list's.
Json Request(const SheetImport::Row &row, const List &list, const QString &orgID, const QString &functionPass)
{
    Json body = Json::object();
    body["rowno"] = JsonStr(QString::number(row.number));
    body["orgid"] = JsonStr(orgID);
    body["gameid"] = JsonStr(QString::number(list.gameID));
    body["listtype"] = JsonStr(QString::number(list.listKind));
    body["type"] = JsonStr(QString::number(list.listType));
    body["athletetype"] = JsonStr(QString::number(list.athleteType));
    body["sport"] = JsonStr(row[Sport]);
    body["name"] = JsonStr(row[Name]);
    body["sportid"] = JsonStr(list.sportID);
    body["idcardno"] = JsonStr(row[IdCard]);
    // The units are sent when there is no ID card number. With one, both keys are missing from the
    // body, not empty.
    if (row[IdCard].isEmpty()) {
        body["unit"] = JsonStr(row[Unit]);
        body["unit2"] = JsonStr(row[Unit2]);
    }
    // The SQL condition goes along just for athlete type -1; for other types the key is absent.
    if (list.athleteType == -1)
        body["addon"] = JsonStr(list.addon);
    body["functionpass"] = JsonStr(functionPass);
    return body;
}

// Keeps the default confirmLead, so the user is asked before the first row, unlike with the record
// breaks. list is copied into the request hook, while dm is held by reference and must outlive the
// profile.
SheetImportProfile Profile(TDM &dm, const List &list)
{
    SheetImportProfile profile;
    profile.title = Title;
    profile.titleMissingMessage =
        QStringLiteral("未匹配到标题行，无法导入！\r标题行第1列必须包含（姓名、项目、身份证）等字样");
    profile.roles = Roles;
    // A name column alone is not enough: a unit or an ID card column has to come with it.
    profile.required = [](const Columns &columns) {
        return columns[Name] > 0 && (columns[Unit] > 0 || columns[IdCard] > 0);
    };
    profile.requiredMissingMessage = QStringLiteral("缺少必要的数据列（姓名、单位、身份证号等），无法导入！");
    // The gender and registration-number columns only keep their headers from later tests.
    profile.readRoles = {Name, Unit, Unit2, Sport, IdCard};
    profile.readRow = ReadRow;
    profile.request = [&dm, list](const SheetImport::Row &row) {
        return SheetImport::Request{QStringLiteral("APP_Add_Entry_SpecialList"), UrlPath({dm.StaffID}),
                                    Request(row, list, dm.OrgID, dm.FunctionPass)};
    };
    profile.policy = FailurePolicy::AskEachTime;
    profile.askWithRowNumber = true;
    profile.stopQuestion = QStringLiteral("\r\r报名运动员黑名单添加失败，是否终止导入进程？");
    profile.act = QStringLiteral("添加报名运动员黑名单");
    return profile;
}

} // namespace SpecialListSheet

// ---- award scores --------------------------------------------------------------------------

namespace AwardScoreSheet {

namespace {
const CellTest DelegationTest = AnyOf({Is(QStringLiteral("单位")), Is(QStringLiteral("代表团")),
                                       Is(QStringLiteral("代表队")), Is(QStringLiteral("队伍"))});
// Kept apart from "SPORT", which Roles adds for the column and Title leaves out.
const CellTest SportWords = AnyOf({Has(QStringLiteral("项目")), Has(QStringLiteral("大项")), Has(QStringLiteral("单项"))});
// One character anywhere in the header is enough, so "大赛分" and "参赛分" both pass.
const CellTest ScoreTest = AnyOf({Has(QStringLiteral("分")), HasUpper(QStringLiteral("SCORE"))});
const CellTest GoldenTest = AnyOf({Has(QStringLiteral("牌")), HasUpper(QStringLiteral("GOLDEN"))});
} // namespace

const std::vector<SheetImport::Role> Roles = {
    {QStringLiteral("delegation"), DelegationTest},
    {QStringLiteral("sport"), Either({SportWords, AnyOf({HasUpper(QStringLiteral("SPORT"))})})},
    {QStringLiteral("score"), ScoreTest},
    {QStringLiteral("golden"), GoldenTest},
};

// As the columns, but "SPORT" alone marks no title row.
const SheetImport::CellTest Title = Either({DelegationTest, SportWords, ScoreTest, GoldenTest});

// listType decides whether a sport is needed: with 0 a row may leave it blank, with another value
// such a row is skipped. Either way it needs a delegation and a score or medal text.
SheetImport::Verdict ReadRow(SheetImport::Row &row, int listType)
{
    // Trimmed again because cutting "体育局" can bare a blank: "某市 体育局" leaves "某市 ", which becomes
    // "某市".
    row[Delegation] = TrimText(CleanUnit(row[Delegation]));
    if (AllEmpty({row[Delegation], row[Sport], row[Score], row[Golden]}))
        return Verdict::Stop;
    // A row with delegation and score but no sport is sent for listType 0 and skipped for listType
    // 1.
    if (row[Delegation].isEmpty() || (listType != 0 && row[Sport].isEmpty()) ||
        AllEmpty({row[Score], row[Golden]}))
        return Verdict::Skip;
    return Verdict::Send;
}

// Score and medal text go out as the sheet has them, without a number check; the one that is
// missing is sent as "".
Json Request(const SheetImport::Row &row, const QString &orgID, const QString &gameID, int listType,
             const QString &functionPass)
{
    Json body = Json::object();
    body["orgid"] = JsonStr(orgID);
    body["gameid"] = JsonStr(gameID);
    body["listtype"] = JsonStr(QString::number(listType));
    body["delegation"] = JsonStr(row[Delegation]);
    body["sport"] = JsonStr(row[Sport]);
    body["score"] = JsonStr(row[Score]);
    body["golden"] = JsonStr(row[Golden]);
    body["functionpass"] = JsonStr(functionPass);
    return body;
}

SheetImportProfile Profile(TDM &dm, const QString &gameID, int listType)
{
    SheetImportProfile profile;
    profile.title = Title;
    profile.titleMissingMessage =
        QStringLiteral("未匹配到标题行，无法导入！\r标题行第1列必须包含（单位、项目、分）等字样");
    profile.roles = Roles;
    // The delegation plus one of the other three columns is enough to start; ReadRow then judges
    // each row by its own cells.
    profile.required = [](const Columns &columns) {
        return columns[Delegation] > 0 && (columns[Sport] > 0 || columns[Score] > 0 || columns[Golden] > 0);
    };
    profile.requiredMissingMessage = QStringLiteral("缺少必要的数据列（单位、项目、大赛分、参赛分等），无法导入！");
    // The frame passes a reader nothing but the row, so the list type is bound in here by value.
    profile.readRow = [listType](SheetImport::Row &row) { return ReadRow(row, listType); };
    // The logged-in organisation always, whatever organisation the caller names.
    profile.request = [&dm, gameID, listType](const SheetImport::Row &row) {
        return SheetImport::Request{QStringLiteral("APP_Add_Game_AwardScore"), UrlPath({dm.StaffID}),
                                    Request(row, dm.OrgID, gameID, listType, dm.FunctionPass)};
    };
    // Nothing is written into the workbook; each failed row asks whether to stop, without naming
    // its row number, since askWithRowNumber stays off.
    profile.policy = FailurePolicy::AskEachTime;
    profile.stopQuestion = QStringLiteral("\r\r加分分值添加失败，是否终止导入进程？");
    profile.act = QStringLiteral("添加加分分值");
    return profile;
}

} // namespace AwardScoreSheet
