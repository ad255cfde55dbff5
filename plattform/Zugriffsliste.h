#pragma once

// The access ACL of a file or folder: who besides the mode's owner, group and others may use it.
// With named entries the mode's group bits show the ACL's mask, not what the owning group may do,
// so a check of who may write an entry that reads only the mode is misled by them.
//
// Linux keeps the ACL in the extended attribute "system.posix_acl_access", little-endian:
//   header   u32 version, 2
//   entries  u16 tag, u16 rights (4 read, 2 write, 1 search or execute), u32 id
// with the tags 0x01 owner, 0x02 named user (id a uid), 0x04 owning group, 0x08 named group (id a
// gid), 0x10 mask, 0x20 others. The ids are those of the reader's user namespace. A file system
// without ACLs (ENOTSUP) and an entry without one (ENODATA) both have none beyond the mode.

#include <cstdint>
#include <filesystem>
#include <span>
#include <string>
#include <vector>

namespace orvane::plattform {

class Zugriffsliste {
public:
    enum class Art : std::uint16_t {
        Besitzer = 0x01,
        Benutzer = 0x02,
        Gruppe = 0x04,
        BenannteGruppe = 0x08,
        Maske = 0x10,
        Andere = 0x20,
    };
    static constexpr unsigned Lesen = 4;
    static constexpr unsigned Schreiben = 2;
    static constexpr unsigned Suchen = 1;

    struct Eintrag {
        Art Typ = Art::Andere;
        unsigned Rechte = 0;
        std::uint32_t Id = 0;
    };

    enum class Stand { Keine, Gelesen, Unlesbar };

    Stand Lage = Stand::Keine;
    std::vector<Eintrag> Eintraege;
    // Why it could not be read (Unlesbar).
    std::string Grund;

    // The ACL of the entry open as `fd`; a handle opened with O_PATH is read through /proc.
    static Zugriffsliste Lies(int fd);
    // The ACL of the entry at `pfad` itself, not where a link leads.
    static Zugriffsliste LiesOhneVerweis(const std::filesystem::path& pfad);
    // The attribute's bytes; Unlesbar for another version or a length that does not fit.
    static Zugriffsliste Deute(std::span<const std::uint8_t> bytes);

    // The first entry of kind `typ`; none when the ACL has no such entry.
    const Eintrag* Finde(Art typ) const;
};

}  // namespace orvane::plattform
