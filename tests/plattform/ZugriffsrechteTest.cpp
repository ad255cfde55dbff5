#include "plattform/Zugriffsrechte.h"

#include "plattform/Datei.h"
#include "plattform/Fehler.h"
#include "tests/attrappen/Rechtebestand.h"
#include "tests/attrappen/TempOrdner.h"
#include "tests/attrappen/ZweitesKonto.h"

#include <gmock/gmock.h>
#include <gtest/gtest.h>

#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

namespace orvane::plattform {
namespace {

using attrappen::Rechtebestand;
using attrappen::Umaske;
using ::testing::HasSubstr;
namespace fs = std::filesystem;

TEST(Zugriffsrechte, ModesAreExactWhateverTheUmask) {
    for (mode_t maske : {mode_t{022}, mode_t{002}, mode_t{000}, mode_t{077}}) {
        SCOPED_TRACE(maske);
        attrappen::TempOrdner ordner;
        Umaske umaske(maske);
        Zugriffsrechte::LegeOrdnerAn(ordner / "a/b/c", Zugriffsrechte::EigenerOrdner);
        Zugriffsrechte::LegeOrdnerAn(ordner / "a/b/c/d/", Zugriffsrechte::LesbarerOrdner);
        EXPECT_EQ(Rechtebestand::Modus(ordner / "a"), 0700u);
        EXPECT_EQ(Rechtebestand::Modus(ordner / "a/b/c"), 0700u);
        EXPECT_EQ(Rechtebestand::Modus(ordner / "a/b/c/d"), 0755u);
        // A folder that is there keeps its mode.
        ASSERT_EQ(::chmod((ordner / "a").c_str(), 0750), 0);
        Zugriffsrechte::LegeOrdnerAn(ordner / "a", Zugriffsrechte::EigenerOrdner);
        EXPECT_EQ(Rechtebestand::Modus(ordner / "a"), 0750u);

        // A file that stood there with a wider mode is narrowed, and what it held goes.
        auto datei = ordner.Schreibe("a/datei", "alt");
        ASSERT_EQ(::chmod(datei.c_str(), 0666), 0);
        {
            auto fd = Zugriffsrechte::OeffneZumSchreiben(datei, Zugriffsrechte::GeheimeDatei, O_TRUNC);
            ASSERT_TRUE(Datei::SchreibeAlles(fd.Fd(), "neu", 3));
        }
        EXPECT_EQ(Rechtebestand::Modus(datei), 0600u);
        EXPECT_EQ(Datei::LiesText(datei), "neu");
        Zugriffsrechte::OeffneZumSchreiben(ordner / "a/programm", Zugriffsrechte::Programm, O_TRUNC);
        EXPECT_EQ(Rechtebestand::Modus(ordner / "a/programm"), 0755u);
    }
}

TEST(Zugriffsrechte, NothingIsMadeOrWrittenThroughALink) {
    attrappen::TempOrdner ordner;
    auto draussen = ordner.Schreibe("draussen/geheim", "bleibt");
    ASSERT_EQ(::chmod(draussen.c_str(), 0644), 0);
    fs::create_symlink(draussen, ordner / "verweis");
    EXPECT_THROW(Zugriffsrechte::OeffneZumSchreiben(ordner / "verweis", 0600, O_TRUNC), EinAusgabeFehler);
    EXPECT_THROW(Zugriffsrechte::Setze(ordner / "verweis", 0777), EinAusgabeFehler);
    EXPECT_EQ(Datei::LiesText(draussen), "bleibt");
    EXPECT_EQ(Rechtebestand::Modus(draussen), 0644u);
    // A file where a folder should be made.
    EXPECT_THROW(Zugriffsrechte::LegeOrdnerAn(draussen, 0700), EinAusgabeFehler);
    EXPECT_THROW(Zugriffsrechte::LegeOrdnerAn(draussen / "unter", 0700), EinAusgabeFehler);
}

// The operator's secret: narrowed when nobody else may change it, else refused with the mend. A
// private group (no other account in it, as the user's own group under umask 002) does not count
// as others; a group that holds another account does.
TEST(Zugriffsrechte, ASecretIsNarrowedWhenNoOtherAccountMayChangeItAndRefusedWhenOneMay) {
    const auto andere = attrappen::ZweitesKonto::GruppeMitAnderen();
    if (!andere) GTEST_SKIP() << "Kein Konto außer root in der Benutzerdatenbank.";
    const gid_t eigen = attrappen::ZweitesKonto::LeereGruppe();
    attrappen::TempOrdner ordner;
    const auto datei = ordner.Schreibe("steuerhof.json", "{}");
    struct Fall {
        mode_t vorher;
        gid_t gruppe;
        bool eingeengt;
        bool abgelehnt;
    };
    for (const auto& f : {Fall{0600, eigen, false, false}, Fall{0400, *andere, false, false},
                          Fall{0644, *andere, true, false}, Fall{0604, eigen, true, false},
                          Fall{0640, *andere, true, false}, Fall{0664, eigen, true, false},
                          Fall{0660, eigen, true, false}, Fall{0664, *andere, false, true},
                          Fall{0620, *andere, false, true}, Fall{0602, eigen, false, true},
                          Fall{0666, eigen, false, true}}) {
        SCOPED_TRACE(std::to_string(f.vorher) + " gid " + std::to_string(f.gruppe));
        ASSERT_EQ(::chown(datei.c_str(), ::geteuid(), f.gruppe), 0);
        ASSERT_EQ(::chmod(datei.c_str(), f.vorher), 0);
        if (f.abgelehnt) {
            try {
                Zugriffsrechte::PruefeGeheim(datei);
                ADD_FAILURE() << "not refused";
            } catch (const EinAusgabeFehler& e) {
                EXPECT_THAT(e.what(), HasSubstr(datei.string()));
                EXPECT_THAT(e.what(), HasSubstr("chmod 600 '" + datei.string() + "'"));
            }
            EXPECT_EQ(Rechtebestand::Modus(datei), f.vorher);
        } else {
            ::testing::internal::CaptureStderr();
            EXPECT_EQ(Zugriffsrechte::PruefeGeheim(datei), f.eingeengt);
            EXPECT_EQ(::testing::internal::GetCapturedStderr(),
                      f.eingeengt ? datei.string() + " war für andere Konten lesbar; jetzt liest es nur noch dieses (0600).\n"
                                  : "");
            EXPECT_EQ(Rechtebestand::Modus(datei), f.eingeengt ? 0600u : f.vorher);
        }
    }
    EXPECT_FALSE(Zugriffsrechte::PruefeGeheim(ordner / "fehlt.json"));
}

// Root's file, seen by an ordinary operator: one that other accounts may only read (written with
// sudo tee) is used as it stands, one that another account may change is refused with a mend that
// works for root's file.
TEST(Zugriffsrechte, RootsFileIsUsedAsItStandsUnlessAnotherAccountMayChangeIt) {
    if (auto grund = attrappen::ZweitesKonto::Hindernis(); !grund.empty()) GTEST_SKIP() << grund;
    const auto andere = attrappen::ZweitesKonto::GruppeMitAnderen();
    if (!andere) GTEST_SKIP() << "Kein Konto außer root in der Benutzerdatenbank.";
    attrappen::TempOrdner ordner;
    ASSERT_EQ(::chmod(ordner.Pfad().c_str(), 0755), 0);
    const auto datei = ordner.Schreibe("steuerhof.json", "{}");
    enum Ergebnis { Benutzt = 0, Eingeengt = 1, Abgelehnt = 2, OhneMittel = 3 };
    struct Fall {
        mode_t modus;
        gid_t gruppe;
        Ergebnis erwartet;
    };
    for (const auto& f : {Fall{0644, 0, Benutzt}, Fall{0664, attrappen::ZweitesKonto::LeereGruppe(), Benutzt},
                          Fall{0664, *andere, Abgelehnt}, Fall{0646, 0, Abgelehnt}}) {
        SCOPED_TRACE(std::to_string(f.modus) + " gid " + std::to_string(f.gruppe));
        ASSERT_EQ(::chown(datei.c_str(), 0, f.gruppe), 0);
        ASSERT_EQ(::chmod(datei.c_str(), f.modus), 0);
        const auto ergebnis = attrappen::ZweitesKonto::Laufe([&] {
            try {
                return Zugriffsrechte::PruefeGeheim(datei) ? Eingeengt : Benutzt;
            } catch (const EinAusgabeFehler& e) {
                return std::string(e.what()).find("sudo chmod 644 '" + datei.string() + "'") != std::string::npos
                           ? Abgelehnt
                           : OhneMittel;
            }
        });
        EXPECT_EQ(ergebnis, f.erwartet);
        EXPECT_EQ(Rechtebestand::Modus(datei), f.modus);
    }
}

// A folder of the program's own made by hand under umask 002: narrowed when only the operator's
// group may write it; one whose group holds another account stays and is named with its mend.
TEST(Zugriffsrechte, AnOwnFolderIsNarrowedWhenItsGroupHoldsNoOtherAccount) {
    const auto andere = attrappen::ZweitesKonto::GruppeMitAnderen();
    if (!andere) GTEST_SKIP() << "Kein Konto außer root in der Benutzerdatenbank.";
    attrappen::TempOrdner ordner;
    const auto daten = ordner / "daten";
    fs::create_directory(daten);
    ASSERT_EQ(::chown(daten.c_str(), ::geteuid(), attrappen::ZweitesKonto::LeereGruppe()), 0);
    ASSERT_EQ(::chmod(daten.c_str(), 0775), 0);
    EXPECT_FALSE(Zugriffsrechte::FremdAenderbar(daten));
    ::testing::internal::CaptureStderr();
    EXPECT_TRUE(Zugriffsrechte::EngeOrdnerEin(daten, Zugriffsrechte::EigenerOrdner));
    EXPECT_EQ(::testing::internal::GetCapturedStderr(),
              daten.string() + " war für andere Konten offen (Rechte 0775); jetzt gehört er nur noch diesem (0700).\n");
    EXPECT_EQ(Rechtebestand::Modus(daten), 0700u);
    EXPECT_FALSE(Zugriffsrechte::EngeOrdnerEin(daten, Zugriffsrechte::EigenerOrdner));

    ASSERT_EQ(::chown(daten.c_str(), ::geteuid(), *andere), 0);
    ASSERT_EQ(::chmod(daten.c_str(), 0775), 0);
    EXPECT_FALSE(Zugriffsrechte::EngeOrdnerEin(daten, Zugriffsrechte::EigenerOrdner));
    EXPECT_EQ(Rechtebestand::Modus(daten), 0775u);
    const auto befund = Zugriffsrechte::FremdAenderbar(daten);
    ASSERT_TRUE(befund);
    EXPECT_EQ(*befund, "„" + daten.string() + "“ dürfen auch Gruppe oder andere ändern (Rechte 0775). Abhilfe: chmod go-w '" +
                           daten.string() + "'");
}

TEST(Zugriffsrechte, AFileOfAnotherAccountIsRefusedAndSoIsAFolderItCanChange) {
    if (auto grund = attrappen::ZweitesKonto::Hindernis(); !grund.empty()) GTEST_SKIP() << grund;
    attrappen::TempOrdner ordner;
    const auto datei = ordner.Schreibe("ort/rechnerschluessel.pem", "fremd");
    ASSERT_EQ(::chmod(datei.c_str(), 0600), 0);
    ASSERT_EQ(::chown(datei.c_str(), attrappen::ZweitesKonto::Uid(), attrappen::ZweitesKonto::Gid()), 0);
    try {
        Zugriffsrechte::PruefeGeheim(datei);
        ADD_FAILURE() << "not refused";
    } catch (const EinAusgabeFehler& e) {
        EXPECT_THAT(e.what(), HasSubstr(datei.string()));
        EXPECT_THAT(e.what(), HasSubstr(std::to_string(attrappen::ZweitesKonto::Uid())));
        EXPECT_THAT(e.what(), HasSubstr("sudo chown"));
    }
    ASSERT_TRUE(Zugriffsrechte::FremdAenderbar(datei));
    EXPECT_THAT(*Zugriffsrechte::FremdAenderbar(datei), HasSubstr(datei.string()));

    // A program of its own in a folder that others may write: the folder is named; above the
    // boundary nothing counts.
    const auto programm = ordner.Schreibe("ort/fassungen/1.0.0.1/helfer", "#!/bin/sh\n");
    ASSERT_EQ(::chmod(programm.c_str(), 0755), 0);
    ASSERT_EQ(::chmod((ordner / "ort/fassungen").c_str(), 0777), 0);
    ASSERT_EQ(::chmod(ordner.Pfad().c_str(), 0777), 0);
    const auto befund = Zugriffsrechte::FremdAenderbarBis(programm, ordner / "ort");
    ASSERT_TRUE(befund);
    EXPECT_THAT(*befund, HasSubstr((ordner / "ort/fassungen").string() + "“"));
    ASSERT_EQ(::chmod((ordner / "ort/fassungen").c_str(), 0755), 0);
    EXPECT_FALSE(Zugriffsrechte::FremdAenderbarBis(programm, ordner / "ort"));
    ASSERT_EQ(::chmod(ordner.Pfad().c_str(), 0700), 0);
}

}  // namespace
}  // namespace orvane::plattform
