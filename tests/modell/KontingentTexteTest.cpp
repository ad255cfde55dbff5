/*
 * Checks the texts and limits by which Kontingente explains why an AI is blocked at the moment.
 * Grund returns the reason for a block or no value, and Text builds the status line from the same
 * KontingentStand. Both show times in Zurich local time, which the first test checks around the
 * two clock changes.
 */
#include "modell/ressourcen/Kontingente.h"

#include <gtest/gtest.h>

namespace orvane::modell {

using plattform::DatumZeit;

TEST(KontingentTexte, ZuerichNachSommerzeitregel) {
    // Both changes happen at 01:00 UTC. In March 00:59 becomes 01:59 and one minute later it is
    // 03:00; in October 02:59 is followed by 02:00, so only the offset tells the repeated hour
    // apart.
    const std::pair<DatumZeit, const char*> faelle[] = {
        {DatumZeit::Aus(2026, 3, 29, 0, 59), "2026-03-29T01:59:00+01:00"},
        {DatumZeit::Aus(2026, 3, 29, 1, 0), "2026-03-29T03:00:00+02:00"},
        {DatumZeit::Aus(2026, 10, 25, 0, 59), "2026-10-25T02:59:00+02:00"},
        {DatumZeit::Aus(2026, 10, 25, 1, 0), "2026-10-25T02:00:00+01:00"},
        // The instant counts, not its offset: 03:00+02:00 is 01:00 UTC.
        {DatumZeit::Aus(2026, 3, 29, 3, 0, 0, 0, 120), "2026-03-29T03:00:00+02:00"},
    };
    for (const auto& [utc, text] : faelle) EXPECT_EQ(Kontingente::Zuerich(utc).Iso(), text);
}

TEST(KontingentTexte, ProzentUndTagesgrenze) {
    // Halves go to the even neighbour: 12.5 becomes 12 and 13.5 becomes 14. Rounding halves up
    // would give 13 for the first.
    EXPECT_EQ(Kontingente::Prozent(0.125), "12 %");
    EXPECT_EQ(Kontingente::Prozent(0.135), "14 %");
    EXPECT_EQ(Kontingente::Prozent(1), "100 %");
    // What was left of yesterday's 14 % is added to today: 0.14 + (0.14 - 0.05) = 0.23. Using more
    // than 14 % yesterday is not deducted, and an unknown share adds nothing.
    EXPECT_DOUBLE_EQ(Kontingente::Tagesgrenze({.AnteilGestern = 0.05}), 0.23);
    EXPECT_DOUBLE_EQ(Kontingente::Tagesgrenze({.AnteilGestern = 0.20}), 0.14);
    EXPECT_DOUBLE_EQ(Kontingente::Tagesgrenze({}), 0.14);
}

TEST(KontingentTexte, Sperrgruende) {
    auto woche = [](std::optional<double> heute, std::optional<double> w, bool letzter = false, bool frei = false) {
        return KontingentStand{.Ki = "claude", .Fenster = KontingentFenster::Woche, .AnteilHeute = heute,
                               .AnteilWoche = w, .LetzterTag = letzter, .ReserveFrei = frei, .Quelle = "abo"};
    };
    // 0.95 is above the 90 % that are free before the last day. The reserve opens on the last day
    // or when it has been released, as the next two lines show.
    EXPECT_EQ(Kontingente::Grund(woche(std::nullopt, 0.95), 0), "claude: 10 % bleiben für den letzten Tag");
    EXPECT_EQ(Kontingente::Grund(woche(std::nullopt, 0.95, true), 0), std::nullopt);
    EXPECT_EQ(Kontingente::Grund(woche(std::nullopt, 0.95, false, true), 0), std::nullopt);
    // Reaching the daily limit exactly is still allowed; only going beyond it blocks.
    EXPECT_EQ(Kontingente::Grund(woche(0.14, 0.5), 0), std::nullopt);
    EXPECT_EQ(Kontingente::Grund(woche(0.15, 0.5), 0), "claude: heute 14 % erreicht");
    // The second argument is added to the share used: 0.99 + 0.02 exceeds the whole week, and this
    // reason is given instead of the one about the reserve.
    EXPECT_EQ(Kontingente::Grund(woche(0.1, 0.99), 0.02), "claude: Wochenkontingent erschöpft");
    KontingentStand tag{.Ki = "codex", .Fenster = KontingentFenster::Tag, .AnteilHeute = 0.95, .Quelle = "abo"};
    // A daily window keeps a reserve too, so 0.95 blocks already. Beyond 1 the message changes,
    // since the limit itself is then used up.
    EXPECT_EQ(Kontingente::Grund(tag, 0), "codex: Reserve 10 % bis Rücksetzung");
    tag.AnteilHeute = 1.01;
    EXPECT_EQ(Kontingente::Grund(tag, 0), "codex: Tagesgrenze erreicht");
    KontingentStand rollend{.Ki = "agy", .Fenster = KontingentFenster::Rollend, .AnteilHeute = 1.0, .Quelle = "abo"};
    // A rolling window has no reserve and may be filled to exactly 1.0; the extra 0.01 in the next
    // line tips it over.
    EXPECT_EQ(Kontingente::Grund(rollend, 0), std::nullopt);
    EXPECT_EQ(Kontingente::Grund(rollend, 0.01), "agy: 5-Stunden-Fenster voll");
    KontingentStand ruht{.Ki = "agy", .RuhtBis = DatumZeit::Aus(2026, 7, 1, 10, 5),
                         .Quelle = std::string(KontingentStand::KeineGrenze)};
    // The rest period blocks even without any limit entered. 10:05 UTC is shown as 12:05 because
    // summer time applies in July.
    EXPECT_EQ(Kontingente::Grund(ruht, 0), "agy: ruht bis 01.07. 12:05");
    EXPECT_EQ(Kontingente::Text(ruht), "agy: keine Grenze eingetragen · ruht bis 01.07. 12:05");
}

TEST(KontingentTexte, Statuszeile) {
    KontingentStand s{.Ki = "claude", .Fenster = KontingentFenster::Woche, .AnteilHeute = 0.1, .AnteilWoche = 0.456,
                      .Ruecksetzung = DatumZeit::Aus(2026, 1, 4, 23, 30), .Quelle = "Abo Max"};
    // 23:30 UTC on Sunday the 4th is 00:30 on Monday the 5th in Zurich, so weekday and date must
    // be taken after the conversion.
    EXPECT_EQ(Kontingente::Text(s), "claude: heute 10 % · Woche 46 % · Rücksetzung Mo 05.01. 00:30 · Reserve gilt (Abo Max)");
    KontingentStand r{.Ki = "agy", .Fenster = KontingentFenster::Rollend, .AnteilHeute = 0.5,
                      .Ruecksetzung = DatumZeit::Aus(2026, 7, 1, 10, 0), .Quelle = "q"};
    EXPECT_EQ(Kontingente::Text(r), "agy: letzte 5 h 50 % · wieder Platz ab Mi 01.07. 12:00 (q)");
}

}  // namespace orvane::modell
