// The results window against the service stand-in: entries, catalogue, download, schedule
// editor, uploads, publication and notices.
#include "BusyWork.h"
#include "DataModuleFixture.h"
#include "DateEdit.h"
#include "DropFiles.h"
#include "FileDropFrame.h"
#include "ListItemData.h"
#include "ListItemDelegate.h"
#include "Meanwhile.h"
#include "QueuedInput.h"
#include "RunEnds.h"
#include "SheetWriter.h"
#include "ShownEntries.h"
#include "ShownPage.h"
#include "ToldUnknown.h"
#include "UForm_Result.h"
#include "VRS_Function.h"
#include "WindowClick.h"
#include "verify/ResultCheckIn.h"

#include <QAbstractButton>
#include <QAction>
#include <QCheckBox>
#include <QComboBox>
#include <QLabel>
#include <QLineEdit>
#include <QListWidget>
#include <QMenu>
#include <QPushButton>
#include <QStackedWidget>
#include <QTest>
#include <QTimer>
#include <QToolButton>
#include <QTreeWidget>
#include <QUrl>
#include <QWindow>

namespace {

// Builds one JSON object from key and value pairs. Both sides are C strings, so numbers reach the
// page as text: {"counts", "2"} becomes "2", not 2. The strings are copied into the object, so a
// caller may pass the c_str() of a local. A repeated key keeps its last value, and a null pointer
// must not be passed.
Json Row(std::initializer_list<std::pair<const char *, const char *>> pairs)
{
    Json row = Json::object();
    for (const auto &[k, v] : pairs)
        row[k] = v;
    return row;
}

// One catalogue row. Sport, schedule number, date and gender vary; the game, sport name, event,
// round and group stay fixed. Rows that share a sport but differ in date therefore land under one
// sport node in separate date nodes, which is the shape ScheduleItem counts on.
Json TreeRow(const char *sport, const char *schedule, const char *date, const char *gender = "M")
{
    return Row({{"orgid", "GO"},
                {"gameid", "1001"},
                {"sportid", sport},
                {"sportname", "游泳"},
                {"eventid", "E1"},
                {"arrange_no", schedule},
                {"gamedate", date},
                {"starttime", "09:00"},
                {"gender", gender},
                {"round", "预赛"},
                {"groupname", "甲组"},
                {"eventname", "100米"}});
}

// One document of a schedule item, with its type, status and record flag chosen by the test. The
// keys are fixed to GO/1001/SW/2001, and those are what the download tests look for at the end of
// the request. The row says 2001 even when it is served for a click on item 2002.
Json DocRow(const char *type, const char *status, const char *record = "0")
{
    return Row({{"orgid", "GO"},
                {"gameid", "1001"},
                {"sportid", "SW"},
                {"arrange_no", "2001"},
                {"doctype", type},
                {"doctypename", "文档"},
                {"docstatus", status},
                {"hasrecord", record},
                {"filename", "a.pdf"}});
}

} // namespace

class ResultPageTest : public DataModuleTest
{
protected:
    void SetUp() override
    {
        DataModuleTest::SetUp();
        TDM &m = MakeDM();
        m.UserFlag = 22;
        // With power 99 the manage entry asks for no sports of the user's own, which keeps the
        // default run free of the Info_Staff_Sports query. Tests of narrower rights lower this
        // before they enter.
        m.UserPower = 99;
        m.GameOrgID = QStringLiteral("GO");
        m.AppDir = work.path();
        ServeFunctionPass(QStringLiteral("FP1"));
        standIn->OnSql(QStringLiteral("from Info_Org"),
                       StandInReply::Rows(Json::array({Row({{"orgid", "O1"},
                                                            {"orgtype", "2"},
                                                            {"app_server_address", "127.0.0.1"},
                                                            {"app_server_port", ""},
                                                            {"info_web_address", "https://r.example.org"}})})));
        // The organisation record names this stand-in's port.
        Json org = Json::array({Row({{"orgid", "O1"}, {"orgtype", "2"}, {"app_server_address", "127.0.0.1"}})});
        org[0]["app_server_port"] = standIn->PortText().toStdString();
        org[0]["info_web_address"] = "https://r.example.org";
        // Registering a pattern again puts the new reply in place of the earlier one. Many tests
        // rely on this to change what the service says halfway through.
        standIn->OnSql(QStringLiteral("from Info_Org"), StandInReply::Rows(org));
        // Patterns given to OnSql are regular expressions matched against the SQL text, which is
        // why other tests escape the brackets of Count(*). The column list in front of the table
        // name tells apart the several queries that read Info_Games.
        standIn->OnSql(
            QStringLiteral("GameName,LanguageType from Info_Games"),
            StandInReply::Rows(Json::array({Row({{"orgid", "GO"}, {"gameid", "1001"}, {"gamename", "赛"}})})));
        standIn->OnSql(QStringLiteral("SportName,SportEnroll from Info_Game_Sports"),
                       StandInReply::Rows(Json::array({Row({{"orgid", "GO"},
                                                            {"gameid", "1001"},
                                                            {"sportid", "SW"},
                                                            {"sportname", "游泳"},
                                                            {"sportenroll", "游泳"}})})));
        standIn->OnSql(QStringLiteral("select GameName from Info_Games"),
                       StandInReply::Rows(Json::array({Row({{"gamename", "演示赛"}})})));
        // Two schedule items of one sport on different days: 2001 on July 1 and 2002 on July 2.
        // ScheduleItem(0) and ScheduleItem(1) refer to them in that order, so another row or a
        // shared date here would shift the tests that click by index.
        standIn->OnSql(QStringLiteral("a.OnlyDocType"),
                       StandInReply::Rows(
                           Json::array({TreeRow("SW", "2001", "2026-07-01"), TreeRow("SW", "2002", "2026-07-02")})));
        // A plain success for the two function interfaces, so a test that isn't about their
        // answers needs no reply of its own. Tests of refusals and uploads register over these.
        standIn->On(QStringLiteral("Interface_VRS_Info_Func"), StandInReply::Code(0, QStringLiteral("OK")));
        standIn->On(QStringLiteral("Interface_VRS_Arrange_Func"), StandInReply::Code(0, QStringLiteral("OK")));
        page = std::make_unique<TFrmResult>();
        page->DocClient->Inner().TimeoutMs = 5000;
    }

    // The page is destroyed before the base fixture tears down, the reverse of SetUp, so that it
    // is gone before anything it was built on is taken away.
    void TearDown() override
    {
        page.reset();
        DataModuleTest::TearDown();
    }

    // Serves the game's sports, using the id as the name too. How many are passed decides the path
    // through the manage entry: with one sport the page chooses it and loads the catalogue, with
    // two it chooses none and leaves the catalogue empty.
    void ServeSports(std::initializer_list<const char *> ids)
    {
        Json rows = Json::array();
        for (const char *id : ids)
            rows.push_back(Row({{"orgid", "GO"}, {"gameid", "1001"}, {"sportid", id}, {"sportname", id}}));
        standIn->OnSql(QStringLiteral("GameID,SportID,SportName from Info_Game_Sports"), StandInReply::Rows(rows));
    }

    // Serves the game's school and county score flags and its name. The flags are text, and an
    // empty string stands for a flag that isn't set. The default name differs from the 演示赛 that
    // tests pass in, so a title shows whether its name came from the caller or from this row.
    void ServeGameRow(const char *school, const char *county, const char *name = "库名")
    {
        standIn->OnSql(QStringLiteral("NeedCountyScore,GameName from Info_Games"),
                       StandInReply::Rows(Json::array(
                           {Row({{"needschoolscore", school}, {"needcountyscore", county}, {"gamename", name}})})));
    }

    // The SQL texts sent since the requests were last cleared, in the order they were recorded.
    // Other interfaces are left out, so a position in this list can be used to compare the order
    // of two queries.
    QStringList Sql() const
    {
        QStringList out;
        for (const auto &r : standIn->Requests())
            if (r.interfaceName == QStringLiteral("APP_Open_Sql"))
                out << r.sql;
        return out;
    }

    // Counts the queries that contain the text. QStringList::filter with a string looks for a
    // plain, case-sensitive substring, so unlike in OnSql the dot in "a.OnlyDocType" is just a dot
    // and brackets need no escape.
    int SqlCount(const QString &part) const { return int(Sql().filter(part).size()); }

    // Finds the calls to the function interfaces by the functitle in their body. The prefix covers
    // both Interface_VRS_Info_Func and Interface_VRS_Arrange_Func, so a test needn't know which of
    // them carries a given function. The is_object test has to stand before value(), which throws
    // on a body that isn't an object.
    std::vector<RecordedRequest> Functitled(const char *title) const
    {
        std::vector<RecordedRequest> out;
        for (const auto &r : standIn->Requests())
            if (r.interfaceName.startsWith(QStringLiteral("Interface_VRS_")) && r.decoded.is_object() &&
                JsonText(r.decoded.value("functitle", Json())) == QString::fromLatin1(title))
                out.push_back(r);
        return out;
    }

    // Manage mode on game 1001 with one sport chosen and its first schedule item clicked.
    void OpenOnScheduleItem()
    {
        // A single sport makes the entry choose it and load the tree. With two sports there would
        // be no node for ClickScheduleItem to reach.
        ServeSports({"SW"});
        ServeGameRow("0", "0");
        page->SetResultDocGame(1001, QStringLiteral("演示赛"));
        page->StartResultControlMode();
        // A failed ASSERT leaves this helper but not the test that called it, so the caller would
        // go on without a clicked item. The check stands before the click because ScheduleItem
        // goes through the tree without looking for null.
        ASSERT_EQ(page->ChosenSportID, QStringLiteral("SW"));
        ClickScheduleItem(0);
    }

    // Here k counts dates, not items: the function takes the first item under the k-th date. That
    // works because SetUp serves one item per date. The lookup starts from the root at each call,
    // so it also finds the new item after a tree reload, when pointers kept from before are no
    // longer valid. The tree must already be loaded.
    QTreeWidgetItem *ScheduleItem(int k)
    {
        // game > sport > date > item
        QTreeWidgetItem *sport = page->treeDocCatalog->topLevelItem(0)->child(0);
        return sport->child(k)->child(0);
    }

