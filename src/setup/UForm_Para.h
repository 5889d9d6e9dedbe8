#pragma once
// The system-management window: an organisation's registration, judge and competition
// parameters, one page at a time beside a column of navigation buttons. The mode chosen by the
// opener and the user's role, level and organisation decide which buttons and pages are offered.

#include "GameParaTables.h"
#include "ParaBinder.h"
#include "ParaPage.h"
#include "ParaReads.h"
#include "ParaRequests.h"
#include "WorkForm.h"

#include <QDate>
#include <QHash>
#include <QStringList>
#include <array>
#include <functional>

class DateEdit;
class GridButtonPanel;
class QAction;
class QCheckBox;
class QComboBox;
class QFrame;
class QLabel;
class QLineEdit;
class QListWidget;
class QListWidgetItem;
class QMenu;
class QPlainTextEdit;
class QProgressBar;
class QPushButton;
class QStackedWidget;
class QToolButton;
class QTreeWidget;
class QTreeWidgetItem;
class TClosePopupCombo;
class TParaJudgePages;
class TParaList;

// An open dialog as a page describes it: its title and its filter in the file dialogs' form.
struct ParaOpenDialog
{
    QString title;
    QString filter;
};

class TFrmPara final : public TWorkForm, private TParaPage
{
    Q_OBJECT

public:
    explicit TFrmPara(QWidget *parent = nullptr);
    ~TFrmPara() override;

    // ==== organisation and school parameters: the shell, modes and navigation ===================

    void FormCreate();
    void FormDestroy();
    // 1 athlete or gun registration parameters, 2 judge registration parameters, 3 competition rules.
    void SetParaMode(int mode);
    void ShowParaMode(QObject *sender);
    // Runs whenever the shown page changes, by a handler or in code.
    void Control_OrgInfoChange();
    QWidget *Page(int page) const;
    int CurrentPage() const;
    // Offering a button appends it to the shown column; withdrawing moves it to the hidden store.
    void OfferButton(QToolButton *button);
    void WithdrawButton(QToolButton *button);
    QToolButton *NavButton(const QString &name) const;

    // The judge posts and judge-assignment games.
    TParaJudgePages *JudgePages() const { return judgePages; }

    GridButtonPanel *plGridButtons = nullptr;
    GridButtonPanel *plGridButtons1 = nullptr;
    QFrame *Layout_Info = nullptr;
    QStackedWidget *Control_OrgInfo = nullptr;
    QWidget *tabEnrollYear = nullptr, *tabUnits = nullptr, *tabSports = nullptr, *tabOrgs = nullptr,
            *tabUnitGun = nullptr, *tabJudgeDuty = nullptr, *tabGames = nullptr, *tabJudgeGames = nullptr,
            *tabEnrollYear_Coach = nullptr, *tabEnrollYear_Judge = nullptr;
    QToolButton *btnParaOrgs = nullptr, *btnDeclareTime = nullptr, *btnParaSports = nullptr, *btnParaUnitGun = nullptr,
                *btnParaUnits = nullptr, *btnJudgeDuty = nullptr, *btnJudgeGames = nullptr,
                *btnDeclareTime_Coach = nullptr, *btnDeclareTime_Judge = nullptr;
    QFrame *plGame_Select = nullptr;
    QLabel *Label83 = nullptr;
    TClosePopupCombo *cmbGames = nullptr;
    QFrame *plNewGame = nullptr;
    QPushButton *btnNewGame = nullptr;
    QLineEdit *edtNewGameName = nullptr;
    QComboBox *edtNewGame_Sport = nullptr;
    ParaOpenDialog OpenDialog1;
    ParaOpenDialog OpenDialogXml;

    // The window's edit state, shared by every keyed control of every page.
    bool ParaEntered = false;
    bool ParaChanged = false;
    bool UnitSwitchTouched = false;
    bool ParaLoading = false;
    int AthleteYearInitFlag = 0;
    int CoachYearInitFlag = 0;
    int JudgeYearInitFlag = 0;
    int ParaMode = 1;
    int ParaOrgType = 0;
    int ParaOrgFuncType = 0;
    int CurrentGameID = 0;
    QString GunUnitID;
    QString GunUnitName;
    QString OwnOrgPrefix;
    QStringList GameIDList;
    // Joins the keyed controls of every page to the edit state.
    TParaBinder *Binder = nullptr;

    // ==== settings by Hint key and organisation parameters ======================================

