// The entry window's life cycle: context, activation, the page's preparation for a mode
// and its small shared handlers.
#include "UForm_Entry.h"

#include "ButtonImages.h"
#include "CaptionText.h"
#include "DataModule.h"
#include "EntryRequests.h"
#include "EntryRules.h"
#include "EntryWidgets.h"
#include "ListItemData.h"
#include "NodeMenu.h"
#include "UrlPath.h"

#include <QAction>
#include <QCheckBox>
#include <QComboBox>
#include <QEvent>
#include <QKeyEvent>
#include <QLabel>
#include <QLineEdit>
#include <QListWidget>
#include <QMenu>
#include <QMouseEvent>
#include <QPushButton>
#include <QScrollArea>
#include <QSignalBlocker>
#include <QStackedWidget>
#include <QStyle>
#include <QTreeWidget>

#include <algorithm>

namespace {

// Keys with which a list moves its highlight from row to row.
bool IsRowMoveKey(int key)
{
    return key == Qt::Key_Up || key == Qt::Key_Down || key == Qt::Key_PageUp || key == Qt::Key_PageDown ||
           key == Qt::Key_Home || key == Qt::Key_End;
}

} // namespace

TFrmEntry::TFrmEntry(QWidget *parent)
    : TWorkForm(QStringLiteral("参赛报名"), parent)
    , Entries([](const QString &question) {
        TDM *d = DM();
        return d ? d->ConfirmYesNo(question) : 6;
    })
{
    // The widget pointers start as null in the class, so buildPage has to come before the steps
    // that dereference them. FormCreate runs last and puts the built and connected controls into
    // their starting state.
    buildPage();
    connectHandlers();
    holdDetails();
    FormCreate();
}

TFrmEntry::~TFrmEntry() = default;

// Searches the five menus in the order listed, so a name used in two of them gives the action of
// the earlier one. Items inside submenus are not found, because actions() holds a menu's direct
// entries only. The result is null when no name matches.
QAction *TFrmEntry::MenuItem(const QString &name) const
{
    for (QMenu *menu : {pmSport, pmSport_Judge, pmEntry, pmPairingDo, pmReport_Game})
        for (QAction *action : menu->actions())
            if (action->objectName() == name)
                return action;
    return nullptr;
}

// Takes a snapshot of the login and page state at the moment of the call; later changes of sport,
// athlete or event do not reach a context already taken. Without a data module the login fields
// keep the defaults of EntryCallContext, while the page's own fields are still filled.
EntryCallContext TFrmEntry::CallContext() const
{
    EntryCallContext ctx;
    if (const TDM *dm = DM()) {
        ctx.orgId = dm->OrgID;
        ctx.userId = dm->UserID;
        ctx.staffId = dm->StaffID;
        ctx.functionPass = dm->FunctionPass;
        ctx.userFlag = dm->UserFlag;
        ctx.userPower = dm->UserPower;
        ctx.serverYear = dm->ServerYear;
    }
    ctx.gameId = GameId;
    ctx.sportId = SportId;
    ctx.entryMode = EntryMode;
    ctx.testMode = TestMode;
    ctx.enrollYear = EnrollYear;
    ctx.athleteId = AthleteId;
    ctx.entrySportId = EntrySportId;
    ctx.eventId = EventId;
    ctx.delegationId = DelegationId;
    ctx.entryId = EntryId;
    ctx.enablePrepare = EnablePrepare;
    return ctx;
}

// A missing data module gives the same null as a failed call, so callers have one result to test
// before reading the reply.
JsonPtr TFrmEntry::SendEntryRequest(const Json &request)
{
    TDM *dm = DM();
    return dm ? dm->CallInterfaceSecure(EntryInterfaceName, QString(), request, false) : nullptr;
}

JsonPtr TFrmEntry::SendEntryWrite(const Json &request)
{
    TDM *dm = DM();
    return dm ? dm->CallInterfaceSecure(EntryInterfaceName, QString(), request, false) : nullptr;
}

