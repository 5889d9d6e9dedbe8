/*
 * Stands in for the main window and for two loadable modules, turning what it is asked into lines
 * of text a test can compare. Constructing a TLaunchHost registers it as the form host and fills
 * both module tables with free functions. Page requests go to the host's own Calls; loads,
 * placements and calls through the tables go to the list behind ModuleCalls(), which all hosts
 * share. A table is handed out after its load call has succeeded, so load must come before use.
 */
#pragma once
// A main window that records what the games page asks of it, with module tables whose
// entries record their calls, for the launcher tests.

#include "FormHost.h"

#include <QStringList>

// One line per module call, in order.
inline QStringList &ModuleCalls()
{
    // One list for the whole program, whichever source file includes this header. It outlives the
    // host and nothing here empties it, so a test that compares the complete list has to start
    // from a cleared one.
    static QStringList calls;
    return calls;
}

// Reads up to the terminating zero and copies the text, so the log stays valid after the caller's
// buffer is gone.
inline QString ModuleArg(U16 text)
{
    // A null pointer gets a text of its own, which keeps it apart in the log from an empty string.
    return text ? QString::fromUtf16(text) : QStringLiteral("<null>");
}

class TLaunchHost final : public TFormHost
{
public:
    TLaunchHost();
    // Withdraws the registration without looking at who holds it, so keep one host alive at a
    // time.
    ~TLaunchHost() override { SetFormHost(nullptr); }

    // Starts empty with each host. The order between these entries and those of ModuleCalls() is
    // not recorded.
    QStringList Calls;
    // Whether the library loads when asked.
    bool SchoolPresent = true, EnrollPresent = true;
    // Both start unloaded, so the module getters return null until the matching load call has run.
    bool SchoolLoaded = false, EnrollLoaded = false;
    // The getters return pointers into the host, valid no longer than the host itself.
    SchoolModuleApi School;
    EnrollModuleApi Enroll;

    QRect MainRect() const override { return QRect(10, 20, 1024, 768); }
    QPoint ViewportPosition() const override { return QPoint(0, 36); }
    ReportModuleApi *ReportModule() override { return nullptr; }
    FingerModuleApi *FingerModule() override { return nullptr; }
    SchoolModuleApi *SchoolModule() override { return SchoolLoaded ? &School : nullptr; }
    EnrollModuleApi *EnrollModule() override { return EnrollLoaded ? &Enroll : nullptr; }
    void BindReportModule() override {}
    void LoadFingerModule() override {}
    void LoadSchoolModule() override
    {
        ModuleCalls() << QStringLiteral("LoadSchoolModule");
        // The request is logged first, so a failed load leaves its line too. The flag is copied on
        // each call: setting SchoolPresent to false and loading again makes SchoolModule() return
        // null once more.
        SchoolLoaded = SchoolPresent;
    }
    void LoadEnrollModule() override
    {
        ModuleCalls() << QStringLiteral("LoadEnrollModule");
        EnrollLoaded = EnrollPresent;
    }
    // Goes to the module log rather than to Calls, so a test can check where placing falls among
    // the loads and the table calls.
    void PlaceSchoolModule() override { ModuleCalls() << QStringLiteral("PlaceSchoolModule"); }
    void PlaceEnrollModule() override { ModuleCalls() << QStringLiteral("PlaceEnrollModule"); }
    void FreeFingerModule() override {}
    // Changes no flag and logs nothing; a loaded module stays loaded.
    void FreeSchoolModule() override {}
    void SetMenuCaptions(int) override {}
    void OpenAthletePage() override { Calls << QStringLiteral("OpenAthletePage"); }
    void OpenResultControlPage() override { Calls << QStringLiteral("OpenResultControlPage"); }
    void OpenOnSiteResultPage() override { Calls << QStringLiteral("OpenOnSiteResultPage"); }
    // Written with a space, not brackets: kind 2 is logged as "OpenVerifyPage 2".
    void OpenVerifyPage(int kind) override { Calls << QStringLiteral("OpenVerifyPage %1").arg(kind); }
    void OpenResultQueryPage() override { Calls << QStringLiteral("OpenResultQueryPage"); }
    void OpenCoachPlanPage() override { Calls << QStringLiteral("OpenCoachPlanPage"); }
    void OpenCoachPlanNoticePage() override { Calls << QStringLiteral("OpenCoachPlanNoticePage"); }
    void OpenCoachPlanReviewPage() override { Calls << QStringLiteral("OpenCoachPlanReviewPage"); }
    void OpenCoachPlanReviewNoticePage() override { Calls << QStringLiteral("OpenCoachPlanReviewNoticePage"); }
    void OpenStaffPage() override { Calls << QStringLiteral("OpenStaffPage"); }
    void OpenEntryPage() override { Calls << QStringLiteral("OpenEntryPage"); }
    void OpenSchoolParaPage() override { Calls << QStringLiteral("OpenSchoolParaPage"); }
    void OpenRegistrationParaPage() override { Calls << QStringLiteral("OpenRegistrationParaPage"); }
    void OpenJudgeParaPage() override { Calls << QStringLiteral("OpenJudgeParaPage"); }
    void OpenGameRulesPage() override { Calls << QStringLiteral("OpenGameRulesPage"); }
    void ShowToDoListPage() override { Calls << QStringLiteral("ShowToDoListPage"); }
    void OpenEntryForGame(int userType, const QString &staffID, int gameID, const QString &gameName, int mode,
                          int testMode) override
    {
        Calls << QStringLiteral("OpenEntryForGame(%1,%2,%3,%4,%5,%6)")
                     .arg(userType)
                     .arg(staffID)
                     .arg(gameID)
                     .arg(gameName)
                     .arg(mode)
                     .arg(testMode);
    }
    void SetResultDocGame(int gameID, const QString &gameName) override
    {
        Calls << QStringLiteral("SetResultDocGame(%1,%2)").arg(gameID).arg(gameName);
    }
    void SetOnSiteGame(int gameID, const QString &gameName) override
    {
        Calls << QStringLiteral("SetOnSiteGame(%1,%2)").arg(gameID).arg(gameName);
    }
    void SetNoticeKind(int kind) override { Calls << QStringLiteral("SetNoticeKind(%1)").arg(kind); }
    void SetCoachPlanSchool(const QString &id, const QString &name) override
    {
        // Both texts are filled in by one arg call, so a percent sign in the id is not taken for
        // the second marker.
        Calls << QStringLiteral("SetCoachPlanSchool(%1,%2)").arg(id, name);
    }
    void SetCoachPlanUnit(const QString &unit) override { Calls << QStringLiteral("SetCoachPlanUnit(%1)").arg(unit); }
    void ShowWaitingPanel() override {}
    void HideWaitingPanel() override {}
    void ShowWaitingSeconds(int) override {}
};

