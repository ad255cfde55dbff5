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
    EXPECT_FALSE(AbbruchFehler().Zeitueberschreitung());
}

}  // namespace orvane::plattform
