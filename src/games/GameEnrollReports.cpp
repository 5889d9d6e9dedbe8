// The registration report menus of the games page: the organisation's and the declaring unit's,
// their openers, the organisation menu's enabling, and the handlers that print through the report
// library what the builders compose.
#include "ComboDoubleClick.h"
#include "DataModule.h"
#include "EnrollReportSql.h"
#include "ReportCall.h"
#include "UForm_GameList.h"

#include <QAction>
#include <QComboBox>
#include <QMenu>
#include <QPushButton>

namespace {

// Nesting is one level deep: Sub opens a submenu of the top menu, End goes back to the top menu,
// and Line puts a separator in whichever of the two is current.
enum class Entry : uint8_t { Item, Sub, End, Line };

// One row of a menu table. The name becomes the object name that pmReport_EnrollPopup looks up
// and, for an item without its own handler, the stem of the handler key.
struct MenuDef
{
    Entry entry;
    const char *name;
    const char16_t *caption;
    // nullptr: the item's own name + "Click"; "" for no handler.
    const char *handler = nullptr;
};

// Name and caption can stay null here and in end, because build reads neither for these two
// entries.
constexpr MenuDef line{Entry::Line, nullptr, nullptr};
constexpr MenuDef end{Entry::End, nullptr, nullptr};

// Rows appear in the menu in this order. Renaming mListEnroll, mListConfirm, mListTotal,
// mListAthlete, mListAthleteCard or either bone age item must be matched in pmReport_EnrollPopup,
// which finds them by these strings. Renaming an item without an explicit handler also changes the
// key that EnrollReportClick looks up.
const MenuDef enrollMenu[] = {
    {Entry::Sub, "mListEnroll", u"首次注册申报报表"},
    {Entry::Item, "mEnroll_List_New", u"首次注册申报汇总表(上交表)"},
    {Entry::Item, "mEnroll_List_New_1", u"首次注册申报资料不全清单"},
    {Entry::Item, "mEnroll_List_New_2", u"首次注册审核退回清单"},
    {Entry::Item, "mEnroll_List_New_3", u"首次注册审核结果清单"},
    {Entry::Item, "MenuItem37", u"首次注册审核通过清单"},
    {Entry::Item, "MenuItem128", u"首次注册外地户籍运动员名单"},
    line,
    {Entry::Item, "mEnroll_Total_New", u"首次注册申报统计表(单位)"},
    {Entry::Item, "mEnroll_Total_New_1", u"首次注册申报统计表(项目)"},
    {Entry::Item, "mEnroll_Total_New_2", u"首次注册申报统计表(出生年份)"},
    {Entry::Item, "mEnroll_Total_New_3", u"首次注册审核统计表(单位)"},
    {Entry::Item, "mEnroll_Total_New_4", u"首次注册审核统计表(项目)"},
    end,
    line,
    {Entry::Sub, "mListConfirm", u"年度确认申报报表"},
    {Entry::Item, "mEnroll_List_Confirm", u"年度确认申报汇总表(上交表)"},
    {Entry::Item, "mEnroll_List_Confirm_1", u"年度确认申报身份资料不全清单"},
    {Entry::Item, "mEnroll_List_Confirm_2", u"年度确认审核结果清单"},
    {Entry::Item, "MenuItem58", u"年度确认审核通过清单"},
    {Entry::Item, "mListhChangeEvent", u"年度转项申请汇总表"},
    line,
    {Entry::Item, "mDeclareList_New", u"年度确认申报统计表(单位)"},
    {Entry::Item, "MenuItem2", u"年度确认申报统计表(项目)"},
    {Entry::Item, "MenuItem3", u"年度确认审核统计表(单位)"},
    {Entry::Item, "MenuItem4", u"年度确认审核统计表(项目)"},
    end,
    line,
    {Entry::Sub, "mListTotal", u"年度运动员统计表"},
    {Entry::Item, "MenuItem6", u"当年可参赛运动员统计表(单位)"},
    {Entry::Item, "MenuItem8", u"当年可参赛运动员统计表(项目)"},
    {Entry::Item, "mEnroll_Total_Grade", u"当年可参赛运动员统计表(学籍年级)"},
    {Entry::Item, "mEnroll_Total_School_Grade", u"当年可参赛运动员统计表(就读学校+年级)"},
    {Entry::Item, "mEnroll_Total_School_Sport", u"当年注册运动员统计表(体校+队伍)"},
    {Entry::Item, "mEnroll_Total_School_Sport2", u"当年注册运动员统计表(非体校+队伍)"},
    {Entry::Item, "mEnroll_Total_Age", u"当年可参赛运动员统计表(参赛年龄)"},
    {Entry::Item, "mEnroll_Total_Declare_Age", u"当年已申报运动员统计表(参赛年龄)"},
    {Entry::Item, "mEnroll_Total_PrintCard", u"年度需制证运动员统计表"},
    end,
    line,
    {Entry::Sub, "mListAthlete", u"运动员分类名单"},
    {Entry::Item, "MenuItem9", u"无参赛年龄运动员汇总清单"},
    {Entry::Item, "MenuItem10", u"外地户籍运动员汇总清单"},
    {Entry::Item, "MenuItem12", u"优秀队运动员汇总清单"},
    {Entry::Item, "MenuItem13", u"已交流运动员汇总清单"},
    {Entry::Item, "MenuItem14", u"双计分运动员汇总清单"},
    {Entry::Item, "MenuItem1", u"身份证即将到期运动员清单"},
    line,
    {Entry::Item, "mBonageList", u"参赛年龄采集序号姓名对照表"},
    {Entry::Item, "mBoneageList_Today", u"当天参赛年龄采集序号姓名对照表"},
    line,
    {Entry::Item, "mListNationEnroll", u"全国注册运动员汇总清单"},
    {Entry::Item, "mListFitnessOK", u"年度体能测试成绩汇总名单"},
    {Entry::Item, "mListCultureOK", u"年度文化测试成绩汇总名单"},
    {Entry::Item, "mListFitnessCulture1", u"年度体能测试及文化考试汇总名单", "mListFitnessCultureClick"},
    line,
    {Entry::Item, "mAthleteList_Game", u"当年可参赛运动员汇总名单"},
    {Entry::Item, "mAthelteList_NoGame", u"当年不可参赛运动员汇总名单"},
    end,
    line,
    {Entry::Sub, "mRequestList", u"年度注册变更名单"},
    {Entry::Item, "MenuItem176", u"年度转项名单", ""},
    {Entry::Item, "MenuItem177", u"年度交流名单", ""},
    {Entry::Item, "MenuItem178", u"年度协议计分（双计分）名单", ""},
    {Entry::Item, "MenuItem179", u"年度“示范基地”联合培养名单", ""},
    end,
    line,
    {Entry::Sub, "mListAthleteCard", u"注册证制证名单"},
    {Entry::Item, "mListPrintCard", u"注册证信息名单"},
    {Entry::Item, "mListPrintCard1", u"注册证信息名单-前半部"},
    {Entry::Item, "mListPrintCard2", u"注册证信息名单-后半部"},
    {Entry::Item, "mListPrintCard_New", u"注册证信息名单(新注册)"},
    {Entry::Item, "mListPrintCard_Again", u"注册证信息名单(补制证)"},
    {Entry::Item, "mListPrintCard_New1", u"注册证信息名单(新注册-前半部)"},
    {Entry::Item, "mListPrintCard_New2", u"注册证信息名单(新注册-后半部)"},
    end,
};

// The declaring unit's table. Object names differ from the organisation's table, so an item that
// prints the same report names the shared handler itself: mListFitnessOK1 runs
// mListFitnessOKClick, the key that mListFitnessOK gets by default in the other table.
const MenuDef declareMenu[] = {
    {Entry::Sub, "MenuItem74", u"首次注册申报报表"},
    {Entry::Item, "MenuItem7", u"首次注册申报汇总表(上交表)"},
    {Entry::Item, "MenuItem11", u"首次注册申报资料不全清单"},
    {Entry::Item, "MenuItem15", u"首次注册审核退回清单"},
    {Entry::Item, "MenuItem16", u"首次注册审核结果清单"},
    {Entry::Item, "MenuItem20", u"首次注册审核通过清单"},
    {Entry::Item, "mListNonLocal", u"首次注册外地户籍运动员名单"},
    end,
    line,
    {Entry::Sub, "MenuItem75", u"首次注册申报统计报表"},
    {Entry::Item, "MenuItem35", u"首次注册申报统计表(项目)"},
    {Entry::Item, "MenuItem36", u"首次注册申报统计表(出生年份)"},
    {Entry::Item, "MenuItem38", u"首次注册审核统计表(项目)"},
    end,
    line,
    {Entry::Sub, "MenuItem76", u"年度确认申报报表"},
    {Entry::Item, "MenuItem40", u"年度确认申报汇总表(上交表)"},
    {Entry::Item, "MenuItem41", u"年度确认申报身份资料不全清单"},
    {Entry::Item, "MenuItem42", u"年度确认审核结果清单"},
    {Entry::Item, "MenuItem21", u"年度确认审核通过清单"},
    {Entry::Item, "MenuItem18", u"年度转项申请汇总表"},
    end,
    line,
    {Entry::Sub, "MenuItem77", u"年度确认申报统计报表"},
    {Entry::Item, "MenuItem45", u"年度确认申报统计表(项目)"},
    {Entry::Item, "MenuItem47", u"年度确认审核统计表(项目)"},
    end,
    line,
    {Entry::Sub, "MenuItem78", u"年度注册运动员统计报表"},
    {Entry::Item, "MenuItem50", u"当年可参赛运动员统计表(项目)"},
    {Entry::Item, "mDeclare_Total_Grade", u"当年可参赛运动员统计表(学籍年级)"},
    {Entry::Item, "mDeclare_Total_SchoolSport", u"当年注册运动员统计表(体校+队伍)"},
    {Entry::Item, "mDeclare_Total_SchoolSport1", u"当年注册运动员统计表(非体校+队伍)"},
    end,
    line,
    {Entry::Sub, "MenuItem79", u"运动员分类汇总名单"},
    {Entry::Item, "MenuItem51", u"无参赛年龄运动员汇总清单"},
    {Entry::Item, "MenuItem52", u"外地户籍运动员汇总清单"},
    {Entry::Item, "MenuItem53", u"优秀队运动员汇总清单"},
    {Entry::Item, "MenuItem54", u"双计分运动员汇总清单"},
    {Entry::Item, "mListExchangeOut", u"已交流运动员汇总清单(交流转出)"},
    {Entry::Item, "mListExchangeIn", u"已交流运动员汇总清单(交流转入)"},
    {Entry::Item, "MenuItem56", u"身份证即将到期运动员清单"},
    {Entry::Item, "mListNationEnroll_Unit", u"全国注册运动员汇总名单", "mListNationEnrollClick"},
    {Entry::Item, "mListFitnessOK1", u"年度体能测试成绩汇总名单", "mListFitnessOKClick"},
    {Entry::Item, "mListCultureOK1", u"年度文化测试成绩汇总名单", "mListCultureOKClick"},
    {Entry::Item, "mListFitnessCulture", u"年度体能测试及文化考试汇总名单", "mListFitnessCultureClick"},
    end,
};

} // namespace

