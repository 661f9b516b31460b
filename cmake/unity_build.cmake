# Unity build: a target's own files compiled in groups, each group one
# compile, so that the precompiled header is loaded and the folder's own
# headers parsed once a group instead of once a file (most of a clean
# build's time went to that).
#
#   vm742_unity(TARGET [FROM FOLDER])
#
# CMake's own unity build writes absolute paths into the files it makes,
# which made every checkout's compiles differ and ccache miss in a fresh
# clone; here a group names its files from src/ (or FOLDER), as the headers
# are named.
#
# A group shares one translation unit, so two of its files must not define
# the same name in their anonymous namespaces; a file that compiles only
# beside its group's others is caught by the sanitized build, which
# compiles each file alone (scripts/build --sanitize).
option(VM742_UNITY "Compile each library's files in groups (quicker clean builds, slower one-file rebuilds)" ON)
set(vm742_unity_group_size 8)

function(vm742_unity target)
    cmake_parse_arguments(U "" "FROM" "" ${ARGN})
    if(NOT VM742_UNITY)
        return()
    endif()
    if(NOT U_FROM)
        set(U_FROM ${PROJECT_SOURCE_DIR}/src)
    endif()
    get_target_property(sources ${target} SOURCES)
    get_target_property(folder ${target} SOURCE_DIR)
    set(files)
    foreach(source IN LISTS sources)
        if(source MATCHES "\\.cpp$")
            get_filename_component(absolute ${source} ABSOLUTE BASE_DIR ${folder})
            list(APPEND files ${absolute})
        endif()
    endforeach()
    list(LENGTH files count)
    if(count LESS 2)
        return()
    endif()
    set(group 0)
    set(content)
    set(inGroup 0)
    foreach(file IN LISTS files)
        file(RELATIVE_PATH named ${U_FROM} ${file})
        string(APPEND content "#include \"${named}\"\n")
        math(EXPR inGroup "${inGroup} + 1")
        if(inGroup EQUAL vm742_unity_group_size)
            vm742_unity_group(${target} ${group} "${content}")
            math(EXPR group "${group} + 1")
            set(content)
            set(inGroup 0)
        endif()
    endforeach()
    if(inGroup GREATER 0)
        vm742_unity_group(${target} ${group} "${content}")
    endif()
    target_include_directories(${target} PRIVATE ${U_FROM})
    # Kept among the sources, so that moc still finds what they declare.
    set_source_files_properties(${files} PROPERTIES HEADER_FILE_ONLY ON)
endfunction()

function(vm742_unity_group target group content)
    set(unit ${CMAKE_CURRENT_BINARY_DIR}/${target}_unity/group_${group}.cpp)
    file(CONFIGURE OUTPUT ${unit} CONTENT "// The files of one group, compiled as one.\n${content}")
    target_sources(${target} PRIVATE ${unit})
endfunction()
