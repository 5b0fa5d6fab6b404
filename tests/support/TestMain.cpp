// The main of every test program. A program runs as one process and prints only the cases that
// fail, so a case that crashes or hangs would take the program down without a name: this main
// names it.

#include <gtest/gtest.h>
#include <signal.h>
#include <stdio.h>
#include <stdlib.h>
#include <string.h>
#include <sys/syscall.h>
#include <unistd.h>

#include "import/WebServices.h"
#include "startup/CoreServices.h"
#include "support/TempFolder.h"

namespace {

// A case still running after this long is taken for hung (a deadlock, a wait never answered).
constexpr unsigned kHungAfterSeconds = 300;

// The case now running, read by the signal handlers.
char runningCase[512];
struct sigaction previousAction[NSIG];
volatile sig_atomic_t named = 0;

// Also said from inside a sanitizer's report (NameTheCase): no checked call, no library
// function that the thread checker intercepts.
__attribute__((no_sanitize("thread"))) void Say(char const* text) {
    std::size_t length = 0;
    while (text[length] != '\0') ++length;
    long ignored = syscall(SYS_write, STDERR_FILENO, text, length);
    (void)ignored;
}

// Outside any case (a leak found at exit) the sanitizer's report speaks for itself. It runs
// inside a sanitizer's report, on whichever thread found the fault, and reads what the main
// thread wrote: the thread checker must not report that read from inside its own report, where
// it would wait on itself.
__attribute__((no_sanitize("thread"))) void NameTheCase() {
    if (named || !runningCase[0]) return;
    named = 1;
    Say("\n[  CRASHED ] ");
    Say(runningCase);
    Say("\n");
}

// Names the case, then lets whoever handled the signal before (a sanitizer's report, the default
// action) do the rest.
void OnCrash(int signal, siginfo_t* info, void* context) {
    NameTheCase();
    struct sigaction const& before = previousAction[signal];
    sigaction(signal, &before, nullptr);
    if ((before.sa_flags & SA_SIGINFO) && before.sa_sigaction) {
        before.sa_sigaction(signal, info, context);
    } else if (before.sa_handler != SIG_DFL && before.sa_handler != SIG_IGN) {
        before.sa_handler(signal);
    }
    ::signal(signal, SIG_DFL);
    raise(signal);
}

void OnHung(int) {
    Say("\n[     HUNG ] ");
    Say(runningCase);
    Say(" is still running\n");
    ::signal(SIGABRT, SIG_DFL);
    abort();
}

class CaseNamer : public ::testing::EmptyTestEventListener {
    void OnTestStart(::testing::TestInfo const& info) override {
        snprintf(runningCase, sizeof runningCase, "%s.%s", info.test_suite_name(), info.name());
        alarm(kHungAfterSeconds);
    }
    void OnTestEnd(::testing::TestInfo const&) override {
        alarm(0);
        runningCase[0] = '\0';
    }
};

}  // namespace

// Called by a sanitizer that ends the program after its report; absent without sanitizers.
extern "C" void __sanitizer_set_death_callback(void (*callback)()) __attribute__((weak));

// UBSan ends the program without a signal or the callback: its stack shows the case instead.
// UBSAN_OPTIONS, when set, takes precedence.
extern "C" char const* __ubsan_default_options() { return "print_stacktrace=1"; }

int main(int argc, char** argv) {
    ::testing::InitGoogleTest(&argc, argv);
    for (int signal : {SIGABRT, SIGSEGV, SIGBUS, SIGFPE, SIGILL}) {
        struct sigaction action {};
        action.sa_sigaction = OnCrash;
        action.sa_flags = SA_SIGINFO;
        sigemptyset(&action.sa_mask);
        sigaction(signal, &action, &previousAction[signal]);
    }
    ::signal(SIGALRM, OnHung);
    if (__sanitizer_set_death_callback) __sanitizer_set_death_callback(NameTheCase);
    ::testing::UnitTest::GetInstance()->listeners().Append(new CaseNamer);
    // The program's own wiring. What it keeps for the user (the trust gate's answers) goes to
    // folders of this run: no test writes the user's own settings.
    plx::test::TempFolder folders("plx-test-user");
    setenv("PLENTHORN_CONFIG_DIR", folders.Path("config").c_str(), 1);
    setenv("PLENTHORN_SUPPORT_DIR", folders.Path("support").c_str(), 1);
    plx::InstallCoreServices();
    // No test reaches a real web service: until a test names its fake, requests go to a closed
    // port on this machine and fail at once.
    plx::WebServices::SetForTesting(plx::WebServices{"http://127.0.0.1:9", "http://127.0.0.1:9",
                                                     "http://127.0.0.1:9", 2.0});
    return RUN_ALL_TESTS();
}
