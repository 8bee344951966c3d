# Writes a C++ source holding the text of the ad settings file (cmake -P).
# Inputs: INPUT (data/ads/ad-settings.txt), OUTPUT (the .cpp to write).
file(READ ${INPUT} hex HEX)
string(REGEX REPLACE "([0-9a-f][0-9a-f])" "'\\\\x\\1'," bytes "${hex}")
set(body "// Generated from data/ads/ad-settings.txt by EmbedAdSettings.cmake; do not edit.\n#include <string_view>\n\nnamespace {\nconstexpr char kText[] = {${bytes} 0};\n} // namespace\n\nstd::string_view ShippedAdSettingsText() { return {kText, sizeof kText - 1}; }\n")
file(WRITE ${OUTPUT}.tmp "${body}")
file(COPY_FILE ${OUTPUT}.tmp ${OUTPUT} ONLY_IF_DIFFERENT)
file(REMOVE ${OUTPUT}.tmp)
