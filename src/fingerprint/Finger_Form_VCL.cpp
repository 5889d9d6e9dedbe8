/*
 * Drives two device frames and the server calls behind a small tool window. In a take the chosen
 * frame hands template and picture to UploadFinger and reports to RelayTakeDone, after which
 * MatchTakenFinger checks the new print; StartMatch instead fetches stored prints and verifies
 * against them. The frames call back through plain function pointers without a context, so the
 * static handlers find the form through currentForm. Closing goes through CloseAndFree, which acts
 * once and either deletes the form or leaves that to the event loop.
 */
#include "Finger_Form_VCL.h"

#include "AppSettings.h"
#include "DialogService.h"
#include "Interface_Function.h"

#include <QCloseEvent>
#include <QHBoxLayout>
#include <QVBoxLayout>

namespace {

const QString AthleteInfoInterface = QStringLiteral("Interface_Athlete_Info_Function");

QPointer<TFingerForm> &currentForm()
{
    static QPointer<TFingerForm> form;
    return form;
}

// A form closed from inside a handler, until the event loop frees it.
QPointer<TFingerForm> &pendingFree()
{
    static QPointer<TFingerForm> form;
    return form;
}

void showMessage(const QString &text)
{
    DialogService::Instance().ShowMessage(text);
}

} // namespace

QString FingerDefaultServerHost()
{
    return AppSettings::Instance().Value(QStringLiteral("Finger"), QStringLiteral("DefaultHost"));
}

TFingerForm *TFingerForm::Current()
{
    return currentForm().data();
}

TFingerForm::TFingerForm(QWidget *parent)
    : QWidget(parent, Qt::Tool | Qt::FramelessWindowHint | Qt::WindowStaysOnTopHint)
    , ServerHost(FingerDefaultServerHost())
{
    setObjectName(QStringLiteral("FingerForm"));
    setWindowTitle(QStringLiteral("指纹管理模块"));
    resize(284, 339);

    Panel1 = new QFrame(this);
    Panel1->setObjectName(QStringLiteral("Panel1"));
    Panel1->setFrameShape(QFrame::Panel);
    Panel1->setFrameShadow(QFrame::Sunken);
    Panel1->setLineWidth(2);
    auto *outer = new QVBoxLayout(this);
    outer->setContentsMargins(0, 0, 0, 0);
    outer->addWidget(Panel1);

    plTitle = new QFrame(Panel1);
    plTitle->setObjectName(QStringLiteral("plTitle"));
    plTitle->setFixedHeight(25);
    lbTitle = new QLabel(plTitle);
    lbTitle->setObjectName(QStringLiteral("lbTitle"));
    lbTitle->setAlignment(Qt::AlignCenter);
    lbTitle->setWordWrap(true);
    lbTitle->setStyleSheet(QStringLiteral("color: navy; font-family: 黑体; font-size: 13pt;"));
    btnHide = new QPushButton(QStringLiteral("×"), plTitle);
    btnHide->setObjectName(QStringLiteral("btnHide"));
    btnHide->setFixedWidth(31);
    auto *titleRow = new QHBoxLayout(plTitle);
    titleRow->setContentsMargins(2, 0, 0, 0);
    titleRow->addWidget(lbTitle, 1);
    titleRow->addWidget(btnHide);

    plFingerBioKey = new QFrame(Panel1);
    plFingerBioKey->setObjectName(QStringLiteral("plFingerBioKey"));
    myFingerBioKeyFrame = new TFingerBioKey_Frame(plFingerBioKey);
    auto *bioKeyLayout = new QVBoxLayout(plFingerBioKey);
    bioKeyLayout->setContentsMargins(0, 0, 0, 0);
    bioKeyLayout->addWidget(myFingerBioKeyFrame);
    plFingerBioKey->hide();

    plFinger = new QFrame(Panel1);
    plFinger->setObjectName(QStringLiteral("plFinger"));
    myFingerFrame = new TFinger_Frame(plFinger);
    auto *fingerLayout = new QVBoxLayout(plFinger);
    fingerLayout->setContentsMargins(0, 0, 0, 0);
    fingerLayout->addWidget(myFingerFrame);
    plFinger->hide();

    auto *panelLayout = new QVBoxLayout(Panel1);
    panelLayout->setContentsMargins(2, 2, 2, 2);
    panelLayout->setSpacing(0);
    panelLayout->addWidget(plTitle);
    auto *devices = new QHBoxLayout;
    devices->addWidget(plFingerBioKey);
    devices->addWidget(plFinger);
    panelLayout->addLayout(devices, 1);

    connect(btnHide, &QPushButton::clicked, this, &TFingerForm::btnHideClick);

    CloudClient = std::make_unique<TInterfaceFunc>();
    CloudClient->SetSignKey(CloudSettings::SignKeyText());
    CloudClient->SetEncryptKey(CloudSettings::EncryptKeyText());
    FormCreate();
}

