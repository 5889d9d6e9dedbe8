// The competition-setup page changing its tree as a whole: sports copied from other games, the
// deletions of sports, groups and events, the settings copied across a game, sport or group,
// publishing a sport's entries and the message command.
#include "ParaGameSetup.h"

#include "DataModule.h"
#include "GameWriteBusy.h"
#include "GameWriteSql.h"
#include "TextUtil.h"
#include "UrlPath.h"

#include <QLineEdit>
#include <QTreeWidget>

using GameWrite::Deletion;

namespace {

// The one answer of ConfirmYesNo() that Confirmed() takes as consent; any other value counts as a
// refusal.
constexpr int YesAnswer = 6;

bool Confirmed(TDM *dm, const QString &question)
{
    return dm->ConfirmYesNo(question) == YesAnswer;
}

// Runs a statement; a negative result shows the service's message.
bool Executed(TDM *dm, const QString &act, const QString &sql)
{
    // Zero counts as success here; only a negative result stops the caller.
    if (dm->ExecSql(sql) >= 0)
        return true;
    dm->ShowMessage(dm->FailureText(act));
    return false;
}

// Common path of the four deletions: check the node, ask, call the service, then reload the tree.
// A refused question or a failed call returns before the page's ids or tree are touched.
void DeleteTreeItem(TParaGameSetup &page, Deletion deletion)
{
    TDM *dm = DM();
    // Taken once before the question, so the request names the same item the user was asked about.
    const GameWrite::Node node = NodeOfPage(page);
    if (!dm || !GameWrite::DeletionAllowed(deletion, node))
        return;
    if (!Confirmed(dm, GameWrite::DeletionQuestion(deletion)))
        return;
    // Has to come before the call below, whose body is built from dm->FunctionPass.
    dm->GetFunctionPass();
    if (!dm->CallInterface(GamePara::SetParaInterface, UrlPath({dm->StaffID}),
                           GameWrite::DeletionBody(deletion, dm->OrgID, node, dm->StaffID, dm->FunctionPass))) {
        dm->ShowMessage(dm->FailureText(QStringLiteral("删除")));
        return;
    }
    switch (deletion) {
    // The chosen sport no longer exists, nor do the group and event chosen under it, so all three
    // ids are emptied and the game becomes the selected item.
    case Deletion::Sport: {
        page.ReloadGameTree(TParaGameSetup::TreeSelect::None);
        page.CurrentSportID.clear();
        page.CurrentGroupID.clear();
        page.CurrentEventID.clear();
        // A reload that found no game leaves nothing to select, or only the line saying why.
        QTreeWidgetItem *game = page.treeGameInfo->topLevelItem(0);
        // The first line counts as a game only if its JSON holds a GameID. A line with just a
        // message fails this test and is not clicked.
        if (game && !TDM::ReadObjectText(NodeJson(game), QStringLiteral("GameID")).isEmpty()) {
            page.treeGameInfo->setCurrentItem(game);
            page.treeGameInfoClick();
        }
        break;
    }
    // The deleted item cannot be selected again, so the reload selects the level above it. For
    // GroupEvents the group itself remains and is selected.
    case Deletion::Group:
        page.ReloadGameTree(TParaGameSetup::TreeSelect::Sport, true);
        break;
    case Deletion::Event:
    case Deletion::GroupEvents:
        page.ReloadGameTree(TParaGameSetup::TreeSelect::Group, true);
        break;
    }
}

// The entry or test period of the chosen sport given to every sport of the game.
void CopySportDates(TParaGameSetup &page, const QString &kind, const QString &fields, const QString &question)
{
    TDM *dm = DM();
    const GameWrite::Node node = NodeOfPage(page);
    // Both a game and a sport are needed; on the game's own line the command quietly does nothing.
    if (!dm || node.gameID <= 0 || node.sportID.isEmpty())
        return;
    // The dates are read from the stored row and not from the page's edits, so changes typed but
    // not yet saved are not spread to the other sports.
    const JsonPtr rows = dm->QueryRows(fields, GameWrite::SportRowSql(dm->OrgID, node));
    if (!rows || rows->empty())
        return;
    // The field list has the start column first and the end column second: "A;B" gives start from
    // A and end from B. The order in the constant therefore matters.
    const QStringList names = fields.split(u';');
    const QString start = TDM::ReadArrayText(rows, 0, names.value(0));
    const QString end = TDM::ReadArrayText(rows, 0, names.value(1));
    if (!Confirmed(dm, question))
        return;
    // The statement runs first, and the kind is compared only if it succeeded. Entry dates cause a
    // reload with the sport selected again, while test dates leave the tree as it stands.
    if (Executed(dm, QStringLiteral("修改比赛日期"),
                 GameWrite::SportDatesSql(kind, dm->OrgID, node.gameID, start, end)) &&
        kind == QLatin1String("Entry"))
        page.ReloadGameTree(TParaGameSetup::TreeSelect::Sport, true);
}

// One setting of the chosen event given to the events of its group or sport.
void CopyEventSetting(TParaGameSetup &page, const GameWrite::EventCopy &copy)
{
    TDM *dm = DM();
    const GameWrite::Node node = NodeOfPage(page);
    // The ids of all levels down to the event must be set, so nothing is copied while only a group
    // or sport is chosen.
    if (!dm || node.gameID <= 0 || node.sportID.isEmpty() || node.groupID.isEmpty() || node.eventID.isEmpty())
        return;
    const JsonPtr rows = dm->QueryRows(GameWrite::EventRowFields, GameWrite::EventRowSql(dm->OrgID, node));
    if (!rows || rows->empty())
        return;
    // The value is read before the question opens and is the one written afterwards. The copy
    // description supplies the column, the question and the statement, which is all that differs
    // between the four commands using this function.
    const int value = TDM::ReadArrayInt(rows, 0, QString::fromLatin1(copy.column));
    if (!Confirmed(dm, QString::fromUtf8(copy.question)))
        return;
    if (Executed(dm, QStringLiteral("复制小项设置"), GameWrite::EventCopySql(copy, value, dm->OrgID, node)))
        page.ReloadGameTree(TParaGameSetup::TreeSelect::Group, true);
}

} // namespace

