// The main window's menu by role, the dispatch from a menu button to a work page, the page
// switchers and the turn that brings a page in and takes it away.
#include "AppWindows.h"
#include "DataModule.h"
#include "FrmMain.h"
#include "ProgramLocale.h"

#include <QHBoxLayout>
#include <QPainter>
#include <QPushButton>
#include <QScrollArea>
#include <QScrollBar>
#include <QVBoxLayout>

namespace {

// The bar is seven of these cells wide, 770 pixels, and 60 + 2 * 20 = 100 pixels high, just enough
// for a chosen button at its full growth.
constexpr int MenuCellWidth = 110;
constexpr int MenuCellHeight = 60;
// The chosen button grows by 20 pixels above and below.
constexpr int MenuGrowth = 20;

// A null sender or one without the property gives 0, a number no button carries: it highlights
// nothing and matches no branch of the dispatch.
int tagOf(const QObject *sender)
{
    return sender ? sender->property("Tag").toInt() : 0;
}

// Every panel of the page shows its top left corner, whatever page was shown in it before.
void ScrollPanelsHome(QWidget *page)
{
    // The search goes down through nested children, so a scroll area inside another one is reset
    // as well. The page itself must exist.
    for (QScrollArea *panel : page->findChildren<QScrollArea *>()) {
        panel->verticalScrollBar()->setValue(0);
        panel->horizontalScrollBar()->setValue(0);
    }
}

// A null sender, or one that is not a button, gives an empty caption.
QString captionOf(const QObject *sender)
{
    const auto *button = qobject_cast<const QAbstractButton *>(sender);
    return button ? button->text() : QString();
}

// The soft black ellipse the menu floats over.
class TShadowEllipse final : public QWidget
{
public:
    using QWidget::QWidget;

protected:
    void paintEvent(QPaintEvent *) override
    {
        QPainter painter(this);
        painter.setRenderHint(QPainter::Antialiasing);
        QRadialGradient soft(rect().center(), width() / 2.0);
        soft.setColorAt(0.0, QColor(0, 0, 0, 150));
        soft.setColorAt(1.0, QColor(0, 0, 0, 0));
        // The shape is drawn as a circle as wide as the widget and squashed to its height: 800 by
        // 100 scales y by 0.125, so a circle 800 high ends at 100. The qMax keeps a widget of no
        // width from dividing by zero.
        painter.setTransform(QTransform::fromScale(1.0, height() / double(qMax(1, width()))), true);
        painter.setBrush(soft);
        painter.setPen(Qt::NoPen);
        painter.drawEllipse(QRectF(0, 0, width(), width()));
    }
};

// Powers 7 and 8 are left out on purpose of the test, though SetMenuCaptions enables buttons from
// power 6 up: type 30 with power 7 can open the staff page but gets false for its editable flag.
bool schoolManager(int u, int p)
{
    return u == 30 && (p == 2 || p == 6 || p >= 9);
}

} // namespace

