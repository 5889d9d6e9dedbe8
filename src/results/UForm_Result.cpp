// The results window's shell: construction, form events, setters, access mode, title line and
// the result-document entries.
#include "UForm_Result.h"

#include "ButtonImages.h"
#include "CaptionText.h"
#include "DataModule.h"
#include "FileDropFrame.h"
#include "Frame_ImageProcess.h"
#include "Frame_LED.h"
#include "IDCardFmx.h"
#include "ListItemDelegate.h"
#include "NodeMenu.h"
#include "ResultPageRules.h"
#include "ShellOpen.h"
#include "VRS_Function.h"
#include "led/ResultLedPanel.h"
#include "onsite/ResultOnSitePage.h"
#include "plans/ResultCoachPlans.h"
#include "verify/ResultCheckIn.h"

#include <QAction>
#include <QCheckBox>
#include <QComboBox>
#include <QFileInfo>
#include <QLabel>
#include <QLineEdit>
#include <QListWidget>
#include <QMenu>
#include <QMouseEvent>
#include <QPushButton>
#include <QRadioButton>
#include <QStackedWidget>
#include <QTreeWidget>

using namespace ResultRules;

// The order of the steps matters: buildPages comes first because the connections below use the
// widgets it makes, and FormCreate comes last because it puts the finished, connected page into
// its idle state.
TFrmResult::TFrmResult(QWidget *parent)
    : TWorkForm(QStringLiteral("竞赛成绩"), parent)
    , Entries([](const QString &question) {
        // With no data module there is nobody to ask, so the question is answered with a fixed 6
        // instead of the result of ConfirmYesNo.
        TDM *d = DM();
        return d ? d->ConfirmYesNo(question) : 6;
    })
{
    buildPages();
    // Both clients carry the program's keys from the start; the on-site one first.
    for (std::unique_ptr<TSQLServerFunc> *client : {&OnSiteClient, &DocClient}) {
        *client = std::make_unique<TSQLServerFunc>();
        (*client)->SetSignKey(TDM::GetSignKey());
        (*client)->SetEncryptKey(TDM::GetEncryptKey());
        (*client)->SetDocumentSinks({[this](const QString &target) { return openDocument(target); }, DocumentsFolder,
                                     [](const QString &name) { return SafeFileName(name); }});
    }

    holdScheduleEntry();
    followLists();
    // This signal also fires when code changes the index. That is why fillSportList and
    // StartResultControlMode block the combo's signals while they set it.
    connect(cmbGameSport, &QComboBox::currentIndexChanged, this, [this] { cmbGameSportChange(); });
    connect(treeDocCatalog, &QTreeWidget::itemClicked, this, [this] { treeDocCatalogClick(); });
    BindNodeMenu(treeDocCatalog, this, [this](const QPoint &pos, const QPoint &global) {
        // The menu prints for the node under the pointer: another node is clicked when a printout
        // is picked, so a menu closed unchosen loads nothing. Away from the nodes there is none.
        const QPersistentModelIndex at = treeDocCatalog->indexAt(pos);
        // popup returns without waiting for a choice, so the step after it runs while the menu is
        // still open. For the node already loaded (DocCatalogNode) no click has to be arranged.
        pmReport->popup(global);
        if (at != DocCatalogNode)
            ChooseRowOnPick(pmReport, treeDocCatalog, at, [this, at] {
                // The tree may be refilled while the menu is open. The persistent index turns
                // invalid when its row is removed, and the pick is then refused instead of landing
                // on another node.
                if (!at.isValid())
                    return false;
                treeDocCatalog->setCurrentIndex(at);
                treeDocCatalogClick();
                // The click handler may leave another node loaded, so success is judged by what
                // DocCatalogNode holds afterwards, not by the click having been made.
                return DocCatalogNode == at;
            });
    });
    connect(ListSchdules, &QListWidget::itemClicked, this,
            [this](QListWidgetItem *item) { ListSchdulesItemClick(item); });
    for (QListWidget *list : {ListSchdules, ListNotices}) {
        auto *delegate = list->findChild<ListItemDelegate *>();
        // Mouse events of a list arrive at its viewport, not at the list itself, so the filter
        // sits there and eventFilter compares against the viewports.
        list->viewport()->installEventFilter(this);
        // The list's look has chosen the pressed row as a click does: the menu acts on it.
        connect(delegate, &ListItemDelegate::ButtonClicked, this, [this, list](const QModelIndex &, const QPoint &pos) {
            // The two handlers expect different coordinates. The schedule handler gets a point in
            // its viewport, with the delegate's MenuOffsetY taken off first, while the notice
            // handler gets the global position unchanged.
            if (list == ListSchdules)
                ListSchdulesButtonClick(
                    ListSchdules->viewport()->mapFromGlobal(pos - QPoint(0, ListItemDelegate::MenuOffsetY)));
            else
                ListNoticesButtonClick(pos);
        });
    }
    connect(mResultDoc_Download, &QAction::triggered, this, [this] { mResultDoc_DownloadClick(); });
    connect(mResultDoc_Confirm, &QAction::triggered, this, [this] { mResultDoc_ConfirmClick(); });
    connect(mResultDoc_Cancel, &QAction::triggered, this, [this] { mResultDoc_CancelClick(); });
    connect(mRankList_Confirm, &QAction::triggered, this, [this] { mRankList_ConfirmClick(); });
    connect(mRankList_Cancel, &QAction::triggered, this, [this] { mRankList_CancelClick(); });
    connect(mScheduleDelete, &QAction::triggered, this, [this] { mScheduleDeleteClick(); });
    connect(mSchduleModify, &QAction::triggered, this, [this] { mSchduleModifyClick(); });
    connect(btnAddSchedule, &QPushButton::clicked, this, [this] { btnAddScheduleClick(); });
    connect(btnSaveSchedule, &QPushButton::clicked, this, [this] { btnSaveScheduleClick(); });
    connect(btnDeleteSchdule, &QPushButton::clicked, this, [this] { btnDeleteSchduleClick(); });
    // Both drop frames share one acceptance test, but a drop runs a separate handler for each
    // frame.
    for (FileDropFrame *target : {dtResultDoc, dtResultDoc2})
        target->OnDragOver = [this](const QStringList &files) { return DropAccepted(files); };
    dtResultDoc->OnDrop = [this](const QStringList &files) { dtResultDocDragDrop(files); };
    dtResultDoc2->OnDrop = [this](const QStringList &files) { dtResultDoc2DragDrop(files); };

    connect(ListNotices, &QListWidget::itemClicked, this,
            [this](QListWidgetItem *item) { ListNoticesItemClick(item); });
    connect(pmFunc_Notice, &QMenu::aboutToShow, this, [this] { pmFunc_NoticePopup(); });
    connect(mNotice_Download, &QAction::triggered, this, [this] { mNotice_DownloadClick(); });
    connect(mNotice_Delete, &QAction::triggered, this, [this] { mNotice_DeleteClick(); });
    connect(chkAllNotices, &QCheckBox::toggled, this, [this] { chkAllNoticesChange(); });
    connect(btnOpen_Notice, &QPushButton::clicked, this, [this] { btnOpen_NoticeClick(); });
    connect(edtNoticeSearch, &QLineEdit::textChanged, this, [this](const QString &text) {
        for (int i = 0; i < ListNotices->count(); ++i) {
            QListWidgetItem *item = ListNotices->item(i);
            // The tab keeps the two parts apart, so a match can't run from one into the other:
            // with text "A" and detail "B", searching "AB" finds nothing.
            const QString all = item->text() + u'\t' + item->data(ListDetailRole).toString();
            // Rows are hidden, not removed, so row numbers and item data stay as they are, and an
            // empty search shows the whole list again.
            item->setHidden(!text.isEmpty() && !all.contains(text, Qt::CaseInsensitive));
        }
    });
    DropTarget1->OnDragOver = [this](const QStringList &files) { return DropTarget1DragOver(files); };
    DropTarget1->OnDrop = [this](const QStringList &files) { DropTarget1DragDrop(files); };
    coachPlans->Bind();
    // The topic itself is the context object, so this connection ends when the topic is destroyed,
    // which happens before the rest of the form goes.
    connect(treeArrangeEvent, &QTreeWidget::itemClicked, coachPlans,
            [plans = coachPlans] { plans->treeCoachsClick(); });
    connectImportPanel();
    connectScoreMenus();
    onSite->Bind();
    FormCreate();
}