// ---- copies ---------------------------------------------------------------------------------

void TParaGameSetup::btnCopySportClick()
{
    // Finds sports by year, type and keyword, asks once for the whole list, then copies them one
    // call at a time into the current game.
    TDM *dm = DM();
    if (!dm || CurrentGameID < 1)
        return;
    const QString year = TrimText(edtSport_Year->text());
    const QString type = TrimText(edtSport_Type->text());
    const QString keyword = TrimText(edtSport_Name->text());
    // The fields are checked in this order and the first empty one ends the command. With a year
    // but neither type nor keyword, only the message about the type appears.
    for (const auto &[value, missing] : {std::pair{&year, "请输入赛事年份"}, std::pair{&type, "请输入赛事类别"},
                                         std::pair{&keyword, "请输入项目关键字"}})
        if (value->isEmpty()) {
            dm->ShowMessage(QString::fromUtf8(missing));
            return;
        }
    const JsonPtr list = dm->CallInterfaceGet(
        GameWrite::SportsListInterface, GameWrite::SportsListUrlPart(dm->OrgID, dm->StaffID, year, type, keyword));
    // A null reply is a failed search. A search that succeeds without rows goes on to the question
    // with a count of 0.
    if (!list) {
        dm->ShowMessage(dm->GetLastMessage());
        return;
    }
    QString message;
    const int count = dm->GetRowCount(list, message);
    // Three lists run in parallel: index i means the same row in each, and the tally below uses it
    // too. Every row must therefore add one entry to all of them.
    QStringList sportIDs, gameIDs, names;
    for (int i = 0; i < count; ++i) {
        sportIDs << dm->ReadRowText(list, i, QStringLiteral("sportid"));
        gameIDs << dm->ReadRowText(list, i, QStringLiteral("gameid"));
        // The game and sport as the list names them, else the sport's id.
        const QString name = dm->ReadRowText(list, i, QStringLiteral("gamename")) +
                             dm->ReadRowText(list, i, QStringLiteral("sportname"));
        names << (name.isEmpty() ? sportIDs.last() : name);
    }
    // The answer covers the whole run; there is no further question per sport.
    if (!Confirmed(dm, QStringLiteral("已发现%1条匹配的赛事项目信息。\r\r是否确实要复制？").arg(sportIDs.size())))
        return;
    QString lastSportID, lastFailure;
    int copiedCount = 0, failed = 0;
    bool interrupted = false;
    {
        // The inner braces limit the busy state to the copying, so it has ended before the tree is
        // reloaded further down.
        GameWritesBusy busy(*this, sportIDs.size());
        TPageRun &run = busy.Run();
        run.SetWords({QStringLiteral("复制"), QStringLiteral("条赛事项目"), false, QString()});
        run.ExpectNames(names);
        // When Next() returns false the remaining sports are skipped. Those already copied stay
        // copied, as nothing here takes them back.
        for (int i = 0; i < sportIDs.size() && busy.Next(i); ++i) {
            // Each sport is its own call, so one failure neither undoes the earlier copies nor
            // stops the later ones.
            const JsonPtr copied = dm->CallInterface(
                GameWrite::CopySportInterface, UrlPath({dm->OrgID, dm->StaffID}),
                GameWrite::CopySportBody(dm->OrgID, CurrentGameID, gameIDs.at(i), sportIDs.at(i), dm->FunctionPass));
            if (copied) {
                ++copiedCount;
                run.Tally().Went(i);
                // A confirmation without the new sport's id still copied the sport.
                if (const QString id = dm->ReadRowText(copied, 0, QStringLiteral("sportid")); !id.isEmpty())
                    lastSportID = id;
            } else {
                ++failed;
                run.Tally().Failed(i);
                // Overwritten by each failure, so with two failed sports the closing text carries
                // the reason of the second.
                lastFailure = dm->FailureText(QStringLiteral("复制项目"));
            }
        }
        // Read while busy still exists, because the test after the block can no longer reach it.
        interrupted = busy.Interrupted();
        // The count, and the last failure's reason.
        // A run with nothing to copy has nothing to tell.
        run.Finish(names.isEmpty() ? QString()
                                   : run.EndText() + (failed > 0 ? QStringLiteral("\r") + lastFailure : QString()));
    }
    // A page closed or left meanwhile is not filled again, and tells no failure.
    if (interrupted)
        return;
    // One successful copy is enough for a reload; if all failed, the tree has nothing new to show.
    if (copiedCount > 0) {
        ReloadGameTree(TreeSelect::None);
        if (!lastSportID.isEmpty()) {
            // The reload selects nothing itself, so the last copied sport is looked up in the new
            // tree. The click handler runs only if there is a current item.
            ExpandedTreeItem = TDM::SelectGameSportItem(treeGameInfo, QString::number(CurrentGameID), lastSportID);
            if (treeGameInfo->currentItem())
                treeGameInfoClick();
        }
    }
}

