// Costs of the cloud client's own work: cipher, row decoding, one call on loopback.
#include "Aes_encryptor.h"
#include "AppSettings.h"
#include "Interface_Function.h"
#include "ServiceStandIn.h"

#include <QCoreApplication>
#include <benchmark/benchmark.h>

namespace {

const QString SignKey = QStringLiteral("YmVuY2gtc2lnbi1rZXk=");
const QString EncryptKey = QStringLiteral("YmVuY2hrZXkxMjM0");

Json makeRows(int count, int fields)
{
    Json rows = Json::array();
    for (int r = 0; r < count; ++r) {
        Json row = Json::object();
        for (int f = 0; f < fields; ++f)
            row["field" + std::to_string(f)] = "运动员" + std::to_string(r * fields + f);
        rows.push_back(std::move(row));
    }
    return rows;
}

void BM_AesEncrypt1MiB(benchmark::State &state)
{
    const AesEncryptor encryptor(EncryptKey);
    const QString text(1 << 20, u'a');
    for (auto _ : state)
        benchmark::DoNotOptimize(encryptor.EncryptString(text));
    state.SetBytesProcessed(state.iterations() * (1 << 20));
}
BENCHMARK(BM_AesEncrypt1MiB)->Unit(benchmark::kMillisecond);

void BM_AesDecrypt1MiB(benchmark::State &state)
{
    const AesEncryptor encryptor(EncryptKey);
    const QString cipher = encryptor.EncryptString(QString(1 << 20, u'a'));
    for (auto _ : state)
        benchmark::DoNotOptimize(encryptor.DecryptString(cipher));
    state.SetBytesProcessed(state.iterations() * (1 << 20));
}
BENCHMARK(BM_AesDecrypt1MiB)->Unit(benchmark::kMillisecond);

// The reply text parsed, as every call does after the transfer.
void BM_ParseReply(benchmark::State &state)
{
    Json object = Json::object();
    object["Ret"] = "0";
    object["Data"] = makeRows(10000, 20);
    const QByteArray text = QByteArray::fromStdString(DumpJson(object));
    for (auto _ : state) {
        Json parsed;
        ParseJson(text, parsed);
        benchmark::DoNotOptimize(parsed);
    }
}
BENCHMARK(BM_ParseReply)->Unit(benchmark::kMillisecond);

// Decoding the 10,000 x 20 rows of a parsed reply.
void BM_ReadDataRows(benchmark::State &state)
{
    const int retArray = int(state.range(0));
    TInterfaceFunc client;
    client.SetEncryptKey(EncryptKey);
    Json object = Json::object();
    object["Ret"] = "0";
    object["Msg"] = "OK";
    const Json rows = makeRows(10000, 20);
    if (retArray == 8) {
        object["RetArray"] = "8";
        object["Data"] = ToUtf8(AesEncryptor(EncryptKey).EncryptString(DumpJsonText(rows)));
    } else {
        object["Data"] = rows;
    }
    const JsonPtr reply = std::make_shared<const Json>(std::move(object));
    for (auto _ : state) {
        client.RowsDecoded = false;
        const JsonPtr decoded = client.ReadDataRows(reply);
        if (!decoded || decoded->size() != 10000)
            state.SkipWithError("rows not decoded");
    }
}
BENCHMARK(BM_ReadDataRows)->Arg(-1)->Arg(8)->Unit(benchmark::kMillisecond);

void BM_CallRoundTrip(benchmark::State &state)
{
    const int mode = int(state.range(0));
    ServiceStandIn standIn(SignKey, EncryptKey);
    standIn.On(QStringLiteral("APP_Bench"), StandInReply::Rows(makeRows(1, 5), 8));
    standIn.Start();
    TInterfaceFunc client;
    client.SetSignKey(SignKey);
    client.SetEncryptKey(EncryptKey);
    Json body = Json::object();
    body["orgid"] = "3201";
    body["name"] = "张三";
    for (auto _ : state) {
        const JsonPtr result =
            client.CallServerMethod(mode == 0 ? 0 : 9, standIn.Host(), standIn.PortText(), QStringLiteral("APP_Bench"),
                                    QString(), body, QString(), mode, false);
        if (!result)
            state.SkipWithError("call failed");
    }
    standIn.Stop();
}
BENCHMARK(BM_CallRoundTrip)->Arg(0)->Arg(2)->Unit(benchmark::kMicrosecond);

} // namespace

int main(int argc, char **argv)
{
    QCoreApplication app(argc, argv);
    benchmark::Initialize(&argc, argv);
    benchmark::RunSpecifiedBenchmarks();
    benchmark::Shutdown();
    return 0;
}
