// What screen readers send to a text range (offsets, units, counts, search texts, lengths) over a
// text that comes from outside: ranges stay inside the text and never split a surrogate pair,
// every call answers an HRESULT, and each BSTR and SAFEARRAY handed out can be given back.
#include <algorithm>
#include <cstdint>
#include <cstdlib>
#include <memory>
#include <string>

#include "plattform/windows/UiaAttrappe.h"
#include "tests/ui/eingabe/Eingabehilfen.h"
#include "ui/barriere/AutomationDaten.h"
#include "ui/barriere/Barrierebaum.h"
#include "ui/barriere/Musteranbieter.h"
#include "ui/barriere/UIElementAutomationPeer.h"
#include "ui/eingabe/Utf16.h"
#include "ui/elemente/Fensterwurzel.h"
#include "ui/hosts/windows/Importbindung.h"
#include "ui/hosts/windows/UiaBruecke.h"
#include "ui/hosts/windows/UiaElement.h"
#include "ui/hosts/windows/UiaTextBereich.h"
#include "ui/kern/Dispatcher.h"

namespace {

using namespace orvane::ui;
namespace uia = orvane::plattform::uia;

// A field whose accessible value is the fuzzed string. It implements the value and text patterns
// itself and its peer only hands them out; length and selection are fixed at zero, so the content
// reaches the ranges through the value alone.
class Textfeld : public test::Feld, public IValueProvider, public ITextProvider {
    ORVANE_UI_TYP(Textfeld, test::Feld)

public:
    using test::Feld::Feld;
    std::string Inhalt;
    class Peer : public UIElementAutomationPeer {
    public:
        explicit Peer(Textfeld* f) : UIElementAutomationPeer(f), f_(f) {}
        // Each cast to the interface must happen before the conversion to void*: with several
        // bases, every interface sits at its own address in the object, and the caller can only
        // cast back to the type that was stored.
        void* GetPattern(PatternInterface id) override {
            if (id == PatternInterface::Value) return static_cast<IValueProvider*>(f_);
            if (id == PatternInterface::Text) return static_cast<ITextProvider*>(f_);
            return nullptr;
        }

