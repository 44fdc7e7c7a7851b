#!/usr/bin/env bash
# Builds the game for the browser into build/web/: a page, its script, its wasm and its data.
#
# The browser build needs its libraries compiled for wasm. They come from Debian's own source packages, fetched
# with a private sources list and state directory under build/web-deps/apt, so the machine's apt set-up is never
# touched, and built once with emcmake into build/web-deps/prefix; a stamp per library keeps that work across
# runs. Emscripten's ports are not used: they download from the internet at build time.
#
#   scripts/build-web.sh            everything that is missing, then the game
#   JOBS=5 scripts/build-web.sh     parallel jobs for every build (default 4)
set -euo pipefail

root=$(cd "$(dirname "$0")/.." && pwd)
deps="$root/build/web-deps"
prefix="$deps/prefix"
game_build="$root/build/web-build"
out="$root/build/web"
jobs=${JOBS:-4}

# The compiler's own libraries (libc, libc++) come prebuilt with Debian's package, whose cache is frozen.
# An empty pkg-config search path outside our prefix, so no desktop library is ever picked up by mistake.
export PKG_CONFIG_LIBDIR="$prefix/lib/pkgconfig:$prefix/share/pkgconfig"
export PKG_CONFIG_PATH=""

step() { printf '== %s\n' "$*"; }

# Writes standard input to the file only when it differs, so an unchanged file keeps its time and nothing that
# depends on it is redone.
put() {
  local tmp
  tmp=$(mktemp)
  cat >"$tmp"
  if cmp -s "$tmp" "$1"; then rm -f "$tmp"; else mv "$tmp" "$1"; fi
}

