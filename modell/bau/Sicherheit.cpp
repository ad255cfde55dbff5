/*
 * Turns an agent's free-text answer into bounded findings, blackens secrets in texts and counts
 * changed paths per top-level folder. Nothing is kept between calls except the compiled patterns,
 * each built on first use. Befunde reads line by line and gathers raw fields in an OffenerBefund;
 * Abgeschlossen then makes the Befund from it, with Bereinigt and GueltigerPfad deciding which
 * file entries count. In Schwaerzen each rule works on the result of the one before, and the last
 * rule is applied by hand because each of its matches needs a further check.
 */
#include "modell/bau/Sicherheit.h"

#include <algorithm>
#include <map>

#include "modell/bau/Marken.h"
#include "plattform/Regex.h"
#include "plattform/Text.h"

namespace orvane::modell {

using plattform::Regex;
using plattform::Text;

namespace {

constexpr std::size_t HoechstensTitel = 150;
constexpr std::size_t HoechstensBeschreibung = 4000;

// The mark comes on top of the limit: a title of 200 characters is cut to its first 150 and then
// gets " …", so a capped text is slightly longer than `hoechstens`.
std::string Gekappt(std::string_view text, std::size_t hoechstens) {
    if (Text::Laenge(text) <= hoechstens) return std::string(text);
    return std::string(Text::Anfang(text, hoechstens)) + " …";
}

// A finding whose block is still being read. Nothing in it is checked or shortened yet;
// Abgeschlossen does both.
struct OffenerBefund {
    std::string Titel{};
    std::optional<std::string> Schwere{};
    // As written, each trimmed.
    std::vector<std::string> Eintraege{};
    // Also the parser's state: while null, lines are read as fields; once set, they are read as
    // description.
    std::optional<std::string> Beschreibung{};
};

// A file entry as the agent wrote it, made into a relative path: backticks around it dropped,
// "\" turned into "/", a line number after ":" cut off.
std::string Bereinigt(std::string_view eintrag) {
    auto e = Text::Getrimmt(eintrag);
    if (e.starts_with('`') || e.ends_with('`')) {
        auto anfang = e.find_first_not_of('`');
        // An entry made of backticks alone becomes empty here and is later refused by
        // GueltigerPfad.
        e = anfang == std::string_view::npos ? std::string_view() : e.substr(anfang, e.find_last_not_of('`') - anfang + 1);
    }
    std::string pfad(e);
    std::replace(pfad.begin(), pfad.end(), '\\', '/');
    // "src/a.cpp:12" becomes "src/a.cpp". A colon in first place is left standing, so ":12" is
    // refused as a path instead of turning into an empty one.
    auto doppelpunkt = pfad.find(':');
    if (doppelpunkt != std::string::npos && doppelpunkt > 0) pfad.resize(doppelpunkt);
    return pfad;
}

// Entries that are no valid path, or repeat one, are missing from Dateien but still appear under
// "Stellen: " as written. So "a.cpp:3, a.cpp:9" gives the single file a.cpp, while the description
// keeps both line numbers.
Befund Abgeschlossen(const OffenerBefund& offen) {
    std::vector<std::string> dateien;
    for (const auto& eintrag : offen.Eintraege) {
        auto pfad = Bereinigt(eintrag);
        // Duplicates are compared after cleaning, since two entries may differ only in line number
        // or slashes.
        if (!Sicherheit::GueltigerPfad(pfad) || std::find(dateien.begin(), dateien.end(), pfad) != dateien.end())
            continue;
        dateien.push_back(std::move(pfad));
        if (dateien.size() == Sicherheit::HoechstensDateien) break;
    }

    std::string beschreibung(Text::Getrimmt(offen.Beschreibung.value_or("")));
    if (!offen.Eintraege.empty()) {
        if (!beschreibung.empty()) beschreibung += '\n';
        beschreibung += "Stellen: ";
        for (std::size_t i = 0; i < offen.Eintraege.size(); ++i) {
            if (i > 0) beschreibung += ", ";
            beschreibung += offen.Eintraege[i];
        }
    }
    // Reached with an empty text only if there was neither a description nor a file entry; the
    // title then stands in, so that the description is not blank.
    if (beschreibung.empty()) beschreibung = offen.Titel;

    const auto& schweren = Sicherheit::Schweren;
    // Befunde has already lower-cased the value, so an exact comparison is enough. A missing or
    // unknown severity becomes "mittel".
    bool bekannt = offen.Schwere && std::find(schweren.begin(), schweren.end(), *offen.Schwere) != schweren.end();
    return Befund{.Titel = Gekappt(offen.Titel, HoechstensTitel),
                  .Schwere = bekannt ? *offen.Schwere : std::string("mittel"),
                  .Dateien = ListeVon(std::move(dateien)),
                  .Beschreibung = Gekappt(beschreibung, HoechstensBeschreibung)};
}

// The ranges are C0, DEL and C1.
bool IstSteuerzeichen(char32_t z) { return z < 0x20 || (z >= 0x7F && z <= 0x9F); }

// ---- Redaction ----

const Regex& PrivaterSchluessel() {
    // Up to the nearest end line of any private key, else to the end of the text (a final line
    // feed stays).
    static const Regex muster(R"(-----BEGIN [A-Z0-9 ]*PRIVATE KEY-----(?:.*?-----END [A-Z0-9 ]*PRIVATE KEY-----|.*?(?=\n?\z)))",
                              Regex::Optionen{.PunktAlles = true});
    return muster;
}

// The word boundary in front keeps a prefix inside a longer word from matching: the "sk-" in
// "task-" does not start a token. Letter case counts here.
const Regex& Zugangsmarke() {
    static const Regex muster(
        R"(\b(?:)"
        R"(gh[pousr]_[A-Za-z0-9]{20,})"              // GitHub classic tokens
        R"(|github_pat_[A-Za-z0-9_]{20,})"           // GitHub fine-grained tokens
        R"(|sk-(?:ant-|proj-)?[A-Za-z0-9_-]{16,})"   // OpenAI and Anthropic keys
        R"(|(?:AKIA|ASIA)[A-Z0-9]{16})"              // AWS access key identifiers
        R"(|xox[bpars]-[A-Za-z0-9-]{10,})"           // Slack tokens
        R"(|AIza[A-Za-z0-9_-]{30,})"                 // Google API keys
        R"(|glpat-[A-Za-z0-9_-]{16,})"               // GitLab personal access tokens
        R"(|eyJ[A-Za-z0-9_-]{8,}\.[A-Za-z0-9_-]{8,}\.[A-Za-z0-9_-]{8,})"  // JSON Web Tokens
        R"())");
    return muster;
}

// The name and its separator are captured as `schluessel` so that the replacement can put them
// back. The value is a quoted text or a bare run of at least four characters, ending at white
// space, a comma, a semicolon or a quote. Quotes belong to the match and vanish with the value.
const Regex& BenanntesGeheimnis() {
    static const Regex muster(
        R"((?<schluessel>\b(?:password|passwort|kennwort|passwd|pwd|secret|geheimnis|token|apikey|connectionstring)"
        R"(|api[_-]?key|access[_-]?key|client[_-]?secret|private[_-]?key)\b["']?\s*[:=]\s*))"
        R"((?:"[^"\r\n]*"|'[^'\r\n]*'|[^\s,;"']{4,}))",
        Regex::Optionen{.GrossKleinEgal = true});
    return muster;
}

