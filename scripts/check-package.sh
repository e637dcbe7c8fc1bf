#!/usr/bin/env bash
# Builds the Debian package, installs it with apt-get as a user would, checks what it installed,
# starts the installed program with the sample bitmap under Xvfb and exits it through its menu,
# then removes the package again. Needs root or sudo; run it on a machine of its own (CI), since
# it installs into /usr for a while.
set -euo pipefail
top=$(cd "$(dirname "$0")/.." && pwd)
build=${ORVEX_PACKAGE_BUILD_DIR:-$top/build-package}
sudo=""
[ "$(id -u)" -eq 0 ] || sudo="sudo"
export DEBIAN_FRONTEND=noninteractive

step() { printf '== %s\n' "$*"; }
fail() { printf 'package check failed: %s\n' "$*" >&2; exit 1; }

step "building the package"
cmake -S "$top" -B "$build" -G Ninja -DCMAKE_BUILD_TYPE=Release -DCMAKE_INSTALL_PREFIX=/usr \
  -DORVEX_TESTS=OFF -DORVEX_BENCH=OFF >/dev/null
cmake --build "$build" -j"${ORVEX_JOBS:-$(nproc)}" >/dev/null
rm -f "$build"/orvex_*.deb
(cd "$build" && cpack -G DEB >/dev/null)
deb=$(ls "$build"/orvex_*.deb)
dpkg-deb --field "$deb" Package Version Depends Recommends

step "installing $(basename "$deb")"
$sudo apt-get install -y -qq "$deb" >/dev/null
trap '$sudo apt-get purge -y -qq orvex >/dev/null || true' EXIT
[ "$(command -v orvex)" = /usr/bin/orvex ] || fail "orvex is not on the path as /usr/bin/orvex"

step "checking what it installed"
[ "$(orvex --version)" = "Orvex 1.0.0.1" ] || fail "orvex --version says '$(orvex --version)'"
orvex --help | grep -q -- "--shell-open FILE" || fail "orvex --help lacks --shell-open"
desktop-file-validate /usr/share/applications/orvex.desktop
appstreamcli validate --no-net /usr/share/metainfo/org.orvex.orvex.metainfo.xml >/dev/null
for icon in "$top"/res/icons/orvex-[0-9]*.png; do
  size=$(basename "$icon" .png); size=${size#orvex-}
  cmp -s "$icon" "/usr/share/icons/hicolor/${size}x${size}/apps/orvex.png" || fail "no ${size}x${size} icon"
done

step "starting the installed program with the sample under Xvfb"
# A user of their own: everything the program writes must land in these directories.
user=$(mktemp -d "${TMPDIR:-/tmp}/orvex-package.XXXXXX")
mkdir -m 0700 -p "$user/home" "$user/config" "$user/data" "$user/runtime" "$user/cache"
cp "$top/res/sample.bmp" "$user/sample.bmp"
cat >"$user/session.sh" <<'EOF'
set -euo pipefail
cd "$USER_ROOT"
orvex sample.bmp &
pid=$!
window=""
for _ in $(seq 100); do
  window=$(xdotool search --all --onlyvisible --pid "$pid" --name '^Orvex - sample' 2>/dev/null | head -n1) || true
  [ -n "$window" ] && break
  sleep 0.2
done
[ -n "$window" ] || { echo "no window with the sample appeared" >&2; kill "$pid"; exit 1; }
sleep 1
import -window root "$USER_ROOT/installed-start.png"
# Exit through the File menu, as a user would, so that the profile is written on the way out.
xdotool windowfocus --sync "$window" key --delay 200 alt+f x
for _ in $(seq 50); do kill -0 "$pid" 2>/dev/null || break; sleep 0.2; done
if kill -0 "$pid" 2>/dev/null; then echo "orvex did not exit through File, Exit" >&2; kill "$pid"; exit 1; fi
wait "$pid"
EOF
HOME="$user/home" XDG_CONFIG_HOME="$user/config" XDG_DATA_HOME="$user/data" XDG_RUNTIME_DIR="$user/runtime" \
  XDG_CACHE_HOME="$user/cache" DBUS_SESSION_BUS_ADDRESS="disabled:" USER_ROOT="$user" \
  xvfb-run -a -s "-screen 0 1280x1024x24" bash "$user/session.sh" || fail "the installed program did not run"
cp "$user/installed-start.png" "$build/installed-start.png"
colours=$(identify -format %k "$build/installed-start.png")
[ "$colours" -gt 50 ] || fail "the screen shows only $colours colours (see $build/installed-start.png)"
cmp -s "$user/data/applications/orvex.desktop" /usr/share/applications/orvex.desktop ||
  fail "the start-up registration differs from the installed desktop entry"
grep -q "orvex.desktop" "$user/config/mimeapps.list" || fail "no MIME association in the user's mimeapps.list"
ls "$user/config/Local AppWizard-Generated Applications/Orvex.conf" >/dev/null || fail "no profile written"
[ -z "$(ls -A "$user/home")" ] || fail "files written into the home directory outside XDG: $(ls -A "$user/home")"
rm -rf "$user"

step "removing the package"
$sudo apt-get purge -y -qq orvex >/dev/null
trap - EXIT
[ ! -e /usr/bin/orvex ] && [ ! -e /usr/bin/orvex-viewer ] && [ ! -e /usr/share/applications/orvex.desktop ] || fail "removal left files behind"
step "package check passed (screenshot: $build/installed-start.png)"
