/*
 * Drives the competition-setup page against scripted service replies and reads back what it sent.
 * SetUp registers the replies; a test then adjusts rowsOf, failing or refuse, opens the page with
 * Open or OpenTwoGames, acts through the tree and control helpers, and checks the requests through
 * Posts, Loads or Posted. The handlers for loads and writes look at those three members on each
 * request, so a change takes effect even after the page is open. Opening clears the recorded
 * requests by default, which leaves only the test's own actions to check.
 */
#pragma once
// The competition-setup page of the system-management window, opened for game 7 over the
// service stand-in: a tree of two sports, the loaders answered from rows a test may change,
// and the writes accepted or refused as a test says.
#include "ParaFixture.h"
#include "gamesetup/ParaGameSetup.h"

#include <QPlainTextEdit>
#include <QTreeWidget>
#include <map>

class GameSetupTest : public ParaTest
{
protected:
    void SetUp() override
    {
        // The base goes first: the replies below are registered on what it sets up.
        ParaTest::SetUp();
        ServeSql("select gameID,GameName from Info_Games", Json::array({{{"gameid", "7"}, {"gamename", "演示游泳赛"}}}));
        ServeSql("select GameName from Info_Games", Json::array({{{"GameName", "演示游泳赛"}}}));
        ServeSql("left outer join Info_Games b", Tree());
        ServeSql("from Info_Rank_ScoreType", Json::array({{{"ScoreTypeName", "不计分"}, {"ScoreTypeNo", "0"}},
                                                          {{"ScoreTypeName", "前八名"}, {"ScoreTypeNo", "3"}}}));
        ServeSql("from Info_Unit a", Json::array({{{"fUnitName", "一中"}}, {{"fUnitName", "二中"}}}));
        Serve("APP_Get_Game_Logo", Json::array());
        Serve("Interface_Image_Func", Json::array());
        rowsOf["gameinfo"] = {{"GameID", "7"}, {"GameName", "演示游泳赛"}, {"EntrySourceType", "0"}, {"Status", "1"}};
        rowsOf["sportinfo"] = {{"SportID", "S1"}, {"SportName", "游泳"}};
        rowsOf["groupinfo"] = {{"GroupID", "G1"}, {"GroupName", "甲组"}};
        rowsOf["eventinfo"] = {{"EventID", "E1"}, {"EventName", "50米自由泳"}, {"EventTypeNo", "0"}};
        rowsOf["delegationinfo"] = {{"DelegationID", "D1"}, {"DelegationName", "一中队"}};
        // Answers a load by its functitle with a single row. A title missing from rowsOf is added
        // as null, so its reply is a list holding one null, not an empty list.
        standIn->On(QStringLiteral("Interface_Game_Para_Function"), [this](const RecordedRequest &r) {
            const std::string title = r.decoded.value("functitle", "");
            if (failing.count(title))
                return StandInReply::Code(-1, QStringLiteral("读取失败"));
            return StandInReply::Rows(Json::array({rowsOf[title]}));
        });
        standIn->On(QStringLiteral("APP_Game_Set_Para"), [this](const RecordedRequest &) {
            return refuse ? StandInReply::Code(-3, QStringLiteral("参数错误")) : StandInReply::Code(0, QStringLiteral("OK"));
        });
    }

    // One row of the joined tree query, so game, sport and group repeat for every event. IDs serve
    // as names too, which lets a node's text identify it.
    static Json Node(const char *sport, const char *group, const char *gender, const char *event)
    {
        return {{"GameID", "7"},        {"GameName", "演示游泳赛"}, {"SportID", sport},
                {"SportName", sport},   {"SportEnroll", "游泳"},    {"GroupID", group},
                {"GroupName", group},   {"Gender", gender},         {"EventID", event},
                {"EventName", event}};
    }
    // S1: G1 (men: E1, E2), G2 (mixed: E3); S2: G3 (women: E4).
    static Json Tree()
    {
        return Json::array({Node("S1", "G1", "M", "E1"), Node("S1", "G1", "M", "E2"), Node("S1", "G2", "X", "E3"),
                            Node("S2", "G3", "F", "E4")});
    }

