// Start-up, stores kept between runs, host choice, password rule and the call facade.
#include "DataModuleFixture.h"

#include "TextUtil.h"

#include <QDate>
#include <QDateTime>
#include <QSettings>

namespace {
// The settings store of each test is an INI file inside its temporary directory. The data module
// reads and writes the same path, so a value planted here reaches the module and a value it saves
// can be read back.
QString registryPath(const QTemporaryDir &work)
{
    return work.filePath(QStringLiteral("registry.ini"));
}

// Plants one stored value as if an earlier run had left it. The local QSettings object writes its
// changes out when it is destroyed at the end of the function, so the value is on disk before the
// caller goes on. Call it before DataModuleCreate when the value has to be seen at start-up.
void setRegistry(const QTemporaryDir &work, const QString &key, const QVariant &value)
{
    QSettings settings(registryPath(work), QSettings::IniFormat);
    settings.setValue(QStringLiteral("DefaultValue/") + key, value);
}

// Opens the store afresh for each read. An absent key gives an invalid QVariant, which converts to
// 0 or to an empty string, so a check for 0 or an empty text cannot tell a removed key from one
// stored with that value.
QVariant registryValue(const QTemporaryDir &work, const QString &key)
{
    QSettings settings(registryPath(work), QSettings::IniFormat);
    return settings.value(QStringLiteral("DefaultValue/") + key);
}
} // namespace

// ---- construction and start-up --------------------------------------------------------------

TEST_F(DataModuleTest, ConstructionDefaultsAndTheOneInstance)
{
    TDM &m = MakeDM();
    EXPECT_EQ(DM(), &m);
    EXPECT_EQ(m.objectName(), QStringLiteral("DM"));
    EXPECT_EQ(m.InterfaceFunc->SignKey, TestSignKey);
    EXPECT_EQ(m.InterfaceFunc->EncryptKey, TestEncryptKey);
    EXPECT_EQ(m.AppVersion, QStringLiteral("8.2.2021.0210"));
    EXPECT_EQ(m.ReportVersion, QStringLiteral("1.1.2016.0401"));
    // The File... members hold the version as last read from or written to the file, and a version
    // equal to its File... copy is not written. Equal values after construction therefore mean
    // that there is nothing to write yet.
    EXPECT_EQ(m.FileReportVersion, m.ReportVersion);
    EXPECT_EQ(m.PendingGameID, -1);
    EXPECT_EQ(m.NonLocalTitle, QStringLiteral("外地户籍"));
    EXPECT_EQ(m.VersionIniPath, QDir(work.path()).filePath(QStringLiteral("VersionInfo.ini")));
    // dm owns the module, so the reference m is dead from here on and only DM() may be asked.
    dm.reset();
    EXPECT_EQ(DM(), nullptr);
}

TEST_F(DataModuleTest, CommandLineArgument)
{
    TDM &m = MakeDM();
    // Thirty characters, well past 19, so a cut at that length would show in CmdOrgID.
    const QString longOrg = QStringLiteral("ORG-0123456789-ABCDEFGHIJ-KLMN");
    // The test-mode word is matched without regard to case but only as a whole: one extra letter,
    // as in interfacetestx, turns it into an ordinary organisation id. In test mode CmdOrgID stays
    // empty.
    const struct
    {
        QStringList args;
        bool testMode;
        QString cmdOrg;
    } cases[] = {
        {{"prog", "InterfaceTEST"}, true, ""},
        {{"prog", "interfacetest"}, true, ""},
        {{"prog", "interfacetestx"}, false, "interfacetestx"},
        {{"prog", longOrg}, false, longOrg}, // taken whole, not cut at 19
        {{"prog"}, false, ""},
    };
    // One module reads all the rows in turn, so each call must also undo the one before: the third
    // row expects test mode to be off again after the second, and the last expects an empty
    // CmdOrgID after the long one.
    for (const auto &c : cases) {
        m.ReadCommandLine(c.args);
        EXPECT_EQ(m.InterfaceTestMode, c.testMode) << c.args.join(' ').toStdString();
        EXPECT_EQ(m.CmdOrgID, c.cmdOrg) << c.args.join(' ').toStdString();
    }
}

TEST_F(DataModuleTest, StartupWithoutVersionFileStillReadsLoginAndFolders)
{
    // These values and the keychain entry must be in place before DataModuleCreate, which loads
    // them into the members checked further down.
    setRegistry(work, QStringLiteral("CurOrgID"), QStringLiteral("ORG9"));
    setRegistry(work, QStringLiteral("SaveUserPass"), 1);
    setRegistry(work, QStringLiteral("Saved_UserID"), QStringLiteral("dXNlcg=="));
    secrets->values.insert(QStringLiteral("Saved_Password"), QStringLiteral("0C9A8074F8640985DA6ABE73BA57ACCD"));
    // Only the second central host answers: the start-up probe must pick it.
    SetCentralHosts(QStringLiteral("127.0.0.2"), QStringLiteral("127.0.0.1"));
    // The probe runs inside DataModuleCreate, so its reply has to be registered before that call.
    standIn->On(QStringLiteral("APP_Get_FormatDataServerTime"),
                StandInReply::Rows(Json::array({{{"datetimestr", "2021-02-10"}}})));
    TDM &m = MakeDM();
    m.ServerPort = standIn->Port();
    // A start value other than 0, so that a probe which reset the counter would be noticed.
    m.IdleTicks = 5;
    m.DataModuleCreate();
    EXPECT_EQ(m.ServerHostIndex, 1);
    EXPECT_EQ(RequestsOf(QStringLiteral("APP_Get_FormatDataServerTime")).size(), 1u);
    EXPECT_EQ(m.IdleTicks, 5);
    EXPECT_EQ(m.AppDir, work.path());
    EXPECT_EQ(m.DocumentsDir, DocsDir());
    EXPECT_EQ(m.FingerVersion, QStringLiteral("1.1.2016.0401")); // no file: construction defaults
    EXPECT_FALSE(m.AutoShowPhoto);
    EXPECT_EQ(m.CurOrgID, QStringLiteral("ORG9"));
    EXPECT_EQ(m.SaveUserPass, 1);
    EXPECT_EQ(m.SavedUserID, QStringLiteral("dXNlcg=="));
    EXPECT_EQ(m.SavedPassword, QStringLiteral("0C9A8074F8640985DA6ABE73BA57ACCD"));
    EXPECT_FALSE(m.LocalIP.isEmpty());
    // WriteVersionInfo never creates the file.
    m.WriteVersionInfo();
    EXPECT_FALSE(QFile::exists(m.VersionIniPath));
}

