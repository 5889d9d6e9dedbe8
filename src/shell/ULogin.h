#pragma once
// The login window: the first window of the program. It logs the user in against the central
// host, fills the session from the reply and hands over to the main window.

#include "FrmMain_Animation.h"
#include "Json.h"
#include "ProgramEvents.h"

#include <QPixmap>
#include <QPointer>
#include <QWidget>
#include <functional>

class QCheckBox;
class QComboBox;
class QFrame;
class QGroupBox;
class QLabel;
class QLineEdit;
class QProgressBar;
class QPushButton;
class QToolButton;
class TModuleUpdater;

class TLoginForm final : public QWidget
{
    Q_OBJECT

public:
    explicit TLoginForm(QWidget *parent = nullptr);
    ~TLoginForm() override;

    // ==== the window and the login ==============================================================

    void FormCreate();
    void FormShow();
    void FormActivate();
    void FloatAnimation2Finish();
    void btncloseClick();
    void btnminClick();
    void btnsettingClick();
    void btnLoginClick();
    void chkSaveUserPassClick();
    void chkSaveUserPassChange();

    // The login request as it is sent; the caller has made the user id Base64 and the password its MD5 text.
    Json BuildLoginRequest(const QString &userIDBase64, const QString &password) const;
    // The code of the first checked role box, empty when none is checked.
    QString CheckedRoleCode() const;
    // The session made anew and filled from a login row (the first row of a login reply, or a
    // switch reply in its shape); gameListInterface gets the row's "gamelistinterface".
    void StartSession(JsonRef row, int &gameListInterface);
    // What follows a successful session fill (also after the personal centre's organisation
    // switch): the client points at the organisation's server and session, the login hides,
    // the main window gets the menu of the role and shows, the athlete and entry pages reset to
    // the user, and the to-do list opens when openToDoList is set.
    void HandOverSession(bool openToDoList);
    // Fetches the organisation's two logo files when missing; drops the cached ones first when
    // the organisation changed since the last login.
    void RefreshOrgLogos();
    // Loads the two logo files of the working directory into the card.
    void LoadLogoImages();
    // Says on the card, while the window waits for a reply of the service, that it does.
    void SetWaitingForService(bool waiting);
    // What a write sent from the window is about, named for the words of its outcome.
    QString RecordInView() const;

    // Re-login state (see the login's password rule).
    bool UserTyped = false;
    bool RoleBoxGuard = false;
    bool SaveBoxClicked = false;

    // How the program ends when the window closes; tests record it instead.
    std::function<void()> Terminate;

    // ==== components ============================================================================

    QFrame *rcmain = nullptr;
    QLabel *logintop = nullptr;
    QLabel *imgyun = nullptr;
    TFloatAnimation *imgyant = nullptr;
    QLabel *Image1 = nullptr;
    TFloatAnimation *imgant = nullptr;
    QLabel *Image2 = nullptr;
    QWidget *logoBand = nullptr;
    QComboBox *edtuser = nullptr;
    QLineEdit *edtpwd = nullptr;
    QComboBox *edtOrgKey = nullptr;
    QGroupBox *GroupBox1 = nullptr;
    QCheckBox *chkAsCoach = nullptr;
    QCheckBox *chkAsJudge = nullptr;
    QCheckBox *chkAsDeclare = nullptr;
    QCheckBox *chkAsGame = nullptr;
    QCheckBox *chkAsSchool = nullptr;
    QCheckBox *chkAsOrg = nullptr;
    QCheckBox *chkSaveUserPass = nullptr;
    QPushButton *btnLogin = nullptr;
    QLabel *lbVersion = nullptr;
    QLabel *lbServiceWait = nullptr; // "正在连接服务器，请稍候…" while a call of the window waits
    // The row of link labels under the login button (registration, password, update links).
    QWidget *LinkBar = nullptr;
    QToolButton *btnclose = nullptr;
    QToolButton *btnmin = nullptr;
    QToolButton *btnsetting = nullptr;
    QFrame *plMsg = nullptr;
    QLabel *InputMsg = nullptr;
    TFloatAnimation *FloatAnimation2 = nullptr;
    TTurnLayer *SpinLayer = nullptr;

    // ==== registration, password change, version check and update ===============================
    // Widgets and bodies of these areas are made by their own set-up functions and files; the
    // login uses only what is declared here.

