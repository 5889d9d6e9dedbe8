// The competition-setup page's editors: every keyed control posts its own value, as one parameter
// of the node shown, when the user finishes with it; some adjust other controls afterwards.
#include "ParaGameSetup.h"

#include "ClosePopupCombo.h"
#include "DataModule.h"
#include "DateEdit.h"
#include "EventWatcher.h"
#include "TextUtil.h"
#include "UrlPath.h"

#include <QCheckBox>
#include <QLabel>
#include <QLineEdit>

using GamePara::Control;
using GamePara::Kind;

// Ties the listed controls to their editors, sends an edited value with the keys of the selected
// node, and then adjusts the controls that depend on it. Binding gives the binder one callback per
// control into postGamePara, which checks the selection, turns what the widget shows into what is
// stored, makes the call and hands the result to followGamePara. The node keys are read from the
// page's current selection when a value is posted, not when the control is bound. The outcome goes
// back to the binder as Held, Sent or Refused.
void TParaGameSetup::bindGameParaEditors()
{
    for (const Control &c : GamePara::Controls()) {
        const GamePara::Editor *editor = GamePara::FindEditor(QString::fromLatin1(c.editor));
        if (!editor)
            continue;
        QWidget *w = GameParaControl(QString::fromLatin1(c.name));
        const QString name = QString::fromLatin1(editor->name);
        // The name is captured by copy because the callback runs long after this loop pass;
        // postGamePara looks the editor up again by it.
        const TParaBinder::Target target = [this, name](ParaValue &value) { return postGamePara(name, value); };
        // Leaving a control posts only what the user changed: a field clicked into and left as it
        // was sends nothing.
        BindOptions options;
        options.test = editor->changedTest ? PostTest::Changed : PostTest::Entered;
        options.exitTest = PostTest::Changed;
        // The casts below are unchecked, so a control's kind in the table must match its widget
        // class: a wrong kind would be undefined behaviour, not a skipped control.
        switch (c.kind) {
        case Kind::Edit:
        case Kind::ReadEdit:
            options.postOnReturn = editor->onReturn;
            paraPage.EditBinder().BindEdit(static_cast<QLineEdit *>(w), target, options);
            break;
        case Kind::Date:
            paraPage.EditBinder().BindDate(static_cast<DateEdit *>(w), target, options);
            break;
        case Kind::Check:
            // BindCheck takes no options, so the post tests set above do not reach check boxes.
            paraPage.EditBinder().BindCheck(static_cast<QCheckBox *>(w), target);
            break;
        case Kind::IndexCombo:
        case Kind::CodeCombo:
        case Kind::KeyCombo:
        case Kind::ComboEdit:
            paraPage.EditBinder().BindCombo(static_cast<TClosePopupCombo *>(w), target, options);
            break;
        default:
            break;
        }
    }
    // The fee edits follow the fee box as the focus leaves it; nothing is sent for that.
    auto *fees = GameParaWidget<QCheckBox>("chkFeeFlag");
    new FocusWatcher(fees, this, nullptr, [this, fees] {
        for (const char *fee : {"edtFeeSolo", "edtFeeDuet", "edtFeeMulti"})
            setGameParaEnabled(fee, fees->isChecked());
    });
    // Each result title is usable while its box is ticked, whoever ticks it.
    for (int n = 1; n <= 4; ++n) {
        // The first pair carries no number: n = 1 gives chkNeedResult and edtResultTitle, n = 3
        // gives chkNeedResult3 and edtResultTitle3.
        const QString suffix = n == 1 ? QString() : QString::number(n);
        auto *box = qobject_cast<QCheckBox *>(GameParaControl(QStringLiteral("chkNeedResult") + suffix));
        QWidget *title = GameParaControl(QStringLiteral("edtResultTitle") + suffix);
        // toggled fires only when the state changes, so LoadSportInfo also sets the titles itself
        // after a fill.
        connect(box, &QCheckBox::toggled, title, &QWidget::setEnabled);
    }
}

