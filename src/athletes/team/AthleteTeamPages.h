#pragma once
// The athlete window's team pages: a training group's plans (external training, annual games,
// visiting training units), national-team training of athletes and coaches, and the year's game
// line-up, with the deletes of their list rows; and their ways in: the team button's menu and
// the team buttons of team mode.

#include <QObject>
#include <QString>

class DateEdit;
class QCheckBox;
class QComboBox;
class QFrame;
class QGridLayout;
class QLabel;
class QLineEdit;
class QListWidget;
class QListWidgetItem;
class QMenu;
class QPoint;
class QPushButton;
class QWidget;
class ListItemDelegate;
class TAthletePageLink;
class TDM;

class TAthleteTeamPages final : public QObject
{
    Q_OBJECT

public:
    // Builds the three pages' widgets into the window's plan, training and line-up pages.
    TAthleteTeamPages(TAthletePageLink &page, QWidget *plans, QWidget *training, QWidget *lineup, QObject *parent);
    // The team button's menu (its print items are the school printouts'), made with the window's
    // other menus.
    void BuildTeamMenu();
    // Team mode's buttons, in a column of the window, with the roster drop below them.
    void BuildTeamButtons(QFrame *buttons);
    // The level request entries (menu item and button), bound when the menus are made.
    void BindTeamEntries();
    // Binds the team button, its menu and buttons, and the pages' handlers, once the window's
    // menus stand.
    void BindHandlers();
    // The coach tree chose a group: the plan page follows it, once per group.
    void FollowGroup(const QString &group);
    // The entry panels of the plan, training and line-up pages, and whether the panel's page shows.
    QList<QWidget *> EntryPanels() const;
    bool EntryPanelShown(const QWidget *panel) const;
    // The shown team page's typed entry goes: the entry as the page's opening leaves it, no row
    // chosen.
    void EndEntry();

    // The team button drops its menu; the menu shows the team pages' entries as the user may.
    QMenu *btnTeamManageClick();
    void pmTeamManagePopup();

    // Plans: external training (1), annual games (2), visiting training units (3).
    void mTraining_OutClick();
    void mGame_OutClick();
    void mTraining_FromClick();
    void mVactionRequestClick();
    void OpenPlanPage(int planType);
    // The team lists anew; false when the shown entry is kept (the window's gate asked).
    bool LoadTrainingPlanList(int planType, const QString &group, const QString &year);
    void ClearTrainingPlanEntry();
    void ListTrainingGameItemClick(QListWidgetItem *item);
    void ListTrainingGameEnter();
    QMenu *ListTrainingGameButtonClick(const QPoint &menuPos);
    QMenu *ListTrainingGameDblClick();
    void btnAdd_TrainingGameClick();
    void btnSave_TrainingGameClick();
    void edtTraningTeamEnter();
    void edtTRainingRemarkChange();
    void edtTRainingRemarkExit();
    void edtTrainingGameNameExit();
    void chkFinishedClick();
    // Enter in a plan field moves to the next enabled one; true when it moved.
    bool TrainingPlanKeyDown(QWidget *field, int key);
    // National-team training of athletes (kind 0) and coaches (kind 1).
    void mTraining_NationClick();
    void mTraining_CoachClick();
    bool LoadNationalTrainingList(int kind, const QString &group, const QString &year);
    // After a save, a finish or a delete.
    void ListTrainingAgain();
    void ClearNationalTrainingEntry();
    void ListTrainingItemClick(QListWidgetItem *item);
    void btnAdd_Training_AthleteClick();
    void btnAdd_Training_CoachClick();
    void btnSave_TrainingClick();
    void chkTraining_FinishedClick();
    void chkTraining_FinishedChange();
    void cmbTrainingTypeEnter();
    void cmbTrainingTypeChange();
    void cmbTrainingTypeExit();
    // The year's game line-up.
    void btnGameTrainingClick();
    bool LoadGameLineupList(const QString &sport, const QString &year);
    void ClearGameLineupEntry();
    void listGameTrainingItemClick(QListWidgetItem *item);
    void btnAdd_GameTrainingClick();
    void btnSave_GameTrainingClick();
    void cmbGameT_GameNameChange();
    void edtGameT_AthleteDblClick();
    void edtGameT_AthleteExit();
    // The team lists' rows (plans, national training, line-up) by the delete menu's tag.
    void DeleteTeamRecordRow(int tag);

    QMenu *pmTeamManage = nullptr;
    QGridLayout *GridLayout1 = nullptr;
    QPushButton *gbtnTraining = nullptr, *btnGameTraining = nullptr, *Button6 = nullptr, *Button7 = nullptr;
    // The roster drop below the team buttons: the sub-record imports take dropped files there.
    QLabel *DropTarget2 = nullptr;

