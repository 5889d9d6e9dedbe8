// The staff page's choice lists and its staff list.
#include "UForm_Staff.h"

#include "DataModule.h"
#include "StaffCodes.h"
#include "StaffRequests.h"
#include "StaffSql.h"
#include "StaffWidgets.h"
#include "TextUtil.h"
#include "UrlPath.h"

#include <QCheckBox>
#include <QComboBox>
#include <QLabel>
#include <QLineEdit>
#include <QListView>

namespace {

// The values are matched by position, so their order must stay that of the members of
// StaffSession. Call it after GetFunctionPass, as QueryStaffList does, because it reads
// FunctionPass from the data module.
StaffSession SessionOf(const TDM &dm)
{
    return {dm.OrgID, dm.UserID, dm.StaffID, dm.FunctionPass};
}

// The selected text of a top-bar filter that is shown; "" otherwise.
QString FilterText(const QComboBox *combo)
{
    // isHidden is true just for a combo that was hidden explicitly, whereas isVisible would also
    // be false while the whole page is not yet shown. A selection left in a hidden filter gives ""
    // and so does not narrow the list.
    return !combo->isHidden() && combo->currentIndex() >= 0 ? combo->currentText() : QString();
}

} // namespace

// Refills the combos according to Mode, staffType and the login's rights. Since fill appends, each
// list is cleared before it is loaded again; otherwise a second call would double the items.
void TFrmStaff::LoadStaffDictionaries(int staffType)
{
    TDM *dm = DM();
    if (!dm)
        return;
    const QString org = dm->OrgID;
    // Adds one field of every row to the combos; a failed call leaves them empty and says why once.
    auto fill = [this, dm](const JsonPtr &reply, const QString &field, std::initializer_list<QComboBox *> combos) {
        if (!reply) {
            // The flag is a member that this method sets but does not reset. Ten failed lists give
            // one message, and later calls stay silent too.
            if (!dictionaryFailureShown) {
                dictionaryFailureShown = true;
                dm->ShowMessage(dm->GetLastMessage());
            }
            return;
        }
        QString message;
        const int n = dm->GetRowCount(reply, message);
        // One reply serves several combos, which saves a second request when a search filter and a
        // record field offer the same choices.
        for (QComboBox *combo : combos) {
            QStringList items;
            items.reserve(n);
            for (int i = 0; i < n; ++i)
                items << dm->ReadRowText(reply, i, field);
            combo->addItems(items);
            combo->setCurrentIndex(-1);
        }
    };
    auto get = [dm](const char *name, const QString &path) {
        return dm->CallInterfaceGet(QString::fromLatin1(name), path);
    };

    if (Mode == 0) {
        cmbUserPower_Staff->clear();
        // A school's staff get the rights list of that school. Without a SchoolID, type 30 uses
        // the general list like the other types.
        if (staffType == 30 && !SchoolID.isEmpty())
            fill(get("APP_School_Get_UserPower_List", UrlPath({org, SchoolID})), QStringLiteral("userpower"),
                 {cmbUserPower_Staff});
        else
            fill(get("APP_Get_UserPower_List", UrlPath({QString::number(staffType), org})),
                 QStringLiteral("userpower"), {cmbUserPower_Staff});
        cmbStaffGame->clear();
        const JsonPtr games = dm->QueryRows(StaffSql::StaffGamesFields, StaffSql::StaffGamesSql(org));
        if (!games && !dictionaryFailureShown) {
            dictionaryFailureShown = true;
            dm->ShowMessage(dm->GetLastMessage());
        }
        // A failed query or a reply that is not an array counts as zero games, so the loop is
        // skipped.
        const int n = games && games->is_array() ? int(games->size()) : 0;
        // The item holds name and ID in one text: a game "Cup" with ID 12 appears as "Cup|12".
        // Code that takes the ID from the text depends on this order.
        for (int i = 0; i < n; ++i)
            cmbStaffGame->addItem(TDM::ReadArrayText(games, i, QStringLiteral("GameName")) + QLatin1Char('|') +
                                  TDM::ReadArrayText(games, i, QStringLiteral("GameID")));
        cmbStaffGame->setCurrentIndex(-1);
    }

    // Both are cleared whatever the mode, so a case that loads no units, such as staffType 30 in
    // mode 0, leaves them empty instead of keeping old choices.
    cmbUnit->clear();
    cmbUnit_Staff->clear();
    if (Mode == 1 || Mode == 21) {
        const JsonPtr units = get("APP_Get_Coach_Delegation_Enroll", UrlPath({org, QString()}));
        if (Mode == 1)
            fill(units, QStringLiteral("delegationname"), {cmbUnit_Staff, cmbUnit});
        else
            fill(units, QStringLiteral("delegationname"), {cmbUnit_Staff});
    } else if (OneOf(Mode, {2, 22, 23})) {
        const JsonPtr units = get("APP_Get_Coach_Delegation_Enroll", UrlPath({org, dm->StaffID}));
        if (Mode == 2)
            fill(units, QStringLiteral("delegationname"), {cmbUnit_Staff, cmbUnit});
        else
            fill(units, QStringLiteral("delegationname"), {cmbUnit_Staff});
        cmbJudgeGameClass->clear();
        fill(get("APP_Get_JudgeGameClass_List", QString()), QStringLiteral("gameclass"), {cmbJudgeGameClass});
    } else if (staffType != 30 && dm->UserFlag != 30) {
        // The parts are positional. The extra "9" goes last, and just for UserFlag 22 with staff
        // type 24 in mode 0.
        QStringList path{org, QString::number(GameID), UserStaffID};
        if (Mode == 0 && dm->UserFlag == 22 && staffType == 24)
            path << QStringLiteral("9");
        fill(get("APP_Get_Delegation_Enroll", UrlPath(path)), QStringLiteral("delegationname"),
             {cmbUnit, cmbUnit_Staff});
    }
    // A single unit is chosen for the user, except for UserFlag 22. That login keeps -1, so
    // QueryStaffList can still ask for a unit or sport before a broad query.
    cmbUnit->setCurrentIndex(cmbUnit->count() == 1 && dm->UserFlag != 22 ? 0 : -1);
    cmbUnit_Staff->setCurrentIndex(-1);

    cmbSport->clear();
    cmbSport_Staff->clear();
    JsonPtr sports;
    // Tells "not asked" from "failed", since sports is null in both cases. Without it, modes that
    // load no sports would report a failure.
    bool sportsAsked = true;
    if (OneOf(Mode, {1, 2, 21, 22, 23}))
        sports = get("APP_Get_Coach_SportsList_Enroll", UrlPath({org, UserStaffID}));
    else if (Mode == 9)
        sports = get("APP_Get_SportsList_Enroll",
                     UrlPath({org, QString::number(GameID), UserStaffID, QStringLiteral("1")}));
    else if (staffType != 30 && !OneOf(Mode, {4, 5, 6}))
        sports = get("APP_Get_SportsList_Enroll", UrlPath({org, QStringLiteral("0"), UserStaffID}));
    else
        sportsAsked = false;
    if (sportsAsked)
        fill(sports, QStringLiteral("sportname"), {cmbSport, cmbSport_Staff});
    cmbSport->setCurrentIndex(cmbSport->count() == 1 ? 0 : -1);
    cmbSport_Staff->setCurrentIndex(-1);

    if (Mode != 0) {
        // Clears the combos and then fills them from the central service, so a failed call leaves
        // them empty and not outdated.
        auto central = [&](const char *name, const QString &path, const char *field,
                           std::initializer_list<QComboBox *> combos) {
            for (QComboBox *combo : combos)
                combo->clear();
            fill(dm->CallCentralGet(QString::fromLatin1(name), path), QString::fromLatin1(field), combos);
        };
        central("APP_Get_Nationality_List", QString(), "nationality", {cmbNation, cmbNation2});
        central("APP_Get_Politics_List", QString(), "politics", {cmbPolitical});
        central("APP_Get_Education_List", QString(), "education", {cmbEducation});
        central("APP_Get_Degree_List", QString(), "degree", {edtDegree});
        central("APP_Get_Professional_List", UrlPath({org}), "professional", {cmbProfessional});
        central("APP_Get_DutyType_List", UrlPath({org}), "dutytype", {cmbDutyType});
        central("APP_Get_DutyLevel_List", UrlPath({org}), "dutylevel", {cmbDutyLevel});
        central("APP_Get_CoachType_List", QString(), "coachtype", {cmbCoachType});
        // The argument selects the class list: "0" for modes 1, 3 and 21, "1" for 2, 22 and 23. In
        // other modes the combo is left as it is.
        if (OneOf(Mode, {3, 1, 21}))
            central("APP_Get_CoachClass_List", QStringLiteral("0"), "coachclass", {cmbCoachClass});
        else if (OneOf(Mode, {2, 22, 23}))
            central("APP_Get_CoachClass_List", QStringLiteral("1"), "coachclass", {cmbCoachClass});
    }

    cmbStaffSports->clear();
    // In mode 0 the list depends on UserPower: 9 loads the general sports list, 6 to 8 the one
    // requested with UserStaffID, and 5 or less leaves the combo empty.
    if (Mode == 0 && dm->UserPower > 8)
        fill(get("APP_Get_SportsList", UrlPath({org, QStringLiteral("0"), QStringLiteral("0")})),
             QStringLiteral("sportname"), {cmbStaffSports});
    else if (Mode == 0 && dm->UserPower >= 6)
        fill(get("APP_Get_SportsList_Enroll", UrlPath({org, QStringLiteral("0"), UserStaffID})),
             QStringLiteral("sportname"), {cmbStaffSports});
    else if (Mode == 9)
        fill(get("APP_Get_SportsList_Enroll", UrlPath({org, QStringLiteral("0"), UserStaffID, QStringLiteral("1")})),
             QStringLiteral("sportname"), {cmbStaffSports});
    cmbStaffSports->setCurrentIndex(-1);
}