// Left alone, the members would be destroyed after this body in reverse order of declaration. The
// explicit steps fix the order whatever the header says. Topics can hold the reference
// OnSiteResults gives them, so they have to go before that client.
TFrmResult::~TFrmResult()
{
    // The topics go while the form they see and its clients stand; then the clients, the document
    // client first, then the rest of the form.
    DestroyTopics();
    DocClient.reset();
    OnSiteClient.reset();
}

void TFrmResult::FormCreate()
{
    if (TDM *dm = DM())
        SetButtonImages(this, dm->ImageList1);
    activatePage(tabResultDoc);
    if (coachPlans->rdOrderCoach)
        coachPlans->rdOrderCoach->setChecked(true);
    if (coachPlans->raOrderYearMonth)
        coachPlans->raOrderYearMonth->setChecked(false);
    // The text marks its line break with a carriage return, which is turned into the newline that
    // the label breaks on.
    lbTarget2_Title->setText(
        QStringLiteral("成绩文档命名规则：\r赛事项目(大项性别年龄组小项)及文档类别(秩序单成绩公告名次"
                       "公告)-赛程或场次标识(预赛决赛)-比赛日期-比赛时间.PDF")
            .replace(u'\r', u'\n'));
    lbTarget1_Title->setText(QStringLiteral("未选定日程项"));
    dtResultDoc2->setEnabled(false);
    TimerSchoolScore->stop();
    chkAutoSchoolScore->hide();
    checkIn->lbStaffGroupNo->hide();
}

