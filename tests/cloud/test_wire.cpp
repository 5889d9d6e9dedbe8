#include "Aes_encryptor.h"
#include "CloudFixture.h"
#include "ProgramEvents.h"
#include "TimeScale.h"

#include <QDir>
#include <QElapsedTimer>
#include <QMessageAuthenticationCode>
#include <QTcpServer>
#include <QTcpSocket>
#include <QTimer>

namespace {

// Indexed by selector, so the order is part of the expectation: entry 0 belongs to selector 0,
// entry 3 to selector 3.
const QStringList servicePaths = {
    QStringLiteral("/datasnap/rest/TResult_ServerMethods1"), QStringLiteral("/datasnap/rest/TReport_ServerMethods1"),
    QStringLiteral("/datasnap/rest/TSchool_ServerMethods1"), QStringLiteral("/datasnap/rest/TVehicle_ServerMethods1")};

// The index is not checked, so a selector other than 9 has to be 0 to 3.
QString pathOf(int selector)
{
    // Selector 9 shares the path of selector 0; the two differ in what follows the interface name
    // in the URL.
    return selector == 9 ? servicePaths[0] : servicePaths[selector];
}

// Works out the expected signature with Qt's own HMAC-SHA256, apart from the client's code. Key
// and text are both taken as UTF-8, and the result is 64 lowercase hex digits.
QString hmac(const QString &key, const QString &text)
{
    return QString::fromLatin1(
        QMessageAuthenticationCode::hash(text.toUtf8(), key.toUtf8(), QCryptographicHash::Sha256).toHex());
}

// A reply whose envelope (or whose single row) is one object of that many keys.
std::string manyKeys(int count, bool inEnvelope)
{
    // Every generated key ends with a comma, so the text after it must add one more member to stay
    // valid JSON. That member counts too: manyKeys(9999, false) gives a row of 10,000 keys, k0 to
    // k9998 and "last".
    std::string keys;
    for (int i = 0; i < count; ++i)
        keys += "\"k" + std::to_string(i) + "\":\"v\",";
    // Here "result" is the closing member, and its single entry stays tiny, so only the envelope
    // is large.
    if (inEnvelope)
        return "{" + keys + "\"result\":[{\"Ret\":\"0\"}]}";
    return R"({"result":[{"Ret":"0","RetArray":0,"Data":{)" + keys + R"("last":"1"}}]})";
}

} // namespace

using WireTest = CloudTest;

// Every selector x mode x body x extra, as the service receives it.
TEST_F(WireTest, ExactRequests)
{
    standIn.On(QStringLiteral("APP_Echo"), StandInReply::Code(0, QStringLiteral("OK")));
    // The text holds Chinese, a quote and a backslash, to show that UTF-8 and JSON escapes arrive
    // unchanged. The keys are not in alphabetical order, so the byte comparison below also fixes
    // that they are sent in the order written.
    const Json body = MakeJson(R"({"orgid":"3201","name":"张三","quote":"a\"b\\c"})");
    // The slash separates two path segments and must stay a slash, while "|" has to be
    // percent-encoded.
    const QString urlPart = QStringLiteral("3201/S01|PW");
    // The same number is expected in the URL and in the signed text, which works because the
    // client under test reads a fixed clock.
    const QString time = QString::number(FixedTime);

    // 5 selectors, 3 modes, body or none, extra or none: 60 requests, each checked in full.
    for (int selector : {0, 1, 2, 3, 9}) {
        for (int mode : {0, 1, 2}) {
            for (bool withBody : {false, true}) {
                for (const QString &extra : {QString(), QStringLiteral("extra \"text\"")}) {
                    SCOPED_TRACE(testing::Message() << "selector " << selector << " mode " << mode << " body "
                                                    << withBody << " extra " << extra.toStdString());
                    // Without this the count of one below would hold for the first combination
                    // only.
                    standIn.ClearRequests();
                    const JsonPtr result =
                        client->CallServerMethod(selector, host(), port(), QStringLiteral("APP_Echo"), urlPart,
                                                 withBody ? JsonRef(body) : JsonRef(), extra, mode, false);
                    // Asserted before LastRequest is read, so the details below surely belong to
                    // this call. A refused request is recorded as well.
                    ASSERT_EQ(standIn.RequestCount(), 1u);
                    // Selectors 0 to 2 put no time in the URL, so no peer can check a signature made over it.
                    if (withBody && mode != 0 && selector <= 2) {
                        EXPECT_FALSE(result);
                        EXPECT_EQ(client->LastCode, -98);
                    } else {
                        ASSERT_TRUE(result) << client->LastMessage.toStdString();
                    }
                    const RecordedRequest got = standIn.LastRequest();

                    // "|" travels percent-encoded, as the HTTP layer writes it.
                    QString suffix = QStringLiteral("3201/S01%7CPW");
                    if (selector >= 3)
                        suffix = QStringLiteral("10.1.2.3%7CWIN32/") + time + u'/' + suffix;
                    const QString url = base(pathOf(selector)) + QStringLiteral("/APP_Echo/") + suffix;
                    EXPECT_EQ(QString::fromStdString(got.url), url);
                    EXPECT_EQ(client->LastUrl, url);
                    EXPECT_EQ(got.method, withBody ? "POST" : "GET");
                    EXPECT_EQ(got.service + QStringLiteral("_ServerMethods1"), pathOf(selector).section(u'/', 3));

                    // Mode 0 sends the JSON as it is, with no envelope and no signature. The extra
                    // text does not show up in the body, as the same bytes are expected with and
                    // without it.
                    if (withBody && mode == 0) {
                        EXPECT_EQ(got.contentType, "application/json");
                        EXPECT_EQ(got.body, R"({"orgid":"3201","name":"张三","quote":"a\"b\\c"})");
                        EXPECT_EQ(client->LastPayload, QString::fromStdString(got.body));
                        EXPECT_EQ(got.decoded, body);
                    } else if (withBody) {
                        EXPECT_EQ(got.contentType, "text/plain; charset=UTF-8");
                        const QString json = DumpJsonText(body);
                        // Mode 1 only encodes the UTF-8 JSON as Base64; mode 2 encrypts it.
                        // Encrypting again here can match the client's payload only because equal
                        // text and key give equal output.
                        const QString payload = mode == 1 ? QString::fromLatin1(json.toUtf8().toBase64())
                                                          : AesEncryptor(encryptKey).EncryptString(json);
                        // Signed is the time directly followed by the encoded payload, with no
                        // separator. Changing the time, the encoding or their order therefore
                        // changes the signature.
                        const QString signature = hmac(signKey, time + payload);
                        // No blanks; the extra text escaped as a JSON string.
                        std::string envelope =
                            R"({"_parameters":[")" + ToUtf8(payload) + R"(",")" + ToUtf8(signature) + '"';
                        // An empty extra text leaves the third element out; it is not sent as "".
                        if (!extra.isEmpty())
                            envelope += R"(,"extra \"text\"")";
                        EXPECT_EQ(got.body, envelope + "]}");
                        // In modes 1 and 2 LastPayload keeps the encoded text, not the JSON it was
                        // made from; LastBody keeps the whole envelope.
                        EXPECT_EQ(client->LastPayload, payload);
                        EXPECT_EQ(client->LastSignature, signature);
                        EXPECT_EQ(client->LastBody, QString::fromStdString(got.body));
                        EXPECT_EQ(got.mode, mode);
                        EXPECT_EQ(got.decoded, body);
                        EXPECT_EQ(got.extra, extra);
                    } else if (!extra.isEmpty() && selector <= 2) {
                        // With no body, selectors 0 to 2 still carry the extra text, alone in the
                        // envelope and unsigned, although the method stays GET.
                        EXPECT_EQ(got.contentType, "text/plain; charset=UTF-8");
                        EXPECT_EQ(got.body, R"({"_parameters":["extra \"text\""]})");
                    } else {
                        // Left are calls with neither body nor extra, and selectors 3 and 9 with
                        // an extra but no body. For those two the extra text is not sent at all.
                        EXPECT_TRUE(got.body.empty());
                        // The signed call just before mode 2's first bodiless one left a
                        // signature, so this also shows that each call starts with an empty one.
                        EXPECT_TRUE(client->LastSignature.isEmpty());
                    }
                }
            }
        }
    }
}

