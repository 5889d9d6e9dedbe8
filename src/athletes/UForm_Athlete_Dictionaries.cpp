// The athlete page's pick lists: fixed code lists once, context lists at every opening.

#include "UForm_Athlete.h"

#include "ListReads.h"
#include "actions/AthleteApprovals.h"
#include "coachtree/AthleteCoachTree.h"
#include "gameresults/AthleteGameResults.h"
#include "guns/AthleteGunPages.h"
#include "list/AthleteList.h"
#include "requests/AthleteRequestPages.h"
#include "subrecords/AthleteRecordTabs.h"
#include "subrecords/AthleteScorePages.h"
#include "team/AthleteTeamPages.h"

#include "DataModule.h"
#include "UrlPath.h"

#include <QAction>
#include <QCheckBox>
#include <QComboBox>
#include <QDate>
#include <QMenu>
#include <QSignalBlocker>
#include <optional>

namespace {

// The data rows of a reply; null when the call failed or brought none.
JsonPtr RowsOf(TDM &d, const JsonPtr &reply)
{
    if (!reply)
        return nullptr;
    QString message;
    JsonPtr rows = d.GetDataRows(reply, message);
    return rows && rows->is_array() && !rows->empty() ? rows : nullptr;
}

// Null and non-array replies count as zero, so the loops over a failed read simply do not run and
// need no check of their own.
int CountOf(const JsonPtr &rows)
{
    return rows && rows->is_array() ? static_cast<int>(rows->size()) : 0;
}

QString Text(const JsonPtr &rows, int i, const char *key)
{
    return TDM::ReadArrayText(rows, i, QString::fromLatin1(key));
}

// Qt selects the first item added to an empty combo; the reset to -1 leaves the list without a
// choice until the user makes one.
void Refill(QComboBox *combo, const QStringList &items)
{
    combo->clear();
    combo->addItems(items);
    combo->setCurrentIndex(-1);
}

} // namespace

