#!/usr/bin/env bash
# Installs what the build, the tests and the demo need on a Debian machine.
#   bash scripts/setup.sh          the build, the tests and the demo
#   bash scripts/setup.sh --fuzz   and clang with libFuzzer, for scripts/fuzz.sh
set -eu
need=()
have() { dpkg -s "$1" >/dev/null 2>&1; }
install() {
  [ $# -gt 0 ] || return 0
  SUDO=""
  [ "$(id -u)" -ne 0 ] && SUDO=sudo
  # On a fresh machine unattended upgrades may hold the package lock for a while: wait for
  # it instead of failing at once.
  lock=(-o DPkg::Lock::Timeout=600)
  $SUDO apt-get "${lock[@]}" update
  $SUDO env DEBIAN_FRONTEND=noninteractive apt-get "${lock[@]}" install -y --no-install-recommends \
    "$@"
}
pkgs=(cmake g++ make ninja-build pkg-config libgtest-dev libgmock-dev ghostscript libcairo2-dev
      libx11-dev libxcb1-dev libxext-dev xvfb xauth fonts-dejavu-core fonts-urw-base35 acl attr strace)
[ "${1:-}" = "--fuzz" ] && pkgs+=(clang)
for p in "${pkgs[@]}"; do
  have "$p" || need+=("$p")
done
install ${need[@]+"${need[@]}"}

if [ "${1:-}" = "--fuzz" ]; then
  # libFuzzer and the sanitizer runtimes of clang come in a package of their own on Debian
  # (libclang-rt-N-dev), which clang only recommends.
  rt="$(clang++ -print-file-name="libclang_rt.fuzzer-$(uname -m).a")"
  if [ ! -f "$rt" ]; then
    install "libclang-rt-$(clang++ -dumpversion | cut -d. -f1)-dev"
  fi
fi
