// The interface-test page. It exists to show the raw request, so it shows the session's function
// pass and the signed payload in the clear; the program opens it only when started for testing.
#include "UForm_InterfaceTest.h"

#include "DataModule.h"
#include "Frame_ImageProcess.h"
#include "Interface_Function.h"
#include "OutcomeWords.h"
#include "TextUtil.h"
#include "UForm_Personal_PhotoPanel.h"

#include <QCheckBox>
#include <QEvent>
#include <QGridLayout>
#include <QHBoxLayout>
#include <QKeyEvent>
#include <QLabel>
#include <QLineEdit>
#include <QPlainTextEdit>
#include <QPushButton>
#include <QVBoxLayout>

namespace {

// Used when the memo is left with unusable text and again when a post is refused for the same
// reason.
const QString notAnObject = QStringLiteral("输入的Post参数不是JSON对象，未被采用！");

// The memo's lines as the user sees them; an empty memo has none.
QStringList memoLines(const QPlainTextEdit *memo)
{
    const QString text = memo->toPlainText();
    // Splitting an empty string would give a list with one empty line, so the empty memo is
    // handled apart.
    return text.isEmpty() ? QStringList() : text.split(u'\n');
}

// Qt reports the main Enter key as Key_Return and the one on the keypad as Key_Enter.
bool isEnter(int key)
{
    return key == Qt::Key_Return || key == Qt::Key_Enter;
}

QLineEdit *lineEdit(const char *name, QWidget *parent)
{
    auto *edit = new QLineEdit(parent);
    edit->setObjectName(QString::fromLatin1(name));
    return edit;
}

QPlainTextEdit *memo(const char *name, QWidget *parent)
{
    auto *edit = new QPlainTextEdit(parent);
    edit->setObjectName(QString::fromLatin1(name));
    return edit;
}

} // namespace

TFrmInterfaceTest::TFrmInterfaceTest(QWidget *parent)
    : TWorkForm(QStringLiteral("接口测试"), parent)
{
    setWindowTitle(QStringLiteral("系统管理"));
    // The widgets must exist before FormCreate, which fills the server fields and sets up the
    // photo frame without null tests.
    setupUi();
    FormCreate();
}

// Defined here because the header only declares TInterfaceFunc, and the unique_ptr needs the
// complete type to delete it.
TFrmInterfaceTest::~TFrmInterfaceTest() = default;

void TFrmInterfaceTest::setupUi()
{
    plTest_Interface = new QFrame(LayoutForm);
    plTest_Interface->setObjectName(QStringLiteral("plTest_Interface"));
    auto *columns = new QHBoxLayout(plTest_Interface);
    columns->addWidget(setupRequestColumn(), 1);
    columns->addWidget(setupReplyColumn(), 1);
    PageLayout->addWidget(plTest_Interface);
    // The device-test panel has no function in this program; it stays an empty, hidden page.
    plTest_DLL = new QFrame(LayoutForm);
    plTest_DLL->setObjectName(QStringLiteral("plTest_DLL"));
    plTest_DLL->hide();
    PageLayout->addWidget(plTest_DLL);

    // The panel and its frame are made together; both pointers are kept because the frame gets the
    // panel in preparePictureFrame and both are needed to show it again.
    const TPhotoPanel photo = CreatePhotoPanel(LayoutForm, QStringLiteral("添加图片"));
    plPhoto = photo.Panel;
    frrmImage1 = photo.Frame;

    connect(btnNewInterface, &QPushButton::clicked, this, &TFrmInterfaceTest::btnNewInterfaceClick);
    connect(btnAddPair, &QPushButton::clicked, this, &TFrmInterfaceTest::btnAddPairClick);
    connect(btnAddPic, &QPushButton::clicked, this, &TFrmInterfaceTest::btnAddPicClick);
    connect(btnPostInterface, &QPushButton::clicked, this, &TFrmInterfaceTest::btnPostInterfaceClick);
    connect(memoPara, &QPlainTextEdit::textChanged, this, &TFrmInterfaceTest::memoParaChangeTracking);
    // Installed only after both columns are built, since the watched edits are null before that.
    // The filter delivers the focus changes of the memo and the key releases of the two pair
    // fields to their handlers.
    for (QObject *watched :
         {static_cast<QObject *>(edtJsonTitle), static_cast<QObject *>(edtJsonValue), static_cast<QObject *>(memoPara)})
        watched->installEventFilter(this);
}

