// The login window's registration and password panels: a new user applies for an account
// after confirming the mobile number with an SMS code; a user who forgot the password sets a
// new one with a verification password sent by SMS. Neither touches the session.
#include "DataModule.h"
#include "RegisterChecks.h"
#include "TextUtil.h"
#include "ULogin.h"

#include <QComboBox>
#include <QFrame>
#include <QGridLayout>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QSignalBlocker>
#include <QToolTip>
#include <QVBoxLayout>

namespace {

// The order counts: lbRegSchoolClick picks item 4 (体校（基地）用户) and lbRegUnitClick item 5 (参赛单位用户) by
// position. The wording counts too, because cmbStaffTypeChange classifies the chosen category by
// its text, so a caption changed here must still be one that ClassifyRegUserType knows.
const QStringList StaffTypeCaptions = {
    QStringLiteral("运动员用户"), QStringLiteral("机构管理用户"),     QStringLiteral("申报单位用户"),
    QStringLiteral("传统校用户"), QStringLiteral("体校（基地）用户"), QStringLiteral("参赛单位用户"),
    QStringLiteral("教练用户"),   QStringLiteral("注册裁判用户"),     QStringLiteral("赛事裁判用户"),
    QStringLiteral("家长用户"),   QStringLiteral("县区二级申报用户"), QStringLiteral("协会裁判管理用户")};

// The Qt parent owns the widget and deletes it, so callers just keep the plain pointer. The object
// name is what style sheet selectors such as "#Reg_Layout" match.
template <class W> W *named(QWidget *parent, const char *name)
{
    auto *widget = new W(parent);
    widget->setObjectName(QString::fromLatin1(name));
    return widget;
}

QLabel *fieldLabel(QWidget *parent, const char *name, const QString &caption)
{
    auto *label = named<QLabel>(parent, name);
    label->setText(caption);
    return label;
}

// The caption is escaped because the label shows rich text. The "#" target leads nowhere: a click
// only raises linkActivated, which SetupRegistrationUi connects to the slots.
QLabel *linkLabel(QWidget *parent, const char *name, const QString &caption)
{
    auto *label = named<QLabel>(parent, name);
    label->setText(QStringLiteral("<a href=\"#\">%1</a>").arg(caption.toHtmlEscaped()));
    label->setTextInteractionFlags(Qt::LinksAccessibleByMouse | Qt::LinksAccessibleByKeyboard);
    return label;
}

QPushButton *button(QWidget *parent, const char *name, const QString &caption)
{
    auto *b = named<QPushButton>(parent, name);
    b->setText(caption);
    return b;
}

// Caption and box switch together, so neither is left standing alone. Hiding keeps the text in the
// box; callers that want it empty clear it themselves.
void setRowVisible(QLabel *label, QLineEdit *edit, bool visible)
{
    label->setVisible(visible);
    edit->setVisible(visible);
}

// The common start of all three registration links. It empties and shows the panel but leaves the
// category, RegMode and the captions of the unit and sport rows to the caller, which sets them
// afterwards.
void openRegistrationPanel(TLoginForm *f)
{
    for (QLineEdit *edit : {f->edtUserID, f->edtUserName, f->edtPassWord, f->edtPassWord2, f->edtIDCard, f->edtOrgKey1,
                            f->edtUserUnit, f->edtUserSport})
        edit->clear();
    // A program started with an organisation id registers to that organisation.
    const bool askOrgKey = DM()->CmdOrgID.isEmpty();
    f->lbOrgKeyRule->setVisible(askOrgKey);
    f->lbOrgKey->setVisible(askOrgKey);
    f->edtOrgKey1->setVisible(askOrgKey);
    // Both rows start hidden, since no category is settled yet. cmbStaffTypeChange or
    // openUnitRegistration shows them when they are needed.
    setRowVisible(f->lbUserUnit, f->edtUserUnit, false);
    setRowVisible(f->lbUserSport, f->edtUserSport, false);
    f->PlaceInsideCard(f->Reg_Layout);
    f->Reg_Layout->show();
    // The panel lies over the login card instead of sitting in a layout, so it has to be lifted
    // above its siblings to be seen.
    f->Reg_Layout->raise();
    f->edtUserID->setFocus();
}

// Opens the panel for one fixed category. The order matters: the category handler sets the rows
// and captions from its own classification, so the captions given here must be applied after it
// has run.
void openUnitRegistration(TLoginForm *f, int item, const QString &unitCaption, const QString &sportCaption,
                          const QString &sportPrompt)
{
    openRegistrationPanel(f);
    {
        // The box may already stand on this item from an earlier opening, and then no change
        // signal would come. So the signal is blocked and the handler called by hand, which makes
        // it run exactly once in either case.
        const QSignalBlocker blocker(f->cmbStaffType);
        f->cmbStaffType->setCurrentIndex(item);
    }
    // Sets RegUserType and RegPower for the selected item and empties the unit and sport boxes.
    // Moved further down, it would overwrite the captions set below.
    f->cmbStaffTypeChange();
    setRowVisible(f->lbUserUnit, f->edtUserUnit, true);
    setRowVisible(f->lbUserSport, f->edtUserSport, true);
    f->lbUserUnit->setText(unitCaption);
    f->lbUserSport->setText(sportCaption);
    f->edtUserSport->setPlaceholderText(sportPrompt);
    // The link has decided the category, so the user may not change it. lbRegNewClick unlocks the
    // box again.
    f->cmbStaffType->setEnabled(false);
    // Goes to CheckRegistration and RegistrationRequest with the input. It stays 1 until
    // lbRegNewClick sets it back to 0.
    f->RegMode = 1;
}

// Turns the field named by a refused check into the widget to focus, for the registration panel
// and the password panel alike. The switch has no default, so a compiler that checks enum switches
// can point out a new RegField that is not handled here.
QWidget *registrationField(const TLoginForm *f, RegField field)
{
    switch (field) {
    case RegField::UserID:
        return f->edtUserID;
    case RegField::VerifyCode:
        return f->edtVerifyCode;
    case RegField::UserName:
        return f->edtUserName;
    case RegField::IDCard:
        return f->edtIDCard;
    case RegField::PassWord:
        return f->edtPassWord;
    case RegField::PassWord2:
        return f->edtPassWord2;
    case RegField::OrgKey1:
        return f->edtOrgKey1;
    case RegField::UserUnit:
        return f->edtUserUnit;
    case RegField::UserSport:
        return f->edtUserSport;
    case RegField::NewUserID:
        return f->edtNewUserID;
    case RegField::OldPass:
        return f->edtOldPass;
    case RegField::NewPass:
        return f->edtNewPass;
    case RegField::NewPass2:
        return f->edtNewPass2;
    case RegField::None:
        break;
    }
    // RegField::None ends here: a refusal may concern no single box, which is why callers test the
    // pointer before setting the focus.
    return nullptr;
}

} // namespace

