// What the two report topics see of the athlete window: the report, team and coach tree menus and
// the report buttons, the shown athlete's report fields, the list's print selection and the test
// and outline pages' pickers.
#include "UForm_Athlete.h"

#include "AthleteReports.h"

QMenu *TFrmAthlete::AthleteReportMenu() const
{
    return pmReport;
}

QMenu *TFrmAthlete::SchoolReportMenu() const
{
    return pmReport_School;
}

QMenu *TFrmAthlete::TrainingReportMenu() const
{
    return pmReport_Training;
}

QMenu *TFrmAthlete::GunReportMenu() const
{
    return pmReport_Gun;
}

QMenu *TFrmAthlete::TestReportMenu() const
{
    return pmReport_Test;
}

QMenu *TFrmAthlete::OutlineReportMenu() const
{
    return pmReport_Outline;
}

QPushButton *TFrmAthlete::ReportButton() const
{
    return btnReport;
}

QPushButton *TFrmAthlete::SchoolQueryButton() const
{
    return btnQueryTotal;
}

int TFrmAthlete::QueryAthleteType() const
{
    return AthleteType;
}

int TFrmAthlete::ShownAthleteType() const
{
    return RecordAthleteType;
}

QString TFrmAthlete::ShownAthleteUnit() const
{
    return RecordUnit;
}

QString TFrmAthlete::ShownAthleteClass() const
{
    return RecordClassName;
}

QString TFrmAthlete::ShownAthleteIDCard() const
{
    return CurrentIDCard;
}

ListItemDelegate *TFrmAthlete::ItemListLook() const
{
    return ListAthletesLook;
}

bool &TFrmAthlete::ListCheckMark()
{
    return ListCheckMode;
}

bool &TFrmAthlete::PrintSelectionMark()
{
    return PrintSelectMode;
}

void TFrmAthlete::EndPrintSelection()
{
    ReportTopic->EndPrintSelection();
}

QFrame *TFrmAthlete::TestResultButtons() const
{
    return plTestResult_Buttons;
}

QFrame *TFrmAthlete::OutlineButtons() const
{
    return plOutlineButtons;
}

QComboBox *TFrmAthlete::TestTypePicker() const
{
    return cmbTestTypes;
}

QComboBox *TFrmAthlete::OutlineTypePicker() const
{
    return cmbOutlineTypes;
}

const QStringList &TFrmAthlete::TestTypeNumbers() const
{
    return TestTypeNos;
}

const QStringList &TFrmAthlete::OutlineTypeNumbers() const
{
    return OutlineTypeNos;
}

const std::array<QCheckBox *, 30> &TFrmAthlete::TestItemBoxes() const
{
    return TestItemChecks;
}

const std::array<QCheckBox *, 30> &TFrmAthlete::OutlineItemBoxes() const
{
    return OutlineItemChecks;
}

QMenu *TFrmAthlete::TeamMenu() const
{
    return pmTeamManage;
}

QMenu *TFrmAthlete::SchoolGameResultMenu() const
{
    return pmReport_School_GameResult;
}

QMenu *TFrmAthlete::SchoolCoachMenu() const
{
    return pmReport_School_Coach;
}

QTreeWidget *TFrmAthlete::CoachTree() const
{
    return treeCoachs;
}
