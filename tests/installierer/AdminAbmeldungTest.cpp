/*
 * Checks the removal of folders when admin mode is given up: what Weg deletes, what it leaves
 * standing, and the report lines it appends. Within a test the calls share zeilen, which grows in
 * call order. Innerhalb is checked for its path comparison, Aufraeumen for an empty path and for a
 * call with nothing to do.
 */
#include "installierer/AdminAbmeldung.h"

#include "tests/installierer/InstalliererFixtur.h"

namespace orvane::installierer {
namespace {

TEST(AdminAbmeldung, LeereElternMitEigenemNamenGehenMit) {
    attrappen::TempOrdner wurzel;
    wurzel.Schreibe("opt/Orvane/Werkzeuge/node/22.1.0/bin/node", "x");
    wurzel.Schreibe("andere/Orvane/Werkzeuge/a", "x");
    wurzel.Schreibe("andere/Orvane/Steuerhof/bleibt", "x");
    wurzel.Schreibe("Fremd/Werkzeuge/a", "x");
    std::vector<std::string> zeilen;
    EXPECT_TRUE(AdminAbmeldung::Weg(wurzel / "opt/Orvane/Werkzeuge", zeilen));
    // The emptied parent goes because it is called Orvane; opt is empty as well but stays.
    EXPECT_FALSE(fs::exists(wurzel / "opt/Orvane"));
    EXPECT_TRUE(fs::exists(wurzel / "opt"));
    EXPECT_TRUE(AdminAbmeldung::Weg(wurzel / "andere/Orvane/Werkzeuge", zeilen));
    EXPECT_TRUE(fs::exists(wurzel / "andere/Orvane/Steuerhof/bleibt"));
    EXPECT_TRUE(AdminAbmeldung::Weg(wurzel / "Fremd/Werkzeuge", zeilen));
    EXPECT_TRUE(fs::exists(wurzel / "Fremd"));
    // A missing folder counts as success and still adds a line.
    EXPECT_TRUE(AdminAbmeldung::Weg(wurzel / "fehlt", zeilen));
    EXPECT_EQ(zeilen.back(), (wurzel / "fehlt").string() + " gibt es nicht.");
    EXPECT_EQ(zeilen.front(), (wurzel / "opt/Orvane/Werkzeuge").string() + " entfernt.");
}

TEST(AdminAbmeldung, VerweiseImAuftragsordnerWerdenNichtVerfolgt) {
    attrappen::TempOrdner wurzel;
    wurzel.Schreibe("wichtig/datei", "x");
    wurzel.Schreibe("auftraege/a.json", "x");
    fs::create_directory_symlink(wurzel / "wichtig", wurzel / "auftraege" / "unter");
    fs::create_directory_symlink(wurzel / "wichtig", wurzel / "verweis");
    std::vector<std::string> zeilen;
    // The link inside the folder and the link passed as the path itself are both removed as links,
    // so the contents of wichtig must survive.
    EXPECT_TRUE(AdminAbmeldung::Weg(wurzel / "auftraege", zeilen));
    EXPECT_TRUE(AdminAbmeldung::Weg(wurzel / "verweis", zeilen));
    EXPECT_FALSE(fs::exists(wurzel / "auftraege"));
    // exists on the path alone would follow the link and report on wichtig; symlink_status looks
    // at the link itself.
    EXPECT_FALSE(fs::exists(fs::symlink_status(wurzel / "verweis")));
    EXPECT_TRUE(fs::exists(wurzel / "wichtig" / "datei"));
}

TEST(AdminAbmeldung, InnerhalbUndFehlendeOrdner) {
    // Letter case and a trailing slash make no difference here.
    EXPECT_TRUE(AdminAbmeldung::Innerhalb("/opt/orvane/steuerhof/x", "/opt/Orvane/Steuerhof/"));
    EXPECT_FALSE(AdminAbmeldung::Innerhalb("/opt/Orvane/Steuerhof", "/opt/Orvane/Steuerhof"));
    EXPECT_FALSE(AdminAbmeldung::Innerhalb("/opt/Orvane/Steuerhof2/x", "/opt/Orvane/Steuerhof"));
    EXPECT_THROW(AdminAbmeldung::Aufraeumen("", "/a", "/b", std::nullopt, true, true), plattform::ArgumentFehler);
    // With both flags off the result is good and has no lines, not even one about a missing
    // folder.
    auto nichts = AdminAbmeldung::Aufraeumen("/p", "/a", "/w", std::nullopt, false, false);
    EXPECT_TRUE(nichts.Gut);
    EXPECT_TRUE(nichts.Zeilen.empty());
}

}  // namespace
}  // namespace orvane::installierer
