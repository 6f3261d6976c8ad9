// The device facilities of a Linux desktop.
#include "platform/linux/LinuxDevice.h"

#include <algorithm>
#include <array>
#include <cctype>
#include <cerrno>
#include <csignal>
#include <cstdlib>
#include <cstring>
#include <ctime>
#include <fcntl.h>
#include <fstream>
#include <map>
#include <openssl/rand.h>
#include <spawn.h>
#include <sys/utsname.h>
#include <sys/wait.h>
#include <system_error>
#include <unistd.h>

#include <spdlog/spdlog.h>

// Describes the machine to the game and opens links through an external program. The constructor
// gathers the model, the system name and the device id, while language, screen size and time are
// looked up on each call. The id is read from the data directory, or drawn at random and stored
// there for the next run. OpenURL starts the opener without waiting for it and notes the child
// process. ReapChildren later collects the ended ones and keeps the links that failed; it runs
// before each new link and once more at destruction.
extern char** environ;

namespace platform {

namespace {

std::string Trim(std::string s)
{
    // Taking unsigned char matters: isspace is undefined for a negative char, which UTF-8 bytes
    // can be.
    auto notSpace = [](unsigned char c) { return !std::isspace(c); };
    s.erase(s.begin(), std::find_if(s.begin(), s.end(), notSpace));
    // base() turns the reverse position into the one just past the last non-space, so only the
    // tail is cut.
    s.erase(std::find_if(s.rbegin(), s.rend(), notSpace).base(), s.end());
    return s;
}

std::string ReadFirstLine(const std::filesystem::path& path)
{
    std::ifstream in(path);
    std::string line;
    // A missing or unreadable file gives an empty string, which the callers take as "not known".
    if (in) std::getline(in, line);
    return Trim(line);
}

// PRETTY_NAME from an os-release file, with its quotes and backslash escapes removed.
std::string PrettyName(const std::filesystem::path& path)
{
    std::ifstream in(path);
    std::string line;
    while (std::getline(in, line)) {
        // Searching backwards from position 0 can match only at the start of the line, so this is
        // a prefix test.
        if (line.rfind("PRETTY_NAME=", 0) != 0) continue;
        std::string value = Trim(line.substr(12));
        // The size check keeps a lone quote from counting as both the opening and the closing one.
        if (value.size() >= 2 && (value.front() == '"' || value.front() == '\'')
            && value.back() == value.front())
            value = value.substr(1, value.size() - 2);
        std::string out;
        for (size_t i = 0; i < value.size(); ++i) {
            // Skips the backslash and keeps the character after it, so a\"b becomes a"b. A
            // backslash at the very end is kept.
            if (value[i] == '\\' && i + 1 < value.size()) ++i;
            out += value[i];
        }
        return out;
    }
    return "";
}

std::string FormatUuid(const std::array<unsigned char, 16>& bytes)
{
    static const char* hex = "0123456789abcdef";
    std::string out;
    for (size_t i = 0; i < bytes.size(); ++i) {
        // Dashes before bytes 4, 6, 8 and 10 give groups of 8-4-4-4-12 digits, 36 characters in
        // all, the shape IsUuid expects.
        if (i == 4 || i == 6 || i == 8 || i == 10) out += '-';
        out += hex[bytes[i] >> 4];
        out += hex[bytes[i] & 0xF];
    }
    return out;
}

std::string NewUuid()
{
    std::array<unsigned char, 16> bytes {};
    if (RAND_bytes(bytes.data(), static_cast<int>(bytes.size())) == 1) {
        // Only the high four bits are replaced: 0xF3 becomes 0x43.
        bytes[6] = static_cast<unsigned char>((bytes[6] & 0x0F) | 0x40); // version 4: random
        bytes[8] = static_cast<unsigned char>((bytes[8] & 0x3F) | 0x80); // RFC 4122 variant
        return FormatUuid(bytes);
    }
    spdlog::error("OpenSSL could not draw random bytes for the device id; asking the kernel instead");
    std::string id = ReadFirstLine("/proc/sys/kernel/random/uuid");
    std::transform(id.begin(), id.end(), id.begin(), [](unsigned char c) { return std::tolower(c); });
    return id;
}

} // namespace

LinuxDevice::LinuxDevice(std::string appVersion, std::filesystem::path dataDir,
    std::function<Resolution()> screen, std::string opener)
    : appVersion_(std::move(appVersion))
    , screen_(std::move(screen))
    , opener_(std::move(opener))
{
    model_ = ReadFirstLine("/sys/devices/virtual/dmi/id/product_name");
    if (model_.empty()) model_ = "Linux PC";

    std::string distribution = PrettyName("/etc/os-release");
    // The second path is tried when the first has no usable name.
    if (distribution.empty()) distribution = PrettyName("/usr/lib/os-release");
    utsname kernel {};
    std::string kernelText;
    if (uname(&kernel) == 0) kernelText = std::string(kernel.sysname) + " " + kernel.release;
    // With both parts known the text reads "distribution, kernel name release"; otherwise it is
    // whichever part was found, or plain "Linux".
    if (distribution.empty())
        os_ = kernelText.empty() ? "Linux" : kernelText;
    else
        os_ = kernelText.empty() ? distribution : distribution + ", " + kernelText;

    uniqueId_ = ReadOrCreateId(dataDir);
}

LinuxDevice::~LinuxDevice()
{
    // This does not wait: openers still running are left to finish by themselves.
    ReapChildren();
}

bool LinuxDevice::IsUuid(const std::string& text)
{
    if (text.size() != 36) return false;
    for (size_t i = 0; i < text.size(); ++i) {
        const bool dash = i == 8 || i == 13 || i == 18 || i == 23;
        // Checks the shape only: dashes at these four places and hex digits of either case
        // elsewhere, whatever the version digit is.
        if (dash ? text[i] != '-' : !std::isxdigit(static_cast<unsigned char>(text[i]))) return false;
    }
    return true;
}

std::string LinuxDevice::ReadOrCreateId(const std::filesystem::path& dataDir)
{
    if (dataDir.empty()) {
        spdlog::warn("No data directory for the device id; it lasts for this run only");
        return NewUuid();
    }
    const auto file = dataDir / "device-id";
    std::error_code error;
    // With an error_code, a failed check counts as "not there" instead of throwing.
    if (std::filesystem::exists(file, error)) {
        std::string id = ReadFirstLine(file);
        if (IsUuid(id)) return id;
        spdlog::warn("The device id in {} is unreadable; writing a new one", file.string());
    }

    std::string id = NewUuid();
    // The result is not looked at here, because without the directory the write below fails and is
    // reported there.
    std::filesystem::create_directories(dataDir, error);
    // Written aside and renamed, so a crash never leaves half an id behind.
    const auto temporary = dataDir / "device-id.tmp";
    {
        // The inner block closes the file before it is renamed.
        std::ofstream out(temporary, std::ios::trunc);
        out << id << '\n';
        // Flushing first brings out write errors, such as a full disk, before the stream is
        // tested.
        out.flush();
        if (!out) {
            spdlog::error("Cannot write the device id to {}; it lasts for this run only", temporary.string());
            std::filesystem::remove(temporary, error);
            return id;
        }
    }
    // Both names are in one directory, so the rename stays on one file system and replaces an old
    // id in one step.
    std::filesystem::rename(temporary, file, error);
    if (error) {
        spdlog::error("Cannot store the device id as {}: {}; it lasts for this run only", file.string(),
            error.message());
        std::filesystem::remove(temporary, error);
    }
    return id;
}

std::string LinuxDevice::LanguageFromLocale(const std::string& locale)
{
    // Language code: up to the region, the code set or the modifier ("pt_BR.UTF-8@euro").
    const size_t languageEnd = locale.find_first_of("_.@");
    // Without a separator the end is npos, and the whole text is the language.
    std::string language = locale.substr(0, languageEnd);
    std::transform(
        language.begin(), language.end(), language.begin(), [](unsigned char c) { return std::tolower(c); });
    std::string region;
    if (languageEnd != std::string::npos && locale[languageEnd] == '_') {
        const size_t regionEnd = locale.find_first_of(".@", languageEnd);
        // For "pt_BR.UTF-8" the separators are at 2 and 5, so two characters from position 3 are
        // taken: "BR".
        region = locale.substr(languageEnd + 1,
            regionEnd == std::string::npos ? std::string::npos : regionEnd - languageEnd - 1);
        std::transform(
            region.begin(), region.end(), region.begin(), [](unsigned char c) { return std::toupper(c); });
    }

    // "C.UTF-8" has been cut to "c" by now, so the plain C locale counts as English.
    if (language.empty() || language == "c" || language == "posix") return "English";
    // The region picks the script here; "zh" alone, or with another region, stays the general
    // "Chinese".
    if (language == "zh") {
        if (region == "TW" || region == "HK" || region == "MO") return "ChineseTraditional";
        if (region == "CN" || region == "SG") return "ChineseSimplified";
        return "Chinese";
    }
    // Some languages have several codes: "iw" and "in" are the older forms of "he" and "id".
    static const std::map<std::string, std::string> names = {
        { "af", "Afrikaans" },
        { "ar", "Arabic" },
        { "eu", "Basque" },
        { "be", "Belarusian" },
        { "bg", "Bulgarian" },
        { "ca", "Catalan" },
        { "cs", "Czech" },
        { "da", "Danish" },
        { "nl", "Dutch" },
        { "en", "English" },
        { "et", "Estonian" },
        { "fo", "Faroese" },
        { "fi", "Finnish" },
        { "fr", "French" },
        { "de", "German" },
        { "el", "Greek" },
        { "he", "Hebrew" },
        { "iw", "Hebrew" },
        { "hu", "Hungarian" },
        { "is", "Icelandic" },
        { "id", "Indonesian" },
        { "in", "Indonesian" },
        { "it", "Italian" },
        { "ja", "Japanese" },
        { "ko", "Korean" },
        { "lv", "Latvian" },
        { "lt", "Lithuanian" },
        { "nb", "Norwegian" },
        { "nn", "Norwegian" },
        { "no", "Norwegian" },
        { "pl", "Polish" },
        { "pt", "Portuguese" },
        { "ro", "Romanian" },
        { "ru", "Russian" },
        { "sr", "SerboCroatian" },
        { "hr", "SerboCroatian" },
        { "bs", "SerboCroatian" },
        { "sh", "SerboCroatian" },
        { "sk", "Slovak" },
        { "sl", "Slovenian" },
        { "es", "Spanish" },
        { "sv", "Swedish" },
        { "th", "Thai" },
        { "tr", "Turkish" },
        { "uk", "Ukrainian" },
        { "vi", "Vietnamese" },
    };
    auto it = names.find(language);
    return it == names.end() ? "Unknown" : it->second;
}

std::string LinuxDevice::SystemLanguage() const
{
    // This is the POSIX order of precedence. An empty variable counts as unset, and the first
    // filled one decides, even if its language turns out "Unknown".
    for (const char* variable : { "LC_ALL", "LC_MESSAGES", "LANG" }) {
        const char* value = std::getenv(variable);
        if (value && *value) return LanguageFromLocale(value);
    }
    return "English";
}

Resolution LinuxDevice::ScreenResolution() const
{
    return screen_ ? screen_() : Resolution {};
}

Device::TimePoint LinuxDevice::Now() const
{
    return std::chrono::system_clock::now();
}

std::chrono::seconds LinuxDevice::UtcOffset(TimePoint at) const
{
    const std::time_t t = std::chrono::system_clock::to_time_t(at);
    std::tm local {};
    // The offset is the one in force at the given moment, so summer and winter dates can differ.
    if (!localtime_r(&t, &local)) return std::chrono::seconds(0);
    // Seconds east of UTC: 7200 for two hours ahead, negative to the west.
    return std::chrono::seconds(local.tm_gmtoff);
}

bool LinuxDevice::OpenURL(const std::string& url)
{
    // Collecting ended openers first keeps them from piling up as zombies.
    ReapChildren();
    if (!IsOpenableUrl(url)) {
        spdlog::warn("Refused to open a link that is not http, https, market or mailto");
        return false;
    }

    posix_spawn_file_actions_t actions;
    posix_spawnattr_t attributes;
    posix_spawn_file_actions_init(&actions);
    posix_spawnattr_init(&attributes);
    // The opener reads nothing from us and writes its chatter to our error stream, never our output.
    posix_spawn_file_actions_addopen(&actions, STDIN_FILENO, "/dev/null", O_RDONLY, 0);
    posix_spawn_file_actions_adddup2(&actions, STDERR_FILENO, STDOUT_FILENO);
    // Signals the game blocks or handles must not follow the opener.
    sigset_t none, defaults;
    sigemptyset(&none);
    sigemptyset(&defaults);
    // Ignored signals stay ignored in a newly started program, so they are put back to their
    // defaults by name.
    for (int s : { SIGINT, SIGTERM, SIGPIPE, SIGCHLD, SIGHUP }) sigaddset(&defaults, s);
    posix_spawnattr_setsigmask(&attributes, &none);
    posix_spawnattr_setsigdefault(&attributes, &defaults);
    // Without these flags the mask and the default set above would have no effect.
    posix_spawnattr_setflags(&attributes, POSIX_SPAWN_SETSIGMASK | POSIX_SPAWN_SETSIGDEF);

    std::string program = opener_;
    std::string argument = url;
    // The link is passed as one argument with no shell between, so characters such as & or ; have
    // no special meaning.
    char* argv[] = { program.data(), argument.data(), nullptr };
    pid_t child = 0;
    // The program is looked up in PATH. The error number is returned, not left in errno, hence
    // strerror(result) below.
    const int result = posix_spawnp(&child, program.c_str(), &actions, &attributes, argv, environ);
    posix_spawn_file_actions_destroy(&actions);
    posix_spawnattr_destroy(&attributes);
    if (result != 0) {
        spdlog::error("Cannot start {} to open a link: {}", opener_, std::strerror(result));
        return false;
    }
    // True means only that the opener started; a link it could not open shows up later in
    // ReapChildren.
    children_.push_back({ child, url });
    return true;
}

void LinuxDevice::ReapChildren()
{
    auto ended = [this](const Opener& child) {
        int status = 0;
        // WNOHANG returns 0 at once for a child still running, so the game does not stall on a
        // slow opener.
        const pid_t r = waitpid(child.pid, &status, WNOHANG);
        if (r == 0) return false;
        // A nonzero exit or death by a signal counts as failure. The logged status is the raw wait
        // status, so exit code 3 shows as 768.
        if (r == child.pid && !(WIFEXITED(status) && WEXITSTATUS(status) == 0)) {
            spdlog::warn("{} could not open a link (status {})", opener_, status);
            failedLinks_.push_back(child.url);
        }
        return true; // ended, or no longer ours to wait for
    };
    // remove_if tests each child once, which matters because a child that has been waited for
    // cannot be asked again.
    children_.erase(std::remove_if(children_.begin(), children_.end(), ended), children_.end());
}

} // namespace platform
