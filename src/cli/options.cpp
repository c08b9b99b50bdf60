/*
 * Turns haw's arguments into TCliOptions, or into one error message, and holds the tables and help
 * texts that go with them. ParseArguments runs a TParser once: ParseGlobal reads up to the
 * command's name, ParseCommandArgs takes options and inputs in any order, and Check then compares
 * options with each other. OptionSpecs, EditOptions and CommandNames decide what is accepted, and
 * OptionForms gives the option rules to callers. Parsing stops at the first fault, with its
 * message in Error, and opens no file and checks no descriptor.
 */
#include "cli/options.h"

#include "common/version.h"

#include <algorithm>
#include <array>
#include <string_view>
#include <utility>

namespace haw::cli {

namespace {

// The values index TParser's FSeen, which has one place for each row of OptionSpecs. They must
// therefore run from 0 without gaps, with one row for each; the order of the rows is free, as the
// Id is read from the row.
enum class TOptionId {
    oiHelp,
    oiCipher,
    oiScramble,
    oiPhraseFile,
    oiPhraseFd,
    oiOutput,
    oiArmor,
    oiWords,
    oiQuiet,
    oiJson,
    oiAllowDisk,
    oiRate,
};

// The rows are filled by position, so the order of the five flags matters: --json has false,
// false, true, false, true after TakesValue, which allows inspect and phrase. haw edit has no flag
// here; Accepts looks it up in EditOptions.
struct TOptionSpec {
    TOptionId Id;
    std::string_view Long;
    char Short; // 0: none
    bool TakesValue;
    bool Seal, Open, Inspect, Ciphers, Phrase; // commands that accept it
};

// A new row needs a larger count: too many rows do not compile, while too few leave a row of zeros
// that OptionForms would list as '--'. --allow-disk has no flag set, as EditOptions is what admits
// it.
constexpr std::array<TOptionSpec, 12> OptionSpecs{{
    {TOptionId::oiHelp, "help", 'h', false, true, true, true, true, true},
    {TOptionId::oiCipher, "cipher", 0, true, true, false, false, false, false},
    {TOptionId::oiScramble, "scramble", 0, false, true, false, false, false, false},
    // haw phrase takes a phrase to judge with --rate only.
    {TOptionId::oiPhraseFile, "phrase-file", 0, true, true, true, false, false, true},
    {TOptionId::oiPhraseFd, "phrase-fd", 0, true, true, true, false, false, true},
    {TOptionId::oiOutput, "output", 'o', true, true, true, false, false, false},
    // Notes are always ASCII; taken and ignored for the hands used to asking for it.
    {TOptionId::oiArmor, "armor", 'a', false, true, false, false, false, false},
    {TOptionId::oiWords, "words", 0, true, false, false, false, false, true},
    {TOptionId::oiQuiet, "quiet", 'q', false, true, false, false, false, true},
    {TOptionId::oiJson, "json", 0, false, false, false, true, false, true},
    {TOptionId::oiAllowDisk, "allow-disk", 0, false, false, false, false, false, false},
    {TOptionId::oiRate, "rate", 0, false, false, false, false, false, true},
}};

// haw edit opens a note as open does and seals a new one as seal does: it takes their phrase
// sources and seal's cipher, and one option of its own.
constexpr TOptionId EditOptions[] = {TOptionId::oiHelp, TOptionId::oiCipher,
                                     TOptionId::oiPhraseFile, TOptionId::oiPhraseFd,
                                     TOptionId::oiAllowDisk};

// What users of other encrypting tools type first, and what haw calls it.
struct TPeerHint {
    std::string_view Typed;
    std::string_view Hint;
};
// The entries of one letter, like those with two dashes, are reached when FindOption knows no such
// option: after a command, '-p1' is looked up as '-p' and gets its hint. The longer ones with a
// single dash are caught before that by IsSingleDashWord or IsPeerHint.
constexpr TPeerHint PeerHints[] = {
    {"--passphrase-file", "did you mean '--phrase-file FILE'?"},
    {"--passphrase-fd", "did you mean '--phrase-fd N'?"},
    {"--passphrase", "did you mean '--phrase-file FILE'?"},
    {"-p", "did you mean '--phrase-file FILE'?"},
    {"-pass", "did you mean '--phrase-file FILE' or '--phrase-fd N'?"},
    {"-c", "did you mean 'haw seal'?"},
    {"--symmetric", "did you mean 'haw seal'?"},
    {"-e", "did you mean 'haw seal'?"},
    {"--encrypt", "did you mean 'haw seal'?"},
    {"-d", "did you mean 'haw open'?"},
    {"--decrypt", "did you mean 'haw open'?"},
    {"-in", "give the input file as the last argument"},
    {"-out", "did you mean '-o OUT'?"},
    {"-output", "did you mean '-o OUT'?"},
    {"-k", "did you mean '--phrase-file FILE'? A phrase is never taken from the command line"},
    {"-aes-256-cbc", "did you mean '--cipher aes-256-cbc-hmac'?"},
    {"-aes-256-gcm", "did you mean '--cipher aes-256-gcm'?"},
    {"-chacha20-poly1305", "did you mean '--cipher chacha20-poly1305'?"},
    {"-chacha20", "did you mean '--cipher chacha20-poly1305'?"},
    {"-pbkdf2", "keys always come from PBKDF2-HMAC-SHA256 with 600,000 iterations; leave it out"},
    {"-iter", "keys always come from PBKDF2-HMAC-SHA256 with 600,000 iterations; leave it out"},
    {"--length", "did you mean 'haw phrase --words N'?"},
    {"--generate", "did you mean 'haw phrase'?"},
};

// Commands of other encrypting tools, and what haw calls them.
constexpr TPeerHint CommandHints[] = {
    {"enc", "did you mean 'haw seal' or 'haw open'?"},
    {"encrypt", "did you mean 'haw seal'?"},
    {"decrypt", "did you mean 'haw open'?"},
    {"dec", "did you mean 'haw open'?"},
};

// "unknown <What> '<Typed>'", and from Hints what was probably meant.
template <std::size_t N>
std::string Unknown(std::string_view What, std::string_view Typed, const TPeerHint (&Hints)[N],
                    bool& Hinted) {
    std::string Message = "unknown ";
    Message.append(What).append(" '").append(Typed).push_back('\'');
    Hinted = false;
    for (const TPeerHint& H : Hints)
        if (H.Typed == Typed) {
            Message.append("; ").append(H.Hint);
            Hinted = true;
            break;
        }
    return Message;
}

std::string UnknownCommand(std::string_view Typed) {
    bool Hinted = false;
    return Unknown("command", Typed, CommandHints, Hinted);
}

std::string UnknownOption(std::string_view Typed) {
    bool Hinted = false;
    std::string Message = Unknown("option", Typed, PeerHints, Hinted);
    if (Hinted)
        return Message;
    // "-cipher x" would be '-c' with the value "ipher": long names take two dashes.
    if (Typed.size() > 2 && Typed[0] == '-' && Typed[1] != '-') {
        // Typed still has its one dash, and the text before it adds the second: '-cipher' gives
        // '--cipher' in the message.
        Message += "; long options take two dashes: '-";
        Message.append(Typed).push_back('\'');
    }
    return Message;
}

// A single dash before a word ("-out", "-cipher"), as some tools write long options.
bool IsSingleDashWord(std::string_view Arg) noexcept {
    if (Arg.size() < 3 || Arg[0] != '-' || Arg[1] == '-')
        return false;
    // Cut before '=', as the length is its position less the leading dash: in '-out=x' it stands
    // at 4, so three characters, 'out', are taken.
    const std::string_view Word = Arg.substr(
        1, Arg.find('=') == std::string_view::npos ? std::string_view::npos : Arg.find('=') - 1);
    // A digit, dot or slash means a value joined to a short option: '-o./x' is -o with './x'. A
    // joined value of letters alone is taken for a word, so '-ofile' is refused and needs a space.
    for (const char C : Word)
        if (!((C >= 'a' && C <= 'z') || (C >= 'A' && C <= 'Z') || C == '-'))
            return false;
    // '-o=x' leaves one letter and is not a word; ParseOption then reads it as -o with the value
    // '=x'.
    return Word.size() >= 2;
}

// "-aes-256-cbc" is no bundle of short options: the peers' habit it shows gets its hint.
bool IsPeerHint(std::string_view Arg) noexcept {
    // The length is tested before the second character is looked at, and keeps '-p' and '-c' out,
    // so that a short option with a joined value is still split. '-aes-256-cbc' fails
    // IsSingleDashWord for its digits and is caught here.
    for (const TPeerHint& H : PeerHints)
        if (H.Typed.size() > 2 && H.Typed[1] != '-' && H.Typed == Arg.substr(0, Arg.find('=')))
            return true;
    return false;
}

bool Accepts(const TOptionSpec& Def, TCommand Command) noexcept {
    switch (Command) {
    case TCommand::cmSeal:
        return Def.Seal;
    case TCommand::cmOpen:
        return Def.Open;
    case TCommand::cmInspect:
        return Def.Inspect;
    case TCommand::cmCiphers:
        return Def.Ciphers;
    case TCommand::cmPhrase:
        return Def.Phrase;
    case TCommand::cmEdit:
        return std::find(std::begin(EditOptions), std::end(EditOptions), Def.Id) !=
               std::end(EditOptions);
    case TCommand::cmNone:
        break;
    }
    return false;
}

} // namespace

// The commands a user can name, without cmNone. A new one belongs here, in CommandNames and in
// Accepts; missing from Accepts, it would take no options, not even --help.
std::vector<TCommand> Commands() {
    return {TCommand::cmSeal,    TCommand::cmOpen,   TCommand::cmInspect,
            TCommand::cmCiphers, TCommand::cmPhrase, TCommand::cmEdit};
}

std::vector<TOptionForm> OptionForms() {
    std::vector<TOptionForm> Forms;
    for (const TOptionSpec& Def : OptionSpecs) {
        TOptionForm Form{"--" + std::string(Def.Long),
                         Def.Short,
                         Def.TakesValue,
                         Def.Id == TOptionId::oiArmor,
                         {}};
        // Filled through Accepts, the test the parser makes, so the list cannot differ from what a
        // command takes.
        for (const TCommand Command : Commands())
            if (Accepts(Def, Command))
                Form.Commands.push_back(Command);
        Forms.push_back(std::move(Form));
    }
    return Forms;
}

namespace {

std::string Quoted(std::string_view S) {
    std::string Result = "'";
    Result.append(S).push_back('\'');
    return Result;
}

// Each command and its name, for both ways of looking one up.
constexpr std::array<std::pair<TCommand, const char*>, 6> CommandNames{{
    {TCommand::cmSeal, "seal"},
    {TCommand::cmOpen, "open"},
    {TCommand::cmInspect, "inspect"},
    {TCommand::cmCiphers, "ciphers"},
    {TCommand::cmPhrase, "phrase"},
    {TCommand::cmEdit, "edit"},
}};

// Matches the whole name with its case: 'seal' is known, 'Seal' and 'sea' are not. cmNone stands
// for an unknown name, which the callers turn into an error.
TCommand CommandFromName(std::string_view Name) noexcept {
    for (const auto& [Command, Text] : CommandNames)
        if (Name == Text)
            return Command;
    return TCommand::cmNone;
}

// A small count: decimal digits only, at most MaxDigits of them, so "3x", "-1" or "1e9" is never
// taken for something else.
bool ParseDigits(std::string_view Text, std::size_t MaxDigits, int& Value) noexcept {
    // The length limit is what prevents overflow: nine digits reach 999,999,999, which fits a
    // 32-bit int, while ten may not. MaxDigits must not go above 9. Leading zeros count as digits,
    // so '007' gives 7.
    if (Text.empty() || Text.size() > MaxDigits)
        return false;
    int Result = 0;
    for (const char C : Text) {
        if (C < '0' || C > '9')
            return false;
        Result = Result * 10 + (C - '0');
    }
    Value = Result;
    return true;
}

bool ParseWordCount(std::string_view Text, int& Words) noexcept {
    // Four digits let through counts beyond the limits, so that Check can name the limit that was
    // missed; '12345' is refused as no number of words.
    return ParseDigits(Text, 4, Words);
}

class TParser {
public:
    // Keeps references, so the arguments must outlive the parser. Serves one Run: FNext and FSeen
    // are not reset by it.
    TParser(const std::vector<std::string>& Args, TCliOptions& Options, std::string& Error)
        : FArgs(Args), FOptions(Options), FError(Error) {}

