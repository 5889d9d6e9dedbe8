#pragma once
// The record's fields that send their value on their own, apart from the record's save: the
// non-local, professional and at-school boxes, the unit declaration, the birth year and the
// entrance culture score. Each is armed by the user's entry, so the record display sends nothing.

#include <QObject>
#include <QString>

class QCheckBox;
class QComboBox;
class QLineEdit;
class QPushButton;
class QWidget;
class TAthletePageLink;
class TDM;

class TAthleteFlagFields final : public QObject
{
    Q_OBJECT

public:
    // The record page's fields the window builds (its display and set-up fill them too), and
    // the save button, which tells that another edit waits.
    struct Widgets
    {
        QLineEdit *edtBirthYear, *edtUnitDeclare, *edtCultureResult;
        QCheckBox *chkNonLocal, *chkAtSchool, *chkProfessional;
        QComboBox *cmbUnitDeclare;
        QPushButton *btnSave_Athlete;
    };

    TAthleteFlagFields(TAthletePageLink &page, const Widgets &widgets, QObject *parent);
    // Binds the boxes, the unit declaration and the birth year.
    void BindHandlers();
    // Binds the entrance culture score.
    void BindCultureResult();

    // The record cleared: nothing stays armed.
    void ForgetEntries();
    // The record opened for editing: the unit declaration waits for the user's entry again.
    void ForgetUnitDeclareEntry() { UnitDeclareEntered = false; }
    // A value sent from elsewhere: the reload's change of the boxes sends nothing.
    void ForgetNonLocalEntry() { NonLocalEntered = false; }

    void edtBirthYearEnter();
    void edtBirthYearKeyUp(int key);
    void chkNonLocalEnter();
    void chkNonLocalChange();
    void chkAtSchoolChange();
    void chkProfessionalEnter();
    void chkProfessionalChange();
    void cmbUnitDeclareEnter();
    void cmbUnitDeclareChange();
    void edtUnitDeclareEnter();
    void edtUnitDeclareKeyUp(int key);
    // The entrance culture score, saved when the field is left after a change.
    void edtCultureResultEnter();
    void edtCultureResultChange();
    void edtCultureResultExit();

    bool NonLocalEntered = false, ProfessionalEntered = false, CultureResultEntered = false, UnitDeclareEntered = false;
    bool CultureResultChanged = false;
    QString BirthYearAtEnter;

private:
    void sendCheckBoxFlag(QCheckBox *box, bool &mark, const QString &funcType);
    void sendUnitDeclare(const QWidget *sender, const QString &value);
    TDM &dm() const;

    TAthletePageLink &Page;
    Widgets W;
};
