// The public vector files (Wycheproof, RFC, NIST) in the folder CMake names in HAW_VECTORS_DIR,
// and the JSON they are written in.
//
// The folder lives beside the checkout, so a user's clone may not have it: a test then skips and
// says how to get it. On CI (the environment variable CI set and not empty) the folder belongs to
// the job, and its absence fails the test instead of letting the vectors go unrun unnoticed.
#pragma once

#include "common/bytes.h"

#include <cstdint>
#include <filesystem>
#include <nlohmann/json.hpp>
#include <optional>
#include <string>
#include <string_view>

namespace haw::test {

using TJson = nlohmann::json;

[[nodiscard]] std::filesystem::path VectorsFolder();

enum class TMissingVectors : std::uint8_t { mvSkip, mvFail };

// What a missing vector folder means, given the value of CI (nullptr when it is not set).
[[nodiscard]] TMissingVectors MissingVectorsOutcome(const char* CiValue) noexcept;

// The file Relative to VectorsFolder(), parsed. Without the folder it records a skip (or on CI a
// failure) with the reason and returns nothing; the caller then returns. A file missing from a
// folder that is there is a failure everywhere. Malformed JSON throws.
[[nodiscard]] std::optional<TJson> LoadVectors(const std::string& Relative);
// The same with the folder and the value of CI given, for testing the decision itself.
[[nodiscard]] std::optional<TJson> LoadVectorsFrom(const std::filesystem::path& Folder,
                                                   const std::string& Relative,
                                                   const char* CiValue);

// Throws nlohmann::json::parse_error on malformed input.
[[nodiscard]] TJson ParseJson(std::string_view Text);
[[nodiscard]] TJson ParseJsonFile(const std::string& Path);

// Members of an object, throwing std::runtime_error that names the member when it is missing or
// of another type, so a malformed file fails its test instead of reading as a default.
[[nodiscard]] const TJson::array_t& JsonItems(const TJson& Object, const char* Key);
[[nodiscard]] const std::string& JsonText(const TJson& Object, const char* Key);
// A whole number; a number with a fraction is refused.
[[nodiscard]] std::int64_t JsonInt(const TJson& Object, const char* Key);
[[nodiscard]] std::int64_t JsonInt(const TJson& Value);
[[nodiscard]] Bytes JsonHex(const TJson& Object, const char* Key);

// Prints how many cases of a file ran and records it in the test's XML report.
void ReportCount(const std::string& File, const std::string& Counts);

} // namespace haw::test
