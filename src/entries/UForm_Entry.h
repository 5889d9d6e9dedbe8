#pragma once
// The entry window: athletes, teams, staff and judges entered into a game. The game list
// and the login set its context; the main window's page switcher then activates it.

#include "FileDropRun.h"
#include "Json.h"
#include "ShownEntries.h"
#include "WorkForm.h"

#include <QHash>
#include <QPoint>
#include <QPointF>
#include <QStringList>
#include <array>
#include <functional>

namespace EntryReports {
enum class CardKind;
}

class QAction;
class QCheckBox;
class QComboBox;
class QGridLayout;
class QLabel;
class QLineEdit;
class QListWidget;
class QListWidgetItem;
class QMenu;
class QPushButton;
class QScrollArea;
class QStackedWidget;
class QToolButton;
class QTreeWidget;
class TfrrmImage;
struct EntryCallContext;

class TFrmEntry final : public TWorkForm
{
    Q_OBJECT

public:
    explicit TFrmEntry(QWidget *parent = nullptr);
    ~TFrmEntry() override;
    QString ShownRecord() const override;

    // ==== context and activation ================================================================

    void OpenEntryForGame(int userType, const QString &userStaffId, int gameId, const QString &gameName, int entryMode,
                          int testMode);
    void SetEntryOrgContext(int userType, const QString &userStaffId);
    void ActivateEntryForm();
    void LoadEntryLists();
    void ClearEntryFlags();
    void FormCreate();
    void FormClose() override;
    // The page's end lets details the service has not taken go only when the user does.
    bool EntryMayGo() override;
    void LayoutFormResize();
    void sbEntryInfoResize();
    void TopToolBarDblClick();

    // ==== game, sports and athletes =============================================================

    void LoadEntryGameSports();
    void ListSportsItemClick(QListWidgetItem *item);
    void LoadEntryAthletes(int gameId, const QString &sportId);
    void cmbEntryGroupsChange();
    void edtEntryDelegationsKeyUp(int key);
    void pmSportPopup();
    void LoadEntryJudgeList(int gameId, const QString &sportId);

    // ==== chosen athlete, events and the row panel ==============================================

    void ListAthletesItemClick(QListWidgetItem *item);
    void ListAthletesDblClick();
    void BuildEntryMessage();
    void LoadAthleteEvents(int gameId, const QString &sportId, const QString &athleteId);
    void ShowEntryEventInfo(QListWidgetItem *item);
    void ListEntryItemClick(QListWidgetItem *item);
    void ListEntryMouseMove(const QPoint &position);
    void ListEntryDblClick();
    void ListPairingItemClick(QListWidgetItem *item);

    // The values the entry interface's requests carry now.
    EntryCallContext CallContext() const;
    // Sends one request of the entry interface; nothing when the call failed. The interface reads
    // or writes by the request's function code: a request that changes entries goes by SendEntryWrite.
    JsonPtr SendEntryRequest(const Json &request);
    JsonPtr SendEntryWrite(const Json &request);

    // ==== entry commands, save, cancel and the message entry ======================================

    void mEntryNewClick();
    void mEntryTeamClick();
    void mEntryNonquotaClick();
    void mEntrySpecialClick();
    void mEntrySubstituteClick();
    void mEntryNationalRankClick();
    void mPairingEntryClick();
    void mPairingReserveClick();
    void mEntryPairClick();
    void mEntryReservedClick();
    void mEntryCancelClick();
    void cmbDelegationChange();
    void ListPairingMouseMove(const QPointF &position);
    void LoadPairingList(int gameId, const QString &sportId, const QString &delegationId, const QString &athleteId,
                         const QString &eventId);
    void btnSaveEntryClick();
    void mEntryDeleteClick();
    void btnDeleteEntryClick();
    void btnSendMsgClick();

    // ==== athlete details and entry results =====================================================

