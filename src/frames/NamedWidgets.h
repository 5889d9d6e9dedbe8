#pragma once
// Child widgets made with their object names, so that handlers and tests find them by name.

#include <QAction>
#include <QCheckBox>
#include <QComboBox>
#include <QLabel>
#include <QMenu>
#include <QPushButton>
#include <QString>

namespace NamedWidgets {

template <class T> T *Make(QWidget *parent, const char *name)
{
    auto *w = new T(parent);
    w->setObjectName(QString::fromLatin1(name));
    return w;
}

inline QLabel *MakeLabel(QWidget *parent, const char *name, const QString &text = QString())
{
    auto *w = Make<QLabel>(parent, name);
    w->setText(text);
    return w;
}

inline QPushButton *MakeButton(QWidget *parent, const char *name, const QString &text = QString())
{
    auto *w = Make<QPushButton>(parent, name);
    w->setText(text);
    return w;
}

inline QCheckBox *MakeCheck(QWidget *parent, const char *name, const QString &text = QString())
{
    auto *w = Make<QCheckBox>(parent, name);
    w->setText(text);
    return w;
}

// An editable box takes typed text without adding it to its items.
inline QComboBox *MakeCombo(QWidget *parent, const char *name, bool editable = false)
{
    auto *w = Make<QComboBox>(parent, name);
    w->setEditable(editable);
    if (editable)
        w->setInsertPolicy(QComboBox::NoInsert);
    return w;
}

// A menu item with its object name, added at the menu's end.
inline QAction *MakeMenuItem(QMenu *menu, const char *name, const QString &text)
{
    QAction *item = menu->addAction(text);
    item->setObjectName(QString::fromLatin1(name));
    return item;
}

} // namespace NamedWidgets
