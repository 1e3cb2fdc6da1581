# Run by CPack after the install into its staging folder, before the package
# is made: the program stays whole under /opt/vantelo (its resources must sit
# beside its bin/ folder), and what the desktop looks for moves under /usr.
set(root "${CPACK_TEMPORARY_INSTALL_DIRECTORY}")
set(prefix "${root}${CPACK_PACKAGING_INSTALL_PREFIX}")
if(NOT EXISTS "${prefix}/bin/vantelo")
    message(FATAL_ERROR "package layout: no ${prefix}/bin/vantelo")
endif()
file(MAKE_DIRECTORY "${root}/usr/bin")
file(CREATE_LINK "${CPACK_PACKAGING_INSTALL_PREFIX}/bin/vantelo" "${root}/usr/bin/vantelo" SYMBOLIC)
if(EXISTS "${prefix}/share")
    file(RENAME "${prefix}/share" "${root}/usr/share")
endif()
