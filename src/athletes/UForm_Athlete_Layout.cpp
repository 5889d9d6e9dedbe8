// The column widths that keep the record usable beside the list and the photo column.

#include "UForm_Athlete.h"

#include "list/AthleteList.h"
#include "requests/AthleteRequestPages.h"

#include "DataModule.h"

#include <QFrame>
#include <QGridLayout>
#include <QLabel>
#include <QLayout>
#include <QListWidget>
#include <QScrollArea>
#include <QScrollBar>
#include <QSpacerItem>
#include <QStackedWidget>
#include <algorithm>

void TFrmAthlete::ArrangeInfoLayout()
{
    // Widths mean something only once the page is laid out. The columns give way from the
    // widths the set-up gave them, so that repeated resizes never shrink them step by step.
    if (!LayoutForm || !LayoutForm->isVisible())
        return;
    const TDM *d = DM();
    const bool school = d && (d->OrgFuncType == 6 || d->InfoType == 6);
    const bool coachShown = plLeft_Coach->isVisibleTo(LayoutForm);
    const bool leftShown = plLeft->isVisibleTo(LayoutForm);
    const bool imageShown = plImage1->isVisibleTo(LayoutForm);
    // The photo column holds its controls beside its vertical bar, whatever width the set-up gave it.
    const int imageNeeds = plImage->minimumSizeHint().width() + plImage1->verticalScrollBar()->sizeHint().width() +
                           2 * plImage1->frameWidth();
    const int imageWidth = std::max(DesignImageWidth, imageNeeds);
    // The team buttons at the right edge and the gaps between the shown columns are no column's room.
    const bool teamShown = plTeamButtons->isVisibleTo(LayoutForm);
    const int gap = Layout_Info->layout()->spacing();
    const int gaps = gap * ((coachShown ? 1 : 0) + (leftShown ? 1 : 0) + (teamShown ? 1 : 0)) +
                     (imageShown ? tbEntry->layout()->itemAt(0)->layout()->spacing() : 0);
    const int infoWidth = Layout_Info->width() - (coachShown ? plLeft_Coach->width() : 0) -
                          (leftShown ? DesignLeftWidth : 0) - (imageShown ? imageWidth : 0) - gaps -
                          (teamShown ? plTeamButtons->sizeHint().width() : 0);
    // The record's own controls at their smallest, and the scroll bar beside them.
    const int recordNeeds =
        recordLeastWidth() + plInfo1->verticalScrollBar()->sizeHint().width() + 2 * plInfo1->frameWidth();
    const ColumnWidths widths =
        ArrangeColumns(school, coachShown, plInfo1->isVisibleTo(LayoutForm), infoWidth, DesignLeftWidth, imageWidth,
                       Layout_Info->width(), plLeft_Coach->width(), recordNeeds);
    int left = widths.left.value_or(DesignLeftWidth);
    // What the photo column cannot spare (its controls' width) or, hidden, does not have, the list
    // gives as well: the record gets all it lacks.
    if (widths.left) {
        const int imageGives = imageShown && widths.image ? imageWidth - std::max(imageNeeds, *widths.image) : 0;
        const int lacks = std::max(MinimumRecordWidth(school, coachShown), recordNeeds) - infoWidth -
                          (DesignLeftWidth - left) - imageGives;
        if (lacks > 0)
            left -= lacks;
    }
    // The width that shows the list's rows whole (an ID number with its nation, a team member's
    // join date); 0 before its rows are measured.
    const int wholeRows = [this] {
        QListWidget *list = ListTopic->ListAthletes;
        const int rows = list->property("wholeRowsWidth").toInt();
        if (rows <= 0)
            return 0;
        const QMargins margins = plLeft->layout()->contentsMargins();
        return rows + 2 * list->frameWidth() + list->verticalScrollBar()->sizeHint().width() + margins.left() +
               margins.right();
    }();
    // The list takes that width from what the record can spare beyond its own needs.
    if (leftShown && !widths.left) {
        const int spare = infoWidth - std::max(MinimumRecordWidth(school, coachShown), recordNeeds);
        if (wholeRows > left && spare > 0)
            left += std::min(wholeRows - left, spare);
    }
    // A sub-record page beside the list keeps the room its own controls need (not the widest
    // page's): the list gives way, down to its design width, rather than lie under the page.
    QWidget *page = TabControl1->currentWidget();
    if (page && page != tbEntry) {
        const int pageWidth = page->minimumSizeHint().width();
        TabControl1->setMinimumWidth(pageWidth);
        // Entry fields that wrap to more rows on a narrow page ask for the room to stand side by side.
        int wanted = pageWidth;
        const QMargins margins = page->layout()->contentsMargins();
        for (const QWidget *panel : page->findChildren<QWidget *>())
            if (const QVariant flow = panel->property("flowWidth"); flow.isValid())
                wanted = std::max(wanted, flow.toInt() + margins.left() + margins.right());
        // Team mode's buttons take the right edge.
        const int teamButtons = teamShown ? plTeamButtons->sizeHint().width() + gap : 0;
        const int besides = Layout_Info->width() - (coachShown ? plLeft_Coach->width() : 0) - teamButtons -
                            Layout_Info->layout()->spacing() * 2;
        left = std::min(left, std::max(DesignLeftWidth, besides - wanted));
        // The list's rows stay whole while the page keeps its own controls' room: the page's wish
        // to stand its fields side by side gives way first.
        if (leftShown && wholeRows > left)
            left = std::max(left, std::min(wholeRows, besides - pageWidth));
    } else {
        TabControl1->setMinimumWidth(0);
    }
    plLeft->setFixedWidth(std::max(0, left));
    // A short record takes from the photo column only what the column's controls can spare.
    if (widths.image)
        plImage1->setFixedWidth(std::max(imageNeeds, *widths.image));
    else if (plImage1->maximumWidth() != QWIDGETSIZE_MAX)
        plImage1->setFixedWidth(imageWidth);
    else
        plImage1->setMinimumWidth(imageWidth);
    // The controls of both columns may need another size since the last set-up.
    plInfo1Resize();
    plImage1Resize();
}

