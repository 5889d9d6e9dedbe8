# The skeleton of the work windows.
list(APPEND VSC_FRAMES_SOURCES WorkForm.cpp)
# What a page's entry panels show, and the one question before anything replaces them.
list(APPEND VSC_FRAMES_SOURCES ShownEntries.cpp)
# Long work of a page: input dropped while it runs, its closes asked.
list(APPEND VSC_FRAMES_SOURCES BusyWork.cpp)
# A page's run of cloud calls: its session taken once, its end when the page is left.
list(APPEND VSC_FRAMES_SOURCES PageRun.cpp)
# What a run did with each of its rows, in its page's words.
list(APPEND VSC_FRAMES_SOURCES RunTally.cpp)
# How pages reach the main window.
list(APPEND VSC_FRAMES_SOURCES FormHost.cpp)
list(APPEND VSC_FRAMES_DEPS vsc_platform)
# The one report-call helper.
list(APPEND VSC_FRAMES_SOURCES ReportCall.cpp)
# The fingerprint module's window, owned by the page that opens it.
list(APPEND VSC_FRAMES_SOURCES ModuleWindows.cpp)
list(APPEND VSC_FRAMES_DEPS vsc_cloud)
# A double click on a drop-down box that runs its action instead of opening the list.
list(APPEND VSC_FRAMES_SOURCES ComboDoubleClick.cpp)
# The buttons' pictures from the shared image list.
list(APPEND VSC_FRAMES_SOURCES ButtonImages.cpp)
# The sign of a wait on the service: it puts itself in place on every application with windows
# as it is created, so it is linked whole into whatever links the frames.
vsc_add_library(vsc_wait_sign SOURCES ServiceWaitSign.cpp DEPS vsc_cloud_core Qt6::Widgets)
list(APPEND VSC_FRAMES_DEPS "$<LINK_LIBRARY:WHOLE_ARCHIVE,vsc_wait_sign>")
