// The photo frame offscreen: crop arithmetic, import and save by work mode, the upload as
// the stand-in receives it, and the face-match states driven by frames the test feeds.
#include "DataModuleFixture.h"
#include "Frame_ImageProcess.h"

#include <QApplication>
#include <QCameraDevice>
#include <QComboBox>
#include <QLabel>
#include <QMediaDevices>
#include <QPushButton>
#include <QVBoxLayout>

namespace {

// Every pixel tells where it came from: red = x mod 256, green = y mod 256, blue = x / 256.
QImage positionImage(int w, int h)
{
    // A red byte alone repeats every 256 columns, so blue adds the block number times 60 to tell
    // the columns apart. For x = 305 red is 49 and blue is 60, while x = 49 has the same red with
    // blue 0.
    QImage image(w, h, QImage::Format_RGB32);
    for (int y = 0; y < h; ++y)
        for (int x = 0; x < w; ++x)
            image.setPixel(x, y, qRgb(x % 256, y % 256, x / 256 * 60));
    return image;
}

QImage jpegOf(const QString &base64)
{
    // Data that cannot be decoded gives a null image, so a failed decode shows up in the callers
    // as a wrong size or a true isNull().
    return QImage::fromData(QByteArray::fromBase64(base64.toLatin1()), "JPG");
}

} // namespace

// PlanCrop maps a selection drawn over the displayed picture back to source pixels. The source
// rectangle is in picture pixels, while the target keeps the size of the selection on screen.
TEST(CropPlanTest, LetterBoxedCameraFrame)
{
    // 640 x 480 shown in 473 x 448: k = 640 / 473, offY = 46.
    const CropPlan plan = PlanCrop(QSize(640, 480), QRectF(0, 0, 473, 448), QRectF(100, 100, 200, 200));
    // The shown height is 480 / 1.353 = 354, which leaves 46 above after cutting the fraction. So
    // x = 100 * 1.353 = 135, y = (100 - 46) * 1.353 = 73 and the side is 200 * 1.353 = 270, each
    // cut down and not rounded.
    EXPECT_EQ(plan.source, QRect(135, 73, 270, 270));
    EXPECT_EQ(plan.target, QSize(200, 200));

    // Pillar-boxed: a tall picture in a wide area shifts the crop across.
    const CropPlan tall = PlanCrop(QSize(300, 600), QRectF(0, 0, 400, 300), QRectF(125, 0, 150, 300));
    // Here k = 600 / 300 = 2, so the picture is shown 150 wide with (400 - 150) / 2 = 125 empty on
    // each side. A selection that starts at 125 and is 150 x 300 therefore covers the whole
    // picture.
    EXPECT_EQ(tall.source, QRect(0, 0, 300, 600));

    // Nothing shown yet: an empty plan, no division by zero.
    EXPECT_TRUE(PlanCrop(QSize(), QRectF(0, 0, 473, 448), QRectF(10, 10, 50, 50)).target.isEmpty());
    // The other zero case: the picture has a size but the area it is shown in has none, as before
    // a layout has run.
    EXPECT_TRUE(PlanCrop(QSize(640, 480), QRectF(0, 0, 0, 0), QRectF(10, 10, 50, 50)).target.isEmpty());
}

// The text form and the choice belong together, because ChooseResolutionIndex works on the entries
// as text and has to read back what ResolutionText writes.
TEST(ResolutionListTest, TextAndPreferredEntry)
{
    // A whole frame rate is written without decimals, and 29.97f must come out as 29.97 although a
    // float cannot hold that value exactly.
    EXPECT_EQ(ResolutionText(800, 600, 30.0f), QStringLiteral("800 x 600 x 30"));
    EXPECT_EQ(ResolutionText(1280, 720, 29.97f), QStringLiteral("1280 x 720 x 29.97"));
    const struct
    {
        QStringList entries;
        // The order of preference shown by the cases: 800 x 600 x 30 wins, 800 x 600 at a lower
        // rate still beats 640 x 480 x 30, and then comes 640 x 480 x 30. With none of these the
        // first entry is taken, and an empty list gives -1.
        int expected;
    } cases[] = {
        {{"640 x 480 x 30", "800 x 600 x 30", "800 x 600 x 20"}, 1},
        {{"800 x 600 x 20", "640 x 480 x 30"}, 0},
        {{"1280 x 720 x 30", "640 x 480 x 20", "640 x 480 x 30"}, 2},
        {{"1920 x 1080 x 30", "320 x 240 x 15"}, 0},
        {{}, -1},
    };
    for (const auto &c : cases)
        EXPECT_EQ(ChooseResolutionIndex(c.entries), c.expected) << c.entries.join(u',').toStdString();
}

