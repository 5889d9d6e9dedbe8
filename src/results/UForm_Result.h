#pragma once
// The results window: result documents, on-site results (a topic of its own, as is its LED panel),
// check-in verification (a topic of its own), coach plans (a topic of its own) and notices, each in its own mode.
// One object lives for the whole run; the main window borrows its page and calls one mode entry.

#include "Json.h"
#include "ProgramEvents.h"
#include "ResultPageView.h"
#include "ShownEntries.h"
#include "WorkForm.h"

#include <QPersistentModelIndex>
#include <QStringList>
#include <memory>

class FileDropFrame;
class QAction;
class QCheckBox;
class QComboBox;
class QLabel;
class QLineEdit;
class QListWidget;
class QListWidgetItem;
class QMenu;
class QPlainTextEdit;
class QPushButton;
class QScrollArea;
class QStackedWidget;
class QTreeWidget;
class TSQLServerFunc;
class TResultCheckIn;
class TResultCoachPlans;
class TResultLedPanel;
class TResultOnSitePage;

class TFrmResult final : public TWorkForm, private TResultPageView
{
    Q_OBJECT

public:
    explicit TFrmResult(QWidget *parent = nullptr);
    ~TFrmResult() override;

    // ==== shell: setters, access mode, title, form events =======================================

    void SetNoticeKind(int kind);
    void SetCoachPlanSchool(const QString &schoolID, const QString &schoolName);
    void SetCoachPlanUnit(const QString &unit);
    void SetResultDocGame(int gameId, const QString &gameName);
    void SetOnSiteGame(int gameId, const QString &gameName);
    void SetAccessMode(int mode);
    void SetFormTitle(const QString &subTitle) override;
    void FormCreate();
    void FormClose() override;
    // The on-site page's typed results not yet saved go only when the user lets them (asked).
    bool EntryMayGo() override;
    QString ShownRecord() const override { return Entries.RecordShown(); }
    void FormHide();
    void TabControl1Resize();

    // ==== mode entries ==========================================================================

    void StartResultControlMode();
    void StartResultQueryMode();
    // Opens the verification tab for 30, 38 and 39; other kinds open nothing.
    void StartVerifyMode(int verifyKind);
    void StartGameVerifyMode();
    void StartBoneAgeVerifyMode();
    void StartNonGameVerifyMode();
    void StartOnSiteResultMode();
    void StartNoticeManageMode();
    void StartNoticeQueryMode();
    void StartCoachPlanManageMode();
    void StartCoachPlanQueryMode();

    // ==== result-document catalogue and schedules ===============================================

    void cmbGameSportChange();
    void treeDocCatalogClick();
    void ListSchdulesItemClick(QListWidgetItem *item);
    void ListSchdulesButtonClick(const QPoint &pointer);
    void Panel1DblClick();
    void mResultDoc_DownloadClick();
    void btnAddScheduleClick();
    void btnSaveScheduleClick();
    void mSchduleModifyClick();
    void mScheduleDeleteClick();
    void btnDeleteSchduleClick();

    // ==== uploads and publication ===============================================================

    bool DropAccepted(const QStringList &files);
    void dtResultDocDragDrop(const QStringList &files);
    void dtResultDoc2DragDrop(const QStringList &files);
    bool UploadDroppedDocument(const QString &file, const QString &sportID, const QString &schedule);
    bool ImportDroppedSheet(const QString &file, const QString &sportID, const QString &schedule);
    void mResultDoc_ConfirmClick();
    void mResultDoc_CancelClick();
    void mRankList_ConfirmClick();
    void mRankList_CancelClick();

    // ==== notices and shared documents ==========================================================

    void RefreshNoticeList();
    void LoadNoticeList(const QString &scope, int documentsFlag);
    bool UploadNoticeFile(const QString &path);
    void ListNoticesItemClick(QListWidgetItem *item);
    void ListNoticesButtonClick(const QPoint &menuPos);
    void pmFunc_NoticePopup();
    void mNotice_DownloadClick();
    void mNotice_DeleteClick();
    void chkAllNoticesChange();
    void btnOpen_NoticeClick();
    bool DropTarget1DragOver(const QStringList &files);
    void DropTarget1DragDrop(const QStringList &files);

    // ==== on-site results and check-in verification (asked by the main window) ==================

    bool IsFaceMatchActive() const;
    bool IsCameraActive() const;
    void StopCamera();
    void StopIDCardReader(int byUser);

