// The competition-setup page's loaders: every control the member names is filled from its key,
// the member's own steps after the fill, the edge cases of stored values, and failed reads.
#include "GameSetupFixture.h"

#include <QLabel>

namespace {

// A control as the member names it: its object name, its key and how it shows the value.
struct Listed
{
    // Object name handed to Control, which looks the widget up by it. The spelling has to match
    // the page's widget exactly, odd forms such as edtShortNameDelgation included.
    const char *name;
    // Key in the loaded row. It often differs from the control's name and may recur in another
    // table: RuleFlag fills chkRuleFlag from the game row and chkSportRuleFlag from the sport row.
    const char *key;
    // Decides both sides of the check: RowFor stores a flag for 'c' and a text otherwise, and
    // ExpectFilled picks the widget class from it. There any letter other than 'e' and 'm' is
    // taken as a check box.
    char kind; // 'e' edit or date box, 'm' memo, 'c' check box
};

// The game loader's controls (its combos and Status apart).
const Listed gameControls[] = {
    {"edtGameID", "GameID", 'e'}, {"edtEnrollYear_Game", "EnrollYear", 'e'}, {"edtMaxEntryAge", "MaxEntryAge", 'e'},
    {"edtGameName", "GameName", 'e'}, {"edtGameAddress", "GameAddress", 'e'},
    {"edtEntryStartTime", "EntryStartTime", 'e'}, {"edtEntryEndTime", "EntryEndTime", 'e'},
    {"edtStartYear", "StartYear", 'e'}, {"edtEntryTimes", "EntryTimes", 'e'}, {"edtEntryTimes2", "EntryTimes2", 'e'},
    {"edtMinCultureAge", "MinCultureAge", 'e'}, {"edtMaxCultureAge", "MaxCultureAge", 'e'},
    {"edtScoreCounts", "ScoreCounts", 'e'}, {"edtShowRankCounts", "ShowRankCounts", 'e'},
    {"edtEntryDelayDays", "EntryDelayDays", 'e'}, {"edtStartDate", "StartDate", 'e'}, {"edtEndDate", "EndDate", 'e'},
    {"edtInfoStartDate", "InfoStartDate", 'e'}, {"edtInfoEndDate", "InfoEndDate", 'e'},
    {"edtGame_Web_Address", "Info_Web_Address", 'm'}, {"edtEntry_Web_Address", "Entry_Web_Address", 'm'},
    {"chkInfoStatus", "InfoStatus", 'c'}, {"chkEntryStatus", "EntryStatus", 'c'}, {"chkResultStatus", "ResultStatus", 'c'},
    {"chkRuleFlag", "RuleFlag", 'c'}, {"chkNoticeFlag", "NoticeFlag", 'c'}, {"chkGuideFlag", "GuideFlag", 'c'},
    {"chkNeedGeneralScore", "NeedGeneralScore", 'c'}, {"chkDisableModallist", "DisableModallist", 'c'},
    {"chkDisableScorelist", "DisableScorelist", 'c'}, {"chkDisableRecordBreak", "DisableRecordBreak", 'c'},
    {"chkEnableAgreementScore", "EnableAgreementScore", 'c'}, {"chkEnableDoubleScore", "EnableDoubleScore", 'c'},
    {"chkNeedAwardScore", "NeedAwardScore", 'c'}, {"chkNeedAthleteScore", "NeedAthleteScore", 'c'},
    {"chkNeedXMLApprove", "NeedXMLApprove", 'c'}, {"chkNeedSheetApprove", "NeedSheetApprove", 'c'},
    {"chkEnableApproveSelf", "EnableApproveSelf", 'c'}, {"chkNeedSchoolScore", "NeedSchoolScore", 'c'},
    {"chkNeedNationEnroll", "NeedNationEnroll", 'c'}, {"chkBoneAgeNeedMonth", "BoneAgeNeedMonth", 'c'},
    {"chkNeedCultureResult", "NeedCultureResult", 'c'}, {"chkNeedCultureResultOK", "NeedCultureResultOK", 'c'},
    {"chkNeedFitnessResult", "NeedFitnessResult", 'c'}, {"chkNeedFitnessResultOK", "NeedFitnessResultOK", 'c'},
    {"chkStaffNeedPhoto", "StaffNeedPhoto", 'c'}, {"chkEnableAutoAddDelegation", "EnableAutoAddDelegation", 'c'},
    {"chkNeedRefreshSchoolCard", "NeedRefreshSchoolCard", 'c'}, {"chkNeedSMSNotice", "NeedSMSNotice", 'c'},
    {"chkFeeFlag", "FeeFlag", 'c'}, {"chkFeeMode", "FeeMode", 'c'}, {"edtFeeSolo", "FeeSolo", 'e'},
    {"edtFeeDuet", "FeeDuet", 'e'}, {"edtFeeMulti", "FeeMulti", 'e'}};

// Position matters as well as content, because RowFor and ExpectFilled derive a check box's flag
// from its index. chkSportRuleFlag sits at index 36 and is ticked, chkSportNoticeFlag at 37 and is
// not. An entry inserted ahead of them swaps the two and breaks the fixed expectations on their
// menu items.
const Listed sportControls[] = {
    {"edtSportID", "SportID", 'e'}, {"edtSportEnroll", "SportEnroll", 'e'}, {"edtSportName", "SportName", 'e'},
    {"edtVenueName", "VenueName", 'e'}, {"edtDelegationTeams", "DelegationTeams", 'e'},
    {"edtEntryAthletesLimited", "EntryAthletesLimited", 'e'}, {"edtEntryAthletesLimited_M", "EntryAthletesLimited_M", 'e'},
    {"edtEntryAthletesLimited_F", "EntryAthletesLimited_F", 'e'},
    {"edtEntryAthletesLimited_G", "EntryAthletesLimited_G", 'e'},
    {"edtEntryAthletesLimited_G_M", "EntryAthletesLimited_G_M", 'e'},
    {"edtEntryAthletesLimited_G_F", "EntryAthletesLimited_G_F", 'e'}, {"edtNonLocalPercent", "NonLocalPercent", 'e'},
    {"edtLeadersLimited", "LeadersLimited", 'e'}, {"edtCoachsLimited", "CoachsLimited", 'e'},
    {"edtStaffsLimited", "StaffsLimited", 'e'}, {"edtScoreTitle", "ScoreTitle", 'e'},
    {"edtSameLimitedCode", "SameLimitedCode", 'e'}, {"edtShowOrder", "ShowOrder", 'e'},
    {"edtNonQuotaLimited", "NonQuotaLimited", 'e'}, {"edtNonQuotaTitle", "NonQuotaTitle", 'e'},
    {"edtSpecialLimited", "SpecialLimited", 'e'}, {"edtSpecialTitle", "SpecialTitle", 'e'},
    {"edtResultTitle", "ResultTitle", 'e'}, {"edtResultTitle2", "ResultTitle2", 'e'},
    {"edtResultTitle3", "ResultTitle3", 'e'}, {"edtResultTitle4", "ResultTitle4", 'e'},
    {"edtEntryStartDate", "EntryStartDate", 'e'}, {"edtEntryEndDate", "EntryEndDate", 'e'},
    {"edtSportAthletesLimited", "SportAthletesLimited", 'e'}, {"edtSportAthletesLimited_M", "SportAthletesLimited_M", 'e'},
    {"edtSportAthletesLimited_F", "SportAthletesLimited_F", 'e'}, {"edtNationalEnrollAge", "NationalEnrollAge", 'e'},
    {"edtTestStartDate", "TestStartDate", 'e'}, {"edtTestEndDate", "TestEndDate", 'e'},
    {"edtEntryEventsLimited", "EntryEventsLimited", 'e'}, {"edtGameEventRank", "GameEventRank", 'e'},
    {"chkSportRuleFlag", "RuleFlag", 'c'}, {"chkSportNoticeFlag", "NoticeFlag", 'c'}, {"chkNeedResult", "NeedResult", 'c'},
    {"chkNeedResult2", "NeedResult2", 'c'}, {"chkNeedResult3", "NeedResult3", 'c'}, {"chkNeedResult4", "NeedResult4", 'c'},
    {"chkFirstClassQuota", "FirstClassQuota", 'c'}, {"chkTrainingNonQuotaFlag", "TrainingNonQuotaFlag", 'c'},
    {"chkEventsNonQuotaFlag", "EventsNonQuotaFlag", 'c'}, {"chkNationalRankQuota", "NationalRankQuota", 'c'},
    {"chkDoubleNonQuotaFlag", "DoubleNonQuotaFlag", 'c'}, {"chkNeedSubEventResult", "NeedSubEventResult", 'c'},
    {"chkNeedShirtNo", "NeedShirtNo", 'c'}, {"chkNeedBallCapNo", "NeedBallCapNo", 'c'},
    {"chkNeedPosition", "NeedPosition", 'c'}, {"chkNeedBoatNo", "NeedBoatNo", 'c'}, {"chkNeedGrip", "NeedGrip", 'c'},
    {"chkNeedLeftRight", "NeedLeftRight", 'c'}, {"chkNeedShirtColor", "NeedShirtColor", 'c'},
    {"chkNeedWeightAgain", "NeedWeightAgain", 'c'}, {"chkNeedHitNo", "NeedHitNo", 'c'},
    {"chkNeedGoalKeeper", "NeedGoalKeeper", 'c'}, {"chkNeedSchoolGrade", "NeedSchoolGrade", 'c'},
    {"chkNeedRank", "NeedRank", 'c'}, {"chkNeedBIbID", "NeedBIbID", 'c'},
    {"chkDisableEntryTimes2", "DisableEntryTimes2", 'c'}, {"chkDisableAppEnroll", "DisableAppEnroll", 'c'},
    {"chkNeedEnrollBone", "NeedEnrollBone", 'c'}, {"chkDisableEntryFlag", "DisableEntryFlag", 'c'},
    {"checkBoneAgeNeedMonth", "BoneAgeNeedMonth", 'c'}, {"chkDisableFeeFlag", "DisableFeeFlag", 'c'},
    {"chkForeignNonQuotaFlag", "ForeignNonQuotaFlag", 'c'}, {"chkForeignOnlySoloFlag", "ForeignOnlySoloFlag", 'c'},
    {"edtDisableGameYear", "DisableGameYear", 'e'}, {"edtDisableIndivEventGroup", "DisableIndivEventGroup", 'e'},
    {"edtDisableIndivEventRank", "DisableIndivEventRank", 'e'}, {"edtDisableTeamEventGroup", "DisableTeamEventGroup", 'e'},
    {"edtDisableTeamEventRank", "DisableTeamEventRank", 'e'}};

// Several keys here also occur in other tables under other controls: StartDate fills
// edtGroupStartDate here and edtStartDate for the game, and NonLocalPercent fills
// edtGroupNonLocalPercent here and edtNonLocalPercent for the sport. The prefixed names keep the
// controls apart on the one page.
const Listed groupControls[] = {
    {"edtGroupID", "GroupID", 'e'}, {"edtGroupName", "GroupName", 'e'}, {"edtStartBirthYear", "StartBirthYear", 'e'},
    {"edtEndBirthYear", "EndBirthYear", 'e'}, {"edtAthletesLimited", "AthletesLimited", 'e'},
    {"edtAthletesAllLimited", "AthletesAllLimited", 'e'}, {"edtSubstituteLimited", "SubstituteLimited", 'e'},
    {"edtNamesakeLimited", "NamesakeLimited", 'e'}, {"edtNamesakeGenderLimited", "NamesakeGenderLimited", 'e'},
    {"edtSameGenderLimited", "SameGenderLimited", 'e'}, {"edtEventsLimited", "EventsLimited", 'e'},
    {"edtNonlocalEventsLimited", "NonlocalEventsLimited", 'e'}, {"edtAthletesPerEvent", "AthletesPerEvent", 'e'},
    {"edtAllEventsLimited", "AllEventsLimited", 'e'}, {"edtRelayEventsLimited", "RelayEventsLimited", 'e'},
    {"edtSameGroupAge", "SameGroupAge", 'e'}, {"edtNonLocalStartBirthYear", "NonLocalStartBirthYear", 'e'},
    {"edtNonLocalEndBirthYear", "NonLocalEndBirthYear", 'e'}, {"edtGroupNonLocalPercent", "NonLocalPercent", 'e'},
    {"edtGroupNameUp", "GroupNameUp", 'e'}, {"edtGroupShowOrder", "GroupShowOrder", 'e'},
    {"edtAthletesAllPerEvent", "AthletesAllPerEvent", 'e'}, {"edtSpecialEvents", "SpecialEvents", 'e'},
    {"edtAthletesSpecialPerEvent", "AthletesSpecialPerEvent", 'e'}, {"edtGroupStartDate", "StartDate", 'e'},
    {"edtGroupEndDate", "EndDate", 'e'}, {"edtEndDateUp", "EndDateUp", 'e'},
    {"edtAthletesTypeLimited", "AthletesTypeLimited", 'e'}, {"edtGroupTypeCode", "GroupTypeCode", 'e'},
    {"edtAthletesNoLess", "AthletesNoLess", 'e'}, {"chkNonLocalGroupsAge", "NonLocalGroupsAge", 'c'},
    {"chkEnableCrossGroup", "EnableCrossGroup", 'c'}, {"chkEventsLimitedIncludeRelay", "EventsLimitedIncludeRelay", 'c'},
    {"chkEventsLimitedIncludeTeam", "EventsLimitedIncludeTeam", 'c'}, {"chkUpBySameEventType", "UpBySameEventType", 'c'},
    {"chkIgnoreFromGame", "IgnoreFromGame", 'c'}};

// EntryAthletesLimited and EnableCrossGroup are keys of the sport and group rows too, so their
// event controls carry a suffix: edtEntryAthletesLimited_Event and chkEnableCrossGroupEvent.
const Listed eventControls[] = {
    {"edtEventID", "EventID", 'e'}, {"edtEventName", "EventName", 'e'}, {"edtEntriesLimited", "EntriesLimited", 'e'},
    {"edtEntriesTypeLimited", "EntriesTypeLimited", 'e'}, {"edtEntryIDCode", "EntryIDCode", 'e'},
    {"edtEntryAthletesLimited_Event", "EntryAthletesLimited", 'e'}, {"edtEntryAthletesMale", "EntryAthletesMale", 'e'},
    {"edtEntryAthletesFemale", "EntryAthletesFemale", 'e'}, {"edtEntryAthletesNoLess", "EntryAthletesNoLess", 'e'},
    {"edtOnlyOneCode", "OnlyOneCode", 'e'}, {"edtOnlyOneExclude", "OnlyOneExclude", 'e'},
    {"edtTeamAthletesLimited", "TeamAthletesLimited", 'e'}, {"edtTeamEventName", "TeamEventName", 'e'},
    {"edtEntryReservesLimited", "EntryReservesLimited", 'e'}, {"edtSubEventNames", "SubEventNames", 'e'},
    {"chkNeedTeamEvent", "NeedTeamEvent", 'c'}, {"chkOnlyEntryFlag", "OnlyEntryFlag", 'c'},
    {"chkOnlyResultFlag", "OnlyResultFlag", 'c'}, {"chkIsAllAround", "IsAllAround", 'c'},
    {"chkSpecialQuotaFlag", "SpecialQuotaFlag", 'c'}, {"chkEnableCrossDelegation", "EnableCrossDelegation", 'c'},
    {"chkDisableGroupAthletesLimited", "DisableGroupAthletesLimited", 'c'}, {"chkOnlyMaleFlag", "OnlyMaleFlag", 'c'},
    {"chkOnlyFemaleFlag", "OnlyFemaleFlag", 'c'}, {"chkDisableAthleteEventsLimited", "DisableAthleteEventsLimited", 'c'},
    {"chkDisableSportAthletesLimited", "DisableSportAthletesLimited", 'c'}, {"chkIsOnlyOne", "IsOnlyOne", 'c'},
    {"chkIsSameLimitedCrossGroup", "IsSameLimitedCrossGroup", 'c'}, {"chkEnableGenderX", "EnableGenderX", 'c'},
    {"chkEnableCrossGroupEvent", "EnableCrossGroup", 'c'}};

// With five edits in front, the check boxes start at index 5, so the flags are "0" for
// NoScorePlace, "7" for AutoDoubleScore and "0" for AutoDoubleMedal.
const Listed teamControls[] = {{"edtDelegationID", "DelegationID", 'e'}, {"edtDelegationEnroll", "DelegationEnroll", 'e'},
                               {"edtDelegationName", "DelegationName", 'e'}, {"edtShortNameDelgation", "ShortName", 'e'},
                               {"edtShowOrderDelegation", "ShowOrder", 'e'}, {"chkNoScorePlace", "NoScorePlace", 'c'},
                               {"chkAutoDoubleScore", "AutoDoubleScore", 'c'},
                               {"chkAutoDoubleMedal", "AutoDoubleMedal", 'c'}};

// A row with a value of its own for every listed key: texts named after their key, check flags
// alternating, so that a control reading another key shows it.
template <size_t N> Json RowFor(const Listed (&listed)[N], Json row = Json::object())
{
    // Even indexes store "7" and odd ones "0". Using 7 instead of 1 also shows that a flag other
    // than 0 ticks its box. Texts such as "GameID值" are not numbers or dates, so a loader that
    // converted the value before showing it would fail the comparison.
    for (size_t i = 0; i < N; ++i)
        row[listed[i].key] = listed[i].kind == 'c' ? (i % 2 ? "0" : "7") : std::string(listed[i].key) + "值";
    // Keys passed in through row and not listed keep their value, which is how the tests add the
    // codes of combo boxes. A key that is both passed in and listed ends with the generated value.
    return row;
}

} // namespace

