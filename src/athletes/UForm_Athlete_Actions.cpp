// The record actions' own components (picture, coach and gun menus, the coach date editors)
// and the binding of the action buttons to their handlers.
#include "EventWatcher.h"
#include "Frame_ImageProcess.h"
#include "IDCardFmx.h"
#include "ListItemDelegate.h"
#include "UForm_Athlete.h"

#include "AthletePhotos.h"
#include "AthleteRequestPages.h"

#include <QAction>
#include <QCheckBox>
#include <QComboBox>
#include <QDateEdit>
#include <QEvent>
#include <QFrame>
#include <QLabel>
#include <QLayout>
#include <QLineEdit>
#include <QListWidget>
#include <QMouseEvent>
#include <QMenu>
#include <QPushButton>
#include <QScrollArea>
#include <QVBoxLayout>

namespace {

QDateEdit *CoachDateEditor(QWidget *parent, const char *name, const QString &tip)
{
    auto *editor = new QDateEdit(parent);
    editor->setObjectName(QString::fromLatin1(name));
    editor->setDisplayFormat(QStringLiteral("yyyy-MM-dd"));
    editor->setCalendarPopup(true);
    editor->setToolTip(tip);
    // The minimum stands for "no date" (an open end) and shows blank.
    editor->setMinimumDate(QDate(1900, 1, 1));
    editor->setSpecialValueText(QStringLiteral(" "));
    editor->setDate(editor->minimumDate());
    return editor;
}

} // namespace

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
    connect(btnFinger1, &QPushButton::clicked, this, [this] { btnFinger1Click(); });
    connect(btnFinger2, &QPushButton::clicked, this, [this] { btnFinger2Click(); });
    connect(btnMatchFinger, &QPushButton::clicked, this, [this] { btnMatchFingerClick(); });
    connect(btnSetNoFinger, &QPushButton::clicked, this, [this] { btnSetNoFingerClick(); });
    connect(mFingerType, &QAction::triggered, this, [this] { mFingerTypeClick(); });
    // The user's choice only: the record load fills the combo with no finger chosen.
    connect(cmbFingers, QOverload<int>::of(&QComboBox::activated), this, [this] { cmbFingersChange(); });

    // Coaches.
    btnCoachFUnc->setEnabled(false);
    pmGunCancel = new QMenu(this);
    pmGunCancel->setObjectName(QStringLiteral("pmGunCancel"));
    mGunCancel = pmGunCancel->addAction(QStringLiteral("终止持枪"));
    edtCoachStart = CoachDateEditor(plCoachTime, "edtCoachStart", QStringLiteral("调整任教开始时间"));
    edtCoachEnd = CoachDateEditor(plCoachTime, "edtCoachEnd", QStringLiteral("调整任教截止时间"));
    plCoachTime->layout()->addWidget(edtCoachStart);
    plCoachTime->layout()->addWidget(edtCoachEnd);
    plCoachTime->hide();
    for (QDateEdit *editor : {edtCoachStart, edtCoachEnd})
        new EventWatcher(editor, {QEvent::FocusIn, QEvent::MouseButtonPress}, [this](QEvent *) { edtCoachStartEnter(); });
    connect(edtCoachStart, &QDateEdit::dateChanged, this, [this] { edtCoachStartChange(); });
    connect(edtCoachEnd, &QDateEdit::dateChanged, this, [this] { edtCoachEndChange(); });
    connect(cmbSport, QOverload<int>::of(&QComboBox::currentIndexChanged), this, [this] { cmbSportChange(); });
    // The index before the user's choice is the stored coach, shown again after No or a failure.
    connect(cmbAthlete_Coach, QOverload<int>::of(&QComboBox::currentIndexChanged), this, [this](int index) {
        // The record load's choice is the stored coach.
        ShownCoachIndex = CoachComboLoading ? index : CoachIndexNow;
        CoachIndexNow = index;
    });
    connect(cmbAthlete_Coach, QOverload<int>::of(&QComboBox::activated), this, [this](int index) {
        if (index != ShownCoachIndex && index == CoachIndexNow)
            cmbAthlete_CoachChange();
    });
    connect(cmbAthlete_Coach2, QOverload<int>::of(&QComboBox::activated), this, [this] { cmbAthlete_Coach2Change(); });
    connect(btnCoachFUnc, &QPushButton::clicked, this, [this] { btnCoachFUncClick(); });
    connect(mCoach_Main, &QAction::triggered, this, [this] { mCoach_MainClick(); });
    connect(mCoach_Secondary, &QAction::triggered, this, [this] { mCoach_SecondaryClick(); });
    connect(mCoach_Cancel, &QAction::triggered, this, [this] { mCoach_CancelClick(); });
    connect(ListCoachHistory, &QListWidget::itemClicked, this, [this](QListWidgetItem *item) {
        ListCoachHistoryItemClick(item);
    });
    connect(ListCoachHistoryLook, &ListItemDelegate::ButtonClicked, this,
            [this](const QModelIndex &index, const QPoint &at) {
                ListCoachHistoryButtonClick(ListCoachHistory->item(index.row()), at);
            });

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
    connect(btnDeclare, &QPushButton::clicked, this, [this] { btnDeclareClick(); });
    connect(btnDeclareCancel, &QPushButton::clicked, this, [this] { btnDeclareCancelClick(); });
    connect(btnApproveOK, &QPushButton::clicked, this, [this] { btnApproveOKClick(); });
    connect(btnApproveFail, &QPushButton::clicked, this, [this] { btnApproveFailClick(); });
    connect(btnApproveUndo, &QPushButton::clicked, this, [this] { btnApproveUndoClick(); });
    connect(RequestTopic->btnApproveOK2, &QPushButton::clicked, this, [this] { btnApproveOK2Click(); });
    connect(RequestTopic->btnApproveFail2, &QPushButton::clicked, this, [this] { btnApproveFail2Click(); });
    connect(RequestTopic->btnApproveCancel, &QPushButton::clicked, this, [this] { btnApproveCancelClick(); });
    const std::pair<QPushButton *, const char *> decisions[] = {{RequestTopic->btnRequestApproveOK, "1"},
                                                                {RequestTopic->btnRequestApproveModify, "2"},
                                                                {RequestTopic->btnRequestApproveBack, "3"},
                                                                {RequestTopic->btnRequestApproveReturn, "4"},
                                                                {RequestTopic->btnRequestApproveCancel, "8"}};
    for (const auto &[button, code] : decisions) {
        const QString funcType = QString::fromLatin1(code);
        connect(button, &QPushButton::clicked, this, [this, funcType] { SchoolRequestDecision(funcType); });
    }
}
