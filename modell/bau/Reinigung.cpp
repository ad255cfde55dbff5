#include "modell/bau/Reinigung.h"

#include <algorithm>

#include "modell/ModellJson.h"
#include "modell/bau/Bauvorschriften.h"
#include "plattform/Fehler.h"
#include "plattform/Json.h"
#include "plattform/Text.h"

namespace orvane::modell {

using plattform::Dauer;
using plattform::JsonWert;
using plattform::Text;

namespace {

bool IstSteuerzeichen(char32_t z) { return z < 0x20 || (z >= 0x7F && z <= 0x9F); }

bool HatSteuerzeichen(std::string_view text) {
    for (std::size_t i = 0; i < text.size();)
        if (IstSteuerzeichen(Text::NaechstesZeichen(text, i))) return true;
    return false;
}

bool IstAsciiBuchstabe(char c) { return (c >= 'a' && c <= 'z') || (c >= 'A' && c <= 'Z'); }

bool IstLaufwerkspfad(std::string_view pfad) { return pfad.size() >= 2 && IstAsciiBuchstabe(pfad[0]) && pfad[1] == ':'; }

const std::string* TextMitglied(const JsonWert& objekt, const char* name) {
    auto it = objekt.find(name);
    if (it == objekt.end() || !it->is_string()) return nullptr;
    return it->get_ptr<const std::string*>();
}

std::optional<std::string> AlsOptional(const std::string* text) {
    if (!text) return std::nullopt;
    return *text;
}

}  // namespace

std::optional<ReinigungsEingabe> Reinigung::Lies(std::optional<std::string_view> text) {
    if (!text || Text::IstLeer(*text)) return std::nullopt;
    std::optional<ReinigungsEingabe> eingabe;
    try {
        eingabe = ModellJson::Lies<std::optional<ReinigungsEingabe>>(*text);
    } catch (const plattform::Fehler&) {
        return std::nullopt;
    }
    if (!eingabe || Pruefe(*eingabe)) return std::nullopt;
    return eingabe;
}

std::optional<std::string> Reinigung::Pruefe(const ReinigungsEingabe& eingabe) {
    if (!eingabe.Ziele || eingabe.Ziele->empty()) return "Keine Ziele.";
    if (eingabe.Ziele->size() > HoechstensZiele) return "Höchstens 100 Ziele je Auftrag.";
    for (std::size_t i = 0; i < eingabe.Ziele->size(); ++i)
        if (auto fehler = ZielFehler((*eingabe.Ziele)[i])) return "Ziel " + std::to_string(i + 1) + ": " + *fehler;
    return std::nullopt;
}

std::optional<std::string> Reinigung::ZielFehler(const std::optional<Reinigungsziel>& ziel) {
    if (!ziel) return "leer.";
    const auto& art = ziel->Art;
    if (art != "worktree" && art != "zweig" && art != "ordner" && art != "datei")
        return "Art muss worktree, zweig, ordner oder datei sein.";
    if (art == "zweig") {
        if (ziel->Pfad) return "Ein Zweig hat keinen Pfad.";
    } else if (!IstAbsolut(ziel->Pfad)) {
        return "Pfad fehlt oder ist nicht absolut.";
    }
    if ((art == "ordner" || art == "datei") && ziel->Zweig) return "Ordner und Dateien haben keinen Zweig.";
    if ((art == "zweig" || ziel->Zweig) && !GueltigerZweig(ziel->Zweig))
        return "Zweig fehlt, ist ungültig oder geschützt (main).";
    return std::nullopt;
}

bool Reinigung::GueltigerZweig(std::optional<std::string_view> zweig) {
    if (!zweig) return false;
    auto laenge = Text::Laenge(*zweig);
    if (laenge < 1 || laenge > 200 || zweig->front() == '-') return false;
    if (!Bauvorschriften::GueltigerStand(std::string(*zweig))) return false;
    for (auto geschuetzt : GeschuetzteZweige)
        if (Text::GleichOhneFall(*zweig, geschuetzt)) return false;
    return true;
}

bool Reinigung::IstAbsolut(std::optional<std::string_view> pfad) {
    if (!pfad) return false;
    auto laenge = Text::Laenge(*pfad);
    if (laenge < 2 || laenge > 1000 || HatSteuerzeichen(*pfad)) return false;
    const auto& p = *pfad;
    bool form = p[0] == '/' || (p.size() >= 3 && IstLaufwerkspfad(p) && (p[2] == '/' || p[2] == '\\'));
    if (!form) return false;
    for (const auto& teil : Teile(p))
        if (teil == ".." || teil == ".") return false;
    return true;
}

std::vector<std::string> Reinigung::Teile(std::string_view pfad) {
    std::vector<std::string> teile;
    std::size_t anfang = 0;
    for (std::size_t i = 0; i <= pfad.size(); ++i) {
        if (i < pfad.size() && pfad[i] != '/' && pfad[i] != '\\') continue;
        if (i > anfang) teile.emplace_back(pfad.substr(anfang, i - anfang));
        anfang = i + 1;
    }
    return teile;
}

bool Reinigung::OhneFall(std::string_view pfad) {
    return IstLaufwerkspfad(pfad) || Bauvorschriften::EigenesSystem() != "linux";
}

std::string Reinigung::Norm(std::string_view pfad) {
    std::string norm(pfad);
    std::replace(norm.begin(), norm.end(), '\\', '/');
    while (!norm.empty() && norm.back() == '/') norm.pop_back();
    if (OhneFall(norm)) norm = Text::Klein(norm);
    if (norm.empty()) norm = "/";
    return norm;
}

bool Reinigung::Unter(std::string_view innen, std::string_view aussen) {
    auto a = Norm(innen);
    auto b = Norm(aussen);
    auto praefix = b == "/" ? b : b + "/";
    return a.compare(0, praefix.size(), praefix) == 0 && a != b;
}

std::optional<std::string> Reinigung::Schutz(std::string_view ziel, const std::vector<std::string>& wurzeln,
                                             const std::vector<std::string>& checkouts, bool marke) {
    if (!IstAbsolut(ziel)) return "Pfad ist nicht absolut.";
    auto teile = Teile(ziel);
    if (teile.size() < 2) return "Die Wurzel eines Laufwerks wird nie gereinigt.";
    for (const auto& teil : teile)
        for (auto geschuetzt : GeschuetzteOrdner)
            if (Text::GleichOhneFall(teil, geschuetzt)) return "Geschützter Ordner (QOV-Ansicht von Ulbo).";
    auto normZiel = Norm(ziel);
    for (const auto& checkout : checkouts) {
        if (Norm(checkout) == normZiel) return "Das ist ein Haupt-Checkout – nie.";
        if (Unter(checkout, ziel)) return "Enthält den Checkout " + checkout + " – nie.";
    }
    if (marke) return std::nullopt;
    for (const auto& wurzel : wurzeln)
        if (Unter(ziel, wurzel)) return std::nullopt;
    return "Liegt ausserhalb der erlaubten Wurzeln; als Testordner anmelden: leere Datei .steuerhof-reinigen "
           "hineinlegen.";
}

std::optional<std::string> Reinigung::Besitz(const Reinigungsziel& ziel, const std::vector<ReinigungsChat>& chats,
                                             std::optional<std::string_view> sitzung) {
    const std::string zweig = ziel.Zweig.value_or("");
    const std::string pfad = ziel.Pfad.value_or("");
    std::string_view praefix;
    auto stuecke = Text::Teile(zweig, '/');
    if (stuecke.size() >= 3 && stuecke[0] == "claude") praefix = stuecke[1];
    const bool mitPraefix = Text::Laenge(praefix) >= 6;

    for (const auto& chat : chats) {
        if (!chat.Aktiv) continue;
        if (sitzung && !sitzung->empty() && chat.Sitzung == *sitzung) continue;
        bool besitzt = (mitPraefix && Text::BeginntOhneFall(chat.Sitzung, praefix)) ||
                       (!zweig.empty() && chat.Zweig && zweig == *chat.Zweig);
        if (!besitzt && !pfad.empty() && chat.Ordner && !chat.Ordner->empty())
            besitzt = Norm(pfad) == Norm(*chat.Ordner) || Unter(*chat.Ordner, pfad);
        if (besitzt) return "gehört Chat " + chat.Kurz() + " (" + chat.Rechner + "), der noch aktiv ist – nie anfassen.";
    }
    return std::nullopt;
}

std::optional<std::string> Reinigung::Besitz(const Reinigungsziel& ziel,
                                             const std::optional<std::vector<ReinigungsChat>>& chats,
                                             std::optional<std::string_view> sitzung) {
    if (!chats) return "Die Chatliste des Projekts liess sich nicht lesen – nie anfassen.";
    return Besitz(ziel, *chats, sitzung);
}

std::optional<std::vector<ReinigungsChat>> Reinigung::ChatsAusJson(std::optional<std::string_view> text) {
    if (!text || Text::IstLeer(*text)) return std::nullopt;
    JsonWert liste;
    try {
        liste = plattform::Json::Lies(*text);
    } catch (const plattform::Fehler&) {
        return std::nullopt;
    }
    if (!liste.is_array()) return std::nullopt;
    std::vector<ReinigungsChat> chats;
    try {
        for (const auto& element : liste) {
            if (element.is_null()) continue;
            // Not a chat entry at all: the list is not what the service sends, so it counts as unread.
            if (!element.is_object()) return std::nullopt;
            auto eintrag = ChatAusElement(element);
            if (!eintrag) continue;
            chats.push_back(ReinigungsChat{.Sitzung = std::move(eintrag->Sitzung),
                                           .Aktiv = eintrag->Zustand != "Beendet",
                                           .Ordner = std::move(eintrag->Ordner),
                                           .Zweig = std::move(eintrag->Zweig),
                                           .Rechner = eintrag->Rechner.value_or("?")});
        }
    } catch (const plattform::UngueltigeDaten&) {
        return std::nullopt;
    }
    return chats;
}

std::optional<Chatlisteneintrag> Reinigung::ChatAusElement(const JsonWert& element) {
    if (!element.is_object()) return std::nullopt;
    const auto streng = [&](const JsonWert& objekt, const char* name) -> std::optional<std::string> {
        auto it = objekt.find(name);
        if (it == objekt.end() || it->is_null()) return std::nullopt;
        if (!it->is_string()) throw plattform::UngueltigeDaten(std::string("Chatliste: \"") + name + "\" ist kein Text.");
        return it->get<std::string>();
    };
    auto chat = element.find("chat");
    if (chat == element.end() || !chat->is_object()) return std::nullopt;
    auto sitzung = streng(*chat, "sitzungsId");
    if (!sitzung || sitzung->empty()) return std::nullopt;
    auto zustand = streng(element, "zustand");
    std::optional<std::string> aufgabe;
    if (auto belegung = element.find("belegung"); belegung != element.end() && !belegung->is_null()) {
        if (!belegung->is_object()) throw plattform::UngueltigeDaten("Chatliste: \"belegung\" ist kein Objekt.");
        aufgabe = AlsOptional(TextMitglied(*belegung, "aufgabe"));
    }
    return Chatlisteneintrag{.Sitzung = std::move(*sitzung),
                             .Zustand = std::move(zustand),
                             .Ordner = AlsOptional(TextMitglied(*chat, "ordner")),
                             .Zweig = AlsOptional(TextMitglied(*chat, "zweig")),
                             .Aufgabe = std::move(aufgabe),
                             .Rechner = AlsOptional(TextMitglied(*chat, "rechner"))};
}

std::optional<Dauer> Reinigung::Abstand(std::int32_t versuch, Dauer gewartet) {
    using namespace std::chrono;
    Dauer abstand = versuch <= 1 ? Dauer(minutes(1)) : versuch == 2 ? Dauer(minutes(5))
                                                    : versuch == 3 ? Dauer(minutes(30))
                                                                   : Dauer(hours(1));
    if (gewartet + abstand > LaengsteWartezeit) return std::nullopt;
    return abstand;
}

}  // namespace orvane::modell