void TFrmAthlete::plInfo1Resize()
{
    auto *column = static_cast<QGridLayout *>(plInfo->layout());
    // Never narrower than its controls need: the box scrolls instead of squeezing them. Never
    // wider than the box shows beside its vertical bar either, whose width is the style's.
    const QRect room = plInfo1->contentsRect();
    // Asked of the box's size and the blocks' own, never of where they stand now, so that the
    // layout this asks for answers the same.
    if (const bool beside = blocksFitBeside(room.size()); beside != BlocksBeside)
        placeRecordBlocks(beside);
    const bool historyShown = plCoachHistory->isVisibleTo(plInfo);
    bool historyTakes = false;
    const auto fitted = [&](int shownWidth) {
        const int width = std::max({shownWidth, plInfo->minimumSizeHint().width(), MinimumRecordWidth(false, false)});
        const int need = std::max(column->hasHeightForWidth() ? column->totalHeightForWidth(width)
                                                              : plInfo->minimumSizeHint().height(),
                                  plInfo->minimumSizeHint().height());
        if (BlocksBeside) {
            // Blocks beside the fields stand in view (blocksFitBeside); the fields alone may go on below.
            return QSize(width, RecordPanelHeight(room.height(), need, {}));
        }
        // Laid out at what it needs, to see where its blocks under the fields would stand.
        column->setGeometry(QRect(0, 0, width, need));
        QList<QPair<int, int>> blocks;
        for (QWidget *block : recordBlocks())
            if (block->isVisibleTo(plInfo) && plInfo->isAncestorOf(block)) {
                // A block may stand in a panel of the record rather than the record itself.
                const int top = block->mapTo(plInfo, QPoint(0, 0)).y();
                blocks.append({top, top + block->height()});
            }
        // The coach history's list scrolls by itself: it gives or takes the height the box has
        // beyond the record, rather than leave a blank band above it and the bar.
        std::optional<ScrollingBlock> history;
        if (historyShown)
            history = ScrollingBlock{plCoachHistory->y(), plCoachHistory->y() + plCoachHistory->height(),
                                     plCoachHistory->minimumSizeHint().height()};
        const RecordFit fit = FitRecordPanel(room.height(), need, blocks, history);
        historyTakes = historyShown && fit.blockTakes;
        return QSize(width, fit.height);
    };
    QSize fit = fitted(room.width());
    if (fit.height() > room.height())
        fit = fitted(room.width() - plInfo1->verticalScrollBar()->sizeHint().width());
    // Beside fields that go on below the box, a space under the blocks keeps them at the foot of
    // the box's view as the record opens. Set only when it changes, as the stretches below.
    if (const int foot = BlocksBeside ? std::max(0, fit.height() - room.height()) : 0;
        BlocksFoot->sizeHint().height() != foot) {
        BlocksFoot->changeSize(0, foot, QSizePolicy::Minimum, QSizePolicy::Fixed);
        column->invalidate();
    }
    // Room to spare, or lacking, goes to the coach history's list; room the record is given to put
    // a block wholly below the fold goes to the fields above it, or the block would stand across
    // the fold again. Beside the fields the blocks keep their place at the foot (placeRecordBlocks).
    if (!BlocksBeside) {
        // Set only when it changes: a stretch set asks for a layout, which fits the record again.
        const auto stretch = [column](QWidget *w, int factor) {
            int row = -1, at = 0, rows = 0, columns = 0;
            if (const int index = column->indexOf(w); index >= 0)
                column->getItemPosition(index, &row, &at, &rows, &columns);
            if (row >= 0 && column->rowStretch(row) != factor)
                column->setRowStretch(row, factor);
        };
        stretch(plAthlete_Info, historyTakes ? 0 : 1);
        stretch(plCoachHistory, historyTakes ? 1 : 0);
    }
    plInfo->resize(fit);
    // A size that did not change lays nothing out again: undo the trial above.
    column->setGeometry(QRect(QPoint(), fit));
}

