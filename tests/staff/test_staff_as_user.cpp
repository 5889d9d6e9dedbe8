// The staff page as a user meets it: boxes a double click clears, 返回 on a page with no record
// behind it, a registration whose reply lacks the new id, the buttons' pictures.
#include "StaffFixture.h"

#include "AppSettings.h"
#include "DoubleClickBox.h"
#include "UserDoubleClick.h"

#include <QAbstractButton>
#include <QAbstractItemView>
#include <QProgressBar>

class StaffAsUserTest : public StaffPageTest
{
protected:
    void SetUp() override
    {
        StaffPageTest::SetUp();
        // Shown and active, as the main window shows it: focus and visibility are the user's.
        page->resize(1200, 800);
        page->LayoutForm->show();
        page->show();
        page->activateWindow();
        ASSERT_TRUE(QTest::qWaitForWindowActive(page.get()));
    }

    void ShowRecordS2()
    {
        page->Mode = 0;
        page->UserType = 22;
        page->UserStaffID = QStringLiteral("S9");
        ServeCoachS2();
        page->ShowStaffRecord(QStringLiteral("S2"));
    }
};

TEST_F(StaffAsUserTest, DoubleClickClearsTheFilterAndSportBoxes)
{
    for (QComboBox *box : {page->cmbUnit, page->cmbSport, page->cmbSport_Staff}) {
        SCOPED_TRACE(box->objectName().toStdString());
        box->setEnabled(true);
        standIn->ClearRequests();
        EXPECT_TRUE(DoubleClickClearsBox(box));
        EXPECT_TRUE(standIn->Requests().empty());
    }
}

// The declare unit's box: the double click enters it as the user's first press does, so its change
// asks and sends the clearing.
TEST_F(StaffAsUserTest, DoubleClickClearsTheDeclareUnitOfTheRecord)
{
    // The coach page set up as its launcher does, so the declare unit's row is on the page.
    page->SetStaffModeEditable(22, QStringLiteral("S9"), 23, 0, QString(), false);
    ServeCoachS2();
    page->ActivateStaffForm(nullptr);
    page->ShowStaffRecord(QStringLiteral("S2"));
    ASSERT_TRUE(page->cmbUnitDeclare->isVisible());
    ASSERT_EQ(page->cmbUnitDeclare->currentText(), QStringLiteral("一队"));
    ASSERT_TRUE(page->cmbUnitDeclare->isEnabled());
    Serve("APP_Staff_Set_UnitDeclare", Json::array());
    standIn->ClearRequests();
    dialogs->answers = {6};
    UserDoubleClick(page->cmbUnitDeclare);
    EXPECT_EQ(page->cmbUnitDeclare->currentIndex(), -1);
    EXPECT_FALSE(page->cmbUnitDeclare->view()->isVisible());
    EXPECT_EQ(dialogs->questions.value(0),
              QStringLiteral("继续操作会清除该操作用户的二级申报单位设置！\n\n是否继续操作？"));
    const auto sent = RequestsOf(QStringLiteral("APP_Staff_Set_UnitDeclare"));
    ASSERT_EQ(sent.size(), 1u);
    EXPECT_EQ(UrlPartOf(sent[0]), QStringLiteral("O1/S9|FP1/S2/"));
}

// 否 to the declare unit's question puts the box back at the record's unit, and the record is not
// read again over what the page shows.
TEST_F(StaffAsUserTest, DeclareUnitRefusedGoesBackWithoutReadingTheRecord)
{
    page->SetStaffModeEditable(22, QStringLiteral("S9"), 23, 0, QString(), false);
    ServeCoachS2();
    page->ActivateStaffForm(nullptr);
    page->ShowStaffRecord(QStringLiteral("S2"));
    ASSERT_EQ(page->cmbUnitDeclare->currentText(), QStringLiteral("一队"));
    ASSERT_TRUE(page->cmbUnitDeclare->isEnabled());
    standIn->ClearRequests();
    dialogs->answers = {7};
    UserDoubleClick(page->cmbUnitDeclare);
    EXPECT_EQ(dialogs->questions.size(), 1) << dialogs->questions.join('|').toStdString();
    EXPECT_EQ(page->cmbUnitDeclare->currentText(), QStringLiteral("一队"));
    EXPECT_TRUE(RequestsOf(QStringLiteral("Interface_Staff_Function")).empty());
    EXPECT_TRUE(RequestsOf(QStringLiteral("APP_Staff_Set_UnitDeclare")).empty());
}

// Self-registration: typed, then 返回 and Yes. No list row stands behind the entry, so the input goes
// and the entry locks; there is nothing left to save, and nothing is sent.
TEST_F(StaffAsUserTest, BackAfterYesOnABlankRegistrationClearsAndLocks)
{
    page->SetStaffModeEditable(0, QString(), 23, 21, QString(), true);
    page->ActivateStaffForm(nullptr);
    ASSERT_TRUE(page->AddingRecord);
    ASSERT_TRUE(page->btnSave_Coach->isVisible());
    page->edtName_Staff->setFocus();
    QTest::keyClicks(page->edtName_Staff, QStringLiteral("Li Si"));
    ASSERT_EQ(page->edtName_Staff->text(), QStringLiteral("Li Si"));
    standIn->ClearRequests();
    dialogs->questions.clear();
    dialogs->answers = {6};
    QTest::mouseClick(page->btnClose, Qt::LeftButton);

    EXPECT_EQ(dialogs->questions.size(), 1);
    EXPECT_FALSE(page->AddingRecord);
    EXPECT_TRUE(page->edtName_Staff->text().isEmpty());
    EXPECT_TRUE(page->edtName_Staff->isReadOnly());
    EXPECT_FALSE(page->btnSave_Coach->isVisible());
    EXPECT_FALSE(page->cmbSport_Staff->isEnabled());
    // A save reached any other way has no record to change.
    page->btnSave_CoachClick();
    EXPECT_TRUE(standIn->Requests().empty());
    EXPECT_EQ(page->StaffListModel->rowCount(), 0);
}

