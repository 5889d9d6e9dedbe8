// The score pages of an athlete: school culture courses, annual-games culture tests, physical
// tests and outline exams, each a list plus an import of pasted score tables.
#include "AthleteScorePages.h"

#include "AthletePageLink.h"
#include "AthletePageWidgets.h"
#include "DataModule.h"
#include "ListItemData.h"
#include "PageRun.h"
#include "PastedTable.h"
#include "SubRecordWidgets.h"
#include "TextUtil.h"
#include "UrlPath.h"

#include <QApplication>
#include <QCheckBox>
#include <QComboBox>
#include <QGridLayout>
#include <QLabel>
#include <QLineEdit>
#include <QListWidget>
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
    // Each widget is moved from its former parent into the row, so one already laid in the page's
    // column, as cmbGames is, leaves that column. The stretch at the end keeps the widgets to the
    // left.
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

// Collects, in box order, the captions that make up a score title. isHidden tells whether the box
// itself was hidden, whereas isVisible would also be false while the page is not shown. count is
// the number of slots the page uses, 20 for courses and 24 for test items, and must not exceed the
// array's 30. Slots without a box are skipped.
QStringList TickedCaptions(const std::array<QCheckBox *, 30> &boxes, int count)
{
    QStringList captions;
    for (int i = 0; i < count; ++i)
        if (boxes[size_t(i)] && !boxes[size_t(i)]->isHidden() && boxes[size_t(i)]->isChecked())
            captions << boxes[size_t(i)]->text();
    return captions;
}

// A null reply stays null and the message from GetDataRows is dropped, so the callers test for
// null and for an array and otherwise go on with no rows.
JsonPtr ReplyRows(TDM &d, const JsonPtr &reply)
{
    QString message;
    return reply ? d.GetDataRows(reply, message) : nullptr;
}

// A pasted score run as a run of its page: the lines go out for the session of the click and
// the run ends after its line once the page is left, the session changes or the user closes; at
// its end it says, as every run of the page does, what went in and what did not.
ScoreRunEnd RunScoresOnPage(QWidget *tab, TDM &d, const QStringList &lines, ScoreRun run,
                            const std::function<bool(const TPageRun &, const ScoreLine &)> &send,
                            const QString &doneLead = QString())
{
    // run comes by value, so wrapping its hooks leaves the caller's own as they were. The wrappers
    // capture locals by reference, which holds because RunScorePaste is called and returns inside
    // this function.
    TPageRun pageRun(tab, d);
    pageRun.SetWords(PastedTable::PastedWords());
    pageRun.SetDoneLead(doneLead);
    // The lines a run sends, numbered as the page counts them below the title.
    QList<int> rows;
    if (!lines.isEmpty() && IsScoreTitle(lines[0]))
        for (int n = 1; n < lines.size(); ++n)
            if (!IsScoreTitle(lines[n]) && !TrimText(lines[n]).isEmpty())
                rows << n;
    if (!rows.isEmpty())
        pageRun.ExpectRows(rows);
    // The tally place of the line being sent, set in BeforeLine and read in Send. This rests on
    // BeforeLine being called with a line's number before that line's scores are sent.
    int current = -1;
    // The caller's hook is copied out before it is replaced; a wrapper that called run.BeforeLine
    // would call itself without end. The hook may be unset, hence the test before the call.
    // AskStop is wrapped in the same way.
    const auto beforeLine = run.BeforeLine;
    run.BeforeLine = [&](int n) {
        current = pageRun.Tally().IndexOfRow(n);
        if (beforeLine)
            beforeLine(n);
    };
    // The caller's send also gets the page run, from which it takes the organisation and staff ids
    // for the request. The outcome is entered in the tally under the current line and then handed
    // back to RunScorePaste.
    run.Send = [&](const QString &id, const QString &course, const QString &result) {
        const bool sent = send(pageRun, {id, course, result});
        if (sent)
            pageRun.Tally().Went(current);
        else
            pageRun.Tally().Failed(current);
        return sent;
    };
    const auto askStop = run.AskStop;
    run.AskStop = [&](int n, const QString &raw) {
        // Once the page run is no longer live, the run stops without a question. Otherwise the
        // caller's question is put, and a yes is noted through ChooseStop before the run ends.
        // Without a question set, the run goes on.
        if (!pageRun.Live())
            return true;
        if (askStop && askStop(n, raw)) {
            pageRun.ChooseStop();
            return true;
        }
        return false;
    };
    run.AfterLine = [&] { return pageRun.GoOn(); };
    const ScoreRunEnd end = RunScorePaste(lines, run);
    // Runs whichever way the paste ended, and before the caller reacts to the result, so the run's
    // closing words precede a reload of the list or the message about a missing title.
    pageRun.Finish();
    return end;
}

} // namespace

