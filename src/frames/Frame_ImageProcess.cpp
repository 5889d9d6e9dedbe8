/*
 * Shows a picture, lets the user place a crop rectangle over it, and turns the covered pixels into
 * a JPEG that goes on as Base64 text. An imported file sets the size of the picture area; the view
 * draws the picture fitted into that area, and the crop arithmetic repeats the same fitting to get
 * back from screen units to pixels. The exact selection is held by the frame in fractional units,
 * while the selection widget is a rounded copy that writes back after a drag. The work mode
 * decides where the JPEG goes, so a caller must run the set-up first and choose another mode
 * afterwards, since set-up puts the mode back to 0.
 */
#include "Frame_ImageProcess.h"

#include "DataModule.h"
#include "DialogService.h"

#include <QBuffer>
#include <QComboBox>
#include <QDir>
#include <QFile>
#include <QHBoxLayout>
#include <QImageReader>
#include <QLabel>
#include <QMouseEvent>
#include <QPainter>
#include <QPushButton>
#include <QScrollArea>
#include <QVBoxLayout>
#include <charconv>
#include <cmath>

// ---- picture view and selection -----------------------------------------------------------

TImageView::TImageView(QWidget *parent)
    : QWidget(parent)
{}

// A null image is valid and leaves the view blank; Clear relies on that.
void TImageView::SetPicture(const QImage &value)
{
    picture = value;
    update();
}

void TImageView::paintEvent(QPaintEvent *)
{
    if (picture.isNull())
        return;
    QPainter painter(this);
    painter.setRenderHint(QPainter::SmoothPixmapTransform);
    // The picture is scaled up or down to touch two opposite edges and is centred along the other
    // axis. PlanCrop works out the same fit in reverse, so a change here must be made there too,
    // or the crop no longer matches what the user sees.
    const QSizeF fitted = QSizeF(picture.size()).scaled(size(), Qt::KeepAspectRatio);
    const QPointF origin((width() - fitted.width()) / 2, (height() - fitted.height()) / 2);
    painter.drawImage(QRectF(origin, fitted), picture);
}

TSelectionRect::TSelectionRect(QWidget *parent)
    : QWidget(parent)
{
    setAttribute(Qt::WA_TranslucentBackground);
    setMouseTracking(false);
}

void TSelectionRect::SetColor(const QColor &value)
{
    color = value;
    update();
}

void TSelectionRect::paintEvent(QPaintEvent *)
{
    QPainter painter(this);
    painter.setPen(QPen(color, 1, Qt::DashLine));
    // An outline drawn with a 1-unit pen reaches one unit past the rectangle's width and height,
    // so it is shrunk by one to keep the right and bottom lines inside the widget.
    painter.drawRect(rect().adjusted(0, 0, -1, -1));
    // Grips of 3 units at the corners.
    painter.fillRect(QRect(0, 0, 3, 3), color);
    painter.fillRect(QRect(width() - 3, 0, 3, 3), color);
    painter.fillRect(QRect(0, height() - 3, 3, 3), color);
    // This grip is larger than the others; it marks the one corner that mousePressEvent accepts
    // for resizing.
    painter.fillRect(QRect(width() - 6, height() - 6, 6, 6), color);
}

// Remembers where the drag started, so that each move is worked out from the start instead of
// adding up small steps. The global position is needed because the widget itself moves under the
// pointer, which would shift local coordinates during the drag.
void TSelectionRect::mousePressEvent(QMouseEvent *event)
{
    pressPos = event->globalPosition().toPoint();
    pressGeometry = geometry();
    const QPoint p = event->position().toPoint();
    // The resize zone is the last 8 units in both directions: in a 100 x 80 selection, a press at
    // x 92 or more and y 72 or more resizes, and a press elsewhere moves.
    resizing = p.x() >= width() - 8 && p.y() >= height() - 8;
    dragging = true;
}

// The lower limit of 8 units keeps the resize zone reachable. No upper limit or picture edge is
// applied here, so a drag can take the selection outside the picture.
void TSelectionRect::mouseMoveEvent(QMouseEvent *event)
{
    if (!dragging)
        return;
    const QPoint delta = event->globalPosition().toPoint() - pressPos;
    if (resizing)
        resize(std::max(8, pressGeometry.width() + delta.x()), std::max(8, pressGeometry.height() + delta.y()));
    else
        move(pressGeometry.topLeft() + delta);
}

