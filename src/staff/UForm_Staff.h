#pragma once
// The staff window: login users, coaches, judges, school staff and the staff of one game.
// One page context (mode, staff type, filter, rights) chosen by the opener decides what it shows.

#include "Json.h"
#include "ShownEntries.h"
#include "WorkForm.h"

#include <QDate>
#include <QDateTime>
#include <QPersistentModelIndex>
#include <QPixmap>
#include <QStringList>
#include <functional>

class FlowLayout;
class ListItemDelegate;
class QAction;
class QCheckBox;
class QComboBox;
class QFrame;
class QGridLayout;
class QLabel;
class QLineEdit;
class QListView;
class QListWidget;
class TRecordListModel;
class QMenu;
class QPlainTextEdit;
class QProgressBar;
class QPushButton;
class QScrollArea;
class QTabWidget;
class QTreeWidget;
class QWidget;
class TComboEdit;
class TIDCard_Frame;
class TStaffListModel;
class TfrrmImage;

class TFrmStaff final : public TWorkForm
{
    Q_OBJECT

public:
    explicit TFrmStaff(QWidget *parent = nullptr);
    ~TFrmStaff() override;

    // ==== page entry =================================================================

    void FormCreate();
    void FormClose() override;
    // The page's end: a new record typed and not saved, or an unlocked record changed, goes only
    // when the user lets it (asked); it is then emptied, nothing is sent, and no row stays chosen.
    bool EntryMayGo() override;
    QString ShownRecord() const override { return Entries.RecordShown(); }
    void FormDestroy();
    void SetStaffSchool(const QString &schoolID, const QString &schoolName);
    void SetStaffGame(int gameID);
    void SetStaffMode(int userType, const QString &staffID, int staffType, int mode);
    void SetStaffModeFiltered(int userType, const QString &staffID, int staffType, int mode, const QString &filter);
    void SetStaffModeEditable(int userType, const QString &staffID, int staffType, int mode, const QString &filter,
                              bool addAllowed);
    void SetStaffModeOwnRecord(int userType, const QString &staffID, int staffType, int mode, const QString &filter,
                               bool addAllowed, bool ownRecordOnly);
    void SetStaffModeApproval(int userType, const QString &staffID, int staffType, int mode, const QString &filter,
                              bool addAllowed, bool ownRecordOnly, int approveType);
    void ActivateStaffForm(QObject *sender);

    // ==== window set-up, dictionaries and list ======================================

    void SetupStaffWindow(int staffType);
    void ClearStaffEntry();
    void LockStaffEntry();
    void UnlockStaffEntry();
    // For a command that acts on the person shown: false, having said what it needs, when none is.
    bool RequireShownPerson();
    void EnsureInfoPanelWidth();
    void LoadStaffDictionaries(int staffType);
    void QueryStaffList(const QString &extraCondition);
    void RefreshStaffList();
    void btnQueryClick(QObject *sender);
    void cmbUnitDblClick();
    void cmbSportDblClick();
    void AddStaffListItem(const QString &staffID, const QString &name, const QString &unit, const QString &sport);

    // ==== record display, save, approval and deletion ===============================

    void ListAthletesChange(QObject *sender);
    void ShowStaffRecord(const QString &staffID);
    void btnAddStaffClick(QObject *sender);
    void btnModify_StaffClick();
    // 取消: a new record always asks, a changed one asks; true when the entry may go (and has gone).
    bool btnCloseClick();
    void btnSave_CoachClick();
    void btnApproveOKClick();
    void btnApproveFailClick();
    void btnApproveUndoClick();
    void btnDelete_CoachClick();
    void treeCoachsDblClick();
    void chkIsForeignChange();

    // Linked data, judge resume, rights lists and photos: filled in by their own pages.
    void LoadJudgeResume(const QString &staffID);
    void ClearJudgeResumeEntry();
    void LoadStaffSports(const QString &staffID);
    void LoadStaffGames(const QString &staffID);
    void LoadUnitDeclareList(const QString &unit);
    void StaffPhotoUploaded(const QString &staffID, int photoType);