// The store says that a login was saved, but the keychain holds no password for it. Start-up then
// drops SaveUserPass from 1 to 0 instead of offering half a login.
TEST_F(DataModuleTest, SavedLoginWithoutPasswordIsNotKept)
{
    setRegistry(work, QStringLiteral("SaveUserPass"), 1);
    setRegistry(work, QStringLiteral("Saved_UserID"), QStringLiteral("dXNlcg=="));
    TDM &m = MakeDM();
    m.ServerPort = standIn->Port();
    m.DataModuleCreate();
    EXPECT_EQ(m.SaveUserPass, 0);
    EXPECT_TRUE(m.SavedPassword.isEmpty());
}

TEST_F(DataModuleTest, VersionFileReadAndWrittenBack)
{
    // Code page 936 text, a comment and an unknown key must survive the rewrite.
    const QByteArray original = QByteArray("; installed by the setup\r\n[Versions]\r\nFingerVersion=1.2.2020.0101\r\n"
                                           "ReportVersion=1.3.2020.0303\r\nEnrollVersion=1.4.2020.0404\r\n"
                                           "ResultVersion=1.5.2020.0505\r\nOther=") +
                                ToCp936(QStringLiteral("中文")) + "\r\n[Flags]\r\nAutoShowPhoto=1\r\n";
    const QString path = work.filePath(QStringLiteral("VersionInfo.ini"));
    WriteBytes(path, original);
    TDM &m = MakeDM();
    m.ServerPort = standIn->Port();
    m.DataModuleCreate();
    EXPECT_EQ(m.FingerVersion, QStringLiteral("1.2.2020.0101"));
    // FingerVersion is the working value and FileFingerVersion the value found in the file. Both
    // start equal after the read; the write further down depends on their difference.
    EXPECT_EQ(m.FileFingerVersion, QStringLiteral("1.2.2020.0101"));
    EXPECT_EQ(m.SchoolVersion, QStringLiteral("1.1.2016.0101")); // missing key
    EXPECT_TRUE(m.AutoShowPhoto);

    // Only these two values change, so the other versions in the file must come through the
    // rewrite with their old text.
    m.FingerVersion = QStringLiteral("1.2.2021.0210");
    m.AutoShowPhoto = false;
    m.WriteVersionInfo();
    // Read as bytes and not through a settings reader, since the comment line and the code page
    // 936 text are part of what is checked.
    const QByteArray written = ReadBytes(path);
    EXPECT_TRUE(written.contains("FingerVersion=1.2.2021.0210"));
    EXPECT_TRUE(written.contains("ReportVersion=1.3.2020.0303"));
    EXPECT_FALSE(written.contains("SchoolVersion")); // unchanged since read: not written
    EXPECT_TRUE(written.contains("AutoShowPhoto=0"));
    EXPECT_TRUE(written.contains("Other=" + ToCp936(QStringLiteral("中文"))));
    EXPECT_TRUE(written.contains("; installed by the setup"));
    // A successful write brings the File... copy up to date, so the next write compares with what
    // is now on disk and not with what was read at start-up.
    EXPECT_EQ(m.FileFingerVersion, QStringLiteral("1.2.2021.0210"));

    // The destructor writes again: a version changed after that lands too.
    m.SchoolVersion = QStringLiteral("2.0.0.1");
    // Destroying the module triggers the second write. SchoolVersion now differs from its File...
    // copy, so the key that was missing from the file is added.
    dm.reset();
    EXPECT_TRUE(ReadBytes(path).contains("SchoolVersion=2.0.0.1"));
}

// Saves twice with the same module. The first save has a new organisation and SaveUserPass 1; the
// second has an unchanged organisation and SaveUserPass 0, and must leave the first alone and
// remove the login.
TEST_F(DataModuleTest, SaveLoginSettingsKeepsThePasswordInTheKeychain)
{
    TDM &m = MakeDM();
    m.OrgID = QStringLiteral("O1");
    // Empty and so different from OrgID, which makes the save write the organisation and copy it
    // into CurOrgID.
    m.CurOrgID = QString();
    m.SaveUserPass = 1;
    m.SavedUserID = QStringLiteral("dXNlcg==");
    m.SavedPassword = QStringLiteral("MD5TEXT");
    m.SaveLoginSettings();
    EXPECT_EQ(registryValue(work, QStringLiteral("CurOrgID")).toString(), QStringLiteral("O1"));
    EXPECT_EQ(m.CurOrgID, QStringLiteral("O1"));
    EXPECT_EQ(registryValue(work, QStringLiteral("SaveUserPass")).toInt(), 1);
    EXPECT_EQ(registryValue(work, QStringLiteral("Saved_UserID")).toString(), QStringLiteral("dXNlcg=="));
    // Searches the bytes of the whole file, so the password would be found under whatever key it
    // had been written.
    EXPECT_FALSE(ReadBytes(registryPath(work)).contains("MD5TEXT"));
    EXPECT_EQ(secrets->values.value(QStringLiteral("Saved_Password")), QStringLiteral("MD5TEXT"));

    // Same organisation: CurOrgID is not written; not saving: both saved values go.
    setRegistry(work, QStringLiteral("CurOrgID"), QStringLiteral("CHANGED-ELSEWHERE"));
    // CurOrgID has been O1 since the first save and equals OrgID. The marker planted in the store
    // therefore has to survive the second save; a needless write would replace it with O1.
    m.SaveUserPass = 0;
    m.SaveLoginSettings();
    EXPECT_EQ(registryValue(work, QStringLiteral("CurOrgID")).toString(), QStringLiteral("CHANGED-ELSEWHERE"));
    EXPECT_EQ(registryValue(work, QStringLiteral("SaveUserPass")).toInt(), 0);
    // Accepts both a removed key and an empty one, since both read back as an empty string.
    EXPECT_EQ(registryValue(work, QStringLiteral("Saved_UserID")).toString(), QString());
    EXPECT_FALSE(secrets->values.contains(QStringLiteral("Saved_Password")));
}

