#pragma once

// Writes small HEIF files around existing HEVC and AV1 streams: ftyp, meta (pitm, iinf, iref,
// iprp with ipco and ipma, iloc, optionally idat) and one mdat with the item data. The iloc
// version, the infe version and where an item's data lies are chosen per file, so the tests can
// reach the container's branches without an encoder.

#include <cstdint>
#include <string>
#include <vector>

#include "Bildbau.h"
#include "HevcStrom.h"

namespace orvane::bilder::test {

inline void U16Be(Bytes& aus, std::uint32_t v) { Haenge(aus, {int(v >> 8 & 255), int(v & 255)}); }

inline Bytes HBox(const std::string& typ, const Bytes& inhalt) {
    Bytes b;
    U32Be(b, static_cast<std::uint32_t>(inhalt.size() + 8));
    b.insert(b.end(), typ.begin(), typ.end());
    Haenge(b, inhalt);
    return b;
}

inline Bytes VollBox(const std::string& typ, int version, std::uint32_t flags, const Bytes& inhalt) {
    Bytes k;
    U32Be(k, (static_cast<std::uint32_t>(version) << 24) | flags);
    Haenge(k, inhalt);
    return HBox(typ, k);
}

inline Bytes Ispe(std::uint32_t w, std::uint32_t h) {
    Bytes d;
    U32Be(d, w);
    U32Be(d, h);
    return VollBox("ispe", 0, 0, d);
}

inline Bytes AuxC(const std::string& urn) {
    Bytes d(urn.begin(), urn.end());
    d.push_back(0);
    return VollBox("auxC", 0, 0, d);
}

// hvcC with 4-byte NAL lengths and one array each of SPS and PPS.
inline Bytes HvcC(const HevcEinheiten& e) {
    Bytes d(23, 0);
    d[0] = 1;
    d[21] = 0xFC | 3;
    d[22] = 2;
    for (const auto* nal : {&e.Sps, &e.Pps}) {
        Haenge(d, {0x80 | ((*nal)[0] >> 1 & 0x3F)});
        U16Be(d, 1);
        U16Be(d, static_cast<std::uint32_t>(nal->size()));
        Haenge(d, *nal);
    }
    return HBox("hvcC", d);
}

// The image data of an HEVC item: the slice with a 4-byte length, after a skipped SEI-like unit.
inline Bytes HevcDaten(const HevcEinheiten& e) {
    Bytes d;
    U32Be(d, 3);
    Haenge(d, {0x4E, 0x01, 0x80});  // prefix SEI (type 39): skipped by the container
    U32Be(d, static_cast<std::uint32_t>(e.Slice.size()));
    Haenge(d, e.Slice);
    return d;
}

inline Bytes Av1C(const Bytes& obus = {}) {
    Bytes d{0x81, 0x00, 0x0C, 0x00};
    Haenge(d, obus);
    return HBox("av1C", d);
}

// A grid descriptor with 16-bit output sizes.
inline Bytes Gitter(int zeilen, int spalten, std::uint32_t w, std::uint32_t h) {
    Bytes d{0, 0, static_cast<std::uint8_t>(zeilen - 1), static_cast<std::uint8_t>(spalten - 1)};
    U16Be(d, w);
    U16Be(d, h);
    return d;
}

struct HeifItem {
    std::uint32_t Id = 1;
    std::string Typ = "hvc1";
    Bytes Daten{};
    std::vector<Bytes> Eigenschaften{};  // whole property boxes, associated in this order
    bool InIdat = false;
};

struct HeifReferenz {
    std::string Typ{};
    std::uint32_t Von = 0;
    std::vector<std::uint32_t> Zu{};
};

struct HeifBau {
    std::vector<HeifItem> Items{};
    std::vector<HeifReferenz> Referenzen{};
    std::uint32_t Primaer = 1;
    int IlocVersion = 1;
    int InfeVersion = 2;
    // Added to the length of the primary item's extent (to point past the file).
    std::uint32_t LaengeDazu = 0;

