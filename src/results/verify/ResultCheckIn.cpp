// The check-in verification tab: its panels, the three verify modes, the ID-card reader and
// the athlete lookup by card, number or name.
#include "ResultCheckIn.h"

#include "CaptionText.h"
#include "ClosePopupCombo.h"
#include "ComboDoubleClick.h"
#include "DataModule.h"
#include "DialogService.h"
#include "EventWatcher.h"
#include "Frame_ImageProcess.h"
#include "IDCardFmx.h"
#include "NamedWidgets.h"
#include "ResultPageView.h"
#include "ScrollBox.h"
#include "UrlPath.h"
#include "VerifyRules.h"

#include <QAction>
#include <QCheckBox>
#include <QGridLayout>
#include <QGroupBox>
#include <QHBoxLayout>
#include <QKeyEvent>
#include <QLabel>
#include <QLayout>
#include <QLineEdit>
#include <QMenu>
#include <QMouseEvent>
#include <QPushButton>
#include <QRadioButton>
#include <QScrollArea>
#include <QStackedWidget>
#include <QStyle>
#include <QVBoxLayout>
#include <algorithm>
#include <utility>

using namespace NamedWidgets;
using namespace VerifyRules;

namespace {

// Works on a copy of the widget's font and changes only the size, so family and weight stay as
// they were. A widget's font cannot be edited in place, which is why the copy is set back.
void SetPointSize(QWidget *widget, int size)
{
    QFont font = widget->font();
    font.setPointSize(size);
    widget->setFont(font);
}

// The client's code for a call the service never answered: refused, dropped or timed out.
constexpr int NoAnswerCode = -999;

// Replaces the label's whole style sheet, so any style set on it earlier is lost. A point size set
// through SetPointSize survives, because it lives in the font and this sheet names only a colour.
void SetTextColor(QLabel *label, const char *color)
{
    label->setStyleSheet(QStringLiteral("color: %1;").arg(QLatin1String(color)));
}

} // namespace

// The widgets are built here, not on first show, so every mode entry can rely on them. Both page
// and pages are already set when the body runs, and the build needs both.
TResultCheckIn::TResultCheckIn(TResultPageView &page, QStackedWidget *pages, QObject *parent)
    : QObject(parent)
    , page(page)
    , pages(pages)
{
    buildVerifyPages();
}

