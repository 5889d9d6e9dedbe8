#pragma once
// The results window's on-site page: the sport and schedule tree, tree clicks and the result
// grid, result entry with arrangement and trials, the schedule editor and publishing. It sees
// the rest of the page only through the page view; the LED panel beside the grid is the page's.

#include "ResultPageView.h"

#include <QObject>
#include <QString>
#include <QStringList>
#include <functional>

class FileDropFrame;
class QAction;
class QComboBox;
class QLabel;
class QLineEdit;
class QMenu;
class QPushButton;
class QStackedWidget;
class QTreeWidget;
class QTreeWidgetItem;
class QWidget;
class TfrmStringGrid;

class TResultOnSitePage final : public QObject
{
    Q_OBJECT

public:
    TResultOnSitePage(TResultPageView &page, QObject *parent);

    // The tree menu, made after the page's other menus.
    void BuildMenu();
    // Builds the page as the next page of pages; makeLed builds the LED panel in its column and
    // returns its strip.
    void BuildPage(QStackedWidget *pages, const std::function<QWidget *(QWidget *)> &makeLed);
    // The tree menu's items, once the page is built.
    void BuildMenuItems();
    // Wires the page; called once by the page with its other connections.
    void Bind();

    // ==== game and mode entry ===================================================================

    void SetOnSiteGame(int gameId, const QString &gameName);
    // The page is already in front, in its access mode, and the results client bound.
    void StartOnSiteResultMode();
    // The item on screen, for the page's other topics.
    OnSiteItemFacts ShownItem() const;

    // ==== entry and tree ========================================================================

    void cmbGameSport_VRSChange();
    void RefreshScheduleTree();
    // True when the tree was built; the caller then sets the page's schedule level to 3.
    bool BuildScheduleTree(QTreeWidget *tree, const QString &matchFilter);
    void ResetOnSiteItem();
    // click and grid
    void treeSchedluesClick();
    void treeSchedluesDblClick();
    void ResultGrid_VRSmyStringGridEditingDone(int ACol, int ARow);
    void btnCheckAllClick();
    void plResultFuntionDblClick();
    // The grid's typed results not yet saved go only when the user lets them (asked as the give-up
    // asks); they are then given up, with nothing sent.
    bool ResultsMayGo();
    // result entry, arrangement, trials
    void btnSaveCheckListClick();
    void btnSaveResultHeatClick();
    void btnSaveLapResultClick();
    void btnNextLapNoClick();
    void mConfirmResultRoundClick();
    void mResultListAllroundClick();
    void mArrangeAutoClick();
    void btnSaveStartListClick();
    void btnSavePlanListClick();
    void btnHeightNewClick();
    void btnSaveResultHeightClick();
    void btnLastHeightNoClick();
    void btnNextHeightNoClick();
    void btnSaveResultDistanceClick();
    void btnDistanceNextClick();
    void edtResultWindValidating();
    void edtResultWindValidate();
    void btnSaveResultWindClick();
    // schedule editor and dropped sheets
    void btnAddSchedule_VRSClick();
    void btnSaveSchedule_VRSClick();
    void btnDeleteSchdule_VRSClick();
    bool dtScheduleListDragOver(const QStringList &files);
    void dtScheduleListDragDrop(const QStringList &files);
    // publishing, printing, the public page
    void RunPublishCommand(const QString &item);
    void PublishGameReport(int docType, int scheduleId, int heatNo);
    void UnpublishGameReport(int docType, int scheduleId, int heatNo);
    void mViewPublishedReportClick();
    void lbGameName_VRSClick();

    // The page's results client (the page owns it).
    TSQLServerFunc &Client() const { return page.OnSiteResults(); }

    // ==== state (public for the tests) ==========================================================

    QString OnSiteGameName;
    int OnSiteGameID = 0;
    int OnSiteScheduleID = 0;
    QString OnSiteSportName;
    QString OnSiteSportID;
    QString CurSportEnroll;
    int JudgePower = -1;
    // The current item; OnSiteScheduleID is its schedule id.
    int CurMatchID = -1;
    int CurRoundNo = 0;
    int CurDocType = 0;
    int CurHeatNo = -1;
    int CurLapNo = 0;
    int CurTrialNo = 0;
    double CurHeight = 0;
    bool GridReadOnly = true;
    int IsAllRound = 0;
    int IsHeight = 0;
    int IsDistance = 0;
    QString CurEventID, CurSportID, CurEventClass, CurGameDate, CurEventTitle, CurRound, CurMatchName;
    // The node the last accepted click made current; a rebuild forgets it.
    QTreeWidgetItem *OnSiteNode = nullptr;
    // Its place in the tree, which the tree's highlight follows while it stands.
    QString OnSiteNodePlace;

    // ==== components ============================================================================

