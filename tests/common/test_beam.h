// A beam for the analysis tests: kN and m, "." as separator, six decimals
// in the captions, a section of Jx 1000 cm4 (EI = 2060 kN*m2 with the default
// E), Wx 100, Sx 60, t 5; loads added in a chain, then run.
#pragma once

#include <cstdint>
#include <vector>

#include "model/analysis.h"

namespace beam {

// I-beam No. 30 as Sortament/1-gost-8239-89-I.srt lists it (36.5 kg/m, Jx 7080 cm4,
// Wx 472 cm3, Sx 268 cm3, web 6.5 mm), for tests that draw a real section.
inline TS IBeam30()
{
    return {"Двутавры",
            "30",
            Currency::FromValue(36.5L),
            Currency::FromValue(7080),
            Currency::FromValue(472),
            Currency::FromValue(268),
            Currency::FromValue(6.5L)};
}

struct TestBeam {
    TBeamTask task;
    BeamAnalysis a;
    MessageLog log;

    TestBeam(std::int32_t L, TEndFixing left, TEndFixing right)
    {
        task.L = L;
        task.LeftFix = static_cast<int>(left);
        task.RightFix = static_cast<int>(right);
        task.U.edS = ForceUnit("kN");
        task.U.edL = LengthUnit("m");
        task.U.decSep = '.';
        task.U.Decimals = 6;
        task.CurrentElement = {"Test",
                               "El",
                               Currency::FromValue(20),
                               Currency::FromValue(1000),
                               Currency::FromValue(100),
                               Currency::FromValue(60),
                               Currency::FromValue(5)};
    }
    TestBeam& Support(std::int32_t x)
    {
        AddSupport(task, x);
        return *this;
    }
    TestBeam& Hinge(std::int32_t x)
    {
        AddHinge(task, x);
        return *this;
    }
    TestBeam& F(std::int32_t x, long double v)
    {
        AddLoad(task, TNagrType::ntF, v, 0, x, 0);
        return *this;
    }
    TestBeam& M(std::int32_t x, long double v)
    {
        AddLoad(task, TNagrType::ntM, v, 0, x, 0);
        return *this;
    }
    TestBeam& Q(std::int32_t xn, std::int32_t xk, long double v)
    {
        AddLoad(task, TNagrType::ntQ, v, v, xn, xk);
        return *this;
    }
    TestBeam& Qtr(std::int32_t xn, std::int32_t xk, long double vn, long double vk)
    {
        AddLoad(task, TNagrType::ntQtr, vn, vk, xn, xk);
        return *this;
    }
    TestBeam& Run()
    {
        a.RunExecute(task, log);
        return *this;
    }
    const TBeamSolution& Sol() const { return a.Solution(); }
    const TDiagramSet& Diag() const { return a.Diagrams(); }
    std::vector<std::int32_t> Zeros(bool TSwchPoint::*flag) const
    {
        std::vector<std::int32_t> xs;
        for (const TSwchPoint& p : Diag().SwchPoints)
            if (p.*flag) xs.push_back(p.x);
        return xs;
    }
};

}  // namespace beam
