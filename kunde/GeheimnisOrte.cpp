/*
 * Turns the name of a secret place and a file name into a full path on this computer. The file
 * name is checked first, then the built-in places are tried, and only then the folders from the
 * settings, so a configured place cannot take over a built-in name. Problems found here come back
 * as text in the result instead of as exceptions. Apart from checking for signature folders,
 * nothing touches the disk, and the secret file itself need not exist.
 */
#include "kunde/GeheimnisOrte.h"

#include <algorithm>
#include <system_error>
#include <utility>
#include <vector>

#include "modell/austausch/Geheimnisschutz.h"
#include "plattform/Ordner.h"

namespace orvane::kunde {

namespace {

using Ergebnis = GeheimnisOrte::Ergebnis;

// "signatur:" and a project name: the signing key of that project alone.
constexpr std::string_view Signatur = "signatur:";

// A result holds either a place or an error text; this helper and the next each fill one half.
Ergebnis Fehler(std::string text) { return {std::nullopt, std::move(text)}; }
Ergebnis Ort(const std::filesystem::path& datei) { return {GeheimnisOrt{.Datei = datei.string()}, std::nullopt}; }

// A sender's name as a folder below "eingang". Dots and underscores are allowed in computer
// names, but a name of dots alone ("." or "..") would name the folder itself or its parent.
bool GueltigerAbsender(const std::optional<std::string>& absender) {
    if (!absender) return false;
    // An empty name is refused here as well, because the test holds for a text without characters.
    if (std::all_of(absender->begin(), absender->end(), [](char c) { return c == '.'; })) return false;
    // Only this copy is changed for the check; the folder keeps the real name. "pc_1.lab" is
    // checked as "pc-1-lab", but its files go below "pc_1.lab".
    auto ordner = *absender;
    std::replace(ordner.begin(), ordner.end(), '.', '-');
    std::replace(ordner.begin(), ordner.end(), '_', '-');
    return modell::Geheimnisschutz::GueltigesZiel(ordner);
}

bool HatOrdner(const std::filesystem::path& pfad) {
    std::error_code fehler;
    return std::filesystem::is_directory(pfad, fehler);
}

}  // namespace

std::filesystem::path GeheimnisOrte::SignaturPfad() {
    return plattform::Ordner::Anwendungsdaten() / "Orvane" / "steuerhof-signatur.pem";
}

std::vector<std::string> GeheimnisOrte::Namen(const HelferEinstellungen& einstellungen) {
    std::vector<std::string> eigene;
    if (einstellungen.GeheimnisOrte)
        for (const auto& [name, ordner] : *einstellungen.GeheimnisOrte)
            if (modell::Geheimnisschutz::GueltigesZiel(name)) eigene.push_back(name);
    // The map is already ordered by byte value.
    std::vector<std::string> namen{"eingang", "steuerhof-signatur", "signatur"};
    // The built-in places come first and the configured ones after them; names that fail the check
    // are left out.
    namen.insert(namen.end(), eigene.begin(), eigene.end());
    return namen;
}

GeheimnisOrte::Ergebnis GeheimnisOrte::Aufloesen(const HelferEinstellungen& einstellungen,
                                                 const std::filesystem::path& basis, std::string_view ort,
                                                 std::string_view datei, const std::optional<std::string>& absender,
                                                 const std::optional<std::filesystem::path>& signaturPfad) {
    const std::string name(datei);
    // Must stay ahead of all places, because the name is appended to a folder in most of them.
    if (!modell::Geheimnisschutz::GueltigerName(name)) return Fehler("Ungültiger Dateiname " + name + ".");

    if (ort == "eingang") {
        // Without a valid sender there is no folder to choose, so the place cannot be resolved.
        if (!GueltigerAbsender(absender)) return Fehler("Eingang nur als Ziel.");
        return Ort(basis / "eingang" / *absender / name);
    }
    if (ort == "steuerhof-signatur") {
        if (name != "steuerhof-signatur.pem")
            return Fehler("Der Ort steuerhof-signatur nimmt nur steuerhof-signatur.pem.");
        // The path is used whole, without appending the name, so a path given by the caller may
        // end in a different file name.
        return Ort(signaturPfad ? *signaturPfad : SignaturPfad());
    }
    if (ort == "signatur" || ort.starts_with(Signatur)) {
        // Each project signs with its own key: where several repositories have one, the place
        // must name the project, or one project would get another's key.
        const bool benannt = ort.size() > Signatur.size();
        // The prefix has 9 characters. "signatur:abc" gives "abc"; plain "signatur" has only 8,
        // and the minimum keeps `substr` from throwing and gives an empty text. "signatur:"
        // without a project counts as unnamed and searches all repositories.
        const auto gesucht = ort.substr(std::min(ort.size(), Signatur.size()));
        std::vector<std::pair<std::string, std::string>> treffer;
        for (const auto& [projekt, repo] : einstellungen.ReposInFolge()) {
            if (benannt && projekt != gesucht) continue;
            if (!HatOrdner(std::filesystem::path(repo) / "Signatur")) continue;
            const auto ordner = std::filesystem::path(repo).lexically_normal();
            const auto gleich = [&](const auto& t) { return std::filesystem::path(t.second).lexically_normal() == ordner; };
            // Two projects that point to the same folder count as one hit, and the first name is
            // kept. Otherwise "/r/a" and "/r/./a" would be reported as ambiguous.
            if (std::none_of(treffer.begin(), treffer.end(), gleich)) treffer.emplace_back(projekt, repo);
        }
        if (treffer.empty()) {
            if (benannt)
                return Fehler("Kein Repo " + std::string(gesucht) + " mit Ordner Signatur/ auf diesem Rechner.");
            return Fehler("Kein Repo mit Ordner Signatur/ auf diesem Rechner.");
        }
        // Several hits are an error, never a choice by order. The text lists the projects and
        // shows a name that can be used next time.
        if (treffer.size() > 1) {
            std::string projekte;
            for (const auto& [projekt, repo] : treffer) projekte += (projekte.empty() ? "" : ", ") + projekt;
            return Fehler("Mehrere Repos mit Ordner Signatur/ auf diesem Rechner (" + projekte +
                          "): den Ort mit Projekt angeben, z. B. " + std::string(Signatur) + treffer.front().first +
                          ".");
        }
        const auto& [projekt, repo] = treffer.front();
        return {GeheimnisOrt{.Datei = (std::filesystem::path(repo) / "Signatur" / name).string(),
                             .Repo = repo,
                             .Projekt = projekt},
                std::nullopt};
    }
    if (einstellungen.GeheimnisOrte) {
        auto it = einstellungen.GeheimnisOrte->find(std::string(ort));
        // A configured place with an empty folder is treated as unknown; otherwise the bare file
        // name would become a path relative to the working directory.
        if (it != einstellungen.GeheimnisOrte->end() && !it->second.empty())
            return Ort(std::filesystem::path(it->second) / name);
    }
    std::string bekannt;
    for (const auto& n : Namen(einstellungen)) bekannt += (bekannt.empty() ? "" : ", ") + n;
    return Fehler("Unbekannter Ort " + std::string(ort) + " (bekannt: " + bekannt + ").");
}

}  // namespace orvane::kunde