    void edtHeightEnter();
    void edtHeightChangeTracking();
    void edtHeightExit();
    void edtWeightExit();
    void edtShirtNoExit();
    void edtBoatNoExit();
    void edtPositionExit();
    void edtPositionDblClick();
    void cmbSchoolGradeEnter();
    void cmbSchoolGradeChange();
    void cmbLeftRightChange();
    void cmbHandleTypeChange();
    void chkGoalKeeperChange();
    // Result edit n (1..5): the text about to be accepted may be replaced; then the save.
    void edtResultValidating(int n, QString &text);
    void edtResultValidate(int n);

    // ==== school-status certificate and its viewer ==============================================

    void btnUploadSchoolCardClick();
    void btnQuerySchoolCardClick();
    void imgShowSchoolCardDblClick();
    void btnCloseBigImageClick();
    void btnTurnLeftClick();
    void btnTurnRightClick();
    void btnZoomUpClick();
    void btnZoomDownClick();
    void btnSaveImageClick();

    // ==== black and white lists =================================================================

    void cmbListTypeChange();
    // Whether a drag of these files may copy.
    bool dtResultDoc2DragOver(const QStringList &files);
    bool dtResultDoc2DragDrop(const QStringList &files);
    // The list tab's line before any import.
    static inline const QString ListProgressTitle = QStringLiteral("导入进度");
    // The importer the drop calls; tests replace it.
    std::function<int(const QString &file, const QString &orgId, int gameId, const QString &sportId, int athleteType,
                      int listKind, int listType, QLabel *progress)>
        ImportSpecialList;

    // ==== team staff and judges =================================================================

    void mStaffEntryGoClick();
    void mDelegationEntryGoClick();
    void LoadEntryStaffList(int gameId, const QString &sportId);
    void LoadStaffPhoto(const QString &staffId, int &loaded);
    void ListStaffsItemClick(QListWidgetItem *item);
    void cmbDelegation_StaffClosePopup();
    void cmbStaffEntryTypeEnter();
    void cmbStaffEntryTypePopup();
    void cmbStaffEntryTypeClosePopup();
    void btnDeleteStaffEntryClick();
    bool dtStaffphotoDragOver(const QStringList &files);
    void dtStaffphotoDragDrop(const QStringList &files);
    void SpeedButton1Click();
    void ListJudgesItemClick(QListWidgetItem *item);
    void cmbJudgeEntryTypePopup();
    void cmbJudgeEntryTypeClosePopup();
    void btnDeleteJudgeEntryClick();

    // ==== components ============================================================================

    QLabel *ImageSport = nullptr;
    QMenu *pmReport_Game = nullptr;
    QAction *mReport_GameList = nullptr;
    QAction *mReport_StartList = nullptr;
    QAction *mReport_StaffList = nullptr;
    QAction *mReport_Delegation = nullptr;
    QAction *mReport_GameTotal = nullptr;

    QWidget *Layout_Info = nullptr;
    QWidget *plEntryLeft = nullptr;
    QLabel *lbSportCounts = nullptr;
    QLineEdit *edtSportSearch = nullptr;
    QListWidget *ListSports = nullptr;
    QLabel *Text3 = nullptr;

    QStackedWidget *Tab_Entry = nullptr;
    QWidget *tabAthleteEntry = nullptr;
    QWidget *tabStaffEntry = nullptr;
    QWidget *tabJudgeEntry = nullptr;
    QWidget *tabBlackList_Athlete = nullptr;

