// The sports-school window's adds: every add button checks its inputs, asks, sends one call for
// the chosen school and reloads what the service changed. The members differ only in data.
#include "UForm_SchoolPara.h"

#include "DataModule.h"
#include "DialogService.h"
#include "ParaBinder.h"
#include "ParaLayout.h"
#include "SchoolParaRequests.h"
#include "TextUtil.h"

#include <QListWidget>
#include <QPushButton>
#include <functional>
#include <vector>

namespace {

using SchoolReq::AddApi;

// A check of one input: an edit must hold more than blanks, a combo must have an item chosen.
// No message ends the add silently.
struct AddCheck
{
    // The text is read by casting to QComboBox or QLineEdit, so a widget of neither kind reads as
    // empty and its check never passes.
    QWidget *input;
    const char *message;
    // Left empty, the check holds on every click; otherwise it is evaluated at the click and a
    // false result skips the check.
    std::function<bool()> applies = {};
};

// A list to load again after a successful add. Its type belongs to the list and can differ from
// the one sent: a training group is added with 31 but its list is loaded with 32.
struct AddReload
{
    const char *list;
    int type;
    // Called only once the add has succeeded, so it reads the controls as they stand then; without
    // it the list loads with an empty filter.
    std::function<QString()> filter = {};
};

// One add button's data. btnAddClick works through it in order: checks, question with the name,
// call with the texts, reloads, then done.
struct AddMember
{
    QPushButton *button;
    AddApi api;
    int type; // SetPara only
    std::vector<AddCheck> checks;
    QWidget *name;               // the name shown in the question
    // The order is positional. An optional input left blank still sends an empty text, so the ones
    // after it keep their places.
    std::vector<QWidget *> texts; // the URL texts in order
    std::vector<AddReload> reloads;
    std::function<void()> done = {}; // inputs emptied after a success
};

// An edit's text as typed, or a combo's chosen item ("" when none).
QString TypedText(const QWidget *input)
{
    // The index decides, not the text: with no item chosen the result is empty even if an editable
    // combo shows something.
    if (const auto *combo = qobject_cast<const QComboBox *>(input))
        return combo->currentIndex() < 0 ? QString() : combo->currentText();
    if (const auto *edit = qobject_cast<const QLineEdit *>(input))
        return edit->text();
    return QString();
}

// What an input sends: an edit's text trimmed, a combo's item unchanged.
QString SentText(const QWidget *input)
{
    if (qobject_cast<const QLineEdit *>(input))
        return TrimText(TypedText(input));
    return TypedText(input);
}

// Blanks alone trim to nothing and count as not filled, and so does a chosen combo item with an
// empty text.
bool Filled(const QWidget *input)
{
    return !SentText(input).isEmpty();
}

} // namespace

void TFrmSchoolPara::connectAdds()
{
    // Run this once, after the buttons are created: a second run would make each click add twice.
    // A button listed here also needs a row in btnAddClick's table, or its click does nothing.
    for (QPushButton *button :
         {btnAddSport, btnAddGrade, btnAddClass, btnAddQuality, btnAddFromCounty, btnAddSubUnit, btnAddCoachGroup,
          btnAddTrainingGroup, btnAddTest, btnAddOutline, btnAddCourse, btnAddDeptment, btnAddAward})
        connect(button, &QPushButton::clicked, this, [this, button] { btnAddClick(button); });
    for (QPushButton *button : btnAddGrades)
        connect(button, &QPushButton::clicked, this, [this, button] { btnAddGrade1Click(button); });
}

// With no test type chosen the filter is empty, the same value used for lists that have no filter.
QString TFrmSchoolPara::testFilter() const
{
    return cmbTestType->currentIndex() < 0 ? QString() : SchoolReq::TestTypeFilter(cmbTestType->currentText());
}

QString TFrmSchoolPara::outlineFilter() const
{
    return cmbTeam_Outline->currentIndex() < 0 ? QString() : SchoolReq::OutlineTeamFilter(cmbTeam_Outline->currentText());
}

