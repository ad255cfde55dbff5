// The code-editor and terminal records: their printed form through the member list, the derived
// colour values and value equality.
#include <gtest/gtest.h>

#include <functional>
#include <sstream>

#include "ui/controls/CodeAbschnitt.h"
#include "ui/controls/CodeAenderung.h"
#include "ui/controls/CodeDiagnose.h"
#include "ui/controls/CodeFaltbereich.h"
#include "ui/controls/CodeSuchOptionen.h"
#include "ui/controls/CodeVorschlag.h"
#include "ui/controls/TerminalZelle.h"

namespace orvane::ui {
namespace {

// Goes through the stream operator, so the expected texts below fix exactly what that operator
// writes, down to the spaces.
template <class T>
std::string Text(const T& r) {
    std::ostringstream aus;
    aus << r;
    return aus.str();
}

TEST(CodeDatensaetzeTest, GedruckteForm) {
    // 16777221 is 0x01000005: the top byte 1 makes it a palette colour, and the low byte is index
    // 5. Rgb is the low 24 bits and is printed for a palette colour too.
    EXPECT_EQ(Text(TerminalFarbe{.Wert = 16777221}),
              "TerminalFarbe { Wert = 16777221, IstVorgabe = False, IstPalette = True, IstRgb = False, Index = 5, Rgb = 5 }");
    // A missing message prints as nothing, which leaves two spaces before the brace. Enum values
    // print by name.
    EXPECT_EQ(Text(CodeDiagnose{.Anfang = 3, .Laenge = 2, .Schwere = CodeSchwere::Warnung, .Meldung = std::nullopt}),
              "CodeDiagnose { Anfang = 3, Laenge = 2, Schwere = Warnung, Meldung =  }");
    EXPECT_EQ(Text(CodeSuchOptionen{.GanzesWort = true}),
              "CodeSuchOptionen { GrossKlein = False, GanzesWort = True, Regex = False }");
    EXPECT_EQ(Text(CodeAenderung{.Von = 1, .AltLaenge = 2, .NeuLaenge = 3, .ErsteZeile = 4, .ZeilenDelta = -1}),
              "CodeAenderung { Von = 1, AltLaenge = 2, NeuLaenge = 3, ErsteZeile = 4, ZeilenDelta = -1 }");
    EXPECT_EQ(Text(CodeFaltbereich{.ErsteZeile = 2, .LetzteZeile = 9}), "CodeFaltbereich { ErsteZeile = 2, LetzteZeile = 9 }");
    EXPECT_EQ(Text(CodeAbschnitt{.Anfang = 0, .Laenge = 4, .Art = CodeArt::Kommentar}),
              "CodeAbschnitt { Anfang = 0, Laenge = 4, Art = Kommentar }");
    EXPECT_EQ(Text(CodeVorschlag{.Text = "len", .Art = CodeVorschlagArt::Funktion, .Beschreibung = std::nullopt, .Einfuegen = "len($1)",
                                 .Sortierung = std::nullopt, .Filter = std::nullopt, .Schnipsel = true}),
              "CodeVorschlag { Text = len, Art = Funktion, Beschreibung = , Einfuegen = len($1), Sortierung = , Filter = , "
              "Schnipsel = True }");
    // The character -1 alone makes the cell a continuation. The top byte 2 marks an RGB colour, so
    // Index is 0 and Rgb is 0xFF8000, or 16744448. The background is left out and prints as the
    // default colour with value 0.
    const TerminalZelle breit{.Zeichen = -1, .Merkmale = TerminalMerkmal::Fett | TerminalMerkmal::Kursiv,
                              .Vordergrund = {.Wert = 0x02FF8000}, .Verweis = 7};
    EXPECT_EQ(Text(breit),
              "TerminalZelle { Zeichen = -1, Merkmale = Fett, Kursiv, Vordergrund = TerminalFarbe { Wert = 50298880, "
              "IstVorgabe = False, IstPalette = False, IstRgb = True, Index = 0, Rgb = 16744448 }, Hintergrund = "
              "TerminalFarbe { Wert = 0, IstVorgabe = True, IstPalette = False, IstRgb = False, Index = 0, Rgb = 0 }, "
              "Verweis = 7, IstFortsetzung = True }");
}

TEST(CodeDatensaetzeTest, WertGleichheit) {
    CodeVorschlag a;
    a.Text = "x";
    a.Einfuegen = "x()";
    CodeVorschlag b = a;
    EXPECT_EQ(a, b);
    // Equal records must have equal hashes, or lookups in hashed containers would miss them.
    EXPECT_EQ(std::hash<CodeVorschlag>{}(a), std::hash<CodeVorschlag>{}(b));
    b.Schnipsel = true;
    EXPECT_NE(a, b) << "differs only in Schnipsel";
    CodeDiagnose leer;
    // An empty and a missing message print alike but are different values.
    leer.Meldung = "";
    EXPECT_NE(leer, CodeDiagnose{}) << "a missing message equals only a missing one";
    // The hash of a colour is its plain value.
    EXPECT_EQ(std::hash<TerminalFarbe>{}(TerminalFarbe{.Wert = 16777221}), 16777221u);
}

}  // namespace
}  // namespace orvane::ui
