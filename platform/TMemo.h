#pragma once

#include "engine/Text.h"
#include "textfile/NamedFile.h"

#include <QString>

#include <optional>
#include <utility>

// The text holder through which a batch reads and writes each file: a plain buffer that takes a
// file whole and writes its text back byte for byte. Its only limit is memory.
// It holds the bytes as they were read. Making every line break CR LF would change only how the
// text measures, never what stripping leaves of it (the filter drops every CR and LF), so the
// measure applies that rule (MeasureSizeAfterLineBreaks) and no rewritten copy is ever made.
// From load to save it also holds the file that was read, so that the save replaces that very
// file or nothing.
class TMemo {
public:
    // Gives the memory back, so that the next file never shares the process with this one.
    void Clear() {
        text_ = kolvarin::Text();
        source_.reset();
    }
    void LoadFromFile(const QString& path);
    // The whole text, handed over without a copy; the holder is empty until SetText.
    kolvarin::Text TakeText() { return std::exchange(text_, kolvarin::Text()); }
    void SetText(kolvarin::Text text) { text_ = std::move(text); }
    void SaveToFile(const QString& path);

private:
    kolvarin::Text text_;
    std::optional<kolvarin::textfile::NamedFile> source_;
};
