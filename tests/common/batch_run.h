// The batch run in-process with its two streams caught, as the tests of its
// output read them.
#pragma once

#include <sstream>
#include <string>
#include <vector>

#include "app/batch/batch.h"

namespace beam {

struct BatchOutput {
    int status = 0;
    std::string out, err;
};

inline BatchOutput RunBeam(const std::vector<std::string>& args)
{
    std::ostringstream out, err;
    BatchOutput r;
    r.status = RunBatch(args, out, err);
    r.out = out.str();
    r.err = err.str();
    return r;
}

}  // namespace beam
