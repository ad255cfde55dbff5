#pragma once

// What the tool ways share for getting a vendor archive safely onto the disk.
//
// Only https addresses on the allowed vendor hosts are contacted, and redirects are followed here
// (at most five), each target checked like the first address, so a vendor's redirect cannot lead
// anywhere else. A download streams the body once, adding every piece to the digest as it is
// written, and the file stays only when the digest equals the vendor's.
//
// Unpacking guards against entries that would land outside the target: names are normalised and
// must stay below the target; a drive name ("C:") is refused; link targets are resolved against
// the file system (existing links included) and must stay inside; writing never passes through a
// link that leads out; hard links, devices and pipes are skipped. Comparisons of paths are exact,
// as POSIX file names are case-sensitive.

#include "helfer/werkzeugwege/Herstellerhosts.h"
#include "plattform/Krypto.h"
#include "plattform/WebHttp.h"

#include <filesystem>
#include <optional>
#include <stop_token>
#include <string>
#include <string_view>

namespace orvane::werkzeugwege {

class Werkzeugarchiv {
public:
    static constexpr int HoechsteWeiterleitungen = 5;

    // The hosts in force; `LegeFest` replaces them once at a program's start.
    static Herstellerhosts Hosts();
    static void LegeFest(Herstellerhosts hosts);

    static bool Erlaubt(std::optional<std::string_view> url);

    // The body of a GET, following allowed redirects. A refused address fails with "Adresse … ist
    // kein Herstellerhost." before any request, a failure status with url + ": " + status.
    static std::string TextAsync(const plattform::WebHttp& http, std::string_view url, std::stop_token stop);

    // Downloads `url` into `ziel` and checks the digest; returns `ziel`. Nothing stays on a
    // failure.
    static std::filesystem::path LadeAsync(const plattform::WebHttp& http, std::string_view url,
                                           const std::filesystem::path& ziel, plattform::HashArt verfahren,
                                           std::string_view erwartet, std::stop_token stop);

    static void Entpacke(const std::filesystem::path& archiv, const std::filesystem::path& ziel, bool ohneWurzel,
                         bool nurFehlende);
    static std::optional<std::filesystem::path> Ziel(const std::filesystem::path& wurzel, std::string_view eintrag,
                                                     bool ohneWurzel);
    static bool Innen(const std::filesystem::path& wurzel, const std::filesystem::path& pfad);
    static void Zusammenfuehren(const std::filesystem::path& quelle, const std::filesystem::path& ziel);
    static std::filesystem::path Unterordner(const std::filesystem::path& wurzel, std::string_view fassung);
    static void Weg(const std::filesystem::path& ordner) noexcept;

private:
    // The bodies; the public forms turn file-system errors into EinAusgabeFehler.
    static void EntpackeRoh(const std::filesystem::path& archiv, const std::filesystem::path& ziel, bool ohneWurzel,
                            bool nurFehlende);
    static void ZusammenfuehrenRoh(const std::filesystem::path& quelle, const std::filesystem::path& ziel);
};

}  // namespace orvane::werkzeugwege
