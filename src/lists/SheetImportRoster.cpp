// The athlete roster importer's column table, row rules and requests.
#include "SheetImportRoster.h"

#include "DataModule.h"
#include "UrlPath.h"

using namespace SheetImport;

namespace RosterSheet {

// The tests run from narrow to broad and the first hit wins, so their order decides paths that
// hold several of the words. "2024新集训.xls" gives NewTraining, "集训.xls" Plain, "退役名单.xls" Leaving,
// and "退役/集训.xls" is Plain again because 集训 is tested before the leaving words.
ListKind ListKindOf(const QString &path)
{
    // The two words need not be adjacent: "新入队集训.xls" matches as well. This test has to precede
    // the plain 集训 test, which would otherwise catch these paths first.
    if (path.contains(u'新') && path.contains(QStringLiteral("集训")))
        return ListKind::NewTraining;
    // Returns early even though the result equals the final default: it keeps a training list
    // whose path also holds 退训 or 退役 from being treated as a leaving list.
    if (path.contains(QStringLiteral("集训")))
        return ListKind::Plain;
    if (ContainsAny(path, {u"退训", u"退役"}))
        return ListKind::Leaving;
    return ListKind::Plain;
}

namespace {
// Keep this above Roles. Objects at namespace scope in one source file are initialised in order of
// definition, and the unit2 entry of Roles is built from this one. Title repeats the same words in
// its own list, so a new county word belongs in both places.
const CellTest CountyTest = AnyOf({Has(QStringLiteral("县区")), Has(QStringLiteral("区县")), Has(QStringLiteral("县、区")),
                                   Has(QStringLiteral("区、县")), Has(QStringLiteral("二级")),
                                   HasUpper(QStringLiteral("COUNTY"))});

// Puts each word in a group of its own in test.any, so the words are alternatives. Is compares the
// whole header: "教练" here does not accept "选送教练".
CellTest Exactly(std::initializer_list<const char16_t *> words)
{
    CellTest test;
    for (const char16_t *word : words)
        test.any.push_back({Is(QString::fromUtf16(word))});
    return test;
}

// Built like Exactly, but with Has, so a word may sit inside a longer header: "年级" also finds
// "所在年级".
CellTest Containing(std::initializer_list<const char16_t *> words)
{
    CellTest test;
    for (const char16_t *word : words)
        test.any.push_back({Has(QString::fromUtf16(word))});
    return test;
}
} // namespace

// Unit, name and coach compare whole headers: "输送单位" and "家长姓名" find rows of their own.
// Headers naming a sending coach (选送教练, 输送教练) select nothing: no key carries them.
const std::vector<SheetImport::Role> Roles = {
    {QStringLiteral("name"), Either({Exactly({u"姓名"}), AnyOf({IsUpper(QStringLiteral("NAME"))})})},
    {QStringLiteral("unit"),
     Either({Exactly({u"单位", u"注册单位", u"注册机构", u"代表单位"}), AnyOf({IsUpper(QStringLiteral("UNIT"))})})},
    {QStringLiteral("gender"), AnyOf({Has(QStringLiteral("性别")), HasUpper(QStringLiteral("GENDER"))})},
    {QStringLiteral("birth"),
     CellTest{{{Has(QStringLiteral("生日"))}, {HasUpper(QStringLiteral("BIRTH"))},
               {Has(QStringLiteral("出生")), Has(QStringLiteral("日期"))}}}},
    {QStringLiteral("sport"), AnyOf({Has(QStringLiteral("项目")), HasUpper(QStringLiteral("SPORT"))})},
    {QStringLiteral("idcard"), AnyOf({Has(QStringLiteral("身份证")), HasUpper(QStringLiteral("IDCARD"))})},
    {QStringLiteral("enrollid"),
     AnyOf({Has(QStringLiteral("注册号")), Has(QStringLiteral("注册证号")), HasUpper(QStringLiteral("ENROLLID"))})},
    {QStringLiteral("adress"), AnyOf({Has(QStringLiteral("出生地")), HasUpper(QStringLiteral("LOCAL"))})},
    {QStringLiteral("sendingschool"), Exactly({u"选送学校", u"输送学校"})},
    {QStringLiteral("school"), Exactly({u"就读学校", u"训练单位", u"从训单位", u"学校", u"体校"})},
    {QStringLiteral("coach"), Exactly({u"教练", u"带训教练"})},
    {QStringLiteral("trainingtime"), Exactly({u"从训时间", u"从训"})},
    {QStringLiteral("schooltime"), Exactly({u"入校时间"})},
    {QStringLiteral("schoolgrade"), Containing({u"年级"})},
    {QStringLiteral("policestation"), Containing({u"派出所", u"发证机关"})},
    {QStringLiteral("householdno"), Containing({u"户口本"})},
    {QStringLiteral("native"), Exactly({u"籍贯"})},
    {QStringLiteral("nation"), Containing({u"民族"})},
    {QStringLiteral("schoolenrollid"), Exactly({u"学籍档案号", u"学籍号"})},
    {QStringLiteral("trainingstart"), Containing({u"集训开始", u"集训起始"})},
    {QStringLiteral("trainingend"), Containing({u"集训截止", u"集训结束"})},
    {QStringLiteral("fromcounty"), Exactly({u"选送地区", u"选送乡镇", u"输送单位", u"输出单位"})},
    {QStringLiteral("quality"), Containing({u"类别", u"分类", u"阶段"})},
    {QStringLiteral("parentname"), Exactly({u"家长姓名", u"监护人"})},
    {QStringLiteral("parentunit"), Exactly({u"家长单位", u"监护人单位"})},
    {QStringLiteral("parenttele"),
     Exactly({u"家长电话", u"家长手机", u"监护人电话", u"监护人手机", u"联系电话", u"联系方式"})},
    {QStringLiteral("familyaddress"), Exactly({u"家庭住址"})},
    {QStringLiteral("agreementunit"), Either({Containing({u"联合", u"协议"}), AnyOf({HasUpper(QStringLiteral("AGREE"))})})},
    {QStringLiteral("doubleunit"), Either({Exactly({u"双计"}), AnyOf({HasUpper(QStringLiteral("DOUBLE"))})})},
    {QStringLiteral("unit2"), CountyTest},
    {QStringLiteral("nonlocalflag"),
     CellTest{{{Has(QStringLiteral("外地"))}, {Has(QStringLiteral("省外"))}, {Has(QStringLiteral("属性"))},
               {Has(QStringLiteral("新")), Has(QStringLiteral("人"))}}}},
    {QStringLiteral("result"), AnyOf({Has(QStringLiteral("成绩")), HasUpper(QStringLiteral("RESULT"))})},
    {QStringLiteral("partner"),
     AnyOf({Has(QStringLiteral("配对")), Has(QStringLiteral("标识")), Has(QStringLiteral("替补")),
            HasUpper(QStringLiteral("PARTNER"))})},
    {QStringLiteral("remark"), Either({Exactly({u"说明", u"备注"}), AnyOf({HasUpper(QStringLiteral("REMARK"))})})},
};

// Looser than the columns: a cell may make its row the title row and select no column.
const SheetImport::CellTest Title = Either({
    Exactly({u"姓名", u"单位", u"从训单位", u"注册单位"}),
    AnyOf({IsUpper(QStringLiteral("NAME"))}),
    Containing({u"项目", u"性别", u"生日", u"出生日期", u"出生地", u"身份证", u"注册号", u"注册证号", u"学校", u"教练",
                u"家长", u"户口", u"年级", u"联合", u"协议", u"双计", u"县区", u"区县", u"县、区", u"区、县",
                u"二级"}),
    AnyOf({HasUpper(QStringLiteral("GENDER")), HasUpper(QStringLiteral("BIRTH")), HasUpper(QStringLiteral("IDCARD")),
           HasUpper(QStringLiteral("AGREE")), HasUpper(QStringLiteral("DOUBLE")), HasUpper(QStringLiteral("COUNTY"))}),
});

// Name, Sport and Unit index the columns by position in Roles, so the Role enum in the header and
// the Roles table must keep the same order. An entry inserted in only one of them shifts every
// later column.
bool HasRequiredColumns(const SheetImport::Columns &columns, int athleteType)
{
    // A position of 0 or less means that no header matched; found columns count from 1.
    if (columns[Name] <= 0 || columns[Sport] <= 0)
        return false;
    // For type 12 the unit column may be missing; the message chosen in Profile leaves 单位 out for
    // the same type.
    return athleteType == 12 || columns[Unit] > 0;
}

// Cleans the row in place and decides its fate. The unit and gender are written back into row
// because RosterRowOf copies its texts from those same cells.
SheetImport::Verdict ReadRosterRow(SheetImport::Row &row)
{
    // The bureau rule is the unit's alone; the county and agreement units keep their "体育局".
    row[Unit] = CleanUnit(row[Unit]);
    // This test must come first. Each row that passes it would also pass the next one, so in the
    // other order the end of the list would never be recognised. Other cells do not count: a row
    // holding just a remark still ends the import.
    if (AllEmpty({row[Name], row[Sport], row[IdCard]}))
        return Verdict::Stop;
    // Reached with a sport present: name "", sport "田径" and ID card "" skips this row and lets the
    // import go on.
    if (AllEmpty({row[Name], row[IdCard]}))
        return Verdict::Skip;
    // The gender is reduced to two values. "男子" becomes 男, and a text without 男, an empty cell
    // included, becomes 女. RegistrationRequest sends it just for rows without an ID card.
    row[Gender] = row[Gender].contains(u'男') ? QStringLiteral("男") : QStringLiteral("女");
    return Verdict::Send;
}

// Turns cells addressed by enum position into named members, so the request builders do not depend
// on column order. A new column needs an enum value, a Roles entry, a member and a line here. No
// column feeds rankno, which stays empty, though RegistrationRequest still writes its key.
RosterRow RosterRowOf(const SheetImport::Row &row)
{
    RosterRow r;
    r.name = row[Name];
    r.unit = row[Unit];
    r.unit2 = row[Unit2];
    r.agreementunit = row[AgreementUnit];
    r.doubleunit = row[DoubleUnit];
    r.sport = row[Sport];
    r.idcard = row[IdCard];
    r.gender = row[Gender];
    r.birth = row[Birth];
    r.enrollid = row[EnrollId];
    r.schoolenrollid = row[SchoolEnrollId];
    r.adress = row[Adress];
    r.sendingSchool = row[SendingSchool];
    r.school = row[School];
    r.coach = row[Coach];
    r.trainingtime = row[TrainingTime];
    r.schooltime = row[SchoolTime];
    r.schoolgrade = row[SchoolGrade];
    r.policestation = row[PoliceStation];
    r.householdno = row[HouseholdNo];
    r.native = row[Native];
    r.parentname = row[ParentName];
    r.parentunit = row[ParentUnit];
    r.parenttele = row[ParentTele];
    r.familyaddress = row[FamilyAddress];
    r.fromcounty = row[FromCounty];
    r.quality = row[Quality];
    r.trainingstart = row[TrainingStart];
    r.trainingend = row[TrainingEnd];
    r.nation = row[Nation];
    r.nonlocalflag = row[NonLocalFlag];
    r.result = row[Result];
    r.partner = row[Partner];
    r.remark = row[Remark];
    return r;
}

// Builds the body for one registered athlete. Most texts are written whatever they hold; birth,
// gender, schoolreg and athleteflag are the keys that appear under a condition.
Json RegistrationRequest(const RosterRow &row, int athleteType, ListKind kind, const Login &login)
{
    // Type 12 carries two schools. With sending school A and school B it sends school = A and
    // schoolreg = B; for other types school = B and the sending school is not sent.
    const bool schoolPair = athleteType == 12;
    Json body = Json::object();
    body["orgid"] = JsonStr(login.orgID);
    body["functionpass"] = JsonStr(login.functionPass);
    body["sourcemode"] = "EXCEL";
    body["type"] = JsonStr(QString::number(athleteType));
    body["unit"] = JsonStr(row.unit);
    body["sport"] = JsonStr(row.sport);
    body["unit2"] = JsonStr(row.unit2);
    body["name"] = JsonStr(row.name);
    body["idcard"] = JsonStr(row.idcard);
    // The ID card carries the birth date and the gender.
    if (row.idcard.isEmpty()) {
        // With an ID card number both keys are absent from the body, not empty, even when the
        // sheet filled these columns.
        body["birth"] = JsonStr(row.birth);
        body["gender"] = JsonStr(row.gender);
    }
    body["adress"] = JsonStr(row.adress);
    body["school"] = JsonStr(schoolPair ? row.sendingSchool : row.school);
    if (schoolPair)
        body["schoolreg"] = JsonStr(row.school);
    // Keys that are copied without a condition. The table holds pointers into row, which is enough
    // because it is used up before this function returns.
    const std::pair<const char *, const QString *> rest[] = {
        {"schoolenrollid", &row.schoolenrollid},
        {"schooltime", &row.schooltime},
        {"trainingtime", &row.trainingtime},
        {"coach", &row.coach},
        {"schoolgrade", &row.schoolgrade},
        {"policestation", &row.policestation},
        {"native", &row.native},
        {"householdno", &row.householdno},
        {"familyaddress", &row.familyaddress},
        {"parentname", &row.parentname},
        {"parentunit", &row.parentunit},
        {"parenttele", &row.parenttele},
        {"fromcounty", &row.fromcounty},
        {"quality", &row.quality},
        {"trainingstart", &row.trainingstart},
        {"trainingend", &row.trainingend},
        {"remark", &row.remark},
        {"nation", &row.nation},
        {"doubleunit", &row.doubleunit},
        {"agreementunit", &row.agreementunit},
        {"enrollid", &row.enrollid},
        {"nonlocalflag", &row.nonlocalflag},
        {"result", &row.result},
        {"rankno", &row.rankno},
        {"partner", &row.partner},
    };
    for (const auto &[key, value] : rest)
        body[key] = JsonStr(*value);
    // Both conditions are needed; otherwise the key is left out altogether. LeavingRequest writes
    // the same key with "9".
    if (kind == ListKind::NewTraining && login.orgFuncType == 6)
        body["athleteflag"] = "1";
    return body;
}

// Sends just what identifies the athlete, plus the remark, and sets a flag instead of registering.
// Birth, gender and schools are not passed on, even when the leaving list has those columns.
Json LeavingRequest(const RosterRow &row, const Login &login)
{
    Json body = Json::object();
    body["orgid"] = JsonStr(login.orgID);
    body["functionpass"] = JsonStr(login.functionPass);
    body["functype"] = "10";
    body["name"] = JsonStr(row.name);
    body["idcard"] = JsonStr(row.idcard);
    body["sport"] = JsonStr(row.sport);
    body["unit"] = JsonStr(row.unit);
    body["remark"] = JsonStr(row.remark);
    // An empty school ID leaves the key out, so the request never carries a blank schoolid.
    if (login.orgFuncType == 6 && !login.schoolID.isEmpty())
        body["schoolid"] = JsonStr(login.schoolID);
    body["athleteflag"] = "9";
    return body;
}

// Returns the request's name, path and body and transmits nothing itself. athleteType matters just
// for registrations; a leaving list ignores it here.
SheetImport::Request SendRosterRow(const RosterRow &row, int athleteType, ListKind kind, const TDM &dm)
{
    // The values are matched to Login's members by position. Three of them are strings, so a
    // changed member order would still compile and send the wrong ones.
    const Login login{dm.OrgID, dm.FunctionPass, dm.SchoolID, dm.OrgFuncType};
    if (kind == ListKind::Leaving)
        return {QStringLiteral("APP_Athlete_Set_Flags"), UrlPath({dm.StaffID}), LeavingRequest(row, login)};
    return {QStringLiteral("APP_Athlete_Registration"), UrlPath({dm.StaffID}),
            RegistrationRequest(row, athleteType, kind, login)};
}

// Bundles the texts, tables and callbacks that the import frame works with. The profile keeps a
// reference to dm, so dm must outlive it. Title and Roles are copied from objects initialised at
// program start, so do not call this from another file's static initialiser.
SheetImportProfile Profile(TDM &dm, int athleteType, ListKind kind)
{
    SheetImportProfile profile;
    profile.title = Title;
    // The "\r" in this and the later question is a line break, which DialogService::DisplayText
    // converts for display.
    profile.titleMissingMessage =
        QStringLiteral("未匹配到标题行，无法导入！\r标题行第1列必须包含（姓名、单位、项目等）等字样");
    profile.roles = Roles;
    // athleteType is captured by value because the callback outlives this call.
    profile.required = [athleteType](const Columns &columns) { return HasRequiredColumns(columns, athleteType); };
    profile.requiredMissingMessage = athleteType == 12
                                         ? QStringLiteral("缺少必要的数据列（姓名、项目等），无法导入！")
                                         : QStringLiteral("缺少必要的数据列（姓名、单位、项目等），无法导入！");
    profile.refreshPassAfterConfirm = true;
    profile.readRow = ReadRosterRow;
    // dm is captured by reference so that the login is read when a row's request is built. A
    // function pass that changes after Profile returned is therefore the one sent.
    profile.request = [&dm, athleteType, kind](const SheetImport::Row &row) {
        return SendRosterRow(RosterRowOf(row), athleteType, kind, dm);
    };
    profile.policy = FailurePolicy::MarkAndAskOnce;
    profile.stopQuestion = QStringLiteral("\r\r运动员信息添加失败，是否终止导入进程？");
    profile.act = QStringLiteral("添加运动员信息");
    // "%1" is left as a Qt placeholder for the row number.
    profile.laterFailureText = QStringLiteral("第%1行导入失败，");
    return profile;
}

} // namespace RosterSheet
