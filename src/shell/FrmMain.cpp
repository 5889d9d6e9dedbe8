/*
 * Builds the main window, with two bars around a viewport that shows either the menu or a work
 * page, and runs its life from show to close. Button clicks first ask the shown page whether typed
 * entry may go, then turn a page in or lead back to the menu. A resize sets the viewport size and
 * the animations' end points before placing the items from them. A timer counts idle ticks in the
 * data module and offers a new login once the limit is passed. The data module must exist before
 * the window is shown.
 */
#include "FrmMain.h"

#include "ActionButtons.h"
#include "AppWindows.h"
#include "BusyWork.h"
#include "ClickWatcher.h"
#include "DataModule.h"
#include "UserInput.h"
#include "WorkForm.h"

#include <QApplication>
#include <QCloseEvent>
#include <QFrame>
#include <QGuiApplication>
#include <QHBoxLayout>
#include <QLabel>
#include <QPushButton>
#include <QScreen>
#include <QToolButton>
#include <QVBoxLayout>
#include <QWindow>

namespace {

// What the title and the user line show while nobody is logged in.
const QString NobodysTitle = QStringLiteral("澜岳青少年体育信息管理云");
const QString NobodysVersionLine = QStringLiteral("版本信息");

// Gives an empty icon when there is no data module or the index lies outside the list, which
// barButton answers with text.
QIcon imageAt(int index)
{
    const TDM *dm = DM();
    if (!dm || index < 0 || index >= dm->ImageList1.size())
        return {};
    return dm->ImageList1.at(index);
}

// A button with a caption shows it beside the picture. One without shows the picture alone, or its
// tip when the picture is missing.
QToolButton *barButton(QWidget *parent, const char *name, const QString &text, int image, const QString &tip)
{
    auto *button = new QToolButton(parent);
    button->setObjectName(QString::fromLatin1(name));
    button->setText(text);
    button->setIcon(imageAt(image));
    button->setAutoRaise(true);
    button->setToolTip(tip);
    if (!text.isEmpty())
        button->setToolButtonStyle(Qt::ToolButtonTextBesideIcon);
    else if (button->icon().isNull())
        button->setText(tip); // no picture for it: the button still shows what it does
    return button;
}

} // namespace

// setupUi has to run before FormCreate, which hides panels and styles menu buttons that must
// already exist.
TFrmMainForm::TFrmMainForm(QWidget *parent)
    : QWidget(parent, Qt::Window | Qt::FramelessWindowHint)
{
    // FormClose ends the program through this callable; the default leaves the event loop.
    Terminate = [] { QCoreApplication::quit(); };
    setupUi();
    FormCreate();
    SetFormHost(this);
}

TFrmMainForm::~TFrmMainForm()
{
    // The registration is withdrawn only while it is still this window's, so a host that has taken
    // over since is left alone.
    if (Get() == this)
        SetFormHost(nullptr);
    // Pages borrowed from the work windows go back to them; they free their own pages.
    for (QObject *child : RectForm->children()) {
        if (auto *page = qobject_cast<QWidget *>(child)) {
            page->hide();
            page->setParent(nullptr);
        }
    }
}

