// The personal centre: layout, the page rebuild, the photo and the log-out.
#include "UForm_Personal.h"

#include "AppWindows.h"
#include "DataModule.h"
#include "EventWatcher.h"
#include "Frame_ImageProcess.h"
#include "ScrollBox.h"
#include "TextUtil.h"
#include "UForm_Personal_PhotoPanel.h"

#include <QCheckBox>
#include <QComboBox>
#include <QEvent>
#include <QFormLayout>
#include <QHBoxLayout>
#include <QKeyEvent>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QScrollArea>
#include <QToolButton>
#include <QVBoxLayout>

namespace {

// The content scrolls once the box is shorter than what its layout needs; a fixed floor above
// that put the column's last line under the fold of a small screen behind blank room.
QScrollArea *scrollBox(QWidget *content, QWidget *parent)
{
    auto *box = new TScrollBox(parent);
    box->setWidgetResizable(true);
    box->setFrameShape(QFrame::NoFrame);
    box->setWidget(content);
    return box;
}

// The identity a call could still go out in. The next login clears the rest of the session
// before it fills it.
void clearSessionAtLogOut(TDM &dm)
{
    dm.UserID.clear();
    dm.StaffID.clear();
    dm.LoginStaffID.clear();
    dm.OrgID.clear();
    dm.FunctionPass.clear();
    dm.UserFlag = dm.LoginUserFlag = 0;
    dm.SessionExpired = false;
    // The client forgets the identity too: nothing signed in the old name goes out any more.
    TInterfaceFunc &client = *dm.InterfaceFunc;
    client.SetSession(QString(), QString(), QString(), QString());
    client.OrgID.clear();
    client.OrgKnown = false;
    client.SessionSet = false;
    // The login's writes of unknown outcome go with it (their record stays for its next login).
    TInterfaceFunc::ForgetLostWrites();
}

} // namespace

TFrmPersonal::TFrmPersonal(QWidget *parent)
    : TWorkForm(QStringLiteral("用户个人中心"), parent)
{
    setWindowTitle(QStringLiteral("个人中心"));
    setupUi();
    FormCreate();
}

TFrmPersonal::~TFrmPersonal() = default;

void TFrmPersonal::setupUi()
{
    plPersonal = new QWidget;
    plPersonal->setObjectName(QStringLiteral("plPersonal"));
    plPersonal1 = scrollBox(plPersonal, LayoutForm);
    plPersonal1->setObjectName(QStringLiteral("plPersonal1"));
    PageLayout->addWidget(plPersonal1);

    auto *row = new QHBoxLayout(plPersonal);
    row->addWidget(setupUserColumn());
    row->addStretch(1);
    auto *panels = new QVBoxLayout;
    auto *panelRow = new QHBoxLayout;
    panelRow->addWidget(setupPasswordPanel(), 0, Qt::AlignTop);
    panelRow->addWidget(setupSchoolPanel(), 0, Qt::AlignTop | Qt::AlignRight);
    panels->addLayout(panelRow);
    panels->addStretch(1);
    row->addLayout(panels);
    const TPhotoPanel photo = CreatePhotoPanel(LayoutForm, QStringLiteral("更改用户头像"));
    plPhoto = photo.Panel;
    frrmImage1 = photo.Frame;
}

