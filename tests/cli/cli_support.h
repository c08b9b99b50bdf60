// Running the haw binary as a user would.
#pragma once

#include "common/bytes.h"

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
};

// Runs the haw binary in a new session (no controlling terminal, so it can never prompt on the
// developer's terminal) and waits for it, at most a minute.
[[nodiscard]] TRunResult RunTool(const TRunSpec& Def);
[[nodiscard]] TRunResult RunTool(std::vector<std::string> Args, std::string Stdin = {});

// Runs a shell command line with $HAW set to the binary, in the same way.
[[nodiscard]] TRunResult RunShell(const std::string& Command);
[[nodiscard]] TRunResult RunShell(const std::string& Command, TRunSpec Def);

[[nodiscard]] std::string HawBinary();
[[nodiscard]] inline bool Contains(const std::string& Text, std::string_view Part) {
    return Text.find(Part) != std::string::npos;
}
[[nodiscard]] inline std::string AsString(const Bytes& B) {
    return {B.begin(), B.end()};
}

} // namespace haw::test
