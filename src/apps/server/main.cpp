/*
 * Turns the command line into one Arguments, then either serves or runs a single operator command.
 * The commands are registered with callbacks that read Arguments, and the parse in main checks the
 * data folder and then runs the chosen one. All but the move to PostgreSQL go through one wrapper,
 * which opens and seeds a store, does the work and announces the change. Without a command, Serve
 * blocks until SIGINT or SIGTERM. Failures travel as exceptions to main, which prints them and
 * returns a nonzero status.
 */
#include <fmt/format.h>
#include <sys/resource.h>
#include <array>
#include <chrono>
#include <cstdlib>

#include <CLI/CLI.hpp>
#include <csignal>
#include <iostream>

#include "base/Files.h"
#include "base/Format.h"
#include "records/JDateTime.h"
#include "server/Server.h"
#include "server/accounts/Bans.h"
#include "server/operator/Move.h"
#include "server/operator/Operator.h"
#include "server/operator/Reports.h"
#include "server/operator/Seed.h"
#include "server/operator/Tournaments.h"

namespace {

using namespace server;

// Shared by all the commands, which works because at most one runs in a process. The options are
// bound to these fields by reference, so the object must stay in place until the parse is over. A
// field whose option is not given keeps the default written here.
struct Arguments {
    /// The user's data folder unless `--data-dir` names another; empty when the user has none.
    Settings Server{.DataFolder = base::UserDataFolder("pelvar-server")};
    std::string Listen = "127.0.0.1:8470";
    std::string File;
    /// An e-mail address, an id or a coupon's code.
    std::string Subject;
    bool IsDevice = false;
    bool IsChat = false;
    // Optional, because each command has its own meaning for a missing value: a ban is permanent,
    // a coupon lasts 30 days, and an event or a tournament's listing takes 7.
    std::optional<int> Days;
    std::string Reason;
    std::vector<std::string> Prizes;
    int Count = 50;
    std::string Logo;
    std::string RulesPicture;
    std::optional<int> StartsIn;
    std::optional<int> Hours;
    std::string ClockOffset;

