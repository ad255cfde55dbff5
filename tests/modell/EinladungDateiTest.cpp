#include "modell/austausch/EinladungDatei.h"

#include <gtest/gtest.h>

#include "tests/attrappen/TempOrdner.h"
#include "modell/ModellJson.h"
#include "modell/austausch/EinladungAnfrage.h"
#include "modell/austausch/EinladungInfo.h"
#include "modell/austausch/EinladungNeu.h"

namespace orvane::modell {

namespace {

// Stands in for the setup program's address rule: https anywhere, http only on this computer.
std::optional<std::string> Pruefe(std::string_view adresse) {
    std::string text(adresse);
    while (!text.empty() && text.back() == '/') text.pop_back();
    if (text.rfind("https://", 0) == 0 || text.rfind("http://localhost", 0) == 0) return text;
    return std::nullopt;
}

std::optional<EinladungDatei> Link(std::string_view link) { return EinladungDatei::AusLink(link, Pruefe); }

}  // namespace

TEST(EinladungDatei, ReadsLinks) {
    struct Fall {
        const char* link;
        const char* dienst;
        const char* code;
    };
    const Fall gut[] = {
        {"https://hof.example/einladung#abc", "https://hof.example", "abc"},
        {"  https://hof.example/x/einladung/#abc  ", "https://hof.example/x", "abc"},
        {"https://hof.example/x/einladung/?a=1#ab%20c", "https://hof.example/x", "ab c"},
        {"https://Hof.Example:443/steuer/hof/einladung#%C3%BCber", "https://hof.example/steuer/hof", "über"},
        {"HTTPS://hof.example:8443/einladung#z%zz", "https://hof.example:8443", "z%zz"},
        {"http://localhost:47811/einladung#k", "http://localhost:47811", "k"},
        // The service address is scheme, host and port: user info (a password) stays out of it.
        {"https://anna:geheim@hof.example/einladung#k", "https://hof.example", "k"},
    };
    for (const auto& f : gut) {
        auto e = Link(f.link);
        ASSERT_TRUE(e) << f.link;
        EXPECT_EQ(e->Dienst, f.dienst) << f.link;
        EXPECT_EQ(e->Code, f.code) << f.link;
    }
    const char* falsch[] = {
        "",
        "   ",
        "https://hof.example/einladung",
        "https://hof.example/einladung#",
        "https://hof.example/Einladung#abc",
        "https://hof.example/meine-einladung#abc",
        "https://hof.example/einladung/x#abc",
        "hof.example/einladung#abc",
        "mailto:einladung#abc",
        "https:///einladung#abc",
        "https://hof.example:99999/einladung#abc",
        "http://anderer.example/einladung#abc",  // refused by the address rule
    };
    for (const char* link : falsch) EXPECT_FALSE(Link(link)) << link;

    EXPECT_TRUE(Link("https://h.example/einladung#" + std::string(100, 'c')));
    EXPECT_FALSE(Link("https://h.example/einladung#" + std::string(101, 'c')));
    EXPECT_EQ(EinladungDatei::KeinLink, "✗ Das ist kein Einladungslink (https://…/einladung#…).");
}

TEST(EinladungDatei, ReadsTheInvitationFile) {
    attrappen::TempOrdner ordner;
    auto gut = ordner.Schreibe("a/einladung.json", "\xEF\xBB\xBF{\"Dienst\":\"https://hof.example/\",\"CODE\":\"c-1\",\"x\":1}");
    auto e = EinladungDatei::Lies(gut, Pruefe);
    ASSERT_TRUE(e);
    EXPECT_EQ(e->Dienst, "https://hof.example");
    EXPECT_EQ(e->Code, "c-1");

    // Exactly 4096 bytes are read, one more is ignored.
    std::string kopf = R"({"dienst":"https://hof.example","code":"c")";
    std::string genau = kopf + std::string(4096 - kopf.size() - 1, ' ') + "}";
    ASSERT_EQ(genau.size(), 4096u);
    EXPECT_TRUE(EinladungDatei::Lies(ordner.Schreibe("genau.json", genau), Pruefe));
    EXPECT_FALSE(EinladungDatei::Lies(ordner.Schreibe("gross.json", genau + " "), Pruefe));

    const std::pair<const char*, const char*> falsch[] = {
        {"http.json", R"({"dienst":"http://anderer.example","code":"c"})"},
        {"leer.json", R"({"dienst":"https://hof.example","code":""})"},
        {"ohne.json", R"({"dienst":"https://hof.example"})"},
        {"lang.json", nullptr},
        {"kaputt.json", R"({"dienst":"https://hof.example",)"},
        {"liste.json", R"([])"},
    };
    for (const auto& [name, inhalt] : falsch) {
        std::string text = inhalt ? inhalt : R"({"dienst":"https://hof.example","code":")" + std::string(101, 'c') + "\"}";
        EXPECT_FALSE(EinladungDatei::Lies(ordner.Schreibe(name, text), Pruefe)) << name;
    }
    EXPECT_FALSE(EinladungDatei::Lies(ordner / "fehlt.json", Pruefe));
    EXPECT_FALSE(EinladungDatei::Lies(ordner.Pfad(), Pruefe));
}

// Invitation codes and links are secrets: logged records show "***", the JSON form carries them.
TEST(EinladungDatei, CodesNeverPrint) {
    EinladungDatei datei{.Dienst = "https://hof.example", .Code = "geheim"};
    EXPECT_EQ(Gedruckt(datei), "EinladungDatei { Dienst = https://hof.example, Code = *** }");
    EXPECT_EQ(ModellJson::Schreibe(datei), R"({"dienst":"https://hof.example","code":"geheim"})");

    EinladungAnfrage anfrage{.Code = "geheim"};
    EXPECT_EQ(Gedruckt(anfrage), "EinladungAnfrage { Code = ***, Rid =  }");
    EXPECT_EQ(ModellJson::Schreibe(anfrage), R"({"code":"geheim","rid":null})");

    EinladungNeu neu{.Id = "5", .Code = "geheim", .Link = "https://hof.example/einladung#geheim"};
    EXPECT_EQ(Gedruckt(neu), "EinladungNeu { Id = 5, Code = ***, Link = *** }");
}

TEST(EinladungDatei, InfoCarriesProjectRights) {
    auto info = ModellJson::Lies<EinladungInfo>(
        R"({"person":"Ulbo","rechner":null,"ablauf":"2026-05-01T10:00:00+02:00",)"
        R"("projekte":[{"projekt":"ulbo/orvane","recht":"Schreiben"},{"projekt":"x","recht":0}],"pakete":[]})");
    EXPECT_EQ(info.Person, "Ulbo");
    EXPECT_FALSE(info.Rechner);
    ASSERT_EQ(info.Projekte->size(), 2u);
    EXPECT_EQ(info.Projekte->at(0).Recht, Recht::Schreiben);
    // Recht has no member 0: the value stays and prints as its number.
    EXPECT_EQ(Gedruckt(info.Projekte->at(1)), "ProjektRecht { Projekt = x, Recht = 0 }");
    EXPECT_EQ(ModellJson::Schreibe(info.Projekte->at(1)), R"({"projekt":"x","recht":0})");
}

}  // namespace orvane::modell
