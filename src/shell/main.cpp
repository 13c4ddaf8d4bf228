// Pellomir: the program entry. With no arguments it is the whole game; the
// options are for level authors and for running from elsewhere.

#include "platform/commandLine.h"
#include "shell/gameSetup.h"
#include "shell/startSequence.h"

#include <malloc.h>
#include <unistd.h>

#include <climits>
#include <string>
#include <vector>

int main(int argc, char** argv)
{
    // The large sceneries are read and let go level by level. With the C
    // library's sliding threshold their decoding buffers would end up in the
    // heap, which does not shrink; a fixed one gives them back at once.
    mallopt(M_MMAP_THRESHOLD, 128 * 1024);
    std::string dataDir, userDir;
    gameOptions options;
    const commandLine line{
        "pellomir", "", "Pellomir, a puzzle platformer: with no options, the whole game.",
        {
            {"data", 0, "DIR", "the game folder to read (img/, snd/, lang/, lvl/)", storeValue(dataDir)},
            {"userdir", 0, "DIR", "keep the saves and settings in DIR", storeValue(userDir)},
            {"level", 0, "FILE", "play that one level file again and again (for level authors)",
             storeValue(options.onlyLevel)},
            {"record", 0, "SCRIPT", "with --level: write the keys held, frame by frame, to SCRIPT",
             storeValue(options.recordPath)},
            {"fullscreen", 0, nullptr, "start in fullscreen, whatever the settings say (F11 switches)",
             setFlag(options.fullscreen)},
        }};
    std::vector<std::string> operands;
    int status = readCommandLine(line, argc, argv, operands);
    if (status >= 0)
        return status;
    if (!operands.empty())
        return commandLineError(line, "unexpected argument '" + operands[0] + "'");
    std::string& recordPath = options.recordPath;
    if (!recordPath.empty() && options.onlyLevel.empty())
        return commandLineError(line, "--record needs --level FILE");
    // The script path means what it says where the command was started.
    if (!recordPath.empty() && recordPath[0] != '/') {
        char here[PATH_MAX];
        if (getcwd(here, sizeof here))
            recordPath = std::string(here) + "/" + recordPath;
    }
    status = setUpGame(dataDir, userDir, options.onlyLevel, recordPath);
    if (status >= 0)
        return status;
    return runGame(options);
}
