#pragma once
// The results window's on-site page against the service stand-in: game 1001 of organisation
// GO with the athletics sport TJ, the results service answering by "functitle", and a user's
// mouse and keys on the page's widgets.

#include "DataModuleFixture.h"
#include "Frame_StringGrid.h"
#include "JsonTableModel.h"
#include "ResultsClientFixture.h"
#include "UForm_Result.h"
#include "UserDoubleClick.h"
#include "VRS_Function.h"
#include "WindowClick.h"
#include "onsite/ResultOnSitePage.h"

#include <QApplication>
#include <QComboBox>
#include <QHeaderView>
#include <QLabel>
#include <QLineEdit>
#include <QMenu>
#include <QPushButton>
#include <QTableView>
#include <QTest>
#include <QTreeWidget>
#include <QWindow>
#include <functional>
#include <map>

// Values go in as JSON strings, so numbers are written "1001" and not 1001. A repeated key keeps
// its last value.
inline Json Obj(std::initializer_list<std::pair<const char *, const char *>> pairs)
{
    Json row = Json::object();
    for (const auto &[k, v] : pairs)
        row[k] = v;
    return row;
}

inline Json Arr(std::initializer_list<Json> rows)
{
    // Starting from an array makes Arr({}) an empty list and not null, which is how tests serve a
    // read without rows.
    Json array = Json::array();
    for (const Json &row : rows)
        array.push_back(row);
    return array;
}

// One schedule row of the results service, athletics 100 m heats by default.
inline Json ScheduleRow(std::initializer_list<std::pair<const char *, const char *>> changes = {})
{
    // The LED tests expect some of these values back in requests: scheduleid 3001 and matchid 1.
    Json row = Obj({{"matchid", "1"},
                    {"matchname", "第一单元"},
                    {"gamedate", "2026-07-02"},
                    {"session", "上午"},
                    {"scheduleid", "3001"},
                    {"eventid", "E1"},
                    {"groupid", "G1"},
                    {"gender", "M"},
                    {"eventname", "100米"},
                    {"groupname", "甲组"},
                    {"round", "预赛"},
                    {"roundno", "1"},
                    {"starttime", "08:30"},
                    {"venue", "田径场"},
                    {"eventtitle", "男子甲组100米"},
                    {"ismerged", "0"},
                    {"eventclass", ""},
                    {"mergedeventid", ""},
                    {"mergedeventclass", ""},
                    {"sportid", "TJ"},
                    {"arrangepublished", "0"},
                    {"resultpublished", "0"},
                    {"rankpublished", "0"},
                    {"needplan", "0"},
                    {"needcheck", "1"},
                    {"arrangestatus", "1"},
                    {"resultstatus", "0"},
                    {"confirmstatus", "0"},
                    {"heatcounts", "2"},
                    {"startlistpublished", "0"},
                    {"resultlistpublished", "0"},
                    {"ranklistpublished", "0"},
                    {"isallround", "0"},
                    {"needlap", "0"},
                    {"isheight", "0"},
                    {"isdistance", "0"},
                    {"sportenroll", "田径"},
                    {"eventdistance", "100"}});
    // Changes overwrite the defaults key by key or add new keys: ScheduleRow({{"roundno", "8"}})
    // keeps the other fields as above.
    for (const auto &[k, v] : changes)
        row[k] = v;
    return row;
}

// A key missing from the request gives a null string, which compares equal to an empty one, so
// this cannot tell the two apart.
inline QString FieldOf(const RecordedRequest &request, const char *key)
{
    const Json *value = FindKey(request.decoded, QString::fromLatin1(key));
    return value ? JsonText(*value) : QString();
}

class OnSitePageTest : public DataModuleTest
{
protected:
    using Reply = std::function<StandInReply(const RecordedRequest &)>;

