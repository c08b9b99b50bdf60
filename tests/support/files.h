// Files for tests: a fresh folder that goes away with its contents, and whole-file reads and
// writes.
#pragma once

#include <filesystem>
#include <string>
#include <string_view>
#include <vector>

namespace haw::test {

// A new private folder under the test's temporary folder, removed with everything in it when the
// object goes. Throws std::runtime_error when it cannot be made.
class TTempFolder {
public:
    TTempFolder();
    ~TTempFolder();
    TTempFolder(const TTempFolder&) = delete;
    TTempFolder& operator=(const TTempFolder&) = delete;

    [[nodiscard]] const std::filesystem::path& Path() const noexcept { return FPath; }
    [[nodiscard]] std::string File(std::string_view Name) const { return (FPath / Name).string(); }
    // Writes Content to Name inside the folder and returns the full path.
    std::string Write(std::string_view Name, std::string_view Content) const;
    // Names of the entries in the folder, sorted.
    [[nodiscard]] std::vector<std::string> Entries() const;

private:
    std::filesystem::path FPath;
};

// The file's bytes; empty when it cannot be opened, so a test can compare without a guard.
[[nodiscard]] std::string ReadWholeFile(const std::string& Path);
// Creates or truncates Path; throws std::runtime_error when the bytes do not get there.
void WriteWholeFile(const std::string& Path, std::string_view Content);

} // namespace haw::test
