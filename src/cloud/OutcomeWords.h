#pragma once
// The one place that words how a write the user asked for ended, so that no page calls failed
// what may be done. A write ends known (done, or refused: a failure) or, when it went out and no
// answer of the service's own came back, or it was not sent again after such a one, unknown: the
// service may have done it. A page names the act ("保存运动员资料") and, where it has them, the
// system's own failure words; the failure keeps those words as they stand, and the unknown outcome
// is told from the act and the write's subject alone, in words that never say it failed.

#include <QString>
#include <functional>

class TInterfaceFunc;

// ---- what a write is about -------------------------------------------------------------------

// What the user asked a write to do, named for the words about its outcome when that is unknown
// ("第2行 张三的资料"): set around the call that sends it; the innermost one holds.
class WriteSubject
{
public:
    explicit WriteSubject(const QString &what);
    ~WriteSubject();
    WriteSubject(const WriteSubject &) = delete;
    WriteSubject &operator=(const WriteSubject &) = delete;
    // The innermost one named; when none is, what the default source says (empty: nothing).
    static QString Current();

private:
    QString what;
    WriteSubject *outer;
};

// What an upload is about: the file sent, which no record shown names ("文件“规程.pdf”的上传").
QString FileUploadSubject(const QString &path);

// Where a write's subject comes from when no caller named it: the rows a run sends, else the
// record the page in view shows, so that a write added later names it without a line of its own.
// The core has no widgets: the layer above sets it. Returns the source it replaces.
using WriteSubjectSource = std::function<QString()>;
WriteSubjectSource SetDefaultWriteSubject(WriteSubjectSource source);

// Told of each text about a write of unknown outcome (its words, the question before it goes
// again) that names no subject: the user is left nothing to check. The tests fail such a text.
// Returns the watch it replaces; an empty one watches nothing.
using UnnamedOutcomeWatch = std::function<void(const QString &text)>;
UnnamedOutcomeWatch SetUnnamedOutcomeWatch(UnnamedOutcomeWatch watch);

// ---- what the client says of a write of unknown outcome ------------------------------------

// Every text about a write of unknown outcome holds these words, and no failure is said of it.
inline const QString UnknownOutcomeMark = QStringLiteral("结果未知");

// What a write whose answer was lost says: what came back (or that nothing did), that the service
// may have done it, and what to check.
QString LostWriteMessage(const QString &whatCameBack);
// What came back to a write when it tells nothing of the write's outcome, by its HTTP status: the
// service's own envelope with a status that tells nothing ("收到的是服务器的HTTP 500应答"), or an
// answer that is not the service's ("收到的是HTTP 429应答，不是服务器的应答"), never by its words.
QString AnswerByStatusText(int status, bool servicesEnvelope);
// What a write not sent again says (the user chose not to repeat one that may be in).
QString NotResentMessage();
// What a write not sent after a yes says: meanwhile another program of the user sent the same
// write again and got the service's answer to it there.
QString AnsweredElsewhereMessage();
// What a write not sent after a yes says when another program of the user is sending the same
// write again now and has no answer yet: its outcome is still unknown.
QString SendingElsewhereMessage();
// The question asked before such a write goes again; it names the write's subject.
QString ResendQuestionText();

// ---- what a page says of how a write ended ---------------------------------------------------

// True when the client's last call was a write of unknown outcome.
bool OutcomeUnknown(const TInterfaceFunc &client);
// The words that lead the client's message: the failure words as given when the write failed;
// when its outcome is unknown, the act's name in their place ("保存成绩数据："), on the lines the
// failure words stood on, so the text around reads the same. With no failure words (a page that
// shows the message alone), the failure gives nothing and the unknown outcome its act on a line.
QString OutcomeLead(bool unknown, const QString &act, const QString &failedWords);
// The lead and the client's message, as its last call ended.
QString OutcomeText(const TInterfaceFunc &client, const QString &act, const QString &failedWords = QString());
// A clause saying that the act's outcome is unknown, for a question or a line that goes on after
// it ("添加破纪录信息的结果未知，可能已经完成").
QString UnknownActClause(const QString &act);
// What the notes a run writes beside its rows hold ("失败原因"): why rows failed, why their
// outcome is unknown (no failure is said of those), or both.
QString RowNotesName(bool anyFailed, bool anyUnknown);
