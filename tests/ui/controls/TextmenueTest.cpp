/*
 * Checks which entries the context menu of a text box offers for the box's state, and what picking
 * one does to the text, the clipboard or the dictionary. A test sets up the box, opens the menu by
 * right click or through ContextMenuService, and compares the whole menu as one string, in which
 * "-" is a separator and "(aus)" a disabled entry. Punkt then finds an entry by its header so that
 * the test can invoke it. The entries are rebuilt at opening, so the menu must be opened again
 * after a change before it is compared.
 */
#include <gtest/gtest.h>

#include <set>

#include "tests/ui/controls/Menuehilfen.h"
#include "ui/controls/ContextMenuService.h"
#include "ui/controls/PasswordBox.h"
#include "ui/controls/TextBox.h"
#include "ui/controls/Textmenue.h"
#include "ui/eingabe/Utf16.h"

namespace orvane::ui {
namespace {

// A dictionary of a handful of words: every other word is misspelt and gets the same suggestions.
class Probewoerterbuch : public IWoerterbuch {
public:
    std::set<std::string> Woerter{"Das", "Haus", "ist", "gross"};
    std::vector<std::string> Vorschlagliste;
    // Rises when a word is taken in through IgnoriereAlle or FuegeHinzu. Changing Woerter directly
    // leaves it as it is.
    std::uint64_t Stand = 1;

    std::uint64_t Version() const override { return Stand; }
    // Words are split at spaces alone and compared with case. Positions count UTF-16 units: "Das
    // Haus ist grosz" yields one entry with start 13, length 5 and "grosz". A limit of zero or
    // less returns an empty list.
    std::vector<Rechtschreibfehler> Pruefe(std::u16string_view text, std::int32_t hoechstens) override {
        std::vector<Rechtschreibfehler> aus;
        std::size_t i = 0;
        while (i < text.size() && static_cast<std::int32_t>(aus.size()) < hoechstens) {
            while (i < text.size() && text[i] == u' ') ++i;
            const std::size_t a = i;
            while (i < text.size() && text[i] != u' ') ++i;
            // Trailing spaces end here. Without the break an empty word would be reported as
            // misspelt.
            if (i == a) break;
            const std::string wort = utf16::NachUtf8(std::u16string(text.substr(a, i - a)));
            if (!Woerter.count(wort))
                aus.push_back({static_cast<std::int32_t>(a), static_cast<std::int32_t>(i - a), wort});
        }
        return aus;
    }
    std::vector<std::string> Vorschlaege(const std::string&) override { return Vorschlagliste; }
    void IgnoriereAlle(const std::string& wort) override {
        Woerter.insert(wort);
        ++Stand;
    }
    void FuegeHinzu(const std::string& wort) override {
        Woerter.insert(wort);
        ++Stand;
    }
};

template <class Box>
struct Boxfenster : test::Menuefenster {
    std::shared_ptr<Box> Kasten = Setze(std::make_shared<Box>(), Rect{0, 0, 300, 40});
    std::shared_ptr<ContextMenu> Menu;

