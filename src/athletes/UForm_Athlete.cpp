#include "UForm_Athlete.h"

#include "DataModule.h"
#include "EventWatcher.h"
#include "Frame_ImageProcess.h"
#include "IDCardFmx.h"
#include "ListItemDelegate.h"
#include "NamedWidgets.h"

#include <QCheckBox>
#include <QComboBox>
#include <QEvent>
#include <QGridLayout>
#include <QHBoxLayout>
#include <QLabel>
#include <QLineEdit>
#include <QListWidget>
#include <QMenu>
#include <QMouseEvent>
#include <QPlainTextEdit>
#include <QProgressBar>
#include <QPushButton>
#include <QScrollArea>
#include <QStackedWidget>
#include <QToolButton>
#include <QTreeWidget>
#include <QVBoxLayout>

using namespace NamedWidgets;

namespace {

QFrame *Panel(QWidget *parent, const char *name)
{
    return Make<QFrame>(parent, name);
}

QListWidget *List(QWidget *parent, const char *name)
{
    auto *w = Make<QListWidget>(parent, name);
    w->setUniformItemSizes(true);
    return w;
}

QWidget *Page(QStackedWidget *stack, const char *name)
{
    auto *w = Make<QWidget>(stack, name);
    stack->addWidget(w);
    new QVBoxLayout(w);
    return w;
}

void AddTo(QWidget *parent, std::initializer_list<QWidget *> widgets)
{
    QLayout *layout = parent->layout();
    if (!layout)
        layout = new QHBoxLayout(parent);
    for (QWidget *w : widgets)
        layout->addWidget(w);
}

} // namespace

void SetFieldReadOnly(QWidget *field, bool readOnly)
{
    if (auto *edit = qobject_cast<QLineEdit *>(field))
        edit->setReadOnly(readOnly);
    else if (auto *memo = qobject_cast<QPlainTextEdit *>(field))
        memo->setReadOnly(readOnly);
    else if (auto *combo = qobject_cast<QComboBox *>(field); combo && combo->lineEdit())
        combo->lineEdit()->setReadOnly(readOnly);
    if (field)
        field->setProperty("readOnly", readOnly);
}

bool IsFieldReadOnly(const QWidget *field)
{
    return field && field->property("readOnly").toBool();
}

TFrmAthlete::TFrmAthlete(QWidget *parent)
    : TWorkForm(QStringLiteral("运动员资料管理"), parent)
{
    setObjectName(QStringLiteral("FrmAthlete"));
    setWindowTitle(QStringLiteral("资料登记"));
    buildQueryBar();
    buildColumns();
    buildRecordPage();
    buildPhotoColumn();
    buildOtherPages();
    buildMenus();
    buildRecordParts();
    FormCreate();
    bindRecordHandlers();
    BuildRecordActions();
    BindSubRecordHandlers();
    BuildRequests();
    BuildSubRecords();
}

TFrmAthlete::~TFrmAthlete() = default;

TDM &TFrmAthlete::dm() const
{
    return *DM();
}

void TFrmAthlete::buildQueryBar()
{
    TopToolBar->setFixedHeight(46);
    auto *bar = Make<QWidget>(TopToolBar, "plQueryBar");
    queryBar = new QGridLayout(bar);
    queryBar->setContentsMargins(0, 0, 0, 0);
    queryBar->setVerticalSpacing(0);
    static_cast<QBoxLayout *>(TopToolBar->layout())->insertWidget(1, bar, 4);
    lbUnit = MakeLabel(bar, "lbUnit", QStringLiteral("注册单位"));
    cmbUnit = MakeCombo(bar, "cmbUnit", true);
    lbSport = MakeLabel(bar, "lbSport", QStringLiteral("注册项目"));
    cmbSport = MakeCombo(bar, "cmbSport");
    btnQuery = MakeButton(bar, "btnQuery", QStringLiteral("查  询"));
    edtName_Search = Make<QLineEdit>(bar, "edtName_Search");
    lbNameIDCard = MakeLabel(bar, "lbNameIDCard", QStringLiteral("姓名或身份证号或性别"));
    edtName_Search->setPlaceholderText(lbNameIDCard->text());
    lbClass = MakeLabel(bar, "lbClass", QStringLiteral("所属班级"));
    cmbClass = MakeCombo(bar, "cmbClass");
    lbCoach = MakeLabel(bar, "lbCoach", QStringLiteral("教练"));
    cmbCoach = MakeCombo(bar, "cmbCoach");
    lbFromCounty = MakeLabel(bar, "lbFromCounty", QStringLiteral("选送镇区"));
    cmbFromCounty = MakeCombo(bar, "cmbFromCounty");
    chkLeaveSchool = MakeCheck(bar, "chkLeaveSchool", QStringLiteral("包含已离校"));
    chkOnlyToDo = MakeCheck(bar, "chkOnlyToDo", QStringLiteral("仅包含待审核"));
    chkOnlyAllInfo = MakeCheck(bar, "chkOnlyAllInfo", QStringLiteral("仅包含申报资料齐全者"));
    chkOnlyFail = MakeCheck(bar, "chkOnlyFail", QStringLiteral("仅包含未通过"));
    chkOnlyOK = MakeCheck(bar, "chkOnlyOK", QStringLiteral("仅包含已通过"));
    lbAthlete_Flag = MakeLabel(bar, "lbAthlete_Flag", QStringLiteral("运动员类别"));
    cmbAthlete_Flag = MakeCombo(bar, "cmbAthlete_Flag");
    lbUnitDeclare_Title = MakeLabel(bar, "lbUnitDeclare_Title", QStringLiteral("二级申报单位"));
    cmbUnitDeclare_Title = MakeCombo(bar, "cmbUnitDeclare_Title");
    // Design places (x, y) in the bar; the set-up moves some of them.
    const std::pair<QWidget *, QPoint> places[] = {
        {lbAthlete_Flag, {150, 3}},    {cmbAthlete_Flag, {200, 3}},   {lbUnit, {319, 3}},
        {cmbUnit, {320, 3}},           {lbSport, {420, 3}},           {cmbSport, {470, 3}},
        {lbNameIDCard, {540, 20}},     {edtName_Search, {540, 3}},    {btnQuery, {630, 3}},
        {chkOnlyToDo, {660, 3}},       {chkOnlyAllInfo, {660, 20}},   {chkOnlyFail, {760, 3}},
        {chkOnlyOK, {860, 3}},         {chkLeaveSchool, {940, 20}},   {lbClass, {940, 3}},
        {cmbClass, {990, 3}},          {lbCoach, {1060, 3}},          {cmbCoach, {1090, 3}},
        {lbFromCounty, {1160, 3}},     {cmbFromCounty, {1210, 3}},    {lbUnitDeclare_Title, {1280, 3}},
        {cmbUnitDeclare_Title, {1350, 3}}};
    for (const auto &[w, at] : places) {
        w->setProperty("barX", at.x());
        w->setProperty("barY", at.y());
    }
    cmbUnit->setFixedWidth(90);
    placeQueryBar();
}

