#include <gmock/gmock.h>
#include <sys/mount.h>

#include <sched.h>

#include <fstream>
#include <map>
#include <optional>

#include "base/Files.h"
#include "base/Format.h"
#include "base/Sqlite.h"
#include "base/TemporaryFolder.h"
#include "base/TextTable.h"
#include "game/GameTest.h"
#include "game/account/PelvarPlayer.h"
#include "game/ui/popups/GenericPopUpUi.h"
#include "support/ChildProcess.h"

namespace {

namespace fs = std::filesystem;
using testing::HasSubstr;

/// The table's text in that language, naming the folder.
std::string Text(std::string_view key, base::TextTable::Column language, const fs::path& folder) {
    static const base::TextTable texts(base::AssetPath("text"));
    const base::TextTable::Row* row = texts.Find(key);
    return row ? base::Format((*row)[language], folder.string()) : "no text " + std::string(key);
}

/// Runs in a mount namespace of this process's own; false if this user may not have one.
bool CanMount() {
    return unshare(CLONE_NEWNS) == 0 && mount(nullptr, "/", nullptr, MS_REC | MS_PRIVATE, nullptr) == 0;
}

/// Every file below the folder, with what it holds.
std::map<std::string, std::string> Contents(const fs::path& folder) {
    std::map<std::string, std::string> files;
    for (const auto& entry : fs::recursive_directory_iterator(folder)) {
        if (entry.is_regular_file())
            files[entry.path().lexically_relative(folder).string()] =
                base::ReadFile(entry.path()).value_or("");
    }
    return files;
}

class DataFolder : public testing::Test {
protected:
    base::TemporaryFolder Folder;
    fs::path Device = Folder.Path() / "device";
    int Runs = 0;

    /// Starts a game on the device's folder into `game`, which stays empty if the game stops before it
    /// answers its first command; then gives its log.
    std::string Start(std::optional<test::ChildProcess>& game, const std::string& language) {
        const fs::path log = Folder.Path() / ("run" + std::to_string(++Runs) + ".log");
        game.emplace("pelvar-drive", std::vector<std::string>{"--data-dir", Device, "--language", language},
                     log);
        try {
            game->WriteLine("wait 1");
            if (game->ReadLine().starts_with(R"({"ok":true)")) return base::ReadFile(log).value_or("");
        } catch (const std::runtime_error&) {
        }
        game.reset();
        return base::ReadFile(log).value_or("");
    }

    /// A first start on the folder, up to the game's first answer and out again, which leaves the folder
    /// made. Gives the log when the game stopped before it answered.
    std::optional<std::string> MakeFolder() {
        std::optional<test::ChildProcess> game;
        std::string started = Start(game, "en");
        if (!game) return started;
        game->WriteLine("quit");
        game->Finish();
        return std::nullopt;
    }
};

TEST_F(DataFolder, ASecondCopySaysThatTheFolderIsInUseAndACrashLeavesItFree) {
    std::optional<test::ChildProcess> first, second;
    const std::string started = Start(first, "en");
    ASSERT_TRUE(first) << started;
    const std::string refused = Start(second, "hi");
    EXPECT_FALSE(second);
    EXPECT_THAT(refused, HasSubstr(Text("Data-Folder-In-Use", base::TextTable::Hindi, Device)));

    first->Kill();
    const std::string log = Start(second, "en");
    EXPECT_TRUE(second) << log;
}

TEST_F(DataFolder, OneThatCannotBeWrittenIsNamedInThePlayersLanguage) {
    if (const auto failed = MakeFolder()) FAIL() << *failed;
    std::optional<test::ChildProcess> game;
    if (!CanMount() || mount(Device.c_str(), Device.c_str(), nullptr, MS_BIND, nullptr) != 0)
        GTEST_SKIP() << "This user may not mount the folder again read-only.";
    ASSERT_EQ(mount(nullptr, Device.c_str(), nullptr, MS_BIND | MS_REMOUNT | MS_RDONLY, nullptr), 0);

    const std::string refused = Start(game, "ar");
    umount2(Device.c_str(), MNT_DETACH);
    EXPECT_FALSE(game);
    EXPECT_THAT(refused, HasSubstr(Text("Data-Folder-Read-Only", base::TextTable::Arabic, Device)));
}

TEST_F(DataFolder, OnAFullDiskTheGameSaysSoNamesTheFolderAndKeepsWhatItHeld) {
    fs::create_directories(Device);
    if (!CanMount() || mount("tmpfs", Device.c_str(), "tmpfs", 0, "size=64m") != 0)
        GTEST_SKIP() << "This user may not mount a small disk.";
    if (const auto failed = MakeFolder()) FAIL() << *failed;
    std::optional<test::ChildProcess> game;
    std::ofstream(Device / "filler") << std::string(fs::space(Device).available, 'x');
    const auto stored = Contents(Device);

    const std::string refused = Start(game, "en");
    const auto after = Contents(Device);
    umount2(Device.c_str(), MNT_DETACH);
    EXPECT_FALSE(game);
    EXPECT_THAT(refused, HasSubstr(Text("Data-Folder-Full", base::TextTable::English, Device)));
    EXPECT_EQ(after, stored);
}

/// A small disk of its own for the data folder, mounted before the game takes the folder.
class SmallDisk {
protected:
    SmallDisk() {
        fs::create_directories(Device);
        IsMounted = CanMount() && mount("tmpfs", Device.c_str(), "tmpfs", 0, "size=64m") == 0;
    }
    ~SmallDisk() {
        if (IsMounted) umount2(Device.c_str(), MNT_DETACH);
    }

