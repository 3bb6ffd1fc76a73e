#include <fmt/format.h>
#include <gmock/gmock.h>

#include <csignal>
#include <cstdio>
#include <thread>

#include "base/Files.h"
#include "base/Utf8.h"
#include "server/ServerTest.h"

namespace {

using testing::HasSubstr;

/// `pelvar-server` as an operator runs it.
class Program : public ServerTest {
protected:
    Program() {
        Server.reset();
        Settings.Clock = nullptr;
    }

    std::string CommandLine(const std::string& arguments) const {
        const auto program =
            std::filesystem::read_symlink("/proc/self/exe").replace_filename("pelvar-server");
        return fmt::format("'{}' {} --data-dir '{}' 2>&1", program.string(), arguments,
                           Folder.Path().string());
    }

    static std::string ReadLine(std::FILE* output) {
        std::array<char, 256> line{};
        return std::fgets(line.data(), line.size(), output) ? line.data() : "";
    }

    /// The status is the exit code.
    Reply Run(const std::string& arguments, const std::string& input = {}) const {
        std::FILE* output = popen(fmt::format("echo '{}' | {}", input, CommandLine(arguments)).c_str(), "r");
        Reply result;
        for (std::string line; !(line = ReadLine(output)).empty();) result.Body += line;
        const int status = pclose(output);
        result.Status = WEXITSTATUS(status);
        return result;
    }

    /// Serves until it goes, and is then killed without warning.
    class Serving {
    public:
        explicit Serving(Program& test)
            : _output(popen(("echo $$; exec " + test.CommandLine("--listen 127.0.0.1:0")).c_str(), "r")),
              _process(std::stoi(ReadLine(_output))) {
            test.Url = base::Split(base::Trim(ReadLine(_output)), ' ').back();
        }
        ~Serving() {
            kill(_process, SIGKILL);
            pclose(_output);
        }

    private:
        std::FILE* _output;
        pid_t _process;
    };
};

TEST_F(Program, WhatWasAcknowledgedSurvivesAKill) {
    std::optional<Serving> serving(*this);
    const TestPlayer me = NewPlayer();
    std::atomic<int> calls = 0;
    // Stakes and wins in turn, as the game retries them: the same call again until it is answered.
    const auto next = [&] {
        return (calls % 2 == 0 ? Enter(me, "Tier_0", std::to_string(calls)) : Win(me)) == 200;
    };
    for (int round = 1; round <= 4; ++round) {
        std::jthread player([&] {
            while (next()) ++calls;
        });
        std::this_thread::sleep_for(std::chrono::milliseconds(37 * round));
        serving.reset();
        player.join();
        serving.emplace(*this);
        do {
            ASSERT_TRUE(next());
        } while (++calls % 2 != 0);
        EXPECT_EQ(StatsOf(me).Coins, StartingCoins + calls / 2 * 500);
    }
    EXPECT_THAT(Run("audit"), testing::FieldsAre(0, HasSubstr("agree")));

    Store.Sql.Execute("INSERT INTO ledger VALUES (1000000, :user, 0, 5, 'stray')", {{":user", me.Id}});
    EXPECT_THAT(Run("audit"), testing::FieldsAre(1, HasSubstr(me.Id)));
    Store.Sql.Execute("DELETE FROM ledger WHERE reason = 'stray'");
}

TEST_F(Program, OperatorCommandsReachTheRunningServer) {
    const Serving serving(*this);
    const TestPlayer me = NewPlayer();

    EXPECT_EQ(Run("add-coupon SPRING Coins=0").Status, 1);
    EXPECT_EQ(Run("add-coupon SPRING Coins=250 VIP=2 Puck_Classic_1=-1").Status, 0);
    EXPECT_EQ(Call(me, "ClaimCoupon", {{"couponId", "spring"}}).Status, 200);

    EXPECT_EQ(Run("ban " + me.Id + " --days 1 --reason Spam").Status, 0);
    EXPECT_EQ(Enter(me), 403);
    EXPECT_EQ(Run("unban " + me.Id).Status, 0);
    EXPECT_EQ(Enter(me), 200);

    EXPECT_EQ(Run("create-account ann@example.org", "a password").Status, 0);
    EXPECT_EQ(Post("/auth/signin",
                   {{"provider", "password"}, {"email", "ann@example.org"}, {"secret", "a password"}})
                  .Status,
              200);

    const std::string file = Folder.Path() / "edited.json";
    ASSERT_TRUE(
        base::WriteFileAtomically(file, base::ReplaceAll(Run("export-config").Body, "Short", "Long")));
    EXPECT_EQ(Run("import-config '" + file + "'").Status, 0);
    EXPECT_EQ(Send("GET", "/config").Json().Get<std::string>("Tutorial_Type"), R"({"Type":"Long"})");
}

}  // namespace