void TFrmAthlete::placeQueryBar()
{
    struct Entry
    {
        QWidget *w;
        int x, y;
    };
    std::vector<Entry> entries;
    for (QWidget *w : TopToolBar->findChild<QWidget *>(QStringLiteral("plQueryBar"))->findChildren<QWidget *>(
             QString(), Qt::FindDirectChildrenOnly))
        if (w->property("barX").isValid())
            entries.push_back({w, w->property("barX").toInt(), w->property("barY").toInt()});
    std::stable_sort(entries.begin(), entries.end(), [](const Entry &a, const Entry &b) { return a.x < b.x; });
    while (queryBar->count() > 0)
        delete queryBar->takeAt(0);
    int column = -1;
    int lastX = -1;
    for (const Entry &e : entries) {
        if (e.x != lastX) {
            ++column;
            lastX = e.x;
        }
        // Y 15 is centred across both lines, Y 20 and below the second line.
        if (e.y == 15)
            queryBar->addWidget(e.w, 0, column, 2, 1);
        else
            queryBar->addWidget(e.w, e.y >= 20 ? 1 : 0, column);
    }
}

void TFrmAthlete::buildColumns()
{
    QWidget *body = PageLayout->parentWidget();
    PageLayout->setContentsMargins(0, 0, 0, 0);
    Layout_Info = Panel(body, "Layout_Info");
    PageLayout->addWidget(Layout_Info, 1);
    auto *row = new QHBoxLayout(Layout_Info);
    row->setContentsMargins(0, 0, 0, 0);

    plLeft_Coach = Panel(Layout_Info, "plLeft_Coach");
    auto *coachColumn = new QVBoxLayout(plLeft_Coach);
    lbLeft_Coach = MakeLabel(plLeft_Coach, "lbLeft_Coach", QStringLiteral(" 双击教练员姓名查询该教练员带训的运动员名单"));
    lbLeft_Coach->setWordWrap(true);
    treeCoachs = Make<QTreeWidget>(plLeft_Coach, "treeCoachs");
    treeCoachs->setHeaderHidden(true);
    chkNotInDuty = MakeCheck(plLeft_Coach, "chkNotInDuty", QStringLiteral("包含所有曾经带训运动员"));
    coachColumn->addWidget(lbLeft_Coach);
    coachColumn->addWidget(treeCoachs, 1);
    coachColumn->addWidget(chkNotInDuty);
    plLeft_Coach->setFixedWidth(200);
    plLeft_Coach->hide();

    plLeft = Panel(Layout_Info, "plLeft");
    auto *leftColumn = new QVBoxLayout(plLeft);
    leftColumn->setContentsMargins(2, 2, 2, 2);
    ListAthletes = List(plLeft, "ListAthletes");
    ListAthletesLook = new ListItemDelegate(ListAthletes);
    ListAthletes->setMouseTracking(true);
    new EventWatcher(ListAthletes->viewport(), {QEvent::MouseMove, QEvent::MouseButtonPress}, [this](QEvent *e) {
        const auto *mouse = static_cast<QMouseEvent *>(e);
        ListAthletesMouseMove(mouse->position().x(), mouse->position().y());
    });
    plLeft_Bottom = Panel(plLeft, "plLeft_Bottom");
    lbAthleteCounts = MakeLabel(plLeft_Bottom, "lbAthleteCounts");
    chkAllAthletes = MakeCheck(plLeft_Bottom, "chkAllAthletes", QStringLiteral("全选"));
    AddTo(plLeft_Bottom, {lbAthleteCounts, chkAllAthletes});
    leftColumn->addWidget(ListAthletes, 1);
    leftColumn->addWidget(plLeft_Bottom);
    plLeft->setFixedWidth(270);

    TabControl1 = Make<QStackedWidget>(Layout_Info, "TabControl1");
    tbEntry = Page(TabControl1, "tbEntry");
    tabGameResult = Page(TabControl1, "tabGameResult");
    tabCultureResult_Enroll = Page(TabControl1, "tabCultureResult_Enroll");
    tabCultrueResult = Page(TabControl1, "tabCultrueResult");
    tabTestResult = Page(TabControl1, "tabTestResult");
    tabOutlineResult = Page(TabControl1, "tabOutlineResult");
    tabLevel = Page(TabControl1, "tabLevel");
    tabFamily = Page(TabControl1, "tabFamily");
    tabResume = Page(TabControl1, "tabResume");
    tabMedical = Page(TabControl1, "tabMedical");
    tabAthleteImport = Page(TabControl1, "tabAthleteImport");
    tabTrainingGame = Page(TabControl1, "tabTrainingGame");
    tabTraining = Page(TabControl1, "tabTraining");
    tabGuns = Page(TabControl1, "tabGuns");
    tabGunBuyPlan = Page(TabControl1, "tabGunBuyPlan");
    tabGameTraining = Page(TabControl1, "tabGameTraining");

    plTeamButtons = Panel(Layout_Info, "plTeamButtons");
    plTeamButtons->hide();
    row->addWidget(plLeft_Coach);
    row->addWidget(plLeft);
    row->addWidget(TabControl1, 1);
    row->addWidget(plTeamButtons);
    new EventWatcher(Layout_Info, {QEvent::Resize}, [this](QEvent *) { Layout_InfoResize(); });
    // A page whose controls need more room than before (a longer title, a filled list) makes
    // the columns give way again.
    new EventWatcher(TabControl1, {QEvent::LayoutRequest}, [this](QEvent *) { ArrangeInfoLayout(); });
}

