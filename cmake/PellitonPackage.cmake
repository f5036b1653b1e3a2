# The CMake package that cmake --install writes: the layers' targets as Pelliton::<name>, the config
# file that finds their dependencies again, and the version file that find_package(Pelliton 1.0) checks.
include(CMakePackageConfigHelpers)

get_property(PELLITON_PACKAGE_MODULES GLOBAL PROPERTY PELLITON_PACKAGE_MODULES)
list(REMOVE_DUPLICATES PELLITON_PACKAGE_MODULES)
set(PELLITON_PACKAGE_DIR ${CMAKE_INSTALL_LIBDIR}/cmake/Pelliton)
install(EXPORT PellitonTargets NAMESPACE Pelliton:: DESTINATION ${PELLITON_PACKAGE_DIR})
configure_package_config_file(${CMAKE_CURRENT_LIST_DIR}/PellitonConfig.cmake.in
                              ${PROJECT_BINARY_DIR}/PellitonConfig.cmake INSTALL_DESTINATION ${PELLITON_PACKAGE_DIR})
write_basic_package_version_file(${PROJECT_BINARY_DIR}/PellitonConfigVersion.cmake
                                 VERSION ${PROJECT_VERSION} COMPATIBILITY SameMajorVersion)
install(FILES ${PROJECT_BINARY_DIR}/PellitonConfig.cmake ${PROJECT_BINARY_DIR}/PellitonConfigVersion.cmake
              ${CMAKE_CURRENT_LIST_DIR}/PellitonResources.cmake ${CMAKE_CURRENT_LIST_DIR}/PellitonResourceBlock.cpp.in
        DESTINATION ${PELLITON_PACKAGE_DIR})
