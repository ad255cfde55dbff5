#include "plattform/Zugriffsrechte.h"

#include "plattform/Datei.h"
#include "plattform/Fehler.h"
#include "plattform/Ordner.h"
#include "plattform/Prozess.h"
#include "tests/attrappen/Kontenbuchattrappe.h"
#include "tests/attrappen/Rechtebestand.h"
#include "tests/attrappen/TempOrdner.h"
#include "tests/attrappen/ZweitesKonto.h"
#include "tests/attrappen/Zugriffslisten.h"
#include "plattform/Zugriffsliste.h"

#include <gmock/gmock.h>
#include <gtest/gtest.h>

#include <fcntl.h>
#include <sys/mount.h>
#include <sys/xattr.h>

#include <cstring>
#include <thread>

#include <fstream>
#include <functional>
#include <map>
#include <sched.h>
#include <sys/prctl.h>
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
                // Root's file outside the home may serve others: refused with no command, and
                // never with one that widens who reads it.
                return std::string(e.what()).find("chmod") == std::string::npos &&
                               std::string(e.what()).find("Abhilfe") == std::string::npos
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
        // The other account keeps its file: moved aside, and a copy of the operator's in its place.
        EXPECT_THAT(e.what(), ::testing::Not(HasSubstr("chown")));
        EXPECT_THAT(e.what(), HasSubstr("mv '" + datei.string() + "' '" + datei.string() + ".fremd'"));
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

// With an ACL the mode's group bits are its mask. An entry that lets another account or a shared
// group write (a folder: write and search) makes the file, its folder or a program on the way one
// that another account may change: refused with the ACL and the setfacl that takes that entry
// away, also once a chmod has narrowed the mask. Entries of the operator alone, or for reading,
// are no reason to refuse.
TEST(Zugriffsrechte, AnAclEntryOfAnotherAccountThatGivesWriteIsRefusedWithItsMend) {
    if (auto grund = attrappen::ZweitesKonto::Hindernis(); !grund.empty()) GTEST_SKIP() << grund;
    attrappen::TempOrdner ordner;
    const auto einstellungen = ordner / "einst";
    const auto datei = ordner.Schreibe("einst/steuerhof.json", "{}");
    if (auto grund = attrappen::SetzeAcl(datei, {}); !grund.empty())
        GTEST_SKIP() << "Dieses Dateisystem nimmt keine Zugriffslisten: " << grund;
    const unsigned x = attrappen::ZweitesKonto::Uid();
    const auto fremd = "u:" + std::to_string(x);
    struct Fall {
        std::string Was;
        fs::path Ziel;
        std::vector<attrappen::AclEintrag> Acl;
        bool Schmaler;     // chmod 600 / 700 after the ACL, as a narrowing would
        std::string Mittel;  // the mend named; empty: used
    };
    const auto andere = attrappen::ZweitesKonto::GruppeMitAnderen();
    std::vector<Fall> faelle{
        {"x may write the file", datei, {{'u', x, 6}}, false, "setfacl -x " + fremd + " '" + datei.string() + "'"},
        {"x may write it behind a narrowed mask", datei, {{'u', x, 2}}, true,
         "setfacl -x " + fremd + " '" + datei.string() + "'"},
        {"x may write and search the folder", einstellungen, {{'u', x, 7}}, false,
         "setfacl -x " + fremd + ",d:" + fremd + " '" + einstellungen.string() + "'"},
        {"the operator's own entry", datei, {{'u', ::geteuid(), 6}}, false, ""},
        {"x may only read", datei, {{'u', x, 4}}, false, ""},
        {"x may write the folder but not search it", einstellungen, {{'u', x, 6}}, false, ""},
    };
    if (andere)
        faelle.push_back({"a group with another account may write", datei, {{'g', *andere, 6}}, false,
                          "setfacl -x g:" + std::to_string(*andere) + " '" + datei.string() + "'"});
    for (const auto& f : faelle) {
        SCOPED_TRACE(f.Was);
        for (const auto& p : {einstellungen, datei}) {
            ASSERT_EQ(attrappen::SetzeAcl(p, {}), "");
            ASSERT_EQ(::chmod(p.c_str(), p == datei ? 0600 : 0700), 0);
        }
        ASSERT_EQ(attrappen::SetzeAcl(f.Ziel, f.Acl), "");
        if (f.Schmaler) {
            ASSERT_EQ(::chmod(f.Ziel.c_str(), f.Ziel == datei ? 0600 : 0700), 0);
        }
        ::testing::internal::CaptureStderr();
        if (f.Mittel.empty()) {
            EXPECT_EQ(Zugriffsrechte::LiesGeheim(datei), "{}");
        } else {
            try {
                Zugriffsrechte::LiesGeheim(datei);
                ADD_FAILURE() << "read";
            } catch (const EinAusgabeFehler& e) {
                EXPECT_THAT(e.what(), HasSubstr("„" + f.Ziel.string() + "“ dürfen laut der Zugriffsliste (ACL) auch "
                                                "andere Konten ändern"));
                EXPECT_THAT(e.what(), HasSubstr(f.Mittel));
                EXPECT_THAT(e.what(), ::testing::Not(HasSubstr("chmod")));
            }
            // The file stays as it was: no narrowing counts as a mend here.
            EXPECT_EQ(Rechtebestand::Modus(datei), f.Ziel == datei && !f.Schmaler ? 0660u : 0600u);
        }
        ::testing::internal::GetCapturedStderr();
    }

    // The watchdog's program with an ACL entry of x on the way to it is named; the operator's own
    // entry there is not.
    const auto programm = ordner.Schreibe("fassungen/1.0.0.1/helfer", "#!/bin/sh\n");
    ASSERT_EQ(::chmod(programm.c_str(), 0755), 0);
    ASSERT_EQ(attrappen::SetzeAcl(programm, {{'u', x, 7}}), "");
    auto befund = Zugriffsrechte::FremdAenderbarWeg(programm);
    ASSERT_TRUE(befund);
    EXPECT_THAT(*befund, HasSubstr("setfacl -x " + fremd + " '" + programm.string() + "'"));
    ASSERT_EQ(attrappen::SetzeAcl(programm, {{'u', ::geteuid(), 7}}), "");
    EXPECT_FALSE(Zugriffsrechte::FremdAenderbarWeg(programm));
    ASSERT_EQ(attrappen::SetzeAcl(programm.parent_path(), {{'u', x, 7}}), "");
    befund = Zugriffsrechte::FremdAenderbarWeg(programm);
    ASSERT_TRUE(befund);
    EXPECT_THAT(*befund, HasSubstr("setfacl -x " + fremd + ",d:" + fremd + " '" + programm.parent_path().string() + "'"));

    // What an ACL reader meets that it does not know is no ACL it can trust; a file system
    // without ACLs has none beyond the mode.
    const std::vector<std::uint8_t> fremdeFassung{3, 0, 0, 0, 1, 0, 6, 0, 0xff, 0xff, 0xff, 0xff};
    EXPECT_EQ(Zugriffsliste::Deute(fremdeFassung).Lage, Zugriffsliste::Stand::Unlesbar);
    EXPECT_EQ(Zugriffsliste::Deute(std::vector<std::uint8_t>{2, 0, 0, 0, 1}).Lage, Zugriffsliste::Stand::Unlesbar);
    EXPECT_EQ(Zugriffsliste::LiesOhneVerweis("/proc/self/status").Lage, Zugriffsliste::Stand::Keine);
}

