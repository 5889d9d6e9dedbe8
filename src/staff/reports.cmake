# Printouts through the report library and the batch import from a pasted table.
list(APPEND VSC_STAFF_SOURCES UForm_Staff_Reports.cpp StaffReportSql.cpp UForm_Staff_Import.cpp)
