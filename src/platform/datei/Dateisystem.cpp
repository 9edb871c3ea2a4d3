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

bool SperrenNurHier(const Ordnertor::Ordner& ordner) {
  // File systems of this computer's own disks and memory, whose locks every program here shares and no other
  // computer reaches (the numbers statfs reports, from linux/magic.h).
  static constexpr std::uint32_t kOertlich[] = {
      0xEF53,      // ext2, ext3, ext4
      0x58465342,  // XFS
      0x9123683E,  // Btrfs
      0x01021994,  // tmpfs
      0x858458F6,  // ramfs
      0xF2F52010,  // F2FS
      0x3153464A,  // JFS
      0x52654973,  // ReiserFS
      0x2FC12FC1,  // ZFS
      0x794C7630,  // overlayfs
      0xCA451A4E,  // bcachefs
      0x4D44,      // FAT
      0x2011BAB0,  // exFAT
      0x7366746E,  // NTFS
      0x3434,      // NILFS
  };
  const std::uint32_t a = art(ordner);
  return std::find(std::begin(kOertlich), std::end(kOertlich), a) == std::end(kOertlich);
}
