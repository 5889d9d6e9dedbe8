// The personal centre's school linking: a coach or school user finds a registered sports school
// by keyword and attaches the account to it with the school's password.
#include "DataModule.h"
#include "TextUtil.h"
#include "UForm_Personal.h"
#include "UrlPath.h"

#include <QComboBox>
#include <QFormLayout>
#include <QHBoxLayout>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QSignalBlocker>
#include <QToolButton>
#include <QVBoxLayout>

namespace {

bool isEnter(int key)
{
    return key == Qt::Key_Return || key == Qt::Key_Enter;
}

// A whole number as the service sends it; an empty text is 0.
bool readWholeNumber(const QString &text, int &value)
{
    value = 0;
    // An empty text returns true with the value already at 0; "12" gives 12, and a text that
    // TryParseInt rejects returns false, so the caller can tell a bad reply from a missing number.
    return text.isEmpty() || TryParseInt(text, value);
}

} // namespace

// Builds the panel with its search, school, category and password rows in the order the user fills
// them. plPersonal has to exist already, as it is the parent.
QFrame *TFrmPersonal::setupSchoolPanel()
{
    School_Layout = new QFrame(plPersonal);
    School_Layout->setObjectName(QStringLiteral("School_Layout"));
    School_Layout->setFrameShape(QFrame::StyledPanel);
    School_Layout->setFixedWidth(340);
    auto *column = new QVBoxLayout(School_Layout);
    auto *bar = new QHBoxLayout;
    bar->addWidget(new QLabel(QStringLiteral("关联到注册体校"), School_Layout), 1);
    btnStopLinkSchool = new QToolButton(School_Layout);
    btnStopLinkSchool->setObjectName(QStringLiteral("btnStopLinkSchool"));
    btnStopLinkSchool->setText(QStringLiteral("×"));
    bar->addWidget(btnStopLinkSchool);
    column->addLayout(bar);

    auto *form = new QFormLayout;
    edtKey = new QLineEdit(School_Layout);
    edtKey->setObjectName(QStringLiteral("edtKey"));
    form->addRow(QStringLiteral("体校关键字"), edtKey);
    btnGetSchoolList = new QPushButton(QStringLiteral("获取体校列表"), School_Layout);
    btnGetSchoolList->setObjectName(QStringLiteral("btnGetSchoolList"));
    form->addRow(btnGetSchoolList);
    cmbSchoolList = new QComboBox(School_Layout);
    cmbSchoolList->setObjectName(QStringLiteral("cmbSchoolList"));
    form->addRow(QStringLiteral("体校名称"), cmbSchoolList);
    cmbUserPower = new QComboBox(School_Layout);
    cmbUserPower->setObjectName(QStringLiteral("cmbUserPower"));
    form->addRow(QStringLiteral("用户类别"), cmbUserPower);
    edtSchoolPass = new QLineEdit(School_Layout);
    edtSchoolPass->setObjectName(QStringLiteral("edtSchoolPass"));
    edtSchoolPass->setEchoMode(QLineEdit::Password);
    form->addRow(QStringLiteral("体校密码"), edtSchoolPass);
    btnSchoolLinkGo = new QPushButton(QStringLiteral("验证体校信息并关联"), School_Layout);
    btnSchoolLinkGo->setObjectName(QStringLiteral("btnSchoolLinkGo"));
    form->addRow(btnSchoolLinkGo);
    column->addLayout(form);
    // FormCreate hides the password and photo panels but not this one, so it is hidden here and
    // stays so until btnLinkSchoolClick.
    School_Layout->hide();

    // Lets eventFilter pass key releases in the keyword box to edtKeyKeyUp.
    edtKey->installEventFilter(this);
    connect(btnStopLinkSchool, &QToolButton::clicked, this, &TFrmPersonal::btnStopLinkSchoolClick);
    connect(btnGetSchoolList, &QPushButton::clicked, this, &TFrmPersonal::btnGetSchoolListClick);
    // This signal also fires when code changes the index, not only on a user's choice:
    // btnGetSchoolListClick relies on that for a single hit, and the slot has to cope with the -1
    // that clearing sends.
    connect(cmbSchoolList, &QComboBox::currentIndexChanged, this, &TFrmPersonal::cmbSchoolListChange);
    connect(btnSchoolLinkGo, &QPushButton::clicked, this, &TFrmPersonal::btnSchoolLinkGoClick);
    return School_Layout;
}

// Item i of the box belongs to SchoolIDs entry i, so the two are emptied together; clearing only
// one would pair a name with another school's id.
void TFrmPersonal::clearSchoolList()
{
    cmbSchoolList->clear();
    SchoolIDs.clear();
}

// Resets the entries on each click, even with the panel already open, so a search always starts
// from an empty list.
void TFrmPersonal::btnLinkSchoolClick()
{
    edtKey->clear();
    clearSchoolList();
    edtSchoolPass->clear();
    // Stays disabled until cmbSchoolListChange has handled a chosen school.
    btnSchoolLinkGo->setEnabled(false);
    if (!School_Layout->isHidden())
        return;
    School_Layout->show();
}

void TFrmPersonal::btnStopLinkSchoolClick()
{
    School_Layout->hide();
}

