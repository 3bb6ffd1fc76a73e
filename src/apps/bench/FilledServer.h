#pragma once

#include <functional>
#include <string>
#include <vector>

#include "apps/bench/Accounts.h"
#include "base/TemporaryFolder.h"
#include "server/Server.h"
#include "server/store/Store.h"

namespace bench {

/// A server in a folder of its own, which the operator can change while it runs.
class FilledServer {
public:
    std::string Url() const { return _server.Url(); }

    /// The store, as the operator's commands open it.
    void Open(const std::function<void(server::Store&)>& work) const;
    /// One transaction.
    void Operate(const std::function<void(server::Store&)>& work) const;

    /// As many strikers as make `items` items on that page, with the looks of those there are, and room in
    /// the public chat for `posts`.
    void FillStore(int items, int posts) const;
    /// Posts from the senders in turn, oldest first, as the server stores a post.
    void FillChat(const std::vector<Account>& senders, int posts) const;
    void Befriend(const std::string& userId, const std::vector<Account>& friends) const;
    /// Puts the players on the weekly board, best first, and runs the weekly job as if the week had turned.
    void CloseWeek(const std::vector<Account>& players) const;

private:
    server::Settings Settings(std::uint16_t port) const {
        return {.DataFolder = _folder.Path(), .Port = port, .Country = "eg"};
    }

    base::TemporaryFolder _folder;
    server::Server _server{Settings(0)};
};

}  // namespace bench
