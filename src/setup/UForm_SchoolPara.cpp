// The sports-school window and its first page: the schools of the organisation, added, renamed,
// moved to another unit or deleted by the organisation administrator.
#include "UForm_SchoolPara.h"

#include "DataModule.h"
#include "DialogService.h"
#include "EventWatcher.h"
#include "ListItemData.h"
#include "ListItemDelegate.h"
#include "ParaBinder.h"
#include "ParaLayout.h"
#include "ParaLists.h"
#include "SchoolParaRequests.h"
#include "TextUtil.h"
#include "UrlPath.h"

#include <QCheckBox>
#include <QHBoxLayout>
#include <QListWidget>
#include <QPushButton>
#include <QSignalBlocker>
#include <QStackedWidget>
#include <QToolButton>

using namespace ParaLayout;

namespace {

// Takes UserFlag 22 with a UserPower above 8, so a power of exactly 8 does not pass. dm is read
// without a check and must not be null.
bool IsOrgAdministrator(const TDM *dm)
{
    return dm->UserFlag == 22 && dm->UserPower > 8;
}

} // namespace

// The order counts: buildWindow makes the page widgets and main controls, the connect steps need
// their controls to exist, and FormCreate comes last since it sets icons on the add buttons of the
// list pages too.
TFrmSchoolPara::TFrmSchoolPara(QWidget *parent)
    : TWorkForm(QStringLiteral("体校参数设置"), parent)
{
    buildWindow();
    buildListPages();
    connectWindow();
    connectAdds();
    connectEdits();
    FormCreate();
}

TFrmSchoolPara::~TFrmSchoolPara()
{
    // The details' binder goes before the window's marks it holds; the widgets go last.
    DestroyTopics();
}

void TFrmSchoolPara::FormCreate()
{
    TDM *dm = DM();
    if (!dm)
        return;
    const auto image = [dm](int index) { return index < dm->ImageList1.size() ? dm->ImageList1.at(index) : QIcon(); };
    RectBtClose->setIcon(image(47));
    for (QToolButton *button : {btnSchoolPara, btnSchoolPara2, btnSchoolPara3, btnSchoolPara4, btnSchoolPara5,
                                btnSchoolPara6})
        button->setIcon(image(50));
    for (QPushButton *button : {btnAddSport, btnAddGrade, btnAddClass, btnAddQuality, btnAddFromCounty, btnAddSubUnit,
                                btnAddCoachGroup, btnAddTrainingGroup, btnAddTest, btnAddOutline, btnAddCourse})
        button->setIcon(image(4));
    for (QPushButton *button : btnAddGrades)
        button->setIcon(image(4));
}

