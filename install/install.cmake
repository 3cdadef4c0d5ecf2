# What `cmake --install` puts beside the two programs, and the Debian package that CPack makes.
include(GNUInstallDirs)
install(FILES ${HK}/install/hemelkam-main.1 ${HK}/install/hemelkam-help.1
        DESTINATION ${CMAKE_INSTALL_MANDIR}/man1)
install(FILES ${HK}/install/hemelkam.desktop DESTINATION ${CMAKE_INSTALL_DATADIR}/applications)
install(FILES ${HK}/install/hemelkam.png DESTINATION ${CMAKE_INSTALL_DATADIR}/icons/hicolor/48x48/apps)

set(CPACK_GENERATOR DEB)
set(CPACK_PACKAGE_NAME hemelkam)
set(CPACK_PACKAGE_VENDOR "Hemelkam")
set(CPACK_PACKAGE_CONTACT "Hemelkam <hemelkam@localhost>")
set(CPACK_PACKAGE_DESCRIPTION_SUMMARY "planetarium: de sterrenhemel als foto van een ideale camera")
set(CPACK_PACKAGE_DESCRIPTION "Hemelkam tekent de sterrenhemel zoals een ideale camera op 36 x 24 mm \
film hem zou vastleggen, voor elke breedtegraad, datum en tijd, met de zon, de planeten en 864 \
sterren in 89 sterrenbeelden. Met hemelkam-help, de handleiding.")
set(CPACK_PACKAGE_INSTALL_DIRECTORY hemelkam)
set(CPACK_PACKAGING_INSTALL_PREFIX /usr)
set(CPACK_STRIP_FILES ON)
set(CPACK_DEBIAN_FILE_NAME DEB-DEFAULT)
set(CPACK_DEBIAN_PACKAGE_MAINTAINER "Hemelkam <hemelkam@localhost>")
set(CPACK_DEBIAN_PACKAGE_SECTION games)
set(CPACK_DEBIAN_PACKAGE_PRIORITY optional)
# The libraries the programs link against, found by dpkg-shlibdeps (libsdl2-2.0-0, libpng16-16,
# libstdc++6, libc6 and their versions).
set(CPACK_DEBIAN_PACKAGE_SHLIBDEPS ON)
include(CPack)