// Puts a frame and a page label on a visible host widget, on top of the data module fixture. The
// host also plays the panel that a completed save hides, so host.isHidden() is how the tests see
// that a save went through.
class ImageFrameTest : public DataModuleTest
{
protected:
    void SetUp() override
    {
        DataModuleTest::SetUp();
        TDM &m = MakeDM();
        // The application directory is the test's temporary directory, so a file that a save
        // leaves behind would show up there and not in the real one.
        m.AppDir = work.path();
        host.resize(700, 520);
        frame = new TfrrmImage(&host);
        frame->setGeometry(0, 0, 700, 480);
        target = new QLabel(&host);
        host.show();
        // The frame takes its sizes from the layout, so the pending show and layout events must
        // run before a test reads ImageSize() or centres a selection.
        QApplication::processEvents();
    }

    void TearDown() override
    {
        // The host is hidden while the data module fixture is still up. The frame and the label
        // are children of the host and are deleted with it later, when the fixture object is
        // destroyed.
        host.hide();
        DataModuleTest::TearDown();
    }

    QString writePicture(const QImage &image)
    {
        // PNG is lossless, which the exact pixel comparison after a crop relies on. The name is
        // fixed, so a second call in the same test overwrites the first picture.
        const QString path = work.filePath(QStringLiteral("picture.png"));
        EXPECT_TRUE(image.save(path, "PNG"));
        return path;
    }

    // Photo set-up with an imported picture and the selection at a known place.
    void importForSave(const QImage &picture, const QRectF &selection)
    {
        frame->InitPhotoFrame(QStringLiteral("Interface_Photo_Function"), QString(), true, int(selection.width()),
                              int(selection.height()), target, &host);
        // A failed ASSERT in a helper leaves just the helper, so the test goes on after it, but is
        // marked as failed.
        ASSERT_TRUE(frame->ImportPicture(writePicture(picture)));
        // This has to come after InitPhotoFrame, which fits and centres the selection and would
        // replace the rectangle set here.
        frame->SetSelectionRect(selection);
    }

    QWidget host;
    // Owned by the host through Qt's parent link, so no test deletes it.
    TfrrmImage *frame = nullptr;
    QLabel *target = nullptr;
};

TEST_F(ImageFrameTest, SetUpFitsAndCentresTheSelection)
{
    frame->InitPhotoFrame(QString(), QString(), true, 120, 160, target, &host);
    const QSizeF area = frame->ImageSize();
    ASSERT_GT(area.width(), 200);
    EXPECT_EQ(area.width(), frame->ImgLayout1->width() - 108);
    // The requested 120 x 160 fits, so it is kept and the free space is halved on each side.
    EXPECT_EQ(frame->SelectionRect(), QRectF((area.width() - 120) / 2, (area.height() - 160) / 2, 120, 160));
    EXPECT_FALSE(frame->btnSave->isEnabled());
    EXPECT_TRUE(frame->btnImport->isEnabled());

    // Too large, or 0: the whole image less 10, centred.
    frame->InitPhotoFrame(QString(), QString(), true, 5000, 0, target, &host);
    // Both sides are replaced here: 5000 is wider than the area and a height of 0 means no wish.
    // Each becomes the area less 10, which leaves a margin of 5 all round.
    EXPECT_EQ(frame->SelectionRect(), QRectF(5, 5, area.width() - 10, area.height() - 10));
}

// Follows one picture through import, selection and save in work mode 8, where the photo goes to
// the AfterSave callback as base64 and not to the server.
TEST_F(ImageFrameTest, ImportKeepsTheSelectionAndSaveCropsTheExactPixels)
{
    const QImage picture = positionImage(1000, 800);
    frame->InitPhotoFrame(QString(), QString(), true, 120, 160, target, &host);
    const QRectF centred = frame->SelectionRect();
    ASSERT_TRUE(frame->ImportPicture(writePicture(picture)));
    // The image area takes the size of the picture, so one unit of the selection is one pixel and
    // the crop below needs no scaling.
    EXPECT_EQ(frame->ImageSize(), QSizeF(1000, 800));
    EXPECT_EQ(frame->SelectionRect(), centred); // the import does not move it
    EXPECT_TRUE(frame->btnSave->isEnabled());

    QStringList saved;
    frame->SetPhotoWorkMode(8);
    frame->SetAfterSave([&saved](const QString &base64) { saved << base64; });
    frame->SetSelectionRect(QRectF(300, 200, 120, 160));
    frame->btnSaveClick();

    ASSERT_EQ(saved.size(), 1);
    EXPECT_EQ(frame->LastPhotoBase64, saved.first());
    // The base64 text must be one unbroken line, as it is handed on as a single value.
    EXPECT_FALSE(saved.first().contains(u'\n'));
    const QImage jpeg = jpegOf(saved.first());
    EXPECT_EQ(jpeg.size(), QSize(120, 160));
    // The cropped picture is exactly the pixels under the selection.
    const QImage cropped = frame->Image2->Picture().convertToFormat(QImage::Format_RGB32);
    // Image2 holds the crop before JPEG encoding, so it can be compared exactly. Converting to
    // RGB32 first keeps a difference in pixel format from counting as a difference in content.
    EXPECT_EQ(cropped, picture.copy(300, 200, 120, 160));
    // JPEG keeps them closely.
    const QRgb corner = jpeg.pixel(5, 5);
    // Pixel 5, 5 of the crop is 305, 205 of the picture, so red should be near 305 - 256 = 49. The
    // margin of 12 allows for JPEG loss.
    EXPECT_NEAR(qRed(corner), 305 % 256, 12);
    EXPECT_NEAR(qGreen(corner), 205, 12);

    EXPECT_TRUE(host.isHidden());
    EXPECT_FALSE(target->pixmap().isNull());
    // After a completed save both buttons are off, so the same picture cannot be saved twice.
    // InitPhotoFrame turns import on again.
    EXPECT_FALSE(frame->btnSave->isEnabled());
    EXPECT_FALSE(frame->btnImport->isEnabled());
    // The crop's file is gone; nothing is left in the working directory.
    EXPECT_FALSE(QFile::exists(work.filePath(QStringLiteral("temp.jpg"))));
    EXPECT_TRUE(standIn->Requests().empty());
}

