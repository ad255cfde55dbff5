#include "kunde/AndereKiEinbindung.h"

#include <arpa/inet.h>
#include <gtest/gtest.h>
#include <netinet/in.h>
#include <nlohmann/json.hpp>
#include <sys/socket.h>
#include <unistd.h>

#include <signal.h>
#include <sys/mount.h>
#include <sys/stat.h>
#include <sys/wait.h>

#include <atomic>
#include <cstring>
#include <fstream>
#include <functional>
#include <random>
#include <set>
#include <thread>

#include "plattform/Fehler.h"
#include "plattform/HttpDienst.h"
#include "plattform/Ordner.h"
#include "plattform/Prozess.h"
#include "plattform/Text.h"
#include "tests/attrappen/KleinePlatte.h"
#include "tests/attrappen/TempOrdner.h"

namespace orvane::kunde {

namespace {
using attrappen::TempOrdner;
using E = AndereKiEinbindung;

class EinbindungTest : public ::testing::Test {
protected:
    TempOrdner heim;
    // The backup records of the one writer go to a settings folder of the test's own.
    TempOrdner konfig;
    plattform::Ordner::Umlenkung einstellungen{{.Anwendungsdaten = konfig.Pfad()}};
    const std::string mcp = "/opt/steuerhof/orvane-steuerhof-mcp";

