# The sports-school window: the window and its schools, and the parameter lists with their adds.
list(APPEND VSC_SETUP_SOURCES SchoolParaRequests.cpp UForm_SchoolPara_Lists.cpp UForm_SchoolPara_Adds.cpp)
