// The registration-year pages of athletes, coaches and judges: the newest enabled year with its
// date windows; adding, deleting and initialising a year; each date saved as it is chosen.
#include "UForm_Para.h"

#include "DataModule.h"
#include "DialogService.h"
#include "ParaLayout.h"
#include "TextUtil.h"

#include <QHBoxLayout>
#include <QPushButton>

using namespace ParaLayout;

namespace {

// The kind number of athletes; 1 is coaches and 2 is judges. The same number indexes kinds[],
// yearPages, the opener buttons and the handler table, so these must keep one order.
const int AthleteYears = 0;

// A date box of a year page: its edit, Hint key and title, its label when the page words it
// otherwise, and whether it is one of the dates every kind has (the others are the athletes').
struct YearDateDef
{
    const char *edit;
    // Serves twice: it is the first half of the box's hint and the column that loadEnrollYear
    // reads from the year row.
    const char *key;
    const char *title;
    // Null means the title also serves as the label. The hint keeps the title either way.
    const char *label;
    bool everyKind;
    // Places the box on plEnrollYear_Info2, which is built for athletes alone. A row with this set
    // must have everyKind false, or the coach and judge pages would build a box on a null panel.
    bool secondPanel;
};

// The row order matters for loading and layout. The shared dates must stay first, because
// loadEnrollYear pairs p.dates[i] with row i and a coach or judge page holds just four dates. A
// start and its end must stay neighbours, since they fill the left and right cells of one grid
// row.
const std::vector<YearDateDef> &AthleteDates()
{
    static const std::vector<YearDateDef> dates = {
        {"edtDeclare_Start", "SBStartDate", "申报开始日期", nullptr, true, false},
        {"edtDeclare_End", "SBEndDate", "申报截止日期", nullptr, true, false},
        {"edtApprove_Start", "SPStartDate", "审批开始日期", "审核开始日期", true, false},
        {"edtApprove_End", "SPEndDate", "审批截止日期", "审核截止日期", true, false},
        {"edtDeclareGame_Start", "DeclareGameStartDate", "学校申报开始日期", nullptr, false, false},
        {"edtDeclareGame_End", "DeclareGameEndDate", "学校申报截止日期", nullptr, false, false},
        {"edtTake_Start", "YSStartDate", "集中采集开始日期", nullptr, false, true},
        {"edtTake_End", "YSEndDate", "集中采集截止日期", nullptr, false, true},
        {"edtBoneage_Start", "BoneAgeStartDate", "骨龄采集开始日期", nullptr, false, true},
        {"edtBoneage_End", "BoneAgeEndDate", "骨龄采集截止日期", nullptr, false, true},
        {"edtFitness_Start", "FitnessStartDate", "体能测试开始日期", nullptr, false, true},
        {"edtFitness_End", "FitnessEndDate", "体能测试截止日期", nullptr, false, true},
        {"edtCulture_Start", "CultureStartDate", "文化测试开始日期", nullptr, false, true},
        {"edtCulture_End", "CultureEndDate", "文化测试截止日期", nullptr, false, true},
        {"edtReconfirm_Start", "ConfirmStartDate", "确认补申报开始日期", nullptr, false, true},
        {"edtReconfirm_End", "ConfirmEndDate", "确认补申报截止日期", nullptr, false, true},
        {"edtPublic_Start", "PublicStartDate", "公示查询开始日期", nullptr, false, true},
        {"edtPublic_End", "PublicEndDate", "公示查询截止日期", nullptr, false, true},
    };
    return dates;
}

// The coach and judge pages' dates: the first four of the athletes', named with the kind.
QString DateEditName(int kind, const YearDateDef &def)
{
    const QString name = QString::fromLatin1(def.edit);
    // For example, edtDeclare_Start becomes edtDeclare_Start_Coach for kind 1 and
    // edtDeclare_Start_Judge for kind 2. These are the names YearDate looks up.
    return kind == AthleteYears ? name : name + (kind == 1 ? QStringLiteral("_Coach") : QStringLiteral("_Judge"));
}

} // namespace