void TFrmAthlete::buildRecordPage()
{
    auto *entryRow = new QHBoxLayout;
    static_cast<QVBoxLayout *>(tbEntry->layout())->addLayout(entryRow, 1);
    tbEntry->layout()->setContentsMargins(0, 0, 0, 0);
    plInfo1 = Make<QScrollArea>(tbEntry, "plInfo1");
    plInfo = Make<QWidget>(nullptr, "plInfo");
    plInfo1->setWidget(plInfo);
    plInfo1->setWidgetResizable(false);
    new EventWatcher(plInfo1, {QEvent::Resize}, [this](QEvent *) { plInfo1Resize(); });
    auto *infoColumn = new QVBoxLayout(plInfo);
    plAthlete_Info = Panel(plInfo, "plAthlete_Info");
    infoGrid = new QGridLayout(plAthlete_Info);
    infoGrid->setVerticalSpacing(4);
    QWidget *p = plAthlete_Info;

    lbName_Athlete = MakeLabel(p, "lbName_Athlete", QStringLiteral("姓名"));
    edtName_Athlete = Make<QLineEdit>(p, "edtName_Athlete");
    lbIDCard_Athlete = MakeLabel(p, "lbIDCard_Athlete", QStringLiteral("身份证号"));
    edtIDCard_Athlete = Make<QLineEdit>(p, "edtIDCard_Athlete");
    lbUnit_Athlete = MakeLabel(p, "lbUnit_Athlete", QStringLiteral("注册单位"));
    cmbUnit_Athlete = MakeCombo(p, "cmbUnit_Athlete");
    lbSport_Athlete = MakeLabel(p, "lbSport_Athlete", QStringLiteral("注册项目"));
    cmbSport_Athlete = MakeCombo(p, "cmbSport_Athlete");
    lbAddress_Athlete = MakeLabel(p, "lbAddress_Athlete", QStringLiteral("出生地"));
    edtAddress_Athlete = Make<QLineEdit>(p, "edtAddress_Athlete");
    lbSchoolReg = MakeLabel(p, "lbSchoolReg", QStringLiteral("学籍号"));
    edtSchoolReg = Make<QLineEdit>(p, "edtSchoolReg");
    lbSchool = MakeLabel(p, "lbSchool", QStringLiteral("训练/就读学校"));
    edtSchool_Athlete = Make<QLineEdit>(p, "edtSchool_Athlete");
    lbSchoolTime = MakeLabel(p, "lbSchoolTime", QStringLiteral("入校时间"));
    edtSchool_Time = Make<QLineEdit>(p, "edtSchool_Time");
    lbTrainingTime = MakeLabel(p, "lbTrainingTime", QStringLiteral("从训时间"));
    edtTrainingTime = Make<QLineEdit>(p, "edtTrainingTime");
    lbSchoolCoach = MakeLabel(p, "lbSchoolCoach", QStringLiteral("带训教练"));
    edtCoach_Athlete = Make<QLineEdit>(p, "edtCoach_Athlete");
    lbSchoolNum = MakeLabel(p, "lbSchoolNum", QStringLiteral("学号"));
    edtSchoolNum_Athlete = Make<QLineEdit>(p, "edtSchoolNum_Athlete");
    lbGrade_Athlete = MakeLabel(p, "lbGrade_Athlete", QStringLiteral("学籍年级"));
    cmbGrade_Athlete = MakeCombo(p, "cmbGrade_Athlete", true);
    lbNationEnrollNo = MakeLabel(p, "lbNationEnrollNo", QStringLiteral("全国注册号"));
    edtNationEnrollNo = Make<QLineEdit>(p, "edtNationEnrollNo");
    lbNationFlag = MakeButton(p, "lbNationFlag", QStringLiteral("无注册号的点击此处标记注册"));
    lbNationFlag->setFlat(true);
    lbNationTime = MakeLabel(p, "lbNationTime", QStringLiteral("注册时间"));
    edtNationTime = Make<QLineEdit>(p, "edtNationTime");
    lbNationTime2 = MakeLabel(p, "lbNationTime2", QStringLiteral("有效期"));
    edtNationTime2 = Make<QLineEdit>(p, "edtNationTime2");
    lbPolice = MakeLabel(p, "lbPolice", QStringLiteral("派出所"));
    edtPolice_Athlete = Make<QLineEdit>(p, "edtPolice_Athlete");
    lbHousehold = MakeLabel(p, "lbHousehold", QStringLiteral("户口号"));
    edtHousehold_Athlete = Make<QLineEdit>(p, "edtHousehold_Athlete");
    lbNativePlace_Athlete = MakeLabel(p, "lbNativePlace_Athlete", QStringLiteral("籍贯"));
    edtNativePlace_Athlete = Make<QLineEdit>(p, "edtNativePlace_Athlete");
    lbNationality = MakeLabel(p, "lbNationality", QStringLiteral("民族"));
    cmbNationality = MakeCombo(p, "cmbNationality", true);
    lbParantName = MakeLabel(p, "lbParantName", QStringLiteral("家长姓名"));
    edtParantName_Athlete = Make<QLineEdit>(p, "edtParantName_Athlete");
    lbParantTele = MakeLabel(p, "lbParantTele", QStringLiteral("联系电话"));
    edtParantTele_Athlete = Make<QLineEdit>(p, "edtParantTele_Athlete");
    lbParantUnit = MakeLabel(p, "lbParantUnit", QStringLiteral("家长单位"));
    edtParantUnit_Athlete = Make<QLineEdit>(p, "edtParantUnit_Athlete");
    lbFamilyAddress = MakeLabel(p, "lbFamilyAddress", QStringLiteral("家庭住址"));
    edtParantAddress_Athlete = Make<QLineEdit>(p, "edtParantAddress_Athlete");
    lbClassID = MakeLabel(p, "lbClassID", QStringLiteral("所属班级"));
    cmbClassID = MakeCombo(p, "cmbClassID", true);
    chkAtSchool = MakeCheck(p, "chkAtSchool", QStringLiteral("是否在校"));
    lbUnitDeclare = MakeLabel(p, "lbUnitDeclare", QStringLiteral("二级申报单位"));
    cmbUnitDeclare = MakeCombo(p, "cmbUnitDeclare");
    edtUnitDeclare = Make<QLineEdit>(p, "edtUnitDeclare");
    lbRemark = MakeLabel(p, "lbRemark", QStringLiteral("备注"));
    edtAddon = Make<QLineEdit>(p, "edtAddon");
    lbCounty = MakeLabel(p, "lbCounty", QStringLiteral("选送单位"));
    cmbCounty = MakeCombo(p, "cmbCounty", true);
    lbQuality = MakeLabel(p, "lbQuality", QStringLiteral("自定义状态"));
    cmbQuality = MakeCombo(p, "cmbQuality", true);
    lbcmbAthleteFlag_Athlete = MakeLabel(p, "lbcmbAthleteFlag_Athlete", QStringLiteral("运动员类别"));
    cmbAthleteFlag_Athlete = MakeCombo(p, "cmbAthleteFlag_Athlete", true);
    lbTrainingStart = MakeLabel(p, "lbTrainingStart", QStringLiteral("集训开始"));
    edtTrainingStart = Make<QLineEdit>(p, "edtTrainingStart");
    lbTrainingEnd = MakeLabel(p, "lbTrainingEnd", QStringLiteral("集训结束"));
    edtTrainingEnd = Make<QLineEdit>(p, "edtTrainingEnd");
    lbBoardFeelType = MakeLabel(p, "lbBoardFeelType", QStringLiteral("伙食类别"));
    cmbBoardFeelType = MakeCombo(p, "cmbBoardFeelType", true);
    lbBoardStandard = MakeLabel(p, "lbBoardStandard", QStringLiteral("伙食标准"));
    cmbBoardStandard = MakeCombo(p, "cmbBoardStandard", true);
    lbDormBuildingNo = MakeLabel(p, "lbDormBuildingNo", QStringLiteral("宿舍楼"));
    cmbDormBuildingNo = MakeCombo(p, "cmbDormBuildingNo", true);
    lbDormRoomNo = MakeLabel(p, "lbDormRoomNo", QStringLiteral("房间号"));
    edtDormRoomNo = Make<QLineEdit>(p, "edtDormRoomNo");
    lbCultureResult = MakeLabel(p, "lbCultureResult", QStringLiteral("文化成绩"));
    edtCultureResult = Make<QLineEdit>(p, "edtCultureResult");
    lbBedNo = MakeLabel(p, "lbBedNo", QStringLiteral("床位号"));
    edtBedNo = Make<QLineEdit>(p, "edtBedNo");
    lbAthleteRemark = MakeLabel(p, "lbAthleteRemark", QStringLiteral("运动员备注"));
    edtAthleteRemark = Make<QLineEdit>(p, "edtAthleteRemark");
    lbGender = MakeLabel(p, "lbGender", QStringLiteral("性别"));
    edtGender_Athlete = Make<QLineEdit>(p, "edtGender_Athlete");
    lbBirthYear = MakeLabel(p, "lbBirthYear", QStringLiteral("参赛年龄"));
    edtBirthYear = Make<QLineEdit>(p, "edtBirthYear");
    chkNonLocal = MakeCheck(p, "chkNonLocal", QStringLiteral("是否外地户籍"));
    chkProfessional = MakeCheck(p, "chkProfessional", QStringLiteral("是否专业运动员"));
    lbStatus_Finger = MakeLabel(p, "lbStatus_Finger");
    lbStatus_Athlete = MakeLabel(p, "lbStatus_Athlete");
    lbEnrollID = MakeLabel(p, "lbEnrollID");

    plAthlete_Coach = Panel(p, "plAthlete_Coach");
    cmbAthlete_Coach = MakeCombo(plAthlete_Coach, "cmbAthlete_Coach");
    AddTo(plAthlete_Coach, {MakeLabel(plAthlete_Coach, "lbAthlete_Coach", QStringLiteral("带训教练")), cmbAthlete_Coach});
    plAthlete_Coach2 = Panel(p, "plAthlete_Coach2");
    cmbAthlete_Coach2 = MakeCombo(plAthlete_Coach2, "cmbAthlete_Coach2");
    AddTo(plAthlete_Coach2, {cmbAthlete_Coach2});
    plCoachTime = Panel(p, "plCoachTime");
    AddTo(plCoachTime, {MakeLabel(plCoachTime, "lbCoachTime", QStringLiteral("带训时间"))});
    plAthlete_Guns = Panel(p, "plAthlete_Guns");
    cmbAthlete_Guns = MakeCombo(plAthlete_Guns, "cmbAthlete_Guns");
    AddTo(plAthlete_Guns, {MakeLabel(plAthlete_Guns, "lbAthlete_Guns", QStringLiteral("持枪")), cmbAthlete_Guns});
    plAthlete_Guns->setFixedHeight(120);
    plCoachHistory = Panel(p, "plCoachHistory");
    auto *historyColumn = new QVBoxLayout(plCoachHistory);
    lbList_Title = MakeLabel(plCoachHistory, "lbList_Title", QStringLiteral("运动员历任教练信息"));
    ListCoachHistory = List(plCoachHistory, "ListCoachHistory");
    historyColumn->addWidget(lbList_Title);
    historyColumn->addWidget(ListCoachHistory);
    plRemark_Athlete = Panel(plInfo, "plRemark_Athlete");
    lbInfoStatus = MakeLabel(plInfo, "lbInfoStatus");

    // Design rows of the record panel (a vertical position and an x within the row); the
    // set-up by athlete type moves the groups between them.
    struct Place
    {
        QWidget *w;
        int row, x;
    };
    const Place places[] = {
        {lbName_Athlete, 4, 0},           {edtName_Athlete, 4, 108},
        {lbGender, 476, 0},               {edtGender_Athlete, 476, 108},
        {lbIDCard_Athlete, 30, 0},        {edtIDCard_Athlete, 30, 108},
        {lbBirthYear, 476, 216},          {edtBirthYear, 476, 282},
        {lbUnit_Athlete, 56, 0},          {cmbUnit_Athlete, 56, 108},
        {lbSport_Athlete, 82, 0},         {cmbSport_Athlete, 82, 108},
        {lbAddress_Athlete, 108, 0},      {edtAddress_Athlete, 108, 108},
        {lbNationality, 108, 216},        {cmbNationality, 108, 282},
        {lbSchoolReg, 134, 0},            {edtSchoolReg, 134, 108},
        {lbSchool, 134, 216},             {edtSchool_Athlete, 134, 282},
        {lbSchoolTime, 160, 0},           {edtSchool_Time, 160, 108},
        {lbTrainingTime, 186, 216},       {edtTrainingTime, 186, 282},
        {lbSchoolCoach, 186, 0},          {edtCoach_Athlete, 186, 108},
        {plAthlete_Coach, 186, 290},      {plAthlete_Coach2, 160, 290},
        {plCoachTime, 212, 290},          {lbSchoolNum, 212, 0},
        {edtSchoolNum_Athlete, 212, 108},   {lbGrade_Athlete, 238, 0},
        {cmbGrade_Athlete, 238, 108},       {lbNationEnrollNo, 264, 0},
        {edtNationEnrollNo, 264, 108},      {lbNationFlag, 264, 300},
        {lbNationTime, 290, 0},           {edtNationTime, 290, 108},
        {lbNationTime2, 290, 216},        {edtNationTime2, 290, 282},
        {lbPolice, 316, 0},               {edtPolice_Athlete, 316, 108},
        {lbHousehold, 342, 0},            {edtHousehold_Athlete, 342, 108},
        {lbNativePlace_Athlete, 342, 216}, {edtNativePlace_Athlete, 342, 282},
        {lbClassID, 368, 0},              {cmbClassID, 368, 108},
        {lbParantName, 394, 0},           {edtParantName_Athlete, 394, 108},
        {lbParantTele, 394, 216},         {edtParantTele_Athlete, 394, 282},
        {lbParantUnit, 420, 0},           {edtParantUnit_Athlete, 420, 108},
        {lbFamilyAddress, 446, 0},        {edtParantAddress_Athlete, 446, 108},
        {chkAtSchool, 446, 300},          {lbUnitDeclare, 460, 0},
        {cmbUnitDeclare, 460, 108},         {edtUnitDeclare, 460, 108},
        {lbcmbAthleteFlag_Athlete, 472, 0}, {cmbAthleteFlag_Athlete, 472, 108},
        {lbRemark, 472, 226},             {edtAddon, 472, 282},
        {lbCounty, 498, 0},               {cmbCounty, 498, 108},
        {lbQuality, 498, 216},            {cmbQuality, 498, 282},
        {lbTrainingStart, 524, 0},        {edtTrainingStart, 524, 108},
        {lbTrainingEnd, 524, 216},        {edtTrainingEnd, 524, 282},
        {lbBoardFeelType, 550, 0},        {cmbBoardFeelType, 550, 108},
        {lbBoardStandard, 550, 216},      {cmbBoardStandard, 550, 282},
        {lbDormBuildingNo, 576, 0},       {cmbDormBuildingNo, 576, 108},
        {lbDormRoomNo, 576, 216},         {edtDormRoomNo, 576, 282},
        {lbCultureResult, 602, 0},        {edtCultureResult, 602, 108},
        {lbBedNo, 602, 216},              {edtBedNo, 602, 282},
        {lbAthleteRemark, 610, 0},        {edtAthleteRemark, 610, 108},
        {chkNonLocal, 640, 108},          {chkProfessional, 640, 280},
        {lbStatus_Finger, 670, 0},        {lbStatus_Athlete, 700, 0},
        {lbEnrollID, 730, 0},             {plAthlete_Guns, 760, 0},
        {plCoachHistory, 790, 0}};
    for (const Place &place : places) {
        place.w->setProperty("row", place.row);
        place.w->setProperty("fieldX", place.x);
    }
    rebuildInfoGrid();

    plFunc_Athlete = Panel(plInfo, "plFunc_Athlete");
    auto *funcRow = new QHBoxLayout(plFunc_Athlete);
    funcRow->setContentsMargins(4, 2, 4, 2);
    QWidget *f = plFunc_Athlete;
    btnModify_Athlete = MakeButton(f, "btnModify_Athlete", QStringLiteral("修改资料"));
    btnDeclare = MakeButton(f, "btnDeclare", QStringLiteral("注册申报"));
    btnDeclareCancel = MakeButton(f, "btnDeclareCancel", QStringLiteral("取消申报"));
    btnApproveOK = MakeButton(f, "btnApproveOK", QStringLiteral("审核通过"));
    btnApproveFail = MakeButton(f, "btnApproveFail", QStringLiteral("审核不通过"));
    btnApproveUndo = MakeButton(f, "btnApproveUndo", QStringLiteral("取消审核"));
    btnRequest = MakeButton(f, "btnRequest", QStringLiteral("业务申请"));
    btnReport = MakeButton(f, "btnReport", QStringLiteral("报表打印"));
    btnInfoEntry = MakeButton(f, "btnInfoEntry", QStringLiteral("关联资料"));
    btnQueryTotal = MakeButton(f, "btnQueryTotal", QStringLiteral("统计查询"));
    btnReturnSchool = MakeButton(f, "btnReturnSchool", QStringLiteral("离校/输送返回"));
    btnTeamManage = MakeButton(f, "btnTeamManage", QStringLiteral("队伍管理"));
    btnAthleteModify = MakeButton(f, "btnAthleteModify", QStringLiteral("管理员修改"));
    btnSave_Athlete = MakeButton(f, "btnSave_Athlete", QStringLiteral("保存资料"));
    btnDeleteAthlete = MakeButton(f, "btnDeleteAthlete", QStringLiteral("删除"));
    btnAddAthlete = MakeButton(f, "btnAddAthlete", QStringLiteral("添加运动员"));
    btnImportNationEnroll = MakeButton(f, "btnImportNationEnroll", QStringLiteral("批量导入全国注册名单"));
    btnClose = MakeButton(f, "btnClose", QStringLiteral("关闭"));
    AddTo(f, {btnModify_Athlete, btnDeclare, btnDeclareCancel, btnApproveOK, btnApproveFail, btnApproveUndo, btnRequest,
              btnReport, btnInfoEntry, btnQueryTotal, btnReturnSchool, btnTeamManage, btnAthleteModify,
              btnSave_Athlete, btnDeleteAthlete, btnAddAthlete, btnImportNationEnroll, btnClose});
    funcRow->addStretch(1);

    plRequest = Panel(plInfo, "plRequest");
    auto *requestColumn = new QVBoxLayout(plRequest);
    lbRequestTitle = MakeLabel(plRequest, "lbRequestTitle");
    plRequestInfo = Panel(plRequest, "plRequestInfo");
    QWidget *r = plRequestInfo;
    lbStartTime = MakeLabel(r, "lbStartTime", QStringLiteral("开始时间"));
    edtStartTime = Make<QLineEdit>(r, "edtStartTime");
    lbEndTime = MakeLabel(r, "lbEndTime", QStringLiteral("结束时间"));
    edtEndTime = Make<QLineEdit>(r, "edtEndTime");
    lbRequestType = MakeLabel(r, "lbRequestType", QStringLiteral("类别"));
    cmbRequestType = MakeCombo(r, "cmbRequestType");
    lbRequestRemark = MakeLabel(r, "lbRequestRemark", QStringLiteral("说明"));
    edtRequestRemark = Make<QLineEdit>(r, "edtRequestRemark");
    lbRequestTeam = MakeLabel(r, "lbRequestTeam", QStringLiteral("队别"));
    edtRequestTeam = Make<QLineEdit>(r, "edtRequestTeam");
    btnRequestGo = MakeButton(r, "btnRequestGo", QStringLiteral("提交申请"));
    AddTo(r, {lbStartTime, edtStartTime, lbEndTime, edtEndTime, lbRequestType, cmbRequestType, lbRequestRemark,
              edtRequestRemark, lbRequestTeam, edtRequestTeam, btnRequestGo});
    lbRequestStatus = MakeLabel(plRequest, "lbRequestStatus");
    auto *requestButtons = Panel(plRequest, "plRequestButtons");
    btnRequestApplying = MakeButton(requestButtons, "btnRequestApplying", QStringLiteral("申请中"));
    btnRequestApproveOK = MakeButton(requestButtons, "btnRequestApproveOK", QStringLiteral("同意"));
    btnRequestApproveBack = MakeButton(requestButtons, "btnRequestApproveBack", QStringLiteral("退回"));
    btnRequestApproveModify = MakeButton(requestButtons, "btnRequestApproveModify", QStringLiteral("修改"));
    btnRequestApproveReturn = MakeButton(requestButtons, "btnRequestApproveReturn", QStringLiteral("返回"));
    btnRequestApproveCancel = MakeButton(requestButtons, "btnRequestApproveCancel", QStringLiteral("撤销"));
    AddTo(requestButtons, {btnRequestApplying, btnRequestApproveOK, btnRequestApproveBack, btnRequestApproveModify,
                           btnRequestApproveReturn, btnRequestApproveCancel});
    requestColumn->addWidget(lbRequestTitle);
    requestColumn->addWidget(plRequestInfo);
    requestColumn->addWidget(lbRequestStatus);
    requestColumn->addWidget(requestButtons);

    plRequest2 = Panel(plInfo, "plRequest2");
    plRequestInfo2 = Panel(plRequest2, "plRequestInfo2");
    cmbEnrollRequestType = MakeCombo(plRequestInfo2, "cmbEnrollRequestType");
    AddTo(plRequestInfo2, {cmbEnrollRequestType});
    plApproveButtons2 = Panel(plRequest2, "plApproveButtons2");
    btnApproveOK2 = MakeButton(plApproveButtons2, "btnApproveOK2", QStringLiteral("审核通过"));
    btnApproveFail2 = MakeButton(plApproveButtons2, "btnApproveFail2", QStringLiteral("审核不通过"));
    btnApproveCancel = MakeButton(plApproveButtons2, "btnApproveCancel", QStringLiteral("取消审核"));
    btnRequestUndo = MakeButton(plApproveButtons2, "btnRequestUndo", QStringLiteral("撤销申请"));
    AddTo(plApproveButtons2, {btnApproveOK2, btnApproveFail2, btnApproveCancel, btnRequestUndo});
    auto *request2Column = new QVBoxLayout(plRequest2);
    request2Column->addWidget(plRequestInfo2);
    request2Column->addWidget(plApproveButtons2);

    infoColumn->addWidget(plAthlete_Info);
    infoColumn->addWidget(plRemark_Athlete);
    infoColumn->addWidget(lbInfoStatus);
    infoColumn->addWidget(plFunc_Athlete);
    infoColumn->addWidget(plRequest);
    infoColumn->addWidget(plRequest2);
    infoColumn->addStretch(1);
    entryRow->addWidget(plInfo1, 1);
}

