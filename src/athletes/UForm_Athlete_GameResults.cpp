// The game-result page: the result list, a listed result shown in the entry fields, the switch
// between pasting and single entry, and the game tree's filter in game-result mode.
#include "UForm_Athlete.h"

#include "DataModule.h"
#include "GameResultRules.h"
#include "ListItemData.h"
#include "ListItemDelegate.h"

#include <QCheckBox>
#include <QComboBox>
#include <QLabel>
#include <QLineEdit>
#include <QListWidget>
#include <QPlainTextEdit>
#include <QPushButton>
#include <QSignalBlocker>
#include <QTreeWidget>

namespace {

void SetComboText(QComboBox *combo, const QString &text)
{
    const QSignalBlocker block(combo);
    combo->setCurrentIndex(-1);
    combo->setEditText(text);
}

void SetEditText(QLineEdit *edit, const QString &text)
{
    const QSignalBlocker block(edit);
    edit->setText(text);
}

QListWidgetItem *AddResultItem(QListWidget *list, const ResultItemLook &look)
{
    auto *item = new QListWidgetItem(look.text, list);
    item->setData(ListDetailRole, look.detail);
    item->setData(ListButtonRole, look.button);
    SetItemJson(item, look.data);
    return item;
}

} // namespace

void TFrmAthlete::RefreshGameResults()
{
    RefreshGameResults(CurrentAthleteID);
}

void TFrmAthlete::RefreshGameResults(const QString &athleteID)
{
    LoadGameResultList(athleteID, QString());
}

void TFrmAthlete::LoadGameResultList(const QString &athleteID, const QString &extraCondition)
{
    if (athleteID.isEmpty() && extraCondition.isEmpty())
        return;
    TDM &d = dm();
    ListResult->setUpdatesEnabled(false);
    ListResult->clear();
    const GameResultQuery query{d.IsSchoolOrg != 0, d.OrgID, SchoolID, athleteID, CurrentIDCard, extraCondition};
    const JsonPtr rows = d.QueryRows(QString::fromLatin1(GameResultFields), GameResultListSql(query));
    if (rows && rows->is_array())
        for (const Json &row : *rows)
            AddResultItem(ListResult, RegisteredResultItem(row));
    ListResult->setUpdatesEnabled(true);

    GameResultListKind = 0;
    EntryEditing = EntryModified = false;
    ClearGameResultEntry();
    {
        const QSignalBlocker block(cmbSport_GameResult);
        cmbSport_GameResult->setCurrentIndex(-1);
    }
    plGameResultInfo->setEnabled(false);
    btnSave_GameResult->setEnabled(false);
    btnAdd_GameResult->setEnabled(true);
    {
        const QSignalBlocker block(edtResultCoach);
        edtResultCoach->clear();
    }
    edtResultCoach->setEnabled(true);
    if (ListResult->count() > 0) {
        ListResult->setCurrentRow(0);
        ListResultItemClick(ListResult->item(0));
    }
    lbGameResult->setText(CurrentAthleteName + QStringLiteral(" 已登记的参赛成绩列表"));
}

void TFrmAthlete::ClearGameResultEntry()
{
    SetEditText(edtResult_AthleteName, QString());
    SetComboText(edtResult_GameName, QString());
    SetComboText(cmbResult_GameClass, QString());
    for (QLineEdit *edit :
         {edtResult_GameAddr, edtResult_GameGroup, edtResult_GameEvent, edtResult_GameDate, edtResult_GameResult})
        SetEditText(edit, QString());
    SetComboText(cmbResult_GameRank, QString());
    SetComboText(cmbResult_GameRecord, QString());
    SetEditText(edtResult_Remark, QString());
}