// Builds both panels and then wires them up. LinkBar must exist before the call. The signals are
// connected last, so filling the category box does not run cmbStaffTypeChange while the panel is
// half built.
void TLoginForm::SetupRegistrationUi()
{
    // Links under the login button.
    lbRegNew = linkLabel(LinkBar, "lbRegNew", QStringLiteral("新用户注册"));
    lbPassword = linkLabel(LinkBar, "lbPassword", QStringLiteral("忘记密码"));
    lbRegUnit = linkLabel(LinkBar, "lbRegUnit", QStringLiteral("参赛单位注册"));
    lbRegSchool = linkLabel(LinkBar, "lbRegSchool", QStringLiteral("新体校注册申请"));
    if (auto *links = LinkBar->layout()) {
        for (QLabel *link : {lbRegNew, lbPassword, lbRegUnit, lbRegSchool})
            links->addWidget(link);
    }

    // Registration panel over the card.
    Reg_Layout = named<QFrame>(this, "Reg_Layout");
    // The selector limits the border to this frame. Without it the style would pass down to the
    // child widgets as well.
    Reg_Layout->setStyleSheet(QStringLiteral("#Reg_Layout { background: white; border: 1px solid #9db4d0; "
                                             "border-radius: 8px; }"));
    auto *outer = new QVBoxLayout(Reg_Layout);
    plUserReg = named<QFrame>(Reg_Layout, "plUserReg");
    outer->addWidget(plUserReg);
    auto *grid = new QGridLayout(plUserReg);

    edtUserID = named<QLineEdit>(plUserReg, "edtUserID");
    edtVerifyCode = named<QLineEdit>(plUserReg, "edtVerifyCode");
    btnVerifyCode = button(plUserReg, "btnVerifyCode", QStringLiteral("获取验证码"));
    edtUserName = named<QLineEdit>(plUserReg, "edtUserName");
    edtIDCard = named<QLineEdit>(plUserReg, "edtIDCard");
    edtPassWord = named<QLineEdit>(plUserReg, "edtPassWord");
    edtPassWord->setEchoMode(QLineEdit::Password);
    edtPassWord2 = named<QLineEdit>(plUserReg, "edtPassWord2");
    edtPassWord2->setEchoMode(QLineEdit::Password);
    cmbStaffType = named<QComboBox>(plUserReg, "cmbStaffType");
    cmbStaffType->addItems(StaffTypeCaptions);
    // Adding items to an empty combo box selects the first one. Index -1 takes that back, so that
    // the user has to choose a category.
    cmbStaffType->setCurrentIndex(-1);
    edtOrgKey1 = named<QLineEdit>(plUserReg, "edtOrgKey1");
    edtOrgKey1->setToolTip(QStringLiteral("广东省体育局注册系统，输入“广东”\r体育总局游泳中心花泳部，输入“花泳”"));
    lbOrgKey = fieldLabel(plUserReg, "lbOrgKey", QStringLiteral("管理机构关键字"));
    lbOrgKeyRule = named<QLabel>(plUserReg, "lbOrgKeyRule");
    lbOrgKeyRule->setWordWrap(true);
    edtUserUnit = named<QLineEdit>(plUserReg, "edtUserUnit");
    lbUserUnit = fieldLabel(plUserReg, "lbUserUnit", QStringLiteral("单位名称"));
    edtUserSport = named<QLineEdit>(plUserReg, "edtUserSport");
    lbUserSport = fieldLabel(plUserReg, "lbUserSport", QStringLiteral("用户项目"));
    btnUserReg = button(plUserReg, "btnUserReg", QStringLiteral("提交资料注册新用户"));
    btnCancelReg = button(plUserReg, "btnCancelReg", QStringLiteral("退出"));

    // The last widget placed in a grid row carries the increment. For example, Label3 goes to row
    // 0, column 0, edtUserID to row 0 across columns 1 and 2, and then row becomes 1. A widget
    // added to a row must go before the one with row++.
    int row = 0;
    grid->addWidget(fieldLabel(plUserReg, "Label3", QStringLiteral("手机号")), row, 0);
    grid->addWidget(edtUserID, row++, 1, 1, 2);
    grid->addWidget(fieldLabel(plUserReg, "Label1", QStringLiteral("手机验证码")), row, 0);
    grid->addWidget(edtVerifyCode, row, 1);
    grid->addWidget(btnVerifyCode, row++, 2);
    grid->addWidget(fieldLabel(plUserReg, "Label4", QStringLiteral("用户姓名")), row, 0);
    grid->addWidget(edtUserName, row++, 1, 1, 2);
    grid->addWidget(fieldLabel(plUserReg, "Label12", QStringLiteral("身份证号")), row, 0);
    grid->addWidget(edtIDCard, row++, 1, 1, 2);
    grid->addWidget(fieldLabel(plUserReg, "Label5", QStringLiteral("用户密码")), row, 0);
    grid->addWidget(edtPassWord, row++, 1, 1, 2);
    grid->addWidget(fieldLabel(plUserReg, "Label6", QStringLiteral("重复用户密码")), row, 0);
    grid->addWidget(edtPassWord2, row++, 1, 1, 2);
    grid->addWidget(fieldLabel(plUserReg, "Label11", QStringLiteral("选择用户类别")), row, 0);
    grid->addWidget(cmbStaffType, row++, 1, 1, 2);
    grid->addWidget(lbOrgKey, row, 0);
    grid->addWidget(edtOrgKey1, row++, 1, 1, 2);
    grid->addWidget(lbOrgKeyRule, row++, 0, 1, 3);
    grid->addWidget(lbUserUnit, row, 0);
    grid->addWidget(edtUserUnit, row++, 1, 1, 2);
    grid->addWidget(lbUserSport, row, 0);
    grid->addWidget(edtUserSport, row++, 1, 1, 2);
    grid->addWidget(btnUserReg, row, 0, 1, 2);
    grid->addWidget(btnCancelReg, row, 2);
    // No layout of the form manages this floating panel, so it takes its size from its own content
    // here.
    Reg_Layout->adjustSize();

    // Password panel.
    plChangePass = named<QFrame>(this, "plChangePass");
    plChangePass->setStyleSheet(QStringLiteral("#plChangePass { background: white; border: 1px solid #9db4d0; "
                                               "border-radius: 8px; }"));
    auto *passGrid = new QGridLayout(plChangePass);
    edtNewUserID = named<QLineEdit>(plChangePass, "edtNewUserID");
    btnSendVC = button(plChangePass, "btnSendVC", QStringLiteral("获取手机验证码"));
    // Despite its name this box takes the code from the SMS, as its caption says. It therefore
    // shows what is typed, while the two boxes for the new password mask it.
    edtOldPass = named<QLineEdit>(plChangePass, "edtOldPass");
    edtNewPass = named<QLineEdit>(plChangePass, "edtNewPass");
    edtNewPass->setEchoMode(QLineEdit::Password);
    edtNewPass2 = named<QLineEdit>(plChangePass, "edtNewPass2");
    edtNewPass2->setEchoMode(QLineEdit::Password);
    btnChangePassword = button(plChangePass, "btnChangePassword", QStringLiteral("确认修改密码"));
    btnCancelPass = button(plChangePass, "btnCancelPass", QStringLiteral("退出"));
    row = 0;
    passGrid->addWidget(fieldLabel(plChangePass, "Label2", QStringLiteral("输入用户手机号")), row, 0);
    passGrid->addWidget(edtNewUserID, row++, 1, 1, 2);
    passGrid->addWidget(fieldLabel(plChangePass, "Label8", QStringLiteral("输入短信验证码")), row, 0);
    passGrid->addWidget(edtOldPass, row, 1);
    passGrid->addWidget(btnSendVC, row++, 2);
    passGrid->addWidget(fieldLabel(plChangePass, "Label9", QStringLiteral("输入新密码")), row, 0);
    passGrid->addWidget(edtNewPass, row++, 1, 1, 2);
    passGrid->addWidget(fieldLabel(plChangePass, "Label10", QStringLiteral("重复新密码")), row, 0);
    passGrid->addWidget(edtNewPass2, row++, 1, 1, 2);
    passGrid->addWidget(btnChangePassword, row, 0, 1, 2);
    passGrid->addWidget(btnCancelPass, row, 2);
    plChangePass->adjustSize();

    connect(lbRegNew, &QLabel::linkActivated, this, &TLoginForm::lbRegNewClick);
    connect(lbRegUnit, &QLabel::linkActivated, this, &TLoginForm::lbRegUnitClick);
    connect(lbRegSchool, &QLabel::linkActivated, this, &TLoginForm::lbRegSchoolClick);
    connect(lbPassword, &QLabel::linkActivated, this, &TLoginForm::lbPasswordClick);
    // The signal carries the new index, which the slot does not take: it reads the box itself, and
    // so can also be called directly.
    connect(cmbStaffType, &QComboBox::currentIndexChanged, this, &TLoginForm::cmbStaffTypeChange);
    connect(btnVerifyCode, &QPushButton::clicked, this, &TLoginForm::btnVerifyCodeClick);
    connect(btnUserReg, &QPushButton::clicked, this, &TLoginForm::btnUserRegClick);
    connect(btnCancelReg, &QPushButton::clicked, this, &TLoginForm::btnCancelRegClick);
    connect(btnSendVC, &QPushButton::clicked, this, &TLoginForm::btnSendVCClick);
    connect(btnChangePassword, &QPushButton::clicked, this, &TLoginForm::btnChangePasswordClick);
    connect(btnCancelPass, &QPushButton::clicked, this, &TLoginForm::btnCancelPassClick);

    // Enter moves on through the fields.
    const auto focusOnEnter = [this](QLineEdit *from, QWidget *to) {
        connect(from, &QLineEdit::returnPressed, this, [to] { to->setFocus(); });
    };
    focusOnEnter(edtUserID, edtVerifyCode);
    focusOnEnter(edtVerifyCode, edtUserName);
    focusOnEnter(edtUserName, edtIDCard);
    focusOnEnter(edtIDCard, edtPassWord);
    focusOnEnter(edtPassWord, edtPassWord2);
    focusOnEnter(edtPassWord2, edtOrgKey1);
    connect(edtOrgKey1, &QLineEdit::returnPressed, this, [this] {
        // isVisibleTo asks whether the box would show within the panel, so the answer depends on
        // the rows switched on for the category and not on whether the window is on screen. With
        // neither row shown, Enter submits.
        if (edtUserSport->isVisibleTo(plUserReg))
            edtUserSport->setFocus();
        else if (edtUserUnit->isVisibleTo(plUserReg))
            edtUserUnit->setFocus();
        else
            btnUserReg->click();
    });
    // Through the buttons themselves: Enter does nothing while a button is disabled.
    connect(edtUserUnit, &QLineEdit::returnPressed, btnUserReg, &QPushButton::click);
    connect(edtUserSport, &QLineEdit::returnPressed, btnUserReg, &QPushButton::click);
    focusOnEnter(edtNewUserID, edtOldPass);
    focusOnEnter(edtOldPass, edtNewPass);
    focusOnEnter(edtNewPass, edtNewPass2);
    connect(edtNewPass2, &QLineEdit::returnPressed, btnChangePassword, &QPushButton::click);
}

