// The score pages of an athlete: school culture courses, annual-games culture tests, physical
// tests and outline exams, each a list plus an import of pasted score tables; and the entrance
// culture score of the record panel, saved on its own when the field is left.
#include "UForm_Athlete.h"

#include "AthleteMedicalRecords.h"
#include "AthleteRecordTabs.h"

#include "DataModule.h"
#include "ListItemData.h"
#include "ListItemDelegate.h"
#include "SubRecordWidgets.h"
#include "TextUtil.h"
#include "UrlPath.h"

#include <QApplication>
#include <QCheckBox>
#include <QComboBox>
#include <QDate>
#include <QGridLayout>
#include <QLabel>
#include <QLineEdit>
#include <QListWidget>
#include <QMenu>
#include <QPlainTextEdit>
#include <QPushButton>

using namespace SubRecords;
using namespace SubRecordUi;

namespace {

QPlainTextEdit *MakeMemo(QWidget *parent, const char *name, const QString &text)
{
    auto *m = Make<QPlainTextEdit>(parent, name);
    m->setPlainText(text);
    return m;
}

// A row of widgets added to a page's column.
void AddRow(QWidget *page, std::initializer_list<QWidget *> widgets)
{
    auto *row = new QWidget(page);
    auto *layout = new QHBoxLayout(row);
    layout->setContentsMargins(0, 0, 0, 0);
    for (QWidget *w : widgets) {
        w->setParent(row);
        layout->addWidget(w);
    }
    layout->addStretch(1);
    page->layout()->addWidget(row);
}

std::optional<QString> Selected(const QComboBox *combo)
{
    if (combo->currentIndex() < 0)
        return std::nullopt;
    return combo->itemText(combo->currentIndex());
}

QStringList TickedCaptions(const std::array<QCheckBox *, 30> &boxes, int count)
{
    QStringList captions;
    for (int i = 0; i < count; ++i)
        if (boxes[size_t(i)] && !boxes[size_t(i)]->isHidden() && boxes[size_t(i)]->isChecked())
            captions << boxes[size_t(i)]->text();
    return captions;
}

JsonPtr ReplyRows(TDM &d, const JsonPtr &reply)
{
    QString message;
    return reply ? d.GetDataRows(reply, message) : nullptr;
}

} // namespace

// ==== building =================================================================================

void TFrmAthlete::BuildSubRecords()
{
    buildScorePages();
    RecordTopic->BuildTabs();
    MedicalTopic->BuildPage();
    buildImportTab();

    // Every record list shows its rows' delete button; the button and a double click pop the
    // delete menu, the focus names the list the command acts on.
    TAthleteMedicalRecords *medical = MedicalTopic;
    TAthleteRecordTabs *records = RecordTopic;
    const std::pair<QListWidget *, int> lists[] = {
        {ListTestResult, 1},       {ListOutlineReuslt, 2},  {ListCulture, 4},         {ListCulture_Enroll, 5},
        {medical->ListMedical, 6}, {records->ListLevel, 7}, {records->ListFamily, 8}, {records->ListResume, 9}};
    for (const auto &[list, tag] : lists) {
        auto *look = new ListItemDelegate(list);
        look->SetButtonVisible(true);
        look->SetButton(QStringLiteral("删除"));
        if (tag == 6) {
            new FocusWatcher(list, [this] { DeleteListTag = 6; }, nullptr);
            connect(look, &ListItemDelegate::ButtonClicked, this,
                    [medical](const QModelIndex &, const QPoint &at) { medical->ListMedicalButtonClick(at); });
            continue;
        }
        BindRecordListHandlers(list, look, tag, tag != 9);
    }
    // The level list also opens the delete menu on a right click.
    QListWidget *levels = records->ListLevel;
    levels->setContextMenuPolicy(Qt::CustomContextMenu);
    connect(levels, &QWidget::customContextMenuRequested, this,
            [this, levels](const QPoint &at) { RecordListButtonClick(7, levels->viewport()->mapToGlobal(at)); });

    // The entrance culture score.
    connect(edtCultureResult, &QLineEdit::textChanged, this, [this] { edtCultureResultChange(); });
    connect(edtCultureResult, &QLineEdit::returnPressed, this, [this] { edtCultureResult->clearFocus(); });
    new FocusWatcher(edtCultureResult, [this] { edtCultureResultEnter(); }, [this] { edtCultureResultExit(); });
}

