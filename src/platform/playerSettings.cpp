/*
 * Reads the settings file into playerSettings and writes one changed setting back. The table in
 * settingKeys gives each plain setting its reader, its writer and the text for messages;
 * parseSettings and storeSetting both look rows up there, and parseSettings hands other keys to
 * readInputSetting. Helpers return a problem as text, empty for none, and the callers report it to
 * the messages stream.
 */
#include "platform/playerSettings.h"

#include "platform/boundedRead.h"
#include "platform/leftTemporaries.h"

#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

#include <cerrno>
#include <cstring>
#include <ostream>
#include <sstream>

namespace {

// No settings file of the game comes near this; a larger one is not ours.
constexpr std::size_t sizeLimit = 64 * 1024;
// A file full of junk lines says so a few times, not thousands.
constexpr int messageLimit = 10;

// The carriage return is among them because getline leaves it at the end of a line that ends in CR
// LF.
const char* blanks = " \t\r";

std::string trimmed(const std::string& text)
{
    std::size_t first = text.find_first_not_of(blanks);
    if (first == std::string::npos)
        return std::string();
    return text.substr(first, text.find_last_not_of(blanks) - first + 1);
}

// The key of a line, or "" for a blank line or a comment.
std::string keyOf(const std::string& line, std::string* value = nullptr)
{
    std::string text = trimmed(line);
    if (text.empty() || text[0] == '#')
        return std::string();
    // "volume.music  70" gives the key "volume.music" and the value "70"; a key standing alone
    // gives an empty value.
    std::size_t end = text.find_first_of(blanks);
    if (value)
        *value = end == std::string::npos ? std::string() : trimmed(text.substr(end));
    return text.substr(0, end);
}

const settingKey* findKey(const std::string& name)
{
    // The pointer handed out stays good because the table is static and constant.
    for (const settingKey& key : settingKeys())
        if (name == key.name)
            return &key;
    return nullptr;
}

// Why the file cannot hold settings, or "" when it may be read as text.
std::string readFile(const std::string& path, std::string& text, bool& missing)
{
    missing = false;
    struct stat info;
    if (::stat(path.c_str(), &info) != 0) {
        // A path that runs through something that is not a folder counts as missing too. The
        // reason is returned as well, so callers have to look at missing before they treat the
        // text as a problem.
        missing = errno == ENOENT || errno == ENOTDIR;
        return std::strerror(errno);
    }
    switch (readBounded(path, sizeLimit, text)) {
    case boundedRead::missing:
        return std::strerror(errno);
    case boundedRead::notAFile:
        return "not a plain file";
    case boundedRead::tooLarge:
        return "larger than " + std::to_string(sizeLimit / 1024) + " KiB";
    case boundedRead::ok:
        break;
    }
    if (text.find('\0') != std::string::npos)
        return "holds binary data";
    return std::string();
}

bool writeAll(int fd, const std::string& bytes)
{
    std::size_t done = 0;
    while (done < bytes.size()) {
        // write may take fewer bytes than asked, so the loop goes on from done; a call interrupted
        // by a signal is tried again.
        ssize_t n = ::write(fd, bytes.data() + done, bytes.size() - done);
        if (n < 0) {
            if (errno == EINTR)
                continue;
            return false;
        }
        done += std::size_t(n);
    }
    return true;
}

std::string folderOf(const std::string& path)
{
    std::size_t slash = path.find_last_of('/');
    if (slash == std::string::npos)
        return ".";
    return slash == 0 ? "/" : path.substr(0, slash);
}

// Makes the folder and the ones above it that are missing.
void makeFolders(const std::string& folder)
{
    // For "/a/b" this makes "/a" and then "/a/b"; the search starts at 1 to pass over the leading
    // slash. Results are ignored because folders already there fail too, and a folder that is
    // really missing shows up when replaceFile makes its temporary file.
    for (std::size_t slash = folder.find('/', 1); ; slash = folder.find('/', slash + 1)) {
        ::mkdir(folder.substr(0, slash).c_str(), 0755);
        if (slash == std::string::npos)
            return;
    }
}

// The bytes replace the file through a temporary file and a rename, so a
// crash leaves the old settings or the new ones, never half of them.
std::string replaceFile(const std::string& path, const std::string& bytes)
{
    // The temporary file lies in the same folder because a rename cannot cross file systems.
    std::string temp = path + ".XXXXXX";
    int fd = ::mkstemp(&temp[0]);
    if (fd < 0)
        return std::strerror(errno);
    ::fchmod(fd, 0644);
    // The bytes must reach the disk before the rename, or a crash could leave the new name on a
    // file without its contents.
    bool ok = writeAll(fd, bytes) && ::fsync(fd) == 0;
    int error = errno;
    // close stands first so that the descriptor is closed even when writing failed.
    ok = ::close(fd) == 0 && ok;
    if (!ok || ::rename(temp.c_str(), path.c_str()) != 0) {
        error = ok ? errno : error;
        ::unlink(temp.c_str());
        return std::strerror(error);
    }
    // Syncing the folder makes the rename itself last through a power cut. Failure here is not
    // reported, since the new file is already in place.
    int folder = ::open(folderOf(path).c_str(), O_RDONLY | O_DIRECTORY);
    if (folder >= 0) {
        ::fsync(folder);
        ::close(folder);
    }
    return std::string();
}

} // namespace

