// The personal centre's password change: old password and the new one twice, the password rule,
// then a log-out so that the next login uses the new password.
#include "DataModule.h"
#include "RegisterChecks.h"
#include "TextUtil.h"
#include "UForm_Personal.h"

#include <QFormLayout>
#include <QHBoxLayout>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QToolButton>
#include <QVBoxLayout>

namespace {

QLineEdit *passwordBox(const char *name, QWidget *parent)
{
    auto *box = new QLineEdit(parent);
    box->setObjectName(QString::fromLatin1(name));
    box->setEchoMode(QLineEdit::Password);
    return box;
}

// Qt reports the main Return key and the keypad's Enter as two different keys.
bool isEnter(int key)
{
    return key == Qt::Key_Return || key == Qt::Key_Enter;
}

} // namespace

// Creates the boxes that the password methods and eventFilter use, so it has to run before them,
// and plPersonal has to exist as its parent. The panel is not hidden here: FormCreate does that
// once setupUi has finished.
QFrame *TFrmPersonal::setupPasswordPanel()
{
    ChangePass_Layout = new QFrame(plPersonal);
    ChangePass_Layout->setObjectName(QStringLiteral("ChangePass_Layout"));
    ChangePass_Layout->setFrameShape(QFrame::StyledPanel);
    ChangePass_Layout->setFixedWidth(320);
    auto *column = new QVBoxLayout(ChangePass_Layout);

    auto *Panel8 = new QWidget(ChangePass_Layout);
    Panel8->setObjectName(QStringLiteral("Panel8"));
    auto *bar = new QHBoxLayout(Panel8);
    bar->setContentsMargins(0, 0, 0, 0);
    auto *title = new QLabel(QStringLiteral("修改用户密码"), Panel8);
    title->setObjectName(QStringLiteral("lbPassTitle"));
    btnClosePass = new QToolButton(Panel8);
    btnClosePass->setObjectName(QStringLiteral("btnClosePass"));
    btnClosePass->setText(QStringLiteral("×"));
    bar->addWidget(title, 1);
    bar->addWidget(btnClosePass);
    column->addWidget(Panel8);

    auto *Panel7 = new QWidget(ChangePass_Layout);
    Panel7->setObjectName(QStringLiteral("Panel7"));
    auto *form = new QFormLayout(Panel7);
    auto *Text5 = new QLabel(QStringLiteral("输入用户密码信息"), Panel7);
    Text5->setObjectName(QStringLiteral("Text5"));
    form->addRow(Text5);
    edtPassword_Old = passwordBox("edtPassword_Old", Panel7);
    edtPassword_New = passwordBox("edtPassword_New", Panel7);
    edtPassword_New2 = passwordBox("edtPassword_New2", Panel7);
    form->addRow(QStringLiteral("原密码"), edtPassword_Old);
    form->addRow(QStringLiteral("新密码"), edtPassword_New);
    form->addRow(QStringLiteral("确认新密码"), edtPassword_New2);
    btnChangePassGo = new QPushButton(QStringLiteral("确认修改密码"), Panel7);
    btnChangePassGo->setObjectName(QStringLiteral("btnChangePassGo"));
    form->addRow(btnChangePassGo);
    column->addWidget(Panel7);

    // Key releases in these boxes reach eventFilter, which picks the matching KeyUp method by
    // comparing the watched box with the three fields.
    for (QLineEdit *box : {edtPassword_Old, edtPassword_New, edtPassword_New2})
        box->installEventFilter(this);
    // Both new-password boxes share one slot. The old-password box has none, so typing there alone
    // leaves the confirm button as it is.
    connect(edtPassword_New, &QLineEdit::textChanged, this, &TFrmPersonal::edtPassword_NewChange);
    connect(edtPassword_New2, &QLineEdit::textChanged, this, &TFrmPersonal::edtPassword_NewChange);
    connect(btnChangePassGo, &QPushButton::clicked, this, &TFrmPersonal::btnChangePassGoClick);
    connect(btnClosePass, &QToolButton::clicked, this, &TFrmPersonal::btnClosePassClick);
    return ChangePass_Layout;
}

