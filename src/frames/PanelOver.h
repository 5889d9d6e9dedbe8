#pragma once
// A page's own panel shown over a part of the page, as the photo frame's host is over the record:
// as large as that part, or as its controls need where that is more, kept inside the page, drawn
// opaque and raised, so that nothing of what lies under it shows through or takes its clicks.

class QWidget;

void ShowPanelOver(QWidget *panel, const QWidget *area);
