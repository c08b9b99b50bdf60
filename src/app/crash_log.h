// The top-level guard of the program body and the crash log it writes in the settings file's
// folder (beside the executable for portable use, else the user's configuration folder).
#pragma once

#include <ctime>
#include <exception>
#include <functional>
#include <string>

namespace haw {

// Full path of the crash log; empty until the program body sets it. An empty path makes
// WriteCrashLog write nothing.
extern std::string GCrashLogPath;

// The name the crash log gives an exception's class: ours by their own names (EHawCrypto,
// EHawAuth, ...), others by their demangled C++ names (std::bad_alloc).
[[nodiscard]] std::string ExceptionClassName(const std::exception& E);

// The whole log for E caught at When: the line "yyyy-mm-dd hh:nn:ss  Class: message", an empty
// line and the (empty) stack trace line, each ended by CR LF.
[[nodiscard]] std::string CrashLogText(const std::exception& E, std::time_t When);

// Replaces the file at GCrashLogPath with the log for E. Every failure is dropped.
void WriteCrashLog(const std::exception& E) noexcept;

// Runs Body under the top-level guard: a std::exception that escapes it goes to WriteCrashLog
// and is then forgotten; anything else is left to the runtime's last resort.
void RunGuarded(const std::function<void()>& Body);

} // namespace haw
