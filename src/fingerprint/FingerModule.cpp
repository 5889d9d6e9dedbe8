/*
 * Stands between the host and the single fingerprint window. Callbacks, position, server and user
 * id go into a static record and also to the window if there is one; makeForm replays the record
 * into a new window. Device choice, athlete, title and the take and match calls are not kept and
 * do nothing without a window, so the host creates the window, picks the device and sets the
 * athlete before it starts work. QuitForm destroys the window and leaves the record, while Reset
 * clears both.
 */
#include "FingerModule.h"

#include <QCoreApplication>
#include <QPointer>

namespace FingerModule {

namespace {

QPointer<TFingerForm> &form()
{
    static QPointer<TFingerForm> current;
    return current;
}

// The window tells the module it is gone.
void formFreed()
{
    // The window calls this from its FormClose, before it is hidden and deleted. A window whose
    // deletion waits for the event loop is thus already forgotten, and the next ShowForm builds a
    // new one.
    form() = nullptr;
}

void makeForm()
{
    if (form())
        return;
    auto *created = new TFingerForm();
    form() = created;
    const Settings &s = State();
    created->SetFreedNotifier(&formFreed);
    if (s.AfterFormShow)
        created->SetAfterFormShow(s.AfterFormShow);
    if (s.AfterFormHide)
        created->SetAfterFormHide(s.AfterFormHide);
    if (s.AfterWorkStart != 0)
        created->SetAfterWorkStart(s.AfterWorkStart);
    if (s.AfterWorkEnd)
        created->SetAfterWorkEnd(s.AfterWorkEnd);
    if (s.AfterMatchOK)
        created->SetAfterMatchOK(s.AfterMatchOK);
    if (s.AfterMatchFail)
        created->SetAfterMatchFail(s.AfterMatchFail);
    if (s.AfterVerifyOK != 0)
        created->SetAfterVerifyOK(s.AfterVerifyOK);
    if (s.AfterVerifyFail != 0)
        created->SetAfterVerifyFail(s.AfterVerifyFail);
    // Replaces the 240 by 320 size the window gave itself; untouched settings ask for 190 by 320
    // at 200, 100.
    created->SetPosition(s.Left, s.Top, s.Width, s.Height);
    created->SetOrgServer(s.ServerHost, s.ServerPort);
    created->SetUserID(s.UserID);
    // The window is closed with the application that hosts it.
    if (QCoreApplication *app = QCoreApplication::instance())
        QObject::connect(app, &QCoreApplication::aboutToQuit, created, [] { QuitForm(); });
}

} // namespace

Settings &State()
{
    static Settings settings;
    return settings;
}

TFingerForm *Form()
{
    return form().data();
}

void Reset()
{
    // The window goes first: its close can run the host's hide callback, and whatever that stores
    // in the settings is then wiped as well.
    QuitForm();
    State() = Settings();
}

void CreateForm()
{
    makeForm();
}

void ShowForm()
{
    makeForm();
    form()->show();
}

void CloseForm()
{
    if (form())
        form()->HideIfVisible();
}

void QuitForm()
{
    if (TFingerForm *current = form()) {
        // Cleared before the close, so a host callback that runs during it and calls QuitForm
        // again finds no window here.
        form() = nullptr;
        current->CloseAndFree(true);
    }
    // Also frees an earlier window that closed itself, for example by its hide button, and still
    // waits for the event loop.
    TFingerForm::FreeClosedForm();
}

void SetTitle(const QString &text)
{
    if (form())
        form()->SetTitleText(text);
}

void SetAfterFormShow(FingerFormCallback callback)
{
    State().AfterFormShow = callback;
    if (form())
        form()->SetAfterFormShow(callback);
}

void SetAfterFormHide(FingerFormCallback callback)
{
    State().AfterFormHide = callback;
    if (form())
        form()->SetAfterFormHide(callback);
}

void SetAfterWorkStart(int32_t value)
{
    State().AfterWorkStart = value;
    if (form())
        form()->SetAfterWorkStart(value);
}

void SetAfterWorkEnd(FingerWorkEndCallback callback)
{
    State().AfterWorkEnd = callback;
    if (form())
        form()->SetAfterWorkEnd(callback);
}

void SetAfterMatchOK(FingerMatchHandler callback)
{
    State().AfterMatchOK = callback;
    if (form())
        form()->SetAfterMatchOK(callback);
}

void SetAfterMatchFail(FingerMatchHandler callback)
{
    State().AfterMatchFail = callback;
    if (form())
        form()->SetAfterMatchFail(callback);
}

void SetAfterVerifyOK(int32_t value)
{
    State().AfterVerifyOK = value;
    if (form())
        form()->SetAfterVerifyOK(value);
}

void SetAfterVerifyFail(int32_t value)
{
    State().AfterVerifyFail = value;
    if (form())
        form()->SetAfterVerifyFail(value);
}

void SetPosition(int left, int top, int width, int height)
{
    Settings &s = State();
    s.Left = left;
    s.Top = top;
    s.Width = width;
    s.Height = height;
    if (form())
        form()->SetPosition(left, top, width, height);
}

void SetOrgServer(const QString &host, int port)
{
    State().ServerHost = host;
    State().ServerPort = port;
    if (form())
        form()->SetOrgServer(host, port);
}

void SetUserID(const QString &userID)
{
    State().UserID = userID;
    if (form())
        form()->SetUserID(userID);
}

void SetLocalIP(const QString &address)
{
    State().LocalIP = address;
}

void SetFingerType(int deviceKind)
{
    if (form())
        form()->SetFingerType(deviceKind);
}

void SetAthlete(const QString &athleteID, const QString &athleteName, const QString &staffID, const QString &orgID)
{
    if (form())
        form()->SetAthlete(athleteID, athleteName, staffID, orgID);
}

void StartTake(const QString &athleteID, const QString &athleteName, int fingerNo)
{
    if (form())
        form()->StartTake(athleteID, athleteName, fingerNo);
}

// The window can close itself inside this call, when the server call fails or the verification
// does not start, so Form() may be null afterwards.
void StartMatch(const QString &athleteID, const QString &athleteName)
{
    if (form())
        form()->StartMatch(athleteID, athleteName);
}

void StartTakeByImage(const QString &athleteID, const QString &athleteName, const QString &fingerName,
                      const QString &picture)
{
    if (form())
        form()->StartTakeByImage(athleteID, athleteName, fingerName, picture);
}

} // namespace FingerModule
