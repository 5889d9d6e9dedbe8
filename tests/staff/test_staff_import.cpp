// Registering staff from a pasted table: the title line, the tab's rules, the checks and the
// two requests per row as the stand-in receives them.
#include "StaffFixture.h"

#include "AppSettings.h"
#include "BusyWork.h"
#include "Meanwhile.h"
#include "QueuedInput.h"
#include "RunEnds.h"

#include <QMessageBox>
#include <QPlainTextEdit>
#include <QProgressBar>
#include <QTimer>
#include <QToolButton>

namespace {
QString Memo(const TFrmStaff &page)
{
    return page.edtAthleteInfo->toPlainText();
}

// Answers the questions in turn, noting what the page showed of the run's progress at each
// question and message: the tab's own bar, and any bar laid over the page.
class ProgressWatchingDialogs final : public DialogService
{
public:
    explicit ProgressWatchingDialogs(const TFrmStaff &page)
        : page(page)
    {}
    int ConfirmYesNo(const QString &) override
    {
        seen << look();
        return answers.isEmpty() ? No : answers.takeFirst();
    }
    void ShowMessage(const QString &text) override
    {
        seen << look();
        messages << text;
    }
    QList<int> answers;
    QStringList messages;
    QStringList seen;

private:
    QString look() const
    {
        QStringList bars;
        for (const QProgressBar *bar : page.LayoutForm->findChildren<QProgressBar *>())
            if (bar->isVisible())
                bars << bar->objectName() + u' ' + bar->text();
        return bars.join(u'|');
    }
    const TFrmStaff &page;
};

// Puts each question up as the platform's modal box and answers it in turn with a click on its
// button, noting with each what the service had received when it came.
class TimedDialogs final : public DialogService
{
public:
    explicit TimedDialogs(std::function<QString()> sentSoFar)
        : sentSoFar(std::move(sentSoFar))
    {}
    int ConfirmYesNo(const QString &text) override
    {
        asked << DisplayText(text).section(u'\n', 0, 0) + QStringLiteral(" @ ") + sentSoFar();
        const bool yes = !answers.isEmpty() && answers.takeFirst() == Yes;
        QMessageBox box(QMessageBox::Question, QString(), DisplayText(text), QMessageBox::Yes | QMessageBox::No);
        QTimer::singleShot(50, &box, [&box, yes] {
            QTest::mouseClick(box.button(yes ? QMessageBox::Yes : QMessageBox::No), Qt::LeftButton);
        });
        return box.exec() == QMessageBox::Yes ? Yes : No;
    }
    void ShowMessage(const QString &text) override { messages << text; }
    QList<int> answers;
    QStringList asked;
    QStringList messages;

private:
    std::function<QString()> sentSoFar;
};
} // namespace

class StaffImportTest : public StaffPageTest
{
protected:
    void Open(int mode)
    {
        AppSettings::Instance().SetValue(QStringLiteral("Admin"), QStringLiteral("InitialStaffPassword"),
                                         QStringLiteral("730529"));
        page->SetStaffModeEditable(22, "S9", 23, mode, QString(), true);
        page->ActivateStaffForm(nullptr);
        page->cmbSport->clear();
        page->cmbSport->addItems({"田径", "游泳"});
        page->cmbSport->setCurrentIndex(0);
        page->plFunc_AthleteDblClick();
        // Shown as the main window shows it, so that what is visible is what the user sees.
        page->resize(1200, 800);
        page->LayoutForm->show();
        page->show();
        dialogs->messages.clear();
        standIn->ClearRequests();
    }

    QCheckBox *Box(const char *caption) const
    {
        for (QCheckBox *box : page->ImportBoxes)
            if (box->text() == QString::fromUtf8(caption))
                return box;
        return nullptr;
    }

    void Tick(std::initializer_list<const char *> captions)
    {
        for (const char *caption : captions)
            Box(caption)->click();
    }

    // The URL part of a GET sent without the user id: the segments after the local address.
    static QStringList Segments(const RecordedRequest &r) { return r.suffixParts.mid(1); }
};

