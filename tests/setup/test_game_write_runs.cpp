// The competition-setup page's series of calls on a slow service, ended every way a user ends
// them, while the first row or the last is on its way: to the end, by the page's close, by the
// window's close and by leaving the page. Each end says what went in and what was never reached,
// sends nothing after the row on its way and does not read the tree again for a page closed or
// left.
#include "GameWritesFixture.h"
#include "RunEnds.h"

#include <QLineEdit>

#include <algorithm>

namespace {

struct SeriesCase
{
    const char *name;
    const char *interfaceName;
    // Readies the page and returns the button that starts the series of three rows.
    std::function<QWidget *(GameWritesTest &)> prepare;
    // The lines said when every row was reached, and when it stops after its first row.
    QString done, stopped;
    // The lines of the three rows when the second one's answer is lost, and when the service
    // refuses all but the first; whether a refused row asks to stop.
    QString lost, refused;
    bool refusalAsks;
    // What the close asks during it.
    QString closeQuestion = BusyWork::CloseQuestion;
};

} // namespace

class GameWriteRunsTest : public GameWritesTest
{
public:
    QWidget *Genders()
    {
        ClickNode(SportNode(0));
        for (QCheckBox *box : {page->GameSetup()->chkMale, page->GameSetup()->chkFemale, page->GameSetup()->chkMix})
            if (!box->isChecked())
                ClickCheck(box);
        page->GameSetup()->edtGroupNewName->setText(QStringLiteral("甲组"));
        page->GameSetup()->edtGroupNewStartYear->setText(QStringLiteral("2001"));
        return page->GameSetup()->btnGroupNew;
    }

    QWidget *EventsWithClear()
    {
        ClickNode(GroupNode(0, 0));
        page->GameSetup()->edtEvents->setPlainText(QStringLiteral("50米自由泳 2 0\n100米蛙泳\n200米混合泳"));
        if (!page->GameSetup()->chkAutoClearEvents->isChecked())
            ClickCheck(page->GameSetup()->chkAutoClearEvents);
        return page->GameSetup()->btnEventImport;
    }

    QWidget *GroupLines()
    {
        ClickNode(SportNode(0));
        page->GameSetup()->edtGroups->setPlainText(
            QStringLiteral("甲组 男子2001-2003\n乙组 男子2004-2005\n丙组 女子2006以后"));
        return page->GameSetup()->btnImportGroup;
    }

    QWidget *SportCopies()
    {
        Serve("APP_Game_Get_SportsList", Json::array({{{"sportid", "X1"}, {"gameid", "3"}},
                                                      {{"sportid", "X2"}, {"gameid", "3"}},
                                                      {{"sportid", "X3"}, {"gameid", "4"}}}));
        ClickNode(GameNode());
        page->GameSetup()->edtSport_Year->setText(QStringLiteral("2026"));
        page->GameSetup()->edtSport_Type->setText(QStringLiteral("市级"));
        page->GameSetup()->edtSport_Name->setText(QStringLiteral("泳"));
        return page->GameSetup()->btnCopySport;
    }

    // The game's tree read again.
    bool TreeRead() const { return !SqlSent().filter(QStringLiteral("left outer join Info_Games b")).isEmpty(); }

protected:
    void Reshow()
    {
        page->show();
        page->LayoutForm->show();
        QApplication::processEvents();
    }
};

