#pragma once
// What a write that names nothing itself is about, so that the words of its unknown outcome and
// the question before it goes again name what to check (OutcomeWords.h): what the user sees now.

#include <QString>
#include <functional>

class QWidget;
class TWorkForm;

// What a write sent from the page is about: the record the page shows, else the node or row it
// highlights, the user's own choice first, a tree's node (with the nodes above it) before a row,
// the later choice before the earlier. Empty: nothing to name.
QString WritesAbout(const TWorkForm &page);
// The same for what the user sees now: the page in view, else a window that names what it shows.
QString WritesAboutInView();
// A window that is no page (the login window) names what it shows, for the writes sent while it
// is in view.
void NameWritesOf(QWidget *window, std::function<QString()> shows);
