// The record's linked-data tabs (coaching resume, training, research, judge resume) built in
// code, and the connections of the pictures, linked data, commands, period and rights.
#include "UForm_Staff.h"

#include "ClosePopupCombo.h"
#include "ComboDoubleClick.h"
#include "ListItemDelegate.h"
#include "ScrollBox.h"
#include "StaffLinkedWidgets.h"

#include <QAction>
#include <QComboBox>
#include <QEvent>
#include <QFormLayout>
#include <QHBoxLayout>
#include <QItemSelectionModel>
#include <QKeyEvent>
#include <QLabel>
#include <QLineEdit>
#include <QListView>
#include <QMenu>
#include <QMouseEvent>
#include <QPushButton>
#include <QRegularExpressionValidator>
#include <QTabWidget>
#include <QVBoxLayout>

#include <algorithm>

namespace {

// Builds one tab's widgets with their component names.
class TabBuilder
{
public:
    // Widgets start as children of owner, so they have a parent from the moment they exist.
    // EntryPanel, PicturePanel and TabShape later move them under the panel or page where they are
    // shown.
    explicit TabBuilder(QWidget *owner)
        : owner(owner)
    {}
    template <class W> W *Name(W *widget, const char *name) const
    {
        // The names are plain ASCII literals, which is why the Latin-1 conversion is enough. The
        // widget comes back with its own type, so a call can wrap the creation and still be
        // assigned to a typed member.
        widget->setObjectName(QString::fromLatin1(name));
        return widget;
    }
    QLabel *Label(const char *name) const { return Name(new QLabel(owner), name); }
    QLineEdit *Edit(const char *name, const QString &prompt = QString()) const
    {
        auto *edit = Name(new QLineEdit(owner), name);
        edit->setPlaceholderText(prompt);
        return edit;
    }
    // A date typed as "yyyy-mm-dd", which may stay empty.
    QLineEdit *Date(const char *name) const
    {
        // The prompt is a placeholder, not text: an untouched date field still reads as "".
        auto *edit = Edit(name, QStringLiteral("yyyy-mm-dd"));
        // Each part may be short or absent, because the validator also has to accept the states
        // passed through while typing. "", "2024", "2024-5" and "2024-05-12" all match, while a
        // letter or a fifth year digit is refused. It checks the shape and not the calendar, so
        // code reading the field can still meet a partial date. Being static, the pattern is
        // compiled once for the date fields.
        static const QRegularExpression pattern(QStringLiteral("\\d{0,4}(-\\d{0,2}(-\\d{0,2})?)?"));
        // The field is the validator's parent, so the validator is deleted together with it.
        edit->setValidator(new QRegularExpressionValidator(pattern, edit));
        return edit;
    }
    QComboBox *Combo(const char *name, const QStringList &items) const
    {
        auto *combo = Name(new QComboBox(owner), name);
        combo->addItems(items);
        // Qt selects the first item when items go into an empty combo. Going back to -1 keeps
        // "nothing chosen" distinct from the first choice.
        combo->setCurrentIndex(-1);
        return combo;
    }
    QPushButton *Button(const char *name, const QString &caption) const
    {
        return Name(new QPushButton(caption, owner), name);
    }

private:
    QWidget *owner;
};

// Title, list, entry fields and the add, save, delete and back buttons, top to bottom.
QWidget *TabShape(QTabWidget *tabs, const char *name, const QString &caption, QLabel *title, QWidget *list,
                  QWidget *entry, std::initializer_list<QPushButton *> buttons, QWidget *beside = nullptr)
{
    // The caller must have built the title, list, entry panel and buttons already; this function
    // arranges them and takes them over. Its null default lets beside be left out by tabs without
    // a picture column.
    auto *tab = new QWidget(tabs);
    tab->setObjectName(QString::fromLatin1(name));
    // A tab shorter than its rows scrolls down to them rather than squeeze them over each other
    // (the picture frame under its own buttons).
    auto *outer = new QVBoxLayout(tab);
    // The content layout has margins of its own, so the outer one adds none around the scroll box.
    outer->setContentsMargins(0, 0, 0, 0);
    auto *box = new TScrollBox(tab);
    box->setFrameShape(QFrame::NoFrame);
    // The content follows the width of the box and grows at least to the minimum its layout asks
    // for. That pairs with the horizontal bar being off: the width adapts, and just the height
    // scrolls.
    box->setWidgetResizable(true);
    box->setHorizontalScrollBarPolicy(Qt::ScrollBarAlwaysOff);
    // It is created without a parent because setWidget makes the scroll box its owner.
    auto *content = new QWidget;
    box->setWidget(content);
    outer->addWidget(box);
    auto *v = new QVBoxLayout(content);
    v->addWidget(title);
    auto *middle = new QHBoxLayout;
    // The list takes the spare width; a picture panel beside it keeps the width it needs.
    middle->addWidget(list, 1);
    if (beside)
        middle->addWidget(beside);
    // The stretch of 1 gives spare height to the list row, so the entry fields and buttons below
    // stay at their natural height.
    v->addLayout(middle, 1);
    v->addWidget(entry);
    auto *row = new QHBoxLayout;
    for (QPushButton *b : buttons)
        row->addWidget(b);
    // The trailing stretch keeps the buttons together at the left instead of spreading them over
    // the row.
    row->addStretch(1);
    v->addLayout(row);
    // From here on the content widget owns what the tab shows, so these widgets scroll with it and
    // are destroyed with the tab. They no longer belong to the owner that TabBuilder gave them.
    for (QWidget *w : std::initializer_list<QWidget *>{title, list, entry})
        w->setParent(content);
    for (QPushButton *b : buttons)
        b->setParent(content);
    // Handled apart from the loop above because beside may be null.
    if (beside)
        beside->setParent(content);
    // Pages are appended, so the order of the TabShape calls in buildLinkedTabs is the order of
    // the tabs.
    tabs->addTab(tab, caption);
    return tab;
}

// Makes one form row per pair, in the order given, with the caption as the label of its field. The
// pairs hold plain pointers read during the call, so each field must exist before the panel is
// built. The panel has no parent until TabShape places it.
QWidget *EntryPanel(const char *name, std::initializer_list<std::pair<QString, QWidget *>> rows)
{
    auto *panel = new QWidget;
    panel->setObjectName(QString::fromLatin1(name));
    auto *form = new QFormLayout(panel);
    form->setContentsMargins(4, 2, 4, 2);
    for (const auto &[caption, field] : rows) {
        field->setParent(panel);
        // Given a text and a widget, addRow creates the label itself and ties it to the field as
        // its buddy.
        form->addRow(caption, field);
    }
    return panel;
}

// The entry picture of a training or research row, with its two buttons below it.
QWidget *PicturePanel(const char *name, QLabel *image, QPushButton *add, QPushButton *clear)
{
    // Like the entry panel, it has no parent yet; TabShape takes it over through its beside
    // argument.
    auto *panel = new QWidget;
    panel->setObjectName(QString::fromLatin1(name));
    auto *v = new QVBoxLayout(panel);
    image->setParent(panel);
    // 180 by 240 has the same 3:4 shape as the stored 480 by 640, so the scaling below shrinks a
    // picture without visibly distorting it. A change to one side needs the matching change to the
    // other: a width of 240 goes with a height of 320.
    image->setFixedSize(180, 240);
    image->setAlignment(Qt::AlignCenter);
    image->setFrameShape(QFrame::Box);
    // Entry pictures are stored at 480 × 640; the column shows them whole.
    image->setScaledContents(true);
    v->addWidget(image);
    auto *row = new QHBoxLayout;
    for (QPushButton *b : {add, clear}) {
        b->setParent(panel);
        row->addWidget(b);
    }
    v->addLayout(row);
    // In a tall tab the spare height goes below the buttons, so the picture stays level with the
    // top of the list.
    v->addStretch(1);
    return panel;
}

// Compares by identity, not by object name. It lets the event filter test one watched object
// against a group of fields that share a handler.
bool IsOneOf(const QObject *object, std::initializer_list<const QObject *> set)
{
    return std::find(set.begin(), set.end(), object) != set.end();
}

} // namespace

