// The competition-setup page's loaders: one request family, one fill rule per control kind, and
// each member's own steps after the fill. Nothing a loader writes is ever posted back.
#include "ParaGameSetup.h"

#include "ClosePopupCombo.h"
#include "DataModule.h"
#include "FieldGrid.h"
#include "TextUtil.h"

#include <QCheckBox>
#include <algorithm>
#include <QLabel>
#include <QLineEdit>
#include <QMenu>
#include <QPlainTextEdit>
#include <QSignalBlocker>

using GamePara::Control;
using GamePara::Kind;
using Pane = GamePara::Panel;

namespace {

// Reads one node's stored parameters and shows them in that node's panel. A loader calls
// readGamePara with the node's keys, stops on null, fills the panel's controls from the first row
// through the shared control table, and then sets which dependent fields are usable. Those later
// steps read the boxes and combos just filled, so the fill has to come first. The fills run inside
// a ParaLoadingScope, which lets change handlers that test paraPage.Loading() tell a loader's
// write from the user's.
QString RowText(const JsonPtr &rows, const char *key)
{
    return TDM::ReadArrayText(rows, 0, QString::fromLatin1(key));
}

// Reads row 0 like RowText, so further rows in a reply are ignored.
int RowInt(const JsonPtr &rows, const char *key)
{
    return TDM::ReadArrayInt(rows, 0, QString::fromLatin1(key));
}

// A panel's text field emptied or filled, a loader's write all the same.
void EmptyField(QWidget *field)
{
    // A widget that is neither a line edit nor a combo is left as it is, so a check box keeps its
    // state.
    if (auto *edit = qobject_cast<QLineEdit *>(field)) {
        FillText(edit, QString());
    } else if (auto *combo = qobject_cast<QComboBox *>(field)) {
        const QSignalBlocker blocker(combo);
        combo->setCurrentIndex(-1);
        // An editable combo can hold text that belongs to no item, so the text is cleared as well
        // as the index.
        if (combo->isEditable())
            combo->setEditText(QString());
    }
}

} // namespace

// Fetches the rows for one node and prepares its panel for them. Null means there was no data
// module or the call failed; a failed call also locks the panel and shows the message. On success
// the panel is enabled before the caller fills it, so a loader that wants parts locked must do
// that afterwards.
JsonPtr TParaGameSetup::readGamePara(const QString &functitle, int gameID, const GamePara::Keys &ids, QFrame *panel)
{
    TDM *dm = DM();
    if (!dm)
        return nullptr;
    const JsonPtr reply = dm->CallInterfaceSecure(
        GamePara::LoadInterface, QString(),
        GamePara::LoadBody(functitle, dm->OrgID, dm->UserID, dm->StaffID, dm->FunctionPass, gameID, ids), false);
    if (!reply) {
        // What the panel shows belongs to another node now: nothing in it may be posted.
        panel->setEnabled(false);
        dm->ShowMessage(dm->GetLastMessage());
        return nullptr;
    }
    QString message;
    JsonPtr rows = dm->GetDataRows(reply, message);
    // An answer without rows becomes an empty array, so that a caller's null test means a failed
    // read and not merely a node with nothing stored.
    if (!rows)
        rows = std::make_shared<const Json>(Json::array());
    // Undoes the lock a failed read may have left on this panel.
    panel->setEnabled(true);
    // Marks left by the node shown before must not count as edits of the one now loaded.
    paraPage.EditBinder().ClearMarks();
    return rows;
}

