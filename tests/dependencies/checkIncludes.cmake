# Fails when an include goes against the layers' one direction:
#   - a file of Source/platform names a file of Source/core (the core builds on the platform layer);
#   - a room of the platform layer names a room above it: settings/ and time/ (which read each other) are at
#     the bottom, bus/ builds on them, desktop/ on those three, statusarea/ on any of them;
#   - a file of Source/app names a file of Source/menu (the two programs share only core and platform);
#   - a file of the layers without a screen (the list in SCREENLESS_LIST) names a header of Qt Widgets, or a
#     file of Source/menu or Source/app.
#
#   cmake -DSOURCE_DIR=<Source> -DSCREENLESS_LIST=<file: one path under SOURCE_DIR a line>
#         -DWIDGETS_DIR=<QtWidgets include folder> [-DKNOWN_LIST=<file>] -P checkIncludes.cmake
#
# KNOWN_LIST names crossings that are known and on their way out, one "FILE INCLUDE" a line ("#" starts a
# comment): each is told as known and does not fail the check, and one that is no longer there is told too,
# so that the list only shrinks.
#
# Each crossing is told on its own line as "FILE:LINE: WHAT"; the script ends with an error when there is one.

cmake_policy(SET CMP0057 NEW) # if(... IN_LIST ...)

foreach(variable SOURCE_DIR SCREENLESS_LIST WIDGETS_DIR)
    if(NOT DEFINED ${variable})
        message(FATAL_ERROR "checkIncludes.cmake needs -D${variable}=...")
    endif()
endforeach()

file(STRINGS "${SCREENLESS_LIST}" screenless)
set(known)
if(DEFINED KNOWN_LIST)
    file(STRINGS "${KNOWN_LIST}" known_lines)
    foreach(line IN LISTS known_lines)
        if(line MATCHES "^([^# ]+) +([^ ]+)")
            list(APPEND known "${CMAKE_MATCH_1}|${CMAKE_MATCH_2}")
        endif()
    endforeach()
endif()
set(known_seen)

set(crossings 0)

# The headers a file includes, with their lines: "LINE;NAME" pairs in `out`.
function(includes_of path out)
    file(STRINGS "${SOURCE_DIR}/${path}" lines)
    set(found)
    set(number 0)
    foreach(line IN LISTS lines)
        math(EXPR number "${number} + 1")
        if(line MATCHES "^[ \t]*#[ \t]*include[ \t]*[<\"]([^>\"]+)[>\"]")
            list(APPEND found "${number}|${CMAKE_MATCH_1}")
        endif()
    endforeach()
    set(${out} "${found}" PARENT_SCOPE)
endfunction()

macro(tell path line what)
    list(FIND known "${path}|${name}" known_at)
    if(known_at EQUAL -1)
        message("${path}:${line}: ${what}")
        math(EXPR crossings "${crossings} + 1")
    else()
        message("${path}:${line}: ${what} (known, on its way out)")
        list(APPEND known_seen "${path}|${name}")
    endif()
endmacro()

file(GLOB_RECURSE sources RELATIVE "${SOURCE_DIR}" "${SOURCE_DIR}/*.h" "${SOURCE_DIR}/*.cpp")
list(SORT sources)
foreach(path IN LISTS sources)
    includes_of("${path}" included)
    list(FIND screenless "${path}" screenless_at)
    foreach(entry IN LISTS included)
        string(REPLACE "|" ";" parts "${entry}")
        list(GET parts 0 line)
        list(GET parts 1 name)
        if(path MATCHES "^platform/" AND name MATCHES "^core/")
            tell("${path}" "${line}" "the platform layer includes the core's ${name}")
        endif()
        if(path MATCHES "^platform/([a-z]+)/" AND name MATCHES "^platform/([a-z]+)/")
            string(REGEX REPLACE "^platform/([a-z]+)/.*" "\\1" from "${path}")
            string(REGEX REPLACE "^platform/([a-z]+)/.*" "\\1" to "${name}")
            set(below_settings time)
            set(below_time settings)
            set(below_bus settings time)
            set(below_desktop settings time bus)
            set(below_statusarea settings time bus desktop)
            if(NOT from STREQUAL to AND NOT to IN_LIST below_${from})
                tell("${path}" "${line}" "the platform room ${from}/ includes ${name} of a room above it")
            endif()
        endif()
        if(path MATCHES "^app/" AND name MATCHES "^menu/")
            tell("${path}" "${line}" "the main application includes the companion's ${name}")
        endif()
        if(NOT screenless_at EQUAL -1)
            string(REGEX REPLACE "^QtWidgets/" "" bare "${name}")
            if(name MATCHES "^QtWidgets/" OR (name MATCHES "^Q[A-Za-z]*$" AND EXISTS "${WIDGETS_DIR}/${bare}"))
                tell("${path}" "${line}" "a file without a screen includes the widget header ${name}")
            elseif(name MATCHES "^(menu|app)/" OR name MATCHES "^ui_")
                tell("${path}" "${line}" "a file without a screen includes the window code ${name}")
            endif()
        endif()
    endforeach()
endforeach()

foreach(entry IN LISTS known)
    list(FIND known_seen "${entry}" seen_at)
    if(seen_at EQUAL -1)
        string(REPLACE "|" " " entry "${entry}")
        message("${entry}: known crossing no longer there; take it off the list")
        math(EXPR crossings "${crossings} + 1")
    endif()
endforeach()

if(crossings GREATER 0)
    message(FATAL_ERROR "${crossings} include(s) against the layers' direction")
endif()
message("Every include goes the layers' way.")