// The bars and ClientArea come before setupViewport, because the viewport is a child of ClientArea
// and the waiting line is inserted beside lbTitle in the top bar's layout.
void TFrmMainForm::setupUi()
{
    setObjectName(QStringLiteral("FrmMainForm"));
    setWindowTitle(QStringLiteral(" "));
    resize(1023, 700);
    auto *outer = new QVBoxLayout(this);
    outer->setContentsMargins(0, 0, 0, 0);
    LayoutMain = new QWidget(this);
    LayoutMain->setObjectName(QStringLiteral("LayoutMain"));
    // The filters set here and on TopToolBar and ClientArea bring their mouse and resize events to
    // eventFilter, which handles window moves, state changes and placement.
    LayoutMain->installEventFilter(this);
    outer->addWidget(LayoutMain);
    auto *column = new QVBoxLayout(LayoutMain);
    column->setContentsMargins(0, 0, 0, 0);
    column->setSpacing(0);

    TopToolBar = new QFrame(LayoutMain);
    TopToolBar->setObjectName(QStringLiteral("TopToolBar"));
    TopToolBar->installEventFilter(this);
    auto *top = new QHBoxLayout(TopToolBar);
    top->setContentsMargins(6, 0, 6, 0);
    btnChangeState = barButton(TopToolBar, "btnChangeState", QString(), 47, QStringLiteral("□"));
    btnPersonal = barButton(TopToolBar, "btnPersonal", QStringLiteral("个人中心"), 64, QStringLiteral("个人中心"));
    lbTitle = new QLabel(NobodysTitle, TopToolBar);
    lbTitle->setObjectName(QStringLiteral("lbTitle"));
    lbTitle->setAlignment(Qt::AlignCenter);
    lbTitle->setStyleSheet(QStringLiteral("color: darkslateblue; font-size: 18pt;"));
    lbTitle->setCursor(Qt::PointingHandCursor);
    // A QLabel has no clicked signal, so a watcher supplies one. The bar's move handler looks it
    // up as a direct child of lbTitle to cancel a click that turned into a drag.
    new ClickWatcher(lbTitle, this, [this] { lbTitleClick(); });
    btnHome = barButton(TopToolBar, "btnHome", QString(), 24, QStringLiteral("首页"));
    btnClose = barButton(TopToolBar, "btnClose", QString(), 35, QStringLiteral("×"));
    top->addWidget(btnChangeState);
    top->addWidget(btnPersonal);
    // The stretch gives the title the width the buttons leave over.
    top->addWidget(lbTitle, 1);
    top->addWidget(btnHome);
    top->addWidget(btnClose);
    column->addWidget(TopToolBar);

    ClientArea = new QWidget(LayoutMain);
    ClientArea->setObjectName(QStringLiteral("ClientArea"));
    ClientArea->installEventFilter(this);
    column->addWidget(ClientArea, 1);

    BottomToolBar = new QFrame(LayoutMain);
    BottomToolBar->setObjectName(QStringLiteral("BottomToolBar"));
    auto *bottom = new QHBoxLayout(BottomToolBar);
    bottom->setContentsMargins(8, 0, 8, 0);
    imgLogo_Velantro = new QLabel(QStringLiteral("Velantro"), BottomToolBar);
    imgLogo_Velantro->setObjectName(QStringLiteral("imgLogo_Velantro"));
    imgLogo_Velantro->setToolTip(QStringLiteral("点击可进入澜岳竞赛云平台网站"));
    imgLogo_Velantro->setStyleSheet(QStringLiteral("color: #1a4f8b; font-weight: bold; font-style: italic;"));
    imgLogo_Velantro->setCursor(Qt::PointingHandCursor);
    new ClickWatcher(imgLogo_Velantro, this, [this] { imgLogo_VelantroClick(); });
    lbVersion = new QLabel(NobodysVersionLine, BottomToolBar);
    lbVersion->setObjectName(QStringLiteral("lbVersion"));
    lbVersion->setAlignment(Qt::AlignCenter);
    lbMsg = new QLabel(QStringLiteral("澜岳体育科技 技术支持"), BottomToolBar);
    lbMsg->setObjectName(QStringLiteral("lbMsg"));
    bottom->addWidget(imgLogo_Velantro);
    bottom->addWidget(lbVersion, 1);
    bottom->addWidget(lbMsg);
    column->addWidget(BottomToolBar);

    setupViewport();
    setupMenu();

    // Belongs to no layout, so it floats over the page. At y 44 it clears the top bar, which
    // FormResize makes 30 or 40 high.
    plMsg = new QFrame(LayoutMain);
    plMsg->setObjectName(QStringLiteral("plMsg"));
    plMsg->setStyleSheet(
        QStringLiteral("#plMsg { background: #fffbe6; border: 1px solid #c8b560; border-radius: 6px; }"));
    auto *callout = new QHBoxLayout(plMsg);
    Text1 = new QPushButton(QStringLiteral("点击此处  重新登录"), plMsg);
    Text1->setObjectName(QStringLiteral("Text1"));
    Text1->setFlat(true);
    Text1->setStyleSheet(QStringLiteral("color: forestgreen; font-size: 14pt;"));
    Text1->setCursor(Qt::PointingHandCursor);
    callout->addWidget(Text1);
    plMsg->adjustSize();
    plMsg->move(40, 44);

    Timer1 = new ProgramTimer(this);
    Timer1->setObjectName(QStringLiteral("Timer1"));
    // One tick is 30 seconds; the limits in Timer1Timer count in these ticks.
    Timer1->setInterval(30000);

    connect(btnChangeState, &QToolButton::clicked, this, &TFrmMainForm::btnChangeStateClick);
    // The window's ways off the shown page ask the page first whether its typed entry may go.
    const auto offThePage = [this](void (TFrmMainForm::*handler)()) {
        // The handler comes as a member pointer so that one wrapper serves several buttons. If the
        // page refuses, the click ends without effect.
        return [this, handler] {
            if (TWorkForm::SeenEntryMayGo())
                (this->*handler)();
        };
    };
    connect(btnPersonal, &QToolButton::clicked, this, offThePage(&TFrmMainForm::btnPersonalClick));
    connect(btnHome, &QToolButton::clicked, this, offThePage(&TFrmMainForm::btnHomeClick));
    // Not wrapped in offThePage, because FormClose asks the page itself, and only after the user
    // has confirmed the exit.
    connect(btnClose, &QToolButton::clicked, this, &TFrmMainForm::btnCloseClick);
    // The window's close stays live while a page works; closeEvent asks then.
    BusyWork::KeepLive(btnClose);
    // A double click on any button of the program acts once.
    ActionButtons::ActOncePerPress();
    connect(Text1, &QPushButton::clicked, this, offThePage(&TFrmMainForm::Text1Click));
    Timer1->OnTimeout(this, &TFrmMainForm::Timer1Timer);
}

