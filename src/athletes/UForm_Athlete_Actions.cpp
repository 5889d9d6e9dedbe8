// The record actions' own components (the gun menu) and the binding of the action buttons, with
// the photos, fingerprints, coaches and approvals as topics of their own.
#include "AthleteWindowLink.h"
#include "EventWatcher.h"
#include "Frame_ImageProcess.h"
#include "IDCardFmx.h"
#include "ListItemDelegate.h"
#include "UForm_Athlete.h"
#include "actions/AthleteApprovals.h"
#include "actions/AthleteCoaches.h"
#include "actions/AthleteFingerprints.h"
#include "idcard/AthleteIdCards.h"
#include "photo/AthletePhotos.h"

#include "DateEdit.h"
#include "list/AthleteList.h"
#include "requests/AthleteRequestPages.h"

#include <QAction>
#include <QCheckBox>
#include <QComboBox>
#include <QEvent>
#include <QFrame>
#include <QLabel>
#include <QLayout>
#include <QLineEdit>
#include <QListWidget>
#include <QMenu>
#include <QMouseEvent>
#include <QPushButton>
#include <QScrollArea>
#include <QVBoxLayout>

// PhotoTopic, IdCardTopic, ListTopic and RequestTopic are used here without being created, so they
// must exist before this runs. The fingerprint, coach and approval topics are created here, each
// bound directly after it is added. The braced widget lists are positional: an entry moved or left
// out hands a topic the wrong control.
void TFrmAthlete::BuildRecordActions()
{
    // Fingerprint group.
    btnFinger1->setText(QStringLiteral("第一指纹采集"));
    btnFinger2->setText(QStringLiteral("第二指纹采集"));
    btnMatchFinger->setText(QStringLiteral("已采指纹比对"));
    btnSetNoFinger->setText(QStringLiteral("标记为所有手指均无法采集"));
    // Photos.
    PhotoTopic->BindHandlers();

    // Fingerprints.
    FingerTopic = AddTopic(new TAthleteFingerprints(*Link,
                                                    {btnFinger1, btnFinger2, btnMatchFinger, btnSetNoFinger,
                                                     mFingerType, cmbFingers, imgPhoto, plBigImage, btnPhotoTake},
                                                    this));
    FingerTopic->BindHandlers();

    // Coaches.
    btnCoachFUnc->setEnabled(false);
    // The window is the menu's parent and the menu owns the action, so Qt deletes both and no
    // cleanup is needed. ListCoachHistoryButtonClick opens this menu for rows of the gun history.
    pmGunCancel = new QMenu(this);
    pmGunCancel->setObjectName(QStringLiteral("pmGunCancel"));
    mGunCancel = pmGunCancel->addAction(QStringLiteral("终止持枪"));
    CoachTopic =
        AddTopic(new TAthleteCoaches(*Link,
                                     {ListTopic->cmbSport, ListTopic->cmbCoach, cmbAthlete_Coach, cmbAthlete_Coach2,
                                      btnCoachFUnc, plAthlete_Coach2, plCoachTime, pmCoachFunc, mCoach_Main,
                                      mCoach_Secondary, mCoach_Cancel, ListCoachHistory, ListCoachHistoryLook},
                                     this));
    // Keep this ahead of BindHandlers, since Qt can only connect signals of editors that already
    // exist.
    CoachTopic->BuildDateEditors();
    CoachTopic->BindHandlers();

    // ID card and campus card.
    IdCardTopic->BindHandlers();

    // Declaration, approval and request decisions.
    ApprovalTopic = AddTopic(new TAthleteApprovals(
        *Link,
        {btnDeclare, btnDeclareCancel, btnApproveOK, btnApproveFail, btnApproveUndo, RequestTopic->btnApproveOK2,
         RequestTopic->btnApproveFail2, RequestTopic->btnApproveCancel, RequestTopic->btnRequestApproveOK,
         RequestTopic->btnRequestApproveModify, RequestTopic->btnRequestApproveBack,
         RequestTopic->btnRequestApproveReturn, RequestTopic->btnRequestApproveCancel, pmApproveFail, ProgressBar1},
        this));
    // Comes last because this topic also takes buttons from RequestTopic, so one topic handles
    // both registration and request decisions.
    ApprovalTopic->BindHandlers();
}

// Expects a non-null menu and a point in global screen coordinates. The menu and position are
// recorded before the popup opens; QMenu::popup returns at once, so the caller gets the menu back
// before the user has chosen anything.
QMenu *TFrmAthlete::popupRowMenu(QMenu *menu, const QPoint &at)
{
    LastPopupMenu = menu;
    LastPopupPosition = at;
    menu->popup(at);
    return menu;
}

// ==== what the record actions see of the window ====