// Checks that a query makes sense, lets pending input go, then replaces the list and shows its
// first row. Modes 21 and 22 do not query a list.
void TFrmStaff::QueryStaffList(const QString &extraCondition)
{
    TDM *dm = DM();
    if (!dm || Mode == 21 || Mode == 22)
        return;
    if (StaffType == 0) {
        dm->ShowMessage(QStringLiteral("查询类别不明确，不能查询！\r\r请从有效的功能入口进入！"));
        return;
    }
    const QString name = TrimText(edtName_Search->text());
    // For this login and type, a name, a query filter, a unit or a sport is enough to go on. Modes
    // 4, 5 and 6 are exempt.
    if (QueryFilter.isEmpty() && name.isEmpty() && !OneOf(Mode, {4, 5, 6}) && dm->UserFlag == 22 && StaffType == 23 &&
        cmbSport->currentIndex() < 0 && cmbUnit->currentIndex() < 0) {
        dm->ShowMessage(QStringLiteral("请先选择单位或项目！"));
        return;
    }
    // The list and the record are replaced: the typed input goes first, or the query does not run.
    if (!letEntryGo())
        return;
    // Must come before SessionOf, which puts FunctionPass into the request.
    dm->GetFunctionPass();
    StaffListModel->Clear();

    StaffListQuery query;
    query.mode = Mode;
    query.staffType = StaffType;
    query.userType = UserType;
    query.gameID = GameID;
    query.queryFilter = QueryFilter;
    query.ownRecordOnly = OwnRecordOnly;
    query.userStaffID = UserStaffID;
    query.schoolID = SchoolID;
    query.name = name;
    query.unit = FilterText(cmbUnit);
    query.sport = FilterText(cmbSport);
    query.onlyApprove = chkOnlyApprove->isChecked();
    query.userPowerFilter = cmbUserPower->currentIndex() >= 0 ? cmbUserPower->currentText() : QString();
    query.loginUserPower = dm->UserPower;
    const Json request = StaffRequests::ListRequest(SessionOf(*dm), query, extraCondition);

    // Emptied before the call, so values belonging to the previous list are gone even if the
    // request fails.
    DeclareComboUnit.clear();
    CurrentUnit.clear();
    DeclareListUnit.clear();
    const JsonPtr reply = dm->CallInterfaceSecure(QStringLiteral("Interface_Staff_Function"), QString(), request, false);
    std::vector<StaffListRow> rows;
    if (reply) {
        QString message;
        const JsonPtr data = dm->GetDataRows(reply, message);
        const int n = data && data->is_array() ? int(data->size()) : 0;
        rows.reserve(size_t(n));
        const bool enrollStatus = OneOf(Mode, {1, 2, 23});
        const bool schoolStaff = OneOf(StaffType, {30, 31, 32, 33});
        for (int i = 0; i < n; ++i) {
            auto text = [&](const char *key) { return TDM::ReadArrayText(data, i, QString::fromLatin1(key)); };
            StaffListRow row;
            row.text = text("name") + QLatin1Char('\t') + text(enrollStatus ? "enrollstatus" : "status");
            // The choice covers the whole "unit, tab, sport" part. School staff get "school,
            // birthday" and others "unit, sport, birthday", separated by tabs.
            row.detail = schoolStaff ? text("schoolname") : text("unit") + QLatin1Char('\t') + text("sport");
            row.detail += QLatin1Char('\t') + text("birthday");
            row.staffID = text("staffid");
            rows.push_back(std::move(row));
        }
    } else {
        lbAthleteCounts->clear();
        dm->ShowMessage(dm->GetLastMessage());
    }
    // Also runs after a failure, with no rows. The count label was cleared in that case and stays
    // blank instead of showing zero.
    StaffListModel->SetRows(std::move(rows));
    if (reply)
        ShowStaffCount();
    if (StaffListModel->rowCount() > 0)
        showListRow(0, nullptr);
    // Set after the first row is shown, so a value stored during that step does not remain.
    PhotoTitlesStaffType = -1;
}

