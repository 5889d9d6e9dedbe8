/*
 * Builds the papers about one person as report documents: athlete forms, staff forms and a medical
 * record. A paper trims its id, reads its main record and only then lays out the form, as later
 * requests and the title of a staff paper depend on values in that record. An empty id, a failed
 * query or a missing record ends in a paper with a title and one sentence, so the caller gets a
 * document in these cases too. Once the record is there, a failed photo read leaves the photo
 * empty and a failed list read puts a note in that list, while the rest of the paper is still
 * built.
 */
#include "ReportPapers.h"

#include "ReportPaperSql.h"
#include "ReportSession.h"
#include "TextUtil.h"
#include "UrlPath.h"

namespace Paginex {

namespace {

QString S(const char *text)
{
    return QString::fromUtf8(text);
}

// The one row a paper is about, or why there is none.
struct Record
{
    // False with a reason in error when the query failed. When true, found tells whether the query
    // gave a row.
    bool ok = false;
    QString error;
    bool found = false;
    Json row;
    // Gives empty text for a field the row lacks, and for every field while no row has been read.
    QString operator[](const char *field) const { return RowValue(row, S(field)); }
};

Record readRecord(ReportSession &session, const QString &fields, const QString &sql)
{
    Record r;
    const QueryOutcome q = session.Query(fields, sql);
    if (!q.ok) {
        r.error = q.message;
        return r;
    }
    r.ok = true;
    // Only the first row counts, and it must be an object because RowValue reads fields from
    // objects alone.
    if (q.rows.is_array() && !q.rows.empty() && q.rows.front().is_object()) {
        r.found = true;
        r.row = q.rows.front();
    }
    return r;
}

std::shared_ptr<ReportDocument> titled(const QString &title)
{
    auto doc = std::make_shared<ReportDocument>();
    doc->title = title;
    // The heading is added at once, so whatever a paper appends later stands below it.
    doc->AddText(title, 5, Align::Center, true);
    return doc;
}

// The paper names its files by its title and the person's name.
void nameFiles(ReportDocument &doc, const QString &name)
{
    const QString person = TrimText(name);
    // Only printTitle gets the name; the title shown on the paper stays as it was.
    doc.printTitle = person.isEmpty() ? doc.title : doc.title + u'-' + person;
}

// A paper with its title and one sentence in place of the form.
std::shared_ptr<ReportDocument> notePaper(const QString &title, const QString &note)
{
    auto doc = titled(title);
    doc->AddText(note, 2, Align::Center);
    return doc;
}

// The paper for a record that could not be read, or is not there; nullptr when it is there.
std::shared_ptr<ReportDocument> unreadPaper(const QString &title, const Record &r, const QString &id,
                                            const QString &what)
{
    // A failed query also leaves found false, so it has to be tested first or it would be reported
    // as a missing record.
    if (!r.ok)
        return notePaper(title, FailedQueryNote(r.error));
    if (!r.found)
        return notePaper(title, MissingRecordNote(id, what));
    return nullptr;
}

// Pairs two to a row beside the photo, three to a row below it.
void pack(ReportGrid &grid, const QList<GridPair> &pairs)
{
    for (qsizetype i = 0; i < pairs.size();) {
        // The row count is read anew on each pass, since Add makes the grid grow. With a photo
        // cell, 16 pairs give four rows of two, then rows of three, three and two. A second call
        // on the same grid goes on from the rows already there.
        const qsizetype perRow = grid.photoCell && grid.rows.size() < 4 ? 2 : 3;
        grid.Add(pairs.mid(i, perRow));
        i += perRow;
    }
}

// A list under a bold sub-heading; a failed or empty read says so in place of its rows.
void addList(ReportDocument &doc, const QString &heading, const QueryOutcome &q, const QString &fields,
             const QString &captions, const QString &widths)
{
    doc.AddText(heading, 2, Align::Left, true);
    const QList<ColumnSpec> columns = ParseColumns(fields, captions, widths);
    std::shared_ptr<ReportTable> table;
    if (q.ok) {
        table = TableFromRows(columns, q.rows);
        // The rows are empty only when the query gave none, as headings and totals need at least
        // one record.
        if (table->rows.isEmpty())
            table->note = S("暂无%1记录。").arg(heading);
    } else {
        table = std::make_shared<ReportTable>();
        table->columns = columns;
        // Both markers are filled in one step, so a "%1" inside the message stays as it is.
        table->note = S("%1读取失败：%2").arg(heading, TrimText(q.message));
    }
    doc.AddTable(table);
}

QByteArray photoOf(const QueryOutcome &q)
{
    // Every failure ends in empty bytes, which the grid takes as no stored picture.
    if (!q.ok || !q.rows.is_array() || q.rows.empty())
        return {};
    return QByteArray::fromBase64(RowValue(q.rows.front(), S("photo")).toLatin1());
}

// The first photo title of the kind, when the page would show that photo by itself.
QString firstPhotoID(ReportSession &session, const QString &orgID, const QString &kind)
{
    const QueryOutcome titles = session.Get(S("APP_Get_Athlete_PhotoTitles"), UrlPath({orgID, kind}), false);
    // An empty id tells the caller that there is no photo to ask for.
    if (!titles.ok || !titles.rows.is_array() || titles.rows.empty())
        return {};
    return TrimText(RowValue(titles.rows.front(), S("photoid")));
}

// ---- athletes ----

QList<GridPair> athleteHead(const Record &a, bool parents)
{
    // An empty or unreadable value counts as 0 and shows as "否".
    const bool nonLocal = ParseInt(TrimText(a["fSFSWHJ"]), 0) > 0;
    const QString phone = TrimText(a["fJZSJ"]).isEmpty() ? a["fJZDH"] : a["fJZSJ"];
    // The order is the layout: pack sets the first eight pairs beside the photo and the others
    // below it.
    QList<GridPair> pairs = {{S("姓名"), a["fxm"]},       {S("性别"), a["fxb"]},
                             {S("出生年月"), a["fcsny"]}, {S("身份证号"), a["idcardno"]},
                             {S("参赛年龄"), a["fGl"]},   {S("籍贯"), a["fQG"]},
                             {S("注册单位"), a["fdbdw"]}, {S("注册项目"), a["fcsxm"]},
                             {S("教练"), a["fXJLXM"]},    {S("训练地点"), a["fXTXMC"]},
                             {S("注册号"), a["fZJZCH"]},  {S("学籍号"), a["fXJDAH"]},
                             {S("年级"), a["fBKDD"]},     {S("外地户籍"), nonLocal ? S("是") : S("否")}};
    // Added at the end, so the other pairs keep their places whether or not the parents are shown.
    if (parents)
        pairs << GridPair{S("家长姓名"), a["fjzxm"]} << GridPair{S("家长电话"), phone};
    return pairs;
}

QString schoolState(const Record &a)
{
    // The fallback is -1 because 0 is a real status: an empty value must not show as "在校".
    const int status = ParseInt(TrimText(a["SchoolStatus"]), -1);
    if (status == 0)
        return S("在校");
    if (status == 6 || status == 7)
        return S("集训");
    // The select has turned the other known statuses into text; for an unknown one this is empty.
    return a["TrainingType"];
}

QList<GridPair> schoolBlock(const Record &a)
{
    const QString feeType = TrimText(a["BoardFeeType"]);
    const QString feeStandard = TrimText(a["BoardStandard"]);
    // The slash appears only between two filled parts: "A" and "B" give "A/B", while "A" alone
    // stays "A".
    const QString fee =
        feeType.isEmpty() || feeStandard.isEmpty() ? feeType + feeStandard : feeType + u'/' + feeStandard;
    return {{S("班级"), a["ClassName"]},
            {S("年级"), a["Grade"]},
            {S("入校时间"), a["fXRXSJ"]},
            {S("从训时间"), a["fCXSJ"]},
            {S("类别"), a["Type"]},
            {S("在校状态"), schoolState(a)},
            {S("选送单位"), a["fromUnit"]},
            {S("选送镇区"), a["FromCounty"]},
            {S("选送教练"), a["fromUnitMaster"]},
            {S("学生类别"), a["Quality"]},
            {S("伙食费类别"), fee},
            {S("宿舍"), TrimText(a["DormBuildingNo"]) + TrimText(a["DormRoomNo"])}};
}

QString athleteTitle(AthletePaperKind kind)
{
    switch (kind) {
    case AthletePaperKind::School:
        return S("体校运动员资料表");
    case AthletePaperKind::Approval:
        return S("体校运动员进队离队审批表");
    default:
        return S("运动员注册登记表");
    }
}

void addSchoolLists(ReportSession &session, ReportDocument &doc, const QString &orgID, const Record &a,
                    const QString &athleteID)
{
    // The school id comes from the athlete's record, so that must have been read before.
    const QString path = UrlPath({orgID, a["SchoolID"], athleteID});
    const struct
    {
        const char *heading, *interfaceName;
    } lists[] = {{"家长资料", "APP_School_Get_FamilyList"},
                 {"从训简历", "APP_School_Get_ResumeList"},
                 {"运动等级", "APP_School_Get_LevelList"}};
    // The lists are requested one by one in the order they take on the paper, and a failed one
    // does not stop the next.
    for (const auto &l : lists)
        addList(doc, S(l.heading), session.Get(S(l.interfaceName), path, false), S("title;details"), S("资料;详细情况"),
                S("220L;480L"));
}

// ---- staff ----

QString staffKind(const Record &s)
{
    // A record that was not read has no type, which falls to the general word. StaffPaper relies
    // on this when it builds a title before checking the record.
    switch (ParseInt(TrimText(s["StaffType"]), 0)) {
    case 23:
        return S("教练员");
    case 27:
        return S("裁判员");
    default:
        return S("人员");
    }
}

QList<GridPair> staffPairs(const Record &s)
{
    QList<GridPair> pairs = {{S("姓名"), s["Name"]},           {S("性别"), s["Gender"]},
                             {S("出生年月"), s["birthMonth"]}, {S("身份证号"), s["IDCard"]},
                             {S("单位"), s["Unit"]},           {S("项目"), s["Sport"]},
                             {S("所属体校"), s["SchoolName"]}, {S("工作单位"), s["Department"]},
                             {S("岗位/职务"), s["Duty"]},      {S("职称"), s["Professional"]},
                             {S("学历"), s["Education"]},      {S("专业"), s["Major"]},
                             {S("毕业学校"), s["School"]},     {S("毕业时间"), s["graduateYear"]},
                             {S("开始任教"), s["masterYear"]}, {S("手机/电话号码"), s["Mobile"]},
                             {S("用户权限"), s["PowerName"]},  {S("状态"), s["StatusStr"]}};
    // These six go below the general pairs, for the same type that staffKind names "裁判员".
    if (ParseInt(TrimText(s["StaffType"]), 0) == 27)
        pairs << GridPair{S("裁判级别"), s["JudgeClass"]} << GridPair{S("身高"), s["Height"]}
              << GridPair{S("体重"), s["Weight"]} << GridPair{S("上衣尺码"), s["ShirtSize"]}
              << GridPair{S("裤子尺码"), s["PantsSize"]} << GridPair{S("鞋子尺码"), s["ShoeSize"]};
    return pairs;
}

void addStaffLists(ReportSession &session, ReportDocument &doc, const QString &orgID, const QString &staffID)
{
    // The user and staff id the caller set, as the coach pages ask for these lists.
    const QString path =
        UrlSegment(session.UserID()) + u'|' + UrlSegment(session.UserStaffID()) + u'/' + UrlPath({orgID, staffID});
    // Fields, captions and widths are matched by position, so a column added to one list needs its
    // entry at the same place in the other two.
    const struct
    {
        const char *heading, *interfaceName, *fields, *captions, *widths;
    } lists[] = {
        {"执教简历", "APP_Coach_Get_Resume", "startdate;enddate;years;unit;sport;event;post;bestresult",
         "开始时间;结束时间;执教年限;执教单位;执教专项;执教小项;岗位/职务;最好成绩",
         "76C;76C;60C;120C;70C;70C;70C;130L"},
        {"培训经历", "APP_Coach_Get_Training",
         "startdate;enddate;trainingclass;unit;place;teacher;trainingmode;trainingtype;result",
         "开始时间;结束时间;培训班名称;举办单位;培训地点;培训教师;培训形式;培训级别;培训成绩",
         "76C;76C;110L;100L;70C;60C;60C;60C;60C"},
        {"科研情况", "APP_Coach_Get_Research", "publishdate;content;publication;researchtype;researchlevel;authorrank",
         "成果日期;专著名称或论文名称;期刊名称或出版社名称;成果类别;成果级别;作者排位", "76C;190L;160L;80C;80C;60C"},
    };
    for (const auto &l : lists)
        addList(doc, S(l.heading), session.Get(S(l.interfaceName), path, true), S(l.fields), S(l.captions),
                S(l.widths));
}

} // namespace

QString MissingRecordNote(const QString &id, const QString &what)
{
    // The text in what follows directly after "的", so it brings its own leading space where one is
    // wanted.
    return S("没有找到编号为 ") + id + S(" 的") + what + u'。';
}

std::shared_ptr<ReportDocument> AthletePaper(ReportSession &session, AthletePaperKind kind, const QString &orgID,
                                             const QString &athleteID)
{
    const QString title = athleteTitle(kind);
    const QString id = TrimText(athleteID);
    if (id.isEmpty())
        return notePaper(title, MissingRecordNote(id, S("运动员资料")));
    const Record a = readRecord(session, AthletePaperFields(), AthletePaperSql(orgID, id));
    if (auto unread = unreadPaper(title, a, id, S("运动员资料")))
        return unread;

    auto doc = titled(title);
    nameFiles(*doc, a["fxm"]);
    auto grid = std::make_shared<ReportGrid>();
    // Must be set before pack, which reads it to choose two or three pairs to a row.
    grid->photoCell = true;
    // The photo titles are asked for by the athlete's type, which is known only from the record.
    const QString photoID = firstPhotoID(session, orgID, a["AthleteType"]);
    // With any other id, or none, no photo is requested and the cell stays empty.
    if (photoID == u"0" || photoID == u"11" || photoID == u"20")
        grid->photo = photoOf(session.Get(S("APP_Get_Athlete_Photo"), UrlPath({orgID, id, photoID}), false));
    pack(*grid, athleteHead(a, kind != AthletePaperKind::Approval));
    grid->AddLong(S("备注"), a["fBZ"]);
    // The head and the remark already fill more than four rows, so these twelve pairs go three to
    // a row.
    if (kind == AthletePaperKind::School)
        pack(*grid, schoolBlock(a));
    doc->AddGrid(grid);

    if (kind == AthletePaperKind::School) {
        addSchoolLists(session, *doc, orgID, a, id);
    } else if (kind == AthletePaperKind::Approval) {
        // The county comes first; the sending unit stands in when it is blank.
        const QString area = TrimText(a["FromCounty"]).isEmpty() ? a["fromUnit"] : a["FromCounty"];
        doc->AddText(S("进队"), 2, Align::Left, true);
        auto joining = std::make_shared<ReportGrid>();
        // Without a photo cell the rows take three pairs from the start, so these five make a row
        // of three and one of two.
        pack(*joining, {{S("入队时间"), a["fXRXSJ"]},
                        {S("集训时间"), a["fCXSJ"]},
                        {S("类别"), a["Type"]},
                        {S("招收地区"), area},
                        {S("选送教练"), a["fromUnitMaster"]}});
        doc->AddGrid(joining);
        doc->AddText(S("离队"), 2, Align::Left, true);
        auto leaving = std::make_shared<ReportGrid>();
        pack(*leaving, {{S("在校状态"), schoolState(a)},
                        {S("集训开始"), a["TeamDate"]},
                        {S("集训截止"), a["TeamDateEnd"]},
                        {S("离队时间"), a["leaveschoolDate"]},
                        {S("输送单位"), a["FeedUnit"]},
                        {S("输送类别"), a["FeedType"]}});
        leaving->AddLong(S("离校原因/去向"), a["whyleaveschool"]);
        // The one cell the paper leaves to be written in.
        leaving->AddLong(S("审批意见"), QString(), 3);
        doc->AddGrid(leaving);
    }
    return doc;
}

std::shared_ptr<ReportDocument> StaffPaper(ReportSession &session, StaffPaperKind kind, const QString &orgID,
                                           const QString &staffID)
{
    const QString paperName = kind == StaffPaperKind::Data ? S("资料登记表") : S("注册登记表");
    const QString id = TrimText(staffID);
    if (id.isEmpty())
        return notePaper(S("人员") + paperName, MissingRecordNote(id, S("人员资料")));
    const Record s = readRecord(session, StaffPaperFields(), StaffPaperSql(orgID, id));
    // Built before the record is checked, because the note paper needs a title as well. After a
    // failed read it starts with "人员", as it does for an empty id.
    const QString title = staffKind(s) + paperName;
    if (auto unread = unreadPaper(title, s, id, S("人员资料")))
        return unread;

    auto doc = titled(title);
    nameFiles(*doc, s["Name"]);
    auto grid = std::make_shared<ReportGrid>();
    grid->photoCell = true;
    // Staff photo kinds are the staff type plus 20: type 23 asks for "43" and 27 for "47". An
    // unreadable type asks for "20".
    const QString photoID = firstPhotoID(session, orgID, QString::number(ParseInt(TrimText(s["StaffType"]), 0) + 20));
    // Unlike on the athlete paper, any id that is not empty is fetched.
    if (!photoID.isEmpty())
        grid->photo = photoOf(session.Get(S("APP_Coach_Get_pic"), UrlPath({orgID, id, photoID, S("0")}), false));
    pack(*grid, staffPairs(s));
    doc->AddGrid(grid);
    // The data form ends with the grid; only the registration form makes the further list
    // requests.
    if (kind == StaffPaperKind::Registration)
        addStaffLists(session, *doc, orgID, id);
    return doc;
}

std::shared_ptr<ReportDocument> MedicalPaper(ReportSession &session, const QString &orgID, const QString &athleteID,
                                             const QString &date)
{
    const QString title = S("运动员医疗记录");
    const QString id = TrimText(athleteID);
    const QString day = TrimText(date);
    if (id.isEmpty())
        return notePaper(title, MissingRecordNote(id, S("运动员资料")));
    // Begins with a space because MissingRecordNote puts it straight after the id's "的".
    const QString record = S(" ") + day + S(" 的医疗记录");
    if (day.isEmpty())
        return notePaper(title, MissingRecordNote(id, record));
    // The head of the paper comes from this row. Reading it first also means that an unknown
    // athlete is reported as such and not as a missing medical record.
    const Record a = readRecord(session, AthletePaperFields(), AthletePaperSql(orgID, id));
    if (auto unread = unreadPaper(title, a, id, S("运动员资料")))
        return unread;
    const Record m = readRecord(session, MedicalPaperFields(), MedicalPaperSql(orgID, id, day));
    if (auto unread = unreadPaper(title, m, id, record))
        return unread;

    auto doc = titled(title);
    nameFiles(*doc, a["fxm"]);
    auto grid = std::make_shared<ReportGrid>();
    // No photo cell here, so the seven pairs make rows of three, three and one.
    pack(*grid, {{S("姓名"), a["fxm"]},
                 {S("性别"), a["fxb"]},
                 {S("出生年月"), a["fcsny"]},
                 {S("项目"), a["fcsxm"]},
                 {S("教练"), a["fXJLXM"]},
                 {S("单位"), a["fdbdw"]},
                 {S("医疗日期"), day}});
    // The column names must match those in MedicalPaperFields; a name not found there would show
    // as an empty section.
    const struct
    {
        const char *caption, *column;
    } sections[] = {{"主诉", "Described"},          {"检查", "Checked"},
                    {"特殊检查", "Special"},        {"生化检查", "Physiological"},
                    {"诊断及处理意见", "Diagnose"}, {"对训练的建议", "Adviced"}};
    for (const auto &section : sections)
        grid->AddLong(S(section.caption), m[section.column], 2);
    doc->AddGrid(grid);
    return doc;
}

} // namespace Paginex
