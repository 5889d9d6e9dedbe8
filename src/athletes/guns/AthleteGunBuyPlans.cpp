// Gun and ammunition purchase plans: the year and unit groups in the left list, the chosen
// group's plan lines below a one-line entry panel, adding, editing and deleting lines.
#include "AthleteGunPages.h"

#include "AthletePageLink.h"
#include "AthletePageWidgets.h"
#include "DataModule.h"
#include "GunRules.h"
#include "ListItemData.h"
#include "ShownEntries.h"
#include "SubRecordWidgets.h"
#include "TextUtil.h"

#include <QComboBox>
#include <QLabel>
#include <QLineEdit>
#include <QListWidget>
#include <QMenu>
#include <QPushButton>

using namespace AthletePageUi;

namespace {

// Rows that are null or no array give an empty list, so callers need no check of their own. The
// builder receives the whole array and an index, not a single row.
template <typename Build> QList<SubRecords::ListRow> RowsOf(const JsonPtr &rows, Build build)
{
    QList<SubRecords::ListRow> out;
    const int n = rows && rows->is_array() ? static_cast<int>(rows->size()) : 0;
    for (int i = 0; i < n; ++i)
        out << build(*rows, i);
    return out;
}

} // namespace

// Brings the panel back to "no line chosen": disabled, empty, Add available and Save not. The
// loaders and btnAddBuyPlanClick call it first and then set what differs.
void TAthleteGunPages::ClearBuyPlanEntry()
{
    plBuyPlanInfo->setEnabled(false);
    SetComboText(cmbUnit_ByuPlan, QString());
    SetComboText(edtButPlan_Madein, QString());
    SetComboText(cmbBuyPlan_GunType, QString());
    for (QLineEdit *edit : {edtBuyPlan_Model, edtBuyPlan_Brand, edtBuyPlan_Producer, edtBuyPlan_Counts,
                            edtBuyPlan_Price, edtBuyPlan_Remark})
        SetEditText(edit, QString());
    showPlanUnit();
    // -1 stands for no stored line; btnSaveBuyPlanClick passes it on as the plan id of a new
    // entry. The marks and buttons are set after the fields, so a change handler run while the
    // fields are emptied leaves no trace in them.
    CurrentBuyPlanID = -1;
    Page.NewRecordMark() = false;
    // The panel's own reset: what the user changed before counts no more.
    Page.EntryEditingMark() = Page.EntryModifiedMark() = false;
    btnAddBuyPlan->setEnabled(true);
    btnSaveBuyPlan->setEnabled(false);
    lbBuyPlanHint->clear();
}

// Returns false only when the entry panel may not be refilled, here or in LoadBuyPlanList. An
// empty summary is a success.
bool TAthleteGunPages::LoadBuyPlanSummary()
{
    // The groups, their lines and the line shown are replaced together: one question.
    const ShownEntries::Filling fill = Page.PageEntries().Fill(plBuyPlanInfo);
    // The guard lives until the function returns, and so also spans LoadBuyPlanList, which takes
    // its own for the same panel.
    if (!fill)
        return false;
    TDM &d = dm();
    ClearBuyPlanEntry();
    // Stays unset unless the user flag is 22 and a unit is selected, so the filter can tell "no
    // choice" from a unit's name.
    std::optional<QString> chosenUnit;
    if (d.UserFlag == 22 && Page.QueryUnit()->currentIndex() >= 0)
        chosenUnit = Page.QueryUnit()->currentText();
    // Only the recent years' filter needs the server's year.
    const QString serverYear = d.UserFlag == 20 || chosenUnit ? QString() : d.GetServerDateTime(QStringLiteral("yyyy"));
    const QString filter = Guns::BuyPlanFilter(d.UserFlag, d.Unit, chosenUnit, serverYear);
    const JsonPtr rows = d.QueryRows(Guns::BuyPlanSummaryFields, Guns::BuyPlanSummarySql(d.OrgID, filter));
    const QList<SubRecords::ListRow> groups = RowsOf(rows, &Guns::BuyPlanGroupRow);
    SubRecordUi::FillRows(Page.ItemList(), groups);
    if (groups.isEmpty()) {
        // Neither another group's lines nor its count stay beside an empty list.
        Page.ItemCount()->clear();
        ListBuyPlan->clear();
        ListedPlanGroup.clear();
        return true;
    }
    Page.ItemCount()->setText(QStringLiteral("共有：") + QString::number(groups.size()) + QStringLiteral(" 支枪"));
    // The list is not empty at this point, so the first group exists; its lines are shown without
    // waiting for a click.
    QListWidgetItem *first = Page.ItemList()->item(0);
    return LoadBuyPlanList(ItemValue(first, QStringLiteral("enrollyear")),
                           ItemValue(first, QStringLiteral("unitname")));
}

