/*
 * Chooses a GPU backend for a window and then shows the window's pixel surface through it. Oeffne
 * hands Versuche to Waehle, which starts with the backend the store remembers and returns the
 * first compositor that opens. From then on Zeige uploads the changed parts into one texture and
 * draws that texture whole, so a frame without changed rectangles still shows the last content.
 * Expected GPU failures come back as null or false instead of exceptions.
 */
#include "ui/hosts/GpuZusammensetzer.h"

#include <algorithm>
#include <charconv>
#include <span>

#include "plattform/Fehler.h"
#include "ui/gpu/Bereichsmenge.h"
#include "ui/gpu/Gpu.h"
#include "ui/gpu/GpuException.h"

namespace orvane::ui {

using gpu::GpuSchnittstelle;

namespace {

// The backend a stored text names: its member name in exact case or its number.
std::optional<GpuSchnittstelle> benannt(const std::string& text) {
    for (int n = 1; n <= 4; ++n) {
        const auto s = static_cast<GpuSchnittstelle>(n);
        if (text == gpu::WertName(s)) return s;
    }
    const char* anfang = text.data();
    const char* ende = text.data() + text.size();
    // from_chars takes no plus sign, so one is skipped here: "+2" gives 2, while "+", "2x" and "7"
    // are turned down by the checks below.
    if (anfang != ende && *anfang == '+') ++anfang;
    int zahl = 0;
    const auto [rest, fehler] = std::from_chars(anfang, ende, zahl);
    if (fehler != std::errc() || rest != ende || anfang == ende) return std::nullopt;
    if (zahl < 1 || zahl > 4) return std::nullopt;
    return static_cast<GpuSchnittstelle>(zahl);
}

}  // namespace

GpuZusammensetzer::GpuZusammensetzer(std::shared_ptr<gpu::IGpuGeraet> geraet, std::shared_ptr<gpu::IGpuZiel> ziel)
    : geraet_(std::move(geraet)), ziel_(std::move(ziel)) {}

GpuZusammensetzer::~GpuZusammensetzer() {
    try {
        Dispose();
    } catch (...) {
        // A destructor must not throw; the native objects are gone either way.
    }
}

std::shared_ptr<const DateiMerkspeicher> GpuZusammensetzer::RechnerMerker() {
    // The initializer runs once, so a store that could not be made stays null for the rest of the
    // process. LiesSicher and SchreibeSicher accept that null.
    static const std::shared_ptr<const DateiMerkspeicher> speicher = []() -> std::shared_ptr<const DateiMerkspeicher> {
        try {
            return std::make_shared<const DateiMerkspeicher>(DateiMerkspeicher::FuerAnwendung("Orvane.UI"));
        } catch (const plattform::Fehler&) {
            return nullptr;
        } catch (const std::filesystem::filesystem_error&) {
            return nullptr;
        }
    }();
    return speicher;
}

// A store that is absent or fails in one of the listed ways counts as holding nothing, so Waehle
// uses the plain order.
std::optional<std::string> GpuZusammensetzer::LiesSicher(const DateiMerkspeicher* speicher) {
    if (speicher == nullptr) return std::nullopt;
    try {
        return speicher->Lies(Merkschluessel);
    } catch (const plattform::EinAusgabeFehler&) {
    } catch (const plattform::ZugriffVerweigert&) {
    } catch (const plattform::ArgumentFehler&) {
    } catch (const plattform::UngueltigeOperation&) {
    } catch (const std::filesystem::filesystem_error&) {
    }
    return std::nullopt;
}

// A failed write must not cost the compositor that was just opened; at worst the next start begins
// with an outdated backend or with none.
void GpuZusammensetzer::SchreibeSicher(const DateiMerkspeicher* speicher, const std::optional<std::string>& wert) {
    if (speicher == nullptr) return;
    try {
        speicher->Schreibe(Merkschluessel, wert);
    } catch (const plattform::EinAusgabeFehler&) {
    } catch (const plattform::ZugriffVerweigert&) {
    } catch (const plattform::ArgumentFehler&) {
    } catch (const plattform::UngueltigeOperation&) {
    } catch (const std::filesystem::filesystem_error&) {
    }
}

std::unique_ptr<GpuZusammensetzer> GpuZusammensetzer::Oeffne(const gpu::GpuFenster& fenster, int breite, int hoehe,
                                                             const std::optional<GpuWahl>& wahl,
                                                             const std::shared_ptr<const DateiMerkspeicher>& speicher) {
    if (!wahl) throw plattform::ArgumentFehler("Der Wert darf nicht null sein.", "wahl");
    return Waehle(*wahl, speicher,
                  [&](GpuSchnittstelle s) { return Versuche(s, fenster, breite, hoehe); });
}

std::unique_ptr<GpuZusammensetzer> GpuZusammensetzer::Waehle(const GpuWahl& wahl,
                                                             const std::shared_ptr<const DateiMerkspeicher>& speicher,
                                                             const Versuch& versuche) {
    // Without Merken the store is neither read nor written, so a backend named for one run leaves
    // the remembered one alone.
    const DateiMerkspeicher* merker = wahl.Merken ? speicher.get() : nullptr;
    static const std::vector<GpuSchnittstelle> keine;
    const auto& reihe = wahl.Reihe ? *wahl.Reihe : keine;

    std::optional<GpuSchnittstelle> gemerkt;
    bool gemerktGescheitert = false;
    if (merker != nullptr) {
        if (const auto text = LiesSicher(merker)) {
            const auto s = benannt(*text);
            // A remembered backend counts only if the order holds it; otherwise it is treated as
            // if nothing were stored.
            if (s && std::find(reihe.begin(), reihe.end(), *s) != reihe.end()) gemerkt = s;
        }
    }
    if (gemerkt) {
        if (auto z = versuche(*gemerkt)) return z;
        gemerktGescheitert = true;
    }
    for (const auto s : reihe) {
        // It has just failed and is not opened a second time. With the order D3D11, Vulkan,
        // OpenGLES and Vulkan remembered, the attempts are Vulkan, D3D11, OpenGLES.
        if (gemerktGescheitert && s == *gemerkt) continue;
        if (auto z = versuche(s)) {
            if (merker != nullptr) SchreibeSicher(merker, gpu::WertName(s));
            return z;
        }
    }
    if (merker != nullptr && gemerktGescheitert) SchreibeSicher(merker, std::nullopt);
    return nullptr;
}

std::unique_ptr<GpuZusammensetzer> GpuZusammensetzer::Versuche(GpuSchnittstelle schnittstelle,
                                                               const gpu::GpuFenster& fenster, int breite, int hoehe) {
    auto geraet = gpu::Gpu::Oeffne(schnittstelle, false, fenster);
    if (!geraet) return nullptr;
    try {
        // A window of 0 by 0 still asks for a target of 1 by 1; zeichne sets the real size with
        // the first frame.
        auto ziel = geraet->NeuesFensterziel(fenster, std::max(1, breite), std::max(1, hoehe));
        return std::make_unique<GpuZusammensetzer>(std::move(geraet), std::move(ziel));
    } catch (const gpu::GpuException&) {
    } catch (const plattform::ArgumentFehler&) {
    }
    // Reached only when no compositor took the device over, so it is released here before Waehle
    // goes on to the next backend.
    geraet->Dispose();
    return nullptr;
}

bool GpuZusammensetzer::Zeige(const PixelRechteck* bereiche, int anzahl, const std::shared_ptr<PixelFlaeche>& flaeche) {
    if (!flaeche) throw plattform::ArgumentFehler("Der Wert darf nicht null sein.", "flaeche");
    // An empty surface has nothing to show but is no GPU failure: on false, GpuAnschluss would
    // give up the compositor for good. The frame is not counted in bilder_.
    if (flaeche->Breite() <= 0 || flaeche->Hoehe() <= 0) return true;
    try {
        zeichne(bereiche, anzahl, *flaeche);
        ++bilder_;
        return true;
    } catch (const gpu::GpuException&) {
    } catch (const plattform::ArgumentFehler&) {
    } catch (const plattform::ObjektEntsorgt&) {
    }
    return false;
}

void GpuZusammensetzer::zeichne(const PixelRechteck* bereiche, int anzahl, const PixelFlaeche& flaeche) {
    if (entsorgt_) throw plattform::ObjektEntsorgt("GpuZusammensetzer");
    const int breite = flaeche.Breite();
    const int hoehe = flaeche.Hoehe();
    // The pixels are 0xAARRGGBB words in memory order B, G, R, A: Bgra bytes as they stand.
    const std::span<const std::uint8_t> bytes(reinterpret_cast<const std::uint8_t*>(flaeche.Pixel.data()),
                                              flaeche.Pixel.size() * sizeof(std::uint32_t));
    const int zeile = breite * 4;
    // The frame starts before the texture changes (a new size replaces the drawing image first):
    // a target that drew the last frame straight into the window then has nothing of it to keep
    // for a later present.
    const gpu::GpuFarbe transparent{0, 0, 0, 0};
    // Single rectangles are enough only while the texture already holds the rest of the frame.
    // Without one of the same size the whole surface goes up, whatever rectangles were passed.
    if (textur_ && textur_->Breite() == breite && textur_->Hoehe() == hoehe) {
        ziel_->Beginne(transparent);
        for (const auto& r : Hochladebereiche(bereiche, anzahl, breite, hoehe)) {
            // Byte offset of the rectangle's first pixel. In a surface 100 wide, X 10 and Y 2 give
            // (10 + 200) * 4 = 840. The row length stays 400 bytes, the full surface width,
            // because the rectangle's rows lie that far apart in the source.
            const auto anfang = (static_cast<std::size_t>(r.X) + static_cast<std::size_t>(r.Y) * breite) * 4;
            textur_->Schreibe(r.X, r.Y, r.Breite, r.Hoehe, bytes.subspan(anfang), zeile);
        }
    } else {
        ziel_->Groesse(breite, hoehe);
        if (textur_) {
            auto alt = std::move(textur_);
            alt->Dispose();
        }
        textur_ = geraet_->NeueTextur(breite, hoehe, gpu::GpuFormat::Bgra);
        textur_->Schreibe(0, 0, breite, hoehe, bytes, zeile);
        ziel_->Beginne(transparent);
    }
    const gpu::GpuRechteck ganz{0, 0, static_cast<float>(breite), static_cast<float>(hoehe)};
    ziel_->Zeichne(*textur_, ganz, ganz, 1.0f);
    ziel_->Zeige();
}

std::vector<PixelRechteck> GpuZusammensetzer::Hochladebereiche(const PixelRechteck* bereiche, int anzahl, int breite,
                                                               int hoehe) {
    const PixelRechteck ganz{0, 0, breite, hoehe};
    std::vector<PixelRechteck> liste;
    // A null pointer gives no rectangles whatever anzahl says. Clipping to the surface keeps the
    // offsets computed in zeichne inside the pixels.
    for (int i = 0; bereiche != nullptr && i < anzahl; ++i) {
        const auto r = bereiche[i].Schnitt(ganz);
        if (!r.IstLeer()) liste.push_back(r);
    }
    // Two rectangles whose bounding box holds no more pixels than the two of them go up as that
    // box: one upload instead of the pieces cutting would make of them.
    const auto flaeche = [](const PixelRechteck& r) { return std::int64_t{r.Breite} * r.Hoehe; };
    // A merge can make another pair worth merging, so the search starts over; it ends because each
    // merge shortens the list by one. Two 10 by 10 squares side by side fill a box of 200 pixels
    // and merge, while squares shifted by 5 in both directions would need 225 and stay apart.
    for (bool vereint = true; vereint;) {
        vereint = false;
        for (std::size_t i = 0; i < liste.size() && !vereint; ++i) {
            for (std::size_t j = i + 1; j < liste.size() && !vereint; ++j) {
                const int x0 = std::min(liste[i].X, liste[j].X);
                const int y0 = std::min(liste[i].Y, liste[j].Y);
                const PixelRechteck kasten{x0, y0, std::max(liste[i].Rechts(), liste[j].Rechts()) - x0,
                                           std::max(liste[i].Unten(), liste[j].Unten()) - y0};
                if (flaeche(kasten) > flaeche(liste[i]) + flaeche(liste[j])) continue;
                liste[i] = kasten;
                liste.erase(liste.begin() + static_cast<std::ptrdiff_t>(j));
                vereint = true;
            }
        }
    }
    gpu::Bereichsmenge menge;
    for (const auto& r : liste) menge.Fuege({r.X, r.Y, r.Breite, r.Hoehe});
    if (menge.Leer()) return {};
    // One upload of everything costs less than many that together move most of it.
    if (menge.Flaeche() * 2 > std::int64_t{breite} * hoehe) return {ganz};
    std::vector<PixelRechteck> teile;
    teile.reserve(menge.Teile().size());
    for (const auto& t : menge.Teile()) teile.push_back({t.X, t.Y, t.Breite, t.Hoehe});
    return teile;
}

void GpuZusammensetzer::Dispose() {
    if (entsorgt_) return;
    // Set before the objects are released, so the destructor does not run a Dispose that threw a
    // second time.
    entsorgt_ = true;
    if (textur_) textur_->Dispose();
    if (ziel_) ziel_->Dispose();
    if (geraet_) geraet_->Dispose();
}

}  // namespace orvane::ui
