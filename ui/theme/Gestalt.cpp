/*
 * Fills a theme's resource dictionary with sizes, flags and brushes, one subject per function.
 * Each group function taking a Theme builds a short-lived Schreiber, which holds the dictionary,
 * the theme's column and the optional system colours, and writes its keys through it. A colour key
 * gets a system colour, a light or dark constant, or the very brush object stored under another
 * key. The dictionary is the only state the groups share, so a source key must be filled before it
 * is copied. Palette brushes such as F::Akzent() and F::TextPrimaer() are only read here and have
 * to be in place beforehand. TrageMasse takes a bare dictionary and is not part of the
 * TrageFamilien run.
 */
#include "ui/theme/Gestalt.h"

#include <array>
#include <initializer_list>

#include "ui/elemente/Theme.h"
#include "ui/theme/FluentEingabe.h"
#include "ui/controls/Symbole.h"
#include "ui/theme/TextBoxBaseSchluessel.h"
#include "ui/theme/ThemeFarben.h"
#include "ui/theme/ThemeMasse.h"

namespace orvane::ui {

namespace {

using F = ThemeFarben;
using M = ThemeMasse;
using Feld = Color Systemfarben::*;
using Sieben = std::array<double, 7>;

// Alpha 0 gives a real brush that paints nothing visible, which differs from storing a null brush
// under the key.
constexpr std::uint32_t Transparent = 0x00000000;

// Makes a new brush on every call, so keys written from constants do not share an object, while
// copied keys do.
std::shared_ptr<Brush> farbpinsel(Color c) { return std::make_shared<SolidColorBrush>(c); }

CornerRadius rund(double r) { return CornerRadius{r, r, r, r}; }
Thickness rand(double d) { return Thickness{d, d, d, d}; }

// The code colour tables: keyword, string, number, comment, operator, type, function, variable,
// light and dark per column 0 to 5. Columns 1 to 5 differ from column 0 in the keyword colour.
using Codetafel = std::array<std::uint32_t, 8>;
constexpr Codetafel CodeHell0{0xFF0000FF, 0xFFFF0000, 0xFF098658, 0xFF008000,
                              0xFF808080, 0xFF2B91AF, 0xFFFF00FF, 0xFF1F377F};
constexpr Codetafel CodeDunkel0{0xFF569CD6, 0xFFCE9178, 0xFFB5CEA8, 0xFF57A64A,
                                0xFFB4B4B4, 0xFF4EC9B0, 0xFFDCDCAA, 0xFF9CDCFE};
constexpr std::array<std::uint32_t, 6> SchluesselwortHell{0xFF0000FF, 0xFF1C71D8, 0xFF1F1C1B,
                                                          0xFF9B2393, 0xFF7C4DFF, 0xFF9B2393};
constexpr std::array<std::uint32_t, 6> SchluesselwortDunkel{0xFF569CD6, 0xFF99C1F1, 0xFFCFCFC2,
                                                            0xFFFC5FA3, 0xFFC792EA, 0xFFFC5FA3};
// The semantic tables follow the order of `ziele` in TrageSemantisch, not the order of the code
// tables, and are read for column 0 only.
constexpr Codetafel SemantischHell{0xFF000000, 0xFF000000, 0xFF1F377F, 0xFF1F377F,
                                   0xFF2B91AF, 0xFF2B91AF, 0xFF2B91AF, 0xFF6F008A};
constexpr Codetafel SemantischDunkel{0xFFDCDCDC, 0xFFDCDCDC, 0xFF9CDCFE, 0xFF4FC1FF,
                                     0xFFB8D7A3, 0xFFB8D7A3, 0xFF86C691, 0xFFBEB7FF};
// For the other columns this maps each semantic key to an entry of the code table: 7 is variable,
// 5 is type, 0 is keyword. -1 means the key takes the primary text brush.
constexpr std::array<int, 8> SemantischerEintrag{-1, -1, 7, 7, 5, 5, 5, 0};

// Copies the column 0 table and replaces entry 0 with the column's keyword colour. The keyword
// tables have six entries for seven columns, so columns 5 and 6 both read index 5. Column 2 in
// light mode gives 0xFF1F1C1B for keywords and leaves the other seven entries as they are. The
// column must not be negative.
Codetafel codetafel(int spalte, bool dunkel) {
    Codetafel t = dunkel ? CodeDunkel0 : CodeHell0;
    const int s = spalte < 5 ? spalte : 5;
    t[0] = dunkel ? SchluesselwortDunkel[static_cast<std::size_t>(s)] : SchluesselwortHell[static_cast<std::size_t>(s)];
    return t;
}

// The writing context of one group: the dictionary, the theme's kind, column and dark flag, and
// the system colour set when there is one.
class Schreiber {
public:
    // Keeps a reference to the theme's dictionary and a pointer into the caller's optional, so a
    // Schreiber must not outlive either. Kind, dark flag and column are read once here and do not
    // follow later changes to the theme.
    Schreiber(Theme& theme, const Gestalt::Farbsatz& system)
        : D(theme.Ressourcen()), Art(theme.Art()), Dunkel(theme.Dunkel()), Spalte(Gestalt::Spalte(theme.Art())),
          System(system ? &*system : nullptr) {}

    ResourceDictionary& D;
    const std::uint8_t Art;
    const bool Dunkel;
    const int Spalte;
    // Null means that no system set was given; the high-contrast helpers test this pointer before
    // they write.
    const Systemfarben* System;

    // The result of TryGet is ignored: p starts out null, so a key without a brush reads as null
    // and callers test for that.
    std::shared_ptr<Brush> Lies(const Pinselschluessel& k) const {
        std::shared_ptr<Brush> p;
        D.TryGet(k, p);
        return p;
    }
    // Takes column numbers, not theme kinds: In({6}) matches kind 7, and In({0}) matches kind 1
    // and every kind outside 2 to 7.
    bool In(std::initializer_list<int> spalten) const {
        for (int s : spalten)
            if (s == Spalte) return true;
        return false;
    }
    // Needs all seven values in column order. A shorter list would still compile, and the missing
    // columns would silently read 0.
    double Wahl(const Sieben& werte) const { return werte[static_cast<std::size_t>(Spalte)]; }