// Makes the widgets first and connects them last, since connectVerifyPage dereferences them. What
// depends on the mode, such as the face button captions, the sport list and the card reader's
// callbacks, is left to startVerifyMode. The local layout named page hides the member of that
// name, so the member is reached here as this->page.
void TResultCheckIn::buildVerifyPages()
{
    tabVerify = Make<QWidget>(pages, "tabVerify");
    pages->addWidget(tabVerify);
    // A small screen scrolls the desk down, never sideways.
    auto *page = new QVBoxLayout(tabVerify);
    page->setContentsMargins(0, 0, 0, 0);
    auto *scroll = Make<TScrollBox>(tabVerify, "scrVerify");
    scroll->setWidgetResizable(true);
    scroll->setFrameShape(QFrame::NoFrame);
    scroll->setHorizontalScrollBarPolicy(Qt::ScrollBarAlwaysOff);
    scroll->viewport()->setAutoFillBackground(false);
    page->addWidget(scroll);
    auto *desk = Make<QWidget>(scroll, "plVerify_Desk");
    scroll->setWidget(desk);
    auto *columns = new QHBoxLayout(desk);

    // left: sport, search, preferred check, face preview, operator's group
    plVerify_Left = Make<QWidget>(tabVerify, "plVerify_Left");
    plVerify_Left->setFixedWidth(280);
    auto *left = new QVBoxLayout(plVerify_Left);
    left->addWidget(MakeLabel(plVerify_Left, "lbSport_Athlete", QStringLiteral("选择验证项目启动")));
    cmbSport_Athlete = Make<TClosePopupCombo>(plVerify_Left, "cmbSport_Athlete");
    left->addWidget(cmbSport_Athlete);
    left->addWidget(MakeLabel(plVerify_Left, "lbSearchNo", QStringLiteral("输入身份证号查找")));
    edtSearchNo = Make<QLineEdit>(plVerify_Left, "edtSearchNo");
    edtSearchNo->setPlaceholderText(QStringLiteral("身份证号或#注册号"));
    left->addWidget(edtSearchNo);
    chkDisableBoneageNo = MakeCheck(plVerify_Left, "chkDisableBoneageNo", QStringLiteral("不需要生成骨龄采集序号"));
    left->addWidget(chkDisableBoneageNo);
    auto *group = new QGroupBox(QStringLiteral("选择优先使用的验证方式"), plVerify_Left);
    group->setObjectName(QStringLiteral("gbMatchMode"));
    gbMatchMode = group;
    auto *modes = new QVBoxLayout(group);
    rbFirstFinger = Make<QRadioButton>(group, "rbFirstFinger");
    rbFirstFinger->setText(QStringLiteral("指纹验证优先"));
    rbFirstPhotoIDCard = Make<QRadioButton>(group, "rbFirstPhotoIDCard");
    rbFirstPhotoIDCard->setText(QStringLiteral("身份证照片人脸验证优先"));
    rbFirstPhoto = Make<QRadioButton>(group, "rbFirstPhoto");
    rbFirstPhoto->setText(QStringLiteral("注册登记照片人脸验证优先"));
    // Radio buttons under one parent exclude each other, so having the group box as parent is
    // enough to keep a single preferred check. fillVerifyDisplay reads the choice to decide which
    // check starts by itself.
    for (QRadioButton *button : {rbFirstFinger, rbFirstPhotoIDCard, rbFirstPhoto})
        modes->addWidget(button);
    left->addWidget(group);
    imgShow = MakeLabel(plVerify_Left, "imgShow");
    imgShow->setMinimumHeight(160);
    imgShow->setScaledContents(true);
    left->addWidget(imgShow, 1);
    lbStaffGroupNo = MakeLabel(plVerify_Left, "lbStaffGroupNo");
    SetPointSize(lbStaffGroupNo, 48);
    SetTextColor(lbStaffGroupNo, "green");
    lbStaffGroupNo->setAlignment(Qt::AlignCenter);
    lbStaffGroupNo->hide();
    left->addWidget(lbStaffGroupNo);
    // Without this policy Qt does not emit customContextMenuRequested, and the report menu
    // connected to it would not open.
    plVerify_Left->setContextMenuPolicy(Qt::CustomContextMenu);

    // info: who the athlete is, the checks and the message line
    plVerify_info = Make<QWidget>(tabVerify, "plVerify_info");
    auto *info = new QVBoxLayout(plVerify_info);
    auto *facts = new QGridLayout;
    // Each row ties a member pointer to its object name and caption, and the loop below creates
    // the label and stores it through that pointer. A new fact needs a row here, and also entries
    // in fillVerifyDisplay and ClearVerifyDisplay, or it stays blank or keeps the last athlete's
    // value.
    const std::pair<QLabel **, std::pair<const char *, const char *>> values[] = {
        {&lbAthlete_Name, {"lbAthlete_Name", "姓名："}},
        {&lbAthlete_Gender, {"lbAthlete_Gender", "性别："}},
        {&lbAthlete_BirthYear, {"lbAthlete_BirthYear", "参赛年龄："}},
        {&lbAthlete_Local, {"lbAthlete_Local", "籍贯："}},
        {&lbAthlete_Sport, {"lbAthlete_Sport", "参赛项目："}},
        {&lbAthlete_Unit, {"lbAthlete_Unit", "代表单位："}},
        {&lbAthlete_EnrollID, {"lbAthlete_EnrollID", "注册号："}},
        {&lbAthlete_Coach, {"lbAthlete_Coach", "教练："}},
        {&lbAthlete_IDCardNo, {"lbAthlete_IDCardNo", "身份证号："}},
        {&lbAthlete_Remark, {"lbAthlete_Remark", ""}}};
    int row = 0;
    for (const auto &[field, names] : values) {
        auto *caption = new QLabel(QString::fromUtf8(names.second), plVerify_info);
        *field = MakeLabel(plVerify_info, names.first);
        SetPointSize(*field, 14);
        facts->addWidget(caption, row, 0, Qt::AlignRight);
        facts->addWidget(*field, row, 1);
        ++row;
    }
    info->addLayout(facts);
    auto *flags = new QHBoxLayout;
    chkAthlete_Professional = MakeCheck(plVerify_info, "chkAthlete_Professional", QStringLiteral("优秀队运动员"));
    chkAthlete_NonLocal = MakeCheck(plVerify_info, "chkAthlete_NonLocal", QStringLiteral("外地户籍运动员"));
    // The two flags only display what the service reports. They are disabled so that the operator
    // cannot change them, while setChecked still works from code.
    for (QCheckBox *box : {chkAthlete_Professional, chkAthlete_NonLocal}) {
        box->setEnabled(false);
        flags->addWidget(box);
    }
    flags->addStretch(1);
    info->addLayout(flags);
    lbFinger = MakeLabel(plVerify_info, "lbFinger");
    lbFinger2 = MakeLabel(plVerify_info, "lbFinger2");
    info->addWidget(lbFinger);
    info->addWidget(lbFinger2);
    auto *bone = new QHBoxLayout;
    lbTitleBoneageNo = MakeLabel(plVerify_info, "lbTitleBoneageNo", QStringLiteral("骨龄序号："));
    lbBoneageNo = MakeLabel(plVerify_info, "lbBoneageNo");
    SetPointSize(lbBoneageNo, 48);
    SetTextColor(lbBoneageNo, "green");
    bone->addWidget(lbTitleBoneageNo);
    bone->addWidget(lbBoneageNo, 1);
    info->addLayout(bone);
    auto *checks = new QGridLayout;
    btnVerifyOK = MakeButton(plVerify_info, "btnVerifyOK", QStringLiteral("人工核对确认通过"));
    btnMatchFinger = MakeButton(plVerify_info, "btnMatchFinger", QStringLiteral("指纹识别验证"));
    // Both face buttons start without text, because startVerifyMode sets their two-line captions
    // on mode entry.
    btnMatchFace1 = MakeButton(plVerify_info, "btnMatchFace1");
    btnMatchFace = MakeButton(plVerify_info, "btnMatchFace");
    for (QPushButton *button : {btnVerifyOK, btnMatchFinger, btnMatchFace1, btnMatchFace})
        button->setMinimumHeight(48);
    checks->addWidget(btnMatchFinger, 0, 0);
    checks->addWidget(btnVerifyOK, 0, 1);
    checks->addWidget(btnMatchFace1, 1, 0);
    checks->addWidget(btnMatchFace, 1, 1);
    info->addLayout(checks);
    lbErrorMsg = MakeLabel(plVerify_info, "lbErrorMsg");
    SetPointSize(lbErrorMsg, 24);
    lbErrorMsg->setWordWrap(true);
    info->addWidget(lbErrorMsg);
    info->addStretch(1);

    // right: the card, the registration photo with the finger pictures, the face check
    plVerify_Func = Make<QWidget>(tabVerify, "plVerify_Func");
    auto *func = new QVBoxLayout(plVerify_Func);
    myIDCardFrame = Make<TIDCard_Frame>(plVerify_Func, "myIDCardFrame");
    btnIDCardQuery = MakeButton(plVerify_Func, "btnIDCardQuery", QStringLiteral("启动身份证阅读器"));
    plVerify_Photo = Make<QWidget>(plVerify_Func, "plVerify_Photo");
    auto *photo = new QVBoxLayout(plVerify_Photo);
    imgPhoto = MakeLabel(plVerify_Photo, "imgPhoto");
    imgPhoto->setMinimumSize(150, 200);
    imgPhoto->setScaledContents(true);
    auto *fingers = new QHBoxLayout;
    fingers->addWidget(new QLabel(QStringLiteral("查看指纹图片："), plVerify_Photo));
    cmbFingers = Make<TClosePopupCombo>(plVerify_Photo, "cmbFingers");
    fingers->addWidget(cmbFingers, 1);
    photo->addWidget(imgPhoto, 1);
    photo->addLayout(fingers);
    plFaceMatch = Make<QWidget>(plVerify_Func, "plFaceMatch");
    auto *face = new QVBoxLayout(plFaceMatch);
    face->setContentsMargins(0, 0, 0, 0);
    frmFaceMatch = Make<TfrrmImage>(plFaceMatch, "frmFaceMatch");
    face->addWidget(frmFaceMatch);
    // A started face check heads the column: its camera stands above the fold of a small screen
    // rather than below the card and the photo, and the card face to compare with stands under it
    // in view. It keeps a picture a user can look at, its bar under it; the column scrolls rather
    // than squeeze the camera to a strip.
    plFaceMatch->setMinimumHeight(280);
    func->addWidget(plFaceMatch, 2);
    func->addWidget(myIDCardFrame);
    func->addWidget(btnIDCardQuery);
    func->addWidget(plVerify_Photo, 1);

    // The three panels were made as children of the tab; adding them to this layout moves them
    // under the desk. FitDesk depends on that, as it finds this row through the parent of
    // plVerify_info.
    columns->addWidget(plVerify_Left);
    columns->addWidget(plVerify_info, 1);
    columns->addWidget(plVerify_Func);

    pmVerify_Report = Make<QMenu>(this->page.PageWidget(), "pmVerify_Report");
    mVerifyLog_Today = MakeMenuItem(pmVerify_Report, "mVerifyLog_Today", QStringLiteral("当日验证流水清单"));
    mVerifyLog_All = MakeMenuItem(pmVerify_Report, "mVerifyLog_All", QStringLiteral("全部验证流水清单"));

    // Until the first mode entry gives the reader its callbacks a card reaches nothing: the
    // frame's own registration action is no part of this desk.
    myIDCardFrame->SetOnIDNumberRead([](const QString &) {});
    connectVerifyPage();
}

