// Key derivation at the program's 600,000 iterations, side by side with its floor (the bare
// compressions it cannot avoid) and with OpenSSL's own PBKDF2, then a table of ratios.
//
//   kdf_bench [Google Benchmark flags]     the table (15 interleaved repetitions by default)
//   kdf_bench --only=CASE [--iterations=N]  one run of one case, for callgrind; CASE is one of
//                                           limit fast_32 fast_64 transform_32 transform_64
//                                           openssl_32 openssl_64

// SHA256_Transform is deprecated in OpenSSL 3 but still exported; it is the one way to time bare
// compressions with the same code the fast derivation calls.
#ifndef OPENSSL_SUPPRESS_DEPRECATED
#define OPENSSL_SUPPRESS_DEPRECATED
#endif
#include "crypto/pbkdf2_fast.h"

#include <algorithm>
#include <benchmark/benchmark.h>
#include <cstdint>
#include <cstdio>
#include <cstdlib>
#include <map>
#include <openssl/evp.h>
#include <openssl/sha.h>
#include <stdexcept>
#include <string>
#include <string_view>
#include <vector>

namespace {

// Times each key derivation case under Google Benchmark and prints every median as a ratio to a
// run of bare compressions. The case names tie the parts together: main registers the cases under
// them, the collector files the aggregates under them while the benchmarks run, and the table
// looks the figures up by them afterwards, so it has to be printed last. With --only, main calls
// one case directly and Google Benchmark is never initialised.
constexpr std::uint32_t ProgramIterations = 600000;

const std::string_view Phrase = "correct horse battery staple";
const std::uint8_t Salt[16] = {0x5e, 0x11, 0xa0, 0x3c, 0x97, 0x0b, 0x2d, 0xf4,
                               0x68, 0x81, 0xc6, 0x1f, 0x3a, 0xe2, 0x70, 0x49};

// Run does one whole derivation, or its floor, per call. Name is both the --only argument and the
// key of the statistics; Label is only printed.
struct TCase {
    const char* Name;
    const char* Label;
    void (*Run)(std::uint32_t Iterations);
};

// With the HMAC key pads hashed beforehand, each PBKDF2 iteration still needs one inner and one
// outer compression, hence the factor 2: 600,000 iterations make 1,200,000 calls. Each call starts
// from the state the last one left in Ctx, so they form a chain as in the real derivation.
void RunLimit(std::uint32_t Iterations) {
    SHA256_CTX Ctx;
    SHA256_Init(&Ctx);
    alignas(64) std::uint8_t Block[64] = {0x80};
    for (std::uint32_t I = 0; I < 2 * Iterations; ++I)
        SHA256_Transform(&Ctx, Block);
    benchmark::DoNotOptimize(Ctx.h[0]);
}

// Length and engine are template parameters so that each combination is a plain function that fits
// TCase::Run. SHA-256 yields 32 bytes, so a 32-byte key is one PBKDF2 block and a 64-byte key is
// two, each with the full iteration count.
template <std::size_t KeyLen, haw::TKdfEngine Engine> void RunFast(std::uint32_t Iterations) {
    std::uint8_t Key[KeyLen];
    haw::Pbkdf2HmacSha256Fast(reinterpret_cast<const std::uint8_t*>(Phrase.data()), Phrase.size(),
                              Salt, sizeof Salt, Iterations, Key, KeyLen, Engine);
    benchmark::DoNotOptimize(Key[0]);
}

template <int KeyLen> void RunOpenSsl(std::uint32_t Iterations) {
    std::uint8_t Key[KeyLen];
    // OpenSSL returns 1 on success. Throwing on anything else keeps a derivation that stopped
    // early from being recorded as a fast one.
    if (PKCS5_PBKDF2_HMAC(Phrase.data(), static_cast<int>(Phrase.size()), Salt, sizeof Salt,
                          static_cast<int>(Iterations), EVP_sha256(), KeyLen, Key) != 1)
        throw std::runtime_error("PKCS5_PBKDF2_HMAC failed");
    benchmark::DoNotOptimize(Key[0]);
}

// The order here is the order of the table's rows. PrintTable and PrintTargets look up "limit",
// "fast_32" and others as literals, so a name changed only here reads as 0 there and its ratios
// drop out.
const TCase Cases[] = {
    {"limit", "limit: 2 x iterations SHA256_Transform calls", RunLimit},
    {"fast_32", "Pbkdf2HmacSha256Fast (as shipped), 32-byte key",
     RunFast<32, haw::TKdfEngine::keAutomatic>},
    {"fast_64", "Pbkdf2HmacSha256Fast (as shipped), 64-byte key",
     RunFast<64, haw::TKdfEngine::keAutomatic>},
    {"transform_32", "  same, SHA256_Transform engine, 32-byte key",
     RunFast<32, haw::TKdfEngine::keOpenSslTransform>},
    {"transform_64", "  same, SHA256_Transform engine, 64-byte key",
     RunFast<64, haw::TKdfEngine::keOpenSslTransform>},
    {"openssl_32", "OpenSSL PKCS5_PBKDF2_HMAC, 32-byte key", RunOpenSsl<32>},
    {"openssl_64", "OpenSSL PKCS5_PBKDF2_HMAC, 64-byte key", RunOpenSsl<64>},
};

// Keeps the statistics Google Benchmark computes over the repetitions, by case and statistic;
// "cpu_" in front of a statistic's name marks the calling thread's CPU time.
class TCollector : public benchmark::ConsoleReporter {
public:
    void ReportRuns(const std::vector<Run>& Runs) override {
        for (const auto& R : Runs)
            if (R.run_type == Run::RT_Aggregate) {
                // function_name is the bare registered name, without the suffixes the full run
                // name carries for fixed iterations or real time, so it equals TCase::Name. The
                // adjusted times are in the unit set at registration, milliseconds.
                auto& Stats = FStats[R.run_name.function_name];
                Stats[R.aggregate_name] = R.GetAdjustedRealTime();
                Stats["cpu_" + R.aggregate_name] = R.GetAdjustedCPUTime();
            }
        ConsoleReporter::ReportRuns(Runs);
    }
    // Returns 0 for a case or statistic that was not recorded, for example one left out by a
    // benchmark filter, or when a single repetition gives no aggregates. Callers take 0 as "not
    // measured" and test for it before dividing.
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

// Prints nothing unless all three cases were measured. The unrounded ratio is compared: 115.4 ms
// against a limit of 100 ms prints as 1.15 but is NOT MET.
void PrintTargets(const TCollector& Stats, const char* What, const std::string& Stat) {
    const double Limit = Stats.Get("limit", Stat);
    const double Fast32 = Stats.Get("fast_32", Stat);
    const double Fast64 = Stats.Get("fast_64", Stat);
    if (Limit > 0 && Fast32 > 0 && Fast64 > 0)
        std::printf("Targets by %s: 32-byte key %.2f <= 1.15 %s, 64-byte key %.2f <= 1.30 %s\n",
                    What, Fast32 / Limit, Fast32 / Limit <= 1.15 ? "met" : "NOT MET",
                    Fast64 / Limit, Fast64 / Limit <= 1.30 ? "met" : "NOT MET");
}

void PrintTable(const TCollector& Stats, std::uint32_t Iterations) {
    const double Limit = Stats.Get("limit", "median");
    const double CpuLimit = Stats.Get("limit", "cpu_median");
    std::printf("\n%-52s %16s %8s %8s %9s %8s\n",
                (std::to_string(Iterations) + " iterations").c_str(), "wall median ms", "min ms",
                "ratio", "cpu ms", "ratio");
    for (const auto& C : Cases) {
        const double Median = Stats.Get(C.Name, "median");
        const double Cpu = Stats.Get(C.Name, "cpu_median");
        if (Median == 0)
            continue;
        // Without a measured limit the ratio columns show 0.00, while the times are still printed.
        std::printf("%-52s %16.1f %8.1f %8.2f %9.1f %8.2f\n", C.Label, Median,
                    Stats.Get(C.Name, "min"), Limit > 0 ? Median / Limit : 0.0, Cpu,
                    CpuLimit > 0 ? Cpu / CpuLimit : 0.0);
    }
    std::printf(
        "\nRatios are to the limit's median. cpu = the calling thread's CPU time: on a busy "
        "machine it shows\nwhat an idle one would take (for a 64-byte key, the first "
        "block while the helper thread\nruns the second).\n");
    PrintTargets(Stats, "wall median", "median");
    PrintTargets(Stats, "cpu median", "cpu_median");
    const double Fast32 = Stats.Get("fast_32", "median");
    const double Fast64 = Stats.Get("fast_64", "median");
    const double Ssl32 = Stats.Get("openssl_32", "median");
    const double Ssl64 = Stats.Get("openssl_64", "median");
    // This ratio is the other way up from the table's, OpenSSL over fast: 400 ms against 100 ms
    // gives 4.0x.
    if (Fast32 > 0 && Ssl32 > 0 && Fast64 > 0 && Ssl64 > 0)
        std::printf("Speed-up over PKCS5_PBKDF2_HMAC: %.1fx (32-byte key), %.1fx (64-byte key)\n",
                    Ssl32 / Fast32, Ssl64 / Fast64);
    std::printf("The shipped engine on this CPU: %s.\n",
                haw::KdfEngineAvailable(haw::TKdfEngine::keShaExtensions)
                    ? "SHA extensions"
                    : "SHA256_Transform (no SHA extensions)");
#ifndef NDEBUG
    std::printf("This build has assertions on: use a Release build for figures that mean "
                "anything.\n");
#endif
}

int RunOnly(std::string_view Name, std::uint32_t Iterations) {
    for (const auto& C : Cases)
        if (Name == C.Name) {
            C.Run(Iterations);
            return 0;
        }
    // A string_view carries no promise of a terminating zero, so the length is passed with %.*s.
    std::fprintf(stderr, "unknown case %.*s\n", static_cast<int>(Name.size()), Name.data());
    return 2;
}

} // namespace

int main(int argc, char** argv) {
    std::string_view Only;
    std::uint32_t Iterations = ProgramIterations;
    std::vector<char*> Args = {argv[0]};
    // Args keeps pointers into these strings, so they must stay alive and unmodified in length
    // until Initialize has parsed them.
    std::string Defaults[] = {"--benchmark_repetitions=15",
                              "--benchmark_enable_random_interleaving=true",
                              "--benchmark_display_aggregates_only=true"};
    for (auto& D : Defaults)
        Args.push_back(D.data());
    for (int I = 1; I < argc; ++I) {
        const std::string_view A = argv[I];
        // rfind with position 0 can match only at the start, which makes it a prefix test. The
        // offsets 7 and 13 are the lengths of "--only=" and "--iterations=".
        if (A.rfind("--only=", 0) == 0)
            Only = A.substr(7);
        else if (A.rfind("--iterations=", 0) == 0)
            Iterations = static_cast<std::uint32_t>(std::strtoul(argv[I] + 13, nullptr, 10));
        else
            Args.push_back(argv[I]); // later flags override the defaults above
    }
    if (!Only.empty())
        return RunOnly(Only, Iterations);

    // Iterations(1) makes each repetition exactly one derivation, so the median and minimum are
    // taken over single runs, 15 by default. "min" is added by hand because it is not among the
    // library's default aggregates, and the table reads it by that name.
    for (const auto& C : Cases)
        benchmark::RegisterBenchmark(C.Name,
                                     [Run = C.Run, Iterations](benchmark::State& State) {
                                         for (auto _ : State)
                                             Run(Iterations);
                                     })
            ->Unit(benchmark::kMillisecond)
            ->UseRealTime()
            ->Iterations(1)
            ->ComputeStatistics("min", [](const std::vector<double>& V) {
                return *std::min_element(V.begin(), V.end());
            });

    int Count = static_cast<int>(Args.size());
    // Initialize removes the flags it knows from Args and lowers Count to match; whatever is left
    // besides the program name is reported as an error and ends the run.
    benchmark::Initialize(&Count, Args.data());
    if (benchmark::ReportUnrecognizedArguments(Count, Args.data()))
        return 1;
    TCollector Collector;
    benchmark::RunSpecifiedBenchmarks(&Collector);
    benchmark::Shutdown();
    PrintTable(Collector, Iterations);
    return 0;
}