    std::string Lies(const std::string& name) { return TempOrdner::Lies(heim / name); }
};
}  // namespace

TEST(AndereKiEinbindung, RulesBlockAndFixedFolder) {
    EXPECT_EQ(plattform::Text::Laenge(E::Regelblock), 1758u);
    EXPECT_TRUE(E::Regelblock.starts_with("\n<!-- steuerhof:anfang (von der Steuerhof-Einrichtung, wird bei jeder "
                                          "Fassung erneuert) -->\n## Steuerhof und Regeln wie bei Claude\r\n"));
    EXPECT_TRUE(E::Regelblock.ends_with("fragen.\r\n<!-- steuerhof:ende -->\n"));
    EXPECT_NE(E::Regelblock.find("„Claude“"), std::string::npos);

    EXPECT_EQ(E::FesterOrdner("/p/fassungen/1.2.3.4/"), "/p");
    EXPECT_EQ(E::FesterOrdner("/p/fassungen/1.2.3.4"), "/p");
    EXPECT_EQ(E::FesterOrdner("/p/Fassungen/1.0"), "/p/Fassungen/1.0");
    EXPECT_EQ(E::FesterOrdner("/p/bin"), "/p/bin");
    EXPECT_EQ(E::FesterOrdner("/fassungen/1.0"), "/");
}

TEST_F(EinbindungTest, RegistersOnceAndSecondRunWritesNothing) {
    std::filesystem::create_directories(heim / ".gemini/antigravity");
    std::filesystem::create_directories(heim / ".gemini/config");
    heim.Schreibe(".codex/config.toml", "model = \"gpt-5\"");
    auto erste = E::Eintragen(heim.Pfad(), mcp, 47811);
    std::vector<std::string> erwartet{(heim / ".gemini/config/mcp_config.json").string(),
                                      (heim / ".gemini/GEMINI.md").string(),
                                      (heim / ".gemini/config/GEMINI.md").string(),
                                      (heim / ".codex/config.toml").string(), (heim / ".codex/AGENTS.md").string()};
    EXPECT_EQ(erste, erwartet);
    EXPECT_EQ(Lies(".gemini/config/mcp_config.json"),
              "{\n  \"mcpServers\": {\n    \"steuerhof\": {\n      \"command\": \"" + mcp +
                  "\",\n      \"args\": [\n        \"--art\",\n        \"gemini\"\n      ]\n    }\n  }\n}\n");
    // A missing instruction file holds only the block, so it begins with an empty line.
    EXPECT_EQ(Lies(".gemini/GEMINI.md"), E::Regelblock);
    EXPECT_EQ(Lies(".codex/config.toml"),
              "# steuerhof:anfang (Steuerhof)\n"
              R"(notify = ["curl", "-s", "-m", "1", "--noproxy", "127.0.0.1", "-H", "Content-Type: application/json", "http://127.0.0.1:47811/hook/codex/notify", "--data-binary"])"
              "\n# steuerhof:ende\nmodel = \"gpt-5\"\n\n# steuerhof:anfang (Steuerhof)\n[mcp_servers.steuerhof]\n"
              "command = '" + mcp + "'\nargs = [\"--art\", \"codex\"]\n# steuerhof:ende\n");
    EXPECT_TRUE(E::Eintragen(heim.Pfad(), mcp, 47811).empty());
    // A new port replaces the block instead of adding one.
    auto dritte = E::Eintragen(heim.Pfad(), mcp, 5000);
    EXPECT_EQ(dritte, std::vector<std::string>{(heim / ".codex/config.toml").string()});
    auto toml = Lies(".codex/config.toml");
    EXPECT_NE(toml.find("127.0.0.1:5000/"), std::string::npos);
    EXPECT_EQ(toml.find("47811"), std::string::npos);
}

// A proxy as a system account runs one: it refuses whatever it is asked to forward.
class AblehnenderProxy {
public:
    AblehnenderProxy() : fd_(::socket(AF_INET, SOCK_STREAM | SOCK_CLOEXEC, 0)) {
        sockaddr_in a{};
        a.sin_family = AF_INET;
        a.sin_addr.s_addr = htonl(INADDR_LOOPBACK);
        socklen_t laenge = sizeof a;
        ::bind(fd_, reinterpret_cast<sockaddr*>(&a), sizeof a);
        ::listen(fd_, 16);
        ::getsockname(fd_, reinterpret_cast<sockaddr*>(&a), &laenge);
        port_ = ntohs(a.sin_port);
        faden_ = std::thread([this] {
            for (int fd; (fd = ::accept(fd_, nullptr, nullptr)) >= 0;) {
                ++gefragt_;
                char puffer[4096];
                (void)::recv(fd, puffer, sizeof puffer, 0);
                const std::string_view nein = "HTTP/1.1 403 Forbidden\r\nContent-Length: 0\r\nConnection: close\r\n\r\n";
                (void)::send(fd, nein.data(), nein.size(), MSG_NOSIGNAL);
                ::close(fd);
            }
        });
    }
    ~AblehnenderProxy() {
        ::shutdown(fd_, SHUT_RDWR);
        faden_.join();
        ::close(fd_);
    }
    std::string Adresse() const { return "http://127.0.0.1:" + std::to_string(port_); }
    int Gefragt() const { return gefragt_; }

private:
    int fd_;
    std::uint16_t port_ = 0;
    std::atomic<int> gefragt_{0};
    std::thread faden_;
};

TEST(AndereKiEinbindung, TheNotifyLineReachesTheHelperWhateverProxyTheEnvironmentNames) {
    plattform::HttpDienst helfer;
    std::atomic<int> bekommen{0};
    helfer.Route("POST", "/hook/codex/notify", [&](const plattform::HttpDienstAnfrage& a) {
        if (a.Inhalt == R"({"type":"agent-turn-complete"})") ++bekommen;
        return plattform::HttpDienstAntwort::Json("{}");
    });
    helfer.NurEigenesKonto();
    helfer.Starte();
    AblehnenderProxy proxy;

    // The command as Codex runs it: the TOML array, with the event appended.
    const auto text = E::CodexEintragen("", "/mcp", helfer.Port());
    const auto anfang = text.find("notify = ") + 9;
    auto befehl = nlohmann::json::parse(text.substr(anfang, text.find('\n', anfang) - anfang)).get<std::vector<std::string>>();
    befehl.push_back(R"({"type":"agent-turn-complete"})");
    plattform::ProzessAufruf aufruf{.Programm = befehl.front(),
                                    .Argumente = std::vector<std::string>(befehl.begin() + 1, befehl.end())};
    for (const char* name : {"http_proxy", "HTTP_PROXY", "ALL_PROXY", "all_proxy"}) aufruf.Umgebung[name] = proxy.Adresse();
    for (const char* name : {"no_proxy", "NO_PROXY"}) aufruf.Umgebung[name] = std::nullopt;
    const auto ergebnis = plattform::Prozess::Laufe(aufruf);
    EXPECT_EQ(ergebnis.Code, 0) << ergebnis.Fehler;
    EXPECT_EQ(ergebnis.Ausgabe, "{}");
    EXPECT_EQ(bekommen.load(), 1);
    EXPECT_EQ(proxy.Gefragt(), 0);
}

TEST_F(EinbindungTest, RulesBlockReplacesOldBlocks) {
    struct Fall {
        std::string Vorher;
        std::string Nachher;
    };
    const std::string alt = "<!-- steuerhof:anfang alt -->\nalter Text\r\n<!-- steuerhof:ende -->\n";
    const std::string altHash = "# steuerhof:anfang\nalt\n# steuerhof:ende x\n";
    std::vector<Fall> faelle = {
        {"Eigenes\n\n" + alt, "Eigenes\n" + E::Regelblock},
        // The line feed in front of a start marker belongs to the block.
        {"Eigenes\n" + altHash + "mehr", "Eigenesmehr\n" + E::Regelblock},
        {"Eigenes", "Eigenes\n" + E::Regelblock},
        // An end marker on an unterminated last line ends its block too, else the line feed this
        // edit appends would make it one on the next run.
        {"Eigenes\n" + alt.substr(0, alt.size() - 1), "Eigenes\n" + E::Regelblock},
    };
    for (const auto& fall : faelle) {
        auto datei = heim.Schreibe("r.md", fall.Vorher);
        E::Geschrieben geschrieben;
        E::Regeln(datei, true, geschrieben);
        EXPECT_EQ(TempOrdner::Lies(datei), fall.Nachher) << fall.Vorher;
        EXPECT_EQ(geschrieben.size(), 1u);
    }
    // The removing form: the rest stays, an emptied file goes.
    auto datei = heim.Schreibe("r.md", "Eigenes\n" + E::Regelblock);
    E::Geschrieben geschrieben;
    E::Regeln(datei, false, geschrieben);
    EXPECT_EQ(TempOrdner::Lies(datei), "Eigenes\n");
    datei = heim.Schreibe("r.md", E::Regelblock);
    E::Regeln(datei, false, geschrieben);
    EXPECT_FALSE(std::filesystem::exists(datei));
    E::Regeln(datei, false, geschrieben);
    EXPECT_EQ(geschrieben.size(), 2u);
}

TEST_F(EinbindungTest, CodexKeepsTheUsersOwnEntries) {
    EXPECT_EQ(E::CodexEintragen("notify = [\"x\"]\n[mcp_servers.steuerhof]\ncommand = 'y'\n", mcp, 1),
              "notify = [\"x\"]\n[mcp_servers.steuerhof]\ncommand = 'y'\n");
    // A path with a quote goes as a basic string.
    auto text = E::CodexEintragen("", "/o'brien/mcp\\x", 1);
    EXPECT_NE(text.find("command = \"/o'brien/mcp\\\\x\"\n"), std::string::npos) << text;
    EXPECT_EQ(E::TomlText("/a b/c"), "'/a b/c'");
    // Invalid UTF-8 in front of an old block: the block is still found, the edit stays idempotent.
    auto kaputt = E::CodexEintragen("x = 1\n\x80\xff# steuerhof:anfang\nnotify = 1\n# steuerhof:ende\n", mcp, 1);
    EXPECT_EQ(E::CodexEintragen(kaputt, mcp, 1), kaputt);
    EXPECT_EQ(kaputt.find("notify = 1"), std::string::npos);
    // A start marker whose end line was lost keeps the user's lines below it on every later run.
    auto verwaist = E::CodexEintragen("# steuerhof:anfang (Steuerhof)\nnotify = [\"eigen\"]\nmodel = 1\n", mcp, 1);
    EXPECT_EQ(E::CodexEintragen(verwaist, mcp, 1), verwaist);
    EXPECT_NE(verwaist.find("model = 1"), std::string::npos);
    // Removing the inner block brings the orphaned start marker next to the orphaned end marker:
    // that pair is a block too, already on the first run, so the second changes nothing.
    const std::string verschachtelt =
        "a = 1\n# steuerhof:anfang\nb = 2\n# steuerhof:anfang\nalt\n# steuerhof:ende\nc = 3\n# steuerhof:ende\nd = 4\n";
    auto einmal = E::CodexEintragen(verschachtelt, mcp, 1);
    EXPECT_EQ(E::CodexEintragen(einmal, mcp, 1), einmal);
    EXPECT_NE(einmal.find("a = 1d = 4\n"), std::string::npos) << einmal;
    const std::string offen = E::CodexEintragen("x = 1\n# steuerhof:anfang\nnotify = 1\n# steuerhof:ende", mcp, 1);
    EXPECT_EQ(E::CodexEintragen(offen, mcp, 1), offen);
    EXPECT_EQ(offen.find("notify = 1"), std::string::npos);
    EXPECT_EQ(E::TomlText("/a\nb\""), "\"/a\\u000Ab\\\"\"");

    // No config.toml: it is not created.
    std::filesystem::create_directories(heim / ".codex");
    auto geschrieben = E::Eintragen(heim.Pfad(), mcp, 1);
    EXPECT_EQ(geschrieben, std::vector<std::string>{(heim / ".codex/AGENTS.md").string()});
    EXPECT_FALSE(std::filesystem::exists(heim / ".codex/config.toml"));
}

TEST_F(EinbindungTest, GeminiSettingsLoseOldHooksAndServer) {
    heim.Schreibe(".gemini/settings.json", R"({
  // by hand
  "theme": "dunkel",
  "mcpServers": {"steuerhof": {"command": "alt"}, "andere": {}},
  "hooks": {
    "BeforeTool": [{"hooks": [{"command": "curl http://127.0.0.1:47811/hook/gemini/vor"}]}],
    "AfterTool": [{"hooks": [{"command": "curl /hook/gemini/nach"}]}, {"hooks": [{"command": "eigen"}]}, 5],
    "Leer": [],
    "Text": "bleibt",
  },
})");
    auto geschrieben = E::Eintragen(heim.Pfad(), mcp, 1);
    ASSERT_EQ(geschrieben.front(), (heim / ".gemini/settings.json").string());
    EXPECT_EQ(Lies(".gemini/settings.json"),
              "{\n  \"theme\": \"dunkel\",\n  \"mcpServers\": {\n    \"andere\": {}\n  },\n  \"hooks\": {\n"
              "    \"AfterTool\": [\n      {\n        \"hooks\": [\n          {\n            \"command\": \"eigen\"\n"
              "          }\n        ]\n      },\n      5\n    ],\n    \"Text\": \"bleibt\"\n  }\n}\n");
    // Neither Antigravity file nor folder: no mcp_config.json.
    EXPECT_FALSE(std::filesystem::exists(heim / ".gemini/config/mcp_config.json"));
    EXPECT_TRUE(E::AntigravityDateien(heim / ".gemini").empty());