void TFrmEntry::connectHandlers()
{
    LayoutForm->installEventFilter(this);
    sbEntryInfo->installEventFilter(this);
    TopToolBar->installEventFilter(this);
    edtEntryDelegations->installEventFilter(this);
    // Mouse moves over the rows are delivered to a list's viewport, not to the list, so the filter
    // sits there and eventFilter compares with the same viewport.
    ListEntry->viewport()->installEventFilter(this);
    ListPairing->viewport()->installEventFilter(this);

    connect(ListSports, &QListWidget::itemClicked, this, &TFrmEntry::ListSportsItemClick);
    connect(edtSportSearch, &QLineEdit::textChanged, this, &TFrmEntry::filterSports);
    // The row a menu opens on is chosen, as a click chooses it, when one of its items is picked, and
    // the row an arrow key lands on at once: the commands act on the row the user sees highlighted,
    // and a menu closed unchosen changes nothing. Away from the rows there is no menu: it would act
    // on the row chosen before. A list given no menu leaves its rows to the left click.
    BindNodeMenu(ListSports, this, [this](const QPoint &point, const QPoint &global) {
        if (!SportListMenu)
            return;
        // A persistent index follows its row while the menu is open and turns invalid if the row
        // is removed; a kept item pointer would dangle after a reload of the list.
        const QPersistentModelIndex row = ListSports->indexAt(point);
        SportListMenu->popup(global);
        if (ItemValue(ListSports->itemFromIndex(row), QStringLiteral("sportid")) != SportId)
            ChooseRowOnPick(SportListMenu, ListSports, row, [this, row] {
                QListWidgetItem *item = row.isValid() ? ListSports->itemFromIndex(row) : nullptr;
                chooseSport(item);
                // chooseSport returns nothing, so whether the choice took effect is read from
                // SportId, which must now equal the row's sportid.
                return item && ItemValue(item, QStringLiteral("sportid")) == SportId;
            });
    });
    // TitleMenu is read when the click comes, not when the signal is connected, so the menu
    // LoadEntryLists sets for the current mode is the one that opens.
    connect(lbFormTitle, &QWidget::customContextMenuRequested, this,
            [this](const QPoint &point) { popUpAt(TitleMenu, lbFormTitle, point); });
    connect(pmSport, &QMenu::aboutToShow, this, &TFrmEntry::pmSportPopup);
    connect(cmbEntryGroups, &QComboBox::currentIndexChanged, this, &TFrmEntry::cmbEntryGroupsChange);

    connect(ListAthletes, &QListWidget::itemClicked, this, &TFrmEntry::ListAthletesItemClick);
    connect(ListAthletes, &QListWidget::itemDoubleClicked, this, &TFrmEntry::ListAthletesDblClick);
    BindNodeMenu(ListAthletes, this, [this](const QPoint &, const QPoint &global) { pmReport_Game->popup(global); });

    connect(ListEntry, &QListWidget::itemClicked, this, &TFrmEntry::ListEntryItemClick);
    connect(ListEntry, &QListWidget::itemDoubleClicked, this, &TFrmEntry::ListEntryDblClick);
    // The list's look chooses the row under a right click, as a click chooses it, once an item is picked.
    BindNodeMenu(ListEntry, this, [this](const QPoint &, const QPoint &global) { pmEntry->popup(global); });
    EntryEventHook::Watch(this, {ListSports, ListEntry}, [this](QObject *watched, QEvent *event) {
        if (event->type() != QEvent::KeyRelease)
            return false;
        const auto *key = static_cast<QKeyEvent *>(event);
        // Holding an arrow key down sends auto-repeated releases for the rows passed. Skipping
        // them means that only the row on which the key is let go is chosen, instead of a load for
        // each row on the way.
        if (key->isAutoRepeat() || !IsRowMoveKey(key->key()))
            return false;
        if (watched == ListSports)
            chooseSport(ListSports->currentItem());
        else
            chooseEntryRow(ListEntry->currentItem());
        return false;
    });
    connect(ListPairing, &QListWidget::itemClicked, this, &TFrmEntry::ListPairingItemClick);
    // A pairing's menu is its click's own: a right click on a row chooses it as a click does, which
    // pops the menu up; the choice only names the entry the menu acts on.
    connect(ListPairing, &QWidget::customContextMenuRequested, this, [this](const QPoint &point) {
        if (QListWidgetItem *item = ListPairing->itemAt(point)) {
            ListPairing->setCurrentItem(item);
            ListPairingItemClick(item);
        }
    });
    connectEntryWriters();
    connectReportHandlers();
}

