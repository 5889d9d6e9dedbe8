// Results pasted into the game-result page's memo: free-form lines recognised by their words,
// or rows read by the columns the boxes name; and the athlete line a double click adds.
#include "AthleteGameResults.h"

#include "AthletePageLink.h"
#include "UrlPath.h"

#include "DataModule.h"
#include "GameResultRules.h"
#include "ListItemData.h"
#include "PageRun.h"
#include "PastedTable.h"
#include "SubRecordRules.h"
#include "TextUtil.h"

#include <QCheckBox>
#include <QComboBox>
#include <QLineEdit>
#include <QListWidget>
#include <QPlainTextEdit>
#include <QProgressBar>
#include <QScopeGuard>
#include <QTreeWidget>

namespace {

// The memo's text as lines, blank ones included, so a line's index is its position in the memo.
// Both imports and the title rebuild read the memo through it.
QStringList MemoLines(const QPlainTextEdit *memo)
{
    const QString text = memo->toPlainText();
    // Splitting an empty string gives one empty line, not none; the empty list returned here is
    // what lets btnAddResultClick stop on an empty memo.
    return text.isEmpty() ? QStringList() : text.split(QLatin1Char('\n'));
}

QString ComboChoice(const QComboBox *combo)
{
    // With no item selected the index is -1, and the text is then ignored even if the box shows
    // some.
    return combo->currentIndex() >= 0 ? combo->currentText() : QString();
}

const QString StopQuestion = QStringLiteral("\r\r 是否终止添加后续记录？");
const QString RowAct = QStringLiteral("添加成绩数据");
const QString RowFailed = QStringLiteral("\r添加成绩数据失败！\r");
const QString ImportQuestion = QStringLiteral("是否确实要导入所有的成绩信息？\r\r该操作具有风险，请谨慎操作！");

} // namespace

// Sends the memo line by line as free-form results, or hands over to ImportGameResults once a
// column box has been changed. The game's name, class, address and date come from the header
// fields for every line, so all four must be filled before anything is sent.
void TAthleteGameResults::btnAddResultClick()
{
    const QStringList lines = MemoLines(edtResults);
    if (lines.isEmpty())
        return;
    if (ResultTitleChosen) {
        ImportGameResults();
        return;
    }
    TDM &d = dm();
    if (cmbGameClass->currentIndex() < 0) {
        d.ShowMessage(QStringLiteral("请先选择赛事类别！"));
        return;
    }
    if (edtGameName->text().isEmpty() || edtGameDate->text().isEmpty() || edtGameAddr->text().isEmpty()) {
        d.ShowMessage(QStringLiteral("请先输入赛事信息！"));
        return;
    }
    // 6 is the yes answer. Here it lets the import start; at the question after a failed line the
    // same value ends it.
    if (d.ConfirmYesNo(ImportQuestion) != 6)
        return;
    d.FunctionPass = d.LoadFunctionPass(d.OrgID, d.StaffID);
    // The query bar's sport goes with each result; without one the key is left out.
    const std::optional<QString> sport = Page.QuerySport()->currentIndex() >= 0
                                             ? std::optional<QString>(Page.QuerySport()->currentText())
                                             : std::nullopt;
    QProgressBar *progress = Page.RunProgress();
    progress->setRange(0, static_cast<int>(lines.size()));
    progress->setValue(0);
    progress->show();
    // Hides the bar on every way out below, including the early returns inside the loop.
    const auto hideBar = qScopeGuard([progress] { progress->hide(); });
    TPageRun run(progress, d);
    run.SetWords(PastedTable::PastedWords());
    // The lines sent, numbered as the page counts them below the title.
    const int first = SubRecords::IsScoreTitle(lines[0]) ? 1 : 0;
    // Row numbers count from 1 below a leading title, and blank or repeated title lines keep their
    // number without being expected. A title, a result, a blank and a result give rows 1 and 3.
    QList<int> rows;
    for (int i = first; i < lines.size(); ++i)
        if (!SubRecords::IsScoreTitle(lines[i]) && !TrimText(lines[i]).isEmpty())
            rows << i - first + 1;
    run.ExpectRows(rows);
    for (int i = first; i < lines.size(); ++i) {
        const QString &line = lines[i];
        // The same number formula as above finds the line's place in the tally; a negative one
        // means the line was not expected and is passed over. The two formulas must change
        // together.
        const int item = run.Tally().IndexOfRow(i - first + 1);
        if (item < 0)
            continue;
        if (!run.GoOn())
            return;
        const QStringList cells = SubRecords::ScoreRowCells(line);
        // Fewer than four cells cannot make a result: the line is tallied as skipped, with no
        // request and no question.
        if (cells.size() < 4) {
            run.Tally().Skipped(item);
            continue;
        }
        // The parse comes first, because the four header values then overwrite whatever it put in
        // those fields.
        ResultLine result = ParseFreeFormCells(cells);
        result.gameName = TrimText(edtGameName->text());
        result.gameClass = cmbGameClass->currentText();
        result.gameAddress = TrimText(edtGameAddr->text());
        result.gameDate = TrimText(edtGameDate->text());
        d.GetFunctionPass();
        const Json body =
            GameResultRequest({d.IsSchoolOrg != 0, run.OrgID(), d.FunctionPass, Page.PageSchoolID()}, result, sport);
        const bool sent =
            d.CallInterface(QStringLiteral("APP_School_Add_Result"), UrlPath({run.StaffID()}), body) != nullptr;
        // The outcome is tallied before Live is asked, so a line whose call was made counts even
        // when the run has ended meanwhile.
        if (sent)
            run.Tally().Went(item);
        else
            run.Tally().Failed(item);
        if (!run.Live())
            return;
        // Only a failed line asks whether to stop; any answer but yes goes on with the next line.
        if (!sent &&
            d.ConfirmYesNo(line + d.FailedOrUnknown(RowAct, RowFailed) + d.GetLastMessage() + StopQuestion) == 6) {
            run.ChooseStop();
            return;
        }
        progress->setValue(i + 1);
    }
    run.Finish();
    if (Page.PageMode() == 9)
        Page.ReloadGameTree(true);
    else
        RefreshGameResults(Page.ShownAthleteID());
}