// Opens the panel for a free choice of category. Everything openUnitRegistration may have left
// behind is put back here: the locked box, the captions, the prompt and RegMode.
void TLoginForm::lbRegNewClick()
{
    openRegistrationPanel(this);
    {
        const QSignalBlocker blocker(cmbStaffType);
        cmbStaffType->setCurrentIndex(-1);
    }
    cmbStaffType->setEnabled(true);
    // A code sent earlier has disabled the button; a new registration may ask for its own.
    btnVerifyCode->setEnabled(true);
    lbUserSport->setText(QStringLiteral("用户项目"));
    lbUserUnit->setText(QStringLiteral("单位名称"));
    edtUserSport->setPlaceholderText(QStringLiteral("输入注册项目"));
    // 0 stands for no category chosen, the same value cmbStaffTypeChange sets for index -1. It is
    // set by hand because the signal was blocked above.
    RegUserType = 0;
    RegMode = 0;
}

// Item 5 is 参赛单位用户. The sport box serves for the unit's short name here, so input.UserSport then
// holds a name and not a sport.
void TLoginForm::lbRegUnitClick()
{
    openUnitRegistration(this, 5, QStringLiteral("参赛单位全称"), QStringLiteral("参赛单位简称"),
                         QStringLiteral("作为用户申报单位关键字"));
}

