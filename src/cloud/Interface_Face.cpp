// The face-recognition API: its access token and its operations ("match" compares two faces).
#include "Interface_Function.h"
#include "ReplyWait.h"

#include "AppSettings.h"
#include "TextUtil.h"
#include "UrlPath.h"

#include <QHostAddress>
#include <QLoggingCategory>
#include <QNetworkAccessManager>
#include <QNetworkReply>
#include <QNetworkRequest>
#include <QUrl>
#include <QUrlQuery>

// Sends face-recognition requests over HTTP and turns the JSON replies into a result plus LastCode
// and LastMessage. CallFaceApi builds the operation's URL, fetching an access token first when
// none is held, and both the token fetch and the operation go through faceExchange, which checks
// the target, waits for the reply and parses it. The token and the client id and secret it came
// from stay in the object, so later calls reuse the token and can renew it. The match helpers
// build a request body and judge its result, and send nothing themselves.
Q_LOGGING_CATEGORY(lcFace, "vsc.cloud.face")

namespace {

const QString FaceSection = QStringLiteral("Face");
// Baidu returns these when the access token is invalid or has expired.
constexpr int TokenInvalid = 110;
constexpr int TokenExpired = 111;
constexpr double PassScore = 80.0;

// The shipped settings file names the service; without it no face call leaves the machine.
QString FaceBaseUrl()
{
    // With no address configured this stays empty, the URLs built on it have no host, and
    // faceExchange refuses them before sending. Trailing slashes go because the callers' paths
    // begin with one.
    QString base = AppSettings::Instance().Value(FaceSection, QStringLiteral("BaseUrl"));
    while (base.endsWith(u'/'))
        base.chop(1);
    return base;
}

// The token and the client secret travel in the query: only over HTTPS, or to this machine.
bool SafeTarget(const QUrl &url)
{
    if (url.scheme() == u"https")
        return true;
    const QHostAddress host(url.host());
    return url.scheme() == u"http" && (url.host() == u"localhost" || host.isLoopback());
}

// Keeps a value from breaking the query apart: "a&b" becomes "a%26b" instead of starting a new
// parameter.
QString QueryValue(const QString &value)
{
    return QString::fromLatin1(QUrl::toPercentEncoding(value));
}

// Qt's error texts quote the address; the query holds the secret and the token.
QString WithoutQueryValues(QString text, const QUrl &url)
{
    for (const auto &item : QUrlQuery(url).queryItems(QUrl::FullyDecoded)) {
        // Replacing an empty string would insert the stars between all the characters of the text.
        if (item.second.isEmpty())
            continue;
        text.replace(item.second, QStringLiteral("***"));
        // The text may quote the address in its encoded form, where "a+b" reads "a%2Bb" and the
        // plain replacement misses it.
        text.replace(QueryValue(item.second), QStringLiteral("***"));
    }
    return text;
}

// The picture must already be Base64 text; nothing here encodes it.
Json FaceImage(const QString &picture, const char *faceType, const char *liveness)
{
    Json image = Json::object();
    image["image"] = ToUtf8(picture);
    image["image_type"] = "BASE64";
    image["face_field"] = "face_token";
    image["max_face_num"] = "1";
    image["face_type"] = faceType;
    image["liveness_control"] = liveness;
    return image;
}

} // namespace

// An empty body sends a GET, any other a JSON POST. A null return with errorText still empty means
// that the reply was not a JSON object, so callers supply their own message for that case.
JsonPtr TInterfaceFunc::faceExchange(const QString &urlText, const QByteArray &body, QString &errorText)
{
    errorText.clear();
    const QUrl url(urlText);
    if (url.host().isEmpty()) {
        errorText = QStringLiteral("未设置人脸识别服务地址！");
        return nullptr;
    }
    if (!SafeTarget(url)) {
        errorText = QStringLiteral("人脸识别服务地址必须使用https！");
        return nullptr;
    }
    if (!RestReady)
        CreateRestComponents();
    QNetworkRequest request(url);
    request.setTransferTimeout(TimeoutMs);
    QNetworkReply *reply = nullptr;
    if (body.isEmpty()) {
        reply = RestClient->get(request);
    } else {
        request.setHeader(QNetworkRequest::ContentTypeHeader, QByteArrayLiteral("application/json"));
        reply = RestClient->post(request, body);
    }
    ++WaitDepth;
    const bool withinLimit = WaitForReply(reply, ReplyLimitBytes());
    --WaitDepth;

    // Qt also reports an HTTP status such as 400 as an error. With a status present the body is
    // still parsed, since it may carry the service's own error code.
    const bool answered = reply->attribute(QNetworkRequest::HttpStatusCodeAttribute).isValid();
    const QByteArray replyBody = withinLimit ? reply->readAll() : QByteArray();
    if (!withinLimit) {
        errorText = ReplyTooLargeMessage();
    } else if (reply->error() != QNetworkReply::NoError && !answered) {
        errorText = WithoutQueryValues(reply->errorString(), url);
        qCDebug(lcFace) << "face call failed:" << reply->error();
    }
    reply->deleteLater();
    if (!errorText.isEmpty())
        return nullptr;
    Json parsed;
    if (!ParseJson(replyBody, parsed) || !parsed.is_object())
        return nullptr;
    return std::make_shared<const Json>(std::move(parsed));
}

