# The data module: session, settings, facade, documents, helpers.
vsc_add_test(test_datamodule
  SOURCES
    ${CMAKE_CURRENT_LIST_DIR}/test_datamodule_session.cpp
    ${CMAKE_CURRENT_LIST_DIR}/test_datamodule_documents.cpp
    ${CMAKE_CURRENT_LIST_DIR}/test_datamodule_helpers.cpp
    ${CMAKE_CURRENT_LIST_DIR}/test_datamodule_sound.cpp
    ${CMAKE_CURRENT_LIST_DIR}/test_call_thread.cpp
  DEPS vsc_cloud
  NEEDS_GUI)
