/*
 * Runs two couriers, pc-a as holder and pc-b as receiver, against one in-process test service and
 * checks which secret files travel between them. A request enters through the relay; a round of
 * a's courier then seals and uploads the file or declines with a reason, and a round of b's
 * courier fetches, checks and writes it. Keys have to be published at the relay and pinned as
 * confirmed on both sides before an unattended transfer succeeds, so tests leave out one of these
 * steps to provoke a refusal. Outcomes are read from the relay's state and reason and from the
 * files in each computer's temporary folder.
 */
#include "helfer/Geheimnisbote.h"

#include <gtest/gtest.h>

#include <chrono>
#include <filesystem>
#include <memory>
#include <string>
#include <vector>

#include "helfer/Freigabeseite.h"
#include "kunde/GitInfo.h"
#include "modell/austausch/Geheimnisschutz.h"
#include "plattform/Krypto.h"
#include "tests/attrappen/DienstAttrappe.h"
#include "tests/attrappen/TempOrdner.h"
#include "tests/attrappen/Vermittlung.h"
#include "tests/helfer/TestUhr.h"

namespace orvane::helfer {
namespace {

namespace fs = std::filesystem;
using namespace std::chrono_literals;
using attrappen::DienstAttrappe;
using attrappen::TempOrdner;
using attrappen::Vermittlung;
using modell::Geheimnis;
using modell::GeheimnisZustand;

// One computer of the operator: its own settings folder, key pair, trust list and courier.
struct Rechner {
    // Builds everything inside the computer's own temporary folder, so two instances share nothing
    // but the service address and the clock. The clock is handed on by reference, which is why the
    // fixture declares it before the computers.
    Rechner(const std::string& name, const std::string& adresse, TestUhr& uhr, std::vector<std::string> repos = {}) {
        einstellungen.Rechner = name;
        einstellungen.Port = 47999;
        einstellungen.GeheimnisOrte = std::make_shared<const std::map<std::string, std::string>>(
            std::map<std::string, std::string>{{"ort", (ordner / "ort").string()}});
        // Repos is a map and sorts by name, while ReposFolge keeps the order given by the caller.
        // Without any repos both stay unset, as on pc-b.
        if (!repos.empty()) {
            std::map<std::string, std::string> tabelle;
            for (const auto& r : repos) tabelle[r] = (ordner / r).string();
            einstellungen.Repos = std::make_shared<const std::map<std::string, std::string>>(tabelle);
            einstellungen.ReposFolge = std::make_shared<const std::vector<std::string>>(repos);
        }
        paar = std::make_shared<kunde::EigeneSchluessel>(kunde::EigeneSchluessel::Erzeuge());
        vertrauen = std::make_shared<kunde::Vertrauen>(ordner.Pfad());
        auto kunde = std::make_shared<kunde::DienstKunde>(adresse, "k", 5000ms);
        // The log callback captures this, so a Rechner has to stay at the address where it was
        // constructed. The courier is also the last member: it is destroyed first, while zeilen
        // still exists for a late line.
        bote = std::make_unique<Geheimnisbote>(kunde, kunde, einstellungen, ordner.Pfad(), paar, vertrauen, uhr,
                                               ordner / "signatur.pem",
                                               [this](std::string_view z) { zeilen.emplace_back(z); });
    }
    // Dereferences the optional name without a check; the constructor has always set it.
    modell::RechnerSchluessel Oeffentlich() const { return paar->Oeffentlich(*einstellungen.Rechner); }
    // As the trust tool does: pins `anderer` confirmed.
    void Vertraue(const Rechner& anderer) {
        // Pruefe comes first so that the entry already carries the other computer's keys.
        // Otherwise the index operator below would create an empty entry and confirm a pin without
        // keys.
        vertrauen->Pruefe(anderer.Oeffentlich());
        vertrauen->Aendere([&](kunde::Vertrauen::Eintraege& e) {
            e[*anderer.einstellungen.Rechner].Bestaetigt = true;
            return true;
        });
    }

