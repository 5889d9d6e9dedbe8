// The sports-school window's parameter pages: the thirteen lists of the chosen school, the team
// boxes the team list fills, the test and outline filters, and the school's details row.
#include "UForm_SchoolPara.h"

#include "DataModule.h"
#include "ParaBinder.h"
#include "ParaLayout.h"
#include "ParaLists.h"
#include "SchoolParaRequests.h"
#include "UrlPath.h"

#include <QCheckBox>
#include <QHBoxLayout>
#include <QListWidget>
#include <QSignalBlocker>
#include <QStackedWidget>

using namespace ParaLayout;

namespace {

// A list under its heading.
QWidget *Headed(QWidget *parent, const QString &heading, QWidget *content)
{
    auto *box = new QWidget(parent);
    auto *column = new QVBoxLayout(box);
    column->setContentsMargins(0, 0, 0, 0);
    auto *title = new QLabel(heading, box);
    QFont bold = title->font();
    bold.setBold(true);
    title->setFont(bold);
    column->addWidget(title);
    column->addWidget(content, 1);
    return box;
}

} // namespace

void TFrmSchoolPara::buildListPages()
{
    const auto addList = [this](QWidget *page, QBoxLayout *row, const char *name, const char *heading) {
        auto *list = new TParaList(page, name, true);
        paraLists.insert(QString::fromLatin1(name), list);
        row->addWidget(Headed(page, QString::fromUtf8(heading), list), 1);
        return list;
    };
    const auto pageRow = [](QWidget *page) {
        auto *row = new QHBoxLayout(page);
        row->setContentsMargins(0, 0, 0, 0);
        return row;
    };

    QHBoxLayout *row = pageRow(tabSchoolPara2);
    addList(tabSchoolPara2, row, "ListTeams", "现有队伍设置");
    addList(tabSchoolPara2, row, "ListGrades", "现有年级设置");
    addList(tabSchoolPara2, row, "ListClasses", "现有班级设置");

    row = pageRow(tabSchoolPara3);
    addList(tabSchoolPara3, row, "ListQuality", "现有自定义学生类别设置");
    addList(tabSchoolPara3, row, "ListCounty", "现有选送单位或招收地区设置");
    addList(tabSchoolPara3, row, "ListUnit2", "现有二级单位设置");

    row = pageRow(tabSchoolPara4);
    addList(tabSchoolPara4, row, "ListCoachGroup", "现有项目中心设置");
    addList(tabSchoolPara4, row, "ListTrainingGroup", "现有训练组别设置");

    // Page 5: the test items filtered by test type (and team for the fifth type), the outline
    // items by team.
    row = pageRow(tabSchoolPara5);
    auto *tests = new QVBoxLayout;
    QGridLayout *grid = nullptr;
    QFrame *testFilter = Panel(tabSchoolPara5, "plTestFilter", QString(), &grid);
    cmbTestType = Combo(testFilter, "cmbTestType");
    cmbTestType->setPlaceholderText(QStringLiteral("选择测试类别"));
    cmbTeam_Test = Combo(testFilter, "cmbTeam_Test");
    cmbTeam_Test->setPlaceholderText(QStringLiteral("选择队伍"));
    cmbTeam_Test->setEnabled(false);
    Row(grid, 0, QStringLiteral("测试类别"), cmbTestType);
    Row(grid, 1, QStringLiteral("队伍"), cmbTeam_Test);
    grid->setColumnStretch(1, 1);
    tests->addWidget(testFilter);
    auto *testList = new QHBoxLayout;
    addList(tabSchoolPara5, testList, "ListTest", "现有身体机能素质测试项目设置");
    tests->addLayout(testList, 1);
    row->addLayout(tests, 1);
    auto *outlines = new QVBoxLayout;
    QFrame *outlineFilter = Panel(tabSchoolPara5, "plOutlineFilter", QString(), &grid);
    cmbTeam_Outline = Combo(outlineFilter, "cmbTeam_Outline");
    cmbTeam_Outline->setPlaceholderText(QStringLiteral("选择队伍"));
    cmbTrainingGroup = Combo(outlineFilter, "cmbTrainingGroup");
    cmbTrainingGroup->setPlaceholderText(QStringLiteral("选择测试组别"));
    Row(grid, 0, QStringLiteral("队伍"), cmbTeam_Outline);
    Row(grid, 1, QStringLiteral("测试组别"), cmbTrainingGroup);
    grid->setColumnStretch(1, 1);
    outlines->addWidget(outlineFilter);
    auto *outlineList = new QHBoxLayout;
    addList(tabSchoolPara5, outlineList, "ListOutLine", "现有大纲测试项目设置");
    outlines->addLayout(outlineList, 1);
    row->addLayout(outlines, 1);
    addList(tabSchoolPara5, row, "ListCourse", "现有文化课程设置");

    // Page 6: departments, awards and the details.
    row = pageRow(tabSchoolPara6);
    addList(tabSchoolPara6, row, "ListDeptment", "现有学校部门设置");
    addList(tabSchoolPara6, row, "ListAward", "现有学校获奖记录");
    QFrame *details = Panel(tabSchoolPara6, "plSchoolDetails", QStringLiteral("学校基本情况"), &grid);
    edtSchoolName_Details = ShowEdit(details, "edtSchoolName_Details");
    Row(grid, 0, QStringLiteral("学校名称"), edtSchoolName_Details);
    int line = 1;
    for (const SchoolReq::DetailField &field : SchoolReq::DetailFields()) {
        QLineEdit *edit = ShowEdit(details, field.edit);
        detailEdits.insert(QString::fromLatin1(field.edit), edit);
        Row(grid, line, QString::fromUtf8(field.label), edit);
        if (*field.unit)
            grid->addWidget(new QLabel(QString::fromUtf8(field.unit), details), line, 2);
        ++line;
    }
    for (const SchoolReq::BaseFlag &flag : SchoolReq::BaseFlags()) {
        QCheckBox *box = MakeCheck(details, flag.box, QString::fromUtf8(flag.caption));
        box->setEnabled(false);
        baseBoxes.insert(QString::fromLatin1(flag.box), box);
        grid->addWidget(box, line++, 1);
    }
    grid->setRowStretch(line, 1);
    grid->setColumnStretch(1, 1);
    row->addWidget(details, 1);

    // The base and team boxes of the add panels, filled here already.
    cmbTeam_Base = Combo(this, "cmbTeam_Base");
    cmbGrade_Base = Combo(this, "cmbGrade_Base");
    cmbGrade = Combo(this, "cmbGrade");
    cmbTeam_CoachGroup = Combo(this, "cmbTeam_CoachGroup");
    cmbTeam_TrainingGroup = Combo(this, "cmbTeam_TrainingGroup");
    for (QWidget *box : {cmbTeam_Base, cmbGrade_Base, cmbGrade, cmbTeam_CoachGroup, cmbTeam_TrainingGroup})
        box->hide();

    connect(cmbTestType, &QComboBox::activated, this, [this] { cmbTestTypeChange(); });
    connect(cmbTeam_Outline, &QComboBox::activated, this, [this] { cmbTeam_OutlineChange(); });
}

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

