# Spreadsheet rows, the face-recognition API and the file downloader.
list(APPEND VSC_CLOUD_CORE_SOURCES Interface_Excel.cpp Interface_Face.cpp DownloadFile.h DownloadFile.cpp)
# The workbook reader (platform/, Qt Core only).
list(APPEND VSC_CLOUD_CORE_DEPS vsc_workbook)
# The data module's face members.
list(APPEND VSC_CLOUD_SOURCES ${CMAKE_CURRENT_LIST_DIR}/DataModule_Face.cpp)
# The login's writes of unknown outcome and their record.
list(APPEND VSC_CLOUD_CORE_SOURCES LostWrites.h LostWrites.cpp)
# The wait on a reply, with its sign and the user's input rules.
list(APPEND VSC_CLOUD_CORE_SOURCES ReplyWait.cpp)
# The words of a write's outcome: the one place that says how a write ended.
list(APPEND VSC_CLOUD_CORE_SOURCES OutcomeWords.h OutcomeWords.cpp)