    void SetupRegistrationUi();
    void SetupUpgradeUi();
    void CheckAllVersions();
    QFrame *plChangePass = nullptr;
    QLineEdit *edtOldPass = nullptr;
    QFrame *Reg_Layout = nullptr;
    QFrame *plUserReg = nullptr;
    QLabel *lbOrgKeyRule = nullptr;
    QFrame *plUpgrade = nullptr;
    QLabel *lbUpgrade = nullptr;
    QLabel *lbUpgradeCab = nullptr;
    ProgramTimer *CheckVersion_Timer = nullptr;
    bool UpgradePending = false;

    // ==== registration and password change ======================================================

    void lbRegNewClick();
    void lbRegUnitClick();
    void lbRegSchoolClick();
    void cmbStaffTypeChange();
    void btnVerifyCodeClick();
    void btnUserRegClick();
    void btnCancelRegClick();
    void lbPasswordClick();
    void btnSendVCClick();
    void btnChangePasswordClick();
    void btnCancelPassClick();
    QLabel *lbRegNew = nullptr;
    QLabel *lbPassword = nullptr;
    QLabel *lbRegUnit = nullptr;
    QLabel *lbRegSchool = nullptr;
    QLineEdit *edtUserID = nullptr;
    QLineEdit *edtVerifyCode = nullptr;
    QPushButton *btnVerifyCode = nullptr;
    QLineEdit *edtUserName = nullptr;
    QLineEdit *edtIDCard = nullptr;
    QLineEdit *edtPassWord = nullptr;
    QLineEdit *edtPassWord2 = nullptr;
    QComboBox *cmbStaffType = nullptr;
    QLabel *lbOrgKey = nullptr;
    QLineEdit *edtOrgKey1 = nullptr;
    QLabel *lbUserUnit = nullptr;
    QLineEdit *edtUserUnit = nullptr;
    QLabel *lbUserSport = nullptr;
    QLineEdit *edtUserSport = nullptr;
    QPushButton *btnUserReg = nullptr;
    QPushButton *btnCancelReg = nullptr;
    QLineEdit *edtNewUserID = nullptr;
    QPushButton *btnSendVC = nullptr;
    QLineEdit *edtNewPass = nullptr;
    QLineEdit *edtNewPass2 = nullptr;
    QPushButton *btnChangePassword = nullptr;
    QPushButton *btnCancelPass = nullptr;
    int RegUserType = 0;
    int RegPower = 0;
    int RegMode = 0;

    // ==== version check and update ==============================================================

    bool CheckModuleVersion(int moduleNo, QString &version);
    void UpdateModule(int moduleNo, const QString &version);
    void RunPendingUpdates();
    void RecordModuleVersion(int moduleNo, const QString &version);
    void CheckVersion_TimerTimer();
    void lbUpgradeClick();
    void lbUpgradeCabClick();
    void FormHide();
    QLabel *lbTitle = nullptr;
    QProgressBar *ProgressBar1 = nullptr;
    TModuleUpdater *Updater = nullptr; // child of the window

    // Sizes and places a panel that opens over the card so that it lies inside the card.
    void PlaceInsideCard(QWidget *panel) const;
    // On a desktop that does not draw translucent windows: the window is cut to the card instead.
    void CutWindowToCard();

protected:
    void showEvent(QShowEvent *event) override;
    void closeEvent(QCloseEvent *event) override;
    void changeEvent(QEvent *event) override;
    void mousePressEvent(QMouseEvent *event) override;
    bool eventFilter(QObject *watched, QEvent *event) override;
    void paintEvent(QPaintEvent *event) override;

private:
    void setupUi();
    // The show handler in two parts: the window's own boxes, before it is first drawn, and the
    // version check, which waits for the service, once it is on screen.
    void fillForShow();
    void checkVersionsForShow();
    void checkVersionsOnceDrawn();
    void ApplyLoginReply(JsonRef row, int &gameListInterface);
    QList<QCheckBox *> roleBoxes() const;
    void roleBoxChanged(QCheckBox *box, bool checked);
    void showHint(const QString &text, QWidget *field);
    void placeHint();
    void hideHint();
    void placeLogos();
    void loginFailed(int code, const QString &message);
    QString logoPath(const QString &fileName) const;

    bool closing = false;
    // Shown, the window's version check waits for its first paint; queued, it waits for its turn.
    bool versionCheckDue = false;
    bool versionCheckQueued = false;
    bool closeConfirmed = false;
    bool placed = false;         // centred once; later shows keep where the user left it
    QPointer<QWidget> hintField; // the field the hint belongs to while it shows
    bool cutToCard = false;
    int cardHeight = 340;
    // The card's shadow, blurred once and stretched to the card rather than blurred on every
    // repaint of the card.
    QPixmap cardShadow;
};
