#include "support/public_vectors.h"

#include "support/files.h"
#include "support/test_bytes.h"

#include <cmath>
#include <cstdlib>
#include <gtest/gtest.h>
#include <iostream>
#include <stdexcept>

namespace haw::test {

namespace fs = std::filesystem;

namespace {

// A void function, as GTEST_SKIP returns from the function it stands in.
void RecordMissingFolder(const fs::path& Folder, const char* CiValue) {
    const std::string Where = "public test vectors not found: folder " + Folder.string() + " is ";
    if (MissingVectorsOutcome(CiValue) == TMissingVectors::mvFail) {
        ADD_FAILURE() << Where << "missing, and CI=" << CiValue
                      << " says this machine must have it (configure with "
                         "-DHAW_VECTORS_DIR=<folder>)";
        return;
    }
    GTEST_SKIP() << Where
                 << "missing (configure with -DHAW_VECTORS_DIR=<folder> to run them; the RFC "
                    "vectors typed into the tests run regardless)";
}

const TJson& Member(const TJson& Object, const char* Key) {
    if (!Object.is_object())
        throw std::runtime_error(std::string("JSON: not an object, looking for ") + Key);
    const auto It = Object.find(Key);
    if (It == Object.end())
        throw std::runtime_error(std::string("JSON: no member ") + Key);
    return *It;
}

} // namespace

fs::path VectorsFolder() {
    return HAW_VECTORS_DIR;
}

TMissingVectors MissingVectorsOutcome(const char* CiValue) noexcept {
    return CiValue != nullptr && *CiValue != '\0' ? TMissingVectors::mvFail
                                                  : TMissingVectors::mvSkip;
}

std::optional<TJson> LoadVectors(const std::string& Relative) {
    return LoadVectorsFrom(VectorsFolder(), Relative, std::getenv("CI"));
}

std::optional<TJson> LoadVectorsFrom(const fs::path& Folder, const std::string& Relative,
                                     const char* CiValue) {
    if (!fs::is_directory(Folder)) {
        RecordMissingFolder(Folder, CiValue);
        return std::nullopt;
    }
    const fs::path Path = Folder / Relative;
    if (!fs::is_regular_file(Path)) {
        ADD_FAILURE() << "public test vector file missing: " << Path.string()
                      << " (the folder is there, so it is incomplete)";
        return std::nullopt;
    }
    return ParseJsonFile(Path.string());
}

TJson ParseJson(std::string_view Text) {
    return TJson::parse(Text);
}

TJson ParseJsonFile(const std::string& Path) {
    try {
        return ParseJson(ReadWholeFile(Path));
    } catch (const TJson::parse_error& E) {
        throw std::runtime_error(Path + ": " + E.what());
    }
}

const TJson::array_t& JsonItems(const TJson& Object, const char* Key) {
    const TJson& Value = Member(Object, Key);
    if (!Value.is_array())
        throw std::runtime_error(std::string("JSON: member ") + Key + " is not an array");
    return Value.get_ref<const TJson::array_t&>();
}

const std::string& JsonText(const TJson& Object, const char* Key) {
    const TJson& Value = Member(Object, Key);
    if (!Value.is_string())
        throw std::runtime_error(std::string("JSON: member ") + Key + " is not a string");
    return Value.get_ref<const std::string&>();
}

std::int64_t JsonInt(const TJson& Value) {
    if (Value.is_number_integer())
        return Value.get<std::int64_t>();
    if (Value.is_number_float()) {
        const double Number = Value.get<double>();
        if (Number == std::floor(Number) && std::fabs(Number) < 9.0e18)
            return static_cast<std::int64_t>(Number);
    }
    throw std::runtime_error("JSON: not a whole number: " + Value.dump());
}

std::int64_t JsonInt(const TJson& Object, const char* Key) {
    const TJson& Value = Member(Object, Key);
    if (!Value.is_number())
        throw std::runtime_error(std::string("JSON: member ") + Key + " is not a number");
    return JsonInt(Value);
}

Bytes JsonHex(const TJson& Object, const char* Key) {
    return FromHex(JsonText(Object, Key));
}

void ReportCount(const std::string& File, const std::string& Counts) {
    std::cout << "[ vectors  ] " << File << ": " << Counts << std::endl;
    testing::Test::RecordProperty(File, Counts);
}

} // namespace haw::test
