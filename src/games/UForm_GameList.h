#pragma once
// The games window: the list of games and the to-do list, with each item's work panel.

#include "Dashboard.h"
#include "GameFileRoutes.h"
#include "GameLaunchRules.h"
#include "ListReads.h"
#include "WorkForm.h"

#include <QDate>
#include <QHash>
#include <QPointer>
#include <QStringList>
#include <functional>

class QCheckBox;
class QComboBox;
class QFrame;
class QGridLayout;
class QLabel;
class QLineEdit;
class QListWidget;
class QListWidgetItem;
class QMenu;
class QPushButton;
class QScrollArea;
class QToolButton;
class GameListDelegate;
class TFrmAthlete;
class TFrmStaff;
class GridButtonPanel;
class DateEdit;

class TFrmGameList final : public TWorkForm
{
    Q_OBJECT

public:
    explicit TFrmGameList(QWidget *parent = nullptr);
    ~TFrmGameList() override;
    // The game or to-do item chosen: what its dashboard's writes are about.
    QString ShownRecord() const override { return GameID > 0 ? GameName : QString(); }

    // ==== competition list and work panel =======================================================

    // 0 to 5 and 11 to 13 as given; anything else is the to-do list (-1).
    void SetListCategory(int category);
    void LoadGameList(QObject *sender);
    void ReloadGameList();
    void HideFunctionButtons();
    void FormCreate();

    void LoadGameSports(int gameID);
    void LoadRuleSports(int gameID);
    void LoadNoticeSports(int gameID);
    void LoadReportConditions(int athleteType);
    void RefreshEnrollStatistics();

    void lstGamesChange(QObject *sender);
    void btnNewGameClick();
    void imgGameQRCode1DblClick();
    void imgGameQRCode2DblClick();

    // The panel double-clicks: each shows the message line while it is hidden.
    void plGridButtons1DblClick();
    void plStatisticDblClick();
    void imgQrcodeDblClick();
    void lbStatisticsDblClick(QObject *sender);
    void plGridButtonsDblClick();
    void Panel2DblClick();

    // ==== launchers: pages, judge duty, popups, module windows ===========================
    // The pages the launchers set up directly; the main window hands them over at start-up.
    QPointer<TFrmAthlete> AthleteForm;
    QPointer<TFrmStaff> StaffForm;

    // The launcher a dashboard button runs ("" when it has none here).
    static QString LauncherOf(const QString &buttonName);
    // Runs a launcher by its name; clicked: the button (or menu item's button) that was clicked.
    void RunLauncher(const QString &handler, QWidget *clicked = nullptr);
    LaunchInput CurrentLaunchInput() const;
    void LaunchAthletePage(const QString &handler);
    void LaunchStaffPage(const QString &handler, int menuTag = 0);
    void LaunchOtherPage(const QString &handler);
    void LaunchSchoolModule(const QString &handler);
    void LaunchEnrollModule(const QString &handler);
    // 0 apply, 1 withdraw, 2 confirm.
    void JudgeDuty(int kind);
    void gbtnJudgeEntry1Click();
    void DropMenu(QMenu *menu, QWidget *anchor);
    void pmUserTypePopup();
    void pmUserType_UnitPopup();
    void ShowBoneAgeItems();
    void plCommon1Resize();
    // The side column is widened for a message or the day's summary until the next item.
    bool StatisticWide = false;
    void lbWebLinkClick();
    void btnResultInfoClick();
    void cmbEnrollYearDblClick();
    // A menu item by object name, from any of the page's menus.
    QAction *MenuAction(const QString &name) const;
    // ==== printouts, server documents and files ================================================

