/*
 * Creates and recognises per-user marker folders for drags. NeueMarke secures the base folder and
 * its subfolder, clears out old markers and then makes a new one with a random name. IstMarke
 * judges a path by its text alone, and both the clean-up and Kennung rely on it, so the name
 * format must agree in all of them.
 */
#include "ui/eingabe/Ziehordner.h"

#include <sys/stat.h>
#include <unistd.h>

#include <array>
#include <chrono>
#include <cstdlib>
#include <filesystem>
#include <random>

#include "plattform/Fehler.h"
#include "plattform/Text.h"

namespace orvane::ui {

namespace fs = std::filesystem;

namespace {

// Full length of a marker name. NeueKennung supplies 32 characters, which leaves 17 for Praefix;
// change them together or IstMarke rejects new markers.
constexpr std::size_t namenslaenge = 49;

std::string OhneTrenner(std::string p) {
    while (p.size() > 1 && p.back() == '/') p.pop_back();
    return p;
}

bool IstHex(char c) { return (c >= '0' && c <= '9') || (c >= 'a' && c <= 'f') || (c >= 'A' && c <= 'F'); }

// Creates the folder when missing and refuses one that is a link, no folder, or foreign.
void SichereEigenen(const std::string& pfad) {
    if (::mkdir(pfad.c_str(), 0700) != 0 && errno != EEXIST)
        throw plattform::EinAusgabeFehler("Der Ordner „" + pfad + "“ lässt sich nicht anlegen.");
    struct stat st {};
    // lstat does not follow a link, so a link is seen as such even if it leads to a folder.
    if (::lstat(pfad.c_str(), &st) != 0 || S_ISLNK(st.st_mode) || !S_ISDIR(st.st_mode) || st.st_uid != ::getuid())
        throw plattform::ZugriffVerweigert("Der Ordner „" + pfad + "“ gehört nicht diesem Benutzer.");
    // An existing folder may be open to others: 0755 & 077 is 055, so it is set to 0700.
    if ((st.st_mode & 077) != 0 && ::chmod(pfad.c_str(), 0700) != 0)
        throw plattform::ZugriffVerweigert("Der Ordner „" + pfad + "“ lässt sich nicht schützen.");
}

// A relative or unset XDG_RUNTIME_DIR is passed over; the temporary folder is shared between
// users, so the user id goes into the name there.
std::string Basis() {
    if (const char* xdg = std::getenv("XDG_RUNTIME_DIR"); xdg != nullptr && xdg[0] == '/')
        return OhneTrenner(xdg) + "/Orvane.UI";
    return OhneTrenner(fs::temp_directory_path().string()) + "/Orvane.UI-" + std::to_string(::getuid());
}

// Two 64-bit values give 16 digits each, lowest four bits first: a value ending in 0xa5 starts
// with "5a".
std::string NeueKennung() {
    static thread_local std::mt19937_64 zufall{std::random_device{}()};
    static constexpr char ziffern[] = "0123456789abcdef";
    std::string s;
    for (int i = 0; i < 2; ++i) {
        std::uint64_t w = zufall();
        for (int k = 0; k < 16; ++k, w >>= 4) s += ziffern[w & 0xF];
    }
    return s;
}

// Removes this user's markers last modified more than 24 hours ago. Removal errors are ignored, so
// a stubborn folder does not stop a new drag.
void RaeumeAlte(const std::string& wurzel) {
    const auto grenze = std::chrono::system_clock::now() - std::chrono::hours(24);
    std::error_code fehler;
    for (const auto& eintrag : fs::directory_iterator(wurzel, fehler)) {
        const std::string pfad = eintrag.path().string();
        if (!Ziehordner::IstMarke(pfad)) continue;
        struct stat st {};
        if (::lstat(pfad.c_str(), &st) != 0 || !S_ISDIR(st.st_mode) || st.st_uid != ::getuid()) continue;
        if (std::chrono::system_clock::from_time_t(st.st_mtime) >= grenze) continue;
        std::error_code ignoriert;
        fs::remove_all(eintrag.path(), ignoriert);
    }
}

}  // namespace

std::string Ziehordner::Marken() { return Basis() + "/Ziehen"; }

std::string Ziehordner::NeueMarke() {
    const std::string basis = Basis();
    SichereEigenen(basis);
    const std::string wurzel = basis + "/Ziehen";
    // mkdir creates one level, so the base must exist before this.
    SichereEigenen(wurzel);
    RaeumeAlte(wurzel);
    for (int versuch = 0; versuch < 8; ++versuch) {
        const std::string pfad = wurzel + "/" + Praefix + NeueKennung();
        // mkdir fails on an existing name, so a marker is never reused; just that case earns
        // another try.
        if (::mkdir(pfad.c_str(), 0700) == 0) return pfad;
        if (errno != EEXIST) throw plattform::EinAusgabeFehler("Der Ordner „" + pfad + "“ lässt sich nicht anlegen.");
    }
    throw plattform::EinAusgabeFehler("Es ließ sich keine neue Ziehmarke anlegen.");
}

bool Ziehordner::IstMarke(const std::string& pfad) {
    if (pfad.empty()) return false;
    const std::string p = OhneTrenner(pfad);
    const auto i = p.rfind('/');
    if (i == std::string::npos || i == 0 || p == "/") return false;
    const std::string ordner = OhneTrenner(p.substr(0, i));
    if (!plattform::Text::GleichOhneFall(ordner, OhneTrenner(Marken()))) return false;
    const std::string name = p.substr(i + 1);
    const std::string praefix = Praefix;
    if (name.size() != namenslaenge || name.compare(0, praefix.size(), praefix) != 0) return false;
    for (std::size_t k = praefix.size(); k < name.size(); ++k)
        if (!IstHex(name[k])) return false;
    return true;
}

// Hex digits are accepted in either case but returned in lower case, so "AB" and "ab" name the
// same marker.
std::optional<std::string> Ziehordner::Kennung(const std::string& pfad) {
    if (!IstMarke(pfad)) return std::nullopt;
    const std::string p = OhneTrenner(pfad);
    std::string k = p.substr(p.size() - 32);
    for (char& c : k)
        if (c >= 'A' && c <= 'F') c = static_cast<char>(c - 'A' + 'a');
    return k;
}

}  // namespace orvane::ui
