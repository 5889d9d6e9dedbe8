// The game and its sports, the chosen sport's settings, the athlete list with its filters,
// the sport menu and the judge list of the judge modes.
#include "UForm_Entry.h"

#include "CaptionText.h"
#include "DataModule.h"
#include "EntryRequests.h"
#include "EntryRules.h"
#include "EntrySql.h"
#include "EntryWaitCursor.h"
#include "ListItemData.h"
#include "TextUtil.h"

#include <QAction>
#include <QComboBox>
#include <QCheckBox>
#include <QCursor>
#include <QPushButton>
#include <QImage>
#include <QLabel>
#include <QLineEdit>
#include <QListWidget>
#include <QMenu>
#include <QPixmap>
#include <QPointer>
#include <QSignalBlocker>
#include <QTreeWidget>

namespace {


// The columns kept on each sport item, from which ListSportsItemClick later reads the sport's
// settings. A new setting must be added here as well, or the click will not find it. The logo and
// entry dates are absent because they are used only while the list is filled.
const char *const SportDataKeys[] = {
    "gameid",         "sportid",     "gameclassid", "sportname",       "sportenroll",  "enablenonquota",
    "nonquotatitle",  "enablespecial", "specialtitle", "enableprepare", "teams",        "needschoolgrade",
    "needshirtno",    "needboatno",  "needweight",  "needgoalkeeper",  "needgeneralno", "needrank",
    "needbibid",      "needresult",  "needposition", "needleftright",  "needhitno",    "needhandletype",
    "feeflag",        "enablenationalrank"};

// The columns kept on each athlete item, under the names the service's rows use.
const char *const AthleteDataKeys[] = {"athleteid", "name",     "athletetype", "unit",    "sport",     "idcard",
                                       "birthyear", "gender",   "coach",       "statusint", "groupid", "delegationid"};

// Copies the named columns of row i into a JSON object. The array is taken by reference so that
// its length N is deduced; passed as a pointer it would lose its length.
template <size_t N>
Json RowData(JsonRef rows, int i, const char *const (&keys)[N])
{
    Json data = Json::object();
    // Values are stored as text, numbers too, so readers convert them, as ListSportsItemClick does
    // with EntryInt.
    for (const char *key : keys)
        data[key] = JsonStr(TDM::ReadArrayText(rows, i, QString::fromLatin1(key)));
    return data;
}

// A sport's logo: Base64 of a picture file; anything else gives none.
QIcon LogoOf(const QString &base64)
{
    if (base64.isEmpty() || base64 == QStringLiteral("0"))
        return {};
    QByteArray compact = base64.toLatin1();
    // Line breaks and blanks must go first, because the strict decoding below gives up at the
    // first character outside the Base64 alphabet.
    compact.replace('\r', "").replace('\n', "").replace(' ', "");
    const auto decoded = QByteArray::fromBase64Encoding(compact, QByteArray::AbortOnBase64DecodingErrors);
    QImage image;
    // The decoded bytes are touched only after the decoding is known to have worked; bytes that
    // are no readable picture give an empty icon too.
    if (!decoded || !image.loadFromData(*decoded))
        return {};
    return QIcon(QPixmap::fromImage(image));
}

} // namespace

