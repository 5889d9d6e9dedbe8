# The data module TDM: session, settings, call facade, documents and helpers.
list(APPEND VSC_CLOUD_SOURCES
  ${CMAKE_CURRENT_LIST_DIR}/DataModule.h
  ${CMAKE_CURRENT_LIST_DIR}/IDCardData.h
  ${CMAKE_CURRENT_LIST_DIR}/DataModule.cpp
  ${CMAKE_CURRENT_LIST_DIR}/DataModuleCalls.cpp
  ${CMAKE_CURRENT_LIST_DIR}/DataModuleDocuments.cpp
  ${CMAKE_CURRENT_LIST_DIR}/DataModuleHelpers.cpp
  ${CMAKE_CURRENT_LIST_DIR}/DataModule_Images.h
  ${CMAKE_CURRENT_LIST_DIR}/DataModule_Images.cpp)
list(APPEND VSC_CLOUD_DEPS vsc_platform)
list(APPEND VSC_CLOUD_SOURCES ${CMAKE_CURRENT_LIST_DIR}/DataModule_Sound.cpp)
