/*
 * Drives the auto-complete box and the search box through synthetic text, key, pointer and tick
 * events, then reads back text, suggestions, popup state and logged selection changes. The tests
 * of live behaviour share a window fixture that sends its events through one input manager and
 * lays the window out again after each helper call, so the assertions see a settled tree. Time
 * moves only when a test passes a tick, which makes the fill delays exact. Property limits, the
 * match table and the template builder are checked on bare objects without a window.
 */
#include "ui/controls/AutoCompleteBox.h"

#include <gtest/gtest.h>

#include <chrono>
#include <cmath>
#include <limits>

#include "tests/ui/controls/Listenhilfen.h"
#include "tests/ui/controls/Steuerhilfen.h"
#include "ui/controls/BeobachtbareListe.h"
#include "ui/controls/Border.h"
#include "ui/controls/ButtonBase.h"
#include "ui/controls/ListBox.h"
#include "ui/controls/PathIcon.h"
#include "ui/controls/Popup.h"
#include "ui/controls/SearchBox.h"
#include "ui/controls/TextBox.h"
#include "ui/controls/VorlagenKontext.h"
#include "ui/elemente/DockPanel.h"
#include "ui/elemente/StackPanel.h"

namespace orvane::ui {
namespace {

using M = AutoCompleteFilterMode;
using namespace std::chrono_literals;

// Five of the six names start with b when case is ignored, and lower-case "bernau" tells
// case-sensitive from case-insensitive matching. Suggestions keep this order, so expected strings
// such as "Bern,bernau" depend on it.
std::vector<Inhalt> Staedte() { return {"Berlin", "Bern", "Basel", "Bremen", "Aachen", "bernau"}; }

// A box at the top of a 400 × 300 window with fonts, over a second focusable element.
template <class Box>
struct Suchfenster {
    std::shared_ptr<Box> Kasten = std::make_shared<Box>();
    std::shared_ptr<test::Kaestchen> Anderes = std::make_shared<test::Kaestchen>();
    std::shared_ptr<StackPanel> Stapel = std::make_shared<StackPanel>();
    std::shared_ptr<Fensterwurzel> Wurzel;
    std::unique_ptr<EingabeVerwaltung> Verwaltung;
    // One entry per SelectionChanged event, written as "+added -removed": picking Bern logs "+Bern
    // -", dropping it logs "+ -Bern".
    std::vector<std::string> Auswahlen;
    // Every key, text and pointer event carries this same timestamp; only Takt takes a time of its
    // own.
    std::int64_t Zeit = 1000;