    // The high-contrast colour when a set is given and the key has one; true when written.
    bool Hochkontrast(const Pinselschluessel& k, Feld feld, int alpha = -1) {
        // A null field means the key has no high-contrast colour. Returning false without writing
        // lets the caller fall back to its normal colour.
        if (System == nullptr || feld == nullptr) return false;
        Color c = System->*feld;
        // The default of -1 keeps the system colour's own alpha; 0 to 255 replaces it, and a
        // larger value would be cut to its low byte.
        if (alpha >= 0) c.A = static_cast<std::uint8_t>(alpha);
        D.Setze(k, farbpinsel(c));
        return true;
    }
    // For areas that should vanish in high contrast. No system field is transparent by itself, so
    // this writes the constant and reports whether it did, as Hochkontrast does.
    bool HochkontrastTransparent(const Pinselschluessel& k) {
        if (System == nullptr) return false;
        D.Setze(k, Gestalt::Pinsel(Transparent));
        return true;
    }
    // A light or dark constant.
    void Farbe(const Pinselschluessel& k, std::uint32_t hell, std::uint32_t dunkel, Feld feld = nullptr,
               int alpha = -1) {
        // Without a field the constant is written even when a system set is present.
        if (!Hochkontrast(k, feld, alpha)) D.Setze(k, Gestalt::Pinsel(Dunkel ? dunkel : hell));
    }
    // The object stored under `quelle`; only when it holds one, unless `immer`.
    void Kopie(const Pinselschluessel& ziel, const Pinselschluessel& quelle, Feld feld = nullptr,
               bool immer = false, int alpha = -1) {
        // The system colour wins before the source is looked at, so in high contrast a missing
        // source makes no difference to a key that has a field.
        if (Hochkontrast(ziel, feld, alpha)) return;
        auto p = Lies(quelle);
        // Stores the same brush object, not a duplicate, so both keys refer to one brush. If the
        // source is empty, the target keeps what it held before, unless `immer` is set; then null
        // is written over it.
        if (p || immer) D.Setze(ziel, std::move(p));
    }
    // For keys that must not keep an older brush: a missing source clears the target to null.
    void Immer(const Pinselschluessel& ziel, const Pinselschluessel& quelle, Feld feld = nullptr, int alpha = -1) {
        Kopie(ziel, quelle, feld, true, alpha);
    }
    // Derives a translucent brush from the accent. If the accent is missing or is not a solid
    // colour, Akzentanteil yields null and that null is stored.
    void Akzent(const Pinselschluessel& ziel, std::uint8_t anteil, Feld feld = nullptr, int alpha = -1) {
        if (!Hochkontrast(ziel, feld, alpha)) D.Setze(ziel, Gestalt::Akzentanteil(Lies(F::Akzent()), anteil));
    }
};

// These are pointers to members, not colours. Hochkontrast applies them to the current system set
// at the moment of writing, so one constant serves any set.
constexpr Feld Fenster = &Systemfarben::Fenster;
constexpr Feld FensterText = &Systemfarben::FensterText;
constexpr Feld Hervorhebung = &Systemfarben::Hervorhebung;
constexpr Feld HervorhebungText = &Systemfarben::HervorhebungText;
constexpr Feld Verweis = &Systemfarben::Verweis;
constexpr Feld TextAus = &Systemfarben::TextAus;

// The code groups decide dark from the text colour, not from the theme's flag.
bool codeDunkel(const Schreiber& s) {
    // A missing or non-solid text brush counts as light. The weights add up to 1, so the result
    // lies between 0 and 255, and alpha plays no part: grey 200 as text gives 200, above 128,
    // hence a dark theme; black text gives 0, hence a light one.
    auto* p = dynamic_cast<const SolidColorBrush*>(s.Lies(F::TextPrimaer()).get());
    return p != nullptr && 0.2126 * p->Color.R + 0.7152 * p->Color.G + 0.0722 * p->Color.B > 128.0;
}

}  // namespace

// Kinds 2 to 7 become columns 1 to 6; everything else, including 0, 1 and 8 upwards, falls back to
// column 0. The result is therefore a valid index into any table of seven.
int Gestalt::Spalte(std::uint8_t art) { return art >= 2 && art <= 7 ? art - 1 : 0; }

// Each cast keeps the low eight bits after the shift, in the order alpha, red, green, blue.
// 0x66757575 gives alpha 102 and 117 for the three colour channels.
Color Gestalt::Argb(std::uint32_t wert) {
    return Color{static_cast<std::uint8_t>(wert >> 24), static_cast<std::uint8_t>(wert >> 16),
                 static_cast<std::uint8_t>(wert >> 8), static_cast<std::uint8_t>(wert)};
}

std::shared_ptr<Brush> Gestalt::Pinsel(std::uint32_t argb) { return farbpinsel(Argb(argb)); }

// The given alpha replaces the brush's own and is not multiplied with it. 153 gives 60 percent
// opacity and 51 gives 20 percent, even if the source was already translucent.
std::shared_ptr<Brush> Gestalt::Akzentanteil(const std::shared_ptr<Brush>& pinsel, std::uint8_t alpha) {
    auto* p = dynamic_cast<const SolidColorBrush*>(pinsel.get());
    if (p == nullptr) return nullptr;
    return farbpinsel(Color{alpha, p->Color.R, p->Color.G, p->Color.B});
}

void Gestalt::TrageFamilien(Theme& theme, const Farbsatz& system) {
    // The list is the run order. TrageListen must precede TrageTeiler, TrageDatumsfelder,
    // TrageVorschlaege and TrageKlappknoepfe, which copy its divider or popup brushes, and
    // TrageEingabe must precede TrageBereichsregler, which reads its grip size. A new group
    // belongs after the ones it copies from.
    for (auto gruppe : {TrageEingabe, TrageListen, TrageBilder, TrageGitter, TrageTeiler, TrageVerweise, TrageDialoge,
                        TrageKalender, TrageDatumsfelder, TrageZeitauswahl, TrageTextauswahl, TrageVorschlaege,
                        TrageKlappknoepfe, TrageAuswahlknoepfe, TrageDrehknoepfe, TrageBereichsregler, TrageBewertung,
                        TrageFarbwahl, TrageLeisten, TrageAndocken, TrageCodeGrund, TrageSemantisch, TrageDiagramm})
        gruppe(theme, system);
    // This compares the kind, not the column: kind 5 is column 4.
    theme.Ressourcen().Setze(F::AssistentKreise(), theme.Art() == 5);
    // Runs last because it fills gaps from brushes such as F::Erfolg(), which TrageLeisten stores
    // in the loop above.
    TrageAenderungen(theme, system);
}

void Gestalt::TrageMasse(ResourceDictionary& d, std::uint8_t art) {
    const auto spalte = static_cast<std::size_t>(Spalte(art));
    // Only the corner radius depends on the kind here. Kind 5 is column 4 and gets 20; kind 1 gets
    // 4.
    d.Setze(M::Eckenradius(), rund(Sieben{4, 6, 3, 5, 20, 10, 4}[spalte]));
    d.Setze(M::Schaltflaechenhoehe(), 32.0);
    d.Setze(M::Innenabstand(), Thickness{11, 5, 11, 6});
    d.Setze(M::Randdicke(), rand(1));
    const double kaestchen = 20;
    d.Setze(M::Kaestchen(), kaestchen);
    // Half the box size, 10 for a box of 20, turns the square into a circle. Deriving it keeps the
    // two in step when the size changes.
    d.Setze(M::KreisRadius(), rund(kaestchen / 2));
    d.Setze(M::KaestchenRadius(), rund(4));
    d.Setze(M::KaestchenRand(), rand(1));
    d.Setze(M::Punkt(), 12.0);
    d.Setze(M::AuswahlAbstand(), Thickness{8, 0, 0, 0});
    d.Setze(M::FokusDicke(), 2.0);
    d.Setze(M::FokusInnenDicke(), 1.0);
    d.Setze(M::FokusAbstand(), 3.0);
    d.Setze(M::Leistendicke(), 12.0);
    d.Setze(M::Griffdicke(), 6.0);
    d.Setze(M::GriffdickeUeber(), 8.0);
    d.Setze(M::GriffRadius(), rund(3));
    d.Setze(M::QuickInfoRadius(), rund(4));
    d.Setze(M::QuickInfoAbstand(), Thickness{9, 6, 9, 8});
    d.Setze(M::QuickInfoSchrift(), 12.0);
    d.Setze(M::QuickInfoBreite(), 320.0);
}

// Dark and light use white and black with partial alpha, so the background shows through the text.
// A system set replaces both with its disabled text colour.
void Gestalt::TragePlatzhalter(ResourceDictionary& d, std::uint8_t /*art*/, bool dunkel, const Farbsatz& system) {
    d.Setze(F::PlatzhalterText(), system ? farbpinsel(system->TextAus) : Pinsel(dunkel ? 0xC5FFFFFF : 0x9E000000));
}

void Gestalt::TrageEingabe(Theme& theme, const Farbsatz& system) {
    Schreiber s(theme, system);
    // Comes before the group's own writes, so a key set by both ends up with the value written
    // below.
    if (s.Art != 1) FluentEingabe::Trage(theme);
    // Wahl handles single numbers only, so the paddings have their own table in the same column
    // order. Kind 6 is column 5: padding 10, 6, 10, 6 with a field height of 36.
    static const std::array<Thickness, 7> feldAbstand{Thickness{10, 5, 6, 6}, Thickness{8, 5, 8, 5},
                                                      Thickness{6, 4, 6, 4},  Thickness{4, 2, 4, 2},
                                                      Thickness{16, 8, 16, 8}, Thickness{10, 6, 10, 6},
                                                      Thickness{10, 5, 6, 6}};
    s.D.Setze(M::FeldHoehe(), s.Wahl({32, 34, 30, 22, 56, 36, 32}));
    s.D.Setze(M::FeldAbstand(), feldAbstand[static_cast<std::size_t>(s.Spalte)]);
    s.D.Setze(M::FeldRadius(), rund(4));
    s.D.Setze(M::FokuslinieDicke(), 2.0);
    s.D.Setze(M::GriffGroesse(), 20.0);
    s.D.Setze(M::ReglerPunkt(), 12.0);
    s.D.Setze(M::BalkenLinie(), 1.0);
    s.D.Setze(M::BalkenAnzeiger(), 3.0);
    s.D.Setze(M::KippBreite(), s.Wahl({40, 48, 36, 38, 52, 51, 40}));
    s.D.Setze(M::KippHoehe(), 20.0);
    s.D.Setze(M::KippKnopf(), 12.0);
    // Stands before the early return, so kind 1 gets its placeholder colour as well.
    TragePlatzhalter(s.D, s.Art, s.Dunkel, system);
    if (s.Art == 1) {
        // Kind 1 stores an explicit null, which clears any focus border brush already under the
        // key. The return then leaves the keys below untouched for this kind, F::Kritisch() among
        // them.
        s.D.Setze(F::FeldRandFokus(), std::shared_ptr<Brush>());
        return;
    }
    // These three have no system field: in high contrast too they take whatever brush the palette
    // holds under the source key.
    s.Immer(TextBoxBaseSchluessel::Auswahl(), F::Akzent());
    s.Immer(TextBoxBaseSchluessel::AuswahlText(), F::TextAufAkzent());
    s.Immer(TextBoxBaseSchluessel::Caret(), F::TextPrimaer());
    s.Farbe(F::EingabeAktiv(), 0xFFFFFFFF, 0xFF1E1E1E, Fenster);
    s.Farbe(F::Kritisch(), 0xFFC42B1C, 0xFFFF99A4, Hervorhebung);
    s.Farbe(F::KnopfFlaeche(), 0xFFFFFFFF, 0xFF454545, Fenster);
    // Written for kind 2 alone and without a system field, so the translucent constant also
    // applies in high contrast.
    if (s.Art == 2) s.Farbe(F::GriffRand(), 0x72000000, 0x8BFFFFFF);
    s.Immer(F::FeldRandFokus(), F::Akzent(), Hervorhebung);
}

void Gestalt::TrageListen(Theme& theme, const Farbsatz& system) {
    Schreiber s(theme, system);
    s.D.Setze(M::ZeileHoehe(), s.Wahl({32, 34, 26, 24, 56, 44, 32}));
    s.D.Setze(M::ZeileAbstand(), Thickness{12, 5, 12, 6});
    s.D.Setze(M::BaumAbstand(), Thickness{4, 0, 12, 0});
    s.D.Setze(M::MenueAbstand(), Thickness{11, 5, 11, 6});
    s.D.Setze(M::ZeileRadius(), rund(4));
    s.D.Setze(M::MarkeBreite(), 3.0);
    s.D.Setze(M::MarkeHoehe(), 16.0);
    s.D.Setze(M::Einrueckung(), 16.0);
    s.D.Setze(M::KlappRadius(), rund(8));
    s.D.Setze(M::KlappAbstand(), Thickness{0, 2, 0, 2});
    s.D.Setze(M::ReiterHoehe(), 0.0);
    s.D.Setze(M::ReiterStrich(), 3.0);
    // Alpha 0x0F is 15 of 255, about 6 percent, so the row only tints what lies beneath it.
    // Hovered and selected rows share their light and dark values and differ only in high
    // contrast.
    s.Farbe(F::ZeileUeber(), 0x0F000000, 0x0BFFFFFF, Fenster);
    s.Farbe(F::ZeileGewaehlt(), 0x0F000000, 0x0BFFFFFF, Hervorhebung);
    s.Farbe(F::ZeileGewaehltUeber(), 0x18000000, 0x12FFFFFF, Hervorhebung);
    s.Immer(F::ZeileGewaehltText(), F::TextPrimaer(), HervorhebungText);
    // The popup and divider brushes from here on are sources for later groups; changing them also
    // changes the date, suggestion and split button popups and the splitter.
    s.Farbe(F::KlappFlaeche(), 0xFFF9F9F9, 0xFF2C2C2C, Fenster);
    s.Farbe(F::KlappRand(), 0x0F000000, 0x33000000, FensterText);
    s.Farbe(F::Trennlinie(), 0x0F000000, 0x12FFFFFF, FensterText);
    s.Immer(F::ZeileMarke(), F::Akzent(), HervorhebungText);
    // Must follow the write of F::ZeileUeber() above. Outside high contrast both keys hold the
    // same object; with a system set the focused row takes the highlight colour instead.
    s.Immer(F::ZeileFokus(), F::ZeileUeber(), Hervorhebung);
    s.Immer(F::ZeileFokusText(), F::TextPrimaer(), HervorhebungText);
}

void Gestalt::TrageBilder(Theme& theme, const Farbsatz& system) {
    Schreiber s(theme, system);
    s.D.Setze(M::IconGroesse(), s.Wahl({16, 16, 16, 16, 24, 22, 16}));
    // Holds the address of a key, so the choice of source stays separate from the copy. Kinds 2
    // and 5 use the secondary text brush and kind 6 the accent. With a system set these exceptions
    // are off and icons follow the primary text.
    const Pinselschluessel* quelle = &F::TextPrimaer();
    if (!s.System && (s.Art == 2 || s.Art == 5)) quelle = &F::TextSekundaer();
    if (!s.System && s.Art == 6) quelle = &F::Akzent();
    s.Immer(F::Icon(), *quelle);
    s.Immer(F::IconAus(), F::TextAus());
}

void Gestalt::TrageGitter(Theme& theme, const Farbsatz& system) {
    Schreiber s(theme, system);
    s.D.Setze(M::GitterZeileHoehe(), 32.0);
    s.D.Setze(M::GitterKopfHoehe(), 32.0);
    s.D.Setze(M::GitterZellAbstand(), Thickness{12, 0, 12, 0});
    s.Farbe(F::GitterFlaeche(), 0xFFFFFFFF, 0xFF272727, Fenster);
    s.Farbe(F::GitterLinie(), 0x14000000, 0x1AFFFFFF, FensterText);
    s.Farbe(F::GitterKopf(), 0x0F000000, 0x14FFFFFF, Fenster);
    s.Farbe(F::GitterKopfText(), 0x9E000000, 0xC5FFFFFF, FensterText);
    s.Farbe(F::GitterKopfUeber(), 0x0F000000, 0x0BFFFFFF, Hervorhebung);
    s.Farbe(F::GitterKopfGedrueckt(), 0x18000000, 0x12FFFFFF, Hervorhebung);
    // In high contrast the striping disappears, because the alternate row becomes transparent;
    // otherwise it is a faint tint over the grid surface.
    if (!s.HochkontrastTransparent(F::GitterZeileAbwechselnd()))
        s.Farbe(F::GitterZeileAbwechselnd(), 0x07000000, 0x0BFFFFFF);
}

void Gestalt::TrageTeiler(Theme& theme, const Farbsatz& system) {
    Schreiber s(theme, system);
    s.D.Setze(M::TeilerBreite(), 4.0);
    s.D.Setze(M::TeilerTreffer(), 8.0);
    s.D.Setze(M::TeilerGriffLaenge(), 16.0);
    // Three steps: the system text colour, else the divider brush stored by TrageListen, else a
    // constant of its own. The last step keeps the splitter visible if this group runs without
    // that brush.
    if (!s.Hochkontrast(F::TeilerFlaeche(), FensterText)) {
        if (auto trennlinie = s.Lies(F::Trennlinie()))
            s.D.Setze(F::TeilerFlaeche(), std::move(trennlinie));
        else
            s.Farbe(F::TeilerFlaeche(), 0x14000000, 0x1AFFFFFF);
    }
    s.Farbe(F::TeilerGriff(), 0x66000000, 0x80FFFFFF, Fenster);
    s.Farbe(F::TeilerUeber(), 0x29000000, 0x33FFFFFF, Hervorhebung);
    s.Akzent(F::TeilerGedrueckt(), 153, Hervorhebung);
    // The preview stays translucent in high contrast too: 128 forces about half opacity on the
    // highlight colour, against 0x55, a third, for the normal constants.
    s.Farbe(F::TeilerVorschau(), 0x55000000, 0x55FFFFFF, Hervorhebung, 128);
}

void Gestalt::TrageVerweise(Theme& theme, const Farbsatz& system) {
    Schreiber s(theme, system);
    s.D.Setze(M::VerweisKnopfUnterstrichen(), s.In({1, 2, 6}));
    // Forces alpha to 255, so a value given without alpha still shows: 0x000067C0 becomes
    // 0xFF0067C0. This covers the constants only; a system colour keeps its own alpha.
    auto opak = [&](const Pinselschluessel& k, std::uint32_t hell, std::uint32_t dunkel, Feld feld) {
        s.Farbe(k, hell | 0xFF000000u, dunkel | 0xFF000000u, feld);
    };
    opak(F::Verweis(), 0xFF0067C0, 0xFF99EBFF, Verweis);
    opak(F::VerweisUeber(), 0xFF003E92, 0xFF60CDFF, Hervorhebung);
    opak(F::VerweisGedrueckt(), 0xFF005FB8, 0xFF4CC2FF, Hervorhebung);
    opak(F::VerweisBesucht(), 0xFF5C2D91, 0xFFB79CED, Verweis);
}

void Gestalt::TrageDialoge(Theme& theme, const Farbsatz& system) {
    Schreiber s(theme, system);
    s.D.Setze(M::DialogBreiteMin(), 320.0);
    s.D.Setze(M::DialogBreiteMax(), 548.0);
    s.D.Setze(M::DialogEckenRadius(), s.Wahl({8, 12, 5, 10, 28, 14, 0}));
    s.D.Setze(M::DialogAbstand(), rand(24));
    s.D.Setze(M::DialogKnopfAbstand(), 8.0);
    // One choice drives two flags, so confirming last and placing the title in the content always
    // go together, for kinds 2, 4, 5 and 6.
    const bool zuletzt = s.In({1, 3, 4, 5});
    s.D.Setze(M::DialogBestaetigenZuletzt(), zuletzt);
    s.D.Setze(M::DialogTitelImInhalt(), zuletzt);
    s.D.Setze(M::DialogTextMittig(), false);
    s.D.Setze(M::DialogKnoepfeGestapelt(), false);
    s.D.Setze(M::DialogTextknoepfe(), false);
    s.Farbe(F::DialogFlaeche(), 0xFFFFFFFF, 0xFF2B2B2B, Fenster);
    s.Farbe(F::DialogRand(), 0x66757575, 0x66757575, FensterText);
    s.Farbe(F::DialogFussFlaeche(), 0xFFF3F3F3, 0xFF202020, Fenster);
    // Light and dark both dim with black at 77 of 255, about 30 percent. High contrast uses the
    // window colour at 153, or 60 percent.
    s.Farbe(F::DialogAbdunklung(), 0x4D000000, 0x4D000000, Fenster, 153);
    s.Farbe(F::SymbolInfo(), 0xFF0067C0, 0xFF60CDFF, FensterText);
    s.Farbe(F::SymbolWarnung(), 0xFF9D5D00, 0xFFFCE100, FensterText);
    s.Farbe(F::SymbolFehler(), 0xFFC42B1C, 0xFFFF99A4, FensterText);
    s.Farbe(F::SymbolFrage(), 0xFF0067C0, 0xFF60CDFF, FensterText);
    s.Farbe(F::DialogKopfbandBlau(), 0xFF0067C0, 0xFF005A9E, Hervorhebung);
    s.Farbe(F::DialogKopfbandGrau(), 0xFF5E5E5E, 0xFF4A4A4A, Hervorhebung);
    s.Farbe(F::DialogKopfbandGelb(), 0xFF9D5D00, 0xFF7A4A00, Hervorhebung);
    s.Farbe(F::DialogKopfbandRot(), 0xFFC42B1C, 0xFFA52214, Hervorhebung);
    s.Farbe(F::DialogKopfbandGruen(), 0xFF0F7B0F, 0xFF107C10, Hervorhebung);
    s.Farbe(F::DialogKopfbandText(), 0xFFFFFFFF, 0xFFFFFFFF, HervorhebungText);
}

void Gestalt::TrageKalender(Theme& theme, const Farbsatz& system) {
    Schreiber s(theme, system);
    constexpr int opak = 255;  // high-contrast calendar colours are always opaque
    // The false keeps the copy conditional, so an empty source leaves the calendar key as it was;
    // it is spelled out only to reach the alpha parameter behind it.
    s.Kopie(F::KalenderFlaeche(), F::FensterHintergrund(), Fenster, false, opak);
    // The border is invisible outside high contrast, where only the system text colour makes it
    // appear.
    s.Farbe(F::KalenderRand(), Transparent, Transparent, FensterText, opak);
    s.Kopie(F::KalenderTitelText(), F::TextPrimaer());
    s.Kopie(F::KalenderWochentagText(), F::TextSekundaer());
    s.Kopie(F::KalenderTagText(), F::TextPrimaer());
    s.Kopie(F::KalenderAndererMonatText(), F::TextSekundaer(), TextAus, false, opak);
    s.Kopie(F::KalenderTagUeber(), F::FlaecheUeber(), Hervorhebung, false, opak);
    s.Kopie(F::KalenderTagGedrueckt(), F::FlaecheGedrueckt(), FensterText, false, opak);
    s.Farbe(F::KalenderAuswahlFlaeche(), Transparent, Transparent, Hervorhebung, opak);
    s.Kopie(F::KalenderAuswahlText(), F::TextPrimaer(), HervorhebungText, false, opak);
    s.Kopie(F::KalenderAuswahlRand(), F::Akzent(), FensterText, false, opak);
    // Today's fill and text change together: accent with text on accent normally, transparent with
    // window text in high contrast. Changing one alone could leave the day number unreadable.
    if (!s.HochkontrastTransparent(F::KalenderHeuteFlaeche())) s.Kopie(F::KalenderHeuteFlaeche(), F::Akzent());
    s.Kopie(F::KalenderHeuteText(), F::TextAufAkzent(), FensterText, false, opak);
    s.Kopie(F::KalenderHeuteRand(), F::TextAufAkzent(), Hervorhebung, false, opak);
    s.Kopie(F::KalenderGesperrtText(), F::TextAus());
    s.Kopie(F::KalenderWocheText(), F::TextSekundaer());
    // The range is the accent at 51 of 255, or 20 percent. In high contrast the same key becomes a
    // fully opaque highlight.
    s.Akzent(F::KalenderBereichFlaeche(), 51, Hervorhebung, opak);

    s.D.Setze(M::KalenderZelle(), 40.0);
    // 20 is half the cell size of 40, which makes a full circle; column 6 uses 0 and gets square
    // cells. A change of the cell size needs a matching change here.
    s.D.Setze(M::KalenderZellRadius(), s.Wahl({20, 20, 20, 20, 20, 20, 0}));
    s.D.Setze(M::KalenderHeuteGefuellt(), s.In({0}));
    s.D.Setze(M::KalenderGesperrtDurchgestrichen(), s.In({0, 6}));
    s.D.Setze(M::KalenderWochentagLaenge(), std::int32_t{2});
    s.D.Setze(M::KalenderTitelOben(), s.In({0, 3, 4, 5}));
    s.D.Setze(M::KalenderBereichAlsBand(), s.In({4}));
    s.D.Setze(M::KalenderWochentagGross(), s.In({5}));
    s.D.Setze(M::KalenderHeuteFett(), s.In({1}));
    s.D.Setze(M::KalenderAuswahlFett(), s.In({5}));
    s.D.Setze(M::KalenderWochenKopf(), s.In({0, 2, 6}));
    s.D.Setze(M::KalenderRingDicke(), 2.0);
    s.D.Setze(M::KalenderRandDicke(), rand(s.In({2, 6}) ? 1 : 0));
    s.D.Setze(M::KalenderZustandAlsRand(), s.In({6}));
    // Wahl returns double, but the key is stored as a 32-bit integer. The weights are whole
    // numbers, so the cast loses nothing.
    s.D.Setze(M::KalenderFettGewicht(), static_cast<std::int32_t>(s.Wahl({600, 700, 700, 600, 700, 600, 700})));
}

void Gestalt::TrageDatumsfelder(Theme& theme, const Farbsatz& system) {
    Schreiber s(theme, system);
    s.D.Setze(M::DatumsfeldKnopfSymbol(), Symbole::Kalender());
    s.D.Setze(M::DatumsfeldKnopfBreite(), 32.0);
    s.D.Setze(M::DatumsfeldDrehknopfBreite(), 24.0);
    s.D.Setze(M::DatumsklappeRadius(), rund(8));
    s.D.Setze(M::DatumsklappeAbstand(), 4.0);
    s.D.Setze(M::DatumsklappeSchatten(), true);
    // No system field is needed for the popup: TrageListen has already stored high-contrast
    // brushes under the source keys when a set is given.
    s.Kopie(F::DatumsklappeFlaeche(), F::KlappFlaeche());
    s.Kopie(F::DatumsklappeRand(), F::KlappRand());
    s.Kopie(F::SegmentAuswahlFlaeche(), F::Akzent(), Hervorhebung);
    s.Kopie(F::SegmentAuswahlText(), F::TextAufAkzent(), HervorhebungText);
    s.Kopie(F::SegmentPlatzhalterText(), F::TextSekundaer(), TextAus);
}

void Gestalt::TrageZeitauswahl(Theme& theme, const Farbsatz& system) {
    Schreiber s(theme, system);
    s.D.Setze(M::ZeitfeldKnopfSymbol(), Symbole::Uhr());
    s.D.Setze(M::WalzeZeilenHoehe(), 40.0);
    // The counts are odd, so a centred row has equally many rows on either side. With a row height
    // of 40, seven rows take 280 and five take 200.
    s.D.Setze(M::WalzeZeilen(), static_cast<std::int32_t>(s.Wahl({7, 5, 5, 5, 5, 5, 7})));
    s.D.Setze(M::ZeitklappeBreite(), 242.0);
    s.D.Setze(M::ZeitklappeKnopfleiste(), true);
    s.Kopie(F::WalzeAuswahlFlaeche(), F::Akzent(), Hervorhebung);
    s.Kopie(F::WalzeAuswahlText(), F::TextAufAkzent(), HervorhebungText);
    s.Kopie(F::WalzeText(), F::TextPrimaer(), FensterText);
    s.Kopie(F::WalzeTextAus(), F::TextAus(), TextAus);
}

void Gestalt::TrageTextauswahl(Theme& theme, const Farbsatz& system) {
    Schreiber s(theme, system);
    s.Immer(F::TextauswahlFlaeche(), F::Akzent(), Hervorhebung);
    // Uses the same accent object as the focused selection, so the two states look alike until
    // this key gets a source of its own.
    s.Immer(F::TextauswahlFlaecheOhneFokus(), F::Akzent(), Hervorhebung);
    s.Immer(F::TextauswahlText(), F::TextAufAkzent(), HervorhebungText);
}

void Gestalt::TrageVorschlaege(Theme& theme, const Farbsatz& system) {
    Schreiber s(theme, system);
    s.D.Setze(M::VorschlagEckenRadius(), rund(8));
    s.D.Setze(M::VorschlagSchatten(), true);
    s.D.Setze(M::SuchfeldEckenRadius(), rund(4));
    // Columns 0 and 6 put the search symbol on the right, which means kinds 1 and 7 and any kind
    // that falls back to column 0.
    s.D.Setze(M::SuchsymbolRechts(), s.In({0, 6}));
    s.Kopie(F::VorschlagFlaeche(), F::KlappFlaeche());
    s.Kopie(F::VorschlagRand(), F::KlappRand());
    s.Kopie(F::VorschlagTrefferText(), F::TextPrimaer(), FensterText);
    s.Kopie(F::SuchsymbolFarbe(), F::TextSekundaer(), FensterText);
    s.Kopie(F::LoeschknopfFarbe(), F::TextSekundaer(), FensterText);
    s.Kopie(F::SuchfeldFlaeche(), F::Flaeche(), Fenster);
    s.Kopie(F::SuchfeldRand(), F::Rand(), FensterText);
}

void Gestalt::TrageKlappknoepfe(Theme& theme, const Farbsatz& system) {
    Schreiber s(theme, system);
    s.D.Setze(M::KlappknopfTrennerAbstand(), 0.0);
    s.D.Setze(M::KlappknopfPfeilBreite(), 36.0);
    s.D.Setze(M::KlappknopfKlappeRadius(), rund(8));
    s.D.Setze(M::KlappknopfKlappeSchatten(), true);
    s.Kopie(F::KlappknopfTrenner(), F::Rand(), FensterText);
    // Relies on the popup brushes of TrageListen; without them the key stays as it was, unless a
    // system set supplies the colour.
    s.Kopie(F::KlappknopfKlappeFlaeche(), F::KlappFlaeche(), Fenster);
    s.Kopie(F::KlappknopfKlappeRand(), F::KlappRand(), FensterText);
    s.Kopie(F::UmschaltknopfAn(), F::Akzent(), Hervorhebung);
}

void Gestalt::TrageAuswahlknoepfe(Theme& theme, const Farbsatz& system) {
    Schreiber s(theme, system);
    s.D.Setze(M::ChipHoehe(), 28.0);
    s.D.Setze(M::ChipRadius(), rund(4));
    s.D.Setze(M::ChipAbstand(), 8.0);
    s.D.Setze(M::SegmentHoehe(), 32.0);
    s.D.Setze(M::SegmentRadius(), rund(4));
    s.D.Setze(M::SegmentSchieber(), false);
    s.D.Setze(M::SegmentHaken(), false);
    s.Kopie(F::ChipFlaeche(), F::Flaeche(), Fenster);
    s.Kopie(F::SegmentFlaeche(), F::Flaeche(), Fenster);
    s.Kopie(F::ChipRand(), F::Rand(), FensterText);
    s.Kopie(F::SegmentRand(), F::Rand(), FensterText);
    s.Kopie(F::SegmentTrenner(), F::Rand(), FensterText);
    s.Kopie(F::ChipText(), F::TextPrimaer(), FensterText);
    s.Kopie(F::SegmentText(), F::TextPrimaer(), FensterText);
    s.Kopie(F::ChipFlaecheGewaehlt(), F::Akzent(), Hervorhebung);
    // Normally the border shares the accent with the fill and merges with it. In high contrast it
    // takes the window text colour and stands out from the highlight fill.
    s.Kopie(F::ChipRandGewaehlt(), F::Akzent(), FensterText);
    s.Kopie(F::SegmentFlaecheGewaehlt(), F::Akzent(), Hervorhebung);
    s.Kopie(F::ChipTextGewaehlt(), F::TextAufAkzent(), HervorhebungText);
    s.Kopie(F::SegmentTextGewaehlt(), F::TextAufAkzent(), HervorhebungText);
}

void Gestalt::TrageDrehknoepfe(Theme& theme, const Farbsatz& system) {
    Schreiber s(theme, system);
    s.D.Setze(M::DrehknopfBreite(), 28.0);
    s.D.Setze(M::DrehknopfSymbolGroesse(), 12.0);
    s.D.Setze(M::DrehknopfGeteilt(), false);
    s.D.Setze(M::DrehknopfUebereinander(), false);
    s.D.Setze(M::DrehknopfPlusMinus(), false);
    // Only the hover fill and the divider are colour keys here, and the sizes and flags above are
    // the same for every kind.
    s.Kopie(F::DrehknopfFlaecheUeber(), F::FlaecheUeber(), Hervorhebung);
    s.Kopie(F::DrehknopfTrenner(), F::Rand(), FensterText);
}

void Gestalt::TrageBereichsregler(Theme& theme, const Farbsatz& system) {
    Schreiber s(theme, system);
    s.D.Setze(M::BereichsreglerDicke(), 4.0);
    double griff = 20;
    // Takes over the grip size stored by TrageEingabe so that both sliders match. If the lookup
    // fails, 20 is assigned again, whatever the call left in `griff`.
    if (!s.D.TryGet(M::GriffGroesse(), griff)) griff = 20;
    s.D.Setze(M::BereichsreglerGriffGroesse(), griff);
    s.Kopie(F::BereichsreglerSpur(), F::Akzent(), Hervorhebung);
    s.Kopie(F::BereichsreglerSpurAus(), F::TextAus());
    s.Kopie(F::BereichsreglerBahn(), F::RandStark(), FensterText);
}

void Gestalt::TrageBewertung(Theme& theme, const Farbsatz& system) {
    Schreiber s(theme, system);
    s.D.Setze(M::BewertungGroesse(), 20.0);
    s.D.Setze(M::BewertungAbstand(), 4.0);
    s.Kopie(F::BewertungStern(), F::Akzent(), Hervorhebung);
    s.Kopie(F::BewertungLeer(), F::TextSekundaer(), FensterText);
    s.Kopie(F::BewertungVorschau(), F::AkzentUeber(), Hervorhebung);
    // Has no system field, so the disabled stars copy the palette's disabled text brush in high
    // contrast as well.
    s.Kopie(F::BewertungAus(), F::TextAus());
}

void Gestalt::TrageFarbwahl(Theme& theme, const Farbsatz& system) {
    Schreiber s(theme, system);
    s.D.Setze(M::FarbflaecheRadius(), rund(4));
    s.D.Setze(M::FarbauswahlRing(), 2.0);
    s.D.Setze(M::FarbreglerHoehe(), 12.0);
    // Half of the bar height of 12, which rounds the ends fully; keep the two together.
    s.D.Setze(M::FarbreglerRadius(), rund(6));
    s.D.Setze(M::FarbfeldGroesse(), 24.0);
    s.D.Setze(M::FarbfeldRadius(), rund(s.In({6}) ? 0 : 4));
    s.D.Setze(M::FarbfeldAbstand(), 4.0);
    s.D.Setze(M::FarbvorschauHoehe(), 24.0);
    s.D.Setze(M::FarbwahlKlappeBreite(), 300.0);
    s.Kopie(F::FarbflaecheRand(), F::Rand(), FensterText);
    s.Farbe(F::Schachbrett1(), 0xFFFFFFFF, 0xFF3C3C3C, Fenster);
    s.Farbe(F::Schachbrett2(), 0xFFD9D9D9, 0xFF2A2A2A, FensterText);
}

void Gestalt::TrageLeisten(Theme& theme, const Farbsatz& system) {
    Schreiber s(theme, system);
    // Column 6 squares off bars and cards only; notifications and snackbars below keep their
    // rounding in every column.
    const double flach = s.In({6}) ? 0 : 8;
    s.D.Setze(M::LeisteRadius(), rund(flach));
    s.D.Setze(M::BenachrichtigungRadius(), rund(8));
    s.D.Setze(M::SnackbarRadius(), rund(4));
    s.D.Setze(M::KarteRadius(), rund(flach));
    // Column 6 shows pure status colours; the other columns keep the palette's.
    if (s.In({6})) {
        s.Farbe(F::Erfolg(), 0xFF008000, 0xFF00FF00, FensterText);
        s.Farbe(F::Warnung(), 0xFF806000, 0xFFFFFF00, FensterText);
    } else {
        // In high contrast success and warning both become the window text colour, so colour alone
        // no longer tells them apart. TrageAenderungen later reuses F::Erfolg() for additions.
        s.Farbe(F::Erfolg(), 0xFF0F7B0F, 0xFF6CCB5F, FensterText);
        s.Farbe(F::Warnung(), 0xFF9D5D00, 0xFFFCE100, FensterText);
    }
}

void Gestalt::TrageAndocken(Theme& theme, const Farbsatz& system) {
    Schreiber s(theme, system);
    // Columns 1, 3 and 5 mark the active pane with the pressed surface instead of the accent. The
    // flag must pick fill and text together, since the text on accent is meant for the accent fill
    // only.
    const bool ohneAkzent = s.In({1, 3, 5});
    // The first two corners are always 6; the last two are 6 only in the columns without accent,
    // otherwise 0.
    s.D.Setze(M::AndockReiterRadius(), CornerRadius{6, 6, ohneAkzent ? 6.0 : 0.0, ohneAkzent ? 6.0 : 0.0});
    s.D.Setze(M::AndockFensterRadius(), rund(s.In({6}) ? 0 : 8));
    s.D.Setze(M::AndockLinie(), 2.0);
    s.Immer(F::AndockTitelAktiv(), ohneAkzent ? F::FlaecheGedrueckt() : F::Akzent());
    s.Immer(F::AndockTitelAktivText(), ohneAkzent ? F::TextPrimaer() : F::TextAufAkzent());
    s.Immer(F::AndockTitel(), F::FlaecheUeber(), Fenster);
    s.Immer(F::AndockReiterGewaehlt(), ohneAkzent ? F::FlaecheGedrueckt() : F::Flaeche(), Fenster);
    s.Immer(F::AndockLeiste(), F::FlaecheUeber(), Fenster);
}

void Gestalt::TrageCodeGrund(Theme& theme, const Farbsatz& system) {
    Schreiber s(theme, system);
    const Codetafel tafel = codetafel(s.Spalte, codeDunkel(s));
    // The order must match Codetafel, because the loop pairs both by index: entry 3 is the comment
    // colour, so the comment key stands fourth. A reordered row would swap colours without any
    // error.
    const std::array<std::pair<const Pinselschluessel*, Feld>, 8> ziele{{
        {&F::CodeSchluesselwort(), Hervorhebung},
        {&F::CodeZeichenkette(), Verweis},
        {&F::CodeZahl(), FensterText},
        {&F::CodeKommentar(), TextAus},
        {&F::CodeOperator(), FensterText},
        {&F::CodeTyp(), FensterText},
        {&F::CodeFunktion(), FensterText},
        {&F::CodeVariable(), FensterText},
    }};
    for (std::size_t i = 0; i < ziele.size(); ++i)
        if (!s.Hochkontrast(*ziele[i].first, ziele[i].second)) s.D.Setze(*ziele[i].first, Pinsel(tafel[i]));
    // Plain identifiers have no table entry and share the primary text brush.
    s.Kopie(F::CodeBezeichner(), F::TextPrimaer(), FensterText);
}

void Gestalt::TrageSemantisch(Theme& theme, const Farbsatz& system) {
    Schreiber s(theme, system);
    const bool dunkel = codeDunkel(s);
    const std::array<const Pinselschluessel*, 8> ziele{
        &F::CodeNamensraum(),   &F::CodeEigenschaft(),    &F::CodeParameter(), &F::CodeKonstante(),
        &F::CodeAufzaehlung(), &F::CodeSchnittstelle(), &F::CodeStruktur(),  &F::CodeMakro()};
    const Codetafel basis = codetafel(s.Spalte, dunkel);
    auto text = s.Lies(F::TextPrimaer());
    // Only a solid text brush is shared with the semantic keys; it is also the only sort
    // codeDunkel can judge.
    const bool textFest = dynamic_cast<const SolidColorBrush*>(text.get()) != nullptr;
    for (std::size_t i = 0; i < ziele.size(); ++i) {
        // With a system set all eight keys take the window text colour, so the semantic
        // distinctions are dropped there.
        if (s.Hochkontrast(*ziele[i], FensterText)) continue;
        if (s.Spalte == 0) {
            s.D.Setze(*ziele[i], Pinsel(dunkel ? SemantischDunkel[i] : SemantischHell[i]));
            continue;
        }
        const int eintrag = SemantischerEintrag[i];
        // In column 3, dark, a parameter reads entry 7, 0xFF9CDCFE, and a macro reads entry 0, the
        // keyword colour 0xFFFC5FA3. Namespaces and properties have -1 and share the text brush;
        // if that is not solid, they fall back to entry 0, which also keeps -1 from being used as
        // an index.
        if (eintrag < 0 && textFest)
            s.D.Setze(*ziele[i], text);
        else
            s.D.Setze(*ziele[i], Pinsel(basis[static_cast<std::size_t>(eintrag < 0 ? 0 : eintrag)]));
    }
}

void Gestalt::TrageDiagramm(Theme& theme, const Farbsatz& system) {
    Schreiber s(theme, system);
    s.Kopie(F::DiagrammKante(), F::TextSekundaer(), FensterText);
    s.Kopie(F::DiagrammAuswahl(), F::Akzent(), Hervorhebung);
    s.Kopie(F::DiagrammHintergrund(), F::FensterHintergrund(), Fenster);
}

void Gestalt::TrageAenderungen(Theme& theme, const Farbsatz& system) {
    Schreiber s(theme, system);
    // Writes only where no brush is stored yet, so colours already set for changes survive. An
    // empty source leaves the target empty. No system field is passed, so the copy takes the
    // source brush as it stands, high contrast included.
    auto wennLeer = [&](const Pinselschluessel& ziel, const Pinselschluessel& quelle) {
        if (!s.Lies(ziel)) s.Kopie(ziel, quelle);
    };
    wennLeer(F::Hinzugefuegt(), F::Erfolg());
    wennLeer(F::Geaendert(), F::Akzent());
    wennLeer(F::Entfernt(), F::Kritisch());
}

}  // namespace orvane::ui
