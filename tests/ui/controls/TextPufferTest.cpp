// The text buffer: undo steps and how they merge, the history's limits, the length limit at
// grapheme boundaries, and that no text it releases stays readable.
#include <gtest/gtest.h>

#include <string>

#include "tests/ui/controls/PruefenderSpeicher.h"
#include "ui/controls/TextPuffer.h"
#include "ui/controls/Wortgrenzen.h"

namespace orvane::ui {
namespace {

using A = Textaenderungsart;

// Passes one UTF-16 unit per call, as separate key presses would. A surrogate pair would be torn
// apart here, so the callers use characters of a single unit.
void Tippe(TextPuffer& p, std::u16string_view text) {
    for (char16_t c : text) p.Ersetze(std::u16string_view(&c, 1), A::Tippen);
}

TEST(TextPufferTest, TippenIstEinSchritt) {
    TextPuffer p(u"xy");
    p.Waehle(1, 1);
    const auto vorher = p.Version();
    Tippe(p, u"abc");
    EXPECT_EQ(p.Text(), u"xabcy");
    // The version rises with each edit, although the three edits share one history record.
    EXPECT_EQ(p.Version(), vorher + 3);
    EXPECT_EQ(p.Protokollanzahl(), 1);
    ASSERT_TRUE(p.Rueckgaengig());
    EXPECT_EQ(p.Text(), u"xy");
    EXPECT_EQ(p.Caret(), 1);
    EXPECT_FALSE(p.Rueckgaengig());
    ASSERT_TRUE(p.Wiederholen());
    EXPECT_EQ(p.Text(), u"xabcy");
    // Redo puts the caret behind the inserted text, 1 + 3 = 4, while undo returned it to 1, where
    // the typing began.
    EXPECT_EQ(p.Caret(), 4);
}

// Each row counts the records that remain after a series of edits: edits of the same kind in
// direct succession share one, and a moved caret or another kind of edit starts a new one.
TEST(TextPufferTest, WasEinenSchrittBeendet) {
    struct Fall {
        const char* Name;
        // A plain function pointer is enough because the lambdas capture nothing.
        void (*Tue)(TextPuffer&);
        std::int32_t Schritte;
    };
    const Fall faelle[] = {
        {"typing, a click, typing", [](TextPuffer& p) { Tippe(p, u"ab"); p.Waehle(0, 0); Tippe(p, u"c"); }, 2},
        {"three Backspaces", [](TextPuffer& p) { Tippe(p, u"abcd"); p.SetzeZusammenfassbar(false);
             // The flag closes the typing step without switching merging off: the three Backspaces
             // still join into one record, which makes two in all.
             for (int i = 0; i < 3; ++i) p.LoescheRueckwaerts(false); }, 2},
        {"Backspace then Delete", [](TextPuffer& p) { Tippe(p, u"abcd"); p.Waehle(2, 2);
             // From the caret at 2, Backspace takes b and Delete takes c. The two directions do
             // not merge, so together with the typing there are three records.
             p.LoescheRueckwaerts(false); p.LoescheVorwaerts(false); }, 3},
        {"paste then a key", [](TextPuffer& p) { Tippe(p, u"a"); p.Ersetze(u"xyz", A::Ersetzen); Tippe(p, u"b"); }, 3},
    };
    for (const auto& f : faelle) {
        TextPuffer p;
        f.Tue(p);
        EXPECT_EQ(p.Protokollanzahl(), f.Schritte) << f.Name;
    }
}

// A replacement outside the history (an input method's) that shortens the text leaves records
// pointing past its end: undo and redo then give up the history instead of writing beyond it.
TEST(TextPufferTest, VeralteteEintraegeSchreibenNieUeberDenText) {
    TextPuffer p;
    Tippe(p, u"abcdef");
    ASSERT_EQ(p.ErsetzeOhneProtokoll(0, 6, u"x"), 1);
    // The typing record covers six units, but the text has one left. Undo refuses, leaves the text
    // alone and drops the record.
    EXPECT_FALSE(p.Rueckgaengig());
    EXPECT_EQ(p.Text(), u"x");
    EXPECT_EQ(p.Protokollanzahl(), 0);

    TextPuffer q(u"abcdef");
    q.Waehle(0, 6);
    ASSERT_TRUE(q.Ersetze(u"x", A::Ersetzen));
    ASSERT_TRUE(q.Rueckgaengig());
    // After the undo, the redo record expects "abcdef" in the text. The pair put in its place has
    // two units.
    q.ErsetzeOhneProtokoll(0, 6, u"\U0001F600");
    EXPECT_FALSE(q.Wiederholen()) << "the record would remove six units of a two-unit text";
    EXPECT_EQ(q.Text(), u"\U0001F600");
}

// Backspace meets the characters in the order f, e, d. The merged record has to hold them as
// "def", or undo would produce "abcfed".
TEST(TextPufferTest, RueckschritteBehaltenDieReihenfolge) {
    TextPuffer p(u"");
    Tippe(p, u"abcdef");
    p.SetzeZusammenfassbar(false);
    for (int i = 0; i < 3; ++i) ASSERT_TRUE(p.LoescheRueckwaerts(false));
    EXPECT_EQ(p.Text(), u"abc");
    // Records count from the oldest: 0 is the typing, 1 the three merged Backspaces.
    const auto& l = p.Eintrag(1);
    EXPECT_EQ(l.EntferntLaenge, 3);
    ASSERT_TRUE(p.Rueckgaengig());
    EXPECT_EQ(p.Text(), u"abcdef");
    EXPECT_EQ(p.Caret(), 6);
}

TEST(TextPufferTest, GrenzenDesProtokolls) {
    TextPuffer aus;
    // With a limit of 0 edits still change the text but leave no record, so there is nothing to
    // undo.
    aus.SetzeRueckgaengigGrenze(0);
    Tippe(aus, u"ab");
    EXPECT_EQ(aus.Protokollanzahl(), 0);
    EXPECT_FALSE(aus.Rueckgaengig());

    TextPuffer p;
    for (int i = 0; i < 101; ++i) {
        // Setting the caret ends the current step even though it does not move. Without it, the
        // 101 keys would merge into a single record.
        p.Waehle(p.Laenge(), p.Laenge());
        Tippe(p, std::u16string(1, static_cast<char16_t>(u'A' + i % 26)));
    }
    EXPECT_EQ(p.Protokollanzahl(), 100) << "the 101st step drops the oldest";
    // The record for position 0 is gone, so the list now begins with the key typed at position 1.
    EXPECT_EQ(p.Eintrag(0).Index, 1);
    p.SetzeRueckgaengigGrenze(2);
    EXPECT_EQ(p.Protokollanzahl(), 2);
    EXPECT_EQ(p.Eintrag(1).Index, 100) << "the newest kept";
    // The units of the dropped records leave the store too: two records of one unit each remain.
    EXPECT_EQ(p.Speicherlaenge(), 2);
}

// Records share a store of limited size. When a new one does not fit, the oldest go first; one
// that could never fit clears the whole history, since older records no longer match a text
// changed without a record.
TEST(TextPufferTest, GrosseAenderungenImSpeicher) {
    TextPuffer p;
    const std::u16string gross(600000, u'x');
    p.Ersetze(gross, A::Ersetzen);
    p.Waehle(0, 0);
    p.Ersetze(u"a", A::Ersetzen);
    EXPECT_EQ(p.Protokollanzahl(), 2);
    p.Waehle(0, 1);
    // This record needs 600,001 units, one removed and 600,000 inserted. Dropping the first record
    // leaves the one-unit record and this one, 600,002 units in the store.
    p.Ersetze(gross, A::Ersetzen);
    EXPECT_EQ(p.Protokollanzahl(), 2) << "the oldest record was dropped to make room";
    EXPECT_LE(p.Speicherlaenge(), TextPuffer::Speichergrenze);
    EXPECT_EQ(p.Eintrag(1).EingefuegtLaenge, 600000);
    p.Waehle(0, p.Laenge());
    // The text has 1,200,000 units by now. Those removed and those inserted together exceed the
    // store, however many older records are dropped.
    p.Ersetze(std::u16string(TextPuffer::Speichergrenze - 100, u'y'), A::Ersetzen);
    EXPECT_EQ(p.Protokollanzahl(), 0) << "removed plus inserted above the store: history cleared";
    EXPECT_EQ(p.Speicherlaenge(), 0);
    EXPECT_EQ(p.Laenge(), TextPuffer::Speichergrenze - 100) << "the edit itself still happens";
}

TEST(TextPufferTest, LaengengrenzeSchneidetAnClustergrenzen) {
    TextPuffer p(u"abcd");
    p.SetzeMaxLength(5);
    p.Waehle(4, 4);
    // One unit of room is left, so x is inserted and the rest dropped. The call still returns true
    // because the text changed.
    EXPECT_TRUE(p.Ersetze(u"xyz", A::Tippen));
    EXPECT_EQ(p.Text(), u"abcdx");
    const auto v = p.Version();
    EXPECT_FALSE(p.Ersetze(u"q", A::Tippen));
    // A refused edit does not raise the version, so a reader comparing versions sees no change.
    EXPECT_EQ(p.Version(), v);

    TextPuffer emoji(u"abcd");
    emoji.SetzeMaxLength(5);
    emoji.Waehle(4, 4);
    EXPECT_FALSE(emoji.Ersetze(u"\U0001F600", A::Tippen)) << "one unit of room: the pair is not halved";
    EXPECT_EQ(emoji.Text(), u"abcd");
    // The sequence takes units 1 to 5, so the whole would need six. A cut at 5 would fall inside
    // it, and the cut moves back to behind the a.
    EXPECT_EQ(TextPuffer::Gekuerzt(u"a\U0001F468\u200D\U0001F469b", 5), u"a") << "a ZWJ sequence stays whole";
}

TEST(TextPufferTest, PositionenUndZeilen) {
    TextPuffer p(u"\U0001F600x");
    p.Waehle(1, 1);
    EXPECT_EQ(p.Caret(), 0) << "never between the halves of a pair";
    // The breaks are CR at 2, LF at 5 and CR LF at 8 and 9, with a length of 12. A line's end is
    // the position before its break, CR LF counts as one break, and a position past the end is
    // brought back to 12.
    TextPuffer z(u"ab\rcd\nef\r\ngh");
    EXPECT_EQ(z.ZeilenAnfang(4), 3);
    EXPECT_EQ(z.ZeilenEnde(4), 5);
    EXPECT_EQ(z.ZeilenAnfang(11), 10);
    EXPECT_EQ(z.ZeilenEnde(0), 2);
    EXPECT_EQ(z.ZeilenEnde(99), 12);
}

TEST(TextPufferTest, SetzeTextKappt) {
    std::u16string lang(TextPuffer::Hoechstlaenge + 1, u'a');
    TextPuffer p;
    // Leaves a record behind, so that the count of 0 below shows that setting the text clears the
    // history.
    p.Ersetze(u"x", A::Tippen);
    p.SetzeText(lang);
    EXPECT_EQ(p.Laenge(), TextPuffer::Hoechstlaenge);
    EXPECT_EQ(p.Protokollanzahl(), 0);
    // Puts the first half of a pair on the last permitted unit and the second half just beyond it.
    // A plain cut at the limit would keep half a character.
    lang[TextPuffer::Hoechstlaenge - 1] = 0xD83D;
    lang[TextPuffer::Hoechstlaenge] = 0xDE00;
    p.SetzeText(lang);
    EXPECT_EQ(p.Laenge(), TextPuffer::Hoechstlaenge - 1) << "the pair is not split";
    p.SetzeMaxLength(3);
    p.SetzeText(u"abcdef");
    EXPECT_EQ(p.Laenge(), 6) << "the length limit does not apply to setting the text";
}

TEST(TextPufferTest, LangerTextUeberBloecke) {
    std::u16string text;
    for (int i = 0; i < 2000; ++i) text += u"Zeile mit Text\n";  // 30,000 units in many blocks
    TextPuffer p(text);
    // Typing, then a removal across several blocks, undone and redone.
    p.Waehle(20001, 20001);
    Tippe(p, u"neu");
    p.Waehle(5, 25000);
    p.Ersetze({}, A::Loeschen);
    // The expected texts are built with plain string operations, independent of the block storage.
    std::u16string getippt = text;
    getippt.insert(20001, u"neu");
    std::u16string kurz = getippt;
    kurz.erase(5, 24995);
    EXPECT_EQ(p.Laenge(), static_cast<std::int32_t>(kurz.size()));
    EXPECT_EQ(p.ZeilenEnde(0), static_cast<std::int32_t>(kurz.find(u'\n')));
    // The start of a line is one behind the last break before the position. The search begins at
    // 3999 so that a break at 4000 itself would not count.
    EXPECT_EQ(p.ZeilenAnfang(4000), static_cast<std::int32_t>(kurz.rfind(u'\n', 3999)) + 1);
    ASSERT_TRUE(p.Rueckgaengig());
    EXPECT_EQ(p.Text(), getippt);
    ASSERT_TRUE(p.Rueckgaengig());
    EXPECT_EQ(p.Text(), text);
    ASSERT_TRUE(p.Wiederholen());
    ASSERT_TRUE(p.Wiederholen());
    EXPECT_EQ(p.Text(), kurz);
    std::u16string teil(4, u'\0');
    // Reads units 3 to 6, across position 5, where the removal joined two distant parts of the
    // text. The caller provides room for the four units.
    p.Lies(3, 4, teil.data());
    EXPECT_EQ(teil, kurz.substr(3, 4));
}

TEST(TextPufferTest, GesamttextWirdNachAenderungGenullt) {
    // The whole text joined for a reader is a copy of it: an edit must not leave it readable.
    TextPuffer p(std::u16string(9000, u'g'));
    // Keeps the address of the joined array in order to look at it after the edit. This works as
    // long as the edit does not reallocate it.
    const char16_t* alt = p.Text().data();
    p.Waehle(0, 10);
    p.Ersetze({}, A::Loeschen);  // shorter: the joined array is kept, not reallocated
    std::size_t lesbar = 0;
    // Has to run before the next call of Text, which fills the joined text in again.
    for (std::size_t i = 0; i < 9000; ++i) lesbar += alt[i] != 0;
    EXPECT_EQ(lesbar, 0u);
    EXPECT_EQ(p.Text(), std::u16string(8990, u'g'));
}

// Deleting looks at a limited window around the caret. The result has to match the boundaries
// found by searching the whole text.
TEST(TextPufferTest, LoeschenInLangemTextWieImGanzen) {
    // Clusters of every kind, and stretches without a break longer than the window looked at.
    std::u16string text;
    // One round is 15 units: two letters, a pair, a letter with an accent, CR LF, a flag of four
    // units, a space, and a letter with a joiner.
    for (int i = 0; i < 300; ++i) text += u"ab\U0001F600e\u0301\r\n\U0001F1E9\U0001F1EA x\u200D";
    text += std::u16string(3000, u'y') + u"e\u0301\u0301";
    const auto laenge = static_cast<std::int32_t>(text.size());
    // Many positions fall inside clusters. With rounds of 15 units, 1025 is offset 5, between e
    // and its accent; 1027 lies between CR and LF, and 1030 between the two halves of a flag.
    for (const std::int32_t c : {0, 1, 2, 3, 8, 9, 10, 1025, 1026, 1027, 1030, 5000, laenge - 3001, laenge - 2, laenge - 1, laenge}) {
        TextPuffer p(text);
        p.Waehle(c, c);
        // Waehle may move the caret: position 3 is inside a surrogate pair and becomes 2. The
        // expectation therefore starts from the caret actually set.
        const std::int32_t caret = p.Caret();
        const std::int32_t zurueck = Wortgrenzen::VorigeGrenze(text, caret);
        p.LoescheRueckwaerts(false);
        EXPECT_EQ(p.Laenge(), laenge - (caret - zurueck)) << c;
        EXPECT_EQ(p.Caret(), zurueck) << c;
        // Restores the full text, so that the forward deletion starts from the same state and the
        // same caret.
        p.SetzeText(text);
        p.Waehle(c, c);
        const std::int32_t vor = Wortgrenzen::NaechsteGrenze(text, caret);
        p.LoescheVorwaerts(false);
        EXPECT_EQ(p.Laenge(), laenge - (vor - caret)) << c;
    }
}

using test::PruefenderSpeicher;

TEST(TextPufferTest, FreigegebenerSpeicherIstGenullt) {
    // Lives outside the block so that it also sees the memory that the buffer gives back on
    // destruction.
    PruefenderSpeicher speicher;
    {
        TextPuffer p(u"geheim", &speicher);
        Tippe(p, std::u16string(40, u's'));                     // text and undo store grow
        p.Waehle(0, 10);
        // A view into the buffer's own text, passed to an edit of that same text. The buffer has
        // to copy it first, and that copy must be zeroed as well.
        const std::u16string_view eigen = p.Text().substr(20, 5);
        p.Ersetze(eigen, A::Ersetzen);                           // the temporary copy of own text
        for (int i = 0; i < 8; ++i) p.LoescheRueckwaerts(false);  // the text shrinks
        // Creates a redo tail, which the next edit then discards.
        p.Rueckgaengig();
        p.Ersetze(u"neu", A::Tippen);                            // the redo tail is dropped
        p.SetzeRueckgaengigGrenze(1);
        p.Leere();
        Tippe(p, std::u16string(300, u'k'));
    }
    // Makes the next check meaningful: with no memory given back, there could be no readable
    // remains either.
    EXPECT_GT(speicher.Freigaben, 4);
    EXPECT_EQ(speicher.Lesbare, 0);
}

}  // namespace
}  // namespace orvane::ui
