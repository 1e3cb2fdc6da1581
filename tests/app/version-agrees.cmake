# SPDX-License-Identifier: GPL-3.0-or-later
# The version is project()'s in the top CMakeLists.txt; Debian's changelog
# carries its own entry, and the READMEs name the package file: each must say
# the same version.
#   cmake -DVERSION=<project version> -DROOT=<source tree> -P version-agrees.cmake
file(STRINGS "${ROOT}/debian/changelog" first LIMIT_COUNT 1)
if(NOT first MATCHES "^vantelo \\(([^)]+)\\)")
    message(FATAL_ERROR "debian/changelog: no version on its first line: ${first}")
endif()
set(debian "${CMAKE_MATCH_1}")
if(NOT debian STREQUAL VERSION)
    message(FATAL_ERROR "debian/changelog says ${debian}, CMakeLists.txt says ${VERSION}")
endif()
foreach(readme README.md tests/e2e/README.md)
    file(READ "${ROOT}/${readme}" text)
    string(REGEX MATCHALL "vantelo_[0-9][^_ ]*_amd64\\.deb" packages "${text}")
    if(NOT packages)
        message(FATAL_ERROR "${readme}: names no package file")
    endif()
    foreach(package IN LISTS packages)
        if(NOT package STREQUAL "vantelo_${VERSION}_amd64.deb")
            message(FATAL_ERROR "${readme} names ${package}, the version is ${VERSION}")
        endif()
    endforeach()
endforeach()
message(STATUS "version ${VERSION} everywhere")