    // The athlete page.
    QWidget *Layout_EntryInfo = nullptr;
    QWidget *sbEntryAthletes = nullptr;
    QLabel *lbAthleteCounts = nullptr;
    QComboBox *cmbEntryGroups = nullptr;
    QLineEdit *edtEntryDelegations = nullptr;
    QListWidget *ListAthletes = nullptr;
    QWidget *sbEntryEvents = nullptr;
    QLabel *lbEntryCounts = nullptr;
    QListWidget *ListEntry = nullptr;
    QWidget *plEntryInfoRight = nullptr;
    QScrollArea *sbEntryInfo = nullptr;
    QWidget *Layout_AthleteInfo_Result = nullptr;
    QWidget *Layout_Delegation = nullptr;
    QComboBox *cmbDelegation = nullptr;
    QWidget *Layout_Result = nullptr;
    std::array<QLabel *, 5> lbResult{};
    std::array<QLineEdit *, 5> edtResult{};
    QWidget *Layout_Entry = nullptr;
    QWidget *plEntry = nullptr;
    QLabel *lbPairName = nullptr;
    QLineEdit *edtPairName = nullptr;
    QCheckBox *chkReserved = nullptr;
    QCheckBox *chkNonQuota = nullptr;
    QCheckBox *chkSpecial = nullptr;
    QCheckBox *chkSubstitute = nullptr;
    QCheckBox *chkTeam = nullptr;
    QCheckBox *chkNationalRank = nullptr;
    QCheckBox *chkUnited = nullptr;
    QPushButton *btnSaveEntry = nullptr;
    QWidget *Layout_PairingList = nullptr;
    QListWidget *ListPairing = nullptr;
    QWidget *Layout_EntryDelete = nullptr;
    QPushButton *btnDeleteEntry = nullptr;
    QWidget *Layout_AthleteInfo = nullptr;
    QWidget *plAthleteInfo = nullptr;
    QGridLayout *athleteGrid = nullptr;
    QLineEdit *edtName = nullptr;
    QLineEdit *edtGender = nullptr;
    QLineEdit *edtDelegation = nullptr;
    QLineEdit *edtBirthYear = nullptr;
    QLabel *lbSchoolGrade = nullptr;
    QComboBox *cmbSchoolGrade = nullptr;
    QLabel *lbHeight = nullptr;
    QLineEdit *edtHeight = nullptr;
    QLabel *lbWeight = nullptr;
    QLineEdit *edtWeight = nullptr;
    QLabel *lbShirtNo = nullptr;
    QLineEdit *edtShirtNo = nullptr;
    QLabel *lbBoatNo = nullptr;
    QLineEdit *edtBoatNo = nullptr;
    QLabel *lbPosition = nullptr;
    QLineEdit *edtPosition = nullptr;
    QCheckBox *chkGoalKeeper = nullptr;
    QLabel *lbLeftRight = nullptr;
    QComboBox *cmbLeftRight = nullptr;
    QLabel *lbHandleType = nullptr;
    QComboBox *cmbHandleType = nullptr;
    QPushButton *btnSave_Athlete = nullptr;
    QLabel *imgShowSchoolCard = nullptr;
    QLabel *lbFeeStatus = nullptr;
    QWidget *plPhotoButtons = nullptr;
    QPushButton *btnUploadSchoolCard = nullptr;
    QPushButton *btnQuerySchoolCard = nullptr;
    QPushButton *btnZoomSchoolCard = nullptr;
    QTreeWidget *treeEntryAthletes = nullptr;
    QLabel *Text7 = nullptr;
    QWidget *plEntry_Msg = nullptr;
    QLabel *Label9 = nullptr;
    QLineEdit *edtMsg = nullptr;
    QPushButton *btnSendMsg = nullptr;

    // The staff page.
    QLabel *lbStaffCounts = nullptr;
    QToolButton *SpeedButton1 = nullptr;
    QListWidget *ListStaffs = nullptr;
    QWidget *plStaff_Entry_Info = nullptr;
    QWidget *plStaff_Delegation = nullptr;
    QComboBox *cmbDelegation_Staff = nullptr;
    QLabel *plMsg_StaffDelegation = nullptr;
    QLineEdit *edtName_Staff = nullptr;
    QLineEdit *edtGender_Staff = nullptr;
    QLineEdit *edtUnit_Staff = nullptr;
    QLineEdit *edtBirthday_staff = nullptr;
    QLineEdit *edtIDCard_Staff = nullptr;
    QLineEdit *edtDuty_Staff = nullptr;
    QLineEdit *edtTelephone_Staff = nullptr;
    QLineEdit *edtAddress_Staff = nullptr;
    QLineEdit *edtPostCode_Staff = nullptr;
    QComboBox *cmbStaffEntryType = nullptr;
    QLabel *plMsg_StaffType = nullptr;
    QPushButton *btnDeleteStaffEntry = nullptr;
    QLabel *imgPhoto = nullptr;
    QLabel *dtStaffphoto = nullptr;