// Creates the widgets and stores them in the form's members, tab by tab: fields, entry panel,
// buttons, then TabShape to join them. TabStaffInfo must exist before the call. The members set
// here are used without null checks by connectLinkedHandlers and LoadStaffDictionaries, so it has
// to run before both.
void TFrmStaff::buildLinkedTabs()
{
    const TabBuilder b(TabStaffInfo);
    // The four tabs share these captions; the object names are what tell their buttons apart.
    const QString add = QStringLiteral("添加资料");
    const QString save = QStringLiteral("保存资料");
    const QString del = QStringLiteral("删除资料");
    const QString back = QStringLiteral("返回资料界面");

    lbTitle_Resume = b.Label("lbTitle_Resume");
    ListResume = MakeRecordList(TabStaffInfo, "ListResume", &ResumeModel);
    // The fields are assigned before EntryPanel is called, because the list of rows copies the
    // pointer values as they are at that moment.
    edtStardate_Resume = b.Date("edtStardate_Resume");
    edtEnddate_Resume = b.Date("edtEnddate_Resume");
    edtYears_Resume = b.Edit("edtYears_Resume", QStringLiteral("数字"));
    edtUnit_Resume = b.Edit("edtUnit_Resume");
    edtSport_Resume = b.Edit("edtSport_Resume");
    edtEvent_Resume = b.Edit("edtEvent_Resume");
    edtPost_Resume = b.Edit("edtPost_Resume");
    edtResult_Resume = b.Edit("edtResult_Resume");
    plResumeEntry = EntryPanel("plResumeEntry", {{QStringLiteral("开始时间"), edtStardate_Resume},
                                                 {QStringLiteral("结束时间"), edtEnddate_Resume},
                                                 {QStringLiteral("执教年限（年）"), edtYears_Resume},
                                                 {QStringLiteral("执教单位"), edtUnit_Resume},
                                                 {QStringLiteral("执教专项"), edtSport_Resume},
                                                 {QStringLiteral("执教小项"), edtEvent_Resume},
                                                 {QStringLiteral("岗位/职务"), edtPost_Resume},
                                                 {QStringLiteral("最好成绩"), edtResult_Resume}});
    btnAdd_Resume = b.Button("btnAdd_Resume", add);
    btnSave_Resume = b.Button("btnSave_Resume", save);
    btnDelete_Resume = b.Button("btnDelete_Resume", del);
    // This tab's way back has its own name, as do those of the other tabs, but
    // connectLinkedHandlers sends the four of them to btnBackEntryClick.
    btnBackEntry = b.Button("btnBackEntry", back);
    // No last argument: a coaching resume row has no picture, so the list gets the full width.
    tbResume = TabShape(TabStaffInfo, "tbResume", QStringLiteral("执教简历"), lbTitle_Resume, ListResume, plResumeEntry,
                        {btnAdd_Resume, btnSave_Resume, btnDelete_Resume, btnBackEntry});

    lbTitle_Training = b.Label("lbTitle_Training");
    ListTraining = MakeRecordList(TabStaffInfo, "ListTraining", &TrainingModel);
    edtStart_Training = b.Date("edtStart_Training");
    edtEnd_Training = b.Date("edtEnd_Training");
    edtUnit_Training = b.Edit("edtUnit_Training");
    edtName_Training = b.Edit("edtName_Training");
    edtPlace_Training = b.Edit("edtPlace_Training");
    edtTeacher_Training = b.Edit("edtTeacher_Training");
    // The choices are fixed in code, not loaded, and the displayed text is the only value an item
    // carries. Rewording an item therefore changes what currentText returns for it.
    cmbType_Training = b.Combo("cmbType_Training", {QStringLiteral("脱产"), QStringLiteral("在职")});
    cmbClass_Training = b.Combo("cmbClass_Training", {QStringLiteral("国家级"), QStringLiteral("省级"),
                                                      QStringLiteral("市级"), QStringLiteral("其他")});
    edtResult_Training = b.Edit("edtResult_Training");
    plTrainingEntry = EntryPanel("plTrainingEntry", {{QStringLiteral("开始时间"), edtStart_Training},
                                                     {QStringLiteral("结束时间"), edtEnd_Training},
                                                     {QStringLiteral("举办单位"), edtUnit_Training},
                                                     {QStringLiteral("培训班名称"), edtName_Training},
                                                     {QStringLiteral("培训地点"), edtPlace_Training},
                                                     {QStringLiteral("培训教师"), edtTeacher_Training},
                                                     {QStringLiteral("培训形式"), cmbType_Training},
                                                     {QStringLiteral("培训级别"), cmbClass_Training},
                                                     {QStringLiteral("培训成绩"), edtResult_Training}});
    // A plain label shows the picture. Its double click reaches the form through the event filter,
    // since QLabel has no signal for one.
    Image_Training = b.Label("Image_Training");
    btnAddPic_Training = b.Button("btnAddPic_Training", QStringLiteral("添加图片"));
    btnDelPic_Training = b.Button("btnDelPic_Training", QStringLiteral("清除图片"));
    // The panel takes over the label and both buttons, so they must have been created by now.
    plPhoto_Training = PicturePanel("plPhoto_Training", Image_Training, btnAddPic_Training, btnDelPic_Training);
    btnAdd_Training = b.Button("btnAdd_Training", add);
    btnSave_Training = b.Button("btnSave_Training", save);
    btnDelete_Training = b.Button("btnDelete_Training", del);
    btnCloseTraining = b.Button("btnCloseTraining", back);
    tbTraining = TabShape(TabStaffInfo, "tbTraining", QStringLiteral("培训经历"), lbTitle_Training, ListTraining,
                          plTrainingEntry, {btnAdd_Training, btnSave_Training, btnDelete_Training, btnCloseTraining},
                          plPhoto_Training);

    lbTitle_Publish = b.Label("lbTitle_Publish");
    ListPublish = MakeRecordList(TabStaffInfo, "ListPublish", &PublishModel);
    edtDate_Publish = b.Date("edtDate_Publish");
    edtName_Publish = b.Edit("edtName_Publish");
    edtUnit_Publish = b.Edit("edtUnit_Publish");
    cmbType_Publish = b.Combo("cmbType_Publish", {QStringLiteral("科研课题"), QStringLiteral("著作"),
                                                  QStringLiteral("期刊论文"), QStringLiteral("会议论文")});
    cmbClass_Publish = b.Combo("cmbClass_Publish", {QStringLiteral("国家级"), QStringLiteral("省级"),
                                                    QStringLiteral("市级"), QStringLiteral("其他")});
    // The last item covers the ranks after the fifth author.
    cmbRank_Publish =
        b.Combo("cmbRank_Publish", {QStringLiteral("唯一作者"), QStringLiteral("第一作者"), QStringLiteral("第二作者"),
                                    QStringLiteral("第三作者"), QStringLiteral("第四作者"), QStringLiteral("第五作者"),
                                    QStringLiteral("其他")});
    plPublishEntry = EntryPanel("plPublishEntry", {{QStringLiteral("成果日期"), edtDate_Publish},
                                                   {QStringLiteral("专著名称或论文名称"), edtName_Publish},
                                                   {QStringLiteral("期刊名称或出版社名称"), edtUnit_Publish},
                                                   {QStringLiteral("成果类别"), cmbType_Publish},
                                                   {QStringLiteral("成果级别"), cmbClass_Publish},
                                                   {QStringLiteral("作者排位"), cmbRank_Publish}});
    Image_Publish = b.Label("Image_Publish");
    btnAddPic_Publish = b.Button("btnAddPic_Publish", QStringLiteral("添加图片"));
    btnDelPic_Publish = b.Button("btnDelPic_Publish", QStringLiteral("清除图片"));
    // A local is enough for this panel: TabShape gives it a parent, and the label and buttons
    // inside it stay reachable through their members.
    QWidget *publishPicture = PicturePanel("plPhoto_Publish", Image_Publish, btnAddPic_Publish, btnDelPic_Publish);
    btnAdd_Publish = b.Button("btnAdd_Publish", add);
    btnSave_Publish = b.Button("btnSave_Publish", save);
    btnDelete_Publish = b.Button("btnDelete_Publish", del);
    btnClosePublish = b.Button("btnClosePublish", back);
    tbPublish =
        TabShape(TabStaffInfo, "tbPublish", QStringLiteral("科研情况"), lbTitle_Publish, ListPublish, plPublishEntry,
                 {btnAdd_Publish, btnSave_Publish, btnDelete_Publish, btnClosePublish}, publishPicture);

    lbTitle_Judge = b.Label("lbTitle_Judge");
    ListResume_Judge = MakeRecordList(TabStaffInfo, "ListResume_Judge", &JudgeResumeModel);
    edtStardate_Judge = b.Date("edtStardate_Judge");
    edtEnddate_Judge = b.Date("edtEnddate_Judge");
    // Despite its prefix this is a combo box, so its text is read and watched differently from the
    // line edits around it.
    edtGameName_Judge = b.Combo("edtGameName_Judge", {});
    // The combo has a line edit only once it is editable. connectLinkedHandlers connects to
    // lineEdit(), which would be null without this line.
    edtGameName_Judge->setEditable(true);
    edtGameAddress_Judge = b.Edit("edtGameAddress_Judge");
    edtSport_Judge = b.Edit("edtSport_Judge");
    // It starts empty because its items come from the server: LoadStaffDictionaries fills it in
    // modes 2, 22 and 23.
    cmbJudgeGameClass = b.Combo("cmbJudgeGameClass", {});
    cmbJudgeDuty = b.Combo("cmbJudgeDuty", {});
    plResumeEntry_Judge = EntryPanel("plResumeEntry_Judge", {{QStringLiteral("开始时间"), edtStardate_Judge},
                                                             {QStringLiteral("结束时间"), edtEnddate_Judge},
                                                             {QStringLiteral("赛事名称"), edtGameName_Judge},
                                                             {QStringLiteral("赛事地点"), edtGameAddress_Judge},
                                                             {QStringLiteral("执裁项目"), edtSport_Judge},
                                                             {QStringLiteral("赛事级别"), cmbJudgeGameClass},
                                                             {QStringLiteral("裁判岗位"), cmbJudgeDuty}});
    btnAdd_Judge = b.Button("btnAdd_Judge", add);
    btnSave_Judge = b.Button("btnSave_Judge", save);
    btnDelete_Judge = b.Button("btnDelete_Judge", del);
    btnBackJudgeResume = b.Button("btnBackJudgeResume", back);
    tbResume_Judge =
        TabShape(TabStaffInfo, "tbResume_Judge", QStringLiteral("执裁简历"), lbTitle_Judge, ListResume_Judge,
                 plResumeEntry_Judge, {btnAdd_Judge, btnSave_Judge, btnDelete_Judge, btnBackJudgeResume});
}