    // ==== pictures, linked data, record commands, period and rights ================
    // (UForm_Staff_Photos.cpp, UForm_Staff_Resume.cpp, UForm_Staff_Linked.cpp, UForm_Staff_Rights.cpp)

    void ShowPhotoStatus(const QString &staffID);
    void cmbPhotoTitlesChange();
    void btnPhotoTakeClick();
    void imgPhotoDblClick();
    void mImageViewClick();
    void mImageDeleteClick();
    void btnCloseBigImageClick();
    void btnTurnLeftClick();
    void btnTurnRightClick();
    // Shows a picture enlarged at 80, 20 (photos and entry pictures share the panel).
    void ShowBigImage(const QLabel *source);

    void btnFuncClick();
    void pmFunc_CoachPopup();
    void btnBackEntryClick();
    void mResumeClick();
    void LoadCoachResume(const QString &staffID);
    void ClearCoachResumeEntry();
    void ListResumeChange();
    void btnAdd_ResumeClick();
    void btnSave_ResumeClick();
    void btnDelete_ResumeClick();
    void edtUnit_ResumeExit();
    void edtEnddate_ResumeExit();

    void mResume_JudgeClick();
    void btnJudgeResumeClick();
    void ListResume_JudgeItemClick();
    void btnAdd_JudgeClick();
    void btnSave_JudgeClick();
    void btnDelete_JudgeClick();
    void edtGameName_JudgeExit();

    void mTrainingClick();
    void LoadCoachTraining(const QString &staffID);
    void ClearCoachTrainingEntry();
    void ListTrainingChange();
    void btnAdd_TrainingClick();
    void btnSave_TrainingClick();
    void btnDelete_TrainingClick();
    void edtName_TrainingExit();
    void btnAddPic_TrainingClick();
    void btnDelPic_TrainingClick();
    void Image_TrainingDblClick();
    void mPublishClick();
    void LoadCoachResearch(const QString &staffID);
    void ClearCoachResearchEntry();
    void ListPublishChange();
    void btnAdd_PublishClick();
    void btnSave_PublishClick();
    void btnDelete_PublishClick();
    void edtName_PublishExit();
    void btnAddPic_PublishClick();
    void btnDelPic_PublishClick();
    void Image_PublishDblClick();

    void edtStartTime_ImpowerDblClick();
    void edtEndTime_ImpowerDblClick();
    void edtEndTime_ImpowerKeyUp(int key);
    void btnDeclareClick();
    void btnDeclareCancelClick();
    void btnSchoolCancelClick();
    void btnInitPasswordClick();
    void cmbSport_StaffDblClick();
    void cmbStaff_GroupNoClosePopup();

    void cmbStaffSportsChange();
    void cmbStaffGameChange();
    void btnAddUnitDeclareClick();
    void edtUnitDeclareKeyUp(int key);
    void cmbUnitDeclareEnter();
    void cmbUnitDeclareChange();
    void keepUnitDeclare();
    void cmbUnitDeclareDblClick();
    void ListSportsButtonClick(const QPoint &menuPos);
    void ListResultButtonClick(const QPoint &menuPos);
    void ListStaffGamesButtonClick(const QPoint &menuPos);
    void mDeleteListItemClick();

    // The clock of the authorisation period (tests set their own).
    std::function<QDateTime()> Clock = [] { return QDateTime::currentDateTime(); };

    QAction *mImageView = nullptr;
    QAction *mImageDelete = nullptr;
    QComboBox *cmbFingers = nullptr;
    QPushButton *btnCloseBigImage = nullptr;
    QPushButton *btnTurnLeft = nullptr;
    QPushButton *btnTurnRight = nullptr;
    int ImageBigAngle = 0;
    QPixmap ImageBigSource;

    QAction *mResume = nullptr;
    QAction *mResume_Judge = nullptr;
    QAction *mTraining = nullptr;
    QAction *mPublish = nullptr;
    QAction *mDeleteListItem = nullptr;
    int DeleteListTag = 0;