// Builds the school box in the toolbar, the side buttons, the stack of six pages and the content
// of page 1. Pages 2 to 6 are still empty widgets when it returns.
void TFrmSchoolPara::buildWindow()
{
    cmbSchools = Combo(TopToolBar, "cmbSchools");
    cmbSchools->setFixedWidth(300);
    auto *bar = qobject_cast<QHBoxLayout *>(TopToolBar->layout());
    bar->insertWidget(0, cmbSchools);

    auto *body = new QHBoxLayout;
    PageLayout->addLayout(body, 1);
    plLeft_School = Make<QFrame>(this, "plLeft_School");
    plLeft_School->setFixedWidth(150);
    auto *side = new QVBoxLayout(plLeft_School);
    side->setContentsMargins(0, 0, 0, 0);
    // Addresses of the member pointers, so the loop can create a button and store it in its
    // member. The three arrays are matched by position.
    QToolButton **buttons[] = {&btnSchoolPara,  &btnSchoolPara2, &btnSchoolPara3,
                               &btnSchoolPara4, &btnSchoolPara5, &btnSchoolPara6};
    const char *names[] = {"btnSchoolPara",  "btnSchoolPara2", "btnSchoolPara3",
                           "btnSchoolPara4", "btnSchoolPara5", "btnSchoolPara6"};
    const char *captions[] = {"学校名称及\n基础信息设置",
                              "训练队伍设置\n年级班级设置",
                              "自定义类别及\n选送单位设置",
                              "项目中心设置\n训练组别设置",
                              "体能测试项目\n大纲测试项目\n文化课程设置",
                              "学校部门设置\n学校获奖记录\n学校基本情况"};
    for (int i = 0; i < 6; ++i) {
        auto *button = Make<QToolButton>(plLeft_School, names[i]);
        button->setText(QString::fromUtf8(captions[i]));
        button->setAccessibleName(QString::fromUtf8(captions[i]).remove(u'\n'));
        button->setSizePolicy(QSizePolicy::Expanding, QSizePolicy::Fixed);
        button->setMinimumHeight(64);
        button->setToolButtonStyle(Qt::ToolButtonTextBesideIcon);
        side->addWidget(button);
        *buttons[i] = button;
    }
    side->addStretch(1);
    body->addWidget(plLeft_School);

    TabControl1 = Make<QStackedWidget>(this, "TabControl1");
    // The order here gives the page number: CurrentPage is the stack index plus one, so index 0 is
    // page 1, and SchoolReq::PageLists is asked by that number.
    QWidget **pages[] = {&tabSchoolPara1, &tabSchoolPara2, &tabSchoolPara3,
                         &tabSchoolPara4, &tabSchoolPara5, &tabSchoolPara6};
    for (int i = 0; i < 6; ++i) {
        *pages[i] = new QWidget(TabControl1);
        (*pages[i])->setObjectName(QStringLiteral("tabSchoolPara%1").arg(i + 1));
        TabControl1->addWidget(*pages[i]);
    }
    body->addWidget(TabControl1, 1);

    // Page 1: the schools, the add panel and the edit panel.
    auto *first = new QHBoxLayout(tabSchoolPara1);
    first->setContentsMargins(0, 0, 0, 0);
    ListSchoolsPanel = new TParaList(tabSchoolPara1, "ListSchools", true);
    ListSchoolsPanel->Look->SetButton(QStringLiteral("修改"));
    ListSchools = ListSchoolsPanel->List;
    first->addWidget(ListSchoolsPanel, 1);
    auto *panels = new QVBoxLayout;
    first->addLayout(panels, 1);
    QGridLayout *grid = nullptr;
    plAddSchool = Panel(tabSchoolPara1, "plAddSchool", QStringLiteral("添加学校"), &grid);
    edtSchoolName_Add = Edit(plAddSchool, "edtSchoolName_Add", QStringLiteral("输入学校名称"));
    cmbSchoolType = Combo(plAddSchool, "cmbSchoolType", SchoolReq::SchoolTypes());
    cmbSchoolType->setPlaceholderText(QStringLiteral("选择学校类别"));
    cmbUnit_Add = Combo(plAddSchool, "cmbUnit_Add");
    cmbUnit_Add->setPlaceholderText(QStringLiteral("选择所属注册单位"));
    btnSave_School = MakeButton(plAddSchool, "btnSave_School", QStringLiteral("添加新学校"));
    Row(grid, 0, QStringLiteral("学校名称"), edtSchoolName_Add);
    Row(grid, 1, QStringLiteral("学校类别"), cmbSchoolType);
    Row(grid, 2, QStringLiteral("所属单位"), cmbUnit_Add);
    grid->addWidget(btnSave_School, 3, 1);
    grid->setColumnStretch(1, 1);
    panels->addWidget(plAddSchool);
    plEditSchool = Panel(tabSchoolPara1, "plEditSchool", QStringLiteral("修改学校资料"), &grid);
    edtSchoolName = Edit(plEditSchool, "edtSchoolName", QStringLiteral("修改学校名称"));
    cmbUnit = Combo(plEditSchool, "cmbUnit");
    cmbUnit->setPlaceholderText(QStringLiteral("修改所属注册单位"));
    btnDeleteSchool = MakeButton(plEditSchool, "btnDeleteSchool", QStringLiteral("删除该体校"));
    Row(grid, 0, QStringLiteral("学校名称"), edtSchoolName);
    Row(grid, 1, QStringLiteral("所属单位"), cmbUnit);
    grid->addWidget(btnDeleteSchool, 2, 1);
    grid->setColumnStretch(1, 1);
    // Stays disabled until a row is picked, because the edit panel acts on PickedSchoolID.
    plEditSchool->setEnabled(false);
    panels->addWidget(plEditSchool);
    panels->addStretch(1);
}