// Fills both menus and wires the openers. The menus, GridButtons and both combo boxes must exist
// by then, and it must run once per page, since a second run would append every entry and connect
// every signal again.
void TFrmGameList::setupEnrollReportMenus()
{
    // The count travels separately because the table arrives as a bare pointer. The variable menu
    // holds the current target and starts at the top menu, so rows before the first Sub would land
    // there.
    const auto build = [this](QMenu *top, const MenuDef *defs, size_t count) {
        QMenu *menu = top;
        for (size_t i = 0; i < count; ++i) {
            const MenuDef &def = defs[i];
            switch (def.entry) {
            case Entry::Sub: {
                // Added to top rather than to menu, so a Sub that follows another without an End
                // still becomes its sibling, not its child.
                menu = top->addMenu(QString::fromUtf16(def.caption));
                menu->setObjectName(QLatin1String(def.name));
                // The menu's action carries the name too, because a submenu is greyed out through
                // its QAction, and that is what MenuAction is asked for by name.
                menu->menuAction()->setObjectName(QLatin1String(def.name));
                break;
            }
            case Entry::End:
                menu = top;
                break;
            case Entry::Line:
                menu->addSeparator();
                break;
            case Entry::Item: {
                QAction *item = menu->addAction(QString::fromUtf16(def.caption));
                item->setObjectName(QLatin1String(def.name));
                // Three cases: a null handler on mListNonLocal gives "mListNonLocalClick", a named
                // one is used as it stands, and "" stays empty, so the item is shown but gets no
                // connection.
                const QString handler = def.handler ? QString::fromLatin1(def.handler)
                                                    : QString::fromLatin1(def.name) + QStringLiteral("Click");
                // The key is captured by value, since the local string is gone after this pass of
                // the loop while the connection lives on.
                if (!handler.isEmpty())
                    connect(item, &QAction::triggered, this, [this, handler] { EnrollReportClick(handler); });
                break;
            }
            }
        }
    };
    build(pmReport_Enroll, enrollMenu, std::size(enrollMenu));
    build(pmReport_Declare, declareMenu, std::size(declareMenu));
    // aboutToShow fires before the menu is drawn, so the rights are worked out afresh at each
    // opening. The declaring unit's menu has no such step, and its entries keep the state they
    // were built with.
    connect(pmReport_Enroll, &QMenu::aboutToShow, this, &TFrmGameList::pmReport_EnrollPopup);

    // value() gives a null pointer for a name the page has no button for, and then the opener is
    // simply not connected.
    if (QPushButton *button = GridButtons.value(QStringLiteral("gbtnReport_Enroll")))
        connect(button, &QPushButton::clicked, this, [this, button] { gbtnReport_EnrollClick(button); });
    if (QPushButton *button = GridButtons.value(QStringLiteral("gbtnReport_Declare")))
        connect(button, &QPushButton::clicked, this, [this, button] { gbtnReport_DeclareClick(button); });
    // A double click on either combo box clears its choice, which widens what snapshot passes to
    // the report builders from one unit or sport to none chosen.
    ComboDoubleClick::Attach(cmbUnit, this, [this] { cmbUnitDblClick(); });
    ComboDoubleClick::Attach(cmbSport, this, [this] { cmbSportDblClick(); });
}