    void LoadOrgPara(const QString &orgID);
    void plGridButtonsDblClick();
    // The organisation page's target: one value of the organisation shown, on the central host.
    PostOutcome PostOrgPara(ParaValue &value);
    QWidget *OrgParaControl(const QString &name) const;

    QFrame *plOrgPara_Admin = nullptr;
    QFrame *plOrgPara = nullptr;
    QLineEdit *edtOrgID = nullptr;
    QLineEdit *edtAPP_Server_Address = nullptr;
    DateEdit *edtExpiringDate = nullptr;

    // ==== managed organisations and organisation pictures =======================================

    void btnParaOrgsClick();
    void LoadOrgList(QListWidget *view);
    void ListOrgsDblClick();
    void btnAddOrgClick();
    void LoadOrgImages(const QString &orgID);
    void imgOrg_TitleDblClick();
    void imgInterface_TitleDblClick();
    void imgOrg_LogoDblClick();
    void lbOrgTitleDblClick();
    void lbInterfaceTitleDblClick();
    void lbOrgLogoDblClick();

    QFrame *plOrgNew = nullptr;
    QLineEdit *edtNewOrgID = nullptr;
    QLineEdit *edtNewOrgName = nullptr;
    QLineEdit *edtNewOrgCode = nullptr;
    QLineEdit *edtServerAddress = nullptr;
    QPushButton *btnAddOrg = nullptr;
    QFrame *plOrgs = nullptr;
    TParaList *ListOrgsPanel = nullptr;
    QListWidget *ListOrgs = nullptr;
    QLabel *imgOrg_Title = nullptr, *imgInterface_Title = nullptr, *imgOrg_Logo = nullptr;
    QLabel *lbOrgTitle = nullptr, *lbInterfaceTitle = nullptr, *lbOrgLogo = nullptr;

    // ==== registration units and sports =========================================================

    void btnParaUnitsClick();
    void btnParaSportsClick();
    void LoadUnitList(QListWidget *view);
    void LoadSportList(QListWidget *view);
    void ListOrgUnitsItemClick(QListWidgetItem *item);
    void btnAddUnitClick();
    void btnRenameUnitClick();
    void btnSaveUnitIDClick();
    void btnSaveAdminUnitClick();
    void btnSetAdminUNitClick();
    void btnSaveAdminMobileClick();
    // A user's click on either switch; the change it made is sent at once.
    void chkEnableSubunitClick(QCheckBox *sender);
    void chkEnableSubunitChange();
    void chkEnableUnitDeclareChange();
    void cmbSportBaseChange();
    void ListOrgSportsButtonClick(QListWidgetItem *item);

    TParaList *ListOrgUnitsPanel = nullptr;
    QListWidget *ListOrgUnits = nullptr;
    QFrame *plAddUnit = nullptr;
    TClosePopupCombo *cmbUnitType = nullptr;
    QLineEdit *edtOrgUnitName = nullptr, *edtShortName = nullptr;
    QPushButton *btnAddUnit = nullptr;
    QFrame *plUnitRename = nullptr;
    QLineEdit *edtOldUnitName = nullptr, *edtNewUnitName = nullptr, *edtNewShortName = nullptr;
    QPushButton *btnRenameUnit = nullptr;
    QFrame *plUnitMobile = nullptr;
    QLineEdit *edtOldAdminMobile = nullptr, *edtNewAdminMobile = nullptr;
    QPushButton *btnSaveAdminMobile = nullptr;
    QCheckBox *chkEnableSubunit = nullptr, *chkEnableUnitDeclare = nullptr;
    QFrame *plUnitOther = nullptr;
    QLineEdit *edtOldAdminUnit = nullptr, *edtNewAdminUnit = nullptr;
    QPushButton *btnSaveAdminUnit = nullptr, *btnSetAdminUNit = nullptr;
    QFrame *plSetUnitID = nullptr;
    QLineEdit *edtOldUnitID = nullptr, *edtNewUnitID = nullptr;
    QPushButton *btnSaveUnitID = nullptr;
    TParaList *ListOrgSportsPanel = nullptr;
    QListWidget *ListOrgSports = nullptr;
    TClosePopupCombo *cmbSportBase = nullptr;

    // ==== second-level declaring units ==========================================================

    void LoadUnitDeclareList(const QString &unit);
    void btnAddUnitDeclareClick();
    void ListUnitDeclareItemClick(QListWidgetItem *item);
    void btnRenameUnit2Click();
    void ListUnitDeclareButtonClick(QListWidgetItem *item, const QPoint &menuPos);
    void mDeleteListItemClick();