    // Score tables, statistics, summaries, PDF export =============================================

    void PrintMedalScoreTable(const QString &sportID, const QString &sportName, int kind);
    void PrintCountyScoreTable(const QString &sportID, const QString &sportName, int kind);
    void mScoreTableGeneralClick();
    void mScoreTableSportClick();
    void mPrnScoreCountyClick();
    void mPrnGeneralScoreCountyClick();
    void mRecordDetailsSportClick();
    void mTeamScoreSportClick();
    void mSchoolScoreClick();
    void TimerSchoolScoreTimer();
    void chkAutoSchoolScoreChange();
    void mSumScoreCountyClick();
    void mShowAwardSportClick();
    void mDeleteAwardSportClick();
    void Layout8DblClick();
    void cmbGameSportDblClick();
    void mScoreDetailsSportClick();
    void mScoreDetailsDateSportClick();
    void mScoreDetailsDateClick();
    void mScoreDetailsEventClick();
    void mDocTotalDateClick();
    void mDocDetailsDateClick();
    // gameID as decimal text; newPaper false continues the open paper after a page break.
    void PrintRankSummary(const QString &orgID, const QString &gameID, const QString &enroll, bool newPaper);
    void mRankListClick();
    void mRankListAllClick();
    void mResultDocPDFClick();
    // Wires the items, box and timer above; called once by the constructor.
    void connectScoreMenus();

    // ==== private state (public for the tests) ==================================================

    int AccessMode = 4;
    int NoticeKind = 0;
    int ListMouseX = 0;
    int ListMouseY = 0;
    bool ImportMode = false;
    bool HasAwardEvents = false;
    std::unique_ptr<TSQLServerFunc> OnSiteClient;
    std::unique_ptr<TSQLServerFunc> DocClient;
    QString SelectedDocID;
    QString GameName;
    QString ChosenSportName, ChosenSportID;
    QString DocOrgID, DocGameID, DocSportID, DocScheduleID, DocType;
    QString NodeOrgID, NodeGameID, NodeSportID, NodeSportName, NodeScheduleID, NodeEventID, NodeGameDate,
        NodeEventTitle;
    // The catalogue node the Node fields were read from; invalid once the tree is rebuilt.
    QPersistentModelIndex DocCatalogNode;
    // The same node by what it names, found again in the tree read anew; empty for none.
    QString DocCatalogKey;
    QString EditorSportID;
    QString EditorScheduleID;
    int GameID = -1;
    int ScheduleLevel = 0;
    int NodeScheduleNo = 0;
    int DocStatus = 0;
    int DocHasRecord = 0;
    QStringList SportIDs;
    QStringList ImportColumns;
    // Where the last item menu was asked to open (screen point).
    QPoint LastMenuPos;

    // ==== components ============================================================================

    QStackedWidget *TabControl1 = nullptr;
    QWidget *tabNotice = nullptr, *tabArrange = nullptr, *tabCommonDoc = nullptr, *tabRankList = nullptr,
            *tabResultDoc = nullptr;
    ProgramTimer *TimerSchoolScore = nullptr;

    // notices
    QWidget *plFunc_Notice = nullptr;
    QPushButton *btnOpen_Notice = nullptr;
    FileDropFrame *DropTarget1 = nullptr;
    QWidget *plNoticeList = nullptr;
    QLabel *lbNoticeCounts = nullptr;
    QCheckBox *chkAllNotices = nullptr;
    QLineEdit *edtNoticeSearch = nullptr;
    QListWidget *ListNotices = nullptr;
    QMenu *pmFunc_Notice = nullptr;
    QAction *mNotice_Download = nullptr, *mNotice_Delete = nullptr;

    // arrangement import (no handlers)
    QTreeWidget *treeArrangeEvent = nullptr;
    QComboBox *cmbSport = nullptr;
    QCheckBox *chkGender = nullptr, *chkGroup = nullptr, *chkEvent = nullptr, *chkRound = nullptr, *chkDate = nullptr,
              *chkTime = nullptr, *chkVenue = nullptr, *chkNone1 = nullptr, *chkNone2 = nullptr, *chkNone3 = nullptr;
    QPlainTextEdit *edtArrangeInfo = nullptr;
    QComboBox *ComboEdit1 = nullptr, *ComboEdit2 = nullptr, *ComboEdit3 = nullptr;

