// The preview: the show file drawn as the screen shows it, and the screen's scrolling.
#include "Frame_LED.h"

#include "DialogService.h"
#include "TextUtil.h"

#include <QDir>
#include <QFileInfo>
#include <QPainter>

namespace {

// The smallest size a line is shrunk to so that it fits the screen width.
constexpr int MinPreviewSize = 4;
// Bytes kept behind a tag that is taken with a limited tail; the rest of the line is dropped.
constexpr int TagTail = 120;

// The run of digits after the attribute's first occurrence, or the fallback.
int NumberAfter(const QByteArray &line, const char *attribute, int fallback)
{
    // A run of nine digits at most keeps the value below 2147483647, so toInt cannot overflow.
    // With "size=" the text "size=24 color=255" gives 24, while a sign or a quote right after the
    // attribute gives the fallback.
    const qsizetype at = line.indexOf(attribute);
    if (at < 0)
        return fallback;
    qsizetype i = at + qsizetype(strlen(attribute));
    QByteArray digits;
    while (i < line.size() && line.at(i) >= '0' && line.at(i) <= '9' && digits.size() < 9)
        digits += line.at(i++);
    return digits.isEmpty() ? fallback : digits.toInt();
}

QByteArray WithoutLeadingBlanks(const QByteArray &text)
{
    return text.mid(TfrmLED::CountLeadingSpaces(text));
}

// Removes the tag at its first occurrence; false when the line has none.
bool TakeTag(QByteArray &line, const char *tag, bool limitTail)
{
    // Only the first occurrence counts, and the text before the tag is kept whole; the limit
    // applies to what follows it.
    const qsizetype at = line.indexOf(tag);
    if (at < 0)
        return false;
    const qsizetype after = at + qsizetype(strlen(tag));
    line = line.left(at) + (limitTail ? line.mid(after, TagTail) : line.mid(after));
    return true;
}

} // namespace

// Replaces until the pattern no longer occurs, so matches formed by an earlier replacement go too:
// "aaaa" with "aa" replaced by "a" becomes "aaa", "aa" and at last "a", where a single pass would
// stop at "aa".
QByteArray TfrmLED::ReplaceAllText(const QByteArray &text, const QByteArray &pattern, const QByteArray &replacement)
{
    if (pattern.isEmpty())
        return text;
    QByteArray result = text;
    if (replacement.contains(pattern)) // replacing again from the start would never end
        return result.replace(pattern, replacement);
    for (qsizetype at = result.indexOf(pattern); at >= 0; at = result.indexOf(pattern))
        result.replace(at, pattern.size(), replacement);
    return result;
}

void TfrmLED::PreviewLedShowFile()
{
    if (QFileInfo::exists(ShowFileName))
        RenderLedShowFile(ShowFileName);
}

