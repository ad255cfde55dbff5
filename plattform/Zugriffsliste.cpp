/*
 * Reads POSIX ACLs from Linux extended attributes, decodes them into entry lists and removes them.
 * The four public readers pair an attribute name with a handle or a path and pass through a shared
 * read loop, which hands the raw bytes to the decoder. Readers report failure in the returned
 * state instead of throwing: an absent ACL gives the default Keine, while a refused read or an
 * unknown form gives Unlesbar with a reason. Builds for other systems find no ACL and remove
 * nothing.
 */
#include "plattform/Zugriffsliste.h"

#include <cerrno>
#include <string>
#include <system_error>

#ifdef __linux__
#include <sys/xattr.h>
#endif

namespace orvane::plattform {

namespace {

constexpr const char* Attribut = "system.posix_acl_access";
constexpr const char* Vorgabe = "system.posix_acl_default";
constexpr std::uint32_t Fassung = 2;
constexpr std::size_t Kopf = 4;
constexpr std::size_t Eintragsgroesse = 8;

std::uint32_t Wort(std::span<const std::uint8_t> b, std::size_t i) {
    // The casts come before the shifts because a byte of 0x80 or more shifted by 24 would not fit
    // a signed int. Callers check the length first; nothing here does.
    return static_cast<std::uint32_t>(b[i]) | static_cast<std::uint32_t>(b[i + 1]) << 8 |
           static_cast<std::uint32_t>(b[i + 2]) << 16 | static_cast<std::uint32_t>(b[i + 3]) << 24;
}

std::uint16_t Halbwort(std::span<const std::uint8_t> b, std::size_t i) {
    return static_cast<std::uint16_t>(b[i] | b[i + 1] << 8);
}

// `inhalt` stays false for errors of the system calls; only Deute passes true, since it alone has
// seen the bytes.
Zugriffsliste Unlesbar(std::string grund, bool inhalt = false) {
    Zugriffsliste liste;
    liste.Lage = Zugriffsliste::Stand::Unlesbar;
    liste.Grund = std::move(grund);
    liste.InhaltUnlesbar = inhalt;
    return liste;
}


// Reads the attribute with `holen` (size query with an empty buffer first); a size that changed
// in between is asked again.
template <typename Holen>
Zugriffsliste LiesMit(Holen holen) {
#ifdef __linux__
    for (int versuch = 0; versuch < 4; ++versuch) {
        const auto groesse = holen(nullptr, 0);
        if (groesse < 0) {
            // No ACL beyond the mode, or a file system that has none.
            if (errno == ENODATA || errno == ENOTSUP || errno == EOPNOTSUPP) return {};
            return Unlesbar(std::error_code(errno, std::generic_category()).message());
        }
        std::vector<std::uint8_t> bytes(static_cast<std::size_t>(groesse));
        const auto gelesen = holen(bytes.data(), bytes.size());
        if (gelesen < 0) {
            // ERANGE means the attribute grew after the size query, so the next round asks for the
            // size again, at most four times in all.
            if (errno == ERANGE) continue;
            if (errno == ENODATA) return {};
            return Unlesbar(std::error_code(errno, std::generic_category()).message());
        }
        // The attribute may also have shrunk; without the cut, trailing zeros would be decoded as
        // entries.
        bytes.resize(static_cast<std::size_t>(gelesen));
        return Zugriffsliste::Deute(bytes);
    }
    return Unlesbar("sie ändert sich beim Lesen");
#else
    (void)holen;
    return {};
#endif
}

}  // namespace

Zugriffsliste Zugriffsliste::Deute(std::span<const std::uint8_t> bytes) {
    // Four header bytes plus whole entries of eight: 28 bytes hold three entries, 30 are refused.
    // This check keeps every read below within bounds.
    if (bytes.size() < Kopf || (bytes.size() - Kopf) % Eintragsgroesse != 0)
        return Unlesbar("ungültige Länge " + std::to_string(bytes.size()), true);
    if (const auto fassung = Wort(bytes, 0); fassung != Fassung)
        return Unlesbar("unbekannte Fassung " + std::to_string(fassung), true);
    Zugriffsliste liste;
    liste.Lage = Stand::Gelesen;
    for (std::size_t i = Kopf; i < bytes.size(); i += Eintragsgroesse) {
        const auto typ = Halbwort(bytes, i);
        // Checked before the cast, so Typ only ever holds a named enumerator. One unknown tag
        // discards the entries gathered so far; a partial list is never returned.
        switch (typ) {
            case 0x01: case 0x02: case 0x04: case 0x08: case 0x10: case 0x20: break;
            default: return Unlesbar("unbekannter Eintrag " + std::to_string(typ), true);
        }
        liste.Eintraege.push_back({.Typ = static_cast<Art>(typ),
                                   .Rechte = static_cast<unsigned>(Halbwort(bytes, i + 2) & 7u),
                                   .Id = Wort(bytes, i + 4)});
    }
    return liste;
}

namespace {

// The attribute `name` of the entry open as `fd`; a handle opened only for its place (O_PATH)
// reads no attributes itself, its entry in /proc leads to the very same file.
Zugriffsliste LiesAttribut(int fd, const char* name) {
#ifdef __linux__
    // The size query serves only to tell whether the handle can read attributes at all.
    if (::fgetxattr(fd, name, nullptr, 0) < 0 && errno == EBADF) {
        const std::string ort = "/proc/self/fd/" + std::to_string(fd);
        // getxattr must follow the link in /proc here; lgetxattr would ask the link itself.
        return LiesMit([&ort, name](void* puffer, std::size_t groesse) { return ::getxattr(ort.c_str(), name, puffer, groesse); });
    }
    return LiesMit([fd, name](void* puffer, std::size_t groesse) { return ::fgetxattr(fd, name, puffer, groesse); });
#else
    (void)fd;
    (void)name;
    return {};
#endif
}

// The attribute `name` of the entry at `pfad` itself, not where a link leads.
Zugriffsliste LiesAmOrt(const std::filesystem::path& pfad, const char* name) {
#ifdef __linux__
    return LiesMit([&pfad, name](void* puffer, std::size_t groesse) { return ::lgetxattr(pfad.c_str(), name, puffer, groesse); });
#else
    (void)pfad;
    (void)name;
    return {};
#endif
}

}  // namespace

Zugriffsliste Zugriffsliste::Lies(int fd) { return LiesAttribut(fd, Attribut); }

Zugriffsliste Zugriffsliste::LiesVorgabe(int fd) { return LiesAttribut(fd, Vorgabe); }

Zugriffsliste Zugriffsliste::LiesOhneVerweis(const std::filesystem::path& pfad) { return LiesAmOrt(pfad, Attribut); }

Zugriffsliste Zugriffsliste::LiesVorgabeOhneVerweis(const std::filesystem::path& pfad) { return LiesAmOrt(pfad, Vorgabe); }

bool Zugriffsliste::Entferne(int fd) {
#ifdef __linux__
    // The access ACL goes first, and the first refusal ends the loop with errno still set. EACCES
    // is tolerated for the default ACL alone; comparing pointers suffices because `name` is copied
    // from these very constants.
    for (const char* name : {Attribut, Vorgabe})
        if (::fremovexattr(fd, name) != 0 && errno != ENODATA && errno != ENOTSUP && errno != EOPNOTSUPP &&
            !(errno == EACCES && name == Vorgabe))
            return false;
#else
    (void)fd;
#endif
    return true;
}

// The pointer leads into Eintraege and dangles once that vector reallocates or the list is
// destroyed.
const Zugriffsliste::Eintrag* Zugriffsliste::Finde(Art typ) const {
    for (const auto& eintrag : Eintraege)
        if (eintrag.Typ == typ) return &eintrag;
    return nullptr;
}

}  // namespace orvane::plattform
