// The approval count tables as the demo users print them from the games page's registration
// report menus: the organisation manager by unit and by sport, the declaring unit by sport for
// its own unit; the real report library counts on the organisation server (the demo rules) and
// the PDF a reader gets shows each unit or sport with its declared count, its counts by review
// state and the totals.
#include "PrintoutChecks.h"
#include "ReportWindowPdf.h"
#include "ShellFixture.h"
#include "UForm_GameList.h"

#include <QRegularExpression>

namespace {

// The table's rows as pdftotext lays them out: a name and four or more counts, blanks made single.
QStringList CountRows(const QString &text)
{
    static const QRegularExpression row(QStringLiteral("^\\s*\\S+(\\s+\\d+){4,}\\s*$"),
                                        QRegularExpression::MultilineOption);
    QStringList rows;
    for (auto it = row.globalMatch(text); it.hasNext();)
        rows.append(it.next().captured(0).simplified());
    return rows;
}

// Every row's counts by state add up to its declared count, the first.
void ExpectStatesAddUp(const QStringList &rows)
{
    for (const QString &row : rows) {
        const QStringList cells = row.split(u' ');
        int states = 0;
        for (qsizetype i = 2; i < cells.size(); ++i)
            states += cells.at(i).toInt();
        EXPECT_EQ(states, cells.value(1).toInt()) << row.toStdString();
    }
}

const QStringList ByUnit{QStringLiteral("演示区体育中心 14 2 1 11"), QStringLiteral("演示市游泳队 12 3 0 9"),
                         QStringLiteral("演示市体育运动学校 20 4 2 14"), QStringLiteral("合计 46 9 3 34")};
const QStringList BySport{QStringLiteral("体操 9 1 1 7"), QStringLiteral("田径 21 5 1 15"),
                          QStringLiteral("游泳 16 3 1 12"), QStringLiteral("合计 46 9 3 34")};
const QStringList OwnUnitBySport{QStringLiteral("体操 3 0 0 3"), QStringLiteral("田径 5 1 1 3"),
                                 QStringLiteral("游泳 6 1 0 5"), QStringLiteral("合计 14 2 1 11")};
// The annual confirmation's filter lets athletes not declared in: they are counted apart.
const QStringList OwnUnitWithUndeclared{QStringLiteral("体操 5 2 0 0 3"), QStringLiteral("田径 6 1 1 1 3"),
                                        QStringLiteral("游泳 7 1 1 0 5"), QStringLiteral("合计 18 4 2 1 11")};

class ApprovalCountPdfTest : public ShellTest
{
protected:
    // The demo user on the games page with the registration item chosen, and the organisation
    // server the library reaches.
    void OpenRegistrationItem(const char *user, int flag, const char *itemName)
    {
        LoadDemoRules();
        main()->resize(1400, 900);
        LogIn(QLatin1String(user), QStringLiteral("demo1234"));
        ASSERT_EQ(dm->UserFlag, flag);
        WaitForTurn();
        games = windows->FrmGameList.get();
        for (int i = 0; i < games->lstGames->count(); ++i)
            if (games->lstGames->item(i)->text().contains(QString::fromUtf8(itemName)))
                ChooseGamesRow(i);
        ASSERT_EQ(games->EnrollYear, QStringLiteral("2026"));
        orgServer = StartOrgServer(*dm, work, true);
        ASSERT_NE(orgServer, nullptr);
    }

    // The item chosen with the mouse from the menu the report button opens; the PDF's text.
    QString Print(const QString &button, const QStringList &path, const QString &pdf)
    {
        QPushButton *launcher = games->GridButtons.value(button);
        if (!launcher || !launcher->isVisible())
            return {};
        QTest::mouseClick(launcher, Qt::LeftButton);
        if (!ChooseFromPopup(path))
            return {};
        QWidget *window = ReportWindow();
        if (!window)
            return {};
        window->resize(1100, 700);
        QTest::qWait(50);
        const QString path2 = ArtefactPath(pdf);
        const QString text = SavePdf(window, path2) ? PdfText(path2) : QString();
        window->close();
        return text;
    }