    QString ListedGroupSport;
    int PlanType = 1;
    int SelectedPlanID = -1;
    int TrainingKind = 0;
    // What the national training list shows.
    int TrainingListKind = 0;
    QString TrainingListGroup;
    int SelectedTrainingID = -1;
    QString TrainingPersonID;
    // The line-up row the entry shows, empty when none.
    QString ShownLineupID;
    QFrame *plTrainingGameInfo = nullptr, *plTrainingGameList = nullptr, *plTrainingInfo = nullptr,
           *plTrainingList = nullptr, *plGameTraining_Entry = nullptr, *plGameTraining_List = nullptr;
    QLabel *lbTitle_TrainingGame = nullptr, *lbTraiingGameName = nullptr, *lbTrainingAddress = nullptr,
           *lbTraining_GameClass = nullptr, *lbTitle_Training = nullptr, *lbGameTraining = nullptr;
    QLineEdit *edtCoachGroup = nullptr, *edtTraningTeam = nullptr, *edtTrainingGameName = nullptr,
              *edtTrainingAddress = nullptr, *edtAthleteCounts = nullptr, *detCoachCounts = nullptr,
              *detStaffCounts = nullptr, *edtTRainingRemark = nullptr, *edtTraining_Name = nullptr,
              *edtTeamName = nullptr, *edtTraining_Address = nullptr, *edtTraining_Remark = nullptr,
              *edtGameT_Athlete = nullptr, *edtGameT_Address = nullptr, *edtGameT_Event = nullptr,
              *edtGameT_Result = nullptr, *edtGameT_Coach = nullptr, *edtGameT_Remark = nullptr;
    DateEdit *edtTrainingStartDate = nullptr, *edtTrainingEndtDate = nullptr, *edtTraining_StartDate = nullptr,
             *edtTraining_EndDate = nullptr;
    QCheckBox *chkFinished = nullptr, *chkTraining_Finished = nullptr;
    QComboBox *cmbTraining_GameClass = nullptr, *cmbTrainingType = nullptr, *cmbGameT_GameName = nullptr,
              *cmbGameT_GameClass = nullptr, *cmbGameT_Rank = nullptr;
    QListWidget *ListTrainingGame = nullptr, *ListTraining = nullptr, *listGameTraining = nullptr;
    QPushButton *btnSave_TrainingGame = nullptr, *btnAdd_TrainingGame = nullptr, *CornerButton1 = nullptr,
                *btnSave_Training = nullptr, *btnAdd_Training_Athlete = nullptr, *btnAdd_Training_Coach = nullptr,
                *CornerButton2 = nullptr, *btnSave_GameTraining = nullptr, *btnAdd_GameTraining = nullptr,
                *CornerButton5 = nullptr;
    ListItemDelegate *ListTrainingGameLook = nullptr, *ListTrainingLook = nullptr, *listGameTrainingLook = nullptr;

private:
    // The line-up's sport: the shown athlete's, else the sport filter's chosen one.
    QString lineupSport() const;
    void setPlanFieldsWritable(bool writable);
    // The plans listed, by id.
    QList<int> listedPlanIDs() const;
    // After the list is read again the entry shows a plan the list names, or none: the plan shown
    // while it is listed; after a new plan's save (the ids listed before given) the one plan new to
    // the list; else the entry is emptied and closed.
    void showListedPlan(int shownBefore, const QList<int> *listedBeforeNewPlan);
    // The ids listed before the save of a new plan, while its list is read again.
    const QList<int> *plansBeforeNewPlan = nullptr;
    // A row chosen while the entry holds unsaved edits is refused: the list keeps the row whose
    // entry it is, and no menu opens for the other.
    bool refusedForEdits();
    // The shown page's entry holds what the page put there: a value changed since is an edit.
    void entryFilled();
    // What the three entry panels show now is their filling.
    void panelsFilled();
    // Shows a team page; what its entry holds as it comes into view counts as filled.
    bool showTeamPage(QWidget *tab);
    // A new national-training entry of the kind for the person; false while a change is pending.
    bool startTrainingEntry(int kind, const QString &name, const QString &person);
    // Shows the national-training page for a kind, listing the group when it was not shown.
    void openTrainingPage(int kind, const QString &group);
    void buildPlanPage();
    void buildTrainingPage();
    void buildLineupPage();
    void bindEntries();
    void bindPlanHandlers();
    void bindTrainingHandlers();
    void bindLineupHandlers();
    TDM &dm() const;

    TAthletePageLink &Page;
    QWidget *tabTrainingGame, *tabTraining, *tabGameTraining;
    QFrame *plTeamButtons = nullptr;
};
