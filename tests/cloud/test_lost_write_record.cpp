// The record of writes whose answer was lost: a write is known by what the user asked, and every
// program of the user keeps its writes in the one record.
#include "CloudFixture.h"
#include "LostWrites.h"
#include "OutcomeWords.h"
#include "SystemSettings.h"
#include "UrlPath.h"

#include <QCoreApplication>
#include <QProcess>
#include <QSettings>
#include <QTemporaryDir>
#include <QThread>
#include <optional>

namespace {

// Not in the program's table of interfaces: taken as a write.
const QString WriteName = QStringLiteral("APP_Save_Thing");

// The other program of the user: this test binary run again on one disabled test, told by this
// variable where the record is and what to do.
const char OtherProgramVariable[] = "VSC_LOST_WRITES_OTHER_PROGRAM";

QString OwnGroup(const QString &org, const QString &user)
{
    return QStringLiteral("LostWrites/o") + QString::fromLatin1(org.toUtf8().toHex()) + QStringLiteral("_u") +
           QString::fromLatin1(user.toUtf8().toHex());
}

// A record in a settings file of its own, and the login steps of a program that uses it.
class RecordFile
{
public:
    explicit RecordFile(const QString &path)
        : path(path)
    {
        LostWrites::SetSettings([path] { return RegistrySettings::OpenFile(path); });
    }
    ~RecordFile()
    {
        TInterfaceFunc::ForgetLostWrites();
        LostWrites::SetSettings(nullptr);
    }
    static void Login(const QString &org, const QString &user)
    {
        TInterfaceFunc::ForgetLostWrites();
        LostWrites::LoginBegins(org, user);
    }
    QStringList Entries(const QString &org, const QString &user) const
    {
        QSettings stored(path, QSettings::IniFormat);
        stored.beginGroup(OwnGroup(org, user));
        return stored.childKeys();
    }

    const QString path;
};

QString Write(const char *kind, int n)
{
    return QStringLiteral("%1-%2").arg(QLatin1String(kind)).arg(n);
}

// Starts the other program on a task: what it does, then the record's path and what else it needs.
std::unique_ptr<QProcess> StartOtherProgram(const QStringList &task)
{
    auto other = std::make_unique<QProcess>();
    QProcessEnvironment env = QProcessEnvironment::systemEnvironment();
    env.insert(QString::fromLatin1(OtherProgramVariable), task.join(u'|'));
    other->setProcessEnvironment(env);
    other->setProcessChannelMode(QProcess::MergedChannels);
    other->start(QCoreApplication::applicationFilePath(),
                 {QStringLiteral("--gtest_filter=LostWriteRecord.DISABLED_OtherProgramOfTheUser"),
                  QStringLiteral("--gtest_also_run_disabled_tests")});
    return other;
}

void ExpectEnded(QProcess &other)
{
    EXPECT_TRUE(other.waitForFinished(60000));
    EXPECT_EQ(other.exitStatus(), QProcess::NormalExit);
    EXPECT_EQ(other.exitCode(), 0) << other.readAll().toStdString();
}

// The approval of one row, as a program of the user sends it to the service on that port.
bool SendApproval(TInterfaceFunc &program, const QString &port)
{
    program.SetServer(QStringLiteral("127.0.0.1"), port);
    program.SetSession(QStringLiteral("3201"), QStringLiteral("alice"), QStringLiteral("S9"), QStringLiteral("P"));
    const Json body = {{"athleteid", "A7"}, {"approve", "1"}};
    return program.CallWithUser(0, QStringLiteral("127.0.0.1"), port, WriteName, QStringLiteral("3201"), body, false) !=
           nullptr;
}

} // namespace

using LostWriteKeyTest = CloudTest;