QList<QWidget *> TFrmAthlete::recordBlocks() const
{
    // In their order down the record. The coach history is one too: its title and list whole in
    // view or scrolled to together.
    return {plCoachHistory, plRemark_Athlete,        lbInfoStatus,
            plFunc_Athlete, RequestTopic->plRequest, RequestTopic->plRequest2};
}

namespace {

// A widget's height at a width as a layout gives it: its least, or what its wrapped rows need.
int HeightAt(QWidget *w, int width)
{
    const QWidgetItem item(w);
    const int least = item.minimumSize().height();
    return item.hasHeightForWidth() ? std::max(least, item.heightForWidth(width)) : least;
}

} // namespace

void TFrmAthlete::placeRecordBlocks(bool beside)
{
    auto *grid = static_cast<QGridLayout *>(plInfo->layout());
    const QList<QWidget *> blocks = recordBlocks();
    grid->removeWidget(plAthlete_Info);
    for (QWidget *block : blocks)
        grid->removeWidget(block);
    // Beside the fields the blocks stand at the record's foot, under a row that takes the room
    // to spare; one column takes it with the fields.
    grid->addWidget(plAthlete_Info, 0, 0, beside ? int(blocks.size()) + 2 : 1, 1);
    for (int i = 0; i < blocks.size(); ++i)
        grid->addWidget(blocks[i], i + 1, beside ? 1 : 0);
    if (!BlocksFoot) {
        BlocksFoot = new QSpacerItem(0, 0, QSizePolicy::Minimum, QSizePolicy::Fixed);
        grid->addItem(BlocksFoot, int(blocks.size()) + 1, 1);
    }
    for (int row = 0; row <= blocks.size(); ++row)
        grid->setRowStretch(row, row == 0 ? 1 : 0);
    grid->setColumnStretch(0, 1);
    BlocksBeside = beside;
}

bool TFrmAthlete::blocksFitBeside(const QSize &room) const
{
    // Only a record too tall for its box with the blocks under the fields, and only where the
    // fields keep their least width beside the blocks at their widest (a bar in one row) and the
    // blocks stand in the box: the user reaches every block without scrolling, and scrolls, if
    // at all, only for the fields.
    const auto *grid = static_cast<const QGridLayout *>(plInfo->layout());
    const QMargins margins = grid->contentsMargins();
    const int width = room.width() - margins.left() - margins.right();
    const int height = room.height() - margins.top() - margins.bottom();
    const int between = grid->verticalSpacing();
    QList<QWidget *> shown;
    int under = HeightAt(plAthlete_Info, width);
    int side = 0;
    for (QWidget *block : recordBlocks())
        if (block->isVisibleTo(plInfo)) {
            shown.append(block);
            under += between + HeightAt(block, width);
            side = std::max(side, block->sizeHint().width());
        }
    // The fields that go on below the box have its vertical bar beside them.
    const int fieldsWidth = width - grid->horizontalSpacing() - side - plInfo1->verticalScrollBar()->sizeHint().width();
    if (shown.isEmpty() || under <= height || fieldsWidth < QWidgetItem(plAthlete_Info).minimumSize().width())
        return false;
    int sideHeight = -between;
    for (QWidget *block : shown)
        sideHeight += between + HeightAt(block, side);
    return sideHeight <= height;
}

int TFrmAthlete::recordLeastWidth() const
{
    const QMargins margins = plInfo->layout()->contentsMargins();
    int least = QWidgetItem(plAthlete_Info).minimumSize().width();
    for (QWidget *block : recordBlocks())
        if (block->isVisibleTo(plInfo))
            least = std::max(least, QWidgetItem(block).minimumSize().width());
    return least + margins.left() + margins.right();
}