QWidget *TFrmInterfaceTest::setupRequestColumn()
{
    auto *column = new QWidget(plTest_Interface);
    auto *grid = new QGridLayout(column);
    int row = 0;
    // Adds one labelled row and moves on: the label and the field share the row, and the counter
    // advances only with the field. The field spans columns 1 and 2, as the rows below use column
    // 2 for their buttons.
    const auto addRow = [&](const char *labelName, const QString &caption, QWidget *field) {
        auto *label = new QLabel(caption, column);
        label->setObjectName(QString::fromLatin1(labelName));
        grid->addWidget(label, row, 0);
        grid->addWidget(field, row++, 1, 1, 2);
    };
    edtServerIP = lineEdit("edtServerIP", column);
    addRow("lbServerIP", QStringLiteral("输入服务器地址"), edtServerIP);
    edtServerPort = lineEdit("edtServerPort", column);
    addRow("lbServerPort", QStringLiteral("输入服务器端口"), edtServerPort);
    edtFunction_Name = lineEdit("edtFunction_Name", column);
    addRow("lbFunction_Name", QStringLiteral("输入接口名称"), edtFunction_Name);
    edtUrlPara = lineEdit("edtUrlPara", column);
    addRow("lbUrlPara", QStringLiteral("输入Url参数"), edtUrlPara);
    memoPara = memo("memoPara", column);
    addRow("lbPostJSon", QStringLiteral("输入Post参数"), memoPara);

    edtJsonTitle = lineEdit("edtJsonTitle", column);
    edtJsonTitle->setPlaceholderText(QStringLiteral("键"));
    edtJsonValue = lineEdit("edtJsonValue", column);
    edtJsonValue->setPlaceholderText(QStringLiteral("值"));
    btnAddPair = new QPushButton(QStringLiteral("添加Json对"), column);
    btnAddPair->setObjectName(QStringLiteral("btnAddPair"));
    grid->addWidget(edtJsonTitle, row, 0);
    grid->addWidget(edtJsonValue, row, 1);
    grid->addWidget(btnAddPair, row++, 2);

    chkAesEncode = new QCheckBox(QStringLiteral("采用AES加密编码"), column);
    chkAesEncode->setObjectName(QStringLiteral("chkAesEncode"));
    chkAutoUser = new QCheckBox(QStringLiteral("自动加入用户信息"), column);
    chkAutoUser->setObjectName(QStringLiteral("chkAutoUser"));
    btnNewInterface = new QPushButton(QStringLiteral("开始新接口"), column);
    btnNewInterface->setObjectName(QStringLiteral("btnNewInterface"));
    grid->addWidget(chkAesEncode, row, 0);
    grid->addWidget(chkAutoUser, row, 1);
    grid->addWidget(btnNewInterface, row++, 2);

    auto *Label1 = new QLabel(QStringLiteral("附加的图片参数返回调用的URL"), column);
    Label1->setObjectName(QStringLiteral("Label1"));
    btnAddPic = new QPushButton(QStringLiteral("添加图片"), column);
    btnAddPic->setObjectName(QStringLiteral("btnAddPic"));
    grid->addWidget(Label1, row, 0, 1, 2);
    grid->addWidget(btnAddPic, row++, 2);
    // This memo works in both directions: before a post its first line is the picture text to
    // send, afterwards it shows the address, payload and signature of the exchange.
    memoPhoto = memo("memoPhoto", column);
    grid->addWidget(memoPhoto, row++, 0, 1, 3);
    imgPhoto = new QLabel(column);
    imgPhoto->setObjectName(QStringLiteral("imgPhoto"));
    imgPhoto->setFixedSize(160, 120);
    imgPhoto->setScaledContents(true);
    grid->addWidget(imgPhoto, row++, 0, 1, 3);
    return column;
}

