#pragma once
// The main window: its own title bar, the menu of seven buttons by role, the turning panel
// that shows one work page at a time, the waiting panel and the idle timer.

#include "FormHost.h"
#include "FrmMain_Animation.h"
#include "ModuleApi.h"
#include "ProgramEvents.h"

#include <QPointer>
#include <QWidget>
#include <functional>

class QAbstractButton;
class QFrame;
class QLabel;
class QPushButton;
class QToolButton;
class TFrmResult;
class TWorkForm;

// What the window holds of one login's pages: which it hosts and how it came to them. Every login
// starts from these values, as the pages themselves are made anew.
struct TLoginPages
{
    int CurrentMenu = -1;
    QPointer<QWidget> CurrentPage;
    QPointer<QWidget> PreviousPage;
    QPointer<QWidget> DisabledPage;
    bool ToDoMode = false;
    bool GameListAutoRefresh = false;
    bool OpenedByJump = false;
};

class TFrmMainForm final : public QWidget, public TFormHost, public TLoginPages
{
    Q_OBJECT

public:
    explicit TFrmMainForm(QWidget *parent = nullptr);
    ~TFrmMainForm() override;

    enum class TCloseAction { None, Free };

    // ==== start-up and main window ==============================================================

    void UpdateTitle();
    // A log-out: the title, the user line, the messages and the menu's captions forget the user.
    void ForgetUser();
    // The pages of the login are made anew: the window hosts none of them any more.
    void ForgetPages();
    void UpdateTitleWithMenu(const QString &caption);
    void DisableMainLayouts();
    void EnableMainLayouts();
    // The data module's hooks around long cloud calls.
    void ShowWaitingPanel() override;
    void HideWaitingPanel() override;
    void ShowWaitingSeconds(int progress) override;
    void HoldWindowButtons(bool held) override;

    void FormCreate();
    void FormShow();
    void FormResize();
    void FormClose(TCloseAction &action);
    void btnHomeClick();
    void btnPersonalClick();
    void btnCloseClick();
    void btnChangeStateClick();
    void LayoutMainDblClick();
    void TopToolBarDblClick();
    void TopToolBarMouseDown(const QPoint &globalPos);
    void Timer1Timer();
    void Text1Click();
    void imgLogo_VelantroClick();
    void lbTitleClick();

    // How the program ends after a confirmed close; tests record it instead.
    std::function<void()> Terminate;

    // ==== menu and page hosting =================================================================

    void CornerBtMenuClick(QObject *sender);
    void CornerBtMenuMouseEnter(QObject *sender);
    void CornerBtMenuMouseLeave(QObject *sender);
    void SetMenuCaptions(int userType) override;
    void HighlightMenuButton(int number);
    void ResetMenuButtons();
    void AnimateMenuButtons();
    void StartPageTurn();
    void RectBtCloseClick(QObject *sender);
    void OpenToDoList();
    void ShowToDoListPage() override;
    void HideChildPages();
    void EllipseShadowMenuDblClick();

    // Page switchers: the caller has set the page up with the window's own set-up operation.
    void OpenAthletePage() override;
    void OpenResultControlPage() override;
    void OpenOnSiteResultPage() override;
    void OpenVerifyPage(int verifyKind) override;
    void OpenResultQueryPage() override;
    void OpenCoachPlanPage() override;
    void OpenCoachPlanNoticePage() override;
    void OpenCoachPlanReviewPage() override;
    void OpenCoachPlanReviewNoticePage() override;
    void SetResultDocGame(int gameId, const QString &gameName) override;
    void SetOnSiteGame(int gameId, const QString &gameName) override;
    void SetNoticeKind(int kind) override;
    void OpenStaffPage() override;
    void OpenEntryPage() override;
    void OpenSchoolParaPage() override;
    void OpenRegistrationParaPage() override;
    void OpenJudgeParaPage() override;
    void OpenGameRulesPage() override;
    // Set-up calls forwarded to the entry and results windows.
    void OpenEntryForGame(int userType, const QString &staffID, int gameID, const QString &gameName, int entryMode,
                          int testMode) override;
    void SetCoachPlanSchool(const QString &schoolID, const QString &schoolName) override;
    void SetCoachPlanUnit(const QString &unit) override;

    void FltAnimLayer3DFormRotationAngleXProcess();
    void FltAnimLayer3DFormRotationAngleXFinish();
    void FltAnimLayoutMenuMarginTopFinish();
    void FltAnimElipseShadowPositionYFinish();

    // Window size for a screen, and the page viewport's size for a window size.
    static QSize InitialSize(const QSize &screen);
    static QSize ViewportSizeFor(const QSize &window);

    // True while the page panel turns (in or back).
    bool IsTurning() const;
    // Font colour and top/bottom margin a menu button shows now.
    static constexpr unsigned MenuColourNormal = 0xFF0000FF;
    static constexpr unsigned MenuColourChosen = 0xFF000000;
    static unsigned MenuButtonColour(const QAbstractButton *button);
    static int MenuButtonMargin(const QAbstractButton *button);