    // Makes the item current and calls the page's click handler directly, without a mouse event.
    // It therefore works on a page that isn't shown; tests of real pointer behaviour use
    // QTest::mouseClick or WindowClick instead.
    void ClickScheduleItem(int k)
    {
        page->treeDocCatalog->setCurrentItem(ScheduleItem(k));
        page->treeDocCatalogClick();
    }

    // Writes a small file into the test's work folder and returns its path. The bytes are the same
    // PDF header whatever the extension, so a.xml and d.txt differ from a.pdf in name alone unless
    // the test passes other content.
    QString TempFile(const QString &name, const QByteArray &bytes = "%PDF-1.4")
    {
        const QString path = work.filePath(name);
        WriteBytes(path, bytes);
        return path;
    }

    std::unique_ptr<TFrmResult> page;
};

// ---- shell --------------------------------------------------------------------------------------

TEST_F(ResultPageTest, BothClientsSignWithTheProgramKeys)
{
    for (TSQLServerFunc *client : {page->OnSiteClient.get(), page->DocClient.get()}) {
        client->Inner().TimeoutMs = 5000;
        client->SetUser(QStringLiteral("O1"), QStringLiteral("U1"), QStringLiteral("S1"), QStringLiteral("FP"));
        client->SetGameById(QStringLiteral("GO"), QStringLiteral("1001"), QStringLiteral("SW"));
        // Cleared for each client, so the single post expected below belongs to the client under
        // test and not to the one before it.
        standIn->ClearRequests();
        EXPECT_EQ(client->AddSchedule("甲组", "男子", "100米", "", "", "", "", ""), 0);
        const auto posts = Functitled("add_schedule_data");
        ASSERT_EQ(posts.size(), 1u);
        EXPECT_TRUE(posts[0].signatureOk);
    }
}

TEST_F(ResultPageTest, AccessModeShowsPanelsPerPage)
{
    // SetAccessMode works on the tab that is current when it is called, so the tab is set before
    // the mode throughout this test. In the calls here 3 is the managing mode and 4 the query
    // mode.
    page->TabControl1->setCurrentWidget(page->tabNotice);
    page->SetAccessMode(4);
    // The window isn't shown, and isVisible() is false for a child of a hidden window whatever its
    // own state. isHidden() reports the widget's own flag. Menu actions have no such parent rule,
    // so they can be asked with isVisible().
    EXPECT_TRUE(page->plFunc_Notice->isHidden());
    page->SetAccessMode(3);
    EXPECT_FALSE(page->plFunc_Notice->isHidden());
    page->TabControl1->setCurrentWidget(page->tabResultDoc);
    page->SetAccessMode(4);
    EXPECT_TRUE(page->plDocFunc->isHidden());
    EXPECT_TRUE(page->plResultArrange_Func->isHidden());
    EXPECT_FALSE(page->mTeamScoreSport->isVisible());
    // On the check-in tab the managing mode still keeps the document panel hidden and leaves the
    // title empty: the tab decides before the mode does.
    page->TabControl1->setCurrentWidget(page->CheckIn()->tabVerify);
    page->SetAccessMode(3);
    EXPECT_TRUE(page->plDocFunc->isHidden());
    EXPECT_EQ(page->lbFormTitle->text(), QString());
    // The caption depends on the organisation's function type as well as the notice kind. Type 6
    // with kind 2 gives the text expected below.
    dm->OrgFuncType = 6;
    page->TabControl1->setCurrentWidget(page->tabNotice);
    page->SetNoticeKind(2);
    EXPECT_EQ(page->lbFormTitle->text(), QStringLiteral("基地内部通知发布管理"));
    // A further text is joined to the page's caption with "--". The caption itself stays, so the
    // upload tests can check the part after the separator on its own.
    page->SetFormTitle(QStringLiteral("x"));
    EXPECT_EQ(page->lbFormTitle->text(), QStringLiteral("基地内部通知发布管理--x"));
    EXPECT_EQ(page->lbFormTitle->font().pointSize(), 14);
}

TEST_F(ResultPageTest, HidingStopsTheTimerAndUnticksTheBox)
{
    page->chkAutoSchoolScore->setChecked(true);
    // The timer is started by hand, so both halves of the hide are seen: the running timer stops
    // and the ticked box is cleared. Were the box left ticked, it would claim automatic scoring
    // that no longer runs.
    page->TimerSchoolScore->start();
    page->FormHide();
    EXPECT_FALSE(page->TimerSchoolScore->isActive());
    EXPECT_FALSE(page->chkAutoSchoolScore->isChecked());
    page->FormClose();
    // The form lives on and opens again.
    ServeSports({"SW", "TJ"});
    page->StartResultControlMode();
    EXPECT_EQ(page->TabControl1->currentWidget(), page->tabResultDoc);
}

TEST_F(ResultPageTest, ShellButtonsShowTheirPictures)
{
    // The buttons are found by object name, so renaming one in the form fails at the null check,
    // while a picture that can't be loaded fails at the icon check. The name is printed in both
    // cases.
    for (const char *name :
         {"RectBtClose", "btnOpen_Notice", "btnOpen_CoachPlan", "btnMatchFinger", "btnIDCardQuery"}) {
        auto *button = page->findChild<QAbstractButton *>(QString::fromLatin1(name));
        ASSERT_NE(button, nullptr) << name;
        EXPECT_FALSE(button->icon().isNull()) << name;
    }
}

// The schedule editor's date: typed as before, or picked in the calendar, in the form the save sends.
TEST_F(ResultPageTest, ScheduleDateIsADateEditor)
{
    // The page's field is cast down at run time. The result is null if the form ever goes back to
    // a plain line edit, and the ASSERT stops the test before SetDate would use it.
    auto *date = qobject_cast<DateEdit *>(page->edtScheduleDate);
    ASSERT_NE(date, nullptr);
    date->SetDate(QDate(2026, 7, 1));
    EXPECT_EQ(page->edtScheduleDate->text(), QStringLiteral("2026-07-01"));
}

// ---- entries ------------------------------------------------------------------------------------

TEST_F(ResultPageTest, ControlEntryReadsInOrderAndLoadsASingleSport)
{
    ServeSports({"SW"});
    ServeGameRow("1", "1");
    // The empty name is deliberate: the page then has to take the name from the game row, 库名,
    // which the title checks below expect.
    page->SetResultDocGame(1001, QString());
    standIn->ClearRequests();
    page->StartResultControlMode();
    const QStringList sql = Sql();
    // Position of the first query that contains the text, or -1 when there is none. Positions come
    // from the copy in sql, so they stay put even if the page sends more.
    auto first = [&sql](const char *part) {
        for (int i = 0; i < sql.size(); ++i)
            if (sql[i].contains(QString::fromUtf8(part)))
                return i;
        return -1;
    };
    const int game = first("NeedCountyScore,GameName from Info_Games");
    const int award = first("Info_Game_Award_Event");
    const int sports = first("SportID,SportName from Info_Game_Sports");
    // One chain proves both presence and order. The game query must have been found, and each
    // later position must be larger, so a missing award query gives -1 and fails game < award. The
    // joined SQL is printed to show the actual order.
    EXPECT_TRUE(game >= 0 && game < award && award < sports) << sql.join("\n").toStdString();
    EXPECT_EQ(SqlCount("Info_Staff_Sports"), 0); // power 99: no own-sport look-up
    EXPECT_EQ(page->GameName, QStringLiteral("库名"));
    EXPECT_EQ(page->lbFormTitle->text(), QStringLiteral("库名-综合成绩处理及赛事信息发布控制"));
    // one sport: chosen and loaded with its groups and events
    EXPECT_EQ(page->cmbGameSport->currentIndex(), 0);
    EXPECT_EQ(page->NodeOrgID, QStringLiteral("GO"));
    EXPECT_EQ(page->NodeGameID, QStringLiteral("1001"));
    EXPECT_EQ(SqlCount("GroupName from Info_Game_Sport_Groups"), 1);
    EXPECT_EQ(SqlCount("EventName from Info_Game_Sport_Events"), 1);
    EXPECT_GT(page->treeDocCatalog->topLevelItemCount(), 0);
    EXPECT_TRUE(page->dtResultDoc->isEnabled());
    EXPECT_TRUE(page->mSumScoreCounty->isVisible());
    EXPECT_TRUE(page->btnAddSchedule->isEnabled());
    // Adding is possible as soon as a sport is loaded, but deleting needs a schedule item, and
    // none has been clicked yet.
    EXPECT_FALSE(page->btnDeleteSchdule->isEnabled());
    EXPECT_EQ(page->cmbImportType->currentIndex(), 0);
}

TEST_F(ResultPageTest, AnOrganisationTheCentralHostDoesNotKnowIsSaid)
{
    ServeSports({"SW"});
    ServeGameRow("0", "0");
    // Known: nothing to say. Unknown: one message as each entry binds the documents client.
    for (const bool known : {true, false}) {
        SCOPED_TRACE(known ? "known" : "unknown");
        // The known pass has to come first: the empty reply registered here stays in force for the
        // rest of the test, and nothing puts the good organisation row back.
        if (!known)
            standIn->OnSql(QStringLiteral("from Info_Org"), StandInReply::Rows(Json::array()));
        for (const bool manage : {true, false}) {
            // Cleared before each entry, so the count of 1 below means one message for this entry.
            // Without it the second entry would also see the message of the first.
            dialogs->messages.clear();
            page->SetResultDocGame(1001, QStringLiteral("演示赛"));
            if (manage)
                page->StartResultControlMode();
            else
                page->StartResultQueryMode();
            EXPECT_EQ(page->DocClient->IsOrgSet(), known);
            EXPECT_EQ(dialogs->messages.count(QStringLiteral("机构代码错误！")), known ? 0 : 1)
                << dialogs->messages.join('|').toStdString();
        }
    }
}

