/*
 * Runs settings, the device id and link opening against real files. A restart is played by ending
 * one `World` and starting another over the same data folder, so whatever the second reads must
 * have come from disk. The full disk is a real one too: a 1 MB tmpfs mounted for the test.
 */
#include <gtest/gtest.h>
#include <sched.h>
#include <sys/mount.h>

#include <fstream>

#include "base/Files.h"
#include "base/TemporaryFolder.h"
#include "engine/core/World.h"
#include "engine/device/Device.h"
#include "engine/device/FullDisk.h"
#include "engine/device/Prefs.h"

namespace engine {
namespace {

TEST(Device, SettingsAndIdOutliveTheProcessAndDamageIsSurvived) {
    const base::TemporaryFolder folder;
    const auto run = [&](const Action& body) {
        const World world;
        Device::SetDataFolder(folder.Path());
        body();
    };
    std::string id;
    run([&] {
        id = Device::UniqueId();
        Prefs::SetInt("Number", -3);
        Prefs::SetString("Text", "نص");
        // Not valid UTF-8. It must not spoil the file for the settings beside it.
        Prefs::SetString("Invalid", "\xff");
    });
    run([&] {
        EXPECT_EQ(Device::UniqueId(), id);
        EXPECT_EQ(Prefs::GetInt("Number"), -3);
        EXPECT_EQ(Prefs::GetString("Text"), "نص");
        // A value of another type counts as missing and gives the fallback.
        EXPECT_EQ(Prefs::GetInt("Text", 7), 7);
    });
    // JSON cut off in the middle, valid JSON that is not an object, and an empty file. Each must
    // read as no settings and still accept new ones.
    for (const char* damage : {"{\"Number\": ", "[1]", ""}) {
        ASSERT_TRUE(base::WriteFileAtomically(folder.Path() / "settings.json", damage));
        run([] {
            EXPECT_FALSE(Prefs::HasKey("Number"));
            Prefs::SetInt("Number", 1);
        });
        run([] { EXPECT_EQ(Prefs::GetInt("Number"), 1); });
    }
}

TEST(Device, SettingsChangedOnAFullDiskAreToldOnceAndWrittenWhenThereIsRoom) {
    const base::TemporaryFolder folder;
    const std::filesystem::path disk = folder.Path() / "disk";
    std::filesystem::create_directory(disk);
    // A mount namespace of its own, made private from the root down, keeps the small disk out of
    // sight of other processes. This takes rights that an ordinary user often lacks, so a refusal
    // skips the test.
    if (unshare(CLONE_NEWNS) != 0 || mount(nullptr, "/", nullptr, MS_REC | MS_PRIVATE, nullptr) != 0 ||
        mount("tmpfs", disk.c_str(), "tmpfs", 0, "size=1m") != 0) {
        GTEST_SKIP() << "This user may not mount a small disk.";
    }
    const auto fill = [&] {
        std::ofstream(disk / "filler") << std::string(std::filesystem::space(disk).available, 'x');
    };
    {
        World world;
        Device::SetDataFolder(disk);
        int told = 0;
        FullDisk::Noticed().Add(Lifetime::Forever(), [&told] { ++told; });
        Prefs::SetInt("Before", 1);
        world.RunFrame();
        fill();
        Prefs::SetInt("During", 2);
        world.RunFrame();
        EXPECT_EQ(told, 1);
        // This write fails as well, but the player has already been told.
        Prefs::SetInt("During", 3);
        world.RunFrame();
        world.RunFrame();
        EXPECT_EQ(told, 1) << "once, until a write succeeds";
        // Room comes back, and the game ends before anything else changes.
        std::filesystem::remove(disk / "filler");
    }
    {
        const World world;
        Device::SetDataFolder(disk);
        EXPECT_EQ(Prefs::GetInt("Before"), 1);
        // No frame ran after room came back, so the value 3 was written as the first world ended.
        EXPECT_EQ(Prefs::GetInt("During"), 3);
    }
    // Detached lazily, so that a file still open there does not block it, and before the folder
    // that holds the mount point is removed.
    umount2(disk.c_str(), MNT_DETACH);
}

TEST(Device, OpensOnlyWebAndMailAddresses) {
    const World world;
    for (const char* url : {"https://example.org/a?b=c", "mailto:a@example.org"})
        EXPECT_TRUE(Device::OpenUrl(url));
    for (const char* url : {"file:///etc/passwd", "--help", "", "http://a\nb"})
        EXPECT_FALSE(Device::OpenUrl(url));
}

}  // namespace
}  // namespace engine
