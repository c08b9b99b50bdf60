// Whole-file reads and writes for everything that keeps user data on disk (the settings file,
// Save File As, the command line's output). A write never leaves a half-written file where a
// good one was, nor a temporary file behind: the data goes to an unnamed file in the same folder
// (readable by the owner only), is flushed to the disk and then linked in over the target.
#pragma once

#include "common/bytes.h"
#include "common/fd.h"

#include <cstdint>
#include <functional>
#include <memory>
#include <span>
#include <string>
#include <string_view>

namespace haw {

// Replaces the file at Path with Data. On failure the temporary file is removed and the previous
// file (if any) is untouched. Where the file system has no unnamed files, a named one (mode 0600)
// takes their place and InstallTempFileCleanup covers the signals that end a process. A new file
// gets 0666 less the umask, a replaced file keeps its mode once it has its name (0600 until
// then). An existing file is replaced only when it opens for writing through Path as given, so
// permissions and the kernel's symbolic-link protections hold ("Permission denied" otherwise); a
// link is followed, so the file it names is replaced and the link stays. A file of another owner
// that the user may write is rewritten in place, keeping its owner, since only root may give a
// new file away. Refuses a target that exists and is not a regular file.
void WriteFileAtomically(const std::string& Path, std::string_view Data);
void WriteFileAtomically(const std::string& Path, const Bytes& Data);

// WriteFileAtomically for data that comes in pieces: the constructor makes the temporary file
// (raising as WriteFileAtomically does), Write adds to it, Commit puts it in the target's place.
// Without Commit nothing reaches the target and the temporary file goes with the object.
class TAtomicFile {
public:
    explicit TAtomicFile(const std::string& Path);
    TAtomicFile(const TAtomicFile&) = delete;
    TAtomicFile& operator=(const TAtomicFile&) = delete;
    ~TAtomicFile();

    void Write(std::string_view Data);
    // Passes everything written so far through Change, in order, in pieces of RewriteBytes (the
    // last one may be shorter), each written back where it was: for data whose final form is
    // known only once all of it is written. The pieces pass through secret memory.
    static constexpr std::size_t RewriteBytes = std::size_t{1} << 20;
    void Rewrite(const std::function<void(std::span<std::uint8_t> Piece)>& Change);
    void Commit();

private:
    struct TState;
    std::unique_ptr<TState> FState;
};

// Raises the EHawFileError WriteFileAtomically (or, for a target that is not a regular file, a
// plain write) would meet for want of permission or of a folder, before anything is written:
// an existing file that may not be written, or a folder that does not exist or is not writable,
// is named as the reason.
void CheckFileWritable(const std::string& Path);

// Removes a named temporary file that is being written when SIGINT, SIGTERM, SIGHUP or SIGQUIT
// ends the process. Signals the program ignores or handles itself are left alone.
void InstallTempFileCleanup() noexcept;

// The whole contents of a regular file. Refuses, with a clear message, a file that does not exist
// (or vanished), a directory, a FIFO, device or socket (without blocking on it), and a file of
// MaxBytes bytes or more. The buffer may hold plaintext: the caller wipes it.
[[nodiscard]] Bytes ReadFileBytes(const std::string& Path, std::uint64_t MaxBytes);

// Opens a regular file for reading after ReadFileBytes's checks, with its messages, for a reader
// that takes it in pieces; Size is its size when opened. The caller closes the descriptor.
[[nodiscard]] int OpenFileForReading(const std::string& Path, std::uint64_t MaxBytes,
                                     std::uint64_t& Size);

// The running executable's full path (/proc/self/exe). Raises EHawFileError when it is unknown.
[[nodiscard]] std::string ExecutablePath();

// Path with the extension of its file name replaced by Ext (".ini"), or Ext appended when the file
// name has none. A leading dot (".profile") is part of the name, not an extension.
[[nodiscard]] std::string ReplaceExtension(std::string_view Path, std::string_view Ext);

// Test seam: the steps of WriteFileAtomically that can fail. The fault function is asked before
// each step; returning an errno value (EIO, ENOSPC, ...) makes that step fail with it, 0 lets it
// run. Passing an empty function restores normal behaviour. Not for production use.
// fsCreateUnnamed answering EOPNOTSUPP acts as a file system without unnamed files.
enum class TFileStep : std::uint8_t { fsCreate, fsWrite, fsFlush, fsRename, fsCreateUnnamed };
using TFileFault = std::function<int(TFileStep Step)>;
void SetFileFaultForTesting(TFileFault Fault);

} // namespace haw