// Builds the three pages from the kind table and the date table. The tab widgets and Binder must
// exist before the call. The controls go into yearPages for the shared code and also into named
// members of the form.
void TFrmPara::buildYearPages()
{
    struct KindNames
    {
        QWidget *page;
        const char *panel, *year, *yearLabel, *newYear, *add, *addText, *remove, *removeText, *init, *initText;
        int *state;
    };
    const KindNames kinds[] = {
        {tabEnrollYear, "plEnrollYear", "edtEnrollYear", "当前注册或申报年度", "edtEnrollYear_New", "btnEnrollYear_Add",
         "添加输入的申报年度", "btnEnrollYear_Delete", "删除当前的申报年度", "btnEnrollYear_Init",
         "初始化当前的申报年度", &AthleteYearInitFlag},
        {tabEnrollYear_Coach, "plEnrollYear_Coach", "edtEnrollYear_Coach", "当前的教练注册年度",
         "edtNewEnrollYearCoach", "btnNewEnrollYearCoach", "添加输入的教练注册年度", "btnDeleteEnrollYearCoach",
         "删除当前的教练注册年度", "btnInitEnrollYearCoach", "初始化当前的教练注册年度", &CoachYearInitFlag},
        {tabEnrollYear_Judge, "plEnrollYear_Judge", "edtEnrollYear_Judge", "当前裁判注册年度", "edtNewEnrollYearJudge",
         "btnNewEnrollYearJudge", "添加输入的裁判注册年度", "btnDeleteEnrollYearJudge", "删除当前的裁判注册年度",
         "btnInitEnrollYearJudge", "初始化当前的裁判注册年度", &JudgeYearInitFlag},
    };
    for (int kind = 0; kind < 3; ++kind) {
        const KindNames &names = kinds[kind];
        YearPage &p = yearPages[size_t(kind)];
        p.page = names.page;
        p.state = names.state;
        auto *outer = new QVBoxLayout(names.page);
        outer->setContentsMargins(0, 0, 0, 0);
        QGridLayout *top = nullptr;
        QFrame *panel = Panel(names.page, names.panel, QString(), &top);
        outer->addWidget(panel);
        outer->addStretch(1);
        p.year = Edit(panel, names.year);
        // The user cannot type here: the box holds the loaded year, and deleting, initialising and
        // saving a date take the year they send from it.
        p.year->setEnabled(false);
        p.newYear = Edit(panel, names.newYear, QString(), QStringLiteral("[0-9]"), 4);
        p.add = MakeButton(panel, names.add, QString::fromUtf8(names.addText));
        p.remove = MakeButton(panel, names.remove, QString::fromUtf8(names.removeText));
        p.init = MakeButton(panel, names.init, QString::fromUtf8(names.initText));
        Row(top, 0, QString::fromUtf8(names.yearLabel), p.year);
        Row(top, 0, QStringLiteral("新的注册年度"), p.newYear, 2);
        auto *buttons = new QHBoxLayout;
        for (QPushButton *button : {p.add, p.remove, p.init})
            buttons->addWidget(button);
        buttons->addStretch(1);
        top->addLayout(buttons, 1, 0, 1, 4);
        top->setColumnStretch(4, 1);

        QGridLayout *first = nullptr;
        QGridLayout *second = nullptr;
        QFrame *info1 = Panel(panel, kind == AthleteYears ? "plEnrollYear_Info1" : "", QString(), &first);
        QFrame *info2 = nullptr;
        top->addWidget(info1, 2, 0, 1, 5);
        if (kind == AthleteYears) {
            plEnrollYear = panel;
            plEnrollYear_Info1 = info1;
            info2 = Panel(panel, "plEnrollYear_Info2", QString(), &second);
            plEnrollYear_Info2 = info2;
            top->addWidget(info2, 3, 0, 1, 5);
        }
        int firstCell = 0;
        int secondCell = 0;
        for (const YearDateDef &def : AthleteDates()) {
            if (kind != AthleteYears && !def.everyKind)
                continue;
            QFrame *host = def.secondPanel ? info2 : info1;
            int &cell = def.secondPanel ? secondCell : firstCell;
            const QString name = DateEditName(kind, def);
            DateEdit *date = Date(host, name.toLatin1().constData());
            SetHint(date, QString::fromLatin1(def.key) + u'|' + QString::fromUtf8(def.title));
            // Two dates share a grid row, the second starting two columns to the right. Cell 5,
            // the end of the school declaration, gives row 5 / 2 = 2 and column (5 % 2) * 2 = 2,
            // beside its start date in cell 4.
            Row(def.secondPanel ? second : first, cell / 2, QString::fromUtf8(def.label ? def.label : def.title), date,
                (cell % 2) * 2);
            ++cell;
            p.dates << date;
            yearDates.insert(name, date);
            Binder->BindDate(date, [this, kind](ParaValue &value) { return postEnrollYear(kind, value); });
        }
        first->setColumnStretch(4, 1);
        if (kind == AthleteYears) {
            second->setColumnStretch(4, 1);
            edtMinBirthYear = Edit(info2, "edtMinBirthYear", QString(), QStringLiteral("[0-9]"), 4);
            SetHint(edtMinBirthYear, QStringLiteral("EndBirthYear|截止申报年龄"));
            // The second panel holds 12 dates, so secondCell is 12 here and the row is 12 / 2 + 1
            // = 7. The dates fill rows 0 to 5, and row 6 stays empty as a gap.
            Row(second, secondCell / 2 + 1, QStringLiteral("截止申报年龄（出生年份）"), edtMinBirthYear);
            Binder->BindEdit(edtMinBirthYear, [this](ParaValue &value) { return postEnrollYear(AthleteYears, value); });
            edtEnrollYear = p.year;
            edtEnrollYear_New = p.newYear;
            btnEnrollYear_Add = p.add;
            btnEnrollYear_Delete = p.remove;
            btnEnrollYear_Init = p.init;
        } else if (kind == 1) {
            edtEnrollYear_Coach = p.year;
            edtNewEnrollYearCoach = p.newYear;
            btnNewEnrollYearCoach = p.add;
            btnDeleteEnrollYearCoach = p.remove;
            btnInitEnrollYearCoach = p.init;
        } else {
            edtEnrollYear_Judge = p.year;
            edtNewEnrollYearJudge = p.newYear;
            btnNewEnrollYearJudge = p.add;
            btnDeleteEnrollYearJudge = p.remove;
            btnInitEnrollYearJudge = p.init;
        }
        // Each button calls its own handler, so a search for the handler finds the button.
        const YearHandlers &handlers = YearHandlersOf(kind);
        // The handler is captured by value, since this lambda's parameters end with the call. The
        // read scope opens before the handler and spans its whole run, including a reload that
        // opens a scope of its own.
        const auto click = [this](QPushButton *button, YearHandler handler) {
            connect(button, &QPushButton::clicked, this, [this, handler] {
                const ListReads::Scope reads(readFailures);
                (this->*handler)();
            });
        };
        click(p.add, handlers.add);
        click(p.remove, handlers.remove);
        click(p.init, handlers.init);
    }
}