// A secret read through a link at its name is checked where it lies: a link into another
// account's folder open to all is refused, naming the link and how to put the file itself in its
// place (never a chown of the other account's folder); a link of the operator's to the operator's
// own file in the operator's own folder, as dotfile set-ups make, is used.
TEST(Zugriffsrechte, ASecretReachedThroughALinkIsCheckedWhereItLies) {
    if (auto grund = attrappen::ZweitesKonto::Hindernis(); !grund.empty()) GTEST_SKIP() << grund;
    attrappen::TempOrdner ordner;
    const auto fremd = ordner / "fremd";
    const auto ziel = ordner.Schreibe("fremd/vertraut.json", R"({"B":{"fingerabdruck":"f","bestaetigt":true}})");
    ASSERT_EQ(::chmod(ziel.c_str(), 0600), 0);
    ASSERT_EQ(::chown(fremd.c_str(), attrappen::ZweitesKonto::Uid(), attrappen::ZweitesKonto::Gid()), 0);
    ASSERT_EQ(::chmod(fremd.c_str(), 0777), 0);
    fs::create_directory(ordner / "einst");
    ASSERT_EQ(::chmod((ordner / "einst").c_str(), 0700), 0);
    const auto verweis = ordner / "einst" / "vertraut.json";
    fs::create_symlink(ziel, verweis);
    try {
        Zugriffsrechte::LiesGeheim(verweis);
        ADD_FAILURE() << "read";
    } catch (const EinAusgabeFehler& e) {
        EXPECT_THAT(e.what(), HasSubstr("Die Datei „" + verweis.string() + "“ ist ein Verweis auf „" + ziel.string() +
                                        "“ und wird nicht benutzt: „" + fremd.string() + "“"));
        EXPECT_THAT(e.what(), HasSubstr("rm '" + verweis.string() + "' && cp '" + ziel.string() + "' '" +
                                        verweis.string() + "' && chmod 600 '" + verweis.string() + "'"));
        EXPECT_THAT(e.what(), ::testing::Not(HasSubstr("chown")));
    }
    // A relative link to the operator's own folder, and a chain of two.
    const auto eigen = ordner.Schreibe("dotfiles/vertraut.json", "{}");
    ASSERT_EQ(::chmod(eigen.c_str(), 0600), 0);
    ASSERT_EQ(::chmod((ordner / "dotfiles").c_str(), 0700), 0);
    fs::remove(verweis);
    fs::create_symlink("../dotfiles/zwischen.json", verweis);
    fs::create_symlink("vertraut.json", ordner / "dotfiles" / "zwischen.json");
    EXPECT_EQ(Zugriffsrechte::LiesGeheim(verweis), "{}");
    // The target's own mode counts as the file's would.
    ASSERT_EQ(::chmod(eigen.c_str(), 0666), 0);
    EXPECT_THROW(Zugriffsrechte::LiesGeheim(verweis), EinAusgabeFehler);
    EXPECT_EQ(Rechtebestand::Modus(eigen), 0666u);
    // A link into a folder that is gone is no missing file: whoever removed the folder took the
    // file with it.
    fs::remove(verweis);
    fs::create_symlink(ordner / "entfernt" / "vertraut.json", verweis);
    EXPECT_THROW(Zugriffsrechte::LiesGeheim(verweis), EinAusgabeFehler);
}

