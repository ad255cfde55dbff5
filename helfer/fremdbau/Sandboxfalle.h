#pragma once

#include <cstdint>
#include <filesystem>
#include <stop_token>
#include <string_view>
#include <utility>

namespace orvane::helfer {

// The trap of the macOS sandbox run: ends the processes a sandboxed build left behind, found by
// their working folder lying in the sandbox folder, and answers (ended, still alive). Off macOS it
// ends nothing and answers (0, 0).
struct Sandboxfalle {
    static std::pair<std::int32_t, std::int32_t> AllesBeendenAsync(std::string_view system,
                                                                   const std::filesystem::path& ordner,
                                                                   std::stop_token stop);
};

}  // namespace orvane::helfer
