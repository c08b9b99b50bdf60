#include "json_mini.h"

#include <cmath>
#include <cstdlib>
#include <fstream>
#include <sstream>
#include <stdexcept>
#include <utility>

namespace hawtest {

class TJsonParser {
public:
    explicit TJsonParser(std::string_view Text) : FText(Text) {}

    TJson Document() {
        TJson Value = ParseValue(0);
        SkipBlanks();
        if (FPos != FText.size())
            Fail("trailing characters");
        return Value;
    }

private:
    std::string_view FText;
    std::size_t FPos = 0;

    [[noreturn]] void Fail(const std::string& What) const {
        throw std::runtime_error("JSON: " + What + " at offset " + std::to_string(FPos));
    }

    void SkipBlanks() {
        while (FPos < FText.size() && (FText[FPos] == ' ' || FText[FPos] == '\t' ||
                                       FText[FPos] == '\n' || FText[FPos] == '\r'))
            ++FPos;
    }

    char Peek() {
        SkipBlanks();
        if (FPos >= FText.size())
            Fail("unexpected end");
        return FText[FPos];
    }

    void Expect(char C) {
        if (Peek() != C)
            Fail(std::string("expected '") + C + "'");
        ++FPos;
    }

    bool TakeWord(std::string_view Word) {
        if (FText.substr(FPos, Word.size()) != Word)
            return false;
        FPos += Word.size();
        return true;
    }

    TJson ParseValue(int Depth) {
        if (Depth > 64)
            Fail("nesting too deep");
        TJson Value;
        const char C = Peek();
        if (C == '{') {
            Value.FKind = TJson::TKind::Object;
            ++FPos;
            if (Peek() == '}') {
                ++FPos;
                return Value;
            }
            for (;;) {
                if (Peek() != '"')
                    Fail("expected a member name");
                std::string Key = ParseString();
                Expect(':');
                Value.FItems.push_back(ParseValue(Depth + 1));
                Value.FKeys.push_back(std::move(Key));
                if (Peek() == ',') {
                    ++FPos;
                    continue;
                }
                Expect('}');
                return Value;
            }
        }
        if (C == '[') {
            Value.FKind = TJson::TKind::Array;
            ++FPos;
            if (Peek() == ']') {
                ++FPos;
                return Value;
            }
            for (;;) {
                Value.FItems.push_back(ParseValue(Depth + 1));
                if (Peek() == ',') {
                    ++FPos;
                    continue;
                }
                Expect(']');
                return Value;
            }
        }
        if (C == '"') {
            Value.FKind = TJson::TKind::String;
            Value.FText = ParseString();
            return Value;
        }
        if (TakeWord("true")) {
            Value.FKind = TJson::TKind::Bool;
            Value.FBool = true;
            return Value;
        }
        if (TakeWord("false")) {
            Value.FKind = TJson::TKind::Bool;
            return Value;
        }
        if (TakeWord("null"))
            return Value;
        return ParseNumber();
    }

    TJson ParseNumber() {
        const std::size_t Start = FPos;
        while (FPos < FText.size() &&
               std::string_view("+-0123456789.eE").find(FText[FPos]) != std::string_view::npos)
            ++FPos;
        if (FPos == Start)
            Fail("unexpected character");
        const std::string Digits(FText.substr(Start, FPos - Start));
        char* End = nullptr;
        TJson Value;
        Value.FKind = TJson::TKind::Number;
        Value.FNumber = std::strtod(Digits.c_str(), &End);
        if (End != Digits.c_str() + Digits.size())
            Fail("bad number");
        return Value;
    }

    unsigned Hex4() {
        if (FPos + 4 > FText.size())
            Fail("short \\u escape");
        unsigned Code = 0;
        for (int I = 0; I < 4; ++I) {
            const char H = FText[FPos++];
            Code <<= 4;
            if (H >= '0' && H <= '9')
                Code |= static_cast<unsigned>(H - '0');
            else if (H >= 'a' && H <= 'f')
                Code |= static_cast<unsigned>(H - 'a' + 10);
            else if (H >= 'A' && H <= 'F')
                Code |= static_cast<unsigned>(H - 'A' + 10);
            else
                Fail("bad \\u escape");
        }
        return Code;
    }

