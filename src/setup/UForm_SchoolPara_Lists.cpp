// The sports-school window's parameter pages: the thirteen lists of the chosen school, the team
// boxes the team list fills, the test and outline filters, and the school's details row.
#include "UForm_SchoolPara.h"

#include "ComboDoubleClick.h"
#include "DataModule.h"
#include "EventWatcher.h"
#include "ListItemData.h"
#include "ParaBinder.h"
#include "ParaLayout.h"
#include "ParaLists.h"
#include "SchoolParaRequests.h"
#include "UrlPath.h"

#include <QCheckBox>
#include <QHBoxLayout>
#include <QListWidget>
#include <QPushButton>
#include <QScrollArea>
#include <QSignalBlocker>
#include <QStackedWidget>
#include <algorithm>
#include <utility>

using namespace ParaLayout;

namespace {

// A field of an add panel on a row of its own, the field's prompt saying what it takes.
void Line(QGridLayout *grid, QWidget *field)
{
    // An empty grid already reports one row, so rowCount() alone would leave row 0 blank. The
    // first field goes to row 0 and a later one below the last row, across both columns.
    grid->addWidget(field, grid->count() == 0 ? 0 : grid->rowCount(), 0, 1, 2);
}

} // namespace

// Builds the contents of pages 2 to 6 and fills paraLists, detailEdits and baseBoxes, which
// ParaList(), DetailEdit() and BaseBox() read. It must run before a loader does, since those
// return null until then, and once only, since a page takes a single layout. The handlers are
// connected at the end, when the widgets they use exist.
void TFrmSchoolPara::buildListPages()
{
    // One column of a page: an add panel over the list it adds to.
    const auto column = [this](QWidget *page, QBoxLayout *row, const char *panelName, const char *caption,
                               const char *listName, const char *heading, QGridLayout **grid) {
        auto *box = new QVBoxLayout;
        // Panel() gives the new panel's grid back through the caller's pointer. A call to column()
        // thus turns grid to the new panel, and the fields of one panel must be placed before the
        // next call.
        QFrame *panel = Panel(page, panelName, QString::fromUtf8(caption), grid);
        (*grid)->setColumnStretch(0, 1);
        box->addWidget(panel);
        auto *list = new TParaList(page, listName, true);
        paraLists.insert(QString::fromLatin1(listName), list);
        box->addWidget(Headed(page, QString::fromUtf8(heading), list), 1);
        row->addLayout(box, 1);
        return panel;
    };
    const auto pageRow = [](QWidget *page) {
        auto *row = new QHBoxLayout(page);
        row->setContentsMargins(0, 0, 0, 0);
        return row;
    };
    // The prompt shows while no item is current, which is why the loaders put a box back to index
    // -1 after filling it.
    const auto combo = [](QWidget *panel, const char *name, const char *prompt) {
        TClosePopupCombo *box = Combo(panel, name);
        box->setPlaceholderText(QString::fromUtf8(prompt));
        return box;
    };
    const auto edit = [](QWidget *panel, const char *name, const char *prompt) {
        return Edit(panel, name, QString::fromUtf8(prompt));
    };
    const auto button = [](QWidget *panel, const char *name, const char *caption) {
        return MakeButton(panel, name, QString::fromUtf8(caption));
    };
    QGridLayout *grid = nullptr;

    // Page 2 keeps its three columns side by side and scrolls sideways in a window too narrow for them.
    auto *page2 = new QVBoxLayout(tabSchoolPara2);
    page2->setContentsMargins(0, 0, 0, 0);
    HorzScrollBox1 = Make<QScrollArea>(tabSchoolPara2, "HorzScrollBox1");
    HorzScrollBox1->setFrameShape(QFrame::NoFrame);
    HorzScrollBox1->setVerticalScrollBarPolicy(Qt::ScrollBarAlwaysOff);
    // HorzScrollBox1Resize() sets the size of plInfo2 itself; with this on, the scroll area would
    // size the widget too and work against it.
    HorzScrollBox1->setWidgetResizable(false);
    plInfo2 = Make<QWidget>(HorzScrollBox1, "plInfo2");
    HorzScrollBox1->setWidget(plInfo2);
    page2->addWidget(HorzScrollBox1);
    QHBoxLayout *row = pageRow(plInfo2);
    QFrame *panel = column(plInfo2, row, "plAddTeam", "添加队伍", "ListTeams", "现有队伍设置", &grid);
    cmbTeam_Base = combo(panel, "cmbTeam_Base", "选择队伍");
    btnAddSport = button(panel, "btnAddSport", "添加所选队伍");
    Line(grid, cmbTeam_Base);
    Line(grid, btnAddSport);
    panel = column(plInfo2, row, "plAddGrade", "添加年级班级", "ListGrades", "现有年级设置", &grid);
    // Indexed by stage number, not by place on the panel: stage 0 is the first caption, while its
    // button stands last.
    static const char *const stageCaptions[] = {"添加幼儿园班级", "添加小学年级班级", "添加初中年级班级",
                                                "添加高中年级班级", "添加中专年级班级", "添加大专年级班级",
                                                "添加大学年级班级"};
    // The stage buttons in the order of the school years, the kindergarten last.
    static const int stageOrder[] = {1, 2, 3, 4, 5, 6, 0};
    // The buttons fill two columns row by row: stage 1 lands at row 0, column 0, and stage 0, at i
    // = 6, at row 3, column 0. Row 4 is then free for the box below.
    for (int i = 0; i < 7; ++i) {
        const int stage = stageOrder[i];
        const QByteArray name = "btnAddGrade" + QByteArray::number(stage);
        btnAddGrades[stage] = button(panel, name.constData(), stageCaptions[stage]);
        btnAddGrades[stage]->setProperty("Tag", stage);
        grid->addWidget(btnAddGrades[stage], i / 2, i % 2);
    }
    cmbGrade_Base = combo(panel, "cmbGrade_Base", "选择年级");
    btnAddGrade = button(panel, "btnAddGrade", "添加所选的年级");
    grid->addWidget(cmbGrade_Base, 4, 0);
    grid->addWidget(btnAddGrade, 4, 1);
    // column() stretches column 0 alone; with a widget in both columns this one gets an equal
    // share.
    grid->setColumnStretch(1, 1);
    panel = column(plInfo2, row, "plAddClass", "", "ListClasses", "现有班级设置", &grid);
    cmbGrade = combo(panel, "cmbGrade", "选择所属年级");
    edtClassName = edit(panel, "edtClassName", "输入班级名称");
    btnAddClass = button(panel, "btnAddClass", "添加上述年级班级");
    Line(grid, cmbGrade);
    Line(grid, edtClassName);
    Line(grid, btnAddClass);

    // Page 3.
    row = pageRow(tabSchoolPara3);
    Panel14 = column(tabSchoolPara3, row, "Panel14", "添自定义的学生类别", "ListQuality", "现有自定义学生类别设置",
                     &grid);
    edtQuality = edit(Panel14, "edtQuality", "输入学生类别名称");
    btnAddQuality = button(Panel14, "btnAddQuality", "添加");
    grid->addWidget(edtQuality, 0, 0);
    grid->addWidget(btnAddQuality, 0, 1);
    Panel11 = column(tabSchoolPara3, row, "Panel11", "添加选送单位或招收地区", "ListCounty",
                     "现有选送单位或招收地区设置", &grid);
    edtFromCounty = edit(Panel11, "edtFromCounty", "输入选送单位名称");
    btnAddFromCounty = button(Panel11, "btnAddFromCounty", "添加");
    grid->addWidget(edtFromCounty, 0, 0);
    grid->addWidget(btnAddFromCounty, 0, 1);
    for (QFrame *box : {Panel14, Panel11})
        box->setToolTip(QStringLiteral("双击从运动员资料中提取"));
    panel = column(tabSchoolPara3, row, "plAddSubUnit", "添加二级单位", "ListUnit2", "现有二级单位设置", &grid);
    edtSubUnit = edit(panel, "edtSubUnit", "输入二级单位名称");
    btnAddSubUnit = button(panel, "btnAddSubUnit", "添加");
    grid->addWidget(edtSubUnit, 0, 0);
    grid->addWidget(btnAddSubUnit, 0, 1);

    // Page 4.
    row = pageRow(tabSchoolPara4);
    panel = column(tabSchoolPara4, row, "plAddCoachGroup", "添加项目中心", "ListCoachGroup", "现有项目中心设置",
                   &grid);
    cmbTeam_CoachGroup = combo(panel, "cmbTeam_CoachGroup", "选择队伍");
    cmbTeam_CoachGroup->setToolTip(QStringLiteral("双击取消所选队伍"));
    edtCoachGroup = edit(panel, "edtCoachGroup", "输入项目中心名称");
    btnAddCoachGroup = button(panel, "btnAddCoachGroup", "添加");
    Line(grid, cmbTeam_CoachGroup);
    grid->addWidget(edtCoachGroup, 1, 0);
    grid->addWidget(btnAddCoachGroup, 1, 1);
    panel = column(tabSchoolPara4, row, "plAddTrainingGroup", "添加训练组别", "ListTrainingGroup",
                   "现有训练组别设置", &grid);
    cmbTeam_TrainingGroup = combo(panel, "cmbTeam_TrainingGroup", "选择队伍");
    edtTrainingGroup = edit(panel, "edtTrainingGroup", "输入训练组别名称");
    btnAddTrainingGroup = button(panel, "btnAddTrainingGroup", "添加");
    Line(grid, cmbTeam_TrainingGroup);
    grid->addWidget(edtTrainingGroup, 1, 0);
    grid->addWidget(btnAddTrainingGroup, 1, 1);

    // Page 5: the test items filtered by test type (and team for the fifth type), the outline
    // items by team.
    row = pageRow(tabSchoolPara5);
    panel = column(tabSchoolPara5, row, "plAddTest", "添加身体机能素质测试项目", "ListTest",
                   "现有身体机能素质测试项目设置", &grid);
    cmbTestType = combo(panel, "cmbTestType", "选择测试类别");
    cmbTeam_Test = combo(panel, "cmbTeam_Test", "选择队伍");
    // Stays off until cmbTestTypeChange() finds the test type that needs a team.
    cmbTeam_Test->setEnabled(false);
    edtName_Test = edit(panel, "edtName_Test", "输入测试项名称");
    edtUnit_Test = edit(panel, "edtUnit_Test", "输入测试数据单位");
    btnAddTest = button(panel, "btnAddTest", "添加");
    grid->addWidget(cmbTestType, 0, 0);
    grid->addWidget(cmbTeam_Test, 0, 1);
    grid->addWidget(edtName_Test, 1, 0);
    grid->addWidget(edtUnit_Test, 1, 1);
    grid->addWidget(btnAddTest, 2, 1);
    grid->setColumnStretch(1, 1);
    panel = column(tabSchoolPara5, row, "plAddOutline", "添加大纲测试项目", "ListOutLine", "现有大纲测试项目设置",
                   &grid);
    cmbTeam_Outline = combo(panel, "cmbTeam_Outline", "选择队伍");
    cmbTrainingGroup = combo(panel, "cmbTrainingGroup", "选择测试组别");
    edtName_Outline = edit(panel, "edtName_Outline", "输入测试项名称");
    edtUnit_Outline = edit(panel, "edtUnit_Outline", "输入测试数据单位");
    btnAddOutline = button(panel, "btnAddOutline", "添加");
    grid->addWidget(cmbTeam_Outline, 0, 0);
    grid->addWidget(cmbTrainingGroup, 0, 1);
    grid->addWidget(edtName_Outline, 1, 0);
    grid->addWidget(edtUnit_Outline, 1, 1);
    grid->addWidget(btnAddOutline, 2, 1);
    grid->setColumnStretch(1, 1);
    panel = column(tabSchoolPara5, row, "plAddCourse", "添加文化课程", "ListCourse", "现有文化课程设置", &grid);
    edtCourse = edit(panel, "edtCourse", "输入课程名称");
    btnAddCourse = button(panel, "btnAddCourse", "添加");
    grid->addWidget(edtCourse, 0, 0);
    grid->addWidget(btnAddCourse, 0, 1);

    // Page 6: departments, awards and the details.
    row = pageRow(tabSchoolPara6);
    panel = column(tabSchoolPara6, row, "plAddDeptment", "添加学校部门设置", "ListDeptment", "现有学校部门设置",
                   &grid);
    edtName_Dept = edit(panel, "edtName_Dept", "部门名称");
    edtLeader_Dept = edit(panel, "edtLeader_Dept", "部门负责人");
    edtTele_Dept = edit(panel, "edtTele_Dept", "负责人电话");
    btnAddDeptment = button(panel, "btnAddDeptment", "添加");
    Line(grid, edtName_Dept);
    grid->addWidget(edtLeader_Dept, 1, 0);
    grid->addWidget(edtTele_Dept, 1, 1);
    grid->addWidget(btnAddDeptment, 2, 1);
    grid->setColumnStretch(1, 1);
    panel = column(tabSchoolPara6, row, "plAddAward", "添加学校获奖记录", "ListAward", "现有学校获奖记录", &grid);
    edtAwardContent = edit(panel, "edtAwardContent", "获奖内容");
    edtAwardOrg = edit(panel, "edtAwardOrg", "颁奖单位");
    edtAwardDate = Date(panel, "edtAwardDate");
    edtAwardDate->setPlaceholderText(QStringLiteral("获奖时间"));
    btnAddAward = button(panel, "btnAddAward", "添加");
    Line(grid, edtAwardContent);
    grid->addWidget(edtAwardOrg, 1, 0);
    grid->addWidget(edtAwardDate, 1, 1);
    grid->addWidget(btnAddAward, 2, 1);
    QFrame *details = Panel(tabSchoolPara6, "plSchoolDetails", QStringLiteral("学校基本情况"), &grid);
    edtSchoolName_Details = ShowEdit(details, "edtSchoolName_Details");
    Row(grid, 0, QStringLiteral("学校名称"), edtSchoolName_Details);
    int line = 1;
    // DetailFields() drives both this form and loadDetails(): an edit stored here under field.edit
    // is looked up there by the same name, so the edit names in the table must be unique.
    for (const SchoolReq::DetailField &field : SchoolReq::DetailFields()) {
        QLineEdit *detail = Edit(details, field.edit);
        detailEdits.insert(QString::fromLatin1(field.edit), detail);
        Row(grid, line, QString::fromUtf8(field.label), detail);
        if (*field.unit)
            grid->addWidget(new QLabel(QString::fromUtf8(field.unit), details), line, 2);
        ++line;
    }
    // DetailEdit() returns null for a name it does not know, so DetailFields() must keep an entry
    // edtSchool_Date and this line must follow the loop.
    DetailEdit(QStringLiteral("edtSchool_Date"))->setPlaceholderText(QStringLiteral("日期格式：yyyy-mm-dd"));
    for (const SchoolReq::BaseFlag &flag : SchoolReq::BaseFlags()) {
        QCheckBox *box = MakeCheck(details, flag.box, QString::fromUtf8(flag.caption));
        baseBoxes.insert(QString::fromLatin1(flag.box), box);
        grid->addWidget(box, line++, 1);
    }
    grid->setRowStretch(line, 1);
    grid->setColumnStretch(1, 1);
    auto *detailsColumn = new QVBoxLayout;
    detailsColumn->addWidget(details);
    detailsColumn->addStretch(1);
    row->addLayout(detailsColumn, 1);

    new EventWatcher(HorzScrollBox1->viewport(), {QEvent::Resize}, this, [this](QEvent *) { HorzScrollBox1Resize(); });
    // A list or box filled since may need more room.
    new EventWatcher(plInfo2, {QEvent::LayoutRequest}, this, [this](QEvent *) { HorzScrollBox1Resize(); });
    // activated comes from a choice by the user, also of the item already shown, and not from code
    // that sets the index. Resetting these boxes in a loader therefore starts no second load.
    connect(cmbTestType, &QComboBox::activated, this, [this] { cmbTestTypeChange(); });
    connect(cmbTeam_Outline, &QComboBox::activated, this, [this] { cmbTeam_OutlineChange(); });
    ComboDoubleClick::Attach(cmbTeam_CoachGroup, this, [this] { cmbTeam_CoachGroupDblClick(); });
    // An item view receives its mouse events on the viewport, so a watch on the list itself would
    // miss the double click.
    QListWidget *coachGroups = ParaList(QStringLiteral("ListCoachGroup"));
    new EventWatcher(coachGroups->viewport(), {QEvent::MouseButtonDblClick}, this,
                     [this](QEvent *) { ListCoachGroupDblClick(); });
}

