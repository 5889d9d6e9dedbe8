// Coaches of the shown record: the query bar's coach filter, coach changes sent as flags,
// and the start and end dates of past and current coach relations.
#include "AthleteCoaches.h"

#include "AthleteActionRequests.h"
#include "AthletePageLink.h"
#include "DataModule.h"
#include "EventWatcher.h"
#include "ListItemData.h"
#include "ListItemDelegate.h"
#include "ShownEntries.h"
#include "UrlPath.h"

#include <QAction>
#include <QComboBox>
#include <QDateEdit>
#include <QEvent>
#include <QFrame>
#include <QLayout>
#include <QListWidget>
#include <QMenu>
#include <QPushButton>
#include <QSignalBlocker>

namespace {

QDateEdit *CoachDateEditor(QWidget *parent, const char *name, const QString &tip)
{
    auto *editor = new QDateEdit(parent);
    editor->setObjectName(QString::fromLatin1(name));
    editor->setDisplayFormat(QStringLiteral("yyyy-MM-dd"));
    editor->setCalendarPopup(true);
    editor->setToolTip(tip);
    // The minimum stands for "no date" (an open end) and shows blank.
    editor->setMinimumDate(QDate(1900, 1, 1));
    editor->setSpecialValueText(QStringLiteral(" "));
    editor->setDate(editor->minimumDate());
    return editor;
}

} // namespace

TAthleteCoaches::TAthleteCoaches(TAthletePageLink &page, const Widgets &widgets, QObject *parent)
    : QObject(parent)
    , Page(page)
    , W(widgets)
{}

TDM &TAthleteCoaches::dm() const
{
    return Page.PageDM();
}

void TAthleteCoaches::BuildDateEditors()
{
    edtCoachStart = CoachDateEditor(W.plCoachTime, "edtCoachStart", QStringLiteral("调整任教开始时间"));
    edtCoachEnd = CoachDateEditor(W.plCoachTime, "edtCoachEnd", QStringLiteral("调整任教截止时间"));
    W.plCoachTime->layout()->addWidget(edtCoachStart);
    W.plCoachTime->layout()->addWidget(edtCoachEnd);
    W.plCoachTime->hide();
}

void TAthleteCoaches::BindHandlers()
{
    for (QDateEdit *editor : {edtCoachStart, edtCoachEnd})
        new EventWatcher(editor, {QEvent::FocusIn, QEvent::MouseButtonPress}, this,
                         [this](QEvent *) { edtCoachStartEnter(); });
    connect(edtCoachStart, &QDateEdit::dateChanged, this, [this] { edtCoachStartChange(); });
    connect(edtCoachEnd, &QDateEdit::dateChanged, this, [this] { edtCoachEndChange(); });
    connect(W.cmbSport, QOverload<int>::of(&QComboBox::currentIndexChanged), this, [this] { cmbSportChange(); });
    // The index before the user's choice is the stored coach, shown again after No or a failure.
    connect(W.cmbAthlete_Coach, QOverload<int>::of(&QComboBox::currentIndexChanged), this, [this](int index) {
        // The record load's choice is the stored coach.
        ShownCoachIndex = Page.CoachPickerLoading() ? index : CoachIndexNow;
        CoachIndexNow = index;
    });
    connect(W.cmbAthlete_Coach, QOverload<int>::of(&QComboBox::activated), this, [this](int index) {
        if (index != ShownCoachIndex && index == CoachIndexNow)
            cmbAthlete_CoachChange();
    });
    connect(W.cmbAthlete_Coach2, QOverload<int>::of(&QComboBox::activated), this,
            [this] { cmbAthlete_Coach2Change(); });
    connect(W.btnCoachFUnc, &QPushButton::clicked, this, [this] { btnCoachFUncClick(); });
    connect(W.mCoach_Main, &QAction::triggered, this, [this] { mCoach_MainClick(); });
    connect(W.mCoach_Secondary, &QAction::triggered, this, [this] { mCoach_SecondaryClick(); });
    connect(W.mCoach_Cancel, &QAction::triggered, this, [this] { mCoach_CancelClick(); });
    connect(W.ListCoachHistory, &QListWidget::itemClicked, this,
            [this](QListWidgetItem *item) { ListCoachHistoryItemClick(item); });
    connect(W.ListCoachHistoryLook, &ListItemDelegate::ButtonClicked, this,
            [this](const QModelIndex &index, const QPoint &at) {
                ListCoachHistoryButtonClick(W.ListCoachHistory->item(index.row()), at);
            });
}

