# Autoplay of the shipped levels through the real game (a test and a speed figure).
add_library(ringlet_autoplay STATIC ${CMAKE_CURRENT_LIST_DIR}/Autoplay.cpp)
target_link_libraries(ringlet_autoplay PUBLIC ringlet_headless ringlet_app)
add_executable(autoplay ${CMAKE_CURRENT_LIST_DIR}/main.cpp)
target_link_libraries(autoplay PRIVATE ringlet_autoplay)
if(EMSCRIPTEN)
  target_link_options(autoplay PRIVATE ${RINGLET_WASM_TEST_LINK})
endif()