TEST_F(StaffImportTest, TitleLineFollowsTheUsersTicks)
{
    Open(3);
    EXPECT_EQ(page->ImportBoxes.size(), 34);
    EXPECT_EQ(page->TabStaffInfo->currentWidget(), page->tbStaffImport);
    EXPECT_EQ(Memo(*page), QString());
    Tick({"姓名", "性别", "出生日期"});
    EXPECT_EQ(Memo(*page), QStringLiteral("【姓名\t性别\t出生日期】\n "));
    page->edtAthleteInfo->setPlainText(Memo(*page) + "\n张三 男 1980");
    Box("性别")->click();
    EXPECT_EQ(Memo(*page), QStringLiteral("【姓名\t出生日期】\n \n张三 男 1980"));
    {
        // A box changed by the code leaves the titles alone.
        const QSignalBlocker blocker(Box("民族"));
        Box("民族")->setChecked(true);
    }
    EXPECT_EQ(page->ImportColumns, QStringList({"姓名", "出生日期"}));

    // The ID card replaces birthday and gender, which can no longer be chosen.
    Tick({"性别", "身份证号码"});
    EXPECT_EQ(page->ImportColumns, QStringList({"姓名", "不导入列9", "不导入列X", "身份证号码"}));
    EXPECT_TRUE(Memo(*page).startsWith(QStringLiteral("【姓名 不导入列9 不导入列X 身份证号码】\n \n")));
    EXPECT_FALSE(page->chkBirthDay->isEnabled());
    EXPECT_FALSE(page->chkGender->isEnabled());
    Tick({"身份证号码"});
    EXPECT_EQ(page->ImportColumns, QStringList({"姓名", "不导入列9", "不导入列X"}));
    EXPECT_TRUE(page->chkBirthDay->isEnabled());

    page->edtAthleteInfo->clear();
    Tick({"身份证号码"});
    EXPECT_EQ(Memo(*page).left(QStringLiteral("【姓名 不导入列9 不导入列X 身份证号码】").size()),
              QStringLiteral("【姓名 不导入列9 不导入列X 身份证号码】"));
    EXPECT_EQ(Memo(*page).split('\n').value(1).trimmed(), QString()); // the filler line
}

TEST_F(StaffImportTest, TabOpensInSchoolModesAndResetsOncePerSetUp)
{
    for (int mode : {0, 1, 2, 9}) {
        page->SetStaffModeEditable(22, "S9", 23, mode, QString(), true);
        page->ActivateStaffForm(nullptr);
        page->plFunc_AthleteDblClick();
        EXPECT_NE(page->TabStaffInfo->currentWidget(), page->tbStaffImport) << mode;
    }
    Open(4);
    Tick({"姓名", "民族"});
    page->edtAthleteInfo->appendPlainText("一行");
    page->TabStaffInfo->setCurrentWidget(page->tbEntry);
    page->plFunc_AthleteDblClick(); // the same set-up: the user's work stays
    EXPECT_EQ(page->TabStaffInfo->currentWidget(), page->tbStaffImport);
    EXPECT_TRUE(Box("民族")->isChecked());
    EXPECT_EQ(page->ImportColumns.size(), 2);

    Open(5); // a new set-up resets
    EXPECT_FALSE(Box("民族")->isChecked());
    EXPECT_TRUE(page->ImportColumns.isEmpty());
    EXPECT_EQ(Memo(*page), QString());
    EXPECT_EQ(page->cmbStaffType->currentIndex(), 0);
}

TEST_F(StaffImportTest, ChecksInOrder)
{
    Open(3);
    page->btnStaffImportClick(); // empty memo: nothing, not even a question
    EXPECT_TRUE(dialogs->messages.isEmpty());
    EXPECT_TRUE(dialogs->questions.isEmpty());

    const struct
    {
        std::initializer_list<const char *> boxes;
        int answer;
        int typeIndex;
        int sportIndex;
        const char *message;
    } cases[] = {
        {{"性别", "出生日期", "民族", "学历"}, 6, 0, 0, "导入的资料项必须包含有人员姓名！"},
        {{"姓名", "性别", "出生日期"}, 6, 0, 0, "选择的资料项太少！"},
        {{"姓名", "性别", "出生日期", "学历"}, 7, 0, 0, nullptr},
        {{"姓名", "性别", "出生日期", "学历"}, 6, -1, 0, "请选择导入人员类别！"},
        {{"姓名", "性别", "出生日期", "学历"}, 6, 0, -1, "请先在项目栏选择导入人员的项目，或勾选“队伍或项目”列！"},
    };
    for (const auto &c : cases) {
        page->SetStaffModeEditable(22, "S9", 23, 3, QString(), true);
        page->plFunc_AthleteDblClick();
        Tick(c.boxes);
        page->edtAthleteInfo->appendPlainText("张三 男 1980 本科");
        page->cmbStaffType->setCurrentIndex(c.typeIndex);
        page->cmbSport->setCurrentIndex(c.sportIndex);
        dialogs->messages.clear();
        dialogs->answers = {c.answer};
        page->btnStaffImportClick();
        EXPECT_EQ(dialogs->messages, c.message ? QStringList{QString::fromUtf8(c.message)} : QStringList())
            << (c.message ? c.message : "declined");
        EXPECT_TRUE(RequestsOf(QStringLiteral("APP_Staff_Registration")).empty());
    }
    EXPECT_EQ(dialogs->questions.last(),
              QStringLiteral("是否确实要导入所有的人员信息？\n\n该操作具有风险，请谨慎操作！"));
}