    void SetUp() override
    {
        DataModuleTest::SetUp();
        auto &settings = AppSettings::Instance();
        // The settings object is a singleton that outlives the test, so the old port is read
        // before it is overwritten and TearDown puts it back.
        savedPort = settings.Value(QStringLiteral("Cloud"), QStringLiteral("CentralPort"));
        settings.SetValue(QStringLiteral("Cloud"), QStringLiteral("CentralPort"), standIn->PortText());
        TDM &m = MakeDM();
        m.UserFlag = 22;
        m.UserPower = 99;
        m.GameOrgID = QStringLiteral("GO");
        m.LoginStaffID = QStringLiteral("S1");
        m.AppDir = work.path();
        ServeFunctionPass(QStringLiteral("FP1"));
        Json org = Arr({Obj({{"orgid", "GO"}, {"orgtype", "2"}, {"app_server_address", "127.0.0.1"}})});
        org[0]["app_server_port"] = ToUtf8(standIn->PortText());
        org[0]["info_web_address"] = "https://r.example.org";
        standIn->OnSql(QStringLiteral("from Info_Org"), StandInReply::Rows(org));
        // The two Info_Games queries are told apart by their column lists. This one answers with a
        // different game name from the one passed to SetOnSiteGame, so a test can see which source
        // a title came from.
        standIn->OnSql(QStringLiteral("NeedCountyScore,GameName from Info_Games"),
                       StandInReply::Rows(Arr({Obj({{"gamename", "库中运动会"}})})));
        standIn->OnSql(QStringLiteral("GameName,LanguageType from Info_Games"),
                       StandInReply::Rows(Arr({Obj({{"orgid", "GO"}, {"gameid", "1001"}, {"gamename", "运动会"}})})));
        ServeSportEnroll("田径");
        ServeSports({{"TJ", "田径"}});
        standIn->OnSql(QStringLiteral("from Info_Staff_Sports"), StandInReply::Rows(Arr({Obj({{"counts", "0"}})})));
        // One handler serves the whole interface and looks up the operation when the request
        // arrives. An operation nobody served gets a plain code 0, so a forgotten Serve shows up
        // as an empty success and not as an error.
        standIn->On(QStringLiteral("Interface_VRS_Arrange_Func"), [this](const RecordedRequest &request) {
            const auto found = replies.find(FieldOf(request, "functitle"));
            return found != replies.end() ? found->second(request) : StandInReply::Code(0, QStringLiteral("OK"));
        });
        Serve("get_judge_power", StandInReply::Rows(Arr({Obj({{"jusgepower", "8"}})})));
        ServeSchedule(Arr({ScheduleRow()}));
        page = std::make_unique<TFrmResult>();
        page->OnSiteClient->Inner().TimeoutMs = 5000;
        // The page as the main window hosts it: its layout shown, filling the window.
        page->resize(1400, 900);
        page->LayoutForm->setGeometry(0, 0, 1400, 900);
        page->LayoutForm->show();
        page->show();
        // Waiting for activation is best effort: the result is dropped, so where the window never
        // becomes active the test goes on after two seconds.
        page->activateWindow();
        (void)QTest::qWaitForWindowActive(page.get(), 2000);
        page->SetOnSiteGame(1001, QStringLiteral("运动会"));
    }

    void TearDown() override
    {
        page.reset();
        AppSettings::Instance().SetValue(QStringLiteral("Cloud"), QStringLiteral("CentralPort"), savedPort);
        DataModuleTest::TearDown();
    }

    // The registration sport the service binds sport TJ to.
    void ServeSportEnroll(const char *enroll)
    {
        standIn->OnSql(QStringLiteral("SportName,SportEnroll from Info_Game_Sports"),
                       StandInReply::Rows(Arr({Obj({{"orgid", "GO"},
                                                    {"gameid", "1001"},
                                                    {"sportid", "TJ"},
                                                    {"sportname", "田径"},
                                                    {"sportenroll", enroll}})})));
    }

    void ServeSports(std::initializer_list<std::pair<const char *, const char *>> sports)
    {
        Json rows = Json::array();
        for (const auto &[id, name] : sports)
            rows.push_back(Obj({{"orgid", "GO"}, {"gameid", "1001"}, {"sportid", id}, {"sportname", name}}));
        standIn->OnSql(QStringLiteral("GameID,SportID,SportName from Info_Game_Sports"), StandInReply::Rows(rows));
    }

    // The results service's answer to one operation.
    void Serve(const char *functitle, StandInReply reply)
    {
        // The reply is captured by value and handed out again for each request. Serving the same
        // title once more replaces the earlier answer.
        replies[QString::fromLatin1(functitle)] = [reply](const RecordedRequest &) { return reply; };
    }
    // For answers that depend on the request or change from call to call; the callable is kept and
    // run once per request.
    void Serve(const char *functitle, Reply reply) { replies[QString::fromLatin1(functitle)] = std::move(reply); }
    void ServeRows(const char *functitle, const Json &rows) { Serve(functitle, StandInReply::Rows(rows)); }
    void Refuse(const char *functitle, int code, const char *message)
    {
        // For example, code -3 for get_event_startlist makes the LED panel show this message and
        // leave its file alone.
        Serve(functitle, StandInReply::Code(code, QString::fromUtf8(message)));
    }
    void ServeSchedule(const Json &rows) { ServeRows("get_schedules_list", rows); }