void TFrmAthlete::buildPhotoColumn()
{
    auto *entryRow = static_cast<QHBoxLayout *>(static_cast<QVBoxLayout *>(tbEntry->layout())->itemAt(0)->layout());
    plImage1 = Make<QScrollArea>(tbEntry, "plImage1");
    plImage = Make<QWidget>(nullptr, "plImage");
    plImage1->setWidget(plImage);
    // The column keeps its own minimum size and scrolls below it, as the record column does.
    plImage1->setWidgetResizable(false);
    plImage1->setFixedWidth(330);
    new EventWatcher(plImage1, {QEvent::Resize}, [this](QEvent *) { plImage1Resize(); });
    auto *column = new QVBoxLayout(plImage);
    column->setContentsMargins(2, 2, 2, 2);
    plPhotFunc = Panel(plImage, "plPhotFunc");
    lbPhotoStatus = MakeLabel(plPhotFunc, "lbPhotoStatus");
    btnPhotoTake = MakeButton(plPhotFunc, "btnPhotoTake", QStringLiteral("照片登记"));
    btnPhotoDelete = MakeButton(plPhotFunc, "btnPhotoDelete", QStringLiteral("删除照片"));
    AddTo(plPhotFunc, {lbPhotoStatus, btnPhotoTake, btnPhotoDelete});
    imgPhoto = MakeLabel(plImage, "imgPhoto");
    imgPhoto->setMinimumSize(240, 300);
    imgPhoto->setAlignment(Qt::AlignCenter);
    plPhotoType = Panel(plImage, "plPhotoType");
    cmbPhotoTitles = MakeCombo(plPhotoType, "cmbPhotoTitles");
    cmbFingers = MakeCombo(plPhotoType, "cmbFingers");
    AddTo(plPhotoType, {cmbPhotoTitles, cmbFingers});
    myIDCardFrame = new TIDCard_Frame(plImage);
    myIDCardFrame->setObjectName(QStringLiteral("myIDCardFrame"));
    auto *fingerButtons = Panel(plImage, "plFingerButtons");
    btnFinger1 = MakeButton(fingerButtons, "btnFinger1", QStringLiteral("指纹1"));
    btnFinger2 = MakeButton(fingerButtons, "btnFinger2", QStringLiteral("指纹2"));
    btnIDCardQuery = MakeButton(fingerButtons, "btnIDCardQuery", QStringLiteral("身份证查询"));
    btnStartIDCard = MakeButton(fingerButtons, "btnStartIDCard", QStringLiteral("身份证登记"));
    btnSetNoFinger = MakeButton(fingerButtons, "btnSetNoFinger", QStringLiteral("无指纹"));
    btnMatchFinger = MakeButton(fingerButtons, "btnMatchFinger", QStringLiteral("指纹比对"));
    // Two buttons a row, so that the column stays as narrow as the card face.
    auto *fingerGrid = new QGridLayout(fingerButtons);
    fingerGrid->setContentsMargins(0, 0, 0, 0);
    int slot = 0;
    for (QPushButton *b : {btnFinger1, btnFinger2, btnIDCardQuery, btnStartIDCard, btnSetNoFinger, btnMatchFinger}) {
        fingerGrid->addWidget(b, slot / 2, slot % 2);
        ++slot;
    }
    chkAutoShowPhoto = MakeCheck(plImage, "chkAutoShowPhoto", QStringLiteral("自动显示照片"));
    plSchoolCard = Panel(plImage, "plSchoolCard");
    edtSchoolCardNo = Make<QLineEdit>(plSchoolCard, "edtSchoolCardNo");
    btnStartCard = MakeButton(plSchoolCard, "btnStartCard", QStringLiteral("发卡"));
    btnDeleteCard = MakeButton(plSchoolCard, "btnDeleteCard", QStringLiteral("注销"));
    AddTo(plSchoolCard, {edtSchoolCardNo, btnStartCard, btnDeleteCard});
    plLevel_Photo = Panel(plImage, "plLevel_Photo");
    ProgressBar2 = Make<QProgressBar>(plImage, "ProgressBar2");
    for (QWidget *w : std::initializer_list<QWidget *>{plPhotFunc, imgPhoto, plPhotoType, myIDCardFrame, fingerButtons,
                                                       chkAutoShowPhoto, plSchoolCard, plLevel_Photo, ProgressBar2})
        column->addWidget(w);
    column->addStretch(1);
    entryRow->addWidget(plImage1);

    // Panels of their own in LayoutForm, shown over the page.
    plBigImage = Panel(LayoutForm, "plBigImage");
    btnCloseBigImage = MakeButton(plBigImage, "btnCloseBigImage", QStringLiteral("关闭"));
    btnTurnLeft = MakeButton(plBigImage, "btnTurnLeft", QStringLiteral("左转"));
    btnTurnRight = MakeButton(plBigImage, "btnTurnRight", QStringLiteral("右转"));
    btnZoomUp = MakeButton(plBigImage, "btnZoomUp", QStringLiteral("放大"));
    btnZoomDown = MakeButton(plBigImage, "btnZoomDown", QStringLiteral("缩小"));
    AddTo(plBigImage, {btnCloseBigImage, btnTurnLeft, btnTurnRight, btnZoomUp, btnZoomDown});
    plPhoto = Panel(LayoutForm, "plPhoto");
    frrmImage1 = new TfrrmImage(plPhoto);
    frrmImage1->setObjectName(QStringLiteral("frrmImage1"));
    AddTo(plPhoto, {frrmImage1});
    ProgressBar1 = Make<QProgressBar>(plLeft, "ProgressBar1");
    plLeft->layout()->addWidget(ProgressBar1);
}

