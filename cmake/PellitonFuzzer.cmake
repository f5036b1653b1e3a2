# pelliton_add_fuzzer(<name> SOURCES <files...> [LIBRARIES <targets...>] [CORPUS <dir>]): a libFuzzer
# harness, built as fuzz/<name>/<name> in the build tree, with two tests: fuzz.<name>.corpus replays
# the committed corpus (the folder's corpus/ unless CORPUS names another), and fuzz.<name>.short fuzzes
# for PELLITON_FUZZ_SECONDS, writing what it finds to a folder of its own in the build tree, emptied
# before every run, and any crash to artifacts/ there, never into the committed corpus.
set(PELLITON_FUZZ_SECONDS 5 CACHE STRING "Seconds that each harness's short fuzzing test runs")
# Ends an input that hangs or grows without bound, as a fault rather than a stuck test.
set(PELLITON_FUZZ_FLAGS -timeout=10 -rss_limit_mb=2048 -print_final_stats=1)

function(pelliton_add_fuzzer name)
  cmake_parse_arguments(PARSE_ARGV 1 FUZZER "" "CORPUS" "SOURCES;LIBRARIES")
  if(NOT FUZZER_SOURCES)
    message(FATAL_ERROR "pelliton_add_fuzzer(${name}): no SOURCES")
  endif()
  if(NOT FUZZER_CORPUS)
    set(FUZZER_CORPUS ${CMAKE_CURRENT_SOURCE_DIR}/corpus)
  endif()
  set(target pelliton_fuzz_${name})
  add_executable(${target} ${FUZZER_SOURCES})
  set_target_properties(${target} PROPERTIES OUTPUT_NAME ${name})
  pelliton_include_root(${target} PRIVATE)
  target_link_libraries(${target} PRIVATE ${FUZZER_LIBRARIES})
  target_link_options(${target} PRIVATE -fsanitize=fuzzer)

  set(scratch ${CMAKE_CURRENT_BINARY_DIR}/scratch)
  set(artifacts ${CMAKE_CURRENT_BINARY_DIR}/artifacts/)
  file(MAKE_DIRECTORY ${scratch} ${artifacts})
  add_test(NAME fuzz.${name}.corpus
           COMMAND ${target} -runs=0 ${PELLITON_FUZZ_FLAGS} -artifact_prefix=${artifacts} ${FUZZER_CORPUS}
           WORKING_DIRECTORY ${CMAKE_CURRENT_BINARY_DIR})
  # The short run's own folder comes first, as libFuzzer writes new inputs to the first folder it is
  # given. It is emptied before each run: libFuzzer reads every input given before it heeds the time
  # limit, and what scripts/fuzz gathers in scratch/ over long runs would take minutes to read.
  set(shortRun ${CMAKE_CURRENT_BINARY_DIR}/short)
  add_test(NAME fuzz.${name}.short.empty COMMAND ${CMAKE_COMMAND} -DFOLDER=${shortRun}
                                                 -P ${PROJECT_SOURCE_DIR}/cmake/EmptyFolder.cmake)
  add_test(NAME fuzz.${name}.short
           COMMAND ${target} -max_total_time=${PELLITON_FUZZ_SECONDS} ${PELLITON_FUZZ_FLAGS}
                   -artifact_prefix=${artifacts} ${shortRun} ${FUZZER_CORPUS}
           WORKING_DIRECTORY ${CMAKE_CURRENT_BINARY_DIR})
  set_tests_properties(fuzz.${name}.short.empty PROPERTIES FIXTURES_SETUP fuzz.${name}.short.folder)
  set_tests_properties(fuzz.${name}.short PROPERTIES FIXTURES_REQUIRED fuzz.${name}.short.folder)
  set_tests_properties(fuzz.${name}.corpus fuzz.${name}.short fuzz.${name}.short.empty PROPERTIES LABELS fuzz)
endfunction()