void TSelectionRect::mouseReleaseEvent(QMouseEvent *)
{
    // Changed is sent once, at the end of a drag, and not for a plain click. Geometry set by the
    // program does not send it either, so syncSelection cannot loop back into the frame.
    if (dragging && geometry() != pressGeometry)
        emit Changed();
    dragging = false;
}

void TSelectionRect::mouseDoubleClickEvent(QMouseEvent *)
{
    emit DoubleClicked();
}

// ---- crop arithmetic and resolution list --------------------------------------------------

CropPlan PlanCrop(const QSize &picture, const QRectF &image, const QRectF &selection)
{
    CropPlan plan;
    const double w = image.width(), h = image.height();
    // Besides giving the empty plan, this check keeps the divisions below away from zero.
    if (picture.isEmpty() || w <= 0 || h <= 0)
        return plan;
    const double bw = picture.width(), bh = picture.height();
    const double rx = bw / w, ry = bh / h;
    // The larger ratio belongs to the axis that limits the fit. For a 1000 x 500 picture in a 500
    // x 500 control, rx is 2 and ry is 1, so k is 2 and the picture is drawn 500 x 250 with offY
    // 125.
    const double k = std::max(rx, ry); // pixels per unit of the fitted picture
    double offX = 0, offY = 0;
    if (rx > ry)
        offY = std::floor((h - bh / k) / 2);
    else
        offX = std::floor((w - bw / k) / 2);
    // Takes off the control's origin and the empty margin, then scales to pixels. In the example
    // above, a selection at (100, 150) of 200 x 100 starts at pixel (200, 50) and covers 400 x 200
    // pixels. The result is not clipped: a selection over the margin gives negative or oversized
    // coordinates, which CropPicture has to cope with.
    const int left = int(std::floor((selection.x() - image.x() - offX) * k));
    const int top = int(std::floor((selection.y() - image.y() - offY) * k));
    plan.source = QRect(left, top, int(std::floor(selection.width() * k)), int(std::floor(selection.height() * k)));
    // The output has the selection's size in screen units, not in picture pixels, so the example
    // gives a 200 x 100 result. A selection under one unit wide or high truncates to 0, and the
    // plan then counts as empty.
    plan.target = QSize(int(selection.width()), int(selection.height()));
    return plan;
}

// Draws the planned pixels scaled to the target size, and returns a null image when there is no
// picture or no target.
QImage CropPicture(const QImage &picture, const CropPlan &plan)
{
    if (picture.isNull() || plan.target.isEmpty())
        return QImage();
    QImage out(plan.target, QImage::Format_RGB32);
    // White remains wherever the source rectangle reaches past the picture, and behind transparent
    // pixels. Without the fill the new image would hold undefined data there.
    out.fill(Qt::white);
    QPainter painter(&out);
    painter.setRenderHint(QPainter::SmoothPixmapTransform);
    painter.drawImage(QRectF(QPointF(0, 0), QSizeF(plan.target)), picture, QRectF(plan.source));
    return out;
}

QString ResolutionText(int width, int height, float rate)
{
    char buffer[32];
    // to_chars writes no terminating zero, so the text length must come from result.ptr. It also
    // ignores the locale, so the decimal sign stays a point.
    const auto result = std::to_chars(buffer, buffer + sizeof buffer, rate); // shortest text: 30, 29.97
    return QStringLiteral("%1 x %2 x %3")
        .arg(width)
        .arg(height)
        .arg(QString::fromLatin1(buffer, int(result.ptr - buffer)));
}

// Entries are compared as whole strings, so the preferred texts must keep the exact form
// ResolutionText produces: a rate of 30 gives "800 x 600 x 30" and matches, while 29.97 does not.
// The order of the preferred list decides, not the order of the entries.
int ChooseResolutionIndex(const QStringList &entries)
{
    static const char *const preferred[] = {"800 x 600 x 30", "800 x 600 x 20", "640 x 480 x 30", "640 x 480 x 20"};
    for (const char *wanted : preferred) {
        const int i = int(entries.indexOf(QString::fromLatin1(wanted)));
        if (i >= 0)
            return i;
    }
    return entries.isEmpty() ? -1 : 0;
}

// ---- frame --------------------------------------------------------------------------------

namespace {

QPushButton *makeButton(QWidget *parent, const char *name, const QString &caption = QString())
{
    auto *button = new QPushButton(caption, parent);
    button->setObjectName(QString::fromLatin1(name));
    return button;
}

QLabel *makeCaption(QWidget *parent, const char *name, const QString &text)
{
    auto *label = new QLabel(text, parent);
    label->setObjectName(QString::fromLatin1(name));
    label->setWordWrap(true);
    return label;
}

} // namespace

