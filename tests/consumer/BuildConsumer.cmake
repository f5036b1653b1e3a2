# Builds and runs the consumer project of tests/consumer the way another project would, in a scratch
# folder. Run with cmake -P and these definitions:
#   MODE        installed: cmake --install the built project into a prefix, then find_package from it;
#               subdirectory: take the sources in through add_subdirectory;
#               fetchcontent: commit the working tree's tracked files to a scratch clone of the
#               repository, and take that in through FetchContent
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

set(configure_args -G "${GENERATOR}" -DCMAKE_CXX_COMPILER=${CXX_COMPILER} -DPELLITON_WAY=${MODE}
                   -DEXAMPLES_DIR=${SOURCE_DIR}/examples)
if(MAKE_PROGRAM)
  list(APPEND configure_args -DCMAKE_MAKE_PROGRAM=${MAKE_PROGRAM})
endif()
# The ways that build Pelliton's sources again do so without optimisation or debug information,
# which halves their time: what they check is how the project is taken in, and the installed way
# runs the test build's own objects.
if(NOT MODE STREQUAL "installed")
  list(APPEND configure_args -DCMAKE_BUILD_TYPE=)
elseif(BUILD_TYPE)
  list(APPEND configure_args -DCMAKE_BUILD_TYPE=${BUILD_TYPE})
endif()
if(CXX_FLAGS)
  list(APPEND configure_args "-DCMAKE_CXX_FLAGS=${CXX_FLAGS}")
endif()
if(WARNINGS_AS_ERRORS)
  list(APPEND configure_args -DCMAKE_COMPILE_WARNING_AS_ERROR=ON)
endif()
if(SANITIZE AND NOT MODE STREQUAL "installed")
  list(APPEND configure_args -DPELLITON_SANITIZE=ON)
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
elseif(MODE STREQUAL "fetchcontent")
  # What is being tested is the working tree, edits included: git stash create records its tracked
  # files as a commit without touching the tree or the stash (nothing when there is no edit).
  find_program(GIT NAMES git REQUIRED)
  execute_process(COMMAND ${GIT} -C "${SOURCE_DIR}" stash create OUTPUT_VARIABLE commit OUTPUT_STRIP_TRAILING_WHITESPACE
                  RESULT_VARIABLE result)
  if(NOT result EQUAL 0)
    message(FATAL_ERROR "git stash create failed in ${SOURCE_DIR}")
  endif()
  if(commit STREQUAL "")
    execute_process(COMMAND ${GIT} -C "${SOURCE_DIR}" rev-parse HEAD OUTPUT_VARIABLE commit
                    OUTPUT_STRIP_TRAILING_WHITESPACE)
  endif()
  # A local clone holds every object of the repository, that commit's too.
  set(clone "${WORK_DIR}/pelliton.git")
  run_step("Cloning ${SOURCE_DIR}" ${GIT} clone --quiet --bare "${SOURCE_DIR}" "${clone}")
  list(APPEND configure_args "-DPELLITON_GIT=${clone}" "-DPELLITON_GIT_TAG=${commit}")
else()
  message(FATAL_ERROR "Unknown MODE '${MODE}': installed, subdirectory or fetchcontent")
endif()

set(build "${WORK_DIR}/build")
run_step("Configuring the consumer" ${CMAKE_COMMAND} -S "${SOURCE_DIR}/tests/consumer" -B "${build}" ${configure_args})
run_step("Building the consumer" ${CMAKE_COMMAND} --build "${build}" -j ${JOBS})
foreach(program minimal/minimal dialog/files_dialog)
  if(NOT EXISTS "${build}/${program}")
    message(FATAL_ERROR "The example ${program} was not built")
  endif()
endforeach()
run_step("Running the minimal example" "${build}/drive_minimal")
run_step("Running the dialog example" "${build}/drive_dialog")
run_step("Running the consumer" "${build}/spanfill_consumer")

# A script with an error stops the build at the resource compiler, with its own message.
execute_process(COMMAND ${CMAKE_COMMAND} --build "${build}" --target broken_resources RESULT_VARIABLE result
                OUTPUT_VARIABLE output ERROR_VARIABLE output)
if(result EQUAL 0)
  message(FATAL_ERROR "A resource script with an error was built")
endif()
foreach(expected "Compiling the resources of broken_resources" "llvm-rc: Error parsing file: expected string, got NOTASTRING")
  string(FIND "${output}" "${expected}" at)
  if(at EQUAL -1)
    message("${output}")
    message(FATAL_ERROR "The failed build of a broken script does not say: ${expected}")
  endif()
endforeach()
message("== A resource script with an error stops the build at llvm-rc")
