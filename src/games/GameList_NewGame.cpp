// New games by name, and the QR images that open the selected game's pages.
#include "DataModule.h"
#include "ListItemData.h"
#include "OutcomeWords.h"
#include "TextUtil.h"
#include "UForm_GameList.h"
#include "UrlPath.h"

#include <QComboBox>
#include <QLineEdit>
#include <QListWidget>
#include <QPushButton>
#include <QScrollArea>
#include <QScrollBar>

void TFrmGameList::btnNewGameClick()
{
    TDM *dm = DM();
    const QString name = TrimText(edtNewGameName->text());
    const QString sportName = TrimText(edtNewGame_SportName->text());
    if (name.isEmpty()) {
        dm->ShowMessage(QStringLiteral("请先输入赛事名称！"));
        return;
    }
    // A sport name of its own needs the registration sport beside it.
    if (!sportName.isEmpty() && cmbSportBase->currentIndex() < 0) {
        dm->ShowMessage(QStringLiteral("请先选择注册项目！"));
        return;
    }
    dm->GetFunctionPass();
    Json request = Json::object();
    request["orgid"] = ToUtf8(dm->OrgID);
    request["enrollyear"] = ToUtf8(LocalToday().toString(QStringLiteral("yyyy")));
    request["address"] = "";
    request["gamecode"] = "";
    request["gamename"] = ToUtf8(name);
    request["sportenroll"] = ToUtf8(cmbSportBase->currentIndex() >= 0 ? cmbSportBase->currentText() : QString());
    request["sportname"] = ToUtf8(sportName);
    request["functionpass"] = ToUtf8(dm->FunctionPass);
    // The game typed in, not the one the list shows, is what to check when the answer is lost.
    const WriteSubject subject(QStringLiteral("新赛事") + name);
    const JsonPtr reply =
        dm->CallInterface(QStringLiteral("APP_VRS_Create_Game"), UrlPath({dm->OrgID, dm->StaffID}), request);
    if (!reply) {
        dm->ShowMessage(dm->FailureText(QStringLiteral("新建赛事")));
        return;
    }
    QString message;
    const QString gameID = dm->GetFirstRowText(reply, QStringLiteral("gameid"), message);
    // The item the game was added from, to come back to when the list read again lacks the game.
    const Json addedFrom = lstGames->currentItem() ? ItemJson(lstGames->currentItem()) : Json();
    edtNewGame_SportName->clear();
    cmbSportBase->setCurrentIndex(-1);
    edtNewGameName->clear();
    dm->GameListReset = true;
    LoadGameList(btnNewGame);
    const int shown = NewGameRow(gameID, name, addedFrom);
    if (shown >= 0 && shown != lstGames->currentRow())
        selectInitialItem(shown, btnNewGame);
    // The list read again shows its item from the top, where the conditions are, not at the
    // foot of the panel the new game was typed in.
    plCommon1->verticalScrollBar()->setValue(0);
    dm->ShowMessage(QStringLiteral("已添加新赛事：") + name);
}

int TFrmGameList::NewGameRow(const QString &gameID, const QString &name, const Json &addedFrom) const
{
    // Items that are no game carry the id 0.
    const bool byID = ParseInt(gameID, 0) > 0;
    int byName = -1;
    int before = -1;
    for (int row = 0; row < lstGames->count(); ++row) {
        const QListWidgetItem *item = lstGames->item(row);
        if (byID && ItemValue(item, QStringLiteral("gameid")) == gameID)
            return row;
        if (item->text() == name)
            byName = row;
        if (before < 0 && !addedFrom.is_null() && ItemJson(item) == addedFrom)
            before = row;
    }
    return byName >= 0 ? byName : before;
}

// Addresses from the service open only as web pages (ShellOpen refuses anything else).
void TFrmGameList::imgGameQRCode1DblClick()
{
    if (!EntryWebAddress.isEmpty())
        openAddress(EntryWebAddress);
    else if (!GameInfoAddress.isEmpty())
        openAddress(GameInfoAddress);
}

void TFrmGameList::imgGameQRCode2DblClick()
{
    if (!EntryWebAddress.isEmpty())
        openAddress(EntryWebAddress);
}