TEST_F(DataModuleTest, WithoutKeychainTheLoginIsNotKept)
{
    // With no keychain there is nowhere to put the password. The save then stores SaveUserPass as
    // 0 although the member was set to 1, and does not fall back to the settings file for the
    // password.
    secrets->available = false;
    TDM &m = MakeDM();
    m.SaveUserPass = 1;
    m.SavedUserID = QStringLiteral("dXNlcg==");
    m.SavedPassword = QStringLiteral("MD5TEXT");
    m.SaveLoginSettings();
    EXPECT_EQ(registryValue(work, QStringLiteral("SaveUserPass")).toInt(), 0);
    EXPECT_FALSE(ReadBytes(registryPath(work)).contains("MD5TEXT"));
}

// The fixture only counts restart requests in restarts, so the test can call RebootMachine and
// check that one call makes exactly one request.
TEST_F(DataModuleTest, RebootGoesThroughTheRestartService)
{
    TDM &m = MakeDM();
    m.RebootMachine();
    EXPECT_EQ(restarts, 1);
}

// ---- central hosts --------------------------------------------------------------------------

TEST_F(DataModuleTest, SelectServerHost)
{
    // Nothing listens on 127.0.0.2/3 at the stand-in's port: those exchanges fail.
    const struct
    {
        QString first, second;
        // True makes the reachable host answer with code -5 instead of a date. The second row
        // still expects that host to be chosen: any answer proves that it is there, even a
        // refusal.
        bool failureCode;
        // Index of the chosen host. When neither answers, as in the third row, the choice falls
        // back to 0.
        int expected;
    } cases[] = {
        {"127.0.0.2", "127.0.0.1", false, 1},
        {"127.0.0.1", "127.0.0.2", true, 0},
        {"127.0.0.2", "127.0.0.3", false, 0},
        {"", "127.0.0.1", false, 1}, // an empty entry is skipped
    };
    for (const auto &c : cases) {
        SetCentralHosts(c.first, c.second);
        standIn->ClearRules();
        // Requests of the row before must go, or the check on the last request could look at an
        // old probe.
        standIn->ClearRequests();
        standIn->On(QStringLiteral("APP_Get_FormatDataServerTime"),
                    c.failureCode ? StandInReply::Code(-5, QStringLiteral("busy"))
                                  : StandInReply::Rows(Json::array({{{"datetimestr", "2021-02-10"}}})));
        TDM &m = MakeDM();
        m.ServerPort = standIn->Port();
        m.IdleTicks = 7;
        EXPECT_EQ(m.SelectServerHost(), c.expected) << c.first.toStdString() << " " << c.second.toStdString();
        EXPECT_EQ(m.ServerHostIndex, c.expected);
        EXPECT_EQ(m.IdleTicks, 7); // the probe is no session activity
        // Whatever time-out the probe itself runs with, the client must be back at 5000 ms
        // afterwards, or later calls would inherit the probe's limit.
        EXPECT_EQ(m.InterfaceFunc->TimeoutMs, 5000);
        if (standIn->RequestCount() > 0) {
            EXPECT_EQ(standIn->LastRequest().suffixParts.value(2), QStringLiteral("yyyy-mm-dd"));
        }
    }
}

// A host that takes the connection and never answers is asked once, also when both entries name
// it: the first window waits for one probe's time-out, not for two.
TEST_F(DataModuleTest, SelectServerHostAsksASilentHostOnce)
{
    SetCentralHosts(QStringLiteral("127.0.0.1"), QStringLiteral("127.0.0.1"));
    // The reply is held back for 60 seconds against a probe limit of 300 ms, so the probe is
    // certain to time out while the connection itself succeeds.
    standIn->SetReplyDelay(60000);
    TDM &m = MakeDM();
    m.ServerPort = standIn->Port();
    m.ProbeTimeoutMs = 300;
    EXPECT_EQ(m.SelectServerHost(), 0);
    // Both entries name the same address, so a second request here would mean that the silent host
    // had been waited for twice. The result is 0, the same fallback as for hosts that refuse the
    // connection.
    EXPECT_EQ(RequestsOf(QStringLiteral("APP_Get_FormatDataServerTime")).size(), 1u);
    EXPECT_EQ(m.InterfaceFunc->TimeoutMs, 5000);
}

TEST_F(DataModuleTest, CentralCallsGoToIndexModTwo)
{
    SetCentralHosts(QStringLiteral("127.0.0.2"), QStringLiteral("127.0.0.1"));
    standIn->On(QStringLiteral("APP_Get_Org_Server_Address"), StandInReply::Result({{"Ret", "0"}}));
    TDM &m = MakeDM();
    for (const int index : {0, 1, 2, 3}) {
        standIn->ClearRequests();
        // Set directly, without a probe, so that values above 1 can be tried.
        m.ServerHostIndex = index;
        const JsonPtr reply = m.CallCentralGet(QStringLiteral("APP_Get_Org_Server_Address"), QStringLiteral("O1"));
        const bool second = index % 2 == 1;
        EXPECT_EQ(bool(reply), second) << index;
        EXPECT_EQ(standIn->RequestCount(), second ? 1u : 0u) << index;
        if (!second) {
            // An exchange that never reached a host leaves -999 as the last code, next to the null
            // reply.
            EXPECT_EQ(m.GetLastCode(), -999);
        }
    }
}

// ---- the facade -----------------------------------------------------------------------------

