#include "plattform/Zugriffsrechte.h"

#include "plattform/Datei.h"
#include "plattform/Fehler.h"
#include "tests/attrappen/Kontenbuchattrappe.h"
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

// The operator's secret: narrowed when nobody else may change it, else refused with the mend. The
// operator's own user-private group (umask 002) does not count as others; a group that holds
// another account does, and so do a group whose holders the walk does not list (a shared primary
// group of a directory service) and a gid that no group entry has. The line names the reason.
TEST(Zugriffsrechte, ASecretIsNarrowedWhenNoOtherAccountMayChangeItAndRefusedWhenOneMay) {
    const auto andere = attrappen::ZweitesKonto::GruppeMitAnderen();
    if (!andere) GTEST_SKIP() << "Kein Konto außer root in der Benutzerdatenbank.";
    const auto ohneListe = attrappen::ZweitesKonto::GruppeOhneListe();
    if (!ohneListe) GTEST_SKIP() << "Keine Gruppe ohne gelistete Konten in der Benutzerdatenbank.";
    const gid_t eigen = attrappen::ZweitesKonto::LeereGruppe();
    const gid_t unbekannt = attrappen::ZweitesKonto::UnbekannteGruppe();
    attrappen::TempOrdner ordner;
    const auto datei = ordner.Schreibe("steuerhof.json", "{}");
    const std::string lesbar = " war für andere Konten lesbar; jetzt liest es nur noch dieses (0600).\n";
    struct Fall {
        mode_t vorher;
        gid_t gruppe;
        bool abgelehnt;
        std::string zeile;  // the narrowing line after the path; none when it stays
    };
    for (const auto& f :
         {Fall{0600, eigen, false, ""}, Fall{0400, *andere, false, ""}, Fall{0644, *andere, false, lesbar},
          Fall{0604, eigen, false, lesbar}, Fall{0640, *andere, false, lesbar},
          Fall{0664, eigen, false,
               " war für andere Konten lesbar und für seine Gruppe schreibbar; jetzt liest und ändert es nur noch "
               "dieses (0600).\n"},
          Fall{0660, eigen, false, " war für seine Gruppe les- und schreibbar; jetzt liest und ändert es nur noch dieses (0600).\n"},
          Fall{0664, *andere, true, ""}, Fall{0620, *andere, true, ""}, Fall{0602, eigen, true, ""},
          Fall{0666, eigen, true, ""}, Fall{0664, *ohneListe, true, ""}, Fall{0660, unbekannt, true, ""},
          Fall{0620, unbekannt, true, ""}}) {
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
            EXPECT_EQ(Zugriffsrechte::PruefeGeheim(datei), !f.zeile.empty());
            EXPECT_EQ(::testing::internal::GetCapturedStderr(), f.zeile.empty() ? "" : datei.string() + f.zeile);
            EXPECT_EQ(Rechtebestand::Modus(datei), f.zeile.empty() ? f.vorher : 0600u);
        }
    }
    EXPECT_FALSE(Zugriffsrechte::PruefeGeheim(ordner / "fehlt.json"));
    EXPECT_FALSE(Zugriffsrechte::LiesGeheim(ordner / "fehlt.json"));
    EXPECT_FALSE(Zugriffsrechte::LiesGeheim(ordner / "fehlt" / "steuerhof.json"));
}

