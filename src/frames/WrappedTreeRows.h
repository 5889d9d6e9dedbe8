#pragma once
// Trees in a narrow column: a long caption wraps within its node, the row as tall as the wrapped
// text, instead of being cut or scrolling the tree sideways.

class QTreeView;

// The tree's one column fills its width and never scrolls sideways; each row is at least
// minRowHeight tall (0: as the text needs).
void WrapTreeRows(QTreeView *tree, int minRowHeight = 0);
