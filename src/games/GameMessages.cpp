// The message line: formatted messages to the service, and its answer shown, opened, saved or
// printed.
#include "UForm_GameList.h"

#include "DataModule.h"
#include "EventWatcher.h"
#include "ReportCall.h"
#include "TextUtil.h"

#include <QKeyEvent>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QScrollArea>
#include <QScrollBar>
#include <QTimer>

namespace {

// Whole in the box's view where it fits, else from its first line.
void BringIntoView(QScrollArea *box, QWidget *w)
{
    if (!box->widget() || !w->isVisibleTo(box->widget()))
        return;
    QScrollBar *bar = box->verticalScrollBar();
    const int view = box->viewport()->height();
    const int top = w->mapTo(box->widget(), QPoint(0, 0)).y();
    const int bottom = top + w->height();
    if (top < bar->value() || bottom - top > view)
        bar->setValue(top);
    else if (bottom > bar->value() + view)
        bar->setValue(bottom - view);
}

} // namespace

void TFrmGameList::setupMessageLine()
{
    new EventWatcher(edtMsg, {QEvent::FocusIn}, this, [this](QEvent *) { edtMsgEnter(); });
    new EventWatcher(edtMsg, {QEvent::KeyRelease}, this,
                     [this](QEvent *event) { edtMsgKeyUp(static_cast<QKeyEvent *>(event)->key()); });
    connect(btnSendMsg, &QPushButton::clicked, this, &TFrmGameList::btnSendMsgClick);
    connect(btnPrnMsg, &QPushButton::clicked, this, &TFrmGameList::btnPrnMsgClick);
    if (QPushButton *sum = GridButtons.value(QStringLiteral("gbtnGameSum")))
        connect(sum, &QPushButton::clicked, this, &TFrmGameList::gbtnGameSumClick);
}

void TFrmGameList::edtMsgEnter()
{
    plStatistic->show();
    lbStatistics->show();
    plAddNewGame->hide();
    plGameQRCode->hide();
    if (!StatisticWide) {
        btnPrnMsg->hide();
        lbStatistics->setText(QStringLiteral("输入格式化消息"));
        widenStatisticColumn();
    }
    if (dtAthleteDoc2->isVisible()) {
        dtAthleteDoc2->hide();
        lbTarget1_Title->hide();
    }
}

void TFrmGameList::edtMsgKeyUp(int key)
{
    if (key == Qt::Key_Return || key == Qt::Key_Enter)
        btnSendMsgClick();
}

void TFrmGameList::btnSendMsgClick()
{
    const QString text = TrimText(edtMsg->text());
    TDM *d = DM();
    if (text.isEmpty() || !d)
        return;
    imgQrcode->hide();
    lbQrcode->hide();
    // The service reads the line: it may enter or change data as well as answer, so it counts as a write.
    const JsonPtr answer = d->ParseMessageText(text);
    if (!answer) {
        d->ShowMessage(d->FailureText(QStringLiteral("发送消息")));
        return;
    }
    const QString title = d->GetResultField(answer, QStringLiteral("Title"));
    const QString message = d->GetResultField(answer, QStringLiteral("Msg"));
    const QString url = d->GetResultField(answer, QStringLiteral("Url"));
    lbStatistics->setText(title + QStringLiteral("\n\n") + message);
    // The answer is read where it is drawn: a dashboard scrolled down shows it, once the column
    // has taken the answer's lines.
    BringIntoView(plCommon1, lbStatistics);
    QTimer::singleShot(0, lbStatistics, [this] { BringIntoView(plCommon1, lbStatistics); });
    if (!title.isEmpty() && !message.isEmpty()) {
        MessageTitle = title;
        MessageText = QString(message).replace(QStringLiteral("  "), QStringLiteral("\t"));
        btnPrnMsg->show();
    } else {
        // The print button would print an earlier answer under this one.
        btnPrnMsg->hide();
    }
    if (!url.isEmpty()) {
        openAddress(url);
        return;
    }
    const QString content = d->GetResultField(answer, QStringLiteral("content"));
    if (!content.isEmpty())
        d->SaveAndOpenDocument(QByteArray::fromBase64(content.toLatin1()), title);
}

void TFrmGameList::btnPrnMsgClick()
{
    TReportCall::Open().Call(&ReportModuleApi::NewTextPaper, MessageTitle, MessageText);
}

void TFrmGameList::gbtnGameSumClick()
{
    TDM *d = DM();
    if (!d)
        return;
    lbStatistics->show();
    if (!StatisticWide)
        widenStatisticColumn();
    edtMsg->setText(QStringLiteral("赛况#G-") + QString::number(GameID) + QStringLiteral("#") +
                    d->GetServerDateTime(QStringLiteral("yyyymmdd")));
    btnSendMsgClick();
}
