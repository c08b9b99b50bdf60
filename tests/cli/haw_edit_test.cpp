// haw edit, run as a user runs it: a note in a file, a fake editor (a shell script the test
// writes) that records how it was called and where its file lies, then edits, leaves the text,
// fails or waits for a signal; and vim itself with a scratch HOME. The text's folder is
// $XDG_RUNTIME_DIR, pointed at a private folder in /dev/shm.
#include "cli/edit_editor.h"
#include "cli/edit_scratch.h"
#include "cli/options.h"
#include "cli_support.h"
#include "common/fd.h"
#include "notes/envelope.h"
#include "support/files.h"

#include <chrono>
#include <csignal>
#include <cstdlib>
#include <fcntl.h>
#include <filesystem>
#include <gtest/gtest.h>
#include <iostream>
#include <linux/magic.h>
#include <map>
#include <optional>
#include <poll.h>
#include <stdexcept>
#include <sys/stat.h>
#include <sys/statfs.h>
#include <sys/wait.h>
#include <thread>
#include <unistd.h>

namespace {

namespace fs = std::filesystem;
using haw::test::Contains;
using haw::test::ReadWholeFile;
using haw::test::TTempFolder;

// The fake editor. Called as vim, vi, editor or nvim it answers --version as they do; as
// anything else, as some other editor.
constexpr std::string_view FakeEditor = R"SH(#!/bin/sh
PATH=/usr/bin:/bin
me=$(basename "$0")
if [ "$1" = --version ]; then
  case $me in
    vim|vi|editor) echo 'VIM - Vi IMproved 9.0 (2022 Jun 28, compiled by a test)' ;;
    nvim) echo 'NVIM v0.9.5'; echo 'Build type: Release' ;;
    *) echo "GNU $me, version 7.2" ;;
  esac
  exit 0
fi
for last; do :; done
dir=$(dirname "$last")
{
  echo "program $me"
  for a; do echo "arg $a"; done
  echo "fs $(stat -f -c %T "$dir")"
  echo "dirmode $(stat -c %a "$dir")"
  echo "filemode $(stat -c %a "$last")"
  [ -t 0 ] && echo "stdin tty"
} >>"$FAKE_RECORD"
edit() { printf '%s' "$FAKE_TEXT" >"$last"; }
case $FAKE_ACT in
  edit) edit ;;
  unchanged) ;;
  fail) edit; exit 3 ;;
  keep) ln "$last" "$FAKE_KEEP"; edit ;;
  keep-replace)
    ln "$last" "$FAKE_KEEP"
    printf '%s' "$FAKE_TEXT" >"$last.new"
    mv "$last.new" "$last"
    ln "$last" "$FAKE_KEEP.new" ;;
  change-note) edit; printf x >>"$FAKE_NOTE" ;;
  same-size)
    edit
    cp -p "$FAKE_NOTE" "$FAKE_RECORD.times"
    at=$(($(stat -c %s "$FAKE_NOTE") / 2))
    was=$(dd if="$FAKE_NOTE" bs=1 skip=$at count=1 2>/dev/null)
    if [ "$was" = A ]; then new=B; else new=A; fi
    printf %s "$new" | dd of="$FAKE_NOTE" bs=1 seek=$at conv=notrunc 2>/dev/null
    touch -r "$FAKE_RECORD.times" "$FAKE_NOTE" ;;
  wait|interrupted|takes-interrupt)
    [ $FAKE_ACT = wait ] && for s in TERM HUP; do
      trap "echo 'signal $s' >>\"\$FAKE_RECORD\"; edit; exit 0" $s
    done
    [ $FAKE_ACT = takes-interrupt ] &&
      trap 'echo "signal INT" >>"$FAKE_RECORD"; edit; exit 0' INT
    echo ready >>"$FAKE_RECORD"
    n=0
    while [ $n -lt 400 ]; do sleep 0.05; n=$((n + 1)); done
    echo "no signal" >>"$FAKE_RECORD" ;;
esac
)SH";

// A vimrc that asks for every file vim can keep beside an edit.
constexpr std::string_view WritingVimrc =
    "set undofile undodir=~/undo backup backupdir=~/backup directory=~/swap//\n"
    "set viminfo='100,<50 viminfofile=~/viminfo\n";

// The phrase is written to the phrase file and typed on the terminal, both times with a newline
// after it, while the seal and open calls of the test use it bare. Original is 23 bytes and
// EditedText 19, so a length check can tell which of the two a file once held.
constexpr std::string_view Phrase = "edit phrase";
constexpr std::string_view Original = "first line of the note\n";
constexpr std::string_view EditedText = "the text as edited\n";

// A folder in /dev/shm, a memory file system, removed with what is in it.
class TShmFolder {
public:
    // mkdtemp writes the chosen name over the six X's in place, hence a std::string that can be
    // modified. If it fails, the exception leaves the constructor and the destructor never runs,
    // so an empty FPath is never handed to remove_all.
    TShmFolder() {
        std::string Template = "/dev/shm/haw-edit-test-XXXXXX";
        if (::mkdtemp(Template.data()) == nullptr)
            throw std::runtime_error("cannot make a folder in /dev/shm");
        FPath = Template;
    }
    // The overload with an error code is taken because a throw from a destructor would end the
    // whole test program.
    ~TShmFolder() {
        std::error_code Ignored;
        fs::remove_all(FPath, Ignored);
    }
    // A copy would remove the same folder a second time, possibly while the first owner still uses
    // it.
    TShmFolder(const TShmFolder&) = delete;
    TShmFolder& operator=(const TShmFolder&) = delete;
    // Only joins the path and makes nothing. An empty Name gives the folder itself with a slash at
    // the end, a form ScratchGuards relies on.
    [[nodiscard]] std::string File(std::string_view Name) const { return (FPath / Name).string(); }

private:
    fs::path FPath;
};