void TFrmGameList::gbtnReport_EnrollClick(QWidget *clicked)
{
    ShowBoneAgeItems();
    DropMenu(pmReport_Enroll, clicked);
}

void TFrmGameList::gbtnReport_DeclareClick(QWidget *clicked)
{
    DropMenu(pmReport_Declare, clicked);
}

// Derives four switches from the login and applies them by object name. Without a data module flag
// and power are 0, so everything named here is disabled. Entries not named here, such as
// mRequestList, are left alone.
void TFrmGameList::pmReport_EnrollPopup()
{
    const TDM *dm = DM();
    const int flag = dm ? dm->UserFlag : 0;
    const int power = dm ? dm->UserPower : 0;
    // lists: the registration, confirmation and count submenus; athletes: the classified lists.
    bool lists = false, athletes = false, boneAge = false, cards = false;
    // The order matters, as power 9 would also pass the test for 6. With flag 22, power 9 opens
    // everything, 7 everything but the cards, 4 the athlete lists with the bone age items, and 5
    // the cards alone. Power 2, or another flag, opens nothing.
    if (flag == 22 && power >= 9)
        lists = athletes = boneAge = cards = true;
    else if (flag == 22 && power >= 6)
        lists = athletes = boneAge = true;
    else if (flag == 22 && (power == 3 || power == 4))
        athletes = boneAge = true;
    else if (flag == 22 && power == 5)
        cards = true;
    const auto enable = [this](const char *name, bool on) {
        if (QAction *action = MenuAction(QLatin1String(name)))
            action->setEnabled(on);
    };
    for (const char *name : {"mListEnroll", "mListConfirm", "mListTotal"})
        enable(name, lists);
    // Disabling the submenu's action closes off every item in it, including the two bone age lists
    // below. A branch that set boneAge without athletes would therefore leave them out of reach.
    enable("mListAthlete", athletes);
    enable("mBonageList", boneAge);
    enable("mBoneageList_Today", boneAge);
    enable("mListAthleteCard", cards);
}

