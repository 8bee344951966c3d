# The desktop window host `ringlet-desktop`: GLFW window, OpenGL ES 2.0 renderer, OpenAL sound.
# Included from src/host/CMakeLists.txt, so the program sits next to `ringlet`. GLFW 3 is a
# package scripts/setup.sh installs: without it the configure stops and says so.
find_package(glfw3 REQUIRED)
add_library(ringlet_desktop STATIC desktop/DesktopWindow.cpp desktop/DesktopView.cpp desktop/DesktopApp.cpp)
target_link_libraries(ringlet_desktop PUBLIC ringlet_app_scripts ringlet_render ringlet_gfx ringlet_audio glfw
                      ringlet_third_party)

add_executable(ringlet-desktop desktop/main.cpp)
target_link_libraries(ringlet-desktop PRIVATE ringlet_desktop)
