/*
 * Checks text ranges over an edit field: moving by units, keeping ends valid, searching,
 * selecting, screen rectangles and formatting attributes. Textfenster sets up the fake system and
 * a window with two fields, and Bereich creates ranges given as start and end positions in UTF-16
 * units. Ranges look at the tree's latest snapshot, so a changed text or provider counts only
 * after Neu. Halter releases a range at the end of its scope, while results returned through out
 * parameters are released by hand.
 */
#include <gtest/gtest.h>

#include "tests/ui/hosts/windows/Uiahilfen.h"
#include "ui/hosts/windows/UiaFehler.h"
#include "ui/hosts/windows/UiaTextBereich.h"
#include "ui/hosts/windows/Variante.h"

namespace orvane::ui {
namespace {

using namespace plattform::uia;
using R = AutomationRolle;
using Lage = std::pair<std::int32_t, std::int32_t>;

// One text box in a window, with the bridge switched on.
struct Textfenster {
    explicit Textfenster(const std::string& text) {
        // The window member already exists at this point, but the tree is not active yet, so the
        // first snapshot contains the values set here.
        inhalt->AutomationDaten().SetzeRolle(R::Gruppe);
        feld->WertText = text;
        feld->MitText = true;
        zweites->WertText = "x";
        zweites->MitText = true;
        f.Aktiviere();
    }
    UiaTextBereich* Bereich(std::int32_t a, std::int32_t e) {
        // The caller owns the returned range and must release it, which Halter does for most of
        // them.
        return static_cast<UiaTextBereich*>(UiaTextBereich::Erzeuge(f.Element(*feld), a, e));
    }
    std::u16string Text(IUiaTextRange* b, std::int32_t hoechstens = -1) {
        BSTR s = nullptr;
        EXPECT_EQ(b->GetText(hoechstens, &s), S_OK);
        std::u16string t(s, t_.Uia.SysStringLen(s));
        t_.Uia.SysFreeString(s);
        return t;
    }
    // Declared first so that the fake system is in place before the window is built and outlives
    // it: members are built in this order and destroyed in reverse.
    test::UiaTisch t_;
    std::shared_ptr<test::Feld> inhalt = std::make_shared<test::Feld>("Inhalt", Rect{0, 0, 400, 300});
    std::shared_ptr<test::Probe> feld = test::Knoten(*inhalt, "Feld", R::Eingabefeld, Rect{10, 10, 200, 20});
    std::shared_ptr<test::Probe> zweites = test::Knoten(*inhalt, "Zweites", R::Eingabefeld, Rect{10, 40, 200, 20});
    test::UiaFenster f{inhalt};
};

// Releases the range when the test is done with it.
struct Halter {
    UiaTextBereich* B;
    ~Halter() { B->Release(); }
    UiaTextBereich* operator->() const { return B; }
};

TEST(UiaTextBereich, EinheitenUndBewegungen) {
    struct Fall {
        const char* Text;
        Lage Von;
        int Art;  // 0 Move, 1 MoveEndpointByUnit(Start), 2 ExpandToEnclosingUnit
        std::int32_t Einheit, Anzahl;
        std::int32_t Bewegt;
        Lage Nach;
    };
    // A word includes the space after it, so one word from 0 in "abc def" leads to 4. Moves stop
    // at the end of the text and report the steps taken: 3 characters in "ab" give 2, and
    // INT32_MIN from the end gives -2 without overflowing. Without a provider the Format unit
    // spans the whole text, and the emoji counts as one character of two units, 1 to 3.
    const Fall faelle[] = {
        {"abc def", {0, 0}, 0, TextUnit_Word, 1, 1, {4, 4}},
        {"abc def", {4, 4}, 1, TextUnit_Word, -1, -1, {0, 4}},
        {"abc\ndef", {5, 5}, 2, TextUnit_Line, 0, 0, {4, 7}},
        {"abc\ndef", {0, 0}, 0, TextUnit_Line, 1, 1, {4, 4}},
        {"ab", {0, 0}, 0, TextUnit_Character, 3, 2, {2, 2}},
        {"ab", {2, 2}, 0, TextUnit_Character, INT32_MIN, -2, {0, 0}},
        {"abc def", {1, 2}, 0, TextUnit_Word, 1, 1, {4, 7}},  // a non-empty range moves as whole words
        {"abc\ndef", {5, 5}, 2, TextUnit_Paragraph, 0, 0, {4, 7}},
        {"abc\ndef", {5, 5}, 2, TextUnit_Format, 0, 0, {0, 7}},
        {"abc\ndef", {5, 6}, 0, TextUnit_Document, 1, 1, {0, 7}},
        {"a\U0001F600b", {1, 1}, 2, TextUnit_Character, 0, 0, {1, 3}},
    };
    for (const Fall& c : faelle) {
        // A new window for each case, so no range or text carries over from the previous one.
        Textfenster t(c.Text);
        Halter b{t.Bereich(c.Von.first, c.Von.second)};
        std::int32_t bewegt = 0;
        HRESULT hr = S_OK;
        if (c.Art == 0) hr = b->Move(c.Einheit, c.Anzahl, &bewegt);
        if (c.Art == 1) hr = b->MoveEndpointByUnit(TextPatternRangeEndpoint_Start, c.Einheit, c.Anzahl, &bewegt);
        if (c.Art == 2) hr = b->ExpandToEnclosingUnit(c.Einheit);
        EXPECT_EQ(hr, S_OK);
        EXPECT_EQ(bewegt, c.Bewegt) << c.Text << " " << c.Einheit;
        EXPECT_EQ(b->Lage(), c.Nach) << c.Text << " " << c.Einheit;
    }
}

TEST(UiaTextBereich, NormalisierungSchneidetZuUndTeiltKeinPaar) {
    Textfenster t("a\U0001F600bcd");  // the pair is at 1 and 2
    // An end inside the pair moves outwards, never inwards: the end 2 becomes 3 here, and the
    // start 2 below becomes 1.
    Halter mitten{t.Bereich(0, 2)};
    EXPECT_EQ(mitten->Lage(), (Lage{0, 3}));
    Halter innen{t.Bereich(2, 4)};
    EXPECT_EQ(innen->Lage(), (Lage{1, 4}));
    EXPECT_EQ(t.Text(innen.B, 2), u"\U0001F600");
    EXPECT_EQ(t.Text(innen.B, 1), u"");  // one unit would split the pair
    Halter lang{t.Bereich(3, 6)};
    // The range 3 to 6 was made for six units. When it is next used on a text of two units, both
    // ends are pulled back to 2 and it reads as empty.
    t.feld->WertText = "ab";  // the text got shorter
    t.f.Neu();
    EXPECT_EQ(t.Text(lang.B), u"");
    EXPECT_EQ(lang->Lage(), (Lage{2, 2}));
    Halter ganz{t.Bereich(-5, 99)};
    EXPECT_EQ(ganz->Lage(), (Lage{0, 2}));
    EXPECT_EQ(t.Text(ganz.B), u"ab");
    EXPECT_EQ(t.Text(ganz.B, 0), u"");
    BSTR s = nullptr;
    // Only -1 stands for unlimited, which is also the default of Text above. Other negative
    // lengths are refused and the out parameter stays null.
    EXPECT_EQ(ganz->GetText(-2, &s), E_INVALIDARG);
    EXPECT_EQ(UiaFehler::Letzte(), "Die Höchstlänge ist -1 (unbegrenzt) oder nicht negativ.");
    EXPECT_EQ(s, nullptr);
}

TEST(UiaTextBereich, SuchenVergleichenUndAuswaehlen) {
    Textfenster t("xaxA");
    Halter b{t.Bereich(0, 4)};
    IUiaTextRange* fund = nullptr;
    // The two flags are backward and ignore case. Searching "xaxA" from the end finds the "a" at 1
    // when case counts, but the "A" at 3 when it does not.
    ASSERT_EQ(b->FindText(u"a", 1, 0, &fund), S_OK);
    EXPECT_EQ(static_cast<UiaTextBereich*>(fund)->Lage(), (Lage{1, 2}));
    fund->Release();
    ASSERT_EQ(b->FindText(u"a", 1, 1, &fund), S_OK);
    EXPECT_EQ(static_cast<UiaTextBereich*>(fund)->Lage(), (Lage{3, 4}));
    fund->Release();
    // An empty search text is no error but also no match.
    ASSERT_EQ(b->FindText(u"", 0, 0, &fund), S_OK);
    EXPECT_EQ(fund, nullptr);

    Halter a{t.Bereich(1, 2)};
    std::int32_t vergleich = 9;
    // Compares start 1 with end 4 and yields -1, the sign and not the distance of -3.
    EXPECT_EQ(a->CompareEndpoints(TextPatternRangeEndpoint_Start, b.B, TextPatternRangeEndpoint_End, &vergleich), S_OK);
    EXPECT_EQ(vergleich, -1);
    EXPECT_EQ(b->MoveEndpointByRange(TextPatternRangeEndpoint_End, a.B, TextPatternRangeEndpoint_Start), S_OK);
    EXPECT_EQ(b->Lage(), (Lage{0, 1}));
    Halter fremd{static_cast<UiaTextBereich*>(UiaTextBereich::Erzeuge(t.f.Element(*t.zweites), 0, 1))};
    // Ends in different fields have no order, so comparing them is an error, whereas Compare can
    // simply answer that the ranges differ.
    EXPECT_EQ(a->CompareEndpoints(0, fremd.B, 0, &vergleich), E_INVALIDARG);
    BOOL gleich = 1;
    EXPECT_EQ(a->Compare(fremd.B, &gleich), S_OK);
    EXPECT_FALSE(gleich);

    EXPECT_EQ(a->AddToSelection(), COR_E_INVALIDOPERATION);
    EXPECT_EQ(UiaFehler::Letzte(), "Nur eine Auswahl.");
    EXPECT_EQ(a->Select(), S_OK);
    // The range 1 to 2 reaches the field as start 1 and length 1.
    EXPECT_EQ(t.feld->Aufrufe, std::vector<std::string>{"Text 1 1"});
    t.feld->SetValue(Visual::VisibilityProperty(), Visibility::Collapsed);
    t.f.Neu();
    EXPECT_EQ(a->Select(), UIA_E_ELEMENTNOTAVAILABLE);  // refused, not reported as done
    EXPECT_EQ(a->ExpandToEnclosingUnit(TextUnit_Word), UIA_E_ELEMENTNOTAVAILABLE);
}

TEST(UiaTextBereich, TextanbieterDesElements) {
    Textfenster t("Hallo Welt");
    t.feld->CaretStelle = 6;
    t.feld->Auswahlanfang = 2;
    t.feld->Auswahllaenge = 3;
    t.f.Neu();
    auto e = t.f.Element(*t.feld);
    IUiaTextRange* r = nullptr;
    // A point far outside the field still gives a range: an empty one at the caret, position 6.
    ASSERT_EQ(e->RangeFromPoint(UiaPoint{-500, 9000}, &r), S_OK);
    EXPECT_EQ(static_cast<UiaTextBereich*>(r)->Lage(), (Lage{6, 6}));
    r->Release();
    SAFEARRAY* auswahl = nullptr;
    ASSERT_EQ(e->TextAuswahl(&auswahl), S_OK);
    ASSERT_EQ(auswahl->rgsabound[0].cElements, 1u);
    // The array holds IUnknown pointers, so the cast goes through IUiaTextRange step by step.
    // Start 2 and length 3 become the range 2 to 5.
    EXPECT_EQ(static_cast<UiaTextBereich*>(static_cast<IUiaTextRange*>(static_cast<IUnknown**>(auswahl->pvData)[0]))->Lage(),
              (Lage{2, 5}));
    t.t_.Uia.SafeArrayDestroy(auswahl);
    ASSERT_EQ(e->GetDocumentRange(&r), S_OK);
    EXPECT_EQ(t.Text(r), u"Hallo Welt");

    // One rectangle joining the first and last character, in screen pixels.
    SAFEARRAY* rechtecke = nullptr;
    ASSERT_EQ(r->GetBoundingRectangles(&rechtecke), S_OK);
    ASSERT_EQ(rechtecke->rgsabound[0].cElements, 4u);
    const auto* z = static_cast<double*>(rechtecke->pvData);
    plattform::w32::POINT o{};
    t.t_.W32.ClientToScreen(t.f.Probe.H(), &o);
    // Four numbers per rectangle: left, top, width, height. The field's (10, 10) is moved by the
    // client origin on the screen.
    EXPECT_EQ((std::vector<double>{z[0], z[1], z[2], z[3]}), (std::vector<double>{10.0 + o.x, 10.0 + o.y, 100, 20}));
    t.t_.Uia.SafeArrayDestroy(rechtecke);
    r->Release();
    Halter leer{t.Bereich(3, 3)};
    // An empty range has no rectangles and returns an empty array, not null.
    ASSERT_EQ(leer->GetBoundingRectangles(&rechtecke), S_OK);
    EXPECT_EQ(rechtecke->rgsabound[0].cElements, 0u);
    t.t_.Uia.SafeArrayDestroy(rechtecke);

    EXPECT_EQ(e->RangeFromChild(nullptr, &r), COR_E_INVALIDOPERATION);
    EXPECT_EQ(UiaFehler::Letzte(), "Eingabefelder haben keine Kinder im Text.");
    auto gruppe = t.f.Element(*t.inhalt);
    // The group has no text, so its element refuses the text pattern's calls.
    EXPECT_EQ(gruppe->GetDocumentRange(&r), COR_E_INVALIDOPERATION);
    EXPECT_EQ(t.t_.Uia.OffeneFelder(), 0);
}

// Formatting runs: "ab" bold, "cd" bold, "ef" light, then lines of 3 characters.
class Laeufe : public ITextAttributeProvider {
public:
    Textattribute Attribute(int o, int& s, int& e) const override {
        // Rounds down to runs of two: o = 3 gives 2 to 4. The runs 0 to 2 and 2 to 4 stay separate
        // although both weigh 700, which lets the search below prove that equal neighbours are
        // joined.
        s = o / 2 * 2;
        e = s + 2;
        Textattribute a;
        a.Schriftfamilie = "Segoe";
        a.Schriftgroesse = 16;
        a.Schriftgewicht = o < 4 ? 700 : 300;
        a.Vordergrund = Color{255, 0x11, 0x22, 0x33};
        return a;
    }
    void Zeile(int o, int& s, int& e) const override {
        s = o / 3 * 3;
        e = s + 3;
    }
    void Absatz(int, int& s, int& e) const override {
        s = 0;
        // Deliberately beyond the six characters, so the caller has to cut the end back to the
        // text.
        e = 99;
    }
};

TEST(UiaTextBereich, AttributeAusFormatlaeufen) {
    Textfenster t("abcdef");
    const auto wert = [&](IUiaTextRange* b, TEXTATTRIBUTEID id) {
        VARIANT v{};
        EXPECT_EQ(b->GetAttributeValue(id, &v), S_OK);
        auto w = t.t_.Uia.Lies(v);
        t.t_.Uia.VariantClear(&v);
        return w;
    };
    Halter b{t.Bereich(0, 6)};
    // No attribute provider, or an attribute not in the table: not supported.
    EXPECT_EQ(wert(b.B, UIA_FontWeightAttributeId).Objekt, t.t_.Uia.NichtUnterstuetzt());
    Laeufe laeufe;
    t.feld->Attribute = &laeufe;
    t.f.Neu();
    EXPECT_EQ(wert(b.B, 40013).Objekt, t.t_.Uia.NichtUnterstuetzt());
    // Weight 700 up to 4 and 300 from there: a range across both has no single value and returns
    // the reserved mixed object.
    EXPECT_EQ(wert(b.B, UIA_FontWeightAttributeId).Objekt, t.t_.Uia.Gemischt());
    EXPECT_EQ(wert(b.B, UIA_FontNameAttributeId).Text, u"Segoe");
    // The size is reported in points: 16 * 72 / 96 = 12.
    EXPECT_EQ(wert(b.B, UIA_FontSizeAttributeId).Zahl, 12);
    // Red sits in the lowest byte, so 0x11, 0x22, 0x33 turn into 0x332211. The provider sets no
    // background, which is reported as white.
    EXPECT_EQ(wert(b.B, UIA_ForegroundColorAttributeId).Ganz, 0x332211);
    EXPECT_EQ(wert(b.B, UIA_BackgroundColorAttributeId).Ganz, 0xFFFFFF);
    Halter fett{t.Bereich(1, 3)};
    // The range crosses the run border at 2, but the weight is the same on both sides, so it is
    // not mixed.
    EXPECT_EQ(wert(fett.B, UIA_FontWeightAttributeId).Ganz, 700);

    IUiaTextRange* fund = nullptr;
    ASSERT_EQ(b->FindAttribute(UIA_FontWeightAttributeId, Variante::Ganz(700), 0, &fund), S_OK);
    EXPECT_EQ(static_cast<UiaTextBereich*>(fund)->Lage(), (Lage{0, 4}));  // two runs merged
    fund->Release();
    ASSERT_EQ(b->FindAttribute(UIA_FontWeightAttributeId, Variante::Ganz(1), 0, &fund), S_OK);
    EXPECT_EQ(fund, nullptr);

    // Lines now come from the provider.
    Halter zeile{t.Bereich(4, 4)};
    EXPECT_EQ(zeile->ExpandToEnclosingUnit(TextUnit_Line), S_OK);
    // The text has no line break and would be a single line; 3 to 6 can only come from Zeile,
    // which rounds 4 down to 3.
    EXPECT_EQ(zeile->Lage(), (Lage{3, 6}));
    EXPECT_EQ(zeile->ExpandToEnclosingUnit(TextUnit_Paragraph), S_OK);
    EXPECT_EQ(zeile->Lage(), (Lage{0, 6}));  // clamped into the text
    EXPECT_EQ(t.t_.Uia.OffeneTexte(), 0);
}

}  // namespace
}  // namespace orvane::ui