// Fixes which parts each call form puts behind the interface name, and in which order.
TEST_F(WireTest, SuffixesOfTheCallForms)
{
    standIn.On(QStringLiteral("APP_X"), StandInReply::Code(0));
    // The slash is inside the id on purpose: it must come back as part of one segment and not
    // split the id in two.
    client->UserID = QStringLiteral("u/1");
    client->CallServerMethod(9, host(), port(), QStringLiteral("APP_X"), QString(), nullptr, QString(), 2, false);
    // With an empty URL part the suffix ends after the time, without a trailing slash.
    EXPECT_EQ(standIn.LastRequest().suffix, QStringLiteral("10.1.2.3|WIN32/") + QString::number(FixedTime));
    client->CallServerMethod(0, host(), port(), QStringLiteral("APP_X"), QString(), nullptr, QString(), 0, false);
    // Selector 0 called directly adds nothing of its own, so with an empty URL part the URL stops
    // at the interface name.
    EXPECT_TRUE(client->LastUrl.endsWith(QStringLiteral("/TResult_ServerMethods1/APP_X")));
    client->CallWithUser(0, host(), port(), QStringLiteral("APP_X"), QStringLiteral("p"), nullptr, false);
    // CallWithUser adds address and platform, then the user id, then the caller's part. With
    // selector 0 there is no time among them.
    EXPECT_EQ(standIn.LastRequest().suffixParts,
              QStringList({QStringLiteral("10.1.2.3|WIN32"), QStringLiteral("u/1"), QStringLiteral("p")}));
    client->CallAnon(0, host(), port(), QStringLiteral("APP_X"), QString(), nullptr, false);
    // CallAnon leaves the user id out even though the client still has one set.
    EXPECT_EQ(standIn.LastRequest().suffix, QStringLiteral("10.1.2.3|WIN32"));
    client->CallWithText(0, host(), port(), QStringLiteral("APP_X"), QString(), QStringLiteral("param"), false);
    EXPECT_EQ(standIn.LastRequest().method, "GET");
    // The text travels as the extra text of a request without a body, which is why the method is
    // GET.
    EXPECT_EQ(standIn.LastRequest().extra, QStringLiteral("param"));
    // Mode 2 without a body: a GET with no signature and no key check.
    client->SetSignKey(QString());
    client->SetEncryptKey(QString());
    // The keys are needed only to encode and sign a body, so a call without one succeeds while
    // both are empty.
    EXPECT_TRUE(
        client->CallServerMethod(9, host(), port(), QStringLiteral("APP_X"), QString(), nullptr, QString(), 2, false));
    EXPECT_EQ(standIn.LastRequest().method, "GET");
}