    void TearDown() override
    {
        if (orgServer)
            ExpectAllAnswered(*orgServer);
        SetModuleFolder(QString());
        ShellTest::TearDown();
    }

    TFrmGameList *games = nullptr;
    std::unique_ptr<ServiceStandIn> orgServer;
};

struct Case
{
    const char *submenu, *item, *title;
    const QStringList *rows;
    QString pdf;
};

} // namespace

TEST_F(ApprovalCountPdfTest, TheOrganisationManagerPrintsTheApprovalCountsByUnitAndBySport)
{
    OpenRegistrationItem("13800000022", 22, "在册运动员管理");
    const Case cases[] = {
        {"首次注册申报报表", "首次注册审核统计表(单位)", "青少年运动员首次注册审核统计表", &ByUnit,
         "approval-new-unit.pdf"},
        {"首次注册申报报表", "首次注册审核统计表(项目)", "青少年运动员首次注册审核统计表", &BySport,
         "approval-new-sport.pdf"},
        {"年度确认申报报表", "年度确认审核统计表(单位)", "青少年运动员年度确认审核统计表", &ByUnit,
         "approval-confirm-unit.pdf"},
        {"年度确认申报报表", "年度确认审核统计表(项目)", "青少年运动员年度确认审核统计表", &BySport,
         "approval-confirm-sport.pdf"},
    };
    for (const Case &c : cases) {
        SCOPED_TRACE(c.pdf.toStdString());
        const QString text = Print(QStringLiteral("gbtnReport_Enroll"),
                                   {QString::fromUtf8(c.submenu), QString::fromUtf8(c.item)}, c.pdf);
        ASSERT_FALSE(text.isEmpty());
        ExpectTexts(text,
                    {QStringLiteral("2026年度演示市体育局") + QString::fromUtf8(c.title), QStringLiteral("申报人数"),
                     QStringLiteral("待审核"), QStringLiteral("未通过"), QStringLiteral("已审核")});
        EXPECT_TRUE(text.contains(c.rows == &ByUnit ? QStringLiteral("单位") : QStringLiteral("项目")));
        EXPECT_EQ(CountRows(text), *c.rows) << text.toStdString();
        ExpectStatesAddUp(CountRows(text));
        EXPECT_FALSE(text.contains(QStringLiteral("未申报")));
        EXPECT_FALSE(text.contains(QStringLiteral("不可用")));
    }
    EXPECT_TRUE(dialogs->messages.isEmpty()) << dialogs->messages.join('|').toStdString();
}

TEST_F(ApprovalCountPdfTest, TheDeclaringUnitPrintsItsOwnApprovalCountsBySport)
{
    OpenRegistrationItem("13800000020", 20, "本单位在册运动员");
    const Case cases[] = {
        {"首次注册申报统计报表", "首次注册审核统计表(项目)", "青少年运动员首次注册审核统计表--演示区体育中心",
         &OwnUnitBySport, "approval-unit-new.pdf"},
        {"年度确认申报统计报表", "年度确认审核统计表(项目)", "青少年运动员年度确认审核统计表--演示区体育中心",
         &OwnUnitWithUndeclared, "approval-unit-confirm.pdf"},
    };
    for (const Case &c : cases) {
        SCOPED_TRACE(c.pdf.toStdString());
        const QString text = Print(QStringLiteral("gbtnReport_Declare"),
                                   {QString::fromUtf8(c.submenu), QString::fromUtf8(c.item)}, c.pdf);
        ASSERT_FALSE(text.isEmpty());
        ExpectTexts(text, {QString::fromUtf8(c.title), QStringLiteral("项目"), QStringLiteral("申报人数"),
                           QStringLiteral("待审核"), QStringLiteral("未通过"), QStringLiteral("已审核")});
        EXPECT_EQ(text.contains(QStringLiteral("未申报")), c.rows == &OwnUnitWithUndeclared);
        EXPECT_EQ(CountRows(text), *c.rows) << text.toStdString();
        ExpectStatesAddUp(CountRows(text));
    }
    EXPECT_TRUE(dialogs->messages.isEmpty()) << dialogs->messages.join('|').toStdString();
}