class GameLoaderTest : public GameSetupTest
{
protected:
    // Recomputes from the index what RowFor stored, so it has to be given the same table as the
    // row. The array is taken by reference so that N is deduced and no count can fall out of step.
    template <size_t N> void ExpectFilled(const Listed (&listed)[N])
    {
        for (size_t i = 0; i < N; ++i) {
            const Listed &l = listed[i];
            // The EXPECT macros go on after a failure, so one run reports every wrong control. The
            // trace adds the control's name, which the compared values alone don't tell.
            SCOPED_TRACE(l.name);
            // The key is plain ASCII, so Latin-1 is enough for it. The suffix is not, and has to
            // come from a Unicode literal to equal the text RowFor stored.
            const QString want = QString::fromLatin1(l.key) + QStringLiteral("值");
            // The branches need no braces, because the googletest macros are written so that a
            // following else still belongs to this if.
            if (l.kind == 'e')
                EXPECT_EQ(Control<QLineEdit>(l.name)->text(), want);
            else if (l.kind == 'm')
                EXPECT_EQ(Control<QPlainTextEdit>(l.name)->toPlainText(), want);
            else
                EXPECT_EQ(Control<QCheckBox>(l.name)->isChecked(), i % 2 == 0);
        }
    }
    // A combo box that isn't editable gives an empty text when it has no current item. Tests of
    // codes without an item therefore compare the index with -1.
    QString Chosen(const char *combo) { return Control<QComboBox>(combo)->currentText(); }
};

