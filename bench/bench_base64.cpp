// Base64 on each path the CPU has (scalar, SSSE3, AVX2), side by side: encoding as `haw seal`
// writes a body (lines of 64 and CR LF) and unbroken, and decoding both layouts as the readers do,
// then a table of medians with each path's speed-up over the scalar code.
//
//   base64_bench [--mib=N] [Google Benchmark flags]   N MiB of random bytes (64 by default)
#include "notes/base64_simd.h"

#include <algorithm>
#include <benchmark/benchmark.h>
#include <cstdio>
#include <cstdlib>
#include <map>
#include <random>
#include <string>
#include <string_view>
#include <vector>

namespace {

using haw::detail::TBase64Path;

constexpr TBase64Path Paths[] = {TBase64Path::bpScalar, TBase64Path::bpSsse3, TBase64Path::bpAvx2};

const char* PathName(TBase64Path Path) {
    switch (Path) {
    case TBase64Path::bpScalar:
        return "scalar";
    case TBase64Path::bpSsse3:
        return "ssse3";
    case TBase64Path::bpAvx2:
        return "avx2";
    }
    return "?";
}

enum class TKind : std::uint8_t { kEncode, kDecode, kEncodePieces, kDecodeSteps };

// Name doubles as the key under which results are stored and looked up, so it has to be unique.
// Width is the line length, 0 for no breaks, and must be a key of TData::Text, since Run reads
// that map with at(), which throws on any other.
struct TCase {
    const char* Name;
    TKind Kind;
    std::int32_t Width;
};

// The whole input at once, and as the program's streams take it: `haw seal` encodes pieces of
// 192 KiB into one reused buffer, `haw open` decodes its program-made lines in steps of 64 KiB
// into a buffer it empties at 1 MiB. The pieces stay in the cache, which the whole input does not.
constexpr std::size_t SealPiece = std::size_t{192} << 10;
// A line of 64 with its CR LF is 66 characters, so 65536 characters hold 992 lines and 64
// characters over: a step from a line's start ends inside a line.
constexpr std::size_t OpenStep = std::size_t{64} << 10;
constexpr std::size_t OpenFlush = std::size_t{1} << 20;

constexpr TCase Cases[] = {
    {"encode, lines of 64", TKind::kEncode, 64},
    {"encode, unbroken", TKind::kEncode, 0},
    {"encode, 192 KiB pieces", TKind::kEncodePieces, 64},
    {"decode, lines of 64", TKind::kDecode, 64},
    {"decode, unbroken", TKind::kDecode, 0},
    {"decode, 64 KiB steps", TKind::kDecodeSteps, 64},
};

// The inputs and the outputs, filled once, so no row pays for faulting in fresh pages.
struct TData {
    std::vector<std::uint8_t> Bytes;
    // Base64 of Bytes, keyed by line width: 0 and 64.
    std::map<std::int32_t, std::string> Text;
    std::string EncodeOut;
    std::vector<std::uint8_t> DecodeOut;
};

TData MakeData(std::size_t Size) {
    TData D;
    D.Bytes.resize(Size);
    // The fixed seed gives the same bytes on every run, so figures from separate runs compare.
    std::mt19937_64 Gen(1);
    for (auto& B : D.Bytes)
        B = static_cast<std::uint8_t>(Gen());
    for (const std::int32_t Width : {0, 64}) {
        std::string& T = D.Text[Width];
        T.resize(haw::Base64EncodedLength(Size, Width));
        // The text comes from the scalar code whatever path is timed later, so all paths decode
        // identical input.
        haw::detail::Base64EncodeIntoWith(TBase64Path::bpScalar, D.Bytes, Width, T.data());
    }
    // Sized for lines of 64, the longer layout because of its breaks, so unbroken output fits as
    // well.
    D.EncodeOut.assign(haw::Base64EncodedLength(Size, 64), '\0');
    D.DecodeOut.assign(haw::Base64DecodedMaxLength(D.Text[0].size()), 0);
    return D;
}

// Each piece overwrites the one before at Out. The result is the end of the last piece, not a
// total, and gives the caller a value to keep alive.
char* EncodePieces(TBase64Path Path, const TData& D, char* Out) {
    char* End = Out;
    for (std::size_t At = 0; At < D.Bytes.size(); At += SealPiece) {
        // A full piece is 196608 bytes, or 4096 lines of 48 bytes, so only the last can need
        // padding. For 64 MiB that makes 341 full pieces and one of 64 KiB.
        const std::size_t N = std::min(SealPiece, D.Bytes.size() - At);
        End = haw::detail::Base64EncodeIntoWith(Path, {D.Bytes.data() + At, N}, 64, Out);
    }
    return End;
}

// The bytes decoded in all.
std::size_t DecodeSteps(TBase64Path Path, std::string_view Text, std::uint8_t* Out) {
    using haw::detail::TBase64DecoderWith;
    // One decoder serves the whole text, because it carries its state from step to step until
    // Finish.
    haw::TBase64Decoder Decoder;
    std::size_t Total = 0;
    // Held is the write offset in Out and goes back to 0; Total only grows. Held never exceeds
    // Total, so writes stay within a buffer sized for the whole text.
    std::size_t Held = 0;
    std::size_t Written = 0;
    while (!Text.empty()) {
        const std::size_t Taken = TBase64DecoderWith::AddWholeLines(
            Path, Decoder, Text.substr(0, OpenStep), Out + Held, Written);
        // When the whole-line call takes nothing, the general decoder gets all the remaining text,
        // not just this step. Clearing Text then ends the loop, and remove_prefix(0) does nothing.
        if (Taken == 0) {
            if (!TBase64DecoderWith::Add(Path, Decoder, Text, Out + Held, Written))
                return 0;
            Text = {};
        }
        Text.remove_prefix(Taken);
        Held += Written;
        Total += Written;
        // The limit is tested after a step, so Held can pass it. With 992 lines a step, or 47616
        // bytes, the 23rd step reaches 1095168 and the next one writes at the start again.
        if (Held >= OpenFlush)
            Held = 0;
    }
    return Decoder.Finish(Out + Held, Written) ? Total + Written : 0;
}

void Run(benchmark::State& State, TData& D, const TCase& C, TBase64Path Path) {
    // A skipped run carries an error, so TCollector stores nothing for it and PrintTable finds a
    // median of 0.
    if (!haw::detail::Base64PathAvailable(Path)) {
        State.SkipWithError("this CPU lacks the instructions");
        return;
    }
    for (auto _ : State) {
        // Encoding leaves this value alone and so passes the check below; decoding replaces it
        // with its own count, or 0 on failure.
        std::size_t Written = D.Bytes.size();
        switch (C.Kind) {
        case TKind::kEncode:
            benchmark::DoNotOptimize(
                haw::detail::Base64EncodeIntoWith(Path, D.Bytes, C.Width, D.EncodeOut.data()));
            break;
        case TKind::kEncodePieces:
            benchmark::DoNotOptimize(EncodePieces(Path, D, D.EncodeOut.data()));
            break;
        case TKind::kDecode:
            if (!haw::detail::Base64DecodeIntoWith(Path, D.Text.at(C.Width), D.DecodeOut.data(),
                                                   Written))
                Written = 0;
            break;
        case TKind::kDecodeSteps:
            Written = DecodeSteps(Path, D.Text.at(C.Width), D.DecodeOut.data());
            break;
        }
        if (Written != D.Bytes.size())
            State.SkipWithError("decoding failed");
        // Makes the compiler treat the output buffers as read, so it cannot drop the writes being
        // timed.
        benchmark::ClobberMemory();
    }
    State.SetBytesProcessed(static_cast<std::int64_t>(State.iterations() * D.Bytes.size()));
}

// Prints as the console reporter does and also keeps each aggregate, by row name and then
// statistic, for PrintTable to read after the run.
class TCollector : public benchmark::ConsoleReporter {
public:
    TCollector() : ConsoleReporter(OO_Tabular) {}
    void ReportRuns(const std::vector<Run>& Runs) override {
        // function_name is the name as registered, without the suffixes the library adds for
        // iterations and real time, so it matches RowName. Single repetitions and failed runs are
        // left out.
        for (const auto& R : Runs)
            if (R.run_type == Run::RT_Aggregate && !R.error_occurred)
                FStats[R.run_name.function_name][R.aggregate_name] = R.GetAdjustedRealTime();
        ConsoleReporter::ReportRuns(Runs);
    }
    // Returns 0 when the row or the statistic is missing, which PrintTable takes as no result.
    double Get(const std::string& Name, const std::string& Stat) const {
        const auto C = FStats.find(Name);
        if (C == FStats.end())
            return 0;
        const auto S = C->second.find(Stat);
        return S == C->second.end() ? 0 : S->second;
    }

private:
    std::map<std::string, std::map<std::string, double>> FStats;
};

// Registration and table lookup both build the name here, as in "encode, unbroken / ssse3"; they
// must agree or the row comes out empty.
std::string RowName(const TCase& C, TBase64Path Path) {
    return std::string(C.Name) + " / " + PathName(Path);
}

void PrintTable(const TCollector& Stats, std::size_t Size) {
    const double MiB = static_cast<double>(Size) / (1024.0 * 1024.0);
    std::printf("\n%.0f MiB of bytes%-16s %14s %10s %10s %11s\n", MiB, "", "median ms", "min ms",
                "MiB/s", "x scalar");
    for (const TCase& C : Cases) {
        const double Scalar = Stats.Get(RowName(C, TBase64Path::bpScalar), "median");
        for (const TBase64Path Path : Paths) {
            const std::string Name = RowName(C, Path);
            const double Median = Stats.Get(Name, "median");
            if (Median == 0) {
                std::printf("%-30s %14s\n", Name.c_str(), "not on this CPU");
                continue;
            }
            // Times are in milliseconds, hence the 1000. For 64 MiB, a median of 20 ms gives 3200
            // MiB/s, and against a scalar median of 80 ms a speed-up of 4.00.
            std::printf("%-30s %14.1f %10.1f %10.0f %11.2f\n", Name.c_str(), Median,
                        Stats.Get(Name, "min"), MiB / (Median / 1000.0),
                        Scalar > 0 ? Scalar / Median : 0.0);
        }
    }
    std::printf("\nMiB/s counts the bytes on the binary side for both directions. The shipped "
                "code takes the %s path on this CPU.\n",
                PathName(haw::detail::Base64BestPath()));
#ifndef NDEBUG
    std::printf("This build has assertions on: use a Release build for figures that mean "
                "anything.\n");
#endif
}

} // namespace

