#include "DateEdit.h"
#include "EventWatcher.h"
#include "FormHost.h"
#include "Meanwhile.h"
#include "ProgramLocale.h"
#include "ShellFixture.h"
#include "TextUtil.h"
#include "TimeScale.h"
#include "UForm_Personal.h"

#include <QCalendarWidget>
#include <QCursor>
#include <QDir>
#include <QElapsedTimer>
#include <QFileInfo>
#include <QGuiApplication>
#include <QLabel>
#include <QLibraryInfo>
#include <QMessageBox>
#include <QPushButton>
#include <QRegularExpression>
#include <QStyle>
#include <QStyleOption>
#include <QTableView>
#include <QTcpServer>
#include <QTimer>
#include <QToolButton>
#include <QTranslator>

namespace {

// The shape of the application's override cursor, or -1 when none is set.
int overrideShape()
{
    const QCursor *cursor = QGuiApplication::overrideCursor();
    return cursor ? int(cursor->shape()) : -1;
}

} // namespace

class FirstRunTest : public ShellTest
{
protected:
    void TearDown() override
    {
        ShellTest::TearDown();
        // Back to the settings this run started with.
        AppSettings::Instance().Load(AppSettings::DefaultPath());
    }

    // Starts the program's data module and windows over a settings file beside it.
    void StartWithSettingsFile(const QString &centralPort, const QString &centralHost = QStringLiteral("127.0.0.1"))
    {
        const QString path = work.filePath(QStringLiteral("Velantro_Sports_Cloud.ini"));
        WriteBytes(path, QStringLiteral("[Cloud]\nSignKeyText=%1\nEncryptKeyText=%2\nCentralHost=%4\n"
                                        "CentralHost2=%4\nCentralPort=%3\n[Face]\nBaseUrl=http://127.0.0.2:9\n")
                             .arg(TestSignKey, TestEncryptKey, centralPort, centralHost)
                             .toUtf8());
        ASSERT_TRUE(AppSettings::Instance().Load(path));
        windows.reset();
        dm.reset();
        dm = std::make_unique<TDM>();
        dm->InterfaceFunc->TimeoutMs = 5000;
        dm->DataModuleCreate();
        windows = std::make_unique<TProgramWindows>();
        main()->Terminate = [this] { ++terminations; };
        login()->Terminate = [this] { ++terminations; };
    }
};

TEST_F(FirstRunTest, StartUpAndLoginUseThePortOfTheSettingsFileThenTheReplysPort)
{
    ServiceStandIn organisation(TestSignKey, TestEncryptKey);
    ASSERT_TRUE(organisation.Start());
    StartWithSettingsFile(standIn->PortText());

    EXPECT_EQ(dm->ServerPort, standIn->Port());
    EXPECT_EQ(dm->ServerPortText, standIn->PortText());
    EXPECT_EQ(RequestsOf(QStringLiteral("APP_Get_FormatDataServerTime")).size(), 1u);

    Json row = ReplyRow(20);
    row["serverport"] = ToUtf8(organisation.PortText());
    ServeLogin(row);
    LogIn();
    ASSERT_EQ(RequestsOf(QStringLiteral("Interface_User_Login")).size(), 1u);
    EXPECT_EQ(dm->ServerPort, organisation.Port());
    EXPECT_EQ(dm->ServerPortText, organisation.PortText());

    // Both targets now answer on the reply's port; the settings' port hears nothing more.
    standIn->ClearRequests();
    organisation.ClearRequests();
    dm->CallInterface(QStringLiteral("APP_Org_Call"), QString(), nullptr);
    dm->CallCentral(QStringLiteral("APP_Central_Call"), QString(), nullptr);
    EXPECT_TRUE(standIn->Requests().empty());
    ASSERT_EQ(organisation.Requests().size(), 2u);
    EXPECT_EQ(organisation.Requests().at(0).interfaceName, QStringLiteral("APP_Org_Call"));
    EXPECT_EQ(organisation.Requests().at(1).interfaceName, QStringLiteral("APP_Central_Call"));
}

