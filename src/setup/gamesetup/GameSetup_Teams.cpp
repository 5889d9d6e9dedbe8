// The competition-setup page's side panels: what they share, and the participating teams of the
// game with their three ways of adding and their deletion.
#include "ParaGameSetup.h"

#include "DataModule.h"
#include "DialogService.h"
#include "GameSideTables.h"
#include "ListItemDelegate.h"
#include "PageBusy.h"
#include "ParaLayout.h"
#include "ParaLists.h"
#include "TextUtil.h"
#include "UrlPath.h"

#include <QCheckBox>
#include <QHBoxLayout>
#include <QListWidget>
#include <QProgressBar>
#include <QPushButton>

using namespace ParaLayout;

// ---- what the side panels share ---------------------------------------------------------------

void TParaGameSetup::buildGameSidePanels()
{
    // The panels are built before the pictures are set, because the table further down reads
    // button members that the build calls assign; buildTeamPanel, for one, creates btnGoDelegation
    // and btnGoRankScore. A button moved to a later step would still be null here and stay without
    // its picture.
    buildTeamPanel();
    buildRankScorePanel();
    buildGroupAgePanel();
    buildDocumentTargets();
    hookPictures();
    if (TDM *dm = DM()) {
        // An index past the end of the image list gives an empty icon: with five images, index 4
        // still finds one and index 6 leaves the button with its text alone.
        const auto image = [dm](int index) {
            return index < dm->ImageList1.size() ? dm->ImageList1.at(index) : QIcon();
        };
        const std::pair<QPushButton *, int> pictures[] = {{btnGoDelegation, 6},   {btnGoRankScore, 6},
                                                          {btnAddScoreType, 4},   {btnSaveScoreType, 2},
                                                          {btnSaveScorePlace, 2}, {btnDeleteScoreType, 3}};
        for (const auto &[button, index] : pictures)
            if (button)
                button->setIcon(image(index));
    }
}

// A name that is not in the map gives a null pointer, so callers must test the result.
QWidget *TParaGameSetup::SideControl(const QString &name) const
{
    return sideControls.value(name);
}

// Only row 0 is used, and each control says through HintOf which column it takes. Line edits and
// TClosePopupCombo boxes are filled; a control of another kind in the list is passed over without
// a word.
void TParaGameSetup::fillSideControls(const JsonPtr &rows, const QList<QWidget *> &controls)
{
    // Held until the function returns, so all the controls are filled within one loading scope.
    const ParaLoadingScope loading(paraPage.Loading());
    for (QWidget *w : controls) {
        const QString text = TDM::ReadArrayText(rows, 0, HintOf(w));
        if (auto *edit = qobject_cast<QLineEdit *>(w)) {
            FillText(edit, text);
        } else if (auto *combo = qobject_cast<TClosePopupCombo *>(w)) {
            // The gender combo shows its item by text, the others by the stored index.
            if (w->objectName() == u"cmbGroupAge_Gender")
                FillIndex(combo, TDM::IndexOfComboText(combo, text));
            else
                FillIndex(combo, ParseInt(text, 0));
        }
    }
}

// The body comes as a function, not as finished JSON, because it has to contain the pass that is
// fetched just before the call. The result is true only when the call went through; false covers
// both a missing data module, which stays silent, and a failed call, which has already been
// reported here.
bool TParaGameSetup::sendSideWrite(const QString &interfaceName, const std::function<Json(const QString &pass)> &body)
{
    TDM *dm = DM();
    if (!dm)
        return false;
    dm->GetFunctionPass();
    if (dm->CallInterface(interfaceName, UrlPath({dm->OrgID, dm->StaffID}), body(dm->FunctionPass)))
        return true;
    // Every interface other than RankScoreInterface gets the age limit wording, so a third kind of
    // write sent through here needs its own text.
    dm->ShowMessage(dm->FailureText(interfaceName == GameSide::RankScoreInterface ? QStringLiteral("保存名次计分")
                                                                                  : QStringLiteral("保存年龄限制")));
    return false;
}

// ---- participating teams ----------------------------------------------------------------------