// Walks game, sport, group, event and delegation on one page. Each row is put into rowsOf before
// the click or call that loads it, since the loader reads it at that moment.
TEST_F(GameLoaderTest, EachMemberFillsEveryControlItNames)
{
    // The combo boxes and Status are not in the table, so their codes go in as the starting row.
    // They are codes and not always positions: GameType 22 has to find the item "22-市级锦标赛", while
    // EntryType 2 is simply the item at index 2.
    rowsOf["gameinfo"] = RowFor(gameControls, {{"EntrySourceType", "28"}, {"GameType", "22"}, {"EntryType", "2"},
                                               {"Status", "0"}});
    Open();
    ExpectFilled(gameControls);
    EXPECT_EQ(Chosen("cmbEntrySourceType"), "参赛单位非注册运动员资料模式");
    EXPECT_EQ(Chosen("cmbGameType"), "22-市级锦标赛");
    EXPECT_EQ(Control<QComboBox>("cmbEntryType")->currentIndex(), 2);
    // Status works the other way round from the listed flags: the stored "0" ticks the box.
    EXPECT_TRUE(Control<QCheckBox>("chkStatus")->isChecked());
    // The document items follow their boxes; the fee edits follow the fee box.
    EXPECT_TRUE(page->GameSetup()->mRuleDelete->isEnabled());
    // NoticeFlag stands at index 25 of gameControls and is stored as "0", so its delete item is
    // disabled. RuleFlag at 24 and GuideFlag at 26 hold "7" and enable theirs.
    EXPECT_FALSE(page->GameSetup()->mNoticeDelete->isEnabled());
    EXPECT_TRUE(page->GameSetup()->mGuideDelete->isEnabled());
    // FeeFlag is at index 49, hence "0", and the fee edit is filled but disabled. Comparing with
    // the box and not with a constant keeps this true if the table changes.
    EXPECT_EQ(Control<QLineEdit>("edtFeeSolo")->isEnabled(), Control<QCheckBox>("chkFeeFlag")->isChecked());
    // Only the presence of both pictures is checked, not what they encode.
    EXPECT_FALSE(page->GameSetup()->imgQRCode->pixmap().isNull());
    EXPECT_FALSE(page->GameSetup()->imgQRCode2->pixmap().isNull());

    // EntrySourceType 1 is the source for which the registered limits are kept. NationalEnrollType
    // 4 opens the rank edit and closes the age edit, the reverse of type 2 in the next test.
    rowsOf["sportinfo"] = RowFor(sportControls, {{"EntrySourceType", "1"}, {"NationalEnrollType", "4"},
                                                 {"DisableEntryType", "1"}, {"DisableGameType", "省锦标赛"}});
    // Ticked beforehand so that the check after the click proves the load unticks it. A box that
    // was never ticked would pass without any work by the loader.
    page->GameSetup()->chkMale->setChecked(true);
    ClickNode(SportNode(0));
    ExpectFilled(sportControls);
    EXPECT_EQ(Control<QComboBox>("cmbNationalEnrollType")->currentIndex(), 4);
    EXPECT_EQ(Control<QComboBox>("cmbDisableEntryType")->currentIndex(), 1);
    // A combo box in spite of its edt prefix, which is why it is missing from sportControls and
    // checked by its current text.
    EXPECT_EQ(Control<QComboBox>("edtDisableGameType")->currentText(), "省锦标赛");
    EXPECT_TRUE(Control<QLineEdit>("edtEntryAthletesLimited_G")->isEnabled());
    EXPECT_TRUE(Control<QLineEdit>("edtGameEventRank")->isEnabled());
    EXPECT_FALSE(Control<QLineEdit>("edtNationalEnrollAge")->isEnabled());
    // Both conditions hold here: DisableEntryFlag is at index 64 and so "7", and DisableEntryType
    // is 1. The next test separates the two.
    EXPECT_TRUE(page->GameSetup()->plDisableEntry->isEnabled());
    EXPECT_TRUE(page->GameSetup()->mSportRuleDelete->isEnabled());
    EXPECT_FALSE(page->GameSetup()->mSportNoticeDelete->isEnabled());
    EXPECT_FALSE(page->GameSetup()->chkMale->isChecked());
    // The first title and box carry no number, so the empty suffix stands for them. NeedResult to
    // NeedResult4 sit at indexes 38 to 41, giving ticked, unticked, ticked, unticked, so both
    // states of the edits are covered.
    for (const char *n : {"", "2", "3", "4"}) {
        const QString suffix = QString::fromLatin1(n);
        EXPECT_EQ(page->GameSetup()->GameParaControl("edtResultTitle" + suffix)->isEnabled(),
                  qobject_cast<QCheckBox *>(page->GameSetup()->GameParaControl("chkNeedResult" + suffix))->isChecked());
    }

    rowsOf["groupinfo"] = RowFor(groupControls, {{"EntrySourceType", "23"}, {"BoneAgeNeedMonth", "1"}});
    ClickNode(GroupNode(0, 0));
    ExpectFilled(groupControls);
    EXPECT_EQ(Chosen("cmbGroupEntrySourceType"), "非注册标准资料模式(需审核才可报名)");
    EXPECT_TRUE(Control<QLineEdit>("edtGroupStartDate")->isEnabled());
    // NonLocalGroupsAge is at index 30 and therefore ticked, so the edit is expected to be enabled
    // here.
    EXPECT_EQ(Control<QLineEdit>("edtNonLocalStartBirthYear")->isEnabled(),
              Control<QCheckBox>("chkNonLocalGroupsAge")->isChecked());

    // ScoreTypeNo, EventTypeNo and EventClassNo are looked up as codes and checked by the text
    // shown. HaveToEntryFlag is used as an index, so it is compared as one.
    rowsOf["eventinfo"] = RowFor(eventControls, {{"ScoreTypeNo", "3"}, {"HaveToEntryFlag", "2"}, {"EventTypeNo", "8"},
                                                 {"EventClassNo", "6"}, {"Gender", "x"}});
    ClickNode(EventNode(0, 1, 0));
    ExpectFilled(eventControls);
    EXPECT_EQ(Chosen("cmbScoreTypeNo"), "前八名");
    EXPECT_EQ(Control<QComboBox>("cmbHaveToEntryFlag")->currentIndex(), 2);
    EXPECT_EQ(Chosen("cmbEventTypeNo"), "团体项目");
    EXPECT_EQ(Chosen("cmbEventClassNo"), "中长距计时(m:ss.xx)小于10分钟");
    EXPECT_EQ(page->GameSetup()->lbEntriesLimited->text(), "每单位限报队数");

    rowsOf["delegationinfo"] = RowFor(teamControls);
    // A delegation has no node in the game tree, so the loader is called directly with the game
    // and delegation ids.
    page->GameSetup()->LoadDelegationInfo(7, "D1");
    ExpectFilled(teamControls);
    EXPECT_EQ(Value(Loads().back(), "delegationid"), "D1");
    // Filling sets many controls from code. After all five loads nothing has been posted and no
    // message shown, so a fill is not mistaken for a user's edit.
    EXPECT_TRUE(Posts().empty());
    EXPECT_TRUE(Messages().isEmpty()) << Messages().join('|').toStdString();
}

