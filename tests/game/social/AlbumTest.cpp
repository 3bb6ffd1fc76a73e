// The album editor on the own profile tab, and the viewer with its likes.
#include <gmock/gmock.h>

#include "base/Files.h"
#include "base/Picture.h"
#include "game/account/PelvarPlayer.h"
#include "game/backend/functions/PelvarCloudMethods.h"
#include "game/home/HomeTest.h"
#include "game/social/albums/AlbumLetterbox.h"
#include "game/social/albums/PVL_AlbumViewer.h"
#include "game/ui/back/BackManager.h"
#include "game/ui/feedback/FeedbackManager.h"
#include "game/ui/layers/PVL_LevelThreeParent.h"
#include "server/players/PlayerPaths.h"

namespace Pelvar {
namespace {

namespace fs = std::filesystem;
using testing::ElementsAre;

TEST(AlbumLetterbox, KeepsTheShapeWithinBlackBands) {
    // The frame is 720 by 1280 and the smaller scale wins. For 2000x100 that is 720/2000 = 0.36,
    // giving a height of 36 and a top band of (1280 - 36) / 2 = 622. For 720x2560 it is 0.5,
    // giving a width of 360 and (720 - 360) / 2 = 180 on the left.
    const struct {
        int Width, Height, ScaledWidth, ScaledHeight, Left, Top;
    } cases[] = {
        {1080, 1080, 720, 720, 0, 280},
        {720, 2560, 360, 1280, 180, 0},
        {720, 1280, 720, 1280, 0, 0},
        {2000, 100, 720, 36, 0, 622},
    };
    for (const auto& c : cases) {
        base::Picture source(c.Width, c.Height);
        std::fill(source.Pixels.begin(), source.Pixels.end(), std::uint8_t{200});
        AlbumLetterbox letterbox(source);
        // Starts at one to include the last call, which returns false. The copying thus takes 64
        // calls whatever the picture's shape, so its cost is spread evenly over frames.
        int frames = 1;
        while (letterbox.CopyMore()) ++frames;
        const base::Picture& result = letterbox.Result();
        EXPECT_EQ(frames, 64);
        EXPECT_EQ(
            std::tuple(letterbox.ScaledWidth(), letterbox.ScaledHeight(), letterbox.Left(), letterbox.Top()),
            std::tuple(c.ScaledWidth, c.ScaledHeight, c.Left, c.Top))
            << c.Width << "x" << c.Height;
        // The bands must be opaque black; a pixel left at zero throughout, alpha included, does
        // not count.
        const auto isBlack = [&](int x, int y) {
            const std::uint8_t* p = result.At(x, y);
            return p[0] == 0 && p[1] == 0 && p[2] == 0 && p[3] == 255;
        };
        // The picture's first and last pixels and their neighbours outside are compared, to catch
        // a border that is off by one. For the square, row 280 belongs to the picture, while rows
        // 279 and 1000 are band.
        EXPECT_FALSE(isBlack(c.Left, c.Top));
        EXPECT_FALSE(isBlack(c.Left + c.ScaledWidth - 1, c.Top + c.ScaledHeight - 1));
        if (c.Top > 0) EXPECT_TRUE(isBlack(360, c.Top - 1) && isBlack(360, c.Top + c.ScaledHeight));
        if (c.Left > 0) EXPECT_TRUE(isBlack(c.Left - 1, 640) && isBlack(c.Left + c.ScaledWidth, 640));
    }
}

// Opens the album editor on the player's own profile, with two pictures ready in a temporary
// folder for the gallery to pick from. Helpers compare three places that must agree: the device's
// album, the server's database and the server's files.
class Album : public HomeTest {
protected:
    void SetUp() override {
        // The home scene has to be up before its tabs can be tapped.
        HomeTest::SetUp();
        const auto write = [&](const char* name, int width, int height) {
            base::Picture picture(width, height);
            std::fill(picture.Pixels.begin(), picture.Pixels.end(), std::uint8_t{180});
            ASSERT_TRUE(base::WriteFileAtomically(_pictures.Path() / name, picture.EncodePng()));
        };
        // One square and one narrow picture, so both are letterboxed, with bands on different
        // sides.
        write("square.png", 300, 300);
        write("tall.png", 100, 400);
        Tap({"ProfileTab", "AlbumButton"});
    }

