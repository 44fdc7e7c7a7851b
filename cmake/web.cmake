# The browser build: included after the project() of the top-level CMakeLists through CMAKE_PROJECT_INCLUDE, so
# the desktop's own build files stay as they are. scripts/build-web.sh configures it:
#   emcmake cmake -S . -B build/web-build -DCMAKE_PROJECT_INCLUDE=cmake/web.cmake -DVELMORA_WEB_PREFIX=<deps>
# Its libraries come from VELMORA_WEB_PREFIX (Debian's sources built for wasm), never from the desktop's /usr.
include_guard(GLOBAL)

if(NOT EMSCRIPTEN)
  message(FATAL_ERROR "cmake/web.cmake is for the browser build: configure it with emcmake")
endif()
enable_language(C)

set(VELMORA_WEB_PREFIX "" CACHE PATH "where scripts/build-web.sh installed the libraries built for wasm")
set(VELMORA_WEB_OUT "${CMAKE_BINARY_DIR}/site" CACHE PATH "where the page, its script, wasm and data go")
list(APPEND CMAKE_FIND_ROOT_PATH "${VELMORA_WEB_PREFIX}")
list(APPEND CMAKE_PREFIX_PATH "${VELMORA_WEB_PREFIX}")
# The toolchain points pkg-config at the compiler's sysroot; our libraries' files are in the prefix.
set(ENV{PKG_CONFIG_LIBDIR} "${VELMORA_WEB_PREFIX}/lib/pkgconfig:${VELMORA_WEB_PREFIX}/share/pkgconfig")
set(ENV{PKG_CONFIG_PATH} "")

# The compiler's libc++ may lack parts of C++20 the game uses: <coroutine> (it has std::experimental's), the
# floating-point <charconv> and std::bit_cast. The platform layer's stand-in for each is put on the include path
# only where a check finds the part missing.
include(CheckCXXSourceCompiles)
set(CMAKE_REQUIRED_FLAGS "-std=c++20")
check_cxx_source_compiles("#include <coroutine>\nint main() { std::coroutine_handle<> h; return h ? 1 : 0; }"
  VELMORA_WEB_HAS_COROUTINE)
check_cxx_source_compiles(
  "#include <charconv>\nint main() { char t[32]; float f = 0; std::from_chars(t, t, f); return std::to_chars(t, t + 32, 1.5f).ptr == t; }"
  VELMORA_WEB_HAS_FLOAT_CHARCONV)
check_cxx_source_compiles("#include <bit>\nint main() { return std::bit_cast<int>(1.0f) == 0; }" VELMORA_WEB_HAS_BIT_CAST)
unset(CMAKE_REQUIRED_FLAGS)
foreach(part COROUTINE FLOAT_CHARCONV BIT_CAST)
  if(NOT VELMORA_WEB_HAS_${part})
    string(TOLOWER "${part}" folder)
    string(REPLACE "float_" "" folder "${folder}")
    string(REPLACE "bit_cast" "bit" folder "${folder}")
    add_compile_options("SHELL:-isystem ${CMAKE_SOURCE_DIR}/engine/platform/web/std_${folder}")
  endif()
endforeach()
if(NOT VELMORA_WEB_HAS_COROUTINE)
  # The stand-in is exactly what this warning asks for once the library moves on.
  add_compile_options(-Wno-deprecated-experimental-coroutine)
endif()

# Clang lowers the sequences' symmetric transfer between coroutines to tail calls, which every current browser runs.
# The data loaders report broken files by throwing, so exceptions are caught in the page as on the desktop.
add_compile_options(-mtail-call -fexceptions)
add_link_options(-mtail-call -fexceptions)

# Built after the whole tree is read, when the desktop's targets exist.
cmake_language(DEFER DIRECTORY "${CMAKE_SOURCE_DIR}" CALL _velmora_web_page)

