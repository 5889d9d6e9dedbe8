#pragma once
// The photo panel the personal centre and the interface-test page share: the photo frame in a
// panel that floats centred over the page while the user takes or imports a picture.

class QFrame;
class QString;
class QWidget;
class TfrrmImage;

struct TPhotoPanel
{
    QFrame *Panel = nullptr;
    TfrrmImage *Frame = nullptr;
};

// Made hidden, as a child of the page, headed by the caption of the button that opens it.
TPhotoPanel CreatePhotoPanel(QWidget *page, const QString &title);
// Centres and shows the panel, laid out, so that the frame set up next fits its selection to
// its real size.
void ShowPhotoPanel(const TPhotoPanel &photo);