    /// Picks a picture in the gallery that the slot's button opened.
    void Choose(const std::string& button, const std::string& file) {
        Tap({button});
        // Points the gallery at the test's folder, after which the files can be tapped by name.
        Fill("GalleryPath", _pictures.Path());
        Do("key enter");
        Tap({"File-" + file});
    }
    /// Until the device's album has that many pictures and nothing is in flight.
    void AwaitAlbum(std::size_t size) {
        // Polls for up to 30 seconds of game time and stops as soon as the size fits. The size
        // alone may be right before the remaining requests are done, hence the further wait and
        // the second look. A replacement leaves the size as it is, so this cannot be used to wait
        // for one.
        for (int i = 0; i < 60 && PelvarPlayer::LocalMiniProfile().Album.size() != size; ++i)
            Driver.Wait(0.5);
        Driver.Wait(2);
        ASSERT_EQ(PelvarPlayer::LocalMiniProfile().Album.size(), size);
    }
    std::vector<std::string> Ids() const {
        std::vector<std::string> ids;
        // Read from the device's copy, not from the server.
        for (const AlbumDetails& entry : PelvarPlayer::LocalMiniProfile().Album) ids.push_back(entry.Id);
        return ids;
    }
    fs::path FileOf(const std::string& id, bool thumbnail = false) const {
        // Looks in the server's folder. The picture lies at <id>.jpg and its thumbnail at
        // thumbs/thumb@128_<id>.jpg below it.
        const fs::path album = ServerFolder() / "files" / "Albums" / PelvarPlayer::UserId();
        return thumbnail ? album / "thumbs" / ("thumb@128_" + id + ".jpg") : album / (id + ".jpg");
    }
    std::string Stored(const std::string& path) const {
        std::string json;
        // Reads the database directly, past the game's own caches. A path with nothing stored
        // gives "null".
        Operate([&](server::Store& store) {
            json = store.Tree.Get(server::Path("Users-V2/" + PelvarPlayer::UserId() + "/ProfileData/" + path))
                       .Dump();
        });
        return json;
    }

