/*
 * Drives AdminLauf through a temporary folder in which orders are JSON files and answers appear
 * beside them. An order a.json is taken by EinenAsync or, as one of a batch, by AuftraegeAsync,
 * and its outcome is read back from a.ergebnis.json. Other tests hand an order straight to
 * AusfuehrenAsync and so leave the file handling out. Installed versions show up as folders below
 * the tools folder and as lines of installiert.txt; a later removal depends on that record.
 */
#include "installierer/AdminLauf.h"

#include <sys/stat.h>

#include <thread>

#include "installierer/Ordnergriff.h"
#include "tests/attrappen/Fehlermeldung.h"

#include "tests/installierer/InstalliererFixtur.h"

namespace orvane::installierer {
namespace {

class AdminLaufTest : public InstalliererFixtur {
protected:
    fs::path auftraege = wurzel / "auftraege";
    fs::path werkzeuge = wurzel / "werkzeuge";
    std::vector<std::string> meldungen;
    // Members are built in the order of their declaration, so werkzeuge and meldungen must stand
    // before lauf: the constructor reads the first, and the callback writes to the second for as
    // long as lauf lives.
    AdminLauf lauf{TestWege(werkzeuge), werkzeuge, Schluessel(),
                   [this](const std::string& zeile) { meldungen.push_back(zeile); }};

    AdminLaufTest() { fs::create_directories(auftraege); }

