# The advertising objects of the scenes (ringlet_ad_objects); included by the menu and scenes
# builds, or by the tests that need it.
if(NOT TARGET ringlet_ad_objects)
  add_library(ringlet_ad_objects STATIC ${CMAKE_CURRENT_LIST_DIR}/AdObjects.cpp)
  target_include_directories(ringlet_ad_objects PUBLIC ${PROJECT_SOURCE_DIR}/src)
  target_link_libraries(ringlet_ad_objects PUBLIC ringlet_meta ringlet_ads ringlet_looks)
endif()
