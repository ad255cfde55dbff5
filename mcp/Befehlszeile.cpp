/*
 * Runs a single tool from the terminal, with arguments written as key=value. LaufeAsync decides by
 * the words given: none lists the tools, an unknown name is refused, a help word prints HilfeText,
 * and anything else goes through Argumente and Wert into one JSON object that is handed to the
 * tool's Lauf. The return value is 0 for a list, a help text or a completed run, and 2 for an
 * unknown tool or unusable arguments. The help texts are built from each tool's JSON schema.
 */
#include "mcp/Befehlszeile.h"

#include <algorithm>

#include "plattform/Fehler.h"
#include "plattform/Text.h"

namespace orvane::mcp {

using plattform::JsonWert;

namespace {

// The pointer leads into the tool's own schema and is valid only as long as the tool is. Null
// means that the schema has no usable list of fields.
const JsonWert* Eigenschaften(const Werkzeug& werkzeug) {
    if (!werkzeug.Schema.is_object()) return nullptr;
    const auto stelle = werkzeug.Schema.find("properties");
    if (stelle == werkzeug.Schema.end() || !stelle->is_object()) return nullptr;
    return &*stelle;
}

bool IstPflicht(const Werkzeug& werkzeug, const std::string& name) {
    if (!werkzeug.Schema.is_object()) return false;
    const auto pflicht = werkzeug.Schema.find("required");
    if (pflicht == werkzeug.Schema.end() || !pflicht->is_array()) return false;
    return std::any_of(pflicht->begin(), pflicht->end(),
                       [&](const JsonWert& e) { return e.is_string() && e.get_ref<const std::string&>() == name; });
}

void Zeile(std::ostream& aus, std::string_view text) {
    aus << text << '\n';
    aus.flush();
}

}  // namespace

bool Befehlszeile::IstHilfewort(std::string_view wort) {
    return wort == "--hilfe" || wort == "--help" || wort == "-h" || wort == "hilfe" || wort == "?";
}

int Befehlszeile::LaufeAsync(const std::vector<Werkzeug>& werkzeuge, const std::vector<std::string>& rest,
                             std::ostream& aus, std::stop_token stop) {
    if (rest.empty()) {
        Zeile(aus, "Aufruf: orvane-steuerhof-mcp werkzeug <name> [schluessel=wert …]. Werkzeuge:");
        std::vector<const Werkzeug*> sortiert;
        // Sorting pointers leaves the caller's vector in its order and copies no tool.
        for (const auto& w : werkzeuge) sortiert.push_back(&w);
        std::stable_sort(sortiert.begin(), sortiert.end(),
                         [](const Werkzeug* a, const Werkzeug* b) { return a->Name < b->Name; });
        for (const auto* w : sortiert) {
            std::string zeile = "  " + w->Name;
            if (const auto* eigenschaften = Eigenschaften(*w); eigenschaften && !eigenschaften->empty()) {
                zeile += " (";
                bool erstes = true;
                for (const auto& [name, _] : eigenschaften->items()) {
                    if (!erstes) zeile.push_back(' ');
                    erstes = false;
                    zeile += name;
                }
                zeile += ")";
            }
            zeile += ": " + Kurz(w->Beschreibung);
            Zeile(aus, zeile);
        }
        Zeile(aus, "Felder, Format und Beispiel eines Werkzeugs: orvane-steuerhof-mcp werkzeug <name> --hilfe");
        return 0;
    }

    const auto& name = rest.front();
    const auto werkzeug =
        std::find_if(werkzeuge.begin(), werkzeuge.end(), [&](const Werkzeug& w) { return w.Name == name; });
    if (werkzeug == werkzeuge.end()) {
        Zeile(aus, "Kein Werkzeug „" + name + "“ – orvane-steuerhof-mcp werkzeug listet alle.");
        return 2;
    }
    const std::vector<std::string> paare(rest.begin() + 1, rest.end());
    // A help word anywhere behind the name wins, and it is looked for before the pairs are read,
    // so it also works next to a malformed argument. Only the whole word counts: text=hilfe is an
    // ordinary value.
    if (std::any_of(paare.begin(), paare.end(), [](const std::string& p) { return IstHilfewort(p); })) {
        Zeile(aus, HilfeText(*werkzeug));
        return 0;
    }
    const auto argumente = Argumente(paare);
    if (!argumente) {
        Zeile(aus, "Argumente als schluessel=wert, z. B. produkt=Seitwerk fassung=2.58.1. Felder: "
                   "orvane-steuerhof-mcp werkzeug " +
                       werkzeug->Name + " --hilfe");
        return 2;
    }
    if (!werkzeug->Lauf) throw plattform::UngueltigeOperation("Das Werkzeug " + werkzeug->Name + " hat keinen Ablauf.");
    // The 0 below says only that Lauf returned; what it reports is in the text.
    Zeile(aus, werkzeug->Lauf(*argumente, stop));
    return 0;
}

std::optional<JsonWert> Befehlszeile::Argumente(const std::vector<std::string>& paare) {
    JsonWert objekt = JsonWert::object();
    for (const auto& paar : paare) {
        const auto gleich = paar.find('=');
        // The first "=" separates, so filter=a=b gives the key "filter" and the value "a=b". An
        // empty value is allowed, an empty key is not, and one bad pair rejects the whole call.
        if (gleich == std::string::npos || gleich == 0) return std::nullopt;
        const auto schluessel = paar.substr(0, gleich);
        auto wert = Wert(std::string_view(paar).substr(gleich + 1));
        const auto stelle = objekt.find(schluessel);
        if (stelle == objekt.end()) {
            objekt[schluessel] = std::move(wert);
            continue;
        }
        // A repeated key collects its values in a list: a=x a=y becomes ["x","y"].
        if (!stelle->is_array()) *stelle = JsonWert::array({*stelle});
        // A list is joined on entry by entry and not nested: a=x a=[2,3] becomes ["x",2,3].
        if (wert.is_array()) {
            for (auto& eintrag : wert) stelle->push_back(std::move(eintrag));
        } else {
            stelle->push_back(std::move(wert));
        }
    }
    return objekt;
}

// Only true, false and bracketed JSON get a type of their own. Numbers stay text, so zeilen=200
// arrives as "200" and a version such as 2.58.1 is kept as written.
JsonWert Befehlszeile::Wert(std::string_view text) {
    if (text == "true") return true;
    if (text == "false") return false;
    // The trimmed copy serves only the bracket test and the parser; a value that stays text keeps
    // its blanks.
    const auto getrimmt = plattform::Text::Getrimmt(text);
    if (getrimmt.size() >= 2 && ((getrimmt.front() == '[' && getrimmt.back() == ']') ||
                                 (getrimmt.front() == '{' && getrimmt.back() == '}'))) {
        try {
            return plattform::Json::Lies(getrimmt);
        } catch (const plattform::JsonFehler&) {
            // Not JSON after all: the text as it stands.
        }
    }
    return std::string(text);
}

std::string Befehlszeile::HilfeText(const Werkzeug& werkzeug) {
    std::string text = werkzeug.Name + ": " + werkzeug.Beschreibung;
    const auto* eigenschaften = Eigenschaften(werkzeug);
    if (eigenschaften == nullptr || eigenschaften->empty()) return text;
    text += "\nFelder (schluessel=wert; Listen: wert1,wert2 oder Schlüssel mehrfach oder JSON ['…','…']):";
    for (const auto& [name, eigenschaft] : eigenschaften->items()) {
        std::string art = "text";
        std::string beschreibung;
        if (eigenschaft.is_object()) {
            const auto typ = eigenschaft.find("type");
            // A type that is not a single name, such as the list ["string","null"], is shown as
            // its JSON text.
            if (typ != eigenschaft.end()) art = typ->is_string() ? typ->get<std::string>() : typ->dump();
            const auto b = eigenschaft.find("description");
            if (b != eigenschaft.end() && b->is_string()) beschreibung = b->get<std::string>();
        }
        text += "\n  " + name + " (" + art + (IstPflicht(werkzeug, name) ? ", Pflicht" : "") + ")";
        if (!beschreibung.empty()) text += ": " + beschreibung;
    }
    return text;
}

// Cuts after the first sentence and keeps its full stop: "Zeigt alles. Ohne Felder." becomes
// "Zeigt alles." A dot without a blank behind it, as in 2.58.1, does not end the sentence.
std::string Befehlszeile::Kurz(std::string_view text) {
    const auto stelle = text.find(". ", 1);
    if (stelle == std::string_view::npos) return std::string(text);
    return std::string(text.substr(0, stelle + 1));
}

}  // namespace orvane::mcp