const TFrmPara::YearHandlers &TFrmPara::YearHandlersOf(int kind)
{
    // Rows follow the kind number, and the entries in a row follow the order load, add, remove,
    // init. The functions share one signature, so swapping two would still compile and connect a
    // button to the wrong action.
    static const YearHandlers handlers[] = {
        {&TFrmPara::LoadAthleteEnrollYear, &TFrmPara::btnEnrollYear_AddClick, &TFrmPara::btnEnrollYear_DeleteClick,
         &TFrmPara::btnEnrollYear_InitClick},
        {&TFrmPara::LoadCoachEnrollYear, &TFrmPara::btnNewEnrollYearCoachClick,
         &TFrmPara::btnDeleteEnrollYearCoachClick, &TFrmPara::btnInitEnrollYearCoachClick},
        {&TFrmPara::LoadJudgeEnrollYear, &TFrmPara::btnNewEnrollYearJudgeClick,
         &TFrmPara::btnDeleteEnrollYearJudgeClick, &TFrmPara::btnInitEnrollYearJudgeClick},
    };
    return handlers[kind];
}

// Calls the kind's loader through the handler table. Opening a page, adding a year and deleting
// one end here, so the boxes show what the query returns.
void TFrmPara::reloadYearPage(int kind)
{
    (this->*YearHandlersOf(kind).load)();
}

DateEdit *TFrmPara::YearDate(const QString &name) const
{
    return yearDates.value(name);
}

// ==== openers and loaders =======================================================================

void TFrmPara::openYearPage(int kind)
{
    QToolButton *const buttons[] = {btnDeclareTime, btnDeclareTime_Coach, btnDeclareTime_Judge};
    OpenPage(buttons[kind]);
    reloadYearPage(kind);
}

