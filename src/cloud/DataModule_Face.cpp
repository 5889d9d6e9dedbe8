// Face recognition through the data module's client: the token at start-up and the comparison.
#include "DataModule.h"

QString TDM::LoadFaceToken()
{
    // A face service that does not answer must not hold the first window; a token that
    // failed here is fetched again at the first comparison.
    const int savedTimeout = InterfaceFunc->TimeoutMs;
    InterfaceFunc->TimeoutMs = ProbeTimeoutMs;
    const QString token = InterfaceFunc->FetchFaceToken();
    InterfaceFunc->TimeoutMs = savedTimeout;
    return token;
}

JsonPtr TDM::FaceApiCall(const QString &operation, JsonRef body)
{
    IdleTicks = 0;
    return InterfaceFunc->CallFaceApi(operation, body, false);
}

int TDM::CompareFaces(const QString &livePicture, const QString &referencePicture, int kind)
{
    const JsonPtr result =
        FaceApiCall(QStringLiteral("match"), TInterfaceFunc::FaceMatchBody(livePicture, referencePicture, kind));
    return TInterfaceFunc::FaceMatchPasses(result) ? 0 : -999;
}
