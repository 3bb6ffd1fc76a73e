// The wire form: numbers in little-endian order, a byte for an enum or a variant's index, and a count before
// a text, list or map. A record is its fields in order.
#include "protocol/rooms/Messages.h"

#include <bit>
#include <cstdint>
#include <tuple>
#include <type_traits>

namespace protocol {
namespace {

/// Converts to the type of any field.
struct AnyField {
    // Only names a type inside the `requires` test of `FieldCount`, so this conversion is never
    // run.
    template <class T>
    operator T() const {
        return {};
    }
};

// Adds one `AnyField` initializer at a time until the aggregate no longer accepts another.
// `JoinRandomRoom` takes three but not four, so its count is 3.
template <class Record, class... Given>
consteval int FieldCount() {
    if constexpr (requires { Record{Given()..., AnyField()}; }) {
        return FieldCount<Record, Given..., AnyField>();
    } else {
        return sizeof...(Given);
    }
}

/// References to all the fields of a plain struct, so that a field added to a message cannot be forgotten
/// here.
template <class Record>
auto FieldsOf(Record& record) {
    // `Writer` passes const records, so the const is taken off before counting. The bindings below
    // still refer to the caller's record, not to a copy.
    constexpr int Count = FieldCount<std::remove_const_t<Record>>();
    if constexpr (Count == 0) {
        // A structured binding cannot be empty, so messages such as `LeaveRoom` take this branch
        // and add no bytes.
        return std::tie();
    } else if constexpr (Count == 1) {
        auto& [a] = record;
        return std::tie(a);
    } else if constexpr (Count == 2) {
        auto& [a, b] = record;
        return std::tie(a, b);
    } else if constexpr (Count == 3) {
        auto& [a, b, c] = record;
        return std::tie(a, b, c);
    } else if constexpr (Count == 4) {
        auto& [a, b, c, d] = record;
        return std::tie(a, b, c, d);
    } else if constexpr (Count == 5) {
        auto& [a, b, c, d, e] = record;
        return std::tie(a, b, c, d, e);
    } else if constexpr (Count == 6) {
        auto& [a, b, c, d, e, f] = record;
        return std::tie(a, b, c, d, e, f);
    } else if constexpr (Count == 7) {
        auto& [a, b, c, d, e, f, g] = record;
        return std::tie(a, b, c, d, e, f, g);
    } else {
        // `RoomInfo`, `RoomOptions` and `Room` already have eight fields; a ninth in one of them
        // stops the build here.
        static_assert(Count == 8, "A record of more fields needs a line here.");
        auto& [a, b, c, d, e, f, g, h] = record;
        return std::tie(a, b, c, d, e, f, g, h);
    }
}

// `RoomPoint` has constructors and so is no aggregate, which is why it has overloads of its own
// below.
template <class T>
concept Record = std::is_aggregate_v<T>;

class Writer {
public:
    std::string Bytes;

    void Write(bool flag) { Put(flag, 1); }
    // A negative number goes out as its two's complement: -1 is FF FF FF FF.
    void Write(int number) { Put(static_cast<std::uint32_t>(number), 4); }
    void Write(float number) { Put(std::bit_cast<std::uint32_t>(number), 4); }
    void Write(RoomPoint point) { Write(point.x), Write(point.y); }
    void Write(DisconnectCause cause) { Put(static_cast<std::uint32_t>(cause), 1); }
    void Write(RoomError error) { Put(static_cast<std::uint32_t>(error), 1); }
    void Write(CallTarget target) { Put(static_cast<std::uint32_t>(target), 1); }

    void Write(const std::string& text) {
        Put(text.size(), 4);
        Bytes += text;
    }
    // Takes two bytes even when empty, so the reader must take both as well.
    void Write(const std::optional<bool>& flag) { Write(flag.has_value()), Write(flag.value_or(false)); }
    void Write(const RoomProperties& properties) {
        Put(properties.size(), 4);
        for (const auto& [key, value] : properties) Write(key), Write(value);
    }
    template <class T>
    void Write(const std::vector<T>& list) {
        Put(list.size(), 4);
        for (const T& item : list) Write(item);
    }
    // The index is the position in the variant's list, so both ends need the same order of kinds.
    // A `RoomValue` holding the int 5 is 01 05 00 00 00.
    template <class... Kinds>
    void Write(const std::variant<Kinds...>& choice) {
        Put(choice.index(), 1);
        std::visit([this](const auto& value) { this->Write(value); }, choice);
    }
    // The comma fold writes the fields in the order of their declaration, so reordering a struct
    // changes its wire form.
    void Write(const Record auto& record) {
        std::apply([&](const auto&... fields) { (Write(fields), ...); }, FieldsOf(record));
    }

private:
    void Put(std::size_t number, int size) {
        // The lowest byte goes first: 300 in four bytes is 2C 01 00 00.
        for (int byte = 0; byte < size; ++byte) Bytes += static_cast<char>(number >> (8 * byte));
    }
};

/// After a fault it reads zeros, which ends every loop.
class Reader {
public:
    explicit Reader(std::string_view bytes) : _rest(bytes) {}

