# Options every target of the project links to; nothing here touches global flags.

# The compound-interest step must be evaluated exactly as written.
foreach(flags IN ITEMS CMAKE_CXX_FLAGS CMAKE_CXX_FLAGS_${CMAKE_BUILD_TYPE})
    if("${${flags}}" MATCHES "-ffast-math|-freciprocal-math|-Ofast")
        message(FATAL_ERROR "${flags} holds a flag that rewrites floating-point arithmetic")
    endif()
endforeach()

add_library(rekursion_options INTERFACE)
target_compile_options(rekursion_options INTERFACE
    -Wall -Wextra -Wpedantic -Wconversion -Wsign-conversion -Wshadow)
# The Makefile's builds, and so CI, fail on a warning; a build of one's own may go on.
if(REKURSION_WERROR)
    target_compile_options(rekursion_options INTERFACE -Werror)
endif()

if(REKURSION_SANITIZE)
    target_compile_options(rekursion_options INTERFACE
        -fsanitize=address,undefined -fno-sanitize-recover=all -fno-omit-frame-pointer)
    target_link_options(rekursion_options INTERFACE -fsanitize=address,undefined)
    target_sources(rekursion_options INTERFACE
        ${PROJECT_SOURCE_DIR}/tests/sanitizer/LeakSuppressions.cpp)
    target_compile_definitions(rekursion_options INTERFACE
        REKURSION_LEAK_SUPPRESSIONS="${PROJECT_SOURCE_DIR}/tests/sanitizer/leaks.supp"
        REKURSION_SANITIZED)
endif()

# libFuzzer's coverage guidance in every target of the fuzzing build, so the fuzz targets
# link the very libraries the tests use.
if(REKURSION_FUZZ)
    if(NOT CMAKE_CXX_COMPILER_ID MATCHES "Clang")
        message(FATAL_ERROR "REKURSION_FUZZ needs clang++ for libFuzzer")
    endif()
    target_compile_options(rekursion_options INTERFACE -fsanitize=fuzzer-no-link)
endif()

# The release builds hardened as Debian hardens its packages. The sanitizers bring checks of
# their own, which fortified functions would bypass.
if(NOT REKURSION_SANITIZE AND NOT REKURSION_FUZZ)
    set(release_config $<CONFIG:Release,RelWithDebInfo,MinSizeRel>)
    target_compile_definitions(rekursion_options INTERFACE $<${release_config}:_FORTIFY_SOURCE=2>)
    target_compile_options(rekursion_options INTERFACE $<${release_config}:-fstack-protector-strong>)
    target_link_options(rekursion_options INTERFACE $<${release_config}:LINKER:-z,relro,-z,now>)
endif()

# Whether long double is the x87 80-bit format, the one place the software compound-interest
# step can be compared with the processor's.
include(CheckCXXSourceCompiles)
check_cxx_source_compiles("#include <cfloat>
static_assert(LDBL_MANT_DIG == 64);
int main() {}" REKURSION_HAS_X87)
