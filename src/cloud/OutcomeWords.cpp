#include "OutcomeWords.h"

#include "HttpOnce.h"
#include "Interface_Function.h"

#include <QRegularExpression>

#include <utility>

// ---- what a write is about -------------------------------------------------------------------

namespace {

WriteSubject *innermostSubject = nullptr;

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
    if (innermostSubject)
        return innermostSubject->what;
    return defaultSubject() ? defaultSubject()() : QString();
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
    return QStringLiteral("上次发出的同一操作（%1）没有得到服务器应答，结果未知，可能已经完成。\r"
                          "请先核实%1是否已经完成，是否仍要再次发送？")
        .arg(subject);
}

QString NotResentMessage()
{
    const QString subject = WriteSubject::Current();
    const QString what = subject.isEmpty() ? QString() : QStringLiteral("（%1）").arg(subject);
    return Watched(subject,
                   QStringLiteral("未再次发送%1：上次发出的同一操作结果未知，可能已经完成，请先核实。").arg(what));
}

QString AnsweredElsewhereMessage()
{
    const QString subject = WriteSubject::Current();
    const QString what = subject.isEmpty() ? QString() : QStringLiteral("（%1）").arg(subject);
    return Watched(subject,
                   QStringLiteral("未发送%1：同一用户的另一个程序已再次发送同一操作，服务器已应答；本程序没有发送，"
                                  "在此结果未知，请先核实。")
                       .arg(what));
}

namespace {

// The status of a page that came back in place of the service's answer, when these are its words
// (HttpStatusWords); else 0.
int StatusOfPage(const QString &words)
{
    static const QRegularExpression status(QStringLiteral("（(\\d{3})）$"));
    const QRegularExpressionMatch match = status.match(words);
    const int number = match.hasMatch() ? match.captured(1).toInt() : 0;
    return number > 0 && HttpStatusWords(number) == words ? number : 0;
}

} // namespace

QString LostWriteMessage(const QString &whatCameBack)
{
    // A page from whatever stands before the service (a gateway, a web server) tells nothing of
    // the write: it is named by its status, not by its words, which speak of an error.
    const int status = StatusOfPage(whatCameBack);
    QString what = status > 0 ? QStringLiteral("收到的是HTTP %1页面，不是服务器的应答").arg(status) : whatCameBack;
    while (what.endsWith(u'！') || what.endsWith(u'!') || what.endsWith(u'。'))
        what.chop(1);
    const QString subject = WriteSubject::Current();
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
    if (!anyUnknown)
        return QStringLiteral("失败原因");
    return anyFailed ? QStringLiteral("失败或结果未知原因") : QStringLiteral("结果未知原因");
}