// Builds the menu bar, the hidden test button, the shadow and the two slide animations, and starts
// none of them. The widgets belong to the viewport or the bar, the animations to the window, so
// nothing here needs deleting by hand.
void TFrmMainForm::setupMenu()
{
    LayoutMenu = new QWidget(Viewport3DForm);
    LayoutMenu->setObjectName(QStringLiteral("LayoutMenu"));
    LayoutMenu->resize(MenuCellWidth * 7, MenuCellHeight + 2 * MenuGrowth);
    auto *holder = new QVBoxLayout(LayoutMenu);
    holder->setContentsMargins(0, 0, 0, 0);
    GrdLayoutMenu = new QWidget(LayoutMenu);
    GrdLayoutMenu->setObjectName(QStringLiteral("GrdLayoutMenu"));
    holder->addWidget(GrdLayoutMenu);
    auto *row = new QHBoxLayout(GrdLayoutMenu);
    row->setContentsMargins(0, 0, 0, 0);
    row->setSpacing(0);

    // Addresses of the member pointers, so that the loop can fill them. Their order must match the
    // tags and menuButtons(), since a button is looked up there by its tag less one.
    QPushButton **targets[] = {&CornerBtMenu1, &CornerBtMenu2, &CornerBtMenu3, &CornerBtMenu4,
                               &CornerBtMenu5, &CornerBtMenu6, &CornerBtMenu7};
    // The size counts pixels, as the window's other measures do.
    QFont menuFont(QString::fromUtf8(WindowsUiFont));
    menuFont.setPixelSize(16);
    for (int i = 0; i < 7; ++i) {
        auto *button = new QPushButton(GrdLayoutMenu);
        button->setObjectName(QStringLiteral("CornerBtMenu%1").arg(i + 1));
        button->setProperty("Tag", i + 1);
        button->setFont(menuFont);
        button->setFixedWidth(MenuCellWidth);
        button->installEventFilter(this);
        // The button is passed on as the sender because the handler reads the tag and the caption
        // from it; the same handler is also called directly, without a click.
        connect(button, &QPushButton::clicked, this, [this, button] { CornerBtMenuClick(button); });
        // Centring in the row is what makes a height change show equally above and below the
        // cell's middle.
        row->addWidget(button, 0, Qt::AlignVCenter);
        *targets[i] = button;
        // Buttons begin shrunk, 60 - 2 * 20 = 20 pixels high, the same margin the opening ripple
        // starts from.
        setMenuButtonLook(button, MenuColourNormal, MenuGrowth);
    }
    // This button stays hidden and is not in menuButtons(), so captions, highlighting and the
    // ripple pass it by. EllipseShadowMenuDblClick uses it as the sender that carries tag 8.
    btnInterfaceTest = new QPushButton(QStringLiteral("接口测试"), Viewport3DForm);
    btnInterfaceTest->setObjectName(QStringLiteral("btnInterfaceTest"));
    btnInterfaceTest->setProperty("Tag", 8);
    btnInterfaceTest->hide();
    connect(btnInterfaceTest, &QPushButton::clicked, this, [this] { CornerBtMenuClick(btnInterfaceTest); });

    EllipseShadowMenu = new TShadowEllipse(Viewport3DForm);
    EllipseShadowMenu->setObjectName(QStringLiteral("EllipseShadowMenu"));
    EllipseShadowMenu->installEventFilter(this);

    // One animation serves both directions: it takes the menu from 0 to -750, and its finish
    // handler flips Inverse so that the next start brings it back.
    FltAnimLayoutMenuMarginTop = new TFloatAnimation(this);
    FltAnimLayoutMenuMarginTop->setObjectName(QStringLiteral("FltAnimLayoutMenuMarginTop"));
    FltAnimLayoutMenuMarginTop->StartValue = 0;
    FltAnimLayoutMenuMarginTop->StopValue = -750;
    connect(FltAnimLayoutMenuMarginTop, &TFloatAnimation::Process, this, [this](double value) {
        menuMarginTop = value;
        placeViewportItems();
    });
    connect(FltAnimLayoutMenuMarginTop, &TFloatAnimation::Finish, this,
            &TFrmMainForm::FltAnimLayoutMenuMarginTopFinish);

    FltAnimElipseShadowPositionY = new TFloatAnimation(this);
    FltAnimElipseShadowPositionY->setObjectName(QStringLiteral("FltAnimElipseShadowPositionY"));
    FltAnimElipseShadowPositionY->StartValue = 140;
    FltAnimElipseShadowPositionY->StopValue = 560;
    // Matches StartValue, so a placement made before the first animation step already puts the
    // shadow at its resting height.
    shadowY = 140;
    connect(FltAnimElipseShadowPositionY, &TFloatAnimation::Process, this, [this](double value) {
        shadowY = value;
        placeViewportItems();
    });
    connect(FltAnimElipseShadowPositionY, &TFloatAnimation::Finish, this,
            &TFrmMainForm::FltAnimElipseShadowPositionYFinish);
}

// In tag order: the button with tag n is at index n - 1, which HighlightMenuButton, the ripple and
// the caption lists rely on.
QList<QPushButton *> TFrmMainForm::menuButtons() const
{
    return {CornerBtMenu1, CornerBtMenu2, CornerBtMenu3, CornerBtMenu4, CornerBtMenu5, CornerBtMenu6, CornerBtMenu7};
}

// The margin is the gap above and below the button within its cell: 20 gives a height of 20, 0
// gives 60 and -20 gives 100. Colour and margin are also kept as properties, so that a later
// change of one can read back the other.
void TFrmMainForm::setMenuButtonLook(QAbstractButton *button, unsigned colour, int margin)
{
    button->setProperty("FontColour", colour);
    button->setProperty("MenuMargin", margin);
    // A disabled button keeps the style's grey.
    QPalette palette = button->palette();
    palette.setColor(QPalette::Active, QPalette::ButtonText, QColor::fromRgba(colour));
    palette.setColor(QPalette::Inactive, QPalette::ButtonText, QColor::fromRgba(colour));
    button->setPalette(palette);
    // Negative margins make the button taller than its cell.
    button->setFixedHeight(qMax(1, MenuCellHeight - 2 * margin));
}

