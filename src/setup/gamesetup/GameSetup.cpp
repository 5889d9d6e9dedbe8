// The competition-setup page as the shell prepares it in mode 3: the game tree, its seven
// panels, the games of the organisation to choose from, and the tree's popup menu.
#include "ParaGameSetup.h"

#include "ClosePopupCombo.h"
#include "DataModule.h"
#include "ParaLayout.h"
#include "ParaLists.h"
#include "TextUtil.h"
#include "WorkForm.h"

#include <QComboBox>
#include <QHBoxLayout>
#include <QMenu>
#include <QPushButton>
#include <QSignalBlocker>
#include <QStackedWidget>
#include <QTreeWidget>

using namespace ParaLayout;

// Passing the page's form to QObject as the parent ties this object's lifetime to the form. The
// bar's widgets exist already and only their pointers are stored, while the tree, panels and menus
// are created by buildGamesPage().
TParaGameSetup::TParaGameSetup(TParaPage &paraPage, QWidget *tabGames, const ParaGameBar &bar)
    : QObject(&paraPage.Form())
    , OpenDialogXml{QStringLiteral("选择规程配置文件"), QStringLiteral("Xml (*.xml)")}
    , paraPage(paraPage)
    , tabGames(tabGames)
    , cmbGames(bar.cmbGames)
    , plNewGame(bar.plNewGame)
    , btnNewGame(bar.btnNewGame)
    , edtNewGameName(bar.edtNewGameName)
    , edtNewGame_Sport(bar.edtNewGame_Sport)
{
    buildGamesPage();
}

TWorkForm &TParaGameSetup::Window() const
{
    return paraPage.Form();
}

void TParaGameSetup::buildGamesPage()
{
    auto *page = new QHBoxLayout(tabGames);
    page->setContentsMargins(0, 0, 0, 0);
    treeGameInfo = Make<QTreeWidget>(tabGames, "treeGameInfo");
    treeGameInfo->setHeaderHidden(true);
    treeGameInfo->setFixedWidth(320);
    page->addWidget(treeGameInfo);

    // The four level panels fill the middle, one at a time; the three side panels sit at the right.
    auto *middle = new QVBoxLayout;
    // Each pair couples the address of a member pointer with the object name, so writing through
    // *panel fills the member itself. With equal stretch and one panel shown at a time, the
    // visible one gets the whole middle.
    for (auto [panel, name] : {std::pair{&plGameInfo, "plGameInfo"}, std::pair{&plSportInfo, "plSportInfo"},
                               std::pair{&plGroupInfo, "plGroupInfo"}, std::pair{&plEventInfo, "plEventInfo"}}) {
        *panel = Panel(tabGames, name);
        middle->addWidget(*panel, 1);
    }
    page->addLayout(middle, 1);
    for (auto [panel, name] :
         {std::pair{&plGroupAgeInfo, "plGroupAgeInfo"}, std::pair{&plDelegationInfo, "plDelegationInfo"},
          std::pair{&plRankScore, "plRankScore"}}) {
        *panel = Panel(tabGames, name);
        page->addWidget(*panel);
    }
    // The combo and the delegation list are placed inside panels, so these lines must stay below
    // the loops that create plGameInfo and plDelegationInfo.
    cmbSportEnroll = Combo(plGameInfo, "cmbSportEnroll");
    listDelegations = new TParaList(plDelegationInfo, "listDelegations", true);
    plDelegationInfo->layout()->addWidget(listDelegations);
    btnGroupAgeInfo = MakeButton(tabGames, "btnGroupAgeInfo");
    btnGroupAgeInfo->setFixedWidth(36);
    // A push button keeps a fixed height by default. The expanding vertical policy lets this
    // narrow one run the full height of the row.
    btnGroupAgeInfo->setSizePolicy(QSizePolicy::Fixed, QSizePolicy::Expanding);
    page->addWidget(btnGroupAgeInfo);

    pmSportFunc = Make<QMenu>(&paraPage.Form(), "pmSportFunc");
    // Each row gives the member that receives the action, its object name and its caption. The
    // captions are UTF-8 literals, hence fromUtf8() in the loop.
    const std::pair<QAction **, std::pair<const char *, const char *>> items[] = {
        {&mSportDelete, {"mSportDelete", "删除当前大项"}},
        {&mSportToInfo, {"mSportToInfo", "本项报名信息导入信息发布系统"}},
        {&mSportEntryTime, {"mSportEntryTime", "设置所有项目报名时间为本项时间"}},
        {&mSportJudgeTime, {"mSportJudgeTime", "设置所有项目报名测试时间为本项时间"}},
        {&mGroupDelete, {"mGroupDelete", "删除当前年龄组"}},
        {&mGroupDeleteEvent, {"mGroupDeleteEvent", "删除该年龄组所有小项设置"}},
        {&mEventDelete, {"mEventDelete", "删除当前小项"}},
        {&mEventScoreType, {"mEventScoreType", "本组小项全部设置为当前项计分模式"}},
        {&mEventLimited, {"mEventLimited", "本组小项全部设置为当前项限报人数"}},
        {&mEventResultType, {"mEventResultType", "本组小项全部设置为当前项报名成绩格式"}},
        {&mEventLimitedSport, {"mEventLimitedSport", "该大项所有小项全部设置为当前项限报人数"}}};
    for (const auto &[item, def] : items)
        *item = NamedWidgets::MakeMenuItem(pmSportFunc, def.first, QString::fromUtf8(def.second));
    pmRuleFunc = Make<QMenu>(&paraPage.Form(), "pmRuleFunc");
    // These two come last because the panels and both menus exist only from here on.
    buildGameParaPanels();
    buildGameWrites();
}

