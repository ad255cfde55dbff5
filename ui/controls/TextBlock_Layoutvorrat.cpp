/*
 * Keeps finished text layouts in a list ordered by last use, with a multimap from text to list
 * node as its index. Finde and Lege apply the same two gates, text length and a present face, and
 * then compare the rest of the key through suche and Passt. The list owns the entries while the
 * index holds iterators into it, so each insertion and eviction has to change both.
 */
#include "ui/controls/TextBlock_Layoutvorrat.h"

namespace orvane::ui {

TextBlock_Layoutvorrat& TextBlock_Layoutvorrat::VomThread() {
    thread_local TextBlock_Layoutvorrat vorrat;
    return vorrat;
}

bool TextBlock_Layoutvorrat::Passt(const Eintrag& e, const Schluessel& s, std::int32_t faces) {
    if (e.Schriftart != s.Schriftart || e.RechtsNachLinks != s.RechtsNachLinks || e.Ausrichtung != s.Ausrichtung ||
        e.Punkte != s.Punkte || e.MaxBreite != s.MaxBreite || e.Adresse != s.Bibliothek.get() || e.Faces != faces)
        return false;
    // A library at the address of one that went away is another library.
    return !s.Bibliothek || e.Bibliothek.lock() == s.Bibliothek;
}

TextBlock_Layoutvorrat::Reihe::iterator TextBlock_Layoutvorrat::suche(const Schluessel& s, std::int32_t faces) {
    auto [von, bis] = eintraege_.equal_range(s.Text);
    for (auto it = von; it != bis; ++it)
        if (Passt(*it->second, s, faces)) return it->second;
    return reihe_.end();
}

std::optional<TextLayout> TextBlock_Layoutvorrat::Finde(const Schluessel& s) {
    // The text is looked up before the library is asked for its face count, so an unknown text
    // costs one hash lookup.
    if (s.Text.size() > Textgrenze || !s.Schriftart || eintraege_.find(s.Text) == eintraege_.end()) return std::nullopt;
    const auto e = suche(s, s.Bibliothek ? s.Bibliothek->Eintraege() : 0);
    if (e == reihe_.end()) return std::nullopt;
    // Splicing relinks the node without copying it, so the iterator stored in the index stays
    // valid.
    reihe_.splice(reihe_.end(), reihe_, e);
    return e->Layout;
}

void TextBlock_Layoutvorrat::Lege(const Schluessel& s, const TextLayout& layout) {
    if (s.Text.size() > Textgrenze || !s.Schriftart) return;
    const std::int32_t faces = s.Bibliothek ? s.Bibliothek->Eintraege() : 0;
    if (suche(s, faces) != reihe_.end()) return;
    while (reihe_.size() >= Plaetze) {
        const auto alt = reihe_.begin();
        // Entries with equal text but another width or size share a bucket, so the victim is found
        // by its iterator. Its index entry goes first, while that iterator is still valid.
        auto [von, bis] = eintraege_.equal_range(alt->Text);
        for (auto it = von; it != bis; ++it)
            if (it->second == alt) {
                eintraege_.erase(it);
                break;
            }
        reihe_.erase(alt);
    }
    reihe_.push_back(Eintrag{.Text = s.Text,
                             .Schriftart = s.Schriftart,
                             .Bibliothek = s.Bibliothek,
                             .Adresse = s.Bibliothek.get(),
                             .Faces = faces,
                             .RechtsNachLinks = s.RechtsNachLinks,
                             .Ausrichtung = s.Ausrichtung,
                             .Punkte = s.Punkte,
                             .MaxBreite = s.MaxBreite,
                             .Layout = layout});
    eintraege_.emplace(s.Text, std::prev(reihe_.end()));
}

void TextBlock_Layoutvorrat::Leere() {
    eintraege_.clear();
    reihe_.clear();
}

}  // namespace orvane::ui
