/*
 * Supplies a do-nothing implementation of the main window interface, so a page can call its host
 * without opening anything. Construction and destruction set and clear the global registration. In
 * between, module getters answer null and the remaining actions return at once, unless a derived
 * class overrides them.
 */
#pragma once
// A main window for page tests: registered while it lives, with no modules and no pages.
// Tests override what they watch (the fingerprint module's table and loader).

#include "FormHost.h"

class QuietFormHost : public TFormHost
{
public:
    // Registration happens before a derived class's members exist, so calls made during its
    // construction still reach the versions here.
    QuietFormHost() { SetFormHost(this); }
    // Clears the registration whoever holds it, so keep one host alive at a time: with two,
    // destroying either leaves none registered.
    ~QuietFormHost() override { SetFormHost(nullptr); }

    // A fixed size keeps layout independent of the real screen; QPoint() below is (0, 0), the same
    // origin.
    QRect MainRect() const override { return QRect(0, 0, 1024, 768); }
    QPoint ViewportPosition() const override { return QPoint(); }
    ReportModuleApi *ReportModule() override { return nullptr; }
    FingerModuleApi *FingerModule() override { return nullptr; }
    SchoolModuleApi *SchoolModule() override { return nullptr; }
    EnrollModuleApi *EnrollModule() override { return nullptr; }
    void BindReportModule() override {}
    void LoadFingerModule() override {}
    void LoadSchoolModule() override {}
    // Loading changes nothing, so EnrollModule() is still null afterwards, just as after a failed
    // load.
    void LoadEnrollModule() override {}
    void PlaceSchoolModule() override {}
    void PlaceEnrollModule() override {}
    void FreeFingerModule() override {}
    void FreeSchoolModule() override {}
    void SetMenuCaptions(int) override {}
    void OpenAthletePage() override {}
    void OpenResultControlPage() override {}
    void OpenOnSiteResultPage() override {}
    void OpenVerifyPage(int) override {}
    void OpenResultQueryPage() override {}
    void OpenCoachPlanPage() override {}
    void OpenCoachPlanNoticePage() override {}
    void OpenCoachPlanReviewPage() override {}
    void OpenCoachPlanReviewNoticePage() override {}
    void SetResultDocGame(int, const QString &) override {}
    void SetOnSiteGame(int, const QString &) override {}
    void SetNoticeKind(int) override {}
    void OpenStaffPage() override {}
    void OpenEntryPage() override {}
    void OpenSchoolParaPage() override {}
    void OpenRegistrationParaPage() override {}
    void OpenJudgeParaPage() override {}
    void OpenGameRulesPage() override {}
    void ShowToDoListPage() override {}
    void OpenEntryForGame(int, const QString &, int, const QString &, int, int) override {}
    void SetCoachPlanSchool(const QString &, const QString &) override {}
    void SetCoachPlanUnit(const QString &) override {}
    void ShowWaitingPanel() override {}
    void HideWaitingPanel() override {}
    void ShowWaitingSeconds(int) override {}
};