    private:
        // Not owned: the field creates this peer with its own address and has to outlive any use
        // of it.
        Textfeld* f_;
    };
    std::shared_ptr<AutomationPeer> OnCreateAutomationPeer() override { return std::make_shared<Peer>(this); }
    std::string Value() const override { return Inhalt; }
    bool IsReadOnly() const override { return false; }
    void SetValue(const std::string& w) override { Inhalt = w; }
    int TextLength() const override { return 0; }
    int SelectionStart() const override { return 0; }
    int SelectionLength() const override { return 0; }
    void Select(int, int) override {}
};

// The whole chain from field to bridge, built once. Members are destroyed in reverse order, so
// Uia, declared first, goes last, after the bridge and tree that were built on it.
struct Aufbau {
    orvane::plattform::UiaAttrappe Uia;
    std::shared_ptr<Dispatcher> Faden = Dispatcher::Erzeuge();
    std::shared_ptr<Textfeld> Feld = std::make_shared<Textfeld>("Feld", Rect{0, 0, 100, 20});
    std::shared_ptr<Fensterwurzel> Wurzel;
    std::unique_ptr<Barrierebaum> Baum;
    std::shared_ptr<UiaBruecke> Bruecke;
    Aufbau() {
        // Set before the tree and the bridge exist, so that what they allocate is counted by the
        // object that the final check asks.
        Importbindung::SetzeSystem(&Uia);
        Feld->AutomationDaten().SetzeRolle(AutomationRolle::Eingabefeld);
        Wurzel = std::make_shared<Fensterwurzel>(Feld);
        // The layout pass, measuring first, gives the field a real 100 by 20 area for the
        // rectangle queries.
        Wurzel->Measure(100, 20);
        Wurzel->Arrange(0, 0, 100, 20);
        Baum = std::make_unique<Barrierebaum>(Wurzel.get());
        Bruecke = UiaBruecke::Erzeuge(0, *Baum, [] { return 1.0; });
        Bruecke->Antworte(0, uia::UiaRootObjectId);
    }
};

// True if the offset falls between the two halves of a surrogate pair, such as offset 1 in U+1F600
// (D83D DE00). The range tests come first and keep both index accesses inside the text; its start
// and end never count as a split.
bool mitten(const std::u16string& t, std::int32_t i) {
    return i > 0 && i < static_cast<std::int32_t>(t.size()) && t[static_cast<std::size_t>(i)] >= 0xDC00 &&
           t[static_cast<std::size_t>(i)] <= 0xDFFF && t[static_cast<std::size_t>(i) - 1] >= 0xD800 &&
           t[static_cast<std::size_t>(i) - 1] <= 0xDBFF;
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* daten, std::size_t groesse) {
    // Shared by all inputs of the process, so the content must be replaced and the tree refreshed
    // for each input.
    static Aufbau a;
    std::size_t i = 0;
    auto byte = [&]() -> std::uint8_t { return i < groesse ? daten[i++] : 0; };
    auto zahl = [&]() -> std::int32_t {
        const std::uint8_t b = byte();
        // Bytes from 0xF0 up give the extremes, odd ones the minimum and even ones the maximum;
        // the others give -8 to 231.
        return b >= 0xF0 ? (b & 1 ? INT32_MIN : INT32_MAX) : static_cast<std::int32_t>(b) - 8;
    };
    const std::size_t laenge = byte();
    a.Feld->Inhalt.assign(reinterpret_cast<const char*>(daten) + i, std::min(laenge, groesse - i));
    i += std::min(laenge, groesse - i);
    // The content was assigned directly, without any notification, so the tree has to be told to
    // rebuild before its snapshot is read.
    a.Baum->MarkiereNeuaufbau();
    a.Baum->Aktualisiere();
    // Offsets count UTF-16 units, so the checks use the converted value from the snapshot, not the
    // raw input bytes.
    const std::u16string text = utf16::Aus(a.Baum->Stand()->Finde(a.Feld->GecachterPeer()->Id())->Wert);
    auto element = a.Bruecke->Element(a.Feld->GecachterPeer()->Id());
    if (!element) std::abort();
    const std::int32_t von = zahl();
    // Summed wide and clamped: the extreme offsets are the point, an overflow of the sum is not.
    const auto bis = static_cast<std::int32_t>(std::clamp<std::int64_t>(std::int64_t{von} + zahl(), INT32_MIN, INT32_MAX));
    auto* b = static_cast<UiaTextBereich*>(UiaTextBereich::Erzeuge(element, von, bis));
    while (i < groesse) {
        std::int32_t n = 0;
        const std::uint8_t op = byte() % 8;
        switch (op) {
            case 0: b->Move(zahl(), zahl(), &n); break;
            case 1: b->MoveEndpointByUnit(byte() & 1, zahl(), zahl(), &n); break;
            case 2: b->ExpandToEnclosingUnit(zahl()); break;
            case 3: {
                uia::BSTR s = nullptr;
                // Only a successful call hands over a string, and it must go back through the same
                // object that counts the open ones.
                if (b->GetText(zahl(), &s) == uia::S_OK) a.Uia.SysFreeString(s);
                break;
            }
            case 4: {
                // The start is clamped because substr throws beyond the end. Taking 0 to 3 units
                // means the search text can be empty or half of a pair.
                const std::u16string such = text.substr(std::min<std::size_t>(byte(), text.size()), byte() % 4);
                uia::IUiaTextRange* f = nullptr;
                // Success with a null range means that nothing was found.
                if (b->FindText(such.c_str(), byte() & 1, byte() & 1, &f) == uia::S_OK && f != nullptr) f->Release();
                break;
            }
            case 5: {
                uia::SAFEARRAY* r = nullptr;
                if (b->GetBoundingRectangles(&r) == uia::S_OK) a.Uia.SafeArrayDestroy(r);
                break;
            }
            case 6: {
                uia::IUiaTextRange* k = nullptr;
                b->Clone(&k);
                // The clone has the same ends as the range, so mixing the sides collapses it:
                // moving the start of 2..5 to the clone's end gives 5..5.
                b->MoveEndpointByRange(byte() & 1, k, byte() & 1);
                k->Release();
                break;
            }
            default: {
                uia::VARIANT v{};
                if (b->GetAttributeValue(40000 + byte() % 32, &v) == uia::S_OK) a.Uia.VariantClear(&v);
                break;
            }
        }
        // Checked after every operation, so a violation is caught at the call that caused it.
        const auto [s, e] = b->Lage();
        if (s < 0 || e < s || e > static_cast<std::int32_t>(text.size()) || mitten(text, s) || mitten(text, e))
            std::abort();
    }
    // The range is given up before the counters are read; by then every string and array must have
    // been returned exactly once.
    b->Release();
    if (a.Uia.OffeneTexte() != 0 || a.Uia.OffeneFelder() != 0 || a.Uia.FalscheFreigaben() != 0) std::abort();
    return 0;
}
