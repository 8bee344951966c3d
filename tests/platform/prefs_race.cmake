# The two-copies test's child program: platform_tests starts two games and a reader on one file.
# No processes under node: the wasm build has no child and the test skips itself.
if(NOT EMSCRIPTEN)
  add_executable(prefs_race_child ${CMAKE_CURRENT_LIST_DIR}/prefs_race_child.cpp)
  target_link_libraries(prefs_race_child PRIVATE ringlet_platform)
  add_dependencies(platform_tests prefs_race_child)
  target_compile_definitions(platform_tests PRIVATE RINGLET_PREFS_RACE_CHILD="$<TARGET_FILE:prefs_race_child>")
endif()
