// The record actions' own components (the gun menu) and the binding of the action buttons, with
// the photos, fingerprints, coaches and approvals as topics of their own.
#include "AthleteApprovals.h"
#include "AthleteCoaches.h"
#include "AthleteFingerprints.h"
#include "AthletePhotos.h"
#include "AthleteWindowLink.h"
#include "EventWatcher.h"
#include "Frame_ImageProcess.h"
#include "IDCardFmx.h"
#include "ListItemDelegate.h"
#include "UForm_Athlete.h"

#include "AthleteList.h"
#include "AthletePhotos.h"
#include "AthleteRequestPages.h"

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
    FingerTopic = new TAthleteFingerprints(*Link,
                                           {btnFinger1, btnFinger2, btnMatchFinger, btnSetNoFinger, mFingerType,
                                            cmbFingers, imgPhoto, plBigImage, btnPhotoTake},
                                           this);
    FingerTopic->BindHandlers();

    // Coaches.
    btnCoachFUnc->setEnabled(false);
    pmGunCancel = new QMenu(this);
    pmGunCancel->setObjectName(QStringLiteral("pmGunCancel"));
    mGunCancel = pmGunCancel->addAction(QStringLiteral("终止持枪"));
    CoachTopic = new TAthleteCoaches(*Link,
                                     {ListTopic->cmbSport, ListTopic->cmbCoach, cmbAthlete_Coach, cmbAthlete_Coach2,
                                      btnCoachFUnc, plAthlete_Coach2, plCoachTime, pmCoachFunc, mCoach_Main,
                                      mCoach_Secondary, mCoach_Cancel, ListCoachHistory, ListCoachHistoryLook},
                                     this);
    CoachTopic->BuildDateEditors();
    CoachTopic->BindHandlers();

    // ID card and campus card.
    btnStartIDCard->setText(QStringLiteral("读身份证登记或申报"));
    btnIDCardQuery->setText(QStringLiteral("身份证查找或身份证更新"));
    btnStartCard->setText(QStringLiteral("启动刷卡"));
    btnDeleteCard->setText(QStringLiteral("清除已有卡号"));
    connect(btnStartIDCard, &QPushButton::clicked, this, [this] { btnStartIDCardClick(); });
    connect(btnIDCardQuery, &QPushButton::clicked, this, [this] { btnIDCardQueryClick(); });
    new EventWatcher(edtIDCard_Athlete, {QEvent::FocusIn, QEvent::FocusOut}, [this](QEvent *event) {
        if (event->type() == QEvent::FocusIn)
            edtIDCard_AthleteEnter();
        else
            edtIDCard_AthleteExit();
    });
    connect(edtIDCard_Athlete, &QLineEdit::textChanged, this, [this] { edtIDCard_AthleteChangeTracking(); });
    myIDCardFrame->Image2->setMouseTracking(true);
    new EventWatcher(myIDCardFrame->Image2, {QEvent::MouseMove, QEvent::MouseButtonDblClick}, [this](QEvent *event) {
        const QPointF at = static_cast<QMouseEvent *>(event)->position();
        MouseX = static_cast<int>(at.x());
        MouseY = static_cast<int>(at.y());
        if (event->type() == QEvent::MouseButtonDblClick)
            myIDCardFrameImage2DblClick();
    });
    connect(mDeleteIDCard, &QAction::triggered, this, [this] { mDeleteIDCardClick(); });
    connect(mSyncIDCardName, &QAction::triggered, this, [this] { mSyncIDCardNameClick(); });
    connect(mSyncIDCardGender, &QAction::triggered, this, [this] { mSyncIDCardGenderClick(); });
    connect(btnStartCard, &QPushButton::clicked, this, [this] { btnStartCardClick(); });
    connect(btnDeleteCard, &QPushButton::clicked, this, [this] { btnDeleteCardClick(); });
    connect(edtSchoolCardNo, &QLineEdit::returnPressed, this, [this] { edtSchoolCardNoKeyUp(13); });

    // Declaration, approval and request decisions.
    ApprovalTopic = new TAthleteApprovals(
        *Link,
        {btnDeclare, btnDeclareCancel, btnApproveOK, btnApproveFail, btnApproveUndo, RequestTopic->btnApproveOK2,
         RequestTopic->btnApproveFail2, RequestTopic->btnApproveCancel, RequestTopic->btnRequestApproveOK,
         RequestTopic->btnRequestApproveModify, RequestTopic->btnRequestApproveBack,
         RequestTopic->btnRequestApproveReturn, RequestTopic->btnRequestApproveCancel, pmApproveFail, ProgressBar1},
        this);
    ApprovalTopic->BindHandlers();
}

QMenu *TFrmAthlete::popupRowMenu(QMenu *menu, const QPoint &at)
{
    LastPopupMenu = menu;
    LastPopupPosition = at;
    menu->popup(at);
    return menu;
}

// ==== what the record actions see of the window ====