    // Only formatting differs from the edited form: not rewritten.
    heim.Schreibe(".gemini/settings.json", R"({"a": "ä",  "mcpServers": {}})");
    EXPECT_TRUE(E::Eintragen(heim.Pfad(), mcp, 1).empty());
    EXPECT_EQ(Lies(".gemini/settings.json"), R"({"a": "ä",  "mcpServers": {}})");

    // A root that is no object is a JSON error, raised once the other files are written.
    heim.Schreibe(".gemini/settings.json", "[1]");
    std::filesystem::remove(heim / ".gemini/GEMINI.md");
    EXPECT_THROW(E::Eintragen(heim.Pfad(), mcp, 1), plattform::JsonFehler);
    EXPECT_TRUE(std::filesystem::exists(heim / ".gemini/GEMINI.md"));
}

TEST(AndereKiEinbindung, ServerEntryReplacesWhatStoodThere) {
    auto wurzel = plattform::JsonWert::parse(R"({"mcpServers": 5})");
    E::ServerSetzen(wurzel, "/m", "gemini");
    EXPECT_EQ(wurzel.dump(), R"({"mcpServers":{"steuerhof":{"command":"/m","args":["--art","gemini"]}}})");
    E::ServerEntfernen(wurzel);
    EXPECT_EQ(wurzel.dump(), R"({"mcpServers":{}})");
}

