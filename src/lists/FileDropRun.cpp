#include "FileDropRun.h"

#include "DataModule.h"
#include "SheetImportFrame.h"

bool TFileDropRun::Start(TDM &session, bool pageBusy)
{
    if (session.FileDropRunning || session.SheetImportRunning || pageBusy) {
        session.ShowMessage(SheetImport::BusyMessage);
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
