// What both programs do to the process before anything secret exists in it.
#pragma once

namespace haw {

// Keeps phrases and plaintext out of core files and away from debuggers attached by other
// processes of the same user, where the platform allows it. Best effort: failures are ignored.
void HardenProcess() noexcept;

} // namespace haw
