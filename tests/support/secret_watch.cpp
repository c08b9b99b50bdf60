#include "support/secret_watch.h"

#include <algorithm>
#include <atomic>
#include <cstdlib>
#include <cstring>
#include <gtest/gtest.h>
#include <malloc.h>

#if defined(__SANITIZE_ADDRESS__)
#define HAW_WATCH_WITH_HOOKS 1
#elif defined(__has_feature)
#if __has_feature(address_sanitizer)
#define HAW_WATCH_WITH_HOOKS 1
#endif
#endif

namespace haw::test {

namespace {

// Fixed storage: the allocator's hooks must not allocate.
constexpr std::size_t MaxPatterns = 4;
constexpr std::size_t MaxPatternBytes = 64;
struct TPattern {
    unsigned char Bytes[MaxPatternBytes];
    std::size_t Size;
};
TPattern GPatterns[MaxPatterns];
std::size_t GPatternCount = 0;
std::atomic<bool> GArmed{false};
std::atomic<bool> GInUse{false};
std::atomic<int> GFreed{0};
std::atomic<std::size_t> GLargest{0};

// A plain loop, not memmem: the sanitizer would check the reads of memory it no longer counts as
// the program's (a freed block, a finished frame).
__attribute__((no_sanitize_address)) bool Contains(const volatile unsigned char* Data,
                                                   std::size_t Size, const unsigned char* Pattern,
                                                   std::size_t Length) noexcept {
    if (Length == 0 || Size < Length)
        return false;
    for (std::size_t I = 0; I + Length <= Size; ++I) {
        if (Data[I] != Pattern[0])
            continue;
        std::size_t J = 1;
        while (J < Length && Data[I + J] == Pattern[J])
            ++J;
        if (J == Length)
            return true;
    }
    return false;
}

void CheckFreed(const void* Block, std::size_t Size) noexcept {
    if (Block == nullptr || !GArmed.load(std::memory_order_acquire))
        return;
    const auto* Data = static_cast<const volatile unsigned char*>(Block);
    for (std::size_t P = 0; P < GPatternCount; ++P) {
        if (Contains(Data, Size, GPatterns[P].Bytes, GPatterns[P].Size)) {
            GFreed.fetch_add(1);
            std::size_t Largest = GLargest.load();
            while (Size > Largest && !GLargest.compare_exchange_weak(Largest, Size)) {
            }
            return;
        }
    }
}

} // namespace

} // namespace haw::test

#ifdef HAW_WATCH_WITH_HOOKS
// The sanitizer owns malloc and free; its hooks see a block before it is released.
extern "C" {
int __sanitizer_install_malloc_and_free_hooks(void (*MallocHook)(const volatile void*, std::size_t),
                                              void (*FreeHook)(const volatile void*));
std::size_t __sanitizer_get_allocated_size(const volatile void* Block);
}

namespace {
void OnMalloc(const volatile void*, std::size_t) {}
void OnFree(const volatile void* Block) {
    if (Block != nullptr && haw::test::GArmed.load(std::memory_order_acquire))
        haw::test::CheckFreed(const_cast<const void*>(Block),
                              __sanitizer_get_allocated_size(Block));
}
bool InstallHooks() {
    static const bool Installed = __sanitizer_install_malloc_and_free_hooks(OnMalloc, OnFree) != 0;
    return Installed;
}
} // namespace
#else
// free() and realloc() of this program: every shared library's calls come here first (operator
// delete in libstdc++, Qt's string data in libQt6Core), then go on to the C library's own.
extern "C" {
void __libc_free(void* Block) noexcept;
void* __libc_malloc(std::size_t Size) noexcept;
void* __libc_realloc(void* Block, std::size_t Size) noexcept;

void free(void* Block) noexcept {
    if (Block != nullptr && haw::test::GArmed.load(std::memory_order_acquire))
        haw::test::CheckFreed(Block, ::malloc_usable_size(Block));
    __libc_free(Block);
}

// While a watch runs, a block that grows moves, and the block it leaves is checked as freed: a
// real realloc() may move it too, leaving the old bytes behind.
void* realloc(void* Block, std::size_t Size) noexcept {
    if (Block == nullptr || !haw::test::GArmed.load(std::memory_order_acquire))
        return __libc_realloc(Block, Size);
    const std::size_t Old = ::malloc_usable_size(Block);
    if (Size == 0) {
        haw::test::CheckFreed(Block, Old);
        __libc_free(Block);
        return nullptr;
    }
    if (Size <= Old)
        return __libc_realloc(Block, Size);
    void* Moved = __libc_malloc(Size);
    if (Moved == nullptr)
        return nullptr;
    std::memcpy(Moved, Block, Old);
    haw::test::CheckFreed(Block, Old);
    __libc_free(Block);
    return Moved;
}
}