TEST_F(ImageFrameTest, SetUpWhileHiddenFitsWhenShown)
{
    // Pages set the frame up first and show their panel afterwards.
    QWidget panel;
    panel.resize(700, 480);
    auto *layout = new QVBoxLayout(&panel);
    // A separate frame without a parent. Adding it to the layout gives it to the panel, which
    // deletes it at the end of the test.
    auto *hidden = new TfrrmImage;
    layout->addWidget(hidden);
    hidden->InitPhotoFrame(QString(), QString(), true, 120, 160, target, &panel);
    // Before the first layout there is no usable area, so the centring has to be made up when the
    // panel appears.
    EXPECT_FALSE(hidden->ImageSize().width() > 10);

    panel.show();
    QApplication::processEvents();
    const QSizeF area = hidden->ImageSize();
    ASSERT_GT(area.width(), 200);
    // The same result as a set-up on a visible panel: the wanted 120 x 160 was remembered, not
    // lost to the tiny area it had while hidden.
    EXPECT_EQ(hidden->SelectionRect(), QRectF((area.width() - 120) / 2, (area.height() - 160) / 2, 120, 160));

    QStringList saved;
    hidden->SetPhotoWorkMode(8);
    hidden->SetAfterSave([&saved](const QString &base64) { saved << base64; });
    ASSERT_TRUE(hidden->ImportPicture(writePicture(positionImage(1000, 800))));
    hidden->btnSaveClick();
    ASSERT_EQ(saved.size(), 1);
    EXPECT_EQ(jpegOf(saved.first()).size(), QSize(120, 160));
    EXPECT_TRUE(dialogs->messages.isEmpty());
}

TEST_F(ImageFrameTest, SaveThatCannotProduceAPhotoSaysSoAndHandsNothingOn)
{
    QStringList saved;
    int afterUpload = 0;
    // Work mode 8 reports through AfterSave and the upload mode through AfterUpload, so both are
    // watched to show that neither runs on a failure.
    frame->SetAfterUpload([&afterUpload](const QString &, int) { ++afterUpload; });

    // Nothing imported or captured yet.
    frame->InitPhotoFrame(QString(), QString(), true, 120, 160, target, &host);
    frame->btnSaveClick();
    ASSERT_EQ(dialogs->messages.size(), 1);
    EXPECT_EQ(afterUpload, 0);

    // A crop wider than JPEG allows: the encoder fails, nothing is uploaded or handed on.
    ServeFunctionPass(QStringLiteral("FP7"));
    standIn->On(QStringLiteral("Interface_Photo_Function"), StandInReply::Code(0, QStringLiteral("ok")));
    // JPEG stores width and height in 16 bits, at most 65535, so a 70000 wide crop cannot be
    // encoded. The upload target set next is valid, which leaves the encoder as the cause of the
    // failure.
    importForSave(positionImage(400, 300), QRectF(0, 0, 70000, 10));
    frame->SetUploadTarget(1, 1, QStringLiteral("A1"), 0, true);
    frame->btnSaveClick();
    EXPECT_EQ(dialogs->messages.size(), 2);
    EXPECT_EQ(afterUpload, 0);
    // Unlike after a refused upload, save stays on and the panel stays open, so the user can
    // choose a smaller selection and try again.
    EXPECT_TRUE(frame->btnSave->isEnabled());
    EXPECT_FALSE(host.isHidden());
    EXPECT_TRUE(RequestsOf(QStringLiteral("Interface_Photo_Function")).empty());

    frame->SetPhotoWorkMode(8);
    frame->SetAfterSave([&saved](const QString &base64) { saved << base64; });
    frame->btnSaveClick();
    EXPECT_TRUE(saved.isEmpty());
    // LastPhotoBase64 must stay empty too, or a page that reads it after the failed save would
    // take up a photo that does not exist.
    EXPECT_TRUE(frame->LastPhotoBase64.isEmpty());
}

