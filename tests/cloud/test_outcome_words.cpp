// The words of how a write ended: a failure keeps the system's own words, an outcome that is
// unknown is told from the act and what it was about, and never as a failure.
#include "CallKinds.h"
#include "CloudFixture.h"
#include "ToldUnknown.h"

#include <optional>

namespace {

// A body that makes every interface that can write a write: a function code and title that store,
// a statement that changes, a message the service acts on, the rule import.
Json WritingBody()
{
    return MakeJson(R"({"functype":"9","functitle":"save","reporttype":"801","sqlstr":"update t set a=1",)"
                    R"("content":"hello"})");
}

// The failure words the program's pages give, each with the act they name.
struct Words
{
    const char *act;
    const char *failed;
};
const Words PageWords[] = {
    {"保存成绩数据", "\r保存成绩数据失败！\r"},
    {"审核通过", "审核通过未成功！因为：\r\r"},
    {"修改相关教练", "修改相关教练不成功！\r"},
    {"关联运动员资料与用户", "登记的运动员资料与用户关联失败，请联系系统管理员！"},
    {"登记通知文档", "上传规则检查失败-"},
    {"登记训练计划", "上传规则检查未通过--"},
    {"保存【学校名称】", "【学校名称】未能保存："},
    {"上传成绩文档", "上传失败！\r"},
    {"保存枪支信息", ""},
};

} // namespace

class OutcomeWordsTest : public CloudTest
{
protected:
    void TearDown() override
    {
        TInterfaceFunc::SetResendQuestion(nullptr);
        TInterfaceFunc::ForgetLostWrites();
        CloudTest::TearDown();
    }
};

// Every interface the program may write through, its answer lost after the service did the work:
// what the client says, and what any page says with it, tells the outcome as unknown, never as a
// failure, whatever the page's own failure words.
TEST_F(OutcomeWordsTest, EveryWriteWhoseAnswerIsLostIsToldUnknown)
{
    const Json body = WritingBody();
    int writes = 0;
    for (const QString &name : CallKinds::KnownNames()) {
        if (!CallKinds::Writes(name, body))
            continue;
        SCOPED_TRACE(name.toStdString());
        ++writes;
        standIn.FailAt(name, 1, NetFault::LoseAnswer);
        EXPECT_FALSE(client->CallWithUser(0, host(), port(), name, QString(), body, false));
        ASSERT_TRUE(OutcomeUnknown(*client));
        EXPECT_TRUE(ToldUnknown(client->LastMessage));
        for (const Words &w : PageWords) {
            const QString text = OutcomeText(*client, QString::fromUtf8(w.act), QString::fromUtf8(w.failed));
            EXPECT_TRUE(ToldUnknown(text));
            EXPECT_TRUE(text.startsWith(QString::fromUtf8(w.act) + u'：') || text.startsWith(u'\r'))
                << text.toStdString();
        }
        TInterfaceFunc::ForgetLostWrites();
    }
    EXPECT_GT(writes, 100);
}

