// The note-vector files shared by the note and command-line tests: "key: value" lines, a blank
// line, then the note's exact bytes.
#pragma once

#include "notes/envelope.h"

#include <map>
#include <optional>
#include <stdexcept>
#include <string>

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

} // namespace haw::test
