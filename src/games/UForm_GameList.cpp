// The games window: its parts, its reset and the double-clicks that bring the message line.
#include "UForm_GameList.h"

#include "AppSettings.h"
#include "ButtonImages.h"
#include "ComboDoubleClick.h"
#include "DataModule.h"
#include "DateEdit.h"
#include "ClickWatcher.h"
#include "FlowLayout.h"
#include "GameButtons.h"
#include "GameWidgets.h"
#include "GridButtonPanel.h"
#include "NodeMenu.h"
#include "ScrollBox.h"

#include <QCheckBox>
#include <QComboBox>
#include <QEvent>
#include <QHBoxLayout>
#include <QLabel>
#include <QLineEdit>
#include <QListWidget>
#include <QMenu>
#include <QPushButton>
#include <QScrollArea>
#include <QScrollBar>
#include <QToolButton>
#include <QVBoxLayout>

namespace {

QLabel *label(const char *name, const QString &text, QWidget *parent)
{
    auto *l = new QLabel(text, parent);
    l->setObjectName(QString::fromLatin1(name));
    return l;
}

// Hands back the same pointer with its own type, so a widget can be created, named and stored in a
// typed member in one expression.
template <class W> W *named(W *widget, const char *name)
{
    widget->setObjectName(QString::fromLatin1(name));
    return widget;
}

QFrame *panel(const char *name, QWidget *parent)
{
    return named(new QFrame(parent), name);
}

QComboBox *combo(const char *name, QWidget *parent)
{
    auto *box = named(new QComboBox(parent), name);
    // A long unit or sport name widens the list, not the panel.
    box->setSizeAdjustPolicy(QComboBox::AdjustToMinimumContentsLengthWithIcon);
    // Under the size policy above, the preferred width comes from these 8 characters and not from
    // the longest entry.
    box->setMinimumContentsLength(8);
    box->setMinimumWidth(160);
    return box;
}

// A row of label + control pairs.
void row(QFrame *frame, std::initializer_list<QWidget *> widgets)
{
    auto *layout = new QHBoxLayout(frame);
    layout->setContentsMargins(6, 2, 6, 2);
    for (QWidget *w : widgets)
        layout->addWidget(w);
    // The stretch takes the spare width, so the controls stay together at the left.
    layout->addStretch(1);
}

// Groups of controls that wrap to a new row as a whole where the panel is narrow, so that a
// caption always stays beside its box.
void flowRow(QFrame *frame, std::initializer_list<std::initializer_list<QWidget *>> groups)
{
    auto *layout = new FlowLayout(frame, 8);
    layout->setContentsMargins(6, 2, 6, 2);
    for (const auto &group : groups) {
        // The flow layout sees this holder as one item, which is why a group wraps whole. Adding
        // the controls to the holder's layout also reparents them, so a label such as lbUnit ends
        // up a child of its holder and no longer a direct child of plCondition.
        auto *unit = new QWidget(frame);
        auto *pair = new QHBoxLayout(unit);
        pair->setContentsMargins(0, 0, 0, 0);
        for (QWidget *w : group)
            pair->addWidget(w);
        layout->addWidget(unit);
    }
}

} // namespace

// The order matters: FormCreate fills, hides and resets widgets and menu actions through member
// pointers that are set while setupUi runs.
TFrmGameList::TFrmGameList(QWidget *parent)
    : TWorkForm(QStringLiteral("赛事及待办事项列表"), parent)
{
    setupUi();
    FormCreate();
}

TFrmGameList::~TFrmGameList() = default;

const QStringList &TFrmGameList::SumFields()
{
    // Built on the first call and kept for the rest of the program, so the returned reference
    // stays valid. The count starts at 1: the list runs from SumField1 at index 0 to SumField30 at
    // index 29.
    static const QStringList fields = [] {
        QStringList list;
        for (int i = 1; i <= 30; ++i)
            list << QStringLiteral("SumField%1").arg(i);
        return list;
    }();
    return fields;
}

