# Cross build for 64-bit ARM Linux (a phone's processor) with Debian's aarch64 cross compiler,
# against an arm64 sysroot of Debian's packages (scripts/cross-arm64.sh makes it), and the
# programs it builds run under qemu-aarch64: ctest and the test discovery go through the emulator.
set(CMAKE_SYSTEM_NAME Linux)
set(CMAKE_SYSTEM_PROCESSOR aarch64)

set(TW_ARM64_SYSROOT "${CMAKE_CURRENT_LIST_DIR}/../../build/arm64-sysroot"
    CACHE PATH "arm64 root holding the libraries' packages, unpacked")
get_filename_component(TW_ARM64_SYSROOT "${TW_ARM64_SYSROOT}" ABSOLUTE)
if(NOT EXISTS "${TW_ARM64_SYSROOT}/usr/lib/aarch64-linux-gnu")
  message(FATAL_ERROR "No arm64 sysroot at ${TW_ARM64_SYSROOT}: run scripts/cross-arm64.sh")
endif()

set(CMAKE_C_COMPILER aarch64-linux-gnu-gcc)
set(CMAKE_CXX_COMPILER aarch64-linux-gnu-g++)
set(CMAKE_SYSROOT "${TW_ARM64_SYSROOT}")
# Libraries, headers and package files come from the sysroot only; programs run on this machine.
set(CMAKE_FIND_ROOT_PATH "${TW_ARM64_SYSROOT}")
set(CMAKE_FIND_ROOT_PATH_MODE_PROGRAM NEVER)
set(CMAKE_FIND_ROOT_PATH_MODE_LIBRARY ONLY)
set(CMAKE_FIND_ROOT_PATH_MODE_INCLUDE ONLY)
set(CMAKE_FIND_ROOT_PATH_MODE_PACKAGE ONLY)
set(ENV{PKG_CONFIG_LIBDIR}
    "${TW_ARM64_SYSROOT}/usr/lib/aarch64-linux-gnu/pkgconfig:${TW_ARM64_SYSROOT}/usr/share/pkgconfig")
set(ENV{PKG_CONFIG_SYSROOT_DIR} "${TW_ARM64_SYSROOT}")
set(ENV{PKG_CONFIG_PATH} "")

# The arm64 programs find their loader and shared libraries in the sysroot.
find_program(TW_QEMU_AARCH64 qemu-aarch64 REQUIRED)
set(CMAKE_CROSSCOMPILING_EMULATOR "${TW_QEMU_AARCH64};-L;${TW_ARM64_SYSROOT}")
