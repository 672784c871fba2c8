# Install rules of the programs and a Debian package (CPack DEB).
#
# Everything here goes into the component "runtime", and the package holds that component only:
# install rules for the engine as a library (headers, package configuration) belong to another
# component and do not enter the program's package.
#
#   <prefix>/bin                   Impulsor, Konstel, impulsor-cli
#   <prefix>/<libdir>/impulsor     impulsor-report.so, the report module impulsor-cli loads
#   <prefix>/share/impulsor        the shipped series files and ReadMe.txt, from which every
#                                  user's design folder (~/Konstel/Impulsor) is filled; the
#                                  schema of the command line's JSON member "design"
#   <prefix>/share/locale          the translation catalogs (en/LC_MESSAGES/impulsor.mo)
#   <prefix>/share/applications, icons/hicolor, metainfo, man/man1 (English), man/ru/man1
#                                  (Russian), bash-completion
#   <prefix>/share/doc/impulsor    copyright and changelog
#
# Package: `bash tools/package.sh` (or `cpack --config CPackConfig.cmake` in a built tree).
include(GNUInstallDirs)

set(IMPULSOR_APP_ID_PREFIX ru.velirand)
set(packaging_source ${PROJECT_SOURCE_DIR}/packaging)
set(packaging_build ${CMAKE_BINARY_DIR}/packaging)
file(MAKE_DIRECTORY ${packaging_build})

# Debian wants manual pages and the changelog compressed, without a time stamp in the header.
function(impulsor_gzip source output)
  execute_process(COMMAND gzip -9nc ${source} OUTPUT_FILE ${output} COMMAND_ERROR_IS_FATAL ANY)
  set_property(DIRECTORY APPEND PROPERTY CMAKE_CONFIGURE_DEPENDS ${source})
endfunction()

set(programs impulsor-cli)
if(TARGET Impulsor)
  list(APPEND programs Impulsor)
endif()
if(TARGET Konstel)
  list(APPEND programs Konstel)
endif()
install(TARGETS ${programs} RUNTIME DESTINATION ${CMAKE_INSTALL_BINDIR} COMPONENT runtime)
# impulsor-cli's report module, loaded for --report only.
if(TARGET impulsor_report)
  install(TARGETS impulsor_report LIBRARY DESTINATION ${IMPULSOR_REPORT_MODULE_DIR}
          COMPONENT runtime)
endif()