void TFrmStaff::RefreshStaffList()
{
    QueryStaffList(QString());
}

void TFrmStaff::btnQueryClick(QObject *)
{
    RefreshStaffList();
}

void TFrmStaff::cmbUnitDblClick()
{
    // Back to no choice, which FilterText turns into "", so the next query is not limited by unit.
    cmbUnit->setCurrentIndex(-1);
}

void TFrmStaff::cmbSportDblClick()
{
    cmbSport->setCurrentIndex(-1);
}

void TFrmStaff::AddStaffListItem(const QString &staffID, const QString &name, const QString &unit,
                                 const QString &sport)
{
    // The status follows two tabs, which leaves an empty part between it and the name. The added
    // row carries no birthday, unlike the queried ones.
    const int row = StaffListModel->Append(
        {name + QStringLiteral("\t\t新添加"), unit + QLatin1Char('\t') + sport, staffID});
    showListRow(row, ListAthletes);
}

void TFrmStaff::ShowStaffCount()
{
    // Counts the rows of the model, not of the reply, so it must be called after SetRows.
    lbAthleteCounts->setText(QStringLiteral("共有：") + QString::number(StaffListModel->rowCount()) +
                             QStringLiteral(" 人"));
}

void TFrmStaff::showListRow(int row, QObject *sender)
{
    if (row < 0 || row >= StaffListModel->rowCount())
        return;
    // ListAthletesChange takes no row, so the row is handed over through this member for the
    // length of the call. A persistent index stays correct if rows shift meanwhile. It is cleared
    // afterwards so that a later change is not tied to this row.
    rowToShow = StaffListModel->index(row);
    ListAthletesChange(sender);
    rowToShow = QPersistentModelIndex();
}
