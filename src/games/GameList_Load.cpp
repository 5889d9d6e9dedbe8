// The games list: built from the service when the data module says it must be, once-per-login
// lists with it, and the first item chosen for the user's role.
#include "DataModule.h"
#include "GameListText.h"
#include "GameWidgets.h"
#include "GridButtonPanel.h"
#include "ListItemData.h"
#include "SqlText.h"
#include "UForm_GameList.h"
#include "UrlPath.h"

#include <QComboBox>
#include <QLabel>
#include <QLineEdit>
#include <QListWidget>
#include <QPushButton>
#include <QSignalBlocker>
#include <QToolButton>

namespace {

// With no entries or several, the index becomes -1 and nothing is preselected.
void selectOnlyItem(QComboBox *box)
{
    box->setCurrentIndex(box->count() == 1 ? 0 : -1);
}

} // namespace

// Does nothing unless GameListReset is set, so a caller that wants a new reading sets it first, as
// btnNewGameClick does. The order matters: page values are reset, the list is filled with signals
// blocked, and only then is an item selected, which builds the dashboard.
void TFrmGameList::LoadGameList(QObject *sender)
{
    ++LoadCount;
    TDM *dm = DM();
    if (!dm || !dm->GameListReset)
        return;
    plAddNewGame->hide();
    edtNewGame_SportName->clear();
    edtNewGameName->clear();
    cmbSportBase->setCurrentIndex(-1);

    // The fetched lists are kept between calls; without this flag only their selections are reset.
    if (dm->BaseListsReload) {
        cmbSportBase->clear();
        if (const JsonPtr reply = dm->CallCentralGet(QStringLiteral("APP_Get_Base_SportsList"), QString())) {
            QString message;
            if (const JsonPtr rows = dm->GetDataRows(reply, message))
                for (size_t i = 0; i < rows->size(); ++i)
                    cmbSportBase->addItem(TDM::ReadArrayText(rows, int(i), QStringLiteral("sportname")));
        }
        // Qt can make the first item added to an empty box current, so the index is put back to -1
        // after filling.
        cmbSportBase->setCurrentIndex(-1);

        cmbQuerySchool->clear();
        SchoolIDs.clear();
        // Box and SchoolIDs were emptied for all roles just above, so other users are left with no
        // schools. Both grow in step, one id per box entry.
        if ((dm->UserFlag == 22 || dm->UserFlag == 20) && dm->UserPower >= 8) {
            // The path keeps its trailing empty part: the service lists every school then.
            const JsonPtr reply = dm->CallInterfaceGet(QStringLiteral("APP_School_Get_SchoolList"),
                                                       UrlPath({dm->OrgID, dm->StaffID, QString()}));
            QString message;
            if (const JsonPtr rows = reply ? dm->GetDataRows(reply, message) : nullptr) {
                for (size_t i = 0; i < rows->size(); ++i) {
                    cmbQuerySchool->addItem(TDM::ReadArrayText(rows, int(i), QStringLiteral("schoolname")));
                    SchoolIDs << TDM::ReadArrayText(rows, int(i), QStringLiteral("schoolid"));
                }
            }
        }
        selectOnlyItem(cmbQuerySchool);
        // The ten newest years of this organisation, newest first; SqlStr turns the id into an SQL
        // literal.
        dm->FillComboFromQuery(cmbEnrollYear, QStringLiteral("EnrollYear"),
                               QStringLiteral("select top 10 EnrollYear from Info_EnrollPara where orgid=") +
                                   SqlStr(dm->OrgID) + QStringLiteral(" order by EnrollYear DESC"),
                               false);
        cmbEnrollYear->setCurrentIndex(-1);
        dm->BaseListsReload = false;
    } else {
        selectOnlyItem(cmbUnit);
        selectOnlyItem(cmbSport);
        selectOnlyItem(cmbQuerySchool);
        cmbEnrollYear->setCurrentIndex(-1);
    }

    lbFormTitle->setText(QStringLiteral("赛事及待办事项列表") + dm->Remark);
    // Cleared before the service is asked, so further calls return at the guard until the flag is
    // set again, even if this reading fails.
    dm->GameListReset = false;
    HideFunctionButtons();
    // Selecting an item below overwrites these; when the list stays empty they remain, and no
    // value of an earlier game survives.
    GameID = 0;
    EnrollAthleteType = 0;
    ApproveType = -1;
    EnableInfo = false;
    EnableAttendance = false;

    // Declared outside the block because InitialGameIndex needs the rows after the list's signals
    // are released.
    JsonPtr rows;
    {
        // Clearing and filling would otherwise send selection signals from a half-built list. The
        // block ends with the brace, before the first item is chosen.
        const QSignalBlocker quiet(lstGames);
        lstGames->setUpdatesEnabled(false);
        lstGames->clear();
        const JsonPtr reply = dm->CallInterfaceGet(
            QStringLiteral("APP_Get_GameList"),
            UrlPath({dm->OrgID, QString::number(dm->UserFlag), dm->StaffID, QString::number(ListCategory)}));
        QString message;
        rows = reply ? dm->GetDataRows(reply, message) : nullptr;
        if (rows && rows->is_array())
            for (const Json &row : *rows)
                addGameItem(row);
        lstGames->setUpdatesEnabled(true);
        // A failure is said once, so that it does not pass for an empty to-do list.
        if (!reply)
            dm->ShowMessage(dm->GetLastMessage());
    }
    // New items start out visible, so the filter text still standing in the box is applied again.
    filterGames(edtGamesFilter->text());

    const bool registrationControl = QList<int>{2, 3, 4, 5, 7, 8}.contains(dm->OrgFuncType);
    const QString caption =
        registrationControl ? QStringLiteral("注册控制参数设置") : QStringLiteral("用户机构参数设置");
    // Only the column twin takes it; the grid button the user sees keeps its own caption.
    if (QToolButton *button = CornerButtons.value(QStringLiteral("btnEnroll_Para")))
        button->setText(caption);

    // A row's index serves as the list index, which holds because addGameItem adds exactly one
    // item per row, in order.
    if (lstGames->count() > 0)
        selectInitialItem(rows ? InitialGameIndex(*rows, dm->UserFlag, dm->OrgFuncType) : 0, sender);
    // Ten items still get a height of 60, eleven get 50. The layout is then redone because the
    // view does not notice a changed delegate field.
    gamesDelegate->ItemHeight = lstGames->count() > 10 ? 50 : 60;
    lstGames->doItemsLayout();
    lbStatisticsDblClick(sender);
}