    Bytes Baue() const {
        const Bytes ftyp = HBox("ftyp", {'h', 'e', 'i', 'c', 0, 0, 0, 0, 'm', 'i', 'f', '1'});
        const Bytes probe = Meta(0);
        return Datei(ftyp, Meta(static_cast<std::uint32_t>(ftyp.size() + probe.size() + 8)));
    }

private:
    Bytes Datei(const Bytes& ftyp, const Bytes& meta) const {
        Bytes mdat;
        for (const auto& i : Items)
            if (!i.InIdat) Haenge(mdat, i.Daten);
        Bytes aus = ftyp;
        Haenge(aus, meta);
        Haenge(aus, HBox("mdat", mdat));
        return aus;
    }

    Bytes Meta(std::uint32_t mdatStart) const {
        Bytes m;
        const bool breit = Primaer > 0xFFFF;
        Bytes p;
        if (breit) U32Be(p, Primaer);
        else U16Be(p, Primaer);
        Haenge(m, VollBox("pitm", breit ? 1 : 0, 0, p));

        Bytes iinf;
        U16Be(iinf, static_cast<std::uint32_t>(Items.size()));
        for (const auto& i : Items) {
            Bytes e;
            if (InfeVersion >= 3) U32Be(e, i.Id);
            else U16Be(e, i.Id);
            U16Be(e, 0);
            e.insert(e.end(), i.Typ.begin(), i.Typ.end());
            e.push_back(0);
            Haenge(iinf, VollBox("infe", InfeVersion, 0, e));
        }
        Haenge(m, VollBox("iinf", 0, 0, iinf));

        if (!Referenzen.empty()) {
            Bytes r;
            for (const auto& ref : Referenzen) {
                Bytes d;
                U16Be(d, ref.Von);
                U16Be(d, static_cast<std::uint32_t>(ref.Zu.size()));
                for (auto z : ref.Zu) U16Be(d, z);
                Haenge(r, HBox(ref.Typ, d));
            }
            Haenge(m, VollBox("iref", 0, 0, r));
        }

        Bytes ipco, ipma;
        U32Be(ipma, static_cast<std::uint32_t>(Items.size()));
        int index = 0;
        for (const auto& i : Items) {
            U16Be(ipma, i.Id);
            Haenge(ipma, {static_cast<int>(i.Eigenschaften.size())});
            for (const auto& e : i.Eigenschaften) {
                Haenge(ipco, e);
                Haenge(ipma, {0x80 | ++index});  // essential bit set: masked off by the reader
            }
        }
        Haenge(m, HBox("iprp", [&] {
                   Bytes d = HBox("ipco", ipco);
                   Haenge(d, VollBox("ipma", 0, 0, ipma));
                   return d;
               }()));

        // iloc with 4-byte offsets and lengths, no base offset.
        Bytes iloc{0x44, 0x00};
        if (IlocVersion >= 2) U32Be(iloc, static_cast<std::uint32_t>(Items.size()));
        else U16Be(iloc, static_cast<std::uint32_t>(Items.size()));
        std::uint32_t mdatPos = mdatStart, idatPos = 0;
        for (const auto& i : Items) {
            if (IlocVersion >= 2) U32Be(iloc, i.Id);
            else U16Be(iloc, i.Id);
            if (IlocVersion >= 1) U16Be(iloc, i.InIdat ? 1 : 0);
            U16Be(iloc, 0);
            U16Be(iloc, 1);
            std::uint32_t& pos = i.InIdat ? idatPos : mdatPos;
            U32Be(iloc, pos);
            U32Be(iloc, static_cast<std::uint32_t>(i.Daten.size()) + (i.Id == Primaer ? LaengeDazu : 0));
            pos += static_cast<std::uint32_t>(i.Daten.size());
        }
        Haenge(m, VollBox("iloc", IlocVersion, 0, iloc));

        Bytes idat;
        for (const auto& i : Items)
            if (i.InIdat) Haenge(idat, i.Daten);
        if (!idat.empty()) Haenge(m, HBox("idat", idat));
        return VollBox("meta", 0, 0, m);
    }
};

// One HEVC item from an Annex B fixture stream.
inline HeifItem HevcItem(std::uint32_t id, const HevcEinheiten& e, std::uint32_t w, std::uint32_t h,
                         std::vector<Bytes> mehr = {}) {
    HeifItem i{.Id = id, .Typ = "hvc1", .Daten = HevcDaten(e), .Eigenschaften = {HvcC(e), Ispe(w, h)}};
    for (auto& b : mehr) i.Eigenschaften.push_back(std::move(b));
    return i;
}

}  // namespace orvane::bilder::test
