/*
 * Opens the card of another player in its several forms and checks what it shows, what its buttons
 * do and what the server stores as a result. Open shows the card, counts its two callbacks in
 * Hidden and Failed, and runs the game long enough for the profile to arrive. Most changes from
 * outside are written straight to the store and are looked for at the next opening. Waits after a
 * close or a banner keep one step from being mistaken for the next.
 */
#include <gmock/gmock.h>

#include "engine/device/Device.h"
#include "game/account/PelvarPlayer.h"
#include "game/home/HomeTest.h"
#include "game/social/albums/AlbumLikeRow.h"
#include "game/social/albums/PVL_AlbumViewer.h"
#include "game/social/card/FullProfilePicture.h"
#include "game/social/card/OtherPlayerProfile.h"
#include "game/social/card/PVL_MiniProfile.h"
#include "game/ui/back/BackManager.h"
#include "game/ui/layers/PVL_LevelThreeParent.h"
#include "game/ui/text/LanguageSelector.h"
#include "game/ui/text/Translation.h"
#include "server/players/Friendships.h"

namespace Pelvar {
namespace {

constexpr const char* Omar = "bot000";
constexpr const char* Priya = "bot001";

class PlayerCard : public HomeTest {
protected:
    PVL_MiniProfile& Card() { return *PVL_LevelThreeParent::Instance()->MiniProfile; }

    // The callbacks count on the fixture, so the totals add up over the openings of a test. The
    // 1.5 s cover both the fetch and the opening.
    void Open(const std::string& userId, bool inMatch = false) {
        Card().Show(userId, inMatch, [this] { ++Hidden; }, [this] { ++Failed; });
        Driver.Wait(1.5);
    }
    // The field must be written before the card is opened, as the tests do, so that the fetched
    // profile contains it.
    void PutProfile(const std::string& userId, const std::string& field, const driver::Json& value) {
        Put("Users-V2/" + userId + "/ProfileData/MiniProfile/" + field, value);
    }

