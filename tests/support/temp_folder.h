/*
 * Ties a scratch folder to the life of an object, which creates it when built and deletes it when
 * destroyed.
 */
#pragma once
// A fresh folder under /tmp for one test, removed with everything in it afterwards.
#include <stdlib.h>

#include <filesystem>
#include <stdexcept>
#include <string>

class TempFolder {
  public:
    explicit TempFolder(const std::string& prefix = "xuanming") {
        std::string pattern = "/tmp/" + prefix + "-XXXXXX";
        // mkdtemp writes the unique name into pattern itself, so path_ must be copied afterwards.
        if (!mkdtemp(pattern.data())) throw std::runtime_error("cannot make " + pattern);
        path_ = pattern;
    }
    ~TempFolder() {
        std::error_code ignored;
        // The error_code overload reports failure without throwing out of the destructor.
        std::filesystem::remove_all(path_, ignored);
    }
    TempFolder(const TempFolder&) = delete;
    TempFolder& operator=(const TempFolder&) = delete;

    const std::string& path() const { return path_; }
    std::string file(const std::string& name) const { return path_ + "/" + name; }

  private:
    std::string path_;
};
