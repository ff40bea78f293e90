#pragma once

#include <memory>
#include <string>

namespace kolvarin::textfile {

class FileIdentities;
class NamedFile;
class TemporaryNameGuard;

// Whether a replaced file's former content stays beside it, and under what name.
struct BackupRule {
    // Appended to the file's name; none keeps no backup.
    std::string suffix;
    // The files a run rewrites, whose names a backup must not take; none where nobody says.
    const FileIdentities* keep = nullptr;

    bool Wanted() const noexcept { return !suffix.empty(); }
};

// The former content of a file under the file's name followed by a suffix, made just before the
// file takes its new content. An earlier backup of that name is moved aside under a temporary
// name until the file has its new content, so that a replace that fails leaves it as it was.
class StagedBackup {
public:
    // A hard link to the original, which costs no copy; where none can be made (a file system
    // without hard links, protected_hardlinks for a file the user does not own), a durable copy
    // with every attribute. Refuses a backup name that is a folder or that names one of the rule's
    // `keep`. Throws ECannotBackUp.
    StagedBackup(const NamedFile& original, const BackupRule& rule);
    StagedBackup(const StagedBackup&) = delete;
    StagedBackup& operator=(const StagedBackup&) = delete;
    ~StagedBackup();

    // Gives the former content the backup's name, moving an earlier backup aside. Throws
    // ECannotBackUp, leaving the earlier backup as it was.
    void Publish();
    // The file has its new content: the earlier backup goes. Without this, the destructor puts
    // the earlier backup back (or removes the new one where there was none).
    void Keep();

private:
    [[noreturn]] void Fail(const std::string& cause) const;
    void StageCopy();

    const NamedFile& original_;
    std::string suffix_;
    std::string backupName_;
    std::string temporaryName_;
    std::unique_ptr<TemporaryNameGuard> guard_;
    std::string earlierName_; // where an earlier backup waits while the file is replaced
    std::unique_ptr<TemporaryNameGuard> earlierGuard_;
    bool published_ = false;
    bool kept_ = false;
};

} // namespace kolvarin::textfile
