#pragma once

#include <string>
#include <string_view>

// A fresh folder that is removed with everything in it when the object dies.
class TempDir {
public:
    TempDir();
    ~TempDir();
    TempDir(const TempDir&) = delete;
    TempDir& operator=(const TempDir&) = delete;

    const std::string& Path() const { return path_; }
    std::string Path(const std::string& name) const { return path_ + "/" + name; }

    // Creates the folders that `name` passes through.
    void Write(const std::string& name, std::string_view content) const;
    // Throws when there is no such file.
    std::string Read(const std::string& name) const;

private:
    std::string path_;
};

// A TempDir that is the data folder while it lives, which keeps a test away from the player's saves.
class TempDataDir : public TempDir {
public:
    TempDataDir();
    ~TempDataDir();

private:
    std::string previous_;
};

// A TempDir that is the folder of the packaged assets while it lives.
class TempAssetDir : public TempDir {
public:
    TempAssetDir();
    ~TempAssetDir();

    // Whether some test has put its own folder in place of the game's data.
    static bool InUse() { return live_ > 0; }

private:
    static inline int live_ = 0;
    std::string previous_;
};