void TFrmMainForm::setupViewport()
{
    // Sized by FormResize and centred by placeViewportItems, not by a layout.
    Viewport3DForm = new QWidget(ClientArea);
    Viewport3DForm->setObjectName(QStringLiteral("Viewport3DForm"));

    Layer3DForm = new QWidget(Viewport3DForm);
    Layer3DForm->setObjectName(QStringLiteral("Layer3DForm"));
    RectForm = new QFrame(Layer3DForm);
    RectForm->setObjectName(QStringLiteral("RectForm"));
    RectForm->setStyleSheet(QStringLiteral(
        "#RectForm { border-radius: 20px; background: qlineargradient(x1:0, y1:0, x2:0, y2:1, stop:0 #f4f4f4, "
        "stop:1 #d6d6d6); }"));
    auto *pages = new QVBoxLayout(RectForm);
    pages->setContentsMargins(12, 12, 12, 12);
    // Edge-on until the first page turns in.
    Layer3DForm->hide();

    // Made after Layer3DForm, so it stacks above that sibling and covers it while a turn is drawn.
    TurnLayer = new TTurnLayer(Viewport3DForm);
    TurnLayer->setObjectName(QStringLiteral("TurnLayer"));
    TurnLayer->hide();

    FltAnimLayer3DFormRotationAngleX = new TFloatAnimation(this);
    FltAnimLayer3DFormRotationAngleX->setObjectName(QStringLiteral("FltAnimLayer3DFormRotationAngleX"));
    // The page goes from edge-on at -90 degrees to flat at 0. With the 350 ms delay and 500 ms
    // run, it lies flat about 850 ms after the start.
    FltAnimLayer3DFormRotationAngleX->StartValue = -90;
    FltAnimLayer3DFormRotationAngleX->StopValue = 0;
    FltAnimLayer3DFormRotationAngleX->DurationMs = 500;
    FltAnimLayer3DFormRotationAngleX->DelayMs = 350;
    connect(FltAnimLayer3DFormRotationAngleX, &TFloatAnimation::Process, this,
            &TFrmMainForm::FltAnimLayer3DFormRotationAngleXProcess);
    connect(FltAnimLayer3DFormRotationAngleX, &TFloatAnimation::Finish, this,
            &TFrmMainForm::FltAnimLayer3DFormRotationAngleXFinish);

    // The waiting line takes the title's place in the window's top bar while a call waits: laid
    // over the page it would hide the page's close box, which a long work keeps live.
    plWaitingMsg = new QFrame(TopToolBar);
    plWaitingMsg->setObjectName(QStringLiteral("plWaitingMsg"));
    plWaitingMsg->hide();
    auto *waiting = new QHBoxLayout(plWaitingMsg);
    waiting->setContentsMargins(0, 0, 0, 0);
    lbWaiting = new QLabel(QStringLiteral("正在处理，请等待......"), plWaitingMsg);
    lbWaiting->setObjectName(QStringLiteral("lbWaiting"));
    lbWaiting->setStyleSheet(QStringLiteral("color: crimson; font-size: 18pt;"));
    lbWaitingSeconds = new QLabel(QStringLiteral("0"), plWaitingMsg);
    lbWaitingSeconds->setObjectName(QStringLiteral("lbWaitingSeconds"));
    lbWaitingSeconds->setStyleSheet(QStringLiteral("color: green; font-size: 18pt;"));
    lbWaitingSeconds->setAlignment(Qt::AlignCenter);
    waiting->addStretch(1);
    waiting->addWidget(lbWaiting);
    waiting->addWidget(lbWaitingSeconds);
    waiting->addStretch(1);
    // The cast relies on setupUi having given the bar a QHBoxLayout. The waiting line gets the
    // same stretch as the title, so swapping one for the other leaves the buttons where they are.
    auto *top = static_cast<QHBoxLayout *>(TopToolBar->layout());
    top->insertWidget(top->indexOf(lbTitle) + 1, plWaitingMsg, 1);
}