    QFrame *plAddUnitDeclare = nullptr;
    TParaList *ListUnitDeclarePanel = nullptr;
    QListWidget *ListUnitDeclare = nullptr;
    QLineEdit *edtUnitDeclare = nullptr;
    QPushButton *btnAddUnitDeclare = nullptr;
    QLineEdit *edtOldUnitName2 = nullptr, *edtNewUnitName2 = nullptr;
    QPushButton *btnRenameUnit2 = nullptr;
    QMenu *pmDeleteList = nullptr;
    QAction *mDeleteListItem = nullptr;

    // ==== gun-holding units =====================================================================

    void btnParaUnitGunClick();
    void LoadGunUnitList();
    void ListUnitsItemClick(QListWidgetItem *item);
    void btnSaveUnitInfoClick();
    QLineEdit *GunEdit(const QString &name) const;

    TParaList *ListUnitsPanel = nullptr;
    QListWidget *ListUnits = nullptr;
    QFrame *plUnitInfo = nullptr;
    QPushButton *btnSaveUnitInfo = nullptr;

    // ==== registration years ====================================================================

    void btnDeclareTimeClick();
    void btnDeclareTime_CoachClick();
    void btnDeclareTime_JudgeClick();
    void LoadAthleteEnrollYear();
    void LoadCoachEnrollYear();
    void LoadJudgeEnrollYear();
    void btnEnrollYear_AddClick();
    void btnNewEnrollYearCoachClick();
    void btnNewEnrollYearJudgeClick();
    void btnEnrollYear_DeleteClick();
    void btnDeleteEnrollYearCoachClick();
    void btnDeleteEnrollYearJudgeClick();
    void btnEnrollYear_InitClick();
    void btnInitEnrollYearCoachClick();
    void btnInitEnrollYearJudgeClick();
    DateEdit *YearDate(const QString &name) const;

    QFrame *plEnrollYear = nullptr;
    QFrame *plEnrollYear_Info1 = nullptr, *plEnrollYear_Info2 = nullptr;
    QLineEdit *edtEnrollYear = nullptr, *edtEnrollYear_New = nullptr, *edtMinBirthYear = nullptr;
    QPushButton *btnEnrollYear_Add = nullptr, *btnEnrollYear_Delete = nullptr, *btnEnrollYear_Init = nullptr;
    QLineEdit *edtEnrollYear_Coach = nullptr, *edtNewEnrollYearCoach = nullptr;
    QPushButton *btnNewEnrollYearCoach = nullptr, *btnDeleteEnrollYearCoach = nullptr,
                *btnInitEnrollYearCoach = nullptr;
    QLineEdit *edtEnrollYear_Judge = nullptr, *edtNewEnrollYearJudge = nullptr;
    QPushButton *btnNewEnrollYearJudge = nullptr, *btnDeleteEnrollYearJudge = nullptr,
                *btnInitEnrollYearJudge = nullptr;

    // ==== competition setup: what the shell prepares ============================================

    // Makes the game at the same index of GameIDList the current game.
    void cmbGamesChange();
    void PrepareGamesPage();

    QTreeWidget *treeGameInfo = nullptr;
    QFrame *plGameInfo = nullptr, *plSportInfo = nullptr, *plGroupInfo = nullptr, *plEventInfo = nullptr;
    QFrame *plGroupAgeInfo = nullptr, *plDelegationInfo = nullptr, *plRankScore = nullptr;
    QPushButton *btnGroupAgeInfo = nullptr;
    TClosePopupCombo *cmbSportEnroll = nullptr;
    TParaList *listDelegations = nullptr;
    QMenu *pmSportFunc = nullptr;
    QMenu *pmRuleFunc = nullptr;
    QAction *mSportDelete = nullptr, *mSportToInfo = nullptr, *mSportEntryTime = nullptr, *mSportJudgeTime = nullptr,
            *mGroupDelete = nullptr, *mGroupDeleteEvent = nullptr, *mEventDelete = nullptr, *mEventScoreType = nullptr,
            *mEventLimited = nullptr, *mEventResultType = nullptr, *mEventLimitedSport = nullptr;

    // ==== competition setup: the game tree, its parameter panels and their editors ==============

    // The chosen game (when one is) is loaded: tree, pictures, game panel, import hints.
    void cmbGamesClosePopup();
    // The tree click: collapse and expand, the level's panel, its ids, menu items and loader.
    void treeGameInfoClick();
    void treeGameInfoMouseEnter();
    void plGroupInfoEntryMouseEnter();
    // Rebuilds the tree (the items die with it) and selects the node worked on again.
    enum class TreeSelect { None, Sport, Group };
    void ReloadGameTree(TreeSelect select, bool clickSelected = false);

