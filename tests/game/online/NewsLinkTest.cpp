// The operator's news, as a new device of a real server receives it: a card whose button leads to the
// running event, and back.
#include <fmt/format.h>
#include <gmock/gmock.h>

#include <nlohmann/json.hpp>

#include "base/Files.h"
#include "game/online/TableTest.h"

namespace test {
namespace {

/// The event that every new server runs for its first week.
constexpr const char* Cup = "Winter_Cup";

class NewsLink : public TableTest {
protected:
    /// Replaces the news of the remote configuration with one card, whose button follows `link`.
    void PublishNews(const std::string& id, const std::string& link) {
        Json config = Json::parse(base::ReadFile(base::AssetPath("seed/configuration.json")).value());
        config["News"]["messages"] = Json::array({{
            {"ID", id},
            {"IsActive", true},
            {"MinVersion", "1.0"},
            {"MaxVersion", "99.0"},
            {"Button_Title", {"See the cup", "شاهد الكأس", "कप देखें"}},
            {"Description", {"The cup is on!", "الكأس بدأت!", "कप शुरू हो गया!"}},
            {"Link", link},
            {"ExternalLink", false},
            {"DescriptionColor", "#ffffff"},
            {"FadeColor", "#000000cc"},
            {"ButtonTextColor", "#1b1f3b"},
            {"ButtonStartColor", "#ffd75e"},
            {"ButtonEndColor", "#f1a009"},
        }});
        const std::filesystem::path file = Folder() / "configuration.json";
        ASSERT_TRUE(base::WriteFileAtomically(file, config.dump()));
        ChildProcess command("pelvar-server",
                             {"import-config", file.string(), "--data-dir", ServerFolder().string()},
                             Folder() / "operator.log");
        ASSERT_EQ(command.Finish(), 0) << base::ReadFile(Folder() / "operator.log").value_or("");
    }

    /// A device that has never run, up to the news that it opens by itself on its first home screen. It
    /// fetches the remote configuration as it starts, so it has the news as published now.
    Device& NewGuestAtTheNews() {
        Device& player = Players.emplace_back(std::vector<std::string>{"--server", Url(), "--seed", "1"},
                                              Folder() / "player1.log");
        for (const char* command :
             {"until GuestLogin 20", "tap GuestLogin", "until NewAccountName 20", "tap NewAccountName",
              "type Meera", "tap NewAccountNext", "until PopUpAccept", "tap PopUpAccept",
              "until SkipTutorial 20", "until PopUpOk", "tap PopUpOk", "wait 0.5", "tap SkipTutorial",
              "until PopUpAccept", "tap PopUpAccept", "until MenuButton 20", "wait 2.5",
              // The feed's toast of the first gift lies over the popups for a while.
              "until NotificationToast 10", "tap NotificationToast", "wait 0.5", "until ReferralSkip 5",
              "tap ReferralSkip"})
            player.Do(command);
        AwaitElement(player, "NewsCardButton");
        return player;
    }
};

TEST_F(NewsLink, AnEventCardOnANewDeviceOpensTheEventAndClosesBackToHome) {
    PublishNews("Cup", fmt::format("Event#{}", Cup));
    Device& player = NewGuestAtTheNews();
    EXPECT_EQ(player.TextOf("NewsButtonText"), "See the cup");
    EXPECT_EQ(player.TextOf("NewsDescription"), "The cup is on!");

    player.Do("tap NewsCardButton");
    // The first look at the event shows its rules, then its board.
    AwaitElement(player, "EventGotIt");
    EXPECT_FALSE(player.Shows("NewsCardButton")) << "The link closes the news.";
    player.Do("tap EventGotIt");
    AwaitElement(player, "EventBoardPage");
    player.Do(fmt::format("shot {}/news-event-board.png", testing::TempDir()));

    player.Do("tap EventLeaderboardClose");
    Await("the way home", [&] { return !player.Shows("EventBoardPage") && player.TakesTaps("NewsButton"); });
    EXPECT_FALSE(player.Shows("EventRulesPage"));
    EXPECT_FALSE(player.Shows("NewsCardButton"));
    // Nothing is left over home: the news opens again, and the back key closes it and no more.
    player.Do("tap NewsButton");
    AwaitElement(player, "NewsCardButton");
    player.Do("key escape");
    Await("the news to close", [&] { return !player.Shows("NewsCardButton"); });
    Wait(1);
    EXPECT_FALSE(player.Shows("EventBoardPage"));
    EXPECT_FALSE(player.Shows("PopUpAccept")) << "No offer to quit: the back key had something to close.";
    EXPECT_TRUE(player.TakesTaps("PlayOnline"));
}

}  // namespace
}  // namespace test
