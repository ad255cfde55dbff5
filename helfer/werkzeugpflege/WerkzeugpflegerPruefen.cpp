/*
 * Runs the checks of a tool catalogue and, on request, the repair commands that belong to them. A
 * check is a command chosen per operating system, and its exit code decides whether it is good;
 * the repair is a second such command in the same entry. BehebenAsync brackets the repair with two
 * runs of PruefeAsync, so a check that is already good is left alone and the second run decides
 * the outcome. Both methods resolve bash through GitBashAsync and pick the working folder by the
 * same rule.
 */
#include <filesystem>

#include "helfer/werkzeugpflege/Frist.h"
#include "helfer/werkzeugpflege/Werkzeugpfleger.h"
#include "modell/bau/Bauvorschriften.h"
#include "modell/ressourcen/Werkzeugpflege.h"
#include "plattform/Fehler.h"
#include "plattform/Text.h"

namespace orvane::helfer {

namespace fs = std::filesystem;

namespace {

constexpr std::size_t AnzeigeZeichen = 80;
constexpr std::size_t TextZeichen = 400;

// The system's command of a per-system map, none when it has none (or an empty one).
const std::vector<std::string>* Befehl(const modell::Tabelle<modell::Liste<std::string>>& befehle) {
    if (!befehle) return nullptr;
    auto it = befehle->find(std::string(modell::Bauvorschriften::EigenesSystem()));
    if (it == befehle->end() || !it->second || it->second->empty()) return nullptr;
    return it->second.get();
}

// Blank lines are skipped and the hit is trimmed, so "\n  v20.1 \nmore" gives "v20.1". Output
// without any text gives an empty string, which PruefeAsync replaces with a wording of its own.
std::string ErsteZeile(std::string_view ausgabe) {
    for (auto zeile : plattform::Text::Teile(ausgabe, '\n')) {
        auto getrimmt = plattform::Text::Getrimmt(zeile);
        if (!getrimmt.empty()) return std::string(getrimmt);
    }
    return {};
}

}  // namespace

// Derives bash from the location of Git: "git --exec-path" prints for instance C:/Program
// Files/Git/mingw64/libexec/git-core, three levels up is the Git folder, and bin/bash.exe is
// looked for there. A non-zero exit code, empty output or a missing file falls back to plain
// "bash". Exceptions from running git are not caught here but reach the caller.
std::string Werkzeugpfleger::GitBashAsync(const fs::path& arbeitsordner, std::stop_token stop) const {
    auto ausgabe = Laufe(Programm("git"), {"--exec-path"}, arbeitsordner, stop);
    if (ausgabe.Code == 0) {
        auto pfad = plattform::Text::Getrimmt(ausgabe.Text);
        if (!pfad.empty()) {
            std::error_code fehler;
            auto kandidat = fs::absolute(fs::path(std::string(pfad)), fehler) / ".." / ".." / ".." / "bin" / "bash.exe";
            if (!fehler && fs::is_regular_file(kandidat, fehler)) return kandidat.string();
        }
    }
    return "bash";
}

// Gives nullopt when the entry has no command for this system, which is different from a failed
// check. A program that cannot be started, a time-out and an invalid operation become a result
// with Gut false and an explaining text.
std::optional<modell::PruefErgebnis> Werkzeugpfleger::PruefeAsync(const modell::PruefEintrag& pruef,
                                                                  const std::optional<fs::path>& pruefOrdner,
                                                                  std::stop_token stop) const {
    const auto* befehl = Befehl(pruef.Befehl);
    if (!befehl) return std::nullopt;
    const auto& erstes = (*befehl)[0];
    Frist frist(stop, Abfragelimit);
    const fs::path ordner = pruef.ImRepo && pruefOrdner ? *pruefOrdner : Claudeaufruf::Arbeitsordner();
    bool gut = false;
    std::string text;
    try {
        auto programm = erstes == "bash" ? GitBashAsync(ordner, frist.Token()) : Programm(erstes);
        auto ausgabe = Laufe(programm, {befehl->begin() + 1, befehl->end()}, ordner, frist.Token());
        auto erste = ErsteZeile(ausgabe.Text);
        gut = ausgabe.Code == 0;
        if (gut) {
            text = erste.empty() ? "ok" : erste;
        } else {
            text = erste.empty() ? erstes + " endete mit " + std::to_string(ausgabe.Code) + "." : erste;
            // The hint is appended only if it differs from the text, so a command that prints the
            // hint itself does not show it twice.
            if (pruef.Hinweis && *pruef.Hinweis != text) text += " – " + *pruef.Hinweis;
        }
    } catch (const plattform::EinAusgabeFehler&) {
        text = erstes + " ist nicht installiert." + (pruef.Hinweis ? " " + *pruef.Hinweis : std::string());
    } catch (const plattform::AbbruchFehler&) {
        // The token of frist can fire for two reasons. A cancel by the caller must travel on as an
        // exception; only an expired limit counts as an answer about the check.
        if (stop.stop_requested() || !frist.Abgelaufen()) throw;
        text = erstes + " antwortete nicht innert " + std::to_string(Abfragelimit.count()) + " s.";
    } catch (const plattform::UngueltigeOperation& fehler) {
        text = fehler.Meldung();
    }
    return modell::PruefErgebnis{.Name = pruef.Name,
                                 .Anzeige = std::string(plattform::Text::Anfang(pruef.Anzeige, AnzeigeZeichen)),
                                 .Gut = gut,
                                 .Text = std::string(plattform::Text::Anfang(text, TextZeichen)),
                                 .Behebbar = !gut && Eingeschaltet() && Befehl(pruef.Beheben) != nullptr};
}

// Throws UngueltigeOperation when the care is switched off, the name is unknown, this system has
// no repair command, or the check is still not good afterwards. A returned text therefore means
// that the check is good.
std::string Werkzeugpfleger::BehebenAsync(std::string_view name, const modell::Werkzeugkatalog& katalog,
                                          const std::optional<fs::path>& pruefOrdner, std::stop_token stop) const {
    if (!Eingeschaltet()) throw plattform::UngueltigeOperation(NichtEingeschaltet());
    const modell::PruefEintrag* pruef = nullptr;
    if (katalog.Pruefungen)
        for (const auto& p : *katalog.Pruefungen)
            if (p.Name == name) {
                pruef = &p;
                break;
            }
    if (!pruef)
        throw plattform::UngueltigeOperation("Prüfung " + std::string(name) + " steht nicht im Katalog " +
                                             std::string(modell::Werkzeugpflege::Dateiname) + ".");
    const auto* beheben = Befehl(pruef->Beheben);
    if (!beheben)
        throw plattform::UngueltigeOperation(pruef->Anzeige + ": hier nicht selbst behebbar – " +
                                             pruef->Hinweis.value_or(""));
    auto vorher = PruefeAsync(*pruef, pruefOrdner, stop);
    if (vorher && vorher->Gut) return pruef->Anzeige + ": schon gut (" + vorher->Text + ").";
    const fs::path ordner = pruef->ImRepo && pruefOrdner ? *pruefOrdner : Claudeaufruf::Arbeitsordner();
    const auto& erstes = (*beheben)[0];
    Prozessausgabe ausgabe;
    try {
        auto programm = erstes == "bash" ? GitBashAsync(ordner, stop) : Programm(erstes);
        // Runs under the caller's token alone, so a repair may take longer than the Abfragelimit
        // that bounds the checks.
        ausgabe = Laufe(programm, {beheben->begin() + 1, beheben->end()}, ordner, stop);
    } catch (const plattform::EinAusgabeFehler&) {
        throw plattform::UngueltigeOperation(erstes + " ist nicht installiert.");
    }
    auto nachher = PruefeAsync(*pruef, pruefOrdner, stop);
    std::string bericht;
    for (const auto& teil : *beheben) bericht += (bericht.empty() ? "" : " ") + teil;
    bericht += " endete mit " + std::to_string(ausgabe.Code) + ".";
    auto getrimmt = plattform::Text::Getrimmt(ausgabe.Text);
    if (!getrimmt.empty()) bericht += "\n" + std::string(getrimmt);
    // The exit code of the repair is only reported. A repair that ends with 1 still succeeds if
    // the check is now good, and one that ends with 0 fails if it is not.
    if (!nachher || !nachher->Gut)
        throw plattform::UngueltigeOperation(bericht + "\n" + pruef->Anzeige + ": weiterhin nicht gut – " +
                                             (nachher ? nachher->Text : std::string()));
    return bericht + "\n" + pruef->Anzeige + ": jetzt gut (" + nachher->Text + ").";
}

}  // namespace orvane::helfer
