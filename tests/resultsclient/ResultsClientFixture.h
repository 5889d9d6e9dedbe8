/*
 * Gives tests a results client whose central and organisation servers are both ServiceStandIn
 * objects that answer with scripted replies and keep the requests they get. SetUp starts them and
 * points the shared AppSettings at the central one; TearDown puts the old settings back.
 * BoundClient scripts the organisation, game and sport rows, binds a client to them and then
 * clears both request lists, so Posts and SqlOf report only what came after the binding. The free
 * helpers turn a recorded request into rows, bytes or text for comparison.
 */
#pragma once
// A results client against two stand-ins: the central host (organisation records) and the
// organisation's server (games, sports and the results service).

#include "AppSettings.h"
#include "ServiceStandIn.h"
#include "SheetWriter.h"
#include "VRS_Function.h"

#include <QDir>
#include <QFile>
#include <QTemporaryDir>
#include <gtest/gtest.h>
#include <memory>

inline const QString ResultsSignKey = QStringLiteral("cmVzdWx0cy1zaWduLWtleS1mb3ItdGhlLWNsaWVudC10ZXN0cw==");
inline const QString ResultsEncryptKey = QStringLiteral("UmLseSt9Q7U2DWIi");

// The identity every bound test client sends.
#define RESULTS_IDENTITY                                                                                               \
    R"("userid":"U1","mstaffid":"S1","functionpass":"FP","orgid":"O1","gameid":"1001","sportid":"S01")"

// The rows a request carried under key, decoded from their Base64 text; null when the text is empty.
inline Json DecodedRows(const RecordedRequest &request, const char *key)
{
    const Json *value = FindKey(request.decoded, QString::fromLatin1(key));
    Json rows;
    // A missing key or a value that is not a string leaves rows null; the type is tested first
    // because get<std::string> throws on any other type.
    if (value && value->is_string())
        ParseJson(QByteArray::fromBase64(QByteArray::fromStdString(value->get<std::string>())), rows);
    return rows;
}

// The document bytes that travelled as the third element of a signed envelope.
inline QByteArray ExtraBytes(const RecordedRequest &request)
{
    return QByteArray::fromBase64(request.extra.toLatin1());
}

inline std::string PayloadText(const RecordedRequest &request)
{
    return DumpJson(request.decoded);
}

class ResultsClientTest : public ::testing::Test
{
protected:
    // A failed ASSERT here leaves SetUp at once and the test body does not run. The old host and
    // port are read before they are overwritten, since AppSettings is shared and outlives this
    // fixture.
    void SetUp() override
    {
        ASSERT_TRUE(work.isValid());
        central = std::make_unique<ServiceStandIn>(ResultsSignKey, ResultsEncryptKey);
        org = std::make_unique<ServiceStandIn>(ResultsSignKey, ResultsEncryptKey);
        ASSERT_TRUE(central->Start());
        ASSERT_TRUE(org->Start());
        auto &settings = AppSettings::Instance();
        savedHost = settings.Value(QStringLiteral("Cloud"), QStringLiteral("CentralHost"));
        savedPort = settings.Value(QStringLiteral("Cloud"), QStringLiteral("CentralPort"));
        settings.SetValue(QStringLiteral("Cloud"), QStringLiteral("CentralHost"), central->Host());
        settings.SetValue(QStringLiteral("Cloud"), QStringLiteral("CentralPort"), central->PortText());
        org->On(QStringLiteral("Interface_VRS_Info_Func"), StandInReply::Code(0, QStringLiteral("OK")));
        org->On(QStringLiteral("Interface_VRS_Arrange_Func"), StandInReply::Code(0, QStringLiteral("OK")));
    }

    void TearDown() override
    {
        AppSettings::Instance().SetValue(QStringLiteral("Cloud"), QStringLiteral("CentralHost"), savedHost);
        AppSettings::Instance().SetValue(QStringLiteral("Cloud"), QStringLiteral("CentralPort"), savedPort);
    }

