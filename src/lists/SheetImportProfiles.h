#pragma once
// The flag importers of the data module on the import frame: card numbers, national
// registrations and bone-age results. Each has its column table, its row rules and its request.

#include "SheetImportFrame.h"

namespace CardNumberSheet {
enum Role { Name, Unit, Sport, IdCard, EnrollId, AthleteId, CardNo };
extern const SheetImport::CellTest Title;
extern const std::vector<SheetImport::Role> Roles;
SheetImport::Verdict ReadRow(SheetImport::Row &row);
Json Request(const SheetImport::Row &row, const QString &orgID, const QString &schoolID, const QString &functionPass);
SheetImportProfile Profile(TDM &dm, const QString &orgID, const QString &schoolID);
} // namespace CardNumberSheet

namespace NationalRegistrationSheet {
enum Role { Name, Sport, IdCard, NationalNo, Start, End };
extern const SheetImport::CellTest Title;
extern const std::vector<SheetImport::Role> Roles;
SheetImport::Verdict ReadRow(SheetImport::Row &row);
Json Request(const SheetImport::Row &row, const QString &orgID, const QString &functionPass);
SheetImportProfile Profile(TDM &dm, const QString &orgID);
} // namespace NationalRegistrationSheet

namespace BoneAgeSheet {
enum Role { Name, IdCard, Result, Remark };
// 0 a result sheet, 1 the competition age from the ID card, 2 changed ages: words of the path.
int WorkMode(const QString &path);
extern const SheetImport::CellTest Title;
extern const std::vector<SheetImport::Role> Roles;
SheetImport::Verdict ReadRow(SheetImport::Row &row, int mode);
Json Request(const SheetImport::Row &row, const QString &orgID, int mode, const QString &functionPass);
SheetImportProfile Profile(TDM &dm, const QString &orgID, int mode);
} // namespace BoneAgeSheet
