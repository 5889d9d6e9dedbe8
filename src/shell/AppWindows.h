#pragma once
// The program's windows, created once at start-up in a fixed order and alive to the end.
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
// Every page and the main window forget what they showed of the user (a log-out, another user).
void ForgetUserOnEveryPage();

// Creates the windows in the program's order (the data module must exist) and frees them in
// the reverse order.
class TProgramWindows
{
public:
    TProgramWindows();
    ~TProgramWindows();
    TProgramWindows(const TProgramWindows &) = delete;
    TProgramWindows &operator=(const TProgramWindows &) = delete;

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
};
