// Running the haw binary as a user would, and the small file and vector helpers its tests share.
#pragma once

#include "common/bytes.h"

#include <filesystem>
#include <map>
#include <optional>
#include <string>
#include <string_view>
#include <utility>
#include <vector>

namespace haw::test {

// A fresh folder, removed with its contents at the end of the test.
class TTempDir {
public:
    TTempDir();
    ~TTempDir();
    TTempDir(const TTempDir&) = delete;
    TTempDir& operator=(const TTempDir&) = delete;
    [[nodiscard]] const std::filesystem::path& Path() const noexcept { return FPath; }
    // Writes Content to Name inside the folder and returns the full path.
    std::string Write(std::string_view Name, std::string_view Content) const;
    [[nodiscard]] std::string File(std::string_view Name) const { return (FPath / Name).string(); }
    // Names of the entries in the folder, sorted.
    [[nodiscard]] std::vector<std::string> Entries() const;

private:
    std::filesystem::path FPath;
};

[[nodiscard]] std::string ReadWholeFile(const std::string& Path);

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
};

// Runs the haw binary in a new session (no controlling terminal, so it can never prompt on the
// developer's terminal) and waits for it, at most a minute.
[[nodiscard]] TRunResult RunTool(const TRunSpec& Def);
[[nodiscard]] TRunResult RunTool(std::vector<std::string> Args, std::string Stdin = {});

// Runs a shell command line with $HAW set to the binary, in the same way.
[[nodiscard]] TRunResult RunShell(const std::string& Command);

[[nodiscard]] std::string HawBinary();
[[nodiscard]] std::string Sha256Hex(std::string_view Data);
[[nodiscard]] inline std::string AsString(const Bytes& B) {
    return {B.begin(), B.end()};
}

// One file of the note vector folder: "key: value" lines, a blank line, then the note.
struct TNoteVector {
    std::string Name; // file name without ".note"
    std::map<std::string, std::string> Fields;
    std::string Note;
    [[nodiscard]] std::string Field(const std::string& Key) const {
        const auto It = Fields.find(Key);
        return It == Fields.end() ? std::string() : It->second;
    }
    [[nodiscard]] bool Has(const std::string& Key) const { return Fields.count(Key) != 0; }
};
[[nodiscard]] std::vector<TNoteVector> LoadNoteVectors();

} // namespace haw::test
