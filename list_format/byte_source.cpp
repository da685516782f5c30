#include "list_format/byte_source.h"

#include <algorithm>
#include <cstring>

FileByteSource::FileByteSource(const char *path) : file_(std::fopen(path, "rb")) {}

SourceRead FileByteSource::read(unsigned char *buffer, std::size_t capacity, std::size_t &count) {
    count = std::fread(buffer, 1, capacity, file_.get());
    if (count > 0) {
        return SourceRead::Bytes;
    }
    // A network share that drops, or a folder opened as a file on POSIX, ends
    // in an error, never in a clean end of file.
    return std::ferror(file_.get()) != 0 ? SourceRead::Failed : SourceRead::End;
}

bool FileByteSource::rewind() {
    return std::fseek(file_.get(), 0, SEEK_SET) == 0;
}

MemoryByteSource::MemoryByteSource(const void *data, std::size_t size)
    : data_(static_cast<const unsigned char *>(data)), size_(size) {}

SourceRead MemoryByteSource::read(unsigned char *buffer, std::size_t capacity, std::size_t &count) {
    count = std::min(capacity, size_ - position_);
    if (count == 0) {
        return SourceRead::End;
    }
    std::memcpy(buffer, data_ + position_, count);
    position_ += count;
    return SourceRead::Bytes;
}

bool MemoryByteSource::rewind() {
    position_ = 0;
    return true;
}