// ---- deletions ------------------------------------------------------------------------------

void TParaGameSetup::plSportInfoEntryDblClick()
{
    DeleteTreeItem(*this, Deletion::Sport);
}

void TParaGameSetup::plGroupInfoEntryDblClick()
{
    DeleteTreeItem(*this, Deletion::Group);
}

void TParaGameSetup::plEventInfoDblClick()
{
    DeleteTreeItem(*this, Deletion::Event);
}

void TParaGameSetup::mSportDeleteClick()
{
    // The menu command goes through the double-click handler, so both ways share the same question
    // and reload.
    plSportInfoEntryDblClick();
}

void TParaGameSetup::mGroupDeleteClick()
{
    plGroupInfoEntryDblClick();
}

void TParaGameSetup::mEventDeleteClick()
{
    plEventInfoDblClick();
}

void TParaGameSetup::mGroupDeleteEventClick()
{
    // Has no double-click counterpart and starts the shared deletion directly.
    DeleteTreeItem(*this, Deletion::GroupEvents);
}

// ---- bulk changes ---------------------------------------------------------------------------

void TParaGameSetup::mSportEntryTimeClick()
{
    // CopySportDates() compares this "Entry" text to decide on the reload, so the two must be
    // changed together.
    CopySportDates(*this, QStringLiteral("Entry"), GameWrite::SportDateFieldsEntry,
                   QStringLiteral("继续操作将修改该赛事中所有项目的报名时间！\r\r\r请谨慎操作！\n\n是否继续执行？"));
}

