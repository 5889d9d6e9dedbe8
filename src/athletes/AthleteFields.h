#pragma once
// The read-only state of the athlete window's entry fields, shared by the window and its topics.

class QWidget;

// Read-only for edits and combo edits alike (a combo keeps the state in its line edit).
void SetFieldReadOnly(QWidget *field, bool readOnly);
bool IsFieldReadOnly(const QWidget *field);
