#pragma once
// WSL's rules as a plain reference reader: which drive each entry of a mountinfo text
// names, read from the plain splitter's fields (reference_mountinfo.hpp) with the
// kernel's escapes undone, and the share links that the fuzz target's fake lookup
// gives. The mount-table fuzz target holds the reader to it. A GUID is the tests' own
// (test_support.hpp), which shares nothing with the reader.
#include <algorithm>
#include <cstddef>
#include <cstdint>
#include <string>
#include <string_view>
#include <vector>

#include "reference_mountinfo.hpp"
#include "test_support.hpp"

// A field with the kernel's escapes undone; false for a field the kernel cannot write.
inline bool decode(std::string_view field, std::string& out)
{
    static constexpr std::string_view codes[] = {"040", "011", "012", "134", "043"};
    static constexpr char bytes[] = {' ', '\t', '\n', '\\', '#'};
    out.clear();
    for (std::size_t i = 0; i < field.size(); ++i) {
        if (field[i] == '\t') return false;
        if (field[i] != '\\') {
            out += field[i];
            continue;
        }
        std::string_view const code = field.substr(i + 1, 3);
        std::size_t n = 0;
        while (n < 5 && codes[n] != code) ++n;
        if (n == 5) return false;
        out += bytes[n];
        i += 3;
    }
    return true;
}

inline int letter_index(char c)
{
    if (c >= 'A' && c <= 'Z') return c - 'A';
    if (c >= 'a' && c <= 'z') return c - 'a';
    return -1;
}

// "K:", "K:/" or "K:\\"; raw 9p options may also write the backslash as \134.
inline int root(std::string_view s, bool raw)
{
    if (s.size() < 2 || s[1] != ':') return -1;
    std::string_view const tail = s.substr(2);
    bool const is_root = tail.empty() || tail == "/" || tail == "\\" || (raw && tail == "\\134");
    return is_root ? letter_index(s[0]) : -1;
}

// "drvfs", an optional "a", one letter, one or more digits.
inline int tag(std::string const& source)
{
    auto const lettered = [](std::string const& s) {
        return s.size() >= 2 && s.find_first_not_of("0123456789", 1) == std::string::npos ? letter_index(s[0]) : -1;
    };
    if (source.compare(0, 5, "drvfs") != 0) return -1;
    std::string const rest = source.substr(5);
    if (lettered(rest) >= 0 || rest[0] != 'a') return lettered(rest);
    return lettered(rest.substr(1));
}

// Link targets by the first digit of their GUID: 0-9 a drive's root, then a share, a
// folder, a path longer than the reader's buffer, a Linux path, a folder named "134"
// that the table would write as a root, and no link.
inline std::string share_target(std::string_view guid)
{
    static constexpr char const* others[] = {"\\\\server\\share\\", "C:\\work\\", "Q:\\a\\long\\path\\of\\a\\share\\",
                                             "/mnt/c", "K:\\134"};
    int const digit = guid[0] <= '9' ? guid[0] - '0' : (guid[0] | 0x20) - 'a' + 10;
    if (digit < 10) return std::string(1, static_cast<char>('A' + digit)) + ":\\";
    return digit < 15 ? others[digit - 10] : "";
}

inline bool separator(char c)
{
    return c == '/' || c == '\\';
}

// A path on a drive or a share, in the raw bytes that decoded fields and links hold.
inline bool raw_windows_path(std::string_view s)
{
    bool const drive_path = s.size() >= 2 && s[1] == ':' && letter_index(s[0]) >= 0;
    return drive_path || (s.size() >= 2 && separator(s[0]) && separator(s[1]));
}

inline std::vector<std::string_view> options_of(std::string_view options)
{
    std::vector<std::string_view> all;
    for (std::string_view const part : split(options, ',')) {
        for (std::string_view const option : split(part, ';')) all.push_back(option);
    }
    return all;
}

struct Fields {
    std::string root, point, type, source;
    std::string_view options;
};

// The Windows path that the source, a 9p drvfs path= or a virtiofs tag or share gives;
// false when none does.
inline bool windows_path(Fields const& f, std::string const& guid, std::string& path, bool& raw)
{
    raw = false;
    if (raw_windows_path(f.source)) {
        path = f.source;
        return true;
    }
    if (f.type == "9p") {
        std::vector<std::string_view> const all = options_of(f.options);
        bool const drvfs = std::find(all.begin(), all.end(), "aname=drvfs") != all.end();
        auto const last_path = std::find_if(all.rbegin(), all.rend(), [](auto o) { return o.substr(0, 5) == "path="; });
        bool const found = drvfs && last_path != all.rend();
        raw = true;
        if (found) path = last_path->substr(5);
        return found;
    }
    if (f.type != "virtiofs") return false;
    int const tagged = tag(f.source);
    if (tagged >= 0) {
        path = std::string(1, static_cast<char>('A' + tagged)) + ":";
        return true;
    }
    path = guid.empty() ? "" : share_target(guid);
    return raw_windows_path(path);
}

inline int reference_drive(Fields const& f)
{
    std::string guid;
    std::string share_root = f.root;
    if (f.type == "virtiofs" && is_guid(f.source)) guid = f.source;
    bool const device = f.type == "virtiofs" && (f.source == "drvfs" || f.source == "drvfsa");
    std::size_t const tagged_root = 1 + guid_size;
    if (device && f.root.size() >= tagged_root && f.root[0] == '/' && is_guid(f.root.substr(1, guid_size)) &&
        (f.root.size() == tagged_root || f.root[tagged_root] == '/')) {
        guid = f.root.substr(1, guid_size);
        share_root = f.root.substr(tagged_root);
    }
    if ((!share_root.empty() && share_root != "/") || f.point.rfind("/run/wsl/virtiofs-mounts/", 0) == 0) return -1;
    std::string path;
    bool raw = false;
    if (windows_path(f, guid, path, raw)) return root(path, raw);
    bool const automount =
        f.point.size() == 6 && f.point.compare(0, 5, "/mnt/") == 0 && f.point[5] >= 'a' && f.point[5] <= 'z';
    return automount ? f.point[5] - 'a' : -1;
}

// The drives of the well-formed lines; well_formed tells whether every line was.
inline std::uint32_t reference_drives(std::string_view text, bool& well_formed)
{
    std::uint32_t mask = 0;
    well_formed = true;
    for (RawFields const& raw : reference_entries(text)) {
        Fields f;
        bool const decoded = decode(raw.root, f.root) && decode(raw.point, f.point) && decode(raw.type, f.type) &&
                             decode(raw.source, f.source);
        if (!decoded) {
            well_formed = false;
            continue;
        }
        f.options = raw.options;
        int const drive = reference_drive(f);
        if (drive >= 0) mask |= 1U << drive;
    }
    return mask;
}
