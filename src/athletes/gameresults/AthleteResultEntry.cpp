// One game result typed into the entry fields: change tracking that arms the save button, the
// save, and the game class taken from a planned game or from the words of the game name.
#include "AthleteGameResults.h"

#include "AthletePageLink.h"
#include "UrlPath.h"

#include "DataModule.h"
#include "EventWatcher.h"
#include "GameResultRules.h"
#include "ShownEntries.h"
#include "TextUtil.h"

#include <QComboBox>
#include <QLineEdit>
#include <QListWidget>
#include <QPlainTextEdit>
#include <QPushButton>

void TAthleteGameResults::bindResultEntryHandlers()
{
    const QList<QWidget *> tracked{edtResult_AthleteName, cmbResult_GameClass, edtResult_GameAddr,
                                   edtResult_GameGroup,   edtResult_GameEvent, edtResult_GameDate,
                                   edtResult_GameResult,  cmbResult_GameRank,  cmbResult_GameRecord,
                                   edtResult_Remark,      edtResult_GameName1};
    for (QWidget *field : tracked) {
        QWidget *watched = field;
        if (auto *combo = qobject_cast<QComboBox *>(field)) {
            watched = combo->lineEdit();
            connect(combo, &QComboBox::editTextChanged, this, [this] { edtResult_GameName1Change(); });
        } else {
            connect(static_cast<QLineEdit *>(field), &QLineEdit::textChanged, this,
                    [this] { edtResult_GameName1Change(); });
        }
        new FocusWatcher(
            watched, this, [this] { edtResult_GameName1Enter(); }, [this] { edtResult_GameName1Exit(); });
    }
    new FocusWatcher(
        edtResult_GameName->lineEdit(), this, [this] { edtResult_GameName1Enter(); },
        [this] { edtResult_GameNameExit(); });
    connect(edtResult_GameName, &QComboBox::editTextChanged, this, [this] { edtResult_GameNameChange(); });
    connect(edtResult_GameName, QOverload<int>::of(&QComboBox::activated), this,
            [this] { edtResult_GameNameChange(); });
    new EventWatcher(edtResult_AthleteName, {QEvent::MouseButtonDblClick}, this,
                     [this](QEvent *) { edtResult_AthleteNameDblClick(); });
    connect(btnAdd_GameResult, &QPushButton::clicked, this, [this] { btnAdd_GameResultClick(); });
    connect(btnSave_GameResult, &QPushButton::clicked, this, [this] { btnSave_GameResultClick(); });
}

void TAthleteGameResults::edtResult_GameName1Enter()
{
    if (Page.EntryEditingMark())
        return;
    Page.EntryEditingMark() = true;
    Page.EntryModifiedMark() = false;
}

void TAthleteGameResults::edtResult_GameName1Change()
{
    if (Page.EntryEditingMark() && !Page.EntryModifiedMark())
        Page.EntryModifiedMark() = true;
    // The save button follows the typing: a click on it must not wait for the focus to leave. The
    // other pages' entries share the marks, not this page's buttons.
    if (Page.ShownPage() == tabGameResult)
        edtResult_GameName1Exit();
}

void TAthleteGameResults::edtResult_GameName1Exit()
{
    if (Page.EntryModifiedMark() && !btnSave_GameResult->isEnabled()) {
        btnSave_GameResult->setEnabled(true);
        btnAdd_GameResult->setEnabled(false);
    }
}

void TAthleteGameResults::edtResult_GameNameChange()
{
    if (!Page.EntryEditingMark())
        return;
    Page.EntryModifiedMark() = true;
    edtResult_GameName1Exit();
    const int k = edtResult_GameName->currentIndex();
    if (k < 0)
        return;
    // A planned game brings its class and place along.
    const QStringList &classes = Page.PlannedGameClasses();
    const QStringList &addresses = Page.PlannedGameAddresses();
    if (k < classes.size())
        cmbResult_GameClass->setEditText(classes[k]);
    if (k < addresses.size())
        edtResult_GameAddr->setText(addresses[k]);
}

void TAthleteGameResults::edtResult_GameNameExit()
{
    if (!Page.EntryModifiedMark())
        return;
    if (!btnSave_GameResult->isEnabled()) {
        btnSave_GameResult->setEnabled(true);
        btnAdd_GameResult->setEnabled(false);
    }
    const QString name = TrimText(edtResult_GameName->currentText());
    if (cmbResult_GameClass->currentText().isEmpty() && cmbResult_GameClass->isEnabled() && !name.isEmpty())
        cmbResult_GameClass->setEditText(GameClassFromName(name));
}

bool TAthleteGameResults::EntryEdited() const
{
    // A change still in its field counts: the fields are read back against the result shown.
    return Page.PageEntries().Edited(plGameResultInfo);
}

