# SPDX-License-Identifier: GPL-3.0-or-later
# CALVENOR_SANITIZE: every target is compiled and linked with ASan and UBSan; any report aborts.
# CALVENOR_FUZZ: clang only; the models get libFuzzer's coverage instrumentation (with ASan and UBSan),
# and fuzz/ links its targets against libFuzzer.
if(CALVENOR_SANITIZE OR CALVENOR_FUZZ)
  set(CALVENOR_SANITIZER_FLAGS -fsanitize=address,undefined -fno-sanitize-recover=all -fno-omit-frame-pointer)
  add_compile_options(${CALVENOR_SANITIZER_FLAGS})
  add_link_options(${CALVENOR_SANITIZER_FLAGS})
  # GCC's maybe-uninitialized analysis gives false reports on instrumented code (std::regex and
  # std::function at -O1 under ASan); the sanitizers themselves check what it would.
  if(CMAKE_CXX_COMPILER_ID STREQUAL "GNU")
    add_compile_options(-Wno-maybe-uninitialized)
  endif()
endif()

if(CALVENOR_FUZZ)
  if(NOT CMAKE_CXX_COMPILER_ID STREQUAL "Clang")
    message(FATAL_ERROR "CALVENOR_FUZZ needs clang (e.g. CXX=clang++-14)")
  endif()
  add_compile_options(-fsanitize=fuzzer-no-link)
endif()
