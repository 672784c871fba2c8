# The program's faces, the window (ui, drawing) and the command line (cli), see the engine only
# through the session: of the engine's headers they include only the typed design and its check.
# Everything else they need (captions, spin ranges, input labels) the session gives them, so the
# two faces cannot come to disagree with each other or with the session.
#
#   cmake -DIMPULSOR_DIR=<source>/Impulsor -P face_includes.cmake
#
# Fails, naming each file and include, when a face's own code includes any other engine header.
# Tests are left out: they may test the engine itself.

cmake_minimum_required(VERSION 3.25)

# The engine headers a face may include, and with them what those headers include.
set(allowed_engine_headers design.h engineering_check.h build_sheet.h)
set(faces ui drawing cli)

if(NOT IS_DIRECTORY "${IMPULSOR_DIR}/engine")
  message(FATAL_ERROR "No engine headers under IMPULSOR_DIR=\"${IMPULSOR_DIR}\"")
endif()
file(GLOB engine_paths "${IMPULSOR_DIR}/engine/*.h")
set(engine_headers)
foreach(path IN LISTS engine_paths)
  get_filename_component(name "${path}" NAME)
  list(APPEND engine_headers "${name}")
endforeach()

set(refusals)
set(checked 0)
foreach(face IN LISTS faces)
  file(GLOB_RECURSE sources RELATIVE "${IMPULSOR_DIR}"
       "${IMPULSOR_DIR}/${face}/*.h" "${IMPULSOR_DIR}/${face}/*.cpp")
  foreach(source IN LISTS sources)
    if(source MATCHES "(^|/)tests/")
      continue()
    endif()
    math(EXPR checked "${checked} + 1")
    get_filename_component(folder "${IMPULSOR_DIR}/${source}" DIRECTORY)
    file(STRINGS "${IMPULSOR_DIR}/${source}" includes REGEX "^[ \t]*#[ \t]*include[ \t]*[\"<]")
    foreach(line IN LISTS includes)
      string(REGEX REPLACE "^[ \t]*#[ \t]*include[ \t]*[\"<]([^\">]*)[\">].*$" "\\1" included
                           "${line}")
      get_filename_component(name "${included}" NAME)
      # A face's own header of the same name, beside the file, is no engine header.
      if(NOT name IN_LIST engine_headers OR name IN_LIST allowed_engine_headers
         OR (included STREQUAL name AND EXISTS "${folder}/${name}"))
        continue()
      endif()
      list(APPEND refusals "  ${source}: #include \"${included}\"")
    endforeach()
  endforeach()
endforeach()

if(checked EQUAL 0)
  message(FATAL_ERROR "No source of ${faces} found under \"${IMPULSOR_DIR}\"")
endif()
list(JOIN allowed_engine_headers ", " allowed)
list(JOIN faces ", " face_list)
if(refusals)
  list(JOIN refusals "\n" listed)
  message(FATAL_ERROR "Faces include engine headers past the session (allowed: ${allowed}):\n"
                      "${listed}\n"
                      "Take what they need from the session (Impulsor/session) instead.")
endif()
message(STATUS "${checked} sources of ${face_list}: of the engine only ${allowed}")
