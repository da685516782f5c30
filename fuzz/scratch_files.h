#pragma once

#include <set>
#include <string>

// The files of a study that a fuzzer makes in its scratch folder for every
// input: made, read, listed and removed with as few system calls and as
// little memory as the system allows (no stream buffers, no look at every
// folder on a path, no fresh buffer for every folder read), as the fuzzer's
// rate is how much of the code under test it can try. Paths use '/'.
// Linux's calls: the fuzzers are built with clang on Linux only, and run one
// input at a time on one thread.

// Makes a study's files, folders and links under a folder that is there,
// relative to it, each folder on their paths made once (the first time a
// path needs it, so that folders are made in the order of the files). A
// name the file system refuses makes nothing; nor does a path through a
// file or a link to nothing, as where std::filesystem::create_directories
// would fail.
class StudyWriter {
public:
    explicit StudyWriter(const std::string &root);
    ~StudyWriter();
    StudyWriter(const StudyWriter &) = delete;
    StudyWriter &operator=(const StudyWriter &) = delete;

    // A file with these bytes, made or emptied; false where none is made.
    bool file(const std::string &relative, const std::string &bytes);
    bool folder(const std::string &relative);
    bool link(const std::string &relative, const char *target);

private:
    // Makes the folders of the path but its last name.
    bool folderAbove(const std::string &relative);
    bool makeFolder(const std::string &relative); // its parent there

    int root_;
    std::set<std::string> folders_; // relative, each made here
};

// The file's bytes; none where it cannot be read.
std::string readFile(const std::string &path);

// Whether anything is at path, a link being what it leads to.
bool exists(const std::string &path);

// Adds every file under folder to files, relative to it, with '/': the
// links that lead to a file among them; links to folders are not followed.
// False when a folder under it cannot be read.
bool filesUnder(const std::string &folder, std::set<std::string> &files);

// Removes everything in folder and keeps the folder, making it where it is
// not there yet: an input's study starts in an empty folder.
void emptyFolder(const std::string &folder);

// Removes these files under folder (relative, as filesUnder gives them) and
// then the folders they were in, where nothing else is left in them: the
// quick way to empty a folder whose every file is known.
void removeFiles(const std::string &folder, const std::set<std::string> &files);