// Connects widgets that must exist already, including those from buildLinkedTabs. It is meant to
// run once per form: a second run would connect the signals again, and one click would then call
// its handler twice.
void TFrmStaff::connectLinkedHandlers()
{
    // The handlers take no arguments, so the checked flag that clicked carries is dropped.
    auto click = [this](QPushButton *button, void (TFrmStaff::*handler)()) {
        connect(button, &QPushButton::clicked, this, handler);
    };
    auto menu = [this](QAction *action, void (TFrmStaff::*handler)()) {
        connect(action, &QAction::triggered, this, handler);
    };
    // Reacts to a change of the current row, whether it comes from the mouse, the keyboard or
    // code. The selection model belongs to the view and is replaced by setModel, so the list needs
    // its final model before this runs. A connection made earlier would listen to the wrong
    // object.
    auto selected = [this](QListView *list, void (TFrmStaff::*handler)()) {
        connect(list->selectionModel(), &QItemSelectionModel::currentChanged, this,
                [this, handler](const QModelIndex &current) {
                    // The current index becomes invalid when no row is left to be current. The
                    // handler is skipped then, as there is no record to show.
                    if (current.isValid())
                        (this->*handler)();
                });
    };
    // The activated signal comes from the user's choice, so filling the combo or setting its index
    // in code does not run the handler. Choosing the same entry again does.
    connect(cmbPhotoTitles, &QComboBox::activated, this, &TFrmStaff::cmbPhotoTitlesChange);
    click(btnPhotoTake, &TFrmStaff::btnPhotoTakeClick);
    menu(mImageView, &TFrmStaff::mImageViewClick);
    menu(mImageDelete, &TFrmStaff::mImageDeleteClick);
    click(btnCloseBigImage, &TFrmStaff::btnCloseBigImageClick);
    click(btnTurnLeft, &TFrmStaff::btnTurnLeftClick);
    click(btnTurnRight, &TFrmStaff::btnTurnRightClick);

    click(btnFunc, &TFrmStaff::btnFuncClick);
    // The signal comes before the menu appears, so changes the handler makes to its actions are
    // already visible when it opens.
    connect(pmFunc_Coach, &QMenu::aboutToShow, this, &TFrmStaff::pmFunc_CoachPopup);
    menu(mResume, &TFrmStaff::mResumeClick);
    menu(mResume_Judge, &TFrmStaff::mResume_JudgeClick);
    menu(mTraining, &TFrmStaff::mTrainingClick);
    menu(mPublish, &TFrmStaff::mPublishClick);
    // One handler serves the four back buttons, whichever tab is showing.
    for (QPushButton *b : {btnBackEntry, btnCloseTraining, btnClosePublish, btnBackJudgeResume})
        click(b, &TFrmStaff::btnBackEntryClick);
    // The save buttons follow the typing in the fields whose leaving offers them: a click on the
    // save must not wait for the focus to leave.
    for (QLineEdit *e : {edtUnit_Resume, edtResult_Resume, edtEvent_Resume, edtSport_Resume, edtPost_Resume})
        connect(e, &QLineEdit::textEdited, this, &TFrmStaff::edtUnit_ResumeExit);
    // The textEdited signal reports typing and not setText, so loading a record into the fields
    // does not offer the save button. The game name takes part through the combo's inner line
    // edit. Its handler has no FocusOut branch for that field, so typing is what triggers it
    // there.
    for (QLineEdit *e : {edtGameAddress_Judge, edtSport_Judge, edtGameName_Judge->lineEdit()})
        connect(e, &QLineEdit::textEdited, this, &TFrmStaff::edtGameName_JudgeExit);
    // These two tabs have one watched field each. The same handlers run again from
    // linkedEventFilter when the field loses focus, so they must bear repeated calls.
    connect(edtName_Training, &QLineEdit::textEdited, this, &TFrmStaff::edtName_TrainingExit);
    connect(edtName_Publish, &QLineEdit::textEdited, this, &TFrmStaff::edtName_PublishExit);

    selected(ListResume, &TFrmStaff::ListResumeChange);
    click(btnAdd_Resume, &TFrmStaff::btnAdd_ResumeClick);
    click(btnSave_Resume, &TFrmStaff::btnSave_ResumeClick);
    click(btnDelete_Resume, &TFrmStaff::btnDelete_ResumeClick);
    click(btnJudgeResume, &TFrmStaff::btnJudgeResumeClick);
    // Unlike the other three lists, this one reacts to a mouse click and not to a change of the
    // current row. Clicking the row that is already current runs the handler again, while
    // selecting a row from code does not.
    connect(ListResume_Judge, &QListView::clicked, this, [this] { ListResume_JudgeItemClick(); });
    click(btnAdd_Judge, &TFrmStaff::btnAdd_JudgeClick);
    click(btnSave_Judge, &TFrmStaff::btnSave_JudgeClick);
    click(btnDelete_Judge, &TFrmStaff::btnDelete_JudgeClick);
    selected(ListTraining, &TFrmStaff::ListTrainingChange);
    click(btnAdd_Training, &TFrmStaff::btnAdd_TrainingClick);
    click(btnSave_Training, &TFrmStaff::btnSave_TrainingClick);
    click(btnDelete_Training, &TFrmStaff::btnDelete_TrainingClick);
    click(btnAddPic_Training, &TFrmStaff::btnAddPic_TrainingClick);
    click(btnDelPic_Training, &TFrmStaff::btnDelPic_TrainingClick);
    selected(ListPublish, &TFrmStaff::ListPublishChange);
    click(btnAdd_Publish, &TFrmStaff::btnAdd_PublishClick);
    click(btnSave_Publish, &TFrmStaff::btnSave_PublishClick);
    click(btnDelete_Publish, &TFrmStaff::btnDelete_PublishClick);
    click(btnAddPic_Publish, &TFrmStaff::btnAddPic_PublishClick);
    click(btnDelPic_Publish, &TFrmStaff::btnDelPic_PublishClick);

    click(btnDeclare, &TFrmStaff::btnDeclareClick);
    click(btnDeclareCancel, &TFrmStaff::btnDeclareCancelClick);
    click(btnSchoolCancel, &TFrmStaff::btnSchoolCancelClick);
    click(btnInitPassword, &TFrmStaff::btnInitPasswordClick);
    // The cast is not checked at run time, so cmbStaff_GroupNo must have been created as a
    // TClosePopupCombo.
    connect(static_cast<TClosePopupCombo *>(cmbStaff_GroupNo), &TClosePopupCombo::PopupClosed, this,
            &TFrmStaff::cmbStaff_GroupNoClosePopup);

    // Rights act on the user's choice only, never on the page filling or selecting the combos.
    connect(cmbStaffSports, &QComboBox::activated, this, &TFrmStaff::cmbStaffSportsChange);
    connect(cmbStaffGame, &QComboBox::activated, this, &TFrmStaff::cmbStaffGameChange);
    // This combo listens to currentIndexChanged, so its handler also runs when code fills, clears
    // or reselects it, and the index can be -1 at that moment.
    connect(cmbUnitDeclare, &QComboBox::currentIndexChanged, this, &TFrmStaff::cmbUnitDeclareChange);
    // The double click goes through this helper because QComboBox has no signal for it.
    // linkedEventFilter does not handle it either: a double click on this combo falls through to
    // its final else there.
    ComboDoubleClick::Attach(cmbUnitDeclare, this, [this] { cmbUnitDeclareDblClick(); });
    ComboDoubleClick::Attach(cmbSport_Staff, this, [this] { cmbSport_StaffDblClick(); });
    click(btnAddUnitDeclare, &TFrmStaff::btnAddUnitDeclareClick);
    // A second button for the same action as btnAddUnitDeclare.
    click(CornerButton2, &TFrmStaff::btnAddUnitDeclareClick);
    menu(mDeleteListItem, &TFrmStaff::mDeleteListItemClick);
    // Pairs each list with the handler for the button drawn in its rows, so that the loop below
    // can connect the three in the same way.
    const std::pair<QListView *, void (TFrmStaff::*)(const QPoint &)> buttons[] = {
        {ListSports, &TFrmStaff::ListSportsButtonClick},
        {ListResult, &TFrmStaff::ListResultButtonClick},
        {ListStaffGames, &TFrmStaff::ListStaffGamesButtonClick}};
    for (const auto &[list, handler] : buttons) {
        // The three lists must already have a ListItemDelegate installed. With another delegate
        // the cast gives null and no connection is made.
        auto *delegate = qobject_cast<ListItemDelegate *>(list->itemDelegate());
        // The handlers receive just the point of the click. The index is dropped, so a handler has
        // to find the row by other means.
        connect(delegate, &ListItemDelegate::ButtonClicked, this,
                [this, handler](const QModelIndex &, const QPoint &at) { (this->*handler)(at); });
    }

    // Without tracking, a label gets move events only while a button is held, and PopupX and
    // PopupY would not follow the pointer.
    imgPhoto->setMouseTracking(true);
    // A widget must be listed here for its branch in linkedEventFilter to run. When a branch is
    // added there for another widget, add the widget here as well.
    for (QWidget *w : std::initializer_list<QWidget *>{
             imgPhoto, Image_Training, Image_Publish, edtStartTime_Impower, edtEndTime_Impower, cmbUnitDeclare,
             edtUnitDeclare, edtUnit_Resume, edtResult_Resume, edtEvent_Resume, edtSport_Resume, edtPost_Resume,
             edtEnddate_Resume, edtEnddate_Judge, edtName_Training, edtName_Publish, edtGameAddress_Judge,
             edtSport_Judge})
        w->installEventFilter(this);
}

