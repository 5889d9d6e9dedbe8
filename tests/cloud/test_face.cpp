// The face-recognition client against a loopback stand-in of the face API.
#include "AppSettings.h"
#include "Interface_Function.h"

#include "FaceStandIn.h"

#include <gtest/gtest.h>

namespace {

const QString TestClientId = QStringLiteral("test-client-id");
// TokenRetry searches LastMessage for this text, so it has to be something no ordinary message
// would contain.
const QString TestSecret = QStringLiteral("test-secret-0123456789");

class FaceApi : public ::testing::Test
{
protected:
    void SetUp() override
    {
        AppSettings &settings = AppSettings::Instance();
        // The added slash covers a base address that ends in one: the recorded path must still be
        // /oauth/2.0/token, without a doubled slash.
        settings.SetValue(QStringLiteral("Face"), QStringLiteral("BaseUrl"), standIn.BaseUrl() + u'/');
        settings.SetValue(QStringLiteral("Face"), QStringLiteral("ClientId"), TestClientId);
        settings.SetValue(QStringLiteral("Face"), QStringLiteral("ClientSecret"), TestSecret);
        // Tokens are numbered from token-1, so a token's text tells which fetch it came from and
        // the counter tells how many fetches there were.
        standIn.OnToken([this](const FaceRequest &) {
            return R"({"access_token":"token-)" + std::to_string(++tokens) + R"(","expires_in":2592000})";
        });
        client.TimeoutMs = 5000;
    }

    // CompareFaces of the data module, on the client alone.
    int Compare(int kind)
    {
        // The result is passed on unchecked, so FaceMatchPasses has to count whatever a failed
        // call returns as no match.
        const JsonPtr result = client.CallFaceApi(
            QStringLiteral("match"),
            TInterfaceFunc::FaceMatchBody(QStringLiteral("TElWRQ=="), QStringLiteral("UkVG"), kind), false);
        return TInterfaceFunc::FaceMatchPasses(result) ? 0 : -999;
    }

    FaceStandIn standIn;
    TInterfaceFunc client;
    std::atomic<int> tokens{0};
};

// The score goes in as raw JSON, so the caller picks its type: 80 arrives as a number, "abc" with
// its own quotes as a string.
std::string MatchReply(const std::string &score)
{
    return R"({"error_code":0,"error_msg":"SUCCESS","result":{"score":)" + score + R"(,"face_list":[]}})";
}

} // namespace

TEST_F(FaceApi, TokenFetchWithTheSettingsCredentials)
{
    // The fetch both returns the token and stores it in FaceAccessToken, which later calls send as
    // access_token.
    EXPECT_EQ(client.FetchFaceToken(), QStringLiteral("token-1"));
    EXPECT_EQ(client.FaceAccessToken, QStringLiteral("token-1"));
    const auto requests = standIn.Requests();
    ASSERT_EQ(requests.size(), 1u);
    EXPECT_EQ(requests[0].method, "GET");
    EXPECT_EQ(requests[0].path, "/oauth/2.0/token");
    // Whole maps are compared, so a missing or an extra parameter fails, while their order in the
    // address does not matter.
    EXPECT_EQ(requests[0].query, (std::map<std::string, std::string>{{"grant_type", "client_credentials"},
                                                                     {"client_id", TestClientId.toStdString()},
                                                                     {"client_secret", TestSecret.toStdString()}}));
}

