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
// link is followed, so the file it names is replaced and the link stays. The user's own file is
// always replaced whole; a group the user may not give is lost (see TAtomicFile::LostGroup). A
// file of another owner that the user may write is rewritten in place, keeping its owner, since
// only root may give a new file away: its new size is reserved first, the signals that end a
// process wait until it is done, and only a SIGKILL or a power cut during that rewrite can leave
// it torn. Refuses a target that exists and is not a regular file, and one that was replaced by
// another file while the data was written.
void WriteFileAtomically(const std::string& Path, std::string_view Data);
void WriteFileAtomically(const std::string& Path, const Bytes& Data);

// The file a write to a path will replace, found and opened for writing once, so that a check made
// before a long wait and the write after it look at one file, and a run that fails in between
// opens it only once.
class TWriteTarget {
public:
    TWriteTarget();
    TWriteTarget(TWriteTarget&&) noexcept;
    TWriteTarget& operator=(TWriteTarget&&) noexcept;
    ~TWriteTarget();

private:
    friend class TAtomicFile;
    friend TWriteTarget CheckFileWritable(const std::string& Path);
    struct TState;
    std::unique_ptr<TState> FState;
};

// WriteFileAtomically for data that comes in pieces: the constructor makes the temporary file
// (raising as WriteFileAtomically does), Write adds to it, Commit puts it in the target's place.
// Without Commit nothing reaches the target and the temporary file goes with the object.
class TAtomicFile {
public:
    explicit TAtomicFile(const std::string& Path);
    // For a target CheckFileWritable found for Path.
    TAtomicFile(const std::string& Path, TWriteTarget Checked);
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
    // After Commit: the group the replaced file had, when the new file could not be given it (the
    // user is not in that group). The group's permission bits are dropped with it, since they
    // would now open the file to another group. Empty when nothing was lost.
    [[nodiscard]] std::string LostGroup() const;

private:
    struct TState;
    std::unique_ptr<TState> FState;
};

// Raises the EHawFileError WriteFileAtomically (or, for a target that is not a regular file, a
// plain write) would meet for want of permission or of a folder, before anything is written:
// an existing file that may not be written, or a folder that does not exist or is not writable,
// is named as the reason. What it found is kept for the write (TAtomicFile's second constructor).
[[nodiscard]] TWriteTarget CheckFileWritable(const std::string& Path);

// Removes a named temporary file that is being written when a signal ends the process: every
// signal whose default action ends it (SIGINT, SIGTERM, SIGHUP, SIGQUIT, SIGPIPE, SIGUSR1,
// SIGALRM, ..., the faults and the real-time signals). Signals the program ignores or handles
// itself are left alone. SIGXFSZ is ignored, so a write over the file-size limit (ulimit -f)
// fails with EFBIG and is reported like any other failed write.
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
// fsReserve is the reservation of the new size before an in-place rewrite; fsOpenRead comes
// between the first look at a file to read and its opening.
enum class TFileStep : std::uint8_t {
    fsCreate,
    fsWrite,
    fsFlush,
    fsRename,
    fsCreateUnnamed,
    fsReserve,
    fsOpenRead
};
#ifdef HAW_TEST_SEAMS
using TFileFault = std::function<int(TFileStep Step)>;
void SetFileFaultForTesting(TFileFault Fault);
#endif

} // namespace haw
