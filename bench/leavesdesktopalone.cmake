# Runs a benchmark as it would run on a desktop whose GSettings live in
# SENTINEL (GLib's keyfile backend stands in for the desktop's own), and
# fails when the benchmark wrote anything there: measuring must not change
# the pointer settings of whoever measures.
#   cmake -DBENCH=<program> -DARGS=<args> -DSENTINEL=<folder> -P leavesdesktopalone.cmake
file(REMOVE_RECURSE "${SENTINEL}")
file(MAKE_DIRECTORY "${SENTINEL}")
separate_arguments(args UNIX_COMMAND "${ARGS}")
execute_process(
    COMMAND ${CMAKE_COMMAND} -E env XDG_CONFIG_HOME=${SENTINEL} GSETTINGS_BACKEND=keyfile
            QT_QPA_PLATFORM=offscreen "${BENCH}" ${args}
    RESULT_VARIABLE rc
    OUTPUT_VARIABLE out
    ERROR_VARIABLE err)
if(NOT rc EQUAL 0)
    message(FATAL_ERROR "${BENCH} failed (${rc}):\n${out}\n${err}")
endif()
file(GLOB_RECURSE written "${SENTINEL}/*")
if(written)
    message(FATAL_ERROR "${BENCH} wrote the desktop's settings: ${written}")
endif()
message(STATUS "${BENCH} left the desktop's settings alone")
