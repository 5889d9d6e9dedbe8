// QR pictures of the data module: a text (such as a game's results address) as a QR Code
// in an image control, at level Q, version 11 or larger, mask 0.
#include "DataModule.h"
#include "QR_Encode.h"

#include <QLabel>
#include <QPainter>
#include <QPixmap>
#include <memory>

namespace {

constexpr QRgb ClearColour = 0x00FFFFFF;
constexpr int Border = 4;

void DrawQrModule(QPainter &painter, int x, int y, int moduleSize, bool dark)
{
    painter.fillRect(QRect(x, y, moduleSize, moduleSize), QColor::fromRgba(dark ? 0xFF000000 : 0xFFFFFFFF));
}

} // namespace

void TDM::ShowQrCode(const QString &text, QLabel *image)
{
    DrawQrCode(text, 3, image);
}

void TDM::DrawQrCode(const QString &text, int moduleSize, QLabel *image)
{
    if (!image)
        return;
    const QSize previous = image->pixmap().size();
    if (text.isEmpty()) {
        if (!previous.isEmpty()) {
            QPixmap cleared(previous);
            cleared.fill(QColor::fromRgba(ClearColour));
            image->setPixmap(cleared);
        }
        return;
    }
    const int s = moduleSize > 0 ? moduleSize : 1;
    // UTF-8 so that phones read Chinese as written; plain ASCII is the same bytes either way.
    const QByteArray bytes = text.toUtf8();
    auto encoder = std::make_unique<CQR_Encode>();
    const bool ok = encoder->EncodeQrText(2, 11, true, 0, bytes.constData(), int(bytes.size()));
    const int n = ok ? encoder->SymbolSize : 0;
    const int side = n * s + 2 * Border;

    QImage picture(side, side, QImage::Format_ARGB32);
    picture.fill(ClearColour);
    if (ok) {
        QPainter painter(&picture);
        for (int i = 0; i < n; ++i) {
            for (int j = 0; j < n; ++j)
                DrawQrModule(painter, Border + i * s, Border + j * s, s, encoder->ModuleMatrix[i][j] != 0);
        }
    }
    image->setPixmap(QPixmap::fromImage(picture));
    if (!ok)
        ShowMessage(QStringLiteral("二维码编码错误！"));
}
