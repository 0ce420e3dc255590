#pragma once
// A forked child process steered over two pipes: the test writes command lines to it and reads
// the lines it answers. The child is killed when its handle goes, so a failed test leaves none.
#include <gtest/gtest.h>
#include <poll.h>
#include <signal.h>
#include <sys/wait.h>
#include <unistd.h>

#include <chrono>
#include <functional>
#include <optional>
#include <string>
#include <thread>
#include <vector>

namespace testing_support {

class Process {
public:
    using Steady = std::chrono::steady_clock;

    Process() = default;
    Process(pid_t pid, int in, int out) : pid_(pid), in_(in), out_(out) {}
    Process(Process&& o) noexcept { *this = std::move(o); }
    Process& operator=(Process&& o) noexcept {
        std::swap(pid_, o.pid_);
        std::swap(in_, o.in_);
        std::swap(out_, o.out_);
        std::swap(buffer_, o.buffer_);
        std::swap(lines_, o.lines_);
        return *this;
    }
    ~Process() {
        if (in_ >= 0) close(in_);
        if (out_ >= 0) close(out_);
        if (pid_ > 0) {
            kill(pid_, SIGKILL);
            waitpid(pid_, nullptr, 0);
        }
    }

    void Command(const std::string& line) const {
        const std::string text = line + "\n";
        ASSERT_EQ(write(in_, text.data(), text.size()), static_cast<ssize_t>(text.size()));
    }
    // Reads until a line containing `fragment` has come (true), or `seconds` passed.
    bool WaitFor(const std::string& fragment, double seconds = 8) {
        return WaitForLine([&](const std::string& l) { return l.find(fragment) != std::string::npos; },
                           seconds)
            .has_value();
    }
    // Reads until a line that `match` accepts has come, and returns the first such line; nullopt
    // after `seconds`, or when the process ended without one.
    std::optional<std::string> WaitForLine(const std::function<bool(const std::string&)>& match,
                                           double seconds) {
        const auto until = Steady::now() + std::chrono::duration<double>(seconds);
        while (true) {
            for (const auto& l : lines_)
                if (match(l)) return l;
            const auto left =
                std::chrono::duration_cast<std::chrono::milliseconds>(until - Steady::now()).count();
            if (left <= 0 || out_ < 0) return std::nullopt;
            pollfd p{out_, POLLIN, 0};
            if (poll(&p, 1, static_cast<int>(left)) <= 0) continue;
            char chunk[4096];
            const ssize_t n = read(out_, chunk, sizeof chunk);
            if (n <= 0) {  // the process ended: nothing more will come
                close(out_);
                out_ = -1;
                continue;
            }
            buffer_.append(chunk, static_cast<std::size_t>(n));
            for (std::size_t nl; (nl = buffer_.find('\n')) != std::string::npos;) {
                lines_.push_back(buffer_.substr(0, nl));
                buffer_.erase(0, nl + 1);
            }
        }
    }
    bool Has(const std::string& fragment) const {
        for (const auto& l : lines_)
            if (l.find(fragment) != std::string::npos) return true;
        return false;
    }
    std::string Lines() const {
        std::string all;
        for (const auto& l : lines_) all += l + "\n";
        return all;
    }
    pid_t Pid() const { return pid_; }
    void Kill() {
        kill(pid_, SIGKILL);
        waitpid(pid_, nullptr, 0);
        pid_ = -1;
    }
    // Sends `signal` and waits for the exit; the exit status, or -1 after `seconds`.
    int Stop(int signal, double seconds = 5) {
        kill(pid_, signal);
        const auto until = Steady::now() + std::chrono::duration<double>(seconds);
        while (Steady::now() < until) {
            int status = 0;
            if (waitpid(pid_, &status, WNOHANG) == pid_) {
                pid_ = -1;
                WaitFor("\x01", 0.2);  // collect its last lines
                return WIFEXITED(status) ? WEXITSTATUS(status) : 128 + WTERMSIG(status);
            }
            std::this_thread::sleep_for(std::chrono::milliseconds(10));
        }
        return -1;
    }

private:
    pid_t pid_ = -1;
    int in_ = -1, out_ = -1;
    std::string buffer_;
    std::vector<std::string> lines_;
};

// Starts `body(commands, reports)` in a child process, which ends when the body returns.
inline Process Fork(const std::function<void(int, int)>& body) {
    int down[2], up[2];
    if (pipe(down) != 0) return {};
    if (pipe(up) != 0) {
        close(down[0]);
        close(down[1]);
        return {};
    }
    // A child that has ended makes a write to it fail instead of ending the test.
    signal(SIGPIPE, SIG_IGN);
    const pid_t pid = fork();
    if (pid < 0) {
        for (int fd : {down[0], down[1], up[0], up[1]}) close(fd);
        return {};
    }
    if (pid == 0) {
        close(down[1]);
        close(up[0]);
        body(down[0], up[1]);
        _exit(0);
    }
    close(down[0]);
    close(up[1]);
    return Process(pid, down[1], up[0]);
}

}  // namespace testing_support
