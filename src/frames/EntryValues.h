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

inline QStringList EntryValues(const QWidget *panel)
{
    QStringList values;
    for (const QLineEdit *edit : panel->findChildren<QLineEdit *>())
        values << edit->text();
    for (const QComboBox *combo : panel->findChildren<QComboBox *>())
        values << QString::number(combo->currentIndex()) + QLatin1Char('|') + combo->currentText();
    for (const QCheckBox *box : panel->findChildren<QCheckBox *>())
        values << QString::number(box->checkState());
    for (const QPlainTextEdit *memo : panel->findChildren<QPlainTextEdit *>())
        values << memo->toPlainText();
    return values;
}