TEST_F(StaffImportTest, RowsBecomeRegistrationAndDetails)
{
    Open(3);
    standIn->On(QStringLiteral("APP_Staff_Registration"), StandInReply::Rows(Json::array({{{"staffid", "N7 "}}})));
    standIn->On(QStringLiteral("APP_Coach_Save_Info"), StandInReply::Rows(Json::array({{{"ret", "1"}}})));
    ServeStaff(Json::array(), {});
    Tick({"姓名", "出生日期", "性别", "现任岗位"});
    page->edtAthleteInfo->setPlainText(
        Memo(*page).split('\n').first() +
        "\n张三\t1980/02/03\t!\t主教练\n\n李四 1 2\n【标题】 a b c d\n王|五 x/y ！ 队长 多余");
    dialogs->answers = {6};
    bool barShownWhileRunning = false;
    QObject::connect(page->ProgressBar2, &QProgressBar::valueChanged, page.get(),
                     [&] { barShownWhileRunning |= page->ProgressBar2->isVisible(); });
    page->btnStaffImportClick();
    EXPECT_TRUE(barShownWhileRunning);

    const auto regs = RequestsOf(QStringLiteral("APP_Staff_Registration"));
    ASSERT_EQ(regs.size(), 2u);
    EXPECT_EQ(regs[0].method, "GET");
    EXPECT_EQ(Segments(regs[0]), QStringList({"U1|S9|EXCEL", "O1", "23", " ", " 田径", "张三", "", "", "|", "主教练|||",
                                              "", "730529", "", "0", "0", "", "1980-02-03"}));
    // "|" inside a cell would open a sub-field: it is cleaned like "/".
    EXPECT_EQ(Segments(regs[1]).mid(5, 1), QStringList({"王-五"}));
    EXPECT_EQ(Segments(regs[1]).value(16), "x-y");
    EXPECT_EQ(Segments(regs[1]).value(9), "队长|||");

    const auto details = RequestsOf(QStringLiteral("APP_Coach_Save_Info"));
    ASSERT_EQ(details.size(), 2u);
    EXPECT_EQ(Segments(details[0]),
              QStringList({"U1|S9|1|EXCEL", "O1", "N7 ", "|", "", "", "", "", "", "", "", "", "", "|", "|"}));
    EXPECT_FALSE(page->ProgressBar2->isVisible());
    // The bar counted the rows below the title as the run did.
    EXPECT_EQ(page->ProgressBar2->maximum(), 3);
    // The list is refreshed at the end; the short row is named by its place below the title.
    EXPECT_EQ(Interfaces().last(), QStringLiteral("Interface_Staff_Function"));
    EXPECT_EQ(dialogs->messages, QStringList{QStringLiteral("已导入2行，跳过1行（第3行，列数不足）")});
    for (const auto &r : standIn->Requests())
        EXPECT_FALSE(r.url.find("730529") != std::string::npos && r.interfaceName != "APP_Staff_Registration");
}