QWidget *TFrmInterfaceTest::setupReplyColumn()
{
    auto *column = new QWidget(plTest_Interface);
    auto *grid = new QGridLayout(column);
    auto *lbRet = new QLabel(QStringLiteral("返回处理结果"), column);
    lbRet->setObjectName(QStringLiteral("lbRet"));
    edtInterfaceRet = lineEdit("edtInterfaceRet", column);
    edtInterfaceRet->setReadOnly(true);
    grid->addWidget(lbRet, 0, 0);
    grid->addWidget(edtInterfaceRet, 0, 1);
    auto *lbInterfaceMsg = new QLabel(QStringLiteral("返回接口信息"), column);
    lbInterfaceMsg->setObjectName(QStringLiteral("lbInterfaceMsg"));
    edtInterfaceMag = new QLabel(column);
    edtInterfaceMag->setObjectName(QStringLiteral("edtInterfaceMag"));
    edtInterfaceMag->setWordWrap(true);
    // Lets the developer select and copy the message out of the label.
    edtInterfaceMag->setTextInteractionFlags(Qt::TextSelectableByMouse);
    grid->addWidget(lbInterfaceMsg, 1, 0);
    grid->addWidget(edtInterfaceMag, 1, 1);
    auto *Label2 = new QLabel(QStringLiteral("返回的结果数据"), column);
    Label2->setObjectName(QStringLiteral("Label2"));
    memoData = memo("memoData", column);
    memoData->setReadOnly(true);
    grid->addWidget(Label2, 2, 0, 1, 2);
    grid->addWidget(memoData, 3, 0, 1, 2);
    imgPhotoShow = new QLabel(column);
    imgPhotoShow->setObjectName(QStringLiteral("imgPhotoShow"));
    imgPhotoShow->setFixedSize(120, 160);
    imgPhotoShow->setScaledContents(true);
    grid->addWidget(imgPhotoShow, 4, 0, 1, 2);
    btnPostInterface = new QPushButton(QStringLiteral("执行接口调用"), column);
    btnPostInterface->setObjectName(QStringLiteral("btnPostInterface"));
    grid->addWidget(btnPostInterface, 5, 0, 1, 2);
    return column;
}

void TFrmInterfaceTest::preparePictureFrame()
{
    // Mode 8: the cropped picture comes back to this page instead of being uploaded.
    frrmImage1->InitPhotoFrame(QString(), QString(), false, 160, 120, imgPhoto, plPhoto);
    frrmImage1->SetPhotoWorkMode(8);
}

void TFrmInterfaceTest::FormCreate()
{
    plPhoto->hide();
    preparePictureFrame();
    // The callback captures this page, so the frame may call it only while the page lives.
    frrmImage1->SetAfterSave([this](const QString &base64) { PictureSaved(base64); });
    // A separate client keeps the last reply, code and address of a test call apart from the data
    // module's session; it only takes over the signing and encryption keys, once, at creation.
    TestClient = std::make_unique<TInterfaceFunc>();
    TestClient->SetSignKey(TDM::GetSignKey());
    TestClient->SetEncryptKey(TDM::GetEncryptKey());
    // Takes the first central host as the default, so the host list must not be empty. The user
    // may type any other server over it.
    edtServerIP->setText(CentralHosts()[0]);
    edtServerPort->setText(QStringLiteral("6818"));
    // Starts as an empty object rather than none, so that pairs can be added at once and only a
    // refused hand edit leaves it without a value.
    ParamObject = Json::object();
    edtFunction_Name->clear();
}

QString TFrmInterfaceTest::ShownRecord() const
{
    // The null test covers a call before setupUi has made the edit. A blank name gives an empty
    // text; the name "abc" gives "接口abc的调用".
    const QString name = edtFunction_Name ? edtFunction_Name->text().trimmed() : QString();
    return name.isEmpty() ? QString() : QStringLiteral("接口%1的调用").arg(name);
}

void TFrmInterfaceTest::ActivateInterfaceTest()
{
    NoteActivation(QStringLiteral("ActivateInterfaceTest"));
    plTest_DLL->hide();
    plTest_Interface->show();
}

bool TFrmInterfaceTest::eventFilter(QObject *watched, QEvent *event)
{
    // Key releases in the memo end in this branch and are ignored, so Enter there stays an
    // ordinary line break.
    if (watched == memoPara) {
        if (event->type() == QEvent::FocusIn)
            memoParaEnter();
        else if (event->type() == QEvent::FocusOut)
            memoParaExit();
    } else if (event->type() == QEvent::KeyRelease) {
        const int key = static_cast<QKeyEvent *>(event)->key();
        if (watched == edtJsonTitle)
            edtJsonTitleKeyUp(key);
        else if (watched == edtJsonValue)
            edtJsonValueKeyUp(key);
    }
    // Events are passed on in each case; the handlers only watch, and the edits keep their normal
    // behaviour.
    return TWorkForm::eventFilter(watched, event);
}