    void LoadGameInfo(int gameID);
    void LoadSportInfo(int gameID, const QString &sportID);
    void LoadGroupInfo(int gameID, const QString &sportID, const QString &groupID);
    void LoadEventInfo(int gameID, const QString &sportID, const QString &eventID);
    void LoadDelegationInfo(int gameID, const QString &delegationID);

    // A keyed control of the page by its object name.
    QWidget *GameParaControl(const QString &name) const;
    template <class W> W *GameParaWidget(const char *name) const
    {
        return qobject_cast<W *>(GameParaControl(QString::fromLatin1(name)));
    }

    QString CurrentGameName;
    QString CurrentSportID, CurrentSportEnroll, CurrentGroupID, CurrentGender, CurrentGroupName, CurrentEventID;
    QString CurrentDelegationID;
    QTreeWidgetItem *ClickedTreeItem = nullptr;
    QTreeWidgetItem *ExpandedTreeItem = nullptr;
    int GameTreeDepth = 0;
    int CurrentScoreTypeNo = 0;
    QStringList ScoreTypeNoList;

    // ==== competition setup: teams, pictures, ranking points, age limits, rule documents =======
    // (begin: side panels)

    void buildGameSidePanels();
    // A control of the side panels (ranking points, age limits) by its object name.
    QWidget *SideControl(const QString &name) const;
    template <class W> W *SideWidget(const char *name) const
    {
        return qobject_cast<W *>(SideControl(QString::fromLatin1(name)));
    }

    void btnGoDelegationClick();
    void LoadDelegationList(QListWidget *view, int gameID);
    void listDelegationsItemClick(QListWidgetItem *item);
    void listDelegationsButtonClick(QListWidgetItem *item);
    void btnAddDelegationEnrollClick();
    void btnAllDelegationEnrollClick();
    void btnDelegationNewClick();
    QPushButton *btnGoDelegation = nullptr, *btnGoRankScore = nullptr;
    QPushButton *btnAddDelegationEnroll = nullptr, *btnAllDelegationEnroll = nullptr, *btnDelegationNew = nullptr;
    QLineEdit *edtDelegationNameNew = nullptr, *edtTeamName = nullptr;
    QProgressBar *pbAddDelegations = nullptr;

    void imgGameTitleDblClick(QLabel *sender);
    void imgSportLogoDblClick();
    void imgQRCodeDblClick();
    void imgQRCode2DblClick();

    void btnGoRankScoreClick();
    void btnAddScoreTypeClick();
    void treeScoreTypesClick();
    void btnSaveScoreTypeClick();
    void btnSaveScorePlaceClick();
    void btnDeleteScoreTypeClick();
    // The side loaders say whether the read succeeded.
    bool LoadScoreTypeInfo(int gameID, const QString &typeNo);
    void LoadScorePlaceInfo(int gameID, const QString &typeNo, const QString &place);
    // The change tracking of both panels' controls.
    void edtScoreTypeNameEnter();
    void edtScoreTypeNameValidating();
    void cmbTiedScoreTypeChange();
    void edtScoreValidating();
    void cmbMedalTypeChange();
    QTreeWidget *treeScoreTypes = nullptr;
    QFrame *plScoreTypeEntry = nullptr, *plScorePlace = nullptr;
    QLineEdit *edtScoreTypeNameNew = nullptr;
    QPushButton *btnAddScoreType = nullptr, *btnSaveScoreType = nullptr, *btnDeleteScoreType = nullptr,
                *btnSaveScorePlace = nullptr;
    int ScoreTypeTreeDepth = 0;
    // The type of the place row clicked last, which its save goes under.
    int ScorePlaceTypeNo = 0;

    void btnGroupAgeInfoClick();
    void treeGroupAgesClick();
    void btnGroupAgeNewClick();
    void btnGroupAgeDeleteClick();
    void btnGroupAgeNew_DClick();
    void btnGroupAgeDelete_DClick();
    void ClearGroupAgeEntry();
    void ClearGroupAgeDelegationEntry();
    bool LoadGroupAgeInfo(int gameID, const QString &sportID, const QString &groupID, const QString &startYear);
    bool LoadGroupAgeDelegationInfo(int gameID, const QString &sportID, const QString &delegationID,
                                    const QString &startYear);
    QTreeWidget *treeGroupAges = nullptr;
    QFrame *plGroupAgeEntry = nullptr, *plGroupAgeDelegation = nullptr;
    QCheckBox *chkGroupAge_NoEntry = nullptr;
    QPushButton *btnGroupAgeNew = nullptr, *btnGroupAgeDelete = nullptr, *btnGroupAgeNew_D = nullptr,
                *btnGroupAgeDelete_D = nullptr;
    QString CurrentAgeGroupID, CurrentAgeStartYear, CurrentDelegationAgeStartYear;
    int GroupAgeTreeDepth = 0;

