# SPDX-License-Identifier: GPL-3.0-or-later
# Run by CPack (CPACK_PRE_BUILD_SCRIPTS) on the staged files: strips the programs as dh_strip does, which
# also drops the .comment and .note sections that a plain `strip` keeps.
foreach(program IN LISTS CPACK_CALVENOR_PROGRAMS)
  set(staged "${CPACK_TEMPORARY_INSTALL_DIRECTORY}${CPACK_PACKAGING_INSTALL_PREFIX}/${program}")
  execute_process(COMMAND "${CPACK_CALVENOR_STRIP}" --remove-section=.comment --remove-section=.note "${staged}"
                  RESULT_VARIABLE failed)
  if(failed)
    message(FATAL_ERROR "cannot strip ${staged}")
  endif()
endforeach()
