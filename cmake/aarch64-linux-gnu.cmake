# Cross build for 64-bit ARM Linux with Debian's cross compiler, linking the
# arm64 multiarch libraries. Programs built here run on this machine through
# the user-mode emulator (no binfmt registration needed): CMake puts it in
# front of the tests, and the tests put it in front of the programs they start.
set(CMAKE_SYSTEM_NAME Linux)
set(CMAKE_SYSTEM_PROCESSOR aarch64)
set(CMAKE_C_COMPILER aarch64-linux-gnu-gcc)
set(CMAKE_CXX_COMPILER aarch64-linux-gnu-g++)
set(CMAKE_LIBRARY_ARCHITECTURE aarch64-linux-gnu)
# -L makes the emulator take the dynamic loader from the cross toolchain's
# libraries; the C library must come from there too, not from the arm64
# multiarch packages found through the host's loader cache: those are another
# Debian revision, and a loader and C library of different builds hang in
# every child process.
set(CMAKE_CROSSCOMPILING_EMULATOR
    qemu-aarch64-static -L /usr/aarch64-linux-gnu -E LD_LIBRARY_PATH=/usr/aarch64-linux-gnu/lib)
# pkg-config looks up the arm64 libraries' files (libzip's), not the host's.
set(ENV{PKG_CONFIG_LIBDIR} "/usr/lib/aarch64-linux-gnu/pkgconfig:/usr/share/pkgconfig")