// Called once, at the end of the build. Connecting a second time would run the handlers twice for
// one click.
void TResultCheckIn::connectVerifyPage()
{
    // The cast holds only because buildVerifyPages makes this combo, and cmbFingers too, as a
    // TClosePopupCombo. Making either as another class would leave the cast compiling but invalid.
    auto *sports = static_cast<TClosePopupCombo *>(cmbSport_Athlete);
    connect(sports, &TClosePopupCombo::PopupClosed, this, [this] { cmbSport_AthleteClosePopup(); });
    ComboDoubleClick::Attach(cmbSport_Athlete, this, [this] { cmbSport_AthleteDblClick(); });
    new EventWatcher(edtSearchNo, {QEvent::KeyRelease}, this,
                     [this](QEvent *event) { edtSearchNoKeyUp(static_cast<QKeyEvent *>(event)->key()); });
    connect(btnIDCardQuery, &QPushButton::clicked, this, [this] { btnIDCardQueryClick(); });
    connect(btnMatchFinger, &QPushButton::clicked, this, [this] { btnMatchFingerClick(); });
    connect(btnMatchFace, &QPushButton::clicked, this, [this] { btnMatchFaceClick(); });
    connect(btnMatchFace1, &QPushButton::clicked, this, [this] { btnMatchFace1Click(); });
    connect(btnVerifyOK, &QPushButton::clicked, this, [this] { btnVerifyOKClick(); });
    connect(static_cast<TClosePopupCombo *>(cmbFingers), &TClosePopupCombo::PopupClosed, this,
            [this] { cmbFingersClosePopup(); });
    new EventWatcher(imgPhoto, {QEvent::MouseButtonDblClick}, this, [this](QEvent *) { imgPhotoDblClick(); });
    new EventWatcher(plVerify_Photo, {QEvent::MouseButtonDblClick}, this, [this](QEvent *event) {
        // The photo's own double click is its handler's.
        const QPoint at = static_cast<QMouseEvent *>(event)->position().toPoint();
        // childAt gives null over bare panel and the child widget elsewhere, so a double click
        // beside the photo runs the panel's handler and one on the photo does not.
        if (plVerify_Photo->childAt(at) != imgPhoto)
            plVerify_PhotoDblClick();
    });
    // A change of choice emits toggled twice, once for the button going off and once for the one
    // going on. Testing the new state runs one handler per change. Checking a button from code
    // counts as well, but only if its state really changes.
    connect(rbFirstFinger, &QRadioButton::toggled, this, [this](bool on) {
        if (on)
            rbFirstFingerChange();
    });
    connect(rbFirstPhotoIDCard, &QRadioButton::toggled, this, [this](bool on) {
        if (on)
            rbFirstPhotoIDCardChange();
    });
    connect(rbFirstPhoto, &QRadioButton::toggled, this, [this](bool on) {
        if (on)
            rbFirstPhotoChange();
    });
    connect(plVerify_Left, &QWidget::customContextMenuRequested, this,
            [this](const QPoint &pos) { pmVerify_Report->popup(plVerify_Left->mapToGlobal(pos)); });
    connect(mVerifyLog_Today, &QAction::triggered, this, [this] { mVerifyLog_TodayClick(); });
    connect(mVerifyLog_All, &QAction::triggered, this, [this] { mVerifyLog_AllClick(); });
}

