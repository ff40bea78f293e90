#pragma once

#include "engine/Text.h"

#include <QString>

// The text holder through which a batch reads and writes each file: a plain buffer that takes a
// file whole (with its line breaks made CR LF) and writes its text back byte for byte. Its only
// limit is memory.
class TMemo {
public:
    void Clear() { text_.clear(); }
    void LoadFromFile(const QString& path);
    const kolvarin::Text& Text() const { return text_; }
    void SetText(kolvarin::Text text) { text_ = std::move(text); }
    void SaveToFile(const QString& path) const;

private:
    kolvarin::Text text_;
};