// Keys are checked before anything is sent, the encryption key first: with both missing the code
// is -990, and -991 appears once only the signing key is missing.
TEST_F(WireTest, KeyChecks)
{
    const Json body = MakeJson(R"({"a":"1"})");
    // A marker, so that the message check below cannot pass on a text left over from earlier.
    client->LastMessage = QStringLiteral("before");
    client->SetSignKey(QString());
    client->SetEncryptKey(QString());
    EXPECT_FALSE(
        client->CallServerMethod(9, host(), port(), QStringLiteral("APP_X"), QString(), body, QString(), 2, false));
    EXPECT_EQ(client->LastCode, -990);
    EXPECT_EQ(client->LastMessage, QStringLiteral("请先设置加密密钥！"));
    client->SetEncryptKey(encryptKey);
    EXPECT_FALSE(
        client->CallServerMethod(9, host(), port(), QStringLiteral("APP_X"), QString(), body, QString(), 2, false));
    EXPECT_EQ(client->LastCode, -991);
    EXPECT_EQ(client->LastMessage, QStringLiteral("请先设置签名密钥！"));
    client->SetEncryptKey(QString());
    // CallSecure returns the code itself, while the other call forms return the result object or
    // null.
    EXPECT_EQ(client->CallSecure(host(), port(), QStringLiteral("APP_X"), QString(), body, QString(), false), -990);
    client->CallServerMethod(9, host(), port(), QStringLiteral("APP_X"), QString(), body, QString(), 1, false);
    // Mode 1 encrypts nothing, so the empty encryption key does not matter and the missing signing
    // key is what gets reported.
    EXPECT_EQ(client->LastCode, -991);
    // Holds for every call above: a refusal for a missing key does not reach the service.
    EXPECT_EQ(standIn.RequestCount(), 0u);
}

// An unreachable server, a late reply and a dropped connection all give -999 and differ only in
// the message. An unknown selector is no transport failure and leaves both code and message alone.
TEST_F(WireTest, TransportFailures)
{
    // A port nobody listens on.
    QTcpServer probe;
    // Listening lets the system pick a free port; closing right after leaves a number where a
    // connection is refused.
    ASSERT_TRUE(probe.listen(QHostAddress::LocalHost));
    const QString deadPort = QString::number(probe.serverPort());
    probe.close();
    EXPECT_FALSE(client->CallWithUser(0, host(), deadPort, QStringLiteral("APP_X"), QString(), nullptr, false));
    EXPECT_EQ(client->LastCode, -999);
    // The system's English text follows a Chinese explanation.
    EXPECT_TRUE(client->LastMessage.startsWith(QStringLiteral("无法连接服务器：")))
        << client->LastMessage.toStdString();
    EXPECT_GT(client->LastMessage.size(), QStringLiteral("无法连接服务器：").size());
    client->CallWithUser(1, host(), deadPort, QStringLiteral("APP_X"), QString(), nullptr, false);
    EXPECT_EQ(client->LastCode, -999);
    // Selector 1 words the same failure differently, so the prefix depends on the selector while
    // the code does not.
    EXPECT_TRUE(client->LastMessage.startsWith(QStringLiteral("服务器连接失败！\r ")));

    // A reply slower than the time-out.
    standIn.On(QStringLiteral("APP_Get_GameList"), StandInReply::Code(0).After(3000));
    // The reply comes after 3000 ms, far beyond these 200, so the time-out decides the outcome
    // even on a slow machine.
    client->TimeoutMs = 200;
    EXPECT_FALSE(
        client->CallWithUser(0, host(), port(), QStringLiteral("APP_Get_GameList"), QString(), nullptr, false));
    EXPECT_EQ(client->LastCode, -999);
    EXPECT_EQ(client->LastMessage, QStringLiteral("服务器响应超时！"));

    // The connection dropped after the headers.
    standIn.On(QStringLiteral("APP_Drop"), StandInReply::Close());
    // Back to a long limit, so that the failure below comes from the dropped connection and not
    // from the time-out.
    client->TimeoutMs = 5000;
    EXPECT_FALSE(client->CallWithUser(0, host(), port(), QStringLiteral("APP_Drop"), QString(), nullptr, false));
    EXPECT_EQ(client->LastCode, -999);

    // An unknown selector sends nothing and keeps code and message.
    client->LastCode = 7;
    client->LastMessage = QStringLiteral("kept");
    EXPECT_FALSE(
        client->CallServerMethod(5, host(), port(), QStringLiteral("APP_X"), QString(), nullptr, QString(), 0, false));
    EXPECT_EQ(client->LastCode, 7);
    EXPECT_EQ(client->LastMessage, QStringLiteral("kept"));
}

