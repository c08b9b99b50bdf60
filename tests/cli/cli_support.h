// Running the haw binary as a user would.
#pragma once

#include "common/bytes.h"

#include <memory>
#include <optional>
#include <string>
#include <string_view>
#include <sys/types.h>
#include <utility>
#include <vector>

namespace haw::test {

struct TRunResult {
    int Exit = -1;   // exit status; -1 when a signal ended the process
    int Signal = 0;  // the signal that ended it
    std::string Out; // standard output
    std::string Err; // standard error
};

struct TRunSpec {
    std::vector<std::string> Args;        // after the program name
    std::string Stdin;                    // standard input, from a file holding these bytes
    std::optional<std::string> StdinPath; // or this file as standard input
    // Descriptors the child gets as pipes: number in the child, bytes already in the pipe.
    std::vector<std::pair<int, std::string>> PipeFds;
    // Run as this user and group (needs root), with no supplementary groups.
    std::optional<std::pair<uid_t, gid_t>> User;
    // Folder to start in; the test's own when empty.
    std::string WorkDir;
    // Keep the write ends of PipeFds for TRunningTool::Feed (a run started with StartTool).
    bool KeepPipesOpen = false;
};

// A run that goes on while the test acts on it (sends a signal, swaps a file, feeds a pipe).
// Killed and collected when the object goes without Wait.
class TRunningTool {
public:
    TRunningTool(const std::vector<std::string>& Argv, const TRunSpec& Def);
    TRunningTool(TRunningTool&&) noexcept = default;
    ~TRunningTool();
    [[nodiscard]] pid_t Pid() const noexcept;
    // Writes to, or closes, the pipe the child has as descriptor Number (KeepPipesOpen).
    void Feed(int Number, std::string_view Bytes);
    void CloseFeed(int Number);
    // Waits for the end, at most a minute (then kills it).
    TRunResult Wait();

private:
    struct TState;
    std::unique_ptr<TState> FState;
};

// Runs the haw binary in a new session (no controlling terminal, so it can never prompt on the
// developer's terminal) and waits for it, at most a minute.
[[nodiscard]] TRunResult RunTool(const TRunSpec& Def);
[[nodiscard]] TRunResult RunTool(std::vector<std::string> Args, std::string Stdin = {});

// Runs a shell command line with $HAW set to the binary, in the same way.
[[nodiscard]] TRunResult RunShell(const std::string& Command);
[[nodiscard]] TRunResult RunShell(const std::string& Command, TRunSpec Def);

// Starts the haw binary as RunTool does, without waiting.
[[nodiscard]] TRunningTool StartTool(const TRunSpec& Def);

[[nodiscard]] std::string HawBinary();
[[nodiscard]] inline bool Contains(const std::string& Text, std::string_view Part) {
    return Text.find(Part) != std::string::npos;
}
[[nodiscard]] inline std::string AsString(const Bytes& B) {
    return {B.begin(), B.end()};
}

} // namespace haw::test
