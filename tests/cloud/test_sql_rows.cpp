#include "CloudFixture.h"

namespace {

// The functionpass expected in query bodies, with or without a session: the SQL key's hash, not
// the session's own function pass.
QString sqlPass()
{
    return TInterfaceFunc::Md5Hex(QStringLiteral("sql-pass-for-tests"), true);
}

// Keeps the order in which the object yields its keys, so comparing with a list checks the order
// of the body's fields as well as their presence. The expected lists are not alphabetical.
QStringList keysOf(const Json &object)
{
    QStringList keys;
    for (const auto &item : object.items())
        keys << QString::fromStdString(item.key());
    return keys;
}

} // namespace

using SqlTest = CloudTest;

// Sends a query and a changing statement, first without an organisation and then with a session,
// because each of the four bodies has its own set or order of identity fields.
TEST_F(SqlTest, IdentityAndBodies)
{
    standIn.OnSql(QStringLiteral("."), StandInReply::Rows(MakeJson(R"([{"a":"1"}])"), 8));
    const QString unit = TInterfaceFunc::Md5Hex(QStringLiteral("unit-key-for-tests"), true);
    EXPECT_EQ(client->StaffID, unit);

    // Anonymous: no session yet (or a session without organisation).
    client->SessionSet = true;
    // SessionSet alone does not make the request a session's: with no organisation the body still
    // carries the placeholder orgid and the unit key as mstaffid. Titles go out in lower case.
    client->OpenSql(host(), port(), QStringLiteral("OrgID;APP_Server_Address"), QStringLiteral("select 1"));
    RecordedRequest got = standIn.LastRequest();
    EXPECT_EQ(got.mode, 2);
    EXPECT_TRUE(got.signatureOk);
    EXPECT_EQ(keysOf(got.decoded),
              QStringList({"userid", "orgid", "mstaffid", "functionpass", "sqltype", "encoding", "titles", "sqlstr"}));
    EXPECT_EQ(got.decoded["orgid"], "XXXX");
    EXPECT_EQ(got.decoded["mstaffid"], ToUtf8(unit));
    EXPECT_EQ(got.decoded["functionpass"], ToUtf8(sqlPass()));
    EXPECT_EQ(got.decoded["sqltype"], "0");
    EXPECT_EQ(got.decoded["encoding"], "265374");
    EXPECT_EQ(got.decoded["titles"], "orgid;app_server_address");
    EXPECT_EQ(got.decoded["sqlstr"], "select 1");

    client->ExecSqlText(host(), port(), QStringLiteral("update T set a='张'"));
    got = standIn.LastRequest();
    EXPECT_EQ(keysOf(got.decoded), QStringList({"orgid", "staffid", "functionpass", "sqltype", "encoding", "sqlstr"}));
    EXPECT_EQ(got.decoded["orgid"], "000");
    EXPECT_EQ(got.decoded["encoding"], "1");
    EXPECT_EQ(got.sql, QStringLiteral("update T set a='张'"));
    EXPECT_EQ(JsonText(got.decoded["sqlstr"]), TInterfaceFunc::Base64Text(QStringLiteral("update T set a='张'")));

    // With a session.
    client->SetServer(host(), port());
    // The server is already set here, so the session keeps it and no organisation lookup puts
    // another request before the ones examined below.
    client->SetSession(QStringLiteral("3201"), QStringLiteral("user1"), QStringLiteral("S9"), QStringLiteral("fp"));
    client->OpenSql(host(), port(), QStringLiteral("X"), QStringLiteral("select 2"));
    got = standIn.LastRequest();
    EXPECT_EQ(keysOf(got.decoded).mid(0, 4), QStringList({"orgid", "userid", "mstaffid", "functionpass"}));
    EXPECT_EQ(got.decoded["orgid"], "3201");
    EXPECT_EQ(got.decoded["userid"], "user1");
    EXPECT_EQ(got.decoded["mstaffid"], "S9");
    EXPECT_EQ(got.decoded["titles"], "x");
    EXPECT_EQ(got.decoded["sqlstr"], "select 2");
    EXPECT_EQ(got.decoded["functionpass"], ToUtf8(sqlPass()));
    client->ExecSqlText(host(), port(), QStringLiteral("delete from T"));
    got = standIn.LastRequest();
    EXPECT_EQ(keysOf(got.decoded),
              QStringList({"orgid", "userid", "mstaffid", "functionpass", "sqltype", "encoding", "sqlstr"}));
    EXPECT_EQ(got.decoded["userid"], "user1");
    EXPECT_EQ(got.decoded["mstaffid"], "S9");
    EXPECT_EQ(got.sql, QStringLiteral("delete from T"));
}

