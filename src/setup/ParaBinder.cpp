/*
 * Turns the signals of keyed controls into posts of single values. The Bind functions connect
 * entering and editing to MarkEntered and MarkChanged, and finishing to Post, which tests a flag,
 * reads the value by control kind and hands it to the page's target. The three flags are
 * references shared by all controls of a binder, so they describe the control in hand, not each
 * control by itself. Unless the target answers Held, Post clears the marks, which keeps a second
 * finishing signal from sending the same value again.
 */
#include "ParaBinder.h"

#include "ClosePopupCombo.h"
#include "DataModule.h"
#include "DateEdit.h"
#include "EventWatcher.h"
#include "ParaRequests.h"
#include "TextUtil.h"

#include <QCheckBox>
#include <QLineEdit>
#include <QSignalBlocker>

namespace {
const char *const HintProperty = "Hint";
const char *const PickerStartProperty = "PickerStartText";
} // namespace

void SetHint(QWidget *control, const QString &hint)
{
    control->setProperty(HintProperty, hint);
}

QString HintOf(const QObject *control)
{
    return control ? control->property(HintProperty).toString() : QString();
}

TParaBinder::TParaBinder(bool &enteredFlag, bool &changedFlag, bool &loadingFlag, QObject *parent)
    : QObject(parent)
    , entered(enteredFlag)
    , changed(changedFlag)
    , loading(loadingFlag)
{}

void TParaBinder::MarkEntered()
{
    // Only the first entry resets changed; a focus-in while entered is still set keeps an edit
    // already marked.
    if (!entered) {
        entered = true;
        changed = false;
    }
}

void TParaBinder::MarkChanged()
{
    // Without a prior entry an edit is ignored, so callers that can't rely on focus call
    // MarkEntered first.
    if (entered && !changed && !loading)
        changed = true;
}

void TParaBinder::ClearMarks()
{
    entered = false;
    changed = false;
}

QString TParaBinder::ValueOf(const QWidget *control)
{
    if (const auto *box = qobject_cast<const QCheckBox *>(control))
        return box->isChecked() ? QStringLiteral("1") : QStringLiteral("0");
    // Typed text need not match an item, so an editable combo gives its text; a fixed one gives
    // its index, "2" for the third item.
    if (const auto *combo = qobject_cast<const QComboBox *>(control))
        return combo->isEditable() ? TrimText(combo->currentText()) : QString::number(combo->currentIndex());
    if (const auto *edit = qobject_cast<const QLineEdit *>(control))
        return TrimText(edit->text());
    return QString();
}

void TParaBinder::Post(QWidget *control, const Target &target, PostTest test)
{
    if (!(test == PostTest::Changed ? changed : entered))
        return;
    // A fixed combo without a chosen item would send "-1"; it returns here with the marks kept.
    if (const auto *combo = qobject_cast<const QComboBox *>(control);
        combo && !combo->isEditable() && combo->currentIndex() < 0)
        return;
    const ParaReq::HintParts hint = ParaReq::SplitHint(HintOf(control));
    ParaValue value{control, hint.key, hint.title, ValueOf(control), QString()};
    // The target may rewrite value and fill in refusal, which is read below. An empty target
    // counts as Held.
    const PostOutcome outcome = target ? target(value) : PostOutcome::Held;
    if (outcome == PostOutcome::Held)
        return;
    // Cleared before any message, so that focus moving to the message box posts nothing more.
    ClearMarks();
    if (outcome == PostOutcome::Refused)
        if (TDM *dm = DM())
            dm->ShowMessage(value.refusal.isEmpty() ? dm->FailureText(QStringLiteral("保存") + value.title)
                                                    : value.refusal);
}

void TParaBinder::watchFocus(QWidget *control, std::function<void()> onExit)
{
    // Every focus-in enters, also the one coming back from the control's own pop-up or from a
    // message box: a correction typed then must not be lost.
    new FocusWatcher(
        control, this, [this] { MarkEntered(); }, std::move(onExit));
}

void TParaBinder::BindEdit(QLineEdit *edit, Target target, BindOptions options)
{
    // With test Changed and exitTest Entered, Return posts only an edit, while leaving posts an
    // untouched field too.
    watchFocus(edit, [this, edit, target, options] { Post(edit, target, options.exitTest.value_or(options.test)); });
    // Typing on after a post made with Return enters the field again, so that leaving sends it.
    connect(edit, &QLineEdit::textEdited, this, [this] {
        // The order matters: MarkChanged does nothing until entered is set.
        MarkEntered();
        MarkChanged();
    });
    if (options.postOnReturn)
        connect(edit, &QLineEdit::returnPressed, this,
                [this, edit, target, options] { Post(edit, target, options.test); });
}

void TParaBinder::BindDate(DateEdit *date, Target target, BindOptions options)
{
    watchFocus(date, [this, date, target, options] { Post(date, target, options.exitTest.value_or(options.test)); });
    connect(date, &QLineEdit::textEdited, this, &TParaBinder::MarkChanged);
    connect(date, &DateEdit::PickerOpened, this, [this, date] {
        MarkEntered();
        date->setProperty(PickerStartProperty, date->text());
    });
    connect(date, &DateEdit::PickerClosed, this, [this, date, target, options] {
        // Reopening the calendar on 2024-05-01 and closing it on the same date marks nothing.
        if (date->text() != date->property(PickerStartProperty).toString())
            MarkChanged();
        Post(date, target, options.test);
    });
}

void TParaBinder::BindCombo(TClosePopupCombo *combo, Target target, BindOptions options)
{
    watchFocus(combo,
               [this, combo, target, options] { Post(combo, target, options.exitTest.value_or(options.test)); });
    connect(combo, &TClosePopupCombo::PopupOpened, this, &TParaBinder::MarkEntered);
    // This signal also fires for changes made by the program, so loaders must block it or hold the
    // loading flag.
    connect(combo, &QComboBox::currentIndexChanged, this, &TParaBinder::MarkChanged);
    // A fixed combo has no line edit, so a combo must be made editable before it is bound for its
    // typing to be noticed.
    if (QLineEdit *typed = combo->lineEdit())
        connect(typed, &QLineEdit::textEdited, this, &TParaBinder::MarkChanged);
    connect(combo, &TClosePopupCombo::PopupClosed, this,
            [this, combo, target, options] { Post(combo, target, options.test); });
}

void TParaBinder::BindCheck(QCheckBox *box, Target target)
{
    // clicked, unlike toggled, isn't emitted by setChecked, and the box already holds its new
    // state when it arrives.
    connect(box, &QCheckBox::clicked, this, [this, box, target] {
        MarkEntered();
        Post(box, target, PostTest::Entered);
    });
}

void TParaBinder::BindCheckOnLeave(QCheckBox *box, Target target)
{
    watchFocus(box, [this, box, target] { Post(box, target, PostTest::Changed); });
    // A tick given and taken back still leaves changed set, so the box posts on leaving.
    connect(box, &QCheckBox::toggled, this, &TParaBinder::MarkChanged);
}

void FillText(QLineEdit *edit, const QString &text)
{
    const QSignalBlocker blocker(edit);
    edit->setText(text);
}

void FillIndex(TClosePopupCombo *combo, int index)
{
    // Unblocked, the index change would reach MarkChanged and could pass for the user's choice.
    const QSignalBlocker blocker(combo);
    TDM::SelectComboIndex(combo, index);
}

void FillChecked(QCheckBox *box, bool checked)
{
    const QSignalBlocker blocker(box);
    box->setChecked(checked);
}