    // Today's operation logs by side of the system.
    void mProcessLog_EnrollClick();
    void mProcessLog_SchoolClick();
    void mProcessLog_GamesClick();
    // Operation statistics over a period.
    void mProcessTotal_TodayClick();
    void mProcessTotal_LastdayClick();
    void mProcessTotal_MonthClick();
    void mProcessTotal_YearClick();
    void mProcessTotal_LastyearClick();
    void mProcessTotal_fouryearsClick();
    // The message line.
    void edtMsgEnter();
    void edtMsgKeyUp(int key);
    void btnSendMsgClick();
    void btnPrnMsgClick();
    void gbtnGameSumClick();
    // The game-report menu, the sport boxes of reports, rules and notices, and the exports.
    void pmReport_GamePopup();
    void mReport_GameListClick(QAction *item);
    void mExportGameAthleteClick(QAction *item);
    void cmbGameSportChange();
    void cmbGameSportDblClick();
    void cmbGameSport_RuleClosePopup();
    void cmbGameSport_NoticeClosePopup();
    void cmbGameSport_RuleDblClick();
    void cmbGameSport_NoticeDblClick();
    // A game-report tag as report number and document kind ("0" PDF, "1" Word, "2" Excel).
    static QPair<int, QString> GameReportKind(int tag);
    // The export a tag asks for, 12 to 15; 0 for none.
    static int ExportNumber(int tag);
    // The registration report menus.
    // caption: the menu item's words, for the saved document's name.
    void RequestStandardReport(int reportType, const QString &enrollYear, const QString &unit, const QString &sport,
                               const QString &caption = QString());
    void mJudgeList_YearClick();
    // ---- registration report menus (pmReport_Enroll, pmReport_Declare) ----
    void gbtnReport_EnrollClick(QWidget *clicked);
    void gbtnReport_DeclareClick(QWidget *clicked);
    void pmReport_EnrollPopup();
    void cmbUnitDblClick();
    void cmbSportDblClick();
    // Runs a registration report handler by its name ("mEnroll_List_NewClick").
    void EnrollReportClick(const QString &handler);
    // The text of a box's selected item, "" when it has none.
    static QString ChosenText(const QComboBox *box);
    // ---- end of the registration report menus ----
    void pmReport_AthletePopup();
    // The drop target: files dropped on it or chosen after a double-click. The drag test says
    // whether the drop would be taken.
    bool dtAthleteDoc2DragOver(const QStringList &files);
    void dtAthleteDoc2DragDrop(const QStringList &files);
    void dtAthleteDoc2DblClick();
    // Runs a file's route; empty: the data module's importers and uploads (tests record instead).
    std::function<void(const GameFileRoute &)> RunFileRoute;
    QMenu *mListEnrollTotal = nullptr;

    // The year a new game is created in; tests fix the clock.
    std::function<QDate()> LocalToday = [] { return QDate::currentDate(); };

    // ---- list side ----
    QFrame *Layout_Info = nullptr;
    QFrame *VertScrollBox1 = nullptr;
    QLineEdit *edtGamesFilter = nullptr;
    QListWidget *lstGames = nullptr;

    // ---- work panel ----
    QScrollArea *plCommon1 = nullptr;
    QFrame *plCommon = nullptr;

    QFrame *plCondition = nullptr;
    QLabel *lbUnit = nullptr;
    QComboBox *cmbUnit = nullptr;
    QLabel *lbSport = nullptr;
    QComboBox *cmbSport = nullptr;
    QLabel *Label2 = nullptr;
    QComboBox *cmbEnrollYear = nullptr;
    QCheckBox *chkReportXls = nullptr;

    QFrame *plCondition_School = nullptr;
    QCheckBox *chkLeaveSchool = nullptr;
    QFrame *plQuery_School = nullptr;
    QLabel *Label1 = nullptr;
    QComboBox *cmbQuerySchool = nullptr;
    QFrame *plQueryTime = nullptr;
    QLabel *lbStartTime = nullptr;
    DateEdit *edtStartDate = nullptr;
    QLabel *lbEndTime = nullptr;
    DateEdit *edtEndDate = nullptr;

    QFrame *plCondition_Game = nullptr;
    QLabel *Label4 = nullptr;
    QComboBox *cmbGameSport = nullptr;
    QCheckBox *chkVerifyGameOld = nullptr;
    QFrame *plCondition_Rule = nullptr;
    QLabel *Label5 = nullptr;
    QComboBox *cmbGameSport_Rule = nullptr;
    QFrame *plCondition_Notice = nullptr;
    QLabel *Label6 = nullptr;
    QComboBox *cmbGameSport_Notice = nullptr;

    QFrame *Panel1 = nullptr;
    QLabel *lbWebLink = nullptr;

