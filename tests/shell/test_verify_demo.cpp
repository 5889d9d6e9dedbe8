// The check-in desk as the demo's organisation manager meets it: the three verification buttons
// of the games page open the tab in their modes, the demo card is read and its athlete shown,
// a typed registration number finds an athlete without card data who is confirmed by hand.
#include "ShellFixture.h"

#include "FitChecks.h"
#include "Frame_ImageProcess.h"
#include "IDCardFmx.h"
#include "IdCardReader.h"
#include "UForm_GameList.h"
#include "UForm_Result.h"
#include "UserInput.h"
#include "WindowEdgeChecks.h"
#include "verify/ResultCheckIn.h"

#include <QAbstractItemView>
#include <QCheckBox>
#include <QComboBox>
#include <QDir>
#include <QFile>
#include <QLabel>
#include <QLineEdit>
#include <QListWidget>
#include <QPushButton>
#include <QRadioButton>
#include <QStackedWidget>
#include <QTemporaryDir>

namespace {

class VerifyDemoTest : public ShellTest
{
protected:
    TFrmGameList *games() const { return windows->FrmGameList.get(); }
    TFrmResult *result() const { return windows->FrmResult.get(); }

    // The games page's item of that name chosen, then one of its buttons clicked.
    void Launch(const QString &item, const char *button)
    {
        ASSERT_NO_FATAL_FAILURE(ChooseGamesItem(item));
        QPushButton *launcher = games()->GridButtons.value(QString::fromLatin1(button));
        ASSERT_NE(launcher, nullptr) << button;
        ASSERT_TRUE(launcher->isVisible()) << button;
        QTest::mouseClick(launcher, Qt::LeftButton);
        WaitForTurn();
    }
    void BackToGames()
    {
        main()->btnHomeClick();
        WaitForTurn();
    }
    // The demo card put on a reader of this test's own.
    void UseDemoCardReader()
    {
        const QDir demo(QStringLiteral(VSC_DEMO_RULES "/../idcard-demo"));
        for (const char *name : {"card.json", "photo.jpg"})
            QFile::copy(demo.filePath(QString::fromLatin1(name)), cards.filePath(QString::fromLatin1(name)));
        result()->CheckIn()->myIDCardFrame->SetCardReader(std::make_unique<IdCardReaderStandIn>(cards.path()));
    }
    // The first sport chosen from the drop-down, which starts the reader.
    void PickFirstSport()
    {
        QComboBox *sports = result()->CheckIn()->cmbSport_Athlete;
        ASSERT_GT(sports->count(), 0);
        QTest::mouseClick(sports, Qt::LeftButton);
        QTRY_VERIFY(sports->view()->isVisible());
        sports->view()->setCurrentIndex(sports->model()->index(0, 0));
        QTest::keyClick(sports->view(), Qt::Key_Return);
        QCoreApplication::processEvents();
        ASSERT_TRUE(result()->CheckIn()->myIDCardFrame->IsIDCardReading());
    }
    // The reader's polls until the card lying on it is handed on, then the card taken off.
    void ReadTheCard()
    {
        TIDCard_Frame *frame = result()->CheckIn()->myIDCardFrame;
        // By hand, the program's own as the timer's ticks are.
        const UserInput::ProgramsOwn own;
        for (int i = 0; i < 8 && frame->WorkFlags.Step != 13; ++i)
            frame->ReadIDCardTimerTimer();
        QFile::remove(cards.filePath(QStringLiteral("card.json")));
        // The reader finds the place empty before the next card.
        for (int i = 0; i < 6 && (i == 0 || frame->WorkFlags.Step != 8); ++i)
            frame->ReadIDCardTimerTimer();
        WaitForTurn();
    }

    QTemporaryDir cards;
};

} // namespace

