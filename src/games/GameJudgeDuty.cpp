// Judges apply to officiate a game, withdraw the application, and confirm an assignment.
#include "DataModule.h"
#include "FormHost.h"
#include "UForm_GameList.h"
#include "UrlPath.h"

#include <QApplication>
#include <QPushButton>

// Sends one of three judge requests for the selected game, picked by kind: 0 applies, 1 withdraws,
// 2 confirms. The user must agree first; then a JSON body goes to the interface, and the game list
// is reloaded before success is reported. A separate click handler opens the entry page for the
// same game.
void TFrmGameList::JudgeDuty(int kind)
{
    struct Duty
    {
        const char *question, *functype, *dutyname, *done;
    };
    static const Duty duties[] = {
        {"继续操作将提交该赛事的裁判执裁申请！\r\r是否真的申请执裁？", "8", "报名执裁", "执裁申请已提交！"},
        {"继续操作将取消该赛事的裁判执裁申请！\r\r是否真的取消？", "8", "取消执裁", "执裁申请已取消！"},
        {"继续操作将确认该赛事的裁判执裁指派！\r\r确认以后将无法更改，请谨慎操作！\r\r是否真的确认？", "9", "确认执裁",
         "执裁指派已确认！"},
    };
    TDM *dm = DM();
    // kind indexes the three-row table, so the range check has to stay ahead of that lookup.
    if (!dm || kind < 0 || kind > 2 || GameID <= 0)
        return;
    const Duty &duty = duties[kind];
    // 6 is the yes answer; anything else ends the call with nothing sent.
    if (dm->ConfirmYesNo(QString::fromUtf8(duty.question)) != 6)
        return;
    dm->FunctionPass = dm->LoadFunctionPass(dm->OrgID, dm->StaffID);

    Json body = Json::object();
    // Applying and withdrawing share functype 8, so dutyname is what tells the two requests apart.
    body["functype"] = JsonStr(QString::fromLatin1(duty.functype));
    body["orgid"] = JsonStr(dm->OrgID);
    body["gameid"] = JsonStr(QString::number(GameID));
    body["dutyname"] = JsonStr(QString::fromUtf8(duty.dutyname));
    body["staffid"] = JsonStr(dm->StaffID);
    body["testmode"] = JsonStr(QStringLiteral("0"));
    body["functionpass"] = JsonStr(dm->FunctionPass);
    if (!dm->CallInterface(QStringLiteral("APP_Add_Entry_Staff"), UrlPath({dm->StaffID}), body)) {
        dm->ShowMessage(dm->FailureText(QString::fromUtf8(duty.dutyname)));
        return;
    }
    ReloadGameList();
    dm->ShowMessage(QString::fromUtf8(duty.done));
}

void TFrmGameList::gbtnJudgeEntry1Click()
{
    TFormHost *host = TFormHost::Get();
    TDM *dm = DM();
    if (!host || !dm)
        return;
    QApplication::setOverrideCursor(Qt::WaitCursor);
    // The game and mode 3 are handed over before the page is shown.
    host->OpenEntryForGame(dm->UserFlag, dm->StaffID, GameID, GameName, 3, 0);
    host->OpenEntryPage();
    QApplication::restoreOverrideCursor();
}
