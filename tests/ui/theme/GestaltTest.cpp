/*
 * Checks what Fluent and Gestalt write into the resources of a theme, looked up key by key. Whole
 * themes come from Fluent, while themes of other kinds, or with system colours, are put together
 * step by step: kind and darkness, palette, measures, then families. The tests tell three results
 * apart: a key with a value, a key that holds a null brush, and a key that is absent. Copied
 * brushes are mostly compared as brushes and not by colour, since a copy should be the same object
 * as its source.
 */
#include "ui/theme/Gestalt.h"

#include <gtest/gtest.h>

#include "ui/elemente/Theme.h"
#include "ui/theme/Fluent.h"
#include "ui/controls/Symbole.h"
#include "ui/theme/ThemeFarben.h"
#include "ui/theme/ThemeMasse.h"
#include "tests/ui/theme/Themehilfen.h"

namespace orvane::ui {
namespace {

using test::argb;
using test::farbe;
using test::pinsel;
using F = ThemeFarben;
using M = ThemeMasse;

// Reads a key that has to exist. A missing key is recorded as a failure under its name, yet the
// test goes on with the empty value of T, so a check that expects 0 or false cannot hide the gap.
template <class T>
T wert(const Theme& t, const Schluessel<T>& k) {
    T w{};
    EXPECT_TRUE(t.Ressourcen().TryGet(k, w)) << k->Name();
    return w;
}

// A theme of the given kind with the palette in it, then every group.
std::shared_ptr<Theme> baue(std::uint8_t art, bool dunkel, const Gestalt::Farbsatz& system = {}) {
    // The kind has to be on the theme before the families are written, because TrageFamilien gets
    // no kind of its own and takes it from the theme. TrageMasse is given the same number as an
    // argument.
    auto t = std::make_shared<Theme>("Probe");
    t->SetzeArt(art);
    t->SetzeDunkel(dunkel);
    // The palette comes before the families, whose copied keys take brushes already stored.
    // Without it such copies are skipped, as a test further down shows.
    Fluent::Befuelle(t->Ressourcen(), dunkel, std::nullopt, "Familie");
    Gestalt::TrageMasse(t->Ressourcen(), art);
    Gestalt::TrageFamilien(*t, system);
    return t;
}

// Walks the complete list of measures and compares the light and the dark theme, which may differ
// in brushes but not in sizes.
TEST(GestaltTest, HellUndDunkelHabenDieselbenMasse) {
    auto hell = Fluent::Hell();
    auto dunkel = Fluent::Baue(true, std::nullopt, Fluent::Standardschrift);
    int verglichen = 0;
    // The type of the key decides T. A key missing from both themes passes the two checks, since a
    // and b are then both empty; only the count afterwards notices it.
    auto gleich = [&]<class T>(const Schluessel<T>& k) {
        T a{}, b{};
        const bool inHell = hell->Ressourcen().TryGet(k, a), inDunkel = dunkel->Ressourcen().TryGet(k, b);
        EXPECT_EQ(inHell, inDunkel) << k->Name();
        EXPECT_TRUE(plattform::WertGleich(a, b)) << k->Name();
        verglichen += inHell ? 1 : 0;
    };
// The list macro calls the lambda once for each measure it names, so a newly listed measure is
// compared without further work here, but the expected count has to follow.
#define ORVANE_X(n) gleich(M::n());
    ORVANE_THEMEMASSE(ORVANE_X)
#undef ORVANE_X
    EXPECT_EQ(verglichen, 128) << "all but the two code font keys";
    EXPECT_EQ(wert(*hell, M::DatumsfeldKnopfSymbol()), Symbole::Kalender());
    EXPECT_EQ(wert(*hell, M::ZeitfeldKnopfSymbol()), Symbole::Uhr());
    // The counter-check: brushes do depend on darkness, so the two themes are not simply the same
    // resources.
    EXPECT_NE(pinsel(*hell, F::GitterFlaeche()), pinsel(*dunkel, F::GitterFlaeche()));
}

// A copied key shares the brush of its source. The last part of the test shows the other outcomes:
// a stored null, an absent key and a stored false.
TEST(GestaltTest, KopienSindDasselbeObjekt) {
    auto hell = Fluent::Hell();
    EXPECT_EQ(pinsel(*hell, F::TeilerFlaeche()), pinsel(*hell, F::Trennlinie()));
    EXPECT_EQ(pinsel(*hell, F::ZeileFokus()), pinsel(*hell, F::ZeileUeber()));
    EXPECT_EQ(pinsel(*hell, F::DatumsklappeFlaeche()), pinsel(*hell, F::KlappFlaeche()));
    EXPECT_EQ(pinsel(*hell, F::KalenderHeuteFlaeche()), pinsel(*hell, F::Akzent()));
    EXPECT_EQ(pinsel(*hell, F::CodeBezeichner()), pinsel(*hell, F::TextPrimaer()));
    EXPECT_EQ(pinsel(*hell, F::Geaendert()), pinsel(*hell, F::Akzent()));
    EXPECT_EQ(pinsel(*hell, F::Entfernt()), pinsel(*hell, F::Kritisch()));

    // The change marks take the success brush the bars group wrote, not the palette's.
    Theme t("Probe");
    t.SetzeArt(1);
    Fluent::Befuelle(t.Ressourcen(), false, std::nullopt, "Familie");
    // Taken before the families are written, to show that the success brush is replaced and that
    // the mark for additions follows the new one. This fixes the order of the groups: bars before
    // change marks.
    const auto palette = pinsel(t, F::Erfolg());
    Gestalt::TrageFamilien(t, {});
    EXPECT_NE(pinsel(t, F::Erfolg()), palette);
    EXPECT_EQ(pinsel(t, F::Hinzugefuegt()), pinsel(t, F::Erfolg()));
    EXPECT_EQ(farbe(t, F::Hinzugefuegt()), argb(0xFF0F7B0F));

    // Starts with a real brush, so that null afterwards can only come from the lookup. The key is
    // present and holds null, unlike the pressed text key below, which is not found.
    std::shared_ptr<Brush> fokus = Fluent::Pinsel(0);
    EXPECT_TRUE(hell->Ressourcen().TryGet(F::FeldRandFokus(), fokus));
    EXPECT_EQ(fokus, nullptr);
    std::shared_ptr<Brush> p;
    EXPECT_FALSE(hell->Ressourcen().TryGet(F::TextGedrueckt(), p));
    std::string familie;
    EXPECT_FALSE(hell->Ressourcen().TryGet(M::CodeSchriftfamilie(), familie));
    EXPECT_FALSE(wert(*hell, F::AssistentKreise()));
}

// Sample values of the Fluent kind in light and dark, picked from many groups.
TEST(GestaltTest, WerteDerFluentFamilie) {
    auto hell = Fluent::Hell();
    auto dunkel = Fluent::Baue(true, std::nullopt, Fluent::Standardschrift);
    struct Fall {
        const Pinselschluessel& Schluessel;
        std::uint32_t Hell, Dunkel;
    };
    // Colours are written with alpha first: 0x33005FB8 is 005FB8 at 51 of 255, or 20 percent. Two
    // zeros mean a stored transparent colour and not a missing brush.
    const Fall faelle[] = {
        {F::PlatzhalterText(), 0x9E000000, 0xC5FFFFFF},      {F::ZeileGewaehltUeber(), 0x18000000, 0x12FFFFFF},
        {F::KlappRand(), 0x0F000000, 0x33000000},            {F::GitterFlaeche(), 0xFFFFFFFF, 0xFF272727},
        {F::GitterZeileAbwechselnd(), 0x07000000, 0x0BFFFFFF}, {F::TeilerGriff(), 0x66000000, 0x80FFFFFF},
        {F::TeilerGedrueckt(), 0x99005FB8, 0x9960CDFF},      {F::VerweisBesucht(), 0xFF5C2D91, 0xFFB79CED},
        {F::DialogRand(), 0x66757575, 0x66757575},           {F::DialogKopfbandGelb(), 0xFF9D5D00, 0xFF7A4A00},
        {F::KalenderRand(), 0x00000000, 0x00000000},         {F::KalenderBereichFlaeche(), 0x33005FB8, 0x3360CDFF},
        {F::Schachbrett2(), 0xFFD9D9D9, 0xFF2A2A2A},         {F::CodeSchluesselwort(), 0xFF0000FF, 0xFF569CD6},
        {F::CodeVariable(), 0xFF1F377F, 0xFF9CDCFE},         {F::CodeNamensraum(), 0xFF000000, 0xFFDCDCDC},
        {F::CodeMakro(), 0xFF6F008A, 0xFFBEB7FF},            {F::Warnung(), 0xFF9D5D00, 0xFFFCE100},
    };
    for (const auto& f : faelle) {
        EXPECT_EQ(farbe(*hell, f.Schluessel), argb(f.Hell)) << f.Schluessel->Name();
        EXPECT_EQ(farbe(*dunkel, f.Schluessel), argb(f.Dunkel)) << f.Schluessel->Name();
    }
    // Sizes are read from the light theme only, since the first test compares all measures with
    // the dark one.
    EXPECT_EQ(wert(*hell, M::KreisRadius()), (CornerRadius{10, 10, 10, 10}));
    EXPECT_EQ(wert(*hell, M::AndockReiterRadius()), (CornerRadius{6, 6, 0, 0}));
    EXPECT_EQ(wert(*hell, M::FeldAbstand()), (Thickness{10, 5, 6, 6}));
    EXPECT_EQ(wert(*hell, M::KalenderRandDicke()), (Thickness{}));
    EXPECT_EQ(wert(*hell, M::DialogEckenRadius()), 8);
    EXPECT_EQ(wert(*hell, M::BereichsreglerGriffGroesse()), 20);
    EXPECT_EQ(wert(*hell, M::KalenderFettGewicht()), 600);
    EXPECT_EQ(wert(*hell, M::WalzeZeilen()), 7);
    EXPECT_TRUE(wert(*hell, M::KalenderHeuteGefuellt()));
    EXPECT_TRUE(wert(*hell, M::KalenderWochenKopf()));
    EXPECT_FALSE(wert(*hell, M::VerweisKnopfUnterstrichen()));
    EXPECT_FALSE(wert(*hell, M::DialogBestaetigenZuletzt()));
}

// Covers how the kind number selects a column of values, including numbers beyond the known kinds.
TEST(GestaltTest, ArtenWaehlenIhreSpalte) {
    // In these samples kinds 2, 5 and 7 use the column one below their number, while 0, 1, 8 and
    // 255 use column 0. The numbers are held as int so that a failure prints digits and not a
    // character.
    const std::pair<int, int> spalten[] = {{0, 0}, {1, 0}, {2, 1}, {5, 4}, {7, 6}, {8, 0}, {255, 0}};
    for (auto [art, spalte] : spalten) EXPECT_EQ(Gestalt::Spalte(static_cast<std::uint8_t>(art)), spalte) << art;

    // Kind 9 has no column of its own and must give the same measures as kind 1.
    auto fluent = baue(1, false), hoch = baue(9, false), fuenf = baue(5, false), sieben = baue(7, true);
    for (const auto& k : {M::FeldHoehe(), M::ZeileHoehe(), M::KippBreite(), M::DialogEckenRadius()})
        EXPECT_EQ(wert(*hoch, k), wert(*fluent, k)) << k->Name();
    // Values that set kind 5 apart: its field height is 56, where kind 1 has 32.
    EXPECT_EQ(wert(*fuenf, M::FeldHoehe()), 56);
    EXPECT_EQ(wert(*fuenf, M::Eckenradius()), (CornerRadius{20, 20, 20, 20}));
    EXPECT_EQ(wert(*fuenf, M::IconGroesse()), 24);
    EXPECT_TRUE(wert(*fuenf, F::AssistentKreise()));
    EXPECT_EQ(pinsel(*fuenf, F::Icon()), pinsel(*fuenf, F::TextSekundaer()));
    // Other kinds copy the text box keys and give the focus border the accent.
    EXPECT_EQ(pinsel(*fuenf, F::FeldRandFokus()), pinsel(*fuenf, F::Akzent()));
    EXPECT_EQ(wert(*sieben, M::DialogEckenRadius()), 0);
    EXPECT_EQ(farbe(*sieben, F::Erfolg()), argb(0xFF00FF00));
    EXPECT_TRUE(wert(*sieben, M::VerweisKnopfUnterstrichen()));
}

// A theme with a kind but neither palette nor measures. Copies whose source is missing leave no
// entry, while some keys are written in any case and then hold null.
TEST(GestaltTest, OhnePaletteUeberspringenKopienUndImmerZeilenSpeichernNull) {
    Theme t("Leer");
    t.SetzeArt(1);
    Gestalt::TrageFamilien(t, {});
    std::shared_ptr<Brush> p;
    EXPECT_FALSE(t.Ressourcen().TryGet(F::ChipFlaeche(), p));
    EXPECT_FALSE(t.Ressourcen().TryGet(F::KalenderTitelText(), p));
    EXPECT_FALSE(t.Ressourcen().TryGet(F::Geaendert(), p));
    EXPECT_EQ(pinsel(t, F::Hinzugefuegt()), pinsel(t, F::Erfolg())) << "the bars group wrote the success colour";
    for (const auto& k : {F::ZeileGewaehltText(), F::AndockTitel(), F::TextauswahlFlaeche(), F::Icon()}) {
        // Set to a real brush again in each round, so a null left by the round before cannot pass
        // for a result.
        p = Fluent::Pinsel(0);
        EXPECT_TRUE(t.Ressourcen().TryGet(k, p)) << k->Name();
        EXPECT_EQ(p, nullptr) << k->Name();
    }
    EXPECT_EQ(farbe(t, F::TeilerFlaeche()), farbe(t, F::Trennlinie())) << "copied from the lists group";
    // The field height is there although TrageMasse was not called, so the families write it
    // themselves.
    EXPECT_EQ(wert(t, M::FeldHoehe()), 32);
}

TEST(GestaltTest, SystemfarbenErsetzenDieFarbschluessel) {
    // Highlight and disabled text are partly transparent on purpose of the checks: with opaque
    // input, keys that keep the alpha could not be told from keys that force it to full.
    const Systemfarben satz{.Fenster = argb(0xFF000000),
                            .FensterText = argb(0xFFFFFFFF),
                            .Hervorhebung = argb(0x801AEBFF),
                            .HervorhebungText = argb(0xFF000001),
                            .Schaltflaeche = argb(0xFF101010),
                            .SchaltflaecheText = argb(0xFFEEEEEE),
                            .Verweis = argb(0xFFFFFF00),
                            .TextAus = argb(0x7F3FF23F)};
    auto t = baue(1, false, satz);
    // The reference for keys that system colours leave alone.
    auto normal = Fluent::Hell();
    EXPECT_EQ(farbe(*t, F::ZeileGewaehlt()), satz.Hervorhebung) << "taken with its own alpha";
    EXPECT_EQ(farbe(*t, F::ZeileGewaehltText()), satz.HervorhebungText);
    EXPECT_EQ(farbe(*t, F::PlatzhalterText()), satz.TextAus);
    EXPECT_EQ(farbe(*t, F::TeilerVorschau()), argb(0x801AEBFF));
    // Matches none of the given colours: the dimming behind a dialog is black at 0x99, or 60
    // percent, and the alternate row below turns fully transparent.
    EXPECT_EQ(farbe(*t, F::DialogAbdunklung()), argb(0x99000000));
    EXPECT_EQ(farbe(*t, F::GitterZeileAbwechselnd()), argb(0));
    EXPECT_EQ(farbe(*t, F::CodeZeichenkette()), satz.Verweis);
    EXPECT_EQ(farbe(*t, F::Erfolg()), satz.FensterText);
    // Calendar colours are opaque; today's surface becomes transparent.
    EXPECT_EQ(farbe(*t, F::KalenderTagUeber()), argb(0xFF1AEBFF));
    EXPECT_EQ(farbe(*t, F::KalenderBereichFlaeche()), argb(0xFF1AEBFF));
    EXPECT_EQ(farbe(*t, F::KalenderAndererMonatText()), argb(0xFF3FF23F));
    EXPECT_EQ(farbe(*t, F::KalenderHeuteFlaeche()), argb(0));
    // Keys without a mapping, icons and sizes stay as they are.
    EXPECT_EQ(pinsel(*t, F::Icon()), pinsel(*t, F::TextPrimaer()));
    EXPECT_EQ(farbe(*t, F::KalenderTitelText()), farbe(*normal, F::KalenderTitelText()));
    // Still the accent of the normal light theme, not the highlight colour of the set.
    EXPECT_EQ(farbe(*t, F::AndockTitelAktiv()), farbe(*normal, F::Akzent()));
    EXPECT_EQ(wert(*t, M::ZeileHoehe()), 32);
    std::shared_ptr<Brush> fokus;
    // The lookup succeeds, so the key exists and its null is a stored value.
    EXPECT_TRUE(t->Ressourcen().TryGet(F::FeldRandFokus(), fokus));
    EXPECT_EQ(fokus, nullptr) << "the Fluent kind keeps its null focus border";
}

}  // namespace
}  // namespace orvane::ui