    // The results-service requests received, of one operation or all.
    std::vector<RecordedRequest> Vrs(const char *functitle = nullptr) const
    {
        // Copies the matching requests in recorded order, so back() is the latest. Nothing is
        // cleared between steps: a test that wants only the effect of one click compares sizes
        // before and after it.
        std::vector<RecordedRequest> out;
        for (const auto &request : standIn->Requests())
            if (request.interfaceName == u"Interface_VRS_Arrange_Func" &&
                (!functitle || FieldOf(request, "functitle") == QLatin1String(functitle)))
                out.push_back(request);
        return out;
    }
    QStringList VrsTitles() const
    {
        // Repeated operations stay in the list, so it shows both the order and the number of
        // calls.
        QStringList titles;
        for (const auto &request : Vrs())
            titles << FieldOf(request, "functitle");
        return titles;
    }
    QStringList Sql() const
    {
        QStringList out;
        for (const auto &r : standIn->Requests())
            if (r.interfaceName == u"APP_Open_Sql")
                out << r.sql;
        return out;
    }

    // Enters the page and picks the first sport as a user does, with the arrow key.
    void EnterWithSport()
    {
        page->StartOnSiteResultMode();
        // Only an index of -1 needs a key press; if entering has already selected a sport, that
        // choice stays.
        if (page->OnSitePage()->cmbGameSport_VRS->currentIndex() < 0)
            PickSport(0);
    }
    // Steps down one entry at a time, so the sports on the way are really selected too: from -1 to
    // index 1 takes two key presses. An index at or before the current one sends no key.
    void PickSport(int index)
    {
        QComboBox *box = page->OnSitePage()->cmbGameSport_VRS;
        box->setFocus();
        // A sport refused or failed puts the box back: the user stops there.
        for (int before = box->currentIndex(); before < index; before = box->currentIndex()) {
            QTest::keyClick(box, Qt::Key_Down);
            // Down on the last entry leaves the index unchanged as well, so an index beyond the
            // list ends here and does not loop forever.
            if (box->currentIndex() <= before)
                break;
        }
    }

    // A node by its child positions under the root.
    QTreeWidgetItem *Node(std::initializer_list<int> path) const
    {
        // Node({0, 0, 3, 0}) goes from the first top-level item to its first child, that one's
        // first child, then the fourth child and its first. A position that does not exist gives
        // null, which is carried to the end for the caller to check.
        QTreeWidgetItem *item = page->OnSitePage()->treeSchedlues->topLevelItem(0);
        for (int i : path)
            item = item ? item->child(i) : nullptr;
        return item;
    }
    QPoint PointOf(QTreeWidgetItem *item) const
    {
        // An item under a collapsed parent has no rectangle to click, so its ancestors are opened
        // first; the item itself is left as it is. The item must not be null.
        for (QTreeWidgetItem *up = item->parent(); up; up = up->parent())
            up->setExpanded(true);
        page->OnSitePage()->treeSchedlues->scrollToItem(item);
        QCoreApplication::processEvents();
        // The point is in viewport coordinates, so the clicks are sent to the viewport and not to
        // the tree widget.
        return page->OnSitePage()->treeSchedlues->visualItemRect(item).center();
    }
    void Click(QTreeWidgetItem *item)
    {
        // ASSERT_NE leaves only this helper: the calling test records the failure and runs on.
        ASSERT_NE(item, nullptr);
        QTest::mouseClick(page->OnSitePage()->treeSchedlues->viewport(), Qt::LeftButton, {}, PointOf(item));
    }
    void DoubleClick(QTreeWidgetItem *item)
    {
        ASSERT_NE(item, nullptr);
        UserDoubleClick(page->OnSitePage()->treeSchedlues->viewport(), PointOf(item));
    }
    // A click on the tree as the window delivers it: for the right button, the press, then the
    // menu's request.
    void ClickTreeAt(QPoint at, Qt::MouseButton button)
    {
        WindowClick(page->OnSitePage()->treeSchedlues->viewport(), at, button);
    }
    void RightClick(QTreeWidgetItem *item) { ClickTreeAt(PointOf(item), Qt::RightButton); }
    // A right click on a node, then the item of that caption chosen in the menu it opened; false
    // when no menu opened or it shows no such item.
    bool ChooseFromTreeMenu(QTreeWidgetItem *item, const QString &caption)
    {
        if (!item)
            return false;
        RightClick(item);
        QMenu *menu = page->OnSitePage()->pmVRS;
        // The menu has to be open already when RightClick returns, without a nested event loop
        // holding the test up.
        if (!menu->isVisible())
            return false;
        for (QAction *action : menu->actions())
            if (action->isVisible() && action->text() == caption) {
                // Clicking the item's own rectangle takes the user's way through the menu. True
                // means the item was clicked, not that it did anything: a disabled one triggers
                // nothing.
                QTest::mouseClick(menu, Qt::LeftButton, {}, menu->actionGeometry(action).center());
                return true;
            }
        // An open popup would catch the mouse input of the next step.
        menu->hide();
        return false;
    }
    void PressButton(QPushButton *button) { QTest::mouseClick(button, Qt::LeftButton); }
    // Key presses carrying any text (the test library's own typing knows ASCII only).
    static void TypeText(QWidget *widget, const QString &text)
    {
        // Each character is a press and release carrying its text under an unknown key code; the
        // widget inserts the text.
        for (QChar c : text)
            QTest::sendKeyEvent(QTest::Click, widget, Qt::Key_unknown, QString(c), Qt::NoModifier);
    }

