#include "hosted/auth/SignInFile.h"

#include "base/Cipher.h"
#include "base/Files.h"
#include "engine/core/Log.h"

namespace hosted {
namespace {

/// What is written. Files written before `Check` existed have none, and are taken on trust.
struct Record {
    protocol::User Account;
    std::string DeviceKey;
    /// Catches a damaged key or user id, which would otherwise parse and be refused by the server.
    std::string Check;

    JSON_FIELDS(Account, DeviceKey, Check)
};

std::string CheckOf(const std::string& userId, const std::string& deviceKey) {
    return base::Sha256Hex(userId + '\n' + deviceKey);
}

}  // namespace

SignInFile::SignInFile(std::filesystem::path folder) {
    if (folder.empty()) return;
    _main = folder / "sign-in.json";
    _copy = folder / "sign-in.copy.json";
}

std::optional<SignInFile::Saved> SignInFile::Load() {
    if (_main.empty()) return std::nullopt;
    const Copy main = Read(_main);
    const Copy copy = Read(_copy);
    for (const auto& [whole, other] : {std::pair(&main, &copy), std::pair(&copy, &main)}) {
        if (whole->Is != State::Whole) continue;
        if (other->Is == State::Damaged) {
            engine::Log::Warning("A damaged copy of the sign-in is kept as " +
                                 MoveAside(other->Path).string());
        }
        if (!Save(whole->Content)) engine::Log::Error("The sign-in cannot be saved to " + _main.string());
        return whole->Content;
    }
    for (const Copy* damaged : {&copy, &main}) {
        if (damaged->Is == State::Damaged) _lost = MoveAside(damaged->Path);
    }
    if (!_lost.empty()) engine::Log::Error("The sign-in cannot be read. It is kept as " + _lost.string());
    return std::nullopt;
}

bool SignInFile::Save(const Saved& saved) const {
    if (_main.empty()) return true;
    const std::string text =
        base::ToJson(Record{saved.Account, saved.DeviceKey, CheckOf(saved.Account.UserId, saved.DeviceKey)});
    // One after the other, so that a crash leaves at least one of them whole.
    return base::WriteFileAtomically(_main, text) && base::WriteFileAtomically(_copy, text);
}

void SignInFile::Remove() const {
    std::error_code ignored;
    for (const auto& path : {_main, _copy}) std::filesystem::remove(path, ignored);
}

SignInFile::Copy SignInFile::Read(std::filesystem::path path) const {
    std::error_code error;
    if (!std::filesystem::exists(path, error)) return {std::move(path)};
    const auto record = base::FromJson<Record>(base::ReadFile(path).value_or(""));
    const bool isWhole =
        record && !record->Account.UserId.empty() && !record->DeviceKey.empty() &&
        (record->Check.empty() || record->Check == CheckOf(record->Account.UserId, record->DeviceKey));
    if (!isWhole) return {std::move(path), State::Damaged};
    return {std::move(path), State::Whole, {record->Account, record->DeviceKey}};
}

std::filesystem::path SignInFile::MoveAside(const std::filesystem::path& path) {
    std::error_code error;
    for (int number = 1;; ++number) {
        std::filesystem::path aside = path;
        aside += number == 1 ? ".damaged" : ".damaged-" + std::to_string(number);
        if (std::filesystem::exists(aside, error)) continue;
        // A copy, where it cannot be moved, still lets the file be written anew.
        std::filesystem::rename(path, aside, error);
        if (error) std::filesystem::copy_file(path, aside, error);
        if (!error) return aside;
        engine::Log::Error("A damaged sign-in cannot be put aside: " + error.message());
        return path;
    }
}

}  // namespace hosted