// The cases here only observe: each one breaks out of the switch, and the base class's filter then
// decides whether the event is consumed. A new case that returns early would keep its events from
// TWorkForm.
bool TFrmEntry::eventFilter(QObject *watched, QEvent *event)
{
    switch (event->type()) {
    case QEvent::Resize:
        if (watched == LayoutForm)
            LayoutFormResize();
        else if (watched == sbEntryInfo)
            sbEntryInfoResize();
        break;
    case QEvent::MouseButtonDblClick:
        if (watched == TopToolBar)
            TopToolBarDblClick();
        break;
    case QEvent::KeyRelease:
        if (watched == edtEntryDelegations)
            edtEntryDelegationsKeyUp(static_cast<QKeyEvent *>(event)->key());
        break;
    case QEvent::MouseMove: {
        const QPoint point = static_cast<QMouseEvent *>(event)->position().toPoint();
        if (watched == ListEntry->viewport())
            ListEntryMouseMove(point);
        else if (watched == ListPairing->viewport())
            ListPairingMouseMove(static_cast<QMouseEvent *>(event)->position());
        break;
    }
    default:
        break;
    }
    return TWorkForm::eventFilter(watched, event);
}

void TFrmEntry::chooseSport(QListWidgetItem *item)
{
    // Choosing the sport again would reload its athletes for nothing.
    if (!item || ItemValue(item, QStringLiteral("sportid")) == SportId)
        return;
    ListSports->setCurrentItem(item);
    // Setting the current item does not emit itemClicked, so the click's handler is called
    // directly.
    ListSportsItemClick(item);
}

// Unlike chooseSport, this does not compare with the row already shown: a key released on the same
// row runs the click handler again.
void TFrmEntry::chooseEntryRow(QListWidgetItem *item)
{
    if (!item)
        return;
    ListEntry->setCurrentItem(item);
    ListEntryItemClick(item);
}

// A null menu means that none belongs there now, as for the title in entry modes 2 and 3, and the
// click then does nothing.
void TFrmEntry::popUpAt(QMenu *menu, QWidget *over, const QPoint &point)
{
    if (menu)
        menu->popup(over->mapToGlobal(point));
}

void TFrmEntry::showPage(QWidget *page)
{
    Tab_Entry->setCurrentWidget(page);
}

void TFrmEntry::resetBigImage()
{
    plBigImage->hide();
    ImageBig->clear();
    ImageBigRotation = 0;
}

void TFrmEntry::filterSports(const QString &text)
{
    const QString wanted = text.trimmed();
    for (int i = 0; i < ListSports->count(); ++i) {
        QListWidgetItem *item = ListSports->item(i);
        // Rows are hidden rather than removed, so their data and order stay. Typing " Ball " keeps
        // the rows containing "ball" in any case, and a blank text shows every row again.
        item->setHidden(!wanted.isEmpty() && !item->text().contains(wanted, Qt::CaseInsensitive));
    }
}

// ==== context and activation ====================================================================

void TFrmEntry::OpenEntryForGame(int userType, const QString &userStaffId, int gameId, const QString &gameName,
                                 int entryMode, int testMode)
{
    // Only the context is stored here; nothing is loaded until ActivateEntryForm finds
    // ReloadPending set. The caller therefore sets the context first and activates the page
    // afterwards.
    ReloadPending = true;
    UserStaffId = userStaffId;
    UserType = userType;
    GameId = gameId;
    GameName = gameName;
    EntryMode = entryMode;
    TestMode = testMode;
}

// Drops the game but leaves EntryMode and TestMode as they were. With GameId 0, the next
// activation loads only if the mode kept from before is 2 or 3; otherwise ReloadPending stays set
// until a game is opened.
void TFrmEntry::SetEntryOrgContext(int userType, const QString &userStaffId)
{
    ReloadPending = true;
    UserType = userType;
    UserStaffId = userStaffId;
    GameId = 0;
    GameName.clear();
}

void TFrmEntry::ActivateEntryForm()
{
    NoteActivation(QStringLiteral("ActivateEntryForm"));
    plMsg_StaffDelegation->hide();
    plMsg_StaffType->hide();
    showPage(tabAthleteEntry);
    // One load is made per context: activating again without a new context keeps the lists as they
    // are. Modes 2 and 3 load even with GameId 0. LoadEntryLists must precede LoadEntryGameSports,
    // because it empties the sport list.
    if (ReloadPending && (GameId >= 1 || EntryMode == 2 || EntryMode == 3)) {
        LoadEntryLists();
        LoadEntryGameSports();
        ReloadPending = false;
    }
}

