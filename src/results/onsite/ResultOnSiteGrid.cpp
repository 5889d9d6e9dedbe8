// The on-site results page's tree clicks: the current item, the document in the result grid,
// the panels and menu items it shows, the caption refresh, the edit notification and the
// two grid actions of the function panel.
#include "ResultOnSitePage.h"

#include "DataModule.h"
#include "Frame_StringGrid.h"
#include "ListsShared.h"
#include "OnSitePage.h"
#include "ShownEntries.h"
#include "TextUtil.h"
#include "VRS_Function.h"

#include <QAction>
#include <QComboBox>
#include <QLineEdit>
#include <QMenu>
#include <QPushButton>
#include <QTreeWidget>

using namespace OnSiteRules;

namespace {

QString NodeText(const Json &data, const char *key)
{
    return TDM::ReadObjectText(data, QString::fromLatin1(key));
}

// A missing or unreadable number becomes 0. For a heat number that is a useful default, because
// the saves turn away a heat of 0 or less.
int NodeInt(const Json &data, const char *key)
{
    return ParseInt(NodeText(data, key), 0);
}

} // namespace

// True means the caller has to stop, and the user has already been told why. Calling it twice for
// one action would show the message twice.
bool TResultOnSitePage::refusedWhileEditing()
{
    if (!ResultGrid_VRS->IsGridEditing())
        return false;
    DM()->ShowMessage(EditPendingText);
    return true;
}

void TResultOnSitePage::emptyScheduleEditors()
{
    for (QComboBox *box : {edtScheduleGender_VRS, edtScheduleGroup_VRS, edtScheduleEvent_VRS, edtScheduleRound_VRS}) {
        box->setCurrentIndex(-1);
        // Clearing the index is not enough: a typed text that matches no entry of the list is held
        // by the edit field.
        box->setEditText(QString());
    }
    for (QLineEdit *edit : {edtScheduleDate_VRS, edtScheduleTime_VRS, edtScheduleMatch_VRS, edtScheduleVenue_VRS})
        edit->clear();
}

// -1 is the value the saves and the delete handler test for, so from here on they do nothing until
// a schedule item is chosen.
void TResultOnSitePage::forgetScheduleItem()
{
    OnSiteScheduleID = -1;
    btnDeleteSchdule_VRS->setEnabled(false);
}

void TResultOnSitePage::setEditorIdle(bool deleteEnabled)
{
    plResultVRS_ArrangeInfo->setEnabled(false);
    // Items are added to the sport on show only.
    btnAddSchedule_VRS->setEnabled(!OnSiteSportID.isEmpty());
    btnSaveSchedule_VRS->setEnabled(false);
    btnDeleteSchdule_VRS->setEnabled(deleteEnabled);
}

