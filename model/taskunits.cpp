#include "model/taskunits.h"

namespace beam {

namespace {

// A caption times k: one number, or a trapezoid's pair joined by " : ", each
// in general format (up to 15 significant digits).
std::string ScaledCaption(const Units& u, const LoadRow& row, long double k)
{
    if (row.ImageIndex == 3) {
        const auto [a, b] = row.Caption.Pair().value_or(std::pair<long double, long double>{0, 0});
        return FormatGeneral(a * k, u.decSep) + " : " + FormatGeneral(b * k, u.decSep);
    }
    return FormatGeneral(LoadValue(u, row.Caption) * k, u.decSep);
}

// A coordinate re-expressed in `unit` with up to eight decimals.
std::string ConvertedCoord(const Units& u, const TNumText& coord, std::string_view unit)
{
    return u.TrimZeros(FormatFloat("%0.8f", CoordMM(u, coord) * LengthUnitFactor(unit), u.decSep));
}

}  // namespace

void ChangeForceUnit(TBeamTask& task, std::string_view unit)
{
    TBeamTask t = task;
    const long double k = ForceUnitFactor(unit) / t.U.edS.val;
    for (LoadRow& row : t.Loads)
        if (row.ImageIndex >= 0 && row.ImageIndex <= 3) row.Caption = ScaledCaption(t.U, row, k);
    t.U.edS = ForceUnit(unit);
    task = std::move(t);
}

void ChangeLengthUnit(TBeamTask& task, std::string_view unit)
{
    TBeamTask t = task;
    const Units& u = t.U;
    const auto convert = [&](TNumText& s) { s = ConvertedCoord(u, s, unit); };
    for (TNumText& s : t.Supports) convert(s);
    for (TNumText& s : t.Hinges) convert(s);
    const long double k = LengthUnitFactor(unit) / u.edL.val;
    for (LoadRow& row : t.Loads) {
        const bool distributed = row.ImageIndex == 2 || row.ImageIndex == 3;
        if (!row.SubItems.empty()) convert(row.SubItems[0]);
        if (distributed && row.SubItems.size() > 1) convert(row.SubItems[1]);
        if (row.ImageIndex == 1) row.Caption = ScaledCaption(u, row, k);
        if (distributed) row.Caption = ScaledCaption(u, row, 1 / k);
    }
    t.U.edL = LengthUnit(unit);
    task = std::move(t);
}

}  // namespace beam
