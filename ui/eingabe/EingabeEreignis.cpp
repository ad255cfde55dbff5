/*
 * Builds, compares and prints raw input events. Each factory starts from a default event, fills in
 * the members its kind uses and brings doubtful values into range, so later readers need not
 * repeat those checks. Factories that take a kind throw when it belongs to another group. The Name
 * overloads turn enum values into words for ToString and fall back to the number for values they
 * do not know.
 */
#include "ui/eingabe/EingabeEreignis.h"

#include <array>
#include <cmath>
#include <sstream>

#include "plattform/Fehler.h"
#include "ui/eingabe/Utf16.h"

namespace orvane::ui {

namespace {

// Indexed by the numeric value of EingabeArt, so both lists must keep the same order and length.
constexpr std::array<const char*, 16> artNamen{
    "ZeigerGedrueckt", "ZeigerBewegt",        "ZeigerLosgelassen",    "ZeigerRad",      "ZeigerVerlassen",
    "ZeigerAbgebrochen", "TasteGedrueckt",    "TasteLosgelassen",     "Text",           "KompositionBeginn",
    "KompositionAenderung", "KompositionEnde", "Zurueck",             "AblageDarueber", "AblageVerlassen",
    "AblageAbgelegt"};

// Built once on first use; a name's position is the numeric value of its Key. The groups fill 22 +
// 10 + 26 + 10 + 6 + 24 + 21 = 119 places, so D0 is at 22, A at 32 and F1 at 74. A name inserted
// midway shifts all later ones, and one more without a larger array size would write past the end.
const std::array<std::string, 119>& keyNamen() {
    static const std::array<std::string, 119> namen = [] {
        std::array<std::string, 119> n;
        const char* vorne[] = {"None",     "Back",    "Tab",         "Enter", "Escape",   "Space",
                               "PageUp",   "PageDown", "End",        "Home",  "Left",     "Up",
                               "Right",    "Down",    "Insert",      "Delete", "PrintScreen", "Pause",
                               "CapsLock", "NumLock", "Scroll",      "Apps"};
        std::size_t i = 0;
        for (const char* v : vorne) n[i++] = v;
        for (int d = 0; d < 10; ++d) n[i++] = "D" + std::to_string(d);
        for (char c = 'A'; c <= 'Z'; ++c) n[i++] = std::string(1, c);
        for (int d = 0; d < 10; ++d) n[i++] = "NumPad" + std::to_string(d);
        for (const char* v : {"Multiply", "Add", "Separator", "Subtract", "Decimal", "Divide"}) n[i++] = v;
        for (int f = 1; f <= 24; ++f) n[i++] = "F" + std::to_string(f);
        for (const char* v : {"LeftShift", "RightShift", "LeftCtrl", "RightCtrl", "LeftAlt", "RightAlt", "LWin", "RWin",
                              "OemSemicolon", "OemPlus", "OemComma", "OemMinus", "OemPeriod", "OemQuestion", "OemTilde",
                              "OemOpenBrackets", "OemPipe", "OemCloseBrackets", "OemQuotes", "Oem8", "OemBackslash"})
            n[i++] = v;
        return n;
    }();
    return namen;
}

// Flag sets print as their members joined by ", "; the zero member by its name.
template <std::size_t N>
std::string Flaggen(unsigned wert, const char* null, const std::array<std::pair<unsigned, const char*>, N>& glieder) {
    if (wert == 0) return null;
    std::string aus;
    // Collects the bits that no member has claimed yet.
    unsigned rest = wert;
    for (const auto& [bit, name] : glieder)
        if ((wert & bit) == bit && bit != 0) {
            if (!aus.empty()) aus += ", ";
            aus += name;
            rest &= ~bit;
        }
    // One unknown bit makes the whole set print as a number: for pointer buttons 3 gives "Links,
    // Rechts", but 33 leaves 32 over and gives "33".
    if (rest != 0) return std::to_string(wert);
    return aus;
}

// Treats two NaN as equal, which plain == does not; without this an event with a NaN coordinate
// would differ from its own copy.
bool GleichD(double a, double b) { return a == b || (std::isnan(a) && std::isnan(b)); }

std::string Zahl(double w) { return plattform::Text::Zahl(w); }

}  // namespace

std::string Name(EingabeArt w) {
    const auto i = static_cast<std::size_t>(w);
    return i < artNamen.size() ? artNamen[i] : std::to_string(i);
}
std::string Name(ZeigerArt w) {
    switch (w) {
        case ZeigerArt::Maus: return "Maus";
        case ZeigerArt::Touch: return "Touch";
        case ZeigerArt::Stift: return "Stift";
    }
    return std::to_string(static_cast<int>(w));
}
std::string Name(ZeigerTasten w) {
    static constexpr std::array<std::pair<unsigned, const char*>, 5> g{
        {{1, "Links"}, {2, "Rechts"}, {4, "Mitte"}, {8, "X1"}, {16, "X2"}}};
    return Flaggen(static_cast<unsigned>(w), "Keine", g);
}
std::string Name(ModifierKeys w) {
    static constexpr std::array<std::pair<unsigned, const char*>, 4> g{
        {{1, "Alt"}, {2, "Control"}, {4, "Shift"}, {8, "Windows"}}};
    return Flaggen(static_cast<unsigned>(w), "None", g);
}
std::string Name(Key w) {
    const auto i = static_cast<std::size_t>(w);
    return i < keyNamen().size() ? keyNamen()[i] : std::to_string(i);
}
std::string Name(DragDropEffects w) {
    // Handled ahead of the table, which would print "Copy, Move, Link" for the full set.
    if (w == DragDropEffects::All) return "All";
    static constexpr std::array<std::pair<unsigned, const char*>, 3> g{{{1, "Copy"}, {2, "Move"}, {4, "Link"}}};
    return Flaggen(static_cast<unsigned>(w), "None", g);
}

double EingabeEreignis::Begrenze(double wert) {
    // Infinities become 0 too, not ±100. NaN has to be caught here because it would pass both
    // comparisons below unchanged; a finite 250 becomes 100.
    if (!std::isfinite(wert)) return 0;
    return wert < -100 ? -100 : wert > 100 ? 100 : wert;
}

EingabeEreignis EingabeEreignis::Zeiger(EingabeArt art, std::uint32_t zeigerId, ui::ZeigerArt zeigerArt,
                                        ZeigerTasten tasten, ZeigerTasten geaenderteTaste, ModifierKeys modifikatoren,
                                        std::int64_t zeit, double x, double y, float druck) {
    // The wheel is a pointer kind for IstZeiger() but is refused here, since its deltas need Rad.
    // The position is taken over without clamping.
    if (art != EingabeArt::ZeigerGedrueckt && art != EingabeArt::ZeigerBewegt && art != EingabeArt::ZeigerLosgelassen &&
        art != EingabeArt::ZeigerVerlassen && art != EingabeArt::ZeigerAbgebrochen)
        throw plattform::BereichsFehler("Keine Zeigerart (für das Rad gilt EingabeEreignis.Rad).", "art");
    EingabeEreignis e;
    e.Art = art;
    e.ZeigerId = zeigerId;
    e.ZeigerArt = zeigerArt;
    e.Tasten = tasten;
    e.GeaenderteTaste = geaenderteTaste;
    e.Modifikatoren = modifikatoren;
    e.Zeit = zeit;
    e.Position = Point{x, y};
    // NaN must be tested by itself, as it is neither below 0 nor above 1. So NaN and -0.5 give 0,
    // and 1.5 gives 1.
    e.Druck = std::isnan(druck) || druck < 0 ? 0.0f : druck > 1 ? 1.0f : druck;
    return e;
}

// Takes no kind, so nothing can be rejected. Pointer type and buttons keep their defaults, Maus
// and Keine.
EingabeEreignis EingabeEreignis::Rad(std::uint32_t zeigerId, ModifierKeys modifikatoren, std::int64_t zeit, double x,
                                     double y, double radX, double radY) {
    EingabeEreignis e;
    e.Art = EingabeArt::ZeigerRad;
    e.ZeigerId = zeigerId;
    e.Modifikatoren = modifikatoren;
    e.Zeit = zeit;
    e.Position = Point{x, y};
    e.RadX = Begrenze(radX);
    e.RadY = Begrenze(radY);
    return e;
}

EingabeEreignis EingabeEreignis::Taste(bool gedrueckt, ui::Key key, ModifierKeys modifikatoren, bool wiederholung,
                                       std::int64_t zeit, std::int32_t scancode) {
    EingabeEreignis e;
    e.Art = gedrueckt ? EingabeArt::TasteGedrueckt : EingabeArt::TasteLosgelassen;
    e.Key = key;
    e.Modifikatoren = modifikatoren;
    // A release is never marked as a repeat, whatever the caller passes.
    e.Wiederholung = gedrueckt && wiederholung;
    e.Zeit = zeit;
    // Keeps the low 16 bits, so the result lies in 0 to 65535: 65537 becomes 1 and -1 becomes
    // 65535.
    e.Scancode = static_cast<std::int32_t>(static_cast<std::uint32_t>(scancode) & 0xFFFFu);
    return e;
}

EingabeEreignis EingabeEreignis::Text(char32_t zeichen, ModifierKeys modifikatoren, std::int64_t zeit) {
    EingabeEreignis e;
    e.Art = EingabeArt::Text;
    e.Zeichen = zeichen;
    e.Modifikatoren = modifikatoren;
    e.Zeit = zeit;
    return e;
}

// Works on UTF-16 units because the cursor counts those, while the text is stored as UTF-8. A null
// text becomes an empty one, so the event's KompositionsText is always set.
EingabeEreignis EingabeEreignis::Komposition(EingabeArt art, const std::optional<std::string>& text,
                                             std::int32_t cursor, std::int64_t zeit) {
    if (art != EingabeArt::KompositionBeginn && art != EingabeArt::KompositionAenderung &&
        art != EingabeArt::KompositionEnde)
        throw plattform::BereichsFehler("Keine Kompositionsart.", "art");
    std::u16string einheiten = utf16::Aus(text.value_or(""));
    if (einheiten.size() > 4096) {
        std::size_t n = 4096;
        // If the last unit kept is the first half of a surrogate pair, its partner at index 4096
        // is being cut off; dropping both avoids half a character.
        if (utf16::IstHoch(einheiten[4095])) n = 4095;
        einheiten.resize(n);
    }
    const auto laenge = static_cast<std::int32_t>(einheiten.size());
    // Computed after shortening, so the cursor fits the kept text. A negative cursor means the
    // end, and one past the end is pulled back to it.
    std::int32_t c = cursor < 0 ? laenge : std::min(cursor, laenge);
    // A cursor between the halves of a pair moves in front of it: for one character of two units,
    // cursor 1 becomes 0.
    if (c > 0 && c < laenge && utf16::IstHoch(einheiten[static_cast<std::size_t>(c - 1)]) &&
        utf16::IstTief(einheiten[static_cast<std::size_t>(c)]))
        --c;
    EingabeEreignis e;
    e.Art = art;
    e.KompositionsText = utf16::NachUtf8(einheiten);
    e.KompositionsCursor = c;
    e.Zeit = zeit;
    return e;
}

EingabeEreignis EingabeEreignis::Ablage(EingabeArt art, std::shared_ptr<DataObject> daten, DragDropEffects erlaubt,
                                        ModifierKeys modifikatoren, std::int64_t zeit, double x, double y) {
    if (art != EingabeArt::AblageDarueber && art != EingabeArt::AblageVerlassen && art != EingabeArt::AblageAbgelegt)
        throw plattform::BereichsFehler("Keine Art einer Ablage.", "art");
    EingabeEreignis e;
    e.Art = art;
    e.Daten = std::move(daten);
    // Bits outside the three known effects are dropped, for instance 9 becomes 1 (Copy).
    e.Erlaubt = erlaubt & DragDropEffects::All;
    e.Modifikatoren = modifikatoren;
    e.Zeit = zeit;
    e.Position = Point{x, y};
    return e;
}

// `Daten` is compared by pointer, so two data objects with the same content make the events
// differ. A new member must be added here by hand, or differences in it go unnoticed.
bool operator==(const EingabeEreignis& a, const EingabeEreignis& b) {
    return a.Art == b.Art && a.Zeit == b.Zeit && a.ZeigerId == b.ZeigerId && a.ZeigerArt == b.ZeigerArt &&
           GleichD(a.Position.X, b.Position.X) && GleichD(a.Position.Y, b.Position.Y) && a.Tasten == b.Tasten &&
           a.GeaenderteTaste == b.GeaenderteTaste && GleichD(a.Druck, b.Druck) && GleichD(a.RadX, b.RadX) &&
           GleichD(a.RadY, b.RadY) && a.Key == b.Key && a.Modifikatoren == b.Modifikatoren &&
           a.Wiederholung == b.Wiederholung && a.Scancode == b.Scancode && a.Zeichen == b.Zeichen &&
           a.KompositionsText == b.KompositionsText && a.KompositionsCursor == b.KompositionsCursor &&
           a.Daten == b.Daten && a.Erlaubt == b.Erlaubt;
}

std::string EingabeEreignis::ToString() const {
    std::string s = "EingabeEreignis { Art = " + Name(Art);
    s += ", Zeit = " + std::to_string(Zeit);
    s += ", ZeigerId = " + std::to_string(ZeigerId);
    s += ", ZeigerArt = " + Name(ZeigerArt);
    s += ", Position = " + plattform::Gedruckt(Position);
    s += ", Tasten = " + Name(Tasten);
    s += ", GeaenderteTaste = " + Name(GeaenderteTaste);
    // The float pressure is widened to double here, so the digits printed are those of the widened
    // value.
    s += ", Druck = " + Zahl(Druck);
    s += ", RadX = " + Zahl(RadX);
    s += ", RadY = " + Zahl(RadY);
    s += ", Key = " + Name(Key);
    s += ", Modifikatoren = " + Name(Modifikatoren);
    s += std::string(", Wiederholung = ") + (Wiederholung ? "True" : "False");
    s += ", Scancode = " + std::to_string(Scancode);
    s += ", Zeichen = ";
    plattform::Text::HaengeAn(s, Zeichen);
    // A missing and an empty text print alike, although operator== tells them apart.
    s += ", KompositionsText = " + KompositionsText.value_or("");
    s += ", KompositionsCursor = " + std::to_string(KompositionsCursor);
    // Shows only whether a data object is attached, not its content.
    s += ", Daten = " + std::string(Daten ? "DataObject" : "");
    s += ", Erlaubt = " + Name(Erlaubt);
    // Derived from the kind rather than stored, which is why the comparison above has no
    // counterpart for it.
    s += std::string(", IstZeiger = ") + (IstZeiger() ? "True" : "False");
    return s + " }";
}

std::ostream& operator<<(std::ostream& aus, const EingabeEreignis& e) { return aus << e.ToString(); }

}  // namespace orvane::ui