    QWidget *tabResultVRS = nullptr;
    TfrmStringGrid *ResultGrid_VRS = nullptr;
    QWidget *plResultVRS_ArrangeInfo = nullptr;
    QPushButton *btnAddSchedule_VRS = nullptr, *btnSaveSchedule_VRS = nullptr;
    QWidget *plResultVRS_Left = nullptr, *Panel13 = nullptr, *Layout10 = nullptr, *plResultVRS_Right = nullptr;
    QLabel *lbSport_VRS = nullptr;
    QComboBox *cmbGameSport_VRS = nullptr;
    QTreeWidget *treeSchedlues = nullptr;
    QLabel *lbGameName_VRS = nullptr, *imgQRCode = nullptr;
    // The LED panel's strip in the right column.
    QWidget *plLED = nullptr;
    QWidget *plResultFuntion = nullptr, *plBtnCheckList = nullptr, *plCheckAll = nullptr, *plBtnLapResult = nullptr,
            *plBtnHeatResult = nullptr, *plBtnLapResultNew = nullptr, *plSavePlanList = nullptr,
            *plResultHeight = nullptr, *plSaveResultHeight = nullptr, *plSaveResultDistance = nullptr,
            *plResultDistance = nullptr, *plResultWind = nullptr, *plbtnStartList = nullptr;
    QPushButton *btnSaveCheckList = nullptr, *btnCheckAll = nullptr, *btnSaveLapResult = nullptr,
                *btnSaveResultHeat = nullptr, *btnNextLapNo = nullptr, *btnSavePlanList = nullptr,
                *btnHeightNew = nullptr, *btnLastHeightNo = nullptr, *btnNextHeightNo = nullptr,
                *btnSaveResultHeight = nullptr, *btnSaveResultDistance = nullptr, *btnSumDistance = nullptr,
                *btnDistanceNext = nullptr, *btnSaveResultWind = nullptr, *btnSaveStartList = nullptr;
    QLineEdit *edtNewHeight = nullptr, *edtResultWind = nullptr;
    QWidget *plResultVRS_Arrange = nullptr;
    QPushButton *btnDeleteSchdule_VRS = nullptr;
    FileDropFrame *dtScheduleList = nullptr;
    QComboBox *edtScheduleGender_VRS = nullptr, *edtScheduleGroup_VRS = nullptr, *edtScheduleEvent_VRS = nullptr,
              *edtScheduleRound_VRS = nullptr;
    QLineEdit *edtScheduleDate_VRS = nullptr, *edtScheduleTime_VRS = nullptr, *edtScheduleMatch_VRS = nullptr,
              *edtScheduleVenue_VRS = nullptr;
    QMenu *pmVRS = nullptr;
    QAction *mArrangeAuto = nullptr, *mLaneExchange = nullptr, *mPublishStartList = nullptr,
            *mUnPublishStartList = nullptr, *mSaveCheckList = nullptr, *mConfirmResultRound = nullptr,
            *mPublishResult = nullptr, *mUnPublishResult = nullptr, *mPublishResultHeat = nullptr,
            *mUnPublishResultHeat = nullptr, *mResultListAllround = nullptr, *mPrintStartList = nullptr,
            *mPrintStartListHeat = nullptr, *mPrintCheckList = nullptr, *mPrintResultListHeat = nullptr,
            *mPrintResultList = nullptr, *mPrintResultAllround = nullptr, *mPublishReportStartlist = nullptr,
            *mUnPublishReportStartlist = nullptr, *mPublishReportResultlist = nullptr,
            *mUnPublishReportResultlist = nullptr, *mPublishReportResultlistA = nullptr,
            *mUnPublishReportResultlistA = nullptr, *mPublishReportRanklist = nullptr,
            *mUnPublishReportRanklist = nullptr, *mViewPublishedReport = nullptr, *mPrintRankList = nullptr,
            *mPublishEventRank = nullptr, *mUnPublishEventRank = nullptr;

private:
    void buildOnSitePage(QWidget *page, const std::function<QWidget *(QWidget *)> &makeLed);
    void buildOnSiteFunctions(QWidget *parent);
    void buildOnSiteEditor(QWidget *parent);
    void loadOnSiteDocument(QTreeWidgetItem *node, int level);
    void showOnSiteControls(const QStringList &names);
    // The tree menu's items as the node's choice would show them, from the node alone.
    void offerNodeItems(const QTreeWidgetItem *node);
    void showOnSiteRows(bool readOk, const QString &keys, const QString &titles, const QString &widths,
                        const QString &title);
    bool refusedWhileEditing();
    void emptyScheduleEditors();
    void setEditorIdle(bool deleteEnabled);
    // No sport on show: the box names none, the tree is empty, nothing works on a schedule.
    void showNoSport();
    // No schedule item is current: 删除该日程项 has nothing to delete and is not offered.
    void forgetScheduleItem();
    void saveHeatSheet(int kind);
    bool reloadHeightSheet(int heightNo);
    void reloadDistanceSheet();
    bool refreshNodeCaption(QTreeWidgetItem *node, int level);
    void publishReport(bool withdraw, int docType, int scheduleId, int heatNo);

    TResultPageView &page;
};
