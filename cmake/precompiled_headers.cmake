# Precompiled headers, each made once by a host target of its own and
# reused by every target of its kind.
#
#   vm742_pch_host(NAME HEADERS <h>... LINKS lib... [OPTIONS opt...] [DEFINES def...])
#
# ccache keys a compile that uses a precompiled header by the header's
# content, and the made header holds the paths of the checkout it was made
# in: a second checkout of the same sources would miss on every file. So
# beside it lies a checksum of what makes it (the compiler, Qt, the build's
# flags, the headers, the host's options, definitions and libraries), which
# ccache hashes instead (its pch_external_checksum), and which is the same
# in every checkout.
file(CONFIGURE OUTPUT pch_anchor.cpp CONTENT "// Only the precompiled header is made from this target.\n")

function(vm742_pch_host name)
    cmake_parse_arguments(H "" "" "HEADERS;LINKS;OPTIONS;DEFINES" ${ARGN})
    add_library(${name} OBJECT ${PROJECT_BINARY_DIR}/pch_anchor.cpp)
    set_target_properties(${name} PROPERTIES AUTOMOC OFF)
    target_link_libraries(${name} PRIVATE ${H_LINKS})
    target_compile_options(${name} PRIVATE ${H_OPTIONS})
    target_compile_definitions(${name} PRIVATE ${H_DEFINES})
    target_precompile_headers(${name} PRIVATE ${H_HEADERS})

    string(TOUPPER "${CMAKE_BUILD_TYPE}" config)
    get_directory_property(directoryOptions COMPILE_OPTIONS)
    string(REPLACE "${PROJECT_SOURCE_DIR}" "<source>" defines "${H_DEFINES}")
    string(CONCAT makers
        "${CMAKE_CXX_COMPILER_ID} ${CMAKE_CXX_COMPILER_VERSION} Qt ${Qt6_VERSION} "
        "${CMAKE_CXX_FLAGS} ${CMAKE_CXX_FLAGS_${config}} ${CMAKE_CXX_STANDARD} ${directoryOptions} "
        "${H_HEADERS} ${H_OPTIONS} ${defines} ${H_LINKS}")
    string(SHA256 checksum "${makers}")
    set(made ${CMAKE_CURRENT_BINARY_DIR}/CMakeFiles/${name}.dir/cmake_pch.hxx)
    foreach(suffix gch pch)
        file(CONFIGURE OUTPUT ${made}.${suffix}.sum CONTENT "${checksum}\n")
    endforeach()
endfunction()