// Each page must already have its layout, and its widgets stand in the order listed; BuildPages
// appends the title buttons, memos and dates below them. The item boxes are kept in no member
// here, so FindItemBoxes has to run before a handler uses the box arrays.
TAthleteScorePages::TAthleteScorePages(TAthletePageLink &page, QWidget *tabCultureResult_Enroll, QPushButton *gamesBack,
                                       QWidget *tabCultrueResult, QPushButton *coursesBack, QWidget *tabTestResult,
                                       QPushButton *testsBack, QWidget *tabOutlineResult, QPushButton *outlinesBack,
                                       QObject *parent)
    : QObject(parent)
    , Page(page)
    , tabCultureResult_Enroll(tabCultureResult_Enroll)
    , tabCultrueResult(tabCultrueResult)
    , tabTestResult(tabTestResult)
    , tabOutlineResult(tabOutlineResult)
{
    using namespace AthletePageUi;
    auto add = [](QWidget *page, std::initializer_list<QWidget *> widgets) {
        for (QWidget *w : widgets)
            page->layout()->addWidget(w);
    };
    auto batch = [](QWidget *page, const char *name) {
        return MakeButton(page, name, QStringLiteral("批量添加成绩记录"));
    };

    // Annual-games culture results.
    cmbGames = MakeCombo(tabCultureResult_Enroll, "cmbGames");
    btnAddCulture_Enroll = batch(tabCultureResult_Enroll, "btnAddCulture_Enroll");
    ListCulture_Enroll = List(tabCultureResult_Enroll, "ListCulture_Enroll");
    add(tabCultureResult_Enroll, {gamesBack, cmbGames, btnAddCulture_Enroll, ListCulture_Enroll});

    // Culture course results.
    plCultureButtons = Panel(tabCultrueResult, "plCultureButtons");
    btnAddCultureResult = batch(plCultureButtons, "btnAddCultureResult");
    cmbResultTerm = MakeCombo(plCultureButtons, "cmbResultTerm");
    AddTo(plCultureButtons, {btnAddCultureResult, cmbResultTerm});
    lbCutureResult = MakeLabel(tabCultrueResult, "lbCutureResult");
    auto *courses = Panel(tabCultrueResult, "plCourses");
    auto *courseGrid = new QGridLayout(courses);
    for (int i = 0; i < 20; ++i) {
        // The number is padded to two digits: i = 0 gives chkCourse01 and i = 19 gives
        // chkCourse20. FindItemBoxes builds the same names, so the two have to change together.
        // With five boxes to a row, i = 7 lands in row 1, column 2.
        auto *box = MakeCheck(courses, QStringLiteral("chkCourse%1").arg(i + 1, 2, 10, QLatin1Char('0')).toLatin1());
        courseGrid->addWidget(box, i / 5, i % 5);
    }
    ListCulture = List(tabCultrueResult, "ListCulture");
    add(tabCultrueResult, {coursesBack, plCultureButtons, lbCutureResult, courses, ListCulture});

    // Physical tests and outline exams: 24 item boxes each.
    auto itemBoxes = [](QWidget *page, const char *prefix) {
        auto *panel = Panel(page, QByteArray("pl").append(prefix).append("Items").constData());
        auto *grid = new QGridLayout(panel);
        for (int i = 0; i < 24; ++i) {
            auto *box = MakeCheck(
                panel,
                QStringLiteral("%1%2").arg(QLatin1String(prefix)).arg(i + 1, 2, 10, QLatin1Char('0')).toLatin1());
            // Six boxes to a row: i = 23, the last one, lands in row 3, column 5.
            grid->addWidget(box, i / 6, i % 6);
        }
        return panel;
    };
    plTestResult_Buttons = Panel(tabTestResult, "plTestResult_Buttons");
    btnAddTestResult = batch(plTestResult_Buttons, "btnAddTestResult");
    cmbTestTypes = MakeCombo(plTestResult_Buttons, "cmbTestTypes");
    AddTo(plTestResult_Buttons, {btnAddTestResult, cmbTestTypes});
    QWidget *testItems = itemBoxes(tabTestResult, "chkTest_");
    ListTestResult = List(tabTestResult, "ListTestResult");
    add(tabTestResult, {testsBack, plTestResult_Buttons, testItems, ListTestResult});

    plOutlineButtons = Panel(tabOutlineResult, "plOutlineButtons");
    btnAddOutline = batch(plOutlineButtons, "btnAddOutline");
    cmbOutlineTypes = MakeCombo(plOutlineButtons, "cmbOutlineTypes");
    AddTo(plOutlineButtons, {btnAddOutline, cmbOutlineTypes});
    QWidget *outlineItems = itemBoxes(tabOutlineResult, "chkOutline_");
    ListOutlineReuslt = List(tabOutlineResult, "ListOutlineReuslt");
    add(tabOutlineResult, {outlinesBack, plOutlineButtons, outlineItems, ListOutlineReuslt});
}