// Environment variables for one run, put back afterwards.
class TEnvironment {
public:
    TEnvironment() = default;
    TEnvironment(const TEnvironment&) = delete;
    TEnvironment& operator=(const TEnvironment&) = delete;
    // Undone from the last Set to the first, so that a name set twice ends with its oldest value:
    // for A=1, Set(A, 2), Set(A, 3), the saved values are 1 and 2, and putting back 2 and then 1
    // leaves 1.
    ~TEnvironment() {
        for (auto It = FSaved.rbegin(); It != FSaved.rend(); ++It) {
            if (It->second)
                ::setenv(It->first.c_str(), It->second->c_str(), 1);
            else
                ::unsetenv(It->first.c_str());
        }
    }
    // The old value is copied before setenv, which may invalidate the pointer from getenv. No
    // value means the variable is removed, which is not the same as setting it to an empty string.
    void Set(const std::string& Name, const std::optional<std::string>& Value) {
        const char* Old = std::getenv(Name.c_str());
        FSaved.emplace_back(Name, Old ? std::optional<std::string>(Old) : std::nullopt);
        if (Value)
            ::setenv(Name.c_str(), Value->c_str(), 1);
        else
            ::unsetenv(Name.c_str());
    }

private:
    // Kept in the order of the Set calls, since the destructor walks it backwards. An empty
    // optional stands for a variable that did not exist.
    std::vector<std::pair<std::string, std::optional<std::string>>> FSaved;
};

// Asked of the kernel here, not of the code under test.
bool InMemory(const std::string& Path) {
    // A path that statfs cannot answer for counts as not in memory.
    struct statfs Fs {};
    return ::statfs(Path.c_str(), &Fs) == 0 &&
           (Fs.f_type == TMPFS_MAGIC || Fs.f_type == RAMFS_MAGIC);
}

// Looks along the PATH of the test process at the time of the call, so it has to run before a
// row's TEnvironment replaces PATH. Program goes into the shell command unquoted and must be a
// plain word.
bool OnPath(const std::string& Program) {
    return haw::test::RunShell("command -v " + Program + " >/dev/null").Exit == 0;
}

// A newline ends a line and does not start another, so "a\n\nb\n" gives "a", "" and "b". A last
// line without a newline is kept too: substr cuts the oversized length down to what is left.
std::vector<std::string> Lines(const std::string& Text) {
    std::vector<std::string> Result;
    std::size_t Start = 0;
    while (Start < Text.size()) {
        const auto End = Text.find('\n', Start);
        Result.push_back(Text.substr(Start, End - Start));
        if (End == std::string::npos)
            break;
        Start = End + 1;
    }
    return Result;
}

// What the fake editor wrote down: its lines, and the value of the first line with a key.
struct TRecord {
    std::vector<std::string> Lines;
    [[nodiscard]] bool Has(std::string_view Line) const {
        return std::find(Lines.begin(), Lines.end(), Line) != Lines.end();
    }
    // The length is tested first, so that indexing the character after the key stays inside the
    // line. Requiring a space there keeps a key from matching a longer word that begins with it. A
    // key that was never recorded gives an empty string.
    [[nodiscard]] std::string Value(std::string_view Key) const {
        for (const std::string& L : Lines)
            if (L.size() > Key.size() && L.starts_with(Key) && L[Key.size()] == ' ')
                return L.substr(Key.size() + 1);
        return {};
    }
    // The arguments come back in the order the editor got them, which puts the text's path last; 4
    // is the length of "arg ".
    [[nodiscard]] std::vector<std::string> Args() const {
        std::vector<std::string> Result;
        for (const std::string& L : Lines)
            if (L.starts_with("arg "))
                Result.push_back(L.substr(4));
        return Result;
    }
};

// The files under Root that hold something, with their sizes: what an editor could have left
// of a text there. (Neovim makes an empty log and empty folders of its own.)
std::map<std::string, std::uintmax_t> Tree(const fs::path& Root) {
    // A sorted map from relative path to size, so two snapshots of the same folder compare with a
    // plain equality.
    std::map<std::string, std::uintmax_t> Files;
    for (const auto& Entry : fs::recursive_directory_iterator(Root))
        if (Entry.is_regular_file() && Entry.file_size() > 0)
            Files[fs::relative(Entry.path(), Root).string()] = Entry.file_size();
    return Files;
}

// The terminal rows wait for these texts before they type, so they have to follow the wording of
// haw's prompts exactly.
constexpr std::string_view PromptEnter = "Enter a phrase to protect this note: ";
constexpr std::string_view PromptConfirm = "Re-enter the phrase to confirm: ";
constexpr std::string_view PromptOpen = "This note is password-protected.  Enter phrase: ";

// What is put at FILE before haw starts: Sealed has a phrase and chacha20-poly1305, Scrambled has
// an empty phrase, AmongLines puts text before and after a sealed note, and for Missing nothing is
// written and Before stays empty.
enum class TNote { Sealed, Scrambled, Missing, AmongLines };
enum class TWant {
    Edited, // FILE opens to Row.Text with the same phrase, cipher, iterations and salt
    Same,   // FILE byte for byte as it was
    NoFile, // FILE still does not exist
    Beside, // FILE as the fake left it, the edited note in FILE.new
};

