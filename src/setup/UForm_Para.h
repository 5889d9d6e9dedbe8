#pragma once
// The system-management window: an organisation's registration, judge and competition
// parameters, one page at a time beside a column of navigation buttons. The mode chosen by the
// opener and the user's role, level and organisation decide which buttons and pages are offered.

#include "ListReads.h"
#include "ParaBinder.h"
#include "ParaPage.h"
#include "ParaRequests.h"
#include "WorkForm.h"

#include <QHash>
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
class QPushButton;
class QStackedWidget;
class QToolButton;
class TClosePopupCombo;
class TParaGameSetup;
class TParaJudgePages;
class TParaList;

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
    // The competition setup: the game tree, its panels, side panels and writes.
    TParaGameSetup *GameSetup() const { return gameSetup; }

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
    QString GunUnitID;
    QString GunUnitName;
    QString OwnOrgPrefix;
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

signals:
    // The competition-setup page's game changed (a game chosen or created).
    void CurrentGameChanged(int gameID);

private:
    // A failed read is no "no data": the first failure met while one user action runs is
    // shown once, when the outermost scope ends.
    ListReads readFailures;

    void buildShell();
    void buildOrgPage();
    void buildUnitPages();
    void buildGunPage();
    void buildYearPages();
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
                         const QString &paraType, const std::function<bool()> &stillShown = {}) override;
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
    // The named loader and button handlers of each kind; the shared steps below take the kind.
    using YearHandler = void (TFrmPara::*)();
    struct YearHandlers
    {
        YearHandler load, add, remove, init;
    };
    static const YearHandlers &YearHandlersOf(int kind);
    void reloadYearPage(int kind);
    void openYearPage(int kind);
    void loadEnrollYear(int kind);
    void addEnrollYear(int kind);
    void deleteEnrollYear(int kind);
    void initEnrollYear(int kind);
    PostOutcome postEnrollYear(int kind, ParaValue &value);
    PostOutcome markGunUnitChanged(ParaValue &value);

    TParaJudgePages *judgePages = nullptr;
    TParaGameSetup *gameSetup = nullptr;

    // What the window's topics see of it (the list, combo and write steps are the window's own).
    TWorkForm &Form() override { return *this; }
    ListReads &Reads() override { return readFailures; }
    TParaBinder &EditBinder() override { return *Binder; }
    bool &Loading() override { return ParaLoading; }
    bool &Entered() override { return ParaEntered; }
    bool &Changed() override { return ParaChanged; }
    void ShowPage(QWidget *page) override;
    void GameChanged(int gameID) override { emit CurrentGameChanged(gameID); }
    const ParaOpenDialog &PictureDialog() const override { return OpenDialog1; }

    QHash<QString, QWidget *> orgParaControls;
    QHash<QString, QLineEdit *> gunEdits;
    QHash<QString, DateEdit *> yearDates;
};
