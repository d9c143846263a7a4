# SPDX-License-Identifier: GPL-3.0-or-later
# trivulya_flags: the warnings and sanitizers of every target the project
# builds. Each target links it PRIVATE; a static library passes its link
# options on to the programs that link it, so one setting reaches them all
# and nothing reaches imported targets such as Qt's.
add_library(trivulya_flags INTERFACE)
target_compile_options(trivulya_flags INTERFACE
    -Wall -Wextra -Wpedantic $<$<BOOL:${TRIVULYA_WERROR}>:-Werror>)

set(TRIVULYA_SANITIZER_FLAGS -fsanitize=address,undefined -fno-sanitize-recover=all
                             -fno-omit-frame-pointer)
if(TRIVULYA_SANITIZE OR TRIVULYA_BUILD_FUZZ)
    target_compile_options(trivulya_flags INTERFACE ${TRIVULYA_SANITIZER_FLAGS})
    target_link_options(trivulya_flags INTERFACE ${TRIVULYA_SANITIZER_FLAGS})
endif()
# A fuzz build instruments every target for coverage; the fuzz target alone
# adds libFuzzer's main (fuzz/CMakeLists.txt).
if(TRIVULYA_BUILD_FUZZ)
    target_compile_options(trivulya_flags INTERFACE -fsanitize=fuzzer-no-link)
endif()

# A check that cannot be set up (its program is missing) says so; under
# CI=true, where every check must run, that stops the configure.
function(trivulya_check_skipped what why)
    if("$ENV{CI}" STREQUAL "true")
        message(FATAL_ERROR "${why}: cannot run ${what}, and under CI=true every check must run")
    endif()
    message(WARNING "${why}: skipping ${what}")
endfunction()