// Double clicks, right clicks, key releases, entering and leaving fields: the events the
// handlers of the linked data, the period and the rights act on.
bool TFrmStaff::linkedEventFilter(QObject *watched, QEvent *event)
{
    const QEvent::Type type = event->type();
    // The double clicks with a handler are consumed; one on another widget is returned unhandled,
    // so that widget treats it as usual.
    if (type == QEvent::MouseButtonDblClick) {
        if (watched == imgPhoto)
            imgPhotoDblClick();
        else if (watched == Image_Training)
            Image_TrainingDblClick();
        else if (watched == Image_Publish)
            Image_PublishDblClick();
        else if (watched == edtStartTime_Impower)
            edtStartTime_ImpowerDblClick();
        else if (watched == edtEndTime_Impower)
            edtEndTime_ImpowerDblClick();
        else
            return false;
        // Returning true stops the event here. In the two period fields this also keeps QLineEdit
        // from selecting the word under the pointer.
        return true;
    }
    // The position is stored before the button is examined, so a right click calls the handler
    // with its own coordinates already in place. They are relative to the picture and cut to whole
    // pixels: 12.7 becomes 12. The event is still passed on to the label.
    if (watched == imgPhoto && (type == QEvent::MouseMove || type == QEvent::MouseButtonPress)) {
        const auto *mouse = static_cast<QMouseEvent *>(event);
        PopupX = int(mouse->position().x());
        PopupY = int(mouse->position().y());
        if (type == QEvent::MouseButtonPress && mouse->button() == Qt::RightButton)
            imgPhotoDblClick();
        return false;
    }
    // By the time a key is released its press has already changed the text, so the handlers see
    // the new content. The two period fields share one handler, which is told the key but not the
    // field.
    if (type == QEvent::KeyRelease) {
        const int key = static_cast<QKeyEvent *>(event)->key();
        if (watched == edtStartTime_Impower || watched == edtEndTime_Impower)
            edtEndTime_ImpowerKeyUp(key);
        else if (watched == edtUnitDeclare)
            edtUnitDeclareKeyUp(key);
        return false;
    }
    // The handler runs before the combo itself processes the focus. The event must still be passed
    // on, or the combo would not show that it has the focus.
    if (type == QEvent::FocusIn && watched == cmbUnitDeclare) {
        cmbUnitDeclareEnter();
        return false;
    }
    // Focus is also lost when the window is deactivated or a context menu opens, so these handlers
    // can run while the user is still busy with the field. For the two end dates this is the one
    // trigger set up here, since they have no textEdited connection.
    if (type == QEvent::FocusOut) {
        if (IsOneOf(watched, {edtUnit_Resume, edtResult_Resume, edtEvent_Resume, edtSport_Resume, edtPost_Resume}))
            edtUnit_ResumeExit();
        else if (watched == edtEnddate_Resume || watched == edtEnddate_Judge)
            edtEnddate_ResumeExit();
        else if (watched == edtName_Training)
            edtName_TrainingExit();
        else if (watched == edtName_Publish)
            edtName_PublishExit();
        else if (watched == edtGameAddress_Judge || watched == edtSport_Judge)
            edtGameName_JudgeExit();
    }
    // The field must still receive its own FocusOut, or it would go on drawing itself as focused.
    return false;
}