    // The judge page.
    QWidget *plJudgeList = nullptr;
    QLabel *lbJudgeCounts = nullptr;
    QToolButton *SpeedButton2 = nullptr;
    QListWidget *ListJudges = nullptr;
    QWidget *plJudgeEntryInfo = nullptr;
    QLineEdit *edtName_Judge = nullptr;
    QLineEdit *edtGender_Judge = nullptr;
    QLineEdit *edtUnit_Judge = nullptr;
    QLineEdit *edtBirthday_Judge = nullptr;
    QLineEdit *edtIDCard_Judge = nullptr;
    QLineEdit *edtDuty_Judge = nullptr;
    QLineEdit *edtTelephone_Judge = nullptr;
    QLineEdit *edtAddress_Judge = nullptr;
    QLineEdit *edtPostCode_Judge = nullptr;
    QComboBox *cmbJudgeEntryType = nullptr;
    QPushButton *btnDeleteJudgeEntry = nullptr;

    // The black and white list page.
    QTreeWidget *treeBlackList = nullptr;
    QLabel *lbTarget1_Title = nullptr;
    QLabel *dtResultDoc2 = nullptr;
    QComboBox *cmbListType = nullptr;

    // Panels floating over the page.
    QFrame *plEntryPhoto = nullptr;
    TfrrmImage *frrmImage1 = nullptr;
    QFrame *plDownloadPhotos = nullptr;
    QLabel *imgDownloadPhoto = nullptr;
    QFrame *plBigImage = nullptr;
    QPushButton *btnCloseBigImage = nullptr;
    QPushButton *btnTurnLeft = nullptr;
    QPushButton *btnTurnRight = nullptr;
    QPushButton *btnZoomUp = nullptr;
    QPushButton *btnZoomDown = nullptr;
    QPushButton *btnSaveImage = nullptr;
    QLabel *lbStatus = nullptr;
    QScrollArea *ScrollBox1 = nullptr;
    QWidget *plImageView = nullptr;
    QLabel *ImageBig = nullptr;
    int ImageBigRotation = 0;

    // Menus.
    QMenu *pmSport = nullptr;
    QMenu *pmSport_Judge = nullptr;
    QMenu *pmEntry = nullptr;
    QMenu *pmPairingDo = nullptr;
    QAction *mEntryNew = nullptr;
    QAction *mEntryPair = nullptr;
    QAction *mEntryTeam = nullptr;
    QAction *mEntryReserved = nullptr;
    QAction *mEntryNonquota = nullptr;
    QAction *mEntrySpecial = nullptr;
    QAction *mEntrySubstitute = nullptr;
    QAction *mEntryNationalRank = nullptr;
    QAction *mEntryDelete = nullptr;
    QAction *mPairingEntry = nullptr;
    QAction *mPairingReserve = nullptr;
    QAction *mEntryCancel = nullptr;
    // Leaves an empty pairing list, which offers no row to open its menu on.
    QPushButton *btnPairingCancel = nullptr;
    // The menus the title and the sport list open now (null: none).
    QMenu *TitleMenu = nullptr;
    QMenu *SportListMenu = nullptr;

    // A menu item by its name (sport menus, row menu, pairing menu, report menu).
    QAction *MenuItem(const QString &name) const;

    // ==== page state ============================================================================

