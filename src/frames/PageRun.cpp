#include "PageRun.h"

#include "DataModule.h"
#include "DialogService.h"
#include "EventWatcher.h"
#include "Interface_Function.h"
#include "WorkForm.h"
#include "WritesAbout.h"

#include <QFrame>
#include <QHBoxLayout>
#include <QLabel>
#include <QProgressBar>
#include <QTimer>

#include <memory>

namespace {

// The run started last of those still on the stack: runs nest as the handlers that make them.
TPageRun *innermost = nullptr;

QString shownSubject()
{
    if (innermost)
        if (const QString rows = innermost->CurrentRows(); !rows.isEmpty())
            return rows;
    return WritesAboutInView();
}

} // namespace

void TPageRun::NameUnnamedWrites()
{
    static const bool named = (SetDefaultWriteSubject(&shownSubject), true);
    Q_UNUSED(named);
}

TPageRun::TPageRun(QWidget *page, TDM &dm)
    : work(page, true)
    , page(page)
    , form(TWorkForm::FormOf(page))
    , onPage(form)
    , leftAtStart(form ? form->TimesLeft() : 0)
    , dm(&dm)
    , orgID(dm.OrgID)
    , staffID(dm.StaffID)
    , enclosing(innermost)
{
    innermost = this;
    NameUnnamedWrites();
    tally.SetLostWrites(&CallSeries::LostWrites);
    work.Pump();
}

TPageRun::~TPageRun()
{
    Finish();
    if (innermost == this)
        innermost = enclosing;
}

bool TPageRun::PassOver(int item)
{
    tally.Skipped(item);
    // As often as a run of calls would look, about.
    constexpr int LookEveryMs = 50;
    if (lastLook.isValid() && !lastLook.hasExpired(LookEveryMs))
        return !stopped;
    return GoOn();
}

bool TPageRun::GoOn()
{
    lastLook.restart();
    rowsBegun = true;
    // The next item's writes count from here: one lost before belongs to the item done.
    tally.ItemBegins();
    // The floating line catches up with the row just done before the windows repaint, so that it
    // never stands a row behind a bar the page moved itself.
    if (!stopped && tally.Expected() && !sayIn && (progressPanel || showIn))
        showProgress();
    if (!stopped && (work.StopAsked() || !Live()))
        stopped = true;
    if (!stopped && tally.Expected() && !sayIn)
        showProgress();
    return !stopped;
}

bool TPageRun::Live() const
{
    // The user kept what was typed from a write of the run: nothing more is sent, nor is the page
    // filled again over the typing.
    return !keptWrite() && !pageLeft() && sameSession();
}

bool TPageRun::keptWrite() const
{
    if (TInterfaceFunc::WriteKept())
        writeKept = true;
    return writeKept;
}

bool TPageRun::pageLeft() const
{
    // A page taken down counts as left.
    return onPage && (!form || form->TimesLeft() != leftAtStart);
}

bool TPageRun::sameSession() const
{
    return dm->OrgID == orgID && dm->StaffID == staffID;
}

bool TPageRun::Stopped() const
{
    return stopped || stopChosen || work.CloseChosen() || !Live();
}

bool TPageRun::Interrupted() const
{
    // A close made while the last item was on its way (its click may still wait in the queue) is
    // asked now, before the caller fills a page that is to close.
    if (!finished)
        work.StopAsked();
    // A close chosen during a run inside this one ends this one too.
    return stopped || work.CloseChosen() || !Live();
}

bool TPageRun::LeftOut() const
{
    return Stopped() && (tally.Count(RunTally::Fate::NotReached) > 0 || tally.Size() == 0);
}

void TPageRun::ExpectRows(const QList<int> &rows)
{
    tally.ExpectRows(rows);
    if (!sayIn)
        showProgress();
}

void TPageRun::ExpectNames(const QStringList &names)
{
    tally.ExpectNames(names);
    if (!sayIn)
        showProgress();
}

QString TPageRun::EndText() const
{
    const QString why = seriesWhy.isEmpty() ? QString() : QStringLiteral("\r") + seriesWhy;
    // A run left while its last row was on its way reached every row: it stopped nothing.
    if (LeftOut())
        return lead + tally.StoppedText() + why;
    // The done lead over failed rows would read as a run that went well.
    const bool wentWell = tally.Count(RunTally::Fate::Went) > 0 && tally.Count(RunTally::Fate::Failed) == 0 &&
                          tally.Count(RunTally::Fate::Unknown) == 0;
    return lead + (wentWell ? doneLead : QString()) + tally.Text() + why;
}

