# The layers' walls, as the include lines draw them: each folder below may include only what its row
# allows, besides headers of the system and files of its own folder named without a path (its own
# sources, or headers generated beside them in the build). Run with cmake -DSOURCE_DIR=... -P.
cmake_minimum_required(VERSION 3.25)

#   folder      -> prefixes its includes may start with
set(rules
  "control/   -> control/ platform/afx/ platform/win32/"
  "demo/      -> demo/ control/ platform/afx/ platform/win32/"
  "examples/  -> examples/ control/ platform/afx/ platform/win32/"
  "platform/comctl/ -> platform/comctl/ platform/user/ControlServices.h platform/gfx/ platform/win32/")
# Where a path names a part of this project; an include that starts with none of these is the system's.
set(project_folders platform/ control/ demo/ examples/ tests/ tools/ bench/ fuzz/)

if(NOT SOURCE_DIR)
  message(FATAL_ERROR "IncludeRule.cmake needs -DSOURCE_DIR=...")
endif()

set(broken 0)
foreach(rule ${rules})
  string(REGEX MATCH "^([^ ]+) +-> +(.*)$" parsed "${rule}")
  set(folder ${CMAKE_MATCH_1})
  string(REGEX REPLACE " +" ";" allowed "${CMAKE_MATCH_2}")
  file(GLOB_RECURSE sources RELATIVE ${SOURCE_DIR} ${SOURCE_DIR}/${folder}*.h ${SOURCE_DIR}/${folder}*.cpp
       ${SOURCE_DIR}/${folder}*.inl ${SOURCE_DIR}/${folder}*.rc ${SOURCE_DIR}/${folder}*.in)
  if(NOT sources)
    message(SEND_ERROR "${folder} holds no sources: is the table still right?")
    math(EXPR broken "${broken} + 1")
  endif()
  foreach(source ${sources})
    file(STRINGS ${SOURCE_DIR}/${source} lines REGEX "^[ \t]*#[ \t]*include")
    foreach(line ${lines})
      if(NOT line MATCHES "#[ \t]*include[ \t]*([\"<])([^\">]+)[\">]")
        continue()
      endif()
      set(quoted ${CMAKE_MATCH_1})
      set(path ${CMAKE_MATCH_2})
      # A bare name in quotes is a file of the folder itself.
      if(quoted STREQUAL "\"" AND NOT path MATCHES "/")
        continue()
      endif()
      set(ours FALSE)
      foreach(prefix ${project_folders})
        string(FIND "${path}" "${prefix}" at)
        if(at EQUAL 0)
          set(ours TRUE)
        endif()
      endforeach()
      if(quoted STREQUAL "<" AND NOT ours)
        continue()
      endif()
      set(permitted FALSE)
      foreach(prefix ${allowed})
        string(FIND "${path}" "${prefix}" at)
        if(at EQUAL 0)
          set(permitted TRUE)
        endif()
      endforeach()
      if(NOT permitted)
        list(JOIN allowed ", " shown)
        message(SEND_ERROR "${source}: includes ${path}; ${folder} may include only ${shown}")
        math(EXPR broken "${broken} + 1")
      endif()
    endforeach()
  endforeach()
endforeach()
if(broken GREATER 0)
  message(FATAL_ERROR "The layers' include rule is broken in ${broken} places")
endif()