// Builds the widgets first, then the menus, and connects signals and event filters last, because
// those steps need the objects to exist. buildWorkPanel also builds the side column and the
// buttons, so lstGames, plStatistic and the QR labels used at the end are all set by then.
void TFrmGameList::setupUi()
{
    setObjectName(QStringLiteral("FrmGameList"));
    auto *body = new QHBoxLayout;
    body->setContentsMargins(0, 0, 0, 0);
    body->setSpacing(0);
    body->addWidget(buildListSide());
    // The message line is the work panel's foot, under its scroll box: in view whatever the
    // panel holds and wherever it is scrolled to.
    auto *work = new QVBoxLayout;
    work->setContentsMargins(0, 0, 0, 0);
    work->setSpacing(2);
    // Only the work panel has a stretch factor, so it takes the spare height while the message
    // line keeps its fixed height.
    work->addWidget(buildWorkPanel(), 1);
    work->addWidget(buildMessageLine());
    body->addLayout(work, 1);
    PageLayout->addLayout(body, 1);
    buildMenus();
    buildLauncherMenus();
    setupEnrollReportMenus();
    connectLaunchers();
    setupLogMenus();
    setupMessageLine();
    setupGameReportMenu();
    setupStandardReportMenus();
    setupDocumentDrop();

    // This signal also comes when the selection is cleared, so lstGamesChange can run with no row
    // selected.
    connect(lstGames, &QListWidget::itemSelectionChanged, this, [this] { lstGamesChange(lstGames); });
    connect(edtGamesFilter, &QLineEdit::textChanged, this, &TFrmGameList::filterGames);
    connect(btnNewGame, &QPushButton::clicked, this, &TFrmGameList::btnNewGameClick);
    // These widgets offer no double-click signal, so the form watches their events and eventFilter
    // picks the handler by the watched object. A widget added here also needs its own branch
    // there, or its double-clicks pass through unhandled.
    for (QObject *watched : {static_cast<QObject *>(plGridButtons1), static_cast<QObject *>(plStatistic),
                             static_cast<QObject *>(imgQrcode), static_cast<QObject *>(lbStatistics),
                             static_cast<QObject *>(plGridButtons), static_cast<QObject *>(Panel2),
                             static_cast<QObject *>(imgGameQRCode1), static_cast<QObject *>(imgGameQRCode2)})
        watched->installEventFilter(this);
    // These two are watched for size as well: plCommon1 for its own resizing and plCommon for
    // changes in its layout. plCommon also receives the double-clicks that its children leave
    // unhandled.
    for (QObject *watched : {static_cast<QObject *>(plCommon1), static_cast<QObject *>(plCommon)})
        watched->installEventFilter(this);
    new ClickWatcher(lbWebLink, this, [this] { lbWebLinkClick(); });
    ComboDoubleClick::Attach(cmbEnrollYear, this, [this] { cmbEnrollYearDblClick(); });
}

// Builds the left column, the search box over the list, and returns its outer panel for setupUi to
// place.
QWidget *TFrmGameList::buildListSide()
{
    Layout_Info = panel("Layout_Info", LayoutForm);
    auto *column = new QVBoxLayout(Layout_Info);
    column->setContentsMargins(4, 4, 4, 4);
    VertScrollBox1 = panel("VertScrollBox1", Layout_Info);
    VertScrollBox1->setFixedWidth(577);
    auto *listColumn = new QVBoxLayout(VertScrollBox1);
    listColumn->setContentsMargins(0, 0, 0, 0);
    edtGamesFilter = named(new QLineEdit(VertScrollBox1), "edtGamesFilter");
    edtGamesFilter->setPlaceholderText(QStringLiteral("搜索"));
    // The clear button empties the box, which emits textChanged like typing does, so filterGames
    // runs again with an empty text.
    edtGamesFilter->setClearButtonEnabled(true);
    lstGames = named(new QListWidget(VertScrollBox1), "lstGames");
    KeepStrayPressesOff(lstGames);
    lstGames->setAlternatingRowColors(true);
    // Lets the view measure one row and use that size for the rest. This holds because
    // GameListDelegate::sizeHint returns the same size for each index; rows of differing height
    // would need it turned off.
    lstGames->setUniformItemSizes(true);
    lstGames->setSelectionMode(QAbstractItemView::SingleSelection);
    // setItemDelegate does not take ownership, so the list is passed as the parent and deletes the
    // delegate with itself.
    gamesDelegate = new GameListDelegate(lstGames);
    lstGames->setItemDelegate(gamesDelegate);
    listColumn->addWidget(edtGamesFilter);
    listColumn->addWidget(lstGames, 1);
    column->addWidget(VertScrollBox1, 1);
    return Layout_Info;
}

