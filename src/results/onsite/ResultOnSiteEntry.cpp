// The on-site results page's saves and steps: check-in, heat and lap results, the next split,
// round confirmation and combined-event details; automatic arrangement, start-list and plan
// saves; height trials; distance trials and the heat's wind.
#include "ResultOnSitePage.h"

#include "DataModule.h"
#include "Frame_StringGrid.h"
#include "ListsShared.h"
#include "OnSitePage.h"
#include "TextUtil.h"
#include "VRS_Function.h"

#include <QLineEdit>
#include <QPushButton>
#include <QTreeWidget>
#include <functional>

using namespace OnSiteRules;

namespace {

// Sends the grid's edited rows through save. Nothing edited: says so and sends nothing. A
// refused save keeps its edits guarded, so the tree still refuses clicks and a second press
// sends the same rows. True when the save went through.
bool SendEdits(TResultOnSitePage &onSite, const std::function<int(Json &rows)> &save)
{
    // The rows stay non-const because one caller, the plan save, hands their address on to the
    // service call; the other callers take them as const.
    Json rows = Json::array();
    onSite.ResultGrid_VRS->CollectModifiedRows(&rows);
    if (rows.empty()) {
        DM()->ShowMessage(NothingToSaveText);
        return false;
    }
    // Zero means the service took the rows. After a refusal the grid goes back into its editing
    // state before the message appears, so that the checks on IsGridEditing elsewhere on the page
    // still hold the user on this sheet.
    if (save(rows) != 0) {
        onSite.ResultGrid_VRS->ResumeGridEdit();
        DM()->ShowMessage(onSite.Client().FailureText(QStringLiteral("保存修改的数据")));
        return false;
    }
    return true;
}

} // namespace

// kind: 0 check-in, 1 heat results, 2 lap results.
void TResultOnSitePage::saveHeatSheet(int kind)
{
    // No schedule item is marked by -1, and a heat number counts from 1, so a sheet opened without
    // a heat cannot be saved.
    if (OnSiteScheduleID == -1 || CurHeatNo <= 0)
        return;
    const bool sent = SendEdits(*this, [this, kind](const Json &rows) {
        return kind == 0   ? Client().SaveCheckIn(OnSiteScheduleID, CurHeatNo, rows)
               : kind == 1 ? Client().SaveHeatResults(OnSiteScheduleID, CurHeatNo, rows)
                           : Client().SaveLapResults(OnSiteScheduleID, CurHeatNo, CurLapNo, rows);
    });
    if (!sent)
        return;
    // The save kind maps to the document that is read back: 0 gives type 11, 1 gives type 6, 2
    // gives type 7. The strip hidden below follows the same choice, so a new kind has to be added
    // to the save, the type and the strip together.
    const int type = kind == 0 ? 11 : kind == 1 ? 6 : 7;
    (kind == 0 ? plBtnCheckList : kind == 1 ? plBtnHeatResult : plBtnLapResult)->hide();
    // The three layouts are named after their document type, so the number serves as the name.
    // Titles and keys stay as they are; check-in and lap sheets then get their own reload widths,
    // while heat results keep those of the layout.
    GridLayout layout = Layout(QString::number(type));
    if (kind == 0)
        layout.widths = CheckInReloadWidths;
    else if (kind == 2)
        layout.widths = LapSaveReloadWidths;
    // The sheet is read back rather than left as typed, so the grid shows what the service now
    // holds. The read's code goes on to both the grid and the title, since a failed read must not
    // look like an empty sheet.
    const int read = OnSitePage::ReadDocument(*this, type);
    showOnSiteRows(read == 0, layout.keys, layout.titles, layout.widths,
                   GridTitle(OnSitePage::TitleFacts(*this, type, read, kind == 1)));
}

void TResultOnSitePage::btnSaveCheckListClick()
{
    saveHeatSheet(0);
}

void TResultOnSitePage::btnSaveResultHeatClick()
{
    saveHeatSheet(1);
}

void TResultOnSitePage::btnSaveLapResultClick()
{
    saveHeatSheet(2);
}

