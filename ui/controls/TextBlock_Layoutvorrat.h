#pragma once

// The layouts of the plain texts that text blocks formatted last, shared by all blocks of one
// thread. Rows of a long list get their texts anew whenever they are recycled; a list jumping
// back and forth between places shows the same texts again, and shaping them again would give
// the same layout. An entry holds its face and knows its library only weakly together with the
// library's face count, so that a library that went away or registered faces since then never
// answers from an old entry. Long texts are not kept: the store is for short rows.

#include <cstddef>
#include <cstdint>
#include <list>
#include <memory>
#include <optional>
#include <string>
#include <unordered_map>

#include "ui/text/Schrift.h"
#include "ui/text/Schriftbibliothek.h"
#include "ui/text/TextAusrichtung.h"
#include "ui/text/TextLayout.h"

namespace orvane::ui {

class TextBlock_Layoutvorrat {
public:
    static constexpr std::size_t Plaetze = 256;
    static constexpr std::size_t Textgrenze = 256;

    struct Schluessel {
        std::string Text;
        Schrift::Zeiger Schriftart;
        std::shared_ptr<Schriftbibliothek> Bibliothek;
        bool RechtsNachLinks = false;
        TextAusrichtung Ausrichtung = TextAusrichtung::Anfang;
        double Punkte = 0;
        double MaxBreite = 0;
    };

    // The store of the calling thread.
    static TextBlock_Layoutvorrat& VomThread();

    std::optional<TextLayout> Finde(const Schluessel& s);
    void Lege(const Schluessel& s, const TextLayout& layout);
    void Leere();
    std::size_t Anzahl() const { return eintraege_.size(); }

private:
    struct Eintrag {
        std::string Text;
        Schrift::Zeiger Schriftart;
        std::weak_ptr<Schriftbibliothek> Bibliothek;
        const Schriftbibliothek* Adresse = nullptr;
        std::int32_t Faces = 0;
        bool RechtsNachLinks = false;
        TextAusrichtung Ausrichtung = TextAusrichtung::Anfang;
        double Punkte = 0;
        double MaxBreite = 0;
        TextLayout Layout;
    };
    using Reihe = std::list<Eintrag>;

    static bool Passt(const Eintrag& e, const Schluessel& s, std::int32_t faces);
    Reihe::iterator suche(const Schluessel& s, std::int32_t faces);

    // Oldest first; a hit moves its entry to the back.
    Reihe reihe_;
    std::unordered_multimap<std::string, Reihe::iterator> eintraege_;
};

}  // namespace orvane::ui
