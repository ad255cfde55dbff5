// The text view and the spelling marks: only touched paragraphs are shaped again, the queries
// across paragraphs, what is drawn when, and the wavy marks from the real de_CH dictionary.
#include <gtest/gtest.h>

#include "tests/ui/controls/Textfeldhilfen.h"
#include "ui/controls/HunspellWoerterbuch.h"
#include "ui/controls/TextBox.h"
#include "ui/grafik/DrawingContext.h"
#include "ui/grafik/DrawingList.h"
#include "ui/fenster/Darstellung.h"

namespace orvane::ui {
namespace {

using Fenster = test::Kastenfenster<TextBox>;

// Commands drawn with a solid colour, by brush or by pen.
int Farbig(const std::shared_ptr<DrawingList>& liste, Color farbe) {
    int n = 0;
    for (const auto& c : liste->Commands()) {
        const auto* b = dynamic_cast<const SolidColorBrush*>(c.Brush.get());
        // A command may come without a pen, hence the check before reaching for its brush; an
        // empty brush pointer just makes the cast yield null.
        const auto* p = c.Pen ? dynamic_cast<const SolidColorBrush*>(c.Pen->Brush.get()) : nullptr;
        // A command whose brush and pen both have the colour still counts once.
        if ((b && b->Color == farbe) || (p && p->Color == farbe)) ++n;
    }
    return n;
}

// Renders into a new context, so the list shows the view's state at this moment, including
// selection and focus.
std::shared_ptr<DrawingList> Zeichne(TextAnsicht& a) {
    DrawingContext dc;
    a.OnRender(dc);
    return dc.Close();
}

std::string Zeilen(int n) {
    std::string s;
    // Each line ends in a break, so the text has one more paragraph than lines: the last one is
    // empty. The text is plain ASCII, which makes the size of Zeilen(n) the index at which line n
    // starts.
    for (int i = 0; i < n; ++i) s += "Zeile " + std::to_string(i) + "\n";
    return s;
}

TEST(TextAnsichtTest, NurBeruehrteAbsaetzeWerdenNeuGeformt) {
    Fenster f(150);
    f.Kasten->SetValue(TextBoxBase::AcceptsReturnProperty(), true);
    f.Kasten->SetzeText(Zeilen(1000));
    f.Layout();
    auto& a = f.Kasten->Ansicht();
    EXPECT_EQ(a.Absatzanzahl(), 1001);
    const double hoehe = a.Hoehe();
    const Rect vorher = a.CaretBei(static_cast<std::int32_t>(Zeilen(500).size()));

    const auto geformt = a.Formungen();
    f.Kasten->Select(static_cast<std::int32_t>(Zeilen(500).size()) + 2, 0);
    f.Tippe(U"x");
    EXPECT_LE(a.Formungen() - geformt, 2) << "one keystroke shapes only its paragraph";
    // The caret at the start of the edited line must not move down or up, since typing inside a
    // line leaves the heights above it alone.
    EXPECT_EQ(a.CaretBei(static_cast<std::int32_t>(Zeilen(500).size())).Y, vorher.Y);

    // A break typed in the middle splits one paragraph; the lines below move down one line.
    const Rect unten = a.CaretBei(static_cast<std::int32_t>(Zeilen(900).size()) + 1);
    f.Taste(Key::Enter);
    EXPECT_EQ(a.Absatzanzahl(), 1002);
    EXPECT_DOUBLE_EQ(a.Hoehe(), hoehe + a.ZeilenHoehe());
    // The same place in the text as for `unten`: the typed x had already moved it by 1, and the
    // new break moves it by one more.
    EXPECT_DOUBLE_EQ(a.CaretBei(static_cast<std::int32_t>(Zeilen(900).size()) + 2).Y, unten.Y + a.ZeilenHoehe());
    // Backspace joins them again; a CR typed before an LF makes one CR LF break, no new paragraph.
    f.Taste(Key::Back);
    EXPECT_EQ(a.Absatzanzahl(), 1001);
    // "Zeile 0" has seven units, so index 7 lies directly before its line feed.
    f.Kasten->Select(7, 0);
    // The CR is sent as a text event, not as the Enter key, so that this very character lands in
    // front of the line feed.
    f.Verwaltung->Verarbeite(EingabeEreignis::Text(U'\r', ModifierKeys::None, 0));
    f.Layout();
    EXPECT_EQ(a.Absatzanzahl(), 1001);
    f.Kasten->Select(0, 0);
    f.Taste(Key::End);
    // The break now covers the units 7 and 8. End stops before both, and the next paragraph begins
    // at 9.
    EXPECT_EQ(f.Kasten->CaretIndex(), 7);
    f.Taste(Key::Right);
    EXPECT_EQ(f.Kasten->CaretIndex(), 9) << "CR LF is one step into the next paragraph";

    // The edited layout answers as one shaped from scratch.
    std::vector<std::int32_t> stellen{0, 7, 9, 4000, 8010, f.Kasten->Puffer().Laenge()};
    std::vector<double> bearbeitet;
    for (auto i : stellen) bearbeitet.push_back(a.CaretBei(i).Y), bearbeitet.push_back(a.CaretBei(i).X);
    // The layout has to be thrown away before the width is set again; otherwise the second round
    // of answers would not come from a new shaping and the comparison would prove nothing.
    a.Verwirf();
    a.Setze(std::nan(""));
    std::vector<double> frisch;
    for (auto i : stellen) frisch.push_back(a.CaretBei(i).Y), frisch.push_back(a.CaretBei(i).X);
    EXPECT_EQ(bearbeitet, frisch);
    // Asks near the left edge, 2 below the top of the line that holds index 8010, and therefore
    // expects the start of that line.
    EXPECT_EQ(a.IndexBei(3, a.CaretBei(8010).Y + 2), f.Kasten->Puffer().ZeilenAnfang(8010)) << "hit test by paragraph";
}

TEST(TextAnsichtTest, BreiteFolgtDerBreitestenZeile) {
    // Edits that keep every height change the width only through the widest paragraph: when it
    // shrinks the next widest counts, and a short one that grows past it takes over.
    Fenster f(150);
    f.Kasten->SetValue(TextBoxBase::AcceptsReturnProperty(), true);
    f.Kasten->SetzeText("kurz\nsehr viel breiter\nmittel");
    f.Layout();
    auto& a = f.Kasten->Ansicht();
    // Reads the width kept up through the edits, then discards the layout and compares with a full
    // new shaping. It also leaves the view freshly shaped, so each call checks only the edits made
    // since the one before.
    auto wieFrisch = [&] {
        const double bearbeitet = a.Breite();
        a.Verwirf();
        a.Setze(std::nan(""));
        EXPECT_EQ(bearbeitet, a.Breite());
        return a.Breite();
    };
    const double breit = wieFrisch();
    // The middle line starts at 5 and has 17 units, so 22 is its end. Eight Backspaces remove "
    // breiter" with its space.
    f.Kasten->Select(22, 0);
    for (int i = 0; i < 8; ++i) f.Taste(Key::Back);
    EXPECT_EQ(f.Kasten->Text(), "kurz\nsehr viel\nmittel");
    const double schmaler = wieFrisch();
    EXPECT_LT(schmaler, breit);
    // The end of "kurz", until now the shortest line, which then grows past all the others.
    f.Kasten->Select(4, 0);
    f.Tippe(U"xxxxxxxxxxxxxxxxxxxxxxxx");
    EXPECT_GT(wieFrisch(), breit);
}

TEST(TextAnsichtTest, ZeilenwechselHaeltDieSpalte) {
    Fenster f(150);
    f.Kasten->SetValue(TextBoxBase::AcceptsReturnProperty(), true);
    // The lines start at 0, 7 and 10; the short one ends at 9 and the last one at 15.
    f.Kasten->SetzeText("abcdef\nab\nabcdef");
    f.Layout();
    f.Kasten->Select(5, 0);
    EXPECT_TRUE(f.Taste(Key::Up));
    EXPECT_EQ(f.Kasten->CaretIndex(), 5) << "Up from the first line stays";
    f.Taste(Key::Down);
    EXPECT_EQ(f.Kasten->CaretIndex(), 9) << "the end of the short line";
    f.Taste(Key::Down);
    // Column 5 of the line that starts at 10 gives 15. Had the move through the short line
    // replaced the remembered column with 2, the caret would land at 12.
    EXPECT_EQ(f.Kasten->CaretIndex(), 15) << "back at the column the run began in";
    f.Taste(Key::Home);
    EXPECT_EQ(f.Kasten->CaretIndex(), 10);
}

TEST(TextAnsichtTest, WasGezeichnetWird) {
    Fenster f;
    f.Tippe(U"hallo");
    auto& a = f.Kasten->Ansicht();
    f.Kasten->Select(0, 0);
    f.Layout();
    EXPECT_EQ(a.CaretBei(0).X, 0) << "a caret at 0 is drawn from 0";
    f.Kasten->Select(1, 3);
    const Color auswahl{255, 0x00, 0x78, 0xD4};
    EXPECT_EQ(Farbig(Zeichne(a), auswahl), 1);
    f.Naechstes->Focus();
    // The selection itself is not cleared here; only the focus has moved to the other element.
    EXPECT_EQ(Farbig(Zeichne(a), auswahl), 0) << "no highlight without focus";

    TextBox ohne;
    // This library has no registered face and its callback returns an empty list, so no font can
    // be found. The view must then report failure and measure as zero wide instead of throwing.
    ohne.SetValue(TextElement::SchriftbibliothekProperty(),
                  std::make_shared<Schriftbibliothek>(1 << 20, 10, 10, 1 << 20, 1 << 20, [] { return std::vector<std::string>{}; }));
    EXPECT_FALSE(ohne.Ansicht().Setze(100)) << "no font";
    ohne.Ansicht().Measure(100, 100);
    EXPECT_EQ(ohne.Ansicht().DesiredSize().Width, 0);
}

TEST(TextAnsichtTest, AusrichtungBestimmtDieLayoutbreite) {
    Fenster f;
    f.Kasten->SetzeText("kurz");
    f.Layout();
    auto& a = f.Kasten->Ansicht();
    const double breit = a.CaretBei(4).X;
    f.Kasten->SetValue(TextBoxBase::TextAlignmentProperty(), TextAusrichtung::Mitte);
    f.Layout();
    // Centring shifts the text by half the free space. If the layout took the text's own width
    // instead of the arranged one, there would be no free space and the caret would stay where it
    // was.
    EXPECT_GT(a.CaretBei(4).X, breit + 100) << "centred in the arranged width";
}

TEST(TextAnsichtTest, RechtschreibmarkenAusDemWoerterbuch) {
    auto buch = HunspellWoerterbuch::Suche("de_CH");
    ASSERT_NE(buch, nullptr) << "hunspell-de-ch is installed by scripts/setup";
    Fenster f;
    f.Kasten->SetValue(TextBoxBase::SpellCheckDictionaryProperty(), std::shared_ptr<IWoerterbuch>(buch));
    f.Kasten->SetValue(TextBoxBase::IsSpellCheckEnabledProperty(), true);
    f.Kasten->SetzeText("Das Haus ist grosz");
    f.Layout();
    // Bound by reference on purpose: the check further down compares addresses to show that the
    // second call hands out the same list.
    const auto& fehler = f.Kasten->PruefeAlles();
    ASSERT_EQ(fehler.size(), 1u);
    EXPECT_EQ(fehler[0].Wort, "grosz");
    // "Das Haus ist " takes 13 units, so the word covers 13 up to 18.
    EXPECT_EQ(fehler[0].Start, 13);
    EXPECT_EQ(&f.Kasten->PruefeAlles(), &fehler) << "cached while text and dictionary stay";
    const Color rot{255, 0xE8, 0x11, 0x23};
    // A wave is made of several strokes, so more than three red commands are expected; a single
    // straight line would not pass.
    EXPECT_GT(Farbig(Zeichne(f.Kasten->Ansicht()), rot), 3) << "the wavy mark";

    const auto vorschlaege = buch->Vorschlaege("grosz");
    EXPECT_NE(std::find(vorschlaege.begin(), vorschlaege.end(), "gross"), vorschlaege.end());
    // Index 15 is inside the word, not at its edge; the error must be found from there too.
    f.Kasten->Select(15, 0);
    const auto stelle = f.Kasten->FehlerAmCaret();
    ASSERT_TRUE(stelle.Gefunden);
    EXPECT_TRUE(f.Kasten->CorrectSpellingError(stelle.Wort, stelle.Start, stelle.Laenge, "gross"));
    EXPECT_EQ(f.Kasten->Text(), "Das Haus ist gross");
    EXPECT_TRUE(f.Kasten->PruefeAlles().empty());

    f.Kasten->SetzeText("Quatschwort");
    ASSERT_EQ(f.Kasten->PruefeAlles().size(), 1u);
    // The text stays the same here and only the dictionary changes, so a result cached by text
    // alone would still report the word.
    buch->IgnoriereAlle("Quatschwort");
    EXPECT_TRUE(f.Kasten->PruefeAlles().empty()) << "a new dictionary version checks again";

    f.Kasten->SetzeText(std::string(TextBoxBase::Pruefgrenze + 1, 'q'));
    EXPECT_TRUE(f.Kasten->PruefeAlles().empty()) << "above 200,000 units nothing is checked";
}

TEST(TextAnsichtTest, TastendruckZeichntNurDieGeaendertenSpalten) {
    // A keystroke redraws only the columns of its line from the first changed glyph on, with only
    // that line's runs replaced in the view's recording, and the frame then shows exactly what
    // drawing everything anew shows, whatever the alignment.
    struct Fall {
        const char* Name;
        TextAusrichtung Ausrichtung;
        bool Zurueck;  // Backspace instead of typing
        std::int32_t Stelle;
        bool Schmal;  // nothing left of the edit is redrawn
    };
    // The second line starts at 11, so 20 lies inside "zwei". At 11 the whole line moves, and with
    // centred or right-aligned text its beginning shifts with each edit; in these cases nothing is
    // claimed about the left part.
    const Fall faelle[] = {
        {"typed mid-line", TextAusrichtung::Links, false, 20, true},
        {"Backspace mid-line", TextAusrichtung::Links, true, 20, true},
        {"typed at the line start", TextAusrichtung::Links, false, 11, false},
        {"typed, centred", TextAusrichtung::Mitte, false, 20, false},
        {"Backspace, right-aligned", TextAusrichtung::Rechts, true, 20, false},
    };
    for (const auto& fall : faelle) {
        Fenster f(100);
        f.Kasten->SetValue(TextBoxBase::AcceptsReturnProperty(), true);
        f.Kasten->SetValue(TextBoxBase::TextAlignmentProperty(), fall.Ausrichtung);
        f.Kasten->SetzeText("Zeile eins\nZeile zwei mit etwas mehr Text\nende");
        f.Kasten->Select(fall.Stelle, 0);
        Darstellung d(f.Wurzel);
        // The first drawing paints the whole frame. Without it the next one would have no earlier
        // frame to build on, and its rectangles would not show what the edit alone touched.
        d.Zeichne(400, 200, 1);
        // Taken before the edit. Backspace at 20 removes the unit at 19, so the change begins one
        // index further left than with typing.
        const double links = f.Kasten->Ansicht().CaretBei(fall.Stelle - (fall.Zurueck ? 1 : 0)).X;
        const auto aufnahmen = f.Kasten->Ansicht().Aufnahmen();
        if (fall.Zurueck) f.Taste(Key::Back);
        else f.Tippe(U"x");
        std::int64_t flaeche = 0;
        // Begins at the frame's right edge, 400, so that any rectangle further left lowers it.
        std::int32_t ganzLinks = 400;
        for (const auto& b : d.Zeichne(400, 200, 1)) {
            flaeche += std::int64_t{b.Breite} * b.Hoehe;
            ganzLinks = std::min(ganzLinks, b.X);
        }
        EXPECT_EQ(f.Kasten->Ansicht().Aufnahmen(), aufnahmen) << fall.Name << ": the recording is patched, not made anew";
        EXPECT_GT(flaeche, 0) << fall.Name;
        // The limit is two full-width lines, which leaves room for rounding and margins but fails
        // if all three lines are repainted.
        EXPECT_LT(flaeche, 400 * 2 * f.Kasten->Ansicht().ZeilenHoehe()) << fall.Name << ": about one line";
        if (fall.Schmal) {
            EXPECT_GT(ganzLinks, links - 2 * 14 - 1) << fall.Name << ": the head of the line stays";
        }
        // A second presentation of the same root has no earlier frame and must paint everything.
        // Its pixels are the reference the partly redrawn frame has to match exactly.
        Darstellung neu(f.Wurzel);
        neu.Ebenen = false;
        neu.Zeichne(400, 200, 1);
        EXPECT_EQ(d.Flaeche()->Pixel, neu.Flaeche()->Pixel) << fall.Name;
    }
}

}  // namespace
}  // namespace orvane::ui
