// The athlete's level, training-resume and family records: each tab lists the stored records
// and takes a new one in its entry panel, sent once its key fields are filled.
#include "AthleteRecordTabs.h"

#include "AthletePageLink.h"
#include "AthletePageWidgets.h"
#include "DataModule.h"
#include "ShownEntries.h"
#include "SubRecordWidgets.h"
#include "TextUtil.h"
#include "UrlPath.h"

#include <QComboBox>
#include <QFormLayout>
#include <QKeyEvent>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>

using namespace SubRecords;
using namespace SubRecordUi;

namespace {

// Return or Enter in a field moves the focus to the next one.
class EnterChain final : public QObject
{
public:
    // Parented to the field, the filter is deleted with it and needs no member to hold it. next is
    // only borrowed and has to live as long as the field takes keys; here both ends of each link
    // sit in the same entry panel.
    EnterChain(QWidget *field, QWidget *next)
        : QObject(field)
        , next(next)
    {
        field->installEventFilter(this);
    }

protected:
    // The event type is tested before the cast, since only key events are QKeyEvent objects.
    // Key_Return is the main key and Key_Enter the keypad's. Returning true swallows the key, so
    // the field itself never gets it; everything else goes on to the field.
    bool eventFilter(QObject *, QEvent *event) override
    {
        if (event->type() == QEvent::KeyPress) {
            const int key = static_cast<QKeyEvent *>(event)->key();
            if (key == Qt::Key_Return || key == Qt::Key_Enter) {
                next->setFocus();
                return true;
            }
        }
        return false;
    }

private:
    QWidget *next;
};

QString Trimmed(const QLineEdit *edit)
{
    return TrimText(edit->text());
}

// Unpacks a reply into its rows. A failed call arrives as a null reply and stays null, so the
// caller tests for null and for an array before it loops. The message from GetDataRows is dropped.
JsonPtr ReplyRows(TDM &d, const JsonPtr &reply)
{
    QString message;
    return reply ? d.GetDataRows(reply, message) : nullptr;
}

} // namespace

// Each tab must come with its layout already set, since add appends to tab->layout() unchecked.
// The widgets stand down the page in the order listed, and BuildTabs later appends title and entry
// panel below them. tabFamily comes before tabResume, and as both are plain QWidget pointers a
// swap at the call would compile.
TAthleteRecordTabs::TAthleteRecordTabs(TAthletePageLink &page, QWidget *tabLevel, QPushButton *levelBack,
                                       QWidget *tabFamily, QWidget *tabResume, QObject *parent)
    : QObject(parent)
    , Page(page)
    , tabLevel(tabLevel)
    , tabFamily(tabFamily)
    , tabResume(tabResume)
{
    auto add = [](QWidget *tab, std::initializer_list<QWidget *> widgets) {
        for (QWidget *w : widgets)
            tab->layout()->addWidget(w);
    };
    auto back = [](QWidget *tab, const char *name) { return MakeButton(tab, name, QStringLiteral("返回资料界面")); };
    plLevelButtons = AthletePageUi::Panel(tabLevel, "plLevelButtons");
    cmbLevels = MakeCombo(plLevelButtons, "cmbLevels");
    AthletePageUi::AddTo(plLevelButtons, {cmbLevels});
    ListLevel = AthletePageUi::List(tabLevel, "ListLevel");
    add(tabLevel, {levelBack, plLevelButtons, ListLevel});

    plFamilyButtons = AthletePageUi::Panel(tabFamily, "plFamilyButtons");
    ListFamily = AthletePageUi::List(tabFamily, "ListFamily");
    add(tabFamily, {back(tabFamily, "btnToEntry7"), plFamilyButtons, ListFamily});
    plResumeButtons = AthletePageUi::Panel(tabResume, "plResumeButtons");
    ListResume = AthletePageUi::List(tabResume, "ListResume");
    add(tabResume, {back(tabResume, "btnBackEntry"), plResumeButtons, ListResume});
}

TDM &TAthleteRecordTabs::dm() const
{
    return Page.PageDM();
}

// ==== building =================================================================================