// Reply shapes: the code and message each gives.
TEST_F(WireTest, ReplyShapes)
{
    // One reply and everything the caller can tell from it: whether a result object comes back,
    // the code and the message.
    struct Case
    {
        const char *name;
        StandInReply reply;
        int code;
        QString message;
        bool success;
    };
    // A negative "Ret" is passed on as the code, while zero and positive ones both become 0: Ret 5
    // with a text is a success that keeps its text. A missing "Ret" reads as -1, one that is no
    // integer as -998. A reply whose structure or rows cannot be read gives -998 as well, even if
    // its "Ret" says 0. The last case has 9999 generated keys plus "last", exactly 10,000.
    const Case cases[] = {
        {"not json", StandInReply::Raw("<html>busy</html>"), -998, QStringLiteral("无效的接口数据！"), false},
        {"array", StandInReply::Raw("[1,2]"), -998, QStringLiteral("无效的接口数据！"), false},
        {"no result", StandInReply::Raw(R"({"other":1})"), -998, QStringLiteral("无效的接口返回值！"), false},
        {"null result", StandInReply::Raw(R"({"result":null})"), -998, QStringLiteral("无效的接口返回值！"), false},
        {"result not array", StandInReply::Raw(R"({"result":{"Ret":0}})"), -998, QStringLiteral("无效的接口返回值！"),
         false},
        {"empty result", StandInReply::Raw(R"({"result":[]})"), -998, QStringLiteral("无效的接口返回值！"), false},
        {"result[0] not object", StandInReply::Raw(R"({"result":[5]})"), -1, QString(), false},
        {"no Ret", StandInReply::Raw(R"({"result":[{"Msg":"m"}]})"), -1, QStringLiteral("m"), false},
        {"Ret not integer", StandInReply::Raw(R"({"result":[{"Ret":"x1"}]})"), -998,
         QStringLiteral("无效的接口返回值！"), false},
        {"refused", StandInReply::Code(-3), -3, QString(), false},
        {"refused with text", StandInReply::Code(-7, QStringLiteral("无权限")), -7, QStringLiteral("无权限"), false},
        {"ok", StandInReply::Code(0, QStringLiteral("OK")), 0, QString(), true},
        {"positive", StandInReply::Result(MakeJson(R"({"Ret":5,"Msg":"已保存"})")), 0, QStringLiteral("已保存"), true},
        {"bad rows 8", StandInReply::Raw(R"({"result":[{"Ret":"0","RetArray":"8","Data":"@@@"}]})"), -998,
         QStringLiteral("无效的接口数据！"), false},
        {"bad rows 9", StandInReply::Raw(R"({"result":[{"Ret":"0","RetArray":9,"Data":"e30="}]})"), -998,
         QStringLiteral("无效的接口数据！"), false},
        {"rows not objects", StandInReply::Raw(R"({"result":[{"Ret":"0","Data":[1,2]}]})"), -998,
         QStringLiteral("无效的接口数据！"), false},
        // Copying or reading a value this deep would run the stack out.
        {"nested too deep",
         StandInReply::Raw(R"({"result":[{"Ret":"0","RetArray":0,"Data":{"a":)" + std::string(100000, '[') +
                           std::string(100000, ']') + "}}]}"),
         -998, QStringLiteral("无效的接口数据！"), false},
        // Objects with a huge number of keys would take minutes to read; 10,000 are still read.
        {"40,000 keys", StandInReply::Raw(manyKeys(40000, true)), -998, QStringLiteral("无效的接口数据！"), false},
        {"40,000 keys in a row", StandInReply::Raw(manyKeys(40000, false)), -998, QStringLiteral("无效的接口数据！"),
         false},
        {"10,000 keys", StandInReply::Raw(manyKeys(9999, false)), 0, QString(), true},
    };
    for (const Case &c : cases) {
        SCOPED_TRACE(c.name);
        QElapsedTimer clock;
        // Started before the reply is registered, so the limit below covers sending, receiving and
        // parsing together.
        clock.start();
        standIn.On(QStringLiteral("APP_Get_GameList"), c.reply);
        const JsonPtr result =
            client->CallWithUser(0, host(), port(), QStringLiteral("APP_Get_GameList"), QString(), nullptr, false);
        EXPECT_EQ(bool(result), c.success);
        EXPECT_EQ(client->LastCode, c.code);
        EXPECT_EQ(client->LastMessage, c.message);
        EXPECT_LT(clock.elapsed(), vsc_test::Bound(5000)); // a second on an idle machine; room for a loaded one
        // A refusal must leave nothing to read: no result object, no rows, a count of 0 and the
        // cursor at the end. The client is the same for all cases, so rows surviving from an
        // earlier success would show here.
        if (!c.success) {
            EXPECT_FALSE(client->GetResultObject());
            EXPECT_FALSE(client->GetRows());
            EXPECT_EQ(client->RowCount, 0);
            EXPECT_TRUE(client->AtEnd);
        }
    }
}

// A reply beyond the settings' limit is cut off unread and refused like any unreadable reply;
// the waiting state ends as for any refusal. One at the limit is read; 64 MB when unset.
TEST_F(WireTest, RepliesBeyondTheSizeLimitAreRefused)
{
    // Pads one field with "x" until the whole reply is exactly size bytes. The size must be at
    // least that of head and tail together, as the unsigned subtraction would wrap around
    // otherwise.
    const auto replyOf = [](size_t size) {
        const std::string head = R"({"result":[{"Ret":"0","Msg":"OK","Data":[{"a":")";
        const std::string tail = R"("}]}]})";
        return head + std::string(size - head.size() - tail.size(), 'x') + tail;
    };
    // 1 << 20 is 1,048,576 bytes, one MB as the limit counts it. This reply is one byte longer,
    // the next one exactly as long, so the two sit on either side of the border.
    standIn.On(QStringLiteral("APP_Get_GameList"), StandInReply::Raw(replyOf((1 << 20) + 1)));
    standIn.On(QStringLiteral("APP_Coach_Get_Resume"), StandInReply::Raw(replyOf(1 << 20)));
    int before = 0;
    int after = 0;
    // Starts as true, so only a hook that really ran and found the client no longer waiting can
    // make it false.
    bool waitingAfter = true;
    client->SetBeforeCall([&](TInterfaceFunc *) { ++before; });
    client->SetAfterCall([&](TInterfaceFunc *c) {
        ++after;
        waitingAfter = c->IsWaiting();
    });
    auto &settings = AppSettings::Instance();
    // The limit is set after the client was made and still applies to its next call.
    settings.SetValue(QStringLiteral("Cloud"), QStringLiteral("MaxReplyMB"), QStringLiteral("1"));
    // The last argument asks for the waiting state, without which so short a request would run no
    // hooks.
    EXPECT_FALSE(client->CallWithUser(0, host(), port(), QStringLiteral("APP_Get_GameList"), QString(), nullptr, true));
    EXPECT_EQ(client->LastCode, -998);
    EXPECT_EQ(client->LastMessage, QStringLiteral("服务器返回的数据超过1MB，未读取！"));
    EXPECT_FALSE(client->GetResultObject());
    EXPECT_EQ(client->RowCount, 0);
    EXPECT_EQ(before, 1);
    EXPECT_EQ(after, 1);
    // The waiting state has already ended when AfterCall runs, so a hook may rely on IsWaiting
    // being false.
    EXPECT_FALSE(waitingAfter);
    EXPECT_FALSE(client->IsWaiting());

    ASSERT_TRUE(
        client->CallWithUser(0, host(), port(), QStringLiteral("APP_Coach_Get_Resume"), QString(), nullptr, false));
    EXPECT_EQ(client->RowCount, 1);
    // An empty text counts as unset. The settings object is shared by the whole program, so the
    // small limit must not stay behind for other tests.
    settings.SetValue(QStringLiteral("Cloud"), QStringLiteral("MaxReplyMB"), QString());
    // The same reply that was refused above is now read, which ties the refusal to the setting.
    ASSERT_TRUE(client->CallWithUser(0, host(), port(), QStringLiteral("APP_Get_GameList"), QString(), nullptr, false));
    EXPECT_EQ(client->LastCode, 0);
}