    TempOrdner ordner;
    kunde::HelferEinstellungen einstellungen;
    std::shared_ptr<kunde::EigeneSchluessel> paar;
    std::shared_ptr<kunde::Vertrauen> vertrauen;
    std::vector<std::string> zeilen;
    std::unique_ptr<Geheimnisbote> bote;
};

// Members are built in declaration order: service, relay and clock must exist before the two
// computers that use the service address and the clock. Only pc-a gets repositories, "proj" and
// "zweit".
class GeheimnisboteTest : public ::testing::Test {
protected:
    void VeroeffentlicheBeide() {
        relay.SchluesselDazu(a.Oeffentlich());
        relay.SchluesselDazu(b.Oeffentlich());
    }
    void VertraueBeide() {
        a.Vertraue(b);
        b.Vertraue(a);
    }
    // Always asks for a file that pc-a holds in its place "ort" and pc-b receives; only the target
    // place and the operator question vary. Requests for other sources or with overwriting are
    // spelled out in the tests. The returned id is the handle for Grund and for reading the state.
    std::string Fordere(std::string name, std::string ziel = "ort", bool rueckfrage = false) {
        return relay.Anfordern(
            Geheimnis{.Von = "pc-a", .An = "pc-b", .Ziel = ziel, .Name = name, .Quelle = "ort", .Rueckfrage = rueckfrage});
    }
    // The order matters: a uploads first, so b finds the delivery in the same call and one Runden
    // completes a request. Reversed, it would take two.
    void Runden() {
        a.bote->RundeAsync();
        b.bote->RundeAsync();
    }
    // The id must be one the relay knows, since the lookup is dereferenced unchecked. The result
    // is empty as long as nobody has given a reason.
    std::optional<std::string> Grund(const std::string& id) { return relay.Geheimnis(id)->Grund; }

