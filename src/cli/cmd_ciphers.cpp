/*
 * Gathers the usable ciphers into one text, names aligned in a column, and writes it once.
 */
#include "cli/cmd_ciphers.h"

#include "cli/report.h"
#include "crypto/crypto.h"
#include "crypto/suites.h"

#include <algorithm>

namespace haw::cli {

TExitCode Ciphers(const TCliOptions& Options) {
    std::size_t Width = 0;
    const auto Ids = CipherIds();
    for (const auto& Id : Ids)
        Width = std::max(Width, Id.size());
    std::string List;
    for (const auto& Id : Ids) {
        if (!IsCipherAvailable(Id))
            continue;
        List += Id;
        // Width is the maximum over the same Ids, so this unsigned subtraction cannot wrap; at
        // Width 11, a 7-character Id gets 6 spaces.
        List.append(Width - Id.size() + 2, ' ');
        List += CipherDisplayName(Id);
        List += '\n';
    }
    WriteWholeOutput(Options.Output, List);
    return TExitCode::ecOk;
}

} // namespace haw::cli