TEST_F(ResultPageTest, ControlEntryVisibilityByPowerAndGameFlags)
{
    ServeSports({"SW", "TJ"});
    struct Case
    {
        int power;
        const char *school, *county;
        bool autoBox, schoolItem, countyItems;
    };
    // The automatic scoring box needs both power 99 and a school flag of "1": the second row has
    // the flag but power 98 and gets no box. The school item follows the school flag alone, and
    // the county items follow the county flag alone. A blank flag acts like "0".
    const Case cases[] = {
        {99, "1", "1", true, true, true},
        {98, "1", "0", false, true, false},
        {99, "0", "", false, false, false},
        {99, "", "1", false, false, true},
    };
    for (const Case &c : cases) {
        SCOPED_TRACE(QStringLiteral("%1 %2 %3").arg(c.power).arg(c.school, c.county).toStdString());
        dm->UserPower = c.power;
        ServeGameRow(c.school, c.county);
        page->StartResultControlMode();
        // The box is a widget in a window that isn't shown, so its own hidden flag is read. The
        // three entries after it are actions and can be asked directly.
        EXPECT_EQ(!page->chkAutoSchoolScore->isHidden(), c.autoBox);
        EXPECT_EQ(page->mSchoolScore->isVisible(), c.schoolItem);
        EXPECT_EQ(page->mPrnScoreCounty->isVisible(), c.countyItems);
        EXPECT_EQ(page->mSumScoreCounty->isVisible(), c.countyItems);
        // two sports: none chosen, nothing loaded
        EXPECT_EQ(page->cmbGameSport->count(), 2);
        EXPECT_EQ(page->cmbGameSport->currentIndex(), -1);
        EXPECT_EQ(page->treeDocCatalog->topLevelItemCount(), 0);
    }
}

TEST_F(ResultPageTest, OwnSportRestrictionAndStaffType27)
{
    ServeSports({"SW", "TJ"});
    ServeGameRow("0", "0");
    dm->UserPower = 6;
    // The quote in the staff id checks the escaping: in the SQL expected below, S'1 has to appear
    // as 'S''1'.
    dm->StaffID = QStringLiteral("S'1");
    // The page first counts the sports listed for this person. A count of 2 makes the sport query
    // limit itself to that list through a subselect, and the count of 0 served further down leaves
    // that limit out.
    standIn->OnSql(QStringLiteral("Count\\(\\*\\) as Counts from Info_Staff_Sports"),
                   StandInReply::Rows(Json::array({Row({{"counts", "2"}})})));
    page->StartResultControlMode();
    EXPECT_EQ(Sql()
                  .filter("SportEnroll in ( select distinct SportName from  Info_Staff_Sports  where OrgID='GO'  "
                          "and StaffID='S''1'")
                  .size(),
              1);
    standIn->ClearRequests();
    standIn->OnSql(QStringLiteral("Count\\(\\*\\) as Counts from Info_Staff_Sports"),
                   StandInReply::Rows(Json::array({Row({{"counts", "0"}})})));
    // With staff type 27 and no listed sports, the restriction comes from the data module's Sport,
    // compared directly. The expected texts copy the query's double spaces, so a change in its
    // spacing fails here.
    dm->UserFlag = 27;
    dm->Sport = QStringLiteral("游泳");
    page->StartResultControlMode();
    EXPECT_EQ(Sql().filter("and SportEnroll='游泳'  order by").size(), 1);
}

TEST_F(ResultPageTest, QueryEntryByArrangedSportCount)
{
    ServeSports({"SW", "TJ"});
    ServeGameRow("1", "0");
    page->SetResultDocGame(1001, QStringLiteral("演示赛"));
    // The two values sit on either side of a limit. With 5 arranged sports the query entry loads
    // the whole catalogue at once and leaves the sport box empty; with 6 it fills the box with the
    // served sports and loads no catalogue until one is picked.
    for (int n : {5, 6}) {
        SCOPED_TRACE(n);
        standIn->OnSql(QStringLiteral("Count\\(distinct SportID\\)"),
                       StandInReply::Rows(Json::array({Row({{"counts", n == 5 ? "5" : "6"}})})));
        // Emptied by hand, so the count of 0 or 2 checked below is the work of this entry and not
        // left over from another.
        page->cmbGameSport->clear();
        page->StartResultQueryMode();
        EXPECT_EQ(page->AccessMode, 4);
        EXPECT_EQ(page->lbFormTitle->text(), QStringLiteral("演示赛-综合成绩及赛事信息发布查询"));
        // a county flag of "0" asks for no county tables
        EXPECT_FALSE(page->mPrnScoreCounty->isVisible());
        EXPECT_FALSE(page->btnAddSchedule->isEnabled());
        EXPECT_EQ(page->EditorSportID, QStringLiteral("XX"));
        if (n == 5) {
            EXPECT_EQ(page->cmbGameSport->count(), 0);
            EXPECT_GT(page->treeDocCatalog->topLevelItemCount(), 0);
        } else {
            EXPECT_EQ(page->cmbGameSport->count(), 2);
            EXPECT_EQ(page->treeDocCatalog->topLevelItemCount(), 0);
        }
    }
    page->SetResultDocGame(1001, QString());
    // With no name from the caller and no game row either, there is nothing to put in front of the
    // caption.
    standIn->OnSql(QStringLiteral("NeedCountyScore,GameName from Info_Games"), StandInReply::Rows(Json::array()));
    page->StartResultQueryMode();
    // Without a game name the caption stands alone, not behind a separator.
    EXPECT_EQ(page->lbFormTitle->text(), QStringLiteral("综合成绩及赛事信息发布查询"));
}

// ---- catalogue -----------------------------------------------------------------------------------

TEST_F(ResultPageTest, TreeClicksSetTheSelectionAndReadTheScheduleOnce)
{
    // The served gender is a lower-case "m", and the editor has to show 男子 for it. The final flag
    // "1" has to tick the box.
    standIn->OnSql(QStringLiteral("GroupGender"), StandInReply::Rows(Json::array({Row({{"groupgender", "m"},
                                                                                       {"groupname", "甲组"},
                                                                                       {"eventname", "100米"},
                                                                                       {"round", "预赛"},
                                                                                       {"isschedulefinal", "1"}})})));
    // Two documents that differ in both type and status: row 0 is type 16 with status 11, row 1 is
    // type 31 with status 1. The menu checks below depend on that difference.
    standIn->OnSql(QStringLiteral("IRS_Processing_Docs"),
                   StandInReply::Rows(Json::array({DocRow("16", "11"), DocRow("31", "1")})));
    standIn->On(QStringLiteral("APP_Get_RankList_Data"),
                StandInReply::Rows(Json::array({Row({{"title", "第1名"}}), Row({{"title", "第2名"}})})));
    OpenOnScheduleItem();
    EXPECT_EQ(page->NodeScheduleID, QStringLiteral("2001"));
    EXPECT_EQ(page->lbGameName->text(), QStringLiteral("演示赛【游泳】"));
    EXPECT_EQ(page->NodeScheduleNo, 2001);
    EXPECT_EQ(page->NodeGameDate, QStringLiteral("2026-07-01"));
    // The document's own schedule key stays at "-1" while an item is chosen but none of its
    // documents is, even though NodeScheduleID is already set.
    EXPECT_EQ(page->DocScheduleID, QStringLiteral("-1"));
    EXPECT_EQ(page->edtScheduleGender->currentText(), QStringLiteral("男子"));
    EXPECT_TRUE(page->chkScheduleIsFinal->isChecked());
    EXPECT_EQ(page->ListSchdules->count(), 2);
    EXPECT_EQ(page->ListResults->count(), 2);
    EXPECT_TRUE(page->dtResultDoc2->isEnabled());
    EXPECT_TRUE(page->btnDeleteSchdule->isEnabled());
    // Clicking the item already shown sends no second schedule query, so the count stays at 1. The
    // click on the other item below raises it to 2.
    ClickScheduleItem(0);
    EXPECT_EQ(SqlCount("GroupGender"), 1);
    ClickScheduleItem(1);
    EXPECT_EQ(SqlCount("GroupGender"), 2);

    // a document click takes its keys and prepares the menu
    page->ListSchdulesItemClick(page->ListSchdules->item(1));
    EXPECT_EQ(page->DocType, QStringLiteral("31"));
    EXPECT_EQ(page->DocStatus, 1);
    EXPECT_TRUE(page->mResultDoc_Download->isEnabled());
    EXPECT_TRUE(page->mResultDoc_Confirm->isVisible());
    // The rank rows belong to the type 16 document. Choosing the type 31 one empties the result
    // list, and going back to type 16 below fills it with the two served rows again.
    EXPECT_EQ(page->ListResults->count(), 0);
    page->ListSchdulesItemClick(page->ListSchdules->item(0));
    EXPECT_FALSE(page->mResultDoc_Download->isEnabled());
    EXPECT_TRUE(page->mRankList_Cancel->isVisible());
    EXPECT_EQ(page->ListResults->count(), 2);

    // the game item clears the node but keeps the sport's name
    page->treeDocCatalog->setCurrentItem(page->treeDocCatalog->topLevelItem(0));
    // Choosing the game node clears the sport id and the document list and closes the item's drop
    // target. The sport name is kept, so a check on NodeSportName can't tell whether a sport is
    // chosen.
    page->treeDocCatalogClick();
    EXPECT_TRUE(page->NodeSportID.isEmpty());
    EXPECT_EQ(page->NodeSportName, QStringLiteral("游泳"));
    EXPECT_EQ(page->ListSchdules->count(), 0);
    EXPECT_FALSE(page->dtResultDoc2->isEnabled());
    EXPECT_EQ(page->lbTarget1_Title->text(), QStringLiteral("未选定日程项"));
}

