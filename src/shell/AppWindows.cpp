#include "AppWindows.h"

#include <algorithm>

namespace {

TProgramWindows *programWindows = nullptr;

} // namespace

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

void RenewWorkPages()
{
    if (programWindows)
        programWindows->RenewPages();
}

TProgramWindows::TProgramWindows()
{
    TAppWindows &app = AppWindows();
    // The order is the program's: the login is the first window, the main window the second.
    LoginForm = std::make_unique<TLoginForm>();
    app.LoginForm = LoginForm.get();
    FrmMainForm = std::make_unique<TFrmMainForm>();
    app.FrmMainForm = FrmMainForm.get();
    makePages();
    programWindows = this;
}

TProgramWindows::~TProgramWindows()
{
    if (programWindows == this)
        programWindows = nullptr;
    freePages();
    // Pages of an earlier login still waiting for the event loop go before the main window they sit in.
    while (!retired.isEmpty())
        delete retired.takeLast().data();
    FrmMainForm.reset();
    LoginForm.reset();
}

void TProgramWindows::makePages()
{
    TAppWindows &app = AppWindows();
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

void TProgramWindows::freePages()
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
}

bool TProgramWindows::RetiredPagesGone() const
{
    return std::all_of(retired.cbegin(), retired.cend(), [](const QPointer<TWorkForm> &page) { return page.isNull(); });
}

void TProgramWindows::RenewPages()
{
    retired.removeIf([](const QPointer<TWorkForm> &page) { return page.isNull(); });
    // The last made first, as at the end of the run. A page may be running the handler that ended
    // the login: it retires now and is deleted once that handler has returned.
    const auto retire = [this](auto &page) {
        if (!page)
            return;
        TWorkForm *form = page.release();
        retired << form;
        form->Retire();
    };
    retire(FrmInterfaceTest);
    retire(FrmResult);
    retire(FrmPersonal);
    retire(FrmSchoolPara);
    retire(FrmStaff);
    retire(FrmPara);
    retire(FrmGameList);
    retire(FrmEntry);
    retire(FrmAthlete);
    if (FrmMainForm)
        FrmMainForm->ForgetPages();
    makePages();
}
