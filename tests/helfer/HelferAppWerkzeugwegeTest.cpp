/*
 * Builds the tool paths from an empty settings folder holding one made-up node version and checks
 * that node finds just that version while pmset and go find none.
 */
#include "helfer/HelferApp.h"
#include "tests/attrappen/TempOrdner.h"

#include <gtest/gtest.h>

namespace orvane::helfer {
namespace {

TEST(HelferAppWerkzeugwege, JederWegInSeinemOrdnerUnterWerkzeuge) {
    attrappen::TempOrdner einstellungen;
    std::filesystem::create_directories(einstellungen / "werkzeuge" / "node" / "22.11.0");
    const auto wege = HelferApp::Werkzeugwege(einstellungen.Pfad());
    EXPECT_EQ(wege.size(), 10u);
    EXPECT_TRUE(wege.at("pmset")->Installiert().empty());
    const auto node = wege.at("node")->Installiert();
    ASSERT_EQ(node.size(), 1u);
    // No `bin/node` was created, so the version folder alone makes the entry.
    EXPECT_EQ(node[0].Pfad, (einstellungen / "werkzeuge" / "node" / "22.11.0" / "bin" / "node").string());
    EXPECT_TRUE(wege.at("go")->Installiert().empty());
}

}  // namespace
}  // namespace orvane::helfer