void TAthleteRecordTabs::BuildTabs()
{
    // Each entry panel gets its form layout at once, because field casts panel->layout() to
    // QFormLayout unchecked. BuildTabs has to run before any load or add, as the panels and
    // buttons those use are null until then.
    auto entryPanel = [](QWidget *page, const char *name) {
        auto *panel = Make<QFrame>(page, name);
        new QFormLayout(panel);
        page->layout()->addWidget(panel);
        return panel;
    };
    auto field = [](QFrame *panel, const QString &label, QWidget *w) {
        static_cast<QFormLayout *>(panel->layout())->addRow(label, w);
    };

    // Levels.
    lbTitle_Level = MakeLabel(tabLevel, "lbTitle_Level");
    btnAdd_Level = MakeButton(plLevelButtons, "btnAdd_Level", QStringLiteral("添加资料"));
    btnSave_Level = MakeButton(plLevelButtons, "btnSave_Level", QStringLiteral("保存资料"));
    plLevelButtons->layout()->addWidget(btnAdd_Level);
    plLevelButtons->layout()->addWidget(btnSave_Level);
    tabLevel->layout()->addWidget(lbTitle_Level);
    plLevelEntry = entryPanel(tabLevel, "plLevelEntry");
    // The combo leaves the button row for the entry panel. As the panel's child it is locked
    // together with it, and the entry's end handler finds it there and resets it.
    cmbLevels->setParent(plLevelEntry);
    field(plLevelEntry, QStringLiteral("运动等级类别"), cmbLevels);
    edtLevel_Event = Make<QLineEdit>(plLevelEntry, "edtLevel_Event");
    edtLevel_Date = MakeDate(plLevelEntry, "edtLevel_Date", true, false);
    edtLevel_Game = Make<QLineEdit>(plLevelEntry, "edtLevel_Game");
    edtLevel_Result = Make<QLineEdit>(plLevelEntry, "edtLevel_Result");
    edtLevel_Rank = Make<QComboBox>(plLevelEntry, "edtLevel_Rank");
    edtLevel_Rank->setEditable(true);
    edtLevel_Rank->setInsertPolicy(QComboBox::NoInsert);
    for (int i = 1; i <= 8; ++i)
        edtLevel_Rank->addItem(QStringLiteral("第%1名").arg(i));
    // The first item added to an empty combo becomes the current one, so without this the rank
    // would start as 第1名 instead of blank.
    edtLevel_Rank->setCurrentIndex(-1);
    edtLevel_Org = Make<QLineEdit>(plLevelEntry, "edtLevel_Org");
    edtLevel_Remark = Make<QLineEdit>(plLevelEntry, "edtLevel_Remark");
    field(plLevelEntry, QStringLiteral("申报等级项目"), edtLevel_Event);
    field(plLevelEntry, QStringLiteral("比赛时间"), edtLevel_Date);
    field(plLevelEntry, QStringLiteral("参加赛事名称"), edtLevel_Game);
    field(plLevelEntry, QStringLiteral("获得成绩"), edtLevel_Result);
    field(plLevelEntry, QStringLiteral("获得名次"), edtLevel_Rank);
    field(plLevelEntry, QStringLiteral("等级批准单位"), edtLevel_Org);
    field(plLevelEntry, QStringLiteral("备注"), edtLevel_Remark);
    // Enter goes from event to game, date, result, rank, approving unit and remark, so the game
    // precedes the date although the form shows the date row first. Remark has no link onward, and
    // Enter there keeps its normal effect.
    const std::pair<QWidget *, QWidget *> chain[] = {{edtLevel_Event, edtLevel_Game},  {edtLevel_Game, edtLevel_Date},
                                                     {edtLevel_Date, edtLevel_Result}, {edtLevel_Result, edtLevel_Rank},
                                                     {edtLevel_Rank, edtLevel_Org},    {edtLevel_Org, edtLevel_Remark}};
    for (const auto &[from, to] : chain)
        new EnterChain(from, to);
    // currentIndexChanged fires for changes made by code too, so cmbLevelsChange also runs when
    // the entry is emptied and has to ignore index -1. The family combo below uses activated,
    // which only a choice by the user fires.
    connect(cmbLevels, QOverload<int>::of(&QComboBox::currentIndexChanged), this, [this] { cmbLevelsChange(); });
    new FocusWatcher(edtLevel_Event, this, nullptr, [this] { edtLevel_EventExit(); });
    connect(btnAdd_Level, &QPushButton::clicked, this, [this] { btnAdd_LevelClick(); });
    connect(btnSave_Level, &QPushButton::clicked, this, [this] { btnSave_LevelClick(); });

    // Training resume.
    lbTitle_Resume = MakeLabel(tabResume, "lbTitle_Resume");
    btnAdd_Resume = MakeButton(plResumeButtons, "btnAdd_Resume", QStringLiteral("添加资料"));
    btnSave_Resume = MakeButton(plResumeButtons, "btnSave_Resume", QStringLiteral("保存资料"));
    new QHBoxLayout(plResumeButtons);
    plResumeButtons->layout()->addWidget(btnAdd_Resume);
    plResumeButtons->layout()->addWidget(btnSave_Resume);
    tabResume->layout()->addWidget(lbTitle_Resume);
    plResumeEntry = entryPanel(tabResume, "plResumeEntry");
    edtResume_Startdate = MakeDate(plResumeEntry, "edtResume_Startdate", false, false);
    edtResume_Enddate = MakeDate(plResumeEntry, "edtResume_Enddate", false, false);
    // Pairs each member's address with its object name, so one loop creates the field and stores
    // it. A field added here also needs a form row below, a place in btnAdd_ResumeClick's clearing
    // list and a key in btnSave_ResumeClick's body.
    const std::pair<QLineEdit **, const char *> resume[] = {
        {&edtResume_Event, "edtResume_Event"},   {&edtResume_Unit, "edtResume_Unit"},
        {&edtResume_Place, "edtResume_Place"},   {&edtResume_Coach, "edtResume_Coach"},
        {&edtResume_Result, "edtResume_Result"}, {&edtResume_Remark, "edtResume_Remark"}};
    for (const auto &[edit, name] : resume)
        *edit = Make<QLineEdit>(plResumeEntry, name);
    field(plResumeEntry, QStringLiteral("开始时间"), edtResume_Startdate);
    field(plResumeEntry, QStringLiteral("结束时间"), edtResume_Enddate);
    field(plResumeEntry, QStringLiteral("训练项目"), edtResume_Event);
    field(plResumeEntry, QStringLiteral("训练单位"), edtResume_Unit);
    field(plResumeEntry, QStringLiteral("训练地点"), edtResume_Place);
    field(plResumeEntry, QStringLiteral("带训教练"), edtResume_Coach);
    field(plResumeEntry, QStringLiteral("成  绩"), edtResume_Result);
    field(plResumeEntry, QStringLiteral("备  注"), edtResume_Remark);
    for (QLineEdit *e : {edtResume_Event, edtResume_Unit})
        new FocusWatcher(e, this, nullptr, [this] { edtResume_EventExit(); });
    connect(btnAdd_Resume, &QPushButton::clicked, this, [this] { btnAdd_ResumeClick(); });
    connect(btnSave_Resume, &QPushButton::clicked, this, [this] { btnSave_ResumeClick(); });

    // Family.
    lbTitle_Family = MakeLabel(tabFamily, "lbTitle_Family");
    btnAdd_Family = MakeButton(plFamilyButtons, "btnAdd_Family", QStringLiteral("添加资料"));
    btnSave_Family = MakeButton(plFamilyButtons, "btnSave_Family", QStringLiteral("保存资料"));
    new QHBoxLayout(plFamilyButtons);
    plFamilyButtons->layout()->addWidget(btnAdd_Family);
    plFamilyButtons->layout()->addWidget(btnSave_Family);
    tabFamily->layout()->addWidget(lbTitle_Family);
    plFamilyEntry = entryPanel(tabFamily, "plFamilyEntry");
    cmbFamilyType = Make<QComboBox>(plFamilyEntry, "cmbFamilyType");
    cmbFamilyType->addItems({QStringLiteral("父亲"), QStringLiteral("母亲"), QStringLiteral("其他")});
    cmbFamilyType->setCurrentIndex(-1);
    field(plFamilyEntry, QStringLiteral("选择家长类别"), cmbFamilyType);
    const std::tuple<QLineEdit **, const char *, const char *> family[] = {
        {&edtAppellation, "edtAppellation", "称呼"},          {&edtFamily_Name, "edtFamily_Name", "姓名"},
        {&edtFamily_Birthday, "edtFamily_Birthday", "生日"},  {&edtFamily_Unit, "edtFamily_Unit", "工作单位"},
        {&edtFamily_Tele, "edtFamily_Tele", "电话号码"},      {&edtFamily_Duty, "edtFamily_Duty", "单位职务"},
        {&edtFamily_Height, "edtFamily_Height", "身高"},      {&edtFamily_Weight, "edtFamily_Weight", "体重"},
        {&edtFamily_Healthy, "edtFamily_Healthy", "健康状况"}};
    for (const auto &[edit, name, label] : family) {
        *edit = Make<QLineEdit>(plFamilyEntry, name);
        field(plFamilyEntry, QString::fromUtf8(label), *edit);
    }
    edtFamily_Birthday->setPlaceholderText(QStringLiteral("格式：yyyy-mm-dd"));
    static_cast<QFormLayout *>(plFamilyEntry->layout())
        ->addRow(MakeLabel(plFamilyEntry, "lbFamilyNote", QStringLiteral("身高的单位为CM，体重单位为KG")));
    // activated fires even when the user picks the item already chosen, so picking 其他 again
    // empties the appellation once more. Setting the index from code does not fire it, so
    // btnAdd_FamilyClick can reset the combo without starting the handler.
    connect(cmbFamilyType, QOverload<int>::of(&QComboBox::activated), this, [this] { cmbFamilyTypeChange(); });
    new FocusWatcher(edtFamily_Name, this, nullptr, [this] { edtFamily_NameExit(); });
    connect(btnAdd_Family, &QPushButton::clicked, this, [this] { btnAdd_FamilyClick(); });
    connect(btnSave_Family, &QPushButton::clicked, this, [this] { btnSave_FamilyClick(); });

    // Everything starts locked: an add button opens the panel, and the save button waits for the
    // key fields. The casts give the braced list one element type, which the loop needs to
    // compile.
    for (QWidget *w : {static_cast<QWidget *>(plLevelEntry), static_cast<QWidget *>(btnSave_Level),
                       static_cast<QWidget *>(plResumeEntry), static_cast<QWidget *>(btnSave_Resume),
                       static_cast<QWidget *>(plFamilyEntry), static_cast<QWidget *>(btnSave_Family)})
        w->setEnabled(false);
    // Each page's entry is one of the window's: open from its 添加资料 on, while its page is shown;
    // let go, it empties and locks with nothing sent.
    struct TabEntry
    {
        QWidget *panel;
        QPushButton *save;
        QWidget *tab;
    };
    // The handlers capture t by value because the window's entries keep them after this loop and
    // BuildTabs have ended; a reference would point at a struct that is gone.
    for (const TabEntry t :
         {TabEntry{plLevelEntry, btnSave_Level, tabLevel}, TabEntry{plResumeEntry, btnSave_Resume, tabResume},
          TabEntry{plFamilyEntry, btnSave_Family, tabFamily}}) {
        ShownEntries::Entry entry;
        entry.panel = t.panel;
        // The panel's enabled state doubles as the mark of an open entry, so LoadRecordTab closes
        // one just by disabling the panel. The page test keeps an entry on a tab that is not shown
        // from counting as open.
        entry.open = [this, t] { return t.panel->isEnabled() && Page.ShownPage() == t.tab; };
        entry.end = [t] {
            // findChildren searches the whole tree below the panel, so it also reaches the date
            // fields, which are line edits, and the editor inside the rank combo, which may hold a
            // typed rank. Resetting cmbLevels afterwards fires cmbLevelsChange, which does nothing
            // at index -1.
            for (QLineEdit *edit : t.panel->findChildren<QLineEdit *>())
                edit->clear();
            for (QComboBox *box : t.panel->findChildren<QComboBox *>())
                box->setCurrentIndex(-1);
            t.panel->setEnabled(false);
            t.save->setEnabled(false);
        };
        Page.PageEntries().Hold(std::move(entry));
    }
}

