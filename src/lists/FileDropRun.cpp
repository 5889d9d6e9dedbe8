#include "FileDropRun.h"

#include "DataModule.h"
#include "SheetImportFrame.h"

bool TFileDropRun::Start(TDM &session, bool pageBusy)
{
    // The busy import words are for a file dropped while files are imported; a page's other run
    // (pasted rows, say) is no file import.
    if (session.FileDropRunning || session.SheetImportRunning) {
        session.ShowMessage(SheetImport::BusyMessage);
        return false;
    }
    if (pageBusy) {
        session.ShowMessage(BusyWork::WorkDropRefusal);
        return false;
    }
    session.FileDropRunning = true;
    dm = &session;
    orgID = session.OrgID;
    staffID = session.StaffID;
    stopped = false;
    return true;
}

bool TFileDropRun::GoOn() const
{
    return dm && !stopped && dm->OrgID == orgID && dm->StaffID == staffID;
}

void TFileDropRun::Finish()
{
    if (!dm)
        return;
    dm->FileDropRunning = false;
    dm = nullptr;
}