// Sets the starting size and look after the widgets are built. Without a primary screen a 1280 by
// 1024 one is assumed for the size, and the position is left to the system.
void TFrmMainForm::FormCreate()
{
    const QScreen *screen = QGuiApplication::primaryScreen();
    const QSize screenSize = screen ? screen->geometry().size() : QSize(1280, 1024);
    resize(InitialSize(screenSize));
    if (screen)
        move(screen->geometry().center() - rect().center());
    plMsg->hide();
    plWaitingMsg->hide();
    CurrentMenu = -1;
    for (QPushButton *button : menuButtons())
        setMenuButtonLook(button, MenuColourNormal, MenuButtonMargin(button));
    AnimateMenuButtons();
}

// Picks the window size from the screen. A 1920 by 1080 screen gives 1280 by 1000; 1366 by 768
// gives 1200 by 728. Below 1280 the full width is taken, and on screens lower than 1080 the height
// leaves 40 pixels free.
QSize TFrmMainForm::InitialSize(const QSize &screen)
{
    const int sw = screen.width();
    const int sh = screen.height();
    const int width = sw > 1400 ? 1280 : (sw >= 1280 ? 1200 : sw);
    const int height = sh >= 1080 ? 1000 : sh - 40;
    return {width, height};
}

// The side margin grows with the window, and the height leaves room for both bars. A window of
// 1280 by 1000 gives 1200 by 880: two bars of 40 and another 40 free. The limits are exclusive, so
// a width of exactly 1000 loses 20, not 40. The 960 limit must match the one in FormResize, which
// sets the bars' height.
QSize TFrmMainForm::ViewportSizeFor(const QSize &window)
{
    const int w = window.width();
    const int h = window.height();
    int width = w - 8;
    if (w > 1600)
        width = w - 120;
    else if (w > 1200)
        width = w - 80;
    else if (w > 1000)
        width = w - 40;
    else if (w > 800)
        width = w - 20;
    return {width, h > 960 ? h - 120 : h - 80};
}

// Brings the window to its starting state for the user now logged in. It runs on each show the
// program itself makes, and reads the data module without a null test.
void TFrmMainForm::FormShow()
{
    UpdateTitle();
    const TDM *dm = DM();
    lbVersion->setText(QStringLiteral("登录用户：") + dm->Remark + QStringLiteral("  【版本号:") + dm->AppVersion +
                       QStringLiteral("】"));
    plMsg->hide();
    plWaitingMsg->hide();
    lbTitle->show();
    Timer1->setInterval(30000);
    Timer1->start();
    DisabledPage = nullptr;
    ResetMenuButtons();
    restAnimations();
    RectBtCloseClick(this);
    // An expired session or a waiting call may have left the page disabled.
    if (CurrentPage)
        CurrentPage->setEnabled(true);
}

void TFrmMainForm::restAnimations()
{
    // A window hidden in the middle of a page (a log-out from it) comes back with the menu and its
    // shadow at rest and no page, whatever the turns were doing then.
    for (TFloatAnimation *animation :
         {FltAnimLayoutMenuMarginTop, FltAnimElipseShadowPositionY, FltAnimLayer3DFormRotationAngleX}) {
        // Inverse is cleared along with the stop, because FormResize reads it to decide at which
        // end a resting item belongs.
        animation->Stop();
        animation->Inverse = false;
    }
    // A margin of 0 centres the menu; the shadow's start value is its place beneath the menu.
    menuMarginTop = 0;
    shadowY = FltAnimElipseShadowPositionY->StartValue;
    TurnLayer->hide();
    Layer3DForm->hide();
    GrdLayoutMenu->show();
    placeViewportItems();
}

