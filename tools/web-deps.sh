#!/usr/bin/env bash
# Builds the libraries of the browser build (SDL2, SDL2_ttf, SDL2_image, freetype, SQLite, Bullet)
# to WebAssembly from Debian's own source packages, with emscripten's emcmake.
#
#   bash tools/web-deps.sh [PREFIX]     (default PREFIX: build-web-deps/prefix)
#
# The sources come through a deb-src list of our own (tools/web-deps.list), read with a
# private apt state under build-web-deps/apt: the machine's apt setup is left as it is.
# A finished prefix carries a stamp keyed by this script, the list and emcc's version; a second
# run with the same key does nothing. With IRONPULSE_WEB_DEPS_CACHE set (CI sets it to a folder
# outside the clone), a finished prefix is also kept there and copied from it when present.
set -euo pipefail
cd "$(dirname "$0")/.."
ROOT=$PWD
WORK=$ROOT/build-web-deps
PREFIX=${1:-$WORK/prefix}
JOBS=${JOBS:-$(nproc)}
# emscripten's tools load Debian's node modules (acorn), which a node from elsewhere does not look for.
export NODE_PATH=/usr/share/nodejs${NODE_PATH:+:$NODE_PATH}
EMCC_VERSION=$(emcc --version | head -1)
KEY=$( (cat tools/web-deps.sh tools/web-deps.list; echo "$EMCC_VERSION") | sha256sum | cut -c1-16)

if [ -f "$PREFIX/.stamp" ] && [ "$(cat "$PREFIX/.stamp")" = "$KEY" ]; then
  echo "web deps: up to date in $PREFIX"
  exit 0
fi
CACHE=${IRONPULSE_WEB_DEPS_CACHE:-}
if [ -n "$CACHE" ] && [ -f "$CACHE/$KEY/.stamp" ]; then
  echo "web deps: copied from $CACHE/$KEY"
  rm -rf "$PREFIX"; mkdir -p "$(dirname "$PREFIX")"
  cp -a "$CACHE/$KEY" "$PREFIX"
  exit 0
fi

started=$(date +%s)
APT=$WORK/apt
mkdir -p "$APT/lists/partial" "$APT/archives/partial" "$WORK/src"
aptopts=(-o Dir::Etc::SourceList="$ROOT/tools/web-deps.list" -o Dir::Etc::SourceParts=/dev/null
         -o Dir::State::Lists="$APT/lists" -o Dir::Cache="$APT" -o Dir::Cache::archives="$APT/archives"
         -o APT::Sandbox::User=root -qq)
