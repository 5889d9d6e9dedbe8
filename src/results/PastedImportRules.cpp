/*
 * Turns pasted result tables into the JSON records and URL parts of an import. RunRefusal checks
 * the choices before a run, then ParsePastedLine maps each line's cells to fields by the chosen
 * captions. LineRecord builds one record per line, while kind 1 gathers its lines through
 * HeatAssembly::Take and gets a single record from Record at the end. Kind 9 needs TakeOrder first
 * for the start order it passes to LineRecord. HeatAssembly alone keeps state between calls.
 */
#include "PastedImportRules.h"

#include "PastedTable.h"
#include "TextUtil.h"
#include "UrlPath.h"

namespace ImportRules {

namespace {

struct Column
{
    const char16_t *caption;
    const char *kinds; // per kind 0..9: E enabled, - disabled; nullptr: always enabled
};

// The index is the column number, and the first 21 rows must stay in the order of Field, since
// ParsePastedLine uses one number for both. A letter's position is the kind: "EEEEEE-EEE" disables
// 队伍或单位 for kind 6 alone. Captions double as lookup keys for the chosen columns, so no two rows
// may share one.
const Column Columns[ColumnCount] = {
    {u"队伍或单位", "EEEEEE-EEE"}, {u"名次", "EEEEEE---E"},       {u"比赛成绩", "EEEEEE--EE"},
    {u"破纪录类别", "EEEEEE--EE"}, {u"参赛运动员", "EEEEEE-EEE"}, {u"性别", "---EEEEEE-"},
    {u"年龄组", "---EEEEEE-"},     {u"参赛小项", "---EEEEEE-"},   {u"比赛日期", "---EEEE-E-"},
    {u"比赛时间", "---EEEE-E-"},   {u"赛程赛次", "----EEE-E-"},   {u"比赛场次", "----EEE-E-"},
    {u"组次", "-EE-EE----"},       {u"道次或出场序", "-EE-EE---E"}, {u"身份证号", "-------E--"},
    {u"注册号", "-------E--"},     {u"出生日期", "-------E--"},   {u"原纪录", "--------E-"},
    {u"明细标题", "-E-------E"},   {u"成绩明细", "-E-------E"},   {u"名次更新", "---------E"},
    {u"不导入列1", nullptr},       {u"不导入列2", nullptr},       {u"不导入列3", nullptr},
    {u"不导入列4", nullptr},       {u"不导入列5", nullptr},       {u"不导入列6", nullptr}};

// Indexed by kind. Kinds 0 and 3 share an interface, as do 2 and 5; LineRecord gives each pair the
// same fields apart from scheduleid.
const char *const Interfaces[KindCount] = {
    "APP_Add_VRS_RankList",   "APP_Add_VRS_ResultList_Heat", "APP_Add_VRS_StartList", "APP_Add_VRS_RankList",
    "APP_Add_VRS_ResultList", "APP_Add_VRS_StartList",       "APP_Add_VRS_Schedule",  "APP_Add_VRS_AthleteInfo",
    "APP_Add_VRS_RecordList", "APP_Add_VRS_ResultList_Order"};

// Keys are added in call order, which the service reads them in.
class Body
{
public:
    Body &operator()(const char *key, const QString &value)
    {
        json[key] = JsonStr(value);
        return *this;
    }
    // Takes literals straight into the JSON, so that a fixed field such as "venue" is present even
    // without a value.
    Body &operator()(const char *key, const char *value)
    {
        json[key] = value;
        return *this;
    }
    Json json = Json::object();
};

const QString Failed = QStringLiteral("\r添加成绩数据失败！\r");

} // namespace

QString ColumnCaption(int column)
{
    return column >= 0 && column < ColumnCount ? QString::fromUtf16(Columns[column].caption) : QString();
}

bool ColumnEnabled(int column, int kind)
{
    if (column < 0 || column >= ColumnCount)
        return false;
    // The null test must come before the lookup below, which would otherwise read through a null
    // pointer.
    if (!Columns[column].kinds)
        return true;
    return kind >= 0 && kind < KindCount && Columns[column].kinds[kind] == 'E';
}

std::optional<PastedLine> ParsePastedLine(const QString &line, const QStringList &columns)
{
    if (line.contains(QStringLiteral("【")) || TrimText(line).isEmpty())
        return std::nullopt;
    QStringList cells = PastedTable::SplitPastedRow(line);
    if (cells.size() < 3)
        return std::nullopt;
    // A cell of just ~ stands for an empty one and keeps the cells after it in position.
    for (QString &cell : cells)
        if (cell == QStringLiteral("~"))
            cell.clear();
    PastedLine out;
    // A field's cell is found through the position of its caption among the chosen columns. With
    // 队伍或单位, 不导入列1, 比赛成绩 chosen and cells A, x, 9.58, Delegation gets A, Result gets 9.58 and x
    // feeds no field. A caption not chosen, or a cell missing at the line's end, leaves the field
    // empty.
    for (int c = 0; c < FieldCount; ++c) {
        const int p = columns.indexOf(ColumnCaption(c));
        if (p >= 0 && p < cells.size())
            out.f[size_t(c)] = cells[p];
    }
    QString &athletes = out.f[Athletes];
    athletes.replace(QStringLiteral("；"), QStringLiteral(";"));
    QString &gender = out.f[Gender];
    if (gender == QStringLiteral("男"))
        gender = QStringLiteral("男子");
    else if (gender == QStringLiteral("女"))
        gender = QStringLiteral("女子");
    else if (gender == QStringLiteral("男女") || gender == QStringLiteral("混"))
        gender = QStringLiteral("混合");
    return out;
}

QString ImportTitleLine(const QStringList &columns)
{
    return PastedTable::TitleLine(columns, QStringLiteral(" "));
}

QString KindInterface(int kind)
{
    return kind >= 0 && kind < KindCount ? QString::fromLatin1(Interfaces[kind]) : QString();
}

// Tests run in order and the first to fail gives the message, so the kind is known to be in range
// when the later ones use it.
QString RunRefusal(int kind, int scheduleNo, bool sportChosen, const QStringList &columns)
{
    if (kind < 0 || kind >= KindCount)
        return QStringLiteral("请选择成绩类别");
    // Kind 9 posts the schedule item too, so it needs one like the single-item kinds.
    if ((kind <= 2 || kind == 9) && scheduleNo < 0)
        return QStringLiteral("请选择合适的日程项");
    if (!sportChosen)
        return QStringLiteral("请先选择比赛项目!");
    if (!columns.contains(ColumnCaption(Delegation)))
        return QStringLiteral("导入的资料项必须包含有队伍或单位！");
    // Skipped columns count towards the three, which is also the fewest cells ParsePastedLine
    // accepts.
    if (columns.size() < 3)
        return QStringLiteral("选择的资料项太少！");
    if (kind == 8 && !columns.contains(ColumnCaption(RecordType)))
        return QStringLiteral("导入的资料项必须包含有破纪录类别！");
    return QString();
}

// Kinds 7 and 8 have their own text; the others share Failed, which also opens the messages of the
// HeatAssembly checks.
QString FailureText(int kind)
{
    if (kind == 7)
        return QStringLiteral("\r添加运动员信息失败！\r");
    if (kind == 8)
        return QStringLiteral("\r添加破纪录明细数据失败！\r");
    return Failed;
}

QString KindAct(int kind)
{
    if (kind == 7)
        return QStringLiteral("添加运动员信息");
    if (kind == 8)
        return QStringLiteral("添加破纪录明细数据");
    return QStringLiteral("添加成绩数据");
}

QString FinalMessage(int kind)
{
    return kind == 1 ? QStringLiteral("导入完成！\r\r成绩已自动发布！")
                     : QStringLiteral("导入完成！\r\r请自行确认所导入的成绩，完成成绩发布！");
}

QString RecordUrl(int kind, const ImportTarget &target)
{
    // These two kinds carry staffid inside the record instead.
    if (kind == 1 || kind == 9)
        return QString();
    return UrlPath({target.orgID, target.staffID});
}

// Writes the common keys first, then those of the kind, and functionpass last. Keys the pasted
// table has no column for go out with fixed text. Kind 1 has no case here and would get the common
// keys alone.
Json LineRecord(int kind, const PastedLine &l, const ImportTarget &t, int orderNo)
{
    const QString schedule = QString::number(t.scheduleNo);
    // Any text in the record column raises the flag: an empty RecordType gives "0", "WR" gives
    // "1".
    const QString flag = l[RecordType].isEmpty() ? QStringLiteral("0") : QStringLiteral("1");
    Body b;
    b("orgid", t.orgID);
    if (kind == 9)
        b("staffid", t.staffID);
    b("gameid", t.gameID)("sportid", t.sportID)("groupname", l[Group])("gender", l[Gender]);
    switch (kind) {
    case 0:
    case 3:
        if (kind == 0)
            b("scheduleid", schedule);
        b("eventname", l[Event])("delegationname", l[Delegation])("gamedate", l[Date])("resulttime", l[Time]);
        b("result", l[Result])("place", l[Place])("recordstatus", flag)("recordtype", l[RecordType])("venue", "");
        b("athletenames", l[Athletes])("athleteids", "");
        break;
    case 4:
        b("eventname", l[Event])("round", l[Round])("phase", l[Phase])("delegationname", l[Delegation]);
        b("heatno", l[HeatNo])("laneno", l[LaneNo])("lotno", "")("lotcode", "")("lotno_against", "");
        b("lotcode_against", "")("result", l[Result])("place", l[Place])("place_group", "0");
        b("recordStatus", flag)("recordtype", l[RecordType])("result1", "")("result2", "")("winflag", "0");
        b("place_against", "0")("gamedate", l[Date])("starttime", l[Time])("venue", "")("matchcode", "");
        b("detailsinfo", "")("delegationname_against", "")("athletenames", l[Athletes]);
        b("athletenames_against", "")("athleteids", "");
        break;
    case 2:
    case 5:
        if (kind == 2)
            b("scheduleid", schedule);
        b("eventname", l[Event])("delegationname", l[Delegation])("deleteflag", "1")("round", l[Round]);
        b("phase", l[Phase])("heatno", l[HeatNo])("laneno", l[LaneNo])("lotno", "")("lotcode", "");
        b("lotno_against", "")("lotcode_against", "")("gamedate", l[Date])("starttime", l[Time])("venue", "");
        b("matchcode", "")("delegationname_against", "")("athletenames", l[Athletes]);
        b("athletenames_against", "")("athleteids", "");
        break;
    case 6:
        b("eventname", l[Event])("gamedate", l[Date])("starttime", l[Time])("round", l[Round])("phase", l[Phase]);
        b("venue", "")("isfinal", "0");
        break;
    case 7:
        b("delegationname", l[Delegation])("athleteid", "")("name", l[Athletes])("birthyear", l[Birthday]);
        b("height", "")("weight", "")("schollgrade", "")("shirtno", "")("bibid", "")("idcardno", l[IDCard]);
        b("regid", l[EnrollID])("eventname", l[Event]);
        break;
    case 8:
        b("eventname", l[Event])("delegationname", l[Delegation])("round", l[Round])("phase", l[Phase]);
        b("result", l[Result])("resultold", l[ResultOld])("recordbreak", l[RecordType])("gamedate", l[Date]);
        b("resulttime", l[Time])("athletenames", l[Athletes]);
        break;
    case 9:
        b("eventname", l[Event])("round", l[Round])("phase", l[Phase])("scheduleid", schedule)("heatno", "1");
        b("orderno", QString::number(orderNo))("delegationname", l[Delegation])("athletenames", l[Athletes]);
        b("result", l[Result])("place", l[Place])("recordbreak", l[RecordType])("titles", l[Titles]);
        b("details", l[Details])("gamedate", l[Date])("resulttime", l[Time])("venue", "");
        // An empty cell leaves this key out altogether, while the other fields are sent empty.
        if (!l[Places].isEmpty())
            b("allplaces", l[Places]);
        break;
    default:
        break;
    }
    b("functionpass", t.pass);
    return b.json;
}

// ---- heat assembly ----

Check HeatAssembly::takeTitles(const PastedLine &line, const QString &stopText)
{
    // The first non-empty title is kept and later ones must equal it; lines without a title pass.
    // After "A", both "" and "A" go through, while "B" returns Stop.
    const QString &lineTitles = line[Titles];
    if (!titles.isEmpty() && !lineTitles.isEmpty() && titles != lineTitles)
        return {Check::Stop, stopText};
    if (titles.isEmpty() && !lineTitles.isEmpty())
        titles = lineTitles;
    return {};
}

// Rows, details and last are written only after every check has passed, so a refused line adds no
// lane. Text that is no number returns Ask; a conflict or a lane out of range returns Stop.
Check HeatAssembly::Take(const PastedLine &line)
{
    int heat = 0;
    if (!TryParseInt(line[HeatNo], heat))
        return {Check::Ask, Failed + QStringLiteral("组次信息必须为数字类别！")};
    // -1 means no heat is fixed yet. With lines of heat 3, 3 and 4, the first sets batchHeat to 3,
    // the second agrees and the third returns Stop. The comparison needs both numbers above 0.
    if (batchHeat == -1) {
        if (heat != -1)
            batchHeat = heat;
    } else if (batchHeat > 0 && heat > 0 && batchHeat != heat) {
        return {Check::Stop, Failed + QStringLiteral("\r该操作类别只接受同一组次的成绩！")};
    }
    int lane = 0;
    if (!TryParseInt(line[LaneNo], lane))
        return {Check::Ask, Failed + QStringLiteral("道次信息必须为数字类别！")};
    // The lane is the index into rows and details, which hold 100 entries each, so 0 to 99 is the
    // full range.
    if (lane < 0 || lane > 99)
        return {Check::Stop, Failed + QStringLiteral("\r道次信息不符合规范要求！")};
    if (const Check c = takeTitles(line, Failed + QStringLiteral("\r各道次明细标题必须一致！")); c.kind != Check::Ok)
        return c;
    // Even a line with empty fields leaves its four bars here, which is how Record tells a taken
    // lane from an unused one. Place 1, team A, athlete B, result 9.58 and no record give
    // 1|A|B|9.58| with the last part empty. A second line for the same lane replaces the first.
    rows[size_t(lane)] = line[Place] + u'|' + line[Delegation] + u'|' + line[Athletes] + u'|' + line[Result] + u'|' +
                         line[RecordType];
    if (!titles.isEmpty() && !line[Details].isEmpty())
        details[size_t(lane)] = line[Details];
    last = line;
    return {};
}

// Leaves rows, batchHeat and last alone: kind 9 posts its lines one by one, and only the titles
// have to agree across them.
Check HeatAssembly::TakeOrder(const PastedLine &line, int &order)
{
    if (!TryParseInt(line[LaneNo], order))
        return {Check::Ask, Failed + QStringLiteral("出场序号信息必须为数字类别！")};
    if (order < 0 || order > 99)
        return {Check::Stop, Failed + QStringLiteral("\r出场序号信息不符合规范要求！")};
    return takeTitles(line, Failed + QStringLiteral("\r各序号明细标题必须一致！"));
}

Json HeatAssembly::Record(const ImportTarget &t) const
{
    // Group, gender, event, round and phase come from the last line taken, as the record has one
    // key for each. With no line taken they are empty and heatno is -1.
    const PastedLine l = last.value_or(PastedLine());
    Body b;
    b("orgid", t.orgID)("staffid", t.staffID)("gameid", t.gameID)("sportid", t.sportID)("groupname", l[Group]);
    b("gender", l[Gender])("eventname", l[Event])("round", l[Round])("phase", l[Phase]);
    b("scheduleid", QString::number(t.scheduleNo))("heatno", QString::number(batchHeat))("titles", titles);
    for (int n = 0; n < 100; ++n) {
        if (rows[size_t(n)].isEmpty())
            continue;
        // Lane 4 gives the keys lane4 and details4; unused lanes give none.
        b.json[ToUtf8(QStringLiteral("lane") + QString::number(n))] = JsonStr(rows[size_t(n)]);
        b.json[ToUtf8(QStringLiteral("details") + QString::number(n))] = JsonStr(details[size_t(n)]);
    }
    b("gamedate", "")("resulttime", "")("venue", "")("functionpass", t.pass);
    return b.json;
}

// ---- temporary lists ----

QString RankTempClearUrl(const QString &orgID, const QString &gameID, const QString &staffID, const QString &pass,
                         const QString &sportID, const QString &scheduleID)
{
    return UrlPath({orgID, gameID, staffID + u'|' + pass, sportID, scheduleID});
}

Json RecordTempClearBody(const QString &orgID, const QString &gameID, const QString &sportID,
                         const QString &scheduleID, const QString &docType, const QString &pass)
{
    Body b;
    b("orgid", orgID)("gameid", gameID)("sportid", sportID)("scheduleid", scheduleID)("doctype", docType);
    b("functionpass", pass);
    return b.json;
}

Json ExtractBody(const QString &orgID, const QString &gameID, const QString &sportID, const QString &scheduleID,
                 const QString &docType, const QString &pass)
{
    // Same fields as RecordTempClearBody, but the document type goes under fromdoctype.
    Body b;
    b("orgid", orgID)("gameid", gameID)("sportid", sportID)("scheduleid", scheduleID)("fromdoctype", docType);
    b("functionpass", pass);
    return b.json;
}

bool DocumentChosen(const QString &docScheduleID)
{
    // -1 counts as no selection, just as the empty text does.
    return !docScheduleID.isEmpty() && docScheduleID != QStringLiteral("-1");
}

} // namespace ImportRules