void TLoginForm::lbRegSchoolClick()
{
    openUnitRegistration(this, 4, QStringLiteral("体校全称"), QStringLiteral("体校简称"),
                         QStringLiteral("作为体校关键字"));
    // Shows the examples at once instead of waiting for the mouse to rest on the box, placed at
    // its lower left corner in screen coordinates. The stored text parts its lines with \r, which
    // becomes \n for display.
    QToolTip::showText(edtOrgKey1->mapToGlobal(QPoint(0, edtOrgKey1->height())),
                       edtOrgKey1->toolTip().replace(u'\r', u'\n'), edtOrgKey1);
}

// Runs on a change by the user and directly from openUnitRegistration. The classification decides
// the type, the power, which extra rows show and whether an ID card number can be entered.
void TLoginForm::cmbStaffTypeChange()
{
    // With nothing selected there is no text to classify, so only the type is reset. The rows need
    // no care, as openRegistrationPanel hides them itself.
    if (cmbStaffType->currentIndex() < 0) {
        RegUserType = 0;
        return;
    }
    const RegUserKind kind = ClassifyRegUserType(cmbStaffType->currentText());
    RegUserType = kind.UserType;
    RegPower = kind.Power;
    // The same two boxes mean different things from one category to another, so text typed for the
    // previous one is dropped.
    edtUserUnit->clear();
    edtUserSport->clear();
    setRowVisible(lbUserUnit, edtUserUnit, !kind.UnitCaption.isEmpty());
    setRowVisible(lbUserSport, edtUserSport, !kind.SportCaption.isEmpty());
    // An empty caption means the category has no such row. The old label text may stay, since the
    // row is hidden.
    if (!kind.UnitCaption.isEmpty())
        lbUserUnit->setText(kind.UnitCaption);
    if (!kind.SportCaption.isEmpty())
        lbUserSport->setText(kind.SportCaption);
    edtIDCard->setEnabled(kind.IdCardEnabled);
}