// Stacks the condition panels above the button area inside a scroll box. The panels are all
// created here, and HideFunctionButtons hides most of them until they are needed; a hidden panel
// takes no room in the column, so the parts below it move up.
QWidget *TFrmGameList::buildWorkPanel()
{
    plCommon1 = named(new TScrollBox(LayoutForm), "plCommon1");
    // The inner panel keeps a least size and the box scrolls below it (plCommon1Resize).
    plCommon1->setWidgetResizable(false);
    plCommon1->setFrameShape(QFrame::NoFrame);
    plCommon = panel("plCommon", plCommon1);
    // The scroll box takes ownership of plCommon and moves it into its viewport, so plCommon's
    // parent is no longer plCommon1 itself.
    plCommon1->setWidget(plCommon);
    auto *column = new QVBoxLayout(plCommon);
    column->setContentsMargins(0, 0, 0, 0);
    column->setSpacing(2);

    plCondition = panel("plCondition", plCommon);
    lbUnit = label("lbUnit", QStringLiteral("报表单位"), plCondition);
    cmbUnit = combo("cmbUnit", plCondition);
    lbSport = label("lbSport", QStringLiteral("报表项目"), plCondition);
    cmbSport = combo("cmbSport", plCondition);
    Label2 = label("Label2", QStringLiteral("注册年份"), plCondition);
    cmbEnrollYear = combo("cmbEnrollYear", plCondition);
    // Replaces the least width of 160 set by combo(), as 80 is enough for a year.
    cmbEnrollYear->setMinimumWidth(80);
    chkReportXls = named(new QCheckBox(QStringLiteral("输出EXcel/Word表"), plCondition), "chkReportXls");
    flowRow(plCondition, {{lbUnit, cmbUnit}, {lbSport, cmbSport}, {Label2, cmbEnrollYear}, {chkReportXls}});

    plCondition_School = panel("plCondition_School", plCommon);
    auto *schoolColumn = new QVBoxLayout(plCondition_School);
    schoolColumn->setContentsMargins(0, 0, 0, 0);
    schoolColumn->setSpacing(0);
    auto *schoolTop = new QFrame(plCondition_School);
    chkLeaveSchool = named(new QCheckBox(QStringLiteral("统计包含已离校运动员"), schoolTop), "chkLeaveSchool");
    plQueryTime = panel("plQueryTime", schoolTop);
    lbStartTime = label("lbStartTime", QStringLiteral("统计起始时间"), plQueryTime);
    edtStartDate = named(new DateEdit(plQueryTime), "edtStartDate");
    lbEndTime = label("lbEndTime", QStringLiteral("统计截止时间"), plQueryTime);
    edtEndDate = named(new DateEdit(plQueryTime), "edtEndDate");
    // The dates get their row inside plQueryTime first; the panel then enters the flow below as a
    // single group, so the two dates and their captions wrap together.
    row(plQueryTime, {lbStartTime, edtStartDate, lbEndTime, edtEndDate});
    // On a narrow panel the dates go under the check box rather than squeeze.
    flowRow(schoolTop, {{chkLeaveSchool}, {plQueryTime}});
    plQuery_School = panel("plQuery_School", plCondition_School);
    Label1 = label("Label1", QStringLiteral("选择查询学校"), plQuery_School);
    cmbQuerySchool = combo("cmbQuerySchool", plQuery_School);
    cmbQuerySchool->setMinimumWidth(260);
    row(plQuery_School, {Label1, cmbQuerySchool});
    schoolColumn->addWidget(schoolTop);
    schoolColumn->addWidget(plQuery_School);

    plCondition_Game = panel("plCondition_Game", plCommon);
    Label4 = label("Label4", QStringLiteral("选择报表项目"), plCondition_Game);
    cmbGameSport = combo("cmbGameSport", plCondition_Game);
    chkVerifyGameOld = named(new QCheckBox(QStringLiteral("使用旧版验证"), plCondition_Game), "chkVerifyGameOld");
    row(plCondition_Game, {Label4, cmbGameSport, chkVerifyGameOld});
    plCondition_Rule = panel("plCondition_Rule", plCommon);
    Label5 = label("Label5", QStringLiteral("查看单项竞赛规程"), plCondition_Rule);
    cmbGameSport_Rule = combo("cmbGameSport_Rule", plCondition_Rule);
    row(plCondition_Rule, {Label5, cmbGameSport_Rule});
    plCondition_Notice = panel("plCondition_Notice", plCommon);
    Label6 = label("Label6", QStringLiteral("查看单项竞赛通知"), plCondition_Notice);
    cmbGameSport_Notice = combo("cmbGameSport_Notice", plCondition_Notice);
    row(plCondition_Notice, {Label6, cmbGameSport_Notice});

    Panel1 = panel("Panel1", plCommon);
    lbWebLink =
        label("lbWebLink", QStringLiteral("点击此处可进入澜岳竞赛云服务平台网站(WEB终端、软件及驱动下载)"), Panel1);
    lbWebLink->setCursor(Qt::PointingHandCursor);
    row(Panel1, {lbWebLink});

    plButtons = panel("plButtons", plCommon);
    auto *buttonsRow = new QHBoxLayout(plButtons);
    buttonsRow->setContentsMargins(0, 0, 0, 0);
    buttonsRow->setSpacing(0);
    plCornerButtons = panel("plCornerButtons", plButtons);
    // The corner buttons are placed by fixed coordinates and not by a layout: they start at 5 and
    // are 150 wide, so they end at 155, inside this width. Widening them in buildButtons means
    // checking this number too.
    plCornerButtons->setFixedWidth(169);
    plGridButtons = named(new GridButtonPanel(QSize(150, 48), plButtons), "plGridButtons");
    plGridButtons->SetGridWidth(160);
    plGridButtons1 = named(new GridButtonPanel(QSize(96, 32), plButtons), "plGridButtons1");
    Panel2 = panel("Panel2", plButtons);
    buttonsRow->addWidget(plCornerButtons);
    buttonsRow->addWidget(plGridButtons);
    // Panel2 is the one part of this row with a stretch factor: it fills the gap and pushes the
    // side column to the right edge. Its empty surface also takes double-clicks.
    buttonsRow->addWidget(Panel2, 1);
    buttonsRow->addWidget(plGridButtons1);
    buttonsRow->addWidget(buildSidePanel());
    // Must come after plCornerButtons and plGridButtons1 are created, since buildButtons puts its
    // buttons into them.
    buildButtons();

    for (QWidget *w : {static_cast<QWidget *>(plCondition), static_cast<QWidget *>(plCondition_School),
                       static_cast<QWidget *>(plCondition_Game), static_cast<QWidget *>(plCondition_Rule),
                       static_cast<QWidget *>(plCondition_Notice), static_cast<QWidget *>(Panel1)})
        column->addWidget(w);
    column->addWidget(plButtons);
    column->addStretch(1);
    // Returns the outer scroll box, not plCommon, because the scroll box is what setupUi has to
    // place.
    return plCommon1;
}

