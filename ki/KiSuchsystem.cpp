#include "ki/KiSuchsystem.h"

#include <cstdlib>

#include "plattform/Ordner.h"
#include "plattform/Text.h"

namespace orvane::ki {

namespace fs = std::filesystem;

const KiSuchsystem& KiSuchsystem::Windows() {
    static const KiSuchsystem system{
        .ListenTrenner = ';',
        .Endung = ".exe",
        .Node = "node.exe",
        .OrdnerOhneFall = true,
        .NurAusfuehrbare = false,
        .NpmOrdner = [](const KiUmgebung&) { return plattform::Ordner::Anwendungsdaten() / "npm" / "node_modules"; },
    };
    return system;
}

const KiSuchsystem& KiSuchsystem::Linux() {
    static const KiSuchsystem system{
        .ListenTrenner = ':',
        .Endung = "",
        .Node = "node",
        .OrdnerOhneFall = false,
        .NurAusfuehrbare = true,
        .NpmOrdner =
            [](const KiUmgebung& umgebung) {
                // npm's global prefix; a relative one would depend on our working folder.
                auto praefix = umgebung ? umgebung("NPM_CONFIG_PREFIX") : std::nullopt;
                fs::path wurzel = praefix && fs::path(*praefix).is_absolute() ? fs::path(*praefix) : "/usr/local";
                return wurzel / "lib" / "node_modules";
            },
    };
    return system;
}

const KiSuchsystem& KiSuchsystem::Aktuell() {
#ifdef _WIN32
    return Windows();
#else
    return Linux();
#endif
}

std::optional<std::string> KiSuchsystem::ProzessUmgebung(std::string_view name) {
    const char* wert = std::getenv(std::string(name).c_str());
    if (wert == nullptr) return std::nullopt;
    return std::string(wert);
}

bool KiSuchsystem::IstProgramm(const fs::path& datei) const {
    std::error_code fehler;
    const auto status = fs::status(datei, fehler);
    if (fehler || !fs::is_regular_file(status)) return false;
    if (!NurAusfuehrbare) return true;
    constexpr auto ausfuehren = fs::perms::owner_exec | fs::perms::group_exec | fs::perms::others_exec;
    return (status.permissions() & ausfuehren) != fs::perms::none;
}

bool KiSuchsystem::GleicherOrdner(std::string_view a, std::string_view b) const {
    return OrdnerOhneFall ? plattform::Text::GleichOhneFall(a, b) : a == b;
}

}  // namespace orvane::ki
