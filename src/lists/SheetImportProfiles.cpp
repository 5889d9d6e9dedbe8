// The flag importers' tables, row rules and requests.
#include "SheetImportProfiles.h"

#include "DataModule.h"
#include "UrlPath.h"

using namespace SheetImport;

namespace {

// All three importers post to this one interface; the functype in the body tells their requests
// apart: 19 for card numbers, 9 for national registrations, 1 for bone-age results.
const QString SetFlags = QStringLiteral("APP_Athlete_Set_Flags");
// Marks a record as coming from a sheet. National registrations send it as the whole remark,
// bone-age results append it to the row's own remark, and card numbers send no remark.
const QString ExcelRemark = QStringLiteral("【Excel导入】");

// Every row goes to the flag interface with the user's staff id as its path.
SheetImport::Request FlagRequest(const TDM &dm, Json body)
{
    // The staff id is read here, when the request is built, not when the profile is made.
    return {SetFlags, UrlPath({dm.StaffID}), std::move(body)};
}

} // namespace

// ---- card numbers --------------------------------------------------------------------------

namespace CardNumberSheet {

// The entries stand in the order of enum Role, because rows and columns are indexed by it: a role
// added or moved here has to change in the enum as well. The header words overlap: 注册证号, for one,
// meets both the enrollid and the cardno test, so widening a word can affect another role.
const std::vector<SheetImport::Role> Roles = {
    {QStringLiteral("athletename"), AnyOf({Is(QStringLiteral("姓名")), IsUpper(QStringLiteral("NAME"))})},
    {QStringLiteral("unit"),
     AnyOf({Is(QStringLiteral("单位")), Is(QStringLiteral("注册单位")), Is(QStringLiteral("注册机构")),
            Is(QStringLiteral("代表单位")), IsUpper(QStringLiteral("UNIT"))})},
    {QStringLiteral("sport"), AnyOf({Has(QStringLiteral("项目")), HasUpper(QStringLiteral("SPORT"))})},
    {QStringLiteral("idcard"), AnyOf({Has(QStringLiteral("身份证")), HasUpper(QStringLiteral("IDCARD"))})},
    {QStringLiteral("enrollid"),
     AnyOf({Has(QStringLiteral("注册号")), Has(QStringLiteral("注册证号")), HasUpper(QStringLiteral("ENROLLID"))})},
    {QStringLiteral("athleteid"),
     AnyOf({Has(QStringLiteral("管理")), Has(QStringLiteral("代码")), Has(QStringLiteral("代号"))})},
    {QStringLiteral("cardno"), AnyOf({Has(QStringLiteral("卡号")), Has(QStringLiteral("证号"))})},
};

// "从训单位" marks the title row without giving a unit column.
const SheetImport::CellTest Title = AnyOf({
    Is(QStringLiteral("姓名")),
    Is(QStringLiteral("单位")),
    Is(QStringLiteral("从训单位")),
    Is(QStringLiteral("注册单位")),
    IsUpper(QStringLiteral("NAME")),
    Has(QStringLiteral("项目")),
    Has(QStringLiteral("身份证")),
    Has(QStringLiteral("注册号")),
    Has(QStringLiteral("管理")),
    Has(QStringLiteral("代码")),
    Has(QStringLiteral("代号")),
    Has(QStringLiteral("卡号")),
    Has(QStringLiteral("证号")),
    HasUpper(QStringLiteral("IDCARD")),
});

// Cleans the unit in place, so Request sends the cleaned text and must get the row after this has
// run. A row with no name and none of the three numbers gives Stop, even if its unit or sport is
// filled.
SheetImport::Verdict ReadRow(SheetImport::Row &row)
{
    // Without a name or unit header both stay empty.
    row[Unit] = CleanUnit(row[Unit]);
    // The identity card takes no part in either rule.
    if (AllEmpty({row[Name], row[AthleteId], row[CardNo], row[EnrollId]}))
        return Verdict::Stop;
    // At least one of the four is filled by now, so this catches a number without a name or a name
    // without a number. A name with just a card number is sent.
    if (row[Name].isEmpty() || AllEmpty({row[AthleteId], row[CardNo], row[EnrollId]}))
        return Verdict::Skip;
    return Verdict::Send;
}

// Every key is sent, with empty text where the row has no value.
Json Request(const SheetImport::Row &row, const QString &orgID, const QString &schoolID, const QString &functionPass)
{
    Json body = Json::object();
    body["functype"] = "19";
    body["orgid"] = JsonStr(orgID);
    body["athleteid"] = JsonStr(row[AthleteId]);
    body["idcard"] = JsonStr(row[IdCard]);
    body["enrollid"] = JsonStr(row[EnrollId]);
    body["cardno"] = JsonStr(row[CardNo]);
    body["schoolid"] = JsonStr(schoolID);
    body["athletename"] = JsonStr(row[Name]);
    body["unit"] = JsonStr(row[Unit]);
    body["sport"] = JsonStr(row[Sport]);
    body["functionpass"] = JsonStr(functionPass);
    return body;
}

// The request callback keeps a reference to dm, so dm must outlive the profile; the two ids are
// copied into it.
SheetImportProfile Profile(TDM &dm, const QString &orgID, const QString &schoolID)
{
    SheetImportProfile profile;
    profile.title = Title;
    profile.titleMissingMessage =
        QStringLiteral("未匹配到标题行，无法导入！\r标题行第1列必须包含（姓名、单位、项目等）等字样");
    profile.roles = Roles;
    // A column counts as found when its number is above 0. One of the three is enough here; the
    // name column is not asked for at this point.
    profile.required = [](const Columns &columns) {
        return columns[AthleteId] > 0 || columns[IdCard] > 0 || columns[EnrollId] > 0;
    };
    profile.requiredMissingMessage =
        QStringLiteral("缺少必要的数据列（管理号、身份证号、注册号必须有一项），无法导入！");
    profile.readRow = ReadRow;
    profile.request = [&dm, orgID, schoolID](const SheetImport::Row &row) {
        return FlagRequest(dm, Request(row, orgID, schoolID, dm.FunctionPass));
    };
    profile.policy = FailurePolicy::MarkAndAskOnce;
    profile.stopQuestion = QStringLiteral("\r\r运动员注册卡号导入失败，是否终止导入进程？");
    profile.act = QStringLiteral("导入运动员注册卡号");
    return profile;
}

} // namespace CardNumberSheet

