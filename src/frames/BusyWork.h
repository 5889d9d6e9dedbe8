#pragma once
// Long work of a page on the UI thread: a loop over units, lines, rows or files that lets the
// windows repaint between its steps. The windows open when it starts take no input until it ends:
// what the user clicks or types meanwhile is dropped as the work lets events through, never kept
// in the queue to act once the work is over, and the pointer passing over them changes nothing.
// A file dropped on a page greyed for the work is refused with the reason. Only the closes stay
// live: the page's close button and the main window's close ask whether to stop after the current
// row; yes ends the work there and closes once it is over, no goes on. Dialogs the work opens take
// input as usual.

#include <QList>
#include <QObject>
#include <QPointer>
#include <QString>
#include <QWidget>
#include <QWindow>

class QAbstractButton;

class BusyWork final : public QObject
{
public:
    // page: a widget of the page at work, whose close button stays live (nullptr: none). hold:
    // the page is greyed, all but that button, until the work ends. A work started inside another
    // is part of it.
    explicit BusyWork(QWidget *page, bool hold = false);
    ~BusyWork() override;
    BusyWork(const BusyWork &) = delete;
    BusyWork &operator=(const BusyWork &) = delete;

    // Lets the windows repaint and drops the input made since.
    void Pump();
    // Between two rows: pumps, and puts a close made meanwhile to the user. True once the user
    // chose to stop and close: the work ends here.
    bool StopAsked();
    // The work is over: the input made until now is dropped and the page is given back. A close
    // the user chose, or made after the last row, follows when this object goes.
    void Finish();

    // A window's close while a work runs (its button or the window system): taken, asked at the
    // work's next step and, on yes, done again once the work is over. False when no work runs.
    static bool TakeClose(QWidget *window);
    // A window's own close button: a click on it during a work reaches it.
    static void KeepLive(QAbstractButton *closeButton);
    // Drops the input queued for the open windows while a long call kept them greyed; within a
    // work, the work's own rules apply.
    static void DropQueuedInput();
    // A work holds a page now (its handler is on the stack).
    static bool AnyRunning();

    static inline const QString CloseQuestion = QStringLiteral("正在处理，是否在当前行完成后停止并关闭？");
    // A file dropped on a page at work.
    static inline const QString DropRefusal = QStringLiteral("正在导入其他文件，请等待其完成后再试。");

protected:
    bool eventFilter(QObject *watched, QEvent *event) override;

private:
    enum class Close { None, Asked, Declined, Chosen };

    BusyWork *owner();
    void start();
    void hold(QWidget *root, QWidget *keep);
    bool keepsPointer(const QObject *watched, const QEvent *event) const;
    bool overPageClose(const QEvent *event) const;
    bool overLiveButton(const QEvent *event) const;
    void noteClose(QWidget *window, QAbstractButton *button);
    void askClose();
    void carryOutClose();

    QPointer<BusyWork> outer;
    QPointer<QAbstractButton> pageClose;
    QList<QPointer<QWindow>> heldWindows;
    QList<QPointer<QWidget>> heldParts;
    // What closes once the work is over: a button to press again, or a window to close again.
    QPointer<QAbstractButton> closeButton;
    QPointer<QWidget> closeWindow;
    Close close = Close::None;
    bool dropOnly = false;
    bool asking = false;
    bool finished = false;
};
