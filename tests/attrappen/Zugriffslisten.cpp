/*
 * Builds a POSIX ACL as raw bytes from a path's mode and the named entries, then stores it as an
 * extended attribute. Both public functions run the same builder and differ only in the attribute
 * they name. The result is an empty text on success, else the system's error message.
 */
#include "tests/attrappen/Zugriffslisten.h"

#include <sys/stat.h>
#include <sys/xattr.h>

#include <algorithm>
#include <cerrno>
#include <cstdint>
#include <cstring>

namespace orvane::attrappen {

namespace {

// Lowest byte first, whatever the host's byte order: w = 0x0102 with two bytes appends 02, then
// 01.
void Wort(std::vector<std::uint8_t>& b, std::uint32_t w, int bytes) {
    for (int i = 0; i < bytes; ++i) b.push_back(static_cast<std::uint8_t>(w >> (8 * i)));
}

void Eintrag(std::vector<std::uint8_t>& b, std::uint16_t tag, unsigned rechte, std::uint32_t id) {
    Wort(b, tag, 2);
    Wort(b, rechte & 7u, 2);
    Wort(b, id, 4);
}

std::string Setze(const std::filesystem::path& pfad, const std::vector<AclEintrag>& benannt, const char* attribut) {
    struct stat info {};
    if (::lstat(pfad.c_str(), &info) != 0) return std::strerror(errno);
    constexpr std::uint32_t Ohne = 0xffffffffu;
    auto sortiert = benannt;
    // The kernel takes the entries only in the order of their tags and ids.
    std::sort(sortiert.begin(), sortiert.end(),
              [](const AclEintrag& a, const AclEintrag& b) { return a.Art != b.Art ? a.Art == 'u' : a.Id < b.Id; });
    const unsigned gruppe = (info.st_mode >> 3) & 7u;
    unsigned maske = gruppe;
    // The mask is the union, so it cuts no entry's rights: group bits 5 and one named entry with
    // rights 2 give mask 7.
    for (const auto& e : sortiert) maske |= e.Rechte;
    std::vector<std::uint8_t> bytes;
    Wort(bytes, 2, 4);
    Eintrag(bytes, 0x01, (info.st_mode >> 6) & 7u, Ohne);
    for (const auto& e : sortiert)
        if (e.Art == 'u') Eintrag(bytes, 0x02, e.Rechte, e.Id);
    Eintrag(bytes, 0x04, gruppe, Ohne);
    for (const auto& e : sortiert)
        if (e.Art == 'g') Eintrag(bytes, 0x08, e.Rechte, e.Id);
    // Named entries require a mask; without them the mode's three entries already form a complete
    // ACL.
    if (!sortiert.empty()) Eintrag(bytes, 0x10, maske, Ohne);
    Eintrag(bytes, 0x20, info.st_mode & 7u, Ohne);
    if (::lsetxattr(pfad.c_str(), attribut, bytes.data(), bytes.size(), 0) != 0) return std::strerror(errno);
    return {};
}

}  // namespace

std::string SetzeAcl(const std::filesystem::path& pfad, const std::vector<AclEintrag>& benannt) {
    return Setze(pfad, benannt, "system.posix_acl_access");
}

std::string SetzeVorgabeAcl(const std::filesystem::path& pfad, const std::vector<AclEintrag>& benannt) {
    return Setze(pfad, benannt, "system.posix_acl_default");
}

}  // namespace orvane::attrappen
