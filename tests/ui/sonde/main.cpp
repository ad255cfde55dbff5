// ui-sonde: a probe program of the UI host tests.
//   ui-sonde lauf               runs the application start with the host choice of the process
//   ui-sonde bild --png DATEI   draws the test form headless and writes its pixels as PNG
//   ui-sonde barriere           prints the accessibility snapshot of a dialog fixture

#include <png.h>

#include <cstdio>
#include <charconv>
#include <exception>
#include <iostream>
#include <memory>
#include <string>
#include <vector>

#include "tests/attrappen/ui/Testformular.h"
#include "tests/ui/eingabe/Eingabehilfen.h"
#include "ui/barriere/AutomationDaten.h"
#include "ui/barriere/Barrierebaum.h"
#include "ui/elemente/Fensterwurzel.h"
#include "ui/elemente/IFenster.h"
#include "ui/elemente/OverlayEintrag.h"
#include "ui/kern/Dispatcher.h"
#include "ui/hosts/HeadlessHost.h"
#include "ui/hosts/HeadlessSteuerung.h"
#include "ui/hosts/Hostwahl.h"
#include "ui/hosts/OrvaneAnwendung.h"
#include "ui/hosts/OrvaneApp.h"

using namespace orvane::ui;

namespace {

class Sondenanwendung : public OrvaneAnwendung {
public:
    std::shared_ptr<IFenster> ErzeugeHauptfenster() override {
        // The whole Testformular is kept in the member, so it lives as long as the application and
        // not just for this call.
        formular_ = test::Testformular::Baue();
        return formular_.Fenster;
    }

private:
    test::Testformular formular_;
};

// Premultiplied BGRA to straight RGBA, written with libpng.
bool SchreibePng(const PixelFlaeche& f, const std::string& datei) {
    std::vector<std::uint8_t> rgba(static_cast<std::size_t>(f.Breite()) * static_cast<std::size_t>(f.Hoehe()) * 4);
    for (std::size_t i = 0; i < f.Pixel.size(); ++i) {
        const std::uint32_t p = f.Pixel[i];
        const std::uint32_t a = p >> 24;
        auto kanal = [&](int verschiebung) -> std::uint8_t {
            const std::uint32_t c = (p >> verschiebung) & 0xFF;
            // Rounded division undoes the premultiplication: c = 64 with a = 128 gives (16320 +
            // 64) / 128 = 128. Alpha 0 has no colour to recover and would divide by zero. The cap
            // catches a channel larger than its alpha: c = 200 with a = 100 would give 510.
            return a == 0 ? 0 : static_cast<std::uint8_t>(std::min<std::uint32_t>(255, (c * 255 + a / 2) / a));
        };
        rgba[i * 4] = kanal(16);
        rgba[i * 4 + 1] = kanal(8);
        rgba[i * 4 + 2] = kanal(0);
        rgba[i * 4 + 3] = static_cast<std::uint8_t>(a);
    }
    png_image bild{};
    // libpng's simplified API expects the struct zeroed and the version set before the write.
    bild.version = PNG_IMAGE_VERSION;
    bild.width = static_cast<png_uint_32>(f.Breite());
    bild.height = static_cast<png_uint_32>(f.Hoehe());
    bild.format = PNG_FORMAT_RGBA;
    // The zeros ask for no conversion to 8 bit and for tightly packed rows; the null pointer says
    // there is no colour map.
    return png_image_write_to_file(&bild, datei.c_str(), 0, rgba.data(), 0, nullptr) != 0;
}

// Returns the exit code of the process: 0 once the PNG is written, 1 if nothing was drawn or the
// file cannot be written.
int Bild(const std::string& datei) {
    HeadlessHost host;
    HeadlessSteuerung steuerung;
    auto formular = test::Testformular::Baue();
    host.Starte([&] { formular.Fenster->Show(host); });
    // The window is fetched through steuerung, so Show must have created one by now.
    auto& fenster = *steuerung.Letztes();
    steuerung.Takte(fenster, 0);
    const auto& flaeche = steuerung.LetzteFlaeche(fenster);
    if (!flaeche) {
        std::cerr << "ui-sonde: nichts gezeichnet\n";
        return 1;
    }
    if (!SchreibePng(*flaeche, datei)) {
        std::cerr << "ui-sonde: " << datei << " lässt sich nicht schreiben\n";
        return 1;
    }
    fenster.Dispose();
    return 0;
}

// The dialog fixture: a window element shown as a dialog.
class Sondendialog : public test::Feld, public IFenster {
    ORVANE_UI_TYP(Sondendialog, test::Feld)

public:
    using test::Feld::Feld;
    void StandardTaste(KeyEventArgs&) override {}
    void SystemTaste(KeyEventArgs&) override {}
    void PasseAnFlaeche() override {}
    void Show(IOrvaneHost&) override {}
    // Barriere puts this element straight into a Fensterwurzel and never calls Show, so the answer
    // is fixed here.
    bool AlsDialogGezeigt() const override { return true; }
};

// Shortest round-trip form, independent of the locale.
std::string Zahl(double x) {
    char puffer[32];
    // to_chars writes no terminating zero, so the string ends at e.ptr. The shortest form of a
    // double takes at most 24 characters and fits the buffer.
    const auto e = std::to_chars(puffer, puffer + sizeof puffer, x);
    return std::string(puffer, e.ptr);
}

// Prints the node, then its children depth first, two spaces deeper per level. Children are ids
// that stand resolves; an id it does not find is skipped.
void DruckeKnoten(const BarriereStand& stand, const BarriereKnoten& k, int tiefe) {
    std::cout << std::string(static_cast<std::size_t>(tiefe) * 2, ' ') << WertName(k.Rolle) << " \"" << k.Name
              << "\" " << k.Zustand
              << " (" << Zahl(k.Rechteck.X) << ", " << Zahl(k.Rechteck.Y) << ", " << Zahl(k.Rechteck.Width) << ", "
              << Zahl(k.Rechteck.Height) << ")";
    if (!k.Hilfetext.empty()) std::cout << " \"" << k.Hilfetext << "\"";
    std::cout << "\n";
    for (const auto id : k.Kinder)
        if (const BarriereKnoten* kind = stand.Finde(id)) DruckeKnoten(stand, *kind, tiefe + 1);
}

std::shared_ptr<test::Feld> Element(test::Feld& eltern, const std::string& name, AutomationRolle rolle, Rect ort) {
    auto k = eltern.Kind("e", ort);
    k->AutomationDaten().SetzeRolle(rolle);
    k->AutomationDaten().SetzeName(name);
    return k;
}

int Barriere() {
    auto dispatcher = Dispatcher::Erzeuge();
    auto dialog = std::make_shared<Sondendialog>("Dialog", Rect{0, 0, 320, 200});
    dialog->AutomationDaten().SetzeRolle(AutomationRolle::Fenster);
    dialog->AutomationDaten().SetzeName("Datei speichern");
    dialog->AutomationDaten().SetzeHelpText("Ungesicherte Änderungen gehen sonst verloren.");
    auto knopf = Element(*dialog, "Optionen", AutomationRolle::Schaltflaeche, {10, 150, 80, 30});
    Element(*knopf, "Pfeil", AutomationRolle::Bild, {60, 0, 10, 30});
    Element(*knopf, "", AutomationRolle::Bild, {50, 0, 10, 30});  // nameless, childless: absent
    // Has a name but no role and stands between dialog and text, which puts a layer without a role
    // into the fixture.
    auto huelle = Element(*dialog, "Huelle", AutomationRolle::Keine, {10, 10, 300, 40});
    Element(*huelle, "Änderungen speichern?", AutomationRolle::Text, {0, 0, 300, 20});
    auto versteckt = Element(*dialog, "Versteckt", AutomationRolle::Gruppe, {0, 0, 10, 10});
    Element(*versteckt, "Darunter", AutomationRolle::Text, {0, 0, 10, 10});
    // Only the group is collapsed; Darunter keeps its own setting, so it is hidden through its
    // parent alone.
    versteckt->SetValue(Visual::VisibilityProperty(), Visibility::Collapsed);
    Element(*dialog, "Speichern", AutomationRolle::Schaltflaeche, {230, 150, 80, 30});

    Fensterwurzel wurzel(dialog);
    // Gets a raw pointer to the button; the local knopf keeps the button alive until the function
    // ends.
    auto eintrag = std::make_shared<OverlayEintrag>(knopf.get());
    auto menue = std::make_shared<test::Feld>("Menue", Rect{0, 0, 120, 60});
    menue->AutomationDaten().SetzeRolle(AutomationRolle::Menue);
    menue->AutomationDaten().SetzeName("Menü");
    eintrag->SetChild(menue);
    wurzel.Ebene().Oeffne(eintrag);
    // The menu is opened before this layout pass, so the pass covers it too, and the pass comes
    // before the snapshot, whose nodes are printed with their rectangles.
    wurzel.Measure(320, 200);
    wurzel.Arrange(0, 0, 320, 200);
    Barrierebaum baum(&wurzel);
    baum.Aktiviere();
    const auto stand = baum.Stand();
    DruckeKnoten(*stand, stand->Wurzel(), 0);
    // Taken down in reverse order: accessibility tree, overlays, then the dispatcher that was
    // created first.
    baum.Deaktiviere();
    wurzel.Ebene().SchliesseAlle();
    dispatcher->Dispose();
    return 0;
}

}  // namespace

int main(int argc, char** argv) {
    const std::vector<std::string> args(argv + 1, argv + argc);
    try {
        // The argument count must match exactly, so an extra argument ends in the usage text.
        if (args.size() == 1 && args[0] == "lauf") return OrvaneApp::Starte(std::make_shared<Sondenanwendung>(), Hostwahl::Aktuell());
        if (args.size() == 1 && args[0] == "barriere") return Barriere();
        if (args.size() == 3 && args[0] == "bild" && args[1] == "--png") return Bild(args[2]);
    } catch (const std::exception& e) {
        std::cerr << e.what() << "\n";
        return 1;
    }
    std::cerr << "Aufruf: ui-sonde lauf | ui-sonde bild --png DATEI\n";
    // 2 marks a wrong call, apart from the 1 for an exception.
    return 2;
}