// Moves the lap sheet on by one step of 50 and wraps to the start when the service reports the
// end. Opening a type 7 document sets the split to 0, so the presses ask for 50, 100, 150 and so
// on.
void TResultOnSitePage::btnNextLapNoClick()
{
    if (OnSiteScheduleID == -1 || CurHeatNo <= 0 || ResultGrid_VRS->IsGridEditing())
        return;
    // The split is moved before the read because ReadDocument is handed the page and no split
    // number of its own.
    CurLapNo += 50;
    int code = OnSitePage::ReadDocument(*this, 7);
    // The title is taken from this first read already. If the wrap below fails as well, this title
    // is the one that stays above the grid.
    QString title = GridTitle(OnSitePage::TitleFacts(*this, 7, code, false));
    if (code == -199) {
        // Past the last split: back to the first.
        CurLapNo = 0;
        // The answer -199 leads to one more read at split 0, not to a loop, so a heat without any
        // sheet cannot keep the button busy.
        const int again = OnSitePage::ReadDocument(*this, 7);
        if (again == 0)
            title = GridTitle(OnSitePage::TitleFacts(*this, 7, again, false));
        code = again;
    } else if (code != 0 && CurLapNo > 50) {
        // Another failure steps back, so the next press asks for the same split again: a failed
        // read of 150 returns to 100, and the press after it tries 150 once more.
        CurLapNo -= 50;
    }
    const GridLayout layout = Layout(QStringLiteral("7"));
    showOnSiteRows(code == 0, layout.keys, layout.titles, layout.widths, title);
}

// Has the service total the round, then marks the node in the tree by hand instead of rebuilding
// it, which keeps the selection and the open branches.
void TResultOnSitePage::mConfirmResultRoundClick()
{
    if (OnSiteScheduleID == -1)
        return;
    if (Client().SumRoundResults(OnSiteScheduleID) != 0) {
        DM()->ShowMessage(Client().FailureText(QStringLiteral("确认本轮成绩")));
        return;
    }
    // The confirmation has gone through by now, so leaving here costs the caption mark and nothing
    // else.
    QTreeWidgetItem *node = treeSchedlues->currentItem();
    if (!node || NodeLevel(node) != 4)
        return;
    const Json data = NodeJson(node);
    // The mark goes on the current node only if it is the type 8 document of the very item that
    // was confirmed. The test for the text already being there keeps a second confirmation from
    // adding it twice.
    if (ParseInt(TDM::ReadObjectText(data, QStringLiteral("scheduleid")), 0) == OnSiteScheduleID &&
        ParseInt(TDM::ReadObjectText(data, QStringLiteral("doctype")), 0) == 8 &&
        !node->text(0).contains(QStringLiteral("已确认")))
        node->setText(0, node->text(0) + QStringLiteral("（已确认）"));
}

void TResultOnSitePage::mResultListAllroundClick()
{
    if (OnSiteScheduleID == -1)
        return;
    if (Client().GetAllRoundResultList(OnSiteScheduleID, QString()) != 0) {
        DM()->ShowMessage(Client().GetLastMessage());
        return;
    }
    // The columns depend on the reply: its message names the single events, and AllRoundLayout
    // adds a column for each one it shows. The layout can therefore be built only after the
    // request has succeeded.
    const GridLayout layout = AllRoundLayout(Client().GetInfoMessage());
    showOnSiteRows(true, layout.keys, layout.titles, layout.widths,
                   AllRoundTitle(CurEventClass, CurRound, Client().RecordCount()));
}

// ---- arrangement ------------------------------------------------------------------------------

void TResultOnSitePage::mArrangeAutoClick()
{
    if (OnSiteScheduleID == -1)
        return;
    // One null string stands for the three text arguments of both the arrangement and the read
    // that follows it.
    const QString none;
    if (Client().CreateStartListLanes(OnSiteScheduleID, none, none, none) != 0) {
        DM()->ShowMessage(Client().FailureText(QStringLiteral("自动编排道次")));
        return;
    }
    // The arrangement call gives no rows to show, so the new start list is fetched separately. If
    // that read fails the lanes are arranged all the same, and the grid is shown as a failed read.
    const int code = Client().GetEventStartListArrange(OnSiteScheduleID, 0, none, none, none);
    const GridLayout layout = ArrangedLayout(CurSportEnroll);
    showOnSiteRows(code == 0, layout.keys, layout.titles, layout.widths,
                   GridTitle(OnSitePage::TitleFacts(*this, 5, code, false)));
    // The tree then holds the current match only, and no item is current.
    if (BuildScheduleTree(treeSchedlues, CurMatchName))
        page.SetScheduleLevel(3);
}

