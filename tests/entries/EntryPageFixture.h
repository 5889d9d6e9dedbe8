/*
 * Drives a real entry page with canned replies and records what it asks for. Requests to
 * Interface_Entry_Function are answered from a map that is consulted at the moment of each
 * request, so a test can change a reply between two steps. SetUp prepares the session and the
 * page, ServeEntry fills the map, OpenGame opens the page, and ChooseSport and Choose then act on
 * its lists, in that order. Sent, Names and TreeQueries turn the recorded requests into something
 * a test can compare.
 */
#pragma once
// The entry page against the service stand-in: the data module, a page, the entry interface
// answered per functype, and the rows the tests serve.
#include "DataModuleFixture.h"
#include "ListItemData.h"
#include "UForm_Entry.h"

#include <QBuffer>
#include <QImage>
#include <QListWidget>
#include <map>


// A body that is not an object or has no functype gives an empty string, where a plain at() would
// throw. No entry reply is stored under an empty key, so such a request gets the -1 answer.
inline QString Functype(const RecordedRequest &request)
{
    return request.decoded.is_object() && request.decoded.contains("functype") ? JsonText(request.decoded.at("functype"))
                                                                              : QString();
}

inline QByteArray PngBase64()
{
    QImage image(8, 8, QImage::Format_RGB32);
    // A new QImage has undefined pixels; filling it makes the picture the same on every run.
    image.fill(Qt::red);
    QByteArray bytes;
    QBuffer buffer(&bytes);
    buffer.open(QIODevice::WriteOnly);
    image.save(&buffer, "PNG");
    return bytes.toBase64();
}

// Members of extra replace defaults of the same name and add the others, so a test states only
// what differs. The gameid matches the game that OpenGame opens.
inline Json SportRow(const char *id, const char *name, Json extra = Json::object())
{
    Json row = {{"sportname", name}, {"entrystartdate", "2026-01-01"}, {"entryenddate", "2026-02-01"},
                {"sportlogo", "0"},  {"gameid", "1001"},               {"sportid", id},
                {"sportenroll", name}};
    for (auto it = extra.begin(); it != extra.end(); ++it)
        row[it.key()] = it.value();
    return row;
}

// Rows differ only in the four arguments. The groupid and delegationid agree with those in
// AthleteInfo, so the list row and the detail row describe the same group.
inline Json AthleteRow(const char *id, const char *name, const char *group = "", const char *idCard = "")
{
    return {{"athleteid", id},      {"name", name},     {"groupname", group}, {"idcard", idCard},
            {"unit", "演示一中"},   {"sport", "游泳"},  {"birthyear", "2012"}, {"gender", "男"},
            {"athletetype", "1"},   {"coach", "王"},    {"statusint", "4"},   {"groupid", "G1"},
            {"delegationid", "D1"}};
}

// Starts with the optional flags at "0" and no entry number; extra then overrides by key. The
// title is derived from the id, so "E1" shows as "项目E1". The athleteid stays "A1" unless extra
// changes it.
inline Json EventRow(const char *id, const char *entryFlag, Json extra = Json::object())
{
    Json row = {{"eventtitle", std::string("项目") + id}, {"statustitle", "状态"}, {"athleteid", "A1"},
                {"eventid", id},       {"groupid", "G1"},      {"eventtype", "1"},  {"resulttype", "0"},
                {"teamflag", "0"},     {"enablenonquota", "0"}, {"enableprepare", "0"}, {"specialflag", "0"},
                {"reserveflag", "0"},  {"unitedflag", "0"},    {"substituteflag", "0"}, {"entryflag", entryFlag},
                {"entryid", ""},       {"entryno", ""},        {"isreserved", "0"},  {"isnonquota", "0"},
                {"isteammember", "0"}, {"impowerflag", "0"}};
    for (auto it = extra.begin(); it != extra.end(); ++it)
        row[it.key()] = it.value();
    return row;
}

// Keeps order and repeats, so a whole exchange can be compared as one list: an entry request with
// functype 4 becomes "ft4", and any other request keeps its interface name.
inline QStringList Names(const std::vector<RecordedRequest> &requests)
{
    QStringList names;
    for (const auto &request : requests)
        names << (request.interfaceName == QStringLiteral("Interface_Entry_Function")
                      ? QStringLiteral("ft") + Functype(request)
                      : request.interfaceName);
    return names;
}


class EntryPageTest : public DataModuleTest
{
protected:
    void SetUp() override
    {
        DataModuleTest::SetUp();
        TDM &m = MakeDM();
        m.UserFlag = 22;
        m.UserPower = 9;
        m.ServerYear = QStringLiteral("2026");
        m.Unit = QStringLiteral("演示区");
        // The message parser reaches the service with the client's own session values.
        m.InterfaceFunc->ServerHost = standIn->Host();
        m.InterfaceFunc->ServerPort = standIn->PortText();
        m.InterfaceFunc->OrgID = m.OrgID;
        m.InterfaceFunc->UserID = m.UserID;
        m.InterfaceFunc->StaffID = m.StaffID;
        ServeFunctionPass(QStringLiteral("FP1"));
        // An unconfigured functype gets an error code, so a test has to serve each one it relies
        // on.
        standIn->On(QStringLiteral("Interface_Entry_Function"), [this](const RecordedRequest &request) {
            const auto it = entryReplies.find(Functype(request));
            return it != entryReplies.end() ? it->second : StandInReply::Code(-1, QStringLiteral("未配置"));
        });
        standIn->On(QStringLiteral("APP_Parse_Msg"), StandInReply::Result(Json::object({{"Ret", 0}})));
        page = std::make_unique<TFrmEntry>();
    }

