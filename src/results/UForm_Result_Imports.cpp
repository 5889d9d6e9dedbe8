// Pasted result tables: import mode, the column choice and kind presets, and the run that
// posts one record per pasted line (one heat record for the heat kind).
#include "UForm_Result.h"

#include "DataModule.h"
#include "EventWatcher.h"
#include "PageRun.h"
#include "PastedImportRules.h"
#include "PastedTable.h"
#include "TextUtil.h"

#include <algorithm>

#include <QAction>
#include <QCheckBox>
#include <QComboBox>
#include <QLabel>
#include <QLayout>
#include <QListWidget>
#include <QPlainTextEdit>
#include <QPushButton>
#include <QScopeGuard>
#include <QScrollArea>
#include <QScrollBar>

using namespace ImportRules;

namespace {

const QString StopQuestion = QStringLiteral("\r\r 是否终止添加后续记录？");

QStringList MemoLines(const QPlainTextEdit *memo)
{
    const QString text = memo->toPlainText();
    return text.isEmpty() ? QStringList() : text.split(u'\n');
}

} // namespace

// The import panel's boxes and buttons, and the document menu's temporary-list items.
void TFrmResult::connectImportPanel()
{
    // pasted imports
    ImportColumnBoxes = {
        chkRankDelegation, chkRankPlace, chkRankResult, chkRecorderType, chkRankAthlete, chkRankGender, chkRankGroup,
        chkRankEvent,      chkRankDate,  chkRankTime,   chkRankRound,    chkRankMatch,   chkRankHeatNo, chkRankLaneNo,
        chkIDCard,         chkEnrollID,  chkBirthday,   chkResultOld,    chkTitles,      chkDetails,    chkPlaces,
        chkNoImport1,      chkNoImport2, chkNoImport3,  chkNoImport4,    chkNoImport5,   chkNoImport6};
    for (QCheckBox *box : std::as_const(ImportColumnBoxes))
        connect(box, &QCheckBox::clicked, this, [this, box](bool checked) { chkRankDelegationChange(box, checked); });
    connect(btnChangeFunc, &QPushButton::clicked, this, [this] { btnChangeFuncClick(); });
    connect(cmbImportType, &QComboBox::currentIndexChanged, this, [this] { cmbImportTypeChange(); });
    connect(btnAddRank, &QPushButton::clicked, this, [this] { btnAddRankClick(); });
    new EventWatcher(Panel7, {QEvent::MouseButtonDblClick}, this, [this](QEvent *) { Panel7DblClick(); });
    sbResultInfo->setFrameShape(QFrame::NoFrame);
    new EventWatcher(sbResultInfo, {QEvent::Resize}, this, [this](QEvent *) { sbResultInfoResize(); });

    // temporary lists
    connect(mRankList_Temp, &QAction::triggered, this, [this] { mRankList_TempClick(); });
    connect(mRecordList_Temp, &QAction::triggered, this, [this] { mRecordList_TempClick(); });
    connect(mRankListFromResult, &QAction::triggered, this, [this] { mRankListFromResultClick(); });
    connect(mRecordListFromResult, &QAction::triggered, this, [this] { mRecordListFromResultClick(); });
}

void TFrmResult::btnChangeFuncClick()
{
    if (ImportMode)
        return;
    plListResults->hide();
    plRankImport->show();
    ImportMode = true;
    // The import panel is taller than the result list it replaces: the floor follows, so the box scrolls
    // instead of squeezing the drop targets below it out of sight.
    sbResultInfoResize();
}

void TFrmResult::chkRankDelegationChange(QCheckBox *box, bool checked)
{
    const QString caption = ColumnCaption(int(ImportColumnBoxes.indexOf(box)));
    if (caption.isEmpty())
        return;
    ImportColumns.removeAll(caption);
    if (checked)
        ImportColumns << caption;
    edtResults->setPlainText(
        PastedTable::WithTitleLine(MemoLines(edtResults), ImportTitleLine(ImportColumns), QStringLiteral(" "))
            .join(u'\n'));
}

void TFrmResult::Panel7DblClick()
{
    // Unticking by code is no user choice: the column list is emptied here, not per box.
    for (QCheckBox *box : std::as_const(ImportColumnBoxes))
        box->setChecked(false);
    ImportColumns.clear();
    edtResults->setPlainText(
        PastedTable::WithTitleLine(MemoLines(edtResults), ImportTitleLine({}), QStringLiteral(" ")).join(u'\n'));
}

void TFrmResult::cmbImportTypeChange()
{
    const int kind = cmbImportType->currentIndex();
    for (int c = 0; c < ImportColumnBoxes.size(); ++c)
        ImportColumnBoxes[c]->setEnabled(ColumnEnabled(c, kind));
}

void TFrmResult::sbResultInfoResize()
{
    const int height = sbResultInfo->height();
    const int width = sbResultInfo->width();
    const int margin = height <= 680 ? 16 : 2;
    // A floor, not a fixed size: the panels' own minimum still wins, and the box scrolls then. An explicit
    // minimum hides the layout's own, so both are taken. A fixed floor taller than a small screen's box would
    // push the catalogue and the lists, which stretch with the panel, across its lower edge: the panel takes
    // the box's height and its lists give up room first.
    const QSize needed = plResultInfo->layout()->minimumSize();
    const int floorHeight = height - 2;
    // A box that scrolls down leaves its scroll bar's width less for the panel, or it would scroll sideways too.
    // A wrapped caption's lines make the panel's minimum depend on its width, which the layout's minimum omits.
    const int neededHeight =
        std::max(needed.height(), plResultInfo->heightForWidth(std::max(width - margin, needed.width())));
    const int bar = neededHeight > floorHeight ? sbResultInfo->verticalScrollBar()->sizeHint().width() : 0;
    plResultInfo->setMinimumSize(std::max(width <= 1000 ? 1000 : width - margin - bar, needed.width()),
                                 std::max(floorHeight, needed.height()));
}

