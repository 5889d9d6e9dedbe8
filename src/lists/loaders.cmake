# Shared list loaders, uploads, logos and verification flags of the data module.
list(APPEND VSC_LISTS_SOURCES
  ${CMAKE_CURRENT_LIST_DIR}/ListsSql.cpp
  ${CMAKE_CURRENT_LIST_DIR}/ListsShared.cpp
  ${CMAKE_CURRENT_LIST_DIR}/DataModule_Trees.cpp
  ${CMAKE_CURRENT_LIST_DIR}/DataModule_CoachTrees.cpp
  ${CMAKE_CURRENT_LIST_DIR}/DataModule_DocLists.cpp
  ${CMAKE_CURRENT_LIST_DIR}/DataModule_Uploads.cpp
  ${CMAKE_CURRENT_LIST_DIR}/DataModule_Logos.cpp
  ${CMAKE_CURRENT_LIST_DIR}/DataModule_Flags.cpp)
list(APPEND VSC_LISTS_DEPS vsc_cloud_core Qt6::Widgets)