TfrrmImage::TfrrmImage(QWidget *parent)
    : QFrame(parent)
{
    setupUi();
}

// Builds the child widgets and connects them. The side panel serves photo work, and the bar below,
// hidden at first, carries the resolution list and the match result.
void TfrrmImage::setupUi()
{
    setObjectName(QStringLiteral("frrmImage"));
    auto *outer = new QVBoxLayout(this);
    outer->setContentsMargins(0, 0, 0, 0);
    outer->setSpacing(0);

    ImgLayout1 = new QWidget(this);
    ImgLayout1->setObjectName(QStringLiteral("ImgLayout1"));
    // This filter is installed before ScrollBox1 exists, which is why eventFilter tests that
    // pointer before using it.
    ImgLayout1->installEventFilter(this);
    auto *row = new QHBoxLayout(ImgLayout1);
    row->setContentsMargins(0, 0, 0, 0);
    row->setSpacing(0);

    ScrollBox1 = new QScrollArea(ImgLayout1);
    ScrollBox1->setObjectName(QStringLiteral("ScrollBox1"));
    // Created without a parent because setWidget hands its ownership to the scroll area.
    plVideo = new QWidget;
    plVideo->setObjectName(QStringLiteral("plVideo"));
    ScrollBox1->setWidget(plVideo);
    ScrollBox1->setWidgetResizable(false);
    Image1 = new TImageView(plVideo);
    Image1->setObjectName(QStringLiteral("Image1"));
    Image2 = new TImageView(plVideo);
    Image2->setObjectName(QStringLiteral("Image2"));
    Image2->hide();
    // Created after both views so that it is stacked above them and receives the mouse first.
    Selection1 = new TSelectionRect(plVideo);
    Selection1->setObjectName(QStringLiteral("Selection1"));
    Selection1->hide();
    // The face check's picture fills what the box shows of it: it follows the box's own size.
    ScrollBox1->viewport()->installEventFilter(this);
    row->addWidget(ScrollBox1, 1);

    plFunc = new QFrame(ImgLayout1);
    plFunc->setObjectName(QStringLiteral("plFunc"));
    plFunc->setFixedWidth(116);
    auto *buttons = new QVBoxLayout(plFunc);
    btnImport = makeButton(plFunc, "btnImport", QStringLiteral("导入图片"));
    btnStart = makeButton(plFunc, "btnStart", QStringLiteral("启动拍照"));
    btnCapture = makeButton(plFunc, "btnCapture", QStringLiteral("抓拍照片"));
    btnSave = makeButton(plFunc, "btnSave", QStringLiteral("裁剪保存"));
    Text3 = makeCaption(plFunc, "Text3", QStringLiteral("图片放大缩小"));
    btnZoomUp = makeButton(plFunc, "btnZoomUp", QStringLiteral("+"));
    btnZoomDown = makeButton(plFunc, "btnZoomDown", QStringLiteral("-"));
    Text1 = makeCaption(plFunc, "Text1", QStringLiteral("裁剪框放大缩小"));
    btnSelectionZoomIn = makeButton(plFunc, "btnSelectionZoomIn", QStringLiteral("+"));
    btnSelectionZoomOut = makeButton(plFunc, "btnSelectionZoomOut", QStringLiteral("-"));
    Text2 = makeCaption(plFunc, "Text2", QStringLiteral("裁剪框上下左右移动"));
    btnSelectionLeft = makeButton(plFunc, "btnSelectionLeft", QStringLiteral("←"));
    btnSelectionRight = makeButton(plFunc, "btnSelectionRight", QStringLiteral("→"));
    btnSelectionUp = makeButton(plFunc, "btnSelectionUp", QStringLiteral("↑"));
    btnSelectionDown = makeButton(plFunc, "btnSelectionDown", QStringLiteral("↓"));
    btnCancel = makeButton(plFunc, "btnCancel", QStringLiteral("×"));
    // The line layout is made without a parent; addLayout takes it over.
    auto pair = [plFunc = plFunc](QPushButton *a, QPushButton *b) {
        auto *line = new QHBoxLayout;
        line->addWidget(a);
        line->addWidget(b);
        return line;
    };
    for (QWidget *w :
         {static_cast<QWidget *>(btnImport), static_cast<QWidget *>(btnStart), static_cast<QWidget *>(btnCapture),
          static_cast<QWidget *>(btnSave), static_cast<QWidget *>(Text3)})
        buttons->addWidget(w);
    buttons->addLayout(pair(btnZoomUp, btnZoomDown));
    buttons->addWidget(Text1);
    buttons->addLayout(pair(btnSelectionZoomIn, btnSelectionZoomOut));
    buttons->addWidget(Text2);
    buttons->addLayout(pair(btnSelectionLeft, btnSelectionRight));
    buttons->addLayout(pair(btnSelectionUp, btnSelectionDown));
    buttons->addStretch(1);
    buttons->addWidget(btnCancel);
    row->addWidget(plFunc);
    outer->addWidget(ImgLayout1, 1);

    plMatchFunc = new QFrame(this);
    plMatchFunc->setObjectName(QStringLiteral("plMatchFunc"));
    // At least one row; a result that wraps makes the bar taller rather than cut its second line.
    plMatchFunc->setMinimumHeight(39);
    auto *bar = new QHBoxLayout(plMatchFunc);
    bar->setContentsMargins(4, 2, 4, 2);
    btnCancel1 = makeButton(plMatchFunc, "btnCancel1", QStringLiteral("关闭"));
    cbResolutions = new QComboBox(plMatchFunc);
    cbResolutions->setObjectName(QStringLiteral("cbResolutions"));
    lbMatchResult = makeCaption(plMatchFunc, "lbMatchResult", QString());
    QFont resultFont = lbMatchResult->font();
    resultFont.setPointSize(16);
    lbMatchResult->setFont(resultFont);
    lbMatchResult->setStyleSheet(QStringLiteral("color: red"));
    btnSave1 = makeButton(plMatchFunc, "btnSave1", QStringLiteral("抓拍比对"));
    bar->addWidget(btnCancel1);
    bar->addWidget(cbResolutions);
    bar->addWidget(lbMatchResult, 1);
    bar->addWidget(btnSave1);
    outer->addWidget(plMatchFunc);
    plMatchFunc->hide();

    connect(btnImport, &QPushButton::clicked, this, &TfrrmImage::btnImportClick);
    connect(btnStart, &QPushButton::clicked, this, &TfrrmImage::btnStartClick);
    connect(btnCapture, &QPushButton::clicked, this, &TfrrmImage::btnCaptureClick);
    connect(btnSave, &QPushButton::clicked, this, &TfrrmImage::btnSaveClick);
    connect(btnSave1, &QPushButton::clicked, this, &TfrrmImage::btnSaveClick);
    connect(btnZoomUp, &QPushButton::clicked, this, &TfrrmImage::btnZoomUpClick);
    connect(btnZoomDown, &QPushButton::clicked, this, &TfrrmImage::btnZoomDownClick);
    connect(btnSelectionZoomIn, &QPushButton::clicked, this, &TfrrmImage::btnSelectionZoomInClick);
    connect(btnSelectionZoomOut, &QPushButton::clicked, this, &TfrrmImage::btnSelectionZoomOutClick);
    connect(btnSelectionLeft, &QPushButton::clicked, this, &TfrrmImage::btnSelectionLeftClick);
    connect(btnSelectionRight, &QPushButton::clicked, this, &TfrrmImage::btnSelectionRightClick);
    connect(btnSelectionUp, &QPushButton::clicked, this, &TfrrmImage::btnSelectionUpClick);
    connect(btnSelectionDown, &QPushButton::clicked, this, &TfrrmImage::btnSelectionDownClick);
    connect(btnCancel, &QPushButton::clicked, this, &TfrrmImage::btnCancelClick);
    connect(btnCancel1, &QPushButton::clicked, this, &TfrrmImage::btnCancelClick);
    // The activated signal comes from a choice by the user, so filling the list or setting its
    // index in code does not run the handler.
    connect(cbResolutions, &QComboBox::activated, this, &TfrrmImage::cbResolutionsChange);
    // Copies the dragged geometry back into the exact selection. Without this the next button step
    // would start from the old place and undo the drag.
    connect(Selection1, &TSelectionRect::Changed, this, [this] {
        selection = QRectF(Selection1->geometry());
        Selection1Change();
    });
    connect(Selection1, &TSelectionRect::DoubleClicked, this, &TfrrmImage::Selection1DblClick);
}