echo "web deps: fetching Debian sources"
apt-get "${aptopts[@]}" update
cd "$WORK/src"
for pkg in libsdl2 libsdl2-ttf libsdl2-image freetype sqlite3 bullet; do
  if ! ls -d "$pkg".src >/dev/null 2>&1; then
    rm -rf "$pkg".dl && mkdir "$pkg".dl
    (cd "$pkg".dl && apt-get "${aptopts[@]}" source --download-only "$pkg" >/dev/null &&
     dpkg-source --no-check -x ./*.dsc "../$pkg.src" >/dev/null)
    rm -rf "$pkg".dl
  fi
done

rm -rf "$PREFIX"
mkdir -p "$PREFIX"
common=(-DCMAKE_BUILD_TYPE=Release -DCMAKE_INSTALL_PREFIX="$PREFIX" -DCMAKE_PREFIX_PATH="$PREFIX"
        -DCMAKE_FIND_ROOT_PATH="$PREFIX" -DBUILD_SHARED_LIBS=OFF -DCMAKE_C_FLAGS="-Os" -DCMAKE_CXX_FLAGS="-Os"
        -Wno-dev)
build() {  # NAME SRC [cmake options...]
  local name=$1 src=$2; shift 2
  echo "web deps: building $name"
  rm -rf "$WORK/b-$name"
  emcmake cmake -S "$src" -B "$WORK/b-$name" "${common[@]}" "$@" >"$WORK/$name.log" 2>&1 ||
    { tail -30 "$WORK/$name.log"; exit 1; }
  cmake --build "$WORK/b-$name" -j "$JOBS" >>"$WORK/$name.log" 2>&1 || { tail -30 "$WORK/$name.log"; exit 1; }
  cmake --install "$WORK/b-$name" >>"$WORK/$name.log" 2>&1 || { tail -30 "$WORK/$name.log"; exit 1; }
}

# SDL2: video and audio through the browser, no threads the page would need.
build sdl2 libsdl2.src -DSDL_SHARED=OFF -DSDL_STATIC=ON -DSDL_TEST=OFF -DSDL_THREADS=OFF
# freetype: TrueType outlines only, none of the optional compressors or shapers.
build freetype freetype.src -DFT_DISABLE_ZLIB=ON -DFT_DISABLE_BZIP2=ON -DFT_DISABLE_PNG=ON \
  -DFT_DISABLE_HARFBUZZ=ON -DFT_DISABLE_BROTLI=ON
build sdl2_ttf libsdl2-ttf.src -DSDL2TTF_VENDORED=OFF -DSDL2TTF_SAMPLES=OFF -DSDL2TTF_HARFBUZZ=OFF \
  -DBUILD_SHARED_LIBS=OFF
# SDL2_image only writes the PNG screenshots (its built-in encoder); it reads nothing.
build sdl2_image libsdl2-image.src -DSDL2IMAGE_VENDORED=OFF -DSDL2IMAGE_SAMPLES=OFF -DSDL2IMAGE_DEPS_SHARED=OFF \
  -DSDL2IMAGE_BACKEND_STB=ON -DSDL2IMAGE_AVIF=OFF -DSDL2IMAGE_JXL=OFF -DSDL2IMAGE_TIF=OFF -DSDL2IMAGE_WEBP=OFF \
  -DSDL2IMAGE_JPG=OFF -DSDL2IMAGE_BMP=OFF -DSDL2IMAGE_GIF=OFF -DSDL2IMAGE_LBM=OFF -DSDL2IMAGE_PCX=OFF \
  -DSDL2IMAGE_PNM=OFF -DSDL2IMAGE_QOI=OFF -DSDL2IMAGE_SVG=OFF -DSDL2IMAGE_TGA=OFF -DSDL2IMAGE_XCF=OFF \
  -DSDL2IMAGE_XPM=OFF -DSDL2IMAGE_XV=OFF -DSDL2IMAGE_PNG=ON

# Bullet: the float build's collision, dynamics and maths, as the desktop links them.
build bullet bullet.src -DUSE_DOUBLE_PRECISION=OFF -DBUILD_BULLET2_DEMOS=OFF -DBUILD_CPU_DEMOS=OFF \
  -DBUILD_OPENGL3_DEMOS=OFF -DBUILD_EXTRAS=OFF -DBUILD_UNIT_TESTS=OFF -DBUILD_PYBULLET=OFF -DBUILD_BULLET3=OFF \
  -DBUILD_ENET=OFF -DBUILD_CLSOCKET=OFF -DINSTALL_LIBS=ON -DUSE_GLUT=OFF -DUSE_GRAPHICAL_BENCHMARK=OFF

# SQLite: the amalgamation the source package makes, compiled alone (no shell, no Tcl).
echo "web deps: building sqlite"
sq=$WORK/src/sqlite3.src
if [ ! -f "$sq/sqlite3.c" ]; then
  (cd "$sq" && [ -f sqlite3.c ] || { ./configure --disable-tcl >"$WORK/sqlite.log" 2>&1 && make sqlite3.c >>"$WORK/sqlite.log" 2>&1; }) ||
    { tail -30 "$WORK/sqlite.log"; exit 1; }
fi
mkdir -p "$PREFIX/include" "$PREFIX/lib"
emcc -Os -c "$sq/sqlite3.c" -o "$WORK/sqlite3.o" -DSQLITE_THREADSAFE=0 -DSQLITE_OMIT_LOAD_EXTENSION \
  -DSQLITE_DEFAULT_MEMSTATUS=0 -DSQLITE_OMIT_DEPRECATED -DSQLITE_DQS=0
emar rcs "$PREFIX/lib/libsqlite3.a" "$WORK/sqlite3.o"
cp "$sq/sqlite3.h" "$PREFIX/include/"

echo "$KEY" >"$PREFIX/.stamp"
if [ -n "$CACHE" ]; then
  mkdir -p "$CACHE" && rm -rf "$CACHE/$KEY.tmp" && cp -a "$PREFIX" "$CACHE/$KEY.tmp" && mv "$CACHE/$KEY.tmp" "$CACHE/$KEY"
fi
echo "web deps: built in $(( $(date +%s) - started )) s into $PREFIX"
