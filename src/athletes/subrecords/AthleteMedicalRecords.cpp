// The athlete's medical file: the records listed by date, a new record for a date, the six
// sections of the chosen record each saved on its own, and the printouts of one record or of a
// period's records.
#include "AthleteMedicalRecords.h"

#include "AthletePageLink.h"
#include "AthletePageWidgets.h"
#include "DataModule.h"
#include "ReportCall.h"
#include "SubRecordWidgets.h"
#include "TextUtil.h"

#include <QAction>
#include <QDate>
#include <QGridLayout>
#include <QLabel>
#include <QLineEdit>
#include <QMenu>
#include <QPlainTextEdit>
#include <QPushButton>

using namespace SubRecords;
using namespace SubRecordUi;

namespace {

// A null reply comes back as null without being read. The message GetDataRows fills in is dropped
// here, so a caller sees only whether it got rows, not why it got none.
JsonPtr ReplyRows(TDM &d, const JsonPtr &reply)
{
    QString message;
    return reply ? d.GetDataRows(reply, message) : nullptr;
}

// Row i belongs to section slot i + 1, so "检  查：" in row 1 is slot 2. The order must stay the same
// as the memos array in BuildPage and the slot numbers used to load and save. Moving a row alone
// would put a section's text under another caption. The captions are narrow strings, decoded as
// UTF-8 where the labels are made.
const char *const MedicalSections[6][3] = {{"edtDescribed", "btnSaveDescribed", "主  诉："},
                                           {"edtChecked", "btnSaveChecked", "检  查："},
                                           {"edtSpecial", "btnSaveSpecial", "特殊检查："},
                                           {"edtPhysiological", "btnSavePhysiological", "生化检查："},
                                           {"edtDiagnose", "btnSaveDiagnose", "    诊断及处理意见："},
                                           {"edtAdviced", "btnSaveAdviced", "    对训练的建议："}};

} // namespace

// Makes the input widgets and stacks them in the tab's layout, which must already exist. BuildPage
// later arranges them. The section arrays, the heading label and the save buttons are not set
// until then.
TAthleteMedicalRecords::TAthleteMedicalRecords(TAthletePageLink &page, QWidget *tabMedical, QObject *parent)
    : QObject(parent)
    , Page(page)
    , tabMedical(tabMedical)
{
    edtMedicalDate = Make<QLineEdit>(tabMedical, "edtMedicalDate");
    btnAddMedical = MakeButton(tabMedical, "btnAddMedical", QStringLiteral("添加"));
    ListMedical = AthletePageUi::List(tabMedical, "ListMedical");
    edtDescribed = Make<QPlainTextEdit>(tabMedical, "edtDescribed");
    edtChecked = Make<QPlainTextEdit>(tabMedical, "edtChecked");
    edtSpecial = Make<QPlainTextEdit>(tabMedical, "edtSpecial");
    edtPhysiological = Make<QPlainTextEdit>(tabMedical, "edtPhysiological");
    edtDiagnose = Make<QPlainTextEdit>(tabMedical, "edtDiagnose");
    edtAdviced = Make<QPlainTextEdit>(tabMedical, "edtAdviced");
    for (QWidget *w :
         std::initializer_list<QWidget *>{edtMedicalDate, btnAddMedical, ListMedical, edtDescribed, edtChecked,
                                          edtSpecial, edtPhysiological, edtDiagnose, edtAdviced})
        tabMedical->layout()->addWidget(w);
}

TDM &TAthleteMedicalRecords::dm() const
{
    return Page.PageDM();
}

