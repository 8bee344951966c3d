# The desktop window host `ringlet-desktop`: GLFW window, OpenGL ES 2.0 renderer, OpenAL sound.
# Included from src/host/CMakeLists.txt, so the program sits next to `ringlet`.
find_package(glfw3 QUIET)
if(TARGET ringlet_gfx AND TARGET ringlet_audio AND TARGET ringlet_render AND TARGET ringlet_scenes AND glfw3_FOUND)
  add_library(ringlet_desktop STATIC desktop/DesktopOptions.cpp desktop/DesktopWindow.cpp desktop/DesktopView.cpp
              desktop/DesktopApp.cpp)
  target_link_libraries(ringlet_desktop PUBLIC ringlet_headless_app ringlet_render ringlet_gfx ringlet_looks ringlet_audio glfw
                        ringlet_third_party)

  add_executable(ringlet-desktop desktop/main.cpp headless/GameHooks.cpp game/SaveNotice.cpp)
  target_link_libraries(ringlet-desktop PRIVATE ringlet_desktop ringlet_scenes)
  if(TARGET ringlet_script_hooks)
    target_compile_definitions(ringlet-desktop PRIVATE RINGLET_GAME_SCRIPT_HOOKS=1)
    target_link_libraries(ringlet-desktop PRIVATE ringlet_script_hooks)
  endif()
else()
  message(STATUS "ringlet-desktop is not built: it needs GLFW 3, GLESv2, OpenAL and the game's scenes")
endif()
