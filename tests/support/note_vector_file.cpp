#include "support/note_vector_file.h"

#include "support/files.h"

#include <algorithm>
#include <optional>
#include <set>
#include <sstream>

namespace haw::test {

namespace fs = std::filesystem;

fs::path NoteVectorsFolder() {
    return HAW_NOTE_VECTORS_DIR;
}

std::vector<TNoteVector> LoadNoteVectors() {
    static const std::set<std::string> Known = {"comment", "expect",      "detail", "phrase",
                                                "stage",   "unavailable", "kind",   "sha256",
                                                "plain",   "salt",        "nonce"};
    std::vector<TNoteVector> Vectors;
    for (const auto& Entry : fs::directory_iterator(NoteVectorsFolder())) {
        if (Entry.path().extension() != ".note")
            continue;
        TNoteVector V;
        V.Name = Entry.path().stem().string();
        SplitNoteVector(V.Name, ReadWholeFile(Entry.path().string()), V.Fields, V.Note);
        for (const auto& [Key, Value] : V.Fields)
            if (!Known.count(Key))
                throw std::runtime_error(V.Name + ": bad key line: " + Key + ": " + Value);
        Vectors.push_back(std::move(V));
    }
    std::sort(Vectors.begin(), Vectors.end(),
              [](const TNoteVector& A, const TNoteVector& B) { return A.Name < B.Name; });
    return Vectors;
}

std::string UnescapePlain(const std::string& Text) {
    std::string Out;
    for (std::size_t I = 0; I < Text.size(); ++I) {
        if (Text[I] != '\\' || I + 1 == Text.size()) {
            Out += Text[I];
            continue;
        }
        const char E = Text[++I];
        Out += E == 'r' ? '\r' : E == 'n' ? '\n' : E;
    }
    return Out;
}

std::map<TNoteStatus, std::string> ParseStatusMessages(const std::string& Text) {
    std::map<TNoteStatus, std::string> Messages;
    std::istringstream In(Text);
    std::string Line;
    while (std::getline(In, Line)) {
        if (!Line.empty() && Line.back() == '\r')
            Line.pop_back();
        if (Line.empty() || Line.front() == '#')
            continue;
        const std::size_t Tab = Line.find('\t');
        if (Tab == std::string::npos)
            throw std::runtime_error("status messages: no TAB: " + Line);
        const std::optional<TNoteStatus> Status = NoteStatusByName(Line.substr(0, Tab));
        if (!Status || *Status == TNoteStatus::nsOk)
            throw std::runtime_error("status messages: not a refusal: " + Line);
        if (!Messages.emplace(*Status, Line.substr(Tab + 1)).second)
            throw std::runtime_error("status messages: repeated: " + Line);
    }
    return Messages;
}

std::map<TNoteStatus, std::string> LoadStatusMessages() {
    return ParseStatusMessages(
        ReadWholeFile((NoteVectorsFolder() / "status-messages.txt").string()));
}

std::int32_t WrittenIterations() {
    std::optional<std::int32_t> Count;
    for (const TNoteVector& V : LoadNoteVectors()) {
        if (!V.Name.starts_with("doc-"))
            continue;
        // HAW/version/cipher/kdf/iterations/bits
        std::istringstream Lines(V.Note);
        std::string Line;
        while (std::getline(Lines, Line) && !Line.starts_with("HAW/")) {
        }
        if (!Line.empty() && Line.back() == '\r')
            Line.pop_back();
        std::vector<std::string> Fields;
        std::istringstream Parts(Line);
        for (std::string Part; std::getline(Parts, Part, '/');)
            Fields.push_back(Part);
        if (Fields.size() != 6 || Fields[3] != "pbkdf2-sha256")
            continue;
        const std::int32_t Found = std::stoi(Fields[4]);
        if (Count && *Count != Found)
            throw std::runtime_error(V.Name + ": another iteration count than the other examples");
        Count = Found;
    }
    if (!Count)
        throw std::runtime_error("no doc-* example with a phrase");
    return *Count;
}

} // namespace haw::test