    // result documents: catalogue
    QScrollArea *sbResultInfo = nullptr;
    QWidget *plResultInfo = nullptr, *plResult_Left = nullptr, *plResultDoc_Right = nullptr;
    QWidget *Layout8 = nullptr;
    QLabel *Label7 = nullptr;
    QComboBox *cmbGameSport = nullptr;
    QTreeWidget *treeDocCatalog = nullptr;
    QWidget *plResultDoc_Title = nullptr;
    QLabel *lbGameName = nullptr;
    QCheckBox *chkAutoSchoolScore = nullptr;
    // schedule editor
    QWidget *plResultDoc_Arrange = nullptr, *plResultArrange_Func = nullptr, *Panel1 = nullptr;
    QPushButton *btnAddSchedule = nullptr, *btnSaveSchedule = nullptr, *btnDeleteSchdule = nullptr;
    QWidget *plResultDoc_ArrangeInfo = nullptr;
    QComboBox *edtScheduleGroup = nullptr, *edtScheduleEvent = nullptr, *edtScheduleRound = nullptr,
              *edtScheduleGender = nullptr;
    QLineEdit *edtScheduleMatch = nullptr, *edtScheduleVenue = nullptr, *edtScheduleDate = nullptr,
              *edtScheduleTime = nullptr;
    QCheckBox *chkScheduleIsFinal = nullptr;
    // documents and their rows
    QWidget *plDocs = nullptr, *plDocResultViews = nullptr, *plListResults = nullptr;
    QListWidget *ListSchdules = nullptr, *ListResults = nullptr;
    // bulk import panel
    QWidget *plRankImport = nullptr, *Panel7 = nullptr;
    QPlainTextEdit *edtResults = nullptr;
    QLabel *Text13 = nullptr, *Label75 = nullptr;
    QComboBox *cmbImportType = nullptr;
    QCheckBox *chkRankDelegation = nullptr, *chkRankPlace = nullptr, *chkRankResult = nullptr,
              *chkRecorderType = nullptr, *chkRankAthlete = nullptr, *chkRankGender = nullptr, *chkRankGroup = nullptr,
              *chkRankEvent = nullptr, *chkRankDate = nullptr, *chkRankTime = nullptr, *chkRankRound = nullptr,
              *chkRankMatch = nullptr, *chkRankHeatNo = nullptr, *chkRankLaneNo = nullptr, *chkIDCard = nullptr,
              *chkEnrollID = nullptr, *chkBirthday = nullptr, *chkResultOld = nullptr, *chkTitles = nullptr,
              *chkDetails = nullptr, *chkPlaces = nullptr, *chkNoImport1 = nullptr, *chkNoImport2 = nullptr,
              *chkNoImport3 = nullptr, *chkNoImport4 = nullptr, *chkNoImport5 = nullptr, *chkNoImport6 = nullptr;
    QPushButton *btnAddRank = nullptr;
    // uploads
    QWidget *plDocFunc = nullptr, *plUpload1 = nullptr, *plUpload2 = nullptr;
    FileDropFrame *dtResultDoc = nullptr, *dtResultDoc2 = nullptr;
    QLabel *lbTarget1_Title = nullptr, *lbTarget2_Title = nullptr;
    QPushButton *btnChangeFunc = nullptr;

    // menus
    QMenu *pmReport = nullptr, *pmFunc_ResultDoc = nullptr, *pmFunc_Schedule = nullptr;
    QAction *mScoreTableGeneral = nullptr, *mScoreTableSport = nullptr, *mScoreDetailsSport = nullptr,
            *mScoreDetailsDateSport = nullptr, *mScoreDetailsDate = nullptr, *mScoreDetailsEvent = nullptr,
            *mRecordDetailsSport = nullptr, *mDocTotalDate = nullptr, *mDocDetailsDate = nullptr, *mRankList = nullptr,
            *mRankListAll = nullptr, *mResultDocPDF = nullptr, *mPrnScoreCounty = nullptr,
            *mPrnGeneralScoreCounty = nullptr, *mTeamScoreSport = nullptr, *mSchoolScore = nullptr,
            *mSumScoreCounty = nullptr;
    QAction *mResultDoc_Download = nullptr, *mResultDoc_Confirm = nullptr, *mResultDoc_Cancel = nullptr,
            *mRankList_Confirm = nullptr, *mRankList_Cancel = nullptr, *mRankList_Temp = nullptr,
            *mRecordList_Temp = nullptr, *mBreaker1 = nullptr, *mShowAwardSport = nullptr, *mDeleteAwardSport = nullptr,
            *mBreaker2 = nullptr, *mRankListFromResult = nullptr, *mRecordListFromResult = nullptr;
    QAction *mScheduleDelete = nullptr, *mSchduleModify = nullptr;

