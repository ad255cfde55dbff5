/*
 * Presents a window's frames through a compositor that the first Zeige opens from the choice,
 * store and opener kept here. Both public presents end in the private zeige, where an empty
 * zusammensetzer_ means there is no GPU path and the caller gets false. ZeigeNeu opens nothing
 * itself, so it depends on an earlier Zeige.
 */
#include "ui/hosts/GpuAnschluss.h"

#include <cstdlib>

#include "plattform/Fehler.h"

namespace orvane::ui {

namespace {

std::optional<std::string> umgebung() {
    const char* wert = std::getenv("ORVANE_UI_GPU");
    if (wert == nullptr) return std::nullopt;
    return std::string(wert);
}

}  // namespace

GpuAnschluss::GpuAnschluss()
    : GpuAnschluss(GpuWahl::AusUmgebung(umgebung()), GpuZusammensetzer::RechnerMerker(), &GpuZusammensetzer::Oeffne) {}

GpuAnschluss::GpuAnschluss(std::optional<GpuWahl> wahl, std::shared_ptr<const DateiMerkspeicher> speicher, Oeffner oeffner)
    : wahl_(std::move(wahl)), speicher_(std::move(speicher)), oeffner_(std::move(oeffner)) {}

GpuAnschluss::~GpuAnschluss() = default;

bool GpuAnschluss::Zeige(const std::function<gpu::GpuFenster()>& fenster, const PixelRechteck* bereiche, int anzahl,
                         const std::shared_ptr<PixelFlaeche>& flaeche) {
    if (!fenster) throw plattform::ArgumentFehler("Der Wert darf nicht null sein.", "fenster");
    if (!flaeche) throw plattform::ArgumentFehler("Der Wert darf nicht null sein.", "flaeche");
    // Marked before the opener runs, so a null result or an exception also uses up the single
    // attempt. The window callback is called only when a choice and an opener exist.
    if (!versucht_) {
        versucht_ = true;
        if (wahl_ && oeffner_) zusammensetzer_ = oeffner_(fenster(), flaeche->Breite(), flaeche->Hoehe(), wahl_, speicher_);
    }
    return zeige(bereiche, anzahl, flaeche);
}

bool GpuAnschluss::ZeigeNeu(const std::shared_ptr<PixelFlaeche>& flaeche) {
    if (!flaeche) throw plattform::ArgumentFehler("Der Wert darf nicht null sein.", "flaeche");
    return zeige(nullptr, 0, flaeche);
}

bool GpuAnschluss::zeige(const PixelRechteck* bereiche, int anzahl, const std::shared_ptr<PixelFlaeche>& flaeche) {
    if (!zusammensetzer_) return false;
    if (zusammensetzer_->Zeige(bereiche, anzahl, flaeche)) return true;
    // Emptied before Dispose, so the member is already null if Dispose throws and later presents
    // return false.
    auto weg = std::move(zusammensetzer_);
    weg->Dispose();
    return false;
}

void GpuAnschluss::Dispose() {
    if (!zusammensetzer_) return;
    auto weg = std::move(zusammensetzer_);
    weg->Dispose();
}

}  // namespace orvane::ui
