# The page: context, layout, sports, athletes, events, the row panel, the commands that write
# entries, staff and judges; requests and rules.
list(APPEND VSC_ENTRIES_SOURCES
  ${CMAKE_CURRENT_LIST_DIR}/UForm_Entry.cpp
  ${CMAKE_CURRENT_LIST_DIR}/UForm_Entry_Layout.cpp
  ${CMAKE_CURRENT_LIST_DIR}/UForm_Entry_Sports.cpp
  ${CMAKE_CURRENT_LIST_DIR}/UForm_Entry_Athlete.cpp
  ${CMAKE_CURRENT_LIST_DIR}/UForm_Entry_Commands.cpp
  ${CMAKE_CURRENT_LIST_DIR}/UForm_Entry_Details.cpp
  ${CMAKE_CURRENT_LIST_DIR}/UForm_Entry_Certificate.cpp
  ${CMAKE_CURRENT_LIST_DIR}/UForm_Entry_Lists.cpp
  ${CMAKE_CURRENT_LIST_DIR}/UForm_Entry_Staff.cpp
  ${CMAKE_CURRENT_LIST_DIR}/EntryWidgets.cpp
  ${CMAKE_CURRENT_LIST_DIR}/EntryRequests.cpp
  ${CMAKE_CURRENT_LIST_DIR}/EntrySql.cpp
  ${CMAKE_CURRENT_LIST_DIR}/EntryRules.cpp)
list(APPEND VSC_ENTRIES_DEPS vsc_cloud Qt6::Widgets)
