#include "common/secret_memory.h"

#include "common/wipe.h"

#include <atomic>
#include <new>
#include <sys/mman.h>
#include <sys/resource.h>
#include <unistd.h>

namespace haw {

namespace {

// Each block starts with its size and whether it is locked; the caller's memory follows.
struct alignas(std::max_align_t) TBlockHead {
    std::size_t Bytes;
    bool Locked;
};

std::atomic<std::size_t> GLocked{0};

std::size_t PageSize() noexcept {
    static const std::size_t Size = [] {
        const long Page = ::sysconf(_SC_PAGESIZE);
        return Page > 0 ? static_cast<std::size_t>(Page) : std::size_t{4096};
    }();
    return Size;
}

std::size_t LockLimit() noexcept {
    rlimit Limit{};
    if (::getrlimit(RLIMIT_MEMLOCK, &Limit) != 0)
        return 0;
    return Limit.rlim_cur == RLIM_INFINITY ? SIZE_MAX : static_cast<std::size_t>(Limit.rlim_cur);
}

// Takes Bytes from the budget the limit leaves, or nothing.
bool Reserve(std::size_t Bytes) noexcept {
    const std::size_t Limit = LockLimit();
    std::size_t Now = GLocked.load();
    do {
        if (Bytes > Limit || Now > Limit - Bytes)
            return false;
    } while (!GLocked.compare_exchange_weak(Now, Now + Bytes));
    return true;
}

} // namespace

void* AllocateSecret(std::size_t Size) {
    const std::size_t Page = PageSize();
    if (Size > SIZE_MAX - sizeof(TBlockHead) - Page)
        throw std::bad_alloc();
    const std::size_t Bytes = (Size + sizeof(TBlockHead) + Page - 1) / Page * Page;
    void* Block =
        ::mmap(nullptr, Bytes, PROT_READ | PROT_WRITE, MAP_PRIVATE | MAP_ANONYMOUS, -1, 0);
    if (Block == MAP_FAILED)
        throw std::bad_alloc();
#ifdef MADV_DONTDUMP
    (void)::madvise(Block, Bytes, MADV_DONTDUMP);
#endif
    bool Locked = Reserve(Bytes);
    if (Locked && ::mlock(Block, Bytes) != 0) {
        GLocked -= Bytes;
        Locked = false;
    }
    auto* Head = static_cast<TBlockHead*>(Block);
    Head->Bytes = Bytes;
    Head->Locked = Locked;
    return Head + 1;
}

void FreeSecret(void* Data, std::size_t Size) noexcept {
    if (Data == nullptr)
        return;
    auto* Head = static_cast<TBlockHead*>(Data) - 1;
    const std::size_t Bytes = Head->Bytes;
    const bool Locked = Head->Locked;
    WipeMemory(Data, Size);
    // Unmapping unlocks; the budget is given back after.
    (void)::munmap(Head, Bytes);
    if (Locked)
        GLocked -= Bytes;
}

std::size_t LockedSecretBytes() noexcept {
    return GLocked.load();
}

SecretString MakeSecretString() {
    SecretString Text;
    Text.reserve(64);
    return Text;
}

void WipeSecret(SecretBytes& Buffer) noexcept {
    WipeMemory(Buffer.data(), Buffer.capacity());
    Buffer.clear();
}

void WipeSecret(SecretString& Text) noexcept {
    WipeMemory(Text.data(), Text.capacity());
    Text.clear();
}

} // namespace haw
