#include "helfer/ki/Roadmapdatei.h"

#include "plattform/Fehler.h"

namespace orvane::helfer {

namespace {

constexpr std::string_view Bom = "\xEF\xBB\xBF";

bool MitBom(const std::string& roh) { return roh.size() > 2 && roh.compare(0, 3, Bom) == 0; }

}  // namespace

std::optional<std::string> Roadmapdatei::LiesAsync(const plattform::Schreibordner& ordner,
                                                   const std::filesystem::path& datei, std::stop_token stop) {
    if (stop.stop_requested()) throw plattform::AbbruchFehler();
    auto roh = ordner.Lies(datei);
    if (!roh) return std::nullopt;
    return MitBom(*roh) ? roh->substr(3) : *roh;
}

bool Roadmapdatei::NachtragenAsync(const plattform::Schreibordner& ordner, const std::filesystem::path& datei,
                                   const Aenderung& aenderung, std::stop_token stop) {
    if (stop.stop_requested()) throw plattform::AbbruchFehler();
    auto roh = ordner.Lies(datei);
    if (!roh) return false;
    const bool bom = MitBom(*roh);
    const auto text = bom ? roh->substr(3) : *roh;
    auto neu = aenderung(text);
    if (!neu || *neu == text) return false;
    ordner.Ersetze(datei, bom ? std::string(Bom) + *neu : *neu);
    return true;
}

}  // namespace orvane::helfer