// The reverse of the conversion in postGamePara: a stored value is turned into what the control's
// kind displays. A new kind needs a case here as well as in the binding if the user may edit it.
void TParaGameSetup::fillGameParaControl(const Control &c, const JsonPtr &rows)
{
    QWidget *w = GameParaControl(QString::fromLatin1(c.name));
    const QString text = RowText(rows, c.key);
    // Blank or non-numeric text counts as 0, which leaves a check box unticked and puts an index
    // combo on index 0.
    const int value = ParseInt(text, 0);
    switch (c.kind) {
    case Kind::Edit:
    case Kind::ShowEdit:
    case Kind::ReadEdit:
    case Kind::Date:
        FillText(static_cast<QLineEdit *>(w), text);
        break;
    case Kind::Memo: {
        auto *memo = static_cast<QPlainTextEdit *>(w);
        const QSignalBlocker blocker(memo);
        memo->clear();
        memo->appendPlainText(text);
        break;
    }
    case Kind::Check:
    case Kind::ShowCheck:
        FillChecked(static_cast<QCheckBox *>(w), value != 0);
        break;
    case Kind::IndexCombo:
        FillIndex(static_cast<TClosePopupCombo *>(w), value);
        break;
    case Kind::CodeCombo:
        // Turns the stored code into an item index, the opposite way to CodeOfItem when the combo
        // is posted.
        FillIndex(static_cast<TClosePopupCombo *>(w), GamePara::ItemOfCode(c.codes, value));
        break;
    case Kind::KeyCombo: {
        // Matched by the stored text against ScoreTypeNoList, which has to run parallel to the
        // combo's items.
        const QSignalBlocker blocker(w);
        TDM::SelectComboByKey(static_cast<QComboBox *>(w), &ScoreTypeNoList, text);
        break;
    }
    case Kind::ComboEdit: {
        auto *combo = static_cast<QComboBox *>(w);
        const QSignalBlocker blocker(combo);
        // Choosing an item overwrites the edit text, so the text is set last; a stored value that
        // matches no item is still shown.
        combo->setCurrentIndex(TDM::IndexOfComboText(combo, text));
        combo->setEditText(text);
        break;
    }
    }
}

// Walks the whole control table and fills the controls of the given panels. It sets values only;
// which fields are usable is left to the loader that called it.
void TParaGameSetup::fillGamePara(const JsonPtr &rows, std::initializer_list<Pane> panels)
{
    for (const Control &c : GamePara::Controls())
        if (std::find(panels.begin(), panels.end(), c.panel) != panels.end())
            fillGameParaControl(c, rows);
    // A value longer than its field before takes the room it needs now.
    for (Pane panel : panels)
        RefitFieldGrids(gameParaPanel(panel));
}

void TParaGameSetup::setGameParaEnabled(const char *name, bool enabled)
{
    // A name without a control is passed over in silence, so a misspelt one shows only as a field
    // that does not change state.
    if (QWidget *w = GameParaControl(QString::fromLatin1(name)))
        w->setEnabled(enabled);
}

// Fills the game panel, then refreshes two lists that come from queries of their own. The lists
// are read after the loading scope has closed, so signal blockers keep their refill quiet instead.
void TParaGameSetup::LoadGameInfo(int gameID)
{
    TDM *dm = DM();
    const JsonPtr rows = readGamePara(QStringLiteral("gameinfo"), gameID, {}, plGameInfo);
    // readGamePara returns null when there is no data module, so past this line dm is known to be
    // set.
    if (!rows)
        return;
    {
        const ParaLoadingScope loading(paraPage.Loading());
        fillGamePara(rows, {Pane::Game});
        // The codes are drawn from the address fields, so this must follow the fill or they would
        // show the previous game's addresses.
        dm->ShowQrCode(GameParaWidget<QPlainTextEdit>("edtGame_Web_Address")->toPlainText(), imgQRCode);
        dm->ShowQrCode(GameParaWidget<QPlainTextEdit>("edtEntry_Web_Address")->toPlainText(), imgQRCode2);
        // Each delete action is offered only while its flag says there is something stored.
        mRuleDelete->setEnabled(GameParaWidget<QCheckBox>("chkRuleFlag")->isChecked());
        mNoticeDelete->setEnabled(GameParaWidget<QCheckBox>("chkNoticeFlag")->isChecked());
        mGuideDelete->setEnabled(GameParaWidget<QCheckBox>("chkGuideFlag")->isChecked());
        // The box closes the game: it shows the stored "open" flag inverted.
        FillChecked(GameParaWidget<QCheckBox>("chkStatus"), RowInt(rows, "Status") != 1);
        const bool fees = GameParaWidget<QCheckBox>("chkFeeFlag")->isChecked();
        for (const char *fee : {"edtFeeSolo", "edtFeeDuet", "edtFeeMulti"})
            setGameParaEnabled(fee, fees);
        setGameParaEnabled("chkEnableAutoAddDelegation", true);
        // These inputs are not part of the reply; they are emptied so that nothing chosen for the
        // previous game carries over.
        FillText(edtSportNameNew, QString());
        FillIndex(cmbSportEnroll, -1);
    }
    // Exactly one of the two ways to add a delegation is shown: source type 0 shows the enroll
    // panel, any other value the plain one.
    const bool registered = RowInt(rows, "EntrySourceType") == 0;
    plAddDelegationEnroll->setVisible(registered);
    plAddDelegation->setVisible(!registered);

    const ListReads::Scope reads(paraPage.Reads());
    {
        auto *types = GameParaWidget<TClosePopupCombo>("cmbScoreTypeNo");
        const QSignalBlocker blocker(types);
        // Fills the items and ScoreTypeNoList in one call. Key combos are shown and posted through
        // that list, so the two must not get out of step.
        dm->FillComboFromQueryEx(types, QStringLiteral("ScoreTypeName"), GamePara::ScoreTypeSql(dm->OrgID, CurrentGameID),
                                 false, QStringLiteral("ScoreTypeNo"), &ScoreTypeNoList);
        // The last code is tested directly after each fill, before another call can replace it; a
        // negative one is noted as a failed list read.
        if (dm->GetLastCode() < 0)
            paraPage.Reads().Note();
    }
    const QSignalBlocker blocker(cmbDelegationEnroll);
    dm->FillComboFromQuery(cmbDelegationEnroll, QStringLiteral("fUnitName"), GamePara::DelegationEnrollSql(dm->OrgID),
                           false);
    if (dm->GetLastCode() < 0)
        paraPage.Reads().Note();
}

