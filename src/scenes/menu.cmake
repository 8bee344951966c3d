# The main menu scene's builder; included once by the scenes build (or by the tests that need it).
include(${CMAKE_CURRENT_LIST_DIR}/adobjects.cmake)
if(NOT TARGET ringlet_menu)
  add_library(ringlet_menu STATIC ${CMAKE_CURRENT_LIST_DIR}/MenuScene.cpp ${CMAKE_CURRENT_LIST_DIR}/MenuMap.cpp
              ${CMAKE_CURRENT_LIST_DIR}/MetaPanels.cpp ${CMAKE_CURRENT_LIST_DIR}/LifeSystemView.cpp)
  target_link_libraries(ringlet_menu PUBLIC ringlet_meta ringlet_ads ringlet_ad_objects ringlet_looks)
endif()