void TFrmAthlete::buildScorePages()
{
    // Culture courses.
    cmbResultYear = Make<QComboBox>(plCultureButtons, "cmbResultYear");
    for (int year = 2010; year <= 2030; ++year)
        cmbResultYear->addItem(QString::number(year));
    cmbResultYear->setCurrentIndex(-1);
    if (cmbResultTerm->count() == 0)
        cmbResultTerm->addItems({QStringLiteral("上半年"), QStringLiteral("下半年"), QStringLiteral("入学成绩")});
    cmbResultTerm->setCurrentIndex(-1);
    plCultureButtons->layout()->addWidget(cmbResultYear);
    btnAddTitle = MakeButton(tabCultrueResult, "btnAddTitle", QStringLiteral("更新录入的课目标题"));
    AddRow(tabCultrueResult, {btnAddTitle, MakeLabel(tabCultrueResult, "Text4", QStringLiteral("勾选上面需要的课目，生成标题"))});
    edtCulture = MakeMemo(tabCultrueResult, "edtCulture", QStringLiteral("【姓名】"));
    tabCultrueResult->layout()->addWidget(edtCulture);
    connect(btnAddTitle, &QPushButton::clicked, this, [this] { btnAddTitleClick(); });
    connect(btnAddCultureResult, &QPushButton::clicked, this, [this] { btnAddCultureResultClick(); });

    // Annual-games culture tests.
    QWidget *page = tabCultureResult_Enroll;
    chkChinese = Make<QCheckBox>(page, "chkChinese");
    chkMaths = Make<QCheckBox>(page, "chkMaths");
    chkEnglish = Make<QCheckBox>(page, "chkEnglish");
    chkChineseM = Make<QCheckBox>(page, "chkChineseM");
    chkMathsM = Make<QCheckBox>(page, "chkMathsM");
    chkEnglishM = Make<QCheckBox>(page, "chkEnglishM");
    const QStringList subjects = GamesCultureCaptions({true, true, true, true, true, true});
    const std::array<QCheckBox *, 6> subjectBoxes{chkChinese, chkMaths, chkEnglish, chkChineseM, chkMathsM, chkEnglishM};
    for (size_t i = 0; i < subjectBoxes.size(); ++i)
        subjectBoxes[i]->setText(subjects[int(i)]);
    chkChinese->setChecked(true);
    chkMaths->setChecked(true);
    AddRow(page, {chkChinese, chkMaths, chkEnglish, chkChineseM, chkMathsM, chkEnglishM});
    btnAddTitle_Enroll = MakeButton(page, "btnAddTitle_Enroll", QStringLiteral("更新录入的课目标题"));
    AddRow(page, {btnAddTitle_Enroll, MakeLabel(page, "Text5", QStringLiteral("勾选上面需要的课目，生成标题"))});
    lbCulture_Enroll = MakeLabel(page, "lbCulture_Enroll", QString());
    lbLineNo = MakeLabel(page, "lbLineNo", QStringLiteral("0"));
    AddRow(page, {MakeLabel(page, "lbGames", QStringLiteral("文化测试赛事")), cmbGames, lbLineNo});
    page->layout()->addWidget(lbCulture_Enroll);
    edtCulture_Enroll = MakeMemo(page, "edtCulture_Enroll", QStringLiteral("【姓名】\n"));
    page->layout()->addWidget(edtCulture_Enroll);
    auto *hint = MakeMemo(page, "Memo2",
                          QStringLiteral("1、先选择文化测试赛事，勾选需要的课目，点击更新录入的课目标题；\n"
                                         "2、从表格中复制粘贴成绩行：姓名在前，各课目成绩在后，用空格或制表符分隔；\n"
                                         "3、没有成绩的课目请输入“！”，不要留空；\n"
                                         "4、双击左边的运动员可加入姓名；\n"
                                         "5、点击批量添加成绩记录上传。"));
    hint->setReadOnly(true);
    hint->setEnabled(false);
    page->layout()->addWidget(hint);
    connect(btnAddTitle_Enroll, &QPushButton::clicked, this, [this] { btnAddTitle_EnrollClick(); });
    connect(btnAddCulture_Enroll, &QPushButton::clicked, this, [this] { btnAddCulture_EnrollClick(); });

    // Physical tests.
    lbTestResult = MakeLabel(tabTestResult, "lbTestResult", QString());
    btnAddTestTitle = MakeButton(tabTestResult, "btnAddTestTitle", QStringLiteral("更新录入的测试项标题"));
    edtTestDate = MakeDate(tabTestResult, "edtTestDate", true, true);
    AddRow(tabTestResult, {btnAddTestTitle, MakeLabel(tabTestResult, "Text6", QStringLiteral("勾选上面需要的测试项，生成标题")),
                           MakeLabel(tabTestResult, "lbTestDate", QStringLiteral("选择测试日期")), edtTestDate});
    tabTestResult->layout()->addWidget(lbTestResult);
    edtTestResult = MakeMemo(tabTestResult, "edtTestResult", QStringLiteral("【姓名】"));
    tabTestResult->layout()->addWidget(edtTestResult);
    connect(cmbTestTypes, QOverload<int>::of(&QComboBox::activated), this, [this] { cmbTestTypesChange(); });
    connect(btnAddTestTitle, &QPushButton::clicked, this, [this] { btnAddTestTitleClick(); });
    connect(btnAddTestResult, &QPushButton::clicked, this, [this] { btnAddTestResultClick(); });

    // Outline exams.
    lbOutlineResult = MakeLabel(tabOutlineResult, "lbOutlineResult", QString());
    btnAddOutlineTitle = MakeButton(tabOutlineResult, "btnAddOutlineTitle", QStringLiteral("更新录入的测试项标题"));
    edtOutlineDate = MakeDate(tabOutlineResult, "edtOutlineDate", true, true);
    AddRow(tabOutlineResult,
           {btnAddOutlineTitle, MakeLabel(tabOutlineResult, "Text8", QStringLiteral("勾选上面需要的测试项，生成标题")),
            MakeLabel(tabOutlineResult, "lbOutlineDate", QStringLiteral("选择测试日期")), edtOutlineDate});
    tabOutlineResult->layout()->addWidget(lbOutlineResult);
    edtOutlineResult = MakeMemo(tabOutlineResult, "edtOutlineResult", QStringLiteral("【姓名】"));
    tabOutlineResult->layout()->addWidget(edtOutlineResult);
    connect(cmbOutlineTypes, QOverload<int>::of(&QComboBox::activated), this, [this] { cmbOutlineTypesChange(); });
    connect(btnAddOutlineTitle, &QPushButton::clicked, this, [this] { btnAddOutlineTitleClick(); });
    connect(btnAddOutline, &QPushButton::clicked, this, [this] { btnAddOutlineClick(); });
}