TEST_F(FaceApi, TokenRetry)
{
    // A first answer that is not JSON, then a token.
    standIn.OnToken([this](const FaceRequest &) {
        return ++tokens == 1 ? std::string("<html>busy</html>") : std::string(R"({"access_token":"second"})");
    });
    // Set by hand so that the check after the fetch shows that a failed first try leaves no error
    // code once the second succeeds.
    client.LastCode = 0;
    EXPECT_EQ(client.FetchFaceTokenFor(QStringLiteral("id"), QStringLiteral("secret")), QStringLiteral("second"));
    EXPECT_EQ(client.LastCode, 0);
    EXPECT_EQ(standIn.Requests().size(), 2u);

    // Nothing listening: two failures, code -999, and the secret is in no message.
    AppSettings::Instance().SetValue(QStringLiteral("Face"), QStringLiteral("BaseUrl"),
                                     QStringLiteral("http://127.0.0.1:1"));
    // QString() equals both a null and an empty string, so either is accepted as no token.
    EXPECT_EQ(client.FetchFaceToken(), QString());
    EXPECT_EQ(client.FaceAccessToken, QString());
    EXPECT_EQ(client.LastCode, -999);
    // Checked before the search for the secret, which an empty message would pass without showing
    // anything.
    EXPECT_FALSE(client.LastMessage.isEmpty());
    EXPECT_FALSE(client.LastMessage.contains(TestSecret)) << client.LastMessage.toStdString();
}

TEST_F(FaceApi, MatchRequestBodies)
{
    standIn.OnOperation([](const FaceRequest &) { return MatchReply("95.5"); });
    client.FetchFaceToken();
    // The body is compared as text, so the order of the keys is part of what is expected. The arg
    // call with three values fills all places in one pass, so a value containing a percent sign
    // and a digit would not be filled again.
    const char *image = R"({"image":"%1","image_type":"BASE64","face_field":"face_token","max_face_num":"1",)"
                        R"("face_type":"%2","liveness_control":"%3"})";
    auto body = [image](const char *picture, const char *faceType, const char *liveness) {
        return QString::fromUtf8(image).arg(QString::fromUtf8(picture), QString::fromUtf8(faceType),
                                            QString::fromUtf8(liveness));
    };
    struct Case
    {
        int kind;
        QString expected;
    };
    // Kind 1 sends the second picture as IDCARD and turns the liveness check off for the first.
    // Kinds 0 and 2 give the same body: both pictures LIVE, with the check on the first only.
    const QString withPhoto = u'[' + body("TElWRQ==", "LIVE", "NORMAL") + u',' + body("UkVG", "LIVE", "NONE") + u']';
    const Case cases[] = {
        {1, u'[' + body("TElWRQ==", "LIVE", "NONE") + u',' + body("UkVG", "IDCARD", "NONE") + u']'},
        {0, withPhoto},
        {2, withPhoto},
    };
    for (const Case &c : cases) {
        EXPECT_EQ(Compare(c.kind), 0);
        const FaceRequest last = standIn.Requests().back();
        EXPECT_EQ(last.method, "POST");
        EXPECT_EQ(last.path, "/rest/2.0/face/v3/match");
        EXPECT_EQ(last.query.at("access_token"), "token-1");
        EXPECT_EQ(QString::fromStdString(last.body), c.expected) << "kind " << c.kind;
    }
}

TEST_F(FaceApi, ScoresAndRefusals)
{
    client.FetchFaceToken();
    struct Case
    {
        std::string reply;
        int result;
        int code;
        QString message;
    };
    // 80 is the lowest score that passes; 79.99 fails. A low, non-numeric or missing score leaves
    // code 0 and no message, because the service did answer, and the SUCCESS text of the reply is
    // not taken over. Without error_code even a score of 99 is refused, with -2; a reply that is
    // not JSON gives -1.
    const Case cases[] = {
        {MatchReply("80"), 0, 0, QString()},
        {MatchReply("80.0"), 0, 0, QString()},
        {MatchReply("79.99"), -999, 0, QString()},
        {MatchReply("\"abc\""), -999, 0, QString()},
        {R"({"error_code":0,"result":{}})", -999, 0, QString()},
        {R"({"error_code":222202,"error_msg":"pic not has face","result":null})", -999, 222202,
         QStringLiteral("pic not has face")},
        {R"({"result":{"score":99}})", -999, -2, QStringLiteral("无效的接口返回值！")},
        {"not json", -999, -1, QStringLiteral("无效的接口数据！")},
    };
    for (const Case &c : cases) {
        standIn.OnOperation([&c](const FaceRequest &) { return c.reply; });
        EXPECT_EQ(Compare(1), c.result) << c.reply;
        // Compare returns -999 for every kind of failure, so the reason can only be read from
        // LastCode and LastMessage.
        EXPECT_EQ(client.LastCode, c.code) << c.reply;
        EXPECT_EQ(client.LastMessage, c.message) << c.reply;
    }
}