    int Hidden = 0;
    int Failed = 0;
};

TEST_F(PlayerCard, RefusesItsOwnPlayerAndFailsWithoutHangingOnNobody) {
    Open(PelvarPlayer::UserId());
    // Refusing the player's own card counts as hidden, not as failed: Failed is 2 at the end, from
    // the two unknown ids alone.
    EXPECT_EQ(Hidden, 1);
    EXPECT_FALSE(Shows("CardName"));

    for (const std::string& nobody : {std::string(), std::string("no-such-player")}) {
        SCOPED_TRACE(nobody);
        Open(nobody);
        EXPECT_FALSE(Shows("CardName"));
        EXPECT_FALSE(Shows("LoadingBackground"));
        EXPECT_TRUE(Shows("FailureBanner"));
        // Gives the failure banner time to go, so that the second pass does not find the one from
        // the first.
        Driver.Wait(4);
    }
    EXPECT_EQ(Failed, 2);
    EXPECT_EQ(Hidden, 1);
}

TEST_F(PlayerCard, ShowsABotsProfileAndClosesOnce) {
    // Sets one social id and not the other, so that one link must show and the other stay hidden.
    PutProfile(Omar, "SnapchatID", "omar.snaps");
    Open(Omar);
    EXPECT_EQ(TextOf("CardName"), "Omar");
    EXPECT_THAT(TextOf("CardId"), testing::MatchesRegex("ID: [0-9]{3}-[0-9]{3}-[0-9]{3}"));
    EXPECT_TRUE(Shows("CardFlag"));
    EXPECT_EQ(TextOf("CardVIPCount"), "Not VIP");
    EXPECT_EQ(TextOf("CardGames"), "38");
    EXPECT_TRUE(Shows("SnapchatLink"));
    EXPECT_FALSE(Shows("InstagramLink"));
    EXPECT_TRUE(Shows("ReportButton"));

    Do("tap CardClose");
    Driver.Wait(1);
    EXPECT_FALSE(Shows("CardName"));
    EXPECT_EQ(Hidden, 1);
    // The card must take its back entry with it, or the back key would still act on a closed card.
    EXPECT_EQ(BackManager::Count(), 0);
}

TEST_F(PlayerCard, TheMatchFormSaysInRoomInEveryLanguage) {
    for (const auto& [language, text] :
         {std::pair{Language::English, "In Room"}, std::pair{Language::Arabic, "في غرفة"},
          std::pair{Language::Hindi, "कमरे में"}}) {
        LanguageSelector::ChangeLanguage(language);
        Open(Priya, true);
        // The expected words are compared with the raw translation, and the label with what Get
        // returns for the same key, so the two forms are checked apart.
        EXPECT_EQ(Translation::GetRaw("Card-In-Room"), text);
        EXPECT_EQ(Find<Label>("StatusText").Text(), Translation::Get("Card-In-Room"));
        EXPECT_TRUE(Shows("InGameLikeButton"));
        EXPECT_FALSE(Shows("ProfileScrollRect"));
        Do("tap CardClose");
        Driver.Wait(1);
    }
}

TEST_F(PlayerCard, TheChatsSendArrowPointsTheWayTheLanguageReads) {
    for (const Language language : {Language::English, Language::Arabic}) {
        LanguageSelector::ChangeLanguage(language);
        Card().ShowChatOnly(Priya);
        Driver.Wait(1.5);
        const Image& arrow = Find<Image>("SendMessageBttn/Icon");
        // The arrow turns when it is marked to flip and its node mirrors its children. Both must
        // hold in Arabic, and at least one must fail in English.
        EXPECT_EQ(arrow.FlipsWhenMirrored && arrow.GetNode().MirrorsChildren(), language == Language::Arabic);
        Do("tap CardClose");
        Driver.Wait(1);
    }
}

TEST_F(PlayerCard, ALikeCountsOnceAndIsRememberedForTheNextOpening) {
    Open(Omar);
    Do("tap LikeButton");
    Driver.Wait(1.5);
    EXPECT_EQ(TextOf("LikeCount"), "1");
    // The second tap must neither raise the count nor take the like back. The store confirms at
    // the end that one like is kept.
    Do("tap LikeButton");
    Driver.Wait(1.5);
    EXPECT_EQ(TextOf("LikeCount"), "1");
    Do("tap CardClose");
    Driver.Wait(1);

    Open(Omar);
    EXPECT_EQ(TextOf("LikeCount"), "1");
    // After the reopening this comes from a new fetch, so the like has been remembered outside the
    // card.
    EXPECT_TRUE(Card().Shown()->IsLiked);
    Operate([&](server::Store& store) {
        EXPECT_EQ(store.Tree.Keys("Users-V2/bot000/ProfileData/Likes/Profile").size(), 1u);
    });
}

TEST_F(PlayerCard, ALikeRefusedForComingTooOftenAsksToSlowDownInEveryLanguage) {
    // Allows one like and refills after 3,600,000 ms, which is an hour, so no second one comes
    // free during the test. The server is restarted to take up the limits.
    Limits.Likes = {.Burst = 1, .RefillMs = 3'600'000};
    StopServer();
    StartServer();
    Open(Omar);
    // Uses up the one like allowed, so that the likes for Priya below are refused in all three
    // languages.
    Do("tap LikeButton");
    Driver.Wait(1.5);
    EXPECT_EQ(TextOf("LikeCount"), "1");
    Do("tap CardClose");
    Driver.Wait(4);

    for (const auto& [language, text] : {std::pair{Language::English, "Slow down a little, then try again."},
                                         std::pair{Language::Arabic, "تمهّل قليلاً، ثم حاول مرة أخرى."},
                                         std::pair{Language::Hindi, "थोड़ा रुकिए, फिर कोशिश कीजिए।"}}) {
        LanguageSelector::ChangeLanguage(language);
        Open(Priya);
        Do("tap LikeButton");
        Driver.Wait(1.5);
        EXPECT_EQ(Translation::GetRaw("Too-Many-Tries"), text);
        ASSERT_TRUE(Shows("FailureBanner"));
        EXPECT_EQ(Find<Label>("FailureBanner/Text").Text(), Translation::Get("Too-Many-Tries"));
        // A refused like must not stay marked on the card.
        EXPECT_FALSE(Card().Shown()->IsLiked) << "and it may be tried again";
        Do("tap CardClose");
        Driver.Wait(4);
    }
}

TEST_F(PlayerCard, ASocialIdStaysOnePartOfTheAddress) {
    // The value holds characters that would split or end a path. The space, the slashes, the
    // question mark and the equals sign must be escaped, while the dots may stay, so the id
    // remains one segment.
    PutProfile(Omar, "InstagramID", "a b/../x?y=1");
    std::string opened;
    const Object listener;
    Device::UrlOpened().Add(listener, [&](std::string_view url) { opened = url; });
    Open(Omar);
    Do("tap InstagramLink");
    EXPECT_EQ(opened, "https://instagram.example/a%20b%2F..%2Fx%3Fy%3D1/");
}

TEST_F(PlayerCard, TheBestFriendsPageGrowsOutOfTheCardAndGoesBack) {
    // Omar's seeded best friend.
    PutProfile("bot003", "DisplayName", "Priya");
    Open(Omar);
    ASSERT_TRUE(Shows("PlayersInteractionsHolder"));
    EXPECT_EQ(TextOf("BestFriendName"), "Priya");
    EXPECT_EQ(TextOf("NemesisName"), "-");

    Do("tap BestFriendButton");
    // A tenth of a second into the opening, so the back key is pressed while the page is still
    // growing.
    Driver.Wait(0.1);
    BackManager::Instance().Back();
    Driver.Wait(1.5);
    // The back key waits for the page to have opened.
    EXPECT_EQ(TextOf("OtherProfileName"), "Priya");
    EXPECT_FALSE(Shows("BestFriendPicture"));

    // The size of the picture once the page is fully open. The way back shrinks it into the card,
    // and it must have this size again afterwards or the next opening would start from a wrong
    // one.
    const Vec2 resting = FindNode("OtherProfilePictureButton")->SizeDelta();
    BackManager::Instance().Back();
    Driver.Wait(1.5);
    EXPECT_FALSE(Shows("OtherProfileName"));
    EXPECT_TRUE(Shows("BestFriendPicture"));
    EXPECT_EQ(FindNode("OtherProfilePictureButton")->SizeDelta(), resting);
    EXPECT_TRUE(Shows("CardName"));
}

TEST_F(PlayerCard, TheFullPictureOpensOnceHoweverOftenItIsTapped) {
    Open(Omar);
    const int backs = BackManager::Count();
    // Two taps with no wait between them. A second opening would add another back entry, which the
    // count below would show as 2 more instead of 1.
    Do("tap ViewFullPictureButton");
    Do("tap ViewFullPictureButton");
    Driver.Wait(1);
    EXPECT_TRUE(Shows("FullPicture"));
    EXPECT_EQ(BackManager::Count(), backs + 1);
    Do("tap FullPictureClose");
    Driver.Wait(1);
    EXPECT_FALSE(Shows("FullPicture"));
    EXPECT_TRUE(Shows("CardName"));
}

TEST_F(PlayerCard, TheFriendButtonSendsARequestOnceAndAsksBeforeUnfriending) {
    Open(Omar);
    Do("tap CardFriendAction");
    Driver.Wait(1.5);
    EXPECT_TRUE(Shows("RequestSent"));
    EXPECT_TRUE(Find<Button>("CardFriendAction").Interactable());
    // Pressed again, it has nothing to send.
    Do("tap CardFriendAction");
    Driver.Wait(1.5);
    EXPECT_FALSE(Shows("PopUpAccept"));
    Operate([&](server::Store& store) {
        // Requests are keyed by their sender, so one of the two is the player's own and the other
        // was there before.
        EXPECT_EQ(store.Tree.Keys("Users-V2/bot000/ProfileData/FriendsRequests/Requests").size(), 2u);
    });
    Do("tap CardClose");
    Driver.Wait(1);

    const std::string me = PelvarPlayer::UserId();
    // A friendship is stored on both sides, so both entries are written to make the two friends
    // without a request.
    Put("Users-V2/" + me + "/ProfileData/FriendsList/Friends/bot001/Score", 0);
    Put("Users-V2/bot001/ProfileData/FriendsList/Friends/" + me + "/Score", 0);
    Card().Show(Priya);
    Driver.Wait(1.5);
    EXPECT_TRUE(Shows("Friends"));
    Do("tap CardFriendAction");
    Do("until PopUpReject 5");
    // Declining the question must leave the friendship as it was and the button ready for another
    // press.
    Do("tap PopUpReject");
    Driver.Wait(1);
    EXPECT_TRUE(Find<Button>("CardFriendAction").Interactable());
    EXPECT_TRUE(Shows("Friends"));
}

TEST_F(PlayerCard, AnswersGivenOnTheOtherSideShowAtTheNextOpening) {
    // The card is closed and opened again because the test looks for the other side's change in a
    // fresh fetch.
    const auto reopen = [this] {
        Do("tap CardClose");
        Driver.Wait(1);
        Open(Omar);
    };
    // Passes Omar first and the signed-in player second, so the change is made as his doing. Both
    // are loaded before it and saved after it.
    const auto onOmarsSide = [this](auto change) {
        Operate([&](server::Store& store) {
            server::Player me(store, PelvarPlayer::UserId()), omar(store, Omar);
            change(store, omar, me);
            me.Save();
            omar.Save();
        });
    };
    Open(Omar);
    Do("tap CardFriendAction");
    Driver.Wait(1.5);
    ASSERT_TRUE(Shows("RequestSent"));

    // Begins the friendship while the player's request is still waiting, so the card must go from
    // sent to friends and drop the sent state.
    onOmarsSide(server::Friendships::Begin);
    reopen();
    EXPECT_TRUE(Shows("Friends")) << "he accepted";
    EXPECT_FALSE(Shows("RequestSent"));

    onOmarsSide(server::Friendships::End);
    reopen();
    EXPECT_TRUE(Shows("AddFriend")) << "he ended it";

    onOmarsSide([](server::Store& store, server::Player& omar, server::Player& me) {
        // Ask takes ids, not players, and names the one who asks first, so here the request comes
        // from Omar.
        server::Friendships::Ask(store, omar.Id, me.Id);
    });
    reopen();
    EXPECT_TRUE(Shows("RequestReceived")) << "he asked";
}

TEST_F(PlayerCard, AFriendButtonForABlockedPlayerKeepsNoClickOfThePlayerBefore) {
    // Priya's card comes first so that the button has had a click meant for her before it is shown
    // for a blocked player.
    Open(Priya);
    Do("tap CardClose");
    Driver.Wait(1);
    Put("Users-V2/" + PelvarPlayer::UserId() + "/ProfileData/BlockList/bot000", "Omar");
    Open(Omar);
    ASSERT_EQ(Card().Shown()->FriendshipStatus.Status, FriendStatus::Blocked);
    Button& button = Find<Button>("CardFriendAction");
    EXPECT_FALSE(button.Interactable());
    // Called directly, since the button is not interactable and a tap would not test what is still
    // attached to it.
    button.OnClick();
    Driver.Wait(1.5);
    Operate([&](server::Store& store) {
        // Both are checked: a click left over from the card before would have asked Priya, and a
        // new one would have asked Omar.
        for (const char* bot : {"bot000", "bot001"}) {
            EXPECT_FALSE(store.Tree.Exists("Users-V2/" + std::string(bot) +
                                           "/ProfileData/FriendsRequests/Requests/" + PelvarPlayer::UserId()))
                << bot;
        }
    });
}

TEST_F(PlayerCard, ALikerWhoseCardCannotBeFetchedUncoversTheViewer) {
    Node& row = Layout::Instantiate("social/albums/liker-row", FindNode("LevelThree"));
    // An id that belongs to nobody, so the fetch started by the tap has to fail.
    row.Get<AlbumLikeRow>()->Set("no-such-player", "Ghost");
    PelvarPlayer::LocalStats().VIPUntil = JDateTime::Now().AddHours(49);
    PVL_AlbumViewer& viewer = *PVL_LevelThreeParent::Instance()->AlbumViewer;
    Do("tap LikerRow");
    // Checked before the game runs on, while the card is still being fetched. The failure must
    // then lift the cover, or the viewer would stay obscured with no card to close.
    EXPECT_TRUE(viewer.IsObscured);
    Driver.Wait(1.5);
    EXPECT_FALSE(viewer.IsObscured);
    EXPECT_FALSE(Shows("CardName"));
}

}  // namespace
}  // namespace Pelvar