// ==== levels, resume, family ===================================================================

void TAthleteRecordTabs::LoadRecordTab(const RecordTab &tab, const QString &athleteID)
{
    if (Page.ShownAthleteID().isEmpty())
        return;
    TDM &d = dm();
    QList<ListRow> rows;
    const JsonPtr list =
        ReplyRows(d, d.CallInterfaceGet(tab.interfaceName, RecordListPath(d.OrgID, Page.PageSchoolID(), athleteID)));
    if (list && list->is_array())
        for (const Json &row : *list)
            rows << RecordListRow(row, tab.rowKeys);
    FillRows(tab.list, rows);
    // Each load locks the entry, also the reload after a save, so a new record has to start from
    // the add button, which clears the fields. In access mode 4 that button stays grey too, which
    // leaves the tab as a list to read.
    tab.entry->setEnabled(false);
    tab.save->setEnabled(false);
    tab.add->setEnabled(Page.PageAccessMode() != 4);
    tab.title->setText(Page.ShownAthleteName() + tab.caption);
}

// Ties the shared loader and saver to the level tab. The values follow RecordTab's field order,
// save before add; both are button pointers, so a swap would compile unnoticed. The pointers are
// copied as they stand, so this has to be called after BuildTabs. rowKeys is a reference and needs
// a list that outlives the struct.
TAthleteRecordTabs::RecordTab TAthleteRecordTabs::LevelTab()
{
    return {QStringLiteral("APP_School_Get_LevelList"),
            LevelRowKeys,
            ListLevel,
            plLevelEntry,
            btnSave_Level,
            btnAdd_Level,
            lbTitle_Level,
            QStringLiteral(" 已登记的运动等级评定记录"),
            QStringLiteral("保存运动等级记录")};
}

