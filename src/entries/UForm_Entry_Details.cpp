// The athlete's details for the entry, saved as each is left or picked, and the entry
// results, cleaned as typed and saved one by one.
#include "ShownEntries.h"
#include "UForm_Entry.h"

#include "DataModule.h"
#include "EntryRequests.h"
#include "EntryRules.h"
#include "EntryWidgets.h"
#include "Interface_Function.h"
#include "TextUtil.h"

#include <QCheckBox>
#include <QComboBox>
#include <QFocusEvent>
#include <QKeyEvent>
#include <QLineEdit>
#include <QListWidget>
#include <QPushButton>
#include <QSignalBlocker>
#include <QTreeWidget>

namespace {

// A focus change inside the window; a message box or another window taking over is none.
bool LeftByUser(QEvent *event)
{
    const Qt::FocusReason reason = static_cast<QFocusEvent *>(event)->reason();
    return reason != Qt::ActiveWindowFocusReason && reason != Qt::PopupFocusReason;
}

} // namespace

void TFrmEntry::connectDetailHandlers()
{
    const std::pair<QLineEdit *, void (TFrmEntry::*)()> exits[] = {{edtHeight, &TFrmEntry::edtHeightExit},
                                                                  {edtWeight, &TFrmEntry::edtWeightExit},
                                                                  {edtShirtNo, &TFrmEntry::edtShirtNoExit},
                                                                  {edtBoatNo, &TFrmEntry::edtBoatNoExit},
                                                                  {edtPosition, &TFrmEntry::edtPositionExit}};
    for (const auto &[edit, exitHandler] : exits) {
        connect(edit, &QLineEdit::textChanged, this, &TFrmEntry::edtHeightChangeTracking);
        EntryEventHook::Watch(this, {edit}, [this, edit = edit, exitHandler = exitHandler](QObject *, QEvent *event) {
            if (event->type() == QEvent::FocusIn)
                edtHeightEnter();
            else if (event->type() == QEvent::FocusOut && LeftByUser(event))
                (this->*exitHandler)();
            else if (event->type() == QEvent::MouseButtonDblClick && edit == edtPosition)
                edtPositionDblClick();
            return false;
        });
    }
    EntryEventHook::Watch(this, {cmbSchoolGrade, cmbLeftRight, cmbHandleType}, [this](QObject *, QEvent *event) {
        if (event->type() == QEvent::FocusIn)
            cmbSchoolGradeEnter();
        return false;
    });
    connect(cmbSchoolGrade, &QComboBox::currentIndexChanged, this, &TFrmEntry::cmbSchoolGradeChange);
    connect(cmbLeftRight, &QComboBox::currentIndexChanged, this, &TFrmEntry::cmbLeftRightChange);
    connect(cmbHandleType, &QComboBox::currentIndexChanged, this, &TFrmEntry::cmbHandleTypeChange);
    connect(chkGoalKeeper, &QCheckBox::toggled, this, &TFrmEntry::chkGoalKeeperChange);

    for (int n = 1; n <= int(edtResult.size()); ++n) {
        QLineEdit *edit = edtResult[size_t(n - 1)];
        connect(edit, &QLineEdit::textChanged, this, [this, n] {
            if (ResultReturnValidated == n)
                ResultReturnValidated = 0;
        });
        EntryEventHook::Watch(this, {edit}, [this, n](QObject *, QEvent *event) {
            if (event->type() == QEvent::KeyPress) {
                const int key = static_cast<QKeyEvent *>(event)->key();
                // Set first: the save may move the focus, and that leaving is no second save.
                if (key == Qt::Key_Return || key == Qt::Key_Enter) {
                    ResultReturnValidated = n;
                    validateResult(n);
                }
            } else if (event->type() == QEvent::FocusOut && LeftByUser(event)) {
                // Return already validated this text; leaving afterwards is not a second save.
                if (ResultReturnValidated == n)
                    ResultReturnValidated = 0;
                else
                    validateResult(n);
            }
            return false;
        });
    }
}

// ==== details ===================================================================================