void TFrmAthlete::ReloadSubRecordPage()
{
    QWidget *page = ActivePage();
    const QString id = CurrentAthleteID;
    if (page == tabCultrueResult)
        LoadCultureResultList(id);
    else if (page == tabCultureResult_Enroll)
        LoadGamesCultureResultList(id);
    else if (page == tabTestResult)
        LoadTestResultList(id);
    else if (page == tabOutlineResult)
        LoadOutlineResultList(id);
    else if (page == tabLevel)
        RecordTopic->LoadLevelList(id);
    else if (page == tabResume)
        RecordTopic->LoadResumeList(id);
    else if (page == tabFamily)
        RecordTopic->LoadFamilyList(id);
    else if (page == tabMedical)
        MedicalTopic->LoadMedicalList(id);
}

// ==== the page switches of the related-records menus ===========================================

namespace {
void HideItemBoxes(const std::array<QCheckBox *, 30> &boxes)
{
    for (QCheckBox *box : boxes)
        if (box) {
            box->setChecked(false);
            box->hide();
        }
}
} // namespace

void TFrmAthlete::mInfo_ResultTestClick(QObject *)
{
    if (CurrentAthleteID.isEmpty())
        return;
    if (ActivePage() != tabTestResult) {
        ShowPage(tabTestResult);
        TestTypesSport.clear();
        HideItemBoxes(TestItemChecks);
    }
    LoadTestResultList(CurrentAthleteID);
}

