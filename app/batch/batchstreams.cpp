#include "app/batch/batchstreams.h"

#include <unistd.h>

#include <cerrno>
#include <string_view>

#include "model/textfile.h"

namespace beam {

TTerminalText::~TTerminalText()
{
    // At the end a last line without its line end goes as well.
    PassOn();
    if (!line_.empty()) to_ << ReplaceControlChars(line_);
}

TTerminalText::int_type TTerminalText::overflow(int_type c)
{
    if (traits_type::eq_int_type(c, traits_type::eof())) return traits_type::not_eof(c);
    const char ch = traits_type::to_char_type(c);
    xsputn(&ch, 1);
    return to_ ? c : traits_type::eof();
}

std::streamsize TTerminalText::xsputn(const char* s, std::streamsize n)
{
    line_.append(s, static_cast<std::size_t>(n));
    // Whole lines only: a character is never split.
    if (std::string_view(s, static_cast<std::size_t>(n)).find('\n') != std::string_view::npos) PassOn();
    return to_ ? n : 0;
}

int TTerminalText::sync()
{
    PassOn();
    to_.flush();
    return to_ ? 0 : -1;
}

void TTerminalText::PassOn()
{
    const std::size_t end = line_.rfind('\n');
    if (end == std::string::npos) return;
    to_ << ReplaceControlChars(std::string_view(line_).substr(0, end + 1));
    line_.erase(0, end + 1);
}

TDescriptorOutput::TDescriptorOutput(int fd) : fd_(fd) { setp(buf_, buf_ + sizeof buf_); }

TDescriptorOutput::int_type TDescriptorOutput::overflow(int_type c)
{
    if (!Drain()) return traits_type::eof();
    if (!traits_type::eq_int_type(c, traits_type::eof())) {
        *pptr() = traits_type::to_char_type(c);
        pbump(1);
    }
    return traits_type::not_eof(c);
}

int TDescriptorOutput::sync() { return Drain() ? 0 : -1; }

bool TDescriptorOutput::Drain()
{
    const char* p = pbase();
    auto n = static_cast<std::size_t>(pptr() - pbase());
    while (n > 0 && error_ == 0) {
        const ssize_t written = ::write(fd_, p, n);
        if (written < 0) {
            if (errno != EINTR) error_ = errno;
            continue;
        }
        p += written;
        n -= static_cast<std::size_t>(written);
    }
    setp(buf_, buf_ + sizeof buf_);
    return error_ == 0;
}

}  // namespace beam