// Empties the chosen sport, reads the game's own row, then asks the service for its sports and
// fills the list. In the judge modes there is no game row to read: the game becomes known only
// when a sport is clicked.
void TFrmEntry::LoadEntryGameSports()
{
    lbFeeStatus->clear();
    // Set to 0 here so that the judge modes, and a game whose row is not found, end with 0 and not
    // with the previous game's value.
    EntrySourceType = 0;
    // A new game never keeps the previous game's sport.
    SportId.clear();
    SportName.clear();
    SportEnroll.clear();
    // EntryMode 2 and 3 are the judge modes; they may go on with GameId 0, where the athlete mode
    // stops.
    const bool judgeMode = EntryMode == 2 || EntryMode == 3;
    TDM *dm = DM();
    if (!dm || (GameId == 0 && !judgeMode))
        return;

    // Names the game the messages that follow are about: sent again, it changes nothing.
    dm->ParseMessageText(QStringLiteral("赛事#G-") + QString::number(GameId));
    dm->GetFunctionPass();
    if (judgeMode) {
        GameType = 0;
        EnrollYear.clear();
        IsSchoolGame = false;
    } else {
        const JsonPtr rows = dm->QueryRows(GameRowFields, GameRowSql(dm->OrgID, GameId));
        QString name;
        if (rows && rows->is_array() && !rows->empty()) {
            GameType = TDM::ReadArrayInt(rows, 0, QStringLiteral("GameType"));
            EnrollYear = TDM::ReadArrayText(rows, 0, QStringLiteral("EnrollYear"));
            name = TDM::ReadArrayText(rows, 0, QStringLiteral("GameName"));
            EntrySourceType = TDM::ReadArrayInt(rows, 0, QStringLiteral("EntrySourceType"));
        } else {
            // Without a row the name stays empty as well, and IsSchoolGameOf decides from type 0
            // and no name.
            GameType = 0;
            EnrollYear.clear();
        }
        IsSchoolGame = IsSchoolGameOf(GameType, name);
    }

    const JsonPtr reply = SendEntryRequest(EntrySportsRequest(CallContext()));
    // Painting is held back while the list is rebuilt. Both branches below reach the line that
    // turns it on again; a return added between them would leave the list frozen.
    ListSports->setUpdatesEnabled(false);
    ListSports->clear();
    if (reply) {
        QString message;
        const JsonPtr rows = dm->GetDataRows(reply, message);
        const int n = rows && rows->is_array() ? int(rows->size()) : 0;
        lbSportCounts->setText(QStringLiteral("共有：") + QString::number(n) + QStringLiteral(" 项"));
        for (int i = 0; i < n; ++i) {
            // Giving the list as parent adds the item to it and makes the list its owner, so there
            // is no separate add or delete.
            auto *item = new QListWidgetItem(TDM::ReadArrayText(rows, i, QStringLiteral("sportname")), ListSports);
            // A sport without entry dates shows no period rather than a lone "~~".
            const QString period =
                JoinedSpan(TDM::ReadArrayText(rows, i, QStringLiteral("entrystartdate")), QStringLiteral("~~"),
                           TDM::ReadArrayText(rows, i, QStringLiteral("entryenddate")));
            if (!period.isEmpty())
                item->setData(ListDetailRole, QStringLiteral("报名期：") + period);
            item->setIcon(LogoOf(TDM::ReadArrayText(rows, i, QStringLiteral("sportlogo"))));
            SetItemJson(item, RowData(rows, i, SportDataKeys));
        }
    } else {
        dm->ShowMessage(dm->GetLastMessage());
        lbSportCounts->clear();
    }
    ListSports->setUpdatesEnabled(true);
    // The items are new, so the text still in the search box has to be applied to them again.
    filterSports(edtSportSearch->text());
    resetBigImage();
    imgShowSchoolCard->clear();
}

