// Just enough JSON to read the public test-vector files: objects, arrays, strings (with every
// escape), numbers, true, false and null. Throws std::runtime_error on malformed input.
#pragma once

#include <cstdint>
#include <string>
#include <string_view>
#include <vector>

namespace hawtest {

class TJson {
public:
    enum class TKind { Null, Bool, Number, String, Array, Object };

    [[nodiscard]] static TJson Parse(std::string_view Text);
    [[nodiscard]] static TJson ParseFile(const std::string& Path);

    [[nodiscard]] TKind Kind() const noexcept { return FKind; }
    [[nodiscard]] bool Has(const std::string& Key) const;
    // Member access; throws when this is not an object or the key is missing.
    [[nodiscard]] const TJson& operator[](const std::string& Key) const;
    [[nodiscard]] const std::vector<TJson>& Items() const;
    [[nodiscard]] const std::string& Str() const;
    [[nodiscard]] std::int64_t Int() const;
    [[nodiscard]] bool Bool() const;

private:
    friend class TJsonParser;
    TKind FKind = TKind::Null;
    bool FBool = false;
    double FNumber = 0;
    std::string FText;
    std::vector<TJson> FItems;      // array items, or object member values
    std::vector<std::string> FKeys; // object member names, beside FItems
};

} // namespace hawtest
