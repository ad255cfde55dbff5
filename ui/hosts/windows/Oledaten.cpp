#include "ui/hosts/windows/Oledaten.h"

#include <atomic>
#include <random>

#include "plattform/Text.h"
#include "ui/eingabe/DataObject.h"
#include "ui/eingabe/Pfaddatei.h"
#include "ui/eingabe/Utf16.h"
#include "ui/hosts/windows/zwischenablage/Formatangabe.h"
#include "ui/hosts/windows/zwischenablage/Formatwandler.h"
#include "ui/hosts/windows/zwischenablage/OleNativ.h"

namespace orvane::ui {

using namespace plattform::w32;

namespace {

// Written without a lock: two threads registering one name get the same identifier.
CLIPFORMAT registriert(std::atomic<CLIPFORMAT>& feld, const char16_t* name) {
    CLIPFORMAT f = feld.load();
    if (f == 0) {
        f = static_cast<CLIPFORMAT>(OleNativ::User32().RegisterClipboardFormatW(name));
        feld.store(f);
    }
    return f;
}

struct Eigenes {
    bool Laeuft = false;
    std::shared_ptr<DataObject> Daten;
    GUID Kennung{};
};
Eigenes& eigenes() {
    thread_local Eigenes e;
    return e;
}

}  // namespace

CLIPFORMAT Oledaten::Url() {
    static std::atomic<CLIPFORMAT> f{0};
    return registriert(f, u"UniformResourceLocatorW");
}
CLIPFORMAT Oledaten::Html() {
    static std::atomic<CLIPFORMAT> f{0};
    return registriert(f, u"HTML Format");
}
CLIPFORMAT Oledaten::Marke() {
    static std::atomic<CLIPFORMAT> f{0};
    return registriert(f, u"Orvane.UI.Ziehen");
}

GUID Oledaten::MerkeEigene(std::shared_ptr<DataObject> daten) {
    static thread_local std::mt19937_64 zufall{std::random_device{}()};
    GUID g{};
    const std::uint64_t a = zufall(), b = zufall();
    g.Data1 = static_cast<std::uint32_t>(a);
    g.Data2 = static_cast<std::uint16_t>(a >> 32);
    g.Data3 = static_cast<std::uint16_t>(((a >> 48) & 0x0FFF) | 0x4000);
    for (int i = 0; i < 8; ++i) g.Data4[i] = static_cast<std::uint8_t>(b >> (8 * i));
    g.Data4[0] = static_cast<std::uint8_t>((g.Data4[0] & 0x3F) | 0x80);
    auto& e = eigenes();
    e = Eigenes{true, std::move(daten), g};
    return g;
}

void Oledaten::VergissEigene() { eigenes() = Eigenes{}; }

std::shared_ptr<DataObject> Oledaten::Eigene() { return eigenes().Laeuft ? eigenes().Daten : nullptr; }

// The standard byte layout of a GUID: the first three fields little-endian, then the eight bytes.
std::vector<std::uint8_t> Oledaten::Bytes(const GUID& g) {
    std::vector<std::uint8_t> b;
    for (int i = 0; i < 4; ++i) b.push_back(static_cast<std::uint8_t>(g.Data1 >> (8 * i)));
    for (int i = 0; i < 2; ++i) b.push_back(static_cast<std::uint8_t>(g.Data2 >> (8 * i)));
    for (int i = 0; i < 2; ++i) b.push_back(static_cast<std::uint8_t>(g.Data3 >> (8 * i)));
    b.insert(b.end(), g.Data4, g.Data4 + 8);
    return b;
}

std::optional<std::vector<std::uint8_t>> Oledaten::LiesBytes(IOleDatenobjekt* daten, CLIPFORMAT format,
                                                             std::size_t hoechstens) {
    if (daten == nullptr || format == 0) return std::nullopt;
    const FORMATETC f = Formatangabe::Hglobal(format);
    if (daten->QueryGetData(&f) != S_OK) return std::nullopt;
    STGMEDIUM m{};
    if (daten->GetData(&f, &m) != S_OK) return std::nullopt;
    struct Frei {
        STGMEDIUM& m;
        ~Frei() { OleNativ::Ole32().ReleaseStgMedium(&m); }
    } frei{m};
    if (m.tymed != TYMED_HGLOBAL) return std::nullopt;
    return Formatwandler::LiesSpeicher(m.hGlobal, hoechstens);
}

std::vector<std::u16string> Oledaten::LiesDateien(IOleDatenobjekt* daten) {
    if (daten == nullptr) return {};
    const FORMATETC f = Formatangabe::Hglobal(CF_HDROP);
    if (daten->QueryGetData(&f) != S_OK) return {};
    STGMEDIUM m{};
    if (daten->GetData(&f, &m) != S_OK) return {};
    struct Frei {
        STGMEDIUM& m;
        ~Frei() { OleNativ::Ole32().ReleaseStgMedium(&m); }
    } frei{m};
    if (m.tymed != TYMED_HGLOBAL || m.hGlobal == 0) return {};
    return Formatwandler::Hdroppfade(m.hGlobal, Dateigrenze);
}

void Oledaten::SetzeDateien(DataObject& daten, const std::vector<std::u16string>& pfade) {
    std::vector<std::string> liste;
    std::vector<std::shared_ptr<const Datei>> eintraege;
    for (const auto& p : pfade) {
        liste.push_back(utf16::NachUtf8(p));
        std::string normal;
        if (Pfaddatei::Normalisiere(liste.back(), normal)) eintraege.push_back(std::make_shared<Pfaddatei>(liste.back()));
    }
    daten.SetFiles(&liste);
    daten.SetDateien(&eintraege);
}

bool Oledaten::IstAbsoluteAdresse(const std::string& text) {
    const auto doppelpunkt = text.find(':');
    if (doppelpunkt == std::string::npos || doppelpunkt == 0 || doppelpunkt + 1 >= text.size()) return false;
    const auto buchstabe = [](char c) { return (c >= 'a' && c <= 'z') || (c >= 'A' && c <= 'Z'); };
    if (!buchstabe(text[0])) return false;
    for (std::size_t i = 1; i < doppelpunkt; ++i) {
        const char c = text[i];
        if (!buchstabe(c) && !(c >= '0' && c <= '9') && c != '+' && c != '-' && c != '.') return false;
    }
    for (const char c : text)
        if (static_cast<unsigned char>(c) <= 0x20 || c == 0x7F) return false;
    return true;
}

std::shared_ptr<DataObject> Oledaten::Lies(IOleDatenobjekt* daten) {
    const auto marke = LiesBytes(daten, Marke(), 16);
    const auto& e = eigenes();
    if (marke && marke->size() == 16 && e.Laeuft && *marke == Bytes(e.Kennung) && e.Daten) return e.Daten;

    auto ergebnis = std::make_shared<DataObject>();
    if (const auto text = LiesBytes(daten, CF_UNICODETEXT, Textgrenze); text && !text->empty())
        ergebnis->SetText(utf16::NachUtf8(Formatwandler::Utf16(text->data(), text->size())));
    if (const auto dateien = LiesDateien(daten); !dateien.empty()) SetzeDateien(*ergebnis, dateien);
    if (const auto url = LiesBytes(daten, Url(), Adressgrenze); url && !url->empty()) {
        const std::string adresse(plattform::Text::Getrimmt(utf16::NachUtf8(Formatwandler::Utf16(url->data(), url->size()))));
        if (IstAbsoluteAdresse(adresse)) {
            const std::vector<std::string> liste{adresse};
            ergebnis->SetAdressen(&liste);
        }
    }
    if (const auto html = LiesBytes(daten, Html(), Textgrenze); html && !html->empty())
        if (auto text = Formatwandler::HtmlAusCfHtml(&*html)) ergebnis->SetData("text/html", std::move(*text));
    return ergebnis;
}

}  // namespace orvane::ui