// The defaults describe a plain edit that succeeds: a sealed note, the fake called as vim, a
// phrase file and exit status 0. A row names only what differs. Designated initializers must
// follow the order of declaration, so moving a field here breaks the rows that use it.
struct TEditCase {
    const char* Name;
    const char* Act = "edit";                  // what the fake editor does
    // A word without a space or a slash becomes a path in the folder of fakes. Anything else is
    // passed on as it stands, except that FAKEBIN is replaced by that folder.
    std::optional<std::string> Visual = "vim"; // a program of the fake's folder, or a command
    std::optional<std::string> Editor{};       // $EDITOR
    std::string Path = "bin";                  // PATH: "bin" (all fakes), "vi-only" or "system"
    TNote Note = TNote::Sealed;
    std::vector<std::string> Args = {"--phrase-file", "PHRASE"};
    TWant Want = TWant::Edited;
    // A negative value means that haw must die of the signal in Signal and not exit by itself.
    int Exit = 0;
    int Signal = 0;                     // sent to haw once the fake is ready; minus: to its group
    // False both where haw must stop before it starts an editor and where a real editor runs, as
    // that one knows nothing of the record.
    bool Recorded = true;               // the editor ran
    const char* Program = "vim";        // the name the fake was called by
    bool Private = true;                // the vim flags were given
    std::vector<std::string> Says{};    // standard error has each
    std::vector<std::string> NotSays{}; // and none of these
    // Has to end in four characters such as ".haw": the test drops them to get the name the editor
    // should see.
    std::string NoteName = "diary.txt.haw";
    bool XdgOnDisk = false;           // XDG_RUNTIME_DIR: a folder on a disk instead
    // Besides skipping the row where the program is absent, this turns on the comparison of HOME
    // before and after, and turns off the check that standard output is empty.
    const char* Requires = nullptr;   // a real program the row runs
    std::string Text{EditedText};     // what the fake writes, or the real editor's result
    // Comes in pairs. The first keys typed, without their newline, are later used as the phrase
    // that must open the result.
    std::vector<std::string> Typed{}; // on a terminal: prompt, keys, prompt, keys...
    bool OnTerminal = false;          // on a terminal, also without typing
    mode_t Umask = 022;
};

