#include "apps/bench/FilledServer.h"

#include <fmt/format.h>

#include <nlohmann/json.hpp>

#include "records/PublicChat.h"
#include "server/jobs/Jobs.h"
#include "server/operator/Operator.h"
#include "server/players/Friendships.h"
#include "server/players/Player.h"

namespace bench {

namespace chat = Pelvar::PublicChat;

void FilledServer::Open(const std::function<void(server::Store&)>& work) const {
    server::Store store(Settings(0));
    work(store);
}

void FilledServer::Operate(const std::function<void(server::Store&)>& work) const {
    Open([&](server::Store& store) { store.Transact([&] { work(store); }); });
}

void FilledServer::FillStore(int items, int posts) const {
    Operate([&](server::Store& store) {
        auto data = nlohmann::json::parse(server::Operator::ExportGameData(store));
        auto& strikers = data["Items"]["Strikers"];
        const auto looks = static_cast<int>(strikers.size());
        for (int copy = looks; copy < items; ++copy) {
            nlohmann::json item = strikers[copy % looks];
            item["Id"] = fmt::format("Striker_Bench_{}", copy);
            item["Name"] = fmt::format("Striker {}", copy);
            for (const char* flag : {"IsDefault", "IsVip", "IsLimited"}) item[flag] = false;
            item["Active"] = true;
            item["Price"] = 100 + copy;
            strikers.push_back(std::move(item));
        }
        data["ChatMessagesLimit"] = posts;
        server::Operator::ImportGameData(store, data.dump());
    });
}

void FilledServer::FillChat(const std::vector<Account>& senders, int posts) const {
    Operate([&](server::Store& store) {
        std::vector<std::string> ids;
        for (int post = 0; post < posts; ++post) {
            const Account& sender = senders[post % senders.size()];
            const std::string id = std::to_string(1'700'000'000'000 + post);
            const chat::ThreadMessage message{
                .MessageId = id,
                .SenderInfo = {.UserId = sender.Id, .DisplayName = fmt::format("Player {}", post % 97)},
                .Message = fmt::format("Post number {}: who is up for a match on the garden court?", post)};
            store.Tree.Set(chat::MessagePath(chat::PublicThreadId, id), *chat::ToStored(message));
            ids.push_back(id);
        }
        store.Tree.Write(chat::MessageIdsPath(chat::PublicThreadId), ids);
    });
}

void FilledServer::Befriend(const std::string& userId, const std::vector<Account>& friends) const {
    Operate([&](server::Store& store) {
        server::Player me(store, userId);
        for (const Account& account : friends) {
            server::Player other(store, account.Id);
            server::Friendships::Begin(store, me, other);
            other.Save();
        }
        me.Save();
    });
}

void FilledServer::CloseWeek(const std::vector<Account>& players) const {
    Operate([&](server::Store& store) {
        for (std::size_t place = 0; place < players.size(); ++place) {
            const std::string& id = players[place].Id;
            const auto score = static_cast<std::int64_t>(10'000 - 100 * place);
            const server::Path row = server::Path("Leaderboards_V2/WeeklyCoins") / id;
            store.Tree.Set(row, nlohmann::json::array({id, score, fmt::format("Player {}", place), ""}),
                           static_cast<double>(-score));
        }
        store.Sql.Execute("UPDATE jobs SET period = period - 1 WHERE name = 'weekly'");
    });
    Open([](server::Store& store) { server::RunDueJobs(store); });
}

}  // namespace bench