namespace {
bool InstallHooks() {
    return true;
}
} // namespace
#endif

namespace haw::test {

std::string Utf16Le(std::string_view Ascii) {
    std::string Out;
    for (const char C : Ascii) {
        Out += C;
        Out += '\0';
    }
    return Out;
}

std::string Xored(std::string_view Bytes, std::uint8_t Mask) {
    std::string Out(Bytes);
    for (char& C : Out)
        C = static_cast<char>(static_cast<std::uint8_t>(C) ^ Mask);
    return Out;
}

TFreedSecretWatch::TFreedSecretWatch(std::initializer_list<std::string_view> Patterns) {
    if (GInUse.exchange(true)) {
        ADD_FAILURE() << "one TFreedSecretWatch at a time";
        return;
    }
    if (!InstallHooks())
        ADD_FAILURE() << "the sanitizer's allocator hooks could not be installed";
    GPatternCount = 0;
    for (const std::string_view P : Patterns) {
        if (GPatternCount == MaxPatterns || P.empty() || P.size() > MaxPatternBytes) {
            ADD_FAILURE() << "up to " << MaxPatterns << " patterns of 1 to " << MaxPatternBytes
                          << " bytes";
            continue;
        }
        std::memcpy(GPatterns[GPatternCount].Bytes, P.data(), P.size());
        GPatterns[GPatternCount].Size = P.size();
        ++GPatternCount;
    }
    GFreed = 0;
    GLargest = 0;
    GArmed.store(true, std::memory_order_release);
    // A block planted and freed here must be seen, or every test under the watch would pass.
    if (GPatternCount > 0) {
        auto* Probe = static_cast<unsigned char*>(std::malloc(GPatterns[0].Size + 8));
        if (Probe != nullptr) {
            std::memcpy(Probe + 4, GPatterns[0].Bytes, GPatterns[0].Size);
            asm volatile("" : : "r"(Probe) : "memory");
            std::free(Probe);
        }
        if (GFreed.load() != 1)
            ADD_FAILURE() << "the watch does not see freed blocks in this program";
    }
    GFreed = 0;
    GLargest = 0;
}

TFreedSecretWatch::~TFreedSecretWatch() {
    Stop();
    GInUse = false;
}

int TFreedSecretWatch::Freed() const noexcept {
    return GFreed.load();
}

std::size_t TFreedSecretWatch::LargestFreed() const noexcept {
    return GLargest.load();
}

void TFreedSecretWatch::Stop() noexcept {
    GArmed.store(false, std::memory_order_release);
}

// ---- the dead stack ----

namespace {

constexpr std::size_t StackDepth = 64 * 1024;
// Room between the caller's frame and Run's calls, for the frames of Holds and of the calls
// between; Holds looks only below it.
constexpr std::size_t StackGap = 4096;
constexpr std::string_view ProbePattern = "dead-stack probe #31";

// The stores must happen although nothing reads them back.
void KeepStores(const void* P) noexcept {
    asm volatile("" : : "r"(P) : "memory");
}

[[gnu::noinline]] void ClearStack() noexcept {
    unsigned char Area[StackDepth];
    std::memset(Area, 0, sizeof Area);
    KeepStores(Area);
}

[[gnu::noinline]] void RunBelowGap(const std::function<void()>& Fn) {
    unsigned char Gap[StackGap] = {};
    KeepStores(Gap);
    Fn();
    KeepStores(Gap);
}

[[gnu::noinline]] void LeaveProbe() noexcept {
    char Frame[ProbePattern.size()];
    std::memcpy(Frame, ProbePattern.data(), sizeof Frame);
    KeepStores(Frame);
}

} // namespace

TDeadStack::TDeadStack() {
#if defined(__SANITIZE_ADDRESS__)
    // The sanitizer's own frames (its interceptors, its reports) hold copies of what passes
    // through them, so a wiped frame can still seem to hold its secret: the normal build judges.
    return;
#endif
    ClearStack();
    Run(LeaveProbe);
    FWorks = Holds(ProbePattern);
    ClearStack();
    if (FWorks && Holds(ProbePattern))
        ADD_FAILURE() << "the stack could not be cleared";
}

void TDeadStack::Run(const std::function<void()>& Fn) const {
    RunBelowGap(Fn);
}

__attribute__((no_sanitize_address)) bool TDeadStack::Holds(std::string_view Pattern) const {
    const auto* Top = static_cast<const volatile unsigned char*>(__builtin_frame_address(0));
    const volatile unsigned char* Bottom = Top - (StackDepth - StackGap);
    return Contains(Bottom, StackDepth - 2 * StackGap,
                    reinterpret_cast<const unsigned char*>(Pattern.data()), Pattern.size());
}

} // namespace haw::test
