#pragma once
// The athlete roster importer on the import frame: athletes registered from a roster, or the
// athletes of a leaving list flagged, failed rows noted in the workbook.

#include "SheetImportFrame.h"

namespace RosterSheet {

// The columns in the order their headers are tested.
enum Role {
    Name, Unit, Gender, Birth, Sport, IdCard, EnrollId, Adress, SendingSchool, School, Coach, TrainingTime, SchoolTime,
    SchoolGrade, PoliceStation, HouseholdNo, Native, Nation, SchoolEnrollId, TrainingStart, TrainingEnd, FromCounty,
    Quality, ParentName, ParentUnit, ParentTele, FamilyAddress, AgreementUnit, DoubleUnit, Unit2, NonLocalFlag, Result,
    Partner, Remark
};

enum class ListKind { Plain, NewTraining, Leaving };
// Words anywhere in the path, folders included, choose the kind.
ListKind ListKindOf(const QString &path);

extern const SheetImport::CellTest Title;
extern const std::vector<SheetImport::Role> Roles;
// Type 12 needs a name and a sport; other types a unit as well.
bool HasRequiredColumns(const SheetImport::Columns &columns, int athleteType);

// The texts of one data row, one per request key; rankno is never read.
struct RosterRow
{
    QString name, unit, unit2, agreementunit, doubleunit, sport, idcard, gender, birth, enrollid, schoolenrollid,
        adress, sendingSchool, school, coach, trainingtime, schooltime, schoolgrade, policestation, householdno,
        native, parentname, parentunit, parenttele, familyaddress, fromcounty, quality, trainingstart, trainingend,
        nation, nonlocalflag, result, rankno, partner, remark;
};

// The unit's bureau rule, the end and skip rules and the gender, on the frame's row.
SheetImport::Verdict ReadRosterRow(SheetImport::Row &row);
RosterRow RosterRowOf(const SheetImport::Row &row);

// What a request reads of the login, afresh for every row.
struct Login
{
    QString orgID, functionPass, schoolID;
    int orgFuncType = 0;
};
Json RegistrationRequest(const RosterRow &row, int athleteType, ListKind kind, const Login &login);
Json LeavingRequest(const RosterRow &row, const Login &login);
SheetImport::Request SendRosterRow(const RosterRow &row, int athleteType, ListKind kind, const TDM &dm);

SheetImportProfile Profile(TDM &dm, int athleteType, ListKind kind);

} // namespace RosterSheet