int main(int argc, char** argv) {
    std::size_t MiB = 64;
    std::vector<char*> Args = {argv[0]};
    // Initialize takes mutable char pointers, so the defaults live in strings that last until main
    // ends.
    std::string Defaults[] = {"--benchmark_repetitions=7",
                              "--benchmark_enable_random_interleaving=true",
                              "--benchmark_display_aggregates_only=true"};
    for (auto& D : Defaults)
        Args.push_back(D.data());
    for (int I = 1; I < argc; ++I) {
        // Our own flag is kept out of Args, since the library would report it as unrecognized and
        // end the program.
        if (std::string_view(argv[I]).rfind("--mib=", 0) == 0)
            MiB = std::strtoul(argv[I] + 6, nullptr, 10);
        else
            Args.push_back(argv[I]); // later flags override the defaults above
    }
    const std::size_t Size = MiB * 1024 * 1024;
    // The registered lambdas hold references to Data, so it must outlive the run. Path is captured
    // by value because the loop variable is gone by then.
    TData Data = MakeData(Size);
    for (const TCase& C : Cases)
        for (const TBase64Path Path : Paths)
            benchmark::RegisterBenchmark(
                RowName(C, Path).c_str(),
                [&Data, &C, Path](benchmark::State& State) { Run(State, Data, C, Path); })
                ->Unit(benchmark::kMillisecond)
                ->UseRealTime()
                ->Iterations(1)
                ->ComputeStatistics("min", [](const std::vector<double>& V) {
                    // V has one time per repetition. The library supplies the median itself, but
                    // "min" has to be added.
                    return *std::min_element(V.begin(), V.end());
                });

    // Initialize removes the flags it knows and lowers Count; whatever remains is an error.
    int Count = static_cast<int>(Args.size());
    benchmark::Initialize(&Count, Args.data());
    if (benchmark::ReportUnrecognizedArguments(Count, Args.data()))
        return 1;
    TCollector Collector;
    benchmark::RunSpecifiedBenchmarks(&Collector);
    benchmark::Shutdown();
    // The table needs the scalar median of every case, so it waits until all runs are reported.
    PrintTable(Collector, Size);
    return 0;
}
