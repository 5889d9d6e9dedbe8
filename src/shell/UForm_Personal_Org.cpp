// The personal centre's organisation switch: the central host finds the organisation by keyword
// and answers with the user's session in it.
#include "AppWindows.h"
#include "DataModule.h"
#include "TextUtil.h"
#include "UForm_Personal.h"
#include "UForm_PersonalRequests.h"

#include <QComboBox>
#include <QDir>
#include <QFile>
#include <QLineEdit>
#include <QPushButton>

namespace {

// The cached logos belong to the last organisation; the next login fetches the new ones.
void dropCachedLogos(const TDM &dm)
{
    const QDir dir(dm.AppDir);
    QFile::remove(dir.filePath(QStringLiteral("Velantro.png")));
    QFile::remove(dir.filePath(QStringLiteral("Velantro_Left.png")));
}

} // namespace

void TFrmPersonal::btnChangeOrgClick()
{
    TDM *dm = DM();
    const TAppWindows &app = AppWindows();
    const QString key1 = TrimText(edtOrgKey1->currentText());
    const QString key2 = TrimText(edtOrgKey2->text());
    if (key1.isEmpty() && key2.isEmpty()) {
        dm->ShowMessage(QStringLiteral("请先输入要关注机构的匹配关键字！"));
        return;
    }
    btnChangeOrg->setEnabled(false);
    const JsonPtr reply =
        dm->CallCentralAnon(QStringLiteral("APP_User_Change_Org"), QString(), ChangeOrgRequest(dm->UserID, key1, key2));
    btnChangeOrg->setEnabled(true);
    // Nothing of the session changes until the service has answered with an organisation.
    if (!reply) {
        dm->ShowMessage(dm->FailureText(QStringLiteral("切换机构")));
        return;
    }
    QString message;
    const JsonPtr row = dm->GetFirstDataRow(reply, message);
    if (!row || !row->is_object() || TDM::ReadObjectText(row, QStringLiteral("orgid")).isEmpty() || !app.LoginForm) {
        dm->ShowMessage(QStringLiteral("切换机构失败：服务没有返回机构信息，请稍后再试！"));
        return;
    }

    // The new organisation's session is made as a login makes it: anew, whole.
    int gameListInterface = 0;
    app.LoginForm->StartSession(LoginRowFromSwitchReply(row, dm->LoginGiven, dm->ServerPortText), gameListInterface);
    if (dm->CurOrgID != dm->OrgID) {
        dropCachedLogos(*dm);
        dm->SaveLoginSettings();
    }
    // The pass is asked of the new organisation's server, in the new identity.
    dm->InterfaceFunc->SetServer(dm->ServerHost, dm->ServerPortText);
    dm->InterfaceFunc->SetSession(dm->OrgID, dm->UserID, dm->StaffID, dm->FunctionPass);
    dm->FunctionPass = dm->LoadFunctionPass(dm->OrgID, dm->StaffID);

    // The pages of the organisation left behind, this one among them, end here; the new
    // organisation's user meets them made anew, and the to-do list opens in to-do mode, as after a
    // login: a page opened from it closes back to it.
    RenewWorkPages();
    app.LoginForm->HandOverSession(true);
    if (app.FrmMainForm)
        app.FrmMainForm->UpdateTitle();
}