// Each way a write's answer goes missing, gateways' pages among them: the client's message, what
// the page makes of it, the question before the same write goes again and what a write kept back
// says are all told as unknown and name what the user should check; the explicit subject wins over
// the page's.
TEST_F(OutcomeWordsTest, EachWayAnAnswerGoesMissingIsToldUnknownAndNamesItsSubject)
{
    const QString name = QStringLiteral("APP_Save_Thing");
    standIn.On(name, StandInReply::Code(0));
    const auto pageWith = [](int status) {
        return StandInReply::Raw("<html><body>error</body></html>", "text/html").WithStatus(status);
    };
    struct Case
    {
        const char *name;
        std::function<void()> fail;
    };
    const Case cases[] = {
        {"answer lost", [&] { standIn.FailAt(name, 1, NetFault::LoseAnswer); }},
        {"dropped unread", [&] { standIn.FailAt(name, 1, NetFault::DropUnread); }},
        {"reset in the body", [&] { standIn.FailAt(name, 1, NetFault::ResetInBody); }},
        {"a gateway's 504", [&] { standIn.FailAt(name, 1, NetFault::GatewayTimeout); }},
        {"a gateway's 502", [&] { standIn.FailAt(name, 1, NetFault::BadGateway); }},
        {"a gateway's 502 for a dead port", [&] { standIn.FailAt(name, 1, NetFault::GatewayDeadPort); }},
        {"a web server's 500 page", [&] { standIn.On(name, pageWith(500)); }},
        {"a web server's 418 page", [&] { standIn.On(name, pageWith(418)); }},
        {"a 200 page", [&] { standIn.On(name, pageWith(200)); }},
    };
    const QString page = QStringLiteral("张三的资料");
    const WriteSubjectSource before = SetDefaultWriteSubject([&] { return page; });
    QString asked;
    TInterfaceFunc::SetResendQuestion([&] {
        asked = ResendQuestionText();
        return false;
    });
    for (const Case &c : cases) {
        for (const bool named : {false, true}) {
            SCOPED_TRACE(std::string(c.name) + (named ? ", named by its call" : ", named by its page"));
            TInterfaceFunc::ForgetLostWrites();
            standIn.On(name, StandInReply::Code(0));
            c.fail();
            const QString subject = named ? QStringLiteral("第3行 李四") : page;
            std::optional<WriteSubject> explicitSubject;
            if (named)
                explicitSubject.emplace(subject);
            EXPECT_FALSE(client->CallWithUser(0, host(), port(), name, QString(), MakeJson(R"({"a":"1"})"), false));
            ASSERT_TRUE(OutcomeUnknown(*client)) << client->LastMessage.toStdString();
            const QString told = OutcomeText(*client, QStringLiteral("保存资料"), QStringLiteral("\r保存资料失败！\r"));
            EXPECT_TRUE(ToldUnknown(told));
            EXPECT_TRUE(told.startsWith(QStringLiteral("\r保存资料：\r"))) << told.toStdString();
            EXPECT_TRUE(told.contains(subject)) << told.toStdString();

            // Sent again: asked first, naming it; kept back, it says so and stays unknown.
            asked.clear();
            EXPECT_FALSE(client->CallWithUser(0, host(), port(), name, QString(), MakeJson(R"({"a":"1"})"), false));
            EXPECT_TRUE(asked.contains(subject)) << asked.toStdString();
            EXPECT_TRUE(ToldUnknown(asked));
            EXPECT_TRUE(OutcomeUnknown(*client));
            EXPECT_TRUE(ToldUnknown(client->LastMessage));
            EXPECT_TRUE(client->LastMessage.contains(subject)) << client->LastMessage.toStdString();
        }
    }
    SetDefaultWriteSubject(before);
}

// A write the service refused, or one that never reached it, failed: its page's words stand as
// they are, with the client's message after them.
TEST_F(OutcomeWordsTest, AFailedWriteKeepsItsOwnWords)
{
    const QString name = QStringLiteral("APP_Save_Thing");
    standIn.On(name, StandInReply::Code(-5, QStringLiteral("资料不全")));
    EXPECT_FALSE(client->CallWithUser(0, host(), port(), name, QString(), MakeJson(R"({"a":"1"})"), false));
    for (const Words &w : PageWords)
        EXPECT_EQ(OutcomeText(*client, QString::fromUtf8(w.act), QString::fromUtf8(w.failed)),
                  QString::fromUtf8(w.failed) + QStringLiteral("资料不全"));
    standIn.RefuseNow();
    EXPECT_FALSE(client->CallWithUser(0, host(), port(), name, QString(), MakeJson(R"({"a":"1"})"), false));
    EXPECT_FALSE(OutcomeUnknown(*client));
    EXPECT_EQ(OutcomeText(*client, QStringLiteral("审核通过"), QStringLiteral("审核通过未成功！因为：\r\r")),
              QStringLiteral("审核通过未成功！因为：\r\r") + client->LastMessage);
    standIn.AcceptAgain();
}
