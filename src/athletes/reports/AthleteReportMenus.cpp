// The report button's menus and the test and outline pages' report menus: made with the
// window's other menus, in the window's order, and bound by BuildReports.
#include "AthleteReports.h"

#include "AthletePageLink.h"
#include "AthletePageWidgets.h"

#include <QMenu>

using namespace AthletePageUi;

// Makes the training menu without entries. BuildMenus adds them through the same pointer, so this
// has to run first.
void TAthleteReports::MakeTrainingMenu()
{
    pmReport_Training = Make<QMenu>(Page.PageWidget(), "pmReport_Training");
}

void TAthleteReports::BuildMenus()
{
    pmReport = Make<QMenu>(Page.PageWidget(), "pmReport");
    // Entries pair an object name with a text. Some have a null text, so code that walks these
    // tables must allow for it.
    AddEntries(pmReport, {{"MenuItem8", "当前运动员注册登记表"},
                          {"MenuItem9", nullptr},
                          {"MenuItem10", "当前运动员注册档案"},
                          {"MenuItem11", "当前运动员参赛报名记录"},
                          {"MenuItem12", "当前运动员参赛成绩记录"},
                          {"MenuItem18", nullptr},
                          {"MenuItem19", "列表中运动员资料清单"},
                          {"MenuItem20", "首次注册申报汇总表"},
                          {"MenuItem21", "年度确认申报汇总表"}});
    // Only adds entries, as MakeTrainingMenu has already made this menu; making it again here
    // would leave two menus of the same name under the window.
    AddEntries(pmReport_Training, {{"MenuItem39", "该运动员基本信息表"},
                                   {"MenuItem40", "该运动员进队离队审批表"},
                                   {"MenuItem44", nullptr},
                                   {"MenuItem45", "该运动员资料档案"},
                                   {"MenuItem47", "该运动员参赛成绩记录"},
                                   {"MenuItem52", "该运动员等级申报记录表"},
                                   {"MenuItem57", nullptr},
                                   {"mAthleteResult_Cert", "该运动员成绩证明"},
                                   {"MenuItem53", nullptr},
                                   {"MenuItem54", "列表中运动员资料清单"}});
    pmReport_Gun = Make<QMenu>(Page.PageWidget(), "pmReport_Gun");
    // Texts repeat between the menus: 列表中运动员资料清单 belongs to MenuItem42 here, to MenuItem19 and to
    // MenuItem54. Only the object name tells such items apart.
    AddEntries(pmReport_Gun, {{"MenuItem36", "当前运动员注册登记表"},
                              {"MenuItem37", nullptr},
                              {"MenuItem38", "当前运动员资料档案"},
                              {"MenuItem41", nullptr},
                              {"MenuItem42", "列表中运动员资料清单"}});
    pmReport_Test = Make<QMenu>(Page.PageWidget(), "pmReport_Test");
    AddEntries(pmReport_Test, {{"mSelectAthlete_Test", "选择模版要打印的运动员"},
                               {"mReport_Test_Template", "打印身体机能素质测试模版"},
                               {"mReport_Test", "打印身体机能素质测试记录表"}});
    pmReport_Outline = Make<QMenu>(Page.PageWidget(), "pmReport_Outline");
    // The last two names begin with mResport_, where the test menu has mReport_; a lookup by name
    // has to use the spelling given here.
    AddEntries(pmReport_Outline, {{"mSelectAthlete_Outline", "选择模版要打印的运动员"},
                                  {"mResport_Outline_Template", "打印大纲考核成绩记录表模版"},
                                  {"mResport_Outline", "打印大纲考核成绩记录表"}});
}