    // ==== pasted imports, temporary lists ==========================================================

    // pasted imports
    void btnChangeFuncClick();
    // A user's tick or untick of a column box (never the program's).
    void chkRankDelegationChange(QCheckBox *box, bool checked);
    void Panel7DblClick();
    void cmbImportTypeChange();
    void btnAddRankClick();
    void sbResultInfoResize();
    // temporary rank and record lists
    void mRankList_TempClick();
    void mRecordList_TempClick();
    void mRankListFromResultClick();
    void mRecordListFromResultClick();

    bool ImportRunning = false;
    QList<QCheckBox *> ImportColumnBoxes; // in the order of the column table

private:
    void connectImportPanel();
    // The coach-plan tab in front in its access mode, then filled.
    void startCoachPlanPage(bool manage);

    // ==== end of pasted imports, temporary lists ===================================================

public:
    // ==== on-site results ===========================================================================

    // The on-site page, built with the window.
    TResultOnSitePage *OnSitePage() const { return onSite; }
    // The on-site page's LED panel, built with the page.
    TResultLedPanel *LedPanel() const { return ledPanel; }
    // The report items again, attached to no control.
    QMenu *PopupMenu2 = nullptr;
    QAction *MenuItem8 = nullptr, *MenuItem9 = nullptr, *MenuItem10 = nullptr, *MenuItem11 = nullptr,
            *MenuItem13 = nullptr, *MenuItem14 = nullptr, *MenuItem16 = nullptr, *MenuItem17 = nullptr,
            *MenuItem22 = nullptr;

    // The check-in verification tab, built with the page.
    TResultCheckIn *CheckIn() const { return checkIn; }
    // The coach-plan tab, built with the page.
    TResultCoachPlans *CoachPlans() const { return coachPlans; }

protected:
    // Leaving the page through the main window runs the hide and close steps.
    void PageLeft() override;
    bool eventFilter(QObject *watched, QEvent *event) override;

private:
    // The entries the page's topics hold, read when filled; the page's gate reads them back.
    ShownEntries Entries;

    void buildPages();
    // The document page's schedule editor into Entries.
    void holdScheduleEntry();
    // The page's own lists and trees follow what it shows, or say they name no record.
    void followLists();
    void buildNoticePage();
    void buildArrangePage();
    void buildResultDocPage();
    void buildImportPanel(QWidget *parent);
    void buildMenus();
    void activatePage(QWidget *page);
    void bindDocClient();
    // Every request of a results client carries the user's identity; long imports run the main
    // window's waiting panel.
    void bindResultsClient(TSQLServerFunc &client, int arrangeMode);
    void refreshDocClientPass();
    void reloadCatalogTree(const QString &sportID);
    void fillScheduleChoices(const QString &orgID, const QString &gameID, const QString &sportID);
    void readScheduleRow();
    void resetEditorAfterSave();
    void clearScheduleEditor();
    // Nothing of a schedule item or document chosen before: their keys, lists and the editor.
    void forgetScheduleChoice();
    void showListResults();
    void fillSportList(bool ownSports);
    void popupAt(QMenu *menu, QWidget *over, int dx, int dy);
    bool openDocument(const QString &target);
    void publish(int command);
    QString selectedSportID() const;

    // ==== what the page's topics see of it ======================================================

    OnSiteItemFacts ShownOnSiteItem() const override;
    TSQLServerFunc &OnSiteResults() override;
    QWidget *PageWidget() override;
    ShownEntries &PageEntries() override;
    void ShowPage(QWidget *page) override;
    void SetTitleText(const QString &text) override;
    int CurrentGameID() const override;
    QString CurrentGameName() const override;
    int PageAccessMode() const override;
    bool OpenDocument(const QString &target) override;
    // on-site page
    void LoadLedSettings() override;
    void DrawLed() override;
    void ShowLedScreen() override;
    QString EditorSport() const override;
    void SetEditorSport(const QString &sportID) override;
    void SetScheduleLevel(int level) override;
    QStringList &SportIDList() override;

    TResultLedPanel *ledPanel = nullptr;
    TResultCheckIn *checkIn = nullptr;
    TResultCoachPlans *coachPlans = nullptr;
    TResultOnSitePage *onSite = nullptr;
};
