#include "kunde/HelferEinstellungen.h"

#include <unistd.h>

#include <algorithm>
#include <cctype>
#include <optional>
#include <string>

#include "modell/ModellJson.h"
#include "modell/bau/Bauvorschrift.h"
#include "modell/bau/Fremdisolation.h"
#include "plattform/Datei.h"
#include "plattform/Fehler.h"
#include "plattform/Http.h"
#include "plattform/Ordner.h"
#include "plattform/Text.h"
#include "plattform/Zugriffsrechte.h"

namespace orvane::kunde {

using plattform::Text;

namespace {

std::string Maschinenname() {
    char name[256] = {};
    if (::gethostname(name, sizeof name - 1) != 0) return "localhost";
    return name;
}

// An absolute address: a scheme of letters, digits, "+", "-" and ".", then "://" and a host.
std::optional<std::string> Schema(std::string_view adresse) {
    auto trenner = adresse.find("://");
    if (trenner == std::string_view::npos || trenner == 0) return std::nullopt;
    auto schema = adresse.substr(0, trenner);
    if (!std::isalpha(static_cast<unsigned char>(schema[0]))) return std::nullopt;
    for (char c : schema)
        if (!std::isalnum(static_cast<unsigned char>(c)) && c != '+' && c != '-' && c != '.') return std::nullopt;
    auto rest = adresse.substr(trenner + 3);
    if (rest.empty() || rest[0] == '/' || rest[0] == '?' || rest[0] == '#') return std::nullopt;
    for (char c : rest)
        if (static_cast<unsigned char>(c) <= ' ') return std::nullopt;
    return Text::Klein(schema);
}

// Whether the service client takes the address as its base: what passes here cannot stop a
// program later, when the client is built from the settings.
bool NimmtDerKunde(const std::string& adresse) {
    try {
        plattform::Http probe(adresse);
        return true;
    } catch (const plattform::ArgumentFehler&) {
        return false;
    }
}

// Only the syntax, with no document built; the first error stops it.
struct Syntaxpruefer {
    std::optional<std::size_t> stelle;