function(_velmora_web_page)
  # The desktop executable and its window loop are not for the page.
  set_target_properties(velmora PROPERTIES EXCLUDE_FROM_ALL ON)

  file(GLOB platform_sources CONFIGURE_DEPENDS "${CMAKE_SOURCE_DIR}/engine/platform/web/*.cpp")
  add_library(engine_web STATIC ${platform_sources})
  target_include_directories(engine_web PUBLIC ${CMAKE_SOURCE_DIR})
  target_compile_options(engine_web PRIVATE ${VELMORA_WARNINGS})
  target_link_libraries(engine_web PUBLIC engine_platform engine_store engine_core)

  file(GLOB page_sources CONFIGURE_DEPENDS "${CMAKE_SOURCE_DIR}/app/web/*.cpp")
  add_executable(velmora_web ${page_sources})
  set_target_properties(velmora_web PROPERTIES OUTPUT_NAME velmora SUFFIX ".js"
    RUNTIME_OUTPUT_DIRECTORY "${VELMORA_WEB_OUT}")
  target_compile_options(velmora_web PRIVATE ${VELMORA_WARNINGS})
  target_link_libraries(velmora_web PRIVATE velmora_app engine_web)

  # What the page's file system holds from the start: the game data, and the fonts at the paths the desktop's
  # Debian packages give them (the first face of each script only). Commentary is fetched when first spoken.
  set(fonts /usr/share/fonts/truetype/dejavu/DejaVuSans-Bold.ttf)
  foreach(script Devanagari Bengali Tamil Telugu)
    list(APPEND fonts /usr/share/fonts/truetype/noto/NotoSans${script}-Bold.ttf)
  endforeach()
  set(preload "SHELL:--preload-file ${CMAKE_SOURCE_DIR}/assets@/velmora/assets")
  foreach(font ${fonts})
    list(APPEND preload "SHELL:--preload-file ${font}@${font}")
  endforeach()
  target_link_options(velmora_web PRIVATE
    ${preload}
    "SHELL:-s USE_WEBGL2=1" "SHELL:-s MIN_WEBGL_VERSION=2" "SHELL:-s MAX_WEBGL_VERSION=2"
    "SHELL:-s ALLOW_MEMORY_GROWTH=1" "SHELL:-s INITIAL_MEMORY=134217728"
    "SHELL:-s FORCE_FILESYSTEM=1" "SHELL:-s ENVIRONMENT=web" "SHELL:-s EXIT_RUNTIME=0"
    "SHELL:-s EXPORTED_RUNTIME_METHODS=['FS','ENV','ccall']"
        "SHELL:--js-library ${CMAKE_SOURCE_DIR}/web/library_velmora.js"
    "SHELL:-s DEFAULT_LIBRARY_FUNCS_TO_INCLUDE=['velmora_sdl_imports']"
    -lidbfs.js
    "SHELL:--pre-js ${CMAKE_SOURCE_DIR}/web/pre.js")
  # The data is packed at the link: a changed layout or table must link the page again.
  file(GLOB_RECURSE packed_assets CONFIGURE_DEPENDS "${CMAKE_SOURCE_DIR}/assets/*")
  set_property(TARGET velmora_web APPEND PROPERTY LINK_DEPENDS "${CMAKE_SOURCE_DIR}/web/pre.js"
    "${CMAKE_SOURCE_DIR}/web/library_velmora.js" ${packed_assets})

  # The page itself.
  add_custom_command(OUTPUT "${VELMORA_WEB_OUT}/index.html"
    COMMAND ${CMAKE_COMMAND} -E copy "${CMAKE_SOURCE_DIR}/web/index.html" "${VELMORA_WEB_OUT}/index.html"
    DEPENDS "${CMAKE_SOURCE_DIR}/web/index.html")
  # The commentary, each language in a package of its own, fetched when first spoken (scripts/web-commentary.sh).
  get_target_property(spoken_dir velmora BINARY_DIR)
  add_custom_command(OUTPUT "${VELMORA_WEB_OUT}/commentary.stamp"
    COMMAND bash "${CMAKE_SOURCE_DIR}/scripts/web-commentary.sh" "${spoken_dir}/commentary" "${VELMORA_WEB_OUT}"
      "${CMAKE_BINARY_DIR}/commentary_ogg"
    DEPENDS commentary_speech "${CMAKE_SOURCE_DIR}/scripts/web-commentary.sh"
      "${CMAKE_SOURCE_DIR}/assets/commentary/lines.json")
  add_custom_target(web_page ALL DEPENDS "${VELMORA_WEB_OUT}/index.html" "${VELMORA_WEB_OUT}/commentary.stamp")
  add_dependencies(web_page velmora_web)
endfunction()
