/*
 * Lays out a text in styled sections as lines of positioned glyph runs, with an extent for each
 * code point. The overloads lead to the last Formatiere, which decodes the text, assigns sections
 * and faces, finds breaks and levels, measures each paragraph and cuts it into lines. A second
 * pass, once the overall width is known, aligns the lines, puts their runs in visual order and
 * places the glyphs. The helpers share per-code-point arrays through Satz; these are borrowed from
 * the thread, and a later step relies on what earlier ones filled in.
 */
#include "ui/text/TextFormatierer.h"

#include <algorithm>
#include <cmath>
#include <tuple>

#include "plattform/Fehler.h"
#include "plattform/Text.h"
#include "ui/grafik/Argumente.h"
#include "ui/text/Umbruch.h"
#include "ui/text/Zeilenumbruch.h"
#include "ui/text/satz/BidiAlgorithm.h"
#include "ui/text/satz/GraphemeSegmenter.h"

namespace orvane::ui {

namespace {

// Code point indices with S <= V <= Ende <= EndeMitUmbruch: V leaves out trailing whitespace,
// EndeMitUmbruch takes in the hard break. For "ab", two spaces and a newline they are 0, 2, 4 and
// 5. Auf and Ab are the heights above and below the baseline; FreiX and FreiBreite give the
// interval the line may fill.
struct Zeile {
    std::int32_t S = 0, V = 0, Ende = 0, EndeMitUmbruch = 0;
    double Breite = 0, Auf = 0, Ab = 0, Oben = 0, FreiX = 0, FreiBreite = 0;
    bool VorAbsatzende = false, Rtl = false;
    std::int32_t Basis = 0;
};

// The working arrays of a call. A thread keeps one set and lends it to each call, so that laying
// out paragraph after paragraph allocates them only while they grow; what refers to faces is let
// go at the end of the call.
struct Vorrat {
    std::vector<std::int32_t> Cp, Abschnitt, Ebene, Abschnitte;
    std::vector<Schrift*> Flaeche;
    // Owners of the faces that came from the library; Flaeche holds bare pointers and relies on
    // these or on the caller's sections to keep them alive.
    std::vector<Schrift::Zeiger> Halter;
    std::vector<Umbruch> Brueche;
    std::vector<double> Vorschub, Zusatz;
    std::vector<std::tuple<std::int32_t, std::int32_t, Formungsspeicher::Ergebnis>> Lange;
    std::vector<Zeile> Zeilen;
    std::vector<std::uint8_t> HatGlyphe, Gesehen;
    std::vector<std::pair<std::int32_t, std::int32_t>> Laeufe;
    std::vector<std::int32_t> Ebenen;
    std::vector<std::size_t> Ordnung;
    bool Belegt = false;
};

// Lends the thread's arrays, or fresh ones to a call made while they are lent.
class Leihe {
public:
    // The flag is read before it is set, so a nested call on the same thread sees it and falls
    // back to its own arrays. eigen_ must be declared before v_, which may refer to it.
    Leihe() : v_(vorrat().Belegt ? eigen_ : vorrat()) { v_.Belegt = true; }
    ~Leihe() {
        // Clearing keeps the capacity. Flaeche may be left with stale pointers, which is why a
        // call refills it before reading.
        v_.Halter.clear();
        v_.Lange.clear();
        v_.Belegt = false;
    }
    Leihe(const Leihe&) = delete;
    Leihe& operator=(const Leihe&) = delete;
    Vorrat& operator*() { return v_; }

private:
    static Vorrat& vorrat() {
        thread_local Vorrat v;
        return v;
    }
    Vorrat eigen_;
    Vorrat& v_;
};

// The working state of one call.
struct Satz {
    const std::vector<TextAbschnitt>& Abschnitte;
    const AbsatzForm& Form;
    double MaxBreite;
    std::vector<std::int32_t>& Cp;
    // Per code point, the index of its section in Abschnitte; the similar name above is the
    // caller's list.
    std::vector<std::int32_t>& Abschnitt;
    std::vector<Schrift*>& Flaeche;
    std::vector<Schrift::Zeiger>& Halter;
    std::vector<Umbruch>& Brueche;
    std::vector<std::int32_t>& Ebene;
    // Vorschub is the measured advance per code point, Zusatz the extra width that justification
    // adds to whitespace.
    std::vector<double>&Vorschub, &Zusatz;
    // Measured runs too long for the face's cache, by (start, end): a line that holds a whole one
    // takes its glyphs instead of shaping it again.
    std::vector<std::tuple<std::int32_t, std::int32_t, Formungsspeicher::Ergebnis>>& Lange;
    // The sections a line holds, for its heights.
    std::vector<std::int32_t>& ZeilenAbschnitte;
};

bool Leerraum(std::int32_t c) { return Zeilenumbruch::IstLeerraum(c); }

// The end of the stretch from `von` that shares face, section and level. Needs von < bis and
// returns at least von + 1, so loops built on it advance.
std::int32_t LaufEnde(const Satz& s, std::int32_t von, std::int32_t bis) {
    std::int32_t i = von + 1;
    while (i < bis && s.Flaeche[static_cast<std::size_t>(i)] == s.Flaeche[static_cast<std::size_t>(von)] &&
           s.Abschnitt[static_cast<std::size_t>(i)] == s.Abschnitt[static_cast<std::size_t>(von)] &&
           s.Ebene[static_cast<std::size_t>(i)] == s.Ebene[static_cast<std::size_t>(von)])
        ++i;
    return i;
}

// The range must be non-empty and lie within one run, since face and direction are taken from its
// first code point.
Formungsspeicher::Ergebnis Forme(Satz& s, std::int32_t von, std::int32_t bis) {
    const auto lang = static_cast<std::size_t>(bis - von) > Formungsspeicher::kLaengste;
    // A hit needs exactly the same bounds; a long run cut by a line end is shaped anew, as its
    // glyphs may differ at the cut.
    if (lang)
        for (const auto& [a, e, glyphen] : s.Lange)
            if (a == von && e == bis) return glyphen;
    const std::span<const std::int32_t> teil(s.Cp.data() + von, static_cast<std::size_t>(bis - von));
    auto glyphen = s.Flaeche[static_cast<std::size_t>(von)]->Forme(teil, s.Ebene[static_cast<std::size_t>(von)] & 1);
    if (lang) s.Lange.emplace_back(von, bis, glyphen);
    return glyphen;
}

// Factor from font units to layout units: at size 12 and 1000 units per em an advance of 500
// becomes 6.
double Skala(const Satz& s, std::int32_t i) {
    const auto& a = s.Abschnitte[static_cast<std::size_t>(s.Abschnitt[static_cast<std::size_t>(i)])];
    return a.Groesse / s.Flaeche[static_cast<std::size_t>(i)]->UnitsPerEm();
}

// Sums the glyph advances into the code point their cluster names. A ligature thus puts its whole
// width on one code point and leaves the others at 0. Vorschub has to be zeroed beforehand,
// because the text branch adds to it.
void Miss(Satz& s, std::int32_t von, std::int32_t bis) {
    for (std::int32_t l = von; l < bis;) {
        const auto e = LaufEnde(s, l, bis);
        const auto& a = s.Abschnitte[static_cast<std::size_t>(s.Abschnitt[static_cast<std::size_t>(l)])];
        if (a.IstObjekt()) {
            // Each code point of an object section gets the full object width.
            for (auto i = l; i < e; ++i) s.Vorschub[static_cast<std::size_t>(i)] = a.ObjektBreite;
        } else {
            const auto skala = Skala(s, l);
            // A named owner: a result too long for the face's cache lives only as long as it is held.
            const auto glyphen = Forme(s, l, e);
            for (const auto& g : *glyphen) {
                // Clusters count from the start of the run. The clamp keeps the index inside it:
                // in a run from 10 to 13, cluster 5 lands on 12.
                const auto ziel = l + std::clamp(g.Cluster, 0, e - l - 1);
                s.Vorschub[static_cast<std::size_t>(ziel)] += g.XAdvance * skala;
            }
        }
        l = e;
    }
}

// Finds the largest height above and below the baseline among the sections in the range, then fits
// them to the fixed line height if one is set.
void Hoehen(const Satz& s, std::int32_t von, std::int32_t bis, double& auf, double& ab) {
    // Ascending and each once; the result does not depend on the order anyway.
    auto& abschnitte = s.ZeilenAbschnitte;
    abschnitte.clear();
    const auto n = static_cast<std::int32_t>(s.Cp.size());
    for (auto i = von; i < bis; ++i) {
        const std::int32_t a = s.Abschnitt[static_cast<std::size_t>(i)];
        if (abschnitte.empty() || abschnitte.back() != a) abschnitte.push_back(a);
    }
    std::sort(abschnitte.begin(), abschnitte.end());
    abschnitte.erase(std::unique(abschnitte.begin(), abschnitte.end()), abschnitte.end());
    // An empty range still needs a height. It takes the section at `von`, or that of the last code
    // point when `von` is the text's end; an empty text uses section 0.
    if (abschnitte.empty()) abschnitte.push_back(n == 0 ? 0 : s.Abschnitt[static_cast<std::size_t>(std::min(von, n - 1))]);
    auf = ab = 0;
    bool erst = true;
    for (auto j : abschnitte) {
        const auto& a = s.Abschnitte[static_cast<std::size_t>(j)];
        const auto& f = *a.Schrift;
        // Half the line gap goes above and half below. With gap 0.2, ascent 0.8, descent -0.2 and
        // size 10 this gives 9 above and 3 below.
        double oben = (f.Zeilenluecke / 2 + f.Aufstieg) * a.Groesse;
        // An object stands on the baseline, so its height counts above it alone.
        if (a.IstObjekt()) oben = std::max(oben, a.ObjektHoehe);
        const double unten = (f.Zeilenluecke / 2 - f.Abstieg) * a.Groesse;
        auf = erst ? oben : std::max(auf, oben);
        ab = erst ? unten : std::max(ab, unten);
        erst = false;
    }
    // NaN counts as 0, which leaves the height to the faces.
    const double feste = std::isnan(s.Form.Zeilenhoehe) ? 0 : s.Form.Zeilenhoehe;
    if (feste > 0) {
        const double d = feste - (auf + ab);
        // The difference is split evenly: a fixed 20 over 9 and 3 gives 13 and 7. A fixed 10 would
        // cut them to 8 and 2, which happens just when HoeheErzwingen is set.
        if (d >= 0 || s.Form.HoeheErzwingen) auf += d / 2, ab += d / 2;
    }
}

// The free interval of a line at top `oben` (moved down past blocking exclusions).
void Freies(const Satz& s, std::int32_t start, double& oben, double& x, double& breite) {
    // With unbounded width or no exclusions the caller's interval stays as it is.
    if (!std::isfinite(s.MaxBreite) || s.Form.Aussparungen.empty()) return;
    double auf = 0, ab = 0;
    // What the line will hold depends on the width sought here, so its height is estimated from
    // its first code point.
    Hoehen(s, start, std::min<std::int32_t>(start + 1, static_cast<std::int32_t>(s.Cp.size())), auf, ab);
    const double probe = auf + ab;
    const auto n = static_cast<std::int32_t>(s.Cp.size());
    const double schrift = n == 0 ? 0 : s.Abschnitte[static_cast<std::size_t>(s.Abschnitt[static_cast<std::size_t>(std::min(start, n - 1))])].Groesse;
    // A failed try moves the top to the lowest bottom edge among the overlapping exclusions, so at
    // least one of them is left behind for good. One try more than there are exclusions is
    // therefore enough.
    for (std::size_t versuch = 0; versuch <= s.Form.Aussparungen.size(); ++versuch) {
        std::vector<std::pair<double, double>> stuecke{{x, x + breite}};
        bool ueberlappt = false;
        double tiefste = oben;
        for (const auto& r : s.Form.Aussparungen) {
            // Written so that exclusions without a positive size are passed over. Touching edges
            // do not count as overlap.
            if (!(r.Width > 0 && r.Height > 0) || !(r.Y < oben + probe && oben < r.Y + r.Height)) continue;
            ueberlappt = true;
            tiefste = std::max(tiefste, r.Y + r.Height);
            std::vector<std::pair<double, double>> neu;
            // Cuts the exclusion out of each remaining piece: 0 to 100 without 30 to 50 leaves 0
            // to 30 and 50 to 100. Pieces that end up empty or reversed are removed after the
            // loop.
            for (auto [a, b] : stuecke) {
                if (r.X > a) neu.emplace_back(a, std::min(b, r.X));
                if (r.X + r.Width < b) neu.emplace_back(std::max(a, r.X + r.Width), b);
            }
            std::erase_if(neu, [](auto p) { return p.second <= p.first; });
            stuecke = std::move(neu);
        }
        if (!ueberlappt) return;
        // Starts at zero width and is replaced by wider pieces alone, so of equally wide ones the
        // leftmost wins.
        std::pair<double, double> bestes{x, x};
        for (auto p : stuecke)
            if (p.second - p.first > bestes.second - bestes.first) bestes = p;
        // A gap narrower than the font size is not used; at size 16 a widest gap of 12 sends the
        // line further down.
        if (!stuecke.empty() && bestes.second - bestes.first >= schrift) {
            x = bestes.first;
            breite = bestes.second - bestes.first;
            return;
        }
        oben = tiefste;
    }
}

// Returns the exclusive end of the line that starts at `von`. With advances of 10, a width of 35
// and a break allowed after the space, "ab cd" overflows at c and ends at 3. An empty range
// returns `bis`, and a non-empty one needs at least one code point taken so that the caller's loop
// advances.
std::int32_t Zeilenende(const Satz& s, const std::vector<bool>& clusterAnfang, std::int32_t von, std::int32_t bis,
                        double breite) {
    // The small allowance keeps rounding in the summed advances from pushing out text that fits
    // exactly.
    const double platz = std::max(breite, 0.0) + 1e-9;
    double summe = 0;
    std::int32_t kandidat = -1;
    for (auto i = von; i < bis; ++i) {
        summe += s.Vorschub[static_cast<std::size_t>(i)];
        // Whitespace may hang over the edge, and the first code point is accepted at any width.
        const bool passt = summe <= platz || Leerraum(s.Cp[static_cast<std::size_t>(i)]) || i == von;
        if (!passt) {
            if (kandidat > von) return kandidat;
            // No break opportunity yet: cut at the last cluster start that still leaves something
            // on the line. If the first cluster alone is too wide, it is kept whole.
            for (auto k = i; k > von; --k)
                if (clusterAnfang[static_cast<std::size_t>(k)]) return k;
            return std::min(bis, GraphemeSegmenter::NextBoundary(s.Cp, von));
        }
        // The entry at i speaks of the place after i, hence i + 1.
        if (s.Brueche[static_cast<std::size_t>(i)] == Umbruch::Erlaubt) kandidat = i + 1;
    }
    return bis;
}

// Rule L2 over whole runs: the visual order of run indices.
void Umordnen(const std::vector<std::int32_t>& ebenen, std::vector<std::size_t>& ordnung) {
    ordnung.resize(ebenen.size());
    for (std::size_t i = 0; i < ordnung.size(); ++i) ordnung[i] = i;
    if (ebenen.empty()) return;
    const auto hoechste = *std::max_element(ebenen.begin(), ebenen.end());
    // Without an odd level this stays above the highest, so the loop below does not run and the
    // logical order stands.
    std::int32_t niedrigsteUngerade = hoechste + 1;
    for (auto e : ebenen)
        if (e & 1) niedrigsteUngerade = std::min(niedrigsteUngerade, e);
    // From the highest level down, stretches at or above the current level are reversed in the
    // order reached so far. Levels 1, 2, 2, 1 become 0, 2, 1, 3 at level 2 and 3, 1, 2, 0 at level
    // 1.
    for (auto stufe = hoechste; stufe >= niedrigsteUngerade; --stufe) {
        for (std::size_t i = 0; i < ordnung.size();) {
            if (ebenen[ordnung[i]] < stufe) {
                ++i;
                continue;
            }
            auto j = i;
            while (j < ordnung.size() && ebenen[ordnung[j]] >= stufe) ++j;
            std::reverse(ordnung.begin() + static_cast<std::ptrdiff_t>(i), ordnung.begin() + static_cast<std::ptrdiff_t>(j));
            i = j;
        }
    }
}

}  // namespace

void TextFormatierer::PruefeGroesse(double groesse, const std::string& parameter) {
    // The negated test refuses NaN as well, since comparisons with it are false.
    if (!(groesse > 0 && groesse <= 1e6)) AusserhalbBereich(parameter, "Die Grösse muss grösser als 0 und höchstens 1e6 sein.");
}

// The returning overloads start from an empty layout; those with a target let the caller reuse one
// and its storage.
TextLayout TextFormatierer::Formatiere(const std::string& text, const Schrift::Zeiger& schrift, TextAusrichtung ausrichtung,
                                       double groesse, double maxBreite) const {
    TextLayout layout;
    Formatiere(text, schrift, ausrichtung, groesse, maxBreite, layout);
    return layout;
}

TextLayout TextFormatierer::Formatiere(const std::string& text, const std::vector<TextAbschnitt>& abschnitte,
                                       TextAusrichtung ausrichtung, const AbsatzForm& form, double maxBreite) const {
    TextLayout layout;
    Formatiere(text, abschnitte, ausrichtung, form, maxBreite, layout);
    return layout;
}

// Wraps the whole text in a single section with default paragraph settings and passes it on.
void TextFormatierer::Formatiere(const std::string& text, const Schrift::Zeiger& schrift, TextAusrichtung ausrichtung,
                                 double groesse, double maxBreite, TextLayout& ziel) const {
    if (!schrift) FehltArgument("schrift");
    PruefeGroesse(groesse, "groesse");
    TextAbschnitt a;
    // Section lengths are 32-bit, so a longer text is capped. The last section covers any
    // remainder, so nothing goes without a face.
    a.Laenge = static_cast<std::int32_t>(std::min<std::size_t>(plattform::Text::Laenge(text), 0x7FFFFFFF));
    a.Schrift = schrift;
    a.Groesse = groesse;
    // The one section lives in the thread's own list unless a call is using it.
    thread_local std::vector<TextAbschnitt> einer;
    thread_local bool belegt = false;
    // A call made while the thread's list is in use must not overwrite it, so it brings its own.
    if (belegt) return Formatiere(text, std::vector<TextAbschnitt>{a}, ausrichtung, AbsatzForm{}, maxBreite, ziel);
    // A guard object, so that the list is emptied, its face let go and the flag reset when the
    // layout throws, too.
    struct Frei {
        ~Frei() {
            einer.clear();
            belegt = false;
        }
    } frei;
    belegt = true;
    einer.assign(1, std::move(a));
    Formatiere(text, einer, ausrichtung, AbsatzForm{}, maxBreite, ziel);
}

// The arguments are checked before the target layout is touched, so a refused call leaves its old
// content in place.
void TextFormatierer::Formatiere(const std::string& text, const std::vector<TextAbschnitt>& abschnitte,
                                 TextAusrichtung ausrichtung, const AbsatzForm& form, double maxBreite,
                                 TextLayout& layout) const {
    if (!std::isfinite(form.Einzug)) AusserhalbBereich("form", "Der Einzug muss endlich sein.");
    // NaN passes these comparisons on purpose of the height rule in Hoehen, where it means the
    // same as 0.
    if (form.Zeilenhoehe < 0 || std::isinf(form.Zeilenhoehe) || form.Zeilenhoehe > 1e6)
        AusserhalbBereich("form", "Die Zeilenhöhe muss 0 (aus der Schrift) bis 1e6 sein.");
    if (abschnitte.empty()) throw plattform::ArgumentFehler("Es braucht mindestens einen Abschnitt.", "abschnitte");
    for (const auto& a : abschnitte) {
        if (!a.Schrift) throw plattform::ArgumentFehler("Ein Abschnitt hat keine Schrift.", "abschnitte");
        if (a.Laenge < 0) AusserhalbBereich("abschnitte", "Eine Abschnittslänge ist negativ.");
        PruefeGroesse(a.Groesse, "abschnitte");
        // NaN is let through, because it marks a section as text and not as an object.
        const bool breiteFalsch = a.ObjektBreite < 0 || std::isinf(a.ObjektBreite) || a.ObjektBreite > 1e6;
        if (breiteFalsch || !(a.ObjektHoehe >= 0 && a.ObjektHoehe <= 1e6))
            AusserhalbBereich("abschnitte", "Breite und Höhe eines Objekts müssen 0 bis 1e6 sein.");
    }
    // Infinity is allowed and means that lines end at hard breaks alone. Negative widths are
    // raised to 0 below.
    if (std::isnan(maxBreite)) AusserhalbBereich("maxBreite", "Die Breite darf nicht NaN sein.");
    maxBreite = std::max(maxBreite, 0.0);

    // Must outlive `s`, whose references point into the borrowed arrays.
    Leihe leihe;
    Vorrat& v = *leihe;
    Satz s{abschnitte, form, maxBreite, v.Cp, v.Abschnitt, v.Flaeche, v.Halter, v.Brueche, v.Ebene, v.Vorschub, v.Zusatz,
           v.Lange, v.Abschnitte};
    s.Cp.clear();
    s.Halter.clear();
    s.Lange.clear();
    // The lines and runs already in the layout are refilled; its scalars start afresh.
    layout.Breite = 0;
    layout.Hoehe = 0;
    layout.Anzahl = 0;
    layout.CodepointVon.clear();
    layout.EinheitVon.clear();
    // Step 1: code points and both index maps; UTF-8 has at least as many bytes as UTF-16 units.
    layout.CodepointVon.reserve(text.size() + 1);
    layout.EinheitVon.reserve(text.size() + 1);
    s.Cp.reserve(text.size());
    std::int32_t einheit = 0;
    for (std::size_t pos = 0; pos < text.size();) {
        const auto c = static_cast<std::int32_t>(plattform::Text::NaechstesZeichen(text, pos));
        // Code points from 0x10000 up take two UTF-16 units. For a, U+1F600, b the finished maps
        // are CodepointVon 0 1 1 2 3 and EinheitVon 0 1 3 4, closing entries included.
        const std::int32_t breite = c >= 0x10000 ? 2 : 1;
        for (std::int32_t k = 0; k < breite; ++k) layout.CodepointVon.push_back(static_cast<std::int32_t>(s.Cp.size()));
        layout.EinheitVon.push_back(einheit);
        s.Cp.push_back(c);
        einheit += breite;
    }
    const auto n = static_cast<std::int32_t>(s.Cp.size());
    const auto nn = static_cast<std::size_t>(n);
    // The closing entries make the position after the last character a valid index in both maps.
    layout.EinheitVon.push_back(einheit);
    layout.CodepointVon.push_back(n);
    layout.Anzahl = n;
    layout.ClusterAnfang.assign(nn + 1, false);
    for (std::int32_t i = 0; i < n; i = GraphemeSegmenter::NextBoundary(s.Cp, i)) layout.ClusterAnfang[static_cast<std::size_t>(i)] = true;
    layout.ClusterAnfang[nn] = true;

    // Step 2 and 3: sections and faces.
    s.Abschnitt.assign(nn, 0);
    s.Flaeche.assign(nn, nullptr);
    // 64 bits wide, so that the sum of many section lengths cannot overflow.
    std::int64_t ende = abschnitte[0].Laenge;
    std::size_t j = 0;
    // The inner loop steps over empty sections: with lengths 2, 0, 3, unit 2 goes straight to the
    // third. It stops at the last section, which takes whatever the lengths do not cover.
    for (std::size_t i = 0; i < nn; ++i) {
        while (j + 1 < abschnitte.size() && layout.EinheitVon[i] >= ende) ende += abschnitte[++j].Laenge;
        s.Abschnitt[i] = static_cast<std::int32_t>(j);
        // A face is chosen at a cluster start or a section change; the other code points inherit
        // it, so a combining mark stays in the face of its base.
        const bool waehle = i == 0 || layout.ClusterAnfang[i] || s.Abschnitt[i] != s.Abschnitt[i - 1];
        if (!waehle) {
            s.Flaeche[i] = s.Flaeche[i - 1];
            continue;
        }
        const auto& eigene = abschnitte[j].Schrift;
        // Without a library, and for objects, the section's own face is used.
        auto f = Bibliothek && !abschnitte[j].IstObjekt() ? Bibliothek->FuerZeichen(s.Cp[i], eigene) : eigene;
        s.Flaeche[i] = f.get();
        // A face other than the section's own has no owner in the caller's list, so it is held
        // here, each once.
        if (f != eigene && std::find(s.Halter.begin(), s.Halter.end(), f) == s.Halter.end()) s.Halter.push_back(f);
    }
    // Turns a bare face pointer back into an owning one for the finished runs, which outlive this
    // call's arrays.
    const auto zeiger = [&](Schrift* f) -> Schrift::Zeiger {
        for (const auto& a : abschnitte)
            if (a.Schrift.get() == f) return a.Schrift;
        for (const auto& h : s.Halter)
            if (h.get() == f) return h;
        return nullptr;
    };

    // Step 4: breaks.
    s.Brueche.assign(nn, Umbruch::Kein);
    Zeilenumbruch::Bestimme(s.Cp, s.Brueche);
    layout.HarterUmbruch.assign(nn, false);
    for (std::size_t i = 0; i < nn; ++i) layout.HarterUmbruch[i] = Zeilenumbruch::IstHarterUmbruch(s.Cp[i]);
    s.Ebene.assign(nn, 0);
    // Zero is required here, not just tidy: Miss adds to these values.
    s.Vorschub.assign(nn, 0);
    s.Zusatz.assign(nn, 0);

    // Step 5: paragraphs and lines.
    std::vector<Zeile>& zeilen = v.Zeilen;
    zeilen.clear();
    double oben = 0;
    std::int32_t p = 0;
    // Runs at least once, so an empty text gives one line. A text that ends in a hard break gets
    // an empty line after it, because the loop leaves only when no break was found.
    for (;;) {
        std::int32_t e = p;
        while (e < n && !layout.HarterUmbruch[static_cast<std::size_t>(e)]) ++e;
        std::int32_t e2 = e;
        // A carriage return with a line feed is one break of two code points.
        if (e < n) e2 = (s.Cp[static_cast<std::size_t>(e)] == '\r' && e + 1 < n && s.Cp[static_cast<std::size_t>(e) + 1] == '\n') ? e + 2 : e + 1;
        const std::span<const std::int32_t> absatz(s.Cp.data() + p, static_cast<std::size_t>(e - p));
        // One pass finds the base direction (from the first strong character unless forced) and
        // the levels at it.
        std::int32_t basis = RechtsNachLinks ? 1 : 0;
        if (e > p) {
            const auto bidi = BidiAlgorithm::Resolve(absatz, RechtsNachLinks ? 1 : -1);
            basis = RechtsNachLinks ? 1 : (bidi.ParagraphLevel & 1);
            for (std::int32_t i = p; i < e; ++i) s.Ebene[static_cast<std::size_t>(i)] = (*bidi.Levels)[static_cast<std::size_t>(i - p)];
        }
        // Break characters are outside the resolved range and take the base level.
        for (auto i = e; i < e2; ++i) s.Ebene[static_cast<std::size_t>(i)] = basis;
        Miss(s, p, e);
        std::int32_t start = p;
        // Tested at the end, so that an empty paragraph still yields a line with a height.
        do {
            Zeile z;
            z.S = start;
            z.Basis = basis;
            z.Rtl = basis == 1;
            // The indent applies to the first line of the whole text, not to that of each
            // paragraph.
            const double einzug = zeilen.empty() ? form.Einzug : 0;
            // Right-to-left lines start at the right, so there the indent just shortens the
            // interval and leaves its left edge at 0.
            z.FreiX = z.Rtl ? 0 : einzug;
            z.FreiBreite = maxBreite - einzug;
            // May lower `oben` and narrow the interval, so it has to come before the line's end is
            // sought.
            Freies(s, start, oben, z.FreiX, z.FreiBreite);
            z.Ende = Zeilenende(s, layout.ClusterAnfang, start, e, z.FreiBreite);
            z.VorAbsatzende = z.Ende < e;
            // The last line of a paragraph also takes the hard break, which keeps the lines
            // covering the text without gaps.
            z.EndeMitUmbruch = z.VorAbsatzende ? z.Ende : e2;
            z.V = z.Ende;
            while (z.V > start && Leerraum(s.Cp[static_cast<std::size_t>(z.V) - 1])) --z.V;
            for (auto i = start; i < z.V; ++i) z.Breite += s.Vorschub[static_cast<std::size_t>(i)];
            // Trailing whitespace returns to the base level, so that it lies at the line's end
            // whatever text it followed. Runs are later built up to V and are not split by this.
            for (auto i = z.V; i < z.EndeMitUmbruch; ++i) s.Ebene[static_cast<std::size_t>(i)] = basis;
            // Includes the break, so that an otherwise empty line takes its height from the
            // break's section.
            Hoehen(s, start, z.EndeMitUmbruch, z.Auf, z.Ab);
            z.Oben = oben;
            oben += z.Auf + z.Ab;
            zeilen.push_back(z);
            start = z.Ende;
        } while (start < e);
        if (e >= n) break;
        p = e2;
    }
    layout.Hoehe = oben;
    // Trailing whitespace is not part of a line's width; the indent is added for the first line.
    for (std::size_t k = 0; k < zeilen.size(); ++k)
        layout.Breite = std::max(layout.Breite, zeilen[k].Breite + (k == 0 ? form.Einzug : 0));

    layout.Links.assign(nn, 0);
    layout.Rechts.assign(nn, 0);
    layout.RechtsNachLinks.assign(nn, false);
    for (std::size_t i = 0; i < nn; ++i) layout.RechtsNachLinks[i] = (s.Ebene[i] & 1) != 0;
    std::vector<std::uint8_t>& hatGlyphe = v.HatGlyphe;
    hatGlyphe.assign(nn, 0);
    layout.Zeilen.reserve(zeilen.size());
    for (std::size_t k = 0; k < zeilen.size(); ++k) {
        auto& z = zeilen[k];
        // Without a width limit the lines are aligned within the widest one: when centred, a line
        // of 50 beside one of 80 moves by 15.
        const double verfuegbar = std::isfinite(maxBreite) ? z.FreiBreite : layout.Breite - (k == 0 ? form.Einzug : 0);
        auto art = ausrichtung;
        if (art == TextAusrichtung::Blocksatz) {
            std::int32_t leer = 0;
            for (auto i = z.S; i < z.V; ++i) leer += Leerraum(s.Cp[static_cast<std::size_t>(i)]) ? 1 : 0;
            const double frei = verfuegbar - z.Breite;
            // Just lines that continue in the same paragraph are stretched. With 12 free and 3
            // whitespace code points, each gets 4.
            if (z.VorAbsatzende && frei > 1e-9 && leer > 0) {
                for (auto i = z.S; i < z.V; ++i)
                    if (Leerraum(s.Cp[static_cast<std::size_t>(i)])) s.Zusatz[static_cast<std::size_t>(i)] = frei / leer;
                z.Breite = verfuegbar;
            }
            // A stretched line has no free space left, and one that was not stretched falls back
            // to the start edge.
            art = TextAusrichtung::Anfang;
        }
        const double frei = verfuegbar - z.Breite;
        double versatz = 0;
        switch (art) {
            case TextAusrichtung::Mitte: versatz = frei / 2; break;
            case TextAusrichtung::Rechts: versatz = frei; break;
            case TextAusrichtung::Anfang: versatz = z.Rtl ? frei : 0; break;
            case TextAusrichtung::Ende: versatz = z.Rtl ? 0 : frei; break;
            default: break;
        }
        if (k == layout.Zeilen.size()) layout.Zeilen.emplace_back();
        TextZeile& zeile = layout.Zeilen[k];
        {
            // Resets the line's values but keeps its run list, so that the storage of earlier runs
            // can be refilled.
            auto behalten = std::move(zeile.Laeufe);
            zeile = TextZeile{};
            zeile.Laeufe = std::move(behalten);
        }
        std::size_t laufAnzahl = 0;
        zeile.X = z.FreiX + versatz;
        zeile.Oben = z.Oben;
        zeile.Grundlinie = z.Oben + z.Auf;
        zeile.Hoehe = z.Auf + z.Ab;
        zeile.Breite = z.Breite;
        zeile.Anfang = z.S;
        zeile.Laenge = z.EndeMitUmbruch - z.S;
        zeile.RechtsNachLinks = z.Rtl;
        auto& laeufe = v.Laeufe;
        auto& ebenen = v.Ebenen;
        laeufe.clear();
        ebenen.clear();
        // Trailing whitespace gets no run; its extent is worked out further down.
        for (auto l = z.S; l < z.V;) {
            const auto le = LaufEnde(s, l, z.V);
            laeufe.emplace_back(l, le);
            ebenen.push_back(s.Ebene[static_cast<std::size_t>(l)]);
            l = le;
        }
        double stift = 0;
        Umordnen(ebenen, v.Ordnung);
        zeile.Laeufe.reserve(laeufe.size());
        for (auto idx : v.Ordnung) {
            const auto [l, le] = laeufe[idx];
            const auto& a = abschnitte[static_cast<std::size_t>(s.Abschnitt[static_cast<std::size_t>(l)])];
            if (laufAnzahl == zeile.Laeufe.size()) zeile.Laeufe.emplace_back();
            GlyphenLauf& lauf = zeile.Laeufe[laufAnzahl++];
            lauf.Leere();
            lauf.Schrift = zeiger(s.Flaeche[static_cast<std::size_t>(l)]);
            lauf.Groesse = a.Groesse;
            lauf.Kennung = a.Kennung;
            // Relative to the line's X, as `stift` starts at 0 on each line.
            lauf.X = stift;
            if (a.IstObjekt()) {
                for (auto i = l; i < le; ++i) {
                    layout.Links[static_cast<std::size_t>(i)] = stift;
                    layout.Rechts[static_cast<std::size_t>(i)] = stift + a.ObjektBreite;
                    hatGlyphe[static_cast<std::size_t>(i)] = 1;
                    stift += a.ObjektBreite;
                }
            } else {
                const auto skala = Skala(s, l);
                auto& gesehen = v.Gesehen;
                // Marks clusters already met in this run, so that several glyphs of one cluster
                // receive the justification extra once.
                gesehen.assign(static_cast<std::size_t>(le - l), 0);
                const auto glyphen = Forme(s, l, le);
                lauf.Glyphen.reserve(glyphen->size());
                lauf.Versaetze.reserve(glyphen->size());
                lauf.Cluster.reserve(glyphen->size());
                for (const auto& g : *glyphen) {
                    const auto c = std::clamp(g.Cluster, 0, le - l - 1);
                    const auto i = static_cast<std::size_t>(l + c);
                    double vorschub = g.XAdvance * skala;
                    if (!gesehen[static_cast<std::size_t>(c)]) vorschub += s.Zusatz[i];
                    lauf.Glyphen.push_back(g.Glyph);
                    // Offsets count from the start of the run. The sign of YOffset flips because
                    // font coordinates grow upwards and line positions downwards.
                    lauf.Versaetze.push_back({stift - lauf.X + g.XOffset * skala, -g.YOffset * skala});
                    lauf.Cluster.push_back(l + c);
                    // A negative advance moves the pen left, so the edges are sorted before they
                    // are stored.
                    const double links = std::min(stift, stift + vorschub), rechts = std::max(stift, stift + vorschub);
                    // The first glyph sets the extent of its code point; later ones of the same
                    // cluster widen it.
                    if (!hatGlyphe[i]) {
                        layout.Links[i] = links;
                        layout.Rechts[i] = rechts;
                    } else {
                        layout.Links[i] = std::min(layout.Links[i], links);
                        layout.Rechts[i] = std::max(layout.Rechts[i], rechts);
                    }
                    hatGlyphe[i] = 1;
                    gesehen[static_cast<std::size_t>(c)] = 1;
                    stift += vorschub;
                }
            }
            lauf.Breite = stift - lauf.X;
        }
        // Drops runs left over from an earlier use of this line.
        zeile.Laeufe.resize(laufAnzahl);
        // Code points without glyphs: shares of the extent before them, or zero width.
        for (auto i = z.S; i < z.V;) {
            const auto ii = static_cast<std::size_t>(i);
            if (hatGlyphe[ii]) {
                auto k = i + 1;
                while (k < z.V && !hatGlyphe[static_cast<std::size_t>(k)]) ++k;
                const auto teile = k - i;
                // A ligature's extent is split evenly among its code points. Three of them over 0
                // to 30 get 0-10, 10-20 and 20-30, or the same shares from the right in
                // right-to-left text.
                if (teile > 1) {
                    const double l0 = layout.Links[ii], r0 = layout.Rechts[ii], stueck = (r0 - l0) / teile;
                    for (std::int32_t t = 0; t < teile; ++t) {
                        const auto q = static_cast<std::size_t>(i + t);
                        const double a = layout.RechtsNachLinks[ii] ? r0 - (t + 1) * stueck : l0 + t * stueck;
                        layout.Links[q] = a;
                        layout.Rechts[q] = a + stueck;
                    }
                }
                i = k;
                continue;
            }
            // Reached when no glyph precedes the code point on this line: it gets zero width at
            // the line's starting edge or at the end of its neighbour.
            const double pos = i == z.S ? (z.Rtl ? z.Breite : 0)
                                        : (layout.RechtsNachLinks[ii - 1] ? layout.Links[ii - 1] : layout.Rechts[ii - 1]);
            layout.Links[ii] = layout.Rechts[ii] = pos;
            ++i;
        }
        // Trailing whitespace continues outward from the visible text: past Breite to the right,
        // or below 0 in right-to-left lines. It keeps its measured advance, while the hard break
        // has zero width.
        double pos = z.Rtl ? 0 : z.Breite;
        for (auto i = z.V; i < z.EndeMitUmbruch; ++i) {
            const auto ii = static_cast<std::size_t>(i);
            const double w = i < z.Ende ? s.Vorschub[ii] : 0;
            layout.Links[ii] = z.Rtl ? pos - w : pos;
            layout.Rechts[ii] = z.Rtl ? pos : pos + w;
            pos += z.Rtl ? -w : w;
        }
        // Up to here positions were relative to the line. This shift must come last, as the steps
        // above read neighbouring extents; the runs keep their line-relative X.
        for (auto i = z.S; i < z.EndeMitUmbruch; ++i) {
            layout.Links[static_cast<std::size_t>(i)] += zeile.X;
            layout.Rechts[static_cast<std::size_t>(i)] += zeile.X;
        }
    }
    // Lines beyond the new count remain from an earlier layout and are removed.
    layout.Zeilen.resize(zeilen.size());
}

}  // namespace orvane::ui