// Reloads the same page many times with rows the controls can't fully show. State left by the
// previous row is part of the test, as each load has to undo it.
TEST_F(GameLoaderTest, StoredValuesTheControlsCannotShowAndMissingFields)
{
    // A code without an item leaves its combo without one.
    rowsOf["gameinfo"] = {{"GameType", "99"}, {"EntrySourceType", "5"}, {"EntryType", "9"}, {"Status", "1"}};
    // Opening loads the game's row, so the codes without an item are in place first.
    Open();
    EXPECT_EQ(Control<QComboBox>("cmbGameType")->currentIndex(), -1);
    EXPECT_EQ(Control<QComboBox>("cmbEntrySourceType")->currentIndex(), -1);
    EXPECT_EQ(Control<QComboBox>("cmbEntryType")->currentIndex(), -1);
    EXPECT_FALSE(Control<QCheckBox>("chkStatus")->isChecked());
    // A source other than registered athletes offers the typed teams.
    EXPECT_TRUE(page->GameSetup()->plAddDelegationEnroll->isHidden());
    // The two panels exclude each other. Source 5 shows this one although the source combo has no
    // item for it, so the choice goes by the stored code and not by the combo.
    EXPECT_FALSE(page->GameSetup()->plAddDelegation->isHidden());

    // Every field missing: edits empty, boxes unticked, index and code combos at the item for 0,
    // the game type at none, Status 0 shown as a closed game.
    Control<QLineEdit>("edtGameName")->setText("旧名");
    // Stale content is set first, as with the name above, so that an empty edit and an unticked
    // box can only come from the load.
    Control<QCheckBox>("chkInfoStatus")->setChecked(true);
    // An empty object is a row that was found but has no fields, which is different from a failed
    // read. That case has its own test below.
    rowsOf["gameinfo"] = Json::object();
    // The loader is called directly, because a click on the game node doesn't load the game's row
    // again.
    page->GameSetup()->LoadGameInfo(7);
    EXPECT_TRUE(Control<QLineEdit>("edtGameName")->text().isEmpty());
    EXPECT_FALSE(Control<QCheckBox>("chkInfoStatus")->isChecked());
    EXPECT_EQ(Control<QComboBox>("cmbEntryType")->currentIndex(), 0);
    EXPECT_EQ(Control<QComboBox>("cmbEntrySourceType")->currentIndex(), 0);
    EXPECT_EQ(Control<QComboBox>("cmbGameType")->currentIndex(), -1);
    EXPECT_TRUE(Control<QCheckBox>("chkStatus")->isChecked());
    EXPECT_FALSE(page->GameSetup()->plAddDelegationEnroll->isHidden());
    EXPECT_TRUE(page->GameSetup()->plAddDelegation->isHidden());
    // With the "1" tested above this shows the rule: only 1 leaves the box unticked, and 0, 2 or a
    // missing value tick it.
    for (const char *status : {"0", "2"}) {
        rowsOf["gameinfo"] = {{"Status", status}};
        page->GameSetup()->LoadGameInfo(7);
        EXPECT_TRUE(Control<QCheckBox>("chkStatus")->isChecked()) << status;
    }
    // The load before had no source and showed the enrolled teams' panel. Going back to 28 shows
    // that the panels are switched on every load and not just the first.
    rowsOf["gameinfo"] = {{"EntrySourceType", "28"}};
    page->GameSetup()->LoadGameInfo(7);
    EXPECT_FALSE(page->GameSetup()->plAddDelegation->isHidden());

    // The restriction values show, usable, when the type asks for them though the flag is 0;
    // without either they are emptied and the panel disabled. Other sources empty the registered limits.
    rowsOf["sportinfo"] = {{"DisableEntryFlag", "0"},           {"DisableEntryType", "2"},
                           {"DisableGameYear", "2025"},         {"DisableGameType", "国家赛"},
                           {"DisableIndivEventGroup", "甲"},    {"DisableIndivEventRank", "3"},
                           {"DisableTeamEventGroup", "乙"},     {"DisableTeamEventRank", "6"},
                           {"EntryAthletesLimited_G", "9"},     {"EntrySourceType", "0"},
                           {"NationalEnrollType", "2"}};
    // The first load of a sport on this page, with the flag at 0 and the type at 2, so the type
    // alone has to enable the restriction panel.
    ClickNode(SportNode(0));
    EXPECT_TRUE(page->GameSetup()->plDisableEntry->isEnabled());
    // Five line edits. The sixth restriction control is the combo box edtDisableGameType, which
    // needs another widget class and is checked on its own after each loop.
    const char *six[] = {"edtDisableGameYear", "edtDisableIndivEventGroup", "edtDisableIndivEventRank",
                         "edtDisableTeamEventGroup", "edtDisableTeamEventRank"};
    // Runs parallel to the names above, index by index. The loop's bound of 5 has to match both
    // arrays.
    const char *values[] = {"2025", "甲", "3", "乙", "6"};
    for (int i = 0; i < 5; ++i)
        EXPECT_EQ(Control<QLineEdit>(six[i])->text(), values[i]);
    EXPECT_EQ(Control<QComboBox>("edtDisableGameType")->currentText(), "国家赛");
    // The row does hold "9" for this limit. It is dropped because the source is 0, where source 1
    // in the first test kept the value and the edit enabled.
    EXPECT_TRUE(Control<QLineEdit>("edtEntryAthletesLimited_G")->text().isEmpty());
    EXPECT_FALSE(Control<QLineEdit>("edtEntryAthletesLimited_G")->isEnabled());
    // Type 2 enables the age and disables the rank, so together with type 4 in the first test both
    // edits have been seen in both states.
    EXPECT_TRUE(Control<QLineEdit>("edtNationalEnrollAge")->isEnabled());
    EXPECT_FALSE(Control<QLineEdit>("edtGameEventRank")->isEnabled());
    // Only the type changes. The year, groups and ranks are still in the row, so the empty
    // controls below are the loader's doing and not missing data.
    rowsOf["sportinfo"]["DisableEntryType"] = "0";
    page->GameSetup()->LoadSportInfo(7, "S1");
    EXPECT_FALSE(page->GameSetup()->plDisableEntry->isEnabled());
    for (const char *name : six)
        EXPECT_TRUE(Control<QLineEdit>(name)->text().isEmpty()) << name;
    EXPECT_TRUE(Control<QComboBox>("edtDisableGameType")->currentText().isEmpty());

    // Events: the limits follow the type and the group's gender.
    const struct
    {
        // The gender of the event's group and the type code, both as stored strings.
        const char *gender, *type;
        // Expected index of the type combo, which differs from the code: 4 is item 4, 8 is item 6
        // and 10 is item 8. Code 6 has no item and gives -1.
        int item;
        const char *caption;
        // athletes covers the total and the minimum edit, genders the male and female edits,
        // reserves the reserve edit. In these rows genders is true exactly where athletes is true
        // and the gender is X: type 4 has it for X but not for M. Type 2 allows reserves alone,
        // and type 0 none of the three.
        bool athletes, genders, reserves;
    } events[] = {{"X", "4", 4, "每单位限报队数", true, true, true},   {"M", "4", 4, "每单位限报队数", true, false, true},
                  {"X", "0", 0, "每单位限报人数", false, false, false}, {"F", "2", 2, "每单位限报对数", false, false, true},
                  {"X", "6", -1, "每单位限报数", true, true, true},     {"M", "10", 8, "每单位限报数", true, false, true},
                  {"X", "8", 6, "每单位限报队数", true, true, true}};
    // The same event is loaded for each row, so the edits go from enabled to disabled and back. X
    // with type 4 opens the gender edits, and M with the same type has to close them again.
    for (const auto &e : events) {
        // The std::string is needed to join the two character pointers. The trace reads "X4" or
        // "M10".
        SCOPED_TRACE(std::string(e.gender) + e.type);
        // EventClassNo 30 has no item in any of the cases, so the class combo stays at -1 whatever
        // the type is.
        rowsOf["eventinfo"] = {{"Gender", e.gender}, {"EventTypeNo", e.type}, {"EventClassNo", "30"}};
        page->GameSetup()->LoadEventInfo(7, "S1", "E1");
        EXPECT_EQ(Control<QComboBox>("cmbEventTypeNo")->currentIndex(), e.item);
        EXPECT_EQ(Control<QComboBox>("cmbEventClassNo")->currentIndex(), -1);
        // The caption follows the code even without an item: type 6 leaves the combo empty and
        // still gets the general caption and its limits.
        EXPECT_EQ(page->GameSetup()->lbEntriesLimited->text(), e.caption);
        EXPECT_EQ(Control<QLineEdit>("edtEntryAthletesLimited_Event")->isEnabled(), e.athletes);
        EXPECT_EQ(Control<QLineEdit>("edtEntryAthletesNoLess")->isEnabled(), e.athletes);
        EXPECT_EQ(Control<QLineEdit>("edtEntryAthletesMale")->isEnabled(), e.genders);
        EXPECT_EQ(Control<QLineEdit>("edtEntryAthletesFemale")->isEnabled(), e.genders);
        EXPECT_EQ(Control<QLineEdit>("edtEntryReservesLimited")->isEnabled(), e.reserves);
        // Compared as a std::string, since == on two character pointers would compare addresses.
        // The boxes for one gender only make sense in a mixed group and are hidden otherwise.
        const bool mixed = std::string(e.gender) == "X";
        EXPECT_EQ(Control<QCheckBox>("chkOnlyMaleFlag")->isHidden(), !mixed);
        EXPECT_EQ(Control<QCheckBox>("chkOnlyFemaleFlag")->isHidden(), !mixed);
    }
    EXPECT_TRUE(Posts().empty());
    EXPECT_TRUE(Messages().isEmpty()) << Messages().join('|').toStdString();
}