// Closing leaves the form alive: it serves the whole run and opens again.
void TFrmResult::FormClose()
{
    TimerSchoolScore->stop();
    checkIn->myIDCardFrame->ResetIDCardReader();
}

// True means the current entries may be replaced. While the on-site page is showing, both
// questions have to be passed; the grid's comes first, and a refusal there ends the matter without
// asking the second one.
bool TFrmResult::EntryMayGo()
{
    // The on-site grid's typed results ask the grid's own question; the entries the page holds ask
    // the page's.
    if (TabControl1->currentWidget() == onSite->tabResultVRS && !onSite->ResultsMayGo())
        return false;
    return Entries.MayReplace();
}

void TFrmResult::FormHide()
{
    // The box is cleared together with the timer so that it doesn't show automatic scoring as on
    // while nothing is running.
    if (TimerSchoolScore->isActive()) {
        chkAutoSchoolScore->setChecked(false);
        TimerSchoolScore->stop();
    }
    // The reader is reset only while it is reading, unlike in FormClose, which resets it
    // regardless.
    if (checkIn->myIDCardFrame->IsIDCardReading())
        checkIn->myIDCardFrame->ResetIDCardReader();
}

// Leaving the page does everything that hiding does and then lets the check-in topic do its own
// leaving.
void TFrmResult::PageLeft()
{
    FormHide();
    checkIn->LeavePage();
}

// Watches without consuming, except for the double click on Panel1. The stored position is
// relative to the watched widget, so popupAt must be given that same widget as its base.
bool TFrmResult::eventFilter(QObject *watched, QEvent *event)
{
    if (event->type() == QEvent::MouseMove) {
        // Item menus open where the pointer last was over the list or the schedule panel.
        if (watched == ListSchdules->viewport() || watched == ListNotices->viewport() || watched == Panel1) {
            const QPointF p = static_cast<QMouseEvent *>(event)->position();
            ListMouseX = int(p.x());
            ListMouseY = int(p.y());
        }
    } else if (event->type() == QEvent::MouseButtonDblClick && watched == Panel1) {
        // The position is stored before the handler runs, so a menu opened from it appears at the
        // double click even if no move event came before.
        const QPointF p = static_cast<QMouseEvent *>(event)->position();
        ListMouseX = int(p.x());
        ListMouseY = int(p.y());
        Panel1DblClick();
        // Returning true ends the event here, so Panel1 does not handle the double click a second
        // time.
        return true;
    } else if (event->type() == QEvent::Resize && watched == TabControl1) {
        TabControl1Resize();
    }
    return TWorkForm::eventFilter(watched, event);
}