unsigned TFrmMainForm::MenuButtonColour(const QAbstractButton *button)
{
    return button->property("FontColour").toUInt();
}

int TFrmMainForm::MenuButtonMargin(const QAbstractButton *button)
{
    return button->property("MenuMargin").toInt();
}

// The chosen button is reset too, and CurrentMenu is not consulted; a caller that wants one marked
// does so afterwards.
void TFrmMainForm::ResetMenuButtons()
{
    for (QPushButton *button : menuButtons())
        setMenuButtonLook(button, MenuColourNormal, 0);
}

// Numbers outside 1 to 7 leave every button plain. The page switchers use this with -1 for pages
// without a button of their own, and tag 8 ends up the same way.
void TFrmMainForm::HighlightMenuButton(int number)
{
    ResetMenuButtons();
    if (number >= 1 && number <= 7)
        setMenuButtonLook(menuButtons().at(number - 1), MenuColourChosen, -MenuGrowth);
}

// Hovering gives the same look as being chosen; CornerBtMenuMouseLeave tells the two apart by
// CurrentMenu.
void TFrmMainForm::CornerBtMenuMouseEnter(QObject *sender)
{
    // A disabled button does not react to the pointer.
    auto *button = qobject_cast<QAbstractButton *>(sender);
    if (button && button->isEnabled())
        setMenuButtonLook(button, MenuColourChosen, -MenuGrowth);
}

void TFrmMainForm::CornerBtMenuMouseLeave(QObject *sender)
{
    auto *button = qobject_cast<QAbstractButton *>(sender);
    // The button of the open page keeps its look. After turnBack CurrentMenu is -1, which equals
    // no tag, so every button then falls back to normal.
    if (button && tagOf(button) != CurrentMenu)
        setMenuButtonLook(button, MenuColourNormal, 0);
}

// Each button gets its own short-lived animation from margin 20 to 0, that is from 20 to 60 pixels
// high. Buttons 3 and 4 start at once, 2 and 5 after 100 ms, and 1, 6 and 7 after 200 ms.
void TFrmMainForm::AnimateMenuButtons()
{
    // The opening ripple: the middle buttons first, the outer ones last.
    const int delays[] = {200, 100, 0, 0, 100, 200, 200};
    const QList<QPushButton *> buttons = menuButtons();
    for (int i = 0; i < buttons.size(); ++i) {
        QPushButton *button = buttons.at(i);
        // Applied before the delay runs, so the later buttons wait in their small size instead of
        // shrinking suddenly when their turn comes.
        setMenuButtonLook(button, MenuButtonColour(button), MenuGrowth);
        auto *ripple = new TFloatAnimation(this);
        ripple->StartValue = MenuGrowth;
        ripple->StopValue = 0;
        ripple->DurationMs = 200;
        ripple->DelayMs = delays[i];
        // The colour is read afresh at each step, so a change of colour during the ripple is kept.
        // The button is the connection's context: if it is destroyed, the lambda is no longer
        // called.
        connect(ripple, &TFloatAnimation::Process, button,
                [this, button](double margin) { setMenuButtonLook(button, MenuButtonColour(button), qRound(margin)); });
        // Without this the finished animations would stay as children of the window until it is
        // destroyed.
        connect(ripple, &TFloatAnimation::Finish, ripple, &QObject::deleteLater);
        ripple->Start();
    }
}

