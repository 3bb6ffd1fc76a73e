/*
 * Checks how player photos are uploaded, fetched by version, cached on disk and put on widgets.
 * The fixture signs in a guest and derives the photo's path from his id; tests then upload square
 * pictures of different sizes, so that the width of what comes back tells which upload it was and
 * whether it came from the cache. Game time is settled after each request, except where a test is
 * about what happens before the answer.
 */
#include "ServicesTest.h"
#include "engine/device/Device.h"
#include "game/backend/functions/PelvarCloudMethods.h"
#include "game/services/storage/StorageCache.h"
#include "game/ui/avatar/PVL_PlayerPicture.h"

namespace Pelvar {
namespace {

using Storage = FirebaseStorageClient;
using State = Storage::DownloadState;

struct StorageClientTest : ServicesTest {
    // Members are initialised in the order of declaration, and Photo needs this id. The base class
    // has set up the services by then.
    const std::string UserId = SignInAsGuest();
    const std::string Photo = "Thumbs/" + UserId + ".jpg";
    Heard<Sprite> Loaded;
    Heard<State> Failed;

    void Upload(int side) {
        // A failed upload fails the test here, rather than later as a puzzling width.
        Storage::UploadImage(UserId + ".jpg", base::Picture(side, side), {}, [] { ADD_FAILURE(); });
        Settle();
    }
    void Fetch(const std::string& version) {
        Storage::GetSpriteFromLocation(Photo, version, Loaded.Callback(), Failed.Callback());
        Settle();
    }
};

TEST_F(StorageClientTest, APhotoThatComesLateDoesNotLandOnAReusedWidget) {
    Upload(300);
    // With another guest signed in, UserId belongs to a different player than the one holding the
    // device.
    FirebaseManager::Instance()->FirebaseAuthDI->SignOut();
    SignInAsGuest();
    Layout::Define("picture", R"(<Layout><PlayerPicture/></Layout>)");
    auto& kept = Layout::Instantiate<PVL_PlayerPicture>("picture");
    auto& reused = Layout::Instantiate<PVL_PlayerPicture>("picture");
    for (auto* widget : {&kept, &reused}) widget->SetPlayerPicture("0#3#001#0#0", UserId, false);
    // Given while the photo is still on its way, so the late answer must be dropped. The other
    // widget proves that the photo did arrive.
    reused.SetDefault(Sprite::Load("avatars/cpu"));
    Settle();
    EXPECT_EQ(kept.Avatar->GetSprite().Size().x, 256);
    EXPECT_EQ(reused.Avatar->GetSprite().Name(), "avatars/cpu");
}

TEST_F(StorageClientTest, AVersionIsCachedAndANewOneIsFetched) {
    Upload(300);
    Fetch("001");
    Upload(400);
    // The server now holds the wider picture, but the same version is answered from the cache,
    // still 300 wide.
    Fetch("001");
    EXPECT_EQ(Loaded.Last().Size().x, 300);
    Fetch("002");
    EXPECT_EQ(Loaded.Last().Size().x, 400);
    EXPECT_TRUE(exists(Device::DataFolder() / "cache/Thumbs" / (UserId + "#002.ab")));

    // Without a network, version 001 still comes from disk, while 003 was not fetched before and
    // has to fail.
    hosted::Backend::Instance().Connection.SetNetworkAvailable(false);
    Heard<base::Picture> fromDisk;
    Storage::GetImageFromLocation(Photo, "001", fromDisk.Callback());
    Fetch("003");
    EXPECT_EQ(fromDisk.Last().Width, 300);
    EXPECT_EQ(Failed.Last(), State::NoInternetConnection);
}

TEST_F(StorageClientTest, AFileThatIsNoPictureFailsAndLeavesTheCache) {
    Upload(300);
    // Plants unreadable bytes where version 001 is cached. The first fetch meets them, fails and
    // clears them away, so the second one downloads the photo.
    StorageCache::WriteBytesToFile("damaged", "Thumbs/" + UserId + "#001.jpg");
    Fetch("001");
    EXPECT_EQ(Failed.Last(), State::DownloadFailed);
    EXPECT_EQ(Loaded.Count(), 0);
    Fetch("001");
    EXPECT_EQ(Loaded.Count(), 1);
}

TEST_F(StorageClientTest, NoNameOrVersionLeadsOutOfTheCache) {
    // The last name is built with its length, 5, because the text would otherwise end at the zero
    // byte in its middle.
    for (const auto& name : {std::string("../x.jpg"), std::string("/tmp/x.jpg"), std::string("a/../../x.jpg"),
                             std::string("a/"), std::string("..\0/x", 5)}) {
        EXPECT_FALSE(StorageCache::FileOf(name)) << name;
    }
    Upload(300);
    // Pasted into the cache path unchecked, this version would climb out of Thumbs and cache and
    // write escaped.ab in the data folder. The photo itself still loads.
    Fetch("/../../../escaped");
    EXPECT_EQ(Loaded.Count(), 1);
    EXPECT_FALSE(exists(Device::DataFolder() / "escaped.ab"));
}

TEST_F(StorageClientTest, AnAvatarComesFromTheGivenPlayerWhateverTheDescriptorSays) {
    Upload(300);
    for (const auto* descriptor : {"0#003#005#0#0", "0#003#005#0", "0#999#../../x#0#0"}) {
        Heard<Sprite, std::string> preview, photo;
        PelvarCloudMethods::GetUserAvatar(descriptor, UserId, photo.Callback(), preview.Callback());
        // The preview is there before any time passes; the photo needs the request to finish.
        EXPECT_EQ(preview.Count(), 1) << descriptor;
        EXPECT_EQ(photo.Count(), 0) << descriptor;
        Settle();
        EXPECT_EQ(photo.Last<0>().Size().x, 256) << descriptor;
        EXPECT_EQ(photo.Last<1>(), UserId);
    }

    Heard<> failed;
    PelvarCloudMethods::GetUserAvatar("1#x#000#0#0", UserId, Loaded.Callback(), {}, failed.Callback());
    PelvarCloudMethods::GetFullUserAvatar("0#1#000#0#0", "thumbs/thumb@256_" + UserId, Loaded.Callback(), {},
                                          failed.Callback());
    Settle();
    EXPECT_EQ(failed.Count(), 2);
    PelvarCloudMethods::GetUserAvatar("bot", UserId, Loaded.Callback());
    // No settling in between: the default picture is handed over within the call.
    EXPECT_EQ(Loaded.Last().Name(), "avatars/default");
}

}  // namespace
}  // namespace Pelvar
