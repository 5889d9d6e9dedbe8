# Widgets several pages share: the date box with its calendar, the combo that reports its
# drop-down, the navigation-button grid, the event watchers (header only) and the wheel's rule
# for the boxes on scrolling pages.
list(APPEND VSC_FRAMES_SOURCES DateEdit.cpp ClosePopupCombo.cpp GridButtonPanel.cpp WheelScroll.cpp)
# A double click on a button acts once.
list(APPEND VSC_FRAMES_SOURCES ActionButtons.cpp)