    TRecordListModel *ResumeModel = nullptr;
    QLabel *lbTitle_Resume = nullptr;
    QWidget *plResumeEntry = nullptr;
    QLineEdit *edtStardate_Resume = nullptr;
    QLineEdit *edtEnddate_Resume = nullptr;
    QLineEdit *edtYears_Resume = nullptr;
    QLineEdit *edtUnit_Resume = nullptr;
    QLineEdit *edtSport_Resume = nullptr;
    QLineEdit *edtEvent_Resume = nullptr;
    QLineEdit *edtPost_Resume = nullptr;
    QLineEdit *edtResult_Resume = nullptr;
    QPushButton *btnAdd_Resume = nullptr;
    QPushButton *btnSave_Resume = nullptr;
    QPushButton *btnDelete_Resume = nullptr;
    QPushButton *btnBackEntry = nullptr;

    TRecordListModel *JudgeResumeModel = nullptr;
    QLineEdit *edtStardate_Judge = nullptr;
    QLineEdit *edtEnddate_Judge = nullptr;
    QLineEdit *edtGameAddress_Judge = nullptr;
    QLineEdit *edtSport_Judge = nullptr;
    QString CurrentResumeID;

    TRecordListModel *TrainingModel = nullptr;
    QLabel *lbTitle_Training = nullptr;
    QWidget *plTrainingEntry = nullptr;
    QLineEdit *edtStart_Training = nullptr;
    QLineEdit *edtEnd_Training = nullptr;
    QLineEdit *edtUnit_Training = nullptr;
    QLineEdit *edtName_Training = nullptr;
    QLineEdit *edtPlace_Training = nullptr;
    QLineEdit *edtTeacher_Training = nullptr;
    QComboBox *cmbType_Training = nullptr;
    QComboBox *cmbClass_Training = nullptr;
    QLineEdit *edtResult_Training = nullptr;
    QPushButton *btnAdd_Training = nullptr;
    QPushButton *btnSave_Training = nullptr;
    QPushButton *btnDelete_Training = nullptr;
    QPushButton *btnAddPic_Training = nullptr;
    QPushButton *btnDelPic_Training = nullptr;
    QWidget *plPhoto_Training = nullptr;
    QLabel *Image_Training = nullptr;
    QPushButton *btnCloseTraining = nullptr;

    TRecordListModel *PublishModel = nullptr;
    QLabel *lbTitle_Publish = nullptr;
    QWidget *plPublishEntry = nullptr;
    QLineEdit *edtDate_Publish = nullptr;
    QLineEdit *edtName_Publish = nullptr;
    QLineEdit *edtUnit_Publish = nullptr;
    QComboBox *cmbType_Publish = nullptr;
    QComboBox *cmbClass_Publish = nullptr;
    QComboBox *cmbRank_Publish = nullptr;
    QPushButton *btnAdd_Publish = nullptr;
    QPushButton *btnSave_Publish = nullptr;
    QPushButton *btnDelete_Publish = nullptr;
    QPushButton *btnAddPic_Publish = nullptr;
    QPushButton *btnDelPic_Publish = nullptr;
    QLabel *Image_Publish = nullptr;
    QPushButton *btnClosePublish = nullptr;

    TRecordListModel *SportsModel = nullptr;
    TRecordListModel *UnitDeclareModel = nullptr;
    TRecordListModel *StaffGamesModel = nullptr;

    // ==== components ==============================================================================

    // Top bar.
    QLabel *lbUnit = nullptr;
    QComboBox *cmbUnit = nullptr;
    QLabel *lbSport = nullptr;
    QComboBox *cmbSport = nullptr;
    QLabel *Label18 = nullptr;
    QLineEdit *edtName_Search = nullptr;
    QPushButton *btnQuery = nullptr;
    QCheckBox *chkOnlyApprove = nullptr;
    QComboBox *cmbUserPower = nullptr;

    // Left column.
    QWidget *plLeft = nullptr;
    QWidget *Panel1 = nullptr;
    QLabel *lbAthleteCounts = nullptr;
    QPushButton *btnAddStaff = nullptr;
    QListView *ListAthletes = nullptr;
    ListItemDelegate *ListAthletesLook = nullptr;
    TStaffListModel *StaffListModel = nullptr;
    QWidget *plLeft_Coach = nullptr;
    QLabel *lbLeft_Coach = nullptr;
    QTreeWidget *treeCoachs = nullptr;
    // The tree node whose people the list shows (none while the list came from elsewhere), and the
    // node whose query is running.
    QPersistentModelIndex TreeNodeListed;
    QPersistentModelIndex treeNodeAsked;

