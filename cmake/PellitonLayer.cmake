# pelliton_layer(<target> <name>): a layer's library under the name that consumers use, Pelliton::<name>,
# both as an alias here (for add_subdirectory) and in the installed package, with the headers of the
# calling folder installed under include/ at the same path, so that "platform/win32/Win32.h" still names them.
function(pelliton_layer target name)
  add_library(Pelliton::${name} ALIAS ${target})
  set_target_properties(${target} PROPERTIES EXPORT_NAME ${name})
  if(PELLITON_INSTALL)
    file(RELATIVE_PATH folder ${PROJECT_SOURCE_DIR} ${CMAKE_CURRENT_SOURCE_DIR})
    install(TARGETS ${target} EXPORT PellitonTargets ARCHIVE DESTINATION ${CMAKE_INSTALL_LIBDIR})
    install(DIRECTORY ${CMAKE_CURRENT_SOURCE_DIR}/ DESTINATION ${CMAKE_INSTALL_INCLUDEDIR}/${folder}
            FILES_MATCHING PATTERN "*.h" PATTERN "*.inl")
  endif()
endfunction()

# The include root of the sources, the project's root, from the build tree and from an install alike.
function(pelliton_include_root target scope)
  target_include_directories(${target} ${scope} $<BUILD_INTERFACE:${PROJECT_SOURCE_DIR}>
                                                $<INSTALL_INTERFACE:${CMAKE_INSTALL_INCLUDEDIR}>)
endfunction()

# pelliton_find_module(<prefix> <module> [REQUIRED]): pkg_check_modules with an imported target,
# PkgConfig::<prefix>, written down so that the installed package finds the same module again for the
# programs that link the (static) layers.
macro(pelliton_find_module prefix module)
  pkg_check_modules(${prefix} ${ARGN} IMPORTED_TARGET ${module})
  if(${prefix}_FOUND)
    set_property(GLOBAL APPEND PROPERTY PELLITON_PACKAGE_MODULES "${prefix}=${module}")
  endif()
endmacro()
