/*
 * Checks how an order is assigned to one of the offered AIs and how the preference list that
 * steers this is parsed, printed, filtered and applied. KiZuteilung::Waehle takes the offers with
 * blocks, quota, effort, preferences and topic, and returns a choice with its reason plus the
 * refusals. KiThemen supplies the topic from free text, KiVorrang the matching entries and model,
 * and Platzauswahl the effort levels a model accepts. KiZuteilung::Wechsel is state shared between
 * calls, which is why the tests on alternation pass their own round.
 */
#include "modell/mcp/KiZuteilung.h"

#include <gtest/gtest.h>

#include "modell/mcp/KiThemen.h"
#include "modell/mcp/KiVorrang.h"
#include "modell/mcp/Platzauswahl.h"

namespace orvane::modell {

namespace {

KiAngebot Ki(std::string name, std::initializer_list<std::string> modelle, bool arbeit = true) {
    return KiAngebot{.Name = std::move(name), .Modelle = TexteVon(modelle), .Arbeit = arbeit};
}

// No value means there is nothing against this AI, so quota never causes a refusal in tests that
// go through the helper below.
std::optional<std::string> KeinKontingentProblem(const std::string&) { return std::nullopt; }

// Supplies defaults for what a test does not care about and fixes the asking machine as "pc9". An
// empty vorrang switches preferences off, whereas std::nullopt lets the built-in list apply, so
// the two must not be swapped.
KiZuteilung::Ergebnis Waehle(const std::vector<KiZuteilung::Angebot>& angebote, std::optional<std::string> aufwand,
                             std::optional<std::vector<KiVorrangEintrag>> vorrang = std::vector<KiVorrangEintrag>{},
                             std::function<std::optional<double>(const std::string&)> frei = {},
                             std::optional<std::int32_t> wechsel = std::nullopt, std::string art = "frage",
                             std::optional<std::string> thema = std::nullopt, std::vector<KiFreigabe> freigaben = {}) {
    return KiZuteilung::Waehle(angebote, freigaben, KeinKontingentProblem, art, aufwand, "pc9", vorrang, thema, frei,
                               wechsel);
}

}  // namespace

TEST(KiZuteilung, SchwererAuftragGehtAnDasGleichwertigeTopmodell) {
    auto [wahl, absagen] = Waehle({{"pc1", Ki("claude", {"claude-opus-4"})}, {"pc1", Ki("codex", {"gpt-5"})}}, "sehr-hoch");
    ASSERT_TRUE(wahl);
    EXPECT_EQ(wahl->Ki, "claude");
    EXPECT_EQ(wahl->Modell, "claude-opus-4");
    // The first part of the reason comes from the profile instead of a literal, so rewording the
    // profile does not break this test; the sentence about the heavy order is fixed here.
    EXPECT_EQ(wahl->Grund, KiZuteilung::Profil("claude").Staerke + " Schwerer Auftrag, Modell claude-opus-4.");
    EXPECT_TRUE(absagen.empty());
}

TEST(KiZuteilung, GleichwertigeWechselnSichAbOderNachKontingent) {
    std::vector<KiZuteilung::Angebot> angebote = {{"pc1", Ki("agy", {"gemini-4-neon"})},
                                                  {"pc2", Ki("claude", {"claude-opus-4"})}};
    // The inner lambda copies both numbers, because it is called after anteil has returned;
    // capturing by reference would leave it reading dead parameters.
    auto anteil = [](double agy, double claude) {
        return [=](const std::string& ki) { return std::optional<double>(ki == "agy" ? agy : claude); };
    };
    // The lower number wins, so the value is a share already used: 0.2 against 0.5 gives agy, and
    // 0.6 against 0.5 further down gives claude.
    auto [frei, _] = Waehle(angebote, "hoch", std::vector<KiVorrangEintrag>{}, anteil(0.2, 0.5));
    EXPECT_EQ(frei->Ki, "agy");
    EXPECT_TRUE(frei->Grund.ends_with(", Modell gemini-4-neon. Gleichwertig mit claude; freieres Kontingent.")) << frei->Grund;
    EXPECT_EQ(Waehle(angebote, "hoch", std::vector<KiVorrangEintrag>{}, anteil(0.6, 0.5)).first->Ki, "claude");

    // With equal shares the round picks among the equivalent offers: rounds 0, 1, 2 give agy,
    // claude, agy, that is the round modulo two.
    const char* erwartet[] = {"agy", "claude", "agy"};
    for (std::int32_t runde = 0; runde < 3; ++runde) {
        auto wahl = Waehle(angebote, "hoch", std::vector<KiVorrangEintrag>{}, anteil(0.3, 0.3), runde).first;
        EXPECT_EQ(wahl->Ki, erwartet[runde]);
        EXPECT_TRUE(wahl->Grund.ends_with("; abwechselnd.")) << wahl->Grund;
    }
    // A negative round still has to land on a valid offer. A plain C++ remainder of -1 by 2 would
    // be -1, outside the list; the expected result is index 1, claude.
    EXPECT_EQ(Waehle(angebote, "hoch", std::vector<KiVorrangEintrag>{}, {}, -1).first->Ki, "claude");
    // The calls above were decided by quota or brought their own round, so the shared counter must
    // still hold -1. A test that advances it earlier in the same process would make this line
    // fail.
    EXPECT_EQ(KiZuteilung::Wechsel.load(), -1);
}

TEST(KiZuteilung, AbsagenMitGrund) {
    std::vector<KiZuteilung::Angebot> angebote = {
        {"pc1", Ki("copilot", {"gpt-4"}, false)},
        {"pc1", Ki("lokal", {"llama"}, false)},
        {"pc1", Ki("codex", {"gpt-5"})},
        {"pc2", Ki("codex", {"gpt-5"})},
    };
    // The block names only pc1, so the same AI remains available on pc2 and gets the order.
    std::vector<KiFreigabe> freigaben = {{.Rechner = "pc1", .Ki = "codex", .Erlaubt = false}};
    auto [wahl, absagen] = Waehle(angebote, "hoch", std::vector<KiVorrangEintrag>{}, {}, std::nullopt, "frage",
                                  std::nullopt, freigaben);
    EXPECT_EQ(wahl->Rechner, "pc2");
    // Refusals are collected in the order of the offers, and they are returned even though a
    // choice was found.
    EXPECT_EQ(absagen, (std::vector<std::string>{"copilot auf pc1: nur für leichte Fragen",
                                                 "lokal auf pc1: nur für leichte Fragen",
                                                 "codex auf pc1: von Ulbo gesperrt"}));
    // The offer itself says it takes work and there is no effort that could make the order heavy.
    // The refusal therefore comes from what is known about copilot, not from the flag in the
    // offer.
    auto arbeit = Waehle({{"pc1", Ki("copilot", {"gpt-4"}, true)}}, std::nullopt, std::vector<KiVorrangEintrag>{}, {},
                         std::nullopt, "arbeit");
    EXPECT_FALSE(arbeit.first);
    EXPECT_EQ(arbeit.second, (std::vector<std::string>{"copilot auf pc1: nimmt keine Arbeit an"}));

    // Counts the quota queries. Two offers of codex produce two refusals but only one query, so
    // the answer has to be kept per AI within one call of Waehle.
    int anfragen = 0;
    auto kontingent = [&](const std::string& ki) -> std::optional<std::string> {
        ++anfragen;
        return ki == "codex" ? std::optional<std::string>("Kontingent erschöpft") : std::nullopt;
    };
    // Calls Waehle directly, because the helper above always plugs in the quota function without
    // objections.
    auto leer = KiZuteilung::Waehle({{"pc1", Ki("codex", {})}, {"pc2", Ki("codex", {})}}, {}, kontingent, "frage",
                                    std::nullopt, "pc1", std::nullopt, std::nullopt, {}, std::nullopt);
    EXPECT_FALSE(leer.first);
    EXPECT_EQ(leer.second.size(), 2u);
    EXPECT_EQ(anfragen, 1);
}

TEST(KiZuteilung, VorrangMitThemaUndRechnerDesChats) {
    std::vector<KiZuteilung::Angebot> angebote = {{"pc1", Ki("agy", {"gemini-4-carbon", "gemini-4-neon"})},
                                                  {"pc9", Ki("agy", {"gemini-4-carbon"})}};
    auto thema = KiThemen::Erkenne({"Bitte die MIDI-Datei umwandeln"});
    EXPECT_EQ(thema, "Musik/Video");
    // The preference list is std::nullopt here, so the built-in one applies, and its first entry
    // matches the recognised topic. Both machines offer the wanted model; pc9 wins although it is
    // listed second, because the order comes from there.
    auto [wahl, _] = Waehle(angebote, std::nullopt, std::nullopt, {}, std::nullopt, "frage", thema);
    EXPECT_EQ(wahl->Grund, "KI-Vorrang Platz 1 (für Musik/Video): agy mit gemini-4-carbon.");
    EXPECT_EQ(wahl->Rechner, "pc9");
    // Neither the order nor the chosen entry names an effort, so none is made up.
    EXPECT_EQ(wahl->Aufwand, std::nullopt);

    // Two variants of one model, of which only the second carries its effort level in the name.
    // The level list contains a duplicate and an unknown word on purpose.
    KiAngebot stufig{.Name = "claude",
                     .Auswahl = ListeVon<KiModellwahl>({{.Kennung = "claude-opus-4-low"},
                                                        {.Kennung = "claude-opus-4-high", .StufeImModell = true}}),
                     .Stufen = TexteVon({"hoch", "niedrig", "hoch", "turbo"})};
    // "claude-opus" fits both variants, so the effort decides: "niedrig" takes the low one, and
    // "maximal", for which there is no variant of its own, takes the high one.
    EXPECT_EQ(KiVorrang::Modell(stufig, {.Ki = "claude", .Modell = "claude-opus"}, "maximal"), "claude-opus-4-high");
    EXPECT_EQ(KiVorrang::Modell(stufig, {.Ki = "claude", .Modell = "claude-opus"}, "niedrig"), "claude-opus-4-low");
    // A model with the level in its name accepts no separate level, hence the empty list. For the
    // other one "hoch, niedrig, hoch, turbo" shrinks to "hoch, niedrig": first occurrences stay in
    // order, unknown words drop out, and the model name is matched regardless of case.
    EXPECT_EQ(Platzauswahl::ErlaubteStufen(stufig, "claude-opus-4-high"), std::vector<std::string>{});
    EXPECT_EQ(Platzauswahl::ErlaubteStufen(stufig, "CLAUDE-OPUS-4-LOW"), (std::vector<std::string>{"hoch", "niedrig"}));
    // The effort "hoch" makes the order heavy, so the entry for "schwer" applies. It leads to the
    // high variant, which already expresses the effort, so Aufwand has to stay empty.
    auto mitStufe = Waehle({{"pc1", stufig}}, "hoch",
                           std::vector<KiVorrangEintrag>{{.Ki = "claude", .Modell = "claude-opus", .Fuer = "schwer"}});
    EXPECT_EQ(mitStufe.first->Modell, "claude-opus-4-high");
    EXPECT_EQ(mitStufe.first->Aufwand, std::nullopt);
}

TEST(KiVorrang, LiesText) {
    // The two keywords are accepted with blanks around them and in any case. "leer" gives a list
    // without entries, which is a valid result and not an error.
    EXPECT_EQ(KiVorrang::LiesText(" LEER ").first, std::vector<KiVorrangEintrag>{});
    EXPECT_EQ(KiVorrang::LiesText(" Vorgabe ").first, KiVorrang::Vorgabe());
    // Semicolon and line break both separate entries. A dash keeps the place of the effort free so
    // that the fourth word can name the topic; "karbon" is corrected to "carbon", and the topic
    // takes its canonical spelling.
    auto zwei = KiVorrang::LiesText("claude opus; codex gpt-5 hoch\nagy gemini-4-karbon - musik/video");
    ASSERT_TRUE(zwei.first) << *zwei.second;
    EXPECT_EQ(*zwei.first, (std::vector<KiVorrangEintrag>{
                               {.Ki = "claude", .Modell = "opus"},
                               {.Ki = "codex", .Modell = "gpt-5", .Aufwand = "hoch"},
                               {.Ki = "agy", .Modell = "gemini-4-carbon", .Fuer = "Musik/Video"}}));
    // On an error the second half of the pair holds the message. Fewer than two or more than four
    // words are refused and the entry is quoted.
    EXPECT_EQ(KiVorrang::LiesText("claude").second, "„claude“: erwartet „ki modell [aufwand] [für]“.");
    EXPECT_EQ(KiVorrang::LiesText("a b c d e").second, "„a b c d e“: erwartet „ki modell [aufwand] [für]“.");
    // The scope is the fourth word, so an effort has to stand before it. "Schwer" is normalised to
    // lower case, and "alle" is stored as no scope at all.
    EXPECT_EQ(KiVorrang::LiesText("a b hoch Schwer").first->front().Fuer, "schwer");
    EXPECT_EQ(KiVorrang::LiesText("a b hoch alle").first->front().Fuer, std::nullopt);
    EXPECT_EQ(KiVorrang::LiesText("a b hoch film").second,
              "Eintrag 1: „Für“ ist leer, schwer, leicht, Musik/Video.");
    EXPECT_EQ(KiVorrang::LiesText("a b turbo").second, "Eintrag 1: Aufwand ist niedrig, mittel, hoch, sehr-hoch oder maximal.");
    std::string lang;
    // Builds 31 entries, one more than allowed.
    for (int i = 0; i < 31; ++i) lang += "claude opus;";
    EXPECT_EQ(KiVorrang::LiesText(lang).second, "Höchstens 30 Einträge.");
    // Pruefe also accepts lists with missing entries and reports them by position, counted from 1.
    EXPECT_EQ(KiVorrang::Pruefe(std::vector<std::optional<KiVorrangEintrag>>{std::nullopt}), "Eintrag 1 fehlt.");
}

TEST(KiVorrang, TextUndPassende) {
    // The built-in list has two entries, so the three added here get the numbers 3, 4 and 5, and
    // liste[2] is the first of them. A change to the built-in list shifts the numbers expected
    // below.
    std::vector<KiVorrangEintrag> liste = KiVorrang::Vorgabe();
    liste.push_back({.Ki = "claude", .Modell = "opus", .Aufwand = "sehr-hoch", .Fuer = "schwer"});
    liste.push_back({.Ki = "codex", .Modell = "gpt-5", .Fuer = "leicht"});
    liste.push_back({.Ki = "agy", .Modell = "flash"});
    EXPECT_EQ(KiVorrang::Zeile(liste[2]), "claude opus, Aufwand sehr hoch, für schwer");
    std::string text = KiVorrang::Text(liste);
    EXPECT_TRUE(text.starts_with("KI-Vorrang (der erste passende Eintrag gewinnt; ein Thema geht den allgemeinen vor):\n"
                                 "1. agy gemini-4-carbon, für Musik/Video\n"));
    EXPECT_TRUE(text.ends_with("\n5. agy flash, für alle\nPasst nichts: feste Reihenfolge agy, codex, claude, copilot."));
    EXPECT_EQ(KiVorrang::Text({}), "KI-Vorrang: leer.\nPasst nichts: feste Reihenfolge agy, codex, claude, copilot.");

    auto nummern = [](const std::vector<KiVorrang::Platz>& plaetze) {
        std::vector<std::int32_t> n;
        for (const auto& p : plaetze) n.push_back(p.Nummer);
        return n;
    };
    // The numbers are positions in the full list, not in the result, so entries that do not fit
    // leave gaps. A heavy order with the topic takes 1 and 2 by topic, 3 as heavy and 5 as
    // general; 4 is for light orders.
    EXPECT_EQ(nummern(KiVorrang::Passende(liste, true, "musik/video")), (std::vector<std::int32_t>{1, 2, 3, 5}));
    // Light and without a topic, only the entry for light orders and the general one remain.
    EXPECT_EQ(nummern(KiVorrang::Passende(liste, false, std::nullopt)), (std::vector<std::int32_t>{4, 5}));
}

TEST(KiThemen, Erkennung) {
    // Underscores separate words, otherwise "Ton_und_Klangfarbe" would be one unknown word.
    // "Muster" begins like "Mus" and must still not match, so a shared beginning alone is not
    // enough.
    const std::pair<const char*, std::optional<std::string>> faelle[] = {
        {"Ein Musikstück setzen", "Musik/Video"}, {"das Mus kochen", "Musik/Video"},
        {"ein Muster zeichnen", std::nullopt},    {"Ton_und_Klangfarbe", "Musik/Video"},
        {"nichts davon", std::nullopt},
    };
    // The null and the empty text in front have to be skipped without ending the search.
    for (const auto& [text, thema] : faelle) EXPECT_EQ(KiThemen::Erkenne({std::nullopt, "", text}), thema) << text;
    // Digits and punctuation end a word while an umlaut belongs to it: "a1b, ünd" gives "a", "b"
    // and "ünd".
    EXPECT_EQ(KiThemen::Woerter("a1b, ünd"), (std::vector<std::string_view>{"a", "b", "ünd"}));
    EXPECT_EQ(KiThemen::Thema(" MUSIK/VIDEO ")->Name, "Musik/Video");
    EXPECT_FALSE(KiThemen::Thema("  "));
}

TEST(KiVorrang, VereineAngebote) {
    // The two offers of claude complement each other: a1 has a hint and no selection, a2 has a
    // selection and levels, and "sonnet" is in both model lists.
    KiAngebot a1{.Name = "claude", .Modelle = TexteVon({"opus", "sonnet"}), .Hinweis = "x"};
    KiAngebot a2{.Name = "claude", .Modelle = TexteVon({"sonnet", "haiku"}),
                 .Auswahl = ListeVon<KiModellwahl>({{.Kennung = "opus"}}), .Stufen = TexteVon({"hoch"})};
    KiAngebot b{.Name = "agy", .Modelle = TexteVon({"flash"})};
    KiAngebot c{.Name = "zzz"};
    // The offers come in mixed up, and the result is ordered by AI rather than by input. The two
    // of claude become one.
    auto vereint = KiVorrang::Vereine({c, a1, b, a2});
    ASSERT_EQ(vereint.size(), 3u);
    EXPECT_EQ(vereint[0].Name, "agy");
    EXPECT_EQ(vereint[1].Name, "claude");
    EXPECT_EQ(vereint[2].Name, "zzz");
    // Models are united in the order of first appearance, so the second "sonnet" adds nothing.
    EXPECT_EQ(*vereint[1].Modelle, (std::vector<std::string>{"opus", "sonnet", "haiku"}));
    EXPECT_EQ(vereint[1].Auswahl->size(), 1u);
    EXPECT_EQ(*vereint[1].Stufen, std::vector<std::string>{"hoch"});
    // The hint of one offer does not carry over to the merged one.
    EXPECT_EQ(vereint[1].Hinweis, std::nullopt);
    // Where a selection exists, its ids take precedence over the plain model list, so only "opus"
    // comes back although three models are known.
    EXPECT_EQ(KiVorrang::Kennungen(vereint[1]), std::vector<std::string>{"opus"});
    // Only the misspelt part is replaced, whatever its case; the rest of the name keeps its
    // letters as typed.
    EXPECT_EQ(KiVorrang::Modellname("Gemini-4-KARBON"), "Gemini-4-carbon");
}

}  // namespace orvane::modell
