/*
 * Turns one game item's fields and the user's flag and power into a plan of buttons, panels,
 * captions and QR texts; it fills in data and touches no widget. ReadGameItem reads the item from
 * its JSON, and PlanDashboard then runs its steps on one shared DashboardPlan: QR texts, drop
 * target, buttons, statistics. That order counts, because the QR step may clear the entry address
 * the later steps test. Planner picks the buttons by game type, user flag and power, and Placer
 * records them in column and grid, so the order of its calls decides where a button stands.
 */
#include "Dashboard.h"

#include "GameButtons.h"
#include "TextUtil.h"

#include <QUrl>
#include <initializer_list>

namespace {

QString itemText(const Json &data, const char *key)
{
    const Json *value = data.is_object() ? FindKey(data, QString::fromLatin1(key)) : nullptr;
    return value ? JsonText(*value) : QString();
}

// The first key's number when its text is not empty, else the second's.
int eitherInt(const Json &data, const char *first, const char *second)
{
    // The test is on the text, not the number: a first key of "0" gives 0 and the second key is
    // left unread, even when it holds 1.
    return itemText(data, first).isEmpty() ? GameItemInt(data, second) : GameItemInt(data, first);
}

bool oneOf(int value, std::initializer_list<int> values)
{
    for (int v : values)
        if (v == value)
            return true;
    return false;
}

// Places buttons as the dashboard does: column slots at 20 + 44 n, the grid in placing order.
class Placer
{
public:
    explicit Placer(DashboardPlan &plan)
        : p(plan)
    {}

    // The next free column slot. column() moves it on, guns79 sets it to leave a gap, and
    // widthRule reads it as the slots used so far, gaps included.
    int n = 0;

    void column(const QString &name)
    {
        // Slots 0, 1 and 2 lie at y = 20, 64 and 108. The slot is spent before the name is looked
        // up, so a button placed again leaves its old slot empty and the buttons after it do not
        // move up.
        const int y = 20 + 44 * n;
        ++n;
        for (auto &slot : p.column) {
            if (slot.first == name) {
                slot.second = y; // placed again: the button moves to its newer slot
                return;
            }
        }
        p.column.append({name, y});
    }
    void grid(const QString &name)
    {
        if (!p.grid.contains(name))
            p.grid << name;
    }
    // Both twins; a grid button without a column twin goes to the grid alone.
    void place(const QString &gridName)
    {
        // The rules name grid buttons, and the column name comes from ColumnTwinOf. A column
        // button that is to stand without that grid button, or beside another one, goes through
        // column() and grid() directly.
        const QString twin = ColumnTwinOf(gridName);
        if (!twin.isEmpty())
            column(twin);
        grid(gridName);
    }
    void gridSlot(const QString &gridName)
    {
        column(gridName);
        grid(gridName);
    }
    void widthRule(int gridHeight)
    {
        // Each row counts 52, fractions kept: a height of 520 gives 10 rows, so the width becomes
        // 320 from n = 9 on; 540 gives about 10.4, so from n = 10. Above 10 slots it is 320 at any
        // height. Call it after the last button is placed, since it reads n.
        const double rows = double(gridHeight) / (48 + 4);
        if (n + 1 >= rows || n > 10)
            p.gridWidth = 320;
    }

private:
    DashboardPlan &p;
};

// For one use: fill() adds to the plan it was given and clears nothing, so a second call would
// place buttons after those of the first. The item, session and plan are held by reference and
// must outlive it; `at` writes to the same plan as `p`.
class Planner
{
public:
    Planner(const GameItemValues &item, const DashboardSession &session, DashboardPlan &plan)
        : v(item)
        , s(session)
        , p(plan)
        , at(plan)
    {}

    void fill(int gridHeight);

private:
    const GameItemValues &v;
    const DashboardSession &s;
    DashboardPlan &p;
    Placer at;