void TFrmSchoolPara::connectWindow()
{
    // The activated signal comes from a choice by the user, not from filling the box in code. It
    // also comes when the same school is chosen again.
    connect(cmbSchools, &QComboBox::activated, this, [this] { cmbSchoolsChange(); });
    connect(btnSchoolPara, &QToolButton::clicked, this, &TFrmSchoolPara::btnSchoolParaClick);
    // Matched by position. Page 1 is left out because its button has its own handler. The page
    // pointer is copied into the lambda, as these arrays are local.
    QWidget *const pages[] = {tabSchoolPara2, tabSchoolPara3, tabSchoolPara4, tabSchoolPara5, tabSchoolPara6};
    QToolButton *const buttons[] = {btnSchoolPara2, btnSchoolPara3, btnSchoolPara4, btnSchoolPara5, btnSchoolPara6};
    for (int i = 0; i < 5; ++i)
        connect(buttons[i], &QToolButton::clicked, this, [this, page = pages[i]] { showPage(page); });
    // Switching the page is what loads its lists: cmbSchoolsChange and showPage rely on this
    // signal, and ShowSchoolPara blocks it to load by a direct call.
    connect(TabControl1, &QStackedWidget::currentChanged, this, [this] { TabControl1Change(); });
    connect(btnSave_School, &QPushButton::clicked, this, &TFrmSchoolPara::btnSave_SchoolClick);
    // The row's "修改" button picks its row: the list's look reports it as a click on the row.
    connect(ListSchools, &QListWidget::itemClicked, this, &TFrmSchoolPara::ListSchoolsItemClick);
    // The rename is saved when the box loses focus. Entering it clears SchoolNameChanged, so a
    // visit without typing does not lead to a save.
    new FocusWatcher(
        edtSchoolName, this,
        [this] {
            SchoolEditEntered = true;
            SchoolNameChanged = false;
        },
        [this] { edtSchoolNameExit(); });
    // textEdited is sent for typing and not for text set by code, so filling the box from a picked
    // row does not count as a change.
    connect(edtSchoolName, &QLineEdit::textEdited, this, [this] { SchoolNameChanged = true; });
    // Enter has no save of its own. It moves the focus on, and the leave callback above does the
    // saving.
    connect(edtSchoolName, &QLineEdit::returnPressed, this, [this] { MoveFocusOn(edtSchoolName); });
    new FocusWatcher(cmbUnit, this, [this] { SchoolEditEntered = true; }, {});
    // cmbUnitChange clears the flag when it acts on a choice. Opening the list sets it again when
    // the focus never left the box, so a second change in a row is accepted.
    connect(cmbUnit, &TClosePopupCombo::PopupOpened, this, [this] { SchoolEditEntered = true; });
    connect(cmbUnit, &QComboBox::activated, this, [this] { cmbUnitChange(); });
    connect(btnDeleteSchool, &QPushButton::clicked, this, &TFrmSchoolPara::btnDeleteSchoolClick);
}

int TFrmSchoolPara::CurrentPage() const
{
    return TabControl1->currentIndex() + 1;
}

// For the page already shown nothing happens, so its lists are not read again.
void TFrmSchoolPara::showPage(QWidget *page)
{
    if (TabControl1->currentWidget() != page)
        TabControl1->setCurrentWidget(page);
}

