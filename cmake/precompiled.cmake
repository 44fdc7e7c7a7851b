# Nearly every file parses the standard library and GLM before a line of its own; the tests add GoogleTest.
# Parsed once per build tree and reused by every target, they stop being most of a rebuild's time. The list
# holds only headers that rarely change and that many files use: a header of ours here would rebuild the
# world on every edit of it.
set(VELMORA_PCH_HEADERS
  <algorithm> <array> <cmath> <cstddef> <cstdint> <cstdio> <filesystem> <functional> <map> <memory>
  <optional> <string> <string_view> <unordered_map> <utility> <vector>
  <glm/glm.hpp> <glm/gtc/quaternion.hpp>)


# Every target that reuses a precompiled header must compile with the donor's options, so the donors take the
# same warnings as our own code; -Winvalid-pch makes a header that is silently parsed again show.
function(velmora_pch_donor name)
  cmake_parse_arguments(ARG "" "" "HEADERS;DEPS" ${ARGN})
  add_library(${name} STATIC ${PROJECT_SOURCE_DIR}/cmake/precompiled.cpp)
  target_compile_options(${name} PRIVATE ${VELMORA_WARNINGS})
  target_link_libraries(${name} PRIVATE ${ARG_DEPS})
  if(VELMORA_PCH)
    target_precompile_headers(${name} PRIVATE ${VELMORA_PCH_HEADERS} ${ARG_HEADERS})
  endif()
endfunction()

velmora_pch_donor(velmora_pch DEPS glm::glm)

function(velmora_use_pch target donor)
  if(VELMORA_PCH)
    target_precompile_headers(${target} REUSE_FROM ${donor})
    target_compile_options(${target} PRIVATE -Winvalid-pch)
  endif()
endfunction()