// The same approval asked again after a restart is the same write, however it goes this time: from
// another address of the machine, to another port or host name of the service, with another pass,
// signed at another time. It is asked about, and not sent unless the user says so. Another row is
// another write.
TEST_F(LostWriteKeyTest, AWriteIsKnownByWhatTheUserAsked)
{
    QTemporaryDir dir;
    ASSERT_TRUE(dir.isValid());
    ServiceStandIn otherPort{signKey, encryptKey};
    ASSERT_TRUE(otherPort.Start());
    otherPort.SetMaxSkew(-1);
    standIn.SetMaxSkew(-1);
    for (ServiceStandIn *service : {&standIn, &otherPort})
        service->On(WriteName, StandInReply::Code(0));
    int asked = 0;
    TInterfaceFunc::SetResendQuestion([&] {
        ++asked;
        return false;
    });

    struct Sending
    {
        QString address = QStringLiteral("10.1.2.3|WIN32");
        QString host = QStringLiteral("127.0.0.1");
        bool otherPort = false;
        QString pass = QStringLiteral("pass-A");
        qint64 time = FixedTime;
        QString row = QStringLiteral("A7");
    };
    struct Case
    {
        const char *name;
        bool signed_;
        Sending again;
        bool same;
    };
    const auto with = [](auto change) {
        Sending s;
        change(s);
        return s;
    };
    const Case cases[] = {
        {"another address", false, with([](Sending &s) { s.address = QStringLiteral("192.168.8.20|WIN32"); }), true},
        {"no address found", false, with([](Sending &s) { s.address = QStringLiteral("127.0.0.1"); }), true},
        {"another port", false, with([](Sending &s) { s.otherPort = true; }), true},
        {"another host name", false, with([](Sending &s) { s.host = QStringLiteral("localhost"); }), true},
        {"another pass", false, with([](Sending &s) { s.pass = QStringLiteral("pass-B"); }), true},
        {"signed at another time with another pass", true, with([](Sending &s) {
             s.time = FixedTime + 3600;
             s.pass = QStringLiteral("pass-B");
         }),
         true},
        {"all at once", false, with([](Sending &s) {
             s.address = QStringLiteral("172.16.0.9|WIN32");
             s.otherPort = true;
             s.pass = QStringLiteral("pass-B");
         }),
         true},
        {"another row", false, with([](Sending &s) { s.row = QStringLiteral("A8"); }), false},
        {"another row, signed", true, with([](Sending &s) { s.row = QStringLiteral("A8"); }), false},
    };
    for (const Case &c : cases) {
        SCOPED_TRACE(c.name);
        const RecordFile record(dir.filePath(QString::fromLatin1(c.name) + QStringLiteral(".ini")));
        // One program's sending: its own client, address, clock and session.
        const auto send = [&](const Sending &s) {
            RecordFile::Login(QStringLiteral("3201"), QStringLiteral("alice"));
            TInterfaceFunc program;
            program.SetSignKey(signKey);
            program.SetEncryptKey(encryptKey);
            program.LocalAddress = s.address;
            program.Clock = [time = s.time] { return time; };
            const QString port = s.otherPort ? otherPort.PortText() : standIn.PortText();
            // The login names the organisation's server: no look-up goes out.
            program.SetServer(s.host, port);
            program.SetSession(QStringLiteral("3201"), QStringLiteral("alice"), QStringLiteral("S9"), s.pass);
            const QString urlPart = UrlPath({QStringLiteral("3201"), QStringLiteral("S9|") + s.pass, s.row});
            Json body = Json::object();
            body["athleteid"] = ToUtf8(s.row);
            body["approve"] = "1";
            body["functionpass"] = ToUtf8(s.pass);
            if (c.signed_)
                return program.CallServerMethod(9, s.host, port, WriteName, urlPart, body, QString(), 2, false) !=
                       nullptr;
            return program.CallWithUser(0, s.host, port, WriteName, urlPart, body, false) != nullptr;
        };
        standIn.FailAt(WriteName, 1, NetFault::LoseAnswer);
        EXPECT_FALSE(send(Sending()));
        ASSERT_EQ(standIn.RequestCount(), 1u);

        // A restart.
        standIn.ClearRequests();
        otherPort.ClearRequests();
        asked = 0;
        EXPECT_EQ(send(c.again), !c.same);
        EXPECT_EQ(asked, c.same ? 1 : 0);
        EXPECT_EQ(standIn.RequestCount() + otherPort.RequestCount(), c.same ? 0u : 1u);
        standIn.ClearRequests();
    }
    TInterfaceFunc::SetResendQuestion(nullptr);
}

