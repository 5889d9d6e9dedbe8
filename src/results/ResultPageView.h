#pragma once
// A topic of the results window reaches its page only through this view, and only what it names; it owns the rest.
// A topic never reaches another topic's widgets, nor the page class: what two topics share is named here.
// A new topic: its block at the end of this class, its answers in TFrmResult; the page makes it (AddTopic).
//
// Named here: the game and the on-site item on screen, the page's results client, its title and the page switch.

#include <QString>
#include <QStringList>

class QWidget;
class ShownEntries;
class TSQLServerFunc;

// The current on-site item: the schedule, heat and round the page has open, with its titles.
struct OnSiteItemFacts
{
    int scheduleId = -1;
    int matchId = -1;
    int roundNo = 0;
    int docType = 0;
    int heatNo = -1;
    int lapNo = 0;
    int trialNo = 0;
    QString gameName, sportName, matchName, eventTitle, round;
};

class TResultPageView
{
public:
    // The item the on-site page shows now.
    virtual OnSiteItemFacts ShownOnSiteItem() const = 0;
    // The on-site page's results client, bound to the game and sport on screen.
    virtual TSQLServerFunc &OnSiteResults() = 0;

    // The game the window was opened for (0 or less for none) and its name.
    virtual int CurrentGameID() const = 0;
    virtual QString CurrentGameName() const = 0;

    // The page itself: the owner of a topic's menus, and what a topic repaints at once.
    virtual QWidget *PageWidget() = 0;
    // The page's entries: a topic holds each entry panel it fills here and says when it filled it;
    // the page's gate (its end, and whatever a topic replaces) reads them back.
    virtual ShownEntries &PageEntries() = 0;
    // Brings one of the page's tabs to the front.
    virtual void ShowPage(QWidget *page) = 0;
    // The text of the page's title line.
    virtual void SetTitleText(const QString &text) = 0;

    // ---- coach plans ----
    // The page's access mode: 3 manages, 4 only looks.
    virtual int PageAccessMode() const = 0;
    // The page's own title for the page in front, with a sub-title in it (empty for none).
    virtual void SetFormTitle(const QString &subTitle) = 0;
    // Opens a document the service sent or named; false (and the user told) when it cannot.
    virtual bool OpenDocument(const QString &target) = 0;

    // ---- on-site page ----
    // The LED panel beside the result grid: its screen settings read again, its screen drawn
    // again, its screen shown.
    virtual void LoadLedSettings() = 0;
    virtual void DrawLed() = 0;
    virtual void ShowLedScreen() = 0;
    // The sport the schedule editors work on, shared with the result-document page.
    virtual QString EditorSport() const = 0;
    virtual void SetEditorSport(const QString &sportID) = 0;
    // The tree level of schedule items, shared with the result-document page.
    virtual void SetScheduleLevel(int level) = 0;
    // The ids of the sports in the page's sport box, in its order, shared with the result-document page.
    virtual QStringList &SportIDList() = 0;

protected:
    ~TResultPageView() = default;
};