    // Types a cell of the result grid and confirms it, as a user does.
    void TypeCell(int row, const QString &columnKey, const QString &text)
    {
        QTableView *view = page->OnSitePage()->ResultGrid_VRS->Grid();
        int column = -1;
        const auto &columns = page->OnSitePage()->ResultGrid_VRS->Model().Columns();
        // Looking the column up by key keeps tests independent of the column order.
        for (int c = 0; c < columns.size(); ++c)
            if (columns.at(c).key == columnKey)
                column = c;
        ASSERT_GE(column, 0) << columnKey.toStdString();
        const QModelIndex index = view->model()->index(row, column);
        view->setCurrentIndex(index);
        view->edit(index);
        // An item that cannot be edited opens no editor, which the assertion below reports. An
        // editor left over from an earlier cell could be found here instead, so the end of this
        // method gets rid of it.
        auto *editor = view->viewport()->findChild<QLineEdit *>();
        ASSERT_NE(editor, nullptr) << "cell not editable";
        // The typed text replaces the old value. With an empty text nothing is typed and the old
        // value is committed again.
        editor->selectAll();
        TypeText(editor, text);
        QTest::keyClick(editor, Qt::Key_Return);
        // The view commits the text queued and deletes its editor later: both before the next edit.
        QCoreApplication::processEvents();
        // processEvents alone does not carry out deferred deletes, so they are sent explicitly.
        QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
    }

    QString GridTitle() const { return page->OnSitePage()->ResultGrid_VRS->TitleLabel()->text(); }
    int GridRows() const { return page->OnSitePage()->ResultGrid_VRS->Model().RowCount(); }
    // The grid's columns as the three ";"-joined lists of keys, titles and widths with flags.
    QStringList GridColumns() const
    {
        QStringList keys, titles, widths;
        for (const JsonColumn &c : page->OnSitePage()->ResultGrid_VRS->Model().Columns()) {
            keys << c.key;
            titles << c.title;
            // The flags follow the width in the fixed order N, E, C: an editable, centred column
            // of width 80 reads "80EC".
            QString width = QString::number(c.width);
            if (c.notCollected)
                width += u'N';
            if (c.editable)
                width += u'E';
            if (c.alignment == Qt::AlignHCenter || c.alignment == Qt::AlignCenter)
                width += u'C';
            widths << width;
        }
        return {keys.join(u';'), titles.join(u';'), widths.join(u';')};
    }
    // The visible items of the tree menu and the shown layouts of the function panel.
    QStringList Shown() const
    {
        QStringList names;
        for (QAction *item : page->OnSitePage()->pmVRS->actions())
            if (item->isVisible())
                names << item->objectName();
        for (QWidget *layout : page->OnSitePage()->plResultFuntion->findChildren<QWidget *>(Qt::FindDirectChildrenOnly))
            if (!layout->isHidden())
                names << layout->objectName();
        return names;
    }

    std::unique_ptr<TFrmResult> page;
    // Keyed by functitle and read by the handler set in SetUp.
    std::map<QString, Reply> replies;
    QString savedPort;
};