TFingerForm::~TFingerForm()
{
    // A newer form may have registered itself while this one waited for deletion, so only its own
    // entry is cleared.
    if (currentForm() == this)
        currentForm() = nullptr;
}

void TFingerForm::FormCreate()
{
    resize(240, 320);
    currentForm() = this;
    // Both frames get the address of the form's own list, so they see the prints StartMatch loads,
    // and an accepted take they store shows up here.
    myFingerBioKeyFrame->SetFingerList(&FingerList);
    myFingerFrame->SetFingerList(&FingerList);
    myFingerBioKeyFrame->SetTakeHandler(&TFingerForm::RelayTakeDone);
    myFingerFrame->SetTakeHandler(&TFingerForm::RelayTakeDone);
    myFingerBioKeyFrame->SetWorkEndHandler(&TFingerForm::CloseOnWorkEnd);
    myFingerFrame->SetWorkEndHandler(&TFingerForm::CloseOnWorkEnd);
}

void TFingerForm::SetTitleText(const QString &text)
{
    lbTitle->setText(text);
}

void TFingerForm::HideIfVisible()
{
    if (isVisible())
        hide();
}

void TFingerForm::SetPosition(int left, int top, int width, int height)
{
    setGeometry(left, top, width, height);
    plFingerBioKey->setFixedWidth(width);
    plFinger->setFixedWidth(width);
}

void TFingerForm::SetOrgServer(const QString &host, int port)
{
    ServerHost = host;
    ServerPort = port;
}

void TFingerForm::SetFingerType(int fingerType)
{
    FingerType = fingerType;
    // 1 selects the BioKey frame, any other value the second frame, so one device is visible at a
    // time.
    if (fingerType == 1) {
        plFinger->hide();
        plFingerBioKey->show();
    } else {
        plFingerBioKey->hide();
        plFinger->show();
    }
}

void TFingerForm::SetAthlete(const QString &athleteID, const QString &athleteName, const QString &staffID,
                             const QString &orgID)
{
    AthleteID = athleteID;
    AthleteName = athleteName;
    StaffID = staffID;
    OrgID = orgID;
    lbTitle->setText(athleteName);
    // Only the frame of the chosen device gets the id, so SetFingerType has to come before
    // SetAthlete.
    if (FingerType == 1)
        myFingerBioKeyFrame->SetAthleteID(athleteID);
    else
        myFingerFrame->SetAthleteID(athleteID);
}

void TFingerForm::StartTake(const QString &athleteID, const QString &athleteName, int fingerNo)
{
    AthleteID = athleteID;
    AthleteName = athleteName;
    lbTitle->setText(athleteName + QStringLiteral(" 指纹采集"));
    // 0 gives the left thumb and the title of the first print, any other number the left index
    // finger and the second print.
    const QString fingerName = fingerNo == 0 ? QStringLiteral("左手大拇指") : QStringLiteral("左手食指");
    const QString frameTitle = fingerNo == 0 ? QStringLiteral("录入第一指纹") : QStringLiteral("录入第二指纹");
    if (FingerType == 1) {
        // Set before the take begins: without an upload handler the frame's UploadTake yields -1
        // and the take is not accepted.
        myFingerBioKeyFrame->SetUploadHandler(&TFingerForm::UploadFinger);
        myFingerBioKeyFrame->SetWorkType(3);
        myFingerBioKeyFrame->SetFinger(fingerName, fingerNo);
        myFingerBioKeyFrame->SetFingerTitle(frameTitle);
        myFingerBioKeyFrame->BeginTake(fingerNo, AthleteID, fingerName);
    } else {
        myFingerFrame->SetWorkType(3);
        myFingerFrame->SetFinger(fingerName, fingerNo);
        myFingerFrame->SetFingerTitle(frameTitle);
        myFingerFrame->SetUploadHandler(&TFingerForm::UploadFinger);
        myFingerFrame->StartWork(3);
    }
}