// False means the panel could not be refilled and nothing was changed. A group without lines still
// returns true with an empty list.
bool TAthleteGunPages::LoadBuyPlanList(const QString &year, const QString &unit)
{
    // The lines and the line shown are replaced together.
    const ShownEntries::Filling fill = Page.PageEntries().Fill(plBuyPlanInfo);
    if (!fill)
        return false;
    TDM &d = dm();
    ClearBuyPlanEntry();
    // Year and unit joined by a bar, such as "2024|A". It is set before the query, so it names the
    // requested group even when no lines come back.
    ListedPlanGroup = year + u'|' + unit;
    const JsonPtr rows = d.QueryRows(Guns::BuyPlanListFields, Guns::BuyPlanListSql(d.OrgID, year, unit));
    // Asked once and copied into the row builder, so all lines of one filling get the same answer.
    const bool mayDelete = DeclaringUnitEdits();
    SubRecordUi::FillRows(ListBuyPlan, RowsOf(rows, [mayDelete](const Json &lines, int i) {
                              return Guns::BuyPlanLineRow(lines, i, mayDelete);
                          }));
    return true;
}

void TAthleteGunPages::btnAddBuyPlanClick()
{
    // A blank entry replaces a typed one only once the user lets it go.
    if (!Page.ShownEntryMayGo())
        return;
    const ShownEntries::Filling fill = Page.PageEntries().Fill(plBuyPlanInfo);
    if (!fill)
        return;
    ClearBuyPlanEntry();
    plBuyPlanInfo->setEnabled(true);
    // Must follow ClearBuyPlanEntry, which resets this mark and enables the Add button again.
    Page.NewRecordMark() = true;
    btnAddBuyPlan->setEnabled(false);
    // Save stays off until edtButPlan_MadeinExit finds the required values filled in.
    btnSaveBuyPlan->setEnabled(false);
    cmbUnit_ByuPlan->setFocus();
    // The focus may already sit in the field: the new line's entry starts here either way.
    Page.EntryFieldEntered();
}

// Shows the line without asking about a typed entry; ListBuyPlanChosen is the way in that asks
// first.
void TAthleteGunPages::ListBuyPlanClick(QListWidgetItem *item)
{
    const ShownEntries::Filling fill = Page.PageEntries().Fill(plBuyPlanInfo);
    if (!fill)
        return;
    if (!item)
        return;
    TDM &d = dm();
    // A plan id that yields no statement ends the call while the entry and its plan id are still
    // untouched.
    const std::optional<QString> sql = Guns::BuyPlanLineSql(d.OrgID, ItemValue(item, QStringLiteral("planid")));
    if (!sql)
        return;
    CurrentBuyPlanID = ItemValue(item, QStringLiteral("planid")).trimmed().toInt();
    const JsonPtr rows = d.QueryRows(Guns::BuyPlanLineFields, *sql);
    if (!rows || !rows->is_array() || rows->empty())
        return;
    auto field = [&](const char *key) { return TDM::ReadArrayText(*rows, 0, QString::fromLatin1(key)); };
    SetComboText(cmbUnit_ByuPlan, field("UnitName"));
    SetComboText(edtButPlan_Madein, field("Madein"));
    SetComboText(cmbBuyPlan_GunType, field("GunType"));
    SetEditText(edtBuyPlan_Model, field("Model"));
    SetEditText(edtBuyPlan_Brand, field("Brand"));
    SetEditText(edtBuyPlan_Producer, field("Producer"));
    SetEditText(edtBuyPlan_Counts, field("Counts"));
    SetEditText(edtBuyPlan_Price, Guns::PriceText(field("Price")));
    SetEditText(edtBuyPlan_Remark, field("Remark"));
    // The unit label depends on the gun type written above, so it is refreshed after the fields.
    showPlanUnit();
    plBuyPlanInfo->setEnabled(true);
    Page.NewRecordMark() = false;
    // Reset after the fields are filled, so that loading a line does not count as the user's
    // typing.
    Page.EntryEditingMark() = Page.EntryModifiedMark() = false;
    lbBuyPlanHint->clear();
}