// Each change of a column box updates the chosen columns and rewrites the memo's title line to
// match. From then on btnAddResultClick reads the memo by columns.
void TAthleteGameResults::chkGameSportChange(QCheckBox *box)
{
    PastedTable::ApplyTitleChange(ResultColumns, box->text(), box->isChecked());
    edtResults->setPlainText(
        PastedTable::RebuildTitleLine(MemoLines(edtResults), ResultColumns, QStringLiteral(" "), QStringLiteral(" "))
            .join(QLatin1Char('\n')));
    ResultTitleChosen = true;
}

// Reads the rows below the title by the chosen columns. A game class, game name or sport without a
// column must come from its box or field; the athlete has no such substitute, so that column is
// required.
void TAthleteGameResults::ImportGameResults()
{
    const QStringList lines = MemoLines(edtResults);
    // A single line can only be the title, so there is no row to import.
    if (lines.size() <= 1)
        return;
    TDM &d = dm();
    const auto refuse = [&d](const char *message) { d.ShowMessage(QString::fromUtf8(message)); };
    if (cmbGameClass->currentIndex() < 0 && !chkGameType->isChecked())
        return refuse("请先选择赛事类别！");
    if (edtGameName->text().isEmpty() && !chkGameName->isChecked())
        return refuse("请先输入赛事名称及相关信息！");
    if (!ResultColumns.contains(chkGameAthlete->text()))
        return refuse("导入的资料项必须包含有运动员姓名！");
    // The athlete column counts towards the four, so it needs at least three others beside it.
    if (ResultColumns.size() < 4)
        return refuse("选择的资料项太少！");
    if (!chkGameSport->isChecked() && cmbSport_GameResult->currentIndex() < 0)
        return refuse("请先选择导入项目！");
    if (d.ConfirmYesNo(ImportQuestion) != 6)
        return;

    QProgressBar *progress = Page.RunProgress();
    progress->setRange(0, static_cast<int>(lines.size()));
    progress->setValue(0);
    progress->show();
    progress->repaint();
    d.FunctionPass = d.LoadFunctionPass(d.OrgID, d.StaffID);
    // A copy, so that ticking a box during the run cannot shift the columns under rows still to be
    // sent.
    const QStringList titles = ResultColumns;
    TPageRun run(progress, d);
    run.SetWords(PastedTable::PastedWords());
    // Said only when a line went in: a run whose every line failed or was passed over is no
    // finished import.
    run.SetDoneLead(QStringLiteral("导入完成！"));
    // The callbacks hold references to this function's locals, so the loop must not be kept after
    // it returns.
    PastedTable::RowLoop loop;
    loop.Run = &run;
    loop.Progress = [progress](int value) { progress->setValue(value); };
    loop.Name = [&](const QStringList &cells) { return PastedTable::CellOf(titles, cells, chkGameAthlete->text()); };
    loop.SendRow = [&](int, const QString &raw, const QStringList &cells) {
        // A chosen column gives its cell; an unchosen one the header's value or nothing.
        const auto cell = [&](const QCheckBox *box) { return PastedTable::CellOf(titles, cells, box->text()); };
        const auto chosen = [&](const QCheckBox *box) { return titles.contains(box->text()); };
        ResultLine line;
        line.athlete = cell(chkGameAthlete);
        // The choice goes by the column, not by the cell: a blank cell in a chosen column does not
        // fall back to the header's value.
        line.gameName = chosen(chkGameName) ? cell(chkGameName) : TrimText(edtGameName->text());
        line.gameClass = chosen(chkGameType) ? cell(chkGameType) : ComboChoice(cmbGameClass);
        line.gameAddress = chosen(chkGameAddress) ? cell(chkGameAddress) : TrimText(edtGameAddr->text());
        const QString date = chosen(chkGameDate) ? cell(chkGameDate) : TrimText(edtGameDate->text());
        // The year cell is read separately from the date, so it is combined with a header date as
        // well as with a date column.
        line.gameDate = ComposeGameDate(date, cell(chkGameYear));
        DeriveGenderGroupEvent(cell(chkGameGender), cell(chkGameGroup), cell(chkGameEvent), line);
        DeriveResultPlace(cell(chkGameResult), cell(chkGamePlace), line);
        line.coach = cell(chkGameCoach);
        line.record = cell(chkGameRecord);
        line.remark = cell(chkGameRemark);
        const QString sport = chosen(chkGameSport) ? cell(chkGameSport) : ComboChoice(cmbSport_GameResult);
        const Json body =
            GameResultRequest({d.IsSchoolOrg != 0, run.OrgID(), d.FunctionPass, Page.PageSchoolID()}, line, sport);
        const bool sent =
            d.CallInterface(QStringLiteral("APP_School_Add_Result"), UrlPath({run.StaffID()}), body) != nullptr;
        // Once the run is no longer live the row's outcome is still reported, but no question is
        // put to the user.
        if (!run.Live())
            return sent ? PastedTable::RowResult::Sent : PastedTable::RowResult::Failed;
        if (!sent &&
            d.ConfirmYesNo(raw + d.FailedOrUnknown(RowAct, RowFailed) + d.GetLastMessage() + StopQuestion) == 6)
            return PastedTable::RowResult::StopChosen;
        return sent ? PastedTable::RowResult::Sent : PastedTable::RowResult::Failed;
    };
    const PastedTable::RunEnd end = PastedTable::RunPastedRows(lines, loop);
    run.Finish();
    progress->hide();
    // A stopped import leaves the listing and the sport choice as they are.
    if (end.Stopped)
        return;
    if (Page.PageMode() == 9) {
        Page.ReloadGameTree(false);
        // With the sport cleared, the next import without a sport column is refused until one is
        // chosen again.
        cmbSport_GameResult->setCurrentIndex(-1);
    } else {
        RefreshGameResults(Page.ShownAthleteID());
    }
}