// BuildReportMenu must have run before this, because the print actions are looked up in
// pmReport_Medical at the end. This in turn must run before LoadMedicalList, which uses the memos,
// save buttons and label set here.
void TAthleteMedicalRecords::BuildPage()
{
    lbMedical = MakeLabel(tabMedical, "lbMedical");
    btnReportMedical = MakeButton(tabMedical, "btnReportMedical", QStringLiteral("医疗档案打印"));
    btnAddMedical->setText(QStringLiteral("添加新的医疗记录"));
    auto *top = new QWidget(tabMedical);
    auto *row = new QHBoxLayout(top);
    row->addWidget(lbMedical);
    row->addWidget(MakeLabel(top, "lbMedicalDate", QStringLiteral("选择医疗日期")));
    // Giving the field a new parent also takes it out of the tab's layout, where the constructor
    // put it. The same holds for the add button and the memos below.
    edtMedicalDate->setParent(top);
    edtMedicalDate->setMinimumWidth(edtMedicalDate->fontMetrics().horizontalAdvance(QStringLiteral("0000-00-00")) + 16);
    edtMedicalDate->setText(QDate::currentDate().toString(QStringLiteral("yyyy-MM-dd")));
    row->addWidget(edtMedicalDate);
    btnAddMedical->setParent(top);
    row->addWidget(btnAddMedical);
    btnReportMedical->setParent(top);
    row->addWidget(btnReportMedical);
    // The cast is unchecked, so the tab's layout has to be a QBoxLayout. Position 1 puts the row
    // directly after the layout's first item.
    static_cast<QBoxLayout *>(tabMedical->layout())->insertWidget(1, top);

    const std::array<QPlainTextEdit *, 6> memos{edtDescribed,     edtChecked,  edtSpecial,
                                                edtPhysiological, edtDiagnose, edtAdviced};
    // Room for three records before the list scrolls.
    ListMedical->setMinimumHeight(3 * ListMedical->fontMetrics().height() * 3);
    // One grid, so that the six sections' fields line up whatever their captions' widths.
    auto *sections = new QWidget(tabMedical);
    auto *grid = new QGridLayout(sections);
    grid->setContentsMargins(0, 0, 0, 0);
    grid->setColumnStretch(1, 1);
    tabMedical->layout()->addWidget(sections);
    for (int i = 0; i < 6; ++i) {
        QPlainTextEdit *memo = memos[size_t(i)];
        grid->addWidget(MakeLabel(sections, "", QString::fromUtf8(MedicalSections[i][2])), i, 0, Qt::AlignRight);
        memo->setParent(sections);
        grid->addWidget(memo, i, 1);
        auto *save = MakeButton(sections, MedicalSections[i][1], QStringLiteral("提交保存"));
        // An enabled save button doubles as the mark for unsaved typing, so each section starts
        // disabled. There is no separate changed flag.
        save->setEnabled(false);
        grid->addWidget(save, i, 2);
        MedicalMemos[size_t(i)] = memo;
        MedicalSaveButtons[size_t(i)] = save;
        // Slots run from 1 to 6 while the arrays run from 0 to 5. The lambdas copy the slot, so
        // each keeps its own section's number.
        const int slot = i + 1;
        // The focus test limits this to edits in the memo the user is working in. Text set by the
        // program in a memo without focus does not count as a change.
        connect(memo, &QPlainTextEdit::textChanged, this, [save, memo] {
            if (memo->hasFocus() && !save->isEnabled())
                save->setEnabled(true);
        });
        // The callback saves only while the button is enabled, so a section without changes makes
        // no server call. After a failed save the button is still enabled, and the next callback
        // tries again.
        new FocusWatcher(memo, this, nullptr, [this, save, slot] {
            if (save->isEnabled())
                SaveMedicalSection(slot);
        });
        connect(save, &QPushButton::clicked, this, [this, slot] { SaveMedicalSection(slot); });
    }
    connect(btnAddMedical, &QPushButton::clicked, this, [this] { btnAddMedicalClick(); });
    connect(ListMedical, &QListWidget::itemClicked, this,
            [this](QListWidgetItem *item) { ListMedicalItemClick(item); });
    connect(btnReportMedical, &QPushButton::clicked, this, [this] { btnReportMedicalClick(); });

    // The print menu's items (the menu is made with the page's other report menus).
    QMenu *printMenu = pmReport_Medical;
    // The lookup goes by object name, so the names here must match those given in BuildReportMenu.
    // A name that is not found gives a null action, and connecting it would have no effect.
    auto item = [printMenu](const char *name) { return printMenu->findChild<QAction *>(QString::fromLatin1(name)); };
    mMedical_Cur = item("mMedical_Cur");
    mMedical_Year = item("mMedical_Year");
    mMedical_Year2 = item("mMedical_Year2");
    mMedical_All = item("mMedical_All");
    connect(mMedical_Cur, &QAction::triggered, this, [this] { mMedical_CurClick(); });
    // The argument is how many years to go back from the server's year: 0 for that year alone, 1
    // to include the year before. A negative value sets no starting year.
    connect(mMedical_Year, &QAction::triggered, this, [this] { PrintMedicalRecords(0); });
    connect(mMedical_Year2, &QAction::triggered, this, [this] { PrintMedicalRecords(1); });
    connect(mMedical_All, &QAction::triggered, this, [this] { PrintMedicalRecords(-1); });
}