// The lookbehind lets a match begin only where a run begins, not in its middle. Up to two "=" of
// Base64 padding are taken along.
const Regex& ZufallsLauf() {
    static const Regex muster(R"((?<![A-Za-z0-9+/_-])[A-Za-z0-9+/_-]{40,}={0,2})");
    return muster;
}

// Keeps long but harmless runs readable: a 40-digit lower-case hexadecimal commit id has no
// capital letter and therefore stays.
bool SiehtZufaelligAus(std::string_view lauf) {
    bool ziffer = false, gross = false, klein = false;
    for (char c : lauf) {
        ziffer |= c >= '0' && c <= '9';
        gross |= c >= 'A' && c <= 'Z';
        klein |= c >= 'a' && c <= 'z';
    }
    return ziffer && gross && klein;
}

}  // namespace

std::string Sicherheit::Commitnachricht(const ReviewAuftrag& auftrag, std::int64_t lauf) {
    return auftrag.Kennung + ": Sicherheitskorrektur\n\nsecurity-fix · Lauf " + std::to_string(lauf) + "\n";
}

// Null, or an answer without a "Befund:" line, gives an empty list. Lines outside a block are
// ignored.
std::vector<Befund> Sicherheit::Befunde(std::optional<std::string_view> antwort) {
    std::string text(antwort.value_or(std::string_view()));
    text.erase(std::remove(text.begin(), text.end(), '\r'), text.end());

    std::vector<Befund> befunde;
    std::optional<OffenerBefund> offen;
    // Beyond the tenth finding the block is dropped, yet `offen` is still reset so that its lines
    // do not run into the next one.
    auto schliesse = [&] {
        if (offen && befunde.size() < HoechstensBefunde) befunde.push_back(Abgeschlossen(*offen));
        offen.reset();
    };
    for (auto zeile : Text::Teile(text, '\n')) {
        auto getrimmt = Text::Getrimmt(zeile);
        // Tested before everything else, so a title line also ends a description that has no
        // "---". The last block is closed after the loop.
        if (auto titel = Marken::Nach(getrimmt, "befund:")) {
            schliesse();
            offen = OffenerBefund{.Titel = std::string(*titel)};
            continue;
        }
        if (!offen) continue;
        // Until the description starts, the fields may come in any order: a repeated severity
        // replaces the earlier one, repeated file lines add up, and unknown lines are skipped.
        if (!offen->Beschreibung) {
            if (auto schwere = Marken::Nach(getrimmt, "schwere:")) {
                offen->Schwere = Text::Klein(*schwere);
            } else if (auto dateien = Marken::Nach(getrimmt, "dateien:")) {
                for (auto eintrag : Text::Teile(*dateien, ','))
                    if (auto e = Text::Getrimmt(eintrag); !e.empty()) offen->Eintraege.emplace_back(e);
            } else if (auto beschreibung = Marken::NachAuchLeer(getrimmt, "beschreibung:")) {
                // From here on lines are appended with their indentation kept, until "---" or the
                // next title.
                offen->Beschreibung = std::string(*beschreibung);
            }
        } else if (getrimmt == "---") {
            schliesse();
        } else {
            *offen->Beschreibung += '\n';
            *offen->Beschreibung += Text::EndeGetrimmt(zeile);
        }
    }
    schliesse();
    return befunde;
}

