// What the two report topics see of the athlete window: the report, team and coach tree menus and
// the report buttons, the shown athlete's report fields, the list's print selection and the test
// and outline pages' pickers.
#include "UForm_Athlete.h"

#include "AthleteReports.h"
#include "AthleteScorePages.h"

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

// AthleteType decides whether the athlete list asks for the registration period. It is a separate
// field from RecordAthleteType, which helps pick the report menu, so the two cannot stand in for
// each other.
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

// Hands out the mark itself, so a caller's write changes the page's own state. It stands while the
// list shows check boxes, which a batch approval can also have turned on.
bool &TFrmAthlete::ListCheckMark()
{
    return ListCheckMode;
}

// Writable like the check mark; ticks count as a print choice only while both marks are true.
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
    return ScoreTopic->plTestResult_Buttons;
}

QFrame *TFrmAthlete::OutlineButtons() const
{
    return ScoreTopic->plOutlineButtons;
}

QComboBox *TFrmAthlete::TestTypePicker() const
{
    return ScoreTopic->cmbTestTypes;
}

QComboBox *TFrmAthlete::OutlineTypePicker() const
{
    return ScoreTopic->cmbOutlineTypes;
}

// Runs parallel to the picker's entries: the number at index i belongs to entry i, so both must be
// filled in the same order.
const QStringList &TFrmAthlete::TestTypeNumbers() const
{
    return ScoreTopic->TestTypeNos;
}

const QStringList &TFrmAthlete::OutlineTypeNumbers() const
{
    return ScoreTopic->OutlineTypeNos;
}

// There are 30 slots whatever the number of items. Readers have to allow for a null or hidden box
// before they take its text.
const std::array<QCheckBox *, 30> &TFrmAthlete::TestItemBoxes() const
{
    return ScoreTopic->TestItemChecks;
}

const std::array<QCheckBox *, 30> &TFrmAthlete::OutlineItemBoxes() const
{
    return ScoreTopic->OutlineItemChecks;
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
