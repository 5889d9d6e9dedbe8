/*
 * Trims text, changes ASCII case, parses numbers strictly, converts to and from code page 936 and
 * rewrites date patterns. The functions share no state beyond one fixed number locale, and
 * ParseInt rests on TryParseInt. Text kept as lines leaves through LinesToCp936, which may turn to
 * LinesToMarkedUtf8, and comes back through LinesFromCp936, which looks for a byte-order mark
 * before it takes the bytes as code page 936. Input that does not fit shows as a fallback value,
 * false or a "?" in the text.
 */
#include "TextUtil.h"

#include <QLocale>
#include <QStringDecoder>
#include <cerrno>
#include <iconv.h>

QString TrimLeftText(const QString &text)
{
    qsizetype start = 0;
    while (start < text.size() && text.at(start).unicode() <= 0x20)
        ++start;
    return text.mid(start);
}

QString TrimRightText(const QString &text)
{
    qsizetype end = text.size();
    while (end > 0 && text.at(end - 1).unicode() <= 0x20)
        --end;
    return text.left(end);
}

QString TrimText(const QString &text)
{
    return TrimLeftText(TrimRightText(text));
}

QString AsciiUpper(const QString &text)
{
    QString out = text;
    // A code unit outside a to z stays, so accented and full-width letters keep their case; 'a' is
    // 0x61 and becomes 0x41, 'A'.
    for (QChar &c : out)
        if (c >= u'a' && c <= u'z')
            c = QChar(c.unicode() - 32);
    return out;
}

QString AsciiLower(const QString &text)
{
    QString out = text;
    for (QChar &c : out)
        if (c >= u'A' && c <= u'Z')
            c = QChar(c.unicode() + 32);
    return out;
}

namespace {

// The C locale reads "1,000" as a thousand; a number text here has no group separators.
const QLocale &numberLocale()
{
    static const QLocale locale = [] {
        QLocale c = QLocale::c();
        c.setNumberOptions(QLocale::RejectGroupSeparator);
        return c;
    }();
    return locale;
}

} // namespace

bool TryParseInt(const QString &text, int &out)
{
    // QLocale ignores blanks around a number, so they are refused here first: " 12" fails although
    // toInt would read 12. The empty test must come first, because at(0) and back() need a
    // character.
    if (text.isEmpty() || text.at(0).isSpace() || text.back().isSpace())
        return false;
    bool ok = false;
    const int value = numberLocale().toInt(text, &ok);
    // On failure out keeps the caller's value.
    if (ok)
        out = value;
    return ok;
}

int ParseInt(const QString &text, int fallback)
{
    int value = 0;
    return TryParseInt(text, value) ? value : fallback;
}

double ParseFloat(const QString &text, double fallback)
{
    if (text.isEmpty() || text.at(0).isSpace() || text.back().isSpace())
        return fallback;
    bool ok = false;
    const double value = numberLocale().toDouble(text, &ok);
    return ok ? value : fallback;
}

namespace {

// Code page 936 to UTF-16LE; a broken byte becomes one "?".
QByteArray cp936ToUtf16(const QByteArray &in)
{
    iconv_t cd = iconv_open("UTF-16LE", "CP936");
    if (cd == iconv_t(-1))
        return {};
    QByteArray out;
    // A single byte or a two-byte character usually becomes one UTF-16 unit of two bytes, so twice
    // the input is enough; the E2BIG branch grows the buffer for other cases.
    out.resize(in.size() * 2 + 16);
    char *inPtr = const_cast<char *>(in.constData());
    size_t inLeft = size_t(in.size());
    char *outPtr = out.data();
    size_t outLeft = size_t(out.size());
    while (inLeft > 0) {
        if (iconv(cd, &inPtr, &inLeft, &outPtr, &outLeft) != size_t(-1))
            break;
        if (errno == E2BIG) {
            // The buffer may move on resize, so the write position is kept as an offset and the
            // pointer is set anew.
            const qsizetype used = outPtr - out.data();
            out.resize(out.size() * 2);
            outPtr = out.data() + used;
            outLeft = size_t(out.size() - used);
            continue;
        }
        if (outLeft < 2) {
            const qsizetype used = outPtr - out.data();
            out.resize(out.size() * 2);
            outPtr = out.data() + used;
            outLeft = size_t(out.size() - used);
        }
        *outPtr++ = '?';
        *outPtr++ = 0;
        outLeft -= 2;
        // One byte is passed over, so the byte after a broken lead byte gets its own try as the
        // start of a character.
        ++inPtr;
        --inLeft;
    }
    out.resize(outPtr - out.data());
    iconv_close(cd);
    return out;
}

} // namespace