void TFrmSchoolPara::LoadSchoolParaLists(QListWidget *view, int paraType, const QString &filter)
{
    TDM *dm = DM();
    if (!view || cmbSchools->currentIndex() < 0 || ParaSchoolID.isEmpty())
        return;
    TClosePopupCombo *const teams[] = {cmbTeam_CoachGroup, cmbTeam_TrainingGroup, cmbTeam_Outline, cmbTeam_Test};
    if (paraType == 9)
        for (TClosePopupCombo *combo : teams) {
            const QSignalBlocker blocker(combo);
            combo->clear();
        }
    view->setUpdatesEnabled(false);
    view->clear();
    const JsonPtr reply = dm->CallInterfaceGet(QStringLiteral("APP_School_Get_ParaList"),
                                               SchoolReq::ParaListPath(dm->OrgID, ParaSchoolID, paraType, filter));
    if (reply) {
        const int n = dm->ReadRowCount(reply);
        for (int i = 0; i < n; ++i) {
            const auto text = [&](const char *key) { return dm->ReadRowText(reply, i, QString::fromLatin1(key)); };
            SchoolReq::ParaRow row{text("paraname"),   text("paraid"),   text("schoolid"), text("details"),
                                   text("pararemark"), text("paraflag"), text("teamname"), text("teamid"),
                                   text("groupname"),  text("oldvalue"), text("newvalue")};
            row.processed = dm->ReadRowInt(reply, i, QStringLiteral("processed"));
            row.flagValue = dm->ReadRowInt(reply, i, QStringLiteral("paraflag"));
            ParaReq::ListItemTexts item;
            if (SchoolReq::ParaItem(paraType, row, dm->OrgFuncType, item))
                AddParaItem(view, item);
            if (paraType == 9)
                for (TClosePopupCombo *combo : teams) {
                    const QSignalBlocker blocker(combo);
                    combo->addItem(row.paraName);
                    combo->setCurrentIndex(-1);
                }
        }
    } else {
        dm->ShowMessage(dm->GetLastMessage());
    }
    view->setUpdatesEnabled(true);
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
    cmbTeam_Test->setEnabled(cmbTestType->currentIndex() == 4);
}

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

void TFrmSchoolPara::loadDetails()
{
    TDM *dm = DM();
    DetailsEntered = false;
    DetailsChanged = false;
    const QString name = cmbSchools->currentText();
    FillText(edtSchoolName_Details, name);
    JsonPtr rows = dm->QueryRows(SchoolReq::DetailsFields, SchoolReq::DetailsSql(ParaSchoolID));
    if (rows && rows->is_array() && rows->empty()) {
        dm->ExecSql(SchoolReq::DetailsInsertSql(ParaSchoolID, name));
        rows = dm->QueryRows(SchoolReq::DetailsFields, SchoolReq::DetailsSql(ParaSchoolID));
    }
    const bool found = rows && rows->is_array() && !rows->empty();
    // Another school's details must not stay under this school's name.
    for (const SchoolReq::DetailField &field : SchoolReq::DetailFields())
        FillText(DetailEdit(QString::fromLatin1(field.edit)),
                 found ? TDM::ReadArrayText(rows, 0, QString::fromLatin1(field.field)) : QString());
    for (const SchoolReq::BaseFlag &flag : SchoolReq::BaseFlags())
        FillChecked(BaseBox(QString::fromLatin1(flag.box)),
                    found && TDM::HasArrayText(rows, 0, QString::fromLatin1(flag.field)));
    if (!found)
        dm->ShowMessage(dm->GetLastMessage());
}
