# A record's pictures, linked data (resumes, training, research), commands, period and rights.
list(APPEND VSC_STAFF_SOURCES
  UForm_Staff_Linked.cpp UForm_Staff_Photos.cpp UForm_Staff_Resume.cpp UForm_Staff_Training.cpp
  UForm_Staff_Rights.cpp StaffLinkedWidgets.cpp StaffLinkedRequests.cpp StaffRightsRequests.cpp)
