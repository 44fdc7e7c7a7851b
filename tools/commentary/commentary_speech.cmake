# Speaks every commentary line with espeak-ng while the game builds, one WAV per line:
#   <output_dir>/<language>/<pool>_<variant>.wav     (variants count from 0)
# The lines are read from the lines file when CMake configures, and the file is a configure dependency, so an
# edited line is spoken again on the next build and only the lines whose text changed are. Each line is its
# own build rule, so the build tool speaks them in parallel.
#
# Nothing here may fail the build: without espeak-ng, or with a voice or a lines file it cannot use, CMake says
# so in one line and the game loads those lines as silent clips of their estimated length. The game's own
# start-up check reads the lines file strictly and names any fault in it.

# The text is handed to espeak-ng in a file, never on a command line, so no quoting can change what is said.
# Written only when it changed, so an unrelated reconfigure speaks nothing again.
function(_velmora_write_if_changed path text)
  if(EXISTS "${path}")
    file(READ "${path}" old)
    if(old STREQUAL text)
      return()
    endif()
  endif()
  file(WRITE "${path}" "${text}")
endfunction()

# velmora_commentary_speech(<target> LINES <lines.json> OUTPUT_DIR <dir>)
# Defines <target>, which speaks every line into OUTPUT_DIR; it exists (and does nothing) when it cannot speak.
function(velmora_commentary_speech target)
  cmake_parse_arguments(ARG "" "LINES;OUTPUT_DIR" "" ${ARGN})
  set_property(DIRECTORY APPEND PROPERTY CMAKE_CONFIGURE_DEPENDS "${ARG_LINES}")

  find_program(ESPEAK_NG_EXECUTABLE espeak-ng)
  if(NOT ESPEAK_NG_EXECUTABLE OR NOT EXISTS "${ESPEAK_NG_EXECUTABLE}")
    message(NOTICE "espeak-ng not found: the commentary will be silent (scripts/install-deps.sh installs it)")
    add_custom_target(${target})
    return()
  endif()

  file(READ "${ARG_LINES}" json)
  string(JSON language_count ERROR_VARIABLE fault LENGTH "${json}" languages)
  if(NOT fault AND language_count EQUAL 0)
    set(fault "no languages")
  endif()
  if(fault)
    string(REGEX REPLACE "[ \t\r\n]+" " " fault "${fault}")
    message(NOTICE "commentary lines unreadable (${fault}): the commentary will be silent")
    add_custom_target(${target})
    return()
  endif()

  set(text_dir "${CMAKE_CURRENT_BINARY_DIR}/commentary_text")
  set(wavs)
  math(EXPR last_language "${language_count} - 1")
  foreach(l RANGE ${last_language})
    string(JSON language ERROR_VARIABLE fault GET "${json}" languages ${l} language)
    string(JSON voice ERROR_VARIABLE fault_voice GET "${json}" languages ${l} voice)
    string(JSON pool_count ERROR_VARIABLE fault_pools LENGTH "${json}" languages ${l} lines)
    if(fault OR fault_voice OR fault_pools OR NOT language MATCHES "^[a-z]+$" OR NOT voice MATCHES "^[a-z0-9-]+$")
      message(NOTICE "commentary language ${l} unreadable: its lines will be silent")
      continue()
    endif()
    # A voice espeak-ng lacks would fail every one of its rules; ask once, quietly, before making them.
    execute_process(COMMAND "${ESPEAK_NG_EXECUTABLE}" -q -v "${voice}" "."
                    RESULT_VARIABLE voice_result OUTPUT_QUIET ERROR_QUIET)
    if(NOT voice_result EQUAL 0)
      message(NOTICE "espeak-ng has no voice \"${voice}\": the ${language} commentary will be silent")
      continue()
    endif()
    if(pool_count EQUAL 0)
      continue()
    endif()
    file(MAKE_DIRECTORY "${text_dir}/${language}" "${ARG_OUTPUT_DIR}/${language}")
    # Another voice says every line of the language again.
    set(voice_file "${text_dir}/${language}/voice")
    _velmora_write_if_changed("${voice_file}" "${voice}")
    math(EXPR last_pool "${pool_count} - 1")
    foreach(p RANGE ${last_pool})
      string(JSON pool ERROR_VARIABLE fault MEMBER "${json}" languages ${l} lines ${p})
      string(JSON variant_count ERROR_VARIABLE fault_variants LENGTH "${json}" languages ${l} lines "${pool}")
      if(fault OR fault_variants OR NOT pool MATCHES "^[A-Za-z0-9]+$" OR variant_count EQUAL 0)
        continue()
      endif()
      math(EXPR last_variant "${variant_count} - 1")
      foreach(k RANGE ${last_variant})
        string(JSON text ERROR_VARIABLE fault GET "${json}" languages ${l} lines "${pool}" ${k})
        if(fault)
          continue()
        endif()
        set(text_file "${text_dir}/${language}/${pool}_${k}.txt")
        set(wav "${ARG_OUTPUT_DIR}/${language}/${pool}_${k}.wav")
        _velmora_write_if_changed("${text_file}" "${text}")
        add_custom_command(OUTPUT "${wav}"
          COMMAND "${CMAKE_COMMAND}" -E make_directory "${ARG_OUTPUT_DIR}/${language}"
          COMMAND "${ESPEAK_NG_EXECUTABLE}" -b 1 -v "${voice}" -f "${text_file}" -w "${wav}"
          DEPENDS "${text_file}" "${voice_file}"
          COMMENT ""
          VERBATIM)
        list(APPEND wavs "${wav}")
      endforeach()
    endforeach()
  endforeach()
  add_custom_target(${target} DEPENDS ${wavs})
endfunction()
