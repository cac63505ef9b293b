# The check itself, on a small tree with one crossing of each kind: it must fail and name each one.
execute_process(
    COMMAND "${CMAKE_COMMAND}" "-DSOURCE_DIR=${FIXTURE_DIR}/Source" "-DSCREENLESS_LIST=${FIXTURE_DIR}/screenless.txt"
            "-DWIDGETS_DIR=${WIDGETS_DIR}" "-DKNOWN_LIST=${FIXTURE_DIR}/known.txt" -P "${CHECK_SCRIPT}"
    RESULT_VARIABLE result
    OUTPUT_VARIABLE out
    ERROR_VARIABLE out)
if(result EQUAL 0)
    message(FATAL_ERROR "the check passed a tree with crossings:\n${out}")
endif()
foreach(expected
        "app/timerPane.cpp:3: the main application includes the companion's menu/timerObject.h"
        "core/Clock.cpp:4: a file without a screen includes the widget header QWidget"
        "core/Clock.cpp:5: a file without a screen includes the widget header QtWidgets/QMenu"
        "core/Clock.h:3: a file without a screen includes the window code app/pane.h"
        "platform/Store.cpp:2: the platform layer includes the core's core/TNDContract.h (known, on its way out)"
        "app/gone.cpp menu/gone.h: known crossing no longer there; take it off the list"
        "platform/bus/Post.cpp:3: the platform room bus/ includes platform/statusarea/Item.h of a room above it"
        "platform/settings/File.cpp:2: the platform room settings/ includes platform/desktop/Start.h of a room above it"
        "7 include(s) against the layers' direction")
    string(FIND "${out}" "${expected}" at)
    if(at EQUAL -1)
        message(FATAL_ERROR "the check did not say \"${expected}\":\n${out}")
    endif()
endforeach()
foreach(allowed "core/Clock.cpp:2" "core/Clock.cpp:3" "platform/Store.cpp:3" "app/timerPane.cpp:2" "menu/timerObject.cpp"
        "platform/bus/Post.cpp:1" "platform/bus/Post.cpp:2" "platform/settings/File.cpp:1" "platform/settings/File.cpp:3")
    string(FIND "${out}" "${allowed}" at)
    if(NOT at EQUAL -1)
        message(FATAL_ERROR "the check named an include that goes the right way (${allowed}):\n${out}")
    endif()
endforeach()