void TAthleteGameResults::HoldEntry()
{
    ShownEntries::Entry entry;
    entry.panel = plGameResultInfo;
    // Greyed by a switch of mode, it still holds what the user typed.
    entry.open = [this] { return Page.ShownPage() == tabGameResult; };
    entry.shows = [this] {
        // The field holds "name|id" when the athlete was taken from the list.
        const QString athlete = TrimText(edtResult_AthleteName->text().section(u'|', 0, 0));
        const QString event = TrimText(edtResult_GameEvent->text());
        if (athlete.isEmpty())
            return QString();
        return athlete + QStringLiteral("的成绩") +
               (event.isEmpty() ? QString() : QStringLiteral("（") + event + QStringLiteral("）"));
    };
    entry.end = [this] {
        EndEntry();
        Page.EntryAddingMark() = false;
    };
    Page.PageEntries().Hold(std::move(entry));
    // The coaches typed for the result highlighted: another result's coaches replace them.
    ShownEntries::Entry coaches;
    coaches.panel = plResultCoach;
    coaches.open = [this] { return Page.ShownPage() == tabGameResult && edtResultCoach->isEnabled(); };
    coaches.end = [this] {
        btnSaveCoach->setEnabled(false);
        CoachMemoEntered = false;
    };
    Page.PageEntries().Hold(std::move(coaches));
    // The results listed name the result shown; the results found by the ID number are a look-up,
    // and a new result keeps the row it was begun from.
    Page.PageEntries().Follow({ListResult, [this] { return ShownResultID; },
                               ShownEntries::ItemKey(QStringLiteral("resultid")),
                               [this] { return GameResultListKind == 1 || Page.EntryAddingMark(); }});
}

void TAthleteGameResults::EndEntry()
{
    ShownResultID.clear();
    ClearGameResultEntry();
    plGameResultInfo->setEnabled(false);
    btnSave_GameResult->setEnabled(false);
    btnAdd_GameResult->setEnabled(true);
}

void TAthleteGameResults::btnAdd_GameResultClick()
{
    // A blank entry replaces a typed one only once the user lets it go.
    if (!Page.ShownEntryMayGo())
        return;
    ShownResultID.clear();
    ClearGameResultEntry();
    plGameResultInfo->setEnabled(true);
    edtResult_GameName->setFocus();
    Page.EntryAddingMark() = true;
}

void TAthleteGameResults::edtResult_AthleteNameDblClick()
{
    if (Page.EntryAddingMark())
        edtResult_AthleteName->setText(Page.ShownAthleteName() + QStringLiteral("|") + Page.ShownAthleteID());
}

void TAthleteGameResults::btnSave_GameResultClick()
{
    const ShownEntries::Carrying carried = Page.PageEntries().Carries(plGameResultInfo);
    TDM &d = dm();
    d.GetFunctionPass();
    ResultLine line;
    line.athlete = TrimText(edtResult_AthleteName->text());
    line.gameName = TrimText(edtResult_GameName->currentText());
    line.gameClass = TrimText(cmbResult_GameClass->currentText());
    line.gameAddress = TrimText(edtResult_GameAddr->text());
    line.group = TrimText(edtResult_GameGroup->text());
    line.event = TrimText(edtResult_GameEvent->text());
    line.gameDate = TrimText(edtResult_GameDate->text());
    line.result = TrimText(edtResult_GameResult->text());
    line.place = TrimText(cmbResult_GameRank->currentText());
    line.record = TrimText(cmbResult_GameRecord->currentText());
    line.remark = TrimText(edtResult_Remark->text());
    std::optional<QString> sport;
    if (!Page.ShownAthleteSport().isEmpty())
        sport = Page.ShownAthleteSport();
    else if (Page.QuerySport()->currentIndex() >= 0)
        sport = Page.QuerySport()->currentText();
    const Json body =
        GameResultRequest({d.IsSchoolOrg != 0, d.OrgID, d.FunctionPass, Page.PageSchoolID()}, line, sport);
    if (!d.CallInterface(QStringLiteral("APP_School_Add_Result"), UrlPath({d.StaffID}), body)) {
        d.ShowMessage(d.FailureText(QStringLiteral("保存成绩数据"), QStringLiteral("\r保存成绩数据失败！\r")));
        return;
    }
    // Saved: the listing that follows has nothing of the entry to lose.
    btnSave_GameResult->setEnabled(false);
    Page.EntryEditingMark() = Page.EntryModifiedMark() = false;
    Page.PageEntries().Saved(plGameResultInfo);
    if (Page.PageMode() == 9)
        LoadGameResultList(QString(), SavedGameCondition(line.gameName, line.gameClass));
    else
        RefreshGameResults(Page.ShownAthleteID());
    Page.EntryAddingMark() = false;
}
