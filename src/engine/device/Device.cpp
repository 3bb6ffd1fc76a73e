/*
 * Answers questions about the machine from the C library, SDL and the environment, and keeps what
 * can change at run time in one `DeviceState` that the world owns. The data folder, id, language
 * and clipboard therefore need a `World` and end with it. The id is stored in the data folder, so
 * choosing a folder drops the id held in memory. Until a desktop is attached, copied text stays in
 * that state, and addresses go only to the event and the log.
 */
#include "engine/device/Device.h"

#include <SDL.h>
#include <fmt/format.h>
#include <sys/utsname.h>

#include <algorithm>
#include <cstdlib>
#include <random>

#include "base/Files.h"
#include "base/TemporaryFolder.h"
#include "base/Utf8.h"
#include "engine/core/Log.h"
#include "engine/core/World.h"

namespace engine::Device {
namespace {

constexpr std::size_t IdDigits = 32;

struct DeviceState {
    // Filled only if `DataFolder` is asked for while no folder is set, and held here so that it
    // lasts as long as the state.
    std::optional<base::TemporaryFolder> Scratch;
    std::filesystem::path Folder;
    std::string Id;
    std::string Language;
    std::string Clipboard;
    Event<std::string_view> UrlOpened;
    bool HasDesktop = false;
};

DeviceState& State() {
    return World::Current().Service<DeviceState>();
}

std::string Environment(const char* name) {
    const char* value = std::getenv(name);
    // An unset variable and an empty one look the same to callers. Making a string from the null
    // pointer itself would be undefined.
    return value ? value : "";
}

utsname System() {
    // Zeroed first, so that fields which `uname` leaves untouched read as empty strings.
    utsname system{};
    ::uname(&system);
    return system;
}

// Text of another length, or with any character but a lower-case hex digit, counts as no id and is
// replaced.
std::string LoadOrMakeId() {
    const auto path = DataFolder() / "device-id";
    std::string id = base::ReadFile(path).value_or("");
    if (id.size() == IdDigits && id.find_first_not_of("0123456789abcdef") == std::string::npos) return id;

    // Not from `Random`: two runs with one seed are still two devices.
    std::random_device entropy;
    // Four values padded to eight digits give 4 × 8 = 32, the length checked above. Without the
    // padding, a small value would give an id that the next run rejects.
    id = fmt::format("{:08x}{:08x}{:08x}{:08x}", entropy(), entropy(), entropy(), entropy());
    if (!base::WriteFileAtomically(path, id))
        Log::Error("The device id could not be written to " + path.string());
    // After a failed write the new id still serves this run, because `UniqueId` keeps it.
    return id;
}

bool IsSafeToOpen(std::string_view url) {
    const std::string lower = base::ToLower(url);
    return (lower.starts_with("https://") || lower.starts_with("http://") || lower.starts_with("mailto:")) &&
           std::ranges::none_of(url, [](unsigned char byte) { return byte < ' '; });
}

}  // namespace

std::filesystem::path DefaultDataFolder() {
    const std::filesystem::path folder = base::UserDataFolder("pelvar");
    // Without a home, below the folder that it runs in.
    return folder.empty() ? std::filesystem::path(".local/share/pelvar") : folder;
}

void SetDataFolder(const std::filesystem::path& folder) {
    // Made absolute below, so that a later change of working directory does not move it.
    std::filesystem::create_directories(folder);
    State().Folder = std::filesystem::absolute(folder);
    // The id belongs to the folder: the next `UniqueId` reads or makes the one kept in the new
    // folder.
    State().Id.clear();
}

const std::filesystem::path& DataFolder() {
    DeviceState& state = State();
    if (state.Folder.empty()) state.Folder = state.Scratch.emplace().Path();
    return state.Folder;
}

std::string UniqueId() {
    if (State().Id.empty()) State().Id = LoadOrMakeId();
    return State().Id;
}

std::string Model() {
    return fmt::format("Desktop ({})", System().machine);
}

std::string Name() {
    return System().nodename;
}

std::string OperatingSystem() {
    return fmt::format("{} {}", System().sysname, System().release);
}

int MemoryMegabytes() {
    return SDL_GetSystemRAM();
}

std::string AppVersion() {
    return PELVAR_VERSION;
}

std::string Language() {
    if (!State().Language.empty()) return State().Language;
    for (const char* name : {"LC_ALL", "LC_MESSAGES", "LANG"}) {
        const std::string locale = Environment(name);
        // The first variable that is not empty decides, even if it names no two-letter language:
        // "de_DE.UTF-8" has its first separator at 2 and gives "de", while "C.UTF-8" has it at 1
        // and gives "en". A bare "de" has no separator, hence the test of the size.
        if (!locale.empty())
            return locale.find_first_of("_.") == 2 || locale.size() == 2 ? locale.substr(0, 2) : "en";
    }
    return "en";
}

void SetLanguage(std::string code) {
    State().Language = std::move(code);
}

bool IsLanguageSet() {
    return !State().Language.empty();
}

void AttachDesktop() {
    State().HasDesktop = true;
}

bool OpenUrl(std::string_view url) {
    if (!IsSafeToOpen(url)) {
        Log::Warning("Only web and mail addresses can be opened");
        return false;
    }
    // Raised before the desktop is tried, so listeners also hear of addresses that are then only
    // logged or that SDL fails to open.
    UrlOpened()(url);
    if (!State().HasDesktop) {
        Log::Info(fmt::format("No desktop to open {}", url));
        return true;
    }
    // SDL hands the address to the desktop as one argument, with no shell between.
    if (SDL_OpenURL(std::string(url).c_str()) == 0) return true;
    Log::Warning(fmt::format("{} could not be opened: {}", url, SDL_GetError()));
    return false;
}

Event<std::string_view>& UrlOpened() {
    return State().UrlOpened;
}

std::string Clipboard() {
    if (!State().HasDesktop) return State().Clipboard;
    // SDL allocates the text for the caller, who must release it with `SDL_free`.
    const std::unique_ptr<char, decltype(&SDL_free)> text(SDL_GetClipboardText(), &SDL_free);
    return text ? base::SanitizeUtf8(text.get()) : "";
}

void SetClipboard(std::string_view text) {
    // The copy also provides the terminating zero that SDL needs and a `string_view` need not
    // have.
    State().Clipboard = text;
    if (State().HasDesktop) SDL_SetClipboardText(State().Clipboard.c_str());
}

}  // namespace engine::Device