// The tab's bar is the run's one progress: it counts the rows below the title as the run's line
// does, no other bar is laid over the page beside it, and it is gone when the run says how it ended.
TEST_F(StaffImportTest, TheTabsBarIsTheRunsOneProgress)
{
    Open(3);
    int calls = 0;
    standIn->On(QStringLiteral("APP_Staff_Registration"), [&calls](const RecordedRequest &) {
        return ++calls == 3 ? StandInReply::Code(-7, QStringLiteral("身份证号重复"))
                            : StandInReply::Rows(Json::array({{{"staffid", "N8"}}}));
    });
    standIn->On(QStringLiteral("APP_Coach_Save_Info"), StandInReply::Rows(Json::array({{{"ret", "1"}}})));
    ServeStaff(Json::array(), {});
    Tick({"姓名", "出生日期", "性别", "现任岗位"});
    page->edtAthleteInfo->setPlainText(Memo(*page).split('\n').first() +
                                       "\n甲 1980 男 教练\n乙 1981 女 教练\n丙 1982 男 教练\n丁 1983 女 教练");
    auto owned = std::make_unique<ProgressWatchingDialogs>(*page);
    ProgressWatchingDialogs *watching = owned.get();
    DialogService::SetInstance(std::move(owned));
    // Yes to the import, yes to stopping at the third row's failure.
    watching->answers = {DialogService::Yes, DialogService::Yes};
    QTest::mouseClick(page->btnStaffImport, Qt::LeftButton);

    ASSERT_EQ(watching->messages,
              QStringList{QStringLiteral("已终止导入，已导入2行，导入失败1行（第3行），未导入1行（第4行）")});
    // Before the run, at the third row's failure (two rows in), at the end.
    EXPECT_EQ(watching->seen, QStringList({QString(), QStringLiteral("ProgressBar2 2/4"), QString()}));
}

TEST_F(StaffImportTest, AFailedRowAsksWhetherToStop)
{
    Open(6);
    int calls = 0;
    standIn->On(QStringLiteral("APP_Staff_Registration"), [&calls](const RecordedRequest &) {
        return ++calls == 1 ? StandInReply::Code(-7, QStringLiteral("身份证号重复"))
                            : StandInReply::Rows(Json::array({{{"staffid", "N8"}}}));
    });
    standIn->On(QStringLiteral("APP_Coach_Save_Info"), StandInReply::Rows(Json::array({{{"ret", "1"}}})));
    ServeStaff(Json::array(), {});
    Tick({"姓名", "性别", "民族", "队伍或项目"});
    const QString title = Memo(*page).split('\n').first();

    // Yes: the import stops, nothing more is sent and the list is not refreshed.
    page->edtAthleteInfo->setPlainText(title + "\n甲 男 汉 田径\n乙 女 汉 游泳");
    dialogs->answers = {6, 6};
    page->btnStaffImportClick();
    EXPECT_EQ(dialogs->questions.last(),
              QStringLiteral("甲 男 汉 田径\n添加失败！\n身份证号重复\n\n 是否终止添加后续记录？"));
    EXPECT_EQ(RequestsOf(QStringLiteral("APP_Staff_Registration")).size(), 1u);
    EXPECT_TRUE(RequestsOf(QStringLiteral("Interface_Staff_Function")).empty());
    EXPECT_EQ(dialogs->messages.last(),
              QStringLiteral("已终止导入，已导入0行，导入失败1行（第1行），未导入1行（第2行）"));
    EXPECT_FALSE(page->ProgressBar2->isVisible());
    EXPECT_TRUE(page->TabStaffInfo->isEnabled());

    // No: the next row goes on, with its own sport; the end names the failed line.
    calls = 0;
    standIn->ClearRequests();
    dialogs->answers = {6, 7};
    page->btnStaffImportClick();
    const auto regs = RequestsOf(QStringLiteral("APP_Staff_Registration"));
    ASSERT_EQ(regs.size(), 2u);
    EXPECT_EQ(Segments(regs[1]).value(4), " 游泳");
    EXPECT_EQ(RequestsOf(QStringLiteral("APP_Coach_Save_Info")).size(), 1u);
    EXPECT_EQ(Segments(RequestsOf(QStringLiteral("APP_Coach_Save_Info"))[0]).value(4), "汉");
    EXPECT_FALSE(RequestsOf(QStringLiteral("Interface_Staff_Function")).empty());
    EXPECT_EQ(dialogs->messages.last(), QStringLiteral("已导入1行，导入失败1行（第1行）"));
}