// Recomputes sizes and animation end points for the new window size. An item at rest must then be
// moved to its new end point, while a running animation keeps its present value.
void TFrmMainForm::FormResize()
{
    const QSize viewport = ViewportSizeFor(size());
    const bool tall = height() > 960;
    const int bar = tall ? 40 : 30;
    TopToolBar->setFixedHeight(bar);
    BottomToolBar->setFixedHeight(bar);
    Viewport3DForm->resize(viewport);
    // The shadow rests 10 pixels below the centred menu. With a viewport 880 high and a menu of
    // 300, that is 290 + 300 + 10 = 600.
    const int restY = (viewport.height() - LayoutMenu->height()) / 2 + LayoutMenu->height() + 10;
    FltAnimElipseShadowPositionY->StartValue = restY;
    // Both travel out of the viewport: the shadow past its lower edge, the menu above its upper
    // one.
    FltAnimElipseShadowPositionY->StopValue = viewport.height() + (tall ? 60 : 50);
    FltAnimLayoutMenuMarginTop->StopValue = -viewport.height() - (tall ? 40 : 30);
    // At rest, Inverse tells the end: set means the menu is away, clear means it is centred.
    if (!FltAnimLayoutMenuMarginTop->Running())
        menuMarginTop = FltAnimLayoutMenuMarginTop->Inverse ? FltAnimLayoutMenuMarginTop->StopValue : 0;
    if (!FltAnimElipseShadowPositionY->Running())
        shadowY = FltAnimElipseShadowPositionY->Inverse ? FltAnimElipseShadowPositionY->StopValue
                                                        : FltAnimElipseShadowPositionY->StartValue;
    placeViewportItems();
}

// Places the items from the current sizes and the two animated values, changing neither, so it can
// be called again at any time.
void TFrmMainForm::placeViewportItems()
{
    const QSize area = ClientArea->size();
    const QSize viewport = Viewport3DForm->size();
    Viewport3DForm->move((area.width() - viewport.width()) / 2, (area.height() - viewport.height()) / 2);
    Layer3DForm->setGeometry(Viewport3DForm->rect());
    RectForm->setGeometry(Layer3DForm->rect());
    TurnLayer->setGeometry(Viewport3DForm->rect());
    const QSize menu = LayoutMenu->size();
    // The margin shifts the menu from its centred position; negative values move it up.
    LayoutMenu->move((viewport.width() - menu.width()) / 2,
                     (viewport.height() - menu.height()) / 2 + qRound(menuMarginTop));
    EllipseShadowMenu->setGeometry((viewport.width() - 660) / 2, qRound(shadowY), 660, 15);
}

// HideChildPages runs first, while the window still holds what it knows of the pages.
void TFrmMainForm::ForgetPages()
{
    HideChildPages();
    // Assigning a fresh base part resets its members together, so a field added to TLoginPages is
    // covered without a line here. The window's other members keep their values.
    static_cast<TLoginPages &>(*this) = TLoginPages();
}

// Takes the user's name and roles off the window; FormShow fills the title and version line again
// at the next show.
void TFrmMainForm::ForgetUser()
{
    lbTitle->setText(NobodysTitle);
    lbVersion->setText(NobodysVersionLine);
    plMsg->hide();
    // The menu's captions follow the next user's role.
    for (QPushButton *button : menuButtons())
        button->setText(QString());
}

void TFrmMainForm::UpdateTitle()
{
    UpdateTitleWithMenu(QString());
}

// The first matching form wins. A school coach gets the school's name, but one whose school name
// is empty falls through to the next cases. With organisation A, unit B, declared unit C, system S
// and caption M, the unit form reads A【B-C】-S--M.
void TFrmMainForm::UpdateTitleWithMenu(const QString &caption)
{
    const TDM *dm = DM();
    QString title;
    if (dm->IsSchoolCoach && !dm->SchoolName.isEmpty()) {
        title = dm->SchoolName + QStringLiteral("-") + dm->SystemTitle;
    } else if ((dm->UserFlag == 20 || dm->UserFlag == 24 || dm->UserFlag == 34) && !dm->Unit.isEmpty()) {
        title = dm->OrgName + QStringLiteral("【") + dm->Unit;
        if (!dm->UnitDeclare.isEmpty())
            title += QStringLiteral("-") + dm->UnitDeclare;
        title += QStringLiteral("】-") + dm->SystemTitle;
    } else {
        title = dm->OrgName + QStringLiteral("-") + dm->SystemTitle;
    }
    if (!caption.isEmpty())
        title += QStringLiteral("--") + caption;
    lbTitle->setText(title);
}

// Disables the page alone if there is one, otherwise the whole layout with its bars. The page is
// remembered because CurrentPage may be another one by the time of EnableMainLayouts.
void TFrmMainForm::DisableMainLayouts()
{
    if (CurrentPage) {
        CurrentPage->setEnabled(false);
        DisabledPage = CurrentPage;
    } else {
        LayoutMain->setEnabled(false);
    }
}

// Undoes both branches of DisableMainLayouts without asking which was taken; enabling what is
// already enabled changes nothing.
void TFrmMainForm::EnableMainLayouts()
{
    if (CurrentPage)
        CurrentPage->setEnabled(true);
    if (DisabledPage)
        DisabledPage->setEnabled(true);
    LayoutMain->setEnabled(true);
}

