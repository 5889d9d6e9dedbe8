// The dashboard's menus: user approval, school functions and staff, the report menus' entries
// this page owns, and the small handlers beside them (web link, game information, resize).
#include "AppSettings.h"
#include "DataModule.h"
#include "ShellOpen.h"
#include "UForm_GameList.h"

#include <algorithm>

#include <QBoxLayout>
#include <QComboBox>
#include <QLabel>
#include <QLayout>
#include <QMenu>
#include <QPushButton>
#include <QScrollArea>
#include <QStyle>

namespace {

struct ItemDef
{
    const char *name, *caption;
    int tag;
};

QAction *addItem(QMenu *menu, const ItemDef &def)
{
    QAction *action = menu->addAction(QString::fromUtf8(def.caption));
    action->setObjectName(QString::fromLatin1(def.name));
    action->setData(def.tag);
    return action;
}

QAction *addSeparator(QMenu *menu, const char *name = nullptr)
{
    QAction *separator = menu->addSeparator();
    if (name)
        separator->setObjectName(QString::fromLatin1(name));
    return separator;
}

// pmUserType: approval items, the registration log items, the statistics items.
const ItemDef userTypeItems[] = {
    {"mUser_Org", "查询审核机构管理用户", 22},
    {"mUser_Declare", "查询审核申报单位用户", 20},
    {"mUser_SportsSchool", "查询审核体校管理用户", 30},
    {"mUser_Technical", "查询审核科研人员用户", 25},
    {"mUser_Coach", "查询审核教练用户", 23},
    {"mUser_DeclareGame", "查询审核参赛单位用户", 24},
    {"mUser_Judge", "查询审核注册裁判用户", 27},
    {"mUser_JudgeGame", "查询审核赛事裁判用户", 27},
    {"mUser_Athlete", "查询审核运动员用户", 21},
};
const ItemDef userTypeLogItems[] = {
    {"mProcessLog_Enroll", "当日系统重要操作清单（注册类）", 0},
    {"mProcessLog_School", "当日系统重要操作清单（体校类）", 0},
    {"mProcessLog_Games", "当日系统重要操作清单（赛事类）", 0},
};
const ItemDef userTypeTotalItems[] = {
    {"mProcessTotal_Today", "当日系统用户重要操作统计表", 0},
    {"mProcessTotal_Lastday", "昨日系统用户重要操作统计表", 0},
    {"mProcessTotal_Month", "本月系统用户重要操作统计表", 0},
    {"mProcessTotal_Year", "本年度系统用户重要操作统计表", 0},
    {"mProcessTotal_Lastyear", "上年度系统用户重要操作统计表", 0},
    {"mProcessTotal_fouryears", "近四年系统用户重要操作统计表(注册类)", 0},
};
const ItemDef unitItems[] = {
    {"MenuItem23", "查询审核本单位申报用户", 20},
    {"mUserList_SportsSchool", "查询审核下属体校管理用户", 30},
    {"mUserList_Coach", "查询审核本单位注册教练用户", 23},
    {"mUserList_Judge", "查询审核本单位注册裁判用户", 27},
};
const ItemDef unitLogItems[] = {
    {"MenuItem28", "本单位当日重要操作清单（注册类）", 0},
    {"mUserLog_SportsSchool", "本单位当日重要操作清单（体校类）", 0},
};
const ItemDef unitTotalItems[] = {
    {"MenuItem31", "本单位当日用户重要操作统计表", 0},   {"MenuItem32", "本单位昨日用户重要操作统计表", 0},
    {"MenuItem33", "本单位本月用户重要操作统计表", 0},   {"MenuItem34", "本单位本年度用户重要操作统计表", 0},
    {"MenuItem44", "本单位上年度用户重要操作统计表", 0},
};
const ItemDef schoolFunctionItems[] = {
    {"mSchool_System", "训练常规制度管理", 0},
    {"mSchool_Equipment", "教学设施设备管理", 0},
    {"mSchool_Gym", "专项训练设施管理", 0},
    {"mSchool_medical", "科研医务设施管理", 0},
};
const ItemDef schoolTestItems[] = {
    {"mTestResultOld", "身体机能素质测试成绩管理（旧版）", 0},
    {"mTestLevelOld", "大纲测试成绩管理（旧版）", 0},
};
const ItemDef schoolStaffItems[] = {
    {"mSchool_Technical", "体校科研人员资料管理", 0},
    {"mSchool_Teacher", "体校文化教师资料管理", 0},
    {"mSchool_Leader", "体校领导资料管理", 0},
};

bool oneOf(int value, std::initializer_list<int> values)
{
    return std::find(values.begin(), values.end(), value) != values.end();
}

} // namespace