namespace launch_host_detail {

// The tables hold plain function pointers, which cannot carry a host along; that is why these
// functions write to the shared list. Both tables use this one, so its line does not tell which
// module was called.
inline void VSC_MODULE_CALL orgServer(U16 host, int32_t port)
{
    ModuleCalls() << QStringLiteral("SetOrgServer(%1,%2)").arg(ModuleArg(host)).arg(port);
}
inline void VSC_MODULE_CALL schoolUser(U16 org, U16 user, U16 staff, U16 school, U16 name)
{
    ModuleCalls() << QStringLiteral("SetUserID(%1,%2,%3,%4,%5)")
                         .arg(ModuleArg(org), ModuleArg(user), ModuleArg(staff), ModuleArg(school), ModuleArg(name));
}
// Logged under the same name as the school module's call but with four values, the last being the
// power as a number. The school table takes the power through SetUserPower instead.
inline void VSC_MODULE_CALL enrollUser(U16 org, U16 user, U16 third, int32_t power)
{
    ModuleCalls() << QStringLiteral("SetUserID(%1,%2,%3,%4)")
                         .arg(ModuleArg(org), ModuleArg(user), ModuleArg(third))
                         .arg(power);
}
inline void VSC_MODULE_CALL title(U16 text)
{
    ModuleCalls() << QStringLiteral("SetTitle(%1)").arg(ModuleArg(text));
}
inline void VSC_MODULE_CALL power(int32_t p)
{
    ModuleCalls() << QStringLiteral("SetUserPower(%1)").arg(p);
}
inline void VSC_MODULE_CALL game(int32_t id, U16 name, U16 year)
{
    ModuleCalls() << QStringLiteral("SetGame(%1,%2,%3)").arg(id).arg(ModuleArg(name), ModuleArg(year));
}
inline void VSC_MODULE_CALL school(U16 id)
{
    ModuleCalls() << QStringLiteral("SetSchoolID(%1)").arg(ModuleArg(id));
}
inline void VSC_MODULE_CALL addon(U16 text)
{
    ModuleCalls() << QStringLiteral("SetQueryAddon(%1)").arg(ModuleArg(text));
}
// The name is a template argument, so each window gets a function of its own that knows what to
// log without being passed anything.
template <const char *Name> void VSC_MODULE_CALL window()
{
    ModuleCalls() << QString::fromLatin1(Name);
}
template <const char *Name> void VSC_MODULE_CALL windowWithMode(int32_t mode)
{
    ModuleCalls() << QStringLiteral("%1(%2)").arg(QLatin1String(Name)).arg(mode);
}

// A string literal cannot be a template argument, so each name needs a named array: GoScore gives
// GoScoreName holding "GoScore".
#define VSC_TEST_WINDOW_NAME(name) inline constexpr char name##Name[] = #name;
VSC_TEST_WINDOW_NAME(GoScore)
VSC_TEST_WINDOW_NAME(GoReport)
VSC_TEST_WINDOW_NAME(GoSystem)
VSC_TEST_WINDOW_NAME(GoGym)
VSC_TEST_WINDOW_NAME(GoMedical)
VSC_TEST_WINDOW_NAME(GoEquipment)
VSC_TEST_WINDOW_NAME(GoAthleteQuery)
VSC_TEST_WINDOW_NAME(GoTotal)
VSC_TEST_WINDOW_NAME(GoResultTest)
VSC_TEST_WINDOW_NAME(GoResultLevel)
VSC_TEST_WINDOW_NAME(GoVerifyGame)
VSC_TEST_WINDOW_NAME(GoFitnessPara)
VSC_TEST_WINDOW_NAME(GoCardPrint)
VSC_TEST_WINDOW_NAME(GoCardLost)
VSC_TEST_WINDOW_NAME(GoEntryQuery)
VSC_TEST_WINDOW_NAME(GoEntry)
VSC_TEST_WINDOW_NAME(GoAttendance)
VSC_TEST_WINDOW_NAME(GoFitnessResult)
VSC_TEST_WINDOW_NAME(GoFitnessResult_School)
VSC_TEST_WINDOW_NAME(GoAthlete_OldVersion)
#undef VSC_TEST_WINDOW_NAME

} // namespace launch_host_detail