// InfoMessage carries a service text worth showing after a success; a bare "OK" or blanks are not
// worth it.
TEST_F(WireTest, InfoMessageRules)
{
    struct Case
    {
        QString msg;
        int ret;
        QString info;
    };
    // "OK" is matched without regard to case, and a text of blanks only counts as empty. Blanks
    // are not trimmed before the comparison, so " ok " is kept as information, blanks included.
    const Case cases[] = {
        {QStringLiteral("OK"), 0, QString()},
        {QStringLiteral("ok"), 0, QString()},
        {QStringLiteral("  "), 0, QString()},
        {QStringLiteral(" ok "), 0, QStringLiteral(" ok ")},
        {QStringLiteral("请注意"), 0, QStringLiteral("请注意")},
        {QStringLiteral("已处理"), 5, QStringLiteral("已处理")},
    };
    for (const Case &c : cases) {
        standIn.On(QStringLiteral("APP_Info"), StandInReply::Code(c.ret, c.msg));
        client->CallWithUser(0, host(), port(), QStringLiteral("APP_Info"), QString(), nullptr, false);
        EXPECT_EQ(client->LastCode, 0);
        EXPECT_EQ(client->InfoMessage, c.info) << c.msg.toStdString();
        // LastMessage takes the text of a success only when "Ret" is positive; with 0 it stays
        // empty and the text is found in InfoMessage alone.
        EXPECT_EQ(client->LastMessage, c.ret == 0 ? QString() : c.msg);
    }
    // A failure empties the information of the call before.
    standIn.On(QStringLiteral("APP_Info"), StandInReply::Code(-2, QStringLiteral("x")));
    client->CallWithUser(0, host(), port(), QStringLiteral("APP_Info"), QString(), nullptr, false);
    EXPECT_TRUE(client->InfoMessage.isEmpty());
}

// Decides when a call shows the waiting state: if the caller forces it, if the body asks for it,
// or if the text to send is long. When the hooks run, they come as a pair around the request.
TEST_F(WireTest, WaitingHooks)
{
    int before = 0;
    int after = 0;
    // Requests the service had seen when each hook ran: none before, this one after.
    size_t seenBefore = 99;
    size_t seenAfter = 99;
    client->SetBeforeCall([&](TInterfaceFunc *) {
        ++before;
        seenBefore = standIn.RequestCount();
    });
    client->SetAfterCall([&](TInterfaceFunc *) {
        ++after;
        seenAfter = standIn.RequestCount();
    });
    standIn.On(QStringLiteral("APP_H"), StandInReply::Code(0));

    struct Case
    {
        const char *name;
        const char *body;
        bool forceWait;
        int hooks;
    };
    // The order of precedence: forceWait wins over "disablecallback", which wins over
    // "enablecallback". Number 1 and text "1" mean the same, "0" does not switch the hooks on, and
    // the key's case does not matter.
    const Case cases[] = {
        {"tiny", R"({"a":"1"})", false, 0},
        {"forced", R"({"a":"1"})", true, 1},
        {"disable number", R"({"disablecallback":1,"enablecallback":"1"})", false, 0},
        {"disable text forced", R"({"disablecallback":"1"})", true, 1},
        {"enable zero", R"({"enablecallback":"0"})", false, 0},
        {"enable", R"({"enablecallback":1})", false, 1},
        {"enable upper key", R"({"ENABLECALLBACK":"1"})", false, 1},
    };
    for (const Case &c : cases) {
        before = after = 0;
        standIn.ClearRequests();
        client->CallServerMethod(0, host(), port(), QStringLiteral("APP_H"), QString(), MakeJson(c.body), QString(), 0,
                                 c.forceWait);
        EXPECT_EQ(before, c.hooks) << c.name;
        EXPECT_EQ(after, c.hooks) << c.name;
        if (c.hooks) {
            EXPECT_EQ(seenBefore, 0u) << c.name;
            EXPECT_EQ(seenAfter, 1u) << c.name;
        }
    }
    // An unknown selector runs no hook, even when the caller asks to wait.
    before = after = 0;
    client->CallServerMethod(5, host(), port(), QStringLiteral("APP_H"), QString(), nullptr, QString(), 0, true);
    EXPECT_EQ(before + after, 0);

    // Body size decides: 10240 UTF-16 units is short, one more is long.
    for (int extraLength : {0, 1}) {
        before = after = 0;
        Json body = Json::object();
        body["t"] = "";
        // The empty frame {"t":""} takes 8 units, so 10240 - 8 = 10232 characters of filler bring
        // the body to exactly the limit.
        const int plain = int(DumpJsonText(body).size());
        // This character is one UTF-16 unit but three bytes in UTF-8. A limit counted in bytes
        // would already call the first body long, so the pair of cases also fixes the unit.
        body["t"] = ToUtf8(QString(TInterfaceFunc::LongBodyLength - plain + extraLength, u'体'));
        ASSERT_EQ(DumpJsonText(body).size(), TInterfaceFunc::LongBodyLength + extraLength);
        client->CallServerMethod(0, host(), port(), QStringLiteral("APP_H"), QString(), body, QString(), 0, false);
        EXPECT_EQ(before, extraLength);
    }
    // For selectors 3 and 9 the extra text counts.
    before = after = 0;
    // The body is tiny; only the extra text, one unit over the limit, can bring the hooks.
    client->CallServerMethod(9, host(), port(), QStringLiteral("APP_H"), QString(), MakeJson(R"({"a":"1"})"),
                             QString(TInterfaceFunc::LongBodyLength + 1, u'e'), 2, false);
    EXPECT_EQ(before, 1);

    // A failed waiting call still brings AfterCall exactly once; so does a missing key.
    standIn.On(QStringLiteral("APP_H"), StandInReply::Close());
    before = after = 0;
    client->CallServerMethod(0, host(), port(), QStringLiteral("APP_H"), QString(), nullptr, QString(), 0, true);
    EXPECT_EQ(client->LastCode, -999);
    EXPECT_EQ(after, 1);
    before = after = 0;
    client->SetEncryptKey(QString());
    client->CallServerMethod(9, host(), port(), QStringLiteral("APP_H"), QString(), MakeJson(R"({"a":"1"})"), QString(),
                             2, true);
    EXPECT_EQ(client->LastCode, -990);
    // The key is checked after BeforeCall has run, so this refusal must also reach AfterCall, or a
    // waiting display would stay open.
    EXPECT_EQ(before, 1);
    EXPECT_EQ(after, 1);
}