    void TearDown() override
    {
        // Without this the page would live on until the fixture object is destroyed, after the
        // base's TearDown has run.
        page.reset();
        DataModuleTest::TearDown();
    }

    // The number is stored as text to match what Functype returns; serving the same functype again
    // replaces the earlier reply.
    void ServeEntry(int functype, StandInReply reply) { entryReplies[QString::number(functype)] = std::move(reply); }

    // Returns copies of the decoded bodies, and an empty list when nothing was sent.
    std::vector<Json> Sent(int functype) const
    {
        std::vector<Json> out;
        for (const auto &request : RequestsOf(QStringLiteral("Interface_Entry_Function")))
            if (Functype(request) == QString::number(functype))
                out.push_back(request.decoded);
        return out;
    }

    // The page opened for game 1001 with two sports served.
    void OpenGame(int entryMode = 1, int testMode = 0, int userFlag = 22)
    {
        // The flag goes both into the data module and to the page below, so the two agree. The
        // reply for functype 0 is set here too and overwrites one a test served earlier.
        dm->UserFlag = userFlag;
        ServeEntry(0, StandInReply::Rows(Json::array(
                          {SportRow("SW", "游泳", {{"needresult", "1"}, {"nonquotatitle", "自费"}, {"feeflag", "1"}}),
                           SportRow("TJ", "田径")})));
        standIn->OnSql(QStringLiteral("GameName,EntrySourceType from Info_Games"),
                       StandInReply::Rows(Json::array({{{"GameType", "1"},
                                                        {"EnrollYear", "2026"},
                                                        {"GameName", "游泳赛"},
                                                        {"EntrySourceType", "0"}}})));
        page->OpenEntryForGame(userFlag, QStringLiteral("S1"), 1001, QStringLiteral("游泳赛"), entryMode, testMode);
        page->ActivateEntryForm();
    }

    // Calls the click handler directly, without a mouse event. The row must exist, because item()
    // returns null outside the list, so the game has to be opened first.
    void ChooseSport(int row = 0)
    {
        page->ListSportsItemClick(page->ListSports->item(row));
    }

    std::map<QString, StandInReply> entryReplies;
    std::unique_ptr<TFrmEntry> page;
};

// Carries no athleteid, so the same details answer for whichever athlete is asked about. Extra
// overrides by key, as in the other rows.
inline Json AthleteInfo(Json extra = Json::object())
{
    Json row = {{"delegationid", "D1"}, {"groupid", "G1"},     {"name", "张三"},     {"gender", "男"},
                {"birthyear", "2012"},  {"unit", "演示一中"},  {"unitenroll", "一中"}, {"schoolgrade", "初二"},
                {"height", "170"},      {"weight", "60"},      {"shirtno", "7"},      {"boatno", "3"},
                {"position", "前锋"},   {"leftright", "左手"}, {"handletype", "直拍"}, {"isgoalkeeper", "1"},
                {"feerequired", "100"}, {"feepaid", "50"}};
    for (auto it = extra.begin(); it != extra.end(); ++it)
        row[it.key()] = it.value();
    return row;
}

// Counts requests, not occurrences: SQL that names the table twice still adds one.
inline int TreeQueries(const std::vector<RecordedRequest> &requests)
{
    int n = 0;
    for (const auto &request : requests)
        n += request.sql.contains(QStringLiteral("Entry_Game_Event_Athletes")) ? 1 : 0;
    return n;
}


// Stops just before an athlete is chosen, so a test can still replace the replies for functypes 3
// and 4 and then call Choose.
class ChosenAthleteTest : public EntryPageTest
{
protected:
    void SetUp() override
    {
        EntryPageTest::SetUp();
        // Has to follow the base SetUp, which sets this to 9.
        dm->UserPower = 3;
        standIn->On(QStringLiteral("APP_Get_EnrollGrade_List"),
                    StandInReply::Rows(Json::array({{{"enrollgrade", "初一"}}, {{"enrollgrade", "初二"}}})));
        ServeEntry(2, StandInReply::Rows(Json::array({AthleteRow("A1", "*张⊙三"), AthleteRow("A2", "李四"),
                                                      AthleteRow("A3", "王五")})));
        ServeEntry(3, StandInReply::Rows(Json::array({AthleteInfo()})));
        // The three events cover entryflag "1", "0" and "2"; E3 keeps the default impowerflag "0".
        ServeEntry(4, StandInReply::Rows(Json::array({EventRow("E1", "1", {{"impowerflag", "2"}}),
                                                      EventRow("E2", "0", {{"impowerflag", "0"}}),
                                                      EventRow("E3", "2")})));
        standIn->OnSql(QStringLiteral("Entry_Game_Event_Athletes"), StandInReply::Rows(Json::array()));
        OpenGame(1, 0, 20);
        // Row 1 is the second sport served, which has none of the extra settings given to the
        // first.
        ChooseSport(1);
    }

    // Rows count from zero, and three athletes are served, so 0 to 2 are usable.
    void Choose(int row)
    {
        page->ListAthletesItemClick(page->ListAthletes->item(row));
    }
};