// Passes the athlete on as "name|athleteid", the form edtResult_AthleteNameDblClick also writes. A
// memo gets it as a new line ending in a tab, ready for the next cell to be typed.
void TAthleteGameResults::ListAthletesDblClick()
{
    QListWidgetItem *item = Page.ItemList()->currentItem();
    if (!item)
        return;
    const QString text =
        ItemValue(item, QStringLiteral("name")) + QStringLiteral("|") + ItemValue(item, QStringLiteral("athleteid"));
    QWidget *page = Page.ShownPage();
    if (page == tabGameResult) {
        if (!plGameResultEntry->isHidden()) {
            // A name already in the field is kept, and a disabled entry is left alone.
            if (edtResult_AthleteName->text().isEmpty() && plGameResultInfo->isEnabled())
                edtResult_AthleteName->setText(text);
        } else {
            edtResults->appendPlainText(text + QStringLiteral("\t"));
        }
        return;
    }
    // The score pages' memos, where those pages are built.
    const std::pair<const char *, const char *> memos[] = {{"tabCultrueResult", "edtCulture"},
                                                           {"tabCultureResult_Enroll", "edtCulture_Enroll"},
                                                           {"tabTestResult", "edtTestResult"},
                                                           {"tabOutlineResult", "edtOutlineResult"}};
    // Pages and memos are found by object name exactly as spelled in the table; after a rename the
    // double click would do nothing and report nothing.
    for (const auto &[memoPage, name] : memos)
        if (page && page->objectName() == QLatin1String(memoPage))
            if (auto *memo = page->findChild<QPlainTextEdit *>(QString::fromLatin1(name)))
                memo->appendPlainText(text + QStringLiteral("\t"));
}
