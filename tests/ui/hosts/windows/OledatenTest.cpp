#include <gtest/gtest.h>

#include <cstring>
#include <map>

#include "plattform/Fehler.h"
#include "tests/ui/hosts/windows/Schreibtisch.h"
#include "ui/eingabe/DataObject.h"
#include "ui/eingabe/Utf16.h"
#include "ui/hosts/windows/Oledaten.h"
#include "ui/hosts/windows/WindowsDatenobjekt.h"
#include "ui/hosts/windows/WindowsZiehquelle.h"
#include "ui/hosts/windows/zwischenablage/Formatangabe.h"
#include "ui/hosts/windows/zwischenablage/Formatwandler.h"

namespace orvane::ui {
namespace {

using namespace plattform::w32;

std::vector<std::uint8_t> Bytes(std::string_view s) { return {s.begin(), s.end()}; }

std::vector<std::uint8_t> Einheiten(const std::u16string& s, bool mitNul = true) {
    std::vector<std::uint8_t> b(2 * (s.size() + (mitNul ? 1 : 0)), 0);
    std::memcpy(b.data(), s.data(), 2 * s.size());
    return b;
}

// Another program's data object: raw bytes per format, each GetData a fresh block.
class Rohdaten final : public Komobjekt<IDataObject> {
public:
    std::map<CLIPFORMAT, std::vector<std::uint8_t>> Formate;
    HRESULT GetData(const FORMATETC* f, STGMEDIUM* m) override {
        const auto e = Formate.find(f->cfFormat);
        if (e == Formate.end()) return DV_E_FORMATETC;
        m->tymed = TYMED_HGLOBAL;
        m->hGlobal = Formatwandler::BaueSpeicher(e->second.data(), e->second.size());
        return S_OK;
    }
    HRESULT GetDataHere(const FORMATETC*, STGMEDIUM*) override { return E_NOTIMPL; }
    HRESULT QueryGetData(const FORMATETC* f) override { return Formate.contains(f->cfFormat) ? S_OK : DV_E_FORMATETC; }
    HRESULT GetCanonicalFormatEtc(const FORMATETC*, FORMATETC*) override { return E_NOTIMPL; }
    HRESULT SetData(const FORMATETC*, STGMEDIUM*, BOOL) override { return E_NOTIMPL; }
    HRESULT EnumFormatEtc(DWORD, IEnumFORMATETC**) override { return E_NOTIMPL; }
    HRESULT DAdvise(const FORMATETC*, DWORD, IUnknown*, DWORD*) override { return E_NOTIMPL; }
    HRESULT DUnadvise(DWORD) override { return E_NOTIMPL; }
    HRESULT EnumDAdvise(IUnknown**) override { return E_NOTIMPL; }
};

TEST(Formatwandler, CfHtmlLiestNurWasDerKopfSicherAngibt) {
    // "StartHTML:" at 0 counts bytes from the start, so the HTML part begins right after the header.
    const std::string kopf = "Version:0.9\r\nStartHTML:0000000075\r\nStartFragment:00084\r\nEndFragment:00088\r\n";
    ASSERT_EQ(kopf.size(), 75u);
    const std::string html = "<html><b>fett</b></html>";
    struct Fall {
        const char* Name;
        std::vector<std::uint8_t> Daten;
        std::optional<std::string> Erwartet;
    };
    auto mitNul = Bytes(kopf + html);
    mitNul[86] = 0;  // the fragment's end lies beyond the first NUL now
    const std::string luecke = "StartHTML:30\r\nStartFragment: 32\r\nEndFragment:34\r\nab";
    const std::string spaet = std::string(500, ' ') + "StartFragment:600\r\n";
    const std::vector<Fall> faelle{
        {"Fragment", Bytes(kopf + html), "fett"},
        {"EndeHinterDerNul", mitNul, "<html><b>fe"},
        {"LeerzeichenVorDenZiffern", Bytes(luecke), luecke.substr(30)},
        {"SchluesselHinterByte512", Bytes(spaet + std::string(200, 'x')), std::nullopt},
        {"NichtsBrauchbar", Bytes("Version:1.0\r\nStartHTML:9999\r\n"), std::nullopt},
        {"Leer", {}, std::nullopt},
    };
    for (const auto& f : faelle) EXPECT_EQ(Formatwandler::HtmlAusCfHtml(&f.Daten), f.Erwartet) << f.Name;
    EXPECT_EQ(Formatwandler::Lage("StartHTML:0007x", "StartHTML:"), 7);
    EXPECT_EQ(Formatwandler::Lage("StartHTML:-7", "StartHTML:"), -1);
    EXPECT_EQ(Formatwandler::Lage("StartHTML:99999999999", "StartHTML:"), -1);
    try {
        Formatwandler::HtmlAusCfHtml(nullptr);
        ADD_FAILURE();
    } catch (const plattform::ArgumentFehler& e) {
        EXPECT_EQ(e.Parameter(), "bytes");
    }
}

TEST(Formatwandler, Utf16EndetAnDerErstenNulUndLaesstEinUngeradesByte) {
    const auto ohneNul = Einheiten(u"abc", false);
    EXPECT_EQ(Formatwandler::Utf16(ohneNul.data(), ohneNul.size()), u"abc");
    EXPECT_EQ(Formatwandler::Utf16(ohneNul.data(), ohneNul.size() - 1), u"ab");
    const auto mitte = Einheiten(std::u16string(u"ab\0cd", 5));
    EXPECT_EQ(Formatwandler::Utf16(mitte.data(), mitte.size()), u"ab");
}

TEST(Formatwandler, HdropKapptDieZahlUndUeberspringtZuLangePfade) {
    test::Schreibtisch s;
    std::vector<std::u16string> pfade;
    for (int i = 0; i < 12000; ++i) pfade.push_back(u"/d/" + utf16::Aus(std::to_string(i)));
    pfade[1] = std::u16string(32768, u'x');
    const HGLOBAL block = Formatwandler::BaueHdrop(&pfade);
    const auto bytes = s.Ole.Bytes(block);
    DROPFILES kopf{};
    std::memcpy(&kopf, bytes.data(), sizeof kopf);
    EXPECT_EQ(kopf.pFiles, 20u);
    EXPECT_EQ(kopf.fWide, 1);
    const auto gelesen = Formatwandler::Hdroppfade(block, 10000);
    ASSERT_EQ(gelesen.size(), 9999u);
    EXPECT_EQ(gelesen[0], u"/d/0");
    EXPECT_EQ(gelesen[1], u"/d/2");
    EXPECT_EQ(gelesen.back(), u"/d/9999");
    s.Ole.GlobalFree(block);
    EXPECT_THROW(Formatwandler::BaueHdrop(nullptr), plattform::ArgumentFehler);
}

TEST(Oledaten, EinFremdesObjektWirdFormatFuerFormatGelesen) {
    test::Schreibtisch s;
    auto quelle = Komobjekt<IDataObject>::Neu<Rohdaten>();
    quelle->Formate[CF_UNICODETEXT] = Einheiten(u"Grüße");
    const std::vector<std::u16string> pfade{u"/a/b.txt", u"rel.txt"};
    quelle->Formate[CF_HDROP] = s.Ole.Bytes(Formatwandler::BaueHdrop(&pfade));
    quelle->Formate[Oledaten::Url()] = Einheiten(u"  https://example.org/x \n");
    quelle->Formate[Oledaten::Html()] = Bytes("StartHTML:14\r\n<p>x</p>");
    // A marker from another process is only bytes.
    quelle->Formate[Oledaten::Marke()] = std::vector<std::uint8_t>(16, 7);
    const auto d = Oledaten::Lies(quelle.Roh());
    EXPECT_EQ(d->GetText(), "Grüße");
    EXPECT_EQ(*d->GetFiles(), (std::vector<std::string>{"/a/b.txt", "rel.txt"}));
    ASSERT_EQ(d->GetDateien()->size(), 1u);
    EXPECT_EQ(*d->GetDateien()->front()->Pfad(), "/a/b.txt");
    EXPECT_EQ(*d->GetAdressen(), (std::vector<std::string>{"https://example.org/x"}));
    ASSERT_NE(d->GetData("text/html"), nullptr);
    EXPECT_EQ(std::any_cast<std::string>(*d->GetData("text/html")), "<p>x</p>");

    auto relativ = Komobjekt<IDataObject>::Neu<Rohdaten>();
    relativ->Formate[Oledaten::Url()] = Einheiten(u"/nur/ein/pfad");
    relativ->Formate[Oledaten::Html()] = Bytes("kein Kopf");
    const auto r = Oledaten::Lies(relativ.Roh());
    EXPECT_TRUE(r->GetAdressen()->empty());
    EXPECT_EQ(r->GetData("text/html"), nullptr);
    EXPECT_EQ(r->Anzahl(), 0u);
}

TEST(Oledaten, DasEigeneZiehenGibtDasGezogeneObjektZurueckBisEsEndet) {
    test::Schreibtisch s;
    auto daten = std::make_shared<DataObject>();
    daten->SetText("t");
    daten->SetData("privat", std::string("nur hier"));
    const GUID marke = Oledaten::MerkeEigene(daten);
    auto objekt = Komobjekt<IDataObject>::Neu<WindowsDatenobjekt>(daten, marke, std::nullopt);
    EXPECT_EQ(Oledaten::Lies(objekt.Roh()), daten);
    Oledaten::VergissEigene();
    const auto danach = Oledaten::Lies(objekt.Roh());
    EXPECT_NE(danach, daten);
    EXPECT_EQ(danach->GetText(), "t");
    EXPECT_EQ(danach->GetData("privat"), nullptr);
}

TEST(WindowsDatenobjekt, BietetInFesterFolgeUndNurAlsGlobalenSpeicher) {
    test::Schreibtisch s;
    auto daten = std::make_shared<DataObject>();
    daten->SetText("");
    const std::vector<std::string> pfade{"/x"};
    daten->SetFiles(&pfade);
    auto o = Komobjekt<IDataObject>::Neu<WindowsDatenobjekt>(daten, GUID{1, 2, 3, {4}}, std::nullopt);

    Komzeiger<IEnumFORMATETC> liste;
    ASSERT_EQ(o->EnumFormatEtc(DATADIR_GET, liste.Ziel()), S_OK);
    std::vector<CLIPFORMAT> formate;
    FORMATETC f{};
    ULONG n = 0;
    while (liste->Next(1, &f, &n) == S_OK) formate.push_back(f.cfFormat);
    EXPECT_EQ(formate, (std::vector<CLIPFORMAT>{Oledaten::Marke(), CF_HDROP, CF_UNICODETEXT}));
    IEnumFORMATETC* roh = nullptr;
    EXPECT_EQ(o->EnumFormatEtc(2, &roh), E_NOTIMPL);
    EXPECT_EQ(roh, nullptr);

    auto strom = Formatangabe::Hglobal(CF_UNICODETEXT);
    strom.tymed = TYMED_ISTREAM;
    auto symbol = Formatangabe::Hglobal(CF_UNICODETEXT);
    symbol.dwAspect = DVASPECT_ICON;
    auto url = Formatangabe::Hglobal(Oledaten::Url());
    for (const auto* angabe : {&strom, &symbol, &url}) EXPECT_EQ(o->QueryGetData(angabe), DV_E_FORMATETC);

    // An empty text is one NUL unit; the receiver owns each new block.
    const auto text = Formatangabe::Hglobal(CF_UNICODETEXT);
    STGMEDIUM m{};
    ASSERT_EQ(o->GetData(&text, &m), S_OK);
    EXPECT_EQ(s.Ole.Bytes(m.hGlobal), (std::vector<std::uint8_t>{0, 0}));
    s.Ole.ReleaseStgMedium(&m);
    const int vorher = s.Ole.LebendeBloecke();
    s.Ole.SpeicherScheitert = true;
    EXPECT_EQ(o->GetData(&text, &m), E_OUTOFMEMORY);
    EXPECT_EQ(s.Ole.LebendeBloecke(), vorher);
    EXPECT_THROW(WindowsDatenobjekt(nullptr, std::nullopt, std::nullopt), plattform::ArgumentFehler);
}

TEST(WindowsDatenobjekt, EinErsatzpfadIstDasEinzigeAngebot) {
    test::Schreibtisch s;
    auto daten = std::make_shared<DataObject>();
    daten->SetText("t");
    const std::vector<std::string> adressen{"https://example.org/"};
    daten->SetAdressen(&adressen);
    WindowsDatenobjekt ohne(daten, std::nullopt, std::nullopt);
    EXPECT_EQ(ohne.Formate(), (std::vector<CLIPFORMAT>{Oledaten::Url(), CF_UNICODETEXT}));
    WindowsDatenobjekt mit(daten, std::nullopt, u"/a/marke");
    EXPECT_EQ(mit.Formate(), (std::vector<CLIPFORMAT>{CF_HDROP}));
}

TEST(WindowsZiehquelle, EscapeBrichtAbUndDerLetzteKnopfLegtAb) {
    WindowsZiehquelle q;
    struct Fall {
        BOOL Escape;
        DWORD Tasten;
        HRESULT Erwartet;
    };
    for (const auto& f : {Fall{1, MK_LBUTTON, DRAGDROP_S_CANCEL}, Fall{0, MK_RBUTTON, S_OK}, Fall{0, MK_MBUTTON | MK_SHIFT, S_OK},
                          Fall{0, MK_SHIFT, DRAGDROP_S_DROP}, Fall{0, 0, DRAGDROP_S_DROP}})
        EXPECT_EQ(q.QueryContinueDrag(f.Escape, f.Tasten), f.Erwartet) << f.Tasten;
    EXPECT_EQ(q.GiveFeedback(DROPEFFECT_COPY), DRAGDROP_S_USEDEFAULTCURSORS);
}

}  // namespace
}  // namespace orvane::ui