void TFrmGameList::cmbUnitDblClick()
{
    // Index -1 means no entry is selected, which snapshot reports as no chosen unit rather than as
    // an empty name.
    cmbUnit->setCurrentIndex(-1);
}

void TFrmGameList::cmbSportDblClick()
{
    cmbSport->setCurrentIndex(-1);
}

namespace {

// Copies the login and the page's choices into plain values at the moment of the click, so the
// builders need neither widgets nor the data module, and one report works from one consistent
// state.
EnrollReports::Context snapshot(const TFrmGameList &page, const TDM &dm)
{
    EnrollReports::Context c;
    // Flag 34 is handed to the builders as 20, so they treat both logins alike. The menu enabling
    // above reads the raw flag instead.
    c.UserFlag = dm.UserFlag == 34 ? 20 : dm.UserFlag;
    c.UserPower = dm.UserPower;
    c.OrgID = dm.OrgID;
    c.OrgName = dm.OrgName;
    c.StaffID = dm.StaffID;
    c.UserID = dm.UserID;
    c.UserName = dm.UserName;
    c.Unit = dm.Unit;
    c.UnitDeclare = dm.UnitDeclare;
    c.ServerYear = dm.ServerYear;
    // Keeps "nothing chosen" apart from "an entry with empty text": the first gives nullopt, the
    // second an empty string. Text typed into a box without a selected entry counts as nothing
    // chosen.
    const auto chosen = [](const QComboBox *box) -> std::optional<QString> {
        if (box->currentIndex() < 0)
            return std::nullopt;
        return box->currentText();
    };
    c.ChosenUnit = chosen(page.cmbUnit);
    c.ChosenSport = chosen(page.cmbSport);
    c.ChosenYear = chosen(page.cmbEnrollYear);
    c.EnrollYear = page.EnrollYear;
    c.ReportSportList = page.ReportSportList;
    c.Today = page.LocalToday();
    return c;
}

// Maps each operation to its call in the report library, which is opened anew for every print. If
// it does not open, the function returns without a message of its own.
void print(const EnrollReports::Print &p)
{
    using EnrollReports::Print;
    auto report = TReportCall::Open();
    if (!report)
        return;
    switch (p.op) {
    case Print::List:
        report.Call(&ReportModuleApi::Print_Standard_AthleteList, p.OrgID, p.Unit, QString(), p.Filter, p.Year, p.Title,
                    p.Kind, p.Code);
        break;
    case Print::ListPageBreak:
        // Takes the same arguments as the plain list plus the break column at the end, so a change
        // to one call usually belongs in the other.
        report.Call(&ReportModuleApi::Print_Standard_AthleteList_PageBreak, p.OrgID, p.Unit, QString(), p.Filter,
                    p.Year, p.Title, p.Kind, p.Code, p.BreakColumn);
        break;
    case Print::Total:
        // The enrolment year is set by a call of its own, and the chain guarantees it runs before
        // the totals are printed. SetYear and the Year argument are separate values.
        report.Call(&ReportModuleApi::ReportSetEnrollYear, p.SetYear)
            .Call(&ReportModuleApi::Print_Standard_TotalList, p.OrgID, p.Unit, QString(), p.Filter, p.Year, p.Title,
                  p.Kind, p.Code, p.Grouping);
        break;
    case Print::Table:
        // Unlike the lists and totals, a table brings its own query, fields, captions and widths,
        // and takes no organisation, unit or filter here.
        report
            .Call(&ReportModuleApi::StandardTable, p.Sql, p.Fields, p.Captions, p.Widths, p.Fifth, p.Title, p.SubTitle,
                  QString(), 0, 0, 40)
            .PrnTitle(p.PrnTitle);
        break;
    // EnrollReportClick shows the refusal and returns before it gets here; the case keeps the
    // switch complete.
    case Print::Refused:
        break;
    }
}

} // namespace

