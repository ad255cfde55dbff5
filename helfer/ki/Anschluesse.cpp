#include "helfer/ki/Anschluesse.h"

#include <algorithm>
#include <exception>

#include "ki/KiSchnittstelle.h"
#include "modell/bau/Faehigkeiten.h"
#include "plattform/Datei.h"
#include "plattform/Fehler.h"
#include "plattform/Ordner.h"
#include "plattform/Text.h"

namespace orvane::helfer {

using plattform::Text;
using plattform::UngueltigeOperation;

namespace {

bool BekannteArt(const std::optional<std::string>& art) {
    return art && std::find(std::begin(Anschluesse::Arten), std::end(Anschluesse::Arten), *art) !=
                      std::end(Anschluesse::Arten);
}

// The build-rule name pattern: lower-case ASCII letters, digits and hyphens, at most 63.
bool GueltigerRegelname(std::string_view name) {
    if (name.empty() || name.size() > 63) return false;
    auto erlaubt = [](char c) { return (c >= 'a' && c <= 'z') || (c >= '0' && c <= '9'); };
    if (!erlaubt(name.front())) return false;
    return std::all_of(name.begin(), name.end(), [&](char c) { return erlaubt(c) || c == '-'; });
}

}  // namespace

Anschluesse::Anschluesse(kunde::HelferEinstellungen einstellungen, plattform::HttpOptionen http)
    : einstellungen_(std::move(einstellungen)), optionen_(std::move(http)) {
    optionen_.Zeitlimit.reset();
    // An endpoint on loopback may be another account's listener; its key and prompt must not.
    optionen_.SchleifeNurVertraut = true;
}

Anschluesse::~Anschluesse() { Dispose(); }

void Anschluesse::Dispose() {
    std::lock_guard sperre(mutex_);
    clients_.clear();
}

std::vector<std::string> Anschluesse::Angebot() const {
    std::vector<std::string> namen;
    if (!einstellungen_.Anschluesse) return namen;
    for (const auto& [name, eintrag] : *einstellungen_.Anschluesse) {
        auto faehigkeit = std::string(modell::Faehigkeiten::Praefix) + name;
        if (BekannteArt(eintrag.Art) && GueltigerRegelname(faehigkeit)) namen.push_back(std::move(faehigkeit));
    }
    return namen;
}

std::optional<kunde::Anschluss> Anschluesse::Fuer(std::string_view name) const {
    if (!einstellungen_.Anschluesse) return std::nullopt;
    auto eintrag = einstellungen_.Anschluesse->find(std::string(name));
    if (eintrag == einstellungen_.Anschluesse->end() || !BekannteArt(eintrag->second.Art)) return std::nullopt;
    return eintrag->second;
}

std::optional<std::string> Anschluesse::Schluessel(const kunde::Anschluss& eintrag) {
    if (!eintrag.SchluesselDatei || eintrag.SchluesselDatei->empty()) return std::nullopt;
    std::string pfad = *eintrag.SchluesselDatei;
    if (pfad.front() == '~') pfad = plattform::Ordner::Profil().string() + pfad.substr(1);
    std::string text;
    try {
        text = plattform::Datei::LiesText(pfad);
    } catch (const plattform::EinAusgabeFehler& e) {
        std::throw_with_nested(UngueltigeOperation(std::string("Schlüsseldatei des Anschlusses nicht lesbar: ") + e.Meldung()));
    } catch (const plattform::ZugriffVerweigert& e) {
        std::throw_with_nested(UngueltigeOperation(std::string("Schlüsseldatei des Anschlusses nicht lesbar: ") + e.Meldung()));
    }
    auto schluessel = std::string(Text::Getrimmt(text));
    if (schluessel.empty()) return std::nullopt;
    return schluessel;
}

bool Anschluesse::SchluesselErlaubt(std::string_view adresse) {
    if (Text::BeginntOhneFall(adresse, "https://")) return true;
    if (!Text::BeginntOhneFall(adresse, "http://")) return false;
    auto rest = adresse.substr(7);
    auto ende = rest.find_first_of("/?#");
    auto wirt = rest.substr(0, ende);
    if (wirt.find('@') != std::string_view::npos) return false;
    if (wirt.starts_with("[::1]")) return wirt.size() == 5 || wirt[5] == ':';
    auto doppelpunkt = wirt.find(':');
    auto name = Text::Klein(wirt.substr(0, doppelpunkt));
    // A trailing dot names the same host.
    if (name.size() > 1 && name.back() == '.') name.pop_back();
    if (name == "localhost") return true;
    // 127.0.0.0/8, written as four decimal parts.
    auto teile = Text::Teile(name, '.');
    if (teile.size() != 4 || teile[0] != "127") return false;
    return std::all_of(teile.begin(), teile.end(), [](std::string_view teil) {
        auto zahl = Text::LiesGanzzahl(teil);
        return !teil.empty() && teil.size() <= 3 && zahl && *zahl >= 0 && *zahl <= 255 &&
               std::all_of(teil.begin(), teil.end(), [](char c) { return c >= '0' && c <= '9'; });
    });
}

const plattform::Http& Anschluesse::Client(const std::string& adresse) const {
    std::lock_guard sperre(mutex_);
    auto& client = clients_[adresse];
    if (!client) {
        try {
            client = std::make_unique<plattform::Http>(adresse, optionen_);
        } catch (const plattform::ArgumentFehler& e) {
            clients_.erase(adresse);
            throw UngueltigeOperation("Anschluss mit ungültiger adresse " + adresse + ": " + e.Meldung());
        }
    }
    return *client;
}

std::string Anschluesse::FrageAsync(const std::optional<kunde::Anschluss>& eintrag, std::string_view frage,
                                    std::stop_token stop) const {
    if (!eintrag) throw plattform::ArgumentFehler("Der Anschluss fehlt (eintrag).");
    if (Text::IstNullOderLeer(eintrag->Adresse) || Text::IstNullOderLeer(eintrag->Modell))
        throw UngueltigeOperation("Anschluss ohne adresse oder modell in steuerhof.json.");
    const auto& adresse = *eintrag->Adresse;
    auto schluessel = Schluessel(*eintrag);
    if (schluessel && !SchluesselErlaubt(adresse))
        throw UngueltigeOperation("Der Schlüssel des Anschlusses geht nur über https oder an 127.0.0.1, nicht an " +
                                  adresse + ".");
    const auto& http = Client(adresse);
    return ki::KiSchnittstelle::FrageAsync(http, adresse, *eintrag->Modell, schluessel, frage, std::nullopt,
                                           std::nullopt, std::nullopt, std::move(stop));
}

}  // namespace orvane::helfer
