#pragma once

#include <filesystem>
#include <optional>
#include <string>

#include "protocol/Accounts.h"

namespace hosted {

/// The sign-in that a device keeps, in two files that only their owner can read. A guest has no other way
/// back into the account, so one damaged file loses nothing, and a damaged one is moved aside, never
/// overwritten.
class SignInFile {
public:
    struct Saved {
        protocol::User Account;
        std::string DeviceKey;
    };

    /// Nothing is kept while the folder is empty.
    explicit SignInFile(std::filesystem::path folder);

    /// From a whole copy, which also mends the other one. When there is none, a damaged one is kept under
    /// `Lost()`.
    std::optional<Saved> Load();
    [[nodiscard]] bool Save(const Saved& saved) const;
    void Remove() const;

    /// Where a sign-in that could not be read was put aside by `Load`; empty if there was none.
    const std::filesystem::path& Lost() const { return _lost; }
    void ForgetLost() { _lost.clear(); }

private:
    enum class State { Missing, Whole, Damaged };
    struct Copy {
        std::filesystem::path Path;
        State Is = State::Missing;
        Saved Content;
    };

    Copy Read(std::filesystem::path path) const;
    /// Returns where it went.
    static std::filesystem::path MoveAside(const std::filesystem::path& path);

    std::filesystem::path _main;
    std::filesystem::path _copy;
    std::filesystem::path _lost;
};

}  // namespace hosted