// A folder the account may only pass through (root's 0711) is checked without being listed, so
// the secret in it is read; root's entry in a sticky folder open to all cannot be moved by another
// account and passes the walk. A link into another account's folder is named with the mend of
// removing it, never with a chown of that folder; in a user namespace that shows root as the
// overflow id, the text says the owner cannot be seen here instead of proposing a chown of "/".
TEST(Zugriffsrechte, PassThroughFoldersStickyFoldersAndUnseenOwnersGetNoHarmfulMend) {
    if (auto grund = attrappen::ZweitesKonto::Hindernis(); !grund.empty()) GTEST_SKIP() << grund;
    attrappen::TempOrdner ordner;
    ASSERT_EQ(::chmod(ordner.Pfad().c_str(), 0711), 0);
    const auto geteilt = ordner / "geteilt";
    const auto datei = ordner.Schreibe("geteilt/r/c/steuerhof.json", "{}");
    ASSERT_EQ(::chmod(geteilt.c_str(), 01777), 0);
    ASSERT_EQ(::chmod((geteilt / "r").c_str(), 0711), 0);
    ASSERT_EQ(::chmod((geteilt / "r" / "c").c_str(), 0711), 0);
    ASSERT_EQ(::chown(datei.c_str(), attrappen::ZweitesKonto::Uid(), attrappen::ZweitesKonto::Gid()), 0);
    ASSERT_EQ(::chmod(datei.c_str(), 0600), 0);
    const auto fremd = ordner / "fremd";
    fs::create_directory(fremd);
    ASSERT_EQ(::chown(fremd.c_str(), attrappen::ZweitesKonto::Uid() + 1, attrappen::ZweitesKonto::Gid() + 1), 0);
    ASSERT_EQ(::chmod(fremd.c_str(), 0755), 0);
    ordner.Schreibe("fremd/helfer", "#!/bin/sh\n");
    const auto daten = ordner / "geteilt" / "r" / "daten";
    fs::create_directory_symlink(fremd, daten);
    // The operator's own file with an entry of an account the namespace below does not map.
    const auto eigen = ordner.Schreibe("eigen/x.json", "{}");
    for (const auto& [pfad, modus] : {std::pair{eigen.parent_path(), 0700}, std::pair{eigen, 0600}}) {
        ASSERT_EQ(::chown(pfad.c_str(), attrappen::ZweitesKonto::Uid(), attrappen::ZweitesKonto::Gid()), 0);
        ASSERT_EQ(::chmod(pfad.c_str(), static_cast<mode_t>(modus)), 0);
    }
    const bool mitAcl = attrappen::SetzeAcl(eigen, {{'u', attrappen::ZweitesKonto::Uid() + 7, 6}}).empty();
    enum : int { Gelesen = 1, Weg = 2, Verweis = 4, Unsichtbar = 8, Schaden = 16, OhneNamensraum = 32, Ungesehen = 64 };
    const int ergebnis = attrappen::ZweitesKonto::Laufe([&] {
        int aus = 0;
        if (Zugriffsrechte::LiesGeheim(datei) == "{}") aus |= Gelesen;
        if (!Zugriffsrechte::FremdAenderbarWeg(datei)) aus |= Weg;
        const auto befund = Zugriffsrechte::FremdAenderbarWeg(daten / "helfer").value_or("");
        // Root's link may serve others: named, and not removed by a mend of this account.
        if (befund.find("„" + daten.string() + "“ ist ein Verweis auf „" + fremd.string() + "“") != std::string::npos &&
            befund.find("rm '") == std::string::npos)
            aus |= Verweis;
        if (befund.find("chown") != std::string::npos) aus |= Schaden;
        // The same folder reached without a link, as a bind mount shows it: named, not handed over.
        const auto direkt = Zugriffsrechte::FremdAenderbarWeg(fremd / "helfer").value_or("");
        if (direkt.find("„" + fremd.string() + "“ gehört dem Konto") == std::string::npos ||
            direkt.find("chown") != std::string::npos)
            aus |= Schaden;
        // A user namespace that maps only this account, as sandboxes make.
        const auto uid = std::to_string(::geteuid());
        // Its /proc files are its own again after the change of account.
        ::prctl(PR_SET_DUMPABLE, 1);
        if (::unshare(CLONE_NEWUSER) != 0) return aus | OhneNamensraum;
        const std::string karte = uid + " " + uid + " 1\n";
        const int fd = ::open("/proc/self/uid_map", O_WRONLY | O_CLOEXEC);
        const bool geschrieben = fd >= 0 && Datei::SchreibeAlles(fd, karte.data(), karte.size());
        if (fd >= 0) ::close(fd);
        if (!geschrieben) return aus | OhneNamensraum;
        const auto gesehen = Zugriffsrechte::FremdAenderbarWeg(datei).value_or("");
        if (gesehen.starts_with("„/“ gehört einem Konto, das in diesem Benutzernamensraum nicht zu sehen ist")) aus |= Unsichtbar;
        if (gesehen.find("chown") != std::string::npos) aus |= Schaden;
        // An ACL entry of an id the namespace cannot show is named, and no command names the id.
        try {
            Zugriffsrechte::LiesGeheim(eigen);
        } catch (const EinAusgabeFehler& e) {
            const std::string text = e.what();
            if (text.find("nicht zu sehen") != std::string::npos) aus |= Ungesehen;
            if (text.find("4294967295") != std::string::npos || text.find("setfacl") != std::string::npos) aus |= Schaden;
        }
        return aus;
    });
    ASSERT_GE(ergebnis, 0);
    EXPECT_TRUE(ergebnis & Gelesen);
    EXPECT_TRUE(ergebnis & Weg);
    EXPECT_TRUE(ergebnis & Verweis);
    EXPECT_FALSE(ergebnis & Schaden);
    if (ergebnis & OhneNamensraum) GTEST_SKIP() << "Kein Benutzernamensraum für ein gewöhnliches Konto.";
    EXPECT_TRUE(ergebnis & Unsichtbar);
    EXPECT_EQ((ergebnis & Ungesehen) != 0, mitAcl);
}