void TFrmResult::popupAt(QMenu *menu, QWidget *over, int dx, int dy)
{
    // The offsets are added in the widget's own coordinates before mapping. With the pointer last
    // at (40, 25) and offsets 0 and 10, the menu opens at the screen position of (40, 35). The
    // result is kept in LastMenuPos.
    LastMenuPos = over->mapToGlobal(QPoint(ListMouseX + dx, ListMouseY + dy));
    menu->popup(LastMenuPos);
}

// A document the service sent or named: opened, or the user is told where it is.
bool TFrmResult::openDocument(const QString &target)
{
    TDM *dm = DM();
    const QFileInfo file(target);
    // Only an absolute path to an existing file goes to the data module, and that counts as opened
    // whatever happens there. Anything else, including an absolute path whose file is gone, is
    // tried through the shell, and the message appears if that fails too.
    if (file.isAbsolute() && file.isFile()) {
        dm->OpenSavedDocument(target);
        return true;
    }
    if (ShellOpen(target))
        return true;
    dm->ShowMessage(QStringLiteral("无法打开文档：") + target);
    return false;
}

// ---- setters --------------------------------------------------------------------------------

void TFrmResult::SetNoticeKind(int kind)
{
    // The kind is stored first because SetFormTitle reads it to build the title.
    NoticeKind = kind;
    SetFormTitle(QString());
}

void TFrmResult::SetCoachPlanSchool(const QString &schoolID, const QString &schoolName)
{
    coachPlans->SetCoachPlanSchool(schoolID, schoolName);
}

void TFrmResult::SetCoachPlanUnit(const QString &unit)
{
    coachPlans->SetCoachPlanUnit(unit);
}

// Has to run before StartResultControlMode or StartResultQueryMode, which read GameID and GameName
// from here. It loads nothing itself. An empty name is allowed: both modes then take the name from
// the game's database row.
void TFrmResult::SetResultDocGame(int gameId, const QString &gameName)
{
    GameID = gameId;
    GameName = gameName;
    ScheduleLevel = -1;
    // Another game, or the same one opened again: nothing of an item chosen before stays.
    forgetScheduleChoice();
    plResultDoc_ArrangeInfo->setEnabled(false);
    btnAddSchedule->setEnabled(false);
    btnSaveSchedule->setEnabled(false);
    dtResultDoc->setEnabled(false);
    dtResultDoc2->setEnabled(false);
}

// Hands the game to the on-site topic. GameID and GameName, which the document page uses, are not
// set here.
void TFrmResult::SetOnSiteGame(int gameId, const QString &gameName)
{
    ScheduleLevel = -1;
    onSite->SetOnSiteGame(gameId, gameName);
}

void TFrmResult::StartOnSiteResultMode()
{
    NoteActivation(QStringLiteral("StartOnSiteResultMode"));
    // The page has to be current before SetAccessMode, which builds the title and shows or hides
    // panels for the current page only.
    activatePage(onSite->tabResultVRS);
    SetAccessMode(3);
    bindResultsClient(*OnSiteClient, 1);
    // The result-documents page goes back to its idle state.
    dtResultDoc->setEnabled(false);
    dtResultDoc2->setEnabled(false);
    lbTarget1_Title->setText(QStringLiteral("未选定日程项"));
    HasAwardEvents = false;
    // Started last, so that the topic finds its page showing and its client bound to the user.
    onSite->StartOnSiteResultMode();
}

// ---- access mode and title -------------------------------------------------------------------

static Page PageOf(const TFrmResult &form)
{
    const QWidget *current = form.TabControl1->currentWidget();
    const std::pair<QWidget *, Page> pages[] = {{form.tabNotice, Page::Notice},
                                                {form.tabArrange, Page::Arrange},
                                                {form.CoachPlans()->tabCoachPlan, Page::CoachPlan},
                                                {form.tabCommonDoc, Page::CommonDoc},
                                                {form.tabRankList, Page::RankList},
                                                {form.tabResultDoc, Page::ResultDoc},
                                                {form.CheckIn()->tabVerify, Page::Verify},
                                                {form.OnSitePage()->tabResultVRS, Page::ResultVRS}};
    for (const auto &[page, kind] : pages)
        if (page == current)
            return kind;
    // A page that is not in the table is treated as the rank list, so a new tab needs its own
    // entry above to get its own title.
    return Page::RankList;
}

