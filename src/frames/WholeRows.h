#pragma once
// How wide a record list's rows must be for its look to draw every column of every row whole
// (glyph and button included): what a page gives the list when it has room to spare.

class QAbstractItemView;
class ListItemDelegate;

int WholeRowsWidth(const QAbstractItemView *view, const ListItemDelegate *look);