// Finds the list widget inside the TParaList stored under this object name. An unknown name gives
// null, which LoadSchoolParaLists() takes as nothing to do.
QListWidget *TFrmSchoolPara::ParaList(const QString &name) const
{
    const TParaList *list = paraLists.value(name);
    return list ? list->List : nullptr;
}

QLineEdit *TFrmSchoolPara::DetailEdit(const QString &name) const
{
    return detailEdits.value(name);
}

QCheckBox *TFrmSchoolPara::BaseBox(const QString &name) const
{
    return baseBoxes.value(name);
}

// Empties view and fills it with the chosen school's parameters of one type, narrowed by filter.
// Type 9 also rebuilds the four team boxes from the same rows, and type 5 takes their choice away.
// A failed request is noted and leaves the view empty; a reply without rows gives an empty list
// and no note.
void TFrmSchoolPara::LoadSchoolParaLists(QListWidget *view, int paraType, const QString &filter)
{
    TDM *dm = DM();
    if (!view || cmbSchools->currentIndex() < 0 || ParaSchoolID.isEmpty())
        return;
    const ListReads::Scope reads(readFailures);
    TClosePopupCombo *const teams[] = {cmbTeam_CoachGroup, cmbTeam_TrainingGroup, cmbTeam_Outline, cmbTeam_Test};
    // The boxes are emptied before the request, so after a failed read they offer no team of the
    // school shown before, and a repeated load does not add names twice.
    if (paraType == 9)
        for (TClosePopupCombo *combo : teams) {
            const QSignalBlocker blocker(combo);
            combo->clear();
        }
    // Painting is held until the rows are in. No return may come between here and the matching
    // call below, or the list would stay frozen.
    view->setUpdatesEnabled(false);
    view->clear();
    const JsonPtr reply = dm->CallInterfaceGet(QStringLiteral("APP_School_Get_ParaList"),
                                               SchoolReq::ParaListPath(dm->OrgID, ParaSchoolID, paraType, filter));
    if (reply) {
        const int n = dm->ReadRowCount(reply);
        for (int i = 0; i < n; ++i) {
            const auto text = [&](const char *key) { return dm->ReadRowText(reply, i, QString::fromLatin1(key)); };
            // The texts are matched to ParaRow by position, so their order has to follow its
            // members. The column paraflag is read twice, as text here and as a number into
            // flagValue below.
            SchoolReq::ParaRow row{text("paraname"),   text("paraid"),   text("schoolid"), text("details"),
                                   text("pararemark"), text("paraflag"), text("teamname"), text("teamid"),
                                   text("groupname"),  text("oldvalue"), text("newvalue")};
            row.processed = dm->ReadRowInt(reply, i, QStringLiteral("processed"));
            row.flagValue = dm->ReadRowInt(reply, i, QStringLiteral("paraflag"));
            // ParaItem() makes the item's texts and decides whether the row is listed. When it
            // says no, the view skips the row, yet for type 9 the name still reaches the team
            // boxes.
            ParaReq::ListItemTexts item;
            if (SchoolReq::ParaItem(paraType, row, dm->OrgFuncType, item))
                AddParaItem(view, item);
            if (paraType == 9)
                for (TClosePopupCombo *combo : teams) {
                    const QSignalBlocker blocker(combo);
                    combo->addItem(row.paraName);
                    // Adding the first item to an empty box makes it current, so the index is put
                    // back and the prompt stays in sight.
                    combo->setCurrentIndex(-1);
                }
        }
    } else {
        readFailures.Note();
    }
    view->setUpdatesEnabled(true);
    // Here the items stay and just the choice goes, after a failed read as well.
    if (paraType == 5)
        for (TClosePopupCombo *combo : teams)
            FillIndex(combo, -1);
}