    int uf() const { return s.userFlag; }
    int pw() const { return s.userPower; }
    bool anyReport() const { return v.newReport != 0 || v.confirmReport != 0 || v.annualReport != 0; }
    void conditionIfReports()
    {
        if (anyReport())
            p.showCondition = true;
    }
    void athleteReports()
    {
        if (v.newReport != 0)
            at.grid(QStringLiteral("gbtnReport_Athlete_New"));
        if (v.confirmReport != 0)
            at.grid(QStringLiteral("gbtnReport_Athlete_Confirm"));
        if (v.annualReport != 0)
            at.grid(QStringLiteral("gbtnReport_Athlete"));
    }
    void schoolReports()
    {
        // ReadGameItem folds the athlete and school keys into the same fields, so these are the
        // values athleteReports tests too. annualReport adds no button here but still counts in
        // anyReport().
        if (v.newReport != 0)
            at.grid(QStringLiteral("gbtnReport_School_New"));
        if (v.confirmReport != 0)
            at.grid(QStringLiteral("gbtnReport_School_Confirm"));
    }
    void declareOrQuery()
    {
        // Places just one button: declaring wins over querying, an enablequery of exactly 2 picks
        // the enrol query, and anything else, 0 included, still gets the plain query.
        if (v.enabledeclare != 0)
            at.place(QStringLiteral("gbtnAthleteDeclare"));
        else if (v.enablequery == 2)
            at.place(QStringLiteral("gbtnAthleteQuery_Enroll"));
        else
            at.place(QStringLiteral("gbtnAthleteQuery"));
    }
    void approveOrQuery22()
    {
        // Powers 7 and 8 fall between the two tests: with enableapprove at 1, powers 6 and 9 get
        // the approve button while 7 and 8 get the query.
        if (v.enableapprove >= 1 && (pw() == 6 || pw() >= 9))
            at.place(QStringLiteral("gbtnAthleteApprove"));
        else
            at.place(QStringLiteral("gbtnAthleteQuery"));
    }
    void mangeAndDeclare()
    {
        at.place(QStringLiteral("gbtnAthleteMange"));
        at.place(QStringLiteral("gbtnAthleteDeclare"));
    }
    void qrPanels(bool competition)
    {
        // The entry address decides. With it, panel 2 shows the address, and panel 1 joins only
        // when there is a code text. Without it, only a competition with an info address gets
        // panel 1 and its button. The callers run this last, so that button comes after the
        // others.
        if (!p.entryWebAddress.isEmpty()) {
            if (!p.qrCodeText.isEmpty()) {
                p.qrDraw1 = p.qrCodeText;
                p.showQr1 = true;
            }
            p.qrDraw2 = p.entryWebAddress;
            p.showQr2 = true;
        } else if (competition && !p.gameInfoAddress.isEmpty()) {
            at.place(QStringLiteral("gbtnResultInfo"));
            p.qrDraw1 = p.gameInfoAddress;
            p.showQr1 = true;
        }
    }