// A code of zero or more can be a statement's result, as 3 is here, but the service's -5 comes
// back as -999. The caller finds the real code and words through GetLastCode and GetLastMessage.
TEST_F(SqlTest, StatementCodes)
{
    standIn.OnSql(QStringLiteral("^update"), StandInReply::Code(3));
    standIn.OnSql(QStringLiteral("^delete"), StandInReply::Code(-5, QStringLiteral("拒绝")));
    EXPECT_EQ(client->ExecSqlText(host(), port(), QStringLiteral("update x")), 3);
    EXPECT_EQ(client->ExecSqlText(host(), port(), QStringLiteral("delete x")), -999);
    EXPECT_EQ(client->GetLastCode(), -5);
    EXPECT_EQ(client->GetLastMessage(), QStringLiteral("拒绝"));
}

// Walks the cursor through its states in order: no server, a reply without rows, an empty row set,
// a single row, past its end, back to the start, replaced and closed.
TEST_F(SqlTest, QueriesAndCursor)
{
    standIn.OnSql(QStringLiteral("^select nothing$"), StandInReply::Code(0, QStringLiteral("OK")));
    standIn.OnSql(QStringLiteral("^select empty$"), StandInReply::Rows(Json::array(), 8));
    standIn.OnSql(QStringLiteral("^select single$"),
                  StandInReply::Rows(MakeJson(R"([{"gamename":"联赛","n":"12abc","b":false}])"), 9));

    // No server: -999 with the message, nothing sent.
    EXPECT_EQ(client->OpenQuery(QStringLiteral("a"), QStringLiteral("select single")), -999);
    EXPECT_EQ(client->LastMessage, QStringLiteral("服务器地址未初始化！"));
    EXPECT_FALSE(client->QueryArray(QStringLiteral("a"), QStringLiteral("select single")));
    EXPECT_EQ(standIn.RequestCount(), 0u);

    client->SetServer(host(), port());
    // A successful reply without rows is no error for OpenQuery, which returns 0 with the cursor
    // at its end. OpenSql yields nothing for the same reply, so only LastCode 0 tells it from a
    // failure.
    EXPECT_EQ(client->OpenQuery(QStringLiteral("a"), QStringLiteral("select nothing")), 0);
    EXPECT_TRUE(client->Eof());
    EXPECT_FALSE(client->OpenSql(host(), port(), QStringLiteral("a"), QStringLiteral("select nothing")));
    EXPECT_EQ(client->LastCode, 0);

    EXPECT_EQ(client->OpenQuery(QStringLiteral("a"), QStringLiteral("select empty")), 0);
    EXPECT_EQ(client->RecordCount(), 0);
    EXPECT_TRUE(client->Eof());
    // With no rows at all FieldByName gives null, so a caller must check before reading. Once a
    // row set has rows, a missing field or a cursor past the end gives a field that reads as empty
    // text instead.
    EXPECT_EQ(client->FieldByName(QStringLiteral("x")), nullptr);

    // Asserted rather than expected, because the lines below dereference the fields and would
    // crash if the query had brought no row.
    ASSERT_EQ(client->OpenQuery(QStringLiteral("GameName"), QStringLiteral("select single")), 0);
    EXPECT_FALSE(client->Eof());
    EXPECT_EQ(client->RecNo(), 1);
    EXPECT_EQ(client->FieldByName(QStringLiteral("GameName"))->AsString(), QStringLiteral("联赛"));
    // Text that is not wholly a number reads as 0; the leading 12 of "12abc" is not taken.
    EXPECT_EQ(client->FieldByName(QStringLiteral("n"))->AsInteger(), 0);
    EXPECT_FALSE(client->FieldByName(QStringLiteral("b"))->AsBoolean());
    EXPECT_EQ(client->FieldByName(QStringLiteral("missing"))->AsString(), QString());
    // Stepping off the only row returns false and leaves RecNo at 2, one past the last record.
    // First makes the same row readable again without another query.
    EXPECT_FALSE(client->Next());
    EXPECT_TRUE(client->Eof());
    EXPECT_EQ(client->RecNo(), 2);
    EXPECT_EQ(client->FieldByName(QStringLiteral("GameName"))->AsString(), QString());
    EXPECT_TRUE(client->First());
    EXPECT_EQ(client->FieldByName(QStringLiteral("gamename"))->AsString(), QStringLiteral("联赛"));

    // A second query releases the first one's rows.
    const JsonPtr before = client->GetRows();
    ASSERT_EQ(client->OpenQuery(QStringLiteral("a"), QStringLiteral("select empty")), 0);
    EXPECT_NE(client->GetRows(), before);
    EXPECT_TRUE(client->QueryDone);

    // QueryArray hands out the rows and also installs them in the client, which is why RecordCount
    // sees them until CloseQuery drops them.
    const JsonPtr rows = client->QueryArray(QStringLiteral("a"), QStringLiteral("select single"));
    ASSERT_TRUE(rows);
    EXPECT_EQ(client->RecordCount(), 1);
    client->CloseQuery();
    EXPECT_FALSE(client->QueryDone);
    EXPECT_FALSE(client->GetRows());
}

