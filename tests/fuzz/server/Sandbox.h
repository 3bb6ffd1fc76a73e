#pragma once

#include <array>
#include <functional>
#include <string>
#include <string_view>
#include <vector>

#include "base/TemporaryFolder.h"
#include "server/Application.h"

namespace fuzz {

/// A server without a network. An input may act as "ann", as "bob", and as "new", who has no profile yet. It
/// holds no secret of the player "eve".
class Sandbox {
public:
    static constexpr std::array Users{"ann", "bob", "new"};

    static Sandbox& Instance();

    /// Runs one input, checks what must hold after any, and puts the store back as it was.
    void Try(const std::function<void()>& play);
    /// The parts of an input, each of which follows a line break and ">". In them "$0", "$1" and "$2" become
    /// the users' device keys.
    std::vector<std::string> Steps(std::string_view input) const;
    /// For everything that a client is sent.
    static void CheckOutput(std::string_view output);

    void PassHours(int hours);

private:
    Sandbox();
    std::string WhatOnlyEveMayChange();

    base::TemporaryFolder _folder;
    std::int64_t _time;
    std::vector<std::string> _keys;

public:
    server::Application Server;
};

}  // namespace fuzz
