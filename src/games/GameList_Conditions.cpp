// The condition boxes of the work panel and the registration counters.
#include "DataModule.h"
#include "GameListText.h"
#include "ListItemData.h"
#include "UForm_GameList.h"
#include "UrlPath.h"

#include <QComboBox>
#include <QLabel>
#include <QListWidget>
#include <QPushButton>

// Box and ids are filled in step, so a position in the box is also the position of its id in ids.
// Both are emptied before the request, which leaves them empty together when no rows come back.
void TFrmGameList::loadSports(QComboBox *box, QStringList &ids, int gameID, const char *testMode)
{
    TDM *dm = DM();
    // applyDashboard holds a Scope on the same conditionReads while it calls the loaders, so this
    // one is then nested in that one.
    const ListReads::Scope reads(conditionReads);
    box->clear();
    ids.clear();
    Json request = Json::object();
    request["functype"] = "0";
    request["orgid"] = ToUtf8(dm->OrgID);
    request["userid"] = ToUtf8(dm->UserID);
    request["mstaffid"] = ToUtf8(dm->StaffID);
    request["functionpass"] = ToUtf8(dm->FunctionPass);
    request["stafftype"] = ToUtf8(QString::number(dm->UserFlag));
    request["gameid"] = ToUtf8(QString::number(gameID));
    request["queryflag"] = "1";
    request["testmode"] = testMode;
    request["logflag"] = "0";
    const JsonPtr reply = conditionReads.Take(
        dm->CallInterfaceSecure(QStringLiteral("Interface_Entry_Function"), QString(), request, false));
    QString message;
    if (const JsonPtr rows = reply ? dm->GetDataRows(reply, message) : nullptr) {
        for (size_t i = 0; i < rows->size(); ++i) {
            box->addItem(TDM::ReadArrayText(rows, int(i), QStringLiteral("sportname")));
            ids << TDM::ReadArrayText(rows, int(i), QStringLiteral("sportid"));
        }
    }
    // The user chooses; even a single sport is not taken for him.
    box->setCurrentIndex(-1);
}

// The three loaders differ only in the box, its id list and the testmode sent; a box must stay
// paired with its own list.
void TFrmGameList::LoadGameSports(int gameID)
{
    loadSports(cmbGameSport, GameSportIDs, gameID, "0");
}

void TFrmGameList::LoadRuleSports(int gameID)
{
    loadSports(cmbGameSport_Rule, RuleSportIDs, gameID, "1");
}

void TFrmGameList::LoadNoticeSports(int gameID)
{
    loadSports(cmbGameSport_Notice, NoticeSportIDs, gameID, "2");
}

// Both reads below share one path. An athleteType of 2 adds a fourth segment "2"; 0 or less leaves
// the path at three.
void TFrmGameList::LoadReportConditions(int athleteType)
{
    TDM *dm = DM();
    QStringList segments{dm->OrgID, QStringLiteral("0"), dm->StaffID};
    if (athleteType > 0)
        segments << QString::number(athleteType);
    const QString path = UrlPath(segments);
    QString message;
    const ListReads::Scope reads(conditionReads);

    // Emptied before the role is tested, so a role outside the list ends with no units and index
    // -1 instead of the units of an earlier load.
    cmbUnit->clear();
    if (QList<int>{20, 24, 34, 22}.contains(dm->UserFlag)) {
        const JsonPtr reply =
            conditionReads.Take(dm->CallInterfaceGet(QStringLiteral("APP_Get_Delegation_Enroll"), path));
        if (const JsonPtr rows = reply ? dm->GetDataRows(reply, message) : nullptr)
            for (size_t i = 0; i < rows->size(); ++i)
                cmbUnit->addItem(TDM::ReadArrayText(rows, int(i), QStringLiteral("delegationname")));
    }
    // Unlike loadSports, a single entry is chosen here; none or several leave the choice open.
    cmbUnit->setCurrentIndex(cmbUnit->count() == 1 ? 0 : -1);

    // Holds every sport name read, whichever one the box shows. Without rows it ends empty, as
    // QuotedSportList gets an empty list.
    ReportSportList.clear();
    cmbSport->clear();
    QStringList sports;
    const JsonPtr reply = conditionReads.Take(dm->CallInterfaceGet(QStringLiteral("APP_Get_SportsList_Enroll"), path));
    if (const JsonPtr rows = reply ? dm->GetDataRows(reply, message) : nullptr)
        for (size_t i = 0; i < rows->size(); ++i)
            sports << TDM::ReadArrayText(rows, int(i), QStringLiteral("sportname"));
    cmbSport->addItems(sports);
    ReportSportList = QuotedSportList(sports);
    cmbSport->setCurrentIndex(cmbSport->count() == 1 ? 0 : -1);
}

// Used both when a dashboard is applied and when the counters are refreshed; it asks the service
// anew at each call.
void TFrmGameList::showStatistics()
{
    TDM *dm = DM();
    const JsonPtr reply =
        dm->CallInterfaceGet(QStringLiteral("APP_Get_Enroll_Statistics"), UrlPath({dm->OrgID, dm->StaffID}));
    QString message;
    const JsonPtr rows = reply ? dm->GetDataRows(reply, message) : nullptr;
    QString text;
    // Of an array only the first row is used, while a bare object is taken as the row itself.
    // Anything else leaves the text empty, which wipes the previous counters.
    if (rows && rows->is_array() && !rows->empty())
        text = EnrollStatisticsText((*rows)[0], dm->UserFlag);
    else if (rows && rows->is_object())
        text = EnrollStatisticsText(*rows, dm->UserFlag);
    // The counters' captions begin with "\r\r": shown as line breaks.
    lbStatistics->setText(QString(text).replace(u'\r', u'\n'));
    lbStatistics->show();
}

// Updates the counters without rebuilding the dashboard. It relies on EntryWebAddress as set for
// the selected item, and on the panel's present width, which may have changed since selection.
void TFrmGameList::RefreshEnrollStatistics()
{
    // Counted before the selection is looked at, so a call with no item selected counts too.
    ++StatisticsRefreshCount;
    QListWidgetItem *item = selectedGameItem();
    if (!item)
        return;
    DM()->DeclareTicks = 0;
    const int gametype = GameItemInt(ItemJson(item), "gametype");
    if (StatisticsWanted(gametype, plCommon->width(), EntryWebAddress)) {
        showStatistics();
    } else {
        lbStatistics->clear();
        lbStatistics->hide();
    }
    btnPrnMsg->hide();
}