void TFrmEntry::loadCentralLists()
{
    TDM *dm = DM();
    if (!dm)
        return;
    {
        // The blocker lasts to the closing brace, so clearing, refilling and deselecting emit no
        // index change that could pass for the user's choice. A null reply leaves the combo empty.
        const QSignalBlocker blocker(cmbSchoolGrade);
        cmbSchoolGrade->clear();
        const JsonPtr reply = dm->CallCentralGet(QStringLiteral("APP_Get_EnrollGrade_List"), QString());
        if (reply) {
            QString message;
            const int n = dm->GetRowCount(reply, message);
            for (int i = 0; i < n; ++i)
                cmbSchoolGrade->addItem(dm->ReadRowText(reply, i, QStringLiteral("enrollgrade")));
        }
        // Adding the first item to an empty combo selects it, so the selection has to be removed
        // explicitly.
        cmbSchoolGrade->setCurrentIndex(-1);
    }
    loadStaffTypes(QStringLiteral("APP_Get_EntryStaffType_List"));
}

// Resets the page for the stored context before its sports are read. The part up to the judge
// branch applies to every mode; modes 2 and 3 return from that branch, and the athlete lists,
// filters and panels after it are set up for the other modes only.
void TFrmEntry::LoadEntryLists()
{
    plDownloadPhotos->hide();
    const bool judgeMode = EntryMode == 2 || EntryMode == 3;
    if (GameId > 0 && !judgeMode)
        loadCentralLists();

    lbFormTitle->setText(NameThenCaption(GameName, EntryTitleSuffix(EntryMode, TestMode)));
    TitleMenu = judgeMode ? nullptr : pmReport_Game;

    resetBigImage();
    plEntryPhoto->hide();
    btnQuerySchoolCard->hide();
    btnUploadSchoolCard->hide();
    btnZoomSchoolCard->hide();
    imgShowSchoolCard->hide();
    // Nothing of the game or the athlete shown before: their counts, the entry tree and its panel.
    for (QLabel *count : {lbSportCounts, lbAthleteCounts, lbEntryCounts, lbStaffCounts})
        count->clear();
    ListSports->clear();
    treeEntryAthletes->clear();
    Layout_AthleteInfo_Result->hide();
    // A pairing panel left open for the previous game would keep the lists locked.
    closePairingPanel();

    if (judgeMode) {
        plEntryLeft->setFixedWidth(400);
        plJudgeList->setFixedWidth(300);
        showPage(tabJudgeEntry);
        ListJudges->clear();
        SportListMenu = pmSport_Judge;
        return;
    }
    plEntryLeft->setFixedWidth(280);
    ListAthletes->clear();
    // The shown row is a place in ListEntry, which means nothing once the rows are gone, so it is
    // forgotten before the list is emptied.
    ShownEntryRow.clear();
    ListEntry->clear();
    showPage(tabAthleteEntry);
    const TDM *dm = DM();
    // Without a data module the filter rules are asked with flag and power 0.
    const int userFlag = dm ? dm->UserFlag : 0;
    const int userPower = dm ? dm->UserPower : 0;
    edtEntryDelegations->setVisible(ShowsDelegationFilter(userFlag, userPower));
    cmbEntryGroups->setVisible(ShowsGroupFilter(userFlag));
    // SportListMenu is both an enum from EntryRules.h and this class's menu pointer. Before "::"
    // the compiler looks for types and namespaces only, so the case labels name the enum, while
    // the assignments set the pointer.
    switch (SportListMenuFor(UserType, TestMode)) {
    case SportListMenu::Sport:
        SportListMenu = pmSport;
        break;
    case SportListMenu::Report:
        SportListMenu = pmReport_Game;
        break;
    case SportListMenu::None:
        SportListMenu = nullptr;
        break;
    }
    for (QWidget *panel : {Layout_Result, Layout_Entry, Layout_EntryDelete, Layout_Delegation, Layout_AthleteInfo,
                           Layout_PairingList})
        panel->hide();
    btnSave_Athlete->hide();
}

// Signals are not blocked here, so a box that was checked emits its toggled signal when cleared.
void TFrmEntry::ClearEntryFlags()
{
    edtPairName->clear();
    for (QCheckBox *box : {chkReserved, chkNonQuota, chkSpecial, chkSubstitute, chkTeam, chkNationalRank, chkUnited})
        box->setChecked(false);
    imgShowSchoolCard->hide();
}

