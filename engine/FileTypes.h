#pragma once

#include <array>
#include <string_view>

namespace kolvarin {

struct FileType {
    std::string_view label;
    std::string_view masks; // separated by ";"
    // Whether a walk of folders (kolvarin-cli -r) takes these files unless told otherwise: the
    // markup and style-sheet types; plain text and XML are often data whose line breaks matter.
    bool walked = true;
};

// The file types offered when choosing files; the last row gathers the masks of all the others.
inline constexpr std::array<FileType, 9> kFileTypes{{
    {"pliki html", "*.htm;*.html;*.jhtml;*.jhtm"},
    {"pliki php", "*.php;*.php3;*.php4;*.phtm;*.pht"},
    {"pliki style css", "*.css"},
    {"pliki txt", "*.txt", false},
    {"SSI", "*.shtml;*.shtm;*.sht"},
    {"Active Pages", "*.asp"},
    {"ColdFussion", "*.cfml;*.cfm"},
    {"XML", "*.xml", false},
    {"Wszystkie znane typy",
     "*.htm;*.html;*.jhtml;*.jhtm;*.php;*.php3;*.php4;*.phtm;*.pht;"
     "*.css;*.txt;*.shtml;*.shtm;*.sht;*.asp;*.cfml;*.cfm;*.xml",
     false},
}};

inline constexpr std::string_view kAllKnownMasks = kFileTypes.back().masks;

} // namespace kolvarin
