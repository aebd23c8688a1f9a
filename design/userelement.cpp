#include "design/userelement.h"

#include <cmath>

namespace beam {

std::string CheckUserSection(const TUserSection& s)
{
    const long double v[] = {s.q, s.t, s.Jx, s.Wx, s.Sx};
    for (long double x : v)
        if (!std::isfinite(x)) return "Значение не может быть = 0";
    try {
        // Zero as it would be stored: a value that rounds away would divide by zero later.
        for (long double x : v)
            if (Currency::FromValue(x).IsZero()) return "Значение не может быть = 0";
    } catch (const ERangeError& e) {
        return e.what();
    }
    for (long double x : v)
        if (x < 0) return "Значение не может быть < 0";
    for (long double x : {s.h, s.b, s.tf, s.Iy, s.It}) {
        if (!std::isfinite(x) || x < 0) return "Значение не может быть < 0";
        try {
            (void)Currency::FromValue(x);
        } catch (const ERangeError& e) {
            return e.what();
        }
    }
    // Weak-axis data in part would be dropped without a word: all or none.
    const TWeakAxis w = WeakAxisOf(s);
    if (w == TWeakAxis{}) return {};
    if (w.h.IsZero() || w.b.IsZero() || w.tf.IsZero() || w.Iy.IsZero() || w.It.IsZero())
        return "Для проверки устойчивости нужны все значения h, b, tf, Iy и It > 0 (или все = 0)";
    if (w.h.raw - w.tf.raw <= w.tf.raw) return "Высота сечения h должна быть больше 2·tf";
    return {};
}

TWeakAxis WeakAxisOf(const TUserSection& s)
{
    return TWeakAxis{Currency::FromValue(s.h),
                     Currency::FromValue(s.b),
                     Currency::FromValue(s.tf),
                     Currency::FromValue(s.Iy),
                     Currency{},
                     Currency{},
                     Currency::FromValue(s.It)};
}

TS MakeUserElement(const TUserSection& s)
{
    TS el;
    el.Sort = kUserSort;
    el.El = kUserElementName;
    el.q = Currency::FromValue(s.q);
    el.Jx = Currency::FromValue(s.Jx);
    el.Wx = Currency::FromValue(s.Wx);
    el.Sx = Currency::FromValue(s.Sx);
    el.t = Currency::FromValue(s.t);
    el.Doubled = false;
    const TWeakAxis w = WeakAxisOf(s);
    // h > 2·tf, written so that no value can overflow.
    if (w.Has() && w.h.raw - w.tf.raw > w.tf.raw) el.Weak = w;
    return el;
}

bool IsUserElement(const TS& el) { return el.Sort == kUserSort; }

}  // namespace beam