TEST_F(ImageFrameTest, UnreadablePictureChangesNothing)
{
    frame->InitPhotoFrame(QString(), QString(), true, 120, 160, target, &host);
    const QSizeF area = frame->ImageSize();
    WriteBytes(work.filePath("broken.jpg"), "not a picture");
    EXPECT_FALSE(frame->ImportPicture(work.filePath("broken.jpg")));
    EXPECT_EQ(dialogs->messages.size(), 1);
    // The picture is decoded before anything is changed, so a failure leaves the area, the
    // selection and the buttons as set-up left them.
    EXPECT_EQ(frame->ImageSize(), area);
    EXPECT_FALSE(frame->btnSave->isEnabled());
    EXPECT_TRUE(frame->btnImport->isEnabled());
}

TEST_F(ImageFrameTest, SelectionButtonsStopTenUnitsBeforeTheEdges)
{
    importForSave(positionImage(200, 100), QRectF(15, 15, 50, 50));
    // One click moves by 10, from 15 to 5. A second click would pass the edge and is ignored, not
    // shortened to the space that is left.
    frame->btnSelectionLeftClick();
    EXPECT_EQ(frame->SelectionRect().x(), 5);
    frame->btnSelectionLeftClick();
    EXPECT_EQ(frame->SelectionRect().x(), 5);
    frame->btnSelectionUpClick();
    frame->btnSelectionUpClick();
    EXPECT_EQ(frame->SelectionRect().y(), 5);
    // Thirty clicks are more than either direction can use, so the loop ends where the limit stops
    // it and not where the clicks run out.
    for (int i = 0; i < 30; ++i) {
        frame->btnSelectionRightClick();
        frame->btnSelectionDownClick();
    }
    EXPECT_EQ(frame->SelectionRect().x(), 145); // 145 + 50 = 195 > 190: no further step
    // The picture is 100 high: from 35 the lower edge is at 85, within 90, so one more step is
    // made. At 45 it is at 95 and the selection stays.
    EXPECT_EQ(frame->SelectionRect().y(), 45);
    frame->btnSelectionZoomInClick();
    // Zooming in adds 10 to each side and leaves the top left corner where it is.
    EXPECT_EQ(frame->SelectionRect(), QRectF(145, 45, 60, 60));
    frame->btnZoomDownClick();
    // Zooming the image down takes off 5 percent and keeps the proportions: 200 x 100 becomes 190
    // x 95.
    EXPECT_EQ(frame->ImageSize(), QSizeF(190, 95));
}

TEST_F(ImageFrameTest, UploadAsTheServiceReceivesIt)
{
    ServeFunctionPass(QStringLiteral("FP7"));
    standIn->On(QStringLiteral("Interface_Photo_Function"), StandInReply::Code(0, QStringLiteral("ok")));
    QStringList uploaded;
    frame->SetAfterUpload([&uploaded](const QString &id, int type) { uploaded << id + u'/' + QString::number(type); });

    // Fixes the parameter names and their order. A game ID is sent just when positive, so 0 and -3
    // give no gameid, and entryflag appears when the entry argument is true. The function pass
    // stays last in each case.
    const struct
    {
        int gameID;
        bool entry;
        QStringList keys;
    } cases[] = {
        {0, false, {"orgid", "athleteid", "userid", "mstaffid", "stafftype", "phototype", "photoid", "functionpass"}},
        {-3,
         true,
         {"orgid", "athleteid", "userid", "mstaffid", "stafftype", "phototype", "photoid", "entryflag",
          "functionpass"}},
        {12,
         false,
         {"orgid", "athleteid", "userid", "mstaffid", "stafftype", "phototype", "photoid", "gameid", "functionpass"}},
    };
    for (const auto &c : cases) {
        // Each pass must see its own request alone, or the size check below would count those of
        // earlier cases.
        standIn->ClearRequests();
        importForSave(positionImage(400, 300), QRectF(20, 20, 120, 160));
        frame->SetUploadTargetForEntry(21, 5, QStringLiteral("A1"), 0, true, c.entry);
        frame->SetPhotoGameID(c.gameID);
        frame->btnSaveClick();
        const auto photos = RequestsOf(QStringLiteral("Interface_Photo_Function"));
        ASSERT_EQ(photos.size(), 1u);
        const RecordedRequest &r = photos.front();
        EXPECT_EQ(KeysOf(r.decoded), c.keys);
        EXPECT_EQ(r.mode, 2);
        EXPECT_TRUE(r.signatureOk);
        EXPECT_EQ(Text(r.decoded["athleteid"]), QStringLiteral("A1"));
        EXPECT_EQ(Text(r.decoded["stafftype"]), QStringLiteral("21"));
        EXPECT_EQ(Text(r.decoded["phototype"]), QStringLiteral("5"));
        EXPECT_EQ(Text(r.decoded["photoid"]), QStringLiteral("0"));
        EXPECT_EQ(Text(r.decoded["functionpass"]), QStringLiteral("FP7"));
        if (c.gameID > 0) {
            EXPECT_EQ(Text(r.decoded["gameid"]), QStringLiteral("12"));
        }
        if (c.entry) {
            EXPECT_EQ(Text(r.decoded["entryflag"]), QStringLiteral("1"));
        }
        // The picture travels as the extra parameter.
        EXPECT_EQ(jpegOf(r.extra).size(), QSize(120, 160));
        EXPECT_TRUE(host.isHidden());
    }
    EXPECT_EQ(uploaded, QStringList({"A1/5", "A1/5", "A1/5"}));
    EXPECT_TRUE(dialogs->messages.isEmpty());
}