// The catalogue's tree and document list highlight what the page shows. A node's documents come
// with none chosen, so none is highlighted; the document chosen keeps its highlight as its list is
// read again. A node clicked over a typed schedule item and kept at the question leaves the item
// shown highlighted, and so does the tree read anew once the item is saved.
TEST_F(ResultPageTest, TheCatalogueHighlightsWhatThePageShowsAfterARefusalAndAReload)
{
    standIn->OnSql(QStringLiteral("GroupGender"),
                   StandInReply::Rows(Json::array({Row(
                       {{"groupgender", "m"}, {"groupname", "甲组"}, {"eventname", "100米"}, {"round", "预赛"}})})));
    standIn->OnSql(QStringLiteral("IRS_Processing_Docs"),
                   StandInReply::Rows(Json::array({DocRow("16", "1"), DocRow("31", "11")})));
    standIn->On(QStringLiteral("APP_Add_VRS_RankList"), StandInReply::Code(0));
    OpenOnScheduleItem();
    // The wrapper is needed because an ASSERT inside the helper leaves the helper alone. The real
    // clicks below need a page laid out on screen, as item rectangles are taken from the viewport.
    ASSERT_NO_FATAL_FAILURE(ShowResultPageOn(page.get(), page->tabResultDoc));
    QCoreApplication::processEvents();
    QListWidget *docs = page->ListSchdules;
    ASSERT_EQ(docs->count(), 2);
    EXPECT_EQ(docs->currentRow(), -1) << "no document is chosen yet";
    EXPECT_TRUE(docs->selectedItems().isEmpty());

    const QRect second = docs->visualItemRect(docs->item(1));
    QTest::mouseClick(docs->viewport(), Qt::LeftButton, {}, QPoint(second.left() + 10, second.center().y()));
    ASSERT_EQ(page->DocType, QStringLiteral("31"));
    // The reads made so far are noted and the next check asks for one more, so the test doesn't
    // depend on how many queries opening the item took.
    const int reads = SqlCount(QStringLiteral("IRS_Processing_Docs"));
    page->mRankListFromResultClick();
    QCoreApplication::processEvents();
    ASSERT_EQ(SqlCount(QStringLiteral("IRS_Processing_Docs")), reads + 1);
    EXPECT_EQ(docs->currentRow(), 1) << "the document chosen, read again";
    EXPECT_EQ(docs->selectedItems(), QList<QListWidgetItem *>{docs->item(1)});

    QTreeWidget *tree = page->treeDocCatalog;
    page->mSchduleModifyClick();
    ASSERT_TRUE(page->plResultDoc_ArrangeInfo->isEnabled());
    page->edtScheduleVenue->setFocus();
    QTest::keyClicks(page->edtScheduleVenue, QStringLiteral("Hall 1"));
    // One prepared answer for the one question expected. No keeps the typed text, so the page has
    // to stay on item 2001 although the pointer went down on 2002.
    dialogs->answers = {DialogService::No};
    // The item is scrolled into view first: its rectangle could otherwise lie outside the
    // viewport, and a click there would miss it.
    tree->scrollToItem(ScheduleItem(1));
    QTest::mouseClick(tree->viewport(), Qt::LeftButton, {}, tree->visualItemRect(ScheduleItem(1)).center());
    EXPECT_EQ(dialogs->questions.size(), 1);
    EXPECT_EQ(page->NodeScheduleID, QStringLiteral("2001"));
    EXPECT_EQ(tree->currentItem(), ScheduleItem(0)) << "否 keeps the item shown and its highlight";
    EXPECT_EQ(page->edtScheduleVenue->text(), QStringLiteral("Hall 1"));

    page->btnSaveScheduleClick();
    ASSERT_FALSE(page->plResultDoc_ArrangeInfo->isEnabled());
    // Lets queued events run before the highlight is read, because a view may still change its
    // current item once control is back in the event loop. ScheduleItem(0) then looks up the item
    // of the reloaded tree, not the old one.
    QCoreApplication::processEvents();
    EXPECT_EQ(page->NodeScheduleID, QStringLiteral("2001"));
    EXPECT_EQ(tree->currentItem(), ScheduleItem(0)) << "the tree read anew highlights the item shown";
    EXPECT_TRUE(ScheduleItem(0)->isSelected());
    EXPECT_TRUE(ShownEntries::HighlightsAstray().isEmpty());
}

TEST_F(ResultPageTest, DocumentMenuOpensRightOfThePointer)
{
    standIn->OnSql(QStringLiteral("IRS_Processing_Docs"), StandInReply::Rows(Json::array({DocRow("31", "11")})));
    OpenOnScheduleItem();
    // The menu opens 10 pixels to the right of the given point: x 30 becomes 40 and y stays at 12.
    // The double click on the panel below uses 20 pixels instead, so a stored mouse x of 5 becomes
    // 25.
    page->ListSchdulesButtonClick(QPoint(30, 12));
    EXPECT_EQ(page->LastMenuPos, page->ListSchdules->viewport()->mapToGlobal(QPoint(40, 12)));
    // The menu is closed before the next step, since an open popup takes the mouse and keyboard
    // input meant for the widgets under it.
    page->pmFunc_ResultDoc->hide();
    page->ListMouseX = 5;
    page->ListMouseY = 6;
    page->Panel1DblClick();
    EXPECT_EQ(page->LastMenuPos, page->Panel1->mapToGlobal(QPoint(25, 6)));
    page->pmFunc_Schedule->hide();
}

TEST_F(ResultPageTest, TheRowMenuActsOnTheRowItWasOpenedOn)
{
    standIn->OnSql(QStringLiteral("IRS_Processing_Docs"),
                   StandInReply::Rows(Json::array({DocRow("16", "1"), DocRow("31", "11")})));
    OpenOnScheduleItem();
    ASSERT_NO_FATAL_FAILURE(ShowResultPageOn(page.get(), page->tabResultDoc));
    QListWidget *list = page->ListSchdules;
    ASSERT_EQ(list->count(), 2);
    auto *delegate = list->findChild<ListItemDelegate *>();
    ASSERT_NE(delegate, nullptr);
    // A view normally hands these options to the delegate when it paints. Here they are filled in
    // by hand so that ButtonRect gives the same rectangle. initFrom sets rect to that of the whole
    // viewport, so the row's own rectangle has to be assigned after it.
    QStyleOptionViewItem option;
    option.initFrom(list->viewport());
    option.rect = list->visualItemRect(list->item(1));
    option.font = list->font();
    option.widget = list;
    const QRect button = delegate->ButtonRect(option, list->model()->index(1, 0));
    ASSERT_FALSE(button.isNull());

    // The second row's 操作 button, that row never clicked: its menu downloads that row's document.
    QTest::mouseClick(list->viewport(), Qt::LeftButton, Qt::NoModifier, button.center());
    ASSERT_TRUE(page->pmFunc_ResultDoc->isVisible());
    page->pmFunc_ResultDoc->hide();
    EXPECT_EQ(page->DocType, QStringLiteral("31"));
    standIn->ClearRequests();
    standIn->On(
        QStringLiteral("APP_Get_Result_Doc"),
        StandInReply::Rows(Json::array({Row({{"returndoc", "0"}, {"docurl", "https://r.example.org/b.pdf"}})})));
    page->mResultDoc_Download->trigger();
    const auto sent = RequestsOf(QStringLiteral("APP_Get_Result_Doc"));
    ASSERT_EQ(sent.size(), 1u);
    // The end of the address spells out the document: organisation, game, sport, schedule item and
    // then the type. A 31 shows that the second row was used; the first row would have given 16.
    EXPECT_TRUE(sent[0].suffix.endsWith(QStringLiteral("GO/1001/SW/2001/31/0/1"))) << sent[0].suffix.toStdString();
    EXPECT_EQ(opened, QStringList{"https://r.example.org/b.pdf"});
}

// A right click on a catalogue item other than the one shown opens its menu and chooses nothing: a
// menu closed with Esc leaves the item shown and reads nothing; a printout picked chooses the item
// under the pointer first, so the menu prints for it. One on the shown item keeps the document chosen.
TEST_F(ResultPageTest, TheCatalogueMenuOpensOnTheItemUnderThePointer)
{
    standIn->OnSql(QStringLiteral("IRS_Processing_Docs"),
                   StandInReply::Rows(Json::array({DocRow("16", "1"), DocRow("31", "11")})));
    OpenOnScheduleItem();
    ASSERT_NO_FATAL_FAILURE(ShowResultPageOn(page.get(), page->tabResultDoc));
    QTreeWidget *tree = page->treeDocCatalog;
    // The click goes through WindowClick rather than straight to a handler, so the path from the
    // pointer to the opened menu is part of the test.
    auto rightClickAt = [tree](QPoint at) { WindowClick(tree->viewport(), at, Qt::RightButton); };
    auto rightClick = [tree, rightClickAt](QTreeWidgetItem *item) {
        tree->scrollToItem(item);
        rightClickAt(tree->visualItemRect(item).center());
    };
    ASSERT_EQ(page->NodeScheduleID, QStringLiteral("2001"));
    // The current item and the number of requests are noted before the menu opens. Both must be
    // unchanged after Esc, which shows that opening the menu neither chose the item nor read
    // anything for it.
    QTreeWidgetItem *shown = tree->currentItem();
    const size_t sent = standIn->RequestCount();
    rightClick(ScheduleItem(1));
    ASSERT_TRUE(page->pmReport->isVisible());
    QTest::keyClick(page->pmReport, Qt::Key_Escape);
    EXPECT_FALSE(page->pmReport->isVisible());
    EXPECT_EQ(page->NodeScheduleID, QStringLiteral("2001"));
    EXPECT_EQ(tree->currentItem(), shown);
    EXPECT_EQ(standIn->RequestCount(), sent);

    QAction *printout = nullptr;
    // Takes the first entry a user could pick directly: visible, enabled, and neither a separator
    // nor the head of a submenu. The test thus names no particular printout and keeps working if
    // the menu is reordered.
    for (QAction *item : page->pmReport->actions())
        if (!printout && item->isVisible() && item->isEnabled() && !item->isSeparator() && !item->menu())
            printout = item;
    ASSERT_NE(printout, nullptr);
    QString printedFor;
    // Records the chosen item at the moment the action fires, not after the menu is done. A page
    // that printed first and chose the item afterwards would leave 2001 here instead of 2002.
    QObject::connect(printout, &QAction::triggered, page.get(), [&] { printedFor = page->NodeScheduleID; });
    rightClick(ScheduleItem(1));
    ASSERT_TRUE(page->pmReport->isVisible());
    QTest::mouseClick(page->pmReport, Qt::LeftButton, {}, page->pmReport->actionGeometry(printout).center());
    EXPECT_EQ(printedFor, QStringLiteral("2002"));
    EXPECT_EQ(page->NodeScheduleID, QStringLiteral("2002"));
    EXPECT_EQ(page->NodeGameDate, QStringLiteral("2026-07-02"));
    EXPECT_EQ(page->lbTarget1_Title->text(), ScheduleItem(1)->text(0));

    // The second document of the item clicked, then the item's own menu: the document stays chosen.
    QListWidget *list = page->ListSchdules;
    ASSERT_EQ(list->count(), 2);
    const QRect row = list->visualItemRect(list->item(1));
    QTest::mouseClick(list->viewport(), Qt::LeftButton, {}, QPoint(row.left() + 10, row.center().y()));
    ASSERT_EQ(page->DocType, QStringLiteral("31"));
    // The item clicked next is the one already shown, so its menu must not read the document list
    // again. A new read would drop the chosen document, and the type would no longer be 31.
    const int reads = SqlCount(QStringLiteral("IRS_Processing_Docs"));
    rightClick(ScheduleItem(1));
    ASSERT_TRUE(page->pmReport->isVisible());
    page->pmReport->hide();
    EXPECT_EQ(SqlCount(QStringLiteral("IRS_Processing_Docs")), reads);
    EXPECT_EQ(page->DocType, QStringLiteral("31"));

    // Below the last node there is no menu, and the item shown keeps its highlight.
    const QPoint below(20, tree->viewport()->height() - 3);
    // Guards the test itself: three pixels above the bottom edge is empty ground only while the
    // tree is short. If the tree ever fills the viewport, this stops the test instead of letting
    // it check the wrong thing.
    ASSERT_EQ(tree->itemAt(below), nullptr);
    rightClickAt(below);
    EXPECT_FALSE(page->pmReport->isVisible());
    page->pmReport->hide();
    EXPECT_EQ(tree->currentItem(), ScheduleItem(1));
    EXPECT_TRUE(ScheduleItem(1)->isSelected());
    EXPECT_EQ(page->NodeScheduleID, QStringLiteral("2002"));
}