TEST_F(DataModuleTest, EveryFacadeCallResetsTheIdleCounter)
{
    standIn->On(QStringLiteral("X"), StandInReply::Result({{"Ret", "0"}}));
    // One rule serves both the select and the update below.
    standIn->OnSql(QStringLiteral("."), StandInReply::Rows(Json::array()));
    SetCentralHosts(QStringLiteral("127.0.0.1"), QStringLiteral("127.0.0.1"));
    TDM &m = MakeDM();
    m.ServerPort = standIn->Port(); // the central target uses ServerPort
    const QString x = QStringLiteral("X");
    const Json body = {{"a", "1"}};
    // The lambdas capture the module, the name and the body by reference, so they may only run
    // while this test's locals are alive.
    const std::vector<std::pair<const char *, std::function<void()>>> calls = {
        {"CallInterface", [&] { m.CallInterface(x, QString(), body); }},
        {"CallInterfaceGet", [&] { m.CallInterfaceGet(x, QString()); }},
        {"CallInterfaceAnon", [&] { m.CallInterfaceAnon(x, QString(), body); }},
        {"CallInterfaceText", [&] { m.CallInterfaceText(x, QString(), QStringLiteral("t")); }},
        {"CallInterfaceSecureSimple", [&] { m.CallInterfaceSecureSimple(x, QString(), body); }},
        {"CallCentral", [&] { m.CallCentral(x, QString(), body); }},
        {"CallCentralAnonGet", [&] { m.CallCentralAnonGet(x, QString()); }},
        {"CallInterfaceLogin", [&] { m.CallInterfaceLogin(x, QString(), body); }},
        {"QueryRows", [&] { m.QueryRows(QStringLiteral("a"), QStringLiteral("select 1")); }},
        {"QueryRowsCentral", [&] { m.QueryRowsCentral(QStringLiteral("a"), QStringLiteral("select 1")); }},
        {"ExecSql", [&] { m.ExecSql(QStringLiteral("update t set a=1")); }},
    };
    for (const auto &[name, call] : calls) {
        // Set again before every call, so that the 0 seen afterwards can only come from that call
        // and not from the one before it.
        m.IdleTicks = 61;
        call();
        EXPECT_EQ(m.IdleTicks, 0) << name;
    }
}

TEST_F(DataModuleTest, RequestShapesOfTheFamily)
{
    standIn->On(QStringLiteral("X"), StandInReply::Result({{"Ret", "0"}}));
    TDM &m = MakeDM();
    const Json body = {{"k", "v"}};

    // A null body turns the call into a GET; the same member sends a POST when it is given a body.
    m.CallInterface(QStringLiteral("X"), QStringLiteral("P1"), nullptr);
    RecordedRequest r = standIn->LastRequest();
    EXPECT_EQ(r.method, "GET");
    // Stops the test here if parts are missing, because at() below must not be asked for an index
    // outside the list.
    ASSERT_EQ(r.suffixParts.size(), 3);
    EXPECT_EQ(r.suffixParts.at(1), m.InterfaceFunc->UserID);
    EXPECT_EQ(r.suffixParts.at(2), QStringLiteral("P1"));

    m.CallInterfaceAnon(QStringLiteral("X"), QStringLiteral("P2"), body);
    r = standIn->LastRequest();
    EXPECT_EQ(r.mode, 0);
    // The anonymous form leaves out the user id, which makes its URL one part shorter than that of
    // the user form.
    EXPECT_EQ(r.suffixParts.size(), 2);
    EXPECT_EQ(r.decoded, body);

    m.CallInterfaceSecureExtra(QStringLiteral("X"), QString(), body, QStringLiteral("extra"), false);
    r = standIn->LastRequest();
    EXPECT_EQ(r.mode, 2);
    EXPECT_TRUE(r.signatureOk);
    EXPECT_EQ(r.decoded, body);
    EXPECT_EQ(r.extra, QStringLiteral("extra"));

    m.CallInterfaceText(QStringLiteral("X"), QString(), QStringLiteral("the text"));
    r = standIn->LastRequest();
    EXPECT_EQ(r.mode, 3);
    EXPECT_EQ(r.extra, QStringLiteral("the text"));
}