bool readPercent(int& field, const std::string& value, int low, int high)
{
    // At most four digits keeps stoi from overflowing, and digits alone rule out signs, blanks and
    // fractions. "0070" reads as 70, while "101" passes here and fails the range of a volume. The
    // field changes only on success.
    if (value.empty() || value.size() > 4 || value.find_first_not_of("0123456789") != std::string::npos)
        return false;
    int number = std::stoi(value);
    if (number < low || number > high)
        return false;
    field = number;
    return true;
}

bool readSwitch(bool& field, const std::string& value)
{
    // The words are matched exactly, so "Yes" is refused and the field keeps its value.
    if (value == "yes" || value == "true" || value == "on" || value == "1")
        field = true;
    else if (value == "no" || value == "false" || value == "off" || value == "0")
        field = false;
    else
        return false;
    return true;
}

const std::vector<settingKey>& settingKeys()
{
    // Each row holds the key, its reader, its writer and the values it expects. What a writer
    // gives must be accepted by the reader of the same row, or a stored setting would be refused
    // at the next load.
    static const std::vector<settingKey> keys = {
        {"fullscreen", [](playerSettings& s, const std::string& v) { return readSwitch(s.fullscreen, v); },
         [](const playerSettings& s) { return std::string(s.fullscreen ? "yes" : "no"); }, "yes or no"},
        {"volume.music", [](playerSettings& s, const std::string& v) { return readPercent(s.musicVolume, v, 0, 100); },
         [](const playerSettings& s) { return std::to_string(s.musicVolume); }, "a whole number from 0 to 100"},
        {"volume.effects",
         [](playerSettings& s, const std::string& v) { return readPercent(s.effectsVolume, v, 0, 100); },
         [](const playerSettings& s) { return std::to_string(s.effectsVolume); }, "a whole number from 0 to 100"},
    };
    return keys;
}

void parseSettings(const std::string& text, const std::string& source, playerSettings& settings,
                   std::ostream& messages)
{
    std::istringstream lines(text);
    std::string line;
    int number = 0, problems = 0;
    while (std::getline(lines, line)) {
        // Blank lines and comments are counted too, so the number in a message is the line's place
        // in the file.
        ++number;
        std::string value;
        std::string name = keyOf(line, &value);
        if (name.empty())
            continue;
        const settingKey* key = findKey(name);
        std::string problem, inputProblem;
        // Bindings keep what they can use of a line, so they say so themselves.
        if (!key && readInputSetting(settings.input, name, value, inputProblem))
            problem = inputProblem;
        else if (!key)
            problem = "unknown setting '" + name + "'; line ignored";
        else if (!key->read(settings, value))
            problem = "'" + value + "' is not a value for " + name + " (" + key->expected + "); line ignored";
        if (problem.empty())
            continue;
        ++problems;
        // Ten problems are told in full, the eleventh prints the closing line, and later ones are
        // silent; the good lines among them still take effect.
        if (problems <= messageLimit)
            messages << "pellomir: " << source << ", line " << number << ": " << problem << "\n";
        else if (problems == messageLimit + 1)
            messages << "pellomir: " << source << ": more lines ignored\n";
    }
    // Checked after the last line, because a later binding can bring a conflict or settle one.
    std::vector<std::string> conflicts = bindingConflicts(settings.input);
    for (std::size_t i = 0; i < conflicts.size() && i < std::size_t(messageLimit); ++i)
        messages << "pellomir: " << source << ": " << conflicts[i] << "\n";
    if (conflicts.size() > std::size_t(messageLimit))
        messages << "pellomir: " << source << ": more inputs bound twice\n";
}

playerSettings loadSettings(const std::string& path, std::ostream& messages)
{
    // Done before the file is looked at, so a temporary left by a first write goes even when there
    // are no settings yet.
    removeLeftTemporaries(path);
    playerSettings settings;
    std::string text;
    bool missing = false;
    std::string problem = readFile(path, text, missing);
    // No file is the ordinary case of a first start, so the defaults are returned without a
    // message.
    if (missing)
        return settings;
    if (!problem.empty()) {
        messages << "pellomir: settings file " << path << ": " << problem << "; the default settings are used\n";
        return settings;
    }
    parseSettings(text, path, settings, messages);
    return settings;
}

bool storeSetting(const std::string& path, const playerSettings& settings, const std::string& key,
                  std::ostream& messages)
{
    // Bindings and the deadzone have no row in the table, so asking to store them returns false
    // without a message.
    const settingKey* row = findKey(key);
    if (!row)
        return false;
    std::string text;
    bool missing = false;
    std::string problem = readFile(path, text, missing);
    if (!problem.empty() && !missing) {
        // A file we cannot read is not ours to overwrite.
        messages << "pellomir: settings file " << path << ": " << problem << "; the setting is not saved\n";
        return false;
    }

    // The first line of the key takes the new value; the others stay as they are.
    std::string wanted = key + " " + row->write(settings) + "\n";
    std::string result;
    bool placed = false;
    std::istringstream lines(text);
    std::string line;
    while (std::getline(lines, line)) {
        // A comment line has the key "", which no row has, so a setting that is commented out is
        // kept and not replaced.
        if (!placed && keyOf(line) == key) {
            result += wanted;
            placed = true;
        } else {
            // getline took the line feed off, so it is put back; a last line without one gains it,
            // which keeps an appended setting on its own line.
            result += line + "\n";
        }
    }
    if (!placed)
        result += wanted;

    if (missing)
        makeFolders(folderOf(path));
    problem = replaceFile(path, result);
    if (!problem.empty()) {
        messages << "pellomir: settings file " << path << " cannot be written: " << problem << "\n";
        return false;
    }
    return true;
}