QByteArray ToCp936(const QString &text)
{
    // Source in UTF-16LE so that a bad character is skipped as one code unit (2 bytes).
    QByteArray in(reinterpret_cast<const char *>(text.utf16()), text.size() * 2);
    QByteArray out;
    iconv_t cd = iconv_open("CP936", "UTF-16LE");
    if (cd == iconv_t(-1))
        return text.toLatin1();
    out.resize(in.size() * 2 + 16);
    char *inPtr = in.data();
    size_t inLeft = size_t(in.size());
    char *outPtr = out.data();
    size_t outLeft = size_t(out.size());
    while (inLeft > 0) {
        if (iconv(cd, &inPtr, &inLeft, &outPtr, &outLeft) != size_t(-1))
            break;
        if (errno == E2BIG)
            break; // cannot happen: two output bytes per input code unit suffice
        *outPtr++ = '?';
        --outLeft;
        // A lone or unconvertible surrogate pair counts as one character.
        const char16_t unit = char16_t(uchar(inPtr[0]) | (uchar(inPtr[1]) << 8));
        size_t skip = 2;
        // inLeft is checked before the next unit is read; a whole pair is passed over so that it
        // gives one "?" and not two.
        if (QChar::isHighSurrogate(unit) && inLeft >= 4) {
            const char16_t next = char16_t(uchar(inPtr[2]) | (uchar(inPtr[3]) << 8));
            if (QChar::isLowSurrogate(next))
                skip = 4;
        }
        inPtr += skip;
        inLeft -= skip;
    }
    out.resize(outPtr - out.data());
    iconv_close(cd);
    return out;
}

QString FromCp936(const QByteArray &bytes)
{
    const QByteArray utf16 = cp936ToUtf16(bytes);
    return QString::fromUtf16(reinterpret_cast<const char16_t *>(utf16.constData()), utf16.size() / 2);
}

QString QtDatePattern(const QString &pattern)
{
    // Delphi: mm is month unless it follows h/hh (then minutes); nn is minutes; zzz milliseconds.
    QString out;
    // Carries across punctuation but not across letters: in "yyyy-mm-dd hh:mm" the first mm
    // follows y and gives MM, the second follows hh and stays mm.
    bool lastWasHour = false;
    for (qsizetype i = 0; i < pattern.size();) {
        const QChar c = pattern.at(i).toLower();
        qsizetype run = 1;
        while (i + run < pattern.size() && pattern.at(i + run).toLower() == c)
            ++run;
        const QString token = QString(run, c);
        if (c == u'y') {
            // One or two letters give the short year, three or more the long one.
            out += run <= 2 ? QStringLiteral("yy") : QStringLiteral("yyyy");
        } else if (c == u'm') {
            out += lastWasHour ? QString(run, u'm') : QString(run, u'M');
        } else if (c == u'n') {
            out += QString(run, u'm');
        } else if (c == u'd' || c == u'h' || c == u's' || c == u'z') {
            out += token;
        } else {
            // Literal letters are quoted so Qt does not read them as fields.
            const QString literal = pattern.mid(i, run);
            out += c.isLetter() ? u'\'' + literal + u'\'' : literal;
        }
        if (c.isLetter())
            lastWasHour = (c == u'h');
        i += run;
    }
    return out;
}

QByteArray LinesToMarkedUtf8(const QStringList &lines)
{
    QByteArray bytes("\xEF\xBB\xBF");
    for (const QString &line : lines)
        bytes += line.toUtf8() + "\r\n";
    return bytes;
}

QByteArray LinesToCp936(const QStringList &lines)
{
    // A leading U+FEFF has no code page 936 form, and code page 936 bytes that begin like a
    // UTF-8 mark would be read back as UTF-8: such text goes as marked UTF-8 instead.
    if (!lines.isEmpty() && lines.first().startsWith(QChar(0xFEFF)))
        return LinesToMarkedUtf8(lines);
    QByteArray bytes;
    for (const QString &line : lines)
        bytes += ToCp936(line) + "\r\n";
    // The test is on the finished bytes; when it hits, the lines are encoded afresh, since a "?"
    // put in for a lost character cannot be turned back.
    return bytes.startsWith("\xEF\xBB\xBF") ? LinesToMarkedUtf8(lines) : bytes;
}

QStringList LinesFromCp936(const QByteArray &bytes)
{
    // Behind the mark, a U+FEFF is the text's own first character.
    constexpr auto keepMark = QStringDecoder::Flag::ConvertInitialBom;
    QString text;
    if (bytes.startsWith("\xEF\xBB\xBF")) {
        text = QStringDecoder(QStringDecoder::Utf8, keepMark).decode(bytes.mid(3));
    } else if (bytes.startsWith("\xFF\xFE") || bytes.startsWith("\xFE\xFF")) {
        auto decoder =
            QStringDecoder(bytes.startsWith("\xFF\xFE") ? QStringDecoder::Utf16LE : QStringDecoder::Utf16BE, keepMark);
        text = decoder.decode(bytes.mid(2));
    } else {
        text = FromCp936(bytes);
    }
    // Pairs go first; otherwise a CR LF would become two line ends.
    text.replace(QLatin1String("\r\n"), QLatin1String("\n"));
    text.replace(u'\r', u'\n');
    // The writers end the last line too, so one final break does not open a further line: a and b,
    // each with its CR LF, give two lines.
    if (text.endsWith(u'\n'))
        text.chop(1);
    // Only empty bytes mean no lines; a lone CR LF gives one empty line.
    return text.isEmpty() && bytes.isEmpty() ? QStringList() : text.split(u'\n');
}
