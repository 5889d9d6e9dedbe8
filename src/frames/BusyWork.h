#pragma once
// Long work of a page on the UI thread: a loop over units, lines, rows or files that lets the
// windows repaint between its steps. The windows open when it starts take no input until it ends:
// what the user clicks or types meanwhile is dropped as the work lets events through, never kept
// in the queue to act once the work is over, and the pointer passing over them changes nothing.
// A file dropped on a page greyed for the work is refused with the reason. Only the closes stay
// live: the page's close button and the main window's close ask whether to stop after the current
// row; yes ends the work there and closes once it is over, no goes on. A close clicked while a call
// of the work waits for the service is kept and asked as soon as the call is back, before anything
// that call's end brings up. Dialogs the work opens take input as usual.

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
    // made during the last row is asked now; one the user chose follows when this object goes.
    void Finish();

    // A window's close while a work runs (its button or the window system): taken, asked at the
    // work's next step and, on yes, done again once the work is over. False when no work runs.
    static bool TakeClose(QWidget *window);
    // A window's own close button: a click on it during a work reaches it.
    static void KeepLive(QAbstractButton *closeButton);
    // A work holds a page now (its handler is on the stack).
    static bool AnyRunning();

    // What a close asks during this work, where the plain question would not say what a stop
    // leaves (empty: the plain question).
    void SetCloseQuestion(const QString &question);
    // Whether a close is on its way once the work is over: the page will not be seen.
    bool CloseComing();
    // The user chose to stop and close during this work (or the work it is part of).
    bool CloseChosen();
    // The work imports files: a file dropped meanwhile is refused with the busy import words.
    void ImportsFiles();
    // The work has said its line: what went in, failed, was skipped and was not reached. A work
    // that sends a series of calls and ends without one is reported (CallSeries.h); a line said
    // by a work inside this one covers its own calls, but two such lines under one work leave
    // all but the last unseen.
    void NoteLine() { lineSaid = true; }

    static inline const QString CloseQuestion = QStringLiteral("正在处理，是否在当前行完成后停止并关闭？");
    // A file dropped on a page at work: while files are imported, and while other work runs.
    static inline const QString DropRefusal = QStringLiteral("正在导入其他文件，请等待其完成后再试。");
    static inline const QString WorkDropRefusal = QStringLiteral("正在处理，请等待当前操作完成后再拖入文件。");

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
    // A user's call of the work is back: the input held meanwhile meets the work's rules now.
    void afterWait();
    void carryOutClose();

    QPointer<BusyWork> outer;
    QPointer<QAbstractButton> pageClose;
    QList<QPointer<QWindow>> heldWindows;
    QList<QPointer<QWidget>> heldParts;
    // What closes once the work is over: a button to press again, or a window to close again.
    QPointer<QAbstractButton> closeButton;
    QPointer<QWidget> closeWindow;
    Close close = Close::None;
    // The main window's buttons are greyed with the page.
    bool holdsWindow = false;
    QString closeQuestion;
    bool filesImported = false;
    bool asking = false;
    bool finished = false;

    // ---- the calls sent while the work runs ----
    void checkSeries();
    quint64 sentAtStart = 0, writesAtStart = 0;
    quint64 coveredSent = 0, coveredWrites = 0;
    int steps = 0;
    int linesBelow = 0;
    bool lineSaid = false;
};