    base::TemporaryFolder _pictures;
};

TEST_F(Album, PhotosAreAddedReplacedAndDeletedWithTheirFilesAndLikes) {
    Choose("AlbumAdd0", "square.png");
    AwaitAlbum(1);
    Choose("AlbumAdd1", "tall.png");
    AwaitAlbum(2);
    const std::vector<std::string> added = Ids();
    // Ids are strings on the device but are stored as plain numbers, so they appear here without
    // quotes.
    EXPECT_EQ(Stored("MiniProfile/Album"),
              R"([{"Id":)" + added[0] + R"(,"LikeCount":0},{"Id":)" + added[1] + R"(,"LikeCount":0}])");
    EXPECT_TRUE(fs::exists(FileOf(added[1], true)));
    const auto stored = base::Picture::Decode(base::ReadFile(FileOf(added[0])).value()).value();
    ASSERT_EQ(std::pair(stored.Width, stored.Height), std::pair(720, 1280));
    // The square fills rows 280 to 999, so row 270 lies in the band and row 640 in the picture.
    // The bounds are loose because JPEG does not keep the exact values 0 and 180.
    EXPECT_LT(stored.At(360, 270)[0], 20);
    EXPECT_GT(stored.At(360, 640)[0], 150);
    EXPECT_EQ(TextOf("AlbumLikes0"), "0");

    // A like of the first picture, which its replacement does not keep.
    Put("Users-V2/" + PelvarPlayer::UserId() + "/ProfileData/Likes/Album/" + added[0], {{"bot001", "Priya"}});
    Choose("AlbumReplace0", "tall.png");
    // The album stays at two entries during a replacement, so the change of the first id is what
    // is waited for.
    for (int i = 0; i < 60 && Ids()[0] == added[0]; ++i) Driver.Wait(0.5);
    Driver.Wait(2);
    const std::vector<std::string> replaced = Ids();
    // The new picture takes the old one's slot under a new id, and its neighbour is not touched.
    EXPECT_THAT(replaced, ElementsAre(testing::Ne(added[0]), added[1]));
    // Picture and thumbnail both have to go, and so does the list of likes kept under the old id.
    EXPECT_FALSE(fs::exists(FileOf(added[0])) || fs::exists(FileOf(added[0], true)));
    EXPECT_EQ(Stored("Likes/Album/" + added[0]), "null");
    EXPECT_TRUE(fs::exists(FileOf(replaced[0])));

    Tap({"AlbumDelete0"});
    AwaitAlbum(1);
    // The second picture has moved up into the first slot, which is why the second slot is no
    // longer filled.
    EXPECT_THAT(Ids(), ElementsAre(added[1]));
    EXPECT_EQ(Stored("MiniProfile/Album"), R"([{"Id":)" + added[1] + R"(,"LikeCount":0}])");
    EXPECT_FALSE(fs::exists(FileOf(replaced[0])));
    EXPECT_FALSE(Shows("AlbumFilled1"));

    // The profile tab behind shows the album as it is now.
    EXPECT_NE(Find<Image>("AlbumImage0").GetSprite(), FeedbackManager::DefaultThumbnail());
    // The default thumbnail marks an empty slot.
    EXPECT_EQ(Find<Image>("AlbumImage1").GetSprite(), FeedbackManager::DefaultThumbnail());

    Tap({"AlbumDelete0"});
    AwaitAlbum(0);
    // An empty album is not stored as an empty list; its node disappears.
    EXPECT_EQ(Stored("MiniProfile/Album"), "null");
    EXPECT_EQ(Find<Image>("AlbumImage0").GetSprite(), FeedbackManager::DefaultThumbnail());
    EXPECT_EQ(BackManager::CanBackLocker(), 0);
}

TEST_F(Album, AFailedDeleteOrEntryWriteLeavesTheAlbumAsItWas) {
    Choose("AlbumAdd0", "square.png");
    AwaitAlbum(1);
    const std::vector<std::string> before = Ids();

    StopServer();
    Tap({"AlbumDelete0"});
    Do("until FailureBanner 20");
    // The entry may not leave the device's album before the server has agreed to the deletion.
    EXPECT_EQ(Ids(), before);
    EXPECT_TRUE(Shows("AlbumFilled0"));
    StartServer();
    // The rest of the test needs a working connection again, as the upload itself is meant to
    // succeed.
    Driver.Wait(40);

    // The database refuses an entry beyond a gap, so the upload has nothing to name it.
    Put("Users-V2/" + PelvarPlayer::UserId() + "/ProfileData/MiniProfile/Album", {{"7", {{"Id", 1}}}});
    // Makes the device believe in two entries, so the next photo goes to the third slot, whose
    // entry the database will refuse.
    PelvarPlayer::LocalMiniProfile().Album.push_back({.Id = "1767700800000"});
    // The id "0" serves just to find the folder. The thumbs subfolder counts as one item, before
    // as after.
    const std::size_t files = std::distance(fs::directory_iterator(FileOf("0").parent_path()), {});
    const std::size_t entries = PelvarPlayer::LocalMiniProfile().Album.size();
    Choose("AlbumAdd2", "square.png");
    Do("until FailureBanner 30");
    Driver.Wait(3);
    EXPECT_EQ(PelvarPlayer::LocalMiniProfile().Album.size(), entries);
    EXPECT_FALSE(Shows("AlbumFilled2"));
    // The same number of files as before: the picture that was uploaded ahead of the refused entry
    // has been removed again.
    EXPECT_EQ(std::distance(fs::directory_iterator(FileOf("0").parent_path()), {}), files);
}

/// Omar, a seeded player, has three pictures.
class AlbumViewer : public HomeTest {
protected:
    // Starts at the first picture and leaves two seconds for the pictures to load.
    void Open(const std::vector<AlbumDetails>& album) {
        PVL_AlbumViewer& viewer = Viewer();
        viewer.ShowSingle("bot000", "Omar", PVL_PlayerPicture::GetDefault(), {}, album, 0);
        Driver.Wait(2);
    }
    void OpenOmar() {
        std::shared_ptr<PlayerMiniProfile> omar;
        // The profile is requested anew at each opening, so the counts shown come from the server
        // and not from an earlier viewing. The answer is awaited for up to ten seconds.
        PelvarCloudMethods::GetPlayerMiniProfile("bot000", [&](auto profile) { omar = profile; }, {}, false);
        for (int i = 0; i < 20 && !omar; ++i) Driver.Wait(0.5);
        ASSERT_TRUE(omar);
        Open(omar->Album);
    }
    static PVL_AlbumViewer& Viewer() { return *PVL_LevelThreeParent::Instance()->AlbumViewer; }
    std::vector<std::string> OmarsLikers(const std::string& pictureId) const {
        std::vector<std::string> likers;
        Operate([&](server::Store& store) {
            // Likes are stored with the liker's user id as the key, so one player cannot appear
            // twice.
            likers = store.Tree.Keys(server::PlayerPaths("bot000").AlbumLikes(pictureId));
        });
        return likers;
    }
    /// A drag by that many pixels down (negative: up), from the top or the bottom bar, clear of the buttons
    /// that go to the next or the previous picture.
    void Drag(int down) {
        // Moves in two steps with time between them, so the viewer sees a drag and not a jump.
        // Drag(-260) goes from 860 over 730 to 600, and Drag(120) from 60 over 120 to 180.
        const int from = down > 0 ? Top : 860;
        Do("down 260 " + std::to_string(from));
        Driver.Wait(0.1);
        Do("move 260 " + std::to_string(from + down / 2));
        Driver.Wait(0.1);
        Do("move 260 " + std::to_string(from + down));
        Driver.Wait(0.1);
        Do("up");
        Driver.Wait(1);
    }
    static constexpr int Top = 60;
};

TEST_F(AlbumViewer, AdvancesPausesOnAHoldAndIsDraggedAway) {
    OpenOmar();
    ASSERT_EQ(Viewer().ImagesCount(), 3);
    EXPECT_FALSE(Shows("AlbumLoading"));
    EXPECT_EQ(TextOf("AlbumLikesCount"), "5");
    // Long enough for one automatic advance, but not for two.
    Driver.Wait(9);
    EXPECT_EQ(Viewer().CurrentIndex(), 1);
    EXPECT_EQ(TextOf("AlbumLikesCount"), "2");

    Do("down 260 " + std::to_string(Top));
    // Longer than the wait that advanced the picture above, so an unchanged index shows that the
    // hold stopped the timer.
    Driver.Wait(12);
    EXPECT_EQ(Viewer().CurrentIndex(), 1);
    Do("up");
    Driver.Wait(1);

    // Not far enough: it springs back and goes on.
    Drag(120);
    EXPECT_TRUE(Viewer().IsShowing());
    EXPECT_EQ(Viewer().CurrentIndex(), 1);
    // It must return to exactly zero, or the next drag would start from a shifted position.
    EXPECT_EQ(Viewer().Holder->AnchoredPosition().y, 0);
    Tap({"AlbumNext"});
    EXPECT_EQ(Viewer().CurrentIndex(), 2);
    // More than twice the drag that sprang back, and enough to close the viewer.
    Drag(260);
    EXPECT_FALSE(Viewer().IsShowing());
    EXPECT_EQ(BackManager::CanBackLocker(), 0);
}

TEST_F(AlbumViewer, LikesCountOnceAndGoToThePictureShownWhenTheyBegan) {
    OpenOmar();
    // The seeded ids of Omar's first two pictures, with five and two likes before the test adds
    // its own.
    const std::string first = "1766800000000";
    const std::string second = "1766886400000";
    // The like button, then next at once: the like is still the first picture's.
    Do("tap AlbumLike");
    // Moves on before the like can have been answered, so a like that looked up the current
    // picture too late would land on the second.
    Do("tap AlbumNext");
    Driver.Wait(3);
    EXPECT_THAT(OmarsLikers(first), testing::Contains(PelvarPlayer::UserId()));
    EXPECT_THAT(OmarsLikers(second), testing::Not(testing::Contains(PelvarPlayer::UserId())));
    Viewer().NavToImage(0);
    // Five seeded likes and this one.
    EXPECT_EQ(TextOf("AlbumLikesCount"), "6");

    // A swipe up likes the second; a second swipe, and a new opening, add nothing.
    Viewer().NavToImage(1);
    Drag(-260);
    Driver.Wait(2);
    Drag(-260);
    Driver.Wait(2);
    EXPECT_EQ(TextOf("AlbumLikesCount"), "3");
    Do("key escape");
    Driver.Wait(1);
    // A fresh opening loses what the earlier one remembered, so whether the player already likes
    // the picture has to be found out again.
    OpenOmar();
    Viewer().NavToImage(1);
    Drag(-260);
    Driver.Wait(2);
    EXPECT_EQ(TextOf("AlbumLikesCount"), "3");
    // The server agrees with the shown count: two seeded likers and the player.
    EXPECT_EQ(OmarsLikers(second).size(), 3u);
    std::string name;
    Operate([&](server::Store& store) {
        name = store.Tree.Read<std::string>(server::PlayerPaths("bot000").AlbumLikes(second) /
                                            PelvarPlayer::UserId());
    });
    // The value stored under the liker's id is his display name.
    EXPECT_EQ(name, "Meera");
}

TEST_F(AlbumViewer, TakesTheFirstFourPicturesAndOnlyPictureIds) {
    std::vector<AlbumDetails> album;
    // Seven entries, the second of which is no picture id but a path that climbs out of its
    // folder.
    for (const char* id : {"1766800000000", "../../x", "1766886400000", "1766972800000", "1", "2", "3"})
        album.push_back({.Id = id});
    Open(album);
    EXPECT_EQ(Viewer().ImagesCount(), 4);

    std::vector<PVL_AlbumViewer::AlbumButtons> row(4);
    std::vector<Image*> thumbnails;
    // Any layout with an image will do as a button here, since the row receives nothing but
    // thumbnails.
    for (auto& button : row) {
        Node& node = Layout::Instantiate("social/albums/liker-row");
        button.Thumbnail = &node.GetOrAdd<Image>();
        thumbnails.push_back(button.Thumbnail.Get());
    }
    PVL_AlbumViewer::ShowAlbum(row, "bot000", "Omar", PVL_PlayerPicture::GetDefault(), album, false);
    Driver.Wait(2);
    // The bad id keeps its button empty.
    EXPECT_EQ(thumbnails[1]->GetSprite(), FeedbackManager::DefaultThumbnail());
    // The good id beside it did load, so the empty button is no matter of waiting too briefly.
    EXPECT_NE(thumbnails[0]->GetSprite(), FeedbackManager::DefaultThumbnail());
}

}  // namespace
}  // namespace Pelvar
