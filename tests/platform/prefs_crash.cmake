# The preference crash test's child program: platform_tests starts it and kills it mid-save.
# No fork under node, so the wasm build has no child and the test skips itself.
if(NOT EMSCRIPTEN)
  add_executable(prefs_crash_child ${CMAKE_CURRENT_LIST_DIR}/prefs_crash_child.cpp)
  target_link_libraries(prefs_crash_child PRIVATE ringlet_platform)
  add_dependencies(platform_tests prefs_crash_child)
  target_compile_definitions(platform_tests PRIVATE RINGLET_PREFS_CRASH_CHILD="$<TARGET_FILE:prefs_crash_child>")
endif()