// Works in two parts. The fixed lists are read until one load gets them all, and later calls only
// drop their selections. Gun, unit, sport and school lists depend on the mode, the user and the
// school, so they are cleared and read again according to the current context. Several lists are
// kept beside a combo and matched to it by position, so a combo and its lists must be filled in
// the same loop.
void TFrmAthlete::LoadDictionaries(int gameID, const QString &staff)
{
    TDM &d = dm();
    // A list the service or the network refused stays empty and is said, once for the load.
    // The pick lists one load reads: a refused one is said once for the load.
    ListReads DictionaryReads;
    const ListReads::Scope reads(DictionaryReads);
    // Service replies need RowsOf to unpack their rows. The QueryRows results further down are
    // used as rows directly, so they pass through Take alone.
    auto read = [&](const JsonPtr &reply) { return RowsOf(d, DictionaryReads.Take(reply)); };
    if (!DictionariesLoaded) {
        // Shared by both readers below. It turns false at the first negative code and stays false,
        // whatever later calls return. A list that is merely empty but came with a code of zero or
        // more still counts as loaded.
        bool complete = true;
        auto central = [&](const char *name, const QString &urlPart) {
            JsonPtr rows = read(d.CallCentralGet(QString::fromLatin1(name), urlPart));
            complete = complete && d.GetLastCode() >= 0;
            return rows;
        };
        auto organisation = [&](const char *name, const QString &urlPart) {
            JsonPtr rows = read(d.CallInterfaceGet(QString::fromLatin1(name), urlPart));
            complete = complete && d.GetLastCode() >= 0;
            return rows;
        };
        // These three lists come from OrgFuncType alone, with no service call, so they cannot make
        // the load incomplete.
        Refill(GameResultTopic->cmbResult_GameClass, ResultGameClasses(d.OrgFuncType));
        Refill(TeamTopic->cmbTraining_GameClass, TrainingGameClasses(d.OrgFuncType));
        Refill(TeamTopic->cmbGameT_GameClass, LineUpGameClasses(d.OrgFuncType));

        // The menu's actions are reused, not created. Blanking and hiding all of them first keeps
        // a reason from an earlier, partial load from staying visible when the new reply lacks it.
        const QList<QAction *> reasons = pmApproveFail->actions();
        for (QAction *item : reasons) {
            item->setText(QString());
            item->setVisible(false);
        }
        JsonPtr rows = organisation("APP_Get_ApproveMsg_List", UrlPath({d.OrgID}));
        for (int i = 0; i < CountOf(rows); ++i) {
            const int id = TDM::ReadArrayInt(rows, i, QStringLiteral("id"));
            // The id is a position counted from 1: id 1 uses the first action. With five actions,
            // ids 0 and 6 are both skipped, which keeps the index below within the list.
            if (id < 1 || id > reasons.size())
                continue;
            QAction *item = reasons.at(id - 1);
            item->setText(Text(rows, i, "approvemsg"));
            TAthleteApprovals *approvals = ApprovalTopic;
            // An incomplete load runs this block again at the next call. Without the disconnect,
            // the action would gain a second connection and one click would call mAgeErrorClick
            // twice.
            disconnect(item, &QAction::triggered, approvals, nullptr);
            connect(item, &QAction::triggered, approvals, [approvals, item] { approvals->mAgeErrorClick(item); });
            item->setVisible(true);
        }

        QStringList items;
        rows = central("APP_Get_AthleteLevel_List", QString());
        for (int i = 0; i < CountOf(rows); ++i)
            items << Text(rows, i, "level");
        Refill(RecordTopic->cmbLevels, items);

        items.clear();
        // Keys and names grow in the same loop, so the key for combo row i is AthleteFlagKeys[i].
        AthleteFlagKeys.clear();
        rows = central("APP_Get_AthleteFlag_List", QString());
        for (int i = 0; i < CountOf(rows); ++i) {
            AthleteFlagKeys << Text(rows, i, "id");
            items << Text(rows, i, "athleteflag");
        }
        // All three combos get the same items in the same order, which lets the one key list serve
        // each of them.
        for (QComboBox *combo : {cmbAthleteFlag, cmbAthleteFlag_Athlete, ListTopic->cmbAthlete_Flag})
            Refill(combo, items);

        items.clear();
        ScoreTypeRatios.clear();
        rows = central("APP_Get_AthleteScoreType_List", UrlPath({d.OrgID}));
        for (int i = 0; i < CountOf(rows); ++i) {
            // A skipped row is left out of both lists, so ratios still match names by position.
            // With ids 3, 0, 5, the row with id 5 becomes entry 1 in the combo and in
            // ScoreTypeRatios.
            if (TDM::ReadArrayInt(rows, i, QStringLiteral("id")) <= 0)
                continue;
            items << Text(rows, i, "scoretype");
            ScoreTypeRatios << Text(rows, i, "ratio");
        }
        Refill(RequestTopic->cmbEnrollRequestType, items);

        items.clear();
        rows = central("APP_Get_EnrollGrade_List", QString());
        for (int i = 0; i < CountOf(rows); ++i)
            items << Text(rows, i, "enrollgrade");
        Refill(cmbGrade_Athlete, items);

        // The loops below append, so a repeated load would double the entries if these lists were
        // not emptied first.
        for (QStringList *list :
             {&ApproveStatusIDs, &ApproveStatusNames, &TrainTypeIDs, &TrainTypeNames, &FeedTypeIDs, &FeedTypeNames})
            list->clear();
        rows = organisation("APP_School_Get_ApproveStatusList", QString());
        for (int i = 0; i < CountOf(rows); ++i) {
            ApproveStatusIDs << Text(rows, i, "id");
            ApproveStatusNames << Text(rows, i, "status");
        }
        rows = organisation("APP_School_Get_TrainTypeList", QString());
        for (int i = 0; i < CountOf(rows); ++i) {
            TrainTypeIDs << Text(rows, i, "id");
            TrainTypeNames << Text(rows, i, "traintype");
        }
        // Row i of this combo belongs to TrainTypeIDs[i]; sorting or filtering the combo alone
        // would break the match.
        Refill(TeamTopic->cmbTrainingType, TrainTypeNames);
        rows = organisation("APP_School_Get_FeedTypeList", QString());
        for (int i = 0; i < CountOf(rows); ++i) {
            FeedTypeIDs << Text(rows, i, "id");
            FeedTypeNames << Text(rows, i, "feedtype");
        }

        items.clear();
        rows = central("APP_Get_Nationality_List", QString());
        for (int i = 0; i < CountOf(rows); ++i)
            items << Text(rows, i, "nationality");
        Refill(cmbNationality, items);
        // A list that failed is asked for again at the next opening.
        DictionariesLoaded = complete;
    } else {
        // The items are still valid from the earlier load, so only the previous selection is
        // dropped.
        for (QComboBox *combo : {cmbAthleteFlag, ListTopic->cmbAthlete_Flag, cmbAthleteFlag_Athlete, cmbGrade_Athlete,
                                 RequestTopic->cmbEnrollRequestType, RecordTopic->cmbLevels, cmbNationality})
            combo->setCurrentIndex(-1);
    }

    // Guns.
    if (Mode == 21 || Mode == 23) {
        GunTopic->cmbGameType_Gun->clear();
        GunTopic->cmbBuyPlan_GunType->clear();
        // The fixed entry for bullets goes in first and shifts the rest: the first gun type read
        // is row 0 in cmbGameType_Gun but row 1 in cmbBuyPlan_GunType. An index from one combo
        // cannot be used in the other.
        GunTopic->cmbBuyPlan_GunType->addItem(QStringLiteral("子弹"));
        JsonPtr rows = DictionaryReads.Take(d.QueryRows(QStringLiteral("GunTypeID;GunTypeName"), GunTypesSql()));
        for (int i = 0; i < CountOf(rows); ++i) {
            const QString name = Text(rows, i, "GunTypeName");
            GunTopic->cmbGameType_Gun->addItem(name);
            GunTopic->cmbBuyPlan_GunType->addItem(name);
        }
        GunTopic->cmbGameType_Gun->setCurrentIndex(-1);
        GunTopic->cmbBuyPlan_GunType->setCurrentIndex(-1);
        GunTopic->cmbGun_Athletes->clear();
        // For other user flags no query is made and the holder list stays empty.
        if (d.UserFlag == 20) {
            rows = DictionaryReads.Take(d.QueryRows(QStringLiteral("fGlid;fXM"), GunHoldersSql(d.OrgID, d.Unit)));
            // The item text is the only place here that keeps the holder's fGlid: it stands after
            // the bar, with fXM before it.
            for (int i = 0; i < CountOf(rows); ++i)
                GunTopic->cmbGun_Athletes->addItem(Text(rows, i, "fXM") + QLatin1Char('|') + Text(rows, i, "fGlid"));
        }
        GunTopic->cmbGun_Athletes->setCurrentIndex(-1);
    } else if (Mode == 22) {
        cmbAthlete_Guns->clear();
        if (d.UserFlag == 20) {
            JsonPtr rows =
                DictionaryReads.Take(d.QueryRows(QStringLiteral("GunID;GunType"), UnitGunsSql(d.OrgID, d.Unit)));
            // Same layout as the holder list: the gun type before the bar, the GunID after it.
            for (int i = 0; i < CountOf(rows); ++i)
                cmbAthlete_Guns->addItem(Text(rows, i, "GunType") + QLatin1Char('|') + Text(rows, i, "GunID"));
        }
        cmbAthlete_Guns->setCurrentIndex(-1);
    }

    // Units.
    const DictionaryContext context{d.OrgID, SchoolID, QuerySchoolID, UserType, Mode, AthleteType, gameID, staff};
    ListTopic->cmbUnit->setCurrentIndex(-1);
    for (QComboBox *combo : {ListTopic->cmbUnit, cmbUnit_Athlete, GunTopic->cmbUnit_Gun, GunTopic->cmbUnit_ByuPlan})
        combo->clear();
    // When the context gives no URL part, no call is made and the four unit lists stay empty.
    if (const auto part = DelegationUrlPart(context)) {
        JsonPtr rows = read(d.CallInterfaceGet(QStringLiteral("APP_Get_Delegation_Enroll"), *part));
        for (int i = 0; i < CountOf(rows); ++i)
            for (QComboBox *combo :
                 {ListTopic->cmbUnit, cmbUnit_Athlete, GunTopic->cmbUnit_Gun, GunTopic->cmbUnit_ByuPlan})
                combo->addItem(Text(rows, i, "delegationname"));
    }
    // A single unit is selected at once. With none or several, nothing is selected and the edit
    // text is blanked too, so no unit from an earlier opening remains in the field.
    ListTopic->cmbUnit->setCurrentIndex(ListTopic->cmbUnit->count() == 1 ? 0 : -1);
    if (ListTopic->cmbUnit->currentIndex() < 0)
        ListTopic->cmbUnit->setEditText(QString());
    ListTopic->cmbUnitClosePopup();
    for (QComboBox *combo : {cmbUnit_Athlete, GunTopic->cmbUnit_Gun, GunTopic->cmbUnit_ByuPlan})
        combo->setCurrentIndex(-1);

    // Sports.
    for (QComboBox *combo : {ListTopic->cmbSport, cmbSport_Athlete, GameResultTopic->cmbSport_GameResult})
        combo->clear();
    // Row i in each of the three sport combos belongs to SportIDs[i], so all four are cleared and
    // filled together.
    SportIDs.clear();
    if (const auto part = SportsUrlPart(context)) {
        JsonPtr rows = read(d.CallInterfaceGet(QStringLiteral("APP_Get_SportsList_Enroll"), *part));
        for (int i = 0; i < CountOf(rows); ++i) {
            for (QComboBox *combo : {ListTopic->cmbSport, cmbSport_Athlete, GameResultTopic->cmbSport_GameResult})
                combo->addItem(Text(rows, i, "sportname"));
            SportIDs << Text(rows, i, "sportid");
        }
    }
    // When there is just one sport, it is selected and also handed to the coach tree as its group
    // sport.
    if (ListTopic->cmbSport->count() == 1) {
        ListTopic->cmbSport->setCurrentIndex(0);
        CoachTreeTopic->GroupSport = ListTopic->cmbSport->currentText();
    } else {
        ListTopic->cmbSport->setCurrentIndex(-1);
    }
    cmbSport_Athlete->setCurrentIndex(-1);
    GameResultTopic->cmbSport_GameResult->setCurrentIndex(-1);

    // School lists.
    for (QComboBox *combo : {cmbQuality, cmbCounty, cmbBoardFeelType, cmbBoardStandard, cmbDormBuildingNo, cmbClassID,
                             ListTopic->cmbClass, ListTopic->cmbFromCounty})
        combo->clear();
    // Emptied outside the school condition below, so lists of a school shown earlier do not remain
    // when this opening has no school.
    for (QStringList *list : {&ClassIDs, &ClassGrades, &ScoreTopic->CourseFieldNames, &ScoreTopic->CourseNames})
        list->clear();
    if (d.IsSchoolCoach || !QuerySchoolID.isEmpty() || !SchoolID.isEmpty()) {
        // Makes one call per parameter type and adds each name to every combo given. Type 1 thus
        // fills both county combos from a single reply.
        auto paraList = [&](int type, std::initializer_list<QComboBox *> combos) {
            JsonPtr rows = read(d.CallInterfaceGet(QStringLiteral("APP_School_Get_ParaList"),
                                                   SchoolParaUrlPart(d.OrgID, SchoolID, type)));
            for (int i = 0; i < CountOf(rows); ++i)
                for (QComboBox *combo : combos)
                    combo->addItem(Text(rows, i, "paraname"));
        };
        paraList(1, {cmbCounty, ListTopic->cmbFromCounty});
        paraList(3, {cmbQuality});
        paraList(42, {cmbBoardFeelType});
        paraList(41, {cmbBoardStandard});
        paraList(43, {cmbDormBuildingNo});
        const QString school = UrlPath({d.OrgID, SchoolID});
        JsonPtr rows = read(d.CallInterfaceGet(QStringLiteral("APP_School_Get_ClassList"), school));
        for (int i = 0; i < CountOf(rows); ++i) {
            // The class name, id and grade share one position across both class combos, ClassIDs
            // and ClassGrades.
            cmbClassID->addItem(Text(rows, i, "classname"));
            ClassIDs << Text(rows, i, "classid");
            ClassGrades << Text(rows, i, "classgrade");
            ListTopic->cmbClass->addItem(Text(rows, i, "classname"));
        }
        rows = read(d.CallInterfaceGet(QStringLiteral("APP_School_Get_Courses"), school));
        // At most 20 courses are taken, which bounds the index into CourseChecks. With 25 rows,
        // the last five get no box and are absent from both name lists, so positions still agree.
        for (int i = 0; i < 20 && i < CountOf(rows); ++i) {
            ScoreTopic->CourseChecks[i]->setText(Text(rows, i, "coursename"));
            ScoreTopic->CourseChecks[i]->show();
            ScoreTopic->CourseFieldNames << Text(rows, i, "fieldname");
            ScoreTopic->CourseNames << Text(rows, i, "coursename");
        }
        ScoreTopic->cmbTestTypes->clear();
        ScoreTopic->TestTypeNos.clear();
        rows = read(d.CallInterfaceGet(QStringLiteral("APP_School_Get_TestTypes"), UrlPath({d.OrgID})));
        for (int i = 0; i < CountOf(rows); ++i) {
            ScoreTopic->cmbTestTypes->addItem(Text(rows, i, "typename"));
            // TestTypeNos[i] is the number behind row i of cmbTestTypes.
            ScoreTopic->TestTypeNos << Text(rows, i, "typeno");
        }
        if (d.OrgFuncType == 6) {
            // The plan's games fill the entry's pick list; a game typed into the entry stays as typed.
            QComboBox *games = GameResultTopic->edtResult_GameName;
            const bool resultTyped = Entries.Edited(GameResultTopic->plGameResultInfo);
            // Must be read before clear(), which would take the typed text away with the items.
            const QString typedGame = games->currentText();
            // Just one of the two guards is created, and the optionals keep it alive to the end of
            // this block. If the user has edited the entry, the combo's signals are blocked;
            // otherwise the refill runs under the Filling from Entries.Fill.
            std::optional<ShownEntries::Filling> fill;
            std::optional<QSignalBlocker> keep;
            if (resultTyped)
                keep.emplace(games);
            else
                fill.emplace(Entries.Fill(GameResultTopic->plGameResultInfo));
            games->clear();
            // Both lists follow the rows of the game combo, giving the class and address of the
            // game at the same position.
            PlanGameClasses.clear();
            PlanGameAddresses.clear();
            if (d.IsSchoolCoach)
                TeamTopic->cmbGameT_GameName->clear();
            rows = read(
                d.CallInterfaceGet(QStringLiteral("APP_School_Get_TrainingPlan"),
                                   TrainingPlanUrlPart(d.OrgID, SchoolID, d.StaffID, QDate::currentDate().year())));
            for (int i = 0; i < CountOf(rows); ++i) {
                GameResultTopic->edtResult_GameName->addItem(Text(rows, i, "gamename"));
                PlanGameClasses << Text(rows, i, "gameclass");
                PlanGameAddresses << Text(rows, i, "address");
                if (d.IsSchoolCoach)
                    TeamTopic->cmbGameT_GameName->addItem(Text(rows, i, "gamename"));
            }
            // The blocker is still alive here, so putting the typed name back raises no change
            // signal from the combo.
            if (resultTyped)
                games->setEditText(typedGame);
        }
    }
    // Adding the first item made Qt select it; these combos are set back to no choice.
    for (QComboBox *combo : {cmbQuality, cmbCounty, cmbBoardFeelType, cmbBoardStandard, cmbDormBuildingNo,
                             ListTopic->cmbClass, ListTopic->cmbFromCounty})
        combo->setCurrentIndex(-1);
}
