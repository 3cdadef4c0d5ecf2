# What `cmake --install` puts beside the two programs, and the Debian package that CPack makes.
# The version comes from project() alone; the date of the package's changelog and of the
# AppStream release is SOURCE_DATE_EPOCH when set, else the last commit's, so that two builds
# of one commit give the same package.
include(GNUInstallDirs)

set(HEMELKAM_MAINTAINER "The Hemelkam developers <hemelkam@localhost>" CACHE STRING
    "Maintainer of the Debian package and contact of the copyright file: \"Name <address>\"")
set(HEMELKAM_DEB_RELEASE 1 CACHE STRING "Debian revision of the package (the part after the '-')")

set(HK_INSTALL_GEN ${HK_GENERATED}/install)
file(MAKE_DIRECTORY ${HK_INSTALL_GEN})

# The date of this source state.
if(NOT DEFINED ENV{SOURCE_DATE_EPOCH} AND EXISTS ${HK}/.git)
  find_package(Git QUIET)
  if(GIT_FOUND)
    execute_process(COMMAND ${GIT_EXECUTABLE} -C ${HK} log -1 --format=%ct
                    OUTPUT_VARIABLE hk_commit_time OUTPUT_STRIP_TRAILING_WHITESPACE
                    RESULT_VARIABLE hk_git_result ERROR_QUIET)
    if(hk_git_result EQUAL 0 AND hk_commit_time MATCHES "^[0-9]+$")
      set(ENV{SOURCE_DATE_EPOCH} ${hk_commit_time})
    endif()
  endif()
endif()
string(TIMESTAMP HK_DEB_DATE "%a, %d %b %Y %H:%M:%S +0000" UTC)
string(TIMESTAMP HK_RELEASE_DATE "%Y-%m-%d" UTC)
set(HK_DEB_VERSION ${PROJECT_VERSION}-${HEMELKAM_DEB_RELEASE})

# A licence text as the body of a paragraph of the machine-readable copyright file: each line
# indented by one blank, an empty line written as " .". FIRST is the first line of the licence's
# own wording in FILE; the lines above it (title, copyright holders) are left out.
function(hk_copyright_body out file first)
  file(STRINGS ${file} lines)
  set(body "")
  set(inside FALSE)
  foreach(line IN LISTS lines)
    if(line MATCHES "^${first}")
      set(inside TRUE)
    endif()
    if(inside)
      if(line STREQUAL "")
        string(APPEND body " .\n")
      else()
        string(APPEND body " ${line}\n")
      endif()
    endif()
  endforeach()
  if(NOT inside)
    message(FATAL_ERROR "${file}: no line starts with \"${first}\"")
  endif()
  string(REGEX REPLACE "\n$" "" body "${body}")
  set(${out} "${body}" PARENT_SCOPE)
endfunction()
hk_copyright_body(HK_LICENSE_MIT ${HK}/LICENSE "Permission is hereby granted")
hk_copyright_body(HK_LICENSE_BSD ${HK}/LICENSE.stars "Redistribution and use")
set_property(DIRECTORY APPEND PROPERTY CMAKE_CONFIGURE_DEPENDS ${HK}/LICENSE ${HK}/LICENSE.stars)

configure_file(${HK}/install/copyright.in ${HK_INSTALL_GEN}/copyright @ONLY)
configure_file(${HK}/install/changelog.Debian.in ${HK_INSTALL_GEN}/changelog.Debian @ONLY)
configure_file(${HK}/install/io.github.hemelkam.metainfo.xml.in
               ${HK_INSTALL_GEN}/io.github.hemelkam.metainfo.xml @ONLY)

# Manual pages and the changelog compressed as Debian wants them: gzip -9, without name and time.
find_program(HK_GZIP gzip REQUIRED)
set(HK_GZIPPED "")
# The manual pages in English (install/*.1) and in Dutch (install/nl/*.1).
file(MAKE_DIRECTORY ${HK_INSTALL_GEN}/nl)
foreach(pair "hemelkam-main.1|${HK}/install/hemelkam-main.1"
             "hemelkam-help.1|${HK}/install/hemelkam-help.1"
             "nl/hemelkam-main.1|${HK}/install/nl/hemelkam-main.1"
             "nl/hemelkam-help.1|${HK}/install/nl/hemelkam-help.1"
             "changelog.Debian|${HK_INSTALL_GEN}/changelog.Debian")
  string(REPLACE "|" ";" pair "${pair}")
  list(GET pair 0 name)
  list(GET pair 1 source)
  set(copy ${HK_INSTALL_GEN}/${name})
  if(source STREQUAL copy)
    set(copy_step "")
  else()
    set(copy_step COMMAND ${CMAKE_COMMAND} -E copy ${source} ${copy})
  endif()
  add_custom_command(OUTPUT ${copy}.gz ${copy_step}
                     COMMAND ${HK_GZIP} -9 -n -k -f ${copy}
                     DEPENDS ${source} VERBATIM)
  list(APPEND HK_GZIPPED ${HK_INSTALL_GEN}/${name}.gz)