    void athleteRegistration85();
    void registrationPeriod99();
    void sportsSchool98();
    void schools92();
    void registeredAthletes91();
    void coaches88();
    void judges87();
    void administration89();
    void guns79();
    void competition();
    void gameConditions();
};

void Planner::athleteRegistration85()
{
    // Flag 22 can get three athlete buttons while enableenroll is set: manage, declare, then
    // approve or query. Flag 20 gets manage whether or not it is set, and flag 24 gets school
    // reports without the condition. Other flags get nothing.
    if (uf() == 20) {
        at.place(QStringLiteral("gbtnAthleteMange"));
        at.place(v.enableapprove >= 1 ? QStringLiteral("gbtnAthleteApprove") : QStringLiteral("gbtnAthleteQuery"));
        schoolReports();
        conditionIfReports();
    } else if (uf() == 22) {
        if (v.enableenroll > 0)
            mangeAndDeclare();
        approveOrQuery22();
        schoolReports();
        conditionIfReports();
    } else if (uf() == 24) {
        if (v.enableenroll > 0)
            mangeAndDeclare();
        else
            declareOrQuery();
        schoolReports();
    }
}

void Planner::registrationPeriod99()
{
    // Has to come before the next test, which matches flag 20 as well: an enrollathletetype of 16
    // gives that flag approve or query in place of the manage and declare buttons.
    if (uf() == 20 && v.enrollathletetype == 16) {
        at.place(v.enableapprove >= 1 ? QStringLiteral("gbtnAthleteApprove") : QStringLiteral("gbtnAthleteQuery"));
        if (pw() > 5)
            at.column(QStringLiteral("btnReport_Enroll"));
        athleteReports();
        conditionIfReports();
    } else if (oneOf(uf(), {20, 24, 34})) {
        if (v.enableenroll > 0)
            mangeAndDeclare();
        else
            declareOrQuery();
        athleteReports();
        conditionIfReports();
    } else if (uf() == 22) {
        if (v.enableenroll > 0)
            mangeAndDeclare();
        approveOrQuery22();
        if (pw() > 5)
            at.column(QStringLiteral("btnReport_Enroll"));
        athleteReports();
        conditionIfReports();
    } else if (uf() == 23) {
        if (v.enableenroll > 0)
            at.place(QStringLiteral("gbtnAthleteMange"));
        else if (v.enablequery == 2)
            at.place(QStringLiteral("gbtnAthleteQuery_Enroll"));
        else
            at.place(QStringLiteral("gbtnAthleteQuery"));
    } else if (uf() == 30) {
        if (v.enableenroll > 0)
            at.place(QStringLiteral("gbtnAthleteDeclare"));
        else
            declareOrQuery();
        athleteReports();
    }
    // By now prepareQrTexts has cleared the entry address for flags other than 20, 22, 30 and 34,
    // so flags 23 and 24 get no QR panel here.
    qrPanels(false);
}

void Planner::sportsSchool98()
{
    const bool school = s.orgFuncType == 6;
    if (uf() == 23) {
        if (v.enableenroll > 0)
            at.place(QStringLiteral("gbtnAthleteSchool"));
        at.place(QStringLiteral("gbtnAthleteGameResult"));
        if (pw() > 2 && v.enableapprove > 0)
            at.place(QStringLiteral("gbtnApproveAthleteSchool"));
        if (school && pw() > 2) {
            at.place(QStringLiteral("gbtnSchoolTeam"));
            at.place(QStringLiteral("gbtnCoachSchool"));
        }
        at.place(QStringLiteral("gbtnCoachPlan"));
    } else if (uf() == 30) {
        // Powers 3 to 5 are no manager: with school false they get the school report and the
        // school query, plus whatever the item's enable flags open. With school true, a power
        // above 5 collects the medical and technical buttons of powers 1 and 0 besides its own.
        const bool manager = pw() == 2 || pw() > 5;
        if (v.enableenroll > 0)
            at.place(QStringLiteral("gbtnAthleteSchool"));
        if (manager)
            at.place(QStringLiteral("gbtnAthleteGameResult"));
        if (pw() == 1 || (school && pw() > 5))
            at.place(QStringLiteral("gbtnAthleteMedical"));
        if (pw() == 0 || (school && pw() > 5))
            at.place(QStringLiteral("gbtnAthleteTechincal"));
        if (manager) {
            at.place(QStringLiteral("gbtnCoachSchool"));
            // Column and grid get differently named buttons here, so the pair is placed by hand
            // instead of through place().
            at.column(QStringLiteral("btnCoachPlanQuery_School"));
            at.grid(QStringLiteral("gbtnCoachPlan"));
        }
        if (school && pw() > 5)
            at.place(QStringLiteral("gbtnSchoolTeam"));
        if (v.enableapprove > 0)
            at.place(QStringLiteral("gbtnApproveAthleteSchool"));
        if (v.enablequery > 0)
            at.place(QStringLiteral("gbtnAthleteQuery"));
        if (pw() > 1)
            at.place(QStringLiteral("gbtnReport_School"));
        if (pw() > 8) {
            at.place(QStringLiteral("gbtnApproveCoach"));
            at.place(QStringLiteral("gbtnApproveSchool"));
        }
        if (pw() > 1 && !school)
            at.place(QStringLiteral("gbtnAthleteQuery_School"));
        if (manager) {
            at.place(QStringLiteral("gbtnSchoolPara"));
            at.place(QStringLiteral("gbtnSchoolStaff"));
            if (!school) {
                at.place(QStringLiteral("gbtnSchoolbusiness"));
                at.place(QStringLiteral("gbtnSchoolScore"));
                at.place(QStringLiteral("gbtnSchoolReport"));
            }
        }
        if (v.enableattendance && !school) {
            p.showConditionSchool = true;
            at.place(QStringLiteral("gbtnSchoolAttendance"));
            at.place(QStringLiteral("gbtnReportAttendance"));
        }
    }
}

void Planner::schools92()
{
    // These settings and the first three buttons hold for any user flag; only 22 gets more, by
    // power. Power 8 gets the report and the coach plan query but not the approvals, which start
    // at 9.
    p.infoType = 2;
    p.showConditionSchool = true;
    p.conditionSchoolHeight = 60;
    p.showQuerySchool = true;
    at.place(QStringLiteral("gbtnAthleteSchool"));
    at.place(QStringLiteral("gbtnCoachSchool"));
    at.place(QStringLiteral("gbtnSchoolStaff"));
    if (uf() == 22)
        at.place(QStringLiteral("gbtnReport_School"));
    if (uf() == 22 && pw() > 8) {
        at.place(QStringLiteral("gbtnApproveCoach"));
        at.place(QStringLiteral("gbtnApproveSchool"));
        at.place(QStringLiteral("gbtnSchoolPara"));
        at.place(QStringLiteral("gbtnSchoolbusiness"));
    }
    if (uf() == 22 && pw() > 7)
        at.place(QStringLiteral("gbtnCoachPlanQuery_School"));
}

void Planner::registeredAthletes91()
{
    at.place(QStringLiteral("gbtnAthleteQuery"));
    if (uf() == 22) {
        // impowerflag opens one thing per power: the card buttons at power 5, the manage button at
        // power 6. Above 8 both come without it.
        if ((pw() == 5 && v.impowerflag != 0) || pw() > 8) {
            at.place(QStringLiteral("gbtnCardPrint"));
            at.place(QStringLiteral("gbtnCardLost"));
        }
        if (pw() > 5) {
            at.place(QStringLiteral("gbtnReport_Enroll"));
            p.showCondition = true;
        } else if (pw() == 3 || pw() == 4) {
            at.place(QStringLiteral("gbtnReport_Enroll"));
        }
        if (pw() > 8) {
            at.place(QStringLiteral("gbtnAthleteMange"));
            at.place(QStringLiteral("gbtnAthleteBoneAge"));
        } else if (pw() == 6 && v.impowerflag != 0) {
            at.place(QStringLiteral("gbtnAthleteMange"));
        }
        // Power 5 is left out here, as it is from the enrol report above. Power 3 passes but can
        // get only the bone age button, and that only with enableboneage set.
        if (pw() > 5 || pw() == 4 || pw() == 3) {
            if (pw() != 3)
                at.place(QStringLiteral("gbtnVerify_NoGame"));
            if (v.enableboneage != 0)
                at.place(QStringLiteral("gbtnVerify_Boneage"));
        }
    } else if (uf() == 20 || uf() == 34) {
        at.place(QStringLiteral("gbtnReport_Declare"));
        p.showCondition = true;
    }
    athleteReports();
}

void Planner::coaches88()
{
    if (uf() == 22 && pw() > 5) {
        at.place(QStringLiteral("gbtnApproveCoachEnroll"));
        at.place(QStringLiteral("gbtnCoachPlanQuery"));
        p.showCondition = true;
    } else if ((uf() == 20 || uf() == 34) && pw() >= 2) {
        at.place(QStringLiteral("gbtnCoachEnroll"));
        at.place(QStringLiteral("gbtnCoachPlanQuery"));
        p.showCondition = true;
    } else if (uf() == 23) {
        at.place(QStringLiteral("gbtnCoachEnroll"));
        if (s.orgFuncType != 6)
            at.place(QStringLiteral("gbtnCoachPlanTemplate"));
        at.place(QStringLiteral("gbtnCoachPlan"));
    } else if (uf() == 27 || uf() == 0) {
        if (v.enableenroll != 0)
            at.gridSlot(QStringLiteral("gbtnCoachAdd"));
        if (v.enablequery != 0)
            at.place(QStringLiteral("gbtnCoachEnroll"));
    }
    if (v.enablecoachreport != 0)
        at.grid(QStringLiteral("gbtnReport_Coach"));
    qrPanels(false);
}

void Planner::judges87()
{
    if (uf() == 22 && pw() > 5) {
        if (v.enableapprove != 0)
            at.place(QStringLiteral("gbtnApproveJudgeEnroll"));
        p.showCondition = true;
    } else if ((uf() == 20 || uf() == 34) && pw() > 1) {
        if (v.enableenroll != 0)
            at.place(QStringLiteral("gbtnJudgeEnroll"));
        // With both flags set the button is placed twice: the grid keeps one entry, while a column
        // twin, if there is one, uses two slots and stays in the later. Starting from n = 0, that
        // is y = 64.
        if (v.enablequery != 0)
            at.place(QStringLiteral("gbtnJudgeEnroll"));
        p.showCondition = true;
    } else if (oneOf(uf(), {27, 23, 0})) {
        if (v.enableenroll != 0)
            at.gridSlot(QStringLiteral("gbtnJudgeAdd"));
        if (v.enablequery != 0)
            at.place(QStringLiteral("gbtnJudgeEnroll"));
    }
    // The order of these rows is the buttons' order in the grid. They depend on the item's flags
    // alone, whatever the user's flag and power, and take no column slot.
    const std::pair<int, const char *> judgeButtons[] = {
        {v.enablejudgeentry, "gbtnJudgeEntry2"},     {v.enablejudgerecommend, "gbtnJudgeEntry"},
        {v.enablejudgedesignate, "gbtnJudgeEntry1"}, {v.enablejudgeapply, "gbtnJudgeApply"},
        {v.enablejudgecancel, "gbtnJudgeCancel"},    {v.enablejudgeconfirm, "gbtnJudgeConfirm"},
        {v.enablejudgeresume, "gbtnJudgeResume"},
    };
    for (const auto &[flag, name] : judgeButtons)
        if (flag != 0)
            at.grid(QString::fromLatin1(name));
    if (uf() == 22 && pw() > 5)
        at.grid(QStringLiteral("gbtnJudgePara"));
    if (v.enablejudgereport != 0)
        at.grid(QStringLiteral("gbtnReport_Judge"));
    qrPanels(false);
}

void Planner::administration89()
{
    const bool unitUser = oneOf(uf(), {20, 34, 24});
    if (uf() == 22 && pw() > 7)
        at.place(QStringLiteral("gbtnApproveOrg"));
    p.showAddNewGame = uf() == 22 && pw() > 8;
    // The rights do not add up: a power above 8 gets the unit approval only, powers 6 to 8 the two
    // others.
    if (unitUser && pw() > 8) {
        at.place(QStringLiteral("gbtnApproveUnit"));
    } else if (unitUser && pw() >= 6) {
        at.place(QStringLiteral("gbtnApproveDeclare"));
        at.place(QStringLiteral("gbtnApproveCoachNoSchool"));
    }
    const int ft = s.orgFuncType;
    // The first match wins, and the organisation's kind comes before the user's power: an
    // orgFuncType of 6 with an orgType of 9 gives gbtnEnroll_Para alone, even to flag 22 with
    // power 9. That user gets both buttons only when the first three tests fail.
    if (ft == 10) {
        at.place(QStringLiteral("gbtnUnitPara_Gun"));
    } else if (ft == 0 || ft == 6) {
        at.place(QStringLiteral("gbtnEnroll_Para"));
    } else if (s.orgType >= 8) {
        at.place(QStringLiteral("gbtnEntry_Para"));
    } else if (uf() == 22 && pw() > 8) {
        at.place(QStringLiteral("gbtnEnroll_Para"));
        at.place(QStringLiteral("gbtnEntry_Para"));
    } else if (unitUser && pw() > 8) {
        at.place(QStringLiteral("gbtnEnroll_Para"));
    }
}

void Planner::guns79()
{
    if (uf() == 20) {
        // Column and grid are filled apart because their last two buttons stand in opposite order.
        // The five slots run from y = 20 to 196, so a column twin of the approve button below
        // lands at 240.
        for (const char *name :
             {"btnAthleteManage_Gun", "btnGunManage", "btnGunBuyPlan", "btnReport_Gun", "btnUnitPara_Gun"})
            at.column(QString::fromLatin1(name));
        for (const char *name :
             {"gbtnAthleteManage_Gun", "gbtnGunManage", "gbtnGunBuyPlan", "gbtnUnitPara_Gun", "gbtnReport_Gun"})
            at.grid(QString::fromLatin1(name));
        if (pw() > 8)
            at.place(QStringLiteral("gbtnApproveDeclare"));
    } else if (uf() == 22) {
        at.n = 1; // the first slot stays empty
        for (const char *name : {"gbtnAthleteManage_Gun", "gbtnGunManage", "gbtnGunBuyPlan", "gbtnReport_Gun"})
            at.place(QString::fromLatin1(name));
        p.showCondition = true;
    }
}

void Planner::gameConditions()
{
    if (v.enablerule_sport != 0) {
        p.loadRuleSports = true;
        p.showConditionRule = true;
    }
    if (v.enablenotice_sport != 0) {
        p.loadNoticeSports = true;
        p.showConditionNotice = true;
    }
    // For gametype 0 the report button and the clear request still stand, while loading the sports
    // and showing the condition are both set to false.
    if (v.enablereport != 0) {
        at.grid(QStringLiteral("gbtnReport_Game"));
        p.clearGameSport = true;
        p.loadGameSports = v.gametype != 0;
        p.showConditionGame = v.gametype != 0;
    }
    // Reached only for user flags 20, 22, 24, 30 and 34, whose branches call this method; for the
    // others the three menu flags keep the plan's defaults.
    p.menuRule = v.enablerule != 0;
    p.menuNotice = v.enablenotice != 0;
    p.menuGuide = v.enableguide != 0;
}

void Planner::competition()
{
    const bool entry = v.enableentry > 0;
    // Works the other way round from the enable flags: 0 leaves the entry query on, so an item
    // without the key has it.
    const bool entryQuery = v.disableentryquery == 0;
    switch (uf()) {
    case 0:
        if (v.enableenroll >= 1)
            at.place(QStringLiteral("gbtnAddAthlete"));
        break;
    case 20:
    case 24:
    case 30:
    case 34:
        if (v.enableenroll > 0)
            at.place(QStringLiteral("gbtnAddAthlete"));
        else if (v.enablequery > 0)
            at.gridSlot(QStringLiteral("gbtnAthleteQuery"));
        if (entry) {
            at.place(QStringLiteral("gbtnGameEntry"));
            at.column(QStringLiteral("btnEntryOld"));
        }
        if (entryQuery)
            at.place(QStringLiteral("gbtnGameEntryQuery"));
        // Stands between the placements on purpose: it can add the game report to the grid, which
        // keeps the order of these calls.
        gameConditions();
        if (entry)
            at.place(QStringLiteral("gbtnGameStaff"));
        if (v.enablejudge > 0)
            at.grid(QStringLiteral("gbtnJudgeEntry"));
        if (uf() == 24 && v.gametype == 30)
            at.grid(QStringLiteral("gbtnDeclareGameApprove"));
        if (v.gameclass < 48)
            at.place(QStringLiteral("gbtnResultQuery"));
        if (v.enableentrytest != 0)
            at.grid(QStringLiteral("gbtnGameEntryTest"));
        break;
    case 21:
        if (v.enablemodify > 0 || v.enablequery > 0)
            at.place(QStringLiteral("gbtnModifyAthlete"));
        if (entry)
            at.place(QStringLiteral("gbtnGameEntry"));
        break;
    case 22: {
        p.showAddNewGame = pw() > 8;
        if (v.enableapprove > 0 || v.enablequery > 0)
            at.gridSlot(QStringLiteral("gbtnAthleteQuery"));
        if (entry) {
            at.place(QStringLiteral("gbtnGameEntry"));
            at.column(QStringLiteral("btnEntryOld"));
        }
        gameConditions();
        if (entryQuery) {
            at.place(QStringLiteral("gbtnGameEntryQuery"));
            at.place(QStringLiteral("gbtnEntryQuery"));
        }
        if (pw() > 8) {
            at.place(QStringLiteral("gbtnGameStaff"));
            at.grid(QStringLiteral("gbtnDeclareGameApprove"));
        }
        if (v.enablejudge > 0)
            at.grid(QStringLiteral("gbtnJudgeEntry1"));
        if (v.enablegamepara != 0 || pw() > 8 || ((pw() == 1 || pw() == 2) && v.enableresult != 0))
            at.place(QStringLiteral("gbtnEntry_Para"));
        // disableresult matters only to a power above 9 with enableresult at 0; a set enableresult
        // wins over it. The answer is kept because the sum button needs it again further down,
        // after the result query has taken its place in the grid.
        const bool results = v.enableresult != 0 || (pw() > 9 && v.disableresult == 0);
        if (results) {
            at.column(QStringLiteral("btnResultProcess"));
            at.column(QStringLiteral("btnResultEntry"));
            if (pw() > 9)
                at.grid(QStringLiteral("gbtnResult_VRS"));
            at.grid(QStringLiteral("gbtnResultProcess"));
            at.grid(QStringLiteral("gbtnResultEntry"));
        }
        if (v.enableverify != 0) {
            at.place(QStringLiteral("gbtnVerify_Game"));
            p.showVerifyGameOld = true;
        }
        if (v.gameclass < 48)
            at.place(QStringLiteral("gbtnResultQuery"));
        if (results)
            at.grid(QStringLiteral("gbtnGameSum"));
        if (v.enableentrytest != 0)
            at.grid(QStringLiteral("gbtnGameEntryTest"));
        break;
    }
    case 23:
        if (v.enableenroll > 0)
            at.place(QStringLiteral("gbtnAddAthlete"));
        if (v.enablemodify > 0)
            at.place(QStringLiteral("gbtnModifyAthlete"));
        if (entry)
            at.place(QStringLiteral("gbtnGameEntry"));
        if (entryQuery)
            at.place(QStringLiteral("gbtnGameEntryQuery"));
        break;
    case 27:
        if (v.enableresult != 0) {
            at.place(QStringLiteral("gbtnResultProcess"));
            at.place(QStringLiteral("gbtnResultEntry"));
        }
        at.place(QStringLiteral("gbtnResultQuery"));
        if (v.enablegamepara != 0)
            at.place(QStringLiteral("gbtnEntry_Para"));
        break;
    case 29:
        if (v.enableenroll > 0)
            at.place(QStringLiteral("gbtnAddAthlete"));
        else if (v.enablemodify > 0 || v.enablequery > 0)
            at.place(QStringLiteral("gbtnModifyAthlete"));
        if (entry)
            at.place(QStringLiteral("gbtnGameEntry"));
        break;
    default:
        break;
    }
    // Runs for any user flag, those without a branch included, so such a user can still get the QR
    // panels or the result info button.
    qrPanels(true);
}

void Planner::fill(int gridHeight)
{
    switch (v.gametype) {
    case 85:
        athleteRegistration85();
        break;
    case 99:
        registrationPeriod99();
        break;
    case 98:
        sportsSchool98();
        // Only the sports-school user's long list may need a second column.
        if (uf() == 30)
            at.widthRule(gridHeight);
        break;
    case 97:
        at.place(QStringLiteral("gbtnApproveDo"));
        break;
    case 96:
        at.place(QStringLiteral("gbtnApproveDoSchool"));
        break;
    case 95:
        at.place(QStringLiteral("gbtnApproveBack"));
        break;
    case 92:
        schools92();
        at.widthRule(gridHeight);
        break;
    case 91:
        registeredAthletes91();
        break;
    case 90:
        at.place(QStringLiteral("gbtnCoachEnroll"));
        if (s.orgFuncType != 6)
            at.place(QStringLiteral("gbtnCoachPlanTemplate"));
        at.place(QStringLiteral("gbtnCoachPlan"));
        break;
    case 89:
        administration89();
        break;
    case 88:
        coaches88();
        break;
    case 87:
        judges87();
        break;
    case 81:
    case 83:
        if (v.enablemodify != 0)
            at.place(QStringLiteral("gbtnNoticeManage"));
        at.place(QStringLiteral("gbtnNoticeView"));
        break;
    case 82:
        at.place(QStringLiteral("gbtnAthleteQuery_Public"));
        break;
    case 79:
        guns79();
        break;
    case 69:
        break;
    case 49:
        if (v.enableentry != 0) {
            at.place(QStringLiteral("gbtnFitnessResult"));
            if ((uf() == 22 && pw() > 8) || (uf() == 25 && pw() == 2))
                at.place(QStringLiteral("gbtnFitnessPara"));
        }
        if (v.enablequery != 0)
            at.place(QStringLiteral("gbtnFitnessQuery"));
        break;
    case 48:
        if (v.enableentry != 0)
            at.place(QStringLiteral("gbtnCultureResult"));
        if (v.enablequery != 0)
            at.place(QStringLiteral("gbtnCultureQuery"));
        break;
    default:
        competition();
        break;
    }
}

// The QR texts and captions of an item; the captions start from the page's own each time.
void prepareQrTexts(const GameItemValues &v, const DashboardSession &s, DashboardPlan &p)
{
    p.qrCaption1 = QStringLiteral("赛事信息发布二维码");
    p.qrCaption2 = QStringLiteral("手机浏览器扫码报名");
    const int uf = s.userFlag;
    // For types 0 and 1 the entry address goes first, and the info address is a fallback that
    // needs enableinfo. No other type fills the info address, so qrPanels has none to show for
    // them.
    if (v.gametype == 0 || v.gametype == 1) {
        if (!p.entryWebAddress.isEmpty()) {
            p.qrCodeText = PortalQrText(s.portalBase, 1, s.orgID);
            p.qrCaption1 = QStringLiteral("微信扫码报名");
            p.qrCaption2 = QStringLiteral("手机浏览器扫码报名");
        } else if (v.enableinfo) {
            p.gameInfoAddress = v.webaddress;
            if (!p.gameInfoAddress.isEmpty())
                p.qrCaption1 = QStringLiteral("赛事信息发布二维码");
        }
    } else if (v.gametype == 88 || v.gametype == 87) {
        p.qrCodeText = PortalQrText(s.portalBase, 13, s.orgID);
        if (uf == 20 || uf == 22) {
            p.qrCaption1 = QStringLiteral("微信扫码审核教练裁判");
            p.qrCaption2 = QStringLiteral("手机浏览器扫码审核教练裁判");
        } else {
            p.qrCaption1 = QStringLiteral("微信扫码注册");
            p.qrCaption2 = QStringLiteral("手机浏览器扫码注册");
        }
    } else if (v.gametype == 99 && !p.entryWebAddress.isEmpty()) {
        if (oneOf(uf, {20, 34, 30})) {
            p.qrCodeText = PortalQrText(s.portalBase, 11, s.orgID);
            p.qrCaption1 = QStringLiteral("微信扫码注册申报");
            p.qrCaption2 = QStringLiteral("手机浏览器扫码注册申报");
        } else if (uf == 22) {
            p.qrCodeText = PortalQrText(s.portalBase, 11, s.orgID);
            p.qrCaption1 = QStringLiteral("微信扫码注册审核");
            p.qrCaption2 = QStringLiteral("手机浏览器扫码注册审核");
        } else {
            // Clearing the address reaches beyond the QR panels: for flag 24, say, planDropTarget
            // then shows the fixed QR, and StatisticsWanted may ask for statistics. Later steps
            // must therefore read the plan's address, not the item's.
            p.entryWebAddress.clear();
        }
    }
}

void planDropTarget(const GameItemValues &v, const DashboardSession &s, DashboardPlan &p)
{
    // Set even when no drop box is shown. The text changes at gameid 1, while the first branch
    // below wants exactly 0, so a negative gameid gets the list text without turning the box on.
    p.dropText = v.gameid < 1
                     ? QStringLiteral("将要导入的EXCEL名单（全国注册名单、骨龄结果、制证卡号清单等）文件拖入此框中放开")
                     : QStringLiteral("将要上传的成绩PDF、名次文件Excel等文件（按命名规则命名）拖入此框中放开");
    if (v.gameid == 0 && (v.gametype == 99 || v.gametype == 91) && s.userFlag == 22 && s.userPower >= 9) {
        p.dropVisible = true;
        p.dropTitle = QStringLiteral("导入进度");
    } else if (v.gameid >= 1 && v.enableresult != 0 && (s.userFlag == 22 || s.userFlag == 27)) {
        p.dropVisible = true;
        p.dropTitle = v.gamename;
    } else {
        p.dropTitle = QStringLiteral("导入进度");
        // The fixed QR is decided only when no drop box is turned on; the two branches above leave
        // it at the plan's default.
        p.fixedQrVisible = p.entryWebAddress.isEmpty();
    }
}

} // namespace