// Each member reaches its own target with its own client form. The organisation server and the
// central host are two stand-ins here: the organisation's port is ServerPortText, the central
// host's is ServerPort, so a member that picks the wrong server or port lands on the wrong one.
TEST_F(DataModuleTest, EachMemberReachesItsTargetInItsForm)
{
    // The second server gets the same keys as the first, so a call that went to the wrong one
    // would still be understood there and show up as a request in the wrong place.
    ServiceStandIn central(TestSignKey, TestEncryptKey);
    // The port used below exists only once the server has started, so a failed start must end the
    // test.
    ASSERT_TRUE(central.Start());
    // Both servers know X. A misdirected call is thus answered normally, and it is the request
    // counts that give it away.
    for (ServiceStandIn *server : {standIn.get(), &central})
        server->On(QStringLiteral("X"), StandInReply::Result({{"Ret", "0"}}));
    SetCentralHosts(QStringLiteral("127.0.0.2"), QStringLiteral("127.0.0.1"));
    TDM &m = MakeDM();
    m.ServerPort = central.Port();
    m.ServerPortText = standIn->PortText();
    // An odd index above 1: 3 mod 2 is 1, so central calls go to the second entry, 127.0.0.1. The
    // first entry has no listener, and a member that ignored the index would reach neither server.
    m.ServerHostIndex = 3;
    // A known id, so that the user forms can be told from the secure ones, which have as many URL
    // parts but something else in the second.
    m.InterfaceFunc->UserID = QStringLiteral("U1");
    int hooks = 0;
    m.SetBeforeCallHook([&](TInterfaceFunc *) { ++hooks; });

    // The request shapes the table can expect. User forms carry the user id in the URL and
    // anonymous ones do not; the Get variants send no body. Secure and SecurePlain share their URL
    // layout and differ in the mode the server sees, 2 against 0.
    enum Form { User, UserGet, Anon, AnonGet, Text, Secure, SecurePlain };
    const QString x = QStringLiteral("X");
    const QString part = QStringLiteral("P");
    const Json body = {{"k", "v"}};
    const QString extra = QStringLiteral("E");
    const struct
    {
        const char *name;
        std::function<void()> call;
        bool toCentral;
        Form form;
        // True where the call passes its forced flag as true. The before-call hook must then run
        // once; for these otherwise quick calls it must not run at all.
        bool forced;
    } cases[] = {
        {"CallInterface", [&] { m.CallInterface(x, part, body); }, false, User, false},
        {"CallInterfaceEx", [&] { m.CallInterfaceEx(x, part, body, true); }, false, User, true},
        {"CallInterfaceGet", [&] { m.CallInterfaceGet(x, part); }, false, UserGet, false},
        {"CallInterfaceGetEx", [&] { m.CallInterfaceGetEx(x, part, true); }, false, UserGet, true},
        {"CallInterfaceAnon", [&] { m.CallInterfaceAnon(x, part, body); }, false, Anon, false},
        {"CallInterfaceAnonEx", [&] { m.CallInterfaceAnonEx(x, part, body, true); }, false, Anon, true},
        {"CallInterfaceAnonGet", [&] { m.CallInterfaceAnonGet(x, part); }, false, AnonGet, false},
        {"CallInterfaceAnonGetEx", [&] { m.CallInterfaceAnonGetEx(x, part, true); }, false, AnonGet, true},
        {"CallInterfaceText", [&] { m.CallInterfaceText(x, part, extra); }, false, Text, false},
        {"CallInterfaceTextEx", [&] { m.CallInterfaceTextEx(x, part, extra, true); }, false, Text, true},
        {"CallInterfaceSecureSimple", [&] { m.CallInterfaceSecureSimple(x, part, body); }, false, Secure, false},
        {"CallInterfaceSecure", [&] { m.CallInterfaceSecure(x, part, body, true); }, false, Secure, true},
        {"CallInterfaceSecureExtra", [&] { m.CallInterfaceSecureExtra(x, part, body, extra, true); }, false, Secure,
         true},
        {"CallInterfaceSecureCore", [&] { m.CallInterfaceSecureCore(x, part, body, extra, 0, false); }, false,
         SecurePlain, false},
        {"CallCentral", [&] { m.CallCentral(x, part, body); }, true, User, false},
        {"CallCentralEx", [&] { m.CallCentralEx(x, part, body, true); }, true, User, true},
        {"CallCentralGet", [&] { m.CallCentralGet(x, part); }, true, UserGet, false},
        {"CallCentralAnon", [&] { m.CallCentralAnon(x, part, body); }, true, Anon, false},
        {"CallCentralAnonEx", [&] { m.CallCentralAnonEx(x, part, body, true); }, true, Anon, true},
        {"CallCentralAnonGet", [&] { m.CallCentralAnonGet(x, part); }, true, AnonGet, false},
        {"CallInterfaceLogin", [&] { m.CallInterfaceLogin(x, part, body); }, true, Secure, false},
        {"CallCentralSecureExtra", [&] { m.CallCentralSecureExtra(x, part, body, extra, true); }, true, Secure, true},
        {"CallCentralSecureCore", [&] { m.CallCentralSecureCore(x, part, body, extra, 0, true); }, true, SecurePlain,
         true},
    };
    for (const auto &c : cases) {
        // Both servers and the hook counter start empty for each row, so the counts below belong
        // to this one call.
        standIn->ClearRequests();
        central.ClearRequests();
        hooks = 0;
        m.IdleTicks = 61;
        c.call();
        EXPECT_EQ(m.IdleTicks, 0) << c.name;
        EXPECT_EQ(hooks, c.forced ? 1 : 0) << c.name;
        ServiceStandIn &hit = c.toCentral ? central : *standIn;
        ServiceStandIn &missed = c.toCentral ? *standIn : central;
        // Checked apart from the hit: a member that sent its request to both servers would pass
        // the other count but fail this one.
        EXPECT_EQ(missed.RequestCount(), 0u) << c.name;
        // An assertion that ends the test, because the record read next exists only if a request
        // has arrived.
        ASSERT_EQ(hit.RequestCount(), 1u) << c.name;
        const RecordedRequest r = hit.LastRequest();
        EXPECT_EQ(r.interfaceName, x) << c.name;
        // The caller's URL part comes last in every form, so it is looked up from the end: index 1
        // for the anonymous forms and 2 for the others.
        EXPECT_EQ(r.suffixParts.value(r.suffixParts.size() - 1), part) << c.name;
        switch (c.form) {
        case User:
        case UserGet:
            EXPECT_EQ(r.suffixParts.size(), 3) << c.name;
            EXPECT_EQ(r.suffixParts.value(1), m.InterfaceFunc->UserID) << c.name;
            EXPECT_EQ(r.mode, c.form == User ? 0 : -1) << c.name;
            EXPECT_EQ(r.method, c.form == User ? "POST" : "GET") << c.name;
            break;
        case Anon:
        case AnonGet:
            EXPECT_EQ(r.suffixParts.size(), 2) << c.name;
            EXPECT_EQ(r.mode, c.form == Anon ? 0 : -1) << c.name;
            EXPECT_EQ(r.method, c.form == Anon ? "POST" : "GET") << c.name;
            break;
        case Text:
            EXPECT_EQ(r.suffixParts.size(), 3) << c.name;
            EXPECT_EQ(r.mode, 3) << c.name;
            EXPECT_EQ(r.extra, extra) << c.name;
            break;
        case Secure:
        case SecurePlain:
            // Selector 9: local address, Unix time, then the URL part.
            EXPECT_EQ(r.suffixParts.size(), 3) << c.name;
            // User and secure URLs both have three parts, so the count alone does not separate
            // them. The second part must not be the user id, since the local address stands there.
            EXPECT_NE(r.suffixParts.value(1), m.InterfaceFunc->UserID) << c.name;
            EXPECT_EQ(r.mode, c.form == Secure ? 2 : 0) << c.name;
            if (c.form == Secure) {
                EXPECT_TRUE(r.signatureOk) << c.name;
            }
            break;
        }
        // The Get forms send no body, and the text form carries its content in extra, so only the
        // remaining forms have a decoded body to compare.
        if (c.form != UserGet && c.form != AnonGet && c.form != Text) {
            EXPECT_EQ(r.decoded, body) << c.name;
        }
    }

    // SQL through the service picks its target the same way.
    for (ServiceStandIn *server : {standIn.get(), &central})
        server->OnSql(QStringLiteral("."), StandInReply::Rows(Json::array()));
    const QString sql = QStringLiteral("select a from t");
    // SQL calls have no form to check. The table only says which server must receive the
    // statement, and the text must arrive unchanged.
    const struct
    {
        const char *name;
        std::function<void()> call;
        bool toCentral;
    } sqlCases[] = {
        {"QueryRows", [&] { m.QueryRows(QStringLiteral("a"), sql); }, false},
        {"QueryRowsEx", [&] { m.QueryRowsEx(QStringLiteral("a"), sql, 7); }, false},
        {"QueryRowsCentral", [&] { m.QueryRowsCentral(QStringLiteral("a"), sql); }, true},
        {"ExecSql", [&] { m.ExecSql(sql); }, false},
    };
    for (const auto &c : sqlCases) {
        standIn->ClearRequests();
        central.ClearRequests();
        c.call();
        ServiceStandIn &hit = c.toCentral ? central : *standIn;
        ServiceStandIn &missed = c.toCentral ? *standIn : central;
        EXPECT_EQ(missed.RequestCount(), 0u) << c.name;
        ASSERT_EQ(hit.RequestCount(), 1u) << c.name;
        EXPECT_EQ(hit.LastRequest().sql, sql) << c.name;
    }
}

