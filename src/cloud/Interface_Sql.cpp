// SQL text run by the service through "APP_Open_Sql", always encrypted and signed.
#include "Interface_Function.h"

#include "AppSettings.h"
#include "SqlText.h"

namespace {

const QString SqlEncodingCode = QStringLiteral("265374");

QString sqlPass()
{
    return TInterfaceFunc::Md5Hex(CloudSettings::SqlPassword(), true);
}

// The session's own identity, the same for queries and statements.
void addSessionIdentity(Json &body, const TInterfaceFunc &client)
{
    body["orgid"] = ToUtf8(client.OrgID);
    body["userid"] = ToUtf8(client.UserID);
    body["mstaffid"] = ToUtf8(client.StaffID);
}

} // namespace

// Runs a query on the given server and hands back its rows. Null means the call gave no result or
// ReadDataRows made none of it; the callers below tell that apart from an empty array.
JsonPtr TInterfaceFunc::OpenSql(const QString &host, const QString &port, const QString &titles, const QString &sql)
{
    RowSource = 0;
    Json body = Json::object();
    // Both are needed for the session's identity: a session without an organisation, or the
    // reverse, takes the other branch, where the key hash stands in the staff field and the
    // organisation is a fixed filler.
    if (SessionSet && !OrgID.isEmpty()) {
        addSessionIdentity(body, *this);
    } else {
        body["userid"] = ToUtf8(UserID);
        body["orgid"] = "XXXX";
        body["mstaffid"] = ToUtf8(UnitKeyHash());
    }
    body["functionpass"] = ToUtf8(sqlPass());
    body["sqltype"] = "0";
    body["encoding"] = ToUtf8(SqlEncodingCode);
    body["titles"] = ToUtf8(titles.toLower());
    body["sqlstr"] = ToUtf8(sql);
    const JsonPtr result =
        CallServerMethod(9, host, port, QStringLiteral("APP_Open_Sql"), QString(), body, QString(), 2, false);
    return result ? ReadDataRows(result) : nullptr;
}

int TInterfaceFunc::ExecSqlText(const QString &host, const QString &port, const QString &sql)
{
    RowSource = 0;
    Json body = Json::object();
    if (SessionSet && !OrgID.isEmpty()) {
        addSessionIdentity(body, *this);
    } else {
        body["orgid"] = "000";
        body["staffid"] = ToUtf8(UnitKeyHash());
    }
    body["functionpass"] = ToUtf8(sqlPass());
    body["sqltype"] = "1";
    // A statement goes out in Base64 under this encoding value, while OpenSql sends its text as it
    // stands under SqlEncodingCode; the value and the form of sqlstr have to change together.
    body["encoding"] = "1";
    body["sqlstr"] = ToUtf8(Base64Text(sql));
    const JsonPtr result =
        CallServerMethod(9, host, port, QStringLiteral("APP_Open_Sql"), QString(), body, QString(), 2, false);
    return result ? RetOf(result) : -999;
}

// Needs no ServerHost, so LoadOrgServer can use it before the organisation's own server is known.
JsonPtr TInterfaceFunc::QueryCentral(const QString &titles, const QString &sql)
{
    return OpenSql(CloudSettings::CentralHost(), CloudSettings::CentralPort(), titles, sql);
}

// Gives the rows to the caller and leaves Rows untouched; only the position and the flags are set,
// with RowNo counting from 1.
JsonPtr TInterfaceFunc::QueryArray(const QString &titles, const QString &sql)
{
    RowSource = 0;
    QueryDone = false;
    HasRows = false;
    if (ServerHost.isEmpty())
        return nullptr;
    const JsonPtr rows = OpenSql(ServerHost, ServerPort, titles, sql);
    if (rows && !rows->empty()) {
        QueryDone = true;
        HasRows = true;
        AtEnd = false;
        RowCount = int(rows->size());
        RowNo = 1;
    } else {
        // An empty array is a query that was done and found nothing; null is one that was not
        // done.
        QueryDone = bool(rows);
        setNoRows();
    }
    return rows;
}

int TInterfaceFunc::OpenQuery(const QString &titles, const QString &sql)
{
    // Comes before RowSource is zeroed, because CloseQuery reads it and does nothing for rows of
    // another source, FieldFunc included.
    if (QueryDone)
        CloseQuery();
    RowSource = 0;
    HasRows = false;
    Rows.reset();
    if (ServerHost.isEmpty()) {
        setNoRows();
        LastCode = -999;
        LastMessage = QStringLiteral("服务器地址未初始化！");
        return -999;
    }
    const JsonPtr rows = OpenSql(ServerHost, ServerPort, titles, sql);
    Rows = rows;
    if (rows && !rows->empty()) {
        HasRows = true;
        QueryDone = true;
        AtEnd = false;
        RowCount = int(rows->size());
        RowNo = 1;
        return 0;
    }
    setNoRows();
    QueryDone = bool(rows);
    // Reached with no rows, whether the query failed or found nothing: the result is LastCode as
    // it now stands, and QueryDone tells the two apart.
    return LastCode;
}

void TInterfaceFunc::CloseQuery()
{
    if (RowSource != 0)
        return;
    Rows.reset();
    if (FieldFunc)
        FieldFunc->Reset();
    QueryDone = false;
}

QString TInterfaceFunc::OrgLookupSql(const QString &orgID)
{
    return QStringLiteral("select OrgID,APP_Server_Address,APP_Server_Port,OrgName,OrgSystemName from Info_Org "
                          "where OrgID=") +
           SqlStr(orgID) + u' ';
}

// Asks the central server where the organisation's own server is. The host and port stored here
// are those QueryArray and OpenQuery send to afterwards.
void TInterfaceFunc::LoadOrgServer(const QString &orgID)
{
    const JsonPtr rows = QueryCentral(QStringLiteral("OrgID;APP_Server_Address;APP_Server_Port;OrgName;OrgSystemName"),
                                      OrgLookupSql(orgID));
    if (rows && !rows->empty()) {
        ServerHost = ArrayFieldText(rows, 0, QStringLiteral("APP_Server_Address"));
        ServerPort = ArrayFieldText(rows, 0, QStringLiteral("APP_Server_Port"));
        OrgName = ArrayFieldText(rows, 0, QStringLiteral("OrgName"));
        OrgSystemName = ArrayFieldText(rows, 0, QStringLiteral("OrgSystemName"));
        // Taken from the argument, not from the row. Once it is set, a client with SessionSet
        // sends its session identity with its SQL.
        OrgID = orgID;
        OrgKnown = true;
        ServerSet = true;
        return;
    }
    OrgName.clear();
    OrgSystemName.clear();
    OrgID.clear();
    OrgKnown = false;
    LastMessage = QStringLiteral("机构代码错误！");
    ServerSet = false;
}