endforeach()
add_custom_target(hk-install-files ALL DEPENDS ${HK_GZIPPED})

# English in man1/, Dutch in nl/man1/, as Debian keeps translated pages.
install(FILES ${HK_INSTALL_GEN}/hemelkam-main.1.gz ${HK_INSTALL_GEN}/hemelkam-help.1.gz
        DESTINATION ${CMAKE_INSTALL_MANDIR}/man1)
install(FILES ${HK_INSTALL_GEN}/nl/hemelkam-main.1.gz ${HK_INSTALL_GEN}/nl/hemelkam-help.1.gz
        DESTINATION ${CMAKE_INSTALL_MANDIR}/nl/man1)
install(FILES ${HK}/install/hemelkam.desktop DESTINATION ${CMAKE_INSTALL_DATADIR}/applications)
install(FILES ${HK_INSTALL_GEN}/io.github.hemelkam.metainfo.xml
        DESTINATION ${CMAKE_INSTALL_DATADIR}/metainfo)
install(FILES ${HK}/install/hemelkam.png DESTINATION ${CMAKE_INSTALL_DATADIR}/icons/hicolor/48x48/apps)
install(FILES ${HK_INSTALL_GEN}/copyright DESTINATION ${CMAKE_INSTALL_DOCDIR})
# Only the package has a Debian changelog and the notes for lintian.
install(FILES ${HK_INSTALL_GEN}/changelog.Debian.gz DESTINATION ${CMAKE_INSTALL_DOCDIR}
        COMPONENT debian EXCLUDE_FROM_ALL)
string(REGEX MATCH "<([^>]*@localhost)>" hk_localhost_address "${HEMELKAM_MAINTAINER}")
set(hk_overrides 0)
if(hk_localhost_address)
  set(hk_overrides 1)
  set(HK_MAINTAINER_ADDRESS ${CMAKE_MATCH_1})
  configure_file(${HK}/install/lintian-overrides.in ${HK_INSTALL_GEN}/lintian-overrides @ONLY)
  install(FILES ${HK_INSTALL_GEN}/lintian-overrides
          DESTINATION ${CMAKE_INSTALL_DATADIR}/lintian/overrides RENAME hemelkam
          COMPONENT debian EXCLUDE_FROM_ALL)
endif()

if(BUILD_TESTING)
  add_test(NAME install-tree
           COMMAND sh ${HK}/tests/install/install_test.sh ${CMAKE_BINARY_DIR} ${HK} ${HK_DEB_VERSION}
                   ${hk_overrides})
endif()

set(CPACK_GENERATOR DEB)
set(CPACK_PACKAGE_NAME hemelkam)
set(CPACK_PACKAGE_VENDOR "Hemelkam")
set(CPACK_PACKAGE_CONTACT "${HEMELKAM_MAINTAINER}")
set(CPACK_PACKAGE_DESCRIPTION_SUMMARY "planetarium: de sterrenhemel als foto van een ideale camera")
# The long description as the package shows it: lines of at most 80 characters.
set(CPACK_PACKAGE_DESCRIPTION [=[
Hemelkam tekent de sterrenhemel zoals een ideale camera op kleinbeeldfilm van
36 x 24 mm hem zou vastleggen: vanaf elke breedtegraad, op elke datum van het
jaar -9999 tot 99999 en op elke plaatselijke zonnetijd, in elke kijkrichting,
met een lineaire lens of een fish-eye. De ingebouwde catalogus telt 817 sterren
in 88 sterrenbeelden (en Argo, dat 47 ervan herhaalt); de zon en de planeten
kunnen worden meegetekend. Een
cursorkruisje laat een sterrenbeeld oplichten en toont de naam en een
beschrijving met de Griekse letters van zijn sterren.

Het planetarium tekent in een eigen venster; hemelkam-help toont de handleiding
in de terminal en drukt die af. Alles is in het Nederlands.]=])
set(CPACK_PACKAGE_INSTALL_DIRECTORY hemelkam)
set(CPACK_PACKAGING_INSTALL_PREFIX /usr)
set(CPACK_STRIP_FILES ON)
# One package of the default files and the Debian-only ones.
set(CPACK_DEB_COMPONENT_INSTALL ON)
set(CPACK_COMPONENTS_GROUPING ALL_COMPONENTS_IN_ONE)
set(CPACK_COMPONENTS_ALL Unspecified debian)
set(CPACK_DEBIAN_FILE_NAME DEB-DEFAULT)
set(CPACK_DEBIAN_PACKAGE_RELEASE ${HEMELKAM_DEB_RELEASE})
set(CPACK_DEBIAN_PACKAGE_MAINTAINER "${HEMELKAM_MAINTAINER}")
set(CPACK_DEBIAN_PACKAGE_SECTION science)
set(CPACK_DEBIAN_PACKAGE_PRIORITY optional)
# The libraries the programs link against, found by dpkg-shlibdeps (libsdl2-2.0-0, libpng16-16,
# libstdc++6, libc6 and their versions).
set(CPACK_DEBIAN_PACKAGE_SHLIBDEPS ON)
include(CPack)
