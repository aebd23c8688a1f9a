#include "app/loadinput.h"

namespace beam {

TLoadInputLabels LoadInputLabels(TNagrType kind, const Units& u, const std::string& momentJoin)
{
    const std::string& fu = u.edS.txt;
    const std::string& lu = u.edL.txt;
    TLoadInputLabels l;
    l.Begin = "Привязка, " + lu;
    switch (kind) {
    case TNagrType::ntF: l.ValueN = "Значение, " + fu; break;
    case TNagrType::ntM: l.ValueN = "Значение, " + fu + momentJoin + lu; break;
    case TNagrType::ntQ:
    case TNagrType::ntQtr:
        if (kind == TNagrType::ntQ) {
            l.ValueN = "Значение, " + fu + "/" + lu;
        } else {
            l.ValueN = "Нач.знач., " + fu + "/" + lu;
            l.ValueK = "Кон.знач., " + fu + "/" + lu;
            l.ValueKEnabled = true;
        }
        l.Begin = "Прив.к нач., " + lu;
        l.End = "Прив.к кон., " + lu;
        l.EndEnabled = true;
        break;
    }
    return l;
}

const char* LoadKindPicture(int kind)
{
    static const char* const names[] = {"NAGR_F", "NAGR_M", "NAGR_Q", "NAGR_QTR"};
    return kind >= 0 && kind < 4 ? names[kind] : "";
}

const char* LoadKindText(int kind)
{
    static const char* const texts[] = {"F - сосредоточенная сила", "M - крутящий момент", "Q - постоянная",
                                        "Q - переменная"};
    return kind >= 0 && kind < 4 ? texts[kind] : "";
}

}  // namespace beam
