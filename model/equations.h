// The equations of the method of initial parameters: one per end condition,
// support and hinge, solved for EI*y0, EI*θ0, M0, Q0, the support reactions
// and the hinge angle jumps.
#pragma once

#include "model/loads.h"
#include "model/values.h"

namespace beam {

// Fills initParams with the four initial parameters and `arrays` with the
// support reactions and hinge jumps. Throws when the system is singular or the
// solution is not finite. `arrays` must hold the loads of the run.
void SolveEquations(const TBeamInput& in, TLoadArrays& arrays, TVector& initParams);

}  // namespace beam
