#include "mcp/Arbeitswurzel.h"

#include <filesystem>
#include <system_error>

namespace orvane::mcp {

bool Arbeitswurzel::IstWorktree(std::string_view ordner) {
    std::error_code fehler;
    return std::filesystem::is_regular_file(std::filesystem::path(ordner) / ".git", fehler);
}

std::string Arbeitswurzel::Bevorzugt(const std::string& wurzel, const std::optional<std::string>& kandidat) {
    if (!kandidat) return wurzel;
    if (!IstWorktree(*kandidat) && IstWorktree(wurzel)) return wurzel;
    return *kandidat;
}

}  // namespace orvane::mcp