// Makes the clicked sport the current one: its settings are copied from the item into the page,
// the previous sport's choices are emptied, and then either the judge list or the athlete list is
// loaded.
void TFrmEntry::ListSportsItemClick(QListWidgetItem *item)
{
    if (!item)
        return;
    // Another sport replaces its athletes and the details shown: asked first when the service has
    // not taken a value of them.
    const ShownEntries::Filling fill = Entries.Fill(plAthleteInfo);
    // Leaves before a single member is changed, so after a refusal the previous sport, its
    // athletes and the details stay as they were.
    if (!fill)
        return;
    const QIcon logo = item->icon();
    if (logo.isNull())
        ImageSport->clear();
    else
        ImageSport->setPixmap(logo.pixmap(60, 60));
    Layout_Entry->hide();
    Layout_Result->hide();
    plBigImage->hide();
    lbFeeStatus->clear();

    SportId = ItemValue(item, QStringLiteral("sportid"));
    SportName = ItemValue(item, QStringLiteral("sportname"));
    SportEnroll = ItemValue(item, QStringLiteral("sportenroll"));
    const bool judgeMode = EntryMode == 2 || EntryMode == 3;
    // In the judge modes the row's own name serves as the game name too, so the title below
    // carries it twice.
    if (judgeMode)
        GameName = SportName;

    resetBigImage();
    imgShowSchoolCard->clear();
    edtMsg->clear();
    MessageAthleteNames.clear();
    MessageEventTitle.clear();
    GroupId.clear();
    EventId.clear();
    TreeGroupId.clear();
    TreeEventId.clear();

    NonQuotaTitle = ItemValue(item, QStringLiteral("nonquotatitle"));
    SpecialTitle = ItemValue(item, QStringLiteral("specialtitle"));
    // One wording feeds both the menu item and the check box, so the two agree for the chosen
    // sport.
    const EntryKindWording nonQuota = NonQuotaWording(NonQuotaTitle);
    mEntryNonquota->setText(nonQuota.menuText);
    chkNonQuota->setText(nonQuota.boxText);
    const EntryKindWording special = SpecialWording(SpecialTitle);
    mEntrySpecial->setText(special.menuText);
    chkSpecial->setText(special.boxText);

    // Pairs each key with the page member it fills. The keys must also stand in SportDataKeys,
    // since the item holds only those columns.
    const std::pair<const char *, int *> settings[] = {
        {"enableprepare", &EnablePrepare},   {"needschoolgrade", &NeedSchoolGrade},
        {"needshirtno", &NeedShirtNo},       {"needboatno", &NeedBoatNo},
        {"needweight", &NeedWeight},         {"needgoalkeeper", &NeedGoalKeeper},
        {"needrank", &NeedRank},             {"enablenationalrank", &EnableNationalRank},
        {"needbibid", &NeedBibId},           {"needresult", &NeedResult},
        {"needposition", &NeedPosition},     {"needleftright", &NeedLeftRight},
        {"needhandletype", &NeedHandleType}, {"feeflag", &FeeFlag}};
    // Every member in the table is written on each click, with 0 as the fallback, so a setting of
    // the previous sport does not linger.
    for (const auto &[key, field] : settings)
        *field = EntryInt(ItemValue(item, QString::fromLatin1(key)), 0);

    TDM *dm = DM();
    if (judgeMode) {
        StaffId.clear();
        // Both ids must be set before the duty and judge lists are asked for: LoadEntryJudgeList
        // works from JudgeGameId and refuses zero or less.
        JudgeGameId = EntryInt(ItemValue(item, QStringLiteral("gameid")), 0);
        GameId = JudgeGameId;
        {
            // Clearing and filling the box would send change signals; they are held back until the
            // block ends, when no duty is chosen.
            const QSignalBlocker blocker(cmbJudgeEntryType);
            cmbJudgeEntryType->clear();
            JudgeDutyIds.clear();
            const JsonPtr reply =
                dm ? dm->CallInterfaceGet(QStringLiteral("APP_Get_JudgeDuty_List"),
                                          JudgeDutyPath(CallContext(), SportEnroll))
                   : nullptr;
            if (reply) {
                QString message;
                const int n = dm->GetRowCount(reply, message);
                for (int i = 0; i < n; ++i) {
                    // JudgeDutyIds runs parallel to the box: the id at index i belongs to the duty
                    // at row i. Both are emptied and filled together to keep it so.
                    JudgeDutyIds << dm->ReadRowText(reply, i, QStringLiteral("dutyid"));
                    cmbJudgeEntryType->addItem(dm->ReadRowText(reply, i, QStringLiteral("dutyname")));
                }
            }
            // Qt selects row 0 when the first item enters an empty box, so the choice is taken
            // back here.
            cmbJudgeEntryType->setCurrentIndex(-1);
        }
        ListJudges->clear();
        LoadEntryJudgeList(GameId, SportId);
        lbFormTitle->setText(NameThenCaption(
            GameName, (EntryMode == 2 ? QStringLiteral("--裁判员推荐【") : QStringLiteral("--裁判员指派【")) +
                          SportName + QStringLiteral("】")));
        // The judge modes end here; what follows prepares the athlete page.
        return;
    }

    // With -1, LoadEntryJudgeList refuses to run while the page is in athlete mode.
    JudgeGameId = -1;
    StaffId.clear();
    treeEntryAthletes->clear();
    showPage(tabAthleteEntry);
    DetailEditStarted = false;
    DetailEditChanged = false;
    lbFormTitle->setText(NameThenCaption(GameName, QStringLiteral("--运动员参赛报名【") + SportName +
                                                       QStringLiteral("】") +
                                                       (TestMode == 1 ? QStringLiteral("--测试") : QString())));
    {
        // Adding the first group selects it, and cmbEntryGroupsChange loads the athletes for any
        // index from 0 up. Blocking the signals leaves the single load at the end of the method,
        // with no group chosen.
        const QSignalBlocker blocker(cmbEntryGroups);
        cmbEntryGroups->setCurrentIndex(-1);
        if (!cmbEntryGroups->isHidden()) {
            cmbEntryGroups->clear();
            const JsonPtr reply = SendEntryRequest(EntryGroupsRequest(CallContext()));
            if (reply) {
                QString message;
                const int n = dm->GetRowCount(reply, message);
                for (int i = 0; i < n; ++i)
                    cmbEntryGroups->addItem(dm->ReadRowText(reply, i, QStringLiteral("grouptitle")));
            }
            cmbEntryGroups->setCurrentIndex(-1);
        }
    }
    LoadEntryAthletes(GameId, SportId);
}

