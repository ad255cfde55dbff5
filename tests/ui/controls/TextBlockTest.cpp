// The text block: end and path ellipsis, surrogate pairs, and when its layout is reused.
#include <gtest/gtest.h>

#include <limits>

#include "plattform/Text.h"
#include "tests/ui/controls/Steuerhilfen.h"
#include "ui/barriere/AutomationDaten.h"
#include "ui/controls/Pfadkuerzung.h"
#include "ui/controls/TextBlock.h"
#include "ui/controls/TextBlock_Layoutvorrat.h"
#include "ui/eingabe/Utf16.h"
#include "ui/grafik/DrawingContext.h"

namespace orvane::ui {
namespace {

constexpr double Unbegrenzt = std::numeric_limits<double>::infinity();

// The empty theme and the single registered face keep default styles and other fonts out of the
// measured widths.
std::shared_ptr<TextBlock> Block(const std::string& text) {
    auto t = std::make_shared<TextBlock>();
    t->SetValue(FrameworkElement::ThemeProperty(), test::LeeresTheme());
    t->SetValue(TextElement::SchriftbibliothekProperty(), test::DejaVuBibliothek());
    t->SetzeText(text);
    return t;
}

// Gives the natural width of any string, using the block's own formatter, font and size but no
// width limit. The tests can thus judge a shortened text independently of the layout the block has
// stored.
double Breite(TextBlock& t, const std::string& text) {
    return t.Formatierer()
        .Formatiere(text, TextElement::LoeseSchrift(&t), TextAusrichtung::Anfang, TextElement::WirksameGroesse(&t), Unbegrenzt)
        .Breite;
}

TEST(TextBlockTest, EndellipseBehaeltDenLaengstenPassendenAnfang) {
    const std::string text = "Ein recht langer Satz ohne Umbruch";
    auto t = Block(text);
    t->SetValue(TextBlock::TextTrimmingProperty(), TextTrimming::CharacterEllipsis);
    EXPECT_EQ(t->AutomationDaten().Name(), text);
    for (double w : {30.0, 60.0, 95.0, 150.0}) {
        t->Setze(w);
        const std::string inhalt = t->Inhalt();
        // The ellipsis is one character but three bytes in UTF-8, hence the 3 here and in the cuts
        // below.
        ASSERT_GE(inhalt.size(), 3u);
        ASSERT_EQ(inhalt.substr(inhalt.size() - 3), "…") << w;
        const std::string anfang = inhalt.substr(0, inhalt.size() - 3);
        EXPECT_EQ(text.rfind(anfang, 0), 0u) << "a prefix of the text";
        EXPECT_EQ(std::string(plattform::Text::EndeGetrimmt(anfang)), anfang) << "no trailing white space";
        EXPECT_LE(Breite(*t, inhalt), w);
        // One byte more is one character more, because this text is plain ASCII.
        const std::string laenger = text.substr(0, anfang.size() + 1);
        EXPECT_GT(Breite(*t, std::string(plattform::Text::EndeGetrimmt(laenger)) + "…"), w) << "the longest that fits";
    }
    t->Setze(1);
    // The ellipsis stays even where it is itself wider than the room, so trimmed text never
    // becomes empty here.
    EXPECT_EQ(t->Inhalt(), "…") << "not even one character fits";
    t->Setze(Unbegrenzt);
    EXPECT_EQ(t->Inhalt(), text);
}

TEST(TextBlockTest, KeinHalbesErsatzpaar) {
    // Each of these characters is a surrogate pair in UTF-16, so a cut counted in units could fall
    // between its halves.
    auto t = Block("a\U0001F600\U0001F600\U0001F600\U0001F600");
    t->SetValue(TextBlock::TextTrimmingProperty(), TextTrimming::CharacterEllipsis);
    const double voll = Breite(*t, t->Text());
    // Small steps up to just below the full width let the cut wander through the whole text.
    for (double w = 1; w < voll; w += 1.5) {
        t->Setze(w);
        const std::string inhalt = t->Inhalt();
        // U+FFFD is the replacement character that shows up when a lone half of a pair is
        // converted to UTF-8.
        EXPECT_EQ(inhalt.find("\uFFFD"), std::string::npos) << w;
        ASSERT_GE(inhalt.size(), 3u);
        EXPECT_EQ(t->Text().rfind(inhalt.substr(0, inhalt.size() - 3), 0), 0u) << "whole characters of the text";
    }
}

TEST(TextBlockTest, PfadellipseNimmtEinenKandidaten) {
    const std::string pfad = "C:\\Benutzer\\jemand\\Dokumente\\Projekte\\bericht.txt";
    auto t = Block(pfad);
    t->SetValue(TextBlock::TextTrimmingProperty(), TextTrimming::PathEllipsis);
    const auto kandidaten = Pfadkuerzung::Kandidaten(pfad);
    // Half a unit of slack lets the candidate fit without depending on rounding.
    const double w = Breite(*t, kandidaten[1]) + 0.5;
    t->Measure(w, 100);
    EXPECT_EQ(t->Inhalt(), kandidaten[1]);
}

// Recycled rows take their layouts from the thread's store; it answers only for the same face,
// size, alignment, width and library, and never after the library registered more faces.
TEST(TextBlockTest, LayoutvorratGibtGleicheLayoutsNurFuerGleicheEingaben) {
    const std::string datei = plattform::Datei::LiesText(attrappen::kDejaVu.string());
    const std::vector<std::uint8_t> bytes(datei.begin(), datei.end());
    // A library of its own, not the shared one from the helpers: the test registers a second face
    // later, which would otherwise carry over into other tests.
    auto bibliothek = std::make_shared<Schriftbibliothek>(134217728, 10000, 20000, 8388608, 1073741824,
                                                          [] { return std::vector<std::string>{}; });
    bibliothek->Registriere(bytes, "DejaVuSans.ttf", SchriftHerkunft::Eigen, true);
    auto& vorrat = TextBlock_Layoutvorrat::VomThread();
    // The store belongs to the thread and may hold layouts from earlier tests, while the counts
    // below are absolute.
    vorrat.Leere();
    const auto block = [&](const std::shared_ptr<Schriftbibliothek>& b, TextAusrichtung a) {
        auto t = std::make_shared<TextBlock>();
        t->SetValue(FrameworkElement::ThemeProperty(), test::LeeresTheme());
        t->SetValue(TextElement::SchriftbibliothekProperty(), b);
        t->SetValue(TextBlock::TextAlignmentProperty(), a);
        t->SetzeText("Zeile 7: Steuerhof-Auftrag");
        t->Measure(400, 100);
        t->Arrange(0, 0, 400, 20);
        return t;
    };
    auto erster = block(bibliothek, TextAusrichtung::Anfang);
    auto zweiter = block(bibliothek, TextAusrichtung::Anfang);
    EXPECT_EQ(vorrat.Anzahl(), 1u);
    // The second block reports one layout of its own, yet the store did not grow: both blocks
    // share the single entry.
    EXPECT_EQ(zweiter->Layouts(), 1);
    // Formatted directly with the same inputs, as the yardstick for the layout that the second
    // block got from the store.
    const TextLayout frisch =
        zweiter->Formatierer().Formatiere("Zeile 7: Steuerhof-Auftrag", TextElement::LoeseSchrift(zweiter.get()),
                                          TextAusrichtung::Anfang, TextElement::WirksameGroesse(zweiter.get()), Unbegrenzt);
    const TextLayout& gemerkt = *zweiter->AktuellesLayout();
    EXPECT_EQ(gemerkt.Breite, frisch.Breite);
    EXPECT_EQ(gemerkt.Hoehe, frisch.Hoehe);
    EXPECT_EQ(gemerkt.Links, frisch.Links);
    EXPECT_EQ(gemerkt.Rechts, frisch.Rechts);
    EXPECT_EQ(gemerkt.EinheitVon, frisch.EinheitVon);
    ASSERT_EQ(gemerkt.Zeilen.size(), frisch.Zeilen.size());
    EXPECT_EQ(gemerkt.Zeilen[0].Laeufe.size(), frisch.Zeilen[0].Laeufe.size());

    block(bibliothek, TextAusrichtung::Mitte);
    // One entry from before plus two for the centred text makes 3. The block is already gone at
    // this point, so entries outlive the blocks that caused them.
    EXPECT_EQ(vorrat.Anzahl(), 3u) << "a centred text is laid out at the full width, and once more unbounded";
    const auto anderer = std::make_shared<Schriftbibliothek>(134217728, 10000, 20000, 8388608, 1073741824,
                                                             [] { return std::vector<std::string>{}; });
    anderer->Registriere(bytes, "DejaVuSans.ttf", SchriftHerkunft::Eigen, true);
    const auto vorher = vorrat.Anzahl();
    block(anderer, TextAusrichtung::Anfang);
    // The font bytes and the name are the same as before; the different library object alone must
    // keep the entries apart.
    EXPECT_EQ(vorrat.Anzahl(), vorher + 1) << "another library";
    // Even the same bytes under a second name count as a change, since one more face could alter
    // which font is chosen. The older entry is not reused, and the block adds a new one.
    bibliothek->Registriere(bytes, "Zweite.ttf", SchriftHerkunft::Eigen, true);
    block(bibliothek, TextAusrichtung::Anfang);
    EXPECT_EQ(vorrat.Anzahl(), vorher + 2) << "a library with more faces";
    vorrat.Leere();
}

TEST(TextBlockTest, LayoutWirdWiederverwendet) {
    auto links = Block("kurz");
    links->Measure(100, 100);
    links->Arrange(0, 0, 100, 20);
    // Counted after Measure and Arrange, so the checks below see only layouts caused by the later
    // widths.
    const int vorher = links->Layouts();
    ASSERT_GT(vorher, 0);
    links->Setze(300);
    links->Setze(Unbegrenzt);
    EXPECT_EQ(links->Layouts(), vorher) << "left-starting unwrapped text fits any wider width";

    auto mitte = Block("kurz");
    mitte->SetValue(TextBlock::TextAlignmentProperty(), TextAusrichtung::Mitte);
    mitte->Setze(100);
    const int mitteVorher = mitte->Layouts();
    mitte->Setze(100);
    EXPECT_EQ(mitte->Layouts(), mitteVorher) << "exact hit";
    // The line positions of centred text depend on the width, so the layout for 100 cannot serve
    // 300.
    mitte->Setze(300);
    EXPECT_GT(mitte->Layouts(), mitteVorher) << "centred text lays out again for a new width";

    auto rtl = Block("kurz");
    rtl->SetValue(FrameworkElement::FlowDirectionProperty(), FlowDirection::RightToLeft);
    // In right-to-left flow the start is the right edge. The positions then depend on the width,
    // and the shortcut for left-starting text must not apply.
    EXPECT_FALSE(rtl->LinksBuendig(TextAusrichtung::Anfang));
    rtl->Setze(100);
    const int rtlVorher = rtl->Layouts();
    rtl->Setze(300);
    EXPECT_GT(rtl->Layouts(), rtlVorher);

    // Drawing uses the effective foreground; no font: nothing is measured.
    DrawingContext dc;
    links->OnRender(dc);
    EXPECT_FALSE(dc.Close()->Commands().empty());
}

}  // namespace
}  // namespace orvane::ui