void TFrmEntry::holdDetails()
{
    // The chosen athlete's details: each is saved as it is left, so only a value the service did
    // not take is left to lose. Shown while the athlete's panel is.
    ShownEntries::Entry details;
    details.panel = plAthleteInfo;
    details.open = [this] { return !Layout_AthleteInfo->isHidden() && plAthleteInfo->isEnabled(); };
    // Let go, each detail shows again what the service holds, so leaving it sends nothing.
    details.end = [this] {
        for (QLineEdit *edit : {edtHeight, edtWeight, edtShirtNo, edtBoatNo, edtPosition})
            if (DetailSavedTexts.contains(edit)) {
                const QSignalBlocker blocker(edit);
                edit->setText(DetailSavedTexts.value(edit));
            }
        DetailEditStarted = DetailEditChanged = false;
        btnSave_Athlete->setEnabled(false);
    };
    Entries.Hold(std::move(details));
    Entries.Follow({ListAthletes, [this] { return AthleteId; }, ShownEntries::ItemKey(QStringLiteral("athleteid"))});
    Entries.Follow({ListSports, [this] { return SportId; }, ShownEntries::ItemKey(QStringLiteral("sportid"))});
    Entries.Follow({ListEntry, [this] { return ShownEntryRow; },
                    [](const QModelIndex &row) { return QString::number(row.row()); }});
    // The staff member or judge shown.
    for (QListWidget *list : {ListStaffs, ListJudges})
        Entries.Follow({list, [this] { return StaffId; }, ShownEntries::ItemKey(QStringLiteral("staffid"))});
    // A pairing row is what its menu acts on; the trees list entries and names, and open none.
    for (QAbstractItemView *list :
         std::initializer_list<QAbstractItemView *>{ListPairing, treeEntryAthletes, treeBlackList})
        Entries.NamesNoRecord(list);
}

bool TFrmEntry::EntryMayGo()
{
    return Entries.MayReplace();
}

bool TFrmEntry::sendDetail(const QString &infoTitle, const QString &info)
{
    TDM *dm = DM();
    if (!dm)
        return false;
    const WriteSubject subject(AthleteName + QStringLiteral("的报名资料"));
    if (SendEntryWrite(EntryDetailRequest(CallContext(), infoTitle, info)))
        return true;
    dm->ShowMessage(dm->FailureText(QStringLiteral("保存报名资料")));
    return false;
}

void TFrmEntry::edtHeightEnter()
{
    if (DetailEditStarted)
        return;
    DetailEditStarted = true;
    DetailEditChanged = false;
    DetailSavedTexts.clear();
    for (const QLineEdit *edit : {edtHeight, edtWeight, edtShirtNo, edtBoatNo, edtPosition})
        DetailSavedTexts.insert(edit, edit->text());
}

void TFrmEntry::edtHeightChangeTracking()
{
    if (!DetailEditStarted)
        return;
    if (!btnSave_Athlete->isEnabled())
        btnSave_Athlete->setEnabled(true);
    DetailEditChanged = true;
}

void TFrmEntry::detailEditExit(QLineEdit *edit, const QString &infoTitle)
{
    // A detail goes alone and reads nothing back: the others' typing stays, counted, for what would
    // replace it.
    const ShownEntries::Carrying carried = Entries.Carries(plAthleteInfo);
    // An edit left as the service holds it is no change of the user's, whatever was typed in
    // another one before; a save the service refused is sent again at the next leaving.
    if (!DetailEditChanged || edit->text().isEmpty() || edit->text() == DetailSavedTexts.value(edit))
        return;
    if (sendDetail(infoTitle, TrimText(edit->text()))) {
        DetailSavedTexts.insert(edit, edit->text());
        Entries.Saved(edit);
    }
    // Live while a typed value is not on the service: a refused save leaves it so.
    btnSave_Athlete->setEnabled(detailUnsaved());
}

bool TFrmEntry::detailUnsaved() const
{
    for (const QLineEdit *edit : {edtHeight, edtWeight, edtShirtNo, edtBoatNo, edtPosition})
        if (!edit->text().isEmpty() && edit->text() != DetailSavedTexts.value(edit))
            return true;
    return false;
}

