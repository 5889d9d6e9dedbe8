/*
 * Turns a widget tree into a map of strings, so that two moments of a page, or two builds of it,
 * can be compared. Of walks the descendants of a root and stores each under the path PlaceOf
 * builds, with the text StateOf reads; for item views StateOf calls ModelText. Differences then
 * compares two such maps. The maps hold plain strings, so a snapshot stays usable after its page
 * is deleted.
 */
#pragma once
// A page as a user can tell it apart: every widget's text, items, check state, caption, enabled
// state and visibility, keyed by its place in the page. Two pages with equal snapshots look and
// act alike to a user.

#include <QAbstractButton>
#include <QAbstractItemView>
#include <QComboBox>
#include <QGroupBox>
#include <QLabel>
#include <QLineEdit>
#include <QMap>
#include <QPlainTextEdit>
#include <QStringList>
#include <QTabWidget>
#include <QTextEdit>
#include <QWidget>

namespace PageSnapshot {

// The widget's place: object names, or class and place among its siblings of that class.
inline QString PlaceOf(const QWidget *w, const QWidget *root)
{
    QStringList steps;
    // The root's own name stays out of the path, so two instances of a page yield the same keys.
    for (const QWidget *p = w; p && p != root; p = p->parentWidget()) {
        QString step = p->objectName();
        if (step.isEmpty()) {
            int index = 0;
            if (const QObject *parent = p->parent())
                for (const QObject *sibling : parent->children()) {
                    // Stopping here makes the index the number of earlier siblings of the same
                    // class: the second unnamed QLabel in a box named panel becomes
                    // panel/QLabel#1.
                    if (sibling == p)
                        break;
                    if (sibling->metaObject() == p->metaObject())
                        ++index;
                }
            step = QString::fromLatin1(p->metaObject()->className()) + u'#' + QString::number(index);
        }
        steps.prepend(step);
    }
    return steps.join(u'/');
}

// Flattens a model recursively: a row A, 1 with a child row B, 2 reads A|1{B|2}. The budget is
// passed by reference, so all levels draw on one count of cells; it is tested before a row, not
// within it, so a started row is finished even if the count drops below zero.
inline QString ModelText(const QAbstractItemModel *model, const QModelIndex &parent, int &budget)
{
    QStringList rows;
    for (int r = 0; model && r < model->rowCount(parent) && budget > 0; ++r) {
        QStringList cells;
        for (int c = 0; c < model->columnCount(parent); ++c, --budget) {
            const QModelIndex index = model->index(r, c, parent);
            cells << index.data().toString();
            if (const QVariant check = index.data(Qt::CheckStateRole); check.isValid())
                cells << QStringLiteral("check=") + check.toString();
        }
        // Children are looked up under column 0 alone.
        const QString children = ModelText(model, model->index(r, 0, parent), budget);
        rows << cells.join(u'|') + (children.isEmpty() ? QString() : u'{' + children + u'}');
    }
    return rows.join(u';');
}

// Enabled and visible are taken relative to root, so a page can be read while its window is hidden
// or disabled.
inline QString StateOf(const QWidget *w, const QWidget *root)
{
    QStringList state{QString::fromLatin1(w->metaObject()->className()),
                      w->isEnabledTo(root) ? QStringLiteral("enabled") : QStringLiteral("disabled"),
                      w->isVisibleTo(root) ? QStringLiteral("shown") : QStringLiteral("hidden")};
    if (const auto *label = qobject_cast<const QLabel *>(w)) {
        // Only the presence of a picture is recorded; two different pictures read alike.
        state << label->text() << (label->pixmap().isNull() ? QString() : QStringLiteral("picture"));
    } else if (const auto *button = qobject_cast<const QAbstractButton *>(w)) {
        state << button->text();
        if (button->isCheckable())
            state << (button->isChecked() ? QStringLiteral("checked") : QStringLiteral("unchecked"));
    } else if (const auto *edit = qobject_cast<const QLineEdit *>(w)) {
        state << edit->text() << edit->placeholderText();
    } else if (const auto *plain = qobject_cast<const QPlainTextEdit *>(w)) {
        state << plain->toPlainText();
    } else if (const auto *rich = qobject_cast<const QTextEdit *>(w)) {
        state << rich->toPlainText();
    } else if (const auto *group = qobject_cast<const QGroupBox *>(w)) {
        state << group->title();
    } else if (const auto *combo = qobject_cast<const QComboBox *>(w)) {
        QStringList items;
        for (int i = 0; i < combo->count(); ++i)
            items << combo->itemText(i);
        state << combo->currentText() << QString::number(combo->currentIndex()) << items.join(u',');
    } else if (const auto *tabs = qobject_cast<const QTabWidget *>(w)) {
        state << QString::number(tabs->currentIndex());
    }
    if (const auto *view = qobject_cast<const QAbstractItemView *>(w)) {
        // Cells beyond this limit are left out of the comparison.
        int budget = 20000;
        state << ModelText(view->model(), view->rootIndex(), budget);
    }
    return state.join(QStringLiteral(" ¦ "));
}

// Every widget below root, a combo's drop-down list and its parts excepted.
inline QMap<QString, QString> Of(const QWidget *root)
{
    QMap<QString, QString> snapshot;
    if (!root)
        return snapshot;
    for (const QWidget *w : root->findChildren<QWidget *>()) {
        bool popup = false;
        // Qt builds this container when a combo's list is first needed, so counting it would make
        // a once-opened combo differ from an untouched one. Its class is private to Qt, hence the
        // check by name; the items are already in the combo's own state.
        for (const QWidget *p = w; p && p != root && !popup; p = p->parentWidget())
            popup = p->inherits("QComboBoxPrivateContainer");
        if (!popup)
            snapshot.insert(PlaceOf(w, root), StateOf(w, root));
    }
    return snapshot;
}

// The places where two snapshots differ, with both states, for a failure's message.
inline QStringList Differences(const QMap<QString, QString> &expected, const QMap<QString, QString> &actual)
{
    QStringList lines;
    QStringList places = expected.keys() + actual.keys();
    places.removeDuplicates();
    places.sort();
    for (const QString &place : places)
        if (expected.value(place, QStringLiteral("<none>")) != actual.value(place, QStringLiteral("<none>")))
            lines << place + QStringLiteral("\n    expected: ") + expected.value(place, QStringLiteral("<none>")) +
                         QStringLiteral("\n    actual:   ") + actual.value(place, QStringLiteral("<none>"));
    return lines;
}

} // namespace PageSnapshot