TEST_F(EinbindungTest, RemovalTakesOnlyWhatWasEntered) {
    // Nothing configured: nothing listed, nothing created.
    EXPECT_TRUE(E::Austragen(heim.Pfad()).empty());
    EXPECT_FALSE(std::filesystem::exists(heim / ".gemini"));
    EXPECT_FALSE(std::filesystem::exists(heim / ".codex"));

    heim.Schreibe(".gemini/settings.json", R"({
  // by hand
  "mcpServers": {"steuerhof": {"command": "m", "args": []}},
  "hooks": {
    "BeforeTool": [{"hooks": [{"command": "eigen"}, {"command": "curl /hook/gemini/vor"}]}, {"hooks": [{"command": 7}]}],
    "AfterTool": [{"hooks": [null, {"command": "curl /hook/gemini/nach"}]}],
  },
})");
    heim.Schreibe(".gemini/config/mcp_config.json", R"({"mcpServers": {"andere": {}}})");
    heim.Schreibe(".gemini/antigravity/mcp_config.json", R"({"mcpServers": {"steuerhof": {}, "andere": {}}})");
    heim.Schreibe(".gemini/GEMINI.md", E::Regelblock);
    heim.Schreibe(".gemini/config/GEMINI.md", "eigen\n" + E::Regelblock + "mehr\n");
    heim.Schreibe(".codex/config.toml", "# steuerhof:anfang (Steuerhof)\nnotify = []\n# steuerhof:ende\nmodel = 1\n"
                                        "\n# steuerhof:anfang (Steuerhof)\n[mcp_servers.steuerhof]\n# steuerhof:ende");
    heim.Schreibe(".codex/AGENTS.md", "nur eigen\n");

    auto geaendert = E::Austragen(heim.Pfad());
    std::vector<std::string> erwartet{(heim / ".gemini/settings.json").string(),
                                      (heim / ".gemini/antigravity/mcp_config.json").string(),
                                      (heim / ".gemini/GEMINI.md").string(),
                                      (heim / ".gemini/config/GEMINI.md").string(),
                                      (heim / ".codex/config.toml").string()};
    EXPECT_EQ(geaendert, erwartet);
    // The emptied "mcpServers" stays; the entry holding a helper hook goes whole, with its event.
    EXPECT_EQ(plattform::JsonWert::parse(Lies(".gemini/settings.json")),
              plattform::JsonWert::parse(R"({"mcpServers": {}, "hooks": {"BeforeTool": [{"hooks": [{"command": 7}]}]}})"));
    EXPECT_EQ(Lies(".gemini/config/mcp_config.json"), R"({"mcpServers": {"andere": {}}})");
    EXPECT_FALSE(std::filesystem::exists(heim / ".gemini/GEMINI.md"));
    EXPECT_EQ(Lies(".gemini/config/GEMINI.md"), "eigen\nmehr\n");
    // The second block's end line has no line feed: it stays.
    EXPECT_EQ(Lies(".codex/config.toml"),
              "model = 1\n\n# steuerhof:anfang (Steuerhof)\n[mcp_servers.steuerhof]\n# steuerhof:ende");
    EXPECT_EQ(Lies(".codex/AGENTS.md"), "nur eigen\n");

    EXPECT_TRUE(E::Austragen(heim.Pfad()).empty());

    // A file that is not JSON ends the removal there; the files before it stay changed.
    heim.Schreibe(".gemini/settings.json", R"({"mcpServers": {"steuerhof": {}}})");
    heim.Schreibe(".gemini/config/mcp_config.json", "{kaputt");
    heim.Schreibe(".codex/AGENTS.md", E::Regelblock);
    EXPECT_THROW(E::Austragen(heim.Pfad()), plattform::JsonFehler);
    EXPECT_EQ(plattform::JsonWert::parse(Lies(".gemini/settings.json")), plattform::JsonWert::parse(R"({"mcpServers": {}})"));
    EXPECT_EQ(Lies(".codex/AGENTS.md"), E::Regelblock);
}

