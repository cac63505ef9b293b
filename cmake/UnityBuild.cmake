# Unity builds of the libraries: their sources compiled a few at a time, each batch as one file that includes
# them. Every compile of ours reads a precompiled Qt header of some hundred megabytes and the same project
# headers before its own few hundred lines, so batches save most of a library's compile time; batches of
# UNITY_BATCH files still leave two compilers work side by side on a two-core machine.
#
# Files that define the same name in an anonymous namespace, or a file-level static, cannot share a batch: the
# compiler says "redefinition" where they meet. Such a file is listed as ALONE and compiled by itself.
#
# TINDRAL_UNITY_BUILD=OFF compiles every file by itself, as when one file is changed again and again.
option(TINDRAL_UNITY_BUILD "Compile the libraries' sources in batches (unity build)" ON)
set(TINDRAL_UNITY_BATCH 8 CACHE STRING "How many sources a unity batch holds at most")

# tindral_unity_build(TARGET [ALONE source...])
function(tindral_unity_build target)
    cmake_parse_arguments(ARG "" "" "ALONE" ${ARGN})
    if(NOT TINDRAL_UNITY_BUILD)
        return()
    endif()
    set_target_properties(${target} PROPERTIES UNITY_BUILD ON UNITY_BUILD_BATCH_SIZE ${TINDRAL_UNITY_BATCH})
    if(ARG_ALONE)
        set_source_files_properties(${ARG_ALONE} TARGET_DIRECTORY ${target}
            PROPERTIES SKIP_UNITY_BUILD_INCLUSION ON)
    endif()
endfunction()
