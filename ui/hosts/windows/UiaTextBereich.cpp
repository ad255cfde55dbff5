#include "ui/hosts/windows/UiaTextBereich.h"

#include <algorithm>
#include <climits>
#include <vector>

#include "plattform/Text.h"
#include "ui/barriere/BarriereAktion.h"
#include "ui/barriere/BarriereMuster.h"
#include "ui/barriere/Barrierebaum.h"
#include "ui/eingabe/Utf16.h"
#include "ui/hosts/windows/UiaBruecke.h"
#include "ui/hosts/windows/UiaFehler.h"
#include "ui/hosts/windows/UiaNativ.h"
#include "ui/hosts/windows/UiaTextattribute.h"

namespace orvane::ui {

using namespace plattform::uia;

namespace {

constexpr int Laufgrenze = 100000;
using utf16::IstHoch;
using utf16::IstTief;

std::int32_t Laenge(const std::u16string& t) { return static_cast<std::int32_t>(t.size()); }

char16_t An(const std::u16string& t, std::int32_t i) { return t[static_cast<std::size_t>(i)]; }

bool Paar(const std::u16string& t, std::int32_t i) {
    return i >= 0 && i + 1 < Laenge(t) && IstHoch(An(t, i)) && IstTief(An(t, i + 1));
}

// U+0009 to U+000D, U+0020, U+0085, U+00A0 and the separators Zs, Zl and Zp.
bool Leer(char16_t c) {
    return (c >= 0x09 && c <= 0x0D) || c == 0x20 || c == 0x85 || c == 0xA0 || c == 0x1680 ||
           (c >= 0x2000 && c <= 0x200A) || c == 0x2028 || c == 0x2029 || c == 0x202F || c == 0x205F || c == 0x3000;
}

// ---- Boundaries, in UTF-16 units; a surrogate pair counts as one character ----

std::int32_t ZeichenAnfang(const std::u16string& t, std::int32_t i) { return i > 0 && Paar(t, i - 1) ? i - 1 : i; }
std::int32_t ZeichenEnde(const std::u16string& t, std::int32_t i) { return i > 0 && Paar(t, i - 1) ? i + 1 : i; }

std::int32_t NaechstesZeichen(const std::u16string& t, std::int32_t i) {
    const std::int32_t n = Laenge(t);
    if (i >= n) return n;
    if (i + 1 >= n) return i + 1;
    return Paar(t, i) ? i + 2 : i + 1;
}

std::int32_t VorigesZeichen(const std::u16string& t, std::int32_t i) {
    if (i <= 1) return 0;
    return Paar(t, i - 2) ? i - 2 : i - 1;
}

std::int32_t WortAnfang(const std::u16string& t, std::int32_t i) {
    i = std::min(i, Laenge(t));
    while (i > 0 && !Leer(An(t, i - 1))) --i;
    return i;
}

std::int32_t WortEnde(const std::u16string& t, std::int32_t i) {
    while (i < Laenge(t) && !Leer(An(t, i))) ++i;
    return i;
}

std::int32_t NaechsterWortanfang(const std::u16string& t, std::int32_t i) {
    i = WortEnde(t, i);
    while (i < Laenge(t) && Leer(An(t, i))) ++i;
    return i;
}

std::int32_t VorigerWortanfang(const std::u16string& t, std::int32_t i) {
    i = std::min(i, Laenge(t));
    while (i > 0 && Leer(An(t, i - 1))) --i;
    while (i > 0 && !Leer(An(t, i - 1))) --i;
    return i;
}

std::int32_t ZeilenAnfang(const std::u16string& t, std::int32_t i) {
    i = std::min(i, Laenge(t));
    while (i > 0 && An(t, i - 1) != u'\n') --i;
    return i;
}

std::int32_t ZeilenEnde(const std::u16string& t, std::int32_t i) {
    while (i < Laenge(t) && An(t, i) != u'\n') ++i;
    return i;
}

std::pair<std::int32_t, std::int32_t> Begrenze(const std::u16string& t, std::int32_t anfang, std::int32_t ende) {
    anfang = std::clamp(anfang, 0, Laenge(t));
    return {anfang, std::clamp(ende, anfang, Laenge(t))};
}

char16_t Gross(char16_t c) {
    if (IstHoch(c) || IstTief(c)) return c;
    const char32_t g = plattform::Text::Gross(static_cast<char32_t>(c));
    return g <= 0xFFFF ? static_cast<char16_t>(g) : c;
}

}  // namespace

UiaTextBereich::UiaTextBereich(plattform::w32::Komzeiger<UiaElement> element, std::int32_t anfang, std::int32_t ende)
    : element_(std::move(element)) {
    start_ = std::max(anfang, 0);
    end_ = std::max(ende, start_);
}

IUiaTextRange* UiaTextBereich::Erzeuge(plattform::w32::Komzeiger<UiaElement> element, std::int32_t anfang, std::int32_t ende) {
    auto* b = new UiaTextBereich(std::move(element), anfang, ende);
    try {
        std::lock_guard schloss(b->sperre_);
        b->normalisiere();
    } catch (...) {
        b->Release();
        throw;
    }
    return b;
}

std::pair<std::int32_t, std::int32_t> UiaTextBereich::Lage() const {
    std::lock_guard schloss(sperre_);
    return {start_, end_};
}

// ---- IUnknown ----

HRESULT UiaTextBereich::QueryInterface(const GUID& iid, void** objekt) {
    if (objekt == nullptr) return E_POINTER;
    if (iid == IID_IUnknown || iid == IID_IUiaTextRange) {
        *objekt = static_cast<IUiaTextRange*>(this);
        AddRef();
        return S_OK;
    }
    *objekt = nullptr;
    return E_NOINTERFACE;
}

std::uint32_t UiaTextBereich::AddRef() { return zaehler_.fetch_add(1, std::memory_order_relaxed) + 1; }

std::uint32_t UiaTextBereich::Release() {
    const std::uint32_t rest = zaehler_.fetch_sub(1, std::memory_order_acq_rel) - 1;
    if (rest == 0) delete this;
    return rest;
}

// ---- Internals ----

UiaTextBereich::Gelesen UiaTextBereich::normalisiere() {
    Gelesen g{element_->Lies(), {}};
    g.Text = utf16::Aus(g.Knoten.Knoten->Wert);
    const bool leer = start_ >= end_;
    end_ = std::min(end_, Laenge(g.Text));
    start_ = std::min(start_, end_);
    start_ = ZeichenAnfang(g.Text, start_);
    end_ = leer ? start_ : ZeichenEnde(g.Text, end_);
    return g;
}

std::pair<std::int32_t, std::int32_t> UiaTextBereich::einheit(const Gelesen& g, std::int32_t art, std::int32_t p) const {
    Barrierebaum* baum = g.Knoten.Bruecke->Baum();
    const std::int32_t id = element_->Id();
    const auto lauf = [&](Barrierebaum::Textlauf l, std::pair<std::int32_t, std::int32_t> sonst) {
        return l.Gefunden ? Begrenze(g.Text, l.Anfang, l.Ende) : sonst;
    };
    const std::pair<std::int32_t, std::int32_t> zeile{ZeilenAnfang(g.Text, p), ZeilenEnde(g.Text, p)};
    switch (art) {
        case TextUnit_Character: {
            const std::int32_t a = ZeichenAnfang(g.Text, p);
            return {a, NaechstesZeichen(g.Text, a)};
        }
        case TextUnit_Format:
            return baum ? lauf(baum->TextAttribute(id, p), {0, Laenge(g.Text)}) : std::pair{0, Laenge(g.Text)};
        case TextUnit_Word: return {WortAnfang(g.Text, p), WortEnde(g.Text, p)};
        case TextUnit_Line: return baum ? lauf(baum->TextZeile(id, p), zeile) : zeile;
        case TextUnit_Paragraph: return baum ? lauf(baum->TextAbsatz(id, p), zeile) : zeile;
        default: return {0, Laenge(g.Text)};
    }
}

void UiaTextBereich::dehne(const Gelesen& g, std::int32_t art) {
    const auto [a, e] = einheit(g, art, start_);
    start_ = a;
    end_ = e;
}

std::pair<std::int32_t, std::int32_t> UiaTextBereich::schiebe(std::int32_t offset, std::int32_t art,
                                                              std::int32_t anzahl) {
    const Gelesen g = normalisiere();
    const std::int32_t n = Laenge(g.Text);
    const std::int32_t betrag = anzahl == INT_MIN ? INT_MAX : std::abs(anzahl);
    const std::int32_t schritte = std::min(betrag, n + 1);
    std::int32_t p = offset;
    std::int32_t gemacht = 0;
    for (; gemacht < schritte; ++gemacht) {
        std::int32_t b = p;
        if (anzahl > 0) {
            switch (art) {
                case TextUnit_Character: b = NaechstesZeichen(g.Text, p); break;
                case TextUnit_Format: b = std::max(p, einheit(g, art, p).second); break;
                case TextUnit_Word: b = NaechsterWortanfang(g.Text, p); break;
                case TextUnit_Line:
                case TextUnit_Paragraph: {
                    const std::int32_t e = einheit(g, art, p).second;
                    b = e >= 0 && e < n && An(g.Text, e) == u'\n' ? e + 1 : e;
                    break;
                }
                default: b = n; break;
            }
        } else {
            switch (art) {
                case TextUnit_Character: b = VorigesZeichen(g.Text, p); break;
                case TextUnit_Word: b = VorigerWortanfang(g.Text, p); break;
                case TextUnit_Format:
                case TextUnit_Line:
                case TextUnit_Paragraph: {
                    const std::int32_t a = einheit(g, art, p).first;
                    b = a < p ? a : p > 0 ? einheit(g, art, p - 1).first : 0;
                    break;
                }
                default: b = 0; break;
            }
        }
        if (b == p) break;
        p = b;
    }
    return {anzahl < 0 ? -gemacht : gemacht, p};
}

void UiaTextBereich::setze(std::int32_t ende, std::int32_t offset) {
    const Gelesen g = normalisiere();
    offset = std::clamp(offset, 0, Laenge(g.Text));
    if (ende == TextPatternRangeEndpoint_Start) {
        start_ = offset;
        if (end_ < start_) end_ = start_;
    } else {
        end_ = offset;
        if (start_ > end_) start_ = end_;
    }
    normalisiere();
}

const UiaTextBereich& UiaTextBereich::fremd(IUiaTextRange* anderer) const {
    const auto* b = dynamic_cast<const UiaTextBereich*>(anderer);
    if (b == nullptr || b->element_.Roh() != element_.Roh()) throw plattform::ArgumentFehler("Fremder Bereich.", "targetRange");
    return *b;
}

std::int32_t UiaTextBereich::endpunkt(std::int32_t ende) const {
    std::lock_guard schloss(sperre_);
    return ende == TextPatternRangeEndpoint_Start ? start_ : end_;
}

// ---- IUiaTextRange ----

HRESULT UiaTextBereich::Clone(IUiaTextRange** kopie) {
    if (kopie == nullptr) return E_POINTER;
    std::lock_guard schloss(sperre_);
    auto* b = new UiaTextBereich(element_, start_, end_);
    *kopie = b;
    return S_OK;
}

HRESULT UiaTextBereich::Compare(IUiaTextRange* anderer, BOOL* gleich) {
    if (gleich == nullptr) return E_POINTER;
    const auto* b = dynamic_cast<const UiaTextBereich*>(anderer);
    *gleich = b != nullptr && b->element_.Roh() == element_.Roh() && b->Lage() == Lage();
    return S_OK;
}

HRESULT UiaTextBereich::CompareEndpoints(std::int32_t ende, IUiaTextRange* anderer, std::int32_t anderesEnde,
                                         std::int32_t* vergleich) {
    if (vergleich == nullptr) return E_POINTER;
    return Antwort([&] {
        const std::int32_t a = endpunkt(ende);
        const std::int32_t b = fremd(anderer).endpunkt(anderesEnde);
        *vergleich = a < b ? -1 : a > b ? 1 : 0;
    });
}

HRESULT UiaTextBereich::ExpandToEnclosingUnit(std::int32_t art) {
    return Antwort([&] {
        std::lock_guard schloss(sperre_);
        dehne(normalisiere(), art);
    });
}

HRESULT UiaTextBereich::FindAttribute(TEXTATTRIBUTEID attribut, VARIANT wert, BOOL rueckwaerts, IUiaTextRange** fund) {
    if (fund == nullptr) return E_POINTER;
    return Antwort([&] {
        std::lock_guard schloss(sperre_);
        const Gelesen g = normalisiere();
        IUiaTextRange* ergebnis = nullptr;
        const auto gesucht = UiaTextattribute::AusVariante(wert);
        Barrierebaum* baum = g.Knoten.Bruecke->Baum();
        if (UiaTextattribute::Bekannt(attribut) && !std::holds_alternative<std::monostate>(gesucht) && baum != nullptr) {
            std::vector<std::pair<std::int32_t, std::int32_t>> treffer;
            std::int32_t p = start_;
            bool abgebrochen = false;
            for (int laeufe = 0; p < end_ && laeufe < Laufgrenze; ++laeufe) {
                const auto lauf = baum->TextAttribute(element_->Id(), p);
                if (!lauf.Gefunden) {
                    abgebrochen = true;
                    break;
                }
                const std::int32_t e = std::clamp(lauf.Ende, p + 1, end_);
                if (UiaTextattribute::WertVon(attribut, lauf.Attribute) == gesucht) {
                    if (!treffer.empty() && treffer.back().second == p) treffer.back().second = e;
                    else treffer.emplace_back(p, e);
                }
                p = e;
            }
            if (!abgebrochen && !treffer.empty()) {
                auto [a, e] = rueckwaerts ? treffer.back() : treffer.front();
                e = std::min(e, Laenge(g.Text));
                while (e > a && An(g.Text, e - 1) == u'\n') --e;
                ergebnis = Erzeuge(element_, a, e);
            }
        }
        *fund = ergebnis;
    });
}

HRESULT UiaTextBereich::FindText(const char16_t* text, BOOL rueckwaerts, BOOL ohneGross, IUiaTextRange** fund) {
    if (fund == nullptr) return E_POINTER;
    return Antwort([&] {
        IUiaTextRange* ergebnis = nullptr;
        if (text != nullptr && *text != 0) {
            std::lock_guard schloss(sperre_);
            const Gelesen g = normalisiere();
            std::u16string teil = g.Text.substr(static_cast<std::size_t>(start_), static_cast<std::size_t>(end_ - start_));
            std::u16string such(text);
            if (ohneGross) {
                std::transform(teil.begin(), teil.end(), teil.begin(), Gross);
                std::transform(such.begin(), such.end(), such.begin(), Gross);
            }
            const std::size_t f = rueckwaerts ? teil.rfind(such) : teil.find(such);
            if (f != std::u16string::npos) {
                const auto a = start_ + static_cast<std::int32_t>(f);
                ergebnis = Erzeuge(element_, a, a + static_cast<std::int32_t>(such.size()));
            }
        }
        *fund = ergebnis;
    });
}

HRESULT UiaTextBereich::GetAttributeValue(TEXTATTRIBUTEID attribut, VARIANT* wert) {
    if (wert == nullptr) return E_POINTER;
    return Antwort([&] {
        std::lock_guard schloss(sperre_);
        const Gelesen g = normalisiere();
        Barrierebaum* baum = g.Knoten.Bruecke->Baum();
        const auto nicht = [] { return UiaNativ::Vorbehalten(UiaNativ::NichtUnterstuetzt()); };
        if (!UiaTextattribute::Bekannt(attribut) || baum == nullptr) {
            *wert = nicht();
            return;
        }
        std::int32_t p = start_;
        UiaTextattribute::Wert vorher;
        for (int lauf = 1;; ++lauf) {
            const auto l = baum->TextAttribute(element_->Id(), p);
            if (!l.Gefunden) {
                *wert = nicht();
                return;
            }
            auto w = UiaTextattribute::WertVon(attribut, l.Attribute);
            if (lauf > 1 && w != vorher) {
                *wert = UiaNativ::Vorbehalten(UiaNativ::Gemischt());
                return;
            }
            if (l.Ende <= p || l.Ende >= end_ || lauf == Laufgrenze) {
                *wert = UiaTextattribute::AlsVariante(w);
                return;
            }
            vorher = std::move(w);
            p = l.Ende;
        }
    });
}

HRESULT UiaTextBereich::GetBoundingRectangles(SAFEARRAY** rechtecke) {
    if (rechtecke == nullptr) return E_POINTER;
    return Antwort([&] {
        std::lock_guard schloss(sperre_);
        const Gelesen g = normalisiere();
        Barrierebaum* baum = g.Knoten.Bruecke->Baum();
        if (start_ >= end_ || baum == nullptr) {
            *rechtecke = UiaNativ::Fuelle(VT_R8, nullptr, 0);
            return;
        }
        const Rect r = baum->ZeichenRechteck(element_->Id(), start_).Union(baum->ZeichenRechteck(element_->Id(), end_ - 1));
        const UiaRect s = g.Knoten.Bruecke->Bildschirm(r);
        const double werte[4] = {s.left, s.top, s.width, s.height};
        *rechtecke = UiaNativ::Fuelle(VT_R8, werte, 4);
    });
}

HRESULT UiaTextBereich::GetEnclosingElement(IRawElementProviderSimple** element) {
    if (element == nullptr) return E_POINTER;
    element_->AddRef();
    *element = element_->Einfach();
    return S_OK;
}

HRESULT UiaTextBereich::GetText(std::int32_t hoechstens, BSTR* text) {
    if (text == nullptr) return E_POINTER;
    return Antwort([&] {
        if (hoechstens < -1)
            throw UiaFehler(E_INVALIDARG, "Die Höchstlänge ist -1 (unbegrenzt) oder nicht negativ.");
        std::lock_guard schloss(sperre_);
        const Gelesen g = normalisiere();
        std::int32_t n = end_ - start_;
        if (hoechstens != -1 && hoechstens < n) {
            n = hoechstens;
            if (n > 0 && Paar(g.Text, start_ + n - 1)) --n;
        }
        const std::u16string teil = g.Text.substr(static_cast<std::size_t>(start_), static_cast<std::size_t>(n));
        BSTR b = UiaNativ::Ole().SysAllocStringLen(teil.data(), static_cast<UINT>(teil.size()));
        if (b == nullptr) throw UiaFehler(E_OUTOFMEMORY, "");
        *text = b;
    });
}

HRESULT UiaTextBereich::Move(std::int32_t art, std::int32_t anzahl, std::int32_t* bewegt) {
    if (bewegt == nullptr) return E_POINTER;
    return Antwort([&] {
        std::lock_guard schloss(sperre_);
        const Gelesen g = normalisiere();
        const bool leer = start_ >= end_;
        if (!leer) dehne(g, art);
        const auto [n, p] = schiebe(start_, art, anzahl);
        start_ = end_ = p;
        if (!leer) dehne(normalisiere(), art);
        *bewegt = n;
    });
}

HRESULT UiaTextBereich::MoveEndpointByUnit(std::int32_t ende, std::int32_t art, std::int32_t anzahl,
                                           std::int32_t* bewegt) {
    if (bewegt == nullptr) return E_POINTER;
    return Antwort([&] {
        std::lock_guard schloss(sperre_);
        const std::int32_t vorher = ende == TextPatternRangeEndpoint_Start ? start_ : end_;
        const auto [n, p] = schiebe(vorher, art, anzahl);
        setze(ende, p);
        *bewegt = n;
    });
}

HRESULT UiaTextBereich::MoveEndpointByRange(std::int32_t ende, IUiaTextRange* anderer, std::int32_t anderesEnde) {
    return Antwort([&] {
        const std::int32_t ziel = fremd(anderer).endpunkt(anderesEnde);
        std::lock_guard schloss(sperre_);
        setze(ende, ziel);
    });
}

HRESULT UiaTextBereich::Select() {
    return Antwort([&] {
        const auto [a, e] = Lage();
        element_->Fuehre(BarriereAktion::TextAuswaehlen, std::nullopt, a, e - a);
    });
}

HRESULT UiaTextBereich::AddToSelection() {
    UiaFehler::Letzte() = "Nur eine Auswahl.";
    return COR_E_INVALIDOPERATION;
}

HRESULT UiaTextBereich::RemoveFromSelection() {
    UiaFehler::Letzte() = "Nur eine Auswahl.";
    return COR_E_INVALIDOPERATION;
}

HRESULT UiaTextBereich::ScrollIntoView(BOOL) { return S_OK; }

HRESULT UiaTextBereich::GetChildren(SAFEARRAY** kinder) {
    if (kinder == nullptr) return E_POINTER;
    return Antwort([&] { *kinder = UiaNativ::Schnittstellen(nullptr, 0); });
}

}  // namespace orvane::ui
