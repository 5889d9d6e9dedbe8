#pragma once
// A run of cloud calls a page starts on a click: pasted rows, ticked athletes, imported lines.
// It runs through BusyWork, so the page is greyed but for its close, what the user clicks meanwhile
// is dropped and a close is asked between two rows. It sends for the organisation and user of the
// session it started in, taken once, and ends after its current row once its page is left
// (another page, a log-out, a change of organisation, the program's end) or the session holds
// another login.

#include "BusyWork.h"

#include <QPointer>
#include <QString>

class QWidget;
class TDM;
class TWorkForm;

class TPageRun
{
public:
    // page: any widget of the page at work.
    TPageRun(QWidget *page, TDM &dm);
    TPageRun(const TPageRun &) = delete;
    TPageRun &operator=(const TPageRun &) = delete;

    // Before each row: the windows repaint, a close made meanwhile is asked. False once the user
    // chose to stop, the page was left or the session changed: the run ends here.
    bool GoOn();
    // After a call came back: false when the page was left or the session changed meanwhile, so
    // that nothing the page showed is touched and nothing more is sent.
    bool Live() const;
    // Lets the windows repaint (a bar moved, say) and drops the input made since.
    void Pump() { work.Pump(); }
    // The run is over: the input made until now is dropped and the page is given back.
    void Finish() { work.Finish(); }

    // The organisation and user the run sends for, as they were when it started.
    const QString &OrgID() const { return orgID; }
    const QString &StaffID() const { return staffID; }

private:
    BusyWork work;
    QPointer<TWorkForm> form;
    const bool onPage;
    quint64 leftAtStart = 0;
    TDM *dm;
    const QString orgID, staffID;
    bool stopped = false;
};
