// New games by name, and the QR images that open the selected game's pages.
#include "DataModule.h"
#include "TextUtil.h"
#include "UForm_GameList.h"
#include "UrlPath.h"

#include <QComboBox>
#include <QLineEdit>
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
    if (!dm->CallInterface(QStringLiteral("APP_VRS_Create_Game"), UrlPath({dm->OrgID, dm->StaffID}), request)) {
        dm->ShowMessage(dm->GetLastMessage());
        return;
    }
    edtNewGame_SportName->clear();
    cmbSportBase->setCurrentIndex(-1);
    edtNewGameName->clear();
    dm->GameListReset = true;
    LoadGameList(btnNewGame);
    // The list read again shows its item from the top, where the conditions are, not at the
    // foot of the panel the new game was typed in.
    plCommon1->verticalScrollBar()->setValue(0);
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