// ==== medical records ==========================================================================

void TAthleteMedicalRecords::LoadMedicalList(const QString &athleteID)
{
    TDM &d = dm();
    // The sections are emptied before the request, so another athlete's text cannot stay on the
    // page if the list fails to load. Signals are blocked because clearing a memo that has the
    // focus would otherwise enable its save button.
    for (int i = 0; i < 6; ++i) {
        const QSignalBlocker block(MedicalMemos[size_t(i)]);
        MedicalMemos[size_t(i)]->clear();
        MedicalSaveButtons[size_t(i)]->setEnabled(false);
    }
    QList<ListRow> rows;
    const JsonPtr list = ReplyRows(d, d.CallInterfaceGet(QStringLiteral("APP_School_Get_MedicalList"),
                                                         *MedicalListPath(d.OrgID, Page.PageSchoolID(), athleteID)));
    if (list && list->is_array())
        for (const Json &row : *list)
            rows << MedicalListRow(row);
    // Also reached with no rows after a failed request, so the previous athlete's records leave
    // the list.
    FillRows(ListMedical, rows);
    // Until a record is clicked, this flag stops both SaveMedicalSection and mMedical_CurClick.
    // They test the flag and not whether the keys below are empty.
    MedicalRecordSelected = false;
    MedicalOrgID.clear();
    MedicalSchoolID.clear();
    MedicalAthleteID.clear();
    MedicalDate.clear();
    lbMedical->setText(Page.ShownAthleteName() + QStringLiteral(" 医疗记录列表"));
}

void TAthleteMedicalRecords::btnAddMedicalClick()
{
    TDM &d = dm();
    const QString date = edtMedicalDate->text();
    const QString athleteID = Page.ShownAthleteID();
    if (date.isEmpty() || athleteID.isEmpty())
        return;
    if (!MayEditMedical(d.UserFlag, d.UserPower, Page.PageAccessMode())) {
        d.ShowMessage(QStringLiteral("查询模式，不能添加"));
        return;
    }
    // Must come before the path is built, since MedicalSavePath is given d.FunctionPass.
    d.GetFunctionPass();
    if (!d.CallInterfaceText(QStringLiteral("APP_School_Save_Medical"),
                             MedicalSavePath(d.OrgID, d.StaffID, d.FunctionPass, athleteID, date, 0), QString())) {
        d.ShowMessage(d.FailureText(QStringLiteral("添加医务记录")));
        return;
    }
    // Reloading also clears the sections and the selection, so the new record has to be clicked
    // before its sections can be filled in.
    LoadMedicalList(athleteID);
}

void TAthleteMedicalRecords::ListMedicalItemClick(QListWidgetItem *item)
{
    if (!item)
        return;
    TDM &d = dm();
    // The keys come from the clicked row, not from the page's fields. Later saves and the single
    // printout therefore stay with this record even if the date field is changed.
    MedicalAthleteID = ItemValue(item, QStringLiteral("athleteid"));
    MedicalOrgID = ItemValue(item, QStringLiteral("orgid"));
    MedicalSchoolID = ItemValue(item, QStringLiteral("schoolid"));
    MedicalDate = ItemValue(item, QStringLiteral("trainingdate"));
    MedicalRecordSelected = true;
    for (QPlainTextEdit *memo : MedicalMemos) {
        const QSignalBlocker block(memo);
        memo->clear();
    }
    // Each section is fetched by its own call. Slot 3, for example, fills index 2, the edtSpecial
    // memo.
    for (int slot = 1; slot <= 6; ++slot) {
        QStringList lines;
        d.LoadMedicalImage(MedicalAthleteID, MedicalDate, slot, &lines);
        const QSignalBlocker block(MedicalMemos[size_t(slot - 1)]);
        SetMemoLines(MedicalMemos[size_t(slot - 1)], lines);
    }
    // A button may still be enabled from the record shown before. Left so, it would mark freshly
    // loaded text as unsaved under the new record's keys.
    for (QPushButton *save : MedicalSaveButtons)
        save->setEnabled(false);
}

