# The browser build (configured with emcmake): the libraries tools/web-deps.sh built into
# IRONPULSE_WEB_DEPS, the header-only ones from the machine's own include folder (only their
# folders, never the host's C library headers), and GLES 3 on WebGL 2 in place of libepoxy.
set(IRONPULSE_WEB_DEPS "${CMAKE_SOURCE_DIR}/build-web-deps/prefix" CACHE PATH "Prefix of the browser build's libraries")
if(NOT EXISTS "${IRONPULSE_WEB_DEPS}/lib/libSDL2.a" OR NOT EXISTS "${IRONPULSE_WEB_DEPS}/lib/libBulletDynamics.a")
  message(FATAL_ERROR "No browser libraries in ${IRONPULSE_WEB_DEPS}: run tools/web-deps.sh first (make web does)")
endif()

# The standard library here lacks a few C++20 pieces; small headers of our own fill them in.
include_directories(BEFORE SYSTEM ${CMAKE_SOURCE_DIR}/src/platform/web/compat)

set(host_headers ${CMAKE_BINARY_DIR}/host-headers)
file(MAKE_DIRECTORY ${host_headers})
foreach(dir nlohmann CLI glm)
  if(NOT EXISTS ${host_headers}/${dir})
    file(CREATE_LINK /usr/include/${dir} ${host_headers}/${dir} SYMBOLIC)
  endif()
endforeach()

function(ironpulse_web_library target)
  cmake_parse_arguments(lib "" "" "INCLUDE;LIBS;OPTIONS" ${ARGN})
  add_library(${target} INTERFACE IMPORTED GLOBAL)
  set_property(TARGET ${target} PROPERTY INTERFACE_INCLUDE_DIRECTORIES ${lib_INCLUDE})
  set_property(TARGET ${target} PROPERTY INTERFACE_LINK_LIBRARIES ${lib_LIBS})
  set_property(TARGET ${target} PROPERTY INTERFACE_COMPILE_OPTIONS ${lib_OPTIONS})
endfunction()
set(deps ${IRONPULSE_WEB_DEPS})
ironpulse_web_library(nlohmann_json::nlohmann_json INCLUDE ${host_headers})
ironpulse_web_library(CLI11::CLI11 INCLUDE ${host_headers})
ironpulse_web_library(glm::glm INCLUDE ${host_headers})
ironpulse_web_library(SDL2::SDL2 INCLUDE ${deps}/include/SDL2 LIBS ${deps}/lib/libSDL2.a OPTIONS -sUSE_SDL=0)
ironpulse_web_library(SDL2_ttf::SDL2_ttf INCLUDE ${deps}/include/SDL2
  LIBS ${deps}/lib/libSDL2_ttf.a ${deps}/lib/libfreetype.a)
ironpulse_web_library(SDL2_image::SDL2_image INCLUDE ${deps}/include/SDL2 LIBS ${deps}/lib/libSDL2_image.a)
ironpulse_web_library(SQLite::SQLite3 INCLUDE ${deps}/include LIBS ${deps}/lib/libsqlite3.a)
ironpulse_web_library(PkgConfig::BULLET INCLUDE ${deps}/include/bullet
  LIBS ${deps}/lib/libBulletDynamics.a ${deps}/lib/libBulletCollision.a ${deps}/lib/libLinearMath.a)
# The browser has neither: its fetch serves HTTP (src/platform/web) and WebGL 2 is GLES 3.
ironpulse_web_library(CURL::libcurl)
ironpulse_web_library(PkgConfig::EPOXY)
add_library(Threads::Threads INTERFACE IMPORTED GLOBAL)

# The game catches exceptions (a bad table, a failing answer) as on the desktop.
add_compile_options(-fexceptions)
add_link_options(-fexceptions)
