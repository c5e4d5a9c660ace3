# The page of the browser build: build-web/index.html with index.js, index.wasm and index.data
# (the fonts, at the paths the desktop reads them from).
set(web_dir ${CMAKE_SOURCE_DIR}/src/platform/web)
set(fonts /usr/share/fonts/truetype/dejavu)
set_target_properties(ironpulse PROPERTIES OUTPUT_NAME index SUFFIX ".html"
  LINK_DEPENDS "${web_dir}/shell.html;${web_dir}/page.js")
target_link_options(ironpulse PRIVATE
  "SHELL:--shell-file ${web_dir}/shell.html"
  "SHELL:--pre-js ${web_dir}/page.js"
  "SHELL:--preload-file ${fonts}/DejaVuSans.ttf@${fonts}/DejaVuSans.ttf"
  "SHELL:--preload-file ${fonts}/DejaVuSans-Bold.ttf@${fonts}/DejaVuSans-Bold.ttf"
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
# The download is kept small where speed matters least: the game's own rules, scenes and panels
# and the app's start-up (options, driver) are built for size; the engine, the renderer and the
# libraries they call keep full speed.
target_compile_options(ip_game PRIVATE -Os)
target_compile_options(ip_app PRIVATE -Os)
