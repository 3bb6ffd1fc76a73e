#include <gmock/gmock.h>

#include "base/Picture.h"
#include "game/home/HomeTest.h"
#include "game/social/friends/FriendListManager.h"
#include "game/social/friends/PVL_FriendsPanel.h"
#include "game/social/live/PVL_StoriesPanel.h"
#include "game/ui/feedback/FeedbackManager.h"
#include "server/players/Friendships.h"

namespace Pelvar {
namespace {

using testing::ElementsAre;
using testing::IsEmpty;

class Stories : public HomeTest {
protected:
    void TearDown() override {
        PVL_FriendsPanel::FriendList.clear();
        HomeTest::TearDown();
    }

    static PlayerMiniProfile Friend(const std::string& name, std::vector<std::string> pictures) {
        PlayerMiniProfile profile{.UserId = "id-" + name, .AvatarUrl = "0#003#001#0#0", .DisplayName = name};
        for (std::string& id : pictures) profile.Album.push_back({.Id = std::move(id)});
        return profile;
    }

    static void SetFriends(std::vector<PlayerMiniProfile> friends) {
        PVL_FriendsPanel::FriendList.clear();
        for (PlayerMiniProfile& profile : friends)
            PVL_FriendsPanel::FriendList.push_back(std::make_shared<PlayerMiniProfile>(std::move(profile)));
    }

    /// As a fetch of the friends tab ends.
    void FetchFriends(std::vector<PlayerMiniProfile> friends) {
        SetFriends(std::move(friends));
        PVL_FriendsPanel::FriendListLoaded();
        Driver.Wait(0.5);
    }

    /// The friends tab has fetched this player's list, which the next home screen's row finds at once.
    void LoadFriends(std::vector<PlayerMiniProfile> friends) {
        SetFriends(std::move(friends));
        ComeHomeAgain();
        Driver.Wait(0.5);
    }

    /// Their names, in the row's order.
    static std::vector<std::string> Row() {
        std::vector<std::string> names;
        for (const Node* story : Find<ScrollView>("StoriesScroll").Content().Children()) {
            if (story->ActiveSelf()) names.push_back(story->Get<PVL_StoryElement>()->DisplayName);
        }
        return names;
    }

