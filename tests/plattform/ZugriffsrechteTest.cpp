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

TEST(Zugriffsrechte, ASecretIsNarrowedWhenOthersMayReadAndRefusedWhenTheyMayWrite) {
    attrappen::TempOrdner ordner;
    const auto datei = ordner.Schreibe("steuerhof.json", "{}");
    struct Fall {
        mode_t vorher;
        bool eingeengt;
        bool abgelehnt;
        mode_t nachher;
    };
    for (const auto& f : {Fall{0600, false, false, 0600}, Fall{0400, false, false, 0400},
                          Fall{0644, true, false, 0600}, Fall{0604, true, false, 0600},
                          Fall{0640, true, false, 0600}, Fall{0664, false, true, 0664},
                          Fall{0602, false, true, 0602}, Fall{0666, false, true, 0666}}) {
        SCOPED_TRACE(f.vorher);
        ASSERT_EQ(::chmod(datei.c_str(), f.vorher), 0);
        if (f.abgelehnt) {
            try {
                Zugriffsrechte::PruefeGeheim(datei);
                ADD_FAILURE() << "not refused";
            } catch (const EinAusgabeFehler& e) {
                EXPECT_THAT(e.what(), HasSubstr(datei.string()));
                EXPECT_THAT(e.what(), HasSubstr("chmod 600 '" + datei.string() + "'"));
            }
        } else {
            EXPECT_EQ(Zugriffsrechte::PruefeGeheim(datei), f.eingeengt);
        }
        EXPECT_EQ(Rechtebestand::Modus(datei), f.nachher);
    }
    EXPECT_FALSE(Zugriffsrechte::PruefeGeheim(ordner / "fehlt.json"));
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
