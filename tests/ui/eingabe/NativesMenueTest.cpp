/*
 * Checks the conversion of a menu tree into a plain list of numbered entries that a native menu
 * can show. Aus walks the source tree and assigns the ids, Finde looks an entry up by id, and
 * Waehle passes a choice back to the source item. Zerlege splits a label into marked text, plain
 * text and access key, and the entries carry the same three results. Further tests cover unusual
 * header objects, empty entries and the limits on depth, count and label length.
 */
#include <gtest/gtest.h>

#include <string>

#include "plattform/Fehler.h"
#include "tests/attrappen/ui/MenueAttrappe.h"
#include "ui/eingabe/NativesMenue.h"

namespace orvane::ui {
namespace {

using test::MenueAttrappe;

TEST(NativesMenueTest, IdsInVorordnungEingeklapptesOhneId) {
    MenueAttrappe menue(Menueart::Anderes);
    auto datei = menue.Hinzu(MenueAttrappe::Eintrag("_Datei"));
    auto neu = datei->Hinzu(MenueAttrappe::Eintrag("_Neu"));
    auto oeffnen = datei->Hinzu(MenueAttrappe::Eintrag("\u00D6_ffnen"));
    oeffnen->Geste = "Strg+O";
    // Both flags are set together, as the entry is later expected to be checkable and checked.
    oeffnen->Ankreuzbar = oeffnen->Angekreuzt = true;
    auto weg = menue.Hinzu(MenueAttrappe::Eintrag("Weg"));
    weg->Sichtbar = false;
    menue.Hinzu(MenueAttrappe::Trenner());
    auto hilfe = menue.Hinzu(MenueAttrappe::Eintrag("_Hilfe"));
    hilfe->Aktiv = false;

    // The menu lives on the stack, so the shared pointer gets a deleter that does nothing; the
    // default one would delete a local object.
    const auto liste = NativesMenue::Aus(std::shared_ptr<IMenuequelle>(&menue, [](IMenuequelle*) {}));
    ASSERT_EQ(liste->size(), 3u);
    const auto& d = (*liste)[0];
    // Ids follow preorder: Datei is 1, its children are 2 and 3, the separator is 4 and Hilfe is
    // 5. The hidden entry Weg takes neither a place nor a number, while the separator and the
    // disabled entry take both.
    EXPECT_EQ(d.Id, 1);
    ASSERT_EQ(d.Kinder->size(), 2u);
    EXPECT_EQ((*d.Kinder)[0].Id, 2);
    EXPECT_EQ((*d.Kinder)[1].Id, 3);
    EXPECT_EQ((*liste)[1].Id, 4);
    EXPECT_TRUE((*liste)[1].Trenner);
    EXPECT_EQ((*liste)[2].Id, 5);
    EXPECT_FALSE((*liste)[2].Aktiviert);
    EXPECT_EQ(d.Text, "_Datei");
    EXPECT_EQ(d.Klartext, "Datei");
    EXPECT_TRUE(d.HatZugriffstaste);
    EXPECT_EQ(d.Zugriffszeichen, u'D');
    EXPECT_EQ(d.Quelle, datei);

    const auto* o = NativesMenue::Finde(liste, 3);
    // Finde returns a pointer into the list itself, not to a copy, and it also reaches nested
    // entries.
    ASSERT_EQ(o, &(*d.Kinder)[1]);
    EXPECT_EQ(o->Klartext, "\u00D6ffnen");
    EXPECT_EQ(o->Zugriffszeichen, u'F');
    EXPECT_EQ(o->Geste, "Strg+O");
    EXPECT_TRUE(o->Ankreuzbar && o->Angekreuzt && o->Aktiviert);
    // Ids start at 1 and end at 5 here, so 6 and 0 find nothing. A null list, by contrast, is an
    // error.
    EXPECT_EQ(NativesMenue::Finde(liste, 6), nullptr);
    EXPECT_EQ(NativesMenue::Finde(liste, 0), nullptr);
    EXPECT_THROW(NativesMenue::Finde(nullptr, 1), plattform::ArgumentFehler);
    EXPECT_TRUE(NativesMenue::Aus(nullptr)->empty());

    // Choosing reads the item's state at the time of the choice.
    NativesMenue::Finde(liste, 2)->Waehle();
    EXPECT_EQ(neu->Klicks, 1);
    // The list is not rebuilt after this change, yet the second choice no longer clicks.
    neu->Aktiv = false;
    NativesMenue::Finde(liste, 2)->Waehle();
    EXPECT_EQ(neu->Klicks, 1);
    d.Waehle();  // a submenu is never chosen
    EXPECT_EQ(datei->Klicks, 0);
    NativesMenue::Trennlinie().Waehle();
    EXPECT_EQ(NativesMenue::Trennlinie().Id, 0);
    EXPECT_TRUE(NativesMenue::Trennlinie().Trenner);
}

TEST(NativesMenueTest, AndereKopfobjekteUndEintraege) {
    MenueAttrappe menue(Menueart::Anderes);
    auto objekt = menue.Hinzu(std::make_shared<MenueAttrappe>(Menueart::Menueeintrag, std::nullopt));
    objekt->Form = "Kopf_objekt";
    auto anderes = menue.Hinzu(std::make_shared<MenueAttrappe>(Menueart::Anderes));
    anderes->Form = "_x";
    menue.Hinzu(nullptr);
    const auto liste = NativesMenue::Aus(std::shared_ptr<IMenuequelle>(&menue, [](IMenuequelle*) {}));
    ASSERT_EQ(liste->size(), 3u);
    // The underscore in a header object's printed form is doubled, so it is shown as a character
    // and does not become an access key.
    EXPECT_EQ((*liste)[0].Text, "Kopf__objekt");
    EXPECT_EQ((*liste)[0].Klartext, "Kopf_objekt");
    EXPECT_FALSE((*liste)[0].HatZugriffstaste);
    EXPECT_EQ((*liste)[1].Klartext, "_x");
    EXPECT_FALSE((*liste)[1].Aktiviert);
    EXPECT_EQ((*liste)[1].Quelle, nullptr);
    // A null entry keeps its place and its id and comes out with an empty text.
    EXPECT_EQ((*liste)[2].Id, 3);
    EXPECT_EQ((*liste)[2].Text, "");
}

TEST(NativesMenueTest, GrenzenDerTiefeUndDerZahl) {
    // 40 levels: level 32 is built, its entry has no children.
    auto wurzel = std::make_shared<MenueAttrappe>(Menueart::Anderes);
    auto ebene = wurzel;
    // Hinzu returns the added entry, so each round hangs the next one below the last and builds a
    // single chain.
    for (int i = 0; i < 40; ++i) ebene = ebene->Hinzu(MenueAttrappe::Eintrag("e"));
    auto liste = NativesMenue::Aus(wurzel);
    int tiefe = 0;
    // Follows the first child of each level until a level is empty, which counts the levels that
    // were built.
    for (auto l = liste; !l->empty(); l = (*l)[0].Kinder) ++tiefe;
    EXPECT_EQ(tiefe, 32);

    auto breit = std::make_shared<MenueAttrappe>(Menueart::Anderes);
    for (int i = 0; i < 5000; ++i) breit->Hinzu(MenueAttrappe::Eintrag("x"));
    liste = NativesMenue::Aus(breit);
    // The list stops at 4096 of the 5000 entries, and the last id equals the count because nothing
    // is nested.
    ASSERT_EQ(liste->size(), 4096u);
    EXPECT_EQ(liste->back().Id, 4096);
}

TEST(NativesMenueTest, Zerlege) {
    struct Fall {
        std::string text, markiert, klar;
        // Zero means that no access key is expected; otherwise it is the upper-case character.
        char16_t zeichen;
    };
    const Fall faelle[] = {
        {"_Datei", "_Datei", "Datei", u'D'},
        {"a__b", "a__b", "a_b", 0},
        {"_a_b", "_ab", "ab", u'A'},       // a second pair loses its underscore
        {"_ x", " x", " x", 0},            // not a letter
        {"x_", "x__", "x_", 0},            // at the end
        {"_9", "_9", "9", u'9'},
        {"_\u00E4", "_\u00E4", "\u00E4", u'\u00C4'},
        {"_\U00010400", "\U00010400", "\U00010400", 0},  // beyond the BMP: no mnemonic
        {"", "", "", 0},
    };
    for (const auto& f : faelle) {
        const auto z = NativesMenue::Zerlege(f.text);
        EXPECT_EQ(z.Text, f.markiert) << f.text;
        EXPECT_EQ(z.Klartext, f.klar) << f.text;
        EXPECT_EQ(z.HatZugriffstaste, f.zeichen != 0) << f.text;
        EXPECT_EQ(z.Zugriffszeichen, f.zeichen) << f.text;
    }
    EXPECT_EQ(NativesMenue::Zerlege(std::string(300, 'k')).Klartext, std::string(256, 'k'));
    // The emoji takes two UTF-16 units and would end at 257, so the cut falls before it and keeps
    // 255 units instead of half a character.
    EXPECT_EQ(NativesMenue::Zerlege(std::string(255, 'k') + "\U0001F600").Klartext, std::string(255, 'k'));
}

}  // namespace
}  // namespace orvane::ui