    fs::path Lege(const std::string& name, const std::string& inhalt) {
        return wurzel.Schreibe("auftraege/" + name, inhalt);
    }
    modell::AdminErgebnis Ergebnis(const std::string& name) {
        return modell::ModellJson::Lies<modell::AdminErgebnis>(attrappen::TempOrdner::Lies(auftraege / name));
    }
    // A missing record and an empty one both give an empty string, so a test expecting one accepts
    // the other.
    std::string Installiert() {
        return fs::exists(werkzeuge / "installiert.txt") ? attrappen::TempOrdner::Lies(werkzeuge / "installiert.txt")
                                                         : "";
    }
};

TEST_F(AdminLaufTest, InstallierenVermerktDieNeueFassung) {
    auto datei = Lege("a.json", Json(Auftrag("werkzeug-installieren", "node", "neueste")));
    auto e = lauf.EinenAsync(datei, {});
    EXPECT_TRUE(e.Gut) << e.Protokoll;
    EXPECT_EQ(e.Protokoll, "Als Admin: Node.js 22.1.0 installiert.");
    // The order said neueste, but the record takes the version that was really installed, since a
    // later removal names a concrete one.
    EXPECT_EQ(Installiert(), "node 22.1.0\n");
    EXPECT_TRUE(fs::exists(werkzeuge / "node/22.1.0/node-v22.1.0/bin/node"));
    EXPECT_FALSE(fs::exists(datei));
    EXPECT_EQ(Ergebnis("a.ergebnis.json"), e);
    // Already there: no second line.
    lauf.EinenAsync(Lege("b.json", Json(Auftrag("werkzeug-installieren", "node", "22.1.0"))), {});
    EXPECT_EQ(Installiert(), "node 22.1.0\n");
}

TEST_F(AdminLaufTest, FremdSigniertWirdNichtAusgefuehrt) {
    auto datei = Lege("a.json", Json(Auftrag("werkzeug-installieren", "node", "neueste", false, Katalog(),
                                             "krypto/produkt-sec1.pem")));
    auto e = lauf.EinenAsync(datei, {});
    EXPECT_FALSE(e.Gut);
    EXPECT_EQ(e.Protokoll, "Der Werkzeugkatalog ist nicht mit dem Steuerhof-Schlüssel signiert – nichts getan.");
    EXPECT_FALSE(fs::exists(werkzeuge / "node"));
    EXPECT_EQ(Installiert(), "");
}

TEST_F(AdminLaufTest, VerweisNullUndKaputtesJson) {
    // The target is a complete, signed order: if the link were followed, node would be installed,
    // which the last line of this test rules out.
    auto ziel = wurzel.Schreibe("geheim.json", Json(Auftrag("werkzeug-installieren", "node", "neueste")));
    fs::create_symlink(ziel, auftraege / "v.json");
    Lege("n.json", "null");
    Lege("k.json", "{\"aktion\":");
    // Opening a FIFO for reading normally waits for a writer, and none comes here.
    mkfifo((auftraege / "f.json").c_str(), 0600);
    // Refused orders count as handled too, since each of the four gets its answer.
    EXPECT_EQ(lauf.AuftraegeAsync(auftraege, {}), 4u);
    EXPECT_EQ(Ergebnis("v.ergebnis.json").Protokoll, "Der Auftrag ist ein Verweis – nicht gelesen.");
    EXPECT_FALSE(fs::exists(fs::symlink_status(auftraege / "v.json")));
    EXPECT_TRUE(fs::exists(ziel));
    EXPECT_EQ(Ergebnis("n.ergebnis.json"), (modell::AdminErgebnis{false, "Der Auftrag ist kein gültiges JSON."}));
    EXPECT_EQ(Ergebnis("k.ergebnis.json").Protokoll, "Der Auftrag ist kein gültiges JSON.");
    // A FIFO neither hangs the run nor is read.
    EXPECT_FALSE(Ergebnis("f.ergebnis.json").Gut);
    EXPECT_FALSE(fs::exists(werkzeuge / "node"));
}

TEST_F(AdminLaufTest, HarterVerweisWirdNichtGelesen) {
    auto ziel = wurzel.Schreibe("geheim.json", "{\"aktion\":\"GEHEIM\"}");
    fs::create_hard_link(ziel, auftraege / "h.json");
    auto e = lauf.EinenAsync(auftraege / "h.json", {});
    // The whole answer is compared, so nothing of the content, here GEHEIM, can have got into it.
    EXPECT_EQ(e, (modell::AdminErgebnis{false, "Der Auftrag hat weitere Namen (harte Verweise) – nicht gelesen."}));
    EXPECT_FALSE(fs::exists(auftraege / "h.json"));
    EXPECT_EQ(attrappen::TempOrdner::Lies(ziel), "{\"aktion\":\"GEHEIM\"}");
}

TEST_F(AdminLaufTest, ErgebnisBleibtKurzUndZuLangeNamenWartenNicht) {
    Lege("a.json", Json(Auftrag(std::string(5000, '<'), "node", "22.1.0")));
    // A file name holds 255 bytes at most on the usual Linux file systems. The result replaces
    // .json (5) by .ergebnis.json (14): 247 + 14 = 261 does not fit, while 241 + 14 = 255 just
    // does.
    const std::string lang = std::string(247, 'l') + ".json";
    Lege(lang, "null");
    EXPECT_EQ(lauf.AuftraegeAsync(auftraege, {}), 1u);
    // A quoted value is cut to 199 characters plus the ellipsis, so 5000 characters of input give
    // 200 in the answer.
    EXPECT_EQ(Ergebnis("a.ergebnis.json").Protokoll, "Unbekannte Aktion " + std::string(199, '<') + "….");
    EXPECT_TRUE(fs::exists(auftraege / lang));
    ASSERT_EQ(meldungen.size(), 1u);
    EXPECT_NE(meldungen[0].find("der Name ist zu lang für die Ergebnisdatei"), std::string::npos);
    EXPECT_THROW(lauf.EinenAsync(auftraege / lang, {}), plattform::EinAusgabeFehler);
    EXPECT_TRUE(fs::exists(auftraege / lang));
    // 246 characters leave room for the result's name.
    const std::string passt = std::string(241, 'p') + ".json";
    Lege(passt, "null");
    EXPECT_FALSE(lauf.EinenAsync(auftraege / passt, {}).Gut);
    EXPECT_TRUE(fs::exists(auftraege / (std::string(241, 'p') + ".ergebnis.json")));
}

TEST_F(AdminLaufTest, EinZweiterLaufWartetAufDenErsten) {
    Lege("a.json", "null");
    Lege("b.json", "null");
    // This run gives up after 200 ms; lauf keeps its default limit, which has to outlast the 300
    // ms the lock is held below.
    AdminLauf kurz{TestWege(werkzeuge), werkzeuge, Schluessel(), {}, std::chrono::milliseconds(200)};
    {
        // The lock hangs on the folder handle, so a second handle in the same process is enough to
        // play another run.
        Ordnergriff anderer(auftraege);
        ASSERT_TRUE(anderer.Sperre(std::chrono::milliseconds(0)));
        EXPECT_EQ(attrappen::Meldung([&] { kurz.EinenAsync(auftraege / "a.json", {}); }),
                  "Ein anderer Lauf des Installierers wurde in der Wartefrist nicht fertig – dieser Auftrag wurde "
                  "nicht bearbeitet.");
        // Giving up must leave the order untouched and unanswered, so that a later run can still
        // take it.
        EXPECT_TRUE(fs::exists(auftraege / "a.json"));
        EXPECT_FALSE(fs::exists(auftraege / "a.ergebnis.json"));
        // Freed while the second run waits: it then runs.
        std::thread frei([griff = std::move(anderer)]() mutable {
            std::this_thread::sleep_for(std::chrono::milliseconds(300));
            // The local takes the handle over and frees the lock when the body ends, not at some
            // later destruction of the lambda.
            Ordnergriff weg = std::move(griff);
        });
        EXPECT_FALSE(lauf.EinenAsync(auftraege / "b.json", {}).Gut);
        // Joining before the scope closes is required: destroying a thread that is still joinable
        // ends the program.
        frei.join();
    }
    EXPECT_EQ(Ergebnis("b.ergebnis.json").Protokoll, "Der Auftrag ist kein gültiges JSON.");
}

TEST_F(AdminLaufTest, HoechstensZwanzigInOrdinalerFolge) {
    for (int i = 0; i < 25; ++i) {
        char name[16];
        // Written from 24 down to 00, so that the order of creation cannot pass for the sorted
        // order.
        std::snprintf(name, sizeof name, "%02d.json", 24 - i);
        Lege(name, "null");
    }
    // Neither a result file nor a folder is an order, though both names end in .json.
    Lege("x.ergebnis.json", "{}");
    fs::create_directory(auftraege / "ordner.json");
    // 25 orders meet a limit of 20 per run: 00 to 19 are gone afterwards, 20 to 24 wait for the
    // next run.
    EXPECT_EQ(lauf.AuftraegeAsync(auftraege, {}), 20u);
    for (int i = 0; i < 25; ++i) {
        char name[16];
        std::snprintf(name, sizeof name, "%02d.json", i);
        EXPECT_EQ(fs::exists(auftraege / name), i >= 20) << name;
    }
    EXPECT_EQ(attrappen::TempOrdner::Lies(auftraege / "x.ergebnis.json"), "{}");
    EXPECT_EQ(lauf.AuftraegeAsync(wurzel / "fehlt", {}), 0u);
}

TEST_F(AdminLaufTest, AltesErgebnisUndHaengenderVerweisWerdenErsetzt) {
    auto ziel = wurzel / "draussen.txt";
    // The link dangles: writing through it would create draussen.txt outside the orders folder.
    // The result has to take the link's place instead.
    fs::create_symlink(ziel, auftraege / "a.ergebnis.json");
    Lege("b.ergebnis.json", "alt");
    Lege("a.json", "null");
    Lege("b.json", "null");
    lauf.AuftraegeAsync(auftraege, {});
    EXPECT_FALSE(fs::exists(ziel));
    EXPECT_TRUE(fs::is_regular_file(fs::symlink_status(auftraege / "a.ergebnis.json")));
    EXPECT_EQ(Ergebnis("b.ergebnis.json").Protokoll, "Der Auftrag ist kein gültiges JSON.");
}

TEST_F(AdminLaufTest, UnbeantwortbarerAuftragBlockiertDieFolgendenNicht) {
    // A folder in the result's place: the order cannot be answered.
    fs::create_directories(auftraege / "a.ergebnis.json" / "drin");
    Lege("a.json", "null");
    Lege("b.json", "null");
    EXPECT_EQ(lauf.AuftraegeAsync(auftraege, {}), 1u);
    // The order that cannot be answered is renamed and not counted. Without its .json ending a
    // later run does not pick it up again, and b.json gets its turn.
    EXPECT_TRUE(fs::exists(auftraege / "a.json.defekt"));
    EXPECT_FALSE(fs::exists(auftraege / "a.json"));
    EXPECT_EQ(Ergebnis("b.ergebnis.json").Protokoll, "Der Auftrag ist kein gültiges JSON.");
    ASSERT_EQ(meldungen.size(), 1u);
    EXPECT_NE(meldungen[0].find("a.json"), std::string::npos);
    EXPECT_NE(meldungen[0].find("a.json.defekt"), std::string::npos);
}

TEST_F(AdminLaufTest, EntfernenNurWasDerSteuerhofInstallierte) {
    lauf.AusfuehrenAsync(Auftrag("werkzeug-installieren", "node", "22.1.0"), {});
    // Made by hand, so installiert.txt has no line for it. ArchivWeg reports each folder as
    // Steuerhof = true, so the refusal must come from the record, not from the way.
    fs::create_directories(werkzeuge / "node" / "20.0.0");
    auto e = lauf.AusfuehrenAsync(Auftrag("werkzeug-entfernen", "node", "20.0.0"), {});
    EXPECT_EQ(e.Protokoll, "Node.js 20.0.0 hat nicht der Steuerhof installiert – nur mit Bestätigung auf der Tafel.");
    e = lauf.AusfuehrenAsync(Auftrag("werkzeug-entfernen", "node", "20.0.0", true), {});
    EXPECT_EQ(e.Protokoll,
              "Node.js 20.0.0 ist fremd installiert: bitte mit dem Installationsprogramm des Herstellers entfernen.");
    EXPECT_TRUE(fs::exists(werkzeuge / "node" / "20.0.0"));

    e = lauf.AusfuehrenAsync(Auftrag("werkzeug-entfernen", "node", "22.1.0"), {});
    EXPECT_TRUE(e.Gut) << e.Protokoll;
    EXPECT_EQ(e.Protokoll, "Als Admin: Node.js 22.1.0 entfernt.");
    EXPECT_EQ(Installiert(), "");

    // A foreign .NET SDK may go.
    fs::create_directories(werkzeuge / "dotnet" / "8.0.100");
    // The catalogue's tool dotnet-sdk leads to the way dotnet. The answer's text is not compared,
    // because ArchivWeg calls everything Node.js.
    e = lauf.AusfuehrenAsync(Auftrag("werkzeug-entfernen", "dotnet-sdk", "8.0.100", true), {});
    EXPECT_TRUE(e.Gut) << e.Protokoll;
    EXPECT_FALSE(fs::exists(werkzeuge / "dotnet" / "8.0.100"));
}

TEST_F(AdminLaufTest, OhneVermerkBleibtNichtsInstalliertUndNichtsEntfernt) {
    // A file where the record's folder should be: the record cannot be written.
    const auto blockiert = wurzel.Schreibe("blockiert", "");
    // A path below a plain file cannot become a folder, so the record fails while the tools folder
    // itself would be writable.
    AdminLauf ohne{TestWege(werkzeuge), blockiert / "werkzeuge", Schluessel()};
    auto e = ohne.AusfuehrenAsync(Auftrag("werkzeug-installieren", "node", "22.1.0"), {});
    EXPECT_FALSE(e.Gut);
    EXPECT_NE(e.Protokoll.find("lässt sich nicht anlegen"), std::string::npos) << e.Protokoll;
    // An install without a record would later count as foreign, so no version may be left behind.
    EXPECT_FALSE(fs::exists(werkzeuge / "node" / "22.1.0"));

    fs::create_directories(werkzeuge / "dotnet" / "8.0.100");
    e = ohne.AusfuehrenAsync(Auftrag("werkzeug-entfernen", "dotnet-sdk", "8.0.100", true), {});
    EXPECT_FALSE(e.Gut);
    EXPECT_TRUE(fs::exists(werkzeuge / "dotnet" / "8.0.100"));
}

TEST_F(AdminLaufTest, UnbekannterWegUndFehlerDesWegs) {
    auto e = lauf.AusfuehrenAsync(Auftrag("werkzeug-installieren", "rust", "1.80.0"), {});
    EXPECT_EQ(e, (modell::AdminErgebnis{false, "Der Installierer kennt den Weg rust nicht."}));
    e = lauf.AusfuehrenAsync(Auftrag("werkzeug-installieren", "node", "9.9.9"), {});
    // The way's exception becomes the answer with its text unchanged, without the prefix of a
    // success.
    EXPECT_EQ(e, (modell::AdminErgebnis{false, "Node.js 9.9.9 gibt es nicht."}));
}

// A way whose install fails with the text it was given.
class ScheiternderWeg : public werkzeugwege::IWerkzeugWeg {
public:
    explicit ScheiternderWeg(std::string text) : text_(std::move(text)) {}
    std::vector<modell::WerkzeugFassung> Installiert() const override { return {}; }
    std::string InstallierenAsync(std::string_view, std::stop_token) const override {
        throw plattform::UngueltigeOperation(text_);
    }
    std::string Entfernen(std::string_view) const override { throw plattform::UngueltigeOperation(text_); }

private:
    std::string text_;
};

TEST_F(AdminLaufTest, LangerFehlertextBehaeltAnfangUndEnde) {
    // 2,400 characters of a tool's output, the cause last; lines of 19 units put an astral
    // character astride both cuts (after 600 units and before the last 1,399).
    std::string text = "xx";
    while (plattform::Text::Laenge(text) < 2300) text += "Schritt \U0001F600\U0001F600 lief.\n";
    const std::string schluss = "FEHLER: kein Platz auf dem Gerät (ENOSPC)";
    // Laenge counts UTF-16 units, two for each emoji, so a line has 8 + 4 + 7 = 19 and the loop
    // stops at 2 + 121 * 19 = 2301. With 41 units for the last line, 57 dots and the line break
    // bring the text to exactly 2400.
    text += std::string(2399 - plattform::Text::Laenge(text) - plattform::Text::Laenge(schluss), '.') + "\n" + schluss;
    ASSERT_EQ(plattform::Text::Laenge(text), 2400u);
    auto wege = TestWege(werkzeuge);
    wege["rust"] = std::make_shared<ScheiternderWeg>(text);
    AdminLauf laut{wege, werkzeuge, Schluessel()};
    auto e = laut.EinenAsync(Lege("r.json", Json(Auftrag("werkzeug-installieren", "rust", "1.80.0"))), {});
    EXPECT_FALSE(e.Gut);
    EXPECT_EQ(Ergebnis("r.ergebnis.json"), e);
    EXPECT_TRUE(plattform::Text::IstGueltigesUtf8(e.Protokoll));
    // Cut at 600, the first part would end inside an emoji and falls back to 599; the tail of 1399
    // would begin inside one and shrinks to 1398. With the ellipsis that makes 599 + 1 + 1398 =
    // 1998.
    EXPECT_EQ(plattform::Text::Laenge(e.Protokoll), AdminLauf::HoechstesProtokoll - 2);
    EXPECT_TRUE(e.Protokoll.starts_with("xxSchritt \U0001F600\U0001F600 lief.\n")) << e.Protokoll;
    EXPECT_TRUE(e.Protokoll.ends_with("\n" + schluss)) << e.Protokoll;
    const auto mitte = e.Protokoll.find("…");
    ASSERT_NE(mitte, std::string::npos);
    EXPECT_TRUE(text.starts_with(e.Protokoll.substr(0, mitte)));
    EXPECT_TRUE(text.ends_with(e.Protokoll.substr(mitte + std::string_view("…").size())));
    // A text at the cap stays whole.
    EXPECT_EQ(AdminLauf::Protokolltext(std::string(2000, 'a')), std::string(2000, 'a'));
}

TEST(AdminLaufProtokoll, GueltigeZeilenOhneDoppelte) {
    attrappen::TempOrdner ordner;
    // Surrounding blanks and the carriage return are trimmed, which makes the second line a
    // duplicate. A capital, a missing version, a double blank inside and a third word each make a
    // line invalid.
    ordner.Schreibe("installiert.txt",
                    "node 22.1.0\n  node 22.1.0\r\nNode 22.1.0\nnode\nnode  20.0.0\ngo 1.22.0 x\ncmake 3.30.0\n");
    EXPECT_EQ(AdminLauf::Protokoll(ordner.Pfad()),
              (std::vector<std::pair<std::string, std::string>>{{"node", "22.1.0"}, {"cmake", "3.30.0"}}));
    AdminLauf::Vermerke(ordner.Pfad(), "node", "23.0.0", true);
    AdminLauf::Vermerke(ordner.Pfad(), "cmake", "3.30.0", false);
    // Each change writes the record anew from its valid lines, so the broken ones vanish along
    // with cmake.
    EXPECT_EQ(attrappen::TempOrdner::Lies(ordner / "installiert.txt"), "node 22.1.0\nnode 23.0.0\n");
    EXPECT_TRUE(AdminLauf::Protokoll(ordner / "fehlt").empty());
}

}  // namespace
}  // namespace orvane::installierer
