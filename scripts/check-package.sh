#!/usr/bin/env bash
# Builds the Debian package (scripts/package.sh) and checks what it holds without installing it:
# the control fields, the file list, the desktop entry and the AppStream metainfo against their
# validators, the channel data file type against the shared MIME database, and that the
# programs start from the extracted tree. Prints a FAIL line for each problem and exits 1 when
# there was one.
set -euo pipefail
root="$(cd "$(dirname "${BASH_SOURCE[0]}")/.." && pwd)"
cd "$root"

failures=0
fail() {
  echo "FAIL: $*"
  failures=$((failures + 1))
}
ok() { echo "ok: $*"; }
# "ok" for a group of checks only when none of them failed since `mark`.
mark() { marked=$failures; }
ok_since_mark() { [ "$failures" -ne "$marked" ] || ok "$*"; }

if ! scripts/package.sh; then
  echo "FAIL: scripts/package.sh did not build the package"
  exit 1
fi

shopt -s nullglob
debs=(build/package/kp7z_*.deb)
shopt -u nullglob
if [ ${#debs[@]} -ne 1 ]; then
  echo "FAIL: expected one build/package/kp7z_*.deb, found ${#debs[@]}"
  exit 1
fi
deb=${debs[0]}
work="$(mktemp -d)"
trap 'rm -rf "$work"' EXIT
tree="$work/root"
dpkg-deb -x "$deb" "$tree"

# Control fields.
mark
field() { dpkg-deb -f "$deb" "$1"; }
expected_name="$(field Package)_$(field Version)_$(field Architecture).deb"
[ "$(basename "$deb")" = "$expected_name" ] || fail "file name $(basename "$deb") is not $expected_name"
[ "$(field Package)" = kp7z ] || fail "Package is '$(field Package)', not kp7z"
[ "$(field Section)" = hamradio ] || fail "Section is '$(field Section)', not hamradio"
[ -n "$(field Maintainer)" ] || fail "no Maintainer"
[ -n "$(field Description)" ] || fail "no Description"
depends="$(field Depends)"
for package in libqt6core6 libqt6gui6 libqt6widgets6 libqt6serialport6 libqt6svg6 \
  libopencc1.1 libopencc-data; do
  grep -Eq "(^|, )$package( |,|$)" <<<"$depends" || fail "Depends does not name $package: $depends"
done
recommends="$(field Recommends)"
for package in qt6-translations-l10n fonts-wqy-microhei; do
  grep -q "$package" <<<"$recommends" || fail "Recommends does not name $package: $recommends"
done
ok_since_mark "control: $(field Package) $(field Version) $(field Architecture), Depends: $depends"

# Files.
mark
app=io.github.kp7z.KP7Z
for program in kp7z kp7z-cli kp7z-radio-sim; do
  [ -x "$tree/usr/bin/$program" ] || fail "usr/bin/$program missing or not executable"
done
for file in \
  "usr/share/applications/$app.desktop" \
  "usr/share/metainfo/$app.metainfo.xml" \
  "usr/share/icons/hicolor/scalable/apps/$app.svg" \
  "usr/share/icons/hicolor/48x48/apps/$app.png" \
  "usr/share/icons/hicolor/128x128/apps/$app.png" \
  "usr/share/mime/packages/$app.xml" \
  usr/share/man/man1/kp7z.1.gz \
  usr/share/man/man1/kp7z-cli.1.gz \
  usr/share/bash-completion/completions/kp7z-cli \
  usr/lib/udev/rules.d/60-kp7z-serial.rules; do
  [ -s "$tree/$file" ] || fail "$file missing or empty"
done
for size in 48 128; do
  png="usr/share/icons/hicolor/${size}x${size}/apps/$app.png"
  if [ -f "$tree/$png" ] && ! file "$tree/$png" | grep -q "PNG image data, $size x $size,"; then
    fail "$png is not a $size x $size PNG: $(file -b "$tree/$png")"
  fi
done
for page in kp7z kp7z-cli; do
  gz="$tree/usr/share/man/man1/$page.1.gz"
  if [ -f "$gz" ] && ! warnings="$(zcat "$gz" | LC_ALL=C.UTF-8 groff -man -Tutf8 -ww -z 2>&1)"; then
    fail "man page $page does not format"
  elif [ -n "${warnings:-}" ]; then
    fail "man page $page: $warnings"
  fi
done
ok_since_mark "file list, icon sizes, manual pages"

# Desktop entry: hints are fine, errors and warnings are not.
desktop="$tree/usr/share/applications/$app.desktop"
if [ -f "$desktop" ]; then
  mark
  if ! output="$(desktop-file-validate "$desktop" 2>&1)" || grep -q "error:\|warning:" <<<"$output"; then
    fail "desktop-file-validate: $output"
  fi
  # What the entry names must be in the package: the program, the icon, the file type.
  key() { sed -n "s/^$1=//p" "$desktop"; }
  program="$(key Exec | cut -d' ' -f1)"
  [ -x "$tree/usr/bin/$program" ] || fail "Exec names '$program', which is not in usr/bin"
  [ -f "$tree/usr/share/icons/hicolor/scalable/apps/$(key Icon).svg" ] ||
    fail "Icon names '$(key Icon)', which is not in the hicolor theme"
  grep -q "type=\"$(key MimeType | cut -d';' -f1)\"" "$tree/usr/share/mime/packages/$app.xml" ||
    fail "MimeType names '$(key MimeType)', which the MIME package does not define"
  ok_since_mark "desktop-file-validate; Exec, Icon and MimeType are in the package"
fi

# AppStream: appstreamcli 0.16 exits 3 for warnings as well as errors; only errors (E:) fail here.
metainfo="$tree/usr/share/metainfo/$app.metainfo.xml"
if [ -f "$metainfo" ]; then
  status=0
  output="$(appstreamcli validate --no-net "$metainfo" 2>&1)" || status=$?
  if [ $status -ne 0 ] && { [ $status -ne 3 ] || grep -q "^E:" <<<"$output"; }; then
    fail "appstreamcli validate (exit $status): $output"
  else
    ok "appstreamcli validate${output:+: $(tail -n 1 <<<"$output")}"
  fi
fi

# The file type, through the shared MIME database as a desktop without its own database sees
# it: xdg-mime asks mimetype(1), or only file(1), which knows nothing of our type, without it.
if ! command -v mimetype >/dev/null; then
  fail "mimetype (libfile-mimeinfo-perl) is missing: xdg-mime would ask file(1) instead"
elif [ -f "$tree/usr/share/mime/packages/$app.xml" ]; then
  data="$work/xdg"
  mkdir -p "$data/mime/packages"
  cp "$tree/usr/share/mime/packages/$app.xml" "$data/mime/packages/"
  XDG_DATA_HOME="$data" update-mime-database "$data/mime" ||
    fail "update-mime-database does not take usr/share/mime/packages/$app.xml"
  cp tests/data/two_channels.DAT "$work/radio.DAT"
  # Another program's .DAT file of our size, its first bytes one off our magic.
  { printf 'QZR80'; head -c 848 /dev/zero; } >"$work/other.DAT"
  filetype() {
    XDG_CURRENT_DESKTOP=X-Generic XDG_DATA_HOME="$data" xdg-mime query filetype "$1"
  }
  ours="$(filetype "$work/radio.DAT")" || true
  other="$(filetype "$work/other.DAT")" || true
  if [ "$ours" != application/x-kp7z-channel-data ]; then
    fail "two_channels.DAT is '$ours', not application/x-kp7z-channel-data"
  elif [ -z "$other" ] || [ "$other" = application/x-kp7z-channel-data ]; then
    fail "a .DAT file without the magic is '$other'"
  else
    ok "file type: two_channels.DAT is $ours, a .DAT file without the magic $other"
  fi
fi

# The programs start from the extracted tree with the system's libraries only.
if [ -x "$tree/usr/bin/kp7z-cli" ]; then
  mark
  if ! output="$(env -u LD_LIBRARY_PATH "$tree/usr/bin/kp7z-cli" --help 2>&1)" ||
    ! grep -q "^Usage: kp7z-cli" <<<"$output"; then
    fail "kp7z-cli --help: $output"
  fi
  if ! output="$(env -u LD_LIBRARY_PATH "$tree/usr/bin/kp7z-cli" dump tests/data/two_channels.DAT 2>&1)" ||
    ! grep -q '"446.00625"' <<<"$output"; then
    fail "kp7z-cli dump tests/data/two_channels.DAT: $output"
  fi
  ok_since_mark "kp7z-cli --help, kp7z-cli dump"
fi
if [ -x "$tree/usr/bin/kp7z" ]; then
  if output="$(env -u LD_LIBRARY_PATH QT_QPA_PLATFORM=offscreen "$tree/usr/bin/kp7z" --help 2>&1)" &&
    grep -q -- "--demo" <<<"$output"; then
    ok "kp7z --help"
  else
    fail "kp7z --help: $output"
  fi
fi

if [ $failures -ne 0 ]; then
  echo "FAIL: $failures problem(s) in $deb"
  exit 1
fi
echo "ok: $deb"