TEST_F(SqlTest, OrganisationLookup)
{
    // The space before the end anchor matters: the lookup statement ends with a space after the
    // closing quote, and the pattern would not match without it.
    standIn.OnSql(QStringLiteral("from Info_Org where OrgID='3201' $"),
                  StandInReply::Rows(MakeJson(R"([{"orgid":"3201","app_server_address":"10.0.0.9",
                      "app_server_port":"7000","orgname":"市体育局","orgsystemname":"系统"}])"),
                                     8));
    // Matches only if each quote in the id is doubled: 9' or '1'='1 becomes 9'' or ''1''=''1
    // inside the outer quotes, so the whole id stays one text value.
    standIn.OnSql(QStringLiteral("from Info_Org where OrgID='9'' or ''1''=''1' $"),
                  StandInReply::Rows(Json::array(), 8));

    EXPECT_EQ(TInterfaceFunc::OrgLookupSql(QStringLiteral("3201")),
              QStringLiteral("select OrgID,APP_Server_Address,APP_Server_Port,OrgName,OrgSystemName from Info_Org "
                             "where OrgID='3201' "));
    // With no server set, SetSession looks the organisation up itself and takes host, port and
    // name from the row.
    client->SetSession(QStringLiteral("3201"), QStringLiteral("u"), QStringLiteral("s"), QStringLiteral("p"));
    EXPECT_TRUE(client->ServerSet);
    EXPECT_EQ(client->GetServerHost(), QStringLiteral("10.0.0.9"));
    EXPECT_EQ(client->GetServerPort(), QStringLiteral("7000"));
    EXPECT_EQ(client->GetOrgName(), QStringLiteral("市体育局"));
    EXPECT_EQ(standIn.LastRequest().decoded["titles"],
              "orgid;app_server_address;app_server_port;orgname;orgsystemname");

    // An unknown organisation (an id with a quote arrives quoted, harmless).
    client->LoadOrgServer(QStringLiteral("9' or '1'='1"));
    // The failed lookup also clears the server and organisation loaded above. LastCode stays 0
    // because the query itself succeeded, so callers must go by OrgKnown, ServerSet or the
    // message.
    EXPECT_FALSE(client->ServerSet);
    EXPECT_FALSE(client->OrgKnown);
    EXPECT_TRUE(client->OrgID.isEmpty());
    EXPECT_EQ(client->LastCode, 0);
    EXPECT_EQ(client->LastMessage, QStringLiteral("机构代码错误！"));
}

