# Writes OUTPUT, a C++ source holding every layout file of MAPS_DIR as a raw string literal (see
# MapTexts.h). Run with cmake -P at build time, so an edited layout is rebuilt into the game.
file(GLOB _maps RELATIVE ${MAPS_DIR} ${MAPS_DIR}/*.json)
list(SORT _maps)
set(_entries "")
foreach(_m IN LISTS _maps)
  file(READ ${MAPS_DIR}/${_m} _text)
  string(FIND "${_text}" ")nibbetmap\"" _clash)
  if(NOT _clash EQUAL -1)
    message(FATAL_ERROR "${_m} holds the embedding delimiter")
  endif()
  string(APPEND _entries "    {\"${_m}\", R\"nibbetmap(${_text})nibbetmap\"},\n")
endforeach()
set(_source "// Generated from content/levels/maps/*.json by EmbedMaps.cmake; do not edit.
#include \"content/levels/maps/MapTexts.h\"

#include <utility>

namespace {
const std::pair<std::string_view, std::string_view> kMaps[] = {
${_entries}};
}  // namespace

std::string_view MapTexts::Text(std::string_view file) {
    for (const auto& [name, text] : kMaps)
        if (name == file) return text;
    return {};
}

const std::vector<std::string_view>& MapTexts::Files() {
    static const std::vector<std::string_view> files = [] {
        std::vector<std::string_view> out;
        for (const auto& entry : kMaps) out.push_back(entry.first);
        return out;
    }();
    return files;
}
")
# Only a changed text is written, so an unchanged layout does not rebuild the content library.
if(EXISTS ${OUTPUT})
  file(READ ${OUTPUT} _old)
  if(_old STREQUAL _source)
    return()
  endif()
endif()
file(WRITE ${OUTPUT} "${_source}")