// No depth is counted: one HideWaitingPanel ends the waiting state however often this was called.
void TFrmMainForm::ShowWaitingPanel()
{
    lbWaitingSeconds->clear();
    lbTitle->hide();
    plWaitingMsg->show();
    if (CurrentPage)
        CurrentPage->setEnabled(false);
    // Drawn before the call blocks; user input waits until the call is over.
    QCoreApplication::processEvents(QEventLoop::ExcludeUserInputEvents);
}

void TFrmMainForm::HideWaitingPanel()
{
    lbWaitingSeconds->clear();
    plWaitingMsg->hide();
    lbTitle->show();
    // Clicks made on the greyed page while the user's call waited are gone, not acted on once it
    // is back.
    UserInput::DropHeld();
    // The page is enabled after the held clicks are dropped, so none of them can land on it.
    if (CurrentPage)
        CurrentPage->setEnabled(true);
    QCoreApplication::processEvents(QEventLoop::ExcludeUserInputEvents);
}

// btnClose is left out because it has to stay live while a page works.
void TFrmMainForm::HoldWindowButtons(bool held)
{
    for (QToolButton *button : {btnChangeState, btnPersonal, btnHome})
        button->setEnabled(!held);
}

QRect TFrmMainForm::MainRect() const
{
    return geometry();
}

// In the window's own coordinates, so it moves with the bars' height and the centring.
QPoint TFrmMainForm::ViewportPosition() const
{
    return Viewport3DForm->mapTo(this, QPoint());
}

void TFrmMainForm::ShowWaitingSeconds(int progress)
{
    lbWaitingSeconds->setText(QString::number(progress));
    // Repaints the number at once while the call blocks, without letting a click start something
    // else.
    QCoreApplication::processEvents(QEventLoop::ExcludeUserInputEvents);
}

// Runs every 30 seconds while the window is in use, first for the idle limit, then for the games
// page's refresh.
void TFrmMainForm::Timer1Timer()
{
    TDM *dm = DM();
    // A tick that falls inside a waiting call is skipped: the call is activity anyway.
    if (dm->IsCallWaiting())
        return;
    dm->IdleTicks += 1;
    // Passed on the 61st tick, after 61 times 30 seconds or about 30 minutes, unless something
    // resets the count. Later ticks repeat the block and raise the prompt again.
    if (dm->IdleTicks > 60) {
        dm->SessionExpired = true;
        if (CurrentPage) {
            CurrentPage->setEnabled(false);
            DisabledPage = CurrentPage;
        }
        plMsg->show();
        plMsg->raise();
        // Also makes the condition below fail, so an expired session asks for no more statistics.
        GameListAutoRefresh = false;
    }
    if (GameListAutoRefresh && dm->UserFlag == 22 && dm->IsDeclareTime) {
        dm->DeclareTicks += 1;
        // First true on the 11th counted tick, about five and a half minutes. The count is not
        // reset in this handler, so until it is lowered elsewhere each further qualifying tick
        // refreshes again.
        if (dm->DeclareTicks > 10 && AppWindows().FrmGameList)
            AppWindows().FrmGameList->RefreshEnrollStatistics();
    }
}

// The prompt appears once the session has expired, and in that state btnPersonalClick leads to the
// login window.
void TFrmMainForm::Text1Click()
{
    btnPersonalClick();
}

// Does one of three things: an expired session goes back to the login, to-do mode is left for the
// home view, and otherwise the personal page is turned in. When there is no personal page, just
// the title changes.
void TFrmMainForm::btnPersonalClick()
{
    TDM *dm = DM();
    if (dm->SessionExpired) {
        hide();
        if (AppWindows().LoginForm)
            AppWindows().LoginForm->show();
    } else if (ToDoMode) {
        // Cleared before goHome, which would otherwise take its to-do branch and press the menu
        // button again.
        ToDoMode = false;
        // A page that refuses to be left keeps the desk and its title as they were.
        if (!goHome()) {
            ToDoMode = true;
            return;
        }
    } else if (TFrmPersonal *personal = AppWindows().FrmPersonal) {
        HighlightMenuButton(-1);
        StartPageTurn();
        hostPage(personal);
        personal->ShowPersonalCentre(btnPersonal);
        GameListAutoRefresh = false;
        GrdLayoutMenu->hide();
    }
    // goHome has just set the title without a caption, so the caption is added after it.
    UpdateTitleWithMenu(QStringLiteral("个人中心"));
}

void TFrmMainForm::btnHomeClick()
{
    // The result is dropped because goHome has already told the user why it refused.
    goHome();
}

