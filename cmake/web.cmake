# The web build (emscripten). The libraries come from the prefix that scripts/web.sh fills; every
# program is built to run under node (the tests, and pipe-restore for the play scripts), and
# pipe-restore-web is the game for browsers, written into PR_WEB_OUT, and pipe-restore-site
# puts the page and its service worker beside it.

if(NOT PR_WEB_PREFIX)
  set(PR_WEB_PREFIX "$ENV{HOME}/.cache/pipe-restore-web/prefix")
endif()
if(NOT EXISTS "${PR_WEB_PREFIX}/lib/libSDL2.a")
  message(FATAL_ERROR "No web build of SDL2 in ${PR_WEB_PREFIX}: scripts/web.sh builds it.")
endif()
if(NOT PR_WEB_OUT)
  set(PR_WEB_OUT "${CMAKE_BINARY_DIR}/site")
endif()

list(APPEND CMAKE_FIND_ROOT_PATH "${PR_WEB_PREFIX}")
list(APPEND CMAKE_PREFIX_PATH "${PR_WEB_PREFIX}")
include_directories(SYSTEM "${PR_WEB_PREFIX}/include")
# The toolchain's own SDL2 package file asks for its download-on-demand port, which this
# toolchain cannot fetch: the prefix's comes first.
set(SDL2_DIR "${PR_WEB_PREFIX}/lib/cmake/SDL2" CACHE PATH "SDL2 built for the web" FORCE)

# The engine reports faults by exception in places; the default would abort on the first throw.
add_compile_options(-fexceptions)
# Its library has only the experimental coroutine header, which its compiler calls deprecated.
add_compile_options(-Wno-deprecated-experimental-coroutine)
# The page's first frame waits for the wasm to download and compile: built for size it is a tenth
# smaller with brotli and its first frame comes about a third of a second sooner over a phone's
# link (docs/web.md); the wasm side is a small part of the page's frame, the GL work the rest.
add_compile_options(-Oz)
string(APPEND CMAKE_EXE_LINKER_FLAGS
       " -fexceptions -sALLOW_MEMORY_GROWTH=1 -sMIN_WEBGL_VERSION=2 -sMAX_WEBGL_VERSION=2 -sENVIRONMENT=node -sNODERAWFS=1 -sEXIT_RUNTIME=1 -Oz")

# pipe-restore.js runs by itself as a node program (the shell tests call it directly); this
# node's fetch would otherwise be taken for a browser's.
set(PR_NODE_SHEBANG "${CMAKE_BINARY_DIR}/node-shebang.js")
file(WRITE "${PR_NODE_SHEBANG}" "#!/usr/bin/env -S node --no-experimental-fetch\n")

set(PR_SDL_JS_FUNCS "${CMAKE_BINARY_DIR}/sdl-js-functions.json")
file(WRITE "${PR_SDL_JS_FUNCS}" "[\"$autoResumeAudioContext\", \"$dynCall\"]\n")

function(pr_web_targets)
  target_link_options(pipe-restore PRIVATE "SHELL:--extern-pre-js ${PR_NODE_SHEBANG}")
  add_custom_command(TARGET pipe-restore POST_BUILD
                     COMMAND chmod +x "$<TARGET_FILE:pipe-restore>")

  add_executable(pipe-restore-web ${CMAKE_SOURCE_DIR}/src/app/main.cpp)
  target_link_libraries(pipe-restore-web PRIVATE pr_app pr_warnings)
  # The page's fonts keep only the characters web/font_characters.txt lists (a test of the app
  # checks every scene's texts against it): whole, the two faces were most of the first download.
  # Hinting and the kerning table SDL_ttf reads stay, so the texts draw as before.
  set(fonts /usr/share/fonts/truetype/dejavu)
  set(page_fonts "${CMAKE_BINARY_DIR}/page-fonts")
  find_program(PR_PYFTSUBSET pyftsubset REQUIRED)
  set(subsets "")
  foreach(face DejaVuSans DejaVuSans-Bold)
    add_custom_command(
      OUTPUT "${page_fonts}/${face}.ttf"
      COMMAND "${CMAKE_COMMAND}" -E make_directory "${page_fonts}"
      COMMAND "${PR_PYFTSUBSET}" "${fonts}/${face}.ttf"
              "--text-file=${CMAKE_SOURCE_DIR}/web/font_characters.txt"
              "--output-file=${page_fonts}/${face}.ttf" "--layout-features=*" --legacy-kern
              --notdef-outline --no-recalc-timestamp --drop-tables+=FFTM
      DEPENDS "${fonts}/${face}.ttf" "${CMAKE_SOURCE_DIR}/web/font_characters.txt"
      COMMENT "The page's ${face} with the characters of the game's texts" VERBATIM)
    list(APPEND subsets "${page_fonts}/${face}.ttf")
  endforeach()
  add_custom_target(pr_page_fonts DEPENDS ${subsets})
  target_link_options(pipe-restore-web PRIVATE
    -sENVIRONMENT=web -sNODERAWFS=0 -sEXIT_RUNTIME=0 -sFORCE_FILESYSTEM=1
    -lidbfs.js
    # SDL2's audio for the web calls these from its JavaScript (a file keeps the $ names whole).
    "-sDEFAULT_LIBRARY_FUNCS_TO_INCLUDE=@${PR_SDL_JS_FUNCS}"
    "-sEXPORTED_RUNTIME_METHODS=FS,addRunDependency,removeRunDependency"
    # The same paths as on disk, so that the code finds its assets and fonts where it looks.
    "SHELL:--preload-file ${CMAKE_SOURCE_DIR}/assets@${CMAKE_SOURCE_DIR}/assets"
    "SHELL:--preload-file ${page_fonts}/DejaVuSans.ttf@${fonts}/DejaVuSans.ttf"
    "SHELL:--preload-file ${page_fonts}/DejaVuSans-Bold.ttf@${fonts}/DejaVuSans-Bold.ttf")
  add_dependencies(pipe-restore-web pr_page_fonts)
  set_property(TARGET pipe-restore-web APPEND PROPERTY LINK_DEPENDS ${subsets})
  set_target_properties(pipe-restore-web PROPERTIES OUTPUT_NAME pipe-restore
                        RUNTIME_OUTPUT_DIRECTORY "${PR_WEB_OUT}")
  # The page, its manifest, icons and service worker beside the game, and the compressed copies
  # a server sends instead (web/make_site.py says what it writes). It runs on every build: it is
  # quick when nothing changed, and a page edit alone must reach the folder too.
  find_package(Python3 REQUIRED COMPONENTS Interpreter)
  add_custom_target(pipe-restore-site ALL
                    COMMAND Python3::Interpreter "${CMAKE_SOURCE_DIR}/web/make_site.py" "${PR_WEB_OUT}"
                    COMMENT "The web page's folder: ${PR_WEB_OUT}" VERBATIM)
  add_dependencies(pipe-restore-site pipe-restore-web)
endfunction()
