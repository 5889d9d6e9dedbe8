// Calls wait on the windows' thread. One made from another thread while the program has windows
// is refused before anything happens: nothing is sent, no hook runs (nor the wait, with its cursor
// and sign), and the caller learns why.
#include "Interface_Function.h"
#include "ServiceStandIn.h"

#include <QGuiApplication>
#include <gtest/gtest.h>
#include <thread>

TEST(CallThreadTest, ACallFromAnotherThreadIsRefusedAndNothingIsSent)
{
    ASSERT_TRUE(qobject_cast<QGuiApplication *>(QCoreApplication::instance()));
    ServiceStandIn standIn(QStringLiteral("c2lnbi1rZXk="), QStringLiteral("ZW5jcnlwdGtleTE2"));
    ASSERT_TRUE(standIn.Start());
    standIn.On(QStringLiteral("APP_Get_GameList"), StandInReply::Code(0));
    standIn.On(QStringLiteral("APP_Save_Thing"), StandInReply::Code(0));
    TInterfaceFunc client;
    int hooks = 0;
    client.SetBeforeCall([&](TInterfaceFunc *) { ++hooks; });
    client.SetAfterCall([&](TInterfaceFunc *) { ++hooks; });
    const Json body = {{"row", "1"}};

    // The windows' thread: answered, with the waiting hooks (force wait).
    ASSERT_TRUE(client.CallWithUser(0, standIn.Host(), standIn.PortText(), QStringLiteral("APP_Get_GameList"),
                                    QString(), nullptr, true));
    EXPECT_EQ(hooks, 2);
    standIn.ClearRequests();
    hooks = 0;

    for (const char *name : {"APP_Get_GameList", "APP_Save_Thing"}) {
        SCOPED_TRACE(name);
        JsonPtr result = std::make_shared<const Json>(Json::object());
        std::thread other([&] {
            result = client.CallWithUser(0, standIn.Host(), standIn.PortText(), QString::fromLatin1(name), QString(),
                                         body, true);
        });
        other.join();
        EXPECT_EQ(result, nullptr);
        EXPECT_EQ(client.LastCode, -999);
        EXPECT_EQ(client.LastMessage, OffThreadMessage());
        EXPECT_TRUE(client.LastMessage.contains(QStringLiteral("未发送")));
        EXPECT_FALSE(client.AnswerLost);
        EXPECT_EQ(client.GetResultObject(), nullptr);
        EXPECT_EQ(hooks, 0);
        EXPECT_EQ(standIn.RequestCount(), 0u);
    }
    standIn.Stop();
}
