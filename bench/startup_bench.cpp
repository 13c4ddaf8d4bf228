// Times the game's start: from the exec of ./pellomir to its first frame shown
// on the window, for the whole game (the splash's first frame) and for
// --level LEVEL (the level's first frame; lvl/Level1 unless levels are
// named after the number of runs). Each start gets a scratch
// player folder; the game tells when its first frame is shown
// (PELLOMIR_FIRST_FRAME) and is killed right after. Besides the wall time it
// prints the processor time all the game's threads had used by then, as the
// game tells it (threads that have ended count too), or from /proc for a game
// that does not tell it (living threads only): on a busy machine the wall
// time also holds the time spent waiting for a processor. Run it from the
// game folder under a display:
//
//   cd build/game && ALSOFT_DRIVERS=null LP_NUM_THREADS=2 taskset -c 2,3 xvfb-run -a ../bench/startup_bench [RUNS [LEVEL ...]]

#include <fcntl.h>
#include <poll.h>
#include <signal.h>
#include <sys/wait.h>
#include <time.h>
#include <unistd.h>

#include <algorithm>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <filesystem>
#include <fstream>
#include <string>
#include <vector>

namespace {

double monotonicSeconds()
{
    timespec now{};
    clock_gettime(CLOCK_MONOTONIC, &now);
    return double(now.tv_sec) + double(now.tv_nsec) * 1e-9;
}

// Milliseconds of processor time the process's living threads have run so far.
double processorMilliseconds(pid_t process)
{
    double total = 0;
    std::error_code error;
    std::string tasks = "/proc/" + std::to_string(process) + "/task";
    for (const auto& task : std::filesystem::directory_iterator(tasks, error)) {
        std::ifstream stat(task.path() / "schedstat");
        double nanoseconds = 0;
        if (stat >> nanoseconds)
            total += nanoseconds / 1e6;
    }
    return total;
}

struct startTimes {
    double wall = -1; // negative when no frame was shown within 30 s
    double processor = 0;
};

// From the exec to the first frame shown.
startTimes timeStart(const std::vector<std::string>& arguments)
{
    startTimes times;
    char scratch[] = "/tmp/pellomir-startup-XXXXXX";
    if (!mkdtemp(scratch))
        return times;
    std::vector<std::string> args = {"./pellomir", "--userdir", scratch};
    args.insert(args.end(), arguments.begin(), arguments.end());
    std::vector<char*> argv;
    for (std::string& a : args)
        argv.push_back(a.data());
    argv.push_back(nullptr);

    int out[2];
    if (pipe(out) != 0)
        return times;
    double started = monotonicSeconds();
    pid_t child = fork();
    if (child == 0) {
        dup2(out[1], 2);
        close(out[0]);
        close(out[1]);
        setenv("PELLOMIR_FIRST_FRAME", "1", 1);
        execv(argv[0], argv.data());
        _exit(127);
    }
    close(out[1]);
    double shown = -1;
    std::string text;
    double deadline = started + 30;
    while (shown < 0 && monotonicSeconds() < deadline) {
        pollfd wait{out[0], POLLIN, 0};
        if (poll(&wait, 1, 100) <= 0)
            continue;
        char buffer[512];
        ssize_t got = read(out[0], buffer, sizeof buffer);
        if (got <= 0)
            break;
        text.append(buffer, std::size_t(got));
        std::size_t line;
        while (shown < 0 && (line = text.find('\n')) != std::string::npos) {
            std::string one = text.substr(0, line);
            text.erase(0, line + 1);
            const char* mark = "first frame shown at ";
            std::size_t at = one.find(mark);
            if (at != std::string::npos) {
                shown = std::atof(one.c_str() + at + std::strlen(mark));
                const char* used = ", processor ";
                std::size_t told = one.find(used, at);
                times.processor = told != std::string::npos ? std::atof(one.c_str() + told + std::strlen(used))
                                                            : processorMilliseconds(child);
            } else {
                std::fprintf(stderr, "%s\n", one.c_str());
            }
        }
    }
    kill(child, SIGKILL);
    waitpid(child, nullptr, 0);
    close(out[0]);
    std::error_code ignored;
    std::filesystem::remove_all(scratch, ignored);
    if (shown >= 0)
        times.wall = (shown - started) * 1000;
    return times;
}

double median(std::vector<double> values)
{
    std::sort(values.begin(), values.end());
    std::size_t n = values.size();
    return n == 0 ? 0 : n % 2 ? values[n / 2] : (values[n / 2 - 1] + values[n / 2]) / 2;
}

} // namespace

int main(int argc, char** argv)
{
    int runs = argc > 1 ? std::atoi(argv[1]) : 3;
    if (runs < 1 || access("./pellomir", X_OK) != 0 || !std::getenv("DISPLAY")) {
        std::fprintf(stderr, "usage: run from the game folder under a display: startup_bench [RUNS [LEVEL ...]]\n");
        return 2;
    }
    struct start {
        std::string name;
        std::vector<std::string> arguments;
    };
    std::vector<start> starts = {{"game", {}}};
    std::vector<std::string> levels(argv + std::min(argc, 2), argv + argc);
    if (levels.empty())
        levels.push_back("lvl/Level1");
    for (const std::string& level : levels)
        starts.push_back({"--level " + level, {"--level", level}});
    std::printf("exec to first frame shown: wall ms (processor ms of all threads)\n");
    for (const start& s : starts) {
        std::vector<double> walls, processors;
        std::printf("%-30s", s.name.c_str());
        for (int i = 0; i < runs; ++i) {
            startTimes t = timeStart(s.arguments);
            if (t.wall < 0) {
                std::printf("  no frame shown\n");
                return 1;
            }
            walls.push_back(t.wall);
            processors.push_back(t.processor);
            std::printf(" %6.1f (%5.1f)", t.wall, t.processor);
            std::fflush(stdout);
        }
        std::printf("   median %6.1f (%5.1f) ms\n", median(walls), median(processors));
    }
    return 0;
}