void TResultOnSitePage::btnSaveStartListClick()
{
    if (OnSiteScheduleID == -1)
        return;
    if (!SendEdits(*this, [this](const Json &rows) { return Client().SaveStartListLanes(OnSiteScheduleID, rows); }))
        return;
    // The strip goes once the rows are accepted; the next cell edit brings it back through
    // ResultGrid_VRSmyStringGridEditingDone.
    plbtnStartList->hide();
    // Whatever the number of heats, the heat column is read-only until the list is opened again.
    const GridLayout layout = Layout(QStringLiteral("5b"));
    const int code = OnSitePage::ReadDocument(*this, 5);
    showOnSiteRows(code == 0, layout.keys, layout.titles, layout.widths,
                   GridTitle(OnSitePage::TitleFacts(*this, 5, code)));
}

void TResultOnSitePage::btnSavePlanListClick()
{
    if (OnSiteScheduleID == -1)
        return;
    // The rows carry the event id: no schedule id goes with them.
    if (!SendEdits(*this, [this](Json &rows) { return Client().SaveQualifyPlan(&rows); }))
        return;
    plSavePlanList->hide();
    const GridLayout layout = Layout(QStringLiteral("3"));
    const int code = OnSitePage::ReadDocument(*this, 3);
    showOnSiteRows(code == 0, layout.keys, layout.titles, layout.widths,
                   GridTitle(OnSitePage::TitleFacts(*this, 3, code)));
}

// ---- height trials ----------------------------------------------------------------------------

// Shows the sheet of height number heightNo; a sheet with rows names the height shown.
bool TResultOnSitePage::reloadHeightSheet(int heightNo)
{
    // The wanted height is put into CurTrialNo just for the read and taken out again, so a sheet
    // without rows leaves the number as it was. With 2 on screen and -1 asked for, the read runs
    // with -1, the member returns to 2, and a first row with heightno 4 then makes it 4.
    const int shown = CurTrialNo;
    CurTrialNo = heightNo;
    const int code = OnSitePage::ReadDocument(*this, 12);
    CurTrialNo = shown;
    const QString title = GridTitle(OnSitePage::TitleFacts(*this, 12, code));
    if (code == 0 && Client().RecordCount() > 0) {
        const Json first = OnSitePage::FirstRow(*this);
        // The number and the bar height are taken from the same row, because
        // btnSaveResultHeightClick sends the trials at CurHeight and would otherwise book them at
        // the height shown before.
        CurTrialNo = RowInt(first, "heightno");
        CurHeight = ParseFloat(RowText(first, "height"), 0.0);
    }
    const GridLayout layout = Layout(QStringLiteral("12"));
    showOnSiteRows(code == 0, layout.keys, layout.titles, layout.widths, title);
    // An empty sheet counts as success here; callers that have moved the number undo their step on
    // a failed read alone.
    return code == 0;
}

void TResultOnSitePage::btnHeightNewClick()
{
    const QString text = TrimText(edtNewHeight->text());
    if (OnSiteScheduleID == -1 || text.isEmpty() || ResultGrid_VRS->IsGridEditing())
        return;
    // The box's validator limits the characters, not their arrangement, so a text such as 1.8.5
    // can arrive here and has to be turned away before the service is asked.
    const std::optional<double> height = BarHeight(text);
    if (!height) {
        DM()->ShowMessage(QStringLiteral("“") + text + QStringLiteral("”不是有效的高度，请输入以米为单位的数值！"));
        return;
    }
    if (Client().CreateHeightRound(OnSiteScheduleID, CurHeatNo, *height) != 0) {
        DM()->ShowMessage(Client().FailureText(QStringLiteral("新增高度")));
        return;
    }
    // The number of the new height is not known here. -1 is also what opening the document uses,
    // and the first row of the sheet then says which height it is.
    reloadHeightSheet(-1);
}