void TFrmResult::btnAddRankClick()
{
    if (ImportRunning)
        return;
    const QStringList lines = MemoLines(edtResults);
    if (lines.size() < 2)
        return;
    TDM *dm = DM();
    const int kind = cmbImportType->currentIndex();
    if (const QString refusal = RunRefusal(kind, NodeScheduleNo, cmbGameSport->currentIndex() != -1, ImportColumns);
        !refusal.isEmpty()) {
        dm->ShowMessage(refusal);
        return;
    }
    if (dm->ConfirmYesNo(QStringLiteral("是否确实要导入所有的成绩信息？\r\r该操作具有风险，请谨慎操作！")) != 6)
        return;

    bool stopped = false;
    {
        ImportRunning = true;
        const auto restore = qScopeGuard([this] { ImportRunning = false; });
        // Declared after the guard: the clicks made meanwhile are dropped before a second run may start.
        // The page is greyed while lines go out, and they go for the user who started the run.
        TPageRun run(tabResultDoc, *dm);
        run.SetWords(PastedTable::PastedWords());
        run.SetDoneLead(FinalMessage(kind) + QStringLiteral("\r\r"));
        dm->FunctionPass = dm->GetFunctionPass();
        ImportTarget target{NodeOrgID, NodeGameID, NodeSportID, NodeScheduleNo, run.StaffID(), dm->FunctionPass};
        HeatAssembly heat;
        // The lines read into the heat of kind 1, which go in with it or not at all.
        QList<int> inHeat;
        auto askStop = [dm, &run](const QString &text) {
            const bool chosen = dm->ConfirmYesNo(text + StopQuestion) == 6;
            if (chosen)
                run.ChooseStop();
            return chosen;
        };
        const int first = lines[0].contains(QStringLiteral("【")) ? 1 : 0;
        QList<int> rows;
        for (int r = first; r < lines.size(); ++r)
            if (!lines[r].contains(QStringLiteral("【")) && !TrimText(lines[r]).isEmpty())
                rows << r - first + 1;
        run.ExpectRows(rows);
        RunTally &tally = run.Tally();
        for (int r = first; r < lines.size() && !stopped; ++r) {
            const int item = tally.IndexOfRow(r - first + 1);
            if (item < 0)
                continue;
            const QString &raw = lines[r];
            const std::optional<PastedLine> line = ParsePastedLine(raw, ImportColumns);
            if (!line) {
                if (!run.PassOver(item))
                    stopped = true;
                continue;
            }
            if (!run.GoOn()) {
                stopped = true;
                break;
            }
            dm->FunctionPass = dm->GetFunctionPass();
            target.pass = dm->FunctionPass;
            int order = 0;
            if (kind == 1 || kind == 9) {
                const Check check = kind == 1 ? heat.Take(*line) : heat.TakeOrder(*line, order);
                if (check.kind == Check::Ask) {
                    tally.Failed(item);
                    stopped = askStop(raw + check.text);
                    continue;
                }
                if (check.kind == Check::Stop) {
                    tally.Failed(item);
                    run.ChooseStop();
                    dm->ShowMessage(raw + check.text);
                    stopped = true;
                    continue;
                }
            }
            if (kind == 1) {
                inHeat << item;
                lbTarget1_Title->setText(QStringLiteral("已导入第") + QString::number(r) + QStringLiteral("行数据！"));
                continue;
            }
            const bool sent = dm->CallInterface(KindInterface(kind), RecordUrl(kind, target),
                                                LineRecord(kind, *line, target, order)) != nullptr;
            if (sent)
                tally.Went(item);
            else
                tally.Failed(item);
            if (!run.Live()) {
                stopped = true;
                break;
            }
            if (!sent) {
                stopped = askStop(raw + dm->FailedOrUnknown(KindAct(kind), FailureText(kind)) + dm->GetLastMessage());
                continue;
            }
            lbTarget1_Title->setText(QStringLiteral("已导入第") + QString::number(r) + QStringLiteral("行数据！"));
        }
        // The lanes read go out as one heat record, also when a line stopped the run; a heat left
        // half read by a close or by leaving the page is not sent: its lines stay out.
        if (kind == 1 && !inHeat.isEmpty() && !run.Interrupted() && run.GoOn()) {
            const bool sent = dm->CallInterface(KindInterface(1), RecordUrl(1, target), heat.Record(target)) != nullptr;
            for (int item : std::as_const(inHeat))
                sent ? tally.Went(item) : tally.Failed(item);
            if (!sent) {
                if (run.Live())
                    dm->ShowMessage(dm->FailedOrUnknown(KindAct(1), QStringLiteral("添加成绩数据失败！\r")) +
                                    dm->GetLastMessage());
                stopped = true;
            }
        }
        if (run.Stopped())
            stopped = true;
        run.Finish();
    }
    if (stopped)
        return;
    if (kind == 3)
        cmbGameSportChange();
    else
        dm->LoadResultDocList(ListSchdules, NodeOrgID, NodeGameID, NodeSportID, NodeScheduleID, 3);
}