TDM &TAthleteScorePages::dm() const
{
    return Page.PageDM();
}

// Fills the box arrays by object name and hides the boxes, so each page starts with nothing to
// tick. findChild looks through the whole page, including the panel the boxes sit in. The course
// boxes are used without a null test, so their names must match the constructor's.
void TAthleteScorePages::FindItemBoxes()
{
    for (int i = 0; i < 20; ++i) {
        CourseChecks[i] =
            tabCultrueResult->findChild<QCheckBox *>(QStringLiteral("chkCourse%1").arg(i + 1, 2, 10, QLatin1Char('0')));
        CourseChecks[i]->hide();
    }
    for (int i = 0; i < 24; ++i) {
        TestItemChecks[i] =
            tabTestResult->findChild<QCheckBox *>(QStringLiteral("chkTest_%1").arg(i + 1, 2, 10, QLatin1Char('0')));
        OutlineItemChecks[i] = tabOutlineResult->findChild<QCheckBox *>(
            QStringLiteral("chkOutline_%1").arg(i + 1, 2, 10, QLatin1Char('0')));
    }
    HideItemBoxes();
}

void TAthleteScorePages::HideItemBoxes()
{
    // The namespace has to be written out: inside the class the plain name finds this method,
    // which takes no arguments, and hides the free function.
    SubRecordUi::HideItemBoxes(TestItemChecks);
    SubRecordUi::HideItemBoxes(OutlineItemChecks);
}

// ==== building =================================================================================

