// The registration report menus: each item asks the service for one standard report with the
// report conditions and opens what comes back.
#include "UForm_GameList.h"

#include "DataModule.h"
#include "TextUtil.h"

#include <QAction>
#include <QCheckBox>
#include <QComboBox>
#include <QMenu>
#include <QPushButton>

namespace {

// What an item passes on: a fixed report or its tag, and whether the year box goes with it.
enum class Kind { Separator, CoachList, JudgeList, JudgeClassList, JudgeTotal, JudgeYearList, DeclareNew, Total };

// One row of a report menu. A tag of 0 means the report number is fixed by the kind, and a
// separator row has a null caption.
struct MenuRow
{
    const char *name;
    const char16_t *caption;
    int tag;
    Kind kind;
};

} // namespace

// Gives the empty text when nothing is selected. RequestStandardReport then leaves unit or sport
// out of the request, so no selection means no such condition.
QString TFrmGameList::ChosenText(const QComboBox *box)
{
    return box->currentIndex() >= 0 ? box->currentText() : QString();
}

// The rows come as a void pointer because MenuRow is local to this source and cannot be named in
// the class declaration. The cast is unchecked: callers must pass a MenuRow array with at least
// count entries.
void TFrmGameList::addReportItems(QMenu *menu, const void *rowsPtr, int count)
{
    const auto *rows = static_cast<const MenuRow *>(rowsPtr);
    for (int i = 0; i < count; ++i) {
        const MenuRow &row = rows[i];
        // Separators are dealt with first because they have no caption to show and no click to
        // connect.
        if (row.kind == Kind::Separator) {
            QAction *line = menu->addSeparator();
            line->setObjectName(QString::fromLatin1(row.name));
            continue;
        }
        QAction *item = menu->addAction(QString::fromUtf16(row.caption));
        // Read as UTF-8 because one row has a Chinese object name, which a Latin-1 reading would
        // garble.
        item->setObjectName(QString::fromUtf8(row.name));
        // An item with tag 0 gets no data, and reading it back at the click gives 0 again. The
        // kinds that use such rows name their report number themselves.
        if (row.tag)
            item->setData(row.tag);
        const Kind kind = row.kind;
        // The kind is copied into the handler, while the tag and caption are read from the item at
        // the click, so a later change to the item's text or data takes effect. The boxes are also
        // read then, not when the menu is built.
        connect(item, &QAction::triggered, this, [this, item, kind] {
            const int tag = item->data().toInt();
            switch (kind) {
            case Kind::CoachList:
                // The three list kinds pass an empty year: the list reports are asked for without
                // the year box, whatever it shows.
                RequestStandardReport(210, QString(), ChosenText(cmbUnit), ChosenText(cmbSport), item->text());
                break;
            case Kind::JudgeList:
                RequestStandardReport(311, QString(), ChosenText(cmbUnit), ChosenText(cmbSport), item->text());
                break;
            case Kind::JudgeClassList:
                RequestStandardReport(312, QString(), ChosenText(cmbUnit), ChosenText(cmbSport), item->text());
                break;
            case Kind::JudgeYearList:
                // Goes through its own method because this report insists on a chosen sport, which
                // the others do not.
                mJudgeList_YearClick();
                break;
            case Kind::DeclareNew:
                // The report number comes from the row's tag and the year stays empty. For
                // example, the item with tag 104 asks for report 104 with the chosen unit and
                // sport only.
                RequestStandardReport(tag, QString(), ChosenText(cmbUnit), ChosenText(cmbSport), item->text());
                break;
            // Both kinds do the same: the tag is the report number and the year box goes along.
            // The item with tag 142 thus asks for report 142 for the chosen year.
            case Kind::JudgeTotal:
            case Kind::Total:
                RequestStandardReport(tag, ChosenText(cmbEnrollYear), ChosenText(cmbUnit), ChosenText(cmbSport),
                                      item->text());
                break;
            // Separator rows never connect a handler; the case only keeps the switch complete over
            // the enum.
            case Kind::Separator:
                break;
            }
        });
    }
}