// ---- the parameter object ---------------------------------------------------------------------

void TFrmInterfaceTest::showParamObject()
{
    // Without the blocker this write could pass for a hand edit: after the memo was entered and
    // left unchanged, MemoEntered is still true, and textChanged would set MemoChanged.
    const QSignalBlocker quiet(memoPara);
    memoPara->setPlainText(ParamObject ? DumpJsonText(*ParamObject) : QString());
}

void TFrmInterfaceTest::btnNewInterfaceClick()
{
    imgPhotoShow->clear();
    imgPhoto->clear();
    // The flags are reset before the memos are cleared. Clearing memoPara emits textChanged, and
    // with MemoEntered still true that would mark the empty memo as edited.
    MemoChanged = false;
    MemoEntered = false;
    ParamObject = Json::object();
    // Server address, port and interface name are left as they are, so the next call can go to the
    // same place.
    for (QLineEdit *edit : {edtUrlPara, edtInterfaceRet, edtJsonTitle, edtJsonValue})
        edit->clear();
    for (QPlainTextEdit *edit : {memoPara, memoPhoto, memoData})
        edit->clear();
    edtInterfaceMag->clear();
    // Without this option the memo stays empty, and a post then goes out without a body although
    // ParamObject holds an empty object.
    if (chkAutoUser->isChecked()) {
        const TDM *dm = DM();
        (*ParamObject)["userid"] = JsonStr(dm->UserID);
        (*ParamObject)["orgid"] = JsonStr(dm->OrgID);
        (*ParamObject)["mstaffid"] = JsonStr(dm->LoginStaffID);
        (*ParamObject)["functionpass"] = JsonStr(dm->FunctionPass);
        showParamObject();
    }
}

void TFrmInterfaceTest::btnAddPairClick()
{
    // An incomplete pair is ignored without a message, and the entries stay for completion.
    if (edtJsonTitle->text().isEmpty() || edtJsonValue->text().isEmpty())
        return;
    // After a refused hand-typed text the pairs start a new object.
    if (!ParamObject)
        ParamObject = Json::object();
    (*ParamObject)[ToUtf8(TrimText(edtJsonTitle->text()))] = JsonStr(TrimText(edtJsonValue->text()));
    // The memo is rewritten from the object, so it shows the whole object and not just the new
    // pair. Values added this way are strings: entering 5 stores "5", while a number has to be
    // typed into the memo. A repeated key replaces the earlier value.
    showParamObject();
    edtJsonTitle->clear();
    edtJsonValue->clear();
}

void TFrmInterfaceTest::edtJsonTitleKeyUp(int key)
{
    if (isEnter(key))
        edtJsonValue->setFocus();
}

void TFrmInterfaceTest::edtJsonValueKeyUp(int key)
{
    if (!isEnter(key))
        return;
    // Together with the Enter handling of the key field this lets pairs be typed in a row without
    // the mouse. The focus returns to the key even when the pair was incomplete and nothing was
    // added.
    btnAddPairClick();
    edtJsonTitle->setFocus();
}

void TFrmInterfaceTest::memoParaEnter()
{
    // From here on a text change counts as the user's own; see memoParaChangeTracking.
    MemoEntered = true;
}

void TFrmInterfaceTest::memoParaChangeTracking()
{
    if (MemoEntered)
        MemoChanged = true;
}

void TFrmInterfaceTest::memoParaExit()
{
    // Leaving the memo unedited must not parse it again, so the object built from pairs stays as
    // it is.
    if (!MemoChanged)
        return;
    MemoChanged = false;
    MemoEntered = false;
    // Only the first line counts.
    Json parsed;
    // value(0) yields an empty string for an empty memo instead of reading past the list. Valid
    // JSON is not enough: [1,2] parses but is refused because it is not an object.
    if (ParseJson(memoLines(memoPara).value(0), parsed) && parsed.is_object()) {
        ParamObject = std::move(parsed);
        return;
    }
    // Dropping the object keeps a later post from sending older parameters that no longer match
    // the text on the page. btnPostInterfaceClick refuses to send while it has no value and the
    // memo's first line has text.
    ParamObject.reset();
    showOutcome(notAnObject, false);
}

void TFrmInterfaceTest::PictureSaved(const QString &base64)
{
    // Replaces whatever the memo held, including the record of the last exchange. The post sends
    // only the first line of it.
    memoPhoto->setPlainText(base64);
}

