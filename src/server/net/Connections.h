#pragma once

#include <cstddef>
#include <functional>
#include <list>
#include <optional>
#include <string>
#include <unordered_map>

namespace server {

/// The connections that the server holds, so that neither one address nor a flood of connections that cost
/// more than they give takes the descriptors that everyone shares. A connection that waits for a request or
/// has yet to send it whole, and an upgraded socket that nobody has signed in on, may be shed: when there is
/// no room for a new connection, the one that has been so longest is closed for it. A request being answered
/// and a signed-in player's socket are never shed. Beyond the rest, a small reserve takes connections when
/// nothing else can be shed, for the few requests that are always answered.
class Connections {
public:
    struct Caps {
        int PerAddress = 0;
        /// Upgraded sockets that nobody is signed in on, from one address at once.
        int UnsignedPerAddress = 0;
        int Most = 0;
        int Reserve = 0;
    };

    /// A connection's place, given back when it is destroyed.
    class Slot {
    public:
        Slot(Slot&& other) noexcept;
        Slot& operator=(Slot&&) = delete;
        ~Slot();

        /// While it waits for a request or reads one, it may be shed: `shed` closes it.
        void SetWaiting(std::function<void()> shed);
        /// While a request is answered, or a player is signed in on its socket.
        void SetBusy();
        /// Whether its address may hold one more upgraded socket with nobody signed in.
        bool MayBeUnsigned() const;
        /// An upgraded socket with nobody signed in on it, which may be shed: `shed` closes it.
        void SetUnsigned(std::function<void()> shed);
        /// Taken from the reserve, which only the requests that are always answered may use.
        bool IsReserve() const { return _isReserve; }

    private:
        friend class Connections;
        Slot(Connections& owner, std::string address, bool isReserve)
            : _owner(&owner), _address(std::move(address)), _isReserve(isReserve) {}
        void SetSheddable(std::function<void()> shed);
        void CountUnsigned(bool isUnsigned);
        /// Gives back its place, once: its descriptor is closed, or about to be.
        void Release();

        /// Null once released.
        Connections* _owner;
        std::string _address;
        bool _isReserve;
        bool _isUnsigned = false;
        std::optional<std::list<Slot*>::iterator> _sheddable;
        std::function<void()> _shed;
    };

    explicit Connections(Caps caps) : _caps(caps) {}

    /// A place for a new connection from the address, or nothing if it must be closed. An empty address is
    /// not capped on its own.
    std::optional<Slot> Admit(const std::string& address);
    /// Closes the connection that may be shed and has been so longest, if there is one.
    bool ShedOne();

    std::size_t Count() const { return _rest.Count + _reserve.Count; }

private:
    /// Of the rest, and of the reserve.
    struct Pool {
        std::size_t Count = 0;
        /// Oldest first.
        std::list<Slot*> Sheddable;
    };

    Pool& PoolOf(const Slot& slot) { return slot._isReserve ? _reserve : _rest; }
    bool ShedFrom(Pool& pool);

    Caps _caps;
    Pool _rest;
    Pool _reserve;
    std::unordered_map<std::string, int> _byAddress;
    std::unordered_map<std::string, int> _unsignedByAddress;
};

}  // namespace server
