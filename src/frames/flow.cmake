# A layout that wraps a bar of buttons into rows.
list(APPEND VSC_FRAMES_SOURCES FlowLayout.cpp)
