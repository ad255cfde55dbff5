/*
 * Picks the computer that runs a foreign build, and produces the JSON text of the order's input
 * and a random store key. The choice narrows the offers to candidates by rule, system and
 * architecture, sorts them, and then looks for the requested computer or takes the front one. When
 * nothing fits, the offers are read again just to word the reason. No state is kept between calls;
 * the set of busy computers comes from the caller.
 */
#include "modell/bau/Fremdbau.h"

#include <algorithm>

#include "modell/ModellJson.h"
#include "plattform/Krypto.h"
#include "plattform/Text.h"

namespace orvane::modell {

using plattform::Text;

namespace {

// An offer without a rule list offers nothing. The rule name must match exactly, including letter
// case.
bool BietetAn(const RechnerAngebot& angebot, std::string_view regel) {
    return angebot.Vorschriften &&
           std::find(angebot.Vorschriften->begin(), angebot.Vorschriften->end(), regel) != angebot.Vorschriften->end();
}

bool HatFremdbau(const RechnerAngebot& angebot) {
    return angebot.Vorschriften && std::any_of(angebot.Vorschriften->begin(), angebot.Vorschriften->end(),
                                               [](const std::string& r) { return r.starts_with("fremdbau-"); });
}

}  // namespace

Fremdbau::Wahl Fremdbau::Waehle(std::string_view art, const FremdbauEingabe& eingabe,
                                const std::vector<RechnerAngebot>& angebote, std::optional<std::string_view> rechner,
                                const std::set<std::string>& besetzt) {
    std::string regel = Regelname(art);
    // An unknown target leaves both texts empty, so except for docker it matches no offer that
    // names its system.
    std::string system = System(eingabe.Ziel).value_or("");
    std::string architektur = Architektur(eingabe.Ziel).value_or("");
    bool docker = art == "docker";
    // Plain dotnet output does not depend on the building processor: osx-arm64 may be built on an
    // X64 computer with system osx, but with Aot it needs an Arm64 one.
    bool jedeArchitektur = (art == "dotnet" && !eingabe.Aot) || docker;

    std::vector<const RechnerAngebot*> kandidaten;
    for (const RechnerAngebot& a : angebote) {
        if (!BietetAn(a, regel)) continue;
        if (!docker && a.System != system) continue;
        if (!jedeArchitektur && !Text::GleichOhneFall(a.Architektur, architektur)) continue;
        // The pointers refer to elements of `angebote`, which stays unchanged during the call; the
        // returned offer is a copy.
        kandidaten.push_back(&a);
    }
    // Exact architecture first, then free computers, then by name.
    std::stable_sort(kandidaten.begin(), kandidaten.end(), [&](const RechnerAngebot* x, const RechnerAngebot* y) {
        // Architecture outranks being free: for linux-arm64 a busy Arm64 computer comes before a
        // free X64 one.
        bool xGenau = Text::GleichOhneFall(x->Architektur, architektur);
        bool yGenau = Text::GleichOhneFall(y->Architektur, architektur);
        if (xGenau != yGenau) return xGenau;
        bool xFrei = !besetzt.contains(x->Rechner);
        bool yFrei = !besetzt.contains(y->Rechner);
        if (xFrei != yFrei) return xFrei;
        return x->Rechner < y->Rechner;
    });

    // A requested computer is taken even when it is busy, and no other one replaces it when it
    // does not fit.
    if (rechner) {
        for (const RechnerAngebot* k : kandidaten)
            if (k->Rechner == *rechner) return {*k, std::nullopt};
        std::string name(*rechner);
        auto angebot = std::find_if(angebote.begin(), angebote.end(),
                                    [&](const RechnerAngebot& a) { return a.Rechner == name; });
        if (angebot == angebote.end()) return {std::nullopt, name + " meldet kein Angebot (Helfer läuft nicht?)."};
        if (!BietetAn(*angebot, regel))
            return {std::nullopt, name + " bietet " + regel +
                                      " nicht an (Programm fehlt oder in steuerhof.json „bauen“ nicht freigeschaltet)."};
        // The rule is offered, so just system or architecture can have kept this computer out of
        // the candidates.
        return {std::nullopt, name + " (" + angebot->System + ", " + angebot->Architektur + ") passt nicht zu " +
                                  eingabe.Ziel + "."};
    }
    if (!kandidaten.empty()) return {*kandidaten.front(), std::nullopt};

    std::string text = "Kein Rechner bietet " + regel + " für " + eingabe.Ziel + " an" +
                       (jedeArchitektur ? "." : " (genaue Architektur nötig).") + " Angebote: ";
    bool erstes = true;
    for (const RechnerAngebot& a : angebote) {
        if (!HatFremdbau(a)) continue;
        if (!erstes) text += ", ";
        erstes = false;
        text += a.Rechner + " " + a.System + "-" + a.Architektur;
    }
    return {std::nullopt, text + "."};
}

std::string Fremdbau::Schreibe(const FremdbauEingabe& eingabe) { return ModellJson::Schreibe(eingabe); }

std::string Fremdbau::NeuerQuellschluessel() {
    std::uint8_t zufall[8];
    plattform::Zufall::Fuelle(zufall);
    static constexpr char Ziffern[] = "0123456789abcdef";
    std::string schluessel = "fremdbau-";
    for (std::uint8_t b : zufall) {
        // The high half of the byte comes first, so 0x3a gives "3a"; 8 bytes make 16 digits and a
        // key of 25 characters.
        schluessel += Ziffern[b >> 4];
        schluessel += Ziffern[b & 15];
    }
    return schluessel;
}

}  // namespace orvane::modell