// Where the file and its folder both need a mend (an account renamed, whose private group kept
// the old name: its group counts as shared), both are named at once.
TEST(Zugriffsrechte, TheMendsOfAFileAndItsFolderAreNamedTogether) {
    attrappen::Kontenbuchattrappe buch;
    buch.Konten = {{"neu", ::geteuid(), 5001}};
    buch.Gelistet = {"neu"};
    buch.Gruppen = {{5001, {"alt", {}}}};
    buch.Neu();
    attrappen::TempOrdner ordner;
    const auto datei = ordner.Schreibe("einst/steuerhof.json", "{}");
    for (const auto& p : {datei, datei.parent_path()}) ASSERT_EQ(::chown(p.c_str(), ::geteuid(), 5001), 0);
    ASSERT_EQ(::chmod(datei.c_str(), 0664), 0);
    ASSERT_EQ(::chmod(datei.parent_path().c_str(), 0775), 0);
    try {
        Zugriffsrechte::PruefeGeheim(datei);
        ADD_FAILURE() << "not refused";
    } catch (const EinAusgabeFehler& e) {
        EXPECT_THAT(e.what(), HasSubstr("Abhilfe, nach Prüfung ihres Inhalts: chmod go-w '" + datei.parent_path().string() +
                                        "' && chmod 600 '" + datei.string() + "'"));
    }
}