void TFrmAthlete::buildOtherPages()
{
    auto add = [](QWidget *page, std::initializer_list<QWidget *> widgets) {
        for (QWidget *w : widgets)
            page->layout()->addWidget(w);
    };
    auto back = [](QWidget *page, const char *name) {
        return MakeButton(page, name, QStringLiteral("返回资料界面"));
    };
    auto batch = [](QWidget *page, const char *name) {
        return MakeButton(page, name, QStringLiteral("批量添加成绩记录"));
    };

    buildGameResultPage();

    // Annual-games culture results.
    btnToEntry2 = back(tabCultureResult_Enroll, "btnToEntry2");
    cmbGames = MakeCombo(tabCultureResult_Enroll, "cmbGames");
    btnAddCulture_Enroll = batch(tabCultureResult_Enroll, "btnAddCulture_Enroll");
    ListCulture_Enroll = List(tabCultureResult_Enroll, "ListCulture_Enroll");
    add(tabCultureResult_Enroll, {btnToEntry2, cmbGames, btnAddCulture_Enroll, ListCulture_Enroll});

    // Culture course results.
    btnToEntry3 = back(tabCultrueResult, "btnToEntry3");
    plCultureButtons = Panel(tabCultrueResult, "plCultureButtons");
    btnAddCultureResult = batch(plCultureButtons, "btnAddCultureResult");
    cmbResultTerm = MakeCombo(plCultureButtons, "cmbResultTerm");
    AddTo(plCultureButtons, {btnAddCultureResult, cmbResultTerm});
    lbCutureResult = MakeLabel(tabCultrueResult, "lbCutureResult");
    auto *courses = Panel(tabCultrueResult, "plCourses");
    auto *courseGrid = new QGridLayout(courses);
    for (int i = 0; i < 20; ++i) {
        auto *box = MakeCheck(courses, QStringLiteral("chkCourse%1").arg(i + 1, 2, 10, QLatin1Char('0')).toLatin1());
        courseGrid->addWidget(box, i / 5, i % 5);
    }
    ListCulture = List(tabCultrueResult, "ListCulture");
    add(tabCultrueResult, {btnToEntry3, plCultureButtons, lbCutureResult, courses, ListCulture});

    // Physical tests and outline exams: 24 item boxes each.
    auto itemBoxes = [](QWidget *page, const char *prefix) {
        auto *panel = Panel(page, QByteArray("pl").append(prefix).append("Items").constData());
        auto *grid = new QGridLayout(panel);
        for (int i = 0; i < 24; ++i) {
            auto *box = MakeCheck(panel, QStringLiteral("%1%2").arg(QLatin1String(prefix)).arg(i + 1, 2, 10, QLatin1Char('0')).toLatin1());
            grid->addWidget(box, i / 6, i % 6);
        }
        return panel;
    };
    btnToEntry4 = back(tabTestResult, "btnToEntry4");
    plTestResult_Buttons = Panel(tabTestResult, "plTestResult_Buttons");
    btnAddTestResult = batch(plTestResult_Buttons, "btnAddTestResult");
    cmbTestTypes = MakeCombo(plTestResult_Buttons, "cmbTestTypes");
    AddTo(plTestResult_Buttons, {btnAddTestResult, cmbTestTypes});
    QWidget *testItems = itemBoxes(tabTestResult, "chkTest_");
    ListTestResult = List(tabTestResult, "ListTestResult");
    add(tabTestResult, {btnToEntry4, plTestResult_Buttons, testItems, ListTestResult});

    btnToEntry5 = back(tabOutlineResult, "btnToEntry5");
    plOutlineButtons = Panel(tabOutlineResult, "plOutlineButtons");
    btnAddOutline = batch(plOutlineButtons, "btnAddOutline");
    cmbOutlineTypes = MakeCombo(plOutlineButtons, "cmbOutlineTypes");
    AddTo(plOutlineButtons, {btnAddOutline, cmbOutlineTypes});
    QWidget *outlineItems = itemBoxes(tabOutlineResult, "chkOutline_");
    ListOutlineReuslt = List(tabOutlineResult, "ListOutlineReuslt");
    add(tabOutlineResult, {btnToEntry5, plOutlineButtons, outlineItems, ListOutlineReuslt});

    btnToEntry6 = back(tabLevel, "btnToEntry6");
    plLevelButtons = Panel(tabLevel, "plLevelButtons");
    cmbLevels = MakeCombo(plLevelButtons, "cmbLevels");
    AddTo(plLevelButtons, {cmbLevels});
    ListLevel = List(tabLevel, "ListLevel");
    add(tabLevel, {btnToEntry6, plLevelButtons, ListLevel});

    plFamilyButtons = Panel(tabFamily, "plFamilyButtons");
    ListFamily = List(tabFamily, "ListFamily");
    add(tabFamily, {plFamilyButtons, ListFamily});
    plResumeButtons = Panel(tabResume, "plResumeButtons");
    ListResume = List(tabResume, "ListResume");
    add(tabResume, {plResumeButtons, ListResume});

    btnToEntry9 = back(tabMedical, "btnToEntry9");
    edtMedicalDate = Make<QLineEdit>(tabMedical, "edtMedicalDate");
    btnAddMedical = MakeButton(tabMedical, "btnAddMedical", QStringLiteral("添加"));
    ListMedical = List(tabMedical, "ListMedical");
    edtDescribed = Make<QPlainTextEdit>(tabMedical, "edtDescribed");
    edtChecked = Make<QPlainTextEdit>(tabMedical, "edtChecked");
    edtSpecial = Make<QPlainTextEdit>(tabMedical, "edtSpecial");
    edtPhysiological = Make<QPlainTextEdit>(tabMedical, "edtPhysiological");
    edtDiagnose = Make<QPlainTextEdit>(tabMedical, "edtDiagnose");
    edtAdviced = Make<QPlainTextEdit>(tabMedical, "edtAdviced");
    add(tabMedical, {btnToEntry9, edtMedicalDate, btnAddMedical, ListMedical, edtDescribed, edtChecked, edtSpecial,
                     edtPhysiological, edtDiagnose, edtAdviced});

    cmbAthleteFlag = MakeCombo(tabAthleteImport, "cmbAthleteFlag");
    add(tabAthleteImport, {cmbAthleteFlag});

    cmbTraining_GameClass = MakeCombo(tabTrainingGame, "cmbTraining_GameClass");
    ListTrainingGame = List(tabTrainingGame, "ListTrainingGame");
    add(tabTrainingGame, {cmbTraining_GameClass, ListTrainingGame});
    cmbTrainingType = MakeCombo(tabTraining, "cmbTrainingType");
    ListTraining = List(tabTraining, "ListTraining");
    add(tabTraining, {cmbTrainingType, ListTraining});

    plFunc_Gun_Athletes = Panel(tabGuns, "plFunc_Gun_Athletes");
    cmbGameType_Gun = MakeCombo(plFunc_Gun_Athletes, "cmbGameType_Gun");
    cmbUnit_Gun = MakeCombo(plFunc_Gun_Athletes, "cmbUnit_Gun", true);
    cmbGun_Athletes = MakeCombo(plFunc_Gun_Athletes, "cmbGun_Athletes");
    AddTo(plFunc_Gun_Athletes, {cmbGameType_Gun, cmbUnit_Gun, cmbGun_Athletes});
    ListGun_Athletes = List(tabGuns, "ListGun_Athletes");
    add(tabGuns, {plFunc_Gun_Athletes, ListGun_Athletes});

    cmbBuyPlan_GunType = MakeCombo(tabGunBuyPlan, "cmbBuyPlan_GunType");
    cmbUnit_ByuPlan = MakeCombo(tabGunBuyPlan, "cmbUnit_ByuPlan", true);
    ListBuyPlan = List(tabGunBuyPlan, "ListBuyPlan");
    add(tabGunBuyPlan, {cmbBuyPlan_GunType, cmbUnit_ByuPlan, ListBuyPlan});

    cmbGameT_GameClass = MakeCombo(tabGameTraining, "cmbGameT_GameClass");
    cmbGameT_GameName = MakeCombo(tabGameTraining, "cmbGameT_GameName", true);
    add(tabGameTraining, {cmbGameT_GameClass, cmbGameT_GameName});
}