void TParaGameSetup::mSportJudgeTimeClick()
{
    // Any kind other than "Entry" changes the dates without reloading the tree.
    CopySportDates(
        *this, QStringLiteral("Test"), GameWrite::SportDateFieldsTest,
        QStringLiteral("继续操作将修改该赛事中所有项目的报名测试时间！\r\r\r请谨慎操作！\n\n是否继续执行？"));
}

void TParaGameSetup::mClearEntryTimeClick()
{
    TDM *dm = DM();
    const GameWrite::Node node = NodeOfPage(*this);
    if (!dm || node.gameID <= 0 || node.sportID.isEmpty())
        return;
    if (!Confirmed(dm, QStringLiteral("继续操作将清除本项项目的报名时间！\r\r\r请谨慎操作！\n\n是否继续执行？")))
        return;
    // Touches the chosen sport alone, unlike the two commands above that write to every sport of
    // the game.
    if (Executed(dm, QStringLiteral("清除报名时间"), GameWrite::ClearEntryTimeSql(dm->OrgID, node)))
        ReloadGameTree(TreeSelect::Sport, true);
}

void TParaGameSetup::mEventScoreTypeClick()
{
    CopyEventSetting(*this, GameWrite::ScoreTypeCopy());
}

void TParaGameSetup::mEventLimitedClick()
{
    CopyEventSetting(*this, GameWrite::LimitedCopy());
}

void TParaGameSetup::mEventResultTypeClick()
{
    CopyEventSetting(*this, GameWrite::ResultTypeCopy());
}

void TParaGameSetup::mEventLimitedSportClick()
{
    // Takes the same path as mEventLimitedClick(); only the copy description widens the target
    // from the group to the sport.
    CopyEventSetting(*this, GameWrite::LimitedSportCopy());
}

void TParaGameSetup::mSportToInfoClick()
{
    TDM *dm = DM();
    const GameWrite::Node node = NodeOfPage(*this);
    if (!dm || node.gameID <= 0 || node.sportID.isEmpty())
        return;
    if (!Confirmed(dm,
                   QStringLiteral("继续操作会将本项报名信息导入信息发布系统发布查询！\r\r操作具有风险，请谨慎使用！\r\r"
                                  "是否真的发布该项报名信息？")))
        return;
    // The pass is fetched only after consent and just before the body that carries it. Neither
    // outcome reloads the tree; the user gets a message either way.
    dm->GetFunctionPass();
    if (dm->CallInterface(GameWrite::CopyEntryDataInterface, UrlPath({dm->OrgID, dm->StaffID}),
                          GameWrite::CopyEntryDataBody(dm->OrgID, node, dm->FunctionPass)))
        dm->ShowMessage(QStringLiteral("导入完成！"));
    else
        dm->ShowMessage(dm->FailureText(QStringLiteral("发布报名信息")));
}

void TParaGameSetup::btnSendMsgClick()
{
    TDM *dm = DM();
    const QString text = TrimText(edtMsg->text());
    if (!dm || text.isEmpty())
        return;
    // Two failures are told apart: no reply at all is reported with FailureText(), a reply with a
    // non-zero code with the service's last message.
    const JsonPtr reply = dm->ParseMessageText(text);
    if (!reply) {
        dm->ShowMessage(dm->FailureText(QStringLiteral("发送消息")));
        return;
    }
    QString message;
    // Only 0 is success here, in contrast to Executed(), which accepts any result that is not
    // negative.
    if (dm->ParseRetMsg(reply, message) == 0)
        ReloadGameTree(TreeSelect::None);
    else
        dm->ShowMessage(dm->GetLastMessage());
}