void TParaGameSetup::buildTeamPanel()
{
    // The panel must already have a QVBoxLayout: static_cast does not check the type at run time.
    // Inserting at position 0 puts the button row above whatever the panel holds.
    auto *buttons = new QHBoxLayout;
    btnGoDelegation = MakeButton(plGameInfo, "btnGoDelegation", QStringLiteral("参赛队伍设置"));
    btnGoRankScore = MakeButton(plGameInfo, "btnGoRankScore", QStringLiteral("名次计分设置"));
    buttons->addWidget(btnGoDelegation);
    buttons->addWidget(btnGoRankScore);
    buttons->addStretch(1);
    static_cast<QVBoxLayout *>(plGameInfo->layout())->insertLayout(0, buttons);

    auto *title = MakeLabel(plDelegationInfo, "lbDelegationInfo", QStringLiteral("参赛队伍设置"));
    QFont bold = title->font();
    bold.setBold(true);
    title->setFont(bold);
    static_cast<QVBoxLayout *>(plDelegationInfo->layout())->insertWidget(0, title);

    listDelegations->SetSearchVisible(false);
    // The delete button belongs to the row delegate, so its click arrives as ButtonClicked with a
    // model index and not from a QPushButton.
    listDelegations->Look->SetButton(QStringLiteral("删除"), 40, -2);
    listDelegations->Look->SetButtonTextColor(QColor(0xA0, 0x52, 0x2D));
    listDelegations->Look->SetDetailColor(QColor(0x00, 0x00, 0x8B));

    auto *enroll = static_cast<QVBoxLayout *>(plAddDelegationEnroll->layout());
    btnAddDelegationEnroll =
        MakeButton(plAddDelegationEnroll, "btnAddDelegationEnroll", QStringLiteral("添加选择的注册单位"));
    btnAllDelegationEnroll =
        MakeButton(plAddDelegationEnroll, "btnAllDelegationEnroll", QStringLiteral("自动添加全部注册单位"));
    auto *enrollButtons = new QHBoxLayout;
    enrollButtons->addWidget(btnAddDelegationEnroll);
    enrollButtons->addWidget(btnAllDelegationEnroll);
    enroll->addLayout(enrollButtons);
    // Hidden until the replacement of all teams runs; btnAllDelegationEnrollClick hands this bar
    // to PageBusy.
    pbAddDelegations = Make<QProgressBar>(plAddDelegationEnroll, "pbAddDelegations");
    pbAddDelegations->hide();
    enroll->addWidget(pbAddDelegations);

    auto *typed = static_cast<QVBoxLayout *>(plAddDelegation->layout());
    edtDelegationNameNew = Edit(plAddDelegation, "edtDelegationNameNew", QStringLiteral("输入注册单位名称"));
    edtDelegationNameNew->setToolTip(
        QStringLiteral("参赛队伍与注册单位使用相同名称的，\n可以只填注册单位名称，不填参赛队伍名称"));
    edtTeamName = Edit(plAddDelegation, "edtTeamName", QStringLiteral("输入参赛队伍名称"));
    edtTeamName->setToolTip(QStringLiteral("参赛队伍与注册单位使用相同名称的，可以不填写"));
    btnDelegationNew = MakeButton(plAddDelegation, "btnDelegationNew", QStringLiteral("添加输入的参赛队伍"));
    typed->addWidget(edtDelegationNameNew);
    typed->addWidget(edtTeamName);
    typed->addWidget(btnDelegationNew);

    // In each of these slots the read scope is opened first and lives until the handler returns,
    // so it also covers the list reload that a handler does as its last step.
    connect(btnGoDelegation, &QPushButton::clicked, this, [this] {
        const ListReads::Scope reads(paraPage.Reads());
        btnGoDelegationClick();
    });
    connect(listDelegations->List, &QListWidget::itemClicked, this, [this](QListWidgetItem *item) {
        const ListReads::Scope reads(paraPage.Reads());
        listDelegationsItemClick(item);
    });
    connect(listDelegations->Look, &ListItemDelegate::ButtonClicked, this, [this](const QModelIndex &index) {
        const ListReads::Scope reads(paraPage.Reads());
        // The row number is turned back into its item; item() gives null for a row that no longer
        // exists, which the handler tests for.
        listDelegationsButtonClick(listDelegations->List->item(index.row()));
    });
    connect(btnAddDelegationEnroll, &QPushButton::clicked, this, [this] {
        const ListReads::Scope reads(paraPage.Reads());
        btnAddDelegationEnrollClick();
    });
    connect(btnAllDelegationEnroll, &QPushButton::clicked, this, [this] {
        const ListReads::Scope reads(paraPage.Reads());
        btnAllDelegationEnrollClick();
    });
    connect(btnDelegationNew, &QPushButton::clicked, this, [this] {
        const ListReads::Scope reads(paraPage.Reads());
        btnDelegationNewClick();
    });
}

void TParaGameSetup::btnGoDelegationClick()
{
    // The rank score panel gives way even when the team panel is already open. In that case the
    // function stops afterwards, so a second click neither reloads the list nor empties the fields
    // being edited.
    if (CurrentGameID < 1)
        return;
    if (!plRankScore->isHidden())
        plRankScore->hide();
    if (!plDelegationInfo->isHidden())
        return;
    plDelegationInfo->show();
    plDelegationInfo->raise();
    LoadDelegationList(listDelegations->List, CurrentGameID);
}