// Fills the sport panel, then brings the dependent fields, the delete actions and the entry
// restrictions in line with it. followGamePara calls it again when a restriction setting was sent,
// so the restriction panel is decided here alone.
void TParaGameSetup::LoadSportInfo(int gameID, const QString &sportID)
{
    const JsonPtr rows = readGamePara(QStringLiteral("sportinfo"), gameID, {{QStringLiteral("sportid"), sportID}},
                                      plSportInfoEntry);
    if (!rows)
        return;
    const ParaLoadingScope loading(paraPage.Loading());
    const bool registeredLimits = RowInt(rows, "EntrySourceType") == 1;
    fillGamePara(rows, {Pane::Sport});
    for (const char *limit : {"edtEntryAthletesLimited_G", "edtEntryAthletesLimited_G_M", "edtEntryAthletesLimited_G_F"}) {
        // The fill has just written these limits, so where they do not apply they are emptied
        // again as well as locked.
        if (!registeredLimits)
            EmptyField(GameParaControl(QString::fromLatin1(limit)));
        setGameParaEnabled(limit, registeredLimits);
    }
    const int national = GameParaWidget<QComboBox>("cmbNationalEnrollType")->currentIndex();
    setGameParaEnabled("edtGameEventRank", national >= 3);
    setGameParaEnabled("edtNationalEnrollAge", national == 2);
    mSportRuleDelete->setEnabled(GameParaWidget<QCheckBox>("chkSportRuleFlag")->isChecked());
    mSportNoticeDelete->setEnabled(GameParaWidget<QCheckBox>("chkSportNoticeFlag")->isChecked());
    // The toggled connections do not fire for a box whose state stays the same, so each title is
    // set from its box here.
    for (int n = 1; n <= 4; ++n) {
        const QString suffix = n == 1 ? QString() : QString::number(n);
        GameParaControl(QStringLiteral("edtResultTitle") + suffix)
            ->setEnabled(qobject_cast<QCheckBox *>(GameParaControl(QStringLiteral("chkNeedResult") + suffix))->isChecked());
    }
    // Either the flag or a chosen type is enough to restrict entry; index 0, or -1 for no choice,
    // counts as no type.
    const bool restricted = GameParaWidget<QCheckBox>("chkDisableEntryFlag")->isChecked() ||
                            GameParaWidget<QComboBox>("cmbDisableEntryType")->currentIndex() >= 1;
    plDisableEntry->setEnabled(restricted);
    if (restricted) {
        fillGamePara(rows, {Pane::DisableEntry});
    } else {
        // Without a restriction the panel's texts and choices are emptied, or those of the sport
        // shown before would remain in it.
        for (const Control &c : GamePara::Controls())
            if (c.panel == Pane::DisableEntry)
                EmptyField(GameParaControl(QString::fromLatin1(c.name)));
    }
    // These three boxes are not filled from the reply, so ticks left from the previous sport are
    // taken off.
    for (QCheckBox *gender : {chkMale, chkFemale, chkMix})
        FillChecked(gender, false);
}

