# The script commands and state dump of the game's layers for the headless host (ringlet_script_hooks,
# picked up by the `ringlet` executable when it exists).
if(TARGET ringlet_scenes)
  add_library(ringlet_script_hooks STATIC
    ${CMAKE_CURRENT_LIST_DIR}/AdScriptCommands.cpp ${CMAKE_CURRENT_LIST_DIR}/LevelStateDump.cpp
    ${CMAKE_CURRENT_LIST_DIR}/MenuScriptCommands.cpp ${CMAKE_CURRENT_LIST_DIR}/MetaScriptHooks.cpp)
  target_include_directories(ringlet_script_hooks PUBLIC ${PROJECT_SOURCE_DIR}/src)
  target_link_libraries(ringlet_script_hooks PUBLIC ringlet_scenes ringlet_ads ringlet_runner)
endif()
