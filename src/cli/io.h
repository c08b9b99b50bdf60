// The command line's input and output: a named file or the standard streams.
#pragma once

#include "common/atomic_file.h"
#include "common/bytes.h"
#include "common/secret_memory.h"

#include <cstdint>
#include <functional>
#include <memory>
#include <span>
#include <string>
#include <string_view>
#include <sys/types.h>

namespace haw::cli {

// The whole of Path, or of standard input when Path is empty. Regular files are read with
// ReadFileBytes; pipes and terminals (standard input, /dev/fd/N from <(...)) are read to their
// end. Raises EHawFileError. The buffer may hold plaintext: the caller wipes it.
[[nodiscard]] Bytes ReadInput(const std::string& Path);

// True when Path names a FIFO, device or socket: what is read as a stream, not as a file.
[[nodiscard]] bool IsStreamPath(const std::string& Path) noexcept;

// Reads a stream to its end; Name is used in messages. Intermediate buffers are wiped.
[[nodiscard]] Bytes ReadDescriptor(int Fd, const std::string& Name, std::uint64_t MaxBytes);

// An input taken in pieces, so that a large one needs no buffer of its size: a regular file,
// named or redirected to standard input, a pipe, FIFO or device is read as the pieces are asked
// for. A terminal is read to its end first: a text typed there comes before any output or
// question. The checks are ReadInput's; a fault raises EHawExit with FailRead's words.
class TInputPieces {
public:
    explicit TInputPieces(const std::string& Path);
    TInputPieces(const TInputPieces&) = delete;
    TInputPieces& operator=(const TInputPieces&) = delete;
    ~TInputPieces();

    // Up to Size bytes of the input at Buffer, fewer only at its end; 0 at its end.
    [[nodiscard]] std::size_t Read(std::uint8_t* Buffer, std::size_t Size);
    // Whether the input can be read again from its start (a file or a terminal's text), and
    // doing so.
    [[nodiscard]] bool CanRewind() const noexcept { return FFd < 0 || FStart >= 0; }
    void Rewind();

private:
    void Open(const std::string& Path);
    std::size_t ReadSome(std::uint8_t* Buffer, std::size_t Size);

    std::string FGiven; // as the command line gave it, for the words of a failure
    std::string FName;
    int FFd = -1;
    bool FOwnsFd = false;
    bool FNamedFile = false;
    off_t FStart = -1; // where a file's reading began
    std::uint64_t FRead = 0;
    Bytes FWhole; // a terminal's text, read at the start
};

// Where output goes: standard output (Path empty), a path naming one of the process's own
// descriptors (/dev/stdout, /dev/fd/N) and anything that is not a regular file (a device, a FIFO)
// are written as the pieces come; a regular file is replaced through
// TAtomicFile only at Commit, so a failure before it leaves the old file, or none. A fault raises
// EHawExit with FailWrite's words.
class TOutput {
public:
    // Checked is what CheckOutput found for Path, if it was asked.
    explicit TOutput(const std::string& Path, TWriteTarget Checked = {});
    TOutput(const TOutput&) = delete;
    TOutput& operator=(const TOutput&) = delete;
    ~TOutput();

    // True when what is written is seen at once, not only after Commit.
    [[nodiscard]] bool Immediate() const noexcept { return !FFile; }
    void Write(std::string_view Data);
    // TAtomicFile::Rewrite of what was written; only for an output that is not Immediate.
    void Rewrite(const std::function<void(std::span<std::uint8_t> Piece)>& Change);
    void Commit();
    // TAtomicFile::LostGroup after Commit.
    [[nodiscard]] std::string LostGroup() const;

private:
    void Open(const std::string& Path, TWriteTarget Checked);

    std::string FGiven;
    std::string FName;
    int FFd = -1;
    bool FOwnsFd = false;
    std::unique_ptr<TAtomicFile> FFile;
};

// Raises, as TOutput would, the fault that writing to Path would meet for want of permission, of a
// folder or of standard output (closed when haw started), before anything is written; returns
// what it found for a regular file, for TOutput.
[[nodiscard]] TWriteTarget CheckOutput(const std::string& Path);

// Test seam (builds with tests only): asked before each read of an input taken in pieces, with
// the bytes read so far; an errno value makes that read fail with it, 0 lets it run. An empty
// function restores normal reading.
#ifdef HAW_TEST_SEAMS
using TReadFault = std::function<int(std::uint64_t BytesRead)>;
void SetReadFaultForTesting(TReadFault Fault);
#endif

// Text from the input (a note's fields, the reader's details, file names) made safe for a
// terminal: control characters (C0, DEL, C1) and bytes that are not UTF-8 are written as \xNN
// for each byte; format characters (general category Cf: the bidirectional controls such as
// U+202E, zero widths, U+FEFF, tags) and the separators U+2028 and U+2029 by their code point,
// as \u202e the way JSON writes them, and beyond U+FFFF, where JSON writes two surrogates, as
// \U000e0001 (always eight digits); hexadecimal digits are lower case, and a backslash is \\.
// So a hostile note can neither retitle or clear the terminal nor make a text look other than
// it is.
[[nodiscard]] std::string Printable(std::string_view Text);

} // namespace haw::cli
