/*
 * Turns an AI's answer into proposals in one pass over its lines, with at most one block open at a
 * time. A ticket line closes the block before it and opens the next, and the lines between fill
 * the open one. A closed block becomes a proposal only if it has a title and a description.
 * Unreadable numbers and missing fields fall back to defaults, so one bad line does not cost the
 * whole answer.
 */
#include "modell/arbeit/Zerlegungen.h"

#include <algorithm>
#include <limits>

#include "plattform/Text.h"

namespace orvane::modell {

using plattform::Text;

namespace {

char KleinAscii(char c) { return c >= 'A' && c <= 'Z' ? static_cast<char>(c + ('a' - 'A')) : c; }

// The keyword at the start of the line, its letters in any ASCII case; everything else exact.
bool BeginntMit(std::string_view zeile, std::string_view wort) {
    if (zeile.size() < wort.size()) return false;
    // The keyword must be passed in lower case, since only the line's letters are lowered.
    for (std::size_t i = 0; i < wort.size(); ++i)
        if (KleinAscii(zeile[i]) != wort[i]) return false;
    return true;
}

std::optional<std::int32_t> LiesNummer(std::string_view text) {
    std::size_t i = 0;
    bool negativ = false;
    if (i < text.size() && (text[i] == '+' || text[i] == '-')) negativ = text[i++] == '-';
    if (i == text.size()) return std::nullopt;
    std::int64_t wert = 0;
    for (; i < text.size(); ++i) {
        if (text[i] < '0' || text[i] > '9') return std::nullopt;
        wert = wert * 10 + (text[i] - '0');
        // The bound is one above the largest 32-bit value so that -2147483648 still gets through;
        // without the minus, 2147483648 is turned down after the loop. Checking at each digit also
        // keeps the 64-bit value from overflowing.
        if (wert > std::int64_t{std::numeric_limits<std::int32_t>::max()} + 1) return std::nullopt;
    }
    if (negativ) wert = -wert;
    if (wert > std::numeric_limits<std::int32_t>::max()) return std::nullopt;
    return static_cast<std::int32_t>(wert);
}

// A list line: split at ',' and ';', backticks around an entry and "no entry" words dropped.
Liste<std::string> ListeAus(std::string_view text) {
    std::vector<std::string> eintraege;
    std::size_t anfang = 0;
    // Runs one step past the last character, so the end of the text closes the last entry as a
    // separator would.
    for (std::size_t i = 0; i <= text.size(); ++i) {
        if (i < text.size() && text[i] != ',' && text[i] != ';') continue;
        auto eintrag = Text::Getrimmt(text.substr(anfang, i - anfang));
        anfang = i + 1;
        if (!eintrag.empty() && (eintrag.front() == '`' || eintrag.back() == '`')) {
            while (!eintrag.empty() && eintrag.front() == '`') eintrag.remove_prefix(1);
            while (!eintrag.empty() && eintrag.back() == '`') eintrag.remove_suffix(1);
        }
        if (eintrag.empty() || eintrag == "-" || eintrag == "–" || eintrag == "keine" || eintrag == "Keine") continue;
        // Repeats are dropped and the first occurrence keeps its place: "a, `b`; a" gives a, b.
        if (std::find(eintraege.begin(), eintraege.end(), eintrag) != eintraege.end()) continue;
        eintraege.emplace_back(eintrag);
    }
    return ListeVon(std::move(eintraege));
}

// The block being read; its fields are checked only when it is closed.
struct Offener {
    std::int32_t Nr = 0;
    std::string Titel{};
    std::optional<std::string> Aufwand{};
    std::optional<std::string> Fertig{};
    bool BeschreibungBegonnen = false;
    std::string Beschreibung{};
    Liste<std::string> Dateien = ListeVon(std::vector<std::string>{});
    Liste<std::string> Braucht = ListeVon(std::vector<std::string>{});
};

}  // namespace

Liste<ZerlegVorschlag> Zerlegungen::Lies(const std::optional<std::string>& text) {
    std::vector<ZerlegVorschlag> vorschlaege;
    std::string ohneWagenruecklauf;
    if (text) {
        ohneWagenruecklauf.reserve(text->size());
        for (char c : *text)
            if (c != '\r') ohneWagenruecklauf.push_back(c);
    }

    std::optional<Offener> offen;
    // Closes the open block, if there is one. A block without title or description is dropped and
    // does not count towards the limit.
    auto abschliessen = [&] {
        if (!offen) return;
        auto beschreibung = Text::Getrimmt(offen->Beschreibung);
        if (!offen->Titel.empty() && !beschreibung.empty()) {
            std::optional<std::string> fertig;
            if (!Text::IstNullOderLeer(offen->Fertig)) fertig = offen->Fertig;
            vorschlaege.push_back(ZerlegVorschlag{.Nr = offen->Nr,
                                                  .Titel = offen->Titel,
                                                  .Aufwand = offen->Aufwand.value_or("niedrig"),
                                                  .Beschreibung = std::string(beschreibung),
                                                  .Dateien = offen->Dateien,
                                                  .Braucht = offen->Braucht,
                                                  .Fertig = fertig});
        }
        offen.reset();
    };

    for (auto roh : Text::Teile(ohneWagenruecklauf, '\n')) {
        auto zeile = Text::Getrimmt(roh);
        // Tested before the description is handled, so the end marker also ends a running
        // description.
        if (BeginntMit(zeile, "=== ende")) break;
        if (BeginntMit(zeile, "=== ticket")) {
            abschliessen();
            // Later proposals would be cut off anyway.
            if (vorschlaege.size() == HoechstensVorschlaege) break;
            // 10 is the length of "=== ticket"; "=== Ticket 3:" leaves "3".
            auto kopf = Text::Getrimmt(zeile.substr(10));
            while (!kopf.empty() && kopf.back() == ':') kopf.remove_suffix(1);
            auto nummer = LiesNummer(Text::Getrimmt(kopf));
            // Without a readable number the position among the kept proposals is used: after two
            // of them, the next gets 3.
            offen = Offener{.Nr = nummer.value_or(static_cast<std::int32_t>(vorschlaege.size()) + 1)};
            continue;
        }
        if (!offen) continue;
        auto rest = [&](std::string_view wort) { return Text::Getrimmt(zeile.substr(wort.size())); };
        // Must come before the keyword checks: once the description has begun, a line such as
        // "titel:" is part of it and must not overwrite the field. The untrimmed line is used to
        // keep its indentation.
        if (offen->BeschreibungBegonnen) {
            offen->Beschreibung += Text::EndeGetrimmt(roh);
            offen->Beschreibung.push_back('\n');
        } else if (BeginntMit(zeile, "titel:")) {
            offen->Titel = rest("titel:");
        } else if (BeginntMit(zeile, "aufwand:")) {
            offen->Aufwand = Text::Klein(rest("aufwand:"));
        } else if (BeginntMit(zeile, "dateien:")) {
            offen->Dateien = ListeAus(rest("dateien:"));
        } else if (BeginntMit(zeile, "braucht:")) {
            offen->Braucht = ListeAus(rest("braucht:"));
        } else if (BeginntMit(zeile, "fertig:")) {
            offen->Fertig = std::string(rest("fertig:"));
        } else if (BeginntMit(zeile, "beschreibung:")) {
            offen->BeschreibungBegonnen = true;
            auto erste = rest("beschreibung:");
            if (!erste.empty()) {
                offen->Beschreibung += erste;
                offen->Beschreibung.push_back('\n');
            }
        }
    }
    // The last block has no ticket line after it to close it. After a stop at the limit nothing is
    // open and this does nothing.
    abschliessen();
    return ListeVon(std::move(vorschlaege));
}

}  // namespace orvane::modell
