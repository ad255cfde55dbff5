/*
 * Builds the variables that a foreign build's steps get, and searches the finished output for a
 * secret. Fuer creates the private home and has BaueUmgebung fill the map in three layers: allowed
 * variables of the real environment, folders of a few tools in the real home, and fixed values
 * that point into the private home. The order of the layers matters, since the second fills gaps
 * and the third replaces. EnthaeltGeheimnis is independent of this and reads the files of an
 * Ausgabebaum block by block.
 */
#include "helfer/fremdbau/Abschottung.h"

#include <fcntl.h>
#include <string.h>
#include <unistd.h>

#include <array>
#include <cerrno>
#include <system_error>
#include <utility>
#include <vector>

#include "plattform/Fehler.h"
#include "plattform/Text.h"

// POSIX leaves it to the program to declare this variable.
extern char** environ;

namespace orvane::helfer {

namespace fs = std::filesystem;

namespace {

// The stated size has to follow the list: a larger number would add empty names, a smaller one
// does not compile.
constexpr std::array<std::string_view, 35> Erlaubt = {
    "PATH", "PATHEXT", "SystemRoot", "windir", "ComSpec", "SystemDrive", "OS", "NUMBER_OF_PROCESSORS",
    "PROCESSOR_ARCHITECTURE", "PROCESSOR_IDENTIFIER", "ProgramFiles", "ProgramFiles(x86)", "ProgramW6432",
    "CommonProgramFiles", "CommonProgramFiles(x86)", "CommonProgramW6432", "ProgramData", "ALLUSERSPROFILE", "USER",
    "LOGNAME", "USERNAME", "LANG", "LC_ALL", "LC_CTYPE", "DOTNET_ROOT", "DOTNET_ROOT_X64", "DOTNET_ROOT_ARM64",
    "DEVELOPER_DIR", "SDKROOT", "RUSTUP_HOME", "CARGO_HOME", "RUSTUP_TOOLCHAIN", "DOCKER_HOST", "DOCKER_CONTEXT",
    "DOCKER_CONFIG"};

// These tools look in the home folder by default. As HOME is redirected, they would no longer find
// their installed toolchains or settings without these variables.
constexpr std::array<std::pair<std::string_view, std::string_view>, 3> Werkzeugheime = {
    std::pair{"RUSTUP_HOME", ".rustup"}, std::pair{"CARGO_HOME", ".cargo"}, std::pair{"DOCKER_CONFIG", ".docker"}};

std::string Unter(const fs::path& heim, std::string_view teil) {
    // Joining an empty part would leave a slash at the end of the path, so the home is returned as
    // it is.
    return teil.empty() ? heim.string() : (heim / fs::path(teil)).string();
}

struct Datei {
    int fd;
    ~Datei() {
        if (fd >= 0) ::close(fd);
    }
};

// Takes the error number as an argument because building the text may change errno. Refused access
// gets its own exception type, so a caller can tell it from other read errors.
[[noreturn]] void LeseFehler(const fs::path& pfad, int nummer) {
    auto text = pfad.string() + ": " + std::string(::strerror(nummer));
    if (nummer == EACCES || nummer == EPERM) throw plattform::ZugriffVerweigert(text);
    throw plattform::EinAusgabeFehler(text);
}

// Whether the open file holds the needle from where it stands; reads in blocks and keeps the
// needle's length minus one bytes between reads, so an occurrence across two reads is found.
bool Enthaelt(int fd, const fs::path& pfad, std::string_view nadel, std::vector<char>& puffer) {
#ifdef POSIX_FADV_SEQUENTIAL
    ::posix_fadvise(fd, 0, 0, POSIX_FADV_SEQUENTIAL);
#endif
    std::size_t behalten = 0;
    // The needle must not be empty, or this would wrap around, and the buffer must be larger than
    // the needle. EnthaeltGeheimnis provides for both.
    const std::size_t rest = nadel.size() - 1;
    for (;;) {
        auto gelesen = ::read(fd, puffer.data() + behalten, puffer.size() - behalten);
        if (gelesen < 0) {
            // A signal interrupted the read before any byte came; nothing is lost by asking again.
            if (errno == EINTR) continue;
            LeseFehler(pfad, errno);
        }
        if (gelesen == 0) return false;
        const std::size_t gueltig = behalten + static_cast<std::size_t>(gelesen);
        if (gueltig >= nadel.size() && ::memmem(puffer.data(), gueltig, nadel.data(), nadel.size()) != nullptr)
            return true;
        // After short reads everything is kept until there is enough to search. With a needle of
        // 16 bytes and two reads of 10, the first keeps 10, the second searches 20 and keeps the
        // last 15.
        behalten = gueltig < rest ? gueltig : rest;
        ::memmove(puffer.data(), puffer.data() + (gueltig - behalten), behalten);
    }
}

}  // namespace

Abschottung Abschottung::Fuer(const fs::path& arbeitsordner, const Karte* echt) {
    const auto heim = arbeitsordner / "heim";
    // Folders that already exist are fine, so a second call for the same work folder succeeds;
    // other failures raise an exception.
    fs::create_directories(heim / "tmp");
    // Copies of the result share this one unchangeable map. Two calls for the same folder give
    // results that compare unequal, as each has its own map.
    if (echt) return {std::make_shared<const Karte>(BaueUmgebung(echt, heim))};
    const auto eigene = Helferumgebung();
    return {std::make_shared<const Karte>(BaueUmgebung(&eigene, heim))};
}

Abschottung::Karte Abschottung::BaueUmgebung(const Karte* echt, const fs::path& heim) {
    if (!echt) throw plattform::ArgumentFehler("Die echte Umgebung fehlt.", "echt");
    Karte umgebung;
    for (auto name : Erlaubt) {
        auto wert = Wert(*echt, name);
        // A variable that is set but empty counts as missing, which lets the tool folders below
        // fill its place.
        if (wert && !wert->empty()) umgebung.insert_or_assign(std::string(name), *wert);
    }
    // Read from the real environment, because `umgebung` does not carry either name at this point.
    auto echtesHeim = Wert(*echt, "HOME");
    if (!echtesHeim) echtesHeim = Wert(*echt, "USERPROFILE");
    if (echtesHeim && !echtesHeim->empty())
        for (const auto& [name, ordner] : Werkzeugheime) {
            std::error_code fehler;
            const auto pfad = fs::path(*echtesHeim) / ordner;
            // A value taken over above wins, and a missing folder sets nothing: with HOME=/home/u
            // and only /home/u/.cargo present, CARGO_HOME is added while RUSTUP_HOME and
            // DOCKER_CONFIG stay unset.
            if (!umgebung.contains(name) && fs::is_directory(pfad, fehler))
                umgebung.insert_or_assign(std::string(name), pfad.string());
        }
    const std::pair<std::string_view, std::string> fest[] = {
        {"HOME", Unter(heim, "")},
        {"USERPROFILE", Unter(heim, "")},
        {"TMPDIR", Unter(heim, "tmp")},
        {"TMP", Unter(heim, "tmp")},
        {"TEMP", Unter(heim, "tmp")},
        {"APPDATA", Unter(heim, "AppData/Roaming")},
        {"LOCALAPPDATA", Unter(heim, "AppData/Local")},
        {"XDG_CONFIG_HOME", Unter(heim, ".config")},
        {"XDG_CACHE_HOME", Unter(heim, ".cache")},
        {"XDG_DATA_HOME", Unter(heim, ".local/share")},
        {"DOTNET_CLI_HOME", Unter(heim, "")},
        {"NUGET_PACKAGES", Unter(heim, ".nuget/packages")},
        {"DOTNET_CLI_TELEMETRY_OPTOUT", "1"},
        {"DOTNET_NOLOGO", "1"},
        {"npm_config_cache", Unter(heim, ".npm")},
        {"npm_config_userconfig", Unter(heim, ".npmrc")},
    };
    for (const auto& [name, wert] : fest) {
        // The name's own spelling wins over an earlier one of another case.
        if (auto alt = umgebung.find(name); alt != umgebung.end()) umgebung.erase(alt);
        // Needs the old entry gone: emplace changes nothing when the name exists, and an
        // assignment would keep the old spelling of the key.
        umgebung.emplace(std::string(name), wert);
    }
    return umgebung;
}

std::optional<std::string> Abschottung::Wert(const Karte& umgebung, std::string_view name) {
    // The map compares without case, so its one lookup is both the exact and the loose one.
    auto eintrag = umgebung.find(name);
    // Missing and empty are different answers here; callers test for empty themselves.
    if (eintrag == umgebung.end()) return std::nullopt;
    return eintrag->second;
}

Abschottung::Karte Abschottung::Helferumgebung() {
    Karte umgebung;
    // `environ` itself can be null, for example after clearenv.
    for (char** e = environ; e && *e; ++e) {
        std::string_view eintrag(*e);
        auto gleich = eintrag.find('=');
        if (gleich == std::string_view::npos || gleich == 0) continue;
        // Splits at the first equals sign, so "A=b=c" gives A the value "b=c". Of two names that
        // differ only in case, the first stays.
        umgebung.emplace(std::string(eintrag.substr(0, gleich)), std::string(eintrag.substr(gleich + 1)));
    }
    return umgebung;
}

std::optional<std::string> Abschottung::EnthaeltGeheimnis(const Ausgabebaum& baum,
                                                          const std::optional<std::string>& geheimnis) {
    if (!geheimnis || geheimnis->size() < 16) return std::nullopt;
    const std::string_view nadel = *geheimnis;
    // One buffer serves all files. Enthaelt starts each file with nothing kept, so bytes of the
    // previous file are never searched along with it.
    std::vector<char> puffer(nadel.size() + 1048576);
    // The files come sorted by path, so with several hits the same tree names the same file each
    // time.
    for (const auto* eintrag : baum.Dateien()) {
        const auto fd = baum.Oeffne(*eintrag);
        if (Enthaelt(fd.Fd(), baum.Wurzel() / eintrag->Pfad, nadel, puffer)) return eintrag->Pfad;
    }
    return std::nullopt;
}

}  // namespace orvane::helfer
