# What list views of several pages share: item roles and item data.
list(APPEND VSC_FRAMES_SOURCES ListItemData.cpp)
