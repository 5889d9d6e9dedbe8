# Display frames: the editable grid, the LED screen frame, the QR encoder and the shared table model.
list(APPEND VSC_FRAMES_SOURCES
  Frame_LED.cpp
  Frame_LED_Preview.cpp
  Frame_LED_Show.cpp
  Frame_LED_Template.cpp
  Frame_StringGrid.cpp
  JsonTableModel.cpp
  QR_Encode.cpp)
list(APPEND VSC_FRAMES_DEPS vsc_platform vsc_simpleini)