    QFrame *plButtons = nullptr;
    QFrame *plCornerButtons = nullptr;
    GridButtonPanel *plGridButtons = nullptr;
    GridButtonPanel *plGridButtons1 = nullptr;
    QFrame *Panel2 = nullptr;
    // The dashboard buttons by object name.
    QHash<QString, QToolButton *> CornerButtons;
    QHash<QString, QPushButton *> GridButtons;

    QFrame *plStatistic = nullptr;
    QLabel *imgQrcode = nullptr;
    QLabel *lbQrcode = nullptr;
    QLabel *lbStatistics = nullptr;
    QPushButton *btnPrnMsg = nullptr;
    QLabel *dtAthleteDoc2 = nullptr;
    QLabel *lbTarget1_Title = nullptr;
    QFrame *plAddNewGame = nullptr;
    QLineEdit *edtNewGameName = nullptr;
    QLineEdit *edtNewGame_SportName = nullptr;
    QComboBox *cmbSportBase = nullptr;
    QPushButton *btnNewGame = nullptr;
    QFrame *plGameQRCodes = nullptr; // the two below, side by side where the panel has room
    QFrame *plGameQRCode = nullptr;
    QLabel *lbGameQRCode1 = nullptr;
    QLabel *imgGameQRCode1 = nullptr;
    QFrame *plGameQRCode2 = nullptr;
    QLabel *lbGameQRCode2 = nullptr;
    QLabel *imgGameQRCode2 = nullptr;

    QFrame *plMsg = nullptr;
    QLineEdit *edtMsg = nullptr;
    QLabel *Label3 = nullptr;
    QPushButton *btnSendMsg = nullptr;

    // Popup menus; their items come with the handlers that use them.
    QMenu *pmReport_Enroll = nullptr, *pmReport_Declare = nullptr, *pmReport_School = nullptr;
    QMenu *pmFunction_School = nullptr, *pmUserType = nullptr, *pmUserType_Unit = nullptr;
    QMenu *pmCoachPlan_Template = nullptr, *pmSchool_Staff = nullptr, *pmReport_Attendance = nullptr;
    QMenu *pmReport_Gun = nullptr, *pmReport_Game = nullptr, *pmReport_Coach_Enroll = nullptr;
    QMenu *pmReport_Judge_Enroll = nullptr, *pmReport_AthleteNew = nullptr, *pmReport_AthleteConfirm = nullptr;
    QMenu *pmReport_Athlete = nullptr, *pmReport_SchoolNew = nullptr, *pmReport_SchoolConfirm = nullptr;
    QAction *mReport_Rule = nullptr, *mReport_Notice = nullptr, *mReport_Guide = nullptr;

    // ---- the selected item ----
    int EnrollAthleteType = 0;
    int GameID = 0;
    int ApproveType = -1;
    int GameClass = 0;
    int ListCategory = -1;
    QString QueryAddon;
    QString GameName;
    QString EnrollYear;
    QString ReportSportList;
    QString GameInfoAddress;
    QString GameSportID, GameSportName;
    QString EntryWebAddress;
    QString QrCodeText;
    bool EnableInfo = false;
    bool EnableAttendance = false;
    int EnableEnroll = 0;
    int EnableJudgeResume = 0;
    int DropKind = 0;
    QString MessageTitle, MessageText;
    QStringList SchoolIDs;
    QStringList GameSportIDs, RuleSportIDs, NoticeSportIDs;
    // The last dashboard built, for the click handlers and tests.
    DashboardPlan Dashboard;

    // Calls of LoadGameList and of RefreshEnrollStatistics, whether or not they had work to do.
    int LoadCount = 0;
    int StatisticsRefreshCount = 0;

    // The 30 column aliases of the school cross tables.
    static const QStringList &SumFields();

