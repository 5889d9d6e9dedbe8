#pragma once
// Message boxes, the yes/no question and the file dialogs, behind one service so that
// offscreen tests never block.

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
    // The file chosen to read, or to write to; "" when the user cancelled. The filter is written
    // as the file dialogs take it ("JPEG (*.jpg *.jpeg);;PNG (*.png)"); the dialog starts in
    // folder, or with the proposed file name, and an open dialog on startFilter, one entry of
    // filter (its first entry when empty). Without a dialog of its own a service cancels.
    virtual QString OpenFileName(const QString &caption, const QString &folder, const QString &filter,
                                 const QString &startFilter = QString());
    virtual QString SaveFileName(const QString &caption, const QString &proposed, const QString &filter);

    // "\r" in the system's texts becomes a line break.
    static QString DisplayText(const QString &text);

    static DialogService &Instance();
    static void SetInstance(std::unique_ptr<DialogService> service); // nullptr: the message boxes
};

// The platform's message boxes and file dialogs; on the offscreen platform it answers No and
// cancels the file dialogs without showing.
class MessageBoxDialogs final : public DialogService
{
public:
    int ConfirmYesNo(const QString &text) override;
    void ShowMessage(const QString &text) override;
    QString OpenFileName(const QString &caption, const QString &folder, const QString &filter,
                         const QString &startFilter = QString()) override;
    QString SaveFileName(const QString &caption, const QString &proposed, const QString &filter) override;
};

// Records what would be shown and answers from queues (No, or a cancelled file dialog, when
// the queue is empty).
class ScriptedDialogs final : public DialogService
{
public:
    int ConfirmYesNo(const QString &text) override;
    void ShowMessage(const QString &text) override;
    QString OpenFileName(const QString &caption, const QString &folder, const QString &filter,
                         const QString &startFilter = QString()) override;
    QString SaveFileName(const QString &caption, const QString &proposed, const QString &filter) override;
    QStringList questions;
    QStringList messages;
    QList<int> answers;
    // Each file dialog asked for: its caption, start folder or proposed name, filter, and the
    // filter entry an open dialog starts on.
    struct FileRequest
    {
        QString caption;
        QString start;
        QString filter;
        QString startFilter;
    };
    QList<FileRequest> openRequests;
    QList<FileRequest> saveRequests;
    QStringList openFiles; // answers to the open dialogs, in order
    QStringList saveFiles; // answers to the save dialogs, in order
};