void TFingerForm::StartTakeByImage(const QString &athleteID, const QString &athleteName, const QString &fingerName,
                                   const QString &picture)
{
    AthleteID = athleteID;
    AthleteName = athleteName;
    lbTitle->setText(athleteName + QStringLiteral(" 指纹转换"));
    if (FingerType != 1)
        return; // the sensor cannot make a template from a picture
    myFingerBioKeyFrame->SetUploadHandler(&TFingerForm::UploadFinger);
    myFingerBioKeyFrame->SetWorkType(5);
    myFingerBioKeyFrame->SetFinger(fingerName, 0);
    myFingerBioKeyFrame->SetFingerTitle(QStringLiteral("转换指纹模版"));
    myFingerBioKeyFrame->BeginTakeByImage(0, picture, AthleteID, fingerName);
}

void TFingerForm::StartMatch(const QString &athleteID, const QString &athleteName)
{
    AthleteID = athleteID;
    AthleteName = athleteName;
    lbTitle->setText(athleteName + QStringLiteral(" 指纹验证"));
    // Emptied before the server call, so no print of the previous athlete remains if the call
    // fails.
    FingerList.clear();

    Json body = Json::object();
    body["orgid"] = JsonStr(OrgID);
    body["userid"] = JsonStr(UserID);
    body["mstaffid"] = JsonStr(StaffID);
    body["athleteid"] = JsonStr(AthleteID);
    body["functitle"] = "fingermark";
    const JsonPtr result = CallFingerInterface(AthleteInfoInterface, QString(), body);
    // A failed call ends here, whatever its cause, and the form closes itself. The false argument
    // defers the deletion, so this method and its caller can still return through the object.
    if (!result) {
        showMessage(QStringLiteral("该运动员没有指纹数据，无法验证指纹！"));
        CloseAndFree(false);
        return;
    }
    const JsonPtr rows = CloudClient->ReadDataRows(result);
    // Starts at 9 and becomes 10 once one row has engine type 10: rows with 9, 10, 9 give 10.
    int engineVersion = 9;
    QStringList fingerNames;
    // A reply without an array counts as zero rows: the list stays empty, BeginVerify is still
    // called, and the check after it closes the form if no work started.
    const int count = rows && rows->is_array() ? int(rows->size()) : 0;
    for (int i = 0; i < count; ++i) {
        FingerMark mark;
        mark.AthleteID = TInterfaceFunc::ArrayFieldText(rows, i, QStringLiteral("athleteid"));
        mark.FingerName = TInterfaceFunc::ArrayFieldText(rows, i, QStringLiteral("fingername"));
        mark.FingerType = TInterfaceFunc::ArrayFieldInt(rows, i, QStringLiteral("fingertype"));
        mark.EngineType = TInterfaceFunc::ArrayFieldInt(rows, i, QStringLiteral("enginetype"));
        fingerNames.append(mark.FingerName);
        if (mark.EngineType == 10)
            engineVersion = 10;
        mark.Template =
            QByteArray::fromBase64(TInterfaceFunc::ArrayFieldText(rows, i, QStringLiteral("fingermark")).toLatin1());
        mark.Loaded = 1;
        FingerList.append(mark);
    }
    // Verification runs on the BioKey frame whichever device was chosen, and the choice stays 1
    // afterwards.
    SetFingerType(1);
    myFingerBioKeyFrame->SetWorkType(2);
    myFingerBioKeyFrame->SetFingerTitle(fingerNames.join(u'/'));
    if (AfterMatchOK)
        myFingerBioKeyFrame->SetMatchOKHandler(AfterMatchOK);
    if (AfterMatchFail)
        myFingerBioKeyFrame->SetMatchFailHandler(AfterMatchFail);
    myFingerBioKeyFrame->BeginVerify(engineVersion, AthleteID);
    if (!myFingerBioKeyFrame->IsWorking())
        CloseAndFree(false);
}