    // Work area.
    QWidget *Layout_Info = nullptr;
    QTabWidget *TabStaffInfo = nullptr;
    QWidget *tbEntry = nullptr;
    QWidget *tbTraining = nullptr;
    QWidget *tbResume = nullptr;
    QWidget *tbPublish = nullptr;
    QWidget *tbStaffImport = nullptr;
    QWidget *tbResume_Judge = nullptr;
    QScrollArea *plInfo = nullptr;
    QWidget *plInfoBody = nullptr;

    // Record button bar.
    QWidget *plFunc_Athlete = nullptr;
    QPushButton *btnClose = nullptr;
    QPushButton *btnApproveOK = nullptr;
    QPushButton *btnApproveFail = nullptr;
    QPushButton *btnApproveUndo = nullptr;
    QPushButton *btnDeclare = nullptr;
    QPushButton *btnDeclareCancel = nullptr;
    QPushButton *btnReport = nullptr;
    QPushButton *btnModify_Staff = nullptr;
    QPushButton *btnFunc = nullptr;
    QPushButton *btnSchoolCancel = nullptr;
    QPushButton *btnInitPassword = nullptr;
    QPushButton *btnJudgeResume = nullptr;

    // Record panel and its groups.
    QWidget *plCoach_Info = nullptr;
    QLabel *lbSchool = nullptr;
    QWidget *Layout_Base = nullptr;
    QLineEdit *edtName_Staff = nullptr;
    QLineEdit *edtIDCard_Staff = nullptr;
    QComboBox *cmbUnit_Staff = nullptr;
    QComboBox *cmbSport_Staff = nullptr;
    QLineEdit *edtAddress_Staff = nullptr;
    QLineEdit *edtDept_Staff = nullptr;
    QLabel *lbDuty_Staff = nullptr;
    QLineEdit *edtDuty_Staff = nullptr;
    QLineEdit *edtTele_Staff = nullptr;
    QLabel *lbPostCode = nullptr;
    QLineEdit *edtPostcode_Staff = nullptr;
    QLabel *lbUnitTime = nullptr;
    QLineEdit *edtUnitTime = nullptr;
    QLabel *lbDutyTime = nullptr;
    QLineEdit *edtDutyTime = nullptr;
    QLabel *lbDutyType = nullptr;
    TComboEdit *cmbDutyType = nullptr;
    QLabel *lbDutyLevel = nullptr;
    TComboEdit *cmbDutyLevel = nullptr;
    QCheckBox *chkIsForeign = nullptr;
    QLabel *lbGender = nullptr;
    TComboEdit *edtGender = nullptr;
    QLabel *lbBirthday = nullptr;
    QLineEdit *edtBirthday = nullptr;
    QLabel *lbNation2 = nullptr;
    QComboBox *cmbNation2 = nullptr;
    QPushButton *btnSave_Coach = nullptr;
    QPushButton *btnDelete_Coach = nullptr;

    QWidget *Layout_UserPass = nullptr;
    QLineEdit *edtPassword_Staff = nullptr;
    QComboBox *cmbUserPower_Staff = nullptr;

    QWidget *Layout_Status = nullptr;
    QLabel *lbSavedUser = nullptr;
    QLabel *lbStatus_Staff = nullptr;

    QWidget *Layout_CoachType = nullptr;
    QLabel *lbCoachType = nullptr;
    QComboBox *cmbCoachType = nullptr;

    QWidget *Layout_Coach = nullptr;
    TComboEdit *cmbPolitical = nullptr;
    TComboEdit *cmbNation = nullptr;
    QLineEdit *edtLocal = nullptr;
    QLineEdit *edtMajor = nullptr;
    TComboEdit *cmbEducation = nullptr;
    TComboEdit *edtDegree = nullptr;
    QLineEdit *edtGraduateSchool = nullptr;
    QLineEdit *edtGraduateTime = nullptr;
    QLabel *lbTeacherAge = nullptr;
    QLineEdit *edtTeacherAge = nullptr;
    QLabel *lbProfessional = nullptr;
    TComboEdit *cmbProfessional = nullptr;
    QLineEdit *edtProfessionalTime = nullptr;
    QLabel *lbEmail = nullptr;
    QLineEdit *edtEmail = nullptr;
    QLabel *lbRemark = nullptr;
    QLineEdit *edtRemark = nullptr;

