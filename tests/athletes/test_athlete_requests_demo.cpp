// Requests on a demo record as the demo users reach them from the games page: the sports-school
// manager files a training-camp request, the organisation manager a registration change; with
// screenshots for a reviewer.
#include "DateEdit.h"
#include "DemoAthletePage.h"
#include "photo/AthletePhotos.h"
#include "requests/AthleteRequestPages.h"

#include <QAction>
#include <QCheckBox>
#include <QComboBox>
#include <QLabel>
#include <QLineEdit>
#include <QListWidget>
#include <QMenu>
#include <QPushButton>
#include <QScrollArea>

namespace {

// Drives the request forms of a demo record from the menu click to the decoded request that was
// sent. Both tests follow one path: OpenFromGames yields the page, the InfoType check pins the
// context, ShowDemoSwimmer puts a record on the page, and after that btnRequest is clicked. The
// menu differs with the context: pmRequest for InfoType 2, pmRequest_Enroll for InfoType 1. The
// fixture's dialogs collect messages, so an empty list means that the steps raised none.
class AthleteRequestsDemoTest : public DemoAthletePageTest
{
protected:
    // Looks the action up by object name, so the tests don't depend on its visible caption.
    // findChild returns null when no child has that name and the callers use the result directly,
    // so the names passed here must match the page's.
    static QAction *Item(QMenu *menu, const char *name)
    {
        return menu->findChild<QAction *>(QString::fromLatin1(name));
    }
};

} // namespace

TEST_F(AthleteRequestsDemoTest, TheSchoolManagerFilesATrainingCampRequest)
{
    TFrmAthlete *page = OpenFromGames(QStringLiteral("13800000030"), QStringLiteral("演示市体育运动学校"),
                                      QStringLiteral("gbtnAthleteSchool"));
    ASSERT_NE(page, nullptr);
    ASSERT_EQ(dm->InfoType, 2);
    ASSERT_TRUE(ShowDemoSwimmer(page));
    ASSERT_FALSE(page->btnRequest->isHidden()) << "the record offers requests";
    page->Photos()->chkAutoShowPhoto->setChecked(true);
    page->Photos()->cmbPhotoTitles->setCurrentIndex(0);
    // setCurrentIndex sends no change signal when the index is already 0, so the handler is called
    // directly before the photo is checked.
    page->Photos()->cmbPhotoTitlesChange();
    EXPECT_FALSE(page->imgPhoto->pixmap().isNull()) << "the demo photo";

    page->btnRequest->click();
    ASSERT_TRUE(page->RequestPages()->pmRequest->isVisible());
    // An open popup keeps mouse and keyboard to itself and would cover the page in the screenshot,
    // so it is closed and the action triggered directly.
    page->RequestPages()->pmRequest->hide();
    Item(page->RequestPages()->pmRequest, "mTrainning")->trigger();
    page->RequestPages()->cmbRequestType->setCurrentIndex(0);
    page->RequestPages()->edtEndTime->setText(QStringLiteral("2027-03-31"));
    page->RequestPages()->edtRequestRemark->setText(QStringLiteral("省体育训练中心"));
    EXPECT_TRUE(dialogs->messages.isEmpty()) << dialogs->messages.join('|').toStdString();
    // qWait runs the event loop, so pending layout work is done before ensureWidgetVisible uses
    // the panel's position; the second wait lets the scrolled page repaint.
    QTest::qWait(100);
    page->plInfo1->ensureWidgetVisible(page->RequestPages()->plRequest);
    QTest::qWait(50);
    SaveScreenShot(main(), QStringLiteral("athlete-request-school-demo.png"));
    EXPECT_TRUE(page->RequestPages()->btnRequestGo->isVisible());

    page->RequestPages()->btnRequestGo->click();
    const auto sent = RequestsOf(QStringLiteral("APP_School_Request_Func"));
    ASSERT_EQ(sent.size(), 1u);
    EXPECT_EQ(Text(sent[0].decoded["requesttype"]), "2");
    EXPECT_EQ(Text(sent[0].decoded["requestflag"]), "1");
    EXPECT_EQ(Text(sent[0].decoded["endtime"]), "2027-03-31");
    EXPECT_EQ(page->CurrentAthleteID, QStringLiteral("AT0007")) << "the record is shown again";

    // The holiday stay of the demo school.
    page->btnRequest->click();
    page->RequestPages()->pmRequest->hide();
    Item(page->RequestPages()->pmRequest, "mStaySchool")->trigger();
    // Nothing is typed here: the action itself has to replace the remark entered for the training
    // camp.
    EXPECT_EQ(page->RequestPages()->edtRequestRemark->text(), QStringLiteral("2027年寒假"));
    EXPECT_TRUE(dialogs->messages.isEmpty()) << dialogs->messages.join('|').toStdString();
}

TEST_F(AthleteRequestsDemoTest, TheOrganisationManagerFilesARegistrationChange)
{
    TFrmAthlete *page = OpenFromGames(QStringLiteral("13800000022"), QStringLiteral("2026年度运动员注册"),
                                      QStringLiteral("gbtnAthleteQuery"));
    ASSERT_NE(page, nullptr);
    ASSERT_EQ(dm->InfoType, 1);
    ASSERT_TRUE(ShowDemoSwimmer(page));
    ASSERT_FALSE(page->btnRequest->isHidden()) << "the record offers requests";
    page->btnRequest->click();
    ASSERT_TRUE(page->RequestPages()->pmRequest_Enroll->isVisible());
    page->RequestPages()->pmRequest_Enroll->hide();
    Item(page->RequestPages()->pmRequest_Enroll, "mExchange")->trigger();
    page->RequestPages()->edtNew->setText(QStringLiteral("演示市游泳队"));
    page->RequestPages()->edtYear->setText(QStringLiteral("2027"));
    page->Photos()->cmbPhotoTitles->setCurrentIndex(0);
    QTest::qWait(100);
    EXPECT_FALSE(page->imgPhoto->pixmap().isNull()) << "the demo photo";
    page->plInfo1->ensureWidgetVisible(page->RequestPages()->plRequest2);
    page->plImage1->ensureWidgetVisible(page->imgPhoto);
    QTest::qWait(50);
    SaveScreenShot(main(), QStringLiteral("athlete-request-registration-demo.png"));
    EXPECT_TRUE(page->RequestPages()->btnRequestApplying->isVisible());
    page->RequestPages()->btnRequestApplying->click();
    const auto sent = RequestsOf(QStringLiteral("APP_Athlete_Request_Func"));
    ASSERT_EQ(sent.size(), 1u);
    // The two fields travel as one value, edtNew first and edtYear after the bar.
    EXPECT_EQ(Text(sent[0].decoded["requestvalue"]), "演示市游泳队|2027");
    EXPECT_TRUE(dialogs->messages.isEmpty()) << dialogs->messages.join('|').toStdString();
}
