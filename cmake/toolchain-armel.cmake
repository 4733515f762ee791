# Cross build for the handheld: Debian armel (ARMv5TE, soft float) with
# Debian's cross compiler, against a sysroot of Debian's armel packages
# (tools/setup.sh --armel makes it), tested under qemu.
#   cmake -S . -B build-armel -DCMAKE_TOOLCHAIN_FILE=cmake/toolchain-armel.cmake
# -DKIVO_ARMEL_SYSROOT=<folder> names another sysroot.
set(CMAKE_SYSTEM_NAME Linux)
set(CMAKE_SYSTEM_PROCESSOR arm)
set(CMAKE_C_COMPILER arm-linux-gnueabi-gcc)
set(CMAKE_CXX_COMPILER arm-linux-gnueabi-g++)
set(CMAKE_C_FLAGS_INIT "-march=armv5te -mfloat-abi=soft")
# GCC notes where its ARM calling convention changed in 7.1; everything here
# is built by one compiler, so those notes tell nothing.
set(CMAKE_CXX_FLAGS_INIT "-march=armv5te -mfloat-abi=soft -Wno-psabi")

if(NOT KIVO_ARMEL_SYSROOT)
	set(KIVO_ARMEL_SYSROOT ${CMAKE_CURRENT_LIST_DIR}/../build-armel-sysroot)
endif()
get_filename_component(KIVO_ARMEL_SYSROOT ${KIVO_ARMEL_SYSROOT} ABSOLUTE)
if(NOT EXISTS ${KIVO_ARMEL_SYSROOT}/usr/include/stdio.h)
	message(FATAL_ERROR "No armel sysroot in ${KIVO_ARMEL_SYSROOT}: run tools/setup.sh --armel")
endif()
# The emulator and the test harness take the sysroot as one word.
if(KIVO_ARMEL_SYSROOT MATCHES "[ \t]")
	message(FATAL_ERROR "The armel sysroot's path must not hold spaces: ${KIVO_ARMEL_SYSROOT}")
endif()
# CMake's compiler checks build in projects of their own, which read this
# file again but see a variable from the command line only when named here.
list(APPEND CMAKE_TRY_COMPILE_PLATFORM_VARIABLES KIVO_ARMEL_SYSROOT)
set(CMAKE_SYSROOT ${KIVO_ARMEL_SYSROOT})

# Headers, libraries and packages only from the sysroot; programs from here.
set(CMAKE_FIND_ROOT_PATH_MODE_PROGRAM NEVER)
set(CMAKE_FIND_ROOT_PATH_MODE_LIBRARY ONLY)
set(CMAKE_FIND_ROOT_PATH_MODE_INCLUDE ONLY)
set(CMAKE_FIND_ROOT_PATH_MODE_PACKAGE ONLY)

# pkg-config reads only the sysroot's .pc files and puts the sysroot in
# front of the paths they name.
set(ENV{PKG_CONFIG_SYSROOT_DIR} ${KIVO_ARMEL_SYSROOT})
set(ENV{PKG_CONFIG_LIBDIR} "${KIVO_ARMEL_SYSROOT}/usr/lib/arm-linux-gnueabi/pkgconfig:${KIVO_ARMEL_SYSROOT}/usr/lib/pkgconfig:${KIVO_ARMEL_SYSROOT}/usr/share/pkgconfig")
set(ENV{PKG_CONFIG_PATH} "")

# Tests run on an ARM926 (the handheld's ARMv5TE core) with the sysroot's
# libraries; CTest and GoogleTest's discovery start executables through it.
find_program(KIVO_QEMU_ARM qemu-arm-static)
if(NOT KIVO_QEMU_ARM)
	message(FATAL_ERROR "qemu-arm-static is missing: run tools/setup.sh --armel")
endif()
set(CMAKE_CROSSCOMPILING_EMULATOR ${KIVO_QEMU_ARM} -cpu arm926 -L ${KIVO_ARMEL_SYSROOT})