    QWidget *Layout_Impower = nullptr;
    QLineEdit *edtStartTime_Impower = nullptr;
    QLineEdit *edtEndTime_Impower = nullptr;
    QComboBox *cmbStaff_GroupNo = nullptr;

    QWidget *plStaffSports = nullptr;
    QComboBox *cmbStaffSports = nullptr;
    QListView *ListSports = nullptr;

    QWidget *Layout_UnitDeclare = nullptr;
    QComboBox *cmbUnitDeclare = nullptr;
    QLabel *lbCoach_Change = nullptr;

    QWidget *plUnitDeclare = nullptr;
    QListView *ListResult = nullptr;
    QLineEdit *edtUnitDeclare = nullptr;
    QPushButton *btnAddUnitDeclare = nullptr;

    QWidget *Layout_CoachClass = nullptr;
    QLabel *lbCoachClass = nullptr;
    TComboEdit *cmbCoachClass = nullptr;

    QWidget *Layout_Judge = nullptr;
    QLineEdit *edtJudgeCardNo = nullptr;
    QLineEdit *edtJudgeCardDate = nullptr;
    QLineEdit *edtJudgeOrg = nullptr;
    QLineEdit *edtHeight = nullptr;
    QLineEdit *edtWeight = nullptr;
    TComboEdit *edtShirtSize = nullptr;
    TComboEdit *edtPantsSize = nullptr;
    TComboEdit *edtShoeSize = nullptr;
    QLineEdit *edtEmail2 = nullptr;
    QLineEdit *edtRemark2 = nullptr;

    QWidget *plStaffGames = nullptr;
    QListView *ListStaffGames = nullptr;
    QComboBox *cmbStaffGame = nullptr;
    QPushButton *CornerButton2 = nullptr;

    // Picture column.
    QWidget *plImage = nullptr;
    QLabel *imgPhoto = nullptr;
    TIDCard_Frame *myIDCardFrame = nullptr;
    QLabel *lbPhotoStatus = nullptr;
    QPushButton *btnPhotoTake = nullptr;
    QLabel *lbPhotoFunc = nullptr;
    QComboBox *cmbPhotoTitles = nullptr;
    QMenu *pmImageFunc = nullptr;

    // The other tabs.
    QListView *ListTraining = nullptr;
    QListView *ListResume = nullptr;
    QListView *ListPublish = nullptr;
    QLabel *lbStaffType = nullptr;
    QComboBox *cmbStaffType = nullptr;
    QPlainTextEdit *edtAthleteInfo = nullptr;
    QProgressBar *ProgressBar2 = nullptr;
    QPushButton *btnStaffImport = nullptr;
    QLabel *lbTitle_Judge = nullptr;
    QListView *ListResume_Judge = nullptr;
    QWidget *plResumeEntry_Judge = nullptr;
    QComboBox *cmbJudgeDuty = nullptr;
    QComboBox *edtGameName_Judge = nullptr;
    QComboBox *cmbJudgeGameClass = nullptr;
    QPushButton *btnSave_Judge = nullptr;
    QPushButton *btnAdd_Judge = nullptr;
    QPushButton *btnDelete_Judge = nullptr;
    QPushButton *btnBackJudgeResume = nullptr;

    // Outside the tabs.
    QWidget *plPhoto = nullptr;
    TfrrmImage *frrmImage1 = nullptr;
    QWidget *plBigImage = nullptr;
    QLabel *ImageBig = nullptr;

    // Form menus; their items belong to the printout and rights pages.
    QMenu *pmFunc_Coach = nullptr;
    QMenu *pmReport = nullptr;
    QMenu *pmReport_Coach = nullptr;
    QMenu *pmReport_Judge = nullptr;
    QMenu *pmDeleteList = nullptr;

