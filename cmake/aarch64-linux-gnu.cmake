# 64-bit ARM Linux with Debian's cross compiler against a sysroot of Debian 12's arm64 packages
# (scripts/arm64-sysroot.sh makes it and prints its path: pass it as REKURSION_SYSROOT). Qt's
# code generators come from the build machine; the tests run under qemu.
set(CMAKE_SYSTEM_NAME Linux)
set(CMAKE_SYSTEM_PROCESSOR aarch64)

if(NOT REKURSION_SYSROOT OR NOT IS_DIRECTORY "${REKURSION_SYSROOT}/usr/lib/aarch64-linux-gnu")
    message(FATAL_ERROR "REKURSION_SYSROOT='${REKURSION_SYSROOT}' is no arm64 sysroot; "
        "make one with scripts/arm64-sysroot.sh and pass the path it prints")
endif()
list(APPEND CMAKE_TRY_COMPILE_PLATFORM_VARIABLES REKURSION_SYSROOT)

set(CMAKE_SYSROOT "${REKURSION_SYSROOT}")
set(CMAKE_CXX_COMPILER aarch64-linux-gnu-g++)
set(CMAKE_LIBRARY_ARCHITECTURE aarch64-linux-gnu)
set(CMAKE_FIND_ROOT_PATH_MODE_PROGRAM NEVER)
set(CMAKE_FIND_ROOT_PATH_MODE_LIBRARY ONLY)
set(CMAKE_FIND_ROOT_PATH_MODE_INCLUDE ONLY)
set(CMAKE_FIND_ROOT_PATH_MODE_PACKAGE ONLY)

# moc, uic and rcc of the build machine's Qt, the same version as the sysroot's.
set(QT_HOST_PATH /usr)
set(QT_HOST_PATH_CMAKE_DIR /usr/lib/${CMAKE_HOST_SYSTEM_PROCESSOR}-linux-gnu/cmake)

set(ENV{PKG_CONFIG_SYSROOT_DIR} "${REKURSION_SYSROOT}")
set(ENV{PKG_CONFIG_LIBDIR}
    "${REKURSION_SYSROOT}/usr/lib/aarch64-linux-gnu/pkgconfig:${REKURSION_SYSROOT}/usr/share/pkgconfig")

# qemu 7.2 does not look into the sysroot for statx, which Qt uses to find its plugins.
set(CMAKE_CROSSCOMPILING_EMULATOR qemu-aarch64-static -L "${REKURSION_SYSROOT}"
    -E "QT_PLUGIN_PATH=${REKURSION_SYSROOT}/usr/lib/aarch64-linux-gnu/qt6/plugins")