QWidget *TFrmGameList::buildMessageLine()
{
    plMsg = panel("plMsg", LayoutForm);
    plMsg->setFixedHeight(33);
    Label3 = label("Label3", QStringLiteral("智能消息操作"), plMsg);
    edtMsg = named(new QLineEdit(plMsg), "edtMsg");
    btnSendMsg = named(new QPushButton(QStringLiteral("发送消息"), plMsg), "btnSendMsg");
    auto *msgRow = new QHBoxLayout(plMsg);
    msgRow->setContentsMargins(6, 0, 6, 0);
    msgRow->addWidget(Label3);
    msgRow->addWidget(edtMsg, 1);
    msgRow->addWidget(btnSendMsg);
    // Starts hidden; panelDoubleClick brings it up.
    plMsg->hide();
    return plMsg;
}

// Builds the narrow right-hand column: pictures, statistics, import progress, QR codes and the
// new-game fields. The widgets are created in one order and added to the column in another; the
// list near the end decides where they stand.
QWidget *TFrmGameList::buildSidePanel()
{
    plStatistic = panel("plStatistic", plButtons);
    plStatistic->setFixedWidth(200);
    auto *column = new QVBoxLayout(plStatistic);
    column->setContentsMargins(4, 4, 4, 4);
    imgQrcode = label("imgQrcode", QString(), plStatistic);
    imgQrcode->setFixedSize(160, 160);
    imgQrcode->setFrameShape(QFrame::Box);
    lbQrcode = label("lbQrcode", QStringLiteral("扫一扫关注微信公众号"), plStatistic);
    lbStatistics = named(new SpacedLinesLabel(plStatistic), "lbStatistics");
    lbStatistics->setAlignment(Qt::AlignLeft | Qt::AlignTop);
    // Needed for the squeezed empty lines too: SpacedLinesLabel::spaced() is false without word
    // wrap, and the label would then draw like a plain QLabel.
    lbStatistics->setWordWrap(true);
    btnPrnMsg = named(new QPushButton(QStringLiteral("打印上述信息"), plStatistic), "btnPrnMsg");
    dtAthleteDoc2 = label("dtAthleteDoc2", QString(), plStatistic);
    dtAthleteDoc2->setWordWrap(true);
    dtAthleteDoc2->setFrameShape(QFrame::StyledPanel);
    dtAthleteDoc2->setMinimumHeight(90);
    lbTarget1_Title = label("lbTarget1_Title", QStringLiteral("导入进度"), plStatistic);
    lbTarget1_Title->setWordWrap(true);

    plAddNewGame = panel("plAddNewGame", plStatistic);
    auto *newGame = new QVBoxLayout(plAddNewGame);
    newGame->setContentsMargins(0, 6, 0, 6);
    edtNewGameName = named(new QLineEdit(plAddNewGame), "edtNewGameName");
    edtNewGame_SportName = named(new QLineEdit(plAddNewGame), "edtNewGame_SportName");
    cmbSportBase = combo("cmbSportBase", plAddNewGame);
    btnNewGame = named(new QPushButton(QStringLiteral("添加新赛事"), plAddNewGame), "btnNewGame");
    newGame->addWidget(new QLabel(QStringLiteral("输入新赛事名称"), plAddNewGame));
    newGame->addWidget(edtNewGameName);
    newGame->addWidget(new QLabel(QStringLiteral("大项名称与注册项目不同的"), plAddNewGame));
    newGame->addWidget(edtNewGame_SportName);
    newGame->addWidget(new QLabel(QStringLiteral("单项赛事请选择注册项目"), plAddNewGame));
    newGame->addWidget(cmbSportBase);
    newGame->addWidget(btnNewGame);

    // Builds one captioned picture panel. The last two parameters are references to member
    // pointers, so the call fills lbGameQRCode1 and imgGameQRCode1, or their second pair, while
    // the frame itself is the return value.
    auto qrPanel = [this](const char *name, const char *captionName, const QString &caption, const char *imageName,
                          QLabel *&captionLabel, QLabel *&image) {
        QFrame *frame = panel(name, plStatistic);
        auto *layout = new QVBoxLayout(frame);
        layout->setContentsMargins(0, 4, 0, 4);
        captionLabel = label(captionName, caption, frame);
        image = label(imageName, QString(), frame);
        image->setToolTip(QStringLiteral("吉祥物图片，鼠标双击可操作"));
        image->setCursor(Qt::PointingHandCursor);
        image->setAlignment(Qt::AlignCenter);
        layout->addWidget(captionLabel);
        layout->addWidget(image);
        return frame;
    };
    plGameQRCodes = panel("plGameQRCodes", plStatistic);
    auto *codes = new QBoxLayout(QBoxLayout::TopToBottom, plGameQRCodes);
    codes->setContentsMargins(0, 0, 0, 0);
    plGameQRCode = qrPanel("plGameQRCode", "lbGameQRCode1", QStringLiteral("赛事信息发布二维码"), "imgGameQRCode1",
                           lbGameQRCode1, imgGameQRCode1);
    plGameQRCode2 = qrPanel("plGameQRCode2", "lbGameQRCode2", QStringLiteral("手机浏览器扫码报名"), "imgGameQRCode2",
                            lbGameQRCode2, imgGameQRCode2);
    for (QWidget *w : {plGameQRCode, plGameQRCode2}) {
        // The helper created both panels as children of plStatistic; here they move into the
        // shared frame. HideFunctionButtons later hides the two panels one by one and leaves this
        // frame alone, so either code can be shown without the other.
        w->setParent(plGameQRCodes);
        codes->addWidget(w, 0, Qt::AlignTop);
    }

    // The drop box and its progress line stand above the statistics: a long list of counters on
    // a small screen would push them out of view. A game's codes to scan come before the new-game
    // fields: on a small screen they stand in view, or wholly below it beside the launch buttons.
    for (QWidget *w :
         std::initializer_list<QWidget *>{imgQrcode, lbQrcode, dtAthleteDoc2, lbTarget1_Title, lbStatistics, btnPrnMsg,
                                          plGameQRCodes, plAddNewGame})
        column->addWidget(w);
    column->addStretch(1);
    return plStatistic;
}