void TFrmAthlete::mInfo_ResultLevelClick(QObject *)
{
    if (CurrentAthleteID.isEmpty())
        return;
    if (ActivePage() != tabOutlineResult) {
        TDM &d = dm();
        ShowPage(tabOutlineResult);
        TestTypesSport.clear();
        HideItemBoxes(OutlineItemChecks);
        const QSignalBlocker block(cmbOutlineTypes);
        cmbOutlineTypes->clear();
        OutlineTypeNos.clear();
        const JsonPtr rows = ReplyRows(d, d.CallInterfaceGet(QStringLiteral("APP_School_Get_OutlineTypes"),
                                                             OutlineTypesPath(d.OrgID, SchoolID, RecordSport)));
        for (int i = 0; rows && rows->is_array() && i < int(rows->size()); ++i) {
            cmbOutlineTypes->addItem(TDM::ReadArrayText(rows, i, QStringLiteral("typename")));
            OutlineTypeNos << TDM::ReadArrayText(rows, i, QStringLiteral("typeno"));
        }
        const int n = cmbOutlineTypes->count();
        cmbOutlineTypes->setCurrentIndex(n == 1 ? 0 : -1);
        if (n <= 1)
            cmbOutlineTypesChange();
    }
    LoadOutlineResultList(CurrentAthleteID);
}

void TFrmAthlete::mInfo_ResultCultureClick(QObject *)
{
    if (CurrentAthleteID.isEmpty())
        return;
    ShowPage(tabCultrueResult);
    LoadCultureResultList(CurrentAthleteID);
}

void TFrmAthlete::mInfo_CultureClick(QObject *)
{
    TDM &d = dm();
    cmbGames->clear();
    CultureGameIDs.clear();
    if (const std::optional<QString> sql = CultureGamesSql(d.OrgID, GameID, d.GetServerDate(QLatin1Char('-')), d.UserPower)) {
        const JsonPtr rows = d.QueryRows(QStringLiteral("GameID;GameName;EnrollYear"), *sql);
        for (int i = 0; rows && rows->is_array() && i < int(rows->size()); ++i) {
            cmbGames->addItem(TDM::ReadArrayText(rows, i, QStringLiteral("GameName")));
            CultureGameIDs << TDM::ReadArrayText(rows, i, QStringLiteral("GameID"));
        }
    }
    cmbGames->setCurrentIndex(cmbGames->count() > 0 ? 0 : -1);
    if (ActivePage() != tabCultureResult_Enroll) {
        ShowPage(tabCultureResult_Enroll);
        btnAddTitle_EnrollClick();
    }
    LoadGamesCultureResultList(CurrentAthleteID);
}

// A pasted run lets events through (to repaint its progress): the page's controls stay disabled
// until it ends, so nothing re-enters it.
void TFrmAthlete::setSubRecordRunning(QWidget *page, bool running)
{
    SubRecordRunActive = running;
    if (running)
        SubRecordRunCancelled = false;
    page->setEnabled(!running);
    plLeft->setEnabled(!running);
}