TEST_F(DataModuleTest, TextCallWhileExpiredSendsNothing)
{
    standIn->On(QStringLiteral("X"), StandInReply::Code(-7, QStringLiteral("seven")));
    TDM &m = MakeDM();
    // Leaves -7 behind as the last code. The refused call below must replace it with its own -988,
    // which would not be provable if no code had been set before.
    m.CallInterface(QStringLiteral("X"), QString(), nullptr);
    ASSERT_EQ(m.GetLastCode(), -7);
    standIn->ClearRequests();
    // From here on the text call is refused before anything is sent: a null reply, no request at
    // the server, and a message telling the user to log in again.
    m.SessionExpired = true;
    m.IdleTicks = 61;
    EXPECT_EQ(m.CallInterfaceText(QStringLiteral("X"), QString(), QStringLiteral("t")), nullptr);
    EXPECT_EQ(standIn->RequestCount(), 0u);
    EXPECT_EQ(m.IdleTicks, 0); // refused, yet a call of the facade like any other
    EXPECT_EQ(m.GetLastMessage(), QStringLiteral("数据连接已失效，请重新登录！"));
    EXPECT_EQ(m.GetLastCode(), -988); // its own code, never the call before's
    // Other members still call while expired.
    m.CallInterface(QStringLiteral("X"), QString(), nullptr);
    EXPECT_EQ(standIn->RequestCount(), 1u);
    // The server's own message has replaced the expiry message, which shows that this call really
    // made the exchange although SessionExpired is still set.
    EXPECT_EQ(m.GetLastMessage(), QStringLiteral("seven"));
}

// Whether the hooks run depends on the text: the first message sets off one pair of hooks, while
// the second is sent without them and leaves both counters at 1.
TEST_F(DataModuleTest, HooksAndForcedWaitOfMessageParsing)
{
    standIn->On(QStringLiteral("APP_Parse_Msg"), StandInReply::Result({{"Ret", "0"}}));
    TDM &m = MakeDM();
    m.InterfaceFunc->SetServer(standIn->Host(), standIn->PortText());
    int before = 0, after = 0;
    bool waitingSeen = false;
    m.SetBeforeCallHook([&](TInterfaceFunc *) { ++before; });
    m.SetAfterCallHook([&](TInterfaceFunc *) {
        ++after;
        // Accumulates over all runs of the hook, so one sighting of the waiting state would stick.
        // It must stay false: the state has already ended when the after-call hook runs.
        waitingSeen = waitingSeen || m.IsCallWaiting();
    });
    EXPECT_TRUE(bool(m.BeforeCallHook));
    m.ParseMessageText(QStringLiteral("本周名单"));
    EXPECT_EQ(before, 1);
    EXPECT_EQ(after, 1);
    m.ParseMessageText(QStringLiteral("hello"));
    EXPECT_EQ(before, 1);
    EXPECT_FALSE(m.IsCallWaiting());
    EXPECT_FALSE(waitingSeen);

    // The body: the session's identity, the staff id twice, an empty open id, the content; signed.
    const RecordedRequest sent = standIn->LastRequest();
    EXPECT_EQ(sent.interfaceName, QStringLiteral("APP_Parse_Msg"));
    EXPECT_EQ(sent.mode, 2);
    EXPECT_TRUE(sent.signatureOk);
    // Compared as text, so the order of the keys counts as well as their values. The staff id
    // fills both staffid and mstaffid because %3 appears twice in the pattern.
    EXPECT_EQ(DumpJsonText(sent.decoded),
              QStringLiteral(R"({"orgid":"%1","userid":"%2","staffid":"%3","mstaffid":"%3","openid":"","content":"hello"})")
                  .arg(m.InterfaceFunc->OrgID, m.InterfaceFunc->UserID, m.InterfaceFunc->StaffID));
}

TEST_F(DataModuleTest, FunctionPass)
{
    TDM &m = MakeDM();
    ServeFunctionPass(QStringLiteral("FP-NEW"));
    // The organisation id contains a quote, which must be doubled in the statement: O'1 becomes
    // O''1. Without that the quote would end the SQL string early.
    EXPECT_EQ(m.LoadFunctionPass(QStringLiteral("O'1"), QStringLiteral("S1")), QStringLiteral("FP-NEW"));
    EXPECT_EQ(standIn->LastRequest().sql,
              QStringLiteral("select FunctionPass from  Info_Staff where OrgID='O''1' and StaffID='S1' "));
    EXPECT_EQ(m.FunctionPass, QStringLiteral("FP0")); // Load does not store
    // LoadFunctionPass only returns the value it read, while GetFunctionPass also stores it in the
    // member. The checks before and after this call show the difference.
    EXPECT_EQ(m.GetFunctionPass(), QStringLiteral("FP-NEW"));
    EXPECT_EQ(m.FunctionPass, QStringLiteral("FP-NEW"));

    // No row: the current pass stays.
    standIn->ClearRules();
    standIn->OnSql(QStringLiteral("Info_Staff"), StandInReply::Rows(Json::array()));
    m.FunctionPass = QStringLiteral("KEEP");
    EXPECT_EQ(m.GetFunctionPass(), QStringLiteral("KEEP"));
    // No server: the same.
    m.SetMainServer(QStringLiteral("127.0.0.2"), standIn->Port());
    // A failed query gives back the current pass, not an empty one, so a lost connection does not
    // wipe a pass that is already loaded.
    EXPECT_EQ(m.LoadFunctionPass(QStringLiteral("O1"), QStringLiteral("S1")), QStringLiteral("KEEP"));
}

