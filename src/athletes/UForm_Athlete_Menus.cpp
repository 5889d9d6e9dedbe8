// The athlete page's menus: approval failures, report and team menus, the team buttons and the
// coach tree's menu. The reports and most team pages bind their own handlers to these items by
// object name.
#include "UForm_Athlete.h"

#include "AthleteGunPages.h"

#include "NamedWidgets.h"

#include <QAbstractButton>
#include <QAction>
#include <QGridLayout>
#include <QLabel>
#include <QMenu>
#include <QPushButton>
#include <QTreeWidget>

using namespace NamedWidgets;

namespace {

struct MenuEntry
{
    const char *name;
    const char *text; // nullptr: a separator line
};

// Adds the entries an existing item of the same name does not already hold.
void AddEntries(QMenu *menu, std::initializer_list<MenuEntry> entries)
{
    for (const MenuEntry &e : entries) {
        const QString name = QString::fromLatin1(e.name);
        bool present = false;
        for (QAction *a : menu->actions())
            present = present || a->objectName() == name;
        if (present)
            continue;
        QAction *a = e.text ? menu->addAction(QString::fromUtf8(e.text)) : menu->addSeparator();
        a->setObjectName(name);
    }
}

QMenu *SubMenu(QMenu *parent, const char *name, const char *text, std::initializer_list<MenuEntry> entries)
{
    QMenu *sub = parent->addMenu(QString::fromUtf8(text));
    sub->setObjectName(QString::fromLatin1(name));
    sub->menuAction()->setObjectName(QString::fromLatin1(name));
    AddEntries(sub, entries);
    return sub;
}

} // namespace

void TFrmAthlete::buildMenus()
{
    auto menu = [this](const char *name) {
        auto *m = Make<QMenu>(this, name);
        return m;
    };
    pmApproveFail = menu("pmApproveFail");
    for (int i = 1; i <= 30; ++i) {
        QAction *item = pmApproveFail->addAction(QString());
        item->setObjectName(QStringLiteral("mAgeError%1").arg(i));
        item->setVisible(false);
    }
    pmReport_School = menu("pmReport_School");
    pmTeamManage = menu("pmTeamManage");
    buildTeamMenu();
    buildInfoEntryMenus();
    pmReport_Training = menu("pmReport_Training");
    pmReport_School_GameResult = menu("pmReport_School_GameResult");
    pmReport_School_Coach = menu("pmReport_School_Coach");
    buildReportMenus();
    buildTeamButtons();
    treeCoachs->setContextMenuPolicy(Qt::CustomContextMenu);
    bindTeamEntries();
}