    // Drag over either target: whether the first file is taken.
    bool dtRuleDocDragOver(const QStringList &files);
    void dtRuleDocDragDrop(const QStringList &files);
    void dtSportRuleDocDragDrop(const QStringList &files);
    // The five clear items, by the item's object name.
    void ClearRuleDocument(const QString &item);
    void mExportSportRuleXmlClick();
    void mImportmSportRuleXmlClick();
    QLabel *dtRuleDoc = nullptr, *dtSportRuleDoc = nullptr;

    void buildTeamPanel();
    void buildRankScorePanel();
    void buildGroupAgePanel();
    void buildDocumentTargets();
    void hookPictures();
    // Fills side controls from a loader's reply, each by its Hint.
    void fillSideControls(const JsonPtr &rows, const QList<QWidget *> &controls);
    QList<QWidget *> sidePanelControls(const char *table) const;
    // One write of a side panel: the pass refreshed, the body built with it, the message on failure.
    bool sendSideWrite(const QString &interfaceName, const std::function<Json(const QString &pass)> &body);
    QHash<QString, QWidget *> sideControls;
    // (end: side panels)

    QFrame *plSportInfoEntry = nullptr, *plDisableEntry = nullptr, *plGroupInfoEntry = nullptr;
    QFrame *plDelegationInfoEntry = nullptr, *plAddDelegationEnroll = nullptr, *plAddDelegation = nullptr;
    TClosePopupCombo *cmbDelegationEnroll = nullptr;
    QLabel *imgGameTitle = nullptr, *imgEmblem = nullptr, *imgMascot = nullptr, *imgSportLogo = nullptr;
    QLabel *imgQRCode = nullptr, *imgQRCode2 = nullptr;
    QPlainTextEdit *edtGroups = nullptr, *edtEvents = nullptr;
    QFrame *plNewSport = nullptr;
    QLineEdit *edtSportNameNew = nullptr;
    QFrame *plGroupNew = nullptr;
    QCheckBox *chkMale = nullptr, *chkFemale = nullptr, *chkMix = nullptr;
    QLabel *lbEntriesLimited = nullptr;
    QMenu *pmSportRuleFunc = nullptr;
    QAction *mRuleDelete = nullptr, *mNoticeDelete = nullptr, *mGuideDelete = nullptr;
    QAction *mSportRuleDelete = nullptr, *mSportNoticeDelete = nullptr;
    QAction *mExportSportRuleXml = nullptr, *mClearEntryTime = nullptr, *mImportmSportRuleXml = nullptr;

    // ==== competition setup: building the tree (new games and sports, groups, events, copies,
    // deletions, bulk changes) ==================================================================

    void btnNewGameClick();
    void cmbSportEnrollClosePopup();
    void btnImportGroupClick();
    void btnGroupNewClick();
    void edtGroupsDblClick();
    void btnEventImportClick();
    void btnAllRoundImportClick();
    void btnEventNewClick();
    void edtEventsDblClick();
    void btnCopySportClick();
    void plSportInfoEntryDblClick();
    void plGroupInfoEntryDblClick();
    void plEventInfoDblClick();
    void mSportDeleteClick();
    void mGroupDeleteClick();
    void mEventDeleteClick();
    void mGroupDeleteEventClick();
    void mSportEntryTimeClick();
    void mSportJudgeTimeClick();
    void mClearEntryTimeClick();
    void mEventScoreTypeClick();
    void mEventLimitedClick();
    void mEventResultTypeClick();
    void mEventLimitedSportClick();
    void mSportToInfoClick();
    void btnSendMsgClick();
    // Makes this block's controls and joins them to their handlers.
    void buildGameWrites();

    // The year a new game is created in; tests fix the clock.
    std::function<QDate()> LocalToday;

