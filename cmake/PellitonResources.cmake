# pelliton_add_resources(<target> <file.rc> [DEPENDS <file>...] [INCLUDE_DIRECTORIES <dir>...]):
# compiles a resource script with llvm-rc and embeds the .res file in <target> (an executable or an
# object library), which hands it to the platform before main() through RegisterModuleResources.
#
# llvm-rc preprocesses the script with clang (#include, #define), searching the script's folder,
# Pelliton's include root (so "platform/win32/Styles.h" names the styles), the calling folder's build
# folder (for generated headers and icons) and the INCLUDE_DIRECTORIES given. It scans no includes
# itself: DEPENDS names what a change of should compile the script again. An error in the script
# fails the build there, with llvm-rc's own message and line.
#
# The bytes are also reachable from C++ as pelliton_resources_<target>_begin and ..._end (extern "C"
# const std::byte[], the target's name made a C identifier), for a program's tests.
function(pelliton_add_resources target script)
  cmake_parse_arguments(PARSE_ARGV 2 arg "" "" "DEPENDS;INCLUDE_DIRECTORIES")
  if(arg_UNPARSED_ARGUMENTS)
    message(FATAL_ERROR "pelliton_add_resources(${target}): unknown arguments ${arg_UNPARSED_ARGUMENTS}")
  endif()
  find_program(PELLITON_LLVM_RC NAMES llvm-rc llvm-rc-16 llvm-rc-15 llvm-rc-14)
  if(NOT PELLITON_LLVM_RC OR NOT EXISTS "${PELLITON_LLVM_RC}")
    message(FATAL_ERROR "pelliton_add_resources(${target}): llvm-rc, the resource compiler, was not found "
                        "(PELLITON_LLVM_RC: ${PELLITON_LLVM_RC}). "
                        "It comes with the Debian package llvm (apt-get install llvm).")
  endif()
  # llvm-rc runs clang as its preprocessor, found beside itself or on the PATH; without one it would
  # skip preprocessing and fail on the first #include with no word on why.
  get_filename_component(rc_dir ${PELLITON_LLVM_RC} REALPATH)
  get_filename_component(rc_dir ${rc_dir} DIRECTORY)
  find_program(PELLITON_RC_PREPROCESSOR NAMES clang HINTS ${rc_dir})
  if(NOT PELLITON_RC_PREPROCESSOR)
    message(FATAL_ERROR "pelliton_add_resources(${target}): llvm-rc preprocesses with clang, which was not found. "
                        "It comes with the Debian package clang (apt-get install clang).")
  endif()

  if(NOT TARGET ${target})
    message(FATAL_ERROR "pelliton_add_resources: ${target} is not a target")
  endif()

  get_filename_component(script ${script} ABSOLUTE)
  get_filename_component(script_dir ${script} DIRECTORY)
  get_filename_component(script_name ${script} NAME_WE)
  get_property(include_root GLOBAL PROPERTY PELLITON_INCLUDE_ROOT)
  set(includes)
  foreach(dir ${script_dir} ${include_root} ${CMAKE_CURRENT_BINARY_DIR} ${arg_INCLUDE_DIRECTORIES})
    get_filename_component(dir ${dir} ABSOLUTE)
    list(APPEND includes -I ${dir})
  endforeach()

  set(res ${CMAKE_CURRENT_BINARY_DIR}/${target}_${script_name}.res)
  # llvm-rc reads a leading '/' as an option switch, so '--' ends the options.
  add_custom_command(
    OUTPUT ${res}
    COMMAND ${PELLITON_LLVM_RC} ${includes} -fo ${res} -- ${script}
    DEPENDS ${script} ${arg_DEPENDS}
    COMMENT "Compiling the resources of ${target}: ${script_name}.rc"
    VERBATIM)

  string(MAKE_C_IDENTIFIER ${target} PELLITON_RESOURCE_TARGET)
  set(PELLITON_RESOURCE_SYMBOL pelliton_resources_${PELLITON_RESOURCE_TARGET})
  set(PELLITON_RESOURCE_FILE ${res})
  set(block ${CMAKE_CURRENT_BINARY_DIR}/${target}_${script_name}_resources.cpp)
  # Found beside this file, in the sources and in the installed package alike.
  configure_file(${CMAKE_CURRENT_FUNCTION_LIST_DIR}/PellitonResourceBlock.cpp.in ${block} @ONLY)
  # The assembler includes the .res, so the compiler's own dependency scan does not see it.
  set_source_files_properties(${block} PROPERTIES OBJECT_DEPENDS ${res})
  target_sources(${target} PRIVATE ${block})
  target_link_libraries(${target} PRIVATE Pelliton::win32)
endfunction()
