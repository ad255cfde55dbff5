#pragma once

// The working tables of one HEIF file (ISO/IEC 23008-12, 9 and ISO/IEC 14496-12, 8.11): the
// children of the top-level meta box, the primary item, item types, the property list with its
// associations, and the readers of references and item locations. Built once per parse; every
// read is checked against the end of its box.

#include <cstdint>
#include <map>
#include <optional>
#include <string>
#include <string_view>
#include <utility>
#include <vector>

#include "bilder/heif/Box.h"
#include "plattform/Krypto.h"

namespace orvane::bilder::heif {

// Where an item's first extent lies, as read from iloc (not yet checked against the file).
struct HeifExtent {
    std::int64_t Offset = 0;
    std::int64_t Length = 0;
};

class HeifDatei {
public:
    // Raises the container's invalid-data errors for a file that is no usable HEIF.
    explicit HeifDatei(plattform::ByteSicht bytes);

    plattform::ByteSicht Bytes() const noexcept { return bytes_; }
    std::int32_t PrimaryItemId() const noexcept { return primaryItemId_; }
    // Empty when iinf names no type for the item.
    std::string ItemType(std::int32_t item) const;
    const std::vector<Box>& MetaChildren() const noexcept { return meta_; }
    plattform::ByteSicht Content(const Box& box) const;
    // The children of ipco; property index n names entry n - 1.
    const std::vector<Box>& Properties() const noexcept { return properties_; }

    // The property rule: the first associated property of the type, else the first of the type
    // anywhere in ipco; one with empty content counts as absent.
    std::optional<Box> FindProperty(std::int32_t item, std::string_view type) const;
    // Raises when the item has no ispe or it is truncated.
    std::pair<std::int32_t, std::int32_t> ReadIspe(std::int32_t item) const;
    std::pair<std::int32_t, std::int32_t> IspeOderNull(std::int32_t item) const;
    // Only among the item's own associations; empty without one.
    std::string ReadAuxiliaryUrn(std::int32_t item) const;

    std::vector<std::int32_t> ReadDerivedFrom(std::int32_t item) const;
    std::vector<std::int32_t> ReadReferencesTo(std::string_view type, std::int32_t item) const;

    // The extent rule on one iloc box: found only for construction method 0 with offset and
    // length below 2^31.
    std::optional<HeifExtent> ReadItemExtent(const Box& iloc, std::int32_t item) const;
    // The same on the first iloc child of meta, or on the first one that holds the item.
    std::optional<HeifExtent> FirstIlocExtent(std::int32_t item) const;
    std::optional<HeifExtent> HoldingIlocExtent(std::int32_t item) const;
    // The construction method of the item's entry in the first iloc child of meta (0 in the
    // file, 1 in idat, 2 through an item reference); none without such an entry.
    std::optional<int> FirstIlocMethod(std::int32_t item) const;
    // The summed extent lengths of the item in the first iloc box (32-bit, wrapping); 0 when
    // there is none or the box is malformed.
    std::int32_t TryGetBitstreamLength(std::int32_t item) const;
    // The extent's bytes when it lies wholly inside the file.
    std::optional<plattform::ByteSicht> Slice(const HeifExtent& extent) const;

private:
    const Box* FirstChild(std::string_view type) const;
    void ReadItemTypes();
    void ReadItemProperties();

    plattform::ByteSicht bytes_;
    std::vector<Box> meta_;
    std::int32_t primaryItemId_ = 0;
    std::map<std::int32_t, std::string> itemTypes_;
    std::vector<Box> properties_;
    std::map<std::int32_t, std::vector<std::int32_t>> associations_;
};

}  // namespace orvane::bilder::heif
