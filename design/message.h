// A console line as the core reports it.
// TODO(merge): the analysis core declares the same struct; use it once it lands.
#pragma once

#include <string>
#include <vector>

namespace beam {

enum class MsgStyle { Normal, Bold, Error };

struct Message {
    std::string Text;
    MsgStyle Style = MsgStyle::Normal;
    friend bool operator==(const Message&, const Message&) = default;
};

}  // namespace beam