// Reads the athletes of one sport, narrowed by the delegation typed and the group chosen, and
// rebuilds the list. The chosen athlete and the panels about him are dropped on the way.
void TFrmEntry::LoadEntryAthletes(int gameId, const QString &sportId)
{
    TDM *dm = DM();
    if (!dm)
        return;
    if (gameId == 0) {
        dm->ShowMessage(QStringLiteral("赛事信息不明确，不能查询！\r\r请从有效的功能入口进入！"));
        return;
    }
    // Left unset, the option means no filter; a hidden or empty box therefore does not narrow the
    // list. isHidden tells whether the box itself was hidden, not whether the page around it
    // happens to be out of sight.
    std::optional<QString> delegationName;
    const QString typed = TrimText(edtEntryDelegations->text());
    if (!edtEntryDelegations->isHidden() && !typed.isEmpty())
        delegationName = typed;
    std::optional<QString> groupName;
    if (!cmbEntryGroups->isHidden() && cmbEntryGroups->currentIndex() >= 0)
        groupName = cmbEntryGroups->currentText();
    const Json request = EntryAthletesRequest(CallContext(), gameId, sportId, delegationName, groupName);
    // The list read again chooses no athlete: the details shown go with the one chosen, asked first
    // when the service has not taken a value of them.
    const ShownEntries::Filling fill = Entries.Fill(plAthleteInfo);
    if (!fill) {
        // The box already shows the new group while the list still holds the old one. It is put
        // back to ListedEntryGroup with signals blocked, or the change would start another load.
        const QSignalBlocker blocker(cmbEntryGroups);
        cmbEntryGroups->setCurrentIndex(ListedEntryGroup);
        return;
    }
    // Recorded only once the load is going ahead, so a later refusal has the right group to return
    // to.
    ListedEntryGroup = cmbEntryGroups->currentIndex();
    AthleteId.clear();
    AthleteName.clear();
    for (QWidget *panel : {Layout_Result, Layout_Entry, Layout_EntryDelete, Layout_Delegation, Layout_AthleteInfo,
                           Layout_PairingList})
        panel->hide();
    DetailEditStarted = DetailEditChanged = false;
    DetailComboEntered = false;

    JsonPtr reply;
    {
        // The braces end the wait cursor's life as soon as the reply is in, before the list is
        // filled.
        const EntryWaitCursor wait(ListSports);
        reply = SendEntryRequest(request);
    }
    ListAthletes->setUpdatesEnabled(false);
    ListAthletes->clear();
    if (reply) {
        QString message;
        const JsonPtr rows = dm->GetDataRows(reply, message);
        const int n = rows && rows->is_array() ? int(rows->size()) : 0;
        for (int i = 0; i < n; ++i) {
            QString text = TDM::ReadArrayText(rows, i, QStringLiteral("name"));
            const QString group = TDM::ReadArrayText(rows, i, QStringLiteral("groupname"));
            // Group and card number are added only when present: Li in group A with card 123 reads
            // "Li【A】 123", and without a group "Li 123".
            if (!group.isEmpty())
                text += QStringLiteral("【") + group + QStringLiteral("】");
            const QString idCard = TDM::ReadArrayText(rows, i, QStringLiteral("idcard"));
            if (!idCard.isEmpty())
                text += u' ' + idCard;
            auto *item = new QListWidgetItem(text, ListAthletes);
            // Four fields in fixed order: unit, sport, birth year, gender. An empty one still
            // keeps its tab, so the others do not shift place.
            item->setData(ListDetailRole, QStringList{TDM::ReadArrayText(rows, i, QStringLiteral("unit")),
                                                      TDM::ReadArrayText(rows, i, QStringLiteral("sport")),
                                                      TDM::ReadArrayText(rows, i, QStringLiteral("birthyear")),
                                                      TDM::ReadArrayText(rows, i, QStringLiteral("gender"))}
                                              .join(u'\t'));
            SetItemJson(item, RowData(rows, i, AthleteDataKeys));
        }
        lbAthleteCounts->setText(SportName + QStringLiteral(" 共有：") + QString::number(n) + QStringLiteral(" 人"));
    } else {
        lbAthleteCounts->clear();
        lbEntryCounts->clear();
        // After a failed read the list stays empty and the details panel is disabled.
        plAthleteInfo->setEnabled(false);
    }
    ListAthletes->setUpdatesEnabled(true);
    ListEntry->clear();
    btnSave_Athlete->hide();
    TreeGroupId.clear();
    resetBigImage();
}