// The list is built once and stays put, which the loop in the test needs: it gets a row's number
// by subtracting the address of the first row from that of the current one.
const std::vector<TEditCase>& Cases() {
    static const std::vector<TEditCase> Rows = [] {
        std::vector<TEditCase> R;
        const std::string NotVim = "is not vim or Neovim, so haw cannot keep it from writing";
        const std::string Unchanged = "the text is unchanged; nothing was written";
        R.push_back({.Name = "vim gets the private flags, the note keeps cipher, iterations "
                             "and salt, FILE its mode",
                     .NotSays = {NotVim}});
        R.push_back({.Name = "Neovim is told the same", .Visual = "nvim", .Program = "nvim"});
        // Program keeps its default, vim, so the row fails if nano from EDITOR is the one that was
        // started.
        R.push_back({.Name = "VISUAL before EDITOR", .Editor = "nano"});
        R.push_back({.Name = "EDITOR without VISUAL: another editor gets one sentence, no flags",
                     .Visual = std::nullopt,
                     .Editor = "nano",
                     .Program = "nano",
                     .Private = false,
                     .Says = {"nano " + NotVim}});
        R.push_back({.Name = "neither: Debian's editor from PATH",
                     .Visual = std::nullopt,
                     .Program = "editor"});
        R.push_back({.Name = "neither, and no editor on PATH: vi",
                     .Visual = std::nullopt,
                     .Path = "vi-only",
                     .Program = "vi"});
        // The fake returns without touching its file, as an editor does that hands the work to a
        // window already open. That is why the message must also mention waiting.
        R.push_back({.Name = "an unchanged text writes nothing, and an editor back at once "
                             "is told to wait",
                     .Act = "unchanged",
                     .Want = TWant::Same,
                     .Says = {Unchanged, "code --wait"}});
        // The fake does write the new text before it exits with 3, so the row shows that a changed
        // text is dropped when the editor reports failure.
        R.push_back({.Name = "an editor that fails (:cq) aborts",
                     .Act = "fail",
                     .Want = TWant::Same,
                     .Exit = 1,
                     .Says = {"The editor ended with status 3"}});
        R.push_back({.Name = "a new FILE is sealed with --cipher",
                     .Note = TNote::Missing,
                     .Args = {"--phrase-file", "PHRASE", "--cipher", "aes-256-cbc-hmac"}});
        R.push_back({.Name = "a new FILE left empty is not made",
                     .Act = "unchanged",
                     .Note = TNote::Missing,
                     .Want = TWant::NoFile,
                     .Says = {Unchanged}});
        // The fake adds one byte to FILE after editing. Both versions must survive: the changed
        // FILE where it is, the edited note beside it.
        R.push_back({.Name = "FILE changed meanwhile: the note goes to FILE.new",
                     .Act = "change-note",
                     .Want = TWant::Beside,
                     .Exit = 1,
                     .Says = {"changed while the editor ran", ".new"}});
        // One byte in the middle of FILE is swapped for another and the time is put back, so a
        // comparison of size and modification time alone would see no change and this row would
        // fail.
        R.push_back({.Name = "FILE rewritten meanwhile with its size and time kept",
                     .Act = "same-size",
                     .Want = TWant::Beside,
                     .Exit = 1,
                     .Says = {"changed while the editor ran"}});
        R.push_back({.Name = "--cipher for a note of another cipher is refused before the phrase",
                     .Args = {"--phrase-file", "PHRASE", "--cipher", "aes-256-gcm"},
                     .Want = TWant::Same,
                     .Exit = 2,
                     .Recorded = false,
                     .Says = {"sealed with chacha20-poly1305", "--cipher aes-256-gcm is for a "
                                                               "new note only"}});
        // The letters differ in case from the "chacha20-poly1305" the note was sealed with, and
        // the name must still be taken as the same cipher.
        R.push_back({.Name = "--cipher naming the note's own cipher",
                     .Args = {"--phrase-file", "PHRASE", "--cipher", "ChaCha20-Poly1305"}});
        // The empty Args are needed, as the default would pass a phrase file. The result is opened
        // with an empty phrase, which shows that it is still only scrambled.
        R.push_back({.Name = "a scrambled note needs no phrase and stays scrambled",
                     .Note = TNote::Scrambled,
                     .Args = {}});
        R.push_back({.Name = "a note among other lines is refused",
                     .Note = TNote::AmongLines,
                     .Want = TWant::Same,
                     .Exit = 4,
                     .Recorded = false,
                     .Says = {"holds a note among other lines"}});
        R.push_back({.Name = "a wrong phrase",
                     .Args = {"--phrase-file", "WRONG"},
                     .Want = TWant::Same,
                     .Exit = 5,
                     .Recorded = false});
        // The signal goes to haw alone, so the line "signal TERM" in the record proves that haw
        // passed it on. The fake then saves its edit and exits with 0, and even so FILE must stay
        // as it was and haw must die of the signal.
        R.push_back({.Name = "SIGTERM ends the editor, then haw, FILE as it was",
                     .Act = "wait",
                     .Want = TWant::Same,
                     .Exit = -1,
                     .Signal = SIGTERM,
                     .Says = {"FILE was left"}});
        R.push_back({.Name = "SIGHUP likewise",
                     .Act = "wait",
                     .Want = TWant::Same,
                     .Exit = -1,
                     .Signal = SIGHUP});
        // The minus sends the signal to the whole group. The fake sets no trap here and dies of
        // it, which haw must report before it ends the same way.
        R.push_back({.Name = "SIGINT from the terminal ends the editor, then haw",
                     .Act = "interrupted",
                     .Want = TWant::Same,
                     .Exit = -1,
                     .Signal = -SIGINT,
                     .Says = {"The editor was ended by Interrupt"}});
        // haw gets the same interrupt as the editor, but the fake catches it, saves and exits with
        // 0. The defaults for Want and Exit then demand that haw carries on and seals the edit.
        R.push_back({.Name = "SIGINT from the terminal that the editor takes for a key",
                     .Act = "takes-interrupt",
                     .Signal = -SIGINT});
        R.push_back({.Name = "XDG_RUNTIME_DIR on a disk: /dev/shm", .XdgOnDisk = true});
        // With 0277 a file asked for with mode 0600 would come out as 0400 and a folder with 0700
        // as 0500. The checks for 600, 700 and FILE's 0640 therefore fail unless haw sets the
        // modes whatever the umask is.
        R.push_back(
            {.Name = "a umask that takes the owner's write permission away", .Umask = 0277});
        // The fake makes a hard link to the text's file first. Deleting the file removes only
        // haw's name for it, so the link shows whether the bytes were overwritten before that.
        R.push_back({.Name = "the text is overwritten before it goes", .Act = "keep"});
        R.push_back(
            {.Name = "... also when the editor renames a new file over it", .Act = "keep-replace"});
        R.push_back({.Name = "a name with quotes and a semicolon is one argument",
                     .Visual = "nano",
                     .Program = "nano",
                     .Private = false,
                     .NoteName = "it's a \"note\"; touch injected.haw"});
        // The assignment in front makes this a command that SplitEditorWords refuses, so the file
        // name has to survive quoting for a shell.
        R.push_back({.Name = "... also through sh, for a command with shell syntax",
                     .Visual = "FAKE_SH=1 FAKEBIN/nano",
                     .Program = "nano",
                     .Private = false,
                     .NoteName = "it's a \"note\"; touch injected.haw"});
        // "normal Ahello" appends to the first line, giving "first line of the notehello", and
        // "normal yy" puts that line in a register, which a viminfo file would keep. The spaces in
        // the command stop the test from turning it into a path of the fakes.
        R.push_back({.Name = "real vim with -c wq and a vimrc that asks for every side file: "
                             "nothing new under HOME",
                     .Visual = "vim -c 'normal Ahello' -c 'normal yy' -c wq",
                     .Path = "system",
                     .Recorded = false,
                     .Requires = "vim",
                     .Text = "first line of the notehello\n"});
        R.push_back({.Name = "real Neovim likewise",
                     .Visual = "nvim -c 'normal Ahello' -c 'normal yy' -c wq",
                     .Path = "system",
                     .Recorded = false,
                     .Requires = "nvim",
                     .Text = "first line of the notehello\n",
                     .OnTerminal = true}); // Neovim 0.7 aborts without one
        // haw must rate "abc" as weak and still accept it. The same phrase then has to open the
        // new note.
        R.push_back(
            {.Name = "on a terminal a new note's phrase is asked twice and rated; the "
                     "editor gets the terminal",
             .Note = TNote::Missing,
             .Args = {},
             .Says = {"haw: Weak"},
             .Typed = {std::string(PromptEnter), "abc\n", std::string(PromptConfirm), "abc\n"}});
        R.push_back({.Name = "on a terminal an existing note's phrase is asked once",
                     .Args = {},
                     .NotSays = {"Weak"},
                     .Typed = {std::string(PromptOpen), std::string(Phrase) + "\n"}});
        return R;
    }();
    return Rows;
}

// The permission bits as a decimal number, to be compared with std::to_string(0640), which is
// "416". The fake's record has them in octal, as "600" or "700". A path that cannot be read gives
// "none", which equals no number.
std::string Mode(const std::string& Path) {
    struct stat St {};
    return ::stat(Path.c_str(), &St) == 0 ? std::to_string(St.st_mode & 07777) : "none";
}

// Uses EXPECT because ASSERT returns without a value and is not allowed in a function like this.
// After a failure the caller goes on with whatever the envelope holds by then.
haw::THawEnvelope EnvelopeOf(const std::string& Note) {
    haw::THawEnvelope Envelope;
    haw::TNoteStatus Status{};
    std::string Detail;
    EXPECT_TRUE(haw::ReadNote(Note, Envelope, Status, Detail)) << Detail;
    return Envelope;
}

