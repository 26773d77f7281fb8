#!/usr/bin/env bash
# Installs what the build, the tests and the demo need on a Debian machine.
set -eu
need=()
have() { dpkg -s "$1" >/dev/null 2>&1; }
for p in cmake g++ make pkg-config libgtest-dev libgmock-dev ghostscript libcairo2-dev libx11-dev \
         xvfb xauth fonts-dejavu-core fonts-urw-base35; do
  have "$p" || need+=("$p")
done
if [ ${#need[@]} -gt 0 ]; then
  SUDO=""
  [ "$(id -u)" -ne 0 ] && SUDO=sudo
  # On a fresh machine unattended upgrades may hold the package lock for a while: wait for
  # it instead of failing at once.
  lock=(-o DPkg::Lock::Timeout=600)
  $SUDO apt-get "${lock[@]}" update
  $SUDO env DEBIAN_FRONTEND=noninteractive apt-get "${lock[@]}" install -y --no-install-recommends \
    "${need[@]}"
fi
