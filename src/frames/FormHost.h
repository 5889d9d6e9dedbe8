#pragma once
// What a work page may ask of the main window: its place on screen, the module libraries'
// tables, the menu, the page switchers and the waiting panel. The main window registers itself
// when created and clears the registration when destroyed; tests register a recording host.
// Pages never link the main window itself.

#include "ModuleApi.h"

#include <QPoint>
#include <QRect>
#include <QString>

class TFormHost
{
public:
    TFormHost() = default;
    TFormHost(const TFormHost &) = delete;
    TFormHost &operator=(const TFormHost &) = delete;
    // A host still registered when it dies leaves no dangling registration.
    virtual ~TFormHost();

    // The registered host; null while there is none (before the main window, after it).
    static TFormHost *Get();
    static void SetFormHost(TFormHost *host);

    // ==== the window ============================================================================

    // Left, top, width and height on screen.
    virtual QRect MainRect() const = 0;
    // Where the page viewport (Viewport3DForm) sits within the window: the main window's left
    // and top plus this plus the page's own positions give a screen point for a popup menu.
    virtual QPoint ViewportPosition() const = 0;

    // ==== module libraries ======================================================================

    // The tables: null while unbound (report) or not loaded (the others). An entry of a table
    // may still be empty; callers test each entry before calling it.
    virtual ReportModuleApi *ReportModule() = 0;
    virtual FingerModuleApi *FingerModule() = 0;
    virtual SchoolModuleApi *SchoolModule() = 0;
    virtual EnrollModuleApi *EnrollModule() = 0;
    virtual void BindReportModule() = 0;
    virtual void LoadFingerModule() = 0;
    virtual void LoadSchoolModule() = 0;
    virtual void LoadEnrollModule() = 0;
    virtual void PlaceSchoolModule() = 0;
    virtual void PlaceEnrollModule() = 0;
    virtual void FreeFingerModule() = 0;
    virtual void FreeSchoolModule() = 0;

    // ==== menu and pages ========================================================================

    virtual void SetMenuCaptions(int userType) = 0;
    // Page switchers: the caller has set the page up with its own set-up operation first.
    virtual void OpenAthletePage() = 0;
    virtual void OpenResultControlPage() = 0;
    virtual void OpenOnSiteResultPage() = 0;
    // verifyKind: 30 competition identity check, 38 bone-age collection, 39 other identity check.
    virtual void OpenVerifyPage(int verifyKind) = 0;
    virtual void OpenResultQueryPage() = 0;
    virtual void OpenCoachPlanPage() = 0;
    virtual void OpenCoachPlanNoticePage() = 0;
    virtual void OpenCoachPlanReviewPage() = 0;
    virtual void OpenCoachPlanReviewNoticePage() = 0;
    // What the results window shows when a switcher above opens it next: the game of its
    // result documents and check-in pages, the game of its on-site page, its notice kind (0-5).
    virtual void SetResultDocGame(int gameId, const QString &gameName) = 0;
    virtual void SetOnSiteGame(int gameId, const QString &gameName) = 0;
    virtual void SetNoticeKind(int kind) = 0;
    virtual void OpenStaffPage() = 0;
    virtual void OpenEntryPage() = 0;
    virtual void OpenSchoolParaPage() = 0;
    virtual void OpenRegistrationParaPage() = 0;
    virtual void OpenJudgeParaPage() = 0;
    virtual void OpenGameRulesPage() = 0;
    virtual void ShowToDoListPage() = 0;
    // Set-up calls of the entry and results windows, forwarded before their switchers.
    virtual void OpenEntryForGame(int userType, const QString &staffID, int gameID, const QString &gameName,
                                  int entryMode, int testMode) = 0;
    virtual void SetCoachPlanSchool(const QString &schoolID, const QString &schoolName) = 0;
    virtual void SetCoachPlanUnit(const QString &unit) = 0;

    // ==== waiting panel =========================================================================

    virtual void ShowWaitingPanel() = 0;
    virtual void HideWaitingPanel() = 0;
    virtual void ShowWaitingSeconds(int progress) = 0;
    // While a page's long work holds it, the window's own buttons (but its close) take no clicks
    // and look it.
    virtual void HoldWindowButtons(bool) {}
};
