# The drawing layer: ports on images, SVG and PDF files, windows and printers.
vek_test(port_test QT_MAIN SOURCES
  ${CMAKE_CURRENT_LIST_DIR}/port_test.cpp
  ${CMAKE_CURRENT_LIST_DIR}/text_test.cpp
  ${CMAKE_CURRENT_LIST_DIR}/printer_test.cpp
  ${CMAKE_CURRENT_LIST_DIR}/sample_test.cpp
  LIBS vek_views Qt6::Svg)