// Prepares the window for the current user: the shared choices first, then the schools, then the
// starting page. An administrator starts on page 1 with the school list, a user with UserFlag 30
// on page 2 with one school, and other users on page 2 with no school chosen.
void TFrmSchoolPara::ShowSchoolPara(QObject *)
{
    NoteActivation(QStringLiteral("ShowSchoolPara"));
    TDM *dm = DM();
    if (!dm)
        return;
    const ListReads::Scope reads(readFailures);
    // Stored here for later: btnSave_SchoolClick sends this value when it adds a school.
    dm->FunctionPass = dm->LoadFunctionPass(dm->OrgID, dm->StaffID);
    {
        const QSignalBlocker a(cmbTeam_Base), b(cmbGrade_Base), c(cmbGrade), d(cmbTestType);
        dm->FillComboFromQuery(cmbTeam_Base, QStringLiteral("TeamName"), SchoolReq::TeamBaseSql, false);
        dm->FillComboFromQuery(cmbGrade_Base, QStringLiteral("GradeName"), SchoolReq::GradeBaseSql, false);
        dm->FillComboFromQuery(cmbGrade, QStringLiteral("GradeName"), SchoolReq::GradeBaseSql, false);
        dm->FillComboFromQuery(cmbTestType, QStringLiteral("TypeName"), SchoolReq::TestTypeSql, false);
        for (QComboBox *combo : {cmbTeam_Base, cmbGrade_Base, cmbGrade, cmbTestType})
            combo->setCurrentIndex(-1);
    }
    {
        const QSignalBlocker a(cmbUnit), b(cmbUnit_Add);
        cmbUnit->clear();
        cmbUnit_Add->clear();
        const JsonPtr reply = readFailures.Take(dm->CallInterfaceGet(
            QStringLiteral("APP_Get_Delegation_Enroll"), UrlPath({dm->OrgID, QStringLiteral("0"), dm->StaffID})));
        if (reply) {
            const int n = dm->ReadRowCount(reply);
            for (int i = 0; i < n; ++i) {
                const QString unit = dm->ReadRowText(reply, i, QStringLiteral("delegationname"));
                cmbUnit->addItem(unit);
                cmbUnit_Add->addItem(unit);
            }
        }
        // A combo box makes its first added item current, so -1 is needed to start with no unit
        // chosen.
        cmbUnit->setCurrentIndex(-1);
        cmbUnit_Add->setCurrentIndex(-1);
    }
    {
        const QSignalBlocker blocker(cmbSchools);
        cmbSchools->clear();
    }
    // SchoolIDs runs parallel to cmbSchools: entry n is the ID of item n. Both are emptied here,
    // and code that adds or removes a school in one must do the same at the same index in the
    // other.
    SchoolIDs.clear();
    ParaSchoolID.clear();
    const bool admin = IsOrgAdministrator(dm);
    if (admin) {
        btnSchoolPara->show();
        lbFormTitle->setText(QStringLiteral("添加新体校及体校信息修改"));
        // Holds back repainting while the rows are added. It has to be switched on again
        // afterwards, on the failure path too, or the list would stay frozen.
        ListSchools->setUpdatesEnabled(false);
        ListSchools->clear();
        const JsonPtr reply = dm->CallInterfaceGet(QStringLiteral("APP_School_Get_SchoolList"),
                                                   SchoolReq::SchoolListPath(dm->OrgID, dm->StaffID));
        if (reply) {
            const QSignalBlocker blocker(cmbSchools);
            const int n = dm->ReadRowCount(reply);
            for (int i = 0; i < n; ++i) {
                const QString id = dm->ReadRowText(reply, i, QStringLiteral("schoolid"));
                const QString name = dm->ReadRowText(reply, i, QStringLiteral("schoolname"));
                cmbSchools->addItem(name);
                SchoolIDs << id;
                AddParaItem(ListSchools,
                            SchoolReq::SchoolItem(
                                id, name,
                                SchoolReq::SchoolTypeCaption(dm->ReadRowInt(reply, i, QStringLiteral("schooltype"))),
                                dm->ReadRowText(reply, i, QStringLiteral("unit")),
                                dm->ReadRowInt(reply, i, QStringLiteral("adminmode")) > 0));
            }
        } else {
            dm->ShowMessage(dm->GetLastMessage());
        }
        ListSchools->setUpdatesEnabled(true);
        PickedSchoolID.clear();
        // Without this reset the first school would look chosen while ParaSchoolID is still empty.
        FillIndex(cmbSchools, -1);
        plEditSchool->setEnabled(false);
        plAddSchool->show();
        btnDeleteSchool->show();
    } else if (dm->UserFlag == 30) {
        {
            const QSignalBlocker blocker(cmbSchools);
            cmbSchools->addItem(dm->SchoolName);
            cmbSchools->setCurrentIndex(0);
        }
        // Must come before cmbSchoolsChange, which returns at once when the index is not below
        // SchoolIDs.size(). With the list still empty, index 0 would meet size 0 and no school
        // would be set.
        SchoolIDs << dm->SchoolID;
        cmbSchoolsChange();
        plAddSchool->hide();
        btnDeleteSchool->hide();
        btnSchoolPara->hide();
    } else {
        btnSchoolPara->hide();
    }
    // The page shown now is loaded whether or not it changes.
    {
        // With the signal blocked, the switch does not load by itself; the call after the block
        // does it. For an administrator that call returns at once, as page 1 is shown.
        const QSignalBlocker blocker(TabControl1);
        TabControl1->setCurrentWidget(admin ? tabSchoolPara1 : tabSchoolPara2);
    }
    TabControl1Change();
}