void TfrrmImage::resizeEvent(QResizeEvent *event)
{
    QFrame::resizeEvent(event);
    FrameResize();
}

// Watches the two widgets whose real sizes arrive late: the scroll box's view while the picture
// fills it, and the whole picture area while a first fit is pending. Both events are still passed
// on to the base class.
bool TfrrmImage::eventFilter(QObject *watched, QEvent *event)
{
    // The frame's own resize comes before the box inside it is laid out (a panel shown, a window
    // resized): only the box's view knows the size the picture has.
    if (ScrollBox1 && watched == ScrollBox1->viewport() && event->type() == QEvent::Resize && image1ClientAligned) {
        image1Size = QSizeF(ScrollBox1->viewport()->size());
        syncImage1();
        FrameResize();
        if (WorkMode == 1)
            fitFaceGuide();
    }
    // Pages set the frame up before their panel is shown and laid out; the fit waits for
    // the first real size of the picture area.
    if (watched == ImgLayout1 && event->type() == QEvent::Resize && fitPending && !image1ClientAligned) {
        image1Size = QSizeF(std::max(0, ImgLayout1->width() - 108), ImgLayout1->height());
        syncImage1();
        // The fit stays pending through resizes that are still too small, and is done once. After
        // that, resizing the window no longer moves a selection the user may have placed.
        if (hasPictureArea()) {
            fitPending = false;
            FitSelection();
        }
    }
    return QFrame::eventFilter(watched, event);
}

