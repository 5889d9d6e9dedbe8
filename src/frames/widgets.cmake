# Widgets several pages share: the date box with its calendar, the combo that reports its
# drop-down, the navigation-button grid and the event watchers (header only).
list(APPEND VSC_FRAMES_SOURCES DateEdit.cpp ClosePopupCombo.cpp GridButtonPanel.cpp)
