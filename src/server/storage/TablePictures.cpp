/*
 * Keeps pictures as rows keyed by path, through the connection it is given. Bytes are turned into
 * hexadecimal digits on the way in and back on the way out, so a picture travels at twice its
 * size. There are no rows for folders: removing or counting what lies in one works on a range of
 * paths, which relies on the table ordering them by their bytes.
 */
#include "server/storage/TablePictures.h"

#include <algorithm>
#include <stdexcept>

namespace server {
namespace {

// The bytes travel as hexadecimal text, which every statement takes as it takes any other.
std::string ToHex(std::string_view bytes) {
    constexpr std::string_view digits = "0123456789abcdef";
    std::string hex;
    hex.reserve(bytes.size() * 2);
    // The byte must be unsigned: 0xFF as a signed char would be -1, and shifting it would give a
    // negative index. The byte 0xA7 becomes "a7".
    for (const unsigned char byte : bytes) {
        hex += digits[byte >> 4];
        hex += digits[byte & 15];
    }
    return hex;
}

int DigitValue(char digit) {
    if (digit >= '0' && digit <= '9') return digit - '0';
    if (digit >= 'a' && digit <= 'f') return digit - 'a' + 10;
    if (digit >= 'A' && digit <= 'F') return digit - 'A' + 10;
    throw std::runtime_error("A picture came back from the database garbled.");
}

std::string FromHex(std::string_view hex) {
    if (hex.size() % 2 != 0) throw std::runtime_error("A picture came back from the database garbled.");
    std::string bytes(hex.size() / 2, '\0');
    // For "a7" this gives 10 * 16 + 7 = 167, the byte 0xA7 again.
    for (std::size_t i = 0; i < bytes.size(); ++i)
        bytes[i] = char(DigitValue(hex[2 * i]) * 16 + DigitValue(hex[2 * i + 1]));
    return bytes;
}

/// The bounds of the paths under a folder, which the table orders by their bytes: "/" comes just before "0".
struct Under {
    // For "Albums/ID" the bounds are "Albums/ID/" and "Albums/ID0". "Albums/ID/17.jpg" lies
    // between them, while "Albums/ID2/17.jpg" comes after both.
    explicit Under(const std::string& folder) : After(folder + "/"), Before(folder + "0") {}
    std::string After;
    std::string Before;
};

}  // namespace

std::optional<std::string> TablePictures::Read(const std::string& path) {
    auto row = _sql.Query("SELECT encode(data, 'hex') FROM pictures WHERE path = :path", {{":path", path}});
    if (!row.Step()) return std::nullopt;
    return FromHex(row.TextView(0));
}

bool TablePictures::Exists(const std::string& path) {
    return _sql.QueryInteger("SELECT count(*) FROM pictures WHERE path = :path", {{":path", path}}) != 0;
}

void TablePictures::Write(const std::string& path, std::string_view bytes) {
    // Inserting and replacing are one statement, so a reader finds either the old picture or the
    // new one.
    _sql.Execute(
        "INSERT INTO pictures (path, data) VALUES (:path, decode(:data, 'hex')) "
        "ON CONFLICT (path) DO UPDATE SET data = excluded.data",
        {{":path", path}, {":data", ToHex(bytes)}});
}

bool TablePictures::Remove(const std::string& path) {
    return _sql.Execute("DELETE FROM pictures WHERE path = :path", {{":path", path}}) != 0;
}

void TablePictures::RemoveAll(const std::string& path) {
    const Under under(path);
    // Unlike LIKE, the range gives no special meaning to "_", which a path may contain.
    _sql.Execute("DELETE FROM pictures WHERE path = :path OR (path > :after AND path < :before)",
                 {{":path", path}, {":after", under.After}, {":before", under.Before}});
}

int TablePictures::CountIn(const std::string& folder) {
    const Under under(folder);
    int count = 0;
    // The search for a slash starts just past the folder's own, so one that is found means a
    // deeper path, such as "Albums/ID/a/17.jpg", which is not counted.
    for (auto row = _sql.Query("SELECT path FROM pictures WHERE path > :after AND path < :before",
                               {{":after", under.After}, {":before", under.Before}});
         row.Step();)
        if (row.TextView(0).find('/', under.After.size()) == std::string_view::npos) ++count;
    return count;
}

std::vector<std::string> TablePictures::Paths() {
    std::vector<std::string> paths;
    for (auto row = _sql.Query("SELECT path FROM pictures ORDER BY path"); row.Step();)
        paths.push_back(row.Text(0));
    return paths;
}

}  // namespace server