// Second half of a take: the accepted print is now the only entry of the shared list, so the
// athlete is matched against the print just taken. Work type and callbacks are set before
// BeginMatch.
void TFingerForm::MatchTakenFinger(const QString &fingerName)
{
    lbTitle->setText(AthleteName + QStringLiteral(" 指纹比对"));
    if (FingerType == 1) {
        myFingerBioKeyFrame->SetWorkType(2);
        myFingerBioKeyFrame->SetFingerTitle(fingerName);
        if (AfterMatchOK)
            myFingerBioKeyFrame->SetMatchOKHandler(AfterMatchOK);
        if (AfterMatchFail)
            myFingerBioKeyFrame->SetMatchFailHandler(AfterMatchFail);
        myFingerBioKeyFrame->BeginMatch(AthleteID, fingerName);
    } else {
        myFingerFrame->SetWorkType(2);
        myFingerFrame->SetFingerTitle(fingerName);
        if (AfterMatchOK)
            myFingerFrame->SetMatchOKHandler(AfterMatchOK);
        if (AfterMatchFail)
            myFingerFrame->SetMatchFailHandler(AfterMatchFail);
        myFingerFrame->BeginMatch(AthleteID, fingerName);
    }
}

void TFingerForm::RelayTakeDone(int, int fingerNo, const QString &fingerName)
{
    // A guarded pointer, because the callback below can end in QuitForm. If that deletes the form
    // at once the pointer turns null; if the deletion is deferred the pointer stays set and
    // closing is true, hence the double check.
    QPointer<TFingerForm> form = Current();
    if (!form || form->closing)
        return;
    if (form->AfterWorkEnd)
        form->AfterWorkEnd(fingerNo);
    // The host's callback may have closed the form.
    if (form && !form->closing)
        form->MatchTakenFinger(fingerName);
}

void TFingerForm::CloseOnWorkEnd(int)
{
    // Not deleted at once: the caller is a frame, a child of the form, and its code still has to
    // return.
    if (TFingerForm *form = Current())
        form->CloseAndFree(false);
}

// Builds the fields for both uploads of a take. UploadFinger asks for photo type 98 with the
// device fields for the template, and 99 without them for the picture. Engine type 10 is the value
// StartMatch tests for in stored rows.
Json TFingerForm::UploadBody(const QString &athleteID, const QString &fingerName, const QString &photoType,
                             bool withDevice) const
{
    Json body = Json::object();
    body["orgid"] = JsonStr(OrgID);
    body["userid"] = JsonStr(UserID);
    body["mstaffid"] = JsonStr(StaffID);
    body["athleteid"] = JsonStr(athleteID);
    body["phototype"] = JsonStr(photoType);
    body["photoid"] = "0";
    body["finger"] = JsonStr(fingerName);
    body["functitle"] = "photoupload";
    if (withDevice) {
        body["fingertype"] = JsonStr(QString::number(FingerType));
        body["enginetype"] = "10";
    }
    return body;
}

// Yields 0 for an accepted take, -999 for poor quality, and -1 when there is no open form or the
// template upload failed. The template goes first and alone decides the result; a picture that
// fails to upload is reported, but the take still counts.
int TFingerForm::UploadFinger(int, const QString &athleteID, const QString &fingerName, const QByteArray &templ,
                              const QByteArray *image)
{
    TFingerForm *form = Current();
    if (!form || form->closing)
        return -1;
    // Checked before anything is sent: a 9-byte template or a 99-byte picture is refused, a
    // 10-byte template without a picture passes.
    if (templ.size() < 10 || (image && image->size() < 100)) {
        showMessage(QStringLiteral("采集的指纹质量不高，请重新采集"));
        return -999;
    }
    const Json templateBody = form->UploadBody(athleteID, fingerName, QStringLiteral("98"), true);
    if (!form->CallFingerInterfaceWithData(AthleteInfoInterface, QString(), templateBody,
                                           QString::fromLatin1(templ.toBase64()))) {
        // Not stored: the take ends without the follow-up match.
        showMessage(OutcomeText(*form->CloudClient, QStringLiteral("上传指纹")));
        return -1;
    }
    // A take from a picture has no picture to send.
    if (!image)
        return 0;
    const Json imageBody = form->UploadBody(athleteID, fingerName, QStringLiteral("99"), false);
    if (!form->CallFingerInterfaceWithData(AthleteInfoInterface, QString(), imageBody,
                                           QString::fromLatin1(image->toBase64())))
        showMessage(OutcomeText(*form->CloudClient, QStringLiteral("上传指纹图片")));
    return 0;
}

