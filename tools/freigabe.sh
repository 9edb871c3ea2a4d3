#!/usr/bin/env bash
# Starts a network share of the tests' own: two real accounts of one group (kartulon-anna, kartulon-bernd), a
# private sshd on 127.0.0.1 with its keys, settings and process id in a temporary folder, and a folder there
# (root's, the group's to write, mode 2775) mounted twice through sshfs, once logged in as each account. Through
# a mount, the server decides as that account (allow_other without default_permissions): a test process acts as
# the colleague by working through the colleague's mount.
# Prints the lines to export (KARTULON_FREIGABE_A and _B: the two mounts; KARTULON_FREIGABE_ORDNER: the folder
# itself; KARTULON_FREIGABE_NAME_A/_B, _UID_A/_B, _GID: the accounts and their group; KARTULON_FREIGABE_DIENST:
# the temporary folder), or nothing when it cannot run here (not root, no /dev/fuse, no sshd or sshfs).
# Usage: eval "$(bash tools/freigabe.sh start)"; ...; bash tools/freigabe.sh stop
set -uo pipefail

gruppe=kartulon-freigabe
konten=(kartulon-anna kartulon-bernd)

aufhoeren() {
  local dienst=$1
  if [ -n "$dienst" ] && [ -d "$dienst" ]; then
    for m in "$dienst/a" "$dienst/b"; do
      mountpoint -q "$m" 2>/dev/null || continue
      fusermount3 -u "$m" 2>/dev/null || fusermount3 -uz "$m" 2>/dev/null || umount -l "$m" 2>/dev/null
    done
    [ -f "$dienst/sshd.pid" ] && kill "$(cat "$dienst/sshd.pid")" 2>/dev/null
  fi
  # The accounts' sessions end with their mounts; an account still in use is not removed.
  for k in "${konten[@]}"; do
    getent passwd "$k" >/dev/null || continue
    for _ in $(seq 1 20); do pgrep -u "$k" >/dev/null || break; sleep 0.1; done
    userdel "$k" 2>/dev/null
  done
  getent group "$gruppe" >/dev/null && groupdel "$gruppe" 2>/dev/null
  case "$dienst" in */kartulon-freigabe.*) rm -rf "$dienst" ;; esac
}

case "${1:-start}" in
  stop)
    aufhoeren "${KARTULON_FREIGABE_DIENST:-}"
    exit 0
    ;;
esac

[ "$(id -u)" -eq 0 ] || exit 0
[ -c /dev/fuse ] || exit 0
for p in sshd ssh-keygen sshfs fusermount3 useradd python3; do
  command -v "$p" >/dev/null || [ -x "/usr/sbin/$p" ] || exit 0
done
sshd=$(command -v sshd || echo /usr/sbin/sshd)

dienst=$(mktemp -d "${TMPDIR:-/tmp}/kartulon-freigabe.XXXXXX")
scheitern() {
  aufhoeren "$dienst"
  exit 0
}
# Every account passes the temporary folder to reach the shared one.
chmod 755 "$dienst"
mkdir -p "$dienst/ordner" "$dienst/a" "$dienst/b" /run/sshd

getent group "$gruppe" >/dev/null || groupadd "$gruppe" || scheitern
for k in "${konten[@]}"; do
  # No home; '*' locks the password but not the account: sshd refuses one locked with '!'.
  getent passwd "$k" >/dev/null || useradd -M -N -d /nonexistent -s /bin/sh -g "$gruppe" "$k" || scheitern
  usermod -p '*' "$k" || scheitern
done
chown root:"$gruppe" "$dienst/ordner" && chmod 2775 "$dienst/ordner" || scheitern

ssh-keygen -q -t ed25519 -N '' -f "$dienst/hostkey" || scheitern
ssh-keygen -q -t ed25519 -N '' -f "$dienst/clientkey" || scheitern
cp "$dienst/clientkey.pub" "$dienst/authorized_keys"
chmod 644 "$dienst/authorized_keys"

port=$(python3 -c 'import socket; s = socket.socket(); s.bind(("127.0.0.1", 0)); print(s.getsockname()[1])') || scheitern
cat >"$dienst/sshd_config" <<KONF
Port $port
ListenAddress 127.0.0.1
HostKey $dienst/hostkey
AuthorizedKeysFile $dienst/authorized_keys
PasswordAuthentication no
KbdInteractiveAuthentication no
UsePAM no
StrictModes no
PidFile $dienst/sshd.pid
AllowUsers ${konten[*]}
Subsystem sftp internal-sftp
KONF
"$sshd" -f "$dienst/sshd_config" -E "$dienst/sshd.log" || scheitern
for _ in $(seq 1 50); do [ -s "$dienst/sshd.pid" ] && break; sleep 0.1; done

# Without sshfs's cache, and without the kernel's cache of names and attributes: with them, a mount shows what the
# other one changed up to 20 seconds (sshfs) or a second (the kernel) late: a removed name, a file's old size, at
# which a read stops. The tests compare what the two accounts see at once.
optionen="allow_other,cache=no,attr_timeout=0,entry_timeout=0,negative_timeout=0,IdentityFile=$dienst/clientkey,StrictHostKeyChecking=no,UserKnownHostsFile=/dev/null,port=$port"
sshfs -o "$optionen" "${konten[0]}@127.0.0.1:$dienst/ordner" "$dienst/a" 2>>"$dienst/sshfs.log" || scheitern
sshfs -o "$optionen" "${konten[1]}@127.0.0.1:$dienst/ordner" "$dienst/b" 2>>"$dienst/sshfs.log" || scheitern
mountpoint -q "$dienst/a" && mountpoint -q "$dienst/b" || scheitern

echo "export KARTULON_FREIGABE_DIENST=$dienst"
echo "export KARTULON_FREIGABE_ORDNER=$dienst/ordner"
echo "export KARTULON_FREIGABE_A=$dienst/a"
echo "export KARTULON_FREIGABE_B=$dienst/b"
echo "export KARTULON_FREIGABE_NAME_A=${konten[0]}"
echo "export KARTULON_FREIGABE_NAME_B=${konten[1]}"
echo "export KARTULON_FREIGABE_UID_A=$(id -u "${konten[0]}")"
echo "export KARTULON_FREIGABE_UID_B=$(id -u "${konten[1]}")"
echo "export KARTULON_FREIGABE_GID=$(getent group "$gruppe" | cut -d: -f3)"