TEST_F(DataModuleTest, ServerDateWithAndWithoutTheServer)
{
    standIn->On(QStringLiteral("APP_Get_FormatDataServerTime"), [](const RecordedRequest &request) {
        // The requested format is the third URL part. The reply depends on it, so each result
        // below shows which format was asked for.
        const QString format = request.suffixParts.value(2);
        const QString value =
            format == QLatin1String("yyyy-mm-dd") ? QStringLiteral("2021-02-10") : QStringLiteral("20210210");
        return StandInReply::Rows(Json::array({{{"datetimestr", ToUtf8(value)}}}));
    });
    TDM &m = MakeDM();
    EXPECT_EQ(m.GetServerDate(u'-'), QStringLiteral("2021-02-10"));
    EXPECT_EQ(m.GetServerDate(QChar(0)), QStringLiteral("20210210"));
    EXPECT_EQ(standIn->LastRequest().suffixParts.value(2), QStringLiteral("yyyymmdd"));
    // The handler gives the short date for every format but yyyy-mm-dd. Getting it back here shows
    // that the server's text is handed on as it came and is not formatted again.
    EXPECT_EQ(m.GetServerDateTime(QStringLiteral("yyyy-mm-dd hh:nn:ss")), QStringLiteral("20210210"));
    EXPECT_EQ(standIn->LastRequest().suffixParts.value(2), QStringLiteral("yyyy-mm-dd hh:nn:ss"));

    // Without the server the local clock answers in the same format.
    m.SetMainServer(QStringLiteral("127.0.0.2"), standIn->Port());
    const QDate today = QDate::currentDate();
    EXPECT_EQ(m.GetServerDate(u'-'), today.toString(QStringLiteral("yyyy-MM-dd")));
    // The service's formats write months as mm and minutes as nn, where Qt uses MM and mm. The
    // local fallback has to translate them, or month and minute would be mixed up.
    EXPECT_EQ(m.GetServerDate(QChar(0)), today.toString(QStringLiteral("yyyyMMdd")));
    // A control character does not count as a separator and gives the same eight digits as no
    // separator at all, while a slash is used as given.
    EXPECT_EQ(m.GetServerDate(QChar(20)), today.toString(QStringLiteral("yyyyMMdd")));
    EXPECT_EQ(m.GetServerDate(u'/'), today.toString(QStringLiteral("yyyy/MM/dd")));
    // The same format from the local clock; a minute may turn between the two readings.
    const QString before = QDateTime::currentDateTime().toString(QStringLiteral("yyyy-MM-dd hh:mm"));
    const QString local = m.GetServerDateTime(QStringLiteral("yyyy-mm-dd hh:nn"));
    const QString after = QDateTime::currentDateTime().toString(QStringLiteral("yyyy-MM-dd hh:mm"));
    EXPECT_TRUE(local == before || local == after) << local.toStdString();
}

TEST_F(DataModuleTest, ConfirmAndStreamBase64)
{
    TDM &m = MakeDM();
    // The dialog replacement hands these out in order, and ConfirmYesNo must return each
    // unchanged.
    dialogs->answers = {6, 7};
    EXPECT_EQ(m.ConfirmYesNo(QStringLiteral("删除？\r确认")), 6);
    EXPECT_EQ(m.ConfirmYesNo(QStringLiteral("again")), 7);
    // The carriage return in the question has become a line feed by the time the dialog gets the
    // text.
    EXPECT_EQ(dialogs->questions.value(0), QStringLiteral("删除？\n确认"));
    EXPECT_EQ(TDM::EncodeStreamBase64(QByteArray()), QString());
    EXPECT_EQ(TDM::EncodeStreamBase64(QByteArray("abc")), QStringLiteral("YWJj"));
}

// ---- the password rule ----------------------------------------------------------------------

TEST(DataModulePassword, StrengthTable)
{
    const QString mixed = QStringLiteral("密码必须同时包含数字和字母！");
    const QString shortText = QStringLiteral("纯数字密码不能少于8位！");
    const QString same = QStringLiteral("用户密码过于简单！");
    // Covers rising and falling runs at the start of the password: in 98765xy1 the first five
    // characters fall by one each, which is enough, whatever follows. Broken sequences such as
    // a1b2c3d4 pass.
    const QString run = QStringLiteral("用户密码太过简单！");
    const struct
    {
        QString password;
        int code;
        QString message;
    } cases[] = {
        {"abc12xyz9", 0, ""},
        {"qwerty", -82, shortText}, // letters only and short: the last failing test speaks
        {"aaaaa123", -82, same},    // first five equal
        {"12345678", -82, run},     // digits only, rising
        {"98765xy1", -82, run},     // falling
        {"abcde123", -82, run},     // rising letters
        {"ab1", -82, shortText},    // under five: no run tests
        {"", -82, shortText},
        {"a1b2c3d4", 0, ""},
        {QStringLiteral("密码a1b2c3"), 0, ""},        // non-ASCII counts as bytes of the narrow form
        {QStringLiteral("密a1"), -82, shortText},     // 4 bytes: too short
        {QStringLiteral("xy7z").repeated(80), 0, ""}, // long passwords are checked whole
        {QStringLiteral("xxxxx").repeated(60), -82, same},
    };
    for (const auto &c : cases) {
        // Filled beforehand, so that an accepted password must actively clear the message and not
        // merely leave it alone.
        QString message = QStringLiteral("stale");
        EXPECT_EQ(TDM::CheckPasswordStrength(c.password, message), c.code) << c.password.toStdString();
        EXPECT_EQ(message, c.message) << c.password.toStdString();
    }
}