bool TfrrmImage::hasPictureArea() const
{
    // FitSelection takes 10 units off each side length, so an area of 10 or less would give an
    // empty or negative selection.
    return image1Size.width() > 10 && image1Size.height() > 10;
}

void TfrrmImage::FrameResize()
{
    // Keeps the cropped preview 20 units from the right edge of the picture, at its present
    // height.
    Image2->move(int(image1Size.width()) - Image2->width() - 20, Image2->y());
}

// image1Size is the exact size and the widget gets it rounded, so repeated zooming does not
// collect rounding errors. The scroll area does not resize plVideo itself, so its size must be set
// here for the scroll range to follow the picture.
void TfrrmImage::syncImage1()
{
    Image1->setGeometry(0, 0, int(std::lround(image1Size.width())), int(std::lround(image1Size.height())));
    plVideo->resize(std::max(Image1->width(), 1), std::max(Image1->height(), 1));
}

// Only the widget is rounded; selection keeps its fractions for the crop and for later steps.
void TfrrmImage::syncSelection()
{
    Selection1->setGeometry(selection.toRect());
}

void TfrrmImage::SetSelectionRect(const QRectF &rect)
{
    selection = rect;
    syncSelection();
}

// Empties both views and sets the size the picture area starts with: the box's whole view when
// clientAligned is set, otherwise the area left beside the buttons. It also drops a pending fit,
// so a caller that needs one must set fitPending afterwards.
void TfrrmImage::resetImages(bool clientAligned)
{
    Image1->Clear();
    fitPending = false;
    image1Size = QSizeF(std::max(0, ImgLayout1->width() - 108), ImgLayout1->height());
    image1ClientAligned = clientAligned;
    // A picture that fills the box never scrolls; bars coming and going would only resize it.
    const Qt::ScrollBarPolicy bars = clientAligned ? Qt::ScrollBarAlwaysOff : Qt::ScrollBarAsNeeded;
    ScrollBox1->setHorizontalScrollBarPolicy(bars);
    ScrollBox1->setVerticalScrollBarPolicy(bars);
    // Read after the scroll bar policies are set, because a visible bar would make the view
    // smaller.
    if (clientAligned)
        image1Size = QSizeF(ScrollBox1->viewport()->size());
    syncImage1();
    Image2->Clear();
    Image2->hide();
}

void TfrrmImage::centreSelection()
{
    selection.moveTo((image1Size.width() - selection.width()) / 2, (image1Size.height() - selection.height()) / 2);
    syncSelection();
}

// Sets the wished selection size and centres it, leaving it hidden until a picture is there. A
// wished length of 0 means as large as possible, and larger wishes are cut to the same limit: in a
// 640 x 480 area, 0 x 400 becomes 630 x 400, placed at (5, 40).
void TfrrmImage::FitSelection()
{
    Selection1->hide();
    double w = SelectionWidth, h = SelectionHeight;
    if (w > image1Size.width() - 10 || w == 0)
        w = image1Size.width() - 10;
    if (h > image1Size.height() - 10 || h == 0)
        h = image1Size.height() - 10;
    selection.setSize(QSizeF(w, h));
    centreSelection();
}

