// The competition-setup page's series of calls on a slow service, ended every way a user ends
// them: to the end, by the page's close, by the window's close and by leaving the page. Each end
// says what went in and what was never reached, sends nothing after the row on its way and does
// not fill a page closed or left.
#include "GameWritesFixture.h"
#include "RunEnds.h"

#include <QLineEdit>

namespace {

struct SeriesCase
{
    const char *name;
    const char *interfaceName;
    // Readies the page and returns the button that starts the series.
    std::function<QWidget *(GameWritesTest &)> prepare;
    // The lines said when it goes to its end, and when it stops after its first row.
    QString done, stopped;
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
         QStringLiteral("已终止添加，已添加1个年龄组（男子甲组），未添加2个年龄组（女子甲组、混合甲组）")},
        {"events after the group's are cleared", "APP_VRS_Create_Event",
         [](GameWritesTest &t) { return static_cast<GameWriteRunsTest &>(t).EventsWithClear(); },
         QStringLiteral("已清除该组别原有小项，已导入3行"),
         QStringLiteral("已清除该组别原有小项，已终止导入，已导入1行，未导入2行（第2至3行）"),
         QStringLiteral(
             "正在导入比赛小项，该组别原有小项已清除。\r\r停止后该组别只有已导入的小项，原有小项不会恢复。\r\r"
             "是否在当前行完成后停止并关闭？")},
    };
    return cases;
}

} // namespace

TEST_F(GameWriteRunsTest, EverySeriesSaysItsLineAtEveryEnd)
{
    for (const SeriesCase &c : Cases()) {
        for (const RunEnd end : AllRunEnds()) {
            SCOPED_TRACE(std::string(c.name) + ": " + RunEndName(end));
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
                end, page.get(), [&] { return !RequestsOf(interfaceName).empty(); }, came);
            Click(trigger);
            meanwhile->stop();
            QTest::qWait(20);
            ASSERT_TRUE(came);

            const bool stops = end != RunEnd::Done;
            EXPECT_EQ(RequestsOf(interfaceName).size(), stops ? 1u : 3u);
            if (end == RunEnd::Leave) {
                EXPECT_TRUE(Messages().isEmpty()) << Messages().join('|').toStdString();
                ComeBack(page.get());
            }
            EXPECT_EQ(Messages(), QStringList{DialogService::DisplayText(stops ? c.stopped : c.done)})
                << Messages().join('|').toStdString();
            // A page closed or left is not filled again.
            EXPECT_EQ(Loads().empty(), stops);
            if (end == RunEnd::PageClose || end == RunEnd::WindowClose) {
                ASSERT_EQ(dialogs->questions.size(), 2);
                EXPECT_EQ(dialogs->questions.last(), DialogService::DisplayText(c.closeQuestion));
            }
            EXPECT_EQ(closes, end == RunEnd::PageClose ? 1 : 0);
        }
    }
}

// The network fails the second row's write: its answer lost after the service did it, its
// connection closed before the service saw it, or every connection refused from then on. Each row
// goes out once, and a row whose answer never came is counted and named apart, never as failed.
TEST_F(GameWriteRunsTest, ARowWhoseAnswerWasLostIsToldApart)
{
    enum class Fault { LoseAnswer, DropUnread, Refuse };
    const QString lostGroup =
        QStringLiteral("已添加2个年龄组（男子甲组、混合甲组），结果未知1个年龄组（女子甲组，可能已添加）");
    const QString lostEvent = QStringLiteral("已清除该组别原有小项，已导入2行，结果未知1行（第2行，可能已导入）");
    const QString refusedGroup = QStringLiteral("已添加1个年龄组（男子甲组），添加失败2个年龄组（女子甲组、混合甲组）");
    const QString refusedEvent = QStringLiteral("已清除该组别原有小项，已导入1行，导入失败2行（第2至3行）");
    for (const SeriesCase &c : Cases()) {
        const bool groups = std::string(c.name) == "one group per ticked gender";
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
            const QString line =
                fault == Fault::Refuse ? (groups ? refusedGroup : refusedEvent) : (groups ? lostGroup : lostEvent);
            EXPECT_TRUE(Messages().contains(DialogService::DisplayText(line))) << Messages().join('|').toStdString();
            const QString asked = dialogs->questions.join('|') + u'|' + Messages().join('|');
            EXPECT_EQ(asked.contains(QStringLiteral("失败！")), fault == Fault::Refuse && !groups)
                << asked.toStdString();
        }
    }
    TInterfaceFunc::ForgetLostWrites();
}
