// One player's album, as another player sees and likes it.
#include "base/Files.h"
#include "base/Picture.h"
#include "base/TemporaryFolder.h"
#include "game/backend/functions/PelvarCloudMethods.h"
#include "game/online/TableTest.h"
#include "game/social/albums/PVL_AlbumViewer.h"
#include "game/ui/layers/PVL_LevelThreeParent.h"

namespace test {
namespace {

using Pelvar::PelvarCloudMethods;
using Pelvar::PlayerMiniProfile;

// Two players share one album here: the owner adds, replaces and deletes pictures on his device,
// and the fan likes what is left. Each step is checked against the album stored under the owner's
// own node, not only against what a screen shows.
class AlbumLikes : public TableTest {
protected:
    void SetUp() override {
        TableTest::SetUp();
        for (const auto& [name, width, height] :
             {std::tuple("square.png", 300, 300), {"tall.png", 100, 400}}) {
            base::Picture picture(width, height);
            // Every byte gets the same value, so the two files differ only in size: one is square,
            // the other four times as tall as wide.
            std::fill(picture.Pixels.begin(), picture.Pixels.end(), std::uint8_t{160});
            ASSERT_TRUE(base::WriteFileAtomically(_pictures.Path() / name, picture.EncodePng()));
        }
    }

    /// Picks a picture in the gallery that the slot's button opens.
    void Choose(Device& player, const std::string& button, const std::string& file) {
        // The steps run strictly in this order, and a failed one throws out of the loop.
        // Select-all comes before typing so that the folder's path replaces whatever the field
        // held.
        for (const std::string& step : std::vector<std::string>{
                 "until " + button + " 20", "tap " + button, "until GalleryPath 20", "tap GalleryPath",
                 "key select-all", "type " + _pictures.Path().string(), "key enter",
                 "until File-" + file + " 20", "tap File-" + file}) {
            player.Do(step);
        }
    }
    static Json Album(Device& player) { return player.Stored("ProfileData/MiniProfile/Album"); }
    // Counts anything but an array as empty, such as the null of an album not stored yet, so it
    // can be polled before the first upload.
    static std::size_t Size(const Json& album) { return album.is_array() ? album.size() : 0; }
    /// A swipe up over the picture, from the bar below it.
    static void SwipeUp(Device& player) {
        // Moves 300 up in two halves, with waits between them so that the game sees a drag and not
        // one jump.
        for (const char* step : {"down 260 860", "wait 0.1", "move 260 700", "wait 0.1", "move 260 560",
                                 "wait 0.1", "up", "wait 0.1"}) {
            player.Do(step);
        }
    }

    base::TemporaryFolder _pictures;
};

TEST_F(AlbumLikes, PhotosAddedReplacedAndDeletedAreSeenAndLikedOnceByAnotherPlayer) {
    AddPlayers(1);
    // The fan must run in this process, because the test opens the viewer below through its own
    // instance.
    AddPlayerHere();
    Device& owner = Players[0];
    Device& fan = Players[1];

    for (const char* step : {"tap ProfileTab", "until AlbumButton 20", "tap AlbumButton"}) owner.Do(step);
    Choose(owner, "AlbumAdd0", "square.png");
    Await("the first picture", [&] { return Size(Album(owner)) == 1; });
    Choose(owner, "AlbumAdd1", "tall.png");
    Await("the second picture", [&] { return Size(Album(owner)) == 2; });
    // Keeps the first two ids for comparison. With ids A and B, the replacement makes A and C, and
    // deleting slot 0 leaves C alone at index 0, which must equal neither A nor B.
    const Json added = Album(owner);
    Choose(owner, "AlbumReplace1", "square.png");
    Await("the replacement", [&] { return Album(owner)[1]["Id"] != added[1]["Id"]; });
    owner.Do("wait 2");
    owner.Do("tap AlbumDelete0");
    Await("the deletion", [&] { return Size(Album(owner)) == 1; });
    const Json kept = Album(owner)[0];
    EXPECT_TRUE(kept["Id"].is_number());
    EXPECT_NE(kept["Id"], added[0]["Id"]);
    EXPECT_NE(kept["Id"], added[1]["Id"]);

    const std::string ownerId = owner.Do("whoami")["uid"];
    std::shared_ptr<PlayerMiniProfile> profile;
    PelvarCloudMethods::GetPlayerMiniProfile(ownerId, [&](auto shown) { profile = shown; }, {}, false);
    Await("the owner's profile", [&] { return profile != nullptr; });
    ASSERT_EQ(profile->Album.size(), 1u);
    // The stored id is a number but the profile holds text, hence the conversion.
    EXPECT_EQ(profile->Album[0].Id, std::to_string(kept["Id"].get<std::int64_t>()));

    Pelvar::PVL_AlbumViewer& viewer = *Pelvar::PVL_LevelThreeParent::Instance()->AlbumViewer;
    viewer.ShowSingle(ownerId, profile->DisplayName, Pelvar::PVL_PlayerPicture::GetDefault(), {},
                      profile->Album, 0);
    Await("the picture", [&] { return fan.Shows("AlbumPicture") && !fan.Shows("AlbumLoading"); });
    SwipeUp(fan);
    Await("the like", [&] { return Album(owner)[0]["LikeCount"] == 1; });
    Wait(2);
    // A second swipe and a tap on the button must both leave the count at 1. No change can be
    // awaited here, so a fixed wait gives a wrong second like time to arrive.
    SwipeUp(fan);
    fan.Do("tap AlbumLike");
    Wait(3);
    EXPECT_EQ(Album(owner)[0]["LikeCount"], 1);
    EXPECT_EQ(fan.TextOf("AlbumLikesCount"), "1");

    // The owner's viewer names who liked it.
    owner.Do("tap AlbumAdd0");
    // The button that opened the gallery for an empty slot opens the viewer now that the slot
    // holds the kept picture.
    AwaitElement(owner, "LikerName", 20);
    EXPECT_EQ(owner.TextOf("LikerName"), "Meera");
    EXPECT_EQ(owner.TextOf("AlbumLikesCount"), "1");
    owner.Do("shot " + (_pictures.Path() / "owner.png").string());
}

}  // namespace
}  // namespace test
