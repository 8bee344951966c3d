# Writes a C++ source holding the ad settings file read at build time (the settings the game
# starts with, without reading text at every start) and its text (for the tests of the reader).
# The file is read as AdSettings::Parse reads it; where that would name a problem, the build
# stops with it instead of the game logging it at every start.
# Inputs: INPUT (data/ads/ad-settings.txt), OUTPUT (the .cpp to write). (cmake -P)
cmake_policy(SET CMP0057 NEW)
file(READ ${INPUT} text)
file(READ ${INPUT} hex HEX)
string(REGEX REPLACE "([0-9a-f][0-9a-f])" "'\\\\x\\1'," bytes "${hex}")

# The lines go through a CMake list: the characters a list treats as its own stand in for
# others on the way and are put back in the values.
string(ASCII 1 semicolon)
string(ASCII 2 open)
string(ASCII 3 close)
string(REPLACE ";" "${semicolon}" text "${text}")
string(REPLACE "[" "${open}" text "${text}")
string(REPLACE "]" "${close}" text "${text}")
set(text_keys admob.appOpenUnit admob.smallBannerUnit admob.mrecBannerUnit max.sdkKey
              max.interstitialUnit max.rewardedUnit max.bannerUnit max.appOpenUnit
              consent.testDeviceHashedId)
set(is_test true)
foreach(key IN LISTS text_keys)
  set("value_${key}" "")
endforeach()
string(REPLACE "\n" ";" lines "${text}")
set(line_no 0)
foreach(line IN LISTS lines)
  math(EXPR line_no "${line_no} + 1")
  string(FIND "${line}" "#" hash)
  if(NOT hash EQUAL -1)
    string(SUBSTRING "${line}" 0 ${hash} line)
  endif()
  string(REGEX REPLACE "^[ \t\r]+|[ \t\r]+$" "" line "${line}")
  if(line STREQUAL "")
    continue()
  endif()
  string(FIND "${line}" "=" eq)
  if(eq EQUAL -1)
    message(FATAL_ERROR "ad-settings.txt: line ${line_no}: not \"key = value\"")
  endif()
  string(SUBSTRING "${line}" 0 ${eq} key)
  math(EXPR after "${eq} + 1")
  string(SUBSTRING "${line}" ${after} -1 value)
  string(REGEX REPLACE "^[ \t\r]+|[ \t\r]+$" "" key "${key}")
  string(REGEX REPLACE "^[ \t\r]+|[ \t\r]+$" "" value "${value}")
  if(key IN_LIST text_keys)
    set("value_${key}" "${value}")
  elseif(key STREQUAL "admob.isTest")
    if(NOT value STREQUAL "true" AND NOT value STREQUAL "false")
      message(FATAL_ERROR "ad-settings.txt: line ${line_no}: admob.isTest takes true or false")
    endif()
    set(is_test ${value})
  else()
    string(REPLACE "${semicolon}" ";" key "${key}")
    message(FATAL_ERROR "ad-settings.txt: line ${line_no}: unknown key ${key}")
  endif()
endforeach()
if(NOT "${value_consent.testDeviceHashedId}" MATCHES "^[0-9a-fA-F]+$")
  message(FATAL_ERROR "ad-settings.txt: consent.testDeviceHashedId must be 32 hexadecimal digits")
endif()
string(LENGTH "${value_consent.testDeviceHashedId}" hashed_length)
if(NOT hashed_length EQUAL 32)
  message(FATAL_ERROR "ad-settings.txt: consent.testDeviceHashedId must be 32 hexadecimal digits")
endif()

set(fields "")
foreach(key IN LISTS text_keys)
  set(v "${value_${key}}")
  string(REPLACE "${semicolon}" ";" v "${v}")
  string(REPLACE "${open}" "[" v "${v}")
  string(REPLACE "${close}" "]" v "${v}")
  string(REPLACE "\\" "\\\\" v "${v}")
  string(REPLACE "\"" "\\\"" v "${v}")
  string(APPEND fields "    \"${v}\",\n")
endforeach()

set(body "// Generated from data/ads/ad-settings.txt by EmbedAdSettings.cmake; do not edit.\n\
#include <string_view>\n\n#include \"ads/AdSettings.h\"\n\n\
namespace {\nconstexpr char kText[] = {${bytes} 0};\n} // namespace\n\n\
std::string_view ShippedAdSettingsText() { return {kText, sizeof kText - 1}; }\n\n\
const AdSettings& ShippedAdSettings() {\n\
    // isTest, then the texts in the order of AdSettings.\n\
    static const AdSettings settings{\n    ${is_test},\n${fields}    };\n\
    return settings;\n}\n")
file(WRITE ${OUTPUT}.tmp "${body}")
file(COPY_FILE ${OUTPUT}.tmp ${OUTPUT} ONLY_IF_DIFFERENT)
file(REMOVE ${OUTPUT}.tmp)
