// Lists from the central service read element by element: they must give exactly what the
// document reader gives, the same elements for an array, nothing for any other value, and
// JsonFehler for text the document reader refuses.
#include <cstdint>
#include <cstdlib>
#include <optional>
#include <string_view>
#include <vector>

#include "plattform/Fehler.h"
#include "plattform/Json.h"

using namespace orvane;

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* daten, std::size_t groesse) {
    std::string_view text(reinterpret_cast<const char*>(daten), groesse);
    std::optional<plattform::JsonWert> dokument;
    try {
        dokument = plattform::Json::Lies(text);
    } catch (const plattform::JsonFehler&) {
    }
    std::vector<plattform::JsonWert> elemente;
    std::optional<bool> feld;
    try {
        feld = plattform::Json::LiesElemente(text, [&](const plattform::JsonWert& w) { elemente.push_back(w); });
    } catch (const plattform::JsonFehler&) {
    }
    if (dokument.has_value() != feld.has_value()) std::abort();
    if (!dokument) return 0;
    if (*feld != dokument->is_array()) std::abort();
    if (*feld && plattform::JsonWert(elemente) != *dokument) std::abort();
    if (!*feld && !elemente.empty()) std::abort();
    return 0;
}