// Captions and enabled flags are collected in button order and applied in one loop at the end, so
// both lists need an entry for each of the seven buttons. The power matters only for organisations
// of function type 6.
void TFrmMainForm::SetMenuCaptions(int u)
{
    const TDM *dm = DM();
    const int p = dm->UserPower;
    const QList<QPushButton *> buttons = menuButtons();
    QStringList captions;
    QList<bool> enabled;
    if (dm->OrgFuncType == 6) {
        QString first = QStringLiteral("运动员管理");
        // For type 30 the power picks the wording: 1 and 0 have captions of their own, 3 to 5 get
        // the query caption, while 2 and 6 upwards keep the management one.
        if (u == 30 && p == 1)
            first = QStringLiteral("运动员医疗");
        else if (u == 30 && p == 0)
            first = QStringLiteral("科研测试管理");
        else if (u == 30 && p < 6 && p != 2)
            first = QStringLiteral("运动员查询");
        QString third = QStringLiteral("训练计划管理");
        if (u == 30)
            third = (p == 0 || p == 1) ? QStringLiteral("训练计划查阅") : QStringLiteral("训练计划审阅");
        captions = {first,
                    QStringLiteral("教练员管理"),
                    third,
                    QStringLiteral("队伍管理"),
                    QStringLiteral("参赛成绩管理"),
                    QStringLiteral("系统设置"),
                    QStringLiteral("待办事项")};
        // One flag per button, from 1 to 7. Type 30 with power 0 gets buttons 1, 3 and 7; with
        // power 7 it gets all but button 6, which needs 9 or more.
        enabled = {u != 0,
                   u == 23 || (u == 30 && (p == 2 || p >= 6)),
                   u == 23 || (u == 30 && (p >= 6 || p == 0 || p == 1)),
                   (u == 23 && p >= 3) || (u == 30 && p >= 6),
                   u == 23 || (u == 30 && (p == 2 || p >= 6)),
                   u == 30 && p >= 9,
                   true};
    } else {
        captions = {QStringLiteral("运动员注册"), QStringLiteral("参赛报名"),   QStringLiteral("体校管理"),
                    QStringLiteral("教练员注册"), QStringLiteral("裁判员注册"), QStringLiteral("赛事信息"),
                    QStringLiteral("待办事项")};
        // Buttons 1 to 7 by user type; any type not listed gets 2, 6 and 7.
        QString pattern = QStringLiteral("0100011");
        // Each character stands for the button at its place: "1101011" for type 23 enables 1, 2,
        // 4, 6 and 7. Here the power plays no part.
        switch (u) {
        case 0:
            pattern = QStringLiteral("0000010");
            break;
        case 20:
        case 22:
            pattern = QStringLiteral("1111111");
            break;
        case 21:
        case 24:
        case 34:
            pattern = QStringLiteral("1100011");
            break;
        case 23:
            pattern = QStringLiteral("1101011");
            break;
        case 26:
            pattern = QStringLiteral("0000011");
            break;
        case 27:
            pattern = QStringLiteral("0000111");
            break;
        case 29:
            pattern = QStringLiteral("0100011");
            break;
        case 30:
            pattern = QStringLiteral("1110011");
            break;
        default:
            break;
        }
        for (QChar flag : pattern)
            enabled.append(flag == u'1');
    }
    // A button the user may not use is disabled but still shown, so the row keeps its seven places
    // for every role.
    for (int i = 0; i < buttons.size(); ++i) {
        buttons.at(i)->setText(captions.at(i));
        buttons.at(i)->setEnabled(enabled.at(i));
        buttons.at(i)->setVisible(true);
    }
}

bool TFrmMainForm::isSchoolOrg() const
{
    return DM()->OrgFuncType == 6;
}

// Tells of the page's turn only; the menu and the shadow may still be sliding when this is false.
bool TFrmMainForm::IsTurning() const
{
    return FltAnimLayer3DFormRotationAngleX->Running();
}

// Makes the form's layout the current page and wires its close button, but shows nothing: the end
// of the turn puts the page into the panel.
void TFrmMainForm::hostPage(TWorkForm *form)
{
    CurrentPage = form->LayoutForm.data();
    // A page opens at its top; once more when it comes into view, after its opening has filled it
    // (a record shown, its buttons hidden, may move a box to a control).
    PageOpening = true;
    ScrollPanelsHome(CurrentPage);
    // The form keeps this handler, so the window is held through a QPointer: a close that comes
    // after the window is gone does nothing.
    form->SetCloseHandler([self = QPointer<TFrmMainForm>(this)](QObject *sender) {
        if (self)
            self->RectBtCloseClick(sender);
    });
}

void TFrmMainForm::StartPageTurn()
{
    // Inverse tells where the menu is: false while it rests in view, true once it has slid away.
    // Going from one page to another, the menu is already away, so the turn starts without the 350
    // ms that otherwise let the menu leave first.
    if (!FltAnimLayoutMenuMarginTop->Inverse) {
        FltAnimLayoutMenuMarginTop->DelayMs = 0;
        FltAnimElipseShadowPositionY->DelayMs = 0;
        FltAnimLayer3DFormRotationAngleX->DelayMs = 350;
        FltAnimLayoutMenuMarginTop->Start();
        FltAnimElipseShadowPositionY->Start();
    } else {
        FltAnimLayer3DFormRotationAngleX->DelayMs = 0;
    }
    FltAnimLayer3DFormRotationAngleX->Inverse = false;
    FltAnimLayer3DFormRotationAngleX->Start();
}