// Runs `tat` as the account `uid` in a child process and returns its text; "(abgestürzt)" when
// the child failed.
std::string Als(uid_t uid, const std::function<std::string()>& tat) {
    return attrappen::ZweitesKonto::Text(tat, uid).value_or("(abgestürzt)");
}

// A shell command as the account `uid` (a "sudo " in front: as root); its exit code.
int Befehl(uid_t uid, std::string befehl) {
    if (befehl.starts_with("sudo ")) return plattform::Prozess::Laufe({.Programm = "/bin/sh", .Argumente = {"-c", befehl.substr(5)}}).Code;
    return attrappen::ZweitesKonto::Laufe(
        [&] {
            ::execl("/bin/sh", "sh", "-c", befehl.c_str(), static_cast<char*>(nullptr));
            return 127;
        },
        uid);
}

// The mends a refusal names, each alternative on its own: what follows "Abhilfe…: ", split at
// ", oder ", without the words in front of a command.
std::vector<std::string> Abhilfen(const std::string& text) {
    std::vector<std::string> mittel;
    auto anfang = text.find("Abhilfe");
    if (anfang == std::string::npos) anfang = text.find("Nach Prüfung ihres Inhalts");
    if (anfang == std::string::npos) return mittel;
    anfang = text.find(": ", anfang);
    std::string rest = text.substr(anfang + 2);
    for (std::size_t pos = 0;;) {
        const auto ende = rest.find(", oder ", pos);
        auto teil = rest.substr(pos, ende == std::string::npos ? std::string::npos : ende - pos);
        if (const auto doppel = teil.find(": "); doppel != std::string::npos) teil = teil.substr(doppel + 2);
        mittel.push_back(teil);
        if (ende == std::string::npos) break;
        pos = ende + 7;
    }
    return mittel;
}

// What an account holds below `wurzel`: each entry (by its inode: a mend may move it aside) with
// its mode, group, ACLs and content.
std::map<std::string, std::string> BestandVon(const fs::path& wurzel, uid_t konto) {
    std::map<std::string, std::string> bestand;
    for (auto it = fs::recursive_directory_iterator(wurzel); it != fs::recursive_directory_iterator(); ++it) {
        struct stat info {};
        if (::lstat(it->path().c_str(), &info) != 0 || info.st_uid != konto) continue;
        std::string eintrag = std::to_string(info.st_mode) + " " + std::to_string(info.st_gid);
        for (const char* name : {"system.posix_acl_access", "system.posix_acl_default"}) {
            char acl[512];
            const auto n = ::lgetxattr(it->path().c_str(), name, acl, sizeof acl);
            eintrag += " " + (n > 0 ? std::string(acl, static_cast<std::size_t>(n)) : std::string());
        }
        if (S_ISREG(info.st_mode)) eintrag += " " + Datei::LiesText(it->path());
        bestand[std::to_string(info.st_ino)] = eintrag;
    }
    return bestand;
}