int GameItemInt(const Json &data, const char *key)
{
    // 0 is the fallback, so a missing or empty field counts as a flag that is off.
    return ParseInt(itemText(data, key), 0);
}

GameItemValues ReadGameItem(const Json &data)
{
    GameItemValues v;
    auto num = [&](const char *key) { return GameItemInt(data, key); };
    auto text = [&](const char *key) { return itemText(data, key); };
    v.sportid = text("sportid");
    v.sportname = text("sportname");
    v.gameid = num("gameid");
    v.gametype = num("gametype");
    v.gameclass = num("gameclass");
    v.enrollathletetype = num("enrollathletetype");
    v.enableenroll = num("enableenroll");
    v.enabledeclare = num("enabledeclare");
    v.enablemodify = num("enablemodify");
    v.enableentry = num("enableentry");
    v.enableentrytest = num("enableentrytest");
    v.enableapprove = num("enableapprove");
    v.enablequery = num("enablequery");
    v.enablecoachreport = num("enablecoachreport");
    v.enablejudgereport = num("enablejudgereport");
    v.newReport = eitherInt(data, "enableathletenewreport", "enableschoolnewreport");
    v.confirmReport = eitherInt(data, "enableathleteconfirmreport", "enableschoolconfirmreport");
    v.annualReport = eitherInt(data, "enableathletereport", "enableschoolreport");
    v.enablereport = num("enablereport");
    v.enablerule = num("enablerule");
    v.enablenotice = num("enablenotice");
    v.enableguide = num("enableguide");
    v.enablerule_sport = num("enablerule_sport");
    v.enablenotice_sport = num("enablenotice_sport");
    // These two become a plain yes or no, and a negative number is no. The other flags stay
    // numbers, since the planner compares some with exact values, such as enablequery with 2.
    v.enableinfo = num("enableinfo") > 0;
    v.enableattendance = num("enableattendance") > 0;
    if (oneOf(v.gametype, {96, 97, 99, 87, 88}) && !text("approvetype").isEmpty())
        v.approvetype = num("approvetype");
    v.enableresult = num("enableresult");
    v.enableverify = num("enableverify");
    v.enablejudge = num("enablejudge");
    v.enablegamepara = num("enablegamepara");
    v.enableboneage = num("enableboneage");
    v.disableresult = num("disableresult");
    v.impowerflag = num("impowerflag");
    v.infotype = num("infotype");
    v.disableentryquery = num("disableentryquery");
    v.enablejudgeentry = num("enablejudgeentry");
    v.enablejudgeapply = num("enablejudgeapply");
    v.enablejudgecancel = num("enablejudgecancel");
    v.enablejudgerecommend = num("enablejudgerecommend");
    v.enablejudgeconfirm = num("enablejudgeconfirm");
    v.enablejudgeresume = num("enablejudgeresume");
    v.enablejudgedesignate = num("enablejudgedesignate");
    v.enrollyear = text("enrollyear");
    v.orgid = text("orgid");
    v.queryaddon = text("queryaddon");
    v.gamename = text("gamename");
    v.webaddressentry = text("webaddressentry");
    v.webaddress = text("webaddress");
    return v;
}