namespace {

// The user's own config.toml: lines of their own, some kilobytes of them.
std::string EigeneZeilen(std::size_t bytes) {
    std::string text;
    for (int i = 0; text.size() < bytes; ++i) text += "# eigene Zeile " + std::to_string(i) + "\n";
    return text;
}

}  // namespace

// The user's config.toml on a file system that is full, out of inodes or read-only: the start's
// edit fails naming the system's cause and leaves every byte as it was, no temporary file stays,
// and once the trouble is gone the next start completes the edit.
TEST_F(EinbindungTest, AFullOrReadOnlyDiskLeavesTheUsersConfigWholeAndTheNextStartCompletes) {
    const auto codex = heim / ".codex";
    std::filesystem::create_directories(codex);
    const auto eigen = EigeneZeilen(8000);
    // A file of inodes: each one takes one until none is left.
    const auto ohneInodes = [&] {
        for (int i = 0;; ++i)
            if (::mknod((codex / ("inode" + std::to_string(i))).c_str(), S_IFREG | 0600, 0) != 0) break;
    };
    const auto nurLesen = [&] { ::mount(nullptr, codex.c_str(), nullptr, MS_REMOUNT | MS_RDONLY, nullptr); };
    struct Fall {
        const char* Name;
        const char* Optionen;
        std::function<void()> Stoeren, Beheben;
        int Nummer;
    };
    const std::vector<Fall> faelle{
        {"voll", "size=64k", [&] { attrappen::Fuelle(codex / "fueller"); },
         [&] { std::filesystem::remove(codex / "fueller"); }, ENOSPC},
        {"ohne Inodes", "nr_inodes=16", ohneInodes,
         [&] {
             for (int i = 0; std::filesystem::remove(codex / ("inode" + std::to_string(i))); ++i) {
             }
         },
         ENOSPC},
        {"nur lesbar", "size=1m", nurLesen,
         [&] { ::mount(nullptr, codex.c_str(), nullptr, MS_REMOUNT, nullptr); }, EROFS},
    };
    for (const auto& fall : faelle) {
        SCOPED_TRACE(fall.Name);
        const auto bericht = attrappen::AufKleinerPlatte(codex, fall.Optionen, [&] {
            std::ofstream(codex / "config.toml", std::ios::binary) << eigen;
            fall.Stoeren();
            std::string aus;
            try {
                E::Eintragen(heim.Pfad(), mcp, 1);
                aus = "geschrieben";
            } catch (const plattform::EinAusgabeFehler& f) {
                aus = std::string(f.what()).find(std::strerror(fall.Nummer)) != std::string::npos ? "Grund genannt"
                                                                                                   : f.what();
            }
            aus += TempOrdner::Lies(codex / "config.toml") == eigen ? "|gleich" : "|verändert";
            fall.Beheben();
            E::Eintragen(heim.Pfad(), mcp, 1);
            aus += TempOrdner::Lies(codex / "config.toml") == E::CodexEintragen(eigen, mcp, 1) ? "|vollständig"
                                                                                               : "|unvollständig";
            std::set<std::string> namen;
            for (const auto& eintrag : std::filesystem::directory_iterator(codex)) namen.insert(eintrag.path().filename());
            for (const auto& name : namen) aus += "|" + name;
            return aus;
        });
        if (!bericht) GTEST_SKIP() << "Kein eigener Mount-Namensraum (nur als root).";
        // Without inodes config.toml is written in place all the same; only the new AGENTS.md
        // needs one.
        EXPECT_EQ(*bericht, std::string("Grund genannt|") + (fall.Nummer == ENOSPC && fall.Optionen[0] == 'n'
                                                                  ? "verändert"
                                                                  : "gleich") +
                                "|vollständig|AGENTS.md|config.toml");
    }
}