QWidget *TFrmPersonal::setupUserColumn()
{
    plPersonalLeft = new QWidget;
    plPersonalLeft->setObjectName(QStringLiteral("plPersonalLeft"));
    plPersonalLeft1 = scrollBox(plPersonalLeft, plPersonal);
    plPersonalLeft1->setObjectName(QStringLiteral("plPersonalLeft1"));
    plPersonalLeft1->setFixedWidth(281);

    auto *column = new QVBoxLayout(plPersonalLeft);
    imgPhoto = new QLabel(plPersonalLeft);
    imgPhoto->setObjectName(QStringLiteral("imgPhoto"));
    imgPhoto->setFixedSize(120, 160);
    imgPhoto->setFrameShape(QFrame::Box);
    imgPhoto->setScaledContents(true);
    column->addWidget(imgPhoto, 0, Qt::AlignHCenter);
    btnChangePhoto = new QPushButton(QStringLiteral("更改用户头像"), plPersonalLeft);
    btnChangePhoto->setObjectName(QStringLiteral("btnChangePhoto"));
    column->addWidget(btnChangePhoto);

    Layout1 = new QWidget(plPersonalLeft);
    Layout1->setObjectName(QStringLiteral("Layout1"));
    auto *org = new QFormLayout(Layout1);
    org->setContentsMargins(0, 8, 0, 8);
    btnChangeOrg = new QPushButton(QStringLiteral("输入机构关键字，点击切换机构"), Layout1);
    btnChangeOrg->setObjectName(QStringLiteral("btnChangeOrg"));
    org->addRow(btnChangeOrg);
    edtOrgName = new QLineEdit(Layout1);
    edtOrgName->setObjectName(QStringLiteral("edtOrgName"));
    edtOrgName->setEnabled(false);
    org->addRow(QStringLiteral("现关注机构："), edtOrgName);
    edtOrgKey1 = new QComboBox(Layout1);
    edtOrgKey1->setObjectName(QStringLiteral("edtOrgKey1"));
    edtOrgKey1->setEditable(true);
    org->addRow(QStringLiteral("输入关键字:"), edtOrgKey1);
    lbOrgKey2 = new QLabel(QStringLiteral("输入关键字2:"), Layout1);
    edtOrgKey2 = new QLineEdit(Layout1);
    edtOrgKey2->setObjectName(QStringLiteral("edtOrgKey2"));
    org->addRow(lbOrgKey2, edtOrgKey2);
    lbOrgKey2->hide();
    edtOrgKey2->hide();
    column->addWidget(Layout1);

    lbLinkSchool = new QLabel(QStringLiteral("已关联到注册体校"), plPersonalLeft);
    lbLinkSchool->setObjectName(QStringLiteral("lbLinkSchool"));
    column->addWidget(lbLinkSchool);
    cmbSportsSchool = new QComboBox(plPersonalLeft);
    cmbSportsSchool->setObjectName(QStringLiteral("cmbSportsSchool"));
    column->addWidget(cmbSportsSchool);
    btnLinkSchool = new QPushButton(QStringLiteral("关联到注册体校"), plPersonalLeft);
    btnLinkSchool->setObjectName(QStringLiteral("btnLinkSchool"));
    column->addWidget(btnLinkSchool);
    btnLinkKey = new QPushButton(QStringLiteral("关联到旧版密钥"), plPersonalLeft);
    btnLinkKey->setObjectName(QStringLiteral("btnLinkKey"));
    column->addWidget(btnLinkKey);
    btnChangePass = new QPushButton(QStringLiteral("修改用户密码"), plPersonalLeft);
    btnChangePass->setObjectName(QStringLiteral("btnChangePass"));
    column->addWidget(btnChangePass);
    btnLogOut = new QPushButton(QStringLiteral("注销该帐号"), plPersonalLeft);
    btnLogOut->setObjectName(QStringLiteral("btnLogOut"));
    column->addWidget(btnLogOut);
    column->addStretch(1);
    lbUserPower = new QLabel(QStringLiteral("用户权限"), plPersonalLeft);
    lbUserPower->setObjectName(QStringLiteral("lbUserPower"));
    column->addWidget(lbUserPower);

    connect(btnChangePhoto, &QPushButton::clicked, this, &TFrmPersonal::btnChangePhotoClick);
    connect(btnChangeOrg, &QPushButton::clicked, this, &TFrmPersonal::btnChangeOrgClick);
    connect(btnLinkSchool, &QPushButton::clicked, this, &TFrmPersonal::btnLinkSchoolClick);
    connect(btnLinkKey, &QPushButton::clicked, this, &TFrmPersonal::btnLinkKeyClick);
    connect(btnChangePass, &QPushButton::clicked, this, &TFrmPersonal::btnChangePassClick);
    connect(btnLogOut, &QPushButton::clicked, this, &TFrmPersonal::btnLogOutClick);
    // The column scrolls with the page, under the page's one bar: a bar of its own beside it hid
    // its last rows in a box within a box.
    plPersonalLeft1->setVerticalScrollBarPolicy(Qt::ScrollBarAlwaysOff);
    const auto wholeColumn = [this] {
        const QSize need = plPersonalLeft->minimumSizeHint().expandedTo(plPersonalLeft->minimumSize());
        plPersonalLeft1->setMinimumHeight(need.height() + 2 * plPersonalLeft1->frameWidth());
    };
    wholeColumn();
    new EventWatcher(plPersonalLeft, {QEvent::LayoutRequest}, this, [wholeColumn](QEvent *) { wholeColumn(); });
    return plPersonalLeft1;
}

void TFrmPersonal::FormCreate()
{
    ChangePass_Layout->hide();
    plPhoto->hide();
    cmbSportsSchool->clear();
    edtOrgKey1->clear();
    edtOrgKey1->addItems({QStringLiteral("广东"), QStringLiteral("花泳"), QStringLiteral("深圳"),
                          QStringLiteral("东莞"), QStringLiteral("惠州"), QStringLiteral("佛山"),
                          QStringLiteral("二沙"), QStringLiteral("浙江")});
    edtOrgKey1->setCurrentIndex(-1);
    edtOrgKey1->clearEditText();
}

bool TFrmPersonal::eventFilter(QObject *watched, QEvent *event)
{
    if (event->type() == QEvent::KeyRelease) {
        const int key = static_cast<QKeyEvent *>(event)->key();
        if (watched == edtPassword_Old)
            edtPassword_OldKeyUp(key);
        else if (watched == edtPassword_New)
            edtPassword_NewKeyUp(key);
        else if (watched == edtPassword_New2)
            edtPassword_New2KeyUp(key);
        else if (watched == edtKey)
            edtKeyKeyUp(key);
    }
    return TWorkForm::eventFilter(watched, event);
}

