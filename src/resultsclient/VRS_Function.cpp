// The results client's object: construction, binding to a game, posting and shared helpers.
#include "VRS_Function.h"

#include "SqlText.h"
#include "TextUtil.h"
#include "UrlPath.h"

namespace {

// post() refuses with this text. VRS_Documents.cpp spells the same words out as literals, so
// rewording has to cover both places.
const QString NoServerText = QStringLiteral("服务器地址没有初始化！");
const QString NoGameText = QStringLiteral("赛事未设置！");
const QString UnknownOrgText = QStringLiteral("机构代码错误！");
// A binding's query that failed: no row is the service's answer, and it gave none.
const QString OrgQueryFailedText = QStringLiteral("读取机构信息失败！\r");
// The closing carriage return separates these words from the inner client's message, which
// queryFailed() appends.
const QString GameQueryFailedText = QStringLiteral("读取赛事信息失败！\r");
const QString SportQueryFailedText = QStringLiteral("读取大项信息失败！\r");

const QString InfoInterface = QStringLiteral("Interface_VRS_Info_Func");
const QString ArrangeInterface = QStringLiteral("Interface_VRS_Arrange_Func");

} // namespace

// ---- life cycle ---------------------------------------------------------------------------

TSQLServerFunc::TSQLServerFunc()
{
    // The local address becomes the first part of the URL suffix built in CallWithUserSuffix().
    // The key hash is only a starting StaffId; BindServerAccount() and SetUser() replace it.
    TInterfaceFunc::GetLocalAddress(LocalAddress);
    StaffId = TInterfaceFunc::UnitKeyHash();
    InitClient();
}

// Binds a server and a user but no game. Posting needs a further binding step, such as
// SetGameById(), because post() refuses while GameReady is false.
std::unique_ptr<TSQLServerFunc> TSQLServerFunc::CreateWithServer(const QString &serverHost, const QString &serverPort,
                                                                 const QString &userId, const QString &account)
{
    auto client = std::make_unique<TSQLServerFunc>();
    client->BindServerAccount(serverHost, serverPort, userId, account);
    return client;
}

TSQLServerFunc::~TSQLServerFunc()
{
    FreeClient();
}

// Does nothing when already initialised, so a repeated call keeps the inner client, the queues and
// the bound game.
void TSQLServerFunc::InitClient()
{
    if (Initialised)
        return;
    InnerClient = std::make_unique<TInterfaceFunc>();
    // Queues start as empty arrays rather than null, so that code testing is_array() or appending
    // rows finds the right type.
    for (Json &queue : Queues)
        queue = Json::array();
    QueueOpen.fill(false);
    GameId.clear();
    SportId.clear();
    SportEnroll.clear();
    WebUrl.clear();
    Initialised = true;
}

// After this InnerClient is null, and most methods here use it without a test. Call InitClient()
// again before using the object further.
void TSQLServerFunc::FreeClient()
{
    if (!Initialised)
        return;
    InnerClient.reset();
    for (Json &queue : Queues)
        queue = Json::array();
    Initialised = false;
}

void TSQLServerFunc::SetSignKey(const QString &key)
{
    SignKey = key;
    InnerClient->SetSignKey(key);
}

void TSQLServerFunc::SetEncryptKey(const QString &key)
{
    EncryptKey = key;
    InnerClient->SetEncryptKey(key);
}

// ---- own refusals and the last message ------------------------------------------------------

int TSQLServerFunc::refuse(int code, const QString &message)
{
    // Setting OwnMessage makes GetLastMessage() return this text instead of the inner client's.
    // OwnUnknown is cleared because a refusal normally means nothing was sent; a caller reporting
    // a sent request, like sheetImportBatched(), must set it afterwards.
    LastMessage = message;
    OwnMessage = true;
    OwnUnknown = false;
    return code;
}

// For methods that return text: the empty string signals failure and the reason is left in
// GetLastMessage(). The code 0 is dropped.
QString TSQLServerFunc::refuseText(const QString &message)
{
    refuse(0, message);
    return QString();
}

QString TSQLServerFunc::GetLastMessage() const
{
    return OwnMessage ? LastMessage : InnerClient->GetLastMessage();
}

