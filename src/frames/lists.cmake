# What list views of several pages share: item roles, item data, the look of their rows and
# tree rows that wrap their captions.
list(APPEND VSC_FRAMES_SOURCES ListItemData.cpp ListItemDelegate.cpp WrappedTreeRows.cpp)