// ==== culture courses ==========================================================================

void TFrmAthlete::btnAddTitleClick()
{
    const QString title = ScoreTitleLine(TickedCaptions(CourseChecks, 20));
    SetMemoLines(edtCulture, WithScoreTitle(MemoLines(edtCulture), title, true));
}

void TFrmAthlete::LoadCultureResultList(const QString &athleteID)
{
    TDM &d = dm();
    QList<ListRow> rows;
    const JsonPtr reply = d.QueryRows(CultureListFields(CourseFieldNames), CultureListSql(athleteID, SchoolID));
    if (reply && reply->is_array())
        for (const Json &row : *reply)
            rows << CultureListRow(row, CourseNames, CourseFieldNames);
    FillRows(ListCulture, rows);
    if (ListCulture->count() > 0)
        ListCulture->setCurrentRow(0);
    lbCutureResult->setText(CurrentAthleteName + QStringLiteral(" 已登记的文化成绩列表"));
}

void TFrmAthlete::btnAddCultureResultClick()
{
    TDM &d = dm();
    const QStringList lines = MemoLines(edtCulture);
    if (lines.isEmpty())
        return;
    if (cmbResultYear->currentIndex() < 0) {
        d.ShowMessage(QStringLiteral("请先选成绩年份！"));
        return;
    }
    if (cmbResultTerm->currentIndex() < 0) {
        d.ShowMessage(QStringLiteral("请先选成绩学期！"));
        return;
    }
    if (d.ConfirmYesNo(QStringLiteral("是否确实要导入所有的成绩信息？\r\r该操作具有风险，请谨慎操作！")) != 6)
        return;
    d.FunctionPass = d.LoadFunctionPass(d.OrgID, d.StaffID);
    const std::optional<QString> sport = Selected(cmbSport);
    const QString year = cmbResultYear->currentText(), term = cmbResultTerm->currentText();
    ScoreRun run;
    run.Send = [&](const QString &id, const QString &course, const QString &result) {
        d.GetFunctionPass();
        const Json body =
            CultureCourseRequest(d.OrgID, {id, course, result}, sport, year, term, d.FunctionPass, SchoolID);
        return d.CallInterface(QStringLiteral("APP_School_Add_Result"), UrlPath({d.StaffID}), body) != nullptr;
    };
    run.AskStop = [&](int, const QString &raw) {
        return d.ConfirmYesNo(raw + QStringLiteral("\r添加成绩数据失败！\r") + d.GetLastMessage() +
                              QStringLiteral("\r\r 是否终止添加后续记录？")) == 6;
    };
    switch (RunScorePaste(lines, run)) {
    case ScoreRunEnd::NoTitle:
        d.ShowMessage(QStringLiteral("没有标题行，无法导入！"));
        return;
    case ScoreRunEnd::Stopped:
        return;
    case ScoreRunEnd::Done:
        LoadCultureResultList(CurrentAthleteID);
        return;
    }
}

// ==== annual-games culture =====================================================================

void TFrmAthlete::btnAddTitle_EnrollClick()
{
    const QString title = ScoreTitleLine(GamesCultureCaptions({chkChinese->isChecked(), chkMaths->isChecked(),
                                                               chkEnglish->isChecked(), chkChineseM->isChecked(),
                                                               chkMathsM->isChecked(), chkEnglishM->isChecked()}));
    SetMemoLines(edtCulture_Enroll, WithScoreTitle(MemoLines(edtCulture_Enroll), title, false));
}