void TFrmAthlete::buildMenus()
{
    auto menu = [this](const char *name) {
        auto *m = Make<QMenu>(this, name);
        return m;
    };
    pmApproveFail = menu("pmApproveFail");
    for (int i = 1; i <= 30; ++i) {
        QAction *item = pmApproveFail->addAction(QString());
        item->setObjectName(QStringLiteral("mAgeError%1").arg(i));
        item->setVisible(false);
    }
    pmReport_School = menu("pmReport_School");
    pmTeamManage = menu("pmTeamManage");
    buildTeamMenu();
    buildInfoEntryMenus();
    pmReport_Training = menu("pmReport_Training");
    pmReport_School_GameResult = menu("pmReport_School_GameResult");
    pmReport_School_Coach = menu("pmReport_School_Coach");
    buildReportMenus();
    buildTeamButtons();
    treeCoachs->setContextMenuPolicy(Qt::CustomContextMenu);
    bindTeamEntries();
}

void TFrmAthlete::FormCreate()
{
    ProgressBar1->hide();
    plLevel_Photo->hide();
    ProgressBar2->hide();
    ShowPage(tbEntry);
    for (int i = 0; i < 20; ++i) {
        CourseChecks[i] = findChild<QCheckBox *>(QStringLiteral("chkCourse%1").arg(i + 1, 2, 10, QLatin1Char('0')));
        CourseChecks[i]->hide();
    }
    for (int i = 0; i < 24; ++i) {
        TestItemChecks[i] = findChild<QCheckBox *>(QStringLiteral("chkTest_%1").arg(i + 1, 2, 10, QLatin1Char('0')));
        OutlineItemChecks[i] =
            findChild<QCheckBox *>(QStringLiteral("chkOutline_%1").arg(i + 1, 2, 10, QLatin1Char('0')));
        for (QCheckBox *box : {TestItemChecks[i], OutlineItemChecks[i]}) {
            box->setChecked(false);
            box->hide();
        }
    }
    if (TDM *d = DM())
        SetButtonImages(this, d->ImageList1);
    plPhoto->hide();
    plBigImage->hide();
    myIDCardFrame->AttachIDCardReader(-1, QString(), nullptr, 0, 12, QString());
    myIDCardFrame->SetOnAthleteAdded([this](const QString &id, const QString &name, const QString &unit,
                                            const QString &sport) { AddNewAthleteToList(id, name, unit, sport, AthleteType); });
    myIDCardFrame->SetOnIDCardLinked([this](const QString &id) { ShowAthleteInfo(id); });
    myIDCardFrame->SetOnAthleteDeclared([this](const QString &id) { ShowAthleteInfo(id); });
    myIDCardFrame->SetOnIDCardUpdated([this](const QString &id) { ShowAthleteInfo(id); });
    frrmImage1->SetAfterUpload([this](const QString &id, int) {
        RefreshPhotoStatus(id);
        ShownImageKind = 1;
    });
    if (TDM *d = DM()) {
        SchoolID = d->SchoolID;
        SchoolName = d->SchoolName;
    }
    plRemark_Athlete->hide();
    plGameResultEntry->hide();

    // Handlers.
    connect(btnQuery, &QPushButton::clicked, this, [this] { btnQueryClick(); });
    connect(edtName_Search, &QLineEdit::returnPressed, this, [this] { edtName_SearchKeyUp(13); });
    connect(chkOnlyToDo, &QCheckBox::toggled, this, [this] { chkOnlyToDoChange(); });
    connect(chkOnlyFail, &QCheckBox::toggled, this, [this] { chkOnlyFailChange(); });
    connect(chkOnlyOK, &QCheckBox::toggled, this, [this] { chkOnlyOKChange(); });
    connect(chkAllAthletes, &QCheckBox::toggled, this, [this] { chkAllAthletesChange(); });
    connect(cmbUnit, QOverload<int>::of(&QComboBox::activated), this, [this] { cmbUnitClosePopup(); });
    connect(ListAthletes, &QListWidget::itemClicked, this, [this](QListWidgetItem *item) { ListAthletesItemClick(item); });
    connect(ListAthletesLook, &ListItemDelegate::ButtonClicked, this, [this](const QModelIndex &index, const QPoint &at) {
        ListAthletesButtonClick(ListAthletes->item(index.row()), at);
    });
    for (QComboBox *combo : {cmbSport, cmbClass, cmbAthlete_Flag, cmbUnitDeclare_Title, cmbCoach, cmbFromCounty})
        combo->installEventFilter(this);
}

