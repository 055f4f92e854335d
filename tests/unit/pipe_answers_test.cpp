// The engine behind real pipes, as an interface runs it: stdout is then fully
// buffered, and every answer must still reach the reader before the engine waits for
// its next line. Each case keeps the engine's stdin open, sends its lines and waits,
// under a time limit, for the answer; then it closes stdin and expects the engine to
// end with status 0.
#include <gtest/gtest.h>

#include <cerrno>
#include <cstddef>
#include <cstdint>
#include <csignal>
#include <fcntl.h>
#include <ostream>
#include <poll.h>
#include <spawn.h>
#include <string>
#include <sys/wait.h>
#include <time.h>
#include <unistd.h>
#include <vector>

extern char** environ;

namespace {

constexpr int ANSWER_TIMEOUT_MS = 10000;
constexpr int EXIT_TIMEOUT_MS = 10000;

std::int64_t now_ms() {
    timespec t{};
    clock_gettime(CLOCK_MONOTONIC, &t);
    return static_cast<std::int64_t>(t.tv_sec) * 1000 + t.tv_nsec / 1000000;
}

// brenix16 with a pipe on its stdin and one on its stdout.
class piped_engine {
public:
    piped_engine() {
        std::signal(SIGPIPE, SIG_IGN); // a write to an engine that died fails instead
        int to_child[2], from_child[2];
        if (pipe2(to_child, O_CLOEXEC) != 0) return;
        if (pipe2(from_child, O_CLOEXEC) != 0) {
            close(to_child[0]);
            close(to_child[1]);
            return;
        }
        const std::string path = std::string(BRENIX_BIN_DIR) + "/brenix16";
        char* argv[] = {const_cast<char*>(path.c_str()), nullptr};
        posix_spawn_file_actions_t actions;
        posix_spawn_file_actions_init(&actions);
        posix_spawn_file_actions_adddup2(&actions, to_child[0], 0);
        posix_spawn_file_actions_adddup2(&actions, from_child[1], 1);
        if (posix_spawn(&pid_, path.c_str(), &actions, nullptr, argv, environ) != 0) pid_ = -1;
        posix_spawn_file_actions_destroy(&actions);
        close(to_child[0]);
        close(from_child[1]);
        in_ = to_child[1];
        out_ = from_child[0];
    }
    ~piped_engine() {
        close_input();
        if (out_ >= 0) close(out_);
        if (pid_ > 0) {
            kill(pid_, SIGKILL);
            waitpid(pid_, nullptr, 0);
        }
    }

    bool started() const { return pid_ > 0; }
    const std::string& output() const { return output_; }

    bool send(const std::string& line) {
        const std::string text = line + "\n";
        return write(in_, text.data(), text.size()) == static_cast<ssize_t>(text.size());
    }

    // Reads until each text has arrived, in the order given, after what an earlier
    // call found; false when the limit passes or the output ends first.
    bool wait_for(const std::vector<std::string>& texts, int timeout_ms) {
        const std::int64_t deadline = now_ms() + timeout_ms;
        for (const std::string& text : texts) {
            std::size_t at;
            while ((at = output_.find(text, seen_)) == std::string::npos) {
                if (!read_some(deadline)) return false;
            }
            seen_ = at + text.size();
        }
        return true;
    }

    // Closes stdin, reads the rest of the output and reaps the engine; its exit
    // status, or -1 when it did not exit by itself within the limit.
    int finish(int timeout_ms) {
        close_input();
        const std::int64_t deadline = now_ms() + timeout_ms;
        while (read_some(deadline)) {
        }
        for (;;) {
            int status = 0;
            const pid_t done = waitpid(pid_, &status, WNOHANG);
            if (done == pid_) {
                pid_ = -1;
                return WIFEXITED(status) ? WEXITSTATUS(status) : -1;
            }
            if (done < 0 || now_ms() >= deadline) return -1;
            usleep(10000);
        }
    }

private:
    void close_input() {
        if (in_ >= 0) close(in_);
        in_ = -1;
    }

    // One read of whatever has arrived; false at end of output or past the deadline.
    bool read_some(std::int64_t deadline) {
        for (;;) {
            const std::int64_t left = deadline - now_ms();
            if (left <= 0) return false;
            pollfd p{out_, POLLIN, 0};
            const int ready = poll(&p, 1, static_cast<int>(left));
            if (ready < 0 && errno == EINTR) continue;
            if (ready <= 0) return false;
            char chunk[4096];
            const ssize_t n = read(out_, chunk, sizeof chunk);
            if (n < 0 && errno == EINTR) continue;
            if (n <= 0) return false;
            output_.append(chunk, static_cast<std::size_t>(n));
            return true;
        }
    }

    pid_t pid_ = -1;
    int in_ = -1, out_ = -1;
    std::string output_;
    std::size_t seen_ = 0; // the output up to here has been matched
};

struct answer_case {
    const char* name;
    std::vector<std::string> lines;   // sent one after the other, stdin kept open
    std::vector<std::string> answers; // what must arrive, in order, with no further input
};

void PrintTo(const answer_case& c, std::ostream* os) { *os << c.name; }

class PipeAnswers : public ::testing::TestWithParam<answer_case> {};

TEST_P(PipeAnswers, ArriveBeforeTheEngineWaitsForInput) {
    const answer_case& c = GetParam();
    piped_engine engine;
    ASSERT_TRUE(engine.started());
    for (const std::string& line : c.lines) ASSERT_TRUE(engine.send(line)) << line;
    EXPECT_TRUE(engine.wait_for(c.answers, ANSWER_TIMEOUT_MS))
        << "waited " << ANSWER_TIMEOUT_MS << " ms for:\n"
        << ::testing::PrintToString(c.answers) << "\nbut the engine had delivered only:\n"
        << engine.output();
    EXPECT_EQ(engine.finish(EXIT_TIMEOUT_MS), 0) << engine.output();
}

const std::string using_hash = "using 16 MB of hash.\n";

const answer_case answer_cases[] = {
    {"StartUpLines", {}, {"myname \"brenix 0.04E ver19.11.2002\"\n", using_hash}},
    {"Eval", {"eval"}, {using_hash, "eval() to current position: -45\n"}},
    {"Display", {"display"}, {using_hash, "      A     B     C     D     E     F     G     H\n"}},
    {"Perft", {"perft 3"}, {"movegen() to depth 3 -> 8902 nodes\n", " nodes per second\n"}},
    // The depth-7 think of the opening with its statistics, the move, and the prompt,
    // which ends without a line feed.
    {"HumanReadableThink", {"output", "e2e4"}, {"nodes total", "my move: e7e6\n", "\n\n\ayour move:"}},
};

INSTANTIATE_TEST_SUITE_P(Engine, PipeAnswers, ::testing::ValuesIn(answer_cases),
                         [](const ::testing::TestParamInfo<answer_case>& info) {
                             return std::string(info.param.name);
                         });

} // namespace