install_tools() {
  local packages=(emscripten dpkg-dev tcl vorbis-tools fonts-dejavu-core fonts-noto-core nlohmann-json3-dev
    libglm-dev libstb-dev espeak-ng cmake pkg-config)
  local missing=()
  for p in "${packages[@]}"; do
    dpkg-query -W -f='${Status}' "$p" 2>/dev/null | grep -q 'install ok installed' || missing+=("$p")
  done
  [ ${#missing[@]} -eq 0 ] && return
  local sudo_cmd=()
  [ "$(id -u)" -ne 0 ] && sudo_cmd=(sudo)
  step "installing: ${missing[*]}"
  export DEBIAN_FRONTEND=noninteractive
  "${sudo_cmd[@]}" apt-get update -qq
  "${sudo_cmd[@]}" apt-get install -y -qq --no-install-recommends "${missing[@]}"
}

# apt-get source through a sources list and state of our own; nothing under /etc or /var changes.
apt_private() {
  local apt="$deps/apt"
  mkdir -p "$apt/lists/partial" "$apt/cache/archives/partial" "$apt/parts"
  # The sources come from the archive the machine's own apt set-up already uses for its release.
  local release archive
  release=$(. /etc/os-release && echo "$VERSION_CODENAME")
  archive=$(apt-get indextargets --format '$(REPO_URI) $(RELEASE) $(COMPONENT)' 'Created-By: Packages' |
    awk -v r="$release" '$2 == r && $3 == "main" { print $1; exit }')
  if [ -z "$archive" ]; then
    echo "no Debian archive for $release in the machine's apt sources" >&2
    return 1
  fi
  echo "deb-src [signed-by=/usr/share/keyrings/debian-archive-keyring.gpg] $archive $release main" \
    | put "$apt/sources.list"
  apt-get -q -o Dir::Etc::SourceList="$apt/sources.list" -o Dir::Etc::SourceParts="$apt/parts" \
    -o Dir::State::Lists="$apt/lists" -o Dir::Cache="$apt/cache" -o APT::Sandbox::User="$(id -un)" "$@"
}

# The Debian source packages, unpacked with their Debian patches into build/web-deps/src/<package>.
fetch_sources() {
  local packages=(libsdl2 libsdl2-mixer bullet sqlite3 freetype harfbuzz)
  local wanted=()
  for p in "${packages[@]}"; do [ -d "$deps/src/$p" ] || wanted+=("$p"); done
  [ ${#wanted[@]} -eq 0 ] && return
  step "fetching source packages: ${wanted[*]}"
  mkdir -p "$deps/src" "$deps/fetch"
  apt_private update >/dev/null
  for p in "${wanted[@]}"; do
    rm -rf "$deps/fetch/$p" && mkdir -p "$deps/fetch/$p"
    (cd "$deps/fetch/$p" && apt_private source --download-only "$p" >/dev/null &&
      dpkg-source --no-check -x ./*.dsc unpacked >/dev/null)
    mv "$deps/fetch/$p/unpacked" "$deps/src/$p"
    rm -rf "$deps/fetch/$p"
  done
}

# cmake_dep <name> <source dir> [cmake options...]: configures, builds and installs into the prefix once.
cmake_dep() {
  local name=$1 src=$2
  shift 2
  # The stamp holds the options it was built with: other options build it again.
  [ -f "$deps/stamps/$name" ] && [ "$(cat "$deps/stamps/$name")" = "$*" ] && return
  step "building $name for wasm"
  rm -rf "$deps/build/$name"
  emcmake cmake -S "$src" -B "$deps/build/$name" -DCMAKE_BUILD_TYPE=Release -DCMAKE_INSTALL_PREFIX="$prefix" \
    -DCMAKE_PREFIX_PATH="$prefix" -DCMAKE_FIND_ROOT_PATH="$prefix" -DBUILD_SHARED_LIBS=OFF \
    -DCMAKE_POLICY_DEFAULT_CMP0077=NEW "$@" >"$deps/logs/$name.configure.log" 2>&1 ||
    { tail -30 "$deps/logs/$name.configure.log"; return 1; }
  cmake --build "$deps/build/$name" -j "$jobs" >"$deps/logs/$name.build.log" 2>&1 ||
    { tail -30 "$deps/logs/$name.build.log"; return 1; }
  cmake --install "$deps/build/$name" >>"$deps/logs/$name.build.log" 2>&1
  mkdir -p "$deps/stamps" && printf '%s' "$*" >"$deps/stamps/$name"
}

# SQLite's source tree makes its single-file amalgamation with host tools; only that file is compiled for wasm.
# No threads in the page, and no extensions to load.
build_sqlite() {
  [ -f "$deps/stamps/sqlite" ] && return
  step "building sqlite for wasm"
  local b="$deps/build/sqlite"
  rm -rf "$b" && mkdir -p "$b" "$prefix/include" "$prefix/lib/pkgconfig"
  (cd "$b" && "$deps/src/sqlite3/configure" >"$deps/logs/sqlite.configure.log" 2>&1 &&
    make sqlite3.c >"$deps/logs/sqlite.build.log" 2>&1) || { tail -30 "$deps/logs/sqlite.build.log"; return 1; }
  emcc -O2 -DSQLITE_THREADSAFE=0 -DSQLITE_OMIT_LOAD_EXTENSION -DSQLITE_DEFAULT_WAL_SYNCHRONOUS=1 \
    -c "$b/sqlite3.c" -o "$b/sqlite3.o"
  emar rcs "$prefix/lib/libsqlite3.a" "$b/sqlite3.o"
  cp "$b/sqlite3.h" "$b/sqlite3ext.h" "$prefix/include/"
  mkdir -p "$deps/stamps" && touch "$deps/stamps/sqlite"
}

# The header-only libraries are Debian's, copied into the prefix: the wasm build must never see /usr/include,
# whose C library headers are the desktop's.
copy_headers() {
  mkdir -p "$prefix/include" "$prefix/lib/pkgconfig" "$prefix/share"
  rm -rf "$prefix/include/nlohmann" "$prefix/include/glm" "$prefix/include/stb"
  # With their own times, so that copying them again rebuilds nothing.
  cp -rp /usr/include/nlohmann /usr/include/glm /usr/include/stb "$prefix/include/"
  # Package files of our own for the two header-only libraries CMake finds by name: Debian's point into /usr.
  local name target
  for name in glm nlohmann_json; do
    target=$([ $name = glm ] && echo glm::glm || echo nlohmann_json::nlohmann_json)
    mkdir -p "$prefix/lib/cmake/$name"
    printf 'if(NOT TARGET %s)\n  add_library(%s INTERFACE IMPORTED)\n  set_target_properties(%s PROPERTIES INTERFACE_INCLUDE_DIRECTORIES "%s/include")\nendif()\nset(%s_VERSION 3.11)\n' \
      "$target" "$target" "$target" "$prefix" "$name" | put "$prefix/lib/cmake/$name/${name}Config.cmake"
    printf 'set(PACKAGE_VERSION 3.11)\nset(PACKAGE_VERSION_COMPATIBLE TRUE)\n' \
      | put "$prefix/lib/cmake/$name/${name}ConfigVersion.cmake"
  done
  # Debian's stb ships its code compiled as libstb; its twin for wasm holds the parts the game uses.
  if [ ! -f "$prefix/lib/libstb.a" ]; then
    local b="$deps/build/stb"
    mkdir -p "$b"
    for part in stb_vorbis stb_image_write; do
      printf '#define STB_IMAGE_WRITE_IMPLEMENTATION\n#include <stb/%s.h>\n' "$part" >"$b/$part.c"
      emcc -O2 -I"$prefix/include" -c "$b/$part.c" -o "$b/$part.o"
    done
    emar rcs "$prefix/lib/libstb.a" "$b/stb_vorbis.o" "$b/stb_image_write.o"
  fi
  printf 'prefix=%s\nName: stb\nDescription: single-file libraries\nVersion: 0\nCflags: -I${prefix}/include/stb\nLibs: ${prefix}/lib/libstb.a\n' \
    "$prefix" | put "$prefix/lib/pkgconfig/stb.pc"
  # OpenGL ES 3 is the browser's WebGL 2: the headers come with the compiler and the link flag in cmake/web.cmake.
  printf 'Name: glesv2\nDescription: WebGL 2 through Emscripten\nVersion: 3.0\nCflags:\nLibs:\n' \
    | put "$prefix/lib/pkgconfig/glesv2.pc"
}

build_deps() {
  mkdir -p "$deps/logs"
  copy_headers
  build_sqlite
  cmake_dep sdl2 "$deps/src/libsdl2" -DSDL_SHARED=OFF -DSDL_STATIC=ON -DSDL_TEST=OFF -DSDL_PTHREADS=OFF \
    -DSDL_THREADS=OFF
  # The mixer only plays samples the engine hands it: the commentary's Ogg files are decoded by the engine (with
  # stb_vorbis from libstb), and a second copy of that decoder inside the mixer would clash with it.
  cmake_dep sdl2_mixer "$deps/src/libsdl2-mixer" -DSDL2MIXER_VORBIS=OFF -DSDL2MIXER_OPUS=OFF \
    -DSDL2MIXER_FLAC=OFF -DSDL2MIXER_MOD=OFF -DSDL2MIXER_MIDI=OFF -DSDL2MIXER_MP3=OFF -DSDL2MIXER_WAVPACK=OFF \
    -DSDL2MIXER_SAMPLES=OFF -DSDL2MIXER_VENDORED=OFF -DSDL2MIXER_DEPS_SHARED=OFF -DSDL2MIXER_INSTALL=ON
  # Its CMake build writes no pkg-config file. The library is named by its path: the compiler reads a plain
  # -lSDL2_mixer as a request for its own downloaded port.
  printf 'prefix=%s\nName: SDL2_mixer\nDescription: SDL2 audio mixer\nVersion: 2.6.2\nRequires: sdl2\nCflags: -I${prefix}/include/SDL2\nLibs: ${prefix}/lib/libSDL2_mixer.a\n' \
    "$prefix" | put "$prefix/lib/pkgconfig/SDL2_mixer.pc"
  cmake_dep bullet "$deps/src/bullet" -DBUILD_BULLET2_DEMOS=OFF -DBUILD_CPU_DEMOS=OFF -DBUILD_OPENGL3_DEMOS=OFF \
    -DBUILD_EXTRAS=OFF -DBUILD_UNIT_TESTS=OFF -DBUILD_PYBULLET=OFF -DBUILD_BULLET3=OFF -DINSTALL_LIBS=ON \
    -DUSE_GRAPHICAL_BENCHMARK=OFF -DUSE_GLUT=OFF -DBUILD_ENET=OFF -DBUILD_CLSOCKET=OFF
  cmake_dep freetype "$deps/src/freetype" -DFT_DISABLE_ZLIB=ON -DFT_DISABLE_BZIP2=ON -DFT_DISABLE_PNG=ON \
    -DFT_DISABLE_HARFBUZZ=ON -DFT_DISABLE_BROTLI=ON
  cmake_dep harfbuzz "$deps/src/harfbuzz" -DHB_HAVE_FREETYPE=ON -DHB_HAVE_GLIB=OFF -DHB_HAVE_ICU=OFF \
    -DHB_HAVE_GOBJECT=OFF -DHB_BUILD_SUBSET=OFF -DHB_BUILD_UTILS=OFF -DHB_BUILD_TESTS=OFF
}

# The game itself, through the desktop's own CMake files with cmake/web.cmake hooked in after its project().
build_game() {
  step "building the game for the browser"
  # CMake keeps what pkg-config said at the first configure: libraries built again since mean a fresh one.
  local cache="$game_build/CMakeCache.txt"
  if [ -f "$cache" ] && [ -n "$(find "$prefix/lib/pkgconfig" "$deps/stamps" -newer "$cache" -print -quit)" ]; then
    rm -f "$cache"
  fi
  emcmake cmake -S "$root" -B "$game_build" -DCMAKE_BUILD_TYPE=Release \
    -DCMAKE_PROJECT_INCLUDE="$root/cmake/web.cmake" -DVELMORA_WEB_PREFIX="$prefix" -DVELMORA_WEB_OUT="$out" \
    -DVELMORA_TESTS=OFF -DVELMORA_BENCH=OFF >"$deps/logs/game.configure.log" 2>&1 ||
    { tail -30 "$deps/logs/game.configure.log"; return 1; }
  cmake --build "$game_build" -j "$jobs"
}

main() {
  local start=$SECONDS
  install_tools
  fetch_sources
  build_deps
  build_game
  step "built build/web in $((SECONDS - start)) s: serve it and open index.html"
}

main "$@"