void TFrmSchoolPara::btnAddClick(QPushButton *button)
{
    const QString graduated = SchoolReq::NotGraduated;
    // Goes by position: index 4 is the fifth item, so reordering the items of cmbTestType changes
    // which type demands a team.
    const auto fifthType = [this] { return cmbTestType->currentIndex() == 4; };
    // Built anew on each click from the current controls. The lambdas run before this function
    // returns, so capturing this is enough.
    const std::vector<AddMember> members = {
        {btnAddSport, AddApi::Sport, 0, {{cmbTeam_Base, nullptr}}, cmbTeam_Base, {cmbTeam_Base}, {{"ListTeams", 9}}},
        {btnAddGrade,
         AddApi::SetPara,
         5,
         {{cmbGrade_Base, "请选择年级！"}},
         cmbGrade_Base,
         {cmbGrade_Base},
         {{"ListGrades", 5}}},
        {btnAddClass,
         AddApi::SetPara,
         7,
         {{cmbGrade, "请选择年级！"}, {edtClassName, "请输入班级名称！"}},
         edtClassName,
         {edtClassName, cmbGrade},
         {{"ListGrades", 5}, {"ListClasses", 7, [graduated] { return graduated; }}}},
        {btnAddQuality,
         AddApi::SetPara,
         3,
         {{edtQuality, "请输入要添加的学生类别名称！"}},
         edtQuality,
         {edtQuality},
         {{"ListQuality", 3}}},
        {btnAddFromCounty,
         AddApi::SetPara,
         1,
         {{edtFromCounty, "请输入要添加的下属行政区名称！"}},
         edtFromCounty,
         {edtFromCounty},
         {{"ListCounty", 1}}},
        {btnAddSubUnit,
         AddApi::SetPara,
         2,
         {{edtSubUnit, "请输入要添加的二级单位名称！"}},
         edtSubUnit,
         {edtSubUnit},
         {{"ListUnit2", 2}}},
        {btnAddCoachGroup,
         AddApi::SetPara,
         4,
         {{edtCoachGroup, "请输入教练组名称！"}},
         edtCoachGroup,
         {edtCoachGroup, cmbTeam_CoachGroup},
         {{"ListCoachGroup", 4}}},
        {btnAddTrainingGroup,
         AddApi::SetPara,
         31,
         {{cmbTeam_TrainingGroup, "请选择队伍！"}, {edtTrainingGroup, "请输入训练组别名称！"}},
         edtTrainingGroup,
         {edtTrainingGroup, cmbTeam_TrainingGroup},
         {{"ListTrainingGroup", 32}}},
        {btnAddTest,
         AddApi::TestItem,
         0,
         {{cmbTestType, "请选择测试类别！"},
          {cmbTeam_Test, "请选择测试队伍！", fifthType},
          {edtName_Test, "请输入测试项名称！"}},
         edtName_Test,
         {cmbTeam_Test, cmbTestType, edtName_Test, edtUnit_Test},
         {{"ListTest", 35,
           [this] {
               // For the fifth type the list narrows to the team just used, which the checks have
               // already required; for other types the team is ignored here though it is still
               // sent.
               return cmbTestType->currentIndex() == 4
                          ? SchoolReq::TestTeamFilter(cmbTestType->currentText(), TypedText(cmbTeam_Test))
                          : testFilter();
           }}},
         [this] {
             // Type and team stay chosen, so several items can be entered in a row for the same
             // list.
             edtName_Test->clear();
             edtUnit_Test->clear();
         }},
        {btnAddOutline,
         AddApi::OutlineItem,
         0,
         {{cmbTeam_Outline, "请选择测试队伍！"}, {edtName_Outline, "请输入测试项名称！"}},
         edtName_Outline,
         {cmbTeam_Outline, cmbTrainingGroup, edtName_Outline, edtUnit_Outline},
         {{"ListOutLine", 36, [this] { return outlineFilter(); }}},
         [this] {
             edtName_Outline->clear();
             edtUnit_Outline->clear();
             // Index -1 leaves no training group chosen. The group has no check, so the next item
             // may be sent without one.
             FillIndex(cmbTrainingGroup, -1);
         }},
        {btnAddCourse,
         AddApi::Course,
         0,
         {{edtCourse, "请输入课程名称！"}},
         edtCourse,
         {edtCourse},
         {{"ListCourse", 6}},
         [this] { edtCourse->clear(); }},
        {btnAddDeptment,
         AddApi::SetPara,
         37,
         {{edtName_Dept, "请输入部门名称！"}, {edtLeader_Dept, "请输入部门负责人姓名！"}, {edtTele_Dept, "请输入部门负责人电话！"}},
         edtName_Dept,
         {edtName_Dept, edtLeader_Dept, edtTele_Dept},
         {{"ListDeptment", 37}}},
        {btnAddAward,
         AddApi::SetPara,
         38,
         {{edtAwardContent, "请输入获奖内容！"}, {edtAwardOrg, "请输入颁奖单位！"}, {edtAwardDate, "请输入获奖时间！"}},
         edtAwardContent,
         {edtAwardContent, edtAwardOrg, edtAwardDate},
         {{"ListAward", 38}}},
    };
    // Points into the local table, so it must not outlive this call.
    const AddMember *member = nullptr;
    for (const AddMember &candidate : members)
        if (candidate.button == button)
            member = &candidate;
    TDM *dm = DM();
    if (!member || !dm || cmbSchools->currentIndex() < 0 || ParaSchoolID.isEmpty())
        return;
    // The first failing check ends the add, so the user sees one message at a time. For a test
    // item the type is checked first; only then can the fifth-type condition ask for a team.
    for (const AddCheck &check : member->checks) {
        if ((check.applies && !check.applies()) || Filled(check.input))
            continue;
        if (check.message)
            dm->ShowMessage(QString::fromUtf8(check.message));
        return;
    }
    // The question shows the name as typed, while the call sends it trimmed: " A " is asked with
    // its blanks and sent as "A".
    const QString name = TypedText(member->name);
    const QString team = TypedText(cmbTeam_CoachGroup);
    // The coach group's team is optional; the question mentions it only when one is chosen.
    const QString question = member->button == btnAddCoachGroup && !team.isEmpty()
                                 ? SchoolReq::CoachGroupQuestion(team, name)
                                 : SchoolReq::AddQuestion(name);
    if (dm->ConfirmYesNo(question) != DialogService::Yes)
        return;
    QStringList texts;
    for (const QWidget *input : member->texts)
        texts << SentText(input);
    if (!dm->CallInterfaceGet(SchoolReq::AddInterface(member->api),
                              SchoolReq::AddPath(dm->OrgID, dm->StaffID, dm->FunctionPass, ParaSchoolID, member->api,
                                                 member->type, texts))) {
        // On failure the inputs and lists stay as they are, so the user can try again without
        // retyping.
        dm->ShowMessage(dm->FailureText(QStringLiteral("添加参数")));
        return;
    }
    for (const AddReload &reload : member->reloads)
        LoadSchoolParaLists(ParaList(QString::fromLatin1(reload.list)), reload.type,
                            reload.filter ? reload.filter() : QString());
    // Comes after the reloads, whose filters read the same page's controls and should see them as
    // they were for the add.
    if (member->done)
        member->done();
}

