# SPDX-License-Identifier: GPL-3.0-or-later
# Settings shared by every target of the project, applied per target so that
# nothing leaks into the directory scope.

# Where the executable and its resources land in the build tree: bin/vantelo
# with Resources/ beside bin/ (the program looks there when it finds no
# installed resources).
set(VANTELO_STAGE_DIR "${PROJECT_BINARY_DIR}/stage")
set(VANTELO_STAGE_RESOURCES "${VANTELO_STAGE_DIR}/Resources")

# The program's one reverse-DNS id: its desktop entry, its AppStream metadata
# and the name the running program gives the desktop.
set(VANTELO_APP_ID "io.github.vantelo.Vantelo")

# Where an install puts them: <prefix>/bin/vantelo and the resources (with
# their translations/) in <prefix>/share/vantelo.
include(GNUInstallDirs)
set(VANTELO_INSTALL_RESOURCES_DIR "${CMAKE_INSTALL_DATADIR}/vantelo")
# and the network module in <libdir>/vantelo (the build tree has it at the
# same place under stage/).
set(VANTELO_INSTALL_MODULE_DIR "${CMAKE_INSTALL_LIBDIR}/vantelo")

function(vantelo_target_defaults target)
    target_compile_features(${target} PUBLIC cxx_std_20)
    set_target_properties(${target} PROPERTIES
        CXX_EXTENSIONS OFF
        AUTOMOC ON)
    target_compile_definitions(${target} PRIVATE
        QT_NO_KEYWORDS
        QT_NO_FOREACH)
    target_compile_options(${target} PRIVATE -Wall -Wextra)
    if(VANTELO_SANITIZE)
        target_compile_options(${target} PUBLIC -fsanitize=address,undefined -fno-omit-frame-pointer
                                                 -fno-sanitize-recover=undefined)
        target_link_options(${target} PUBLIC -fsanitize=address,undefined)
    endif()
endfunction()

# A static library of one source folder.
function(vantelo_add_library target)
    cmake_parse_arguments(ARG "" "" "SOURCES;LIBS" ${ARGN})
    add_library(${target} STATIC ${ARG_SOURCES})
    vantelo_target_defaults(${target})
    target_include_directories(${target} PUBLIC "${CMAKE_CURRENT_SOURCE_DIR}")
    target_link_libraries(${target} PUBLIC ${ARG_LIBS})
endfunction()