JsonPtr TInterfaceFunc::RequestFaceToken(const QString &clientId, const QString &clientSecret)
{
    const QString url = FaceBaseUrl() + QStringLiteral("/oauth/2.0/token?grant_type=client_credentials") +
                        QStringLiteral("&client_id=") + QueryValue(clientId) + QStringLiteral("&client_secret=") +
                        QueryValue(clientSecret);

    QString error;
    JsonPtr reply = faceExchange(url, QByteArray(), error);
    if (!reply) {
        LastMessage = error.isEmpty() ? QStringLiteral("无效的接口数据！") : error;
        // One more try: the first request after start-up may meet a network still coming up.
        reply = faceExchange(url, QByteArray(), error);
        // Only a missing or unreadable reply leads here; a JSON object that reports an error is
        // returned as it is, without a retry.
        if (!reply) {
            LastMessage = error.isEmpty() ? QStringLiteral("无效的接口数据！") : error;
            LastCode = -999;
        }
    }
    return reply;
}

QString TInterfaceFunc::FetchFaceTokenFor(const QString &clientId, const QString &clientSecret)
{
    // Stored before the request, so a later renewal in CallFaceApi uses the same credentials even
    // if this fetch fails.
    FaceClientId = clientId;
    FaceClientSecret = clientSecret;
    const JsonPtr reply = RequestFaceToken(clientId, clientSecret);
    FaceAccessToken = ObjectFieldText(reply, QStringLiteral("access_token"));
    return FaceAccessToken;
}

QString TInterfaceFunc::FetchFaceToken()
{
    const AppSettings &settings = AppSettings::Instance();
    return FetchFaceTokenFor(settings.Value(FaceSection, QStringLiteral("ClientId")),
                             settings.Value(FaceSection, QStringLiteral("ClientSecret")));
}

JsonPtr TInterfaceFunc::CallFaceApi(const QString &operation, JsonRef body, bool forceWait)
{
    if (forceWait && BeforeCall)
        BeforeCall(this);
    const QByteArray bodyText = QByteArray::fromStdString(DumpJson(body.get() ? *body : Json()));
    auto renewToken = [this] {
        if (FaceClientId.isEmpty() && FaceClientSecret.isEmpty())
            FetchFaceToken();
        else
            FetchFaceTokenFor(FaceClientId, FaceClientSecret);
    };
    // A token that failed at start-up or has expired since is fetched again, once per call.
    bool renewed = false;
    if (FaceAccessToken.isEmpty()) {
        renewToken();
        renewed = true;
    }

    JsonPtr reply;
    QString error;
    // Runs at most twice. A held token answered with 111 is renewed and the request sent again,
    // and that second reply stands whatever its code; a token fetched just above gets a single
    // try.
    for (;;) {
        const QString url = FaceBaseUrl() + QStringLiteral("/rest/2.0/face/v3/") + UrlSegment(operation) +
                            QStringLiteral("?access_token=") + QueryValue(FaceAccessToken);
        reply = faceExchange(url, bodyText, error);
        if (renewed || !reply)
            break;
        QString message;
        const int code = ErrorCodeOf(reply, message);
        if (code != TokenInvalid && code != TokenExpired)
            break;
        renewToken();
        renewed = true;
    }
    // Runs before LastCode and LastMessage are set, so this call's outcome overwrites anything the
    // hook leaves in them.
    if (forceWait && AfterCall)
        AfterCall(this);

    if (!reply) {
        if (!error.isEmpty())
            LastMessage = error + QStringLiteral("【") + operation + QStringLiteral("】");
        else
            LastMessage = QStringLiteral("无效的接口数据！");
        LastCode = -1;
        return nullptr;
    }
    LastCode = ErrorCodeOf(reply, LastMessage);
    if (LastCode != 0)
        return nullptr;
    // Points into the reply and shares its ownership, so the value outlives this function. It is
    // null with LastCode 0 when the reply has no "result".
    return ResultValueOf(reply);
}

Json TInterfaceFunc::FaceMatchBody(const QString &livePicture, const QString &referencePicture, int kind)
{
    if (kind == 1) // against the photo of an ID card
        return Json::array({FaceImage(livePicture, "LIVE", "NONE"), FaceImage(referencePicture, "IDCARD", "NONE")});
    // Only the live picture gets the liveness check; the reference is a stored photo in both
    // cases.
    return Json::array({FaceImage(livePicture, "LIVE", "NORMAL"), FaceImage(referencePicture, "LIVE", "NONE")});
}

bool TInterfaceFunc::FaceMatchPasses(const JsonPtr &result)
{
    if (!result || !result->is_object())
        return false;
    const Json *score = FindKeyTwoWay(*result, QStringLiteral("score"));
    // The limit is inclusive: 80 passes, 79.9 does not, and a result without a score fails.
    return score && ParseFloat(JsonText(*score), 0.0) >= PassScore;
}
