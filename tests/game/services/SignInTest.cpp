/*
 * Drives sign-in, account linking and sign-out against the hosted backend, with scripted input on
 * the consent sheet. The tests start a request, answer the sheet as a player would, and let game
 * time settle, so that the chain of requests has ended before anything is asserted. What callers
 * hear is recorded in lists that add up over a whole test, which makes a callback that runs twice,
 * or for the wrong attempt, show up in the counts. Display names and the log are checked besides.
 */
#include "ServicesTest.h"
#include "base/Files.h"
#include "base/Utf8.h"
#include "engine/device/Device.h"
#include "engine/gui/Layout.h"
#include "game/services/auth/FirebaseAuthClient.h"
#include "game/services/social/FacebookManager.h"
#include "hosted/Backend.h"

namespace Pelvar {
namespace {

using testing::HasSubstr;

TEST(DisplayName, IsShortenedByWholeWordsAndCharacters) {
    // The limit is 15 units. The first name has exactly 15 with its spaces and comes back
    // untouched, while "Maximiliano Alberto Paz" has 23 and loses its middle word to fit. The
    // emoji would start at the fifteenth place and takes two UTF-16 units, so it is dropped whole
    // instead of being split.
    const std::pair<const char*, const char*> cases[] = {
        {" Fifteen  long ", " Fifteen  long "},  {"Maximiliano Alberto Paz", "Maximiliano Paz"},
        {"Caroline de Haan", "Caroline de Haa"}, {"Abcdefghijklmnopqrst", "Abcdefghijklmno"},
        {"Caroline  Matthews", "Caroline "},     {"Abcdefghijklmn😀x", "Abcdefghijklmn"},
    };
    for (const auto& [name, shortened] : cases)
        EXPECT_EQ(FirebaseAuthClient::ShortenDisplayName(name), shortened);
}

struct SignInTest : ServicesTest {
    // Both lists gather over all attempts of one test, so the counts asserted at its end are
    // totals.
    Heard<> Succeeded;
    Heard<std::string> Failed;

    SignInTest() {
        Node::Create("Social").Add<FacebookManager>();
        Layout::Load("services/consent");
        Settle();
    }

