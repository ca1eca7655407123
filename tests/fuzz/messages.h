// Every fixed message with which each module can end a call, in one place:
// the fuzz targets accept no other ending, and the 32-bit edge tests take
// their expected messages from here.
#ifndef TESTS_FUZZ_MESSAGES_H
#define TESTS_FUZZ_MESSAGES_H

#include <algorithm>
#include <stdexcept>
#include <string>
#include <vector>

namespace fixed {

struct ModuleMessages {
  std::string module;
  std::vector<std::string> messages;
  // The messages preceded by one printed line; every other call prints nothing.
  std::vector<std::string> printing;
  // The refusal of a matrix of 2^31 elements or more (for fracpick, of X;
  // IDX has a message of its own).
  std::string too_many_elements;
  // The messages that come after the outputs are created; before every
  // other one nothing is created or allocated.
  std::vector<std::string> after_creation = {};
};

inline const std::vector<ModuleMessages> &all() {
  static const std::vector<ModuleMessages> table = {
      {"lagsquares",
       {"LAGSQUARES takes 4 or 5 input arguments", "LAGSQUARES: X should be doubles",
        "LAGSQUARES: Y should be doubles", "LAGSQUARES: R should be doubles", "LAGSQUARES: LAGS should be doubles",
        "LAGSQUARES: N should double", "LAGSQUARES: N should not be empty",
        "LAGSQUARES: input matrices should have fewer than 2^31 elements",
        "LAGSQUARES: X and Y should be column vectors",
        "LAGSQUARES: result and lag matrices should have same number of columns",
        "LAGSQUARES: lags should be a two row matrix", "LAGSQUARES: one of the input matrices is empty",
        "LAGSQUARES: LAGS should be non-negative", "LAGSQUARES: mr*N is too large",
        "LAGSQUARES: Y data too short", "LAGSQUARES: X data too short"},
       {"LAGSQUARES: Y data too short", "LAGSQUARES: X data too short"},
       "LAGSQUARES: input matrices should have fewer than 2^31 elements"},
      {"meanscale",
       {"CUMSUM_INPLACE takes 1 input argument", "CUMSUM_INPLACE: X should be doubles",
        "CUMSUM_INPLACE: input matrix is empty", "CUMSUM_INPLACE: X should have fewer than 2^31 elements"},
       {},
       "CUMSUM_INPLACE: X should have fewer than 2^31 elements"},
      {"slidetotal",
       {"SLIDETOTAL takes 2 input arguments", "SLIDETOTAL: X should be doubles", "SLIDETOTAL: N should be doubles",
        "SLIDETOTAL: X should have fewer than 2^31 elements", "SLIDETOTAL: N should be a scalar",
        "SLIDETOTAL: X should have at least N rows", "SLIDETOTAL: N should be at least 1"},
       {},
       "SLIDETOTAL: X should have fewer than 2^31 elements"},
      {"boxblur",
       {"BOXBLUR takes at least 2 and most 4 input arguments", "BOXBLUR allows at most 1 output argument",
        "BOXBLUR: X should be a column vector or matrix of doubles", "BOXBLUR: X should have fewer than 2^31 elements",
        "BOXBLUR: SMOOTH should be a positive scalar", "BOXBLUR: NPASSES should be a positive scalar",
        "BOXBLUR: SMOOTH and NPASSES are too large for X"},
       {},
       "BOXBLUR: X should have fewer than 2^31 elements"},
      {"troughpick",
       {"TROUGHPICK requires 3 input arguments", "TROUGHPICK: D should be doubles", "TROUGHPICK: B should be doubles",
        "TROUGHPICK: T should be double", "TROUGHPICK: input matrices should have fewer than 2^31 elements",
        "TROUGHPICK: B should be a size 2 vector", "TROUGHPICK: T should be scalar",
        "TROUGHPICK: bounds are out of bounds"},
       {"TROUGHPICK: bounds are out of bounds"},
       "TROUGHPICK: input matrices should have fewer than 2^31 elements",
       {"TROUGHPICK: bounds are out of bounds"}},
      {"lowspot",
       {"LOWSPOT requires two input arguments", "LOWSPOT requires one output argument",
        "LOWSPOT: X should be matrix of doubles", "LOWSPOT X should be matrix of doubles",
        "LOWSPOT: input matrices should have fewer than 2^31 elements", "LOWSPOT X should be row vector",
        "LOWSPOT: INTERVAL should be of same size as X"},
       {},
       "LOWSPOT: input matrices should have fewer than 2^31 elements"},
      {"vertexfit",
       {"vertexFit requires one input argument.", "vertexFit requires one or two output arguments",
        "vertexFit requires that X be a matrix of doubles", "vertexFit requires that X have fewer than 2^31 elements",
        "number of rows should be 3 or more"},
       {},
       "vertexFit requires that X have fewer than 2^31 elements"},
      {"fracpick",
       {"FRACPICK takes 2 input arguments", "FRACPICK: X should be doubles", "FRACPICK: Y should be doubles",
        "FRACPICK: X should have fewer than 2^31 elements", "FRACPICK: IDX should have fewer than 2^31 elements",
        "FRACPICK: X and IDX should be column vectors", "FRACPICK: X should have at least two samples"},
       {},
       "FRACPICK: X should have fewer than 2^31 elements"},
  };
  // troughpick2 shares troughpick's checks and messages.
  static const std::vector<ModuleMessages> with_troughpick2 = [] {
    std::vector<ModuleMessages> t = table;
    for (const ModuleMessages &m : table)
      if (m.module == "troughpick") {
        t.push_back(m);
        t.back().module = "troughpick2";
      }
    return t;
  }();
  return with_troughpick2;
  return table;
}

inline const ModuleMessages &of(const std::string &module) {
  for (const ModuleMessages &m : all())
    if (m.module == module) return m;
  throw std::invalid_argument("no message table for " + module);
}

inline bool is_fixed(const ModuleMessages &m, const std::string &message) {
  return std::find(m.messages.begin(), m.messages.end(), message) != m.messages.end();
}

inline bool comes_after_creation(const ModuleMessages &m, const std::string &message) {
  return std::find(m.after_creation.begin(), m.after_creation.end(), message) != m.after_creation.end();
}

inline bool prints_before(const ModuleMessages &m, const std::string &message) {
  return std::find(m.printing.begin(), m.printing.end(), message) != m.printing.end();
}

}  // namespace fixed

#endif
