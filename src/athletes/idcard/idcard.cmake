# The record's ID card and campus card: card readings, the typed number's check, the card menu.
list(APPEND VSC_ATHLETES_SOURCES
  ${CMAKE_CURRENT_LIST_DIR}/AthleteIdCards.cpp)
