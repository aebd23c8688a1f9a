// The streams the batch run writes through: text for a terminal, and the
// standard output that keeps the reason of a failed write.
#pragma once

#include <ostream>
#include <streambuf>
#include <string>

namespace beam {

// Text for a terminal: passed on line by line with its control characters
// replaced, so that a name from a file or an argument cannot drive it.
class TTerminalText : public std::streambuf {
public:
    explicit TTerminalText(std::ostream& to) : to_(to) { }
    TTerminalText(const TTerminalText&) = delete;
    TTerminalText& operator=(const TTerminalText&) = delete;
    ~TTerminalText() override;

protected:
    int_type overflow(int_type c) override;
    std::streamsize xsputn(const char* s, std::streamsize n) override;
    int sync() override;

private:
    void PassOn();

    std::ostream& to_;
    std::string line_;
};

// An output written through a file descriptor, so that the reason of a
// failed write (a full disk, a file-size limit) is kept for the message.
class TDescriptorOutput : public std::streambuf {
public:
    explicit TDescriptorOutput(int fd);
    TDescriptorOutput(const TDescriptorOutput&) = delete;
    TDescriptorOutput& operator=(const TDescriptorOutput&) = delete;
    // errno of the first failed write; 0 while none failed.
    int Error() const { return error_; }

protected:
    int_type overflow(int_type c) override;
    int sync() override;

private:
    bool Drain();

    int fd_;
    int error_ = 0;
    char buf_[1 << 16];
};

}  // namespace beam
