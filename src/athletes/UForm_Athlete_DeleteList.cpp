// The record lists' shared delete menu: which list it acts on, where it opens, and whose delete
// its item runs.
#include "UForm_Athlete.h"

#include "AthleteGameResults.h"
#include "AthleteTeamPages.h"

#include "EventWatcher.h"
#include "ListItemDelegate.h"

#include <QAction>
#include <QListWidget>
#include <QMenu>
#include <QMouseEvent>
#include <QPushButton>
#include <cmath>

// Ties one record list to the shared menu. Focus, the row button and, if asked, a double click
// each store the list's own tag, which mDeleteListItemClick later reads to choose the delete. A
// null look means no button handler.
void TFrmAthlete::BindRecordListHandlers(QListWidget *list, ListItemDelegate *look, int tag, bool doubleClickPops)
{
    // Without tracking, Qt sends moves only while a button is held, and RecordListDblClick would
    // open the menu at an old position.
    list->setMouseTracking(true);
    new EventWatcher(list, {QEvent::FocusIn}, [this, tag](QEvent *) { DeleteListTag = tag; });
    new EventWatcher(list->viewport(), {QEvent::MouseMove, QEvent::MouseButtonPress}, [this](QEvent *event) {
        const auto *mouse = static_cast<QMouseEvent *>(event);
        ListResultMouseMove(mouse->position().x(), mouse->position().y());
    });
    if (doubleClickPops)
        connect(list, &QListWidget::itemDoubleClicked, this, [this, list, tag] { RecordListDblClick(list, tag); });
    if (look)
        connect(look, &ListItemDelegate::ButtonClicked, this,
                [this, tag](const QModelIndex &, const QPoint &at) { RecordListButtonClick(tag, at); });
}

void TFrmAthlete::BindDeleteListPopup(QListWidget *list, std::function<void()> chooseTag)
{
    list->setContextMenuPolicy(Qt::CustomContextMenu);
    connect(list, &QWidget::customContextMenuRequested, this, [this, list, chooseTag](const QPoint &at) {
        // The menu's delete takes the list's current row: the one the user pointed at.
        if (QListWidgetItem *row = list->itemAt(at))
            list->setCurrentItem(row);
        // Runs before the menu opens, so whatever it chooses is in place when the item is
        // triggered.
        chooseTag();
        LastPopupMenu = pmDeleteList;
        LastPopupPosition = list->viewport()->mapToGlobal(at);
        pmDeleteList->popup(LastPopupPosition);
    });
}

void TFrmAthlete::ListResultMouseMove(double x, double y)
{
    MouseX = static_cast<int>(std::trunc(x));
    MouseY = static_cast<int>(std::trunc(y));
}

// Stores the tag even when AccessMode is not 3; the menu then stays closed and the result is null.
QMenu *TFrmAthlete::RecordListButtonClick(int tag, const QPoint &menuPos)
{
    DeleteListTag = tag;
    if (AccessMode != 3)
        return nullptr;
    LastPopupMenu = pmDeleteList;
    LastPopupPosition = menuPos;
    pmDeleteList->popup(menuPos);
    return pmDeleteList;
}

// The double-click signal carries no position, so the last one stored by ListResultMouseMove is
// used.
QMenu *TFrmAthlete::RecordListDblClick(QListWidget *list, int tag)
{
    return RecordListButtonClick(tag, list->viewport()->mapToGlobal(QPoint(MouseX, MouseY)));
}

void TFrmAthlete::mDeleteListItemClick()
{
    const int tag = DeleteListTag;
    if (AccessMode == 4 && tag != 6)
        return;
    // With no athlete selected and Mode not 9, only tags 11, 12, 14 and 21 go on.
    if (Mode != 9 && CurrentAthleteID.isEmpty() && tag != 11 && tag != 12 && tag != 14 && tag != 21)
        return;
    // Tag 3 must be tested first: it lies below 11 and would otherwise reach DeleteSubRecordRow,
    // as tag 6 does.
    if (tag == 3)
        GameResultTopic->DeleteGameResultRow();
    else if (tag >= 11)
        TeamTopic->DeleteTeamRecordRow(tag);
    else
        DeleteSubRecordRow(tag);
}
