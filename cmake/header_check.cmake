# pr_header_check: every header of src/ outside detail/ compiles on its own (one file that
# includes only it) and beside all the others (one file that includes them all), so that a header
# says what it needs and no two public names clash. Not part of the default build; CI builds it
# (`cmake --build --preset debug --target pr_header_check`).
function(pr_header_check)
  file(GLOB_RECURSE headers CONFIGURE_DEPENDS RELATIVE ${CMAKE_SOURCE_DIR}/src
       ${CMAKE_SOURCE_DIR}/src/*.h)
  list(FILTER headers EXCLUDE REGEX "(^|/)detail/")
  get_target_property(backend_defs pr_backends INTERFACE_COMPILE_DEFINITIONS)
  if(NOT "PR_HAS_SDL_GL=1" IN_LIST backend_defs)
    # Without the window backend its headers have nothing to build against.
    list(FILTER headers EXCLUDE REGEX "^platform/backend/(sdl/|gl/|sdl_gl_backend\\.h$)")
  endif()
  list(SORT headers)
  set(dir ${CMAKE_BINARY_DIR}/header_check)
  set(sources)
  set(all "")
  foreach(header ${headers})
    string(MAKE_C_IDENTIFIER ${header} stem)
    # file(CONFIGURE) writes only what changed, so a second configure rebuilds nothing.
    file(CONFIGURE OUTPUT ${dir}/${stem}.cpp CONTENT "#include \"${header}\"\n" @ONLY)
    list(APPEND sources ${dir}/${stem}.cpp)
    string(APPEND all "#include \"${header}\"\n")
  endforeach()
  file(CONFIGURE OUTPUT ${dir}/all_headers.cpp CONTENT "${all}" @ONLY)
  add_library(pr_header_check OBJECT EXCLUDE_FROM_ALL ${sources} ${dir}/all_headers.cpp)
  target_link_libraries(pr_header_check PRIVATE pr_app pr_warnings)
endfunction()