void TFrmAthlete::LoadGamesCultureResultList(const QString &athleteID)
{
    if (TrimText(athleteID).isEmpty())
        return;
    TDM &d = dm();
    QList<ListRow> rows;
    const JsonPtr reply = d.QueryRows(GamesCultureListFields, GamesCultureListSql(d.OrgID, athleteID));
    if (reply && reply->is_array())
        for (const Json &row : *reply)
            rows << GamesCultureListRow(row);
    FillRows(ListCulture_Enroll, rows);
    if (ListCulture_Enroll->count() > 0)
        ListCulture_Enroll->setCurrentRow(0);
    lbCulture_Enroll->setText(CurrentAthleteName + QStringLiteral(" 已登记的文化测试成绩列表"));
}

void TFrmAthlete::btnAddCulture_EnrollClick()
{
    TDM &d = dm();
    const QStringList lines = MemoLines(edtCulture_Enroll);
    if (lines.isEmpty() || SubRecordRunActive)
        return;
    const int game = cmbGames->currentIndex();
    if (game < 0) {
        d.ShowMessage(QStringLiteral("请先选文化测试赛事！"));
        return;
    }
    lbLineNo->clear();
    if (d.ConfirmYesNo(QStringLiteral("是否确实要导入所有的成绩信息？\r\r该操作具有风险，请谨慎操作！")) != 6)
        return;
    const std::optional<QString> sport = Selected(cmbSport), unit = Selected(cmbUnit);
    const QString gameID = CultureGameIDs.value(game);
    int current = 0;
    ScoreRun run;
    run.AfterTitle = [&] { d.GetFunctionPass(); };
    run.BeforeLine = [&](int n) {
        current = n;
        lbLineNo->setText(QStringLiteral("第%1行").arg(n));
    };
    run.Send = [&](const QString &id, const QString &course, const QString &result) {
        const Json body =
            GamesCultureRequest(d.OrgID, {id, course, result}, sport, unit, gameID, d.FunctionPass, SchoolID);
        return d.CallInterface(QStringLiteral("APP_School_Add_Result"), UrlPath({d.StaffID}), body) != nullptr;
    };
    run.AskStop = [&](int n, const QString &raw) {
        return d.ConfirmYesNo(raw + QStringLiteral("\r第%1行").arg(n) + QStringLiteral("\r添加成绩数据失败！\r") +
                              d.GetLastMessage() + QStringLiteral("\r\r 是否终止添加后续记录？")) == 6;
    };
    run.AfterLine = [&] {
        QApplication::processEvents();
        return !SubRecordRunCancelled;
    };
    setSubRecordRunning(tabCultureResult_Enroll, true);
    const ScoreRunEnd end = RunScorePaste(lines, run);
    setSubRecordRunning(tabCultureResult_Enroll, false);
    if (end == ScoreRunEnd::NoTitle) {
        d.ShowMessage(QStringLiteral("没有标题行，无法导入！"));
        return;
    }
    if (end == ScoreRunEnd::Stopped)
        return;
    LoadGamesCultureResultList(CurrentAthleteID);
    if (lines.size() > 20)
        d.ShowMessage(QStringLiteral("导入完成！"));
}

// ==== physical tests ===========================================================================

void TFrmAthlete::LoadTestResultList(const QString &athleteID)
{
    TDM &d = dm();
    const int type = cmbTestTypes->currentIndex();
    const std::optional<QString> typeNo = type >= 0 ? std::optional<QString>(TestTypeNos.value(type)) : std::nullopt;
    QList<ListRow> rows;
    const JsonPtr list = ReplyRows(d, d.CallInterfaceGet(QStringLiteral("APP_School_Get_TestList"),
                                                         TestListPath(d.OrgID, SchoolID, athleteID, typeNo)));
    if (list && list->is_array())
        for (const Json &row : *list)
            rows << TestListRow(row);
    FillRows(ListTestResult, rows);
    lbTestResult->setText(CurrentAthleteName + QStringLiteral(" 已登记的测试成绩列表"));
}

