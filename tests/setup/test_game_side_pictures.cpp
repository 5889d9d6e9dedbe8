// The game's pictures and the sport's icon as an administrator sets and deletes them with a
// double click, and the two QR codes saved as PNG files in Documents.
#include "GameSetupFixture.h"

#include <QBuffer>
#include <QDir>
#include <QImage>
#include <QPlainTextEdit>
#include <QUrl>

namespace {
// Builds a real 4 by 4 PNG in memory, because the labels must be able to decode what the service
// returns. The buffer has to be open for writing before the image is saved into it.
QByteArray PngBytes(QColor colour)
{
    QImage image(4, 4, QImage::Format_RGB32);
    image.fill(colour);
    QByteArray bytes;
    QBuffer buffer(&bytes);
    buffer.open(QIODevice::WriteOnly);
    image.save(&buffer, "PNG");
    return bytes;
}
} // namespace

// Plays an administrator's double clicks on the picture labels against a small picture store, and
// checks the questions, requests and resulting images. A double click on an empty label leads to
// setting a picture, one on a filled label to deleting it, so the state left by one click decides
// the next. SetUp's three answers share the stored set: the setting service changes it, and the
// two reading services return the test picture or an empty string according to it. The QR codes
// bypass that store and end as files in Documents.
class GamePicturesTest : public GameSetupTest
{
protected:
    void SetUp() override
    {
        GameSetupTest::SetUp();
        ServeFunctionPass(QStringLiteral("FP2"));
        // The same bytes go into the file offered to the dialog and into the service's replies, so
        // an upload can be compared byte for byte.
        picture = PngBytes(Qt::red);
        file = work.filePath(QStringLiteral("徽标.png"));
        WriteBytes(file, picture);
        // The service keeps what it is sent: a picture set is read back, a deleted one is gone.
        standIn->On(QStringLiteral("APP_Game_Set_Logo"), [this](const RecordedRequest &r) {
            // Tested before the set is touched, so a refused request leaves the stored pictures as
            // they were.
            if (refuse)
                return StandInReply::Code(-4, QStringLiteral("图片过大"));
            const std::string type = r.decoded.value("phototype", "");
            // Function 1 adds the type and any other value removes it; the page sends 9 to delete.
            if (r.decoded.value("functype", "") == "1")
                stored.insert(type);
            else
                stored.erase(type);
            return StandInReply::Code(0, QStringLiteral("OK"));
        });
        standIn->On(QStringLiteral("APP_Get_Game_Logo"), [this](const RecordedRequest &r) {
            // The picture type is the last part of the address. With no parts at all, value(-1)
            // gives an empty string, which matches no stored type.
            const QString type = r.suffixParts.value(r.suffixParts.size() - 1);
            const bool has = stored.count(type.toStdString()) > 0;
            return StandInReply::Rows(
                Json::array({{{"photo", has ? picture.toBase64().toStdString() : std::string()}}}));
        });
        standIn->On(QStringLiteral("Interface_Image_Func"), [this](const RecordedRequest &) {
            // This is the sport icon's type, the phototype 9 that its test expects to be sent. It
            // is unrelated to function 9, which deletes.
            const bool has = stored.count("9") > 0;
            return StandInReply::Rows(
                Json::array({{{"photo", has ? picture.toBase64().toStdString() : std::string()}}}));
        });
    }

    std::vector<RecordedRequest> Logos() const { return RequestsOf(QStringLiteral("APP_Game_Set_Logo")); }
    // This one-argument form hides the fixture's own DoubleClick, so the call has to name the base
    // class to reach it.
    static void DoubleClick(QLabel *image) { GameSetupTest::DoubleClick(image, QPoint(5, 5)); }

    QByteArray picture;
    QString file;
    // Holds the types that currently have a picture. Each test gets a new fixture object, so it
    // starts empty.
    std::set<std::string> stored;
};