TEST_F(FirstRunTest, AMalformedPortInTheSettingsKeepsTheBuiltInOne)
{
    // No central host: the start-up probe would go to the built-in port, where a demo may listen.
    StartWithSettingsFile(QStringLiteral("68x8"), QString());
    EXPECT_EQ(dm->ServerPort, 6818);
    EXPECT_EQ(dm->ServerPortText, QStringLiteral("6818"));
}

// The demo listens on the built-in port while tests may run beside it: what the fixtures do
// must reach only their own stand-ins, signed with the tests' keys.
TEST_F(FirstRunTest, TheFixturesSendNothingToTheBuiltInPort)
{
    QTcpServer builtInPort;
    if (!builtInPort.listen(QHostAddress::LocalHost, 6818))
        GTEST_SKIP() << "port 6818 is in use here";
    int heard = 0;
    QObject::connect(&builtInPort, &QTcpServer::newConnection, [&heard, &builtInPort] {
        while (QTcpSocket *socket = builtInPort.nextPendingConnection()) {
            ++heard;
            socket->close();
        }
    });

    // A demo login, and the results page, whose client looks the organisation up centrally.
    LoadDemoRules();
    LogIn(QStringLiteral("13800000022"), QStringLiteral("demo1234"));
    ASSERT_EQ(dm->UserFlag, 22);
    WaitForTurn();
    dm->GameOrgID = dm->OrgID;
    standIn->ClearRequests();
    TFormHost::Get()->SetResultDocGame(1001, QStringLiteral("2026年演示市青少年游泳锦标赛"));
    main()->OpenResultControlPage();
    WaitForTurn();
    bool orgLookedUp = false;
    for (const auto &request : standIn->Requests())
        orgLookedUp = orgLookedUp || request.sql.contains(QStringLiteral("from Info_Org"));
    EXPECT_TRUE(orgLookedUp);
    EXPECT_FALSE(dialogs->messages.contains(QStringLiteral("机构代码错误！")));

    // A first start over a settings file with a malformed port.
    StartWithSettingsFile(QStringLiteral("68x8"), QString());
    QTest::qWait(50);
    EXPECT_EQ(heard, 0);
}

// A service that takes the connection and never answers: the program starts as usual, its host
// probe ending at its own short time-out, and the login window is on screen and drawn before the
// version check goes out; while that check and then a login wait, the window says so.
TEST_F(FirstRunTest, AServiceThatNeverAnswersLeavesTheLoginWindowDrawnAndSayingItWaits)
{
    standIn->SetReplyDelay(600000);
    QElapsedTimer sinceStart;
    sinceStart.start();
    StartWithSettingsFile(standIn->PortText());
    dm->InterfaceFunc->TimeoutMs = 3000;

    qint64 drawnAt = -1;
    const auto painted =
        std::make_unique<EventWatcher>(login(), std::initializer_list{QEvent::Paint}, login(), [&](QEvent *) {
            if (drawnAt < 0)
                drawnAt = sinceStart.elapsed();
        });
    const auto versionAsked = [this] { return !RequestsOf(QStringLiteral("APP_Get_Version_Win32")).empty(); };
    qint64 askedAt = -1;
    bool asked = false;
    bool offersNoUpdate = false;
    const auto whenAsked = RunOnceWhen(
        versionAsked,
        [&] {
            askedAt = sinceStart.elapsed();
            offersNoUpdate = !login()->lbUpgrade->isVisible();
        },
        asked);
    // A moment into the wait: the card has opened and says that it waits.
    bool looked = false;
    bool cardOpen = false;
    bool sayingItWaits = false;
    const auto aMomentLater = RunOnceWhen([&] { return asked && sinceStart.elapsed() > askedAt + 1000; },
                                          [&] {
                                              cardOpen = login()->rcmain->height() >= 340;
                                              sayingItWaits = login()->lbServiceWait->isVisible();
                                              SaveScreenShot(login(), QStringLiteral("login-waiting-for-service.png"));
                                          },
                                          looked);
    login()->show();
    ASSERT_TRUE(QTest::qWaitFor([&] { return looked; }, vsc_test::Bound(10000)));
    EXPECT_GE(drawnAt, 0);
    EXPECT_LT(drawnAt, askedAt) << "the version check went out before the window was drawn";
    EXPECT_LT(drawnAt, vsc_test::Bound(5000)) << "the login window first drawn " << drawnAt << " ms after the start";
    EXPECT_TRUE(offersNoUpdate); // nothing is known of an update yet
    EXPECT_TRUE(cardOpen);
    EXPECT_TRUE(sayingItWaits);
    ASSERT_TRUE(QTest::qWaitFor([this] { return !login()->lbServiceWait->isVisible(); }, 10000));

    // A login that waits for the service says so until its reply is there.
    standIn->SetReplyDelay(0);
    standIn->On(QStringLiteral("Interface_User_Login"), StandInReply::Rows(Json::array({ReplyRow(20)})).After(600));
    login()->edtuser->setEditText(QStringLiteral("13800000001"));
    QTest::keyClicks(login()->edtpwd, QStringLiteral("pw"));
    bool loginSent = false;
    bool loginSaysItWaits = false;
    const auto whileLoggingIn = RunOnceWhen(
        [this] { return !RequestsOf(QStringLiteral("Interface_User_Login")).empty(); },
        [&] { loginSaysItWaits = login()->lbServiceWait->isVisible() && !login()->btnLogin->isEnabled(); }, loginSent);
    QTest::keyClick(login()->edtpwd, Qt::Key_Return);
    EXPECT_TRUE(loginSent);
    EXPECT_TRUE(loginSaysItWaits);
    EXPECT_FALSE(login()->lbServiceWait->isVisibleTo(login()));
    EXPECT_TRUE(main()->isVisible());
}

