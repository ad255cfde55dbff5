// The foreign-source fetcher against the stand-in service, with files sealed for real.

#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <sstream>
#include <string>
#include <vector>

#include "kunde/Ablageort.h"
#include "kunde/Fremdquelle.h"
#include "modell/ModellJson.h"
#include "modell/bau/Quellarchiv.h"
#include "modell/bau/Quellsiegel.h"
#include "plattform/Base64.h"
#include "plattform/Datei.h"
#include "plattform/Fehler.h"
#include "plattform/Krypto.h"
#include "tests/attrappen/DienstAttrappe.h"
#include "tests/attrappen/TempOrdner.h"

namespace orvane::kunde {
namespace {

using attrappen::DienstAttrappe;
using attrappen::TempOrdner;
using Antwort = DienstAttrappe::Antwort;
namespace fs = std::filesystem;
using namespace std::chrono_literals;

// Seals to the receiver's encryption key and signs with the sender's own key. The name "x" does
// not matter here, because only the Verschluesseln part of the public record is used; the machine
// names that count are bound in through kontext.
std::string Versiegle(const std::string& klar, const std::string& kontext, const EigeneSchluessel& empfaenger,
                      const EigeneSchluessel& absender) {
    std::istringstream ein(klar);
    std::ostringstream aus;
    modell::Quellsiegel::VerschluesselnAsync(ein, aus, kontext, empfaenger.Oeffentlich("x").Verschluesseln,
                                             absender.Signatur());
    return aus.str();
}

// A plain OSS1 key record without a password.
std::string Schluesselsatz(const std::string& art, const std::string& daten) {
    // The record is the tag, one length byte, the kind, two FF bytes, a four-byte length and the
    // data. For "gpg" and "geheim" that makes 4 + 1 + 3 + 2 + 4 + 6 = 20 bytes. The kind has a
    // single length byte, so it must stay within 255 characters.
    std::string satz = "OSS1";
    satz += static_cast<char>(art.size());
    satz += art;
    satz += "\xFF\xFF";
    // The length is written highest byte first: the 6 bytes of "geheim" become 00 00 00 06.
    for (int i = 3; i >= 0; --i) satz += static_cast<char>((daten.size() >> (8 * i)) & 0xFF);
    return satz + daten;
}

// The fixture plays machine pc1, which fetches, while absender stands for the other machine, pc2.
// Members are initialised in the order of declaration and later ones use earlier ones: the paths
// need t, kunde needs the address of dienst, and quelle needs kunde, ablage and vertrauen. Keep
// that order when adding a member.
class FremdquelleTest : public ::testing::Test {
protected:
    TempOrdner t;
    DienstAttrappe dienst;
    std::shared_ptr<DienstKunde> kunde = std::make_shared<DienstKunde>(dienst.Adresse(), "k", 2s);
    fs::path einstellungen = t / "einstellungen";
    fs::path ablage = t / "ablage";
    // Loads or creates the keys in einstellungen, the same folder the callback in quelle reads on
    // demand. That is why a file sealed for eigene can be opened by the fetcher. The keys of
    // absender are never stored there; the fetcher learns the public half through Melde.
    EigeneSchluessel eigene = EigeneSchluessel::LadenOderErzeugen(einstellungen);
    EigeneSchluessel absender = EigeneSchluessel::Erzeuge();
    std::shared_ptr<Vertrauen> vertrauen = std::make_shared<Vertrauen>(einstellungen);
    // The short poll and limit keep the failing waits quick. 400 ms is less than one whole minute,
    // which is why the timeout message further down speaks of 0 minutes.
    Fremdquelle quelle{kunde, ablage, "pc1",
                       [this] { return EigeneSchluessel::LadenOderErzeugen(einstellungen); }, vertrauen,
                       FremdquelleOptionen{.Abfrage = 20ms, .Frist = 400ms}};
    fs::path bau = t / "lauf" / "src";

