#pragma once

// The access ACL of a file or folder: who besides the mode's owner, group and others may use it.
// With named entries the mode's group bits show the ACL's mask, not what the owning group may do,
// so a check of who may write an entry that reads only the mode is misled by them.
//
// Linux keeps the ACL in the extended attribute "system.posix_acl_access", little-endian:
//   header   u32 version, 2
//   entries  u16 tag, u16 rights (4 read, 2 write, 1 search or execute), u32 id
// with the tags 0x01 owner, 0x02 named user (id a uid), 0x04 owning group, 0x08 named group (id a
// gid), 0x10 mask, 0x20 others. The ids are those of the reader's user namespace; one it cannot
// show reads as 4294967295. A file system without ACLs (ENOTSUP) and an entry without one
// (ENODATA) both have none beyond the mode. A folder's default ACL ("system.posix_acl_default",
// the same form) is what entries made in it inherit as their access ACL.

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
    // Unlesbar by what the attribute holds (a form this reader does not know), which removing the
    // ACL mends; otherwise the system kept it from being read (no /proc for a handle of O_PATH).
    bool InhaltUnlesbar = false;

    // The ACL of the entry open as `fd`; a handle opened with O_PATH is read through /proc.
    static Zugriffsliste Lies(int fd);
    // The ACL of the entry at `pfad` itself, not where a link leads.
    static Zugriffsliste LiesOhneVerweis(const std::filesystem::path& pfad);
    // The default ACL of the folder open as `fd`, or at `pfad` itself; Keine for anything else.
    static Zugriffsliste LiesVorgabe(int fd);
    static Zugriffsliste LiesVorgabeOhneVerweis(const std::filesystem::path& pfad);
    // Takes the access ACL and, of a folder, the default ACL from the entry open as `fd` (not of
    // O_PATH): for what a program has just made for itself, which inherited both from its folder.
    // The mode stays to be set by the caller. False with errno set when the system refused.
    static bool Entferne(int fd);
    // The attribute's bytes; Unlesbar for another version or a length that does not fit.
    static Zugriffsliste Deute(std::span<const std::uint8_t> bytes);

    // The first entry of kind `typ`; none when the ACL has no such entry.
    const Eintrag* Finde(Art typ) const;
    // The id that stands for every id this user namespace cannot show.
    static constexpr std::uint32_t Ungesehen = 0xffffffffu;
};

}  // namespace orvane::plattform
