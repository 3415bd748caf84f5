# A data folder for one test run: emptied, and with LEVEL given, starting at that level.
#   cmake -DDIR=folder [-DLEVEL=n] -P fresh_data_dir.cmake
file(REMOVE_RECURSE "${DIR}")
file(MAKE_DIRECTORY "${DIR}")
if(DEFINED LEVEL)
  file(WRITE "${DIR}/preferences.json" "{\"Level\":${LEVEL}}")
endif()