    int UserType = 0;
    QString UserStaffId;
    int GameId = 0;
    QString GameName;
    int EntryMode = 0;
    int TestMode = 0;
    bool ReloadPending = false;

    int GameType = 0;
    QString EnrollYear;
    bool IsSchoolGame = false;
    int EntrySourceType = 0;

    QString SportId;
    QString SportName;
    QString SportEnroll;
    int JudgeGameId = 0;
    QString NonQuotaTitle;
    QString SpecialTitle;
    int EnablePrepare = 0;
    int NeedSchoolGrade = 0;
    int NeedShirtNo = 0;
    int NeedBoatNo = 0;
    int NeedWeight = 0;
    int NeedGoalKeeper = 0;
    int NeedPosition = 0;
    int NeedRank = 0;
    int EnableNationalRank = 0;
    int NeedBibId = 0;
    int NeedResult = 0;
    int NeedLeftRight = 0;
    int NeedHandleType = 0;
    int FeeFlag = 0;

    // The athlete's details as the page shows them (the athlete chosen in the list), and the list
    // following that athlete.
    ShownEntries Entries;
    // The group the athlete list was last read with: a read the user declines leaves it shown.
    int ListedEntryGroup = -1;
    QString AthleteId;
    QString AthleteName;
    QString AthleteGroupId;
    QString DelegationId;
    int CertificatePhotoType = 0;
    int EnteredEventCount = 0;
    bool DetailComboEntered = false;
    bool DetailEditStarted = false;
    bool DetailEditChanged = false;
    // Each detail edit's text as the service holds it: taken when tracking begins (the page's own
    // filling), moved on by each save the service took. Leaving an edit at that text sends nothing.
    QHash<const QLineEdit *, QString> DetailSavedTexts;

    QString EntryGameIdText;
    QString EntrySportId;
    QString EventId;
    QString GroupId;
    int EntryId = 0;
    int EntryNo = 0;
    int EventType = 0;
    int ResultType = 0;
    int EntryItemIndex = 0;
    // The event row whose entry the page shows (its place in ListEntry); empty for none.
    QString ShownEntryRow;
    int EntryMouseX = 0;
    int EntryMouseY = 0;
    int PairingMouseX = 0;
    int PairingMouseY = 0;
    std::array<int, 10> ResultTypes{};
    std::array<QString, 10> ResultIds;
    std::array<QString, 10> ResultEventIds;
    std::array<QString, 10> ResultEntryIds;
    std::array<bool, 5> ResultEdited{};
    std::array<bool, 5> ResultLoading{};
    QString TreeGroupId;
    QString TreeEventId;

    QString MessageEventTitle;
    QStringList MessageAthleteNames;

    QString StaffId;
    QString StaffDelegationId;
    int StaffType = 0;
    int StaffPhotoLoaded = 0;
    bool EntryTypeComboEntered = false;

    QStringList DelegationIds;
    QStringList StaffTypeIds;
    QStringList StaffDelegationIds;
    QStringList JudgeDutyIds;
    QStringList SpecialListTypes;
    int DropIsSpreadsheet = 0;
    // The certificate viewer's size, kept unrounded so zooming in and out returns.
    double ImageViewWidth = 0;
    double ImageViewHeight = 0;

    // ==== printouts and exports (UForm_Entry_Reports.cpp) =========================================