    // The flag is needed because `Fail` also empties `_rest`, which alone would look like a full
    // read.
    bool TookExactlyAll() const { return !_faulty && _rest.empty(); }

    void Read(bool& flag) { flag = TakeUpTo(1); }
    void Read(int& number) { number = static_cast<int>(Take(4)); }
    void Read(float& number) { number = std::bit_cast<float>(Take(4)); }
    void Read(RoomPoint& point) { Read(point.x), Read(point.y); }
    // The limit is the last enumerator; one added after it is refused until it is named here.
    void Read(DisconnectCause& cause) { cause = TakeUpTo(DisconnectCause::Kicked); }
    void Read(RoomError& error) { error = TakeUpTo(RoomError::WrongCode); }
    void Read(CallTarget& target) { target = TakeUpTo(CallTarget::AllBufferedViaServer); }

    void Read(std::string& text) {
        const std::size_t size = TakeCount();
        // `TakeCount` has already held the size to what is left, so neither call can run past the
        // end.
        text = _rest.substr(0, size);
        _rest.remove_prefix(size);
    }
    void Read(std::optional<bool>& flag) {
        const bool present = TakeUpTo(1);
        // The value byte is taken even when the flag is absent, to stay in step with `Writer`.
        if (const bool value = TakeUpTo(1); present) flag = value;
    }
    void Read(RoomProperties& properties) {
        for (std::size_t left = TakeCount(); left > 0 && !_faulty; --left) {
            std::string key;
            Read(key);
            // A repeated key reads into the same entry, so its last value stays.
            Read(properties[key]);
        }
    }
    template <class T>
    void Read(std::vector<T>& list) {
        // Grows the list as elements arrive. A count of 1000 ints over 1000 bytes passes
        // `TakeCount`, but the 251st int faults and ends the loop.
        for (std::size_t left = TakeCount(); left > 0 && !_faulty; --left) Read(list.emplace_back());
    }
    template <class... Kinds>
    void Read(std::variant<Kinds...>& choice) {
        const std::size_t wanted = TakeUpTo(sizeof...(Kinds) - 1);
        // Walks the kinds in order, and only the one at `wanted` is created afresh and filled.
        std::size_t index = 0;
        ((index++ == wanted ? Read(choice.template emplace<Kinds>()) : void()), ...);
    }
    void Read(Record auto& record) {
        std::apply([&](auto&... fields) { (Read(fields), ...); }, FieldsOf(record));
    }

private:
    // With nothing left, every later `Take` fails too and gives 0.
    std::uint32_t Fail() {
        _faulty = true;
        _rest = {};
        return 0;
    }

    std::uint32_t Take(std::size_t size) {
        if (_rest.size() < size) return Fail();
        std::uint32_t number = 0;
        // The cast to unsigned keeps a byte above 7F from spreading its sign into the higher bits.
        for (std::size_t byte = 0; byte < size; ++byte) {
            number |= std::uint32_t{static_cast<unsigned char>(_rest[byte])} << (8 * byte);
        }
        _rest.remove_prefix(size);
        return number;
    }

    // A byte above `highest` is a fault and reads as 0, so the result stays in range.
    template <class T>
    T TakeUpTo(T highest) {
        const std::uint32_t byte = Take(1);
        return static_cast<T>(byte <= static_cast<std::uint32_t>(highest) ? byte : Fail());
    }

    /// Every element takes at least a byte.
    std::size_t TakeCount() {
        const std::uint32_t count = Take(4);
        return count <= _rest.size() ? count : Fail();
    }

    // Views the caller's bytes, which must outlive the reader; texts are copied out of it.
    std::string_view _rest;
    bool _faulty = false;
};

std::string EncodeAny(const auto& message) {
    Writer writer;
    writer.Write(message);
    return std::move(writer.Bytes);
}

template <class Message>
std::optional<Message> Decode(std::string_view bytes) {
    Reader reader(bytes);
    Message message;
    reader.Read(message);
    // Left-over bytes refuse the message just as a fault does.
    return reader.TookExactlyAll() ? std::optional(std::move(message)) : std::nullopt;
}

}  // namespace

// A request is a variant, so its first byte is its index: `SetMaster` for actor 2 is 09 02 00 00
// 00.
std::string Encode(const RoomRequest& request) {
    return EncodeAny(request);
}

std::string Encode(const RoomEvent& event) {
    return EncodeAny(event);
}

// The bytes do not tell requests from events: a lone 06 is `LeaveRoom` here and `LeftRoom` in
// `DecodeRoomEvent`. The caller must know which it holds.
std::optional<RoomRequest> DecodeRoomRequest(std::string_view bytes) {
    return Decode<RoomRequest>(bytes);
}

std::optional<RoomEvent> DecodeRoomEvent(std::string_view bytes) {
    return Decode<RoomEvent>(bytes);
}

}  // namespace protocol
