/*
 * Compares a file stamp taken at construction with later ones and appends a one-time hint to tool
 * answers once they differ. Mit wraps each tool, and all the wrappers share one object, hence one
 * time limit and one hint between them.
 */
#include "mcp/Neuerung.h"

#include <system_error>
#include <utility>

#include "plattform/Datei.h"
#include "plattform/Fehler.h"

namespace orvane::mcp {

// start_ reads the member, not the parameter, which has been moved from by then; this relies on
// stempel_ being declared before start_.
Neuerung::Neuerung(Stempelquelle stempel, plattform::Uhr& uhr)
    : stempel_(std::move(stempel)), uhr_(uhr), start_(stempel_ ? stempel_() : std::nullopt) {}

Neuerung::Stempel Neuerung::StempelVon(const std::filesystem::path& datei) {
    std::error_code fehler;
    if (!std::filesystem::is_regular_file(datei, fehler)) return std::nullopt;
    try {
        return plattform::Datei::LetzteAenderung(datei);
    } catch (const plattform::EinAusgabeFehler&) {
    } catch (const plattform::ZugriffVerweigert&) {
    }
    return std::nullopt;
}

std::shared_ptr<Neuerung> Neuerung::FuerDiesenProzess() {
    // The path is taken once: after the file is replaced, /proc/self/exe names the old, deleted
    // file, while the path leads to the new one.
    std::error_code fehler;
    auto programm = std::filesystem::read_symlink("/proc/self/exe", fehler);
    Stempelquelle quelle;
    // Without a readable link the source stays empty, start_ is none and Hinweis yields nothing
    // for good.
    if (!fehler) quelle = [programm]() { return StempelVon(programm); };
    return std::make_shared<Neuerung>(std::move(quelle), plattform::Uhr::System());
}

std::string Neuerung::Hinweis() {
    if (gegeben_.load() || !start_) return {};
    const auto jetzt = uhr_.Monoton();
    if (letztePruefung_ && jetzt - *letztePruefung_ < Abstand) return {};
    // Noted before the look, so a failed read also waits out the interval: after a check at 0 s, a
    // call at 59 s is skipped and one at 60 s looks again.
    letztePruefung_ = jetzt;
    const auto aktuell = stempel_ ? stempel_() : std::nullopt;
    // An older time counts as a change too: the file was replaced.
    if (aktuell && *aktuell != *start_ && !gegeben_.exchange(true)) return std::string(HinweisText);
    return {};
}

std::vector<Werkzeug> Neuerung::Mit(std::shared_ptr<Neuerung> neuerung, const std::vector<Werkzeug>& werkzeuge) {
    std::vector<Werkzeug> aus;
    aus.reserve(werkzeuge.size());
    for (const auto& werkzeug : werkzeuge) {
        auto kopie = werkzeug;
        kopie.Lauf = [neuerung, lauf = werkzeug.Lauf](const plattform::JsonWert& argumente, std::stop_token stop) {
            // The tool runs first; if it throws, the hint is not used up.
            auto text = lauf(argumente, stop);
            return text + neuerung->Hinweis();
        };
        aus.push_back(std::move(kopie));
    }
    return aus;
}

}  // namespace orvane::mcp
