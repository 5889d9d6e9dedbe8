// The data module's face members: the token at start-up and CompareFaces.
#include "DataModuleFixture.h"
#include "FaceStandIn.h"

namespace {

class FaceDataModule : public DataModuleTest
{
protected:
    void SetUp() override
    {
        DataModuleTest::SetUp();
        setFace(face.BaseUrl(), QStringLiteral("dm-client"), QStringLiteral("dm-secret"));
        face.OnToken([](const FaceRequest &) { return std::string(R"({"access_token":"dm-token"})"); });
    }
    void TearDown() override
    {
        setFace(QString(), QString(), QString());
        DataModuleTest::TearDown();
    }
    static void setFace(const QString &base, const QString &id, const QString &secret)
    {
        AppSettings &settings = AppSettings::Instance();
        settings.SetValue(QStringLiteral("Face"), QStringLiteral("BaseUrl"), base);
        settings.SetValue(QStringLiteral("Face"), QStringLiteral("ClientId"), id);
        settings.SetValue(QStringLiteral("Face"), QStringLiteral("ClientSecret"), secret);
    }
    // Matches are recorded in the same list, so the token fetches are picked out by their path.
    size_t TokenRequests()
    {
        size_t count = 0;
        for (const FaceRequest &request : face.Requests())
            count += request.path == "/oauth/2.0/token" ? 1 : 0;
        return count;
    }

    FaceStandIn face;
};

} // namespace

TEST_F(FaceDataModule, TokenAtStartUpWhenTheVersionFileExists)
{
    TDM &m = MakeDM();
    // Run twice on the same module: without the file nothing is fetched, and with it exactly one
    // token. The count is a running total, so the 1 below covers both runs.
    m.DataModuleCreate();
    EXPECT_EQ(TokenRequests(), 0u);
    EXPECT_EQ(m.InterfaceFunc->FaceAccessToken, QString());

    WriteBytes(work.filePath(QStringLiteral("VersionInfo.ini")), "[Versions]\r\n");
    m.DataModuleCreate();
    EXPECT_EQ(TokenRequests(), 1u);
    EXPECT_EQ(m.InterfaceFunc->FaceAccessToken, QStringLiteral("dm-token"));
    EXPECT_EQ(face.Requests().back().query.at("client_id"), "dm-client");
}

TEST_F(FaceDataModule, CompareFaces)
{
    TDM &m = MakeDM();
    EXPECT_EQ(m.LoadFaceToken(), QStringLiteral("dm-token"));
    int hooks = 0;
    // Both hooks raise the same counter, so the 0 expected after the loop means that neither ran
    // for any comparison.
    m.InterfaceFunc->SetBeforeCall([&hooks](TInterfaceFunc *) { ++hooks; });
    m.InterfaceFunc->SetAfterCall([&hooks](TInterfaceFunc *) { ++hooks; });
    struct Case
    {
        int kind;
        const char *score;
        int result;
        const char *referenceType;
    };
    // The first two rows sit on either side of the pass mark of 80. Kind 2 has no named constant
    // here and is sent like a photo.
    const Case cases[] = {
        {TDM::CompareFaceWithIdCard, "80", 0, "IDCARD"},
        {TDM::CompareFaceWithPhoto, "79.99", -999, "LIVE"},
        {2, "100", 0, "LIVE"},
    };
    for (const Case &c : cases) {
        face.OnOperation([&c](const FaceRequest &) {
            // The score is put in without quotes and arrives as a number; the two braces close
            // result and the whole reply.
            return std::string(R"({"error_code":0,"result":{"score":)") + c.score + "}}";
        });
        // Starts above zero so that the check below can see the reset, which must happen for a
        // failed comparison as well.
        m.IdleTicks = 5;
        EXPECT_EQ(m.CompareFaces(QStringLiteral("bGl2ZQ=="), QStringLiteral("cmVm"), c.kind), c.result) << c.score;
        EXPECT_EQ(m.IdleTicks, 0);
        const Json body = Json::parse(face.Requests().back().body);
        // Element 1 is the reference picture: the kind decides its face_type, and its image text
        // goes out unchanged.
        EXPECT_EQ(body[1]["face_type"], c.referenceType);
        EXPECT_EQ(body[1]["image"], "cmVm");
    }
    EXPECT_EQ(hooks, 0);

    face.OnOperation(
        [](const FaceRequest &) { return std::string(R"({"error_code":222203,"error_msg":"image check fail"})"); });
    EXPECT_EQ(m.CompareFaces(QStringLiteral("bGl2ZQ=="), QStringLiteral("cmVm"), 1), -999);
    // The return value is the same -999 as for a low score; only the last code and message tell a
    // refusal by the service from a mismatch.
    EXPECT_EQ(m.GetLastCode(), 222203);
    EXPECT_EQ(m.GetLastMessage(), QStringLiteral("image check fail"));
}