// One file that cannot be edited keeps none of the others from being edited, and every failure
// names its file.
TEST_F(EinbindungTest, OneFailingFileKeepsNoneOfTheOthersFromBeingWritten) {
    const auto toml = heim.Schreibe(".codex/config.toml", "model = \"x\"\n");
    // Set read-only by its user: not even a program run as root rewrites it.
    ASSERT_EQ(::chmod(toml.c_str(), 0444), 0);
    heim.Schreibe(".gemini/settings.json", "{ kaputt");
    std::vector<std::exception_ptr> fehler;
    const auto geschrieben = E::Eintragen(heim.Pfad(), mcp, 47811, fehler);
    EXPECT_EQ(geschrieben, (E::Geschrieben{(heim / ".gemini/GEMINI.md").string(), (heim / ".codex/AGENTS.md").string()}));
    ASSERT_EQ(fehler.size(), 2u);
    const auto text = [](const std::exception_ptr& f) {
        try {
            std::rethrow_exception(f);
        } catch (const std::exception& e) {
            return std::string(e.what());
        }
    };
    EXPECT_NE(text(fehler[0]).find((heim / ".gemini/settings.json").string()), std::string::npos) << text(fehler[0]);
    EXPECT_NE(text(fehler[1]).find((heim / ".codex/config.toml").string()), std::string::npos) << text(fehler[1]);
    EXPECT_NE(text(fehler[1]).find("Modus 0444"), std::string::npos) << text(fehler[1]);
    EXPECT_EQ(Lies(".codex/config.toml"), "model = \"x\"\n");
    EXPECT_EQ(Lies(".codex/AGENTS.md"), E::Regelblock);
}