// Every mend a check proposes, applied as it stands in a fresh set-up by the operator (an
// ordinary account here; a "sudo" part by root): the finding goes, and nothing another account
// holds changes. No mend hands over or changes another account's entry, widens who reads a
// secret, or names an id this system cannot show.
TEST(Zugriffsrechte, EveryMendAppliedAsItStandsTakesTheFindingAwayAndHarmsNoOtherAccount) {
    if (auto grund = attrappen::ZweitesKonto::Hindernis(); !grund.empty()) GTEST_SKIP() << grund;
    if (!plattform::Prozess::FindeProgramm("setfacl")) GTEST_SKIP() << "setfacl fehlt (Paket acl).";
    const uid_t ich = attrappen::ZweitesKonto::Uid();
    const uid_t fremd = ich + 1;
    const auto geteilt = attrappen::ZweitesKonto::GruppeMitAnderen();
    struct Fall {
        std::string Was;
        // Lays the set-up below the folder and returns the path to check.
        std::function<fs::path(const fs::path&)> Lege;
        bool Geheim;  // LiesGeheim; else FremdAenderbarWeg
    };
    const auto besitz = [](const fs::path& pfad, uid_t uid, mode_t modus) {
        ASSERT_EQ(::lchown(pfad.c_str(), uid, uid), 0);
        if (!fs::is_symlink(pfad)) {
            ASSERT_EQ(::chmod(pfad.c_str(), modus), 0);
        }
    };
    // The operator's settings folder, 0700.
    const auto einstellungen = [&](const fs::path& w) {
        fs::create_directory(w / "einst");
        besitz(w / "einst", ich, 0700);
        return w / "einst";
    };
    // A file in a folder of the other account's, and the operator's settings link to it.
    const auto verweisIn = [&](const fs::path& w, mode_t ordnerModus, uid_t dateiBesitzer, mode_t dateiModus) {
        fs::create_directory(w / "seins");
        besitz(w / "seins", fremd, ordnerModus);
        std::ofstream(w / "seins/steuerhof.json") << "{}";
        besitz(w / "seins/steuerhof.json", dateiBesitzer, dateiModus);
        fs::create_symlink(w / "seins/steuerhof.json", einstellungen(w) / "steuerhof.json");
        besitz(w / "einst/steuerhof.json", ich, 0);
        return w / "einst/steuerhof.json";
    };
    // A program in a folder of the other account's.
    const auto programmBei = [&](const fs::path& w) {
        fs::create_directory(w / "seins");
        besitz(w / "seins", fremd, 0755);
        std::ofstream(w / "seins/helfer") << "#!/bin/sh\n";
        besitz(w / "seins/helfer", fremd, 0755);
        return w / "seins";
    };
    std::vector<Fall> faelle{
        {"a link to the operator's file in the other account's sticky folder",
         [&](const fs::path& w) { return verweisIn(w, 01777, ich, 0600); }, true},
        {"a link to the other account's own file", [&](const fs::path& w) { return verweisIn(w, 0755, fremd, 0644); }, true},
        {"the other account's file in the operator's folder",
         [&](const fs::path& w) {
             std::ofstream(einstellungen(w) / "steuerhof.json") << "{}";
             besitz(w / "einst/steuerhof.json", fremd, 0644);
             return w / "einst/steuerhof.json";
         },
         true},
        {"access and default entries of the other account",
         [&](const fs::path& w) {
             const auto ordner = einstellungen(w);
             std::ofstream(ordner / "steuerhof.json") << "{}";
             besitz(ordner / "steuerhof.json", ich, 0600);
             EXPECT_EQ(attrappen::SetzeAcl(ordner, {{'u', fremd, 7}}), "");
             EXPECT_EQ(attrappen::SetzeVorgabeAcl(ordner, {{'u', fremd, 7}}), "");
             EXPECT_EQ(attrappen::SetzeAcl(ordner / "steuerhof.json", {{'u', fremd, 6}}), "");
             return ordner / "steuerhof.json";
         },
         true},
        {"root's settings file that a group of others may write, in the home",
         [&](const fs::path& w) {
             std::ofstream(einstellungen(w) / "steuerhof.json") << "{}";
             // The operator reads it through the group, which is no private one of the operator's.
             EXPECT_EQ(::chown((w / "einst/steuerhof.json").c_str(), 0, attrappen::ZweitesKonto::Gid()), 0);
             EXPECT_EQ(::chmod((w / "einst/steuerhof.json").c_str(), 0660), 0);
             return w / "einst/steuerhof.json";
         },
         true},
        {"the operator's link into the other account's folder",
         [&](const fs::path& w) {
             fs::create_directory_symlink(programmBei(w), einstellungen(w) / "daten");
             besitz(w / "einst/daten", ich, 0);
             return w / "einst/daten/helfer";
         },
         false},
        {"a chain whose last link is root's, into the other account's folder",
         [&](const fs::path& w) {
             fs::create_directory(w / "roots");
             fs::create_directory_symlink(programmBei(w), w / "roots/daten");
             fs::create_directory_symlink(w / "roots/daten", einstellungen(w) / "daten");
             besitz(w / "einst/daten", ich, 0);
             return w / "einst/daten/helfer";
         },
         false},
    };
    if (geteilt)
        faelle.push_back({"the owning group's entry behind the mask",
                          [&](const fs::path& w) {
                              const auto ordner = einstellungen(w);
                              std::ofstream(ordner / "steuerhof.json") << "{}";
                              besitz(ordner / "steuerhof.json", ich, 0600);
                              EXPECT_EQ(::chown(ordner.c_str(), ich, *geteilt), 0);
                              EXPECT_EQ(::chmod(ordner.c_str(), 0770), 0);
                              EXPECT_EQ(attrappen::SetzeAcl(ordner, {{'u', ich, 7}}), "");
                              // A chmod narrows the mask alone: group::rwx stays behind mask::r-x.
                              EXPECT_EQ(::chmod(ordner.c_str(), 0750), 0);
                              return ordner / "steuerhof.json";
                          },
                          true});
    const auto pruefe = [&](const fs::path& heim, const fs::path& pfad, bool geheim) {
        return Als(ich, [&]() -> std::string {
            // The set-up's folder is the operator's home, where root's entries may be mended.
            const Ordner::Umlenkung umlenkung{{.Profil = heim}};
            try {
                if (geheim) return Zugriffsrechte::LiesGeheim(pfad) ? "" : "fehlt";
                return Zugriffsrechte::FremdAenderbarWeg(pfad).value_or("");
            } catch (const Fehler& f) {
                return f.Meldung();
            }
        });
    };
    // Harm: a change of owner, an id that cannot be shown, a chmod that is no narrowing, a removal
    // by root.
    const auto schadet = [](const std::string& m) {
        if (m.find("chown") != std::string::npos || m.find("4294967295") != std::string::npos ||
            m.find("sudo rm") != std::string::npos)
            return true;
        for (auto pos = m.find("chmod "); pos != std::string::npos; pos = m.find("chmod ", pos + 1)) {
            const auto art = m.substr(pos + 6, m.find(' ', pos + 6) - pos - 6);
            if (art != "600" && art != "700" && art != "go-w" && art != "g-w") return true;
        }
        return false;
    };
    for (const auto& fall : faelle) {
        SCOPED_TRACE(fall.Was);
        attrappen::TempOrdner erst;
        ASSERT_EQ(::chmod(erst.Pfad().c_str(), 0755), 0);
        const auto befund = pruefe(erst.Pfad(), fall.Lege(erst.Pfad()), fall.Geheim);
        ASSERT_FALSE(befund.empty());
        const auto mittel = Abhilfen(befund);
        ASSERT_FALSE(mittel.empty()) << befund;
        for (const auto& m : mittel) {
            SCOPED_TRACE(m);
            EXPECT_FALSE(schadet(m)) << befund;
            attrappen::TempOrdner neu;
            ASSERT_EQ(::chmod(neu.Pfad().c_str(), 0755), 0);
            const auto pfad = fall.Lege(neu.Pfad());
            // The same set-up below another folder: the mend names the paths of this one.
            std::string befehl = m;
            for (std::size_t pos; (pos = befehl.find(erst.Pfad().string())) != std::string::npos;)
                befehl.replace(pos, erst.Pfad().string().size(), neu.Pfad().string());
            const auto seins = BestandVon(neu.Pfad(), fremd);
            std::vector<std::string> teile;
            for (std::size_t pos = 0;;) {
                const auto ende = befehl.find(" && ", pos);
                teile.push_back(befehl.substr(pos, ende == std::string::npos ? std::string::npos : ende - pos));
                if (ende == std::string::npos) break;
                pos = ende + 4;
            }
            for (const auto& teil : teile) ASSERT_EQ(Befehl(ich, teil), 0) << teil;
            const auto danach = pruefe(neu.Pfad(), pfad, fall.Geheim);
            if (fall.Geheim) EXPECT_EQ(danach.find("wird nicht benutzt"), std::string::npos) << danach;
            else EXPECT_EQ(danach.find(neu.Pfad().string() + "/seins"), std::string::npos) << danach;
            EXPECT_EQ(BestandVon(neu.Pfad(), fremd), seins);
        }
    }
}