// ---- mode entries ------------------------------------------------------------------------------

void TResultCheckIn::StartGameVerifyMode()
{
    startVerifyMode(GameVerify);
}

void TResultCheckIn::StartBoneAgeVerifyMode()
{
    startVerifyMode(BoneAgeVerify);
}

void TResultCheckIn::StartNonGameVerifyMode()
{
    startVerifyMode(NonGameVerify);
}

// Common entry of the three modes. It shows the tab, ends what the previous mode left running,
// resets the display and counters, loads the sports, and sets up the two device frames the first
// time through. The reader starts last, when its callbacks and the verify type are in place.
void TResultCheckIn::startVerifyMode(int verifyType)
{
    TDM *dm = DM();
    FitDesk();
    const bool boneAge = verifyType == BoneAgeVerify;
    lbTitleBoneageNo->setVisible(boneAge);
    lbBoneageNo->setVisible(boneAge);
    chkDisableBoneageNo->setVisible(boneAge);
    // The option to go without a bone-age number is taken back on each bone-age entry, so a choice
    // made in an earlier session does not carry over unnoticed.
    if (boneAge)
        chkDisableBoneageNo->setChecked(false);
    page.ShowPage(tabVerify);
    VerifyType = verifyType;
    dm->GetFunctionPass();
    // Only the game mode needs a game id above 0. The non-game mode goes on without one and sends
    // 0 as the game when it asks for sports; the bone-age mode does not ask for sports at all.
    if (verifyType == GameVerify && page.CurrentGameID() <= 0) {
        dm->ShowMessage(QStringLiteral("需要先明确验证赛事！"));
        return;
    }
    if (verifyType == GameVerify)
        page.SetTitleText(NameThenCaption(page.CurrentGameName(), QStringLiteral("-运动员参赛身份验证")));
    else if (boneAge)
        page.SetTitleText(NameThenCaption(dm->OrgName, QStringLiteral("-骨龄采集身份验证")));
    else
        page.SetTitleText(NameThenCaption(page.CurrentGameName(), QStringLiteral("-运动员非竞赛身份验证")));
    btnMatchFace->setText(DialogService::DisplayText(QStringLiteral("人脸识别测试\r(比对登记的照片)")));
    btnMatchFace1->setText(DialogService::DisplayText(QStringLiteral("人脸识别测试\r(比对身份证照片)")));
    // A check of the mode before ends here, without an outcome.
    abandonRunningCheck();
    // Comes after the running check is ended, because it also drops VerifyBusy, the flag that
    // marks such a check.
    ClearVerifyDisplay();
    FingerFailCount = 0;
    VerifySport.clear();

    cmbSport_Athlete->clear();
    cmbSport_Athlete->setEnabled(!boneAge);
    if (!boneAge) {
        const QString game = verifyType == GameVerify ? QString::number(page.CurrentGameID()) : QStringLiteral("0");
        const JsonPtr reply =
            dm->CallInterfaceGet(QStringLiteral("APP_Get_SportsList_Enroll"), UrlPath({dm->OrgID, game, dm->StaffID}));
        QString message;
        // A missing reply or one whose rows are not an array counts as zero rows, so the sport
        // list is then simply empty.
        const JsonPtr rows = reply ? dm->GetDataRows(reply, message) : JsonPtr();
        const int count = rows && rows->is_array() ? int(rows->size()) : 0;
        for (int i = 0; i < count; ++i)
            cmbSport_Athlete->addItem(TDM::ReadArrayText(rows, i, QStringLiteral("sportname")));
    }
    // Qt selects the first item when a combo without a selection text gets its first entry. Going
    // back to -1 keeps the box in step with VerifySport, which was emptied above, so that the
    // operator has to choose a sport.
    cmbSport_Athlete->setCurrentIndex(-1);
    rbFirstFinger->setChecked(true);

    // The face frame is set up once for the life of this object, and the flag keeps later mode
    // entries from doing it again. The callbacks capture this and read the current members, so
    // they need no renewal when the mode changes.
    if (!FaceMatchFrameReady) {
        frmFaceMatch->InitFaceMatchFrame(imgShow, plFaceMatch, false);
        frmFaceMatch->SetOnFaceMatchOK(
            [this](const QString &id, int kind, int tries) { OnVerifyFaceOK(id, kind, tries); });
        frmFaceMatch->SetOnFaceMatchFail(
            [this](const QString &id, int kind, int tries) { OnVerifyFaceFail(id, kind, tries); });
        frmFaceMatch->SetFaceCompareFunc([this](const QString &id, int kind, const QString &picture) {
            return CompareVerifyFace(id, kind, picture);
        });
        // A check the operator leaves before any outcome frees the desk again.
        frmFaceMatch->SetOnFaceMatchEnd([this] { endVerifyCheck(); });
        FaceMatchFrameReady = true;
    }
    // Also done once. It replaces the empty card callback given during the build, so from here on
    // a card leads to OnVerifyIDCardRead.
    if (!IDCardFrameReady) {
        myIDCardFrame->AttachIDCardReader(-1, QString(), nullptr, 0, 12, QString());
        myIDCardFrame->SetOnIDNumberRead([this](const QString &id) { OnVerifyIDCardRead(id); });
        myIDCardFrame->SetOnReadStart([this](TIDCard_Frame *) { OnVerifyReaderStart(); });
        myIDCardFrame->SetOnReadStop([this](TIDCard_Frame *) { OnVerifyReaderStop(); });
        myIDCardFrame->SetOnReadTimeout([this](TIDCard_Frame *) { OnVerifyReaderTimeout(); });
        myIDCardFrame->DisableAutoClose();
        myIDCardFrame->SetMaxFailedReads(40);
        IDCardFrameReady = true;
    }
    if (boneAge) {
        StaffGroupNo = dm->GetStaffGroupNo();
        lbStaffGroupNo->setText(QStringLiteral("第") + QString::number(StaffGroupNo) + QStringLiteral("组"));
        lbStaffGroupNo->show();
    }
    // In game mode the reader waits for a sport, because VerifyAthlete refuses a lookup there
    // while VerifySport is empty. cmbSport_AthleteClosePopup starts it once a sport is chosen. The
    // other two modes can look up without a sport and start at once.
    if (verifyType != GameVerify)
        startVerifyReader();
}