void TAthleteGunPages::ListBuyPlanChosen(QListWidgetItem *item)
{
    if (!item)
        return;
    // The line chosen replaces the one in the entry: the window's gate asks first (a kept entry
    // keeps its line highlighted).
    if (Page.ShownEntryMayGo())
        ListBuyPlanClick(item);
}

void TAthleteGunPages::showPlanUnit()
{
    // In an editable combo box the index can stay at 0 while other text is typed, so the text is
    // compared too. The first entry of the list has to remain the ammunition one, since its
    // position is what selects "万发".
    const bool ammunition =
        cmbBuyPlan_GunType->currentIndex() == 0 && cmbBuyPlan_GunType->currentText() == cmbBuyPlan_GunType->itemText(0);
    lbPlanUnit->setText(ammunition ? QStringLiteral("万发") : QStringLiteral("支"));
}

void TAthleteGunPages::cmbBuyPlan_GunTypeChange()
{
    // Only a change made while the user is editing counts; setting the type from code leaves the
    // entry unmodified.
    if (Page.EntryEditingMark())
        Page.EntryModifiedMark() = true;
    showPlanUnit();
    // Runs the check for required values at once, so choosing a type can enable Save without
    // leaving a field.
    edtButPlan_MadeinExit();
}

// Decides whether a changed entry can be saved. It does nothing while the entry is unmodified or
// once Save is enabled. Otherwise the text from BuyPlanMissingHint serves both purposes: empty
// enables Save, anything else is shown as the hint.
void TAthleteGunPages::edtButPlan_MadeinExit()
{
    if (!Page.EntryModifiedMark() || btnSaveBuyPlan->isEnabled())
        return;
    const QString missing =
        Guns::BuyPlanMissingHint(cmbBuyPlan_GunType->currentText(), edtButPlan_Madein->currentText(),
                                 edtBuyPlan_Brand->text(), edtBuyPlan_Model->text());
    btnSaveBuyPlan->setEnabled(missing.isEmpty());
    lbBuyPlanHint->setText(missing);
    // A changed entry has to be saved or cleared before another can be started;
    // btnSaveBuyPlanClick and ClearBuyPlanEntry enable the button again.
    btnAddBuyPlan->setEnabled(false);
}

