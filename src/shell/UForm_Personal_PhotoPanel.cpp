/*
 * Builds and places the floating photo panel. CreatePhotoPanel runs once while the page is set up,
 * and ShowPhotoPanel each time the panel is opened, before the frame is initialised.
 */
#include "UForm_Personal_PhotoPanel.h"

#include "Frame_ImageProcess.h"

#include <QFrame>
#include <QLabel>
#include <QVBoxLayout>

TPhotoPanel CreatePhotoPanel(QWidget *page, const QString &title)
{
    TPhotoPanel photo;
    // The page owns the panel and the panel owns its contents; the returned struct only points to
    // them.
    photo.Panel = new QFrame(page);
    photo.Panel->setObjectName(QStringLiteral("plPhoto"));
    photo.Panel->setFrameShape(QFrame::StyledPanel);
    photo.Panel->setAutoFillBackground(true);
    photo.Panel->resize(720, 520);
    auto *box = new QVBoxLayout(photo.Panel);
    box->setContentsMargins(2, 2, 2, 2);
    auto *heading = new QLabel(title, photo.Panel);
    heading->setObjectName(QStringLiteral("lbPhotoTitle"));
    box->addWidget(heading);
    photo.Frame = new TfrrmImage(photo.Panel);
    photo.Frame->setObjectName(QStringLiteral("frrmImage1"));
    box->addWidget(photo.Frame);
    photo.Panel->hide();
    return photo;
}

void ShowPhotoPanel(const TPhotoPanel &photo)
{
    QFrame *panel = photo.Panel;
    const QWidget *page = panel->parentWidget();
    // A page 1000 wide puts the panel at x = 140; one 600 wide would give -60, so 0 keeps the left
    // edge in view.
    panel->move(qMax(0, (page->width() - panel->width()) / 2), qMax(0, (page->height() - panel->height()) / 2));
    panel->show();
    panel->raise();
    panel->layout()->activate();
    photo.Frame->layout()->activate();
}