void TFrmAthlete::cmbTestTypesChange()
{
    TDM &d = dm();
    const int type = cmbTestTypes->currentIndex();
    if (type < 0)
        return;
    LoadTestResultList(CurrentAthleteID);
    for (QCheckBox *box : TestItemChecks)
        if (box) {
            box->setChecked(false);
            box->hide();
        }
    const QString typeNo = TestTypeNos.value(type);
    const std::optional<QString> sport = Selected(cmbSport);
    const bool bySport = ParseInt(TrimText(typeNo), 0) == 5;
    if (bySport && !sport) {
        d.ShowMessage(QStringLiteral("请先选择查询的队伍或项目！"));
        return;
    }
    const JsonPtr rows =
        ReplyRows(d, d.CallInterfaceGet(QStringLiteral("APP_School_Get_TestItems"),
                                        TestItemsPath(d.OrgID, typeNo, SchoolID, bySport ? *sport : QString())));
    for (int j = 0; rows && rows->is_array() && j < int(rows->size()) && j < 24; ++j) {
        TestItemChecks[size_t(j)]->setText(TDM::ReadArrayText(rows, j, QStringLiteral("testitemname")));
        TestItemChecks[size_t(j)]->show();
    }
}

void TFrmAthlete::btnAddTestTitleClick()
{
    const QString title = ScoreTitleLine(TickedCaptions(TestItemChecks, 24));
    SetMemoLines(edtTestResult, WithScoreTitle(MemoLines(edtTestResult), title, true));
}

void TFrmAthlete::btnAddTestResultClick()
{
    TDM &d = dm();
    const QStringList lines = MemoLines(edtTestResult);
    if (lines.isEmpty())
        return;
    const int type = cmbTestTypes->currentIndex();
    if (type < 0) {
        d.ShowMessage(QStringLiteral("请先选择测试类别！"));
        return;
    }
    if (IsEmptyDate(edtTestDate->displayText())) {
        d.ShowMessage(QStringLiteral("请先输入测试日期！"));
        return;
    }
    if (d.ConfirmYesNo(QStringLiteral("是否确实要导入所有的成绩信息？\r\r该操作具有风险，请谨慎操作！")) != 6)
        return;
    const QString date = TrimText(edtTestDate->text()), typeNo = TestTypeNos.value(type);
    if (RunTestPaste(lines, QStringLiteral("1"), date, typeNo, true))
        LoadTestResultList(CurrentAthleteID);
}

bool TFrmAthlete::RunTestPaste(const QStringList &lines, const QString &kind, const QString &date,
                               const QString &typeNo, bool slashToken)
{
    TDM &d = dm();
    ScoreRun run;
    run.SlashToken = slashToken;
    run.AfterTitle = [&] { d.GetFunctionPass(); };
    run.Send = [&](const QString &id, const QString &course, const QString &result) {
        const Json body =
            TestRequest(kind, d.OrgID, {id, course, result}, RecordSport, date, typeNo, d.FunctionPass, SchoolID);
        return d.CallInterface(QStringLiteral("APP_School_Add_Result"), UrlPath({d.StaffID}), body) != nullptr;
    };
    run.AskStop = [&](int, const QString &raw) {
        return d.ConfirmYesNo(raw + QStringLiteral("\r添加测试成绩数据失败！\r") + d.GetLastMessage() +
                              QStringLiteral("\r\r 是否终止添加后续记录？")) == 6;
    };
    const ScoreRunEnd end = RunScorePaste(lines, run);
    if (end == ScoreRunEnd::NoTitle)
        d.ShowMessage(QStringLiteral("没有标题行，无法导入！"));
    return end == ScoreRunEnd::Done;
}

// ==== outline exams ============================================================================