    static void AppendUtf8(std::string& Out, unsigned Code) {
        if (Code < 0x80) {
            Out += static_cast<char>(Code);
        } else if (Code < 0x800) {
            Out += static_cast<char>(0xC0 | (Code >> 6));
            Out += static_cast<char>(0x80 | (Code & 0x3F));
        } else if (Code < 0x10000) {
            Out += static_cast<char>(0xE0 | (Code >> 12));
            Out += static_cast<char>(0x80 | ((Code >> 6) & 0x3F));
            Out += static_cast<char>(0x80 | (Code & 0x3F));
        } else {
            Out += static_cast<char>(0xF0 | (Code >> 18));
            Out += static_cast<char>(0x80 | ((Code >> 12) & 0x3F));
            Out += static_cast<char>(0x80 | ((Code >> 6) & 0x3F));
            Out += static_cast<char>(0x80 | (Code & 0x3F));
        }
    }

    std::string ParseString() {
        Expect('"');
        std::string Out;
        for (;;) {
            if (FPos >= FText.size())
                Fail("unterminated string");
            const char C = FText[FPos++];
            if (C == '"')
                return Out;
            if (static_cast<unsigned char>(C) < 0x20)
                Fail("control character in string");
            if (C != '\\') {
                Out += C;
                continue;
            }
            if (FPos >= FText.size())
                Fail("unterminated escape");
            const char E = FText[FPos++];
            switch (E) {
            case '"':
            case '\\':
            case '/':
                Out += E;
                break;
            case 'b':
                Out += '\b';
                break;
            case 'f':
                Out += '\f';
                break;
            case 'n':
                Out += '\n';
                break;
            case 'r':
                Out += '\r';
                break;
            case 't':
                Out += '\t';
                break;
            case 'u': {
                unsigned Code = Hex4();
                if (Code >= 0xD800 && Code < 0xDC00 && FText.substr(FPos, 2) == "\\u") {
                    FPos += 2;
                    const unsigned Low = Hex4();
                    if (Low < 0xDC00 || Low > 0xDFFF)
                        Fail("unpaired surrogate");
                    Code = 0x10000 + ((Code - 0xD800) << 10) + (Low - 0xDC00);
                }
                AppendUtf8(Out, Code);
                break;
            }
            default:
                Fail("bad escape");
            }
        }
    }
};

TJson TJson::Parse(std::string_view Text) {
    return TJsonParser(Text).Document();
}

TJson TJson::ParseFile(const std::string& Path) {
    std::ifstream In(Path, std::ios::binary);
    if (!In)
        throw std::runtime_error("cannot open " + Path);
    std::ostringstream Text;
    Text << In.rdbuf();
    return Parse(Text.str());
}

bool TJson::Has(const std::string& Key) const {
    if (FKind != TKind::Object)
        return false;
    for (const std::string& K : FKeys)
        if (K == Key)
            return true;
    return false;
}

const TJson& TJson::operator[](const std::string& Key) const {
    if (FKind != TKind::Object)
        throw std::runtime_error("JSON: not an object, looking for " + Key);
    for (std::size_t I = 0; I < FKeys.size(); ++I)
        if (FKeys[I] == Key)
            return FItems[I];
    throw std::runtime_error("JSON: no member " + Key);
}

const std::vector<TJson>& TJson::Items() const {
    if (FKind != TKind::Array)
        throw std::runtime_error("JSON: not an array");
    return FItems;
}

const std::string& TJson::Str() const {
    if (FKind != TKind::String)
        throw std::runtime_error("JSON: not a string");
    return FText;
}

std::int64_t TJson::Int() const {
    if (FKind != TKind::Number || FNumber != std::floor(FNumber))
        throw std::runtime_error("JSON: not an integer");
    return static_cast<std::int64_t>(FNumber);
}

bool TJson::Bool() const {
    if (FKind != TKind::Bool)
        throw std::runtime_error("JSON: not a boolean");
    return FBool;
}

} // namespace hawtest