void TFrmResult::SetFormTitle(const QString &subTitle)
{
    const TDM *dm = DM();
    // Without a data module the organisation's function type counts as 0. FormTitle decides text,
    // size and colour together.
    const Title title = FormTitle(PageOf(*this), AccessMode, NoticeKind, dm ? dm->OrgFuncType : 0, subTitle);
    // The label's font and palette are copied, changed in one property and set back, so its other
    // settings survive.
    QFont font = lbFormTitle->font();
    font.setPointSize(title.pointSize);
    lbFormTitle->setFont(font);
    QPalette palette = lbFormTitle->palette();
    palette.setColor(QPalette::WindowText, title.color);
    lbFormTitle->setPalette(palette);
    lbFormTitle->setText(title.text);
}

// Mode 3 manages; any other value, such as the 4 of the query modes, hides the managing controls.
// It also rewrites the title, so a caller with a title of its own must set it afterwards.
void TFrmResult::SetAccessMode(int mode)
{
    AccessMode = mode;
    SetFormTitle(QString());
    QWidget *page = TabControl1->currentWidget();
    const bool manage = mode == 3;
    if (page == tabNotice) {
        plFunc_Notice->setVisible(manage);
    } else if (page == coachPlans->tabCoachPlan) {
        if (coachPlans->plFunc_Plan)
            coachPlans->plFunc_Plan->setVisible(manage);
    } else if (page == tabResultDoc) {
        plDocFunc->setVisible(manage);
        plResultArrange_Func->setVisible(manage);
        mTeamScoreSport->setVisible(manage);
        mSchoolScore->setVisible(manage);
    }
}

void TFrmResult::activatePage(QWidget *page)
{
    TabControl1->setCurrentWidget(page);
}

void TFrmResult::TabControl1Resize()
{
    checkIn->FitDesk();
}

// ---- result-document entries -------------------------------------------------------------------

// Every request of a results client carries the user's identity; long imports run the main
// window's waiting panel.
void TFrmResult::bindResultsClient(TSQLServerFunc &client, int arrangeMode)
{
    TDM *dm = DM();
    client.SetArrangeMode(arrangeMode);
    client.SetUser(dm->OrgID, dm->UserID, dm->StaffID, dm->FunctionPass);
    if (dm->ProgressHook)
        client.SetOnWorkProgress(dm->ProgressHook);
    // The hook and InterfaceFunc are read through dm when a call starts, not at binding, so later
    // changes to them take effect. The data module must therefore outlive the client's calls. An
    // unset hook leaves the client's callback as it was.
    if (dm->BeforeCallHook)
        client.SetOnWorkStart([dm] { dm->BeforeCallHook(dm->InterfaceFunc.get()); });
    if (dm->AfterCallHook)
        client.SetOnWorkEnd([dm] { dm->AfterCallHook(dm->InterfaceFunc.get()); });
}

void TFrmResult::bindDocClient()
{
    bindResultsClient(*DocClient, 0);
    // An organisation the central host does not know leaves every document call without a
    // server: the user is told now, not left with an empty page.
    if (!DocClient->IsOrgSet())
        DM()->ShowMessage(DocClient->GetLastMessage());
}

// Changing requests go with the pass just read, not the one the client was bound with.
void TFrmResult::refreshDocClientPass()
{
    DocClient->SetFunctionPass(DM()->GetFunctionPass());
}

