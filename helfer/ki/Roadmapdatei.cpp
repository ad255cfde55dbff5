#include "helfer/ki/Roadmapdatei.h"

#include "plattform/Datei.h"
#include "plattform/Fehler.h"

namespace orvane::helfer {

namespace {

constexpr std::string_view Bom = "\xEF\xBB\xBF";

bool MitBom(const std::string& roh) { return roh.size() > 2 && roh.compare(0, 3, Bom) == 0; }

}  // namespace

std::string Roadmapdatei::LiesAsync(const std::filesystem::path& pfad, std::stop_token stop) {
    if (stop.stop_requested()) throw plattform::AbbruchFehler();
    auto roh = plattform::Datei::LiesText(pfad);
    return MitBom(roh) ? roh.substr(3) : roh;
}

bool Roadmapdatei::NachtragenAsync(const std::filesystem::path& pfad, const Aenderung& aenderung,
                                   std::stop_token stop) {
    if (stop.stop_requested()) throw plattform::AbbruchFehler();
    auto roh = plattform::Datei::LiesText(pfad);
    const bool bom = MitBom(roh);
    const auto text = bom ? roh.substr(3) : roh;
    auto neu = aenderung(text);
    if (!neu || *neu == text) return false;
    plattform::Datei::Ersetze(pfad, bom ? std::string(Bom) + *neu : *neu);
    return true;
}

}  // namespace orvane::helfer