void TFrmGameList::setupStandardReportMenus()
{
    using K = Kind;
    // The coach totals use the JudgeTotal kind because a kind only settles which boxes are sent.
    // The tag makes them coach reports, as 220 does for the first of them.
    static const MenuRow coach[] = {{"mReport_Coach_List", u"注册教练员名单", 0, K::CoachList},
                                    {"mReport_Coach_Total", u"教练员登记人数统计表", 220, K::JudgeTotal},
                                    {"MenuItem151", u"教练员注册申报统计表", 221, K::JudgeTotal},
                                    {"MenuItem152", u"教练员年度新增申报统计表", 223, K::JudgeTotal},
                                    {"MenuItem153", u"教练员注册申报统计表（教练类别）", 225, K::JudgeTotal},
                                    {"MenuItem154", u"教练员年度新增申报统计表（教练类别）", 227, K::JudgeTotal}};
    // The last row's tag is not what gets sent: mJudgeList_YearClick passes its own 331 and its
    // own caption, so a change to either must be made in both places.
    static const MenuRow judge[] = {
        {"mReport_Judge_List", u"注册裁判员名单", 0, K::JudgeList},
        {"MenuItem24", u"注册裁判员按等级分类名单", 0, K::JudgeClassList},
        {"MenuItem145", nullptr, 0, K::Separator},
        {"mReport_Judge_Total", u"裁判员登记人数统计表", 320, K::JudgeTotal},
        {"MenuItem140", u"裁判员注册申报人数统计表", 321, K::JudgeTotal},
        {"MenuItem141", u"裁判员注册合格人数统计表", 322, K::JudgeTotal},
        {"MenuItem142", u"裁判员年度新增申报人数统计表", 323, K::JudgeTotal},
        {"MenuItem143", u"裁判员年度新增合格人数统计表", 324, K::JudgeTotal},
        {"MenuItem144", nullptr, 0, K::Separator},
        {"MenuItem146", u"裁判员注册申报人数统计表(裁判等级)", 325, K::JudgeTotal},
        {"MenuItem148", u"裁判员注册合格人数统计表（裁判等级）", 326, K::JudgeTotal},
        {"MenuItem149", u"裁判员年度新增申报人数统计表（裁判等级）", 327, K::JudgeTotal},
        {"MenuItem150", u"裁判员年度新增合格人数统计表（裁判等级）", 328, K::JudgeTotal},
        {"MenuItem147", nullptr, 0, K::Separator},
        {"mJudgeList_Year", u"裁判员年度执裁简历汇总清单", 331, K::JudgeYearList}};
    // Items appear in row order, not in order of their tags: 100 stands fourth here. Rows can be
    // moved freely, as nothing looks them up by position.
    static const MenuRow athleteNew[] = {{"mList_Declare_New", u"首次注册申报汇总表", 102, K::DeclareNew},
                                         {"mList_Declare_New1", u"首次注册资料不全名单", 104, K::DeclareNew},
                                         {"mList_Declare_New2", u"首次注册审核退回名单", 106, K::DeclareNew},
                                         {"mList_Declare_New6", u"首次注册待审核名单", 100, K::DeclareNew},
                                         {"mList_Declare_New3", u"首次注册审核合格名单", 108, K::DeclareNew},
                                         {"mList_Declare_New5", u"首次注册外地户籍名单", 115, K::DeclareNew},
                                         {"mList_Declare_New4", u"首次注册申报统计表", 130, K::DeclareNew}};
    // Most of these have a first-registration counterpart one lower, such as 102 and 103 or 130
    // and 131.
    static const MenuRow athleteConfirm[] = {{"MenuItem63", u"年度确认申报汇总表", 103, K::DeclareNew},
                                             {"MenuItem64", u"年度确认资料不全名单", 105, K::DeclareNew},
                                             {"MenuItem65", u"年度确认审核退回名单", 107, K::DeclareNew},
                                             {"MenuItem129", u"年度确认待审核名单", 101, K::DeclareNew},
                                             {"MenuItem66", u"年度确认审核合格名单", 109, K::DeclareNew},
                                             {"MenuItem67", u"年度确认申报统计表", 131, K::DeclareNew}};
    // Tag 115 is also in the first-registration menu. Both items ask for the same report, but each
    // sends its own caption into the subject.
    static const MenuRow athleteKinds[] = {
        {"MenuItem181", u"年度注册合格名单", 120, K::DeclareNew},
        {"MenuItem130", u"外地户籍运动员名单", 121, K::DeclareNew},
        {"仅首次注册", u"外地户籍运动员名单（仅首次注册）", 115, K::DeclareNew},
        {"MenuItem71", u"优秀队运动员名单", 122, K::DeclareNew},
        {"MenuItem72", u"交流运动员名单", 123, K::DeclareNew},
        {"MenuItem121", u"双计分运动员名单", 124, K::DeclareNew},
        {"MenuItem122", u"身份证即将过期运动员名单", 125, K::DeclareNew},
        {"MenuItem62", u"参赛年龄与出生年份不符汇总名单", 126, K::DeclareNew},
        {"MenuItem135", u"全国注册有效运动员名单", 127, K::DeclareNew},
        {"MenuItem136", u"外地户籍未全国注册名单", 128, K::DeclareNew},
        {"MenuItem137", u"外地户籍已全国注册名单", 129, K::DeclareNew},
        {"MenuItem138", u"首次注册外地户籍有参赛年龄名单", 116, K::DeclareNew},
        {"MenuItem139", u"首次注册外地户籍无参赛年龄名单", 117, K::DeclareNew}};
    // These repeat reports 102 and 103 from the two menus above under other object names.
    static const MenuRow athleteDeclare[] = {{"MenuItem182", u"首次注册申报汇总表", 102, K::DeclareNew},
                                             {"MenuItem126", u"年度确认申报汇总表", 103, K::DeclareNew}};
    // The unit and sport versions of a statistic lie ten apart: 142 and 152 for declarations, 145
    // and 155 for qualified registrations.
    static const MenuRow athleteTotals[] = {{"MenuItem183", u"年度注册申报统计表（按单位）", 142, K::Total},
                                            {"MenuItem61", u"年度注册申报统计表（按项目）", 152, K::Total},
                                            {"MenuItem26", u"年度注册合格统计表（按单位）", 145, K::Total},
                                            {"MenuItem29", u"年度注册合格统计表（按项目）", 155, K::Total},
                                            {"MenuItem127", nullptr, 0, K::Separator},
                                            {"MenuItem123", u"年度注册合格运动员统计表", 135, K::Total},
                                            {"MenuItem155", u"年度报名参赛运动员统计表", 149, K::Total}};
    static const MenuRow athleteChanges[] = {{"MenuItem180", u"年度转项办理名单", 156, K::Total},
                                             {"mListChangeUnit", u"年度交流办理名单", 157, K::Total},
                                             {"mListDoubleScore", u"年度协议计分办理名单", 158, K::Total},
                                             {"mListTrainingBase", u"年度“示范基地”联合培养名单", 159, K::Total}};
    static const MenuRow athleteCounts[] = {{"MenuItem184", u"既有注册登记人数统计表", 136, K::Total},
                                            {"MenuItem132", u"注册已过期人数统计表", 137, K::Total},
                                            {"MenuItem133", u"注册备案人数统计表", 138, K::Total},
                                            {"MenuItem134", u"注册退役人数统计表", 139, K::Total}};
    static const MenuRow schoolNew[] = {{"MenuItem160", u"学校注册申报汇总表", 172, K::DeclareNew},
                                        {"MenuItem164", u"学校注册资料不全名单", 174, K::DeclareNew},
                                        {"MenuItem165", u"学校注册审核退回名单", 176, K::DeclareNew},
                                        {"MenuItem166", u"学校注册待审核名单", 170, K::DeclareNew},
                                        {"MenuItem167", u"学校注册审核合格名单", 178, K::DeclareNew},
                                        {"MenuItem168", u"学校注册外地户籍名单", 185, K::DeclareNew},
                                        {"MenuItem169", u"学校注册申报统计表", 182, K::DeclareNew}};
    // The school tags mostly pair with those of the menu above, such as 172 and 173, but the
    // statistics are 182 and 181, so do not work one out from the other.
    static const MenuRow schoolConfirm[] = {{"MenuItem170", u"学校确认申报汇总表", 173, K::DeclareNew},
                                            {"MenuItem171", u"学校确认资料不全名单", 175, K::DeclareNew},
                                            {"MenuItem172", u"学校确认审核退回名单", 177, K::DeclareNew},
                                            {"MenuItem173", u"学校确认待审核名单", 171, K::DeclareNew},
                                            {"MenuItem174", u"学校确认审核合格名单", 179, K::DeclareNew},
                                            {"MenuItem175", u"学校确认申报统计表", 181, K::DeclareNew}};

    // The popup menus must already exist here. std::size needs the real arrays, which is why the
    // counts are taken before the rows become void pointers.
    addReportItems(pmReport_Coach_Enroll, coach, int(std::size(coach)));
    addReportItems(pmReport_Judge_Enroll, judge, int(std::size(judge)));
    addReportItems(pmReport_AthleteNew, athleteNew, int(std::size(athleteNew)));
    addReportItems(pmReport_AthleteConfirm, athleteConfirm, int(std::size(athleteConfirm)));
    addReportItems(pmReport_SchoolNew, schoolNew, int(std::size(schoolNew)));
    addReportItems(pmReport_SchoolConfirm, schoolConfirm, int(std::size(schoolConfirm)));

    // The athlete menu nests four submenus; their parents carry no action of their own.
    const auto submenu = [this](const char *name, const QString &caption) {
        // The submenu is appended at once, before its items are added, so the calls below must
        // alternate with the separator calls in the order wanted on screen.
        QMenu *sub = pmReport_Athlete->addMenu(caption);
        sub->setObjectName(QString::fromLatin1(name));
        sub->menuAction()->setObjectName(QString::fromLatin1(name));
        return sub;
    };
    const auto line = [this](const char *name) {
        QAction *sep = pmReport_Athlete->addSeparator();
        sep->setObjectName(QString::fromLatin1(name));
    };
    line("MenuItem55");
    addReportItems(submenu("MenuItem131", QStringLiteral("运动员注册分类名单")), athleteKinds,
                   int(std::size(athleteKinds)));
    line("MenuItem68");
    QMenu *declare = submenu("MenuItem125", QStringLiteral("申报汇总表"));
    declare->menuAction()->setData(102);
    addReportItems(declare, athleteDeclare, int(std::size(athleteDeclare)));
    line("MenuItem124");
    addReportItems(submenu("mStandardTotal_Declare", QStringLiteral("年度注册统计表")), athleteTotals,
                   int(std::size(athleteTotals)));
    line("MenuItem185");
    addReportItems(submenu("mListChangeSport", QStringLiteral("注册变更办理名单")), athleteChanges,
                   int(std::size(athleteChanges)));
    line("MenuItem69");
    // Kept in a member because pmReport_AthletePopup shows or hides this submenu each time the
    // athlete menu opens.
    mListEnrollTotal = submenu("mListEnrollTotal", QStringLiteral("系统数据统计表"));
    addReportItems(mListEnrollTotal, athleteCounts, int(std::size(athleteCounts)));
    connect(pmReport_Athlete, &QMenu::aboutToShow, this, &TFrmGameList::pmReport_AthletePopup);

    const struct
    {
        const char *button;
        QMenu *menu;
    } openers[] = {{"gbtnReport_Coach", pmReport_Coach_Enroll},
                   {"gbtnReport_Judge", pmReport_Judge_Enroll},
                   {"gbtnReport_Athlete_New", pmReport_AthleteNew},
                   {"gbtnReport_Athlete_Confirm", pmReport_AthleteConfirm},
                   {"gbtnReport_Athlete", pmReport_Athlete},
                   {"gbtnReport_School_New", pmReport_SchoolNew},
                   {"gbtnReport_School_Confirm", pmReport_SchoolConfirm}};
    // Buttons the page does not have are skipped. The handler copies the button and menu pointers,
    // since the table of openers ends with this method.
    for (const auto &o : openers)
        if (QPushButton *button = GridButtons.value(QString::fromLatin1(o.button)))
            connect(button, &QPushButton::clicked, this, [this, button, menu = o.menu] { DropMenu(menu, button); });
}

