// QR pictures of the data module, read back by an independent decoder.
#include "DataModuleFixture.h"
#include "QrTestSupport.h"

#include <QLabel>
#include <QPainter>
#include <QPixmap>


TEST_F(DataModuleTest, QrPictureGeometryAndContent)
{
    TDM &m = MakeDM();
    QLabel image;
    const QString address = QStringLiteral("http://results.example.com/game/1024");
    m.ShowQrCode(address, &image);
    const QImage picture = image.pixmap().toImage();
    ASSERT_EQ(picture.size(), QSize(191, 191));  // version 11: 61 modules of 3 pixels and the border
    EXPECT_EQ(picture.pixel(4, 4), 0xFF000000u); // finder pattern's corner
    // The border stays unpainted (a pixmap keeps no colour under alpha 0).
    EXPECT_EQ(qAlpha(picture.pixel(3, 3)), 0);
    EXPECT_EQ(qAlpha(picture.pixel(190, 190)), 0);
    EXPECT_EQ(picture.pixel(4 + 3 * 1 + 1, 4 + 3 * 1 + 1), 0xFFFFFFFFu); // light ring of the finder
    EXPECT_EQ(ZbarDecodePicture(picture, work.filePath("short.png")), address.toUtf8());
    EXPECT_TRUE(dialogs->messages.isEmpty());

    // Longer than version 11 holds at level Q: a larger symbol, not an error.
    const QString longText = QStringLiteral("http://results.example.com/") + QString(300, u'x');
    m.DrawQrCode(longText, 2, &image);
    const QImage large = image.pixmap().toImage();
    EXPECT_GT(large.width(), 61 * 2 + 8);
    EXPECT_EQ((large.width() - 8) % 2, 0);
    EXPECT_EQ(ZbarDecodePicture(large, work.filePath("long.png")), longText.toUtf8());

    // Chinese goes in as UTF-8 and reads back as written.
    const QString chinese = QStringLiteral("全国青少年田径锦标赛 成绩公告");
    m.ShowQrCode(chinese, &image);
    EXPECT_EQ(ZbarDecodePicture(image.pixmap().toImage(), work.filePath("cjk.png")), chinese.toUtf8());
    EXPECT_TRUE(dialogs->messages.isEmpty());
}

TEST_F(DataModuleTest, QrPictureEmptyAndTooLongText)
{
    TDM &m = MakeDM();
    QLabel image;
    m.ShowQrCode(QStringLiteral("ABC"), &image);
    const QSize before = image.pixmap().size();
    m.ShowQrCode(QString(), &image);
    const QImage cleared = image.pixmap().toImage();
    EXPECT_EQ(cleared.size(), before);
    EXPECT_EQ(qAlpha(cleared.pixel(10, 10)), 0);
    EXPECT_TRUE(dialogs->messages.isEmpty());

    m.ShowQrCode(QString(3000, u'x'), &image);
    EXPECT_EQ(image.pixmap().size(), QSize(8, 8));
    ASSERT_EQ(dialogs->messages.size(), 1);
    EXPECT_EQ(dialogs->messages.first(), QStringLiteral("二维码编码错误！"));
    m.DrawQrCode(QStringLiteral("x"), 3, nullptr); // no image: nothing to do
}
