/*
 * Handles the text of a branch review, from the names in the order to the message of the merge
 * commit. Vorspann tells the reviewer where the diff lies and which files conflict; Lies reduces
 * the free-form reply to a verdict, findings and a subject; Commitnachricht puts a subject and the
 * review's data into the message. The functions share no state, so they depend on no order of
 * calls.
 */
#include "modell/bau/Zweigreviews.h"

#include <algorithm>

#include "modell/bau/Marken.h"
#include "modell/bau/Reinigung.h"
#include "modell/bau/Reviews.h"
#include "plattform/Text.h"

namespace orvane::modell {

using plattform::Text;

namespace {

// The " …" comes on top of the limit, so a cut text is slightly longer than hoechstens.
std::string Gekappt(std::string_view text, std::size_t hoechstens) {
    if (Text::Laenge(text) <= hoechstens) return std::string(text);
    return std::string(Text::Anfang(text, hoechstens)) + " …";
}

std::string Verbunden(const std::vector<std::string>& teile, std::size_t anzahl) {
    std::string text;
    for (std::size_t i = 0; i < teile.size() && i < anzahl; ++i) {
        if (i > 0) text += ", ";
        text += teile[i];
    }
    return text;
}

// A text made up only of the given characters yields an empty view; otherwise the result points
// into the argument.
std::string_view OhneRand(std::string_view text, std::string_view zeichen) {
    auto anfang = text.find_first_not_of(zeichen);
    if (anfang == std::string_view::npos) return {};
    return text.substr(anfang, text.find_last_not_of(zeichen) - anfang + 1);
}

}  // namespace

bool Zweigreviews::GueltigerZweig(std::optional<std::string_view> zweig) {
    // The next line dereferences zweig without a null test of its own, so it relies on this call
    // returning false for null.
    if (!Reinigung::GueltigerZweig(zweig)) return false;
    return zweig->find("..") == std::string_view::npos && !zweig->starts_with("refs/") && !zweig->ends_with('/') &&
           zweig->find("//") == std::string_view::npos;
}

bool Zweigreviews::GueltigerCommit(std::optional<std::string_view> commit) {
    if (!commit || commit->size() < 7 || commit->size() > 40) return false;
    return std::all_of(commit->begin(), commit->end(), [](char c) {
        return (c >= '0' && c <= '9') || (c >= 'a' && c <= 'f') || (c >= 'A' && c <= 'F');
    });
}

std::string Zweigreviews::Vorspann(std::string_view diffOrt, const std::vector<std::string>& dateien,
                                   const std::vector<std::string>& konflikte) {
    std::string text = "Der Diff gegen origin/main liegt in ";
    text += diffOrt;
    // The count is the full one even when the names stop at 40: 45 files give "45 Dateien:", 40
    // names and ", …". Conflicts are listed without a limit.
    text += " (" + std::to_string(dateien.size()) + " Dateien: " + Verbunden(dateien, 40);
    if (dateien.size() > 40) text += ", …";
    text += ").\n";
    if (!konflikte.empty()) {
        text += "Der Squash-Merge hat Konflikte in: " + Verbunden(konflikte, konflikte.size());
        text += ". Löse sie nur, wenn die Lösung eindeutig ist (Konfliktmarken <<<<<<< ======= >>>>>>> entfernen, "
                "beide Absichten erhalten); sonst Urteil mängel mit dem Befund „Konflikt in <Datei>“.\n";
    }
    text += '\n';
    return text;
}

Zweigreviews::Antwort Zweigreviews::Lies(std::optional<std::string_view> antwort, std::string_view ersatzBetreff) {
    std::optional<std::string> urteil, betreff;
    std::vector<std::string> befunde;
    for (auto roh : Text::Teile(antwort.value_or(std::string_view()), '\n')) {
        // List marks and Markdown bold in front of the marker do not count.
        auto zeile = Text::Getrimmt(roh);
        auto ab = zeile.find_first_not_of("-* ");
        zeile = Text::Getrimmt(ab == std::string_view::npos ? std::string_view() : zeile.substr(ab));
        if (auto rest = Marken::Nach(zeile, "urteil:")) {
            // Bold marks behind the verdict go too, so "gut**" compares as "gut". A later verdict
            // line replaces an earlier one.
            urteil = Text::Klein(OhneRand(*rest, "* "));
        } else if (auto rest = Marken::Nach(zeile, "befund:")) {
            if (befunde.size() < HoechstensBefunde) befunde.push_back(Gekappt(*rest, 2000));
        } else if (auto rest = Marken::Nach(zeile, "betreff:")) {
            betreff = Gekappt(*rest, 200);
        }
    }
    Antwort ergebnis;
    ergebnis.Urteil = urteil.value_or("");
    if (ergebnis.Urteil == "maengel" || ergebnis.Urteil == "mangel") ergebnis.Urteil = "mängel";
    // Only the exact words count. "gut, aber" becomes "mängel", so an unclear reply never passes
    // as an approval.
    if (ergebnis.Urteil != "gut" && ergebnis.Urteil != "mängel") {
        // Goes in front of the findings already read, which are kept, and leaves the list
        // non-empty, so OhneEinzelheiten is not added as well.
        befunde.emplace(befunde.begin(), OhneUrteil);
        ergebnis.Urteil = "mängel";
    }
    if (ergebnis.Urteil == "mängel" && befunde.empty()) befunde.emplace_back(OhneEinzelheiten);
    // Findings written next to a "gut" are dropped, so only "mängel" carries any.
    if (ergebnis.Urteil == "gut") befunde.clear();
    ergebnis.Befunde = std::move(befunde);
    ergebnis.Betreff = betreff ? *betreff : std::string(ersatzBetreff);
    return ergebnis;
}

std::string Zweigreviews::Commitnachricht(const ZweigreviewAuftrag& auftrag, std::string_view betreff,
                                          std::string_view reviewer, std::int64_t lauf,
                                          const std::vector<std::string>& nachgebessert) {
    // The blank line separates the subject from the body, as Git expects.
    std::string text = auftrag.Kennung + ": " + Reviews::Betreffzeile(betreff) + "\n\n";
    text += "Review: gut (Runde " + std::to_string(auftrag.Runde) + ", " + Reviews::Betreffzeile(reviewer) +
            ", Lauf " + std::to_string(lauf) + ")\n";
    text += "Zweig: " + auftrag.Zweig + " · Autor: " + Reviews::Betreffzeile(auftrag.Autor) + "\n";
    if (!nachgebessert.empty())
        text += "Nachgebessert vom Reviewer: " + Verbunden(nachgebessert, nachgebessert.size()) + "\n";
    return text;
}

}  // namespace orvane::modell
