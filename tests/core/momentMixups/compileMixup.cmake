# cmake -DCOMPILER=... -DINCLUDE_DIR=... -DFIXTURE=.../momentMixups.cpp [-DMIXUP=NAME] -P compileMixup.cmake
#
# The fixture compiles, and says nothing. With MIXUP, it also fails to compile with that macro defined, and
# every diagnostic that names a line of the fixture names the line right after `#ifdef NAME`: a mistake
# elsewhere in the fixture or in the headers never passes for the mix-up.
foreach(variable COMPILER INCLUDE_DIR FIXTURE)
    if(NOT DEFINED ${variable})
        message(FATAL_ERROR "${variable} is not set")
    endif()
endforeach()
cmake_path(GET FIXTURE PARENT_PATH fixture_dir)
cmake_path(GET FIXTURE FILENAME fixture_name)

# The fixture as it stands first: a mix-up shows only when the same file compiles without it.
set(arguments -std=c++20 -Wall -Wextra -Werror "-I${INCLUDE_DIR}" -c "${fixture_name}" -o /dev/null)
execute_process(COMMAND "${COMPILER}" ${arguments}
    WORKING_DIRECTORY "${fixture_dir}"
    RESULT_VARIABLE status
    OUTPUT_VARIABLE output
    ERROR_VARIABLE output)
if(NOT status EQUAL 0 OR NOT output STREQUAL "")
    message(FATAL_ERROR "${fixture_name} should compile cleanly; the compiler said (status ${status}):\n${output}")
endif()
if(NOT MIXUP)
    message(STATUS "${fixture_name} compiles cleanly")
    return()
endif()

execute_process(COMMAND "${COMPILER}" ${arguments} "-D${MIXUP}"
    WORKING_DIRECTORY "${fixture_dir}"
    RESULT_VARIABLE status
    OUTPUT_VARIABLE output
    ERROR_VARIABLE output)

file(READ "${FIXTURE}" text)
string(FIND "${text}" "#ifdef ${MIXUP}\n" at)
if(at EQUAL -1)
    message(FATAL_ERROR "${fixture_name} has no `#ifdef ${MIXUP}`")
endif()
string(SUBSTRING "${text}" 0 ${at} before)
string(REGEX MATCHALL "\n" newlines "${before}")
list(LENGTH newlines count)
math(EXPR mixup_line "${count} + 2") # the line after the #ifdef, counted from 1

if(status EQUAL 0)
    message(FATAL_ERROR "${MIXUP}: line ${mixup_line} of ${fixture_name} compiles, but must not")
endif()
string(REPLACE "." "\\." name_pattern "${fixture_name}")
string(REGEX MATCHALL "${name_pattern}:[0-9]+:[0-9]+:" places "${output}")
if(NOT places)
    message(FATAL_ERROR "${MIXUP}: the compiler failed without naming a line of ${fixture_name}:\n${output}")
endif()
foreach(place IN LISTS places)
    string(REGEX REPLACE "^${name_pattern}:([0-9]+):.*" "\\1" line "${place}")
    if(NOT line EQUAL mixup_line)
        message(FATAL_ERROR
            "${MIXUP}: the compiler names line ${line} of ${fixture_name}, not line ${mixup_line}:\n${output}")
    endif()
endforeach()
message(STATUS "${MIXUP}: line ${mixup_line} of ${fixture_name} does not compile, as it must not")