void TFrmPara::btnDeclareTimeClick()
{
    openYearPage(0);
}

void TFrmPara::btnDeclareTime_CoachClick()
{
    openYearPage(1);
}

void TFrmPara::btnDeclareTime_JudgeClick()
{
    openYearPage(2);
}

void TFrmPara::LoadAthleteEnrollYear()
{
    loadEnrollYear(0);
}

void TFrmPara::LoadCoachEnrollYear()
{
    loadEnrollYear(1);
}

void TFrmPara::LoadJudgeEnrollYear()
{
    loadEnrollYear(2);
}

// Runs one query for the kind and shows row 0, or blanks when there is none. The page's state is
// then set from InitFlag; it decides which buttons appear and whether a date may be saved.
void TFrmPara::loadEnrollYear(int kind)
{
    TDM *dm = DM();
    const ListReads::Scope reads(readFailures);
    YearPage &p = yearPages[size_t(kind)];
    const JsonPtr rows = dm->QueryRows(kind == AthleteYears ? ParaReq::AthleteYearFields : ParaReq::StaffYearFields,
                                       ParaReq::EnrollYearSql(kind, dm->OrgID));
    // A null answer is noted as a failed read and then takes the same way as an empty one: found
    // is false and the page is blanked.
    if (!rows)
        readFailures.Note();
    const bool found = rows && rows->is_array() && !rows->empty();
    const bool gunOrg = dm->OrgFuncType == 10;
    const ParaLoadingScope loading(ParaLoading);
    // Gives an empty text when no year was found, so the same fill calls both show a year and
    // clear the boxes.
    const auto text = [&rows, found](const QString &key) {
        return found ? TDM::ReadArrayText(rows, 0, key) : QString();
    };
    FillText(p.year, text(QStringLiteral("EnrollYear")));
    // A gun-management organisation keeps only the registration and approval dates of athletes.
    const bool athleteExtras = kind == AthleteYears && (!found || !gunOrg);
    if (kind == AthleteYears && found)
        plEnrollYear_Info2->setVisible(!gunOrg);
    // For coaches and judges p.dates has four entries, so the index stays within the shared rows
    // at the head of the table.
    for (int i = 0; i < p.dates.size(); ++i) {
        const YearDateDef &def = AthleteDates()[size_t(i)];
        if (def.everyKind || athleteExtras)
            FillText(p.dates[i], text(QString::fromLatin1(def.key)));
    }
    if (athleteExtras)
        FillText(edtMinBirthYear, text(QStringLiteral("EndBirthYear")));
    // State -1 stands for no year: postEnrollYear checks for it and sends nothing. Returning here
    // also leaves a typed new year in its box.
    if (!found) {
        *p.state = -1;
        p.init->hide();
        p.remove->hide();
        return;
    }
    *p.state = TDM::ReadArrayInt(rows, 0, QStringLiteral("InitFlag"));
    // A year has to have InitFlag 0 for either button to show. For athletes of an organisation
    // with OrgFuncType 10, InitFlag 0 shows the delete button while the initialise button stays
    // hidden.
    p.remove->setVisible(*p.state == 0);
    p.init->setVisible(*p.state == 0 && !(kind == AthleteYears && gunOrg));
    p.newYear->clear();
}

// ==== year actions ==============================================================================

void TFrmPara::addEnrollYear(int kind)
{
    TDM *dm = DM();
    YearPage &p = yearPages[size_t(kind)];
    if (p.newYear->text().isEmpty())
        return;
    // Called before the body is built, because the body carries dm->FunctionPass.
    dm->GetFunctionPass();
    const Json body =
        ParaReq::EnrollYearNewBody(dm->OrgID, dm->StaffID, TrimText(p.newYear->text()), kind, dm->FunctionPass);
    if (!dm->CallInterface(QStringLiteral("APP_EnrollYear_New"), QString(), body)) {
        dm->ShowMessage(dm->FailureText(QStringLiteral("添加注册年度")));
        return;
    }
    dm->ShowMessage(QString::fromUtf8(ParaReq::YearKindOf(kind).added));
    // Reloading shows the year the query returns rather than the typed one, and clears the input
    // box when a year is found.
    reloadYearPage(kind);
}

