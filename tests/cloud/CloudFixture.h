/*
 * Clears the shared settings before each test, starts the loopback service, then builds a client
 * with the same keys and the same clock, so that both sides work from equal inputs. The service
 * has to start first, since its host and port go into the settings.
 */
#pragma once
// A client and a stand-in that share test keys, a fixed clock and a fixed local address.

#include "AppSettings.h"
#include "Interface_Function.h"
#include "ServiceStandIn.h"

#include <gtest/gtest.h>

inline constexpr qint64 FixedTime = 1765500000;

class CloudTest : public ::testing::Test
{
protected:
    void SetUp() override
    {
        auto &settings = AppSettings::Instance();
        settings.Clear();
        settings.SetValue(QStringLiteral("Cloud"), QStringLiteral("UnitKey"), QStringLiteral("unit-key-for-tests"));
        settings.SetValue(QStringLiteral("Cloud"), QStringLiteral("SqlPassword"), QStringLiteral("sql-pass-for-tests"));
        // A failed start ends SetUp here and the test body is not run, so no test meets a null
        // client.
        ASSERT_TRUE(standIn.Start());
        settings.SetValue(QStringLiteral("Cloud"), QStringLiteral("CentralHost"), standIn.Host());
        settings.SetValue(QStringLiteral("Cloud"), QStringLiteral("CentralPort"), standIn.PortText());
        standIn.SetClock([] { return FixedTime; });
        client = std::make_unique<TInterfaceFunc>();
        client->SetSignKey(signKey);
        client->SetEncryptKey(encryptKey);
        client->Clock = [] { return FixedTime; };
        client->LocalAddress = QStringLiteral("10.1.2.3|WIN32");
    }

    void TearDown() override { standIn.Stop(); }

    QString host() const { return standIn.Host(); }
    QString port() const { return standIn.PortText(); }
    QString base(const QString &path) const { return QStringLiteral("http://127.0.0.1:") + port() + path; }

    const QString signKey = QStringLiteral("c2ujettcGg2aHXlsQo8yLGMrw1Lu");
    const QString encryptKey = QStringLiteral("ZW5jcnlwdGtleTE2");
    // Built from signKey and encryptKey, so it must stay declared after both: members are
    // initialised in declaration order.
    ServiceStandIn standIn{signKey, encryptKey};
    std::unique_ptr<TInterfaceFunc> client;
};

inline Json MakeJson(const char *text)
{
    Json value;
    ParseJson(QByteArray(text), value);
    return value;
}