// The flag and the message must come from the same source. OwnMessage selects this object's pair
// or the inner client's, so a refusal is not described by the state of an earlier request.
QString TSQLServerFunc::FailureText(const QString &act, const QString &failedWords) const
{
    const bool unknown = OwnMessage ? OwnUnknown : OutcomeUnknown(*InnerClient);
    return OutcomeLead(unknown, act, failedWords) + GetLastMessage();
}

QString TSQLServerFunc::GetInfoMessage() const
{
    return InnerClient->GetInfoMessage();
}

ResultsIdentity TSQLServerFunc::Identity() const
{
    // Built afresh on each call, so a request sees the binding as it is at that moment. The values
    // are matched by position and all are text, so a swapped pair would compile; keep the order of
    // ResultsIdentity.
    return {UserId, StaffId, FunctionPass, OrgId, GameId, SportId};
}

// Organisation first, then the game.
bool TSQLServerFunc::guardOrgGame(int &code)
{
    if (!OrgSet)
        code = refuse(-999, QStringLiteral("赛事机构未设置！"));
    else if (!GameReady)
        code = refuse(-999, NoGameText);
    // code is written only when this returns false; on true the caller's value is left as it was.
    return OrgSet && GameReady;
}

int TSQLServerFunc::guardGame()
{
    return GameReady ? 0 : refuse(-999, NoGameText);
}

// ---- binding ------------------------------------------------------------------------------

void TSQLServerFunc::BindServerAccount(const QString &serverHost, const QString &serverPort, const QString &userId,
                                       const QString &account)
{
    ServerHost = serverHost;
    ServerPort = serverPort;
    UserId = userId;
    // Only the first bar divides the account: "A12|x|y" gives StaffId "A12" and FunctionPass
    // "x|y". Without a bar the whole text is the StaffId and the pass is empty.
    const qsizetype bar = account.indexOf(u'|');
    StaffId = bar < 0 ? account : account.left(bar);
    FunctionPass = bar < 0 ? QString() : account.mid(bar + 1);
    InnerClient->SetServerAccount(serverHost, serverPort, userId, account);
}

// The inner client looks the organisation up, and its host and port are copied back because post()
// and CallPlain() use the copies held here.
void TSQLServerFunc::SetOrg(const QString &orgId)
{
    begin();
    InnerClient->LoadOrgServer(orgId);
    OrgId = orgId;
    OrgSet = InnerClient->OrgKnown;
    ServerHost = InnerClient->GetServerHost();
    ServerPort = InnerClient->GetServerPort();
    LastMessage = InnerClient->GetLastMessage();
    // For an unknown organisation the copied message becomes this object's own, so it is kept
    // apart from what the inner client reports later. For a known one GetLastMessage() goes on
    // reading the inner client.
    OwnMessage = !OrgSet;
}

void TSQLServerFunc::SetUser(const QString &orgId, const QString &userId, const QString &staffId,
                             const QString &functionPass)
{
    begin();
    UserId = userId;
    StaffId = staffId;
    FunctionPass = functionPass;
    // The organisation is looked up in this user's identity, never in the one before.
    InnerClient->SetSession(QString(), userId, staffId, functionPass);
    // An empty orgId skips the lookup and leaves the organisation bound here as it is. Otherwise
    // the session is set a second time below, now with the organisation included.
    if (!orgId.isEmpty())
        SetOrg(orgId);
    InnerClient->SetSession(orgId, userId, staffId, functionPass);
}

void TSQLServerFunc::SetFunctionPass(const QString &functionPass)
{
    FunctionPass = functionPass;
    InnerClient->SetSession(QString(), UserId, StaffId, functionPass);
}

// Only the open flags are dropped; the queued rows themselves stay until ClearQueue() or
// InitClient().
void TSQLServerFunc::closeBindingQueues()
{
    QueueOpen[ImportQueue] = false;
    QueueOpen[ResultQueue] = false;
    QueueOpen[ArrangeQueue] = false;
}

void TSQLServerFunc::forgetOrganisation()
{
    ServerHost.clear();
    ServerPort.clear();
    OrgId.clear();
    GameId.clear();
    SportId.clear();
    SportEnroll.clear();
    OrgSet = false;
    GameReady = false;
}

