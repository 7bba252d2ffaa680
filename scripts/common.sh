# Shared by the scripts in this folder: package set-up, builds and the Wine test prefix.
# Sourced, not run.

TROVIX_ROOT=$(cd "$(dirname "${BASH_SOURCE[0]}")/.." && pwd)
WINE_DIR=/usr/lib/wine
export WINEDEBUG=${WINEDEBUG:--all}
# No Mono or Gecko: nothing here needs them, and their installers would ask.
export WINEDLLOVERRIDES=${WINEDLLOVERRIDES:-mscoree,mshtml=}

# Installs the Debian packages that are missing (apt-get as root), once.
ensure_packages() {
  local missing=()
  for p in "$@"; do
    dpkg-query -W -f='${Status}' "$p" 2>/dev/null | grep -q 'install ok installed' || missing+=("$p")
  done
  [ ${#missing[@]} -eq 0 ] && return 0
  echo "== installing: ${missing[*]}"
  local sudo=""
  [ "$(id -u)" -ne 0 ] && sudo=sudo
  $sudo apt-get update -qq
  DEBIAN_FRONTEND=noninteractive $sudo apt-get install -y -qq --no-install-recommends "${missing[@]}" >/dev/null
}

# The 32-bit build runs under 32-bit Wine, which comes from Debian's i386 architecture.
ensure_i386_architecture() {
  dpkg --print-foreign-architectures | grep -qx i386 && return 0
  local sudo=""
  [ "$(id -u)" -ne 0 ] && sudo=sudo
  $sudo dpkg --add-architecture i386
  $sudo apt-get update -qq
}

BUILD_PACKAGES=(cmake make g++ googletest libbenchmark-dev g++-mingw-w64-x86-64-posix mingw-w64-tools
                binutils-mingw-w64-x86-64)
WINE32_PACKAGES=(wine32:i386 g++-mingw-w64-i686-posix binutils-mingw-w64-i686)
WINE_PACKAGES=(wine64 xvfb xauth xdotool icoutils imagemagick x11-apps xxd)

# build_preset NAME: configures (once) and builds one preset.
build_preset() {
  local preset=$1
  cd "$TROVIX_ROOT"
  [ -f "build/$preset/CMakeCache.txt" ] || cmake --preset "$preset" >/dev/null
  cmake --build --preset "$preset" -j "$(nproc)"
}

# wine_prefix DIR [win64|win32]: makes DIR a ready Wine prefix of that kind (once) and exports
# WINEPREFIX, WINEARCH and TROVIX_WINE_LOADER (the wine binary that runs its programs).
# The X11 driver is told there is no window manager, or every dialog waits 2 s for one.
wine_prefix() {
  export WINEPREFIX=$1
  export WINEARCH=${2:-win64}
  if [ "$WINEARCH" = win32 ]; then TROVIX_WINE_LOADER=$WINE_DIR/wine; else TROVIX_WINE_LOADER=$WINE_DIR/wine64; fi
  export TROVIX_WINE_LOADER
  if [ ! -f "$WINEPREFIX/.trovix-ready" ]; then
    echo "== creating the Wine prefix $WINEPREFIX ($WINEARCH)"
    rm -rf "$WINEPREFIX"
    mkdir -p "$(dirname "$WINEPREFIX")"
    "$TROVIX_WINE_LOADER" wineboot -i >/dev/null 2>&1
    "$WINE_DIR/wineserver" -w
    "$TROVIX_WINE_LOADER" reg add 'HKCU\Software\Wine\X11 Driver' /v Managed /t REG_SZ /d N /f >/dev/null 2>&1
    # A wine command without a display leaves explorer.exe behind for a while; wait it out.
    "$WINE_DIR/wineserver" -w
    touch "$WINEPREFIX/.trovix-ready"
  fi
}

# in_display CMD...: runs CMD in a fresh Xvfb display with one persistent wineserver for all of
# it, so each Wine program starts in a fraction of a second. Gives CMD's exit status.
in_display() {
  xvfb-run -a -s "-screen 0 1280x1024x24" bash -c '
    "'"$WINE_DIR"'/wineserver" -p
    "${TROVIX_WINE_LOADER:-'"$WINE_DIR"'/wine64}" cmd /c exit </dev/null >/dev/null 2>&1
    "$@"; rc=$?
    "'"$WINE_DIR"'/wineserver" -k
    exit $rc' in_display "$@"
}
