# The sports-school window: the list rows deleted, lists extended from the athletes, the details saved.
list(APPEND VSC_SETUP_SOURCES UForm_SchoolPara_Details.cpp)
