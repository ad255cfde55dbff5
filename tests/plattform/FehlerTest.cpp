/*
 * Checks that the error types keep their message and details when they are handled through a
 * reference to a base type, as a general catch block sees them.
 */
#include "plattform/Fehler.h"

#include <gtest/gtest.h>

namespace orvane::plattform {

TEST(Fehler, CarriesGermanMessageAndKindDetails) {
    try {
        throw HttpFehler("Der Dienst antwortet mit 503.", 503);
    } catch (const Fehler& f) {
        EXPECT_STREQ(f.Meldung(), "Der Dienst antwortet mit 503.");
        ASSERT_NE(dynamic_cast<const HttpFehler*>(&f), nullptr);
        EXPECT_EQ(dynamic_cast<const HttpFehler&>(f).Status(), 503);
    }
    AbbruchFehler zeit("Zeit abgelaufen.", true);
    EXPECT_TRUE(zeit.Zeitueberschreitung());
    // Without arguments an abort does not count as a timeout.
    EXPECT_FALSE(AbbruchFehler().Zeitueberschreitung());
}

}  // namespace orvane::plattform

namespace orvane::plattform {

TEST(Fehler, ArgumentFehlerNenntDenParameter) {
    // A parameter that was not given reads as an empty string.
    EXPECT_EQ(ArgumentFehler("Fehlt.").Parameter(), "");
    BereichsFehler bereich("Zu gross.", "breite");
    const ArgumentFehler& allgemein = bereich;
    EXPECT_EQ(allgemein.Parameter(), "breite");
    EXPECT_STREQ(allgemein.Meldung(), "Zu gross.");
    EXPECT_STREQ(UeberlaufFehler("Zu viele.").Meldung(), "Zu viele.");
}

}  // namespace orvane::plattform