// Owners whose ids hold the separator each keep their own writes; a record kept in the form of
// before, whose digests no write can match again, is let go at the login.
TEST(LostWriteRecord, EachOwnerKeepsItsOwnWrites)
{
    QTemporaryDir dir;
    ASSERT_TRUE(dir.isValid());
    const RecordFile record(dir.filePath(QStringLiteral("user.ini")));
    {
        QSettings old(record.path, QSettings::IniFormat);
        old.setValue(QStringLiteral("LostWrites/3201_alice"), QStringList{QString(64, u'a')});
    }
    const struct
    {
        const char *org, *user;
    } owners[][2] = {
        {{"a_b", "c"}, {"a", "b_c"}},
        {{"3201", "x_u78"}, {"3201_ux", "78"}},
    };
    for (const auto &pair : owners) {
        SCOPED_TRACE(std::string(pair[0].org) + " " + pair[0].user);
        const QString org0 = QString::fromLatin1(pair[0].org), user0 = QString::fromLatin1(pair[0].user);
        const QString org1 = QString::fromLatin1(pair[1].org), user1 = QString::fromLatin1(pair[1].user);
        RecordFile::Login(org0, user0);
        LostWrites::Remember(QStringLiteral("approve A7"));
        RecordFile::Login(org1, user1);
        EXPECT_FALSE(LostWrites::Holds(QStringLiteral("approve A7")));
        EXPECT_FALSE(LostWrites::Any());
        LostWrites::Remember(QStringLiteral("approve A8"));
        RecordFile::Login(org0, user0);
        EXPECT_TRUE(LostWrites::Holds(QStringLiteral("approve A7")));
        EXPECT_FALSE(LostWrites::Holds(QStringLiteral("approve A8")));
        EXPECT_EQ(record.Entries(org0, user0).size(), 1);
        EXPECT_EQ(record.Entries(org1, user1).size(), 1);
    }
    QSettings stored(record.path, QSettings::IniFormat);
    EXPECT_FALSE(stored.contains(QStringLiteral("LostWrites/3201_alice")));
}

// At most so many writes are kept for a login, in the settings and in a run without them: one more
// lets the one noted first go. One noted again keeps its place.
TEST(LostWriteRecord, TheRecordIsBounded)
{
    QTemporaryDir dir;
    ASSERT_TRUE(dir.isValid());
    for (bool stored : {true, false}) {
        SCOPED_TRACE(stored ? "kept with the settings" : "kept in the run");
        std::optional<RecordFile> record;
        if (stored)
            record.emplace(dir.filePath(QStringLiteral("user.ini")));
        RecordFile::Login(QStringLiteral("3201"), QStringLiteral("alice"));
        const int extra = 5;
        for (int i = 0; i < LostWrites::MaxKept + extra; ++i) {
            LostWrites::Remember(Write("w", i));
            if (i < extra)
                LostWrites::Remember(Write("w", 0));
        }
        for (int i = 0; i < LostWrites::MaxKept + extra; ++i)
            EXPECT_EQ(LostWrites::Holds(Write("w", i)), i >= extra) << i;
        if (record) {
            EXPECT_EQ(record->Entries(QStringLiteral("3201"), QStringLiteral("alice")).size(), LostWrites::MaxKept);
        }
        TInterfaceFunc::ForgetLostWrites();
    }
}

// Two programs of one user at once: each notes its own writes while the other does, and clears one
// of the other's when the user sent it again there and the service answered. Neither loses what
// the other noted, and each sees what the other did without a new login.
TEST(LostWriteRecord, TwoProgramsOfOneUserShareTheRecord)
{
    QTemporaryDir dir;
    ASSERT_TRUE(dir.isValid());
    const RecordFile record(dir.filePath(QStringLiteral("user.ini")));
    RecordFile::Login(QStringLiteral("3201"), QStringLiteral("alice"));
    const int count = 60;
    const auto runOther = [&](const char *phase) {
        return StartOtherProgram({QString::fromLatin1(phase), record.path});
    };
    const auto ended = [](QProcess &other) { ExpectEnded(other); };

    // Both note at once: the other begins, this one notes along with it.
    const auto noting = runOther("note");
    for (int waited = 0; !LostWrites::Holds(Write("other", 0)) && waited < 30000; waited += 5)
        QThread::msleep(5);
    for (int i = 0; i < count; ++i) {
        LostWrites::Remember(Write("own", i));
        QThread::msleep(2);
    }
    ended(*noting);
    for (int i = 0; i < count; ++i) {
        EXPECT_TRUE(LostWrites::Holds(Write("own", i))) << i;
        EXPECT_TRUE(LostWrites::Holds(Write("other", i))) << i;
    }

    // The other clears one of each and notes one more; this one sees it at once.
    const auto clearing = runOther("clear");
    ended(*clearing);
    EXPECT_FALSE(LostWrites::Holds(Write("own", 0)));
    EXPECT_TRUE(LostWrites::Holds(Write("own", 1)));
    EXPECT_FALSE(LostWrites::Holds(Write("other", 1)));
    EXPECT_TRUE(LostWrites::Holds(Write("other", 2)));
    EXPECT_TRUE(LostWrites::Holds(Write("other", count)));

    // And what this one clears is gone for the other.
    LostWrites::Answered(Write("other", 2));
    LostWrites::Remember(Write("own", count));
    const auto checking = runOther("check");
    ended(*checking);
}