void TLoginForm::btnVerifyCodeClick()
{
    // Trimmed first, so a number made only of blanks counts as missing.
    const QString mobile = TrimText(edtUserID->text());
    if (mobile.isEmpty()) {
        DM()->ShowMessage(QStringLiteral("请先输入手机号码"));
        return;
    }
    // One code per registration: a failed registration or a new opening enables it again.
    if (DM()->RequestVerifyCode(mobile) == 0)
        btnVerifyCode->setEnabled(false);
}

// Collects the input, has it checked locally and only then calls the service. Success does not log
// the user in: it leads back to the login card with the new number filled in.
void TLoginForm::btnUserRegClick()
{
    TDM *dm = DM();
    plMsg->hide();
    RegistrationInput input;
    input.UserID = edtUserID->text();
    input.VerifyCode = edtVerifyCode->text();
    input.UserName = edtUserName->text();
    input.IDCard = edtIDCard->text();
    input.PassWord = edtPassWord->text();
    input.PassWord2 = edtPassWord2->text();
    input.OrgKey1 = edtOrgKey1->text();
    input.UserUnit = edtUserUnit->text();
    input.UserSport = edtUserSport->text();
    input.CmdOrgID = dm->CmdOrgID;
    // These three come from the form's state and not from the boxes: cmbStaffTypeChange and the
    // link handlers must have set them before.
    input.RegUserType = RegUserType;
    input.RegPower = RegPower;
    input.RegMode = RegMode;

    const RegRefusal refusal = CheckRegistration(input);
    if (refusal.IsRefused()) {
        dm->ShowMessage(refusal.Message);
        if (QWidget *field = registrationField(this, refusal.Focus))
            field->setFocus();
        return;
    }
    if (!dm->CallCentralAnon(QStringLiteral("APP_User_Registration"), QString(), RegistrationRequest(input))) {
        dm->ShowMessage(dm->FailureText(QStringLiteral("注册用户")));
        // The panel stays open with the other entries kept, so the user corrects them and asks for
        // a fresh code.
        edtVerifyCode->clear();
        btnVerifyCode->setEnabled(true);
        return;
    }
    edtuser->setEditText(TrimText(input.UserID));
    edtpwd->clear();
    edtpwd->setFocus();
    Reg_Layout->hide();
}