void TFrmAthlete::FormClose()
{
    myIDCardFrame->ResetIDCardReader();
    frrmImage1->StopCamera();
    // A pasted run or a drop that lets events through ends after its current row.
    SubRecordRunCancelled = true;
}

void TFrmAthlete::Layout_InfoResize()
{
    const InfoHeights h = InfoHeightsFor(Layout_Info->height(), plFunc_Athlete->height());
    plAthlete_Info->setMinimumHeight(h.athleteInfo);
    plImage->resize(plImage->width(), h.image);
    plResultQuery->setFixedHeight(h.resultQuery);
    ArrangeInfoLayout();
}

void TFrmAthlete::plImage1Resize()
{
    const InfoSize size = PhotoPanelSize(plImage1->width(), plImage1->height());
    plImage->resize(size.width, size.height);
}

void TFrmAthlete::ShowPage(QWidget *page)
{
    if (!page)
        return;
    TabControl1->setCurrentWidget(page);
    ArrangeInfoLayout();
}

QWidget *TFrmAthlete::ActivePage() const
{
    return TabControl1->currentWidget();
}

QString TFrmAthlete::ActivePageName() const
{
    return ActivePage() ? ActivePage()->objectName() : QString();
}

QWidget *TFrmAthlete::pageByName(const QString &name) const
{
    for (int i = 0; i < TabControl1->count(); ++i)
        if (TabControl1->widget(i)->objectName() == name)
            return TabControl1->widget(i);
    return nullptr;
}