// Two programs of one user meet the same write of unknown outcome, each at its own question. The
// other's user says yes first and its resend goes out: when the service answered it with success,
// a yes here sends nothing and says that the other program sent it and got the service's answer,
// so it is done, and that this one did not send it; when that resend was lost too, a yes here
// sends it.
TEST_F(LostWriteKeyTest, AWriteTheOtherProgramResentMeanwhileIsNotSentAgain)
{
    QTemporaryDir dir;
    ASSERT_TRUE(dir.isValid());
    const RecordFile record(dir.filePath(QStringLiteral("user.ini")));
    standIn.On(WriteName, StandInReply::Code(0));
    for (const bool otherAnswered : {true, false}) {
        SCOPED_TRACE(otherAnswered ? "the other's resend answered" : "the other's resend lost");
        RecordFile::Login(QStringLiteral("3201"), QStringLiteral("alice"));
        standIn.FailAt(WriteName, 1, NetFault::LoseAnswer);
        EXPECT_FALSE(SendApproval(*client, port()));
        standIn.ClearRequests();
        int asked = 0;
        TInterfaceFunc::SetResendQuestion([&] {
            ++asked;
            // While this question stands, the other program asks too, and there the user says yes.
            if (!otherAnswered)
                standIn.FailAt(WriteName, 1, NetFault::LoseAnswer);
            const auto other = StartOtherProgram({QStringLiteral("resend"), record.path, port()});
            ExpectEnded(*other);
            return true;
        });
        const QString subject = QStringLiteral("A7 的审核");
        const WriteSubject named(subject);
        EXPECT_EQ(SendApproval(*client, port()), !otherAnswered);
        EXPECT_EQ(asked, 1);
        EXPECT_EQ(standIn.RequestCount(), otherAnswered ? 1u : 2u);
        if (otherAnswered) {
            EXPECT_EQ(client->LastCode, -999);
            EXPECT_TRUE(OutcomeUnknown(*client));
            EXPECT_EQ(client->LastMessage, AnsweredElsewhereMessage());
            EXPECT_TRUE(client->LastMessage.contains(subject)) << client->LastMessage.toStdString();
            EXPECT_FALSE(client->LastMessage.contains(UnknownOutcomeMark)) << client->LastMessage.toStdString();
            EXPECT_TRUE(client->LastMessage.contains(QStringLiteral("已经完成"))) << client->LastMessage.toStdString();
        }
        // Answered in one program or the other: in doubt in neither.
        EXPECT_FALSE(TInterfaceFunc::RemembersLostWrites());
        TInterfaceFunc::SetResendQuestion(nullptr);
    }
}

