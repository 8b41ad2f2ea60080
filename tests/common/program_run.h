// A piece of a test run as a program of its own: the test program started again by exec, as another
// user when the tests run as root, to run only the test that starts it, in a role the test gives
// it. A piece that works a window as another user runs so: a fresh process starts its own Qt with
// all its threads, where a forked copy of a process that runs Qt lacks them and may wait for ever.
#pragma once

#include "common/child_run.h"
#include "common/test_folder.h"
#include "common/test_users.h"

#include <gtest/gtest.h>

#include <cerrno>
#include <cstdio>
#include <cstdlib>
#include <filesystem>
#include <string>
#include <string_view>
#include <system_error>
#include <vector>

#include <fcntl.h>
#include <sys/stat.h>
#include <sys/types.h>
#include <sys/wait.h>
#include <unistd.h>

extern char** environ;

namespace brenvik::test_children {

inline constexpr const char* kRoleVariable = "BRENVIK_TEST_ROLE";
inline constexpr const char* kGateVariable = "BRENVIK_TEST_GATE";

// The role this test program was started in by a ProgramRun: the words it was given; none when it
// runs as the suite.
inline std::vector<std::string> programRole() {
    std::vector<std::string> words;
    const char* role = std::getenv(kRoleVariable);
    if (role == nullptr) return words;
    for (std::string_view rest = role;;) {
        const auto end = rest.find('\n');
        words.emplace_back(rest.substr(0, end));
        if (end == std::string_view::npos) return words;
        rest.remove_prefix(end + 1);
    }
}

// Holds the programs started with it until it is opened: each passes it once (passGate), all at the
// same moment, once every one of them has come to it.
class Gate {
public:
    Gate() { static_cast<void>(::pipe2(fds_, O_CLOEXEC)); }
    ~Gate() {
        open();
        if (fds_[0] >= 0) ::close(fds_[0]);
    }
    Gate(const Gate&) = delete;
    Gate& operator=(const Gate&) = delete;

    void open() {
        if (fds_[1] >= 0) ::close(fds_[1]);
        fds_[1] = -1;
    }

private:
    friend class ProgramRun;
    int fds_[2] = {-1, -1};
};

// In a program started with a gate: waits at it until it opens (at once where it had none). Nobody
// writes into the gate: it opens when the test and every program started with it have let go of its
// writing end.
inline void passGate() {
    int in = -1, out = -1;
    const char* gate = std::getenv(kGateVariable);
    if (gate == nullptr || std::sscanf(gate, "%d %d", &in, &out) != 2) return;
    ::close(out);
    char c;
    while (::read(in, &c, 1) < 0 && errno == EINTR) {
    }
    ::close(in);
}

// This test program, started again to run the current test in a role, as `user` when the tests run
// as root (with the group of that number and no other), held to kChildSeconds; what it said and how
// it ended come back through report().
class ProgramRun : public detail::PipedChild {
public:
    ProgramRun(uid_t user, const std::vector<std::string>& role, Gate* gate = nullptr) {
        const ::testing::TestInfo* test = ::testing::UnitTest::GetInstance()->current_test_info();
        char exe[4096];
        const ssize_t length = ::readlink("/proc/self/exe", exe, sizeof exe - 1);
        int out[2];
        if (test == nullptr || length <= 0 || ::pipe2(out, O_CLOEXEC) != 0) return;
        exe[length] = '\0';
        // All the child needs is made before the fork: after it, the child makes only calls that
        // are safe in a signal handler.
        std::vector<std::string> args = {exe, "--gtest_brief=1",
                                         std::string("--gtest_filter=") + test->test_suite_name() + "." +
                                             test->name()};
        // A temporary and runtime folder of the program's own, its user's alone: the test runner's
        // may be closed to another user.
        const bool asRoot = ::geteuid() == 0;
        own_ = brenvik::test::uniqueFolderIn(brenvik::test::folderOtherUsersReach(), "brenvik_program_");
        if (own_.empty() || ::chmod(own_.c_str(), 0700) != 0 ||
            (asRoot && ::chown(own_.c_str(), user, user) != 0)) {
            std::error_code ignored;
            std::filesystem::remove_all(own_, ignored);
            ::close(out[0]);
            ::close(out[1]);
            return;
        }
        std::vector<std::string> env;
        for (char** e = environ; *e != nullptr; ++e) {
            const std::string_view entry = *e;
            if (!entry.starts_with(std::string(kRoleVariable) + "=") &&
                !entry.starts_with(std::string(kGateVariable) + "=") && !entry.starts_with("TMPDIR=") &&
                !entry.starts_with("XDG_RUNTIME_DIR="))
                env.emplace_back(entry);
        }
        env.push_back("TMPDIR=" + own_.string());
        env.push_back("XDG_RUNTIME_DIR=" + own_.string());
        std::string words;
        for (std::size_t i = 0; i < role.size(); ++i)
            words += (i == 0 ? "" : "\n") + role[i];
        env.push_back(std::string(kRoleVariable) + "=" + words);
        if (gate != nullptr)
            env.push_back(std::string(kGateVariable) + "=" + std::to_string(gate->fds_[0]) + " " +
                          std::to_string(gate->fds_[1]));
        std::vector<char*> argv, envp;
        for (std::string& arg : args)
            argv.push_back(arg.data());
        argv.push_back(nullptr);
        for (std::string& entry : env)
            envp.push_back(entry.data());
        envp.push_back(nullptr);
        pid_ = ::fork();
        if (pid_ == 0) {
            ::alarm(kChildSeconds); // kept through the exec
            if (::dup2(out[1], STDOUT_FILENO) < 0 || ::dup2(out[1], STDERR_FILENO) < 0) ::_exit(126);
            if (gate != nullptr)
                for (const int fd : gate->fds_)
                    if (fd < 0 || ::fcntl(fd, F_SETFD, 0) != 0) ::_exit(126);
            if (asRoot && !test_users::become(user)) ::_exit(125);
            ::execve(exe, argv.data(), envp.data());
            ::_exit(127);
        }
        ::close(out[1]);
        out_ = out[0];
    }
    ~ProgramRun() {
        if (pid_ > 0) report();
    }

    // Waits for the program's end: empty where its test passed in its role, else what it said and
    // how it ended.
    std::string report() {
        if (pid_ <= 0) return "no program started";
        std::string said;
        int status = 0;
        const bool ended = collect(said, status);
        std::error_code ignored;
        std::filesystem::remove_all(own_, ignored);
        // Ending well is not enough: a role that found no test, or skipped it, ends well too.
        if (ended && WIFEXITED(status) && WEXITSTATUS(status) == 0 &&
            said.find("[  PASSED  ] 1 test.") != std::string::npos)
            return {};
        return said + "\n(the program ended " +
               (!ended                ? std::string("unseen")
                : WIFSIGNALED(status) ? "by signal " + std::to_string(WTERMSIG(status))
                                      : "with status " + std::to_string(WEXITSTATUS(status))) +
               ")";
    }

private:
    std::filesystem::path own_;
};

} // namespace brenvik::test_children
