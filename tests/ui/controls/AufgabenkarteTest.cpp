// The task card's details view, the card's symbols and what its template reads from it.
#include <gtest/gtest.h>

#include "tests/ui/controls/Popuphilfen.h"
#include "ui/controls/Aufgabenkarte.h"
#include "ui/controls/DetailsAnsicht.h"
#include "ui/controls/Expander.h"
#include "ui/controls/SelectableTextBlock.h"
#include "ui/theme/ThemeFarben.h"

namespace orvane::ui {
namespace {

TEST(DetailsAnsichtTest, TextFolgtDemAufklapper) {
    test::Popupfenster f;
    auto details = std::make_shared<DetailsAnsicht>();
    // The header and the text are set on the parts themselves; the view supplies the coupling
    // between them.
    details->Aufklapper()->SetValue(HeaderedContentControl::HeaderProperty(), Inhalt(std::string("Details")));
    details->Text()->SetzeText("Ausführliche Angaben");
    f.Inhalt->Setze(details, Rect{0, 0, 300, 200});
    f.Layout();

    ASSERT_EQ(details->Children().Count(), 2);
    auto& text = *details->Text();
    EXPECT_EQ(text.Visibility(), Visibility::Collapsed);
    // Keyboard focus skips the text, so tabbing stops at the expander and not at its content.
    EXPECT_FALSE(text.IsTabStop());
    EXPECT_EQ(text.GetValue(TextBlock::TextWrappingProperty()), TextWrapping::Wrap);
    EXPECT_EQ(text.Margin().Top, 4);

    // Visibility changes within the call, with no layout pass in between.
    details->Aufklapper()->SetzeIsExpanded(true);
    EXPECT_EQ(text.Visibility(), Visibility::Visible);
    details->Aufklapper()->SetzeIsExpanded(false);
    EXPECT_EQ(text.Visibility(), Visibility::Collapsed);
}

TEST(AufgabenkarteTest, SymbolNachArt) {
    struct Fall {
        std::int32_t Art;
        const Symbole::Geometrie* Pfad;
        const Pinselschluessel* Farbe;
        std::int32_t Text;
    };
    // Kind 0 has no symbol but still a colour and a text value. Kind 5 shares the shield with 4
    // and differs in colour, and 9 shows that larger numbers are treated like 5.
    const Fall faelle[] = {
        {0, nullptr, &ThemeFarben::SymbolInfo(), 14},
        {1, &Symbole::Info(), &ThemeFarben::SymbolInfo(), 14},
        {2, &Symbole::Warnung(), &ThemeFarben::SymbolWarnung(), 15},
        {3, &Symbole::Fehler(), &ThemeFarben::SymbolFehler(), 16},
        {4, &Symbole::Schild(), &ThemeFarben::SymbolInfo(), 18},
        {5, &Symbole::Schild(), &ThemeFarben::DialogKopfbandText(), 18},
        {9, &Symbole::Schild(), &ThemeFarben::DialogKopfbandText(), 18},
    };
    for (const auto& f : faelle) {
        const auto s = Aufgabenkarte::Symbol(f.Art);
        // Path and colour are compared by address, so the symbol functions have to return the same
        // object on each call. The streamed kind names the failing row.
        EXPECT_EQ(s.Pfad, f.Pfad) << f.Art;
        EXPECT_EQ(s.Farbe, f.Farbe) << f.Art;
        EXPECT_EQ(s.Text, f.Text) << f.Art;
    }
}

TEST(AufgabenkarteTest, WasDieVorlageMeldet) {
    Aufgabenkarte karte;
    EXPECT_FALSE(karte.Focusable());
    EXPECT_FALSE(karte.IsTabStop());
    // Negative kinds are rejected when the property is set.
    EXPECT_THROW(karte.SetValue(Aufgabenkarte::ArtProperty(), -1), plattform::ArgumentFehler);
    EXPECT_THROW(karte.SetValue(Aufgabenkarte::FortschrittProperty(), std::optional<double>(101)), plattform::ArgumentFehler);
    // -1 stands for "none", here for the default button and below for the chosen option.
    EXPECT_EQ(karte.GetValue(Aufgabenkarte::StandardknopfProperty()), -1);

    karte.SetValue(Aufgabenkarte::OptionenProperty(), std::vector<std::string>{"Behalten", "Ersetzen"});
    karte.WaehleOption(1, true);
    EXPECT_EQ(karte.GewaehlteOption(), 1);
    karte.WaehleOption(0, false);
    EXPECT_EQ(karte.GewaehlteOption(), 1) << "unchecking another option leaves the choice";
    // Unchecking clears the choice only if it names the option currently chosen.
    karte.WaehleOption(1, false);
    EXPECT_EQ(karte.GewaehlteOption(), -1);
    // Two options allow the indices 0 and 1, so 2 is the first one out of range.
    EXPECT_THROW(karte.WaehleOption(2, true), plattform::ArgumentFehler);
    karte.WaehleOption(0, true);
    // The old index 0 would still fit the new list, but it would point to a different option, so
    // the choice is dropped.
    karte.SetValue(Aufgabenkarte::OptionenProperty(), std::vector<std::string>{"Neu"});
    EXPECT_EQ(karte.GewaehlteOption(), -1) << "new options, no choice";

    karte.SetValue(Aufgabenkarte::KnoepfeProperty(), std::vector<std::string>{"Weiter", "Abbrechen"});
    std::vector<std::int32_t> gewaehlt;
    // The callback receives the index of the button, which the vector records to show that one
    // call raises one notification.
    karte.Gewaehlt.Hinzu(MacheRueckruf<void(std::int32_t)>([&](std::int32_t k) { gewaehlt.push_back(k); }));
    karte.WaehleKnopf(1);
    EXPECT_EQ(gewaehlt, std::vector<std::int32_t>{1});
    EXPECT_THROW(karte.WaehleKnopf(2), plattform::ArgumentFehler);
}

}  // namespace
}  // namespace orvane::ui
