// Costs of the cloud client's own work: cipher, row decoding, one call on loopback. The block
// cipher runs beside OpenSSL's on the same buffer, with the AES instructions and without.
#include "Aes.h"
#include "Aes_encryptor.h"
#include "AppSettings.h"
#include "BenchRows.h"
#include "Interface_Function.h"
#include "ServiceStandIn.h"

#include <QCoreApplication>
#include <benchmark/benchmark.h>
#include <openssl/evp.h>
#include <vector>

namespace {

const QString SignKey = QStringLiteral("YmViD7jbl7sjec0gYEm=");
const QString EncryptKey = QStringLiteral("YmLmL9wnILmqYtU8");

void BM_AesEncrypt1MiB(benchmark::State &state)
{
    const AesEncryptor encryptor(EncryptKey);
    // 1 << 20 is 1,048,576 characters, and an 'a' takes one byte in UTF-8, so the byte count
    // reported below is the size of the plain text.
    const QString text(1 << 20, u'a');
    for (auto _ : state)
        benchmark::DoNotOptimize(encryptor.EncryptString(text));
    state.SetBytesProcessed(state.iterations() * (1 << 20));
}
BENCHMARK(BM_AesEncrypt1MiB)->Unit(benchmark::kMillisecond);

void BM_AesDecrypt1MiB(benchmark::State &state)
{
    const AesEncryptor encryptor(EncryptKey);
    // Encrypted once, ahead of the loop, so that the timing holds decryption alone. The throughput
    // below counts the plain text, not the longer cipher text.
    const QString cipher = encryptor.EncryptString(QString(1 << 20, u'a'));
    for (auto _ : state)
        benchmark::DoNotOptimize(encryptor.DecryptString(cipher));
    state.SetBytesProcessed(state.iterations() * (1 << 20));
}
BENCHMARK(BM_AesDecrypt1MiB)->Unit(benchmark::kMillisecond);

// 1 MiB decrypted in place by our block cipher (arg 1: AES instructions, 0: table code).
void BM_AesBlocks1MiB(benchmark::State &state)
{
    // A static switch, not tied to one AES object. It is set before the object is made and put
    // back to true after the loop, or the run with arg 0 would leave later benchmarks on the table
    // code.
    AES::AllowHardware(state.range(0) != 0);
    const uint8_t key[16] = {1, 2, 3, 4, 5, 6, 7, 8, 9, 10, 11, 12, 13, 14, 15, 16};
    const AES aes(key);
    std::vector<uint8_t> buffer(1 << 20, 0x5a);
    for (auto _ : state) {
        // Each pass decrypts what the pass before left in the buffer. The content changes but the
        // work stays at 65,536 blocks of 16 bytes.
        aes.DecryptBuffer(buffer.data(), int(buffer.size()));
        benchmark::ClobberMemory();
    }
    AES::AllowHardware(true);
    state.SetBytesProcessed(state.iterations() * (1 << 20));
}
BENCHMARK(BM_AesBlocks1MiB)->Arg(1)->Arg(0)->Unit(benchmark::kMicrosecond);

// The reference: OpenSSL's AES-128-ECB over the same buffer (run with OPENSSL_ia32cap=~0x200000200000000
// in the environment to mask its AES instructions).
void BM_AesBlocks1MiB_OpenSsl(benchmark::State &state)
{
    const unsigned char key[16] = {1, 2, 3, 4, 5, 6, 7, 8, 9, 10, 11, 12, 13, 14, 15, 16};
    std::vector<unsigned char> buffer(1 << 20, 0x5a);
    EVP_CIPHER_CTX *ctx = EVP_CIPHER_CTX_new();
    EVP_DecryptInit_ex(ctx, EVP_aes_128_ecb(), nullptr, key, nullptr);
    // The buffer is a whole number of blocks. With padding on, OpenSSL would hold back the last
    // block for a final call, which this loop does not make.
    EVP_CIPHER_CTX_set_padding(ctx, 0);
    for (auto _ : state) {
        int written = 0;
        EVP_DecryptUpdate(ctx, buffer.data(), &written, buffer.data(), int(buffer.size()));
        benchmark::ClobberMemory();
    }
    EVP_CIPHER_CTX_free(ctx);
    state.SetBytesProcessed(state.iterations() * (1 << 20));
}
BENCHMARK(BM_AesBlocks1MiB_OpenSsl)->Unit(benchmark::kMicrosecond);

// The reply text parsed, as every call does after the transfer.
void BM_ParseReply(benchmark::State &state)
{
    Json object = Json::object();
    object["Ret"] = "0";
    object["Data"] = BenchRows(10000, 20);
    const QByteArray text = QByteArray::fromStdString(DumpJson(object));
    for (auto _ : state) {
        // Made anew in each pass, so freeing the parsed tree is timed along with building it.
        Json parsed;
        ParseJson(text, parsed);
        benchmark::DoNotOptimize(parsed);
    }
}
BENCHMARK(BM_ParseReply)->Unit(benchmark::kMillisecond);

// Decoding the 10,000 x 20 rows of a parsed reply.
void BM_ReadDataRows(benchmark::State &state)
{
    // -1 leaves Data a plain JSON array and writes no RetArray; 8 makes Data one string, the
    // encrypted text of the same rows.
    const int retArray = int(state.range(0));
    TInterfaceFunc client;
    client.SetEncryptKey(EncryptKey);
    Json object = Json::object();
    object["Ret"] = "0";
    object["Msg"] = "OK";
    const Json rows = BenchRows(10000, 20);
    if (retArray == 8) {
        object["RetArray"] = "8";
        object["Data"] = ToUtf8(AesEncryptor(EncryptKey).EncryptString(DumpJsonText(rows)));
    } else {
        object["Data"] = rows;
    }
    const JsonPtr reply = std::make_shared<const Json>(std::move(object));
    for (auto _ : state) {
        // One client object serves all the passes, so the flag is cleared before each to make
        // every pass decode the rows again.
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
    standIn.On(QStringLiteral("APP_Bench"), StandInReply::Rows(BenchRows(1, 5), 8));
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
    // Made before any benchmark runs, because Qt's event loops need an application object.
    QCoreApplication app(argc, argv);
    benchmark::Initialize(&argc, argv);
    benchmark::RunSpecifiedBenchmarks();
    benchmark::Shutdown();
    return 0;
}
