// The program's entry: the data module first, then every window in the program's order, then
// the event loop until the program ends.
#include "AppWindows.h"
#include "DataModule.h"
#include "DialogService.h"
#include "ProgramLocale.h"
#include "UserActs.h"
#include "WheelScroll.h"

#include <QApplication>
#include <exception>

namespace {

void showException(const QString &text)
{
    DialogService::Instance().ShowMessage(text);
}

} // namespace

int main(int argc, char **argv)
{
    // It knows the user's acts: a 否 holds until the act is over (UserActs.h).
    UserInput::ActsApp<QApplication> app(argc, argv);
    // The windows end the program themselves: the login's close and the main window's exit.
    app.setQuitOnLastWindowClosed(false);
    UseProgramLocale(app);
    SubstituteWindowsFonts();
    LetWheelScrollPages();
    // A paste without text never reaches a field, and a key's release reaches only the window its
    // press came to: the frames install these rules on every application as it is created
    // (PasteGuard.h, KeyOwners.h).
    try {
        TDM dm;
        dm.DataModuleCreate();
        TProgramWindows windows;
        windows.LoginForm->show();
        app.exec();
    } catch (const std::exception &error) {
        showException(QString::fromLocal8Bit(error.what()));
    } catch (...) {
        showException(QString());
    }
    return 0;
}