void TFrmAthlete::buildReportMenus()
{
    pmReport = Make<QMenu>(this, "pmReport");
    AddEntries(pmReport, {{"MenuItem8", "当前运动员注册登记表"},
                          {"MenuItem9", nullptr},
                          {"MenuItem10", "当前运动员注册档案"},
                          {"MenuItem11", "当前运动员参赛报名记录"},
                          {"MenuItem12", "当前运动员参赛成绩记录"},
                          {"MenuItem18", nullptr},
                          {"MenuItem19", "列表中运动员资料清单"},
                          {"MenuItem20", "首次注册申报汇总表"},
                          {"MenuItem21", "年度确认申报汇总表"}});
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
    pmReport_Gun = Make<QMenu>(this, "pmReport_Gun");
    AddEntries(pmReport_Gun, {{"MenuItem36", "当前运动员注册登记表"},
                              {"MenuItem37", nullptr},
                              {"MenuItem38", "当前运动员资料档案"},
                              {"MenuItem41", nullptr},
                              {"MenuItem42", "列表中运动员资料清单"}});
    pmReport_Test = Make<QMenu>(this, "pmReport_Test");
    AddEntries(pmReport_Test, {{"mSelectAthlete_Test", "选择模版要打印的运动员"},
                               {"mReport_Test_Template", "打印身体机能素质测试模版"},
                               {"mReport_Test", "打印身体机能素质测试记录表"}});
    pmReport_Outline = Make<QMenu>(this, "pmReport_Outline");
    AddEntries(pmReport_Outline, {{"mSelectAthlete_Outline", "选择模版要打印的运动员"},
                                  {"mResport_Outline_Template", "打印大纲考核成绩记录表模版"},
                                  {"mResport_Outline", "打印大纲考核成绩记录表"}});
    pmReport_Medical = Make<QMenu>(this, "pmReport_Medical");
    AddEntries(pmReport_Medical, {{"mMedical_Cur", "打印当前显示的医疗记录"},
                                  {"mMedical_Year", "打印本年度所有医疗记录"},
                                  {"mMedical_Year2", "打印2年内所有医疗记录"},
                                  {"mMedical_All", "打印历年所有医疗记录"}});
    AddEntries(pmReport_School_GameResult, {{"MenuItem69", "打印本年度成绩汇总表"},
                                            {"MenuItem70", "打印本年度成绩册"},
                                            {"MenuItem73", "打印上年度成绩汇总表"},
                                            {"MenuItem74", "打印上年度成绩册"}});
    AddEntries(pmReport_School_Coach, {{"mCoachTotal", "打印全部教练员名单"},
                                       {"mCoachTotal_Group", "打印项目(中心)教练员名单"},
                                       {"mAthleteTotal_Coach", "打印教练员带训运动员名单"}});
    const std::initializer_list<const char *> rosters = {"正式运动员名单", "集训运动员名单", "临时集训运动员名单",
                                                         "全部在训运动员名单", "已退役/输送运动员名单"};
    QMenu *group = SubMenu(pmReport_School_Coach, "mAthleteTotal_Group", "打印项目(中心)运动员名单", {});
    QMenu *whole = SubMenu(pmReport_School_Coach, "mAthleteTotal", "打印全部运动员名单", {});
    int n = 0;
    for (const char *caption : rosters) {
        ++n;
        group->addAction(QString::fromUtf8(caption))->setObjectName(QStringLiteral("mAthleteTotal_Group%1").arg(n));
        whole->addAction(QString::fromUtf8(caption))->setObjectName(QStringLiteral("mAthleteTotal%1").arg(n));
    }
    AddEntries(pmReport_School_Coach, {{"trainingCoachSeparator", nullptr}, {"mTraining_Coach", "教练员集训登记"}});
    // The school statistics menu; its entries come with the school library's queries.
    PopupMenu1 = Make<QMenu>(this, "PopupMenu1");
    GunTopic->BuildMenus();
}

void TFrmAthlete::buildTeamMenu()
{
    AddEntries(pmTeamManage, {{"mSportLevel", "运动等级申报"},
                              {"mGameDeclare", "备战阵容申报"},
                              {"mTraining_Nation", "国家队集训登记"},
                              {"mTraining_Out", "外训计划登记"},
                              {"mGame_Out", "年度赛事计划登记"},
                              {"mTraining_From", "外来训练单位登记"},
                              {"mVactionRequest", "赛后调整休假安排"},
                              {"mAthlete_GameResult", "运动员参赛成绩登记"},
                              {"MenuItem60", nullptr},
                              {"mAthleteTotal_Training", "打印国家队集训人员名单"},
                              {"mList_GameTraining", "打印年度备战阵容汇总表"},
                              {"mTotalGame_Out", "打印年度赛事计划汇总表"},
                              {"mTotalTraining_Out", "打印年度外训计划汇总表"},
                              {"mTotal_TrainingFrom", "打印外来训练单位登记清单"},
                              {"mTotal_Vaction", "打印赛后调整休假安排表"},
                              {"MenuItem61", nullptr},
                              {"mResultCert", "打印运动员成绩证明"},
                              {"MenuItem62", nullptr},
                              {"mLevelTotal_This", "打印本年度等级申请汇总表"},
                              {"mResultTotal_This", "打印本年度成绩汇总表"},
                              {"mResultBook_This", "打印本年度成绩册"},
                              {"MenuItem63", nullptr},
                              {"mLevelTotal_Last", "打印上年度等级申请汇总表"},
                              {"mResultTotal_Last", "打印上年度成绩汇总表"},
                              {"mResultBook_Last", "打印上年度成绩册"}});
}

