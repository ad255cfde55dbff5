/*
 * Compares the built-in texts, first through the lookup in the current language, German here, then
 * directly in the table with one row per language. Columns are indexed by the numeric value of
 * Standardtext, so the order of rows and of entries is part of what is checked.
 */
#include "ui/kern/Standardtexte.h"

#include <gtest/gtest.h>

#include <set>
#include <string>

#include "ui/kern/StandardtexteTabelle.h"

namespace orvane::ui {
namespace {

TEST(StandardtexteTest, DeutschUndRandwerte) {
    EXPECT_EQ(Standardtexte::Sprache(), "de");
    EXPECT_EQ(Standardtexte::Text(Standardtext::Aenderungsbaum), "Geänderte Dateien");
    EXPECT_EQ(Standardtexte::Text(Standardtext::Ok), "OK");
    // The scroll bars' line and page buttons beside "Zeile nach oben" and "Zeile nach unten".
    EXPECT_EQ(Standardtexte::Text(Standardtext::SpalteLinks), "Spalte nach links");
    EXPECT_EQ(Standardtexte::Text(Standardtext::SeiteRechts), "Seite nach rechts");
    // These values have no text; the lookup answers with an empty string instead of failing.
    for (int n = 252; n <= 255; ++n) EXPECT_EQ(Standardtexte::Text(static_cast<Standardtext>(n)), "");
    EXPECT_EQ(Standardtexte::Text(Standardtext::Ausschneiden), "Ausschneiden");
    EXPECT_EQ(Standardtexte::Text(Standardtext::VerlaufAusschneiden), "Ausschneiden");
    // Three entries share one German word but stay separate, because English needs "Paste" for two
    // and "Insert" for the third.
    for (auto t : {Standardtext::Einfuegen, Standardtext::VerlaufEinfuegen, Standardtext::Einfuegemodus})
        EXPECT_EQ(Standardtexte::Text(t), "Einfügen");
    EXPECT_EQ(Standardtexte::Text(Standardtext::UngueltigerWert), "„{0}“ ist kein gültiger Wert.");
}

TEST(StandardtexteTest, AlleSprachenVollstaendig) {
    const auto& en = StandardtexteTabelle[1];
    EXPECT_EQ(en[static_cast<int>(Standardtext::Einfuegen)], "Paste");
    EXPECT_EQ(en[static_cast<int>(Standardtext::VerlaufEinfuegen)], "Paste");
    EXPECT_EQ(en[static_cast<int>(Standardtext::Einfuegemodus)], "Insert");
    EXPECT_EQ(en[static_cast<int>(Standardtext::UngueltigerWert)], "\"{0}\" is not a valid value.");
    EXPECT_EQ(StandardtexteTabelle[2][static_cast<int>(Standardtext::Heute)], "Aujourd'hui");
    EXPECT_EQ(StandardtexteTabelle[3][static_cast<int>(Standardtext::Obergrenze)], "Valore massimo");
    // A single empty text in any one language fails here.
    for (const auto& sprache : StandardtexteTabelle)
        for (auto text : sprache) EXPECT_FALSE(text.empty());
}

}  // namespace
}  // namespace orvane::ui
