#pragma once

#include <span>
#include <string>
#include <tuple>
#include <utility>

#include "ScriptedServer.h"
#include "game/services/ServicesTest.h"

namespace Pelvar {

struct WithScriptedServer {
    ScriptedServer Server;
};

/// The game's functions against a server whose answers a test writes.
struct ScriptedFunctionsTest : WithScriptedServer, ServicesTest {
    ScriptedFunctionsTest() : ServicesTest({.Game = {.Server = Server.Url()}}) {}

    /// A call, the status and body it is answered with, and what its caller should then have written down.
    using AnsweredCall = std::tuple<Action, int, const char*, const char*>;
    /// A call, and the path and form it should post.
    using PostedCall = std::pair<Action, const char*>;

    void ExpectOutcomes(std::string& outcome, std::span<const AnsweredCall> cases) {
        for (const auto& [call, status, body, expected] : cases) {
            outcome.clear();
            Server.Answer(status, body);
            call();
            Settle();
            EXPECT_EQ(outcome, expected)
                << Server.Posts().back().Path << " answered " << status << " " << body;
        }
    }

    void ExpectPosts(std::span<const PostedCall> cases) {
        for (const auto& [call, expected] : cases) {
            call();
            Settle();
            const auto post = Server.Posts().back();
            EXPECT_EQ(post.Path + " " + post.Body, std::string("/functions/") + expected);
        }
    }
};

}  // namespace Pelvar
