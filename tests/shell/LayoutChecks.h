#pragma once
// What a reader of a record page would notice: a caption cut short, two controls drawn over each
// other, a field too narrow for the value it holds.

#include <QAbstractButton>
#include <QAbstractItemView>
#include <QAbstractScrollArea>
#include <QComboBox>
#include <QFontMetrics>
#include <QHeaderView>
#include <QLabel>
#include <QLineEdit>
#include <QStringList>
#include <QStyle>
#include <QStyleOptionComboBox>
#include <QStyleOptionFrame>
#include <QWidget>

namespace LayoutChecks {

inline QRect In(const QWidget *w, const QWidget *root)
{
    return QRect(w->mapTo(root, QPoint(0, 0)), w->size());
}

// Whether the widget is the viewport of a scroll area (what the area shows of its content).
inline bool IsViewport(const QWidget *w)
{
    const auto *area = qobject_cast<const QAbstractScrollArea *>(w->parentWidget());
    return area && area->viewport() == w;
}

// The part of the widget a user could see beside another: a scroll area shows only what lies
// within its viewport, but two controls in the same scrolled content are drawn where they stand
// whatever part of it is scrolled to, so a viewport around both does not clip them.
inline QRect Seen(const QWidget *w, const QWidget *root, const QWidget *beside = nullptr)
{
    QRect seen = In(w, root);
    for (const QWidget *up = w->parentWidget(); up && up != root; up = up->parentWidget())
        if (IsViewport(up) && !(beside && up->isAncestorOf(beside)))
            seen &= In(up, root);
    return seen;
}

inline QString NameOf(const QWidget *w)
{
    const QString name =
        w->objectName().isEmpty() ? QString::fromLatin1(w->metaObject()->className()) : w->objectName();
    if (const auto *label = qobject_cast<const QLabel *>(w))
        return name + u'"' + label->text() + u'"';
    if (const auto *button = qobject_cast<const QAbstractButton *>(w))
        return name + u'"' + button->text() + u'"';
    return name;
}

// Where a widget stands, for a failure's message: "x,y wxh".
inline QString RectText(const QRect &r)
{
    return QStringLiteral("%1,%2 %3x%4").arg(r.x()).arg(r.y()).arg(r.width()).arg(r.height());
}

// The captions, fields and lists a reader sees: shown labels, buttons, edits, combos, lists, trees
// and tables of the root, but not the parts of a combo or a spin box, nor a table's header (the
// table's own part: where the table stands, it stands).
inline QList<QWidget *> Controls(QWidget *root)
{
    QList<QWidget *> out;
    for (QWidget *w : root->findChildren<QWidget *>()) {
        if (!w->isVisibleTo(root) || w->width() <= 0 || w->height() <= 0)
            continue;
        if (qobject_cast<QComboBox *>(w->parentWidget()) || qobject_cast<QHeaderView *>(w))
            continue;
        const auto *label = qobject_cast<QLabel *>(w);
        if ((label && !label->text().isEmpty()) || qobject_cast<QAbstractButton *>(w) || qobject_cast<QLineEdit *>(w) ||
            qobject_cast<QComboBox *>(w) || qobject_cast<QAbstractItemView *>(w))
            out << w;
    }
    return out;
}

// Captions drawn narrower than they need (a label without word wrap, a button).
inline QStringList CutCaptions(QWidget *root)
{
    QStringList cut;
    for (QWidget *w : Controls(root)) {
        if (const auto *label = qobject_cast<QLabel *>(w)) {
            if (label->wordWrap() || label->text().contains(u'<') || !label->pixmap().isNull())
                continue;
            const QRect need =
                label->fontMetrics().boundingRect(QRect(0, 0, 10000, 10000), Qt::TextShowMnemonic, label->text());
            const QRect room =
                label->contentsRect().adjusted(label->margin(), label->margin(), -label->margin(), -label->margin());
            if (need.width() > room.width() + 1 || need.height() > room.height() + 1)
                cut << NameOf(w) + QStringLiteral(" %1<%2").arg(room.width()).arg(need.width());
        } else if (auto *button = qobject_cast<QAbstractButton *>(w)) {
            if (button->text().isEmpty())
                continue;
            const int need = button->minimumSizeHint().width();
            if (button->width() < need)
                cut << NameOf(w) + QStringLiteral(" %1<%2").arg(button->width()).arg(need);
        }
    }
    return cut;
}

// Pairs of shown controls drawn over each other, in view or below the fold of the content they
// share; a control and its own parts do not count, nor a part scrolled out of a box the other
// control is not in.
inline QStringList Overlaps(QWidget *root)
{
    const QList<QWidget *> controls = Controls(root);
    QStringList pairs;
    for (int i = 0; i < controls.size(); ++i)
        for (int j = i + 1; j < controls.size(); ++j) {
            QWidget *a = controls.at(i);
            QWidget *b = controls.at(j);
            if (a->isAncestorOf(b) || b->isAncestorOf(a))
                continue;
            if (Seen(a, root, b).intersects(Seen(b, root, a)))
                pairs << NameOf(a) + u'/' + NameOf(b);
        }
    return pairs;
}

// Edits too narrow for the given sample of what they hold (an ID number, a date, a school name).
inline QStringList NarrowFields(QWidget *root, const QList<QPair<QLineEdit *, QString>> &samples)
{
    QStringList narrow;
    for (const auto &[edit, sample] : samples) {
        if (!edit || !edit->isVisibleTo(root))
            continue;
        QStyleOptionFrame option;
        option.initFrom(edit);
        const QSize need = edit->style()->sizeFromContents(
            QStyle::CT_LineEdit, &option, QSize(edit->fontMetrics().horizontalAdvance(sample) + 4, 1), edit);
        if (edit->width() < need.width())
            narrow << NameOf(edit) + QStringLiteral(" %1<%2").arg(edit->width()).arg(need.width());
    }
    return narrow;
}

// Drop-downs too narrow for the text they show (a chosen unit, a sport).
inline QStringList CutComboTexts(QWidget *root)
{
    QStringList cut;
    for (QWidget *w : Controls(root)) {
        auto *combo = qobject_cast<QComboBox *>(w);
        if (!combo || combo->currentText().isEmpty())
            continue;
        QStyleOptionComboBox option;
        option.initFrom(combo);
        option.editable = combo->isEditable();
        option.frame = combo->hasFrame();
        const QRect field =
            combo->style()->subControlRect(QStyle::CC_ComboBox, &option, QStyle::SC_ComboBoxEditField, combo);
        // The edit field's own text margins.
        const int room = field.width() - 4;
        const int need = combo->fontMetrics().horizontalAdvance(combo->currentText());
        if (need > room)
            cut << NameOf(w) + QStringLiteral(" %1<%2").arg(room).arg(need);
    }
    return cut;
}

} // namespace LayoutChecks
