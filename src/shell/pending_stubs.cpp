// Stand-ins for members of the main and login windows that the module-binding, registration
// and update areas provide. Delete this file when those areas land their own bodies.
#include "FrmMain.h"
#include "ULogin.h"

#include <QFrame>
#include <QHBoxLayout>
#include <QLabel>
#include <QLineEdit>
#include <QVBoxLayout>

void TFrmMainForm::PushSessionToModules()
{
    // No library is bound yet: only the layouts come back.
    EnableMainLayouts();
}

void TFrmMainForm::FreeFingerModule() {}

void TLoginForm::SetupRegistrationUi()
{
    plChangePass = new QFrame(rcmain);
    plChangePass->setObjectName(QStringLiteral("plChangePass"));
    auto *change = new QVBoxLayout(plChangePass);
    edtOldPass = new QLineEdit(plChangePass);
    edtOldPass->setObjectName(QStringLiteral("edtOldPass"));
    edtOldPass->setEchoMode(QLineEdit::Password);
    change->addWidget(edtOldPass);
    Reg_Layout = new QFrame(this);
    Reg_Layout->setObjectName(QStringLiteral("Reg_Layout"));
    auto *reg = new QVBoxLayout(Reg_Layout);
    plUserReg = new QFrame(Reg_Layout);
    plUserReg->setObjectName(QStringLiteral("plUserReg"));
    reg->addWidget(plUserReg);
    lbOrgKeyRule = new QLabel(plUserReg);
    lbOrgKeyRule->setObjectName(QStringLiteral("lbOrgKeyRule"));
}

void TLoginForm::SetupUpgradeUi()
{
    plUpgrade = new QFrame(this);
    plUpgrade->setObjectName(QStringLiteral("plUpgrade"));
    lbUpgrade = new QLabel(QStringLiteral("新版本在线升级"), LinkBar);
    lbUpgrade->setObjectName(QStringLiteral("lbUpgrade"));
    lbUpgradeCab = new QLabel(QStringLiteral("下载升级安装包"), LinkBar);
    lbUpgradeCab->setObjectName(QStringLiteral("lbUpgradeCab"));
    LinkBar->layout()->addWidget(lbUpgrade);
    LinkBar->layout()->addWidget(lbUpgradeCab);
    CheckVersion_Timer = new QTimer(this);
    CheckVersion_Timer->setInterval(60000);
}

void TLoginForm::CheckAllVersions() {}