// Returns false, with nothing changed, when an open face window on the results page holds the user
// there. Organisation type 6 is decided before that test and goes straight back.
bool TFrmMainForm::goHome()
{
    TDM *dm = DM();
    TFrmResult *results = AppWindows().FrmResult;
    if (dm->OrgFuncType == 6) {
        dm->GameListReset = true;
        RectBtCloseClick(btnHome);
    } else if (resultsPageShown() && results->IsFaceMatchActive()) {
        dm->ShowMessage(QStringLiteral("请先关闭人脸检测窗口！"));
        return false;
    } else if (ToDoMode) {
        // In to-do mode the games list is reset just for these cases, while the other ways home
        // always reset it.
        if (GameListAutoRefresh || (dm->UserFlag == 22 && dm->UserPower >= 8))
            dm->GameListReset = true;
        // Done while the results page is still the current one; the menu click that follows may
        // replace it.
        if (resultsPageShown())
            results->StopIDCardReader(1);
        CornerBtMenuClick(CornerBtMenu7);
    } else {
        dm->GameListReset = true;
        RectBtCloseClick(btnHome);
    }
    UpdateTitle();
    return true;
}

// What is hosted is the form's LayoutForm, so that is what gets compared. A true result also
// proves that the form exists, which lets callers use their pointer without another test.
bool TFrmMainForm::resultsPageShown() const
{
    const TFrmResult *results = AppWindows().FrmResult;
    return results && CurrentPage && CurrentPage == results->LayoutForm;
}

void TFrmMainForm::btnCloseClick()
{
    close();
}

void TFrmMainForm::btnChangeStateClick()
{
    toggleWindowState();
}

void TFrmMainForm::LayoutMainDblClick()
{
    toggleWindowState();
}

void TFrmMainForm::TopToolBarDblClick()
{
    toggleWindowState();
}

void TFrmMainForm::toggleWindowState()
{
    if (isMaximized()) {
        showNormal();
        btnChangeState->setIcon(imageAt(45));
    } else {
        showMaximized();
        btnChangeState->setIcon(imageAt(47));
    }
    // The shadow runs forward at once, whichever direction and delay its last run had.
    FltAnimElipseShadowPositionY->Inverse = false;
    FltAnimElipseShadowPositionY->DelayMs = 0;
    FltAnimElipseShadowPositionY->Start();
}

// Only notes the press; the window moves once the pointer has travelled far enough in
// topToolBarMouseMove.
void TFrmMainForm::TopToolBarMouseDown(const QPoint &globalPos)
{
    barPressed = true;
    barPressAt = globalPos;
}

void TFrmMainForm::topToolBarMouseMove(const QPoint &globalPos)
{
    // The distance is the sum of both axes. With a drag distance of 10, 6 across and 4 down is
    // enough, and a shorter slip remains a click.
    if (!barPressed || (globalPos - barPressAt).manhattanLength() < QApplication::startDragDistance())
        return;
    // One press starts one move at most. The window system takes the pointer over, so the release
    // may not reach the filter.
    barPressed = false;
    // The title pressed to move the window is not clicked.
    if (auto *titleClick = lbTitle->findChild<ClickWatcher *>(QString(), Qt::FindDirectChildrenOnly))
        titleClick->Cancel();
    // Null until the native window has been created.
    if (QWindow *window = windowHandle())
        window->startSystemMove();
}

void TFrmMainForm::imgLogo_VelantroClick()
{
    openOrgWebAddress();
}

void TFrmMainForm::lbTitleClick()
{
    openOrgWebAddress();
}

// An empty address leaves the click without effect.
void TFrmMainForm::openOrgWebAddress()
{
    TDM *dm = DM();
    const QString address = dm->GetOrgWebAddress();
    if (!address.isEmpty())
        dm->OpenDocumentAddress(address);
}

