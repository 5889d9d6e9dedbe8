#pragma once
// The personal centre: the logged-in user's own page (photo, organisation switch, school link,
// password change, log-out).

#include "WorkForm.h"

#include <QStringList>

class QComboBox;
class QLabel;
class QLineEdit;
class QPushButton;
class QScrollArea;
class QToolButton;
class TfrrmImage;

class TFrmPersonal final : public TWorkForm
{
    Q_OBJECT

public:
    explicit TFrmPersonal(QWidget *parent = nullptr);
    ~TFrmPersonal() override;

    // Rebuilds the page when the session changed since it was last shown.
    void ShowPersonalCentre(QObject *sender);
    // The user's own record, by the panel in view: the photo, the password, the school link or
    // the organisation.
    QString ShownRecord() const override;

    // ==== user, organisation, log-out ===========================================================

    void FormCreate();
    void btnChangePhotoClick();
    void btnLogOutClick();
    void btnChangeOrgClick();

    // ==== password change =======================================================================

    void btnChangePassClick();
    void edtPassword_OldKeyUp(int key);
    void edtPassword_NewKeyUp(int key);
    void edtPassword_New2KeyUp(int key);
    void edtPassword_NewChange();
    void btnChangePassGoClick();
    void btnClosePassClick();
    void btnLinkKeyClick();

    // ==== school linking ========================================================================

    void btnLinkSchoolClick();
    void btnStopLinkSchoolClick();
    void btnGetSchoolListClick();
    void edtKeyKeyUp(int key);
    void cmbSchoolListChange();
    void btnSchoolLinkGoClick();

    // ==== components ============================================================================

    QScrollArea *plPersonal1 = nullptr;
    QWidget *plPersonal = nullptr;
    QScrollArea *plPersonalLeft1 = nullptr;
    QWidget *plPersonalLeft = nullptr;
    QLabel *imgPhoto = nullptr;
    QPushButton *btnChangePhoto = nullptr;
    QWidget *Layout1 = nullptr;
    QPushButton *btnChangeOrg = nullptr;
    QLineEdit *edtOrgName = nullptr;
    QComboBox *edtOrgKey1 = nullptr;
    QLabel *lbOrgKey2 = nullptr;
    QLineEdit *edtOrgKey2 = nullptr;
    QLabel *lbLinkSchool = nullptr;
    QComboBox *cmbSportsSchool = nullptr;
    QPushButton *btnLinkSchool = nullptr;
    QPushButton *btnLinkKey = nullptr;
    QPushButton *btnChangePass = nullptr;
    QPushButton *btnLogOut = nullptr;
    QLabel *lbUserPower = nullptr;

    QFrame *plPhoto = nullptr;
    TfrrmImage *frrmImage1 = nullptr;

    QFrame *ChangePass_Layout = nullptr;
    QLineEdit *edtPassword_Old = nullptr;
    QLineEdit *edtPassword_New = nullptr;
    QLineEdit *edtPassword_New2 = nullptr;
    QPushButton *btnChangePassGo = nullptr;
    QToolButton *btnClosePass = nullptr;

    QFrame *School_Layout = nullptr;
    QLineEdit *edtKey = nullptr;
    QPushButton *btnGetSchoolList = nullptr;
    QComboBox *cmbSchoolList = nullptr;
    QComboBox *cmbUserPower = nullptr;
    QLineEdit *edtSchoolPass = nullptr;
    QPushButton *btnSchoolLinkGo = nullptr;
    QToolButton *btnStopLinkSchool = nullptr;

    // ==== state =================================================================================

    // The photo has been loaded for the current session.
    bool SessionLoaded = false;
    // School ids behind cmbSchoolList, by item index.
    QStringList SchoolIDs;

protected:
    bool eventFilter(QObject *watched, QEvent *event) override;

private:
    void setupUi();
    QWidget *setupUserColumn();
    QFrame *setupPasswordPanel();
    QFrame *setupSchoolPanel();
    void loadOwnPhoto();
    void showSchoolRow();
    void clearSchoolList();
};