TEST_F(ImageFrameTest, CentralUploadGoesToTheCentralHost)
{
    ServeFunctionPass(QStringLiteral("FP7"));
    standIn->On(QStringLiteral("Interface_Photo_Function"), StandInReply::Code(0));
    importForSave(positionImage(400, 300), QRectF(20, 20, 120, 160));
    frame->UseOrgServer = false;
    frame->SetUploadTarget(21, 1, QStringLiteral("A2"), 0, true);
    // The organisation server does not answer; the central host (the stand-in) does.
    dm->ServerHost = QStringLiteral("127.0.0.2");
    // A short limit, so that a request sent to the wrong host fails the test soon instead of
    // holding it for the normal waiting time.
    dm->InterfaceFunc->TimeoutMs = 2000;
    frame->btnSaveClick();
    EXPECT_EQ(RequestsOf(QStringLiteral("Interface_Photo_Function")).size(), 1u);
    EXPECT_TRUE(dialogs->messages.isEmpty());
    EXPECT_TRUE(host.isHidden());
}

TEST_F(ImageFrameTest, RefusedUploadIsNotReportedAsSaved)
{
    ServeFunctionPass(QStringLiteral("FP7"));
    standIn->On(QStringLiteral("Interface_Photo_Function"), StandInReply::Code(-12, QStringLiteral("照片保存失败")));
    int afterUpload = 0;
    frame->SetAfterUpload([&afterUpload](const QString &, int) { ++afterUpload; });
    importForSave(positionImage(400, 300), QRectF(20, 20, 120, 160));
    frame->SetUploadTarget(21, 1, QStringLiteral("A1"), 0, true);
    frame->btnSaveClick();
    EXPECT_EQ(afterUpload, 0);
    // The user sees the text that came with the server's code, unchanged and once.
    EXPECT_EQ(dialogs->messages, QStringList({QStringLiteral("照片保存失败")}));
    EXPECT_FALSE(host.isHidden());
    EXPECT_TRUE(target->pixmap().isNull());
    // The refused photo cannot be sent again as it is; import and start are on instead, to get
    // another picture.
    EXPECT_FALSE(frame->btnSave->isEnabled());
    EXPECT_TRUE(frame->btnImport->isEnabled());
    EXPECT_TRUE(frame->btnStart->isEnabled());
}

// The page answers for whom it shows a record: a panel opened for another one sends nothing.
TEST_F(ImageFrameTest, SaveForARecordThePageNoLongerShowsSendsNothing)
{
    ServeFunctionPass(QStringLiteral("FP7"));
    standIn->On(QStringLiteral("Interface_Photo_Function"), StandInReply::Code(0));
    QString shown = QStringLiteral("A2");
    // The check captures a variable of the test and is asked at save time with the ID the panel
    // was opened for. It refuses A1 and accepts A2.
    frame->SetUploadCheck([&shown](const QString &id) { return id == shown; });
    int afterUpload = 0;
    frame->SetAfterUpload([&afterUpload](const QString &, int) { ++afterUpload; });
    for (const char *id : {"A1", "A2"}) {
        SCOPED_TRACE(id);
        importForSave(positionImage(400, 300), QRectF(20, 20, 120, 160));
        frame->SetUploadTarget(21, 1, QString::fromLatin1(id), 0, true);
        frame->btnSaveClick();
        EXPECT_TRUE(host.isHidden());
        // The save hides the host even when the check refuses it, so it is shown again for the
        // next round. Otherwise isHidden() would be true there before the save.
        host.show();
    }
    const auto photos = RequestsOf(QStringLiteral("Interface_Photo_Function"));
    ASSERT_EQ(photos.size(), 1u);
    EXPECT_EQ(Text(photos.front().decoded["athleteid"]), QStringLiteral("A2"));
    EXPECT_EQ(afterUpload, 1);
    EXPECT_EQ(dialogs->messages, QStringList{QStringLiteral("页面显示的已是另一条记录，照片未保存！")});
}