    Suchfenster() {
        Kasten->SetzeItemsSource(std::make_shared<BeobachtbareListe>(Staedte()));
        Kasten->SetValue(AutoCompleteBox::ItemTemplateProperty(),
                         std::shared_ptr<const DataTemplate>(std::make_shared<test::Kastenvorlage>()));
        // The handler keeps a raw this. That holds because the fixture can be neither copied nor
        // moved, given its unique_ptr member and its declared destructor.
        Kasten->AddHandler(AutoCompleteBox::SelectionChangedEvent(),
                           MacheHandler<SelectionChangedEventArgs>([this](OrvaneObject*, SelectionChangedEventArgs& e) {
                               std::string z = "+";
                               for (const auto& i : e.AddedItems) z += test::Text(i);
                               z += " -";
                               for (const auto& i : e.RemovedItems) z += test::Text(i);
                               Auswahlen.push_back(z);
                           }));
        Anderes->SetValue(FrameworkElement::HeightProperty(), 20.0);
        Stapel->FuegeHinzu(Kasten);
        Stapel->FuegeHinzu(Anderes);
        Wurzel = std::make_shared<Fensterwurzel>(Stapel);
        Wurzel->SetValue(FrameworkElement::ThemeProperty(), test::LeeresTheme());
        Wurzel->SetValue(TextElement::SchriftbibliothekProperty(), test::DejaVuBibliothek());
        // The manager gets a plain pointer to the root, so Wurzel has to exist first and outlive
        // it.
        Verwaltung = std::make_unique<EingabeVerwaltung>(Wurzel.get());
        Layout();
        // Focus given to the box ends up in its inner text field, as the typing test checks, so
        // the typed characters arrive there.
        Kasten->Focus();
        Layout();
    }
    // Members die in reverse order of declaration, which would destroy Auswahlen before the
    // manager. Resetting the manager here ends it while the log that the handler writes to still
    // exists.
    ~Suchfenster() { Verwaltung.reset(); }
    // One pass can cause changes that need another, so the fixed number of passes lets the tree
    // settle before a test looks at it.
    void Layout() {
        for (int i = 0; i < 4; ++i) LayoutManager::Aktualisiere(Wurzel.get(), 400, 300);
    }
    // Sends one event per code point but lays out only once, after the last one.
    void Tippe(const std::u32string& text) {
        for (char32_t c : text) Verwaltung->Verarbeite(EingabeEreignis::Text(c, ModifierKeys::None, Zeit));
        Layout();
    }
    void Taste(Key k) {
        Verwaltung->Verarbeite(EingabeEreignis::Taste(true, k, ModifierKeys::None, false, 0, Zeit));
        Verwaltung->Verarbeite(EingabeEreignis::Taste(false, k, ModifierKeys::None, false, 0, Zeit));
        Layout();
    }
    void Takt(std::int64_t zeit) {
        Verwaltung->Takt(zeit);
        Layout();
    }
    // Turns the centre of the target into root coordinates and presses and releases there with the
    // same pointer id. The target needs a finished layout, since its position and size decide
    // where the click lands. The release reports no button as still held and the left one as
    // changed.
    void Klicke(const UIElement& ziel) {
        const Point p = ziel.LokalZuWurzel().Transform(ziel.Lage().Width / 2, ziel.Lage().Height / 2);
        Verwaltung->Verarbeite(EingabeEreignis::Zeiger(EingabeArt::ZeigerGedrueckt, 1, ZeigerArt::Maus, ZeigerTasten::Links,
                                                       ZeigerTasten::Links, ModifierKeys::None, Zeit, p.X, p.Y, 0.5f));
        Verwaltung->Verarbeite(EingabeEreignis::Zeiger(EingabeArt::ZeigerLosgelassen, 1, ZeigerArt::Maus, ZeigerTasten::Keine,
                                                       ZeigerTasten::Links, ModifierKeys::None, Zeit, p.X, p.Y, 0.5f));
        Layout();
    }
    // Joins the suggestions with commas in the box's own order; no suggestions give an empty
    // string.
    std::string Vorschlaege() {
        std::string s;
        for (const auto& e : Kasten->Vorschlaege()) s += (s.empty() ? "" : ",") + test::Text(e);
        return s;
    }
    // Asks for both the property and the popup actually being shown, so the two cannot drift apart
    // unnoticed.
    bool Offen() { return Kasten->IsDropDownOpen() && Kasten->Klappteil()->IstAngezeigt(); }
};

TEST(AutoCompleteBoxTest, EigenschaftenBegrenzenUndPruefen) {
    SearchBox b;
    // Numbers and delays outside their range are pulled to the nearest limit instead of refused:
    // -5 becomes -1, one minute becomes 10 s, and a negative delay becomes zero.
    b.SetValue(AutoCompleteBox::MinimumPrefixLengthProperty(), -5);
    EXPECT_EQ(b.GetValue(AutoCompleteBox::MinimumPrefixLengthProperty()), -1);
    b.SetValue(AutoCompleteBox::MinimumPopulateDelayProperty(), plattform::Dauer(1min));
    EXPECT_EQ(b.GetValue(AutoCompleteBox::MinimumPopulateDelayProperty()), plattform::Dauer(10s));
    b.SetValue(AutoCompleteBox::MinimumPopulateDelayProperty(), plattform::Dauer(-1s));
    EXPECT_EQ(b.GetValue(AutoCompleteBox::MinimumPopulateDelayProperty()), plattform::Dauer());
    EXPECT_EQ(b.GetValue(SearchBox::SearchDelayProperty()), 150);
    b.SetValue(SearchBox::SearchDelayProperty(), 20'000);
    EXPECT_EQ(b.GetValue(SearchBox::SearchDelayProperty()), 10'000);
    b.SetValue(SearchBox::SearchDelayProperty(), -3);
    EXPECT_EQ(b.GetValue(SearchBox::SearchDelayProperty()), 0);
    // The height has no such clamping: NaN and negative values throw, while infinity is accepted
    // as "no limit".
    for (double h : {std::nan(""), -1.0})
        EXPECT_THROW(b.SetValue(AutoCompleteBox::MaxDropDownHeightProperty(), h), plattform::ArgumentFehler) << h;
    b.SetValue(AutoCompleteBox::MaxDropDownHeightProperty(), std::numeric_limits<double>::infinity());
    EXPECT_THROW(b.SetValue(AutoCompleteBox::FilterModeProperty(), static_cast<M>(14)), plattform::ArgumentFehler);
    EXPECT_THROW(b.SetValue(AutoCompleteBox::MaxLengthProperty(), -1), plattform::ArgumentFehler);
    // StartsWith still being there shows that the refused mode above did not change the property.
    EXPECT_EQ(b.GetValue(AutoCompleteBox::FilterModeProperty()), M::StartsWith);
    EXPECT_TRUE(SearchBox::FeldFokussiertProperty()->NurLesbar());
}

TEST(AutoCompleteBoxTest, FiltermodiVergleichenWieIhrName) {
    struct Fall {
        M Modus;
        const char* Suche;
        const char* Text;
        bool Passt;
    };
    // None and Custom accept any text here, so Passt leaves the Custom decision to the box's
    // ItemFilter. "er" separates StartsWith from Contains, "ber" separates Equals from a prefix
    // match, and "BÄ" against "bär" shows that the ordinal mode folds case beyond ASCII too.
    const Fall faelle[] = {
        {M::None, "x", "Bern", true},           {M::StartsWith, "be", "Bern", true},
        {M::StartsWith, "er", "Bern", false},   {M::StartsWithCaseSensitive, "be", "Bern", false},
        {M::StartsWithOrdinal, "BÄ", "bär", true}, {M::StartsWithOrdinalCaseSensitive, "Be", "Bern", true},
        {M::Contains, "ER", "Bern", true},      {M::ContainsCaseSensitive, "ER", "Bern", false},
        {M::ContainsOrdinal, "rn", "Bern", true}, {M::ContainsOrdinalCaseSensitive, "Rn", "Bern", false},
        {M::Equals, "bern", "Bern", true},      {M::Equals, "ber", "Bern", false},
        {M::EqualsCaseSensitive, "bern", "Bern", false}, {M::EqualsOrdinal, "BERN", "Bern", true},
        {M::EqualsOrdinalCaseSensitive, "Bern", "Bern", true}, {M::Custom, "q", "Bern", true},
    };
    for (const auto& f : faelle)
        EXPECT_EQ(AutoCompleteBox::Passt(f.Modus, f.Suche, f.Text), f.Passt)
            << static_cast<int>(f.Modus) << " " << f.Suche << " " << f.Text;
}

TEST(AutoCompleteBoxTest, TippenFiltertUndOeffnetSolangeEtwasPasst) {
    Suchfenster<AutoCompleteBox> f;
    ASSERT_NE(f.Kasten->Textfeld(), nullptr);
    EXPECT_TRUE(f.Kasten->Textfeld()->IsFocused());
    f.Tippe(U"b");
    EXPECT_EQ(f.Kasten->Text(), "b");
    EXPECT_EQ(f.Vorschlaege(), "Berlin,Bern,Basel,Bremen,bernau");
    EXPECT_TRUE(f.Offen());
    EXPECT_EQ(f.Kasten->Liste()->Items().Count(), 5);
    // The list hangs below the box.
    const Rect liste = Popup::Huelle(*f.Kasten->Liste());
    EXPECT_GE(liste.Y, f.Kasten->Lage().Height - 1e-9);
    f.Tippe(U"ern");
    EXPECT_EQ(f.Vorschlaege(), "Bern,bernau");
    EXPECT_EQ(f.Kasten->Liste()->Items().Count(), 2);
    f.Tippe(U"x");
    EXPECT_EQ(f.Vorschlaege(), "");
    // Both properties are set on the box and must reach the inner field. The text is already
    // "bernx", five characters, so the limit of 5 keeps out the "yz" typed next.
    f.Kasten->SetValue(AutoCompleteBox::MaxLengthProperty(), 5);
    f.Kasten->SetValue(AutoCompleteBox::PlaceholderTextProperty(), std::optional<std::string>("Stadt"));
    EXPECT_EQ(f.Kasten->Textfeld()->GetValue(TextBoxBase::MaxLengthProperty()), 5);
    EXPECT_EQ(f.Kasten->Textfeld()->GetValue(TextBoxBase::PlaceholderTextProperty()), "Stadt");
    f.Tippe(U"yz");
    EXPECT_EQ(f.Kasten->Text(), "bernx");
    EXPECT_FALSE(f.Kasten->IsDropDownOpen());
    EXPECT_FALSE(f.Kasten->Klappteil()->IstAngezeigt());

    // Custom: the application's test decides.
    f.Kasten->SetValue(AutoCompleteBox::FilterModeProperty(), M::Custom);
    f.Kasten->ItemFilter = [](std::string_view, const Inhalt& e) { return test::Text(e).size() == 6; };
    // Changing the text makes the box filter again, now with ItemFilter. The result holds the four
    // six-letter names, including Aachen, although the text is "bern": the prefix no longer
    // counts.
    f.Taste(Key::Back);
    EXPECT_EQ(f.Vorschlaege(), "Berlin,Bremen,Aachen,bernau");
}

TEST(AutoCompleteBoxTest, EnterUndKlickNehmenEinenVorschlag) {
    Suchfenster<AutoCompleteBox> f;
    f.Tippe(U"ber");
    ASSERT_EQ(f.Vorschlaege(), "Berlin,Bern,bernau");
    // Nothing is highlighted at first, so the first Down reaches row 0 and the second row 1, Bern.
    // Moving the highlight must not raise SelectionChanged; only Enter commits the pick.
    f.Taste(Key::Down);
    f.Taste(Key::Down);
    EXPECT_EQ(f.Kasten->Liste()->SelectedIndex(), 1);
    EXPECT_TRUE(f.Auswahlen.empty());
    f.Taste(Key::Enter);
    EXPECT_EQ(test::Text(f.Kasten->SelectedItem()), "Bern");
    EXPECT_EQ(f.Kasten->Text(), "Bern");
    EXPECT_EQ(f.Kasten->Textfeld()->Text(), "Bern");
    EXPECT_EQ(f.Kasten->Textfeld()->CaretIndex(), 4);
    EXPECT_FALSE(f.Offen());
    EXPECT_TRUE(f.Kasten->Textfeld()->IsFocused());
    EXPECT_EQ(f.Auswahlen, (std::vector<std::string>{"+Bern -"}));

    // Typing on forgets the pick once the text no longer is its text; Escape closes.
    f.Tippe(U"a");
    EXPECT_TRUE(f.Kasten->SelectedItem().Leer());
    EXPECT_EQ(f.Vorschlaege(), "bernau");
    f.Taste(Key::Escape);
    EXPECT_FALSE(f.Offen());
    EXPECT_EQ(f.Kasten->Text(), "Berna");

    // A click on a row of the open list takes that row.
    f.Taste(Key::Back);
    f.Taste(Key::Back);
    ASSERT_TRUE(f.Offen());
    // The row's container exists only once the open list has been laid out, which Taste has
    // already done.
    UIElement* zeile = f.Kasten->Liste()->Generator().ContainerFromIndex(2);
    ASSERT_NE(zeile, nullptr);
    f.Klicke(*zeile);
    EXPECT_EQ(test::Text(f.Kasten->SelectedItem()), "bernau");
    EXPECT_EQ(f.Kasten->Text(), "bernau");
    EXPECT_FALSE(f.Offen());
    EXPECT_EQ(f.Auswahlen, (std::vector<std::string>{"+Bern -", "+ -Bern", "+bernau -"}));

    // Leaving the box closes the list.
    f.Taste(Key::Back);
    ASSERT_TRUE(f.Offen());
    f.Anderes->Focus();
    f.Layout();
    EXPECT_FALSE(f.Offen());
}

TEST(AutoCompleteBoxTest, PraefixlaengeUndWartezeit) {
    Suchfenster<AutoCompleteBox> f;
    f.Kasten->SetValue(AutoCompleteBox::MinimumPrefixLengthProperty(), 2);
    f.Kasten->SetValue(AutoCompleteBox::MinimumPopulateDelayProperty(), plattform::Dauer(300ms));
    // One character is below the minimum of two, so no wait starts; the second character starts
    // it.
    f.Tippe(U"b");
    EXPECT_FALSE(f.Kasten->WartetAufFuellung());
    f.Tippe(U"e");
    EXPECT_TRUE(f.Kasten->WartetAufFuellung());
    // The wait counts from the first tick after the typing, not from the event's timestamp of
    // 1000. Starting at 5000, 300 ms are not over at 5299 but are at 5300.
    f.Takt(5000);
    f.Takt(5299);
    EXPECT_FALSE(f.Kasten->IsDropDownOpen());
    f.Takt(5300);
    EXPECT_EQ(f.Vorschlaege(), "Berlin,Bern,bernau");
    EXPECT_TRUE(f.Offen());

    // -1 never fills.
    f.Kasten->SetValue(AutoCompleteBox::MinimumPrefixLengthProperty(), -1);
    f.Tippe(U"r");
    EXPECT_FALSE(f.Kasten->WartetAufFuellung());
    EXPECT_FALSE(f.Kasten->IsDropDownOpen());
}

TEST(AutoCompleteBoxTest, TextergaenzungWaehltDenErgaenztenTeil) {
    Suchfenster<AutoCompleteBox> f;
    f.Kasten->SetValue(AutoCompleteBox::IsTextCompletionEnabledProperty(), true);
    // Typing replaces selected text, so a completion offered after "b" or "br" gives way to the
    // next character. The typed "bre" keeps its lower case, and the added "men" is selected from
    // position 3.
    f.Tippe(U"bre");
    EXPECT_EQ(f.Kasten->Text(), "bremen");
    EXPECT_EQ(f.Kasten->Textfeld()->SelectionStart(), 3);
    EXPECT_EQ(f.Kasten->Textfeld()->SelectionLength(), 3);
    // Deleting the completion does not complete again.
    f.Taste(Key::Back);
    EXPECT_EQ(f.Kasten->Text(), "bre");
}

TEST(SearchBoxTest, LoeschknopfLeertUndZeigtSichNurMitText) {
    Suchfenster<SearchBox> f;
    ButtonBase* knopf = f.Kasten->Loeschknopf();
    ASSERT_NE(knopf, nullptr);
    EXPECT_EQ(knopf->Visibility(), Visibility::Collapsed);
    EXPECT_TRUE(f.Kasten->GetValue(SearchBox::FeldFokussiertProperty()));
    f.Tippe(U"ba");
    EXPECT_EQ(knopf->Visibility(), Visibility::Visible);
    // The search delay holds the filtering back.
    EXPECT_TRUE(f.Kasten->WartetAufFuellung());
    // The default search delay is 150 ms: the tick at 100 starts the wait and the one at 250 ends
    // it.
    f.Takt(100);
    f.Takt(250);
    EXPECT_EQ(f.Vorschlaege(), "Basel");
    ASSERT_TRUE(f.Offen());
    // The button clears the text of both the box and the field, closes the list and hides itself,
    // while the focus stays in the field for the next search.
    f.Klicke(*knopf);
    EXPECT_EQ(f.Kasten->Text(), "");
    EXPECT_EQ(f.Kasten->Textfeld()->Text(), "");
    EXPECT_FALSE(f.Offen());
    EXPECT_EQ(knopf->Visibility(), Visibility::Collapsed);
    EXPECT_TRUE(f.Kasten->Textfeld()->IsFocused());
    f.Anderes->Focus();
    // Read without another layout, so the property has to follow the focus change directly.
    EXPECT_FALSE(f.Kasten->GetValue(SearchBox::FeldFokussiertProperty()));
}

TEST(SearchBoxTest, BaueLegtDasSymbolNachDerSeitenwahl) {
    struct Fall {
        SearchBox::Seitenwahl Wahl;
        Thickness Rand;
        Dock Seite;
    };
    // A missing side choice counts the same as one that returns false: symbol on the left. The
    // margin is mirrored with the side, with 10 towards the outer edge and 4 towards the text.
    const Fall faelle[] = {
        {nullptr, Thickness{10, 0, 4, 0}, Dock::Left},
        {[](Control&) { return false; }, Thickness{10, 0, 4, 0}, Dock::Left},
        {[](Control&) { return true; }, Thickness{4, 0, 10, 0}, Dock::Right},
    };
    for (const auto& fall : faelle) {
        SearchBox b;
        VorlagenKontext k(b);
        auto gitter = SearchBox::Baue(&k, nullptr, fall.Wahl, nullptr, nullptr);
        // Parts are looked up by name in the context that Baue filled; the cast checks the type as
        // well as the presence.
        auto* symbol = dynamic_cast<PathIcon*>(k.FindeTeil("PART_Suchsymbol"));
        ASSERT_NE(symbol, nullptr);
        EXPECT_EQ(symbol->Margin(), fall.Rand);
        EXPECT_EQ(DockPanel::GetDock(symbol), fall.Seite);
        EXPECT_FALSE(symbol->IsHitTestVisible());
        EXPECT_NE(dynamic_cast<Popup*>(k.FindeTeil("PART_Popup")), nullptr);
        EXPECT_NE(dynamic_cast<ListBox*>(k.FindeTeil("PART_SelectingItemsControl")), nullptr);
        auto* knopf = dynamic_cast<ButtonBase*>(k.FindeTeil("PART_Loeschknopf"));
        ASSERT_NE(knopf, nullptr);
        // A focusable button would take the focus out of the text field when clicked, which the
        // clear button test rules out.
        EXPECT_FALSE(knopf->Focusable());
        EXPECT_EQ(DockPanel::GetDock(knopf), Dock::Right);
    }
    // Only the context is required: the loop above passes null for the other arguments, in its
    // first case for the side choice too.
    EXPECT_THROW(SearchBox::Baue(nullptr, nullptr, nullptr, nullptr, nullptr), plattform::ArgumentFehler);
    EXPECT_THROW(AutoCompleteBox::Klappe(nullptr, nullptr), plattform::ArgumentFehler);
}

}  // namespace
}  // namespace orvane::ui
