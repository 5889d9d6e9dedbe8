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

// A box as wide as its longest item, whenever its items change. Qt keeps the minimum it took the
// first time a layout asked and does not renew it with the items, so a box laid out while empty
// would stay an empty box's width, wider than its items, once filled: here the minimum is the width
// its items need now.
class ContentsCombo final : public QComboBox
{
public:
    explicit ContentsCombo(QWidget *parent = nullptr)
        : QComboBox(parent)
    {
        setSizeAdjustPolicy(QComboBox::AdjustToContents);
    }
    QSize minimumSizeHint() const override { return sizeHint(); }
};

// An editable box takes typed text without adding it to its items.
template <class Combo = QComboBox> Combo *MakeCombo(QWidget *parent, const char *name, bool editable = false)
{
    auto *w = Make<Combo>(parent, name);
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