// Makes the clicked node the page's current item. The two guards come first, as nothing may change
// until typed data is out of the way; then the old item's facts are dropped and the node's own are
// read by level: 2 is a match, 3 a schedule item, 4 a document and 5 a heat. Levels 4 and 5 end in
// loadOnSiteDocument.
void TResultOnSitePage::treeSchedluesClick()
{
    QTreeWidgetItem *node = treeSchedlues->currentItem();
    if (!node)
        return;
    // Typed results are refused with the reason; a typed schedule item is asked about. Either way
    // the tree highlights the node the page shows again.
    if (refusedWhileEditing()) {
        page.PageEntries().KeepShown();
        return;
    }
    if (!page.PageEntries().MayReplace())
        return;
    // These start again for each node because many nodes do not carry them. Read-only is the
    // starting state, so a node that says nothing about editing stays locked.
    IsHeight = 0;
    IsDistance = 0;
    CurRoundNo = -1;
    GridReadOnly = true;
    ResetOnSiteItem();
    // The node and its row path are recorded together, after the reset. Bind hands the path to the
    // page's entries, which use it to highlight the shown item again when a click is refused.
    OnSiteNode = node;
    OnSiteNodePlace = ShownEntries::RowPath(treeSchedlues->currentIndex());
    const Json data = NodeJson(node);
    auto text = [&data](const char *key) { return NodeText(data, key); };
    auto number = [&data](const char *key) { return NodeInt(data, key); };
    const int level = NodeLevel(node);

    if (level == 2) {
        CurMatchID = number("matchid");
        CurGameDate = text("gamedate");
        CurMatchName = text("matchname");
        setEditorIdle(false);
        emptyScheduleEditors();
        ResultGrid_VRS->ClearGrid();
    } else if (level >= 3 && level <= 5) {
        // The three levels share these facts, so a heat can be saved or published without looking
        // up its parent nodes.
        CurMatchID = number("matchid");
        OnSiteScheduleID = number("scheduleid");
        CurMatchName = text("matchname");
        CurEventID = text("eventid");
        CurSportID = text("sportid");
        CurEventClass = text("eventclass");
        CurEventTitle = text("eventtitle");
        CurRound = text("round");
        CurRoundNo = number("roundno");
        if (level == 3) {
            CurGameDate = text("gamedate");
            edtScheduleGender_VRS->setEditText(EditorGender(text("gender")));
            edtScheduleGroup_VRS->setEditText(text("groupname"));
            edtScheduleEvent_VRS->setEditText(text("eventname"));
            edtScheduleRound_VRS->setEditText(text("round"));
            edtScheduleDate_VRS->setText(text("gamedate"));
            edtScheduleTime_VRS->setText(text("starttime"));
            edtScheduleMatch_VRS->setText(text("eventclass"));
            edtScheduleVenue_VRS->setText(text("venue"));
            // The fields show the item but stay locked; only deleting is offered. The return
            // matters, since a schedule item has no document to load.
            setEditorIdle(true);
            ResultGrid_VRS->ClearGrid();
            return;
        }
        emptyScheduleEditors();
        CurDocType = number("doctype");
        // Exactly 1 opens the grid for editing; a missing value reads as 0 and leaves it locked.
        GridReadOnly = number("enablemodify") != 1;
        if (level == 4) {
            IsAllRound = number("isallround");
            IsHeight = number("isheight");
            IsDistance = number("isdistance");
            // A check-in document hangs at document level yet belongs to one heat, so its heat
            // number is read here and not in the heat branch.
            if (CurDocType == 11)
                CurHeatNo = number("heatno");
        } else {
            CurHeatNo = number("heatno");
            // The order of the conditions matters: refreshNodeCaption asks for the heat's status,
            // and the wind is then taken from that reply. It also has to happen before
            // loadOnSiteDocument, which sends the next request.
            if ((CurDocType == 6 || CurDocType == 7) && refreshNodeCaption(node, level) &&
                Client().GetSportEnroll() == u"田径") {
                const Json status = OnSitePage::FirstRow(*this);
                if (RowInt(status, "eventdistance") > 0) {
                    plResultWind->show();
                    edtResultWind->setText(RowText(status, "wind"));
                    // A wind filled in by the page is no edit, so leaving the box must not send it
                    // back.
                    edtResultWind->setModified(false);
                    btnSaveResultWind->setEnabled(false);
                }
            }
        }
        loadOnSiteDocument(node, level);
    } else {
        emptyScheduleEditors();
        setEditorIdle(false);
        ResultGrid_VRS->ClearGrid();
    }
}

// Loads the current document in a fixed order: the starting split or trial, the layout, the rows,
// then the menu items and strips that go with them.
void TResultOnSitePage::loadOnSiteDocument(QTreeWidgetItem *node, int level)
{
    const int type = CurDocType;
    if (!DocumentLoads(level, type)) {
        ResultGrid_VRS->ClearGrid();
        return;
    }
    if (type == 6 || type == 7 || type == 12 || type == 13)
        page.ShowLedScreen();
    // Each type begins at its own place: laps at 0, distance at round 1, height at -1 until the
    // first row names the height. This comes before the layout, because the layout of type 13
    // depends on the round.
    if (type == 7)
        CurLapNo = 0;
    else if (type == 12)
        CurTrialNo = -1;
    else if (type == 13)
        CurTrialNo = 1;
    const Json data = NodeJson(node);
    const GridLayout layout = DocumentLayout(type, CurSportEnroll, NodeInt(data, "heatcounts"), IsAllRound != 0,
                                             IsHeight != 0, IsDistance != 0, CurTrialNo);
    const int code = OnSitePage::ReadDocument(*this, type);
    if (type == 12 && code == 0 && Client().RecordCount() > 0) {
        // The height in the row is kept for the save, which sends CurHeight with the trials.
        const Json first = OnSitePage::FirstRow(*this);
        CurTrialNo = RowInt(first, "heightno");
        CurHeight = ParseFloat(RowText(first, "height"), 0.0);
    }
    showOnSiteRows(code == 0, layout.keys, layout.titles, layout.widths,
                   GridTitle(OnSitePage::TitleFacts(*this, type, code)));
    showOnSiteControls(ShownControls(type, level, !GridReadOnly, node->text(0), IsAllRound != 0, CurEventClass));
}

