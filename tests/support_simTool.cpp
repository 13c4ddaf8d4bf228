/*
 * Builds one shell command that runs a program from the game folder, reads its standard output
 * through a pipe and its standard error from a temporary file, and hands back both with the exit
 * status.
 */
#include "support_simTool.h"

#include "support_headless.h"

#include <sys/wait.h>

#include <cstdio>
#include <fstream>
#include <sstream>

toolRun runSimTool(const std::string& arguments, const std::string& prefix)
{
    return runGameTool("pellomir-sim", arguments, prefix);
}

toolRun runGameTool(const std::string& program, const std::string& arguments, const std::string& prefix)
{
    std::string errorsPath = writeTempFile("", "stderr");
    // The cd comes first because the program is started as ./program; prefix follows it and so
    // acts on the program.
    std::string command = std::string("cd '") + PELLOMIR_GAME_DIR + "' && " + prefix +
                          " env ALSOFT_DRIVERS=null ./" + program + " " + arguments + " 2>'" + errorsPath + "'";
    toolRun result;
    FILE* out = popen(command.c_str(), "r");
    if (!out)
        return result;
    char buffer[4096];
    std::size_t n;
    while ((n = fread(buffer, 1, sizeof buffer, out)) > 0)
        result.output.append(buffer, n);
    int status = pclose(out);
    // A program killed by a signal gives -1, as does a failed popen.
    result.status = WIFEXITED(status) ? WEXITSTATUS(status) : -1;
    std::ostringstream errors;
    errors << std::ifstream(errorsPath).rdbuf();
    result.errors = errors.str();
    return result;
}