void TParaGameSetup::LoadGroupInfo(int gameID, const QString &sportID, const QString &groupID)
{
    const JsonPtr rows = readGamePara(QStringLiteral("groupinfo"), gameID,
                                      {{QStringLiteral("sportid"), sportID}, {QStringLiteral("groupid"), groupID}},
                                      plGroupInfoEntry);
    if (!rows)
        return;
    const ParaLoadingScope loading(paraPage.Loading());
    fillGamePara(rows, {Pane::Group});
    // Both date fields open together from a month value of 1 upwards; at 0 they are locked but
    // still show what was read.
    const bool birthDates = RowInt(rows, "BoneAgeNeedMonth") >= 1;
    setGameParaEnabled("edtGroupStartDate", birthDates);
    setGameParaEnabled("edtGroupEndDate", birthDates);
    const bool nonLocal = GameParaWidget<QCheckBox>("chkNonLocalGroupsAge")->isChecked();
    setGameParaEnabled("edtNonLocalStartBirthYear", nonLocal);
    setGameParaEnabled("edtNonLocalEndBirthYear", nonLocal);
}

// Fills the event panel and then sets the fields that depend on the event's type, its gender and
// its two flag boxes.
void TParaGameSetup::LoadEventInfo(int gameID, const QString &sportID, const QString &eventID)
{
    const JsonPtr rows = readGamePara(QStringLiteral("eventinfo"), gameID,
                                      {{QStringLiteral("sportid"), sportID}, {QStringLiteral("eventid"), eventID}},
                                      plEventInfo);
    if (!rows)
        return;
    // The gender is compared in upper case, so "x" and "X" both mean a mixed event.
    const bool mixed = AsciiUpper(RowText(rows, "Gender")) == u"X";
    const ParaLoadingScope loading(paraPage.Loading());
    fillGamePara(rows, {Pane::Event});
    const bool onlyOne = GameParaWidget<QCheckBox>("chkIsOnlyOne")->isChecked();
    setGameParaEnabled("edtOnlyOneCode", onlyOne);
    setGameParaEnabled("edtOnlyOneExclude", onlyOne);
    const bool teamEvent = GameParaWidget<QCheckBox>("chkNeedTeamEvent")->isChecked();
    setGameParaEnabled("edtTeamAthletesLimited", teamEvent);
    setGameParaEnabled("edtTeamEventName", teamEvent);
    const int eventType = RowInt(rows, "EventTypeNo");
    // Reserves can be limited from type 2 upwards; type 1 and a missing type, read as 0, lock the
    // field.
    setGameParaEnabled("edtEntryReservesLimited", eventType > 1);
    GameParaControl(QStringLiteral("chkOnlyMaleFlag"))->setVisible(mixed);
    GameParaControl(QStringLiteral("chkOnlyFemaleFlag"))->setVisible(mixed);
    // After a load the limits depend on the gender as well as the type, and the male and female
    // edits get a flag of their own.
    const GamePara::EntryLimits limits = GamePara::LoadedEntryLimits(eventType, mixed);
    lbEntriesLimited->setText(limits.caption);
    setGameParaEnabled("edtEntryAthletesLimited_Event", limits.athletes);
    setGameParaEnabled("edtEntryAthletesNoLess", limits.athletes);
    setGameParaEnabled("edtEntryAthletesMale", limits.genders);
    setGameParaEnabled("edtEntryAthletesFemale", limits.genders);
}

// No field of this panel depends on another one, so the fill is all there is to do.
void TParaGameSetup::LoadDelegationInfo(int gameID, const QString &delegationID)
{
    const JsonPtr rows = readGamePara(QStringLiteral("delegationinfo"), gameID,
                                      {{QStringLiteral("delegationid"), delegationID}}, plDelegationInfoEntry);
    if (!rows)
        return;
    const ParaLoadingScope loading(paraPage.Loading());
    fillGamePara(rows, {Pane::Team});
}
