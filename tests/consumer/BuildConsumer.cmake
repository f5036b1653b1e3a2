# Builds and runs the consumer program of tests/consumer the way another project would, in a scratch
# folder. Run with cmake -P and these definitions:
#   MODE        installed: cmake --install the built project into a prefix, then find_package from it;
#               subdirectory: take the sources in through add_subdirectory
#   SOURCE_DIR  Pelliton's source tree       BUILD_DIR  its build tree (installed mode)
#   WORK_DIR    the scratch folder, emptied first
#   GENERATOR, MAKE_PROGRAM, CXX_COMPILER, BUILD_TYPE, CXX_FLAGS, SANITIZE, WARNINGS_AS_ERRORS, JOBS:
#               the settings of the build that runs the test, so that the consumer is built alike
cmake_minimum_required(VERSION 3.25)

foreach(name MODE SOURCE_DIR WORK_DIR GENERATOR CXX_COMPILER JOBS)
  if(NOT DEFINED ${name} OR "${${name}}" STREQUAL "")
    message(FATAL_ERROR "BuildConsumer.cmake needs -D${name}=...")
  endif()
endforeach()

# Runs a command, shows what it printed, and stops the test when it fails.
function(run_step what)
  string(TIMESTAMP started "%s")
  execute_process(COMMAND ${ARGN} RESULT_VARIABLE result OUTPUT_VARIABLE output ERROR_VARIABLE output)
  string(TIMESTAMP ended "%s")
  math(EXPR seconds "${ended} - ${started}")
  message("== ${what} (${seconds} s)")
  if(NOT result EQUAL 0)
    message("${output}")
    message(FATAL_ERROR "${what} failed: ${result}")
  endif()
  if(what MATCHES "^Running")
    message("${output}")
  endif()
endfunction()

file(REMOVE_RECURSE "${WORK_DIR}")
file(MAKE_DIRECTORY "${WORK_DIR}")

set(configure_args -G "${GENERATOR}" -DCMAKE_CXX_COMPILER=${CXX_COMPILER})
if(MAKE_PROGRAM)
  list(APPEND configure_args -DCMAKE_MAKE_PROGRAM=${MAKE_PROGRAM})
endif()
if(BUILD_TYPE)
  list(APPEND configure_args -DCMAKE_BUILD_TYPE=${BUILD_TYPE})
endif()
if(CXX_FLAGS)
  list(APPEND configure_args "-DCMAKE_CXX_FLAGS=${CXX_FLAGS}")
endif()
if(WARNINGS_AS_ERRORS)
  list(APPEND configure_args -DCMAKE_COMPILE_WARNING_AS_ERROR=ON)
endif()

if(MODE STREQUAL "installed")
  if(NOT BUILD_DIR)
    message(FATAL_ERROR "BuildConsumer.cmake needs -DBUILD_DIR=... for an installed package")
  endif()
  set(prefix "${WORK_DIR}/prefix")
  run_step("Installing into ${prefix}" ${CMAKE_COMMAND} --install "${BUILD_DIR}" --prefix "${prefix}")
  list(APPEND configure_args "-DCMAKE_PREFIX_PATH=${prefix}")
elseif(MODE STREQUAL "subdirectory")
  list(APPEND configure_args "-DPELLITON_SOURCE=${SOURCE_DIR}")
  if(SANITIZE)
    list(APPEND configure_args -DPELLITON_SANITIZE=ON)
  endif()
else()
  message(FATAL_ERROR "Unknown MODE '${MODE}': installed or subdirectory")
endif()

set(build "${WORK_DIR}/build")
run_step("Configuring the consumer" ${CMAKE_COMMAND} -S "${SOURCE_DIR}/tests/consumer" -B "${build}" ${configure_args})
run_step("Building the consumer" ${CMAKE_COMMAND} --build "${build}" -j ${JOBS})
run_step("Running the consumer" "${build}/spanfill_consumer")
