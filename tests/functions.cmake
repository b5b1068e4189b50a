# SPDX-License-Identifier: GPL-3.0-or-later
# cmake -DTEST=EXECUTABLE -DFUNCTIONS=a,b,... -P functions.cmake
# Fails unless FUNCTIONS names every test function of the Qt Test EXECUTABLE (see calvenor_test).
cmake_minimum_required(VERSION 3.25)
execute_process(COMMAND ${TEST} -functions OUTPUT_VARIABLE out RESULT_VARIABLE result)
if(NOT result EQUAL 0)
  message(FATAL_ERROR "${TEST} -functions: ${result}")
endif()
string(REPLACE "," ";" functions "${FUNCTIONS}")
string(REPLACE "()" "" out "${out}")
string(REPLACE "\n" ";" listed "${out}")
foreach(function IN LISTS listed)
  if(function AND NOT function IN_LIST functions)
    message(FATAL_ERROR "${function} of ${TEST} is not run: add it to FUNCTIONS in its calvenor_test()")
  endif()
endforeach()