TEST_F(GamePicturesTest, EachGamePictureIsSetAndDeletedWithItsOwnQuestion)
{
    Open();
    const struct
    {
        QLabel *image;
        const char *type, *set, *remove, *hint;
    } cases[] = {
        {page->GameSetup()->imgGameTitle, "4", "是否设置该赛事网站标题图片？", "是否删除该赛事网站标题图片？",
         "网站标题图，鼠标双击可操作"},
        {page->GameSetup()->imgEmblem, "5", "是否设置该赛事会徽图片？", "是否删除该赛事会徽图片？",
         "会徽图片，鼠标双击可操作"},
        {page->GameSetup()->imgMascot, "6", "是否设置该赛事吉祥物图片？", "是否删除该赛事吉祥物图片？",
         "吉祥物图片，鼠标双击可操作"},
    };
    for (const auto &c : cases) {
        // Adds the picture type to any failure message, since the three cases run through the same
        // lines.
        SCOPED_TRACE(c.type);
        EXPECT_EQ(c.image->toolTip(), QString::fromUtf8(c.hint));
        // An empty label is what makes the first double click offer to set a picture; with one
        // already there the question would be about deleting.
        ASSERT_TRUE(c.image->pixmap().isNull());
        standIn->ClearRequests();
        // Emptied before each step so that comparing the whole list also proves that only one
        // question was asked.
        dialogs->questions.clear();
        dialogs->answers = {DialogService::Yes};
        dialogs->openFiles = {file};
        DoubleClick(c.image);
        EXPECT_EQ(dialogs->questions, QStringList{QString::fromUtf8(c.set)});
        ASSERT_EQ(Logos().size(), 1u);
        const RecordedRequest set = Logos().front();
        EXPECT_EQ(Keys(set.decoded),
                  (QStringList{"orgid", "gameid", "phototype", "functype", "filename", "photostr", "functionpass"}));
        EXPECT_EQ(Value(set, "gameid"), "7");
        EXPECT_EQ(Value(set, "phototype"), c.type);
        EXPECT_EQ(Value(set, "functype"), "1");
        EXPECT_EQ(QByteArray::fromBase64(Value(set, "photostr").toLatin1()), picture);
        EXPECT_EQ(UrlPartOf(set), "S1");
        // The image shows what the service stored.
        EXPECT_FALSE(c.image->pixmap().isNull());

        standIn->ClearRequests();
        dialogs->questions.clear();
        // Only the answer is queued, with no file, because a deletion needs none; its request
        // likewise has neither filename nor photostr.
        dialogs->answers = {DialogService::Yes};
        DoubleClick(c.image);
        EXPECT_EQ(dialogs->questions, QStringList{QString::fromUtf8(c.remove)});
        ASSERT_EQ(Logos().size(), 1u);
        EXPECT_EQ(Keys(Logos().front().decoded),
                  (QStringList{"orgid", "gameid", "phototype", "functype", "functionpass"}));
        EXPECT_EQ(Value(Logos().front(), "functype"), "9");
        EXPECT_TRUE(c.image->pixmap().isNull());
    }
    // The file dialog is the page's one picture dialog, its first entry matching what it names.
    ASSERT_FALSE(dialogs->openRequests.isEmpty());
    EXPECT_EQ(dialogs->openRequests.front().filter, page->OpenDialog1.filter);
    EXPECT_TRUE(dialogs->openRequests.front().startFilter.startsWith("All (*.gif *.png *.jpg *.jpeg *.bmp)"));
}

TEST_F(GamePicturesTest, NoCancelUnreadableAndRefusedChangeNothingOrSaySo)
{
    Open();
    // No, then a cancelled dialog: nothing sent.
    DoubleClick(page->GameSetup()->imgEmblem);
    // The question is now answered Yes but no file is queued, which is how the dialog counts as
    // cancelled.
    dialogs->answers = {DialogService::Yes};
    DoubleClick(page->GameSetup()->imgEmblem);
    EXPECT_TRUE(Logos().empty());
    // A file that cannot be read.
    dialogs->answers = {DialogService::Yes};
    // This path is never written, so reading fails after both the question and the dialog have
    // gone through.
    dialogs->openFiles = {work.filePath(QStringLiteral("没有的文件.png"))};
    DoubleClick(page->GameSetup()->imgEmblem);
    EXPECT_TRUE(Logos().empty());
    // Comparing the whole list shows that the declined question and the cancelled dialog before it
    // gave no message.
    EXPECT_EQ(dialogs->messages, QStringList{"文件读入错误！"});
    EXPECT_TRUE(page->GameSetup()->imgEmblem->pixmap().isNull());
    // A refused upload leaves the image empty.
    refuse = true;
    dialogs->answers = {DialogService::Yes};
    dialogs->openFiles = {file};
    DoubleClick(page->GameSetup()->imgEmblem);
    EXPECT_EQ(dialogs->messages.last(), "图片过大");
    EXPECT_TRUE(page->GameSetup()->imgEmblem->pixmap().isNull());
    // A refused deletion keeps the picture.
    refuse = false;
    // A picture has to be in place first, or the next double click would ask to set one instead of
    // deleting it. The assertion below stops the test if that did not work.
    dialogs->answers = {DialogService::Yes};
    dialogs->openFiles = {file};
    DoubleClick(page->GameSetup()->imgEmblem);
    ASSERT_FALSE(page->GameSetup()->imgEmblem->pixmap().isNull());
    refuse = true;
    dialogs->answers = {DialogService::Yes};
    DoubleClick(page->GameSetup()->imgEmblem);
    EXPECT_EQ(dialogs->messages.last(), "图片过大");
    EXPECT_FALSE(page->GameSetup()->imgEmblem->pixmap().isNull());
}

