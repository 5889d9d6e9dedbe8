# Sound playback of the data module.
find_package(Qt6 REQUIRED COMPONENTS Multimedia GLOBAL)
list(APPEND VSC_LISTS_SOURCES DataModule_Sound.cpp)
list(APPEND VSC_LISTS_DEPS Qt6::Multimedia)