    void mEntryListClick();
    void mEntrySheetClick();
    void mGameTotalClick();
    void mGameTotalEndClick();
    void mEntryTotalSimpleClick();
    void mGameTotalSimpleClick();
    void mGameTotalStaffClick();
    void mGameTotalJudgeClick();
    void mSportTotalClick();
    void mReport_GameListClick(QAction *item);
    void pmReport_GamePopup();
    void mGameStaffClick();
    void mGameDelegationStaffClick();
    void mListJudgesClick();
    void mListJudges_NoneClick();
    void mListJudges_ApprovedClick();
    void mListJudges_RegClick();
    void mListJudgesAllClick();
    void mListJudgesAll_ApprovedClick();
    void mListJudgesAll_NoneClick();
    void pmSport_JudgePopup();
    void mSheet_EntryAthleteListClick();
    void mSheet_EntryList_EventClick();
    void mSheet_EntryList_Event1Click();
    void mSheet_EntryList_Event2Click();
    void mSheet_EntryList_DelegationClick();
    void mSheet_EntryList_LocalClick();
    void mSheet_EntryList_NonLocalClick();
    void mSheet_EntryList_DoubleClick();
    void mListSports2Click();
    void mCardInfo_AthleteClick();
    void mCardInfo_StaffClick();
    void mCardInfo_JudgeClick();
    void mCardInfo_DelegationClick();
    void mPhoto_AthelteClick();
    void mPhoto_StaffClick();
    void mPhoto_JudgeClick();
    void mPhoto_DelegationClick();

protected:
    bool eventFilter(QObject *watched, QEvent *event) override;
    void PageLeft() override;

private:
    // Layout, one block per area (UForm_Entry_Layout.cpp).
    void buildPage();
    void buildSportColumn(QWidget *parent);
    void buildAthletePage();
    void buildRightColumn(QWidget *parent);
    void buildAthletePanel(QWidget *parent);
    void buildStaffPage();
    void buildJudgePage();
    void buildListPage();
    void buildFloatingPanels();
    void buildMenus();
    void connectHandlers();

    void showPage(QWidget *page);
    void resetBigImage();
    void popUpAt(QMenu *menu, QWidget *over, const QPoint &point);
    void loadCentralLists();
    void fillAthleteRows(const JsonPtr &reply);
    void filterSports(const QString &text);
    void applyAthletePanelRule();
    // "<name> 共有：N 项/已报：M 项" over the athlete's events.
    void showEntryCounts();
    void hideRowCommands();
    void showEntryResults(int entryState);
    void reloadEntryTree(const QString &groupId, const QString &eventId, const QString &unit);
    QString treeUnitName() const;

    // Commands, details, certificate, lists, staff (UForm_Entry_Commands.cpp and the others).
    void connectEntryWriters();
    void connectDetailHandlers();
    void holdDetails();
    void connectCertificateHandlers();
    void connectListHandlers();
    void connectStaffHandlers();
    void connectReportHandlers();
    void runEntryCommand(int command);
    void openPairing(bool reserve);
    void closePairingPanel();
    void chooseSport(QListWidgetItem *item);
    void chooseEntryRow(QListWidgetItem *item);
    void refreshEntry(bool countStep, bool closePairing = false);
    void reloadTreeAfterDelete();
    bool sendDetail(const QString &infoTitle, const QString &info);
    void detailEditExit(QLineEdit *edit, const QString &infoTitle);
    // A detail edit holds a value the service has not taken.
    bool detailUnsaved() const;
    void detailComboChange(QComboBox *combo, const QString &infoTitle);
    void validateResult(int n);
    int fillStaffRows(QListWidget *list, const JsonPtr &reply);
    void openStaffTab(bool delegationStaff);
    void loadStaffTypes(const QString &interfaceName);
    bool refreshFunctionPass();
    void setStaffRowStatus(QListWidget *list, const QString &status);
    void loadSpecialList(bool white, int type);
    int ResultReturnValidated = 0;
    bool ResultValidating = false;
    bool ImportRunning = false;
    // The list drop: one at a time, stopped when the page is left or the user logs out.
    TFileDropRun ListDrop;
    void stopListDrop();
    bool PhotoExportRunning = false;
    // Makes the card folder of a kind level by level; empty after showing the failure.
    QString makeCardFolder(EntryReports::CardKind kind, const QString &failure);
    void exportCardTable(EntryReports::CardKind kind);
    void exportCardPhotos(EntryReports::CardKind kind);
};
