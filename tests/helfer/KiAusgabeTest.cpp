// An agent's output read from its file in pieces of 64 KiB: characters, invalid bytes, blanks and
// result lines that straddle a piece's end read as they would from the whole text.

#include <gtest/gtest.h>

#include <string>

#include "ki/KiAusgabe.h"
#include "plattform/Datei.h"
#include "plattform/Fehler.h"
#include "plattform/Text.h"
#include "tests/attrappen/TempOrdner.h"

namespace orvane::helfer {

namespace {

using ki::KiAusgabe;
using plattform::Text;

// Must equal the piece size the reader works with; with another value the cases below would no
// longer straddle an edge.
constexpr std::size_t Stueck = 64 * 1024;

struct Fall {
    const char* Name;
    std::string Ausgabe;
};

// Text that ends just before a piece's end, then `rest`.
std::string AnDerGrenze(std::size_t vorher, std::string rest) { return std::string(Stueck - vorher, 'a') + rest; }

}  // namespace

TEST(KiAusgabe, PiecesReadAsTheWholeText) {
    // AnDerGrenze(2, ...) writes 65534 letters first, so the four bytes of the emoji fall two and
    // two on either side of the edge. The blanks case puts a whole piece of spaces at the end,
    // which must all be trimmed.
    const Fall faelle[] = {
        {"leer", ""},
        {"nur Leerraum", " \n\t\r\n \xe2\x80\x83"},
        {"Zeichen über der Grenze", AnDerGrenze(2, "\xf0\x9f\x98\x80 und weiter")},
        {"ungültige Bytes an der Grenze", AnDerGrenze(1, "\xe2\x82 \xff")},
        {"abgeschnittenes Zeichen am Ende", "Antwort \xe2\x82"},
        {"Leerraum über der Grenze am Ende", AnDerGrenze(3, std::string(Stueck, ' ') + "\n")},
        {"Ergebniszeile über der Grenze",
         "\n  Fortschritt\n" + AnDerGrenze(20, "  {\"result\":\"ja\"}  \r\n{ zweite } \n ende")},
        {"lange Antwort mit Paaren", std::string(3000, 'x') + std::string(1000, '\0') + "\xf0\x9f\x98\x80"},
    };
    attrappen::TempOrdner ordner;
    for (const auto& fall : faelle) {
        SCOPED_TRACE(fall.Name);
        const auto quelle = ordner.Schreibe("ausgabe", fall.Ausgabe);
        const auto ziel = ordner / "antwort";
        // The expected text is cleaned first and trimmed second. The trimmed text is only a view,
        // so bereinigt has to stay alive as long as it is used.
        const auto bereinigt = Text::Bereinigt(fall.Ausgabe);
        const auto erwartet = Text::Getrimmt(bereinigt);

        auto gelesen = KiAusgabe::Uebertrage(quelle, ziel);
        EXPECT_EQ(plattform::Datei::LiesText(ziel), erwartet);
        EXPECT_EQ(gelesen.Laenge, Text::Laenge(erwartet));
        EXPECT_EQ(gelesen.Anfang, Text::Anfang(erwartet, 2000));
        // The last line that starts with a brace wins, even if it is no valid JSON: in the result
        // line case that is "{ zweite }", not the line before it.
        std::optional<std::string_view> zeile;
        for (auto teil : Text::Teile(bereinigt, '\n'))
            if (Text::Getrimmt(teil).starts_with('{')) zeile = Text::Getrimmt(teil);
        ASSERT_EQ(gelesen.Ergebniszeile.has_value(), zeile.has_value());
        if (zeile) {
            EXPECT_EQ(KiAusgabe::Stueck(ziel, *gelesen.Ergebniszeile), *zeile);
        }
        std::string_view schluss = erwartet;
        // Lengths count characters but remove_prefix takes bytes, so the part to drop is measured
        // as text first. At a length of 4000, the first 2500 characters go.
        if (const auto laenge = Text::Laenge(schluss); laenge > 1500)
            schluss.remove_prefix(Text::Anfang(schluss, laenge - 1500).size());
        EXPECT_EQ(KiAusgabe::Ende(ziel, 1500), schluss);

        // A file the agent wrote itself passes byte for byte.
        auto roh = KiAusgabe::Uebertrage(quelle, ziel, KiAusgabe::Art::Roh);
        EXPECT_EQ(plattform::Datei::LiesText(ziel), fall.Ausgabe);
        EXPECT_EQ(roh.Laenge, Text::Laenge(fall.Ausgabe));
    }
}

TEST(KiAusgabe, AMissingOutputFileIsAnIoError) {
    attrappen::TempOrdner ordner;
    EXPECT_THROW(KiAusgabe::Uebertrage(ordner / "fehlt", ordner / "antwort"), plattform::EinAusgabeFehler);
}

}  // namespace orvane::helfer
