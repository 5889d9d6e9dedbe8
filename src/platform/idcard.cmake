# The ID-card reader layer and its stand-in reader.
list(APPEND VSC_PLATFORM_SOURCES IdCardReader.cpp)