file(GLOB shipped_files CONFIGURE_DEPENDS ${PROJECT_SOURCE_DIR}/Impulsor/data/*.txt)
install(FILES ${shipped_files} DESTINATION ${IMPULSOR_SHIPPED_DIR} COMPONENT runtime)
# The schema of impulsor-cli's JSON member "design"; no "*.txt", so never copied as a series.
install(FILES ${IMPULSOR_DESIGN_SCHEMA} DESTINATION ${IMPULSOR_SHIPPED_DIR} COMPONENT runtime)

# The translation catalogs, where gettext keeps them: <prefix>/share/locale/en/LC_MESSAGES.
if(TARGET impulsor_locale)
  install(DIRECTORY ${IMPULSOR_LOCALE_DIR}/ DESTINATION ${CMAKE_INSTALL_LOCALEDIR}
          COMPONENT runtime)
endif()

# Each manual page in English (packaging/<page>.1, into man1) and in Russian
# (packaging/ru/<page>.1, into ru/man1), where man finds it for a Russian locale.
file(MAKE_DIRECTORY ${packaging_build}/ru)
foreach(page impulsor-cli Impulsor Konstel)
  if(page STREQUAL "impulsor-cli" OR TARGET ${page})
    impulsor_gzip(${packaging_source}/${page}.1 ${packaging_build}/${page}.1.gz)
    install(FILES ${packaging_build}/${page}.1.gz
            DESTINATION ${CMAKE_INSTALL_MANDIR}/man1 COMPONENT runtime)
    impulsor_gzip(${packaging_source}/ru/${page}.1 ${packaging_build}/ru/${page}.1.gz)
    install(FILES ${packaging_build}/ru/${page}.1.gz
            DESTINATION ${CMAKE_INSTALL_MANDIR}/ru/man1 COMPONENT runtime)
  endif()
endforeach()
install(FILES ${packaging_source}/impulsor-cli.bash-completion
        DESTINATION ${CMAKE_INSTALL_DATADIR}/bash-completion/completions
        RENAME impulsor-cli COMPONENT runtime)

# The menu entries, icons and software-centre descriptions of the two windows.
set(window_icons
  Impulsor ${PROJECT_SOURCE_DIR}/Impulsor/ui/resources/impulsor.svg
  Konstel ${PROJECT_SOURCE_DIR}/Konstel/ui/pictures/konstel.svg)
while(window_icons)
  list(POP_FRONT window_icons program icon)
  if(TARGET ${program})
    set(id ${IMPULSOR_APP_ID_PREFIX}.${program})
    install(FILES ${packaging_source}/${id}.desktop
            DESTINATION ${CMAKE_INSTALL_DATADIR}/applications COMPONENT runtime)
    install(FILES ${icon} DESTINATION ${CMAKE_INSTALL_DATADIR}/icons/hicolor/scalable/apps
            RENAME ${id}.svg COMPONENT runtime)
    install(FILES ${packaging_source}/${id}.metainfo.xml
            DESTINATION ${CMAKE_INSTALL_DATADIR}/metainfo COMPONENT runtime)
  endif()
endwhile()

impulsor_gzip(${packaging_source}/changelog ${packaging_build}/changelog.gz)
install(FILES ${packaging_source}/copyright ${packaging_build}/changelog.gz
        DESTINATION ${CMAKE_INSTALL_DATADIR}/doc/impulsor COMPONENT runtime)

# ---- the Debian package ------------------------------------------------------------------------
# `make install` does not rebuild the whole tree first; the package script builds what it needs.
set(CMAKE_SKIP_INSTALL_ALL_DEPENDENCY TRUE)

set(CPACK_GENERATOR DEB)
set(CPACK_PACKAGE_NAME impulsor)
set(CPACK_PACKAGE_VERSION ${PROJECT_VERSION})
set(CPACK_PACKAGE_VENDOR "Konstel group")
set(CPACK_PACKAGE_CONTACT "Konstel group <impulsor@example.org>")
set(CPACK_PACKAGE_DESCRIPTION_SUMMARY "flyback transformer design on toroidal powder cores")
# The summary above is the synopsis line; this is the long description under it.
set(CPACK_PACKAGE_DESCRIPTION
  "Impulsor designs the transformer of a flyback converter: from the converter's
data it picks the smallest core of a series on which a complete design works
and gives turns, wires, the winding layout, losses, efficiency and the
expected temperature; spin buttons then tune the windings.
.
The package holds the Impulsor window, the design centre Konstel that starts
it, and impulsor-cli, which runs the same design for scripts. Each user gets
the design folder ~/Konstel on first start, filled with the shipped series.")
set(CPACK_DEBIAN_FILE_NAME DEB-DEFAULT)
set(CPACK_DEBIAN_PACKAGE_SECTION electronics)
set(CPACK_DEBIAN_PACKAGE_PRIORITY optional)
# The shared libraries the programs link, as dpkg-shlibdeps finds them; the Russian texts of
# the toolkit's standard buttons come with the translations.
set(CPACK_DEBIAN_PACKAGE_SHLIBDEPS ON)
# ngspice checks a design with its circuit model ("Моделирование", --simulate); without it the
# program says which package to install.
set(CPACK_DEBIAN_PACKAGE_RECOMMENDS "qt6-translations-l10n, ngspice")
set(CPACK_PACKAGING_INSTALL_PREFIX /usr)
set(CPACK_STRIP_FILES ON)
set(CPACK_INSTALL_CMAKE_PROJECTS "${CMAKE_BINARY_DIR};${PROJECT_NAME};runtime;/")
include(CPack)

# The package built, checked and used as a new user would (tools/test-package.sh).
if(IMPULSOR_BUILD_TESTS AND TARGET Impulsor AND TARGET Konstel)
  add_test(NAME impulsor_package
           COMMAND bash ${PROJECT_SOURCE_DIR}/tools/test-package.sh ${CMAKE_BINARY_DIR})
  set_tests_properties(impulsor_package PROPERTIES TIMEOUT 300)
endif()
