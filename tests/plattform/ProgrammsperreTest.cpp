#include "plattform/Programmsperre.h"

#include "plattform/Fehler.h"
#include "tests/attrappen/TempOrdner.h"

#include <gtest/gtest.h>

#include <sys/stat.h>
#include <unistd.h>

namespace orvane::plattform {
namespace {

// One holder at a time, which the others can name; the lock is free again once it is given back,
// and a folder it cannot be made in says why.
TEST(Programmsperre, OneHolderNamedByTheOthers) {
    attrappen::TempOrdner ordner;
    const auto datei = ordner / "neu" / "sperre";
    auto erste = Programmsperre::Versuche(datei);
    ASSERT_TRUE(erste);
    struct stat info {};
    ASSERT_EQ(::stat(datei.parent_path().c_str(), &info), 0);
    EXPECT_EQ(info.st_mode & 07777, 0700u);

    std::optional<pid_t> halter;
    EXPECT_FALSE(Programmsperre::Versuche(datei, &halter));
    EXPECT_EQ(halter, ::getpid());

    erste->Gib();
    erste->Gib();
    auto zweite = Programmsperre::Versuche(datei);
    EXPECT_TRUE(zweite);

    ordner.Schreibe("datei", "kein Ordner");
    try {
        Programmsperre::Versuche(ordner / "datei" / "sperre");
        ADD_FAILURE() << "keine Ausnahme";
    } catch (const EinAusgabeFehler& fehler) {
        const std::string text = fehler.what();
        EXPECT_EQ(text.rfind("Die Sperre " + (ordner / "datei" / "sperre").string() + " lässt sich nicht anlegen: ", 0),
                  0u)
            << text;
        EXPECT_GT(text.size(), std::string("Die Sperre " + (ordner / "datei" / "sperre").string() +
                                           " lässt sich nicht anlegen: ")
                                   .size());
    }
}

}  // namespace
}  // namespace orvane::plattform