void TFrmResult::StartResultControlMode()
{
    NoteActivation(QStringLiteral("StartResultControlMode"));
    TDM *dm = DM();
    // Page, access mode and client binding come in this order: the mode acts on the current page,
    // and the queries below need a bound client.
    activatePage(tabResultDoc);
    SetAccessMode(3);
    bindDocClient();
    HasAwardEvents = false;
    dm->GetFunctionPass();

    // Both flags start as false, so a failed query or a missing game row leaves the school and
    // county entries hidden.
    bool needSchool = false, needCounty = false;
    if (DocClient->OpenQuery(QStringLiteral("NeedSchoolScore;NeedCountyScore;GameName"),
                             GameRowSql(dm->GameOrgID, GameID)) == 0 &&
        DocClient->RecordCount() > 0) {
        // The values are copied into locals now, because the same client opens further queries
        // below.
        DocClient->First();
        needSchool = DocClient->FieldByName(QStringLiteral("NeedSchoolScore"))->AsBoolean();
        needCounty = DocClient->FieldByName(QStringLiteral("NeedCountyScore"))->AsBoolean();
        if (GameName.isEmpty())
            GameName = DocClient->FieldByName(QStringLiteral("GameName"))->AsString().trimmed();
    }
    // Must come after SetAccessMode, which would otherwise overwrite this text with the general
    // title.
    lbFormTitle->setText(NameThenCaption(GameName, QStringLiteral("-综合成绩处理及赛事信息发布控制")));

    TimerSchoolScore->stop();
    chkAutoSchoolScore->setChecked(false);
    // Automatic school scoring is offered from a power of 99 upwards, and only for a game that
    // needs school scores.
    chkAutoSchoolScore->setVisible(dm->UserPower > 98 && needSchool);
    // Replaces the visibility that SetAccessMode gave this entry a moment ago, since here the
    // game's own flag decides too.
    mSchoolScore->setVisible(needSchool);
    mSumScoreCounty->setVisible(needCounty && AccessMode == 3);
    mPrnScoreCounty->setVisible(needCounty);
    mPrnGeneralScoreCounty->setVisible(needCounty);

    if (DocClient->OpenQuery(QStringLiteral("Counts"), AwardCountSql(dm->GameOrgID, GameID)) == 0 &&
        DocClient->RecordCount() > 0) {
        DocClient->First();
        HasAwardEvents = DocClient->FieldByName(QStringLiteral("Counts"))->AsInteger() > 0;
    }
    bool ownSports = false;
    // The count is asked for only up to power 6: at 6 it is queried, while at 7 ownSports stays
    // false. The result is passed to SportListSql, which builds the combo's query.
    if (dm->UserPower <= 6 &&
        DocClient->OpenQuery(QStringLiteral("Counts"), OwnSportCountSql(dm->GameOrgID, dm->StaffID)) == 0 &&
        DocClient->RecordCount() > 0) {
        DocClient->First();
        ownSports = DocClient->FieldByName(QStringLiteral("Counts"))->AsInteger() > 0;
    }
    fillSportList(ownSports);

    treeDocCatalog->clear();
    dtResultDoc->setEnabled(false);
    dtResultDoc2->setEnabled(false);
    lbTarget1_Title->setText(QStringLiteral("未选定日程项"));
    lbGameName->setText(GameName);
    plResult_Left->setFixedWidth(330);
    // A single sport is chosen for the user. With the signals blocked, the sport's handler runs
    // once, through the direct call, instead of twice.
    if (cmbGameSport->count() == 1) {
        const QSignalBlocker block(cmbGameSport);
        cmbGameSport->setCurrentIndex(0);
        cmbGameSportChange();
    }
    showListResults();
    btnAddSchedule->setEnabled(true);
    btnSaveSchedule->setEnabled(false);
    btnDeleteSchdule->setEnabled(false);
    // The form lives through the whole run, so ticks left from an earlier opening have to be
    // cleared here.
    for (QCheckBox *box :
         {chkRankDelegation, chkRankPlace, chkRankResult, chkRecorderType, chkRankAthlete, chkRankGender, chkRankGroup,
          chkRankEvent, chkRankDate, chkRankTime, chkRankRound, chkRankMatch, chkRankHeatNo, chkRankLaneNo})
        box->setChecked(false);
    cmbImportType->setCurrentIndex(0);
}

