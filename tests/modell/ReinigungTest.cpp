#include "modell/bau/Reinigung.h"

#include <gtest/gtest.h>

#include "modell/ModellJson.h"
#include "modell/bau/Bauvorschriften.h"

namespace orvane::modell {

using namespace std::chrono_literals;
using plattform::Dauer;

namespace {

Reinigungsziel Ordner(const std::string& pfad) { return {.Art = "ordner", .Pfad = pfad}; }

ReinigungsEingabe MitZielen(std::vector<std::optional<Reinigungsziel>> ziele) {
    return {.Ziele = ListeVon(std::move(ziele))};
}

}  // namespace

TEST(Reinigung, ChecksOrders) {
    std::vector<std::optional<Reinigungsziel>> hundert(100, Ordner("/tmp/x"));
    auto hunderteins = hundert;
    hunderteins.push_back(Ordner("/tmp/y"));
    EXPECT_EQ(Reinigung::Pruefe(MitZielen(hundert)), std::nullopt);
    EXPECT_EQ(Reinigung::Pruefe(MitZielen(hunderteins)), "Höchstens 100 Ziele je Auftrag.");
    EXPECT_EQ(Reinigung::Pruefe(MitZielen({})), "Keine Ziele.");
    EXPECT_EQ(Reinigung::Pruefe(ReinigungsEingabe{}), "Keine Ziele.");
    EXPECT_EQ(Reinigung::Pruefe(MitZielen({Ordner("/a/b"), Ordner("/a/c"), std::nullopt})), "Ziel 3: leer.");
}

TEST(Reinigung, ChecksTargets) {
    struct Fall {
        Reinigungsziel ziel;
        std::optional<std::string> fehler;
    };
    const std::string art = "Art muss worktree, zweig, ordner oder datei sein.";
    const std::string pfad = "Pfad fehlt oder ist nicht absolut.";
    const std::string zweig = "Zweig fehlt, ist ungültig oder geschützt (main).";
    const Fall faelle[] = {
        {{.Art = "Zweig", .Zweig = "x"}, art},
        {{.Art = "zweig", .Pfad = "", .Zweig = "x"}, "Ein Zweig hat keinen Pfad."},
        {{.Art = "zweig", .Zweig = "claude/abc/x"}, std::nullopt},
        {{.Art = "zweig"}, zweig},
        {{.Art = "datei", .Pfad = "D:/a/../b"}, pfad},
        {{.Art = "datei", .Pfad = "D:\\a\\b"}, std::nullopt},
        {{.Art = "datei", .Pfad = "a/b"}, pfad},
        {{.Art = "ordner", .Pfad = "/a", .Zweig = "x"}, "Ordner und Dateien haben keinen Zweig."},
        {{.Art = "worktree", .Pfad = "C:/wt/x", .Zweig = "Master"}, zweig},
        {{.Art = "worktree", .Pfad = "C:/wt/x", .Zweig = "head"}, zweig},
        {{.Art = "worktree", .Pfad = "C:/wt/x"}, std::nullopt},
        {{.Art = "worktree", .Pfad = "/wt/x", .Zweig = std::string(200, 'z')}, std::nullopt},
        {{.Art = "worktree", .Pfad = "/wt/x", .Zweig = std::string(201, 'z')}, zweig},
        {{.Art = "worktree", .Pfad = "/wt/x", .Zweig = "-x"}, zweig},
    };
    for (const auto& fall : faelle) EXPECT_EQ(Reinigung::ZielFehler(fall.ziel), fall.fehler) << Gedruckt(fall.ziel);
}

TEST(Reinigung, AbsolutePaths) {
    struct Fall {
        std::optional<std::string> pfad;
        bool absolut;
    };
    const Fall faelle[] = {
        {"/a", true},          {"C:/", true},        {"c:\\x", true},      {"/", false},
        {"C:", false},         {"C:x", false},       {"\\\\srv\\x", false}, {"a/b", false},
        {"/a/./b", false},     {"/a/../b", false},   {"/a/..b", true},     {"/a\tb", false},
        {"/a\xC2\x85", false},  // NEL, a control character
        {std::string(1000, '/'), true},          {"/" + std::string(1000, 'a'), false},
        {std::nullopt, false},
    };
    for (const auto& fall : faelle)
        EXPECT_EQ(Reinigung::IstAbsolut(fall.pfad), fall.absolut) << fall.pfad.value_or("<null>");
    EXPECT_EQ(Reinigung::Teile("C:/Arbeit\\x//"), (std::vector<std::string>{"C:", "Arbeit", "x"}));
    EXPECT_TRUE(Reinigung::Teile("/").empty());
}

TEST(Reinigung, BelowFollowsTheFileSystemsLetterCase) {
    struct Fall {
        const char* innen;
        const char* aussen;
        bool unter;
    };
    const Fall faelle[] = {
        {"c:/a/b", "C:/A/", true},
        {"c:/a", "c:/a/", false},
        {"c:/arbeit2", "c:/arbeit", false},
        {"/x", "/", true},
        {"/", "/", false},
        {"c:/x", "/", false},
        {"C:\\A\\B", "c:/a", true},
        {"/srv/arbeit/x", "/srv/arbeit", true},
    };
    for (const auto& fall : faelle)
        EXPECT_EQ(Reinigung::Unter(fall.innen, fall.aussen), fall.unter) << fall.innen << " " << fall.aussen;
    EXPECT_EQ(Reinigung::Norm("C:\\Arbeit\\"), "c:/arbeit");
    EXPECT_EQ(Reinigung::Norm("///"), "/");
    if (Bauvorschriften::EigenesSystem() == "linux") {
        // Two different folders on a case-sensitive file system.
        EXPECT_FALSE(Reinigung::Unter("/srv/Arbeit/x", "/srv/arbeit"));
        EXPECT_EQ(Reinigung::Norm("/srv/Arbeit/"), "/srv/Arbeit");
        EXPECT_EQ(Reinigung::Schutz("/srv/Arbeit/x", {"/srv/arbeit"}, {}, false)->substr(0, 34),
                  "Liegt ausserhalb der erlaubten Wur");
        EXPECT_EQ(Reinigung::Schutz("/srv/arbeit/x", {"/srv/arbeit"}, {"/srv/arbeit/X"}, false), std::nullopt);
    }
}

TEST(Reinigung, Protection) {
    const std::string aussen =
        "Liegt ausserhalb der erlaubten Wurzeln; als Testordner anmelden: leere Datei .steuerhof-reinigen hineinlegen.";
    const std::string wurzel = "Die Wurzel eines Laufwerks wird nie gereinigt.";
    const std::vector<std::string> wurzeln{"C:/Temp", "/tmp"};
    const std::vector<std::string> checkouts{"C:/Arbeit/Projekt"};
    struct Fall {
        const char* ziel;
        bool marke;
        std::optional<std::string> grund;
    };
    const Fall faelle[] = {
        {"tmp/x", false, "Pfad ist nicht absolut."},
        {"C:/", true, wurzel},
        {"/home", true, wurzel},
        {"C:/tmp/ORVANE-WT-QOV-ANSICHT/x", true, "Geschützter Ordner (QOV-Ansicht von Ulbo)."},
        {"c:/arbeit/projekt/", true, "Das ist ein Haupt-Checkout – nie."},
        {"C:/Arbeit", true, "Enthält den Checkout C:/Arbeit/Projekt – nie."},
        {"C:/Arbeit/Projekt/bin", false, aussen},
        {"C:/Arbeit/Projekt/bin", true, std::nullopt},
        {"C:/Temp", false, aussen},  // a root itself is not below it
        {"C:/Temp", true, std::nullopt},
        {"c:/temp/alt", false, std::nullopt},
        {"/tmp/steuerhof-ki-1", false, std::nullopt},
        {"/var/tmp/x", false, aussen},
    };
    for (const auto& fall : faelle)
        EXPECT_EQ(Reinigung::Schutz(fall.ziel, wurzeln, checkouts, fall.marke), fall.grund) << fall.ziel;
}

TEST(Reinigung, Ownership) {
    const std::vector<ReinigungsChat> chats{
        {.Sitzung = "0000aaaa-beendet", .Aktiv = false, .Zweig = "feature/x", .Rechner = "pc1"},
        {.Sitzung = "abcdef12-3456", .Aktiv = true, .Ordner = "C:/wt/Projekt-abc", .Zweig = "claude/abcdef12/x",
         .Rechner = "pc2"},
        {.Sitzung = "99999999-aaaa", .Aktiv = true, .Ordner = "/srv/wt/b/sub", .Zweig = "feature/y", .Rechner = "?"},
    };
    const std::string besitz2 = "gehört Chat abcdef12 (pc2), der noch aktiv ist – nie anfassen.";
    const std::string besitz3 = "gehört Chat 99999999 (?), der noch aktiv ist – nie anfassen.";
    struct Fall {
        Reinigungsziel ziel;
        std::optional<std::string> sitzung;
        std::optional<std::string> grund;
    };
    const Fall faelle[] = {
        {{.Art = "zweig", .Zweig = "claude/ABCDEF12/other"}, std::nullopt, besitz2},
        {{.Art = "zweig", .Zweig = "claude/ABCDEF12/other"}, "abcdef12-3456", std::nullopt},
        {{.Art = "zweig", .Zweig = "claude/ABCDEF12/other"}, "", besitz2},
        {{.Art = "zweig", .Zweig = "claude/abcde/x"}, std::nullopt, std::nullopt},  // prefix too short
        {{.Art = "zweig", .Zweig = "feature/y"}, std::nullopt, besitz3},
        {{.Art = "zweig", .Zweig = "feature/x"}, std::nullopt, std::nullopt},  // its chat has ended
        {{.Art = "zweig", .Zweig = "Feature/y"}, std::nullopt, std::nullopt},
        {{.Art = "worktree", .Pfad = "c:/WT/projekt-ABC/"}, std::nullopt, besitz2},
        {{.Art = "ordner", .Pfad = "/srv/wt/b"}, std::nullopt, besitz3},  // the chat's folder lies below
        {{.Art = "ordner", .Pfad = "/srv/wt/b/sub/tief"}, std::nullopt, std::nullopt},
        {{.Art = "ordner", .Pfad = ""}, std::nullopt, std::nullopt},
    };
    for (const auto& fall : faelle)
        EXPECT_EQ(Reinigung::Besitz(fall.ziel, chats, fall.sitzung), fall.grund) << Gedruckt(fall.ziel);

    // A list that could not be read protects every target.
    EXPECT_EQ(Reinigung::Besitz(Ordner("/tmp/x"), std::optional<std::vector<ReinigungsChat>>(), std::nullopt),
              "Die Chatliste des Projekts liess sich nicht lesen – nie anfassen.");
    EXPECT_EQ(Reinigung::Besitz(Ordner("/tmp/x"), std::optional(std::vector<ReinigungsChat>{}), std::nullopt),
              std::nullopt);
}

TEST(Reinigung, ChatList) {
    auto chats = Reinigung::ChatsAusJson(
        R"([null,{"zustand":"beendet","chat":{"sitzungsId":"abcdefghijk","ordner":"/wt/a","zweig":"f/a","rechner":"pc1"}},)"
        R"({"zustand":"Beendet","chat":{"sitzungsId":"s2","ordner":7}},)"
        R"({"chat":{"sitzungsId":"s3","rechner":null}},{"zustand":"Aktiv","chat":"kein Objekt"},)"
        R"({"zustand":"Aktiv","chat":{"sitzungsId":""}},{"zustand":"Aktiv","Chat":{"sitzungsId":"s4"}}])");
    ASSERT_TRUE(chats);
    ASSERT_EQ(chats->size(), 3u);
    EXPECT_EQ((*chats)[0], (ReinigungsChat{.Sitzung = "abcdefghijk", .Aktiv = true, .Ordner = "/wt/a", .Zweig = "f/a",
                                           .Rechner = "pc1"}));
    EXPECT_EQ(Gedruckt((*chats)[0]),
              "ReinigungsChat { Sitzung = abcdefghijk, Aktiv = True, Ordner = /wt/a, Zweig = f/a, Rechner = pc1, "
              "Kurz = abcdefgh }");
    EXPECT_FALSE((*chats)[1].Aktiv);
    EXPECT_EQ((*chats)[1].Ordner, std::nullopt);
    EXPECT_EQ((*chats)[1].Rechner, "?");
    EXPECT_TRUE((*chats)[2].Aktiv);
    EXPECT_EQ((*chats)[2].Rechner, "?");

    ASSERT_TRUE(Reinigung::ChatsAusJson("[]"));
    EXPECT_TRUE(Reinigung::ChatsAusJson("[]")->empty());
    // Whatever cannot be read as the list is no list at all, never "no chats".
    for (std::optional<std::string> kaputt : {std::optional<std::string>("kein JSON"), std::optional<std::string>("{}"),
                                              std::optional<std::string>("[1]"), std::optional<std::string>("[[]]"),
                                              std::optional<std::string>(" "), std::optional<std::string>()})
        EXPECT_EQ(Reinigung::ChatsAusJson(kaputt), std::nullopt) << kaputt.value_or("<null>");
}

TEST(Reinigung, ReadsInputs) {
    auto eingabe = Reinigung::Lies(
        R"({"ziele":[{"art":"zweig","zweig":"claude/abc/x","nurInMain":false},{"art":"ordner","pfad":"/tmp/x"}],)"
        R"("sitzung":"s1"})");
    ASSERT_TRUE(eingabe);
    ASSERT_EQ(eingabe->Ziele->size(), 2u);
    EXPECT_FALSE((*eingabe->Ziele)[0]->NurInMain);
    EXPECT_TRUE((*eingabe->Ziele)[1]->NurInMain);  // the default when missing
    EXPECT_EQ(ModellJson::Schreibe(*eingabe),
              R"({"ziele":[{"art":"zweig","pfad":null,"zweig":"claude/abc/x","nurInMain":false},)"
              R"({"art":"ordner","pfad":"/tmp/x","zweig":null,"nurInMain":true}],"sitzung":"s1"})");

    for (const char* kaputt : {"", "  ", "null", "{", R"({"ziele":[]})", R"({"ziele":[null]})",
                               R"({"ziele":[{"art":"ordner","pfad":"rel"}]})", R"({"ziele":"x"})"})
        EXPECT_EQ(Reinigung::Lies(kaputt), std::nullopt) << kaputt;
    EXPECT_EQ(Reinigung::Lies(std::nullopt), std::nullopt);
}

TEST(Reinigung, RetrySchedule) {
    struct Fall {
        std::int32_t versuch;
        Dauer gewartet;
        std::optional<Dauer> abstand;
    };
    const Fall faelle[] = {
        {0, Dauer{}, Dauer(1min)},   {1, Dauer{}, Dauer(1min)},     {2, 1min, Dauer(5min)},
        {3, 6min, Dauer(30min)},     {4, 23h, Dauer(1h)},           {4, 23h + 1min, std::nullopt},
        {9, 0min, Dauer(1h)},        {1, 24h - 1min, Dauer(1min)},  {1, 24h, std::nullopt},
    };
    for (const auto& fall : faelle)
        EXPECT_EQ(Reinigung::Abstand(fall.versuch, fall.gewartet), fall.abstand) << fall.versuch;
}

}  // namespace orvane::modell
