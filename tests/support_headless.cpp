#include "support_headless.h"

#include "platform/gameWindow.h"
#include "rendering/textPanel.h"
#include "simulation/textPanelHook.h"

#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <sstream>
#include <unistd.h>

void useHeadlessScreen()
{
    static bool done = false;
    if (done)
        return;
    done = true;
    screen.useHeadless();
    setTextPanelShower(showTextPanel);
    openGameWindow(sf::Style::Close);
}

void reopenHeadlessScreen()
{
    useHeadlessScreen();
    screen.create(sf::VideoMode(640, 480, 32), "Pellomir", sf::Style::Close, sf::ContextSettings(24, 8, 0));
}

std::string fixture(const std::string& name)
{
    return std::string(PELLOMIR_FIXTURES) + "/" + name;
}

namespace {

pid_t scratchOwner = 0;

// The scratch folder's name lives in a plain array, which no destructor
// clears: the removal at exit runs after every static object is gone.
char scratchName[] = "/tmp/pellomir-test-XXXXXX";

void removeScratchFolder()
{
    if (::getpid() != scratchOwner)
        return;
    std::error_code ignored;
    std::filesystem::remove_all(scratchName, ignored);
}

// A fresh folder per test process, removed when that process ends (not when a
// forked child of it exits). Made with mkdtemp: a folder named after the
// process id could be left over from an earlier test process with the same id.
std::string scratchFolder()
{
    static const bool made = [] {
        if (!::mkdtemp(scratchName))
            return false;
        scratchOwner = ::getpid();
        std::atexit(removeScratchFolder);
        return true;
    }();
    return made ? std::string(scratchName) : std::string("/tmp");
}

} // namespace

std::string writeTempFile(const std::string& text, const std::string& name)
{
    static int counter = 0;
    std::string path = scratchFolder() + "/" + name + std::to_string(counter++);
    std::ofstream(path, std::ios::binary) << text;
    return path;
}

std::string bytesOf(const std::string& path)
{
    std::ifstream file(path, std::ios::binary);
    std::stringstream all;
    all << file.rdbuf();
    return all.str();
}

void writeFile(const std::string& path, const std::string& text)
{
    std::ofstream(path, std::ios::binary) << text;
}

gameFolderHere::gameFolderHere(std::initializer_list<const char*> subfolders)
{
    std::error_code error;
    m_old = std::filesystem::current_path(error).string();
    std::string folder = writeTempFile("", "game");
    std::filesystem::remove(folder, error);
    bool made = std::filesystem::create_directory(folder, error);
    for (const char* sub : subfolders)
        made = made && std::filesystem::create_directory(folder + "/" + sub, error);
    m_entered = made && ::chdir(folder.c_str()) == 0;
}

gameFolderHere::~gameFolderHere()
{
    if (m_entered && ::chdir(m_old.c_str()) != 0)
        std::abort();
}
