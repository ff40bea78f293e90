#include "TMemo.h"

#include "textfile/TextFile.h"

void TMemo::LoadFromFile(const QString& path) { text_ = kolvarin::textfile::LoadRaw(path); }

void TMemo::SaveToFile(const QString& path) const { kolvarin::textfile::Save(path, text_); }
