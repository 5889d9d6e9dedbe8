/*
 * Extends the setup-page tests to actions that create groups and events or copy entries, with
 * dialogs answered in advance. SetUp makes these writes succeed by default; a test queues its
 * answers, narrows a reply with RefuseWhen where needed, and then clicks buttons or picks a menu
 * item on the current node. The helpers handle pending events before returning, so requests and
 * selection can be checked straight afterwards.
 */
#pragma once
// The competition-setup page of game 7 as an administrator builds its tree: questions answered
// as a test says, the writes accepted or refused by their values, the tree's menu at the node.
#include "GameSetupFixture.h"
#include "gamesetup/GameWriteBusy.h"

#include <QMenu>
#include <QProgressBar>

class GameWritesTest : public GameSetupTest
{
protected:
    void SetUp() override
    {
        GameSetupTest::SetUp();
        ServeFunctionPass(QStringLiteral("FP2"));
        Serve("APP_Get_Base_SportsList", Json::array({{{"sportname", "游泳"}}, {{"sportname", "田径"}}}));
        ServeSql("select OrgName,OrgType from Info_Org", Json::array({{{"OrgName", "演示局"}, {"OrgType", "3"}}}));
        // An empty row list with no error counts as accepted, so only tests about refusals need to
        // replace these replies.
        for (const char *name : {"APP_VRS_Create_Group", "APP_VRS_Create_Event", "APP_VRS_Create_Event_AllAround",
                                 "APP_VRS_Copy_EntryData"})
            Serve(name, Json::array());
    }

    void Answer(std::initializer_list<int> answers)
    {
        // Answers are added behind those still waiting, so they must be queued in the order the
        // questions will appear.
        for (int a : answers)
            dialogs->answers << a;
    }
    static constexpr int Yes = 6;
    static constexpr int No = 7;

    std::vector<RecordedRequest> Of(const char *name) const { return RequestsOf(QString::fromLatin1(name)); }
    static QString V(const RecordedRequest &r, const char *key) { return Value(r, key); }

    static void Click(QWidget *button)
    {
        QTest::mouseClick(button, Qt::LeftButton);
        QApplication::processEvents();
    }
    static void DoubleClick(QWidget *target, QPoint at = QPoint(4, 4))
    {
        // The qualified name is needed: this function hides the base's, and a plain call would
        // recurse.
        GameSetupTest::DoubleClick(target, at);
        QApplication::processEvents();
    }
    // Opens the tree's menu on the selected node and takes an item.
    void ChooseMenuItem(QAction *item)
    {
        // A node must be current beforehand. A failed ASSERT leaves only this helper, and the
        // calling test goes on.
        QTreeWidgetItem *node = page->GameSetup()->treeGameInfo->currentItem();
        ASSERT_NE(node, nullptr);
        const QRect rect = page->GameSetup()->treeGameInfo->visualItemRect(node);
        QContextMenuEvent menu(QContextMenuEvent::Mouse, rect.center(),
                               page->GameSetup()->treeGameInfo->viewport()->mapToGlobal(rect.center()));
        // sendEvent returns after the handler has run, so the menu can be checked at once; this
        // relies on the page showing it without blocking.
        QApplication::sendEvent(page->GameSetup()->treeGameInfo->viewport(), &menu);
        ASSERT_TRUE(page->GameSetup()->pmSportFunc->isVisible());
        ASSERT_TRUE(item->isVisible());
        QTest::mouseClick(page->GameSetup()->pmSportFunc, Qt::LeftButton, {},
                          page->GameSetup()->pmSportFunc->actionGeometry(item).center());
        QApplication::processEvents();
    }

    // Accepts or refuses an interface; refusals by a request's value when asked.
    void Accept(const char *name, Json rows = Json::array())
    {
        standIn->On(QString::fromLatin1(name), StandInReply::Rows(std::move(rows)));
    }
    void RefuseWhen(const char *name, const char *key, const char *value, const char *message)
    {
        // Copied into strings the handler owns, since it runs long after this call. A request
        // lacking the key reads as empty and is therefore refused only when value is "".
        const std::string k = key, v = value;
        const QString m = QString::fromUtf8(message);
        standIn->On(QString::fromLatin1(name), [k, v, m](const RecordedRequest &r) {
            if (r.decoded.value(k, std::string()) == v)
                return StandInReply::Code(-2, m);
            return StandInReply::Rows(Json::array());
        });
    }

    QString SelectedID(const char *key) const
    {
        QTreeWidgetItem *node = page->GameSetup()->treeGameInfo->currentItem();
        // Gives an empty text when nothing is selected, so a test can compare without checking for
        // a node first.
        return node ? TDM::ReadObjectText(NodeJson(node), QString::fromLatin1(key)) : QString();
    }
};