// The detail is made from the full row and only the reduced data is stored, so the detail cannot
// be rebuilt from the item later.
void TFrmGameList::addGameItem(const Json &row)
{
    TDM *dm = DM();
    const Json *name = row.is_object() ? FindKey(row, QStringLiteral("gamename")) : nullptr;
    auto *item = new QListWidgetItem(name ? JsonText(*name) : QString());
    item->setData(ListDetailRole, GameItemDetail(row, dm->UserFlag, dm->Unit, dm->UnitDeclare));
    SetItemJson(item, GameItemData(row));
    // The list owns the item from here on and deletes it when cleared.
    lstGames->addItem(item);
}

// An index outside the list is ignored, leaving selection and dashboard as they were.
void TFrmGameList::selectInitialItem(int index, QObject *sender)
{
    if (index < 0 || index >= lstGames->count())
        return;
    {
        const QSignalBlocker quiet(lstGames);
        // Must come before lstGamesChange, which reads the selected item. With signals blocked and
        // the handler called directly, it runs once, even if the row was already current.
        lstGames->setCurrentRow(index);
    }
    lstGamesChange(sender);
}

// Items are hidden, not removed, so row numbers keep matching the service's rows. Blank text shows
// everything again.
void TFrmGameList::filterGames(const QString &text)
{
    const QString needle = text.trimmed();
    for (int i = 0; i < lstGames->count(); ++i) {
        QListWidgetItem *item = lstGames->item(i);
        const bool shown = needle.isEmpty() || item->text().contains(needle, Qt::CaseInsensitive) ||
                           item->data(ListDetailRole).toString().contains(needle, Qt::CaseInsensitive);
        item->setHidden(!shown);
    }
}