TEST_F(VerifyDemoTest, TheDeskInItsThreeModes)
{
    ASSERT_NO_FATAL_FAILURE(LogInDemo(QStringLiteral("13800000022"), 22));
    UseDemoCardReader();

    // Competition check of game 1001: the sport chosen, the demo card read.
    ASSERT_NO_FATAL_FAILURE(Launch(QStringLiteral("2026年演示市青少年游泳锦标赛"), "gbtnVerify_Game"));
    ASSERT_EQ(result()->TabControl1->currentWidget(), result()->CheckIn()->tabVerify);
    EXPECT_EQ(result()->CheckIn()->VerifyType, 30);
    ASSERT_NO_FATAL_FAILURE(PickFirstSport());
    ReadTheCard();
    EXPECT_EQ(result()->CheckIn()->VerifyAthleteID, QStringLiteral("A0001"));
    EXPECT_EQ(result()->CheckIn()->lbAthlete_Name->text(), QStringLiteral("林晓辰"));
    EXPECT_EQ(result()->CheckIn()->lbFinger2->text(), QStringLiteral("右手食指/左手食指"));
    EXPECT_TRUE(dialogs->messages.isEmpty()) << dialogs->messages.join('|').toStdString();
    QCoreApplication::processEvents();
    SaveScreenShot(main(), QStringLiteral("verify-card-read-demo.png"));
    result()->CheckIn()->OnVerifyFingerOK(0, QStringLiteral("A0001"), QStringLiteral("右手食指"));
    EXPECT_EQ(result()->CheckIn()->lbErrorMsg->text(), QStringLiteral("指纹比对成功！"));
    ASSERT_NO_FATAL_FAILURE(BackToGames());

    // Outside a competition: a registration number typed, the athlete confirmed by hand.
    ASSERT_NO_FATAL_FAILURE(Launch(QStringLiteral("在册运动员管理"), "gbtnVerify_NoGame"));
    EXPECT_EQ(result()->CheckIn()->VerifyType, 39);
    result()->CheckIn()->edtSearchNo->setFocus();
    QTest::keyClicks(result()->CheckIn()->edtSearchNo, QStringLiteral("#E0028"));
    QTest::keyClick(result()->CheckIn()->edtSearchNo, Qt::Key_Return);
    EXPECT_EQ(result()->CheckIn()->VerifyAthleteID, QStringLiteral("A0028"));
    ASSERT_FALSE(result()->CheckIn()->btnVerifyOK->isHidden());
    dialogs->answers = {6};
    QTest::mouseClick(result()->CheckIn()->btnVerifyOK, Qt::LeftButton);
    EXPECT_EQ(result()->CheckIn()->lbErrorMsg->text(), QStringLiteral("证件核验通过！"));
    ASSERT_NO_FATAL_FAILURE(BackToGames());

    // Bone-age collection: the operator's group, a number for the athlete.
    ASSERT_NO_FATAL_FAILURE(Launch(QStringLiteral("在册运动员管理"), "gbtnVerify_Boneage"));
    EXPECT_EQ(result()->CheckIn()->VerifyType, 38);
    EXPECT_EQ(result()->CheckIn()->lbStaffGroupNo->text(), QStringLiteral("第3组"));
    QTest::keyClicks(result()->CheckIn()->edtSearchNo, QStringLiteral("#E0028"));
    QTest::keyClick(result()->CheckIn()->edtSearchNo, Qt::Key_Return);
    dialogs->answers = {6};
    QTest::mouseClick(result()->CheckIn()->btnVerifyOK, Qt::LeftButton);
    EXPECT_EQ(result()->CheckIn()->lbBoneageNo->text(), QStringLiteral("0007"));
    EXPECT_TRUE(dialogs->messages.isEmpty()) << dialogs->messages.join('|').toStdString();
    result()->CheckIn()->mVerifyLog_Today->trigger();
    WaitForTurn();
    EXPECT_TRUE(dialogs->messages.isEmpty()) << dialogs->messages.join('|').toStdString();
}

