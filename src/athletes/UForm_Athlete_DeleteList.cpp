// The record lists' shared delete menu: which list it acts on, where it opens, and the game
// results' delete, link and unlink.
#include "UForm_Athlete.h"

#include "AthleteTeamPages.h"

#include "DataModule.h"
#include "EventWatcher.h"
#include "GameResultRules.h"
#include "ListItemData.h"
#include "ListItemDelegate.h"
#include "SubRecordRules.h"

#include <QAction>
#include <QListWidget>
#include <QMenu>
#include <QMouseEvent>
#include <QPushButton>
#include <cmath>

void TFrmAthlete::BindRecordListHandlers(QListWidget *list, ListItemDelegate *look, int tag, bool doubleClickPops)
{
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

QMenu *TFrmAthlete::RecordListDblClick(QListWidget *list, int tag)
{
    return RecordListButtonClick(tag, list->viewport()->mapToGlobal(QPoint(MouseX, MouseY)));
}

void TFrmAthlete::mDeleteListItemClick()
{
    const int tag = DeleteListTag;
    if (AccessMode == 4 && tag != 6)
        return;
    if (Mode != 9 && CurrentAthleteID.isEmpty() && tag != 11 && tag != 12 && tag != 14 && tag != 21)
        return;
    if (tag == 3)
        deleteGameResultRow();
    else if (tag >= 11)
        TeamTopic->DeleteTeamRecordRow(tag);
    else
        DeleteSubRecordRow(tag);
}

void TFrmAthlete::deleteGameResultRow()
{
    QListWidgetItem *item = ListResult->currentItem();
    if (!item)
        return;
    TDM &d = dm();
    const QString resultID = ItemValue(item, QStringLiteral("resultid"));
    const int type = ItemValue(item, QStringLiteral("resulttype")).toInt();
    // A statement the service refuses shows its message, and the row keeps its state.
    const auto run = [&d](const std::optional<QString> &sql) {
        if (!sql)
            return false;
        if (d.ExecSql(*sql) == 0)
            return true;
        d.ShowMessage(d.GetLastMessage());
        return false;
    };
    if (GameResultListKind != 0) {
        if (type != 1 && type != 2)
            return;
        const bool link = type == 1;
        if (!run(ResultLinkSql(d.OrgID, resultID, link)))
            return;
        Json data = ItemJson(item);
        data["resulttype"] = link ? "2" : "1";
        SetItemJson(item, data);
        item->setData(ListButtonRole, link ? QStringLiteral("解除") : QStringLiteral("关联"));
        return;
    }
    if (type == 1) {
        d.ShowMessage(QStringLiteral("外部成绩记录不能删除！"));
        return;
    }
    if (type == 2) {
        if (!run(ResultLinkSql(d.OrgID, resultID, false)))
            return;
    } else {
        if (d.ConfirmYesNo(SubRecords::DeleteConfirmation(QStringLiteral("继续操作将删除该项成绩记录！"))) != 6)
            return;
        const std::optional<QStringList> statements =
            ResultDeleteSql(d.IsSchoolOrg != 0, d.OrgID, ItemValue(item, QStringLiteral("schoolid")), resultID);
        if (!statements || !run(statements->at(0)))
            return;
        // The result is gone; its coach rows follow, and the list shows the result gone either way.
        run(statements->at(1));
    }
    if (Mode == 9)
        treeCoachsClick(nullptr);
    else
        RefreshGameResults(CurrentAthleteID);
    btnSaveCoach->setEnabled(false);
    CoachMemoEntered = false;
}
