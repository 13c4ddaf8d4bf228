#include "support_headless.h"

#include "gameWindow.h"

#include <fstream>
#include <sys/stat.h>
#include <unistd.h>

void useHeadlessScreen()
{
    static bool done = false;
    if (done)
        return;
    done = true;
    screen.useHeadless();
    screen.create(sf::VideoMode(640, 480, 32), "Pellomir", sf::Style::Close, sf::ContextSettings(24, 8, 0));
}

std::string fixture(const std::string& name)
{
    return std::string(PELLOMIR_FIXTURES) + "/" + name;
}

std::string writeTempFile(const std::string& text, const std::string& name)
{
    static int counter = 0;
    std::string dir = "/tmp/pellomir-test-" + std::to_string(getpid());
    ::mkdir(dir.c_str(), 0700);
    std::string path = dir + "/" + name + std::to_string(counter++);
    std::ofstream(path, std::ios::binary) << text;
    return path;
}