// Opens the panel empty each time, whatever was typed before, with the focus in the old password
// so that Enter can lead through the boxes.
void TFrmPersonal::btnChangePassClick()
{
    edtPassword_Old->clear();
    edtPassword_New->clear();
    edtPassword_New2->clear();
    // Has to follow the clearing. With "abc" in both new boxes, clearing the first fires
    // edtPassword_NewChange while the second still holds "abc", which enables the button again.
    btnChangePassGo->setEnabled(false);
    // The photo panel floats over the page and would cover this one.
    plPhoto->hide();
    ChangePass_Layout->show();
    edtPassword_Old->setFocus();
}

void TFrmPersonal::edtPassword_OldKeyUp(int key)
{
    if (isEnter(key))
        edtPassword_New->setFocus();
}

void TFrmPersonal::edtPassword_NewKeyUp(int key)
{
    if (isEnter(key))
        edtPassword_New2->setFocus();
}

void TFrmPersonal::edtPassword_New2KeyUp(int key)
{
    // Enter only moves the focus to the button and sends nothing. With the boxes empty or
    // different the focus stays here, so the user can go on typing.
    if (isEnter(key) && !edtPassword_New->text().isEmpty() && edtPassword_New->text() == edtPassword_New2->text())
        btnChangePassGo->setFocus();
}

// Text in either box is enough to enable the button; whether the two agree is checked only in
// btnChangePassGoClick.
void TFrmPersonal::edtPassword_NewChange()
{
    // Never disables: only opening the panel does.
    if (!edtPassword_New->text().isEmpty() || !edtPassword_New2->text().isEmpty())
        btnChangePassGo->setEnabled(true);
}

// Runs the local checks first, so a mismatch or a weak password costs no call. Each failure shows
// a message and returns with the panel open and the typed text kept; only a reply from the service
// leads on to the log-out.
void TFrmPersonal::btnChangePassGoClick()
{
    TDM *dm = DM();
    // Compared as typed; the rule and the digest work on the trimmed text.
    if (edtPassword_New2->text() != edtPassword_New->text()) {
        dm->ShowMessage(QStringLiteral("两次输入的密码不一致，请重新输入！"));
        edtPassword_New->setFocus();
        return;
    }
    QString message;
    // A result of 0 means the password passes; otherwise the message filled in by the check is
    // shown to the user.
    if (TDM::CheckPasswordStrength(TrimText(edtPassword_New->text()), message) != 0) {
        dm->ShowMessage(message);
        edtPassword_New->setFocus();
        return;
    }
    // Keeps a second click from sending the change again while the call is under way. It is
    // enabled again before the reply is examined, so a failed attempt can be repeated.
    btnChangePassGo->setEnabled(false);
    const JsonPtr reply =
        dm->CallCentralAnon(QStringLiteral("APP_User_Change_Password"), QString(),
                            ChangePasswordRequest(dm->UserID, edtPassword_Old->text(), edtPassword_New->text()));
    btnChangePassGo->setEnabled(true);
    if (!reply) {
        dm->ShowMessage(dm->FailureText(QStringLiteral("修改密码")));
        return;
    }
    dm->ShowMessage(QStringLiteral("密码修改成功，请重新登录！"));
    ChangePass_Layout->hide();
    // Must stay the last step: the log-out clears the session's user and has the work pages made
    // anew, this one among them, so nothing after it may rely on this page or on the old identity.
    btnLogOutClick();
}

void TFrmPersonal::btnClosePassClick()
{
    ChangePass_Layout->hide();
}

void TFrmPersonal::btnLinkKeyClick()
{
    // Linking to a key user of the older system version is offered but does not exist.
}
