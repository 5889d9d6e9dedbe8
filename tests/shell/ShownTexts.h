#pragma once
// Every text the program's windows hold, as a reader would see it: captions, field texts, list,
// tree and table items, combo items, tab captions. Used to tell what one user left behind.

#include "ListItemData.h"

#include <QAbstractButton>
#include <QAbstractItemView>
#include <QComboBox>
#include <QGroupBox>
#include <QLabel>
#include <QLineEdit>
#include <QPlainTextEdit>
#include <QSet>
#include <QTabWidget>
#include <QTextEdit>
#include <QWidget>

namespace ShownTexts {

inline void Add(QSet<QString> &out, const QString &text)
{
    for (const QString &line : QString(text).replace(u'\r', u'\n').split(u'\n')) {
        const QString trimmed = line.trimmed();
        if (!trimmed.isEmpty())
            out.insert(trimmed);
    }
}

inline void AddModel(QSet<QString> &out, const QAbstractItemModel *model, const QModelIndex &parent, int &budget)
{
    if (!model)
        return;
    for (int r = 0; r < model->rowCount(parent) && budget > 0; ++r) {
        for (int c = 0; c < model->columnCount(parent); ++c, --budget) {
            const QModelIndex index = model->index(r, c, parent);
            for (int role : {int(Qt::DisplayRole), ListDetailRole})
                if (const QVariant value = model->data(index, role); value.typeId() == QMetaType::QString)
                    Add(out, value.toString());
            if (c == 0)
                AddModel(out, model, index, budget);
        }
    }
}

// The texts of one widget; a combo's items only when asked (a closed list is not seen).
inline void AddWidget(QSet<QString> &out, const QWidget *w, bool comboItems)
{
    if (const auto *label = qobject_cast<const QLabel *>(w))
        Add(out, label->text());
    else if (const auto *button = qobject_cast<const QAbstractButton *>(w))
        Add(out, button->text());
    else if (const auto *edit = qobject_cast<const QLineEdit *>(w))
        Add(out, edit->text());
    else if (const auto *plain = qobject_cast<const QPlainTextEdit *>(w))
        Add(out, plain->toPlainText());
    else if (const auto *rich = qobject_cast<const QTextEdit *>(w))
        Add(out, rich->toPlainText());
    else if (const auto *group = qobject_cast<const QGroupBox *>(w))
        Add(out, group->title());
    if (const auto *combo = qobject_cast<const QComboBox *>(w)) {
        Add(out, combo->currentText());
        for (int i = 0; comboItems && i < combo->count(); ++i)
            Add(out, combo->itemText(i));
    } else if (const auto *view = qobject_cast<const QAbstractItemView *>(w)) {
        int budget = 5000;
        AddModel(out, view->model(), view->rootIndex(), budget);
    } else if (const auto *tabs = qobject_cast<const QTabWidget *>(w)) {
        for (int i = 0; i < tabs->count(); ++i)
            Add(out, tabs->tabText(i));
    }
}

// A combo's own drop-down list: its items count as the combo's.
inline bool InComboPopup(const QWidget *w)
{
    for (const QWidget *p = w; p; p = p->parentWidget())
        if (p->inherits("QComboBoxPrivateContainer"))
            return true;
    return false;
}

// Runs fn on every widget of the windows, the windows themselves included, but not on the parts
// of a combo's drop-down list.
template <class Fn> void ForEachWidget(const QList<QWidget *> &windows, Fn fn)
{
    for (QWidget *window : windows) {
        if (!window)
            continue;
        QList<QWidget *> widgets = window->findChildren<QWidget *>();
        widgets.prepend(window);
        for (const QWidget *w : widgets)
            if (!InComboPopup(w))
                fn(w);
    }
}

// What the windows hold: only what is on screen (visible widgets), or everything.
inline QSet<QString> Of(const QList<QWidget *> &windows, bool visibleOnly)
{
    QSet<QString> out;
    ForEachWidget(windows, [&](const QWidget *w) {
        if (!visibleOnly || w->isVisible())
            AddWidget(out, w, !visibleOnly);
    });
    return out;
}

// Which widgets hold a text, by object name (for a failure's message).
inline QStringList Holders(const QList<QWidget *> &windows, const QString &text)
{
    QStringList names;
    ForEachWidget(windows, [&](const QWidget *w) {
        QSet<QString> own;
        AddWidget(own, w, true);
        if (own.contains(text) && !names.contains(w->objectName()))
            names << w->objectName();
    });
    return names;
}

} // namespace ShownTexts