    // ==== private state ===========================================================================

    QString UserStaffID;
    QString CurrentStaffID;
    QString QueryFilter;
    QString CurrentStaffName;
    QString CurrentSport;
    QString SchoolID;
    QString SchoolName;
    QString CurrentUserID;
    QString CurrentUnit;
    QString DeclareComboUnit;
    QString CurrentUnitDeclare;
    QString DeclareListUnit;
    int CurrentStaffType = 0;
    int UserType = 0;
    int Mode = 0;
    int EditState = 0;
    int GameID = 0;
    int StaffType = -1;
    int CurrentUserPower = 0;
    int ApproveType = -1;
    bool NeedsSetup = true;
    bool AddingRecord = false;
    bool ModifyingRecord = false;
    // The record's entry and the linked records' (resumes, training, research), read when filled;
    // the page's gate reads them back.
    ShownEntries Entries;
    // A linked record's row chosen replaces its entry: false when the user keeps the entry (the
    // list highlights the row it shows again) or the change of row is the highlight's own.
    bool linkedRowMayShow();
    bool AddAllowed = false;
    bool CurrentEditable = false;
    bool UnitDeclareEntered = false;
    bool ImportBoxClicked = false;
    bool ImportPrepared = false;
    bool OwnRecordOnly = false;
    int PhotoTitlesStaffType = 0;
    int ResumeCount = 0;
    int TrainingCount = 0;
    int PublishCount = 0;
    QString ResumeID;
    QString TrainingID;
    QString PublishID;
    QString CurrentUserPowerText;
    QString JudgeDutySport;
    QString JudgeScoreThisYear;
    QString JudgeScoreTotal;
    QString JudgeScoreLastYear;
    int PopupX = 0;
    int PopupY = 0;
    int CoachTreeLeafLevel = 0;
    QStringList PhotoIDs;
    QStringList PhotoWidths;
    QStringList PhotoHeights;
    QStringList ImportColumns;
    QStringList StaffTypeCodes;
    QStringList JudgeDutyIDs;

    // ==== printouts and batch import ===============================================

    void btnReportClick();
    // The report menu of the page's mode; none in the judge-resume mode and unknown modes.
    QMenu *ReportMenuForMode() const;
    void pmReport_CoachPopup();
    void pmReport_JudgePopup();
    void mStaffPaperClick();
    void mCoachPaperClick();
    void mCoachTrainingListClick();
    void mCoachPublishListClick();
    void mStaffListClick();
    void mCoachListClick();
    void mDeclareList_ConfirmClick();
    void mCoachAthleteListClick();
    void mAthleteFeedListClick();
    void mCoachListSportClick(QObject *sender);
    void mCoachListUnitClick(QObject *sender);
    void mListJudge_SportClick(QObject *sender);
    void mListJudge_UnitClick(QObject *sender);
    void mListJudge_ClassClick();
    void mJudgeResume_IndivClick();
    void mJudgeResume_SportClick();
    void mJudgeResume_ThisYearClick();
    void mJudgeResume_LastYearClick();
    void mJudgeScore_SportClick();
    void mJudgeScore1_SportClick();
    void mCoachLogClick();
    void mLog_JudgeClick();
    void mLog_StaffClick();
    void mListStaffLogClick();

    void plFunc_AthleteDblClick();
    void chkAddressClick();
    void chkAddressChange(QCheckBox *box);
    void chkInfoIDCardChange();
    void btnStaffImportClick();

    // The local date the yearly summaries take their year from.
    std::function<QDate()> ReportToday;

