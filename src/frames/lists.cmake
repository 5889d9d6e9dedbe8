# What list views of several pages share: item roles, item data, the look of their rows, their row
# menus and tree rows that wrap their captions.
list(APPEND VSC_FRAMES_SOURCES ListItemData.cpp ListItemDelegate.cpp WholeRows.cpp NodeMenu.cpp WrappedTreeRows.cpp)