// A default ACL entry of another account on the folder above the settings (~/.config): the
// settings folder and file made there by hand inherit it and are refused; once the mends are
// applied, three starts in a row write and read their key and state. What the program makes
// there for itself takes no entry from the default ACL and serves at once.
TEST(Zugriffsrechte, AfterTheMendsOfAnInheritedDefaultAclThreeStartsInARowWork) {
    if (auto grund = attrappen::ZweitesKonto::Hindernis(); !grund.empty()) GTEST_SKIP() << grund;
    if (!plattform::Prozess::FindeProgramm("setfacl")) GTEST_SKIP() << "setfacl fehlt (Paket acl).";
    const uid_t ich = attrappen::ZweitesKonto::Uid();
    const uid_t fremd = ich + 1;
    attrappen::TempOrdner ordner;
    ASSERT_EQ(::chmod(ordner.Pfad().c_str(), 0755), 0);
    const auto config = ordner / ".config";
    fs::create_directory(config);
    ASSERT_EQ(::chown(config.c_str(), ich, ich), 0);
    ASSERT_EQ(attrappen::SetzeVorgabeAcl(config, {{'u', fremd, 7}}), "");
    const auto einst = config / "orvane";
    const auto datei = einst / "steuerhof.json";
    // Made by hand, as a shell or an editor makes them: both inherit the entry.
    const auto befund = Als(ich, [&] {
        ::mkdir(einst.c_str(), 0700);
        std::ofstream(datei) << "{}";
        try {
            Zugriffsrechte::LiesGeheim(datei);
            return std::string();
        } catch (const Fehler& f) {
            return std::string(f.Meldung());
        }
    });
    const auto mittel = Abhilfen(befund);
    ASSERT_EQ(mittel.size(), 1u) << befund;
    EXPECT_NE(mittel[0].find("d:u:" + std::to_string(fremd)), std::string::npos) << befund;
    EXPECT_EQ(Befehl(ich, mittel[0]), 0) << mittel[0];
    const auto start = [&](const fs::path& ort) {
        return Als(ich, [&] {
            std::string text;
            try {
                Zugriffsrechte::LiesGeheim(ort / "steuerhof.json");
                if (!fs::exists(ort / "rechnerschluessel.pem")) Datei::SchreibeGeschuetzt(ort / "rechnerschluessel.pem", "k");
                text += Zugriffsrechte::LiesGeheim(ort / "rechnerschluessel.pem").value_or("?");
                Zugriffsrechte::LegeOrdnerAn(ort / "daten", Zugriffsrechte::EigenerOrdner);
                Datei::SchreibeAlles(Zugriffsrechte::OeffneZumSchreiben(ort / "daten" / "zustand", 0600, O_TRUNC).Fd(), "z", 1);
                text += Zugriffsrechte::LiesGeheim(ort / "daten" / "zustand").value_or("?");
            } catch (const Fehler& f) {
                text += f.Meldung();
            }
            return text;
        });
    };
    for (int i = 0; i < 3; ++i) EXPECT_EQ(start(einst), "kz") << i;
    // The program's own folder beside it, with the default entry still on ~/.config.
    const auto eigen = config / "eigen";
    EXPECT_EQ(Als(ich,
                  [&] {
                      Zugriffsrechte::LegeOrdnerAn(eigen, Zugriffsrechte::EigenerOrdner);
                      Datei::SchreibeAlles(
                          Zugriffsrechte::OeffneZumSchreiben(eigen / "steuerhof.json", 0600, O_TRUNC).Fd(), "{}", 2);
                      return std::string();
                  }),
              "");
    for (int i = 0; i < 3; ++i) EXPECT_EQ(start(eigen), "kz") << i;
}

