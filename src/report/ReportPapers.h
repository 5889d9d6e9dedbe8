#pragma once
// The papers about one person that the library lays out itself: an athlete's registration,
// school-athlete and squad approval forms, a staff member's data and registration papers, and
// one medical record. Each reads its rows through the session, with the server and user the
// caller set, and never with the user's function pass.

#include "ReportModel.h"

#include <memory>

namespace Paginex {

class ReportSession;

enum class AthletePaperKind { Registration, School, Approval };
enum class StaffPaperKind { Data, Registration };

std::shared_ptr<ReportDocument> AthletePaper(ReportSession &session, AthletePaperKind kind, const QString &orgID,
                                             const QString &athleteID);
std::shared_ptr<ReportDocument> StaffPaper(ReportSession &session, StaffPaperKind kind, const QString &orgID,
                                           const QString &staffID);
std::shared_ptr<ReportDocument> MedicalPaper(ReportSession &session, const QString &orgID, const QString &athleteID,
                                             const QString &date);

// What a paper says when the person or record asked for is not there.
QString MissingRecordNote(const QString &id, const QString &what);

} // namespace Paginex