    // ASSERT_TRUE leaves just this helper when it fails; the calling test goes on. The click at
    // (250, 20) lies inside the box of 300 × 40.
    void Oeffne() {
        Klicke(250, 20, ZeigerTasten::Rechts);
        Menu = Textmenue::Von(Kasten.get());
        ASSERT_TRUE(Menu->IsOpen());
    }
    // Separators fail the cast and are skipped. A missing header throws, which ends the test with
    // the name that was sought. The reference belongs to the current entries, so fetch it anew
    // after each opening.
    MenuItem& Punkt(const std::string& kopf) {
        for (int i = 0; i < Menu->Items().Count(); ++i)
            if (auto* m = dynamic_cast<MenuItem*>(Menu->Items().Item(i).Element().get());
                m != nullptr && m->AnzeigeKopf().AlsText() && *m->AnzeigeKopf().AlsText() == kopf)
                return *m;
        throw std::runtime_error("kein Eintrag " + kopf);
    }
};

TEST(TextmenueTest, OhneAuswahlNurEinfuegenUndAllesAuswaehlen) {
    Boxfenster<TextBox> f;
    f.Kasten->SetzeText("Hallo Welt");
    f.Oeffne();
    EXPECT_EQ(test::Eintraege(*f.Menu), "Ausschneiden(aus)|Kopieren(aus)|Einfügen|-|Alles auswählen");
    EXPECT_EQ(f.Menu->PlacementTarget(), f.Kasten.get());
    EXPECT_EQ(Textmenue::Von(f.Kasten.get()), f.Menu) << "one menu per box";

    f.Punkt("Alles auswählen").OnClick();
    EXPECT_FALSE(f.Menu->IsOpen());
    // "Hallo Welt" has ten characters, so the length shows that the whole text is selected.
    EXPECT_EQ(f.Kasten->SelectionLength(), 10);
    f.Oeffne();
    EXPECT_EQ(test::Eintraege(*f.Menu), "Ausschneiden|Kopieren|Einfügen|-|Alles auswählen") << "rebuilt at opening";
    f.Punkt("Ausschneiden").OnClick();
    // The cut text has to be on the clipboard as well as gone from the box, since the paste below
    // takes it from there.
    EXPECT_EQ(f.Ablage->Inhalt, std::optional<std::string>("Hallo Welt"));
    EXPECT_EQ(f.Kasten->Text(), "");
    f.Oeffne();
    f.Punkt("Einfügen").OnClick();
    EXPECT_EQ(f.Kasten->Text(), "Hallo Welt");
}

// Everything is selected in both boxes, so a disabled entry comes from the kind of box and not
// from a missing selection. Read-only blocks what changes the text; the password box blocks what
// would carry the text out, yet still accepts a paste.
TEST(TextmenueTest, SchreibgeschuetztUndKennwort) {
    Boxfenster<TextBox> lesen;
    lesen.Kasten->SetzeText("fest");
    lesen.Kasten->SetValue(TextBoxBase::IsReadOnlyProperty(), true);
    lesen.Kasten->SelectAll();
    lesen.Oeffne();
    EXPECT_EQ(test::Eintraege(*lesen.Menu), "Ausschneiden(aus)|Kopieren|Einfügen(aus)|-|Alles auswählen");

    Boxfenster<PasswordBox> geheim;
    geheim.Kasten->SetzePassword("geheim");
    geheim.Kasten->SelectAll();
    geheim.Oeffne();
    EXPECT_EQ(test::Eintraege(*geheim.Menu), "Ausschneiden(aus)|Kopieren(aus)|Einfügen|-|Alles auswählen");
}

TEST(TextmenueTest, VorschlaegeFuerDasFalscheWort) {
    auto buch = std::make_shared<Probewoerterbuch>();
    // Seven suggestions, of which the menu shows the first five in this order; "Gras" and "Gries"
    // drop out.
    buch->Vorschlagliste = {"gross", "grob", "gros", "Gruss", "Grus", "Gras", "Gries"};
    Boxfenster<TextBox> f;
    f.Kasten->SetValue(TextBoxBase::SpellCheckDictionaryProperty(), std::shared_ptr<IWoerterbuch>(buch));
    f.Kasten->SetValue(TextBoxBase::IsSpellCheckEnabledProperty(), true);
    f.Kasten->SetzeText("Das Haus ist grosz");
    f.Layout();
    // The caret stands inside "grosz", which covers 13 to 18. Nothing is selected, so cut and copy
    // stay disabled.
    f.Kasten->Select(15, 0);
    f.Menu = Textmenue::Von(f.Kasten.get());
    // Opened through the service, so that no click comes between the caret set above and the menu.
    ContextMenuService::Oeffne(f.Menu, f.Kasten.get(), PlacementMode::Bottom, 0, 0);
    f.Layout();
    EXPECT_EQ(test::Eintraege(*f.Menu),
              "gross|grob|gros|Gruss|Grus|-|Alle ignorieren|Zum Wörterbuch hinzufügen|-|"
              "Ausschneiden(aus)|Kopieren(aus)|Einfügen|-|Alles auswählen");
    f.Punkt("grob").OnClick();
    EXPECT_EQ(f.Kasten->Text(), "Das Haus ist grob");

    buch->Vorschlagliste.clear();
    // "grob" is not in the dictionary either and starts at 13, so position 14 again lies in a
    // misspelt word, this time without suggestions.
    f.Kasten->Select(14, 0);
    ContextMenuService::Oeffne(f.Menu, f.Kasten.get(), PlacementMode::Bottom, 0, 0);
    f.Layout();
    EXPECT_EQ(test::Eintraege(*f.Menu),
              "Keine Vorschläge(aus)|-|Alle ignorieren|Zum Wörterbuch hinzufügen|-|"
              "Ausschneiden(aus)|Kopieren(aus)|Einfügen|-|Alles auswählen");
    f.Punkt("Zum Wörterbuch hinzufügen").OnClick();
    EXPECT_TRUE(buch->Woerter.count("grob"));
    EXPECT_TRUE(f.Kasten->PruefeAlles().empty()) << "the marks were redrawn";
}

TEST(TextmenueTest, OhneWoerterbuchNurDieVierBefehle) {
    Boxfenster<TextBox> f;
    // Checking is switched on but no dictionary is set, so the unknown word brings no spelling
    // entries.
    f.Kasten->SetValue(TextBoxBase::IsSpellCheckEnabledProperty(), true);
    f.Kasten->SetzeText("Quatschwort");
    f.Oeffne();
    EXPECT_EQ(test::Eintraege(*f.Menu), "Ausschneiden(aus)|Kopieren(aus)|Einfügen|-|Alles auswählen");
}

TEST(TextmenueTest, EigenesMenueGehtVorUndDeaktivierteBoxOeffnetNichts) {
    Boxfenster<TextBox> f;
    auto eigen = test::Menue({"Eigen"});
    ContextMenuService::SetContextMenu(f.Kasten.get(), eigen);
    // Oeffne would not do here, as it asserts that the box's built-in menu opens.
    f.Klicke(250, 20, ZeigerTasten::Rechts);
    EXPECT_TRUE(eigen->IsOpen());
    EXPECT_FALSE(Textmenue::Von(f.Kasten.get())->IsOpen());
    eigen->SetzeOffen(false);

    Boxfenster<TextBox> aus;
    aus.Kasten->SetValue(UIElement::IsEnabledProperty(), false);
    aus.Klicke(250, 20, ZeigerTasten::Rechts);
    EXPECT_FALSE(Textmenue::Von(aus.Kasten.get())->IsOpen());
}

}  // namespace
}  // namespace orvane::ui
