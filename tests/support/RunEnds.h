#pragma once
// The ways a user ends a page's run while a row is on its way: it goes to its end, the page's ⊠
// is clicked, the window's × is pressed (taken as the main window takes it) or another page is
// shown. The close's question is the caller's to answer.

#include "BusyWork.h"
#include "Meanwhile.h"
#include "QueuedInput.h"
#include "WorkForm.h"

#include <QTest>
#include <QToolButton>
#include <vector>

enum class RunEnd { Done, PageClose, WindowClose, Leave };

inline const std::vector<RunEnd> &AllRunEnds()
{
    static const std::vector<RunEnd> ends{RunEnd::Done, RunEnd::PageClose, RunEnd::WindowClose, RunEnd::Leave};
    return ends;
}

inline const char *RunEndName(RunEnd end)
{
    switch (end) {
    case RunEnd::Done:
        return "done";
    case RunEnd::PageClose:
        return "stopped by the page's close";
    case RunEnd::WindowClose:
        return "stopped by the window's close";
    case RunEnd::Leave:
        return "the page left";
    }
    return "";
}

// Ends the run of the page once started() holds; done tells that it came to it.
inline std::unique_ptr<QTimer> EndRunWhen(RunEnd end, TWorkForm *page, std::function<bool()> started, bool &done)
{
    return RunOnceWhen(
        std::move(started),
        [end, page] {
            switch (end) {
            case RunEnd::Done:
                break;
            case RunEnd::PageClose:
                QueueClick(page->RectBtClose);
                break;
            case RunEnd::WindowClose:
                BusyWork::TakeClose(page->window());
                break;
            case RunEnd::Leave:
                page->LayoutForm->hide();
                break;
            }
        },
        done);
}

// A page left comes back into view, where its run says its line.
inline void ComeBack(TWorkForm *page)
{
    page->LayoutForm->show();
    QTest::qWait(30);
}