    QAction *mStaffPaper = nullptr, *mStaffList = nullptr, *mListStaffLog = nullptr, *mLog_Staff = nullptr;
    QAction *mCoachPaper = nullptr, *mCoachTrainingList = nullptr, *mCoachPublishList = nullptr,
            *mCoachAwardList = nullptr, *mCoachExamine = nullptr, *mDeclareList_Confirm = nullptr,
            *mCoachAthleteList = nullptr, *mAthleteFeedList = nullptr, *mCoachList = nullptr,
            *mCoachListSport = nullptr, *mCoachListUnit = nullptr, *mCoachLog = nullptr;
    QAction *MenuItem28 = nullptr, *MenuItem29 = nullptr, *mListJudge_Sport = nullptr, *mListJudge_Unit = nullptr,
            *mListJudge_Class = nullptr, *mJudgeResume_Indiv = nullptr, *mJudgeResume_Sport = nullptr,
            *mJudgeScore_Sport = nullptr, *mJudgeResume_ThisYear = nullptr, *mJudgeResume_LastYear = nullptr,
            *mJudgeScore1_Sport = nullptr, *mLog_Judge = nullptr;

    // The 34 column boxes in their order on the tab; the ones with rules of their own by name.
    QList<QCheckBox *> ImportBoxes;
    QCheckBox *chkInfoName = nullptr, *chkInfoIDCard = nullptr, *chkBirthDay = nullptr, *chkGender = nullptr,
              *chkSport = nullptr;

protected:
    bool eventFilter(QObject *watched, QEvent *event) override;
    void closeEvent(QCloseEvent *event) override;

private:
    void setupUi();
    QWidget *buildTopBar();
    QWidget *buildLeftColumn();
    QWidget *buildEntryTab();
    QWidget *buildRecordPanel();
    QWidget *buildPictureColumn();
    void buildOtherTabs();
    void buildBaseGroup();
    void buildOtherGroups();
    void connectHandlers();
    void setupReportsAndImport();
    void buildLinkedTabs();
    void connectLinkedHandlers();
    bool linkedEventFilter(QObject *watched, QEvent *event);
    void sendPeriod();
    void showDeleteListMenu(int tag, const QPoint &menuPos);

    void setRecordFieldsReadOnly(bool readOnly);
    // Empties what was read for the person shown; withUnit also their unit's declare units.
    void endShownLists(bool withUnit);
    void stackGroup(QWidget *group);
    void setupModeGroups(int staffType);
    void setupModeZero(int staffType);
    void setupJudgeTab();
    void setupTitle(int staffType);
    void loadPhotoTitles(int staffType);

    void showRecordFields(const JsonPtr &reply);
    void layoutRecordButtons(const JsonPtr &reply);
    void showRightsPanels();
    void loadJudgeDutyLists();
    // Shows the person of the list's row as a choice of the sender's; the highlight follows.
    void showListRow(int row, QObject *sender);
    // The row showListRow shows, while it does.
    QPersistentModelIndex rowToShow;
    // The count line: how many people the list holds.
    void ShowStaffCount();
    void sendApproval(int action, QPushButton *button);
    // False when the service did not bind the account (the last call says why).
    bool bindNewAccount();
    void showListedRecord();
    // The page's one gate, which whatever replaces the record or an entry (a query, another row, a
    // resume row, the page's end) passes first: asks once for every changed entry; yes ends them,
    // empties and locks the record's input and sends nothing.
    bool letEntryGo();
    // The question alone; a new record asks untyped too when untypedNewAsks (its 取消).
    bool askEntryMayGo(bool untypedNewAsks);

public:
    // Asked by a command on the shown record before it sends, as the record is read again after
    // it: 是 lets the typing go (the unlocked record locks as shown), 否 sends nothing. The field the
    // command sends goes with it and is no typing to ask about.
    bool ShownRecordMayBeReadAgain(const QWidget *sent = nullptr);

private:
    // The record's and the linked records' entries into Entries.
    void holdEntries();
    void holdPictureEntries();
    // The record panel's width at set-up, now or when the panel first shows.
    void fitInfoPanel();
    // The list column's width on a page narrower than its columns need.
    void fitListColumn();

    // The dictionaries' failure message is shown once per activation.
    bool dictionaryFailureShown = false;
    // The list's own selection change while the code moves it.
    bool selectingByCode = false;
    // Rows of the group stack, so that set-up can show groups in their order.
    QList<QWidget *> stackedGroups;
    // Set-up asked for the record panel's width while the panel was not on the screen.
    bool infoWidthPending = false;
    // The record buttons' row of the button bar.
    FlowLayout *recordButtonRow = nullptr;
};
