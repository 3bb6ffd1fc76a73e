#include <gtest/gtest.h>

#include "base/Files.h"
#include "base/TemporaryFolder.h"
#include "engine/core/World.h"
#include "engine/device/Device.h"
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
        Prefs::SetString("Invalid", "\xff");
    });
    run([&] {
        EXPECT_EQ(Device::UniqueId(), id);
        EXPECT_EQ(Prefs::GetInt("Number"), -3);
        EXPECT_EQ(Prefs::GetString("Text"), "نص");
        EXPECT_EQ(Prefs::GetInt("Text", 7), 7);
    });
    for (const char* damage : {"{\"Number\": ", "[1]", ""}) {
        ASSERT_TRUE(base::WriteFileAtomically(folder.Path() / "settings.json", damage));
        run([] {
            EXPECT_FALSE(Prefs::HasKey("Number"));
            Prefs::SetInt("Number", 1);
        });
        run([] { EXPECT_EQ(Prefs::GetInt("Number"), 1); });
    }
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
