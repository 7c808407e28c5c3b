# arm64, with Debian's cross compiler. Its programs run under qemu-aarch64 on
# the cross compiler's own libraries, first on the library path: the loader
# would otherwise take the arm64 packages' C library where they are installed
# (test.sh installs them on amd64), a build other than its own. The game
# links Debian's arm64 Allegro, whose pkg-config files are read instead.
set(CMAKE_SYSTEM_NAME Linux)
set(CMAKE_SYSTEM_PROCESSOR aarch64)
set(CMAKE_C_COMPILER aarch64-linux-gnu-gcc)
set(CMAKE_CXX_COMPILER aarch64-linux-gnu-g++)
set(CMAKE_CROSSCOMPILING_EMULATOR
  qemu-aarch64 -L /usr/aarch64-linux-gnu -E LD_LIBRARY_PATH=/usr/aarch64-linux-gnu/lib)
set(ENV{PKG_CONFIG_LIBDIR} /usr/lib/aarch64-linux-gnu/pkgconfig:/usr/share/pkgconfig)