void TFrmGameList::buildButtons()
{
    // All corner buttons get the same rectangle and lie on top of each other, so only one should
    // be shown at a time. They start hidden and are found again in CornerButtons by object name,
    // which therefore has to be unique.
    for (const GameButtonDef &def : CornerButtonDefs()) {
        auto *button = new QToolButton(plCornerButtons);
        button->setObjectName(QString::fromLatin1(def.name));
        button->setText(QString::fromUtf8(def.caption));
        button->setGeometry(5, 20, 150, 36);
        button->hide();
        CornerButtons.insert(button->objectName(), button);
    }
    for (const GameButtonDef &def : GridButtonDefs()) {
        // Created without a parent, as plGridButtons1 receives it just below. GridButtons keeps it
        // reachable by name whichever of the two grid panels holds it.
        auto *button = new QPushButton(QString::fromUtf8(def.caption));
        button->setObjectName(QString::fromLatin1(def.name));
        GridButtons.insert(button->objectName(), button);
        plGridButtons1->Append(button);
    }
}

void TFrmGameList::buildMenus()
{
    const char *names[] = {"pmReport_Enroll",       "pmReport_Declare",    "pmReport_School",
                           "pmFunction_School",     "pmUserType",          "pmUserType_Unit",
                           "pmCoachPlan_Template",  "pmSchool_Staff",      "pmReport_Attendance",
                           "pmReport_Gun",          "pmReport_Game",       "pmReport_Coach_Enroll",
                           "pmReport_Judge_Enroll", "pmReport_AthleteNew", "pmReport_AthleteConfirm",
                           "pmReport_Athlete",      "pmReport_SchoolNew",  "pmReport_SchoolConfirm"};
    // Runs parallel to the names above: entry i of one belongs to entry i of the other, 18 in
    // each. A new menu needs a line at the same place in both. The loop counts by names, so a
    // missing pointer here would make it read past the end, and a missing name would leave the
    // last menu unset.
    QMenu **menus[] = {&pmReport_Enroll,       &pmReport_Declare,    &pmReport_School,
                       &pmFunction_School,     &pmUserType,          &pmUserType_Unit,
                       &pmCoachPlan_Template,  &pmSchool_Staff,      &pmReport_Attendance,
                       &pmReport_Gun,          &pmReport_Game,       &pmReport_Coach_Enroll,
                       &pmReport_Judge_Enroll, &pmReport_AthleteNew, &pmReport_AthleteConfirm,
                       &pmReport_Athlete,      &pmReport_SchoolNew,  &pmReport_SchoolConfirm};
    for (size_t i = 0; i < std::size(names); ++i)
        *menus[i] = named(new QMenu(this), names[i]);
    // The game-report menu's document items; what they open comes with the report handlers.
    mReport_Guide = named(pmReport_Game->addAction(QStringLiteral("查看报名操作指南")), "mReport_Guide");
    // The three document actions are created once and kept; HideFunctionButtons only makes them
    // invisible, so they can be shown again without rebuilding the menu.
    mReport_Rule = named(pmReport_Game->addAction(QStringLiteral("查看赛事竞赛规程")), "mReport_Rule");
    mReport_Notice = named(pmReport_Game->addAction(QStringLiteral("查看赛事竞赛通知")), "mReport_Notice");
}

