// Console lines produced by the widget-free code; the window or the batch
// mode decides how to show them.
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

using MessageLog = std::vector<Message>;

}  // namespace beam
