# The system-management window's judge posts and judge-assignment games.
list(APPEND VSC_SETUP_SOURCES JudgeRequests.cpp UForm_Para_Judge.cpp)