void TFrmPara::deleteEnrollYear(int kind)
{
    TDM *dm = DM();
    YearPage &p = yearPages[size_t(kind)];
    // Repeats the rule behind the button's visibility, so a year in another state is not deleted
    // even if the handler is called some other way.
    if (*p.state != 0)
        return;
    if (dm->ConfirmYesNo(QString::fromUtf8(ParaReq::YearKindOf(kind).deleteQuestion)) != DialogService::Yes)
        return;
    dm->GetFunctionPass();
    // A year is deleted through the interface that also saves dates: the word Delete stands where
    // postEnrollYear puts a date's key and value, and the title is empty.
    const Json body =
        ParaReq::EnrollYearParaBody(dm->OrgID, dm->StaffID, TrimText(p.year->text()), kind, QStringLiteral("Delete"),
                                    QStringLiteral("Delete"), QString(), dm->FunctionPass);
    if (!dm->CallInterface(QStringLiteral("APP_EnrollYear_Para"), QString(), body))
        dm->ShowMessage(dm->FailureText(QStringLiteral("删除注册年度")));
    // Runs after a failure too. After a successful delete the page shows whichever year the query
    // now finds, or blanks.
    reloadYearPage(kind);
}

void TFrmPara::initEnrollYear(int kind)
{
    TDM *dm = DM();
    YearPage &p = yearPages[size_t(kind)];
    const ParaReq::YearKind &texts = ParaReq::YearKindOf(kind);
    if (dm->ConfirmYesNo(QString::fromUtf8(texts.initQuestion)) != DialogService::Yes)
        return;
    const Json body =
        ParaReq::EnrollYearInitBody(dm->OrgID, dm->StaffID, TrimText(p.year->text()), kind, dm->FunctionPass);
    if (!dm->CallInterface(QStringLiteral("APP_EnrollYear_Init"), QString(), body)) {
        dm->ShowMessage(dm->FailureText(QStringLiteral("初始化注册年度")));
        return;
    }
    // The page is not reloaded here, so both buttons are hidden by hand. loadEnrollYear would also
    // hide them for a year whose InitFlag is not 0.
    p.init->hide();
    p.remove->hide();
    dm->ShowMessage(QString::fromUtf8(texts.initDone));
}

PostOutcome TFrmPara::postEnrollYear(int kind, ParaValue &value)
{
    // The result tells the binder what became of the value: Dropped when there is no year to save
    // it under, Sent when the interface call succeeded, Refused when it failed.
    TDM *dm = DM();
    // With no year shown there is nothing the value could belong to: the box shows again what is
    // saved, which is nothing, and the user is told why.
    if (*yearPages[size_t(kind)].state == -1) {
        if (auto *box = qobject_cast<QLineEdit *>(value.control))
            FillText(box, QString());
        Binder->ClearMarks();
        dm->ShowMessage(QStringLiteral("请先添加注册年度"));
        return PostOutcome::Dropped;
    }
    dm->GetFunctionPass();
    const Json body =
        ParaReq::EnrollYearParaBody(dm->OrgID, dm->StaffID, TrimText(yearPages[size_t(kind)].year->text()), kind,
                                    value.key, value.value, value.title, dm->FunctionPass);
    return dm->CallInterface(QStringLiteral("APP_EnrollYear_Para"), QString(), body) ? PostOutcome::Sent
                                                                                     : PostOutcome::Refused;
}

// The nine click handlers from here on just fix the kind number. buildYearPages connects them
// through YearHandlersOf, so a new or renamed one must be entered in that table.
void TFrmPara::btnEnrollYear_AddClick()
{
    addEnrollYear(0);
}

void TFrmPara::btnNewEnrollYearCoachClick()
{
    addEnrollYear(1);
}

void TFrmPara::btnNewEnrollYearJudgeClick()
{
    addEnrollYear(2);
}

void TFrmPara::btnEnrollYear_DeleteClick()
{
    deleteEnrollYear(0);
}

void TFrmPara::btnDeleteEnrollYearCoachClick()
{
    deleteEnrollYear(1);
}

void TFrmPara::btnDeleteEnrollYearJudgeClick()
{
    deleteEnrollYear(2);
}

void TFrmPara::btnEnrollYear_InitClick()
{
    initEnrollYear(0);
}

void TFrmPara::btnInitEnrollYearCoachClick()
{
    initEnrollYear(1);
}

void TFrmPara::btnInitEnrollYearJudgeClick()
{
    initEnrollYear(2);
}
