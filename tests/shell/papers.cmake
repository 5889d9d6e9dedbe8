# One person's papers printed by the real report library from the demo rules, as a demo user
# asks for them. It runs from bin/, beside the library and the settings file the library signs with.
if(TARGET Paginex)
  vsc_add_test(test_person_papers
    SOURCES ${CMAKE_CURRENT_LIST_DIR}/test_person_papers.cpp
    DEPS vsc_shell vsc_staff vsc_athletes vsc_report_api
    NEEDS_GUI)
  target_include_directories(test_person_papers PRIVATE ${PROJECT_SOURCE_DIR}/tests/shell ${PROJECT_SOURCE_DIR}/tests/cloud)
  add_dependencies(test_person_papers Paginex)
  target_compile_definitions(test_person_papers PRIVATE
    "VSC_PROGRAM_BIN_DIR=\"${CMAKE_BINARY_DIR}/bin\""
    "VSC_ARTEFACT_DIR=\"${CMAKE_BINARY_DIR}/artefacts\""
    "VSC_DEMO_RULES=\"${PROJECT_SOURCE_DIR}/config/demo-rules\"")
  set_target_properties(test_person_papers PROPERTIES RUNTIME_OUTPUT_DIRECTORY ${CMAKE_BINARY_DIR}/bin)
endif()
# Papers as a reader gets them from the real report library: the approval count tables from the
# games page, and the demo school's coach lists whose dates and ID numbers stay whole.
if(TARGET Paginex)
  vsc_add_test(test_paper_pdfs
    SOURCES ${CMAKE_CURRENT_LIST_DIR}/test_approval_count_pdf.cpp ${CMAKE_CURRENT_LIST_DIR}/test_paper_dates_pdf.cpp
    DEPS vsc_shell vsc_games vsc_athletes vsc_report_api
    NEEDS_GUI)
  target_include_directories(test_paper_pdfs PRIVATE ${PROJECT_SOURCE_DIR}/tests/shell ${PROJECT_SOURCE_DIR}/tests/cloud)
  add_dependencies(test_paper_pdfs Paginex)
  target_compile_definitions(test_paper_pdfs PRIVATE
    "VSC_PROGRAM_BIN_DIR=\"${CMAKE_BINARY_DIR}/bin\""
    "VSC_ARTEFACT_DIR=\"${CMAKE_BINARY_DIR}/artefacts\""
    "VSC_DEMO_RULES=\"${PROJECT_SOURCE_DIR}/config/demo-rules\"")
  set_target_properties(test_paper_pdfs PROPERTIES RUNTIME_OUTPUT_DIRECTORY ${CMAKE_BINARY_DIR}/bin)
endif()