void TAthleteCoaches::cmbSportChange()
{
    if (W.cmbCoach->isHidden())
        return;
    if (W.cmbSport->currentIndex() < 0) {
        W.cmbCoach->clear();
        W.cmbCoach->setCurrentIndex(-1);
        return;
    }
    const QString groupSport = W.cmbSport->currentText();
    Page.SetChosenGroupSport(groupSport);
    if (Page.PageUserType() != 30 && Page.PickedSchoolID().isEmpty())
        return;
    W.cmbCoach->clear();
    TDM &d = dm();
    const JsonPtr reply = d.CallInterfaceGet(
        QStringLiteral("APP_School_Get_CoachList"),
        UrlPath({d.OrgID, Page.PageSchoolID(), QStringLiteral("-1"), groupSport, QString(), QString()}));
    QString message;
    const JsonPtr rows = reply ? d.GetDataRows(reply, message) : nullptr;
    if (rows && rows->is_array())
        for (int i = 0; i < static_cast<int>(rows->size()); ++i)
            W.cmbCoach->addItem(TDM::ReadArrayText(rows, i, QStringLiteral("name")));
    W.cmbCoach->setCurrentIndex(-1);
}

// Sends the coach relation of the combo's choice; the school layout's actions reload the record.
void TAthleteCoaches::actionsCoachFlag(int comboIndex, const QString &dutyFlag, bool reload)
{
    const ShownEntries::Carrying carried =
        Page.PageEntries().Carries(reload ? W.cmbAthlete_Coach2 : W.cmbAthlete_Coach);
    TDM &d = dm();
    const QString staff =
        comboIndex < Page.CoachStaffIDList().size() ? Page.CoachStaffIDList().at(comboIndex) : QString();
    if (!Page.SendRecordFlag(QStringLiteral("6"), staff, dutyFlag)) {
        d.ShowMessage(d.FailureText(QStringLiteral("设置教练")));
        if (!reload)
            W.cmbAthlete_Coach->setCurrentIndex(ShownCoachIndex);
        return;
    }
    // The coach chosen went: it is the record's now.
    Page.PageEntries().Saved(reload ? W.cmbAthlete_Coach2 : W.cmbAthlete_Coach);
    Page.EndUnchangedEdit();
    if (reload) {
        W.btnCoachFUnc->setEnabled(false);
        Page.ShowChangedRecord(Page.ShownAthleteID());
    } else {
        ShownCoachIndex = comboIndex;
    }
}

void TAthleteCoaches::cmbAthlete_CoachChange()
{
    const int index = W.cmbAthlete_Coach->currentIndex();
    if (Page.CoachPickerLoading() || Page.ShownAthleteID().isEmpty() || index < 0)
        return;
    CoachChanged = true;
    TDM &d = dm();
    bool yes =
        d.ConfirmYesNo(QStringLiteral("继续操作将修改该运动员的带训教练设置。\r请谨慎操作！\r是否要继续修改？")) == 6;
    if (yes && Page.PageUserType() != 30)
        yes = d.ConfirmYesNo(QStringLiteral("变更带训教练请再次确认！\r是否要继续修改？")) == 6;
    if (!yes) {
        // Nothing was sent: the combo shows the stored coach again.
        W.cmbAthlete_Coach->setCurrentIndex(ShownCoachIndex);
        return;
    }
    actionsCoachFlag(index, QStringLiteral("0"), false);
}

void TAthleteCoaches::cmbAthlete_Coach2Change()
{
    if (W.cmbAthlete_Coach2->currentIndex() >= 0)
        W.btnCoachFUnc->setEnabled(true);
}

QMenu *TAthleteCoaches::btnCoachFUncClick()
{
    if (Page.ShownAthleteID().isEmpty() || W.cmbAthlete_Coach2->currentIndex() < 0)
        return nullptr;
    return Page.PopupRowMenu(W.pmCoachFunc, W.plAthlete_Coach2->mapToGlobal(QPoint(40, 60)));
}

void TAthleteCoaches::actionsSchoolCoach(const QString &dutyFlag)
{
    const int index = W.cmbAthlete_Coach2->currentIndex();
    if (Page.ShownAthleteID().isEmpty() || index < 0)
        return;
    if (dm().ConfirmYesNo(QStringLiteral("继续操作将修改该运动员的带训教练设置。\r请谨慎操作！\r是否要继续修改？")) !=
        6)
        return;
    // The record is read again after the coach goes: what is typed into it is asked about first.
    if (!Page.ShownRecordMayBeReadAgain(W.cmbAthlete_Coach2))
        return;
    actionsCoachFlag(index, dutyFlag, true);
}

