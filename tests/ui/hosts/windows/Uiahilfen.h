#pragma once

// The UI Automation fixtures: a desktop whose system folder also holds the UIAutomationCore and
// OLE Automation stand-in (with the OLE and shell stand-in in front, as the native window needs), a window root with its accessibility tree and bridge, and an element
// whose peer offers the patterns a test switches on.

#include <gtest/gtest.h>

#include <memory>
#include <optional>
#include <string>
#include <vector>

#include "plattform/windows/D3d11Attrappe.h"
#include "plattform/windows/OleAttrappe.h"
#include "plattform/windows/UiaAttrappe.h"
#include "plattform/windows/Win32Attrappe.h"
#include "tests/ui/eingabe/Eingabehilfen.h"
#include "tests/ui/hosts/windows/Schreibtisch.h"
#include "ui/barriere/AutomationDaten.h"
#include "ui/barriere/ITextAttributeProvider.h"
#include "ui/barriere/ITextLage.h"
#include "ui/barriere/UIElementAutomationPeer.h"
#include "ui/eingabe/Utf16.h"
#include "ui/elemente/Fensterwurzel.h"
#include "ui/hosts/windows/Importbindung.h"
#include "ui/hosts/windows/UiaBruecke.h"
#include "ui/hosts/windows/UiaElement.h"
#include "ui/kern/Dispatcher.h"

namespace orvane::ui::test {

struct UiaTisch {
    std::shared_ptr<plattform::Fensterpixel> Pixel = std::make_shared<plattform::Fensterpixel>();
    plattform::D3d11Attrappe D3d{Pixel};
    plattform::UiaAttrappe Uia{&D3d};
    plattform::Win32Attrappe W32{Pixel, &Uia};
    plattform::OleAttrappe Ole{W32};