void TFrmSchoolPara::cmbSchoolsChange()
{
    const int index = cmbSchools->currentIndex();
    if (index < 0 || index >= SchoolIDs.size())
        return;
    ParaSchoolID = SchoolIDs.at(index);
    lbFormTitle->setText(cmbSchools->currentText() + QStringLiteral("参数设置"));
    // The stack sends no signal when the page stays the same, so the new school's lists are loaded
    // by a direct call. From another page, setCurrentWidget triggers the load.
    if (TabControl1->currentWidget() == tabSchoolPara2)
        TabControl1Change();
    else
        TabControl1->setCurrentWidget(tabSchoolPara2);
}

void TFrmSchoolPara::btnSchoolParaClick()
{
    showPage(tabSchoolPara1);
}

// Loads the lists of the page now shown. Page 1 is skipped because ShowSchoolPara fills it, and
// without a chosen school there is nothing to ask for.
void TFrmSchoolPara::TabControl1Change()
{
    const int page = CurrentPage();
    if (page == 1 || cmbSchools->currentIndex() < 0 || ParaSchoolID.isEmpty())
        return;
    const ListReads::Scope reads(readFailures);
    for (const SchoolReq::PageList &list : SchoolReq::PageLists(page))
        LoadSchoolParaLists(ParaList(QString::fromLatin1(list.list)), list.type, list.filter);
    if (page == 6)
        loadDetails();
}

void TFrmSchoolPara::btnSave_SchoolClick()
{
    TDM *dm = DM();
    if (!IsOrgAdministrator(dm))
        return;
    const QString name = TrimText(edtSchoolName_Add->text());
    // The first missing entry decides the message: with neither name nor type, the user is asked
    // for the name. The unit may stay unchosen and is then sent as an empty text.
    const char *missing = name.isEmpty()                      ? "请输入体校名称！"
                          : cmbSchoolType->currentIndex() < 0 ? "请选择体校类别！"
                                                              : nullptr;
    if (missing) {
        dm->ShowMessage(QString::fromUtf8(missing));
        return;
    }
    const JsonPtr reply = dm->CallInterfaceGet(
        QStringLiteral("APP_School_Add_School"),
        SchoolReq::AddSchoolPath(dm->OrgID, dm->StaffID, dm->FunctionPass, name, cmbSchoolType->currentText(),
                                 cmbUnit_Add->currentIndex() < 0 ? QString() : cmbUnit_Add->currentText()));
    if (!reply) {
        dm->ShowMessage(dm->FailureText(QStringLiteral("添加学校")));
        return;
    }
    // The new row is built from the reply, which carries the school's ID. The type is read as text
    // here, whereas the school list gives a number that SchoolTypeCaption turns into words.
    if (dm->ReadRowCount(reply) > 0)
        AddParaItem(ListSchools, SchoolReq::SchoolItem(dm->ReadRowText(reply, 0, QStringLiteral("schoolid")),
                                                       dm->ReadRowText(reply, 0, QStringLiteral("schoolname")),
                                                       dm->ReadRowText(reply, 0, QStringLiteral("school_type")),
                                                       dm->ReadRowText(reply, 0, QStringLiteral("unit")), false));
}

void TFrmSchoolPara::ListSchoolsItemClick(QListWidgetItem *item)
{
    if (!item)
        return;
    PickedSchoolID = ItemValue(item, QStringLiteral("schoolid"));
    FillText(edtSchoolName, ItemValue(item, QStringLiteral("schoolname")));
    {
        const QSignalBlocker blocker(cmbUnit);
        TDM::SelectComboText(cmbUnit, ItemValue(item, QStringLiteral("unit")));
    }
    // Filling the boxes is not an edit. With the flag cleared, a name or unit is saved only after
    // the user enters one of the two boxes again.
    SchoolEditEntered = false;
    // The pick makes its school the one the edit panel works on.
    plEditSchool->setEnabled(true);
}

void TFrmSchoolPara::edtSchoolNameExit()
{
    TDM *dm = DM();
    const QString name = TrimText(edtSchoolName->text());
    if (name.isEmpty() || !SchoolEditEntered || !SchoolNameChanged || PickedSchoolID.isEmpty() ||
        !IsOrgAdministrator(dm))
        return;
    // Cleared before the question opens, because the dialog can take the focus away and a second
    // leave event would otherwise ask again.
    SchoolEditEntered = false;
    SchoolNameChanged = false;
    if (dm->ConfirmYesNo(QStringLiteral("继续操作将修改学校名称！\r\r请谨慎操作！\r\r是否继续操作？")) !=
        DialogService::Yes)
        return;
    // A result of 0 means success. The row is changed only after that, so the list does not show a
    // name that was not stored.
    if (dm->ExecSql(SchoolReq::RenameSchoolSql(dm->OrgID, PickedSchoolID, name)) != 0) {
        dm->ShowMessage(dm->FailureText(QStringLiteral("修改学校名称")));
        return;
    }
    if (QListWidgetItem *item = ListSchools->currentItem()) {
        Json data = ItemJson(item);
        // The JSON behind the row is changed along with its text, because the next click fills the
        // edit panel from it. School 12 renamed to A shows as A(12).
        data["schoolname"] = JsonStr(name);
        SetItemJson(item, data);
        item->setText(name + u'(' + PickedSchoolID + u')');
    }
}