// Blanks the picture, reads the three header lines, then lays the remaining lines out from top to
// bottom. It draws those that fit and records every non-blank one in ShowItems for the scroll
// timer. False is returned only for a header colour or size that is not a number; a file that is
// absent or cannot be read leaves a black screen and returns true.
bool TfrmLED::RenderLedShowFile(const QString &path)
{
    // The timer must rest before ShowItems is cleared and the scroll position reset, or it would
    // go on drawing from the old show.
    Timer_Scroll.stop();
    WrapPending = false;
    int y = EmptyFirst != 0 ? SpaceHeight : 0;
    MoveStart = 0;
    ScrollTop = y;
    MoveFound = false;
    ShowItems.clear();
    bitmap.fill(0xFF000000);
    ShowBitmap();

    QList<QByteArray> pieces;
    if (!QFileInfo::exists(ShowFileName) || !ReadLedPieces(path, pieces))
        return true;
    // Parsed into locals first, so a malformed header leaves the current colour, font and size
    // untouched.
    int headerColor = HeaderColor;
    int headerSize = HeaderSize;
    if ((pieces.size() > 0 && !TryParseInt(TrimText(FromCp936(pieces.at(0))), headerColor)) ||
        (pieces.size() > 2 && !TryParseInt(TrimText(FromCp936(pieces.at(2))), headerSize))) {
        DialogService::Instance().ShowMessage(QStringLiteral("大屏显示文件格式错误：") +
                                              QDir::toNativeSeparators(path));
        return false;
    }
    HeaderColor = headerColor;
    if (pieces.size() > 1)
        HeaderFont = FromCp936(QByteArray(pieces.at(1)).replace("\n", ""));
    HeaderSize = headerSize;

    QPainter painter(&bitmap);
    int anchorX = 0;
    int lastSize = 0;
    int drawn = 0;
    // Pieces 0 to 2 are the colour, font name and size read above; the lines to show begin at 3.
    for (qsizetype p = 3; p < pieces.size(); ++p) {
        QByteArray line = pieces.at(p);
        bool keepLeading = false;
        bool left = false;
        bool right = false;
        bool previous = false;
        bool fullHeight = false;
        // A tag ending in "move-5" sets MoveStart to 5 and ScrollIndex to 4, its zero-based
        // counterpart. Without a number the start is 1.
        if (line.contains("<move")) {
            const qsizetype dash = line.indexOf('-');
            const qsizetype close = line.indexOf('>');
            int n = 1;
            if (dash > 0 && close > dash)
                n = ParseInt(TrimText(FromCp936(line.mid(dash + 1, close - dash - 1))), 1);
            MoveStart = n < 1 ? 1 : n; // the scroll never reaches before the first line
            ScrollIndex = MoveStart - 1;
            MoveFound = true;
            line = close < 0 ? line.left(TagTail) : line.mid(close + 1, TagTail);
        }
        // These tags are taken out before the font tag is parsed, so that the first closing
        // bracket left in a line such as a row's is the one that ends its font tag.
        if (TakeTag(line, "<L>", true))
            keepLeading = true;
        if (TakeTag(line, "<A>", true))
            keepLeading = false;
        left = TakeTag(line, "<-L>", true);
        right = TakeTag(line, "<-R>", true);
        previous = TakeTag(line, "<-P>", false);
        fullHeight = TakeTag(line, "<-H>", false);

        int color = HeaderColor;
        int size = HeaderSize;
        QString family = HeaderFont;
        // Font attributes hold for this line alone; whatever is missing comes from the header. The
        // name ends at the first blank or closing bracket.
        if (line.contains("<font")) {
            color = NumberAfter(line, "color=", HeaderColor);
            size = NumberAfter(line, "size=", HeaderSize);
            const qsizetype name = line.indexOf("name=");
            if (name >= 0) {
                qsizetype end = name + 5;
                while (end < line.size() && line.at(end) != ' ' && line.at(end) != '>')
                    ++end;
                const QString value = TrimText(FromCp936(line.mid(name + 5, end - name - 5)).remove(u'\n'));
                if (!value.isEmpty())
                    family = value;
            }
            const qsizetype close = line.indexOf('>');
            if (close >= 0)
                line = line.mid(close + 1);
        }
        family = DisplayFamily(family);
        // No line is taller than the screen; a huge size would otherwise shrink one step at a time.
        size = std::clamp(size, MinPreviewSize, std::max(MinPreviewSize, ScreenHeight));

        // Leading blanks would push centred or right-aligned text off its place, so they go there;
        // left-aligned lines and lines placed under a previous one keep them as indentation.
        const QByteArray chosen =
            (right || (!left && !previous && AutoCenter != 0)) ? WithoutLeadingBlanks(line) : line;
        QString text = FromCp936(chosen);
        text.remove(u'\n');
        // A line too wide for the screen loses one size at a time until it fits or reaches the
        // minimum. Lines that keep their leading blanks under AutoCenter are exempt.
        if (!(AutoCenter != 0 && keepLeading)) {
            while (int(Measure(family, size, text).width()) > ScreenWidth && size > MinPreviewSize)
                --size;
        }
        // ReadLedPieces has already turned line endings into plain line feeds, and those were
        // removed above. A carriage return still here is a break inside the line, so one item may
        // be several text lines high.
        text.replace(u'\r', u'\n');
        if (TrimText(text).isEmpty()) {
            // Blank lines only move y down and never enter ShowItems, so they count neither
            // towards MoveStart nor as scroll steps.
            y += fullHeight ? int(Measure(family, size, QStringLiteral(" ")).height()) + LineHeight : SpaceHeight;
            continue;
        }

        // A line set under a previous one takes over the size and left edge of the last line that
        // was aligned by itself. That keeps rows below their column titles: on a screen 256 wide,
        // a centred title 200 wide puts the anchor at 28.
        const int drawSize = (previous && lastSize != 0) ? lastSize : size;
        const QSizeF extent = Measure(family, drawSize, text);
        const int h = int(extent.height());
        const int w = int(extent.width());
        QRectF rect(0, y, ScreenWidth, h);
        int flags = Qt::AlignHCenter;
        int x = 0;
        if (previous) {
            rect = QRectF(anchorX, y, w, h);
            flags = Qt::AlignLeft;
            x = anchorX;
        } else if (left) {
            rect = QRectF(0, y, w, h);
            flags = Qt::AlignLeft;
            anchorX = 0;
            lastSize = drawSize;
        } else if (right) {
            flags = Qt::AlignRight;
            anchorX = ScreenWidth - w;
            lastSize = drawSize;
        } else {
            anchorX = (ScreenWidth - w) / 2;
            lastSize = drawSize;
        }
        // A line that would cross the lower edge is not drawn, but it is still recorded below, and
        // that is how scrolling can bring it up.
        if (y + h <= ScreenHeight)
            DrawText(painter, family, drawSize, color, rect, flags, text);
        // Centred and right-aligned items are stored with x 0, which gives them the full screen
        // width when the timer draws them again.
        ShowItems.append({family, color, size, x, previous || left, right, text});
        ++drawn;
        // The scrolled area starts at the top of item number MoveStart; everything above it stays
        // in place.
        if (MoveFound && drawn == MoveStart)
            ScrollTop = y;
        y += h + LineHeight;
    }
    // The painter has to let go of the bitmap before it is saved and shown.
    painter.end();
    bitmap.save(QDir::current().filePath(QStringLiteral("LedShow.jpg")), "JPG", 85);
    ShowBitmap();
    if (MoveFound) {
        // The first page stands for movespeed ticks of one second each before the first step.
        ScrollDelay = movespeed;
        WrapPending = false;
        Timer_Scroll.setInterval(1000);
        Timer_Scroll.start();
    }
    return true;
}

