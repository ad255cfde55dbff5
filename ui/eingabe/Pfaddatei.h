#pragma once

// Entries named by an absolute POSIX path, normalised lexically ("." and ".." resolved, repeated
// separators joined); the file system is not asked.

#include <string>

#include "ui/eingabe/Datei.h"

namespace orvane::ui {

class Pfaddatei final : public Datei {
public:
    explicit Pfaddatei(const std::string& pfad);
    const std::string* Pfad() const override { return &pfad_; }
    // The file name of the path.
    std::string ToString() const override;

    // The lexical normal form of an absolute path without trailing separator ("/" for the root);
    // false when the path is not absolute or blank.
    static bool Normalisiere(const std::string& pfad, std::string& aus);

private:
    std::string pfad_;
};

class Pfadordner final : public Ordner {
public:
    explicit Pfadordner(const std::string& pfad);
    const std::string& Pfad() const { return pfad_; }
    // The last component, or the whole path for the root.
    std::string Name() const override;

private:
    std::string pfad_;
};

}  // namespace orvane::ui
