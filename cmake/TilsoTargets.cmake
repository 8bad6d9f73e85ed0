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
