#include "support/files.h"

#include <algorithm>
#include <cerrno>
#include <cstdlib>
#include <cstring>
#include <fstream>
#include <gtest/gtest.h>
#include <sstream>
#include <stdexcept>

namespace haw::test {

namespace fs = std::filesystem;

TTempFolder::TTempFolder() {
    // testing::TempDir() follows TEST_TMPDIR, so a test runner's sandbox is honoured.
    std::string Template = (fs::path(testing::TempDir()) / "haw-test-XXXXXX").string();
    if (::mkdtemp(Template.data()) == nullptr)
        throw std::runtime_error("cannot make a folder from " + Template + ": " +
                                 std::strerror(errno));
    FPath = Template;
}

TTempFolder::~TTempFolder() {
    std::error_code Ignored;
    fs::remove_all(FPath, Ignored);
}

std::string TTempFolder::Write(std::string_view Name, std::string_view Content) const {
    const std::string Path = File(Name);
    WriteWholeFile(Path, Content);
    return Path;
}

std::vector<std::string> TTempFolder::Entries() const {
    std::vector<std::string> Names;
    for (const auto& Entry : fs::directory_iterator(FPath))
        Names.push_back(Entry.path().filename().string());
    std::sort(Names.begin(), Names.end());
    return Names;
}

std::string ReadWholeFile(const std::string& Path) {
    std::ifstream In(Path, std::ios::binary);
    std::ostringstream Text;
    Text << In.rdbuf();
    return Text.str();
}

void WriteWholeFile(const std::string& Path, std::string_view Content) {
    std::ofstream Out(Path, std::ios::binary | std::ios::trunc);
    Out.write(Content.data(), static_cast<std::streamsize>(Content.size()));
    Out.close();
    if (!Out)
        throw std::runtime_error("cannot write " + Path);
}

} // namespace haw::test
