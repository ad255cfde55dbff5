#include "modell/ModellJson.h"

#include "plattform/Fehler.h"

namespace orvane::modell::json {

using plattform::JsonFehler;
using plattform::Text;

namespace {

std::string Ort(std::string_view ort) {
    return ort.empty() ? std::string() : " für '" + std::string(ort) + "'";
}

}  // namespace

void FalscheArt(const JsonWert& wert, std::string_view erwartet, std::string_view ort) {
    throw JsonFehler("Ungültiges JSON" + Ort(ort) + ": erwartet " + std::string(erwartet) + ", gefunden " +
                     plattform::Json::Artname(wert) + ".");
}

std::int64_t Ganzzahl(const JsonWert& wert, std::int64_t kleinste, std::int64_t groesste, std::string_view ort,
                      bool streng) {
    std::optional<std::int64_t> zahl;
    bool zuGross = false;
    if (wert.is_number_unsigned()) {
        auto u = wert.get<std::uint64_t>();
        if (u > static_cast<std::uint64_t>(INT64_MAX)) zuGross = true;
        else zahl = static_cast<std::int64_t>(u);
    } else if (wert.is_number_integer()) {
        zahl = wert.get<std::int64_t>();
    } else if (wert.is_string() && !streng) {
        // Peers may send numbers as strings; the string must hold the plain number.
        const auto& text = wert.get_ref<const std::string&>();
        zahl = Text::LiesGanzzahl(text);
        if (!zahl && !text.empty()) {
            bool ziffern = true;
            for (std::size_t i = text[0] == '-' ? 1 : 0; i < text.size(); ++i)
                if (text[i] < '0' || text[i] > '9') ziffern = false;
            zuGross = ziffern && text != "-";
        }
        if (!zahl && !zuGross) FalscheArt(wert, "eine ganze Zahl", ort);
    } else {
        FalscheArt(wert, "eine ganze Zahl", ort);
    }
    if (zuGross || *zahl < kleinste || *zahl > groesste)
        throw JsonFehler("Ungültiges JSON" + Ort(ort) + ": die Zahl liegt außerhalb des erlaubten Bereichs.");
    return *zahl;
}

double Kommazahl(const JsonWert& wert, std::string_view ort, bool streng) {
    if (wert.is_number()) return wert.get<double>();
    if (wert.is_string() && !streng) {
        if (auto zahl = Text::LiesKommazahl(wert.get_ref<const std::string&>())) return *zahl;
    }
    FalscheArt(wert, "eine Zahl", ort);
}

bool Wahrheitswert(const JsonWert& wert, std::string_view ort) {
    if (!wert.is_boolean()) FalscheArt(wert, "true oder false", ort);
    return wert.get<bool>();
}

std::int32_t Aufzaehlungswert(const JsonWert& wert, const Aufzaehlung& tabelle, std::string_view ort) {
    if (wert.is_number_integer() || wert.is_number_unsigned())
        return static_cast<std::int32_t>(Ganzzahl(wert, INT32_MIN, INT32_MAX, ort));
    if (wert.is_string()) {
        if (auto w = tabelle.Lies(wert.get_ref<const std::string&>())) return *w;
        throw JsonFehler("Ungültiges JSON" + Ort(ort) + ": \"" + wert.get<std::string>() + "\" ist kein Wert von " +
                         std::string(tabelle.Typname()) + ".");
    }
    FalscheArt(wert, "einen Namen von " + std::string(tabelle.Typname()), ort);
}

const std::string& Zeichenkette(const JsonWert& wert, std::string_view ort) {
    if (!wert.is_string()) FalscheArt(wert, "eine Zeichenkette", ort);
    return wert.get_ref<const std::string&>();
}

template <class Z, class F>
Z Zeitwert(const JsonWert& wert, std::string_view ort, F lies) {
    const auto& text = Zeichenkette(wert, ort);
    try {
        return lies(text);
    } catch (const plattform::FormatFehler& f) {
        throw JsonFehler("Ungültiges JSON" + Ort(ort) + ": " + f.Meldung());
    }
}

plattform::DatumZeit DatumZeitAus(const JsonWert& wert, std::string_view ort) {
    return Zeitwert<plattform::DatumZeit>(wert, ort, [](const std::string& t) { return plattform::DatumZeit::LiesIso(t); });
}

plattform::Dauer DauerAus(const JsonWert& wert, std::string_view ort) {
    return Zeitwert<plattform::Dauer>(wert, ort, [](const std::string& t) { return plattform::Dauer::LiesIso(t); });
}

plattform::Uhrzeit UhrzeitAus(const JsonWert& wert, std::string_view ort) {
    return Zeitwert<plattform::Uhrzeit>(wert, ort, [](const std::string& t) { return plattform::Uhrzeit::LiesIso(t); });
}

std::vector<std::uint8_t> BytesAus(const JsonWert& wert, std::string_view ort) {
    const auto& text = Zeichenkette(wert, ort);
    try {
        return plattform::Base64::Dekodiere(text);
    } catch (const plattform::FormatFehler& f) {
        throw JsonFehler("Ungültiges JSON" + Ort(ort) + ": " + f.Meldung());
    }
}

std::optional<std::size_t> FeldIndex(const std::vector<FeldInfo>& felder, std::string_view name, bool exakt) {
    for (std::size_t i = 0; i < felder.size(); ++i)
        if (felder[i].JsonName == name) return i;
    if (exakt) return std::nullopt;
    for (std::size_t i = 0; i < felder.size(); ++i)
        if (Text::GleichOhneFall(felder[i].JsonName, name)) return i;
    return std::nullopt;
}

}  // namespace orvane::modell::json