    bool Run() {
        // Options start from their defaults whatever the caller had in them. After a failure they
        // hold what was read up to that point and must not be used.
        FOptions = TCliOptions{};
        FError.clear();
        if (!ParseGlobal())
            return false;
        // ParseGlobal succeeds without a command when help or the version was asked for; nothing
        // is left to parse then.
        if (FOptions.Command == TCommand::cmNone)
            return true;
        if (!ParseCommandArgs())
            return false;
        // A request for help skips Check, so 'haw edit --help' works without a FILE. Faults found
        // while parsing, such as an unknown option, still win over help.
        return FOptions.Help || Check();
    }

private:
    const std::vector<std::string>& FArgs;
    TCliOptions& FOptions;
    std::string& FError;
    std::size_t FNext = 0;
    // Marks options by TOptionId, to refuse a second one and to let Check tell a given option from
    // its default.
    std::array<bool, OptionSpecs.size()> FSeen{};
    std::string FPhraseFd;
    std::string FWords;
    // Needed beside FOptions.Input, which is empty both for '-' and when no input was given.
    bool FSeenInput = false;
    std::string FInputShown;

    bool Fail(std::string Message) {
        FError = std::move(Message);
        return false;
    }

    bool ParseGlobal() {
        while (FNext < FArgs.size()) {
            const std::string& A = FArgs[FNext];
            if (A == "--help" || A == "-h") {
                FOptions.Help = true;
                ++FNext;
                continue;
            }
            if (A == "--version" || A == "-V") {
                FOptions.Version = true;
                ++FNext;
                continue;
            }
            if (A.size() > 1 && A[0] == '-')
                return Fail(UnknownOption(A));
            break;
        }
        if (FNext == FArgs.size()) {
            if (FOptions.Help || FOptions.Version)
                return true;
            return Fail("no command given");
        }
        const std::string& Name = FArgs[FNext++];
        // 'haw help seal' ends in the same state as 'haw seal --help'; 'haw help' alone leaves
        // cmNone, for the general help.
        if (Name == "help") {
            FOptions.Help = true;
            if (FNext == FArgs.size())
                return true;
            FOptions.Command = CommandFromName(FArgs[FNext]);
            if (FOptions.Command == TCommand::cmNone)
                return Fail(UnknownCommand(FArgs[FNext]));
            if (FNext + 1 != FArgs.size())
                return Fail("unexpected argument " + Quoted(FArgs[FNext + 1]));
            // FNext still points at the command's name; ParseCommandArgs would otherwise take it
            // for an input.
            FNext = FArgs.size();
            return true;
        }
        FOptions.Command = CommandFromName(Name);
        if (FOptions.Command == TCommand::cmNone)
            return Fail(UnknownCommand(Name));
        return true;
    }

