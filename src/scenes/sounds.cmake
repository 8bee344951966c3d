# The game's synthesised clips; included once by the scenes build (or by the tests that need it).
if(NOT TARGET ringlet_sounds)
  add_library(ringlet_sounds STATIC ${CMAKE_CURRENT_LIST_DIR}/GameSounds.cpp)
  target_link_libraries(ringlet_sounds PUBLIC ringlet_synth)
endif()