void TfrrmImage::setPhotoButtonsEnabled(bool enabled)
{
    for (QPushButton *b : {btnZoomUp, btnZoomDown, btnSelectionZoomIn, btnSelectionZoomOut, btnSelectionLeft,
                           btnSelectionRight, btnSelectionUp, btnSelectionDown})
        b->setEnabled(enabled);
}

// Brings the frame to a fresh photo job in mode 0, with the picture tools disabled until a picture
// arrives. It resets the mode, UploadOnSave and GameID, so values meant for this job must be set
// after the call. AthleteID and the save and upload callbacks are not touched.
void TfrrmImage::InitPhotoFrame(const QString &title1, const QString &title2, bool useOrgServer, int selectionWidth,
                                int selectionHeight, QLabel *targetImage, QWidget *hostPanel)
{
    handleAppEvent();
    resetImages(false);
    Title1 = title1;
    Title2 = title2;
    UseOrgServer = useOrgServer;
    HostPanel = hostPanel;
    TargetImage = targetImage;
    SelectionWidth = selectionWidth;
    SelectionHeight = selectionHeight;
    Capturing = false;
    GameID = 0;
    for (QWidget *w : {static_cast<QWidget *>(Text1), static_cast<QWidget *>(Text2), static_cast<QWidget *>(Text3),
                       static_cast<QWidget *>(btnZoomUp), static_cast<QWidget *>(btnZoomDown),
                       static_cast<QWidget *>(btnSelectionZoomIn), static_cast<QWidget *>(btnSelectionZoomOut),
                       static_cast<QWidget *>(btnSelectionLeft), static_cast<QWidget *>(btnSelectionRight),
                       static_cast<QWidget *>(btnSelectionUp), static_cast<QWidget *>(btnSelectionDown),
                       static_cast<QWidget *>(btnImport), static_cast<QWidget *>(btnStart),
                       static_cast<QWidget *>(btnCapture), static_cast<QWidget *>(plFunc)})
        w->show();
    plMatchFunc->hide();
    lbMatchResult->clear();
    btnImport->setEnabled(true);
    btnStart->setEnabled(true);
    btnCapture->setEnabled(false);
    btnSave->setEnabled(false);
    btnSave->setText(QStringLiteral("裁剪保存"));
    setPhotoButtonsEnabled(false);
    FitSelection();
    // Must follow resetImages, which clears the flag. Before the panel is laid out its width can
    // be 108 or less, which leaves a picture width of 0; eventFilter then repeats the fit when a
    // real size comes.
    fitPending = !hasPictureArea();
    UploadOnSave = false;
    WorkMode = 0;
    ReferencePhoto.clear();
    LastPhotoBase64.clear();
    MatchKind = -1;
    FaceMatchRunning = false;
}

void TfrrmImage::InitPhotoFrameEx(const QString &title1, const QString &title2, bool useOrgServer, int selectionWidth,
                                  int selectionHeight, bool flag, QLabel *targetImage, QWidget *hostPanel)
{
    InitPhotoFrame(title1, title2, useOrgServer, selectionWidth, selectionHeight, targetImage, hostPanel);
    InitFlag = flag;
}

// Loads the file before anything is changed, so a failed read leaves the former picture and
// selection in place.
bool TfrrmImage::ImportPicture(const QString &fileName)
{
    QImageReader reader(fileName);
    // Applies the orientation stored in the file, such as a phone photo's EXIF rotation; the size
    // used below is that of the turned picture.
    reader.setAutoTransform(true);
    const QImage picture = reader.read();
    if (picture.isNull()) {
        DialogService::Instance().ShowMessage(QStringLiteral("无法打开图片文件：%1").arg(fileName));
        return false;
    }
    Image2->hide();
    Selection1->hide();
    Image1->SetPicture(picture);
    // One unit equals one pixel right after the import, so a 300 x 400 selection cuts out 300 x
    // 400 pixels until the user zooms.
    image1Size = QSizeF(picture.size());
    syncImage1();
    if (fitPending) {
        fitPending = false;
        FitSelection();
    }
    // When either wished length is 0, the selection follows the picture in both directions, less
    // 10 units. Otherwise it keeps the size and place it had before the import.
    if (SelectionWidth == 0 || SelectionHeight == 0) {
        selection.setSize(QSizeF(image1Size.width() - 10, image1Size.height() - 10));
        centreSelection();
    }
    Selection1->show();
    Selection1->raise();
    setPhotoButtonsEnabled(true);
    btnSave->setEnabled(true);
    return true;
}

