# Precompiled headers of the Qt modules the programs and tests are written with. Reading Qt's headers is most of
# the time of every compile of a widget or a test, so each header is built once and reused by every target that
# builds on Qt.
#
# They are built without the targets' own definitions (QT_WIDGETS_LIB, QT_TESTCASE_BUILDDIR, the tests'
# folders), which differ from target to target; only QT_NO_DEBUG, which Qt Core gives every target outside
# Debug, is theirs too. GCC takes a header for any target whose definitions do not change what it holds, and
# says so with -Winvalid-pch (an error under TINDRAL_WERROR) where one would. Qt Test's own header reads those
# definitions, so it is part of neither.
#
# There are two, since a header changes what follows it: once QtGui or QtWidgets is read, qApp means their
# application class, which a program without them does not link. Targets that link Qt Widgets, however deep,
# take tindral_qt_widgets_pch; the others take tindral_qt_core_pch, which holds Qt Core and Qt DBus only.
# The calendar library, which builds on no Qt at all, uses neither.

function(tindral_add_qt_pch name)
    add_library(${name} OBJECT ${CMAKE_CURRENT_FUNCTION_LIST_DIR}/qtPrecompiledHeader.cpp)
    set_target_properties(${name} PROPERTIES AUTOMOC OFF AUTOUIC OFF AUTORCC OFF POSITION_INDEPENDENT_CODE ON)
    foreach(module IN LISTS ARGN)
        target_include_directories(${name} SYSTEM PRIVATE
            $<TARGET_PROPERTY:Qt6::${module},INTERFACE_INCLUDE_DIRECTORIES>)
        target_precompile_headers(${name} PRIVATE <Qt${module}/Qt${module}>)
    endforeach()
    # Qt Core's own rule for every target that links it.
    target_compile_definitions(${name} PRIVATE $<$<NOT:$<CONFIG:Debug>>:QT_NO_DEBUG>)
endfunction()

tindral_add_qt_pch(tindral_qt_core_pch Core DBus)
tindral_add_qt_pch(tindral_qt_widgets_pch Core Gui Widgets DBus)

# Whether Qt Widgets is among the libraries `target` links, or those they link.
function(tindral_links_qt_widgets target result)
    get_target_property(pending ${target} LINK_LIBRARIES)
    set(seen)
    set(found FALSE)
    while(pending)
        list(POP_FRONT pending library)
        string(REGEX REPLACE "^\\$<LINK_ONLY:(.*)>$" "\\1" library "${library}")
        if(library STREQUAL "Qt6::Widgets")
            set(found TRUE)
            break()
        endif()
        if(library IN_LIST seen OR NOT TARGET ${library} OR library MATCHES "^Qt6::")
            continue()
        endif()
        list(APPEND seen ${library})
        get_target_property(links ${library} INTERFACE_LINK_LIBRARIES)
        if(links)
            list(APPEND pending ${links})
        endif()
    endwhile()
    set(${result} ${found} PARENT_SCOPE)
endfunction()

# Whether AUTOMOC may find a class for moc in the target's headers: the headers it lists, and the header beside
# each of its sources. A generated header, not yet written, may hold one.
function(tindral_may_moc_headers target result)
    get_target_property(sources ${target} SOURCES)
    get_target_property(dir ${target} SOURCE_DIR)
    set(headers)
    foreach(source IN LISTS sources)
        cmake_path(ABSOLUTE_PATH source BASE_DIRECTORY "${dir}")
        if(source MATCHES "\\.h$")
            list(APPEND headers "${source}")
        elseif(source MATCHES "\\.cpp$")
            string(REGEX REPLACE "\\.cpp$" ".h" beside "${source}")
            if(EXISTS "${beside}")
                list(APPEND headers "${beside}")
            endif()
        endif()
    endforeach()
    foreach(header IN LISTS headers)
        if(NOT EXISTS "${header}")
            set(${result} TRUE PARENT_SCOPE)
            return()
        endif()
        file(STRINGS "${header}" found REGEX "Q_OBJECT|Q_GADGET|Q_NAMESPACE" LIMIT_COUNT 1)
        if(found)
            set(${result} TRUE PARENT_SCOPE)
            return()
        endif()
    endforeach()
    set(${result} FALSE PARENT_SCOPE)
endfunction()

# Call after the target's libraries are linked.
function(tindral_use_qt_pch target)
    tindral_links_qt_widgets(${target} widgets)
    if(widgets)
        target_precompile_headers(${target} REUSE_FROM tindral_qt_widgets_pch)
    else()
        target_precompile_headers(${target} REUSE_FROM tindral_qt_core_pch)
    endif()
    # Where moc finds nothing in the headers (a test's class is moc'd into the .moc file its source includes),
    # the file AUTOMOC compiles for them is empty: reading the precompiled header would be nearly all of its
    # compile, a second or more each time.
    get_target_property(automoc ${target} AUTOMOC)
    if(automoc)
        tindral_may_moc_headers(${target} may_moc)
        if(NOT may_moc)
            get_target_property(binary_dir ${target} BINARY_DIR)
            set_source_files_properties("${binary_dir}/${target}_autogen/mocs_compilation.cpp"
                TARGET_DIRECTORY ${target} PROPERTIES SKIP_PRECOMPILE_HEADERS ON)
        endif()
    endif()
endfunction()
