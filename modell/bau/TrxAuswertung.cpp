/*
 * Adds up the TRX results of several files or in-memory documents into one PruefAuswertung. Both
 * Lies overloads parse each document with pugixml and pass it to a single Zaehler, which walks the
 * tree and counts each UnitTestResult as passed, red or skipped. A document that cannot be parsed
 * counts as a red test under its own name, so that it does not vanish from the result. Ergebnis
 * comes last, because it moves the list of red tests out.
 */
#include "modell/bau/TrxAuswertung.h"

#include <pugixml.hpp>

#include <cstdint>
#include <limits>
#include <optional>
#include <string_view>

#include "plattform/Text.h"

namespace orvane::modell {

using plattform::Text;

namespace {

// "t:Message" and "Message" both give "Message", so results match whatever namespace prefix they
// use.
std::string_view LokalerName(const char* name) {
    std::string_view n(name);
    auto doppelpunkt = n.rfind(':');
    return doppelpunkt == std::string_view::npos ? n : n.substr(doppelpunkt + 1);
}

// The next node in document order below `wurzel`, without recursion (deep documents must not
// exhaust the stack).
pugi::xml_node Naechster(pugi::xml_node knoten, pugi::xml_node wurzel) {
    // Children come first, then the next sibling of the node or of its nearest ancestor that has
    // one. For a root with children b (holding c) and d the order is b, c, d. The climb stops at
    // `wurzel`, so its own siblings are not visited.
    if (auto kind = knoten.first_child()) return kind;
    while (knoten && knoten != wurzel) {
        if (auto geschwister = knoten.next_sibling()) return geschwister;
        knoten = knoten.parent();
    }
    return {};
}

// `wurzel` itself is not tested. Without a match the result is an empty node, which tests as
// false.
pugi::xml_node ErstesElement(pugi::xml_node wurzel, std::string_view lokal) {
    for (auto k = Naechster(wurzel, wurzel); k; k = Naechster(k, wurzel))
        if (k.type() == pugi::node_element && LokalerName(k.name()) == lokal) return k;
    return {};
}

// Joins text and CDATA at any depth, so a message split by nested elements or several sections
// comes out whole.
std::string Textinhalt(pugi::xml_node element) {
    std::string text;
    for (auto k = Naechster(element, element); k; k = Naechster(k, element))
        if (k.type() == pugi::node_pcdata || k.type() == pugi::node_cdata) text += k.value();
    return text;
}

// The first three lines of a failure message that hold something, each without its carriage
// return. Blank lines are skipped so that they do not use up the three lines.
std::string DreiZeilen(std::string_view meldung) {
    std::string ergebnis;
    int zeilen = 0;
    // "A\r\n\r\nB\nC\nD" gives "A\nB\nC": the carriage return goes first, so that the second line
    // is seen as empty.
    for (auto zeile : Text::Teile(Text::Getrimmt(meldung), '\n')) {
        if (!zeile.empty() && zeile.back() == '\r') zeile.remove_suffix(1);
        if (zeile.empty()) continue;
        // The line feed is put before each line but the first, so the result does not end in one.
        if (zeilen++ > 0) ergebnis += '\n';
        ergebnis += zeile;
        if (zeilen == 3) break;
    }
    return ergebnis;
}

// Collects over all documents of a run. rot_ counts every red test, while rote_ holds only the
// first RoteHoechstens, so the count can exceed the list.
class Zaehler {
public:
    void Dokument(const pugi::xml_document& dokument) {
        for (auto k = Naechster(dokument, dokument); k; k = Naechster(k, dokument)) {
            if (k.type() != pugi::node_element || LokalerName(k.name()) != "UnitTestResult") continue;
            // A missing outcome and values not named below, such as "NotExecuted", count as
            // skipped.
            auto ausgang = k.attribute("outcome");
            std::string_view wert = ausgang ? ausgang.value() : std::string_view();
            if (ausgang && wert == "Passed") {
                Dazu(bestanden_);
            } else if (ausgang && (wert == "Failed" || wert == "Error" || wert == "Timeout" || wert == "Aborted")) {
                auto name = k.attribute("testName");
                // Takes the first Message in document order, however deep it lies below the
                // result.
                auto meldung = ErstesElement(k, "Message");
                Rot(name ? std::string(name.value()) : "?", meldung ? DreiZeilen(Textinhalt(meldung)) : "");
            } else {
                Dazu(uebersprungen_);
            }
        }
    }

