#pragma once
// The writes of a login whose answer was lost: the service may have done them. They belong to the
// login, not to a client: kept until the login ends (a log-out, another user, another
// organisation), and kept with the user's settings as well, so that after a restart the same
// write is still known to be of unknown outcome until the user has answered for it (sent it again
// after the question, and the service answered it with success). Only a digest of each write is
// kept: the bodies hold names and ID numbers. Every program of the user keeps its writes in the
// one record, an entry per write, and reads the record afresh: what one notes or clears the others
// see.

#include <QString>
#include <functional>
#include <memory>

class QSettings;

namespace LostWrites {

// The record of one login holds at most this many writes, however many answers a bad network
// loses. Noting one more lets the one noted first go: the user has had the longest to verify it.
inline constexpr int MaxKept = 200;

// The digest a write is known by (SHA-256, hex).
QString Digest(const QString &writeKey);

bool Holds(const QString &writeKey);
// The write went out and no answer came.
void Remember(const QString &writeKey);
// The service answered the write with success: it is done, and known to be.
void Answered(const QString &writeKey);

// A recorded write about to go again is claimed for this program first, in the shared record and
// under its hold, so that no other program of the user sends it meanwhile.
enum class Claim {
    Taken,    // claimed here: it goes
    Answered, // no longer recorded: another program sent it again and the service answered it
    Sending,  // another program of the user, still running, claimed it and is sending it now
};
Claim ClaimResend(const QString &writeKey);
// The claimed resend is over, whatever came back: the claim goes, the record stays unless the
// service answered the write with success.
void EndResend(const QString &writeKey);

// A running program as a claim names it: the machine's boot, its pid and its start, so that a pid
// the system has given to another program since is not taken for it. Empty when none runs.
QString ProgramMark(qint64 pid);
// The program a mark names still runs on this machine.
bool ProgramRuns(const QString &mark);
bool Any();

// The next call is a write the caller knows may be done already (a workbook's note says its answer
// was lost): it is asked about first, as a remembered one is. Taken by that call.
void AskBeforeNextWrite();
bool TakeAskFirst();

// A login of this user in this organisation: the writes it left unknown are known again. Those of
// another login are let go (their record stays for that login).
void LoginBegins(const QString &orgID, const QString &userID);
// The login ended: what it kept is let go here, its record stays with its settings.
void LoginEnds();

// Where the record is kept: the user's settings store (none set, or before a login: the record is
// this program's and is not kept beyond the run).
void SetSettings(std::function<std::unique_ptr<QSettings>()> open);

} // namespace LostWrites