TEST_F(ShellTest, WaitCursorShowsWhileACallBlocks)
{
    // A facade call and the login, each with a slow reply.
    dm->SetMainServer(standIn->Host(), standIn->Port());
    standIn->On(QStringLiteral("APP_Slow"), StandInReply::Code(0).After(400));
    Json row = ReplyRow(20);
    standIn->On(QStringLiteral("Interface_User_Login"), StandInReply::Rows(Json::array({row})).After(400));
    const QList<std::function<void()>> calls = {
        [this] { dm->CallInterface(QStringLiteral("APP_Slow"), QString(), nullptr); },
        [this] { LogIn(); },
    };
    for (int i = 0; i < calls.size(); ++i) {
        SCOPED_TRACE(i == 0 ? "facade call" : "login");
        const auto &call = calls.at(i);
        int during = -2;
        QTimer::singleShot(150, [&during] { during = overrideShape(); });
        call();
        EXPECT_EQ(during, int(Qt::WaitCursor));
        EXPECT_EQ(overrideShape(), -1);
    }
    EXPECT_EQ(RequestsOf(QStringLiteral("Interface_User_Login")).size(), 1u);
}

// The program speaks Chinese on a machine whose own locale is another (the test machine runs with
// LANG=C): the date picker's calendar and Qt's own buttons, while numbers keep the C locale.
TEST(ProgramLocale, ChineseCalendarAndQtTextsOnAnyMachine)
{
    if (QLocale::system().language() == QLocale::Chinese)
        GTEST_SKIP() << "the machine's own locale is Chinese already: run with LANG=C";
    const QString dir = QLibraryInfo::path(QLibraryInfo::TranslationsPath);
    if (!QFileInfo::exists(QDir(dir).filePath(QStringLiteral("qtbase_zh_CN.qm"))))
        GTEST_SKIP() << "Qt's Chinese translations are not installed (qt6-translations-l10n)";
    const QLocale machine;
    QTranslator *translator = UseProgramLocale(*QCoreApplication::instance());
    ASSERT_NE(translator, nullptr);

    // A shown date box, its calendar opened by a click on the box's arrow.
    QWidget window;
    auto *box = new DateEdit(&window);
    box->SetDate(QDate(2026, 3, 15));
    window.resize(300, 60);
    window.show();
    ASSERT_TRUE(QTest::qWaitForWindowExposed(&window));
    QToolButton *arrow = nullptr;
    for (QToolButton *button : box->findChildren<QToolButton *>())
        if (button->isVisible())
            arrow = button;
    ASSERT_NE(arrow, nullptr);
    QTest::mouseClick(arrow, Qt::LeftButton);
    QCalendarWidget *calendar = box->OpenCalendar();
    ASSERT_NE(calendar, nullptr);
    ASSERT_TRUE(calendar->isVisible());
    auto *month = calendar->findChild<QToolButton *>(QStringLiteral("qt_calendar_monthbutton"));
    ASSERT_NE(month, nullptr);
    EXPECT_EQ(month->text(), QStringLiteral("三月"));
    auto *days = calendar->findChild<QTableView *>(QStringLiteral("qt_calendar_calendarview"));
    ASSERT_NE(days, nullptr);
    QStringList header;
    for (int column = 0; column < days->model()->columnCount(); ++column)
        header << days->model()->index(0, column).data().toString();
    EXPECT_TRUE(header.contains(QStringLiteral("周一"))) << header.join(u' ').toStdString();
    EXPECT_TRUE(header.contains(QStringLiteral("周日"))) << header.join(u' ').toStdString();
    EXPECT_FALSE(header.contains(QStringLiteral("Mon"))) << header.join(u' ').toStdString();
    calendar->hide();

    // Qt's own buttons.
    QMessageBox question(QMessageBox::Question, QStringLiteral("标题"), QStringLiteral("内容"),
                         QMessageBox::Ok | QMessageBox::Yes | QMessageBox::No);
    const auto caption = [&question](QMessageBox::StandardButton which) {
        return question.button(which)->text().remove(QRegularExpression(QStringLiteral("\\(&.\\)"))).remove(u'&');
    };
    EXPECT_EQ(caption(QMessageBox::Ok), QStringLiteral("确定"));
    EXPECT_EQ(caption(QMessageBox::Yes), QStringLiteral("是"));
    EXPECT_EQ(caption(QMessageBox::No), QStringLiteral("否"));

    // Numbers read and written as before: no group separators, a point for the decimals.
    EXPECT_EQ(ParseInt(QStringLiteral("12345")), 12345);
    EXPECT_EQ(ParseFloat(QStringLiteral("12345.5")), 12345.5);
    EXPECT_EQ(QString::number(12345.5), QStringLiteral("12345.5"));
    EXPECT_EQ(QStringLiteral("%1").arg(12345), QStringLiteral("12345"));

    QCoreApplication::removeTranslator(translator);
    translator->deleteLater();
    QLocale::setDefault(machine);
}