    const TOptionSpec* FindOption(std::string_view Long, char Short) const noexcept {
        for (const TOptionSpec& Def : OptionSpecs) {
            // Callers give either a long name or a letter and leave the other empty or 0. Both
            // guards matter: without the second, a long name would match the first row that has no
            // letter.
            if ((!Long.empty() && Def.Long == Long) || (Short != 0 && Def.Short == Short))
                return &Def;
        }
        return nullptr;
    }

    bool ParseCommandArgs() {
        bool OptionsEnded = false;
        while (FNext < FArgs.size()) {
            const std::string& A = FArgs[FNext++];
            // The first '--' is dropped and ends the options, so 'haw open -- -a.haw' reads the
            // file '-a.haw'. A second one is an ordinary argument.
            if (!OptionsEnded && A == "--") {
                OptionsEnded = true;
                continue;
            }
            if (!OptionsEnded && A.size() > 1 && A[0] == '-') {
                if (!ParseOption(A))
                    return false;
                continue;
            }
            if (!AddPositional(A))
                return false;
        }
        return true;
    }

    // Finds the option, checks that the command takes it and that it is new, then gets its value
    // and stores it. Shown is the name without a value, for the messages. The caller has made sure
    // that a character follows the dash.
    bool ParseOption(const std::string& A) {
        std::string_view Shown = A;
        std::string_view Long;
        char Short = 0;
        // Unset differs from empty: '--output=' has an empty value and is refused for it, while
        // '--output' goes on to take the next argument.
        std::optional<std::string_view> Inline;
        if (A.starts_with("--")) {
            Long = std::string_view(A).substr(2);
            if (const auto Eq = Long.find('='); Eq != std::string_view::npos) {
                Inline = Long.substr(Eq + 1);
                Long = Long.substr(0, Eq);
                // Eq counts from after the two dashes, hence the 2: '--words=6' has Eq 5, Shown
                // '--words' and the value '6'.
                Shown = std::string_view(A).substr(0, Eq + 2);
            }
        } else if (IsSingleDashWord(A) || IsPeerHint(A)) {
            return Fail(UnknownOption(std::string_view(A).substr(0, A.find('='))));
        } else {
            Short = A[1];
            Shown = std::string_view(A).substr(0, 2);
            if (A.size() > 2)
                Inline = std::string_view(A).substr(2);
        }
        const TOptionSpec* Def = FindOption(Long, Short);
        if (Def == nullptr)
            return Fail(UnknownOption(Shown));
        if (!Accepts(*Def, FOptions.Command))
            return Fail("option " + Quoted(Shown) + " is not used by " +
                        Quoted(CommandName(FOptions.Command)));
        // Indexed by Id, not by spelling, so '-o a --output b' counts as the same option given
        // twice.
        auto& Seen = FSeen[static_cast<std::size_t>(Def->Id)];
        if (Seen)
            return Fail("option " + Quoted(Shown) + " given twice");
        Seen = true;

        std::string Value;
        if (Def->TakesValue) {
            if (Inline) {
                Value = *Inline;
            } else if (FNext < FArgs.size()) {
                // Taken as it stands, also with a dash in front: '-o -' means standard output, and
                // '--output --quiet' names a file '--quiet'.
                Value = FArgs[FNext++];
            } else {
                return Fail("option " + Quoted(Shown) + " needs a value");
            }
        } else if (Inline) {
            return Fail("option " + Quoted(Shown) + " takes no value");
        }

        switch (Def->Id) {
        case TOptionId::oiHelp:
            FOptions.Help = true;
            break;
        case TOptionId::oiCipher:
            FOptions.Cipher = Value;
            FOptions.CipherGiven = true;
            break;
        case TOptionId::oiScramble:
            FOptions.Scramble = true;
            break;
        case TOptionId::oiArmor:
            break;
        case TOptionId::oiPhraseFile:
            if (Value.empty())
                return Fail("option " + Quoted(Shown) + " needs a file name");
            FOptions.PhraseFile = Value;
            break;
        case TOptionId::oiPhraseFd:
            // The text waits for Check, which reads the number; until then -1 marks that the
            // option was given. With --help, Check does not run and the -1 stays.
            FPhraseFd = Value;
            FOptions.PhraseFd = -1;
            break;
        case TOptionId::oiOutput:
            if (Value.empty())
                return Fail("option " + Quoted(Shown) + " needs a file name");
            // An empty string stands for standard output, as TOutput reads it. That is why an
            // empty value is refused above: it would pass silently for '-'.
            FOptions.Output = Value == "-" ? std::string() : Value;
            break;
        case TOptionId::oiWords:
            FWords = Value;
            break;
        case TOptionId::oiQuiet:
            FOptions.Quiet = true;
            break;
        case TOptionId::oiJson:
            FOptions.Json = true;
            break;
        case TOptionId::oiAllowDisk:
            FOptions.AllowDisk = true;
            break;
        case TOptionId::oiRate:
            FOptions.Rate = true;
            break;
        }
        return true;
    }

