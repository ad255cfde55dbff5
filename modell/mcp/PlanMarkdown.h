#pragma once

// Puts the central service's milestone overview into a roadmap's Markdown. The overview lives
// between the lines "<!-- steuerhof:uebersicht …" and "<!-- /steuerhof:uebersicht -->"; older
// files carry an unmarked section under a heading with "auf einen Blick" (Mermaid diagram,
// "Fortschritt je Plan" line, table, "Die Grafik und die Tabelle" line), which is replaced whole.
// Every other line stays as it is, and CR LF line ends are kept.

#include <string>
#include <string_view>

namespace orvane::modell {

class PlanMarkdown {
public:
    static std::string Einsetzen(std::string_view roadmap, std::string_view block);
};

}  // namespace orvane::modell