// Reached from the save button and from the focus callback, so the selection and the editing right
// are tested here for both. A refused save leaves the button enabled and the text in place.
void TAthleteMedicalRecords::SaveMedicalSection(int slot)
{
    if (slot < 1 || slot > 6 || !MedicalRecordSelected)
        return;
    TDM &d = dm();
    if (!MayEditMedical(d.UserFlag, d.UserPower, Page.PageAccessMode())) {
        d.ShowMessage(QStringLiteral("查询模式，不能修改"));
        return;
    }
    QPlainTextEdit *memo = MedicalMemos[size_t(slot - 1)];
    // Sections are stored in code page 936: refuse what it cannot hold rather than store "?".
    const QString missing = Cp936Missing(memo->toPlainText());
    // The message lists the characters concerned. Nothing has been sent at this point, so the
    // stored section is unchanged.
    if (!missing.isEmpty()) {
        d.ShowMessage(QStringLiteral("以下字符无法保存，请修改后再提交：") + missing);
        return;
    }
    const QStringList lines = MemoLines(memo);
    // Zero means the section was stored. On another result the button stays enabled, and the text
    // can be submitted again.
    if (d.SaveMedicalImage(MedicalAthleteID, MedicalDate, slot, &lines) == 0)
        MedicalSaveButtons[size_t(slot - 1)]->setEnabled(false);
}

QMenu *TAthleteMedicalRecords::ListMedicalButtonClick(const QPoint &menuPos)
{
    TDM &d = dm();
    // The list is chosen before the rights test, so this takes effect even for a user who then
    // gets no menu and a null return.
    Page.ChooseDeleteList(6);
    if (!MayPopMedicalDelete(d.UserFlag, d.UserPower))
        return nullptr;
    return Page.PopupRowMenu(Page.DeleteMenu(), menuPos);
}

// ==== medical printouts ========================================================================

void TAthleteMedicalRecords::BuildReportMenu()
{
    pmReport_Medical = Make<QMenu>(Page.PageWidget(), "pmReport_Medical");
    AthletePageUi::AddEntries(pmReport_Medical, {{"mMedical_Cur", "打印当前显示的医疗记录"},
                                                 {"mMedical_Year", "打印本年度所有医疗记录"},
                                                 {"mMedical_Year2", "打印2年内所有医疗记录"},
                                                 {"mMedical_All", "打印历年所有医疗记录"}});
}

// The point is an offset inside the button, turned into screen coordinates for the popup.
QMenu *TAthleteMedicalRecords::btnReportMedicalClick()
{
    return Page.PopupRowMenu(pmReport_Medical, btnReportMedical->mapToGlobal(QPoint(40, 20)));
}

void TAthleteMedicalRecords::mMedical_CurClick()
{
    if (!MedicalRecordSelected || Page.ShownAthleteID().isEmpty())
        return;
    auto report = TReportCall::Open();
    // The organisation comes from the selected row, whereas PrintMedicalRecords passes the
    // session's own.
    report.Call(&ReportModuleApi::Print_Medical_Paper, MedicalOrgID, MedicalAthleteID, MedicalDate, 1);
}

void TAthleteMedicalRecords::PrintMedicalRecords(int yearsBack)
{
    const QString athleteID = Page.ShownAthleteID();
    if (athleteID.isEmpty())
        return;
    TDM &d = dm();
    std::optional<QString> fromYear;
    if (yearsBack >= 0) {
        int year = 0;
        // A server year that is no number ends the printout. Going on without a starting year
        // would print all records instead of the period asked for.
        if (!TryParseInt(TrimText(d.ServerYear), year))
            return;
        // With server year "2024", yearsBack 0 gives "2024" and 1 gives "2023". The year is the
        // server's, so a wrong clock on the PC does not shift the period.
        fromYear = QString::number(year - yearsBack);
    }
    const std::optional<QString> path = MedicalListPath(d.OrgID, Page.PageSchoolID(), athleteID, fromYear);
    if (!path)
        return;
    const JsonPtr reply = d.CallInterfaceGet(QStringLiteral("APP_School_Get_MedicalList"), *path);
    if (!reply)
        return;
    QStringList dates;
    const int n = d.ReadRowCount(reply);
    for (int i = 0; i < n; ++i)
        dates << d.ReadRowText(reply, i, QStringLiteral("trainingdate"));
    auto report = TReportCall::Open();
    // The last argument is 1 for the first record and 0 for those after it, so three dates pass 1,
    // 0, 0. The single printout passes 1 as well. Without dates no print call is made.
    for (int i = 0; i < dates.size(); ++i)
        report.Call(&ReportModuleApi::Print_Medical_Paper, d.OrgID, athleteID, dates[i], i == 0 ? 1 : 0);
}