    bool null() { return true; }
    bool boolean(bool) { return true; }
    bool number_integer(plattform::JsonWert::number_integer_t) { return true; }
    bool number_unsigned(plattform::JsonWert::number_unsigned_t) { return true; }
    bool number_float(plattform::JsonWert::number_float_t, const std::string&) { return true; }
    bool string(std::string&) { return true; }
    bool binary(plattform::JsonWert::binary_t&) { return true; }
    bool start_object(std::size_t) { return true; }
    bool key(std::string&) { return true; }
    bool end_object() { return true; }
    bool start_array(std::size_t) { return true; }
    bool end_array() { return true; }
    bool parse_error(std::size_t position, const std::string&, const nlohmann::json::exception&) {
        stelle = position;
        return false;
    }
};

// The file holds the service's key, and the JSON reader's message quotes the text it stopped in,
// which after a broken key string is the key: a syntax error is told by its place alone, line and
// column (in bytes, from 1) of the byte the reader stopped at.
void PruefeSyntax(std::string_view text, const std::string& pfad) {
    Syntaxpruefer pruefer;
    if (plattform::JsonWert::sax_parse(text.begin(), text.end(), &pruefer, nlohmann::json::input_format_t::json, true,
                                       false))
        return;
    const auto stelle = std::min(pruefer.stelle.value_or(text.size()), text.size());
    const auto ende = stelle == 0 ? 0 : stelle - 1;
    std::size_t zeile = 1;
    std::size_t anfang = 0;
    for (std::size_t i = 0; i < ende; ++i)
        if (text[i] == '\n') {
            ++zeile;
            anfang = i + 1;
        }
    throw plattform::JsonFehler(pfad + ": kein gültiges JSON (Zeile " + std::to_string(zeile) + ", Spalte " +
                                std::to_string(ende - anfang + 1) + ").");
}

}  // namespace

std::string HelferEinstellungen::RechnerName() const {
    return Text::IstNullOderLeer(Rechner) ? Maschinenname() : *Rechner;
}

bool HelferEinstellungen::BautFremdIsoliert() const { return modell::Fremdisolation::Arten(FremdIsoliert).contains("docker"); }

bool HelferEinstellungen::BautFremdMacos() const { return modell::Fremdisolation::Arten(FremdIsoliert).contains("macos"); }

bool HelferEinstellungen::Passt(std::string_view muster, std::string_view name) {
    if (!muster.empty() && muster.back() == '*') {
        if (muster.size() == 1) return false;
        return name.starts_with(muster.substr(0, muster.size() - 1));
    }
    return muster == name;
}

bool HelferEinstellungen::DarfBauen(std::string_view vorschrift) const {
    if (!Bauen || Bauen->is_null()) return false;
    if (Bauen->is_string()) return Bauen->get_ref<const std::string&>() == "alle";
    if (!Bauen->is_array()) return false;
    for (const auto& muster : *Bauen)
        if (muster.is_string() && Passt(muster.get_ref<const std::string&>(), vorschrift)) return true;
    return false;
}

bool HelferEinstellungen::DarfBauen(const modell::Bauvorschrift& vorschrift) const {
    if (DarfBauen(vorschrift.Name)) return true;
    if (vorschrift.FreigabeWie)
        for (const auto& name : *vorschrift.FreigabeWie)
            if (DarfBauen(name)) return true;
    return false;
}

std::vector<std::string> HelferEinstellungen::RepoOrdnerInFolge() const {
    std::vector<std::string> ordner;
    for (auto& [projekt, pfad] : ReposInFolge()) ordner.push_back(std::move(pfad));
    return ordner;
}

std::vector<std::pair<std::string, std::string>> HelferEinstellungen::ReposInFolge() const {
    std::vector<std::pair<std::string, std::string>> repos;
    if (!Repos) return repos;
    if (ReposFolge) {
        for (const auto& projekt : *ReposFolge)
            if (auto it = Repos->find(projekt); it != Repos->end()) repos.emplace_back(it->first, it->second);
    } else {
        for (const auto& [projekt, pfad] : *Repos) repos.emplace_back(projekt, pfad);
    }
    return repos;
}

std::filesystem::path HelferEinstellungen::Ordner() {
    return plattform::Ordner::Anwendungsdaten() / "Orvane" / "Steuerhof";
}

HelferEinstellungen HelferEinstellungen::Lies(const std::filesystem::path& datei) {
    const std::string pfad = datei.string();
    // The file holds the service's access key: written by hand under a loose umask, other
    // accounts could read it (it is narrowed, and a line says so), and one that others can
    // change, or whose folder they can, is not this operator's. What is read is what was checked.
    auto text = plattform::Zugriffsrechte::LiesGeheim(datei);
    if (!text)
        throw plattform::EinAusgabeFehler("Einstellungen fehlen: " + pfad + " (siehe Steuerhof/docs/betrieb.md)");
    return AusText(*text, pfad);
}

HelferEinstellungen HelferEinstellungen::AusText(std::string_view text, const std::string& pfad) {
    if (text.starts_with("\xEF\xBB\xBF")) text.remove_prefix(3);
    PruefeSyntax(text, pfad);
    auto gelesen = modell::ModellJson::Lies<std::optional<HelferEinstellungen>>(text);
    if (!gelesen) throw plattform::UngueltigeDaten(pfad + " ist leer.");
    auto schema = Schema(gelesen->Dienst);
    if (!schema || (*schema != "http" && *schema != "https") || !NimmtDerKunde(gelesen->Dienst))
        throw plattform::UngueltigeDaten(pfad + ": \"dienst\" muss eine http(s)-Adresse sein.");
    if (Text::IstLeer(gelesen->Schluessel)) throw plattform::UngueltigeDaten(pfad + ": \"schluessel\" fehlt.");
    if (gelesen->Repos) {
        // The document keeps the members' order; the record's map does not.
        auto dokument = plattform::Json::Lies(text);
        std::vector<std::string> folge;
        for (const auto& [projekt, ordner] : dokument["repos"].items())
            if (std::find(folge.begin(), folge.end(), projekt) == folge.end()) folge.push_back(projekt);
        gelesen->ReposFolge = modell::ListeVon(std::move(folge));
    }
    return *gelesen;
}

}  // namespace orvane::kunde
