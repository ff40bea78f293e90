#include "FileCollector.h"

#include "FileNames.h"

#include "engine/FileTypes.h"

#include <algorithm>
#include <filesystem>
#include <string_view>
#include <system_error>

namespace kolvarin::cli {

namespace {

namespace fs = std::filesystem;

// Every mask is "*" and a suffix: ".htm", ".css", ...
bool IsKnownType(std::string_view name) {
    std::string_view masks = kAllKnownMasks;
    while (!masks.empty()) {
        const std::size_t end = std::min(masks.find(';'), masks.size());
        if (EndsWithIgnoringCase(name, masks.substr(1, end - 1))) {
            return true;
        }
        masks.remove_prefix(std::min(end + 1, masks.size()));
    }
    return false;
}

class Walk {
public:
    Walk(const CollectOptions& options, const std::function<void(const Exception&)>& failed)
        : options_(options), failed_(failed) {}

    void Folder(const fs::path& folder, std::vector<std::string>& found) {
        std::error_code error;
        fs::directory_iterator it(folder, error);
        for (; !error && it != fs::directory_iterator(); it.increment(error)) {
            const fs::path& path = it->path();
            const std::string name = path.filename().native();
            if (name.front() == '.' && !options_.hidden) {
                continue;
            }
            std::error_code statError;
            const fs::file_status status = it->symlink_status(statError);
            if (statError) {
                Fail(path, statError);
            } else if (fs::is_directory(status)) {
                Folder(path, found);
            } else if (fs::is_regular_file(status) && IsKnownType(name)) {
                found.push_back(path.native());
            }
        }
        if (error) {
            Fail(folder, error);
        }
    }

private:
    void Fail(const fs::path& path, const std::error_code& error) {
        failed_(Exception("Cannot read folder " + path.native(), "Cannot read folder",
                          path.native(), CauseOf(error.value())));
    }

    const CollectOptions& options_;
    const std::function<void(const Exception&)>& failed_;
};

} // namespace

std::vector<std::string> CollectFiles(const std::vector<std::string>& arguments,
                                      const CollectOptions& options,
                                      const std::function<void(const Exception&)>& failed) {
    std::vector<std::string> files;
    Walk walk(options, failed);
    for (const std::string& argument : arguments) {
        std::error_code error;
        if (options.recursive && fs::is_directory(argument, error)) {
            std::vector<std::string> found;
            walk.Folder(argument, found);
            std::sort(found.begin(), found.end());
            files.insert(files.end(), found.begin(), found.end());
        } else {
            files.push_back(argument);
        }
    }
    return files;
}

} // namespace kolvarin::cli