// Ends the check and forgets the athlete before touching the camera. The camera is then stopped
// only if it is still active.
void TResultCheckIn::LeavePage()
{
    abandonRunningCheck();
    forgetShownAthlete();
    // The camera works only while the desk is seen.
    if (frmFaceMatch->IsCameraActive())
        frmFaceMatch->StopCamera();
}

void TResultCheckIn::FitDesk()
{
    // The middle panel keeps 300 pixels and the right one takes the rest of the row. The middle
    // one cannot shrink below its own content either, so the right one also gives way when the row
    // would run past the page (with room kept for the page's scroll bar). Fitted from the row's
    // width alone, whichever tab showed and whatever size the window had before: the same window
    // shows the same desk to every user.
    const QLayout *row = plVerify_info->parentWidget()->layout();
    const QMargins margins = row->contentsMargins();
    // The width left for the three panels: the page less a scroll bar, the side margins and the
    // two gaps between three columns. With a page of 1200, a bar of 16, margins of 9 and gaps of 6
    // it is 1200 - 16 - 18 - 12 = 1154.
    const int rowWidth = pages->width() - page.PageWidget()->style()->pixelMetric(QStyle::PM_ScrollBarExtent) -
                         margins.left() - margins.right() - 2 * row->spacing();
    const int middle = std::max(300, plVerify_info->minimumSizeHint().width());
    // From a row of 1154, the left panel's 280 and a middle of 300 leave 574 for the right. If the
    // middle's content needs 420, the right gets 454. It does not go below its own minimum hint,
    // even when the row then becomes wider than the page.
    plVerify_Func->setFixedWidth(
        std::max(plVerify_Func->minimumSizeHint().width(), rowWidth - plVerify_Left->width() - middle));
}