    bool AddPositional(const std::string& A) {
        if (FOptions.Command == TCommand::cmCiphers || FOptions.Command == TCommand::cmPhrase)
            return Fail("unexpected argument " + Quoted(A));
        if (FSeenInput)
            return Fail("more than one input: " + Quoted(FInputShown) + " and " + Quoted(A));
        // Refused because an empty Input means standard input: a quoted shell variable that is not
        // set would otherwise make the command read from there.
        if (A.empty())
            return Fail("the input's file name is empty");
        if (FOptions.Command == TCommand::cmEdit && A == "-")
            return Fail("edit needs a FILE to write the note back to, not standard input");
        FSeenInput = true;
        // Kept as typed, since '-' is stored as an empty name below and could not be shown in the
        // message for a second input.
        FInputShown = A;
        FOptions.Input = A == "-" ? std::string() : A;
        return true;
    }

    [[nodiscard]] bool Given(TOptionId Id) const { return FSeen[static_cast<std::size_t>(Id)]; }

    // haw phrase makes a phrase, or with --rate judges one: each takes only its own options.
    bool CheckPhraseCommand() {
        if (FOptions.Command != TCommand::cmPhrase)
            return true;
        // The table accepts the options of both uses for haw phrase, so mixtures have to be
        // refused here. The messages give the long name also when -q was typed.
        if (FOptions.Rate) {
            for (const auto& [Id, Name] : {std::pair{TOptionId::oiWords, "--words"},
                                           std::pair{TOptionId::oiQuiet, "--quiet"}})
                if (Given(Id))
                    return Fail(std::string(Name) + " is for making a phrase, not for --rate");
            return true;
        }
        for (const auto& [Id, Name] : {std::pair{TOptionId::oiPhraseFile, "--phrase-file"},
                                       std::pair{TOptionId::oiPhraseFd, "--phrase-fd"},
                                       std::pair{TOptionId::oiJson, "--json"}})
            if (Given(Id))
                return Fail(std::string(Name) + " is used with 'haw phrase --rate'");
        return true;
    }

