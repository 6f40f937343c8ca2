# What a cross build takes from its sysroot must be there: under qemu, a file the sysroot lacks
# is quietly taken from the build machine instead.

# The cross compiler brings its own C library headers and start files; the programs run on the
# sysroot's C library, which must be the same release.
function(glibc_release out defines)
    string(REGEX MATCH "__GLIBC__[ \t]+([0-9]+)" ignored "${defines}")
    set(major ${CMAKE_MATCH_1})
    string(REGEX MATCH "__GLIBC_MINOR__[ \t]+([0-9]+)" ignored "${defines}")
    set(${out} "${major}.${CMAKE_MATCH_1}" PARENT_SCOPE)
endfunction()
file(READ "${CMAKE_SYSROOT}/usr/include/features.h" sysroot_features)
glibc_release(sysroot_glibc "${sysroot_features}")
execute_process(COMMAND ${CMAKE_CXX_COMPILER} --sysroot=${CMAKE_SYSROOT} -dM -E -x c++
        -include features.h /dev/null
    OUTPUT_VARIABLE compiler_features COMMAND_ERROR_IS_FATAL ANY)
glibc_release(compiler_glibc "${compiler_features}")
if(NOT compiler_glibc STREQUAL sysroot_glibc)
    message(FATAL_ERROR "The cross compiler's glibc is ${compiler_glibc}, the sysroot's "
        "${sysroot_glibc}: the programs would run on another C library than they were built for")
endif()
message(STATUS "glibc ${compiler_glibc} in the cross compiler and the sysroot")

# The loader's cache, the German locale, the window tests' fonts and their cache, Qt's plugins
# and translations.
set(sysroot_files
    etc/ld.so.cache
    usr/lib/locale/locale-archive
    etc/fonts/fonts.conf
    usr/share/fonts/truetype/dejavu/DejaVuSans.ttf
    usr/share/wine/fonts/tahoma.ttf
    var/cache/fontconfig/CACHEDIR.TAG
    usr/lib/aarch64-linux-gnu/qt6/plugins/platforms/libqoffscreen.so
    usr/lib/aarch64-linux-gnu/qt6/plugins/platforms/libqxcb.so
    usr/share/qt6/translations/qtbase_de.qm)
foreach(file IN LISTS sysroot_files)
    if(NOT EXISTS "${CMAKE_SYSROOT}/${file}")
        message(FATAL_ERROR "The sysroot ${CMAKE_SYSROOT} has no /${file}")
    endif()
endforeach()
execute_process(COMMAND localedef --prefix=${CMAKE_SYSROOT} --list-archive
    OUTPUT_VARIABLE sysroot_locales RESULT_VARIABLE status)
if(NOT status EQUAL 0 OR NOT sysroot_locales MATCHES "(^|\n)de_DE\\.utf8\n")
    message(FATAL_ERROR "The sysroot's locale archive holds no de_DE.UTF-8")
endif()