    // Opens the page for game 7 and forgets what that sent.
    void Open(bool forget = true)
    {
        // Has to be set before ShowParaMode for the page to open on this game. Open(false) keeps
        // the opening requests for tests that check them.
        DM()->PendingGameID = 7;
        page->SetParaMode(3);
        page->ShowParaMode(nullptr);
        if (forget)
            standIn->ClearRequests();
    }

    // Opens the page with games 7 and 8 to choose from, none chosen.
    void OpenTwoGames()
    {
        // Registers the same query text as SetUp, now with two games, so it must come before the
        // page is shown.
        ServeSql("select gameID,GameName from Info_Games",
                 Json::array({{{"gameid", "7"}, {"gamename", "甲"}}, {{"gameid", "8"}, {"gamename", "乙"}}}));
        Serve("APP_Get_FormatDataServerTime", Json::array({{{"datetimestr", "2026"}}}));
        DM()->PendingGameID = 0;
        page->SetParaMode(3);
        page->ShowParaMode(nullptr);
        standIn->ClearRequests();
    }

    // The underscore keeps it apart from Tree(), which gives the service's rows and not the
    // widget.
    QTreeWidget *Tree_() const { return page->GameSetup()->treeGameInfo; }
    // The node helpers need an opened page and count from 0: with nodes in row order, EventNode(0,
    // 1, 0) is E3. Each one goes through its parent, so a wrong sport or group index would
    // dereference null.
    QTreeWidgetItem *GameNode() const { return page->GameSetup()->treeGameInfo->topLevelItem(0); }
    QTreeWidgetItem *SportNode(int s) const { return GameNode()->child(s); }
    QTreeWidgetItem *GroupNode(int s, int g) const { return SportNode(s)->child(g); }
    QTreeWidgetItem *EventNode(int s, int g, int e) const { return GroupNode(s, g)->child(e); }

    // Clicks a node as the user does, bringing it into view first.
    void ClickNode(QTreeWidgetItem *node)
    {
        page->GameSetup()->treeGameInfo->scrollToItem(node);
        // Lets the scroll take effect before the rectangle is read, which is in viewport
        // coordinates.
        QApplication::processEvents();
        const QRect rect = page->GameSetup()->treeGameInfo->visualItemRect(node);
        QTest::mouseClick(page->GameSetup()->treeGameInfo->viewport(), Qt::LeftButton, {}, rect.center());
        QApplication::processEvents();
    }

    std::vector<RecordedRequest> Posts() const { return RequestsOf(QStringLiteral("APP_Game_Set_Para")); }
    std::vector<RecordedRequest> Loads() const { return RequestsOf(QStringLiteral("Interface_Game_Para_Function")); }

    static QString Value(const RecordedRequest &r, const char *key)
    {
        return QString::fromStdString(r.decoded.value(key, std::string("<none>")));
    }
    static QStringList Keys(const Json &body)
    {
        QStringList keys;
        for (auto it = body.begin(); it != body.end(); ++it)
            keys << QString::fromStdString(it.key());
        return keys;
    }
    // The posts as "key=value" texts.
    QStringList Posted() const
    {
        // Keeps the order of sending, so a comparison also checks the sequence of writes.
        QStringList posted;
        for (const RecordedRequest &r : Posts())
            posted << Value(r, "fieldname") + u'=' + Value(r, "fieldvalue");
        return posted;
    }

    template <class W> W *Control(const char *name) const
    {
        // A missing control is reported but still returned as null, because an ASSERT cannot be
        // used in a function that returns a value.
        W *w = page->GameSetup()->GameParaWidget<W>(name);
        EXPECT_NE(w, nullptr) << name;
        return w;
    }

    std::map<std::string, Json> rowsOf;
    std::set<std::string> failing;
    // Applies to every APP_Game_Set_Para post while it is set; single loads are failed through the
    // set above, by title.
    bool refuse = false;
};