void TResultOnSitePage::btnSaveResultHeightClick()
{
    if (OnSiteScheduleID == -1 || CurHeatNo <= 0)
        return;
    // Every trial goes at the bar height of the sheet on screen.
    if (!SendEdits(*this, [this](const Json &rows) {
            return Client().SaveHeightTrials(OnSiteScheduleID, CurHeatNo, CurHeight, rows);
        }))
        return;
    plSaveResultHeight->hide();
    reloadHeightSheet(CurTrialNo);
}

void TResultOnSitePage::btnLastHeightNoClick()
{
    // Height numbers start at 1, so the first sheet has none before it.
    if (OnSiteScheduleID == -1 || CurHeatNo <= 0 || ResultGrid_VRS->IsGridEditing() || CurTrialNo <= 1)
        return;
    // The step is made first and taken back if the read fails; on success reloadHeightSheet
    // replaces it with the number in the first row.
    --CurTrialNo;
    plSaveResultHeight->hide();
    if (!reloadHeightSheet(CurTrialNo))
        ++CurTrialNo;
}

void TResultOnSitePage::btnNextHeightNoClick()
{
    if (OnSiteScheduleID == -1 || CurHeatNo <= 0 || ResultGrid_VRS->IsGridEditing())
        return;
    // There is no upper limit to test against on this side: a failed read is what stops the step,
    // and the number then goes back.
    ++CurTrialNo;
    plSaveResultHeight->hide();
    if (!reloadHeightSheet(CurTrialNo))
        --CurTrialNo;
}

// ---- distance trials and wind -----------------------------------------------------------------

void TResultOnSitePage::reloadDistanceSheet()
{
    // The layout depends on the trial round, so CurTrialNo must already hold the round to be shown
    // when this is called.
    const GridLayout layout = DocumentLayout(13, CurSportEnroll, 0, false, false, true, CurTrialNo);
    const int code = OnSitePage::ReadDocument(*this, 13);
    showOnSiteRows(code == 0, layout.keys, layout.titles, layout.widths,
                   GridTitle(OnSitePage::TitleFacts(*this, 13, code)));
}

void TResultOnSitePage::btnSaveResultDistanceClick()
{
    if (OnSiteScheduleID == -1 || CurHeatNo <= 0)
        return;
    if (!SendEdits(*this, [this](const Json &rows) {
            return Client().SaveDistanceTrials(OnSiteScheduleID, CurHeatNo, CurTrialNo, rows);
        }))
        return;
    plSaveResultDistance->hide();
    reloadDistanceSheet();
}

void TResultOnSitePage::btnDistanceNextClick()
{
    if (OnSiteScheduleID == -1 || CurHeatNo <= 0)
        return;
    // The edits belong to the round on screen: moving on first would send them as the next one's.
    if (refusedWhileEditing())
        return;
    // The rounds run 1, 2, 3 and then 1 again.
    CurTrialNo = NextTrialRound(CurTrialNo);
    reloadDistanceSheet();
}

void TResultOnSitePage::edtResultWindValidating()
{
    if (!btnSaveResultWind->isEnabled())
        btnSaveResultWind->setEnabled(true);
}

// Clearing the modified flag comes before the save. A failed save opens a message, which can take
// the focus from the box, and the focus handler would otherwise send the same wind a second time.
void TResultOnSitePage::edtResultWindValidate()
{
    edtResultWind->setModified(false);
    btnSaveResultWindClick();
}

void TResultOnSitePage::btnSaveResultWindClick()
{
    if (OnSiteScheduleID == -1 || CurHeatNo < 1)
        return;
    const QString wind = TrimText(edtResultWind->text());
    // An emptied box sends nothing, so a stored wind cannot be cleared this way.
    if (wind.isEmpty())
        return;
    if (Client().SetHeatWind(OnSiteScheduleID, CurHeatNo, wind) != 0) {
        DM()->ShowMessage(Client().FailureText(QStringLiteral("保存风速")));
        return;
    }
    // The button is switched off on success alone; after a refusal it stays on, and the same text
    // can be sent again.
    btnSaveResultWind->setEnabled(false);
}
