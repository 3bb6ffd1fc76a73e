/*
 * Sends pictures to the server's `/files/` paths and reads them back, as a player's game would.
 * The fixture's helpers add the player's token to each request; tests call `Send` directly where
 * the token is left out or belongs to another. Pictures also come from the seed and from the
 * operator's commands, which write through `Store` while the server is running. Most checks decode
 * the answer and look at its size, since the thumbnails are made by the server and have no bytes
 * to compare with.
 */
#include <gmock/gmock.h>

#include "base/Files.h"
#include "base/Picture.h"
#include "server/ServerTest.h"
#include "server/operator/Operator.h"

namespace {

using testing::HasSubstr;

class Pictures : public ServerTest {
protected:
    Reply Put(const std::string& path, const std::string& bytes) const {
        return Send("PUT", "/files/" + path, bytes, Bearer);
    }
    Reply Get(const std::string& path) const { return Send("GET", "/files/" + path, {}, Bearer); }
    Reply Delete(const std::string& path) const { return Send("DELETE", "/files/" + path, {}, Bearer); }

    static std::string Jpeg(int width, int height) { return base::Picture(width, height).EncodeJpeg(); }

    TestPlayer Me = NewPlayer();
    // Declared after `Me`, whose token it takes.
    std::string Bearer = "Authorization: Bearer " + Me.Token;
};

TEST_F(Pictures, AnUploadIsReadBackWithItsThumbnailUntilItIsDeleted) {
    const std::string avatar = "Thumbs/" + Me.Id + ".jpg";
    const std::string album = "Albums/" + Me.Id + "/17.jpg";
    const struct {
        std::string Path, Thumbnail;
        int Side;
    } uploads[] = {
        {avatar, "Thumbs/thumbs/thumb@256_" + Me.Id + ".jpg", 256},
        {album, "Albums/" + Me.Id + "/thumbs/thumb@128_17.jpg", 128},
    };
    for (const auto& upload : uploads) {
        ASSERT_EQ(Put(upload.Path, Jpeg(600, 300)).Status, 200) << upload.Path;
        const auto whole = base::Picture::Decode(Get(upload.Path).Body);
        ASSERT_TRUE(whole) << upload.Path;
        EXPECT_EQ(whole->Width, 600);
        const auto thumbnail = base::Picture::Decode(Get(upload.Thumbnail).Body);
        ASSERT_TRUE(thumbnail) << upload.Thumbnail;
        // The longer side is brought to the limit and the shape kept: 600x300 becomes 256x128 for
        // an avatar and 128x64 for an album's picture.
        EXPECT_EQ(thumbnail->Width, upload.Side);
        EXPECT_EQ(thumbnail->Height, upload.Side / 2);

        // A second upload replaces the first.
        ASSERT_EQ(Put(upload.Path, Jpeg(40, 40)).Status, 200);
        EXPECT_EQ(base::Picture::Decode(Get(upload.Path).Body)->Width, 40);
    }
    // Asked while the avatar still exists, so the 401 is due to the missing token and not to a
    // missing file.
    EXPECT_EQ(Send("GET", "/files/" + avatar).Status, 401);

    for (const auto& upload : uploads) {
        EXPECT_EQ(Delete(upload.Path).Status, 200) << upload.Path;
        EXPECT_EQ(Get(upload.Path).Status, 404) << upload.Path;
        // Deleting the picture takes its thumbnail along, though nobody asked for that by name.
        EXPECT_EQ(Get(upload.Thumbnail).Status, 404) << upload.Thumbnail;
        EXPECT_EQ(Delete(upload.Path).Status, 404) << upload.Path;
    }
}

TEST_F(Pictures, AnAlbumHoldsFiftyPicturesNotCountingTheirThumbnails) {
    const std::string small = Jpeg(8, 8);
    const auto path = [&](int id) { return "Albums/" + Me.Id + "/" + std::to_string(id) + ".jpg"; };
    // Each upload brings a thumbnail under the same album, so a limit that counted those as well
    // would be reached halfway.
    for (int id = 1; id <= 50; ++id) ASSERT_EQ(Put(path(id), small).Status, 200) << id;
    const Reply full = Put(path(51), small);
    EXPECT_EQ(full.Status, 413);
    EXPECT_THAT(full.Body, HasSubstr("full"));
    // Replacing a picture adds none, so a full album still takes it.
    EXPECT_EQ(Put(path(50), small).Status, 200);
    // Another player's album is not this one.
    const TestPlayer other = NewPlayer();
    EXPECT_EQ(
        Send("PUT", "/files/Albums/" + other.Id + "/51.jpg", small, "Authorization: Bearer " + other.Token)
            .Status,
        200);
    ASSERT_EQ(Delete(path(1)).Status, 200);
    // The number refused above is accepted once a place is free.
    EXPECT_EQ(Put(path(51), small).Status, 200);
}

TEST_F(Pictures, TheSeededOnesAreServed) {
    // The news is shown before sign-in; the event's pictures only to players.
    const Reply news = Send("GET", "/files/RemoteMessages/Welcome_EN.jpg");
    ASSERT_EQ(news.Status, 200);
    // Served byte for byte as in the assets, not encoded again.
    EXPECT_EQ(news.Body, base::ReadFile(base::AssetPath("seed/files/RemoteMessages/Welcome_EN.jpg")));
    EXPECT_EQ(Get("shareImage-ar.jpg").Status, 200);
    // `at` throws if the seed has no event, which fails the test here rather than at a strange
    // path below.
    const auto event = Store.GameData().Events.at(0).EventId;
    for (const char* name : {"logo.png", "rules.png"}) {
        const auto picture = base::Picture::Decode(Get("Events/" + event + "/" + name).Body);
        ASSERT_TRUE(picture) << name;
        // Drawn on nothing, so that no rectangle shows on the screen behind it; what it draws is solid.
        EXPECT_EQ(picture->At(0, 0)[3], 0) << name;
        EXPECT_EQ(picture->At(picture->Width / 2, picture->Height * 3 / 4)[3], 255) << name;
    }
    for (const char* path :
         {"Albums/bot000/1766800000000.jpg", "Albums/bot000/thumbs/thumb@128_1766800000000.jpg"})
        EXPECT_TRUE(base::Picture::Decode(Get(path).Body)) << path;
}

TEST_F(Pictures, ThoseOfTheOperatorsCommandsAreServed) {
    // The commands take the path of a local file, so the picture is written out first.
    const std::filesystem::path logo = Folder.Path() / "logo.png";
    ASSERT_TRUE(base::WriteFileAtomically(logo, base::Picture(64, 32).EncodePng()));
    Store.Transact([&] {
        server::Operator::CreateEvent(
            Store,
            R"({"EventId": "Spring", "Rules": ["a", "b", "c"], "Prizes": [[{"Id": "Coins", "Amount": 10}]]})",
            logo.string());
    });
    const auto read = base::Picture::Decode(Get("Events/Spring/logo.png").Body);
    ASSERT_TRUE(read);
    EXPECT_EQ(read->Width, 64);
    // Only a logo was given, and the rules' picture is not made up from it.
    EXPECT_EQ(Get("Events/Spring/rules.png").Status, 404);

    // Pictures come later too, to an event made without them, and one not given stays.
    ASSERT_TRUE(base::WriteFileAtomically(logo, base::Picture(48, 24).EncodePng()));
    // The file now goes in as the rules' picture and the logo's place is left empty. The widths
    // tell them apart: 48 for the new rules, 64 for the logo from before.
    Store.Transact([&] { server::Operator::SetEventPictures(Store, "Spring", {}, logo.string()); });
    const auto rules = base::Picture::Decode(Get("Events/Spring/rules.png").Body);
    ASSERT_TRUE(rules);
    EXPECT_EQ(rules->Width, 48);
    EXPECT_EQ(base::Picture::Decode(Get("Events/Spring/logo.png").Body)->Width, 64);
    // An event that does not exist is an error that passes out through the transaction.
    EXPECT_THROW(
        Store.Transact([&] { server::Operator::SetEventPictures(Store, "Autumn", logo.string(), {}); }),
        std::invalid_argument);
}

TEST_F(Pictures, OnOneDatabaseEveryServerAnswersEveryPicture) {
    if (!TestDatabase::IsPostgres()) GTEST_SKIP() << "Servers share a PostgreSQL database alone.";
    base::TemporaryFolder otherFolder;
    // The copy keeps the database's address, so the two servers differ in their data folders
    // alone.
    server::Settings otherSettings = Settings;
    otherSettings.DataFolder = otherFolder.Path();
    const server::Server other(otherSettings);
    // The helpers send to `Url`, so changing it turns them to the other server, and this brings
    // them back.
    const std::string here = Url;

    const std::string avatar = "Thumbs/" + Me.Id + ".jpg";
    ASSERT_EQ(Put(avatar, Jpeg(300, 200)).Status, 200);
    Url = other.Url();
    const auto read = base::Picture::Decode(Get(avatar).Body);
    ASSERT_TRUE(read);
    EXPECT_EQ(read->Width, 300);
    EXPECT_EQ(Get("Thumbs/thumbs/thumb@256_" + Me.Id + ".jpg").Status, 200);
    EXPECT_EQ(Delete(avatar).Status, 200);
    Url = here;
    // Deleted through the other server, the avatar is gone here too, so this one does not answer
    // from a copy of its own.
    EXPECT_EQ(Get(avatar).Status, 404);

    // Nothing of them is in either data folder.
    EXPECT_FALSE(std::filesystem::exists(Folder.Path() / "files"));
    EXPECT_FALSE(std::filesystem::exists(otherFolder.Path() / "files"));
}

}  // namespace