// Reads WebBase, OrgId and GameId as they stand, so it must run after all three are set.
// SetGameByName() calls it only once OrgId has been taken from the game's row.
void TSQLServerFunc::setWebUrl()
{
    WebUrl = WebBase + QStringLiteral("/mainArrange?orgid=") + OrgId + QStringLiteral("&gameid=") + GameId;
}

// Tells a query that failed from one that returned no rows, which look alike to the callers. It
// records a reason only in the first case, leaving them to word the second. The code passed is 0
// because the binding methods return nothing.
bool TSQLServerFunc::queryFailed(const QString &failedWords)
{
    if (InnerClient->GetLastCode() == 0)
        return false;
    refuse(0, failedWords + InnerClient->GetLastMessage());
    return true;
}

// Reads the organisation's server and results address on the central host; false when unknown.
bool TSQLServerFunc::readOrganisation(const QString &orgId, bool withType, int *orgType)
{
    // The two lists must name the same columns: semicolons separate the field list, commas the
    // SQL. OrgType is fetched only with withType, so pass orgType only together with it.
    const QString fields = withType
                               ? QStringLiteral("OrgID;OrgType;APP_Server_Address;APP_Server_Port;Info_Web_Address")
                               : QStringLiteral("OrgID;APP_Server_Address;APP_Server_Port;Info_Web_Address");
    const QString columns = withType
                                ? QStringLiteral("OrgID,OrgType,APP_Server_Address,APP_Server_Port,Info_Web_Address")
                                : QStringLiteral("OrgID,APP_Server_Address,APP_Server_Port,Info_Web_Address");
    const JsonPtr rows =
        QueryMainServer(fields, QStringLiteral("select ") + columns + QStringLiteral(" from Info_Org where OrgID=") +
                                    SqlStr(orgId) + u' ');
    if (!rows || !rows->is_array() || rows->empty()) {
        // Forgetting WebBaseOrg makes the next SetGameById() read the organisation again.
        // ServerHost and ServerPort are left as they were, and clearing them is up to the caller.
        WebBase.clear();
        WebBaseOrg.clear();
        return false;
    }
    ServerHost = ArrayFieldText(rows, 0, QStringLiteral("APP_Server_Address"));
    ServerPort = ArrayFieldText(rows, 0, QStringLiteral("APP_Server_Port"));
    WebBase = ArrayFieldText(rows, 0, QStringLiteral("Info_Web_Address"));
    // Records whose address WebBase holds. SetGameById() compares it with the requested
    // organisation to decide whether the stored address can be reused.
    WebBaseOrg = orgId;
    if (orgType)
        *orgType = ArrayFieldInt(rows, 0, QStringLiteral("OrgType"));
    return true;
}