void TAthleteGunPages::btnSaveBuyPlanClick()
{
    const ShownEntries::Carrying carried = Page.PageEntries().Carries(plBuyPlanInfo);
    TDM &d = dm();
    // The unit must be one of the listed items; text that selects no item has index -1 and is
    // turned away.
    if (cmbUnit_ByuPlan->currentIndex() < 0) {
        d.ShowMessage(QStringLiteral("请先选择持枪单位！"));
        return;
    }
    Guns::BuyPlanEntry entry;
    entry.unit = TrimText(cmbUnit_ByuPlan->itemText(cmbUnit_ByuPlan->currentIndex()));
    entry.gunType = TrimText(cmbBuyPlan_GunType->currentText());
    entry.madein = TrimText(edtButPlan_Madein->currentText());
    entry.brand = TrimText(edtBuyPlan_Brand->text());
    entry.model = TrimText(edtBuyPlan_Model->text());
    entry.producer = TrimText(edtBuyPlan_Producer->text());
    entry.counts = TrimText(edtBuyPlan_Counts->text());
    entry.price = TrimText(edtBuyPlan_Price->text());
    entry.remark = TrimText(edtBuyPlan_Remark->text());
    // Checked over all values before anything is sent. A refusal shows its message and leaves the
    // entry as typed.
    if (const auto refusal = Guns::PipeRefusal(Guns::LabelledValues(entry))) {
        d.ShowMessage(*refusal);
        return;
    }
    // CurrentBuyPlanID tells a new line, -1, from an existing one. On failure the buttons and
    // marks stay as they are, so the user can try again.
    const JsonPtr reply =
        d.CallInterfaceGet(QStringLiteral("APP_Gun_Save_BuyPlan"),
                           Guns::BuyPlanSaveUrlPart(d.OrgID, d.StaffID, d.FunctionPass, CurrentBuyPlanID, entry));
    if (!reply) {
        d.ShowMessage(d.FailureText(QStringLiteral("保存购买计划")));
        return;
    }
    QString message;
    const JsonPtr rows = d.GetDataRows(reply, message);
    // Year and unit are taken from the reply, not from the panel, because they name the group
    // whose lines are read again below.
    const QString year = TDM::ReadArrayText(rows, 0, QStringLiteral("enrollyear"));
    const QString unit = TDM::ReadArrayText(rows, 0, QStringLiteral("unitname"));
    const int planID = TDM::ReadArrayInt(rows, 0, QStringLiteral("planid"));
    btnSaveBuyPlan->setEnabled(false);
    btnAddBuyPlan->setEnabled(true);
    // Saved: what the entry shows is the line's.
    Page.PageEntries().Saved(plBuyPlanInfo);
    // Remembered before the mark is cleared, because only an added line causes reading again. With
    // plan id 4 just its group's lines are read. With plan id 1 the groups are read first, and
    // since that shows the first group's lines, the saved group's lines are read after it. If the
    // summary refuses, the lines are not read either.
    const bool added = Page.NewRecordMark();
    Page.NewRecordMark() = false;
    // Nothing typed is left: the lists read again ask nothing.
    if (added && (planID != 1 || LoadBuyPlanSummary()))
        static_cast<void>(LoadBuyPlanList(year, unit));
}

QMenu *TAthleteGunPages::ListBuyPlanButtonClick(QListWidgetItem *item, const QPoint &menuPos)
{
    // The same permission that LoadBuyPlanList gives to the row builder; without it no menu opens.
    if (!item || !DeclaringUnitEdits())
        return nullptr;
    return Page.PopupRowMenu(pmDeleteBuyPlan, menuPos);
}

void TAthleteGunPages::mDeleteBuyPlanClick()
{
    QListWidgetItem *item = ListBuyPlan->currentItem();
    if (!item)
        return;
    TDM &d = dm();
    // Copied before the delete, because reading the lines again replaces the items these values
    // come from.
    const QString year = ItemValue(item, QStringLiteral("enrollyear"));
    const QString unit = ItemValue(item, QStringLiteral("unitname"));
    // Any answer other than 6 ends the action with nothing sent.
    if (d.ConfirmYesNo(Guns::BuyPlanDeleteQuestion()) != 6)
        return;
    // The lines read after the delete replace the entry: typing in it goes before anything is sent.
    if (!Page.PageEntries().MayReadAgain())
        return;
    // No reply means the delete failed: the message is shown and the list stays as it was.
    if (!d.CallInterfaceGet(QStringLiteral("APP_Gun_Delete_BuyPlan"),
                            Guns::BuyPlanDeleteUrlPart(d.OrgID, d.StaffID, d.FunctionPass,
                                                       ItemValue(item, QStringLiteral("planid"))))) {
        d.ShowMessage(d.FailureText(QStringLiteral("删除购买计划")));
        return;
    }
    // Only this group's lines are read again; the group list on the left is not refreshed. The
    // result is dropped on purpose, as the delete itself has already succeeded.
    static_cast<void>(LoadBuyPlanList(year, unit));
    d.ShowMessage(QStringLiteral("订购计划已删除！"));
}
