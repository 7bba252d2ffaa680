# The Linux release of scripts/package: dist/trovix-cli-<version>-linux-x86_64.tar.gz with the
# static, stripped trovix-cli, its manual page, its bash completion, a short README and
# SHA256SUMS of those files. The same commit
# gives the same bytes: a static program built with its source folder mapped away, and a tar of
# fixed names, order, owners, modes and dates, gzipped without a name or time. Sourced by
# scripts/package after common.sh; needs $version.

linux_tar_name() { echo "trovix-cli-$version-linux-x86_64.tar.gz"; }

# check_linux_program FILE: static (no program interpreter to load it) and stripped (no symbol
# table), or the package stops.
check_linux_program() {
  local program=$1 headers
  headers=$(readelf -lSW "$program") || { echo "error: $program is no ELF program" >&2; return 1; }
  if grep -q 'program interpreter' <<<"$headers"; then
    echo "error: $(basename "$program") asks for a program interpreter: it is not static; no package" >&2
    return 1
  fi
  if grep -qE '\.symtab|\.debug_' <<<"$headers"; then
    echo "error: $(basename "$program") is not stripped; no package" >&2
    return 1
  fi
}

# make_linux_tarball BUILD_DIR OUT_DIR: a release build of trovix-cli in BUILD_DIR, installed
# by `cmake --install` into a prefix, and the tarball of it in OUT_DIR.
make_linux_tarball() {
  local build=$1 out=$2 prefix stage top tarball
  top="trovix-cli-$version-linux-x86_64"
  tarball=$(linux_tar_name)
  cmake --preset linux-product -B "$build" >/dev/null
  cmake --build "$build" --target trovix-cli -j "$(nproc)" >/dev/null
  prefix=$(mktemp -d)
  cmake --install "$build" --prefix "$prefix" >/dev/null
  # The GNU folders of the prefix.
  local completion="$prefix/share/bash-completion/completions/trovix-cli"
  [ -x "$prefix/bin/trovix-cli" ] && [ -f "$prefix/share/man/man1/trovix-cli.1" ] && [ -f "$completion" ] ||
    { echo "error: cmake --install did not put bin/trovix-cli, share/man/man1/trovix-cli.1 and" \
        "share/bash-completion/completions/trovix-cli in place" >&2; return 1; }
  check_linux_program "$prefix/bin/trovix-cli"
  stage=$(mktemp -d)
  mkdir "$stage/$top"
  install -m 755 "$prefix/bin/trovix-cli" "$stage/$top/trovix-cli"
  install -m 644 "$prefix/share/man/man1/trovix-cli.1" "$stage/$top/trovix-cli.1"
  install -m 644 "$completion" "$stage/$top/trovix-cli.bash-completion"
  sed "s/@VERSION@/$version/" "$TROVIX_ROOT/resources/linux-readme.txt" >"$stage/$top/README"
  chmod 644 "$stage/$top/README"
  (cd "$stage/$top" && sha256sum README trovix-cli trovix-cli.1 trovix-cli.bash-completion >SHA256SUMS &&
    chmod 644 SHA256SUMS)
  chmod 755 "$stage/$top"
  mkdir -p "$out"
  (cd "$stage" && LC_ALL=C tar --sort=name --mtime='2000-01-01 00:00:00 UTC' --owner=0 --group=0 --numeric-owner \
    --format=gnu -cf - "$top" | gzip -n -9 >"$out/$tarball")
  rm -rf "$prefix" "$stage"
  check_linux_tarball "$out/$tarball"
}

# check_linux_tarball TARBALL: unpacked elsewhere, its sums hold, its program runs from it and
# gives its version, and the static check refuses a dynamic program (this system's sh).
check_linux_tarball() {
  local unpacked top
  top="trovix-cli-$version-linux-x86_64"
  unpacked=$(mktemp -d)
  tar -xzf "$1" -C "$unpacked"
  (cd "$unpacked/$top" && sha256sum --quiet -c SHA256SUMS) ||
    { echo "error: the tarball's SHA256SUMS do not hold" >&2; return 1; }
  # They cover every other file of the tarball.
  [ "$(cd "$unpacked/$top" && ls | grep -vx SHA256SUMS | sort)" = "$(awk '{ print $2 }' "$unpacked/$top/SHA256SUMS" | sort)" ] ||
    { echo "error: the tarball's SHA256SUMS do not list each of its files" >&2; return 1; }
  [ "$("$unpacked/$top/trovix-cli" --version)" = "trovix-cli $version" ] ||
    { echo "error: the tarball's trovix-cli does not run" >&2; return 1; }
  check_linux_program "$unpacked/$top/trovix-cli"
  if check_linux_program "$(readlink -f /bin/sh)" 2>/dev/null; then
    echo "error: the static check passes a dynamic program ($(readlink -f /bin/sh))" >&2
    return 1
  fi
  rm -rf "$unpacked"
}
