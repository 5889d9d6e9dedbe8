# The photo and camera frame and the ID-card reader frame.
# GLOBAL: every folder that links the frames must see the multimedia targets.
find_package(Qt6 REQUIRED COMPONENTS Multimedia GLOBAL)
list(APPEND VSC_FRAMES_SOURCES
  Frame_ImageProcess.cpp Frame_ImageProcess_Camera.cpp
  IDCardFmx.cpp IDCardFmx_Actions.cpp)
list(APPEND VSC_FRAMES_DEPS Qt6::Multimedia vsc_cloud vsc_platform)
# The stand-in reader's demo card, beside the settings file that can name it.
foreach(demo card.json photo.jpg)
  configure_file(${PROJECT_SOURCE_DIR}/config/idcard-demo/${demo} ${CMAKE_BINARY_DIR}/bin/idcard-demo/${demo} COPYONLY)
endforeach()
