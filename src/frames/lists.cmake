# What list views of several pages share: item roles, item data and the look of their rows.
list(APPEND VSC_FRAMES_SOURCES ListItemData.cpp ListItemDelegate.cpp)
