# Helpers shared by the project's CMake files.

# Warnings for our own targets: -Wall -Wextra, errors when TILSO_WERROR is on.
function(tilso_warnings target)
    target_compile_options(${target} PRIVATE -Wall -Wextra)
    if(TILSO_WERROR)
        target_compile_options(${target} PRIVATE -Werror)
    endif()
endfunction()

# Collects the sources of the given folders (not recursive) into OUT_SOURCES and the folders into OUT_DIRS.
function(tilso_collect OUT_SOURCES OUT_DIRS)
    set(sources)
    set(dirs)
    foreach(dir ${ARGN})
        if(EXISTS ${dir})
            file(GLOB found CONFIGURE_DEPENDS ${dir}/*.cpp ${dir}/*.h ${dir}/*.ui)
            if(found)
                list(APPEND sources ${found})
                list(APPEND dirs ${dir})
            endif()
        endif()
    endforeach()
    set(${OUT_SOURCES} ${sources} PARENT_SCOPE)
    set(${OUT_DIRS} ${dirs} PARENT_SCOPE)
endfunction()

# Every library of ours that exists, in link order (highest layer first).
function(tilso_existing_libraries OUT)
    set(libs)
    foreach(lib tilsoui tilsocore orvexcommon)
        if(TARGET ${lib})
            list(APPEND libs ${lib})
        endif()
    endforeach()
    set(${OUT} ${libs} PARENT_SCOPE)
endfunction()

# The text settings of the settings header as NAME=value items in OUT, and for every NAME_WEB_SITE address
# also NAME_WEB_DOMAIN=its host. Built-in texts name them as "@NAME@".
function(tilso_read_settings OUT header)
    set(settings)
    file(STRINGS ${header} lines REGEX "constexpr const char \\*[A-Z0-9_]+ = \"[^\"]*\";")
    foreach(line IN LISTS lines)
        string(REGEX REPLACE ".*constexpr const char \\*([A-Z0-9_]+) = \"([^\"]*)\";.*" "\\1=\\2" setting "${line}")
        list(APPEND settings "${setting}")
        if(setting MATCHES "^([A-Z0-9_]+)_WEB_SITE=[a-z]+://([^/:]+)")
            list(APPEND settings "${CMAKE_MATCH_1}_WEB_DOMAIN=${CMAKE_MATCH_2}")
        endif()
    endforeach()
    set(${OUT} ${settings} PARENT_SCOPE)
endfunction()

# Copies a text file with every "@NAME@" replaced by the setting of that name (tilso_read_settings).
function(tilso_configure_with_settings input output header)
    tilso_read_settings(settings ${header})
    foreach(setting IN LISTS settings)
        if(setting MATCHES "^([A-Z0-9_]+)=(.*)$")
            set(${CMAKE_MATCH_1} "${CMAKE_MATCH_2}")
        endif()
    endforeach()
    set_property(DIRECTORY APPEND PROPERTY CMAKE_CONFIGURE_DEPENDS ${header})
    configure_file(${input} ${output} @ONLY)
endfunction()