// Needs no typed input: the button's caption goes into the question and its Tag property is the
// stage sent.
void TFrmSchoolPara::btnAddGrade1Click(QPushButton *stageButton)
{
    TDM *dm = DM();
    if (!stageButton || !dm || cmbSchools->currentIndex() < 0 || ParaSchoolID.isEmpty())
        return;
    if (dm->ConfirmYesNo(SchoolReq::StageQuestion(stageButton->text())) != DialogService::Yes)
        return;
    // A button with Tag 3 sends "3". A missing Tag would convert to 0 and be sent as stage 0, so
    // each stage button must have it set.
    const QString stage = QString::number(stageButton->property("Tag").toInt());
    if (!dm->CallInterfaceGet(SchoolReq::AddInterface(AddApi::GradeClass),
                              SchoolReq::AddPath(dm->OrgID, dm->StaffID, dm->FunctionPass, ParaSchoolID,
                                                 AddApi::GradeClass, 0, {stage}))) {
        dm->ShowMessage(dm->FailureText(QStringLiteral("添加年级班级")));
        return;
    }
    // The one call covers grades and classes alike, so both lists are loaded again, the classes
    // with the same filter as after adding a single class.
    LoadSchoolParaLists(ParaList(QStringLiteral("ListGrades")), 5, QString());
    LoadSchoolParaLists(ParaList(QStringLiteral("ListClasses")), 7, SchoolReq::NotGraduated);
}