// Works in three steps, each needing the one before: the organisation on the central host, the
// game on the organisation's server, then the sport if one is given. A miss at any step drops the
// organisation as well and leaves the reason in GetLastMessage().
void TSQLServerFunc::SetGameByName(const QString &orgId, const QString &game, const QString &sport)
{
    begin();
    closeBindingQueues();
    WebUrl.clear();
    SportId.clear();
    SportEnroll.clear();

    int orgType = 0;
    if (!readOrganisation(orgId, true, &orgType)) {
        forgetOrganisation();
        if (!queryFailed(OrgQueryFailedText))
            refuse(0, UnknownOrgText);
        InnerClient->SetServer(QString(), QString());
        return;
    }
    // The game and sport queries go through the inner client, so it must point at the
    // organisation's server before they run.
    InnerClient->SetServer(ServerHost, ServerPort);
    OrgId = orgId;
    OrgSet = true;

    // A number matches the game's name or its id, anything else the name only.
    const int number = ParseInt(game, 0);
    // For an OrgType of 9 the games are searched by ParentOrgID and not by OrgID, so the row found
    // can belong to a different organisation from the one passed in.
    QString sql = orgType != 9
                      ? QStringLiteral("select OrgID,GameID,GameName,LanguageType from Info_Games where OrgID=") +
                            SqlStr(orgId) + u' '
                      : QStringLiteral("select OrgID,GameID,GameName,LanguageType from Info_Games where "
                                       "ParentOrgID=") +
                            SqlStr(orgId) + QStringLiteral("  and OrgType=8 ");
    // The name "12" matches a game called 12 or one with GameID 12. The brackets around the two
    // tests matter: AND binds tighter than OR in SQL, so without them a GameID match would ignore
    // the organisation.
    if (number < 1)
        sql += QStringLiteral(" and GameName=") + SqlStr(game) + u' ';
    else
        sql += QStringLiteral(" and ( GameName=") + SqlStr(game) + u' ' + QStringLiteral(" or GameID=") +
               SqlInt(qint64(number)) + QStringLiteral(" ) ");
    const JsonPtr games = QueryOrgServer(QStringLiteral("OrgID;GameID;GameName"), sql);
    if (!games || !games->is_array() || games->empty()) {
        forgetOrganisation();
        if (!queryFailed(GameQueryFailedText))
            refuse(0, QStringLiteral("赛事名称未设置！"));
        return;
    }
    GameId = ArrayFieldText(games, 0, QStringLiteral("GameID"));
    // Under a parent organisation the game belongs to its own organisation.
    OrgId = ArrayFieldText(games, 0, QStringLiteral("OrgID"));
    setWebUrl();
    // A blank sport is allowed: the game is ready with SportId still empty from the clearing
    // above, and UploadResultDocument() can fill it later from a document.
    if (TrimText(sport).isEmpty()) {
        GameReady = true;
        return;
    }
    // GameId is text from a reply. If it is not a number, 0 takes its place, so the SQL stays well
    // formed.
    const QString gameNumber = SqlInt(GameId).value_or(QStringLiteral("0"));
    const JsonPtr sports = QueryOrgServer(
        QStringLiteral("OrgID;GameID;SportID;SportName;SportEnroll"),
        QStringLiteral("select OrgID,GameID,SportID,SportName,SportEnroll from Info_Game_Sports where OrgID=") +
            SqlStr(orgId) + u' ' + QStringLiteral(" and GameID=") + gameNumber + u' ' +
            QStringLiteral(" and ( SportName=") + SqlStr(sport) + u' ' + QStringLiteral(" or SportID=") +
            SqlStr(sport) + QStringLiteral(" ) "));
    if (!sports || !sports->is_array() || sports->empty()) {
        forgetOrganisation();
        if (!queryFailed(SportQueryFailedText))
            refuse(0, QStringLiteral("大项名称未设置！"));
        return;
    }
    SportId = ArrayFieldText(sports, 0, QStringLiteral("SportID"));
    SportEnroll = ArrayFieldText(sports, 0, QStringLiteral("SportEnroll"));
    GameReady = true;
}