inline TLaunchHost::TLaunchHost()
{
    using namespace launch_host_detail;
    // Registers this object, so code that asks for the form host reaches the recorder from here
    // on.
    SetFormHost(this);
    School.SetOrgServer = &orgServer;
    School.SetUserID = &schoolUser;
    School.SetTitle = &title;
    School.SetUserPower = &power;
// For GoScore this expands to School.GoScore = &window<GoScoreName>. The macro argument is both
// the table's field and the logged text, so the two cannot drift apart.
#define VSC_TEST_SCHOOL_WINDOW(name) School.name = &window<name##Name>;
    VSC_TEST_SCHOOL_WINDOW(GoScore)
    VSC_TEST_SCHOOL_WINDOW(GoReport)
    VSC_TEST_SCHOOL_WINDOW(GoSystem)
    VSC_TEST_SCHOOL_WINDOW(GoGym)
    VSC_TEST_SCHOOL_WINDOW(GoMedical)
    VSC_TEST_SCHOOL_WINDOW(GoEquipment)
    VSC_TEST_SCHOOL_WINDOW(GoAthleteQuery)
    VSC_TEST_SCHOOL_WINDOW(GoTotal)
    VSC_TEST_SCHOOL_WINDOW(GoResultTest)
    VSC_TEST_SCHOOL_WINDOW(GoResultLevel)
#undef VSC_TEST_SCHOOL_WINDOW
    Enroll.SetOrgServer = &orgServer;
    Enroll.SetUserID = &enrollUser;
    Enroll.SetTitle = &title;
    Enroll.SetGame = &game;
    Enroll.SetSchoolID = &school;
    Enroll.SetQueryAddon = &addon;
#define VSC_TEST_ENROLL_WINDOW(name) Enroll.name = &window<name##Name>;
    VSC_TEST_ENROLL_WINDOW(GoVerifyGame)
    VSC_TEST_ENROLL_WINDOW(GoFitnessPara)
    VSC_TEST_ENROLL_WINDOW(GoCardPrint)
    VSC_TEST_ENROLL_WINDOW(GoCardLost)
    VSC_TEST_ENROLL_WINDOW(GoEntryQuery)
    VSC_TEST_ENROLL_WINDOW(GoEntry)
    VSC_TEST_ENROLL_WINDOW(GoAttendance)
#undef VSC_TEST_ENROLL_WINDOW
    Enroll.GoFitnessResult = &windowWithMode<GoFitnessResultName>;
    // These entries take a mode, logged in brackets: mode 1 gives "GoFitnessResult_School(1)".
    Enroll.GoFitnessResult_School = &windowWithMode<GoFitnessResult_SchoolName>;
    Enroll.GoAthlete_OldVersion = &windowWithMode<GoAthlete_OldVersionName>;
}