    // The order of the two tests decides nothing, as --chat excludes --device on the command line.
    // With neither flag the subject is a player.
    Bans::Kind BanKind() const {
        return IsDevice ? Bans::Kind::Device : IsChat ? Bans::Kind::Chat : Bans::Kind::Player;
    }
};

// Returns only once a stop signal has come, and the server is then destroyed as it leaves the
// scope. The settings are a copy, since the host, the port and the key are filled in here.
void Serve(Settings settings, const std::string& listen) {
    // The last colon, because an IPv6 host has colons of its own: [::1]:8470 splits into [::1] and
    // 8470.
    const std::size_t colon = listen.rfind(':');
    const auto port = colon == listen.npos ? std::nullopt : base::ParseInt(listen.substr(colon + 1));
    // Checked before the cast below, which would turn 65536 into 0 and -1 into 65535. Port 0
    // itself passes and asks for a free one.
    if (!port || !std::in_range<std::uint16_t>(*port))
        throw std::invalid_argument("--listen takes HOST:PORT.");
    settings.Port = std::uint16_t(*port);
    // A secret, so not an option that every user of the machine could read.
    if (const char* key = std::getenv("PELVAR_VOICE_KEY")) settings.VoiceSigningKey = key;
    // With the colon in first place, as in :8470, there is no host to take and the one in the
    // settings stays.
    if (colon > 0) settings.Host = listen.substr(0, colon);
    // The brackets only set an IPv6 host apart from its port, so [::1] becomes ::1.
    std::erase_if(settings.Host, [](char c) { return c == '[' || c == ']'; });

    // Each player holds a socket, and the usual soft limit is only 1024.
    if (rlimit files{}; getrlimit(RLIMIT_NOFILE, &files) == 0) {
        // A process may raise its soft limit as far as the hard one without privileges. If the
        // call fails, the server still starts, with the limit it had.
        files.rlim_cur = files.rlim_max;
        setrlimit(RLIMIT_NOFILE, &files);
    }
    // A write beyond a limit on file sizes then fails as it does on a full disk, and does not end the
    // process.
    std::signal(SIGXFSZ, SIG_IGN);
    // Blocked before the server's threads start, so that only the wait below receives them.
    sigset_t stop;
    sigemptyset(&stop);
    for (const int signal : {SIGINT, SIGTERM}) sigaddset(&stop, signal);
    pthread_sigmask(SIG_BLOCK, &stop, nullptr);

    const Server running(settings);
    // Reached only when the server's constructor has returned without throwing. The flush matters
    // when the output is a pipe: the line would otherwise sit in the buffer during the wait below.
    std::cout << "Listening on " << running.Url() << (settings.Sandbox ? " (sandbox)" : "") << std::endl;
    int received = 0;
    // Takes the signal in ordinary code instead of a handler, so the server's destructor can run
    // normally afterwards. A signal that arrived while the server was starting is still pending
    // and ends the wait at once.
    sigwait(&stop, &received);
}

std::string ReadInput(const std::string& file) {
    auto text = base::ReadFile(file);
    if (!text) throw std::invalid_argument("Cannot read " + file);
    return std::move(*text);
}

void CreateAccount(Store& store, const Arguments& arguments) {
    std::string password;
    // Read before the transaction begins, so that none is held open while somebody types. Taking
    // it from the input also keeps it out of the process list and the shell's history.
    std::getline(std::cin, password);
    std::string userId;
    store.Transact([&] { userId = Operator::CreateEmailAccount(store, arguments.Subject, password); });
    // Printed only after Transact has returned, so a caller that reads an id knows that nothing
    // threw on the way.
    std::cout << userId << '\n';
}

// The prizes are all parsed before the transaction starts, so one malformed prize ends the command
// before the coupon is added.
void AddCoupon(Store& store, const Arguments& arguments) {
    Coupon coupon{.DateStart = store.Now(), .DateEnd = store.Now().AddDays(arguments.Days.value_or(30))};
    for (const std::string& prize : arguments.Prizes) {
        // Split at the first equals sign: Coins=500 has it at 5, which gives the id Coins and the
        // amount 500. Without a sign, or with no number after it, the amount is missing and the
        // command fails.
        const std::size_t equals = prize.find('=');
        const auto amount = equals == prize.npos ? std::nullopt : base::ParseInt(prize.substr(equals + 1));
        if (!amount) throw std::invalid_argument("A prize is ID=AMOUNT, such as Coins=500.");
        coupon.Items.push_back({prize.substr(0, equals), *amount});
    }
    store.Transact([&] { Operator::AddCoupon(store, arguments.Subject, coupon); });
}

// Prints each difference to standard output and then throws, so that main reports the total on
// standard error and the exit status is 1. A script can thus tell a failed audit without reading
// the text.
void Audit(Store& store) {
    const Operator::AuditResult result = Operator::Audit(store);
    for (const std::string& line : result.Differences) std::cout << line << '\n';
    if (!result.Differences.empty())
        throw std::runtime_error(
            fmt::format("{} of {} balances are wrong.", result.Differences.size(), result.Players));
    std::cout << "All " << result.Players << " balances agree with their ledgers.\n";
}

// Takes the wrapper made in AddOperatorCommands, so these commands get their store as the others
// do. The callbacks run later, during the parse, and hold main's arguments by reference; by then
// the options added here have been filled in.
void AddEventCommands(const auto& command, Arguments& arguments) {
    CLI::App* create = command("create-event", "Add an event with a board, not open yet", [&](Store& store) {
        store.Transact([&] {
            Operator::CreateEvent(store, ReadInput(arguments.File), arguments.Logo, arguments.RulesPicture);
        });
    });
    create->add_option("file", arguments.File, "A JSON file: EventId, ScoreFormat, Rules, Prizes")
        ->required();
    create->add_option("--logo", arguments.Logo, "A picture of its logo");
    create->add_option("--rules", arguments.RulesPicture, "A picture of its rules");
    CLI::App* pictures =
        command("event-pictures", "Give an event a new logo or rules picture", [&](Store& store) {
            store.Transact([&] {
                Operator::SetEventPictures(store, arguments.Subject, arguments.Logo, arguments.RulesPicture);
            });
        });
    pictures->add_option("id", arguments.Subject, "The event's id")->required();
    pictures->add_option("--logo", arguments.Logo, "A picture of its logo");
    pictures->add_option("--rules", arguments.RulesPicture, "A picture of its rules");
    CLI::App* open = command("open-event", "Start an event now", [&](Store& store) {
        store.Transact([&] { Operator::OpenEvent(store, arguments.Subject, arguments.Days.value_or(7)); });
    });
    open->add_option("id", arguments.Subject, "The event's id")->required();
    open->add_option("--days", arguments.Days, "How long it runs; 7 without it")->check(CLI::PositiveNumber);
    command("close-event", "End a running event now",
            [&](Store& store) { store.Transact([&] { Operator::CloseEvent(store, arguments.Subject); }); })
        ->add_option("id", arguments.Subject, "The event's id")
        ->required();
}

// Only registers the commands; nothing is opened or changed until the parse in main picks one of
// them.
void AddOperatorCommands(CLI::App& app, Arguments& arguments) {
    // Gives every command the same frame: a store of its own, seeded if new, then the work, then
    // the announcement. It returns the new subcommand, so that callers can go on to add its
    // options.
    const auto command = [&](const char* name, const char* help, std::function<void(Store&)> run) {
        // The work is copied into the callback, because this parameter is gone by the time the
        // parse calls it. The arguments belong to main and are taken by reference, so that the
        // callback sees the parsed values and not the defaults of now.
        return app.add_subcommand(name, help)->callback([&arguments, run] {
            // Servers that share the database hear of what the command has done through the log.
            Settings settings = arguments.Server;
            // Set on a copy and whatever the command line says, so --shared-database has no effect
            // on how a command opens its store.
            settings.SharesDatabase = false;
            settings.LogsChanges = true;
            Store store(settings);
            // Before the work, so that a command given for a new data folder meets the same seeded
            // store as a server would.
            SeedIfNew(store);
            run(store);
            // Comes after the work and in a transaction of its own. If the work throws, this is
            // skipped and the error goes on to main.
            store.Transact([&] { store.AnnounceOutsideChanges(); });
        });
    };
    // For commands whose whole input is one file. The file is read inside the transaction, and a
    // file that cannot be read throws before the import is called.
    const auto import = [&](const char* name, const char* help, void (*run)(Store&, std::string_view)) {
        command(name, help,
                [&arguments, run](Store& store) {
                    store.Transact([&] { run(store, ReadInput(arguments.File)); });
                })
            ->add_option("file", arguments.File, "A JSON file")
            ->required();
    };
    // Shared by ban and unban, so that a ban is lifted with the same id and flags that placed it.
    const auto withBanned = [&](CLI::App* banCommand) {
        banCommand->add_option("id", arguments.Subject, "A user id, or a device id")->required();
        banCommand->add_flag("--device", arguments.IsDevice, "The id is a device's");
        banCommand->add_flag("--chat", arguments.IsChat, "Only from the public chat")->excludes("--device");
        return banCommand;
    };

    import("import-game-data", "Replace the game data", Operator::ImportGameData);
    command("export-game-data", "Print the game data",
            [](Store& store) { std::cout << Operator::ExportGameData(store) << '\n'; });
    import("import-config", "Replace the remote configuration", Operator::ImportConfiguration);
    command("export-config", "Print the remote configuration",
            [](Store& store) { std::cout << Operator::ExportConfiguration(store) << '\n'; });

    command("create-account", "Create an e-mail account; the password is read from standard input",
            [&](Store& store) { CreateAccount(store, arguments); })
        ->add_option("email", arguments.Subject)
        ->required();

    CLI::App* ban = withBanned(command("ban", "Ban a player or a device", [&](Store& store) {
        Bans(store).Add(arguments.BanKind(), arguments.Subject, arguments.Days, arguments.Reason);
    }));
    ban->add_option("--days", arguments.Days, "Permanent without it")->check(CLI::PositiveNumber);
    ban->add_option("--reason", arguments.Reason, "Shown to the player");
    withBanned(command("unban", "Lift a ban", [&](Store& store) {
        // Without this a mistyped id, or a forgotten --device, would look like a ban that was
        // lifted.
        if (!Bans(store).Remove(arguments.BanKind(), arguments.Subject))
            throw std::invalid_argument("There is no such ban.");
    }));

    CLI::App* coupon = command("add-coupon", "Add a coupon that each player can claim once",
                               [&](Store& store) { AddCoupon(store, arguments); });
    // Positional arguments are filled in the order they are added, so the code must come before
    // the list, which takes all that remain: SPRING Coins=500 VIP=7 gives the code SPRING and two
    // prizes.
    coupon->add_option("code", arguments.Subject)->required();
    coupon->add_option("prizes", arguments.Prizes, "Coins=N, VIP=DAYS or ITEM=DAYS (-1 for good)")
        ->required();
    coupon->add_option("--days", arguments.Days, "How long it is valid; 30 without it")
        ->check(CLI::PositiveNumber);

    command(
        "send-gift", "Send a player a gift of coins from the game itself",
        [&](Store& store) { store.Transact([&] { Operator::SendSystemGift(store, arguments.Subject); }); })
        ->add_option("id", arguments.Subject, "A user id")
        ->required();

    CLI::App* createTournament =
        command("create-tournament", "Create or change a tournament; players see it once it is opened",
                [&](Store& store) {
                    store.Transact([&] {
                        // Either time may be absent, and is then passed on as an empty optional,
                        // so that the file's own time can stand.
                        const std::string id = Operator::CreateTournament(
                            store, ReadInput(arguments.File), {arguments.StartsIn, arguments.Hours});
                        std::cout << id << '\n';
                    });
                });
    createTournament->add_option("file", arguments.File, "A JSON file")->required();
    createTournament->add_option("--starts-in", arguments.StartsIn,
                                 "Minutes from now, in place of the file's start");
    createTournament
        ->add_option("--hours", arguments.Hours, "How long it is played, in place of the file's end")
        ->check(CLI::PositiveNumber);
    CLI::App* openTournament =
        command("open-tournament", "Let players see and join a tournament", [&](Store& store) {
            store.Transact(
                [&] { Operator::OpenTournament(store, arguments.Subject, arguments.Days.value_or(7)); });
        });
    openTournament->add_option("id", arguments.Subject)->required();
    // Zero is allowed here but not for open-event: there the days are the whole length of the
    // event, here only the time a finished tournament stays listed.
    openTournament
        ->add_option("--days", arguments.Days, "How long it stays listed after its end; 7 without it")
        ->check(CLI::NonNegativeNumber);
    command(
        "close-tournament", "End a tournament now",
        [&](Store& store) { store.Transact([&] { Operator::CloseTournament(store, arguments.Subject); }); })
        ->add_option("id", arguments.Subject)
        ->required();

    command("tournament-disputes", "Print the matches of a tournament that both players reported as won",
            [&](Store& store) {
                for (const std::string& line : Operator::TournamentDisputes(store, arguments.Subject))
                    std::cout << line << '\n';
            })
        ->add_option("id", arguments.Subject)
        ->required();

    command("reports", "Print the latest reports, contact messages and logs",
            [&](Store& store) {
                for (const std::string& line : Reports(store).Latest(arguments.Count))
                    std::cout << line << '\n';
            })
        ->add_option("--count", arguments.Count)
        ->capture_default_str();
    command("audit", "Compare every balance with its ledger", Audit);
    // Registered without the wrapper, so no store is opened, seeded or announced around it: the
    // move gets the settings themselves, and the address of the target in Subject.
    app.add_subcommand("move-to-database",
                       "Copy the SQLite world of the data folder into an empty PostgreSQL database")
        ->callback([&arguments] {
            const auto rows = Operator::MoveToDatabase(arguments.Server, arguments.Subject);
            std::cout << "Copied " << rows << " rows\n";
        })
        ->add_option("address", arguments.Subject, "postgresql://...")
        ->required();
    AddEventCommands(command, arguments);
}

/// "7d", "-36h", "90m" or "30s".
std::int64_t MillisecondsOf(const std::string& offset) {
    constexpr std::array<std::pair<char, std::int64_t>, 4> Units{
        {{'d', Pelvar::MillisecondsPerDay}, {'h', Pelvar::MillisecondsPerHour}, {'m', 60'000}, {'s', 1'000}}};
    // The unit is the last character alone, so 7d finds the entry for d. An empty text matches
    // none and is refused below.
    const auto unit =
        std::ranges::find_if(Units, [&](const auto& entry) { return offset.ends_with(entry.first); });
    const auto amount = offset.empty() ? std::nullopt : base::ParseInt64(offset.substr(0, offset.size() - 1));
    constexpr std::int64_t Century = 36'525 * Pelvar::MillisecondsPerDay;
    // The unit is tested first, since the end of the array must not be read. The limit is divided
    // instead of the amount being multiplied, so the comparison itself cannot overflow: for days
    // it is 36525, which lets 36525d pass and stops 36526d.
    if (unit == Units.end() || !amount || std::abs(*amount) > Century / unit->second)
        throw std::invalid_argument("--clock-offset takes a whole number and d, h, m or s, such as 7d.");
    // For -90m this is -90 * 60000 = -5400000, an hour and a half behind.
    return *amount * unit->second;
}

/// The server's clock then runs that far from the machine's, so that a day or a week can be made to turn.
void OffsetClock(Settings& settings, const std::string& offset) {
    if (offset.empty()) return;
    const std::int64_t milliseconds = MillisecondsOf(offset);
    // The offset is captured by value, because the function outlives this call inside the
    // settings. Only the distance is fixed: the clock still moves with the machine's, and follows
    // when that is set anew.
    settings.Clock = [milliseconds] {
        // Dividing one duration by another gives a plain count, here of whole milliseconds since
        // the epoch.
        return std::chrono::system_clock::now().time_since_epoch() / std::chrono::milliseconds(1) +
               milliseconds;
    };
}

}  // namespace