TEST_F(ResultPageTest, DownloadSavesInTheGamesFolderAndOpens)
{
    standIn->OnSql(QStringLiteral("IRS_Processing_Docs"), StandInReply::Rows(Json::array({DocRow("31", "11")})));
    OpenOnScheduleItem();
    page->ListSchdulesItemClick(page->ListSchdules->item(0));
    const QByteArray pdf = "%PDF-1.4 demo";
    // One reply of the download service with what must come of it. An empty saved name means no
    // file is checked, and an empty opened text means nothing may have been passed to the opener.
    struct Case
    {
        Json row;
        QString saved;  // file expected in the game's folder ("" none)
        QString opened; // what the opener got ("" nothing)
    };
    const QString exportDir = QDir(DocsDir()).filePath(QStringLiteral("演示赛"));
    // The four rows cover a link that is opened as it stands, a file reply without content that
    // opens nothing, a file that is saved and opened, and a file name with a path in it. For the
    // last, "../x.desktop" has to be saved as "_x.desktop" inside the game's folder, and the
    // folder is opened instead of the file.
    const Case cases[] = {
        {Row({{"returndoc", "0"}, {"docurl", "https://r.example.org/a.pdf"}}), "", "https://r.example.org/a.pdf"},
        {Row({{"returndoc", "1"}, {"filename", "报告.pdf"}}), "", ""},
        {Row({{"returndoc", "1"}, {"filename", "报告.pdf"}}), "报告.pdf",
         QUrl::fromLocalFile(exportDir + "/报告.pdf").toString()},
        // Saved but not a kind to open: the folder opens instead.
        {Row({{"returndoc", "1"}, {"filename", "../x.desktop"}}), "_x.desktop",
         QUrl::fromLocalFile(exportDir).toString()},
    };
    int k = 0;
    // Taken by value, because the loop adds the content to the row and the table is const.
    for (Case c : cases) {
        SCOPED_TRACE(k);
        // The test uses the old value of k, so rows 0 and 1 stay without content while rows 2 and
        // 3 get the base64 of the PDF bytes. Inserting a row at the top of the table would shift
        // which ones get it.
        if (k++ >= 2)
            c.row["content"] = pdf.toBase64().toStdString();
        opened.clear();
        standIn->ClearRequests();
        standIn->On(QStringLiteral("APP_Get_Result_Doc"), StandInReply::Rows(Json::array({c.row})));
        page->mResultDoc_DownloadClick();
        const auto sent = RequestsOf(QStringLiteral("APP_Get_Result_Doc"));
        ASSERT_EQ(sent.size(), 1u);
        EXPECT_TRUE(sent[0].suffix.endsWith(QStringLiteral("GO/1001/SW/2001/31/0/1"))) << sent[0].suffix.toStdString();
        if (!c.saved.isEmpty()) {
            EXPECT_EQ(ReadBytes(exportDir + u'/' + c.saved), pdf);
        }
        EXPECT_EQ(opened, c.opened.isEmpty() ? QStringList() : QStringList{c.opened});
        EXPECT_EQ(page->lbFormTitle->text(), QStringLiteral("竞赛成绩文档管理"));
    }
    // The bare name must not turn up in the work folder, as it could if the "../" in the served
    // name had been followed.
    EXPECT_FALSE(QFileInfo::exists(work.filePath(QStringLiteral("x.desktop"))));
    standIn->On(QStringLiteral("APP_Get_Result_Doc"), StandInReply::Code(-3, QStringLiteral("文档不存在")));
    page->mResultDoc_DownloadClick();
    EXPECT_EQ(dialogs->messages.last(), QStringLiteral("文档不存在"));
}

// ---- schedule editor -------------------------------------------------------------------------------

TEST_F(ResultPageTest, ScheduleSaveSendsTrimmedTextsWithTheFreshPass)
{
    OpenOnScheduleItem();
    page->btnAddScheduleClick();
    EXPECT_TRUE(page->plResultDoc_ArrangeInfo->isEnabled());
    EXPECT_TRUE(page->btnSaveSchedule->isEnabled());
    page->edtScheduleGender->setEditText(QStringLiteral(" 男子 "));
    page->edtScheduleGroup->setEditText(QStringLiteral("甲组 "));
    page->edtScheduleEvent->setEditText(QStringLiteral(" 100米"));
    page->edtScheduleDate->setText(QStringLiteral(" 2026-07-05"));
    // The pass changes after the editor was opened. A page that had kept FP1 from earlier would
    // send that, so finding FRESH in the request shows that the pass is fetched when the save is
    // made.
    ServeFunctionPass(QStringLiteral("FRESH"));
    standIn->ClearRequests();
    page->btnSaveScheduleClick();
    const auto saves = Functitled("add_schedule_data");
    ASSERT_EQ(saves.size(), 1u);
    EXPECT_EQ(JsonText(saves[0].decoded["testmode"]), QStringLiteral("9"));
    EXPECT_EQ(JsonText(saves[0].decoded["functionpass"]), QStringLiteral("FRESH"));
    // The whole body is searched for the gender with its leading space, so an untrimmed value
    // would be found in whichever field carried it. The other fields are typed with stray spaces
    // too, but this check looks at the gender.
    const std::string text = DumpJson(saves[0].decoded);
    EXPECT_EQ(text.find(" 男子"), std::string::npos);
    EXPECT_FALSE(page->plResultDoc_ArrangeInfo->isEnabled());
    EXPECT_FALSE(page->btnSaveSchedule->isEnabled());

    // blanks: nothing sent, nothing said; a refusal keeps the editor
    page->btnAddScheduleClick();
    // The editor was opened anew and left blank. Cleared here, the record shows that a save
    // without its texts stops before it reaches the service, and does so without a message.
    standIn->ClearRequests();
    page->btnSaveScheduleClick();
    EXPECT_TRUE(Functitled("add_schedule_data").empty());
    EXPECT_TRUE(dialogs->messages.isEmpty());
    page->edtScheduleGender->setEditText(QStringLiteral("女子"));
    page->edtScheduleGroup->setEditText(QStringLiteral("乙组"));
    page->edtScheduleEvent->setEditText(QStringLiteral("跳远"));
    // Both function interfaces are made to refuse, so the test holds whichever of them the save
    // goes through. After the refusal the service's text is shown and the editor stays open with
    // what was typed.
    standIn->On(QStringLiteral("Interface_VRS_Info_Func"), StandInReply::Code(-5, QStringLiteral("日程重复")));
    standIn->On(QStringLiteral("Interface_VRS_Arrange_Func"), StandInReply::Code(-5, QStringLiteral("日程重复")));
    page->btnSaveScheduleClick();
    EXPECT_EQ(dialogs->messages, QStringList{"日程重复"});
    EXPECT_TRUE(page->plResultDoc_ArrangeInfo->isEnabled());
}

TEST_F(ResultPageTest, ScheduleDeletePaths)
{
    OpenOnScheduleItem();
    standIn->On(QStringLiteral("APP_Delete_VRS_Schedule"), StandInReply::Code(0));
    // The same command runs twice. The No has to stop it before a request is made; the Yes then
    // has to send exactly one.
    dialogs->answers = {DialogService::No};
    standIn->ClearRequests();
    page->mScheduleDeleteClick();
    EXPECT_TRUE(RequestsOf(QStringLiteral("APP_Delete_VRS_Schedule")).empty());
    dialogs->answers = {DialogService::Yes};
    page->mScheduleDeleteClick();
    const auto sent = RequestsOf(QStringLiteral("APP_Delete_VRS_Schedule"));
    ASSERT_EQ(sent.size(), 1u);
    // The last six parts of the address are compared as a list, so the empty fifth part counts as
    // well. The third joins the session and the function pass with a bar, S1|FP1, where FP1 is the
    // pass served in SetUp.
    const QStringList parts = sent[0].suffixParts.mid(sent[0].suffixParts.size() - 6);
    EXPECT_EQ(parts, (QStringList{"GO", "1001", "S1|FP1", "SW", "", "2001"}));

    standIn->ClearRequests();
    dialogs->answers = {DialogService::Yes};
    page->btnDeleteSchduleClick();
    // The button deletes through another route than the menu: a function call with the pass in its
    // body, not a part of the address. Each route needs its own check.
    const auto deletes = Functitled("delete_vrs_schedule");
    ASSERT_EQ(deletes.size(), 1u);
    EXPECT_EQ(JsonText(deletes[0].decoded["functionpass"]), QStringLiteral("FP1"));
    EXPECT_GT(SqlCount("a.OnlyDocType"), 0); // the tree was reloaded
}

// ---- uploads ----------------------------------------------------------------------------------------

