#pragma once
// A run of cloud calls a page starts on a click: pasted rows, ticked athletes, imported lines.
// It runs through BusyWork, so the page is greyed but for its close, what the user clicks meanwhile
// is dropped and a close is asked between two rows. It sends for the organisation and user of the
// session it started in, taken once, and ends after its current row once its page is left
// (another page, a log-out, a change of organisation, the program's end) or the session holds
// another login.
//
// A run that names the rows it goes through (ExpectRows, ExpectNames) shows how far it is at the
// foot of its page and, however it ends (its last row, a stop chosen at a failed row, the page's
// close, the main window's close, the page left), says in its page's words what went in, what
// failed, what was passed over and what was never reached: at once, or, for a page left, when the
// user comes back to it. Nothing is said to another login.

#include "BusyWork.h"
#include "CallSeries.h"
#include "RunTally.h"

#include <QElapsedTimer>
#include <QFrame>
#include <QLabel>
#include <QPointer>
#include <QProgressBar>
#include <QString>

class TDM;
class TWorkForm;

class TPageRun
{
public:
    // page: any widget of the page at work.
    TPageRun(QWidget *page, TDM &dm);
    // Ends the run where the caller has not (see Finish).
    ~TPageRun();
    TPageRun(const TPageRun &) = delete;
    TPageRun &operator=(const TPageRun &) = delete;

    // Before each row: the windows repaint, a close made meanwhile is asked. False once the user
    // chose to stop, the page was left or the session changed: the run ends here.
    bool GoOn();
    // An item passed over without a call: counted, and now and then the windows repaint and a
    // close is asked as GoOn does, so that a long stretch of such items freezes nothing. False
    // once the run is to end (after this item).
    bool PassOver(int item);
    // After a call came back: false when the page was left or the session changed meanwhile, so
    // that nothing the page showed is touched and nothing more is sent.
    bool Live() const;
    // Lets the windows repaint (a bar moved, say) and drops the input made since.
    void Pump() { work.Pump(); }
    // The run is over: the input made until now is dropped and the page is given back; a run
    // that named its rows says its line (or the line given).
    void Finish();
    void Finish(const QString &line);

    // The organisation and user the run sends for, as they were when it started.
    const QString &OrgID() const { return orgID; }
    const QString &StaffID() const { return staffID; }

    // ---- what the run says of its rows ----
    void SetWords(const RunWords &words) { tally.SetWords(words); }
    void ExpectRows(const QList<int> &rows);
    void ExpectNames(const QStringList &names);
    RunTally &Tally() { return tally; }
    const RunTally &Tally() const { return tally; }
    // The user answered a failed row's question with yes.
    void ChooseStop() { stopChosen = true; }
    // Ended before its last row: a stop chosen, a close, the page left or the session changed.
    bool Stopped() const;
    // Ended by a close, the page left or the session changed: the page is not to be reloaded,
    // nor anything more sent or shown for it. A close made during the last item is asked here,
    // so that the page it closes is not filled first.
    bool Interrupted() const;
    // Stopped with items never reached: a stop after the last item left nothing out.
    bool LeftOut() const;
    // The session still holds the login the run started in (its page may have been left).
    bool SameSession() const { return sameSession(); }
    // What a run that went to its end says before its counts ("导入完成！"), when something went in
    // and nothing failed: a lead over failed rows reads as a run that went well.
    void SetDoneLead(const QString &lead) { doneLead = lead; }
    // Why the rows failed, when the code that sent them tells it only by its return: said at the
    // end of the run's own line, never in a box of its own beside it.
    void SetReason(const QString &why) { seriesWhy = why; }
    // What the run did before its rows and says first at every end ("已清除原有小项，").
    void SetLead(const QString &lead) { this->lead = lead; }
    // The run's progress and its line go to this label of the page, which says them while the
    // page stays in view (no bar is laid over the page then).
    void SayIn(QLabel *label) { sayIn = label; }
    // The run's progress goes to this bar of the page ("n/m" of its rows), shown while the run goes
    // and hidden at its end before its line is said: the page shows one progress, none laid over it.
    void ShowIn(QProgressBar *bar) { showIn = bar; }
    // The question a close puts during this run, where a stop leaves more than rows not sent.
    void SetCloseQuestion(const QString &question) { work.SetCloseQuestion(question); }
    // The run imports files: a file dropped meanwhile is refused with the busy import words.
    void ImportsFiles() { work.ImportsFiles(); }
    // Hooks that make a series sent below the page (a sheet in batches) rows of this run; the
    // reason of a failed batch ends its line.
    CallSeries::Hooks SeriesHooks();
    // The rows the run is sending now ("第3行", a batch's "第52至101行"), as its counts name them;
    // empty when it names no rows. What a write of the run is about when it names nothing itself.
    QString CurrentRows() const;
    // Writes that name nothing themselves are about the rows of the run at work, else what the
    // page or window in view shows (WritesAbout.h). Set up by the first page, run or named window.
    static void NameUnnamedWrites();
    // The runs inside this one (a file's import in a drop of files) leave their lines in their
    // labels, where this one reads them, and say nothing aloud: this one says them, once. A run
    // inside without a label says its own.
    void GathersLines() { gathers = true; }
    // The line as it stands: the lead or the stop, then the counts.
    QString EndText() const;

private:
    void showProgress();
    void say(const QString &line);
    bool pageLeft() const;
    bool keptWrite() const;
    bool sameSession() const;
    // A run around this one says its line for it.
    bool lineGathered() const { return enclosing && (enclosing->gathers || enclosing->lineGathered()); }

    mutable BusyWork work;
    QPointer<QWidget> page;
    QPointer<TWorkForm> form;
    const bool onPage;
    quint64 leftAtStart = 0;
    TDM *dm;
    const QString orgID, staffID;
    bool stopped = false;
    bool stopChosen = false;
    bool finished = false;
    // A write of the run was kept from going over the user's typing (TInterfaceFunc::WriteKept).
    mutable bool writeKept = false;
    // Since the windows were last let through (GoOn).
    QElapsedTimer lastLook;
    RunTally tally;
    QString doneLead;
    QString lead;
    // Why a batch of the series below failed.
    QString seriesWhy;
    // The batch of the series below on its way: its first item and its size (0: none).
    int sendingFrom = 0;
    int sendingCount = 0;
    // A row has begun (GoOn): a write before the first is about none of them.
    bool rowsBegun = false;
    TPageRun *const enclosing;
    bool gathers = false;
    QPointer<QLabel> sayIn;
    QPointer<QProgressBar> showIn;
    QPointer<QFrame> progressPanel;
    QPointer<QLabel> progressText;
    QPointer<QProgressBar> progressBar;
};
