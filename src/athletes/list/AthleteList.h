#pragma once
// The athlete window's left column: the query bar above it, the athlete list with its count
// line, the query and the item click. The window makes the list column's parts where it lays
// the columns out; the bar is made here. Much of the window reads these widgets (set-up,
// dictionaries, panel states), so they stay public.

#include "AthleteRules.h"

#include <QObject>
#include <QPoint>
#include <QString>
#include <optional>

class QCheckBox;
class QComboBox;
class QLabel;
class QLineEdit;
class QListWidget;
class QListWidgetItem;
class QMenu;
class QPushButton;
class QWidget;
class FlowLayout;
class ListItemDelegate;
class TAthletePageLink;
class TDM;

class TAthleteList final : public QObject
{
    Q_OBJECT

public:
    TAthleteList(TAthletePageLink &page, QObject *parent);

    // Makes the query bar in the window's top tool bar.
    void buildQueryBar(QWidget *topToolBar);
    // Binds the bar and the list; a double click clears the bar's filter boxes and those given.
    void bindListHandlers(std::initializer_list<QComboBox *> moreClearedBoxes);

    // Lists the athletes anew; false when refused or an entry is kept (the window's gate asked).
    bool QueryAthleteList();
    AthleteQueryInput QueryInput() const;
    void btnQueryClick();
    void edtName_SearchKeyUp(int key);
    void chkOnlyToDoChange();
    void chkOnlyFailChange();
    void chkOnlyOKChange();
    void cmbUnitClosePopup();
    void chkAllAthletesChange();
    void ListAthletesItemClick(QListWidgetItem *item);
    void AddNewAthleteToList(const QString &athleteID, const QString &name, const QString &unit, const QString &sport,
                             int athleteType);
    // Takes the athlete's rows off the list, after the athlete was deleted.
    void RemoveAthlete(const QString &athleteID);
    // Returns the menu it opened (nullptr while the list shows no row button). The menu opens
    // at menuPos when given, else 10 points below the last pointer position over the list.
    QMenu *ListAthletesButtonClick(QListWidgetItem *item, std::optional<QPoint> menuPos = std::nullopt);
    void ListAthletesMouseMove(double x, double y);
    bool ListAthletesDeletingItem(QListWidgetItem *item);

    // Query bar.
    QLabel *lbUnit = nullptr, *lbSport = nullptr, *lbNameIDCard = nullptr, *lbClass = nullptr, *lbCoach = nullptr,
           *lbFromCounty = nullptr, *lbAthlete_Flag = nullptr, *lbUnitDeclare_Title = nullptr;
    QComboBox *cmbUnit = nullptr, *cmbSport = nullptr, *cmbClass = nullptr, *cmbCoach = nullptr,
              *cmbFromCounty = nullptr, *cmbAthlete_Flag = nullptr, *cmbUnitDeclare_Title = nullptr;
    QPushButton *btnQuery = nullptr;
    QLineEdit *edtName_Search = nullptr;
    QCheckBox *chkLeaveSchool = nullptr, *chkOnlyToDo = nullptr, *chkOnlyAllInfo = nullptr, *chkOnlyFail = nullptr,
              *chkOnlyOK = nullptr;
    FlowLayout *queryBar = nullptr;

    // The list column (made by the window with its columns).
    QLabel *lbAthleteCounts = nullptr;
    QCheckBox *chkAllAthletes = nullptr, *chkNotInDuty = nullptr;
    QListWidget *ListAthletes = nullptr;
    ListItemDelegate *ListAthletesLook = nullptr;

private:
    void fillListItems(const Json &rows);
    // The count line says how many athletes the list holds: after a query, an addition, a delete.
    void ShowAthleteCount();
    TDM &dm() const;

    TAthletePageLink &Page;
};