    DienstAttrappe dienst;
    Vermittlung relay{dienst};
    TestUhr uhr;
    Rechner a{"pc-a", dienst.Adresse(), uhr, {"proj", "zweit"}};
    Rechner b{"pc-b", dienst.Adresse(), uhr};
};

TEST_F(GeheimnisboteTest, RequestedFileArrivesSealedAndOwnerOnly) {
    VeroeffentlicheBeide();
    VertraueBeide();
    const std::string inhalt = "-----BEGIN GEHEIM-----\nabc123geheim\n";
    a.ordner.Schreibe("ort/k.pem", inhalt);
    const auto id = Fordere("k.pem");

    a.bote->RundeAsync();
    // a's round alone only gets as far as Wartet: the sealed file lies at the relay. Abgeholt
    // appears after b has written it.
    ASSERT_EQ(relay.Geheimnis(id)->Zustand, GeheimnisZustand::Wartet);
    b.bote->RundeAsync();

    const auto ziel = b.ordner / "ort" / "k.pem";
    EXPECT_EQ(TempOrdner::Lies(ziel), inhalt);
    // Masking with perms::all leaves the nine access bits, which must be exactly 0600: no access
    // for group or others.
    EXPECT_EQ(fs::status(ziel).permissions() & fs::perms::all, fs::perms::owner_read | fs::perms::owner_write);
    const auto g = *relay.Geheimnis(id);
    EXPECT_EQ(g.Zustand, GeheimnisZustand::Abgeholt);
    // The hash is that of the readable content, not of the sealed packet, so it can be compared
    // with the file on either side.
    EXPECT_EQ(g.Sha256, plattform::Sha256Hex(inhalt));
    // Looks through every request the service has recorded, uploads and fetches alike, for the
    // readable middle of the file.
    for (const auto& anfrage : dienst.Anfragen()) EXPECT_EQ(anfrage.Inhalt.find("abc123geheim"), std::string::npos);
}

TEST_F(GeheimnisboteTest, RequestsFromUnknownOrUnconfirmedComputersAreDeclined) {
    a.ordner.Schreibe("ort/k.pem", "x");
    // No keys are published yet, so a has nothing to seal for and declines at once instead of
    // leaving the request open.
    const auto ohneSchluessel = Fordere("k.pem");
    a.bote->RundeAsync();
    EXPECT_EQ(Grund(ohneSchluessel), "pc-b hat keine Rechnerschlüssel gemeldet.");
    EXPECT_EQ(relay.Geheimnis(ohneSchluessel)->Zustand, GeheimnisZustand::Abgelehnt);

    VeroeffentlicheBeide();
    const auto neu = Fordere("k.pem");
    a.bote->RundeAsync();
    // With the keys published the refusal changes to missing confirmation. The text carries the
    // fingerprint of pc-b so that the operator can compare it before confirming.
    const auto abdruck = modell::Geheimnisschutz::Fingerabdruck(b.Oeffentlich());
    EXPECT_EQ(Grund(neu), "pc-b ist auf pc-a nicht bestätigt (Fingerabdruck " + abdruck + "; dort geheimnis_vertrauen).");
    // The declined round has still recorded pc-b's key, but unconfirmed. Seeing a key for the
    // first time must not amount to trusting it.
    const auto pins = a.vertrauen->Alle();
    ASSERT_TRUE(pins.contains("pc-b"));
    EXPECT_FALSE(pins.at("pc-b").Bestaetigt);
    EXPECT_EQ(a.zeilen.back(), "Geheimnis " + neu + " abgelehnt: " + *Grund(neu));
}

// Each project signs with its own key: "signatur" with two repositories that have one sends
// neither, a place naming its project sends that project's, and the approval page names it.
TEST_F(GeheimnisboteTest, ASigningKeyGoesOnlyForItsProject) {
    VeroeffentlicheBeide();
    VertraueBeide();
    a.ordner.Schreibe("proj/Signatur/key.pem", "KANARIE-proj");
    const auto einer = relay.Anfordern(
        Geheimnis{.Von = "pc-a", .An = "pc-b", .Ziel = "eingang", .Name = "key.pem", .Quelle = "signatur", .Rueckfrage = true});
    // At this point only proj has a Signatur folder, so the plain "signatur" resolves to it
    // without a project name. The request asks for approval even though pc-b is confirmed, and so
    // turns up in Offen.
    a.bote->RundeAsync();
    ASSERT_EQ(a.bote->Offen().size(), 1u);
    EXPECT_NE(Freigabeseite::Seite(*a.bote, "z").find("<code>signatur/key.pem</code> aus dem Projekt <code>proj</code>"),
              std::string::npos);

    // The second folder makes the plain source ambiguous from here on. The same words that meant
    // proj above now lead to a refusal, while "signatur:zweit" picks one.
    a.ordner.Schreibe("zweit/Signatur/key.pem", "KANARIE-zweit");
    const auto beide = relay.Anfordern(
        Geheimnis{.Von = "pc-a", .An = "pc-b", .Ziel = "eingang", .Name = "key.pem", .Quelle = "signatur"});
    const auto benannt = relay.Anfordern(
        Geheimnis{.Von = "pc-a", .An = "pc-b", .Ziel = "eingang", .Name = "key.pem", .Quelle = "signatur:zweit"});
    Runden();
    EXPECT_EQ(relay.Geheimnis(beide)->Zustand, GeheimnisZustand::Abgelehnt);
    EXPECT_EQ(Grund(beide), "Mehrere Repos mit Ordner Signatur/ auf diesem Rechner (proj, zweit): den Ort mit Projekt "
                            "angeben, z. B. signatur:proj.");
    EXPECT_EQ(relay.Geheimnis(benannt)->Zustand, GeheimnisZustand::Abgeholt);
    // Inbox files lie in a subfolder named after the sender, which keeps equal names from
    // different computers apart.
    EXPECT_EQ(TempOrdner::Lies(b.ordner / "eingang" / "pc-a" / "key.pem"), "KANARIE-zweit");
    // The first request is still waiting for an answer: further rounds neither send it nor decline
    // it on account of the new ambiguity.
    EXPECT_EQ(relay.Geheimnis(einer)->Zustand, GeheimnisZustand::Angefordert);
}

// The settings folder's files never go out, whatever place leads to them, and none is written.
TEST_F(GeheimnisboteTest, TheOwnSecretsNeitherLeaveNorAreReplaced) {
    VeroeffentlicheBeide();
    VertraueBeide();
    a.ordner.Schreibe("rechnerschluessel.pem", "KANARIE-pem");
    fs::create_directories(a.ordner / "ort");
    // The requested name looks harmless inside "ort", but the link ends at a file in the settings
    // folder. The refusal shows that the link's destination counts, not the path that was asked
    // for.
    fs::create_symlink(a.ordner / "rechnerschluessel.pem", a.ordner / "ort" / "k.pem");
    const auto id = Fordere("k.pem", "eingang");
    Runden();
    EXPECT_EQ(relay.Geheimnis(id)->Zustand, GeheimnisZustand::Abgelehnt);
    EXPECT_TRUE(Grund(id).value_or("").starts_with("ort/k.pem ist eines der eigenen Geheimnisse")) << *Grund(id);
    EXPECT_FALSE(fs::exists(b.ordner / "eingang"));

    // A delivery onto the trust list through a place that names the settings folder.
    auto einstellungen = b.einstellungen;
    einstellungen.GeheimnisOrte = std::make_shared<const std::map<std::string, std::string>>(
        std::map<std::string, std::string>{{"ort", b.ordner.Pfad().string()}});
    // This courier acts for pc-b with the same keys and trust list, but its "ort" is the settings
    // folder itself. b.bote must not run in this part, because its own "ort" is an ordinary
    // subfolder.
    Geheimnisbote bote(std::make_shared<kunde::DienstKunde>(dienst.Adresse(), "k", 5000ms),
                       std::make_shared<kunde::DienstKunde>(dienst.Adresse(), "k", 5000ms), einstellungen,
                       b.ordner.Pfad(), b.paar, b.vertrauen, uhr, std::nullopt, [](std::string_view) {});
    // On pc-a this file lies below "ort" and not in the settings folder proper, so the sender lets
    // it go. The refusal that follows therefore comes from the receiver.
    a.ordner.Schreibe("ort/vertraut.json", "{}");
    const auto hin = Fordere("vertraut.json", "ort");
    a.bote->RundeAsync();
    bote.RundeAsync();
    EXPECT_EQ(relay.Geheimnis(hin)->Zustand, GeheimnisZustand::Abgelehnt);
    EXPECT_TRUE(Grund(hin).value_or("").starts_with("ort/vertraut.json ist eines der eigenen Geheimnisse")) << *Grund(hin);
}

TEST_F(GeheimnisboteTest, ComputerListedTwiceKeepsItsFirstEntry) {
    VeroeffentlicheBeide();
    // A second pc-b with a freshly generated key pair is listed behind the real one. a has pinned
    // the first key as confirmed; if the later entry won, the keys would not match the pin and the
    // request could not reach Wartet.
    relay.SchluesselDazu(Rechner("pc-b", dienst.Adresse(), uhr).Oeffentlich());
    VertraueBeide();
    a.ordner.Schreibe("ort/k.pem", "x");
    const auto id = Fordere("k.pem");
    a.bote->RundeAsync();
    EXPECT_EQ(relay.Geheimnis(id)->Zustand, GeheimnisZustand::Wartet);
}

TEST_F(GeheimnisboteTest, FilesUpToTenMebibytesAreSent) {
    VeroeffentlicheBeide();
    VertraueBeide();
    // The limit is 10 * 1024 * 1024 = 10,485,760 bytes and is inclusive: this size passes, one
    // byte more is refused. The refusal text calls it 10 MB.
    a.ordner.Schreibe("ort/genau.bin", std::string(10'485'760, 'x'));
    a.ordner.Schreibe("ort/mehr.bin", std::string(10'485'761, 'x'));
    const auto genau = Fordere("genau.bin");
    const auto mehr = Fordere("mehr.bin");
    // A missing file has its own reason. All three requests are settled in one round, so a refusal
    // does not hold up the others.
    const auto fehlt = Fordere("fehlt.bin");
    a.bote->RundeAsync();
    EXPECT_EQ(relay.Geheimnis(genau)->Zustand, GeheimnisZustand::Wartet);
    EXPECT_EQ(relay.Geheimnis(genau)->Groesse, 10'485'760);
    EXPECT_EQ(Grund(mehr), "Datei grösser als 10 MB.");
    EXPECT_EQ(Grund(fehlt), "ort/fehlt.bin gibt es auf pc-a nicht.");
}

TEST_F(GeheimnisboteTest, InboxTakesFreeNameAndOverwriteKeepsOldCopy) {
    VeroeffentlicheBeide();
    VertraueBeide();
    a.ordner.Schreibe("ort/a.txt", "neu");
    // With a.txt and a-1.txt taken, the delivery must land in a-2.txt. The inbox never needs the
    // overwrite flag because it evades existing names.
    b.ordner.Schreibe("eingang/pc-a/a.txt", "alt");
    b.ordner.Schreibe("eingang/pc-a/a-1.txt", "auch alt");
    b.ordner.Schreibe("ort/a.txt", "vorher");
    Fordere("a.txt", "eingang");
    relay.Anfordern(Geheimnis{.Von = "pc-a", .An = "pc-b", .Ziel = "ort", .Name = "a.txt", .Ueberschreiben = true,
                              .Quelle = "ort"});
    // Same target as the request before it, but without permission to overwrite. It is refused in
    // either order of processing, since ort/a.txt exists from the start.
    const auto ohne = Fordere("a.txt");
    Runden();
    EXPECT_EQ(TempOrdner::Lies(b.ordner / "eingang/pc-a/a.txt"), "alt");
    EXPECT_EQ(TempOrdner::Lies(b.ordner / "eingang/pc-a/a-2.txt"), "neu");
    EXPECT_EQ(TempOrdner::Lies(b.ordner / "ort/a.txt"), "neu");
    const auto alt = b.ordner / "ort/a.txt.alt";
    EXPECT_EQ(TempOrdner::Lies(alt), "vorher");
    // The kept copy is as much a secret as the new file, so it too ends up with access for its
    // owner only.
    EXPECT_EQ(fs::status(alt).permissions() & fs::perms::all, fs::perms::owner_read | fs::perms::owner_write);
    EXPECT_EQ(Grund(ohne), "ort/a.txt gibt es schon (ohne Überschreiben).");
}

TEST_F(GeheimnisboteTest, SignatureFolderNeedsTargetOldCopyAndTemporaryIgnored) {
    const auto repo = b.ordner / "repo";
    fs::create_directories(repo / "Signatur");
    // A real repository is needed, because Git itself has to say which paths are ignored.
    ASSERT_TRUE(kunde::GitInfo::GitAsync(repo.string(), {"init", "-q"}).has_value());
    auto einstellungen = b.einstellungen;
    einstellungen.Repos = std::make_shared<const std::map<std::string, std::string>>(
        std::map<std::string, std::string>{{"proj", repo.string()}});
    auto kunde = std::make_shared<kunde::DienstKunde>(dienst.Adresse(), "k", 5000ms);
    Geheimnisbote bote(kunde, kunde, einstellungen, b.ordner.Pfad(), b.paar, b.vertrauen, uhr, std::nullopt,
                       [](std::string_view) {});
    VeroeffentlicheBeide();
    VertraueBeide();
    a.ordner.Schreibe("ort/s.key", "s");

    struct Fall {
        std::string Ignoriert;
        std::string Abgelehnt;
    };
    // Each case ignores one path more, and the refusal names the first one still uncovered: the
    // target, then the old copy s.key.alt, then the temporary s.key.0.teil. With "s.key" alone in
    // the list, for example, the target passes and s.key.alt is reported.
    for (const auto& fall : {Fall{"", "Signatur/s.key"}, Fall{"s.key\n", "Signatur/s.key.alt"},
                             Fall{"s.key\ns.key.alt\n", "Signatur/s.key.0.teil"}}) {
        b.ordner.Schreibe("repo/.gitignore", fall.Ignoriert);
        const auto id = Fordere("s.key", "signatur");
        a.bote->RundeAsync();
        bote.RundeAsync();
        EXPECT_EQ(Grund(id), fall.Abgelehnt + " wird von Git nicht ignoriert – Geheimnisse nie ungewollt ins Repo.");
        EXPECT_FALSE(fs::exists(repo / "Signatur" / "s.key"));
    }
    // The wildcard covers all three names at once, and only now is the file written.
    b.ordner.Schreibe("repo/.gitignore", "s.key*\n");
    const auto id = Fordere("s.key", "signatur");
    a.bote->RundeAsync();
    bote.RundeAsync();
    EXPECT_EQ(relay.Geheimnis(id)->Zustand, GeheimnisZustand::Abgeholt);
    EXPECT_EQ(TempOrdner::Lies(repo / "Signatur" / "s.key"), "s");
}

TEST_F(GeheimnisboteTest, ForgedOrMisaddressedDeliveriesWriteNothing) {
    VeroeffentlicheBeide();
    VertraueBeide();
    b.ordner.Schreibe("ort/z.txt", "bleibt");
    const Geheimnis g{.Von = "pc-a", .An = "pc-b", .Ziel = "ort", .Name = "z.txt", .Ueberschreiben = true};
    // Sealed for pc-b, but signed with a key that is not pc-a's.
    auto fremd = kunde::EigeneSchluessel::Erzeuge();
    // The sealed packet is made for a record that includes its id, yet the relay assigns the id
    // only on delivery. The test therefore predicts the first id of a fresh relay, and the
    // assertion below stops if that prediction is off.
    auto probe = g;
    probe.Id = "00000000000000000000000000000001";
    const auto id = relay.Liefern(
        g, modell::Geheimnisschutz::Verschluessele(plattform::AlsBytes("falsch"), probe, b.Oeffentlich().Verschluesseln,
                                                  fremd.Signatur()));
    ASSERT_EQ(id, probe.Id);
    b.bote->RundeAsync();
    EXPECT_EQ(Grund(id), "Prüfung fehlgeschlagen: Signatur des Absenders stimmt nicht.");
    EXPECT_EQ(TempOrdner::Lies(b.ordner / "ort/z.txt"), "bleibt");
    // Not even the old copy may exist: the signature is checked before anything in the target
    // folder is touched.
    EXPECT_FALSE(fs::exists(b.ordner / "ort/z.txt.alt"));

    // A sender named ".." would reach outside the inbox.
    relay.SchluesselDazu(a.paar->Oeffentlich(".."));
    // Joined to the inbox path, the sender ".." would turn eingang/../x.txt into x.txt in the
    // settings folder. The three bytes are no valid packet, yet the reason concerns the place, so
    // this check does not depend on opening the content.
    const auto punkte =
        relay.Liefern(Geheimnis{.Von = "..", .An = "pc-b", .Ziel = "eingang", .Name = "x.txt"}, {1, 2, 3});
    b.bote->RundeAsync();
    EXPECT_EQ(Grund(punkte), "Eingang nur als Ziel.");
    EXPECT_FALSE(fs::exists(b.ordner / "x.txt"));
}

TEST_F(GeheimnisboteTest, QuestionWaitsForTheOperator) {
    VeroeffentlicheBeide();
    a.ordner.Schreibe("ort/k.pem", "k");
    // No pins are confirmed here. The question flag makes a wait for the operator instead of
    // declining as it does for an ordinary request.
    const auto nein = Fordere("k.pem", "eingang", true);
    a.bote->RundeAsync();
    EXPECT_EQ(relay.Geheimnis(nein)->Zustand, GeheimnisZustand::Angefordert);
    const auto abdruck = modell::Geheimnisschutz::Fingerabdruck(b.Oeffentlich());
    const std::string text = "Rückfrage Geheimnis: pc-b (ohne Recht „Geheimnisse“) will ort/k.pem von pc-a. "
                             "Fingerabdruck pc-b: " + abdruck +
                             ". Nur Ulbo entscheidet, am Rechner pc-a: http://127.0.0.1:47999/freigabe – Claude "
                             "klickt dort nicht. Ohne Antwort in 15 Minuten abgelehnt.";
    ASSERT_FALSE(a.zeilen.empty());
    EXPECT_EQ(a.zeilen.back(), text);
    const auto nachrichten = relay.Nachrichten();
    // The question is posted once, to a's own address and under "proj", the first of its
    // repositories, with the same text as the log line.
    ASSERT_EQ(nachrichten.size(), 1u);
    EXPECT_EQ(nachrichten[0].Projekt, "proj");
    EXPECT_EQ(nachrichten[0].Von, "pc-a");
    EXPECT_EQ(nachrichten[0].An, "rechner:pc-a");
    EXPECT_EQ(nachrichten[0].Text, text);
    ASSERT_EQ(a.bote->Offen().size(), 1u);
    EXPECT_EQ(a.bote->Offen()[0].Fingerabdruck, abdruck);

    // 900 seconds of 10,000,000 ticks each are the 15 minutes from the text. Exactly at the limit
    // the question is still open; one second later it counts as a No. Two rounds run at each
    // moment, so that a refusal recorded in one round and reported in the next is seen too.
    uhr.Setze(uhr.Jetzt() + plattform::Dauer::AusTicks(900LL * 10'000'000));
    a.bote->RundeAsync();
    a.bote->RundeAsync();
    EXPECT_EQ(relay.Geheimnis(nein)->Zustand, GeheimnisZustand::Angefordert);
    uhr.Setze(uhr.Jetzt() + plattform::Dauer::AusTicks(10'000'000));
    a.bote->RundeAsync();
    a.bote->RundeAsync();
    EXPECT_EQ(Grund(nein), "Auf pc-a nicht freigegeben (Nein oder keine Antwort).");
    EXPECT_TRUE(a.bote->Offen().empty());

    // Approved: delivered although pc-b's pin is not confirmed; the first decision stands.
    const auto ja = Fordere("k.pem", "eingang", true);
    // A decision needs an open question. The courier has not yet seen this request, so the answer
    // is turned down and leaves no approval behind; it counts only after the next round.
    EXPECT_FALSE(a.bote->Entscheide(ja, true));
    a.bote->RundeAsync();
    EXPECT_TRUE(a.bote->Entscheide(ja, true));
    EXPECT_FALSE(a.bote->Entscheide(ja, false));
    a.bote->RundeAsync();
    EXPECT_EQ(relay.Geheimnis(ja)->Zustand, GeheimnisZustand::Wartet);
}

TEST(Geheimnisbote, FreeNameCountsUp) {
    TempOrdner t;
    EXPECT_EQ(Geheimnisbote::Frei(t / "a.txt"), t / "a.txt");
    t.Schreibe("a.txt", "");
    t.Schreibe("a-1.txt", "");
    EXPECT_EQ(Geheimnisbote::Frei(t / "a.txt"), t / "a-2.txt");
    t.Schreibe("ohne", "");
    EXPECT_EQ(Geheimnisbote::Frei(t / "ohne"), t / "ohne-1");
}

}  // namespace
}  // namespace orvane::helfer
