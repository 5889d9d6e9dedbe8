#pragma once
// The left column's coach tree: the school's groups and their coaches, whose choice keeps the
// athlete list and the team pages to a group or a coach; in the game-result mode the games, whose
// click lists a game's results. With its menu: the coach printouts, or the game-result ones.

#include <QObject>
#include <QPersistentModelIndex>
#include <QString>

class QFrame;
class QLabel;
class QMenu;
class QPoint;
class QTreeWidget;
class TAthletePageLink;

class TAthleteCoachTree final : public QObject
{
    Q_OBJECT

public:
    // Makes the caption and the tree into the window's coach column.
    TAthleteCoachTree(TAthletePageLink &page, QFrame *column, QObject *parent);
    // The tree's click, where the window binds it; its double click and pointer.
    void BindClick();
    void BindHandlers();
    // The tree's menu: the node under the pointer is chosen first, as its click chooses it.
    void BindMenu();

    // The school's groups and coaches, with no coach chosen; the column hides when none.
    void FillCoachTree();
    // Mode 9: the school's games, with no game chosen.
    void LoadGameTree();

    // Mode 9: a game node lists that game's results of all athletes.
    void treeCoachsClick(QObject *sender);
    void treeCoachsDblClick(QObject *sender);
    void treeCoachsMouseMove(double x, double y);
    // Opens the tree's menu at a screen point: the game-result menu in mode 9.
    QMenu *treeCoachsPopup(const QPoint &at);

    QLabel *lbLeft_Coach;
    QTreeWidget *treeCoachs;

    // The choice: the group's sport, the coach ("XX" for a whole group) and his name; the level
    // of the tree's leaves; in mode 9 the chosen game's year, class and name.
    QString GroupSport;
    QString SelectedCoachStaffID;
    QString SelectedCoachName;
    int TreeLevel = 0;
    QString ResultFilterYear, ResultFilterClass, ResultFilterGame;

private:
    // A pick the user declines (the window's gate asked) puts the tree's choice and highlight back:
    // the node whose choice the page follows, the choice before the click, and in mode 9 the node
    // whose game is listed.
    struct Choice
    {
        QString group, staffID, name;
        QPersistentModelIndex node;
    };
    QPersistentModelIndex ChosenNode, ListedNode;
    Choice ChoiceBefore;

    QMenu *treeMenu() const;
    TAthletePageLink &Page;
    QFrame *Column;
};
