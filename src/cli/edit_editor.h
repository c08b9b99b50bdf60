// The editor haw edit hands the text to: which one, how vim and Neovim are told to keep the text
// to themselves, running it on haw's terminal, and the signals that end haw meanwhile.
#pragma once

#include <optional>
#include <string>
#include <string_view>
#include <sys/types.h>
#include <vector>

namespace haw::cli {

enum class TEditorKind { ekOther, ekVim, ekNeovim };

// Value split into words as the shell splits it, when it holds nothing but words, blanks, quotes
// and backslashes; false when the shell would do more with it (expand, redirect, glob, assign),
// and then it is run by sh with the file as a positional parameter.
[[nodiscard]] bool SplitEditorWords(std::string_view Value, std::vector<std::string>& Words);

// What the first line of a program's --version says it is.
[[nodiscard]] TEditorKind EditorKindFromVersion(std::string_view FirstLine) noexcept;

// The arguments that keep vim and Neovim from writing a swap file, a backup, an undo file and
// their viminfo or ShaDa history, where the text would outlive the edit. A user's vimrc cannot
// undo them: -c runs after it, before anything is written.
[[nodiscard]] std::vector<std::string> PrivateEditorArgs(TEditorKind Kind);

struct TEditorCommand {
    std::string Shown;             // the command as the user gave it, for messages
    std::vector<std::string> Argv; // the program and its words, without the file
    // The words of sh -c: the file and PrivateEditorArgs follow as its positional parameters.
    bool ThroughShell = false;
    TEditorKind Kind = TEditorKind::ekOther;
    // False when the program could not be run at all (its words were split, so it is known).
    bool Found = true;
};

// $VISUAL, else $EDITOR (when not empty), else editor when PATH has it, else vi; asked with
// --version what it is, without a terminal and for a few seconds at most.
[[nodiscard]] TEditorCommand FindEditor();

struct TEditorRun {
    bool Started = false;
    int Error = 0;       // errno when it could not be started
    int ExitStatus = -1; // when it exited
    int Signal = 0;      // when a signal ended it
    double Seconds = 0;  // how long it ran
};

// Runs the editor with File as its last argument, on haw's terminal (the controlling terminal in
// place of a standard input or output that is not one), and waits for it to end.
[[nodiscard]] TEditorRun RunEditor(const TEditorCommand& Editor, const std::string& File);

// The signals that end a process by default, caught while the text is out of memory so that haw
// can remove it first: they end the editor too (SIGTERM for most, SIGHUP as itself), and haw once
// the editor has ended. SIGINT and SIGQUIT come from the terminal and reach the editor as well,
// which decides: while it runs haw passes them over. Signals ignored when haw started stay
// ignored. One watch at a time.
class TEndingSignals {
public:
    TEndingSignals();
    TEndingSignals(const TEndingSignals&) = delete;
    TEndingSignals& operator=(const TEndingSignals&) = delete;
    ~TEndingSignals(); // puts the earlier actions back

    // The first signal caught, 0 for none.
    [[nodiscard]] static int Caught() noexcept;
};

// Ends the process by Sig as its default action does.
[[noreturn]] void EndBySignal(int Sig) noexcept;

} // namespace haw::cli