    UiaTisch() {
        D3d.Bibliotheken.clear();
        Importbindung::SetzeSystem(&Ole);
    }
    ~UiaTisch() { Importbindung::SetzeSystem(nullptr); }
};

// An element whose peer offers the patterns whose data are set.
class Probe : public Feld, public IValueProvider, public ITextProvider,
              public ITextLage, public IGridProvider, public IGridItemProvider, public ISelectionItemProvider {
    ORVANE_UI_TYP(Probe, Feld)

public:
    using Feld::Feld;
    using Feld::SetValue;

    std::optional<std::string> WertText;
    std::optional<BarriereBereich> Bereichsdaten;
    bool MitText = false;
    bool Kennwort = false;
    bool Eingeschaltet = true;
    int Auswahlanfang = 0, Auswahllaenge = 0, CaretStelle = 0;
    std::optional<std::pair<int, int>> Gitterform;
    std::optional<std::pair<int, int>> Zelle;
    UIElement* Gitterelement = nullptr;
    bool Waehlbar = false;
    const ITextAttributeProvider* Attribute = nullptr;
    std::vector<std::string> Aufrufe;

    class Peer : public UIElementAutomationPeer {
    public:
        explicit Peer(Probe* p) : UIElementAutomationPeer(p), p_(p) {}
        bool IsPassword() const override { return p_->Kennwort; }
        void* GetPattern(PatternInterface id) override {
            switch (id) {
                case PatternInterface::Value: return p_->WertText ? static_cast<IValueProvider*>(p_) : nullptr;
                case PatternInterface::RangeValue:
                    return p_->Bereichsdaten ? static_cast<IRangeValueProvider*>(&p_->bereich_) : nullptr;
                case PatternInterface::Text:
                    if (!p_->MitText) return nullptr;
                    return p_->Attribute != nullptr ? static_cast<ITextProvider*>(&p_->mitAttributen_)
                                                    : static_cast<ITextProvider*>(p_);
                case PatternInterface::Grid: return p_->Gitterform ? static_cast<IGridProvider*>(p_) : nullptr;
                case PatternInterface::GridItem: return p_->Zelle ? static_cast<IGridItemProvider*>(p_) : nullptr;
                case PatternInterface::SelectionItem:
                    return p_->Waehlbar ? static_cast<ISelectionItemProvider*>(p_) : nullptr;
                default: return UIElementAutomationPeer::GetPattern(id);
            }
        }

    private:
        Probe* p_;
    };
    std::shared_ptr<AutomationPeer> OnCreateAutomationPeer() override { return std::make_shared<Peer>(this); }
    bool IsEnabledCore() const override { return Eingeschaltet; }

    // IValueProvider
    std::string Value() const override { return *WertText; }
    bool IsReadOnly() const override { return false; }
    void SetValue(const std::string& w) override {
        Aufrufe.push_back("Wert " + w);
        WertText = w;
    }
    // ITextProvider, ITextLage
    int TextLength() const override { return WertText ? static_cast<int>(utf16::Aus(*WertText).size()) : 0; }
    int SelectionStart() const override { return Auswahlanfang; }
    int SelectionLength() const override { return Auswahllaenge; }
    void Select(int start, int laenge) override {
        Aufrufe.push_back("Text " + std::to_string(start) + " " + std::to_string(laenge));
    }
    int Caret() const override { return CaretStelle; }
    Rect ZeichenRechteck(int offset) const override { return Rect{offset * 10.0, 0, 10, 20}; }
    // IGridProvider, IGridItemProvider
    int RowCount() const override { return Gitterform->first; }
    int ColumnCount() const override { return Gitterform->second; }
    int Row() const override { return Zelle->first; }
    int Column() const override { return Zelle->second; }
    UIElement* ContainingGrid() const override { return Gitterelement; }
    // ISelectionItemProvider
    bool IsSelected() const override { return false; }
    void Select() override { Aufrufe.push_back("Auswahl"); }
    void AddToSelection() override {}
    void RemoveFromSelection() override {}
    UIElement* SelectionContainer() const override { return nullptr; }

private:
    // The text pattern object with formatting runs, when a test gives them.
    class MitAttributen : public ITextProvider, public ITextAttributeProvider {
    public:
        explicit MitAttributen(Probe* p) : p_(p) {}
        int TextLength() const override { return p_->TextLength(); }
        int SelectionStart() const override { return p_->Auswahlanfang; }
        int SelectionLength() const override { return p_->Auswahllaenge; }
        void Select(int s, int l) override { p_->Select(s, l); }
        Textattribute Attribute(int o, int& s, int& e) const override { return p_->Attribute->Attribute(o, s, e); }
        void Zeile(int o, int& s, int& e) const override { p_->Attribute->Zeile(o, s, e); }
        void Absatz(int o, int& s, int& e) const override { p_->Attribute->Absatz(o, s, e); }

    private:
        Probe* p_;
    };
    MitAttributen mitAttributen_{this};
    class Bereich : public IRangeValueProvider {
    public:
        explicit Bereich(Probe* p) : p_(p) {}
        double Value() const override { return p_->Bereichsdaten->Wert; }
        double Minimum() const override { return p_->Bereichsdaten->Minimum; }
        double Maximum() const override { return p_->Bereichsdaten->Maximum; }
        double SmallChange() const override { return p_->Bereichsdaten->KleinerSchritt; }
        double LargeChange() const override { return p_->Bereichsdaten->GrosserSchritt; }
        bool IsReadOnly() const override { return false; }
        void SetValue(double w) override {
            p_->Aufrufe.push_back("Bereich " + std::to_string(static_cast<int>(w)));
            p_->Bereichsdaten->Wert = w;
        }

    private:
        Probe* p_;
    };
    Bereich bereich_{this};
};

inline std::shared_ptr<Probe> Knoten(Feld& eltern, const std::string& name, AutomationRolle rolle,
                                     Rect ort = {0, 0, 10, 10}) {
    auto k = eltern.Kind<Probe>(name, ort);
    k->AutomationDaten().SetzeRolle(rolle);
    k->AutomationDaten().SetzeName(name);
    return k;
}

inline std::int32_t IdVon(const UIElement& e) { return e.GecachterPeer()->Id(); }

// The window's content: a 400 × 300 group the tests hang their nodes into.
inline std::shared_ptr<Feld> Inhalt() {
    auto inhalt = std::make_shared<Feld>("Inhalt", Rect{0, 0, 400, 300});
    inhalt->AutomationDaten().SetzeRolle(AutomationRolle::Gruppe);
    return inhalt;
}

// A native window with a window root, its tree and a bridge attached, laid out at 400 × 300.
struct UiaFenster {
    explicit UiaFenster(std::shared_ptr<UIElement> inhalt, double skala = 1)
        : Wurzel(std::make_shared<Fensterwurzel>(std::move(inhalt))), Skala(skala) {
        Lege();
        Bruecke = UiaBruecke::Erzeuge(Probe.H(), Baum, [this] { return Skala; });
    }
    ~UiaFenster() {
        Bruecke->Trenne();
        Baum.Deaktiviere();
        Faden->Dispose();
    }
    void Lege() {
        Wurzel->Measure(400, 300);
        Wurzel->Arrange(0, 0, 400, 300);
    }
    void Aktiviere() { ASSERT_NE(Bruecke->Antworte(0, plattform::uia::UiaRootObjectId), 0); }
    void Neu() {
        Lege();
        Baum.MarkiereNeuaufbau();
        Baum.Aktualisiere();
    }
    plattform::w32::Komzeiger<UiaElement> Element(const UIElement& e) { return Bruecke->Element(IdVon(e)); }

    std::shared_ptr<Dispatcher> Faden = Dispatcher::Erzeuge();
    Fensterprobe Probe;
    std::shared_ptr<Fensterwurzel> Wurzel;
    Barrierebaum Baum{Wurzel.get()};
    double Skala;
    std::shared_ptr<UiaBruecke> Bruecke;
};

}  // namespace orvane::ui::test