// Only hides the panel. What was typed stays in the boxes until openRegistrationPanel empties
// them.
void TLoginForm::btnCancelRegClick()
{
    Reg_Layout->hide();
    edtuser->setFocus();
}

// Opens the password panel and carries over the user from the login box, if there is one. The
// boxes are emptied first, otherwise clearing would wipe the number filled in below.
void TLoginForm::lbPasswordClick()
{
    for (QLineEdit *edit : {edtNewUserID, edtOldPass, edtNewPass, edtNewPass2})
        edit->clear();
    PlaceInsideCard(plChangePass);
    plChangePass->show();
    plChangePass->raise();
    const QString user = TrimText(edtuser->currentText());
    if (user.isEmpty()) {
        edtNewUserID->setFocus();
        return;
    }
    edtNewUserID->setText(user);
    // The number is already there, so the focus moves on to the code.
    edtOldPass->setFocus();
}

// The button stays enabled after success, unlike btnVerifyCode, so a further code can be
// requested.
void TLoginForm::btnSendVCClick()
{
    TDM *dm = DM();
    const JsonPtr reply = dm->CallCentralAnon(QStringLiteral("APP_User_Init_Password"), QString(),
                                              InitPasswordRequest(edtNewUserID->text()));
    if (!reply) {
        dm->ShowMessage(dm->FailureText(QStringLiteral("获取验证密码"), QStringLiteral("获取验证密码失败，因为：")));
        return;
    }
    // The number shown is the one in the reply's first row, not the text typed, so the user sees
    // which phone the service names.
    dm->ShowMessage(QStringLiteral("验证密码已发送到用户手机号【") +
                    dm->ReadFirstRowText(reply, QStringLiteral("mobile")) +
                    QStringLiteral("】。\r\r请输入左侧输入框。"));
}

// Only the two new passwords are checked here; the number and the SMS code go into the request as
// typed. After a refusal or a failed call the panel stays open with its entries.
void TLoginForm::btnChangePasswordClick()
{
    TDM *dm = DM();
    const RegRefusal refusal = CheckPasswordChange(edtNewPass->text(), edtNewPass2->text());
    if (refusal.IsRefused()) {
        dm->ShowMessage(refusal.Message);
        if (QWidget *field = registrationField(this, refusal.Focus))
            field->setFocus();
        return;
    }
    const Json request = ChangePasswordRequest(edtNewUserID->text(), edtOldPass->text(), edtNewPass->text());
    if (!dm->CallCentralAnon(QStringLiteral("APP_User_Change_Password"), QString(), request)) {
        dm->ShowMessage(dm->FailureText(QStringLiteral("修改密码")));
        return;
    }
    dm->ShowMessage(QStringLiteral("密码修改成功，请重新登录！"));
    plChangePass->hide();
    // The login box may still hold the former password, so it is emptied and the user types the
    // new one.
    edtpwd->clear();
    edtpwd->setFocus();
}

void TLoginForm::btnCancelPassClick()
{
    plChangePass->hide();
    edtuser->setFocus();
}