void TFrmEntry::FormCreate()
{
    if (TDM *dm = DM())
        SetButtonImages(this, dm->ImageList1);
    Layout_AthleteInfo_Result->hide();
    plDownloadPhotos->hide();
    {
        const QSignalBlocker blocker(cmbListType);
        cmbListType->clear();
        SpecialListTypes.clear();
        // SpecialListTypes runs parallel to the combo: the code at an index belongs to the text at
        // that index, so both are cleared and filled together. Index 4, for example, holds "103",
        // which by the rule of SpecialListOf is white list 103 - 100 = 3, while index 0 holds "9",
        // black list 9. Reordering one without the other would pair a title with the wrong list.
        const std::pair<const char *, const char *> types[] = {
            {"不符合参赛资格黑名单", "9"},     {"体能测试不合格黑名单", "2"},
            {"文化考试不合格黑名单", "3"},     {"体能测试抽查不合格黑名单", "1"},
            {"不占单位报名名额白名单", "103"}, {"省内户籍参赛次数限制白名单", "102"},
            {"外省户籍参赛次数限制白名单", "101"}};
        for (const auto &[text, code] : types) {
            cmbListType->addItem(QString::fromUtf8(text));
            SpecialListTypes << QString::fromLatin1(code);
        }
    }
    {
        const QSignalBlocker blocker(cmbHandleType);
        cmbHandleType->clear();
        cmbHandleType->addItems({QStringLiteral("横拍"), QStringLiteral("直拍"), QStringLiteral("颗粒"),
                                 QStringLiteral("其他")});
        // Without this the first grip would appear as chosen before any athlete's value is known.
        cmbHandleType->setCurrentIndex(-1);
    }
    plEntryPhoto->hide();
    btnQuerySchoolCard->hide();
    btnUploadSchoolCard->hide();
    btnZoomSchoolCard->hide();
    plEntryPhoto->move(100, 200);
    imgShowSchoolCard->hide();
    resetBigImage();
    for (QWidget *panel : {Layout_Result, Layout_Entry, Layout_EntryDelete, Layout_Delegation, Layout_AthleteInfo,
                           Layout_PairingList})
        panel->hide();
    hideRowCommands();
}

void TFrmEntry::FormClose() {}

void TFrmEntry::PageLeft()
{
    // The pairing panel locks the sport, athlete and event lists; the page is not left locked.
    closePairingPanel();
    stopListDrop();
}

void TFrmEntry::LayoutFormResize()
{
    // Both limits are strict: a form 861 high gets a 60 pixel bar and one 860 high gets 40, and
    // the event column is 240 wide at 999 and 270 at 1000. The sport picture stays a square as
    // high as the bar.
    const int side = LayoutForm->height() > 860 ? 60 : 40;
    TopToolBar->setFixedHeight(side);
    ImageSport->setFixedSize(side, side);
    sbEntryEvents->setFixedWidth(LayoutForm->width() < 1000 ? 240 : 270);
}

void TFrmEntry::sbEntryInfoResize()
{
    // The column keeps clear of the box's frame and of its vertical bar, shown or not, so that a
    // long record scrolls down and never runs under the bar or sideways.
    const int width = sbEntryInfo->width();
    const int bar = sbEntryInfo->style()->pixelMetric(QStyle::PM_ScrollBarExtent, nullptr, sbEntryInfo);
    // Frame and bar together: a box 400 wide with a 1 pixel frame and a 16 pixel bar gives 400 -
    // 398 + 16 = 18, so the column becomes 382. At least 10 pixels are kept free, and a box
    // narrower than 260 gets a column of 260.
    const int beside = sbEntryInfo->width() - sbEntryInfo->contentsRect().width() + bar;
    Layout_AthleteInfo_Result->setFixedWidth(width < 260 ? 260 : width - std::max(10, beside));
}

void TFrmEntry::TopToolBarDblClick()
{
    const TDM *dm = DM();
    // The list page opens only for user flag 22 with a power of 9 or more; for other users the
    // double click does nothing, with no message.
    if (!dm || dm->UserFlag != 22 || dm->UserPower <= 8)
        return;
    showPage(tabBlackList_Athlete);
    // Filling the combo in FormCreate left its first item selected; clearing the choice keeps the
    // page from opening with a list type the user did not pick.
    cmbListType->setCurrentIndex(-1);
}
