#include "modell/bau/Bauvorschriften.h"

#include <gtest/gtest.h>

#include "modell/bau/Verbund.h"
#include "plattform/Fehler.h"

namespace orvane::modell {
namespace {

using plattform::UngueltigeDaten;

// A valid rule with one member replaced (or removed when `wert` is empty).
std::string Regel(const std::string& member = "", const std::string& wert = "") {
    std::vector<std::pair<std::string, std::string>> felder = {
        {"name", R"("x")"},
        {"system", R"("linux")"},
        {"befehl", R"(["make","test"])"},
        {"ergebnisse", R"(["bin/**/*.zip"])"},
        {"zeitlimit_minuten", "30"},
    };
    bool ersetzt = false;
    std::string text = "{";
    for (auto& [name, inhalt] : felder) {
        if (name == member) {
            ersetzt = true;
            if (wert.empty()) continue;
            inhalt = wert;
        }
        if (text.size() > 1) text += ",";
        text += "\"" + name + "\":" + inhalt;
    }
    if (!member.empty() && !ersetzt) text += ",\"" + member + "\":" + wert;
    return text + "}";
}

std::string Datei(const std::string& regeln) {
    return R"({"vorschriften":[)" + regeln + "]}";
}

std::string Meldung(const std::string& text) {
    try {
        Bauvorschriften::Lies(text);
    } catch (const UngueltigeDaten& f) {
        return f.what();
    }
    return "<gültig>";
}

TEST(Bauvorschriften, AbgelehnteDateienUndIhreMeldungen) {
    struct Fall {
        std::string Text;
        std::string Meldung;
    };
    const std::string fehlt = "Vorschriften: Feld 'vorschriften' (Liste) fehlt.";
    const std::string x = "Vorschrift 'x'";
    const Fall faelle[] = {
        {"{}", fehlt},
        {R"({"vorschriften":{}})", fehlt},
        // Not an object at the top: the same message, not a bare type error.
        {"[]", fehlt},
        {R"("vorschriften")", fehlt},
        {"null", fehlt},
        {Datei("1"), "Vorschrift ist kein Objekt."},
        {Datei(R"({"system":"linux"})"), "Vorschrift ohne Name."},
        {Datei(Regel("name", "5")), "Vorschrift ohne Name."},
        {Datei(Regel() + "," + Regel()), "Vorschrift 'x' doppelt."},
        // The second rule's own defect is reported before the repeat.
        {Datei(Regel() + "," + Regel("system", R"("Windows")")), x + ": system muss osx, linux oder windows sein."},
        {Datei(Regel("name", R"("-x")")), "Vorschrift '-x': Name nur aus a-z, 0-9 und '-'."},
        {Datei(Regel("name", R"("Xy")")), "Vorschrift 'Xy': Name nur aus a-z, 0-9 und '-'."},
        {Datei(Regel("name", R"("x\n")")), "Vorschrift 'x\n': Name nur aus a-z, 0-9 und '-'."},
        {Datei(Regel("name", "\"" + std::string(64, 'a') + "\"")),
         "Vorschrift '" + std::string(64, 'a') + "': Name nur aus a-z, 0-9 und '-'."},
        {Datei(Regel("ordner", R"("")")), x + ": ordner muss relativ zum Repo sein."},
        {Datei(Regel("ordner", R"("../x")")), x + ": ordner muss relativ zum Repo sein."},
        {Datei(Regel("ordner", R"("C:/x")")), x + ": ordner muss relativ zum Repo sein."},
        {Datei(Regel("befehl", R"("make")")), x + ": befehl ist leer."},
        {Datei(Regel("befehl", R"([" ","a"])")), x + ": befehl ist leer."},
        {Datei(Regel("befehl", R"(["make",1])")), "befehl: nur Texte."},
        {Datei(Regel("ergebnisse", "[]")), x + ": ergebnisse fehlen oder sind nicht relativ."},
        {Datei(Regel("ergebnisse", R"(["a","/b"])")), x + ": ergebnisse fehlen oder sind nicht relativ."},
        {Datei(Regel("ergebnisse", R"(["a",null])")), "ergebnisse: nur Texte."},
        {Datei(Regel("ziel", R"("/abs")")), x + ": ziel muss relativ zum Repo sein."},
        {Datei(Regel("art", R"("Pruefen")")), x + ": art muss bauen oder pruefen sein."},
        {Datei(Regel("freigabe_wie", R"(["x"])")), x + ": freigabe_wie nennt nur andere Vorschriften."},
        {Datei(Regel("freigabe_wie", R"(["Y"])")), x + ": freigabe_wie nennt nur andere Vorschriften."},
        {Datei(Regel("freigabe_wie", R"(["y",2])")), "freigabe_wie: nur Texte."},
        {Datei(Regel("fassung", "true")), x + ": fassung nur bei art bauen und einem Namen fassung-<produkt>."},
    };
    for (const auto& fall : faelle) EXPECT_EQ(Meldung(fall.Text), fall.Meldung) << fall.Text;
    for (const auto& limit : {"601", "0", "-5", "1.5", "30.0", "3e1", R"("30")", "null", "99999999999999999999"})
        EXPECT_EQ(Meldung(Datei(Regel("zeitlimit_minuten", limit))), x + ": zeitlimit_minuten muss 1 bis 600 sein.")
            << limit;
    EXPECT_EQ(Meldung(Datei(Regel("zeitlimit_minuten"))), x + ": zeitlimit_minuten muss 1 bis 600 sein.");
    EXPECT_EQ(Meldung(Datei(R"({"name":"fassung-k","system":"linux","befehl":["a"],"ergebnisse":["b"],)"
                            R"("zeitlimit_minuten":1,"art":"pruefen","fassung":true})")),
              "Vorschrift 'fassung-k': fassung nur bei art bauen und einem Namen fassung-<produkt>.");
}

TEST(Bauvorschriften, UngueltigesJsonNenntDenLeser) {
    for (const auto& text : {R"({"vorschriften":[],})", "{/* c */}", ""}) {
        try {
            Bauvorschriften::Lies(text);
            ADD_FAILURE() << text;
        } catch (const UngueltigeDaten& f) {
            std::string meldung = f.what();
            EXPECT_EQ(meldung.rfind("Vorschriften: kein gültiges JSON – ", 0), 0u) << meldung;
            EXPECT_GT(meldung.size(), std::string("Vorschriften: kein gültiges JSON – ").size());
            // The reader's own error travels along as the cause.
            try {
                std::rethrow_if_nested(f);
                ADD_FAILURE() << "keine Ursache";
            } catch (const plattform::JsonFehler&) {
            }
        }
    }
}

TEST(Bauvorschriften, GueltigeRegelnMitIhrenVorgaben) {
    auto regeln = Bauvorschriften::Lies(
        R"({"andere":1,"vorschriften":[)" + Regel() + "," +
        R"({"name":"fassung-","system":"windows","ordner":"src/app","befehl":["b"],"ergebnisse":["a/b","a//b"],)"
        R"("zeitlimit_minuten":600,"ziel":null,"art":"bauen","anzeige":"true","freigabe_wie":[],"fassung":true,)"
        R"("Name":"egal","ordner2":5},)"
        R"({"name":"9-test","system":"osx","ordner":7,"befehl":["t"],"ergebnisse":["."],"zeitlimit_minuten":1,)"
        R"("ziel":"out","art":5,"anzeige":true,"freigabe_wie":["x","fassung-"]}]})");
    ASSERT_EQ(regeln.size(), 3u);
    EXPECT_EQ(regeln[0].Name, "x");
    EXPECT_EQ(regeln[0].Ordner, ".");
    EXPECT_EQ(*regeln[0].Befehl, (std::vector<std::string>{"make", "test"}));
    EXPECT_EQ(regeln[0].ZeitlimitMinuten, 30);
    EXPECT_FALSE(regeln[0].Ziel);
    EXPECT_EQ(regeln[0].Art, "bauen");
    EXPECT_FALSE(regeln[0].Anzeige);
    EXPECT_EQ(regeln[0].FreigabeWie, nullptr);
    EXPECT_FALSE(regeln[0].Fassung);

    EXPECT_EQ(regeln[1].Ordner, "src/app");
    EXPECT_EQ(regeln[1].ZeitlimitMinuten, 600);
    EXPECT_FALSE(regeln[1].Ziel);
    EXPECT_FALSE(regeln[1].Anzeige);
    EXPECT_EQ(regeln[1].FreigabeWie, nullptr);
    EXPECT_TRUE(regeln[1].Fassung);

    EXPECT_EQ(regeln[2].Ordner, ".");
    EXPECT_EQ(regeln[2].Ziel, "out");
    EXPECT_EQ(regeln[2].Art, "bauen");
    EXPECT_TRUE(regeln[2].Anzeige);
    ASSERT_TRUE(regeln[2].FreigabeWie);
    EXPECT_EQ(*regeln[2].FreigabeWie, (std::vector<std::string>{"x", "fassung-"}));

    EXPECT_TRUE(Bauvorschriften::Lies(R"({"vorschriften":[]})").empty());
    EXPECT_EQ(Bauvorschriften::Lies(Datei(Regel("name", "\"" + std::string(63, 'a') + "\""))).at(0).Name.size(), 63u);
}

TEST(Bauvorschriften, Relativ) {
    for (const auto& pfad : {".", "a/b", "bin/**/*.zip", "a//b", "a..b", "..a"})
        EXPECT_TRUE(Bauvorschriften::Relativ(pfad)) << pfad;
    for (const auto& pfad : {"", "/a", "\\a", "C:x", "a:b", "a/../b", "a\\..\\b", "..", "a/.."})
        EXPECT_FALSE(Bauvorschriften::Relativ(pfad)) << pfad;
}

TEST(Bauvorschriften, NamenUndStaende) {
    std::string vierhundert;
    for (int i = 0; i < 32; ++i) vierhundert += (i ? "/" : "") + std::string(i < 16 ? 12 : 11, 'a');
    vierhundert += std::string(400 - vierhundert.size(), 'b');
    ASSERT_EQ(vierhundert.size(), 400u);
    std::string dreiunddreissig = "a";
    for (int i = 0; i < 32; ++i) dreiunddreissig += "/a";

    const std::pair<std::optional<std::string>, bool> ergebnisnamen[] = {
        {"a/b/c.zip", true},
        {vierhundert, true},
        {vierhundert + "b", false},
        {dreiunddreissig, false},
        {"a//b", false},
        {"/a", false},
        {"a/", false},
        {"a/./b", false},
        {"a/../b", false},
        {"a\\b", false},
        {"", false},
        {std::nullopt, false},
        {"a b", false},
        {"ä", false},
        {"a.zip\n", false},
        // Never into a repository's git folder, in any letter case or with Windows' trailing dots.
        {".git/hooks/pre-commit", false},
        {"x/.GIT/config", false},
        {"x/.git./config", false},
        {".git", false},
        {".gitignore", true},
        {"x/.github/a", true},
    };
    for (const auto& [name, erwartet] : ergebnisnamen)
        EXPECT_EQ(Bauvorschriften::GueltigerErgebnisname(name), erwartet) << name.value_or("<null>");

    const std::pair<std::optional<std::string>, bool> staende[] = {
        {"main", true},
        {"feature/x-1", true},
        {std::string(40, 'f'), true},
        {"v1.2_b", true},
        {"-x", false},
        {"a..b", false},
        {"a b", false},
        {std::string(201, 'a'), false},
        {"", false},
        {std::nullopt, false},
        {"main\n", false},
        {"a~1", false},
    };
    for (const auto& [stand, erwartet] : staende)
        EXPECT_EQ(Bauvorschriften::GueltigerStand(stand), erwartet) << stand.value_or("<null>");

    EXPECT_TRUE(Bauvorschriften::GueltigerDateiname(std::string(200, 'a')));
    EXPECT_FALSE(Bauvorschriften::GueltigerDateiname(std::string(201, 'a')));
    EXPECT_FALSE(Bauvorschriften::GueltigerDateiname(".."));
    EXPECT_FALSE(Bauvorschriften::GueltigerDateiname("a\xff"));
    EXPECT_EQ(Bauvorschriften::EigenesSystem(), "linux");
}

TEST(Bauvorschriften, ZielpfadBleibtImRepo) {
    const std::filesystem::path repo = "/tmp/repo";
    EXPECT_EQ(Bauvorschriften::Zielpfad(repo, "out", "bin/x/app.zip"), "/tmp/repo/out/app.zip");
    EXPECT_EQ(Bauvorschriften::Zielpfad(repo, std::nullopt, "bin/x/app.zip"), "/tmp/repo/bin/x/app.zip");
    EXPECT_EQ(Bauvorschriften::Zielpfad("/tmp/repo/", "./out/../o2", "app.zip"), "/tmp/repo/o2/app.zip");
    auto relativ = Bauvorschriften::Zielpfad("repo", std::nullopt, "a.zip");
    EXPECT_EQ(relativ, std::filesystem::absolute("repo/a.zip"));

    auto meldung = [&](const std::optional<std::string>& ziel, const std::string& name) {
        try {
            Bauvorschriften::Zielpfad(repo, ziel, name);
        } catch (const UngueltigeDaten& f) {
            return std::string(f.what());
        }
        return std::string("<gültig>");
    };
    EXPECT_EQ(meldung(std::nullopt, "../x"), "Ungültiger Ergebnisname '../x'.");
    EXPECT_EQ(meldung(std::nullopt, ".git/config"), "Ungültiger Ergebnisname '.git/config'.");
    EXPECT_EQ(meldung("../nachbar", "a.zip"), "a.zip läge ausserhalb des Repos.");
    EXPECT_EQ(meldung("/etc", "a.zip"), "a.zip läge ausserhalb des Repos.");
    EXPECT_EQ(meldung(".", "a.zip"), "<gültig>");
    EXPECT_EQ(meldung("x/..", "a.zip"), "<gültig>");
    EXPECT_EQ(meldung("..", "repo"), "repo läge ausserhalb des Repos.");
    EXPECT_EQ(meldung(".Git/hooks", "pre-commit"), "pre-commit läge im .git-Ordner des Repos.");
    EXPECT_EQ(Bauvorschriften::Zielpfad("/", std::nullopt, "a.zip"), "/a.zip");
    EXPECT_THROW(Bauvorschriften::Zielpfad("", std::nullopt, "a.zip"), plattform::ArgumentFehler);
}

TEST(Verbund, RechnerUndKnoten) {
    using Ergebnis = std::pair<std::string, std::optional<std::string>>;
    const std::pair<std::optional<std::string>, Ergebnis> faelle[] = {
        {"Laptop @bs", {"Laptop", "bs"}},
        {"  Laptop @bs (Büro) ", {"Laptop", "bs"}},
        {"Laptop @bsx", {"Laptop @bsx", std::nullopt}},
        {"Laptop @BS", {"Laptop @BS", std::nullopt}},
        {" @bs", {"@bs", std::nullopt}},
        {"a @b @cd", {"a @b", "cd"}},
        {"Laptop @b", {"Laptop @b", std::nullopt}},
        {"Laptop @bä", {"Laptop @bä", std::nullopt}},
        {"Laptop", {"Laptop", std::nullopt}},
        {std::nullopt, {"", std::nullopt}},
    };
    for (const auto& [label, erwartet] : faelle)
        EXPECT_EQ(Verbund::RechnerUndKnoten(label), erwartet) << label.value_or("<null>");
}

}  // namespace
}  // namespace orvane::modell
