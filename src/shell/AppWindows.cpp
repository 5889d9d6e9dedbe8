#include "AppWindows.h"

TAppWindows &AppWindows()
{
    static TAppWindows windows;
    return windows;
}

QList<TWorkForm *> WorkPages()
{
    const TAppWindows &app = AppWindows();
    QList<TWorkForm *> pages;
    for (TWorkForm *page :
         std::initializer_list<TWorkForm *>{app.FrmAthlete, app.FrmEntry, app.FrmGameList, app.FrmPara, app.FrmStaff,
                                            app.FrmSchoolPara, app.FrmPersonal, app.FrmResult, app.FrmInterfaceTest})
        if (page)
            pages << page;
    return pages;
}

void ForgetUserOnEveryPage()
{
    for (TWorkForm *page : WorkPages())
        page->ForgetUser();
    if (TFrmMainForm *main = AppWindows().FrmMainForm)
        main->ForgetUser();
}

TProgramWindows::TProgramWindows()
{
    TAppWindows &app = AppWindows();
    // The order is the program's: the login is the first window, the main window the second.
    LoginForm = std::make_unique<TLoginForm>();
    app.LoginForm = LoginForm.get();
    FrmMainForm = std::make_unique<TFrmMainForm>();
    app.FrmMainForm = FrmMainForm.get();
    FrmAthlete = std::make_unique<TFrmAthlete>();
    app.FrmAthlete = FrmAthlete.get();
    FrmEntry = std::make_unique<TFrmEntry>();
    app.FrmEntry = FrmEntry.get();
    FrmGameList = std::make_unique<TFrmGameList>();
    app.FrmGameList = FrmGameList.get();
    FrmPara = std::make_unique<TFrmPara>();
    app.FrmPara = FrmPara.get();
    FrmStaff = std::make_unique<TFrmStaff>();
    app.FrmStaff = FrmStaff.get();
    // The games page's launchers set these two pages up directly.
    FrmGameList->AthleteForm = FrmAthlete.get();
    FrmGameList->StaffForm = FrmStaff.get();
    FrmSchoolPara = std::make_unique<TFrmSchoolPara>();
    app.FrmSchoolPara = FrmSchoolPara.get();
    FrmPersonal = std::make_unique<TFrmPersonal>();
    app.FrmPersonal = FrmPersonal.get();
    FrmResult = std::make_unique<TFrmResult>();
    app.FrmResult = FrmResult.get();
    FrmInterfaceTest = std::make_unique<TFrmInterfaceTest>();
    app.FrmInterfaceTest = FrmInterfaceTest.get();
}

TProgramWindows::~TProgramWindows()
{
    FrmInterfaceTest.reset();
    FrmResult.reset();
    FrmPersonal.reset();
    FrmSchoolPara.reset();
    FrmStaff.reset();
    FrmPara.reset();
    FrmGameList.reset();
    FrmEntry.reset();
    FrmAthlete.reset();
    FrmMainForm.reset();
    LoginForm.reset();
}
