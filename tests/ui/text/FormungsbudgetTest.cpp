/*
 * Measures how much of the shaping work budget the installed fonts use on text they can show. The
 * test collects font files, parses the faces in them one after another and hands each parsed face
 * to Miss, which gets its texts from Proben and shapes them one by one, with a new budget frame
 * for each. Two results travel through the whole loop by reference: the highest share seen, which
 * is only recorded, and the list of texts above the limit, which decides the test.
 */
#include <gtest/gtest.h>

#include <algorithm>
#include <filesystem>
#include <map>
#include <string>
#include <vector>

#include "plattform/Datei.h"
#include "plattform/Fehler.h"
#include "schriften/TrueTypeFont.h"
#include "ui/text/Schrift.h"
#include "ui/text/satz/Formungsbudget.h"
#include "ui/text/satz/GeneralCategoryTable.h"
#include "ui/text/satz/MotorSpeicher.h"
#include "ui/text/satz/ScriptTable.h"
#include "ui/text/satz/TextShaper.h"

namespace orvane::ui {
namespace {

// Running text of the scripts whose fonts have the most lookups; a face that maps every letter
// of one is shaped with it, else with a text made of its own letters and marks.
const std::map<Script, std::u32string>& Saetze() {
    // Built on the first call and kept until the process ends, so the iterators that Proben takes
    // from separate calls belong to the same map and may be compared.
    static const std::map<Script, std::u32string> saetze = {
        {Script::Latin, U"The quick brown fox jumps over the lazy dog; Zw\u00F6lf Boxk\u00E4mpfer jagen Viktor quer "
                        U"\u00FCber den gro\u00DFen Sylter Deich. office affluent AVATAR"},
        {Script::Greek, U"\u039E\u03B5\u03C3\u03BA\u03B5\u03C0\u03AC\u03B6\u03C9 \u03C4\u03B7\u03BD "
                        U"\u03C8\u03C5\u03C7\u03BF\u03C6\u03B8\u03CC\u03C1\u03B1 \u03B2\u03B4\u03B5\u03BB\u03C5\u03B3\u03BC\u03AF\u03B1"},
        {Script::Cyrillic, U"\u0421\u044A\u0435\u0448\u044C \u0436\u0435 \u0435\u0449\u0451 \u044D\u0442\u0438\u0445 "
                           U"\u043C\u044F\u0433\u043A\u0438\u0445 \u0444\u0440\u0430\u043D\u0446\u0443\u0437\u0441\u043A\u0438\u0445 "
                           U"\u0431\u0443\u043B\u043E\u043A"},
        {Script::Arabic, U"\u0627\u0644\u0633\u0644\u0627\u0645 \u0639\u0644\u064A\u0643\u0645 \u0643\u064A\u0641 "
                         U"\u062D\u0627\u0644\u0643 \u0627\u0644\u064A\u0648\u0645\u060C \u0628\u0650\u0633\u0652\u0645\u0650 "
                         U"\u0627\u0644\u0644\u0651\u064E\u0647\u0650"},
        {Script::Hebrew, U"\u05E9\u05B8\u05C1\u05DC\u05D5\u05B9\u05DD \u05E2\u05D5\u05B9\u05DC\u05B8\u05DD, "
                         U"\u05D1\u05BC\u05B0\u05E8\u05B5\u05D0\u05E9\u05C1\u05B4\u05D9\u05EA"},
        {Script::Syriac, U"\u0710\u0712\u0718\u0722 \u0715\u0712\u072B\u0721\u071D\u0710 \u0722\u072C\u0729\u0715\u072B "
                         U"\u072B\u0721\u071F \u072C\u0710\u072C\u0710 \u0721\u0720\u071F\u0718\u072C\u071F"},
        {Script::Devanagari, U"\u0928\u092E\u0938\u094D\u0924\u0947 \u0915\u094D\u0937\u093F\u0924\u093F "
                             U"\u0930\u094D\u0915 \u0939\u093F\u0928\u094D\u0926\u0940 \u092D\u093E\u0937\u093E "
                             U"\u0936\u094D\u0930\u0940\u092E\u093E\u0928\u094D"},
        {Script::Bengali, U"\u0986\u09AE\u09BE\u09B0 \u09B8\u09CB\u09A8\u09BE\u09B0 \u09AC\u09BE\u0982\u09B2\u09BE, "
                          U"\u0995\u09CC\u09B6\u09B2 \u09B0\u09CD\u0995 \u0995\u09CD\u09B7"},
        {Script::Tamil, U"\u0BB5\u0BA3\u0B95\u0BCD\u0B95\u0BAE\u0BCD \u0B95\u0BCA \u0B95\u0BCB \u0B95\u0BCC"},
        {Script::Telugu, U"\u0C24\u0C46\u0C32\u0C41\u0C17\u0C41 \u0C15\u0C48 \u0C15\u0C4D\u0C37 "
                         U"\u0C36\u0C4D\u0C30\u0C40\u0C30\u0C3E\u0C2E"},
        {Script::Kannada, U"\u0C95\u0CA8\u0CCD\u0CA8\u0CA1 \u0C95\u0CC0 \u0C95\u0CCB \u0C95\u0CCD\u0CB7"},
        {Script::Malayalam, U"\u0D2E\u0D32\u0D2F\u0D3E\u0D33\u0D02 \u0D15\u0D4A \u0D15\u0D4C \u0D15\u0D4D\u0D37"},
        {Script::Myanmar, U"\u1019\u103C\u1014\u103A\u1019\u102C \u1000\u102D\u102F \u101E\u102E\u101B\u102D"},
        {Script::Khmer, U"\u1797\u17B6\u179F\u17B6\u1781\u17D2\u1798\u17C2\u179A \u1780\u17BE"},
        {Script::Thai, U"\u0E20\u0E32\u0E29\u0E32\u0E44\u0E17\u0E22 \u0E19\u0E49\u0E33 \u0E1B\u0E35\u0E48"},
        // Pali: the Itipiso verse.
        {Script::Tai_Tham, U"\u1A4D\u1A32\u1A65\u1A38\u1A65 \u1A48\u1A6E\u1A63 \u1A3D\u1A23\u1A45\u1A63 "
                           U"\u1A4B\u1A41\u1A49\u1A74 \u1A48\u1A3E\u1A60\u1A3E\u1A63\u1A48\u1A3E\u1A60\u1A3B\u1A69\u1A34"
                           U"\u1A60\u1A35\u1A6E\u1A63 \u1A45\u1A65\u1A29\u1A60\u1A29\u1A63\u1A27\u1A41\u1A31\u1A48\u1A3E"
                           U"\u1A60\u1A38\u1A36\u1A60\u1A36\u1A6E\u1A63 \u1A48\u1A69\u1A23\u1A32\u1A6E\u1A63"},
    };
    return saetze;
}

// Digits, punctuation and symbols are neither Buchstabe nor Zeichen, so Proben drops them even
// where they belong to a script.
bool Buchstabe(std::int32_t cp) {
    const auto k = GeneralCategoryTable::Of(cp);
    return k == GeneralCategory::Lu || k == GeneralCategory::Ll || k == GeneralCategory::Lt ||
           k == GeneralCategory::Lm || k == GeneralCategory::Lo;
}
bool Zeichen(std::int32_t cp) {
    const auto k = GeneralCategoryTable::Of(cp);
    return k == GeneralCategory::Mn || k == GeneralCategory::Mc;
}

// One text per script of which the face maps at least eight letters.
std::vector<std::pair<Script, std::vector<std::int32_t>>> Proben(const schriften::TrueTypeFont& font) {
    // Ordered by script, so the texts of a face come out in the same order on each run.
    std::map<Script, std::pair<std::vector<std::int32_t>, std::vector<std::int32_t>>> je;  // letters, marks
    for (const auto& b : font.Cmap.Bereiche())
        for (std::int32_t cp = b.Erster; cp <= b.Letzter; ++cp) {
            const Script s = ScriptTable::Of(cp);
            // Code points shared between scripts count for none of them. A combining accent such
            // as U+0301, whose script is Inherited, therefore never lands among the marks of
            // Latin.
            if (s == Script::Common || s == Script::Inherited || s == Script::Unknown) continue;
            if (Buchstabe(cp)) je[s].first.push_back(cp);
            else if (Zeichen(cp)) je[s].second.push_back(cp);
        }
    std::vector<std::pair<Script, std::vector<std::int32_t>>> aus;
    for (const auto& [s, teile] : je) {
        const auto& [buchstaben, zeichen] = teile;
        if (buchstaben.size() < 8) continue;
        std::vector<std::int32_t> text;
        // The sentence is taken only if the face maps each of its characters that belongs to the
        // script. Spaces and characters of another script value are not asked for: a Bengali face
        // without the comma, which is Common, still gets the Bengali sentence.
        if (const auto it = Saetze().find(s); it != Saetze().end() &&
            std::all_of(it->second.begin(), it->second.end(), [&](char32_t c) {
                return c == U' ' || ScriptTable::Of(static_cast<std::int32_t>(c)) != s ||
                       font.Cmap.Finde(static_cast<std::int32_t>(c)).has_value();
            })) {
            text.assign(it->second.begin(), it->second.end());
        } else {
            // Forty letters spread over the face's own, every other one with one of its marks.
            const std::size_t schritt = std::max<std::size_t>(1, buchstaben.size() / 40);
            // The step is rounded down and k caps the text at forty letters. With 100 letters the
            // step is 2 and indices 0 to 78 are used; with 79 it is 1, so only the first forty
            // are.
            for (std::size_t i = 0, k = 0; i < buchstaben.size() && k < 40; i += schritt, ++k) {
                // A space before every third letter but the first makes words of three letters, so
                // that contexts at word starts and ends occur too.
                if (k > 0 && k % 3 == 0) text.push_back(' ');
                text.push_back(buchstaben[i]);
                // The mark follows its letter, as in stored text. Even k take marks 0, 1, 2 and so
                // on in turn; with five marks, k = 10 starts again at mark 0.
                if (!zeichen.empty() && k % 2 == 0) text.push_back(zeichen[(k / 2) % zeichen.size()]);
            }
        }
        aus.emplace_back(s, std::move(text));
    }
    return aus;
}

// The highest share so far and the file and script it came from; Wo stays empty until a share
// above 0 is seen.
struct Messung {
    double Anteil = 0;
    std::string Wo;
};

// Raises hoechste and appends to ueber but asserts nothing itself, so one run names all offending
// texts instead of stopping at the first.
void Miss(const std::filesystem::path& pfad, const schriften::TrueTypeFont::Zeiger& font, Messung& hoechste,
          std::vector<std::string>& ueber) {
    for (const auto& [script, text] : Proben(*font)) {
        double anteil = 0;
        {
            // The frame is sized by the length of the text and lives only in this block, so work
            // spent on one text does not count against the next.
            const Formungsbudget::Rahmen rahmen(text.size());
            try {
                (void)TextShaper::ShapeVisual(text, font, -1, true);
            } catch (const plattform::Fehler&) {
                // Damaged fonts fall back to nominal glyphs in the font face; the budget still counts.
            }
            // Has to stand inside the block: Offen() is dereferenced without a check and relies on
            // rahmen still being there. It comes after the catch, so a shaping call that threw is
            // measured as well.
            anteil = Formungsbudget::Offen()->Anteil();
        }
        const std::string wo = pfad.string() + " (" + std::string(ScriptTable::Name(script)) + ")";
        // Strictly greater, so the first of several equal shares keeps its place.
        if (anteil > hoechste.Anteil) hoechste = {anteil, wo};
        if (anteil > 0.1) ueber.push_back(wo + ": " + std::to_string(anteil));
    }
}

// Every face below /usr/share/fonts, with a text of every script it covers, uses at most a tenth
// of the shaping call's work budget: the budget stops hostile fonts, never a real one.
TEST(Formungsbudget, RealFontsUseATenthOfItAtMost) {
    const std::filesystem::path wurzel = "/usr/share/fonts";
    // A machine without the directory skips the test instead of failing it.
    if (!std::filesystem::is_directory(wurzel)) GTEST_SKIP() << "no fonts below " << wurzel;
    std::vector<std::filesystem::path> dateien;
    for (const auto& e : std::filesystem::recursive_directory_iterator(wurzel)) {
        if (!e.is_regular_file()) continue;
        std::string endung = e.path().extension().string();
        // The lambda takes unsigned char because std::tolower is undefined for negative values,
        // which a plain char can hold. An ending such as ".TTF" is found this way too.
        std::transform(endung.begin(), endung.end(), endung.begin(), [](unsigned char c) { return std::tolower(c); });
        if (endung == ".ttf" || endung == ".otf" || endung == ".ttc" || endung == ".otc") dateien.push_back(e.path());
    }
    // Directory iteration has no fixed order; sorting keeps the list of offenders and the winner
    // among equal shares the same from run to run.
    std::sort(dateien.begin(), dateien.end());
    Messung hoechste;
    std::vector<std::string> ueber;
    std::size_t gesichter = 0;
    for (const auto& pfad : dateien) {
        const auto bytes = plattform::Datei::LiesBytes(pfad);
        // A collection holds several faces in one file and each is measured by itself; a plain
        // font file counts as one.
        const std::int32_t anzahl = Schrift::IstSammlung(bytes) ? Schrift::AnzahlInSammlung(bytes) : 1;
        for (std::int32_t i = 0; i < anzahl; ++i) {
            schriften::TrueTypeFont::Zeiger font;
            try {
                font = Schrift::IstSammlung(bytes) ? schriften::TrueTypeFont::ParseCollectionMember(bytes, i)
                                                   : schriften::TrueTypeFont::Parse(bytes);
            } catch (const plattform::Fehler&) {
                // A face that does not parse is left out and not counted in gesichter.
                continue;
            }
            ++gesichter;
            Miss(pfad, font, hoechste, ueber);
            // Drops the loop's own reference first, so that it does not keep the face alive while
            // Fege runs. Faces are thus handled one at a time rather than gathered.
            font.reset();
            MotorSpeicher::Fege();
        }
    }
    // Without this check, a directory in which no face parses would pass with an empty list of
    // offenders.
    EXPECT_GT(gesichter, 0u);
    EXPECT_TRUE(ueber.empty()) << ::testing::PrintToString(ueber);
    // Goes into the test report even when the test passes, so the distance to the limit can be
    // followed.
    RecordProperty("HoechsterAnteil", std::to_string(hoechste.Anteil) + " " + hoechste.Wo);
}

}  // namespace
}  // namespace orvane::ui