// The note in Path opens with PhraseUsed to Text, and keeps what the first note had.
void ExpectNote(const std::string& Path, std::string_view PhraseUsed, std::string_view Text,
                const std::optional<std::string>& Before) {
    // The ASSERT below leaves this helper only, so the calling row still runs its remaining
    // checks. A new note passes no Before and is checked for its text alone.
    const std::string Note = ReadWholeFile(Path);
    haw::Bytes Plain;
    haw::TNoteStatus Status{};
    std::string Detail;
    ASSERT_TRUE(haw::OpenNote(Note, PhraseUsed, Plain, Status, Detail)) << Path << ": " << Detail;
    EXPECT_EQ(haw::test::AsString(Plain), Text);
    if (!Before)
        return;
    const haw::THawEnvelope Old = EnvelopeOf(*Before);
    const haw::THawEnvelope New = EnvelopeOf(Note);
    EXPECT_EQ(New.Cipher, Old.Cipher);
    EXPECT_EQ(New.Kdf, Old.Kdf);
    EXPECT_EQ(New.Iterations, Old.Iterations);
    EXPECT_EQ(New.Salt, Old.Salt);
    // The same phrase, salt and iterations give the same key again, and both ciphers used here
    // lose their protection when one key and nonce seal two different texts. The nonce is
    // therefore the one field that must change.
    EXPECT_NE(New.Nonce, Old.Nonce);
}

