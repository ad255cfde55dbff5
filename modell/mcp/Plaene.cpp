#include "modell/mcp/Plaene.h"

#include "plattform/Regex.h"
#include "plattform/Text.h"

namespace orvane::modell {

using plattform::Regex;
using plattform::Text;

namespace {

const Regex& Ueberschrift() {
    static const Regex muster(R"(^(?:Plan|Etappe|Meilenstein)\s+([^\s:]+?):?(?:\s+im\s+Einzelnen\b)?(?=\s|:|$)(.*)$)",
                              {.GrossKleinEgal = true});
    return muster;
}

const Regex& ImEinzelnen() {
    static const Regex muster(R"(^im\s+Einzelnen\b)", {.GrossKleinEgal = true});
    return muster;
}

const Regex& Artwort() {
    static const Regex muster(R"(^(?:Plan|Etappe|Meilenstein)\s+)", {.GrossKleinEgal = true});
    return muster;
}

// At most `hoechstens` characters; longer texts are cut to one less, trailing blanks dropped, "…".
std::string Gekuerzt(std::string_view text, std::size_t hoechstens) {
    if (Text::Laenge(text) <= hoechstens) return std::string(text);
    return std::string(Text::EndeGetrimmt(Text::Anfang(text, hoechstens - 1))) + "…";
}

}  // namespace

std::optional<std::string> Plaene::NameAusUeberschrift(std::string_view ueberschrift, std::string_view etappe) {
    std::string ohne;
    for (char z : ueberschrift)
        if (z != '`') ohne.push_back(z);
    std::string kopf(Text::Getrimmt(ohne));
    std::string rest;
    auto treffer = Ueberschrift().Ganz(kopf);
    std::string kennung = treffer ? std::string(*treffer->Gruppe(1)) : "";
    if (treffer && (kennung == etappe || "M" + kennung == etappe)) {
        rest = std::string(treffer->Gruppe(2).value_or(""));
    } else if (!etappe.empty() && kopf.size() > etappe.size() && kopf.starts_with(etappe) &&
               (kopf[etappe.size()] == ' ' || kopf[etappe.size()] == ':')) {
        rest = kopf.substr(etappe.size());
    } else {
        return std::nullopt;
    }

    std::string_view r = Text::Getrimmt(rest);
    while (true) {
        if (r.starts_with(":") || r.starts_with("-") || r.starts_with("·")) r.remove_prefix(r.starts_with("·") ? 2 : 1);
        else if (r.starts_with("–")) r.remove_prefix(3);
        else break;
    }
    r = Text::Getrimmt(r);
    std::string name(r);
    if (auto im = ImEinzelnen().Suche(name)) name = std::string(Text::Getrimmt(std::string_view(name).substr(im->Ende())));
    if (name.size() >= 2 && name.front() == '(' && name.back() == ')') {
        name = std::string(Text::Getrimmt(std::string_view(name).substr(1, name.size() - 2)));
    } else if (std::size_t klammer = name.find(" ("); klammer != std::string::npos && klammer > 0) {
        name = std::string(Text::Getrimmt(std::string_view(name).substr(0, klammer)));
    }
    if (name.empty() || name == etappe) return std::nullopt;
    return Gekuerzt(name, 60);
}

std::optional<std::string> Plaene::Etappenname(std::string_view etappe, const std::vector<Aufgabe>& aufgaben) {
    constexpr std::string_view Strich = " – ";
    for (const Aufgabe& a : aufgaben) {
        if (!a.Verweis) continue;
        std::size_t pos = a.Verweis->find(Strich);
        if (pos == std::string::npos) continue;
        if (auto name = NameAusUeberschrift(Text::Getrimmt(std::string_view(*a.Verweis).substr(pos + Strich.size())),
                                            etappe))
            return name;
    }
    return std::nullopt;
}

bool Plaene::IstName(std::string_view text) {
    std::size_t buchstaben = 0;
    bool klein = false;
    for (std::size_t pos = 0; pos < text.size();) {
        char32_t z = Text::NaechstesZeichen(text, pos);
        if (Text::Gross(z) != Text::Klein(z)) {
            ++buchstaben;
            if (Text::Klein(z) == z) klein = true;
        }
    }
    return buchstaben > 4 && klein;
}

bool Plaene::NurKennung(std::optional<std::string_view> text, std::string_view etappe) {
    if (!text || Text::IstLeer(*text)) return true;
    std::string_view t = Text::Getrimmt(*text);
    if (Text::GleichOhneFall(t, etappe)) return true;
    std::string_view ohne = t;
    if (auto art = Artwort().Suche(t)) ohne = t.substr(art->Ende());
    return Text::GleichOhneFall(ohne, etappe) || "M" + std::string(ohne) == etappe;
}

Plaene::Benennung Plaene::Benenne(std::string_view etappe, std::optional<std::string_view> titel,
                                  std::optional<std::string_view> beschreibung, const std::vector<Aufgabe>& aufgaben) {
    std::string stufe(etappe);
    if (!NurKennung(titel, etappe)) return {std::string(Text::Getrimmt(*titel)), beschreibung ? std::optional<std::string>(*beschreibung) : std::nullopt};
    if (IstName(etappe)) return {stufe, beschreibung ? std::optional<std::string>(*beschreibung) : std::nullopt};
    std::vector<std::string> zeilen;
    for (std::string_view z : Text::Teile(beschreibung.value_or(""), '\n'))
        if (!Text::Getrimmt(z).empty()) zeilen.emplace_back(Text::Getrimmt(z));
    if (!zeilen.empty()) {
        std::optional<std::string> weiter;
        for (std::size_t i = 1; i < zeilen.size(); ++i) weiter = (weiter ? *weiter + "\n" : "") + zeilen[i];
        return {stufe + " " + zeilen.front(), weiter};
    }
    if (auto name = Etappenname(etappe, aufgaben)) return {stufe + " " + *name, std::nullopt};
    if (aufgaben.empty()) return {stufe, std::nullopt, true};
    return {stufe + " " + Gekuerzt(aufgaben.front().Titel, 40), std::nullopt, true};
}

}  // namespace orvane::modell