void TFrmEntry::cmbEntryGroupsChange()
{
    // Index -1, which is no group, starts no load here; neither does a page without a game.
    if (cmbEntryGroups->currentIndex() >= 0 && GameId != 0)
        LoadEntryAthletes(GameId, SportId);
}

void TFrmEntry::edtEntryDelegationsKeyUp(int key)
{
    // Return is the main key and Enter the one on the number pad. The list is read only on these,
    // not at each letter typed.
    if (key == Qt::Key_Return || key == Qt::Key_Enter)
        LoadEntryAthletes(GameId, SportId);
}

void TFrmEntry::pmSportPopup()
{
    const TDM *dm = DM();
    // Without a data module the user's flag and power count as 0. Actions the table does not name
    // keep the visibility they have.
    const QHash<QString, bool> visibility =
        SportMenuVisibility(dm ? dm->UserFlag : 0, dm ? dm->UserPower : 0, TestMode, GameType);
    for (auto it = visibility.cbegin(); it != visibility.cend(); ++it)
        if (QAction *action = MenuItem(it.key()))
            action->setVisible(it.value());
}

// The first parameter is ignored: the game comes from JudgeGameId, which ListSportsItemClick sets
// before calling.
void TFrmEntry::LoadEntryJudgeList(int, const QString &sportId)
{
    TDM *dm = DM();
    if (!dm)
        return;
    if (JudgeGameId <= 0) {
        dm->ShowMessage(QStringLiteral("赛事信息不明确，不能查询！\r\r请从有效的功能入口进入！"));
        return;
    }
    EntryTypeComboEntered = false;
    const JsonPtr reply = dm->CallInterfaceGet(
        QStringLiteral("APP_Get_Entry_StaffList"),
        EntryStaffListPath(CallContext(), JudgeGameId, sportId, JudgeListFlag(EntryMode), JudgeModeCode(EntryMode)));
    // Emptied whether or not a reply came, so a failed read does not leave another sport's judges
    // on show.
    ListJudges->clear();
    if (reply) {
        // The count shown is the one fillStaffRows returns for the rows of this reply.
        const int n = fillStaffRows(ListJudges, reply);
        lbJudgeCounts->setText(SportName + QStringLiteral(" 共有：") + QString::number(n) + QStringLiteral(" 人"));
        plJudgeEntryInfo->setEnabled(true);
    } else {
        lbJudgeCounts->clear();
        plJudgeEntryInfo->setEnabled(false);
    }
    // Hidden after success and failure alike, since the list has just been rebuilt.
    btnDeleteJudgeEntry->hide();
}