void TFrmInterfaceTest::btnAddPicClick()
{
    ShowPhotoPanel({plPhoto, frrmImage1});
    // Sets the frame up again at each opening, so the saved picture comes back through
    // PictureSaved.
    preparePictureFrame();
}

// ---- the post ---------------------------------------------------------------------------------

int TFrmInterfaceTest::ShownRet(const TInterfaceFunc &client)
{
    if (client.GetResultObject())
        return client.GetRet();
    // A refusal keeps no reply object, only its code; failures of the exchange itself show -1.
    const int code = client.GetLastCode();
    const bool exchangeFailed = code == -999 || code == -998 || code == -991 || code == -990;
    // Without a reply object, a refusal code such as -5 is shown as it is, while -999 becomes -1.
    // Zero and positive codes also become -1, so a zero without a reply can never look like
    // success to the caller.
    return (code < 0 && !exchangeFailed) ? code : -1;
}

void TFrmInterfaceTest::showOutcome(const QString &text, bool success)
{
    QPalette palette = edtInterfaceMag->palette();
    // QLabel draws its plain text in the WindowText colour, so this colours the message itself.
    palette.setColor(QPalette::WindowText, success ? QColor(Qt::green) : QColor(Qt::red));
    edtInterfaceMag->setPalette(palette);
    edtInterfaceMag->setText(text);
}

void TFrmInterfaceTest::btnPostInterfaceClick()
{
    // A hand edit still in the memo counts as if the user had left it.
    if (MemoChanged)
        memoParaExit();
    imgPhotoShow->clear();
    const int mode = chkAesEncode->isChecked() ? 2 : 1;
    const QString host = TrimText(edtServerIP->text());
    const QString port = TrimText(edtServerPort->text());
    const QString name = TrimText(edtFunction_Name->text());
    const QString urlPart = TrimText(edtUrlPara->text());

    const QStringList paraLines = memoLines(memoPara);
    // The memo's first line decides whether a body is sent, not the object: a blank first line
    // means a call without parameters, even when ParamObject has content.
    const bool withBody = !paraLines.isEmpty() && !TrimText(paraLines.first()).isEmpty();
    if (withBody && !ParamObject) {
        showOutcome(notAnObject, false);
        return;
    }
    const QStringList photoLines = memoLines(memoPhoto);
    // The picture goes along only with a body; without one it is left out.
    const QString extra = withBody && !photoLines.isEmpty() ? photoLines.first() : QString();

    // Disabled during the call so that a second click cannot start another post on the same
    // client.
    btnPostInterface->setEnabled(false);
    // Whatever the developer typed goes as it stands; the client's table tells whether it may change
    // data, and a name it does not know counts as a write, about the interface called.
    const WriteSubject subject(ShownRecord());
    TestClient->CallServerMethod(9, host, port, name, urlPart, withBody ? JsonRef(*ParamObject) : JsonRef(), extra,
                                 mode, false);
    btnPostInterface->setEnabled(true);

    // The leading empty line matters: the next post reads the first line as its picture, so it
    // sends none rather than the address shown here. A picture therefore has to be added again for
    // each post.
    memoPhoto->setPlainText(QStringList{QString(), QStringLiteral("URL:") + TestClient->LastUrl,
                                        QStringLiteral("JSON密文:") + TestClient->LastPayload,
                                        QStringLiteral("签名:") + TestClient->LastSignature}
                                .join(u'\n'));
    const int code = ShownRet(*TestClient);
    edtInterfaceRet->setText(QString::number(code));
    // Cleared before the result is judged, so that a failed call does not leave the rows of an
    // earlier one on the page.
    memoData->clear();
    if (code != 0) {
        showOutcome(TestClient->GetLastMessage(), false);
        return;
    }
    showOutcome(QStringLiteral("成功"), true);
    const JsonPtr rows = TestClient->GetCurrentRows();
    // Success without rows is a normal outcome; the message stays and the data memo remains empty.
    if (!rows || !rows->is_array() || rows->empty())
        return;
    memoData->setPlainText(DumpJsonText(*rows));
    // The memo shows all rows, but the picture is taken from the "photo" field of row 0 alone.
    DM()->ShowBase64Image(TInterfaceFunc::ArrayFieldText(rows, 0, QStringLiteral("photo")), imgPhotoShow);
}
