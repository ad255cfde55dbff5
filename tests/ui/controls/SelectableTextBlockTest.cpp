#include <gtest/gtest.h>

#include "tests/ui/controls/Menuehilfen.h"
#include "tests/ui/elemente/Elementhilfen.h"
#include "ui/controls/SelectableTextBlock.h"
#include "ui/controls/Wortgrenzen.h"
#include "ui/grafik/DrawingContext.h"
#include "ui/grafik/DrawingList.h"

namespace orvane::ui {
namespace {

struct Blockfenster : test::Menuefenster {
    std::shared_ptr<SelectableTextBlock> Block;
    std::shared_ptr<test::Ziel> Anderes = Setze(std::make_shared<test::Ziel>(), Rect{0, 100, 50, 30});
    int Meldungen = 0;
    Rueckruf<void(SelectableTextBlock&)> zaehler = MacheRueckruf<void(SelectableTextBlock&)>([this](SelectableTextBlock&) { ++Meldungen; });

    explicit Blockfenster(const std::string& text) {
        Block = std::make_shared<SelectableTextBlock>();
        Block->SetzeText(text);
        Setze(Block, Rect{0, 0, 390, 30});
        Block->SelectionChanged.Hinzu(zaehler);
    }
    // The root position just right of the caret at a text index.
    double X(std::int32_t i) const { return Block->AktuellesLayout()->Caret(i).X + 1; }
    std::pair<std::int32_t, std::int32_t> Auswahl() const { return {Block->SelectionStart(), Block->SelectionEnd()}; }
    bool TasteAmBlock(Key k, ModifierKeys m) {
        KeyEventArgs a(UIElement::KeyDownEvent());
        a.Key = k;
        a.Modifikatoren = m;
        Block->RaiseEvent(&a);
        return a.Handled;
    }
};

using Paar = std::pair<std::int32_t, std::int32_t>;

TEST(SelectableTextBlockTest, EndenRastenAufGraphemgrenzen) {
    Blockfenster f("abcd\U0001F600ef");
    f.Block->SetValue(SelectableTextBlock::SelectionStartProperty(), 5);
    EXPECT_EQ(f.Block->SelectionStart(), 4);
    f.Block->SetValue(SelectableTextBlock::SelectionEndProperty(), 5);
    EXPECT_EQ(f.Block->SelectionEnd(), 6);
    f.Block->Select(3, -5);
    EXPECT_EQ(f.Auswahl(), (Paar{3, 3}));
    f.Block->Select(-4, 100);
    EXPECT_EQ(f.Auswahl(), (Paar{0, 8}));

    Blockfenster kurz("ab");
    kurz.Block->Select(3, -5);
    EXPECT_EQ(kurz.Auswahl(), (Paar{2, 2}));
}

TEST(SelectableTextBlockTest, EineMeldungJeAuswahl) {
    Blockfenster f("Hallo Welt");
    f.Block->Select(2, 6);
    EXPECT_EQ(f.Meldungen, 1);
    f.Block->Select(2, 6);
    EXPECT_EQ(f.Meldungen, 1) << "nothing changed";
    f.Block->SetzeText("Hal");
    EXPECT_EQ(f.Auswahl(), (Paar{2, 3}));
    EXPECT_EQ(f.Meldungen, 2);
    f.Block->ClearSelection();
    EXPECT_EQ(f.Auswahl(), (Paar{3, 3}));
    EXPECT_FALSE(f.Block->CanCopy());
}

TEST(SelectableTextBlockTest, KlickDoppelklickUndDreifachklick) {
    Blockfenster f("eins zwei drei");
    f.Zeit = 1000;
    f.Klicke(f.X(6), 10);
    EXPECT_EQ(f.Auswahl(), (Paar{6, 6}));
    EXPECT_EQ(f.Verwaltung->Fokus(), f.Block.get());
    f.Klicke(f.X(11), 10, ZeigerTasten::Links, ModifierKeys::Shift);
    EXPECT_EQ(f.Auswahl(), (Paar{6, 11})) << "Shift extends from SelectionStart";

    f.Zeit = 5000;
    f.Klicke(f.X(10), 10);
    f.Zeit += 100;
    f.Druecke(f.X(10), 10);
    EXPECT_EQ(f.Auswahl(), (Paar{10, 14})) << "the double-clicked word";
    EXPECT_EQ(f.Verwaltung->Fang(1), f.Block.get());
    f.Bewege(f.X(1), 10, ZeigerTasten::Links);
    EXPECT_EQ(f.Auswahl(), (Paar{14, 0})) << "dragging left takes whole words from the word's end";
    f.Lasse(f.X(1), 10);
    EXPECT_EQ(f.Verwaltung->Fang(1), nullptr);

    f.Zeit = 9000;
    f.Klicke(f.X(6), 10);
    f.Zeit += 100;
    f.Klicke(f.X(6), 10);
    f.Zeit += 100;
    f.Druecke(f.X(6) + 3, 12);
    EXPECT_EQ(f.Auswahl(), (Paar{0, 14})) << "a third click selects all";
    EXPECT_EQ(f.Verwaltung->Fang(1), nullptr) << "without capture";
    f.Lasse(f.X(6), 10);

    f.Zeit += 600;
    f.Klicke(f.X(6), 10);
    EXPECT_EQ(f.Auswahl(), (Paar{6, 6})) << "too late for a fourth";
}

TEST(SelectableTextBlockTest, Tasten) {
    Blockfenster f("ab\U0001F600 cd");
    f.Block->Focus();
    EXPECT_FALSE(f.TasteAmBlock(Key::C, ModifierKeys::Control)) << "nothing selected: the key goes on";
    EXPECT_FALSE(f.TasteAmBlock(Key::Escape, ModifierKeys::None));
    f.Block->Select(1, 0);
    struct Fall {
        Key Taste;
        ModifierKeys Mod;
        Paar Danach;
    };
    const std::vector<Fall> faelle = {
        {Key::Right, ModifierKeys::Shift, {1, 2}},
        {Key::Right, ModifierKeys::Shift, {1, 4}},
        {Key::Left, ModifierKeys::Shift, {1, 2}},
        {Key::End, ModifierKeys::Shift, {1, 7}},
        {Key::Home, ModifierKeys::Shift, {1, 0}},
        {Key::Right, ModifierKeys::Shift | ModifierKeys::Control, {1, Wortgrenzen::NaechstesWort(u"ab\U0001F600 cd", 0)}},
        {Key::A, ModifierKeys::Control, {0, 7}},
    };
    for (const auto& fall : faelle) {
        EXPECT_TRUE(f.TasteAmBlock(fall.Taste, fall.Mod)) << static_cast<int>(fall.Taste);
        EXPECT_EQ(f.Auswahl(), fall.Danach) << static_cast<int>(fall.Taste);
    }
    EXPECT_TRUE(f.TasteAmBlock(Key::Insert, ModifierKeys::Control));
    EXPECT_EQ(f.Ablage->Inhalt, std::optional<std::string>("ab\U0001F600 cd"));
    EXPECT_TRUE(f.TasteAmBlock(Key::Escape, ModifierKeys::None));
    EXPECT_FALSE(f.Block->CanCopy());
}

TEST(SelectableTextBlockTest, KopierenUndSeineAbsagen) {
    Blockfenster f("Hallo Welt");
    f.Block->Select(6, 4);
    EXPECT_TRUE(f.Block->Copy());
    EXPECT_EQ(f.Ablage->Inhalt, std::optional<std::string>("Welt"));

    f.Ablage->Inhalt.reset();
    f.Block->AddHandler(SelectableTextBlock::CopyingToClipboardEvent(),
                        SelectableTextBlock::CopyingToClipboardEvent()->NeuerHandler(
                            [](OrvaneObject*, RoutedEventArgs& e) { e.Handled = true; }));
    EXPECT_FALSE(f.Block->Copy());
    EXPECT_EQ(f.Ablage->Schreibvorgaenge, 1) << "a handled CopyingToClipboard leaves the clipboard untouched";

    Blockfenster fehler("Hallo");
    fehler.Block->Select(0, 5);
    fehler.Ablage->Wirft = true;
    {
        test::Berichte berichte;
        EXPECT_FALSE(fehler.Block->Copy());
        EXPECT_EQ(berichte.Texte.size(), 1u);
    }
    fehler.Verwaltung->Zwischenablage.reset();
    EXPECT_FALSE(fehler.Block->Copy()) << "no clipboard service";
}

TEST(SelectableTextBlockTest, KontextmenueKopiertUndHaeltDieAuswahl) {
    Blockfenster f("Hallo Welt");
    f.Block->Focus();
    f.Klicke(f.X(7), 10, ZeigerTasten::Rechts);
    const auto& menu = f.Block->Kontextmenue();
    ASSERT_TRUE(menu->IsOpen());
    EXPECT_EQ(test::Eintraege(*menu), "Kopieren(aus)|Alles auswählen");
    test::Eintrag(*menu, 1)->OnClick();
    EXPECT_EQ(f.Auswahl(), (Paar{0, 10}));
    EXPECT_FALSE(menu->IsOpen());

    f.Block->Select(0, 5);
    f.Klicke(f.X(2), 10, ZeigerTasten::Rechts);
    ASSERT_TRUE(menu->IsOpen());
    EXPECT_EQ(test::Eintraege(*menu), "Kopieren|Alles auswählen");
    EXPECT_EQ(f.Auswahl(), (Paar{0, 5})) << "the selection survives the focus going to the menu";
    test::Eintrag(*menu, 0)->OnClick();
    EXPECT_EQ(f.Ablage->Inhalt, std::optional<std::string>("Hallo"));

    f.Anderes->Focus();
    EXPECT_FALSE(f.Block->CanCopy()) << "losing focus otherwise clears it";
}

TEST(SelectableTextBlockTest, AuswahlWirdUnterDemTextGemalt) {
    Blockfenster f("Hallo Welt");
    const Color gelb{255, 255, 220, 0};
    f.Block->SetValue(SelectableTextBlock::SelectionBrushProperty(), std::shared_ptr<Brush>(std::make_shared<SolidColorBrush>(gelb)));
    auto flaechen = [&] {
        DrawingContext dc;
        f.Block->OnRender(dc);
        int n = 0;
        double breite = 0;
        const auto liste = dc.Close();
        for (const auto& c : liste->Commands())
            if (const auto* b = dynamic_cast<const SolidColorBrush*>(c.Brush.get()); b != nullptr && b->Color == gelb) {
                ++n;
                breite += c.Geometry ? c.Geometry->Grenzen().Width : 0;
            }
        return std::pair<int, double>{n, breite};
    };
    EXPECT_EQ(flaechen().first, 0);
    f.Block->Select(6, 4);
    const auto [n, breite] = flaechen();
    EXPECT_EQ(n, 1);
    EXPECT_NEAR(breite, f.X(10) - f.X(6), 0.5);
    const Rect w = f.Block->ZeichenRechteck(6);
    EXPECT_NEAR(w.X, f.X(6) - 1, 0.01);
    EXPECT_NEAR(w.Width, f.X(7) - f.X(6), 0.01);
    EXPECT_EQ(f.Block->ZeichenRechteck(99).X, f.Block->ZeichenRechteck(9).X) << "clamped to the last character";
}

}  // namespace
}  // namespace orvane::ui