void TFrmGameList::FormCreate()
{
    // Without a data module the form still opens, only without button pictures and the portal
    // code. With one, the code is drawn only if the settings name a portal address.
    if (TDM *dm = DM()) {
        SetButtonImages(this, dm->ImageList1);
        // The fixed picture beside the statistics: the portal the settings name, as a QR code.
        if (const QString portal = CloudSettings::PortalBaseUrl(); !portal.isEmpty())
            dm->DrawQrCode(portal, 3, imgQrcode);
    }
    const QDate today = QDate::currentDate();
    edtEndDate->SetDate(today);
    edtStartDate->SetDate(today);
    // This panel is where grid buttons wait while not in use, so hiding it keeps the waiting
    // buttons out of sight.
    plGridButtons1->hide();
    btnPrnMsg->hide();
    // Comes last and has the final word on the state at opening: it empties the dates set above
    // and hides the portal picture that was just drawn, which stays in its label.
    HideFunctionButtons();
}

void TFrmGameList::SetListCategory(int category)
{
    // Accepts 0 to 5 and 11 to 13 and turns everything else into -1: 12 stays 12, while 7 becomes
    // -1. A new category has to be added here, or it is stored as unknown.
    const bool known = (category >= 0 && category <= 5) || (category >= 11 && category <= 13);
    ListCategory = known ? category : -1;
}