void TAthleteScorePages::BuildPages()
{
    // Culture courses.
    cmbResultYear = Make<QComboBox>(plCultureButtons, "cmbResultYear");
    // Offers 2010 to 2030, both included. The first item added to an empty combo becomes current,
    // so the index is put back to -1 afterwards; otherwise the import's test for a missing year
    // would pass with 2010 chosen by nobody.
    for (int year = 2010; year <= 2030; ++year)
        cmbResultYear->addItem(QString::number(year));
    cmbResultYear->setCurrentIndex(-1);
    if (cmbResultTerm->count() == 0)
        cmbResultTerm->addItems({QStringLiteral("上半年"), QStringLiteral("下半年"), QStringLiteral("入学成绩")});
    cmbResultTerm->setCurrentIndex(-1);
    plCultureButtons->layout()->addWidget(cmbResultYear);
    btnAddTitle = MakeButton(tabCultrueResult, "btnAddTitle", QStringLiteral("更新录入的课目标题"));
    AddRow(tabCultrueResult,
           {btnAddTitle, MakeLabel(tabCultrueResult, "Text4", QStringLiteral("勾选上面需要的课目，生成标题"))});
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
    // With all six flags on, the captions come in the order of subjectBoxes, so index i fits both
    // lists. btnAddTitle_EnrollClick asks the same function for the ticked subjects, which keeps
    // the title's words the same as those on the boxes.
    const QStringList subjects = GamesCultureCaptions({true, true, true, true, true, true});
    const std::array<QCheckBox *, 6> subjectBoxes{chkChinese,  chkMaths,  chkEnglish,
                                                  chkChineseM, chkMathsM, chkEnglishM};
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
    AddRow(tabTestResult,
           {btnAddTestTitle, MakeLabel(tabTestResult, "Text6", QStringLiteral("勾选上面需要的测试项，生成标题")),
            MakeLabel(tabTestResult, "lbTestDate", QStringLiteral("选择测试日期")), edtTestDate});
    tabTestResult->layout()->addWidget(lbTestResult);
    edtTestResult = MakeMemo(tabTestResult, "edtTestResult", QStringLiteral("【姓名】"));
    tabTestResult->layout()->addWidget(edtTestResult);
    // activated fires only for the user's choice, so filling the type combos from code loads
    // nothing by itself. LoadOutlineTypes therefore calls its handler directly where it wants a
    // load.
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

// ==== culture courses ==========================================================================

void TAthleteScorePages::btnAddTitleClick()
{
    const QString title = ScoreTitleLine(TickedCaptions(CourseChecks, 20));
    SetMemoLines(edtCulture, WithScoreTitle(MemoLines(edtCulture), title, true));
}

void TAthleteScorePages::LoadCultureResultList(const QString &athleteID)
{
    TDM &d = dm();
    QList<ListRow> rows;
    const JsonPtr reply =
        d.QueryRows(CultureListFields(CourseFieldNames), CultureListSql(athleteID, Page.PageSchoolID()));
    if (reply && reply->is_array())
        for (const Json &row : *reply)
            rows << CultureListRow(row, CourseNames, CourseFieldNames);
    FillRows(ListCulture, rows);
    if (ListCulture->count() > 0)
        ListCulture->setCurrentRow(0);
    lbCutureResult->setText(Page.ShownAthleteName() + QStringLiteral(" 已登记的文化成绩列表"));
}

void TAthleteScorePages::btnAddCultureResultClick()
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
    // An answer of 6 lets the import begin. In AskStop below the same answer works the other way
    // and ends the remaining lines.
    if (d.ConfirmYesNo(QStringLiteral("是否确实要导入所有的成绩信息？\r\r该操作具有风险，请谨慎操作！")) != 6)
        return;
    d.FunctionPass = d.LoadFunctionPass(d.OrgID, d.StaffID);
    // Sport, year and term are copied before the run. The user can still act on the window while
    // lines go out, and one import has to send all its lines under the same choice.
    const std::optional<QString> sport = Selected(Page.QuerySport());
    const QString year = cmbResultYear->currentText(), term = cmbResultTerm->currentText();
    ScoreRun run;
    run.AskStop = [&](int, const QString &raw) {
        return d.ConfirmYesNo(
                   raw + d.FailedOrUnknown(QStringLiteral("添加成绩数据"), QStringLiteral("\r添加成绩数据失败！\r")) +
                   d.GetLastMessage() + QStringLiteral("\r\r 是否终止添加后续记录？")) == 6;
    };
    const auto send = [&](const TPageRun &pageRun, const ScoreLine &line) {
        // Called ahead of each score, because the body below copies d.FunctionPass. The games and
        // test imports call it once instead, after their title line.
        d.GetFunctionPass();
        const Json body =
            CultureCourseRequest(pageRun.OrgID(), line, sport, year, term, d.FunctionPass, Page.PageSchoolID());
        return d.CallInterface(QStringLiteral("APP_School_Add_Result"), UrlPath({pageRun.StaffID()}), body) != nullptr;
    };
    // The list is reloaded only after a run that reached its end. A paste without a title is
    // reported to the user, while a stopped run just returns, its closing words having been left
    // to the page run.
    switch (RunScoresOnPage(tabCultrueResult, d, lines, run, send)) {
    case ScoreRunEnd::NoTitle:
        d.ShowMessage(QStringLiteral("没有标题行，无法导入！"));
        return;
    case ScoreRunEnd::Stopped:
        return;
    case ScoreRunEnd::Done:
        LoadCultureResultList(Page.ShownAthleteID());
        return;
    }
}