TEST_F(ResultPageTest, DropsAreJudgedByTheFirstFile)
{
    // The first file alone decides and its extension is compared without regard to case: a.PDF
    // passes with b.txt behind it, while b.txt in front refuses a.pdf. Passing here doesn't mean
    // the page will upload the file, as the xml dropped below shows.
    EXPECT_TRUE(page->DropAccepted({"/x/a.xml"}));
    EXPECT_TRUE(page->DropAccepted({"/x/a.PDF", "/x/b.txt"}));
    EXPECT_FALSE(page->DropAccepted({"/x/b.txt", "/x/a.pdf"}));
    page->dtResultDocDragDrop({TempFile("a.xml")});
    EXPECT_EQ(dialogs->messages, QStringList{"暂不支持该类文档上传！"});
    // no schedule item: the item target stays silent
    page->dtResultDoc2DragDrop({TempFile("a.pdf")});
    EXPECT_EQ(dialogs->messages.size(), 1);
    page->dtResultDocDragDrop({work.filePath("missing.pdf")});
    EXPECT_EQ(page->lbFormTitle->text(), QStringLiteral("竞赛成绩文档查询--上传文件不存在！"));
    // A record-break sheet goes to its importer, which cannot open this placeholder.
    page->dtResultDocDragDrop({TempFile("田径破记录表-0801.xlsx")});
    EXPECT_EQ(dialogs->messages.last(), QStringLiteral("打开Excel文件出错!"));
}

TEST_F(ResultPageTest, DroppedRecordBreakAndBonusSheetsReachTheService)
{
    OpenOnScheduleItem();
    standIn->On(QStringLiteral("APP_Add_VRS_RecordList"),
                StandInReply::Rows(Json::array({Row({{"schduleid", "2001"}})})));
    // needsumscore "0" tells the page that no scoring has to follow. That is why the list of calls
    // checked below ends with the confirmation.
    standIn->On(QStringLiteral("APP_Confirm_VRS_ResultDoc"),
                StandInReply::Rows(Json::array({Row({{"needsumscore", "0"}})})));
    standIn->On(QStringLiteral("APP_Add_Game_AwardScore"), StandInReply::Result({{"Ret", "0"}}));
    standIn->ClearRequests();
    const QString records = work.filePath(QStringLiteral("游泳破纪录表-2026.xlsx"));
    ASSERT_TRUE(WriteSheetRows(records, {{"单位", "姓名", "性别", "项目", "成绩", "纪录类别"},
                                         {"一中", "张三", "男", "50米自由泳", "25.01", "市纪录"}}));
    // A drop on the widget itself, so the way from the drop event to the importer is covered along
    // with the import.
    DropFiles(page->dtResultDoc, {records});
    const auto adds = standIn->Requests();
    QStringList names;
    // SQL reads are left out, so the list holds just the calls that change something, each with
    // the keys it was sent for. Comparing the list as a whole checks the order too: the row is
    // added first and then its schedule confirmed.
    for (const auto &r : adds)
        if (r.interfaceName.startsWith(QStringLiteral("APP_")) && r.interfaceName != u"APP_Open_Sql")
            names << r.interfaceName + u':' + JsonText(r.decoded.value("orgid", Json())) + u'/' +
                         JsonText(r.decoded.value("gameid", Json())) + u'/' +
                         JsonText(r.decoded.value("sportid", Json()));
    EXPECT_EQ(names, (QStringList{"APP_Add_VRS_RecordList:GO/1001/SW", "APP_Confirm_VRS_ResultDoc:GO/1001/SW"}));
    EXPECT_EQ(page->lbTarget1_Title->text(), QStringLiteral("已完成上传，已导入1行，已确认1个项目"));
    // The catalogue is read again after the import.
    EXPECT_GT(SqlCount("a.OnlyDocType"), 0);

    // A bonus table asks first; its rows go for the logged-in organisation.
    const QString bonus = work.filePath(QStringLiteral("团体加分表-2026.xlsx"));
    ASSERT_TRUE(WriteSheetRows(bonus, {{"单位", "大赛分", "金牌"}, {"一中", "5", "1"}}));
    dialogs->answers = {DialogService::Yes};
    DropFiles(page->dtResultDoc, {bonus});
    const auto awards = standIn->Requests();
    std::vector<Json> bodies;
    for (const auto &r : awards)
        if (r.interfaceName == u"APP_Add_Game_AwardScore")
            bodies.push_back(r.decoded);
    ASSERT_EQ(bodies.size(), 1u);
    // The whole body is compared as text, so the order of the keys matters as well as their
    // values. The organisation is O1, the one logged in, where the record rows above went for GO,
    // the game's. The empty sport is sent as an empty text, not left out.
    EXPECT_EQ(DumpJson(bodies[0]), R"({"orgid":"O1","gameid":"1001","listtype":"0","delegation":"一中","sport":"",)"
                                   R"("score":"5","golden":"1","functionpass":"FP1"})");
    EXPECT_EQ(page->lbTarget1_Title->text(), QStringLiteral("已完成上传，已导入1行"));
    EXPECT_TRUE(dialogs->messages.isEmpty()) << dialogs->messages.join('|').toStdString();
}

// A bonus table dropped on a slow service, ended every way a user ends it: its line in the label
// counts the rows that went in and names those never sent; nothing goes after the row on its
// way, and the catalogue of a page closed or left is not read again.
TEST_F(ResultPageTest, ADroppedSheetStoppedLeavesTheCatalogueUnread)
{
    OpenOnScheduleItem();
    // Each answer is held back for 80 ms, which leaves time for the run to be ended while the
    // first row is still on its way.
    standIn->On(QStringLiteral("APP_Add_Game_AwardScore"), StandInReply::Result({{"Ret", "0"}}).After(80));
    const QString bonus = work.filePath(QStringLiteral("团体加分表-2026.xlsx"));
    ASSERT_TRUE(WriteSheetRows(
        bonus, {{"单位", "大赛分", "金牌"}, {"一中", "5", "1"}, {"二中", "3", "0"}, {"三中", "1", "0"}}));
    // Replaces what a close would otherwise do with nothing, so the page survives to serve the
    // next way of ending a run.
    page->SetCloseHandler([](QObject *) {});
    for (const RunEnd end : AllRunEnds()) {
        SCOPED_TRACE(RunEndName(end));
        // Shown again at the start of each pass, because the pass before may have closed or left
        // the page.
        page->show();
        page->LayoutForm->show();
        QApplication::processEvents();
        standIn->ClearRequests();
        dialogs->messages.clear();
        // The bonus table asks once before it starts, and a close during the run may ask again.
        // Two answers cover both; the messages are cleared so that none carries over.
        dialogs->answers = {DialogService::Yes, DialogService::Yes};
        const auto sent = [this] { return RequestsOf(QStringLiteral("APP_Add_Game_AwardScore")); };
        bool came = false;
        // Arms a watcher that ends the run once the first row has been sent. came tells whether
        // that happened, and the ASSERT after the drop keeps a pass from succeeding when the run
        // was not ended at all.
        const auto meanwhile = EndRunWhen(
            end, page.get(), [&] { return !sent().empty(); }, came);
        DropFiles(page->dtResultDoc, {bonus});
        meanwhile->stop();
        QTest::qWait(20);
        ASSERT_TRUE(came);

        // Done is the way that lets the run finish, so all three rows go. The others stop it with
        // one row sent: the header is sheet row 1 and the sent row is row 2, which leaves rows 3
        // and 4 to be named as not imported.
        const bool stops = end != RunEnd::Done;
        EXPECT_EQ(sent().size(), stops ? 1u : 3u);
        if (end == RunEnd::Leave)
            ComeBack(page.get());
        EXPECT_EQ(page->lbTarget1_Title->text(), stops ? QStringLiteral("已终止导入，已导入1行，未导入2行（第3至4行）")
                                                       : QStringLiteral("已完成上传，已导入3行"));
        // Two truth values are compared: the catalogue is read again exactly when the run was not
        // stopped.
        EXPECT_EQ(SqlCount("a.OnlyDocType") > 0, !stops);
    }
}

TEST_F(ResultPageTest, ARecordBreakSheetStoppedAfterItsSecondRowFinishesTheRowsThatWentIn)
{
    OpenOnScheduleItem();
    ASSERT_NO_FATAL_FAILURE(ShowResultPageOn(page.get(), page->tabResultDoc));
    // Each row sent is filed under a schedule of its own: 2001, 2002, ...
    int adds = 0;
    // The reply is computed per request, so the first row gets 2001 and the second 2002. adds is
    // held by reference and set back to 0 in each pass, which starts the numbers again. Row copies
    // the text of id, so the local may go out of scope. The 100 ms delay leaves room to stop the
    // run.
    standIn->On(QStringLiteral("APP_Add_VRS_RecordList"), [&adds](const RecordedRequest &) {
        const std::string id = std::to_string(2000 + ++adds);
        return StandInReply::Rows(Json::array({Row({{"schduleid", id.c_str()}})})).After(100);
    });
    // needsumscore "1" asks for the scores to be worked out, which is what brings about the
    // IRS_Sum_Score_Sport request checked below.
    standIn->On(QStringLiteral("APP_Confirm_VRS_ResultDoc"),
                StandInReply::Rows(Json::array({Row({{"needsumscore", "1"}})})));
    standIn->On(QStringLiteral("IRS_Sum_Score_Sport"), StandInReply::Code(0, QStringLiteral("OK")));
    int closes = 0;
    page->SetCloseHandler([&closes](QObject *) { ++closes; });
    const QString records = work.filePath(QStringLiteral("游泳破纪录表-2026.xlsx"));
    ASSERT_TRUE(WriteSheetRows(records, {{"单位", "姓名", "性别", "项目", "成绩", "纪录类别"},
                                         {"一中", "张三", "男", "50米自由泳", "25.01", "市纪录"},
                                         {"二中", "李四", "女", "50米自由泳", "27.10", "市纪录"},
                                         {"三中", "王五", "男", "100米蛙泳", "70.02", "市纪录"},
                                         {"四中", "赵六", "女", "100米蛙泳", "80.30", "市纪录"}}));
    // The numbers in the line are sheet rows with the header as row 1. Two of the four people went
    // in from rows 2 and 3, so rows 4 to 5 are named as not imported.
    const QString line = QStringLiteral("已终止导入，已导入2行，未导入2行（第4至5行），已确认2个项目，已完成计分处理");
    for (const bool leave : {false, true}) {
        SCOPED_TRACE(leave ? "the page left" : "the page's close");
        standIn->ClearRequests();
        dialogs->messages.clear();
        dialogs->questions.clear();
        dialogs->answers = {DialogService::Yes};
        closes = 0;
        adds = 0;
        // Once the second row is on its way the user stops the run.
        bool tried = false;
        // Waits until the second row has been sent and then acts once. It has to be set up before
        // the drop, because DropFiles returns when the import is over. The action is either hiding
        // the page's form or a queued click on the close button.
        const auto meanwhile =
            RunOnceWhen([this] { return RequestsOf(QStringLiteral("APP_Add_VRS_RecordList")).size() == 2; },
                        [this, leave] {
                            if (leave)
                                page->LayoutForm->hide();
                            else
                                QueueClick(page->RectBtClose);
                        },
                        tried);
        DropFiles(page->dtResultDoc, {records});
        meanwhile->stop();
        QTest::qWait(20);
        ASSERT_TRUE(tried);

        EXPECT_EQ(RequestsOf(QStringLiteral("APP_Add_VRS_RecordList")).size(), 2u);
        QStringList confirmed;
        for (const auto &r : RequestsOf(QStringLiteral("APP_Confirm_VRS_ResultDoc")))
            confirmed << JsonText(r.decoded.value("scheduleid", Json()));
        // The schedules confirmed are those the service returned for the two rows sent. Stopping
        // the run doesn't drop the work owed for rows that are already in.
        EXPECT_EQ(confirmed, (QStringList{"2001", "2002"}));
        // One scoring request covers both schedules, as they belong to the same sport.
        EXPECT_EQ(RequestsOf(QStringLiteral("IRS_Sum_Score_Sport")).size(), 1u);
        EXPECT_EQ(page->lbTarget1_Title->text(), line);
        if (leave) {
            // Said once the user comes back.
            EXPECT_TRUE(dialogs->messages.isEmpty()) << dialogs->messages.join('|').toStdString();
            page->LayoutForm->show();
            QTest::qWait(20);
        } else {
            EXPECT_EQ(dialogs->questions.value(0), DialogService::DisplayText(BusyWork::CloseQuestion));
        }
        // Exactly one message with the result line in either pass. On a close it comes at once
        // after the question; when the page was left, it waits until the form is shown again.
        EXPECT_EQ(dialogs->messages.filter(line).size(), 1) << dialogs->messages.join('|').toStdString();
    }
}

