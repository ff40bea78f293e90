#pragma once

#include <algorithm>
#include <array>
#include <cstddef>
#include <string_view>

namespace kolvarin {

struct FileType {
    std::string_view label;
    std::string_view masks; // separated by ";"
    // Whether a walk of folders (kolvarin-cli -r) takes these files unless told otherwise: the
    // markup and style-sheet types; plain text and XML are often data whose line breaks matter.
    bool walked = true;
};

namespace filetypes {

// One row per type; a new type is a row here, and the chooser, the "all known types" row and
// the walk of kolvarin-cli -r all follow.
inline constexpr std::array<FileType, 8> kTypes{{
    {"pliki html", "*.htm;*.html;*.jhtml;*.jhtm"},
    {"pliki php", "*.php;*.php3;*.php4;*.phtm;*.pht"},
    {"pliki style css", "*.css"},
    {"pliki txt", "*.txt", false},
    {"SSI", "*.shtml;*.shtm;*.sht"},
    {"Active Pages", "*.asp"},
    {"ColdFussion", "*.cfml;*.cfm"},
    {"XML", "*.xml", false},
}};

consteval std::size_t JoinedSize() {
    std::size_t size = kTypes.size() - 1; // the separators
    for (const FileType& type : kTypes) {
        size += type.masks.size();
    }
    return size;
}

// Every row's masks in row order, joined by ";": built once, at compile time.
inline constexpr std::array<char, JoinedSize()> kJoined = [] {
    std::array<char, JoinedSize()> joined{};
    auto out = joined.begin();
    for (const FileType& type : kTypes) {
        if (out != joined.begin()) {
            *out++ = ';';
        }
        out = std::copy(type.masks.begin(), type.masks.end(), out);
    }
    return joined;
}();

} // namespace filetypes

inline constexpr std::string_view kAllKnownMasks{filetypes::kJoined.data(),
                                                 filetypes::kJoined.size()};

// The file types offered when choosing files; the last row gathers the masks of all the others.
inline constexpr std::array<FileType, filetypes::kTypes.size() + 1> kFileTypes = [] {
    std::array<FileType, filetypes::kTypes.size() + 1> rows{};
    std::copy(filetypes::kTypes.begin(), filetypes::kTypes.end(), rows.begin());
    rows.back() = {"Wszystkie znane typy", kAllKnownMasks, false};
    return rows;
}();

} // namespace kolvarin