PostOutcome TParaGameSetup::postGamePara(const QString &editorName, ParaValue &value)
{
    const GamePara::Editor *editor = GamePara::FindEditor(editorName);
    const Control *control = GamePara::FindControl(value.control->objectName());
    TDM *dm = DM();
    // The read-only list of an all-round event's parts is entered, never sent.
    if (!editor || !control || !dm || editorName == u"edtSubEventNamesExit")
        return PostOutcome::Held;
    // One copy of the keys serves both the guard and the request body, so what was checked is what
    // is sent.
    const GamePara::Chosen chosen{CurrentGameID, CurrentSportID, CurrentGroupID, CurrentEventID, CurrentDelegationID};
    if (!GamePara::GuardHolds(editor->level, chosen, editorName == u"chkAutoDoubleScoreChange"))
        return PostOutcome::Held;
    // Code and key combos arrive as an item index in text; text that is no number becomes -1, an
    // index no item has.
    const int index = ParseInt(value.value, -1);
    // The shown value becomes the stored one: a code combo goes through its code table, a key
    // combo through ScoreTypeNoList, and the status box is inverted, so ticked "1" is sent as "0".
    // Other values go out as they came.
    if (control->kind == Kind::CodeCombo)
        value.value = QString::number(GamePara::CodeOfItem(control->codes, index));
    else if (control->kind == Kind::KeyCombo)
        value.value = ScoreTypeNoList.value(index);
    else if (editorName == u"chkStatusChange")
        value.value = value.value == u"1" ? QStringLiteral("0") : QStringLiteral("1");
    // Comes before the call because the body built there reads dm->FunctionPass.
    dm->GetFunctionPass();
    const bool sent = dm->CallInterface(GamePara::SetParaInterface, UrlSegment(dm->StaffID),
                                        GamePara::SetParaBody(dm->OrgID, chosen, editor->level, dm->StaffID, value.key,
                                                              value.value, value.title, dm->FunctionPass)) != nullptr;
    followGamePara(editorName, value.control, sent);
    return sent ? PostOutcome::Sent : PostOutcome::Refused;
}

// Branches on the editor first and on the control's name second, since one editor can serve
// several controls. Branches that only mirror a box ignore sent; those that reread data or follow
// a combo's choice need a successful send.
void TParaGameSetup::followGamePara(const QString &editor, QWidget *control, bool sent)
{
    const auto checked = [control] {
        const auto *box = qobject_cast<QCheckBox *>(control);
        return box && box->isChecked();
    };
    const QString name = control->objectName();
    if (editor == u"chkNeedResultChange") {
        if (sent && name == u"chkDisableEntryFlag")
            LoadSportInfo(CurrentGameID, CurrentSportID);
    } else if (editor == u"cmbNationalEnrollTypeClosePopup") {
        if (!sent)
            return;
        // Index 2 opens only the age field, index 3 and above only the rank field, and anything
        // lower neither. LoadSportInfo applies the same thresholds, so change both together.
        const int national = GameParaWidget<QComboBox>("cmbNationalEnrollType")->currentIndex();
        setGameParaEnabled("edtGameEventRank", national >= 3);
        setGameParaEnabled("edtNationalEnrollAge", national == 2);
        if (name == u"cmbDisableEntryType")
            LoadSportInfo(CurrentGameID, CurrentSportID);
    } else if (editor == u"edtGroupNameExit") {
        if (sent && name == u"edtGroupName")
            ReloadGameTree(TreeSelect::Group);
    } else if (editor == u"chkNonLocalGroupsAgeChange") {
        if (name == u"chkNonLocalGroupsAge") {
            setGameParaEnabled("edtNonLocalStartBirthYear", checked());
            setGameParaEnabled("edtNonLocalEndBirthYear", checked());
        }
    } else if (editor == u"cmbEventTypeNoClosePopup") {
        if (!sent)
            return;
        // The limits are looked up by type code, so the combo's index is translated first. All
        // four edits then follow limits.athletes, while LoadEventInfo sets the male and female
        // ones by limits.genders.
        const int type = GamePara::CodeOfItem(GamePara::CodeTable::EventType,
                                              GameParaWidget<QComboBox>("cmbEventTypeNo")->currentIndex());
        const GamePara::EntryLimits limits = GamePara::ChosenEntryLimits(type);
        lbEntriesLimited->setText(limits.caption);
        for (const char *limit :
             {"edtEntryAthletesLimited_Event", "edtEntryAthletesMale", "edtEntryAthletesFemale", "edtEntryAthletesNoLess"})
            setGameParaEnabled(limit, limits.athletes);
    } else if (editor == u"chkNeedTeamEventChange") {
        if (name == u"chkNeedTeamEvent") {
            setGameParaEnabled("edtTeamAthletesLimited", checked());
            setGameParaEnabled("edtTeamEventName", checked());
        } else if (name == u"chkIsOnlyOne") {
            setGameParaEnabled("edtOnlyOneCode", checked());
            setGameParaEnabled("edtOnlyOneExclude", checked());
        }
    }
}