// Each tick either counts down a pause or moves the list up by one item and redraws it from
// ScrollTop downwards.
void TfrmLED::Timer_ScrollTimer()
{
    if (ScrollDelay > 0) {
        --ScrollDelay;
        return;
    }
    ++ScrollIndex;
    // Past the end, or once the tail has been shown, the list starts over at the first scrolled
    // item and rests there for movespeed ticks.
    if (ScrollIndex >= ShowItems.size() || WrapPending) {
        ScrollIndex = MoveStart > 1 ? MoveStart - 1 : 0;
        ScrollDelay = movespeed;
        WrapPending = false;
    }
    QPainter painter(&bitmap);
    // Only the part below the fixed lines is wiped, so the titles survive without being drawn
    // again.
    painter.fillRect(QRect(0, ScrollTop, ScreenWidth, ScreenHeight - ScrollTop), QColor::fromRgba(0xFF000000));
    int y = ScrollTop;
    int h = 0;
    bool drewAll = true;
    for (qsizetype i = ScrollIndex; i < ShowItems.size(); ++i) {
        const WriteTxtStru &item = ShowItems.at(i);
        const QSizeF extent = Measure(item.FontName, item.Size, item.Text);
        h = int(extent.height());
        const int w = int(extent.width());
        if (item.Left)
            DrawText(painter, item.FontName, item.Size, item.Color, QRectF(item.X, y, w, h), Qt::AlignLeft, item.Text);
        else
            DrawText(painter, item.FontName, item.Size, item.Color, QRectF(item.X, y, ScreenWidth - 2 * item.X, h),
                     item.Right ? Qt::AlignRight : Qt::AlignHCenter, item.Text);
        y += h + LineHeight;
        if (y > ScreenHeight - h) {
            drewAll = i == ShowItems.size() - 1;
            break;
        }
    }
    painter.end();
    ShowBitmap();
    // The last item is on screen with room to spare below it, so further steps would only empty
    // the page. It stays for 6 ticks, and the step after them wraps.
    if (drewAll && y < ScreenHeight - h) {
        WrapPending = true;
        ScrollDelay = 6;
    }
}
