#pragma once

// A small file system of its own, for what a full disk, a read-only folder or a lack of inodes
// does to a writer. A child process takes a mount namespace of its own, mounts a tmpfs with the
// given options (for example "size=64k" or "nr_inodes=4") at a folder and runs a step of the
// test there; the mount is gone with the child. What the step returns comes back as text, so
// the test compares it in the parent; an exception comes back as "Ausnahme: " and its message.

#include <fcntl.h>
#include <sched.h>
#include <sys/mount.h>
#include <sys/wait.h>
#include <unistd.h>

#include <cerrno>
#include <exception>
#include <filesystem>
#include <functional>
#include <optional>
#include <string>

namespace orvane::attrappen {

// None when no mount namespace can be made here (no root): the test is then skipped.
inline std::optional<std::string> AufKleinerPlatte(const std::filesystem::path& ort, const std::string& optionen,
                                                   const std::function<std::string()>& lauf) {
    int rohr[2];
    if (::pipe(rohr) != 0) return "Ausnahme: keine Röhre";
    const pid_t kind = ::fork();
    if (kind < 0) return "Ausnahme: kein Kindprozess";
    if (kind == 0) {
        ::close(rohr[0]);
        if (::unshare(CLONE_NEWNS) != 0 || ::mount(nullptr, "/", nullptr, MS_REC | MS_PRIVATE, nullptr) != 0 ||
            ::mount("tmpfs", ort.c_str(), "tmpfs", 0, optionen.c_str()) != 0)
            ::_exit(77);
        std::string text;
        try {
            text = lauf();
        } catch (const std::exception& f) {
            text = std::string("Ausnahme: ") + f.what();
        }
        for (std::size_t weg = 0; weg < text.size();) {
            const auto n = ::write(rohr[1], text.data() + weg, text.size() - weg);
            if (n <= 0) break;
            weg += static_cast<std::size_t>(n);
        }
        ::_exit(0);
    }
    ::close(rohr[1]);
    std::string text;
    char stueck[4096];
    for (;;) {
        const auto n = ::read(rohr[0], stueck, sizeof stueck);
        if (n < 0 && errno == EINTR) continue;
        if (n <= 0) break;
        text.append(stueck, static_cast<std::size_t>(n));
    }
    ::close(rohr[0]);
    int status = 0;
    ::waitpid(kind, &status, 0);
    if (WIFEXITED(status) && WEXITSTATUS(status) == 77) return std::nullopt;
    if (!WIFEXITED(status) || WEXITSTATUS(status) != 0) return "Ausnahme: das Kind endete mit " + std::to_string(status);
    return text;
}

// Writes `datei` until the file system it lies on has no byte left.
inline void Fuelle(const std::filesystem::path& datei) {
    const int fd = ::open(datei.c_str(), O_WRONLY | O_CREAT | O_APPEND | O_CLOEXEC, 0600);
    if (fd < 0) return;
    const std::string block(4096, 'x');
    while (::write(fd, block.data(), block.size()) > 0) {
    }
    while (::write(fd, "x", 1) > 0) {
    }
    ::close(fd);
}

}  // namespace orvane::attrappen