void TResultOnSitePage::showOnSiteRows(bool readOk, const QString &keys, const QString &titles, const QString &widths,
                                       const QString &title)
{
    // A failed read is passed on as -1 in place of the rows' code. The lock is the one set by the
    // last click in the tree, so reloads after a save keep it.
    ResultGrid_VRS->LoadGrid(OnSitePage::RowsOf(*this, readOk ? 0 : -1), keys, titles, widths, title, 24, GridReadOnly);
}

void TResultOnSitePage::showOnSiteControls(const QStringList &names)
{
    // Names are looked up among the menu items first and then among the strips, and one found in
    // neither place is passed over. This only shows things; it never hides what was visible
    // before.
    for (const QString &name : names) {
        if (QAction *item = pmVRS->findChild<QAction *>(name))
            item->setVisible(true);
        else if (QWidget *layout = plResultFuntion->findChild<QWidget *>(name))
            layout->show();
    }
}

// Works out the menu for a node that has not been loaded. Unlike showOnSiteControls it also hides,
// so items of the page's current document do not remain. No node, or one without a document,
// leaves the list empty and hides the whole menu.
void TResultOnSitePage::offerNodeItems(const QTreeWidgetItem *node)
{
    QStringList names;
    const int level = node ? NodeLevel(node) : 0;
    if (level == 4 || level == 5) {
        const Json data = NodeJson(node);
        const int type = NodeInt(data, "doctype");
        // A heat takes the combined-event flag from the page, as the click handler reads that flag
        // from document nodes alone.
        const bool allRound = level == 4 ? NodeInt(data, "isallround") != 0 : IsAllRound != 0;
        if (DocumentLoads(level, type))
            names = ShownControls(type, level, NodeInt(data, "enablemodify") == 1, node->text(0), allRound,
                                  NodeText(data, "eventclass"));
    }
    for (QAction *item : pmVRS->actions())
        item->setVisible(names.contains(item->objectName()));
}

// Renews the publish label of a round, rank, start-list or heat node from the service;
// false when the node has none or the service did not answer.
bool TResultOnSitePage::refreshNodeCaption(QTreeWidgetItem *node, int level)
{
    const Json data = NodeJson(node);
    const int type = NodeInt(data, "doctype");
    int heat = 0;
    // A document node asks for the item as a whole with -1, a heat node for its own heat number.
    if (level == 4 && (type == 5 || type == 9 || type == 8))
        heat = -1;
    else if (level == 5 && (type == 6 || type == 7))
        heat = NodeInt(data, "heatno");
    else
        return false;
    if (Client().GetScheduleStatus(NodeInt(data, "scheduleid"), heat) != 0)
        return false;
    // The caption is built anew from the stored title, so an old publish label is replaced and not
    // added to. With no flag set the label is empty and the bare title remains.
    node->setText(0, NodeText(data, "title") + StatusLabel(type, OnSitePage::FirstRow(*this)));
    return true;
}

void TResultOnSitePage::treeSchedluesDblClick()
{
    QTreeWidgetItem *node = treeSchedlues->currentItem();
    if (!node || refusedWhileEditing())
        return;
    refreshNodeCaption(node, NodeLevel(node));
}

void TResultOnSitePage::ResultGrid_VRSmyStringGridEditingDone(int, int)
{
    // Runs after an edited cell; showing a strip that is already visible changes nothing, so
    // repeated edits need no test.
    const QString name = SaveLayoutFor(CurDocType);
    if (QWidget *layout = name.isEmpty() ? nullptr : plResultFuntion->findChild<QWidget *>(name))
        layout->show();
}

void TResultOnSitePage::btnCheckAllClick()
{
    ResultGrid_VRS->SetColumnValue(QStringLiteral("检录结果"), QStringLiteral("已检"), true);
    // The strip follows the grid's editing state, not the press itself, so it is not offered when
    // marking the column left nothing to save.
    if (ResultGrid_VRS->IsGridEditing())
        plBtnCheckList->show();
}

void TResultOnSitePage::plResultFuntionDblClick()
{
    if (!ResultGrid_VRS->IsGridEditing())
        return;
    // 6 is the answer that goes ahead; with another answer the edits stay as they are.
    if (DM()->ConfirmYesNo(GiveUpEditsQuestion) == 6)
        ResultGrid_VRS->EndGridEdit();
}

bool TResultOnSitePage::ResultsMayGo()
{
    // A result still in its cell counts: a button that takes no focus leaves the cell open.
    ResultGrid_VRS->CommitOpenEditor();
    // The question is the same one a double click on the panel asks. Its answer is not returned
    // but read from the grid: still editing means the user kept the results, and the caller must
    // not go on.
    plResultFuntionDblClick();
    return !ResultGrid_VRS->IsGridEditing();
}