// Each row builds its own HOME, note and environment, runs haw once, and then checks what haw
// said, how the editor was called, what is left of the text, and what FILE holds. The folders of
// fakes and the phrase files are shared by the rows and only read.
TEST(HawEdit, Cases) {
    TTempFolder Dir;
    const TShmFolder Shm;
    TTempFolder Bin;
    TTempFolder ViOnly;
    const std::string Fake = Bin.Write("fake", FakeEditor);
    ::chmod(Fake.c_str(), 0755);
    // One script under several names: it looks at the name it was called by to decide how to
    // answer --version.
    for (const char* Name : {"vim", "vi", "editor", "nvim", "nano"})
        fs::create_symlink(Fake, Bin.File(Name));
    fs::create_symlink(Fake, ViOnly.File("vi"));
    const std::string PhraseFile = Dir.Write("phrase", std::string(Phrase) + "\n");
    const std::string WrongFile = Dir.Write("wrong", "not the phrase\n");
    // Copied before the first row changes PATH, so the rows with a real editor get the PATH the
    // test was started with.
    const std::string SystemPath = std::getenv("PATH") ? std::getenv("PATH") : "/usr/bin:/bin";

    for (const TEditCase& Row : Cases()) {
        SCOPED_TRACE(Row.Name);
        if (Row.Requires && !OnPath(Row.Requires)) {
            // vim is one of the packages scripts/deps installs; Neovim only where it is.
            if (std::getenv("CI") && std::string_view(Row.Requires) == "vim")
                ADD_FAILURE() << "vim is not installed, and CI is set";
            else
                std::cout << "SKIP: " << Row.Name << ": " << Row.Requires << " is not installed\n";
            continue;
        }
        TTempFolder Case;
        // A test folder that is itself in memory cannot play the part of a disk, and haw would
        // have no reason to turn to /dev/shm.
        if (Row.XdgOnDisk && InMemory(Case.Path().string())) {
            std::cout << "SKIP: " << Row.Name << ": the test's folder is in memory itself\n";
            continue;
        }
        const fs::path Home = Case.Path() / "home";
        // vim does not create the folders named in these options. Without them it could not write
        // its side files, and the check on HOME would pass even if haw's flags did nothing.
        fs::create_directories(Home / "undo");
        fs::create_directories(Home / "backup");
        fs::create_directories(Home / "swap");
        haw::test::WriteWholeFile((Home / ".vimrc").string(), WritingVimrc);
        fs::create_directories(Home / ".config/nvim");
        haw::test::WriteWholeFile((Home / ".config/nvim/init.vim").string(), WritingVimrc);
        // Taken after the vimrc files are written, so those count as known and only what the
        // editor adds or changes makes a difference.
        const auto HomeBefore = Tree(Home);
        // The row's number in the name, "run-0" for the first, gives each row a folder of its own,
        // so anything left over belongs to that row.
        const std::string Xdg =
            Shm.File(std::string("run-") + std::to_string(&Row - Cases().data()));
        fs::create_directory(Xdg);
        // Sets 0700 outright, as create_directory leaves the mode to the umask.
        fs::permissions(Xdg, fs::perms::owner_all);
        const std::string DiskXdg = Case.File("xdg");
        fs::create_directory(DiskXdg);
        const std::string Record = Case.File("record");
        // Has to be in /dev/shm like the text, since a hard link cannot cross file systems. It
        // lies outside the row's runtime folder, which must be empty at the end.
        const std::string Kept = Shm.File("kept-" + std::to_string(&Row - Cases().data()));

        const std::string File = Case.File(Row.NoteName);
        std::optional<std::string> Before;
        switch (Row.Note) {
        case TNote::Sealed:
            // 100000 iterations differ from the 600000 expected of a new note, so a note sealed
            // afresh with the defaults would be noticed.
            Before = haw::SealNote(haw::ToBytes(Original), Phrase, 100000, "chacha20-poly1305");
            break;
        case TNote::Scrambled:
            Before = haw::SealNote(haw::ToBytes(Original), "", 100000, "aes-256-gcm");
            break;
        case TNote::AmongLines:
            Before = "Hello,\n\n" +
                     haw::SealNote(haw::ToBytes(Original), Phrase, 100000, "aes-256-gcm") +
                     "\nBob\n";
            break;
        case TNote::Missing:
            break;
        }
        if (Before) {
            // The mode 0640 is neither the 0600 of a private file nor the 0644 that a umask of 022
            // usually leaves, so finding it afterwards shows that it was carried over.
            haw::test::WriteWholeFile(File, *Before);
            ::chmod(File.c_str(), 0640);
        }

        // Lives until the end of the row, so the next row's search for a real editor sees the
        // original PATH again, also after a continue or a failed ASSERT.
        TEnvironment Env;
        std::optional<std::string> Visual = Row.Visual;
        if (Visual && Visual->find(' ') == std::string::npos &&
            Visual->find('/') == std::string::npos)
            Visual = Bin.File(*Visual);
        // 7 is the length of "FAKEBIN". Such a value contains a slash and was left alone by the
        // step above.
        if (Visual && Visual->find("FAKEBIN") != std::string::npos)
            Visual->replace(Visual->find("FAKEBIN"), 7, Bin.Path().string());
        Env.Set("VISUAL", Visual);
        Env.Set("EDITOR",
                Row.Editor ? std::optional<std::string>(Bin.File(*Row.Editor)) : std::nullopt);
        // With "bin" or "vi-only" there is nothing but fakes to be found, so a real editor on the
        // machine cannot be picked up. The script sets a PATH of its own for the tools it needs.
        Env.Set("PATH", Row.Path == "bin"       ? Bin.Path().string()
                        : Row.Path == "vi-only" ? ViOnly.Path().string()
                                                : SystemPath);
        Env.Set("HOME", Home.string());
        Env.Set("XDG_RUNTIME_DIR", Row.XdgOnDisk ? DiskXdg : Xdg);
        Env.Set("TERM", "dumb");
        Env.Set("FAKE_RECORD", Record);
        Env.Set("FAKE_ACT", Row.Act);
        Env.Set("FAKE_TEXT", Row.Text);
        Env.Set("FAKE_NOTE", File);
        Env.Set("FAKE_KEEP", Kept);

        std::vector<std::string> Args{"edit"};
        // PHRASE and WRONG stand for files whose paths are known only now; other words pass
        // unchanged. FILE goes last.
        for (const std::string& A : Row.Args)
            Args.push_back(A == "PHRASE" ? PhraseFile : A == "WRONG" ? WrongFile : A);
        Args.push_back(File);

        // Changed only after the folders and files of the row are made, since 0277 would leave
        // them without write permission. haw and the editor inherit it.
        const mode_t OldMask = ::umask(Row.Umask);
        haw::test::TRunResult Result;
        if (Row.OnTerminal || !Row.Typed.empty()) {
            haw::test::TTerminalRun Tty(Args, {}, false, true);
            // Each prompt is awaited before its answer is typed, so keys do not arrive before haw
            // asks. A row that only needs a terminal has no pairs and goes straight to Finish.
            for (std::size_t I = 0; I + 1 < Row.Typed.size(); I += 2) {
                ASSERT_TRUE(Tty.WaitFor(Row.Typed[I], 1)) << Tty.Screen();
                Tty.Type(Row.Typed[I + 1]);
            }
            (void)Tty.Finish();
            Result = Tty.Result();
        } else if (Row.Signal == 0) {
            haw::test::TRunSpec Def;
            Def.Args = Args;
            Def.WorkDir = Case.Path().string();
            Result = haw::test::RunTool(Def);
        } else {
            haw::test::TRunSpec Def;
            Def.Args = Args;
            Def.WorkDir = Case.Path().string();
            // haw has to keep running while the test sends the signal. For the negative values the
            // process group must carry haw's own process number, because kill with a negative
            // number addresses the group of that number.
            haw::test::TRunningTool Tool = haw::test::StartTool(Def);
            const auto Deadline = std::chrono::steady_clock::now() + std::chrono::seconds(20);
            // The fake writes "ready" only after setting its traps. A signal sent earlier could
            // kill it before it can record anything, or reach haw before the editor has started.
            while (!Contains(ReadWholeFile(Record), "ready") &&
                   std::chrono::steady_clock::now() < Deadline)
                std::this_thread::sleep_for(std::chrono::milliseconds(10));
            ASSERT_TRUE(Contains(ReadWholeFile(Record), "ready"));
            // A terminal sends its signals to the whole foreground group: haw and the editor.
            ::kill(Row.Signal < 0 ? -Tool.Pid() : Tool.Pid(), std::abs(Row.Signal));
            Result = Tool.Wait();
        }
        ::umask(OldMask);

        // What haw said and how it ended.
        if (Row.Exit >= 0) {
            EXPECT_EQ(Result.Exit, Row.Exit) << Result.Err;
        } else {
            EXPECT_EQ(Result.Signal, std::abs(Row.Signal)) << Result.Err;
        }
        // Without a terminal a real editor draws on haw's standard output; haw writes nothing.
        if (!Row.Requires) {
            EXPECT_EQ(Result.Out, "");
        }
        // Copied, not referenced, because the word FILE is replaced by the real path: "FILE was
        // left" becomes the path of the note followed by " was left".
        for (std::string Part : Row.Says) {
            if (const auto At = Part.find("FILE"); At != std::string::npos)
                Part.replace(At, 4, File);
            EXPECT_TRUE(Contains(Result.Err, Part)) << Part << " in:\n" << Result.Err;
        }
        for (const std::string& Part : Row.NotSays)
            EXPECT_FALSE(Contains(Result.Err, Part)) << Result.Err;

        // How the editor was called and where its file was.
        const TRecord Rec{Lines(ReadWholeFile(Record))};
        EXPECT_EQ(!Rec.Lines.empty(), Row.Recorded) << ReadWholeFile(Record);
        if (Row.Recorded && !Rec.Lines.empty()) {
            const std::vector<std::string> Got = Rec.Args();
            // Guards the back() below, which is undefined on an empty vector.
            ASSERT_FALSE(Got.empty());
            const std::string Text = Got.back();
            EXPECT_EQ(Rec.Value("program"), Row.Program);
            // With the runtime folder on a disk haw must fall back to /dev/shm; otherwise the text
            // has to be inside the folder the row was given.
            const std::string Base = Row.XdgOnDisk ? std::string("/dev/shm/") : Xdg + "/";
            EXPECT_TRUE(Text.starts_with(Base)) << Text;
            // The editor sees the name without its last four characters, "diary.txt" for
            // "diary.txt.haw".
            EXPECT_EQ(fs::path(Text).filename().string(),
                      Row.NoteName.substr(0, Row.NoteName.size() - 4));
            EXPECT_EQ(Rec.Value("fs"), "tmpfs");
            EXPECT_EQ(Rec.Value("dirmode"), "700");
            EXPECT_EQ(Rec.Value("filemode"), "600");
            const std::vector<std::string> Flags{"-n", "-i", "NONE", "-c",
                                                 "set nobackup nowritebackup noundofile viminfo="};
            const std::vector<std::string> Want =
                Row.Private ? std::vector<std::string>{Flags.begin(), Flags.end()}
                            : std::vector<std::string>{};
            // Everything ahead of the file: the fakes are called without words of their own.
            const std::vector<std::string> Leading(Got.begin(), Got.end() - 1);
            // Order counts as well as content: each option must be followed by its value, and all
            // of them must come ahead of the file.
            EXPECT_EQ(Leading, Want);
            EXPECT_EQ(Rec.Has("stdin tty"), !Row.Typed.empty());
            // Only for signals sent to haw alone: a signal to the group reaches the editor
            // directly and says nothing about haw passing it on.
            if (Row.Signal > 0) {
                EXPECT_TRUE(
                    Rec.Has(std::string("signal ") + (Row.Signal == SIGTERM ? "TERM" : "HUP")))
                    << ReadWholeFile(Record);
            }
            // Nothing of the text is left.
            EXPECT_FALSE(fs::exists(fs::path(Text).parent_path())) << Text;
        }
        // Both folders are checked in each row, so a text that went to the wrong one is noticed
        // too.
        EXPECT_TRUE(fs::is_empty(Xdg));
        EXPECT_TRUE(fs::is_empty(DiskXdg));
        // The note's name without ".haw" ends in "touch injected". If a shell ran those words as a
        // command, the file would appear here, as haw is started with this folder as its working
        // folder.
        EXPECT_FALSE(fs::exists(Case.File("injected")));
        // A second name for the text's first file, made by the fake, sees what became of it.
        if (std::string_view(Row.Act) == "keep") {
            // The fake rewrote the same file, so its length is that of the edited text: 19 zero
            // bytes and nothing of the words.
            EXPECT_EQ(ReadWholeFile(Kept), std::string(Row.Text.size(), '\0'));
        } else if (std::string_view(Row.Act) == "keep-replace") {
            // Here the first file was replaced by a rename and still has the original's length, 23
            // bytes, while the file that took its place has 19. Both must be zeros, so overwriting
            // only the file now found under the name is not enough.
            EXPECT_EQ(ReadWholeFile(Kept), std::string(Original.size(), '\0'));
            EXPECT_EQ(ReadWholeFile(Kept + ".new"), std::string(Row.Text.size(), '\0'));
        }
        if (Row.Requires) {
            EXPECT_EQ(Tree(Home), HomeBefore) << "under HOME after " << Row.Requires;
        }

        // What FILE holds.
        // The phrase typed at the first prompt, or the phrase file's.
        const std::string Opener = Row.Typed.size() > 1
                                       ? Row.Typed[1].substr(0, Row.Typed[1].size() - 1)
                                   : Row.Note == TNote::Scrambled ? ""
                                                                  : std::string(Phrase);
        switch (Row.Want) {
        case TWant::Edited:
            ExpectNote(File, Opener, Row.Text, Before);
            if (Before) {
                // 0640 is turned into decimal here because Mode returns decimal.
                EXPECT_EQ(Mode(File), std::to_string(0640));
            } else {
                const haw::THawEnvelope New = EnvelopeOf(ReadWholeFile(File));
                // With four arguments the last is the cipher that was asked for. Without --cipher
                // a new note must get aes-256-gcm.
                EXPECT_EQ(New.Cipher, Row.Args.size() > 2 ? Row.Args[3] : "aes-256-gcm");
                EXPECT_EQ(New.Iterations, 600000);
            }
            break;
        case TWant::Same:
            // Before is dereferenced without a test, so a row that wants Same must not start with
            // a missing note.
            EXPECT_EQ(ReadWholeFile(File), *Before);
            break;
        case TWant::NoFile:
            EXPECT_FALSE(fs::exists(File));
            break;
        case TWant::Beside:
            // FILE must still carry the change made by the fake: haw may neither overwrite it nor
            // put the old note back.
            EXPECT_NE(ReadWholeFile(File), *Before);
            // One byte more after change-note, which appends an x, and none after same-size, which
            // swaps a byte.
            EXPECT_EQ(ReadWholeFile(File).size() - Before->size(),
                      std::string_view(Row.Act) == "change-note" ? 1u : 0u);
            ExpectNote(File + ".new", Opener, Row.Text, Before);
            EXPECT_EQ(Mode(File + ".new"), std::to_string(0640));
            break;
        }
        // A row that does not ask for a note beside FILE must not leave one, whatever else it
        // checks.
        EXPECT_FALSE(fs::exists(File + ".new") && Row.Want != TWant::Beside);
    }
}