    /// The rows in use lie after the pool's spare ones.
    static Node& Story(std::size_t place) {
        std::vector<Node*> shown;
        std::ranges::copy_if(Find<ScrollView>("StoriesScroll").Content().Children(),
                             std::back_inserter(shown), &Node::ActiveSelf);
        return *shown.at(place);
    }
    /// Whether it shows as not yet seen: with its ring, in full colour once its first picture is in.
    static bool IsNew(std::size_t place) { return Story(place).Find("New")->ActiveSelf(); }
    static float Brightness(std::size_t place) {
        return Story(place).Find("Thumbnail")->Get<Image>()->GetColor().r;
    }
};

TEST_F(Stories, FriendsWithPicturesFillTheRowOnceWhenTheListFirstLoads) {
    EXPECT_THAT(Row(), IsEmpty());
    Tap({"AlbumButton"});
    Do("until AlbumEditor 5");
    Tap({"AlbumEditorClose"});

    // Only Asha's first picture has its thumbnail on the server.
    ASSERT_TRUE(base::WriteFileAtomically(ServerFolder() / "files/Albums/id-Asha/thumbs/thumb@128_1.jpg",
                                          base::Picture(8, 8).EncodeJpeg()));
    LoadFriends({Friend("Asha", {"1", "2", "3"}), Friend("Bilal", {}), Friend("<b>Chen</b>", {"9"})});
    EXPECT_THAT(Row(), ElementsAre("Asha", "<b>Chen</b>"));
    // A name is drawn as it was written, never as markup.
    std::vector<std::string> drawn;
    const driver::Json tree = Do("tree");
    for (const auto& node : tree["nodes"]) {
        if (node["name"] == "StoryName") drawn.push_back(node["text"]);
    }
    EXPECT_THAT(drawn, ElementsAre("Asha", "<b>Chen</b>"));
    const auto& thumbnails = Story(0).Get<PVL_StoryElement>()->Thumbnails;
    ASSERT_EQ(thumbnails.size(), 3u);
    EXPECT_EQ(thumbnails[0].Size(), Vec2(8, 8));
    EXPECT_EQ(thumbnails[1], FeedbackManager::DefaultThumbnail());
    EXPECT_FLOAT_EQ(Brightness(0), 1);
    // A friend whose pictures do not come keeps the default, greyed.
    EXPECT_FLOAT_EQ(Brightness(1), 0.3f);

    FetchFriends({Friend("Dana", {"4"})});
    EXPECT_THAT(Row(), ElementsAre("Asha", "<b>Chen</b>"));
}

TEST_F(Stories, AFriendsAlbumOnTheServerBecomesAStory) {
    const std::string me = PelvarPlayer::UserId();
    Operate([&](server::Store& store) {
        server::Player mine(store, me);
        for (const char* bot : {"bot003", "bot004"}) {
            server::Player other(store, bot);
            server::Friendships::Begin(store, mine, other);
            other.Save();
        }
        mine.Save();
        store.Tree.Write(server::PlayerPaths("bot004").MiniProfile / "Album",
                         std::vector<AlbumDetails>{{.Id = "7"}, {.Id = "8"}});
    });
    ASSERT_TRUE(base::WriteFileAtomically(ServerFolder() / "files/Albums/bot004/thumbs/thumb@128_7.jpg",
                                          base::Picture(8, 8).EncodeJpeg()));
    std::vector<PlayerMiniProfile> friends;
    FriendListManager::GetFriendList(
        [&](const std::vector<std::shared_ptr<PlayerMiniProfile>>& list) {
            for (const auto& profile : list) friends.push_back(*profile);
        },
        {});
    Driver.Wait(1);
    ASSERT_EQ(friends.size(), 2u);
    LoadFriends(friends);

    // The seed data may give the other friend pictures too.
    std::vector<std::string> withPictures;
    for (const PlayerMiniProfile& profile : friends) {
        if (!profile.Album.empty()) withPictures.push_back(profile.DisplayName);
    }
    EXPECT_THAT(Row(), testing::ElementsAreArray(withPictures));
    for (std::size_t place = 0; place < withPictures.size(); ++place) {
        const auto& story = *Story(place).Get<PVL_StoryElement>();
        if (story.UserId != "bot004") continue;
        EXPECT_EQ(story.Album.size(), 2u);
        EXPECT_FLOAT_EQ(Brightness(place), 1);
    }
}

TEST_F(Stories, ARowOfAnEarlierVisitIsNotToldOfTheList) {
    // Without the network the friends tab's fetch fails, so each row waits for the list; the first is
    // destroyed while it waits.
    Do("net off");
    SetFriends({});
    ComeHomeAgain();
    ComeHomeAgain();
    Do("net on");
    FetchFriends({Friend("Asha", {"1"})});
    EXPECT_THAT(Row(), ElementsAre("Asha"));

    // The list, now known, fills the next row at once.
    ComeHomeAgain();
    EXPECT_THAT(Row(), ElementsAre("Asha"));
}

TEST_F(Stories, OnlyAVipPlayerViewsAStoryWhichThenGoesGreyToTheEnd) {
    LoadFriends({Friend("Asha", {"1"}), Friend("Bilal", {"2"})});
    EXPECT_TRUE(Shows("VIPBadge"));
    Do("tap StoryButton");
    Do("until VIPPopup 5");
    EXPECT_THAT(Row(), ElementsAre("Asha", "Bilal"));
    EXPECT_TRUE(IsNew(0));
    Tap({"VIPPopupClose"});
    Driver.Wait(1);

    PelvarPlayer::LocalStats().VIPUntil = JDateTime::Now().AddDays(3);
    PelvarPlayer::PlayerStatsUpdated();
    Driver.Wait(0.5);
    Do("tap StoryButton");
    Do("until AlbumViewer 5");
    EXPECT_FALSE(Shows("VIPPopup"));
    EXPECT_THAT(Row(), ElementsAre("Bilal", "Asha"));
    EXPECT_TRUE(IsNew(0));
    EXPECT_FALSE(IsNew(1));
}

}  // namespace
}  // namespace Pelvar