void TParaGameSetup::LoadDelegationList(QListWidget *view, int gameID)
{
    // Besides filling the rows, this resets the whole panel to "no team chosen". It runs when the
    // panel opens and after each successful add or delete, so whatever was typed or selected is
    // gone after those.
    TDM *dm = DM();
    if (!dm)
        return;
    {
        const ParaLoadingScope loading(paraPage.Loading());
        // The first function fetches the rows and holds its own copies of dm and gameID; the
        // second turns row i into a list item and needs nothing from the page.
        paraPage.FillList(
            view,
            [dm, gameID] {
                return dm->QueryRows(GameSide::DelegationListFields, GameSide::DelegationListSql(dm->OrgID, gameID));
            },
            [](const JsonPtr &rows, int i) {
                // Both helpers refer to rows and i by reference and are valid only within this one
                // call.
                const auto text = [&rows, i](const char *key) {
                    return TDM::ReadArrayText(rows, i, QString::fromLatin1(key));
                };
                const auto flag = [&rows, i](const char *key) {
                    return TDM::HasArrayText(rows, i, QString::fromLatin1(key));
                };
                GameSide::DelegationRow row;
                row.orgID = text("OrgID");
                row.gameID = text("GameID");
                row.delegationID = text("DelegationID");
                row.name = text("DelegationName");
                row.enroll = text("DelegationEnroll");
                row.shortName = text("ShortName");
                row.showOrder = text("ShowOrder");
                row.status = text("Status");
                row.noScorePlace = flag("NoScorePlace");
                row.autoDoubleScore = flag("AutoDoubleScore");
                row.autoDoubleMedal = flag("AutoDoubleMedal");
                return GameSide::DelegationItem(row);
            });
        paraPage.EditBinder().ClearMarks();
        // With no unit selected, btnAddDelegationEnrollClick returns at once, so a second click
        // cannot add the same unit again until the user picks one. Emptying the typed unit name
        // below does the same for btnDelegationNewClick.
        FillIndex(cmbDelegationEnroll, -1);
        for (QLineEdit *edit : {edtDelegationNameNew, edtTeamName})
            edit->clear();
        for (const char *name : {"edtDelegationID", "edtDelegationEnroll", "edtDelegationName", "edtShortNameDelgation",
                                 "edtShowOrderDelegation"})
            FillText(GameParaWidget<QLineEdit>(name), QString());
        for (const char *name : {"chkNoScorePlace", "chkAutoDoubleScore", "chkAutoDoubleMedal"})
            FillChecked(GameParaWidget<QCheckBox>(name), false);
    }
    // The emptied team fields belong to no team now: nothing typed into them may reach the team
    // chosen before, which may be the one just deleted.
    CurrentDelegationID.clear();
}

void TParaGameSetup::listDelegationsItemClick(QListWidgetItem *item)
{
    if (!item)
        return;
    // The chosen ID is stored first, then the details are loaded for exactly that team;
    // LoadDelegationList empties it again.
    CurrentDelegationID = ItemValue(item, QStringLiteral("DelegationID"));
    LoadDelegationInfo(CurrentGameID, CurrentDelegationID);
}

void TParaGameSetup::listDelegationsButtonClick(QListWidgetItem *item)
{
    TDM *dm = DM();
    if (!item || CurrentGameID <= 0 || !dm)
        return;
    // The question comes before the pass is fetched, so a refusal costs no call and the pass does
    // not wait while the dialog is open.
    if (dm->ConfirmYesNo(GameSide::DeleteDelegationQuestion) != DialogService::Yes)
        return;
    // The team is taken from the row whose button was clicked, not from CurrentDelegationID, so a
    // team can be deleted without being the selected one.
    const QString delegationID = ItemValue(item, QStringLiteral("DelegationID"));
    dm->GetFunctionPass();
    if (!dm->CallInterface(
            GamePara::SetParaInterface, UrlSegment(dm->StaffID),
            GameSide::DeleteDelegationBody(dm->OrgID, CurrentGameID, delegationID, dm->StaffID, dm->FunctionPass))) {
        dm->ShowMessage(dm->FailureText(QStringLiteral("删除代表队")));
        return;
    }
    LoadDelegationList(listDelegations->List, CurrentGameID);
}

namespace {

// One team added under a unit's name; a failure is shown and the caller goes on.
// A failure is told only while the page that asked is there (busy: the run of the page, if any).
bool AddDelegation(TDM *dm, int gameID, const QString &enroll, const QString &name, PageBusy *busy = nullptr)
{
    // A pass is fetched for each team: replacing with three units takes three here, plus the one
    // before the old teams are deleted.
    dm->GetFunctionPass();
    if (dm->CallInterface(GameSide::AddDelegationInterface, UrlPath({dm->OrgID, dm->StaffID}),
                          GameSide::AddDelegationBody(dm->OrgID, gameID, enroll, name, dm->FunctionPass)))
        return true;
    if (!busy || busy->Live())
        dm->ShowMessage(dm->FailureText(QStringLiteral("添加代表队")));
    return false;
}

} // namespace