    // The digest covers the sealed bytes, not the archive inside, so a stored file can be compared
    // before anything is opened.
    modell::FremdbauEingabe Eingabe(const std::string& versiegelt, const std::string& rechner = "pc2") {
        return {.Quelle = "fremdbau-q1", .QuelleRechner = rechner, .QuelleSha256 = plattform::Sha256Hex(versiegelt)};
    }
    // Packs two files, hence the 2 expected from HolenAsync. The context binds the source's name,
    // the sender and the receiver pc1, so rechner must equal the QuelleRechner given to Eingabe,
    // suffix included.
    std::string Quelle(const std::string& rechner = "pc2") {
        t.Schreibe("quelle/a.txt", "eins");
        t.Schreibe("quelle/unter/b.txt", "zwei");
        std::ostringstream gepackt;
        modell::Quellarchiv::PackenAsync(t / "quelle", gepackt);
        return Versiegle(gepackt.str(), modell::Quellsiegel::Kontext("fremdbau-q1", rechner, "pc1"), eigene,
                         absender);
    }
    fs::path Ablagedatei(const std::string& schluessel, std::string_view datei) {
        return Ablageort::Datei(ablage, "o/r", schluessel, datei);
    }
    // Makes the service report the public keys of absender under the given machine name. A later
    // call replaces an earlier answer for the same path.
    void Melde(const std::string& rechner = "pc2") {
        dienst.Antworte("GET", "/api/rechnerschluessel",
                        Antwort::Json("[" + modell::ModellJson::Schreibe(absender.Oeffentlich(rechner)) + "]"));
    }
    // Returns the message of the exception, or an empty string when nothing was thrown, so a
    // missing error shows up as a text mismatch.
    std::string Fehler(const std::function<void()>& tun) {
        try {
            tun();
        } catch (const std::exception& e) {
            return e.what();
        }
        return "";
    }
    // The service answers a request with transfer 5; `ankunft` runs as the courier would.
    void Anfordern(std::function<void()> ankunft = {}) {
        // ankunft is copied into the handler because the handler runs later, during HolenAsync. It
        // is called before the answer is returned, so the file is already in place when the
        // fetcher starts to wait.
        dienst.AntworteMit("POST", "/api/ablage/weitergaben", [ankunft](const auto&) {
            if (ankunft) ankunft();
            return Antwort::Json(R"({"nr":5,"zustand":"Angefordert"})");
        });
    }
};

TEST_F(FremdquelleTest, StoredSourceNeedsNoRequest) {
    auto versiegelt = Quelle();
    plattform::Datei::Ersetze(Ablagedatei("fremdbau-q1", "quelle.ofq"), versiegelt);
    // The sender's keys are needed even for a stored file, since the signature is checked before
    // unpacking.
    Melde();
    EXPECT_EQ(quelle.HolenAsync("o/r", Eingabe(versiegelt), bau), 2);
    EXPECT_EQ(TempOrdner::Lies(bau / "unter" / "b.txt"), "zwei");
    // The opened archive lies beside the target folder only for a while; after unpacking it must
    // be gone.
    EXPECT_FALSE(fs::exists(t / "lauf" / "quelle.tar.gz"));
    EXPECT_TRUE(dienst.Anfragen("POST", "/api/ablage/weitergaben").empty());
    // The sender was pinned on the way.
    EXPECT_TRUE(vertrauen->Lies().contains("pc2"));
}

TEST_F(FremdquelleTest, ArrivalThroughTheCourier) {
    // The file is sealed under the full name with its suffix, while the service knows keys only
    // for "pc2". Key lookup has to drop the suffix, but the seal's context and the request keep
    // it.
    auto versiegelt = Quelle("pc2 @bs");
    Melde("pc2");
    auto ziel = Ablagedatei("fremdbau-q1", "quelle.ofq");
    Anfordern([&] { plattform::Datei::Ersetze(ziel, versiegelt); });
    // A node suffix finds the keys reported under the bare name.
    EXPECT_EQ(quelle.HolenAsync("o/r", Eingabe(versiegelt, "pc2 @bs"), bau), 2);
    // The at(0) throws when no request was sent, so the test also fails if the fetcher never
    // asked.
    auto anfrage = dienst.Anfragen("POST", "/api/ablage/weitergaben").at(0);
    auto gesendet = modell::ModellJson::Lies<modell::Weitergabe>(anfrage.Inhalt);
    EXPECT_EQ(gesendet.Von, "pc2 @bs");
    EXPECT_EQ(gesendet.An, "pc1");
    EXPECT_EQ(gesendet.Datei, "quelle.ofq");
}

TEST_F(FremdquelleTest, FailuresOfTheHandOver) {
    auto versiegelt = Quelle();
    Melde();
    // A refused request ends the fetch at once, with the service's status and body in the message.
    dienst.Antworte("POST", "/api/ablage/weitergaben", Antwort::Text("nein", 403));
    EXPECT_EQ(Fehler([&] { quelle.HolenAsync("o/r", Eingabe(versiegelt), bau); }),
              "Quelle bei pc2 nicht angefordert: 403: nein");

    Anfordern();
    // Transfer 4 has failed too, but for another request. Only the entry with number 5, given by
    // Anfordern, may decide the outcome, so "anderer" must not turn up in the message.
    dienst.Antworte("GET", "/api/ablage/weitergaben",
                    Antwort::Json(R"([{"nr":4,"zustand":"Fehler","grund":"anderer"},)"
                                  R"({"nr":5,"zustand":"Fehler","grund":"Datei fehlt"}])"));
    EXPECT_EQ(Fehler([&] { quelle.HolenAsync("o/r", Eingabe(versiegelt), bau); }),
              "Quelle von pc2 kam nicht an: Datei fehlt");
    EXPECT_EQ(dienst.Anfragen("GET", "/api/ablage/weitergaben").back().Parameter("an"), "pc1");

    // A file with the wrong digest is never taken; the wait ends at the limit.
    plattform::Datei::Ersetze(Ablagedatei("fremdbau-q1", "quelle.ofq"), versiegelt + "x");
    // The state "Bereit" alone is not enough: the extra "x" changes the digest, so the fetcher
    // keeps waiting until 400 ms have passed.
    dienst.Antworte("GET", "/api/ablage/weitergaben", Antwort::Json(R"([{"nr":5,"zustand":"Bereit"}])"));
    EXPECT_EQ(Fehler([&] { quelle.HolenAsync("o/r", Eingabe(versiegelt), bau); }),
              "Quelle von pc2 kam in 0 Minuten nicht an (Helfer dort aus?).");

    // The stop is requested before the call, and the file in the store still has the wrong digest.
    // The wait must therefore end as a cancellation and not as a timeout.
    std::stop_source halt;
    halt.request_stop();
    EXPECT_THROW(quelle.HolenAsync("o/r", Eingabe(versiegelt), bau, halt.get_token()), plattform::AbbruchFehler);
    EXPECT_FALSE(fs::exists(t / "lauf" / "quelle.tar.gz"));
}

TEST_F(FremdquelleTest, SenderKeysAreChecked) {
    auto versiegelt = Quelle();
    plattform::Datei::Ersetze(Ablagedatei("fremdbau-q1", "quelle.ofq"), versiegelt);
    // The stored file has the right digest, so the missing keys are the one thing that stops it.
    dienst.Antworte("GET", "/api/rechnerschluessel", Antwort::Json("[]"));
    EXPECT_EQ(Fehler([&] { quelle.HolenAsync("o/r", Eingabe(versiegelt), bau); }),
              "pc2 hat keine Rechnerschlüssel gemeldet – die Signatur lässt sich nicht prüfen.");

    // Pinned earlier with other keys: the trust list's warning, nothing opened.
    auto frueher = EigeneSchluessel::Erzeuge().Oeffentlich("pc2");
    // Pins a fresh key pair under the name pc2. Melde then reports the keys of absender under that
    // same name, which is the change the trust check has to notice.
    vertrauen->Pruefe(frueher);
    Melde();
    auto text = Fehler([&] { quelle.HolenAsync("o/r", Eingabe(versiegelt), bau); });
    EXPECT_TRUE(text.starts_with("Der Schlüssel von pc2 hat sich geändert")) << text;
    EXPECT_FALSE(fs::exists(bau));

    // Trusted keys, but sealed for another receiver: the seal's error, and no archive remains.
    fs::remove(einstellungen / "vertraut.json");
    auto fremd = EigeneSchluessel::Erzeuge();
    std::ostringstream gepackt;
    modell::Quellarchiv::PackenAsync(t / "quelle", gepackt);
    // Name, machines and signature are all correct and only the receiver's key differs, so the
    // error can come from nothing but the opening. The digest is taken from this new file to get
    // past the earlier comparison.
    auto anderer = Versiegle(gepackt.str(), modell::Quellsiegel::Kontext("fremdbau-q1", "pc2", "pc1"), fremd,
                             absender);
    plattform::Datei::Ersetze(Ablagedatei("fremdbau-q1", "quelle.ofq"), anderer);
    EXPECT_THROW(quelle.HolenAsync("o/r", Eingabe(anderer), bau), plattform::KryptoFehler);
    EXPECT_FALSE(fs::exists(t / "lauf" / "quelle.tar.gz"));
}

TEST_F(FremdquelleTest, SigningKey) {
    Melde();
    // A key file is sealed under the source context plus a suffix, so that a source and a key
    // cannot be exchanged for each other.
    auto kontext = modell::Quellsiegel::Kontext("fremdbau-k1", "pc2", "pc1") +
                   std::string(modell::Signierschluessel::KontextZusatz);
    auto versiegelt = Versiegle(Schluesselsatz("gpg", "geheim"), kontext, eigene, absender);
    auto datei = Ablagedatei("fremdbau-k1", "signierschluessel.ofs");
    auto eingabe = modell::FremdbauEingabe{.QuelleRechner = "pc2",
                                           .Schluessel = "fremdbau-k1",
                                           .SchluesselSha256 = plattform::Sha256Hex(versiegelt),
                                           .SchluesselArt = "gpg"};

    // An order that names no key is refused before any file is looked up.
    EXPECT_EQ(Fehler([&] { quelle.SchluesselHolenAsync("o/r", modell::FremdbauEingabe{}); }),
              "Der Fremdbau hat keinen eigenen Signierschlüssel.");

    plattform::Datei::Ersetze(datei, versiegelt);
    // A half-written companion beside the key file, which has to disappear together with it.
    plattform::Datei::Ersetze(fs::path(datei.string() + ".teil"), "halb");
    auto schluessel = quelle.SchluesselHolenAsync("o/r", eingabe);
    EXPECT_EQ(schluessel.Art(), "gpg");
    EXPECT_EQ(std::string(schluessel.Daten().begin(), schluessel.Daten().end()), "geheim");
    // Gone with its companions and the folders that became empty.
    EXPECT_FALSE(fs::exists(datei));
    EXPECT_FALSE(fs::exists(datei.string() + ".teil"));
    // The project "o/r" is stored in the folder o_r. It goes as well, because nothing is left in
    // it.
    EXPECT_FALSE(fs::exists(ablage / "o_r"));

    plattform::Datei::Ersetze(datei, versiegelt);
    // File and digest still fit, but the record inside says "gpg". The key file is deleted even
    // though the call fails.
    eingabe.SchluesselArt = "pkcs12";
    EXPECT_EQ(Fehler([&] { quelle.SchluesselHolenAsync("o/r", eingabe); }),
              "Art des Signierschlüssels stimmt nicht mit dem Auftrag überein.");
    EXPECT_FALSE(fs::exists(datei));

    // Sealed as a source, not as a key: opening fails, and the file is deleted all the same.
    auto alsQuelle = Versiegle(Schluesselsatz("gpg", "geheim"),
                               modell::Quellsiegel::Kontext("fremdbau-k1", "pc2", "pc1"), eigene, absender);
    plattform::Datei::Ersetze(datei, alsQuelle);
    // Without the new digest the file would not be accepted at all, and the test would not reach
    // the opening.
    eingabe.SchluesselSha256 = plattform::Sha256Hex(alsQuelle);
    EXPECT_THROW(quelle.SchluesselHolenAsync("o/r", eingabe), plattform::KryptoFehler);
    EXPECT_FALSE(fs::exists(datei));
}

TEST_F(FremdquelleTest, ClearingUp) {
    dienst.Antworte("DELETE", "/api/ablage", Antwort::Leer(204));
    // Never arrived: the service still forgets the entry.
    EXPECT_EQ(quelle.WegraeumenAsync("o/r", "fremdbau-q1", "quelle.ofq"), std::nullopt);
    auto anfragen = dienst.Anfragen("DELETE", "/api/ablage");
    ASSERT_EQ(anfragen.size(), 2u);
    EXPECT_EQ(anfragen[0].Parameter("rechner"), "pc1");
    EXPECT_EQ(anfragen[0].Parameter("endgueltig"), "true");
    EXPECT_EQ(anfragen[1].Parameter("rechner"), std::nullopt);

    auto datei = Ablagedatei("fremdbau-q1", "quelle.ofq");
    plattform::Datei::Ersetze(datei, "x");
    // The opened archive is a companion too and is removed along with the sealed file.
    plattform::Datei::Ersetze(fs::path(datei.string() + ".tar.gz"), "x");
    // Something else in the key's folder keeps it.
    t.Schreibe("ablage/o_r/fremdbau-q1/fremd", "x");
    // The answer names what was removed and the folder it lay in. The foreign file stops only the
    // removal of the folder, not that of the two files.
    EXPECT_EQ(quelle.WegraeumenAsync("o/r", "fremdbau-q1", "quelle.ofq"),
              "Quelle in der Ablage (" + datei.parent_path().string() + ")");
    EXPECT_FALSE(fs::exists(datei));
    EXPECT_FALSE(fs::exists(datei.string() + ".tar.gz"));
}

}  // namespace
}  // namespace orvane::kunde