// ---- national registrations ----------------------------------------------------------------

namespace NationalRegistrationSheet {

namespace {
const CellTest NameTest = AnyOf({Is(QStringLiteral("姓名")), IsUpper(QStringLiteral("NAME"))});
const CellTest IdCardTest = AnyOf({Has(QStringLiteral("身份证")), HasUpper(QStringLiteral("IDCARD"))});
// The inner list holds conditions that must all be met, so a header with 注册号 but without 全国 is not
// taken.
const CellTest NationalNoTest{{{Has(QStringLiteral("注册号")), Has(QStringLiteral("全国"))}}};
// Lacks keeps a header such as 双重协议起始日期 from being taken for the start of the agreement.
const CellTest StartTest{{{Has(QStringLiteral("协议")), Has(QStringLiteral("起始")), Lacks(QStringLiteral("双重"))}}};
// Two alternatives, one for each wording of the end date. Each is tested by itself, so the 双重
// exclusion has to be repeated in both.
const CellTest EndTest{{{Has(QStringLiteral("协议")), Has(QStringLiteral("结束")), Lacks(QStringLiteral("双重"))},
                        {Has(QStringLiteral("协议")), Has(QStringLiteral("截止")), Lacks(QStringLiteral("双重"))}}};
} // namespace

// Same order as this namespace's enum Role, which indexes the rows and columns.
const std::vector<SheetImport::Role> Roles = {
    {QStringLiteral("athletename"), NameTest},
    {QStringLiteral("sport"), AnyOf({Has(QStringLiteral("项目")), HasUpper(QStringLiteral("SPORT"))})},
    {QStringLiteral("idcardno"), IdCardTest},
    {QStringLiteral("flagvalue"), NationalNoTest},
    {QStringLiteral("starttime"), StartTest},
    {QStringLiteral("endtime"), EndTest},
};

// As the columns, but "SPORT" alone marks no title row.
const SheetImport::CellTest Title =
    Either({NameTest, AnyOf({Has(QStringLiteral("项目"))}), IdCardTest, NationalNoTest, StartTest, EndTest});

// Sport and national number count for neither rule: a row holding only those gives Stop. One of
// the two dates is enough to send the row, and the other then goes out empty.
SheetImport::Verdict ReadRow(SheetImport::Row &row)
{
    if (AllEmpty({row[IdCard], row[Start], row[End], row[Name]}))
        return Verdict::Stop;
    // A row with a name and dates but no ID card is passed over, as is one with an ID card and no
    // date.
    if (row[IdCard].isEmpty() || AllEmpty({row[Start], row[End]}))
        return Verdict::Skip;
    return Verdict::Send;
}

// The athlete id always goes out blank, so the row's athlete is given by ID card number, name and
// sport; ReadRow lets no row through without the ID card.
Json Request(const SheetImport::Row &row, const QString &orgID, const QString &functionPass)
{
    Json body = Json::object();
    body["functype"] = "9";
    body["athletetype"] = "-2";
    body["orgid"] = JsonStr(orgID);
    body["athleteid"] = "";
    body["idcardno"] = JsonStr(row[IdCard]);
    body["flagvalue"] = JsonStr(row[NationalNo]);
    body["starttime"] = JsonStr(row[Start]);
    body["endtime"] = JsonStr(row[End]);
    body["athletename"] = JsonStr(row[Name]);
    body["sport"] = JsonStr(row[Sport]);
    body["remark"] = JsonStr(ExcelRemark);
    body["functionpass"] = JsonStr(functionPass);
    return body;
}

SheetImportProfile Profile(TDM &dm, const QString &orgID)
{
    SheetImportProfile profile;
    profile.title = Title;
    profile.titleMissingMessage = QStringLiteral("未匹配到标题行，无法导入！\r标题行第1列必须包含（姓名、项目、"
                                                 "身份证号、协议起始日期、协议结束日期）等字样");
    profile.roles = Roles;
    // Both date columns must exist, although a single row may leave one date blank. The national
    // number column is optional.
    profile.required = [](const Columns &columns) {
        return columns[Name] > 0 && columns[IdCard] > 0 && columns[Start] > 0 && columns[End] > 0;
    };
    profile.requiredMissingMessage =
        QStringLiteral("缺少必要的数据列（姓名、身份证号、协议起始日期、协议结束日期），无法导入！");
    profile.readRow = ReadRow;
    profile.request = [&dm, orgID](const SheetImport::Row &row) {
        return FlagRequest(dm, Request(row, orgID, dm.FunctionPass));
    };
    profile.policy = FailurePolicy::MarkAndAskOnce;
    profile.stopQuestion = QStringLiteral("\r\r运动员全国注册信息导入失败，是否终止导入进程？");
    profile.act = QStringLiteral("导入运动员全国注册信息");
    return profile;
}

} // namespace NationalRegistrationSheet

