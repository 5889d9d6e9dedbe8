// The athlete's school-status certificate: uploaded through the photo frame, fetched into
// the athlete panel, and looked at, turned, zoomed and saved in the picture viewer.
#include "UForm_Entry.h"

#include "DataModule.h"
#include "EntryRequests.h"
#include "EntryRules.h"
#include "EntryWaitCursor.h"
#include "EntryWidgets.h"
#include "Frame_ImageProcess.h"
#include "PanelOver.h"
#include "ShellOpen.h"

#include <QDir>
#include <QEvent>
#include <QImage>
#include <QLabel>
#include <QPainter>
#include <QPixmap>
#include <QPushButton>
#include <QSaveFile>
#include <QScrollArea>
#include <algorithm>

namespace {

// Makes the folder when missing; false when it cannot be made.
bool EnsureFolder(const QString &path)
{
    QDir dir(path);
    // QDir::mkdir creates one level and fails when the parent is missing, so a caller must go from
    // the outermost folder inwards. A plain file of that name also ends in false, since
    // QDir::exists accepts directories alone.
    return dir.exists() || QDir().mkdir(path);
}

} // namespace

void TFrmEntry::connectCertificateHandlers()
{
    connect(btnUploadSchoolCard, &QPushButton::clicked, this, &TFrmEntry::btnUploadSchoolCardClick);
    connect(btnQuerySchoolCard, &QPushButton::clicked, this, &TFrmEntry::btnQuerySchoolCardClick);
    // The button shares its handler with a click on the picture itself, wired below.
    connect(btnZoomSchoolCard, &QPushButton::clicked, this, &TFrmEntry::imgShowSchoolCardDblClick);
    connect(btnCloseBigImage, &QPushButton::clicked, this, &TFrmEntry::btnCloseBigImageClick);
    connect(btnTurnLeft, &QPushButton::clicked, this, &TFrmEntry::btnTurnLeftClick);
    connect(btnTurnRight, &QPushButton::clicked, this, &TFrmEntry::btnTurnRightClick);
    connect(btnZoomUp, &QPushButton::clicked, this, &TFrmEntry::btnZoomUpClick);
    connect(btnZoomDown, &QPushButton::clicked, this, &TFrmEntry::btnZoomDownClick);
    connect(btnSaveImage, &QPushButton::clicked, this, &TFrmEntry::btnSaveImageClick);
    btnCloseBigImage->setToolTip(QStringLiteral("关闭"));
    btnTurnLeft->setToolTip(QStringLiteral("向左旋转"));
    btnTurnRight->setToolTip(QStringLiteral("向右旋转"));
    btnZoomUp->setToolTip(QStringLiteral("放大显示"));
    btnZoomDown->setToolTip(QStringLiteral("缩小显示"));
    btnSaveImage->setToolTip(QStringLiteral("保存图片"));

    EntryEventHook::Watch(this, {imgShowSchoolCard}, [this](QObject *, QEvent *event) {
        // A double click starts with a press, so the handler can run twice; the second run sets
        // the same size and picture again.
        if (event->type() == QEvent::MouseButtonPress || event->type() == QEvent::MouseButtonDblClick)
            imgShowSchoolCardDblClick();
        return false;
    });
    // The viewer draws the picture itself, turned and scaled as it paints, so a large zoom
    // never makes a scaled copy.
    ImageBig->setSizePolicy(QSizePolicy::Ignored, QSizePolicy::Ignored);
    EntryEventHook::Watch(this, {ImageBig}, [this](QObject *, QEvent *event) {
        if (event->type() != QEvent::Paint)
            return false;
        const QPixmap picture = ImageBig->pixmap();
        if (picture.isNull())
            return true;
        QPainter painter(ImageBig);
        painter.setRenderHint(QPainter::SmoothPixmapTransform);
        const QRectF area = ImageBig->rect();
        // With the origin at the centre, the turn goes round the middle of the area and the
        // picture is placed from minus half its size. An 800 by 600 picture in a 400 by 400 area
        // is fitted to 400 by 300 and drawn from (-200, -150).
        painter.translate(area.center());
        painter.rotate(ImageBigRotation);
        QSizeF fitted = QSizeF(picture.size()).scaled(area.size(), Qt::KeepAspectRatio);
        painter.drawPixmap(QRectF(QPointF(-fitted.width() / 2, -fitted.height() / 2), fitted), picture,
                           QRectF(picture.rect()));
        return true;
    });
}

void TFrmEntry::btnUploadSchoolCardClick()
{
    // The earlier picture goes before the photo frame is set up with this label, so it does not
    // stay on show during an upload.
    imgShowSchoolCard->clear();
    imgShowSchoolCard->show();
    frrmImage1->InitPhotoFrameEx(QString(), QString(), true, 0, 0, false, imgShowSchoolCard, plEntryPhoto);
    frrmImage1->SetUploadTarget(21, CertificatePhotoType, AthleteId, 0, true);
    frrmImage1->SetPhotoGameID(GameId);
    ShowPanelOver(plEntryPhoto, Layout_Info);
}

