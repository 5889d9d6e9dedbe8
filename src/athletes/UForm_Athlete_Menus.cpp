// The athlete page's menus: approval failures, the report menus the window shares with its
// topics, and the coach tree's menu; the topics make their own menus here, in the same order.
// The reports and most team pages bind their own handlers to these items by object name.
#include "UForm_Athlete.h"

#include "AthleteWindowLink.h"
#include "coachtree/AthleteCoachTree.h"
#include "guns/AthleteGunPages.h"
#include "related/AthleteRelatedRecords.h"
#include "reports/AthleteReports.h"
#include "schoolreports/AthleteSchoolReports.h"
#include "subrecords/AthleteMedicalRecords.h"
#include "team/AthleteTeamPages.h"

#include "AthletePageWidgets.h"

#include <QAbstractButton>
#include <QAction>
#include <QMenu>

using namespace AthletePageUi;

namespace {

// Adds a nested menu to parent and fills it through AddEntries. Qt makes parent the owner, so the
// returned pointer must not be deleted by the caller. An empty list gives an empty menu, which
// buildReportMenus uses for the two roster menus it fills afterwards.
QMenu *SubMenu(QMenu *parent, const char *name, const char *text, std::initializer_list<MenuEntry> entries)
{
    QMenu *sub = parent->addMenu(QString::fromUtf8(text));
    sub->setObjectName(QString::fromLatin1(name));
    // The action is the entry that parent displays, a separate object from the menu it opens. Both
    // get the same name, so a lookup by object name finds the one whose type is asked for.
    sub->menuAction()->setObjectName(QString::fromLatin1(name));
    AddEntries(sub, entries);
    return sub;
}

} // namespace

// Runs once the team, coach tree, medical and gun topics exist, since they are used here and in
// buildReportMenus without being made here. The report, school report and related topics are made
// along the way, each ahead of its first use.
void TFrmAthlete::buildMenus()
{
    auto menu = [this](const char *name) {
        auto *m = Make<QMenu>(this, name);
        return m;
    };
    // The report topics make some of these menus, and bind theirs later.
    ReportTopic = AddTopic(new TAthleteReports(*Link, this));
    SchoolReportTopic = AddTopic(new TAthleteSchoolReports(*Link, this));
    pmApproveFail = menu("pmApproveFail");
    // A fixed pool of thirty items, mAgeError1 to mAgeError30, made blank and hidden. To show one,
    // code has to give it a text and make it visible; the numbering starts at 1, not 0.
    for (int i = 1; i <= 30; ++i) {
        QAction *item = pmApproveFail->addAction(QString());
        item->setObjectName(QStringLiteral("mAgeError%1").arg(i));
        item->setVisible(false);
    }
    pmReport_School = menu("pmReport_School");
    TeamTopic->BuildTeamMenu();
    RelatedTopic = AddTopic(new TAthleteRelatedRecords(*Link, btnInfoEntry, this));
    RelatedTopic->buildInfoEntryMenus();
    ReportTopic->MakeTrainingMenu();
    pmReport_School_GameResult = menu("pmReport_School_GameResult");
    pmReport_School_Coach = menu("pmReport_School_Coach");
    // Has to follow the three pmReport_School menus made above, because it adds entries to them
    // through their pointers.
    buildReportMenus();
    TeamTopic->BuildTeamButtons(plTeamButtons);
    TeamTopic->BindTeamEntries();
    CoachTreeTopic->BindMenu();
}

// Fills the menus that buildMenus made. Entries are appended, so the order of the calls and of the
// lists is the order the user sees. Entries with a null text carry a name but no caption and stand
// between the groups.
void TFrmAthlete::buildReportMenus()
{
    ReportTopic->BuildMenus();
    AddEntries(pmReport_School, {{"mAthleteInfo_School", "体校运动员资料表"},
                                 {"mAthleteInfo_School_Approve", "体校运动员进队离队审批表"},
                                 {"mAthleteInfo", "当前运动员注册登记表"},
                                 {"MenuItem4", nullptr},
                                 {"mAthleteLog", "当前运动员资料档案"},
                                 {"mAthleteEntry", "当前运动员参赛报名记录"},
                                 {"mAthleteResult", "当前运动员参赛成绩记录"},
                                 {"mAthlete_Test", "个人身体机能测试查询"},
                                 {"mAthlete_Culture", "个人文化课成绩查询"},
                                 {"mAthlete_GameList", "个人参赛成绩数据查询"},
                                 {"mAthlete_Outline", "个人大纲考核记录查询"},
                                 {"mAthlete_Level", "运动员等级评定记录表"},
                                 {"MenuItem5", nullptr},
                                 {"mAthleteList", "列表中运动员资料清单"},
                                 {"mDeclareList_New", "首次注册申报汇总表"},
                                 {"mDeclareList_Confirm", "年度确认申报汇总表"},
                                 {"MenuItem29", nullptr},
                                 {"mGameResult_Certify", "运动员成绩证明"}});
    MedicalTopic->BuildReportMenu();
    AddEntries(pmReport_School_GameResult, {{"MenuItem69", "打印本年度成绩汇总表"},
                                            {"MenuItem70", "打印本年度成绩册"},
                                            {"MenuItem73", "打印上年度成绩汇总表"},
                                            {"MenuItem74", "打印上年度成绩册"}});
    AddEntries(pmReport_School_Coach, {{"mCoachTotal", "打印全部教练员名单"},
                                       {"mCoachTotal_Group", "打印项目(中心)教练员名单"},
                                       {"mAthleteTotal_Coach", "打印教练员带训运动员名单"}});
    // These captions serve both roster menus. An item's number comes from its place in this list,
    // so inserting or moving a caption changes which roster a numbered name stands for; new ones
    // belong at the end.
    const std::initializer_list<const char *> rosters = {"正式运动员名单", "集训运动员名单", "临时集训运动员名单",
                                                         "全部在训运动员名单", "已退役/输送运动员名单"};
    QMenu *group = SubMenu(pmReport_School_Coach, "mAthleteTotal_Group", "打印项目(中心)运动员名单", {});
    QMenu *whole = SubMenu(pmReport_School_Coach, "mAthleteTotal", "打印全部运动员名单", {});
    int n = 0;
    // The first caption becomes mAthleteTotal_Group1 in one menu and mAthleteTotal1 in the other,
    // the fifth mAthleteTotal_Group5 and mAthleteTotal5.
    for (const char *caption : rosters) {
        ++n;
        group->addAction(QString::fromUtf8(caption))->setObjectName(QStringLiteral("mAthleteTotal_Group%1").arg(n));
        whole->addAction(QString::fromUtf8(caption))->setObjectName(QStringLiteral("mAthleteTotal%1").arg(n));
    }
    // Appended after the two roster menus, so it lands below them in the coach menu.
    AddEntries(pmReport_School_Coach, {{"trainingCoachSeparator", nullptr}, {"mTraining_Coach", "教练员集训登记"}});
    SchoolReportTopic->BuildMenus();
    GunTopic->BuildMenus();
}
