// The kind of every interface the program calls. A test holds that no name the program sends is
// missing here; a name that is missing all the same goes out as a write.
#include "CallKinds.h"

#include <QRegularExpression>
#include <QSet>
#include <algorithm>
#include <iterator>

namespace CallKinds {

namespace {

using Rule = Kind (*)(JsonRef body);

// Gives an empty text for a null body, a body that is no object and an absent key alike, so the
// rules need no checks of their own. Of the rules that look at the body, only createReport takes
// the empty text as a read; the others end at Write.
QString field(JsonRef body, const char *key)
{
    // The null test has to come first, as the second one already looks through the reference.
    if (body.isNull() || !body->is_object())
        return QString();
    const auto it = body->find(key);
    // Trimmed, so a text such as " 10 " still matches the "10" of a rule.
    return it == body->end() ? QString() : JsonText(*it).trimmed();
}

// A read when the request's field holds one of the reading values; any other value writes.
Kind readsWhen(JsonRef body, const char *key, std::initializer_list<const char *> reading)
{
    const QString value = field(body, key);
    // The match is exact and case-sensitive: where "photo" is the reading value, "Photo" and
    // "photo2" both write. No list holds an empty text, so a missing field writes too.
    for (const char *r : reading)
        if (value == QLatin1String(r))
            return Kind::Read;
    return Kind::Write;
}

// SQL through the service: a query (sqltype 0) sends the text as it stands, a statement sends it
// Base64 (encoding 1). Either is what its text does.
Kind sqlStatement(JsonRef body)
{
    QString sql = field(body, "sqlstr");
    // Decoding must come before the judgement: "select" arrives here as "c2VsZWN0", in which
    // SqlKind would find no query, and every encoded query would count as a write.
    if (field(body, "encoding") == u"1")
        sql = QString::fromUtf8(QByteArray::fromBase64(sql.toLatin1()));
    return SqlKind(sql);
}

// The service reads a typed message and may enter or change data by it; naming the game the next
// messages are about changes nothing.
Kind parsedMessage(JsonRef body)
{
    // Anchored at both ends, so the name must be the whole message: "赛事#G-12" is a read, while the
    // same text with a further word behind it is a write.
    static const QRegularExpression namesGame(QStringLiteral("^赛事#G-\\d+$"));
    return namesGame.match(field(body, "content")).hasMatch() ? Kind::Read : Kind::Write;
}

// The athlete function: the list (functype 0) and the record (1) are read, as are the finger
// marks, the card's status and record and a photo; everything else stores or deletes.
Kind athleteInfo(JsonRef body)
{
    // The title goes before the function code, which is looked at only when there is no title. A
    // request with the title "photo" is a read whatever its functype, and one with an unlisted
    // title is a write even with functype 0.
    const QString title = field(body, "functitle");
    if (title.isEmpty())
        return readsWhen(body, "functype", {"0", "1"});
    return readsWhen(body, "functitle", {"fingermark", "idcardstatus", "idcardinfo", "photo"});
}

// The entry function: sports, groups, athletes, an athlete and his events (0-4) are read;
// commands, saves, results, deletions and details (5-8) write.
Kind entryFunction(JsonRef body)
{
    // A code that is not in this list, a new one included, counts as a write until it is added
    // here.
    return readsWhen(body, "functype", {"0", "1", "2", "3", "4"});
}

// A coach plan's document is viewed with function 10; its remarks and deletions write.
Kind planDocFunction(JsonRef body)
{
    return readsWhen(body, "functype", {"10"});
}

// Reports are built and read back; the rule document imported into a game (801) is stored.
Kind createReport(JsonRef body)
{
    // The default is turned round here: only 801 writes, and a missing or unknown report type is a
    // read. A new report type that stores something must be named in this line, or it passes as a
    // read.
    return field(body, "reporttype") == u"801" ? Kind::Write : Kind::Read;
}

// The results service: its "get_" operations and the name check before an upload read.
Kind resultsFunction(JsonRef body)
{
    const QString title = field(body, "functitle");
    // Any title with the prefix is a read, so a new "get_" operation needs no change here, but one
    // that stores data under such a name would be misjudged. The prefix is case-sensitive:
    // "Get_list" writes.
    return title.startsWith(u"get_") || title == u"prepare_result_filename" ? Kind::Read : Kind::Write;
}

// Decided by the title alone: a request that carries only a functype has an empty title here and
// is a write.
Kind coachFunction(JsonRef body)
{
    return readsWhen(body, "functitle", {"photo"});
}

// The staff list (0) and a staff member's record (1, 2).
Kind staffFunction(JsonRef body)
{
    return readsWhen(body, "functype", {"0", "1", "2"});
}

// Only code 0 is a read; a request without a functype is a write.
Kind imageFunction(JsonRef body)
{
    return readsWhen(body, "functype", {"0"});
}

// Ignores the body, so it also serves calls that have none. It has the shape of the other rules so
// that the table can hold fixed and deciding entries side by side.
Kind read(JsonRef)
{
    return Kind::Read;
}

Kind write(JsonRef)
{
    return Kind::Write;
}

// One row of the table: an interface name and the rule that gives the kind of a call to it.
struct Entry
{
    // Compared letter by letter, case included, which is why "APP_Coach_Get_Pic" and
    // "APP_Coach_Get_pic" each have a row.
    const char *name;
    // Must not be null: KindOf calls it without a check.
    Rule kind;
};

// The rows may stand in any order, since the search goes through them one by one; the groups are
// for the reader. The first match wins, so a second row with the same name would have no effect.
// An interface that both reads and writes needs a rule that looks at the body: with the plain
// read, its writes would pass as reads.
const Entry Table[] = {
    // ---- decided by what the request asks
    {"APP_Create_Report", createReport},
    {"APP_Open_Sql", sqlStatement},
    {"APP_Parse_Msg", parsedMessage},
    {"APP_School_PlanDoc_Func", planDocFunction},
    {"Interface_Athlete_Info_Function", athleteInfo},
    {"Interface_Coach_Function", coachFunction},
    {"Interface_Entry_Function", entryFunction},
    {"Interface_Image_Func", imageFunction},
    {"Interface_Staff_Function", staffFunction},
    {"Interface_VRS_Arrange_Func", resultsFunction},
    {"Interface_VRS_Info_Func", resultsFunction},
    // ---- reads. Recounts (the sum scores) give the same totals when sent twice: no write to guard.
    {"APP_Check_Version", read},
    {"APP_Coach_Get_Pic", read},
    {"APP_Coach_Get_Research", read},
    {"APP_Coach_Get_Resume", read},
    {"APP_Coach_Get_Training", read},
    {"APP_Coach_Get_pic", read},
    {"APP_Game_Get_SportsList", read},
    {"APP_Get_ApproveMsg_List", read},
    {"APP_Get_AthleteFlag_List", read},
    {"APP_Get_AthleteLevel_List", read},
    {"APP_Get_AthleteScoreType_List", read},
    {"APP_Get_Athlete_FingerPic", read},
    {"APP_Get_Athlete_Photo", read},
    {"APP_Get_Athlete_PhotoStatus", read},
    {"APP_Get_Athlete_PhotoTitles", read},
    {"APP_Get_Athlete_SchoolCard", read},
    {"APP_Get_Base_SportsList", read},
    {"APP_Get_CoachClass_List", read},
    {"APP_Get_CoachList", read},
    {"APP_Get_CoachPlan_CoachList", read},
    {"APP_Get_CoachPlan_List", read},
    {"APP_Get_CoachType_List", read},
    {"APP_Get_Coach_Delegation_Enroll", read},
    {"APP_Get_Coach_PhotoStatus", read},
    {"APP_Get_Coach_SportsList_Enroll", read},
    {"APP_Get_Degree_List", read},
    {"APP_Get_DelegationStaffType_List", read},
    {"APP_Get_Delegation_Enroll", read},
    {"APP_Get_DutyLevel_List", read},
    {"APP_Get_DutyType_List", read},
    {"APP_Get_Education_List", read},
    {"APP_Get_EnrollGrade_List", read},
    {"APP_Get_Enroll_Statistics", read},
    {"APP_Get_EntryStaffType_List", read},
    {"APP_Get_Entry_Athlete_Result", read},
    {"APP_Get_Entry_EventInfo", read},
    {"APP_Get_Entry_Pairing", read},
    {"APP_Get_Entry_StaffInfo", read},
    {"APP_Get_Entry_StaffList", read},
    {"APP_Get_FormatDataServerTime", read},
    {"APP_Get_GameList", read},
    {"APP_Get_Game_Logo", read},
    {"APP_Get_IDCardNo_Status", read},
    {"APP_Get_JudgeDuty_List", read},
    {"APP_Get_JudgeGameClass_List", read},
    {"APP_Get_JudgeGame_List", read},
    {"APP_Get_Nationality_List", read},
    {"APP_Get_Notice_Doc", read},
    {"APP_Get_Notice_List", read},
    {"APP_Get_Org_Logo", read},
    {"APP_Get_Org_Server_Address", read},
    {"APP_Get_Period_Flag", read},
    {"APP_Get_Politics_List", read},
    {"APP_Get_Professional_List", read},
    {"APP_Get_RankList_Data", read},
    {"APP_Get_RecordList_Data", read},
    {"APP_Get_Result_Doc", read},
    {"APP_Get_SchoolScore", read},
    {"APP_Get_ServerDate", read},
    {"APP_Get_SportsList", read},
    {"APP_Get_SportsList_Enroll", read},
    {"APP_Get_Staff_Sports", read},
    {"APP_Get_StartList_Result_Data", read},
    {"APP_Get_UnitDeclare_List", read},
    {"APP_Get_UserPower_List", read},
    {"APP_Get_User_Photo", read},
    {"APP_Get_Version_Win32", read},
    {"APP_Gun_Get_List", read},
    {"APP_Judge_Get_Resume", read},
    {"APP_Judge_Get_Score", read},
    {"APP_Org_Get_JudgeDuty_Scores", read},
    {"APP_Org_Get_JudgeGame", read},
    {"APP_Org_Get_Para", read},
    {"APP_School_Get_ApproveStatusList", read},
    {"APP_School_Get_ClassList", read},
    {"APP_School_Get_CoachList", read},
    {"APP_School_Get_Courses", read},
    {"APP_School_Get_Current_Vacation", read},
    {"APP_School_Get_FamilyList", read},
    {"APP_School_Get_FeedTypeList", read},
    {"APP_School_Get_LevelList", read},
    {"APP_School_Get_MedicalList", read},
    {"APP_School_Get_OutlineItems", read},
    {"APP_School_Get_OutlineList", read},
    {"APP_School_Get_OutlineTypes", read},
    {"APP_School_Get_ParaList", read},
    {"APP_School_Get_RequestInfo", read},
    {"APP_School_Get_ResumeList", read},
    {"APP_School_Get_SchoolList", read},
    {"APP_School_Get_TestItems", read},
    {"APP_School_Get_TestList", read},
    {"APP_School_Get_TestTypes", read},
    {"APP_School_Get_TrainTypeList", read},
    {"APP_School_Get_TrainingList", read},
    {"APP_School_Get_TrainingPlan", read},
    {"APP_School_Get_UserPower_List", read},
    {"APP_Staff_Get_GroupNo", read},
    {"APP_User_Get_VerifyCode", read},
    {"APP_VRS_SumScore_County", read},
    {"APP_Verify_Get_AthleteInfo", read},
    {"IRS_Sum_Score_Sport", read},
    {"Interface_Game_Para_Function", read},
    {"Interface_Report_Function", read},
    {"Interface_User_Login", read},
    // ---- writes
    {"APP_ Athlete_Request_Approve", write},
    {"APP_Add_Entry_SpecialList", write},
    {"APP_Add_Entry_Staff", write},
    {"APP_Add_Game_AwardScore", write},
    {"APP_Add_StaffGame", write},
    {"APP_Add_StaffSport", write},
    {"APP_Add_UnitDeclare", write},
    {"APP_Add_VRS_AthleteInfo", write},
    {"APP_Add_VRS_RankList", write},
    {"APP_Add_VRS_RecordList", write},
    {"APP_Add_VRS_ResultList", write},
    {"APP_Add_VRS_ResultList_Heat", write},
    {"APP_Add_VRS_ResultList_Order", write},
    {"APP_Add_VRS_Schedule", write},
    {"APP_Add_VRS_StartList", write},
    {"APP_Athlete_Approve_Func", write},
    {"APP_Athlete_Declare_Func", write},
    {"APP_Athlete_Modify", write},
    {"APP_Athlete_Registration", write},
    {"APP_Athlete_Request_Func", write},
    {"APP_Athlete_Set_Flags", write},
    {"APP_Coach_Approve_Cancel", write},
    {"APP_Coach_Approve_Fail", write},
    {"APP_Coach_Approve_OK", write},
    {"APP_Coach_Delete_Info", write},
    {"APP_Coach_Delete_Pic", write},
    {"APP_Coach_Enroll_Declare", write},
    {"APP_Coach_Enroll_Undo", write},
    {"APP_Coach_Modify", write},
    {"APP_Coach_Registration", write},
    {"APP_Coach_Save_Info", write},
    {"APP_Coach_Save_Pic", write},
    {"APP_Coach_Save_Research", write},
    {"APP_Coach_Save_Resume", write},
    {"APP_Coach_Save_Training", write},
    {"APP_Confirm_VRS_ResultDoc", write},
    {"APP_Create_Coach_PlanDoc", write},
    {"APP_Create_VRS_DocCatalog", write},
    {"APP_Delete_Athlete_Attachment", write},
    {"APP_Delete_Athlete_Info", write},
    {"APP_Delete_Entry_Staff", write},
    {"APP_Delete_Notice", write},
    {"APP_Delete_PlanDoc", write},
    {"APP_Delete_StaffGame", write},
    {"APP_Delete_StaffSport", write},
    {"APP_Delete_Staff_Info", write},
    {"APP_Delete_UnitDeclare", write},
    {"APP_Delete_VRS_RankList_Temp", write},
    {"APP_Delete_VRS_Schedule", write},
    {"APP_Delete_VRS_Temp", write},
    {"APP_EnrollYear_Init", write},
    {"APP_EnrollYear_New", write},
    {"APP_EnrollYear_Para", write},
    {"APP_Game_Set_Logo", write},
    {"APP_Game_Set_Para", write},
    {"APP_Gun_Delete_BuyPlan", write},
    {"APP_Gun_Delete_GunInfo", write},
    {"APP_Gun_Save_BuyPlan", write},
    {"APP_Gun_Save_GunInfo", write},
    {"APP_Gun_SetAthlete", write},
    {"APP_Gun_Set_UnitInfo", write},
    {"APP_Judge_Save_Resume", write},
    {"APP_Notice_Func", write},
    {"APP_Org_Set_Logo", write},
    {"APP_Org_Set_Para", write},
    {"APP_School_Add_Course", write},
    {"APP_School_Add_GameResult_Coach", write},
    {"APP_School_Add_Grade_Class", write},
    {"APP_School_Add_OutlineItem", write},
    {"APP_School_Add_Result", write},
    {"APP_School_Add_School", write},
    {"APP_School_Add_Sport", write},
    {"APP_School_Add_TestItem", write},
    {"APP_School_Approve_Func", write},
    {"APP_School_Athlete_DeleteLevel", write},
    {"APP_School_Athlete_SetFamily", write},
    {"APP_School_Athlete_SetLevel", write},
    {"APP_School_Athlete_SetResume", write},
    {"APP_School_Delete_Training", write},
    {"APP_School_Delete_TrainingPlan", write},
    {"APP_School_Finish_Training", write},
    {"APP_School_Request_Func", write},
    {"APP_School_Save_Medical", write},
    {"APP_School_Set_Para", write},
    {"APP_School_Set_Status", write},
    {"APP_School_Set_Training", write},
    {"APP_School_Set_TrainingPlan", write},
    {"APP_School_User_Attach", write},
    {"APP_School_User_Cancel", write},
    {"APP_Set_Athlete_School", write},
    {"APP_Set_Athlete_SchoolCardNo", write},
    {"APP_Staff_Approve_Cancel", write},
    {"APP_Staff_Approve_Fail", write},
    {"APP_Staff_Approve_OK", write},
    {"APP_Staff_GroupNo", write},
    {"APP_Staff_Modify", write},
    {"APP_Staff_Registration", write},
    {"APP_Staff_Set_UnitDeclare", write},
    {"APP_UnConfirm_VRS_ResultDoc", write},
    {"APP_Upload_Coach_PlanDoc", write},
    {"APP_Upload_Staff_Photo", write},
    {"APP_Upload_VRS_ResultDoc", write},
    {"APP_User_Athlete_Staff", write},
    {"APP_User_Change_Org", write},
    {"APP_User_Change_Password", write},
    {"APP_User_Init_Password", write},
    {"APP_User_Registration", write},
    {"APP_User_Save_Photo", write},
    {"APP_VRS_Copy_EntryData", write},
    {"APP_VRS_Create_Delegation", write},
    {"APP_VRS_Create_Event", write},
    {"APP_VRS_Create_Event_AllAround", write},
    {"APP_VRS_Create_Game", write},
    {"APP_VRS_Create_Group", write},
    {"APP_VRS_Create_GroupAge", write},
    {"APP_VRS_Create_GroupAge_Delegation", write},
    {"APP_VRS_Create_RankScore", write},
    {"APP_VRS_Create_Sport_From", write},
    {"APP_VRS_Info_Function", write},
    {"Interface_Athlete_Enroll_Function", write},
    {"Interface_Photo_Function", write},
};

// The one lookup behind both KindOf and Known, so the two cannot disagree on which names are in
// the table.
const Entry *find(const QString &name)
{
    const auto it = std::find_if(std::begin(Table), std::end(Table),
                                 [&name](const Entry &e) { return name == QLatin1String(e.name); });
    // The pointer leads into the constant table, so it stays valid and nobody frees it; null means
    // that the name is not there.
    return it == std::end(Table) ? nullptr : it;
}

} // namespace

Kind KindOf(const QString &interfaceName, JsonRef body)
{
    const Entry *entry = find(interfaceName);
    // For "APP_Get_GameList" the row's rule gives Read without looking at the body; for
    // "Interface_Image_Func" the functype decides. For a name without a row the body is not looked
    // at at all.
    return entry ? entry->kind(body) : Kind::Write;
}

// Works in two steps: blank out the parts that are only data, names or remarks, then ask of the
// rest that it begins with select and holds none of the changing words. It is a test of words and
// no parser, and what it does not recognise, an empty statement included, is a write.
Kind SqlKind(const QString &statement)
{
    // What is quoted, bracketed or commented says nothing of what the statement does.
    static const QRegularExpression inert(
        QStringLiteral("'(?:[^']|'')*'|\\[[^\\]]*\\]|\"[^\"]*\"|--[^\\n]*|/\\*.*?\\*/"),
        QRegularExpression::DotMatchesEverythingOption);
    QString text = statement;
    text.replace(inert, QStringLiteral(" "));
    // Leading blanks and opening brackets are allowed, so "(select 1)" passes. A query that starts
    // with another word, such as "with", does not, and is taken as a write. The word boundary
    // keeps "selected" out.
    static const QRegularExpression select(QStringLiteral("^\\s*\\(*\\s*select\\b"),
                                           QRegularExpression::CaseInsensitiveOption);
    // Whole words only, and an underscore counts as part of a word: "update_time" and "dataset" do
    // no harm, while a bare column called set makes the query a write unless it stands in
    // brackets. The word into is listed because "select * into t2 from t1" creates a table
    // although it begins with select.
    static const QRegularExpression changes(
        QStringLiteral("\\b(insert|update|delete|merge|exec|execute|drop|alter|create|truncate|into|grant|revoke|"
                       "deny|backup|restore|dbcc|bulk|declare|set|waitfor|kill|shutdown|reconfigure|use)\\b"),
        QRegularExpression::CaseInsensitiveOption);
    // Both tests are needed: "select 1; delete from t" passes the first and is caught by the
    // second. "select a from t where b = 'delete'" is a read, since the quoted word is gone by
    // now.
    if (!select.match(text).hasMatch() || changes.match(text).hasMatch())
        return Kind::Write;
    return Kind::Read;
}

// Tells a listed write from a name that is not listed, which KindOf cannot do: it answers Write
// for both.
bool Known(const QString &interfaceName)
{
    return find(interfaceName) != nullptr;
}

// Builds a new list on each call, in the order of the table, so the caller may change its copy
// freely.
QStringList KnownNames()
{
    QStringList names;
    for (const Entry &e : Table)
        names << QString::fromLatin1(e.name);
    return names;
}

} // namespace CallKinds