TEST_F(ImageFrameTest, SaveWithoutUploadTargetCompletesLocally)
{
    int afterUpload = 0;
    frame->SetAfterUpload([&afterUpload](const QString &, int) { ++afterUpload; });
    importForSave(positionImage(400, 300), QRectF(20, 20, 120, 160));
    frame->btnSaveClick();
    // With no target set there is nothing to send, yet the page still gets its AfterUpload call,
    // the panel closes and the label shows the photo.
    EXPECT_EQ(afterUpload, 1);
    EXPECT_TRUE(host.isHidden());
    EXPECT_FALSE(target->pixmap().isNull());
    EXPECT_TRUE(standIn->Requests().empty());
}

TEST_F(ImageFrameTest, NoCameraSaysSoAndOffersImport)
{
    // With a real camera the start would succeed and open the device, so the test can run just on
    // a machine without one.
    if (!QMediaDevices::videoInputs().isEmpty())
        GTEST_SKIP() << "a camera is attached";
    frame->InitPhotoFrame(QString(), QString(), true, 120, 160, target, &host);
    frame->btnStartClick();
    EXPECT_FALSE(frame->IsCameraActive());
    ASSERT_EQ(dialogs->messages.size(), 1);
    EXPECT_TRUE(dialogs->messages.first().contains(QStringLiteral("摄像头")));
    EXPECT_TRUE(frame->btnImport->isEnabled());
    // Stopping when no camera was started must be harmless, as a page may do so on closing.
    frame->StopCamera();
    EXPECT_FALSE(frame->IsCameraActive());

    // The face-match view without a camera: an empty list, nothing hangs.
    frame->InitFaceMatchFrame(nullptr, &host, false);
    EXPECT_EQ(frame->cbResolutions->count(), 0);
    EXPECT_EQ(frame->WorkMode, -1);
}

TEST_F(ImageFrameTest, CaptureSelectionChangeAndDoubleClickOnlyInPhotoMode)
{
    importForSave(positionImage(400, 300), QRectF(20, 20, 120, 160));
    // The import has turned save on. It is turned off by hand so that the checks below show
    // whether Selection1Change turns it on again.
    frame->btnSave->setEnabled(false);
    frame->SetPhotoWorkMode(8);
    frame->Selection1Change();
    EXPECT_FALSE(frame->btnSave->isEnabled());
    frame->Selection1DblClick();
    EXPECT_TRUE(frame->LastPhotoBase64.isEmpty());
    // In mode 0 a moved selection makes the picture worth saving again, so the same call now turns
    // the button on.
    frame->SetPhotoWorkMode(0);
    frame->Selection1Change();
    EXPECT_TRUE(frame->btnSave->isEnabled());
}

TEST_F(ImageFrameTest, CameraPictureCapturedAndCroppedByDoubleClick)
{
    frame->InitPhotoFrame(QString(), QString(), true, 120, 160, target, &host);
    QStringList saved;
    frame->SetPhotoWorkMode(8);
    frame->SetAfterSave([&saved](const QString &base64) { saved << base64; });
    EXPECT_FALSE(frame->btnCapture->isEnabled());
    // Passes a picture in where a camera frame would arrive, so capture can be tested without a
    // device.
    frame->ShowCameraFrame(positionImage(640, 480));
    EXPECT_TRUE(frame->btnCapture->isEnabled());
    EXPECT_FALSE(target->pixmap().isNull()); // the live picture goes to the page too
    frame->btnCaptureClick();                // ignored outside photo mode 0
    // The zoom buttons come on with a captured picture, so a disabled one shows that the click in
    // mode 8 did nothing.
    EXPECT_FALSE(frame->btnZoomUp->isEnabled());
    frame->SetPhotoWorkMode(0);
    frame->btnCaptureClick();
    EXPECT_TRUE(frame->Selection1->isVisible());
    EXPECT_TRUE(frame->btnZoomUp->isEnabled());
    frame->SetPhotoWorkMode(8);
    frame->Selection1DblClick(); // only in photo mode 0
    EXPECT_TRUE(saved.isEmpty());
    // The save button does work in mode 8, in contrast to the double click, and crops the captured
    // picture to the selection.
    frame->btnSaveClick();
    ASSERT_EQ(saved.size(), 1);
    EXPECT_EQ(jpegOf(saved.first()).size(), QSize(120, 160));
    // Frames are counted for the automatic capture of a face match, so a frame shown in a photo
    // mode leaves the counter at 0.
    EXPECT_EQ(frame->FrameCount, 0);
}

