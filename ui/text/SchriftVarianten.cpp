// The variable-font side of a face: its axes, its cached static instances and the axis values of
// a matching request.

#include <array>
#include <charconv>
#include <cmath>

#include "plattform/Fehler.h"
#include "schriften/VariableFont.h"
#include "ui/text/Schrift.h"

namespace orvane::ui {

namespace {

// Indexed by width class minus one: class 1 is 50 percent, class 5 is 100, class 9 is 200. Both
// conversions below read it, so they stay in step.
constexpr std::array<double, 9> Prozent{50, 62.5, 75, 87.5, 100, 112.5, 125, 150, 200};
constexpr std::size_t HoechstensInstanzen = 64;

std::string Zahltext(double wert) {
    char puffer[32];
    // Without a precision, to_chars writes the shortest text that reads back to the same double,
    // whatever the locale, so different axis values get different cache keys.
    const auto [ende, fehler] = std::to_chars(puffer, puffer + sizeof puffer, wert);
    return fehler == std::errc{} ? std::string(puffer, ende) : std::string("0");
}

}  // namespace

const std::vector<schriften::VariationAxis>& Schrift::Achsen() {
    if (Basis) return Basis->Achsen();
    // The catch sits inside call_once on purpose: an exception leaving it would not count as done,
    // and each later call would parse the axes again.
    std::call_once(achsenGelesen_, [this] {
        try {
            if (schriften::VariableFont::IsVariable(*Font)) achsen_ = schriften::VariableFont::Axes(*Font);
        } catch (const plattform::UngueltigeDaten&) {
            achsen_.clear();
        }
    });
    return achsen_;
}

Schrift::Zeiger Schrift::Instanz(const Achsenwerte& werte) {
    if (Basis) {
        // An instance is never cut from another instance. One at wght 700 asked for wdth 75 sends
        // both values to its base.
        Achsenwerte alle = werte;
        alle.insert(Achswerte().begin(), Achswerte().end());  // given values win
        return Basis->Instanz(alle);
    }
    Achsenwerte behalten;
    for (const auto& achse : Achsen()) {
        const auto it = werte.find(achse.Tag);
        if (it == werte.end() || !std::isfinite(it->second)) continue;
        // An axis whose minimum lies above its maximum cannot be instanced: the face answers.
        if (achse.Min > achse.Max) return shared_from_this();
        // For an axis from 100 to 900 with default 400, a request of 1000 becomes 900 and 400 is
        // dropped, so equivalent requests share one key and a request for defaults returns this
        // face.
        const double wert = std::clamp(it->second, achse.Min, achse.Max);
        if (wert != achse.Default) behalten[achse.Tag] = wert;
    }
    if (behalten.empty()) return shared_from_this();
    std::string schluessel;
    for (const auto& [tag, wert] : behalten) schluessel += (schluessel.empty() ? "" : ",") + tag + "=" + Zahltext(wert);
    {
        // Held for the lookup only, so a slow instantiation blocks nobody. That is why the map is
        // searched again before storing.
        std::lock_guard sperre(instanzSperre_);
        if (const auto it = instanzen_.find(schluessel); it != instanzen_.end())
            if (auto da = it->second.lock()) return da;
    }
    Zeiger instanz;
    try {
        auto font = schriften::TrueTypeFont::ParseOwnedSfnt(schriften::VariableFont::Instantiate(*Font, behalten));
        instanz = std::make_shared<Schrift>(std::move(font), shared_from_this(), behalten);
    } catch (const plattform::UngueltigeDaten&) {
        return shared_from_this();
    } catch (const plattform::ArgumentFehler&) {
        return shared_from_this();
    } catch (const plattform::NichtUnterstuetzt&) {
        return shared_from_this();
    }
    std::lock_guard sperre(instanzSperre_);
    if (const auto it = instanzen_.find(schluessel); it != instanzen_.end())
        if (auto da = it->second.lock()) return da;  // another thread was first
    // The entries are weak, so clearing destroys no instance in use; it only ends sharing.
    if (instanzen_.size() >= HoechstensInstanzen) instanzen_.clear();
    instanzen_[schluessel] = instanz;
    return instanz;
}

Schrift::Achsenwerte Schrift::AchswerteFuer(std::int32_t gewicht, std::int32_t breitenklasse, bool kursiv) {
    Achsenwerte werte;
    bool ital = false;
    for (const auto& achse : Achsen()) {
        if (achse.Tag == "wght") werte["wght"] = gewicht;
        if (achse.Tag == "wdth") werte["wdth"] = BreiteInProzent(breitenklasse);
        if (achse.Tag == "ital") {
            werte["ital"] = kursiv ? 1 : 0;
            ital = true;
        }
    }
    // Slant stands in for italics only where there is no ital axis, so a face is not slanted
    // twice.
    if (!ital)
        for (const auto& achse : Achsen())
            if (achse.Tag == "slnt" && achse.Min < 0) werte["slnt"] = kursiv ? achse.Min : 0;
    return werte;
}

double Schrift::BreiteInProzent(std::int32_t klasse) { return Prozent[static_cast<std::size_t>(std::clamp(klasse, 1, 9) - 1)]; }

std::int32_t Schrift::BreiteAusProzent(double prozent) {
    // Only a strictly nearer class replaces the best so far. 80 gives class 3 (75), while 56.25
    // lies midway between classes 1 and 2 and gives 1.
    std::int32_t beste = 5;
    for (std::int32_t k = 1; k <= 9; ++k)
        if (std::abs(Prozent[static_cast<std::size_t>(k - 1)] - prozent) <
            std::abs(Prozent[static_cast<std::size_t>(beste - 1)] - prozent))
            beste = k;
    return beste;
}

}  // namespace orvane::ui
