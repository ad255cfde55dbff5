#pragma once

// Turns text and its sections into lines of positioned glyph runs: grapheme clusters, a face
// per cluster (with fallback through the library), bidi levels, measuring by shaping, line
// filling around exclusions, alignment and per-code-point edges. The text is UTF-8; section
// lengths and the layout's index maps count UTF-16 units.

#include <cstdint>
#include <limits>
#include <string>
#include <vector>

#include "ui/text/AbsatzForm.h"
#include "ui/text/Schriftbibliothek.h"
#include "ui/text/TextAbschnitt.h"
#include "ui/text/TextAusrichtung.h"
#include "ui/text/TextLayout.h"

namespace orvane::ui {

class TextFormatierer {
public:
    // Null `Bibliothek`: every code point uses its section's face.
    Schriftbibliothek* Bibliothek = nullptr;
    // Every paragraph right to left; otherwise from its first strong character.
    bool RechtsNachLinks = false;

    TextLayout Formatiere(const std::string& text, const Schrift::Zeiger& schrift, TextAusrichtung ausrichtung,
                          double groesse, double maxBreite) const;
    TextLayout Formatiere(const std::string& text, const std::vector<TextAbschnitt>& abschnitte,
                          TextAusrichtung ausrichtung, const AbsatzForm& form, double maxBreite) const;
    // The same into `ziel`, whose lines, runs and arrays are refilled in place: laying out one
    // paragraph again and again allocates only while they grow. After an exception `ziel` holds
    // no usable layout.
    void Formatiere(const std::string& text, const Schrift::Zeiger& schrift, TextAusrichtung ausrichtung, double groesse,
                    double maxBreite, TextLayout& ziel) const;
    void Formatiere(const std::string& text, const std::vector<TextAbschnitt>& abschnitte, TextAusrichtung ausrichtung,
                    const AbsatzForm& form, double maxBreite, TextLayout& ziel) const;

    static void PruefeGroesse(double groesse, const std::string& parameter);
};

}  // namespace orvane::ui
