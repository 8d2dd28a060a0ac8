# The fuzzing build (fuzz/run-fuzzers.sh, `make fuzz`):
#
#   cmake -S . -B build-fuzz -DCMAKE_TOOLCHAIN_FILE=fuzz/toolchain.cmake
#
# clang, and every object of the build instrumented for libFuzzer's coverage and built with
# AddressSanitizer and UndefinedBehaviorSanitizer, the libraries included (they are read before
# fuzz/, so the flags cannot come from there). The library's own bounds checks of the containers
# are on too. Debian 12: the packages clang and libclang-rt-14-dev.
set(CMAKE_CXX_COMPILER clang++)
set(CMAKE_CXX_FLAGS_INIT
    "-fsanitize=fuzzer-no-link,address,undefined -fno-sanitize-recover=undefined \
-fno-omit-frame-pointer -D_GLIBCXX_ASSERTIONS")
set(CMAKE_BUILD_TYPE RelWithDebInfo CACHE STRING "")
set(NORVAN_FUZZ ON CACHE BOOL "Build the libFuzzer programs")
set(NORVAN_BENCHMARKS OFF CACHE BOOL "Build the benchmarks")
