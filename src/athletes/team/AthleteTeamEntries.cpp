// The team pages' ways in: the team button with its menu, and the team buttons that team mode
// shows instead of it. Each team page is reached alike from its menu item and its button.
#include "AthleteTeamPages.h"

#include "AthletePageLink.h"
#include "AthletePageWidgets.h"
#include "DataModule.h"
#include "TeamRules.h"

#include <QAction>
#include <QFrame>
#include <QGridLayout>
#include <QLabel>
#include <QMenu>
#include <QPushButton>

using namespace AthletePageUi;

// Fills the popup that pmTeamManagePopup, BindTeamEntries and bindEntries work on later. They
// reach its entries in two ways, by object name and by position, so both the names and the order
// of the rows matter.
void TAthleteTeamPages::BuildTeamMenu()
{
    pmTeamManage = Make<QMenu>(Page.PageWidget(), "pmTeamManage");
    // The first eight rows, mSportLevel to mAthlete_GameResult, must stay at the top:
    // pmTeamManagePopup shows, hides and enables them by position. A row inserted among them would
    // push mAthlete_GameResult to index 8, out of that range.
    AddEntries(pmTeamManage, {{"mSportLevel", "运动等级申报"},
                              {"mGameDeclare", "备战阵容申报"},
                              {"mTraining_Nation", "国家队集训登记"},
                              {"mTraining_Out", "外训计划登记"},
                              {"mGame_Out", "年度赛事计划登记"},
                              {"mTraining_From", "外来训练单位登记"},
                              {"mVactionRequest", "赛后调整休假安排"},
                              {"mAthlete_GameResult", "运动员参赛成绩登记"},
                              {"MenuItem60", nullptr},
                              {"mAthleteTotal_Training", "打印国家队集训人员名单"},
                              {"mList_GameTraining", "打印年度备战阵容汇总表"},
                              {"mTotalGame_Out", "打印年度赛事计划汇总表"},
                              {"mTotalTraining_Out", "打印年度外训计划汇总表"},
                              {"mTotal_TrainingFrom", "打印外来训练单位登记清单"},
                              {"mTotal_Vaction", "打印赛后调整休假安排表"},
                              {"MenuItem61", nullptr},
                              {"mResultCert", "打印运动员成绩证明"},
                              {"MenuItem62", nullptr},
                              {"mLevelTotal_This", "打印本年度等级申请汇总表"},
                              {"mResultTotal_This", "打印本年度成绩汇总表"},
                              {"mResultBook_This", "打印本年度成绩册"},
                              {"MenuItem63", nullptr},
                              {"mLevelTotal_Last", "打印上年度等级申请汇总表"},
                              {"mResultTotal_Last", "打印上年度成绩汇总表"},
                              {"mResultBook_Last", "打印上年度成绩册"}});
}

// Must run before BindTeamEntries and bindEntries, which use plTeamButtons and Button6 without a
// null check. The buttons, the layout and the drop label are children of the given frame and are
// deleted with it.
void TAthleteTeamPages::BuildTeamButtons(QFrame *buttons)
{
    // Team mode shows these instead of the team menu: eight cells of 100 x 45 and the roster drop.
    plTeamButtons = buttons;
    GridLayout1 = new QGridLayout(plTeamButtons);
    GridLayout1->setContentsMargins(2, 2, 2, 2);
    GridLayout1->setSpacing(2);
    // The names are lookup keys, for the findChild calls below and for the table in bindEntries;
    // renaming one here alone leaves its button without a click handler or its member null.
    const MenuEntry entries[] = {{"gbtnTraining", "国家集训登记"},    {"Button1", "外训计划登记"},
                                 {"Button2", "年度赛事计划"},         {"Button3", "外来训练登记"},
                                 {"btnGameTraining", "备战阵容申报"}, {"Button5", "赛后休假安排"},
                                 {"Button6", "运动等级申报"},         {"Button7", "参赛成绩登记"}};
    int row = 0;
    for (const MenuEntry &b : entries) {
        auto *button = new QPushButton(QString::fromUtf8(b.text), plTeamButtons);
        button->setObjectName(QString::fromLatin1(b.name));
        button->setFixedSize(100, 45);
        GridLayout1->addWidget(button, row++, 0);
    }
    gbtnTraining = plTeamButtons->findChild<QPushButton *>(QStringLiteral("gbtnTraining"));
    Button6 = plTeamButtons->findChild<QPushButton *>(QStringLiteral("Button6"));
    Button7 = plTeamButtons->findChild<QPushButton *>(QStringLiteral("Button7"));
    btnGameTraining = plTeamButtons->findChild<QPushButton *>(QStringLiteral("btnGameTraining"));
    DropTarget2 = new QLabel(QStringLiteral("导入名单"), plTeamButtons);
    DropTarget2->setObjectName(QStringLiteral("DropTarget2"));
    // The import's progress line goes below it (the sub-record imports place it).
    DropTarget2->setAlignment(Qt::AlignCenter);
    DropTarget2->setFixedSize(100, 45);
    DropTarget2->setFrameShape(QFrame::StyledPanel);
    GridLayout1->addWidget(DropTarget2, row++, 0);
    // The buttons take rows 0 to 7 and the drop label row 8, so row is 9 here. Giving that row the
    // stretch lets it absorb spare height and keeps the fixed-size cells packed at the top.
    GridLayout1->setRowStretch(row, 1);
}