TEST_F(WireTest, SignatureAndFreshnessAreChecked)
{
    standIn.On(QStringLiteral("APP_S"), StandInReply::Code(0));
    const Json body = MakeJson(R"({"a":"1"})");
    EXPECT_EQ(client->CallSecure(host(), port(), QStringLiteral("APP_S"), QString(), body, QString(), false), 0);
    EXPECT_TRUE(standIn.LastRequest().signatureOk);
    client->SetSignKey(QStringLiteral("another key"));
    EXPECT_EQ(client->CallSecure(host(), port(), QStringLiteral("APP_S"), QString(), body, QString(), false), -98);
    // The right key comes back first, so that the old time is the only thing left to refuse.
    client->SetSignKey(signKey);
    // One hour behind. The client signs with this same clock, so the signature itself is still
    // correct.
    client->Clock = [] { return FixedTime - 3600; };
    EXPECT_EQ(client->CallSecure(host(), port(), QStringLiteral("APP_S"), QString(), body, QString(), false), -97);
}

// However the rows are packed, the client must end with the same array of objects, and with a
// cursor that matches it.
TEST_F(WireTest, RowDecoding)
{
    // The rows differ in their keys, and one holds a nested object, so decoding must not assume a
    // uniform or flat shape.
    const Json rows = MakeJson(R"([{"id":"1","name":"甲"},{"id":"2","name":"乙","x":{"y":1}}])");
    struct Case
    {
        int retArray;
        int count;
    };
    // With 0 "Data" is a single object, so just the first row arrives and is wrapped as an array
    // of one. Every other value here, the unknown 5 included, yields both rows.
    for (const Case &c : {Case{-1, 2}, Case{0, 1}, Case{8, 2}, Case{9, 2}, Case{5, 2}}) {
        standIn.On(QStringLiteral("APP_Rows"), StandInReply::Rows(rows, c.retArray));
        ASSERT_TRUE(client->CallWithUser(0, host(), port(), QStringLiteral("APP_Rows"), QString(), nullptr, false))
            << c.retArray << client->LastMessage.toStdString();
        EXPECT_EQ(client->RowCount, c.count) << c.retArray;
        // RowNo counts from 1, while RowFieldText and RowAt take an index from 0.
        EXPECT_EQ(client->RowNo, 1);
        EXPECT_FALSE(client->AtEnd);
        EXPECT_TRUE(client->RowsDecoded);
        EXPECT_EQ(client->RowFieldText(0, QStringLiteral("name")), QStringLiteral("甲"));
        EXPECT_EQ(*client->GetRows(), c.retArray == 0 ? Json::array({rows[0]}) : rows);
        // Compares the pointers: after a call the current rows are the very same object, not a
        // copy.
        EXPECT_EQ(client->GetCurrentRows(), client->GetRows());
    }
    // "RetArray" that is no integer: an array of rows.
    standIn.On(QStringLiteral("APP_Rows"),
               StandInReply::Raw(R"({"result":[{"Ret":"0","RetArray":"abc","Data":[{"a":"1"}]}]})"));
    client->CallWithUser(0, host(), port(), QStringLiteral("APP_Rows"), QString(), nullptr, false);
    EXPECT_EQ(client->RowCount, 1);
    // An empty array and an empty object.
    standIn.On(QStringLiteral("APP_Rows"), StandInReply::Raw(R"({"result":[{"Ret":"0","Data":[]}]})"));
    client->CallWithUser(0, host(), port(), QStringLiteral("APP_Rows"), QString(), nullptr, false);
    // An empty array still gives a rows object, one with nothing in it. A reply without "Data", at
    // the end of this test, gives none, so callers must test the pointer before using it.
    ASSERT_TRUE(client->GetRows());
    EXPECT_TRUE(client->GetRows()->empty());
    EXPECT_TRUE(client->AtEnd);
    EXPECT_TRUE(client->RowsDecoded);
    standIn.On(QStringLiteral("APP_Rows"), StandInReply::Raw(R"({"result":[{"Ret":"0","RetArray":0,"Data":{}}]})"));
    client->CallWithUser(0, host(), port(), QStringLiteral("APP_Rows"), QString(), nullptr, false);
    // An empty object is still one row, only without fields, so the cursor stands on row 1.
    EXPECT_EQ(client->RowCount, 1);
    EXPECT_EQ(client->RowNo, 1);
    // A null "Data" or an empty encoded text: success without rows, as without "Data".
    for (const char *reply :
         {R"({"result":[{"Ret":"0","Data":null}]})", R"({"result":[{"Ret":"0","RetArray":"8","Data":""}]})"}) {
        standIn.On(QStringLiteral("APP_Rows"), StandInReply::Raw(reply));
        EXPECT_TRUE(client->CallWithUser(0, host(), port(), QStringLiteral("APP_Rows"), QString(), nullptr, false))
            << reply;
        EXPECT_EQ(client->LastCode, 0);
        EXPECT_EQ(client->RowCount, 0);
    }
    // No "Data": success without rows.
    standIn.On(QStringLiteral("APP_Rows"), StandInReply::Code(0, QStringLiteral("OK")));
    EXPECT_TRUE(client->CallWithUser(0, host(), port(), QStringLiteral("APP_Rows"), QString(), nullptr, false));
    EXPECT_FALSE(client->GetRows());
    EXPECT_TRUE(client->AtEnd);
    // RowsDecoded reports that decoding is done, not that there are rows: it is true here with
    // none.
    EXPECT_TRUE(client->RowsDecoded);
}