void TFrmEntry::btnQuerySchoolCardClick()
{
    TDM *dm = DM();
    if (!dm)
        return;
    // Emptied before the request: after a failed call, an empty photo text or data that does not
    // decode, the label stays blank instead of showing an earlier certificate.
    imgShowSchoolCard->clear();
    imgShowSchoolCard->show();
    JsonPtr reply;
    {
        // The inner block ends the wait cursor's life before a message box can open.
        const EntryWaitCursor wait(btnQuerySchoolCard);
        reply = dm->CallInterfaceGet(QStringLiteral("APP_Get_Athlete_SchoolCard"), SchoolCardPath(CallContext()));
    }
    if (!reply) {
        dm->ShowMessage(dm->GetLastMessage());
        return;
    }
    const QString photo = dm->ReadRowText(reply, 0, QStringLiteral("photo"));
    if (!photo.isEmpty()) {
        const QImage picture = DecodeBase64Picture(photo);
        if (!picture.isNull())
            imgShowSchoolCard->setPixmap(QPixmap::fromImage(picture));
    }
    // Shown even when no picture came; imgShowSchoolCardDblClick returns early on an empty label.
    btnZoomSchoolCard->show();
}

void TFrmEntry::imgShowSchoolCardDblClick()
{
    const QPixmap picture = imgShowSchoolCard->pixmap();
    // A label without a picture gives a null pixmap, whose sides are 0.
    if (picture.width() < 1 || picture.height() < 1)
        return;
    // Placed only when it was hidden, so a viewer already open stays where it is.
    if (plBigImage->isHidden()) {
        plBigImage->move(80, 20);
        plBigImage->show();
        plBigImage->raise();
    }
    const ViewSize size = CertificateViewSize(picture.width(), picture.height());
    // These two fields are the base the zoom buttons multiply, so opening a picture again drops
    // the earlier zoom.
    ImageViewWidth = size.width;
    ImageViewHeight = size.height;
    plImageView->setFixedSize(size.width, size.height);
    ImageBig->setPixmap(picture);
    ImageBig->update();
}

void TFrmEntry::btnCloseBigImageClick()
{
    if (!plBigImage->isHidden())
        resetBigImage();
}

void TFrmEntry::btnTurnLeftClick()
{
    // The angle is set, not added to: a second press changes nothing, and a press after a right
    // turn goes from 90 straight to -90.
    ImageBigRotation = -90;
    ImageBig->update();
}

void TFrmEntry::btnTurnRightClick()
{
    ImageBigRotation = 90;
    ImageBig->update();
}

namespace {

int WidgetSide(double value)
{
    // Clamped before the cast because repeated zooming can pass Qt's widget limit, and converting
    // a double too large for int is undefined.
    return int(std::clamp(value, 0.0, double(QWIDGETSIZE_MAX)));
}

} // namespace

void TFrmEntry::btnZoomUpClick()
{
    // Both sides take the same factor, which keeps the proportions. One step up and one down gives
    // 1.05 x 0.95 = 0.9975 of the size, not quite the start.
    ImageViewWidth *= 1.05;
    ImageViewHeight *= 1.05;
    plImageView->setFixedSize(WidgetSide(ImageViewWidth), WidgetSide(ImageViewHeight));
}

void TFrmEntry::btnZoomDownClick()
{
    ImageViewWidth *= 0.95;
    ImageViewHeight *= 0.95;
    plImageView->setFixedSize(WidgetSide(ImageViewWidth), WidgetSide(ImageViewHeight));
}

void TFrmEntry::btnSaveImageClick()
{
    TDM *dm = DM();
    if (!dm)
        return;
    const QString documents = dm->DocumentsDir.isEmpty() ? DocumentsFolder() : dm->DocumentsDir;
    // Names from the service enter the path only as single cleaned components.
    QStringList levels{QStringLiteral("参赛学籍证明")};
    if (!GameName.isEmpty())
        levels << SafeFileName(GameName);
    if (!SportName.isEmpty())
        levels << SafeFileName(SportName);
    // The folder grows level by level because EnsureFolder makes one at a time. Empty game or
    // sport names add no level, so the path gets one to three below the documents folder.
    QString folder = QDir(documents).absolutePath();
    for (const QString &level : levels) {
        folder += u'/' + level;
        if (!EnsureFolder(folder)) {
            dm->ShowMessage(QStringLiteral("建立导出文件存储目录失败！"));
            return;
        }
    }
    const QString path = folder + u'/' + SafeFileName(AthleteName + u'-' + AthleteId + QStringLiteral(".png"));
    // QSaveFile writes to a temporary file and puts it in place on commit, so a failed save leaves
    // an earlier file of this name as it was.
    QSaveFile file(path);
    // Turning and zooming change only the painting and the panel size; what is saved is the pixmap
    // as loaded. It must be read before the viewer is closed below.
    const QImage picture = ImageBig->pixmap().toImage();
    // The order matters: the null test keeps a file from being opened for nothing, and commit
    // comes last, once the PNG is written. Quality 100 means least compression; PNG loses nothing
    // either way.
    if (picture.isNull() || !file.open(QIODevice::WriteOnly) || !picture.save(&file, "PNG", 100) || !file.commit()) {
        dm->ShowMessage(QStringLiteral("保存文件失败！") + path);
        return;
    }
    btnCloseBigImageClick();
    dm->OpenSavedDocument(path);
}
