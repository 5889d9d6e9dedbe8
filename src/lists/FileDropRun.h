#pragma once
// One drop of files at a time. A drop of several files sends them one after another and lets
// events through between them, so a second drop, a log-out or a change of page can come in the
// middle: a second drop is refused with the importers' busy words, and the run ends after its
// current file once its page stops it or the session is no longer the one it started in.

#include <QString>

class TDM;

class TFileDropRun
{
public:
    // Starts a run for the session's organisation and user; false, with the reason shown, while
    // another drop or an import runs, or while the page has a run of its own (pageBusy).
    bool Start(TDM &dm, bool pageBusy);
    // Before the next file: the run was not stopped and the same user is still logged in.
    bool GoOn() const;
    void Finish();
    // The page was left or the user logged out: the run ends after its current file.
    void Stop() { stopped = true; }
    // The organisation the run's files go to, as it was when the run started.
    const QString &OrgID() const { return orgID; }

private:
    TDM *dm = nullptr;
    QString orgID, staffID;
    bool stopped = false;
};