// ==== annual-games culture =====================================================================

void TAthleteScorePages::btnAddTitle_EnrollClick()
{
    // The flags are positional: Chinese, maths, English, then the three boxes whose names end in
    // M, in the same order. With the ticks as BuildPages sets them they are true, true, and four
    // times false.
    const QString title = ScoreTitleLine(
        GamesCultureCaptions({chkChinese->isChecked(), chkMaths->isChecked(), chkEnglish->isChecked(),
                              chkChineseM->isChecked(), chkMathsM->isChecked(), chkEnglishM->isChecked()}));
    SetMemoLines(edtCulture_Enroll, WithScoreTitle(MemoLines(edtCulture_Enroll), title, false));
}

void TAthleteScorePages::LoadGamesCultureResultList(const QString &athleteID)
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
    lbCulture_Enroll->setText(Page.ShownAthleteName() + QStringLiteral(" 已登记的文化测试成绩列表"));
}

void TAthleteScorePages::btnAddCulture_EnrollClick()
{
    TDM &d = dm();
    const QStringList lines = MemoLines(edtCulture_Enroll);
    // The window still takes events during a run, so a second click can arrive before the first
    // import has ended; the running mark turns it away without a word.
    if (lines.isEmpty() || Page.SubRecordRunning())
        return;
    const int game = cmbGames->currentIndex();
    if (game < 0) {
        d.ShowMessage(QStringLiteral("请先选文化测试赛事！"));
        return;
    }
    lbLineNo->clear();
    if (d.ConfirmYesNo(QStringLiteral("是否确实要导入所有的成绩信息？\r\r该操作具有风险，请谨慎操作！")) != 6)
        return;
    const std::optional<QString> sport = Selected(Page.QuerySport()), unit = Selected(Page.QueryUnit());
    // CultureGameIDs runs parallel to the combo's items, both filled in LoadCultureGames. value
    // gives an empty string for an index past the end, where the index operator would not check in
    // a release build. Read here, the id stays the same if the combo changes during the run.
    const QString gameID = CultureGameIDs.value(game);
    ScoreRun run;
    run.AfterTitle = [&] { d.GetFunctionPass(); };
    run.BeforeLine = [&](int n) { lbLineNo->setText(QStringLiteral("第%1行").arg(n)); };
    run.AskStop = [&](int n, const QString &raw) {
        return d.ConfirmYesNo(
                   raw + QStringLiteral("\r第%1行").arg(n) +
                   d.FailedOrUnknown(QStringLiteral("添加成绩数据"), QStringLiteral("\r添加成绩数据失败！\r")) +
                   d.GetLastMessage() + QStringLiteral("\r\r 是否终止添加后续记录？")) == 6;
    };
    const auto send = [&](const TPageRun &pageRun, const ScoreLine &line) {
        const Json body =
            GamesCultureRequest(pageRun.OrgID(), line, sport, unit, gameID, d.FunctionPass, Page.PageSchoolID());
        return d.CallInterface(QStringLiteral("APP_School_Add_Result"), UrlPath({pageRun.StaffID()}), body) != nullptr;
    };
    // Set and lifted around this one call, and lifted before the returns below; left on, it would
    // make later clicks end at once.
    Page.SetSubRecordRunning(tabCultureResult_Enroll, true);
    // Every end says its count, failures included, whatever the memo's size.
    const ScoreRunEnd end = RunScoresOnPage(tabCultureResult_Enroll, d, lines, run, send, QStringLiteral("导入完成！"));
    Page.SetSubRecordRunning(tabCultureResult_Enroll, false);
    if (end == ScoreRunEnd::NoTitle) {
        d.ShowMessage(QStringLiteral("没有标题行，无法导入！"));
        return;
    }
    if (end == ScoreRunEnd::Stopped)
        return;
    LoadGamesCultureResultList(Page.ShownAthleteID());
}