TAthleteRecordTabs::RecordTab TAthleteRecordTabs::ResumeTab()
{
    return {QStringLiteral("APP_School_Get_ResumeList"),
            ResumeRowKeys,
            ListResume,
            plResumeEntry,
            btnSave_Resume,
            btnAdd_Resume,
            lbTitle_Resume,
            QStringLiteral(" 已登记的从训简历列表"),
            QStringLiteral("保存从训简历")};
}

TAthleteRecordTabs::RecordTab TAthleteRecordTabs::FamilyTab()
{
    return {QStringLiteral("APP_School_Get_FamilyList"),
            FamilyRowKeys,
            ListFamily,
            plFamilyEntry,
            btnSave_Family,
            btnAdd_Family,
            lbTitle_Family,
            QStringLiteral(" 已登记的家长资料列表"),
            QStringLiteral("保存家长资料")};
}

void TAthleteRecordTabs::LoadLevelList(const QString &athleteID)
{
    LoadRecordTab(LevelTab(), athleteID);
}

void TAthleteRecordTabs::LoadResumeList(const QString &athleteID)
{
    LoadRecordTab(ResumeTab(), athleteID);
}

void TAthleteRecordTabs::LoadFamilyList(const QString &athleteID)
{
    LoadRecordTab(FamilyTab(), athleteID);
}