// Without a data module the flag is skipped, but LoadGameList is still called.
void TFrmGameList::ReloadGameList()
{
    if (TDM *dm = DM())
        dm->GameListReset = true;
    LoadGameList(nullptr);
}

// Returns the work panel to its blank state: buttons put away, check boxes cleared, conditions,
// codes and document actions hidden. FormCreate uses it for the first state, so it must not rely
// on a game being selected.
void TFrmGameList::HideFunctionButtons()
{
    for (QToolButton *button : std::as_const(CornerButtons))
        button->hide();
    // Gives the buttons in use back to plGridButtons1, the panel they were first put in by
    // buildButtons.
    for (QWidget *button : plGridButtons->Buttons())
        plGridButtons1->Append(button);
    chkVerifyGameOld->hide();
    // A hidden check box keeps its state, so it is cleared as well; otherwise an old tick would
    // still count after the box is out of sight.
    chkVerifyGameOld->setChecked(false);
    chkLeaveSchool->setChecked(false);
    lbStatistics->clear();
    btnPrnMsg->hide();
    // The calendars open on today; the boxes stay empty until a date is chosen or typed.
    const QDate today = QDate::currentDate();
    // SetDate has to come before clear(): the other way round, the boxes would not be left empty.
    edtEndDate->SetDate(today);
    edtStartDate->SetDate(today);
    edtStartDate->clear();
    edtEndDate->clear();
    // plQuery_School lies inside plCondition_School but is hidden on its own account, so showing
    // the outer panel later does not bring the school choice back with it.
    for (QWidget *w : {plCondition, plCondition_School, plCondition_Game, plQuery_School})
        w->hide();
    // A fixed height overrides what the panel's layout asks for, so the panel stays at 40 whatever
    // is shown inside until another height is set.
    plCondition_School->setFixedHeight(40);
    // Index -1 means no entry is chosen, so the report sport of the previous game is not carried
    // over.
    cmbGameSport->setCurrentIndex(-1);
    for (QWidget *w : {plCondition_Rule, plCondition_Notice, plGameQRCode, plGameQRCode2})
        w->hide();
    mReport_Rule->setVisible(false);
    mReport_Notice->setVisible(false);
    mReport_Guide->setVisible(false);
    imgQrcode->hide();
    plAddNewGame->hide();
}

