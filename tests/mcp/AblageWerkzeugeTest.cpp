/*
 * Runs the tools ablegen, holen and ablage_stand against a fake service and a temporary folder,
 * and compares their German answers word for word. Each answer is then checked against its side
 * effects: the requests the service received, the files in the store folder, and the files in the
 * chat folder. The service side is scripted per method and path before a call, and a later script
 * for the same path replaces the earlier one. Refusals are paired with checks that neither the
 * store nor the service was touched, so a tool has to validate before it acts.
 */
#include "mcp/werkzeuge/AblageWerkzeuge.h"

#include <gtest/gtest.h>

#include <filesystem>

#include "plattform/Json.h"
#include "plattform/Krypto.h"
#include "tests/attrappen/DienstAttrappe.h"
#include "tests/mcp/Werkzeugruf.h"
#include "tests/attrappen/TempOrdner.h"

namespace orvane::mcp {
namespace {

using attrappen::DienstAttrappe;
using attrappen::TempOrdner;
using Antwort = DienstAttrappe::Antwort;
using plattform::JsonWert;
namespace fs = std::filesystem;

// Builds one register entry as JSON by plain joining, so the arguments must not hold quotes or
// backslashes. The size is fixed at 4, which is the length of the content "eins" used in these
// tests; the sums in ablage_stand rest on it.
std::string Eintrag(std::string_view schluessel, std::string_view datei, std::string_view rechner,
                    std::string_view sha, std::string_view zeit = "2026-01-02T10:00:00Z") {
    return R"({"projekt":"o/r","schluessel":")" + std::string(schluessel) + R"(","datei":")" + std::string(datei) +
           R"(","rechner":")" + std::string(rechner) + R"(","groesse":4,"sha256":")" + std::string(sha) +
           R"(","zeit":")" + std::string(zeit) + R"("})";
}

// Every test gets its own folder with chat as the working folder and ablage as the store. The
// tools believe they run on pc1 in project o/r, so register entries for pc1 count as local and
// those for pc2 as remote.
class Ablage : public ::testing::Test {
protected:
    std::string Rufe(std::string_view name, const JsonWert& argumente) { return testruf::Rufe(*werkzeuge, name, argumente); }

    // Declaration order matters here: the paths are computed from temp, the client from the
    // address of dienst, and the tools from both. Members are destroyed in reverse, so the tools
    // go before the service and the folder they use.
    TempOrdner temp;
    // Resolving links once, up front, keeps the expected path strings below free of links in the
    // system's temp path.
    const fs::path basis = fs::canonical(temp.Pfad());
    const fs::path chat = basis / "chat";
    const fs::path wurzel = basis / "ablage";
    DienstAttrappe dienst;
    std::shared_ptr<kunde::DienstKundeMcp> kunde = std::make_shared<kunde::DienstKundeMcp>(dienst.Adresse(), "k");
    // Waits only briefly for transfers.
    std::unique_ptr<AblageWerkzeuge> werkzeuge = std::make_unique<AblageWerkzeuge>(
        kunde,
        ChatOrt{.Projekt = [](std::stop_token) { return std::optional<std::string>("o/r"); },
                .Sitzung = [](std::stop_token) { return std::optional<std::string>("s1"); },
                .Rechner = "pc1",
                .Ordner = chat.string()},
        wurzel, Wurzelquelle{}, std::chrono::milliseconds(60));
};

TEST_F(Ablage, AblegenPrueftTageUndMenge) {
    temp.Schreibe("chat/a.txt", "eins");
    // Zero, a negative number, a word and a fraction all get the same answer, so the text must be
    // a whole number of at least 1.
    for (const char* tage : {"0", "-3", "Woche", "1.5"}) {
        EXPECT_EQ(Rufe("ablegen", {{"pfad", "a.txt"}, {"name", "k"}, {"tage", tage}}), "tage: ganze Zahl ab 1.") << tage;
    }
    // 501 files is one more than the limit of 500, the smallest folder that must be refused.
    for (int i = 0; i < 501; ++i) temp.Schreibe("chat/viele/d" + std::to_string(i), "x");
    EXPECT_EQ(Rufe("ablegen", {{"pfad", "viele"}, {"name", "k"}}), "Mehr als 500 Dateien – enger wählen.");
    // The store folder is created only by a successful call, so its absence shows that the
    // refusals came before any copying.
    EXPECT_FALSE(fs::exists(wurzel));
    EXPECT_EQ(dienst.Anzahl(), 0u);

    // tage as a JSON number is not given: 30 days, no retention sent; " +7 " parses.
    dienst.Antworte("GET", "/api/ablage", Antwort::Json("[]"));
    // From here on the register is empty and accepts entries, which lets the same call succeed.
    dienst.Antworte("PUT", "/api/ablage", Antwort::Leer(200));
    // The project o/r becomes the folder o_r in the store, since a slash would open another level.
    // The 4 B are the bytes of "eins".
    EXPECT_EQ(Rufe("ablegen", {{"pfad", "a.txt"}, {"name", "k"}, {"tage", 7}}),
              "Abgelegt: k – 1 Datei(en), 4 B, auf pc1 (" + (wurzel / "o_r/k").string() +
                  "), 30 Tage. Holen mit holen name=k.");
    EXPECT_TRUE(JsonWert::parse(dienst.Anfragen("PUT", "/api/ablage").back().Inhalt)["tage"].is_null());
    EXPECT_TRUE(Rufe("ablegen", {{"pfad", "a.txt"}, {"name", "k"}, {"tage", " +7 "}}).ends_with("7 Tage. Holen mit holen name=k."));
}