void TFrmPersonal::btnGetSchoolListClick()
{
    TDM *dm = DM();
    const QString key = TrimText(edtKey->text());
    if (key.isEmpty()) {
        dm->ShowMessage(QStringLiteral("请输入体校名称包含的关键字,如‘广州’、‘中山’等,以缩小选取范围！"));
        edtKey->setFocus();
        return;
    }
    // Dropped before the call, so a failed search leaves an empty list and not the hits of the
    // previous keyword.
    clearSchoolList();
    const JsonPtr reply =
        dm->CallInterfaceGet(QStringLiteral("APP_School_Get_SchoolList"), UrlPath({dm->OrgID, dm->StaffID, key}));
    if (!reply) {
        dm->ShowMessage(dm->GetLastMessage());
        return;
    }
    {
        // Filling selects nothing by itself; only a single hit is chosen below.
        const QSignalBlocker quiet(cmbSchoolList);
        const int count = dm->ReadRowCount(reply);
        // Name and id are appended in the same pass, which keeps the indexes of the box and
        // SchoolIDs equal.
        for (int i = 0; i < count; ++i) {
            cmbSchoolList->addItem(dm->ReadRowText(reply, i, QStringLiteral("schoolname")));
            SchoolIDs << dm->ReadRowText(reply, i, QStringLiteral("schoolid"));
        }
        // Adding the first item to an empty combo box makes it current by itself. Going back to -1
        // leaves the choice open, and makes the later step to 0 a real change that sends the
        // signal.
        cmbSchoolList->setCurrentIndex(-1);
    }
    // Runs after the blocker's scope has ended, so with one hit the change from -1 to 0 calls
    // cmbSchoolListChange and loads the categories. With two or more hits the user has to choose;
    // with none nothing happens.
    if (cmbSchoolList->count() == 1)
        cmbSchoolList->setCurrentIndex(0);
}

void TFrmPersonal::edtKeyKeyUp(int key)
{
    if (isEnter(key))
        btnGetSchoolListClick();
}

// Loads the user categories that go with the selected school. The old ones are removed before the
// call, so categories of another school cannot remain if it fails.
void TFrmPersonal::cmbSchoolListChange()
{
    TDM *dm = DM();
    const int index = cmbSchoolList->currentIndex();
    // Clearing the list arrives here as -1. The upper bound keeps SchoolIDs.at within the list.
    if (index < 0 || index >= SchoolIDs.size())
        return;
    cmbUserPower->clear();
    // Coaches choose from one list whatever the school; school users from the school's own.
    const JsonPtr reply = dm->UserFlag == 23 ? dm->CallInterfaceGet(QStringLiteral("APP_Get_UserPower_List"),
                                                                    UrlPath({QString::number(dm->UserFlag), dm->OrgID}))
                                             : dm->CallInterfaceGet(QStringLiteral("APP_School_Get_UserPower_List"),
                                                                    UrlPath({dm->OrgID, SchoolIDs.at(index)}));
    if (reply) {
        const int count = dm->ReadRowCount(reply);
        for (int i = 0; i < count; ++i)
            cmbUserPower->addItem(dm->ReadRowText(reply, i, QStringLiteral("userpower")));
    }
    // Undoes the automatic selection of the first item: the user must pick a category, and
    // btnSchoolLinkGoClick refuses to go on while the index is -1.
    cmbUserPower->setCurrentIndex(-1);
    btnSchoolLinkGo->setEnabled(true);
}

// Attaches the account through the service, then copies the result into the session and rebuilds
// the page. The session fields for the school, power and status are written only after a reply has
// come and both of its numbers have been read.
void TFrmPersonal::btnSchoolLinkGoClick()
{
    TDM *dm = DM();
    const int index = cmbSchoolList->currentIndex();
    if (index < 0 || index >= SchoolIDs.size()) {
        dm->ShowMessage(QStringLiteral("请选择要关联的体校名称！"));
        return;
    }
    if (cmbUserPower->currentIndex() < 0) {
        dm->ShowMessage(QStringLiteral("请选择用户类别！"));
        return;
    }
    const QString schoolID = SchoolIDs.at(index);
    const JsonPtr reply = dm->CallInterfaceGet(
        QStringLiteral("APP_School_User_Attach"),
        UrlPath({dm->OrgID, dm->StaffID, schoolID, TrimText(edtSchoolPass->text()), cmbUserPower->currentText()}));
    // The request address carries the school password: the client does not keep it.
    dm->InterfaceFunc->LastUrl.clear();
    if (!reply) {
        dm->ShowMessage(dm->FailureText(QStringLiteral("关联学校")));
        return;
    }
    // Read into locals first, so a bad second number does not leave the session half changed. A
    // reply with "5" and an empty status gives power 5 and status 0.
    int power = 0;
    int status = 0;
    if (!readWholeNumber(dm->ReadRowText(reply, 0, QStringLiteral("userpower")), power) ||
        !readWholeNumber(dm->ReadRowText(reply, 0, QStringLiteral("statusint")), status)) {
        dm->ShowMessage(QStringLiteral("无效的接口返回值！"));
        return;
    }
    dm->UserPower = power;
    dm->StatusInt = status;
    // The session now knows the school, so the page shows it instead of offering the link.
    dm->SchoolID = schoolID;
    dm->SchoolName = cmbSchoolList->currentText();
    // ShowPersonalCentre returns at once unless this is set, so it has to come before the call
    // below.
    dm->PersonalReset = true;
    dm->GameListReset = true;
    dm->BaseListsReload = true;
    edtSchoolPass->clear();
    // The rebuild hides this panel and clears PersonalReset again. For login flags 23 and 30 it
    // now finds a school id, so it shows the linked school and hides the link button.
    ShowPersonalCentre(this);
}
