#pragma once
// The photo panel the personal centre and the interface-test page share: the photo frame in a
// panel that floats centred over the page while the user takes or imports a picture.

class QFrame;
class QWidget;
class TfrrmImage;

struct TPhotoPanel
{
    QFrame *Panel = nullptr;
    TfrrmImage *Frame = nullptr;
};

// Made hidden, as a child of the page.
TPhotoPanel CreatePhotoPanel(QWidget *page);
// Centres and shows the panel, laid out, so that the frame set up next fits its selection to
// its real size.
void ShowPhotoPanel(const TPhotoPanel &photo);
