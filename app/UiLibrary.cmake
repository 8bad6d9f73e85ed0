# What the user interface library needs beyond the folders it is built from: the caps-lock query and the
# connection flush of the window fades on X11,
# and the style sheets, images and licence compiled into the resource library.
if(TARGET tilsoui)
    find_package(Qt5 5.15 REQUIRED COMPONENTS X11Extras)
    find_package(X11 REQUIRED)
    target_link_libraries(tilsoui PUBLIC Qt5::X11Extras X11::X11 X11::xcb)
endif()

include(${CMAKE_CURRENT_LIST_DIR}/../stylesheets/CMakeLists.txt)
include(${CMAKE_CURRENT_LIST_DIR}/../images/CMakeLists.txt)
include(${CMAKE_CURRENT_LIST_DIR}/../EULA/CMakeLists.txt)

# Resources that live beside the views (the system information page's template), one resource file each.
file(GLOB TILSO_VIEW_RESOURCES CONFIGURE_DEPENDS ${CMAKE_CURRENT_LIST_DIR}/src/views/*.qrc)
target_sources(tilsores PRIVATE ${TILSO_VIEW_RESOURCES})
