/*
 * Two threads take turns: the inner one enters a new network namespace and reports its thread id,
 * the constructor then links and configures the veth pair with shell commands, and only afterwards
 * does the inner one start the server. The commands stop at the first failure, which leaves
 * bereit_ false.
 */
#include "tests/attrappen/Behaelter.h"

#include <sched.h>
#include <sys/syscall.h>
#include <unistd.h>

#include <cstdlib>
#include <future>
#include <thread>

namespace orvane::attrappen {

namespace {

bool Laufe(const std::string& befehl) { return std::system((befehl + " >/dev/null 2>&1").c_str()) == 0; }

}  // namespace

Behaelter::Behaelter(FremderLauscher::Art art) {
    art.Uid = ::geteuid();
    art.Adresse = "10.23.0.2";
    std::promise<pid_t> faden;
    auto tid = faden.get_future();
    std::promise<void> eingerichtet;
    auto weiter = eingerichtet.get_future();
    std::thread drinnen([&] {
        if (::unshare(CLONE_NEWNET) != 0) {
            // Id 0 reports the failure; the constructor then runs no command.
            faden.set_value(0);
            return;
        }
        faden.set_value(static_cast<pid_t>(::syscall(SYS_gettid)));
        // The server's address exists only once the commands have run.
        weiter.wait();
        // Forked from this thread, the server's process is in the container's namespace.
        server_ = std::make_unique<FremderLauscher>(11434, art);
    });
    const pid_t kennung = tid.get();
    const auto netz = "nsenter --net=/proc/" + std::to_string(kennung) + "/ns/net ";
    bereit_ = kennung != 0 && Laufe("ip link add v0 type veth peer name v1 netns " + std::to_string(kennung)) &&
              Laufe("ip addr add 10.23.0.1/24 dev v0") && Laufe("ip link set v0 up") &&
              Laufe(netz + "ip addr add 10.23.0.2/24 dev v1") && Laufe(netz + "ip link set v1 up") &&
              Laufe(netz + "ip link set lo up");
    // Signalled even after a failure, or join() would wait forever.
    eingerichtet.set_value();
    drinnen.join();
    bereit_ = bereit_ && server_ && server_->Port() == 11434;
}

Behaelter::~Behaelter() = default;

}  // namespace orvane::attrappen
