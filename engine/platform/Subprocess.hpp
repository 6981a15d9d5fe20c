#pragma once
// A program the game starts and waits for. It reads nothing (standard input is /dev/null), writes its
// standard output to the game's standard error, so a driven game's replies on standard output stay its
// own, and inherits no other descriptor (not the data folder's lock, not the driver's pipes). One still
// running when its Subprocess goes is killed and reaped: none outlives the game or lingers as a zombie.
#include <sys/types.h>

#include <optional>
#include <string>
#include <vector>

namespace hs {

class Subprocess {
  public:
    // Starts argv[0], a path (not looked up), with `argv`; nothing, with `error` saying why, when it
    // cannot start (no such file, not runnable, no processes left).
    static std::optional<Subprocess> Start(const std::vector<std::string>& argv, std::string& error);

    Subprocess(Subprocess&& other) noexcept;
    Subprocess& operator=(Subprocess&& other) noexcept;
    Subprocess(const Subprocess&) = delete;
    Subprocess& operator=(const Subprocess&) = delete;
    ~Subprocess();

    // Waits up to `milliseconds` for it to end: its exit code (128 + the signal when a signal ended it),
    // or nothing while it runs on. Once ended, it answers the same code again.
    std::optional<int> Wait(int milliseconds);
    // Ends it now (SIGKILL) and reaps it.
    void Kill();
    pid_t Pid() const { return pid_; }

    // The steps from fork to exec that every child of the game takes, for a caller that forks itself (the
    // link opener's detached browser): closes every descriptor but 0-2 and `reportFd` (a close-on-exec
    // pipe's end), execs (looking `argv[0]` up in PATH when `searchesPath`), and when that fails writes the
    // errno to `reportFd` and exits 127. Only async-signal-safe calls.
    [[noreturn]] static void ExecInChild(char* const argv[], int reportFd, bool searchesPath);
    // What the child wrote on the pipe's other end, read until it closes: 0 when the exec happened, else
    // the errno of the failure. Closes `fd`.
    static int ExecError(int fd);

  private:
    explicit Subprocess(pid_t pid) : pid_(pid) {}

    pid_t pid_ = -1;
    std::optional<int> exitCode_;
};

}  // namespace hs