TEST_F(FaceApi, TransportFailure)
{
    client.FetchFaceToken();
    AppSettings::Instance().SetValue(QStringLiteral("Face"), QStringLiteral("BaseUrl"),
                                     QStringLiteral("http://127.0.0.1:1"));
    int before = 0;
    int after = 0;
    client.SetBeforeCall([&before](TInterfaceFunc *) { ++before; });
    client.SetAfterCall([&after](TInterfaceFunc *) { ++after; });
    // Both hooks run exactly once although the exchange between them fails, so work begun in the
    // first can be ended in the second.
    EXPECT_EQ(client.CallFaceApi(QStringLiteral("match"), Json::array(), true), nullptr);
    EXPECT_EQ(client.LastCode, -1);
    EXPECT_TRUE(client.LastMessage.endsWith(QStringLiteral("【match】"))) << client.LastMessage.toStdString();
    EXPECT_FALSE(client.LastMessage.contains(QStringLiteral("token-1")));
    EXPECT_EQ(before, 1);
    EXPECT_EQ(after, 1);
    EXPECT_EQ(Compare(0), -999);

    // Plain http goes nowhere but to this machine: the secret and the token travel in the address.
    AppSettings::Instance().SetValue(QStringLiteral("Face"), QStringLiteral("BaseUrl"),
                                     QStringLiteral("http://face.example.invalid"));
    EXPECT_EQ(Compare(0), -999);
    // This exact message shows that the address was refused for its scheme, not after a failed
    // connection.
    EXPECT_EQ(client.LastMessage, QStringLiteral("人脸识别服务地址必须使用https！【match】"));

    // Without a configured service nothing is sent anywhere.
    AppSettings::Instance().SetValue(QStringLiteral("Face"), QStringLiteral("BaseUrl"), QString());
    EXPECT_EQ(Compare(0), -999);
    EXPECT_EQ(client.LastMessage, QStringLiteral("未设置人脸识别服务地址！【match】"));
}

TEST_F(FaceApi, ExpiredTokenIsRenewedOnce)
{
    client.FetchFaceToken();
    standIn.OnOperation([](const FaceRequest &request) {
        // The answer depends on the token in the request: the comparison can pass only if the
        // client repeats it with the renewed token.
        if (request.query.at("access_token") == "token-1")
            return std::string(R"({"error_code":111,"error_msg":"Access token expired"})");
        return MatchReply("88");
    });
    EXPECT_EQ(Compare(1), 0);
    EXPECT_EQ(client.FaceAccessToken, QStringLiteral("token-2"));
    // One fetch at the start of the test and one renewal.
    EXPECT_EQ(tokens, 2);

    // A token the service keeps refusing: one renewal, then the refusal is the answer.
    standIn.OnOperation(
        [](const FaceRequest &) { return std::string(R"({"error_code":110,"error_msg":"Access token invalid"})"); });
    // The client starts with token-2, is refused, fetches token-3, is refused again and stops.
    // Code 110 leads to a renewal just as 111 does; without the limit of one, this handler would
    // keep the client fetching.
    EXPECT_EQ(Compare(1), -999);
    EXPECT_EQ(client.LastCode, 110);
    EXPECT_EQ(client.LastMessage, QStringLiteral("Access token invalid"));
    EXPECT_EQ(tokens, 3);

    // A token that failed at start-up is fetched before the first comparison.
    TInterfaceFunc fresh;
    standIn.OnOperation([](const FaceRequest &) { return MatchReply("90"); });
    EXPECT_TRUE(TInterfaceFunc::FaceMatchPasses(
        fresh.CallFaceApi(QStringLiteral("match"), TInterfaceFunc::FaceMatchBody({}, {}, 0), false)));
    // Three tokens were handed out above, so the one that CallFaceApi fetched by itself for this
    // new client is the fourth.
    EXPECT_EQ(fresh.FaceAccessToken, QStringLiteral("token-4"));
}