// The counterpart of StartPageTurn: it slides the menu back if it is away and turns the page out
// of sight.
void TFrmMainForm::turnBack()
{
    GrdLayoutMenu->show();
    // Set before anything repaints the buttons on a pointer leaving, so that no button counts as
    // chosen any more.
    CurrentMenu = -1;
    // Back at the menu, its buttons set their pages up as from the menu: a jump made from the
    // to-do list or the dashboard is over.
    OpenedByJump = false;
    ResetMenuButtons();
    if (FltAnimLayoutMenuMarginTop->Inverse) {
        FltAnimLayoutMenuMarginTop->DelayMs = 0;
        FltAnimElipseShadowPositionY->DelayMs = 0;
        FltAnimLayer3DFormRotationAngleX->DelayMs = 350;
        FltAnimLayoutMenuMarginTop->Start();
        FltAnimElipseShadowPositionY->Start();
    } else {
        FltAnimLayer3DFormRotationAngleX->DelayMs = 0;
    }
    // Set ahead of the short cut below, because the finish handler reads it to decide whether the
    // panel stays hidden.
    FltAnimLayer3DFormRotationAngleX->Inverse = true;
    // A hidden layer alone does not prove it is edge-on: it is also hidden during a turn, while
    // TurnLayer stands in for it. Hence the second test.
    if (Layer3DForm->isHidden() && !IsTurning()) {
        // Already edge-on: nothing to turn away, only the end of the turn applies.
        HideChildPages();
        FltAnimLayer3DFormRotationAngleXFinish();
        return;
    }
    FltAnimLayer3DFormRotationAngleX->Start();
}

// Forms not created yet, or without a layout, are skipped. A page missing from this list would
// stay visible during a turn and beneath the page that follows.
void TFrmMainForm::HideChildPages()
{
    const TAppWindows &app = AppWindows();
    const TWorkForm *forms[] = {app.FrmAthlete,  app.FrmEntry, app.FrmResult,     app.FrmPara,         app.FrmPersonal,
                                app.FrmGameList, app.FrmStaff, app.FrmSchoolPara, app.FrmInterfaceTest};
    for (const TWorkForm *form : forms) {
        if (form && form->LayoutForm)
            form->LayoutForm->hide();
    }
}

// Runs at every step of the turn. A hidden TurnLayer marks the first step, when the picture is
// taken; the finish handler hides it again so that the next turn takes a new one.
void TFrmMainForm::FltAnimLayer3DFormRotationAngleXProcess()
{
    // Must come before the grab below, or the picture would show the old page's contents.
    HideChildPages();
    if (TurnLayer->isHidden()) {
        // The empty panel is what turns; the page appears when the turn ends.
        TurnLayer->SetPicture(RectForm->grab());
        Layer3DForm->hide();
        TurnLayer->show();
        TurnLayer->raise();
    }
    TurnLayer->SetAngle(FltAnimLayer3DFormRotationAngleX->CurrentValue());
}

// Ends a turn, and is also called directly where a page is swapped without one, so it relies only
// on Inverse and CurrentPage.
void TFrmMainForm::FltAnimLayer3DFormRotationAngleXFinish()
{
    TurnLayer->hide();
    // Facing after a turn in, edge-on (out of sight) after a turn back.
    Layer3DForm->setVisible(!FltAnimLayer3DFormRotationAngleX->Inverse);
    if (!CurrentPage)
        return;
    // A page is moved into the panel the first time it is shown. Changing the parent hides a
    // widget in Qt, so the show() has to come after this.
    if (CurrentPage->parentWidget() != RectForm) {
        CurrentPage->setParent(RectForm);
        RectForm->layout()->addWidget(CurrentPage);
    }
    CurrentPage->show();
    // A turn back leaves the flag set; only a page that really comes into view uses it up.
    if (PageOpening && !FltAnimLayer3DFormRotationAngleX->Inverse) {
        PageOpening = false;
        ScrollPanelsHome(CurrentPage);
    }
}

void TFrmMainForm::FltAnimLayoutMenuMarginTopFinish()
{
    // The flipped flag sends the next run the other way and also records where the menu now is for
    // StartPageTurn and turnBack.
    FltAnimLayoutMenuMarginTop->Inverse = !FltAnimLayoutMenuMarginTop->Inverse;
}

void TFrmMainForm::FltAnimElipseShadowPositionYFinish()
{
    // Kept apart from the menu's flag, but both animations are started together, so the two
    // directions stay in step.
    FltAnimElipseShadowPositionY->Inverse = !FltAnimElipseShadowPositionY->Inverse;
}

