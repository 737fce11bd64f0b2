# Cross build for the recorder's processor (MIPS32 little-endian) with Debian's cross compiler.
# The libraries pvrsim links come from a sysroot that scripts/bootstrap unpacks; the tests run
# under qemu.
set(CMAKE_SYSTEM_NAME Linux)
set(CMAKE_SYSTEM_PROCESSOR mips)
set(CMAKE_C_COMPILER mipsel-linux-gnu-gcc)
set(CMAKE_CXX_COMPILER mipsel-linux-gnu-g++)

set(MERVANE_MIPSEL_SYSROOT /opt/mervane/mipsel-sysroot CACHE PATH "The mipsel libraries pvrsim links")
set(CMAKE_FIND_ROOT_PATH /usr/mipsel-linux-gnu ${MERVANE_MIPSEL_SYSROOT})
set(CMAKE_FIND_ROOT_PATH_MODE_PROGRAM NEVER)
set(CMAKE_FIND_ROOT_PATH_MODE_LIBRARY ONLY)
set(CMAKE_FIND_ROOT_PATH_MODE_INCLUDE ONLY)
set(CMAKE_FIND_ROOT_PATH_MODE_PACKAGE ONLY)

# Debian keeps a few architecture-specific headers (libjpeg's jconfig.h) in a folder of their own.
set(CMAKE_C_STANDARD_INCLUDE_DIRECTORIES ${MERVANE_MIPSEL_SYSROOT}/usr/include/mipsel-linux-gnu)
set(CMAKE_CXX_STANDARD_INCLUDE_DIRECTORIES ${MERVANE_MIPSEL_SYSROOT}/usr/include/mipsel-linux-gnu)
set(ENV{PKG_CONFIG_SYSROOT_DIR} ${MERVANE_MIPSEL_SYSROOT})
set(ENV{PKG_CONFIG_LIBDIR}
    "${MERVANE_MIPSEL_SYSROOT}/usr/lib/mipsel-linux-gnu/pkgconfig:${MERVANE_MIPSEL_SYSROOT}/usr/share/pkgconfig")

# A run path that also serves the libraries' own dependencies (libpng's zlib), which a RUNPATH
# would not.
set(CMAKE_EXE_LINKER_FLAGS_INIT -Wl,--disable-new-dtags)

set(CMAKE_CROSSCOMPILING_EMULATOR qemu-mipsel -L /usr/mipsel-linux-gnu)