// The three save handlers end here and differ in the interface name and body they bring. A null
// reply means the save failed: the user is told and the method returns with the panel still open
// and the button live, so the typed entry can be sent again.
void TAthleteRecordTabs::SaveRecordTab(const RecordTab &tab, const QString &interfaceName, const Json &body)
{
    // Held in a named local so that it lasts over the call, the message and the reload; an unnamed
    // temporary would end with this statement.
    const ShownEntries::Carrying carried = Page.PageEntries().Carries(tab.entry);
    TDM &d = dm();
    if (!d.CallInterface(interfaceName, UrlPath({d.StaffID}), body)) {
        d.ShowMessage(d.FailureText(tab.act));
        return;
    }
    tab.save->setEnabled(false);
    // Comes before the reload, because LoadRecordTab disables the panel and the entry then no
    // longer counts as open.
    Page.PageEntries().Saved(tab.entry);
    LoadRecordTab(tab, Page.ShownAthleteID());
}

void TAthleteRecordTabs::btnAdd_LevelClick()
{
    // A blank entry replaces a typed one only once the user lets it go.
    if (Page.ShownAthleteID().isEmpty() || !Page.ShownEntryMayGo())
        return;
    // Kept until the method returns, so the clearing and the focus moves below happen while it is
    // held. If it tests false, the panel is left as it was.
    const ShownEntries::Filling fill = Page.PageEntries().Fill(plLevelEntry);
    if (!fill)
        return;
    plLevelEntry->setEnabled(true);
    {
        const QSignalBlocker block(cmbLevels);
        cmbLevels->setCurrentIndex(-1);
    }
    for (QLineEdit *e : {edtLevel_Event, edtLevel_Date, edtLevel_Game, edtLevel_Result, edtLevel_Org})
        e->clear();
    cmbLevels->setFocus();
    // The rank is a combo and so missing from the loop above. A typed rank can stand without a
    // chosen item, so its text is emptied besides the index.
    edtLevel_Rank->setCurrentIndex(-1);
    edtLevel_Rank->clearEditText();
    edtLevel_Remark->clear();
    btnSave_Level->setEnabled(false);
}