// Both menus end here with a handler key. The key is turned into a Print by a table builder or by
// a row of the report table, and every refusal or failed query returns before the library is
// opened.
void TFrmGameList::EnrollReportClick(const QString &handler)
{
    TDM *dm = DM();
    if (!dm)
        return;
    const EnrollReports::Context c = snapshot(*this, *dm);
    EnrollReports::Print p;
    // Table handlers are tried first, so a key known to both lookups would print as a table and
    // its row would never be consulted.
    if (const auto table = EnrollReports::BuildTableHandler(handler, c)) {
        p = *table;
    } else if (const EnrollReports::Row *row = EnrollReports::FindRow(handler)) {
        // Checked before the residence query, so a report refused for this login or choice costs
        // no call to the service.
        const QString refusal = EnrollReports::Refusal(*row, c);
        if (!refusal.isEmpty()) {
            dm->ShowMessage(refusal);
            return;
        }
        // Stays false for rows that need no check; otherwise a count of 3 makes it true and 0
        // leaves it false.
        bool residence = false;
        if (EnrollReports::NeedsResidenceCheck(*row)) {
            // Without the answer the list would silently leave out athletes missing only that card.
            const JsonPtr rows = dm->QueryRows(QStringLiteral("Counts"), EnrollReports::ResidenceCheckSql(c));
            if (!rows) {
                dm->ShowMessage(dm->GetLastMessage());
                return;
            }
            residence = TDM::ReadArrayInt(rows, 0, QStringLiteral("Counts")) > 0;
        }
        p = EnrollReports::Build(*row, c, residence);
    } else {
        // A key that neither lookup knows ends here without a message, so a mistyped name in the
        // menu tables shows up only as an item that does nothing.
        return;
    }
    // Composing can refuse as well, after the row's own check has passed. The message must be
    // shown here because print ignores this operation.
    if (p.op == EnrollReports::Print::Refused) {
        dm->ShowMessage(p.Message);
        return;
    }
    print(p);
}