TEST_F(StaffImportTest, ClicksWhileTheRowsGoOutAreDroppedAndTheCloseAsks)
{
    Open(3);
    standIn->On(QStringLiteral("APP_Staff_Registration"),
                StandInReply::Rows(Json::array({{{"staffid", "N7"}}})).After(120));
    standIn->On(QStringLiteral("APP_Coach_Save_Info"), StandInReply::Rows(Json::array({{{"ret", "1"}}})));
    ServeStaff(Json::array(), {});
    Tick({"姓名", "出生日期", "性别", "现任岗位"});
    page->edtAthleteInfo->setPlainText(Memo(*page).split('\n').first() +
                                       "\n张三 1980 男 教练\n李四 1981 女 教练\n王五 1982 男 教练");
    ASSERT_TRUE(page->btnStaffImport->isVisible());
    ASSERT_TRUE(page->btnQuery->isVisible());
    // Alone, then with the import button, the query and the page's close clicked once the first
    // row is on its way; no to stopping.
    QStringList alone;
    for (const bool clicks : {false, true}) {
        SCOPED_TRACE(clicks ? "clicks" : "alone");
        standIn->ClearRequests();
        dialogs->questions.clear();
        dialogs->answers = {DialogService::Yes, DialogService::No};
        bool tried = false;
        const auto meanwhile =
            RunOnceWhen([this] { return !RequestsOf(QStringLiteral("APP_Staff_Registration")).empty(); },
                        [this] {
                            QueueClick(page->btnStaffImport);
                            QueueClick(page->btnQuery);
                            QueueClick(page->RectBtClose);
                        },
                        tried);
        if (!clicks)
            meanwhile->stop();
        QTest::mouseClick(page->btnStaffImport, Qt::LeftButton);
        meanwhile->stop();
        QTest::qWait(50);
        EXPECT_EQ(tried, clicks);
        QStringList sent;
        for (const RecordedRequest &r : standIn->Requests()) {
            // A signed call's address ends in the second it was sent: compare what it carries.
            const bool timed = r.suffixParts.size() == 2 && r.suffixParts.value(1).toLongLong() > 0;
            sent << r.interfaceName + QLatin1Char(' ') + (timed ? QString::fromStdString(r.decoded.dump()) : r.suffix);
        }
        EXPECT_EQ(RequestsOf(QStringLiteral("APP_Staff_Registration")).size(), 3u);
        if (!clicks) {
            alone = sent;
            EXPECT_EQ(dialogs->questions.size(), 1);
            continue;
        }
        EXPECT_EQ(sent, alone);
        ASSERT_EQ(dialogs->questions.size(), 2);
        EXPECT_EQ(dialogs->questions[1], DialogService::DisplayText(BusyWork::CloseQuestion));
        EXPECT_TRUE(page->btnStaffImport->isEnabled());
        EXPECT_TRUE(page->LayoutForm->isVisible());
    }
}

TEST_F(StaffImportTest, APersonWhoseDetailsFailedIsInAndTheFailureNamed)
{
    Open(3);
    // 乙 registers, but the details of 乙 are refused.
    standIn->On(QStringLiteral("APP_Staff_Registration"), [](const RecordedRequest &r) {
        return StandInReply::Rows(Json::array({{{"staffid", ("N-" + r.suffixParts.value(6)).toStdString()}}}));
    });
    standIn->On(QStringLiteral("APP_Coach_Save_Info"), [](const RecordedRequest &r) {
        return r.suffixParts.value(3) == QStringLiteral("N-乙") ? StandInReply::Code(-3, QStringLiteral("籍贯过长"))
                                                                : StandInReply::Rows(Json::array({{{"ret", "1"}}}));
    });
    ServeStaff(Json::array(), {});
    Tick({"姓名", "出生日期", "性别", "现任岗位"});
    const QString title = Memo(*page).split('\n').first();
    const QString rows[] = {"甲 1980 男 教练", "乙 1981 女 教练", "丙 1982 男 教练"};
    const auto registered = [this](const QString &name) {
        int n = 0;
        for (const RecordedRequest &r : RequestsOf(QStringLiteral("APP_Staff_Registration")))
            n += Segments(r).value(5) == name;
        return n;
    };
    struct Case
    {
        const char *name;
        int answer;
        const char *line;
        // The rows the line leaves to import again.
        QStringList again;
    };
    for (const Case &c :
         {Case{"是: the run stops after the person",
               DialogService::Yes,
               "已终止导入，已导入2行，其中1行部分信息更新失败（第2行），未导入1行（第3行）",
               {rows[2]}},
          Case{"否: the run goes on", DialogService::No, "已导入3行，其中1行部分信息更新失败（第2行）", {}}}) {
        SCOPED_TRACE(c.name);
        standIn->ClearRequests();
        dialogs->messages.clear();
        dialogs->questions.clear();
        page->edtAthleteInfo->setPlainText(title + "\n" + rows[0] + "\n" + rows[1] + "\n" + rows[2]);
        dialogs->answers = {DialogService::Yes, c.answer};
        QTest::mouseClick(page->btnStaffImport, Qt::LeftButton);
        ASSERT_EQ(dialogs->questions.size(), 2);
        EXPECT_EQ(dialogs->questions[1],
                  QStringLiteral("乙 1981 女 教练\n更新部分信息失败！\n籍贯过长\n\n 是否终止添加后续记录？"));
        EXPECT_EQ(dialogs->messages, QStringList{QString::fromUtf8(c.line)});
        EXPECT_EQ(registered(QStringLiteral("乙")), 1);

        // The rows the line names as not in, imported again: nobody goes in twice.
        if (c.again.isEmpty())
            continue;
        page->edtAthleteInfo->setPlainText(title + "\n" + c.again.join('\n'));
        dialogs->answers = {DialogService::Yes};
        QTest::mouseClick(page->btnStaffImport, Qt::LeftButton);
        EXPECT_EQ(dialogs->messages.last(), QStringLiteral("已导入1行"));
        for (const char *name : {"甲", "乙", "丙"})
            EXPECT_EQ(registered(QString::fromUtf8(name)), 1) << name;
    }
}