// The helper killed at any moment of its start's edit: the user's config.toml, a link into the
// user's dotfiles, stays a link with its mode, and the file behind it holds the old text or a new
// one whole, never an empty or cut one.
TEST_F(EinbindungTest, KilledDuringTheEditTheConfigIsOldOrNewAndStaysALink) {
    const auto codex = heim / ".codex";
    std::filesystem::create_directories(codex);
    const auto eigen = EigeneZeilen(400000);
    const auto datei = heim.Schreibe("dotfiles/config.toml", eigen);
    ASSERT_EQ(::chmod(datei.c_str(), 0640), 0);
    std::filesystem::create_symlink("../dotfiles/config.toml", codex / "config.toml");
    // The edit alternates between two ports, so every run rewrites the file.
    const std::set<std::string> ganz{eigen, E::CodexEintragen(eigen, mcp, 1), E::CodexEintragen(eigen, mcp, 2)};
    std::mt19937 zufall(145);
    for (int runde = 0; runde < 40; ++runde) {
        const pid_t kind = ::fork();
        ASSERT_GE(kind, 0);
        if (kind == 0) {
            for (int port = 1;; port = 3 - port) {
                try {
                    E::Eintragen(heim.Pfad(), mcp, port);
                } catch (...) {
                }
            }
        }
        std::this_thread::sleep_for(std::chrono::microseconds(std::uniform_int_distribution<>(1000, 20000)(zufall)));
        ::kill(kind, SIGKILL);
        ::waitpid(kind, nullptr, 0);
        ASSERT_TRUE(std::filesystem::is_symlink(codex / "config.toml")) << "Runde " << runde;
        const auto text = TempOrdner::Lies(datei);
        ASSERT_TRUE(ganz.count(text)) << "Runde " << runde << ": " << text.size() << " Bytes";
        struct stat info {};
        ASSERT_EQ(::stat(datei.c_str(), &info), 0);
        ASSERT_EQ(info.st_mode & 07777, 0640u) << "Runde " << runde;
    }
}

}  // namespace orvane::kunde