void TAthleteCoaches::mCoach_MainClick()
{
    actionsSchoolCoach(QStringLiteral("0"));
}

void TAthleteCoaches::mCoach_SecondaryClick()
{
    actionsSchoolCoach(QStringLiteral("2"));
}

void TAthleteCoaches::mCoach_CancelClick()
{
    actionsSchoolCoach(QStringLiteral("-1"));
}

namespace {

void ShowCoachDate(QDateEdit *editor, const QString &text)
{
    const QDate date = QDate::fromString(text.left(10), QStringLiteral("yyyy-MM-dd"));
    // An open end shows blank (the editor's minimum carries the blank text).
    editor->setDate(date.isValid() ? date : editor->minimumDate());
}

} // namespace

void TAthleteCoaches::ListCoachHistoryItemClick(QListWidgetItem *item)
{
    if (!item || dm().OrgFuncType == 10 || Page.HistoryListKind() == 1)
        return;
    // Cleared first: filling the editors must not write a date.
    CoachDateEntered = false;
    bool ok = false;
    const int id = ItemValue(item, QStringLiteral("id")).trimmed().toInt(&ok);
    // A row without a numeric id cannot be addressed: its dates stay out of reach.
    CoachHistoryIndex = ok ? id : -1;
    if (!ok) {
        W.plCoachTime->hide();
        return;
    }
    ShowCoachDate(edtCoachStart, ItemValue(item, QStringLiteral("startdate")));
    ShowCoachDate(edtCoachEnd, ItemValue(item, QStringLiteral("enddate")));
    edtCoachStart->setEnabled(true);
    edtCoachEnd->setEnabled(ItemValue(item, QStringLiteral("isduty")).trimmed() == QLatin1String("0"));
    W.plCoachTime->show();
    CoachDateEntered = false;
}

QMenu *TAthleteCoaches::ListCoachHistoryButtonClick(QListWidgetItem *item, const QPoint &menuPos)
{
    if (!item || Page.HistoryListKind() != 1)
        return nullptr;
    if (ItemValue(item, QStringLiteral("isinduty")).trimmed().toInt() == 0 || Page.PageAccessMode() != 3 ||
        dm().UserFlag != 20)
        return nullptr;
    return Page.PopupRowMenu(Page.HoldingEndMenu(), menuPos);
}

void TAthleteCoaches::edtCoachStartEnter()
{
    CoachDateEntered = true;
}

void TAthleteCoaches::actionsWriteCoachDate(bool endDate)
{
    QListWidgetItem *row = W.ListCoachHistory->currentItem();
    if (!row || CoachHistoryIndex < 0 || !CoachDateEntered)
        return;
    CoachDateEntered = false;
    // The editors show the highlighted row; a row they do not show is never written.
    bool ok = false;
    if (ItemValue(row, QStringLiteral("id")).trimmed().toInt(&ok) != CoachHistoryIndex || !ok)
        return;
    QDateEdit *editor = endDate ? edtCoachEnd : edtCoachStart;
    const QString date =
        editor->date() == editor->minimumDate() ? QString() : editor->date().toString(QStringLiteral("yyyy-MM-dd"));
    TDM &d = dm();
    // A relation cannot start after it ended: such a date is not sent, the editor shows the row's
    // date again and the next change of this entry is still written.
    const bool bothSet =
        edtCoachStart->date() != edtCoachStart->minimumDate() && edtCoachEnd->date() != edtCoachEnd->minimumDate();
    if (bothSet && edtCoachStart->date() > edtCoachEnd->date()) {
        {
            const QSignalBlocker keep(editor);
            ShowCoachDate(editor, ItemValue(row, QString::fromLatin1(endDate ? "enddate" : "startdate")));
        }
        CoachDateEntered = true;
        d.ShowMessage(CoachDatesRefusal);
        return;
    }
    if (d.ExecSql(CoachDateSql(endDate, date, CoachHistoryIndex)) != 0) {
        d.ShowMessage(d.FailureText(QStringLiteral("保存教练任职日期")));
        return;
    }
    // The row takes the date once the service has it.
    Json data = ItemJson(row);
    data[endDate ? "enddate" : "startdate"] = JsonStr(date);
    SetItemJson(row, data);
    row->setData(ListDetailRole, QStringLiteral("起始时间:") + ItemValue(row, QStringLiteral("startdate")) +
                                     QStringLiteral("\t截止时间:") + ItemValue(row, QStringLiteral("enddate")));
}

void TAthleteCoaches::edtCoachStartChange()
{
    actionsWriteCoachDate(false);
}

void TAthleteCoaches::edtCoachEndChange()
{
    actionsWriteCoachDate(true);
}