namespace {

const std::vector<SeriesCase> &Cases()
{
    static const std::vector<SeriesCase> cases = {
        {"one group per ticked gender", "APP_VRS_Create_Group",
         [](GameWritesTest &t) { return static_cast<GameWriteRunsTest &>(t).Genders(); },
         QStringLiteral("已添加3个年龄组（男子甲组、女子甲组、混合甲组）"),
         QStringLiteral("已终止添加，已添加1个年龄组（男子甲组），未添加2个年龄组（女子甲组、混合甲组）"),
         QStringLiteral("已添加2个年龄组（男子甲组、混合甲组），结果未知1个年龄组（女子甲组，可能已添加）"),
         QStringLiteral("已添加1个年龄组（男子甲组），添加失败2个年龄组（女子甲组、混合甲组）"), false},
        {"events after the group's are cleared", "APP_VRS_Create_Event",
         [](GameWritesTest &t) { return static_cast<GameWriteRunsTest &>(t).EventsWithClear(); },
         QStringLiteral("已清除该组别原有小项，已导入3行"),
         QStringLiteral("已清除该组别原有小项，已终止导入，已导入1行，未导入2行（第2至3行）"),
         QStringLiteral("已清除该组别原有小项，已导入2行，结果未知1行（第2行，可能已导入）"),
         QStringLiteral("已清除该组别原有小项，已导入1行，导入失败2行（第2至3行）"), true,
         QStringLiteral(
             "正在导入比赛小项，该组别原有小项已清除。\r\r停止后该组别只有已导入的小项，原有小项不会恢复。\r\r"
             "是否在当前行完成后停止并关闭？")},
        {"age groups from the box", "APP_VRS_Create_Group",
         [](GameWritesTest &t) { return static_cast<GameWriteRunsTest &>(t).GroupLines(); },
         QStringLiteral("已导入3行"), QStringLiteral("已终止导入，已导入1行，未导入2行（第2至3行）"),
         QStringLiteral("已导入2行，结果未知1行（第2行，可能已导入）"),
         QStringLiteral("已导入1行，导入失败2行（第2至3行）"), true},
        {"sports copied from other games", "APP_VRS_Create_Sport_From",
         [](GameWritesTest &t) { return static_cast<GameWriteRunsTest &>(t).SportCopies(); },
         QStringLiteral("已复制3条赛事项目"),
         QStringLiteral("已终止复制，已复制1条赛事项目，未复制2条赛事项目（X2、X3）"),
         QStringLiteral("已复制2条赛事项目，结果未知1条赛事项目（X2，可能已复制）"),
         QStringLiteral("已复制1条赛事项目，复制失败2条赛事项目（X2、X3）"), false},
    };
    return cases;
}

} // namespace

TEST_F(GameWriteRunsTest, EverySeriesSaysItsLineAtEveryEnd)
{
    for (const SeriesCase &c : Cases()) {
        for (const RunEnd end : AllRunEnds()) {
            // The user ends the run while the first row is on its way, or the last.
            for (const size_t at : {1u, 3u}) {
                if (end == RunEnd::Done && at == 3)
                    continue;
                SCOPED_TRACE(std::string(c.name) + ": " + RunEndName(end) + " at row " + std::to_string(at));
                const QString interfaceName = QString::fromLatin1(c.interfaceName);
                standIn->On(interfaceName, StandInReply::Rows(Json::array()).After(80));
                Reshow();
                Open();
                int closes = 0;
                page->SetCloseHandler([&closes](QObject *) { ++closes; });
                QWidget *trigger = c.prepare(*this);
                standIn->ClearRequests();
                dialogs->questions.clear();
                dialogs->messages.clear();
                // Yes to the series' question, and to the close's.
                Answer({Yes, Yes});
                bool came = false;
                const auto meanwhile = EndRunWhen(
                    end, page.get(), [&] { return RequestsOf(interfaceName).size() == at; }, came);
                Click(trigger);
                meanwhile->stop();
                QTest::qWait(20);
                ASSERT_TRUE(came);

                const bool stops = end != RunEnd::Done;
                const bool leftOut = stops && at == 1;
                EXPECT_EQ(RequestsOf(interfaceName).size(), leftOut ? 1u : 3u);
                if (end == RunEnd::Leave) {
                    EXPECT_TRUE(Messages().isEmpty()) << Messages().join('|').toStdString();
                    ComeBack(page.get());
                }
                EXPECT_EQ(Messages(), QStringList{DialogService::DisplayText(leftOut ? c.stopped : c.done)})
                    << Messages().join('|').toStdString();
                // A page closed or left is not filled again.
                EXPECT_EQ(TreeRead(), !stops);
                if (end == RunEnd::PageClose || end == RunEnd::WindowClose) {
                    ASSERT_EQ(dialogs->questions.size(), 2);
                    EXPECT_EQ(dialogs->questions.last(), DialogService::DisplayText(c.closeQuestion));
                }
                EXPECT_EQ(closes, end == RunEnd::PageClose ? 1 : 0);
            }
        }
    }
}

