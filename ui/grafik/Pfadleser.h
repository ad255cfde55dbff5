#pragma once

// The path language: commands M L H V C S Q T A Z (lower case relative), an optional fill-rule
// prefix F0 (even-odd) or F1 (non-zero, the default), numbers with optional sign, fraction and
// exponent, separated by white space and single commas. The reader is strict: the first
// deviation ends the parse with a German message naming the position, a 0-based index in UTF-16
// code units. Elliptical arcs become cubic Béziers (SVG 1.1, appendix F.6.5).

#include <memory>
#include <optional>
#include <string>
#include <string_view>

#include "ui/grafik/PathBuilder.h"
#include "ui/grafik/PathGeometry.h"

namespace orvane::ui {

class PathGeometry::Pfadleser {
public:
    static constexpr std::size_t HoechstLaenge = 1000000;

    // Null on failure, with the first recorded message (or "Ungültiger Pfad." when none was).
    static std::shared_ptr<PathGeometry> Lies(std::u16string_view text, std::string& meldung);

private:
    explicit Pfadleser(std::u16string_view text) : text_(text) {}

    std::shared_ptr<PathGeometry> Lauf();
    char16_t Zeichen() const { return pos_ < text_.size() ? text_[pos_] : u'\0'; }
    bool AmEnde() const { return pos_ >= text_.size(); }
    void Leerraum();
    bool ZahlBeginnt() const;
    bool Fehler(const std::string& meldung);
    bool Zahl(double& wert);
    bool Trenner();
    bool Paar(Point& p, Point o);
    bool Flagge(bool& f);
    bool Satz(char befehl, bool relativ, bool erster);
    void Bogen(Point von, double rx, double ry, double winkel, bool gross, bool richtung, Point bis);

    std::u16string_view text_;
    std::size_t pos_ = 0;
    std::optional<std::string> fehler_;
    bool trennerFehler_ = false;

    PathBuilder bau_;
    FillRule regel_ = FillRule::Nonzero;
    bool offen_ = false;
    bool geschlossen_ = false;
    Point start_{}, aktuell_{}, kontrolle_{};
    char vorher_ = ' ';
};

}  // namespace orvane::ui