// ---- bone-age results ----------------------------------------------------------------------

namespace BoneAgeSheet {

// Picks the mode from words anywhere in the path, and every mode but 0 needs an age word.
// 按身份证设置参赛年龄 gives 1, 骨龄变更 gives 2, and 骨龄结果 gives 0. The ID card test comes first, so a path that
// meets both gives 1.
int WorkMode(const QString &path)
{
    const bool age = ContainsAny(path, {u"参赛年龄", u"骨龄"});
    if (ContainsAny(path, {u"根据身份证", u"按身份证"}) && ContainsAny(path, {u"设置", u"修改", u"更新"}) && age)
        return 1;
    if (path.contains(QStringLiteral("变更")) && age)
        return 2;
    return 0;
}

namespace {
const CellTest NameTest = AnyOf({Is(QStringLiteral("姓名")), IsUpper(QStringLiteral("NAME"))});
const CellTest IdCardTest = AnyOf({Has(QStringLiteral("身份证")), HasUpper(QStringLiteral("IDCARD"))});
// Three alternatives: 结果 or 骨龄 alone is enough, but 年龄 counts only together with 参赛, so a plain
// age column is not taken for the result.
const CellTest ResultTest{{{Has(QStringLiteral("结果"))},
                           {Has(QStringLiteral("骨龄"))},
                           {Has(QStringLiteral("参赛")), Has(QStringLiteral("年龄"))}}};
} // namespace

// Same order as this namespace's enum Role, which indexes the rows and columns.
const std::vector<SheetImport::Role> Roles = {
    {QStringLiteral("athletename"), NameTest},
    {QStringLiteral("idcardno"), IdCardTest},
    {QStringLiteral("flagvalue"), ResultTest},
    {QStringLiteral("remark"), AnyOf({Has(QStringLiteral("备注"))})},
};

// The remark header marks no title row.
const SheetImport::CellTest Title = Either({NameTest, IdCardTest, ResultTest});

// Settles the result first and judges the row afterwards, since the tests below must see the final
// value. The name plays no part in them.
SheetImport::Verdict ReadRow(SheetImport::Row &row, int mode)
{
    if (mode == 1) {
        // The birth year of an 18-character number: characters 7 to 10.
        row[Result] = row[IdCard].mid(6, 4);
    } else {
        // Strips the unit words so that the bare value is sent: 2008年 becomes 2008. A cell holding
        // nothing but such a word ends up empty and is judged as empty.
        if (row[Result].contains(u'组'))
            row[Result] = TDM::ReplaceText(row[Result], QStringLiteral("组"), QString());
        if (row[Result].contains(u'年'))
            row[Result] = TDM::ReplaceText(row[Result], QStringLiteral("年"), QString());
    }
    // In mode 1 an empty ID card also yields an empty result, so such a row gives Stop even when
    // it has a name.
    if (row[IdCard].isEmpty() && row[Result].isEmpty())
        return Verdict::Stop;
    // In mode 1 this also catches an ID number of six characters or fewer, which has nothing at
    // the year's position.
    if (row[IdCard].isEmpty() || row[Result].isEmpty())
        return Verdict::Skip;
    return Verdict::Send;
}

// The mode goes along as text, so the interface is told how flagvalue came about. With an empty
// remark cell, the import mark alone is sent.
Json Request(const SheetImport::Row &row, const QString &orgID, int mode, const QString &functionPass)
{
    Json body = Json::object();
    body["functype"] = "1";
    body["athletetype"] = "-2";
    body["orgid"] = JsonStr(orgID);
    body["athleteid"] = "";
    body["idcardno"] = JsonStr(row[IdCard]);
    body["flagvalue"] = JsonStr(row[Result]);
    body["athletename"] = JsonStr(row[Name]);
    body["workmode"] = JsonStr(QString::number(mode));
    body["remark"] = JsonStr(row[Remark] + ExcelRemark);
    body["functionpass"] = JsonStr(functionPass);
    return body;
}

SheetImportProfile Profile(TDM &dm, const QString &orgID, int mode)
{
    SheetImportProfile profile;
    profile.title = Title;
    profile.titleMissingMessage =
        QStringLiteral("未匹配到标题行，无法导入！\r标题行第1列必须包含（姓名、身份证号、结果）等字样");
    profile.roles = Roles;
    // The ID card gives mode 1 its value; the other modes send the result column, so they need it.
    profile.required = [mode](const Columns &columns) {
        return columns[Name] > 0 && columns[IdCard] > 0 && (mode == 1 || columns[Result] > 0);
    };
    profile.requiredMissingMessage = QStringLiteral("缺少必要的数据列（姓名、身份证号、骨龄结果），无法导入！");
    // ReadRow overwrites the result from the ID card in this mode, so the sheet's result column is
    // left out of the roles to read.
    if (mode == 1)
        profile.readRoles = {Name, IdCard, Remark};
    // The frame's callback takes only the row, so the mode is bound here by value.
    profile.readRow = [mode](SheetImport::Row &row) { return ReadRow(row, mode); };
    profile.request = [&dm, orgID, mode](const SheetImport::Row &row) {
        return FlagRequest(dm, Request(row, orgID, mode, dm.FunctionPass));
    };
    profile.policy = FailurePolicy::MarkAndAskOnce;
    profile.stopQuestion = QStringLiteral("\r\r运动员归骨龄结果信息导入失败，是否终止导入进程？");
    profile.act = QStringLiteral("导入运动员归骨龄结果信息");
    return profile;
}

} // namespace BoneAgeSheet
