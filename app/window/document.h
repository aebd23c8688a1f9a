// The document's state as the views read it, and the drawing options its
// switches give.
#pragma once

#include <string>

#include "document/document.h"
#include "graphics/envelope_draw.h"
#include "graphics/epur.h"
#include "graphics/pointer.h"

namespace beam {

inline EpurOptions DrawOptions(const TDocument& doc) { return EpurOptions{doc.View.MomentSign, doc.View.Hatch}; }

// What a diagram box draws: the level the view switches show.
inline EpurInput DrawInput(const TDocument& doc, const QImage& zeroPoint)
{
    return EpurInput{doc.Task, DrawnAnalysis(doc), zeroPoint, DrawOptions(doc), DrawnEnvelope(doc)};
}

// The value read-out at x of the level shown: two values where the envelope is.
inline std::string ValueHintOf(const TDocument& doc, std::int32_t x)
{
    if (const TCaseAnalysis* envelope = DrawnEnvelope(doc)) return EnvelopeHintText(*envelope, doc.Task.U, x);
    return ValueHintText(DrawnAnalysis(doc), doc.Task.U, x);
}

}  // namespace beam