// ==== physical tests ===========================================================================

void TAthleteScorePages::LoadTestResultList(const QString &athleteID)
{
    TDM &d = dm();
    const int type = cmbTestTypes->currentIndex();
    // With no type chosen the path gets nullopt rather than an empty number. TestTypeNos is read
    // by the combo's row, so the two have to be kept in the same order.
    const std::optional<QString> typeNo = type >= 0 ? std::optional<QString>(TestTypeNos.value(type)) : std::nullopt;
    QList<ListRow> rows;
    const JsonPtr list =
        ReplyRows(d, d.CallInterfaceGet(QStringLiteral("APP_School_Get_TestList"),
                                        TestListPath(d.OrgID, Page.PageSchoolID(), athleteID, typeNo)));
    if (list && list->is_array())
        for (const Json &row : *list)
            rows << TestListRow(row);
    FillRows(ListTestResult, rows);
    lbTestResult->setText(Page.ShownAthleteName() + QStringLiteral(" 已登记的测试成绩列表"));
}

void TAthleteScorePages::cmbTestTypesChange()
{
    TDM &d = dm();
    const int type = cmbTestTypes->currentIndex();
    if (type < 0)
        return;
    // The list is loaded and the boxes are emptied before the sport is checked, so leaving for
    // want of a sport shows no items of the type chosen before.
    LoadTestResultList(Page.ShownAthleteID());
    for (QCheckBox *box : TestItemChecks)
        if (box) {
            // Unticked as well as hidden, because the boxes are reused: a tick left in the third
            // box would pass to the next type's third item.
            box->setChecked(false);
            box->hide();
        }
    const QString typeNo = TestTypeNos.value(type);
    const std::optional<QString> sport = Selected(Page.QuerySport());
    // For type number 5 the items depend on the queried sport, so without one the method ends with
    // a message; that return also guarantees that *sport below holds a value. Other types send an
    // empty sport.
    const bool bySport = ParseInt(TrimText(typeNo), 0) == 5;
    if (bySport && !sport) {
        d.ShowMessage(QStringLiteral("请先选择查询的队伍或项目！"));
        return;
    }
    const JsonPtr rows = ReplyRows(
        d, d.CallInterfaceGet(QStringLiteral("APP_School_Get_TestItems"),
                              TestItemsPath(d.OrgID, typeNo, Page.PageSchoolID(), bySport ? *sport : QString())));
    // The page has 24 boxes, so of 30 items the first 24 are shown. With null rows, or a reply
    // that is no array, the loop does not start and the boxes stay hidden.
    for (int j = 0; rows && rows->is_array() && j < int(rows->size()) && j < 24; ++j) {
        TestItemChecks[size_t(j)]->setText(TDM::ReadArrayText(rows, j, QStringLiteral("testitemname")));
        TestItemChecks[size_t(j)]->show();
    }
}

