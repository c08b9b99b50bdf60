#include "support/note_vector_file.h"

#include "support/files.h"

#include <algorithm>
#include <set>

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

} // namespace haw::test
