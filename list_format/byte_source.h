#pragma once

#include <cstddef>
#include <cstdint>
#include <cstdio>
#include <memory>

// Where the list's bytes come from: a file in the product, memory in tests and
// fuzzers. Every byte after the source goes through the same reader.

enum class SourceRead {
    Bytes, // at least one byte was read
    End,
    Failed, // a read error: what follows cannot be known
};

class ByteSource {
public:
    ByteSource() = default;
    ByteSource(const ByteSource &) = delete;
    ByteSource &operator=(const ByteSource &) = delete;
    ByteSource(ByteSource &&) = delete;
    ByteSource &operator=(ByteSource &&) = delete;
    virtual ~ByteSource() = default;

    // Up to capacity bytes into buffer, their number in count.
    virtual SourceRead read(unsigned char *buffer, std::size_t capacity, std::size_t &count) = 0;
    // Back to the first byte; false when the source cannot go back.
    virtual bool rewind() = 0;
    // To the byte offset bytes from the first; false when the source cannot
    // get there. A source that cannot seek rewinds and reads up to it.
    virtual bool seek(std::uint64_t offset);
};

// The list file, read as bytes so that every C run-time sees the same list.
class FileByteSource final : public ByteSource {
public:
    explicit FileByteSource(const char *path);

    bool isOpen() const { return file_ != nullptr; }

    SourceRead read(unsigned char *buffer, std::size_t capacity, std::size_t &count) override;
    bool rewind() override;
    bool seek(std::uint64_t offset) override;

private:
    struct FileCloser {
        void operator()(std::FILE *file) const { static_cast<void>(std::fclose(file)); }
    };
    std::unique_ptr<std::FILE, FileCloser> file_;
};

// Bytes held by the caller, who keeps them alive while the source is read.
class MemoryByteSource final : public ByteSource {
public:
    MemoryByteSource(const void *data, std::size_t size);

    SourceRead read(unsigned char *buffer, std::size_t capacity, std::size_t &count) override;
    bool rewind() override;
    bool seek(std::uint64_t offset) override;

private:
    const unsigned char *data_;
    std::size_t size_;
    std::size_t position_ = 0;
};