// The figures for this page are read through the data module's QueryRows, not through DocClient as
// in the control mode. The client is still bound, since the document calls go through it.
void TFrmResult::StartResultQueryMode()
{
    NoteActivation(QStringLiteral("StartResultQueryMode"));
    TDM *dm = DM();
    activatePage(tabResultDoc);
    SetAccessMode(4);
    bindDocClient();

    bool needCounty = false;
    const QString fields = QStringLiteral("NeedSchoolScore;NeedCountyScore;GameName");
    if (const JsonPtr rows = dm->QueryRows(fields, GameRowSql(dm->GameOrgID, GameID)); rows && !rows->empty()) {
        // Read as a flag: "0" asks for no county tables.
        needCounty = AsBoolean(TDM::ReadArrayText(rows, 0, QStringLiteral("NeedCountyScore")));
        if (GameName.isEmpty())
            GameName = TDM::ReadArrayText(rows, 0, QStringLiteral("GameName")).trimmed();
    }
    lbFormTitle->setText(NameThenCaption(GameName, QStringLiteral("-综合成绩及赛事信息发布查询")));
    // Scoring entries are hidden whatever the game needs. Only the two county printouts depend on
    // its county flag.
    mTeamScoreSport->setVisible(false);
    mSchoolScore->setVisible(false);
    mSumScoreCounty->setVisible(false);
    mPrnScoreCounty->setVisible(needCounty);
    mPrnGeneralScoreCounty->setVisible(needCounty);

    bool ownSports = false;
    if (dm->UserPower <= 6) {
        const JsonPtr rows = dm->QueryRows(QStringLiteral("Counts"), OwnSportCountSql(dm->GameOrgID, dm->StaffID));
        ownSports = TDM::ReadArrayInt(rows, 0, QStringLiteral("Counts")) > 0;
    }
    const JsonPtr counted = dm->QueryRows(QStringLiteral("Counts"), ArrangedSportCountSql(dm->GameOrgID, GameID));
    const int sports = TDM::ReadArrayInt(counted, 0, QStringLiteral("Counts"));
    // A small game, up to 5 arranged sports, gets its event tree at once. From 6 on, the tree
    // stays empty and the sport combo is filled for the user to start from.
    if (sports < 6) {
        dm->LoadArrangedEventTree(treeDocCatalog, dm->GameOrgID, GameID, QString(), &ScheduleLevel);
    } else {
        fillSportList(ownSports);
        treeDocCatalog->clear();
    }
    plResultDoc_ArrangeInfo->setEnabled(false);
    btnAddSchedule->setEnabled(false);
    btnSaveSchedule->setEnabled(false);
    btnDeleteSchdule->setEnabled(false);
    EditorSportID = QStringLiteral("XX");
    EditorScheduleID = QStringLiteral("XX");
    // Nothing of a node or list from an earlier game may stay behind, as the form is reused.
    NodeOrgID.clear();
    NodeGameID.clear();
    NodeSportID.clear();
    NodeScheduleID.clear();
    NodeSportName.clear();
    ListSchdules->clear();
    ListResults->clear();
    lbGameName->setText(GameName);
    plResult_Left->setFixedWidth(400);
    showListResults();
}

// The combo is filled without a selection and without running the sport choice.
void TFrmResult::fillSportList(bool ownSports)
{
    TDM *dm = DM();
    const QSignalBlocker block(cmbGameSport);
    // SportIDs receives the SportID values of the same query that gives the combo its names. The
    // blocked signals matter because a combo box selects its first item by itself when an empty
    // one is filled.
    dm->FillComboFromQueryEx(cmbGameSport, QStringLiteral("SportName"),
                             SportListSql(dm->GameOrgID, GameID, ownSports, dm->UserFlag, dm->StaffID, dm->Sport),
                             false, QStringLiteral("SportID"), &SportIDs);
    // Starting from -1 makes even a pick of the first sport a change of index, so
    // cmbGameSportChange runs for it.
    cmbGameSport->setCurrentIndex(-1);
}

void TFrmResult::showListResults()
{
    plRankImport->hide();
    plListResults->show();
    ImportMode = false;
}

// ---- other entries ---------------------------------------------------------------------------