    void Rot(const std::string& name, const std::string& meldung) {
        // Counted before the limit is tested, so the total stays right when the list is full.
        Dazu(rot_);
        if (rote_.size() >= PruefAuswertung::RoteHoechstens) return;
        // Cleaning comes before shortening, so the limit applies to the cleaned text.
        rote_.push_back(
            RoterTest{.Name = Text::Gekuerzt(Text::Bereinigt(name), TrxAuswertung::NameHoechstens),
                      .Meldung = Text::Gekuerzt(Text::Bereinigt(meldung), TrxAuswertung::MeldungHoechstens)});
    }

    PruefAuswertung Ergebnis() {
        return PruefAuswertung{
            .Bestanden = bestanden_, .Rot = rot_, .Uebersprungen = uebersprungen_, .Rote = ListeVon(std::move(rote_))};
    }

private:
    // Stays at 2147483647, since signed overflow would be undefined.
    static void Dazu(std::int32_t& zahl) {
        if (zahl < std::numeric_limits<std::int32_t>::max()) ++zahl;
    }

    std::int32_t bestanden_ = 0;
    std::int32_t rot_ = 0;
    std::int32_t uebersprungen_ = 0;
    std::vector<RoterTest> rote_;
};

// Keeps a document type declaration from becoming a node in the tree.
constexpr unsigned Einlesen = pugi::parse_default & ~static_cast<unsigned>(pugi::parse_doctype);

// Gives the reason shown in the red entry. The first two cases can come only from load_file; for
// malformed XML the byte offset points to where parsing stopped.
std::string Ursache(const pugi::xml_parse_result& ergebnis) {
    switch (ergebnis.status) {
        case pugi::status_file_not_found:
            return "Die Datei wurde nicht gefunden.";
        case pugi::status_io_error:
            return "Die Datei kann nicht gelesen werden.";
        case pugi::status_out_of_memory:
            return "Zu wenig Speicher.";
        case pugi::status_no_document_element:
            return "Das Dokument hat kein Wurzelelement.";
        default:
            return "Kein wohlgeformtes XML (Byte " + std::to_string(ergebnis.offset) + ").";
    }
}

}  // namespace

PruefAuswertung TrxAuswertung::Lies(const std::vector<std::filesystem::path>& dateien) {
    Zaehler zaehler;
    for (const auto& datei : dateien) {
        // A new document for each file; the counter keeps only copied strings, so the tree can go
        // at the end of the round. An empty list of files gives zero counts.
        pugi::xml_document dokument;
        auto ergebnis = dokument.load_file(datei.c_str(), Einlesen, pugi::encoding_auto);
        if (ergebnis)
            zaehler.Dokument(dokument);
        else
            zaehler.Rot(datei.filename().string(), "TRX nicht lesbar: " + Ursache(ergebnis));
    }
    return zaehler.Ergebnis();
}

PruefAuswertung TrxAuswertung::Lies(const std::vector<Dokument>& dokumente) {
    Zaehler zaehler;
    for (const auto& d : dokumente) {
        pugi::xml_document dokument;
        // load_buffer parses a copy of its own and leaves the caller's content unchanged.
        auto ergebnis = dokument.load_buffer(d.Inhalt.data(), d.Inhalt.size(), Einlesen, pugi::encoding_auto);
        if (ergebnis)
            zaehler.Dokument(dokument);
        else
            zaehler.Rot(d.Name, "TRX nicht lesbar: " + Ursache(ergebnis));
    }
    return zaehler.Ergebnis();
}

}  // namespace orvane::modell