// The data module's reply readers: a missing reply, array, row, key or number gives the
// fallback; only ParseRetMsg, GetArrayText and GetObjectText report through the message.
TEST_F(DataModuleTest, ReplyReadersAndTheirFallbacks)
{
    TDM &m = MakeDM();
    const QString invalid = QStringLiteral("无效的接口返回值！");
    // Cases for ParseRetMsg. No reply gives -1 and a reply without a usable Ret gives -2. Ret may
    // be text or a number, and it may sit in the first result element or directly in the object,
    // as in the last row.
    const struct
    {
        const char *name;
        const char *reply; // nullptr: no reply
        int ret;
        QString message;
    } retCases[] = {
        {"no reply", nullptr, -1, QStringLiteral("kept")},
        {"Ret 0", R"({"result":[{"Ret":"0"}]})", 0, QString()},
        {"Ret 0 with Msg", R"({"result":[{"Ret":"0","Msg":"OK"}]})", 0, QStringLiteral("OK")},
        {"refused with Msg", R"({"result":[{"Ret":"-5","Msg":"无权限"}]})", -5, QStringLiteral("无权限")},
        {"refused without Msg", R"({"result":[{"Ret":-6}]})", -6, QString()},
        {"no Ret", R"({"result":[{"Msg":"x"}]})", -2, invalid},
        {"no element", R"({"result":[]})", -2, invalid},
        {"null result", R"({"result":null})", -2, invalid},
        {"no result", R"({"other":1})", -2, invalid},
        {"exact keys only", R"({"result":[{"ret":"0","msg":"x"}]})", -2, invalid},
        {"the result object a call hands out", R"({"Ret":"3","Msg":"已保存"})", 3, QStringLiteral("已保存")},
    };
    for (const auto &c : retCases) {
        SCOPED_TRACE(c.name);
        Json reply;
        // A row without reply text skips the parsing and passes a null reference instead, which is
        // the case that must return -1.
        if (c.reply) {
            ASSERT_TRUE(ParseJson(QByteArray(c.reply), reply));
        }
        // Only the row without a reply may keep this text. All the others must overwrite it, with
        // an empty string if the reply has no Msg.
        QString message = QStringLiteral("kept");
        EXPECT_EQ(m.ParseRetMsg(c.reply ? JsonRef(reply) : JsonRef(), message), c.ret);
        EXPECT_EQ(message, c.message);
    }

    // Readers of a real reply's rows and of the arrays and objects taken from them.
    standIn->On(QStringLiteral("APP_Rows"),
                StandInReply::Rows(Json::array({{{"name", "甲"}, {"NUM", "12"}, {"blank", "  "}, {"bad", "12abc"}},
                                                {{"name", "乙"}}})));
    // The rows come through a real call, so the readers are tried on the very object that the
    // facade hands to its callers.
    const JsonPtr reply = m.CallInterfaceGet(QStringLiteral("APP_Rows"), QString());
    ASSERT_TRUE(reply);
    QString message = QStringLiteral("stale");
    const JsonPtr rows = m.GetDataRows(reply, message);
    ASSERT_TRUE(rows);
    EXPECT_EQ(rows->size(), 2u);
    EXPECT_TRUE(message.isEmpty());
    message = QStringLiteral("stale");
    const JsonPtr first = m.GetFirstDataRow(reply, message);
    ASSERT_TRUE(first);
    EXPECT_EQ(JsonText((*first)["name"]), QStringLiteral("甲"));
    EXPECT_TRUE(message.isEmpty());
    message = QStringLiteral("stale");
    EXPECT_EQ(m.GetRowCount(reply, message), 2);
    EXPECT_TRUE(message.isEmpty());
    EXPECT_EQ(m.GetResultField(reply, QStringLiteral("Ret")), QStringLiteral("0"));
    // GetResultField does not try another spelling, unlike the text readers below, which go on to
    // the lower-case form of the key.
    EXPECT_EQ(m.GetResultField(reply, QStringLiteral("ret")), QString()); // exact key only

    const struct
    {
        const char *name;
        JsonRef source;
        // Because -1 marks an object, the row for an index below zero has to use -2.
        int row; // -1: the source is an object
        const char *key;
        QString text;
        QString message;
    } textCases[] = {
        {"key as given", rows, 0, "name", QStringLiteral("甲"), QString()},
        {"lower-case form", rows, 1, "NAME", QStringLiteral("乙"), QString()},
        {"no upper-case try", rows, 0, "num", QString(), QString()},
        {"row beyond the array", rows, 2, "name", QString(), QString()},
        {"row below 0", rows, -2, "name", QString(), QString()},
        {"null array", JsonRef(), 0, "name", QString(), invalid},
        {"object", first, -1, "Name", QStringLiteral("甲"), QString()},
        {"absent key of an object", first, -1, "age", QString(), QString()},
        {"null object", JsonRef(), -1, "name", QString(), invalid},
    };
    for (const auto &c : textCases) {
        SCOPED_TRACE(c.name);
        QString readMessage = QStringLiteral("stale");
        const QString key = QString::fromLatin1(c.key);
        // The marker picks the reader, so arrays and objects share one table and the same
        // expectations about the message.
        const QString text = c.row == -1 ? TDM::GetObjectText(c.source, key, readMessage)
                                         : TDM::GetArrayText(c.source, c.row, key, readMessage);
        EXPECT_EQ(text, c.text);
        EXPECT_EQ(readMessage, c.message);
    }
    EXPECT_TRUE(TDM::HasArrayText(rows, 0, QStringLiteral("name")));
    // Text made up only of blanks counts as missing, just like an absent key, a row past the end
    // or a null array.
    EXPECT_FALSE(TDM::HasArrayText(rows, 0, QStringLiteral("blank"))); // blanks only
    EXPECT_FALSE(TDM::HasArrayText(rows, 1, QStringLiteral("blank")));
    EXPECT_FALSE(TDM::HasArrayText(rows, 5, QStringLiteral("name")));
    EXPECT_FALSE(TDM::HasArrayText(JsonRef(), 0, QStringLiteral("name")));
    EXPECT_EQ(TDM::ReadObjectInt(first, QStringLiteral("NUM")), 12);
    // The whole text has to be a number: 12abc gives 0 and not 12. Callers cannot tell this from a
    // stored 0, nor from a blank value or a null object.
    EXPECT_EQ(TDM::ReadObjectInt(first, QStringLiteral("bad")), 0);
    EXPECT_EQ(TDM::ReadObjectInt(first, QStringLiteral("blank")), 0);
    EXPECT_EQ(TDM::ReadObjectInt(JsonRef(), QStringLiteral("NUM")), 0);

    // A failed call: no rows, no first row, a count of 0; no reply at all gives none either.
    standIn->On(QStringLiteral("APP_Rows"), StandInReply::Code(-3));
    // The new rule takes the place of the earlier one for the same name. A negative code makes the
    // call return a null reply, and each reader below must take that null and give its fallback.
    const JsonPtr none = m.CallInterfaceGet(QStringLiteral("APP_Rows"), QString());
    EXPECT_FALSE(none);
    EXPECT_EQ(m.GetRowCount(none, message), 0);
    EXPECT_FALSE(m.GetFirstDataRow(none, message));
    EXPECT_FALSE(m.GetDataRows(none, message));
    EXPECT_EQ(m.GetResultField(none, QStringLiteral("Ret")), QString());
}
