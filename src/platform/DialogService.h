#pragma once
// Message boxes and the yes/no question, behind one service so that offscreen tests
// never block.

#include <QString>
#include <QStringList>
#include <memory>

class DialogService
{
public:
    static constexpr int Yes = 6;
    static constexpr int No = 7;

    virtual ~DialogService() = default;
    virtual int ConfirmYesNo(const QString &text) = 0;
    virtual void ShowMessage(const QString &text) = 0;

    // "\r" in the system's texts becomes a line break.
    static QString DisplayText(const QString &text);

    static DialogService &Instance();
    static void SetInstance(std::unique_ptr<DialogService> service); // nullptr: the message boxes
};

// The platform's message boxes; on the offscreen platform it answers No without showing.
class MessageBoxDialogs final : public DialogService
{
public:
    int ConfirmYesNo(const QString &text) override;
    void ShowMessage(const QString &text) override;
};

// Records what would be shown and answers from a queue (No when it is empty).
class ScriptedDialogs final : public DialogService
{
public:
    int ConfirmYesNo(const QString &text) override;
    void ShowMessage(const QString &text) override;
    QStringList questions;
    QStringList messages;
    QList<int> answers;
};
