/*
 * Looks up accounts and groups with the C library's reentrant calls, which place their strings in
 * a buffer the caller supplies. The single look-ups and the full walk share one pattern: start
 * with a suggested buffer size, double it while the call answers ERANGE, then copy the result into
 * owned strings. For a single look-up, a missing entry and a failed call both come back as
 * nullopt.
 */
#include "plattform/Kontenbuch.h"

#include <cerrno>
#include <grp.h>
#include <mutex>
#include <pwd.h>
#include <unistd.h>

namespace orvane::plattform {

namespace {

// sysconf gives -1 when the system names no size; 16384 bytes are used then. The size is only a
// start, as the callers double it on ERANGE, to 32768 and so on.
std::vector<char> puffer(int art) {
    const long groesse = ::sysconf(art);
    return std::vector<char>(groesse > 0 ? static_cast<std::size_t>(groesse) : 16384);
}

IKontenbuch::Konto konto(const passwd& eintrag) {
    return {.Name = eintrag.pw_name ? eintrag.pw_name : "", .Uid = eintrag.pw_uid, .Gid = eintrag.pw_gid};
}

// One look-up through a reentrant call that reports a buffer too small with ERANGE.
template <typename Frage>
std::optional<IKontenbuch::Konto> frageKonto(Frage frage) {
    auto speicher = puffer(_SC_GETPW_R_SIZE_MAX);
    passwd eintrag{};
    passwd* gefunden = nullptr;
    int rc;
    while ((rc = frage(eintrag, speicher, gefunden)) == ERANGE) speicher.resize(speicher.size() * 2);
    // An rc of 0 with a null pointer means there is no such account. The names still point into
    // speicher, so konto has to copy them before this function returns.
    if (rc != 0 || gefunden == nullptr) return std::nullopt;
    return konto(*gefunden);
}

}  // namespace

std::optional<IKontenbuch::Konto> Kontenbuch::KontoMitNummer(uid_t uid) const {
    return frageKonto([uid](passwd& eintrag, std::vector<char>& speicher, passwd*& gefunden) {
        return ::getpwuid_r(uid, &eintrag, speicher.data(), speicher.size(), &gefunden);
    });
}

std::optional<IKontenbuch::Konto> Kontenbuch::KontoMitNamen(const std::string& name) const {
    return frageKonto([&name](passwd& eintrag, std::vector<char>& speicher, passwd*& gefunden) {
        return ::getpwnam_r(name.c_str(), &eintrag, speicher.data(), speicher.size(), &gefunden);
    });
}

std::optional<IKontenbuch::Gruppe> Kontenbuch::GruppeMitNummer(gid_t gid) const {
    auto speicher = puffer(_SC_GETGR_R_SIZE_MAX);
    group eintrag{};
    group* gefunden = nullptr;
    int rc;
    while ((rc = ::getgrgid_r(gid, &eintrag, speicher.data(), speicher.size(), &gefunden)) == ERANGE)
        speicher.resize(speicher.size() * 2);
    if (rc != 0 || gefunden == nullptr) return std::nullopt;
    Gruppe gruppe{.Name = gefunden->gr_name ? gefunden->gr_name : "", .Mitglieder = {}};
    for (char** mitglied = gefunden->gr_mem; mitglied && *mitglied; ++mitglied) gruppe.Mitglieder.emplace_back(*mitglied);
    return gruppe;
}

std::vector<IKontenbuch::Konto> Kontenbuch::Alle() const {
    // The walk's position is the C library's, one for the whole process.
    static std::mutex walk;
    // Held from setpwent to endpwent, so that two calls of Alle cannot move each other's position.
    std::lock_guard halt(walk);
    std::vector<Konto> alle;
    auto speicher = puffer(_SC_GETPW_R_SIZE_MAX);
    ::setpwent();
    for (;;) {
        passwd eintrag{};
        passwd* gefunden = nullptr;
        const int rc = ::getpwent_r(&eintrag, speicher.data(), speicher.size(), &gefunden);
        if (rc == ERANGE) {
            speicher.resize(speicher.size() * 2);
            continue;
        }
        if (rc != 0 || gefunden == nullptr) break;
        alle.push_back(konto(*gefunden));
    }
    ::endpwent();
    return alle;
}

}  // namespace orvane::plattform