// With a page opened over the to-do list, the first close returns to the list without a turn. That
// clears PreviousPage, so the second close takes the other branch, leaves to-do mode and turns
// back to the menu.
void TFrmMainForm::RectBtCloseClick(QObject *)
{
    if (!isSchoolOrg() && ToDoMode && PreviousPage) {
        // A page opened from the to-do list closes back to the list.
        CurrentPage = PreviousPage;
        PreviousPage = nullptr;
        // The games page is hosted by the menu again: its statistics refresh starts over.
        const TFrmGameList *games = AppWindows().FrmGameList;
        if (games && CurrentPage == games->LayoutForm) {
            GameListAutoRefresh = true;
            DM()->DeclareTicks = 0;
        }
        // The page being closed is hidden first; the finish handler then shows the new CurrentPage
        // at once.
        HideChildPages();
        FltAnimLayer3DFormRotationAngleXFinish();
    } else {
        // Closing the to-do list itself leaves to-do mode: the menu is what shows now.
        if (!isSchoolOrg())
            ToDoMode = false;
        turnBack();
    }
    UpdateTitle();
}

// The order matters: auto refresh, to-do mode and PreviousPage are cleared before the dispatch,
// which may set the first two again, while OpenedByJump is cleared after it, because the title and
// the school dispatch still read it.
void TFrmMainForm::CornerBtMenuClick(QObject *sender)
{
    const int tag = tagOf(sender);
    CurrentMenu = tag;
    HighlightMenuButton(tag);
    StartPageTurn();
    GameListAutoRefresh = false;
    ToDoMode = false;
    if (isSchoolOrg() && !OpenedByJump)
        UpdateTitleWithMenu(captionOf(sender));
    else
        UpdateTitle();
    PreviousPage = nullptr;
    if (isSchoolOrg())
        dispatchSchoolTag(tag, sender);
    else
        dispatchOtherTag(tag, sender);
    GrdLayoutMenu->hide();
    OpenedByJump = false;
    // The hooks are installed once, on the first click. They are handed to the shared data module,
    // so each checks that the window still exists before using it.
    if (!WaitHooksSet) {
        const QPointer<TFrmMainForm> self(this);
        TDM *dm = DM();
        dm->SetBeforeCallHook([self](TInterfaceFunc *) {
            if (self)
                self->ShowWaitingPanel();
        });
        dm->SetAfterCallHook([self](TInterfaceFunc *) {
            if (self)
                self->HideWaitingPanel();
        });
        dm->SetProgressHook([self](int progress) {
            if (self)
                self->ShowWaitingSeconds(progress);
        });
        WaitHooksSet = true;
    }
}

// Auto refresh is switched on only at the end, so it stays off when there is no games page to
// show.
void TFrmMainForm::openGamesPage(int category, QObject *sender)
{
    TFrmGameList *games = AppWindows().FrmGameList;
    if (!games)
        return;
    hostPage(games);
    games->SetListCategory(category);
    games->LoadGameList(sender);
    GameListAutoRefresh = true;
}

void TFrmMainForm::dispatchOtherTag(int tag, QObject *sender)
{
    // Captions there: 运动员注册, 参赛报名, 体校管理, 教练员注册, 裁判员注册, 赛事信息, 待办事项.
    static const int categories[] = {11, 1, 12, 13, 13, 2};
    // Tags 1 to 6 index the table at tag - 1: tag 3 opens category 12, and tags 4 and 5 share 13.
    // A tag outside 1 to 8 opens nothing.
    if (tag >= 1 && tag <= 6) {
        openGamesPage(categories[tag - 1], sender);
    } else if (tag == 7) {
        // To-do mode is what later makes RectBtCloseClick and switchPage treat this list as the
        // page to return to.
        ToDoMode = true;
        openGamesPage(-1, sender);
    } else if (tag == 8) {
        if (TFrmInterfaceTest *test = AppWindows().FrmInterfaceTest) {
            hostPage(test);
            test->ActivateInterfaceTest();
        }
    }
}