namespace {

// The drop-down arrow of a combo box, in the coordinates of the given ancestor.
QRect arrowIn(const QComboBox *combo, const QWidget *ancestor)
{
    QStyleOptionComboBox option;
    option.initFrom(combo);
    option.editable = combo->isEditable();
    const QRect arrow = combo->style()->subControlRect(QStyle::CC_ComboBox, &option, QStyle::SC_ComboBoxArrow, combo);
    return QRect(combo->mapTo(ancestor, arrow.topLeft()), arrow.size());
}

} // namespace

TEST_F(ShellTest, LoginHintsAndPanelsStayClearOfTheFieldsAndInsideTheCard)
{
    login()->show();
    ASSERT_TRUE(
        QTest::qWaitFor([this] { return login()->rcmain->maximumHeight() == QWIDGETSIZE_MAX; }, vsc_test::Bound(3000)));
    QWidget *card = login()->rcmain;
    for (QWidget *field : {static_cast<QWidget *>(login()->edtuser), static_cast<QWidget *>(login()->edtpwd),
                           static_cast<QWidget *>(login()->edtOrgKey)}) {
        SCOPED_TRACE(field->objectName().toStdString());
        QEvent enter(QEvent::Enter);
        QCoreApplication::sendEvent(field, &enter);
        ASSERT_TRUE(login()->plMsg->isVisible());
        const QRect hint = login()->plMsg->geometry();
        EXPECT_FALSE(hint.intersects(arrowIn(login()->edtuser, card)));
        EXPECT_FALSE(hint.intersects(arrowIn(login()->edtOrgKey, card)));
        EXPECT_TRUE(card->rect().contains(hint));
    }

    login()->lbRegNewClick();
    ASSERT_TRUE(login()->Reg_Layout->isVisible());
    EXPECT_TRUE(card->geometry().contains(login()->Reg_Layout->geometry()));
    login()->Reg_Layout->hide();
    login()->lbPasswordClick();
    ASSERT_TRUE(login()->plChangePass->isVisible());
    EXPECT_TRUE(card->geometry().contains(login()->plChangePass->geometry()));
}