void TFrmSchoolPara::cmbUnitChange()
{
    TDM *dm = DM();
    if (cmbUnit->currentIndex() < 0 || !SchoolEditEntered || PickedSchoolID.isEmpty() || !IsOrgAdministrator(dm))
        return;
    SchoolEditEntered = false;
    if (dm->ConfirmYesNo(QStringLiteral("继续操作将修改学校所属注册单位！\r\r请谨慎操作！\r\r是否继续操作？")) !=
        DialogService::Yes)
        return;
    const QString unit = cmbUnit->currentText();
    if (dm->ExecSql(SchoolReq::SchoolUnitSql(dm->OrgID, PickedSchoolID, unit)) != 0) {
        dm->ShowMessage(dm->FailureText(QStringLiteral("修改学校所属注册单位")));
        return;
    }
    if (QListWidgetItem *item = ListSchools->currentItem()) {
        Json data = ItemJson(item);
        // Read before SetItemJson overwrites it; the old unit is needed to find the place to
        // change in the detail line.
        const QString old = ItemValue(item, QStringLiteral("unit"));
        data["unit"] = JsonStr(unit);
        SetItemJson(item, data);
        QString detail = item->data(ListDetailRole).toString();
        // Replacing an empty text would insert the new unit around every character of the detail,
        // so a row without an old unit keeps its detail line.
        if (!old.isEmpty())
            detail.replace(old, unit);
        item->setData(ListDetailRole, detail);
    }
}

// The athletes are counted first, then the user is asked, then the delete runs. The list and the
// boxes change only after the database has accepted it.
void TFrmSchoolPara::btnDeleteSchoolClick()
{
    TDM *dm = DM();
    if (PickedSchoolID.isEmpty() || !IsOrgAdministrator(dm))
        return;
    const JsonPtr rows =
        dm->QueryRows(SchoolReq::CountFields, SchoolReq::SchoolAthleteCountSql(dm->OrgID, PickedSchoolID));
    // Without the count the school might hold athletes: it is kept.
    if (!rows) {
        dm->ShowMessage(dm->GetLastMessage());
        return;
    }
    if (rows->is_array() && !rows->empty() && TDM::ReadArrayInt(rows, 0, QStringLiteral("Counts")) > 0) {
        dm->ShowMessage(QStringLiteral("该体校已有运动员资料，不能删除"));
        return;
    }
    if (dm->ConfirmYesNo(QStringLiteral(
            "继续操作将删除该体校记录！\r\r删除以后不可恢复，请谨慎操作！\r\r是否继续操作？")) != DialogService::Yes)
        return;
    if (dm->ExecSql(SchoolReq::DeleteSchoolSql(dm->OrgID, PickedSchoolID)) != 0) {
        dm->ShowMessage(dm->FailureText(QStringLiteral("删除学校")));
        return;
    }
    if (QListWidgetItem *item = ListSchools->currentItem())
        delete item;
    // The deleted school is no longer offered; when it was the chosen one, none is chosen.
    const qsizetype at = SchoolIDs.indexOf(PickedSchoolID);
    if (at >= 0) {
        // Must be found out before removeItem, which moves the current index. With schools A, B, C
        // and B chosen, at is 1; removing it would make a neighbour current, so -1 is set and
        // ParaSchoolID is emptied.
        const bool chosen = cmbSchools->currentIndex() == at;
        SchoolIDs.removeAt(at);
        const QSignalBlocker blocker(cmbSchools);
        cmbSchools->removeItem(int(at));
        if (chosen) {
            cmbSchools->setCurrentIndex(-1);
            ParaSchoolID.clear();
        }
    }
    // With no picked ID, the rename, unit and delete handlers return at once until another row is
    // clicked.
    PickedSchoolID.clear();
    FillText(edtSchoolName, QString());
    plEditSchool->setEnabled(false);
}
