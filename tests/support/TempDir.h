#pragma once

#include <string>
#include <string_view>

// A fresh folder that is removed with everything in it when the object dies. It lies in a folder of the process's own
// in the temporary folder, which the process and the children that it forks share, and which goes as the process ends.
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

// Removes the folders of test processes that have ended without removing their own, killed or by _exit, with every
// child of theirs: a live one holds a lock on its folder. Returns how many it removed.
int RemoveEndedTestFolders();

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