    // ==== module libraries (declarations and bodies of that area go here and in its own files) ===

    void BindReportModule() override;
    void LoadFingerModule() override;
    void LoadSchoolModule() override;
    void LoadEnrollModule() override;
    void PushSessionToModules();
    void PlaceSchoolModule() override;
    void PlaceEnrollModule() override;
    void FreeFingerModule() override;
    void FreeSchoolModule() override;
    // Entry tables of the four libraries; empty until bound. Pages see them through the
    // accessors, which give null while a table is unbound.
    FingerModuleApi FingerTable;
    SchoolModuleApi SchoolTable;
    EnrollModuleApi EnrollTable;
    ReportModuleApi ReportTable;
    ReportModuleApi *ReportModule() override;
    FingerModuleApi *FingerModule() override;
    SchoolModuleApi *SchoolModule() override;
    EnrollModuleApi *EnrollModule() override;

    // The window's place for the pages.
    QRect MainRect() const override;
    QPoint ViewportPosition() const override;

    // ==== components ============================================================================

    QWidget *LayoutMain = nullptr;
    QFrame *TopToolBar = nullptr;
    QToolButton *btnChangeState = nullptr;
    QToolButton *btnPersonal = nullptr;
    QLabel *lbTitle = nullptr;
    QToolButton *btnHome = nullptr;
    QToolButton *btnClose = nullptr;
    QWidget *ClientArea = nullptr;
    QWidget *Viewport3DForm = nullptr;
    QWidget *Layer3DForm = nullptr;
    QFrame *RectForm = nullptr;
    TTurnLayer *TurnLayer = nullptr;
    TFloatAnimation *FltAnimLayer3DFormRotationAngleX = nullptr;
    QWidget *LayoutMenu = nullptr;
    QWidget *GrdLayoutMenu = nullptr;
    QPushButton *CornerBtMenu1 = nullptr;
    QPushButton *CornerBtMenu2 = nullptr;
    QPushButton *CornerBtMenu3 = nullptr;
    QPushButton *CornerBtMenu4 = nullptr;
    QPushButton *CornerBtMenu5 = nullptr;
    QPushButton *CornerBtMenu6 = nullptr;
    QPushButton *CornerBtMenu7 = nullptr;
    QPushButton *btnInterfaceTest = nullptr;
    QWidget *EllipseShadowMenu = nullptr;
    TFloatAnimation *FltAnimElipseShadowPositionY = nullptr;
    TFloatAnimation *FltAnimLayoutMenuMarginTop = nullptr;
    QFrame *plWaitingMsg = nullptr;
    QLabel *lbWaiting = nullptr;
    QLabel *lbWaitingSeconds = nullptr;
    QFrame *BottomToolBar = nullptr;
    QLabel *imgLogo_Velantro = nullptr;
    QLabel *lbMsg = nullptr;
    QLabel *lbVersion = nullptr;
    QFrame *plMsg = nullptr;
    QPushButton *Text1 = nullptr;
    ProgramTimer *Timer1 = nullptr;

    // ==== state =================================================================================

    // Handed to the data module once a run (the pages' state is TLoginPages).
    bool WaitHooksSet = false;
    // A page was hosted and has not come into view since.
    bool PageOpening = false;

protected:
    void showEvent(QShowEvent *event) override;
    void resizeEvent(QResizeEvent *event) override;
    void closeEvent(QCloseEvent *event) override;
    bool eventFilter(QObject *watched, QEvent *event) override;

private:
    void setupUi();
    void setupMenu();
    void setupViewport();
    QList<QPushButton *> menuButtons() const;
    void setMenuButtonLook(QAbstractButton *button, unsigned colour, int margin);
    void placeViewportItems();
    void hostPage(TWorkForm *form);
    void openGamesPage(int category, QObject *sender);
    void dispatchSchoolTag(int tag, QObject *sender);
    void dispatchOtherTag(int tag, QObject *sender);
    void openResultsPage(int mark, void (TFrmResult::*start)());
    void openParaPage(int mode);
    void switchPage(TWorkForm *form, int mark, bool jump, bool close, bool hideGrid,
                    const std::function<void()> &activate);
    void turnBack();
    void toggleWindowState();
    void openOrgWebAddress();
    bool resultsPageShown() const;
    // The home button's step; false where the page refuses to be left.
    bool goHome();
    bool isSchoolOrg() const;

    void topToolBarMouseMove(const QPoint &globalPos);
    void restAnimations();

    double menuMarginTop = 0;
    double shadowY = 0;
    // A press on the top bar moves the window only once the pointer moves; until then it may
    // still be a click on the title.
    bool barPressed = false;
    bool barDragged = false;
    QPoint barPressAt;
};