JsonPtr TFingerForm::CallFingerInterface(const QString &interfaceName, const QString &urlPart, const Json &body)
{
    return CallFingerInterfaceWithData(interfaceName, urlPart, body, QString());
}

JsonPtr TFingerForm::CallFingerInterfaceWithData(const QString &interfaceName, const QString &urlPart, const Json &body,
                                                 const QString &extra)
{
    // CloudClient is released in FormClose, so this must not run on a closing form; UploadFinger
    // tests closing before it gets here.
    const JsonPtr result = CloudClient->CallServerMethod(9, ServerHost, QString::number(ServerPort), interfaceName,
                                                         urlPart, body, extra, 2, false);
    // Written on failure only, so a later success leaves the text of the last failure in place.
    if (CloudClient->GetLastCode() != 0)
        LastMessage = CloudClient->GetLastMessage();
    return CloudClient->GetLastCode() == 0 ? result : nullptr;
}

void TFingerForm::showEvent(QShowEvent *event)
{
    QWidget::showEvent(event);
    if (AfterFormShow)
        AfterFormShow();
}

void TFingerForm::hideEvent(QHideEvent *event)
{
    QWidget::hideEvent(event);
    // CloseAndFree hides the form too, so the host also gets this call on a close if the window
    // was visible. By then the module has let go of the form, and a ShowForm from the callback
    // builds a new window.
    if (AfterFormHide)
        AfterFormHide();
}

void TFingerForm::closeEvent(QCloseEvent *event)
{
    // A close from the window system frees the form like the hide button.
    event->ignore();
    CloseAndFree(false);
}

void TFingerForm::btnHideClick()
{
    // The click comes from a child button whose code is still on the stack. The scope raises the
    // handler depth, so even a QuitForm called by the host during the click cannot delete a form
    // at once.
    FingerHandlerScope scope;
    CloseAndFree(false);
}

void TFingerForm::FormClose()
{
    // closing is already true here, so handlers set off by stopping the devices return early:
    // UploadFinger gives -1 before it would use the released client, and CloseOnWorkEnd ends at
    // the guard in CloseAndFree.
    CloudClient.reset();
    // An exception from the engine is swallowed so that the second frame is still stopped and the
    // module still told.
    try {
        myFingerBioKeyFrame->CloseEngine();
    } catch (...) {
    }
    myFingerFrame->StopWork(false);
    FingerList.clear();
    if (OnFreed)
        OnFreed();
}

void TFingerForm::CloseAndFree(bool now)
{
    if (closing)
        return;
    closing = true;
    FormClose();
    hide();
    // A host callback run by hide may have created a new form, which is then the current one and
    // must stay so.
    if (currentForm() == this)
        currentForm() = nullptr;
    // Deleting at once needs both the caller's wish and no module handler on the stack. Otherwise
    // pendingFree remembers the form, so FreeClosedForm can free it if the event loop does not get
    // to it. No member may be touched after the delete.
    if (now && FingerHandlerDepth() == 0) {
        delete this;
    } else {
        pendingFree() = this;
        deleteLater();
    }
}

void TFingerForm::FreeClosedForm()
{
    // Deleting the object by hand also drops its queued deferred delete, so the event loop does
    // not free it a second time. The guarded pointer then turns null and repeated calls do
    // nothing.
    if (pendingFree() && FingerHandlerDepth() == 0)
        delete pendingFree().data();
}
