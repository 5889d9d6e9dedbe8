#pragma once
// The developer's page for calling any cloud interface by hand: it builds the parameter object,
// posts it signed to any server and shows the raw exchange.

#include "Json.h"
#include "WorkForm.h"

#include <memory>
#include <optional>

class QCheckBox;
class QLabel;
class QLineEdit;
class QPlainTextEdit;
class QPushButton;
class TInterfaceFunc;
class TfrrmImage;

class TFrmInterfaceTest final : public TWorkForm
{
    Q_OBJECT

public:
    explicit TFrmInterfaceTest(QWidget *parent = nullptr);
    ~TFrmInterfaceTest() override;

    void ActivateInterfaceTest();
    // The interface the page calls: what a call of it whose answer was lost is about.
    QString ShownRecord() const override;

    void FormCreate();
    void btnNewInterfaceClick();
    void btnAddPairClick();
    void btnAddPicClick();
    void btnPostInterfaceClick();
    void edtJsonTitleKeyUp(int key);
    void edtJsonValueKeyUp(int key);
    void memoParaEnter();
    void memoParaChangeTracking();
    void memoParaExit();
    // The photo frame hands the saved picture's Base64 text here.
    void PictureSaved(const QString &base64);

    // The code the page shows for the last call: the reply's Ret, or -1 without a reply.
    static int ShownRet(const TInterfaceFunc &client);

    // ==== components ============================================================================

    QFrame *plTest_Interface = nullptr;
    QFrame *plTest_DLL = nullptr;
    QLineEdit *edtServerIP = nullptr;
    QLineEdit *edtServerPort = nullptr;
    QLineEdit *edtFunction_Name = nullptr;
    QLineEdit *edtUrlPara = nullptr;
    QPlainTextEdit *memoPara = nullptr;
    QLineEdit *edtJsonTitle = nullptr;
    QLineEdit *edtJsonValue = nullptr;
    QPushButton *btnAddPair = nullptr;
    QCheckBox *chkAesEncode = nullptr;
    QCheckBox *chkAutoUser = nullptr;
    QPushButton *btnNewInterface = nullptr;
    QPlainTextEdit *memoPhoto = nullptr;
    QPushButton *btnAddPic = nullptr;
    QLineEdit *edtInterfaceRet = nullptr;
    QLabel *edtInterfaceMag = nullptr;
    QPlainTextEdit *memoData = nullptr;
    QPushButton *btnPostInterface = nullptr;
    QLabel *imgPhoto = nullptr;
    QLabel *imgPhotoShow = nullptr;
    QFrame *plPhoto = nullptr;
    TfrrmImage *frrmImage1 = nullptr;

    // ==== state =================================================================================

    // The page's own cloud client, apart from the data module's session.
    std::unique_ptr<TInterfaceFunc> TestClient;
    // The object a post sends; none after a hand-typed text that is no JSON object.
    std::optional<Json> ParamObject;
    bool MemoEntered = false;
    bool MemoChanged = false;

protected:
    bool eventFilter(QObject *watched, QEvent *event) override;

private:
    void setupUi();
    QWidget *setupRequestColumn();
    QWidget *setupReplyColumn();
    void preparePictureFrame();
    void showParamObject();
    void showOutcome(const QString &text, bool success);
};