// Without /proc (a sandbox that leaves it out) a folder the account may only pass through, as
// root's 0711, has its ACL read by its name: the secret in it is read, not refused with a setfacl
// that would change nothing.
TEST(Zugriffsrechte, ASecretBelowRootsPassThroughFolderIsReadWithoutProc) {
    if (auto grund = attrappen::ZweitesKonto::Hindernis(); !grund.empty()) GTEST_SKIP() << grund;
    attrappen::TempOrdner ordner;
    ASSERT_EQ(::chmod(ordner.Pfad().c_str(), 0711), 0);
    const auto datei = ordner.Schreibe("r/steuerhof.json", "{}");
    ASSERT_EQ(::chmod(datei.parent_path().c_str(), 0711), 0);
    ASSERT_EQ(::chown(datei.c_str(), attrappen::ZweitesKonto::Uid(), attrappen::ZweitesKonto::Gid()), 0);
    ASSERT_EQ(::chmod(datei.c_str(), 0600), 0);
    std::string grund, text;
    std::thread faden([&] {
        // Only this thread (and the child it starts) loses /proc.
        if (::unshare(CLONE_NEWNS) != 0 || ::mount(nullptr, "/", nullptr, MS_REC | MS_PRIVATE, nullptr) != 0 ||
            ::mount("tmpfs", "/proc", "tmpfs", 0, "mode=0755") != 0) {
            grund = std::string("Kein eigener Mount-Namensraum: ") + std::strerror(errno);
            return;
        }
        text = Als(attrappen::ZweitesKonto::Uid(), [&] {
            try {
                return Zugriffsrechte::LiesGeheim(datei).value_or("fehlt");
            } catch (const Fehler& f) {
                return std::string(f.Meldung());
            }
        });
    });
    faden.join();
    if (!grund.empty()) GTEST_SKIP() << grund;
    EXPECT_EQ(text, "{}");
}

}  // namespace
}  // namespace orvane::plattform
