# School business requests and registration change requests of the athlete record.
list(APPEND VSC_ATHLETES_SOURCES AthleteRequestRules.cpp UForm_Athlete_Requests.cpp)