TEST_F(ResultPageTest, APdfOnAnItemIsUploadedForIt)
{
    OpenOnScheduleItem();
    // One interface serves several functions, so the reply is chosen by the functitle. The
    // preparing call returns the schedule and document type the file belongs to, and the calls
    // after it, the upload among them, get a plain OK.
    standIn->On(QStringLiteral("Interface_VRS_Info_Func"), [](const RecordedRequest &r) {
        if (JsonText(r.decoded.value("functitle", Json())) == QStringLiteral("prepare_result_filename"))
            return StandInReply::Rows(
                Json::array({Row({{"scheduleid", "2001"}, {"doctype", "31"}, {"docstatus", "0"}, {"sportid", "SW"}})}));
        return StandInReply::Code(0, QStringLiteral("OK"));
    });
    standIn->ClearRequests();
    const QString pdf = TempFile("成绩公告.pdf");
    EXPECT_TRUE(page->UploadDroppedDocument(pdf, QStringLiteral("SW"), QStringLiteral("2001")));
    const auto uploads = Functitled("upload_result_file");
    ASSERT_EQ(uploads.size(), 1u);
    // The file travels as base64 in the request's extra part, apart from the signed body fields,
    // so it is decoded and compared with the bytes TempFile wrote.
    EXPECT_EQ(QByteArray::fromBase64(uploads[0].extra.toLatin1()), QByteArray("%PDF-1.4"));
    EXPECT_EQ(SqlCount("Arrange_No=2001"), 1);

    // matched by name: the tree and the returned item's list are reloaded
    standIn->ClearRequests();
    // The same file is dropped on the catalogue as a whole, without naming an item. The schedule
    // 2001 now comes from the service's answer to the preparing call.
    page->dtResultDocDragDrop({pdf});
    EXPECT_GT(SqlCount("a.OnlyDocType"), 0);
    EXPECT_EQ(SqlCount("Arrange_No=2001"), 1);
}

// ---- publication ------------------------------------------------------------------------------------

TEST_F(ResultPageTest, PublicationCommands)
{
    standIn->OnSql(QStringLiteral("IRS_Processing_Docs"), StandInReply::Rows(Json::array({DocRow("16", "1")})));
    OpenOnScheduleItem();
    page->ListSchdulesItemClick(page->ListSchdules->item(0));
    standIn->On(QStringLiteral("IRS_Sum_Score_Sport"), StandInReply::Code(0));
    // One menu command with the interface it has to call, the score flag served in the reply,
    // whether the body has to carry approveflag, and whether a scoring request must follow.
    struct Case
    {
        void (TFrmResult::*command)();
        const char *interface;
        const char *needSum;
        bool approve, recount;
    };
    // The score flag by itself doesn't start a recount: the first two rows are served "1" and
    // expect none, while the rank list's confirmation with "1" expects one. In the last row the
    // flag is "0" and no recount follows. Cancelling a result document is the one command that
    // sends no approveflag.
    const Case cases[] = {
        {&TFrmResult::mResultDoc_ConfirmClick, "APP_Confirm_VRS_ResultDoc", "1", true, false},
        {&TFrmResult::mResultDoc_CancelClick, "APP_UnConfirm_VRS_ResultDoc", "1", false, false},
        {&TFrmResult::mRankList_ConfirmClick, "APP_Confirm_VRS_ResultDoc", "1", true, true},
        {&TFrmResult::mRankList_CancelClick, "APP_UnConfirm_VRS_ResultDoc", "0", true, false},
    };
    for (const Case &c : cases) {
        SCOPED_TRACE(c.interface);
        standIn->On(QString::fromLatin1(c.interface),
                    StandInReply::Rows(Json::array({Row({{"needsumscore", c.needSum}})})));
        standIn->ClearRequests();
        dialogs->answers = {DialogService::No};
        (page.get()->*c.command)();
        EXPECT_TRUE(RequestsOf(QString::fromLatin1(c.interface)).empty());
        dialogs->answers = {DialogService::Yes};
        (page.get()->*c.command)();
        const auto sent = RequestsOf(QString::fromLatin1(c.interface));
        ASSERT_EQ(sent.size(), 1u);
        EXPECT_EQ(sent[0].decoded.contains("approveflag"), c.approve);
        EXPECT_EQ(JsonText(sent[0].decoded["functionpass"]), QStringLiteral("FP1"));
        // The body's first key has to be orgid, so the order in which the fields are written is
        // part of what is checked.
        EXPECT_EQ(KeysOf(sent[0].decoded).first(), QStringLiteral("orgid"));
        EXPECT_EQ(RequestsOf(QStringLiteral("IRS_Sum_Score_Sport")).size(), c.recount ? 1u : 0u);
        // The document list is read again once per accepted command, which refreshes the status
        // shown.
        EXPECT_EQ(SqlCount("IRS_Processing_Docs"), 1);
    }
    // no reply: message, no reload; query mode: nothing
    standIn->On(QStringLiteral("APP_Confirm_VRS_ResultDoc"), StandInReply::Code(-2, QStringLiteral("无权限")));
    standIn->ClearRequests();
    dialogs->answers = {DialogService::Yes};
    page->mResultDoc_ConfirmClick();
    EXPECT_EQ(dialogs->messages.last(), QStringLiteral("无权限"));
    EXPECT_EQ(SqlCount("IRS_Processing_Docs"), 0);
    // The mode is set on the field directly, without entering the query mode, so the node and
    // document stay chosen. That leaves the mode as the reason why a Yes sends nothing.
    page->AccessMode = 4;
    standIn->ClearRequests();
    dialogs->answers = {DialogService::Yes};
    page->mRankList_ConfirmClick();
    EXPECT_TRUE(RequestsOf(QStringLiteral("APP_Confirm_VRS_ResultDoc")).empty());
}

// ---- notices ------------------------------------------------------------------------------------------

class ResultNoticeTest : public ResultPageTest
{
protected:
    // Two notices for the list. The total and the user's own download counts differ, 5 and 1 for
    // the first, so the text of a row shows which of them the page used.
    void ServeNotices()
    {
        standIn->On(QStringLiteral("APP_Get_Notice_List"), StandInReply::Rows(Json::array({Row({{"docname", "通知一"},
                                                                                                {"doctype", "PDF"},
                                                                                                {"uploadtime", "t1"},
                                                                                                {"readtimes", "5"},
                                                                                                {"userreadtimes", "1"},
                                                                                                {"docsize", "9KB"},
                                                                                                {"docid", "N1"}}),
                                                                                           Row({{"docname", "通知二"},
                                                                                                {"doctype", "DOC"},
                                                                                                {"uploadtime", "t2"},
                                                                                                {"readtimes", "6"},
                                                                                                {"userreadtimes", "0"},
                                                                                                {"docsize", "8KB"},
                                                                                                {"docid", "N2"}})})));
    }
};

TEST_F(ResultNoticeTest, ListInBothModes)
{
    ServeNotices();
    page->SetNoticeKind(0);
    page->StartNoticeManageMode();
    ASSERT_EQ(page->ListNotices->count(), 2);
    EXPECT_EQ(page->lbNoticeCounts->text(), QStringLiteral("共有：2 份通知或公告文档"));
    // The detail is one text with tabs between its parts. Managing shows the total of 5 downloads;
    // the query mode below shows the user's own 1 under another label.
    EXPECT_EQ(page->ListNotices->item(0)->data(ListDetailRole).toString(),
              QStringLiteral("PDF\t上传时间:t1\t下载次数:5\t文档大小:9KB"));
    EXPECT_TRUE(page->SelectedDocID.isEmpty());
    // Lets pending events run first, since a list may make a row current once control is back in
    // the event loop.
    QCoreApplication::processEvents();
    EXPECT_EQ(page->ListNotices->currentRow(), -1) << "no notice is chosen: none is highlighted";
    page->SetNoticeKind(3);
    page->StartNoticeQueryMode();
    EXPECT_EQ(page->lbNoticeCounts->text(), QStringLiteral("共有：2 份公用文档模板"));
    EXPECT_EQ(page->ListNotices->item(0)->data(ListDetailRole).toString(),
              QStringLiteral("PDF\t上传时间:t1\t本人下载次数:1\t文档大小:9KB"));
    EXPECT_TRUE(page->plFunc_Notice->isHidden());
    const auto sent = RequestsOf(QStringLiteral("APP_Get_Notice_List"));
    EXPECT_TRUE(sent.back().suffix.endsWith(QStringLiteral("O1/本机构/1/1"))) << sent.back().suffix.toStdString();
    page->pmFunc_NoticePopup();
    EXPECT_FALSE(page->mNotice_Delete->isVisible());

    standIn->On(QStringLiteral("APP_Get_Notice_List"), StandInReply::Code(-4, QStringLiteral("列表失败")));
    // Ticking the box is itself what reloads the list; no other call is made. The last part of the
    // address goes from 1 to 0 with it, and the refusal served just before empties the list and is
    // shown as a message.
    page->chkAllNotices->setChecked(true);
    EXPECT_EQ(page->ListNotices->count(), 0);
    EXPECT_EQ(page->lbNoticeCounts->text(), QStringLiteral("没有符合条件通知或文档"));
    EXPECT_EQ(dialogs->messages.last(), QStringLiteral("列表失败"));
    EXPECT_TRUE(RequestsOf(QStringLiteral("APP_Get_Notice_List")).back().suffix.endsWith(QStringLiteral("/1/0")));
}