TEST_F(GameLoaderTest, TheScoreTypesOfferNoScoringFirst)
{
    // Has to be served before Open, because the score types are read while the page opens. The
    // answer replaces the list by this single row.
    ServeSql("from Info_Rank_ScoreType", Json::array({{{"ScoreTypeName", "不计分"}, {"ScoreTypeNo", "0"}}}));
    rowsOf["eventinfo"] = {{"ScoreTypeNo", "0"}};
    Open();
    ClickNode(EventNode(0, 0, 0));
    // One row served gives one item, so the page adds no entry of its own. The no-scoring item
    // comes from the query, and code 0 finds it like any other code.
    EXPECT_EQ(Control<QComboBox>("cmbScoreTypeNo")->count(), 1);
    EXPECT_EQ(Chosen("cmbScoreTypeNo"), "不计分");
}

// Loads one sport, lets the next one fail, then clicks the failed one again, which has to bring
// the panel back into use.
TEST_F(GameLoaderTest, AFailedLoadShowsTheMessageAndLeavesThePanelUnusable)
{
    rowsOf["sportinfo"] = {{"SportName", "游泳"}};
    Open();
    ClickNode(SportNode(0));
    // An assertion that stops the test, because the later check that the old text is still there
    // means nothing unless it was shown first.
    ASSERT_EQ(Control<QLineEdit>("edtSportName")->text(), "游泳");
    // Makes only the sport read fail. The tree and the game stay loaded.
    failing.insert("sportinfo");
    ClickNode(SportNode(1));
    EXPECT_EQ(Messages(), QStringList{"读取失败"});
    // The chosen id has already moved to the second sport while the edits still show the first
    // one's name.
    EXPECT_EQ(page->GameSetup()->CurrentSportID, "S2");
    EXPECT_FALSE(page->GameSetup()->plSportInfo->isHidden());
    EXPECT_EQ(Control<QLineEdit>("edtSportName")->text(), "游泳");
    // With S2 chosen and the values of S1 on show, an enabled panel would let the old values be
    // edited under the new id. Disabling the entry area rules that out until a load succeeds.
    EXPECT_FALSE(page->GameSetup()->plSportInfoEntry->isEnabled());
    failing.clear();
    rowsOf["sportinfo"] = {{"SportName", "跳水"}};
    // A click on the node that is already chosen loads again, so it serves as the retry.
    ClickNode(SportNode(1));
    EXPECT_TRUE(page->GameSetup()->plSportInfoEntry->isEnabled());
    EXPECT_EQ(Control<QLineEdit>("edtSportName")->text(), "跳水");
    EXPECT_TRUE(Posts().empty());
}
