#pragma once
// The athlete record's pictures: a title's stored picture, taking one through the photo frame,
// deleting pictures and fingers, the picture menu and the enlarged view. The window makes the
// photo column's parts where it lays the column out; the topic keeps those it alone uses.

#include <QObject>
#include <QString>
#include <QStringList>

class QAction;
class QCheckBox;
class QComboBox;
class QFrame;
class QLabel;
class QMenu;
class QPushButton;
class QWidget;
class TAthletePageLink;
class TBigImage;
class TDM;
class TfrrmImage;

class TAthletePhotos final : public QObject
{
    Q_OBJECT

public:
    TAthletePhotos(TAthletePageLink &page, QObject *parent);
    // Makes the enlarged view's picture and binds the handlers, once the window has made the
    // column's parts and the picture menu.
    void BindHandlers();

    // The photo panel is the shown athlete's: another athlete, or none, closes it.
    void FollowShownAthlete(const QString &athleteID);
    void RefreshPhotoStatus(const QString &athleteID);
    void cmbPhotoTitlesChange();
    void btnPhotoTakeClick();
    void mImageDeleteClick();
    QMenu *imgPhotoDblClick();
    void pmImageFuncPopup();
    void mImageViewClick();
    void btnCloseBigImageClick();
    void btnTurnLeftClick();
    void btnTurnRightClick();
    void btnZoomUpClick();
    void btnZoomDownClick();
    void chkAutoShowPhotoChange();

    // The titles of the pictures the athlete type keeps, with their sizes, and the athlete type
    // they were read for (-1 none yet).
    QStringList PhotoTitleIDs, PhotoTitleWidths, PhotoTitleHeights;
    int PhotoTitlesAthleteType = -1;
    bool PhotoTitleChangeQueued = false;

    QLabel *lbPhotoStatus = nullptr;
    QPushButton *btnPhotoDelete = nullptr;
    QComboBox *cmbPhotoTitles = nullptr;
    QCheckBox *chkAutoShowPhoto = nullptr;
    QPushButton *btnCloseBigImage = nullptr, *btnTurnLeft = nullptr, *btnTurnRight = nullptr, *btnZoomUp = nullptr,
                *btnZoomDown = nullptr;
    QWidget *plImageView = nullptr;
    TBigImage *ImageBig = nullptr;
    QFrame *plPhoto = nullptr;
    TfrrmImage *frrmImage1 = nullptr;
    QMenu *pmImageFunc = nullptr;
    QAction *mImageView = nullptr, *mImageDelete = nullptr, *mFingerDelete = nullptr;

private:
    TDM &dm() const;

    TAthletePageLink &Page;
    // Where the pointer was over the picture; the menu opens there.
    int MouseX = 0, MouseY = 0;
};
