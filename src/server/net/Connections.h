#pragma once

#include <cstddef>
#include <functional>
#include <list>
#include <optional>
#include <string>
#include <unordered_map>

namespace server {

/// The connections that the server holds, so that neither one address nor a flood of requests that never
/// end takes the descriptors that everyone shares. A connection that waits for a request is idle; when there
/// is no room for a new one, the idle one that has waited longest is shed for it.
class Connections {
public:
    struct Caps {
        int PerAddress = 0;
        int Most = 0;
    };

    /// A connection's place, given back when it is destroyed.
    class Slot {
    public:
        Slot(Slot&& other) noexcept;
        Slot& operator=(Slot&&) = delete;
        ~Slot();

        /// While idle, it may be shed: `shed` closes it.
        void SetIdle(std::function<void()> shed);
        void SetBusy();

    private:
        friend class Connections;
        Slot(Connections& owner, std::string address) : _owner(&owner), _address(std::move(address)) {}
        /// Gives back its place, once: its descriptor is closed, or about to be.
        void Release();

        /// Null once released.
        Connections* _owner;
        std::string _address;
        std::optional<std::list<Slot*>::iterator> _idle;
        std::function<void()> _shed;
    };

    explicit Connections(Caps caps) : _caps(caps) {}

    /// A place for a new connection from the address, or nothing if it must be closed. An empty address is
    /// not capped on its own.
    std::optional<Slot> Admit(const std::string& address);
    /// Closes the connection that has been idle longest, if there is one.
    bool ShedOldestIdle();

    std::size_t Count() const { return _count; }

private:
    Caps _caps;
    std::size_t _count = 0;
    std::unordered_map<std::string, int> _byAddress;
    /// Oldest first.
    std::list<Slot*> _idle;
};

}  // namespace server