// ---- the message line -------------------------------------------------------------------------

void TFrmGameList::panelDoubleClick()
{
    // isHidden() tells whether the line itself was hidden, whereas isVisible() would also be false
    // when only a parent is out of view. Once the line is up, further double-clicks do nothing,
    // and a print button shown since then stays.
    if (!plMsg->isHidden())
        return;
    plMsg->show();
    btnPrnMsg->hide();
}

void TFrmGameList::plGridButtons1DblClick()
{
    panelDoubleClick();
}

void TFrmGameList::plStatisticDblClick()
{
    panelDoubleClick();
}

void TFrmGameList::imgQrcodeDblClick()
{
    panelDoubleClick();
}

void TFrmGameList::lbStatisticsDblClick(QObject *)
{
    panelDoubleClick();
}

void TFrmGameList::plGridButtonsDblClick()
{
    panelDoubleClick();
}

void TFrmGameList::Panel2DblClick()
{
    panelDoubleClick();
}

// Does two jobs: it keeps the scrolled panel's size up to date and turns double-clicks on watched
// widgets into handler calls. A LayoutRequest reaches plCommon when, for example, one of its
// condition panels is shown or hidden, which changes the height it needs.
bool TFrmGameList::eventFilter(QObject *watched, QEvent *event)
{
    // The visible area changed, or what the panel holds did.
    if ((watched == plCommon1 && event->type() == QEvent::Resize) ||
        (watched == plCommon && event->type() == QEvent::LayoutRequest))
        plCommon1Resize();
    // Resize and layout events leave here too: they are only observed and go on to the base class,
    // so the widgets still handle them.
    if (event->type() != QEvent::MouseButtonDblClick)
        return TWorkForm::eventFilter(watched, event);
    // The two game codes have handlers of their own; the other branches all end in
    // panelDoubleClick.
    if (watched == imgGameQRCode1)
        imgGameQRCode1DblClick();
    else if (watched == imgGameQRCode2)
        imgGameQRCode2DblClick();
    else if (watched == plGridButtons1)
        plGridButtons1DblClick();
    else if (watched == plStatistic)
        plStatisticDblClick();
    else if (watched == imgQrcode)
        imgQrcodeDblClick();
    else if (watched == lbStatistics)
        lbStatisticsDblClick(watched);
    else if (watched == plGridButtons)
        plGridButtonsDblClick();
    else if (watched == Panel2 || watched == plCommon)
        Panel2DblClick();
    else
        return TWorkForm::eventFilter(watched, event);
    // Reports the double-click as handled, which stops it from climbing to the parent. Otherwise
    // one on imgGameQRCode1 would go on to plStatistic, which is watched as well, and bring up the
    // message line besides its own action.
    return true;
}