// The settings folder holds the computer's key, its courier keys and its trust list: neither the
// folder, nor a file of it, nor a link to one, nor a folder around it goes into the store.
TEST_F(Ablage, AblegenNimmtDieEigenenGeheimnisseNie) {
    const fs::path konfig = basis / "konfig";
    temp.Schreibe("konfig/steuerhof.json", R"({"schluessel":"KANARIE-k"})");
    temp.Schreibe("konfig/rechnerschluessel.pem", "KANARIE-pem");
    temp.Schreibe("konfig/vertraut.json", "{}");
    temp.Schreibe("chat/bau/a.bin", "eins");
    fs::create_directories(chat / "verlinkt");
    fs::create_symlink(konfig / "steuerhof.json", chat / "cfg.json");
    fs::create_symlink(konfig, chat / "cfg");
    fs::create_symlink(konfig / "rechnerschluessel.pem", chat / "verlinkt" / "k.pem");
    // This local object hides the fixture's member of the same name and differs by its last
    // argument, the settings folder to protect. The calls below therefore use testruf::Rufe
    // directly; the fixture's Rufe would reach the member, which was built without that folder.
    const AblageWerkzeuge werkzeuge(kunde,
                                    ChatOrt{.Projekt = [](std::stop_token) { return std::optional<std::string>("o/r"); },
                                            .Rechner = "pc1",
                                            .Ordner = chat.string()},
                                    wurzel, Wurzelquelle{}, std::chrono::milliseconds(60), konfig);
    // The common tail of the refusals. A folder is said to contain the secrets, a single file to
    // be one of them, and both sentences end with this text.
    const std::string warum = " Steuerhofs auf diesem Rechner (Einstellungen mit dem Schlüssel zum Dienst, "
                              "Rechnerschlüssel, Vertrauensliste); sie verlassen ihn nie, jeder Rechner hat seine "
                              "eigenen.";
    struct Fall {
        std::string Pfad, Text;
    };
    // Paths appear in the answer as the caller wrote them: the link cfg is reported as cfg, not as
    // the folder it points to. The entry for basis covers a folder that merely has the settings
    // folder beneath it.
    const std::vector<Fall> faelle = {
        {konfig.string(), konfig.string() + " enthält die eigenen Geheimnisse des" + warum},
        {"cfg", "cfg enthält die eigenen Geheimnisse des" + warum},
        {basis.string(), basis.string() + " enthält die eigenen Geheimnisse des" + warum},
        {(konfig / "steuerhof.json").string(), (konfig / "steuerhof.json").string() + " ist eines der eigenen Geheimnisse des" + warum},
        {(konfig / "rechnerschluessel.pem").string(),
         (konfig / "rechnerschluessel.pem").string() + " ist eines der eigenen Geheimnisse des" + warum},
        {(konfig / "vertraut.json").string(), (konfig / "vertraut.json").string() + " ist eines der eigenen Geheimnisse des" + warum},
        {"cfg.json", "cfg.json ist eines der eigenen Geheimnisse des" + warum},
        // A link inside a folder, beside an ordinary file that would go first.
        {"bau;verlinkt", "verlinkt/k.pem ist eines der eigenen Geheimnisse des" + warum},
    };
    // The table mixes absolute paths with ones relative to the chat folder, and both must lead to
    // the same refusal.
    for (const auto& fall : faelle)
        EXPECT_EQ(testruf::Rufe(werkzeuge, "ablegen", {{"pfad", fall.Pfad}, {"name", "cfg"}}), fall.Text) << fall.Pfad;
    // In the case "bau;verlinkt" the harmless bau/a.bin comes first. The missing store folder
    // shows that all files are checked before the first one is copied, so a refusal leaves no
    // half-stored key.
    EXPECT_FALSE(fs::exists(wurzel));
    EXPECT_EQ(dienst.Anzahl(), 0u);

    // Every other folder goes as before.
    dienst.Antworte("GET", "/api/ablage", Antwort::Json("[]"));
    dienst.Antworte("PUT", "/api/ablage", Antwort::Leer(200));
    EXPECT_TRUE(testruf::Rufe(werkzeuge, "ablegen", {{"pfad", "bau"}, {"name", "k"}}).starts_with("Abgelegt: k – 1 Datei(en)"));
    // A single folder is stored without its own name: chat/bau/a.bin lands as k/a.bin, not as
    // k/bau/a.bin.
    EXPECT_EQ(TempOrdner::Lies(wurzel / "o_r" / "k" / "a.bin"), "eins");
}