// Stricter than SetGameByName(): the game and the sport are matched by id only. An organisation
// already read with its results address is reused without another query.
void TSQLServerFunc::SetGameById(const QString &orgId, const QString &gameId, const QString &sportId)
{
    begin();
    closeBindingQueues();
    GameId.clear();
    SportId.clear();
    SportEnroll.clear();

    // Unbound, with the reason: the failure of a query when one failed, else the game unknown.
    auto unbound = [this](const QString &queryFailure) {
        GameId.clear();
        SportId.clear();
        SportEnroll.clear();
        OrgSet = false;
        GameReady = false;
        // An empty queryFailure means there is no query to blame, so the game is reported as
        // unknown without looking at the inner client's last code.
        if (queryFailure.isEmpty() || !queryFailed(queryFailure))
            refuse(0, QStringLiteral("赛事代码无效！"));
    };
    // An id that is not a number is refused before any query, and so never reaches the SQL text.
    const std::optional<QString> gameNumber = SqlInt(gameId);
    if (!gameNumber) {
        unbound(QString());
        return;
    }
    // The organisation read now answered that it has no such one: the game is not looked for on
    // any server, and is unknown.
    bool orgMissing = false;
    // The organisation is read again only for another one, or when SetOrg/SetUser bound it
    // without its results address.
    if (orgId != OrgId || WebBaseOrg != orgId) {
        if (readOrganisation(orgId, false, nullptr)) {
            OrgId = orgId;
            OrgSet = true;
        } else {
            ServerHost.clear();
            ServerPort.clear();
            OrgId.clear();
            OrgSet = false;
            GameReady = false;
            // A non-zero code means the lookup itself failed, and that is reported at once. Zero
            // means it was answered with no rows, and the method goes on with orgMissing set.
            if (InnerClient->GetLastCode() != 0) {
                InnerClient->SetServer(ServerHost, ServerPort);
                unbound(OrgQueryFailedText);
                return;
            }
            orgMissing = true;
        }
        InnerClient->SetServer(ServerHost, ServerPort);
    }
    const JsonPtr games =
        QueryOrgServer(QStringLiteral("OrgID;GameID;GameName"),
                       QStringLiteral("select OrgID,GameID,GameName,LanguageType from Info_Games "
                                      "where OrgID=") +
                           SqlStr(OrgId) + u' ' + QStringLiteral(" and GameID=") + *gameNumber + u' ');
    if (!games || !games->is_array() || games->empty()) {
        // When the organisation is missing, a failure of the games query only reflects the cleared
        // server address, so it is not given as the reason.
        unbound(orgMissing ? QString() : GameQueryFailedText);
        return;
    }
    GameId = ArrayFieldText(games, 0, QStringLiteral("GameID"));
    setWebUrl();
    if (!sportId.isEmpty()) {
        const JsonPtr sports = QueryOrgServer(
            QStringLiteral("OrgID;GameID;SportID;SportName;SportEnroll"),
            QStringLiteral("select OrgID,GameID,SportID,SportName,SportEnroll from Info_Game_Sports where OrgID=") +
                SqlStr(OrgId) + u' ' + QStringLiteral(" and GameID=") + SqlInt(GameId).value_or(QStringLiteral("0")) +
                u' ' + QStringLiteral(" and SportID=") + SqlStr(sportId) + u' ');
        if (!sports || !sports->is_array() || sports->empty()) {
            GameId.clear();
            SportId.clear();
            OrgSet = false;
            GameReady = false;
            if (!queryFailed(SportQueryFailedText))
                refuse(0, QStringLiteral("大项代码无效！"));
            return;
        }
        SportId = ArrayFieldText(sports, 0, QStringLiteral("SportID"));
        SportEnroll = ArrayFieldText(sports, 0, QStringLiteral("SportEnroll"));
    }
    // OrgSet has to be set again here. An earlier failed binding clears it but keeps OrgId and
    // WebBaseOrg, so a retry for the same organisation skips the read above that would have set
    // it.
    OrgSet = true;
    GameReady = true;
}

// ---- rows and cursor ----------------------------------------------------------------------

int TSQLServerFunc::OpenQuery(const QString &fieldList, const QString &sql)
{
    // The cursor methods below all work on the inner client's single set of rows, which replies
    // read through ReadDataRows() use too. Finish with one result before asking for the next.
    begin();
    return InnerClient->OpenQuery(fieldList, sql);
}

bool TSQLServerFunc::First()
{
    return InnerClient->First();
}

bool TSQLServerFunc::Next()
{
    return InnerClient->Next();
}

bool TSQLServerFunc::Eof() const
{
    return InnerClient->Eof();
}

int TSQLServerFunc::RecordCount() const
{
    return InnerClient->RecordCount();
}

// Can return null for a field the rows lack; the report methods test for that before reading.
TSQLFieldFunc *TSQLServerFunc::FieldByName(const QString &name)
{
    return InnerClient->FieldByName(name);
}

JsonPtr TSQLServerFunc::GetRows() const
{
    return InnerClient->GetRows();
}

QString TSQLServerFunc::GetRowsBase64() const
{
    return RowsBase64(GetRows());
}

int TSQLServerFunc::LoadExcelRows(const QString &fileName, const QString &titles, const QString &fields)
{
    begin();
    return InnerClient->LoadExcelRows(fileName, titles, fields);
}

// ---- posting ------------------------------------------------------------------------------

int TSQLServerFunc::post(const Json &request, bool arrange)
{
    // Both checks come before the call, so a refusal with -999 means nothing was sent. The server
    // is checked first, and its message wins when the game is missing too.
    if (ServerHost.isEmpty())
        return refuse(-999, NoServerText);
    if (!GameReady)
        return refuse(-999, NoGameText);
    const int code = InnerClient->CallSecure(ServerHost, ServerPort, arrange ? ArrangeInterface : InfoInterface,
                                             QString(), request, QString(), false);
    // The reply's outcome is the last word, also after a refusal made while the call waited.
    OwnMessage = false;
    return code;
}

int TSQLServerFunc::PostInfo(const Json &request)
{
    return post(request, false);
}

int TSQLServerFunc::PostArrange(const Json &request)
{
    return post(request, true);
}

