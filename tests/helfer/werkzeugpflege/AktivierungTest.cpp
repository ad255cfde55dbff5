/*
 * Checks how Aktivierung makes one installed version of a tool the active one and takes it back
 * again, using files in a temporary folder. Each test builds a Fixtur, takes its POSIX or Windows
 * variant and gives it small programs to activate. On POSIX the effect shows as symbolic links in
 * bin, on Windows as an entry in the string pfad. Both variants record the active version in
 * aktiv.json, which the tests read back next to the returned text. The calls within a test build
 * on each other, so their order matters.
 */
#include "helfer/werkzeugpflege/Aktivierung.h"

#include <gtest/gtest.h>

#include "plattform/Json.h"
#include "plattform/Text.h"
#include "tests/attrappen/Fehlermeldung.h"
#include "tests/attrappen/TempOrdner.h"

namespace orvane::helfer {
namespace {

namespace fs = std::filesystem;

struct Fixtur {
    attrappen::TempOrdner ordner;
    fs::path werkzeuge = ordner / "werkzeuge";
    fs::path bin = ordner / "home" / ".local" / "bin";
    std::string pfad;
    Aktivierung Posix() { return Aktivierung(werkzeuge, false, {}, {}, bin); }
    // Both lambdas capture this and use pfad as the user's PATH, so the Fixtur has to stay in
    // place for as long as the returned object is used.
    Aktivierung Windows() {
        return Aktivierung(werkzeuge, true, [this] { return pfad; }, [this](const std::string& p) { pfad = p; }, bin);
    }
    // Writes the program below the tools folder, because only programs in there can be activated,
    // and returns its path for use as the link target.
    fs::path Programm(std::string_view fassung, std::string_view name = "node") {
        return ordner.Schreibe("werkzeuge/node/" + std::string(fassung) + "/bin/" + std::string(name), "#!/bin/sh\n");
    }
    plattform::JsonWert Datei() const {
        return plattform::Json::Lies(attrappen::TempOrdner::Lies(werkzeuge / "aktiv.json"));
    }
};

TEST(Aktivierung, VerweiseInsEigeneUndZurueck) {
    Fixtur f;
    auto a = f.Posix();
    const auto eins = f.Programm("22.1.0");
    f.Programm("22.1.0", "npx");
    f.Programm("22.1.0", "npm.cmd");
    // With true the neighbours of the program are linked as well, here npx beside node. The text
    // may name them in either order.
    const auto text1 = a.Aktivieren("node", "Node.js", "22.1.0", eins, true, std::nullopt);
    EXPECT_TRUE(text1 == "Node.js 22.1.0 ist aktiv: node, npx in " + f.bin.string() + "." ||
                text1 == "Node.js 22.1.0 ist aktiv: npx, node in " + f.bin.string() + ".")
        << text1;
    EXPECT_EQ(fs::read_symlink(f.bin / "node"), eins);
    EXPECT_TRUE(fs::is_symlink(fs::symlink_status(f.bin / "npx")));
    // npm.cmd lies in the same folder but gets no link on POSIX. symlink_status looks at the link
    // itself, so even a dangling link would be noticed.
    EXPECT_FALSE(fs::exists(fs::symlink_status(f.bin / "npm.cmd")));
    EXPECT_EQ(f.Datei()["node"]["fassung"], "22.1.0");
    EXPECT_EQ(f.Datei()["node"]["verweise"].size(), 2u);
    EXPECT_TRUE(f.Datei()["node"]["ordner"].is_null());
    EXPECT_EQ(a.Aktiv("node"), "22.1.0");

    // Switching undoes the first activation, and the first line says so.
    const auto zwei = f.Programm("23.0.0");
    // With false the neighbours are left alone, and the last argument renames the link, so nodejs
    // is the only one created.
    auto text = a.Aktivieren("node", "Node.js", "23.0.0", zwei, false, "nodejs");
    const auto erste = text.substr(0, text.find('\n'));
    EXPECT_TRUE(erste == "Verweise node, npx entfernt." || erste == "Verweise npx, node entfernt.") << erste;
    EXPECT_EQ(fs::read_symlink(f.bin / "nodejs"), zwei);
    EXPECT_FALSE(fs::exists(fs::symlink_status(f.bin / "npx")));
    // Removing a version that is not the active one must leave the entry of 23.0.0 alone.
    a.Entfernt("node", "22.1.0");
    EXPECT_EQ(a.Aktiv("node"), "23.0.0");
    EXPECT_EQ(a.Deaktivieren("node", "Node.js"), "Node.js 23.0.0 ist nicht mehr aktiv (bleibt installiert). Verweise nodejs entfernt.");
    EXPECT_EQ(attrappen::Meldung([&] { a.Deaktivieren("node", "Node"); }), "Node hat der Steuerhof nicht aktiviert – nichts zu tun.");
}

TEST(Aktivierung, FremdesBleibtUnberuehrt) {
    Fixtur f;
    auto a = f.Posix();
    const auto eins = f.Programm("22.1.0");
    a.Aktivieren("node", "Node.js", "22.1.0", eins, false, std::nullopt);
    // Now the link slot holds somebody else's things: a file, and a link into another folder.
    const auto zwei = f.Programm("23.0.0");
    f.Programm("23.0.0", "npx");
    fs::remove(f.bin / "node");
    f.ordner.Schreibe("home/.local/bin/node", "fremd");
    // The target lies outside the tools folder, which makes this link foreign.
    fs::create_symlink(f.ordner / "anderswo", f.bin / "npx");
    const auto meldung = attrappen::Meldung([&] { a.Aktivieren("node", "Node.js", "23.0.0", zwei, true, std::nullopt); });
    // The first line is the (empty) undo text; the listing order of the folder decides the rest.
    EXPECT_TRUE(meldung.starts_with("\n")) << meldung;
    EXPECT_TRUE(meldung.ends_with("\nNode.js 23.0.0: kein Verweis angelegt.")) << meldung;
    for (const auto* name : {"npx", "node"})
        EXPECT_NE(meldung.find("\n" + (f.bin / name).string() + " gehört nicht dem Steuerhof – übersprungen.\n"),
                  std::string::npos);
    EXPECT_EQ(attrappen::TempOrdner::Lies(f.bin / "node"), "fremd");
    // The old entry is gone from the file: nothing names links that no longer exist.
    EXPECT_EQ(f.Datei(), plattform::JsonWert::object());
    EXPECT_EQ(a.Aktiv("node"), std::nullopt);

    // A dangling link into the tools folder is ours and replaced.
    fs::remove(f.bin / "node");
    fs::create_symlink(f.werkzeuge / "node" / "weg" / "node", f.bin / "node");
    EXPECT_NO_THROW(a.Aktivieren("node", "Node.js", "23.0.0", zwei, false, std::nullopt));
    EXPECT_EQ(fs::read_symlink(f.bin / "node"), zwei);
}

TEST(Aktivierung, NurProgrammeImWerkzeugordner) {
    Fixtur f;
    auto a = f.Posix();
    // werkzeuge2 begins with the same letters as werkzeuge, so comparing the paths as plain
    // strings would take it for a folder inside.
    const auto draussen = f.ordner.Schreibe("werkzeuge2/node", "");
    EXPECT_EQ(attrappen::Meldung([&] { a.Aktivieren("node", "Node.js", "1.0", draussen, false, std::nullopt); }),
              "Node.js 1.0 hat nicht der Steuerhof installiert – schalten lässt sich nur Eigenes.");
    EXPECT_EQ(attrappen::Meldung([&] { a.Aktivieren("node", "Node.js", "1.0", f.werkzeuge / "x", false, std::nullopt); }),
              "Node.js 1.0: " + (f.werkzeuge / "x").string() + " fehlt – zuerst installieren.");
    // Letter case tells folders apart on POSIX.
    auto gross = f.ordner.Schreibe("WERKZEUGE/node", "");
    EXPECT_FALSE(a.Innen(gross));
    EXPECT_FALSE(fs::exists(f.werkzeuge / "aktiv.json"));
    // An unreadable state file counts as nothing active instead of raising an error.
    f.ordner.Schreibe("werkzeuge/aktiv.json", "{kaputt");
    EXPECT_EQ(a.Aktiv("node"), std::nullopt);
}

TEST(Aktivierung, WindowsBenutzerPfad) {
    Fixtur f;
    auto a = f.Windows();
    const auto eins = f.Programm("22.1.0");
    const auto ordner = eins.parent_path().string();
    // The folder is already listed, in capitals and with a trailing backslash, next to a blank
    // entry. Activation has to recognise it as the same folder, drop it and the blank one, and put
    // the exact spelling in front: four entries go in, three come out.
    f.pfad = "C:\\x;" + plattform::Text::Gross(ordner) + "\\; ;D:\\y";
    EXPECT_EQ(a.Aktivieren("node", "Node.js", "22.1.0", eins, false, std::nullopt),
              "Node.js 22.1.0 ist aktiv: " + ordner +
                  " steht vorn im Benutzer-PATH (der System-PATH geht unter Windows vor; neue Programme sehen es sofort).");
    EXPECT_EQ(f.pfad, ordner + ";C:\\x;D:\\y");
    EXPECT_EQ(f.Datei()["node"]["ordner"], ordner);
    EXPECT_EQ(a.Deaktivieren("node", "Node.js"),
              "Node.js 22.1.0 ist nicht mehr aktiv (bleibt installiert). " + ordner + " aus dem Benutzer-PATH genommen.");
    EXPECT_EQ(f.pfad, "C:\\x;D:\\y");
}

}  // namespace
}  // namespace orvane::helfer