    QFrame *Panel12 = nullptr;
    QLineEdit *edtSport_Year = nullptr, *edtSport_Type = nullptr, *edtSport_Name = nullptr;
    QPushButton *btnCopySport = nullptr;
    QPushButton *btnImportGroup = nullptr;
    QLineEdit *edtGroupNewName = nullptr, *edtGroupLimitedAthletes = nullptr, *edtGroupNewStartYear = nullptr,
              *edtGroupNewEndYear = nullptr, *edtGroupLimitedEvents = nullptr;
    QPushButton *btnGroupNew = nullptr;
    QPushButton *btnEventImport = nullptr, *btnAllRoundImport = nullptr;
    QCheckBox *chkAutoClearEvents = nullptr;
    QFrame *plEventNew = nullptr;
    QLineEdit *edtNewEventName = nullptr, *edtNewEventLimited = nullptr;
    QPushButton *btnEventNew = nullptr;
    QFrame *plMsg = nullptr;
    QLineEdit *edtMsg = nullptr;
    QPushButton *btnSendMsg = nullptr;
    // How far a loop over lines, genders or copies is.
    QProgressBar *pbGameWrites = nullptr;

    // ==== end of building the tree ==============================================================

signals:
    // The competition-setup page's game changed (cmbGamesChange).
    void CurrentGameChanged(int gameID);

private:
    // A failed read is no "no data": the first failure met while one user action runs is
    // shown once, when the outermost scope ends.
    ParaReads readFailures;

    void buildShell();
    void buildOrgPage();
    void buildUnitPages();
    void buildGunPage();
    void buildYearPages();
    void buildGamesPage();
    void connectShell();
    void navigate(const QString &handler);
    void OpenPage(QToolButton *button) override;
    void applyModePlan(const ParaReq::ParaModePlan &plan);
    void FillCombo(QComboBox *combo, const JsonPtr &rows, const QString &field, bool chooseSingle) override;
    void FillList(QListWidget *view, const std::function<JsonPtr()> &read, const RowItem &item) override;

    // Managed organisations and pictures.
    void setPicture(int index);
    void deletePicture(int index);
    QLabel *pictureImage(int index) const;

    // Units: the common write step of every unit and sport change.
    bool WriteUnitChange(const QString &funcType, const std::vector<std::pair<QString, QString>> &keys,
                         const QString &paraType) override;
    void unitSwitchChanged(QCheckBox *box, const QString &funcType);
    Json pressedDeclareRow;

    // Years: one page per kind.
    struct YearPage
    {
        QWidget *page = nullptr;
        QLineEdit *year = nullptr;
        QLineEdit *newYear = nullptr;
        QPushButton *add = nullptr, *remove = nullptr, *init = nullptr;
        QList<DateEdit *> dates; // of the first panel, and for athletes of the second
        int *state = nullptr;
    };
    std::array<YearPage, 3> yearPages;
    void openYearPage(int kind);
    void loadEnrollYear(int kind);
    void addEnrollYear(int kind);
    void deleteEnrollYear(int kind);
    void initEnrollYear(int kind);
    PostOutcome postEnrollYear(int kind, ParaValue &value);
    PostOutcome markGunUnitChanged(ParaValue &value);

    TParaJudgePages *judgePages = nullptr;

    // What the window's topics see of it (the list, combo and write steps are the window's own).
    TWorkForm &Form() override { return *this; }
    ParaReads &Reads() override { return readFailures; }
    TParaBinder &EditBinder() override { return *Binder; }
    bool &Loading() override { return ParaLoading; }

    // Competition setup.
    void buildGameParaPanels();
    void bindGameParaEditors();
    QFrame *gameParaPanel(GamePara::Panel panel) const;
    // The loaders' common steps: the request (the panel stays disabled while it fails) and the
    // reply's rows; then the fill of keyed controls by kind.
    JsonPtr readGamePara(const QString &functitle, int gameID, const GamePara::Keys &ids, QFrame *panel);
    void fillGamePara(const JsonPtr &rows, std::initializer_list<GamePara::Panel> panels);
    void fillGameParaControl(const GamePara::Control &control, const JsonPtr &rows);
    void setGameParaEnabled(const char *name, bool enabled);
    PostOutcome postGamePara(const QString &editor, ParaValue &value);
    void followGamePara(const QString &editor, QWidget *control, bool sent);
    void showTreeLevel(int level);
    void offerTreeItems(int level);
    QHash<QString, QWidget *> gameParaControls;

    QHash<QString, QWidget *> orgParaControls;
    QHash<QString, QLineEdit *> gunEdits;
    QHash<QString, DateEdit *> yearDates;
};
