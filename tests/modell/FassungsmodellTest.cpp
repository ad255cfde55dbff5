// Release numbers, manifests, part selection and the release state transitions.

#include <gtest/gtest.h>

#include "modell/ressourcen/Fassungsmanifest.h"
#include "modell/ressourcen/Fassungsnummer.h"
#include "modell/ressourcen/Fassungswechsel.h"
#include "modell/ressourcen/Herzschlag.h"
#include "modell/ressourcen/Probezeit.h"
#include "modell/ressourcen/Stand.h"
#include "modell/ressourcen/Teilauswahl.h"
#include "plattform/Fehler.h"

namespace orvane::modell {

namespace {

using plattform::DatumZeit;
using namespace std::chrono_literals;

// Repeats one character to the length of a SHA-256 in hex. Passing an uppercase letter gives a
// right length with a form the manifest refuses.
std::string Sha(char c) { return std::string(64, c); }

// Wraps the given RID entries in an otherwise valid manifest. The rids text is inserted raw, so a
// case can also pass broken JSON through it.
std::string Manifest(const std::string& produkt, const std::string& rids) {
    return R"({"produkt":")" + produkt + R"(","fassung":"1.0.0.2","mindestStarter":null,"rids":{)" + rids + "}}";
}

// Builds one file entry whose defaults are valid, so a case overrides just the value it wants to
// break. Nothing is escaped: a path with a quote or backslash would damage the surrounding JSON.
std::string Datei(const std::string& pfad, const std::string& sha = std::string(64, 'a'), int groesse = 1) {
    return R"({"pfad":")" + pfad + R"(","sha256":")" + sha + R"(","groesse":)" + std::to_string(groesse) + "}";
}

}  // namespace

TEST(Fassungsnummer, FormAndOrder) {
    for (auto gut : {"0.0.0.0", "2.3.0.138", "999999999.1.1.1"}) EXPECT_TRUE(Fassungsnummer::Gueltig(gut)) << gut;
    // The number must be the whole text: a leading space or sign fails, and so does the full-width
    // digit in the last entry, which is not ASCII.
    for (auto schlecht : {"1.2.3", "1.2.3.4.5", "1.2.3.1234567890", "1.2.3.a", "1..2.3", " 1.2.3.4", "-1.2.3.4",
                          "2147483648.0.0.0", "１.2.3.4"})
        EXPECT_FALSE(Fassungsnummer::Gueltig(schlecht)) << schlecht;
    EXPECT_FALSE(Fassungsnummer::Gueltig(std::nullopt));
    EXPECT_GT(Fassungsnummer::Vergleiche("2.10.0.0", "2.9.0.0"), 0);
    EXPECT_EQ(Fassungsnummer::Vergleiche("1.2.3.4", "1.2.3.4"), 0);
    // Comparing does not treat a malformed number as lowest but throws, so callers have to
    // validate text from outside first.
    EXPECT_THROW(Fassungsnummer::Vergleiche("1.2.3", "1.2.3.4"), plattform::FormatFehler);
}

TEST(Fassungsmanifest, ChecksInOrder) {
    // Pairs a manifest text with one of three outcomes, encoded in Fehler: a message means refusal
    // with exactly that text, an empty optional means refusal by the JSON reader, and an empty
    // string means the manifest is accepted.
    struct Fall {
        std::string Text;
        std::optional<std::string> Fehler;
    };
    // The cases walk from the outer structure to the single file: empty input, product name, RIDs,
    // file list, path, duplicates, hash and size. Duplicate paths are found without regard to
    // case, because Lib/a.dll and lib/A.dll would be one file on Windows. The last case shows that
    // this check is per RID: the same two paths are accepted under different RIDs.
    std::vector<Fall> faelle{
        {"  ", "Manifest ist leer."},
        {"null", "Manifest ist leer."},
        {Manifest("-orvane", R"("linux-x64":{"dateien":[)" + Datei("a") + "]}"), "Ungültiger Produktname „-orvane“."},
        {Manifest("Orvane", "x"), std::nullopt},  // malformed: reader's message
        {Manifest(std::string(65, 'a'), R"("linux-x64":{"dateien":[)" + Datei("a") + "]}"),
         "Ungültiger Produktname „" + std::string(65, 'a') + "“."},
        {Manifest("orvane", ""), "Manifest nennt keine RID."},
        {Manifest("orvane", R"("WIN-X64":{"dateien":[)" + Datei("a") + "]}"), "Unbekannte RID „WIN-X64“."},
        {Manifest("orvane", R"("win-x64":{"dateien":[]})"), "win-x64: keine Dateien."},
        {Manifest("orvane", R"("win-x64":{"dateien":[)" + Datei("../a") + "]}"), "win-x64: unsicherer Pfad „../a“."},
        {Manifest("orvane", R"("win-x64":{"dateien":[)" + Datei("Lib/a.dll") + "," + Datei("lib/A.dll") + "]}"),
         "win-x64: Pfad „lib/A.dll“ doppelt."},
        {Manifest("orvane", R"("win-x64":{"dateien":[)" + Datei("a", Sha('A')) + "]}"),
         "win-x64: „a“ hat keine gültige SHA-256."},
        {Manifest("orvane", R"("win-x64":{"dateien":[)" + Datei("a", Sha('a'), -1) + "]}"),
         "win-x64: „a“ hat eine negative Grösse."},
        {Manifest("orvane", R"("win-x64":{"dateien":[)" + Datei("Lib/a.dll") + R"(]},"linux-x64":{"dateien":[)" +
                                Datei("lib/A.dll") + "]}"),
         std::string()},
    };
    for (const auto& fall : faelle) {
        std::string fehler;
        auto manifest = Fassungsmanifest::Lies(fall.Text, fehler);
        if (fall.Fehler && fall.Fehler->empty()) {
            EXPECT_TRUE(manifest) << fall.Text << ": " << fehler;
        } else if (fall.Fehler) {
            EXPECT_FALSE(manifest);
            EXPECT_EQ(fehler, *fall.Fehler) << fall.Text;
        } else {
            EXPECT_FALSE(manifest);
            // Only the prefix is compared, since the rest comes from the JSON reader and its
            // wording is not fixed here.
            EXPECT_EQ(fehler.rfind("Manifest ist kein gültiges JSON: ", 0), 0u) << fehler;
        }
    }
}

TEST(Fassungsmanifest, UnsafePathsAndCanonicalForm) {
    // Beyond traversal, the refused paths include empty segments, drive letters, trailing spaces
    // or dots, which Windows strips from names, and control characters. The last entry is U+0085
    // in UTF-8, a control character that a check of single bytes below 0x20 would miss.
    for (auto pfad : {"", "/a", "a/", "a//b", "a/./b", "a\\b", "c:a", "a ", "a.", "a\x01", "a\xC2\x85"})
        EXPECT_FALSE(Fassungsmanifest::PfadSicher(std::string_view(pfad))) << pfad;
    // The length limit is 240 characters inclusive. A segment starting with a dot is allowed as
    // long as it is not just a dot.
    EXPECT_FALSE(Fassungsmanifest::PfadSicher(std::string(241, 'a')));
    EXPECT_TRUE(Fassungsmanifest::PfadSicher(std::string(240, 'a')));
    EXPECT_TRUE(Fassungsmanifest::PfadSicher("lib/.hidden/a.dll"));

    std::string fehler;
    auto manifest = Fassungsmanifest::Lies(
        Manifest("orvane", R"("linux-x64":{"dateien":[)" + Datei("b") + "," + Datei("a") + R"(]},"win-x64":{"dateien":[)" +
                               Datei("z") + "]}"),
        fehler);
    ASSERT_TRUE(manifest) << fehler;
    auto json = manifest->ZuJson();
    // The files went in as b, a and must come out sorted, so that equal content gives equal text
    // whatever the input order.
    EXPECT_LT(json.find("\"a\""), json.find("\"b\""));
    EXPECT_NE(json.find("\n  \"produkt\": \"orvane\""), std::string::npos) << json;
    // The written form has to pass the reader's own checks again. Asking for a RID that the
    // manifest does not have gives an empty result rather than an error.
    auto wieder = Fassungsmanifest::Lies(json, fehler);
    ASSERT_TRUE(wieder) << fehler;
    EXPECT_EQ(wieder->DateienFuer("linux-x64")->front().Pfad, "a");
    EXPECT_FALSE(wieder->DateienFuer("osx-x64"));
}

TEST(Teilauswahl, ReadAndExclude) {
    std::string fehler;
    auto auswahl = Teilauswahl::Lies(R"({"ohne":["plugin","Docs/a.txt","PLUGIN"]})", fehler);
    ASSERT_TRUE(auswahl) << fehler;
    // plugin and PLUGIN count as one entry because duplicates are found without regard to case;
    // three inputs leave two.
    EXPECT_EQ(auswahl->Ohne->size(), 2u);
    // An entry covers the path itself and everything beneath it. The match ends at a segment
    // border, so plugin excludes Plugin/x.js but not plugins.
    EXPECT_TRUE(auswahl->Ausgeschlossen("Plugin/x.js"));
    EXPECT_TRUE(auswahl->Ausgeschlossen("docs/A.txt"));
    EXPECT_FALSE(auswahl->Ausgeschlossen("plugins"));
    // A missing list means that nothing is excluded; the pointer is still set and may be
    // dereferenced.
    EXPECT_TRUE(Teilauswahl::Lies("{}", fehler)->Ohne->empty());
    struct Fall {
        std::string Text, Fehler;
    };
    // One bad entry refuses the whole selection. Entries that are not strings are quoted in the
    // message as text: the number 7 as 7, null as nothing.
    for (const auto& fall : std::vector<Fall>{{"[]", "Teilauswahl ist kein Objekt."},
                                              {"null", "Teilauswahl ist kein Objekt."},
                                              {R"({"ohne":"a"})", "„ohne“ ist keine Liste."},
                                              {R"({"ohne":["../a"]})", "Unsicherer Eintrag „../a“ in der Teilauswahl."},
                                              {R"({"ohne":[7]})", "Unsicherer Eintrag „7“ in der Teilauswahl."},
                                              {R"({"ohne":[null]})", "Unsicherer Eintrag „“ in der Teilauswahl."}}) {
        EXPECT_FALSE(Teilauswahl::Lies(fall.Text, fehler));
        EXPECT_EQ(fehler, fall.Fehler);
    }
    EXPECT_FALSE(Teilauswahl::Lies("{", fehler));
    EXPECT_EQ(fehler.rfind("Teilauswahl ist kein gültiges JSON: ", 0), 0u);
}

TEST(Stand, FileFormAndDamage) {
    // Damaged or null content falls back to the empty state instead of throwing, so a broken file
    // does not stop the caller.
    EXPECT_EQ(Stand::AusJson("null"), Stand::Leer());
    EXPECT_EQ(Stand::AusJson("{kaputt"), Stand::Leer());
    auto leer = Stand::AusJson("{}");
    EXPECT_FALSE(leer.Aktiv);
    // The list of blocked entries is present even if the file does not mention it. Later code
    // dereferences it without a check.
    ASSERT_TRUE(leer.Gesperrt);
    EXPECT_TRUE(leer.Gesperrt->empty());
    auto s = Stand{.Aktiv = "1.0.0.2", .Vorher = "1.0.0.1",
                   .Probe = Probe{.Fassung = "1.0.0.2", .Seit = DatumZeit::Aus(2026, 12, 19, 13), .Abstuerze = 2},
                   .Gesperrt = TexteVon({"1.0.0.3"})};
    auto text = Stand::ZuJson(s);
    // Pins the two-space indentation and the nesting of the probe, not merely its values.
    EXPECT_NE(text.find("\n  \"probe\": {\n    \"fassung\": \"1.0.0.2\""), std::string::npos) << text;
    auto wieder = Stand::AusJson(text);
    EXPECT_EQ(wieder.Probe->Abstuerze, 2);
    EXPECT_EQ(*wieder.Gesperrt, *s.Gesperrt);
    EXPECT_FALSE(Herzschlag::AusJson(" "));
    auto h = Herzschlag::AusJson(Herzschlag::ZuJson(Herzschlag{.Zeit = DatumZeit::Aus(2026, 1, 2), .Dienst = true}));
    ASSERT_TRUE(h);
    EXPECT_TRUE(h->Dienst);
}

TEST(Fassungswechsel, TargetDecision) {
    auto jetzt = DatumZeit::Aus(2026, 12, 19, 12);
    // The blocked list mixes plain release numbers with entries prefixed waechter:, which must
    // survive when release numbers are cleared.
    auto s = Stand{.Aktiv = "2.0.0.1", .Gesperrt = TexteVon({"waechter:" + Sha('b'), "2.0.0.5"})};
    // Fixes state, clock and the 30 minute pause, so each call below shows just the input that
    // changes the decision.
    auto wahl = [&](std::optional<std::string> ziel, bool beschaeftigt = false,
                    std::optional<DatumZeit> fehlschlag = std::nullopt) {
        return Fassungswechsel::Zielwahl(s, ziel, beschaeftigt, fehlschlag, jetzt, 30min);
    };
    auto lifted = wahl("2.0.0.6");
    EXPECT_EQ(lifted.Aktion, Zielaktion::Wechseln);
    EXPECT_TRUE(lifted.Geaendert);
    EXPECT_EQ(*lifted.Stand.Gesperrt, std::vector<std::string>{"waechter:" + Sha('b')});
    EXPECT_EQ(wahl("2.0.0.4").Aktion, Zielaktion::Wechseln);
    EXPECT_FALSE(wahl("2.0.0.4").Geaendert);
    // With several obstacles at once the block is reported first, then being busy, and last the
    // pause after a failure.
    EXPECT_EQ(wahl("2.0.0.5", true, jetzt).Aktion, Zielaktion::Gesperrt);
    EXPECT_EQ(wahl("2.0.0.4", true, jetzt).Aktion, Zielaktion::Beschaeftigt);
    // The pause ends exactly at its limit: 29 minutes after the failure still waits, 30 minutes
    // switches.
    EXPECT_EQ(wahl("2.0.0.4", false, jetzt - 29min).Aktion, Zielaktion::Abwarten);
    EXPECT_EQ(wahl("2.0.0.4", false, jetzt - 30min).Aktion, Zielaktion::Wechseln);
    // The active release, no target and a malformed target all lead to no action, and none of them
    // counts as an error.
    EXPECT_EQ(wahl("2.0.0.1").Aktion, Zielaktion::Keine);
    EXPECT_EQ(wahl(std::nullopt).Aktion, Zielaktion::Keine);
    EXPECT_EQ(wahl("2.0").Aktion, Zielaktion::Keine);
    // A target that already runs gives no action even when it is blocked, so being active is
    // decided before the block.
    auto aktivGesperrt = Stand{.Aktiv = "2.0.0.5", .Gesperrt = TexteVon({"2.0.0.5"})};
    EXPECT_EQ(Fassungswechsel::Zielwahl(aktivGesperrt, "2.0.0.5", false, std::nullopt, jetzt, 30min).Aktion,
              Zielaktion::Keine);
}

TEST(Fassungswechsel, Transitions) {
    auto jetzt = DatumZeit::Aus(2026, 12, 19, 12);
    // The first switch has no predecessor to return to. Falling back then keeps the active
    // release, ends its probe and does not block it, as a block would hit the one release there
    // is.
    auto erst = Fassungswechsel::Umgeschaltet(Stand::Leer(), "1.0.0.1", jetzt);
    EXPECT_FALSE(erst.Vorher);
    auto zurueck = Fassungswechsel::Zurueckgefallen(erst);
    EXPECT_EQ(zurueck.Aktiv, "1.0.0.1");
    EXPECT_FALSE(zurueck.Probe);
    EXPECT_TRUE(zurueck.Gesperrt->empty());

    // The target starts out blocked, at the front of the list, so the order at the end shows what
    // happened to its entry.
    auto s = Stand{.Aktiv = "1.0.0.2", .Gesperrt = TexteVon({"1.0.0.3", "x"})};
    auto neu = Fassungswechsel::Umgeschaltet(s, "1.0.0.3", jetzt);
    EXPECT_EQ(neu.Vorher, "1.0.0.2");
    // Switching opened a probe with a crash count of zero; the crash raises it to 1 and leaves the
    // fallback to a separate call.
    neu = Fassungswechsel::Abgestuerzt(neu);
    EXPECT_EQ(neu.Probe->Abstuerze, 1);
    auto gefallen = Fassungswechsel::Zurueckgefallen(neu);
    EXPECT_EQ(gefallen.Aktiv, "1.0.0.2");
    EXPECT_FALSE(gefallen.Vorher);
    // The failed release now stands behind x: its old entry was removed and a new one appended.
    // That keeps it from being listed twice.
    EXPECT_EQ(*gefallen.Gesperrt, (std::vector<std::string>{"x", "1.0.0.3"}));
    // Blocking x again must leave the list equal instead of adding a second x.
    EXPECT_EQ(Fassungswechsel::MitSperre(gefallen, "x").Gesperrt, gefallen.Gesperrt);

    std::vector<std::string> installiert{"1.0.0.1", "1.0.0.2", "1.0.0.3", "1.0.0.4", "1.0.0.5", "kaputt"};
    EXPECT_EQ(Fassungswechsel::ZuLoeschen(installiert, Stand{.Aktiv = "1.0.0.5", .Vorher = "1.0.0.1"}, 3),
              (std::vector<std::string>{"1.0.0.2", "1.0.0.3"}));
}

TEST(Probezeit, Verdicts) {
    // Default rules apply here: three minutes to answer, ten minutes to pass and three crashes as
    // the limit.
    Probezeit regeln;
    auto seit = DatumZeit::Aus(2026, 12, 19, 12);
    Probe probe{.Fassung = "1.0.0.2", .Seit = seit};
    // The answer deadline is inclusive: silence is judged at exactly three minutes, while two
    // minutes leave the verdict open.
    EXPECT_EQ(regeln.Beurteile(probe, false, false, seit + 3min), Probeurteil::Stumm);
    EXPECT_EQ(regeln.Beurteile(probe, false, false, seit + 2min), Probeurteil::Offen);
    EXPECT_EQ(regeln.Beurteile(probe, true, true, seit + 10min), Probeurteil::Bestanden);
    // An answering release is not passed early: nine minutes are still open, ten are enough.
    EXPECT_EQ(regeln.Beurteile(probe, false, true, seit + 9min), Probeurteil::Offen);
    // Answered once, then silent: the answer deadline counts from the last answer.
    EXPECT_EQ(regeln.Beurteile(probe, true, false, seit + 6min, seit + 4min), Probeurteil::Offen);
    // From the answer at minute 4 to minute 7 the three minutes are used up; at minute 6 only two
    // had gone by.
    EXPECT_EQ(regeln.Beurteile(probe, true, false, seit + 7min, seit + 4min), Probeurteil::Stumm);
    EXPECT_FALSE(regeln.ZuVieleAbstuerze(std::nullopt));
    probe.Abstuerze = 2;
    // Two crashes are tolerated and the third is too many. Without a probe there is nothing to
    // count, which the empty optional above covers.
    EXPECT_FALSE(regeln.ZuVieleAbstuerze(probe));
    probe.Abstuerze = 3;
    EXPECT_TRUE(regeln.ZuVieleAbstuerze(probe));
}

}  // namespace orvane::modell
