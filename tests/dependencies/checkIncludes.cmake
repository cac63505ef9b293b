# Fails when an include goes against the layers' one direction:
#   - a file of Source/platform names a file of Source/core (the core builds on the platform layer);
#   - a file of Source/app names a file of Source/menu (the two programs share only core and platform);
#   - a file of the layers without a screen (the list in SCREENLESS_LIST) names a header of Qt Widgets, or a
#     file of Source/menu or Source/app.
#
#   cmake -DSOURCE_DIR=<Source> -DSCREENLESS_LIST=<file: one path under SOURCE_DIR a line>
#         -DWIDGETS_DIR=<QtWidgets include folder> -P checkIncludes.cmake
#
# Each crossing is told on its own line as "FILE:LINE: WHAT"; the script ends with an error when there is one.

foreach(variable SOURCE_DIR SCREENLESS_LIST WIDGETS_DIR)
    if(NOT DEFINED ${variable})
        message(FATAL_ERROR "checkIncludes.cmake needs -D${variable}=...")
    endif()
endforeach()

file(STRINGS "${SCREENLESS_LIST}" screenless)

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
    message("${path}:${line}: ${what}")
    math(EXPR crossings "${crossings} + 1")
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

if(crossings GREATER 0)
    message(FATAL_ERROR "${crossings} include(s) against the layers' direction")
endif()
message("Every include goes the layers' way.")
