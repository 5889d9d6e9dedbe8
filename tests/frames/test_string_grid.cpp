/*
 * Exercises a grid form whose columns come from three parallel semicolon-separated specs: keys,
 * titles and widths. LoadGrid splits the specs into columns, fills the model from a JSON array and
 * refuses to replace rows while an edit is in progress. Edits made through the model, the view's
 * editor or SetColumnValue mark their rows, and CollectModifiedRows hands the marked rows back as
 * JSON and ends the editing state. The marks outlive a collection, so ResumeGridEdit can restore
 * the guard, while EndGridEdit drops them. Messages are read from a scripted dialog service that
 * the fixture installs before a test and removes after it.
 */
#include "DialogService.h"
#include "Frame_StringGrid.h"
#include "JsonTableModel.h"

#include <QCoreApplication>
#include <QHeaderView>
#include <QLabel>
#include <QLineEdit>
#include <QTableView>
#include <QTest>
#include <gtest/gtest.h>

namespace {

// The same key stands first and last on purpose: a repeated key still makes two columns, and both
// appear in a collected row.
const QString Keys =
    QStringLiteral("arrangeid;eventtitle;heatno;laneno;delegation;athletenames;athletenumbers;arrangeid");
const QString Titles = QStringLiteral("序号;比赛小项;组次;道次;单位;姓名;比赛号;编排码");
// Pieces pair with Keys by position. The E on the seventh piece makes column 6 the one editable
// column, which is why the edits below go there.
const QString Widths = QStringLiteral("40;40C;40C;80;100N;60N;60E;100");

// Row i gets arrangeid 100 + i and lane i + 1. LANENO is in capitals so that the lookup by the key
// laneno has to ignore case, and athletenumbers is left out so that its cells start empty.
Json Rows(int count)
{
    Json rows = Json::array();
    for (int i = 0; i < count; ++i) {
        rows.push_back({{"arrangeid", 100 + i},
                        {"eventtitle", "100米"},
                        {"heatno", "1"},
                        {"LANENO", i + 1},
                        {"delegation", "北京"},
                        {"athletenames", "张三"}});
    }
    return rows;
}

class GridTest : public ::testing::Test
{
protected:
    void SetUp() override
    {
        auto scripted = std::make_unique<ScriptedDialogs>();
        // The raw pointer must be taken before the move, since ownership then passes to the
        // service; the tests use it just to read the recorded messages.
        dialogs = scripted.get();
        DialogService::SetInstance(std::move(scripted));
    }
    void TearDown() override { DialogService::SetInstance(nullptr); }
    ScriptedDialogs *dialogs = nullptr;
};

TEST(GridText, SplitKeepsEmptyPiecesInPlace)
{
    EXPECT_EQ(SplitGridText("a;b;c", u';'), QStringList({"a", "b", "c"}));
    EXPECT_EQ(SplitGridText("a;;c", u';'), QStringList({"a", "", "c"}));
    // A trailing separator adds no empty last piece, unlike an empty piece in the middle.
    EXPECT_EQ(SplitGridText("a;b;", u';'), QStringList({"a", "b"}));
    EXPECT_EQ(SplitGridText("", u';'), QStringList());
    EXPECT_EQ(SplitGridText("1|张三||北京", u'|'), QStringList({"1", "张三", "", "北京"}));
}

TEST(GridText, WidthSpecifications)
{
    struct Case
    {
        const char *spec;
        bool ok;
        int width;
        Qt::Alignment align;
        bool notCollected, editable, dropDown, image;
    } cases[] = {
        {"40", true, 40, Qt::AlignLeft, false, false, false, false},
        {"40C", true, 40, Qt::AlignHCenter, false, false, false, false},
        {"60c2", true, 60, Qt::AlignHCenter, false, false, false, false},
        {"80r", true, 80, Qt::AlignRight, false, false, false, false},
        {"100N", true, 100, Qt::AlignLeft, true, false, false, false},
        {"60E", true, 60, Qt::AlignLeft, false, true, false, false},
        {"60eC", true, 60, Qt::AlignHCenter, false, true, false, false},
        {"48BFIC", true, 48, Qt::AlignHCenter, false, false, false, false},
        {"70P", true, 70, Qt::AlignLeft, false, false, true, false},
        {"50J", true, 50, Qt::AlignLeft, false, false, false, true},
        {"", true, 0, Qt::AlignLeft, false, false, false, false},
        {"N120", false, 0, Qt::AlignLeft, false, false, false, false},
        {"C40", false, 0, Qt::AlignLeft, false, false, false, false},
        {"abc", false, 0, Qt::AlignLeft, false, false, false, false},
        {"60Cx", false, 0, Qt::AlignLeft, false, false, false, false},
        {"60EE", false, 0, Qt::AlignLeft, false, true, false, false},
    };
    for (const Case &c : cases) {
        // A fresh column for each spec, so flags set by one case can't leak into the next.
        JsonColumn column;
        QString error;
        const bool ok = ParseWidthSpec(QString::fromUtf8(c.spec), column, &error);
        EXPECT_EQ(ok, c.ok) << c.spec;
        if (!ok) {
            EXPECT_TRUE(error.contains(QString::fromUtf8(c.spec))) << c.spec;
            // After a refusal the column's contents are not compared, so the remaining values in a
            // refused case carry no expectation.
            continue;
        }
        EXPECT_EQ(column.width, c.width) << c.spec;
        EXPECT_EQ(column.alignment, c.align) << c.spec;
        EXPECT_EQ(column.notCollected, c.notCollected) << c.spec;
        EXPECT_EQ(column.editable, c.editable) << c.spec;
        EXPECT_EQ(column.dropDown, c.dropDown) << c.spec;
        EXPECT_EQ(column.image, c.image) << c.spec;
    }
}

TEST_F(GridTest, LoadsColumnsAndRows)
{
    TfrmStringGrid grid;
    // Nine widths meet eight keys here: the keys decide the number of columns and the surplus
    // width is ignored.
    ASSERT_TRUE(grid.LoadGrid(Rows(3), Keys, Titles, Widths + ";60", "第一组", 24, false));
    JsonTableModel &m = grid.Model();
    ASSERT_EQ(m.columnCount(), 8);
    EXPECT_EQ(m.Columns().at(0).width, 40);
    EXPECT_EQ(m.Columns().at(1).alignment, Qt::AlignHCenter);
    EXPECT_TRUE(m.Columns().at(4).notCollected);
    EXPECT_TRUE(m.Columns().at(5).notCollected);
    // An editable column's title gets a star in the header; the plain title is what was passed in.
    EXPECT_EQ(m.headerData(6, Qt::Horizontal).toString(), QStringLiteral("比赛号*"));
    EXPECT_EQ(m.headerData(3, Qt::Horizontal).toString(), QStringLiteral("道次"));
    EXPECT_EQ(grid.Grid()->columnWidth(3), 80);
    EXPECT_EQ(grid.TitleLabel()->text(), QStringLiteral("第一组"));
    ASSERT_EQ(m.RowCount(), 3);
    EXPECT_EQ(m.CellText(1, 0), QStringLiteral("101"));
    EXPECT_EQ(m.CellText(1, 3), QStringLiteral("2")); // found as LANENO
    EXPECT_EQ(m.CellText(1, 6), QString());           // absent key
    EXPECT_FALSE(grid.IsGridEditing());

    // Columns are defined even without rows.
    EXPECT_FALSE(grid.LoadGrid(Json::array(), Keys, Titles, Widths, "", 24, false));
    EXPECT_EQ(m.columnCount(), 8);
    EXPECT_FALSE(grid.LoadGrid(nullptr, Keys, Titles, Widths, "", 24, false));
    EXPECT_FALSE(grid.LoadGrid(Rows(2), "", "", "", "", 24, false));
    // Loads without rows or without keys return false silently, whereas a malformed width does
    // raise a message.
    EXPECT_TRUE(dialogs->messages.isEmpty());

    grid.ClearGrid();
    EXPECT_EQ(m.columnCount(), 0);
    EXPECT_EQ(m.RowCount(), 0);
    EXPECT_TRUE(grid.TitleLabel()->text().isEmpty());
}

// An empty title or width still occupies its position, so column c gets 60C rather than sliding
// back to the gap. The rows hold none of these keys, yet the load succeeds.
TEST_F(GridTest, EmptyWidthPieceKeepsItsColumn)
{
    TfrmStringGrid grid;
    ASSERT_TRUE(grid.LoadGrid(Rows(1), "a;b;c", "A;;C", "40;;60C", "", 24, false));
    EXPECT_EQ(grid.Model().Columns().at(1).width, 0);
    EXPECT_EQ(grid.Model().Columns().at(1).title, QString());
    EXPECT_EQ(grid.Model().Columns().at(2).width, 60);
    EXPECT_EQ(grid.Model().Columns().at(2).alignment, Qt::AlignHCenter);
}

// Here the gap is in the keys, so the title X and width 50 at that position are dropped with it,
// and b still pairs with B and 60C.
TEST_F(GridTest, EmptyKeyPieceMakesNoColumnAndSkipsItsTitleAndWidth)
{
    TfrmStringGrid grid;
    ASSERT_TRUE(grid.LoadGrid(Rows(1), "a;;b", "A;X;B", "40;50;60C", "", 24, false));
    const auto &columns = grid.Model().Columns();
    ASSERT_EQ(columns.size(), 2);
    EXPECT_EQ(columns.at(0).key, "a");
    EXPECT_EQ(columns.at(0).title, "A");
    EXPECT_EQ(columns.at(0).width, 40);
    EXPECT_EQ(columns.at(1).key, "b");
    EXPECT_EQ(columns.at(1).title, "B");
    EXPECT_EQ(columns.at(1).width, 60);
    EXPECT_EQ(columns.at(1).alignment, Qt::AlignHCenter);
}

TEST_F(GridTest, BadWidthIsRefusedWithAMessage)
{
    TfrmStringGrid grid;
    EXPECT_FALSE(grid.LoadGrid(Rows(2), "a;b", "A;B", "40;N120", "", 24, false));
    ASSERT_EQ(dialogs->messages.size(), 1);
    EXPECT_TRUE(dialogs->messages.first().contains("N120"));
    // The valid first column isn't kept either: a refused spec leaves no half-built grid.
    EXPECT_EQ(grid.Model().columnCount(), 0);
}

TEST_F(GridTest, ReportsExactlyTheEditedRows)
{
    TfrmStringGrid grid;
    ASSERT_TRUE(grid.LoadGrid(Rows(1030), Keys, Titles, Widths, "", 24, false));
    // Starts with stale contents to show that a collection replaces what the array held instead of
    // appending to it.
    Json collected = Json::array({1, 2});
    grid.CollectModifiedRows(&collected);
    EXPECT_TRUE(collected.empty()); // untouched rows are never reported, however many

    // Typing the unchanged text back is no change.
    QAbstractItemModel *m = grid.Grid()->model();
    // The cell is already empty because the rows lack this key. setData reports success, but the
    // row is not marked.
    EXPECT_TRUE(m->setData(m->index(7, 6), QString()));
    EXPECT_FALSE(grid.IsGridEditing());
    EXPECT_FALSE(m->setData(m->index(5, 3), "9")); // not editable

    EXPECT_TRUE(m->setData(m->index(5, 6), "A017"));
    EXPECT_TRUE(grid.IsGridEditing());
    EXPECT_TRUE(m->setData(m->index(1027, 6), "A999"));
    grid.CollectModifiedRows(&collected);
    EXPECT_FALSE(grid.IsGridEditing());
    ASSERT_EQ(collected.size(), 2u);
    // N columns left out; the shared key arrangeid comes twice, in column order.
    EXPECT_EQ(DumpJson(collected[0]), R"({"arrangeid":"105","eventtitle":"100米","heatno":"1","laneno":"6",)"
                                      R"("athletenumbers":"A017","arrangeid":"105"})");
    EXPECT_EQ(JsonText(collected[1]["athletenumbers"]), QStringLiteral("A999"));

    grid.CollectModifiedRows(nullptr); // nothing happens
    // Collecting alone would leave the marks in place; ending the edit is what makes the next
    // collection come back empty.
    grid.EndGridEdit();
    grid.CollectModifiedRows(&collected);
    EXPECT_TRUE(collected.empty());
}

TEST_F(GridTest, ResumingAfterACollectionGuardsTheMarkedRowsOnly)
{
    TfrmStringGrid grid;
    ASSERT_TRUE(grid.LoadGrid(Rows(3), Keys, Titles, Widths, "", 24, false));
    grid.ResumeGridEdit();
    EXPECT_FALSE(grid.IsGridEditing()); // nothing marked: nothing to guard

    QAbstractItemModel *m = grid.Grid()->model();
    ASSERT_TRUE(m->setData(m->index(1, 6), "A017"));
    Json collected;
    grid.CollectModifiedRows(&collected);
    EXPECT_FALSE(grid.IsGridEditing());
    grid.ResumeGridEdit(); // the save failed: the edit is guarded again and sent again
    EXPECT_TRUE(grid.IsGridEditing());
    // The restored guard blocks a reload, which would otherwise overwrite the edit that still has
    // to be sent.
    EXPECT_FALSE(grid.LoadGrid(Rows(3), Keys, Titles, Widths, "", 24, false));
    grid.CollectModifiedRows(&collected);
    EXPECT_EQ(collected.size(), 1u);
}

TEST_F(GridTest, LoadWhileEditingKeepsTheEdits)
{
    TfrmStringGrid grid;
    ASSERT_TRUE(grid.LoadGrid(Rows(3), Keys, Titles, Widths, "", 24, false));
    QTableView *view = grid.Grid();
    grid.show();
    // A real edit through the view's editor.
    const QModelIndex cell = view->model()->index(2, 6);
    view->setCurrentIndex(cell);
    view->edit(cell);
    auto *editor = view->findChild<QLineEdit *>();
    ASSERT_NE(editor, nullptr);
    // Setting the text changes just the editor; the Return key below is what commits it to the
    // model.
    editor->setText("B002");
    QTest::keyClick(editor, Qt::Key_Return);
    QCoreApplication::processEvents(); // the delegate commits on a queued call
    EXPECT_TRUE(grid.IsGridEditing());
    EXPECT_EQ(grid.Model().CellText(2, 6), QStringLiteral("B002"));

    EXPECT_FALSE(grid.LoadGrid(Rows(5), Keys, Titles, Widths, "", 24, false));
    // Five rows were offered, so a count of 3 proves that the refused load left the old rows
    // alone.
    EXPECT_EQ(grid.Model().RowCount(), 3);
    grid.SetColumnValue("比赛号", "X", true); // ignored while editing
    EXPECT_EQ(grid.Model().CellText(0, 6), QString());
    Json collected;
    grid.CollectModifiedRows(&collected);
    ASSERT_EQ(collected.size(), 1u);
    EXPECT_EQ(JsonText(collected[0]["athletenumbers"]), QStringLiteral("B002"));
}

TEST_F(GridTest, SetColumnValueAndReadOnly)
{
    const QString keys = QStringLiteral("athleteid;checkin");
    const QString titles = QStringLiteral("编号;检录结果");
    TfrmStringGrid grid;
    // The final argument makes the grid read-only: the header then has no star and SetColumnValue
    // changes nothing. P without E is enough to make the column editable once that argument is
    // false.
    ASSERT_TRUE(grid.LoadGrid(Rows(2), keys, titles, "40;60PC", "", 24, true));
    EXPECT_EQ(grid.Model().headerData(1, Qt::Horizontal).toString(), QStringLiteral("检录结果"));
    grid.SetColumnValue("检录结果", "已检", true);
    EXPECT_EQ(grid.Model().CellText(0, 1), QString());
    EXPECT_FALSE(grid.IsGridEditing());

    ASSERT_TRUE(grid.LoadGrid(Rows(2), keys, titles, "40;60PC", "", 24, false));
    EXPECT_EQ(grid.Model().headerData(1, Qt::Horizontal).toString(), QStringLiteral("检录结果*"));
    // The column is found by its plain title, without the header's star. With false as last
    // argument the cells are filled but no row is marked.
    grid.SetColumnValue("检录结果", "已检", false);
    EXPECT_EQ(grid.Model().CellText(1, 1), QStringLiteral("已检"));
    EXPECT_FALSE(grid.IsGridEditing());
    // The cells already hold this text, yet true marks both rows, unlike typing unchanged text
    // into a cell.
    grid.SetColumnValue("检录结果", "已检", true);
    EXPECT_TRUE(grid.IsGridEditing());
    Json collected;
    grid.CollectModifiedRows(&collected);
    EXPECT_EQ(collected.size(), 2u);
}

} // namespace