    base::TemporaryFolder Folder;
    fs::path Device = Folder.Path() / "device";
    bool IsMounted = false;
};

/// The game with the server inside it, on a disk that fills up while the player is at home.
class DiskThatFills : protected SmallDisk,
                      public GameTest,
                      public testing::WithParamInterface<std::pair<const char*, base::TextTable::Column>> {
protected:
    DiskThatFills() : GameTest({.Game = {.DataFolder = Device, .Language = GetParam().first}}) {}

    void SetUp() override {
        if (!IsMounted) GTEST_SKIP() << "This user may not mount a small disk.";
    }

    /// Leaves no room, not even in the server's journal, which is emptied first, so that its next commit
    /// needs more.
    void Fill() {
        base::Sqlite(Device / "server" / "pelvar.db").ExecuteScript("PRAGMA wal_checkpoint(TRUNCATE)");
        std::ofstream(Device / "filler") << std::string(fs::space(Device).available, 'x');
    }

    int Coins() {
        return Do("db get " + Pelvar::PelvarPlayer::LocalPlayerDataPath() + "ProfileStats/Coins")["value"];
    }

    void ClaimTheDailyGift() {
        Do("until DailyRewardButton 10");
        Do("tap DailyRewardButton");
        Do("until GiftClaim 5");
        Do("tap GiftClaim");
    }
};

TEST_P(DiskThatFills, ACallThatCannotBeStoredNamesTheFolderInThePlayersLanguageAndTheServerGoesOn) {
    Driver.StartGame();
    Flow("home");
    const int coins = Coins();
    Fill();
    ClaimTheDailyGift();
    Do("until PopUpMessage 10");
    // Among words read from the right the folder is set apart, so that its path keeps its order.
    const bool isArabic = GetParam().second == base::TextTable::Arabic;
    const std::string folder = isArabic ? "\u2068" + Device.string() + "\u2069" : Device.string();
    const std::string told = Pelvar::GenericPopUpUi::Instance()->WrapMessage(
        Text("Data-Folder-Full-In-Play", GetParam().second, folder));
    EXPECT_EQ(TextOf("PopUpMessage"), told);
    Driver.Wait(2);
    // Said once, and not again as a general error beneath it.
    EXPECT_EQ(TextOf("PopUpMessage"), told);
    EXPECT_FALSE(Shows("FailureBanner"));
    EXPECT_EQ(Coins(), coins);

    fs::remove(Device / "filler");
    Do("tap PopUpOk");
    Driver.Wait(1);
    Do("tap GiftClaim");
    Do("until GiftContinue 10");
    EXPECT_GT(Coins(), coins);
}

INSTANTIATE_TEST_SUITE_P(In, DiskThatFills,
                         testing::Values(std::pair("en", base::TextTable::English),
                                         std::pair("ar", base::TextTable::Arabic),
                                         std::pair("hi", base::TextTable::Hindi)),
                         [](const auto& test) { return std::string(test.param.first); });

}  // namespace
