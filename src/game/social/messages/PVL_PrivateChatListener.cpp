#include "game/social/messages/PVL_PrivateChatListener.h"

#include "base/Format.h"
#include "game/account/PelvarLocalDataBase.h"
#include "game/account/PelvarPlayer.h"
#include "game/home/notifications/PVL_NotificationManager.h"
#include "game/services/database/FirebaseDatabaseClient.h"
#include "game/social/messages/Conversations.h"
#include "game/social/messages/Inbox.h"
#include "game/ui/text/StringExtension.h"
#include "protocol/tree/Path.h"
#include "protocol/tree/Player.h"

namespace Pelvar {

namespace db = protocol::tree;

REGISTER_COMPONENT(PVL_PrivateChatListener);

std::string PVL_PrivateChatListener::InboxPath(const std::string& userId) {
    return db::Join({db::player::Users, userId, db::player::Data, db::player::Messages});
}

void PVL_PrivateChatListener::Start() {
    if (PelvarPlayer::UserId().empty()) return;
    _inbox = InboxPath(PelvarPlayer::UserId());
    FirebaseDatabaseClient::GetRawDataFromLocation(
        _inbox, Guard([this](const std::string& rawJson) { Drain(rawJson); }),
        [] { Logger.LogError("The inbox cannot be followed."); }, *this);
}

void PVL_PrivateChatListener::Drain(const std::string& rawJson) {
    // Emptied by this very drain, or never used.
    if (rawJson.empty() || rawJson == "{}") return;
    const auto inbox = base::JsonValue::Parse(rawJson);
    if (!inbox) return Logger.LogError("The inbox is not JSON.");
    const auto reading = PrivateChat::ReadInbox(*inbox, [](const PrivateChat::Message& message) {
        return PelvarLocalDataBase::HasMessage(message.SenderId, message);
    });
    Logger.Log(base::Format("[OnNewMessageRecieved]: Data loaded successfully, child count = {0}",
                            reading.DrainedKeys.size()));
    for (const std::string& key : reading.BadKeys) Logger.LogError("No message at " + key + ", left alone.");

    // Stored before anyone hears of them, so that a chat that opens meanwhile finds them.
    for (const auto& sender : reading.Senders) {
        for (const auto& message : sender.Messages) PelvarLocalDataBase::SetMessage(sender.UserId, message);
        PelvarLocalDataBase::SetChat(sender.UserId, PrivateChat::UnreadChat(sender));
    }
    for (const auto& sender : reading.Senders) {
        NewMessageRecieved(sender.UserId, sender.Messages);
        PVL_NotificationManager::Instance()->AddNotification(
            {.Text = {StringExtension::FixWrittenText(sender.Messages.back().MessageText)},
             .Type = Notification::NotificationType::Messaging,
             .OnClick = Conversations::Opener(sender.UserId)});
    }
    // Only what was read: a message that arrives meanwhile stays for the next drain.
    for (const std::string& key : reading.DrainedKeys) {
        // Each removal brings a reading of what is left, which must not ask again for the rest.
        if (!_removing.insert(key).second) continue;
        const Action done = Guard([this, key] { _removing.erase(key); });
        FirebaseDatabaseClient::RemoveDataFromLocation(_inbox + "/" + key, done, done);
    }
    if (!reading.Senders.empty()) Conversations::Refresh();
}

}  // namespace Pelvar