// ---- the page rebuild -------------------------------------------------------------------------

void TFrmPersonal::ShowPersonalCentre(QObject *)
{
    NoteActivation(QStringLiteral("ShowPersonalCentre"));
    TDM *dm = DM();
    if (!dm->PersonalReset)
        return;
    edtOrgName->setText(dm->OrgName);
    edtOrgKey1->setCurrentIndex(-1);
    edtOrgKey1->clearEditText();
    edtOrgKey2->clear();
    if (!SessionLoaded) {
        loadOwnPhoto();
        SessionLoaded = true;
    }
    dm->PersonalReset = false;
    unsetCursor();
    // The caption alone told the user nothing: it names the rights the login gave.
    lbUserPower->setText(QStringLiteral("用户权限：") +
                         (dm->UserPowerText.isEmpty() ? QStringLiteral("无") : dm->UserPowerText));
    showSchoolRow();
    School_Layout->hide();
    ChangePass_Layout->hide();
}

QString TFrmPersonal::ShownRecord() const
{
    const TDM *dm = DM();
    if (!dm)
        return QString();
    const QString user = dm->UserName.isEmpty() ? dm->UserID : dm->UserName;
    if (user.isEmpty())
        return QString();
    if (plPhoto && plPhoto->isVisible())
        return user + QStringLiteral("的照片");
    if (ChangePass_Layout && ChangePass_Layout->isVisible())
        return user + QStringLiteral("的密码");
    if (School_Layout && School_Layout->isVisible()) {
        const QString school = TrimText(cmbSchoolList->currentText());
        return user + QStringLiteral("的学校关联") +
               (school.isEmpty() ? QString() : QStringLiteral("（%1）").arg(school));
    }
    return user + QStringLiteral("的所属机构");
}

void TFrmPersonal::loadOwnPhoto()
{
    TDM *dm = DM();
    imgPhoto->clear();
    const JsonPtr reply = dm->CallCentralGet(QStringLiteral("APP_Get_User_Photo"), QString());
    if (!reply)
        return; // no photo is no failure worth a message
    QString message;
    dm->ShowBase64Image(dm->GetRowText(reply, 0, QStringLiteral("photo"), message), imgPhoto);
}

void TFrmPersonal::showSchoolRow()
{
    const TDM *dm = DM();
    lbLinkSchool->hide();
    cmbSportsSchool->hide();
    btnLinkSchool->hide();
    const int registered = dm->LoginUserFlag;
    if (registered == 0 || registered == 21) {
        cmbSportsSchool->clear();
        cmbSportsSchool->addItem(dm->SchoolName);
        cmbSportsSchool->setCurrentIndex(0);
        btnLinkKey->hide();
        return;
    }
    if (!dm->SchoolName.isEmpty()) {
        cmbSportsSchool->clear();
        cmbSportsSchool->addItem(dm->SchoolName);
        cmbSportsSchool->setCurrentIndex(0);
    }
    btnLinkKey->setVisible(dm->StatusInt == 2 && dm->OrgUserID.isEmpty() &&
                           (registered == 20 || registered == 22 || registered == 30));
    if (registered == 23 || registered == 30) {
        const bool linked = !dm->SchoolID.isEmpty();
        lbLinkSchool->setVisible(linked);
        cmbSportsSchool->setVisible(linked);
        btnLinkSchool->setVisible(!linked);
    }
}

// ---- photo and log-out ------------------------------------------------------------------------

void TFrmPersonal::btnChangePhotoClick()
{
    // The photo panel floats over the page: the password panel would lie under it.
    ChangePass_Layout->hide();
    ShowPhotoPanel({plPhoto, frrmImage1});
    // The frame stores the picture through the central host (server flag off).
    frrmImage1->InitPhotoFrame(QStringLiteral("APP_User_Save_Photo"), QString(), false, 120, 160, imgPhoto, plPhoto);
}

void TFrmPersonal::btnLogOutClick()
{
    TDM *dm = DM();
    hide();
    const TAppWindows &app = AppWindows();
    if (app.FrmMainForm) {
        app.FrmMainForm->HideChildPages();
        app.FrmMainForm->hide();
    }
    dm->PersonalReset = true;
    // Log-out forgets the user: the saved credential (the settings still name the organisation),
    // then the session.
    dm->SaveUserPass = 0;
    dm->SavedPassword.clear();
    dm->SaveLoginSettings();
    clearSessionAtLogOut(*dm);
    // Nothing the user saw or started stays for the next one: the pages, this one among them, are
    // made anew.
    if (app.FrmMainForm)
        app.FrmMainForm->ForgetUser();
    RenewWorkPages();
    if (app.LoginForm) {
        app.LoginForm->chkSaveUserPass->setChecked(false);
        app.LoginForm->show();
    }
}