// Hands VerifySport to the reader as it stands at the call, so callers must set the sport first.
// An empty sport is passed on as it is in the bone-age and non-game modes.
void TResultCheckIn::startVerifyReader()
{
    myIDCardFrame->SetRegistrationContextForSchool(-3, QString(), QString(), VerifySport);
    myIDCardFrame->SetIDCardWorkMode(0);
    myIDCardFrame->SetIDCardOption(0);
    myIDCardFrame->StartIDCardReader(true);
}

// ---- sport, reader and search ------------------------------------------------------------------

void TResultCheckIn::cmbSport_AthleteClosePopup()
{
    // The popup was closed with nothing selected. The sport is emptied, but the display and the
    // reader are left as they were.
    if (cmbSport_Athlete->currentIndex() < 0) {
        VerifySport.clear();
        return;
    }
    // This hangs on the popup closing, not on the index changing, so picking the same sport again
    // also clears the athlete and restarts the reader.
    ClearVerifyDisplay();
    FingerFailCount = 0;
    VerifySport = cmbSport_Athlete->currentText();
    startVerifyReader();
}

// Takes the sport choice back. The reader is stopped first, so that no card is read while the
// sport is being emptied; in game mode, lookups are then refused until a sport is chosen again.
void TResultCheckIn::cmbSport_AthleteDblClick()
{
    myIDCardFrame->StopIDCardReader(true);
    cmbSport_Athlete->setCurrentIndex(-1);
    VerifySport.clear();
}

// Only starts the reader again. The registration context and work mode that startVerifyReader sets
// are not sent anew.
void TResultCheckIn::btnIDCardQueryClick()
{
    myIDCardFrame->StartIDCardReader(true);
}

void TResultCheckIn::OnVerifyReaderStart()
{
    btnIDCardQuery->setEnabled(false);
    // With the last card forgotten, the first card after a start cannot match it and so is not
    // treated as a quiet retry; a failure is announced in full.
    LastReaderCard.clear();
}

void TResultCheckIn::OnVerifyReaderStop()
{
    btnIDCardQuery->setEnabled(true);
}

void TResultCheckIn::OnVerifyIDCardRead(const QString &idNumber)
{
    // The reader hands on each card once, when it is laid down. A card laid down while a face check
    // waits for its picture is the next athlete; one laid down while a lookup waits for the service
    // or another check holds the desk is taken when the desk is free again.
    const bool faceCheckWaiting = VerifyBusy && frmFaceMatch->IsFaceMatchActive();
    // A waiting service call puts the card off even when a face check is also waiting, because it
    // is tested first. Returning here leaves LastReaderCard and the retry state untouched, so the
    // card is judged afresh when it is read again.
    if (DM()->IsCallWaiting() || (VerifyBusy && !faceCheckWaiting)) {
        myIDCardFrame->ReadLyingCardAgain();
        return;
    }
    // The old check has to end before the lookup, since VerifyAthlete turns a request away while
    // the face check is active.
    if (faceCheckWaiting)
        abandonRunningCheck();
    // A card the service gave no answer for is asked again, without announcing the same failure twice.
    quietRetry = LookupUnanswered && idNumber == LastReaderCard;
    // Stored only after the comparison above. If card A got no answer and A is read again, the
    // retry is quiet; if B is read instead, the numbers differ and B gets a normal lookup with a
    // cleared screen.
    LastReaderCard = idNumber;
    VerifyByIDCardNumber(idNumber);
    // VerifyAthlete empties the athlete id before asking and only a reply fills it, so a non-empty
    // id here means that this card found someone.
    ReaderCardUnchecked = !VerifyAthleteID.isEmpty();
    // Asked again later, at a growing interval, while the card lies there.
    if (LookupUnanswered)
        myIDCardFrame->RetryLyingCardLater();
}

void TResultCheckIn::OnVerifyReaderTimeout()
{
    // ClearVerifyDisplay would wipe the athlete and drop VerifyBusy, so a reader timeout must
    // leave a check in progress alone.
    if (!VerifyBusy)
        ClearVerifyDisplay();
}

void TResultCheckIn::edtSearchNoKeyUp(int key)
{
    // Qt reports the main Enter key as Key_Return and the keypad one as Key_Enter; both start the
    // search.
    if (key == Qt::Key_Return || key == Qt::Key_Enter)
        SearchVerifyAthlete();
}