// The last argument is split at its first bar only: "S1|P|Q" gives staff "S1" and pass "P|Q".
// Without a bar, as in "S2", the earlier pass is emptied rather than kept.
TEST_F(SqlTest, SessionSetters)
{
    client->SetServerAccount(QStringLiteral("h"), QStringLiteral("1"), QStringLiteral("u"), QStringLiteral("S1|P|Q"));
    EXPECT_EQ(client->StaffID, QStringLiteral("S1"));
    EXPECT_EQ(client->FunctionPass, QStringLiteral("P|Q"));
    client->SetServerAccount(QStringLiteral("h"), QStringLiteral("1"), QStringLiteral("u"), QStringLiteral("S2"));
    EXPECT_EQ(client->StaffID, QStringLiteral("S2"));
    EXPECT_TRUE(client->FunctionPass.isEmpty());
    EXPECT_TRUE(client->SessionSet);
    // A server given by hand is kept by a later session.
    client->SetSession(QStringLiteral("77"), QStringLiteral("u"), QStringLiteral("s"), QString());
    EXPECT_EQ(client->GetServerHost(), QStringLiteral("h"));
    EXPECT_EQ(standIn.RequestCount(), 0u);
}

// Row readers find a key by its lower-case or upper-case form, so "Name" reaches "name" and "num"
// reaches "NUM". A row index out of range, on either side, reads as empty text.
TEST(Readers, KeyLookupMatrix)
{
    const Json rows = MakeJson(R"([{"name":"a","NUM":"7","f":"2.5","arr":[1,2]}])");
    TInterfaceFunc client;
    client.InstallRows(rows, 0);
    EXPECT_EQ(client.RowFieldText(0, QStringLiteral("Name")), QStringLiteral("a")); // lower-case try
    EXPECT_EQ(client.RowFieldText(0, QStringLiteral("num")), QStringLiteral("7"));  // upper-case try
    EXPECT_EQ(TInterfaceFunc::ArrayFieldText(rows, 0, QStringLiteral("NAME")), QStringLiteral("a"));
    EXPECT_EQ(client.RowFieldInt(0, QStringLiteral("num")), 7);
    EXPECT_DOUBLE_EQ(client.RowFieldFloat(0, QStringLiteral("f")), 2.5);
    EXPECT_DOUBLE_EQ(client.RowFieldFloat(0, QStringLiteral("missing")), 0.0);
    EXPECT_EQ(client.RowFieldArray(0, QStringLiteral("arr"))->size(), 2u);
    EXPECT_EQ(client.RowFieldText(1, QStringLiteral("name")), QString());
    EXPECT_EQ(client.RowFieldText(-1, QStringLiteral("name")), QString());
    // FieldByName does not try upper case, so "num" misses "NUM" here although RowFieldText finds
    // it.
    EXPECT_EQ(client.FieldByName(QStringLiteral("num"))->AsString(), QString()); // two-way only
    EXPECT_EQ(TInterfaceFunc::ObjectFieldText(rows[0], QString()), QString());
    EXPECT_EQ(TInterfaceFunc::ObjectFieldText(nullptr, QStringLiteral("name")), QString());
}