QString PortalQrText(const QString &portalBase, int mode, const QString &orgID)
{
    // Only orgID is encoded: "a&b" becomes "a%26b" and cannot start a new parameter. portalBase is
    // joined as it is, so a slash at its end would be doubled. Percent-encoded text is ASCII, so
    // fromLatin1 loses nothing.
    return portalBase + QStringLiteral("/VerifyServlet/MappingServlet.do?listmode=") + QString::number(mode) +
           QStringLiteral("&orgid=") + QString::fromLatin1(QUrl::toPercentEncoding(orgID));
}

bool StatisticsWanted(int gametype, int panelWidth, const QString &entryWebAddress)
{
    return panelWidth > 300 && entryWebAddress.isEmpty() && oneOf(gametype, {99, 97, 95, 91});
}

bool IsCompetition(int gametype)
{
    // Lists the same types as the cases of Planner::fill. A type given its own case there belongs
    // here too; left out, it would be called a competition while getting no competition buttons.
    return !oneOf(gametype, {99, 98, 97, 96, 95, 92, 91, 90, 89, 88, 87, 85, 83, 82, 81, 79, 69, 49, 48});
}

DashboardPlan PlanDashboard(const GameItemValues &item, const DashboardSession &session, int gridHeight, int panelWidth)
{
    DashboardPlan plan;
    plan.entryWebAddress = item.webaddressentry;
    prepareQrTexts(item, session, plan);
    planDropTarget(item, session, plan);
    Planner(item, session, plan).fill(gridHeight);
    // Asks with the plan's address: for type 99 and flag 24 an address in the item has been
    // cleared from the plan by now, so a panel 400 wide does get statistics.
    plan.requestStatistics = StatisticsWanted(item.gametype, panelWidth, plan.entryWebAddress);
    return plan;
}
