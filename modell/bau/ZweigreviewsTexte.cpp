/*
 * Turns branch reviews into German text for display: a short line for one review, a full
 * multi-line view, or a list. Auflistung is the entry point for lists. With a non-blank identifier
 * it returns the full view of the matches, otherwise a capped list of short lines, open reviews
 * before merged ones. Voll builds on Zeile, so a change to the short line shows up in both
 * outputs. No state is kept between calls.
 */
#include <algorithm>

#include "modell/bau/Zweigreviews.h"
#include "modell/ressourcen/Lagetext.h"
#include "plattform/Text.h"

namespace orvane::modell {

using plattform::Text;

namespace {

// Thirteen open reviews plus the line counting the rest and the findings hint make exactly 15.
// With 20 open reviews, one of them with findings, the list is 13 lines, "… und 7 weitere offene"
// and the hint, and no merged review fits.
constexpr std::size_t HoechstensOffen = 13;
constexpr std::size_t HoechstensZeilen = 15;

std::string Anfang(const std::optional<std::string>& text, std::size_t n) {
    return text ? std::string(Text::Anfang(*text, n)) : "?";
}

}  // namespace

std::string Zweigreviews::SitzungKurz(std::string_view sitzung) {
    // "local_" is six characters long, so "local_1234567890" and "1234567890" both shorten to
    // "12345678".
    if (sitzung.size() > 5 && sitzung.starts_with("local_")) sitzung.remove_prefix(6);
    return std::string(Text::Anfang(sitzung, 8));
}

std::string Zweigreviews::Zeile(const Zweigreview& r) {
    // The round is mentioned from the second one on; a first round leaves this empty.
    std::string runde = r.Runde >= 2 ? ", Runde " + std::to_string(r.Runde) : "";
    switch (r.Stand) {
        case ZweigreviewStand::WartetAufReview:
            return r.Kennung + " wartet auf Review (" + r.Zweig + runde + (r.Dringend ? ", dringend" : "") + ")";
        case ZweigreviewStand::ImReview:
            return r.Kennung + " im Review bei " + r.Reviewer.value_or("?") + " (Lauf " +
                   (r.Lauf ? std::to_string(*r.Lauf) : "?") + runde + ")";
        case ZweigreviewStand::Maengel: {
            // Missing findings count as zero and leave the text after the colon empty; front()
            // must not be called on an empty list.
            std::size_t anzahl = r.Befunde ? r.Befunde->size() : 0;
            std::string erster = anzahl ? r.Befunde->front() : "";
            if (Text::Laenge(erster) > 120) erster = std::string(Text::Anfang(erster, 120)) + " …";
            return r.Kennung + " Mängel (" + std::to_string(anzahl) + "): " + erster +
                   (r.Vermerk ? " · " + *r.Vermerk : "");
        }
        default: {
            std::string zeile = r.Kennung + " gemerged (" + Anfang(r.MergeCommit, 9) + ", " + r.Reviewer.value_or("?");
            if (auto d = r.Durchlauf()) return zeile + ", " + Lagetext::Dauer(*d) + " nach fertig)";
            return zeile + ")";
        }
    }
}

std::string Zweigreviews::Voll(const Zweigreview& r) {
    std::string text = Zeile(r) + "\n  Zweig " + r.Zweig + " · Runde " + std::to_string(r.Runde) + " · Autor " +
                       SitzungKurz(r.Autor);
    if (r.AutorRechner) text += " auf " + *r.AutorRechner;
    if (r.Commit) text += " · Commit " + Anfang(r.Commit, 9);
    if (r.Vermerk) text += " · " + *r.Vermerk;
    // An empty label suppresses the findings of a merged review. In the two waiting or reviewing
    // states they are labelled as findings from earlier.
    std::string etikett = r.Stand == ZweigreviewStand::Maengel ? "Befund"
                          : r.Stand == ZweigreviewStand::Gemerged ? ""
                                                                   : "Frühere Befunde";
    if (!etikett.empty() && r.Befunde)
        for (std::size_t i = 0; i < r.Befunde->size(); ++i)
            text += "\n  " + etikett + " " + std::to_string(i + 1) + ": " + (*r.Befunde)[i];
    return text;
}

std::string Zweigreviews::Auflistung(const std::vector<Zweigreview>& liste, std::optional<std::string_view> kennung,
                                     std::optional<std::string_view> sitzung) {
    if (kennung && !Text::IstLeer(*kennung)) {
        std::string_view k = Text::Getrimmt(*kennung);
        std::vector<const Zweigreview*> treffer;
        // The matches are pointers into the caller's list, so nothing is copied while sorting.
        // Several reviews may share an identifier, and they come out oldest report first.
        for (const Zweigreview& r : liste)
            if (Text::GleichOhneFall(r.Kennung, k)) treffer.push_back(&r);
        if (treffer.empty()) return "Kein Zweig-Review für " + std::string(k) + ".";
        std::stable_sort(treffer.begin(), treffer.end(),
                         [](const Zweigreview* a, const Zweigreview* b) { return a->Gemeldet < b->Gemeldet; });
        std::string text;
        for (const Zweigreview* r : treffer) text += (text.empty() ? "" : "\n\n") + Voll(*r);
        return text;
    }
    if (liste.empty()) return "Keine Zweig-Reviews.";

    // Both sides go through SitzungKurz, so a session matches with or without its "local_" prefix.
    // Without a session no review counts as the caller's own.
    auto eigen = [&](const Zweigreview& r) { return sitzung && SitzungKurz(r.Autor) == SitzungKurz(*sitzung); };
    std::vector<const Zweigreview*> offen, fertig;
    for (const Zweigreview& r : liste) (r.Stand == ZweigreviewStand::Gemerged ? fertig : offen).push_back(&r);
    std::stable_sort(offen.begin(), offen.end(), [&](const Zweigreview* a, const Zweigreview* b) {
        // Own reviews come first, so the cap hits them last. After that the declaration order of
        // the ZweigreviewStand values decides, which means reordering that enum changes this list;
        // ties go to the oldest report.
        if (eigen(*a) != eigen(*b)) return eigen(*a);
        if (a->Stand != b->Stand) return a->Stand < b->Stand;
        return a->Gemeldet < b->Gemeldet;
    });
    std::stable_sort(fertig.begin(), fertig.end(),
                     [](const Zweigreview* a, const Zweigreview* b) { return a->Geaendert > b->Geaendert; });

    std::vector<std::string> zeilen;
    for (std::size_t i = 0; i < offen.size() && i < HoechstensOffen; ++i)
        zeilen.push_back(Zeile(*offen[i]) + (eigen(*offen[i]) ? " (deins)" : ""));
    if (offen.size() > HoechstensOffen)
        zeilen.push_back("… und " + std::to_string(offen.size() - HoechstensOffen) + " weitere offene");
    // Searches all open reviews, including those beyond the cap, and takes the first in display
    // order as the example for the hint.
    auto maengel = std::find_if(offen.begin(), offen.end(),
                                [](const Zweigreview* r) { return r->Stand == ZweigreviewStand::Maengel; });
    if (maengel != offen.end())
        zeilen.push_back("Befunde ganz: reviews aufgabe=<Kennung> (z. B. aufgabe=" + (*maengel)->Kennung + ")");
    for (const Zweigreview* r : fertig) {
        // Merged reviews, latest change first, fill whatever the open part left over: 4 open lines
        // and no hint leave room for 11.
        if (zeilen.size() >= HoechstensZeilen) break;
        zeilen.push_back(Zeile(*r));
    }
    std::string text;
    for (const std::string& z : zeilen) text += (text.empty() ? "" : "\n") + z;
    return text;
}

}  // namespace orvane::modell
