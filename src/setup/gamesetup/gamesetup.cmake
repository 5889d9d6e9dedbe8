# Competition setup: the page and its game tree, its parameter panels, loaders and editors, and
# their tables.
list(APPEND VSC_SETUP_SOURCES
  ${CMAKE_CURRENT_LIST_DIR}/FieldGrid.cpp ${CMAKE_CURRENT_LIST_DIR}/GameParaTables.cpp
  ${CMAKE_CURRENT_LIST_DIR}/ParaGameSetup.h ${CMAKE_CURRENT_LIST_DIR}/GameSetup.cpp
  ${CMAKE_CURRENT_LIST_DIR}/GameSetup_Tree.cpp
  ${CMAKE_CURRENT_LIST_DIR}/GameSetup_Loaders.cpp ${CMAKE_CURRENT_LIST_DIR}/GameSetup_Editors.cpp)