    bool Check() {
        // The range is checked after the number is read, giving a message of its own for a text
        // that is no number, for too few words and for too many.
        if (FSeen[static_cast<std::size_t>(TOptionId::oiWords)]) {
            if (!ParseWordCount(FWords, FOptions.Words))
                return Fail("--words needs a number of words, not " + Quoted(FWords));
            if (FOptions.Words < MinSuggestedWords)
                return Fail("--words " + FWords + " is too few: a phrase needs at least " +
                            std::to_string(MinSuggestedWords) + " words");
            if (FOptions.Words > MaxSuggestedWords)
                return Fail("--words " + FWords + " is too many: at most " +
                            std::to_string(MaxSuggestedWords) + " words");
        }
        // Set to -1 by ParseOption and replaced by the number here. '--phrase-fd 3x' fails at this
        // point.
        if (FOptions.PhraseFd) {
            int Fd = -1;
            if (!ParseDescriptor(FPhraseFd, Fd))
                return Fail("--phrase-fd needs a descriptor number, not " + Quoted(FPhraseFd));
            FOptions.PhraseFd = Fd;
            // haw phrase reads no input: standard input may carry the phrase.
            const bool ReadsInput = FOptions.Command != TCommand::cmPhrase;
            // Input is empty for '-' and for no input; FSeenInput picks the message that fits.
            // With '--phrase-fd 0 -', both the phrase and the input would have to come from
            // standard input.
            if (ReadsInput && Fd == 0 && FOptions.Input.empty() && FSeenInput)
                return Fail("--phrase-fd 0 reads the phrase from standard input, so standard "
                            "input cannot also carry the input; name a file as IN");
            if (ReadsInput && Fd == 0 && FOptions.Input.empty())
                return Fail("--phrase-fd 0 reads the phrase from standard input, so the input "
                            "must be named as IN");
        }
        if (FOptions.PhraseFile && FOptions.PhraseFd)
            return Fail("--phrase-file and --phrase-fd cannot be used together");
        if (FOptions.Scramble && (FOptions.PhraseFile || FOptions.PhraseFd))
            return Fail("--scramble seals without a phrase; it takes no phrase source");
        if (FOptions.Command == TCommand::cmEdit && !FSeenInput)
            return Fail("no FILE given: edit needs the note's file (a new one for a new note)");
        return CheckPhraseCommand();
    }
};

} // namespace

bool ParseDescriptor(std::string_view Text, int& Fd) noexcept {
    return ParseDigits(Text, 9, Fd);
}

std::optional<int> DescriptorOfPath(std::string_view Path) noexcept {
    if (Path == "/dev/stdin")
        return 0;
    if (Path == "/dev/stdout")
        return 1;
    if (Path == "/dev/stderr")
        return 2;
    // Goes by the spelling alone and does not look at the file system: '/dev/fd/7' gives 7, while
    // '/dev/fd/', '/dev/fd/7/x' and a link elsewhere that leads to /dev/stdout give nothing.
    for (const std::string_view Folder : {"/dev/fd/", "/proc/self/fd/"}) {
        int Fd = -1;
        if (Path.starts_with(Folder) && ParseDescriptor(Path.substr(Folder.size()), Fd))
            return Fd;
    }
    return std::nullopt;
}

bool ParseArguments(const std::vector<std::string>& Args, TCliOptions& Options,
                    std::string& Error) {
    return TParser(Args, Options, Error).Run();
}

// Never null: cmNone, which has no row in CommandNames, gives an empty string.
const char* CommandName(TCommand Command) noexcept {
    for (const auto& [Known, Text] : CommandNames)
        if (Known == Command)
            return Text;
    return "";
}

std::string VersionText() {
    return "haw (Hush-And-Write) " + std::string(HawVersion) + "\n";
}

// cmNone gives the general help. The lists of options are written out by hand, so a change to
// OptionSpecs or EditOptions needs one here as well.
std::string HelpText(TCommand Command) {
    static constexpr std::string_view PhraseHelp =
        "Phrase source (never the command line or the environment):\n"
        "  --phrase-file PATH  the first line of PATH, without its line break\n"
        "  --phrase-fd N       the first line read from descriptor N\n"
        "  (neither)           asked on the terminal without echo\n";
    std::string Text;
    switch (Command) {
    case TCommand::cmNone:
        Text = "Usage: haw COMMAND [OPTIONS] [IN]\n"
               "Seal text into Hush-And-Write notes and open them again.\n"
               "\n"
               "Commands:\n"
               "  seal     seal the bytes of IN (or standard input) into a note\n"
               "  open     open a note, also one inside an e-mail, and write what was sealed\n"
               "  inspect  describe a text: size, note or not, format, cipher, key derivation\n"
               "  ciphers  list the ciphers this machine provides\n"
               "  phrase   suggest a phrase of random words\n"
               "  edit     edit a note's text in your own editor and seal it again\n"
               "\n"
               "Options:\n"
               "  -h, --help     show help (haw COMMAND --help for a command)\n"
               "  -V, --version  show the version\n"
               "\n"
               "Exit status: 0 success, 1 the command failed, 2 usage error, 3 input/output\n"
               "error, 4 not a readable note, 5 wrong phrase or altered note.\n";
        break;
    case TCommand::cmSeal:
        Text = "Usage: haw seal [--cipher ID] [--scramble | PHRASE SOURCE] [-o OUT] [-q] [IN]\n"
               "Seal the bytes of IN (standard input when IN is missing or -) into a note,\n"
               "written to OUT (standard output when -o is missing or -).\n"
               "\n"
               "  --cipher ID    cipher identifier (default " +
               std::string(DefaultCipher) +
               "; see haw ciphers)\n"
               "  --scramble     seal without a phrase: anyone with the program can read it\n"
               "  -o, --output OUT  write the note to OUT (replaced atomically)\n"
               "  -q, --quiet    no warning for a phrase that is quickly guessed\n"
               "\n";
        Text += PhraseHelp;
        Text += "On the terminal the phrase is asked twice. A phrase an attacker with 100\n"
                "GPUs would guess within a day gets a warning on standard error.\n";
        break;
    case TCommand::cmOpen:
        Text = "Usage: haw open [PHRASE SOURCE] [-o OUT] [IN]\n"
               "Open the note in IN (standard input when IN is missing or -) and write the\n"
               "exact bytes that were sealed to OUT (standard output when -o is missing or -).\n"
               "The note may stand inside a larger text, with lines before and after it and\n"
               "quote markers (\"> \") in front of its lines. A scrambled note needs no phrase.\n"
               "\n"
               "  -o, --output OUT  write to OUT (replaced atomically)\n"
               "\n";
        Text += PhraseHelp;
        break;
    case TCommand::cmInspect:
        Text = "Usage: haw inspect [--json] [IN]\n"
               "Describe the text in IN (standard input when IN is missing or -) as the\n"
               "editor's Text Properties do, without asking for a phrase. For a text that is\n"
               "not a readable note, also print why. Exit status 0 for a readable note, 4\n"
               "otherwise.\n"
               "\n"
               "  --json         the same facts as one JSON object on one line (see haw(1))\n";
        break;
    case TCommand::cmCiphers:
        Text = "Usage: haw ciphers\n"
               "List the identifiers and names of the ciphers this machine provides.\n";
        break;
    case TCommand::cmPhrase:
        // The limits come from the constants Check uses. The 77.5 bits are fixed text and stand
        // for six words, at log2(7,776) or about 12.92 bits each, so they have to follow a change
        // of DefaultSuggestedWords.
        Text = "Usage: haw phrase [--words N] [--quiet]\n"
               "       haw phrase --rate [--phrase-file PATH | --phrase-fd N] [--json]\n"
               "Write a phrase of random words from the EFF large word list (7,776 words) to\n"
               "standard output, and its entropy to standard error. With --rate, judge a\n"
               "phrase instead, as seal and the editor judge it, and write the verdict.\n"
               "\n"
               "  --words N      how many words: " +
               std::to_string(MinSuggestedWords) + " to " + std::to_string(MaxSuggestedWords) +
               " (default " + std::to_string(DefaultSuggestedWords) +
               ", about 77.5 bits)\n"
               "  -q, --quiet    leave out the entropy line\n"
               "  --rate         read a phrase as seal does (typed without echo when no source\n"
               "                 is given) and write its verdict line\n"
               "  --json         with --rate: class, bits, guesses and seconds as JSON\n";
        break;
    case TCommand::cmEdit:
        Text = "Usage: haw edit [PHRASE SOURCE] [--cipher ID] [--allow-disk] FILE\n"
               "Open the note in FILE, let $VISUAL or $EDITOR (else editor, else vi) edit its\n"
               "text, and seal the text again into FILE with the same phrase, cipher and salt.\n"
               "The phrase is asked once. The text waits in a private folder in\n"
               "$XDG_RUNTIME_DIR or /dev/shm, held in memory, and is removed at the end.\n"
               "A FILE that does not exist starts an empty note with a new phrase.\n"
               "\n"
               "  --cipher ID    cipher of a new note (default " +
               std::string(DefaultCipher) +
               ");\n"
               "                 an existing note keeps its own\n"
               "  --allow-disk   without a memory file system, put the text in $TMPDIR or /tmp\n"
               "\n";
        Text += PhraseHelp;
        Text += "An editor exit status other than 0 or an unchanged text writes nothing. When\n"
                "FILE changed meanwhile, the note goes to FILE.new beside it (status 1).\n";
        break;
    }
    return Text;
}

} // namespace haw::cli