void TFrmGameList::buildLauncherMenus()
{
    const auto approval = [this](QAction *action) {
        const QString handler = action->objectName() == u"mUser_Judge" || action->objectName() == u"mUserList_Judge"
                                    ? QStringLiteral("mUser_JudgeClick")
                                    : QStringLiteral("mUser_OrgClick");
        connect(action, &QAction::triggered, this,
                [this, handler, action] { LaunchStaffPage(handler, action->data().toInt()); });
    };
    for (const ItemDef &def : userTypeItems)
        approval(addItem(pmUserType, def));
    addSeparator(pmUserType);
    for (const ItemDef &def : userTypeLogItems)
        addItem(pmUserType, def);
    addSeparator(pmUserType);
    for (const ItemDef &def : userTypeTotalItems)
        addItem(pmUserType, def);
    MenuAction(QStringLiteral("mUser_Athlete"))->setVisible(false);

    for (const ItemDef &def : unitItems)
        approval(addItem(pmUserType_Unit, def));
    addSeparator(pmUserType_Unit);
    for (const ItemDef &def : unitLogItems)
        addItem(pmUserType_Unit, def);
    addSeparator(pmUserType_Unit);
    for (const ItemDef &def : unitTotalItems)
        addItem(pmUserType_Unit, def);
    connect(pmUserType, &QMenu::aboutToShow, this, &TFrmGameList::pmUserTypePopup);
    connect(pmUserType_Unit, &QMenu::aboutToShow, this, &TFrmGameList::pmUserType_UnitPopup);

    // The school module's windows and the school staff pages.
    const auto module = [this](QAction *action, const QString &handler) {
        connect(action, &QAction::triggered, this, [this, handler] { LaunchSchoolModule(handler); });
    };
    for (const ItemDef &def : schoolFunctionItems)
        module(addItem(pmFunction_School, def), QString::fromLatin1(def.name) + QStringLiteral("Click"));
    addSeparator(pmFunction_School, "MenuItem19");
    for (const ItemDef &def : schoolTestItems)
        module(addItem(pmFunction_School, def), QString::fromLatin1(def.name) + QStringLiteral("Click"));
    for (const ItemDef &def : schoolStaffItems) {
        const QString handler = QString::fromLatin1(def.name) + QStringLiteral("Click");
        connect(addItem(pmSchool_Staff, def), &QAction::triggered, this, [this, handler] { LaunchStaffPage(handler); });
    }
    // The report menu entry that belongs to this page's launchers.
    module(addItem(pmReport_School, {"MenuItem120", "旧版统计报表入口", 0}), QStringLiteral("MenuItem19Click"));
    // The school statistics go before it.
    setupSchoolReportMenu();
}

QAction *TFrmGameList::MenuAction(const QString &name) const
{
    for (QMenu *menu : findChildren<QMenu *>())
        for (QAction *action : menu->actions())
            if (action->objectName() == name)
                return action;
    return nullptr;
}

void TFrmGameList::DropMenu(QMenu *menu, QWidget *anchor)
{
    if (!menu)
        return;
    // At the button the user clicked: the column the fixed sums read is never shown.
    const QPoint at = anchor ? anchor->mapToGlobal(QPoint(40, 20)) : QCursor::pos();
    menu->popup(at);
}

void TFrmGameList::pmUserTypePopup()
{
    const TDM *dm = DM();
    if (!dm)
        return;
    const int ft = dm->OrgFuncType;
    const auto set = [this](const char *name, bool visible) {
        if (QAction *action = MenuAction(QString::fromLatin1(name)))
            action->setVisible(visible);
    };
    const bool schoolSide = oneOf(ft, {3, 4, 5});
    if (ft == 10) {
        set("mUser_Org", true);
        set("mUser_Declare", true);
        for (const char *name :
             {"mUser_SportsSchool", "mUser_Technical", "mUser_Coach", "mUser_DeclareGame", "mUser_Judge",
              "mUser_JudgeGame", "mUser_Athlete", "mProcessLog_School", "mProcessLog_Games"})
            set(name, false);
    } else if (ft == 0 || ft == 6) {
        set("mUser_Declare", false);
        for (const char *name : {"mUser_SportsSchool", "mUser_Technical", "mUser_Coach", "mProcessLog_School"})
            set(name, true);
        for (const char *name :
             {"mUser_DeclareGame", "mUser_Judge", "mUser_JudgeGame", "mUser_Athlete", "mProcessLog_Games"})
            set(name, false);
    } else {
        set("mUser_Org", true);
        set("mUser_Declare", oneOf(ft, {2, 3, 4, 5, 7, 8}));
        set("mUser_SportsSchool", schoolSide);
        set("mUser_Technical", schoolSide);
        set("mUser_Coach", dm->EnableCoachEnroll != 0);
        set("mUser_DeclareGame", true);
        set("mUser_Judge", dm->EnableJudgeEnroll != 0);
        set("mUser_JudgeGame", true);
        set("mUser_Athlete", true);
        set("mProcessLog_School", schoolSide);
        set("mProcessLog_Games", true);
    }
}