// Decides whether the window may close and reports it through action, None meaning that it stays.
// An open face window refuses outright. The remaining questions come before the clean-up, so a
// refusal at any of them leaves the program running as it was.
void TFrmMainForm::FormClose(TCloseAction &action)
{
    TDM *dm = DM();
    TFrmResult *results = AppWindows().FrmResult;
    if (resultsPageShown() && results->IsFaceMatchActive()) {
        dm->ShowMessage(QStringLiteral("请先关闭人脸检测窗口！"));
        action = TCloseAction::None;
        return;
    }
    // The program's end is a way off the seen page, asked once the end is sure: a user who stays
    // keeps what the page holds, and only an end that will happen lets it go.
    const auto pageLetsGo = [&action] {
        if (TWorkForm::SeenEntryMayGo())
            return true;
        action = TCloseAction::None;
        return false;
    };
    // 6 is the answer yes. A no here falls through to the ordinary exit question, while a no to
    // the second confirmation cancels the close altogether.
    if (resultsPageShown() && results->IsCameraActive() &&
        dm->ConfirmYesNo(
            QStringLiteral("您使用过人脸识别功能，\r鉴于系统原因，可能导致系统关闭异常！\r是否选择重启电脑？")) == 6) {
        if (dm->ConfirmYesNo(QStringLiteral("您选择了重启电脑，请再次确认！")) != 6) {
            action = TCloseAction::None;
            return;
        }
        if (!pageLetsGo())
            return;
        dm->WriteVersionInfo();
        // No idle tick should fire while the program is being taken down.
        Timer1->stop();
        FreeFingerModule();
        action = TCloseAction::Free;
        dm->RebootMachine();
        Terminate();
        return;
    }
    if (dm->ConfirmYesNo(QStringLiteral("是否真的退出系统？")) != 6) {
        action = TCloseAction::None;
        return;
    }
    if (!pageLetsGo())
        return;
    dm->WriteVersionInfo();
    Timer1->stop();
    FreeFingerModule();
    action = TCloseAction::Free;
    // The default Terminate asks the event loop to end and returns, so the camera can still be
    // stopped below.
    Terminate();
    if (resultsPageShown() && results->IsCameraActive())
        results->StopCamera();
}

void TFrmMainForm::showEvent(QShowEvent *event)
{
    QWidget::showEvent(event);
    // A spontaneous show comes from the window system, such as a restore from the task bar, and
    // must not throw away the page the user was on.
    if (!event->spontaneous())
        FormShow();
}

void TFrmMainForm::resizeEvent(QResizeEvent *event)
{
    QWidget::resizeEvent(event);
    FormResize();
}

// Translates the decision of FormClose into the event: None ignores it and keeps the window open,
// anything else accepts it.
void TFrmMainForm::closeEvent(QCloseEvent *event)
{
    // During a page's long work the close is asked between two of its rows and comes back here
    // once the work is over.
    if (BusyWork::TakeClose(this)) {
        event->ignore();
        return;
    }
    TCloseAction action = TCloseAction::Free;
    FormClose(action);
    if (action == TCloseAction::None)
        event->ignore();
    else
        event->accept();
}

// Reacts to the events of the watched widgets but passes them on to the base class, so they still
// reach their targets.
bool TFrmMainForm::eventFilter(QObject *watched, QEvent *event)
{
    const QEvent::Type type = event->type();
    if (type == QEvent::MouseButtonDblClick) {
        // A double-click nothing took travels up through every parent: only the free area of the
        // layout counts, or the window would change state twice and end up as it was.
        const auto *area = qobject_cast<QWidget *>(watched);
        const bool freeArea = area && !area->childAt(static_cast<QMouseEvent *>(event)->position().toPoint());
        // A double-click on the top bar travels on to LayoutMain, where childAt finds the bar, so
        // it acts once.
        if ((watched == LayoutMain || watched == ClientArea) && freeArea)
            LayoutMainDblClick();
        else if (watched == TopToolBar)
            TopToolBarDblClick();
        else if (watched == EllipseShadowMenu)
            EllipseShadowMenuDblClick();
    } else if (type == QEvent::MouseButtonPress) {
        const auto *mouse = static_cast<QMouseEvent *>(event);
        if (watched == TopToolBar && mouse->button() == Qt::LeftButton)
            TopToolBarMouseDown(mouse->globalPosition().toPoint());
    } else if (type == QEvent::MouseMove) {
        // Moves without an earlier press on the bar are ignored by the barPressed test in the
        // handler.
        if (watched == TopToolBar)
            topToolBarMouseMove(static_cast<QMouseEvent *>(event)->globalPosition().toPoint());
    } else if (type == QEvent::MouseButtonRelease && static_cast<QMouseEvent *>(event)->button() == Qt::LeftButton) {
        // A release on a watched widget ends a pending press, so a later move cannot drag the
        // window.
        barPressed = false;
    } else if (type == QEvent::Enter || type == QEvent::Leave) {
        // Enter and leave count for menu buttons alone; the bars and areas under the same filter
        // have no hover effect.
        if (auto *button = qobject_cast<QPushButton *>(watched); button && menuButtons().contains(button)) {
            if (type == QEvent::Enter)
                CornerBtMenuMouseEnter(button);
            else
                CornerBtMenuMouseLeave(button);
        }
    } else if (type == QEvent::Resize && watched == ClientArea) {
        // The layout gives ClientArea its final size after the bars' heights change, so the
        // viewport is centred again then.
        placeViewportItems();
    }
    return QWidget::eventFilter(watched, event);
}
