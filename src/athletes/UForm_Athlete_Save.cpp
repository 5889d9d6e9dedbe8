// The record's editing: new, save, delete, abandon, change tracking, the focus chain, the edit
// rights and the single values sent one at a time.

#include "UForm_Athlete.h"

#include "DataModule.h"

void TFrmAthlete::bindRecordHandlers() {}
void TFrmAthlete::NewAthlete() {}
void TFrmAthlete::btnAddAthleteClick() {}
void TFrmAthlete::btnSave_AthleteClick() {}
void TFrmAthlete::btnDeleteAthleteClick() {}
void TFrmAthlete::btnCloseClick() {}
void TFrmAthlete::btnModify_AthleteClick() {}
void TFrmAthlete::edtName_AthleteChange() {}
void TFrmAthlete::cmbUnit_AthleteChange(QComboBox *) {}
void TFrmAthlete::cmbGrade_AthleteChange() {}
void TFrmAthlete::cmbClassIDChange() {}
void TFrmAthlete::edtName_AthleteExit() {}
void TFrmAthlete::lbNationFlagClick() {}
void TFrmAthlete::edtNationEnrollNoExit() {}
bool TFrmAthlete::EntryKeyUp(QWidget *, int) { return false; }
void TFrmAthlete::AfterPhotoUpload(const QString &, const QString &) {}
void TFrmAthlete::FormDestroy() {}
void TFrmAthlete::edtBirthYearEnter() {}
void TFrmAthlete::edtBirthYearKeyUp(int) {}
void TFrmAthlete::chkNonLocalEnter() {}
void TFrmAthlete::chkNonLocalChange() {}
void TFrmAthlete::chkAtSchoolChange() {}
void TFrmAthlete::chkProfessionalEnter() {}
void TFrmAthlete::chkProfessionalChange() {}
void TFrmAthlete::cmbUnitDeclareEnter() {}
void TFrmAthlete::cmbUnitDeclareChange() {}
void TFrmAthlete::edtUnitDeclareEnter() {}
void TFrmAthlete::edtUnitDeclareKeyUp(int) {}