bool Sicherheit::GueltigerPfad(std::string_view pfad) {
    auto laenge = Text::Laenge(pfad);
    // The length test must come first, because front() on an empty view is undefined.
    if (laenge < 1 || laenge > 300 || pfad.front() == '-' || pfad.front() == '/') return false;
    if (pfad.find(':') != std::string_view::npos) return false;
    // Only a whole segment ".." is refused: "a/../b" fails, "a..b/c" passes.
    for (auto teil : Text::Teile(pfad, '/'))
        if (teil == "..") return false;
    // There is no increment in the loop header: NaechstesZeichen moves `i` past the character it
    // decodes.
    for (std::size_t i = 0; i < pfad.size();) {
        auto zeichen = Text::NaechstesZeichen(pfad, i);
        if (IstSteuerzeichen(zeichen) || Text::IstLeerraum(zeichen)) return false;
    }
    return true;
}

std::string Sicherheit::Schwaerzen(std::optional<std::string_view> text) {
    if (!text) return {};
    if (text->empty()) return std::string(*text);
    const std::string marke(Marke);
    // Key blocks go first, so that they are replaced whole while their begin and end lines are
    // still intact.
    auto ergebnis = PrivaterSchluessel().Ersetze(*text, marke);
    ergebnis = Zugangsmarke().Ersetze(ergebnis, marke);
    ergebnis = BenanntesGeheimnis().Ersetze(ergebnis, "${schluessel}" + marke);

    std::string aus;
    std::size_t bis = 0;
    // The positions refer to `ergebnis`, so the output is built in a second string. `bis` is the
    // end of the last replaced run; a run that is passed over stays in the stretch copied next.
    for (const auto& treffer : ZufallsLauf().AlleTreffer(ergebnis)) {
        if (!SiehtZufaelligAus(treffer.Text())) continue;
        aus.append(ergebnis, bis, treffer.Anfang() - bis);
        aus += marke;
        bis = treffer.Ende();
    }
    aus.append(ergebnis, bis);
    return aus;
}

// "src/a", "src\b", "docs/c", ".github/x" and "README" give docs 1 and src 2. A path listed twice
// counts twice.
std::vector<BereichAenderung> Sicherheit::Bereiche(const std::vector<std::string>& pfade) {
    // The map's key order is what sorts the result by name.
    std::map<std::string, std::int32_t> anzahlen;
    for (const auto& roh : pfade) {
        std::string pfad = roh;
        std::replace(pfad.begin(), pfad.end(), '\\', '/');
        auto strich = pfad.find('/');
        if (strich == std::string::npos || strich == 0) continue;
        auto bereich = pfad.substr(0, strich);
        if (bereich.starts_with('.')) continue;
        ++anzahlen[bereich];
    }
    std::vector<BereichAenderung> bereiche;
    for (auto& [bereich, anzahl] : anzahlen) bereiche.push_back({.Bereich = bereich, .Anzahl = anzahl});
    return bereiche;
}

}  // namespace orvane::modell