// The client drops its rows when the next call is made, but hands them out as shared pointers, so
// a caller's copy of the pointer keeps them alive.
TEST_F(WireTest, RowsLastUntilTheNextCall)
{
    standIn.On(QStringLiteral("APP_Rows"), StandInReply::Rows(MakeJson(R"([{"k":"v"}])"), 8));
    client->CallWithUser(0, host(), port(), QStringLiteral("APP_Rows"), QString(), nullptr, false);
    const JsonPtr kept = client->GetRows();
    // A single row taken out on its own must outlast the call too, independently of the array it
    // came from.
    const JsonPtr row = client->RowAt(0);
    standIn.On(QStringLiteral("APP_Rows"), StandInReply::Code(-4, QStringLiteral("no")));
    EXPECT_FALSE(client->CallWithUser(0, host(), port(), QStringLiteral("APP_Rows"), QString(), nullptr, false));
    // The client forgot them; what a caller kept is still whole.
    EXPECT_FALSE(client->GetRows());
    EXPECT_FALSE(client->GetResultObject());
    EXPECT_FALSE(client->RowAt(0));
    EXPECT_EQ(JsonText((*kept)[0]["k"]), QStringLiteral("v"));
    EXPECT_EQ(JsonText((*row)["k"]), QStringLiteral("v"));
}

// The hooks let the user interface run, and a timer may call through the same client then.
// The waiting call still ends with its own outcome: a failure never reads as that call's success.
TEST_F(WireTest, HookCallsDoNotChangeTheOutcome)
{
    standIn.On(QStringLiteral("APP_Tick"), StandInReply::Rows(MakeJson(R"([{"tick":"1"}])")));
    standIn.On(QStringLiteral("APP_Drop"), StandInReply::Close());
    standIn.On(QStringLiteral("APP_Rows"), StandInReply::Rows(MakeJson(R"([{"k":"a"},{"k":"b"}])")));
    int ticks = 0;
    const auto timerTick = [&](TInterfaceFunc *c) {
        ++ticks;
        // Neither forced nor long, so this inner call runs no hooks; otherwise each tick would
        // start the next one without end.
        c->CallWithUser(0, host(), port(), QStringLiteral("APP_Tick"), QString(), nullptr, false);
    };
    client->SetBeforeCall(timerTick);
    client->SetAfterCall(timerTick);

    EXPECT_FALSE(client->CallWithUser(0, host(), port(), QStringLiteral("APP_Drop"), QString(), nullptr, true));
    // One tick before the request and one after it. Both succeed and fetch a row, so what follows
    // shows that neither leaves its outcome in the client.
    EXPECT_EQ(ticks, 2);
    EXPECT_EQ(client->LastCode, -999);
    EXPECT_FALSE(client->LastMessage.isEmpty());
    EXPECT_FALSE(client->GetResultObject());
    EXPECT_FALSE(client->GetRows());
    EXPECT_EQ(client->RowCount, 0);
    EXPECT_TRUE(client->LastUrl.contains(QStringLiteral("/APP_Drop/")));

    ASSERT_TRUE(client->CallWithUser(0, host(), port(), QStringLiteral("APP_Rows"), QString(), nullptr, true));
    // The tick in AfterCall fetched a single row after these had arrived; the two rows here prove
    // that the outer call's result is put back.
    EXPECT_EQ(client->RowCount, 2);
    EXPECT_EQ(client->RowFieldText(1, QStringLiteral("k")), QStringLiteral("b"));

    // A missing key: the code is this call's, the information of the call before stays.
    client->InfoMessage = QStringLiteral("earlier");
    // The ticks still work without the key, as they send no body; only the outer call needs it.
    client->SetEncryptKey(QString());
    client->CallServerMethod(9, host(), port(), QStringLiteral("APP_Tick"), QString(), MakeJson(R"({"a":"1"})"),
                             QString(), 2, true);
    EXPECT_EQ(client->LastCode, -990);
    // The successful ticks in the hooks must not clear this text on behalf of the outer call.
    EXPECT_EQ(client->InfoMessage, QStringLiteral("earlier"));
    EXPECT_FALSE(client->GetRows());
}