TEST_F(Ablage, ErneutAblegenEntferntWegfallendeDateien) {
    temp.Schreibe("chat/bau/a.txt", "eins");
    // The copy left by an earlier call, placed directly in the store so that its removal can be
    // observed.
    temp.Schreibe("ablage/o_r/k/b.txt", "alt");
    // A handler instead of a fixed answer, because it also checks that the tool asks only for
    // entries of its own computer. Without that filter, files of the same key on another computer
    // could look like leftovers.
    dienst.AntworteMit("GET", "/api/ablage", [](const DienstAttrappe::Anfrage& a) {
        EXPECT_EQ(a.Parameter("rechner"), "pc1");
        return Antwort::Json("[" + Eintrag("k", "a.txt", "pc1", "x") + "," + Eintrag("k", "b.txt", "pc1", "x") + "]");
    });
    dienst.Antworte("DELETE", "/api/ablage", Antwort::Leer(200));
    dienst.Antworte("PUT", "/api/ablage", Antwort::Leer(200));
    EXPECT_TRUE(Rufe("ablegen", {{"pfad", "bau"}, {"name", "k"}}).starts_with("Abgelegt: k – 1 Datei(en)"));
    const auto loeschen = dienst.Anfragen("DELETE", "/api/ablage");
    ASSERT_EQ(loeschen.size(), 1u);
    // The deletion names project, key, computer and file, so it hits exactly one entry; a.txt,
    // which stays, gets no DELETE. The slash in o/r must arrive as %2F.
    EXPECT_EQ(loeschen[0].Abfrage, "projekt=o%2Fr&schluessel=k&rechner=pc1&datei=b.txt&endgueltig=true");
    EXPECT_FALSE(fs::exists(wurzel / "o_r/k/b.txt"));
    EXPECT_EQ(TempOrdner::Lies(wurzel / "o_r/k/a.txt"), "eins");
}

// The file lies on pc2, so holen can only request a transfer, wait briefly and report it as under
// way. The target path is left on disk under the transfer's number, where the helper can find it
// after the call has ended.
TEST_F(Ablage, HolenVonEinemAnderenRechnerHinterlegtDasZiel) {
    // The name holds a subfolder, which must be kept below the target: sub/a.bin becomes
    // ziel/sub/a.bin.
    dienst.Antworte("GET", "/api/ablage", Antwort::Json("[" + Eintrag("k", "sub/a.bin", "pc2", "aa") + "]"));
    dienst.Antworte("POST", "/api/ablage/weitergaben",
                    Antwort::Json(R"({"nr":42,"projekt":"o/r","schluessel":"k","datei":"sub/a.bin","von":"pc2",)"
                                  R"("an":"pc1","zustand":"Angefordert"})"));
    // An empty transfer list means there is no news about number 42, so the wait of 60 ms runs
    // out.
    dienst.Antworte("GET", "/api/ablage/weitergaben", Antwort::Json("[]"));
    const auto antwort = Rufe("holen", {{"name", "k"}, {"ziel", "ziel"}});
    EXPECT_EQ(antwort, "k nach " + (chat / "ziel").string() +
                           ": 0 da, 1 unterwegs von pc2, 0 mit Fehler.\nDer Helfer holt den Rest ohne Tokens ab (Nr. "
                           "42); Stand mit ablage_stand name=k. Läuft der Helfer auf dem anderen Rechner nicht, bleibt "
                           "die Anforderung 24 Stunden liegen.");
    // The file name is the number from the service's answer and the content is the complete target
    // path including the file name, not just the target folder.
    EXPECT_EQ(TempOrdner::Lies(wurzel / "_holen/42.ziel"), (chat / "ziel/sub/a.bin").string());
    EXPECT_EQ(plattform::Json::Lies(dienst.Anfragen("POST", "/api/ablage/weitergaben")[0].Inhalt)["von"], "pc2");

    // The helper reports the transfer fetched: then it is done.
    dienst.Antworte("GET", "/api/ablage/weitergaben",
                    Antwort::Json(R"([{"nr":42,"datei":"sub/a.bin","von":"pc2","an":"pc1","zustand":"Abgeholt"}])"));
    // The test never writes a.bin itself; the reported state Abgeholt is what turns the answer
    // from "unterwegs" into "Geholt".
    EXPECT_EQ(Rufe("holen", {{"name", "k"}, {"ziel", "ziel"}}),
              "Geholt: k – 1 Datei(en) nach " + (chat / "ziel").string() + " (von pc2, Prüfsumme stimmt).");
}