TEST_F(ShellTest, LoginWindowComesBackWhereItWas)
{
    login()->show();
    const QPoint moved = login()->pos() + QPoint(37, 21);
    login()->move(moved);
    login()->hide();
    login()->show();
    EXPECT_EQ(login()->pos(), moved);
}

TEST_F(ShellTest, PersonalCentrePanelsDoNotOverlapAndNameTheirButtons)
{
    TFrmPersonal *personal = windows->FrmPersonal.get();
    personal->LayoutForm->resize(1000, 760);
    personal->LayoutForm->show();
    personal->btnChangePassClick();
    EXPECT_FALSE(personal->ChangePass_Layout->isHidden());
    personal->btnChangePhotoClick();
    EXPECT_FALSE(personal->plPhoto->isHidden());
    EXPECT_TRUE(personal->ChangePass_Layout->isHidden());
    personal->btnChangePassClick();
    EXPECT_TRUE(personal->plPhoto->isHidden());
    EXPECT_FALSE(personal->ChangePass_Layout->isHidden());

    const auto *passTitle = personal->ChangePass_Layout->findChild<QLabel *>(QStringLiteral("lbPassTitle"));
    const auto *photoTitle = personal->plPhoto->findChild<QLabel *>(QStringLiteral("lbPhotoTitle"));
    ASSERT_TRUE(passTitle && photoTitle);
    EXPECT_EQ(passTitle->text(), personal->btnChangePass->text());
    EXPECT_EQ(photoTitle->text(), personal->btnChangePhoto->text());
}

namespace {

QImage screenshot(QWidget *window, const QString &name)
{
    const QImage shot = window->grab().toImage().convertToFormat(QImage::Format_RGB32);
    QDir().mkpath(QStringLiteral(VSC_ARTEFACT_DIR));
    shot.save(QDir(QStringLiteral(VSC_ARTEFACT_DIR)).filePath(name));
    return shot;
}

// The share of pixels that differ between two pictures of one size.
double differingShare(const QImage &a, const QImage &b)
{
    if (a.size() != b.size())
        return 1.0;
    qint64 differing = 0;
    for (int y = 0; y < a.height(); ++y) {
        const auto *left = reinterpret_cast<const QRgb *>(a.constScanLine(y));
        const auto *right = reinterpret_cast<const QRgb *>(b.constScanLine(y));
        for (int x = 0; x < a.width(); ++x)
            differing += left[x] != right[x];
    }
    return double(differing) / double(qint64(a.width()) * a.height());
}

} // namespace

TEST_F(ShellTest, ASecondLoginAfterALogOutLooksLikeTheFirst)
{
    ServeLogin(ReplyRow(20));
    LogIn();
    WaitForTurn();
    QTest::qWait(600); // the menu's opening ripple
    const QImage first = screenshot(main(), QStringLiteral("login-first.png"));

    // To the personal centre (the first click leaves the to-do list) and log out from there.
    main()->btnPersonalClick();
    WaitForTurn();
    main()->btnPersonalClick();
    ASSERT_TRUE(QTest::qWaitFor([this] { return windows->FrmPersonal->LayoutForm->isVisible(); }, 3000));
    windows->FrmPersonal->btnLogOutClick();
    ASSERT_TRUE(login()->isVisible());

    LogIn();
    WaitForTurn();
    QTest::qWait(600);
    const QImage second = screenshot(main(), QStringLiteral("login-second.png"));
    EXPECT_LT(differingShare(first, second), 0.01);
}

TEST_F(ShellTest, WithoutCompositingTheLoginWindowIsCutToItsCard)
{
    login()->show();
    login()->CutWindowToCard();
    ASSERT_TRUE(
        QTest::qWaitFor([this] { return login()->rcmain->maximumHeight() == QWIDGETSIZE_MAX; }, vsc_test::Bound(3000)));
    QCoreApplication::processEvents();
    EXPECT_EQ(login()->mask(), QRegion(login()->rcmain->geometry()));
}
