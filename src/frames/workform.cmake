# The skeleton of the work windows.
list(APPEND VSC_FRAMES_SOURCES WorkForm.cpp)