void TResultCheckIn::SearchVerifyAthlete()
{
    // A typed search breaks the link to the last card, so laying that card down afterwards counts
    // as a new request and its failure is announced.
    LastReaderCard.clear();
    // The text is read before the lookup, because VerifyAthlete clears the search field along with
    // the rest of the display.
    const SearchKeys keys = ClassifySearch(edtSearchNo->text());
    VerifyAthlete(keys.idNumber, keys.cardNumber, keys.enrollId, keys.name, QString(), QString(), VerifySport);
    // Set after the lookup, since the athlete now shown came from typing and not from the reader.
    ReaderCardUnchecked = false;
}

void TResultCheckIn::VerifyByIDCardNumber(const QString &idNumber)
{
    VerifyAthlete(idNumber, QString(), QString(), QString(), QString(), QString(), VerifySport);
}

// ---- lookup and display ------------------------------------------------------------------------

void TResultCheckIn::VerifyAthlete(const QString &idNumber, const QString &cardNumber, const QString &enrollId,
                                   const QString &name, const QString &schoolId, const QString &unit,
                                   const QString &sport)
{
    TDM *dm = DM();
    // Takes the flag and resets it in one step, so it applies to this lookup alone. Even an early
    // return below uses it up, and the next lookup is a normal one.
    const bool retry = std::exchange(quietRetry, false);
    // Reset before the early returns, so that a refused lookup does not count as unanswered and
    // OnVerifyIDCardRead asks for no later retry.
    LookupUnanswered = false;
    if (frmFaceMatch->IsFaceMatchActive()) {
        dm->ShowMessage(QStringLiteral("请先关闭人脸检测窗口！"));
        return;
    }
    // Asked again, the screen keeps the first failure until the service answers.
    if (!retry) {
        ClearVerifyDisplay();
        FingerFailCount = 0;
    }
    if (VerifySport.isEmpty() && VerifyType == GameVerify) {
        dm->ShowMessage(ChooseSportText);
        return;
    }
    // A quiet retry has skipped ClearVerifyDisplay, so the old id must be emptied here. The two
    // photos are not covered by that method in any case, and a stale card photo would enable the
    // card comparison for the next athlete.
    VerifyPhoto.clear();
    VerifyAthleteID.clear();
    VerifyIDCardPhoto.clear();
    FaceMatchKind = -1;
    myIDCardFrame->ResetFailedReads();
    LookupFacts facts;
    facts.orgId = dm->OrgID;
    facts.verifyType = VerifyType;
    facts.gameId = page.CurrentGameID();
    facts.keys = {idNumber, cardNumber, enrollId, name};
    facts.schoolId = schoolId;
    facts.unit = unit;
    facts.sport = sport;
    facts.functionPass = dm->FunctionPass;
    const JsonPtr reply =
        dm->CallInterface(QStringLiteral("APP_Verify_Get_AthleteInfo"), UrlPath({dm->StaffID}), LookupRequest(facts));
    if (reply) {
        // The service has answered a quiet retry, so the first failure kept on screen goes now,
        // just before the new athlete is filled in.
        if (retry) {
            ClearVerifyDisplay();
            FingerFailCount = 0;
        }
        fillVerifyDisplay(reply);
        return;
    }
    // Only NoAnswerCode counts as unanswered and leads to a retry. Any other code is treated as
    // the service's own refusal, which asking again would not be expected to change.
    LookupUnanswered = dm->GetLastCode() == NoAnswerCode;
    // Still no answer on a retry: the first message stays and no sound is played. A retry that is
    // refused goes on and shows the new message.
    if (retry && LookupUnanswered)
        return;
    ClearVerifyDisplay();
    dm->PlaySoundFile(FailSound);
    showVerifyMessage(dm->GetLastMessage(), false);
    // Paints the message at once; a normal update would wait until control returns to the event
    // loop, after the second sound.
    tabVerify->repaint();
    dm->PlaySoundFile(FailSound);
}

