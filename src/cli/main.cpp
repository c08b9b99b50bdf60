/*
 * Starts haw: prepares the descriptors, the process and the cleanup of temporary files before
 * RunHaw gets the arguments, without argv[0].
 */
#include "cli/commands.h"
#include "common/atomic_file.h"
#include "common/fd.h"
#include "common/harden.h"

#include <string>
#include <vector>

int main(int argc, char** argv) {
    haw::ReopenClosedStandardDescriptors();
    haw::HardenProcess();
    haw::InstallTempFileCleanup();
    std::vector<std::string> Args;
    for (int I = 1; I < argc; ++I)
        Args.emplace_back(argv[I]);
    return haw::cli::RunHaw(Args);
}