void TFrmSchoolPara::cmbTestTypeChange()
{
    if (cmbTestType->currentIndex() < 0)
        return;
    LoadSchoolParaLists(ParaList(QStringLiteral("ListTest")), 35,
                        SchoolReq::TestTypeFilter(cmbTestType->currentText()));
    FillIndex(cmbTeam_Test, -1);
    // The type is known by its place: index 4, the fifth item, turns the team box on, while index
    // 3 turns it off. Reordering the test types would tie the team box to another type.
    cmbTeam_Test->setEnabled(cmbTestType->currentIndex() == 4);
}

// Choosing a team reloads what depends on it: the outline items and the training groups offered
// beside the team. The group is left unchosen, so one of the former team is not carried over to
// the new one.
void TFrmSchoolPara::cmbTeam_OutlineChange()
{
    TDM *dm = DM();
    if (cmbTeam_Outline->currentIndex() < 0)
        return;
    const QString team = cmbTeam_Outline->currentText();
    LoadSchoolParaLists(ParaList(QStringLiteral("ListOutLine")), 36, SchoolReq::OutlineTeamFilter(team));
    const QSignalBlocker blocker(cmbTrainingGroup);
    dm->FillComboFromQuery(cmbTrainingGroup, QStringLiteral("GroupName"),
                           SchoolReq::TrainingGroupSql(ParaSchoolID, team), false);
    cmbTrainingGroup->setCurrentIndex(-1);
}

