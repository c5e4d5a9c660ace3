# The page of the browser build: build-web/index.html with index.js, index.wasm and index.data
# (the fonts, at the paths the desktop reads them from).
set(web_dir ${CMAKE_SOURCE_DIR}/src/platform/web)
set(fonts /usr/share/fonts/truetype/dejavu)
# The fonts go without the tables the text drawing never reads (tools/slim_font.py).
find_program(PYTHON3 python3 REQUIRED)
set(slim ${CMAKE_BINARY_DIR}/fonts)
set(slim_fonts ${slim}/DejaVuSans.ttf ${slim}/DejaVuSans-Bold.ttf)
add_custom_command(OUTPUT ${slim_fonts}
  COMMAND ${CMAKE_COMMAND} -E make_directory ${slim}
  COMMAND ${PYTHON3} ${CMAKE_SOURCE_DIR}/tools/slim_font.py ${fonts}/DejaVuSans.ttf ${slim}/DejaVuSans.ttf
  COMMAND ${PYTHON3} ${CMAKE_SOURCE_DIR}/tools/slim_font.py ${fonts}/DejaVuSans-Bold.ttf ${slim}/DejaVuSans-Bold.ttf
  DEPENDS ${CMAKE_SOURCE_DIR}/tools/slim_font.py ${fonts}/DejaVuSans.ttf ${fonts}/DejaVuSans-Bold.ttf)
add_custom_target(web_fonts DEPENDS ${slim_fonts})
add_dependencies(ironpulse web_fonts)
set_target_properties(ironpulse PROPERTIES OUTPUT_NAME index SUFFIX ".html"
  LINK_DEPENDS "${web_dir}/shell.html;${web_dir}/page.js;${slim}/DejaVuSans.ttf;${slim}/DejaVuSans-Bold.ttf")
target_link_options(ironpulse PRIVATE
  "SHELL:--shell-file ${web_dir}/shell.html"
  "SHELL:--pre-js ${web_dir}/page.js"
  "SHELL:--preload-file ${slim}/DejaVuSans.ttf@${fonts}/DejaVuSans.ttf"
  "SHELL:--preload-file ${slim}/DejaVuSans-Bold.ttf@${fonts}/DejaVuSans-Bold.ttf"
  -sUSE_SDL=0 -sMIN_WEBGL_VERSION=2 -sMAX_WEBGL_VERSION=2
  -sALLOW_MEMORY_GROWTH=1 -sINITIAL_MEMORY=64MB -sENVIRONMENT=web -sMALLOC=emmalloc
  -sFORCE_FILESYSTEM=1 -lidbfs.js -sFETCH=1 -sMINIFY_HTML=0
  -sEXPORTED_RUNTIME_METHODS=['FS','ccall']
  # SDL's audio in the page calls these; their names start with '$', kept out of the shell.
  -sDEFAULT_LIBRARY_FUNCS_TO_INCLUDE=@${web_dir}/library-funcs.json
  # The driver lets the page answer a fetch between its frames; only the calls leading to
  # that wait are rewritten for it (calls that may throw pass through the page's invoke_*).
  -sASYNCIFY=1 -sASYNCIFY_IGNORE_INDIRECT=1 -sASYNCIFY_IMPORTS=@${web_dir}/asyncify-imports.json
  -sASYNCIFY_ONLY=@${web_dir}/asyncify-only.json)
# The download is kept small: everything is built for size. A gym frame still takes about a
# millisecond on SwiftShader at 390 x 844 (make bench-web), far inside a frame's time.
foreach(lib ip_engine ip_platform ip_game ip_app)
  target_compile_options(${lib} PRIVATE -Os)
endforeach()
