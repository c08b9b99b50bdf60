// The phrase strength estimate, which the editor runs on every key typed into the phrase box:
// phrases of 100 bytes (all of which the matchers read) of several kinds, and the longest phrase
// the box takes, 1024 characters, of which they read the first 100 bytes. The first call also
// parses the embedded word lists; that is timed once, on its own.
#include "phrase/estimate.h"

#include <benchmark/benchmark.h>
#include <chrono>
#include <cstdio>
#include <string>

namespace {

std::string Sized(std::string Text, std::size_t Size) {
    while (Text.size() < Size)
        Text += Text;
    Text.resize(Size);
    return Text;
}

// Words, as a chosen phrase has them.
const std::string Words =
    Sized("correct horse battery staple marble ladder outpost tiger lily unicorn rainbow ", 100);
// Letters, digits and symbols with no word in them.
const std::string Random = Sized("q8#Vz!r2Lk@9wP$tXm4&bN7^cJ1*eH5(gF3)dS6_aR0+yU2=iO9", 100);
// Every l33t character zxcvbn knows: the most substitutions it tries.
const std::string L33t =
    Sized("p4$$w0rd 8r1ck (@7 !ce 3gg |ife 9oal 6ood 5ea +op %ray 2oo {[< ", 100);
// Dates, years and keyboard walks.
const std::string Patterns = Sized("12/05/1987 qwertyuiop 1qaz2wsx 19870512 abcdefgh 2015 ", 100);
const std::string Longest = Sized(Words, 1024);

void Estimate(benchmark::State& State, const std::string& Phrase) {
    for (auto _ : State)
        benchmark::DoNotOptimize(haw::ModelLog2Guesses(Phrase));
    State.SetLabel(std::to_string(Phrase.size()) + " bytes");
}

BENCHMARK_CAPTURE(Estimate, Words, Words)->Unit(benchmark::kMicrosecond);
BENCHMARK_CAPTURE(Estimate, Random, Random)->Unit(benchmark::kMicrosecond);
BENCHMARK_CAPTURE(Estimate, Patterns, Patterns)->Unit(benchmark::kMicrosecond);
BENCHMARK_CAPTURE(Estimate, L33t, L33t)->Unit(benchmark::kMicrosecond);
BENCHMARK_CAPTURE(Estimate, Longest, Longest)->Unit(benchmark::kMicrosecond);

} // namespace

int main(int argc, char** argv) {
    const auto Start = std::chrono::steady_clock::now();
    benchmark::DoNotOptimize(haw::ModelLog2Guesses("x"));
    const std::chrono::duration<double, std::milli> First =
        std::chrono::steady_clock::now() - Start;
    std::printf("first call (parses the word lists): %.1f ms\n", First.count());
    benchmark::Initialize(&argc, argv);
    if (benchmark::ReportUnrecognizedArguments(argc, argv))
        return 1;
    benchmark::RunSpecifiedBenchmarks();
    benchmark::Shutdown();
    return 0;
}
