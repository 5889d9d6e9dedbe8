/*
 * Builds the sentences shown when a write's outcome is uncertain, and chooses between them and
 * plain failure words. The subject of a write comes from a chain of WriteSubject objects alive on
 * the call path, or else from a replaceable default source. The message functions read that
 * subject at the moment they are called, so they must run while the naming object still lives.
 * Texts that leave the outcome unknown pass through Watched, which reports those without a
 * subject. The page functions at the end work from the client's state after its last call.
 */
#include "OutcomeWords.h"

#include "Interface_Function.h"

#include <QFileInfo>

#include <utility>

// ---- what a write is about -------------------------------------------------------------------

namespace {

WriteSubject *innermostSubject = nullptr;

// Held in a function so that it is constructed on first use, even when a static initialiser
// elsewhere sets it. The setter swaps the value through this reference.
WriteSubjectSource &defaultSubject()
{
    static WriteSubjectSource source;
    return source;
}

UnnamedOutcomeWatch &unnamedWatch()
{
    static UnnamedOutcomeWatch watch;
    return watch;
}

// The text about a write of unknown outcome, told to the watch when it names no subject.
QString Watched(const QString &subject, const QString &text)
{
    if (subject.isEmpty() && unnamedWatch())
        unnamedWatch()(text);
    return text;
}

} // namespace

// The previous subject is saved in the initialisers, before the body replaces it. The destructor
// puts it back, so these objects must end in the reverse order of their making, as locals in
// nested scopes do.
WriteSubject::WriteSubject(const QString &what)
    : what(what)
    , outer(innermostSubject)
{
    innermostSubject = this;
}

WriteSubject::~WriteSubject()
{
    innermostSubject = outer;
}

QString WriteSubject::Current()
{
    // A subject named with empty text still counts: it hides both the outer ones and the default
    // source.
    if (innermostSubject)
        return innermostSubject->what;
    return defaultSubject() ? defaultSubject()() : QString();
}

QString FileUploadSubject(const QString &path)
{
    return QStringLiteral("文件“%1”的上传").arg(QFileInfo(path).fileName());
}

WriteSubjectSource SetDefaultWriteSubject(WriteSubjectSource source)
{
    return std::exchange(defaultSubject(), std::move(source));
}

UnnamedOutcomeWatch SetUnnamedOutcomeWatch(UnnamedOutcomeWatch watch)
{
    return std::exchange(unnamedWatch(), std::move(watch));
}

// ---- what the client says of a write of unknown outcome ------------------------------------

QString ResendQuestionText()
{
    const QString subject = WriteSubject::Current();
    if (subject.isEmpty())
        return Watched(subject, QStringLiteral("上次发出的同一操作没有得到服务器应答，结果未知，可能已经完成。\r"
                                               "请先核实，是否仍要再次发送？"));
    // One arg call fills both places, since it replaces each occurrence of the lowest marker.
    return QStringLiteral("上次发出的同一操作（%1）没有得到服务器应答，结果未知，可能已经完成。\r"
                          "请先核实%1是否已经完成，是否仍要再次发送？")
        .arg(subject);
}

namespace {

// The write's subject in brackets after the words that say it was not sent; nothing without one.
QString BracketedSubject()
{
    const QString subject = WriteSubject::Current();
    return subject.isEmpty() ? QString() : QStringLiteral("（%1）").arg(subject);
}

} // namespace

QString NotResentMessage()
{
    return Watched(
        WriteSubject::Current(),
        QStringLiteral("未再次发送%1：上次发出的同一操作结果未知，可能已经完成，请先核实。").arg(BracketedSubject()));
}

QString AnsweredElsewhereMessage()
{
    // Not passed through Watched: the outcome is known here, so a missing subject leaves nothing
    // to verify.
    return QStringLiteral("未发送%1：同一用户的另一个程序已再次发送同一操作，并已收到服务器的成功应答，"
                          "此操作已经完成；本程序没有再次发送。")
        .arg(BracketedSubject());
}

QString SendingElsewhereMessage()
{
    return Watched(WriteSubject::Current(),
                   QStringLiteral("未发送%1：同一用户的另一个程序正在再次发送同一操作，尚未收到服务器的应答；本程序没有"
                                  "发送，结果未知，请稍后核实。")
                       .arg(BracketedSubject()));
}

QString AnswerByStatusText(int status, bool servicesEnvelope)
{
    if (servicesEnvelope)
        return QStringLiteral("收到的是服务器的HTTP %1应答").arg(status);
    return QStringLiteral("收到的是HTTP %1应答，不是服务器的应答").arg(status);
}

QString LostWriteMessage(const QString &whatCameBack)
{
    QString what = whatCameBack;
    // A comma follows, so closing marks are cut, however many: \"超时！！\" becomes \"超时，结果未知…\".
    while (what.endsWith(u'！') || what.endsWith(u'!') || what.endsWith(u'。'))
        what.chop(1);
    const QString subject = WriteSubject::Current();
    // Both values go into one arg call, so a \"%2\" inside what came back is not taken for the
    // subject's place.
    return Watched(subject,
                   QStringLiteral("%1，结果未知，此操作可能已经完成。请先核实%2，再决定是否重试。").arg(what, subject));
}

// ---- what a page says of how a write ended ---------------------------------------------------

namespace {

bool isLineBreak(QChar c)
{
    return c == u'\r' || c == u'\n';
}

} // namespace

bool OutcomeUnknown(const TInterfaceFunc &client)
{
    // Both flags are needed: a lost answer to a call that wrote nothing leaves no write in doubt.
    return client.AnswerLost && client.LastCallWrote;
}

QString OutcomeLead(bool unknown, const QString &act, const QString &failedWords)
{
    if (!unknown)
        return failedWords;
    if (failedWords.isEmpty())
        return act + QStringLiteral("：\r");
    // Only the lines the failure words stood on are kept; not a word of theirs.
    qsizetype begin = 0;
    while (begin < failedWords.size() && isLineBreak(failedWords.at(begin)))
        ++begin;
    qsizetype end = failedWords.size();
    // Stopping at begin keeps words made only of line breaks from being counted twice: \"\\r\"
    // gives begin 1 and end 1, hence the break, the act and the colon. \"保存失败：\\r\" gives 0 and 5,
    // so the act replaces the five characters and the break stays.
    while (end > begin && isLineBreak(failedWords.at(end - 1)))
        --end;
    return failedWords.left(begin) + act + u'：' + failedWords.mid(end);
}

QString OutcomeText(const TInterfaceFunc &client, const QString &act, const QString &failedWords)
{
    return OutcomeLead(OutcomeUnknown(client), act, failedWords) + client.LastMessage;
}

QString UnknownActClause(const QString &act)
{
    return act + QStringLiteral("的结果未知，可能已经完成");
}

QString RowNotesName(bool anyFailed, bool anyUnknown)
{
    // With neither kind of row the name is also the plain failure one.
    if (!anyUnknown)
        return QStringLiteral("失败原因");
    return anyFailed ? QStringLiteral("失败或结果未知原因") : QStringLiteral("结果未知原因");
}
