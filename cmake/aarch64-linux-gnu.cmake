# Cross builds for 64-bit ARM with Debian's g++-aarch64-linux-gnu; programs
# built with it run on this machine under qemu-user (scripts/arm64-check.sh).
set(CMAKE_SYSTEM_NAME Linux)
set(CMAKE_SYSTEM_PROCESSOR aarch64)
set(CMAKE_C_COMPILER aarch64-linux-gnu-gcc)
set(CMAKE_CXX_COMPILER aarch64-linux-gnu-g++)
# The C library is the cross compiler's own, under /usr/aarch64-linux-gnu;
# the other libraries are Debian's arm64 packages (libssl-dev:arm64 and the
# like), in /usr/lib/aarch64-linux-gnu with their headers in /usr/include.
set(CMAKE_FIND_ROOT_PATH /usr/aarch64-linux-gnu /)
set(CMAKE_LIBRARY_ARCHITECTURE aarch64-linux-gnu)
# The headers those packages keep per architecture (OpenSSL's configuration),
# looked at after every other folder, so that the C library's stay the
# cross compiler's.
set(CMAKE_CXX_FLAGS_INIT "-idirafter /usr/include/aarch64-linux-gnu")
# pkg-config (which FindOpenSSL asks first) names the arm64 packages' files,
# not the machine's own.
set(ENV{PKG_CONFIG_LIBDIR} /usr/lib/aarch64-linux-gnu/pkgconfig:/usr/share/pkgconfig)
set(ENV{PKG_CONFIG_PATH} "")
set(CMAKE_FIND_ROOT_PATH_MODE_PROGRAM NEVER)
set(CMAKE_FIND_ROOT_PATH_MODE_LIBRARY ONLY)
set(CMAKE_FIND_ROOT_PATH_MODE_INCLUDE ONLY)
set(CMAKE_FIND_ROOT_PATH_MODE_PACKAGE ONLY)
# GoogleTest's discovery runs the test program at build time.
set(CMAKE_CROSSCOMPILING_EMULATOR qemu-aarch64 -L /usr/aarch64-linux-gnu)