void TfrrmImage::btnImportClick()
{
    const QString startDir = DM() ? DM()->AppDir : QDir::currentPath();
    const QString fileName = DialogService::Instance().OpenFileName(
        QString(), startDir,
        QStringLiteral("All (*.png *.gif *.jpg *.jpeg *.bmp *.tif *.tiff *.ico *.emf *.wmf);;"
                       "JPEG (*.jpg *.jpeg);;PNG (*.png);;Bitmap (*.bmp)"));
    if (fileName.isEmpty())
        return;
    ImportPicture(fileName);
}

// Changes the size the picture is shown at, not its pixels. A fixed selection keeps its size, so
// enlarging makes it cover less: a picture 1000 wide zoomed in twice is 1102.5 units, and a
// 200-unit selection then takes 181 pixels. One step up and one down does not return exactly: 1000
// becomes 1050, then 997.5.
void TfrrmImage::zoomImage(double factor)
{
    // A later first layout must not replace the size chosen by zooming.
    fitPending = false;
    image1Size *= factor;
    syncImage1();
    if (SelectionWidth == 0 || SelectionHeight == 0) {
        selection.setSize(QSizeF(image1Size.width() - 10, image1Size.height() - 10));
        centreSelection();
    }
    btnSave->setEnabled(true);
}

// The top left corner stays where it is, so the selection grows and shrinks to the right and
// downwards.
void TfrrmImage::resizeSelection(double delta)
{
    // Never below one unit: an empty selection has nothing to crop.
    selection.setSize(QSizeF(std::max(1.0, selection.width() + delta), std::max(1.0, selection.height() + delta)));
    syncSelection();
}

void TfrrmImage::moveSelection(double dx, double dy)
{
    selection.translate(dx, dy);
    syncSelection();
}

// The four move buttons step by 10 and act only when more than 10 units are left to the picture's
// edge, so a step never crosses it. At x 11 the selection goes to 1; at x 10 it stays.
void TfrrmImage::btnSelectionLeftClick()
{
    if (selection.x() > 10)
        moveSelection(-10, 0);
}

void TfrrmImage::btnSelectionRightClick()
{
    if (selection.x() + selection.width() < image1Size.width() - 10)
        moveSelection(10, 0);
}

void TfrrmImage::btnSelectionUpClick()
{
    if (selection.y() > 10)
        moveSelection(0, -10);
}

void TfrrmImage::btnSelectionDownClick()
{
    if (selection.y() + selection.height() < image1Size.height() - 10)
        moveSelection(0, 10);
}

// Saving disables the save button, and a finished drag makes it available again in mode 0 for
// another crop.
void TfrrmImage::Selection1Change()
{
    if (WorkMode == 0 && !btnSave->isEnabled())
        btnSave->setEnabled(true);
}

void TfrrmImage::Selection1DblClick()
{
    if (WorkMode == 0)
        btnSaveClick();
}

