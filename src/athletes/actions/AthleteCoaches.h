#pragma once
// Coaches of the shown record: the query bar's coach filter, coach changes sent as flags, and
// the start and end dates of past and current coach relations, which the topic's own date
// editors correct.

#include <QObject>
#include <QString>

class QAction;
class QComboBox;
class QDateEdit;
class QFrame;
class QListWidget;
class QListWidgetItem;
class QMenu;
class QPoint;
class QPushButton;
class ListItemDelegate;
class TAthletePageLink;
class TDM;

class TAthleteCoaches final : public QObject
{
    Q_OBJECT

public:
    // The query bar's and the record page's coach parts the window builds.
    struct Widgets
    {
        QComboBox *cmbSport, *cmbCoach, *cmbAthlete_Coach, *cmbAthlete_Coach2;
        QPushButton *btnCoachFUnc;
        QFrame *plAthlete_Coach2, *plCoachTime;
        QMenu *pmCoachFunc;
        QAction *mCoach_Main, *mCoach_Secondary, *mCoach_Cancel;
        QListWidget *ListCoachHistory;
        ListItemDelegate *ListCoachHistoryLook;
    };

    TAthleteCoaches(TAthletePageLink &page, const Widgets &widgets, QObject *parent);
    // Makes the coach date editors into the coach time panel.
    void BuildDateEditors();
    // Binds the editors, the sport and coach pickers, the coach menu and the history list.
    void BindHandlers();

    void cmbSportChange();
    void cmbAthlete_CoachChange();
    void cmbAthlete_Coach2Change();
    QMenu *btnCoachFUncClick();
    void mCoach_MainClick();
    void mCoach_SecondaryClick();
    void mCoach_CancelClick();
    void ListCoachHistoryItemClick(QListWidgetItem *item);
    QMenu *ListCoachHistoryButtonClick(QListWidgetItem *item, const QPoint &menuPos);
    void edtCoachStartEnter();
    void edtCoachStartChange();
    void edtCoachEndChange();
    bool CoachDateEntered = false;
    static inline const QString CoachDatesRefusal = QStringLiteral("任教开始时间不能晚于任教截止时间！");
    int ShownCoachIndex = -1; // the coach the record holds, shown again after No or a failure
    int CoachIndexNow = -1;
    // The history row whose dates the editors show (-1: none), and the coach picker's change.
    int CoachHistoryIndex = -1;
    bool CoachChanged = false;
    QDateEdit *edtCoachStart = nullptr, *edtCoachEnd = nullptr;

private:
    void actionsCoachFlag(int comboIndex, const QString &dutyFlag, bool reload);
    void actionsWriteCoachDate(bool endDate);
    void actionsSchoolCoach(const QString &dutyFlag);
    TDM &dm() const;

    TAthletePageLink &Page;
    Widgets W;
};