// Reads row 0 of the reply. Data, photos and button states are set first and the preferred check
// is started last, so it begins with the new athlete's state. VerifyAthlete has already cleared
// the previous one.
void TResultCheckIn::fillVerifyDisplay(const JsonPtr &reply)
{
    TDM *dm = DM();
    auto text = [dm, &reply](const char *key) { return dm->ReadRowText(reply, 0, QString::fromLatin1(key)); };
    VerifyAthleteID = text("athleteid");
    VerifyAthleteName = text("name");
    const std::pair<QLabel *, const char *> labels[] = {
        {lbAthlete_Name, "name"},         {lbAthlete_Gender, "gender"}, {lbAthlete_BirthYear, "birthyear"},
        {lbAthlete_Local, "nativeplace"}, {lbAthlete_Sport, "sport"},   {lbAthlete_Unit, "unit"},
        {lbAthlete_EnrollID, "enrollid"}, {lbAthlete_Coach, "coach"},   {lbAthlete_Remark, "remark"},
        {lbAthlete_IDCardNo, "idcard"}};
    for (const auto &[label, key] : labels)
        label->setText(text(key));
    chkAthlete_NonLocal->setChecked(dm->ReadRowInt(reply, 0, QStringLiteral("isnonlocal")) != 0);
    chkAthlete_Professional->setChecked(dm->ReadRowInt(reply, 0, QStringLiteral("isprofessional")) != 0);
    VerifyPhoto = text("photo");
    imgPhoto->clear();
    dm->ShowBase64Image(VerifyPhoto, imgPhoto);

    QString summary;
    const JsonPtr card = dm->ReadRowObject(reply, 0, QStringLiteral("idcardinfo"));
    // Without a card object VerifyIDCardPhoto keeps the empty value set by VerifyAthlete, which in
    // turn leaves the card-photo comparison disabled further down.
    if (card && card->is_object()) {
        auto cardText = [&card](const char *key) { return TDM::ReadObjectText(card, QString::fromLatin1(key)); };
        VerifyIDCardPhoto = cardText("photo");
        myIDCardFrame->SetCardDataBase64(cardText("name"), cardText("gender"), cardText("nation"), cardText("birthday"),
                                         cardText("address"), cardText("idcard"), cardText("org"), cardText("term"),
                                         VerifyIDCardPhoto);
        summary = QStringLiteral("身份证√,");
    } else {
        summary = QStringLiteral("无身份证,");
        myIDCardFrame->ClearCardDisplay();
        dm->PlaySoundFile(FailSound);
    }
    summary += QStringLiteral("指纹：") + text("finger");
    lbFinger->setText(summary);
    summary.clear();
    cmbFingers->clear();

    const bool needFinger = dm->ReadRowInt(reply, 0, QStringLiteral("needfinger")) != 0;
    // The reply decides which way is open: athletes who need a fingerprint get the finger button
    // and no manual confirmation, those marked as having none get the manual button instead.
    if (needFinger) {
        const JsonPtr list = dm->ReadRowArray(reply, 0, QStringLiteral("fingerlist"));
        QStringList names;
        const int count = list && list->is_array() ? int(list->size()) : 0;
        for (int i = 0; i < count; ++i)
            names << TDM::ReadArrayText(list, i, QStringLiteral("fingername"));
        if (names.isEmpty()) {
            summary = QStringLiteral("未登记指纹");
            dm->PlaySoundFile(FailSound);
        } else {
            // Two fingers named A and B show as A/B on the label, while the combo gets them as
            // separate entries.
            summary = names.join(u'/');
            cmbFingers->addItems(names);
        }
        lbFinger2->setText(summary);
        tabVerify->repaint();
        btnMatchFinger->setEnabled(true);
        btnVerifyOK->hide();
    } else {
        lbFinger2->setText(QStringLiteral("标记无指纹⊙"));
        btnMatchFinger->setEnabled(false);
        btnVerifyOK->show();
    }
    btnMatchFace->setEnabled(true);
    btnMatchFace1->setEnabled(!VerifyIDCardPhoto.isEmpty());
    // Adding items can select the first finger by itself; -1 leaves none chosen until the operator
    // picks one.
    cmbFingers->setCurrentIndex(-1);
    // The preferred check starts without a click. With fingerprint first and an athlete who needs
    // none, nothing starts and the operator confirms by hand with btnVerifyOK.
    if (rbFirstPhotoIDCard->isChecked())
        btnMatchFace1Click();
    else if (rbFirstPhoto->isChecked())
        btnMatchFaceClick();
    else if (needFinger)
        btnMatchFingerClick();
}

// Resets what the screen shows together with the athlete id, name and busy flag. It leaves
// VerifyPhoto, VerifyIDCardPhoto, FingerFailCount and the card frame alone, so callers that start
// over reset those they need.
void TResultCheckIn::ClearVerifyDisplay()
{
    for (QLabel *label :
         {lbAthlete_Name, lbAthlete_Gender, lbAthlete_BirthYear, lbAthlete_Local, lbAthlete_Sport, lbAthlete_Unit,
          lbAthlete_EnrollID, lbFinger, lbFinger2, lbAthlete_Coach, lbAthlete_IDCardNo, lbAthlete_Remark, lbBoneageNo})
        label->clear();
    VerifyAthleteID.clear();
    VerifyAthleteName.clear();
    lbErrorMsg->clear();
    lbErrorMsg->hide();
    edtSearchNo->clear();
    btnVerifyOK->hide();
    chkAthlete_Professional->setChecked(false);
    chkAthlete_NonLocal->setChecked(false);
    imgPhoto->clear();
    for (QPushButton *button : {btnMatchFinger, btnMatchFace, btnMatchFace1})
        button->setEnabled(false);
    // Frees the desk for the next card. A caller that must not cut a check short has to test the
    // flag first, as OnVerifyReaderTimeout does.
    VerifyBusy = false;
    // Shown at once, without taking the user's input in between.
    tabVerify->repaint();
}

// Green text when green is true, crimson otherwise. The label is hidden by ClearVerifyDisplay, so
// setting the text alone would not bring it back; the show call is needed.
void TResultCheckIn::showVerifyMessage(const QString &text, bool green)
{
    lbErrorMsg->setText(text);
    lbErrorMsg->setStyleSheet(green ? QStringLiteral("color: #008000;") : QStringLiteral("color: #DC143C;"));
    lbErrorMsg->show();
}
