# The system-management window's judge posts and judge-assignment games.
list(APPEND VSC_SETUP_SOURCES ${CMAKE_CURRENT_LIST_DIR}/JudgeRequests.cpp ${CMAKE_CURRENT_LIST_DIR}/ParaJudgePages.cpp)