// Three people pasted on a slow service, the run ended every way a user ends it while the first
// registration or the last is on its way. The row on its way is finished, its person's details
// included; the line names the rows in and those never reached, once; nothing more is sent, and
// a page closed or left does not read its list again.
TEST_F(StaffImportTest, APastedRunSaysItsLineAtEveryEnd)
{
    Open(3);
    standIn->On(QStringLiteral("APP_Staff_Registration"),
                StandInReply::Rows(Json::array({{{"staffid", "N7"}}})).After(80));
    standIn->On(QStringLiteral("APP_Coach_Save_Info"), StandInReply::Rows(Json::array({{{"ret", "1"}}})));
    ServeStaff(Json::array(), {});
    Tick({"姓名", "出生日期", "性别", "现任岗位"});
    const QString memo = Memo(*page).split('\n').first() + "\n张三 1980 男 教练\n李四 1981 女 教练\n王五 1982 男 教练";
    const auto sent = [this](const char *name) { return RequestsOf(QString::fromLatin1(name)).size(); };
    int closes = 0;
    page->SetCloseHandler([&closes](QObject *) { ++closes; });
    for (const RunEnd end : AllRunEnds()) {
        for (const size_t at : {1u, 3u}) {
            if (end == RunEnd::Done && at == 3)
                continue;
            SCOPED_TRACE(std::string(RunEndName(end)) + " at row " + std::to_string(at));
            page->show();
            page->LayoutForm->show();
            ASSERT_TRUE(QTest::qWaitForWindowExposed(page.get()));
            page->edtAthleteInfo->setPlainText(memo);
            standIn->ClearRequests();
            dialogs->questions.clear();
            dialogs->messages.clear();
            closes = 0;
            // Yes to the import, and to the close's question.
            dialogs->answers = {DialogService::Yes, DialogService::Yes};
            bool came = false;
            const auto meanwhile = EndRunWhen(
                end, page.get(), [&] { return sent("APP_Staff_Registration") == at; }, came);
            QTest::mouseClick(page->btnStaffImport, Qt::LeftButton);
            meanwhile->stop();
            QTest::qWait(20);
            ASSERT_TRUE(came);

            const bool stops = end != RunEnd::Done;
            const bool leftOut = stops && at == 1;
            EXPECT_EQ(sent("APP_Staff_Registration"), leftOut ? 1u : 3u);
            EXPECT_EQ(sent("APP_Coach_Save_Info"), leftOut ? 1u : 3u);
            if (end == RunEnd::Leave) {
                EXPECT_TRUE(dialogs->messages.isEmpty()) << dialogs->messages.join('|').toStdString();
                ComeBack(page.get());
            }
            EXPECT_EQ(dialogs->messages,
                      QStringList{leftOut ? QStringLiteral("已终止导入，已导入1行，未导入2行（第2至3行）")
                                          : QStringLiteral("已导入3行")})
                << dialogs->messages.join('|').toStdString();
            EXPECT_EQ(sent("Interface_Staff_Function"), stops ? 0u : 1u);
            EXPECT_EQ(closes, end == RunEnd::PageClose ? 1 : 0);
        }
    }
}