// The desk with the demo card's athlete shown, by fingerprint and in the face check, at a small and
// a large screen: every caption and text whole, nothing drawn over anything else, nothing cut by
// its panel or beyond the window's right edge, no sideways scrolling.
TEST_F(VerifyDemoTest, TheDeskFitsSmallAndLargeScreens)
{
    ASSERT_NO_FATAL_FAILURE(LogInDemo(QStringLiteral("13800000022"), 22));
    UseDemoCardReader();
    ASSERT_NO_FATAL_FAILURE(Launch(QStringLiteral("2026年演示市青少年游泳锦标赛"), "gbtnVerify_Game"));
    ASSERT_NO_FATAL_FAILURE(PickFirstSport());
    ReadTheCard();
    ASSERT_EQ(result()->CheckIn()->VerifyAthleteID, QStringLiteral("A0001"));
    result()->CheckIn()->OnVerifyFingerOK(0, QStringLiteral("A0001"), QStringLiteral("右手食指"));
    auto check = [&](const QString &shot) {
        for (const QSize size : LayoutChecks::ScreenWindowSizes()) {
            const QString name = LayoutChecks::SizeText(size);
            SCOPED_TRACE((shot + u' ' + name).toStdString());
            ShowAtSize(size);
            ASSERT_EQ(main()->size(), size);
            QWidget *page = result()->CheckIn()->tabVerify;
            EXPECT_EQ(LayoutChecks::CutCaptions(page), QStringList());
            EXPECT_EQ(LayoutChecks::Overlaps(page), QStringList());
            EXPECT_EQ(LayoutChecks::BeyondRightEdge(page, main()), QStringList());
            EXPECT_EQ(LayoutChecks::CutTexts(page), QStringList());
            EXPECT_EQ(LayoutChecks::ClippedControls(page), QStringList());
            EXPECT_EQ(LayoutChecks::SidewaysScrolling(page), QStringList());
            EXPECT_EQ(LayoutChecks::SidewaysScrollBars(page), QStringList());
            // The face check's camera picture is one a user can look at, beside the photo, in view
            // whole where the desk opens: not cut at the fold of a box around it, nor below it.
            TfrrmImage *face = result()->CheckIn()->frmFaceMatch;
            if (face->isVisibleTo(page)) {
                const auto *camera = face->findChild<QScrollArea *>(QStringLiteral("ScrollBox1"));
                ASSERT_NE(camera, nullptr);
                EXPECT_GE(camera->height(), 200);
                EXPECT_GE(camera->width(), 200);
                const QRect seen = LayoutChecks::Seen(camera, main());
                EXPECT_EQ(seen, LayoutChecks::In(camera, main()))
                    << "camera " << seen.height() << " of " << camera->height() << " px in view";
                EXPECT_TRUE(main()->rect().contains(seen));
                // The face guide lies on the camera's picture as it is drawn, within its frame.
                if (face->Selection1->isVisibleTo(face)) {
                    QWidget *view = camera->viewport();
                    const QRect guide = LayoutChecks::In(face->Selection1, view);
                    QRect picture = LayoutChecks::In(face->Image1, view) & view->rect();
                    if (!face->Image1->Picture().isNull()) {
                        const QSize drawn =
                            face->Image1->Picture().size().scaled(face->Image1->size(), Qt::KeepAspectRatio);
                        picture = QRect(LayoutChecks::In(face->Image1, view).topLeft() +
                                            QPoint((face->Image1->width() - drawn.width()) / 2,
                                                   (face->Image1->height() - drawn.height()) / 2),
                                        drawn) &
                                  view->rect();
                    }
                    EXPECT_TRUE(picture.contains(guide))
                        << "guide " << LayoutChecks::RectText(guide).toStdString() << " on picture "
                        << LayoutChecks::RectText(picture).toStdString();
                    // The picture takes the room its box has, not a strip of it.
                    EXPECT_GE(picture.width(), 190) << LayoutChecks::RectText(picture).toStdString();
                }
            }
            SaveScreenShot(main(), shot + u'-' + name + QStringLiteral(".png"));
        }
    };
    check(QStringLiteral("verify-layout"));

    // The face check against the registration photo, started by the next card.
    QTest::mouseClick(result()->CheckIn()->rbFirstPhoto, Qt::LeftButton);
    const QDir demo(QStringLiteral(VSC_DEMO_RULES "/../idcard-demo"));
    QFile::copy(demo.filePath(QStringLiteral("card.json")), cards.filePath(QStringLiteral("card.json")));
    ReadTheCard();
    ASSERT_TRUE(result()->CheckIn()->frmFaceMatch->IsFaceMatchActive());
    // The camera's first picture, as a common webcam gives it.
    QImage picture(640, 480, QImage::Format_RGB32);
    picture.fill(Qt::darkGray);
    result()->CheckIn()->frmFaceMatch->ShowCameraFrame(picture);
    check(QStringLiteral("verify-layout-face"));
    QTest::mouseClick(result()->CheckIn()->frmFaceMatch->btnCancel1, Qt::LeftButton);
}

// The desk closed while a face check waits for its picture: what the camera delivers afterwards
// records nothing and the camera is off; back on the results page by another of the game's buttons,
// the check no longer counts as running and 首页 leads home.
TEST_F(VerifyDemoTest, LeavingTheDeskEndsItsFaceCheck)
{
    ASSERT_NO_FATAL_FAILURE(LogInDemo(QStringLiteral("13800000022"), 22));
    UseDemoCardReader();
    ASSERT_NO_FATAL_FAILURE(Launch(QStringLiteral("2026年演示市青少年游泳锦标赛"), "gbtnVerify_Game"));
    ASSERT_NO_FATAL_FAILURE(PickFirstSport());
    QRadioButton *face = result()->CheckIn()->rbFirstPhoto;
    QTest::mouseClick(face, Qt::LeftButton, Qt::NoModifier, QPoint(8, face->height() / 2));
    ASSERT_TRUE(face->isChecked());
    ReadTheCard();
    TfrrmImage *camera = result()->CheckIn()->frmFaceMatch;
    ASSERT_TRUE(camera->IsFaceMatchActive());
    camera->SetCameraActiveForTests(true);
    const size_t recorded = RequestsOf(QStringLiteral("APP_Athlete_Set_Flags")).size();

    QTest::mouseClick(result()->RectBtClose, Qt::LeftButton);
    WaitForTurn();
    ASSERT_FALSE(result()->LayoutForm->isVisible());
    const QImage picture(640, 480, QImage::Format_RGB32);
    for (int i = 0; i < 12; ++i)
        camera->ShowCameraFrame(picture);
    WaitForTurn();
    EXPECT_EQ(RequestsOf(QStringLiteral("APP_Athlete_Set_Flags")).size(), recorded);
    EXPECT_FALSE(camera->IsCameraActive());
    EXPECT_FALSE(camera->IsFaceMatchActive());

    ASSERT_NO_FATAL_FAILURE(Launch(QStringLiteral("2026年演示市青少年游泳锦标赛"), "gbtnResultQuery"));
    ASSERT_TRUE(result()->LayoutForm->isVisible());
    EXPECT_FALSE(result()->IsFaceMatchActive());
    dialogs->messages.clear();
    QTest::mouseClick(main()->btnHome, Qt::LeftButton);
    WaitForTurn();
    EXPECT_TRUE(dialogs->messages.isEmpty()) << dialogs->messages.join('|').toStdString();
    EXPECT_FALSE(result()->LayoutForm->isVisible());
}