void TFrmAthlete::LoadOutlineResultList(const QString &athleteID)
{
    TDM &d = dm();
    const int type = cmbOutlineTypes->currentIndex();
    const std::optional<QString> typeNo =
        type >= 0 ? std::optional<QString>(OutlineTypeNos.value(type)) : std::nullopt;
    QList<ListRow> rows;
    const JsonPtr list = ReplyRows(d, d.CallInterfaceGet(QStringLiteral("APP_School_Get_OutlineList"),
                                                         OutlineListPath(d.OrgID, SchoolID, athleteID, typeNo)));
    if (list && list->is_array())
        for (const Json &row : *list)
            rows << OutlineListRow(row);
    FillRows(ListOutlineReuslt, rows);
    lbOutlineResult->setText(CurrentAthleteName + QStringLiteral(" 已登记的大纲考核成绩列表"));
}

void TFrmAthlete::cmbOutlineTypesChange()
{
    TDM &d = dm();
    LoadOutlineResultList(CurrentAthleteID);
    for (QCheckBox *box : OutlineItemChecks)
        if (box) {
            box->setChecked(false);
            box->hide();
        }
    const int type = cmbOutlineTypes->currentIndex();
    const std::optional<QString> typeNo =
        type >= 0 ? std::optional<QString>(OutlineTypeNos.value(type)) : std::nullopt;
    const JsonPtr rows = ReplyRows(d, d.CallInterfaceGet(QStringLiteral("APP_School_Get_OutlineItems"),
                                                         OutlineItemsPath(d.OrgID, SchoolID, RecordSport, typeNo)));
    for (int j = 0; rows && rows->is_array() && j < int(rows->size()) && j < 24; ++j) {
        OutlineItemChecks[size_t(j)]->setText(TDM::ReadArrayText(rows, j, QStringLiteral("testitemname")));
        OutlineItemChecks[size_t(j)]->show();
    }
}

void TFrmAthlete::btnAddOutlineTitleClick()
{
    const QString title = ScoreTitleLine(TickedCaptions(OutlineItemChecks, 24), true);
    SetMemoLines(edtOutlineResult, WithScoreTitle(MemoLines(edtOutlineResult), title, true));
}

void TFrmAthlete::btnAddOutlineClick()
{
    TDM &d = dm();
    const QStringList lines = MemoLines(edtOutlineResult);
    if (lines.isEmpty())
        return;
    if (IsEmptyDate(edtOutlineDate->displayText())) {
        d.ShowMessage(QStringLiteral("请先输入测试日期！"));
        return;
    }
    if (d.ConfirmYesNo(QStringLiteral("是否确实要导入所有的成绩信息？\r\r该操作具有风险，请谨慎操作！")) != 6)
        return;
    const int type = cmbOutlineTypes->currentIndex();
    const QString date = TrimText(edtOutlineDate->text());
    const QString typeNo = type >= 0 ? OutlineTypeNos.value(type) : QStringLiteral("1");
    if (RunTestPaste(lines, QStringLiteral("2"), date, typeNo, false))
        LoadOutlineResultList(CurrentAthleteID);
}

// ==== the entrance culture score ===============================================================

void TFrmAthlete::edtCultureResultEnter()
{
    CultureResultChanged = false;
    CultureResultEntered = true;
}

void TFrmAthlete::edtCultureResultChange()
{
    if (CultureResultEntered)
        CultureResultChanged = true;
}

void TFrmAthlete::edtCultureResultExit()
{
    if (CurrentAthleteID.isEmpty() || !CultureResultChanged)
        return;
    TDM &d = dm();
    d.GetFunctionPass();
    const Json body = EntranceScoreRequest(d.OrgID, CurrentAthleteID, edtCultureResult->text(), d.FunctionPass);
    if (!d.CallInterface(QStringLiteral("APP_Athlete_Set_Flags"), UrlPath({d.StaffID}), body)) {
        // The typed value stays, unsaved; entering and leaving again untouched sends nothing.
        d.ShowMessage(d.GetLastMessage());
        return;
    }
    CultureResultChanged = CultureResultEntered = false;
    if (!RecordModified) {
        LockAthleteFields();
        btnSave_Athlete->hide();
        EditMode = false;
    }
}
