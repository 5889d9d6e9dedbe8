#pragma once
// The program's windows, created at start-up in a fixed order. The login and main windows live to
// the end; the work pages belong to a login and are made anew for the next (see RenewWorkPages).
// Every window finds the others here.

#include "FrmMain.h"
#include "UForm_Athlete.h"
#include "UForm_Entry.h"
#include "UForm_GameList.h"
#include "UForm_InterfaceTest.h"
#include "UForm_Para.h"
#include "UForm_Personal.h"
#include "UForm_Result.h"
#include "UForm_SchoolPara.h"
#include "UForm_Staff.h"
#include "ULogin.h"

#include <QPointer>
#include <memory>

struct TAppWindows
{
    QPointer<TLoginForm> LoginForm;
    QPointer<TFrmMainForm> FrmMainForm;
    QPointer<TFrmAthlete> FrmAthlete;
    QPointer<TFrmEntry> FrmEntry;
    QPointer<TFrmGameList> FrmGameList;
    QPointer<TFrmPara> FrmPara;
    QPointer<TFrmStaff> FrmStaff;
    QPointer<TFrmSchoolPara> FrmSchoolPara;
    QPointer<TFrmPersonal> FrmPersonal;
    QPointer<TFrmResult> FrmResult;
    QPointer<TFrmInterfaceTest> FrmInterfaceTest;
};

// The windows of this run; empty entries before they are created and after they are freed.
TAppWindows &AppWindows();

// The work pages that exist now, in the program's order.
QList<TWorkForm *> WorkPages();
// A log-out, another user's login or an organisation switch: the work pages of the login that
// ends, and all they own, go, and the program makes them anew as at start-up, so every user meets
// the pages the program starts with. What outlives a login does so on purpose: the saved login
// (the login window and the settings), the machine's settings and the cached logos (the data
// module, the working directory), and the window itself with the module libraries bound for the run.
void RenewWorkPages();

// Creates the windows in the program's order (the data module must exist) and frees them in
// the reverse order.
class TProgramWindows
{
public:
    TProgramWindows();
    ~TProgramWindows();
    TProgramWindows(const TProgramWindows &) = delete;
    TProgramWindows &operator=(const TProgramWindows &) = delete;

    // The work pages of this login retire (TWorkForm::Retire) and new ones take their places; the
    // main window forgets the pages it hosted.
    void RenewPages();
    // Every page of an ended login has been deleted.
    bool RetiredPagesGone() const;

    std::unique_ptr<TLoginForm> LoginForm;
    std::unique_ptr<TFrmMainForm> FrmMainForm;
    std::unique_ptr<TFrmAthlete> FrmAthlete;
    std::unique_ptr<TFrmEntry> FrmEntry;
    std::unique_ptr<TFrmGameList> FrmGameList;
    std::unique_ptr<TFrmPara> FrmPara;
    std::unique_ptr<TFrmStaff> FrmStaff;
    std::unique_ptr<TFrmSchoolPara> FrmSchoolPara;
    std::unique_ptr<TFrmPersonal> FrmPersonal;
    std::unique_ptr<TFrmResult> FrmResult;
    std::unique_ptr<TFrmInterfaceTest> FrmInterfaceTest;

private:
    void makePages();
    void freePages();

    // Pages of an ended login that the event loop has not deleted yet.
    QList<QPointer<TWorkForm>> retired;
};