void TAthleteScorePages::btnAddTestTitleClick()
{
    const QString title = ScoreTitleLine(TickedCaptions(TestItemChecks, 24));
    SetMemoLines(edtTestResult, WithScoreTitle(MemoLines(edtTestResult), title, true));
}

void TAthleteScorePages::btnAddTestResultClick()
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
    // Kind 1 with slash tokens on is this page's way into the shared runner; the outline import
    // passes kind 2 with them off. The list is read again only if the run reached its end.
    if (RunTestPaste(lines, QStringLiteral("1"), date, typeNo, true))
        LoadTestResultList(Page.ShownAthleteID());
}

// Shared by the test and outline imports, which differ only in their arguments. True means the run
// reached its end. A missing title, reported here, and a stop both give false, so the caller skips
// its reload. Both kinds go to one interface, with kind passed on into the request body.
bool TAthleteScorePages::RunTestPaste(const QStringList &lines, const QString &kind, const QString &date,
                                      const QString &typeNo, bool slashToken)
{
    TDM &d = dm();
    ScoreRun run;
    run.SlashToken = slashToken;
    run.AfterTitle = [&] { d.GetFunctionPass(); };
    run.AskStop = [&](int, const QString &raw) {
        return d.ConfirmYesNo(
                   raw +
                   d.FailedOrUnknown(QStringLiteral("添加测试成绩数据"), QStringLiteral("\r添加测试成绩数据失败！\r")) +
                   d.GetLastMessage() + QStringLiteral("\r\r 是否终止添加后续记录？")) == 6;
    };
    const auto send = [&](const TPageRun &pageRun, const ScoreLine &line) {
        const Json body = TestRequest(kind, pageRun.OrgID(), line, Page.ShownAthleteSport(), date, typeNo,
                                      d.FunctionPass, Page.PageSchoolID());
        return d.CallInterface(QStringLiteral("APP_School_Add_Result"), UrlPath({pageRun.StaffID()}), body) != nullptr;
    };
    const ScoreRunEnd end = RunScoresOnPage(tabTestResult, d, lines, run, send);
    if (end == ScoreRunEnd::NoTitle)
        d.ShowMessage(QStringLiteral("没有标题行，无法导入！"));
    return end == ScoreRunEnd::Done;
}

// ==== outline exams ============================================================================

void TAthleteScorePages::LoadOutlineResultList(const QString &athleteID)
{
    TDM &d = dm();
    const int type = cmbOutlineTypes->currentIndex();
    const std::optional<QString> typeNo = type >= 0 ? std::optional<QString>(OutlineTypeNos.value(type)) : std::nullopt;
    QList<ListRow> rows;
    const JsonPtr list =
        ReplyRows(d, d.CallInterfaceGet(QStringLiteral("APP_School_Get_OutlineList"),
                                        OutlineListPath(d.OrgID, Page.PageSchoolID(), athleteID, typeNo)));
    if (list && list->is_array())
        for (const Json &row : *list)
            rows << OutlineListRow(row);
    FillRows(ListOutlineReuslt, rows);
    lbOutlineResult->setText(Page.ShownAthleteName() + QStringLiteral(" 已登记的大纲考核成绩列表"));
}

void TAthleteScorePages::cmbOutlineTypesChange()
{
    TDM &d = dm();
    // Unlike cmbTestTypesChange, this goes on at index -1: LoadOutlineTypes calls it when no types
    // came back, and list and items are then asked for without a type. The sport is that of the
    // shown athlete, not the queried one.
    LoadOutlineResultList(Page.ShownAthleteID());
    for (QCheckBox *box : OutlineItemChecks)
        if (box) {
            box->setChecked(false);
            box->hide();
        }
    const int type = cmbOutlineTypes->currentIndex();
    const std::optional<QString> typeNo = type >= 0 ? std::optional<QString>(OutlineTypeNos.value(type)) : std::nullopt;
    const JsonPtr rows = ReplyRows(
        d, d.CallInterfaceGet(QStringLiteral("APP_School_Get_OutlineItems"),
                              OutlineItemsPath(d.OrgID, Page.PageSchoolID(), Page.ShownAthleteSport(), typeNo)));
    // Boxes beyond the last item stay hidden from the loop above. They may still carry an earlier
    // type's caption, but TickedCaptions passes over hidden boxes, so it never reaches a title.
    for (int j = 0; rows && rows->is_array() && j < int(rows->size()) && j < 24; ++j) {
        OutlineItemChecks[size_t(j)]->setText(TDM::ReadArrayText(rows, j, QStringLiteral("testitemname")));
        OutlineItemChecks[size_t(j)]->show();
    }
}

