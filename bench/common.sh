# Shared by the benchmark scripts (sourced, not run): the build, the display and a private profile.
# Sets: top, build, runs, work (a temporary directory removed at exit).

top=$(cd "$(dirname "${BASH_SOURCE[0]}")/.." && pwd)
build=${ORVEX_BUILD_DIR:-$top/build}
runs=${BENCH_RUNS:-15}

# Builds the given targets, configuring the build directory first if there is none.
build_targets() {
  if [ ! -f "$build/build.ninja" ]; then
    cmake -S "$top" -B "$build" -G Ninja -DCMAKE_BUILD_TYPE=RelWithDebInfo >/dev/null
  fi
  cmake --build "$build" --target "$@" >/dev/null
}

make_work_dir() {
  work=$(mktemp -d "${TMPDIR:-/tmp}/orvex-bench.XXXXXX")
  trap 'rm -rf "$work"' EXIT
}

# Runs a command with a fresh private home, XDG directories and no session bus, so that no run
# sees another's settings, caches or single-instance socket; returns the command's status.
in_private_profile() {
  local root status=0
  root=$(mktemp -d "$work/profile.XXXXXX")
  mkdir -m 0700 "$root/home" "$root/config" "$root/data" "$root/runtime"
  env -u XDG_CACHE_HOME HOME="$root/home" XDG_CONFIG_HOME="$root/config" XDG_DATA_HOME="$root/data" \
      XDG_RUNTIME_DIR="$root/runtime" DBUS_SESSION_BUS_ADDRESS="disabled:" "$@" || status=$?
  rm -rf "$root"
  return "$status"
}

load_average() { cut -d' ' -f1-3 /proc/loadavg; }