// A registration the service confirms without naming the new record adds no row without an id.
TEST_F(StaffAsUserTest, RegistrationWithoutTheNewIdAddsNoRow)
{
    AppSettings::Instance().SetValue(QStringLiteral("Admin"), QStringLiteral("InitialStaffPassword"),
                                     QStringLiteral("730529"));
    page->SetStaffModeEditable(22, QStringLiteral("S9"), 20, 0, QString(), true);
    page->ActivateStaffForm(nullptr);
    QTest::mouseClick(page->btnAddStaff, Qt::LeftButton);
    ASSERT_TRUE(page->AddingRecord);
    page->cmbUnit_Staff->addItem(QStringLiteral("一中"));
    page->cmbUnit_Staff->setCurrentIndex(0);
    if (page->cmbUserPower_Staff->count() == 0)
        page->cmbUserPower_Staff->addItem(QStringLiteral("资料员"));
    page->cmbUserPower_Staff->setCurrentIndex(0);
    page->edtName_Staff->setText(QStringLiteral("王五"));
    for (const char *name : {"APP_Staff_Registration", "APP_Coach_Registration"})
        Serve(name, Json::array({{{"status", "1"}}}));
    standIn->ClearRequests();
    dialogs->messages.clear();
    QTest::mouseClick(page->btnSave_Coach, Qt::LeftButton);

    EXPECT_EQ(RequestsOf(QStringLiteral("APP_Staff_Registration")).size() +
                  RequestsOf(QStringLiteral("APP_Coach_Registration")).size(),
              1u);
    EXPECT_EQ(page->StaffListModel->rowCount(), 0);
    EXPECT_EQ(dialogs->messages, QStringList{QStringLiteral("人员资料已保存，请重新查询人员名单！")});
    EXPECT_FALSE(page->AddingRecord);
    EXPECT_FALSE(page->btnSave_Coach->isVisible());
    EXPECT_TRUE(page->edtName_Staff->isReadOnly());
    EXPECT_TRUE(RequestsOf(QStringLiteral("APP_User_Athlete_Staff")).empty());
}

TEST_F(StaffAsUserTest, HiddenCornerButtonAddsADeclareUnitToo)
{
    ASSERT_NE(page->CornerButton2, nullptr);
    EXPECT_EQ(page->CornerButton2->objectName(), QStringLiteral("CornerButton2"));
    EXPECT_EQ(page->CornerButton2->text(), QStringLiteral("添加新的二级单位"));
    EXPECT_TRUE(page->CornerButton2->isHidden());
    ShowRecordS2();
    Serve("APP_Add_UnitDeclare", Json::array());
    standIn->ClearRequests();
    page->edtUnitDeclare->setText(QStringLiteral("三队"));
    page->CornerButton2->click();
    const auto sent = RequestsOf(QStringLiteral("APP_Add_UnitDeclare"));
    ASSERT_EQ(sent.size(), 1u);
    EXPECT_EQ(UrlPartOf(sent[0]), QStringLiteral("O1/S9|FP1/一中/三队"));
}

// A staff id is one path segment, whatever it holds.
TEST_F(StaffAsUserTest, StaffIdOfAChangeIsOnePathSegment)
{
    page->UserStaffID = QStringLiteral("S/9");
    page->CurrentStaffID = QStringLiteral("S2");
    page->ResumeID = QStringLiteral("R1");
    Serve("APP_Coach_Delete_Info", Json::array());
    dialogs->answers = {6};
    page->btnDelete_ResumeClick();
    const auto sent = RequestsOf(QStringLiteral("APP_Coach_Delete_Info"));
    ASSERT_EQ(sent.size(), 1u);
    EXPECT_EQ(sent[0].suffixParts.mid(2), QStringList{QStringLiteral("S/9")});
}

TEST_F(StaffAsUserTest, RecordButtonsShowTheirPictures)
{
    for (const char *name :
         {"RectBtClose",      "btnClose",        "btnCloseBigImage", "btnTurnLeft",       "btnTurnRight",
          "btnCloseTraining", "btnBackEntry",    "btnClosePublish",  "btnAddUnitDeclare", "btnBackJudgeResume",
          "btnSave_Coach",    "btnDelete_Coach", "btnAddStaff",      "btnModify_Staff",   "btnApproveOK",
          "btnApproveFail",   "btnApproveUndo",  "btnReport",        "btnFunc",           "btnJudgeResume",
          "btnSchoolCancel",  "btnInitPassword", "btnDeclare"}) {
        auto *button = page->findChild<QAbstractButton *>(QString::fromLatin1(name));
        ASSERT_NE(button, nullptr) << name;
        EXPECT_FALSE(button->icon().isNull()) << name;
    }
}
