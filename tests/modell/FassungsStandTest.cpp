/*
 * Pins the JSON form of the release state and its parts, and the value semantics of packages.
 * Objects are built in memory, written and compared with exact text, so a changed field order, a
 * dropped null or another time format fails here. Reading is checked on the way back, including
 * lists that arrive as null.
 */
#include "modell/ressourcen/FassungsStand.h"

#include <gtest/gtest.h>

#include "modell/ModellJson.h"

namespace orvane::modell {

using plattform::DatumZeit;

TEST(FassungsStand, ReportWritesTheZeroTime) {
    FassungsBericht bericht{.Rechner = "pc1", .Rid = "linux-x64", .Aktiv = "1.2.3.4", .Gesund = true,
                            .Installiert = TexteVon({"1.2.3.4", "1.2.3.3"}), .Gesperrt = TexteVon({})};
    // Unset optionals are written as null rather than left out, and the unset time appears as year
    // 1 with a zero offset. Reading that text must give the default time again.
    EXPECT_EQ(ModellJson::Schreibe(bericht),
              R"({"rechner":"pc1","rid":"linux-x64","aktiv":"1.2.3.4","vorher":null,"probe":null,"gesund":true,)"
              R"("installiert":["1.2.3.4","1.2.3.3"],"gesperrt":[],"waechter":null,"meldung":null,)"
              R"("protokoll":null,"zeit":"0001-01-01T00:00:00+00:00"})");
    EXPECT_EQ(ModellJson::Lies<FassungsBericht>(ModellJson::Schreibe(bericht)).Zeit, DatumZeit{});
}

TEST(FassungsStand, EmptyListsAndNullSleep) {
    FassungsStand stand{.Ziele = ListeVon<FassungsZiel>({}), .Pakete = ListeVon<FassungsPaket>({}),
                        .Berichte = ListeVon<FassungsBericht>({}), .Schlaf = ListeVon<Schlafzeile>({})};
    EXPECT_EQ(ModellJson::Schreibe(stand), R"({"ziele":[],"pakete":[],"berichte":[],"dienst":null,"schlaf":[]})");

    auto gelesen = ModellJson::Lies<FassungsStand>(
        R"({"ziele":[{"rechner":"alle","fassung":"1.2.3.4","gesetzt":"2026-04-01T12:00:00Z"}],"pakete":[],)"
        R"("berichte":[],"dienst":"1.2.3.5","schlaf":null})");
    // A null list stays a null pointer and does not become an empty list, so readers have to test
    // it before dereferencing.
    EXPECT_EQ(gelesen.Schlaf, nullptr);
    ASSERT_EQ(gelesen.Ziele->size(), 1u);
    // The Z suffix on input comes back as +00:00.
    EXPECT_EQ(ModellJson::Schreibe(gelesen.Ziele->front()),
              R"({"rechner":"alle","fassung":"1.2.3.4","gesetzt":"2026-04-01T12:00:00+00:00"})");
}

TEST(FassungsStand, PackagesCompareTimesByInstant) {
    // The last argument is the offset in minutes: 14:00 at +60 is the same instant as 13:00 at 0.
    FassungsPaket a{.Fassung = "1.0.0.1", .Rid = "win-x64", .Groesse = 1, .Sha256 = std::string(64, 'a'),
                    .Signatur = "sig", .Hochgeladen = DatumZeit::Aus(2026, 4, 1, 14, 0, 0, 0, 60)};
    auto b = a;
    b.Hochgeladen = DatumZeit::Aus(2026, 4, 1, 13, 0, 0, 0, 0);
    EXPECT_EQ(a, b);
    // Equal packages need equal hashes, so the hash must follow the instant and not the local
    // clock time. JSON and printed text keep the offset and therefore differ.
    EXPECT_EQ(std::hash<FassungsPaket>{}(a), std::hash<FassungsPaket>{}(b));
    EXPECT_NE(ModellJson::Schreibe(a), ModellJson::Schreibe(b));
    EXPECT_EQ(Gedruckt(a), "FassungsPaket { Fassung = 1.0.0.1, Rid = win-x64, Groesse = 1, Sha256 = " +
                               std::string(64, 'a') + ", Signatur = sig, Hochgeladen = 04/01/2026 14:00:00 +01:00 }");
}

}  // namespace orvane::modell