// Text is false when empty, when it spells false in either case shown, or when it is a
// whole-number zero, even padded, signed or repeated. Other text is true, including "0.0".
TEST(Readers, BooleanTable)
{
    struct Case
    {
        const char *json;
        bool value;
    };
    const Case cases[] = {{R"("true")", true},   {R"("yes")", true}, {R"("2")", true},    {R"("0.0")", true},
                          {R"("-1")", true},     {R"("")", false},   {R"(" 0 ")", false}, {R"("false")", false},
                          {R"("False")", false}, {R"("00")", false}, {R"("-0")", false},  {"false", false},
                          {"true", true},        {"0", false},       {"3", true}};
    for (const Case &c : cases) {
        TSQLFieldFunc field;
        field.Value = std::make_shared<const Json>(MakeJson(c.json));
        EXPECT_EQ(field.AsBoolean(), c.value) << c.json;
    }
    EXPECT_FALSE(TSQLFieldFunc().AsBoolean());
}

// No object gives -1 and an object without its code field gives -2; a code sent as text, such as
// "-4", is read as a number. A missing error_code also replaces the message with a fixed one.
TEST(Readers, ReplyReaders)
{
    QString message = QStringLiteral("keep");
    EXPECT_EQ(TInterfaceFunc::ParseRet(nullptr, message), -1);
    EXPECT_EQ(TInterfaceFunc::RetOf(nullptr), -1);
    EXPECT_EQ(TInterfaceFunc::RetOf(MakeJson(R"({"Msg":"x"})")), -2);
    EXPECT_EQ(TInterfaceFunc::RetOf(MakeJson(R"({"Ret":"-4"})")), -4);
    EXPECT_EQ(TInterfaceFunc::ParseRet(MakeJson(R"({"Ret":2,"Msg":"m"})"), message), 2);
    EXPECT_EQ(message, QStringLiteral("m"));
    EXPECT_EQ(TInterfaceFunc::ErrorCodeOf(MakeJson(R"({"error_code":"18","error_msg":"limit"})"), message), 18);
    EXPECT_EQ(message, QStringLiteral("limit"));
    EXPECT_EQ(TInterfaceFunc::ErrorCodeOf(MakeJson(R"({"x":1})"), message), -2);
    EXPECT_EQ(message, QStringLiteral("无效的接口返回值！"));
}

// An empty piece before a separator becomes one space, while a trailing separator adds nothing:
// "a;;b;" gives "a", " ", "b". A longer separator counts only as a whole, so "||" leaves "b|c"
// together.
TEST(TextHelpers, SplitAndSubstitute)
{
    struct Case
    {
        QString text;
        QString separator;
        QStringList pieces;
    };
    const Case cases[] = {
        {QStringLiteral("a;;b;"), QStringLiteral(";"), {QStringLiteral("a"), QStringLiteral(" "), QStringLiteral("b")}},
        {QStringLiteral(";x"), QStringLiteral(";"), {QStringLiteral(" "), QStringLiteral("x")}},
        {QString(), QStringLiteral(";"), {}},
        {QStringLiteral("a||b|c"), QStringLiteral("||"), {QStringLiteral("a"), QStringLiteral("b|c")}},
    };
    for (const Case &c : cases) {
        // Starts with an old entry to show that the split replaces the list's contents, even when
        // the text is empty.
        QStringList list{QStringLiteral("old")};
        TInterfaceFunc::SplitPieces(c.text, c.separator, list);
        EXPECT_EQ(list, c.pieces) << c.text.toStdString();
    }
    // Inserted text is not searched again, so replacing "a" by "aa" ends after one pass over
    // "aXa". The match is case-sensitive, which leaves the "A" of "Aa" alone.
    EXPECT_EQ(TInterfaceFunc::SubstituteText(QStringLiteral("aXa"), QStringLiteral("a"), QStringLiteral("aa")),
              QStringLiteral("aaXaa"));
    EXPECT_EQ(TInterfaceFunc::SubstituteText(QStringLiteral("Aa"), QStringLiteral("a"), QStringLiteral("b")),
              QStringLiteral("Ab"));
}