    // Waits for the sheet, so it can follow straight after a request. The typed name decides which
    // account the provider answers with.
    void Consent(const std::string& name) {
        Do("until ConsentName");
        Do("tap ConsentName");
        Do("type " + name);
        Do("tap ConsentAllow");
        Settle();
    }
    void Begin(AuthProvider provider) {
        Authentication::ProviderAuthentication(provider, true, Succeeded.Callback(), Failed.Callback());
    }
    void SignOut() {
        // The provider client and the game's own authentication are signed out separately, in this
        // order.
        FirebaseAuthClient::Instance().SignOut();
        Authentication::SignOut();
        Settle();
    }
};

TEST_F(SignInTest, AGuestIsKnownByTheTimeTheCallerHears) {
    Heard<> signedOut;
    // The handler outlives this test, but it shares ownership of the list it writes to, so the
    // list stays valid after signedOut is gone.
    FirebaseAuthClient::OnPlayerSignedOut.Add(Lifetime::Forever(), signedOut.Callback());
    bool wasGuest = false;
    // The state is read inside the callback. Reading it after settling would also pass if the
    // guest became known too late for the caller.
    Authentication::AnonymousAuthentication([&] { wasGuest = Authentication::IsAnonymous(); }, {});
    Settle();
    EXPECT_TRUE(wasGuest);

    SignOut();
    // Signing out with nobody signed in must not raise the event again, hence a count of one.
    SignOut();
    EXPECT_EQ(signedOut.Count(), 1);
    EXPECT_FALSE(Authentication::IsAuthenticated());
}

TEST_F(SignInTest, EachProviderLeadsBackToItsOwnAccount) {
    std::set<std::string> accounts;
    for (const auto provider :
         {AuthProvider::GoogleAccount, AuthProvider::PlayGames, AuthProvider::Facebook}) {
        // The second visit must find the account that the first one made: six sign-ins, but three
        // ids in the set. The typed name is the same throughout, so it is the provider that keeps
        // the accounts apart.
        for (int visit = 0; visit < 2; ++visit) {
            Begin(provider);
            Consent("Maximiliano Alberto Paz");
            ASSERT_TRUE(Authentication::IsAuthenticated());
            EXPECT_FALSE(Authentication::IsAnonymous());
            EXPECT_EQ(FirebaseManager::CurrentUser()->DisplayName, "Maximiliano Paz");
            accounts.insert(FirebaseManager::CurrentUser()->UserId);
            SignOut();
        }
    }
    EXPECT_EQ(accounts.size(), 3);
    EXPECT_EQ(Succeeded.Count(), 6);
    EXPECT_EQ(Failed.Count(), 0);
}

TEST_F(SignInTest, ARefusalOnTheSheetFailsOnceAndTheNextTryWorks) {
    Begin(AuthProvider::GoogleAccount);
    // Dismisses the sheet in place of an answer, which the caller hears as a cancelled request.
    Do("key escape");
    Settle();
    EXPECT_EQ(Failed.Last(), "[GoogleAuth]::ProcessAuthentication : Request was canceled.");

    Begin(AuthProvider::Facebook);
    Do("until ConsentEmail");
    // Withdraws the email permission before allowing the rest; the message then reports email as
    // not found (-1) and the public profile at index 0.
    Do("tap ConsentEmail");
    Consent("Nadia");
    EXPECT_EQ(Failed.Last(), "indexOfEmail = -1, indexOfPublicProfile = 0");

    Begin(AuthProvider::Apple);
    Settle();
    EXPECT_THAT(Failed.Last(), HasSubstr("platform not supported"));

    Begin(AuthProvider::Facebook);
    Consent("Nadia");
    // One failure for each of the three refused attempts. A callback left over from one of them
    // would raise this count during the last, successful try.
    EXPECT_EQ(Failed.Count(), 3);
    EXPECT_EQ(Succeeded.Count(), 1);
}

TEST_F(SignInTest, AnAccountThatIsTakenCannotBeLinkedButAFreeOneCan) {
    // Makes the account that is found taken further down.
    Begin(AuthProvider::Facebook);
    Consent("Nadia");
    SignOut();
    const auto guest = SignInAsGuest();

    Heard<bool, std::string> refused;
    Heard<> linked;
    Authentication::OnProviderLinked.Add(Lifetime::Forever(), linked.Callback());
    Authentication::LinkProvider(AuthProvider::Facebook, {}, refused.Callback());
    // Lower case on purpose: "nadia" must still lead to the account made as "Nadia".
    Consent("nadia");
    EXPECT_TRUE(refused.Last<0>());
    EXPECT_THAT(refused.Last<1>(), HasSubstr("@"));
    EXPECT_TRUE(Authentication::IsAnonymous());

    Authentication::LinkProvider(AuthProvider::Facebook, {}, refused.Callback());
    Consent("Omar");
    // Still the one refusal from before, so the free account was linked without a failure.
    EXPECT_EQ(refused.Count(), 1);
    EXPECT_EQ(linked.Count(), 1);
    EXPECT_FALSE(Authentication::IsAnonymous());
    // Linking turns the guest into a full account under the same id, so whatever is stored under
    // that id stays his.
    EXPECT_EQ(FirebaseManager::CurrentUser()->UserId, guest);
}

TEST_F(SignInTest, NoSecretReachesTheLog) {
    std::string log;
    // Declared after the log, so it is destroyed before the string that the hook writes to.
    Object reader;
    Log::Hook().Add(reader, [&](LogLevel, std::string_view line) { log += line; });
    Heard<> registered;
    Authentication::CreateAccountWithEmailAndPassword("a@test.example", "correct horse",
                                                      registered.Callback(), {});
    Settle();
    ASSERT_EQ(registered.Count(), 1);
    // Registering does not sign the player in; the address has to be confirmed first.
    EXPECT_FALSE(Authentication::IsAuthenticated());
    // The address is shown to be the player's with the code that the server wrote to it.
    const auto mail = *std::filesystem::directory_iterator(Device::DataFolder() / "server/outbox");
    auto& backend = hosted::Backend::Instance();
    // The code is the sixth line of the mail, index 5. Taking the first file of the outbox works
    // because a single mail has been written by now.
    backend.Http.Send(
        hosted::HttpRequest::PostForm(backend.Connection.Url(protocol::AuthPath) + "confirm",
                                      {{"code", base::Split(*base::ReadFile(mail), '\n').at(5)}}),
        {});
    Settle();
    // Both passwords contain "horse", so one search of the log covers the failing and the
    // succeeding path.
    Authentication::EmailPasswordAuthentication("a@test.example", "wrong horse", {}, Failed.Callback());
    Authentication::EmailPasswordAuthentication("a@test.example", "correct horse", Succeeded.Callback(), {});
    Settle();
    Heard<std::string> token;
    FirebaseAuthClient::Instance().GetPlayerToken(token.Callback(), {});
    Settle();

    EXPECT_EQ(Failed.Count(), 1);
    EXPECT_EQ(Succeeded.Count(), 1);
    // Proves that the hook was listening when the token came, without which the absence checked
    // next would mean nothing.
    EXPECT_THAT(log, HasSubstr("Token fetched"));
    EXPECT_THAT(log, Not(testing::AnyOf(HasSubstr("horse"), HasSubstr(token.Last()))));
}

}  // namespace
}  // namespace Pelvar
