# QR pictures of the data module.
list(APPEND VSC_LISTS_SOURCES ${CMAKE_CURRENT_LIST_DIR}/DataModule_Qr.cpp)
