// The scheme and the seven diagrams drawn into pictures for the exports.
#pragma once

#include "graphics/epur.h"
#include "report/htmlexport.h"

namespace beam {

// A renderer over the task's last analysis; the task and the analysis (and
// the envelope, drawn in the diagrams when given) must outlive it.
PictureRenderer ReportPictureRenderer(const TBeamTask& task, const BeamAnalysis& analysis, bool sectionOK,
                                      const EpurOptions& options = {}, const TCaseAnalysis* envelope = nullptr);

}  // namespace beam
