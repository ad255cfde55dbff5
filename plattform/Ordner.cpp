/*
 * Answers each folder query from a process-wide redirect first, then an environment variable, then
 * a default. The redirect sits in one function-local static guarded by a mutex; a query copies it
 * once under the lock and works on the copy, so a change in between cannot mix two states. Nothing
 * here creates a folder or checks that it exists.
 */
#include "plattform/Ordner.h"

#include <cstdlib>
#include <mutex>
#include <pwd.h>
#include <unistd.h>
#include <vector>

namespace orvane::plattform {

namespace {

std::mutex& sperre() {
    static std::mutex m;
    return m;
}

// The caller must hold sperre() for as long as it uses the reference.
std::optional<Ordner::Ziele>& umlenkung() {
    static std::optional<Ordner::Ziele> ziele;
    return ziele;
}

std::optional<Ordner::Ziele> aktuelleUmlenkung() {
    std::lock_guard<std::mutex> halt(sperre());
    return umlenkung();
}

std::optional<std::filesystem::path> absoluteVariable(const char* name) {
    const char* wert = std::getenv(name);
    if (wert == nullptr || *wert == '\0') return std::nullopt;
    std::filesystem::path pfad(wert);
    if (!pfad.is_absolute()) return std::nullopt;
    return pfad;
}

std::filesystem::path echtesProfil() {
    if (auto heim = absoluteVariable("HOME")) return *heim;
    long groesse = ::sysconf(_SC_GETPW_R_SIZE_MAX);
    // sysconf answers -1 when it has no limit to give; 16384 bytes serve then. pw_dir points into
    // this buffer, so the return below copies it into a path.
    std::vector<char> puffer(groesse > 0 ? static_cast<std::size_t>(groesse) : 16384);
    passwd eintrag{};
    passwd* ergebnis = nullptr;
    if (::getpwuid_r(::getuid(), &eintrag, puffer.data(), puffer.size(), &ergebnis) == 0 && ergebnis != nullptr &&
        ergebnis->pw_dir != nullptr)
        return ergebnis->pw_dir;
    return "/";
}

std::filesystem::path xdgOrdner(std::optional<std::filesystem::path> Ordner::Ziele::*feld, const char* variable,
                                const std::filesystem::path& unterProfil) {
    auto ziele = aktuelleUmlenkung();
    if (ziele && (*ziele).*feld) return *((*ziele).*feld);
    // A redirected profile beats the variable: with Profil /x and no Cache target, Cache() gives
    // /x/.cache even when XDG_CACHE_HOME is set.
    if (ziele && ziele->Profil) return *ziele->Profil / unterProfil;
    if (auto wert = absoluteVariable(variable)) return *wert;
    return echtesProfil() / unterProfil;
}

}  // namespace

std::filesystem::path Ordner::Profil() {
    auto ziele = aktuelleUmlenkung();
    if (ziele && ziele->Profil) return *ziele->Profil;
    return echtesProfil();
}

std::filesystem::path Ordner::Anwendungsdaten() {
    return xdgOrdner(&Ziele::Anwendungsdaten, "XDG_CONFIG_HOME", ".config");
}

std::filesystem::path Ordner::LokaleDaten() {
    return xdgOrdner(&Ziele::LokaleDaten, "XDG_DATA_HOME", std::filesystem::path(".local") / "share");
}

std::filesystem::path Ordner::Temp() {
    auto ziele = aktuelleUmlenkung();
    if (ziele && ziele->Temp) return *ziele->Temp;
    if (auto wert = absoluteVariable("TMPDIR")) return *wert;
    return "/tmp";
}

std::filesystem::path Ordner::Cache() { return xdgOrdner(&Ziele::Cache, "XDG_CACHE_HOME", ".cache"); }

Ordner::Umlenkung::Umlenkung(Ziele ziele) {
    std::lock_guard<std::mutex> halt(sperre());
    // Reads umlenkung() directly, because aktuelleUmlenkung() would lock the same non-recursive
    // mutex again. Nested redirects must end in reverse order, or an outdated state comes back.
    vorher_ = umlenkung();
    umlenkung() = std::move(ziele);
}

Ordner::Umlenkung::~Umlenkung() {
    std::lock_guard<std::mutex> halt(sperre());
    umlenkung() = std::move(vorher_);
}

}  // namespace orvane::plattform