    // ==== sports-school statistics (pmReport_School) ==== begin
    void setupSchoolReportMenu();
    void gbtnReport_SchoolClick();
    // Athlete counts.
    void mTotal_Athlete_TeamClick();
    void mTotal_Athlete_CountyClick();
    void mTotal_Athlete_GradeClick();
    void mTotal_Athlete_BirthyearClick();
    void MenuItem22Click();
    void MenuItem25Click();
    // Team cross tables.
    void MenuItem26Click();
    void MenuItem27Click();
    void MenuItem28Click();
    void MenuItem29Click();
    // Game-result statistics; the rated ones fill and drop a score table on the server.
    void MenuItem31Click();
    void MenuItem32Click();
    void MenuItem33Click();
    void MenuItem34Click();
    // Feed statistics.
    void MenuItem44Click();
    void mEnroll_Total_FeedUnitClick();
    void mTotal_Athlete_TeamCoachClick();
    // The score table's name: the clock in whole seconds and one draw (0 to 999) seeded with them.
    std::function<qint64()> ScoreTableClock;
    std::function<int(qint64 seed)> ScoreTableDraw;
    // The school lists: coach statistic, rosters, attendance, guns, coach plan templates.
    void setupSchoolListMenus();
    void MenuItem57Click();
    void mList_SportClick();
    void mList_CoachClick();
    void mList_GradeClick();
    void mList_ClassClick();
    void mList_FromCountyClick();
    void mList_TrainingClick();
    void mList_FeedClick();
    void mAthleteGraduatedClick();
    void mList_QualityClick();
    void mAttendace_Detail_TodayClick();
    void mAttendance_Abnormal_TodayClick();
    void mAttendance_Detail_DateClick();
    void mAttendance_Abnormal_DateClick();
    void mAttendance_DetailsClick();
    void mAttendance_AbnormalClick();
    void mAttendance_TotalClick();
    void mGunInfoListClick();
    void mGunPaperClick();
    void mGunBuyPlanListClick();
    void mGunBuyPlanTotalClick();
    // Six template items share it; the item's data is the kind of document.
    void mPlan_YearClick(QAction *sender);
    // ==== sports-school statistics ==== end

protected:
    bool eventFilter(QObject *watched, QEvent *event) override;

private:
    void setupUi();
    QWidget *buildListSide();
    QWidget *buildWorkPanel();
    QWidget *buildSidePanel();
    QWidget *buildMessageLine();
    void buildButtons();
    void buildMenus();
    void buildLauncherMenus();
    void connectLaunchers();
    void panelDoubleClick();
    // The inner panel's size for a visible area of the scroll box.
    QSize innerPanelFor(QSize visible) const;
    // Widens the side column for the message line's text, as far as the panel has room.
    void widenStatisticColumn();
    int statisticWidthFor(int panelWidth) const;
    // Both codes to scan side by side where a panel of that width has room for them.
    void placeGameQRCodes(int panelWidth);
    // Opens a page; when nothing opens it, says which address it could not open.
    void openAddress(const QString &url);
    void addGameItem(const Json &row);
    void selectInitialItem(int index, QObject *sender);
    // The row of a game just added: by its id, else the last of its name, else the row it was
    // added from; -1 when none.
    int NewGameRow(const QString &gameID, const QString &name, const Json &addedFrom) const;
    QListWidgetItem *selectedGameItem() const;
    void applyDashboard(const DashboardPlan &plan);
    void loadSports(QComboBox *box, QStringList &ids, int gameID, const char *testMode);
    void showStatistics();
    void filterGames(const QString &text);

    // ---- printouts, server documents and files ----
    static QAction *MenuItemOf(QMenu *menu, const char *name, const QString &caption);
    void setupLogMenus();
    void setupMessageLine();
    void printStatistic(int period);
    void setupGameReportMenu();
    void setupStandardReportMenus();
    void setupEnrollReportMenus(); // registration report menus
    void addReportItems(QMenu *menu, const void *rows, int count);
    void requestSportDocument(QComboBox *box, const QStringList &ids, const QString &reportType);
    void sendReportRequest(const Json &request, const QString &subject);
    static QString ReportSubject(const QString &caption, const QStringList &conditions);
    void setupDocumentDrop();
    void runFiles(const QStringList &files, GameFileSource source);
    int runFileRoute(const GameFileRoute &route, int gameID, GameFileRoute::Routine *taken = nullptr);
    bool classifyFile(const QString &file, int gameID, GameFileRoute &route);

    GameListDelegate *gamesDelegate = nullptr;
    // The condition lists a dashboard reads: a refused one is said once for the dashboard.
    ListReads conditionReads;
};
