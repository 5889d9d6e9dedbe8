# Widgets several pages share: the date box with its calendar, the combo that reports its
# drop-down, the navigation-button grid, the event watchers (header only), the wheel's rule
# for the boxes on scrolling pages, the scroll box that never cuts a control at its edge and the
# placing of a page's panel over a part of it.
list(APPEND VSC_FRAMES_SOURCES DateEdit.cpp ClosePopupCombo.cpp GridButtonPanel.cpp WheelScroll.cpp ScrollBox.cpp
     PanelOver.cpp)
# A double click on a button acts once.
list(APPEND VSC_FRAMES_SOURCES ActionButtons.cpp)
