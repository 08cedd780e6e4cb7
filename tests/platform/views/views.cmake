# The window layer: main windows, menus, dialogs and controls, keys and the
# mouse, the Qt user interface and the playback of scripts.
vek_test(views_test QT_MAIN SOURCES
  ${CMAKE_CURRENT_LIST_DIR}/keycodes_test.cpp
  ${CMAKE_CURRENT_LIST_DIR}/window_test.cpp
  ${CMAKE_CURRENT_LIST_DIR}/dialog_test.cpp
  ${CMAKE_CURRENT_LIST_DIR}/playback_test.cpp
  ${CMAKE_CURRENT_LIST_DIR}/qtuser_test.cpp
  LIBS vek_views)
target_compile_definitions(views_test PRIVATE
  VEK_SNAP_DIR="${CMAKE_CURRENT_BINARY_DIR}/snaps")
# The program a followed start runs.
add_dependencies(views_test vek_test_child)

# A small program driven by playback scripts: a correct script ends it with
# status 0, a wrong one with status 3.
add_executable(views_demo ${CMAKE_CURRENT_LIST_DIR}/demo_app.cpp)
target_link_libraries(views_demo PRIVATE vek_views)
foreach(run IN ITEMS ok:0 wrong:3 unused:3)
  string(REPLACE ":" ";" parts ${run})
  list(GET parts 0 script)
  list(GET parts 1 status)
  add_test(NAME views_demo_${script}
    COMMAND ${CMAKE_COMMAND}
      -DPROGRAM=$<TARGET_FILE:views_demo>
      -DSCRIPT=${CMAKE_CURRENT_LIST_DIR}/scripts/demo_${script}.txt
      -DSTATUS=${status}
      -DWORK=${CMAKE_CURRENT_BINARY_DIR}/demo_${script}
      -P ${CMAKE_CURRENT_LIST_DIR}/run_demo.cmake)
endforeach()