// Two programs of one user say yes to the same write of unknown outcome. The resend of the first
// is claimed in the shared record before it leaves: while it waits for its answer, a yes in the
// other sends nothing and says the first is sending it now, and the write stays unknown until that
// answer comes. A claim of a program that ended mid-send does not hold: a yes sends it.
TEST_F(LostWriteKeyTest, AResendAnotherProgramIsSendingNowIsNotSentTwice)
{
    QTemporaryDir dir;
    ASSERT_TRUE(dir.isValid());
    const RecordFile record(dir.filePath(QStringLiteral("user.ini")));
    standIn.On(WriteName, StandInReply::Code(0));
    int asked = 0;
    TInterfaceFunc::SetResendQuestion([&] {
        ++asked;
        return true;
    });
    const QString subject = QStringLiteral("A7 的审核");
    for (const bool otherEnds : {false, true}) {
        SCOPED_TRACE(otherEnds ? "the other program ended mid-send" : "the other program waits for its answer");
        RecordFile::Login(QStringLiteral("3201"), QStringLiteral("alice"));
        standIn.FailAt(WriteName, 1, NetFault::LoseAnswer);
        EXPECT_FALSE(SendApproval(*client, port()));
        standIn.ClearRequests();

        // The other program's resend is with the service, its answer not yet back.
        standIn.FailAt(WriteName, 1, NetFault::Hold, otherEnds ? 60000 : 5000);
        const auto other = StartOtherProgram({QStringLiteral("resend"), record.path, port()});
        for (int waited = 0; standIn.RequestCount() == 0 && waited < 60000; waited += 10)
            QThread::msleep(10);
        ASSERT_EQ(standIn.RequestCount(), 1u);
        if (otherEnds) {
            other->kill();
            EXPECT_TRUE(other->waitForFinished(10000));
        }

        asked = 0;
        const WriteSubject named(subject);
        EXPECT_EQ(SendApproval(*client, port()), otherEnds);
        EXPECT_EQ(asked, 1);
        EXPECT_EQ(standIn.RequestCount(), otherEnds ? 2u : 1u);
        if (!otherEnds) {
            EXPECT_EQ(client->LastCode, -999);
            EXPECT_TRUE(OutcomeUnknown(*client));
            EXPECT_EQ(client->LastMessage, SendingElsewhereMessage());
            EXPECT_TRUE(client->LastMessage.contains(subject)) << client->LastMessage.toStdString();
            EXPECT_TRUE(client->LastMessage.contains(UnknownOutcomeMark)) << client->LastMessage.toStdString();
            EXPECT_TRUE(TInterfaceFunc::RemembersLostWrites());
            ExpectEnded(*other);
        }
        // Answered with success in one program or the other: in doubt in neither.
        EXPECT_FALSE(TInterfaceFunc::RemembersLostWrites());
    }
    TInterfaceFunc::SetResendQuestion(nullptr);
}

// A claim names one run of a program: the same pid given to a program started at another time, or
// a program that ended, is not the claimant.
TEST(LostWriteRecord, AClaimNamesOneRunOfAProgram)
{
    QProcess sleeper;
    sleeper.start(QStringLiteral("sleep"), {QStringLiteral("60")});
    ASSERT_TRUE(sleeper.waitForStarted());
    const QString mark = LostWrites::ProgramMark(sleeper.processId());
    ASSERT_FALSE(mark.isEmpty());
    EXPECT_TRUE(LostWrites::ProgramRuns(mark));
    EXPECT_NE(LostWrites::ProgramMark(QCoreApplication::applicationPid()), mark);
    const QString startedLater =
        mark.section(u'/', 0, 1) + u'/' + QString::number(mark.section(u'/', 2, 2).toLongLong() + 1);
    EXPECT_FALSE(LostWrites::ProgramRuns(startedLater));
    sleeper.kill();
    ASSERT_TRUE(sleeper.waitForFinished());
    EXPECT_FALSE(LostWrites::ProgramRuns(mark));
}

// The other program of the tests above; it runs only when one of them starts it.
TEST(LostWriteRecord, DISABLED_OtherProgramOfTheUser)
{
    const QString task = qEnvironmentVariable(OtherProgramVariable);
    if (task.isEmpty())
        GTEST_SKIP() << "started by the tests of two programs of one user";
    const QString phase = task.section(u'|', 0, 0);
    const RecordFile record(task.section(u'|', 1, 1));
    RecordFile::Login(QStringLiteral("3201"), QStringLiteral("alice"));
    const int count = 60;
    if (phase == u"resend") {
        // The same write is of unknown outcome here too; the user says yes and it goes.
        int asked = 0;
        TInterfaceFunc::SetResendQuestion([&] {
            ++asked;
            return true;
        });
        TInterfaceFunc program;
        SendApproval(program, task.section(u'|', 2, 2));
        EXPECT_EQ(asked, 1);
        TInterfaceFunc::SetResendQuestion(nullptr);
    } else if (phase == u"note") {
        for (int i = 0; i < count; ++i) {
            LostWrites::Remember(Write("other", i));
            QThread::msleep(2);
        }
        for (int i = 0; i < count; ++i)
            EXPECT_TRUE(LostWrites::Holds(Write("other", i))) << i;
    } else if (phase == u"clear") {
        EXPECT_TRUE(LostWrites::Holds(Write("own", count - 1)));
        LostWrites::Answered(Write("own", 0));
        LostWrites::Answered(Write("other", 1));
        LostWrites::Remember(Write("other", count));
    } else {
        EXPECT_FALSE(LostWrites::Holds(Write("other", 2)));
        EXPECT_TRUE(LostWrites::Holds(Write("own", count)));
        EXPECT_TRUE(LostWrites::Holds(Write("own", 1)));
    }
}