// Crops the shown picture, encodes it and passes it on by work mode: 8 gives it to the AfterSave
// callback, 0 uploads it, and the others compare it as a face. Both save buttons, and a double
// click in mode 0, end up here.
void TfrrmImage::CropAndSave()
{
    const QImage picture = Image1->Picture();
    const CropPlan plan = PlanCrop(picture.size(), QRectF(QPointF(0, 0), image1Size), selection);
    // An empty plan means no picture is loaded or the selection has no area; nothing has been
    // changed yet at this point.
    if (plan.target.isEmpty()) {
        DialogService::Instance().ShowMessage(QStringLiteral("没有可裁剪保存的图片，请先导入图片或拍照。"));
        return;
    }
    Capturing = true;
    const QImage cropped = CropPicture(picture, plan);
    Image2->resize(plan.target);
    Image2->move(int(image1Size.width()) - Image2->width() - 20, Image2->y());
    // The preview is also the source of the final photo: finishPhotoSave copies it into
    // TargetImage.
    Image2->SetPicture(cropped);
    Capturing = false;
    btnSave->setEnabled(false);
    btnSave1->setEnabled(false);
    lbMatchResult->clear();

    // The JPEG goes through a private file that is removed as soon as it is encoded.
    QByteArray jpeg;
    const QString path = QDir(workDir.path()).filePath(QStringLiteral("temp.jpg"));
    // If the private directory is missing or the file cannot be written, the same picture is
    // encoded in memory at the same quality. A file that was written but cannot be read back
    // leaves jpeg empty and ends in the message below.
    if (workDir.isValid() && cropped.save(path, "JPG", 85)) {
        QFile file(path);
        if (file.open(QIODevice::ReadOnly))
            jpeg = file.readAll();
        file.close();
        QFile::remove(path);
    } else {
        QBuffer buffer(&jpeg);
        buffer.open(QIODevice::WriteOnly);
        cropped.save(&buffer, "JPG", 85);
    }
    if (jpeg.isEmpty()) {
        // Nothing may be uploaded, compared or handed to the page in place of the photo.
        DialogService::Instance().ShowMessage(QStringLiteral("图片保存为 JPEG 失败，请调整裁剪框后重试。"));
        // The button was disabled above, so it is given back in the photo modes to allow a retry.
        if (WorkMode == 0 || WorkMode == 8)
            btnSave->setEnabled(true);
        return;
    }
    const QString base64 = QString::fromLatin1(jpeg.toBase64());
    FrameCount = 0;

    if (WorkMode == 8) {
        LastPhotoBase64 = base64;
        finishPhotoSave();
        if (AfterSave)
            AfterSave(LastPhotoBase64);
    } else if (WorkMode == 0) {
        // The check is asked before anything is sent, and only when UploadOnSave is set and a
        // check was given. EndPhotoWork comes before the message so that the camera and panel are
        // already closed while the user reads it.
        if (UploadOnSave && UploadCheck && !UploadCheck(AthleteID)) {
            EndPhotoWork();
            DialogService::Instance().ShowMessage(QStringLiteral("页面显示的已是另一条记录，照片未保存！"));
            return;
        }
        // On success the panel is closed before AfterUpload runs. On failure it stays open, with
        // import and camera start enabled again.
        if (uploadPhoto(base64)) {
            finishPhotoSave();
            if (AfterUpload)
                AfterUpload(AthleteID, PhotoType);
        } else {
            if (TDM *dm = DM())
                dm->ShowMessage(dm->FailureText(QStringLiteral("保存照片")));
            btnImport->setEnabled(true);
            btnStart->setEnabled(true);
        }
    } else {
        compareFace(base64);
    }
}

// Closes the panel after a successful save and puts the cropped picture into the page's label.
// Hiding Image2 does not clear it, so its picture can still be read at the end. The host and the
// label are guarded pointers that become null when their page is destroyed, hence the tests.
void TfrrmImage::finishPhotoSave()
{
    Image2->hide();
    for (QPushButton *b : {btnImport, btnStart, btnCapture, btnSave, btnSave1})
        b->setEnabled(false);
    if (HostPanel)
        HostPanel->hide();
    if (TargetImage)
        TargetImage->setPixmap(QPixmap::fromImage(Image2->Picture()));
}

// In mode 1 the match is stopped fully and its end reported, and the panel is left alone. In other
// modes the camera goes off and the panel closes.
void TfrrmImage::btnCancelClick()
{
    if (WorkMode == 1) {
        StopFaceMatch(true);
        if (OnFaceMatchEnd)
            OnFaceMatchEnd();
        return;
    }
    setCameraActive(false);
    // Tries without a match count as a failure: with Tries at 2 and Matched false, OnFaceMatchFail
    // receives 2 and OnFaceMatchEnd is not called. Tries is cleared afterwards so that a second
    // cancel does not report the same failure again.
    if (!Matched && Tries > 0) {
        if (OnFaceMatchFail)
            OnFaceMatchFail(AthleteID, MatchKind, Tries);
        Tries = 0;
    } else if (OnFaceMatchEnd) {
        OnFaceMatchEnd();
    }
    FaceMatchRunning = false;
    closePhotoPanel();
}

// Hides the panel and disables its tools without storing or reporting anything; the camera must be
// switched off by the caller.
void TfrrmImage::closePhotoPanel()
{
    Image2->hide();
    for (QPushButton *b : {btnImport, btnStart, btnCapture, btnSave})
        b->setEnabled(false);
    setPhotoButtonsEnabled(false);
    if (HostPanel)
        HostPanel->hide();
}

void TfrrmImage::EndPhotoWork()
{
    // isHidden is true only when the panel itself was hidden, not when its page is, so a panel
    // left open on a page that is no longer shown is still closed. Other modes return untouched,
    // as does a frame whose panel is gone or already hidden, so repeated calls do nothing.
    if ((WorkMode != 0 && WorkMode != 8) || !HostPanel || HostPanel->isHidden())
        return;
    setCameraActive(false);
    closePhotoPanel();
}
