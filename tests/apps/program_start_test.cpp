// The three programs started as a shell under a file-size limit of 0 would start them, their error
// output going to a file: a line written there fails instead of ending the program.
#include "common/child_run.h"
#include "common/test_folder.h"

#include <gtest/gtest.h>

#include <cerrno>
#include <chrono>
#include <csignal>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <sstream>
#include <string>
#include <vector>

#include <fcntl.h>
#include <sched.h>
#include <sys/resource.h>
#include <sys/syscall.h>
#include <sys/wait.h>
#include <unistd.h>

namespace {

// A new folder of its own for one test, named after `what`.
std::filesystem::path freshDir(const std::string& what) {
    return brenvik::test::freshTestFolder("brenvik_program_start_" + what + "_");
}

// Starts `program` with `args` in the folder `dir`, its error output going to the file "errors"
// there, under a file-size limit of 0 (no core file either) and with SIGXFSZ as a fresh process
// gets it from its shell; windowed programs draw off screen. Gives the process, or -1.
pid_t startUnderNoFileSize(const std::string& program, const std::vector<std::string>& args,
                           const std::filesystem::path& dir) {
    const pid_t pid = ::fork();
    if (pid != 0) return pid;
    ::alarm(brenvik::test_children::kChildSeconds); // kept through the exec
    std::vector<char*> argv{const_cast<char*>(program.c_str())};
    for (const std::string& arg : args)
        argv.push_back(const_cast<char*>(arg.c_str()));
    argv.push_back(nullptr);
    const int errors = ::open((dir / "errors").c_str(), O_WRONLY | O_CREAT | O_TRUNC, 0644);
    const rlimit none{0, 0};
    sigset_t all;
    sigfillset(&all);
    if (errors < 0 || ::dup2(errors, STDERR_FILENO) < 0 || ::chdir(dir.c_str()) != 0 ||
        ::setrlimit(RLIMIT_CORE, &none) != 0 || ::setrlimit(RLIMIT_FSIZE, &none) != 0 ||
        std::signal(SIGXFSZ, SIG_DFL) == SIG_ERR || ::sigprocmask(SIG_UNBLOCK, &all, nullptr) != 0 ||
        ::setenv("QT_QPA_PLATFORM", "offscreen", 1) != 0)
        ::_exit(126);
    ::execv(program.c_str(), argv.data());
    ::_exit(127);
}

// How the process `pid` ended: its exit code, or minus the signal that ended it.
int ending(pid_t pid) {
    int status = 0;
    if (pid < 0 || ::waitpid(pid, &status, 0) != pid) return -1000;
    return WIFEXITED(status) ? WEXITSTATUS(status) : -WTERMSIG(status);
}

} // namespace

// travessa with no argument cannot write its result "n" (the file-size limit), says so on its error
// output, where that line fails too, and ends with its exit code 1.
TEST(ProgramStart, TravessaEndsWithItsOwnCodeUnderAFileSizeLimitOfZero) {
    const auto dir = freshDir("travessa");
    EXPECT_EQ(ending(startUnderNoFileSize(TRAVESSA_PROGRAM, {}, dir)), 1);
    EXPECT_EQ(std::filesystem::file_size(dir / "errors"), 0u);
    std::filesystem::remove_all(dir);
}

#if defined(BRENVIK_PROGRAM) && defined(SCALERNO_PROGRAM)

namespace {

// Whether the main thread of the process `pid` waits in poll, as Qt's event loop does once the
// program has started.
bool waitingForEvents(pid_t pid) {
    const long nr = brenvik::test_children::systemCallOf(pid);
#ifdef SYS_poll
    if (nr == SYS_poll) return true;
#endif
    return nr == SYS_ppoll;
}

} // namespace

// A windowed program whose start makes Qt write a line on the error output (here about a style it
// does not have) gets past it to its event loop, where the test ends it.
TEST(ProgramStart, WindowedProgramsReachTheirEventLoopUnderAFileSizeLimitOfZero) {
    for (const char* program : {BRENVIK_PROGRAM, SCALERNO_PROGRAM}) {
        SCOPED_TRACE(program);
        const auto dir = freshDir("windowed");
        const pid_t pid = startUnderNoFileSize(program, {"-style", "nessuno"}, dir);
        ASSERT_GT(pid, 0);
        // The bound only keeps a system that hides what a process waits for from hanging the suite.
        const auto giveUp = std::chrono::steady_clock::now() + std::chrono::seconds(60);
        while (brenvik::test_children::running(pid) && !waitingForEvents(pid) &&
               std::chrono::steady_clock::now() < giveUp)
            ::sched_yield();
        ::kill(pid, SIGTERM);
        EXPECT_EQ(ending(pid), -SIGTERM) << "-" << SIGXFSZ << " is SIGXFSZ";
        EXPECT_EQ(std::filesystem::file_size(dir / "errors"), 0u);
        std::filesystem::remove_all(dir);
    }
}

#endif