// A timer calls through the client while a slow call waits (timers still run then): the slow
// call keeps its own code, rows and record, and the client counts as waiting until it ends.
TEST_F(WireTest, TimerCallWhileACallWaits)
{
    // Two rows, where the slow call brings one or none, so rows mixed up between the calls would
    // show in the count.
    standIn.On(QStringLiteral("APP_Tick"), StandInReply::Rows(MakeJson(R"([{"k":"tick"},{"k":"tock"}])")));
    const struct
    {
        const char *name;
        StandInReply reply;
        int code;
        int rows;
    } cases[] = {{"answered", StandInReply::Rows(MakeJson(R"([{"k":"slow"}])")).After(300), 0, 1},
                 {"refused", StandInReply::Code(-7, QStringLiteral("no")).After(300), -7, 0},
                 {"dropped", StandInReply::Close().After(300), -999, 0}};
    for (const auto &c : cases) {
        SCOPED_TRACE(c.name);
        standIn.On(QStringLiteral("APP_Slow"), c.reply);
        bool ticked = false;
        bool waitingDuringTick = false;
        bool waitingAfterTick = false;
        QObject tickOwner;
        ProgramTimer::SingleShot(50, &tickOwner, [&] {
            waitingDuringTick = client->IsWaiting();
            // URL part and body differ from those of the slow call, so LastUrl and LastPayload
            // below tell which call they belong to.
            EXPECT_TRUE(client->CallWithUser(0, host(), port(), QStringLiteral("APP_Tick"), QStringLiteral("t"),
                                             MakeJson(R"({"tick":"1"})"), false));
            ticked = true;
            // The inner call has ended by now, yet the outer one is still open, so ending the
            // inner call must not reset the waiting state.
            waitingAfterTick = client->IsWaiting();
        });
        const JsonPtr result = client->CallWithUser(0, host(), port(), QStringLiteral("APP_Slow"), QStringLiteral("s"),
                                                    MakeJson(R"({"slow":"2"})"), false);
        // Without a tick the checks below would pass and prove nothing about calls that overlap.
        ASSERT_TRUE(ticked);
        EXPECT_TRUE(waitingDuringTick);
        EXPECT_TRUE(waitingAfterTick);
        EXPECT_FALSE(client->IsWaiting());
        EXPECT_EQ(bool(result), c.code == 0);
        EXPECT_EQ(client->LastCode, c.code);
        EXPECT_EQ(client->RowCount, c.rows);
        EXPECT_EQ(bool(client->GetRows()), c.rows > 0);
        if (c.rows > 0) {
            EXPECT_EQ(client->RowFieldText(0, QStringLiteral("k")), QStringLiteral("slow"));
        }
        EXPECT_TRUE(client->LastUrl.contains(QStringLiteral("/APP_Slow/"))) << client->LastUrl.toStdString();
        // The record of what was sent belongs to the slow call as well, although the tick sent its
        // own body later.
        EXPECT_EQ(client->LastPayload, QStringLiteral(R"({"slow":"2"})"));
    }
}

// The stand-in tool's rules file: a value of the wrong kind is reported, never thrown.
TEST(StandInRules, WrongKindsAreErrors)
{
    ServiceStandIn standIn(QStringLiteral("s"), QStringLiteral("e"));
    // One wrong kind in each: a text for the number "retArray", a number for "sql", a number for
    // "msg".
    for (const char *rules : {R"([{"interface":"X","rows":[],"retArray":"8"}])", R"([{"sql":5,"ret":0}])",
                              R"([{"interface":"X","msg":1}])"}) {
        QString error;
        EXPECT_FALSE(standIn.LoadRules(MakeJson(rules), &error)) << rules;
        EXPECT_FALSE(error.isEmpty()) << rules;
    }
    QString error;
    // The first rule again in essence, with 8 as a number: it loads, so the refusal above was
    // about the kind of the value.
    EXPECT_TRUE(standIn.LoadRules(MakeJson(R"([{"interface":"X","rows":[{"a":"1"}],"retArray":8}])"), &error))
        << error.toStdString();
}

// A request with a broken Content-Length does not bring the stand-in down.
TEST_F(WireTest, StandInSurvivesABrokenRequest)
{
    // A bare socket, because an HTTP library would write a correct length by itself.
    QTcpSocket socket;
    socket.connectToHost(QHostAddress::LocalHost, quint16(standIn.Port()));
    ASSERT_TRUE(socket.waitForConnected(2000));
    socket.write("POST /datasnap/rest/TResult_ServerMethods1/APP_X HTTP/1.1\r\nHost: x\r\n"
                 "Content-Length: junk\r\n\r\n");
    ASSERT_TRUE(socket.waitForBytesWritten(2000));
    socket.waitForReadyRead(500);
    socket.close();
    standIn.On(QStringLiteral("APP_X"), StandInReply::Code(0));
    // An ordinary request afterwards must be served as if nothing had happened.
    EXPECT_TRUE(client->CallWithUser(0, host(), port(), QStringLiteral("APP_X"), QString(), nullptr, false));
}

// A long session of the stand-in tool: ended connections give their sockets back.
TEST_F(WireTest, StandInKeepsNoSocketsOfEndedConnections)
{
    standIn.On(QStringLiteral("APP_X"), StandInReply::Code(0));
    const auto openFiles = [] {
        return QDir(QStringLiteral("/proc/self/fd")).entryList(QDir::NoDotAndDotDot | QDir::AllEntries).size();
    };
    // A first call before counting, so that whatever is opened once and kept is already part of
    // the starting number.
    client->CallWithUser(0, host(), port(), QStringLiteral("APP_X"), QString(), nullptr, false);
    const auto before = openFiles();
    for (int i = 0; i < 200; ++i)
        ASSERT_TRUE(client->CallWithUser(0, host(), port(), QStringLiteral("APP_X"), QString(), nullptr, false));
    // One descriptor kept per call would add 200; the margin of 10 allows for a few connections
    // that are still closing.
    EXPECT_LT(openFiles(), before + 10);
}
