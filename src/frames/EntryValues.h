#pragma once
// What a record panel's fields hold, in a fixed order: two readings differ only when the user
// changed a field between them, so leaving an unlocked record asks only after a real change.

#include <QCheckBox>
#include <QComboBox>
#include <QLineEdit>
#include <QPlainTextEdit>
#include <QString>
#include <QStringList>
#include <QWidget>

// Asked before a record's or an entry's unsaved changes are let go (yes: 6, they go).
inline const QString UnsavedChangesQuestion =
    QStringLiteral("尚有修改的资料未保存！\r\r继续操作将丢失这些资料！请谨慎操作！\r\r是否继续？");
// Asked before a new record's unsaved entry is let go.
inline const QString UnsavedNewRecordQuestion =
    QStringLiteral("尚有新录入的资料未保存！\r\r继续操作将丢失这些资料！请谨慎操作！\r\r是否继续？");

// The panel's fields in the order EntryValues reads them (an editable combo's own line edit
// among them).
inline QList<const QObject *> EntryFields(const QWidget *panel)
{
    QList<const QObject *> fields;
    for (const QLineEdit *edit : panel->findChildren<QLineEdit *>())
        fields << edit;
    for (const QComboBox *combo : panel->findChildren<QComboBox *>())
        fields << combo;
    for (const QCheckBox *box : panel->findChildren<QCheckBox *>())
        fields << box;
    for (const QPlainTextEdit *memo : panel->findChildren<QPlainTextEdit *>())
        fields << memo;
    return fields;
}

// What one field holds, as EntryValues reads it.
inline QString EntryValue(const QObject *field)
{
    if (const auto *edit = qobject_cast<const QLineEdit *>(field))
        return edit->text();
    if (const auto *combo = qobject_cast<const QComboBox *>(field))
        return QString::number(combo->currentIndex()) + QLatin1Char('|') + combo->currentText();
    if (const auto *box = qobject_cast<const QCheckBox *>(field))
        return QString::number(box->checkState());
    if (const auto *memo = qobject_cast<const QPlainTextEdit *>(field))
        return memo->toPlainText();
    return QString();
}

// Puts back into the field what EntryValue read from it, without the field's signals: what a
// page does on the user's change (track it, send it, load another list) is not done for it.
inline void SetEntryValue(const QObject *constField, const QString &value)
{
    auto *field = const_cast<QObject *>(constField);
    if (EntryValue(field) == value)
        return;
    const QSignalBlocker blocker(field);
    if (auto *edit = qobject_cast<QLineEdit *>(field)) {
        edit->setText(value);
    } else if (auto *combo = qobject_cast<QComboBox *>(field)) {
        const qsizetype bar = value.indexOf(QLatin1Char('|'));
        const QString text = value.mid(bar + 1);
        const int index = value.left(bar).toInt();
        // Its own line edit shows the item chosen: quiet too.
        const QSignalBlocker editBlocker(combo->lineEdit());
        combo->setCurrentIndex(index < combo->count() ? index : -1);
        if (combo->isEditable() && combo->currentText() != text)
            combo->setEditText(text);
    } else if (auto *box = qobject_cast<QCheckBox *>(field)) {
        box->setCheckState(static_cast<Qt::CheckState>(value.toInt()));
    } else if (auto *memo = qobject_cast<QPlainTextEdit *>(field)) {
        memo->setPlainText(value);
    }
}

inline QStringList EntryValues(const QWidget *panel)
{
    QStringList values;
    for (const QObject *field : EntryFields(panel))
        values << EntryValue(field);
    return values;
}