// The guards of the text's folder and file, called directly where a run of haw cannot show
// them: a name already in the folder, and a folder that is not in memory.
TEST(HawEdit, ScratchGuards) {
    TTempFolder Disk;
    const TShmFolder Shm;
    const std::string Victim = Disk.Write("notes", "someone else's file");
    const haw::TFd Folder(::open(Disk.Path().c_str(), O_RDONLY | O_DIRECTORY));
    ASSERT_TRUE(Folder.Valid());
    // The name is taken, so the call has to fail and not open or empty the file that is there.
    // errno is looked at next, before another call can change it.
    EXPECT_EQ(haw::cli::CreateScratchFile(Folder.Get(), "notes"), -1);
    EXPECT_EQ(errno, EEXIST);
    // The link points to a file that exists, so following it would reach someone else's text. The
    // read below shows that nothing was written through it.
    fs::create_symlink(Victim, Disk.File("link"));
    EXPECT_EQ(haw::cli::CreateScratchFile(Folder.Get(), "link"), -1);
    EXPECT_EQ(ReadWholeFile(Victim), "someone else's file");

    const bool DiskIsDisk = !InMemory(Disk.Path().string());
    // File("") is the folder itself with a slash at the end.
    EXPECT_TRUE(haw::cli::IsMemoryFileSystem(Shm.File("")));
    EXPECT_EQ(haw::cli::IsMemoryFileSystem(Disk.Path().string()), !DiskIsDisk);
    std::string Why;
    const std::string Missing = Disk.File("missing");
    // Memory and OnDisk are candidates in order of preference. The rows show that empty, relative
    // and missing paths are passed over, that a disk folder is refused as a memory place, and that
    // it is taken from the second list when AllowDisk is true.
    struct {
        std::vector<std::string> Memory, OnDisk;
        bool AllowDisk;
        std::optional<std::string> Chosen;
        bool InMemory;
    } Rows[] = {
        {{"", Shm.File("")}, {}, false, Shm.File(""), true},
        {{Missing, "relative", Shm.File("")}, {}, false, Shm.File(""), true},
        {{Disk.Path().string()}, {Disk.Path().string()}, false, std::nullopt, false},
        {{Disk.Path().string()}, {"", Disk.Path().string()}, true, Disk.Path().string(), false},
        {{Missing}, {Missing}, true, std::nullopt, false},
    };
    for (const auto& Row : Rows) {
        // If the test's folder is in memory, the rows that treat it as a disk expect the wrong
        // answer. Those that choose the /dev/shm folder hold either way.
        if (!DiskIsDisk && !Row.InMemory)
            continue; // the test's folder is itself in memory: nothing to refuse
        const auto Place = haw::cli::ChooseScratchPlace(Row.Memory, Row.OnDisk, Row.AllowDisk, Why);
        // ASSERT, because the lines below read both optionals on the strength of their agreeing.
        ASSERT_EQ(Place.has_value(), Row.Chosen.has_value()) << Why;
        if (Place) {
            EXPECT_EQ(Place->Folder, *Row.Chosen);
            EXPECT_EQ(Place->InMemory, Row.InMemory);
        } else {
            // A refusal has to come with a reason that can be shown to the user.
            EXPECT_FALSE(Why.empty());
        }
    }
}

