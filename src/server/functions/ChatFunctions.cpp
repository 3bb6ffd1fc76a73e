#include <fmt/format.h>

#include "base/Utf8.h"
#include "protocol/Refusals.h"
#include "protocol/functions/Chat.h"
#include "records/PublicChat.h"
#include "server/accounts/Bans.h"
#include "server/functions/Function.h"

namespace server {
namespace {

namespace chat = Pelvar::PublicChat;
namespace form = protocol::functions::AddThreadMessage;
namespace refusals = protocol::refusals;
using Pelvar::InventoryItem;
using Pelvar::Item;

/// Far above any catalogue's; a larger one is malformed rather than unknown.
constexpr int HighestLookIndex = 10'000;

/// The thread's number in the list, under which its latest message is kept.
int ThreadNumber(Call& call, const std::string& threadId) {
    const auto list = call.Store.Tree.Read<chat::FetchThreadsResponse>(chat::ThreadListPath.data());
    for (int number = 0; number < int(list.Threads.size()); ++number) {
        if (list.Threads[number].Id == threadId) return number;
    }
    throw Refusal(status::NotFound, "There is no such thread.");
}

/// The look of that index if the player has it, and otherwise the one that every player has.
int OwnedLook(const std::vector<Item>& catalogue, const std::vector<InventoryItem>& owned, int index) {
    const auto has = [&](const Item& item) {
        return item.IsDefault || std::ranges::find(owned, item.Id, &InventoryItem::ItemId) != owned.end();
    };
    const auto chosen = std::ranges::find(catalogue, index, &Item::Index);
    if (chosen != catalogue.end() && has(*chosen)) return index;
    const auto standard = std::ranges::find_if(catalogue, &Item::IsDefault);
    return standard == catalogue.end() ? 0 : standard->Index;
}

std::string NewMessageId(Call& call, const std::string& threadId) {
    std::int64_t time = call.Store.Now().value;
    while (call.Store.Tree.Exists(chat::MessagePath(threadId, std::to_string(time)))) ++time;
    return std::to_string(time);
}

/// Appends the id and keeps the newest `limit`, with their messages.
void AddToThread(Call& call, const std::string& threadId, const std::string& messageId) {
    Tree& tree = call.Store.Tree;
    const std::string idsPath = chat::MessageIdsPath(threadId);
    auto ids = tree.Read<std::vector<std::string>>(idsPath);
    ids.push_back(messageId);
    const std::size_t limit = std::max(1, call.Store.GameData().ChatMessagesLimit);
    if (ids.size() > limit) {
        const auto dropped = ids.begin() + std::ptrdiff_t(ids.size() - limit);
        for (auto id = ids.begin(); id != dropped; ++id) tree.Remove(chat::MessagePath(threadId, *id));
        ids.erase(ids.begin(), dropped);
    }
    tree.Write(idsPath, ids);
}

HttpResponse AddThreadMessage(Call& call) {
    const std::string& threadId = call.Form.Id(form::ThreadId);
    const std::string text = base::Trim(base::WithoutUndrawable(call.Form.Text(form::Message)));
    if (text.empty() || base::Utf16Length(text) > chat::LongestMessage) {
        throw Refusal(status::BadRequest,
                      fmt::format("A message must have 1 to {} characters.", chat::LongestMessage));
    }
    const int bubble = call.Form.Integer(form::BubbleIndex, 0, HighestLookIndex);
    const int font = call.Form.Integer(form::FontColorIndex, 0, HighestLookIndex);
    const int threadNumber = ThreadNumber(call, threadId);
    // The other threads, such as the announcements, are the operator's.
    if (threadId != chat::PublicThreadId)
        throw Refusal(status::Forbidden, "Players do not post in this thread.");

    // Name, picture, VIP and looks are the server's own, whatever the game sent.
    Player& me = call.Me();
    const Pelvar::MiniProfile profile = me.Profile();
    const auto& items = call.Store.GameData().Items;
    const Pelvar::PlayerInventory& inventory = me.Inventory();
    const chat::ThreadMessage message{.MessageId = NewMessageId(call, threadId),
                                      .SenderInfo = {.UserId = call.UserId,
                                                     .AvatarUrl = profile.AvatarUrl,
                                                     .DisplayName = profile.DisplayName,
                                                     .CountryCode = profile.CountryCode,
                                                     .VIPUntil = me.Stats.VIPUntil},
                                      .Message = text,
                                      .Bubble = OwnedLook(items.Bubbles, inventory.Bubbles, bubble),
                                      .FontColor = OwnedLook(items.FontColors, inventory.FontColors, font)};

    if (Bans(call.Store).StatusOf(Bans::Kind::Chat, call.UserId).IsAnyActive)
        return {refusals::AddThreadMessage::ChatBanned, base::ToJson(message)};

    // The message exists before its id is listed, so that whoever hears of the id can read it.
    call.Store.Tree.Set(chat::MessagePath(threadId, message.MessageId), *chat::ToStored(message));
    AddToThread(call, threadId, message.MessageId);
    call.Store.Tree.Write(chat::LastMessagePath(threadNumber),
                          chat::LastMessage{.Name = profile.DisplayName, .Message = text});
    return {refusals::AddThreadMessage::Posted, message.MessageId};
}

}  // namespace

std::vector<Function> ChatFunctions() {
    return {{.Name = form::Name, .Handler = AddThreadMessage, .PerAccount = &Limits::ChatPosts}};
}

}  // namespace server