void TFrmEntry::edtHeightExit() { detailEditExit(edtHeight, QStringLiteral("height")); }
void TFrmEntry::edtWeightExit() { detailEditExit(edtWeight, QStringLiteral("weight")); }
void TFrmEntry::edtShirtNoExit() { detailEditExit(edtShirtNo, QStringLiteral("shirtno")); }
void TFrmEntry::edtBoatNoExit() { detailEditExit(edtBoatNo, QStringLiteral("boatno")); }
void TFrmEntry::edtPositionExit() { detailEditExit(edtPosition, QStringLiteral("position")); }

void TFrmEntry::edtPositionDblClick()
{
    const TDM *dm = DM();
    if (dm && edtPosition->text().isEmpty())
        edtPosition->setText(dm->Unit);
}

void TFrmEntry::cmbSchoolGradeEnter()
{
    DetailComboEntered = true;
}

void TFrmEntry::detailComboChange(QComboBox *combo, const QString &infoTitle)
{
    // As a detail left (above).
    const ShownEntries::Carrying carried = Entries.Carries(plAthleteInfo);
    if (!DetailComboEntered || combo->currentIndex() < 0)
        return;
    if (sendDetail(infoTitle, combo->currentText()))
        Entries.Saved(combo);
    DetailComboEntered = false;
}

void TFrmEntry::cmbSchoolGradeChange() { detailComboChange(cmbSchoolGrade, QStringLiteral("schoolgrade")); }
void TFrmEntry::cmbLeftRightChange() { detailComboChange(cmbLeftRight, QStringLiteral("leftright")); }
void TFrmEntry::cmbHandleTypeChange() { detailComboChange(cmbHandleType, QStringLiteral("handletype")); }

void TFrmEntry::chkGoalKeeperChange()
{
    // As a detail left (above).
    const ShownEntries::Carrying carried = Entries.Carries(plAthleteInfo);
    if (sendDetail(QStringLiteral("isgoalkeeper"),
                   chkGoalKeeper->isChecked() ? QStringLiteral("1") : QStringLiteral("0")))
        Entries.Saved(chkGoalKeeper);
}

// ==== entry results =============================================================================

void TFrmEntry::validateResult(int n)
{
    if (ResultValidating || n < 1 || n > int(edtResult.size()))
        return;
    ResultValidating = true;
    QLineEdit *edit = edtResult[size_t(n - 1)];
    QString text = edit->text();
    edtResultValidating(n, text);
    if (text != edit->text()) {
        const QSignalBlocker blocker(edit);
        edit->setText(text);
    }
    edtResultValidate(n);
    ResultValidating = false;
}

void TFrmEntry::edtResultValidating(int n, QString &text)
{
    const auto at = size_t(n - 1);
    TDM *dm = DM();
    if (text.isEmpty() || ResultLoading[at] || !dm)
        return;
    const ResultFilterOutcome cleaned = FilterResultText(text, ResultType);
    for (const QString &refused : cleaned.refused)
        dm->ShowMessage(QStringLiteral("无效字符") + refused);
    text = cleaned.text;
    ResultEdited[at] = true;
}

void TFrmEntry::edtResultValidate(int n)
{
    const auto at = size_t(n - 1);
    TDM *dm = DM();
    QLineEdit *edit = edtResult[at];
    if (!dm || EntryId == -1 || edit->text().isEmpty() || !ResultEdited[at] || ResultLoading[at])
        return;
    const Json request = EntryResultRequest(CallContext(), EntryGameIdText, ResultEventIds[at], ResultEntryIds[at],
                                            ResultIds[at], TrimText(edit->text()));
    const WriteSubject subject(AthleteName + QStringLiteral("的报名成绩"));
    if (!SendEntryWrite(request)) {
        dm->ShowMessage(dm->FailureText(QStringLiteral("保存报名成绩")));
        return;
    }
    if (QListWidgetItem *item = ListEntry->item(EntryItemIndex))
        ShowEntryEventInfo(item);
    Entries.HighlightShown();
    // Results 4 and 5 keep the focus.
    if (n <= 3 && !edtResult[at + 1]->isHidden())
        edtResult[at + 1]->setFocus(Qt::OtherFocusReason);
}