// Needs the menu and the buttons already built. Call it once: a second call would connect the same
// signals again and open the request twice per click.
void TAthleteTeamPages::BindTeamEntries()
{
    // The level request is the one team entry whose page is the record's own. Without an athlete it
    // only says so and the shown entry stays.
    auto openLevelRequest = [this](QObject *sender) {
        // The order of the test matters: with an empty ID the shown entry isn't asked whether it
        // may go, and OpenLevelRequest is called at once. With an athlete shown, a refusal from
        // ShownEntryMayGo ends the click here.
        if (Page.ShownAthleteID().isEmpty() || Page.ShownEntryMayGo())
            Page.OpenLevelRequest(sender);
    };
    if (auto *item = pmTeamManage->findChild<QAction *>(QStringLiteral("mSportLevel"), Qt::FindDirectChildrenOnly))
        connect(item, &QAction::triggered, this, [openLevelRequest, item] { openLevelRequest(item); });
    connect(Button6, &QPushButton::clicked, this, [this, openLevelRequest] { openLevelRequest(Button6); });
}

// Connects the remaining entries, pairing a menu item and a button with one handler through a
// table. Like BindTeamEntries, it relies on both Build methods having run and must not be
// repeated.
void TAthleteTeamPages::bindEntries()
{
    connect(Page.TeamManageButton(), &QPushButton::clicked, this, [this] { btnTeamManageClick(); });
    connect(pmTeamManage, &QMenu::aboutToShow, this, [this] { pmTeamManagePopup(); });
    connect(Page.SchoolGameResultMenu(), &QMenu::aboutToShow, this, [this] { pmTeamManagePopup(); });

    struct Entry
    {
        const char *item, *button;
        void (TAthleteTeamPages::*handler)();
    };
    const Entry entries[] = {{"mTraining_Nation", "gbtnTraining", &TAthleteTeamPages::mTraining_NationClick},
                             {"mTraining_Out", "Button1", &TAthleteTeamPages::mTraining_OutClick},
                             {"mGame_Out", "Button2", &TAthleteTeamPages::mGame_OutClick},
                             {"mTraining_From", "Button3", &TAthleteTeamPages::mTraining_FromClick},
                             {"mVactionRequest", "Button5", &TAthleteTeamPages::mVactionRequestClick},
                             {nullptr, "btnGameTraining", &TAthleteTeamPages::btnGameTrainingClick}};
    for (const Entry &e : entries) {
        // The lambdas outlive this function while the table doesn't, so they capture this copy of
        // the member pointer and not the reference e.
        const auto handler = e.handler;
        // The btnGameTraining row has no item name. Without this check a null name would reach
        // findChild, which then matches any action, and the handler would land on an unrelated
        // menu item.
        if (e.item)
            if (auto *item = pmTeamManage->findChild<QAction *>(QString::fromLatin1(e.item)))
                connect(item, &QAction::triggered, this, [this, handler] { (this->*handler)(); });
        if (auto *button = plTeamButtons->findChild<QPushButton *>(QString::fromLatin1(e.button)))
            connect(button, &QPushButton::clicked, this, [this, handler] { (this->*handler)(); });
    }
    if (auto *coach = Page.SchoolCoachMenu()->findChild<QAction *>(QStringLiteral("mTraining_Coach")))
        connect(coach, &QAction::triggered, this, [this] { mTraining_CoachClick(); });
}

QMenu *TAthleteTeamPages::btnTeamManageClick()
{
    // The point counts from the button's top left corner: with that corner at (300, 200) on
    // screen, the menu is asked for at (340, 220).
    return Page.PopupRowMenu(pmTeamManage, Page.TeamManageButton()->mapToGlobal(QPoint(40, 20)));
}

// Runs at each opening, so a changed page mode, access mode or user power takes effect the next
// time the menu is shown.
void TAthleteTeamPages::pmTeamManagePopup()
{
    const TDM &d = dm();
    const Team::TeamMenuState state =
        Team::TeamMenuItems(d.OrgFuncType, Page.PageMode(), Page.PageAccessMode(), d.UserPower);
    // The team pages' eight entries; the print items below them keep their state.
    const QList<QAction *> items = pmTeamManage->actions().mid(0, 8);
    // One state applies to all eight entries alike; it can't hide or disable a single one.
    for (QAction *item : items) {
        item->setVisible(state.visible);
        item->setEnabled(state.enabled);
    }
}