void TAthleteRecordTabs::btnAdd_ResumeClick()
{
    // A blank entry replaces a typed one only once the user lets it go.
    if (Page.ShownAthleteID().isEmpty() || !Page.ShownEntryMayGo())
        return;
    const ShownEntries::Filling fill = Page.PageEntries().Fill(plResumeEntry);
    if (!fill)
        return;
    plResumeEntry->setEnabled(true);
    for (QLineEdit *e : {edtResume_Startdate, edtResume_Enddate, edtResume_Event, edtResume_Unit, edtResume_Place,
                         edtResume_Coach, edtResume_Result, edtResume_Remark})
        e->clear();
    btnSave_Resume->setEnabled(false);
}

void TAthleteRecordTabs::btnAdd_FamilyClick()
{
    // A blank entry replaces a typed one only once the user lets it go.
    if (Page.ShownAthleteID().isEmpty() || !Page.ShownEntryMayGo())
        return;
    const ShownEntries::Filling fill = Page.PageEntries().Fill(plFamilyEntry);
    if (!fill)
        return;
    plFamilyEntry->setEnabled(true);
    // This does not fire activated, so cmbFamilyTypeChange stays out of it and the appellation is
    // cleared and locked by hand below.
    cmbFamilyType->setCurrentIndex(-1);
    for (QLineEdit *e : {edtAppellation, edtFamily_Name, edtFamily_Birthday, edtFamily_Unit, edtFamily_Tele,
                         edtFamily_Duty, edtFamily_Height, edtFamily_Weight, edtFamily_Healthy})
        e->clear();
    cmbFamilyType->setFocus();
    // Locked until a type is chosen: 父亲 and 母亲 fill it in themselves, and 其他 opens it for typing.
    edtAppellation->setEnabled(false);
    btnSave_Family->setEnabled(false);
}

// Opens the save button once a category is chosen and the event has text. It is reached from the
// combo's change and from the event field's exit, so the two may be filled in either order. With
// the index at -1 it does nothing.
void TAthleteRecordTabs::cmbLevelsChange()
{
    if (cmbLevels->currentIndex() != -1 && !edtLevel_Event->text().isEmpty())
        btnSave_Level->setEnabled(true);
}

void TAthleteRecordTabs::edtLevel_EventExit()
{
    cmbLevelsChange();
}

void TAthleteRecordTabs::edtResume_EventExit()
{
    if (!Trimmed(edtResume_Event).isEmpty() && !Trimmed(edtResume_Unit).isEmpty())
        btnSave_Resume->setEnabled(true);
}

void TAthleteRecordTabs::edtFamily_NameExit()
{
    if (!edtAppellation->text().isEmpty() && !edtFamily_Name->text().isEmpty())
        btnSave_Family->setEnabled(true);
}

// Relies on the item order from BuildTabs: 0 父亲, 1 母亲, 2 其他. For 0 and 1 the item's text becomes
// the appellation and the field locks, so index 1 writes 母亲 and moves on to the name. For 2 the
// field opens empty. An item inserted before 其他 would shift that 2.
void TAthleteRecordTabs::cmbFamilyTypeChange()
{
    const int index = cmbFamilyType->currentIndex();
    if (index < 0)
        return;
    if (index == 2) {
        edtAppellation->clear();
        edtAppellation->setEnabled(true);
        edtAppellation->setFocus();
        return;
    }
    edtAppellation->setText(cmbFamilyType->itemText(index));
    edtAppellation->setEnabled(false);
    edtFamily_Name->setFocus();
}