// Runs just before the menu appears, so the entry follows the user signed in at that moment.
// Hiding the submenu's own action removes the whole branch; without a data module it is hidden
// too.
void TFrmGameList::pmReport_AthletePopup()
{
    const TDM *d = DM();
    mListEnrollTotal->menuAction()->setVisible(d && d->UserFlag == 22);
}

void TFrmGameList::mJudgeList_YearClick()
{
    TDM *d = DM();
    if (!d)
        return;
    // A missing sport would otherwise just drop the condition from the request, so it is stopped
    // here with a message. The unit and year may stay empty.
    if (cmbSport->currentIndex() < 0) {
        d->ShowMessage(QStringLiteral("请至少选择一个注册项目！"));
        return;
    }
    RequestStandardReport(331, ChosenText(cmbEnrollYear), ChosenText(cmbUnit), ChosenText(cmbSport),
                          QStringLiteral("裁判员年度执裁简历汇总清单"));
}

// Builds the request as a flat object whose values are all texts, numbers included, and passes it
// on with a subject made from the caption and conditions. Without a data module nothing is sent.
void TFrmGameList::RequestStandardReport(int reportType, const QString &enrollYear, const QString &unit,
                                         const QString &sport, const QString &caption)
{
    TDM *d = DM();
    if (!d)
        return;
    // Loaded anew for each request and stored in the data module, from where it is added below.
    // This must come before the functionpass entry, or the request would carry the previous value.
    d->FunctionPass = d->LoadFunctionPass(d->OrgID, d->StaffID);
    Json request = Json::object();
    // The JSON texts must be UTF-8, so each value is converted here; add every further text entry
    // through this helper.
    const auto add = [&request](const char *key, const QString &value) { request[key] = ToUtf8(value); };
    add("reporttype", QString::number(reportType));
    add("orgid", d->OrgID);
    // An empty unit or sport is left out altogether, while enrollyear below is sent even when
    // empty.
    if (!unit.isEmpty())
        add("unit", unit);
    if (!sport.isEmpty())
        add("sport", sport);
    add("userid", d->UserID);
    add("mstaffid", d->StaffID);
    add("enrollyear", enrollYear);
    add("functionpass", d->FunctionPass);
    if (chkReportXls->isChecked()) {
        // The spreadsheet choice holds for one request.
        add("doctype", QStringLiteral("2"));
        add("portable", QStringLiteral("0"));
        // Cleared before the request goes out, so the next request starts from doctype "0"
        // whatever becomes of this one.
        chkReportXls->setChecked(false);
    } else {
        // Only the spreadsheet branch sends portable; here the key is absent rather than empty.
        add("doctype", QStringLiteral("0"));
    }
    add("returndoc", QStringLiteral("1"));
    // The subject gets the same three conditions as the request, including those that are empty.
    sendReportRequest(request, ReportSubject(caption, {enrollYear, unit, sport}));
}