int main(int argc, char** argv) {
    Arguments arguments;
    CLI::App app("Pelvar's server. Without a command it serves until it is interrupted.");
    // Subcommands inherit fallthrough when they are created, so this must precede
    // AddOperatorCommands. An option of the server may then also follow the command, as in audit
    // --data-dir FOLDER. With a minimum of 0, giving no command is valid and means serving.
    app.fallthrough()->require_subcommand(0, 1);
    app.add_option("--listen", arguments.Listen, "HOST:PORT; port 0 takes a free one")->capture_default_str();
    app.add_option("--data-dir", arguments.Server.DataFolder, "Where the database and the pictures are kept")
        ->capture_default_str();
    app.add_option("--database", arguments.Server.Database,
                   "A PostgreSQL database (postgresql://...) in place of the SQLite file in the data folder");
    app.add_option("--country", arguments.Server.Country, "The two-letter country of every player")
        ->capture_default_str();
    app.add_flag("--sandbox", arguments.Server.Sandbox, "Accept test payments and test provider sign-ins");
    app.add_flag("--shared-database", arguments.Server.SharesDatabase,
                 "Share the database with other servers behind one load balancer");
    app.add_option("--database-connections", arguments.Server.DatabaseConnections,
                   "With --database and --shared-database, how many connections run the calls")
        ->check(CLI::Range(1, 256))
        ->capture_default_str();
    app.add_option("--public-url", arguments.Server.PublicUrl,
                   "With --shared-database, where clients reach this server itself to join its rooms");
    app.add_option("--trusted-proxy", arguments.Server.TrustedProxy,
                   "The address of a reverse proxy whose X-Forwarded-For header names the client");
    app.add_option("--clock-offset", arguments.ClockOffset,
                   "Run the server's clock this far ahead of the machine's, or behind with a minus: 7d, 36h, "
                   "-90m, 30s");
    AddOperatorCommands(app, arguments);
    // Before any command runs.
    app.parse_complete_callback([&app, &arguments] {
        if (arguments.Server.DataFolder.empty())
            throw std::invalid_argument("Give --data-dir: neither XDG_DATA_HOME nor HOME names a folder.");
        // Where the data went by default before, so that a world kept there is not left behind unseen.
        const std::filesystem::path former = "pelvar-server-data";
        // The path is relative, so this looks in the directory the program was started from. Only
        // the default is stopped: whoever names a folder with --data-dir, even this one, has made
        // the choice.
        if (app.count("--data-dir") == 0 && std::filesystem::exists(former / "pelvar.db")) {
            throw std::invalid_argument(
                fmt::format("{} here holds a world: give --data-dir {} to go on with it, or move it to {}.",
                            former.string(), former.string(), arguments.Server.DataFolder.string()));
        }
    });
    try {
        // The callback of a command runs inside this call, so when it returns the command's work
        // is done.
        app.parse(argc, argv);
        OffsetClock(arguments.Server, arguments.ClockOffset);
        // An empty list means that no command was given, which leaves serving.
        if (app.get_subcommands().empty()) Serve(arguments.Server, arguments.Listen);
        return 0;
    } catch (const CLI::ParseError& error) {
        // A request for help arrives here too: exit prints it and returns 0, while a real mistake
        // gets its message and a nonzero code. This handler has to come before the next, which
        // would also catch a ParseError.
        return app.exit(error);
    } catch (const std::exception& error) {
        std::cerr << "pelvar-server: " << error.what() << '\n';
        return 1;
    }
}