// The service holds the first person's registration; the user clicks the page's close meanwhile,
// with the mouse, as the row waits. The click is kept: the close's question comes as soon as the
// call is back, before anything else (the person's details, or the modal question of the row's
// failure, which would shut the click out).
// Yes: the row on its way is finished and nothing more goes; no: the run goes on to its end.
TEST_F(StaffImportTest, ACloseClickedWhileACallIsHeldIsAskedWhenItIsBack)
{
    Open(3);
    bool fails = false;
    standIn->On(QStringLiteral("APP_Staff_Registration"), [&fails](const RecordedRequest &r) {
        return fails && r.suffixParts.value(6) == QStringLiteral("甲")
                   ? StandInReply::Code(-7, QStringLiteral("身份证号重复"))
                   : StandInReply::Rows(Json::array({{{"staffid", "N7"}}}));
    });
    standIn->On(QStringLiteral("APP_Coach_Save_Info"), StandInReply::Rows(Json::array({{{"ret", "1"}}})));
    ServeStaff(Json::array(), {});
    Tick({"姓名", "出生日期", "性别", "现任岗位"});
    const QString memo = Memo(*page).split('\n').first() + "\n甲 1980 男 教练\n乙 1981 女 教练\n丙 1982 男 教练";
    const auto sent = [this](const char *name) { return RequestsOf(QString::fromLatin1(name)).size(); };
    auto owned = std::make_unique<TimedDialogs>([&sent] {
        return QStringLiteral("%1+%2").arg(sent("APP_Staff_Registration")).arg(sent("APP_Coach_Save_Info"));
    });
    TimedDialogs *timed = owned.get();
    DialogService::SetInstance(std::move(owned));
    int closes = 0;
    page->SetCloseHandler([&closes](QObject *) { ++closes; });
    const QString confirm = QStringLiteral("是否确实要导入所有的人员信息？ @ 0+0");
    const QString close = DialogService::DisplayText(BusyWork::CloseQuestion).section(u'\n', 0, 0);
    const QString failed = QStringLiteral("甲 1980 男 教练 @ 1+0");
    struct Case
    {
        const char *name;
        bool fails;
        int answer;
        QStringList asked;
        size_t registrations, details;
    };
    const Case cases[] = {
        {"answered, 是", false, DialogService::Yes, {confirm, close + " @ 1+0"}, 1, 1},
        {"answered, 否", false, DialogService::No, {confirm, close + " @ 1+0"}, 3, 3},
        {"refused, 是", true, DialogService::Yes, {confirm, close + " @ 1+0", failed}, 1, 0},
        {"refused, 否", true, DialogService::No, {confirm, close + " @ 1+0", failed}, 3, 2},
    };
    for (const Case &c : cases) {
        SCOPED_TRACE(c.name);
        fails = c.fails;
        page->show();
        page->LayoutForm->show();
        ASSERT_TRUE(QTest::qWaitForWindowExposed(page.get()));
        page->edtAthleteInfo->setPlainText(memo);
        standIn->ClearRequests();
        timed->asked.clear();
        closes = 0;
        standIn->FailAt(QStringLiteral("APP_Staff_Registration"), 1, NetFault::Hold, 700);
        // Yes to the import; the close's answer; no to a failed row's question.
        timed->answers = {DialogService::Yes, c.answer, DialogService::No};
        bool clicked = false;
        const auto meanwhile = RunOnceWhen([&] { return sent("APP_Staff_Registration") == 1; },
                                           [this] { QueueClick(page->RectBtClose); }, clicked);
        QTest::mouseClick(page->btnStaffImport, Qt::LeftButton);
        meanwhile->stop();
        QTest::qWait(20);
        ASSERT_TRUE(clicked);

        EXPECT_EQ(timed->asked, c.asked);
        EXPECT_EQ(sent("APP_Staff_Registration"), c.registrations);
        EXPECT_EQ(sent("APP_Coach_Save_Info"), c.details);
        EXPECT_EQ(closes, c.answer == DialogService::Yes ? 1 : 0);
        EXPECT_EQ(sent("Interface_Staff_Function"), c.answer == DialogService::Yes ? 0u : 1u);
    }
}