void TFrmAthlete::ListResultItemClick(QListWidgetItem *item)
{
    if (!item)
        return;
    TDM &d = dm();
    CoachMemoEntered = false;
    btnSaveCoach->setEnabled(false);
    {
        const QSignalBlocker block(edtResultCoach);
        edtResultCoach->setPlainText(QStringLiteral("【相关的教练】"));
    }
    const QString resultID = ItemValue(item, QStringLiteral("resultid"));
    const QString schoolID = ItemValue(item, QStringLiteral("schoolid"));
    if (ItemValue(item, QStringLiteral("resulttype")).toInt() != 0) {
        ClearGameResultEntry();
        plGameResultInfo->setEnabled(false);
    } else {
        SetEditText(edtResult_AthleteName, ItemValue(item, QStringLiteral("athletename")) + QStringLiteral("|") +
                                               ItemValue(item, QStringLiteral("athleteid")));
        SetComboText(edtResult_GameName, ItemValue(item, QStringLiteral("gamename")));
        SetComboText(cmbResult_GameClass, ItemValue(item, QStringLiteral("gameclass")));
        SetEditText(edtResult_GameAddr, ItemValue(item, QStringLiteral("gameaddr")));
        SetEditText(edtResult_GameGroup, ItemValue(item, QStringLiteral("gamegroup")));
        SetEditText(edtResult_GameEvent, ItemValue(item, QStringLiteral("eventname")));
        SetEditText(edtResult_GameDate, ItemValue(item, QStringLiteral("gamedate")));
        SetEditText(edtResult_GameResult, ItemValue(item, QStringLiteral("gameresult")));
        SetComboText(cmbResult_GameRank, ItemValue(item, QStringLiteral("gamerank")));
        SetComboText(cmbResult_GameRecord, ItemValue(item, QStringLiteral("recordtype")));
        SetEditText(edtResult_Remark, ItemValue(item, QStringLiteral("remark")));
        plGameResultInfo->setEnabled(true);
    }
    btnSave_GameResult->setEnabled(false);
    btnAdd_GameResult->setEnabled(true);
    const std::optional<QString> sql = ResultCoachSql(d.IsSchoolOrg != 0, d.OrgID, schoolID, resultID);
    if (!sql)
        return;
    const JsonPtr rows = d.QueryRows(QStringLiteral("StaffID;Name"), *sql);
    if (!rows || !rows->is_array())
        return;
    const QSignalBlocker block(edtResultCoach);
    for (const Json &row : *rows)
        edtResultCoach->appendPlainText(TDM::ReadObjectText(row, QStringLiteral("Name")));
}

void TFrmAthlete::btnToEntry_ResultClick()
{
    plGameResultEntry->show();
    plResultEntry->hide();
    plGameResultInfo->setEnabled(false);
}

void TFrmAthlete::btnToImport_GameResultClick()
{
    plGameResultEntry->hide();
    plResultEntry->show();
    plGameResultInfo->setEnabled(false);
}

void TFrmAthlete::treeCoachsClick(QObject *)
{
    QTreeWidgetItem *node = treeCoachs->currentItem();
    if (!node || Mode != 9)
        return;
    int level = 1;
    for (QTreeWidgetItem *p = node->parent(); p; p = p->parent())
        ++level;
    if (level != TreeLevel)
        return;
    const Json data = NodeJson(node);
    ResultFilterYear = TDM::ReadObjectText(data, QStringLiteral("enrollyear"));
    ResultFilterClass = TDM::ReadObjectText(data, QStringLiteral("gameclass"));
    ResultFilterGame = TDM::ReadObjectText(data, QStringLiteral("gamename"));
    LoadGameResultList(QString(),
                       GameNodeCondition(ResultFilterGame, ResultFilterClass, ResultFilterYear, dm().IsSchoolOrg != 0));
}

void TFrmAthlete::BindGameResultHandlers()
{
    connect(btnToEntry_Result, &QPushButton::clicked, this, [this] { btnToEntry_ResultClick(); });
    connect(btnToImport_GameResult, &QPushButton::clicked, this, [this] { btnToImport_GameResultClick(); });
    connect(ListResult, &QListWidget::itemClicked, this, [this](QListWidgetItem *item) { ListResultItemClick(item); });
    connect(treeCoachs, &QTreeWidget::itemClicked, this, [this] { treeCoachsClick(treeCoachs); });
}