void TFrmSchoolPara::HorzScrollBox1Resize()
{
    // The three columns scroll sideways only where the box is narrower than they need, not below
    // a fixed width: on a small laptop's screen they stand whole beside each other.
    const QWidget *area = HorzScrollBox1->viewport();
    // Takes the larger of the visible width and the columns' least width: columns needing 1100
    // pixels get 1100 in a viewport of 900 and scroll, and 1400 in one of 1400. The height follows
    // the viewport, as there is no vertical bar.
    plInfo2->resize(std::max(area->width(), plInfo2->minimumSizeHint().width()), area->height());
}

void TFrmSchoolPara::cmbTeam_CoachGroupDblClick()
{
    FillIndex(cmbTeam_CoachGroup, -1);
}

void TFrmSchoolPara::ListCoachGroupDblClick()
{
    QListWidget *list = ParaList(QStringLiteral("ListCoachGroup"));
    // A list can have a current item that is no longer selected, so both are checked. The stored
    // paraname is copied, not the text on display.
    if (QListWidgetItem *item = list->currentItem(); item && item->isSelected())
        edtCoachGroup->setText(ItemValue(item, QStringLiteral("paraname")));
}

// Loads the school's details row into the edits and check boxes, making the row first if the
// school has none. The values shown are kept in detailsStored, and detailsSchoolID records whose
// they are. That record decides what a failed read does: the same school's fields stay, another
// school's are blanked.
void TFrmSchoolPara::loadDetails()
{
    TDM *dm = DM();
    DetailsEntered = false;
    DetailsChanged = false;
    const QString name = cmbSchools->currentText();
    FillText(edtSchoolName_Details, name);
    // Three answers are told apart: null or no array is a failed read, an empty array a school
    // without a row, a filled array the row itself.
    JsonPtr rows = dm->QueryRows(SchoolReq::DetailsFields, SchoolReq::DetailsSql(ParaSchoolID));
    bool created = false;
    // A failed read must not lead to an insert, since the row may well exist then.
    if (rows && rows->is_array() && rows->empty()) {
        // Without its row the school's details could not be saved: a refused insert is said.
        if (dm->ExecSql(SchoolReq::DetailsInsertSql(ParaSchoolID, name)) < 0) {
            readFailures.Note(dm->FailureText(QStringLiteral("建立学校基本情况记录")));
        } else {
            created = true;
            rows = dm->QueryRows(SchoolReq::DetailsFields, SchoolReq::DetailsSql(ParaSchoolID));
        }
    }
    const bool found = rows && rows->is_array() && !rows->empty();
    if (!found) {
        if (created) {
            // The service took the row but did not give it back: the user must know the fields
            // do not show it.
            QString text = QStringLiteral("学校基本情况记录已建立，但未能读取，请稍后重新打开本页。");
            if (!rows)
                text += u'\n' + dm->GetLastMessage();
            readFailures.Note(text);
        } else {
            readFailures.Note();
        }
        // The fields keep what they show of this school; another school's details must not
        // stay under this school's name.
        if (detailsSchoolID == ParaSchoolID)
            return;
    }
    // What the row holds, as the fields show it and a refused save shows it again.
    detailsStored.clear();
    detailsUnknown.clear();
    for (const SchoolReq::DetailField &field : SchoolReq::DetailFields()) {
        const QString key = QString::fromLatin1(field.field);
        // Without a row the fields are blanked; this is reached when the details on show belonged
        // to another school.
        const QString text = found ? TDM::ReadArrayText(rows, 0, key) : QString();
        FillText(DetailEdit(QString::fromLatin1(field.edit)), text);
        detailsStored.insert(key, text);
    }
    for (const SchoolReq::BaseFlag &flag : SchoolReq::BaseFlags()) {
        QCheckBox *box = BaseBox(QString::fromLatin1(flag.box));
        FillChecked(box, found && TDM::HasArrayText(rows, 0, QString::fromLatin1(flag.field)));
        // Taken from the box after it has been set, so the stored value and the screen agree; it
        // cannot move above FillChecked().
        detailsStored.insert(QString::fromLatin1(flag.field),
                             box->isChecked() ? QStringLiteral("1") : QStringLiteral("0"));
    }
    // Set last, and after blanking too: a repeated failed read for this school then takes the
    // early return above.
    detailsSchoolID = ParaSchoolID;
}