void TAthleteRecordTabs::btnSave_LevelClick()
{
    if (Page.ShownAthleteID().isEmpty())
        return;
    TDM &d = dm();
    // Has to precede the body, which copies d.FunctionPass; built first, the body would carry the
    // value from before this call.
    d.GetFunctionPass();
    // levelname goes out empty when no category is chosen. levelrank is taken from the combo's
    // text and not its index, so a typed rank is sent as well as a listed one. A non-zero
    // LevelRecordMode of whatever value gives approval status 9.
    const Json body = OrderedBody({{"orgid", d.OrgID},
                                   {"athleteid", Page.ShownAthleteID()},
                                   {"levelname", cmbLevels->currentIndex() >= 0 ? cmbLevels->currentText() : QString()},
                                   {"levelevent", Trimmed(edtLevel_Event)},
                                   {"leveldate", Trimmed(edtLevel_Date)},
                                   {"levelgame", Trimmed(edtLevel_Game)},
                                   {"levelresult", Trimmed(edtLevel_Result)},
                                   {"levelorg", Trimmed(edtLevel_Org)},
                                   {"levelrank", TrimText(edtLevel_Rank->currentText())},
                                   {"remark", Trimmed(edtLevel_Remark)},
                                   {"approvestatus", LevelRecordMode != 0 ? QStringLiteral("9") : QStringLiteral("0")},
                                   {"functionpass", d.FunctionPass}});
    SaveRecordTab(LevelTab(), QStringLiteral("APP_School_Athlete_SetLevel"), body);
}

void TAthleteRecordTabs::btnSave_ResumeClick()
{
    if (Page.ShownAthleteID().isEmpty())
        return;
    TDM &d = dm();
    d.GetFunctionPass();
    const Json body = OrderedBody({{"orgid", d.OrgID},
                                   {"athleteid", Page.ShownAthleteID()},
                                   {"starttime", Trimmed(edtResume_Startdate)},
                                   {"endtime", Trimmed(edtResume_Enddate)},
                                   {"trainingevent", Trimmed(edtResume_Event)},
                                   {"trainingunit", Trimmed(edtResume_Unit)},
                                   {"trainingplace", Trimmed(edtResume_Place)},
                                   {"teachername", Trimmed(edtResume_Coach)},
                                   {"result", Trimmed(edtResume_Result)},
                                   {"remark", Trimmed(edtResume_Remark)},
                                   {"functionpass", d.FunctionPass}});
    SaveRecordTab(ResumeTab(), QStringLiteral("APP_School_Athlete_SetResume"), body);
}

void TAthleteRecordTabs::btnSave_FamilyClick()
{
    if (Page.ShownAthleteID().isEmpty())
        return;
    TDM &d = dm();
    d.GetFunctionPass();
    // The appellation is read from its field and not from the combo, so all three types send it
    // the same way; a locked field still gives its text. Height and weight go out as typed,
    // without conversion from the CM and KG the form asks for.
    const Json body = OrderedBody({{"orgid", d.OrgID},
                                   {"athleteid", Page.ShownAthleteID()},
                                   {"appellation", Trimmed(edtAppellation)},
                                   {"name", Trimmed(edtFamily_Name)},
                                   {"birthday", Trimmed(edtFamily_Birthday)},
                                   {"unit", Trimmed(edtFamily_Unit)},
                                   {"telephone", Trimmed(edtFamily_Tele)},
                                   {"duty", Trimmed(edtFamily_Duty)},
                                   {"height", Trimmed(edtFamily_Height)},
                                   {"weight", Trimmed(edtFamily_Weight)},
                                   {"healthy", Trimmed(edtFamily_Healthy)},
                                   {"functionpass", d.FunctionPass}});
    SaveRecordTab(FamilyTab(), QStringLiteral("APP_School_Athlete_SetFamily"), body);
}
