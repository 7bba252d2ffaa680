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

# The Debian packages, by what needs them. Each script installs the lists of what it runs, so
# every one works on a fresh machine on its own.
NATIVE_BUILD_PACKAGES=(cmake make g++)
# The product is built with the win32-threads compilers, the tests with the posix ones.
WIN64_BUILD_PACKAGES=(cmake make g++-mingw-w64-x86-64-win32 g++-mingw-w64-x86-64-posix binutils-mingw-w64-x86-64)
WIN32_BUILD_PACKAGES=(cmake make g++-mingw-w64-i686-win32 g++-mingw-w64-i686-posix binutils-mingw-w64-i686)
# The sources the presets build the tests with (TROVIX_GTEST_SOURCE_DIR).
GTEST_PACKAGES=(googletest)
# Wine in a virtual display, with the fonts Windows has: fonts-wine (Tahoma, MS Sans Serif,
# Marlett) is only recommended by libwine, and ensure_packages installs no recommendations.
WINE_PACKAGES=(wine64 fonts-wine xvfb xauth)
WINE32_PACKAGES=(wine32:i386)
# What the tests run besides the programs: xdotool and xxd (end-to-end), wrestool and icotool
# (icoutils), python3 (the icon maker and the checks of the program files), setarch (util-linux:
# Wine under the tests with a fixed address-space layout), man and groff (the manual page
# rendered), and imagemagick (scripts/run's screenshot, which its test takes).
TEST_TOOL_PACKAGES=(xdotool xxd icoutils python3 util-linux strace man-db groff-base imagemagick)
# scripts/package: the zip, and the checks of the exes that go into it (and of the Linux
# program: readelf).
PACKAGE_PACKAGES=(zip python3 binutils)
# scripts/format: the C++ style of .clang-format.
FORMAT_PACKAGES=(clang-format git)

# The fonts the window uses, from fonts-wine. Without them Wine draws the window in a fallback
# font and the window tests fail on a wrong face or pixel: fail first, naming the package.
WINE_FONTS=(tahoma.ttf ms_sans_serif.ttf marlett.ttf)
check_wine_fonts() {
  local font
  for font in "${WINE_FONTS[@]}"; do
    if [ ! -f "/usr/share/wine/fonts/$font" ]; then
      echo "error: /usr/share/wine/fonts/$font is missing: install the Debian package fonts-wine" >&2
      return 1
    fi
  done
}

# build_preset NAME [TARGET...]: configures (once) and builds one preset, or only the targets.
build_preset() {
  local preset=$1 targets=()
  shift
  if [ $# -gt 0 ]; then targets=(--target "$@"); fi
  cd "$TROVIX_ROOT"
  [ -f "build/$preset/CMakeCache.txt" ] || cmake --preset "$preset" >/dev/null
  cmake --build --preset "$preset" -j "$(nproc)" "${targets[@]}"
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
  # This Wine does not load the fonts it ships (Tahoma, MS Sans Serif, Marlett for the caption
  # buttons) from its data folder; a copy in the prefix's Fonts folder is found, as on Windows.
  check_wine_fonts
  mkdir -p "$WINEPREFIX/drive_c/windows/Fonts"
  cp -u /usr/share/wine/fonts/* "$WINEPREFIX/drive_c/windows/Fonts/"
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

# capture_window OUT.png EXE [ARG...]: inside a display (see in_display), starts EXE with the
# arguments under Wine, waits for its window, saves a screenshot of that window to OUT.png (as a
# PNG, whatever its name) and closes it with WM_CLOSE (taskkill without /f). Gives the program's
# exit status.
capture_window() {
  local out=$1 exe=$2 pid xid rc
  shift 2
  "${TROVIX_WINE_LOADER:-$WINE_DIR/wine64}" "$exe" "$@" </dev/null >/dev/null 2>&1 &
  pid=$!
  if ! xid=$(timeout 60 xdotool search --sync --onlyvisible --name 'Plexaron/Trovalin' | head -n 1) || [ -z "$xid" ]; then
    echo "capture_window: the window did not appear" >&2
    kill "$pid" 2>/dev/null || true
    return 1
  fi
  sleep 1  # let the first paint finish
  mkdir -p "$(dirname "$out")"
  import -window "$xid" "png:$out"
  "${TROVIX_WINE_LOADER:-$WINE_DIR/wine64}" taskkill /im "$(basename "$exe")" >/dev/null 2>&1 || true
  # A box the program shows (a question at the load) keeps it from closing: end it after 10 s.
  for _ in $(seq 100); do kill -0 "$pid" 2>/dev/null || break; sleep 0.1; done
  if kill -0 "$pid" 2>/dev/null; then
    echo "capture_window: the program did not close; ending it" >&2
    "${TROVIX_WINE_LOADER:-$WINE_DIR/wine64}" taskkill /f /im "$(basename "$exe")" >/dev/null 2>&1 || true
  fi
  rc=0
  wait "$pid" || rc=$?
  [ "$rc" -eq 0 ] || echo "capture_window: the program's exit status was $rc" >&2
  return "$rc"
}