// A register entry is outside input: its name must stay in the target folder, and a local copy
// that does not match its digest never replaces the target.
TEST_F(Ablage, HolenTrautDemVerzeichnisNicht) {
    // Joined to chat/ziel, this name would climb two levels and end up beside the chat folder. It
    // is refused before a transfer is requested.
    dienst.Antworte("GET", "/api/ablage", Antwort::Json("[" + Eintrag("k", "../../raus", "pc2", "aa") + "]"));
    EXPECT_EQ(Rufe("holen", {{"name", "k"}, {"ziel", "ziel"}}), "Ungültiger Dateiname ../../raus.");
    EXPECT_TRUE(dienst.Anfragen("POST", "/api/ablage/weitergaben").empty());

    // The local copy holds "verdorben" while the register carries the digest of "eins", so the
    // comparison must fail.
    temp.Schreibe("ablage/o_r/k/a.txt", "verdorben");
    temp.Schreibe("chat/ziel/a.txt", "bisher");
    dienst.Antworte("GET", "/api/ablage",
                    Antwort::Json("[" + Eintrag("k", "a.txt", "pc1", plattform::Sha256Hex(std::string_view("eins"))) + "]"));
    EXPECT_EQ(Rufe("holen", {{"name", "k"}, {"ziel", "ziel"}}), "a.txt: Prüfsumme der eigenen Kopie stimmt nicht.");
    // The old target survives unchanged and no partial file stays beside it, so a failed fetch
    // leaves the folder as it was.
    EXPECT_EQ(TempOrdner::Lies(chat / "ziel/a.txt"), "bisher");
    EXPECT_FALSE(fs::exists(chat / "ziel/a.txt.teil"));
}

TEST_F(Ablage, StandZeigtDreizehnSchluessel) {
    std::string liste = "[";
    // Fourteen keys, one more than are listed, with days 01 to 14. The leading zero is needed up
    // to i = 8, which gives 09; i = 9 gives 10.
    for (int i = 0; i < 14; ++i) {
        liste += std::string(i ? "," : "") +
                 Eintrag("k" + std::to_string(i), "a", "pc1", "0123456789abcdef",
                         "2026-01-" + std::string(i < 9 ? "0" : "") + std::to_string(i + 1) + "T10:00:00Z");
    }
    dienst.Antworte("GET", "/api/ablage", Antwort::Json(liste + "]"));
    dienst.Antworte("GET", "/api/ablage/weitergaben",
                    Antwort::Json(R"([{"nr":1,"projekt":"o/r","zustand":"Bereit"},{"nr":2,"projekt":"x/y","zustand":"Bereit"}])"));
    const auto antwort = Rufe("ablage_stand", JsonWert::object());
    const auto zeilen = plattform::Text::Teile(antwort, '\n');
    // One head line, thirteen keys and one line for the rest make 15.
    ASSERT_EQ(zeilen.size(), 15u) << antwort;
    // The space is summed over all fourteen keys, 14 × 4 = 56 B, not just over those listed. Of
    // the two transfers only the one of project o/r counts.
    EXPECT_EQ(zeilen[0], "Platz: pc1 56 B; 1 Weitergabe(n) unterwegs");
    // The newest entry comes first, so k13 with day 14 leads and k0 is the one left out.
    EXPECT_EQ(zeilen[1], "k13: 1 Datei(en), 4 B auf pc1");
    EXPECT_EQ(zeilen[14], "… und 1 weitere (suche=…)");
    // The search ignores case and also narrows the sum: only k13 matches, hence 4 B. The count of
    // transfers stays the same.
    EXPECT_EQ(Rufe("ablage_stand", {{"suche", "K13"}}), "Platz: pc1 4 B; 1 Weitergabe(n) unterwegs\nk13: 1 Datei(en), 4 B auf pc1");
}

// Without a client and a store root, each tool must still return a readable answer instead of
// failing. The location also lacks its callbacks for project and session. The arguments fill name,
// path and target so that a missing argument cannot be the reason for the answer.
TEST_F(Ablage, OhneEinstellungenUnerreichbar) {
    ChatOrt ort{.Rechner = "pc1", .Ordner = chat.string()};
    const AblageWerkzeuge ohne(nullptr, ort, std::nullopt, {});
    for (const auto& w : ohne.Alle()) {
        EXPECT_EQ(w.Lauf({{"pfad", "a"}, {"name", "k"}, {"ziel", "z"}}, {}),
                  "Steuerhof nicht erreichbar – arbeite wie bisher (Roadmap-Datei, keine Abstimmung).")
            << w.Name;
    }
}

}  // namespace
}  // namespace orvane::mcp
