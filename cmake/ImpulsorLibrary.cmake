# Install rules of the engine as a library, for other programs to design through it.
#
# Everything here goes into the component "development"; the program's package holds the
# component "runtime" only (cmake/ImpulsorInstall.cmake) and stays as it is.
#
#   <prefix>/lib/libimpulsor_engine.a, libimpulsor_catalog.a, libimpulsor_i18n.a (its messages)
#   <prefix>/include/impulsor/*.h         the public headers, included as <impulsor/...>
#   <prefix>/lib/cmake/Impulsor           ImpulsorConfig.cmake, its version and the targets
#
# Another program then writes
#
#   find_package(Impulsor 1.0 REQUIRED)
#   target_link_libraries(its_program PRIVATE Impulsor::engine Impulsor::catalog)
#
# Impulsor::engine designs a transformer on one core (impulsor/transformer_design.h);
# Impulsor::catalog reads a series file into its cores and material data
# (impulsor/series_file.h). examples/design_on_core is the example of docs/library.md.
#
# Install only this component: cmake --install build --component development --prefix <prefix>
include(GNUInstallDirs)
include(CMakePackageConfigHelpers)

set(IMPULSOR_CMAKE_DIR ${CMAKE_INSTALL_LIBDIR}/cmake/Impulsor)

# The library's face: designOnCore and the types it takes and returns, and the series reader.
# They include each other only within this list; the stages behind them stay private.
set(impulsor_public_headers
  ${PROJECT_SOURCE_DIR}/Impulsor/engine/transformer_design.h
  ${PROJECT_SOURCE_DIR}/Impulsor/engine/design.h
  ${PROJECT_SOURCE_DIR}/Impulsor/engine/design_request.h
  ${PROJECT_SOURCE_DIR}/Impulsor/engine/input_ranges.h
  ${PROJECT_SOURCE_DIR}/Impulsor/engine/core_data.h
  ${PROJECT_SOURCE_DIR}/Impulsor/engine/engineering_check.h
  ${PROJECT_SOURCE_DIR}/Impulsor/engine/constants.h
  ${PROJECT_SOURCE_DIR}/Impulsor/catalog/series_file.h
  ${PROJECT_SOURCE_DIR}/Impulsor/catalog/core_catalog.h)

set_target_properties(impulsor_engine PROPERTIES EXPORT_NAME engine)
set_target_properties(impulsor_catalog PROPERTIES EXPORT_NAME catalog)
# The series reader's messages pass through the translation of texts.
set_target_properties(impulsor_i18n PROPERTIES EXPORT_NAME i18n)
install(TARGETS impulsor_engine impulsor_catalog impulsor_i18n
        EXPORT ImpulsorTargets
        ARCHIVE DESTINATION ${CMAKE_INSTALL_LIBDIR} COMPONENT development
        INCLUDES DESTINATION ${CMAKE_INSTALL_INCLUDEDIR})
install(FILES ${impulsor_public_headers}
        DESTINATION ${CMAKE_INSTALL_INCLUDEDIR}/impulsor COMPONENT development)
install(EXPORT ImpulsorTargets
        NAMESPACE Impulsor::
        DESTINATION ${IMPULSOR_CMAKE_DIR} COMPONENT development)

configure_package_config_file(${PROJECT_SOURCE_DIR}/cmake/ImpulsorConfig.cmake.in
                              ${CMAKE_BINARY_DIR}/ImpulsorConfig.cmake
                              INSTALL_DESTINATION ${IMPULSOR_CMAKE_DIR})
# The records and the design may change shape between major versions.
write_basic_package_version_file(${CMAKE_BINARY_DIR}/ImpulsorConfigVersion.cmake
                                 COMPATIBILITY SameMajorVersion)
install(FILES ${CMAKE_BINARY_DIR}/ImpulsorConfig.cmake
              ${CMAKE_BINARY_DIR}/ImpulsorConfigVersion.cmake
        DESTINATION ${IMPULSOR_CMAKE_DIR} COMPONENT development)

# The library installed into a scratch prefix, the example of docs/library.md built against it with
# find_package and run on a shipped series (tools/test-library.sh). A sanitized or fuzzing
# build installs instrumented libraries that a plain program cannot link, so it is left out there.
if(IMPULSOR_BUILD_TESTS AND NOT IMPULSOR_SANITIZE AND NOT IMPULSOR_FUZZ)
  add_test(NAME impulsor_library
           COMMAND bash ${PROJECT_SOURCE_DIR}/tools/test-library.sh
                   ${CMAKE_BINARY_DIR} ${CMAKE_CXX_COMPILER} $<TARGET_FILE:impulsor-cli>)
  set_tests_properties(impulsor_library PROPERTIES TIMEOUT 120)
endif()