// Any ArrangeMode other than 0 selects the arrange interface, not just 1.
int TSQLServerFunc::PostByMode(const Json &request)
{
    return post(request, ArrangeMode != 0);
}

// Leaves OwnMessage alone, as does QueryOrgServer(). The binding methods judge the outcome through
// the rows and queryFailed(), which asks the inner client directly.
JsonPtr TSQLServerFunc::QueryMainServer(const QString &fieldList, const QString &sql)
{
    return InnerClient->QueryCentral(fieldList, sql);
}

JsonPtr TSQLServerFunc::QueryOrgServer(const QString &fieldList, const QString &sql)
{
    return InnerClient->QueryArray(fieldList, sql);
}

JsonPtr TSQLServerFunc::CallPlain(int selector, const QString &host, const Json &request, const QString &resourceSuffix,
                                  const QString &interfaceName, const QString &port)
{
    const JsonPtr result = InnerClient->CallServerMethod(selector, host, port, interfaceName, resourceSuffix, request,
                                                         QString(), 0, false);
    // As in post(), the reply now speaks for the object, so a refusal recorded earlier must not
    // hide it.
    OwnMessage = false;
    return result;
}

JsonPtr TSQLServerFunc::CallWithUserSuffix(const QString &interfaceName, const QString &urlPart, const Json &request)
{
    // The parts are joined as address/user or, with a urlPart, address/user/urlPart. Each part
    // goes through UrlSegment() separately and the slashes are added between them.
    QString suffix = UrlSegment(LocalAddress) + u'/' + UrlSegment(UserId);
    if (!urlPart.isEmpty())
        suffix += u'/' + UrlSegment(urlPart);
    const JsonPtr result = CallPlain(0, ServerHost, request, suffix, interfaceName, ServerPort);
    // Any Ret but 0, a positive one too, refuses here.
    if (RetOf(result) != 0)
        return nullptr;
    // The rows are loaded before returning, so the caller can use RecordCount() and RowFieldText()
    // straight away.
    ReadDataRows(result);
    return result;
}

// ---- rows as text, queues and readers -------------------------------------------------------

QString TSQLServerFunc::RowsBase64(JsonRef rows)
{
    // Null, a value that is not an array and an empty array all give empty text, never the
    // encoding of "[]".
    if (rows.isNull() || !rows->is_array() || rows->empty())
        return QString();
    return TInterfaceFunc::Base64Text(DumpJsonText(*rows));
}

void TSQLServerFunc::ClearQueue(Json &queue)
{
    queue = Json::array();
}

Json TSQLServerFunc::SliceRows(JsonRef rows, int start, int count)
{
    // A start outside the rows gives a null value, while a valid start with a count of 0 or less
    // gives an empty array.
    if (rows.isNull() || !rows->is_array() || start < 0 || size_t(start) >= rows->size())
        return Json();
    // With 120 rows, start 100 and count 50, the end is the smaller of 120 and 150, so 20 rows are
    // copied. Adding as size_t keeps a large count from overflowing int.
    const size_t end = std::min(rows->size(), size_t(start) + size_t(std::max(count, 0)));
    Json slice = Json::array();
    for (size_t i = size_t(start); i < end; ++i)
        slice.push_back((*rows)[i]);
    return slice;
}

QString TSQLServerFunc::ArrayFieldText(JsonRef rows, int i, const QString &key)
{
    return TInterfaceFunc::ArrayFieldText(rows, i, key);
}

int TSQLServerFunc::ArrayFieldInt(JsonRef rows, int i, const QString &key)
{
    return TInterfaceFunc::ArrayFieldInt(rows, i, key);
}

QString TSQLServerFunc::RowFieldText(int i, const QString &key) const
{
    return InnerClient->RowFieldText(i, key);
}

// Text that is not a number reads as 0, so a caller cannot tell it from a real 0.
int TSQLServerFunc::RowFieldInt(int i, const QString &key) const
{
    return ParseInt(RowFieldText(i, key), 0);
}

int TSQLServerFunc::RetOf(JsonRef result)
{
    return TInterfaceFunc::RetOf(result);
}

JsonPtr TSQLServerFunc::ReadDataRows(const JsonPtr &result)
{
    return InnerClient->ReadDataRows(result);
}
