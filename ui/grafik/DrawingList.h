#pragma once

// A display list: drawing commands stored inline, in recording order. A reusable list is
// recorded into again and again by a drawing context; its pool of shape buffers lets the n-th
// shape of a recording reuse the n-th geometry of the previous one, so that re-recording the same
// scene allocates nothing. The version advances with every content replacement; bounds are
// computed at most once per version.

#include <cstdint>
#include <memory>
#include <span>
#include <vector>

#include "ui/grafik/DrawingCommand.h"
#include "ui/grafik/Rect.h"

namespace orvane::ui {

class DrawingList {
public:
    // The bounds reported when the extent cannot be known.
    static constexpr Rect Unbegrenzt{-1e15, -1e15, 2e15, 2e15};
    // One shared empty list, never changed.
    static const std::shared_ptr<DrawingList>& Leer();

    static std::shared_ptr<DrawingList> CreateReusable();
    explicit DrawingList(std::vector<DrawingCommand> befehle);

    std::span<const DrawingCommand> Commands() const { return {befehle_.data(), anzahl_}; }
    bool Wiederverwendbar() const { return wiederverwendbar_; }
    std::int32_t Version() const { return version_; }
    std::size_t Kapazitaet() const { return befehle_.size(); }
    // The slot beyond the count, for checks that nothing stays referenced there.
    const std::vector<DrawingCommand>& Speicher() const { return befehle_; }

    Rect Grenzen();
    // How often the bounds were computed, for callers that check the cache.
    std::int64_t Berechnungen() const { return berechnungen_; }

    std::shared_ptr<PathGeometry> EigeneGeometrie(int kind);
    void SetzePoolZurueck() { poolZeiger_ = 0; }
    // Takes the commands over: they are moved out of `befehle`, which the caller then clears.
    void Uebernimm(std::span<DrawingCommand> befehle);

private:
    DrawingList() = default;
    Rect Berechne() const;

    std::vector<DrawingCommand> befehle_;
    std::size_t anzahl_ = 0;
    bool wiederverwendbar_ = false;
    std::vector<std::shared_ptr<PathGeometry>> pool_;
    std::size_t poolZeiger_ = 0;
    std::int32_t version_ = 0;
    std::int32_t grenzenVersion_ = -1;
    Rect grenzen_;
    std::int64_t berechnungen_ = 0;
};

inline std::string WertName(const DrawingList&) { return "DrawingList"; }

}  // namespace orvane::ui