void TFrmResult::StartVerifyMode(int verifyKind)
{
    checkIn->lbStaffGroupNo->hide();
    checkIn->lbStaffGroupNo->clear();
    // Kinds other than 30, 38 and 39 start no page and record no activation, though the group
    // number label has already been hidden and cleared.
    if (verifyKind == 30)
        StartGameVerifyMode();
    else if (verifyKind == 38)
        StartBoneAgeVerifyMode();
    else if (verifyKind == 39)
        StartNonGameVerifyMode();
    else
        return;
    NoteActivation(QStringLiteral("StartVerifyMode %1").arg(verifyKind));
}

void TFrmResult::StartGameVerifyMode()
{
    checkIn->StartGameVerifyMode();
}

void TFrmResult::StartBoneAgeVerifyMode()
{
    checkIn->StartBoneAgeVerifyMode();
}

void TFrmResult::StartNonGameVerifyMode()
{
    checkIn->StartNonGameVerifyMode();
}

void TFrmResult::StartCoachPlanManageMode()
{
    NoteActivation(QStringLiteral("StartCoachPlanManageMode"));
    startCoachPlanPage(true);
}

void TFrmResult::StartCoachPlanQueryMode()
{
    NoteActivation(QStringLiteral("StartCoachPlanQueryMode"));
    startCoachPlanPage(false);
}

void TFrmResult::startCoachPlanPage(bool manage)
{
    // Activated first so that SetAccessMode finds the coach plan page current and sets its
    // function panel; the topic starts after that.
    activatePage(coachPlans->tabCoachPlan);
    SetAccessMode(manage ? 3 : 4);
    coachPlans->StartCoachPlanPage(manage);
}

// ---- asked by the main window ------------------------------------------------------------------

bool TFrmResult::IsFaceMatchActive() const
{
    return checkIn->frmFaceMatch->IsFaceMatchActive();
}

bool TFrmResult::IsCameraActive() const
{
    return checkIn->frmFaceMatch->IsCameraActive();
}

void TFrmResult::StopCamera()
{
    checkIn->frmFaceMatch->StopCamera();
}

void TFrmResult::StopIDCardReader(int byUser)
{
    checkIn->myIDCardFrame->StopIDCardReader(byUser != 0);
}

// ---- what the page's topics see of it ----------------------------------------------------------

QWidget *TFrmResult::PageWidget()
{
    return this;
}

void TFrmResult::ShowPage(QWidget *page)
{
    activatePage(page);
}

void TFrmResult::SetTitleText(const QString &text)
{
    // Changes the text only. Size and colour remain from the last SetFormTitle, and the next call
    // to it or to SetAccessMode replaces this text.
    lbFormTitle->setText(text);
}

int TFrmResult::CurrentGameID() const
{
    return GameID;
}

QString TFrmResult::CurrentGameName() const
{
    return GameName;
}

int TFrmResult::PageAccessMode() const
{
    return AccessMode;
}

bool TFrmResult::OpenDocument(const QString &target)
{
    return openDocument(target);
}

OnSiteItemFacts TFrmResult::ShownOnSiteItem() const
{
    return onSite->ShownItem();
}

TSQLServerFunc &TFrmResult::OnSiteResults()
{
    // A reference to the form's own client, not a copy, so settings changed through it hold for
    // the whole form. It is valid until the destructor resets the client.
    return *OnSiteClient;
}

void TFrmResult::LoadLedSettings()
{
    ledPanel->LoadScreenSettings();
}

void TFrmResult::DrawLed()
{
    ledPanel->myLED->DrawLedInfo();
}

void TFrmResult::ShowLedScreen()
{
    ledPanel->ShowScreen();
}

ShownEntries &TFrmResult::PageEntries()
{
    // Topics record into the same object whose question EntryMayGo asks, so what they enter there
    // counts when the user wants to leave.
    return Entries;
}

QString TFrmResult::EditorSport() const
{
    return EditorSportID;
}

void TFrmResult::SetEditorSport(const QString &sportID)
{
    EditorSportID = sportID;
}

void TFrmResult::SetScheduleLevel(int level)
{
    // The same level that LoadArrangedEventTree writes through its pointer in the query mode.
    ScheduleLevel = level;
}

QStringList &TFrmResult::SportIDList()
{
    // The live list, which fillSportList refills, so a position kept from before a refill may mean
    // another sport.
    return SportIDs;
}
