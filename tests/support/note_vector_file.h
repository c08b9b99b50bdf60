// The note-vector files shared by the note and command-line tests: "key: value" lines, a blank
// line, then the note's exact bytes.
#pragma once

#include "notes/envelope.h"

#include <cstdint>
#include <filesystem>
#include <map>
#include <optional>
#include <stdexcept>
#include <string>
#include <vector>

namespace haw::test {

// Throws naming the file when there is no blank line or a line has no key.
inline void SplitNoteVector(const std::string& Name, const std::string& Data,
                            std::map<std::string, std::string>& Fields, std::string& Note) {
    std::size_t Pos = 0;
    for (;;) {
        const std::size_t Eol = Data.find('\n', Pos);
        if (Eol == std::string::npos)
            throw std::runtime_error(Name + ": no blank line before the note");
        std::string Line = Data.substr(Pos, Eol - Pos);
        Pos = Eol + 1;
        if (!Line.empty() && Line.back() == '\r')
            Line.pop_back();
        if (Line.empty())
            break;
        const std::size_t Colon = Line.find(':');
        if (Colon == std::string::npos)
            throw std::runtime_error(Name + ": bad key line: " + Line);
        std::string Value = Line.substr(Colon + 1);
        if (!Value.empty() && Value.front() == ' ')
            Value.erase(0, 1);
        Fields[Line.substr(0, Colon)] = Value;
    }
    Note = Data.substr(Pos);
}

inline std::optional<TNoteStatus> NoteStatusByName(const std::string& Name) {
    static const std::map<std::string, TNoteStatus> Names = {
        {"nsOk", TNoteStatus::nsOk},
        {"nsNotArmoured", TNoteStatus::nsNotArmoured},
        {"nsBadHeader", TNoteStatus::nsBadHeader},
        {"nsNewerVersion", TNoteStatus::nsNewerVersion},
        {"nsDamaged", TNoteStatus::nsDamaged},
        {"nsWrongPhrase", TNoteStatus::nsWrongPhrase},
        {"nsNoProvider", TNoteStatus::nsNoProvider},
    };
    const auto It = Names.find(Name);
    return It == Names.end() ? std::nullopt : std::optional(It->second);
}

struct TNoteVector {
    std::string Name; // file name without ".note"
    std::map<std::string, std::string> Fields;
    std::string Note;
    // Empty when the key is absent, as the folder's README defines the defaults.
    [[nodiscard]] std::string Field(const std::string& Key) const {
        const auto It = Fields.find(Key);
        return It == Fields.end() ? std::string() : It->second;
    }
    [[nodiscard]] bool Has(const std::string& Key) const { return Fields.count(Key) != 0; }
};

[[nodiscard]] std::filesystem::path NoteVectorsFolder();

// Every .note file of the folder, sorted by name. Throws naming the file when one is malformed or
// has a key the README does not list.
[[nodiscard]] std::vector<TNoteVector> LoadNoteVectors();

// "plain:" holds the plaintext on one line with \r, \n and \\ escaped.
[[nodiscard]] std::string UnescapePlain(const std::string& Text);

// The folder's status-messages.txt: lines "status TAB message", blank lines and lines starting
// with # skipped. Throws naming the line when it has no TAB, names no refusal (nsOk included) or
// repeats one.
[[nodiscard]] std::map<TNoteStatus, std::string> ParseStatusMessages(const std::string& Text);
[[nodiscard]] std::map<TNoteStatus, std::string> LoadStatusMessages();

// The iteration count the editor, haw and the page write, as the doc-* examples carry it in their
// header lines. Throws when no example has one or two disagree.
[[nodiscard]] std::int32_t WrittenIterations();

} // namespace haw::test