void TFrmGameList::pmUserType_UnitPopup()
{
    const TDM *dm = DM();
    if (!dm)
        return;
    const bool schoolSide = oneOf(dm->OrgFuncType, {3, 4, 5});
    for (const char *name : {"mUserList_SportsSchool", "mUserLog_SportsSchool"})
        if (QAction *action = MenuAction(QString::fromLatin1(name)))
            action->setVisible(schoolSide);
    MenuAction(QStringLiteral("mUserList_Coach"))->setVisible(dm->EnableCoachEnroll != 0);
    MenuAction(QStringLiteral("mUserList_Judge"))->setVisible(dm->EnableJudgeEnroll != 0);
}

void TFrmGameList::ShowBoneAgeItems()
{
    const TDM *dm = DM();
    const bool shown = dm && dm->UserFlag == 22 && (dm->UserPower == 3 || dm->UserPower == 4 || dm->UserPower >= 6);
    MenuAction(QStringLiteral("mBonageList"))->setVisible(shown);
    MenuAction(QStringLiteral("mBoneageList_Today"))->setVisible(shown);
}

QSize TFrmGameList::innerPanelFor(QSize visible) const
{
    // What the conditions, buttons and side column need at the panel's width: the box scrolls
    // down to them rather than draw them over each other, and no further. A wrapped text needs
    // the lines it takes at that width (its least size is its lines at its least width).
    const int width = InnerPanelSize(visible, 0).width();
    int need = 0;
    if (const QLayout *layout = plCommon->layout())
        need = layout->hasHeightForWidth()
                   ? layout->totalHeightForWidth(width)
                   : std::max(layout->totalSizeHint().height(), layout->totalMinimumSize().height());
    return InnerPanelSize(visible, need);
}

int TFrmGameList::statisticWidthFor(int panelWidth) const
{
    // The designed 400 where the panel has that much beside the launch buttons; never so much
    // that the column runs past the panel's edge, under the box's scroll bar.
    const int others = plButtons->layout()->minimumSize().width() - plStatistic->width();
    return std::max(200, std::min(400, panelWidth - others));
}

void TFrmGameList::widenStatisticColumn()
{
    StatisticWide = true;
    plStatistic->setFixedWidth(statisticWidthFor(plCommon->width()));
}

// On a small screen the second code stacked under the first stands below the launch buttons with
// blank room beside it; side by side both show with them.
void TFrmGameList::placeGameQRCodes(int panelWidth)
{
    auto *codes = static_cast<QBoxLayout *>(plGameQRCodes->layout());
    const bool both = !plGameQRCode->isHidden() && !plGameQRCode2->isHidden();
    const QMargins column = plStatistic->layout()->contentsMargins();
    const int pair = plGameQRCode->sizeHint().width() + codes->spacing() + plGameQRCode2->sizeHint().width() +
                     column.left() + column.right();
    const bool sideBySide = both && statisticWidthFor(panelWidth) >= pair;
    codes->setDirection(sideBySide ? QBoxLayout::LeftToRight : QBoxLayout::TopToBottom);
    if (!StatisticWide)
        plStatistic->setFixedWidth(sideBySide ? std::max(200, pair) : 200);
}

void TFrmGameList::plCommon1Resize()
{
    // Sized on the area that shows: a scroll bar the panel brings takes its room from the box,
    // and a panel as wide as the whole box would hide its right edge behind it.
    const int bar = plCommon1->style()->pixelMetric(QStyle::PM_ScrollBarExtent, nullptr, plCommon1);
    QSize visible = plCommon1->contentsRect().size();
    placeGameQRCodes(InnerPanelSize(visible, 0).width());
    QSize size = innerPanelFor(visible);
    if (size.height() > visible.height()) {
        visible.rwidth() -= bar;
        placeGameQRCodes(InnerPanelSize(visible, 0).width());
        size = innerPanelFor(visible);
    }
    // A widened side column follows the panel's width; the panel is sized again once it has.
    if (StatisticWide && plStatistic->width() != statisticWidthFor(size.width()))
        plStatistic->setFixedWidth(statisticWidthFor(size.width()));
    plCommon->resize(size);
}

void TFrmGameList::lbWebLinkClick()
{
    const TDM *dm = DM();
    const QString address = dm && !dm->WebPage.isEmpty() ? dm->WebPage : CloudSettings::PortalBaseUrl();
    if (!address.isEmpty())
        openAddress(address);
}

void TFrmGameList::btnResultInfoClick()
{
    if (!GameInfoAddress.isEmpty())
        openAddress(GameInfoAddress);
}

void TFrmGameList::openAddress(const QString &url)
{
    if (ShellOpen(url))
        return;
    if (TDM *dm = DM())
        dm->ShowMessage(QStringLiteral("无法打开文档：") + url);
}

void TFrmGameList::cmbEnrollYearDblClick()
{
    cmbEnrollYear->setCurrentIndex(-1);
}