// Brings the page back to a blank state before it is shown: panels hidden, tree emptied, the
// requested game taken over. offerTreeItems(0) follows only when all of this is done.
void TParaGameSetup::PrepareGamesPage()
{
    for (QFrame *panel :
         {plGameInfo, plSportInfo, plGroupInfo, plEventInfo, plGroupAgeInfo, plDelegationInfo, plRankScore})
        panel->hide();
    for (QFrame *panel : {plGroupAgeInfo, plDelegationInfo, plRankScore})
        panel->setFixedWidth(400);
    // The tree's items die with it.
    ClickedTreeItem = nullptr;
    ExpandedTreeItem = nullptr;
    treeGameInfo->clear();
    if (TDM *dm = DM()) {
        // The request is used once: it is read and then zeroed. With PendingGameID 57 the page
        // opens on game 57 and hides plNewGame; the next call without a new request reads 0 and
        // shows plNewGame.
        CurrentGameID = dm->PendingGameID;
        dm->PendingGameID = 0;
    }
    plNewGame->setVisible(CurrentGameID <= 0);
    paraPage.ShowPage(tabGames);
    offerTreeItems(0);
}

void TParaGameSetup::FillGameChoices()
{
    TDM *dm = DM();
    const QString sportName = QStringLiteral("sportname");
    const JsonPtr sports = dm->CallCentralGet(QStringLiteral("APP_Get_Base_SportsList"), QString());
    // One read of the sports list serves both combos.
    paraPage.FillCombo(cmbSportEnroll, sports, sportName, false);
    paraPage.FillCombo(edtNewGame_Sport, sports, sportName, false);
    // The year comes from the server's clock and is asked for only when no game is set. With a
    // game id of 1 or more the query is given 0 and the extra call is saved.
    const int serverYear = CurrentGameID < 1 ? ParseInt(dm->GetServerDateTime(QStringLiteral("yyyy"))) : 0;
    {
        // Filling the combo must not announce index changes, which could start loading a game from
        // a half-filled list. The block ends at the brace, before an entry is chosen below.
        const QSignalBlocker blocker(cmbGames);
        dm->FillComboFromQueryEx(cmbGames, QStringLiteral("GameName"),
                                 ParaReq::GameListSql(dm->OrgID, CurrentGameID, serverYear), false,
                                 QStringLiteral("GameID"), &GameIDList);
        if (dm->GetLastCode() < 0)
            paraPage.Reads().Note();
    }
    // A single game is chosen at once and its handler called directly. With none or several the
    // index goes to -1, so the user has to pick one.
    if (cmbGames->count() == 1) {
        FillIndex(cmbGames, 0);
        cmbGamesChange();
    } else {
        FillIndex(cmbGames, -1);
    }
}