void TFrmMainForm::dispatchSchoolTag(int tag, QObject *sender)
{
    // The to-do list and the interface test are the same for both kinds of organisation.
    if (tag == 7 || tag == 8) {
        dispatchOtherTag(tag, sender);
        return;
    }
    TDM *dm = DM();
    const TAppWindows &app = AppWindows();
    const int u = dm->UserFlag;
    const int p = dm->UserPower;
    const QString staff = dm->StaffID;
    // False after a jump: buttons 1 and 2 then show their page as the jump left it instead of
    // setting it up again.
    const bool setUp = !OpenedByJump;
    // Every athlete set-up here: no ID-card entry, no filter, no game, athlete type 12.
    auto openAthletes = [&](bool editable, int mode, bool mayAdd, bool withoutSport) {
        app.FrmAthlete->OpenAthleteFormWithAccess(u, staff, 12, 0, QString(), withoutSport, mayAdd, false, mode,
                                                  editable);
    };
    // All four forms must exist, even though a button uses just one of them. The check stands
    // before the first call of openAthletes, which uses its form unchecked.
    if (!app.FrmAthlete || !app.FrmStaff || !app.FrmResult || !app.FrmSchoolPara)
        return;
    switch (tag) {
    case 1:
        // After a jump the athlete page shows as it was left, but not as the page of the team or
        // game-result button: 运动员管理 opens the athletes.
        if (setUp || app.FrmAthlete->Mode == 14 || app.FrmAthlete->Mode == 9) {
            dm->InfoType = 6;
            // The narrow test comes first: type 30 with power 2, 6 or 9 and above may edit and
            // add, and the next branch takes the remaining powers of type 30, such as 7.
            if (schoolManager(u, p))
                openAthletes(true, 1, true, false);
            else if (u == 30)
                app.FrmAthlete->OpenAthleteFormInMode(u, staff, 12, 0, QString(), false, false, false, 1);
            else if (u == 23)
                openAthletes(false, 1, false, true);
            else
                openAthletes(false, 1, false, false);
        }
        hostPage(app.FrmAthlete);
        app.FrmAthlete->ActivateForm(sender);
        break;
    case 2:
        if (setUp)
            app.FrmStaff->SetStaffModeEditable(u, staff, 23, 3, QString(), schoolManager(u, p));
        hostPage(app.FrmStaff);
        app.FrmStaff->ActivateStaffForm(sender);
        break;
    // Buttons 3 to 6 set their page up after a jump too: a button that showed the page the jump
    // left, under its own caption and without a request, would seem to do nothing.
    case 3:
        hostPage(app.FrmResult);
        // The school is handed over before a mode is started. Type 23 then manages the plans, and
        // every other type only queries them.
        app.FrmResult->SetCoachPlanSchool(dm->SchoolID, dm->SchoolName);
        if (u == 23)
            app.FrmResult->StartCoachPlanManageMode();
        else
            app.FrmResult->StartCoachPlanQueryMode();
        break;
    case 4:
    case 5: {
        dm->InfoType = 6;
        // The two buttons differ for type 30 with power 7 or 8: button 4 opens read-only, button 5
        // editable. The modes passed below, 14 and 9, are the ones button 1 looks for after a
        // jump.
        const bool editable = tag == 4 ? (u == 23 && p >= 3) || schoolManager(u, p)
                                       : (u == 23 && p >= 3) || (u == 30 && (p == 2 || p >= 6));
        openAthletes(editable, tag == 4 ? 14 : 9, false, false);
        hostPage(app.FrmAthlete);
        app.FrmAthlete->ActivateForm(sender);
        break;
    }
    case 6:
        if (u != 0) {
            hostPage(app.FrmSchoolPara);
            app.FrmSchoolPara->ShowSchoolPara(nullptr);
        }
        break;
    default:
        break;
    }
}

// Passing the real button gives the handler tag 7 and its caption, so this equals a click by the
// user.
void TFrmMainForm::OpenToDoList()
{
    CornerBtMenuClick(CornerBtMenu7);
}

void TFrmMainForm::ShowToDoListPage()
{
    TFrmGameList *games = AppWindows().FrmGameList;
    if (!games)
        return;
    hostPage(games);
    games->SetListCategory(-1);
    games->LoadGameList(nullptr);
    // The list replaces whatever page is shown, without a turn.
    HideChildPages();
    // While a turn is running with the layer hidden, the page is left to the turn's own finish;
    // calling the handler now would cut the turn short on screen.
    if (Layer3DForm->isVisible() || !IsTurning())
        FltAnimLayer3DFormRotationAngleXFinish();
}

void TFrmMainForm::EllipseShadowMenuDblClick()
{
    if (DM()->InterfaceTestMode)
        CornerBtMenuClick(btnInterfaceTest);
}

// The shared way to a page without a menu click. A null form changes nothing, and activate runs
// only after that check, so the callers' lambdas may use their page pointer. The mark is the
// button to highlight, or -1 for none.
void TFrmMainForm::switchPage(TWorkForm *form, int mark, bool jump, bool close, bool hideGrid,
                              const std::function<void()> &activate)
{
    if (!form)
        return;
    // Stays set until the next menu click has been dispatched or the menu is back, which is how
    // the school buttons learn of the jump.
    if (jump)
        OpenedByJump = true;
    HighlightMenuButton(mark);
    StartPageTurn();
    GameListAutoRefresh = false;
    // From the to-do list a page closes back to the list.
    if (ToDoMode && CurrentPage && CurrentPage != form->LayoutForm)
        PreviousPage = CurrentPage;
    // Must follow the step above, which needs the page that was shown until now in order to
    // remember it for the way back.
    CurrentPage = form->LayoutForm.data();
    if (close)
        hostPage(form);
    activate();
    if (hideGrid)
        GrdLayoutMenu->hide();
    // The menu entry named in the title is no longer the page shown.
    UpdateTitle();
}

