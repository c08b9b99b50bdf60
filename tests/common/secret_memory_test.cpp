#include "common/secret_memory.h"

#include <algorithm>
#include <cstdint>
#include <fstream>
#include <gtest/gtest.h>
#include <new>
#include <sstream>
#include <string>
#include <sys/resource.h>
#include <unistd.h>

namespace {

// The kernel's flags for the mapping that holds Address: "dd" left out of core files, "lo"
// locked. Empty when no mapping holds it.
std::string VmFlagsAt(const void* Address) {
    const auto At = reinterpret_cast<std::uintptr_t>(Address);
    std::ifstream Maps("/proc/self/smaps");
    std::string Line;
    bool Inside = false;
    while (std::getline(Maps, Line)) {
        std::uintptr_t Begin = 0;
        std::uintptr_t End = 0;
        char Dash = 0;
        std::istringstream Head(Line);
        if (Head >> std::hex >> Begin >> Dash >> End && Dash == '-') {
            Inside = At >= Begin && At < End;
            continue;
        }
        if (Inside && Line.starts_with("VmFlags:"))
            return Line.substr(8) + " ";
    }
    return {};
}

// Any address of this process, to see whether smaps shows flags at all.
const int GProbe = 0;

bool HasFlag(const std::string& Flags, const char* Flag) {
    return Flags.find(std::string(" ") + Flag + " ") != std::string::npos;
}

// AddressSanitizer's runtime answers mlock with success and locks nothing.
#if defined(__SANITIZE_ADDRESS__)
constexpr bool LockingSeen = false;
#elif defined(__has_feature)
#if __has_feature(address_sanitizer)
constexpr bool LockingSeen = false;
#else
constexpr bool LockingSeen = true;
#endif
#else
constexpr bool LockingSeen = true;
#endif

// Sets the soft limit for locked memory for the scope.
class TLockLimit {
public:
    explicit TLockLimit(rlim_t Soft) {
        ::getrlimit(RLIMIT_MEMLOCK, &FSaved);
        rlimit New = FSaved;
        New.rlim_cur = std::min(Soft, FSaved.rlim_max);
        ::setrlimit(RLIMIT_MEMLOCK, &New);
    }
    ~TLockLimit() { ::setrlimit(RLIMIT_MEMLOCK, &FSaved); }
    TLockLimit(const TLockLimit&) = delete;
    TLockLimit& operator=(const TLockLimit&) = delete;

private:
    rlimit FSaved{};
};

TEST(SecretMemory, KeptOutOfCoreFilesAndLockedWithinTheLimit) {
    if (VmFlagsAt(&GProbe).empty())
        GTEST_SKIP() << "/proc/self/smaps has no VmFlags here";
    const TLockLimit Limit(1 << 20);
    const std::size_t Before = haw::LockedSecretBytes();
    {
        haw::SecretBytes Key(32, 0x5a);
        haw::SecretString Phrase = haw::MakeSecretString();
        Phrase = "correct horse battery staple";
        for (const void* P :
             {static_cast<const void*>(Key.data()), static_cast<const void*>(Phrase.data())}) {
            const std::string Flags = VmFlagsAt(P);
            EXPECT_TRUE(HasFlag(Flags, "dd")) << Flags;
            EXPECT_EQ(HasFlag(Flags, "lo"), LockingSeen) << Flags;
        }
        EXPECT_GT(haw::LockedSecretBytes(), Before);
        EXPECT_EQ(Key[31], 0x5a);
    }
    EXPECT_EQ(haw::LockedSecretBytes(), Before);
}

// Past the limit the memory is still given, and still kept out of core files.
TEST(SecretMemory, PastTheLimitItIsOrdinaryMemoryAndNothingFails) {
    if (VmFlagsAt(&GProbe).empty())
        GTEST_SKIP() << "/proc/self/smaps has no VmFlags here";
    const TLockLimit Limit(64 * 1024);
    haw::SecretBytes Big(1 << 20, 1);
    const std::string Flags = VmFlagsAt(Big.data());
    EXPECT_TRUE(HasFlag(Flags, "dd")) << Flags;
    EXPECT_FALSE(HasFlag(Flags, "lo")) << Flags;
    // Growing moves it to new memory; what it held comes along.
    Big.resize(3 << 20, 2);
    EXPECT_EQ(Big[(1 << 20) - 1], 1);
    EXPECT_EQ(Big.back(), 2);
}

// A size whose rounding up to whole pages would wrap around must be refused, not turned into a
// small block that the caller then writes far beyond.
TEST(SecretMemory, SizesThatWouldWrapAroundAreRefused) {
    const std::size_t Page = static_cast<std::size_t>(::sysconf(_SC_PAGESIZE));
    for (const std::size_t Size : {SIZE_MAX, SIZE_MAX - 1, SIZE_MAX - Page, SIZE_MAX - 2 * Page})
        EXPECT_THROW((void)haw::AllocateSecret(Size), std::bad_alloc) << Size;
    haw::SecretBytes Buffer;
    EXPECT_THROW(Buffer.reserve(Buffer.max_size()), std::bad_alloc);
    EXPECT_TRUE(Buffer.empty());
}

} // namespace