void TFrmAthlete::buildTeamButtons()
{
    // Team mode shows these instead of the team menu: eight cells of 100 x 45 and the roster drop.
    GridLayout1 = new QGridLayout(plTeamButtons);
    GridLayout1->setContentsMargins(2, 2, 2, 2);
    GridLayout1->setSpacing(2);
    const MenuEntry buttons[] = {{"gbtnTraining", "国家集训登记"},    {"Button1", "外训计划登记"},
                                 {"Button2", "年度赛事计划"},         {"Button3", "外来训练登记"},
                                 {"btnGameTraining", "备战阵容申报"}, {"Button5", "赛后休假安排"},
                                 {"Button6", "运动等级申报"},         {"Button7", "参赛成绩登记"}};
    int row = 0;
    for (const MenuEntry &b : buttons) {
        auto *button = new QPushButton(QString::fromUtf8(b.text), plTeamButtons);
        button->setObjectName(QString::fromLatin1(b.name));
        button->setFixedSize(100, 45);
        GridLayout1->addWidget(button, row++, 0);
    }
    gbtnTraining = plTeamButtons->findChild<QPushButton *>(QStringLiteral("gbtnTraining"));
    Button6 = plTeamButtons->findChild<QPushButton *>(QStringLiteral("Button6"));
    Button7 = plTeamButtons->findChild<QPushButton *>(QStringLiteral("Button7"));
    btnGameTraining = plTeamButtons->findChild<QPushButton *>(QStringLiteral("btnGameTraining"));
    DropTarget2 = new QLabel(QStringLiteral("导入名单"), plTeamButtons);
    DropTarget2->setObjectName(QStringLiteral("DropTarget2"));
    // The caption at the top: the import's progress line takes the bottom.
    DropTarget2->setAlignment(Qt::AlignHCenter | Qt::AlignTop);
    DropTarget2->setContentsMargins(0, 4, 0, 0);
    DropTarget2->setFixedSize(100, 45);
    DropTarget2->setFrameShape(QFrame::StyledPanel);
    GridLayout1->addWidget(DropTarget2, row++, 0);
    GridLayout1->setRowStretch(row, 1);
}

void TFrmAthlete::bindTeamEntries()
{
    // The level request is the one team entry whose page exists already.
    if (auto *item = pmTeamManage->findChild<QAction *>(QStringLiteral("mSportLevel"), Qt::FindDirectChildrenOnly))
        connect(item, &QAction::triggered, this, [this, item] { mRequest_AthleteLevelClick(item); });
    connect(Button6, &QPushButton::clicked, this, [this] { mRequest_AthleteLevelClick(Button6); });
    connect(treeCoachs, &QTreeWidget::customContextMenuRequested, this, [this](const QPoint &pos) {
        // The menu is that of the node under the pointer: it is chosen first, as its click chooses it.
        if (QTreeWidgetItem *node = treeCoachs->itemAt(pos)) {
            treeCoachs->setCurrentItem(node);
            treeCoachsClick(treeCoachs);
        }
        treeCoachsPopup(treeCoachs->viewport()->mapToGlobal(pos));
    });
}

QMenu *TFrmAthlete::treeCoachsPopup(const QPoint &at)
{
    // Mode 9's tree lists games; any other tree lists coaches.
    QMenu *menu = treeCoachs->property("popupMenu").toString() == QLatin1String("pmReport_School_GameResult")
                      ? pmReport_School_GameResult
                      : pmReport_School_Coach;
    LastPopupMenu = menu;
    LastPopupPosition = at;
    menu->popup(at);
    return menu;
}