void TFrmMainForm::OpenAthletePage()
{
    TFrmAthlete *page = AppWindows().FrmAthlete;
    switchPage(page, 1, true, true, false, [page] { page->ActivateForm(nullptr); });
}

// Takes the start method as a member pointer, which fits only methods without arguments;
// OpenVerifyPage has a kind to pass and therefore calls switchPage itself.
void TFrmMainForm::openResultsPage(int mark, void (TFrmResult::*start)())
{
    TFrmResult *page = AppWindows().FrmResult;
    switchPage(page, mark, true, true, false, [page, start] { (page->*start)(); });
}

void TFrmMainForm::OpenResultControlPage()
{
    openResultsPage(5, &TFrmResult::StartResultControlMode);
}

void TFrmMainForm::OpenOnSiteResultPage()
{
    openResultsPage(5, &TFrmResult::StartOnSiteResultMode);
}

void TFrmMainForm::OpenVerifyPage(int verifyKind)
{
    TFrmResult *page = AppWindows().FrmResult;
    switchPage(page, 5, true, true, false, [page, verifyKind] { page->StartVerifyMode(verifyKind); });
}

void TFrmMainForm::OpenResultQueryPage()
{
    openResultsPage(5, &TFrmResult::StartResultQueryMode);
}

// This and the three methods after it highlight no menu button, unlike the result pages, which
// mark button 5.
void TFrmMainForm::OpenCoachPlanPage()
{
    openResultsPage(-1, &TFrmResult::StartCoachPlanManageMode);
}

void TFrmMainForm::OpenCoachPlanNoticePage()
{
    openResultsPage(-1, &TFrmResult::StartNoticeManageMode);
}

void TFrmMainForm::OpenCoachPlanReviewPage()
{
    openResultsPage(-1, &TFrmResult::StartCoachPlanQueryMode);
}

void TFrmMainForm::OpenCoachPlanReviewNoticePage()
{
    openResultsPage(-1, &TFrmResult::StartNoticeQueryMode);
}

// Only passes the game on: it opens no page, and without a results page the call is dropped. The
// two setters below work the same way.
void TFrmMainForm::SetResultDocGame(int gameId, const QString &gameName)
{
    if (TFrmResult *page = AppWindows().FrmResult)
        page->SetResultDocGame(gameId, gameName);
}

void TFrmMainForm::SetOnSiteGame(int gameId, const QString &gameName)
{
    if (TFrmResult *page = AppWindows().FrmResult)
        page->SetOnSiteGame(gameId, gameName);
}

void TFrmMainForm::SetNoticeKind(int kind)
{
    if (TFrmResult *page = AppWindows().FrmResult)
        page->SetNoticeKind(kind);
}

// Not counted as a jump, so a later click on the staff button sets the page up anew.
void TFrmMainForm::OpenStaffPage()
{
    TFrmStaff *page = AppWindows().FrmStaff;
    switchPage(page, -1, false, true, true, [page] { page->ActivateStaffForm(nullptr); });
}

void TFrmMainForm::OpenEntryPage()
{
    TFrmEntry *page = AppWindows().FrmEntry;
    switchPage(page, 4, false, true, false, [page] { page->ActivateEntryForm(); });
}

// The parameter pages get the close handler too: without it their close button would do nothing.
void TFrmMainForm::OpenSchoolParaPage()
{
    TFrmSchoolPara *page = AppWindows().FrmSchoolPara;
    switchPage(page, -1, false, true, true, [page] { page->ShowSchoolPara(nullptr); });
}

// One form serves the three parameter pages, as modes 1 to 3. The mode is set before the page is
// shown, since ShowParaMode is not given it.
void TFrmMainForm::openParaPage(int mode)
{
    TFrmPara *page = AppWindows().FrmPara;
    switchPage(page, -1, false, true, true, [page, mode] {
        page->SetParaMode(mode);
        page->ShowParaMode(nullptr);
    });
}

void TFrmMainForm::OpenRegistrationParaPage()
{
    openParaPage(1);
}

void TFrmMainForm::OpenJudgeParaPage()
{
    openParaPage(2);
}

void TFrmMainForm::OpenGameRulesPage()
{
    openParaPage(3);
}