TEST(HawEdit, EditorWords) {
    // Split is true where quotes, backslashes and spaces are enough to cut the value into words.
    // It is false where a shell would have to act on it: variables, assignments, operators,
    // patterns, a leading tilde, or a quote left open.
    struct {
        const char* Value;
        bool Split;
        std::vector<std::string> Words;
    } Rows[] = {
        {"vim", true, {"vim"}},
        {"  code   --wait ", true, {"code", "--wait"}},
        {"vim -c 'set tw=72' -c \"normal \\\"ay\"",
         true,
         {"vim", "-c", "set tw=72", "-c", "normal \"ay"}},
        {"/opt/my\\ editor/bin/ed", true, {"/opt/my editor/bin/ed"}},
        {"emacsclient -t -a ''", true, {"emacsclient", "-t", "-a", ""}},
        {"$HOME/bin/ed", false, {}},
        {"vim \"$FLAGS\"", false, {}},
        {"FOO=1 vim", false, {}},
        {"vim; rm x", false, {}},
        {"vim | cat", false, {}},
        {"~/bin/ed", false, {}},
        {"vim 'unclosed", false, {}},
        {"vim `x`", false, {}},
        {"vim *.txt", false, {}},
    };
    for (const auto& Row : Rows) {
        SCOPED_TRACE(Row.Value);
        std::vector<std::string> Words;
        // For a value that is refused the words are not compared, so a caller should not count on
        // what the vector holds then.
        EXPECT_EQ(haw::cli::SplitEditorWords(Row.Value, Words), Row.Split);
        if (Row.Split) {
            EXPECT_EQ(Words, Row.Words);
        }
    }
    // The kind comes from the text the program prints for --version and not from its file name, so
    // a vim called as editor is still recognised.
    EXPECT_EQ(haw::cli::EditorKindFromVersion("VIM - Vi IMproved 9.0 (2022 Jun 28)"),
              haw::cli::TEditorKind::ekVim);
    EXPECT_EQ(haw::cli::EditorKindFromVersion("NVIM v0.7.2"), haw::cli::TEditorKind::ekNeovim);
    EXPECT_EQ(haw::cli::EditorKindFromVersion("GNU nano, version 7.2"),
              haw::cli::TEditorKind::ekOther);
}

TEST(HawEdit, CommandLine) {
    // Covers options that edit accepts, a missing, doubled or standard input, options that belong
    // to other commands, and --allow-disk given to a command other than edit.
    struct {
        std::vector<std::string> Args;
        std::string Error; // empty: parses
    } Rows[] = {
        {{"edit", "n.haw"}, ""},
        {{"edit", "--allow-disk", "--cipher", "aes-256-gcm", "--phrase-fd", "3", "n.haw"}, ""},
        {{"edit"}, "no FILE given"},
        {{"edit", "-"}, "not standard input"},
        {{"edit", "a", "b"}, "more than one input"},
        {{"edit", "-o", "x", "n.haw"}, "is not used by 'edit'"},
        {{"edit", "--scramble", "n.haw"}, "is not used by 'edit'"},
        {{"seal", "--allow-disk"}, "is not used by 'seal'"},
    };
    for (const auto& Row : Rows) {
        haw::cli::TCliOptions Options;
        std::string Error;
        const bool Parsed = haw::cli::ParseArguments(Row.Args, Options, Error);
        EXPECT_EQ(Parsed, Row.Error.empty()) << Error;
        EXPECT_TRUE(Contains(Error, Row.Error)) << Error;
        // The rows that parse share the file name n.haw; a new one has to use it as well or the
        // check on Input fails.
        if (Parsed) {
            EXPECT_EQ(Options.Command, haw::cli::TCommand::cmEdit);
            EXPECT_EQ(Options.Input, "n.haw");
        }
    }
}

} // namespace