void TParaGameSetup::btnAddDelegationEnrollClick()
{
    TDM *dm = DM();
    if (CurrentGameID <= 0 || cmbDelegationEnroll->currentIndex() < 0 || !dm)
        return;
    if (dm->ConfirmYesNo(GameSide::AddEnrollQuestion) != DialogService::Yes)
        return;
    // The unit goes out by its shown text, with an empty team name. The reload follows success
    // only, so after a failure the selection stays and can be tried again.
    if (AddDelegation(dm, CurrentGameID, cmbDelegationEnroll->currentText(), QString()))
        LoadDelegationList(listDelegations->List, CurrentGameID);
}

void TParaGameSetup::btnDelegationNewClick()
{
    TDM *dm = DM();
    // Trimming comes before the test, so a name of blanks alone counts as empty and ends here
    // without a question. The team name is optional and may be sent empty.
    const QString enroll = TrimText(edtDelegationNameNew->text());
    if (CurrentGameID <= 0 || enroll.isEmpty() || !dm)
        return;
    if (dm->ConfirmYesNo(GameSide::AddTypedQuestion) != DialogService::Yes)
        return;
    if (AddDelegation(dm, CurrentGameID, enroll, TrimText(edtTeamName->text())))
        LoadDelegationList(listDelegations->List, CurrentGameID);
}

void TParaGameSetup::btnAllDelegationEnrollClick()
{
    TDM *dm = DM();
    if (CurrentGameID <= 0 || cmbDelegationEnroll->count() == 0 || !dm)
        return;
    // The second question is asked only after a yes to the first; anything else at either one
    // leaves the teams untouched.
    if (dm->ConfirmYesNo(GameSide::ReplaceAllQuestion) != DialogService::Yes ||
        dm->ConfirmYesNo(GameSide::ReplaceAllAgain) != DialogService::Yes)
        return;
    // The game and the units are taken once: every unit goes to the game the user confirmed.
    const int gameID = CurrentGameID;
    QStringList units;
    for (int i = 0; i < cmbDelegationEnroll->count(); ++i)
        units << cmbDelegationEnroll->itemText(i);
    // Declared outside the block because busy ends with it, while the decision about reloading is
    // made afterwards.
    bool interrupted = false;
    {
        PageBusy busy(paraPage.Form(), pbAddDelegations, int(units.size()));
        TPageRun &run = busy.Run();
        // Only a negative result counts as failure. Zero passes, so a game that had no teams yet
        // goes on to the adding.
        dm->GetFunctionPass();
        // Adding onto teams that were not removed would double them.
        if (dm->ExecSql(GameSide::DeleteAllDelegationsSql(dm->OrgID, gameID)) < 0) {
            busy.Done();
            dm->ShowMessage(dm->FailureText(QStringLiteral("清除原有代表队")));
            return;
        }
        // The old teams are gone now, not before: a stop from here keeps only the units added by then.
        run.SetCloseQuestion(GameSide::ReplaceAllCloseQuestion);
        run.SetWords({QStringLiteral("添加"), QStringLiteral("个单位"), true, QString()});
        run.ExpectNames(units);
        // The shown rows are cleared only after the deletion succeeded; when it fails, the list
        // still shows the teams the game has.
        listDelegations->Clear();
        listDelegations->List->setCursor(Qt::WaitCursor);
        // The size is tested first, so Next is not called past the last unit. A unit that fails is
        // tallied and the loop goes on; only Next ends it early. With five units and Next refusing
        // at i = 3, units 0 to 2 were sent and 3 and 4 were not.
        for (int i = 0; i < units.size() && busy.Next(i); ++i) {
            if (AddDelegation(dm, gameID, units.at(i), QString(), &busy))
                run.Tally().Went(i);
            else
                run.Tally().Failed(i);
        }
        // The bar is set to the number of units handled, not to units.size(), so a run that was
        // stopped does not show as complete.
        busy.Step(run.Tally().Handled());
        listDelegations->List->unsetCursor();
        interrupted = busy.Interrupted();
        // The teams the game has now: the old ones are gone, the units named went in. A stop after
        // the last unit left none out.
        run.Finish((run.LeftOut() ? QStringLiteral("已终止添加，") : QString()) + GameSide::TeamsReplacedLead +
                   run.Tally().Text());
    }
    // A page closed or left meanwhile is not filled again.
    if (interrupted)
        return;
    listDelegations->List->setFocus();
    // Reloads the game that was written to, from the copy taken before the run, not from
    // CurrentGameID.
    LoadDelegationList(listDelegations->List, gameID);
}