// The group rule asks the account database only what it can prove. With a directory service that
// does not list its accounts in the walk, a primary group that all accounts share looks empty;
// only the operator's primary group that bears the operator's name and lists nobody else counts
// as private. The walk is made once, not once per file.
TEST(Zugriffsrechte, OnlyTheOperatorsOwnUserPrivateGroupIsPrivate) {
    attrappen::Kontenbuchattrappe buch;
    const uid_t ich = ::geteuid();
    const uid_t nachbar = ich + 4711;
    buch.Konten = {{"anna", ich, 100}, {"bert", nachbar, 100}, {"carl", nachbar + 1, 5002}};
    // The directory's accounts are not in the walk.
    buch.Gelistet = {"anna"};
    buch.Gruppen = {{100, {"users", {}}}, {5001, {"anna", {}}}, {5002, {"carl", {}}}, {5003, {"anna", {"bert"}}}};
    buch.Neu();
    EXPECT_FALSE(Zugriffsrechte::GruppeOhneAndere(100));   // shared primary group
    EXPECT_FALSE(Zugriffsrechte::GruppeOhneAndere(5001));  // named as the account, but not its primary group
    EXPECT_FALSE(Zugriffsrechte::GruppeOhneAndere(6000));  // unknown gid
    buch.Konten[0].Gid = 5001;
    buch.Neu();
    EXPECT_TRUE(Zugriffsrechte::GruppeOhneAndere(5001));
    EXPECT_FALSE(Zugriffsrechte::GruppeOhneAndere(100));
    // A listed member, or another account the walk finds with it as primary group, opens it.
    buch.Konten[0].Gid = 5003;
    buch.Neu();
    EXPECT_FALSE(Zugriffsrechte::GruppeOhneAndere(5003));
    buch.Konten[0].Gid = 5001;
    buch.Konten[1].Gid = 5001;
    buch.Gelistet = {"anna", "bert"};
    buch.Neu();
    EXPECT_FALSE(Zugriffsrechte::GruppeOhneAndere(5001));
    // Named otherwise than the account.
    buch.Konten[0].Gid = 5002;
    buch.Konten[1].Gid = 100;
    buch.Neu();
    EXPECT_FALSE(Zugriffsrechte::GruppeOhneAndere(5002));

    buch.Konten[0].Gid = 5001;
    buch.Gaenge = 0;
    buch.Neu();
    attrappen::TempOrdner ordner;
    for (int i = 0; i < 3; ++i) {
        const auto datei = ordner.Schreibe("geheim" + std::to_string(i), "x");
        ASSERT_EQ(::chown(datei.c_str(), ich, 5001), 0);
        ASSERT_EQ(::chmod(datei.c_str(), 0660), 0);
        ::testing::internal::CaptureStderr();
        EXPECT_TRUE(Zugriffsrechte::PruefeGeheim(datei));
        ::testing::internal::GetCapturedStderr();
        ASSERT_EQ(::chown(datei.c_str(), ich, 100), 0);
        ASSERT_EQ(::chmod(datei.c_str(), 0660), 0);
        EXPECT_THROW(Zugriffsrechte::PruefeGeheim(datei), EinAusgabeFehler);
    }
    EXPECT_EQ(buch.Gaenge, 1);

    // A programs' folder made by hand under umask 002: with the shared group it is named on the
    // way to the program, with the operator's own group it passes.
    const auto programm = ordner.Schreibe("programme/helfer", "#!/bin/sh\n");
    ASSERT_EQ(::chmod(programm.c_str(), 0700), 0);
    for (const auto& [gruppe, offen] : {std::pair<gid_t, bool>{100, true}, {6000, true}, {5001, false}}) {
        SCOPED_TRACE(gruppe);
        ASSERT_EQ(::chown((ordner / "programme").c_str(), ich, gruppe), 0);
        ASSERT_EQ(::chmod((ordner / "programme").c_str(), 0775), 0);
        const auto befund = Zugriffsrechte::FremdAenderbarWeg(programm);
        EXPECT_EQ(befund.has_value(), offen);
        if (befund) {
            EXPECT_THAT(*befund, HasSubstr("„" + (ordner / "programme").string() + "“ dürfen auch"));
        }
    }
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
    // The other account, with a user-private group of its own.
    attrappen::Kontenbuchattrappe buch;
    const uid_t zweites = attrappen::ZweitesKonto::Uid();
    buch.Konten = {{"root", 0, 0}, {"zweites", zweites, attrappen::ZweitesKonto::Gid()}};
    buch.Gelistet = {"root", "zweites"};
    buch.Gruppen = {{0, {"root", {}}}, {attrappen::ZweitesKonto::Gid(), {"zweites", {}}}};
    buch.Neu();
    for (const auto& f : {Fall{0644, 0, Benutzt}, Fall{0664, attrappen::ZweitesKonto::Gid(), Benutzt},
                          Fall{0664, 0, Abgelehnt}, Fall{0664, *andere, Abgelehnt}, Fall{0646, 0, Abgelehnt}}) {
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

    // A program of its own in a folder that others may write: the folder is named, up to the root.
    const auto programm = ordner.Schreibe("ort/fassungen/1.0.0.1/helfer", "#!/bin/sh\n");
    ASSERT_EQ(::chmod(programm.c_str(), 0755), 0);
    ASSERT_EQ(::chmod((ordner / "ort/fassungen").c_str(), 0777), 0);
    auto befund = Zugriffsrechte::FremdAenderbarWeg(programm);
    ASSERT_TRUE(befund);
    EXPECT_THAT(*befund, HasSubstr((ordner / "ort/fassungen").string() + "“"));
    ASSERT_EQ(::chmod((ordner / "ort/fassungen").c_str(), 0755), 0);
    EXPECT_FALSE(Zugriffsrechte::FremdAenderbarWeg(programm));
    ASSERT_EQ(::chmod(ordner.Pfad().c_str(), 0777), 0);
    befund = Zugriffsrechte::FremdAenderbarWeg(programm);
    ASSERT_TRUE(befund);
    EXPECT_THAT(*befund, HasSubstr("„" + ordner.Pfad().string() + "“ dürfen auch"));
    // With the sticky bit, only the operator's own entries are safe there.
    ASSERT_EQ(::chmod(ordner.Pfad().c_str(), 01777), 0);
    EXPECT_FALSE(Zugriffsrechte::FremdAenderbarWeg(programm));
    ASSERT_EQ(::chown((ordner / "ort").c_str(), 0, 0), 0);
    ASSERT_EQ(::chmod(ordner.Pfad().c_str(), 0700), 0);
    // A link on the way counts by where it leads; a name that is not there is a finding.
    fs::create_directory(ordner / "offen");
    ASSERT_EQ(::chmod((ordner / "offen").c_str(), 0777), 0);
    fs::create_directory_symlink(ordner / "offen", ordner / "weg");
    ordner.Schreibe("offen/helfer", "#!/bin/sh\n");
    befund = Zugriffsrechte::FremdAenderbarWeg(ordner / "weg" / "helfer");
    ASSERT_TRUE(befund);
    EXPECT_THAT(*befund, HasSubstr("„" + (ordner / "offen").string() + "“"));
    fs::create_directory_symlink("ort/fassungen", ordner / "fest");
    EXPECT_FALSE(Zugriffsrechte::FremdAenderbarWeg(ordner / "fest" / "1.0.0.1" / "helfer"));
    befund = Zugriffsrechte::FremdAenderbarWeg(ordner / "fest" / "fehlt" / "helfer");
    ASSERT_TRUE(befund);
    EXPECT_THAT(*befund, HasSubstr("„" + (ordner / "ort/fassungen/fehlt").string() + "“ lässt sich nicht prüfen"));
}

}  // namespace
}  // namespace orvane::plattform
