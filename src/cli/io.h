// The command line's input and output: a named file or the standard streams.
#pragma once

#include "common/bytes.h"

#include <cstdint>
#include <string>
#include <string_view>

namespace haw::cli {

// The whole of Path, or of standard input when Path is empty. Regular files are read with
// ReadFileBytes; pipes and terminals (standard input, /dev/fd/N from <(...)) are read to their
// end. Raises EHawFileError. The buffer may hold plaintext: the caller wipes it.
[[nodiscard]] Bytes ReadInput(const std::string& Path);

// True when Path names a FIFO, device or socket: what is read as a stream, not as a file.
[[nodiscard]] bool IsStreamPath(const std::string& Path) noexcept;

// Reads a stream to its end; Name is used in messages. Intermediate buffers are wiped.
[[nodiscard]] Bytes ReadDescriptor(int Fd, const std::string& Name, std::uint64_t MaxBytes);

// The input of haw seal, taken in pieces so that a large file needs no buffer of its size: a
// regular file, named or redirected to standard input, is read as the pieces are asked for;
// anything else (pipes, terminals) is read whole first, so a failure to read it comes before any
// output. The checks and messages are ReadInput's. Raises EHawFileError.
class TInputPieces {
public:
    explicit TInputPieces(const std::string& Path);
    TInputPieces(const TInputPieces&) = delete;
    TInputPieces& operator=(const TInputPieces&) = delete;
    ~TInputPieces();

    // Up to Size bytes of the input at Buffer; 0 at its end.
    [[nodiscard]] std::size_t Read(std::uint8_t* Buffer, std::size_t Size);
    // The input's size as far as it is known before reading.
    [[nodiscard]] std::uint64_t ExpectedSize() const noexcept { return FExpected; }

private:
    std::string FName;
    int FFd = -1;
    bool FOwnsFd = false;
    bool FNamedFile = false;
    std::uint64_t FRead = 0;
    std::uint64_t FExpected = 0;
    Bytes FWhole; // a stream's contents, read at the start
};

// Writes Data to Path through WriteFileAtomically, straight into Path when it exists and is not a
// regular file or folder (a device, a FIFO), or to standard output when Path is empty. Raises
// EHawFileError.
void WriteOutput(const std::string& Path, std::string_view Data);
void WriteOutput(const std::string& Path, const Bytes& Data);

// Text from the input (a note's fields, the reader's details, file names) made safe for a
// terminal: control characters, DEL and bytes that are not UTF-8 are written as \xNN, and a
// backslash as \\, so a hostile note cannot retitle or clear the terminal.
[[nodiscard]] std::string Printable(std::string_view Text);

[[nodiscard]] inline std::string_view AsText(const Bytes& Data) noexcept {
    return {reinterpret_cast<const char*>(Data.data()), Data.size()};
}

} // namespace haw::cli