// ---- face match ---------------------------------------------------------------------------

class FaceMatchTest : public ImageFrameTest
{
protected:
    void SetUp() override
    {
        ImageFrameTest::SetUp();
        // The last argument is keep-preview. With false, a match that ends goes idle and hides the
        // host.
        frame->InitFaceMatchFrame(nullptr, &host, false);
        frame->SetOnFaceMatchFail([this](const QString &id, int kind, int tries) {
            failures << QStringLiteral("%1/%2/%3").arg(id).arg(kind).arg(tries);
        });
        frame->SetOnFaceMatchOK([this](const QString &, int, int) { ++okCalls; });
    }

    // Frames are passed in one by one in the test's own thread, so a capture that falls due, and
    // its comparison, have finished when feed returns.
    void feed(int frames)
    {
        for (int i = 0; i < frames; ++i)
            frame->ShowCameraFrame(cameraFrame);
    }

    // The list gives the result of each comparison in turn: 0 is a match and 1 is not. It is
    // copied into the lambda because the caller's list is gone by the time a frame arrives.
    void compareWith(QList<int> results)
    {
        frame->SetFaceCompareFunc([this, results](const QString &id, int kind, const QString &photo) {
            compares << QStringLiteral("%1/%2").arg(id).arg(kind);
            EXPECT_FALSE(jpegOf(photo).isNull());
            // The call is recorded first, so the first comparison reads index 0. Calls past the
            // end of the list get 1, a failure.
            return results.value(int(compares.size()) - 1, 1);
        });
    }

    QImage cameraFrame = positionImage(640, 480);
    QStringList compares;
    QStringList failures;
    int okCalls = 0;
};

TEST_F(FaceMatchTest, FirstFrameBeforeAnyPictureAndTheFifthFrameCapture)
{
    compareWith({1, 1, 1});
    // The last argument turns automatic capture on. The first capture comes with the fifth frame,
    // and later ones need nine, which gives the user time to move after a failure.
    frame->StartFaceMatch(QStringLiteral("A1"), QStringLiteral("ref"), 1, true);
    EXPECT_EQ(frame->WorkMode, 1);
    EXPECT_TRUE(frame->IsFaceMatchActive());
    EXPECT_GT(frame->SelectionRect().width(), 0); // sized without a picture
    frame->btnSaveClick();                        // nothing shown yet: nothing to crop
    EXPECT_TRUE(compares.isEmpty());

    feed(4);
    EXPECT_TRUE(compares.isEmpty());
    feed(1);
    EXPECT_EQ(compares, QStringList({"A1/1"}));
    EXPECT_EQ(frame->Tries, 1);
    EXPECT_EQ(frame->lbMatchResult->text(), QStringLiteral("比对失败"));
    EXPECT_EQ(frame->WorkMode, 1); // restarted

    // A restarted match captures the ninth frame.
    feed(8);
    EXPECT_EQ(compares.size(), 1);
    feed(1);
    EXPECT_EQ(compares.size(), 2);
    feed(9);
    EXPECT_EQ(compares.size(), 3);
    // Three failures, after 5 + 9 + 9 = 23 frames, end the match. It goes idle in mode -1 and
    // further frames start no comparison.
    EXPECT_EQ(frame->Tries, 3);
    EXPECT_FALSE(frame->IsFaceMatchActive());
    EXPECT_EQ(frame->WorkMode, -1);
    EXPECT_TRUE(host.isHidden());
    feed(20);
    EXPECT_EQ(compares.size(), 3); // stays paused

    // The failure is reported when the user cancels, not on the third failed try. Reporting sets
    // Tries back to 0, so a second cancel has nothing to report.
    frame->btnCancelClick();
    EXPECT_EQ(failures, QStringList({"A1/1/3"}));
    EXPECT_EQ(frame->Tries, 0);
    frame->btnCancelClick();
    EXPECT_EQ(failures.size(), 1);
    EXPECT_EQ(okCalls, 0);
}

TEST_F(FaceMatchTest, MatchOnFirstTryLeavesItPausedWithoutCallbacks)
{
    compareWith({0});
    frame->StartFaceMatch(QStringLiteral("A2"), QString(), 0, true);
    feed(5);
    EXPECT_EQ(compares.size(), 1);
    EXPECT_TRUE(frame->Matched);
    // Tries counts failed comparisons, so a match at once leaves it at 0. That is also why the
    // cancel below reports no failure.
    EXPECT_EQ(frame->Tries, 0);
    EXPECT_FALSE(frame->IsFaceMatchActive());
    feed(10);
    EXPECT_EQ(compares.size(), 1);
    frame->btnCancelClick();
    EXPECT_TRUE(failures.isEmpty());
    EXPECT_EQ(okCalls, 0);
}

