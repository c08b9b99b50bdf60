#include "app/crash_log.h"

#include "common/atomic_file.h"
#include "settings/settings.h"

#include <cxxabi.h>
#include <memory>
#include <typeinfo>

namespace haw {

std::string GCrashLogPath;

std::string ExceptionClassName(const std::exception& E) {
    const char* Mangled = typeid(E).name();
    int Status = 0;
    const std::unique_ptr<char, void (*)(void*)> Demangled(
        abi::__cxa_demangle(Mangled, nullptr, nullptr, &Status), std::free);
    std::string Name = (Status == 0 && Demangled) ? Demangled.get() : Mangled;
    // Our classes carry their own prefix (EHaw...), so the namespace adds nothing.
    constexpr std::string_view Ours = "haw::";
    if (Name.starts_with(Ours))
        Name.erase(0, Ours.size());
    return Name;
}

std::string CrashLogText(const std::exception& E, std::time_t When) {
    std::tm Local{};
    char Stamp[32] = {};
    if (localtime_r(&When, &Local) == nullptr ||
        std::strftime(Stamp, sizeof Stamp, "%Y-%m-%d %H:%M:%S", &Local) == 0)
        throw std::runtime_error("The time cannot be formatted");
    std::string Text = Stamp;
    Text += "  ";
    Text += ExceptionClassName(E);
    Text += ": ";
    Text += E.what();
    Text += "\r\n";
    Text += "\r\n"; // no stack trace is recorded
    Text += "\r\n";
    return Text;
}

void WriteCrashLog(const std::exception& E) noexcept {
    try {
        if (GCrashLogPath.empty())
            return;
        // A fresh install may crash before the first settings save made the folder.
        CreateParentFolders(GCrashLogPath);
        WriteFileAtomically(GCrashLogPath, CrashLogText(E, std::time(nullptr)));
    } catch (...) {
        // Nobody is left to tell: the program is ending.
    }
}

void RunGuarded(const std::function<void()>& Body) {
    try {
        Body();
    } catch (const std::exception& E) {
        WriteCrashLog(E);
    }
}

} // namespace haw
