/*
 * Connects four buttons to direct calls on GameInvites and writes the results, together with the
 * invitation events, into a short rolling log. Awake attaches the buttons and listeners and then
 * starts GameInvites. The latest Basic invitation is kept in _received, which Accept and Reject
 * act on, while Send takes its target from the text field and Ready takes the room name from the
 * room client.
 */
#include "game/online/invites/GameInvitesTester.h"

#include "base/Utf8.h"
#include "game/online/hub/PhotonManager.h"
#include "game/online/invites/GameInvites.h"
#include "game/ui/audio/PVL_UiAudioManager.h"
#include "game/ui/text/Translation.h"
#include "hosted/rooms/RoomClient.h"

namespace Pelvar {
namespace {

constexpr std::size_t LogLines = 10;

const char* NameOf(InvitationFailCause cause) {
    switch (cause) {
        case InvitationFailCause::Rejected: return "Rejected";
        case InvitationFailCause::Faulted: return "Faulted";
        case InvitationFailCause::Canceled: return "Canceled";
    }
    // Reached only by a value outside the listed causes. Without a default case, a compiler can
    // warn when a new cause is left out.
    return "";
}

}  // namespace

REGISTER_COMPONENT(GameInvitesTester);

void GameInvitesTester::Awake() {
    for (const auto& [button, action] : {std::pair{SendButton.Get(), &GameInvitesTester::Send},
                                         {AcceptButton.Get(), &GameInvitesTester::Accept},
                                         {RejectButton.Get(), &GameInvitesTester::Reject},
                                         {ReadyButton.Get(), &GameInvitesTester::Ready}}) {
        // The handler copies the member pointer, since the loop's binding no longer exists when a
        // button is pressed.
        button->OnClick.Replace(*this, [this, action] {
            PVL_UiAudioManager::PlaySound(PVL_UiAudioManager::MinorActionButton);
            (this->*action)();
        });
    }
    GameInvites::OnInvitationReceived.Add(*this, [this](const GameInvitation& invitation) {
        // Other types leave _received as it was. A newer Basic invitation replaces an unanswered
        // one.
        if (invitation.InvitationType != InvitationType::Basic) return;
        _received = invitation;
        Log("Tester-Received", invitation.SenderName);
    });
    GameInvites::ReadyToJoinGame.Add(
        *this, [this](const std::string& roomName) { Log("Tester-Ready-To-Join", roomName); });
    GameInvites::CompetitiveInviteAccepted.Add(*this,
                                               [this](const GameInvitation&) { Log("Tester-Accepted"); });
    GameInvites::CompetitiveInviteRejected.Add(
        *this, [this](InvitationFailCause cause) { Log("Tester-Rejected", NameOf(cause)); });
    GameInvites::FailedToJoinCompetitive.Add(
        *this, [this](InvitationFailCause cause) { Log("Tester-Failed-To-Join", NameOf(cause)); });
    // The events come whether or not the screen shows.
    GameInvites::Init();
}

void GameInvitesTester::Show(const std::string& userId) {
    UserId->SetText(userId);
    ShowWithBack();
}

void GameInvitesTester::Send() {
    const std::string userId = base::Trim(UserId->Text());
    // The id goes into the friend's database paths.
    if (!GameInvitation::IsUsableUserId(userId)) return Log("Tester-Bad-User");
    GameInvites::SendBasicInvite(userId, TierId, true, PhotonManager::Instance()->GameType,
                                 Guard([this] { Log("Tester-Sent"); }),
                                 Guard([this] { Log("Tester-Send-Failed"); }));
}

void GameInvitesTester::Accept() {
    if (!_received) return Log("Tester-None");
    // Accepting does not clear _received, so the same invitation can be accepted again or rejected
    // afterwards.
    GameInvites::Accept(*_received, Guard([this] { Log("Tester-Accept-Done"); }),
                        Guard([this] { Log("Tester-Accept-Failed"); }));
}

void GameInvitesTester::Reject() {
    if (!_received) return Log("Tester-None");
    // The exchange empties _received before the request is made, so a second press logs
    // "Tester-None" and does not reject twice.
    GameInvites::Reject(*std::exchange(_received, std::nullopt),
                        Guard([this] { Log("Tester-Reject-Done"); }));
}

void GameInvitesTester::Ready() {
    const hosted::Room* room = hosted::RoomClient::Instance().CurrentRoom();
    const std::string name = room ? room->Name : "";
    // Outside a room the name is empty and no line is logged here, but the call below is made all
    // the same.
    if (!name.empty()) Log("Tester-Ready-Sent", name);
    GameInvites::SetBasicInviteReady(name, Guard([this] { Log("Tester-Ready-Failed"); }));
}

// The template can be defined here and not in the header because it is private and all its calls
// are in this source file.
template <class... Arguments>
void GameInvitesTester::Log(std::string_view key, const Arguments&... arguments) {
    _lines.push_back(Translation::Format(key, arguments...));
    // With ten lines held, an eleventh brings the count to 11 and the oldest is dropped.
    if (_lines.size() > LogLines) _lines.pop_front();
    std::string text;
    // The break goes in front of each line but the first, so "a" and "b" give "a\nb" with no
    // trailing break.
    for (const std::string& line : _lines) text += (text.empty() ? "" : "\n") + line;
    LogText->SetText(text);
}

}  // namespace Pelvar