void TAthleteScorePages::btnAddOutlineTitleClick()
{
    const QString title = ScoreTitleLine(TickedCaptions(OutlineItemChecks, 24), true);
    SetMemoLines(edtOutlineResult, WithScoreTitle(MemoLines(edtOutlineResult), title, true));
}

void TAthleteScorePages::btnAddOutlineClick()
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
    // With no type chosen the lines go out under type number 1, where the test import would stop
    // and ask for a type.
    const QString typeNo = type >= 0 ? OutlineTypeNos.value(type) : QStringLiteral("1");
    if (RunTestPaste(lines, QStringLiteral("2"), date, typeNo, false))
        LoadOutlineResultList(Page.ShownAthleteID());
}

void TAthleteScorePages::LoadOutlineTypes()
{
    TDM &d = Page.PageDM();
    // The first item added already changes the current index, so the combo is kept from signalling
    // while it is refilled. It is cleared together with OutlineTypeNos, and each row adds to both,
    // so an index means the same type in either.
    const QSignalBlocker block(cmbOutlineTypes);
    cmbOutlineTypes->clear();
    OutlineTypeNos.clear();
    const JsonPtr rows =
        ReplyRows(d, d.CallInterfaceGet(QStringLiteral("APP_School_Get_OutlineTypes"),
                                        OutlineTypesPath(d.OrgID, Page.PageSchoolID(), Page.ShownAthleteSport())));
    for (int i = 0; rows && rows->is_array() && i < int(rows->size()); ++i) {
        cmbOutlineTypes->addItem(TDM::ReadArrayText(rows, i, QStringLiteral("typename")));
        OutlineTypeNos << TDM::ReadArrayText(rows, i, QStringLiteral("typeno"));
    }
    const int n = cmbOutlineTypes->count();
    // A single type is chosen at once, none gives -1, and several leave the choice to the user.
    // Setting the index does not fire activated, so for 0 or 1 types the handler is called by
    // hand; with three types, list and items wait for the user's pick.
    cmbOutlineTypes->setCurrentIndex(n == 1 ? 0 : -1);
    if (n <= 1)
        cmbOutlineTypesChange();
}

void TAthleteScorePages::LoadCultureGames(int gameID)
{
    TDM &d = Page.PageDM();
    // Emptied before the query is even built, so when CultureGamesSql gives no statement or the
    // query fails, no games of an earlier load remain. The index then ends at -1 and
    // btnAddCulture_EnrollClick asks for a game.
    cmbGames->clear();
    CultureGameIDs.clear();
    if (const std::optional<QString> sql =
            CultureGamesSql(d.OrgID, gameID, d.GetServerDate(QLatin1Char('-')), d.UserPower)) {
        const JsonPtr rows = d.QueryRows(QStringLiteral("GameID;GameName;EnrollYear"), *sql);
        for (int i = 0; rows && rows->is_array() && i < int(rows->size()); ++i) {
            cmbGames->addItem(TDM::ReadArrayText(rows, i, QStringLiteral("GameName")));
            // Added in the same turn as the combo's item, which is what lets the import find the
            // id by the combo's index.
            CultureGameIDs << TDM::ReadArrayText(rows, i, QStringLiteral("GameID"));
        }
    }
    cmbGames->setCurrentIndex(cmbGames->count() > 0 ? 0 : -1);
}
