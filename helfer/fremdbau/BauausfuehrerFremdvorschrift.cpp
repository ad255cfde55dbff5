// A foreign build of kind "vorschrift": the operator's own source brings its rules file, and this
// computer builds it with one of those rules in the isolated environment, then copies the rule's
// results into the output folder. Only this computer's settings permit a rule: a rule's
// `FreigabeWie` comes from the source itself and so grants nothing, as for a branch's rules.

#include <algorithm>
#include <cmath>

#include "helfer/auftraege/Bauausfuehrer.h"
#include "modell/bau/Bauvorschriften.h"
#include "modell/bau/Fremdbau.h"
#include "plattform/Datei.h"
#include "plattform/Fehler.h"

namespace orvane::helfer {

namespace fs = std::filesystem;

std::optional<std::string> Bauausfuehrer::VorschriftAusQuelleAsync(const modell::FremdbauEingabe& e,
                                                                   const fs::path& quelle, const fs::path& aus,
                                                                   Zeitpunkt frist, const Abschottung* abschottung,
                                                                   Mitschrift& mitschrift, std::stop_token stop) {
    const auto datei = quelle / "steuerhof-vorschriften.json";
    std::error_code fehler;
    if (!fs::is_regular_file(datei, fehler)) return "Die Quelle hat keine steuerhof-vorschriften.json.";
    const auto regeln = modell::Bauvorschriften::Lies(plattform::Datei::LiesText(datei));
    const auto name = e.Vorschrift.value_or("");
    auto regel = std::find_if(regeln.begin(), regeln.end(), [&](const auto& r) { return r.Name == name; });
    if (regel == regeln.end())
        return "Vorschrift " + name + " steht nicht in steuerhof-vorschriften.json der Quelle.";
    if (!einstellungen_.DarfBauen(regel->Name))
        return "Vorschrift " + regel->Name + " ist auf " + einstellungen_.RechnerName() + " nicht freigeschaltet.";
    const auto system = System();
    if (regel->System != system)
        return "Vorschrift " + regel->Name + " ist für " + regel->System + ", dieser Rechner ist " + system + ".";

    // Minutes left of the order's budget, a started minute counting whole, at least one.
    const auto uebrig = std::chrono::duration<double>(frist - std::chrono::steady_clock::now()) /
                        std::chrono::duration<double>(starter_->Minute());
    const auto minuten = std::min<std::int64_t>(regel->ZeitlimitMinuten,
                                                std::max<std::int64_t>(1, static_cast<std::int64_t>(std::ceil(uebrig))));
    if (!regel->Befehl || regel->Befehl->empty()) return "Vorschrift " + regel->Name + " hat keinen Befehl.";
    const auto& befehl = *regel->Befehl;
    auto programm = ProgrammAsync(befehl.front(), quelle, stop);
    if (!abschottung) throw plattform::ArgumentFehler("Die Abschottung fehlt.", "abschottung");
    auto lauf = starter_->LaufeKernAsync(programm, std::vector<std::string>(befehl.begin() + 1, befehl.end()),
                                         quelle / regel->Ordner, starter_->Minute() * minuten, abschottung,
                                         std::nullopt, stop);
    mitschrift.Zeile(Kurz(modell::Fremdbau::OhneQuelltext(lauf.Text), 3000));
    if (lauf.Code != 0) return befehl.front() + " endete mit " + std::to_string(lauf.Code) + ".";

    auto ergebnisse = Sammeln(quelle, regel->Ergebnisse, false);
    if (ergebnisse.Namen.empty()) {
        std::string muster;
        if (regel->Ergebnisse)
            for (const auto& m : *regel->Ergebnisse) muster += (muster.empty() ? "" : ", ") + m;
        return "Keine Ergebnisse nach den Mustern " + muster + ".";
    }
    fs::create_directories(aus);
    for (const auto& ergebnis : ergebnisse.Namen) {
        const auto von = quelle / fs::path(ergebnis);
        fs::copy_file(von, aus / von.filename(), fs::copy_options::overwrite_existing);
    }
    return std::nullopt;
}

}  // namespace orvane::helfer