TEST_F(GamePicturesTest, TheSportIconNeedsASport)
{
    Open();
    EXPECT_EQ(page->GameSetup()->imgSportLogo->toolTip(), "鼠标双击图片区域可操作图片");
    // With no sport chosen the sport's panel, and its icon, are not there to be double-clicked.
    EXPECT_FALSE(page->GameSetup()->imgSportLogo->isVisible());

    ClickNode(SportNode(0));
    ASSERT_TRUE(page->GameSetup()->imgSportLogo->isVisible());
    standIn->ClearRequests();
    dialogs->answers = {DialogService::Yes};
    dialogs->openFiles = {file};
    DoubleClick(page->GameSetup()->imgSportLogo);
    EXPECT_EQ(dialogs->questions, QStringList{"是否设置该赛事大项图标？"});
    ASSERT_EQ(Logos().size(), 1u);
    // Unlike the three game pictures, the icon's request names the chosen sport.
    EXPECT_EQ(Value(Logos().front(), "sportid"), "S1");
    EXPECT_EQ(Value(Logos().front(), "phototype"), "9");
    EXPECT_FALSE(page->GameSetup()->imgSportLogo->pixmap().isNull());

    dialogs->answers = {DialogService::Yes};
    DoubleClick(page->GameSetup()->imgSportLogo);
    // Neither list was cleared after the setting step, so the deletion is the last entry in both.
    EXPECT_EQ(dialogs->questions.last(), "是否删除该赛事大项图标？");
    EXPECT_EQ(Value(Logos().back(), "functype"), "9");
    EXPECT_TRUE(page->GameSetup()->imgSportLogo->pixmap().isNull());
}

TEST_F(GamePicturesTest, AQrDoubleClickSavesAPngInDocumentsAndOpensIt)
{
    // Both values must be in the row before Open loads it: the slash tests the file name, and the
    // address gives the first QR code something to show.
    rowsOf["gameinfo"]["GameName"] = "演示/游泳赛";
    rowsOf["gameinfo"]["Info_Web_Address"] = "https://www.example.org/game/7";
    Open();
    ASSERT_FALSE(page->GameSetup()->imgQRCode->pixmap().isNull());
    DoubleClick(page->GameSetup()->imgQRCode);
    const QString path = QDir(DocsDir()).filePath(QStringLiteral("演示_游泳赛-信息发布-二维码.PNG"));
    ASSERT_TRUE(QFile::exists(path));
    QImage saved;
    ASSERT_TRUE(saved.load(path, "PNG"));
    // The file keeps the size of the code on the label, with no scaling on the way.
    EXPECT_EQ(saved.size(), page->GameSetup()->imgQRCode->pixmap().size());
    ASSERT_EQ(opened.size(), 1);
    // Both sides are reduced to canonical paths, so a link or another spelling of the same folder
    // makes no difference. The file is already known to exist, which matters because a missing one
    // would give an empty path.
    EXPECT_EQ(QFileInfo(QUrl(opened.front()).toLocalFile()).canonicalFilePath(), QFileInfo(path).canonicalFilePath());
    // Again: the same one file, replaced.
    DoubleClick(page->GameSetup()->imgQRCode);
    // The folder holds exactly one file after two saves, so no numbered copy was made, though the
    // file was opened a second time.
    EXPECT_EQ(QDir(DocsDir()).entryList(QDir::Files), QStringList{"演示_游泳赛-信息发布-二维码.PNG"});
    EXPECT_EQ(opened.size(), 2);

    // The entry address is not set: nothing to save.
    DoubleClick(page->GameSetup()->imgQRCode2);
    // This is the only message in the test, so the two successful saves were silent.
    EXPECT_EQ(dialogs->messages, QStringList{"该赛事未设置网址，没有可保存的二维码！"});
    EXPECT_EQ(QDir(DocsDir()).entryList(QDir::Files).size(), 1);
}