    // Organisation O1 of the given type on the central host; game 1001 "市运会" with sport
    // S01 "游泳" on the organisation's server.
    void ServeGame(int orgType = 2)
    {
        central->OnSql(QStringLiteral("from Info_Org"),
                       StandInReply::Rows(Json::array({{{"orgid", "O1"},
                                                        {"orgtype", std::to_string(orgType)},
                                                        {"app_server_address", "127.0.0.1"},
                                                        {"app_server_port", org->PortText().toStdString()},
                                                        {"info_web_address", "https://results.example.org"}}})));
        org->OnSql(QStringLiteral("from Info_Games"),
                   StandInReply::Rows(Json::array({{{"orgid", "O1"}, {"gameid", "1001"}, {"gamename", "市运会"}}})));
        // The sport's name and its enrolment name differ on purpose of comparison: a mix-up of 游泳
        // and 游泳报名 shows in the result.
        org->OnSql(QStringLiteral("from Info_Game_Sports"),
                   StandInReply::Rows(Json::array({{{"orgid", "O1"},
                                                    {"gameid", "1001"},
                                                    {"sportid", "S01"},
                                                    {"sportname", "游泳"},
                                                    {"sportenroll", "游泳报名"}}})));
    }

    // Prepared but not bound: no game is chosen and no rows are scripted, so a test that wants
    // them calls ServeGame itself.
    std::unique_ptr<TSQLServerFunc> NewClient()
    {
        auto client = std::make_unique<TSQLServerFunc>();
        Prepare(*client);
        return client;
    }

    void Prepare(TSQLServerFunc &client)
    {
        client.SetSignKey(ResultsSignKey);
        client.SetEncryptKey(ResultsEncryptKey);
        client.Inner().TimeoutMs = 5000;
        // The sinks keep documents inside the test: the first only notes the target in opened and
        // reports success, the second names the folder, and the third turns a name such as
        // "a/b.pdf" into "a_b_pdf". The first two capture this, so the client must not outlive the
        // fixture.
        client.SetDocumentSinks({[this](const QString &target) {
                                     opened << target;
                                     return true;
                                 },
                                 [this] { return DocsDir(); },
                                 [](const QString &name) {
                                     QString clean = name;
                                     return clean.replace(u'/', u'_').replace(u'.', u'_');
                                 }});
    }

    // Bound to game 1001 and sport S01 as user U1, staff S1 with pass FP.
    std::unique_ptr<TSQLServerFunc> BoundClient(int arrangeMode = 0, const QString &sport = QStringLiteral("S01"))
    {
        // Must come before SetGameByName, which needs the scripted rows to find the game and
        // sport.
        ServeGame();
        auto client = TSQLServerFunc::CreateWithServer(org->Host(), org->PortText(), QStringLiteral("U1"),
                                                       QStringLiteral("S1|FP"));
        Prepare(*client);
        client->SetArrangeMode(arrangeMode);
        client->SetGameByName(QStringLiteral("O1"), QStringLiteral("1001"), sport);
        // EXPECT rather than ASSERT, because ASSERT returns without a value and cannot be used in
        // a function that returns one; a client that failed to bind is therefore still handed
        // back.
        EXPECT_TRUE(client->IsGameReady()) << client->GetLastMessage().toStdString();
        central->ClearRequests();
        org->ClearRequests();
        return client;
    }

    // The results-service requests of the organisation's server, SQL left out.
    std::vector<RecordedRequest> Posts() const
    {
        std::vector<RecordedRequest> out;
        for (const auto &request : org->Requests())
            if (request.interfaceName != u"APP_Open_Sql")
                out.push_back(request);
        return out;
    }

    static QStringList SqlOf(const ServiceStandIn &standIn)
    {
        QStringList texts;
        for (const auto &request : standIn.Requests())
            if (request.interfaceName == u"APP_Open_Sql")
                texts << request.sql;
        return texts;
    }

public:
    QString DocsDir() const { return work.filePath(QStringLiteral("docs")); }
    QString FilePath(const QString &name) const { return work.filePath(name); }

    // The path is returned even when writing fails; the failure is reported through EXPECT.
    QString WriteSheet(const QString &name, const QList<QStringList> &rows) const
    {
        const QString path = FilePath(name);
        EXPECT_TRUE(WriteSheetRows(path, rows));
        return path;
    }

    // The folder and all sheets written to it are removed when the fixture is destroyed.
    QTemporaryDir work;
    std::unique_ptr<ServiceStandIn> central;
    std::unique_ptr<ServiceStandIn> org;
    QStringList opened;
    QString savedHost;
    QString savedPort;
};
