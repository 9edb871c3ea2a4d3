#!/usr/bin/env bash
# Installs the Debian packages that building, running and testing need, only those that are missing
# (clang and its runtime library for the fuzz targets; an sshd, its client, sshfs and FUSE for the tests on a
# network share, tools/freigabe.sh, which starts a private sshd of its own: none of the system's is left running).
set -euo pipefail
packages=(g++ cmake ninja-build qt6-base-dev qt6-serialport-dev libxcb1-dev libxcb-xtest0-dev libgl-dev libgtest-dev libgmock-dev
          libbenchmark-dev clang clang-format libclang-rt-14-dev fonts-liberation2 poppler-utils xvfb openbox x11-xkb-utils xdotool xclip x11-utils xdg-utils imagemagick python3
          cups printer-driver-cups-pdf qt6-translations-l10n openssh-server openssh-client sshfs fuse3)
missing=()
for p in "${packages[@]}"; do
  dpkg-query -W -f='${Status}' "$p" 2>/dev/null | grep -q "install ok installed" || missing+=("$p")
done
if ((${#missing[@]})); then
  echo "Installing: ${missing[*]}"
  sudo_cmd=""
  [ "$(id -u)" -eq 0 ] || sudo_cmd="sudo"
  $sudo_cmd apt-get update -qq
  # Debian starts a service it installs (the system's sshd on port 22): a policy that refuses it, for the while.
  regel=/usr/sbin/policy-rc.d
  eigeneRegel=false
  if [ ! -e "$regel" ]; then
    printf '#!/bin/sh\nexit 101\n' | $sudo_cmd tee "$regel" >/dev/null && $sudo_cmd chmod 755 "$regel" && eigeneRegel=true
  fi
  ergebnis=0
  DEBIAN_FRONTEND=noninteractive $sudo_cmd apt-get install -y -qq --no-install-recommends "${missing[@]}" || ergebnis=$?
  $eigeneRegel && $sudo_cmd rm -f "$regel"
  # Where a service manager started the sshd installed now anyway: stopped, and not started at boot (one that was
  # installed before is the machine's business).
  if [[ " ${missing[*]} " == *" openssh-server "* ]]; then
    if [ -f /run/sshd.pid ] && [ "$(ps -o comm= -p "$(cat /run/sshd.pid)" 2>/dev/null)" = sshd ]; then
      $sudo_cmd kill "$(cat /run/sshd.pid)" 2>/dev/null || true
    fi
    if command -v systemctl >/dev/null && [ -d /run/systemd/system ]; then
      $sudo_cmd systemctl disable --now ssh.service ssh.socket >/dev/null 2>&1 || true
    fi
  fi
  exit "$ergebnis"
fi