// The network fails the second row's write: its answer lost after the service did it, its
// connection closed before the service saw it, or every connection refused from then on. Each row
// goes out once, and a row whose answer never came is counted and named apart, never as failed.
TEST_F(GameWriteRunsTest, ARowWhoseAnswerWasLostIsToldApart)
{
    enum class Fault { LoseAnswer, DropUnread, Refuse };
    for (const SeriesCase &c : Cases()) {
        for (const Fault fault : {Fault::LoseAnswer, Fault::DropUnread, Fault::Refuse}) {
            SCOPED_TRACE(std::string(c.name) + (fault == Fault::LoseAnswer   ? ": answer lost"
                                                : fault == Fault::DropUnread ? ": dropped unread"
                                                                             : ": refused"));
            TInterfaceFunc::ForgetLostWrites();
            const QString interfaceName = QString::fromLatin1(c.interfaceName);
            standIn->On(interfaceName, StandInReply::Rows(Json::array()));
            Reshow();
            Open();
            QWidget *trigger = c.prepare(*this);
            standIn->ClearRequests();
            dialogs->questions.clear();
            dialogs->messages.clear();
            if (fault == Fault::Refuse)
                standIn->RefuseAfter(interfaceName, 1);
            else
                standIn->FailAt(interfaceName, 2,
                                fault == Fault::LoseAnswer ? NetFault::LoseAnswer : NetFault::DropUnread);
            // Yes to the series' question, then go on at every failed row.
            dialogs->answers.clear();
            Answer({Yes, No, No});
            Click(trigger);
            QTest::qWait(20);
            standIn->AcceptAgain();

            EXPECT_EQ(RequestsOf(interfaceName).size(), fault == Fault::LoseAnswer   ? 3u
                                                        : fault == Fault::DropUnread ? 2u
                                                                                     : 1u);
            // The line, then the reason where the run names one.
            const QString line = DialogService::DisplayText(fault == Fault::Refuse ? c.refused : c.lost);
            const QStringList said = Messages();
            EXPECT_TRUE(std::any_of(said.begin(), said.end(), [&](const QString &m) {
                return m == line || m.startsWith(line + u'\n');
            })) << said.join('|').toStdString();
            const QString asked = dialogs->questions.join('|') + u'|' + said.join('|');
            EXPECT_EQ(asked.contains(QStringLiteral("失败！")), fault == Fault::Refuse && c.refusalAsks)
                << asked.toStdString();
        }
    }
    TInterfaceFunc::ForgetLostWrites();
}

// The clear before an events import loses its answer: the group's old events may be gone. The
// user is told the clear's outcome is unknown, never a failed read; nothing is imported on top,
// and the tree is read again and shows the game.
TEST_F(GameWriteRunsTest, AClearWhoseAnswerWasLostIsToldUnknownAndTheTreeReadAgain)
{
    TInterfaceFunc::ForgetLostWrites();
    Reshow();
    Open();
    QWidget *trigger = EventsWithClear();
    standIn->ClearRequests();
    dialogs->questions.clear();
    dialogs->messages.clear();
    standIn->FailSqlAt(QStringLiteral("delete from Info_Game_Sport_Events"), 1, NetFault::LoseAnswer);
    Answer({Yes});
    Click(trigger);
    QTest::qWait(20);

    EXPECT_TRUE(Of("APP_VRS_Create_Event").empty());
    const QString said = Messages().join('|');
    EXPECT_TRUE(said.contains(QStringLiteral("清除该组别原有小项的结果未知"))) << said.toStdString();
    EXPECT_FALSE(said.contains(QStringLiteral("失败"))) << said.toStdString();
    EXPECT_TRUE(TreeRead());
    QTreeWidget *tree = page->GameSetup()->treeGameInfo;
    ASSERT_GT(tree->topLevelItemCount(), 0);
    EXPECT_FALSE(tree->topLevelItem(0)->text(0).contains(QStringLiteral("数据读取失败")))
        << tree->topLevelItem(0)->text(0).toStdString();
    TInterfaceFunc::ForgetLostWrites();
}