CallSeries::Hooks TPageRun::SeriesHooks()
{
    CallSeries::Hooks hooks;
    hooks.rows = [this](const QList<int> &rows) { ExpectRows(rows); };
    hooks.sending = [this](int from, int count) {
        sendingFrom = from;
        sendingCount = count;
    };
    hooks.batch = [this](int from, int count, bool went) {
        sendingCount = 0;
        for (int item = from; item < from + count; ++item)
            went ? tally.Went(item) : tally.Failed(item);
    };
    hooks.step = [this] { return GoOn(); };
    hooks.failed = [this](const QString &why) { SetReason(why); };
    return hooks;
}

QString TPageRun::CurrentRows() const
{
    if (!tally.Expected() || !rowsBegun)
        return QString();
    if (sendingCount > 0)
        return tally.NamesOf(sendingFrom, sendingCount);
    return tally.NameOf(tally.FirstNotReached());
}

void TPageRun::Finish()
{
    // A run that found no row to send and was not stopped has nothing to tell; nor has one whose
    // first write the user kept: the 否 said it.
    const bool kept = keptWrite() && tally.Count(RunTally::Fate::Went) == 0 &&
                      tally.Count(RunTally::Fate::Unknown) == 0 && tally.PartlyCount() == 0;
    const bool tells = !kept && tally.Expected() && (tally.Size() > 0 || Stopped());
    // A series that failed before its rows still says why.
    Finish(tells ? EndText() : seriesWhy);
}

void TPageRun::Finish(const QString &line)
{
    if (finished)
        return;
    finished = true;
    if (!line.isEmpty())
        work.NoteLine();
    work.Finish();
    delete progressPanel.data();
    if (showIn)
        showIn->hide();
    say(line);
}

void TPageRun::say(const QString &line)
{
    if (line.isEmpty())
        return;
    // Another login learns nothing of this one's run.
    if (!sameSession())
        return;
    if (sayIn)
        sayIn->setText(DialogService::DisplayText(line));
    // The run around this one reads the line from the label and says it with its own.
    if (sayIn && lineGathered())
        return;
    if (pageLeft()) {
        // Said when the user comes back to the page, whatever showed meanwhile.
        if (!form || !form->LayoutForm)
            return;
        QWidget *pageFrame = form->LayoutForm;
        const QString org = orgID, staff = staffID;
        auto once = std::make_shared<QPointer<QObject>>();
        *once = new EventWatcher(pageFrame, {QEvent::Show}, pageFrame, [once, line, org, staff](QEvent *) {
            QObject *watcher = once->data();
            if (!watcher)
                return;
            once->clear();
            watcher->deleteLater();
            // Once the page is in view: the line is about what it shows.
            QTimer::singleShot(0, watcher->parent(), [line, org, staff] {
                TDM *d = DM();
                if (d && d->OrgID == org && d->StaffID == staff)
                    d->ShowMessage(line);
            });
        });
        return;
    }
    // A label of the page says it while the page stays; a page about to close says it first.
    if (!sayIn || work.CloseComing())
        dm->ShowMessage(line);
}

void TPageRun::showProgress()
{
    if (showIn) {
        showIn->setFormat(QStringLiteral("%v/%m"));
        showIn->setRange(0, qMax(tally.Size(), 1));
        showIn->setValue(tally.Handled());
        showIn->show();
        return;
    }
    QWidget *host = form && form->LayoutForm ? form->LayoutForm.data() : page ? page->window() : nullptr;
    if (!host)
        return;
    if (!progressPanel) {
        // Laid over the foot of the page, which is in view whatever the page scrolled to; the
        // page is greyed meanwhile, so nothing below is wanted.
        progressPanel = new QFrame(host);
        progressPanel->setObjectName(QStringLiteral("plRunProgress"));
        progressPanel->setFrameShape(QFrame::Box);
        progressPanel->setAutoFillBackground(true);
        // Only shown: a click or a drop meant for what lies below goes there, to be held or
        // refused with the reason as on the rest of the greyed page.
        progressPanel->setAttribute(Qt::WA_TransparentForMouseEvents);
        auto *row = new QHBoxLayout(progressPanel);
        row->setContentsMargins(8, 4, 8, 4);
        progressText = new QLabel(progressPanel);
        progressText->setObjectName(QStringLiteral("lbRunProgress"));
        progressBar = new QProgressBar(progressPanel);
        progressBar->setObjectName(QStringLiteral("pbRunProgress"));
        progressBar->setFormat(QStringLiteral("%v/%m"));
        row->addWidget(progressText);
        row->addWidget(progressBar, 1);
    }
    progressBar->setRange(0, qMax(tally.Size(), 1));
    progressBar->setValue(tally.Handled());
    const int next = tally.FirstNotReached();
    progressText->setText(QStringLiteral("正在") + tally.Words().verb +
                          (next >= 0 ? QStringLiteral("：") + tally.NameOf(next) : QString()));
    const int width = qMin(host->width() - 24, 520);
    const int height = progressPanel->sizeHint().height();
    progressPanel->setGeometry((host->width() - width) / 2, host->height() - height - 12, width, height);
    progressPanel->show();
    progressPanel->raise();
}
