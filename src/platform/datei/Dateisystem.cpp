#include "platform/datei/Dateisystem.h"

#include <sys/vfs.h>
#include <algorithm>
#include <cstdint>

namespace {
constexpr std::uint32_t kFuse = 0x65735546;

std::uint32_t art(const Ordnertor::Ordner& ordner) {
  struct statfs fs {};
  if (!ordner.da() || ::fstatfs(ordner.fd, &fs) != 0) return 0;
  return static_cast<std::uint32_t>(fs.f_type);
}
}  // namespace

bool NamenNeuNummeriert(const Ordnertor::Ordner& ordner) { return art(ordner) == kFuse; }

bool AttributeAusZwischenspeicher(const Ordnertor::Ordner& ordner) {
  // The kinds by the number statfs reports (linux/magic.h and the file systems' own sources).
  static constexpr std::uint32_t kNetz[] = {
      0x6969,      // NFS
      0x517B,      // SMB
      0xFE534D42,  // SMB2
      0xFF534D42,  // CIFS
      kFuse,       // FUSE (sshfs, rclone, ...)
      0x00C36400,  // Ceph
      0x5346414F,  // AFS
      0x6B414653,  // kAFS
      0x73757245,  // Coda
      0x01021997,  // 9P
      0x564C,      // NCP
      0x47504653,  // GPFS
      0x0BD00BD0,  // Lustre
      0x013111A8,  // IBRIX
      0x7461636F,  // OCFS2
      0x01161970,  // GFS2
  };
  const std::uint32_t a = art(ordner);
  return a != 0 && std::find(std::begin(kNetz), std::end(kNetz), a) != std::end(kNetz);
}