TEST_F(FaceMatchTest, ManualCaptureAndCancelDuringAMatch)
{
    compareWith({1});
    frame->StartFaceMatch(QStringLiteral("A3"), QString(), 0, false);
    EXPECT_EQ(frame->SelectionRect().size(), QSizeF(200, 200));
    // Manual capture needs a picture, so the button stays off until the first frame has been
    // shown.
    EXPECT_FALSE(frame->btnSave1->isEnabled());
    feed(1);
    EXPECT_TRUE(frame->btnSave1->isEnabled());
    feed(20);
    EXPECT_TRUE(compares.isEmpty()); // no automatic capture
    // click() does nothing on a disabled button, so this also proves that the button is usable,
    // which a direct call of its handler would not.
    frame->btnSave1->click();
    EXPECT_EQ(compares.size(), 1);
    EXPECT_EQ(frame->Tries, 1);
    // Cancel during a match only stops it.
    frame->btnCancelClick();
    EXPECT_FALSE(frame->IsFaceMatchActive());
    EXPECT_EQ(frame->WorkMode, -1);
    EXPECT_TRUE(failures.isEmpty());
    // The match is already stopped and one try has failed, so this second cancel reports it as A3,
    // kind 0, one try.
    frame->btnCancelClick();
    EXPECT_EQ(failures, QStringList({"A3/0/1"}));
}

TEST_F(FaceMatchTest, WithoutARoutineEveryCaptureFails)
{
    // No compare function is set here. Each capture then counts as a failed try, so the match ends
    // after three like any other and does not accept anyone.
    frame->StartFaceMatch(QStringLiteral("A4"), QString(), 0, true);
    feed(5 + 9 + 9);
    EXPECT_EQ(frame->Tries, 3);
    EXPECT_FALSE(frame->IsFaceMatchActive());
    EXPECT_EQ(frame->lbMatchResult->text(), QStringLiteral("比对失败"));
}

TEST_F(FaceMatchTest, PhotoModesAndPreviewGuards)
{
    frame->InitPhotoFrame(QString(), QString(), true, 120, 160, target, &host);
    frame->StartFaceMatch(QStringLiteral("A5"), QString(), 0, true);
    // A photo mode takes precedence: starting a match in mode 0 or 8 leaves the mode as it is.
    EXPECT_EQ(frame->WorkMode, 0);
    frame->SetPhotoWorkMode(8);
    frame->StartFaceMatch(QStringLiteral("A5"), QString(), 0, true);
    EXPECT_EQ(frame->WorkMode, 8);

    frame->InitFaceMatchFrame(nullptr, &host, false);
    frame->StartFacePreview();
    // Without keep-preview the call is ignored, so a page may make it without asking first.
    EXPECT_FALSE(frame->IsFacePreviewOn());

    // With keep-preview a paused match goes back to the live preview.
    frame->InitFaceMatchFrame(nullptr, &host, true);
    compareWith({1, 1, 1});
    frame->StartFacePreview();
    EXPECT_TRUE(frame->IsFacePreviewOn());
    frame->StartFaceMatch(QStringLiteral("A5"), QString(), 0, true);
    feed(5 + 9 + 9);
    // Mode 9 is the live preview. The third failure returns to it instead of to -1, and the host
    // stays visible.
    EXPECT_EQ(frame->WorkMode, 9);
    EXPECT_FALSE(host.isHidden());
    frame->StopFacePreview();
    EXPECT_EQ(frame->WorkMode, -1);
}

TEST_F(FaceMatchTest, CameraFramesAreHandedOverNewestFirst)
{
    compareWith({1});
    frame->StartFaceMatch(QStringLiteral("A6"), QString(), 0, true);
    // Three frames before the UI thread looks: only the newest is shown, once.
    QImage a = positionImage(64, 48), b = positionImage(80, 60), c = positionImage(96, 72);
    // These calls stand for the camera's delivery. Each replaces the waiting picture, and nothing
    // is shown until the event loop runs.
    frame->CameraComponentSampleBufferReady(a);
    frame->CameraComponentSampleBufferReady(b);
    frame->CameraComponentSampleBufferReady(c);
    QApplication::processEvents();
    // One shown frame brings the count to 5, which agrees with a first match starting at 4: five
    // frames then reach the 9 that a restarted match counts from 0. Showing all three would give
    // 7.
    EXPECT_EQ(frame->FrameCount, 5);
    // The three pictures differ in size, so the size alone tells that the last one was shown.
    EXPECT_EQ(frame->Image1->Picture().size(), QSize(96, 72));
}
