#include <gtest/gtest.h>

#include "plattform/Fehler.h"
#include "tests/attrappen/Fehlermeldung.h"
#include "tests/attrappen/OpenTypeBauer.h"
#include "tests/attrappen/Rechenzeit.h"
#include "ui/text/satz/GsubEngine.h"

namespace orvane::ui {
namespace {

using namespace orvane::attrappen;
using Ids = std::vector<std::int32_t>;
using Tags = std::vector<std::string>;

schriften::TrueTypeFont::Zeiger MitGsub(Bytes gsub) {
    return Baue({.Cmap = {{'a', 1}}, .Advances = std::vector<std::int32_t>(40, 500), .Tabellen = {{"GSUB", std::move(gsub)}}});
}

struct Ergebnis {
    Ids Glyphen;
    Ids Cluster;
};
Ergebnis Wende(const std::vector<Feature>& features, const std::vector<Lookup>& lookups, Ids glyphen, Ids cluster,
               const Tags& tags) {
    const auto font = MitGsub(Layout(features, lookups));
    auto e = GsubEngine::Build(font);
    EXPECT_NE(e, nullptr);
    if (!e) return {};
    auto aus = e->ApplyTracked(glyphen, &cluster, tags);
    return {aus, cluster};
}

TEST(GsubEngine, SubstitutionsAndClusters) {
    const Lookup ffi{4, {LigatureSubst({{{5, 5}, 20}, {{5, 5, 6}, 21}})}};
    const Lookup einfach{1, {SingleSubst2({{1, 11}, {2, 12}})}};
    struct Fall {
        const char* Name;
        std::vector<Feature> Features;
        std::vector<Lookup> Lookups;
        Ids Glyphen, Cluster;
        Tags Tags_;
        Ids ErwGlyphen, ErwCluster;
    };
    const Fall faelle[] = {
        {"fehlende Tags ändern nichts", {{"liga", {0}}}, {ffi}, {5, 5, 6}, {0, 1, 2}, {"smcp", "c2sc"}, {5, 5, 6}, {0, 1, 2}},
        {"erste passende Ligatur der Liste", {{"liga", {0}}}, {ffi}, {5, 5, 6}, {0, 1, 2}, {"liga"}, {20, 6}, {0, 2}},
        {"Ligatur über Cluster 4 und 5", {{"liga", {0}}}, {{4, {LigatureSubst({{{1, 2}, 30}})}}}, {1, 2}, {4, 5}, {"liga"}, {30}, {4}},
        {"ein Zeichen dazwischen verhindert sie", {{"liga", {0}}}, {{4, {LigatureSubst({{{1, 2}, 30}})}}}, {1, 9, 2}, {0, 1, 2},
         {"liga"}, {1, 9, 2}, {0, 1, 2}},
        {"Mehrfachersetzung", {{"ccmp", {0}}}, {{2, {MultipleSubst(3, {7, 8, 9})}}}, {3}, {7}, {"ccmp"}, {7, 8, 9}, {7, 7, 7}},
        {"Ersetzung durch nichts", {{"ccmp", {0}}}, {{2, {MultipleSubst(3, {})}}}, {1, 3, 2}, {0, 1, 2}, {"ccmp"}, {1, 2}, {0, 2}},
        // The glyph that moves into a deleted one's place is passed over by that lookup.
        {"Ersetzung durch nichts, dreimal", {{"ccmp", {0}}}, {{2, {MultipleSubst(3, {})}}}, {3, 3, 3, 3}, {0, 1, 2, 3},
         {"ccmp"}, {3, 3}, {1, 3}},
        {"65535 plus 1 ist 0", {{"ccmp", {0}}}, {{1, {SingleSubst1(65535, 1)}}}, {65535}, {0}, {"ccmp"}, {0}, {0}},
        {"zwei Tags, ein Lookup: einmal", {{"liga", {0}}, {"clig", {0}}}, {{1, {SingleSubst1(1, 1)}}}, {1}, {0}, {"liga", "clig"}, {2}, {0}},
        {"Reihenfolge der Lookups, nicht der Tags", {{"liga", {1}}, {"clig", {0}}}, {einfach, {1, {SingleSubst2({{11, 13}})}}},
         {1}, {0}, {"liga", "clig"}, {13}, {0}},
        {"derselbe Tag zweimal: Vereinigung", {{"liga", {0}}, {"liga", {1}}}, {einfach, {1, {SingleSubst2({{11, 13}, {2, 14}})}}},
         {1, 2}, {0, 1}, {"liga"}, {13, 12}, {0, 1}},
        {"Erweiterung wie das Eingewickelte", {{"liga", {0}}}, {{7, {[] {
                                                                    Bytes e;
                                                                    U16(e, 1), U16(e, 4), U32(e, 8);
                                                                    Haenge(e, LigatureSubst({{{1, 2}, 30}}));
                                                                    return e;
                                                                }()}}},
         {1, 2}, {0, 1}, {"liga"}, {30}, {0}},
        {"Alternative, Kontext, rückwärts: nichts", {{"aalt", {0, 1, 2}}},
         {{3, {SingleSubst2({{1, 2}})}}, {5, {SingleSubst2({{1, 2}})}}, {8, {SingleSubst2({{1, 2}})}}}, {1}, {0}, {"aalt"}, {1}, {0}},
        {"Kette: Rückblick und Vorschau passen", {{"calt", {0}}}, {{6, {ChainFormat3({1}, {2}, {3}, {{0, 1}})}}, einfach}, {1, 2, 3},
         {0, 1, 2}, {"calt"}, {1, 12, 3}, {0, 1, 2}},
        {"Kette: Rückblick vor dem Anfang", {{"calt", {0}}}, {{6, {ChainFormat3({1}, {2}, {}, {{0, 1}})}}, einfach}, {2, 3}, {0, 1},
         {"calt"}, {2, 3}, {0, 1}},
        {"Kette: Vorschau hinter dem Ende", {{"calt", {0}}}, {{6, {ChainFormat3({}, {2}, {3}, {{0, 1}})}}, einfach}, {1, 2}, {0, 1},
         {"calt"}, {1, 2}, {0, 1}},
    };
    for (const auto& f : faelle) {
        const auto e = Wende(f.Features, f.Lookups, f.Glyphen, f.Cluster, f.Tags_);
        EXPECT_EQ(e.Glyphen, f.ErwGlyphen) << f.Name;
        EXPECT_EQ(e.Cluster, f.ErwCluster) << f.Name;
    }
}

TEST(GsubEngine, LookupThatConsumesNothingStopsAfterItsStepLimit) {
    // The rule matches glyph 1 and inserts a glyph before it, so it meets glyph 1 again at every step.
    const auto e = Wende({{"calt", {0}}}, {{6, {ChainFormat3({}, {1}, {}, {{0, 1}})}}, {2, {MultipleSubst(1, {9, 1})}}}, {1}, {0},
                         {"calt"});
    EXPECT_EQ(e.Glyphen.size(), 1u + 4 * 1 + 16);
    EXPECT_EQ(e.Glyphen.back(), 1);
    EXPECT_EQ(e.Cluster, Ids(e.Glyphen.size(), 0));
}

// Lookups that each double every glyph 1, then one that would turn it into 2: once the list is
// as long as it may grow, each doubling lookup still visits every glyph and tries its subtable
// there, so the call's budget runs out on the way, and the lookups after that leave the glyphs
// grown so far as they stand.
TEST(GsubEngine, SpentBudgetStopsTheCall) {
    const auto doppelt = static_cast<std::size_t>(Formungsbudget::MindestEinheiten / (2 * Formungsbudget::MindestGlyphen) + 20);
    std::vector<Lookup> lookups(doppelt, Lookup{2, {MultipleSubst(1, {1, 1})}});
    lookups.push_back({1, {SingleSubst1(1, 1)}});
    std::vector<std::int32_t> alle(lookups.size());
    for (std::size_t i = 0; i < alle.size(); ++i) alle[i] = static_cast<std::int32_t>(i);
    const auto e = Wende({{"ccmp", alle}}, lookups, {1}, {3}, {"ccmp"});
    EXPECT_GT(e.Glyphen.size(), 100u);
    EXPECT_LE(e.Glyphen.size(), static_cast<std::size_t>(Formungsbudget::MindestGlyphen));
    EXPECT_EQ(e.Glyphen, Ids(e.Glyphen.size(), 1));
    EXPECT_EQ(e.Cluster, Ids(e.Glyphen.size(), 3));
}

// A replacement costs the same however long the list is: lookups of one-for-one multiple
// substitutions over a list grown as long as it may take about as long as single substitutions
// that spend the same budget, not a shift of the rest of the list for every glyph.
TEST(GsubEngine, MultipleSubstitutionsDoNotShiftTheList) {
    const auto dauer = [](const Lookup& ersetzung) {
        std::vector<Lookup> lookups(6, Lookup{2, {MultipleSubst(1, {1, 1})}});
        lookups.insert(lookups.end(), 200, ersetzung);
        std::vector<std::int32_t> alle(lookups.size());
        for (std::size_t i = 0; i < alle.size(); ++i) alle[i] = static_cast<std::int32_t>(i);
        const auto font = MitGsub(Layout({{"ccmp", alle}}, lookups));
        auto e = GsubEngine::Build(font);
        EXPECT_NE(e, nullptr);
        if (!e) return 0.0;
        Ids aus;
        // CPU time, the least of five calls: another process on the cores cannot decide it.
        const double sekunden = KuerzesteRechenzeit(5, [&] {
            Ids cluster(120, 0);
            aus = e->ApplyTracked(Ids(120, 1), &cluster, Tags{"ccmp"});
        });
        EXPECT_GT(aus.size(), 7000u);
        EXPECT_EQ(aus, Ids(aus.size(), 1));
        return sekunden;
    };
    const double einfach = dauer({1, {SingleSubst1(1, 0)}});
    const double mehrfach = dauer({2, {MultipleSubst(1, {1})}});
    EXPECT_LT(mehrfach, 8 * einfach + 0.005) << einfach;
}

TEST(GsubEngine, ClusterListOfTheWrongLength) {
    const auto font = MitGsub(Layout({{"liga", {0}}}, {{1, {SingleSubst1(1, 1)}}}));
    auto e = GsubEngine::Build(font);
    ASSERT_NE(e, nullptr);
    Ids cluster = {0};
    const Tags tags = {"liga"};
    try {
        e->ApplyTracked(Ids{1, 2}, &cluster, tags);
        FAIL();
    } catch (const plattform::ArgumentFehler& f) {
        EXPECT_STREQ(f.what(), "Je Glyphe ist genau ein Cluster noetig.");
        EXPECT_EQ(f.Parameter(), "cluster");
    }
    EXPECT_EQ(e->ApplyTracked(Ids{1, 2}, nullptr, tags), (Ids{2, 2}));
}

TEST(GsubEngine, NoEngineWithoutUsableTable) {
    EXPECT_EQ(GsubEngine::Build(Baue({.Cmap = {{'a', 1}}, .Advances = {0, 500}})), nullptr);
    EXPECT_EQ(GsubEngine::Build(MitGsub(Layout({}, {{1, {SingleSubst1(1, 1)}}}))), nullptr);
    EXPECT_EQ(GsubEngine::Build(MitGsub(Layout({{"liga", {0}}}, {}))), nullptr);
    // More than 65,536 lookup indices in total.
    std::vector<Feature> viele;
    for (int i = 0; i < 3; ++i) viele.push_back({"liga", std::vector<std::int32_t>(30000, 0)});
    EXPECT_EQ(GsubEngine::Build(MitGsub(Layout(viele, {{1, {SingleSubst1(1, 1)}}}))), nullptr);
}

}  // namespace
}  // namespace orvane::ui