TEST_F(ResultNoticeTest, UploadInTwoStepsAndItsFailures)
{
    ServeNotices();
    page->SetNoticeKind(3);
    page->StartNoticeManageMode();
    const QString file = TempFile("规程.pdf", "%PDF-1.4 rules");
    // The upload takes two calls to the same interface: a rule check that returns a document id,
    // then the content sent for that id. Each case gives the reply to both, the failure text
    // expected in the title and the result.
    struct Case
    {
        StandInReply check, content;
        QString title;
        bool ok;
    };
    const Case cases[] = {
        {StandInReply::Code(-1, "不允许"), StandInReply::Code(0), "上传规则检查失败-不允许", false},
        {StandInReply::Rows(Json::array({Row({{"docid", "D7"}})})), StandInReply::Code(-1, "存储失败"),
         "上传失败-存储失败", false},
        {StandInReply::Rows(Json::array({Row({{"docid", "D7"}})})), StandInReply::Code(0), "", true},
    };
    for (const Case &c : cases) {
        SCOPED_TRACE(c.title.toStdString());
        // functype "1" marks the rule check, and other values get the content's reply. The case is
        // captured by reference, which holds because the table outlives the loop and the handler
        // is replaced before the test ends.
        standIn->On(QStringLiteral("APP_Notice_Func"), [&c](const RecordedRequest &r) {
            return JsonText(r.decoded.value("functype", Json())) == QStringLiteral("1") ? c.check : c.content;
        });
        standIn->ClearRequests();
        EXPECT_EQ(page->UploadNoticeFile(file), c.ok);
        const QString base = QStringLiteral("注册及竞赛公用文档发布管理");
        EXPECT_EQ(page->lbFormTitle->text(), c.title.isEmpty() ? base : base + QStringLiteral("--") + c.title);
        const auto sent = RequestsOf(QStringLiteral("APP_Notice_Func"));
        ASSERT_FALSE(sent.empty());
        EXPECT_TRUE(sent[0].signatureOk);
        EXPECT_EQ(JsonText(sent[0].decoded["commonflag"]), QStringLiteral("1"));
        EXPECT_EQ(JsonText(sent[0].decoded["filename"]), QStringLiteral("规程.pdf"));
        // A refused check ends the upload after one request, so the second is looked at only if it
        // was sent. It has to carry the id D7 from the first reply and the file's bytes.
        if (sent.size() > 1) {
            EXPECT_EQ(JsonText(sent[1].decoded["docid"]), QStringLiteral("D7"));
            EXPECT_EQ(QByteArray::fromBase64(sent[1].extra.toLatin1()), QByteArray("%PDF-1.4 rules"));
        }
        // The list is read again after a full success and not after either failure, though an id
        // may already have been given out.
        EXPECT_EQ(RequestsOf(QStringLiteral("APP_Get_Notice_List")).size(), c.ok ? 1u : 0u);
    }
    // The content's answer lost: it may be in, and the title does not call it failed.
    standIn->On(QStringLiteral("APP_Notice_Func"), StandInReply::Rows(Json::array({Row({{"docid", "D7"}})})));
    // Drops the answer to the first request that matches, here the one with the content. The
    // service has received it, so neither success nor failure can be claimed, and the title has to
    // name the step and the file.
    standIn->FailAt(
        [](const RecordedRequest &r) {
            return r.interfaceName == u"APP_Notice_Func" && JsonText(r.decoded.value("functype", Json())) != u"1";
        },
        1, NetFault::LoseAnswer);
    EXPECT_FALSE(page->UploadNoticeFile(file));
    EXPECT_TRUE(ToldUnknown(page->lbFormTitle->text()));
    EXPECT_TRUE(page->lbFormTitle->text().contains(QStringLiteral("--上传通知文档：")))
        << page->lbFormTitle->text().toStdString();
    EXPECT_TRUE(page->lbFormTitle->text().contains(QStringLiteral("文件“规程.pdf”的上传")))
        << page->lbFormTitle->text().toStdString();
    // The drops below send the same file again: not asked about here.
    TInterfaceFunc::ForgetLostWrites();
    // The rule check's answer lost: the entry may have been made, and the title says so.
    standIn->FailAt(
        [](const RecordedRequest &r) {
            return r.interfaceName == u"APP_Notice_Func" && JsonText(r.decoded.value("functype", Json())) == u"1";
        },
        1, NetFault::LoseAnswer);
    EXPECT_FALSE(page->UploadNoticeFile(file));
    EXPECT_TRUE(ToldUnknown(page->lbFormTitle->text()));
    EXPECT_TRUE(page->lbFormTitle->text().contains(QStringLiteral("--登记通知文档：")))
        << page->lbFormTitle->text().toStdString();
    TInterfaceFunc::ForgetLostWrites();
    EXPECT_FALSE(page->UploadNoticeFile(work.filePath("none.pdf")));
    EXPECT_TRUE(page->lbFormTitle->text().endsWith(QStringLiteral("--文件不存在！")));

    // drops: only the first file counts; other kinds are refused
    standIn->ClearRequests();
    page->DropTarget1DragDrop({file, TempFile("b.pdf"), TempFile("c.pdf")});
    // Two requests are the check and the content of one file. Had the other dropped files been
    // taken as well, there would be more.
    EXPECT_EQ(RequestsOf(QStringLiteral("APP_Notice_Func")).size(), 2u);
    EXPECT_FALSE(page->DropTarget1DragOver({TempFile("d.txt")}));
    standIn->ClearRequests();
    page->DropTarget1DragDrop({TempFile("d.txt")});
    EXPECT_TRUE(RequestsOf(QStringLiteral("APP_Notice_Func")).empty());
    EXPECT_TRUE(page->lbFormTitle->text().endsWith(QStringLiteral("--暂不支持该类文档上传！")));
    // The prepared reply of the file dialog. Choosing a file with the button has to lead to the
    // same two calls as a drop.
    dialogs->openFiles = {file};
    standIn->ClearRequests();
    page->btnOpen_NoticeClick();
    EXPECT_EQ(RequestsOf(QStringLiteral("APP_Notice_Func")).size(), 2u);
}

TEST_F(ResultNoticeTest, DownloadAndDelete)
{
    ServeNotices();
    page->SetNoticeKind(0);
    page->StartNoticeManageMode();
    standIn->On(QStringLiteral("APP_Get_Notice_Doc"),
                StandInReply::Rows(Json::array({Row({{"photo", "JVBERi0="}, {"filename", "通知.pdf"}})})));
    page->mNotice_DownloadClick(); // nothing clicked yet
    EXPECT_TRUE(RequestsOf(QStringLiteral("APP_Get_Notice_Doc")).empty());
    // The download needs a chosen notice: before this click the same command sent nothing. Item 1
    // is the second notice, so its id N2 has to end the address.
    page->ListNoticesItemClick(page->ListNotices->item(1));
    page->mNotice_DownloadClick();
    const auto got = RequestsOf(QStringLiteral("APP_Get_Notice_Doc"));
    ASSERT_EQ(got.size(), 1u);
    // Reading carries FP0 in the place of the function pass, not the FP1 that SetUp serves. The
    // delete below carries FP1.
    EXPECT_TRUE(got[0].suffix.endsWith(QStringLiteral("O1/S1|FP0/N2")));
    const QString saved = QDir(DocsDir()).filePath(QStringLiteral("通知.pdf"));
    // The photo field holds the file as base64, and what is saved must be the decoded bytes. The
    // file is saved under the name from the reply, directly in the documents folder, and then
    // opened.
    EXPECT_EQ(ReadBytes(saved), QByteArray("%PDF-"));
    EXPECT_EQ(opened, QStringList{QUrl::fromLocalFile(saved).toString()});

    standIn->On(QStringLiteral("APP_Delete_Notice"), StandInReply::Code(0));
    dialogs->answers = {DialogService::No};
    page->mNotice_DeleteClick();
    EXPECT_TRUE(RequestsOf(QStringLiteral("APP_Delete_Notice")).empty());
    standIn->ClearRequests();
    dialogs->answers = {DialogService::Yes};
    page->mNotice_DeleteClick();
    const auto deleted = RequestsOf(QStringLiteral("APP_Delete_Notice"));
    ASSERT_EQ(deleted.size(), 1u);
    EXPECT_TRUE(deleted[0].suffix.endsWith(QStringLiteral("O1/S1|FP1/N2")));
    EXPECT_EQ(RequestsOf(QStringLiteral("APP_Get_Notice_List")).size(), 1u);
    // The selection is dropped once the notice is gone, so repeating the command can't send the
    // deleted id again.
    EXPECT_TRUE(page->SelectedDocID.isEmpty());

    // query mode deletes nothing, whatever the menu offered
    page->StartNoticeQueryMode();
    // A notice is chosen and the answer would be Yes, so the query mode is what has to stop the
    // delete here, whether or not the menu entry is hidden.
    page->ListNoticesItemClick(page->ListNotices->item(0));
    standIn->ClearRequests();
    dialogs->answers = {DialogService::Yes};
    page->mNotice_DeleteClick();
    EXPECT_TRUE(RequestsOf(QStringLiteral("APP_Delete_Notice")).empty());
}
